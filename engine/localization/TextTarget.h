#pragma once

#include <string>

namespace engine {

/// Something that shows a text. A component that implements it (the interface toolkit's Text) receives
/// the translations of a LocalizedText on the same object.
class TextTarget {
 public:
  virtual ~TextTarget() = default;
  /// Replaces the text shown.
  virtual void ShowText(const std::string& text) = 0;
};

}  // namespace engine
