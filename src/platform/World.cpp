/*
 * Owns the live game objects and drives their creation, copying, activation, frame passes and
 * destruction. New objects are assembled with m_Building set, which holds back their hooks until
 * FinishBuilding activates the tree. Enabled behaviours wait in m_PendingStart, then move to
 * m_Live, which ForEachLive walks. Destruction runs hooks at once but leaves null slots and parks
 * the memory in m_Graveyard; FlushDestroyed, the last step of Frame, frees it and lets Compact
 * close the holes. Because hooks can re-enter these methods, flags are set before a hook runs and
 * state is read again after it.
 */
#include "platform/World.h"

#include <algorithm>
#include <cmath>

#include "platform/AssetDatabase.h"
#include "platform/Camera.h"
#include "platform/DefaultSystems.h"
#include "platform/Log.h"
#include "platform/RenderSettings.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/TemplateLibrary.h"
#include "platform/Time.h"
#include "platform/TypeRegistry.h"

namespace Platform {

namespace {
// Live worlds in creation order; the newest is the current one. A list rather than a saved
// "previous" pointer, so that worlds destroyed out of order never leave Current() dangling.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}

// The static_cast relies on IsBehaviour telling the truth; a null component gives null, so callers
// test only the result.
ObjectBehaviour* AsBehaviour(Component* component) {
    return component && component->IsBehaviour() ? static_cast<ObjectBehaviour*>(component) : nullptr;
}
}  // namespace

World* World::Current() {
    const std::vector<World*>& worlds = LiveWorlds();
    return worlds.empty() ? nullptr : worlds.back();
}

World::World()
    : m_Scenes(std::make_unique<SceneManager>(*this)),
      m_Assets(std::make_unique<AssetDatabase>(*this)),
      m_Templates(std::make_unique<TemplateLibrary>(*this)) {
    // Listed before the default systems are added, so code they run can already reach this world
    // through Current(). The three managers above were built earlier and must use the reference
    // they were given.
    LiveWorlds().push_back(this);
    Time::Reset();
    RenderSettings::Reset();
    m_Objects.reserve(256);
    AddDefaultSystems(*this);
}

// The order matters: hooks run and objects are freed while the managers and systems still exist,
// and the world leaves the live list last.
World::~World() {
    // Tear down as an application quit would: every scene's objects get their hooks.
    m_Scenes->UnloadAllNow();
    // Only roots are picked, since DestroyNow takes the whole subtree; this catches objects that
    // unloading the scenes left alive.
    for (auto& object : m_Objects)
        if (object && !object->m_Destroyed && !object->m_Transform->Parent()) DestroyNow(*object);
    FlushDestroyed();
    m_Templates.reset();
    m_Assets.reset();
    m_Scenes.reset();
    m_Systems.clear();
    std::vector<World*>& worlds = LiveWorlds();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
}

void World::SetContentRoot(std::string root) {
    m_ContentRoot = std::move(root);
}

int64_t World::FrameNumber() const {
    return Time::FrameCount();
}

// Systems are called in the order they were added. The returned reference stays valid as the list
// grows, because each system is a separate heap object. Do not add one from a system callback:
// Frame is then walking m_Systems.
FrameSystem& World::AddSystem(std::unique_ptr<FrameSystem> system) {
    m_Systems.push_back(std::move(system));
    return *m_Systems.back();
}

// --- Creation ------------------------------------------------------------------------------------

void World::AddObject(std::unique_ptr<GameObject> object) {
    // The index lets DestroyNow find the owning slot without a search; Compact rewrites it
    // whenever the object moves.
    object->m_WorldIndex = static_cast<int32_t>(m_Objects.size());
    m_Objects.push_back(std::move(object));
}

// Makes an inactive object that runs no hooks while m_Building is set; FinishBuilding clears the
// flag. A template is owned by the template library and gets no slot in m_Objects, which is why
// DestroyNow skips templates when it moves slots to the graveyard.
GameObject* World::CreateBuildingObject(std::string name, Scene* scene, bool isTemplate) {
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
    GameObject* object = owned.get();
    object->m_Scene = scene;
    object->m_IsTemplate = isTemplate;
    object->m_Building = true;
    if (isTemplate)
        m_Templates->Adopt(std::move(owned));
    else
        AddObject(std::move(owned));
    return object;
}

// A child takes its parent's scene and becomes a template if the parent is one. Its local values
// are kept on attaching, so it starts out relative to the parent rather than to the world.
GameObject* World::CreateObject(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->GetGameObject()->GetScene() : m_Scenes->GetActiveScene();
    GameObject* object =
        CreateBuildingObject(std::move(name), scene, parent && parent->GetGameObject()->IsTemplate());
    if (parent) object->m_Transform->SetParent(parent, false);
    FinishBuilding(*object);
    return object;
}

// Clears the flag on the whole tree before activating any of it, so the first OnCreate already
// finds the complete hierarchy. If the parent was destroyed meanwhile, OnHierarchyChanged destroys
// the new tree as well.
void World::FinishBuilding(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* object : subtree)
        object->m_Building = false;
    OnHierarchyChanged(root);
}

