#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine::ui

namespace Game::Zintar::Scripts::Behaviours {

class PlayerBehaviour;

/// The name-and-flag label floating over a shooter: hidden from its creation until the kick-off and again from the
/// result panel's opening. The name is shown as plain text. The scene content sets the public fields before the
/// object is first activated.
class InGameProfileElement final : public engine::Component {
 public:
  /// The result panel, whose opening hides the label.
  static constexpr const char* kGameOverPanel = "GameOverPanel";

  /// The shooter's name.
  engine::Ref<engine::ui::Text> NameText;
  /// The shooter's country flag.
  engine::Ref<engine::ui::Image> FlagImage;
  /// The frame around the flag.
  engine::Ref<engine::ui::Image> FlagOutline;
  /// The layout holding the name and the flag, rebuilt when the name changes.
  engine::Ref<engine::ui::RectTransform> Container;

  /// Labels the shooter: upright, its record's country flag (the default flag for an unknown code) and name.
  void SetPlayer(PlayerBehaviour& shooter);
  /// Shows the name as written and lays the label out again.
  void SetName(const std::string& name);
  /// Shows the flag.
  void SetSprite(const engine::ui::Sprite& sprite);
  /// Shows the label: this component, the name, the flag and its outline, laid out at once.
  void Enable();
  /// Hides the label: this component, the name, the flag and its outline.
  void Disable();

  /// The labelled shooter, or null; valid until the end of the frame.
  PlayerBehaviour* Player() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void SetPartsEnabled(bool enabled);
  void RebuildLayout();

  engine::Ref<PlayerBehaviour> player_;
  engine::Subscription kickOffDone_;
  engine::Subscription panelOpened_;
};

}  // namespace Game::Zintar::Scripts::Behaviours
