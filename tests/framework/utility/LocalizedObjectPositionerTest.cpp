/*
 * Checks a component that moves an object to the marker of the current language, or to a default
 * marker when that language has none. The fixture writes three language files, builds the
 * localization on them and sets up markers and a label in a simulated scene; Make() then adds the
 * positioner. The tests switch languages, toggle or destroy the component, or remove a marker, and
 * read the label's world position.
 */
#include "framework/utility/LocalizedObjectPositioner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Game::Scripts::Utility::LocalizedObjectPositioner;

class LocalizedObjectPositionerTest : public ::testing::Test {
 protected:
  LocalizedObjectPositionerTest() {
    // The German file gives its code in capitals.
    Write("de.json", R"({"language": "German", "code": "DE", "terms": {}})");
    Write("en.json", R"({"language": "English", "code": "en", "terms": {}})");
    Write("fr.json", R"({"language": "French", "code": "fr", "terms": {}})");
    localization = std::make_unique<engine::Localization>(folder.Path(), "en");

    // Markers and the label live under parents of their own, so only world positions line up.
    GameObject* markers = GameObject::Create("Markers");
    markers->GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    defaultMarker = Marker("Default", markers, {0.0f, 10.0f, 0.0f});
    GameObject* panel = GameObject::Create("Panel");
    panel->GetTransform().SetPosition({-50.0f, 0.0f, 0.0f});
    label = GameObject::Create("Label", panel);
  }

  void Write(const std::string& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Localization is built on the folder.
    std::ofstream(folder.Path() / file, std::ios::binary) << text;
  }
  static Transform* Marker(const std::string& name, GameObject* parent, const Vector3& position) {
    GameObject* marker = GameObject::Create(name, parent);
    marker->GetTransform().SetLocalPosition(position);
    return &marker->GetTransform();
  }
  /// A positioner with German and French markers, authored on an object of its own.
  LocalizedObjectPositioner* Make() {
    GameObject* markers = defaultMarker->GetGameObject().Parent();
    // The references are set while the template is authored, so the instance already has them when
    // it comes to life.
    const engine::Template authored("Positioner", [&](GameObject& root) {
      auto* positioner = root.AddComponent<LocalizedObjectPositioner>();
      positioner->LocalizedPositions["de"] = Marker("German", markers, {0.0f, 20.0f, 0.0f});
      positioner->LocalizedPositions["fr"] = Marker("French", markers, {0.0f, 30.0f, 0.0f});
      positioner->DefaultPosition = defaultMarker;
      positioner->ObjectToMove = label;
    });
    return authored.Instantiate()->GetComponent<LocalizedObjectPositioner>();
  }
  Vector3 LabelAt() const { return label->GetTransform().Position(); }

  // Members are destroyed from the bottom up: the localization goes before the engine and the
  // folder, and the recorder outlives them all.
  testing_support::LogRecorder recorder;
  testing_support::TempFolder folder;
  testing_support::SimulatedEngine sim;
  std::unique_ptr<engine::Localization> localization;
  Transform* defaultMarker = nullptr;
  GameObject* label = nullptr;
};

TEST_F(LocalizedObjectPositionerTest, TheObjectFollowsEveryLanguageSwitchAtOnce) {
  Make();
  // English has no marker of its own, so the default one counts: its parent's x of 100 plus its
  // local y of 10.
  EXPECT_EQ(LabelAt(), Vector3(100.0f, 10.0f, 0.0f));

  struct Case {
    const char* language;
    Vector3 expected;
  };
  // The German marker is keyed "de" while its file says "DE", so letter case must not matter. The
  // last case picks the same language by its name.
  for (const Case& c : {Case{"de", {100.0f, 20.0f, 0.0f}}, Case{"fr", {100.0f, 30.0f, 0.0f}},
                        Case{"en", {100.0f, 10.0f, 0.0f}}, Case{"German", {100.0f, 20.0f, 0.0f}}}) {
    ASSERT_TRUE(localization->SetCurrentLanguage(c.language));
    EXPECT_EQ(LabelAt(), c.expected) << c.language;
    // The panel sits at x -50, so world x 100 is local x 150.
    EXPECT_EQ(label->GetTransform().LocalPosition(), c.expected + Vector3(50.0f, 0.0f, 0.0f)) << c.language;
  }
  EXPECT_TRUE(recorder.Messages(engine::LogType::Error).empty());
}

TEST_F(LocalizedObjectPositionerTest, EnablingPlacesAgainAndADestroyedPositionerNoLongerMovesAnything) {
  LocalizedObjectPositioner* positioner = Make();
  // Moved away by hand, so that only a new placement on enabling can bring it back.
  label->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  positioner->SetEnabled(false);
  positioner->SetEnabled(true);
  EXPECT_EQ(LabelAt(), Vector3(100.0f, 10.0f, 0.0f));

  engine::Object::Destroy(positioner);
  // The frame lets the destruction take effect; a positioner still listening would move the label
  // to y 30.
  sim.StepFrames(1);
  localization->SetCurrentLanguage("fr");
  EXPECT_EQ(LabelAt(), Vector3(100.0f, 10.0f, 0.0f));
}

TEST_F(LocalizedObjectPositionerTest, AMissingMarkerIsLoggedAndTheObjectStays) {
  LocalizedObjectPositioner* positioner = Make();
  positioner->DefaultPosition.Reset();
  label->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  localization->SetCurrentLanguage("en");
  // This moves the label to the German marker at y 20. The switch back to English then finds no
  // marker at all, so the label stays there.
  localization->SetCurrentLanguage("de");
  localization->SetCurrentLanguage("en");
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "no marker for 'en'"));
  EXPECT_EQ(LabelAt(), Vector3(100.0f, 20.0f, 0.0f));
}

}  // namespace
