#pragma once
// The weighted draw of the lucky panels: the weights summed in row order as a float total,
// r drawn in [0, total] with both ends included, and the first row whose [sum, sum + weight)
// holds r wins. r equal to the total, or no rows, takes nothing (null): each caller falls
// back in its own way.
//
//   Row* row = LuckyDraw::Pick(rows, [](Row* r) { return r->Prob; });
//
// BuffAllowed is the filter of the buff offers: while a mission is active, only buffs the
// mission accepts for the hero's current bonus factors.

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/MissionDeploy.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"

class LuckyDraw {
public:
    template <class T, class Weight>
    static T* Pick(const std::vector<T*>& rows, Weight weightOf) {
        float total = 0;
        for (T* row : rows) total += static_cast<float>(weightOf(row));
        const float r = engine::Random::Range(0.0f, total);
        float sum = 0;
        for (T* row : rows) {
            const float w = static_cast<float>(weightOf(row));
            if (sum <= r && r < sum + w) return row;
            sum += w;
        }
        return nullptr;
    }

    static bool BuffAllowed(int32_t buffId) {
        Mission* mission = Mission::ActiveMission();
        if (!mission) return true;
        Creature* hero = GamePlayer::ActiveCharacter();
        const float addDps = hero ? hero->BuffMgr()->GetAllBuffAddDps() : 0.0f;
        const float addHp = hero ? hero->BuffMgr()->GetAllBuffAddHp() : 0.0f;
        return mission->CheckBuffVaild(addDps, addHp, buffId);
    }
    static int32_t MissionId() {
        Mission* mission = Mission::ActiveMission();
        return mission && mission->MissionDeploy() ? mission->MissionDeploy()->id : 0;
    }
    static int32_t WaveId() {
        MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
        return waves && waves->CurWave ? waves->CurWave->WaveId : 0;
    }
};
