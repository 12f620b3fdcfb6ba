/*
 * Saves the global fog switch before its camera renders, overrides it, and puts the saved value
 * back after the render or on being disabled midway.
 */
#include "core/NoFogForCamera.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RenderSettings.h"

namespace Corvane::Core::Utilities {

void NoFogForCamera::OnCreate() {
    if (!GetComponent<Platform::Camera>())
        Platform::Log::Warning("NoFogForCamera on '" + Name() +
                               "' has no Camera on its object and will never switch the fog");
}

void NoFogForCamera::OnBeforeRender() {
    // Read afresh before each override, so fog changes made between renders survive.
    FogOn = Platform::RenderSettings::fog;
    Platform::RenderSettings::fog = AllowFog;
    m_Restoring = true;
}

void NoFogForCamera::OnAfterRender() {
    Platform::RenderSettings::fog = FogOn;
    // Cleared so that a later OnDisable does not write an outdated FogOn over the current switch.
    m_Restoring = false;
}

void NoFogForCamera::OnDisable() {
    // Disabled or destroyed while its camera renders: the after-render hook will not come.
    if (m_Restoring) OnAfterRender();
}

}  // namespace Corvane::Core::Utilities
