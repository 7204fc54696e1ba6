#include <gtest/gtest.h>

#include "content/ContentCheck.h"
#include "content/ContentLibrary.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Zintar::Content::CheckContent;
using Game::Zintar::Content::ContentLibrary;

TEST(ContentLibraryTest, EveryFieldLoads) {
  testing_support::LogRecorder recorder;
  testing_support::SimulatedEngine sim;
  EXPECT_EQ(CheckContent(), 0);
  for (const auto& entry : recorder.Entries()) std::printf("%d %s\n", static_cast<int>(entry.type), entry.message.c_str());
  sim.StepFrames(2);
}

}  // namespace
