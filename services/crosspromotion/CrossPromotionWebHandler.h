#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
struct HttpResult;
}

namespace Qelvane::Plugins::QelGameMaster {

struct CrossPromotionData;

/// The cross promotion's requests. The next-promotion fetch and the click tracker go to the backend of the current
/// HTTP client; a promotion's own addresses (impression, attribution click) are fetched only over https (plain
/// http only to this machine), as they come from a reply. Each is sent once; failures are only logged.
class CrossPromotionWebHandler {
 public:
  /// The next-promotion fetch's path under the backend base URL.
  static constexpr const char* kGetPromotionPath = "/crossPromotion/getPromotion";
  /// The click tracker's path under the backend base URL.
  static constexpr const char* kClickPath = "/crossPromotion/click";

  CrossPromotionWebHandler() = delete;

  /// POSTs the fetch of the next promotion: the player id's low 32 bits as a signed number, the game, the shown
  /// ids joined with ",", the platform and, when not empty, the promotion just shown. onReply runs with the result.
  static void RequestNextPromotion(const std::vector<std::string>& shownPromotions,
                                   const std::string& lastPromotionId,
                                   std::function<void(const engine::HttpResult&)> onReply);
  /// GETs the click tracker with the full player id and the escaped promotion id.
  static void SendClick(const CrossPromotionData& data);
  /// GETs the promotion's impression address, when it has one; the reply is not read.
  static void SendImpression(const CrossPromotionData& data);
  /// GETs the promotion's attribution click address.
  static void SendAttributionClick(const CrossPromotionData& data);

  /// The player id as the next-promotion fetch sends it: its low 32 bits read as a signed number.
  static int32_t LowPlayerId(int64_t playerId);
};

}  // namespace Qelvane::Plugins::QelGameMaster
