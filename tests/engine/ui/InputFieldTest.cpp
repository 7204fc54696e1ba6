/*
 * Drives a text field by taps and by typing calls, and records its change and end-of-edit
 * callbacks in one log, so their order is checked along with their text. The field sits over a
 * full-screen background, which gives a tap elsewhere something to hit. A label inside the field
 * shows the text and covers the whole field, so a tap has to get past it to reach the field.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::ui::InputField;
using ui_test::Log;

class InputFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* canvas = ui_test::MakeCanvas();
    ui_test::MakeImage("background", canvas, 0, 0, 1080, 1920);
    GameObject* object = ui_test::MakeImage("name", canvas, 100, 100, 600, 80);
    label = ui_test::MakeRect("label", object, 0, 0, 600, 80)->AddComponent<engine::ui::Text>();
    field = object->AddComponent<InputField>();
    field->SetTextComponent(label);
    field->OnValueChanged().AddListener([this](const std::string& text) { log.push_back("changed " + text); });
    field->OnEndEdit().AddListener([this](const std::string& text) { log.push_back("ended " + text); });
  }

  void Tap(float x, float y) {
    events.Input().Press({x, y});
    events.Input().Release({x, y});
    // Press and release are both handled in this one frame, so focus can be checked as soon as the
    // tap returns.
    sim.StepFrames(1);
  }

  Log log;
  testing_support::SimulatedEngine sim;
  engine::ui::EventSystem events{sim.engine};
  InputField* field = nullptr;
  engine::ui::Text* label = nullptr;
};

TEST_F(InputFieldTest, PressingEditsAndPressingElsewhereEndsTheEditOnce) {
  Tap(200, 140);
  EXPECT_TRUE(field->IsFocused());
  field->AppendText("Kai");
  field->AppendText("!");
  Tap(900, 900);
  // The edit is already over, so this second tap outside must not log another "ended".
  Tap(950, 950);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(log, (Log{"changed Kai", "changed Kai!", "ended Kai!"}));
  EXPECT_EQ(label->GetText(), "Kai!");
}

TEST_F(InputFieldTest, TheCharacterLimitCutsTypedAndSetTextInCharacters) {
  field->SetCharacterLimit(5);
  field->SetText("Ronaldinho");
  EXPECT_EQ(field->GetText(), "Ronal");
  // Typing needs focus, so without this call the "x" would be dropped for the wrong reason.
  field->ActivateInputField();
  field->AppendText("x");
  EXPECT_EQ(field->GetText(), "Ronal") << "typing past the limit is dropped";
  field->SetText("Jos\xC3\xA9 Maria");
  EXPECT_EQ(field->GetText(), "Jos\xC3\xA9 ") << "an accented letter counts once";
  // The first call removes the space and the second the whole two-byte letter, which leaves "Jos"
  // and no stray byte.
  field->Backspace();
  field->Backspace();
  EXPECT_EQ(field->GetText(), "Jos");
  // A lower limit cuts the text already in the field at once, without waiting for the next edit.
  field->SetCharacterLimit(2);
  EXPECT_EQ(field->GetText(), "Jo");
}

TEST_F(InputFieldTest, SubmitOrDisablingEndsTheEditAndTypingNeedsFocus) {
  field->AppendText("ignored");
  EXPECT_EQ(field->GetText(), "");
  field->ActivateInputField();
  field->AppendText("Ada");
  field->Submit();
  field->ActivateInputField();
  // Disabling a focused field ends the edit even though nothing was typed since the last one,
  // hence the second "ended Ada".
  field->SetEnabled(false);
  EXPECT_EQ(log, (Log{"changed Ada", "ended Ada", "ended Ada"}));

  // Enabled again so that the missing focus below can be due only to the field not being
  // interactable.
  field->SetEnabled(true);
  field->SetInteractable(false);
  Tap(200, 140);
  EXPECT_FALSE(field->IsFocused());
}

}  // namespace
