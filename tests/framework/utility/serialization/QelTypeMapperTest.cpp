/*
 * Checks a registry that looks up a mapper by source and target type and makes a new one on each
 * request. A pair works in one direction and can be registered once; a second attempt is logged
 * and refused. The registry is static, so a pair added by one test stays for the later ones: the
 * check that int to long is unknown has to run before the test that registers it.
 */
#include "framework/utility/serialization/QelTypeMapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/models/PlayerProfile.h"
#include "economy/RewardDTOMapper.h"
#include "leagues/LeaderboardDataMapper.h"
#include "leagues/LeaderboardRankingDataMapper.h"
#include "leagues/PlayerDTOMapper.h"
#include "leagues/RewardMapper.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::LogType;
using Game::Scripts::Models::PlayerProfile;
using Qelvane::Plugins::QelLeaderboard::IncreaseScoreRankingDataMapper;
using Qelvane::Plugins::QelLeaderboard::IncreaseScoreRankingDTO;
using Qelvane::Plugins::QelLeaderboard::LeaderboardData;
using Qelvane::Plugins::QelLeaderboard::LeaderboardDataMapper;
using Qelvane::Plugins::QelLeaderboard::LeaderboardDTO;
using Qelvane::Plugins::QelLeaderboard::LeaderboardRankingData;
using Qelvane::Plugins::QelLeaderboard::LeaderboardRankingDataMapper;
using Qelvane::Plugins::QelLeaderboard::PlayerDTOMapper;
using Qelvane::Plugins::QelLeaderboard::RankingDTO;
using Qelvane::Plugins::QelLeaderboard::RewardMapper;
using Qelvane::Plugins::QelRewards::CustomRewardBase;
using Qelvane::Plugins::QelRewards::RewardData;
using Qelvane::Plugins::QelRewards::RewardDTO;
using Qelvane::Plugins::QelRewards::RewardDTOMapper;
using Qelvane::Plugins::QelRewards::RewardDTOReverseMapper;
using Qelvane::Plugins::Utility::Serialization::ObjectMapper;
using Qelvane::Plugins::Utility::Serialization::QelTypeMapper;
using RewardPayload = std::shared_ptr<CustomRewardBase>;

// Asks twice for the pair and checks that each answer is a new mapper of the expected class.
template <typename TSource, typename TTarget, typename TMapper>
void ExpectFreshMappersOf() {
  std::unique_ptr<ObjectMapper<TSource, TTarget>> first = QelTypeMapper::GetMapper<TSource, TTarget>();
  std::unique_ptr<ObjectMapper<TSource, TTarget>> second = QelTypeMapper::GetMapper<TSource, TTarget>();
  // A failed ASSERT leaves only this helper, so the caller goes on to the remaining pairs.
  ASSERT_NE(first, nullptr) << typeid(TMapper).name();
  ASSERT_NE(second, nullptr) << typeid(TMapper).name();
  // Both mappers are still alive here, so different addresses prove two objects; had the first
  // been freed, its address could have been reused.
  EXPECT_NE(first.get(), second.get()) << "every look-up makes a new mapper";
  EXPECT_NE(dynamic_cast<TMapper*>(first.get()), nullptr) << typeid(TMapper).name();
}

// Doubler and Tripler serve the same pair with different factors, so a mapped value tells which
// one is registered: 21 gives 42 or 63.
class Doubler final : public ObjectMapper<int, long> {
 public:
  long Map(const int& source) const override { return 2L * source; }
};

class Tripler final : public ObjectMapper<int, long> {
 public:
  long Map(const int& source) const override { return 3L * source; }
};

