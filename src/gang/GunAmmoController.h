#pragma once
// On each skin: the gun's own bullets (which the member takes over when the skin becomes active) and
// the skin's hat, shown exactly while the player owns the hat.

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Object.h"
#include "platform/ObjectBehaviour.h"

class GunAmmoController final : public Platform::ObjectBehaviour {
public:
    Platform::TemplateRef<Platform::GameObject> Bullet_Base;    // optional
    Platform::TemplateRef<Platform::GameObject> Bullet_Spread;  // optional
    Platform::Ref<Platform::GameObject> Hat;

    template <class V>
    void Fields(V& v) {
        v("Bullet_Base", Bullet_Base);
        v("Bullet_Spread", Bullet_Spread);
        v("Hat", Hat);
    }

protected:
    void OnEnable() override { ApplyHat(); }
    void OnUpdate() override { ApplyHat(); }

private:
    void ApplyHat();
};
