#pragma once
// On the start camera: when play begins it steps aside for the play camera, so the camera brain
// blends from the framing of the gang to the camera that follows the run.

#include "flow/EventParams.h"
#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"
#include "platform/camera/VirtualCamera.h"

class StartCamController final : public Platform::ObjectBehaviour {
public:
    Platform::Ref<Platform::VirtualCamera> MainVirtualCamera;  // the play camera

    StartCamController() = default;
    // Listener of "PlayStart": disables the VirtualCamera on this object and enables the play camera.
    void StartFeedbacks(const Corvane::Managers::EventParams& params);

    template <class V>
    void Fields(V& v) {
        v("MainVirtualCamera", MainVirtualCamera);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};