// Appends in depth-first order, each parent before its children; DestroyNow relies on this for its
// hook order. The output is not cleared first.
void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (size_t i = 0; i < object.m_Transform->ChildCount(); ++i)
        CollectSubtree(*object.m_Transform->GetChild(i)->GetGameObject(), out);
}

// On an inactive object nothing happens yet: PropagateActive creates the behaviour when the object
// first becomes active.
void World::OnComponentAttached(GameObject& object, Component& component) {
    auto* behaviour = AsBehaviour(&component);
    if (!behaviour || !object.m_ActiveInHierarchy) return;
    CreateBehaviour(*behaviour);
    // OnCreate may have destroyed, deactivated or disabled things, so all is asked again. It may
    // also have switched the behaviour off and on, which enables it through
    // OnBehaviourEnabledChanged; the m_Live test prevents a second enable.
    if (behaviour->IsAlive() && object.m_ActiveInHierarchy && behaviour->m_Enabled && !behaviour->m_Live)
        EnableBehaviour(*behaviour);
}

// --- Activation ----------------------------------------------------------------------------------

void World::OnHierarchyChanged(GameObject& object) {
    if (object.m_Destroyed) return;
    const Transform* parent = object.m_Transform->Parent();
    // Placed under an object destroyed earlier (a stale pointer of this frame, or a destroy hook):
    // the child goes with its parent, whose memory is freed at the end of the frame.
    if (parent && parent->GetGameObject()->m_Destroyed) {
        DestroyNow(object);
        return;
    }
    // An object without a scene, a template or one still being built stays inactive whatever its
    // parent says.
    const bool placed = object.m_Scene && !object.m_IsTemplate && !object.m_Building;
    // A root has no parent to ask, so being placed counts as an active parent: a root in a scene
    // is active exactly when its own m_ActiveSelf is set.
    const bool parentActive = parent ? parent->GetGameObject()->m_ActiveInHierarchy : placed;
    PropagateActive(object, parentActive && placed);
}

void World::PropagateActive(GameObject& object, bool parentActive) {
    const bool active = parentActive && object.m_ActiveSelf && !object.m_Building && !object.m_Destroyed;
    // An unchanged state ends the walk, since nothing below can change through this object. If A
    // is switched on above B, and B has m_ActiveSelf false, B stays inactive and its child C is
    // not visited.
    if (active == object.m_ActiveInHierarchy) return;
    // Stored before the hooks run, so they see the new state and a nested call can compare against
    // it.
    object.m_ActiveInHierarchy = active;
    // Hooks may change the hierarchy under us: components are only appended while we walk, and the
    // object's state is re-read before each step.
    for (size_t i = 0; i < object.m_Components.size(); ++i) {
        auto* behaviour = AsBehaviour(object.m_Components[i].get());
        if (!behaviour || !behaviour->IsAlive()) continue;
        if (object.m_ActiveInHierarchy) {
            CreateBehaviour(*behaviour);
            if (behaviour->IsAlive() && object.m_ActiveInHierarchy && behaviour->m_Enabled &&
                !behaviour->m_Live)
                EnableBehaviour(*behaviour);
        } else if (behaviour->m_Live) {
            DisableBehaviour(*behaviour);
        }
    }
    const size_t childCount = object.m_Transform->ChildCount();
    if (childCount == 0) return;
    // Hooks of one child may destroy or move its siblings, so the children are held by Ref in a
    // copy instead of being read by index from a changing list.
    std::vector<Ref<GameObject>> children;
    children.reserve(childCount);
    for (size_t i = 0; i < childCount; ++i)
        children.emplace_back(object.m_Transform->GetChild(i)->GetGameObject());
    for (const Ref<GameObject>& child : children) {
        GameObject* c = child.Get();
        // A child moved elsewhere by a hook is left to its new parent. The state passed down is
        // read afresh, as a hook may have switched this object back.
        if (c && c->m_Transform->Parent() == object.m_Transform)
            PropagateActive(*c, object.m_ActiveInHierarchy);
    }
}

