#pragma once
// One buff on one creature: the living use of one buff row. It keeps the timing
// (duration, start, progress), the layers, the add's attack value and overrides, and the
// body and remove effects; what the buff does lives in its effect object (BuffAttr),
// which the buff makes once and keeps for its whole life, pooled together with it.
//
//   Buff* b = creature->BuffMgr()->GetBuffById(id);
//   if (b && b->LayerCount >= b->MaxLayerCount) ...
//
// Buffs are made and ticked by the carrier's BuffMgr only (see BuffMgr.h for the shared
// rules); effect callbacks that arrive late hold a weak token, so a buff dropped by its
// pool is never touched again.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/BuffAttr.h"
#include "game/buffs/EBuffAttrType.h"
#include "game/combat/creatures/Creature.h"
#include "game/kernel/Conditionable.h"

class BuffDeploy;
class BuffDynamicParam;
class BuffMgr;
class Effect;

class Buff : public Conditionable {
    ENGINE_TYPE(Buff, Conditionable)
public:
    // Made for one row for its whole life (the pool is per row id); makes the effect object.
    explicit Buff(BuffDeploy* buffDeploy);
    Buff();  // a buff without row or behaviour (tests, records)
    ~Buff() override;
    Buff(const Buff&) = delete;
    Buff& operator=(const Buff&) = delete;

    int32_t BuffIndex = 0;
    // Seconds after the start; 0 or less is permanent. Changed through SetBuffDuration once
    // the buff is listed.
    float BuffDuration = 0;
    // The effect object (owned by the buff, see _ownedAttr), or null: such a buff lives
    // without behaviour. Set when the buff is made: a manager's walk ticks the object its
    // tick array took when the buff was listed.
    ::BuffAttr* BuffAttr = nullptr;

private:
    // The manager's walk reads these from its own tick array (see BuffMgr::TickEntry), kept
    // in step through Start, Overlap and SetBuffDuration.
    float _timeStart = 0;
    bool _isFinish = false;
    // Whether the carrier was the hero when the buff began: only then can first-person
    // view hide its effects, so other carriers skip that check every frame.
    bool _carrierIsHero = false;

public:
    int32_t LayerCount = 0;
    int32_t MaxLayerCount = 0;
    BuffDeploy* Deploy = nullptr;
    // The carrier and the caster.
    engine::Ref<Creature> Master;
    engine::Ref<Creature> Attacker;
    // The add's overrides (owned from init to removal), or null.
    BuffDynamicParam* DynamicParam = nullptr;
    // Uses of the effect's one-shot ability; saved per buff id by check points.
    int32_t ValidCount = 0;

    static Buff* Create(float startTime, int32_t idxBuff, BuffDeploy* deploy, Creature* par, Creature* caster,
                        int64_t atkValue, BuffDynamicParam* dParam);

    void InitBuffAttr();
    ::BuffAttr* CreatBuffAttr(EBuffAttrType buffAttrClass, const std::string& buffAttrParam);
    void Init(int32_t index, Creature* par, Creature* caster, BuffDynamicParam* dParam, int64_t atkValue);
    void SetBuffDuration(float newDuration);
    void SetExtraParam();
    void Start(float startTime);
    void AfterStart();
    void ShowBuffTips();
    // One frame at the current game time. The manager's walk ticks its buffs from its own
    // array and calls this for each buff while a patch on it is installed.
    void Update() {
        HOTFIX_INLINE(Buff, Update);
        Tick(engine::Time::GameTime());
    }
    void Overlap(float startTime, BuffDynamicParam* dParam);
    // Ends the buff; nothing for a buff already removed (so nothing is recycled twice).
    void Remove();
    void InitEffect();
    void DestroyBodyEffect();
    void PlayRemoveEffect();
    void EnableAllEffect(bool b);
    Effect* GetBodyEffect();
    int64_t GetSourceAtk();
    float GetDpsAddFactor();
    float GetHpAddFactor();
    std::string GetDebugStr();
    void OnEnterDie();
    bool Disabled();

    // True from the start of the removal until the next start.
    bool IsRemoved() const { return _removed; }
    bool IsFinish() const { return _isFinish; }
    float TimeStart() const { return _timeStart; }
    // Elapsed time / BuffDuration (0 for duration 0) as of the buff's last tick: it holds
    // between ticks, while the carrier is dying and once the buff is removed.
    float DurationProgress() const;

private:
    friend class BuffMgr;

    // One frame at `now`: Update's body, patched through Update. The manager's walk does the
    // same from its tick array while no patch is installed.
    void Tick(float now) {
        const float elapsed = now - _timeStart;
        KeepProgress(BuffDuration != 0 ? elapsed / BuffDuration : 0);
        if (BuffDuration > 0 && elapsed >= BuffDuration) {
            _isFinish = true;
            // The buff may be pooled or parked now: nothing of it is touched after its removal.
            Remove();
            return;
        }
        if (BuffAttr) BuffAttr->OnUpdate();
        if (_carrierIsHero) TickHeroView();
    }
    // The hero carrier's first-person check of the effects, each tick.
    void TickHeroView();
    // Makes `progress` the value DurationProgress gives until the buff is ticked again.
    void KeepProgress(float progress);
    // Keeps the progress shown so far, then hands the changed timing to the manager's walk.
    void RetimeListed(float shownProgress);
    // Binds an arrived effect to the carrier's slot of the row and resets its placement.
    void BindToCarrier(Effect* effect);

    engine::Ref<Effect> _bodyEffect;
    int64_t _atkValue = 0;
    bool _removed = false;
    bool _inFps = false;
    bool _effectEnable = true;
    bool _bLoadingEffect = false;
    std::unique_ptr<::BuffAttr> _ownedAttr;
    // The progress as last kept (see KeepProgress), and the manager whose walk ticks the buff
    // while it is listed there (null otherwise).
    float _progress = 0;
    ::BuffMgr* _listedIn = nullptr;
    // Expires with the buff: what late effect callbacks check.
    std::shared_ptr<Buff*> _alive = std::make_shared<Buff*>(this);

public:
    // The same token for holders outside the buff (HUD widgets): expired once the buff
    // object is gone.
    std::weak_ptr<Buff*> AliveToken() const { return _alive; }
};
