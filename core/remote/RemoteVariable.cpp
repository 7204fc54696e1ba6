/*
 * Gives each remote variable its built-in default until the provider holds a set, then copies the
 * key's value and refreshes it on later announcements. The concrete constructors call Attach,
 * which subscribes at once or, while no engine runs, parks the variable in a shared list.
 * AttachWaiting empties that list and subscribes the parked variables.
 */
#include "core/remote/RemoteVariable.h"

#include <algorithm>
#include <vector>

#include "core/gm/QelGm.h"
#include "core/remote/QelRemoteSettingsProvider.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/Engine.h"

namespace Qelvane::Plugins::QelGameMaster::RemoteSettings {
namespace {

using Qelvane::Plugins::QelLog::DebugLevels;

struct Waiting {
  std::vector<RemoteVariable*> variables;
  // Set by AttachWaiting and not cleared again; from then on Attach subscribes without looking for
  // an engine.
  bool providerCreated = false;
};

// Built on first use, so variables constructed during static initialisation can already register.
Waiting& Waiters() {
  static Waiting waiting;
  return waiting;
}

QelRemoteSettingsProvider& Provider() { return QelGm::RemoteSettings(); }

}  // namespace

RemoteVariable::RemoteVariable(std::string remoteKey, std::string className)
    : log_(std::move(className), DebugLevels::Info), remoteKey_(std::move(remoteKey)) {}

RemoteVariable::~RemoteVariable() {
  // A parked variable must leave the list, or AttachWaiting would call a destroyed object.
  if (!waiting_) return;
  std::vector<RemoteVariable*>& variables = Waiters().variables;
  variables.erase(std::remove(variables.begin(), variables.end(), this), variables.end());
}

void RemoteVariable::Attach() {
  if (remoteKey_.empty()) return;
  // Without an engine the provider could not run its start-up, so the variable waits for the bring-up to make it.
  if (!Waiters().providerCreated && engine::Engine::TryCurrent() == nullptr) {
    Waiters().variables.push_back(this);
    waiting_ = true;
    return;
  }
  Subscribe();
}

void RemoteVariable::AttachWaiting() {
  Waiting& waiting = Waiters();
  waiting.providerCreated = true;
  // The list is moved out before the loop, so nothing that Subscribe sets off can change it during
  // the walk.
  std::vector<RemoteVariable*> variables = std::move(waiting.variables);
  waiting.variables.clear();
  for (RemoteVariable* variable : variables) {
    variable->waiting_ = false;
    variable->Subscribe();
  }
}

void RemoteVariable::Subscribe() {
  // Picks up a set that arrived earlier, whose event this variable has missed.
  TryUpdateValue();
  subscription_ = Provider().RemoteSettingsReceived().Subscribe([this](bool) { TryUpdateValue(); });
}

void RemoteVariable::TryUpdateValue() {
  QelRemoteSettingsProvider& provider = Provider();
  // Without a set, or without the key, the variable keeps the value it has.
  if (!provider.IsRemoteSettingsReceived()) return;
  if (provider.HasKey(remoteKey_)) {
    UpdateValue();
    return;
  }
  log_.Error("Key: '" + remoteKey_ + "' does not exist in QelRemoteSettings.");
}

RemoteBool::RemoteBool(std::string remoteKey, bool defaultValue)
    : RemoteValue(std::move(remoteKey), defaultValue, "RemoteBool") {
  // Called here and not in the base constructor, where UpdateValue would not yet reach this
  // class's version.
  Attach();
}
std::string RemoteBool::ConvertToString() const { return value_ ? "True" : "False"; }
void RemoteBool::UpdateValue() { value_ = Provider().GetBool(RemoteKey(), false); }

RemoteInt::RemoteInt(std::string remoteKey, int defaultValue)
    : RemoteValue(std::move(remoteKey), defaultValue, "RemoteInt") {
  Attach();
}
std::string RemoteInt::ConvertToString() const { return std::to_string(value_); }
// A present value that does not convert still replaces the default: with default 5 and the text
// "abc", the variable becomes 0.
void RemoteInt::UpdateValue() { value_ = Provider().GetInt(RemoteKey(), 0); }

RemoteFloat::RemoteFloat(std::string remoteKey, float defaultValue)
    : RemoteValue(std::move(remoteKey), defaultValue, "RemoteFloat") {
  Attach();
}
std::string RemoteFloat::ConvertToString() const { return engine::NumberFormat::FormatFloat(value_); }
void RemoteFloat::UpdateValue() { value_ = Provider().GetFloat(RemoteKey(), 0.0f); }

RemoteString::RemoteString(std::string remoteKey, std::string defaultValue)
    : RemoteValue(std::move(remoteKey), std::move(defaultValue), "RemoteString") {
  Attach();
}
std::string RemoteString::ConvertToString() const { return value_; }
void RemoteString::UpdateValue() { value_ = Provider().GetString(RemoteKey(), ""); }

}  // namespace Qelvane::Plugins::QelGameMaster::RemoteSettings
