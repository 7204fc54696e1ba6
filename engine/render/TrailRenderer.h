#pragma once

#include <deque>

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

/// A ribbon left behind a moving object. While emitting it records its object's position after each frame's
/// late updates (every 10 cm of travel); each point fades out after Time() seconds of scaled time. It is drawn
/// facing the camera in its material's colour, opaque at the newest point and clear at the oldest.
class TrailRenderer final : public Renderer {
 public:
  /// Seconds a point of the trail lives.
  float Time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  /// Whether new points are added as the object moves; the points already there still fade.
  bool Emitting() const { return emitting_; }
  void SetEmitting(bool emitting) { emitting_ = emitting; }
  /// Width at the newest point, metres; 1 by default.
  float StartWidth() const { return startWidth_; }
  void SetStartWidth(float metres) { startWidth_ = metres; }
  /// Width at the oldest point, metres; the width runs evenly between the two; 1 by default.
  float EndWidth() const { return endWidth_; }
  void SetEndWidth(float metres) { endWidth_ = metres; }
  /// Removes every point at once.
  void Clear() { points_.clear(); }

  /// Points of the trail now, oldest first.
  size_t PositionCount() const { return points_.size(); }
  /// A point's world position, metres; index below PositionCount().
  Vector3 GetPosition(size_t index) const { return points_[index].position; }

 protected:
  void OnLateUpdate() override;

 private:
  struct Point {
    Vector3 position;
    double born;
  };

  float time_ = 5.0f;
  bool emitting_ = true;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  std::deque<Point> points_;
};

}  // namespace engine
