/*
 * Checks who gets called when an Event is raised, and how handlers leave it: by member function,
 * by id, through a Subscription token, or with the engine object that owns them. Handlers write to
 * a shared log, and the tests compare that log with the expected calls in order. EventTest needs
 * only the event itself, while EventOwnerTest also runs a simulated engine, because owned handlers
 * depend on object lifetimes.
 */
#include "engine/base/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/ProbeComponent.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::Event;
using engine::Subscription;

// A plain object with no engine lifetime; it logs its name and the raised value, such as "a:7".
struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnScored(int zone) { log->push_back(name + ":" + std::to_string(zone)); }
};

// Asks at compile time whether Raise(1) is callable, so a type without it yields false instead of
// a compile error.
template <class E>
concept CanRaise = requires(E event) { event.Raise(1); };

class EventTest : public ::testing::Test {
 public:
  std::vector<std::string> log;
  Event<int> scored;
};

// Each row builds the handler list, raises once and compares what ran.
TEST_F(EventTest, RaiseSemantics) {
  struct Row {
    const char* rule;
    // Tokens put into the vector keep their handlers subscribed after arrange returns; a token
    // left as a local inside arrange is gone before the raise.
    std::function<void(EventTest&, std::vector<Subscription>&)> arrange;
    std::vector<std::string> expected;
  };
  // Static, so the lambdas in the table can use them without a capture. They are assigned anew for
  // every row, because the log they point to belongs to the current fixture.
  static Listener a;
  static Listener b;
  const Row rows[] = {
      {"subscription order, duplicates run each time",
       [](EventTest& t, auto&) {
         t.scored.Subscribe(&a, &Listener::OnScored);
         t.scored.Subscribe(&b, &Listener::OnScored);
         t.scored.Subscribe(&a, &Listener::OnScored);
       },
       {"a:7", "b:7", "a:7"}},
      {"a removal takes out one copy, the last one",
       [](EventTest& t, auto&) {
         t.scored.Subscribe(&a, &Listener::OnScored);
         t.scored.Subscribe(&b, &Listener::OnScored);
         t.scored.Subscribe(&a, &Listener::OnScored);
         EXPECT_TRUE(t.scored.Unsubscribe(&a, &Listener::OnScored));
       },
       {"a:7", "b:7"}},
      {"removing what is not there changes nothing",
       [](EventTest& t, auto&) {
         t.scored.Subscribe(&b, &Listener::OnScored);
         EXPECT_FALSE(t.scored.Unsubscribe(&a, &Listener::OnScored));
       },
       {"b:7"}},
      {"a handler removed during the raise still runs in it",
       [](EventTest& t, auto& tokens) {
         // Resets the second handler's token while the first one runs; index 1 exists by then,
         // since the raise comes after arrange has finished.
         tokens.push_back(t.scored.Subscribe([&t, &tokens](int) {
           t.log.push_back("first");
           tokens[1].Reset();
         }));
         tokens.push_back(t.scored.Subscribe([&t](int) { t.log.push_back("second"); }));
       },
       {"first", "second"}},
      {"a handler added during the raise waits for the next one",
       [](EventTest& t, auto& tokens) {
         tokens.push_back(t.scored.Subscribe([&t, &tokens](int) {
           t.log.push_back("first");
           tokens.push_back(t.scored.Subscribe([&t](int) { t.log.push_back("late"); }));
         }));
       },
       {"first"}},
      {"a token's handler leaves with the token",
       [](EventTest& t, auto& tokens) {
         tokens.push_back(t.scored.Subscribe([&t](int) { t.log.push_back("kept"); }));
         Subscription dropped = t.scored.Subscribe([&t](int) { t.log.push_back("dropped"); });
       },
       {"kept"}},
  };
  for (const Row& row : rows) {
    a = Listener{&log, "a"};
    b = Listener{&log, "b"};
    std::vector<Subscription> tokens;
    // A handler may add a token during the raise, and the reserved room keeps that push_back from
    // moving the tokens already there.
    tokens.reserve(8);
    // Handlers subscribed by object and member function have no stored token, so they would carry
    // over from the previous row.
    scored.Clear();
    log.clear();
    row.arrange(*this, tokens);
    scored.Raise(7);
    EXPECT_EQ(log, row.expected) << row.rule;
  }
}

TEST_F(EventTest, ATokenUnsubscribesWhenDestroyedAndReleaseKeepsTheHandler) {
  {
    Subscription scoped = scored.Subscribe([&](int) { log.push_back("scoped"); });
    scored.Raise(0);
  }
  // Release gives up the token's hold and returns the id, so destroying the temporary leaves the
  // handler in place. From then on it leaves only when removed by that id.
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
  // The event is already destroyed, so the token must notice this and not reach into it.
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
  // Tied to the board by its handle as well as to the token. The token stays alive throughout, so
  // only the owner's destruction can silence this handler.
  Subscription lambda = scored.Subscribe(board->GetHandle(), [&](int) { log.push_back("lambda"); });
  scored.Raise(1);
  engine::Object::Destroy(&board->GetGameObject());
  scored.Raise(2);  // due for destruction: already skipped
  // Stepping a frame carries out the destruction, after which the new component may take the same
  // slot. A check on the slot alone would then call the old handlers on the replacement.
  sim.StepFrames(1);
  auto* replacement = engine::GameObject::Create("replacement")->AddComponent<ScoreBoard>();
  replacement->log = &log;
  scored.Raise(3);
  EXPECT_EQ(log, (std::vector<std::string>{"board:1", "lambda"}));
}

TEST_F(EventOwnerTest, AnOwnerDestroyedDuringARaiseIsSkippedInThatRaise) {
  auto* board = engine::GameObject::Create("board")->AddComponent<ScoreBoard>();
  board->log = &log;
  // Subscribed first so that it runs before the board's handler. The owner must therefore be
  // checked just before each call, not once at the start of the raise.
  Subscription killer = scored.Subscribe([&](int) { engine::Object::Destroy(board); });
  scored.Subscribe(board, &ScoreBoard::OnScored);
  scored.Raise(5);
  EXPECT_TRUE(log.empty());
}

}  // namespace
