/*
 * Checks the shop card of a premium pack: what it announces when its buttons are pressed and which
 * of its views show for a pack that is equipped, owned or on offer. The first test uses a bare
 * card and records the static events in order. The others use a fixture that puts two packs in the
 * shop's catalogue, brings the player up and builds fully wired cards. Card state comes from the
 * player's unlocked packs and current pack, which the tests change through GrantPack,
 * UnlockedPacks and SetCurrentPack.
 */
#include "economy/CustomizationPackDisplayerElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/models/PlayerData.h"
#include "economy/PremiumShopController.h"
#include "economy/VipItems.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/LogRecorder.h"
#include "ui/buttons/ButtonElement.h"
#include "framework/utility/ObservableList.h"
#include "tests/support/PlayerDataRun.h"

namespace {

using Game::Scripts::Controllers::PremiumShopController;
using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::VipItems;
using Game::Scripts::Views::Elements::ButtonElement;
using Game::Scripts::Models::VipPackData;
using Game::Scripts::Views::Elements::CustomizationPackDisplayerElement;

// The card gets no views at all here, so its click handlers must cope with unset view pointers.
TEST(CustomizationPackDisplayerElementTest, PreviewIsAlwaysAnnouncedAndUseOnlyOnceThePackIsOwned) {
  testing_support::PlayerDataRun run;
  run.BringUp();
  std::vector<std::string> heard;
  // Declared after the list the handlers write to, so the tokens are destroyed first, while that
  // list still exists.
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
  // Granting both unlocks the pack and raises PackBought, which is why "bought" is heard before
  // "equipped" below.
  PremiumShopController::GrantPack(card->Pack());
  EXPECT_TRUE(PlayerData::UnlockedPacks().Contains("zintar_eq_jp"));
  card->OnUseButtonClicked();
  EXPECT_EQ(heard, (std::vector<std::string>{"bought zintar_eq_jp", "equipped zintar_eq_jp"}));
}

engine::GameObject& Child(engine::GameObject& parent, const char* name) {
  engine::GameObject* child = engine::GameObject::Create(name, &parent);
  // The result is dropped on purpose: the call is made so that the new object has a RectTransform.
  engine::ui::RectTransform::Of(*child);
  return *child;
}

/// A shop whose catalogue knows the Japanese and US packs, and a card with every view it switches.
class PackCardViewTest : public ::testing::Test {
 protected:
  // The catalogue is installed before the player is brought up and half a simulated second is run,
  // so start-up already finds both packs.
  PackCardViewTest() {
    shop = engine::GameObject::Create("PremiumShopController")->AddComponent<PremiumShopController>();
    auto catalogue = std::make_shared<VipItems>();
    for (const char* id : {"zintar_eq_jp", "zintar_eq_us"}) {
      auto pack = std::make_shared<VipPackData>();
      pack->PackId = id;
      pack->SetBonuses.IncomeBonus = 0.2f;
      // The id is compared as a std::string because comparing two char pointers would compare
      // addresses, not text.
      catalogue->RegionalDictionary.push_back({id == std::string("zintar_eq_jp") ? "JP" : "US", pack});
    }
    shop->VipItemCatalogues[PremiumShopController::kVipItemGroupKey] = catalogue;
    run.BringUp();
    run.sim.StepSeconds(0.5);
  }

  // Initialize comes last because it puts the views into their first state; the tests read them
  // straight after this call, without a further refresh. The pack is built anew from its id and
  // bonus, so an id the catalogue lacks can be passed too.
  CustomizationPackDisplayerElement& Card(const char* packId) {
    engine::GameObject& root = *engine::GameObject::Create("PackCard");
    engine::ui::RectTransform::Of(root);
    auto* card = root.AddComponent<CustomizationPackDisplayerElement>();
    card->OutlineImage = Child(root, "Outline").AddComponent<engine::ui::Image>();
    card->EquippedImage = Child(root, "Equipped").AddComponent<engine::ui::Image>();
    card->BonusContainer = &Child(root, "Bonus");
    card->BonusTextUp = Child(*card->BonusContainer, "Up").AddComponent<engine::ui::Text>();
    card->PriceText = Child(root, "Price").AddComponent<engine::ui::Text>();
    card->PreviewButton = Child(root, "Preview").AddComponent<ButtonElement>();
    card->BuyButton = Child(root, "Buy").AddComponent<ButtonElement>();
    card->UseButton = Child(root, "Use").AddComponent<ButtonElement>();
    VipPackData pack;
    pack.PackId = packId;
    pack.SetBonuses.IncomeBonus = 0.2f;
    card->Initialize(pack);
    return *card;
  }

