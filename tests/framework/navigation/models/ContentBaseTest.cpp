/*
 * Drives one screen through opening and closing and checks the order in which its events and the
 * request's own callbacks fire. The fixture subscribes to the screen's three events, and the first
 * test gives its request callbacks as well; both write to one shared trace, so a single comparison
 * settles what was called, with which result and in what order.
 */
#include "framework/navigation/models/ContentBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/navigation/models/ContentParams.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Qelvane::Plugins::QelNavigation::Models::ContentBase;
using Qelvane::Plugins::QelNavigation::Models::ContentParams;
using Trace = std::vector<std::string>;

class Screen final : public ContentBase {};

/// A request that asks to be told when its screen has opened.
class TrackedParams final : public ContentParams {
 public:
  TrackedParams(std::string type, OpenAction onOpened) : ContentParams(std::move(type)) {
    openCallback_ = std::move(onOpened);
  }
};

class ContentBaseTest : public ::testing::Test {
 protected:
  ContentBaseTest() {
    engine::GameObject* object = engine::GameObject::Create("Screen");
    // Starts hidden, so the later check that the object is active proves that Open turned it on.
    object->SetActive(false);
    screen = object->AddComponent<Screen>();
    tokens.push_back(screen->Opening().Subscribe([this] { trace.push_back("Opening"); }));
    tokens.push_back(screen->Opened().Subscribe([this] { trace.push_back("Opened"); }));
    tokens.push_back(
        screen->Closed().Subscribe([this](bool success) { trace.push_back(success ? "Closed(true)" : "Closed(false)"); }));
  }

  Trace trace;
  testing_support::SimulatedEngine sim;
  // Declared after trace and sim, so the subscriptions are destroyed before either.
  std::vector<engine::Subscription> tokens;
  Screen* screen = nullptr;
};

TEST_F(ContentBaseTest, OpeningShowsTheViewWithTheRequestsTypeAndCallbacks) {
  auto params = std::make_shared<TrackedParams>("ShopPanel", [this] { trace.push_back("open callback"); });
  params->CloseCallback = [this](bool success) {
    trace.push_back(success ? "close callback(true)" : "close callback(false)");
  };
  screen->Open(params);
  EXPECT_TRUE(screen->GetGameObject().ActiveSelf());
  EXPECT_EQ(screen->ContentType, "ShopPanel");
  screen->OnOpened();
  // Must be set before OnClosed, which passes it on to both the Closed event and the close
  // callback.
  screen->IsSuccess = true;
  screen->OnClosed();
  EXPECT_EQ(trace, (Trace{"Opening", "Opened", "open callback", "Closed(true)", "close callback(true)"}));
}

TEST_F(ContentBaseTest, CloseAloneHidesTheViewWithoutReportingIt) {
  screen->Open(std::make_shared<ContentParams>("ShopPanel"));
  // Drops what Open recorded, so the empty trace below speaks for Close alone.
  trace.clear();
  screen->Close();
  EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
  EXPECT_EQ(trace, Trace{});
}

}  // namespace
