#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/MatchDisplayTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/localization/ContentFolder.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Canvas.h"
#include "tests/support/PreparedFieldTest.h"

// The in-match display pieces built from their content templates on the prepared field, with the game's English
// terms.
namespace display_test {

using engine::GameObject;

/// The game's terms, read before the scene and kept until after it is gone.
struct Terms {
  engine::Localization localization{engine::ContentFolder() / "localization", "en"};
};

class DisplayTest : public Terms, public testing_support::PreparedFieldTest {
 protected:
  /// Builds the piece under a fresh screen canvas and returns its component of type T.
  template <class T>
  T& Spawn(const engine::Template& piece) {
    if (canvas == nullptr) {
      canvas = GameObject::Create("Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
    }
    GameObject* root = piece.Instantiate(canvas);
    T* component = root->GetComponentInChildren<T>(true);
    EXPECT_NE(component, nullptr);
    return *component;
  }

  void StepSeconds(double seconds) { content.run.sim.StepSeconds(seconds); }

  Game::Zintar::Content::MatchDisplayPieces pieces = Game::Zintar::Content::MakeMatchDisplayPieces();
  GameObject* canvas = nullptr;
};

}  // namespace display_test
