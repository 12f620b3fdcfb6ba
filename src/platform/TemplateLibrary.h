#pragma once
// Content templates by name, from content/Templates/**/<Name>.json, built on first use into objects
// that sit outside every scene and are never run: Instantiate copies them.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Json.h"

namespace Platform {

class World;
class GameObject;

class TemplateLibrary {
public:
    explicit TemplateLibrary(World& world);
    ~TemplateLibrary();

    // The template's root object, or null (logged) when there is no such template.
    GameObject* Get(const std::string& name);
    // A template given in code (tests, generated content).
    GameObject* Register(const std::string& name, const Json& content);
    bool Has(const std::string& name);
    // New content for a template (a changed file, reloaded): every template is built afresh on its
    // next use, so those that hold this one pick it up. Objects built before stay valid (copies and
    // pools may still point at them) but are no longer handed out.
    void Replace(const std::string& name, const Json& content);

    void Adopt(std::unique_ptr<GameObject> object);

private:
    void IndexContent();

    World& m_World;
    bool m_Indexed = false;
    std::unordered_map<std::string, std::string> m_Files;
    std::unordered_map<std::string, GameObject*> m_Built;
    std::unordered_map<std::string, Json> m_Replaced;  // content given by Replace, instead of the file's
    std::vector<std::string> m_Building;               // guards against a template that contains itself
    std::vector<std::unique_ptr<GameObject>> m_Objects;
};

}  // namespace Platform
