#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/headless/HeadlessGame.h"
#include "app/headless/HeadlessMatches.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/RgbaImage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "flow/MatchController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/SceneController.h"
#include "framework/navigation/Nav.h"
#include "framework/navigation/PanelManager.h"
#include "framework/navigation/models/PanelView.h"
#include "gameplay/display/ScoreElement.h"
#include "gameplay/display/ZintarStageElement.h"
#include "gameplay/field/GameFieldBehaviour.h"
#include "gameplay/field/ShooterStageModel.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/players/PlayerBodyBehaviour.h"
#include "gameplay/race/GameplayStagesController.h"
#include "tests/support/EglRenderTest.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Rgba8;
using engine::RgbaImage;
using engine::Vector3;
using testing_support::ScreenPixel;

/// The game as the windowed program brings it up (the bring-up, the event system, the matches with the mouse
/// as the human's shooter), drawing through a headless GL device of 1280 × 720 on the frames a test asks for.
class ZintarMatchRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;
  /// Simulated seconds after kick-off by which the shooters stand at their first stage.
  static constexpr double kIntoTheMatchSeconds = 2.0;

  void SetUp() override {
    app::AppOptions options;
    options.dataDir = folder.Path();
    options.seed = 7;
    options.reachability = app::Reachability::Offline;
    game = std::make_unique<app::HeadlessGame>(options);
    std::string reason;
    device = testing_support::OpenHeadlessDevice(kWidth, kHeight, reason);
    if (device == nullptr)
      GTEST_SKIP() << "EGL surfaceless GL is unavailable on this machine, so the match is not drawn: " << reason;
    drawHook = game->GetEngine().AddHook(engine::FramePhase::Render, [this] {
      if (!drawNext) return;
      drawNext = false;
      device->Render();
    });
    events = std::make_unique<engine::ui::EventSystem>(game->GetEngine());
    matches = std::make_unique<app::HeadlessMatches>(*game, shooter);
    ASSERT_TRUE(matches->BeginMatch());
  }

  void TearDown() override {
    if (device == nullptr) return;
    game->GetEngine().RemoveHook(drawHook);
    testing_support::KeepPictureOnFailure(picture, "frame");
  }

  /// Runs the frames of the simulated seconds.
  void Run(double seconds) {
    for (long frame = app::HeadlessGame::FramesFor(seconds); frame > 0; --frame) game->Frame();
  }

  /// Runs the match from its kick-off into the first stage, where the shooters stand ready.
  void RunIntoTheMatch() {
    ASSERT_TRUE(Game::Scripts::Controllers::MatchController::IsMatchRunning()) << "the match kicked off as it began";
    Run(kIntoTheMatchSeconds);
  }

  /// Runs one more frame, drawn in its render step as the program draws every frame, and reads it back.
  RgbaImage DrawFrame() {
    drawNext = true;
    game->Frame();
    picture = device->ReadPixels();
    return picture;
  }

  /// The picture of the last frame drawn again without the object and everything below it.
  RgbaImage DrawHidden(engine::GameObject* object) {
    std::vector<engine::Renderer*> renderers;
    object->GetComponentsInChildren<engine::Renderer>(renderers);
    std::vector<engine::Renderer*> hidden;
    for (engine::Renderer* renderer : renderers)
      if (renderer->Enabled()) {
        renderer->SetEnabled(false);
        hidden.push_back(renderer);
      }
    RgbaImage image = Redraw();
    for (engine::Renderer* renderer : hidden) renderer->SetEnabled(true);
    return image;
  }

  /// The last frame drawn again as the scene stands now, between frames.
  RgbaImage Redraw() {
    device->Render();
    return device->ReadPixels();
  }

  /// Switches every canvas off, so that frames show the 3D scene alone, with no interface over it.
  void HideInterface() {
    for (engine::GameObject* root : game->GetEngine().GetScene().RootObjects()) {
      std::vector<engine::ui::Canvas*> canvases;
      root->GetComponentsInChildren(canvases);
      for (engine::ui::Canvas* canvas : canvases) canvas->SetEnabled(false);
    }
  }

  /// The largest difference of one channel.
  static int Difference(Rgba8 a, Rgba8 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
  }

  /// Runs frames until the condition holds, for at most the simulated seconds; whether it came to hold.
  template <class Condition>
  bool RunUntil(Condition condition, double seconds) {
    for (long frame = app::HeadlessGame::FramesFor(seconds); frame > 0 && !condition(); --frame) game->Frame();
    return condition();
  }

  static engine::Camera* camera() { return engine::Camera::Main(); }

  /// The on-screen pixel box of an interface rectangle, clipped to the picture: left, bottom, right, top (ends
  /// excluded); empty when it lies off the picture.
  static std::array<int, 4> PixelBox(const engine::ui::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    return {std::max(0, static_cast<int>(std::floor(corners[0].x))),
            std::max(0, static_cast<int>(std::floor(corners[0].y))),
            std::min(kWidth, static_cast<int>(std::ceil(corners[2].x))),
            std::min(kHeight, static_cast<int>(std::ceil(corners[2].y)))};
  }

  /// The in-match display of the running match, or null.
  engine::GameObject* Display() {
    auto* panels = Qelvane::Plugins::QelNavigation::Nav::Panel();
    auto* panel = panels != nullptr ? panels->ActivePanelView() : nullptr;
    return panel != nullptr && panel->ContentType == "InGamePanel" ? &panel->GetGameObject() : nullptr;
  }

  static Game::Scripts::Behaviours::Field::GameFieldBehaviour* Field() {
    auto* scene = Game::Scripts::Controllers::SceneController::Instance();
    return scene != nullptr ? scene->GameField() : nullptr;
  }

  /// The shooters of the match: the human's, then the bots'.
  static std::vector<Game::Zintar::Scripts::Behaviours::PlayerBehaviour*> Shooters() {
    std::vector<Game::Zintar::Scripts::Behaviours::PlayerBehaviour*> shooters;
    if (auto* field = Field()) {
      shooters.push_back(field->Player());
      for (auto* bot : field->BotPlayers()) shooters.push_back(bot);
    }
    return shooters;
  }

  /// Who takes the human's shots: the mouse, as in the windowed program, unless a test says otherwise.
  app::HumanShooter shooter = app::HumanShooter::Pointer;
  testing_support::TempFolder folder;
  std::unique_ptr<app::HeadlessGame> game;
  std::unique_ptr<engine::GlRenderDevice> device;
  engine::Engine::HookId drawHook = 0;
  bool drawNext = false;
  /// The frame drawn last; written out when the test fails.
  RgbaImage picture;
  std::unique_ptr<engine::ui::EventSystem> events;
  std::unique_ptr<app::HeadlessMatches> matches;
};

