#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "economy/QuestProgress.h"

namespace Game::Scripts::Models {

/// The saved form of the daily set: JSON in which every task names its class in a leading "$type" member, so the
/// set reads back with the same task classes. Only the game's three task classes are ever read back.
namespace DailyQuestJson {

/// The name of the code module written after each task class name.
inline constexpr std::string_view kModuleName = "Zintar";

/// The set as compact JSON text.
std::string Write(const DailyQuest& dailyQuest);
/// The set the text holds; none, with the reason in error, when it is no daily set, a value does not fit its
/// member, or a task names a class other than the three task classes.
std::optional<DailyQuest> Read(std::string_view text, std::string& error);

}  // namespace DailyQuestJson

}  // namespace Game::Scripts::Models
