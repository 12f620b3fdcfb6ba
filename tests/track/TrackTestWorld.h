#pragma once
// A world for the track objects: the economy doubles and data assets, 0.02 s frames with one physics
// step each, a gang (GangSettings and GangMemberController) with members made in code, and helpers to
// build gates and trigger contacts.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "data/remote/IncrementalProperty.h"
#include "economy/EconomyTestWorld.h"
#include "gang/GangMemberController.h"
#include "gang/GangSettings.h"
#include "gang/GangValuePopup.h"
#include "gang/MemberSettings.h"
#include "platform/TemplateLibrary.h"
#include "platform/Time.h"
#include "platform/feedback/EventsEffect.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/physics/Colliders.h"
#include "track/Interactable.h"

namespace TrackTest {

constexpr int32_t kMemberLayer = 8;
constexpr const char* kMemberTag = "Player";

class TrackWorld : public EconomyTest::EconomyWorld {
protected:
    static constexpr float kStep = 0.02f;

    TrackWorld() {
        Platform::Time::SetFixedDeltaTime(kStep);
        host = std::make_unique<Platform::HeadlessHost>(*world, kStep);
        SetIncome(1.0f);
    }

    // The remote upgrade list with one "Income" step of the given value.
    void SetIncome(float value) {
        Corvane::IncrementalIdle::IncrementalProperty income;
        income.m_Id = "Income";
        income.m_Values = {{0, 1.0f}, {10, value}};
        income.m_CurrentValueIndex = 1;
        remote->m_IncrementalData.m_List = {income};
    }

    // A gang root with GangSettings (and a GangMemberController when asked, which adds members from
    // a one-object template carrying MemberSettings and a member collider).
    GangSettings* MakeGang(bool withController = false) {
        Platform::GameObject* root = world->CreateObject("Gang");
        root->GetTransform()->SetPosition({0, 0, 50});
        auto* gang = root->AddComponent<GangSettings>();
        if (withController) {
            world->Templates().Register(
                "TestMember",
                Platform::Json::parse(R"({"name": "Member", "tag": "Player", "layer": 8, "components": [
                    {"type": "MemberSettings"}, {"type": "SphereCollider", "radius": 0.3}]})"));
            root->SetActive(false);
            auto* controller = root->AddComponent<GangMemberController>();
            controller->MemberTemplate.name = "TestMember";
            controller->MemberTemplate.root =
                Platform::Ref<Platform::GameObject>(world->Templates().Get("TestMember"));
            root->SetActive(true);
        }
        return gang;
    }

    // The gang's pop-up of applied gate values, with a plain label as its template.
    GangValuePopup* AddValuePopup(GangSettings& gang) {
        world->Templates().Register(
            "TestPopup",
            Platform::Json::parse(R"({"name": "Popup", "components": [{"type": "TextLabel"}]})"));
        auto* popup = gang.GetGameObject()->AddComponent<GangValuePopup>();
        popup->PopupTemplate.name = "TestPopup";
        popup->PopupTemplate.root = Platform::Ref<Platform::GameObject>(world->Templates().Get("TestPopup"));
        return popup;
    }

    // A member object under the gang: MemberSettings and a solid sphere on the member layer and tag.
    Platform::SphereCollider* MakeMember(GangSettings& gang, const std::string& name = "Member") {
        Platform::GameObject* object = world->CreateObject(name, gang.GetTransform());
        object->SetTag(kMemberTag);
        object->SetLayer(kMemberLayer);
        object->AddComponent<MemberSettings>();
        auto* collider = object->AddComponent<Platform::SphereCollider>();
        collider->radius = 0.3f;
        return collider;
    }

    // Something on the given layer and tag with a collider and nothing else.
    Platform::SphereCollider* MakeBystander(const std::string& name, int32_t layer, const std::string& tag) {
        Platform::GameObject* object = world->CreateObject(name);
        object->GetTransform()->SetPosition({0, 0, 100});
        object->SetLayer(layer);
        object->SetTag(tag);
        return object->AddComponent<Platform::SphereCollider>();
    }

    // An interactable of type T on a trigger box with a visible child as its container, accepting the
    // member layer and tag.
    template <class T>
    T* MakeInteractable(const std::string& name, const glm::vec3& position = {0, 0, 0}) {
        Platform::GameObject* object = world->CreateObject(name);
        object->GetTransform()->SetPosition(position);
        auto* trigger = object->AddComponent<Platform::BoxCollider>();
        trigger->isTrigger = true;
        Platform::GameObject* container = world->CreateObject(name + " Graphics", object->GetTransform());
        auto* interactable = object->AddComponent<T>();
        interactable->m_Colliders = {Platform::Ref<Platform::Collider>(trigger)};
        interactable->m_Container = Platform::Ref<Platform::GameObject>(container);
        interactable->m_InteractionLayers = 1 << kMemberLayer;
        interactable->m_InteractionTags = {kMemberTag};
        return interactable;
    }

    // An effect player whose one effect counts its plays into *plays.
    Platform::FeedbackPlayer* MakeFeedback(const std::string& name, int* plays) {
        auto* player = world->CreateObject(name)->AddComponent<Platform::FeedbackPlayer>();
        player->AddEffect<Platform::EventsEffect>("Count").PlayEvents.AddListener([plays] { ++*plays; });
        return player;
    }

    // The contact of `other` entering the trigger of `target`, as the physics step reports it.
    void Enter(Platform::Component& target, Platform::Collider& other) {
        world->SendTriggerEnter(*target.GetGameObject(), other);
    }

    static Platform::BoxCollider* TriggerOf(Platform::Component& c) {
        return c.GetGameObject()->GetComponent<Platform::BoxCollider>();
    }
    static Platform::GameObject* ContainerOf(Corvane::RunnerGenerator::Interactable& i) {
        return i.m_Container.Get();
    }
};

}  // namespace TrackTest
