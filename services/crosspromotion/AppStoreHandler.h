#pragma once

#include <string>
#include <string_view>

namespace Qelvane::Plugins::QelGameMaster {

/// Opens another app's page in the store through the device's store-page opener.
class AppStoreHandler {
 public:
  AppStoreHandler() = delete;

  /// Opens the store's details page of the package at the configured Android store host. A name that is no
  /// package name (see Models::IsValidPackageName) or a missing host opens nothing; false then, with the reason.
  static bool openAppInStore(std::string_view bundleId, std::string* failure = nullptr);

  /// The store id inside a promotion's store address: the "id" value of "...?id=com.example.game" (up to the next
  /// "=", "&" or "#"), or on iOS the text after the first "d" of the address before its query, up to the next
  /// "d". Empty when there is none.
  static std::string StoreIdOf(std::string_view storeUrl);
};

}  // namespace Qelvane::Plugins::QelGameMaster