TEST_F(ZintarMatchRenderTest, TheFieldsGreenFillsTheLowerPartOfThePicture) {
  RunIntoTheMatch();
  const RgbaImage image = DrawFrame();
  auto greenShare = [&image](int bottom, int top) {
    int green = 0;
    for (int y = bottom; y < top; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Rgba8 pixel = ScreenPixel(image, x, y);
        green += pixel.g > pixel.r && pixel.g > pixel.b;
      }
    return static_cast<double>(green) / (kWidth * (top - bottom));
  };
  EXPECT_GT(greenShare(0, kHeight / 3), 0.6) << "most of the lower third is green, shooters and balls aside";
  EXPECT_LT(greenShare(kHeight - kHeight / 10, kHeight), 0.2) << "the top of the picture is sky, not field";
}

TEST_F(ZintarMatchRenderTest, TheGoalFrameAndTheThreeShootersShowWhereTheCameraProjectsThemInTheirColours) {
  RunIntoTheMatch();
  // The hint's hand or a label may lie over a shooter; what is checked here is the scene under the interface.
  HideInterface();
  // A premium jersey's glow lies over its colour; the jersey itself is checked.
  for (auto* shooter : Shooters())
    if (auto* body = shooter->Body(); body != nullptr && body->UniformEffects() != nullptr)
      body->UniformEffects()->SetActive(false);
  const RgbaImage image = DrawFrame();
  ASSERT_NE(camera(), nullptr);

  struct Sight {
    std::string what;
    engine::Renderer* renderer;  // drawn at its object's origin, the middle of its mesh
    engine::GameObject* whole;   // hidden to see what lies behind
  };
  std::vector<Sight> sights;
  for (engine::Renderer* renderer : engine::Renderer::AllEnabled())
    if (renderer->GetGameObject().CompareTag("Post"))
      sights.push_back({"goal " + renderer->GetGameObject().Name(), renderer, &renderer->GetGameObject()});
  EXPECT_EQ(sights.size(), 3u) << "two posts and the crossbar";
  const auto shooters = Shooters();
  ASSERT_EQ(shooters.size(), 3u);
  for (size_t i = 0; i < shooters.size(); ++i) {
    auto* body = shooters[i]->Body();
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->UniformRenderers.empty());
    sights.push_back({i == 0 ? "the player's shooter" : "bot " + std::to_string(i), body->UniformRenderers[0].Get(),
                      &body->GetGameObject()});
  }

  for (const Sight& sight : sights) {
    SCOPED_TRACE(sight.what);
    ASSERT_NE(sight.renderer, nullptr);
    const Vector3 at = camera()->WorldToScreenPoint(sight.renderer->GetTransform().Position());
    ASSERT_GT(at.z, 0.0f) << "in front of the camera";
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    ASSERT_TRUE(x >= 0 && x < kWidth && y >= 0 && y < kHeight) << "on the picture: " << x << ", " << y;
    const Rgba8 shown = ScreenPixel(image, x, y);
    const Rgba8 behind = ScreenPixel(DrawHidden(sight.whole), x, y);
    EXPECT_GT(Difference(shown, behind), 3) << "drawn " << testing::PrintToString(shown)
                                             << " where without it the picture shows "
                                             << testing::PrintToString(behind);
    const engine::Color paint =
        sight.renderer->SharedMaterial() != nullptr ? sight.renderer->SharedMaterial()->color : engine::Color::White();
    EXPECT_TRUE(testing_support::SameHue(shown, paint, 30.0f))
        << testing::PrintToString(shown) << " has the hue of its material " << testing::PrintToString(
                                                                                  testing_support::ToPixel(paint));
  }
}

