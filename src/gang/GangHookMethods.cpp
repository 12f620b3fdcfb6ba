/*
 * Fills the platform's table of hook methods with the gang calls that content can bind, keyed by a
 * component type name and a method name. Some methods are handed over as member pointers; the
 * others go through small lambdas that drop the binding's text or turn it into a member count
 * first. The names are plain strings, so renaming a C++ method leaves existing bindings working,
 * while changing a string cuts off the content that uses it.
 */
#include "gang/GangHookMethods.h"

#include <cstdlib>
#include <string>

#include "gang/GangMemberController.h"
#include "gang/MemberController.h"
#include "gang/MemberSettings.h"
#include "platform/Log.h"
#include "platform/events/EventHook.h"

namespace {

using Platform::Component;
using Platform::HookMethods;

// A binding's argument as a member count; an empty or malformed text is logged and counts 1.
int32_t CountOf(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The end pointer must rest on the terminator, so "12" passes while "12x" and "3.5" count 1.
    // Empty text needs its own test because its end pointer rests there too. A number too large
    // for long comes back as the largest long and fails the range test.
    if (text.empty() || *end != '\0' || value < 0 || value > 1000) {
        Platform::Log::Warning("GangMemberController: member count \"" + text +
                               "\" is not a number from 0 to 1000; using 1");
        return 1;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

void RegisterGangHookMethods() {
    HookMethods::Add<MemberController>("MemberController", "CreateBullet", &MemberController::CreateBullet);
    HookMethods::Add<MemberController>("MemberController", "Initialize", &MemberController::Initialize);
    HookMethods::Add("MemberController", "SetFireRate", [](Component& c, const std::string&) {
        // The cast is unchecked and relies on the component being of the type named in the first
        // argument.
        static_cast<MemberController&>(c).SetFireRate();
    });
    HookMethods::Add("MemberController", "StartFeedbacks", [](Component& c, const std::string&) {
        static_cast<MemberController&>(c).StartFeedbacks();
    });
    HookMethods::Add("MemberController", "StopFeedbacks", [](Component& c, const std::string&) {
        static_cast<MemberController&>(c).StopFeedbacks();
    });
    HookMethods::Add<MemberSettings>("MemberSettings", "ActivateCorrectSkin",
                                     &MemberSettings::ActivateCorrectSkin);
    HookMethods::Add<MemberSettings>("MemberSettings", "Jump", &MemberSettings::Jump);
    HookMethods::Add("GangMemberController", "AddMember", [](Component& c, const std::string& count) {
        // A bound "0" adds no member but still starts the camera pull in AddMember.
        static_cast<GangMemberController&>(c).AddMember(CountOf(count));
    });
    HookMethods::Add("GangMemberController", "RemoveMember", [](Component& c, const std::string& count) {
        static_cast<GangMemberController&>(c).RemoveMember(CountOf(count));
    });
    HookMethods::Add<GangMemberController>("GangMemberController", "CastRaycast",
                                           &GangMemberController::CastRaycast);
}
