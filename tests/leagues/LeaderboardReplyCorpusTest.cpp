#include <gtest/gtest.h>

#include "tests/support/FuzzCorpus.h"
#include "tests/support/LeaderboardReplyFeeder.h"
#include "tests/support/LogRecorder.h"

namespace {

// Replays the fuzz program's corpus, the crashes it found included, so every run checks them again.
TEST(LeaderboardReplyCorpusTest, EveryCorpusInputIsReadOrRefusedWithoutACrash) {
  testing_support::LogRecorder recorder;
  testing_support::LeaderboardReplyFeeder feeder;
  std::vector<testing_support::FuzzCorpusFile> corpus = testing_support::ReadFuzzCorpus("LeaderboardReplyFuzz");
  ASSERT_FALSE(corpus.empty()) << "the corpus folder was not found";
  for (const testing_support::FuzzCorpusFile& file : corpus) EXPECT_TRUE(feeder.Feed(file.bytes)) << file.name;
}

}  // namespace
