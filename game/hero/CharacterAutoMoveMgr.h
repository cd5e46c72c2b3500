#pragma once
// The hero's path follower. A no-op stand-in until the hero's path following lands.

#include "game/hero/BaseAutoMoveMgr.h"

class Character;

class CharacterAutoMoveMgr : public BaseAutoMoveMgr {
public:
    explicit CharacterAutoMoveMgr(Character* master) : _master(master) {}
    Character* Master() const { return _master; }

private:
    Character* _master;
};
