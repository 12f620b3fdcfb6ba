#pragma once
// Small tools shared by the game's behaviours: delayed calls that outlive their caller, shuffling,
// material slots, and a toolbox of vector, transform, list and asset helpers. Class-wide only.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include <glm/vec3.hpp>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsAsset.h"
#include "platform/TypeName.h"

namespace Platform {
class Material;
class Renderer;
class Transform;
}  // namespace Platform

namespace Corvane::Core::Utilities {

class Utilities {
public:
    enum class Axis : int32_t { x = 0, y = 1, z = 2 };

    template <class List>
    using ItemOf = std::remove_cv_t<std::remove_reference_t<decltype(std::declval<List&>()[0])>>;

    Utilities() = delete;

    // --- Used by the game ------------------------------------------------------------------------

    // Runs `action` once, `delay` seconds of game time from now (a delay of 0 or less: next frame),
    // from a temporary object of the active scene, so the call happens even when the caller has
    // been destroyed meanwhile. If that scene is unloaded first, the call never happens. Pending
    // calls cannot be cancelled.
    static void DelayedCall(float delay, std::function<void()> action);

    // Fisher-Yates with the engine's shared generator, so seeded runs repeat.
    template <class List>
    static void Shuffle(List& list) {
        const size_t count = std::size(list);
        assert(count <= static_cast<size_t>(INT32_MAX));
        for (size_t i = 0; i + 1 < count; ++i) {
            const auto j = static_cast<size_t>(
                Platform::Random::Range(static_cast<int32_t>(i), static_cast<int32_t>(count)));
            using std::swap;
            swap(list[i], list[j]);
        }
    }

    // Puts `material` into slot `index` of the renderer's list and assigns the list back; the other
    // slots keep their materials. A slot the renderer does not have is logged and nothing changes.
    static Platform::Renderer& ChangeMaterial(Platform::Renderer& renderer, Platform::Material* material,
                                              int32_t index);

    // --- Toolbox ---------------------------------------------------------------------------------

    // Milliseconds since 1970-01-01 00:00 UTC.
    static double SystemTimeInMilliseconds();
    // The main camera's orthographic view size in world units; 0 (logged) without a main camera.
    static float WorldWidth();
    static float WorldHeight();
    // The device screen against the 1080 x 1920 layout the screens are authored for.
    static float XScale();
    static float YScale();

    // A uniformly chosen element. Any indexable list (vector, array). An empty list is logged and
    // gives a default item.
    template <class List>
    static ItemOf<List> GetRandomItemFromList(const List& list) {
        const size_t count = std::size(list);
        if (count == 0) return NoItem<ItemOf<List>>("GetRandomItem: the list is empty");
        return list[RandomIndex(count)];
    }
    // Draws again until the element differs from `excluded`. A list holding nothing else is logged
    // and gives a default item (drawing again could never end).
    template <class List>
    static ItemOf<List> GetRandomItemFromList(const List& list, const ItemOf<List>& excluded) {
        return GetRandomItemFromList(list, std::span<const ItemOf<List>>(&excluded, 1));
    }
    template <class List>
    static ItemOf<List> GetRandomItemFromList(const List& list, std::span<const ItemOf<List>> excluded) {
        const size_t count = std::size(list);
        bool anyAllowed = false;
        for (size_t i = 0; i < count && !anyAllowed; ++i)
            anyAllowed = !Contains(excluded, list[i]);
        if (!anyAllowed) return NoItem<ItemOf<List>>("GetRandomItem: every item of the list is excluded");
        for (;;) {
            const auto& item = list[RandomIndex(count)];
            if (!Contains(excluded, item)) return item;
        }
    }
    template <class List>
    static ItemOf<List> GetRandomItemFromArray(const List& array) {
        return GetRandomItemFromList(array);
    }
    template <class List>
    static ItemOf<List> GetRandomItemFromArray(const List& array, const ItemOf<List>& excluded) {
        return GetRandomItemFromList(array, excluded);
    }
    template <class List>
    static ItemOf<List> GetRandomItemFromArray(const List& array, std::span<const ItemOf<List>> excluded) {
        return GetRandomItemFromList(array, excluded);
    }

