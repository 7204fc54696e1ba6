#pragma once

#include <string>
#include <string_view>

#include "engine/device/AppInfo.h"

namespace Qelvane::Models {

/// Whether the text is a store id: a reverse-domain package id such as "com.example.game" (letters, digits and
/// underscores in dot-separated parts, none of them empty) or a numeric store id.
bool IsValidStoreId(std::string_view id);

/// Whether the text is a bare host name for a store address: letters, digits and hyphens in dot-separated labels.
bool IsValidStoreHost(std::string_view host);

/// The text with every byte outside letters, digits and "-._~" written as %XX.
std::string PercentEncode(std::string_view text);

/// The app's store page: on iOS the iOS store's "/app/id" page, elsewhere the Android store's details page with
/// "?id=". The id must pass IsValidStoreId, else builtInId is used (logged); empty when the host is not configured.
std::string BuildStoreUrl(engine::RuntimePlatform platform, std::string_view androidStoreHost,
                          std::string_view iosStoreHost, std::string_view storeId, std::string_view builtInId);

/// Whether the text is a market package name: two or more dot-separated parts of letters, digits and underscores,
/// each starting with a letter, such as "com.example.game".
bool IsValidPackageName(std::string_view packageName);

/// The Android store's details page of another app at the configured host; empty (logged) when the host is not
/// configured or the package name does not pass IsValidPackageName. No fallback id: a bad name opens nothing.
std::string BuildMarketUrl(std::string_view androidStoreHost, std::string_view packageName);

}  // namespace Qelvane::Models