  /// Which of the card's views show: outline, equipped mark, bonus, buy button, use button.
  static std::vector<bool> Views(const CustomizationPackDisplayerElement& card) {
    return {card.OutlineImage->GetGameObject().ActiveSelf(), card.EquippedImage->GetGameObject().ActiveSelf(),
            card.BonusContainer->ActiveSelf(), card.BuyButton->GetGameObject().ActiveSelf(),
            card.UseButton->GetGameObject().ActiveSelf()};
  }

  testing_support::LogRecorder recorder;
  testing_support::PlayerDataRun run;
  PremiumShopController* shop = nullptr;
};

TEST_F(PackCardViewTest, ACardShowsItsPackEquippedOwnedOrOnOffer) {
  PremiumShopController::GrantPack(VipPackData{"zintar_eq_jp", "JP", {}, {}, {}});
  PremiumShopController::GrantPack(VipPackData{"zintar_eq_us", "US", {}, {}, {}});
  // Set after both grants, so the Japanese pack is the equipped one whatever the grants did; the
  // US pack is then taken away again to put it on offer.
  PlayerData::SetCurrentPack("zintar_eq_jp");
  PlayerData::UnlockedPacks().Remove("zintar_eq_us");
  CustomizationPackDisplayerElement& equipped = Card("zintar_eq_jp");
  CustomizationPackDisplayerElement& offered = Card("zintar_eq_us");
  EXPECT_EQ(Views(equipped), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(Views(offered), (std::vector<bool>{false, false, true, true, false}));
  // The pack is given no price of its own, so the default one is expected, with two decimals.
  // Going through the same formatter keeps the check valid if that default changes.
  EXPECT_EQ(offered.PriceText->GetText(), engine::NumberFormat::FormatN(VipPackData::DefaultPrice(), 2));
  EXPECT_EQ(offered.BonusTextUp->GetText(), "PremiumShop/IncomeBonus1") << "no language: the term's name";

  PremiumShopController::GrantPack(offered.Pack());
  // The card is refreshed by hand after the grant. The change of the current pack further down
  // needs no such call, as both cards react to it themselves.
  offered.SetView();
  EXPECT_EQ(Views(offered), (std::vector<bool>{false, false, true, false, false})) << "owned, not equipped";
  offered.OnPreviewButtonClicked();
  EXPECT_EQ(Views(offered), (std::vector<bool>{true, false, true, false, true})) << "the preview offers its use";
  EXPECT_FALSE(equipped.OutlineImage->GetGameObject().ActiveSelf()) << "every other card drops its outline";

  PlayerData::SetCurrentPack("zintar_eq_us");
  EXPECT_EQ(Views(offered), (std::vector<bool>{true, true, false, false, false})) << "the equipped pack is followed";
  // The former pack falls back to merely owned: its bonus shows again, but it has no use button
  // until it is previewed.
  EXPECT_EQ(Views(equipped), (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(PackCardViewTest, APackTheCatalogueDoesNotKnowHidesItsCardAndSellsNothing) {
  for (const char* id : {"", "zintar_gone"}) {
    CustomizationPackDisplayerElement& card = Card(id);
    EXPECT_FALSE(card.GetGameObject().ActiveSelf()) << id;
    // The handler is called directly, so it must refuse on its own even though the hidden card
    // could not be tapped.
    card.OnBuyButtonClicked();
    EXPECT_FALSE(PlayerData::UnlockedPacks().Contains(id)) << id;
  }
  // The two ids fail differently: an unknown one is named in the error, while an empty one is
  // reported as missing.
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "zintar_gone"));
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "without an id"));
}

}  // namespace