// OnCreate runs once in a behaviour's life, however often its object is reactivated. The flag is
// set first so that a hook which re-enters activation cannot start it again.
void World::CreateBehaviour(ObjectBehaviour& behaviour) {
    if (behaviour.m_Created) return;
    behaviour.m_Created = true;
    Guarded(behaviour, [&] { behaviour.OnCreate(); });
}

// Callers must have checked that the behaviour is not live. One that has started before goes
// straight to m_Live; a new one queues for OnStart and gets no per-frame hooks until
// RunPendingStarts moves it.
void World::EnableBehaviour(ObjectBehaviour& behaviour) {
    behaviour.m_Live = true;
    if (behaviour.m_Started) {
        behaviour.m_LiveIndex = static_cast<int32_t>(m_Live.size());
        m_Live.push_back(&behaviour);
    } else if (behaviour.m_StartIndex < 0) {
        behaviour.m_StartIndex = static_cast<int32_t>(m_PendingStart.size());
        m_PendingStart.push_back(&behaviour);
    }
    // Called after the lists are updated, so an OnEnable that disables its own behaviour finds the
    // slot to clear.
    Guarded(behaviour, [&] { behaviour.OnEnable(); });
}

// Slots are set to null rather than erased, because ForEachLive or RunPendingStarts may be walking
// the same list by index. The hole counters tell Compact that there is work to do. m_Started is
// kept, so enabling again does not repeat OnStart.
void World::DisableBehaviour(ObjectBehaviour& behaviour) {
    behaviour.m_Live = false;
    if (behaviour.m_LiveIndex >= 0) {
        m_Live[static_cast<size_t>(behaviour.m_LiveIndex)] = nullptr;
        behaviour.m_LiveIndex = -1;
        ++m_LiveHoles;
    }
    if (behaviour.m_StartIndex >= 0) {
        m_PendingStart[static_cast<size_t>(behaviour.m_StartIndex)] = nullptr;
        behaviour.m_StartIndex = -1;
        ++m_PendingStartHoles;
    }
    // Tasks end before OnDisable, which therefore runs with the behaviour already out of both
    // lists and its earlier tasks stopped.
    behaviour.StopAllTasks();
    Guarded(behaviour, [&] { behaviour.OnDisable(); });
}

void World::OnBehaviourEnabledChanged(ObjectBehaviour& behaviour) {
    GameObject* object = behaviour.GetGameObject();
    if (!object || !behaviour.IsAlive()) return;
    // A behaviour not yet created is skipped: the attach or activation that creates it also reads
    // m_Enabled and enables it then.
    if (behaviour.m_Enabled && !behaviour.m_Live && object->m_ActiveInHierarchy && behaviour.m_Created)
        EnableBehaviour(behaviour);
    else if (!behaviour.m_Enabled && behaviour.m_Live)
        DisableBehaviour(behaviour);
}

// --- Copies --------------------------------------------------------------------------------------

GameObject* World::Clone(const GameObject& source, Transform* parent, Scene* scene, bool asTemplate,
                         std::vector<std::pair<ObjectId, ObjectId>>& remap) {
    // Copies one object and then recurses into its children. The copy is still being built, so
    // attaching components and children to it activates nothing.
    GameObject* copy = CreateBuildingObject(source.m_Name, scene, asTemplate);
    copy->m_Tag = source.m_Tag;
    copy->m_Layer = source.m_Layer;
    copy->m_ActiveSelf = source.m_ActiveSelf;
    Transform& t = *copy->m_Transform;
    t.m_LocalPosition = source.m_Transform->m_LocalPosition;
    t.m_LocalRotation = source.m_Transform->m_LocalRotation;
    t.m_LocalScale = source.m_Transform->m_LocalScale;
    if (parent) t.SetParent(parent, false);
    // Old and new ids are paired for the object, its transform and each copied component, since a
    // reference may name any of these.
    remap.emplace_back(source.Id(), copy->Id());
    remap.emplace_back(source.m_Transform->Id(), t.Id());
    // Starts at 1 because slot 0 holds the Transform, whose values were copied by hand above.
    for (size_t i = 1; i < source.m_Components.size(); ++i) {
        const Component& component = *source.m_Components[i];
        if (!component.IsAlive()) continue;
        // The lookup uses the dynamic type, so a derived component needs its own registration even
        // if its base has one.
        const TypeInfo* info = TypeRegistry::Global().Find(typeid(component));
        if (!info || !info->clone) {
            Log::Error("Instantiate: component type " + std::string(typeid(component).name()) + " on '" +
                       source.m_Name + "' is not registered and was not copied");
            continue;
        }
        std::unique_ptr<Component> cloned = info->clone(component);
        // Recorded before Attach, which takes ownership and leaves cloned empty.
        remap.emplace_back(component.Id(), cloned->Id());
        // The clone copies the listed fields; whether a behaviour is enabled is the engine's own state,
        // like the object's name and placement above.
        if (auto* b = dynamic_cast<const ObjectBehaviour*>(&component))
            static_cast<ObjectBehaviour*>(cloned.get())->m_Enabled = b->m_Enabled;
        copy->Attach(std::move(cloned));
    }
    for (size_t i = 0; i < source.m_Transform->ChildCount(); ++i)
        Clone(*source.m_Transform->GetChild(i)->GetGameObject(), &t, scene, asTemplate, remap);
    return copy;
}

