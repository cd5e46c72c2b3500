#pragma once
// A humanoid's action state bits, as far as the weapons read and write them. Header only
// until the hero subsystem builds the state machine (aiming, cover, skills).
//
//   human->StateMgr()->Set(EChrState::ChangingGun, true);
//   if (human->StateMgr()->CanShoot()) ...

#include <cstdint>
#include <functional>
#include <optional>

enum class EChrState : int32_t {
    None = 0,
    InFire = 1,
    Grenades = 2,
    Aiming = 256,
    ActionInAiming = 512,
    ChangingGun = 1024,
    ThrowGun = 2048,
    InCrouch = 4096,
    SkillQuickdraw = 8192,
    SkillSlash = 16384,
    // ---- Least stand-in for the hero's calls (herolife); the state-bits branch replaces this file ----
    InGround = 4,
    InCover = 8,
    InCoverMove = 16,
    InTargetCoverMove = 32,
    InFight = 64,
    EnableCover = 128,
    InFullAction = 32768,
    // ---- end of stand-in ----
};

constexpr EChrState operator|(EChrState a, EChrState b) {
    return static_cast<EChrState>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

class IHuman;

class StateMgr {
public:
    // ---- Least stand-in for the hero's calls (herolife); the state-bits branch replaces this file ----
    explicit StateMgr(IHuman* human) : _master(human) {}
    void ResetAll() { _state = 0; }
    void OnDestroy() { ResetAll(); }
    bool InCoverMove() const { return Has(EChrState::InCoverMove | EChrState::InTargetCoverMove); }
    bool CanMoveTurn() const { return !InAiming() && !Has(EChrState::InCover) && !InCoverMove(); }
    bool CanMove() const { return !Has(EChrState::InCover) && !InCoverMove(); }
    IHuman* Master() const { return _master; }
    // ---- end of stand-in ----

    // True when any of the bits is set.
    bool Has(EChrState bits) const { return (_state & static_cast<int32_t>(bits)) != 0; }
    void Set(EChrState bits, bool on) {
        if (on) _state |= static_cast<int32_t>(bits);
        else _state &= ~static_cast<int32_t>(bits);
    }
    int32_t Bits() const { return _state; }

    // The current gun is reloading (asked of the gun manager that installed the query).
    bool InReload() const { return InReloadQuery && InReloadQuery(); }
    // The human may fire: it can aim and is not changing gun, reloading, throwing a
    // grenade or in the two skill states.
    bool CanShoot() const {
        return CanAim && !InReload() &&
               !Has(EChrState::ChangingGun | EChrState::Grenades | EChrState::SkillQuickdraw | EChrState::SkillSlash);
    }
    // A manual reload may start.
    bool CanReload() const {
        return !InReload() && !Has(EChrState::ChangingGun | EChrState::Grenades | EChrState::ThrowGun);
    }
    bool InAiming() const {
        return Has(EChrState::InFire | EChrState::Aiming | EChrState::InCrouch) && !InReload() &&
               !Has(EChrState::ChangingGun | EChrState::ThrowGun);
    }
    // The first-person view: a held sniper gun shows it while scoped.
    bool InFpsMode() const {
        if (Has(EChrState::SkillQuickdraw)) return true;
        if (Has(EChrState::SkillSlash)) return false;
        if (SniperAimQuery)
            if (std::optional<bool> scoped = SniperAimQuery()) return *scoped;
        return InAiming();
    }

    // Whether the human can aim at all (the hero subsystem decides; settable).
    bool CanAim = true;
    // Installed by the human's gun manager.
    std::function<bool()> InReloadQuery;
    // Installed by the human's gun manager: the held gun's scope state when it is a sniper
    // gun, none otherwise.
    std::function<std::optional<bool>()> SniperAimQuery;

private:
    IHuman* _master = nullptr;  // stand-in (herolife)
    int32_t _state = 0;
};
