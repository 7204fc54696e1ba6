/*
 * Checks the name and flag label over each shooter: when it is visible, what it shows for a team
 * record, and how it follows a rename. The fixture sets up the flags and the panels first, and
 * each test then prepares the match, which gives the shooters their labels. Visibility is driven
 * by kick-off and by the result panel, content by the shooter's record and the player's stored
 * name.
 */
#include "gameplay/display/InGameProfileElement.h"

#include <memory>

#include "core/config/GameConfig.h"
#include "core/models/PlayerData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/MatchController.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "leagues/CountryFlagsContainer.h"
#include "leagues/LeaderboardController.h"
#include "tests/framework/navigation/NavigationTestScene.h"
#include "tests/gameplay/display/DisplayTestScene.h"

namespace display_test {
namespace {

using Game::Scripts::Controllers::LeaderboardController;
using Game::Scripts::Models::CountryFlagsContainer;
using Game::Zintar::Scripts::Behaviours::InGameProfileElement;
using Game::Zintar::Scripts::Behaviours::PlayerBehaviour;

class InGameProfileElementTest : public DisplayTest {
 protected:
  InGameProfileElementTest() {
    auto flags = std::make_shared<CountryFlagsContainer>();
    // The flags are in place before a match is prepared, so labels can look them up. With BR as
    // the one listed code, any other falls back to the default flag.
    flags->DefaultFlag = {"FlagDefault", {58.0f, 40.0f}};
    flags->Flags = {{"BR", {"FlagBR", {58.0f, 40.0f}}}};
    GameObject::Create("Leagues")->AddComponent<LeaderboardController>()->CountryFlags = flags;
    screens = nav_test::BuildScreens({.panels = {"InGamePanel", "GameOverPanel"}});
    StepSeconds(0.1);
  }

  /// The label the field's content put over the shooter.
  static InGameProfileElement& Label(PlayerBehaviour& shooter) {
    EXPECT_TRUE(shooter.ProfileElement);
    return *shooter.ProfileElement.Get();
  }
  static bool Shown(const InGameProfileElement& label) {
    return label.Enabled() && label.NameText->Enabled() && label.FlagImage->Enabled() && label.FlagOutline->Enabled();
  }
  // Not simply the opposite of Shown: a label with some parts on and others off is neither, so
  // both checks catch a part that was forgotten.
  static bool Hidden(const InGameProfileElement& label) {
    return !label.Enabled() && !label.NameText->Enabled() && !label.FlagImage->Enabled() &&
           !label.FlagOutline->Enabled();
  }

  nav_test::Screens screens;
};

TEST_F(InGameProfileElementTest, TheLabelIsHiddenUntilKickOffAndAgainOnceTheResultPanelOpens) {
  PrepareMatch();
  InGameProfileElement& label = Label(*field->Player());
  EXPECT_TRUE(Hidden(label)) << "hidden while the match is prepared";
  // The label must come up within the kick-off call, as no time is stepped before the check.
  content.scene->Match()->KickOff();
  EXPECT_TRUE(Shown(label));
  screens.panels->ChangePanel("InGamePanel", nav_test::NavigationType::Queue, nav_test::PanelTransitionType::None);
  StepSeconds(0.1);
  EXPECT_TRUE(Shown(label)) << "other panels leave it alone";
  screens.panels->ChangePanel("GameOverPanel", nav_test::NavigationType::Queue, nav_test::PanelTransitionType::None);
  StepSeconds(0.1);
  EXPECT_TRUE(Hidden(label));
}

TEST_F(InGameProfileElementTest, TheLabelShowsTheRecordsFlagTheDefaultForAnUnknownCodeAndTheNameAsPlainText) {
  PrepareMatch();
  PlayerBehaviour& bot = *field->BotPlayers().front();
  // A copy of the bot's record, so the name and nationality can be changed while its other fields
  // keep their values.
  Game::Scripts::Models::TeamData record = bot.Data();
  record.Name = "<b>Ana</b> {[Stage]}";
  record.Nationality = "BR";
  bot.SetData(record, true);
  InGameProfileElement& label = Label(bot);
  EXPECT_EQ(label.Player(), &bot) << "the shooter labels itself when it takes a record";
  EXPECT_EQ(label.NameText->GetText(), "<b>Ana</b> {[Stage]}");
  EXPECT_EQ(label.FlagImage->GetSprite()->name, "FlagBR");
  // This is the identity rotation, written with w first: the label does not turn with the shooter
  // it belongs to.
  EXPECT_EQ(label.GetTransform().Rotation(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)) << "upright";

  // This code is not among the fixture's flags, so the flag shown before must be replaced by the
  // default one and not left standing.
  record.Nationality = "NaN";
  bot.SetData(record, true);
  EXPECT_EQ(label.FlagImage->GetSprite()->name, "FlagDefault");

  // Labels stay hidden until kick-off, which this test never reaches, so the label is switched on
  // by hand before its width is measured.
  label.Enable();
  const float shortWidth = label.Container->GetRect().width;
  label.SetName("Maximiliano Fernandez de la Cruz Santos");
  EXPECT_GT(label.Container->GetRect().width, shortWidth) << "the row is laid out again for the new name";
}

TEST_F(InGameProfileElementTest, TheHumansLabelFollowsTheRenamesAndTheBotsLabelsDoNot) {
  PrepareMatch();
  InGameProfileElement& human = Label(*field->Player());
  InGameProfileElement& bot = Label(*field->BotPlayers().front());
  EXPECT_EQ(human.NameText->GetText(), "Human");
  const std::string botName = bot.NameText->GetText();
  // The rename goes through the player's stored data and not through the label, so the human's
  // label has to pick the change up by itself, without a step in between.
  Game::Scripts::Models::PlayerData::SetPlayerName("Striker 9");
  EXPECT_EQ(human.NameText->GetText(), "Striker 9");
  EXPECT_EQ(bot.NameText->GetText(), botName);
}

TEST_F(InGameProfileElementTest, WithTheConfigurationSwitchTheHumanHidesItsLabel) {
  auto& config = Game::Scripts::Models::GameConfig::Instance();
  // Set before the match is prepared. True hides the human's label and leaves the bots' labels
  // alone.
  config.ProfileElementEnable = true;
  PrepareMatch();
  StartMatch();
  EXPECT_FALSE(Label(*field->Player()).GetGameObject().ActiveSelf());
  EXPECT_TRUE(Label(*field->BotPlayers().front()).GetGameObject().ActiveSelf());
  // The configuration is a shared instance that outlives the test, so the switch is put back for
  // the tests that follow.
  config.ProfileElementEnable = false;
}

}  // namespace
}  // namespace display_test