TEST(QelTypeMapperTest, EachOfTheSevenPairsHandsOutANewMapperOfItsClass) {
  // Set up before the first look-up, so that a duplicate logged while the built-in pairs are
  // filled in is caught as well.
  testing_support::LogRecorder recorder;
  ExpectFreshMappersOf<LeaderboardDTO, LeaderboardData, LeaderboardDataMapper>();
  ExpectFreshMappersOf<RankingDTO, LeaderboardRankingData, LeaderboardRankingDataMapper>();
  // Shares its target with the pair above, as the two RewardDTO pairs below share their source:
  // neither type alone identifies a mapper.
  ExpectFreshMappersOf<IncreaseScoreRankingDTO, LeaderboardRankingData, IncreaseScoreRankingDataMapper>();
  ExpectFreshMappersOf<PlayerProfile, std::string, PlayerDTOMapper>();
  ExpectFreshMappersOf<RewardDTO, RewardPayload, RewardMapper>();
  ExpectFreshMappersOf<RewardDTO, RewardData, RewardDTOMapper>();
  ExpectFreshMappersOf<RewardData, RewardDTO, RewardDTOReverseMapper>();
  EXPECT_FALSE(recorder.Contains(LogType::Error, "already registered")) << "each pair is registered once";
}

TEST(QelTypeMapperTest, APairThatIsNotRegisteredGivesNothing) {
  // The inner parentheses keep the macro from splitting its arguments at the comma between the
  // template arguments.
  EXPECT_EQ((QelTypeMapper::GetMapper<std::string, PlayerProfile>()), nullptr) << "the profile mapping is one-way";
  EXPECT_EQ((QelTypeMapper::GetMapper<LeaderboardData, LeaderboardDTO>()), nullptr);
  EXPECT_EQ((QelTypeMapper::GetMapper<LeaderboardRankingData, RankingDTO>()), nullptr);
  EXPECT_EQ((QelTypeMapper::GetMapper<RewardPayload, RewardDTO>()), nullptr);
  // Both types are known to the registry, but not as a pair.
  EXPECT_EQ((QelTypeMapper::GetMapper<RankingDTO, LeaderboardData>()), nullptr);
  EXPECT_EQ((QelTypeMapper::GetMapper<int, long>()), nullptr);
}

TEST(QelTypeMapperTest, ANewPairRegistersOnceAndTheFirstMapperStays) {
  testing_support::LogRecorder recorder;
  // Registering is the first use here: the built-in pairs must still be filled in before it.
  EXPECT_TRUE((QelTypeMapper::RegisterMapper<int, long, Doubler>()));
  // Shows that the registration above did not keep the built-in pairs from being filled in.
  EXPECT_NE((QelTypeMapper::GetMapper<PlayerProfile, std::string>()), nullptr);

  // The refusal is reported twice, by the false result and by the logged error.
  EXPECT_FALSE((QelTypeMapper::RegisterMapper<int, long, Tripler>()));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "already registered"));
  std::unique_ptr<ObjectMapper<int, long>> mapper = QelTypeMapper::GetMapper<int, long>();
  ASSERT_NE(mapper, nullptr);
  // The product 42 proves that Doubler still serves the pair.
  EXPECT_EQ(mapper->Map(21), 42L);
}

TEST(QelTypeMapperTest, RegisteringABuiltInPairAgainFailsAndKeepsTheRegisteredMapper) {
  testing_support::LogRecorder recorder;
  EXPECT_FALSE((QelTypeMapper::RegisterMapper<LeaderboardDTO, LeaderboardData, LeaderboardDataMapper>()));
  // The message gives both types and the refused mapper with their namespaces, so moving one of
  // them changes this text.
  EXPECT_TRUE(recorder.Contains(LogType::Error,
                                "a mapper from Qelvane::Plugins::QelLeaderboard::LeaderboardDTO to "
                                "Qelvane::Plugins::QelLeaderboard::LeaderboardData is already registered; "
                                "Qelvane::Plugins::QelLeaderboard::LeaderboardDataMapper is ignored."));
  EXPECT_EQ(recorder.Count(LogType::Error, "already registered"), 1);
  QelTypeMapper::QelRewardsMappingConfig::RegisterBaseRewardTypeMappers();
  // Calling the reward configuration again repeats two registrations; both are refused, which
  // takes the count from 1 to 3.
  EXPECT_EQ(recorder.Count(LogType::Error, "already registered"), 3);
  // The refused attempts must leave the pair working with its first mapper.
  ExpectFreshMappersOf<RewardDTO, RewardData, RewardDTOMapper>();
}

}  // namespace
