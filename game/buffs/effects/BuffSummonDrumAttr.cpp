/*
 * Drops explosive drums around a fighting carrier at a fixed interval. OnUpdate decides when a
 * drop is due, SummonDrum starts one routine per layer, and each routine waits its turn, picks a
 * landing point and hands over to DropAt, which loads the drum and sets it falling. The routines
 * and load callbacks hold copies and a Ref with the carrier's id, never the buff itself, so a drop
 * under way does not depend on the buff staying alive.
 */
#include "game/buffs/effects/BuffSummonDrumAttr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/buffs/Buff.h"
#include "game/buffs/effects/BuffSummonAirBombAttr.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/kernel/Dbg.h"
#include "game/missions/objects/SceneDrum.h"
#include "game/missions/units/AirDropDrum.h"
#include "game/presentation/CameraMain.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER(BuffSummonDrumAttr) { r.Nested<BuffSummonDrumAttr::Param>(); }
ENGINE_REGISTER(BuffSummonDrumAttr::Param) {
    using P = BuffSummonDrumAttr::Param;
    r.Field("Interval", &P::Interval);
    r.Field("LifeTime", &P::LifeTime);
    r.Field("Drum", &P::Drum);
    r.Field("BornY", &P::BornY);
    r.Field("DamageFactor", &P::DamageFactor);
    r.Field("WarnEffect", &P::WarnEffect);
}

namespace {

// What one drum needs, copied when its drop starts: the use may end or be reused meanwhile.
struct DrumShot {
    std::string drum;
    std::string warnEffect;
    float lifeTime = 0;
    float bornY = 0;
    float atkFactor = 0;
};

// Loading may finish later, so the callback owns copies of everything it uses and looks the
// carrier up again. The id comparison matters because a pooled creature can come back as another
// unit behind the same pointer.
void DropAt(engine::Ref<Creature> master, uint64_t masterUid, const engine::Vector3& pos, const DrumShot& shot) {
    ResourcesDatabase::Load(shot.drum, [master, masterUid, pos, shot](engine::AssetPtr asset) {
        Creature* m = master.Get();
        if (!m || m->UniqueId != masterUid) return;
        engine::GameObject* go = ResourcesDatabase::Instantiate(asset);
        if (!go) {
            Dbg::LogError("summoned drum not loaded: " + shot.drum);
            return;
        }
        auto* drum = go->GetComponentInChildren<SceneDrum>();
        if (!drum) {
            Dbg::LogError("召唤油桶， GameObject上找不到 SceneDrum");
            // The instance already exists at this point; without a SceneDrum it could not explode,
            // so it is removed instead of being left in the scene.
            engine::Object::Destroy(go);
            return;
        }
        drum->UseCharacterAtk = true;
        drum->AtkFactor = shot.atkFactor;
        go->AddComponent<AirDropDrum>()->Init(pos, shot.lifeTime, shot.bornY, shot.warnEffect);
    });
}

// The parameters are taken by value because the routine outlives the call that started it;
// references to the caller's locals would dangle after the wait.
engine::Routine DropRoutine(engine::Ref<Creature> master, uint64_t masterUid, float delay, DrumShot shot) {
    co_await engine::WaitSeconds(delay);
    Creature* m = master.Get();
    if (!m || m->UniqueId != masterUid || m->InCache) co_return;
    engine::Vector3 forward;
    if (engine::Transform* near = CameraMain::Near()) forward = near->Forward();
    // The carrier's position and the camera's aim are read after the wait, so later drums follow a
    // moving carrier. Each drum draws its own distance and its own x and z scatter; the scatter
    // leaves the height alone.
    engine::Vector3 pos = m->GetTransform()->Position() + forward * engine::Random::Range(6.0f, 10.0f);
    pos.x += engine::Random::Range(-3.0f, 3.0f);
    pos.z += engine::Random::Range(-3.0f, 3.0f);
    DropAt(master, masterUid, pos, shot);
}

}  // namespace

float BuffSummonDrumAttr::Param::GetDamageFactor(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                                 bool noEquip) {
    HOTFIX(BuffSummonDrumAttr::Param, GetDamageFactor, buffDeploy, master, layerCount, noEquip);
    return Equip(buffDeploy, master, noEquip) + DamageFactor * static_cast<float>(layerCount);
}

std::string BuffSummonDrumAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                               int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffSummonDrumAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    if (!buffDeploy) return std::string();
    return Format(buffDeploy->desc,
                  {engine::ToString(Interval), std::to_string(layerCount),
                   XUI_Utility::ToPercent(GetDamageFactor(buffDeploy, master, layerCount, noEquip), 0)});
}

void BuffSummonDrumAttr::OnUpdate() {
    HOTFIX(BuffSummonDrumAttr, OnUpdate);
    BuffAttr::OnUpdate();
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p) return;
    // This gate opens at most once a second, so an Interval of 0.3 still gives drops about a
    // second apart.
    if (!BuffSummonAirBombAttr::StrikeDue(master, _interval)) return;
    const float now = engine::Time::GameTime();
    if (now > _nextSummonTime) {
        // The next drop counts from the actual drop, not from the planned time: with Interval 5
        // and a drop at 12.3, the next comes at the first check after 17.3. As the field starts at
        // 0, the first check that passes drops at once.
        _nextSummonTime = now + p->Interval;
        SummonDrum();
    }
}

void BuffSummonDrumAttr::SummonDrum() {
    HOTFIX(BuffSummonDrumAttr, SummonDrum);
    const int32_t layers = Layers();
    for (int32_t i = 0; i < layers; ++i) DoSummon(i);
}

void BuffSummonDrumAttr::DoSummon(int32_t i) {
    HOTFIX(BuffSummonDrumAttr, DoSummon, i);
    Creature* master = GetMaster();
    Param* p = ParamsAs<Param>();
    if (!master || !p) return;
    BuffDeploy* row = MasterBuff ? MasterBuff->Deploy : nullptr;
    // The factor is fixed here, before the wait, and every drum carries the full layered value.
    // With DamageFactor 0.4, 3 layers and no equipment bonus, each of the three drums gets 1.2.
    DrumShot shot{p->Drum, p->WarnEffect, p->LifeTime, p->BornY, p->GetDamageFactor(row, master, Layers(), false)};
    // Index 0 waits 0 s, index 1 waits 0.5 s and index 2 waits 1 s.
    engine::Routines::Start(*master, DropRoutine(engine::Ref<Creature>(master), master->UniqueId,
                                                 static_cast<float>(i) * 0.5f, std::move(shot)));
}
