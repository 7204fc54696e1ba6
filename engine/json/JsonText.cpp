/*
 * Converts between JSON text and the Value tree. For reading, the library's SAX parser drives a
 * builder that hangs each value into the innermost open container, and a callback that returns
 * false stops the parser. For writing, a recursive walk appends to one string and counts what had
 * to be replaced, so each kind of replacement gives one warning at the end. Result comes last on
 * both helpers, because it moves the outcome out.
 */
#include "engine/json/JsonText.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/base/Log.h"

namespace engine::json {
namespace {

// Builds our tree straight from the parser's events, with no intermediate library tree.
class TreeBuilder {
 public:
  bool null() { return Add(Value()) != nullptr; }
  bool boolean(bool value) { return Add(Value(value)) != nullptr; }
  bool number_integer(nlohmann::json::number_integer_t value) { return Add(Value(value)) != nullptr; }
  bool number_unsigned(nlohmann::json::number_unsigned_t value) { return Add(Value(value)) != nullptr; }
  bool number_float(nlohmann::json::number_float_t value, const std::string& /*text*/) {
    return Add(Value(value)) != nullptr;
  }
  bool string(std::string& value) { return Add(Value(std::move(value))) != nullptr; }
  bool binary(nlohmann::json::binary_t& /*value*/) {
    // Only the binary formats produce these; JSON text never does.
    error_ = "binary data is not JSON";
    return false;
  }
  bool start_object(std::size_t /*size*/) { return Open(Value(Object())); }
  bool key(std::string& key) {
    // The name waits here until its value arrives. One slot is enough even for nested objects: Add
    // uses up the outer name when the inner object opens, before any inner name is read.
    key_ = std::move(key);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t /*size*/) { return Open(Value(Array())); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const nlohmann::json::exception& error) {
    // Drop the library's "[json.exception.parse_error.101] " tag; the rest says what and where.
    std::string_view message = error.what();
    if (auto end = message.find("] "); message.starts_with('[') && end != std::string_view::npos)
      message.remove_prefix(end + 2);
    error_ = message;
    return false;
  }

  ParseResult Result() && {
    // The error is tested first because a failed parse can leave a half-built tree in root_, which
    // must not be returned.
    if (!error_.empty()) return {std::nullopt, std::move(error_)};
    return {std::move(root_), {}};
  }

