/*
 * Holds two steps that creation events share: working out the level for new enemies from the
 * mission, the current wave and the tables, and preparing a created unit before its AI takes over.
 * Neither keeps state of its own.
 */
#include "game/missions/waves/MonsterCreation.h"

#include <memory>

#include "engine/core/Transform.h"
#include "game/config/MissionDeploy.h"
#include "game/enemies/MonsterAutoMoveMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBaseRegion.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"

namespace MonsterCreation {

int32_t WaveLevel(bool endlessStage) {
    Mission* mission = Mission::ActiveMission();
    MissionWaveMgr* mgr = MissionWaveMgr::WaveMgr();
    MissionWaveRoot* wave = mgr ? mgr->CurWave : nullptr;
    ::MissionDeploy* deploy = mission ? mission->MissionDeploy() : nullptr;
    if (!mission || !wave || !deploy) return 1;
    // With endlessStage false, an endless mission falls through to the wave's prop row like any
    // other mode.
    if (endlessStage && deploy->SceneType == ESceneType::Endless) return mission->EndlessMgr()->GetMonsterLevel();
    // A wave without its prop row (the lookup logs it) takes level 1.
    const MissionPropDeploy* prop = MissionPropDeploy::GetDeploy(deploy->id, wave->WaveId);
    return prop ? prop->level : 1;
}

void HandOver(MonsterBase* unit, const MissionBaseRegion* bornRegion, const engine::Transform* facing,
              const MonsterTriggerData& slot) {
    if (!unit) return;
    unit->BornExtraHeight = bornRegion ? bornRegion->Height : 0.0f;
    if (facing) unit->GetTransform()->SetRotation(facing->Rotation());
    // Stopped before the AI owner gets its points, so an earlier path does not compete with the
    // born walk.
    if (MonsterAutoMoveMgr* move = unit->AutoMoveMgr()) move->StopMove();
    if (MonsterAiMgr* ai = unit->AiMgr()) {
        // Each list is copied into a shared read-only one, so the AI does not depend on the slot's
        // own vectors staying alive or unchanged.
        ai->SetMovePoints(std::make_shared<const RegionGroupList>(slot.Born),
                          std::make_shared<const RegionGroupList>(slot.Random),
                          std::make_shared<const RegionGroupList>(slot.Out), false);
        ai->SetAIParam(unit->Deploy());
        // Comes last because the born walk needs the move points and the row set just above.
        ai->StartBorn();
    }
}

}  // namespace MonsterCreation