    // Each component clamped to [min, max] (the same bounds, or per component).
    static glm::vec3 Vector3Clamp(const glm::vec3& pos, float min, float max);
    static glm::vec3 Vector3Clamp(const glm::vec3& pos, const glm::vec3& min, const glm::vec3& max);

    // Move the fraction t (clamped to [0, 1]) of the way to `pos`.
    static void LerpLocalPosition(Platform::Transform& target, const glm::vec3& pos, float t);
    static void LerpPosition(Platform::Transform& target, const glm::vec3& pos, float t);
    // Local Euler angles (each in [0, 360)) moved the fraction t (clamped) towards `euler`, angle by
    // angle, without taking the short way round.
    static void LerpLocalRotation(Platform::Transform& target, const glm::vec3& euler, float t);
    // World rotation: spherical interpolation towards the rotation of `euler` (t clamped).
    static void LerpRotation(Platform::Transform& target, const glm::vec3& euler, float t);

    template <class List, class Item>
    static void AddIfNotExists(List& list, const Item& item) {
        for (const auto& existing : list)
            if (existing == item) return;
        list.push_back(item);
    }

    // Each component uniform in [min, max].
    static glm::vec3 RandomVector3(float min, float max);

    // count * 100 / total; a total of 0 gives 0.
    static float GetPercent(float count, float total);

    // `vector` with the component named by `axis` replaced by `value`.
    static glm::vec3 EditAxis(glm::vec3 vector, Axis axis, float value);

    // The element after / before the first occurrence of `item`; empty when `item` is absent or at
    // that end of the list.
    template <class List>
    static std::optional<ItemOf<List>> GetNext(const List& list, const ItemOf<List>& item) {
        const size_t count = std::size(list);
        for (size_t i = 0; i < count; ++i)
            if (list[i] == item)
                return i + 1 < count ? std::optional<ItemOf<List>>(list[i + 1]) : std::nullopt;
        return std::nullopt;
    }
    template <class List>
    static std::optional<ItemOf<List>> GetPrevious(const List& list, const ItemOf<List>& item) {
        const size_t count = std::size(list);
        for (size_t i = 0; i < count; ++i)
            if (list[i] == item) return i > 0 ? std::optional<ItemOf<List>>(list[i - 1]) : std::nullopt;
        return std::nullopt;
    }

    // A copy of a data asset named like its source + "(Clone)", owned by the running world's asset
    // database. For a missing source: logs "ScriptableObject was null. Returning default <Type>
    // object." and returns a new default asset. Null only without a running world.
    template <class T>
    static T* Clone(const T* asset) {
        return CopyAsset(asset, "(Clone)");
    }
    // Like Clone, but the copy keeps its source's name.
    template <class T>
    static T* Save(const T* asset) {
        return CopyAsset(asset, "");
    }

private:
    static size_t RandomIndex(size_t count) {
        return static_cast<size_t>(Platform::Random::Range(0, static_cast<int32_t>(count)));
    }

    template <class Item>
    static bool Contains(std::span<const Item> items, const Item& item) {
        for (const Item& candidate : items)
            if (candidate == item) return true;
        return false;
    }

    template <class Item>
    static Item NoItem(const char* why) {
        Platform::Log::Error(why);
        return Item{};
    }

    template <class T>
    static T* CopyAsset(const T* asset, const char* suffix) {
        static_assert(std::is_base_of_v<Platform::SettingsAsset, T>, "Clone and Save copy data assets");
        std::unique_ptr<T> copy;
        if (asset) {
            copy = std::make_unique<T>(*asset);
            copy->SetName(asset->Name() + suffix);
        } else {
            Platform::Log::Error("ScriptableObject was null. Returning default " +
                                 AssetTypeName(typeid(T), Platform::TypeNameOf<T>()) + " object.");
            copy = std::make_unique<T>();
        }
        return static_cast<T*>(AdoptAsset(std::move(copy)));
    }

    // The content name of an asset type ("HapticSettings"), else its class name without namespaces.
    static std::string AssetTypeName(const std::type_info& type, const std::string& className);
    // Hands the asset to the running world, which keeps it for the run; null without a world.
    static Platform::SettingsAsset* AdoptAsset(std::unique_ptr<Platform::SettingsAsset> asset);
};

}  // namespace Corvane::Core::Utilities
