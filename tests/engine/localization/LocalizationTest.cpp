/*
 * Exercises term lookup, parameter filling, language switching and the loading of language files.
 * Most tests write small JSON files into a temporary folder, construct a Localization over it, and
 * compare the returned texts with the log lines kept by the recorder. The files must be written
 * first, because the languages are expected to be there as soon as construction ends. The
 * parameter test needs no files: it calls the static ApplyParameters and only sets up game objects
 * carrying global parameter sets.
 */
#include "engine/localization/Localization.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/GlobalTextParameters.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GlobalTextParameters;
using engine::Localization;
using engine::LogType;
using engine::TextParameters;

// Members are destroyed in reverse order, so the engine goes first, while the folder and the log
// recorder still exist.
class LocalizationTest : public ::testing::Test {
 protected:
  // Binary mode keeps the bytes exactly as given. The stream is a temporary that closes at the end
  // of the statement, so the file is complete before a Localization reads it.
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(folder.Path() / file, std::ios::binary) << text;
  }
  void WriteEnglishAndGerman() {
    // "Menu/OnlyEnglish" is left out of the German file on purpose, which gives a term that is
    // found in one language and missing in the other.
    Write("en.json",
          R"({"language": "English", "code": "en", "terms": {"Menu/Play": "PLAY", "Shop/Coins": "{[Count]} coins",
              "Menu/OnlyEnglish": "Only here"}})");
    Write("de.json",
          R"({"language": "German", "code": "de", "terms": {"Menu/Play": "SPIELEN", "Shop/Coins": "{[Count]} Münzen"}})");
  }

  testing_support::LogRecorder recorder;
  testing_support::TempFolder folder;
  testing_support::SimulatedEngine sim;
};