// Copies the tree, redirects its references and only then attaches it to the parent. The result is
// still inactive; the caller must finish it.
GameObject* World::CopyForBuilding(const GameObject& source, Transform* parent, Scene* scene,
                                   bool asTemplate) {
    if (!source.IsAlive()) {
        Log::Error("Instantiate: the source object has been destroyed");
        return nullptr;
    }
    std::vector<std::pair<ObjectId, ObjectId>> remap;
    remap.reserve(32);
    // Cloned without the parent on purpose. If the parent lies inside the source tree, a copy
    // attached now would become one of the children that Clone is still walking, and the copying
    // would never end.
    GameObject* root = Clone(source, nullptr, scene, asTemplate, remap);
    // References that point inside the copied tree now point at the copies; others stay as they are.
    RemapTable table(std::move(remap));
    // Remapping needs a second pass, because a component may refer to an object that is copied
    // after it, such as a later sibling.
    std::vector<GameObject*> subtree;
    CollectSubtree(*root, subtree);
    for (GameObject* object : subtree)
        for (size_t i = 1; i < object->m_Components.size(); ++i) {
            Component& component = *object->m_Components[i];
            if (const TypeInfo* info = TypeRegistry::Global().Find(typeid(component)); info && info->remap)
                info->remap(component, table);
        }
    if (parent) root->m_Transform->SetParent(parent, false);
    return root;
}

// Keeps the source's local placement under the new parent. A copy of a template keeps its plain
// name, while a live 'Crate' gives 'Crate(Clone)'. The copy is an ordinary object even when the
// source is a template.
GameObject* World::Instantiate(const GameObject& source, Transform* parent) {
    Scene* scene = parent ? parent->GetGameObject()->GetScene() : m_Scenes->GetActiveScene();
    GameObject* root = CopyForBuilding(source, parent, scene, false);
    if (!root) return nullptr;
    if (!source.m_IsTemplate) root->m_Name += "(Clone)";
    FinishBuilding(*root);
    return root;
}

// Works like the overload above, but position and rotation are in world space even when a parent
// is given.
GameObject* World::Instantiate(const GameObject& source, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    Scene* scene = parent ? parent->GetGameObject()->GetScene() : m_Scenes->GetActiveScene();
    GameObject* root = CopyForBuilding(source, parent, scene, false);
    if (!root) return nullptr;
    if (!source.m_IsTemplate) root->m_Name += "(Clone)";
    // Placed before activation, so creation hooks already see the final placement.
    root->m_Transform->SetPositionAndRotation(position, rotation);
    FinishBuilding(*root);
    return root;
}

// Every object stores its own scene, so the whole subtree is rewritten. Activation is not
// recomputed and no hooks run. Pass a root: DestroySceneObjects looks only at the scene of roots.
void World::MoveToScene(GameObject& root, Scene* scene) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* object : subtree)
        object->m_Scene = scene;
}

// --- Destruction ---------------------------------------------------------------------------------

void World::Destroy(GameObject* object, float delay) {
    // Without a positive delay the hooks run inside this call, while the memory stays until
    // FlushDestroyed. A null or already dead object is ignored.
    if (!object || !object->IsAlive()) return;
    // Checked before a delay too: a delayed request would otherwise reach DestroyNow unchecked.
    if (object->m_IsTemplate) {
        Log::Error("Destroy: '" + object->m_Name + "' is a template and cannot be destroyed");
        return;
    }
    if (delay > 0.0f) {
        // The due time is on the scaled clock, so a time scale of 0 holds the request back. The
        // Ref lets the object be destroyed earlier by other means.
        m_TimedDestroys.push_back({Ref<Object>(object), true, m_Time + delay});
        return;
    }
    DestroyNow(*object);
}

