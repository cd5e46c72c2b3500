#pragma once
// The damage of one hit before shield and hp are touched: attack value and factor, the
// attacker's added damage, the hero's low-hp relief, the victim's flat and percentage
// reduction, then at most one critical hit (the affix crit first). Double precision,
// with the relief's constants in single precision; the random draws per hit (0 to 2)
// are part of the contract, later numbers depend on them.

#include <cstdint>

class Creature;
class DamageParam;
enum class EDamageType : int32_t;

class DamageUtility {
public:
    // Never below 0. Sets the record's IsCirt (and maybe its icon) and the last-hit
    // record of the developer overlay; type is not read (the record's DamageType is).
    static int64_t Compute(Creature* victim, Creature* attacker, DamageParam* param, EDamageType type);
};
