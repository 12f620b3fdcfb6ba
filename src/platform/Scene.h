#pragma once

#include <string>
#include <vector>

#include "platform/Object.h"

namespace Platform {

class GameObject;

// A loaded scene: a named set of root objects that are loaded and unloaded together.
class Scene final : public Object {
public:
    explicit Scene(std::string name) : m_Name(std::move(name)) {}
    const std::string& Name() const { return m_Name; }
    bool IsLoaded() const { return m_Loaded; }

private:
    friend class SceneManager;
    std::string m_Name;
    bool m_Loaded = false;
};

}  // namespace Platform
