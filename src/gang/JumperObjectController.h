#pragma once
// The jump pad: every member that runs onto it plays its jump, once per pad.

#include <vector>

#include "platform/Contacts.h"
#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"

class MemberSettings;

class JumperObjectController final : public Platform::ObjectBehaviour {
public:
    JumperObjectController() = default;
    // Whether the member has already jumped on this pad.
    bool HasJumped(const MemberSettings& member) const;

    template <class V>
    void Fields(V&) {}

protected:
    void OnTriggerEnter(Platform::Collider& other) override;

private:
    std::vector<Platform::Ref<MemberSettings>> members;
};
