#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/log/QelLog.h"

namespace engine {
class RenderTexture;
class VideoPlayer;
namespace ui {
class RawImage;
}
}  // namespace engine

namespace Qelvane::Plugins::QelGameMaster {

/// Plays the promotion's video into a render texture of its own that the raw image beside it shows. Sits on an
/// object with a raw image and a video player; owns the texture from the first play until its own end.
class CrossPromotionVideoElement final : public engine::Component {
 public:
  /// The texture's size, pixels.
  static constexpr int kTextureWidth = 360;
  static constexpr int kTextureHeight = 480;

  CrossPromotionVideoElement();
  ~CrossPromotionVideoElement() override;

  /// Drops the texture of an earlier play and asks the player to prepare its file.
  void Prepare();
  /// Plays into a new texture, which the raw image shows from now on.
  void PlayVideo();
  /// Hides the raw image and stops the player.
  void StopVideo();

  /// The video player on this object; null when there is none.
  engine::VideoPlayer* Video();
  /// The raw image on this object; null when there is none.
  engine::ui::RawImage* Feed();
  /// The texture played into; null before the first play and after a Prepare.
  engine::RenderTexture* Texture() const { return renderTexture_.get(); }

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::ui::RawImage> feed_;
  engine::Ref<engine::VideoPlayer> video_;
  std::unique_ptr<engine::RenderTexture> renderTexture_;
  QelLog::QelLog log_{"CrossPromotionVideoElement", QelLog::DebugLevels::Info};
};

}  // namespace Qelvane::Plugins::QelGameMaster
