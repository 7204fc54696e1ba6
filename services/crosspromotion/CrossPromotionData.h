#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine::json {
class Object;
}

namespace Qelvane::Plugins::QelGameMaster {

/// One promoted game as the backend describes it, with where its video is cached.
struct CrossPromotionData {
  std::string Id;              ///< the promotion's id
  std::string GameId;          ///< the promoted game's id
  std::string GameName;        ///< shown under the video
  std::string ImpressionUrl;   ///< requested when the promotion is shown
  std::string StoreUrl;        ///< the promoted game's store page; its id is taken out of it
  std::string AttributionUrl;  ///< the attribution service's click tracker, requested on a tap
  std::string UrlScheme;       ///< known to the backend, never read; stays empty
  std::string CachedVideoLocalPath;  ///< full path of the cached video; empty until a download wrote it
  std::string VideoUrl;        ///< the promotion's video

  /// A record of the backend; none (logged) unless it holds all seven keys "id", "gameId", "videoUrl", "gameName",
  /// "impressionUrl", "storeUrl" and "adjustUrl". Each value is taken as its text.
  static std::optional<CrossPromotionData> FromBackendRecord(const engine::json::Object& record);

  /// The stored form: an object of the nine fields under their names ("AdjustUrl" for AttributionUrl).
  engine::json::Object ToStored() const;
  /// A stored record; none when it is not an object of texts with at least an "Id".
  static std::optional<CrossPromotionData> FromStored(const engine::json::Object& stored);

  bool operator==(const CrossPromotionData&) const = default;
};

/// The cache's index: every promotion seen, in the order first seen.
struct CrossPromotionCacheInfo {
  std::vector<CrossPromotionData> Promotions;

  /// {"Promotions":[...]} of the stored records.
  std::string ToJson() const;
  /// The index of a stored text; an empty text gives an empty index, and records that do not read are dropped
  /// (logged). None when the text is no such object.
  static std::optional<CrossPromotionCacheInfo> FromJson(const std::string& text);
};

}  // namespace Qelvane::Plugins::QelGameMaster
