/*
 * Checks the component that keeps a text on screen in step with the current language. The fixture
 * writes two languages and loads them, and MakeText builds an object whose Label records each text
 * it is told to show. A test then switches language, changes parameters or toggles the object, and
 * reads the recorded list, whose length matters as much as its last entry because it reveals extra
 * or absent refreshes.
 */
#include "engine/localization/LocalizedText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/localization/GlobalTextParameters.h"
#include "engine/localization/Localization.h"
#include "engine/localization/TextTarget.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GameObject;
using engine::LocalizedText;
using engine::LogType;
using Strings = std::vector<std::string>;

/// Stands in for the interface toolkit's text: keeps every text it was asked to show.
class Label : public engine::Component, public engine::TextTarget {
 public:
  void ShowText(const std::string& text) override { shown.push_back(text); }
  // Gives an empty string when nothing was shown, so a test that must tell "never shown" from
  // "shown empty" has to look at the list itself.
  std::string Text() const { return shown.empty() ? "" : shown.back(); }

  Strings shown;
};

/// An English and a Spanish term file in a fresh folder.
const testing_support::TempFolder& WriteLanguages(const testing_support::TempFolder& folder) {
  std::ofstream(folder.Path() / "en.json")
      << R"({"language": "English", "code": "en", "terms": {"Menu/Play": "PLAY", "Hud/Score": "{[Player]}: {[Score]}"}})";
  std::ofstream(folder.Path() / "es.json")
      << R"({"language": "Spanish", "code": "es", "terms": {"Menu/Play": "JUGAR", "Hud/Score": "{[Player]} - {[Score]}"}})";
  // Handing the folder back lets the fixture write the files and pass on the path within one
  // member initializer.
  return folder;
}

// Declaration order matters: the folder must exist before the localization's initializer writes
// into it, and the recorder comes first so that it can catch log lines from loading.
class LocalizedTextTest : public ::testing::Test {
 protected:

  /// An object with a label and a localized text showing the term.
  std::pair<Label*, LocalizedText*> MakeText(const std::string& term) {
    GameObject* object = GameObject::Create(term);
    // The label goes on before the localized text, which shows its term as soon as it is enabled
    // and needs a target by then.
    auto* label = object->AddComponent<Label>();
    return {label, object->AddComponent<LocalizedText>(term)};
  }

  testing_support::LogRecorder recorder;
  testing_support::TempFolder folder;
  testing_support::SimulatedEngine sim;
  engine::Localization localization{WriteLanguages(folder).Path()};
};

TEST_F(LocalizedTextTest, ALanguageSwitchShowsEveryLiveTextAgainBeforeRaisingTheEvent) {
  auto [play, playText] = MakeText("Menu/Play");
  auto [hidden, hiddenText] = MakeText("Menu/Play");
  hiddenText->GetGameObject().SetActive(false);
  EXPECT_EQ(play->Text(), "PLAY") << "shown as soon as it is enabled";

  Strings seenByHandler;
  auto token = localization.LanguageChanged().Subscribe(
      play->GetHandle(), [&, label = play] { seenByHandler.push_back(label->Text()); });
  // The texts are refreshed before the event is raised, so a handler that measures or copies a
  // label already sees the Spanish text.
  localization.SetCurrentLanguage("es");
  EXPECT_EQ(play->Text(), "JUGAR");
  EXPECT_EQ(seenByHandler, Strings{"JUGAR"}) << "handlers run after the texts changed";
  EXPECT_EQ(hidden->shown, Strings{"PLAY"}) << "a disabled text is left alone";

  hiddenText->GetGameObject().SetActive(true);
  EXPECT_EQ(hidden->Text(), "JUGAR") << "and catches up when enabled again";
  // With one text destroyed, the next switch must pass over it and still reach the remaining one.
  engine::Object::Destroy(&playText->GetGameObject());
  sim.StepFrames(1);
  localization.SetCurrentLanguage("en");
  EXPECT_EQ(hidden->Text(), "PLAY");
}

TEST_F(LocalizedTextTest, AMissingTermShowsItsNameAndIsLoggedOnce) {
  auto [label, text] = MakeText("Menu/Quit");
  text->Apply();
  localization.SetCurrentLanguage("es");
  localization.SetCurrentLanguage("en");
  // The four entries come from enabling, the explicit Apply and the two switches. English is shown
  // three times among them but logged once, since repeats within a language stay quiet.
  EXPECT_EQ(label->shown, (Strings{"Menu/Quit", "Menu/Quit", "Menu/Quit", "Menu/Quit"}));
  EXPECT_EQ(recorder.Count(LogType::Error, "\"Menu/Quit\" has no text in English"), 1);
  EXPECT_EQ(recorder.Count(LogType::Error, "\"Menu/Quit\" has no text in Spanish"), 1);
}

TEST_F(LocalizedTextTest, ItsOwnParametersBeatGlobalOnesAndChangesShowAtOnce) {
  auto* globals = GameObject::Create("root")->AddComponent<engine::GlobalTextParameters>();
  globals->SetParameterValue("Player", "Keeper");
  globals->SetParameterValue("Score", "0");
  auto [label, text] = MakeText("Hud/Score");
  EXPECT_EQ(label->Text(), "Keeper: 0");
  // Only "Score" is overridden, so the text mixes both sources: "Keeper" from the global set and
  // "3" from the component.
  text->SetParameter("Score", "3");
  EXPECT_EQ(label->Text(), "Keeper: 3");
  text->SetTerm("Menu/Play");
  EXPECT_EQ(label->Text(), "PLAY");
}

TEST_F(LocalizedTextTest, ATextComponentAddedAfterwardsIsUsedAndOneStillMissingAtStartIsLogged) {
  GameObject* late = GameObject::Create("late");
  late->AddComponent<LocalizedText>("Menu/Play");
  auto* label = late->AddComponent<Label>();
  GameObject* bare = GameObject::Create("bare");
  bare->AddComponent<LocalizedText>("Menu/Play");
  // A missing text component is not reported yet, because it may still be added after the
  // localized text, as happens on the "late" object.
  EXPECT_TRUE(recorder.Entries().empty());
  sim.StepFrames(2);
  EXPECT_EQ(label->Text(), "PLAY");
  localization.SetCurrentLanguage("es");
  // The language switch refreshes the bare object once more, but the error is still there only
  // once.
  EXPECT_EQ(recorder.Count(LogType::Error, "\"Menu/Play\" on bare has no text component"), 1);
  EXPECT_EQ(recorder.Messages(LogType::Error).size(), 1u);
}

// An empty term means there is nothing to show: neither enabling nor a language switch may
// overwrite the label, and no missing term is logged.
TEST_F(LocalizedTextTest, WithoutATermTheTextIsLeftAlone) {
  GameObject* object = GameObject::Create("plain");
  auto* label = object->AddComponent<Label>();
  object->AddComponent<LocalizedText>();
  localization.SetCurrentLanguage("es");
  sim.StepFrames(1);
  EXPECT_TRUE(label->shown.empty());
  EXPECT_TRUE(recorder.Entries().empty());
}

}  // namespace
