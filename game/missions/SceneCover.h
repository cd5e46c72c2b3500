#pragma once
// A cover point of the scene, as far as the humanoids use it: its occupants, its side and
// wave, its two stand points, the offer made to a humanoid walking into its trigger, and
// its break; the cover root sets its side, wave and stand points for each wave. Header
// only until the missions subsystem builds the cover whole (the linked destructible
// object and its rebuild, the surface probe, the invincibility, the repair).
//
//   cover->EnterCover(hero, SceneCover::ECoverSide::None);  // offered: the hero decides
//   cover->OnFracturedObjectDie();                          // broken: occupants are told
//
// The component is registered with the cover root (game/missions/MissionBlindageObjectRoot.cpp).

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/hero/IHuman.h"
#include "game/hero/StateMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"

class SceneCover : public engine::Component {
    ENGINE_COMPONENT(SceneCover, engine::Component)
public:
    enum class ECoverSide : int32_t { None = 0, Left = 1, Right = 2 };

    // The wave the cover was last set up for.
    int32_t WaveId = 0;
    // The side it serves: Character for a hero cover, Monster for an enemy cover; any
    // other value serves both.
    ::CreatureType CreatureType = ::CreatureType::None;
    // The authored stand points: the hero's on sides 1 and 2, the enemies' on sides 1 and
    // 2, and the hit-point bar anchors of the hero's sides.
    engine::Ref<engine::Transform> ChrLeft1;
    engine::Ref<engine::Transform> ChrRight1;
    engine::Ref<engine::Transform> ChrLeft2;
    engine::Ref<engine::Transform> ChrRight2;
    engine::Ref<engine::Transform> MonsterLeft1;
    engine::Ref<engine::Transform> MonsterRight1;
    engine::Ref<engine::Transform> MonsterLeft2;
    engine::Ref<engine::Transform> MonsterRight2;
    engine::Ref<engine::Transform> LowHudPos1;
    engine::Ref<engine::Transform> LowHudPos2;
    // The stand points in use for the left and the right side, and the hit-point bar's
    // anchor (none for an enemy cover); chosen by the cover root for each wave.
    engine::Ref<engine::Transform> LowLeftPos;
    engine::Ref<engine::Transform> LowRightPos;
    engine::Ref<engine::Transform> LowHudPos;
    // The humanoids registered in this cover, each once (kept by identity only).
    std::vector<IHuman*> Occupants;

    // The cover is broken.
    bool Disable() const { return _disable; }
    void SetDisable(bool disable) { _disable = disable; }

    // The cover's position; zero for a cover on no scene object.
    engine::Vector3 Position() const { return GetGameObject() ? GetTransform()->Position() : engine::Vector3(); }

    // Hands the cover to the humanoid; one that takes covers by itself is put in at once.
    void EnterCover(IHuman* human, ECoverSide coverSide) {
        if (!human) return;
        human->EnterCoverData(this);
        if (human->AutoInCover()) LogicEnterCover(human, coverSide);
    }

    // Registers the humanoid and puts it into the cover when its state allows cover. Left
    // exactly when asked for the left (no side gives the right); it faces into the cover
    // (the cover's authored forward along the ground; a broken cover: against its stand
    // point's facing).
    bool LogicEnterCover(IHuman* human, ECoverSide coverSide) {
        if (!human || !human->StateMgr()->CanEnterCover()) return false;
        if (std::find(Occupants.begin(), Occupants.end(), human) == Occupants.end()) Occupants.push_back(human);
        const bool left = coverSide == ECoverSide::Left;
        engine::Vector3 forward;
        if (_disable) {
            engine::Transform* stand = GetStandTrans(left);
            if (stand) forward = stand->Forward() * -1.0f;
        } else if (GetGameObject()) {
            const engine::Vector3 facing = GetTransform()->Forward();
            forward = engine::Vector3(facing.x, 0, facing.z).Normalized();
        }
        human->EnterCover(left, _disable, forward, GetStandPos(left, engine::Vector3()), this);
        return true;
    }

    // Rebuilds a broken cover after the delay; the rebuild comes with the destructible
    // scene, so the routine ends at once (counted).
    engine::Routine DelayRebuildCover(float delay) {
        ++RebuildCount;
        co_return;
    }
    int32_t RebuildCount = 0;

    // Repairs the linked destructible object by a share of its maximum hit points; that
    // object comes with the destructible scene, so the shares are recorded (none for a
    // broken cover).
    void Cure(float factor) {
        if (_disable) return;
        Cures.push_back(factor);
    }
    std::vector<float> Cures;

    // Removes the humanoid from the occupants.
    void OutCover(IHuman* human) {
        Occupants.erase(std::remove(Occupants.begin(), Occupants.end(), human), Occupants.end());
    }

    engine::Transform* GetStandTrans(bool inLeft) const { return inLeft ? LowLeftPos.Get() : LowRightPos.Get(); }
    // The stand point's position (zero without one); humanPos is not used.
    engine::Vector3 GetStandPos(bool inLeft, const engine::Vector3& humanPos) const {
        engine::Transform* stand = GetStandTrans(inLeft);
        return stand ? stand->Position() : engine::Vector3();
    }
    // The unit direction along the cover, from its right stand point toward its left one.
    engine::Vector3 GetDir() const { return (GetStandPos(true, {}) - GetStandPos(false, {})).Normalized(); }

    // A humanoid walking in is offered the cover unless it is an occupant already, moves
    // between covers, serves the other side, or is the hero keeping a cover of the wave.
    void OnTriggerEnter(engine::Collider* other) override {
        Creature* creature = GameEntity::GetGameEntity<Creature>(other, false);
        auto* human = dynamic_cast<IHuman*>(creature);
        if (!human || IsOccupant(human) || human->StateMgr()->InCoverMove()) return;
        if (creature->CreatureType == ::CreatureType::Character) {
            MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
            SceneCover* kept = human->CurrCover();
            if (kept && waves && waves->CurWave && kept->WaveId == waves->CurWave->WaveId) return;
            if (CreatureType == ::CreatureType::Monster) return;
        } else if (CreatureType == ::CreatureType::Character) {
            return;
        }
        EnterCover(human, ECoverSide::None);
    }

    void OnTriggerExit(engine::Collider* other) override {
        auto* human = dynamic_cast<IHuman*>(GameEntity::GetGameEntity<Creature>(other, false));
        if (!human) return;
        OutCover(human);
        human->ExitCoverData(this);
    }

    // The linked destructible object died: an occupant of the cover's side whose fight
    // triggers grant a rebuild keeps the cover up (the rebuild itself comes with the
    // missions subsystem); otherwise the cover breaks and every occupant is told.
    void OnFracturedObjectDie() {
        for (IHuman* human : Occupants) {
            Creature* creature = human->GetCreature();
            if (creature && creature->CreatureType == CreatureType && human->Trigger() &&
                human->Trigger()->OnCheckCanRebuildCover(this))
                return;
        }
        _disable = true;
        // A told occupant may leave the list.
        const std::vector<IHuman*> told = Occupants;
        for (IHuman* human : told) human->OnCoverBreak();
    }

    bool IsOccupant(IHuman* human) const {
        return std::find(Occupants.begin(), Occupants.end(), human) != Occupants.end();
    }

private:
    bool _disable = false;
};
