#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Game::Zintar::Scripts::Behaviours {

/// A persistent identity for a content template: the scene controller compares field and obstacle ids to avoid
/// repeating the previous one.
class UniqueId final : public engine::Component {
 public:
  /// A new random GUID: 32 lowercase hexadecimal digits in groups 8-4-4-4-12, joined by hyphens.
  UniqueId();
  /// The authored id, stable from run to run; an empty one is logged and replaced by a new GUID.
  explicit UniqueId(std::string id);

  /// The id.
  const std::string& Id() const { return id_; }
  /// The id.
  operator std::string() const { return id_; }

  /// A new random GUID text (version 4) from the engine's generator.
  static std::string NewGuid();

 private:
  std::string id_;
};

}  // namespace Game::Zintar::Scripts::Behaviours
