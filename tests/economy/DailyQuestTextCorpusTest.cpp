#include <gtest/gtest.h>

#include <vector>

#include "tests/support/DailyQuestTextFeeder.h"
#include "tests/support/FuzzCorpus.h"
#include "tests/support/LogRecorder.h"

namespace {

// Replays the fuzz program's corpus, the crashes it found included, so every run checks them again.
TEST(DailyQuestTextCorpusTest, EveryCorpusInputIsReadOrRefusedWithoutACrash) {
  testing_support::LogRecorder recorder;
  testing_support::DailyQuestTextFeeder feeder;
  std::vector<testing_support::FuzzCorpusFile> corpus = testing_support::ReadFuzzCorpus("DailyQuestTextFuzz");
  ASSERT_FALSE(corpus.empty()) << "the corpus folder was not found";
  for (const testing_support::FuzzCorpusFile& file : corpus) EXPECT_TRUE(feeder.Feed(file.bytes)) << file.name;
}

}  // namespace
