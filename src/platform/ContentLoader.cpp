/*
 * Turns parsed content JSON into trees of scene objects, each entry building its object, then its
 * components, then its children by recursion. An entry starts either from a new object or from a
 * copy of a template, whose values and components it then overrides. References between objects
 * are queued in one FileContext per file and assigned only after the whole file is built, so an
 * entry may name an object that comes later. A bad entry is logged and skipped while its siblings
 * are still built.
 */
#include "platform/ContentLoader.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectBehaviour.h"
#include "platform/TemplateLibrary.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

namespace Platform {

namespace {

// Resolves "Root/Child/Grandchild" against the top-level objects of the file being built.
class FileContext final : public ReadContext {
public:
    std::vector<GameObject*> roots;

    // Keeps a copy of where, because by the time the reference is resolved the context has moved
    // on to other objects and a warning would name the wrong one.
    void DeferObjectRef(const std::string& path, DeferredRef assign) override {
        m_Pending.push_back({path, assign, where});
    }
    size_t DeferredMark() const override { return m_Pending.size(); }
    // Drops the references queued since a mark taken with DeferredMark; a mark at or past the end
    // changes nothing.
    void CancelDeferredSince(size_t mark) override {
        if (mark < m_Pending.size()) m_Pending.resize(mark);
    }

    // Must run after the last object is built and named. A path that names nothing is logged, and
    // its assign still runs, with null.
    void ResolveAll() {
        for (Pending& pending : m_Pending) {
            GameObject* object = Resolve(pending.path);
            if (!object)
                Log::Warning(pending.where + ": the reference '" + pending.path +
                             "' names no object in this file");
            pending.assign(object);
        }
        m_Pending.clear();
    }

private:
    struct Pending {
        std::string path;
        DeferredRef assign;
        std::string where;
    };

    // "A/B/C" looks for a root named "A" and then for "B/C" below it; a path without a slash is
    // the root itself. When several roots share the name, the search goes on to the next one until
    // the rest of the path is found.
    GameObject* Resolve(const std::string& path) const {
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (GameObject* root : roots) {
            if (!root || root->Name() != first) continue;
            if (slash == std::string::npos) return root;
            if (Transform* found = root->GetTransform()->Find(path.substr(slash + 1)))
                return found->GetGameObject();
        }
        return nullptr;
    }

