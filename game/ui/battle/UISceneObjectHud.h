#pragma once
// The scene-object HUD, as far as the scene flow uses it.
// Header only; the owning subsystem replaces it.

class UISceneObjectHud {
public:
    // Releases the HUD when there is one and forgets it (spelled so).
    static void DestoryHud() {}
};
