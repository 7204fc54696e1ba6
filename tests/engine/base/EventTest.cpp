#include "engine/base/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::Event;
using engine::Subscription;

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnScored(int zone) { log->push_back(name + ":" + std::to_string(zone)); }
};

template <class E>
concept CanRaise = requires(E event) { event.Raise(1); };

class EventTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  Event<int> scored;
};

TEST_F(EventTest, HandlersRunInSubscriptionOrderAndDuplicatesRunTwice) {
  Listener a{&log, "a"};
  Listener b{&log, "b"};
  scored.Subscribe(&a, &Listener::OnScored);
  scored.Subscribe(&b, &Listener::OnScored);
  scored.Subscribe(&a, &Listener::OnScored);
  scored.Raise(7);
  EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7", "a:7"}));
}

TEST_F(EventTest, RemovalTakesOutOneCopyTheLastOne) {
  Listener a{&log, "a"};
  Listener b{&log, "b"};
  scored.Subscribe(&a, &Listener::OnScored);
  scored.Subscribe(&b, &Listener::OnScored);
  scored.Subscribe(&a, &Listener::OnScored);
  EXPECT_TRUE(scored.Unsubscribe(&a, &Listener::OnScored));
  scored.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1"}));
  EXPECT_TRUE(scored.Unsubscribe(&a, &Listener::OnScored));
  EXPECT_FALSE(scored.Unsubscribe(&a, &Listener::OnScored)) << "nothing left to remove";
  EXPECT_EQ(scored.HandlerCount(), 1u);
}

TEST_F(EventTest, ARaiseWorksOnTheListAsItWasWhenItBegan) {
  Subscription late;
  Subscription second;
  Subscription first = scored.Subscribe([&](int) {
    log.push_back("first");
    second.Reset();  // removed during the raise: still runs this time
    late = scored.Subscribe([&](int) { log.push_back("late"); });  // added during the raise: not this time
  });
  second = scored.Subscribe([&](int) { log.push_back("second"); });
  scored.Raise(0);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  log.clear();
  first.Reset();
  scored.Raise(0);
  EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

TEST_F(EventTest, ATokenUnsubscribesWhenDestroyedAndReleaseKeepsTheHandler) {
  {
    Subscription scoped = scored.Subscribe([&](int) { log.push_back("scoped"); });
    scored.Raise(0);
  }
  uint64_t kept = scored.Subscribe([&](int) { log.push_back("kept"); }).Release();
  scored.Raise(0);
  EXPECT_EQ(log, (std::vector<std::string>{"scoped", "kept"}));
  scored.Unsubscribe(kept);
  EXPECT_FALSE(scored.HasHandlers());
}

TEST_F(EventTest, ATokenOutlivingItsEventIsHarmless) {
  Subscription token;
  {
    Event<> shortLived;
    token = shortLived.Subscribe([] {});
  }
  token.Reset();
  SUCCEED();
}

TEST_F(EventTest, AViewSubscribesButOnlyTheOwnerRaises) {
  engine::EventView<int> view = scored.View();
  Subscription token = view.Subscribe([&](int zone) { log.push_back(std::to_string(zone)); });
  scored.Raise(3);
  EXPECT_EQ(log, std::vector<std::string>{"3"});
  static_assert(!CanRaise<engine::EventView<int>>, "a view cannot raise");
}

class EventOwnerTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  testing_support::SimulatedEngine sim;
  Event<int> scored;
};

struct ScoreBoard : engine::Component {
  std::vector<std::string>* log = nullptr;
  void OnScored(int zone) { log->push_back("board:" + std::to_string(zone)); }
};

TEST_F(EventOwnerTest, HandlersOfADestroyedOwnerAreSkippedEvenWhenItsSlotIsReused) {
  auto* board = engine::GameObject::Create("board")->AddComponent<ScoreBoard>();
  board->log = &log;
  scored.Subscribe(board, &ScoreBoard::OnScored);
  Subscription lambda = scored.Subscribe(board->GetHandle(), [&](int) { log.push_back("lambda"); });
  scored.Raise(1);
  engine::Object::Destroy(&board->GetGameObject());
  scored.Raise(2);  // due for destruction: already skipped
  sim.StepFrames(1);
  auto* replacement = engine::GameObject::Create("replacement")->AddComponent<ScoreBoard>();
  replacement->log = &log;
  scored.Raise(3);
  EXPECT_EQ(log, (std::vector<std::string>{"board:1", "lambda"}));
}

TEST_F(EventOwnerTest, AnOwnerDestroyedDuringARaiseIsSkippedInThatRaise) {
  auto* board = engine::GameObject::Create("board")->AddComponent<ScoreBoard>();
  board->log = &log;
  Subscription killer = scored.Subscribe([&](int) { engine::Object::Destroy(board); });
  scored.Subscribe(board, &ScoreBoard::OnScored);
  scored.Raise(5);
  EXPECT_TRUE(log.empty());
}

}  // namespace
