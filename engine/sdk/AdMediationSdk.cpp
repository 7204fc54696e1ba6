/*
 * Plays the part of an ad SDK from scripts: loads and shows become timed actions, and the outcome
 * of each comes from a queued script or the default. A per-frame hook moves the actions that are
 * due to the main-thread dispatcher, which later runs them and so raises the events. A fill puts
 * the ad unit into the loaded set of its format; showing an interstitial or rewarded video takes
 * it out again, so each needs a new load. Plugins must be loaded for an ad unit, and the SDK
 * started, before its requests can succeed.
 */
#include "engine/sdk/AdMediationSdk.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/device/Reachability.h"
#include "engine/sdk/MainThreadDispatcher.h"

namespace engine {
namespace {

AdMediationSdk* current = nullptr;

// Indexed by the value of AdKind, so the order must match the enum.
constexpr const char* kKindNames[] = {"banner", "interstitial", "rewarded video"};

// Accepts digits and lower-case a to f only; an id with upper-case hex digits is rejected. The
// characters are taken as unsigned because the cctype functions are undefined for negative values.
bool IsAdUnitId(const std::string& id) {
  return id.size() == 32 &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); });
}

}  // namespace

AdMediationSdk::AdMediationSdk(Engine& engine, MainThreadDispatcher& dispatcher)
    : engine_(engine), dispatcher_(dispatcher) {
  current = this;
  hook_ = engine_.AddHook(FramePhase::Tweens, [this] { Tick(); });
}

// The hook captures this, so it has to go first. The current pointer is cleared only if it still
// names this object; destroying an older instance leaves a newer one current.
AdMediationSdk::~AdMediationSdk() {
  engine_.RemoveHook(hook_);
  if (current == this) current = nullptr;
}

AdMediationSdk* AdMediationSdk::Current() { return current; }

double AdMediationSdk::Now() const { return Time::RealtimeSinceStartupAsDouble(); }

// A negative delay counts as zero. Even a zero delay does not run the action here: it waits for a
// Tick and then for the dispatcher, so callers can finish their own state changes first.
void AdMediationSdk::After(double seconds, std::function<void()> action) {
  pending_.push_back({Now() + std::max(0.0, seconds), nextOrder_++, std::move(action)});
}

void AdMediationSdk::Tick() {
  const double now = Now();
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->at <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // One long frame can make several actions due together, and the list holds them in the order
  // they were added. Sorting by time, then by order, delivers a reward due at 2.5 s before a close
  // due at 3.0 s, and equal times in the order they were asked for.
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
  // The callbacks reach the game as a real SDK's do: queued for the main loop, not inside this frame's step.
  for (Pending& item : due)
    dispatcher_.Post([alive = std::weak_ptr<const bool>(alive_), fire = std::move(item.fire)] {
      if (alive.lock()) fire();
    });
}

void AdMediationSdk::Say(const std::string& line) const {
  if (logLevel_ > 0) Log::Info("Ad-mediation SDK: " + line);
}

// Loads are accepted as soon as this returns, without waiting for the event, which is raised later
// and so also reaches handlers added right after the call.
void AdMediationSdk::Start(const AdMediationConfig& config, const std::string& adUnitId) {
  config_ = config;
  started_ = true;
  Log::Info("Ad-mediation SDK started.");
  After(0.0, [this, adUnitId] { sdkInitialized_.Raise(adUnitId); });
}

// A malformed id is only logged and left out of the set; RefusalOf then turns down its loads.
void AdMediationSdk::LoadPlugins(AdKind kind, const std::vector<std::string>& adUnitIds) {
  for (const std::string& id : adUnitIds) {
    if (!IsAdUnitId(id)) {
      Log::Error(std::string("Ad-mediation SDK: \"") + id + "\" is not an ad-unit id; its " + kKindNames[Index(kind)] +
                 " loads will fail.");
      continue;
    }
    plugins_[Index(kind)].insert(id);
  }
}

// The first obstacle found gives the text. It is checked only when the request is made, so losing
// the network during a load's delay does not fail that load.
std::string AdMediationSdk::RefusalOf(AdKind kind, const std::string& adUnitId) const {
  if (!started_) return "The SDK is not started";
  if (!plugins_[Index(kind)].contains(adUnitId)) return "Invalid ad unit id " + adUnitId;
  if (Device::GetReachability().Current() == NetworkReachability::NotReachable) return "No network connection";
  return {};
}

AdLoadScript AdMediationSdk::NextLoad(AdKind kind) {
  std::deque<AdLoadScript>& scripts = loadScripts_[Index(kind)];
  if (scripts.empty()) return defaultLoad_;
  AdLoadScript next = scripts.front();
  scripts.pop_front();
  return next;
}

