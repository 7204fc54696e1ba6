/*
 * Plays a short generated clip on a simulated clock and checks what a video player shows, when it
 * reports, and how it stops, loops, pauses and fails. Each frame of the clip has its own colour,
 * so tests learn which one is showing from the middle pixel of the target texture. With ten video
 * frames a second and sixty updates a second, each frame lasts six updates, and the expected lists
 * follow from that. Results of Prepare arrive on a later frame, so tests step the engine before
 * they look.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SimulatedEngine.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestVideo.h"

namespace {

using engine::RenderTexture;
using engine::VideoPlayer;
using testing_support::TestVideo;

// The whole clip lasts 0.6 seconds, or 36 updates; the watching times in the tests depend on this.
constexpr int kFrames = 6;

class VideoPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes the test framework skip the test body, so no test runs without
    // its clip.
    ASSERT_TRUE(TestVideo::Write(Video(), kFrames, 64, 48));
    player = engine::GameObject::Create("Promotion")->AddComponent<VideoPlayer>();
    player->SetTargetTexture(&texture);
    onCompleted = player->PrepareCompleted().Subscribe([this](VideoPlayer&) { ++completed; });
    onError = player->ErrorReceived().Subscribe([this](VideoPlayer&, std::string reason) { errors.push_back(reason); });
  }

  std::filesystem::path Video() const { return folder.Path() / "clip.mp4"; }

  /// Which test video frame the texture's centre shows; -1 for none of them.
  int Shown() const {
    const engine::Rgba8 pixel = texture.Pixels().At(texture.Width() / 2, texture.Height() / 2);
    for (int index = 0; index < kFrames; ++index) {
      const engine::Rgba8 colour = TestVideo::ColourOf(index);
      // Compression shifts colours a little, so each channel may be off by up to 23. The first
      // match is returned, so the test colours must lie further apart than that.
      if (std::abs(pixel.r - colour.r) < 24 && std::abs(pixel.g - colour.g) < 24 && std::abs(pixel.b - colour.b) < 24)
        return index;
    }
    return -1;
  }

  /// The frames shown over the seconds, each once, in order of showing.
  std::vector<int> Watch(double seconds) {
    std::vector<int> seen;
    // The half rounds to the nearest step; without it a product just under a whole number would
    // lose an update. 1.45 seconds is 87 updates.
    const int steps = static_cast<int>(seconds * 60.0 + 0.5);
    for (int step = 0; step < steps; ++step) {
      sim.StepFrames(1);
      const int shown = Shown();
      // Only repeats in a row are dropped. A frame that comes round again is listed again, which
      // is how a loop shows up in the result.
      if (seen.empty() || seen.back() != shown) seen.push_back(shown);
    }
    return seen;
  }

  void PrepareAndPlay(const std::filesystem::path& path) {
    player->SetUrl(path.string());
    player->Prepare();
    sim.StepFrames(1);
    // On failure this returns from the helper without calling Play, but the calling test carries
    // on.
    ASSERT_TRUE(player->IsPrepared());
    player->Play();
  }

  testing_support::SimulatedEngine sim;
  testing_support::TempFolder folder;
  // A different size from the video's: frames are stretched into it.
  RenderTexture texture{36, 20};
  VideoPlayer* player = nullptr;
  int completed = 0;
  std::vector<std::string> errors;
  // The subscriptions are declared last and so are destroyed first, while the counter and the
  // error list that their callbacks write to still exist.
  engine::Subscription onCompleted;
  engine::Subscription onError;
};

TEST_F(VideoPlayerTest, PrepareReportsOnALaterFrameAndPlayShowsEachFrameForItsTimeThenStopsAtTheEnd) {
  player->SetUrl(Video().string());
  player->Prepare();
  EXPECT_EQ(completed, 0) << "never inside Prepare";
  EXPECT_FALSE(player->IsPrepared());
  sim.StepFrames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(player->IsPrepared());
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(Shown(), -1) << "nothing is drawn before Play";

  player->Play();
  EXPECT_TRUE(player->IsPlaying());
  // Ten frames a second at sixty updates a second: each frame stays six updates.
  // Bounded, so a player that never shows a frame fails here instead of hanging.
  int updatesOnFirst = 0;
  // Runs until the second frame appears, so one update of that frame has already passed when the
  // loop ends.
  for (int update = 0; update < 60 && Shown() <= 0; ++update) {
    sim.StepFrames(1);
    if (Shown() == 0) ++updatesOnFirst;
  }
  EXPECT_EQ(updatesOnFirst, 6);
  // The five frames left need 29 more updates; 0.7 seconds gives 42, enough to pass the end.
  EXPECT_EQ(Watch(0.7), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(player->IsPlaying()) << "not looping: it stops at the end";
  EXPECT_EQ(Shown(), 5) << "the last frame stays";
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(player->FramesShown(), kFrames);
}

TEST_F(VideoPlayerTest, ALoopingPlayerStartsAgainFromTheFirstFrameAtTheEnd) {
  player->SetLooping(true);
  PrepareAndPlay(Video());
  // 87 updates are two full passes of 36 and 15 more: six each on frames 0 and 1, then three on
  // frame 2.
  EXPECT_EQ(Watch(1.45), (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2}));
  EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, StopHoldsThePictureAndTheNextPlayStartsFromTheFirstFrame) {
  PrepareAndPlay(Video());
  // 21 updates: 18 for the first three frames and three into frame 3.
  Watch(0.35);
  ASSERT_EQ(Shown(), 3);
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_TRUE(player->IsPrepared());
  EXPECT_EQ(Watch(0.3), (std::vector<int>{3}));
  player->Play();
  // The list starts with 0 and not 3, so the held picture is replaced on the first update after
  // Play.
  EXPECT_EQ(Watch(0.25), (std::vector<int>{0, 1, 2}));
}

TEST_F(VideoPlayerTest, PlaysOnTheScaledGameClockAndBeforePrepareItPreparesFirst) {
  player->SetUrl(Video().string());
  // The request is remembered: the player prepares first and starts by itself when that is done.
  player->Play();
  EXPECT_FALSE(player->IsPlaying());
  sim.StepFrames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(player->IsPlaying()) << "playing once prepared";
  sim.StepFrames(1);
  EXPECT_EQ(Shown(), 0);
  engine::Time::SetTimeScale(0.0f);
  EXPECT_EQ(Watch(1.0), (std::vector<int>{0})) << "a paused game holds the video";
  engine::Time::SetTimeScale(1.0f);
  // One update of frame 0 had passed before the pause, so these 12 updates cover its last five,
  // six of frame 1 and the first of frame 2. The paused second counted for nothing.
  EXPECT_EQ(Watch(0.2), (std::vector<int>{0, 1, 2}));
}

TEST_F(VideoPlayerTest, AFileNamedAsTextThatHoldsAVideoPlays) {
  const std::filesystem::path text = folder.Path() / "promotion.txt";
  // The same bytes under another extension: the player must go by the contents and not by the
  // name.
  std::filesystem::copy_file(Video(), text);
  PrepareAndPlay(text);
  EXPECT_EQ(Watch(0.25), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(errors.empty());
}

TEST_F(VideoPlayerTest, WithoutATextureItDecodesAllTheSameAndATextureGoneMidwayIsNoHarm) {
  player->SetTargetTexture(nullptr);
  PrepareAndPlay(Video());
  sim.StepSeconds(0.25);
  // Frames count as shown by time alone, even with no texture to draw into: 15 updates reach the
  // third frame.
  EXPECT_EQ(player->FramesShown(), 3);
  EXPECT_EQ(Shown(), -1);

  auto own = std::make_unique<RenderTexture>(8, 8);
  player->SetTargetTexture(own.get());
  sim.StepSeconds(0.1);
  // Destroys the texture while the player still has it as its target. The clip must run on to its
  // end without it.
  own.reset();
  sim.StepSeconds(0.5);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->FramesShown(), kFrames);
  EXPECT_TRUE(errors.empty());
}

// One file that cannot be played, with the text its error must contain. When exists is false the
// file is never written. The contents are a std::string because they may hold zero bytes.
struct BadFile {
  const char* label;
  const char* name;
  bool exists;
  std::string contents;
  const char* reason;
};

// Found by the test framework when it prints a parameter, so that failures show the label instead
// of raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.label; }

class VideoPlayerBadFileTest : public VideoPlayerTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(VideoPlayerBadFileTest, GivesTheErrorOnALaterFrameWithALogLineAndNeverPlays) {
  const BadFile& bad = GetParam();
  const std::filesystem::path path = folder.Path() / bad.name;
  // Binary mode keeps the bytes exactly as given, with no line-end conversion.
  if (bad.exists) std::ofstream(path, std::ios::binary) << bad.contents;
  testing_support::LogRecorder log;
  player->SetUrl(path.string());
  player->Prepare();
  EXPECT_TRUE(errors.empty()) << "never inside Prepare";
  // The log line is written within Prepare itself; only the error event waits for the next frame.
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "cannot play '" + path.string() + "': "));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, bad.reason));
  sim.StepFrames(1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(bad.reason), std::string::npos) << errors[0];
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(player->IsPrepared());
  // Nothing is prepared, so Play tries the file again, and a second error arrives in the frames
  // that follow.
  player->Play();
  sim.StepFrames(3);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(errors.size(), 2u) << "Play prepares again, and fails again";
  EXPECT_EQ(Shown(), -1);
}

// The cut file's bytes need an explicit length, since they begin with a zero that would otherwise
// end the string. Its literal is split before the "f" because that letter would be read as part of
// the hex escape. Labels become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, VideoPlayerBadFileTest,
    ::testing::Values(BadFile{"Missing", "gone.mp4", false, "", "it could not be opened"},
                      BadFile{"TextNamedAsVideo", "notes.mp4", true, "These are not the frames you are looking for.\n",
                              "it is not a video file"},
                      BadFile{"Empty", "empty.mp4", true, "", "it is not a video file"},
                      BadFile{"CutAfterItsFirstBox", "cut.mp4", true, std::string("\0\0\0\x18" "ftypmp42\0\0\0\0", 16),
                              "container could not be read"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
