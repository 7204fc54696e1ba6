/*
 * Turns the quest catalogue's JSON into quest templates and hands them to a new quest controller.
 * The file is first read into plain entries; MakeInfos then checks each one, has MakeInfo pick the
 * class for its kind, and collects the accepted ones in a list per difficulty. Icons from the
 * three lists gather in one map keyed by quest id, so an id has to be unique across the whole file
 * to keep its own icon.
 */
#include "content/QuestContent.h"

#include <optional>
#include <utility>
#include <vector>

#include "content/ContentJson.h"
#include "economy/QuestController.h"
#include "economy/QuestInfo.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace Game::Zintar::Content {
namespace {

namespace Quests = ::Game::Scripts::Quests;
using Quests::Tasks::QuestDifficulty;

// One quest as written in the file, with the flags of every kind side by side; a flag its kind
// does not use is ignored, such as requireWin on a ScoreGoal. Category is an int, wider than the
// quest's eight bits, so that 256 is seen as out of range instead of wrapping to 0.
struct QuestEntry {
  std::string Id;
  std::string Kind;
  uint32_t Target = 0;
  int Category = 0;
  uint32_t Progress = 0;
  bool RequireWin = false;
  bool RequireStreak = false;
  bool RequireSlideShot = false;
  std::string Icon;
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("id", &QuestEntry::Id),
                      Field("kind", &QuestEntry::Kind),
                      Field("target", &QuestEntry::Target),
                      Field("category", &QuestEntry::Category),
                      Field("progress", &QuestEntry::Progress),
                      Field("requireWin", &QuestEntry::RequireWin),
                      Field("requireStreak", &QuestEntry::RequireStreak),
                      Field("requireSlideShot", &QuestEntry::RequireSlideShot),
                      Field("icon", &QuestEntry::Icon)};
  }
};

struct QuestFile {
  std::vector<QuestEntry> Easy;
  std::vector<QuestEntry> Medium;
  std::vector<QuestEntry> Hard;
  static constexpr auto JsonFields() {
    using engine::json::Field;
    return std::tuple{Field("easy", &QuestFile::Easy), Field("medium", &QuestFile::Medium),
                      Field("hard", &QuestFile::Hard)};
  }
};

// Matches the kind exactly, case included, and sets only the fields special to that class;
// MakeInfos fills the common ones and reports a null.
std::shared_ptr<Quests::BaseQuestInfo> MakeInfo(const QuestEntry& entry) {
  if (entry.Kind == "ScoreGoal") {
    auto info = std::make_shared<Quests::ScoreGoalQuestInfo>();
    info->RequireSlideShot = entry.RequireSlideShot;
    return info;
  }
  if (entry.Kind == "PlayMatch") {
    auto info = std::make_shared<Quests::PlayMatchQuestInfo>();
    info->RequireWin = entry.RequireWin;
    info->RequireStreak = entry.RequireStreak;
    return info;
  }
  if (entry.Kind == "CollectCoin") return std::make_shared<Quests::CollectCoinsQuestInfo>();
  if (entry.Kind == "KnockDown") return std::make_shared<Quests::KnockDownQuestInfo>();
  return nullptr;
}

// Adds to the icon map without clearing it, as the three difficulties share it. If an id with an
// icon occurs in both easy and hard, the hard one's icon remains.
std::vector<std::shared_ptr<const Quests::BaseQuestInfo>> MakeInfos(const std::vector<QuestEntry>& entries,
                                                                    QuestDifficulty difficulty,
                                                                    const std::string& fileName,
                                                                    std::map<std::string, std::string>& icons) {
  std::vector<std::shared_ptr<const Quests::BaseQuestInfo>> infos;
  for (const QuestEntry& entry : entries) {
    // An empty id yields null as an unknown kind does, so one test below catches both.
    std::shared_ptr<Quests::BaseQuestInfo> info = entry.Id.empty() ? nullptr : MakeInfo(entry);
    if (info == nullptr || entry.Category < 0 || entry.Category > 255) {
      engine::Log::Error("A quest \"" + entry.Id + "\" of " + fileName + " has no id, an unknown kind \"" +
                         entry.Kind + "\" or a category outside 0 to 255; it is left out.");
      continue;
    }
    info->DescriptionKey = entry.Id;
    info->TargetValue = entry.Target;
    // The range check above ensures that this cast loses nothing.
    info->TaskCategory = static_cast<uint8_t>(entry.Category);
    info->Difficulty = difficulty;
    info->Progress = entry.Progress;
    // A quest without an icon gets no key, so a lookup by id can miss.
    if (!entry.Icon.empty()) icons[entry.Id] = entry.Icon;
    infos.push_back(std::move(info));
  }
  return infos;
}

}  // namespace

QuestCatalogue LoadQuestCatalogue(const std::filesystem::path& relativePath) {
  QuestCatalogue catalogue;
  auto collection = std::make_shared<Quests::QuestCollection>();
  // Set before the file is read, so that the early return gives an empty collection and not a null
  // one. Filling goes through the local pointer because the catalogue's own points to const.
  catalogue.Collection = collection;
  std::optional<QuestFile> file = ReadContentRecord<QuestFile>(relativePath);
  if (!file) return catalogue;
  const std::string fileName = relativePath.string();
  collection->Easy = MakeInfos(file->Easy, QuestDifficulty::Easy, fileName, catalogue.Icons);
  collection->Medium = MakeInfos(file->Medium, QuestDifficulty::Medium, fileName, catalogue.Icons);
  collection->Hard = MakeInfos(file->Hard, QuestDifficulty::Hard, fileName, catalogue.Icons);
  return catalogue;
}

::Game::Scripts::Controllers::QuestController* CreateQuestController() {
  auto* quests =
      engine::GameObject::Create("QuestController")->AddComponent<::Game::Scripts::Controllers::QuestController>();
  QuestCatalogue catalogue = LoadQuestCatalogue("catalogue/Quests.json");
  quests->QuestCollection = std::move(catalogue.Collection);
  quests->QuestIcons = std::move(catalogue.Icons);
  return quests;
}

}  // namespace Game::Zintar::Content
