#pragma once
// The control mode switch of the remote parameters, read at the moment of use: with it on the gang
// advances, rides and fires only while a finger is held; with it off, from the start of play on.

namespace GangControl {

// m_CharacterStopAction of the remote parameters; its default (true) when the remote values are missing.
bool CharacterStopAction();

}  // namespace GangControl
