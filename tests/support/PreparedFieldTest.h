#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/SceneController.h"
#include "gameplay/bots/BotPlayerController.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/ShootingStageBehaviour.h"
#include "tests/support/ContentScene.h"

namespace testing_support {

/// A fixture with the authored content installed and a match prepared on demand; stage reports are
/// recorded as (kind, shooter index, placement, stage). The field's bot controllers are switched off so that a test
/// scripts every shot, unless BotsPlay is set before the match is prepared.
class PreparedFieldTest : public ::testing::Test {
 protected:
  using ShooterStageModel = Game::Zintar::Scripts::Models::ShooterStageModel;
  using ShootingStageBehaviour = Game::Zintar::Scripts::Behaviours::ShootingStageBehaviour;

  void PrepareMatch() {
    content.scene->PrepareForMatch(content.Team("Human", 0, 1, 0), content.Team("Bot1", 1, 2, 1),
                                   content.Team("Bot2", 2, 0, 0));
    field = content.scene->GameField();
    if (BotsPlay) return;
    std::vector<Game::Zintar::Scripts::Controllers::BotPlayerController*> bots;
    field->GetGameObject().GetComponentsInChildren(bots, true);
    for (auto* bot : bots) bot->SetEnabled(false);
  }

  struct Report {
    std::string kind;
    int index;
    const ShooterStageModel* placement;
    const ShootingStageBehaviour* stage;
    friend bool operator==(const Report&, const Report&) = default;
  };

  /// Leaves the field's bots to shoot by themselves.
  bool BotsPlay = false;
  std::vector<Report> reports;
  ContentScene content;
  Game::Scripts::Behaviours::Field::GameFieldBehaviour* field = nullptr;
};

}  // namespace testing_support
