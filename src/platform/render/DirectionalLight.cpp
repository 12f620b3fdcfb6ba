/*
 * Keeps, for each component type, a list of its enabled instances, so that Current returns the one
 * enabled last, or null. Enabling appends, disabling removes, and the one enabled before it then
 * becomes current again.
 */
#include "platform/render/DirectionalLight.h"

#include <algorithm>
#include <vector>

namespace Platform {

namespace {
template <class T>
std::vector<T*>& EnabledList() {
    // Never destroyed: components may unlist themselves while the program's statics are torn down.
    static auto* list = new std::vector<T*>();
    return *list;
}
template <class T>
void Push(T* item) {
    auto& list = EnabledList<T>();
    // Taking the item out first keeps it listed once and moves it to the end when it is enabled
    // again.
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    list.push_back(item);
}
template <class T>
void Remove(T* item) {
    auto& list = EnabledList<T>();
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

DirectionalLight* DirectionalLight::Current() {
    auto& list = EnabledList<DirectionalLight>();
    return list.empty() ? nullptr : list.back();
}
void DirectionalLight::OnEnable() {
    Push(this);
}
void DirectionalLight::OnDisable() {
    Remove(this);
}

WorldBend* WorldBend::Current() {
    auto& list = EnabledList<WorldBend>();
    return list.empty() ? nullptr : list.back();
}
void WorldBend::OnEnable() {
    Push(this);
}
void WorldBend::OnDisable() {
    Remove(this);
}

}  // namespace Platform
