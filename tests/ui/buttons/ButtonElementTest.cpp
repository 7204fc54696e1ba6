/*
 * Pins down how a game button turns presses into events and how its keyed locks combine. The base
 * fixture plays short press scripts and compares the resulting log. One derived fixture adds a
 * mask that must be off while the button is enabled; the other adds a scale animation, so that an
 * animated show is reported when it ends. Both add their companion after the button, then step a
 * frame and call Initialize before a test touches the locks.
 */
#include "ui/buttons/ButtonElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/ui/buttons/ButtonTestScene.h"
#include "ui/buttons/ButtonActivationScaleAnimationBehaviour.h"
#include "ui/buttons/ElementMasker.h"

namespace {

using Game::Scripts::Behaviours::ButtonActivationScaleAnimationBehaviour;
using Game::Scripts::Views::Elements::ButtonElement;
using Game::Scripts::Views::Elements::ElementMasker;
using ui_buttons_test::ButtonScene;
using ui_buttons_test::Log;

class ButtonElementTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.AddButton(); }

  /// Plays a press script: D press inside, O move off, I move back on, U release where the pointer is,
  /// N another caller makes the button non-interactable, Y it releases that lock.
  /// A touch enters the button as it goes down and leaves it as it goes up.
  void Play(const std::string& script) {
    // Remembers where the pointer last went, so that U releases there. It starts inside, which
    // makes a lone "U" a release over the button without a press.
    engine::ui::Vector2 at = ButtonScene::kInside;
    for (char step : script) {
      switch (step) {
        case 'D': scene.Press(at = ButtonScene::kInside); break;
        case 'O': scene.MoveTo(at = ButtonScene::kOutside); break;
        case 'I': scene.MoveTo(at = ButtonScene::kInside); break;
        case 'U': scene.Release(at); break;
        // N and Y use the same key, since a lock is lifted by the key that took it.
        case 'N': scene.button->SetInteractable(false, "tutorial"); break;
        case 'Y': scene.button->SetInteractable(true, "tutorial"); break;
      }
    }
  }

  Log log;
  ButtonScene scene{log};
};

