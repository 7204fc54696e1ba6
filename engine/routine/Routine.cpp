#include "engine/routine/Routine.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

const std::string kNoKind;

/// Splits "A::B<C::D>::E" at the top-level "::" separators.
std::vector<std::string_view> SplitScopes(std::string_view name) {
  std::vector<std::string_view> parts;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      parts.push_back(name.substr(start, i - start));
      start = i + 2;
      ++i;
    }
  }
  parts.push_back(name.substr(start));
  return parts;
}

std::string_view WithoutTemplateArguments(std::string_view name) {
  size_t open = name.find('<');
  return open == std::string_view::npos ? name : name.substr(0, open);
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::MoveNext() {
  if (!handle_ || handle_.done()) return false;
  handle_.resume();
  if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
  return !handle_.done();
}

Routine::YieldedValue& Routine::Current() { return handle_.promise().current; }

const std::string& Routine::Kind() const { return handle_ ? handle_.promise().kind : kNoKind; }

Routine&& Routine::WithKind(std::string kind) && {
  if (handle_) handle_.promise().kind = std::move(kind);
  return std::move(*this);
}

void Routine::ThrowAtResume(std::exception_ptr error) {
  if (handle_) handle_.promise().resumeError = std::move(error);
}

std::string Routine::KindFromFunctionName(std::string_view functionName) {
  // "static engine::Routine Game::PlayerStats::Save(int) [with ...]": the qualified name ends at the
  // first top-level parenthesis and starts after the last top-level blank before it.
  int depth = 0;
  size_t open = std::string_view::npos;
  size_t nameStart = 0;
  for (size_t i = 0; i < functionName.size(); ++i) {
    char c = functionName[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (depth != 0) continue;
    if (c == ' ') nameStart = i + 1;
    if (c == '(') {
      open = i;
      break;
    }
  }
  if (open == std::string_view::npos || open < nameStart) return std::string(functionName);
  std::vector<std::string_view> scopes = SplitScopes(functionName.substr(nameStart, open - nameStart));
  std::string kind;
  if (scopes.size() >= 2) kind += WithoutTemplateArguments(scopes[scopes.size() - 2]);
  kind += WithoutTemplateArguments(scopes.back());
  return kind;
}

const std::string& Routine::KindOfFunction(const char* functionName) {
  // A source location names each function by one string that lives as long as the program, so its address
  // stands for the function. Per thread, so routines built on any thread need no lock.
  thread_local std::unordered_map<const char*, std::string> kinds;
  auto found = kinds.find(functionName);
  if (found == kinds.end()) found = kinds.emplace(functionName, KindFromFunctionName(functionName)).first;
  return found->second;
}

}  // namespace engine
