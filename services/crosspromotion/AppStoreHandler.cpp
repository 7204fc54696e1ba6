#include "services/crosspromotion/AppStoreHandler.h"

#include "core/config/QelGameConfig.h"
#include "core/config/StoreUrl.h"
#include "engine/device/AppInfo.h"
#include "engine/device/Device.h"
#include "framework/log/QelLog.h"

namespace Qelvane::Plugins::QelGameMaster {
namespace {

QelLog::QelLog& Log() {
  static QelLog::QelLog log("AppStoreHandler", QelLog::DebugLevels::Info);
  return log;
}

// The text after the first separator up to the next one or any of the stops, or none when there is no separator.
std::string_view SecondPiece(std::string_view text, char separator, std::string_view stops) {
  const size_t first = text.find(separator);
  if (first == std::string_view::npos) return {};
  text.remove_prefix(first + 1);
  return text.substr(0, text.find_first_of(stops));
}

}  // namespace

std::string AppStoreHandler::StoreIdOf(std::string_view storeUrl) {
  if (engine::AppInfo::Platform() == engine::RuntimePlatform::IPhonePlayer)
    return std::string(SecondPiece(storeUrl.substr(0, storeUrl.find('?')), 'd', "d"));
  // A query goes on after the id ("&hl=en"), so the id also ends at "&" or "#".
  return std::string(SecondPiece(storeUrl, '=', "=&#"));
}

bool AppStoreHandler::openAppInStore(std::string_view bundleId, std::string* failure) {
  const std::string url = Models::BuildMarketUrl(Models::QelGameConfig::Deployment().androidStoreHost, bundleId);
  if (url.empty()) {
    if (failure != nullptr) *failure = "no store page can be built for this store id";
    return false;
  }
  Log().Info("Opening the store page of " + std::string(bundleId));
  engine::Device::GetStorePageOpener().Open(url);
  return true;
}

}  // namespace Qelvane::Plugins::QelGameMaster