void World::Destroy(Component* component, float delay) {
    if (!component || !component->IsAlive()) return;
    // The object and its children are reached through the Transform, so it can only go together
    // with its object.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroy: a Transform cannot be removed from its object; destroy the object instead");
        return;
    }
    if (GameObject* owner = component->GetGameObject(); owner && owner->m_IsTemplate) {
        Log::Error("Destroy: a component of the template '" + owner->m_Name + "' cannot be destroyed");
        return;
    }
    if (delay > 0.0f) {
        m_TimedDestroys.push_back({Ref<Object>(component), false, m_Time + delay});
        return;
    }
    DestroyComponentNow(*component);
}

// Runs in passes over a list taken up front: mark, disable, destroy hooks, late children, detach,
// release. Pointers stay usable throughout because the objects are only moved to the graveyard
// here, not freed.
void World::DestroyNow(GameObject& root) {
    if (root.m_Destroyed) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // The whole subtree is marked before any hook runs, so a hook that destroys part of it again
    // returns at the check above, and none of it can be reactivated.
    for (GameObject* object : subtree)
        object->m_Destroyed = true;
    // Disable hooks first (parents before children), then destroy hooks, as a deactivation would.
    for (GameObject* object : subtree) {
        object->m_ActiveInHierarchy = false;
        for (size_t i = 0; i < object->m_Components.size(); ++i)
            if (auto* b = AsBehaviour(object->m_Components[i].get()); b && b->m_Live) DisableBehaviour(*b);
    }
    for (GameObject* object : subtree)
        for (size_t i = 0; i < object->m_Components.size(); ++i)
            if (auto* b = AsBehaviour(object->m_Components[i].get()); b && b->m_Created && !b->m_Destroyed) {
                // Only behaviours that had OnCreate get OnDestroy. The flag keeps one that was
                // removed on its own, perhaps by an earlier hook, from getting it twice.
                b->m_Destroyed = true;
                Guarded(*b, [&] { b->OnDestroy(); });
            }
    // Children that hooks attached meanwhile go with their parent.
    for (GameObject* object : subtree)
        for (size_t i = 0; i < object->m_Transform->ChildCount(); ++i)
            if (GameObject* child = object->m_Transform->GetChild(i)->GetGameObject(); !child->m_Destroyed)
                DestroyNow(*child);
    // Only the root is detached; links inside the subtree stay, as all of it goes together.
    root.m_Transform->SetParent(nullptr, false);
    for (GameObject* object : subtree) {
        for (auto& component : object->m_Components)
            component->ReleaseId();
        object->ReleaseId();
        if (object->m_IsTemplate) continue;
        // Moving the pointer out leaves a null slot, so the indices of the other objects stay
        // right and loops over m_Objects must skip nulls.
        auto& slot = m_Objects[static_cast<size_t>(object->m_WorldIndex)];
        m_Graveyard.push_back(std::move(slot));
        ++m_ObjectHoles;
    }
}

// Disables first and then destroys, in the same order as for a whole object.
void World::DestroyComponentNow(Component& component) {
    auto* behaviour = AsBehaviour(&component);
    if (behaviour) {
        // Stops a second destroy, including one made from the behaviour's own OnDisable or
        // OnDestroy.
        if (behaviour->m_Destroyed) return;
        behaviour->m_Destroyed = true;
        if (behaviour->m_Live) DisableBehaviour(*behaviour);
        if (behaviour->m_Created) Guarded(*behaviour, [&] { behaviour->OnDestroy(); });
    }
    component.ReleaseId();
    // A destroyed owner is not noted, since its components are freed along with it.
    if (GameObject* owner = component.GetGameObject(); owner && !owner->m_Destroyed)
        m_ObjectsWithDeadComponents.emplace_back(owner);
    // The slot stays in the object's list (skipped by every lookup) until step 11 frees it.
}

void World::DestroySceneObjects(Scene& scene) {
    // Walks by index and reads the size each time, because destroy hooks may create objects and so
    // grow the list. Ones they add to this scene as roots are reached too.
    for (size_t i = 0; i < m_Objects.size(); ++i) {
        GameObject* object = m_Objects[i].get();
        if (object && object->m_Scene == &scene && !object->m_Transform->Parent() && !object->m_Destroyed)
            DestroyNow(*object);
    }
}

