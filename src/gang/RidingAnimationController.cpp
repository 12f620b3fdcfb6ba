/*
 * Switches the Animator's playback speed between 1 and 0 on two kinds of signal: the play events
 * and, when CharacterStopAction allows it, touches. Every handler ends in SetSpeed, so the latest
 * signal wins. Subscriptions last from OnEnable to OnDisable.
 */
#include "gang/RidingAnimationController.h"

#include "flow/EventListener.h"
#include "flow/EventManager.h"
#include "gang/CharacterStopAction.h"
#include "platform/Log.h"

using Corvane::Managers::EventListener;
using Corvane::Managers::EventManager;

Platform::Animator* RidingAnimationController::Animator() {
    // Only a found Animator ends the search; while there is none, each call looks again, so one
    // added later is still picked up.
    if (!animator) animator = Platform::Ref<Platform::Animator>(GetComponent<Platform::Animator>());
    return animator.Get();
}

void RidingAnimationController::OnPlayStart(const Corvane::Managers::EventParams&) {
    SetSpeed(1.0f);
}

void RidingAnimationController::OnPlayEnd(const Corvane::Managers::EventParams&) {
    SetSpeed(0.0f);
}

void RidingAnimationController::OnFingerDown(const Platform::Finger&) {
    // The mode is asked at each touch, so a change applies from the next one.
    if (GangControl::CharacterStopAction()) SetSpeed(1.0f);
}

void RidingAnimationController::OnFingerUp(const Platform::Finger&) {
    if (GangControl::CharacterStopAction()) SetSpeed(0.0f);
}

void RidingAnimationController::OnEnable() {
    if (!Animator())
        Platform::Log::Warning("RidingAnimationController on '" + Name() +
                               "' has no Animator on its object; nothing will be animated");
    // Runs from the moment of enabling, without waiting for PlayStart.
    SetSpeed(1.0f);
    EventManager::StartListening("PlayStart",
                                 EventListener::Bind<&RidingAnimationController::OnPlayStart>(this));
    EventManager::StartListening("PlayEnd", EventListener::Bind<&RidingAnimationController::OnPlayEnd>(this));
    if (Platform::TouchService* touch = Platform::TouchService::Current()) {
        m_FingerDown = Platform::ScopedConnection(
            touch->OnFingerDown,
            touch->OnFingerDown.Connect([this](const Platform::Finger& f) { OnFingerDown(f); }));
        m_FingerUp = Platform::ScopedConnection(
            touch->OnFingerUp,
            touch->OnFingerUp.Connect([this](const Platform::Finger& f) { OnFingerUp(f); }));
    }
}

void RidingAnimationController::OnDisable() {
    // Must name the same events, methods and object as OnEnable, or a listener bound to this
    // object would stay registered.
    EventManager::StopListening("PlayStart",
                                EventListener::Bind<&RidingAnimationController::OnPlayStart>(this));
    EventManager::StopListening("PlayEnd", EventListener::Bind<&RidingAnimationController::OnPlayEnd>(this));
    m_FingerDown.Reset();
    m_FingerUp.Reset();
}

void RidingAnimationController::SetSpeed(float speed) {
    if (Platform::Animator* a = Animator()) a->Speed = speed;
}
