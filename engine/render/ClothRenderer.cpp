/*
 * Looks the cloth up on the object at each call, storing no pointer.
 */
#include "engine/render/ClothRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Cloth.h"

namespace engine {

const Cloth* ClothRenderer::GetCloth() const { return GetGameObject().GetComponent<Cloth>(); }

}  // namespace engine
