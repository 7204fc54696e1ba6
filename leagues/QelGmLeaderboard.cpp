/*
 * Talks to the leaderboard backend: it takes boards and rewards from the handshake and posts
 * refreshes, ranking queries and score increases. A request is a coroutine that posts a form,
 * waits until a shared reply slot is filled, reads the body and hands its callback a list or
 * nullopt. Score increases answered with neither 200 nor 400 go into a queue, which a loop started
 * by Initialize works off from the front. Calls made before QelGm is initialised get nullopt at
 * once.
 */
#include "leagues/QelGmLeaderboard.h"

#include "core/InternetConnectionController.h"
#include "core/config/GameConfig.h"
#include "core/gm/QelGm.h"
#include "core/gm/QelGmGameSettings.h"
#include "core/models/PlayerData.h"
#include "core/models/PlayerProfile.h"
#include "economy/QelGmRewards.h"
#include "engine/base/Log.h"
#include "engine/json/JsonText.h"
#include "engine/json/Record.h"
#include "engine/json/Value.h"
#include "engine/net/HttpClient.h"
#include "framework/coroutine/CoroutineController.h"
#include "framework/utility/DateTimeExtensions.h"
#include "framework/utility/QelJsonUtility.h"
#include "framework/utility/serialization/QelTypeMapper.h"
#include "leagues/LeaderboardCollectionDTO.h"
#include "leagues/LeaderboardController.h"

