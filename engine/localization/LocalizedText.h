#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/localization/Localization.h"

namespace engine {

/// Shows a term of the current language in the TextTarget component of its object: when enabled, when
/// its term or parameters change, and whenever the language changes. A term the language lacks shows
/// its name (logged once), never an empty text. Without a term it leaves the text alone. The text
/// component may be added after it; one still missing when the object starts is logged.
class LocalizedText : public Component {
 public:
  /// Starts without a term.
  LocalizedText() = default;
  /// Starts with this term ("Category/Name").
  explicit LocalizedText(std::string term) : term_(std::move(term)) {}

  /// The term shown; "" for none.
  const std::string& Term() const { return term_; }
  /// Shows this term from now on.
  void SetTerm(std::string term);
  /// A parameter of this text only; it beats a global parameter of the same name.
  void SetParameter(const std::string& name, std::string text);
  /// Shows the term again in the current language (when enabled).
  void Apply();

  /// Shows every enabled localized text again; the localization calls it when the language changes.
  static void ApplyAll();

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  std::string term_;
  TextParameters parameters_;
  bool started_ = false;
  bool reportedNoTarget_ = false;
};

}  // namespace engine
