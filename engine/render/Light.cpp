#include "engine/render/Light.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Enabled lights in the order they were enabled; each leaves the list in its OnDisable.
std::vector<Light*>& EnabledLights() {
  static std::vector<Light*> lights;
  return lights;
}

}  // namespace

void Light::SetIntensity(float intensity) { desc_.intensity = std::isnan(intensity) ? 0.0f : std::max(0.0f, intensity); }

Light* Light::Main() { return EnabledLights().empty() ? nullptr : EnabledLights().front(); }

void Light::OnEnable() {
  Component::OnEnable();
  EnabledLights().push_back(this);
}

void Light::OnDisable() {
  Component::OnDisable();
  std::erase(EnabledLights(), this);
}

}  // namespace engine