AdShowScript AdMediationSdk::NextShow(AdKind kind) {
  std::deque<AdShowScript>& scripts = showScripts_[Index(kind)];
  if (scripts.empty()) return defaultShow_;
  AdShowScript next = scripts.front();
  scripts.pop_front();
  return next;
}

// The request is recorded before any check, so refused ones show up in Requests too. A refused
// load takes no script from the queue, leaving it for the next load that gets through.
void AdMediationSdk::Load(AdKind kind, const std::string& adUnitId, const std::string& keywords, bool refresh) {
  requests_.push_back({kind, adUnitId, keywords, refresh, Now()});
  Say(std::string(refresh ? "refreshing the " : "loading a ") + kKindNames[Index(kind)] + " for " + adUnitId + ".");
  const std::string refusal = RefusalOf(kind, adUnitId);
  if (!refusal.empty()) {
    After(0.0, [this, kind, adUnitId, refusal] { Failed(kind, adUnitId, refusal); });
    return;
  }
  // Taken at request time, so scripts pair with requests in the order asked, not answered: with
  // delays of 3 s and 1 s the second request is answered first.
  const AdLoadScript script = NextLoad(kind);
  After(script.delaySeconds, [this, kind, adUnitId, script] {
    switch (script.outcome) {
      case AdLoadScript::Outcome::Fill: Filled(kind, adUnitId, script.expiresAfterSeconds); break;
      case AdLoadScript::Outcome::NoFill: Failed(kind, adUnitId, "No ads found for " + adUnitId); break;
      case AdLoadScript::Outcome::Fail: Failed(kind, adUnitId, "Network error while loading " + adUnitId); break;
    }
  });
}

void AdMediationSdk::Filled(AdKind kind, const std::string& adUnitId, double expiresAfter) {
  loaded_[Index(kind)].insert(adUnitId);
  // Ties the expiry timer to this fill. If fill 1 is to expire at 10 s and the unit is filled
  // again as 2 at 5 s, the first timer finds 2 instead of 1 and leaves the newer ad alone.
  const uint64_t generation = ++nextGeneration_;
  loadGeneration_[adUnitId] = generation;
  switch (kind) {
    case AdKind::Banner:
      // A loaded banner goes on screen by itself; the game hides it when it does not want it.
      bannerShown_[adUnitId] = true;
      // Raised after the banner is marked as shown, so a handler that hides it has the last word.
      bannerLoaded_.Raise(adUnitId, 50.0f);
      Impression(kind, adUnitId);
      return;
    case AdKind::Interstitial: interstitialLoaded_.Raise(adUnitId); break;
    case AdKind::RewardedVideo: rewardedLoaded_.Raise(adUnitId); break;
  }
  if (expiresAfter <= 0.0) return;
  After(expiresAfter, [this, kind, adUnitId, generation] {
    // The erase also covers an ad that was shown in the meantime: it is no longer in the set, so
    // no expiry is reported.
    if (loadGeneration_[adUnitId] != generation || !loaded_[Index(kind)].erase(adUnitId)) return;
    Say(std::string("the ") + kKindNames[Index(kind)] + " of " + adUnitId + " expired.");
    if (kind == AdKind::Interstitial) interstitialExpired_.Raise(adUnitId);
    if (kind == AdKind::RewardedVideo) rewardedExpired_.Raise(adUnitId);
  });
}

// The loaded set is not touched, so an ad from an earlier fill can still be shown after a failed
// reload.
void AdMediationSdk::Failed(AdKind kind, const std::string& adUnitId, const std::string& error) {
  Say(std::string("the ") + kKindNames[Index(kind)] + " load of " + adUnitId + " failed: " + error + ".");
  switch (kind) {
    case AdKind::Banner: bannerFailed_.Raise(adUnitId, error); break;
    case AdKind::Interstitial: interstitialFailed_.Raise(adUnitId, error); break;
    case AdKind::RewardedVideo: rewardedFailed_.Raise(adUnitId, error); break;
  }
}

// Only ids that passed IsAdUnitId get as far as being loaded, so they hold nothing that would need
// escaping in the JSON.
void AdMediationSdk::Impression(AdKind kind, const std::string& adUnitId) {
  static constexpr const char* kFormats[] = {"BANNER", "INTERSTITIAL", "REWARDED_VIDEO"};
  const std::string record = std::string(R"({"adunit_id":")") + adUnitId + R"(","adunit_format":")" +
                             kFormats[Index(kind)] + R"(","network_name":"simulated","currency":"USD",)" +
                             R"("publisher_revenue":0.0015,"precision":"estimated"})";
  impressionTracked_.Raise(adUnitId, record);
}