TEST_F(LocalizationTest, ParametersComeFromTheCallThenFromTheLiveGlobalSetsAndUnknownOnesStay) {
  engine::GameObject* root = engine::GameObject::Create("root");
  auto* globals = root->AddComponent<GlobalTextParameters>();
  globals->SetParameterValue("AppName", "Zintar");
  globals->SetParameterValue("Player", "Global Gil");
  // Both live sets define "Player". The set created first wins, so "Later Lou" shows up only after
  // the root object is gone, while "Stage" comes from this set from the start.
  auto* later = engine::GameObject::Create("later")->AddComponent<GlobalTextParameters>();
  later->SetParameterValue("Player", "Later Lou");
  later->SetParameterValue("Stage", "7");
  auto* off = engine::GameObject::Create("off")->AddComponent<GlobalTextParameters>();
  off->SetParameterValue("Secret", "seen");
  // An inactive object's set is not consulted, so {[Secret]} has to stay in the text as written
  // until the object is switched on again.
  off->GetGameObject().SetActive(false);

  struct Case {
    const char* text;
    TextParameters parameters;
    const char* expected;
  };
  // Inserted values are not scanned again: with A = "{[B]}" and B = "no", "{[A]} keeps {[B]}
  // literal" becomes "{[B]} keeps no literal". A placeholder ends only at "]}", so "{[Player]
  // never closed" stays whole although Player has a global value.
  const std::vector<Case> cases = {
      {"Welcome to {[AppName]}!", {}, "Welcome to Zintar!"},
      {"{[Player]} wins", {{"Player", "Ann"}}, "Ann wins"},
      {"{[Player]} wins", {}, "Global Gil wins"},
      {"Stage {[Stage]}", {}, "Stage 7"},
      {"Hello {[Nobody]}", {}, "Hello {[Nobody]}"},
      {"{[Secret]}", {}, "{[Secret]}"},
      {"{[A]}{[A]} and {[B]}", {{"A", "x"}, {"B", "y"}}, "xx and y"},
      {"{[A]} keeps {[B]} literal", {{"A", "{[B]}"}, {"B", "no"}}, "{[B]} keeps no literal"},
      {"open {[Player] never closed", {}, "open {[Player] never closed"},
      {"{[]} and {[", {}, "{[]} and {["},
      {"no placeholders", {{"A", "x"}}, "no placeholders"},
      {"", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Localization::ApplyParameters(c.text, c.parameters), c.expected) << c.text;

  off->GetGameObject().SetActive(true);
  EXPECT_EQ(Localization::ApplyParameters("{[Secret]}", {}), "seen") << "a set counts once enabled";
  // The frame step after Destroy comes before the next check, so that the destroyed set no longer
  // takes part. "Player" then falls through to the later set, and "AppName", which only the root
  // held, stays a placeholder.
  engine::Object::Destroy(root);
  sim.StepFrames(1);
  EXPECT_EQ(Localization::ApplyParameters("{[Player]} {[AppName]}", {}), "Later Lou {[AppName]}");
}

// Contrasts the two lookups: Translate returns false, leaves the output string alone and logs
// nothing, while TranslateOrName falls back to the term's name and logs the gap.
TEST_F(LocalizationTest, TranslateFillsInParametersAndReportsAMissingTermWithoutTouchingTheText) {
  WriteEnglishAndGerman();
  Localization localization(folder.Path());
  std::string text = "kept";
  EXPECT_TRUE(localization.Translate("Shop/Coins", text, {{"Count", "12"}}));
  EXPECT_EQ(text, "12 coins");
  text = "kept";
  EXPECT_FALSE(localization.Translate("Shop/Gems", text));
  EXPECT_EQ(text, "kept");
  EXPECT_TRUE(recorder.Entries().empty()) << "asking is not an error";

  EXPECT_EQ(localization.TranslateOrName("Shop/Gems"), "Shop/Gems");
  EXPECT_EQ(localization.TranslateOrName("Shop/Gems"), "Shop/Gems");
  EXPECT_EQ(recorder.Count(LogType::Error, "\"Shop/Gems\" has no text in English"), 1) << "logged once";
  localization.SetCurrentLanguage("de");
  EXPECT_EQ(localization.TranslateOrName("Menu/OnlyEnglish"), "Menu/OnlyEnglish");
  EXPECT_EQ(localization.TranslateOrName("Shop/Gems"), "Shop/Gems");
  // The two lines are one for "Menu/OnlyEnglish" and one for "Shop/Gems". The latter was already
  // logged for English, so what has been reported is remembered per language and not per term
  // alone.
  EXPECT_EQ(recorder.Count(LogType::Error, "has no text in German"), 2) << "once more per language";
}

TEST_F(LocalizationTest, SwitchingLanguageByNameOrCodeRaisesTheEventOnlyOnAChange) {
  WriteEnglishAndGerman();
  Localization localization(folder.Path());
  EXPECT_EQ(localization.CurrentLanguage(), "English");
  std::vector<std::string> seen;
  // The handler asks for the current code while the event is being raised, so the recorded values
  // also prove that the switch is complete by then.
  auto token = localization.LanguageChanged().Subscribe([&] { seen.push_back(localization.CurrentLanguageCode()); });

  EXPECT_TRUE(localization.SetCurrentLanguage("German"));
  // Names the language that is already current, in other letter case. That counts as success, yet
  // raises no event.
  EXPECT_TRUE(localization.SetCurrentLanguage("DE"));
  EXPECT_TRUE(localization.SetCurrentLanguage("en"));
  EXPECT_FALSE(localization.SetCurrentLanguage("Klingon"));
  // Four calls leave two entries: "German" adds "de", "DE" changes nothing, "en" adds "en", and
  // the unknown name fails without leaving English.
  EXPECT_EQ(seen, (std::vector<std::string>{"de", "en"}));
  EXPECT_EQ(localization.CurrentLanguage(), "English");
  EXPECT_TRUE(recorder.Contains(LogType::Error, "there is no language \"Klingon\"; staying in English"));

  std::string text;
  localization.SetCurrentLanguage("de");
  EXPECT_TRUE(localization.Translate("Menu/Play", text));
  EXPECT_EQ(text, "SPIELEN");
}

// Each bad file fails in its own way and must cost only itself, or only one term, while the good
// files around it stay usable.
TEST_F(LocalizationTest, ABrokenLanguageFileIsLoggedAndTheOthersStillLoad) {
  WriteEnglishAndGerman();
  Write("broken.json", R"({"language": "Broken", "code": "br", "terms": {)");
  Write("nocode.json", R"({"language": "Nameless", "terms": {}})");
  // The language name is new, but the code "EN" differs from "en" only in case, which is enough to
  // count as a repeat and reject the file.
  Write("twice.json", R"({"language": "English again", "code": "EN", "terms": {}})");
  Write("list.json", R"(["not", "a", "language"])");
  // The number under "Menu/Count" drops that single term with an error. French itself still loads,
  // as the lookup of "Menu/Play" at the end shows.
  Write("fr.json", R"({"language": "French", "code": "fr", "terms": {"Menu/Play": "JOUER", "Menu/Count": 3}})");
  Write("notes.txt", "not a language file");
  Localization localization(folder.Path());

  std::vector<std::string> codes;
  for (const auto& language : localization.Languages()) codes.push_back(language.code);
  EXPECT_EQ(codes, (std::vector<std::string>{"de", "en", "fr"}));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "broken.json is not valid JSON"));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "nocode.json has no language \"code\""));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "twice.json repeats a language name or code"));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "list.json has no \"language\" name"));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "fr.json: the term \"Menu/Count\" is not text"));
  // Four rejected files and the one bad French term make five. The .txt file adds no error, since
  // it is passed over and not parsed.
  EXPECT_EQ(recorder.Messages(LogType::Error).size(), 5u);

  EXPECT_EQ(localization.CurrentLanguage(), "English") << "the start language, though German was read first";
  localization.SetCurrentLanguage("fr");
  std::string text;
  EXPECT_TRUE(localization.Translate("Menu/Play", text));
  EXPECT_EQ(text, "JOUER");
}

