/*
 * Checks a list of popup requests that can be joined at either end but is left from the front, and
 * its lookup by content type. Two small helpers build requests by type name and turn the queue's
 * order into strings, so that order can be compared directly.
 */
#include "framework/navigation/models/StackQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/navigation/models/AsyncPopupParams.h"
#include "framework/navigation/models/PopupParams.h"

namespace {

using Qelvane::Plugins::QelNavigation::Models::AsyncPopupParams;
using Qelvane::Plugins::QelNavigation::Models::PopupParams;
using Qelvane::Plugins::QelNavigation::Models::StackQueue;

std::shared_ptr<PopupParams> Popup(const std::string& type) { return std::make_shared<PopupParams>(type); }

std::vector<std::string> Types(const StackQueue<PopupParams>& queue) {
  std::vector<std::string> types;
  // Iterates from the front without removing anything, so the queue can still be popped
  // afterwards.
  for (const auto& item : queue) types.push_back(item->ContentType);
  return types;
}

TEST(StackQueueTest, PushJoinsAtTheFrontEnqueueAtTheBackAndPopTakesTheFront) {
  StackQueue<PopupParams> queue;
  queue.Enqueue(Popup("B"));
  // Goes ahead of the waiting B, giving A, B; the next Enqueue adds C behind both.
  queue.Push(Popup("A"));
  queue.Enqueue(Popup("C"));
  EXPECT_EQ(Types(queue), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(queue.PeekStack()->ContentType, "A");
  EXPECT_EQ(queue.Count(), 3);
  EXPECT_EQ(queue.Pop()->ContentType, "A");
  EXPECT_EQ(queue.Pop()->ContentType, "B");
  // C is still waiting here, so Clear has something to remove.
  queue.Clear();
  EXPECT_EQ(queue.Count(), 0);
}

TEST(StackQueueTest, AnEmptyListAnswersNullAndStaysEmpty) {
  StackQueue<PopupParams> queue;
  EXPECT_EQ(queue.Pop(), nullptr);
  EXPECT_EQ(queue.PeekStack(), nullptr);
  EXPECT_EQ(queue.Count(), 0);
}

TEST(StackQueueTest, ARequestForAWaitingContentTypeCountsAsWaitingWhateverTheObject) {
  StackQueue<PopupParams> queue;
  queue.Enqueue(Popup("RewardPopup"));
  EXPECT_TRUE(queue.CheckIfExists(PopupParams("RewardPopup")));
  // Another object of another class still matches, because the content type alone is compared.
  EXPECT_TRUE(queue.CheckIfExists(AsyncPopupParams("RewardPopup", 5)));
  EXPECT_FALSE(queue.CheckIfExists(PopupParams("rewardpopup"))) << "content types compare exactly";
  EXPECT_FALSE(queue.CheckIfExists(PopupParams("InfoPopup")));
}

}  // namespace
