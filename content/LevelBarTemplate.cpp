/*
 * Builds the level bar's object tree from code, as two templates: the divider mark, and the bar
 * itself, which hands that mark to its element. The bar's builder creates the children first, then
 * adds the element to the root and gives it pointers to them; the arrow comes last because it
 * needs the element. Placing a bar instantiates the template under a painted plate and returns the
 * element, through which the caller reaches the rest.
 */
#include "content/LevelBarTemplate.h"

#include <string>
#include <utility>

#include "content/ScreenParts.h"
#include "engine/base/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ArrowBehaviour.h"
#include "ui/LevelBarElement.h"

namespace Game::Zintar::Content {
namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectTransform;

constexpr float kBarHeight = 28.0f;

// Raycasts are off, so none of the bar's pictures takes a tap meant for something beneath it.
Image* AddImage(const std::string& name, GameObject* parent, engine::ui::Vector2 size, engine::Color colour) {
  GameObject* object = GameObject::Create(name, parent);
  RectTransform::Of(*object).SetSizeDelta(size);
  auto* image = object->AddComponent<Image>();
  image->SetColor(colour);
  image->SetRaycastTarget(false);
  return image;
}

// Starts at amount 0, so nothing shows until the amount is raised; an amount of 0.25 uncovers 120
// of the 480 units.
Image* AddFill(const std::string& name, GameObject* parent, engine::Color colour) {
  Image* fill = AddImage(name, parent, {kLevelBarWidth, kBarHeight}, colour);
  fill->SetType(engine::ui::ImageType::Filled);
  fill->SetFillMethod(engine::ui::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  return fill;
}

}  // namespace

// The builder captures the slice and the key by value, so the template stays usable after this
// call returns and keeps the slice alive. Every instance of one template gets the same key, so
// bars that need separate routines need separate templates.
std::shared_ptr<const engine::Template> MakeLevelBarTemplate(std::string arrowKey) {
  auto slice = std::make_shared<const engine::Template>("LevelBarSlice", [](GameObject& root) {
    RectTransform::Of(root).SetSizeDelta({4.0f, kBarHeight});
    auto* mark = root.AddComponent<Image>();
    mark->SetColor({0.1f, 0.1f, 0.15f, 1.0f});
    mark->SetRaycastTarget(false);
  });
  return std::make_shared<const engine::Template>("LevelBar", [slice, arrowKey](GameObject& root) {
    // 112 units high: around the centre the caption spans 14 to 56 and the arrow -40 to -16, both
    // inside the root's 56 either way.
    RectTransform::Of(root).SetSizeDelta({kLevelBarWidth, kBarHeight * 4.0f});
    GameObject* bar = GameObject::Create("Bar", &root);
    // Only this child is hidden. The root stays active, so the element on it can run while the bar
    // is out of sight.
    bar->SetActive(false);
    RectTransform::Of(*bar).SetSizeDelta({kLevelBarWidth, kBarHeight});
    AddImage("Background", bar, {kLevelBarWidth, kBarHeight}, {0.2f, 0.2f, 0.28f, 1.0f});
    Image* mask = AddFill("FillMask", bar, {1.0f, 1.0f, 1.0f, 0.5f});
    Image* fill = AddFill("Fill", bar, {0.98f, 0.76f, 0.1f, 1.0f});
    Image* chest = AddImage("RewardIcon", &fill->GetGameObject(), {40.0f, 40.0f}, engine::Color::White());
    chest->SetSprite(engine::ui::Sprite{"RewardChest", {64.0f, 64.0f}});
    chest->GetGameObject().SetActive(false);

    GameObject* captionObject = GameObject::Create("LevelText", bar);
    RectTransform& captionRect = RectTransform::Of(*captionObject);
    captionRect.SetSizeDelta({kLevelBarWidth, kBarHeight * 1.5f});
    captionRect.SetAnchoredPosition({0.0f, kBarHeight * 1.25f});
    auto* caption = captionObject->AddComponent<engine::ui::Text>();
    caption->SetFontSize(24);
    caption->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    caption->SetRaycastTarget(false);

    auto* element = root.AddComponent<Scripts::UI::LevelBarElement>();
    element->LevelBarFillImage = fill;
    element->LevelBarFillImageMask = mask;
    element->RewardIcon = chest;
    element->CurrentLevelText = caption;
    element->SliceSpriteObject = slice;
    element->LevelBarParentObject = bar;

    Image* pointer = AddImage("Arrow", bar, {24.0f, 24.0f}, engine::Color::White());
    pointer->SetSprite(engine::ui::Sprite{"LevelBarArrow", {32.0f, 32.0f}});
    RectTransform::Of(pointer->GetGameObject()).SetAnchoredPosition({0.0f, -kBarHeight});
    auto* arrow = pointer->GetGameObject().AddComponent<Scripts::UI::ArrowBehaviour>();
    arrow->LevelBar = element;
    // Set after LevelBar, so the arrow already knows its bar when it gets the key.
    arrow->SetArrowCoroutine(arrowKey);
  });
}

Scripts::UI::LevelBarElement* PlaceLevelBar(GameObject& root, std::string arrowKey) {
  GameObject& plate = ScreenParts::Pinned(root, "LevelBarPlate", {0.5f, 1.0f}, {0.0f, -90.0f},
                                          {kLevelBarWidth + 60.0f, 130.0f});
  ScreenParts::Paint(plate, ScreenParts::kGlassColor);
  // A new template for each call, as the key is fixed in its builder; the template is released at
  // the end of this statement, while the instance stays under the plate.
  GameObject* bar = MakeLevelBarTemplate(std::move(arrowKey))->Instantiate(&plate);
  // Shifted down by 12, the caption reaches up to 44 and the arrow down to -52, still inside the
  // plate's 65 either way.
  engine::ui::RectTransform::Of(*bar).SetAnchoredPosition({0.0f, -12.0f});
  return bar->GetComponent<Scripts::UI::LevelBarElement>();
}

}  // namespace Game::Zintar::Content
