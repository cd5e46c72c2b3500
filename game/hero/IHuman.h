#pragma once
// The interface of armed humanoids (the hero and human enemies), as far as the combat
// core uses it. The hero subsystem builds the rest (guns, grenades, state bits).

namespace engine {
class Transform;
}
class Creature;
class SceneCover;
class ThirdPersonController;

class IHuman {
public:
    virtual ~IHuman() = default;
    // The humanoid's creature.
    virtual Creature* GetCreature() = 0;
    // The humanoid's transform (position and forward direction).
    virtual engine::Transform* TransForm() = 0;
    // The humanoid's movement and animation controller (none for a bare humanoid).
    virtual ThirdPersonController* ActionController() { return nullptr; }
    // The cover the humanoid stands at; null in the open.
    virtual SceneCover* CurrCover() { return nullptr; }
};
