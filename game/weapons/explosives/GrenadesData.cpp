/*
 * Turns an owned grenade item into a record that can be thrown. NewOwnedItem draws the item's
 * values once; SetData copies them, looks up the row and creates the throw and action logic from
 * the class names in it. Clone repeats only the creation of the logic, so thrown copies share the
 * drawn numbers, the row and the source item but not the logic objects.
 */
#include "game/weapons/explosives/GrenadesData.h"

#include <vector>

#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/combat/creatures/Creature.h"
#include "game/config/BulletDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"
#include "game/progress/ItemSourceData.h"
#include "game/weapons/explosives/BaseGrenadesAction.h"
#include "game/weapons/explosives/BaseGrenadesThrow.h"
#include "game/weapons/explosives/GrenadesEntity.h"

namespace {

// A value drawn between the two bounds of a row's cell (a single value stands alone).
float DrawBetween(const std::vector<float>& bounds) {
    if (bounds.empty()) return 0;
    if (bounds.size() == 1) return bounds[0];
    // Only the first two entries count: {1.5, 2.5} gives a value between 1.5 and 2.5, while {2}
    // above gives exactly 2.
    return engine::Random::Range(bounds[0], bounds[1]);
}

}  // namespace

// Constructor and destructor are defined here because the unique_ptr members need the full logic
// classes, which the header only declares.
GrenadesData::GrenadesData() = default;
GrenadesData::~GrenadesData() = default;

void GrenadesData::SetData(std::shared_ptr<ItemSourceData> sourceData) {
    HOTFIX(GrenadesData, SetData, sourceData);
    if (!sourceData || !sourceData->GrenadesSourceData) {
        Dbg::LogError("GrenadesData SetData , sourceData.GrenadesItemData == null??");
        return;
    }
    EquipedDataBase::SetData(sourceData);
    const ::GrenadesSourceData& part = *sourceData->GrenadesSourceData;
    DelayTime = part.DelayTime;
    DamageFactor = part.DamageFactor;
    Range = part.GrenadesRange;
    // A missing row is logged but the rest of the record is still filled. Both logic setters then
    // return at once, and GrenadesMgr::Throw refuses a record whose Deploy is null.
    Deploy = TableMgr::GetDeploy<GrenadesDeploy>(sourceData->Tid);
    if (!Deploy) Dbg::LogError("GrenadesData SetData, no grenade row for id " + std::to_string(sourceData->Tid));
    MasterHpPer = Deploy ? Deploy->HpPer : 0;
    SetThrowLogic(Deploy);
    SetActionLogic(Deploy);
    SourceData = std::move(sourceData);
}

std::shared_ptr<GrenadesData> GrenadesData::Clone() const {
    HOTFIX(GrenadesData, Clone);
    auto copy = std::make_shared<GrenadesData>();
    copy->Id = Id;
    copy->Tid = Tid;
    copy->ItemId = ItemId;
    copy->Level = Level;
    copy->Atk = Atk;
    copy->Hp = Hp;
    copy->SourceData = SourceData;
    copy->Deploy = Deploy;
    copy->DelayTime = DelayTime;
    copy->DamageFactor = DamageFactor;
    copy->Range = Range;
    copy->MasterHpPer = MasterHpPer;
    copy->CastDir = CastDir;
    // The logic objects are owned by unique_ptr and carry data of a single throw, such as the
    // BombAction set by GrenadesMgr, so the copy gets new ones from the row.
    copy->SetThrowLogic(Deploy);
    copy->SetActionLogic(Deploy);
    return copy;
}

void GrenadesData::SetThrowLogic(GrenadesDeploy* deploy) {
    HOTFIX(GrenadesData, SetThrowLogic, deploy);
    if (!deploy) return;
    const Common::Type type = Common::GetType(deploy->ThrowType);
    // An unknown class name returns with ThrowLogic unchanged, while a known class outside the
    // throw family sets it to null.
    if (!type) {
        Dbg::LogError("SetGrenadesThrowLogic ERROR! TYPE CLASS IS NULL:" + deploy->ThrowType);
        return;
    }
    // The cell comes with downloadable tables: only throw classes are ever made.
    ThrowLogic = Common::IsType(&BaseGrenadesThrow::StaticType(), type)
                     ? Common::CreateInstance<BaseGrenadesThrow>(type)
                     : nullptr;
}

void GrenadesData::SetActionLogic(GrenadesDeploy* deploy) {
    HOTFIX(GrenadesData, SetActionLogic, deploy);
    if (!deploy) return;
    const Common::Type type = Common::GetType(deploy->ActionType);
    if (!type) {
        Dbg::LogError("SetGrenades ActionLogic ERROR! TYPE CLASS IS NULL:" + deploy->ActionType);
        return;
    }
    ActionLogic = Common::IsType(&BaseGrenadesAction::StaticType(), type)
                      ? Common::CreateInstance<BaseGrenadesAction>(type)
                      : nullptr;
    if (!ActionLogic) {
        Dbg::LogError("SetGrenades ActionLogic ActionLogic is Null:" + type->Name());
        return;
    }
    // Only the action logic gets a further row id, and it must exist by now, hence the null check
    // before.
    ActionLogic->SetDeploy(deploy->ActionId);
}

int64_t GrenadesData::GetSourceAtk(Creature* master) {
    HOTFIX(GrenadesData, GetSourceAtk, master);
    if (!master) return 0;
    int64_t atk = master->GetAtkSource();
    // With a source attack of 100 and an item Atk of 30, a Character gets 130 and another creature
    // 100.
    if (master->CreatureType == ::CreatureType::Character) atk += Atk;
    return atk;
}

std::shared_ptr<ItemSourceData> GrenadesData::NewOwnedItem(int32_t grenadeId, int32_t level) {
    HOTFIX_STATIC(GrenadesData, NewOwnedItem, grenadeId, level);
    auto item = std::make_shared<ItemSourceData>();
    // Incremented before use, so the first item gets id 1; the counter is shared by all calls.
    item->Id = ++_nextItemId;
    item->Tid = grenadeId;
    item->ItemId = grenadeId;
    item->Level = level;
    auto part = std::make_shared<::GrenadesSourceData>();
    // Without a row the part keeps its initial values but is still attached, so SetData accepts
    // the item and reports the missing row itself.
    if (GrenadesDeploy* row = TableMgr::GetDeploy<GrenadesDeploy>(grenadeId)) {
        part->DelayTime = DrawBetween(row->DelayTime);
        part->DamageFactor = DrawBetween(row->DamageFactor);
        part->GrenadesRange = DrawBetween(row->BombRange);
    }
    item->GrenadesSourceData = std::move(part);
    return item;
}
