/*
 * Checks that a text's layout follows the current language. The fixture writes three small
 * language files, starts in English and gives the element parameters for German and Turkish. The
 * tests switch language and compare the text and its rectangle with the values they had before any
 * override.
 */
#include "ui/elements/LocalizedTextElement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::ui::TextAnchor;
using Game::Scripts::Views::Elements::LocalizedTextElement;
using Game::Scripts::Views::Elements::LocalizedTextParams;

/// English, German and Turkish, a text laid out for German only in font size, and for Turkish in everything.
class LocalizedTextElementTest : public ::testing::Test {
 protected:
  // The files must exist before the localization is built on their folder. The object stays
  // inactive until its parameters are in place, so its first enable already finds them.
  LocalizedTextElementTest() {
    for (const char* code : {"de", "en", "tr"}) {
      std::ofstream(folder.Path() / (std::string(code) + ".json"))
          << R"({"language": ")" << code << R"(", "code": ")" << code << R"(", "terms": {}})";
    }
    localization = std::make_unique<engine::Localization>(folder.Path(), "en");
    engine::GameObject* object = ui_test::MakeRect("title", ui_test::MakeCanvas(), 10, 20, 300, 80);
    object->SetActive(false);
    rect = &engine::ui::RectTransform::Of(*object);
    text = object->AddComponent<engine::ui::Text>();
    text->SetFontSize(40);
    text->SetResizeTextMinSize(10);
    text->SetResizeTextMaxSize(40);
    text->SetAlignment(TextAnchor::MiddleCenter);
    element = object->AddComponent<LocalizedTextElement>();
    LocalizedTextParams german;
    german.OverrideFontSize = true;
    german.FontSize = 30;
    german.SizeDelta = {1.0f, 1.0f};  // not overridden: never used
    element->Parameters["de"] = german;
    // Five flags turn every override on. Then come the size delta, the anchored position, the
    // smallest resize size of 8, two values of 28, one of which is the font size, and the
    // alignment.
    element->Parameters["tr"] = {true, true, true, true, true, {200.0f, 50.0f}, {5.0f, 6.0f}, 8, 28, 28,
                                 TextAnchor::UpperLeft};
    object->SetActive(true);
    // Read back from the rectangle, so the checks do not depend on how MakeRect turns 10 and 20
    // into an anchored position.
    defaultPosition = rect->AnchoredPosition();
  }

  // Expects the given font size and the starting value of everything else: 40 means no override at
  // all, 30 means German changed the font size alone.
  void ExpectDefaultsBut(int fontSize) const {
    EXPECT_EQ(text->FontSize(), fontSize);
    EXPECT_EQ(rect->AnchoredPosition(), defaultPosition);
    EXPECT_EQ(rect->SizeDelta(), (engine::ui::Vector2{300.0f, 80.0f}));
    EXPECT_EQ(text->ResizeTextMinSize(), 10);
    EXPECT_EQ(text->ResizeTextMaxSize(), 40);
    EXPECT_EQ(text->Alignment(), TextAnchor::MiddleCenter);
  }

  // Declared first and so destroyed last, after the localization that was built on it.
  testing_support::TempFolder folder;
  testing_support::SimulatedEngine sim;
  std::unique_ptr<engine::Localization> localization;
  engine::ui::RectTransform* rect = nullptr;
  engine::ui::Text* text = nullptr;
  LocalizedTextElement* element = nullptr;
  engine::ui::Vector2 defaultPosition{0.0f, 0.0f};
};

TEST_F(LocalizedTextElementTest, ALanguageOverridesOnlyWhatItSetsAndOneWithoutParametersGetsTheDefaults) {
  ExpectDefaultsBut(40);
  localization->SetCurrentLanguage("de");
  ExpectDefaultsBut(30);

  localization->SetCurrentLanguage("tr");
  EXPECT_EQ(text->FontSize(), 28);
  EXPECT_EQ(rect->AnchoredPosition(), (engine::ui::Vector2{5.0f, 6.0f}));
  EXPECT_EQ(rect->SizeDelta(), (engine::ui::Vector2{200.0f, 50.0f}));
  EXPECT_EQ(text->ResizeTextMinSize(), 8);
  EXPECT_EQ(text->Alignment(), TextAnchor::UpperLeft);

  // English has no parameters. Coming from Turkish, which changed every value, it shows that the
  // defaults are the original values and not those of the previous language.
  localization->SetCurrentLanguage("en");
  ExpectDefaultsBut(40);
}

TEST_F(LocalizedTextElementTest, WhileDisabledItDoesNotFollowTheLanguage) {
  element->SetEnabled(false);
  // The switch is missed while disabled, so the size stays at 40 until enabling applies the
  // language that is current by then.
  localization->SetCurrentLanguage("tr");
  EXPECT_EQ(text->FontSize(), 40);
  element->SetEnabled(true);
  EXPECT_EQ(text->FontSize(), 28) << "applied again on enable";
}

}  // namespace
