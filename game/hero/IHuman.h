#pragma once
// The interface of armed humanoids (the hero and human enemies), as far as the kernel
// uses it. The hero subsystem builds the rest (movement controller, guns, grenades).

namespace engine {
class Transform;
}
class Creature;

class IHuman {
public:
    virtual ~IHuman() = default;
    // The humanoid's creature.
    virtual Creature* GetCreature() = 0;
    // The humanoid's transform (position and forward direction).
    virtual engine::Transform* TransForm() = 0;
};
