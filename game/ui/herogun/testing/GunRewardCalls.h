#pragma once
// Records the new-gun and new-skin pop-ups asked for while it lives, in order; each call
// still runs.
//
//   GunRewardCalls gunPopups;                 // a fixture member
//   ... a reward list with a new gun reaches the queue ...
//   ASSERT_EQ(gunPopups.guns.size(), 1u);
//   EXPECT_EQ(gunPopups.guns[0].ItemId, 10002);

#include <vector>

#include "engine/script/testing/ScopedPatch.h"
#include "game/progress/EquipIconData.h"

struct GunRewardCalls {
    static void Record(std::vector<EquipIconData>& list, hp::Call& call) {
        list.push_back(call.Arg<const EquipIconData>(0));
        call.Body();
    }

    std::vector<EquipIconData> guns;
    std::vector<EquipIconData> skins;
    hp::ScopedPatch gun{"UiGunReward.Show", [this](hp::Call& call) { Record(guns, call); }};
    hp::ScopedPatch skin{"UiGunSkinReward.Show", [this](hp::Call& call) { Record(skins, call); }};
};
