#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Engine.h"

namespace engine {

class MainThreadDispatcher;

/// The ad formats the mediation SDK serves.
enum class AdKind : int { Banner = 0, Interstitial = 1, RewardedVideo = 2 };

/// What the next load of a format does.
struct AdLoadScript {
  enum class Outcome { Fill, NoFill, Fail };
  /// Whether the network fills, has no ad ("No ads found") or fails (a network error).
  Outcome outcome = Outcome::Fill;
  /// s from the request to its answer.
  double delaySeconds = 1.0;
  /// s after a fill until the loaded ad expires unshown; 0 keeps it.
  double expiresAfterSeconds = 0.0;
};

/// What the next show of a format does.
struct AdShowScript {
  /// The show fails: a rewarded video reports a play failure, an interstitial never appears.
  bool fails = false;
  /// s the ad stays on screen before the player closes it.
  double showSeconds = 3.0;
  /// s of a rewarded video's reward relative to its close (negative: before it); none: the player skips it.
  std::optional<double> rewardFromClose = -0.5;
};

/// One request the SDK was given, for tests and the log.
struct AdRequestRecord {
  AdKind kind = AdKind::Banner;
  std::string adUnitId;
  /// The targeting keywords sent with it.
  std::string keywords;
  /// A banner refresh rather than a first request.
  bool refresh = false;
  /// s of the engine's clock when asked.
  double at = 0.0;
};

/// The start settings of the SDK.
struct AdMediationConfig {
  /// The user id handed to the rewarded adapter of the network that needs one; never logged.
  std::string adapterUserId;
};

/// The platform's ad-mediation SDK. This desktop stand-in behaves like one: every load is answered later (after
/// its script's delay of the engine's clock, which is virtual in the headless program) and every callback comes
/// through the main-thread dispatcher, so the game hears it at the start of a later frame. By default each load
/// fills after a second, a shown ad stays up for three seconds and a rewarded video rewards before its close; a load
/// while the device is offline fails. Tests script fills, failures, delays, expiries, failed shows and the reward's
/// timing per format. Ad-unit ids are 32 hexadecimal digits, as the mediation service hands them out; others fail.
/// Owned by the bring-up, after the dispatcher, which it needs to outlive it; the newest one is current.
class AdMediationSdk {
 public:
  AdMediationSdk(Engine& engine, MainThreadDispatcher& dispatcher);
  ~AdMediationSdk();
  AdMediationSdk(const AdMediationSdk&) = delete;
  AdMediationSdk& operator=(const AdMediationSdk&) = delete;

  /// The SDK of the running program, or null.
  static AdMediationSdk* Current();

  /// Whether Start ran.
  bool IsStarted() const { return started_; }
  /// Starts the SDK; SdkInitialized follows with the banner ad-unit id given (may be empty).
  void Start(const AdMediationConfig& config, const std::string& adUnitId);
  /// 0 silences the SDK's own lines; anything else lets it log what it is asked.
  void SetLogLevel(int level) { logLevel_ = level; }
  /// The adapter user id of the last start.
  const std::string& AdapterUserId() const { return config_.adapterUserId; }

  /// Prepares the format's network adapters for these ad units; requests for others fail.
  void LoadPlugins(AdKind kind, const std::vector<std::string>& adUnitIds);
  /// Asks for a banner of the size (points) at the bottom centre; it shows by itself once loaded.
  void RequestBanner(const std::string& adUnitId, int width, int height);
  /// Loads a new ad into the banner; like a first load, it shows by itself once loaded.
  void RefreshBanner(const std::string& adUnitId, const std::string& keywords, const std::string& userDataKeywords);
  /// Shows or hides the banner.
  void ShowBanner(const std::string& adUnitId, bool show);
  /// Asks for an interstitial.
  void RequestInterstitial(const std::string& adUnitId, const std::string& keywords,
                           const std::string& userDataKeywords);
  /// Shows the loaded interstitial; it is used up.
  void ShowInterstitial(const std::string& adUnitId);
  /// Asks for a rewarded video; latitude and longitude 99999 mean no location.
  void RequestRewardedVideo(const std::string& adUnitId, const std::string& keywords, double latitude = 99999.0,
                            double longitude = 99999.0, const std::string& customerId = "");
  /// Shows the loaded rewarded video; it is used up.
  void ShowRewardedVideo(const std::string& adUnitId, const std::string& customData = "");

