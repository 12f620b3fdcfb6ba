#pragma once
// Touch routing for the interface. Every interface pass records, in drawing order, the screen
// rectangle of each element that catches touches; a touch goes to the top-most one under it (the one
// drawn last), and from there to the nearest Selectable among it and its parents. The touch that
// pressed a widget stays with it until lifted.

#include <cstdint>
#include <vector>

#include "platform/Object.h"
#include "platform/backend/PlatformBackend.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

class GameObject;
class Selectable;

class UiEvents {
public:
    // --- Filled by the interface pass ------------------------------------------------------------
    static void BeginFrame(int64_t frame);
    static void AddTarget(GameObject& object, const UiRect& screenRect, bool catchesTouches);

    // The object's screen rectangle (pixels, bottom-left origin) as last drawn.
    static bool ScreenRectOf(const GameObject& object, UiRect& out);
    // The top-most touch-catching object under a screen point, or null.
    static GameObject* Raycast(const glm::vec2& screenPoint);
    // True while a touch is on the interface (pressed on a catching element): gameplay may ignore it.
    static bool IsPointerOverUi(int64_t pointerId);

    // Routes one pointer event (hosts' events reach it through HostEvents; tests call it directly).
    static void Dispatch(const PointerEvent& event);
    // Subscribes Dispatch to the host's pointer events (once per process).
    static void ConnectToHost();
    static void Reset();

private:
    struct Target {
        Ref<GameObject> object;
        UiRect rect;
        bool catches;
    };
    struct Press {
        int64_t pointerId;
        Ref<Selectable> widget;
        bool overUi;
    };
    static inline std::vector<Target> s_Building;
    static inline std::vector<Target> s_Targets;  // the last complete frame's
    static inline int64_t s_Frame = -1;
    static inline std::vector<Press> s_Presses;
};

}  // namespace Platform
