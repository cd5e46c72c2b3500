/*
 * Brings the hero to Target and then kills the monsters whose team differs from his. DoEvent picks
 * between setting the position directly and an auto-move. The direct path calls Finish in the same
 * call, while the walk leaves it to the arrival callback, so the event stays open until then.
 * Finish sets IsFinish and runs KillAllMonster.
 */
#include "game/missions/waves/MissionCharacterBornToEvent.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterAutoMoveMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/presentation/CameraController.h"
#include "game/presentation/CameraMain.h"

ENGINE_REGISTER_COMPONENT(MissionCharacterBornToEvent) {
    r.Field("Target", &MissionCharacterBornToEvent::Target).Field("Immd", &MissionCharacterBornToEvent::Immd);
}

std::string MissionCharacterBornToEvent::TargetEventName(MissionBaseEvent* event, const std::string& editorName,
                                                         engine::Transform* target) {
    HOTFIX_STATIC(MissionCharacterBornToEvent, TargetEventName, event, editorName, target);
    // With editorName "玩家出生在" and a target node called Door this gives "玩家出生在_Door".
    if (target) return editorName + "_" + target->GetGameObject()->Name();
    event->LogConfigError();
    return editorName + "_未配置";
}

void MissionCharacterBornToEvent::SetName() {
    HOTFIX(MissionCharacterBornToEvent, SetName);
    SetDelayedName(TargetEventName(this, EditorName, Target.Get()));
}

void MissionCharacterBornToEvent::DoEvent() {
    HOTFIX(MissionCharacterBornToEvent, DoEvent);
    PreFinish = true;
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    if (hero) hero->OutCover();
    MissionWaveMgr* mgr = WaveMgr.Get();
    MissionWaveRoot* wave = mgr ? mgr->CurWave : nullptr;
    engine::Transform* target = Target.Get();
    if (Immd || (wave && wave->CheckDebugStart())) {
        // Without a hero or a target only the placement is skipped; Finish below still runs.
        if (hero && target) {
            if (ThirdPersonController* controller = hero->ActionController()) controller->ClearMoveToPos();
            const engine::Vector3 forward = target->Forward();
            hero->GetTransform()->SetPosition(target->Position());
            hero->TurnToTargetImmediate(forward);
            CameraMain* camera = CameraMain::Instance();
            if (camera && camera->CameraController)
                camera->CameraController->SetTargetForward(forward, 3600.0f, true, 0);
            MonsterFactory::DestroyAllDeadMonster();
        }
        Finish();
        return;
    }
    if (!hero || !target) {
        Finish();
        return;
    }
    // The walk can outlast this component, so the callback holds a Ref and does nothing once Get()
    // returns null.
    engine::Ref<MissionCharacterBornToEvent> self(this);
    hero->AutoMovedMgr()->StartAutoMove(target->Position(), [self] {
        if (MissionCharacterBornToEvent* event = self.Get()) event->Finish();
    });
}

void MissionCharacterBornToEvent::Finish() {
    HOTFIX(MissionCharacterBornToEvent, Finish);
    // Set before the kills, so whatever a death triggers already sees this event as finished.
    IsFinish = true;
    KillAllMonster();
}

void MissionCharacterBornToEvent::KillAllMonster() {
    HOTFIX(MissionCharacterBornToEvent, KillAllMonster);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return;
    const ::TeamType team = hero->TeamType;
    // The matches are gathered into a separate vector first, so a death that changes EntitySet
    // cannot disturb the loop below.
    std::vector<MonsterBase*> doomed = MonsterBase::EntitySet.Find(
        [team](MonsterBase* m) { return m->TeamType != team; });
    for (MonsterBase* m : doomed) m->HitMgr()->SelfDie(0, false, false);
}
