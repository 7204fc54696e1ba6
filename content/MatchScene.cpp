/*
 * Creates the match scene's standing objects in code: the controllers with their content, the main
 * camera, the touch area and the table of country flags. The controllers depend on order, because
 * the display character is taken from a catalogue that must be filled first, and the model rig is
 * then given that character's parent object. The callers receive plain pointers to objects the
 * scene owns, while the flag table is shared.
 */
#include "content/MatchScene.h"

#include "content/ContentLibrary.h"
#include "content/PlayerModelRig.h"
#include "content/audio/AudioBindings.h"
#include "economy/CustomizationController.h"
#include "economy/CustomizationItemData.h"
#include "engine/base/Log.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/SceneController.h"
#include "gameplay/cameras/CameraBlendHelper.h"
#include "gameplay/helpers/TeamDataFactory.h"
#include "gameplay/input/PlayerInputController.h"
#include "gameplay/players/PlayerBodyBehaviour.h"
#include "leagues/CountryFlagsContainer.h"

namespace Game::Zintar::Content {
namespace {

using ::Game::Scripts::Behaviours::Players::PlayerBodyBehaviour;

/// Beside the pitch, on its ground, where no stage or menu view looks: the display character waits there, switched
/// off, for the screens that show it through the model rig (an enabled body would follow the player's own set).
constexpr engine::Vector3 kPlayerModelSpot{-60.0f, 0.0f, 2.0f};

/// The display character: the default body, facing the front of the pitch, under the switched-off "PlayerModel"
/// object. Null when the catalogue has no body.
PlayerBodyBehaviour* CreatePlayerModel(const ::Game::Scripts::Controllers::CustomizationController& customization) {
  const auto body = customization.GetCustomizationItem<::Game::Scripts::Models::BodyItemData>(0);
  // Covers both a catalogue without item 0 and an item that carries no body template.
  if (body == nullptr || body->Body == nullptr) {
    engine::Log::Error("The catalogue has no body, so the scene has no display character.");
    return nullptr;
  }
  engine::GameObject* stand = engine::GameObject::Create("PlayerModel");
  // Switched off before the body is instantiated under it, so the body is never active in the
  // scene, not even while it is being set up.
  stand->SetActive(false);
  stand->GetTransform().SetPosition({kPlayerModelSpot.x, ContentLibrary::Instance().Goal().GroundY,
                                     kPlayerModelSpot.z});
  stand->GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
  // The component must sit on the body template's root object. If it is missing, the error is
  // logged and null returned, but the stand and the body stay in the scene.
  auto* model = body->Body->Instantiate(stand)->GetComponent<PlayerBodyBehaviour>();
  if (model == nullptr) engine::Log::Error("The body template '" + body->Body->Name() + "' has no body component.");
  return model;
}

}  // namespace

// Install has to run before CreatePlayerModel, which reads item 0 from the customization
// controller. A missing display character does not stop the setup: the scene controller's
// PlayerModel is then null and so is the parent handed to the rig.
ContentControllers InstallContentControllers() {
  engine::GameObject* controllers = engine::GameObject::Create("SceneControllers");
  ContentControllers installed;
  installed.Customization = controllers->AddComponent<::Game::Scripts::Controllers::CustomizationController>();
  installed.Scene = controllers->AddComponent<::Game::Scripts::Controllers::SceneController>();
  Audio::InstallAudioBindings(*controllers, *installed.Scene);
  ContentLibrary::Instance().Install(*installed.Customization, *installed.Scene);
  installed.Scene->PlayerModel = CreatePlayerModel(*installed.Customization);
  PlayerBodyBehaviour* model = installed.Scene->PlayerModel.Get();
  InstallPlayerModelRig(model != nullptr ? model->GetGameObject().Parent() : nullptr);
  return installed;
}

engine::Camera* CreateMainCamera() {
  engine::GameObject* object = engine::GameObject::Create("Main Camera");
  object->SetTag("MainCamera");
  auto* camera = object->AddComponent<engine::Camera>();
  auto* brain = object->AddComponent<engine::CameraBrain>();
  // The helper receives the brain when it is constructed, so the brain must be added first.
  object->AddComponent<Scripts::Utility::CameraBlendHelper>(engine::Ref<engine::CameraBrain>(brain));
  return camera;
}

std::shared_ptr<const ::Game::Scripts::Models::CountryFlagsContainer> MakeCountryFlags() {
  constexpr engine::ui::Vector2 kFlagSize{58.0f, 40.0f};
  using ::Game::Scripts::Models::CountryFlagsContainer;
  auto flags = std::make_shared<CountryFlagsContainer>();
  flags->DefaultFlag = engine::ui::Sprite{std::string("Flag") + CountryFlagsContainer::kUnknownCode, kFlagSize};
  // The cast needs the Nationality values to run from 0 to NationalityCount - 1 without gaps.
  // Nationalities with the same code would share one entry, whose sprite is the same either way.
  for (int nationality = 0; nationality < ::Game::Scripts::Models::NationalityCount; ++nationality) {
    const std::string code = ::Game::Scripts::Helpers::TeamDataFactory::CountryCode(
        static_cast<::Game::Scripts::Models::Nationality>(nationality));
    flags->Flags[code] = engine::ui::Sprite{"Flag" + code, kFlagSize};
  }
  return flags;
}

Scripts::Controllers::PlayerInputController* CreateTouchArea() {
  engine::GameObject* canvas = engine::GameObject::Create("TouchCanvas");
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject* area = engine::GameObject::Create("TouchArea", canvas);
  engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(*area);
  // With the anchors on opposite corners the size is the canvas size plus the delta. A delta of
  // zero therefore fills a canvas of any shape; -100 would leave it 100 units short.
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  // An invisible image over the whole screen takes the touches.
  area->AddComponent<engine::ui::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  return area->AddComponent<Scripts::Controllers::PlayerInputController>();
}

}  // namespace Game::Zintar::Content
