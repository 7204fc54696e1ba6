/*
 * Caches one video file per promotion id and keeps the index that tells where each file lies.
 * Initialize has to run first, since it replaces the whole index with the stored one.
 * CacheCrossPromotion then decides whether a video must be fetched, and the download routine waits
 * for the reply, moves older files to the recycle folder, writes the new one and saves the index.
 * The methods share one static list without a lock, so a record pointer has to be looked up again
 * after a wait.
 */
#include "services/crosspromotion/CrossPromoCacheManager.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <utility>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlPolicy.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "services/download/QelCache.h"

namespace Qelvane::Plugins::QelGameMaster {
namespace {

using QelDownload::QelCache;

constexpr size_t kMaxPlainIdLength = 64;

QelLog::QelLog& Log() {
  static QelLog::QelLog log("CrossPromoCacheManager", QelLog::DebugLevels::Warning);
  return log;
}

// Built on first use, so it does not depend on the order in which other statics are set up.
CrossPromotionCacheInfo& Index() {
  static CrossPromotionCacheInfo info;
  return info;
}

// Keeps "." and "/" out of a name built from the id, so the id cannot point outside the cache
// folder. The cast matters because isalnum is undefined for negative char values.
bool IsPlainId(std::string_view id) {
  if (id.empty() || id.size() > kMaxPlainIdLength) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
  });
}

// FNV-1a: xor first, then multiply, with overflow wrapping modulo 2^64. The result becomes part of
// file names, so a changed constant or order would leave files already cached under names that are
// no longer found.
uint64_t Fnv1a64(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// The text from the last "." of the address's last path segment, without its query or fragment.
std::string ExtensionOf(std::string_view url) {
  const size_t scheme = url.find("://");
  if (scheme != std::string_view::npos) {
    url.remove_prefix(scheme + 3);
    url.remove_prefix(std::min(url.find('/'), url.size()));
  }
  url = url.substr(0, url.find_first_of("?#"));
  // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so nothing is removed.
  url.remove_prefix(std::min(url.rfind('/') + 1, url.size()));
  const size_t dot = url.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string extension(url.substr(dot));
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// 32 lower-case hexadecimal digits in groups 8-4-4-4-12.
std::string NewGuid() {
  static std::mt19937_64 generator{std::random_device{}()};
  const uint64_t high = generator();
  const uint64_t low = generator();
  // 32 digits, 4 hyphens and the closing zero make 37.
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffull));
  return text;
}

}  // namespace

std::string CrossPromoCacheManager::CachedFileName(std::string_view promotionId, std::string_view videoUrl) {
  std::string name;
  if (IsPlainId(promotionId)) {
    name = promotionId;
  } else {
    // 16 digits and the closing zero. The id "a/b" is not plain, so its name is "promo-" and 16
    // hexadecimal digits.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a64(promotionId)));
    name = "promo-";
    name += hash;
  }
  const std::string extension = ExtensionOf(videoUrl);
  // An ending outside this list is dropped, so no other text from the address reaches the file
  // name: "clip.php" adds nothing.
  if (extension == ".mp4" || extension == ".webm" || extension == ".mov") name += extension;
  return name;
}

void CrossPromoCacheManager::Initialize() {
  QelCache::Instance().DeleteDirectory(RecycleFolderName);
  Log().Info("Cleared unused cross promotion cache directory");
  const std::string stored = engine::PlayerPrefs::Store().GetString(InfoKey);
  std::optional<CrossPromotionCacheInfo> loaded = CrossPromotionCacheInfo::FromJson(stored);
  // An empty text is no failure, as FromJson answers it with an empty index; the error is for text
  // that holds no index.
  if (!loaded) {
    engine::Log::Error("The stored cross promotion cache index does not read; it starts empty.");
    loaded.emplace();
  }
  // Uses the same naming as the download, so Id "abc" with a video "v.MP4" is looked for as
  // "abc.mp4". The name is appended directly, so the folder path has to end in a separator.
  for (CrossPromotionData& promotion : loaded->Promotions) {
    const std::string name = CachedFileName(promotion.Id, promotion.VideoUrl);
    promotion.CachedVideoLocalPath = QelCache::Instance().DoesFileExist(CacheFolderName, name)
                                         ? QelCache::FolderPath(CacheFolderName) + name
                                         : std::string();
  }
  // Frees the former records; pointers from GetCachedPromo do not survive this.
  Index() = std::move(*loaded);
  Log().Info("Cross Promotion Cache Manager initialized!");
}

const CrossPromotionCacheInfo& CrossPromoCacheManager::Info() { return Index(); }

CrossPromotionData* CrossPromoCacheManager::Find(const std::string& promotionId) {
  auto& promotions = Index().Promotions;
  auto found = std::find_if(promotions.begin(), promotions.end(),
                            [&](const CrossPromotionData& promotion) { return promotion.Id == promotionId; });
  return found == promotions.end() ? nullptr : &*found;
}

