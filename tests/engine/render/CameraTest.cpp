/*
 * Checks how a camera converts between world, screen and viewport points, casts rays, and is
 * chosen as the main one. The tests share one pose and one portrait screen of 1080 by 1920, so
 * expected pixels and angles can be worked out by hand. Conversions are mostly checked by going
 * out and back again, then pinned to absolute values such as the screen's centre. The resolution
 * is state outside the fixture, which is why it is set both before and after a test.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the simulated engine already exists when the
  // resolution is set. The destructor repeats the call because a test may leave another size
  // behind.
  CameraTest() { engine::Screen::SetResolution(1080, 1920); }
  ~CameraTest() override { engine::Screen::SetResolution(1080, 1920); }

  testing_support::SimulatedEngine sim;

  // A camera behind and above the penalty spot, looking down at the goal, as in a match.
  Camera* MakeCamera(const char* name = "Camera", const char* tag = "MainCamera") {
    GameObject* object = GameObject::Create(name);
    object->SetTag(tag);
    object->GetTransform().SetPosition({1.0f, 3.0f, -20.0f});
    object->GetTransform().LookAt({0.0f, 1.0f, 0.0f});
    return object->AddComponent<Camera>(engine::CameraDesc{.fieldOfView = 40.0f, .nearClipPlane = 0.5f});
  }
};

TEST_F(CameraTest, WorldPointsSurviveTheTripThroughScreenAndViewportPoints) {
  Camera* camera = MakeCamera();
  for (const Vector3 world : {Vector3(0.0f, 1.0f, 0.0f), Vector3(-3.66f, 2.44f, 0.5f), Vector3(2.0f, 0.0f, -11.0f),
                              Vector3(10.0f, 6.0f, 30.0f)}) {
    SCOPED_TRACE(testing::PrintToString(std::vector<float>{world.x, world.y, world.z}));
    const Vector3 screen = camera->WorldToScreenPoint(world);
    EXPECT_GT(screen.z, 0.0f) << "in front of the camera";
    ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
    ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world, 1e-3f);
    const Vector3 viewport = camera->WorldToViewportPoint(world);
    // A viewport point is a screen point divided by the resolution, with z left as it is: viewport
    // (0.5, 0.5) is screen (540, 960).
    ExpectNear(screen, Vector3(viewport.x * 1080.0f, viewport.y * 1920.0f, viewport.z), 1e-2f);
    ExpectNear(camera->ScreenToViewportPoint(screen), viewport, 1e-5f);
  }
  const Vector3 target = camera->WorldToScreenPoint({0.0f, 1.0f, 0.0f});
  // The offset from the camera to the target is (-1, -2, 20). As the target lies on the view axis,
  // its depth equals that distance, the root of 405, about 20.12.
  ExpectNear(target, Vector3(540.0f, 960.0f, std::sqrt(1.0f + 4.0f + 400.0f)), 1e-2f);  // the look-at point is central
  EXPECT_GT(camera->WorldToScreenPoint({0.0f, 2.0f, 0.0f}).y, target.y) << "screen y points up";
  EXPECT_LT(camera->WorldToScreenPoint({-1.0f, 1.0f, 0.0f}).x, target.x) << "screen x points right";
}

TEST_F(CameraTest, TheScreenCentreCastsTheForwardRayFromTheNearPlane) {
  Camera* camera = MakeCamera();
  const engine::Transform& transform = camera->GetTransform();
  const engine::Ray ray = camera->ScreenPointToRay({540.0f, 960.0f, 0.0f});
  ExpectNear(ray.direction, transform.Forward(), 1e-5f);
  ExpectNear(ray.origin, transform.Position() + transform.Forward() * 0.5f, 1e-4f);

  const engine::Ray corner = camera->ScreenPointToRay({1080.0f, 0.0f, 0.0f});
  // A point 7 units along the ray must project back to the pixel the ray was cast through.
  const engine::Vector3 cornerPoint = camera->WorldToScreenPoint(corner.GetPoint(7.0f));
  EXPECT_NEAR(cornerPoint.x, 1080.0f, 0.05f);
  EXPECT_NEAR(cornerPoint.y, 0.0f, 0.05f);
  // The dot product is the cosine of the angle only because both directions have unit length. Half
  // of 40 degrees is 20, or about 0.349 radians.
  EXPECT_NEAR(std::acos(glm::dot(ray.direction, camera->ViewportPointToRay({0.5f, 1.0f, 0.0f}).direction)),
              0.5f * 40.0f * 0.0174533f, 1e-4f)
      << "the top edge is half the field of view above forward";
}

TEST_F(CameraTest, ViewportCornersSpanTheFieldOfViewAndTheScreensAspect) {
  Camera* camera = MakeCamera();
  const engine::Transform& transform = camera->GetTransform();
  const float depth = 10.0f;
  // At depth 10 the half height is 10 times tan 20°, about 3.64, and the portrait half width is
  // 9/16 of that, about 2.05.
  const float halfHeight = depth * std::tan(0.5f * 40.0f * 0.0174533f);
  const float halfWidth = halfHeight * 1080.0f / 1920.0f;
  struct Corner {
    float x, y;
  };
  for (const Corner c : {Corner{0, 0}, Corner{1, 0}, Corner{0, 1}, Corner{1, 1}}) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    const Vector3 world = camera->ViewportToWorldPoint({c.x, c.y, depth});
    const Vector3 local = transform.InverseTransformPoint(world);
    // Maps viewport 0..1 to -1..1, so corner 0 gives minus the half extent and corner 1 plus it.
    ExpectNear(local, Vector3((2.0f * c.x - 1.0f) * halfWidth, (2.0f * c.y - 1.0f) * halfHeight, depth), 1e-3f);
    ExpectNear(camera->WorldToViewportPoint(world), Vector3(c.x, c.y, depth), 1e-4f);
  }

  engine::Screen::SetResolution(1920, 1080);  // landscape: the same height sees wider
  const Vector3 right = transform.InverseTransformPoint(camera->ViewportToWorldPoint({1.0f, 0.5f, depth}));
  EXPECT_NEAR(right.x, halfHeight * 1920.0f / 1080.0f, 1e-3f);
  engine::Screen::SetResolution(0, 100);
  EXPECT_EQ(engine::Screen::Width(), 1920) << "an empty screen size is refused";
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  // Made first but without the tag, so it would be returned if the order alone decided.
  MakeCamera("Ui", "Untagged");
  Camera* first = MakeCamera("First");
  Camera* second = MakeCamera("Second");
  EXPECT_EQ(Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::Main(), second) << "re-enabled, it comes after";
  second->GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), first);
}

}  // namespace
