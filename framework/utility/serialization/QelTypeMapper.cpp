/*
 * Keeps a process-wide table that leads from a pair of source and target types to a function
 * making the matching mapper. Registering and looking up both fill the table with the built-in
 * mappers first, so callers need no setup call and a built-in pair cannot be claimed before its
 * own mapper.
 */
#include "framework/utility/serialization/QelTypeMapper.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "core/models/PlayerProfile.h"
#include "economy/RewardDTOMapper.h"
#include "engine/base/Log.h"
#include "leagues/LeaderboardDataMapper.h"
#include "leagues/LeaderboardRankingDataMapper.h"
#include "leagues/PlayerDTOMapper.h"
#include "leagues/RewardMapper.h"

namespace Qelvane::Plugins::Utility::Serialization {

namespace {

using Key = std::pair<std::type_index, std::type_index>;

struct Registry {
  std::map<Key, std::unique_ptr<ObjectMapperBase> (*)()> mappersDictionary;
  bool populated = false;
};

// The type's name as written in code, for log lines.
std::string ReadableName(std::type_index type) {
  // The demangler allocates its result with malloc, so the text is copied into name before
  // std::free releases it. On failure the raw type name is used, and freeing null does nothing.
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  std::free(demangled);
  return name;
}

// A function-local static exists from the first call on, so registering works even while other
// static objects are still being initialised.
Registry& Storage() {
  static Registry registry;
  return registry;
}

}  // namespace

bool QelTypeMapper::Register(std::type_index source, std::type_index target, std::type_index mapper,
                             Factory factory) {
  EnsurePopulated();
  Registry& registry = Storage();
  // emplace leaves an existing entry untouched and reports false, which is how the first mapper
  // stays.
  if (!registry.mappersDictionary.emplace(Key{source, target}, factory).second) {
    std::string message = "QelTypeMapper: a mapper from ";
    message += ReadableName(source);
    message += " to ";
    message += ReadableName(target);
    message += " is already registered; ";
    message += ReadableName(mapper);
    message += " is ignored.";
    engine::Log::Error(message);
    return false;
  }
  return true;
}

std::unique_ptr<ObjectMapperBase> QelTypeMapper::Create(std::type_index source, std::type_index target) {
  EnsurePopulated();
  Registry& registry = Storage();
  auto found = registry.mappersDictionary.find(Key{source, target});
  if (found == registry.mappersDictionary.end()) return nullptr;
  return found->second();
}

void QelTypeMapper::EnsurePopulated() {
  Registry& registry = Storage();
  if (registry.populated) return;
  // Marked first: the built-in registrations come back through Register.
  registry.populated = true;
  PopulateMappers();
}

void QelTypeMapper::PopulateMappers() {
  using namespace Qelvane::Plugins::QelLeaderboard;
  using Qelvane::Plugins::QelRewards::CustomRewardBase;
  using Qelvane::Plugins::QelRewards::RewardDTO;
  RegisterMapper<LeaderboardDTO, LeaderboardData, LeaderboardDataMapper>();
  RegisterMapper<RankingDTO, LeaderboardRankingData, LeaderboardRankingDataMapper>();
  // Shares its target with the line above; the differing source type keeps the keys apart.
  RegisterMapper<IncreaseScoreRankingDTO, LeaderboardRankingData, IncreaseScoreRankingDataMapper>();
  RegisterMapper<Game::Scripts::Models::PlayerProfile, std::string, PlayerDTOMapper>();
  RegisterMapper<RewardDTO, std::shared_ptr<CustomRewardBase>, RewardMapper>();
  QelRewardsMappingConfig::RegisterBaseRewardTypeMappers();
}

// PopulateMappers already runs this. A direct call fills the table through Register first, so both
// pairs are then refused as duplicates and logged.
void QelTypeMapper::QelRewardsMappingConfig::RegisterBaseRewardTypeMappers() {
  using namespace Qelvane::Plugins::QelRewards;
  RegisterMapper<RewardDTO, RewardData, RewardDTOMapper>();
  RegisterMapper<RewardData, RewardDTO, RewardDTOReverseMapper>();
}

}  // namespace Qelvane::Plugins::Utility::Serialization
