/*
 * Reads the switch afresh on each call; without remote values, a default-constructed Parameters
 * supplies the fallback, keeping the default in one place.
 */
#include "gang/CharacterStopAction.h"

#include "data/remote/RemoteVariables.h"

namespace GangControl {

bool CharacterStopAction() {
    const auto* remote = Corvane::Data::Remote::RemoteVariables::Instance();
    return remote ? remote->m_Parameters.m_CharacterStopAction
                  : Corvane::Data::Remote::Parameters{}.m_CharacterStopAction;
}

}  // namespace GangControl
