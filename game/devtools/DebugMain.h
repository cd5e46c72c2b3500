#pragma once
// The developer overlay, as far as the damage formula feeds it: the last hit's values.
// Header only until the developer tools build the overlay itself.

class DebugMain {
public:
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
