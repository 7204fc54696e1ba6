#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

/// Named texts that the localization substitutes into every term naming them ("AppName", "Stage").
/// While enabled, a component is one of the live sets the localization reads; when several are live,
/// the one enabled first wins for a name they share.
class GlobalTextParameters final : public Component {
 public:
  /// Sets the text of a parameter; terms shown from now on use it.
  void SetParameterValue(const std::string& name, std::string text) { parameters_[name] = std::move(text); }
  /// The text of the parameter, or "" when it is not set.
  const std::string& GetParameterValue(const std::string& name) const;
  /// Whether this set has the parameter.
  bool HasParameter(const std::string& name) const { return parameters_.contains(name); }

  /// The parameter's text from the live sets, or null when none has it; valid until a set changes.
  static const std::string* FindLive(const std::string& name);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unordered_map<std::string, std::string> parameters_;
};

}  // namespace engine