const CrossPromotionData* CrossPromoCacheManager::GetCachedPromo(const std::string& promotionId) {
  return Find(promotionId);
}

void CrossPromoCacheManager::SaveInfo() { engine::PlayerPrefs::Store().SetString(InfoKey, Index().ToJson()); }

// The promotion is taken by value because the routine outlives the call that created it.
engine::Routine CrossPromoCacheManager::CacheCrossPromotion(CrossPromotionData crossPromo, OnComplete onComplete) {
  const std::string id = crossPromo.Id;
  CrossPromotionData* indexed = Find(id);
  std::optional<engine::Routine> download;
  if (indexed == nullptr) {
    // A path that came with the incoming record says nothing about this cache, so it is dropped
    // before indexing.
    crossPromo.CachedVideoLocalPath.clear();
    Index().Promotions.push_back(crossPromo);
    download = DownloadAndCacheCrossPromoVideo(id, crossPromo.VideoUrl, {});
  } else if (indexed->VideoUrl != crossPromo.VideoUrl) {
    // The index takes the new address before the download starts, since the download gives up when
    // the record's address differs from the one it fetched. The old address goes along to find the
    // old file.
    std::string previous = std::exchange(indexed->VideoUrl, crossPromo.VideoUrl);
    download = DownloadAndCacheCrossPromoVideo(id, crossPromo.VideoUrl, std::move(previous));
  } else if (!QelCache::Instance().DoesFileExist(CacheFolderName, CachedFileName(id, indexed->VideoUrl))) {
    // The file went (cleared by the system, or never written): fetch it again rather than show nothing.
    indexed->CachedVideoLocalPath.clear();
    download = DownloadAndCacheCrossPromoVideo(id, indexed->VideoUrl, {});
  }
  if (download) co_yield std::move(*download);
  // The list may have grown or been replaced during the wait, so the earlier pointer is not
  // reused. onComplete also runs after a failed download, so its receiver has to expect an empty
  // local path.
  const CrossPromotionData* result = Find(id);
  if (onComplete && result != nullptr) onComplete(*result);
}

void CrossPromoCacheManager::Recycle(const std::string& fileName) {
  if (!QelCache::Instance().DoesFileExist(CacheFolderName, fileName)) return;
  // A fresh name for each move keeps two replaced videos of one promotion from colliding in the
  // recycle folder.
  QelCache::Instance().MoveFile(CacheFolderName, fileName, RecycleFolderName, NewGuid());
}

engine::Routine CrossPromoCacheManager::DownloadAndCacheCrossPromoVideo(std::string promotionId, std::string videoUrl,
                                                                        std::string previousVideoUrl) {
  if (!engine::IsHttpsOrLoopbackHttp(videoUrl)) {
    engine::Log::Error("The video address of cross promotion " + promotionId +
                       " is refused: videos are fetched over https only.");
    co_return;
  }
  engine::HttpClient* client = engine::HttpClient::TryCurrent();
  if (client == nullptr) {
    engine::Log::Error("There is no HTTP client; the cross promotion video is not fetched.");
    co_return;
  }
  // Shared by the callback and the wait, so the callback still has a place to write if this
  // routine is destroyed before the reply comes.
  auto reply = std::make_shared<std::optional<engine::HttpResult>>();
  client->GetUrl(videoUrl, [reply](const engine::HttpResult& done) { *reply = done; },
                 {.maxReplyBytes = kMaxVideoBytes});
  // Named first: g++ 12 destroys the temporaries of a co_yield expression twice.
  engine::WaitUntil replied([reply] { return reply->has_value(); });
  co_yield std::move(replied);

  const engine::HttpResult& result = **reply;
  if (result.status != 200) {
    Log().Warning("Status: " + std::to_string(result.status) + " - " + result.error);
    co_return;
  }
  // No wait follows from here on, so the pointer holds until the record is updated.
  CrossPromotionData* record = Find(promotionId);
  if (record == nullptr || record->VideoUrl != videoUrl) co_return;  // the index moved on while this was fetched
  QelCache::Instance().CreateCacheIfNotExist(CacheFolderName);
  const std::string name = CachedFileName(promotionId, videoUrl);
  if (!previousVideoUrl.empty()) {
    // When ".mp4" gives way to ".webm" the names differ and both "abc.mp4" and "abc.webm" are
    // recycled if present. With the same extension the single move below is enough.
    const std::string previousName = CachedFileName(promotionId, previousVideoUrl);
    if (previousName != name) Recycle(previousName);
  }
  Recycle(name);
  // A failed write leaves the path empty; the next CacheCrossPromotion finds no file and fetches
  // again.
  record->CachedVideoLocalPath = QelCache::Instance().WriteFile(CacheFolderName, name, result.body).value_or("");
  SaveInfo();
}

}  // namespace Qelvane::Plugins::QelGameMaster
