#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/log/QelLog.h"

namespace app {

/// Whether reachability is forced for the run.
enum class Reachability { System, Offline, Online };

/// Size of the game's window in pixels.
struct WindowSize {
  int width = 0;
  int height = 0;
};

/// The command line shared by the windowed game and the headless runner.
struct AppOptions {
  /// Folder of the save and the caches.
  std::filesystem::path dataDir;
  /// Simulated seconds to run before quitting through the normal quit path.
  double seconds = 30.0;
  /// Matches to play before quitting; when set, the run ends after the last of them whatever seconds says.
  std::optional<int> matches;
  /// Seed of the engine's random generator; none: the built-in default.
  std::optional<uint64_t> seed;
  Reachability reachability = Reachability::System;
  /// Backend base URL; empty: the configured one.
  std::string backendUrl;
  /// When set, the framework's debug switch is on and messages below this level are dropped.
  std::optional<Qelvane::Plugins::QelLog::DebugLevels> logLevel;
  /// Window size from --window; none: the window's default. Windowed game only.
  std::optional<WindowSize> window;
  /// Where --screenshot writes the PNG of the last frame after the simulated seconds; empty: a live window.
  /// Windowed game only.
  std::filesystem::path screenshot;
  /// Where --screenshots writes <content type>.png the first time each screen is fully open, over --seconds
  /// simulated seconds; empty: none. Windowed game only.
  std::filesystem::path screenshotsDir;
  bool showHelp = false;
};

/// Either the options or the reason they could not be read.
struct ParsedOptions {
  AppOptions options;
  std::string error;
  bool ok() const { return error.empty(); }
};

/// Reads the arguments after the program name; every bad value gets a message that names the flag.
ParsedOptions ParseOptions(const std::vector<std::string>& arguments);
/// $XDG_DATA_HOME/zintar, else ~/.local/share/zintar.
std::filesystem::path DefaultDataDir();
/// The usage text printed for --help and after an error.
std::string UsageText(const std::string& program);

}  // namespace app
