#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"
#include "framework/log/QelLog.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Game::Scripts::Views::Elements {

/// How a text is laid out in one language; each value is used only when its override flag is set.
struct LocalizedTextParams {
  bool OverrideSizeDelta = false;
  bool OverrideAnchoredPosition = false;
  bool OverrideFontSize = false;
  bool OverrideFontMinMax = false;
  bool OverrideAlignment = false;
  /// The rectangle's size, in canvas units.
  engine::ui::Vector2 SizeDelta{0.0f, 0.0f};
  /// The rectangle's anchored position, in canvas units.
  engine::ui::Vector2 AnchoredPosition{0.0f, 0.0f};
  /// Smallest and largest best-fit font size.
  int FontMin = 0;
  int FontMax = 0;
  int FontSize = 0;
  engine::ui::TextAnchor Alignment = engine::ui::TextAnchor::UpperLeft;
};

/// Layouts by language code ("en").
using LocalizationParameters = std::unordered_map<std::string, LocalizedTextParams>;

/// A text whose size, position, font sizes and alignment change with the language: a language with
/// parameters overrides what they set and keeps the text's own values elsewhere; any other language gets
/// the text's own values back.
class LocalizedTextElement : public engine::Component {
 public:
  /// The layouts per language (authored).
  LocalizationParameters Parameters;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  /// Applies p's values where it overrides (every value when forceOverride), the text's own elsewhere.
  virtual void ApplyParameters(const LocalizedTextParams& p, bool forceOverride);

 private:
  void ApplyForLanguage(const std::string& languageCode);

  static inline Qelvane::Plugins::QelLog::QelLog Log{"LocalizedTextElement", Qelvane::Plugins::QelLog::DebugLevels::Info};

  engine::Ref<engine::ui::RectTransform> rectTransform_;
  engine::Ref<engine::ui::Text> text_;
  LocalizedTextParams defaultParameters_;
  engine::Subscription languageChanged_;
  bool initialized_ = false;
};

}  // namespace Game::Scripts::Views::Elements
