/*
 * Shows a promotion's video by letting the player on the same object draw into a render texture
 * that the raw image displays. Both components are looked up when first needed and kept in
 * references, while this element owns the texture and hands them plain pointers to it. Prepare
 * clears the former picture, PlayVideo makes a new texture and shows the image, and StopVideo
 * hides the image but keeps the texture.
 */
#include "services/crosspromotion/CrossPromotionVideoElement.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"

namespace Qelvane::Plugins::QelGameMaster {

// Defined here because the unique_ptr needs the complete RenderTexture type, which the header only
// forward-declares.
CrossPromotionVideoElement::CrossPromotionVideoElement() = default;
CrossPromotionVideoElement::~CrossPromotionVideoElement() = default;

engine::VideoPlayer* CrossPromotionVideoElement::Video() {
  if (video_.Get() == nullptr) video_ = GetGameObject().GetComponent<engine::VideoPlayer>();
  return video_.Get();
}

engine::ui::RawImage* CrossPromotionVideoElement::Feed() {
  if (feed_.Get() == nullptr) feed_ = GetGameObject().GetComponent<engine::ui::RawImage>();
  return feed_.Get();
}

void CrossPromotionVideoElement::OnCreate() {
  if (engine::ui::RawImage* feed = Feed()) feed->SetEnabled(false);
}

void CrossPromotionVideoElement::Prepare() {
  // A fresh texture comes with the next play, so no frame of the former promotion shows in the new one.
  if (engine::ui::RawImage* feed = Feed()) feed->SetTexture(nullptr);
  // Image and player must let go of the texture before the reset destroys it, or they would hold
  // dangling pointers.
  if (engine::VideoPlayer* video = Video()) video->SetTargetTexture(nullptr);
  renderTexture_.reset();
  if (engine::VideoPlayer* video = Video()) video->Prepare();
}

void CrossPromotionVideoElement::PlayVideo() {
  renderTexture_ = std::make_unique<engine::RenderTexture>(kTextureWidth, kTextureHeight);
  engine::VideoPlayer* video = Video();
  engine::ui::RawImage* feed = Feed();
  if (video == nullptr || feed == nullptr) {
    log_.Error("The promotion's video object lacks its video player or raw image.");
    return;
  }
  video->SetTargetTexture(renderTexture_.get());
  feed->SetTexture(renderTexture_.get());
  feed->SetEnabled(true);
  video->Play();
}

void CrossPromotionVideoElement::StopVideo() {
  if (engine::ui::RawImage* feed = Feed()) feed->SetEnabled(false);
  if (engine::VideoPlayer* video = Video()) video->Stop();
}

}  // namespace Qelvane::Plugins::QelGameMaster
