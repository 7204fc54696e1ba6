/*
 * Fits a text's font size, resize range, alignment and rectangle to the current language. The
 * first enabling records the values found on the object as defaults. From then on, each enabling
 * and each language change looks up the language code and applies its entry, with the defaults
 * standing in for fields the entry does not override.
 */
#include "ui/elements/LocalizedTextElement.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Views::Elements {

void LocalizedTextElement::OnEnable() {
  // Recorded once only: on a later enabling the object may already carry a language's overrides,
  // which would then be mistaken for defaults.
  if (!initialized_) {
    initialized_ = true;
    rectTransform_ = &engine::ui::RectTransform::Of(GetGameObject());
    text_ = GetComponent<engine::ui::Text>();
    if (const engine::ui::Text* text = text_.Get()) {
      defaultParameters_.FontSize = text->FontSize();
      defaultParameters_.FontMin = text->ResizeTextMinSize();
      defaultParameters_.FontMax = text->ResizeTextMaxSize();
      defaultParameters_.Alignment = text->Alignment();
    }
    defaultParameters_.AnchoredPosition = rectTransform_.Get()->AnchoredPosition();
    defaultParameters_.SizeDelta = rectTransform_.Get()->SizeDelta();
  }
  // The language's own change report; the hub relays the same report under its name.
  engine::Localization& localization = engine::Localization::Current();
  languageChanged_ = localization.LanguageChanged().Subscribe(
      GetHandle(), [this] { ApplyForLanguage(engine::Localization::Current().CurrentLanguageCode()); });
  // The language may have changed while the element was disabled, so it is applied now and not
  // only on the next report.
  ApplyForLanguage(localization.CurrentLanguageCode());
}

void LocalizedTextElement::OnDisable() { languageChanged_.Reset(); }

void LocalizedTextElement::ApplyForLanguage(const std::string& languageCode) {
  const auto found = Parameters.find(languageCode);
  if (found != Parameters.end()) {
    ApplyParameters(found->second, false);
    return;
  }
  Log.Info(GetGameObject().Name() + " does not have parameters for " + languageCode);
  // Passing true takes every field from the defaults, whatever their override flags say.
  ApplyParameters(defaultParameters_, true);
}

void LocalizedTextElement::ApplyParameters(const LocalizedTextParams& p, bool forceOverride) {
  Log.Debug("Applying parameters on " + GetGameObject().Name());
  const LocalizedTextParams& d = defaultParameters_;
  if (engine::ui::Text* text = text_.Get()) {
    // With a default size of 30 and an entry size of 24, the text gets 24 if the entry's flag is
    // set and 30 if not. Writing the default back keeps the previous language's size from
    // lingering.
    text->SetFontSize(p.OverrideFontSize || forceOverride ? p.FontSize : d.FontSize);
  }
  if (engine::ui::RectTransform* rect = rectTransform_.Get()) {
    rect->SetAnchoredPosition(p.OverrideAnchoredPosition || forceOverride ? p.AnchoredPosition : d.AnchoredPosition);
    rect->SetSizeDelta(p.OverrideSizeDelta || forceOverride ? p.SizeDelta : d.SizeDelta);
  }
  if (engine::ui::Text* text = text_.Get()) {
    // One flag covers both ends of the range, so an entry that overrides it must supply both the
    // minimum and the maximum.
    const bool fontRange = p.OverrideFontMinMax || forceOverride;
    text->SetResizeTextMinSize(fontRange ? p.FontMin : d.FontMin);
    text->SetResizeTextMaxSize(fontRange ? p.FontMax : d.FontMax);
    text->SetAlignment(p.OverrideAlignment || forceOverride ? p.Alignment : d.Alignment);
  }
}

}  // namespace Game::Scripts::Views::Elements
