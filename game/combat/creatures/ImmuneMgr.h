#pragma once
// A creature's immune states: bits that hit, target, HUD and buff code test before they
// touch the creature; set by the enemy classes, buffs and skills. Value 8 is not defined.
//
//   if (c->ImmuneMgr()->Has(EImmuneState::Aoe | EImmuneState::NotEnemy)) continue;

#include <cstdint>

enum class EImmuneState : int32_t {
    None = 0,
    Hit = 1,
    Arrow = 2,
    Control = 4,
    DeBuff = 16,
    BulletHit = 32,
    Aoe = 64,
    NotEnemy = 128,
    DontHitAnim = 256,
    DontBeAuto = 512,
};

constexpr EImmuneState operator|(EImmuneState a, EImmuneState b) {
    return static_cast<EImmuneState>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr EImmuneState operator&(EImmuneState a, EImmuneState b) {
    return static_cast<EImmuneState>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr EImmuneState operator~(EImmuneState a) { return static_cast<EImmuneState>(~static_cast<int32_t>(a)); }

class ImmuneMgr {
public:
    // True when any of the given bits is set.
    bool Has(EImmuneState states) const { return (_state & states) != EImmuneState::None; }
    // Sets (on) or clears the given bits, leaving the others.
    void Set(EImmuneState states, bool on) { _state = on ? (_state | states) : (_state & ~states); }
    void ResetAll() { _state = EImmuneState::None; }
    EImmuneState State() const { return _state; }

private:
    EImmuneState _state = EImmuneState::None;
};
