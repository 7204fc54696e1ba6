/*
 * Builds the daily quests panel and the template for its rows. The panel's builder creates the
 * fixed parts and an empty column, then gives QuestPanel the column together with the row
 * template; it makes no rows itself. The row's builder connects the texts, the bar and the two
 * reward blocks to the behaviour that fills them. Both templates are made on first use and shared
 * afterwards.
 */
#include "content/QuestPanelTemplates.h"

#include "content/CounterTemplates.h"
#include "content/ScreenParts.h"
#include "economy/QuestInfoBehaviour.h"
#include "economy/QuestPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/DynamicCurrencyBehaviour.h"
#include "ui/buttons/ButtonElement.h"
#include "ui/buttons/RewardedButtonWithFillElement.h"

namespace Game::Zintar::Content {
namespace {

namespace parts = ScreenParts;
using engine::GameObject;
using engine::ui::Vector2;
using ::Game::Scripts::Views::Elements::QuestInfoBehaviour;
using ::Game::Scripts::Views::Elements::RewardedButtonWithFillElement;
using ::Game::Scripts::Views::Panels::QuestPanel;

constexpr engine::Color kBackdropColor{0.05f, 0.16f, 0.24f, 0.96f};
constexpr engine::Color kBarColor{0.12f, 0.14f, 0.2f, 1.0f};
constexpr engine::Color kFillColor{0.98f, 0.76f, 0.18f, 1.0f};
constexpr engine::Color kRewardedColor{0.62f, 0.3f, 0.85f, 1.0f};
// Three rows of this size and the buttons under them fit the 1080 units a landscape screen is high.
constexpr Vector2 kRowSize{1000.0f, 170.0f};
constexpr float kRowSpacing = 20.0f;
constexpr Vector2 kButtonSize{360.0f, 120.0f};

// Left alignment lets descriptions of different lengths start at the same edge.
engine::ui::Text& LeftText(GameObject& object, int fontSize) {
  engine::ui::Text& text = parts::PlainText(object, fontSize);
  text.SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  return text;
}

// Both buttons are pinned to the bottom centre, at x 220 and -220; at 360 wide they leave 80 units
// between them. Their listeners ask a Ref for the panel at each click and do nothing if it is
// gone.
void AddButtons(GameObject& root, QuestPanel& panel) {
  GameObject& ok = parts::Pinned(root, "OkButton", {0.5f, 0.0f}, {220.0f, 110.0f}, kButtonSize);
  parts::CaptionButton(ok, parts::kGoColor, "Common/Ok", 52)
      .CustomAction.AddPersistentListener(&panel, "OkButton", [ref = engine::Ref<QuestPanel>(&panel)] {
        if (QuestPanel* quests = ref.Get()) quests->OkButton();
      });

  // The container keeps the button's place: only the button inside it is switched off and on here,
  // and the panel receives both.
  GameObject& container = parts::Pinned(root, "RenewContainer", {0.5f, 0.0f}, {-220.0f, 110.0f}, kButtonSize);
  GameObject& object = parts::Cover(container, "RenewButton");
  // Off until the button, the video source and the click are set, so that the components first
  // become active fully wired.
  object.SetActive(false);
  auto& button = parts::CaptionButton(object, kRewardedColor, "Quests/Renew", 40);
  auto* stock = object.AddComponent<engine::ui::Button>();
  auto* renew = object.AddComponent<RewardedButtonWithFillElement>();
  renew->Button = &button;
  renew->RewardedVideoSource = "RenewQuests";
  // The click goes to the panel and not to the rewarded element, so a renewal begins in
  // QuestPanel::OnRenewClicked.
  stock->OnClick().AddPersistentListener(&panel, "OnRenewClicked", [ref = engine::Ref<QuestPanel>(&panel)] {
    if (QuestPanel* quests = ref.Get()) quests->OnRenewClicked();
  });
  object.SetActive(true);
  panel.RenewButton = renew;
  panel.RenewContainer = &container;
}

}  // namespace

std::shared_ptr<const engine::Template> MakeQuestRowTemplate() {
  static const auto row = std::make_shared<const engine::Template>("QuestRow", [](GameObject& root) {
    engine::ui::RectTransform::Of(root).SetSizeDelta(kRowSize);
    parts::Paint(root, parts::kGlassColor);
    auto* info = root.AddComponent<QuestInfoBehaviour>();
    // Pinned to the left edge, the description and the bar run from x 20 to 720 (370 ± 350). The
    // reward blocks start at 1000 - 130 - 110 = 760, which leaves 40 units between.
    info->QuestDescriptionText = &LeftText(parts::Pinned(root, "Description", {0.0f, 0.5f}, {370.0f, 35.0f},
                                                         {700.0f, 70.0f}),
                                           40);
    GameObject& bar = parts::Pinned(root, "ProgressBar", {0.0f, 0.5f}, {370.0f, -40.0f}, {700.0f, 44.0f});
    parts::Paint(bar, kBarColor);
    engine::ui::Image& fill = parts::Paint(parts::Cover(bar, "Fill"), kFillColor);
    // A filled image shows progress by how much of it is drawn, so the bar keeps its size. The
    // amount is not set here; the row's behaviour gets the image for that.
    fill.SetType(engine::ui::ImageType::Filled);
    fill.SetFillMethod(engine::ui::FillMethod::Horizontal);
    info->QuestFillImage = &fill;
    info->QuestProgressAmountText = &parts::PlainText(parts::Cover(bar, "ProgressText"), 32);

    GameObject& inProgress = parts::Pinned(root, "InProgress", {1.0f, 0.5f}, {-130.0f, 0.0f}, {220.0f, 150.0f});
    engine::ui::Image& coin =
        parts::Paint(parts::Centred(inProgress, "RewardImage", {0.0f, 30.0f}, {70.0f, 70.0f}), engine::Color::White());
    coin.SetSprite(engine::ui::Sprite{"Coin", {70.0f, 70.0f}});
    info->QuestRewardImage = &coin;
    info->QuestRewardAmountText = &parts::PlainText(parts::Centred(inProgress, "Reward", {0.0f, -40.0f}, {220.0f, 60.0f}), 40);
    info->InProgressGameObject = &inProgress;

    // Has the same place and size as the block in progress, so only one of the two may show at a
    // time.
    GameObject& claimed = parts::Pinned(root, "Claimed", {1.0f, 0.5f}, {-130.0f, 0.0f}, {220.0f, 150.0f});
    parts::Paint(parts::Centred(claimed, "Tick", {0.0f, 30.0f}, {80.0f, 80.0f}), engine::Color::White())
        .SetSprite(engine::ui::Sprite{"Tick", {80.0f, 80.0f}});
    parts::TermText(parts::Centred(claimed, "ClaimedText", {0.0f, -40.0f}, {220.0f, 60.0f}), 34, "Quests/Claimed");
    // A new row starts with its reward showing.
    claimed.SetActive(false);
    info->ClaimedGameObject = &claimed;
  });
  return row;
}

const engine::Template& QuestPanelTemplate() {
  static const engine::Template panel("QuestPanel", [](GameObject& root) {
    auto* quests = parts::ScreenRoot(root).AddComponent<QuestPanel>();
    // Covers the whole screen and takes touches, so that they do not reach what lies under the
    // panel.
    parts::Paint(parts::Cover(root, "Backdrop"), kBackdropColor).SetRaycastTarget(true);
    quests->CurrencyElement = PlaceCoinCounter(root, MakeCoinCounterTemplate());
    parts::TermText(parts::Pinned(root, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {900.0f, 110.0f}), 72, "Quests/Title");
    quests->RemainingText =
        &parts::PlainText(parts::Pinned(root, "RemainingText", {0.5f, 1.0f}, {0.0f, -180.0f}, {900.0f, 60.0f}), 36);

    // Gives 3 * 170 + 2 * 20 = 550 units, exactly three rows; a fourth would run out of the
    // column. On a screen 1080 units high the column spans y -285 to 265, between the remaining
    // time, which ends at 330, and the buttons, whose top is at -370.
    const float columnHeight = 3.0f * kRowSize.y + 2.0f * kRowSpacing;
    GameObject& column = parts::Centred(root, "Quests", {0.0f, -10.0f}, {kRowSize.x, columnHeight});
    auto* layout = column.AddComponent<engine::ui::VerticalLayoutGroup>();
    layout->SetSpacing(kRowSpacing);
    // With control and expansion off, the group only places the rows: they keep the size their
    // template sets, and fewer than three do not stretch to fill the column.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    quests->QuestsContainerTransform = &column;
    quests->QuestsInfoTemplate = MakeQuestRowTemplate();
    AddButtons(root, *quests);
  });
  return panel;
}

}  // namespace Game::Zintar::Content
