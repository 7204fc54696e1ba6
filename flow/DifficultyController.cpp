/*
 * Answers difficulty queries through an owned model; a second Initialize replaces the model and
 * drops whatever state it held.
 */
#include "flow/DifficultyController.h"

#include "core/models/DefaultDifficultyModel.h"

namespace Game::Scripts::Controllers {

void DifficultyController::Initialize() { model_ = std::make_unique<Models::DefaultDifficultyModel>(); }

float DifficultyController::CalculateDifficulty() const { return model_ != nullptr ? model_->Calculate() : 0.0f; }

}  // namespace Game::Scripts::Controllers
