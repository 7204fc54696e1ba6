/*
 * Loads a database of bot names grouped by nationality once, on creation, and then hands out
 * random names from it. Each recorded name goes into an ordered list and a lookup set, which must
 * change together. When the set has grown to the size of the whole database, all but the latest
 * name are released before the next draw.
 */
#include "flow/NameController.h"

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

// A trailing space, a plus sign, a negative or an overflowing number all give 0, since the whole
// line has to be a plain int.
int ParseCount(const std::string& line) {
  int count = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), count);
  if (error != std::errc{} || end != line.data() + line.size() || count < 0) return 0;
  return count;
}

}  // namespace

void NameController::OnCreate() { ParseDatabase(); }

void NameController::ParseDatabase() {
  const std::vector<std::string> lines = NonEmptyLines(botNameDatabaseText_);
  size_t i = 0;
  while (i < lines.size()) {
    const std::string& nationalityLine = lines[i++];
    const auto nationality = Models::ParseNationality(nationalityLine);
    if (!nationality) {
      engine::Log::Error("The bot name database stops at \"" + nationalityLine +
                         "\", which is no nationality; the names before it are kept.");
      break;
    }
    std::vector<std::string>& names = nameDatabase_[*nationality];
    // A second block for the same nationality replaces the first.
    names.clear();
    if (i == lines.size()) {
      engine::Log::Error("The bot name database ends with the nationality line " + nationalityLine + ".");
      break;
    }
    const int count = ParseCount(lines[i++]);
    // The count alone marks where a block ends: a 3 above two names takes the next block's
    // nationality line as the third name.
    for (int n = 0; n < count && i < lines.size(); ++n) names.push_back(lines[i++]);
    if (static_cast<int>(names.size()) < count) {
      engine::Log::Error("The bot name database announces " + std::to_string(count) + " names for " +
                         nationalityLine + " but holds " + std::to_string(names.size()) + ".");
    }
  }
  // A set, so a name listed under two nationalities counts once and the size can be compared with
  // that of usedLookup_.
  for (const auto& [nationality, names] : nameDatabase_) allNames_.insert(names.begin(), names.end());
}

void NameController::ClearUsedProfiles() {
  namesUsed_.clear();
  usedLookup_.clear();
}

void NameController::Use(const std::string& name) {
  namesUsed_.push_back(name);
  usedLookup_.insert(name);
}

void NameController::KeepOnlyTheLastUsedWhenNoneIsLeft() {
  if (allNames_.empty() || usedLookup_.size() < allNames_.size()) return;
  // A copy, because clearing empties namesUsed_. The list has an entry here, as allNames_ holds at
  // least one name and as many are used.
  const std::string last = namesUsed_.back();
  ClearUsedProfiles();
  // A database of one name has nothing else to give; keeping that name out would leave nothing at all.
  if (allNames_.size() > 1) Use(last);
  engine::Log::Info("NameController: every bot name was handed out; the names come round again.");
}

std::string NameController::GetRandomPlayerName(Models::Nationality& nationality) {
  auto& random = engine::Random::Global();
  KeepOnlyTheLastUsedWhenNoneIsLeft();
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
    // Starts over with a fresh nationality, so the name and the nationality written out belong
    // together; the call before the loop has left an unused name to find whenever the database has
    // any.
    if (usedLookup_.contains(name)) continue;
    Use(name);
    return name;
  }
}

std::string NameController::GetRandomPlayerName(Models::Nationality nationality) const {
  const auto it = nameDatabase_.find(nationality);
  if (it == nameDatabase_.end() || it->second.empty()) return FallbackName;
  return it->second[engine::Random::Global().Next(static_cast<int>(it->second.size()))];
}

}  // namespace Game::Scripts::Controllers
