/*
 * Checks that the language popup builds one entry per language, marks the current one, and on a
 * press switches the language and closes. The fixture writes two language files, builds a
 * localization over them and then the screens, so the popup works on language data loaded from
 * disk. A test opens the popup through the popup manager, presses an entry and steps simulated
 * time before it reads the result. The entries, the current language code and a count of change
 * events are then compared.
 */
#include "ui/popups/LanguagePopup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/navigation/PopupManager.h"
#include "framework/navigation/models/PopupParams.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SystemScreensScene.h"
#include "tests/support/TempFolder.h"

namespace {

using Game::Scripts::Views::LanguagePopup;
using Qelvane::Plugins::QelNavigation::Models::NavigationType;
using Qelvane::Plugins::QelNavigation::Models::PopupParams;

/// A folder with the languages the test game has, in file-name order: English, then French.
testing_support::TempFolder& WithLanguages(testing_support::TempFolder& folder) {
  // Each stream is a temporary that closes at the end of its statement, so both files are complete
  // before the folder is handed back.
  std::ofstream(folder.Path() / "1-en.json") << R"({"language":"English","code":"en","terms":{"A/B":"Hello"}})";
  std::ofstream(folder.Path() / "2-fr.json") << R"({"language":"French","code":"fr","terms":{"A/B":"Bonjour"}})";
  return folder;
}

class LanguagePopupTest : public ::testing::Test {
 protected:
  LanguagePopupTest() {
    // Subscribed after the localization has started in "en", so the starting language is not
    // counted and changes begins at 0.
    changed = localization.LanguageChanged().Subscribe([this] { ++changes; });
  }

  void Open() {
    // An ASSERT in a helper leaves only the helper, so the test itself runs on after a failure
    // here.
    ASSERT_EQ(scene.popups->Open(std::make_shared<PopupParams>("LanguagePopup", NavigationType::Stack)), popup);
    scene.StepSeconds(0.5);
  }
  const std::vector<engine::GameObject*>& Entries() const { return popup->LanguageContents.Get()->Children(); }
  /// Per entry, whether it shows the tick and the selected background.
  std::vector<bool> Selected() const {
    // The tick is the image on an entry's second child and the background is the entry's own
    // sprite. Both are read and must agree, so an entry that changes only one of the two fails
    // here, whichever test asked.
    std::vector<bool> selected;
    for (const engine::GameObject* entry : Entries()) {
      const bool ticked = entry->Children()[1]->GetComponent<engine::ui::Image>()->Enabled();
      const bool background = entry->GetComponent<engine::ui::Image>()->GetSprite() == popup->SelectedSpriteBG;
      EXPECT_EQ(ticked, background) << entry->Name();
      selected.push_back(ticked);
    }
    return selected;
  }
  void Press(size_t entry) {
    // Raises the button's click event directly, without pointer input; entry 0 is English and
    // entry 1 French.
    Entries()[entry]->Children()[0]->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    scene.StepSeconds(0.5);
  }
  bool Shown() const { return testing_support::Shown(&popup->GetGameObject()); }

  testing_support::LogRecorder recorder;
  testing_support::TempFolder folder;
  // folder must be declared above this member: members are built in order, and the files have to
  // exist when the localization is given the path.
  engine::Localization localization{WithLanguages(folder).Path(), "en"};
  int changes = 0;
  engine::Subscription changed;
  testing_support::SystemScreensScene scene;
  LanguagePopup* popup = scene.View<LanguagePopup>("LanguagePopup");
};

TEST_F(LanguagePopupTest, OffersOneFlagPerLanguageWithTheCurrentOneTicked) {
  ASSERT_NE(popup, nullptr);
  Open();
  ASSERT_EQ(Entries().size(), 2u);
  std::vector<std::string> flags;
  for (const engine::GameObject* entry : Entries()) {
    const engine::GameObject* button = entry->Children()[0];
    EXPECT_TRUE(button->ActiveSelf());
    flags.push_back(button->GetComponent<engine::ui::Image>()->GetSprite()->name);
  }
  EXPECT_EQ(flags, (std::vector<std::string>{"en", "fr"}));
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false}));
  EXPECT_TRUE(testing_support::Shown(popup->CloseButtonShadowObject.Get()));
}

TEST_F(LanguagePopupTest, ChoosingALanguageSwitchesToItTicksOnlyItAndCloses) {
  ASSERT_NE(popup, nullptr);
  Open();
  Press(1);
  EXPECT_EQ(localization.CurrentLanguageCode(), "fr");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true}));
  EXPECT_FALSE(Shown());
  EXPECT_EQ(scene.popups->ActivePopupView(), nullptr);
  EXPECT_FALSE(testing_support::Shown(popup->CloseButtonShadowObject.Get()));

  Open();
  EXPECT_EQ(Entries().size(), 2u) << "the entries are built once";
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true}));
  Press(0);
  EXPECT_EQ(localization.CurrentLanguageCode(), "en");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false}));
}

TEST_F(LanguagePopupTest, ChoosingTheCurrentLanguageChangesNothingButCloses) {
  ASSERT_NE(popup, nullptr);
  Open();
  Press(0);
  EXPECT_EQ(localization.CurrentLanguageCode(), "en");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false}));
  EXPECT_FALSE(Shown());
}

}  // namespace
