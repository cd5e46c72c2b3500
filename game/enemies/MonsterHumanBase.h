#pragma once
// The base of the human enemies, as far as the hero uses it: the head-off effect of a
// head-shot kill (recorded). The human enemies' own Part builds the rest.

#include "game/enemies/MonsterBase.h"

class MonsterHumanBase : public MonsterBase {
    ENGINE_COMPONENT(MonsterHumanBase, MonsterBase)
public:
    // The head flies off (a head-shot kill by the hero). Counted for now.
    virtual void PlaySpecialHeadEffect() { ++SpecialHeadEffectCount; }
    int SpecialHeadEffectCount = 0;
};
