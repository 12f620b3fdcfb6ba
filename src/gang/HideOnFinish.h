#pragma once
// Hides its object when play ends (decor that must not stand in the view of the level's end).

#include "flow/EventParams.h"
#include "platform/ObjectBehaviour.h"

class HideOnFinish final : public Platform::ObjectBehaviour {
public:
    // Listener of "PlayEnd": deactivates this object.
    void Close(const Corvane::Managers::EventParams& params);

    template <class V>
    void Fields(V&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};
