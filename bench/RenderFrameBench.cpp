/*
 * Times drawing a headless frame of a 3D scene, a league-table interface, or both. The three
 * benchmarks at the end differ just in the two flags they pass to a shared runner. It opens the
 * device, builds the chosen content, draws one untimed frame and then times render and finish
 * together. The engine's own frame is not run and its clock stands still, so the content stays the
 * same from one iteration to the next.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;
namespace ui = engine::ui;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kMeshes = 50;
constexpr int kRows = 50;

/// A stadium-like scene: a pitch, and rows of players, balls and posts in front of a camera behind the spot.
void BuildScene() {
  GameObject* eye = GameObject::Create("Camera");
  eye->SetTag("MainCamera");
  eye->GetTransform().SetPosition({0.0f, 4.0f, -14.0f});
  eye->GetTransform().LookAt({0.0f, 1.0f, 6.0f});
  eye->AddComponent<engine::Camera>();
  GameObject* sun = GameObject::Create("Sun");
  sun->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  sun->AddComponent<engine::Light>();

  const engine::PrimitiveMesh kinds[] = {engine::PrimitiveMesh::Capsule, engine::PrimitiveMesh::Sphere,
                                         engine::PrimitiveMesh::Cylinder, engine::PrimitiveMesh::Cube};
  auto pitch = std::make_shared<engine::Material>(engine::Material{"Pitch", {0.3f, 0.7f, 0.3f, 1.0f}, "grass"});
  GameObject* ground = GameObject::Create("Pitch");
  ground->GetTransform().SetLocalScale({4.0f, 1.0f, 4.0f});
  ground->AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Plane, pitch);
  // Counting starts at 1 because the pitch is already the first mesh; with 49 props the total
  // matches kMeshes, which is reported as a counter.
  for (int i = 1; i < kMeshes; ++i) {
    GameObject* object = GameObject::Create("Prop");
    // Props stand in a grid of ten columns, 2 apart: i = 37 lands in column 7 of row 3, at x = 5,
    // z = 6.
    object->GetTransform().SetPosition({-9.0f + 2.0f * static_cast<float>(i % 10), 1.0f, 2.0f * static_cast<float>(i / 10)});
    // Each prop gets its own material with a slightly different green, rising to 0.935 at i = 49,
    // so no two props share one. Every third prop also names a texture.
    auto material = std::make_shared<engine::Material>(
        engine::Material{"Kit", {0.9f, 0.2f + 0.015f * static_cast<float>(i), 0.2f, 1.0f}, i % 3 == 0 ? "jersey" : ""});
    object->AddComponent<engine::MeshRenderer>(kinds[i % 4], material);
  }
}

/// A league table: a masked view holding a fitted column of rows, each a row layout of an icon, a name, a
/// score and a button with a label: six interface elements a row, 300 in all.
int BuildLeagueScreen() {
  int elements = 0;
  // Objects made through this helper are the ones counted. The canvas, view and content are
  // created directly and stay out of the total, which leaves 50 rows × 6 = 300.
  auto element = [&elements](const std::string& name, GameObject* parent) {
    ++elements;
    GameObject* object = GameObject::Create(name, parent);
    ui::RectTransform::Of(*object);
    return object;
  };
  auto label = [&element](const std::string& name, GameObject* parent, const std::string& text) {
    ui::Text* label = element(name, parent)->AddComponent<ui::Text>();
    label->SetFontSize(28);
    label->SetText(text);
    return label;
  };

  GameObject* canvas = GameObject::Create("Canvas");
  // The reference has the same 16:9 shape as the 1280 × 720 target, so width and height both scale
  // by two thirds.
  canvas->AddComponent<ui::Canvas>()->SetReferenceResolution({1920, 1080});
  GameObject* view = GameObject::Create("View", canvas);
  ui::RectTransform& viewRect = ui::RectTransform::Of(*view);
  viewRect.SetAnchorMin({0, 0});
  viewRect.SetAnchorMax({1, 1});
  // With the anchors stretched over the parent, the negative delta is a margin: a 1920 × 1080
  // parent leaves a view of 1840 × 880.
  viewRect.SetSizeDelta({-80, -200});
  view->AddComponent<ui::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.4f});
  view->AddComponent<ui::Mask>();
  GameObject* content = GameObject::Create("Content", view);
  ui::RectTransform& contentRect = ui::RectTransform::Of(*content);
  contentRect.SetAnchorMin({0, 1});
  contentRect.SetAnchorMax({1, 1});
  // Anchors and pivot sit at the top edge, so when the fitter changes the height the column grows
  // downwards and its first row stays at the top of the view.
  contentRect.SetPivot({0.5f, 1});
  auto* column = content->AddComponent<ui::VerticalLayoutGroup>();
  column->SetSpacing(8);
  column->SetChildForceExpandHeight(false);
  // The column's height follows from its rows. The button's 72 plus 16 of padding makes a row at
  // least 88 high, so 50 rows with 49 gaps of 8 need at least 4792, far more than the view shows;
  // the mask cuts off the rest.
  content->AddComponent<ui::ContentSizeFitter>()->SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize);

  for (int i = 0; i < kRows; ++i) {
    GameObject* row = element("Row", content);
    row->AddComponent<ui::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.15f});
    auto* layout = row->AddComponent<ui::HorizontalLayoutGroup>();
    layout->SetPadding({16, 16, 8, 8});
    layout->SetSpacing(12);
    layout->SetChildAlignment(ui::TextAnchor::MiddleLeft);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    element("Icon", row)->AddComponent<ui::Image>()->SetSprite(ui::Sprite{"flag", {64, 48}});
    // The name is the one child given a flexible width, so it takes the row's spare space and
    // pushes the score and the button to the right.
    label("Name", row, "Player number " + std::to_string(i + 1))
        ->GetGameObject()
        .AddComponent<ui::LayoutElement>()
        ->SetFlexibleWidth(1);
    label("Score", row, std::to_string(1000 - i * 7));
    GameObject* button = element("Challenge", row);
    button->AddComponent<ui::Image>()->SetColor({0.2f, 0.5f, 1.0f, 1.0f});
    ui::LayoutElement* size = button->AddComponent<ui::LayoutElement>();
    // The button has no layout group to size it from its label, so its preferred size is set here
    // for the row's layout to use.
    size->SetPreferredWidth(180);
    size->SetPreferredHeight(72);
    ui::RectTransform& caption = ui::RectTransform::Of(label("Label", button, "Challenge")->GetGameObject());
    // The caption isn't placed by a layout group either; stretched anchors with a zero delta make
    // it fill the button exactly.
    caption.SetAnchorMin({0, 0});
    caption.SetAnchorMax({1, 1});
    caption.SetSizeDelta({0, 0});
  }
  return elements;
}

/// Times frames drawn headless at 1280 × 720 with glFinish, the game's logic left out.
void RunFrames(benchmark::State& state, bool scene, bool interface) {
  engine::VirtualClock clock;
  engine::Engine engine(clock);
  // Declared after the engine, so it is destroyed before it. Without a usable GL device the
  // benchmark is marked as skipped and returns before any content is built.
  std::unique_ptr<engine::GlRenderDevice> device = engine::GlRenderDevice::OpenHeadless(kWidth, kHeight);
  if (device == nullptr) {
    state.SkipWithError("EGL surfaceless GL is unavailable on this machine");
    return;
  }
  if (scene) BuildScene();
  const int elements = interface ? BuildLeagueScreen() : 0;
  // Warm-up: text lines drawn to textures and pictures generated once.
  device->Render();
  // Waits for the warm-up drawing to complete, so that none of it is charged to the first timed
  // frame.
  device->Finish();
  for (auto _ : state) {
    device->Render();
    // GL may queue commands and return early; finishing inside the loop makes each iteration
    // include its own drawing.
    device->Finish();
  }
  // A part that was left out reports 0, so the counters tell which variant a result belongs to.
  state.counters["meshes"] = scene ? kMeshes : 0;
  state.counters["elements"] = elements;
  state.counters["pixels"] = kWidth * kHeight;
  state.SetLabel(device->GpuName());
}

// Scene and interface in one frame; the two variants below time each part alone, to show where the
// time goes.
void BM_RenderFrame(benchmark::State& state) { RunFrames(state, true, true); }
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

void BM_RenderSceneOnly(benchmark::State& state) { RunFrames(state, true, false); }
BENCHMARK(BM_RenderSceneOnly)->Unit(benchmark::kMillisecond);

void BM_RenderInterfaceOnly(benchmark::State& state) { RunFrames(state, false, true); }
BENCHMARK(BM_RenderInterfaceOnly)->Unit(benchmark::kMillisecond);

}  // namespace
