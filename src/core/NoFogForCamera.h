#pragma once
// Lets one camera render with or without fog whatever the scene's fog switch says: the global switch
// is set to AllowFog just before the camera renders and put back just after, so other cameras are
// unaffected. Sits on the camera's own object (the only place render hooks arrive).

#include "platform/ObjectBehaviour.h"

namespace Corvane::Core::Utilities {

class NoFogForCamera final : public Platform::ObjectBehaviour {
public:
    bool AllowFog = false;

    template <class V>
    void Fields(V& v) {
        v("AllowFog", AllowFog);
    }

protected:
    void OnCreate() override;
    void OnBeforeRender() override;
    void OnAfterRender() override;
    void OnDisable() override;

private:
    bool FogOn = false;
    // Between the two render hooks: the switch still needs putting back.
    bool m_Restoring = false;
};

}  // namespace Corvane::Core::Utilities
