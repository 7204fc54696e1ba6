/*
 * Builds the cross promotion panel directly on a screen, without a template. One
 * CrossPromotionElement on the panel receives references to the background, the masked video, the
 * name text and the buttons, and the masked video and the play button both lead to its
 * RedirectToAppStorePage. The panel is switched off before the element is added and switched on
 * once everything is wired.
 */
#include "content/CrossPromotionTemplate.h"

#include "content/ScreenParts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "services/crosspromotion/CrossPromotionElement.h"
#include "services/crosspromotion/CrossPromotionVideoElement.h"

namespace Game::Zintar::Content {
namespace {

namespace parts = ScreenParts;
using engine::GameObject;
using engine::ui::Vector2;
using Qelvane::Plugins::QelGameMaster::CrossPromotionElement;
using Qelvane::Plugins::QelGameMaster::CrossPromotionVideoElement;

// The video shows at two thirds of its texture's 360 x 480.
constexpr Vector2 kVideoSize{240.0f, 320.0f};
// Above the panel's bottom edge the play button takes 12 to 68, the name 75 to 115 and the video
// 130 to 450, which leaves 20 at the top. A change to one height has to keep these bands apart.
constexpr Vector2 kPanelSize{270.0f, 470.0f};

// A button on the object whose click opens the promoted game's store page.
engine::ui::Button& StoreButton(GameObject& object, CrossPromotionElement& element) {
  // The listener asks its Ref for the element at each click, so a click does nothing once the Ref
  // no longer yields one.
  auto* button = object.AddComponent<engine::ui::Button>();
  button->OnClick().AddPersistentListener(&element, "RedirectToAppStorePage",
                                          [ref = engine::Ref<CrossPromotionElement>(&element)] {
                                            if (CrossPromotionElement* promotion = ref.Get())
                                              promotion->RedirectToAppStorePage();
                                          });
  return *button;
}

}  // namespace

GameObject& PlaceCrossPromotion(GameObject& screen) {
  GameObject& object = parts::Pinned(screen, "CrossPromotion", {0.0f, 0.5f}, {kPanelSize.x / 2.0f + 20.0f, 0.0f},
                                     kPanelSize);
  // Inactive until every reference is set: the element hides its parts as it wakes.
  object.SetActive(false);
  auto* element = object.AddComponent<CrossPromotionElement>();

  element->PanelBackground = &parts::Paint(parts::Cover(object, "PanelBackground"), parts::kGlassColor);

  // The video stays active while the rest is hidden, so it can prepare the next promotion meanwhile.
  GameObject& mask = parts::Centred(object, "VideoMask", {0.0f, 55.0f}, kVideoSize);
  // This image gives the mask its shape and takes the clicks for the store button, so it has to
  // stay although SetShowMaskGraphic(false) keeps it from being drawn.
  engine::ui::Image& maskImage = parts::Paint(mask, engine::Color::White());
  maskImage.SetRaycastTarget(true);
  mask.AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
  element->MaskImage = &maskImage;
  element->MaskButton = &StoreButton(mask, *element);
  GameObject& video = parts::Cover(mask, "Video");
  video.AddComponent<engine::ui::RawImage>();
  video.AddComponent<engine::VideoPlayer>();
  element->CrossPromotionVideo = video.AddComponent<CrossPromotionVideoElement>();

  // Holds just the name and the play button. The video mask is its sibling, so switching the
  // container off leaves the video object active.
  GameObject& container = parts::Cover(object, "Container");
  element->Container = &container;
  element->GameNameText =
      &parts::PlainText(parts::Pinned(container, "GameName", {0.5f, 0.0f}, {0.0f, 95.0f}, {250.0f, 40.0f}), 26);
  GameObject& play = parts::Pinned(container, "PlayButton", {0.5f, 0.0f}, {0.0f, 40.0f}, {200.0f, 56.0f});
  parts::Paint(play, parts::kGoColor).SetRaycastTarget(true);
  parts::TermText(parts::Cover(play, "Caption"), 28, "CrossPromotion/Play");
  element->PlayButtons.emplace_back(&StoreButton(play, *element));

  object.SetActive(true);
  return object;
}

}  // namespace Game::Zintar::Content
