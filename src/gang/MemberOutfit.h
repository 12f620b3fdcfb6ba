#pragma once
// A member wears what the player equipped in the shop: the outfit's colour over the body of each power
// skin (one colour per skin, the last one repeating) and the equipped hat, in its colour, on every skin.
// Without an outfit or hat with colours the member keeps the look of its skins. It follows the shop
// while enabled, so a choice made with the level in view shows at once.

#include "platform/ObjectBehaviour.h"
#include "platform/Signal.h"

class MemberOutfit final : public Platform::ObjectBehaviour {
public:
    MemberOutfit() = default;
    template <class V>
    void Fields(V&) {}

    // Colours the skins for the equipped outfit and hat.
    void Apply();
    // Whether an equipped shop hat is to be worn (the skins' guns show their hat then, too).
    bool HatShown() const { return m_HatShown; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_HatShown = false;
    Platform::ScopedConnection m_Equipped;
};
