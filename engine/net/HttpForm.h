#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One field of a form as the caller gave it (plain UTF-8, not yet encoded).
struct HttpFormField {
  std::string name;   ///< the field's name
  std::string value;  ///< the field's value
};

/// The fields of a form-encoded request body, in the order they were added; a name may repeat.
class HttpForm {
 public:
  /// Appends a field; name and value are encoded when the body is written.
  HttpForm& AddField(std::string name, std::string value);

  /// The fields in the order added.
  const std::vector<HttpFormField>& Fields() const { return fields_; }

  /// The application/x-www-form-urlencoded body: "name=value" pairs joined by '&', each part FormEncode'd.
  std::string Encode() const;

 private:
  std::vector<HttpFormField> fields_;
};

/// Encodes one form name or value: the unreserved bytes A–Z a–z 0–9 - . _ ~ stay, a space becomes '+',
/// every other byte (quotes, & = % +, control characters, each byte of non-ASCII UTF-8) becomes %XX.
std::string FormEncode(std::string_view text);

}  // namespace engine
