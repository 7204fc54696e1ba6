#include "economy/CustomizationPackDisplayerElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "economy/PremiumShopController.h"
#include "engine/core/GameObject.h"
#include "framework/utility/ObservableList.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::VipPackData;
using Game::Scripts::Views::Elements::CustomizationPackDisplayerElement;

TEST(CustomizationPackDisplayerElementTest, PreviewIsAlwaysAnnouncedAndUseOnlyOnceThePackIsOwned) {
  testing_support::PlayerDataRun run;
  run.BringUp();
  std::vector<std::string> heard;
  std::vector<engine::Subscription> tokens;
  tokens.push_back(CustomizationPackDisplayerElement::PreviewPack().Subscribe(
      [&heard](const VipPackData& pack) { heard.push_back("preview " + pack.PackId); }));
  tokens.push_back(CustomizationPackDisplayerElement::Equipped().Subscribe(
      [&heard](const VipPackData& pack) { heard.push_back("equipped " + pack.PackId); }));
  tokens.push_back(PremiumShopController::PackBought().Subscribe(
      [&heard](const VipPackData& pack) { heard.push_back("bought " + pack.PackId); }));
  auto* card = engine::GameObject::Create("PackCard")->AddComponent<CustomizationPackDisplayerElement>();
  card->Initialize(VipPackData{"zintar_eq_jp", "JP", {}, {}, {}});

  card->OnPreviewButtonClicked();
  card->OnUseButtonClicked();
  EXPECT_EQ(heard, std::vector<std::string>{"preview zintar_eq_jp"}) << "a pack not owned cannot be used";

  heard.clear();
  PremiumShopController::GrantPack(card->Pack());
  EXPECT_TRUE(PlayerData::UnlockedPacks().Contains("zintar_eq_jp"));
  card->OnUseButtonClicked();
  EXPECT_EQ(heard, (std::vector<std::string>{"bought zintar_eq_jp", "equipped zintar_eq_jp"}));
}

}  // namespace
