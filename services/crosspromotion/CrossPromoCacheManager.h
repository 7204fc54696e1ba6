#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "framework/log/QelLog.h"
#include "services/crosspromotion/CrossPromotionData.h"

namespace Qelvane::Plugins::QelGameMaster {

/// Keeps the promotion videos as files of the temporary cache, one per promotion id in "QelCrossPromo", with the
/// index of every promotion seen in the preference entry "CachedCrossPromotions". A replaced video waits in
/// "Recycle" until the next Initialize deletes that folder. All static; the index lives for the run.
class CrossPromoCacheManager {
 public:
  using OnComplete = std::function<void(const CrossPromotionData&)>;

  static constexpr const char* InfoKey = "CachedCrossPromotions";
  static constexpr const char* CacheFolderName = "QelCrossPromo";
  static constexpr const char* RecycleFolderName = "Recycle";
  /// The largest video taken, bytes.
  static constexpr size_t kMaxVideoBytes = 64 * 1024 * 1024;

  CrossPromoCacheManager() = delete;

  /// Deletes "Recycle" and loads the index; each stored local path is rebuilt from the cache folder and the
  /// promotion's file name (empty when that file is gone), never taken as stored.
  static void Initialize();
  /// Looks the promotion up in the index by id, adds it when new, downloads its video when it is new, its video
  /// address changed or its file is gone, and ends with onComplete(the indexed record). A known id keeps its first
  /// record; only its video address follows the new one. Run one at a time.
  static engine::Routine CacheCrossPromotion(CrossPromotionData crossPromo, OnComplete onComplete);
  /// The indexed record of the id; null when there is none. Valid until the index changes.
  static const CrossPromotionData* GetCachedPromo(const std::string& promotionId);
  /// Writes the index to "CachedCrossPromotions".
  static void SaveInfo();
  /// The index as loaded and changed since.
  static const CrossPromotionCacheInfo& Info();

  /// The file name of a promotion's video: the id when it is 1 to 64 letters, digits, "_" and "-", otherwise a
  /// hash of it; followed by the video address's extension when that is ".mp4", ".webm" or ".mov" (any case,
  /// written lower case), else by nothing, as the player reads the container from the bytes.
  static std::string CachedFileName(std::string_view promotionId, std::string_view videoUrl);

 private:
  static CrossPromotionData* Find(const std::string& promotionId);
  static engine::Routine DownloadAndCacheCrossPromoVideo(std::string promotionId, std::string videoUrl,
                                                         std::string previousVideoUrl);
  static void Recycle(const std::string& fileName);
};

}  // namespace Qelvane::Plugins::QelGameMaster
