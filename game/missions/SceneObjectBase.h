#pragma once
// Scene objects (covers, destructibles ...), as far as the scene flow uses them.
// Header only; the owning subsystem replaces it.

class SceneObjectBase {
public:
    // Empties the static set of scene objects and the chunk streamer's statics.
    static void ClearStatic() {}
};
