#pragma once
// A creature's display manager: a placeholder the creature makes on first use; it keeps
// nothing and does nothing yet.

class Creature;

class EntityDisplayMgr {
public:
    explicit EntityDisplayMgr(Creature* master) {}
    void OnEnterDie() {}
    void Reset() {}
};
