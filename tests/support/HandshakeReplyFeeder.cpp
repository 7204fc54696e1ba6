#include "tests/support/HandshakeReplyFeeder.h"

#include "core/gm/QelGm.h"
#include "core/gm/QelGmPlayerStats.h"
#include "engine/base/Event.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/SimulatedEngine.h"

namespace testing_support {
namespace {

using Qelvane::Plugins::QelGameMaster::QelGm;
using Qelvane::Plugins::QelGameMaster::QelGmGameSettings;

// Every failed attempt leaves a retry waiting on the engine; a fresh engine now and then drops them, so a long
// fuzz run does not grow without bound.
constexpr int kFeedsPerEngine = 2000;

}  // namespace

HandshakeReplyFeeder::HandshakeReplyFeeder() {
  StartEngine();
  // The bring-up opens the stats gate before it starts the handshake, and the reply writes run-only stats.
  Qelvane::Plugins::QelGameMaster::QelGmPlayerStats::Initialize();
}

HandshakeReplyFeeder::~HandshakeReplyFeeder() { StopEngine(); }

void HandshakeReplyFeeder::StartEngine() {
  sim_ = std::make_unique<SimulatedEngine>();
  prefs_ = std::make_unique<engine::PlayerPrefs>(sim_->engine, std::make_unique<engine::MemoryPreferenceStore>());
}

void HandshakeReplyFeeder::StopEngine() {
  prefs_.reset();
  sim_.reset();
}

bool HandshakeReplyFeeder::Feed(std::string_view bytes) {
  if (++feeds_ % kFeedsPerEngine == 0) {
    StopEngine();
    StartEngine();
  }
  int successes = 0;
  int failures = 0;
  engine::Subscription succeeded =
      QelGm::Initialized().Subscribe([&](const engine::json::Object&, const QelGmGameSettings&) { ++successes; });
  engine::Subscription failed = QelGm::InitializationFailed().Subscribe([&] { ++failures; });
  bool taken = QelGm::HandleInitializeResponse(200, bytes);
  if (taken) return successes == 1 && failures == 0 && QelGm::IsInitialized() && QelGm::PlayerId() != 0;
  return successes == 0 && failures == 1;
}

}  // namespace testing_support
