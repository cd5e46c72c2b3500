#pragma once
// Fills, while a mission loads, the pools its steady fight draws on: the bullets, trails and
// fire sounds of the hero's guns and of the guns the mission's enemies carry, the hurt
// numbers (over creatures and on the hero's screen) and head displays, the shield's hit
// effects and the hit effects of the props that break, and a copy of each of the fight's
// large pop-ups (FightViews). Without it the first shots and hits of a kind each queue their
// own load and make their objects in the middle of the fight.
//
//   FightPoolWarmer::Warm();   // Mission::Init, once the hero and the region are there

#include <cstdint>
#include <string_view>
#include <vector>

class FightPoolWarmer {
public:
    // The shield's hit effects parked for a burst of hits.
    static constexpr int32_t ShieldHitEffects = 12;

    // The fight's pop-ups opened by a wave's end, a lucky event or a skill (their registered
    // names), one copy each parked (ResourcesDatabase::Park): made in the fight, each copy
    // took hundreds of allocations and over a millisecond in its frame.
    static constexpr std::string_view FightViews[] = {"UIRougeLikeBuffPanel", "UIRougeLikeBuffGeted",
                                                      "UILuckyEvent",         "UILuckyZhuanPan",
                                                      "UITryWeapon",          "UISkillAnimation"};

    static void Warm();
    // Parks a copy of each of FightViews' templates not made yet.
    static void ParkFightViews();
    // The gun rows of the local hero's equipped guns and of the guns that the enemies of
    // the loaded scenes' creation events carry, each once, in that order.
    static std::vector<int32_t> FightGuns();
    // The gun item an enemy's parameter text names ("GunItemId"); 0 for none or a bad text.
    static int32_t GunItemOf(std::string_view extraParam);
};
