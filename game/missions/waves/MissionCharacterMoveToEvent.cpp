/*
 * Moves the hero to Target, by writing his position or by an auto-move. PreFinish is set on entry
 * in both cases, but on the walk IsFinish waits for the arrival callback. The wave's debug start
 * is not consulted here: Immd alone decides between the two.
 */
#include "game/missions/waves/MissionCharacterMoveToEvent.h"

#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterAutoMoveMgr.h"
#include "game/kernel/Dbg.h"
#include "game/missions/waves/MissionCharacterBornToEvent.h"

ENGINE_REGISTER_COMPONENT(MissionCharacterMoveToEvent) {
    r.Field("Target", &MissionCharacterMoveToEvent::Target).Field("Immd", &MissionCharacterMoveToEvent::Immd);
}

void MissionCharacterMoveToEvent::SetName() {
    HOTFIX(MissionCharacterMoveToEvent, SetName);
    SetDelayedName(MissionCharacterBornToEvent::TargetEventName(this, EditorName, Target.Get()));
}

void MissionCharacterMoveToEvent::DoEvent() {
    HOTFIX(MissionCharacterMoveToEvent, DoEvent);
    PreFinish = true;
    auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter());
    engine::Transform* target = Target.Get();
    if (Immd) {
        if (hero && target) {
            Dbg::Log("player move pos");
            hero->GetTransform()->SetPosition(target->Position());
        }
        IsFinish = true;
        return;
    }
    // With nobody to move or nowhere to go no callback would ever come, so the event finishes
    // here.
    if (!hero || !target) {
        IsFinish = true;
        return;
    }
    engine::Ref<MissionCharacterMoveToEvent> self(this);
    // The Ref is resolved on arrival, since the component may be gone by then.
    hero->AutoMovedMgr()->StartAutoMove(target->Position(), [self] {
        if (MissionCharacterMoveToEvent* event = self.Get()) event->IsFinish = true;
    });
}
