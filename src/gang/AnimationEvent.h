#pragma once
// A hook whose listeners take one text: the name of an animation state. A runner invokes it with each
// new state and content binds it to whatever plays the animation.

#include <string>

#include "platform/Json.h"
#include "platform/events/EventHook.h"

class AnimationEvent : public Platform::EventHook<const std::string&> {};

// Content gives it like any hook: {"bindings": [...]} or the bare list of bindings.
inline bool FromJson(const Platform::Json& j, AnimationEvent& hook, Platform::ReadContext& ctx) {
    return Platform::FromJson(j, static_cast<Platform::EventHook<const std::string&>&>(hook), ctx);
}
