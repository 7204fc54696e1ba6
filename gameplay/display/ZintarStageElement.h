#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/log/QelLog.h"

namespace engine::ui {
class Outline;
class Shadow;
class Text;
}  // namespace engine::ui
namespace Game::Zintar::Scripts::Models {
class ShooterStageModel;
}

namespace Game::Zintar::Scripts::Views::Elements {

/// The stage banner of the in-match view: whenever the human's shooter takes its place in a stage it shows "stage
/// n/m" (n the stage being played, m the field's shooting stages), growing while it fades out with its outline
/// and shadow. The in-match panel owns it; the scene content sets the public fields.
class ZintarStageElement final : public engine::Component {
 public:
  /// The global text parameter the banner's term shows.
  static constexpr const char* kStageParameter = "Stage";
  /// The banner's term.
  static constexpr const char* kStageTerm = "InGameTextsFetch/Zintar";

  /// The banner text; shown and hidden per banner, on its own object below this one.
  engine::Ref<engine::ui::Text> StageText;
  /// The text's drop shadow.
  engine::Ref<engine::ui::Shadow> TextShadow;
  /// The text's outline.
  engine::Ref<engine::ui::Outline> TextOutline;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnShooterEnteredStage(const Models::ShooterStageModel& placement, bool last);
  /// Writes "n/m" into the root's global text parameter "Stage".
  static void SetStageParameter(int stage, int stageCount);
  void PlayBanner();

  engine::tween::Tween shadowTween_;
  Qelvane::Plugins::QelLog::QelLog Log{"ZintarStageElement", Qelvane::Plugins::QelLog::DebugLevels::Debug};
};

}  // namespace Game::Zintar::Scripts::Views::Elements
