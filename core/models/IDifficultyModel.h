#pragma once

namespace Game::Scripts::Models {

/// Turns the player's progress into a difficulty figure.
class IDifficultyModel {
 public:
  virtual ~IDifficultyModel() = default;
  /// The difficulty, 0 to 100.
  virtual float Calculate() = 0;
};

/// The base every difficulty model derives from.
class BaseDifficultyModel : public IDifficultyModel {
 public:
  float Calculate() override = 0;
};

}  // namespace Game::Scripts::Models
