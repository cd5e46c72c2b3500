#pragma once
// The hero: a creature of kind Character and an armed humanoid. As far as the combat
// core uses it: its controller, its cover and its movement. The hero subsystem builds
// the rest (guns, skills, passives, equipment); until then movement and cover are set
// by whoever drives the hero.

#include "engine/math/Vector3.h"
#include "game/combat/creatures/Creature.h"
#include "game/hero/IHuman.h"
#include "game/hero/ThirdPersonController.h"

class Character : public Creature, public IHuman {
    ENGINE_COMPONENT(Character, Creature)
public:
    Character();

    Creature* GetCreature() override { return this; }
    engine::Transform* TransForm() override { return CommonObject::TransForm(); }
    ThirdPersonController* ActionController() override { return &_actionController; }
    SceneCover* CurrCover() override { return _currCover; }
    // The cover is a scene object of the mission; the hero only points at it.
    void SetCurrCover(SceneCover* cover) { _currCover = cover; }

    // Whether the hero is moving, and in which direction.
    bool InMove() override { return _inMove; }
    engine::Vector3 MoveForward() const { return _moveForward; }
    void SetMove(bool inMove, const engine::Vector3& moveForward);

private:
    ThirdPersonController _actionController;
    SceneCover* _currCover = nullptr;
    bool _inMove = false;
    engine::Vector3 _moveForward;
};
