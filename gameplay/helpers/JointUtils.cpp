/*
 * Sets or clears the connected body of a character joint; the joint component itself is kept in
 * both cases, so a limb released by DestroyJoint can be hung up again through ConnectJoint.
 */
#include "gameplay/helpers/JointUtils.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterJoint.h"

namespace Game::Scripts::Helpers {

void JointUtils::ConnectJoint(engine::GameObject& jointObject, engine::Rigidbody* body) {
  engine::CharacterJoint* joint = jointObject.GetComponent<engine::CharacterJoint>();
  if (joint == nullptr) {
    engine::Log::Warning("There is no Joint attached to this game object");
    return;
  }
  joint->SetConnectedBody(body);
}

void JointUtils::DestroyJoint(engine::CharacterJoint& joint) { joint.SetConnectedBody(nullptr); }

}  // namespace Game::Scripts::Helpers