  /// Callbacks, each raised on the main thread from the dispatcher's drain.
  EventView<std::string> SdkInitialized() { return sdkInitialized_.View(); }
  EventView<std::string, float> BannerLoaded() { return bannerLoaded_.View(); }
  EventView<std::string, std::string> BannerFailed() { return bannerFailed_.View(); }
  EventView<std::string> InterstitialLoaded() { return interstitialLoaded_.View(); }
  EventView<std::string, std::string> InterstitialFailed() { return interstitialFailed_.View(); }
  EventView<std::string> InterstitialShown() { return interstitialShown_.View(); }
  EventView<std::string> InterstitialExpired() { return interstitialExpired_.View(); }
  EventView<std::string> InterstitialDismissed() { return interstitialDismissed_.View(); }
  EventView<std::string> RewardedLoaded() { return rewardedLoaded_.View(); }
  EventView<std::string, std::string> RewardedFailed() { return rewardedFailed_.View(); }
  EventView<std::string> RewardedShown() { return rewardedShown_.View(); }
  /// (ad-unit id, reward label, amount).
  EventView<std::string, std::string, float> RewardedReceivedReward() { return rewardedReward_.View(); }
  EventView<std::string> RewardedClicked() { return rewardedClicked_.View(); }
  EventView<std::string> RewardedExpired() { return rewardedExpired_.View(); }
  EventView<std::string> RewardedClosed() { return rewardedClosed_.View(); }
  EventView<std::string, std::string> RewardedFailedToPlay() { return rewardedFailedToPlay_.View(); }
  /// (ad-unit id, the impression record as JSON text) for every ad put on screen.
  EventView<std::string, std::string> ImpressionTracked() { return impressionTracked_.View(); }

  /// The next load of the format follows this script (scripts queue up, one per load).
  void ScriptLoad(AdKind kind, AdLoadScript script) { loadScripts_[Index(kind)].push_back(script); }
  /// The next show of the format follows this script.
  void ScriptShow(AdKind kind, AdShowScript script) { showScripts_[Index(kind)].push_back(script); }
  /// Loads and shows without a script of their own follow these.
  void SetDefaultLoad(AdLoadScript script) { defaultLoad_ = script; }
  void SetDefaultShow(AdShowScript script) { defaultShow_ = script; }

  /// Every request so far, in order.
  const std::vector<AdRequestRecord>& Requests() const { return requests_; }
  /// Whether the banner of the id is loaded and on screen.
  bool IsBannerShown(const std::string& adUnitId) const;
  /// Interstitials and rewarded videos put on screen so far.
  int ShownCount(AdKind kind) const { return shownCounts_[Index(kind)]; }
  /// Whether an interstitial or rewarded video is on screen.
  bool IsShowing() const { return showing_ > 0; }

 private:
  struct Pending {
    double at;
    uint64_t order;
    std::function<void()> fire;
  };

  static size_t Index(AdKind kind) { return static_cast<size_t>(kind); }
  double Now() const;
  /// Hands the action to the dispatcher after s seconds of the engine's clock.
  void After(double seconds, std::function<void()> action);
  void Tick();
  AdLoadScript NextLoad(AdKind kind);
  AdShowScript NextShow(AdKind kind);
  void Load(AdKind kind, const std::string& adUnitId, const std::string& keywords, bool refresh);
  void Filled(AdKind kind, const std::string& adUnitId, double expiresAfter);
  void Failed(AdKind kind, const std::string& adUnitId, const std::string& error);
  void Impression(AdKind kind, const std::string& adUnitId);
  /// The failure text of a request the SDK cannot even send; empty when it can.
  std::string RefusalOf(AdKind kind, const std::string& adUnitId) const;
  void Say(const std::string& line) const;

  Engine& engine_;
  MainThreadDispatcher& dispatcher_;
  Engine::HookId hook_ = 0;
  bool started_ = false;
  int logLevel_ = 1;
  AdMediationConfig config_;
  std::set<std::string> plugins_[3];
  std::set<std::string> loaded_[3];
  std::map<std::string, uint64_t> loadGeneration_;
  std::map<std::string, bool> bannerShown_;
  std::deque<AdLoadScript> loadScripts_[3];
  std::deque<AdShowScript> showScripts_[3];
  AdLoadScript defaultLoad_;
  AdShowScript defaultShow_;
  std::vector<Pending> pending_;
  uint64_t nextOrder_ = 0;
  uint64_t nextGeneration_ = 0;
  // Callbacks already handed to the dispatcher check it, so none runs once the SDK is gone.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
  std::vector<AdRequestRecord> requests_;
  int shownCounts_[3] = {0, 0, 0};
  int showing_ = 0;

  Event<std::string> sdkInitialized_;
  Event<std::string, float> bannerLoaded_;
  Event<std::string, std::string> bannerFailed_;
  Event<std::string> interstitialLoaded_;
  Event<std::string, std::string> interstitialFailed_;
  Event<std::string> interstitialShown_;
  Event<std::string> interstitialExpired_;
  Event<std::string> interstitialDismissed_;
  Event<std::string> rewardedLoaded_;
  Event<std::string, std::string> rewardedFailed_;
  Event<std::string> rewardedShown_;
  Event<std::string, std::string, float> rewardedReward_;
  Event<std::string> rewardedClicked_;
  Event<std::string> rewardedExpired_;
  Event<std::string> rewardedClosed_;
  Event<std::string, std::string> rewardedFailedToPlay_;
  Event<std::string, std::string> impressionTracked_;
};

}  // namespace engine
