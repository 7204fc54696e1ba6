/*
 * Checks the calling rules of an event with two kinds of listener: bindings named by target and
 * method, which last, and run-time listeners, which can be removed. Every listener writes to one
 * log, so a test invokes the event and compares the log to see who ran and in what order. Member
 * listeners and bindings also depend on the life of their object.
 */
#include "engine/ui/UiEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ui::ListenerId;
using engine::ui::UiEvent;
using Log = std::vector<std::string>;

// Offers a member function to bind, on a component whose life ends with its game object. It keeps
// a reference to the log, so the log must outlive it.
class Listener : public engine::Component {
 public:
  explicit Listener(Log& log) : log_(log) {}
  void Heard(int value) { log_.push_back("member " + std::to_string(value)); }

 private:
  Log& log_;
};

class UiEventTest : public ::testing::Test {
 protected:
  // Declared first and so destroyed last, after the engine and the event whose listeners write to
  // it.
  Log log;
  testing_support::SimulatedEngine sim;
  UiEvent<int> event;
};

TEST_F(UiEventTest, PersistentBindingsRunBeforeRunTimeListenersEachInOrder) {
  event.AddListener([this](int v) { log.push_back("runtime " + std::to_string(v)); });
  // A null target from the start does not stop a binding from running; only one whose target was
  // destroyed is skipped.
  event.AddPersistentListener(nullptr, "First", [this](int) { log.push_back("authored first"); });
  event.AddPersistentListener(nullptr, "Second", [this](int) { log.push_back("authored second"); });
  event.AddListener([this](int) { log.push_back("runtime again"); });
  event.Invoke(4);
  EXPECT_EQ(log, (Log{"authored first", "authored second", "runtime 4", "runtime again"}));
}

TEST_F(UiEventTest, RemovingListenersTouchesOnlyTheRunTimeList) {
  GameObject* target = GameObject::Create("popup");
  event.AddPersistentListener(target, "CloseButtonClicked", [this](int) { log.push_back("authored"); });
  const ListenerId first = event.AddListener([this](int) { log.push_back("first"); });
  event.AddListener([this](int) { log.push_back("second"); });
  // Counts the run-time listeners only: two, although three callbacks would run.
  EXPECT_EQ(event.ListenerCount(), 2u);

  event.RemoveListener(first);
  event.Invoke(0);
  EXPECT_EQ(log, (Log{"authored", "second"}));

  event.RemoveAllListeners();
  log.clear();
  event.Invoke(0);
  EXPECT_EQ(log, (Log{"authored"}));
  EXPECT_EQ(event.ListenerCount(), 0u);
  EXPECT_EQ(event.GetPersistentEventCount(), 1);
  EXPECT_EQ(event.GetPersistentTarget(0), target);
  EXPECT_EQ(event.GetPersistentMethodName(0), "CloseButtonClicked");
  // An index out of range, above or below, gives a null target and an empty name.
  EXPECT_EQ(event.GetPersistentTarget(1), nullptr);
  EXPECT_EQ(event.GetPersistentMethodName(-1), "");
}

TEST_F(UiEventTest, RemovingAMemberListenerRemovesEveryCopyOfIt) {
  Listener* listener = GameObject::Create("listener")->AddComponent<Listener>(log);
  event.AddListener(listener, &Listener::Heard);
  event.AddListener(listener, &Listener::Heard);
  event.Invoke(1);
  EXPECT_EQ(log, (Log{"member 1", "member 1"}));
  // One call removes both copies, since they match on the same object and method.
  event.RemoveListener(listener, &Listener::Heard);
  log.clear();
  event.Invoke(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(UiEventTest, ListenersAndBindingsOfDestroyedObjectsAreSkipped) {
  GameObject* object = GameObject::Create("listener");
  Listener* listener = object->AddComponent<Listener>(log);
  event.AddListener(listener, &Listener::Heard);
  event.AddPersistentListener(object, "Heard", [this](int) { log.push_back("authored"); });
  engine::Object::Destroy(object);
  // The object is only marked for destruction here, and no frame has been stepped yet; the second
  // Invoke comes after one.
  event.Invoke(3);
  EXPECT_TRUE(log.empty()) << "skipped from the moment the destroy is asked";
  sim.StepFrames(1);
  event.Invoke(3);
  EXPECT_TRUE(log.empty());
  // The binding keeps its place in the list and only its target reads as null, so the indices of
  // other bindings would not shift.
  EXPECT_EQ(event.GetPersistentEventCount(), 1);
  EXPECT_EQ(event.GetPersistentTarget(0), nullptr);
}

TEST_F(UiEventTest, AListenerAddedOrRemovedDuringInvokeWaitsForTheNextOne) {
  ListenerId second = 0;
  // Captures by reference because the id of the second listener is known only after this one has
  // been added. The running Invoke keeps to the listeners it began with: the removed one is still
  // called, the added one is not.
  event.AddListener([&](int) {
    log.push_back("first");
    event.RemoveListener(second);
    event.AddListener([this](int) { log.push_back("added"); });
  });
  second = event.AddListener([this](int) { log.push_back("second"); });
  event.Invoke(0);
  EXPECT_EQ(log, (Log{"first", "second"}));
}

}  // namespace
