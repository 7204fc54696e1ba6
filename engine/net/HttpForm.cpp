/*
 * Gathers name/value pairs and writes them out as a request body. Fields stay raw until Encode
 * passes each part through FormEncode, so more can be added between calls to Encode.
 */
#include "engine/net/HttpForm.h"

namespace engine {
namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

HttpForm& HttpForm::AddField(std::string name, std::string value) {
  fields_.push_back(HttpFormField{std::move(name), std::move(value)});
  return *this;
}

std::string HttpForm::Encode() const {
  std::string body;
  for (const HttpFormField& field : fields_) {
    // Even an empty name and value leave "=", so the body is empty only before the first pair.
    if (!body.empty()) body += '&';
    body += FormEncode(field.name);
    body += '=';
    body += FormEncode(field.value);
  }
  return body;
}

std::string FormEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char ch : text) {
    // Unsigned, so that bytes from 0x80 up shift to an index of 0 to 15.
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      encoded += ch;
    } else if (c == ' ') {
      encoded += '+';
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 0x0F];
    }
  }
  return encoded;
}

}  // namespace engine