// Runs due delayed destroys first, so that their memory is freed in the same call, and compacts
// the lists last.
void World::FlushDestroyed() {
    // Due delayed destroys; destroying may schedule more, which wait for their own time.
    if (!m_TimedDestroys.empty()) {
        // Due entries are moved out before any hook runs, since a hook may append to
        // m_TimedDestroys. With m_Time at 2.0, an entry due at 2.000005 is taken and one due at
        // 2.001 stays. Both groups keep their request order.
        std::vector<TimedDestroy> due;
        // The same small slack as timed task waits, so float frame times do not cost a frame.
        auto split = std::stable_partition(m_TimedDestroys.begin(), m_TimedDestroys.end(),
                                           [&](const TimedDestroy& d) { return d.due > m_Time + 1e-5; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(m_TimedDestroys.end()));
        m_TimedDestroys.erase(split, m_TimedDestroys.end());
        for (const TimedDestroy& d : due) {
            Object* target = d.target.Get();
            // The target may have gone since the request, even through an earlier entry of this
            // batch.
            if (!target) continue;
            if (d.isObject)
                DestroyNow(*static_cast<GameObject*>(target));
            else
                DestroyComponentNow(*static_cast<Component*>(target));
        }
    }
    // Free the memory. Destructors of destroyed objects must not reach the world again.
    while (!m_Graveyard.empty()) {
        // The batch is moved to a local list before it is freed, so anything added to m_Graveyard
        // during that lands in a fresh list and is handled by the next round.
        auto dead = std::move(m_Graveyard);
        m_Graveyard.clear();
        dead.clear();
    }
    Compact();
}

void World::Compact() {
    // Moving entries would make a running ForEachLive or RunPendingStarts skip or repeat
    // behaviours; the holes wait for a later call.
    if (m_Iterating > 0) return;
    // An object that lost several components is listed several times; the later visits find
    // nothing more to remove.
    for (const Ref<GameObject>& ref : m_ObjectsWithDeadComponents) {
        GameObject* object = ref.Get();
        if (!object) continue;
        auto& components = object->m_Components;
        // Dead components are set aside first and freed below, once every component list is whole
        // again.
        for (auto& c : components)
            if (c && !c->IsAlive()) m_DeadComponents.push_back(std::move(c));
        components.erase(std::remove(components.begin(), components.end(), nullptr), components.end());
        object->RebuildBehaviourBits();  // the behaviours' places have moved
    }
    m_ObjectsWithDeadComponents.clear();
    m_DeadComponents.clear();
    // Closes gaps while keeping the order: A, null, C becomes A, C, and C's index changes from 2
    // to 1.
    if (m_ObjectHoles > 0) {
        size_t out = 0;
        for (size_t i = 0; i < m_Objects.size(); ++i) {
            if (!m_Objects[i]) continue;
            m_Objects[i]->m_WorldIndex = static_cast<int32_t>(out);
            if (out != i) m_Objects[out] = std::move(m_Objects[i]);
            ++out;
        }
        m_Objects.resize(out);
        m_ObjectHoles = 0;
    }
    // Both behaviour lists share this code; the member pointer selects which index field to
    // rewrite.
    auto compactList = [](std::vector<ObjectBehaviour*>& list, size_t& holes,
                          int32_t ObjectBehaviour::*index) {
        if (holes == 0) return;
        size_t out = 0;
        for (ObjectBehaviour* b : list) {
            if (!b) continue;
            b->*index = static_cast<int32_t>(out);
            list[out++] = b;
        }
        list.resize(out);
        holes = 0;
    };
    compactList(m_Live, m_LiveHoles, &ObjectBehaviour::m_LiveIndex);
    compactList(m_PendingStart, m_PendingStartHoles, &ObjectBehaviour::m_StartIndex);
}

// --- The frame -----------------------------------------------------------------------------------

template <class F>
void World::ForEachLive(F&& hook) {
    // Holds off Compact while the list is walked, so indices keep their meaning.
    ++m_Iterating;
    // The length is fixed at the start: behaviours that hooks append to m_Live wait for the next
    // pass. Indexing also survives a reallocation of the list, which iterators would not.
    const size_t count = m_Live.size();
    size_t i = 0;
    // One try block around the loop: a throwing hook is reported and the loop goes on after it.
    while (i < count) {
        try {
            for (; i < count; ++i)
                if (ObjectBehaviour* b = m_Live[i]) hook(*b);
        } catch (const std::exception& e) {
            // The slot is null if the hook disabled its behaviour before throwing; ReportException
            // accepts that. The increment then steps past the failed entry, which would otherwise
            // run again.
            ReportException(m_Live[i], e.what());
            ++i;
        } catch (...) {
            ReportException(m_Live[i], "unknown exception");
            ++i;
        }
    }
    --m_Iterating;
}

void World::RunPendingStarts() {
    ++m_Iterating;
    // Behaviours enabled by a start hook start in the same pass.
    for (size_t i = 0; i < m_PendingStart.size(); ++i) {
        ObjectBehaviour* b = m_PendingStart[i];
        if (!b) continue;
        // The entry leaves the queue and joins m_Live before OnStart runs, so a start hook that
        // disables its behaviour clears the right slot. Since OnUpdate follows in the frame, a
        // behaviour started here also gets its first update now.
        m_PendingStart[i] = nullptr;
        b->m_StartIndex = -1;
        b->m_Started = true;
        b->m_LiveIndex = static_cast<int32_t>(m_Live.size());
        m_Live.push_back(b);
        Guarded(*b, [&] { b->OnStart(); });
    }
    m_PendingStart.clear();
    m_PendingStartHoles = 0;
    --m_Iterating;
}

// Spends the accumulated scaled time in whole steps and keeps the rest for later frames. With a
// step of 0.02 and 0.05 accumulated, two steps run and about 0.01 remains.
void World::RunPhysicsSteps() {
    const double step = Time::FixedDeltaTime();
    // A small tolerance keeps a frame time equal to the step from losing a step to rounding.
    while (m_Accumulator + step * 1e-4 >= step) {
        m_Accumulator -= step;
        ++Time::s_PhysicsStepCount;
        m_Tasks.SetPhysicsStep(Time::s_PhysicsStepCount);
        Time::s_InPhysicsStep = true;
        // Hooks run before the simulation, so what they change is seen by this step; tasks waiting
        // for a physics step resume after it.
        ForEachLive([](ObjectBehaviour& b) { b.OnPhysicsStep(); });
        for (auto& system : m_Systems)
            system->SimulatePhysics(*this, static_cast<float>(step));
        m_Tasks.ResumePhysicsStepWaits();
        Time::s_InPhysicsStep = false;
    }
    // The tolerance can overshoot slightly: 0.019999 with a step of 0.02 leaves -0.000001, which
    // is dropped rather than carried over.
    if (m_Accumulator < 0.0) m_Accumulator = 0.0;
}

void World::Render() {
    // Works on a copy, since hooks may register or remove cameras. Lower depth renders first, and
    // cameras of equal depth keep their registration order.
    std::vector<Camera*> cameras = m_Cameras;
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameras) {
        // An earlier camera's hooks may have destroyed this one, and its own may do so midway;
        // hence the repeated checks of alive.
        Ref<Camera> alive(camera);
        if (!alive || !camera->IsActiveAndEnabled()) continue;
        GameObject& object = *camera->GetGameObject();
        SendToBehaviours(object, [](ObjectBehaviour& b) { b.OnBeforeRender(); });
        for (auto& system : m_Systems)
            if (alive) system->RenderCamera(*this, *camera);
        if (alive) SendToBehaviours(object, [](ObjectBehaviour& b) { b.OnAfterRender(); });
    }
}

