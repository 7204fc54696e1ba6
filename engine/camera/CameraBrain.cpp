/*
 * Drives this object's transform and camera from the best enabled virtual camera. While enabled, a
 * frame hook runs Tick, which selects a camera, lets Activate handle a change, and then computes
 * and writes output_. That pose is also where the next blend starts, so it is kept even while no
 * virtual camera is live.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

VirtualCamera* HighestPriority() {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* candidate : VirtualCamera::EnabledCameras()) {
    if (candidate->IsDestroyRequested()) continue;  // gone at the end of this frame: hand over now
    // Equal priorities go to the higher EnableOrder: with orders 3 and 7 at the same priority, 7
    // wins.
    if (best == nullptr || candidate->Priority() > best->Priority() ||
        (candidate->Priority() == best->Priority() && candidate->EnableOrder() > best->EnableOrder())) {
      best = candidate;
    }
  }
  return best;
}

// The curve is flat at both ends, so a blend starts and stops gently; 0.25 maps to about 0.156.
float EaseInOut(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float CameraBrain::BlendProgress() const {
  // Leaving early also avoids dividing by blendDuration_, which Activate sets to 0 when there is
  // no blend.
  if (!blending_) return 1.0f;
  return std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
}

void CameraBrain::Tick() {
  VirtualCamera* best = HighestPriority();
  // A frame that switches cameras adds no elapsed time, so a new blend shows its starting pose
  // first.
  if (best != live_.Get()) {
    Activate(best);
  } else if (blending_) {
    blendElapsed_ += Time::UnscaledDeltaTime();
    if (blendElapsed_ >= blendDuration_) blending_ = false;
  }
  // Fetched again because Activate may have just replaced it.
  VirtualCamera* live = live_.Get();
  if (live == nullptr) return;
  const CameraPose target = live->Pose();
  output_ = blending_ ? CameraPose::Lerp(blendFrom_, target, EaseInOut(BlendProgress())) : target;
  hasOutput_ = true;
  WriteOutput();
}

void CameraBrain::Activate(VirtualCamera* incoming) {
  // Copied before live_ is overwritten, so the event can report both cameras.
  const Ref<VirtualCamera> outgoing = live_;
  live_ = incoming;
  // Blending from what is on screen keeps an interrupted blend, or a destroyed outgoing camera, from jumping.
  blending_ = incoming != nullptr && hasOutput_ && defaultBlendSeconds_ > 0.0f;
  blendElapsed_ = 0.0f;
  blendDuration_ = blending_ ? defaultBlendSeconds_ : 0.0f;
  blendFrom_ = output_;
  // Raised last, so handlers run after the blend state is set.
  cameraActivated_.Raise(live_, outgoing);
}

void CameraBrain::WriteOutput() {
  GetTransform().SetPositionAndRotation(output_.position, output_.rotation);
  if (Camera* camera = OwnCamera()) camera->SetFieldOfView(output_.fieldOfView);
}

Camera* CameraBrain::OwnCamera() {
  // The component lookup is repeated only when the object's version number differs from the cached
  // one.
  const uint64_t version = GetGameObject().OwnVersion();
  if (version != cameraVersion_) {
    camera_ = GetComponent<Camera>();
    cameraVersion_ = version;
  }
  return camera_;
}

void CameraBrain::OnEnable() {
  Component::OnEnable();
  if (GetComponent<Camera>() == nullptr) Log::Error("CameraBrain: no Camera on its object; only the transform moves");
  // The hook captures this, so OnDisable must remove it before the object goes away.
  hook_ = Engine::Current().AddHook(FramePhase::CameraBrain, [this] { Tick(); });
}

void CameraBrain::OnDisable() {
  Component::OnDisable();
  Engine::Current().RemoveHook(hook_);
  hook_ = 0;
}

}  // namespace engine
