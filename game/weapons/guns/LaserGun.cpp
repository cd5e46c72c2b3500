/*
 * Draws a beam from the muzzle while the trigger is held, derives its width, damage and head size
 * from how empty the clip is, and refills the clip after firing stops. OnInit loads the line, head
 * and tail effects one after another, and _inited becomes true only when the last has arrived.
 * Until then AlwaysUpdate runs just the base step, with neither beam nor cooling. _loadTicket ties
 * each load to the OnInit that started it, so late effects are given back instead of being
 * attached.
 */
#include "game/weapons/guns/LaserGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/script/Hotfix.h"
#include "game/combat/triggers/FightTriggerMgr.h"
#include "game/hero/IHuman.h"
#include "game/kernel/GameObjectTools.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/Layers.h"
#include "game/presentation/EffectFactory.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunMuzzleMgr.h"

ENGINE_REGISTER_COMPONENT(LaserGun) { r.Nested<LaserGun::Param>(); }
ENGINE_REGISTER(LaserGun::Param) {
    r.Field("Line", &LaserGun::Param::Line);
    r.Field("Head", &LaserGun::Param::Head);
    r.Field("Tail", &LaserGun::Param::Tail);
    r.Field("AddClipSec", &LaserGun::Param::AddClipSec);
    r.Field("DmgMin", &LaserGun::Param::DmgMin);
    r.Field("DmgMax", &LaserGun::Param::DmgMax);
    r.Field("WidthMin", &LaserGun::Param::WidthMin);
    r.Field("WidthMax", &LaserGun::Param::WidthMax);
}

namespace {

// Obstacle, Ground, CoverMonster, Monster and MonsterBullet.
constexpr int32_t BeamMask = 0x18B00;

void ShowEffect(Effect* effect, bool show) {
    if (engine::IsAlive(effect)) effect->GetGameObject()->SetActive(show);
}

}  // namespace

// A capacity of 100 with 25 left gives 0.75. Without capacity the gun counts as cold, which also
// avoids dividing by zero.
float LaserGun::GetHotPercent() {
    HOTFIX(LaserGun, GetHotPercent);
    const int32_t capacity = MaxClipCount();
    if (capacity <= 0) return 0;
    return static_cast<float>(capacity - ClipCount()) / static_cast<float>(capacity);
}

float LaserGun::GetWidth() {
    HOTFIX(LaserGun, GetWidth);
    const Param& p = ParamsAs<Param>();
    return p.WidthMin + (p.WidthMax - p.WidthMin) * GetHotPercent();
}

// With DmgMin 1, DmgMax 3, heat 0.5 and a base factor of 2 the result is 1 + 2 * 0.5 * 2 = 3. At
// no heat it is DmgMin whatever the base factor.
float LaserGun::GetBulletDamageFactor() {
    HOTFIX(LaserGun, GetBulletDamageFactor);
    const Param& p = ParamsAs<Param>();
    // Only the heat-dependent part is scaled by the gun's own factor.
    return p.DmgMin + (p.DmgMax - p.DmgMin) * GetHotPercent() * Gun::GetBulletDamageFactor();
}

void LaserGun::OnInit() {
    HOTFIX(LaserGun, OnInit);
    Gun::OnInit();
    // Has to come before the ticket is copied below. It raises _loadTicket, so loads from an
    // earlier OnInit no longer match while the new ones do.
    ReleaseEffects();
    const int32_t layer = HumanIsSelf() ? Layers::CharacterFps : Layers::Default;
    const Param& p = ParamsAs<Param>();
    engine::Ref<LaserGun> self = this;
    const int32_t ticket = _loadTicket;
    // A request of a gun that is gone or was reset gives its effect back.
    auto stale = [self, ticket](Effect* effect) {
        LaserGun* gun = self.Get();
        if (gun && gun->_loadTicket == ticket) return false;
        EffectFactory::DestroyEffect(effect, 0);
        return true;
    };
    // Copied because the nested callbacks run later and must not depend on the parameter object
    // still being there.
    const std::string head = p.Head;
    const std::string tail = p.Tail;
    EffectFactory::CreateEffect(
        p.Line,
        [self, stale, layer, head, tail](Effect* line) {
            // A false result from stale also means the gun still exists, which is what allows
            // self.Get() to be used unchecked afterwards.
            if (!engine::IsAlive(line) || stale(line)) return;
            LaserGun* gun = self.Get();
            gun->_lineEffect = line;
            ShowEffect(line, false);
            gun->_lineRenderer = line->GetGameObject()->GetComponentInChildren<engine::LineRenderer>(true);
            // Each effect is requested only once the one before it is in hand. If one fails to
            // arrive the chain ends and _inited stays false.
            EffectFactory::CreateEffect(
                head,
                [self, stale, layer, tail](Effect* headEffect) {
                    if (!engine::IsAlive(headEffect) || stale(headEffect)) return;
                    self.Get()->_headPoint = headEffect;
                    GameObjectTools::SetLayer(headEffect->GetGameObject()->GetTransform(), layer);
                    ShowEffect(headEffect, false);
                    EffectFactory::CreateEffect(
                        tail,
                        [self, stale](Effect* tailEffect) {
                            if (!engine::IsAlive(tailEffect) || stale(tailEffect)) return;
                            LaserGun* gun = self.Get();
                            gun->_tailPoint = tailEffect;
                            ShowEffect(tailEffect, false);
                            gun->_inited = true;
                        },
                        false, std::nullopt, false);
                },
                false, std::nullopt, false);
        },
        false, std::nullopt, false);
}

