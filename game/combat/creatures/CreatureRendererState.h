#pragma once
// Why a creature's renderers are hidden and why its colliders are off, as sets of
// reasons: a cloaking skill, a hiding buff and the slash skill can hide the same
// creature without undoing each other.

#include <cstdint>

class Creature;

class CreatureRendererState {
public:
    enum EFrom : int32_t { None = 0, Skill = 1, Dead = 2, Shadow = 8, SlashSkill = 16 };

    explicit CreatureRendererState(Creature* master) {}

    // b true adds the reasons of state, false removes them.
    void SetDisableRenderer(int32_t state, bool b);
    bool GetDisableRenderer() const { return _stateFrom != 0; }
    bool GetEnableRenderer() const { return _stateFrom == 0; }
    void SetDisableState(int32_t state, bool b);
    bool GetEnableCollider() const { return _stateCollider == 0; }
    void ResetAll();

private:
    int32_t _stateFrom = 0;
    int32_t _stateCollider = 0;
};
