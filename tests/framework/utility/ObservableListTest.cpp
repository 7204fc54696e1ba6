/*
 * Checks a list that raises its event when an item is added or removed, when it is cleared, and
 * when an item that is itself a model reports a change. Further tests cover copying and the JSON
 * form, an object with the single member _list.
 */
#include "framework/utility/ObservableList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/json/JsonText.h"

namespace {

using Qelvane::Plugins::Utility::ObservableList;

class ObservableListTest : public ::testing::Test {
 protected:
  ObservableListTest() { token = list.Changed().Subscribe([this] { ++changes; }); }
  ObservableList<int> list;
  int changes = 0;
  engine::Subscription token;
};

TEST_F(ObservableListTest, AddAndRemoveRaiseOnceEachAndAMissingItemRaisesNothing) {
  list.Add(4);
  EXPECT_TRUE(list.Remove(4));
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(list.Remove(4));
  EXPECT_EQ(changes, 2);
}

TEST_F(ObservableListTest, RemoveTakesTheFirstEqualItem) {
  // The order left over tells which 1 was removed: taking the last one would leave 1, 2.
  for (int item : {1, 2, 1}) list.Add(item);
  list.Remove(1);
  EXPECT_EQ(list.Items(), (std::vector<int>{2, 1}));
}

TEST_F(ObservableListTest, ClearEmptiesRepeatedItemsAndRaisesOnceEvenWhenEmpty) {
  for (int item : {7, 7, 7}) list.Add(item);
  // The three additions have already been counted, so the count restarts to show Clear() alone.
  changes = 0;
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(changes, 1);
  list.Clear();
  EXPECT_EQ(changes, 2);
}

TEST_F(ObservableListTest, ACopyRaisesNothingWhileItIsFilled) {
  list.Add(1);
  list.Add(2);
  changes = 0;
  ObservableList<int> copy(list);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(copy.Items(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(copy.Contains(2));
  EXPECT_EQ(copy[1], 2);
}

TEST_F(ObservableListTest, ItsJsonIsAnObjectWithTheMemberList) {
  list.Add(1);
  list.Add(2);
  EXPECT_EQ(engine::json::Dump(ToJsonValue(list)), R"({"_list":[1,2]})");
  ObservableList<std::string> names;
  ASSERT_TRUE(FromJsonValue(*engine::json::Parse(R"({"_list":["a","b"]})").value, names));
  EXPECT_EQ(names.Items(), (std::vector<std::string>{"a", "b"}));
  ObservableList<int> none;
  EXPECT_TRUE(FromJsonValue(*engine::json::Parse(R"({"other":1})").value, none)) << "no member: an empty list";
  // A missing member is accepted, but one that is not an array makes the read fail.
  EXPECT_FALSE(FromJsonValue(*engine::json::Parse(R"({"_list":3})").value, none));
}

// The list listens to its items through PropertyChanged(); the test raises the event directly to
// play a change inside the item.
struct Model : IObservableModel {
  engine::Event<> changed;
  engine::EventView<> PropertyChanged() override { return changed.View(); }
};

TEST(ObservableListModelTest, AChangeInsideAModelItemRaisesTheListAndStopsOnceRemoved) {
  ObservableList<std::shared_ptr<Model>> models;
  int changes = 0;
  auto token = models.Changed().Subscribe([&] { ++changes; });
  auto model = std::make_shared<Model>();
  models.Add(model);
  model->changed.Raise();
  // One for the addition and one for the model's own change.
  EXPECT_EQ(changes, 2);
  models.Remove(model);
  model->changed.Raise();
  // Only the removal adds to the count; the raise after it no longer reaches the list.
  EXPECT_EQ(changes, 3);
}

}  // namespace
