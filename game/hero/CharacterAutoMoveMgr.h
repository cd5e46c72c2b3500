#pragma once
// The hero's path follower. A no-op stand-in until the hero's path following lands.

#include "game/hero/BaseAutoMoveMgr.h"

class Character;

class CharacterAutoMoveMgr : public BaseAutoMoveMgr {
public:
    explicit CharacterAutoMoveMgr(Character* master) : _master(master) {}
    Character* Master() const { return _master; }
    // [hero cover actions: stand-in] Stops the walk and runs its callback when one was
    // under way (recorded; the path following replaces it).
    void BreakAutoMove() { Calls.push_back("BreakAutoMove"); }

private:
    Character* _master;
};
