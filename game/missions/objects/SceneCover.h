#pragma once
// A cover of the mission scene: the place behind which an armed humanoid (the hero or a
// human enemy) crouches. Walking into its trigger offers the cover; the humanoid's own
// cover logic decides whether to take it. A cover linked to a destructible object shares
// its hit points: the object's death breaks the cover and throws its occupants out,
// unless an occupant of the cover's own side may rebuild it (then it is rebuilt half a
// second later). The wave's cover root sets its side, wave, stand points and trigger.
//
//   cover->EnterCover(hero, SceneCover::ECoverSide::None);  // offered: the hero decides
//   cover->Cure(0.25f);                                     // a quarter of the hit points back

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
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
#include "game/missions/objects/FracturedChunk.h"

class SceneCover : public engine::Component {
    ENGINE_COMPONENT(SceneCover, engine::Component)
public:
    enum class ECoverSide : int32_t { None = 0, Left = 1, Right = 2 };

    // The linked destructible object whose hit points and shield are the cover's.
    engine::Ref<::FracturedObject> FracturedObject;

    // The cover is broken: it still takes humanoids, at its fixed stand points.
    bool Disable() const { return _disable; }
    void SetDisable(bool disable) { _disable = disable; }

    // The occupants, each once (kept by identity only).
    std::vector<IHuman*> _inCoverHumans;
    // The wave the cover root last set the cover up for.
    int32_t WaveId = 0;
    // Character for a hero cover, Monster for an enemy cover; any other value serves both.
    ::CreatureType CreatureType = ::CreatureType::None;
    // The stand points in use for the left and the right side (chosen by the cover root).
    engine::Ref<engine::Transform> LowLeftPos;
    engine::Ref<engine::Transform> LowRightPos;
    // The authored stand points: the hero's and the enemies', on faces 1 and 2.
    engine::Ref<engine::Transform> ChrLeft1;
    engine::Ref<engine::Transform> ChrRight1;
    engine::Ref<engine::Transform> MonsterLeft1;
    engine::Ref<engine::Transform> MonsterRight1;
    engine::Ref<engine::Transform> ChrLeft2;
    engine::Ref<engine::Transform> ChrRight2;
    engine::Ref<engine::Transform> MonsterLeft2;
    engine::Ref<engine::Transform> MonsterRight2;
    // The hit-point bar's anchor in use (none on an enemy cover), and those of faces 1 and 2.
    engine::Ref<engine::Transform> LowHudPos;
    engine::Ref<engine::Transform> LowHudPos1;
    engine::Ref<engine::Transform> LowHudPos2;
    // The hero's cover-invincibility answer of the previous frame.
    bool _prevIsInvincible = false;

    bool IsOccupant(IHuman* human) const {
        return std::find(_inCoverHumans.begin(), _inCoverHumans.end(), human) != _inCoverHumans.end();
    }
    // The cover's position; zero for a cover on no scene object.
    engine::Vector3 Position() const { return GetGameObject() ? GetTransform()->Position() : engine::Vector3(); }

    // Hands the cover to the humanoid; one that takes covers by itself is put in at once.
    void EnterCover(IHuman* human, ECoverSide coverSide);
    // Puts the humanoid into the cover: false when its state forbids cover.
    bool LogicEnterCover(IHuman* human, ECoverSide coverSide);
    // Removes the humanoid from the occupants.
    void OutCover(IHuman* human);
    engine::Transform* GetStandTrans(bool inLeft) const;
    // The stand point's position (zero without one); humanPos is not used.
    engine::Vector3 GetStandPos(bool inLeft, const engine::Vector3& humanPos) const;
    // The unit direction along the cover, from the end nearer the right stand point in use
    // toward the farther end; zero without the authored end points.
    engine::Vector3 GetDir() const;
    // Repairs the linked object by the share of its maximum hit points (clamped to them).
    void Cure(float hpPercent);
    // Waits delayTime seconds of game time, then rebuilds the linked object with the
    // occupants' shield.
    engine::Routine DelayRebuildCover(float delayTime);
    // Called when the local hero has taken the cover (a hook for patches).
    void ShowHUD(const engine::Vector3& humanForward);

    // The linked object's events.
    void OnFracturedObjectDie();
    void OnFracturedObjectReset();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    bool _disable = false;
    // The object subscribed to at creation, and the subscriptions.
    engine::Ref<::FracturedObject> _subscribed;
    engine::EventHandlerId _onDieId = 0;
    engine::EventHandlerId _onResetId = 0;
};
