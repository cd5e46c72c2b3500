#pragma once
// The current hero's combat power outside battle: its attack, hp and reduction from the
// hero data and the equipped items, weighed by the fight-number row. Recomputed when
// the main city or a mission is entered and when the hero changes or levels up; each
// recomputation sends "OnFightNumberChange".

#include <cstdint>

#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/kernel/GameEventCenter.h"

class FightNumberMgr {
public:
    static inline int64_t CurrFightNumber = 0;
    static inline int64_t CurrDef = 0;
    static inline int64_t TotalAtk = 0;
    static inline int64_t TotalReduce = 0;
    static inline int64_t TotalHp = 0;
    static inline float HurtToHpFactor = 0;

    static void Init();
    static void OnPropsChannged(const EventArg& arg);
    static int64_t CalcFightNumber();
    static AttrData GetTotalAttr();
};
