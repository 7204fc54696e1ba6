/*
 * Checks the field in which a player edits their name: how a typed name is cleaned, limited and
 * saved, and what the field and its placeholder show. The fixture saves a name with spaces around
 * it, builds the field and forwards the end of an edit to the element. Edit then drives that path
 * as typing would, so the tests can compare the saved name with the displayed one.
 */
#include "ui/elements/PlayerNameElement.h"

#include <gtest/gtest.h>

#include <string>

#include "core/models/PlayerData.h"
#include "core/models/PlayerProfile.h"
#include "engine/core/GameObject.h"
#include "engine/json/Record.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using engine::GameObject;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Views::Elements::PlayerNameElement;

/// A player whose saved name is " kaya ", and the name field on a screen.
class PlayerNameElementTest : public ::testing::Test {
 protected:
  PlayerNameElementTest() {
    run.BringUp();
    // Saved before the object becomes active, so the element finds it on its first enable. The
    // spaces are stored as given, which lets the tests tell the raw name from the trimmed one.
    PlayerData::SetPlayerName(" kaya ");
    GameObject* screen = GameObject::Create("Screen");
    screen->AddComponent<engine::ui::Canvas>();
    GameObject* object = GameObject::Create("Name", screen);
    object->SetActive(false);
    field = object->AddComponent<engine::ui::InputField>();
    shown = GameObject::Create("Text", object)->AddComponent<engine::ui::Text>();
    field->SetTextComponent(shown);
    placeholder = GameObject::Create("Placeholder", object)->AddComponent<engine::ui::Text>();
    element = object->AddComponent<PlayerNameElement>();
    element->PlayerName = field;
    element->PlaceholderText = placeholder;
    // The test does this wiring itself; without it, submitting the field would not reach
    // SavePlayerName.
    field->OnEndEdit().AddListener([this](const std::string& text) { element->SavePlayerName(text); });
    object->SetActive(true);
    run.sim.StepFrames(1);
  }

  /// Types text into the field as a player would and ends the edit.
  void Edit(const std::string& typed) {
    // Empties the field one character at a time before typing, so the old name does not run into
    // the new one, and submits to trigger the save.
    field->ActivateInputField();
    while (!field->GetText().empty()) field->Backspace();
    field->AppendText(typed);
    field->Submit();
  }

  testing_support::PlayerDataRun run;
  engine::ui::InputField* field = nullptr;
  engine::ui::Text* shown = nullptr;
  engine::ui::Text* placeholder = nullptr;
  PlayerNameElement* element = nullptr;
};

TEST(PlayerNameCleaningTest, TrimsAndDropsControlCharacters) {
  struct Case {
    std::string raw;
    std::string clean;
  };
  // Some literals are split because a hex escape takes every hex digit after it: in the third case
  // the a would otherwise become part of the escape.
  const Case cases[] = {
      {"  Bora  ", "Bora"},
      {"\tBo\nra\r\n", "Bora"},
      {"B\x01o\x7Fr\x1B" "a", "Bora"},
      {"Bo\xC2\x85ra", "Bora"},                       // U+0085, a C1 control
      {"G\xC3\xBCl \xC5\x9E" "en", "G\xC3\xBCl \xC5\x9E" "en"},  // letters outside ASCII and the inner space stay
      {" \x02 ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerNameElement::CleanName(c.raw), c.clean) << c.raw;
}

TEST_F(PlayerNameElementTest, ShowsTheSavedNameTrimmedInCapitalsAndFollowsItInThePlaceholder) {
  EXPECT_EQ(field->GetText(), "KAYA");
  EXPECT_EQ(shown->GetText(), "KAYA");
  EXPECT_EQ(placeholder->GetText(), " kaya ");
  PlayerData::SetPlayerName("DEMIR");
  EXPECT_EQ(placeholder->GetText(), "DEMIR");
  // GetPlayerName puts the name it is given into the field, trimmed and in capitals.
  element->GetPlayerName("  zoë żółć Жанна ");
  EXPECT_EQ(field->GetText(), "ZOË ŻÓŁĆ ЖАННА") << "capitals by character, not by byte";
}

TEST_F(PlayerNameElementTest, ANameShortAfterCleaningIsNotSavedAndTheSavedOneComesBack) {
  // These clean to X, X, Y and an empty string, all under two characters. The field then returns
  // to the saved name as stored, with its spaces and small letters.
  for (const std::string typed : {"X", " X\t", "\x01Y\x02 ", "   "}) {
    Edit(typed);
    EXPECT_EQ(PlayerData::PlayerName(), " kaya ") << typed;
    EXPECT_EQ(field->GetText(), " kaya ") << typed;
  }
  // Two characters remain once the control character and spaces are gone, which is just enough to
  // be saved.
  Edit(" Ay\x07 ");
  EXPECT_EQ(PlayerData::PlayerName(), "Ay");
  EXPECT_EQ(field->GetText(), "Ay");
  EXPECT_EQ(placeholder->GetText(), "Ay");
}

TEST_F(PlayerNameElementTest, TheFieldHoldsAtMostTheGeneratedNamesLength) {
  // Of the 20 letters typed, the first 14 stay, A to N.
  Edit("ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(field->GetText(), "ABCDEFGHIJKLMN");
  EXPECT_EQ(PlayerData::PlayerName(), "ABCDEFGHIJKLMN");
}

TEST_F(PlayerNameElementTest, ANameThatLooksLikeMarkupIsShownAndSentAsWritten) {
  // At 12 characters the name fits the limit of 14. Its quotes and backslash need escaping in
  // JSON, so the round trip shows that they come back unchanged.
  const std::string name = "<b>\"Ed\"\\</b>";
  Edit(name);
  ASSERT_EQ(PlayerData::PlayerName(), name);
  element->GetPlayerName(name);
  EXPECT_EQ(shown->GetText(), "<B>\"ED\"\\</B>");
  const std::string json = engine::json::ToJson(*PlayerData::Instance().PlayerProfile());
  const auto back = engine::json::FromJson<Game::Scripts::Models::PlayerProfile>(json);
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(back.value->playerName, name);
}

}  // namespace
