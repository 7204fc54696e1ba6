#include "tests/support/LeaderboardReplyFeeder.h"

#include <string>

#include "engine/json/JsonText.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/utility/serialization/QelTypeMapper.h"
#include "leagues/LeaderboardData.h"
#include "leagues/LeaderboardRankingData.h"
#include "leagues/QelGmLeaderboard.h"
#include "tests/support/SimulatedEngine.h"

namespace testing_support {
namespace {

using namespace Qelvane::Plugins::QelLeaderboard;
using Qelvane::Plugins::Utility::Serialization::QelTypeMapper;

bool ReadsAs(std::string_view bytes, bool object) {
  engine::json::ParseResult parsed = engine::json::Parse(bytes);
  return parsed && (object ? parsed.value->IsObject() : parsed.value->IsArray());
}

}  // namespace

LeaderboardReplyFeeder::LeaderboardReplyFeeder()
    : sim_(std::make_unique<SimulatedEngine>()),
      prefs_(std::make_unique<engine::PlayerPrefs>(sim_->engine, std::make_unique<engine::MemoryPreferenceStore>())),
      module_(std::make_unique<QelGmLeaderboard>()) {}

LeaderboardReplyFeeder::~LeaderboardReplyFeeder() {
  module_.reset();
  prefs_.reset();
  sim_.reset();
}

bool LeaderboardReplyFeeder::Feed(std::string_view bytes) {
  const engine::HttpResult reply{200, std::string(bytes), {}, 0};
  bool sound = true;
  if (auto boards = module_->TakeRefreshReply(reply)) {
    sound = sound && ReadsAs(bytes, true);
    auto mapper = QelTypeMapper::GetMapper<LeaderboardDTO, LeaderboardData>();
    for (const LeaderboardDTO& board : *boards) mapper->Map(board);
  }
  if (auto rankings = module_->ReadRankingListReply(reply)) {
    sound = sound && ReadsAs(bytes, false);
    auto mapper = QelTypeMapper::GetMapper<RankingDTO, LeaderboardRankingData>();
    for (const RankingDTO& ranking : *rankings) mapper->Map(ranking);
  }
  if (auto rankings = module_->ReadIncreaseScoreReply(reply)) {
    sound = sound && ReadsAs(bytes, false);
    auto mapper = QelTypeMapper::GetMapper<IncreaseScoreRankingDTO, LeaderboardRankingData>();
    for (const IncreaseScoreRankingDTO& ranking : *rankings) mapper->Map(ranking);
  }
  return sound;
}

}  // namespace testing_support
