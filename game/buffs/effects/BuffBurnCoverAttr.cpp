/*
 * Sets a burning area unit beside a destructible cover piece that was hit, unless one of the same
 * kind is close by or was just requested for that exact spot. OnHitCover makes these checks, then
 * SummonDooad notes time and place and asks the factory for the unit, whose callback gives it
 * rotation and attack. One time and one place are kept per effect, so only the latest summon is
 * remembered.
 */
#include "game/buffs/effects/BuffBurnCoverAttr.h"

#include "engine/core/Numbers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "game/buffs/Buff.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BuffDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/kernel/Dbg.h"
#include "game/missions/objects/FracturedChunk.h"
#include "game/missions/units/Doodad.h"

ENGINE_REGISTER(BuffBurnCoverAttr) { r.Nested<BuffBurnCoverAttr::Param>(); }
ENGINE_REGISTER(BuffBurnCoverAttr::Param) {
    r.Field("Dooda", &BuffBurnCoverAttr::Param::Dooda);
    r.Field("Factor", &BuffBurnCoverAttr::Param::Factor);
}

std::string BuffBurnCoverAttr::Param::GetDesc(BuffDeploy* buffDeploy, Creature* master, int32_t layerCount,
                                              int32_t maxLayerCount, bool noEquip) {
    HOTFIX(BuffBurnCoverAttr::Param, GetDesc, buffDeploy, master, layerCount, maxLayerCount, noEquip);
    return buffDeploy ? buffDeploy->desc : std::string();
}

void BuffBurnCoverAttr::OnHitCover(FracturedChunk* chunk, Creature* c) {
    HOTFIX(BuffBurnCoverAttr, OnHitCover, chunk, c);
    Param* p = ParamsAs<Param>();
    if (!chunk || !p || !chunk->GetGameObject()) return;
    MonsterDeploy* row = TableMgr::GetDeploy<MonsterDeploy>(p->Dooda);
    if (!row) {
        Dbg::LogError("BuffBurnCoverAttr: no unit row " + std::to_string(p->Dooda));
        return;
    }
    // Taken from the unit row on each hit, since the repeat check below uses it as the waiting
    // time.
    _destoryTime = row->DoodadContTime;
    const engine::Vector3 at = chunk->GetTransform()->Position();
    float distanceSq = 0;
    MonsterBase* nearest = MonsterBase::EntitySet.FindNearest(at, distanceSq, nullptr);
    // Looks only at the single nearest monster. The limit applies to the squared distance, so it
    // reaches about 1.05 units.
    if (nearest && nearest->Deploy() && nearest->Deploy()->id == p->Dooda && distanceSq <= 1.1f) return;
    const engine::Vector3 pos = at + _offset;
    // Holds back repeats at the same spot even when the nearest monster is of another kind. With a
    // duration of 5 and a summon at time 10, a hit at 12 is ignored and one at 15 passes; another
    // position passes at once.
    if (engine::Time::GameTime() - _time < _destoryTime && _pos == pos) return;
    SummonDooad(pos, c);
}

void BuffBurnCoverAttr::SummonDooad(const engine::Vector3& position, Creature* shooter) {
    HOTFIX(BuffBurnCoverAttr, SummonDooad, position, shooter);
    Param* p = ParamsAs<Param>();
    if (!p || !shooter) return;
    // Noted before the unit is requested, so a further hit on the same spot is already held back
    // while creation is pending.
    _time = engine::Time::GameTime();
    _pos = position;
    const float factor = p->Factor;
    std::weak_ptr<BuffBurnCoverAttr*> alive = _alive;
    engine::Ref<Creature> source = shooter;
    MonsterFactory::CreateMonster(
        p->Dooda, shooter->TeamType, 1, MonsterIntensity::Normal, position, shooter, false,
        [alive, source, factor](MonsterBase* unit) {
            if (!unit) return;
            unit->GetTransform()->SetEulerAngles(engine::Vector3{0, 90, 0});
            // A unit of another class keeps the rotation but gets no attack from here.
            auto* doodad = dynamic_cast<Doodad*>(unit);
            if (!doodad) return;
            // Only this link needs the effect; the attack below is set even if the effect is gone
            // by now.
            if (std::shared_ptr<BuffBurnCoverAttr*> self = alive.lock()) (*self)->_doodad = doodad;
            Creature* shooterNow = source.Get();
            // The attack is read when the unit arrives, and a shooter that no longer exists gives
            // 0. With Factor 0.5 an attack of 301 becomes 150, the fraction being cut off.
            const int64_t atk = shooterNow ? shooterNow->GetAtkSource() : 0;
            doodad->SetAtk(engine::TruncToI64(static_cast<double>(factor) * static_cast<double>(atk)));
        });
}
