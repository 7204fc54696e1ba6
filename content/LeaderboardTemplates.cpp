/*
 * Builds the league table in code: templates for a player row and a zone line, a masked scrolling
 * table that points to both, and a result-screen wrapper around such a table. The view components
 * find their parts through pointers set during the build, so each object is created before its
 * pointer is stored. The two templates are function-local statics, which lets tables keep plain
 * addresses of them. The wrapper builds a table first and then instantiates the player row once
 * more for its own use.
 */
#include "content/LeaderboardTemplates.h"

#include "content/ScreenParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "leagues/LeaderboardCellView.h"
#include "leagues/LeaderboardProgressElement.h"
#include "leagues/LeaderboardScrollerElement.h"
#include "leagues/LeaderboardZoneCellView.h"
#include "ui/buttons/ButtonElement.h"

namespace Game::Zintar::Content {
namespace {

namespace parts = ScreenParts;
namespace elements = ::Game::Scripts::Views::Elements;
using engine::GameObject;
using engine::ui::Vector2;

constexpr engine::Color kRowTextColor{0.1f, 0.12f, 0.2f, 1.0f};
constexpr engine::Color kPromotionColor{0.15f, 0.6f, 0.2f, 1.0f};
constexpr engine::Color kRelegationColor{0.75f, 0.15f, 0.12f, 1.0f};

/// A dark text of the size pinned in the row at x from its left edge, aligned as given.
engine::ui::Text& RowText(GameObject& row, const char* name, float x, float width, int fontSize,
                          engine::ui::TextAnchor alignment) {
  // The pinned position is the object's centre, so half the width is added to the left edge: the
  // rank text at x 20 and 80 wide is centred at 60 and spans 20 to 100.
  GameObject& object = parts::Pinned(row, name, {0.0f, 0.5f}, {x + width / 2.0f, 0.0f}, {width, 70.0f});
  engine::ui::Text& text = parts::PlainText(object, fontSize);
  text.SetColor(kRowTextColor);
  text.SetAlignment(alignment);
  return text;
}

engine::ui::Image& RowImage(GameObject& row, const char* name, float x, Vector2 size, const char* sprite) {
  // Uses the same left-edge rule as RowText: the flag at 110 and 60 wide is centred at 140 and
  // ends at 170, before the jersey at 185.
  GameObject& object = parts::Pinned(row, name, {0.0f, 0.5f}, {x + size.x / 2.0f, 0.0f}, size);
  engine::ui::Image& image = parts::Paint(object, engine::Color::White());
  image.SetSprite(engine::ui::Sprite{sprite, size});
  return image;
}

}  // namespace

const engine::Template& LeaderboardCellTemplate() {
  // Built on the first call and shared from then on, so its address can be kept by tables.
  static const engine::Template row("LeaderboardCellView", [](GameObject& root) {
    engine::ui::RectTransform::Of(root).SetSizeDelta(kLeaderboardRowSize);
    auto* view = root.AddComponent<elements::LeaderboardCellView>();
    view->WhiteBackgroundSprite = engine::ui::Sprite{"LeaderboardRowWhite", kLeaderboardRowSize};
    view->GreenBackgroundSprite = engine::ui::Sprite{"LeaderboardRowGreen", kLeaderboardRowSize};
    view->WhiteShadowColor = {0.0f, 0.0f, 0.0f, 0.3f};
    view->GreenShadowColor = {0.05f, 0.35f, 0.1f, 0.5f};

    // The shadow has the plate's size but sits five units lower, so a strip of it shows under the
    // plate. It is created before the plate to come first among the children.
    GameObject& shadow = parts::Centred(root, "Shadow", {0.0f, -5.0f}, kLeaderboardRowSize);
    view->ShadowImage = &parts::Paint(shadow, view->WhiteShadowColor);
    view->ShadowImage->SetSprite(engine::ui::Sprite{"LeaderboardRowWhite", kLeaderboardRowSize});
    // The plate takes the taps and passes drags on to the table.
    GameObject& plate = parts::Cover(root, "Background");
    view->BackgroundImage = &parts::Paint(plate, engine::Color::White());
    // A row starts out white; the green sprite and shadow colour are merely stored on the view
    // here.
    view->BackgroundImage->SetSprite(view->WhiteBackgroundSprite);
    view->BackgroundImage->SetRaycastTarget(true);
    auto* button = plate.AddComponent<elements::ButtonElement>();
    button->SetContainer(&plate);
    // The listener holds a Ref and not the raw pointer, so a tap that arrives after the view is
    // gone does nothing.
    button->CustomAction.AddPersistentListener(view, "OnClick", [ref = engine::Ref<elements::LeaderboardCellView>(view)] {
      if (elements::LeaderboardCellView* cell = ref.Get()) cell->OnClick();
    });
    view->Button = button;

    // The columns share the 900 units without overlap: rank 20 to 100, flag 110 to 170, jersey 185
    // to 241, name 260 to 590, reward 590 to 740, score 760 to 880. Widening one means moving
    // those to its right.
    view->RankText = &RowText(root, "Rank", 20.0f, 80.0f, 34, engine::ui::TextAnchor::MiddleCenter);
    view->FlagImage = &RowImage(root, "Flag", 110.0f, {60.0f, 40.0f}, "FlagNaN");
    view->JerseyImage = &RowImage(root, "Jersey", 185.0f, {56.0f, 56.0f}, "Jersey");
    view->JerseyImage->SetColor({0.2f, 0.45f, 0.85f, 1.0f});
    view->NameText = &RowText(root, "Name", 260.0f, 330.0f, 30, engine::ui::TextAnchor::MiddleLeft);

    // This x is a centre, unlike those given to RowText: 665 with a width of 150 spans 590 to 740.
    // Coin and amount are placed from the container's left edge and vanish together when it is
    // switched off.
    GameObject& reward = parts::Pinned(root, "RewardContainer", {0.0f, 0.5f}, {665.0f, 0.0f}, {150.0f, 60.0f});
    RowImage(reward, "Coin", 0.0f, {40.0f, 40.0f}, "Coin");
    view->RewardText = &RowText(reward, "Reward", 45.0f, 105.0f, 25, engine::ui::TextAnchor::MiddleLeft);
    view->RewardContainer = &reward;
    view->ScoreText = &RowText(root, "Score", 760.0f, 120.0f, 25, engine::ui::TextAnchor::MiddleRight);
  });
  return row;
}

const engine::Template& LeaderboardZoneCellTemplate() {
  static const engine::Template zone("LeaderboardZoneCellView", [](GameObject& root) {
    // The zone line has the size of a player row because the table is given a single cell height.
    engine::ui::RectTransform::Of(root).SetSizeDelta(kLeaderboardRowSize);
    auto* view = root.AddComponent<elements::LeaderboardZoneCellView>();
    view->PromotionColor = kPromotionColor;
    view->RelegationColor = kRelegationColor;
    view->GreenArrowSprite = engine::ui::Sprite{"LeaderboardArrowGreen", {48.0f, 48.0f}};
    view->RedArrowSprite = engine::ui::Sprite{"LeaderboardArrowRed", {48.0f, 48.0f}};
    GameObject& caption = parts::Centred(root, "ZoneText", {0.0f, 0.0f}, {560.0f, 70.0f});
    view->ZoneText = &parts::PlainText(caption, 32);
    view->ZoneTextOutline = caption.AddComponent<engine::ui::Outline>();
    view->ZoneTextOutline->SetEffectDistance({2.0f, 2.0f});
    view->ZoneTextShadow = caption.AddComponent<engine::ui::Shadow>();
    view->ZoneTextShadow->SetEffectDistance({0.0f, -3.0f});
    // The sign of x picks both the object's name and the view field. The arrows span 296 to 344 on
    // either side, clear of the caption, which ends at 280.
    for (float x : {-320.0f, 320.0f}) {
      GameObject& arrow = parts::Centred(root, x < 0.0f ? "LeftArrow" : "RightArrow", {x, 0.0f}, {48.0f, 48.0f});
      engine::ui::Image& image = parts::Paint(arrow, engine::Color::White());
      (x < 0.0f ? view->LeftArrow : view->RightArrow) = &image;
    }
  });
  return zone;
}

elements::LeaderboardScrollerElement& PlaceLeaderboardTable(GameObject& parent, Vector2 position, Vector2 size) {
  GameObject& table = parts::Centred(parent, "LeaderboardScroller", position, size);
  engine::ui::Image& mask = parts::Paint(table, engine::Color::White());
  mask.SetSprite(engine::ui::Sprite{"LeaderboardMask", size});
  // Drags on the table's gaps scroll it too.
  mask.SetRaycastTarget(true);
  // The mask image still clips the rows but is not drawn itself.
  table.AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
  auto* scroll = table.AddComponent<engine::ui::ScrollRect>();
  scroll->SetHorizontal(false);
  GameObject& content = *GameObject::Create("Content", &table);
  engine::ui::RectTransform& contentRect = engine::ui::RectTransform::Of(content);
  // The content hangs from the table's top edge and stretches over its width, so a size delta of
  // zero means full width. With the pivot at the top, added height extends downwards.
  contentRect.SetAnchorMin({0.0f, 1.0f});
  contentRect.SetAnchorMax({1.0f, 1.0f});
  contentRect.SetPivot({0.5f, 1.0f});
  contentRect.SetSizeDelta({0.0f, 0.0f});
  scroll->SetContent(&contentRect);
  auto* list = table.AddComponent<engine::ui::RecyclingList>();
  list->SetSpacing(kLeaderboardRowSpacing);
  auto* scroller = table.AddComponent<elements::LeaderboardScrollerElement>();
  scroller->List = list;
  scroller->ScrollArea = scroll;
  // The scroller gets addresses of the static templates and does not own them.
  scroller->CellViewPrefab = &LeaderboardCellTemplate();
  scroller->ZoneCellViewPrefab = &LeaderboardZoneCellTemplate();
  // The cell height leaves out the spacing, which the list holds separately: 90 plus 8 makes 98
  // from one row to the next.
  scroller->CellViewSize = kLeaderboardRowSize.y;
  scroller->MaskImage = &mask;
  // The three mask sprites have the table's size, so exchanging them leaves the clipped area as it
  // is.
  scroller->DefaultMaskSprite = engine::ui::Sprite{"LeaderboardMask", size};
  scroller->TopMaskSprite = engine::ui::Sprite{"LeaderboardMaskTop", size};
  scroller->BottomMaskSprite = engine::ui::Sprite{"LeaderboardMaskBottom", size};
  return *scroller;
}

elements::LeaderboardProgressElement& PlaceLeaderboardProgress(GameObject& parent, Vector2 position,
                                                              Vector2 tableSize) {
  GameObject& root = parts::Centred(parent, "LeaderboardProgress", position, tableSize);
  auto* progress = root.AddComponent<elements::LeaderboardProgressElement>();
  elements::LeaderboardScrollerElement& table = PlaceLeaderboardTable(root, {0.0f, 0.0f}, tableSize);
  // A table of a few rows keeps a row in view unless it is the first or the last.
  table.HalfSize = 1;
  // The table object alone is switched off; the root stays active, and with it the progress
  // component.
  table.GetGameObject().SetActive(false);
  progress->Scroller = &table;
  // The copy is a child of the root and not of the table, so the table's mask does not clip it
  // while it is outside.
  GameObject* copy = LeaderboardCellTemplate().Instantiate(&root);
  copy->SetActive(false);
  progress->DummyPlayerCell = copy->GetComponent<elements::LeaderboardCellView>();
  // Half the table plus half a row puts the row's near edge exactly on the table's edge: for a
  // table 600 high the offset is 345, and a row 90 high then starts at 300.
  const float offset = (tableSize.y + kLeaderboardRowSize.y) / 2.0f;
  // The two markers have no size because their position is what counts.
  progress->DummyCellDefaultPositionUp = &parts::Centred(root, "DummyCellPositionUp", {0.0f, offset}, {0.0f, 0.0f});
  progress->DummyCellDefaultPositionDown =
      &parts::Centred(root, "DummyCellPositionDown", {0.0f, -offset}, {0.0f, 0.0f});
  return *progress;
}

}  // namespace Game::Zintar::Content