namespace Qelvane::Plugins::QelLeaderboard {
namespace {

using engine::json::Object;
using engine::json::Value;
using Game::Scripts::Models::GameConfig;
using Game::Scripts::Models::PlayerData;
using QelGameMaster::QelGm;

constexpr int kTimeoutSeconds = 10;
constexpr const char* kResendKey = "QelGmLeaderboard_IncreaseScore";

// The backend sends arrays, which the record reader takes only inside an object.
template <typename Collection>
std::optional<Collection> ReadArray(const std::string& arrayText) {
  // The record reader forgives a member of the wrong kind; a reply that is no array of records is no reply.
  engine::json::ParseResult parsed = engine::json::Parse(arrayText);
  // An empty array passes both checks and gives an empty collection, which callers can tell from
  // the nullopt of a broken reply; one stray element, as in [{}, 3], refuses the whole array.
  if (!parsed || !parsed.value->IsArray()) return std::nullopt;
  for (const Value& record : parsed.value->AsArray())
    if (!record.IsObject()) return std::nullopt;
  auto read = engine::json::FromJson<Collection>(Utility::QelJsonUtility::WrapAsObject("leaderboards", arrayText));
  if (!read) return std::nullopt;
  return std::move(*read.value);
}

std::string ProfileText() {
  auto mapper = Utility::Serialization::QelTypeMapper::GetMapper<Game::Scripts::Models::PlayerProfile, std::string>();
  return mapper->Map(*PlayerData::Instance().PlayerProfile());
}

// A string is passed on as it is, since dumping it would wrap it in quotes and escape its content;
// an object or array becomes its JSON text.
std::string ValueText(const Value& value) { return value.IsString() ? value.AsString() : engine::json::Dump(value); }

void PushRewards(const Value& rewards) {
  if (QelRewards::QelGmRewards* module = QelGm::Rewards()) module->PushRewardData(ValueText(rewards));
}

std::string Failure(const char* what, const engine::HttpResult& reply) {
  return std::string(what) + "Response Code: " + std::to_string(reply.status) +
         "\nResult: " + engine::Log::Excerpt(reply.body);
}

}  // namespace

QelGmLeaderboard::QelGmLeaderboard() {
  QelGm::DoAfterInitialized(
      [this](const Object& parameters, const QelGameMaster::QelGmGameSettings&) { Initialize(parameters); });
}

void QelGmLeaderboard::Initialize(const Object& parameters) {
  // With boards switched off, the rewards of the handshake are not pushed either, and no re-send
  // loop starts.
  if (!GameConfig::Instance().LeaderboardEnabled.Get()) {
    log_.Debug("Leaderboards are switched off");
    return;
  }
  initialized_ = true;
  log_.Debug("Leaderboards received the handshake");
  if (const Value* rewards = parameters.Find("rewards")) PushRewards(*rewards);
  const Value* boards = parameters.Find("leaderboards");
  // The boards arrive as JSON text inside a string; with another kind of value or unreadable text
  // the controller is not called, yet the re-send loop still starts.
  if (boards != nullptr && boards->IsString()) {
    if (std::optional<std::vector<LeaderboardDTO>> collection = ReadLeaderboards(boards->AsString())) {
      if (auto* controller = Game::Scripts::Controllers::LeaderboardController::Instance())
        controller->SetLeaderboardCollection(*collection);
    }
  }
  QelCoroutine::CoroutineController::StartCoroutine(EmptyNonSentRequests(), std::string("QelGmLeaderboard_Resend"));
}

std::optional<std::vector<LeaderboardDTO>> QelGmLeaderboard::ReadLeaderboards(const std::string& text) const {
  std::optional<LeaderboardCollectionDTO> collection = ReadArray<LeaderboardCollectionDTO>(text);
  if (!collection) return std::nullopt;
  for (const LeaderboardDTO& board : collection->Leaderboards()) {
    log_.Info("Incoming LB id:" + std::to_string(board.Id()) + ", mode: " + std::to_string(board.Mode()) +
              ", Expires:" + Utility::DateTimeExtensions::FromUnixTimestamp(board.ExpiresOn()).ToString("G"));
  }
  return collection->Leaderboards();
}

std::string QelGmLeaderboard::GetUpdateIdRequest(const std::vector<int>& leaderboardIds) {
  std::string text;
  // Ids 3, 7 and 12 give "3,7,12"; an empty list gives an empty text.
  for (size_t i = 0; i < leaderboardIds.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(leaderboardIds[i]);
  }
  return text;
}

engine::HttpForm QelGmLeaderboard::BaseForm() {
  engine::HttpForm form;
  form.AddField("playerId", std::to_string(QelGm::PlayerId()));
  form.AddField("gameId", std::to_string(GameConfig::Instance().GameId()));
  return form;
}

QelGmLeaderboard::Reply QelGmLeaderboard::Post(const std::string& path, const engine::HttpForm& form,
                                               int timeoutSeconds) {
  // The slot is empty until the reply comes. The callback owns a share of it, so a reply arriving
  // after the waiting coroutine is gone still has somewhere to be written.
  auto reply = std::make_shared<std::optional<engine::HttpResult>>();
  engine::HttpRequestDesc desc;
  // Connecting and the whole request get the same limit: 10 seconds become 10000 milliseconds.
  desc.timeoutMs = timeoutSeconds * 1000;
  desc.connectTimeoutMs = timeoutSeconds * 1000;
  // Without a client the slot is filled at once with status 0, so waiting code goes on and takes
  // its ordinary failure path.
  if (engine::HttpClient* client = engine::HttpClient::TryCurrent()) {
    client->Post(path, form, [reply](const engine::HttpResult& done) { *reply = done; }, desc);
  } else {
    *reply = engine::HttpResult{0, {}, "no HTTP client", 0};
  }
  return reply;
}

// Callback and ids are taken by value because the coroutine's frame must own them across the wait;
// references could dangle once the caller has moved on.
engine::Routine QelGmLeaderboard::RefreshLeaderboardData(RefreshCallback onRefresh, std::vector<int> leaderboardIds) {
  if (!QelGm::IsInitialized()) {
    onRefresh(std::nullopt);
    co_return;
  }
  engine::HttpForm form = BaseForm();
  form.AddField("countryCode", PlayerData::PlayerRegion());
  form.AddField("lbPlayerData", ProfileText());
  // An empty list leaves the field out altogether, unlike GetRankingList, which sends it empty.
  if (!leaderboardIds.empty()) form.AddField("leaderboards", GetUpdateIdRequest(leaderboardIds));
  log_.Info("Sending RefreshLeaderboardData request for " + GetUpdateIdRequest(leaderboardIds));
  Reply reply = Post(kRefreshPath, form, kTimeoutSeconds);
  // Named first: g++ 12 destroys the temporaries of a co_yield expression twice.
  engine::WaitUntil replied([reply] { return reply->has_value(); });
  co_yield std::move(replied);

  // The wait ends only when the slot holds a value, so both dereferences are valid, and the local
  // share keeps the result alive.
  const engine::HttpResult& result = **reply;
  onRefresh(result.status == 200 ? TakeRefreshReply(result) : std::nullopt);
}

std::optional<std::vector<LeaderboardDTO>> QelGmLeaderboard::TakeRefreshReply(const engine::HttpResult& result) const {
  engine::json::ParseResult parsed = engine::json::Parse(result.body);
  const Object* body = parsed ? parsed.value->TryGetObject() : nullptr;
  if (body == nullptr) {
    log_.Error(Failure("Refresh Leaderboard Data request failed\n", result));
    return std::nullopt;
  }
  log_.Debug(Failure("Refresh Leaderboard Data request Succeed\n", result));
  // Pushed before the boards are looked at, so rewards are handed over even when the boards are
  // missing or unreadable.
  if (const Value* rewards = body->Find("rewards")) PushRewards(*rewards);
  const Value* boards = body->Find("leaderboards");
  // A reply without boards ends as nullopt with no error logged; boards of a wrong kind or with
  // broken text are logged below.
  if (boards == nullptr) return std::nullopt;
  std::optional<std::vector<LeaderboardDTO>> collection =
      boards->IsString() ? ReadLeaderboards(boards->AsString()) : std::nullopt;
  if (!collection) log_.Error(Failure("Refresh Leaderboard Data request failed\n", result));
  return collection;
}

engine::Routine QelGmLeaderboard::GetRankingList(RankingCallback onDataLoad, std::vector<int> leaderboardIds) {
  if (!QelGm::IsInitialized()) {
    onDataLoad(std::nullopt);
    co_return;
  }
  engine::HttpForm form = BaseForm();
  form.AddField("leaderboards", GetUpdateIdRequest(leaderboardIds));
  log_.Info("Sending GetRankingList request for " + GetUpdateIdRequest(leaderboardIds));
  Reply reply = Post(kRankingListPath, form, kTimeoutSeconds);
  engine::WaitUntil replied([reply] { return reply->has_value(); });
  co_yield std::move(replied);

  const engine::HttpResult& result = **reply;
  onDataLoad(result.status == 200 ? ReadRankingListReply(result) : std::nullopt);
}

std::optional<std::vector<RankingDTO>> QelGmLeaderboard::ReadRankingListReply(const engine::HttpResult& result) const {
  std::optional<LeaderboardRankingCollectionDTO> rankings = ReadArray<LeaderboardRankingCollectionDTO>(result.body);
  if (!rankings) {
    log_.Error(Failure("Get Ranking List request failed.\n", result));
    return std::nullopt;
  }
  log_.Debug(Failure("Get Ranking List request succeed\n", result));
  log_.Info("Getting ranking lists for " + std::to_string(rankings->Leaderboards().size()) + " leaderboards.");
  for (const RankingDTO& ranking : rankings->Leaderboards())
    log_.Info("Leaderboard " + std::to_string(ranking.LeaderBoardId()) +
              ", player count: " + std::to_string(ranking.Players().size()));
  return rankings->Leaderboards();
}

engine::Routine QelGmLeaderboard::IncreaseScore(IncreaseCallback onRankChange, int deltaScore,
                                                std::vector<int> leaderboardIds) {
  if (!QelGm::IsInitialized() || !Controllers::InternetConnectionController::HasConnection()) {
    log_.Error("!QelGm.IsInitialized || !InternetConnectionController.HasConnection", "IncreaseScore");
    // Nothing has been queued at this point, so the second argument, which tells whether the
    // request is kept for re-sending, is false.
    onRankChange(std::nullopt, false);
    co_return;
  }
  // Kept as a record so that a failed request can be queued with the very same form, including the
  // profile as it was at the first attempt.
  WebRequestCache request;
  request.Uri = kIncreaseScorePath;
  request.Data = BaseForm();
  request.Data.AddField("leaderboards", GetUpdateIdRequest(leaderboardIds));
  request.Data.AddField("playerData", ProfileText());
  request.Data.AddField("deltaScore", std::to_string(deltaScore));
  request.Timeout = kTimeoutSeconds;
  log_.Info("Sending IncreaseScore request for " + GetUpdateIdRequest(leaderboardIds));
  Reply reply = Post(request.Uri, request.Data, request.Timeout);
  engine::WaitUntil replied([reply] { return reply->has_value(); });
  co_yield std::move(replied);

  const engine::HttpResult& result = **reply;
  // 400 means the backend saw the request and refused it: sending it again would not change that.
  const bool resend = result.status != 200 && result.status != 400;
  log_.Info(std::string("Should Resend webRequest: ") + (resend ? "True" : "False"));
  if (resend) nonSentRequests_.push_back(std::move(request));
  if (result.status != 200) {
    onRankChange(std::nullopt, resend);
    co_return;
  }
  // A 200 with an unreadable body reports nullopt and false: the backend answered the request, and
  // sending it again could count the score twice.
  onRankChange(ReadIncreaseScoreReply(result), false);
}

std::optional<std::vector<IncreaseScoreRankingDTO>> QelGmLeaderboard::ReadIncreaseScoreReply(
    const engine::HttpResult& result) const {
  std::optional<IncreaseScoreResponseDTO> response = ReadArray<IncreaseScoreResponseDTO>(result.body);
  if (!response) {
    log_.Error(Failure("IncreaseScore response is invalid\n", result));
    return std::nullopt;
  }
  std::vector<int> replyIds;
  for (const IncreaseScoreRankingDTO& ranking : response->Leaderboards()) replyIds.push_back(ranking.LeaderBoardId());
  log_.Info("Increase score response came for " + GetUpdateIdRequest(replyIds));
  return response->Leaderboards();
}

engine::Routine QelGmLeaderboard::IncreaseScore() {
  if (nonSentRequests_.empty()) co_return;
  // The head stays queued while it is in flight and is used only before the wait; increases that
  // fail meanwhile are added behind it.
  const WebRequestCache& head = nonSentRequests_.front();
  Reply reply = Post(head.Uri, head.Data, head.Timeout);
  engine::WaitUntil replied([reply] { return reply->has_value(); });
  co_yield std::move(replied);
  const int status = (*reply)->status;
  // Other statuses leave the head in front for the next try, so later requests wait behind it.
  // Emptiness is checked again because the queue may have changed during the wait.
  if ((status == 200 || status == 400) && !nonSentRequests_.empty()) nonSentRequests_.pop_front();
}

// Runs without end. Each pass starts at most one re-send, so three queued requests need at least
// three passes, kResendInterval apart.
engine::Routine QelGmLeaderboard::EmptyNonSentRequests() {
  using QelCoroutine::CoroutineController;
  while (true) {
    // The fixed key keeps one re-send in flight, so the head is never posted twice at once.
    if (!nonSentRequests_.empty() && !CoroutineController::IsCoroutineRunning(kResendKey))
      CoroutineController::StartCoroutine(IncreaseScore(), std::string(kResendKey));
    engine::WaitForSeconds wait(kResendInterval);
    co_yield std::move(wait);
  }
}

}  // namespace Qelvane::Plugins::QelLeaderboard