    std::vector<Pending> m_Pending;
};

// The object's path inside its file, from its parent's: building it from the root for every object
// would grow with the square of the depth (and with its cube in text copied).
std::string PathUnder(const std::string& parentPath, const GameObject& object) {
    return parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
}

// Starts from the transform's present values, so whatever the reader leaves untouched is written
// back as it was; on a template copy that is the template's placement.
void ReadTransform(const Json& j, Transform& transform, FileContext& ctx) {
    FieldReader reader{j, ctx};
    glm::vec3 position = transform.LocalPosition();
    glm::quat rotation = transform.LocalRotation();
    glm::vec3 scale = transform.LocalScale();
    reader("position", position);
    reader("rotation", rotation);
    reader("scale", scale);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
}

// Applies one component entry to the object, or to the child that its "path" names. The entry is
// checked before anything is attached, so a skipped one leaves the object unchanged.
void ReadComponent(const Json& j, GameObject& object, bool isTemplateCopy, FileContext& ctx,
                   const std::string& at) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        Log::Warning(at + ": a component entry needs a \"type\" text; skipped");
        return;
    }
    const std::string typeName = j["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Global().Find(typeName);
    // Assets share the registry with components, and the cast to Component below relies on their
    // being turned away here.
    if (!info || info->isAsset || !info->create) {
        Log::Error(at + ": unknown component type '" + typeName + "'; skipped");
        return;
    }
    GameObject* target = &object;
    if (auto it = j.find("path"); it != j.end() && it->is_string()) {
        Transform* found = object.GetTransform()->Find(it->get<std::string>());
        if (!found) {
            Log::Warning(at + ": no child '" + it->get<std::string>() + "' to override; skipped");
            return;
        }
        target = found->GetGameObject();
    }
    // On a template copy an entry overrides the copy's component of that type, if it has one.
    Component* component = nullptr;
    // The type must match exactly, so a component of a derived type is not taken. The first living
    // match wins: two entries of one type on the same target both write to the same component.
    if (isTemplateCopy)
        for (const auto& c : target->Components())
            if (const Component& each = *c; each.IsAlive() && std::type_index(typeid(each)) == info->type) {
                component = c.get();
                break;
            }
    if (!component) {
        std::unique_ptr<Object> created = info->create();
        component = target->Attach(std::unique_ptr<Component>(static_cast<Component*>(created.release())));
    }
    // Only behaviours get "enabled" here, through their setter; a collider lists it among its own
    // fields.
    if (auto* behaviour = dynamic_cast<ObjectBehaviour*>(component))
        if (auto it = j.find("enabled"); it != j.end() && it->is_boolean())
            behaviour->SetEnabled(it->get<bool>());
    // Set before the read, since references queued during it copy this text for their warnings.
    ctx.where = at + ", " + typeName;
    info->read(*component, j, ctx);
}

// Builds one entry and everything below it. A null parent makes the object a root of the file, and
// null is returned when the entry is skipped, in which case its children are not built either.
GameObject* BuildObject(World& world, const Json& j, Transform* parent, Scene* scene, bool asTemplate,
                        FileContext& ctx, const std::string& file, const std::string& parentPath) {
    if (!j.is_object()) {
        Log::Warning(file + ": an object entry must be a JSON object; skipped");
        return nullptr;
    }
    GameObject* object = nullptr;
    const bool isTemplateCopy = j.contains("template");
    if (isTemplateCopy) {
        const std::string name = j["template"].is_string() ? j["template"].get<std::string>() : std::string();
        GameObject* source = world.Templates().Get(name);
        if (!source) {
            Log::Error(file + ": unknown template '" + name + "'; object skipped");
            return nullptr;
        }
        object = world.CopyForBuilding(*source, parent, scene, asTemplate);
        if (!object) return nullptr;
    } else {
        object = world.CreateBuildingObject("GameObject", scene, asTemplate);
        if (parent) object->GetTransform()->SetParent(parent, false);
    }
    if (!parent) ctx.roots.push_back(object);

    FieldReader reader{j, ctx};
    // The entry's "name" is not read yet, so messages about these first fields carry the name the
    // object was created or copied with.
    ctx.where = file + ": " + PathUnder(parentPath, *object);
    std::string name = object->Name();
    std::string tag = object->Tag();
    int32_t layer = object->Layer();
    bool active = object->ActiveSelf();
    reader("name", name);
    reader("tag", tag);
    reader("layer", layer);
    reader("active", active);
    object->SetName(name);
    object->SetTag(tag);
    object->SetLayer(layer);
    object->SetActive(active);
    ReadTransform(j, *object->GetTransform(), ctx);

    // Worked out again after SetName, so that component messages and the children's paths use the
    // final name.
    const std::string path = PathUnder(parentPath, *object);
    const std::string at = file + ": " + path;
    // Components come before children, so a "path" in a component entry finds the children a
    // template copy brought along, not those listed under "children" in this same entry.
    if (auto it = j.find("components"); it != j.end()) {
        if (it->is_array())
            for (const Json& component : *it)
                ReadComponent(component, *object, isTemplateCopy, ctx, at);
        else
            Log::Warning(at + ": \"components\" must be a list");
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (it->is_array())
            for (const Json& child : *it)
                BuildObject(world, child, object->GetTransform(), scene, asTemplate, ctx, file, path);
        else
            Log::Warning(at + ": \"children\" must be a list");
    }
    return object;
}

}  // namespace

std::vector<GameObject*> ContentLoader::BuildScene(World& world, const Json& file, Scene* scene,
                                                   const std::string& where) {
    FileContext ctx;
    const Json* objects = file.is_object() && file.contains("objects") ? &file["objects"] : nullptr;
    if (!objects || !objects->is_array()) {
        Log::Error(where + ": a scene file needs an \"objects\" list");
        return {};
    }
    for (const Json& object : *objects)
        BuildObject(world, object, nullptr, scene, false, ctx, where, {});
    // Waits for the last root, because a reference in the first object may point into the last
    // one.
    ctx.ResolveAll();
    return ctx.roots;
}

// The template's own root is the only root here, so reference paths inside a template begin with
// that root's name. The result is null when the entry was skipped.
GameObject* ContentLoader::BuildTemplate(World& world, const Json& file, const std::string& where) {
    FileContext ctx;
    GameObject* root = BuildObject(world, file, nullptr, nullptr, true, ctx, where, {});
    ctx.ResolveAll();
    return root;
}

}  // namespace Platform
