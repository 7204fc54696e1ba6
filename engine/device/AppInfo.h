#pragma once

#include <string_view>

namespace engine {

/// The operating systems the game is built for; the phone ones are known by the backend and the stores.
enum class RuntimePlatform { Desktop, Android, IPhonePlayer };

/// Facts about this build of the application.
namespace AppInfo {

/// The product name: "zintar".
std::string_view ProductName();
/// The application version text, a decimal number such as "1.0".
std::string_view Version();
/// The platform this build runs on, fixed at compile time.
RuntimePlatform Platform();

}  // namespace AppInfo
}  // namespace engine
