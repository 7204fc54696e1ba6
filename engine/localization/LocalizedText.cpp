/*
 * Keeps the shown text of each enabled component in step with its term, its parameters and the
 * current language. Each change ends in Apply, which translates the term and hands the result to
 * the TextTarget on the same object. Enabling adds a component to a shared list and disabling
 * removes it; ApplyAll walks that list.
 */
#include "engine/localization/LocalizedText.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/localization/TextTarget.h"

namespace engine {
namespace {

// The enabled texts, in the order they were enabled.
std::vector<Ref<LocalizedText>>& LiveTexts() {
  static std::vector<Ref<LocalizedText>> texts;
  return texts;
}

}  // namespace

void LocalizedText::SetTerm(std::string term) {
  term_ = std::move(term);
  Apply();
}

void LocalizedText::SetParameter(const std::string& name, std::string text) {
  parameters_[name] = std::move(text);
  Apply();
}

void LocalizedText::Apply() {
  // A term set while disabled is only stored; OnEnable shows it later.
  if (!IsActiveAndEnabled() || term_.empty()) return;
  auto* target = GetComponent<TextTarget>();
  if (target == nullptr) {
    // Before the start a missing target is passed over silently, since OnStart applies again;
    // afterwards it is logged once per component.
    if (started_ && !reportedNoTarget_) {
      reportedNoTarget_ = true;
      std::string message = "Localized text \"";
      message += term_;
      message += "\" on ";
      message += GetGameObject().Name();
      message += " has no text component to show it in.";
      Log::Error(message);
    }
    return;
  }
  target->ShowText(Localization::Current().TranslateOrName(term_, parameters_));
}

void LocalizedText::ApplyAll() {
  // Showing a text may enable or disable others; the ones enabled when the change began are shown.
  const std::vector<Ref<LocalizedText>> texts = LiveTexts();
  // A text disabled by an earlier one in this loop is still visited, but Apply returns at once.
  for (const Ref<LocalizedText>& text : texts)
    if (LocalizedText* live = text.Get()) live->Apply();
}

void LocalizedText::OnEnable() {
  Component::OnEnable();
  LiveTexts().push_back(Ref<LocalizedText>(this));
  Apply();
}

void LocalizedText::OnStart() {
  Component::OnStart();
  started_ = true;
  Apply();
}

void LocalizedText::OnDisable() {
  Component::OnDisable();
  std::erase(LiveTexts(), Ref<LocalizedText>(this));
}

}  // namespace engine
