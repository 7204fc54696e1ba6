#pragma once

#include <concepts>
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "framework/utility/serialization/ObjectMapper.h"

namespace Qelvane::Plugins::Utility::Serialization {

/// The registry of record mappers by (source type, target type). On first use it registers the leaderboard,
/// ranking, player-profile and reward mappers; every look-up makes a fresh mapper. For example the player's
/// profile text the backend receives as "lbPlayerData":
///
///   auto mapper = QelTypeMapper::GetMapper<Game::Scripts::Models::PlayerProfile, std::string>();
///   std::string text = mapper->Map(*PlayerData::Instance().PlayerProfile());
class QelTypeMapper {
 public:
  QelTypeMapper() = delete;

  /// Registers TMapper for the pair (TSource, TTarget); false, with an error logged, when the pair already has
  /// a mapper (the first one stays).
  template <typename TSource, typename TTarget, typename TMapper>
    requires std::derived_from<TMapper, ObjectMapper<TSource, TTarget>> && std::default_initializable<TMapper>
  static bool RegisterMapper() {
    return Register(typeid(TSource), typeid(TTarget), typeid(TMapper),
                    +[]() -> std::unique_ptr<ObjectMapperBase> { return std::make_unique<TMapper>(); });
  }

  /// A new mapper for the pair, owned by the caller; null when the pair is not registered.
  template <typename TSource, typename TTarget>
  static std::unique_ptr<ObjectMapper<TSource, TTarget>> GetMapper() {
    // Registration only accepts mappers derived from ObjectMapper<TSource, TTarget>, so the cast is exact.
    return std::unique_ptr<ObjectMapper<TSource, TTarget>>(
        static_cast<ObjectMapper<TSource, TTarget>*>(Create(typeid(TSource), typeid(TTarget)).release()));
  }

  /// The rewards module's own mappers, registered after the leaderboard ones.
  class QelRewardsMappingConfig {
   public:
    QelRewardsMappingConfig() = delete;
    /// Registers reward record to reward (RewardDTOMapper) and reward to reward record (RewardDTOReverseMapper).
    static void RegisterBaseRewardTypeMappers();
  };

 private:
  using Factory = std::unique_ptr<ObjectMapperBase> (*)();

  static bool Register(std::type_index source, std::type_index target, std::type_index mapper, Factory factory);
  static std::unique_ptr<ObjectMapperBase> Create(std::type_index source, std::type_index target);
  static void EnsurePopulated();
  static void PopulateMappers();
};

}  // namespace Qelvane::Plugins::Utility::Serialization
