#pragma once

// Publishes the gang's methods that content binds to hooks and effects (a member's fire cycle calls
// CreateBullet, a jump pad's effect calls Jump, ...).
void RegisterGangHookMethods();
