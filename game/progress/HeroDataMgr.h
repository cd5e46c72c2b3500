#pragma once
// The heroes' data, as far as the scene flow and the battle attributes use it. Header
// only with settable attribute sets; the inventory subsystem builds it.

#include "game/combat/creatures/CreatureAttrMgr.h"

class HeroDataMgr {
public:
    static void Init() {}
    // The current hero's flat attributes (empty without a record of the hero).
    static AttrData GetAttrData() { return Attr; }
    static AttrPercentData GetAttrPercentData() { return AttrPercent; }

    static inline AttrData Attr;
    static inline AttrPercentData AttrPercent;
};