TEST_F(ButtonElementTest, AReleaseClicksOnlyFromAnUncancelledPress) {
  struct Case {
    const char* script;
    Log expected;
  };
  // Leaving the button cancels the click and coming back restores it: "DOU" ends at "up", while
  // "DOIU" enters again and clicks. A lock taken during the press cancels it too: "DNU" still
  // raises "up" but neither a click nor an exit, and the move in "DNIU" does not help because the
  // lock still holds. In "DNYOIU" the lock is gone before the pointer leaves and returns, so the
  // release clicks.
  const std::vector<Case> cases = {
      {"DU", {"enter", "down", "up", "clicked", "custom", "exit"}},
      {"DOU", {"enter", "down", "exit", "up"}},
      {"DOIU", {"enter", "down", "exit", "enter", "up", "clicked", "custom", "exit"}},
      {"DNU", {"enter", "down", "up"}},
      {"DNIU", {"enter", "down", "up"}},
      {"DNYOIU", {"enter", "down", "exit", "enter", "up", "clicked", "custom", "exit"}},
      {"U", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    log.clear();
    Play(c.script);
    EXPECT_EQ(log, c.expected);
    // "DNU" and "DNIU" never release their "tutorial" key; without this the next script would
    // start on a locked button.
    scene.button->ClearInteractableLocks();
  }
}

TEST_F(ButtonElementTest, APressOnADisabledOrNonInteractableButtonRaisesNothingUpToItsRelease) {
  struct Case {
    const char* name;
    std::function<void()> lock;
    std::function<void()> unlock;
  };
  const std::vector<Case> cases = {
      {"disabled", [this] { scene.button->SetEnable(false, "shop"); },
       [this] { scene.button->SetEnable(true, "shop"); }},
      {"not interactable", [this] { scene.button->SetInteractable(false, "shop"); },
       [this] { scene.button->SetInteractable(true, "shop"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    c.lock();
    Play("DOIU");
    c.unlock();
    // The press was already released under the lock, so this second release has no press behind it
    // and must not turn into a late "up" or click.
    Play("U");
    EXPECT_EQ(log, Log{});
    // A fresh press shows that the lock left no state behind that would swallow later clicks.
    Play("DU");
    EXPECT_EQ(log, (Log{"enter", "down", "up", "clicked", "custom", "exit"}));
  }
}

TEST_F(ButtonElementTest, DraggingNeitherCancelsNorRestoresAClick) {
  std::vector<engine::Subscription> drags;
  drags.push_back(scene.button->BeginDrag().Subscribe([this](const engine::ui::PointerEventData&) {
    log.push_back("begin-drag");
  }));
  scene.Press();
  // Moves x from 250 to 290: far enough to begin a drag, yet within the button's 100 to 400 span,
  // so no exit is logged before the release.
  scene.MoveTo({ButtonScene::kInside.x + 40.0f, ButtonScene::kInside.y});
  scene.Release({ButtonScene::kInside.x + 40.0f, ButtonScene::kInside.y});
  EXPECT_EQ(log, (Log{"enter", "down", "begin-drag", "up", "clicked", "custom", "exit"}));
}

class ButtonElementLockTest : public ButtonElementTest {
 protected:
  void SetUp() override {
    ButtonElementTest::SetUp();
    mask = ui_test::MakeImage("mask", scene.object, 0, 0, 300, 120);
    // Starts hidden to match an enabled button, because the lock test expects the unlocked state
    // before it uses a key.
    mask->SetActive(false);
    scene.object->AddComponent<ElementMasker>()->MaskImages.push_back(mask);
    scene.sim.StepFrames(1);
    scene.button->Initialize();
  }

  engine::GameObject* mask = nullptr;
};

TEST_F(ButtonElementLockTest, TheFirstKeyLocksAndOnlyTheLastReleasedKeyUnlocks) {
  struct Lock {
    const char* name;
    std::function<void(bool, const std::string&)> set;
    // Joins the button's own flag with its visible effect where there is one: the container being
    // active for "show", the mask being off for "enable". One false part is enough to count as
    // locked.
    std::function<bool()> unlocked;
  };
  const std::vector<Lock> locks = {
      {"show", [this](bool on, const std::string& key) { scene.button->SetActive(on, key, false); },
       [this] { return scene.button->IsActive() && scene.container->ActiveSelf(); }},
      {"enable", [this](bool on, const std::string& key) { scene.button->SetEnable(on, key); },
       [this] { return scene.button->IsEnabled() && !mask->ActiveSelf(); }},
      {"interactable", [this](bool on, const std::string& key) { scene.button->SetInteractable(on, key); },
       [this] { return scene.button->IsInteractable(); }},
  };
  for (const Lock& lock : locks) {
    SCOPED_TRACE(lock.name);
    EXPECT_TRUE(lock.unlocked());
    lock.set(false, "first");
    EXPECT_FALSE(lock.unlocked());
    // The held keys are now first and second. Releasing "first" leaves second, and releasing it
    // again changes nothing, so locks act as a set of names. A plain counter would go 2, 1, 0 and
    // unlock while "second" still holds.
    lock.set(false, "second");
    lock.set(true, "first");
    EXPECT_FALSE(lock.unlocked());
    lock.set(true, "first");
    EXPECT_FALSE(lock.unlocked()) << "a key released twice still leaves the other one";
    lock.set(true, "second");
    EXPECT_TRUE(lock.unlocked());
  }
}

TEST_F(ButtonElementLockTest, ClearingLocksUnlocksExceptTheEnableAndInteractableLocksBeforeInitialisation) {
  scene.button->SetActive(false, "a", true);
  scene.button->SetActive(false, "b", true);
  scene.button->SetEnable(false, "a");
  scene.button->ClearActiveLocks();
  scene.button->ClearEnableLocks();
  EXPECT_TRUE(scene.container->ActiveSelf()) << "shown at once, without animation";
  EXPECT_TRUE(scene.button->IsEnabled());
  EXPECT_FALSE(mask->ActiveSelf());

  // A button configured before its first activation has not followed its locks yet.
  engine::GameObject* screen = engine::GameObject::Create("screen", scene.canvas);
  // Keeps the button below from being initialised when it is added, so that its locks can be used
  // before its first activation.
  screen->SetActive(false);
  auto* early = engine::GameObject::Create("early", screen)->AddComponent<ButtonElement>();
  std::vector<bool> interactable;
  engine::Subscription token = early->InteractableStatusChanged().Subscribe([&](bool on) { interactable.push_back(on); });
  early->ClearInteractableLocks();
  early->ClearEnableLocks();
  EXPECT_TRUE(interactable.empty());
  early->SetInteractable(false, "popup");
  EXPECT_EQ(interactable, std::vector<bool>{false});
  // Activation initialises the button while "popup" is held. The lock was already reported, so a
  // second false in the list would mean it was reported again.
  screen->SetActive(true);
  early->ClearInteractableLocks();
  EXPECT_EQ(interactable, (std::vector<bool>{false, true})) << "creation after the first use follows the locks once";
}

class ButtonElementAnimationTest : public ButtonElementTest {
 protected:
  void SetUp() override {
    ButtonElementTest::SetUp();
    // Set before the animation is added, and deliberately not 1, so an opening that always ended
    // at scale 1 would fail the later check.
    scene.container->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    animation = scene.object->AddComponent<ButtonActivationScaleAnimationBehaviour>();
    scene.sim.StepFrames(1);
    scene.button->Initialize();
    // Subscribed after Initialize, so a report made during start-up would not reach the log.
    token = scene.button->ActivationStatusChanged().Subscribe([this](bool shown) {
      log.push_back(shown ? "shown" : "hidden");
    });
  }

  engine::Vector3 ContainerScale() const { return scene.container->GetTransform().LocalScale(); }

  ButtonActivationScaleAnimationBehaviour* animation = nullptr;
  engine::Subscription token;
};

TEST_F(ButtonElementAnimationTest, ShowingUnderTheLastKeyIsAnimatedAsThatCallAsked) {
  scene.button->SetActive(false, "first", false);
  // The button is already hidden, so this call adds a lock but no second "hidden", even though it
  // asks for an animation.
  scene.button->SetActive(false, "second", true);
  EXPECT_EQ(log, Log{"hidden"}) << "the first key hid the button at once";
  scene.button->SetActive(true, "first", false);
  EXPECT_FALSE(scene.container->ActiveSelf());

  scene.button->SetActive(true, "second", true);
  EXPECT_TRUE(scene.container->ActiveSelf());
  // The start is an absolute scale: taken relative to the container's full size of 2, it would be
  // 1.2.
  EXPECT_FLOAT_EQ(ContainerScale().x, 0.6f) << "the opening starts small";
  EXPECT_EQ(log, Log{"hidden"}) << "shown is reported when the opening ends";
  scene.sim.StepSeconds(0.35);
  EXPECT_EQ(log, (Log{"hidden", "shown"}));
  EXPECT_FLOAT_EQ(ContainerScale().x, 2.0f) << "the container's authored scale is its full size";

  log.clear();
  // No key is named and none is held, so this is a plain request to show a button that is already
  // visible.
  scene.button->SetActive(true, std::nullopt, true);
  EXPECT_FLOAT_EQ(ContainerScale().x, 0.6f) << "showing a shown button replays the opening";
  scene.sim.StepSeconds(0.35);
  EXPECT_EQ(log, Log{"shown"});
}

TEST_F(ButtonElementAnimationTest, PressesAreIgnoredWhileTheButtonAnimatesItsShowOrHide) {
  scene.button->SetActive(false, "popup", false);
  scene.button->SetActive(true, "popup", true);
  // The log still lacks "shown" after this tap, so both the press and the release fell within the
  // opening.
  scene.Tap();
  EXPECT_EQ(log, Log{"hidden"});
  scene.sim.StepSeconds(0.35);
  log.clear();
  scene.Tap();
  EXPECT_EQ(log, (Log{"enter", "down", "up", "clicked", "custom", "exit"}));

  log.clear();
  // Taken before the hide and held to the end of the test. The animation blocks presses while it
  // runs, but its end must lift no more than its own block.
  scene.button->SetInteractable(false, "tutorial");
  scene.button->SetActive(false, "popup", true);
  scene.sim.StepSeconds(0.35);
  EXPECT_FALSE(scene.container->ActiveSelf()) << "the closing hides the container at its end";
  scene.button->SetActive(true, "popup", true);
  scene.sim.StepSeconds(0.35);
  scene.Tap();
  EXPECT_EQ(log, (Log{"hidden", "shown"})) << "another interactable key still holds after the animation";
}

}  // namespace