void AdMediationSdk::RequestBanner(const std::string& adUnitId, int width, int height) {
  Say("banner of " + std::to_string(width) + " x " + std::to_string(height) + " asked for at the bottom centre.");
  Load(AdKind::Banner, adUnitId, "", false);
}

void AdMediationSdk::RefreshBanner(const std::string& adUnitId, const std::string& keywords, const std::string&) {
  Load(AdKind::Banner, adUnitId, keywords, true);
}

// Ignored until the banner has loaded, so hiding it beforehand does not keep the fill from showing
// it. Unlike the other formats a banner stays loaded and can be switched on and off repeatedly.
void AdMediationSdk::ShowBanner(const std::string& adUnitId, bool show) {
  if (!loaded_[Index(AdKind::Banner)].contains(adUnitId)) return;
  bannerShown_[adUnitId] = show;
}

bool AdMediationSdk::IsBannerShown(const std::string& adUnitId) const {
  auto found = bannerShown_.find(adUnitId);
  return found != bannerShown_.end() && found->second;
}

void AdMediationSdk::RequestInterstitial(const std::string& adUnitId, const std::string& keywords,
                                         const std::string&) {
  Load(AdKind::Interstitial, adUnitId, keywords, false);
}

void AdMediationSdk::ShowInterstitial(const std::string& adUnitId) {
  // The erase both tests for an ad and uses it up, so a show that then fails by script costs the
  // ad as well.
  if (!loaded_[Index(AdKind::Interstitial)].erase(adUnitId)) {
    Log::Warning("Ad-mediation SDK: no interstitial of " + adUnitId + " is loaded; nothing is shown.");
    return;
  }
  const AdShowScript script = NextShow(AdKind::Interstitial);
  if (script.fails) {
    Log::Warning("Ad-mediation SDK: the interstitial of " + adUnitId + " could not be shown.");
    return;
  }
  Log::Info("Ad-mediation SDK shows an interstitial of " + adUnitId + ".");
  ++shownCounts_[Index(AdKind::Interstitial)];
  ++showing_;
  After(0.0, [this, adUnitId] {
    interstitialShown_.Raise(adUnitId);
    Impression(AdKind::Interstitial, adUnitId);
  });
  // With showSeconds at 0 both actions may fall due together; queuing this one second keeps the
  // dismissal after the shown event.
  After(script.showSeconds, [this, adUnitId] {
    --showing_;
    interstitialDismissed_.Raise(adUnitId);
  });
}

void AdMediationSdk::RequestRewardedVideo(const std::string& adUnitId, const std::string& keywords, double, double,
                                          const std::string&) {
  Load(AdKind::RewardedVideo, adUnitId, keywords, false);
}

void AdMediationSdk::ShowRewardedVideo(const std::string& adUnitId, const std::string&) {
  const bool wasLoaded = loaded_[Index(AdKind::RewardedVideo)].erase(adUnitId) > 0;
  // Without a loaded video a failing script is made up on the spot, so the queued show scripts
  // stay for real shows.
  const AdShowScript script = wasLoaded ? NextShow(AdKind::RewardedVideo) : AdShowScript{.fails = true};
  if (script.fails) {
    const std::string error = wasLoaded ? "The video could not be played" : "No video is loaded";
    After(0.0, [this, adUnitId, error] { rewardedFailedToPlay_.Raise(adUnitId, error); });
    return;
  }
  Log::Info("Ad-mediation SDK shows a rewarded video of " + adUnitId + ".");
  ++shownCounts_[Index(AdKind::RewardedVideo)];
  ++showing_;
  After(0.0, [this, adUnitId] {
    rewardedShown_.Raise(adUnitId);
    Impression(AdKind::RewardedVideo, adUnitId);
  });
  // The offset counts from the close: with the defaults 3.0 - 0.5 puts the reward 2.5 s after the
  // show and the close at 3.0 s, while an offset of 1.0 rewards at 4.0 s, after the close. An
  // offset reaching back before the show is clamped by After and still follows the shown event,
  // which was queued earlier.
  if (script.rewardFromClose)
    After(script.showSeconds + *script.rewardFromClose,
          [this, adUnitId] { rewardedReward_.Raise(adUnitId, "Reward", 1.0f); });
  After(script.showSeconds, [this, adUnitId] {
    --showing_;
    rewardedClosed_.Raise(adUnitId);
  });
}

}  // namespace engine