// Runs one frame. The order of the steps is a contract: physics comes before first starts, starts
// before updates, and freeing comes last, so objects destroyed during the frame stay in memory
// until then.
void World::Frame(float realDeltaSeconds) {
    // 1. Clock
    const float real = realDeltaSeconds > 0.0f ? realDeltaSeconds : 0.0f;
    // The cap and the time scale affect only scaled time. With a maximum of 0.1, a scale of 0.5
    // and a real frame of 0.25, scaled time advances by 0.05 and unscaled time by 0.25. Negative
    // or NaN input counts as 0.
    const float capped = std::min(real, Time::MaximumDeltaTime());
    const float scaled = capped * Time::TimeScale();
    ++Time::s_FrameCount;
    Time::s_UnscaledDeltaTime = real;
    Time::s_DeltaTime = scaled;
    m_Time += scaled;
    m_UnscaledTime += real;
    Time::s_Time = static_cast<float>(m_Time);
    Time::s_UnscaledTime = static_cast<float>(m_UnscaledTime);
    // Physics is fed with scaled time, so a time scale of 0 adds no steps while OnUpdate still
    // runs.
    m_Accumulator += scaled;
    m_Tasks.SetClock(m_Time, m_UnscaledTime, Time::s_FrameCount);

    // 2. Input
    for (auto& system : m_Systems)
        system->PollInput(*this);
    // 3. Scene operations
    m_Scenes->Advance();
    // 4. Physics steps
    RunPhysicsSteps();
    // 5. First starts
    RunPendingStarts();
    // 6. Every frame
    ForEachLive([](ObjectBehaviour& b) { b.OnUpdate(); });
    // 7. Frame, time and condition waits
    m_Tasks.ResumeFrameWaits();
    // 8. After every frame
    ForEachLive([](ObjectBehaviour& b) { b.OnAfterUpdate(); });
    // 9. Rendering, then the systems' end of frame
    Render();
    for (auto& system : m_Systems)
        system->FrameEnded(*this);
    // 10. End of frame waits
    m_Tasks.ResumeEndOfFrameWaits();
    // 11. Deferred destruction
    FlushDestroyed();
}

