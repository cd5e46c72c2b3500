#pragma once
// The in-mission developer overlay: the keyboard source adds it to the mission's object
// and forwards its hot keys to it. Until the developer tools build the overlay's actions,
// each hot key is only recorded, by its letter, in the order it came.
//
// The damage formula also feeds the overlay's last-hit values (the statics below).

#include <string>

#include "engine/core/Component.h"

class DebugMain : public engine::Component {
    ENGINE_COMPONENT(DebugMain, engine::Component)
public:
    // B invincibility, F state bits shown, Z ray casts shown, R 30% of the hero's hit
    // points taken, V button backgrounds, G time scale 0.1 or 1, L second weapon, K every
    // enemy killed, Y nearest cover on the right, X enemy test view, C enemies healed.
    void B();
    void F();
    void Z();
    void R();
    void V();
    void G();
    void L();
    void K();
    void Y();
    void X();
    void C();

    // The hot keys received, one letter each.
    std::string Calls;

    static inline double LastHurtValue = 0;
    static inline double LastDamageFactor = 0;
    static inline double LastHitReduceDmg = 0;
    static inline double LastHitNoReduceDmg = 0;
    static inline double LastHitBuffReduce = 0;
    static inline double LastHitAddDamage = 0;
    static inline double LastHitMinusDamage = 0;
    static inline double LastHitCirt = 0;
    static inline double LastHitCirtRate = 0;
    static inline double LastHitCirtDamage = 0;
    static inline double LastHurtResult = 0;
};
