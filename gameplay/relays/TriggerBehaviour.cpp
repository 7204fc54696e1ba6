/*
 * Turns the engine's trigger callbacks into events, going through the virtual Fire methods so that
 * a derived class can filter both engine callbacks and direct calls.
 */
#include "gameplay/relays/TriggerBehaviour.h"

namespace Game::Scripts::Behaviours {

void TriggerBehaviour::FireTriggerEnter(engine::Collider& other) { triggerEnter_.Raise(other); }
void TriggerBehaviour::FireTriggerExit(engine::Collider& other) { triggerExit_.Raise(other); }

void TriggerBehaviour::OnTriggerEnter(engine::Collider& other) { FireTriggerEnter(other); }
void TriggerBehaviour::OnTriggerExit(engine::Collider& other) { FireTriggerExit(other); }

}  // namespace Game::Scripts::Behaviours
