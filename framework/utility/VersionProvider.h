#pragma once

#include <string>
#include <string_view>
#include <utility>

/// The build's version facts. Until the game has a resource loader, Instance is a fresh one with the defaults.
class VersionProvider {
 public:
  /// Name of the version asset among the build's resources.
  static constexpr std::string_view versionSettingsAssetName = "Version";
  /// Folder of the version asset.
  static constexpr std::string_view versionSettingsPath = "Resources";
  /// File extension of the version asset.
  static constexpr std::string_view versionSettingsAssetExtension = ".asset";

  /// The process-wide version facts, made on first use and kept for the whole run.
  static VersionProvider& Instance();

  /// The commit the build was made from; "none-auto" unless the build says otherwise.
  const std::string& Commit() const { return commit_; }
  /// Replaces the commit text.
  void SetCommit(std::string commit) { commit_ = std::move(commit); }
  /// The build's number; 1 unless the build says otherwise.
  int BuildNumber() const { return buildNumber_; }
  /// Replaces the build number.
  void SetBuildNumber(int buildNumber) { buildNumber_ = buildNumber; }

 private:
  std::string commit_ = "none-auto";
  int buildNumber_ = 1;
};
