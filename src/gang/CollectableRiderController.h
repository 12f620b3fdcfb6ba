#pragma once
// Freezes the rider models of a collectable in one pose: every Animator on the object and below it
// stops and shows the riding states at 0.4 of their length.

#include "platform/ObjectBehaviour.h"

class CollectableRiderController final : public Platform::ObjectBehaviour {
public:
    static constexpr const char* kFirstState = "NlaTrack_003";
    static constexpr const char* kPoseState = "NlaTrack";
    static constexpr float kPoseTime = 0.4f;

    template <class V>
    void Fields(V&) {}

protected:
    void OnStart() override;
};
