#pragma once
// Registers every component and asset type of the game with the engine's type registry, so content
// files can name them. Each subsystem lists its own types; this calls them all, once, at start.
void RegisterGameTypes();
