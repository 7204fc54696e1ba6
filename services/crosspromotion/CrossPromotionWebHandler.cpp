/*
 * Builds and sends the cross promotion's HTTP requests. Requests to the game's own backend use a
 * relative path, while addresses that belong to a promotion must pass MayFetch before anything is
 * sent to them. Each method takes the current HTTP client through Client() at the moment of
 * sending and gives up after a logged error when there is none. No state is kept between calls,
 * and results reach only the callbacks.
 */
#include "services/crosspromotion/CrossPromotionWebHandler.h"

#include "core/config/GameConfig.h"
#include "core/config/QelGameConfig.h"
#include "core/config/StoreUrl.h"
#include "core/gm/QelGm.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpForm.h"
#include "engine/net/UrlPolicy.h"
#include "framework/log/QelLog.h"
#include "services/crosspromotion/CrossPromotionData.h"

namespace Qelvane::Plugins::QelGameMaster {
namespace {

using Game::Scripts::Models::GameConfig;
using Models::QelGameConfig;

QelLog::QelLog& Log() {
  static QelLog::QelLog log("CrossPromotionWebHandler", QelLog::DebugLevels::Warning);
  return log;
}

// The text passed in completes the logged sentence, so callers name the request as a noun phrase
// and need only test for null.
engine::HttpClient* Client(const char* what) {
  engine::HttpClient* client = engine::HttpClient::TryCurrent();
  if (client == nullptr) engine::Log::Error(std::string("There is no HTTP client; the ") + what + " is not sent.");
  return client;
}

// A reply's address is fetched only when it is https (or plain http to this machine); anything else is said once.
bool MayFetch(const std::string& url, const char* what, const CrossPromotionData& data) {
  if (engine::IsHttpsOrLoopbackHttp(url)) return true;
  // The id is percent-encoded so that line breaks or odd characters in it cannot distort the log
  // entry.
  engine::Log::Error(std::string("The ") + what + " address of cross promotion " + Models::PercentEncode(data.Id) +
                     " is refused: only https addresses are fetched.");
  return false;
}

}  // namespace

int32_t CrossPromotionWebHandler::LowPlayerId(int64_t playerId) {
  // The unsigned steps cut off the high half without signed overflow, and the last cast reads the
  // rest as two's complement. For example, 4294967297 gives 1 and 3000000000 gives -1294967296.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(playerId) & 0xffffffffu));
}

void CrossPromotionWebHandler::RequestNextPromotion(const std::vector<std::string>& shownPromotions,
                                                    const std::string& lastPromotionId,
                                                    std::function<void(const engine::HttpResult&)> onReply) {
  engine::HttpClient* client = Client("next cross promotion request");
  // Without a client the method ends here and onReply is not called, so a caller must not count on
  // a reply.
  if (client == nullptr) return;
  // Ids "a" and "b" become "a,b". With no ids the field is still sent, with an empty value.
  std::string shown;
  for (const std::string& id : shownPromotions) {
    if (!shown.empty()) shown += ',';
    shown += id;
  }
  engine::HttpForm form;
  form.AddField("playerId", std::to_string(LowPlayerId(QelGm::PlayerId())));
  form.AddField("gameId", std::to_string(GameConfig::Instance().GameId()));
  form.AddField("shownPromotions", shown);
  form.AddField("platform", std::to_string(QelGameConfig::PlatformId()));
  if (!lastPromotionId.empty()) form.AddField("lastPromotionId", lastPromotionId);
  client->Post(kGetPromotionPath, form, std::move(onReply));
}

void CrossPromotionWebHandler::SendClick(const CrossPromotionData& data) {
  engine::HttpClient* client = Client("cross promotion click");
  if (client == nullptr) return;
  std::string path = kClickPath;
  path += "?playerId=" + std::to_string(QelGm::PlayerId());
  path += "&gameId=" + std::to_string(GameConfig::Instance().GameId());
  // Only the id needs escaping, as the other parameters are plain decimal numbers.
  path += "&promotionId=" + Models::PercentEncode(data.Id);
  path += "&platform=" + std::to_string(QelGameConfig::PlatformId());
  // The callback captures nothing, so the reply may arrive after the promotion data is gone.
  client->Get(path, [](const engine::HttpResult& result) {
    if (result.status == 200) {
      Log().Warning("Qel Ad Click Request Succeeded");
    } else {
      Log().Warning("Qel Ad Click Request Failed: " +
                    (result.error.empty() ? "HTTP " + std::to_string(result.status) : result.error));
    }
  });
}

void CrossPromotionWebHandler::SendImpression(const CrossPromotionData& data) {
  // The empty test comes first because a promotion without an impression address is a normal case
  // and should not be logged as a refusal.
  if (data.ImpressionUrl.empty() || !MayFetch(data.ImpressionUrl, "impression", data)) return;
  if (engine::HttpClient* client = Client("cross promotion impression"))
    client->GetUrl(data.ImpressionUrl, [](const engine::HttpResult&) {});
}

void CrossPromotionWebHandler::SendAttributionClick(const CrossPromotionData& data) {
  if (!MayFetch(data.AttributionUrl, "attribution click", data)) return;
  engine::HttpClient* client = Client("cross promotion attribution click");
  if (client == nullptr) return;
  client->GetUrl(data.AttributionUrl, [](const engine::HttpResult& result) {
    if (result.status == 200) {
      Log().Warning("Attribution click tracking request succeeded");
    } else {
      Log().Warning("Attribution click tracking request failed: " +
                    (result.error.empty() ? "HTTP " + std::to_string(result.status) : result.error));
    }
  });
}

}  // namespace Qelvane::Plugins::QelGameMaster