// --- Contacts ------------------------------------------------------------------------------------

template <class F>
void World::SendToBehaviours(GameObject& target, F&& hook) {
    // Only a hook can destroy the target, so liveness is asked just before each delivery. Its memory
    // stays until the frame ends, so its own flag answers.
    for (size_t i = target.NextBehaviourIndex(0); i < target.m_Components.size();
         i = target.NextBehaviourIndex(i + 1)) {
        auto* b = AsBehaviour(target.m_Components[i].get());
        // The m_Live flag is set on enabling, before OnStart, so a contact from the physics steps
        // can reach a behaviour that has not started yet.
        if (!b || !b->m_Live) continue;
        if (target.m_IdReleased) break;
        Guarded(*b, [&] { hook(*b); });
    }
}

// This and the senders below notify only the behaviours on t, passing the other party or the
// contact along. To tell both sides, the caller makes two calls with the roles swapped.
void World::SendTriggerEnter(GameObject& t, Collider& o) {
    SendToBehaviours(t, [&](ObjectBehaviour& b) { b.OnTriggerEnter(o); });
}
void World::SendTriggerStay(GameObject& t, Collider& o) {
    SendToBehaviours(t, [&](ObjectBehaviour& b) { b.OnTriggerStay(o); });
}
void World::SendTriggerExit(GameObject& t, Collider& o) {
    SendToBehaviours(t, [&](ObjectBehaviour& b) { b.OnTriggerExit(o); });
}
void World::SendTriggerEnter2D(GameObject& t, Collider2D& o) {
    SendToBehaviours(t, [&](ObjectBehaviour& b) { b.OnTriggerEnter2D(o); });
}
void World::SendTriggerStay2D(GameObject& t, Collider2D& o) {
    SendToBehaviours(t, [&](ObjectBehaviour& b) { b.OnTriggerStay2D(o); });
}
void World::SendTriggerExit2D(GameObject& t, Collider2D& o) {
    SendToBehaviours(t, [&](ObjectBehaviour& b) { b.OnTriggerExit2D(o); });
}
void World::SendCollisionEnter(GameObject& t, const Collision& c) {
    SendToBehaviours(t, [&](ObjectBehaviour& b) { b.OnCollisionEnter(c); });
}
void World::SendCollisionStay(GameObject& t, const Collision& c) {
    SendToBehaviours(t, [&](ObjectBehaviour& b) { b.OnCollisionStay(c); });
}
void World::SendCollisionExit(GameObject& t, const Collision& c) {
    SendToBehaviours(t, [&](ObjectBehaviour& b) { b.OnCollisionExit(c); });
}
void World::SendParticleCollision(GameObject& t, GameObject& system) {
    SendToBehaviours(t, [&](ObjectBehaviour& b) { b.OnParticleCollision(system); });
}

// --- Misc ----------------------------------------------------------------------------------------

GameObject* World::FindObjectByName(std::string_view name) const {
    for (const auto& object : m_Objects)
        if (object && object->m_ActiveInHierarchy && object->m_Name == name) return object.get();
    return nullptr;
}

// Registering twice has no effect, so a camera is not rendered twice in a frame.
void World::RegisterCamera(Camera& camera) {
    if (std::find(m_Cameras.begin(), m_Cameras.end(), &camera) == m_Cameras.end())
        m_Cameras.push_back(&camera);
}

void World::UnregisterCamera(Camera& camera) {
    m_Cameras.erase(std::remove(m_Cameras.begin(), m_Cameras.end(), &camera), m_Cameras.end());
}

// Logs the message with the component's registered type name, or 'component' for an unregistered
// type. A null or ownerless component leaves the trace empty.
void World::ReportException(const Component* where, const char* what) {
    std::string trace;
    if (where && where->GetGameObject()) {
        const TypeInfo* info = TypeRegistry::Global().Find(typeid(*where));
        trace = "  at " + (info ? info->name : std::string("component")) + " on '" + where->Name() + "'\n";
    }
    Log::Exception(what, trace);
}

}  // namespace Platform
