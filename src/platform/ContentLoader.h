#pragma once
// Builds scene objects from content JSON (scene files, template files). Built objects wait without
// hooks until the caller activates them (World::FinishBuilding). The format is documented in
// content/README.md.

#include <string>
#include <vector>

#include "platform/Json.h"

namespace Platform {

class World;
class Scene;
class GameObject;

class ContentLoader {
public:
    // A scene file: {"objects": [object, ...]}. Returns the root objects built.
    static std::vector<GameObject*> BuildScene(World& world, const Json& file, Scene* scene,
                                               const std::string& where);
    // A template file: one object. Returns the template's root (never run, only copied).
    static GameObject* BuildTemplate(World& world, const Json& file, const std::string& where);
};

}  // namespace Platform
