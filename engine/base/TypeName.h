#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The qualified C++ name of a type as written in the source ("Game::Scripts::SceneController").
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return DemangledName(typeid(T));
}

}  // namespace engine
