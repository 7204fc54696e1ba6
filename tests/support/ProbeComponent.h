/*
 * Turns engine callbacks into text entries in a log that the test owns. Each override passes its
 * name and, where one exists, its hook to Record, which does the logging and the call. Probes
 * sharing one log therefore show their order relative to each other.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace testing_support {

/// Appends "name.OnCreate", "name.OnEnable" and so on to a shared log, so tests can assert call order.
/// Optional hooks let a test act from inside a callback.
class ProbeComponent : public engine::Component {
 public:
  // The log is held by reference and must outlive the component, whose OnDestroy still writes to
  // it.
  ProbeComponent(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

  std::function<void()> onCreate;
  std::function<void()> onEnable;
  std::function<void()> onDisable;
  std::function<void()> onDestroy;
  std::function<void()> onUpdate;

 protected:
  void OnCreate() override { Record("OnCreate", onCreate); }
  void OnEnable() override { Record("OnEnable", onEnable); }
  // The nullptr becomes an empty function, which Record skips.
  void OnStart() override { Record("OnStart", nullptr); }
  void OnUpdate() override { Record("OnUpdate", onUpdate); }
  void OnFixedUpdate() override { Record("OnFixedUpdate", nullptr); }
  void OnLateUpdate() override { Record("OnLateUpdate", nullptr); }
  void OnDisable() override { Record("OnDisable", onDisable); }
  void OnDestroy() override { Record("OnDestroy", onDestroy); }
  void OnPause(bool paused) override { Record(paused ? "OnPause(true)" : "OnPause(false)", nullptr); }
  void OnFocus(bool hasFocus) override { Record(hasFocus ? "OnFocus(true)" : "OnFocus(false)", nullptr); }
  void OnQuit() override { Record("OnQuit", nullptr); }

 private:
  // The entry is written before the hook runs, so callbacks that the hook sets off appear after
  // the one that caused them.
  void Record(const char* what, const std::function<void()>& hook) {
    log_.push_back(name_ + "." + what);
    if (hook) hook();
  }

  std::string name_;
  std::vector<std::string>& log_;
};

}  // namespace testing_support
