#include "game/hero/Character.h"

#include "engine/script/Hotfix.h"

ENGINE_REGISTER_COMPONENT(Character) {}

Character::Character() { CreatureType = ::CreatureType::Character; }

void Character::SetMove(bool inMove, const engine::Vector3& moveForward) {
    HOTFIX(Character, SetMove, inMove, moveForward);
    _inMove = inMove;
    _moveForward = moveForward;
}