void LaserGun::PressFireButtonImpl() {
    HOTFIX(LaserGun, PressFireButtonImpl);
    Gun::PressFireButtonImpl();
    _inFire = true;
}

void LaserGun::ReleaseFireButtonImpl() {
    HOTFIX(LaserGun, ReleaseFireButtonImpl);
    Gun::ReleaseFireButtonImpl();
    _inFire = false;
}

void LaserGun::ResetStatus() {
    HOTFIX(LaserGun, ResetStatus);
    Gun::ResetStatus();
    // Hides the beam at the next AlwaysUpdate even if no trigger release is ever reported.
    _inFire = false;
}

void LaserGun::AlwaysUpdate() {
    HOTFIX(LaserGun, AlwaysUpdate);
    Gun::AlwaysUpdate();
    if (!_inited) return;
    bool show = _inFire;
    // A held trigger does not show the beam while its human is switching guns or reloading. A gun
    // without a human depends on the trigger alone.
    if (Human) show = show && !Human->StateMgr()->Has(EChrState::ChangingGun) && !Human->StateMgr()->InReload();
    ShowEffect(_headPoint.Get(), show);
    ShowEffect(_lineEffect.Get(), show);
    ShowEffect(_tailPoint.Get(), show);
    if (show) {
        const engine::Vector3 start = MuzzleMgr()->MuzzlePos();
        const engine::Vector3 dir = MuzzleMgr()->ShootToward();
        // Used when the ray hits nothing. The direction usually carries the distance to the aim
        // point, so a target 20 away puts the end at 2000, far past it. A unit direction puts it
        // at 100.
        engine::Vector3 end = start + dir * 100.0f;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(start, dir, &hit, 1000, BeamMask, engine::QueryTriggers::Ignore)) end = hit.point;
        const float heat = GetHotPercent();
        if (Effect* head = _headPoint.Get()) {
            engine::Transform* t = head->GetGameObject()->GetTransform();
            t->SetPosition(start);
            // The head glow grows from scale 1 when cold to 3 at full heat, with 2 at half heat.
            const float s = 1 + 2 * heat;
            t->SetLocalScale(engine::Vector3(s, s, s));
        }
        if (Effect* tail = _tailPoint.Get()) tail->GetGameObject()->GetTransform()->SetPosition(end);
        if (engine::LineRenderer* line = _lineRenderer.Get()) {
            const float width = GetWidth();
            line->SetWidth(width, width);
            // Positions 0 and 1 are written below, so the line needs at least two points first.
            if (line->PositionCount() < 2) line->SetPositionCount(2);
            // Only the start is converted between the first-person and the world camera. The end
            // is already a point in the world.
            line->SetPosition(
                0, GameUtility::TransFpsCameraPosToWorldCameraPos(Human ? Human->GetCreature() : nullptr, start));
            line->SetPosition(1, end);
        }
        LastEndPos = end;
    }
    UpdateColdDown();
}

void LaserGun::UpdateColdDown() {
    HOTFIX(LaserGun, UpdateColdDown);
    const float now = engine::Time::GameTime();
    const float step = ParamsAs<Param>().AddClipSec;
    // Firing keeps pushing the next cooling time ahead, so the first unit returns a full step
    // after the last firing frame. With AddClipSec 0.5 and firing last seen at 10.0, that is just
    // after 10.5. Each call adds one unit at most.
    if (InFire()) {
        _nextAddClipTime = now + step;
        return;
    }
    if (ClipCount() < MaxClipCount() && now > _nextAddClipTime) {
        _nextAddClipTime = now + step;
        ClipMgr()->AddClipCount(1, true);
    }
}

void LaserGun::OnClipEmptyReload() {
    HOTFIX(LaserGun, OnClipEmptyReload);
    Gun::OnClipEmptyReload();
    if (FightTriggerMgr* triggers = HumanTrigger()) triggers->OnLaserGunHotClipMax(this);
}

void LaserGun::ReleaseEffects() {
    HOTFIX(LaserGun, ReleaseEffects);
    // Raising the ticket makes effects still loading count as stale, so they are destroyed on
    // arrival. This matters in OnPreDestroy too, where loads may still be under way.
    ++_loadTicket;
    _inited = false;
    for (engine::Ref<Effect>* ref : {&_lineEffect, &_headPoint, &_tailPoint}) {
        if (Effect* effect = ref->Get()) EffectFactory::DestroyEffect(effect, 0);
        *ref = nullptr;
    }
    // The renderer sits on the line effect's object, so its reference is dropped together with
    // that effect.
    _lineRenderer = nullptr;
}

void LaserGun::OnPreDestroy() {
    HOTFIX(LaserGun, OnPreDestroy);
    Gun::OnPreDestroy();
    ReleaseEffects();
}
