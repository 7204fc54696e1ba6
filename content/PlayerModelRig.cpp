#include "content/PlayerModelRig.h"

#include "economy/PlayerRenderModelContainerBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace Game::Zintar::Content {
namespace {

// Portrait, as the model stands.
constexpr int kTextureWidth = 480;
constexpr int kTextureHeight = 640;
/// Where the menu's shooter waits before kick-off on every field, facing the menu views.
constexpr engine::Vector3 kMenuShooterSpot{0.0f, -16.3f, 2.0f};

/// Owns the model texture on the rig, so the texture lives exactly as long as the rig.
class PlayerModelTextureOwner final : public engine::Component {
 public:
  engine::RenderTexture& Texture() { return texture_; }

 private:
  engine::RenderTexture texture_{kTextureWidth, kTextureHeight};
};

engine::Ref<PlayerModelTextureOwner>& Owner() {
  static engine::Ref<PlayerModelTextureOwner> owner;
  return owner;
}

/// A camera drawing into the texture, framing a standing shooter (about six metres tall with a hat) facing -z from
/// in front of its spot; what lies farther than a few metres behind the shooter is left out.
engine::GameObject* AddModelCamera(engine::GameObject& parent, const char* name, const engine::Vector3& spot,
                                   engine::RenderTexture& texture) {
  engine::GameObject* object = engine::GameObject::Create(name, &parent);
  object->GetTransform().SetPosition(spot + engine::Vector3(0.0f, 3.6f, -14.0f));
  object->GetTransform().LookAt(spot + engine::Vector3(0.0f, 3.5f, 0.0f));
  auto* camera = object->AddComponent<engine::Camera>(engine::CameraDesc{.fieldOfView = 30.0f,
                                                                           .nearClipPlane = 0.3f,
                                                                           .farClipPlane = 17.0f});
  camera->SetTargetTexture(&texture);
  return object;
}

}  // namespace

void InstallPlayerModelRig(engine::GameObject* displayCharacter) {
  engine::GameObject* rig = engine::GameObject::Create("PlayerModelRig");
  auto* owner = rig->AddComponent<PlayerModelTextureOwner>();
  Owner() = owner;
  auto* container = rig->AddComponent<::Game::Scripts::Behaviours::PlayerRenderModelContainerBehaviour>();
  engine::GameObject* customization =
      AddModelCamera(*rig, "CustomizationModelCamera", kMenuShooterSpot, owner->Texture());
  customization->SetActive(false);
  container->Cameras["CustomizationPanel"] = customization;
  if (displayCharacter == nullptr) return;
  // The player cards dress the display character; its switched-off stand carries its camera, so both show together.
  AddModelCamera(*displayCharacter, "PlayerCardModelCamera", displayCharacter->GetTransform().Position(),
                 owner->Texture());
  container->Cameras["PlayerInfoOverlay"] = displayCharacter;
  container->Cameras["PlayerInfoUpgradesOverlay"] = displayCharacter;
}

engine::RenderTexture* PlayerModelTexture() {
  PlayerModelTextureOwner* owner = Owner().Get();
  return owner != nullptr ? &owner->Texture() : nullptr;
}

}  // namespace Game::Zintar::Content