TEST_F(ZintarMatchRenderTest, TheStageBannerShowsTheFirstStageOfTheFieldInItsTextsColour) {
  bool entered = false;
  engine::Subscription entering = Game::Zintar::Scripts::Controllers::GameplayStagesController::ShooterEnteredStage()
                                      .Subscribe([&entered](const Game::Zintar::Scripts::Models::ShooterStageModel& at,
                                                            bool) {
                                        if (Field() != nullptr && at.GetPlayer() == Field()->Player()) entered = true;
                                      });
  ASSERT_TRUE(RunUntil([&entered] { return entered; }, 10.0)) << "the player's shooter took its place in a stage";
  // The banner grows for half a second before it fades.
  Run(0.25);
  const RgbaImage image = DrawFrame();

  ASSERT_NE(Display(), nullptr) << "the match shows its display";
  auto* banner = Display()->GetComponentInChildren<Game::Zintar::Scripts::Views::Elements::ZintarStageElement>();
  ASSERT_NE(banner, nullptr);
  const engine::ui::Text* text = banner->StageText.Get();
  ASSERT_NE(text, nullptr);
  ASSERT_TRUE(text->GetGameObject().ActiveInHierarchy()) << "the banner's text is shown";
  const std::string stage = "1/" + std::to_string(Field()->Stages().size());
  EXPECT_NE(text->GetText().find(stage), std::string::npos) << "'" << text->GetText() << "' shows stage " << stage;
  EXPECT_EQ(text->GetText().find('{'), std::string::npos) << "'" << text->GetText() << "' has its parameter filled in";

  const auto [left, bottom, right, top] = PixelBox(engine::ui::RectTransform::Of(text->GetGameObject()));
  ASSERT_TRUE(left < right && bottom < top) << "the banner lies on the picture";
  const Rgba8 ink = testing_support::ToPixel(text->GetColor());
  int inked = 0;
  for (int y = bottom; y < top; ++y)
    for (int x = left; x < right; ++x) inked += testing_support::NearPixel(ScreenPixel(image, x, y), ink, 24);
  EXPECT_GT(inked, 40 * static_cast<int>(text->GetText().size())) << "the glyphs in the text's colour fill the banner";
}

class ZintarScoringMatchRenderTest : public ZintarMatchRenderTest {
 protected:
  ZintarScoringMatchRenderTest() { shooter = app::HumanShooter::Scripted; }
};

TEST_F(ZintarScoringMatchRenderTest, AScoreRowDrawsExactlyThePipsItsTeamHasScored) {
  std::vector<size_t> scorers;  // per goal, the scorer's place among the shooters
  engine::Subscription goals = Game::Scripts::Controllers::MatchController::GoalScored().Subscribe(
      [&scorers](Game::Zintar::Scripts::Behaviours::PlayerBehaviour& scorer) {
        const auto shooters = Shooters();
        scorers.push_back(std::find(shooters.begin(), shooters.end(), &scorer) - shooters.begin());
      });
  ASSERT_TRUE(RunUntil([&scorers] { return !scorers.empty(); }, 120.0)) << "someone scored within two minutes";
  Run(0.1);
  const RgbaImage image = DrawFrame();

  ASSERT_NE(Display(), nullptr);
  std::vector<Game::Zintar::Scripts::Views::Elements::ScoreElement*> rows;
  Display()->GetComponentsInChildren(rows, true);
  const auto shooters = Shooters();
  ASSERT_EQ(rows.size(), shooters.size()) << "one row per shooter: the player, then the bots";
  for (size_t row = 0; row < rows.size(); ++row) {
    const int goalsOfRow = static_cast<int>(std::count(scorers.begin(), scorers.end(), row));
    for (size_t pip = 0; pip < rows[row]->Pips.size(); ++pip) {
      SCOPED_TRACE(testing::Message() << "row " << row << ", pip " << pip);
      engine::GameObject* dot = rows[row]->Pips[pip].Get();
      ASSERT_NE(dot, nullptr);
      const bool lit = static_cast<int>(pip) < goalsOfRow;
      EXPECT_EQ(dot->ActiveInHierarchy(), lit);
      const auto [left, bottom, right, top] = PixelBox(engine::ui::RectTransform::Of(*dot));
      ASSERT_TRUE(left < right && bottom < top) << "the pip lies on the picture";
      // Lighting an unlit pip, or putting out a lit one, changes what its middle shows.
      const int x = (left + right) / 2;
      const int y = (bottom + top) / 2;
      dot->SetActive(!lit);
      const Rgba8 toggled = ScreenPixel(Redraw(), x, y);
      dot->SetActive(lit);
      EXPECT_GT(Difference(ScreenPixel(image, x, y), toggled), 3)
          << (lit ? "the lit pip is drawn over its empty slot" : "the empty slot shows no pip");
    }
  }
}

}  // namespace
