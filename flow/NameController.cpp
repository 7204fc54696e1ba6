#include "flow/NameController.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

namespace Game::Scripts::Controllers {

namespace {

constexpr int MaxNationalityDraws = 101;
constexpr const char* FallbackName = "Player";

std::vector<std::string> NonEmptyLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

int ParseCount(const std::string& line) {
  int count = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), count);
  if (error != std::errc{} || end != line.data() + line.size() || count < 0) return 0;
  return count;
}

}  // namespace

void NameController::OnCreate() {
  const std::vector<std::string> lines = NonEmptyLines(botNameDatabaseText_);
  size_t i = 0;
  while (i < lines.size()) {
    const auto nationality = Models::ParseNationality(lines[i++]);
    const int count = i < lines.size() ? ParseCount(lines[i++]) : 0;
    std::vector<std::string> names;
    for (int n = 0; n < count && i < lines.size(); ++n) names.push_back(lines[i++]);
    if (nationality) nameDatabase_[*nationality] = std::move(names);
  }
}

std::string NameController::GetRandomPlayerName(Models::Nationality& nationality) {
  auto& random = engine::Random::Global();
  const bool anyUnused = std::ranges::any_of(nameDatabase_, [&](const auto& entry) {
    return std::ranges::any_of(entry.second, [&](const std::string& name) {
      return std::find(namesUsed_.begin(), namesUsed_.end(), name) == namesUsed_.end();
    });
  });
  // Redrawing used names would never end once every name is taken.
  if (!anyUnused && !nameDatabase_.empty()) {
    engine::Log::Error("NameController: every bot name was handed out; using the fallback name.");
    return FallbackName;
  }
  while (true) {
    const std::vector<std::string>* names = nullptr;
    for (int draw = 0; draw < MaxNationalityDraws; ++draw) {
      nationality = static_cast<Models::Nationality>(random.Next(Models::NationalityCount));
      const auto it = nameDatabase_.find(nationality);
      if (it != nameDatabase_.end() && !it->second.empty()) {
        names = &it->second;
        break;
      }
    }
    if (names == nullptr) return FallbackName;
    std::string name = (*names)[random.Next(static_cast<int>(names->size()))];
    if (std::find(namesUsed_.begin(), namesUsed_.end(), name) != namesUsed_.end()) continue;
    namesUsed_.push_back(name);
    return name;
  }
}

std::string NameController::GetRandomPlayerName(Models::Nationality nationality) const {
  const auto it = nameDatabase_.find(nationality);
  if (it == nameDatabase_.end() || it->second.empty()) return FallbackName;
  return it->second[engine::Random::Global().Next(static_cast<int>(it->second.size()))];
}

}  // namespace Game::Scripts::Controllers
