#pragma once

#include <string>

#include "engine/base/Event.h"
#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelGameMaster::RemoteSettings {

/// A setting declared once with its remote key and built-in default. It starts at the default, takes the value of
/// the set the provider holds, and updates itself whenever a new set is announced; a key missing from a set keeps
/// the value it had. An empty key makes it a constant. One made before the engine runs (a static member set up
/// before main) waits, and attaches to the provider when the bring-up creates it. Neither copied nor moved.
class RemoteVariable {
 public:
  virtual ~RemoteVariable();
  RemoteVariable(const RemoteVariable&) = delete;
  RemoteVariable& operator=(const RemoteVariable&) = delete;

  /// The member name in the settings set; empty for a constant.
  const std::string& RemoteKey() const { return remoteKey_; }
  /// The current value as text.
  virtual std::string ConvertToString() const = 0;
  /// The same as ConvertToString.
  std::string ToString() const { return ConvertToString(); }

  /// Attaches every variable that is waiting; the provider's creation calls it once.
  static void AttachWaiting();

 protected:
  /// className names the logger.
  RemoteVariable(std::string remoteKey, std::string className);
  /// Takes the held set's value and follows every later set; each typed constructor calls it last.
  void Attach();
  /// Takes the typed value of RemoteKey from the provider.
  virtual void UpdateValue() = 0;

  Qelvane::Plugins::QelLog::QelLog log_;

 private:
  void Subscribe();
  void TryUpdateValue();

  std::string remoteKey_;
  engine::Subscription subscription_;
  bool waiting_ = false;
};

/// A remote variable of a plain type, readable as that type.
template <class T>
class RemoteValue : public RemoteVariable {
 public:
  /// The current value.
  T Get() const { return value_; }
  /// The current value.
  operator T() const { return value_; }
  /// The built-in default.
  const T& DefaultValue() const { return defaultValue_; }

 protected:
  RemoteValue(std::string remoteKey, T defaultValue, std::string className)
      : RemoteVariable(std::move(remoteKey), std::move(className)), defaultValue_(defaultValue), value_(defaultValue) {}

  T defaultValue_;
  T value_;
};

/// A remote flag; a value other than "True" or "False" (any case) reads false.
class RemoteBool final : public RemoteValue<bool> {
 public:
  RemoteBool(std::string remoteKey, bool defaultValue);
  /// "True" or "False".
  std::string ConvertToString() const override;

 protected:
  void UpdateValue() override;
};

/// A remote 32-bit integer; a value that is not a whole number in range (4.5, "abc") reads 0.
class RemoteInt final : public RemoteValue<int> {
 public:
  RemoteInt(std::string remoteKey, int defaultValue);
  /// Decimal digits.
  std::string ConvertToString() const override;

 protected:
  void UpdateValue() override;
};

/// A remote float; a value that is not a number reads 0.
class RemoteFloat final : public RemoteValue<float> {
 public:
  RemoteFloat(std::string remoteKey, float defaultValue);
  /// The shortest text that reads back as the same float, with a "." decimal point.
  std::string ConvertToString() const override;

 protected:
  void UpdateValue() override;
};

/// A remote text; numbers and flags of the set read as their text ("4.5", "True").
class RemoteString final : public RemoteValue<std::string> {
 public:
  RemoteString(std::string remoteKey, std::string defaultValue);
  /// The text itself.
  std::string ConvertToString() const override;

 protected:
  void UpdateValue() override;
};

}  // namespace Qelvane::Plugins::QelGameMaster::RemoteSettings
