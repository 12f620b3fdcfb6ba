/*
 * Implements the non-template helpers: delayed calls, material slots, screen and view measures,
 * transform interpolation, and the asset naming and hand-over behind Clone and Save. The functions
 * keep no state of their own but reach shared services such as the current world, the main camera
 * and the random generator. Where a camera, world or material slot is missing, they log it and
 * return a fallback instead of failing.
 */
#include "core/Utilities.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/TaskStarter.h"
#include "platform/AssetDatabase.h"
#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "platform/TimedTask.h"
#include "platform/Transform.h"
#include "platform/TypeName.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"
#include "platform/services/Services.h"

namespace Corvane::Core::Utilities {

namespace {

// Both parameters are taken by value because the coroutine outlives the call that made it; a
// reference to the caller's action would dangle by the time the wait ends.
Platform::TimedTask CallAfter(float delay, std::function<void()> action) {
    co_await Platform::WaitForSeconds{delay};
    // Calling an empty std::function would throw, so an empty action simply ends the task.
    if (action) action();
}

// Without this, glm::mix would extrapolate: a t of 1.5 would overshoot the target by half the
// distance.
float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, hence the correction below: 450 gives 90, while -90 stays
    // -90 and becomes 270.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// The result may be null, and callers must test it before reading the view size.
Platform::Camera* MainCameraFor(const char* what) {
    Platform::Camera* camera = Platform::Camera::Main();
    if (!camera) Platform::Log::Warning(std::string(what) + ": there is no main camera; reading 0");
    return camera;
}

}  // namespace

void Utilities::DelayedCall(float delay, std::function<void()> action) {
    TaskStarter::StartTask(CallAfter(delay, std::move(action)), "Delayed Call");
}

Platform::Renderer& Utilities::ChangeMaterial(Platform::Renderer& renderer, Platform::Material* material,
                                              int32_t index) {
    std::vector<Platform::Ref<Platform::Material>> materials = renderer.materials;
    // The negative test comes first, so the cast to size_t only sees values it can represent.
    if (index < 0 || static_cast<size_t>(index) >= materials.size()) {
        // The slot count comes from content, so a missing slot is a content fault, not a crash.
        Platform::Log::Error("ChangeMaterial: '" + renderer.Name() + "' has no material slot " +
                             std::to_string(index) + " (it has " + std::to_string(materials.size()) + ")");
        return renderer;
    }
    // The edit is made on a copy of the list and assigned back as a whole.
    materials[static_cast<size_t>(index)] = Platform::Ref<Platform::Material>(material);
    renderer.materials = std::move(materials);
    return renderer;
}

double Utilities::SystemTimeInMilliseconds() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // A floating-point duration keeps fractions of a millisecond. The system clock can be
    // adjusted, so the difference between two readings may even be negative.
    return std::chrono::duration<double, std::milli>(sinceEpoch).count();
}

float Utilities::WorldWidth() {
    const Platform::Camera* camera = MainCameraFor("WorldWidth");
    // The orthographic size is half the view height: size 5 with aspect 0.5 gives a height of 10
    // and a width of 5.
    return camera ? 2.0f * camera->orthographicSize * camera->aspect : 0.0f;
}

float Utilities::WorldHeight() {
    const Platform::Camera* camera = MainCameraFor("WorldHeight");
    return camera ? 2.0f * camera->orthographicSize : 0.0f;
}

float Utilities::XScale() {
    // Converted to float before dividing, so a width of 1440 gives about 1.33 rather than 1.
    return static_cast<float>(Platform::Services::GetApplication().Screen().width) / 1080.0f;
}

float Utilities::YScale() {
    return static_cast<float>(Platform::Services::GetApplication().Screen().height) / 1920.0f;
}

glm::vec3 Utilities::Vector3Clamp(const glm::vec3& pos, float min, float max) {
    // Expects min not to exceed max; the same holds for each component in the overload below.
    return glm::clamp(pos, glm::vec3(min), glm::vec3(max));
}

glm::vec3 Utilities::Vector3Clamp(const glm::vec3& pos, const glm::vec3& min, const glm::vec3& max) {
    return glm::clamp(pos, min, max);
}

void Utilities::LerpLocalPosition(Platform::Transform& target, const glm::vec3& pos, float t) {
    // The fraction applies to the distance still left, so repeated calls with t = 0.5 from 0
    // towards 10 give 5, 7.5, 8.75.
    target.SetLocalPosition(glm::mix(target.LocalPosition(), pos, Clamp01(t)));
}

void Utilities::LerpPosition(Platform::Transform& target, const glm::vec3& pos, float t) {
    target.SetPosition(glm::mix(target.Position(), pos, Clamp01(t)));
}

void Utilities::LerpLocalRotation(Platform::Transform& target, const glm::vec3& euler, float t) {
    glm::vec3 current = target.LocalEulerAngles();
    for (int i = 0; i < 3; ++i)
        current[i] = Wrap360(current[i]);
    // Only the current angles are wrapped, not the target. From -10 towards 10 at t = 0.5 the
    // start reads 350 and the result is 180, the long way round.
    target.SetLocalEulerAngles(glm::mix(current, euler, Clamp01(t)));
}

void Utilities::LerpRotation(Platform::Transform& target, const glm::vec3& euler, float t) {
    const glm::quat to = Platform::Transform::EulerToQuat(euler);
    // glm::slerp takes the shorter arc, unlike the per-angle version above. Normalizing keeps
    // rounding error from building up over repeated calls.
    target.SetRotation(glm::normalize(glm::slerp(target.Rotation(), to, Clamp01(t))));
}

glm::vec3 Utilities::RandomVector3(float min, float max) {
    // Drawn in the fixed order x, y, z, so seeded runs repeat.
    const float x = Platform::Random::Range(min, max);
    const float y = Platform::Random::Range(min, max);
    const float z = Platform::Random::Range(min, max);
    return {x, y, z};
}

float Utilities::GetPercent(float count, float total) {
    // Dividing by 0 gives 0 throughout the game, never an infinity that would spread into the UI.
    return total == 0.0f ? 0.0f : count * 100.0f / total;
}

glm::vec3 Utilities::EditAxis(glm::vec3 vector, Axis axis, float value) {
    switch (axis) {
        case Axis::x:
            vector.x = value;
            break;
        case Axis::y:
            vector.y = value;
            break;
        case Axis::z:
            vector.z = value;
            break;
    }
    // The parameter is a copy, so the caller's vector is unchanged.
    return vector;
}

std::string Utilities::AssetTypeName(const std::type_info& type, const std::string& className) {
    // A registered name wins over the class name, even if the two differ.
    if (const Platform::TypeInfo* info = Platform::TypeRegistry::Global().Find(std::type_index(type)))
        return info->name;
    const size_t colons = className.rfind("::");
    // Skips both colons: "A::B::Item" becomes "Item".
    return colons == std::string::npos ? className : className.substr(colons + 2);
}

Platform::SettingsAsset* Utilities::AdoptAsset(std::unique_ptr<Platform::SettingsAsset> asset) {
    Platform::World* world = Platform::World::Current();
    if (!world) {
        Platform::Log::Error("Clone: no running world to keep the asset '" + asset->Name() + "'");
        // The asset is still owned by the parameter here and is deleted on return, so the caller
        // gets null and nothing leaks.
        return nullptr;
    }
    return world->Assets().Add(std::move(asset));
}

}  // namespace Corvane::Core::Utilities
