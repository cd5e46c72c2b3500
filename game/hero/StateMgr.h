#pragma once
// An armed humanoid's momentary state as independent bits, and the questions that gate
// what it may do now (aim, fire, reload, walk, turn, take cover). Each bit belongs to the
// part of the game that runs that activity; the manager never changes one by itself. The
// queries combine the bits with the owner's creature state (self-pause, dying), its held
// gun (reloading, sniper scope) and the input mode.
//
//   human->StateMgr()->Set(EChrState::ChangingGun, true);
//   if (human->StateMgr()->CanShoot()) ...

#include <cstdint>

#include "game/kernel/Conditionable.h"

class IHuman;

enum class EChrState : int32_t {
    None = 0,
    InFire = 1,              // the held gun's trigger is held
    Grenades = 2,            // a grenade throw is under way
    InGround = 4,            // standing on ground
    InCover = 8,             // in cover
    InCoverMove = 16,        // running to a neighbouring cover
    InTargetCoverMove = 32,  // running to a chosen target cover
    InFight = 64,            // a wave is being fought
    EnableCover = 128,       // may take cover
    Aiming = 256,            // aims its gun
    ActionInAiming = 512,    // the animator's base layer plays an aiming state
    ChangingGun = 1024,      // a gun is being taken out
    ThrowGun = 2048,         // the held gun is being thrown away
    InCrouch = 4096,         // crouches
    SkillQuickdraw = 8192,   // the quick-draw skill runs
    SkillSlash = 16384,      // the slash skill runs
    InFullAction = 32768,    // the full-body layer plays a full-body action
};

constexpr EChrState operator|(EChrState a, EChrState b) {
    return static_cast<EChrState>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

class StateMgr : public Conditionable {
    ENGINE_TYPE(StateMgr, Conditionable)
public:
    explicit StateMgr(IHuman* human);

    // True when any bit of the mask is set (a mask of None gives false).
    bool Has(EChrState mask) const { return (_state & static_cast<int32_t>(mask)) != 0; }
    // Sets or clears the bits of the mask; every other bit stays.
    void Set(EChrState mask, bool on);
    int32_t Bits() const { return _state; }
    IHuman* Master() const { return _master; }
    // Clears every bit (pre-destroy, revive, wave change, pooling).
    void ResetAll();
    void OnDestroy();

    // The owner is neither self-paused nor dying.
    bool CheckBaseState() const;
    // The held gun's clip is reloading; false without a gun.
    bool InReload() const;

    // Trigger, aim or crouch, while neither reloading, changing nor throwing the gun.
    bool InAiming() const;
    // The first-person view (asked of the local hero only): quick-draw on, slash off, else
    // a held sniper gun's scope, else InAiming.
    bool InFpsMode() const;
    // Neither of the two skills that take over the screen runs.
    bool CanTouchUi() const;
    // Running to a neighbouring or a target cover.
    bool InCoverMove() const;
    bool InFight() const;
    // The local hero under touch input must also stand still and not slash.
    bool CanAim() const;
    bool CanMoveTurn() const;
    bool CanCoverMove() const;
    bool CanEnterCover() const;
    bool CanMove() const;
    bool CanShoot() const;
    // True while a throw is under way (nothing asks it).
    bool CanThrowGrenades() const;
    bool CanReload() const;
    bool CanIdleMove() const;

private:
    IHuman* _master = nullptr;
    int32_t _state = 0;
};