 private:
  // Stores the value as the root, an array element or an object member, and returns its address
  // inside the tree so that Open can keep it as the next parent.
  Value* Add(Value value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Value& parent = *open_.back();
    if (parent.IsArray()) return &parent.Push(std::move(value));
    return &parent.Set(std::move(key_), std::move(value));
  }
  bool Open(Value container) {
    // Tested before adding: with 512 containers open, the 513th is refused.
    if (open_.size() >= static_cast<size_t>(kMaxParseDepth)) {
      error_ = "arrays and objects nest deeper than " + std::to_string(kMaxParseDepth) + " levels";
      return false;
    }
    // The parent is not touched while this child is open, so the pointer stays valid.
    open_.push_back(Add(std::move(container)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  Value root_;
  std::vector<Value*> open_;
  std::string key_;
  std::string error_;
};

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when the byte there starts none.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  // A position past the end reads as 0, which is no continuation byte, so a sequence cut off by
  // the end of the text counts as malformed.
  const auto byte = [&](size_t at) { return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u; };
  const auto continuation = [&](size_t at, unsigned low = 0x80, unsigned high = 0xBF) {
    return byte(at) >= low && byte(at) <= high;
  };
  const unsigned lead = byte(i);
  if (lead < 0x80) return 1;
  // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(i + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // After E0 the raised lower bound shuts out overlong forms; after ED the lowered upper bound
    // shuts out UTF-16 surrogates. ED A0 80, which would be U+D800, therefore gives 0.
    const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    return continuation(i + 1, low, high) && continuation(i + 2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    // The same for four bytes: F0 needs at least 90 to avoid overlong forms, and F4 allows at most
    // 8F, which ends the range at U+10FFFF.
    const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    return continuation(i + 1, low, high) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
  }
  return 0;
}

class Writer {
 public:
  void Write(const Value& value) {
    switch (value.GetKind()) {
      case Value::Kind::Null: out_ += "null"; break;
      case Value::Kind::Bool: out_ += value.AsBool() ? "true" : "false"; break;
      case Value::Kind::Int:
        // Integers too large for int64_t, from 2^63 up, take the unsigned branch and keep their
        // exact digits.
        if (auto signedValue = value.TryGetInt64()) {
          AppendNumber(*signedValue);
        } else {
          AppendNumber(value.AsUint64());
        }
        break;
      case Value::Kind::Double: WriteDouble(value.AsDouble()); break;
      case Value::Kind::String: WriteString(value.AsString()); break;
      case Value::Kind::Array: {
        out_ += '[';
        bool first = true;
        for (const Value& element : value.AsArray()) {
          if (!first) out_ += ',';
          first = false;
          Write(element);
        }
        out_ += ']';
        break;
      }
      case Value::Kind::Object: {
        out_ += '{';
        bool first = true;
        for (const auto& [key, member] : value.AsObject().Members()) {
          if (!first) out_ += ',';
          first = false;
          WriteString(key);
          out_ += ':';
          Write(member);
        }
        out_ += '}';
        break;
      }
    }
  }

  std::string Result() && {
    if (nonFinite_ > 0)
      Log::Warning("JSON has no NaN or infinity: wrote " + std::to_string(nonFinite_) + " such number(s) as null");
    if (invalidBytes_ > 0)
      Log::Warning("JSON strings must be UTF-8: wrote " + std::to_string(invalidBytes_) +
                   " invalid byte(s) as U+FFFD");
    // A member is not moved implicitly on return; without std::move the whole text would be
    // copied.
    return std::move(out_);
  }

 private:
  template <typename T>
  void AppendNumber(T number) {
    // The longest results, 20 characters for a 64-bit integer and 24 for a double, fit, so the
    // conversion's error code is not looked at.
    char text[32];
    out_.append(text, std::to_chars(text, text + sizeof text, number).ptr);
  }

  void WriteDouble(double number) {
    if (!std::isfinite(number)) {
      ++nonFinite_;
      out_ += "null";
      return;
    }
    const size_t start = out_.size();
    AppendNumber(number);
    // 5.0 converts to "5" and gains ".0", while "1e+30" already reads as a double. The search
    // begins at start so that earlier output cannot satisfy it.
    if (out_.find_first_of(".e", start) == std::string::npos) out_ += ".0";
  }

  void WriteString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '"';
    for (size_t i = 0; i < text.size();) {
      const auto byte = static_cast<unsigned char>(text[i]);
      const size_t length = Utf8SequenceLength(text, i);
      // Only one byte is skipped before trying again, so a text ending in the cut-off pair E2 82
      // yields two replacement characters and adds two to the count.
      if (length == 0) {
        ++invalidBytes_;
        out_ += "\xEF\xBF\xBD";
        ++i;
        continue;
      }
      if (length > 1) {
        out_.append(text.substr(i, length));
      } else if (byte == '"' || byte == '\\') {
        out_ += '\\';
        out_ += static_cast<char>(byte);
      } else if (byte < 0x20) {
        switch (byte) {
          case '\b': out_ += "\\b"; break;
          case '\f': out_ += "\\f"; break;
          case '\n': out_ += "\\n"; break;
          case '\r': out_ += "\\r"; break;
          case '\t': out_ += "\\t"; break;
          default:
            out_ += "\\u00";
            out_ += kHex[byte >> 4];
            out_ += kHex[byte & 0xF];
        }
      } else {
        out_ += static_cast<char>(byte);
      }
      i += length;
    }
    out_ += '"';
  }

  std::string out_;
  int nonFinite_ = 0;
  int invalidBytes_ = 0;
};

}  // namespace

ParseResult Parse(std::string_view text) {
  TreeBuilder builder;
  // The parser's own return value is not needed: each callback that returns false has set the
  // error first, and Result goes by that.
  nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  return std::move(builder).Result();
}

std::string Dump(const Value& value) {
  Writer writer;
  writer.Write(value);
  return std::move(writer).Result();
}

}  // namespace engine::json