TEST_F(LocalizationTest, WithoutLanguagesEveryTextShowsItsTermsName) {
  Localization missingFolder(folder.Path() / "nowhere");
  EXPECT_TRUE(recorder.Contains(LogType::Error, "no language could be read"));
  EXPECT_EQ(missingFolder.CurrentLanguage(), "");
  EXPECT_EQ(missingFolder.TranslateOrName("Menu/Play"), "Menu/Play");
  EXPECT_FALSE(missingFolder.SetCurrentLanguage("en"));
}

TEST_F(LocalizationTest, TheCurrentOneIsTheLiveOneElseAnEmptyOneLoggedOnce) {
  {
    WriteEnglishAndGerman();
    Localization localization(folder.Path(), "German");
    EXPECT_EQ(&Localization::Current(), &localization);
    EXPECT_EQ(Localization::Current().CurrentLanguage(), "German");
  }
  std::string text;
  EXPECT_FALSE(Localization::Current().Translate("Menu/Play", text));
  EXPECT_FALSE(Localization::Current().Translate("Menu/Play", text));
  EXPECT_EQ(recorder.Count(LogType::Error, "No localization is loaded"), 1);
}

// Reads the game's real content folder, so rewording these terms there breaks this test. The empty
// log at the end also requires that loading the folder reports no error.
TEST_F(LocalizationTest, TheGamesEnglishTermsLoadFromTheContentFolder) {
  Localization localization(engine::ContentFolder() / "localization");
  EXPECT_EQ(localization.CurrentLanguage(), "English");
  EXPECT_EQ(localization.TranslateOrName("InGameTextsFetch/GoalText"), "GOAL!");
  EXPECT_EQ(localization.TranslateOrName("Common/Welcome", {{"AppName", "Zintar"}}), "Welcome to Zintar!");
  EXPECT_TRUE(recorder.Entries().empty());
}

TEST_F(LocalizationTest, OnlyALanguageMarkedRightToLeftGetsItsTextsInDrawingOrder) {
  WriteEnglishAndGerman();
  // The Hebrew text is stored in reading order; only ApplyRightToLeftFix turns it into drawing
  // order, so TranslateOrName alone would return it unreversed.
  Write("he.json", R"({"language": "Hebrew", "code": "he", "rightToLeft": true, "terms": {"Menu/Play": "שחק"}})");
  // "yes" is a string and not a boolean. The flag is logged and ignored, but the language still
  // loads and counts as left to right.
  Write("xx.json", R"({"language": "Odd", "code": "xx", "rightToLeft": "yes", "terms": {}})");
  Localization localization(folder.Path(), "en");
  EXPECT_FALSE(localization.IsRightToLeft());
  EXPECT_EQ(localization.ApplyRightToLeftFix("שחק 1.5"), "שחק 1.5") << "left to right: untouched";
  ASSERT_TRUE(localization.SetCurrentLanguage("he"));
  EXPECT_TRUE(localization.IsRightToLeft());
  EXPECT_EQ(localization.ApplyRightToLeftFix(localization.TranslateOrName("Menu/Play")), "קחש");
  ASSERT_TRUE(localization.SetCurrentLanguage("xx"));
  EXPECT_FALSE(localization.IsRightToLeft());
  EXPECT_TRUE(recorder.Contains(LogType::Error, "xx.json: \"rightToLeft\" is not true or false"));
}

}  // namespace
