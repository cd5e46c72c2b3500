/*
 * Holds the player's equipment record (worn pieces by slot, the bag, activated skins, item ids
 * already seen) and keeps it in local storage as JSON. The record comes from LoadEquipSourceData,
 * SetData or CreateEmptyData, and one of them has to succeed before pieces can be added or worn.
 * The Create methods build pieces from the config tables, AutoGenEquipInBag puts them into the
 * bag, and the equip methods move them between bag and slots. Changes are made in place and
 * followed by SaveEquipData, while Update writes the record at intervals when _needSave is set.
 */
#include "game/progress/EquipDataMgr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Enum.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "game/config/BulletDeploy.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/ConsumeItemDeploy.h"
#include "game/config/G.h"
#include "game/config/GunDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/platform/SDKUtils.h"
#include "game/progress/ItemMgr.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/LogMgr.h"

namespace {

// Values without an enum name are shown as their number, so a log line about an unknown type stays
// useful: an unnamed 999 gives "999".
std::string TypeName(EItemType type) {
    std::string_view name = engine::EnumName(type);
    return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

std::string Num(int64_t v) { return std::to_string(v); }

}  // namespace

// ---- The record and its storage ----

bool EquipDataMgr::Missing(const char* operation) {
    HOTFIX_STATIC(EquipDataMgr, Missing, operation);
    // True means that the caller has to stop. The operation name goes into the warning to show
    // which call came too early.
    if (_data) return false;
    Dbg::LogWarning(std::string("EquipDataMgr.") + operation + ": no equipment record");
    return true;
}

// Null drops the record in memory and leaves the stored text alone. Other data is written at once
// through DoSaveData instead of waiting for Update.
void EquipDataMgr::SetData(const EquipsSourceData* data) {
    HOTFIX_STATIC(EquipDataMgr, SetData, data);
    if (!data) {
        _data.reset();
        return;
    }
    // Passing the current record back in skips the copy, so pointers to it stay valid. Any other
    // record replaces the object, and pointers to the old one dangle.
    if (data != _data.get()) _data = std::make_unique<EquipsSourceData>(*data);
    DoSaveData();
}

// The current record is replaced only after a successful parse. Missing or empty text returns
// quietly; text that does not parse is logged in full, its key is marked as bad, and _data stays
// as it was.
void EquipDataMgr::LoadEquipSourceData() {
    HOTFIX_STATIC(EquipDataMgr, LoadEquipSourceData);
    std::optional<std::string> text = LocalStorage::TryRead<std::string>(Key);
    if (!text || text->empty()) return;
    std::string error;
    std::unique_ptr<EquipsSourceData> data = EquipsSourceData::FromJson(*text, &error);
    if (!data) {
        Dbg::LogError("LoadEquipSourceData: " + error);
        Dbg::LogError(*text);
        LocalStorage::MarkErrorData(Key);
        return;
    }
    _data = std::move(data);
}

void EquipDataMgr::DoSaveData() {
    HOTFIX_STATIC(EquipDataMgr, DoSaveData);
    if (Missing("DoSaveData")) return;
    // The text is built now, so a change made after this call needs another save to reach storage.
    LocalStorage::WriteLater(Key, _data->ToJson());
    Dbg::Log("SaveEquipData!");
}

void EquipDataMgr::Update() {
    HOTFIX_STATIC(EquipDataMgr, Update);
    // NextTime is asked first, on each Update, whether or not a save is wanted. Several changes
    // between two intervals end in one write.
    if (SaveInterval.NextTime() && _needSave) {
        _needSave = false;
        DoSaveData();
    }
}

// Replaces whatever record was there. The from value goes to the log and has no other effect.
void EquipDataMgr::CreateEmptyData(int32_t from) {
    HOTFIX_STATIC(EquipDataMgr, CreateEmptyData, from);
    Dbg::Log("CreateEmptyData " + std::to_string(from));
    // The record must exist before the starting gun is made, because AutoGenEquipInBag refuses to
    // work without one.
    _data = std::make_unique<EquipsSourceData>();
    const DefaultEquipDeploy* defaults = DefaultEquipDeploy::Deploy();
    const int32_t gunItemId = defaults ? defaults->GunItemId : 0;
    if (!defaults) Dbg::LogError("CreateEmptyData: no default equipment row, no starting gun");
    if (gunItemId > 0) {
        AutoGenEquipInBag(gunItemId, 1);
        // The starting gun is entered as already seen, so CheckItemIsNew does not report it. It
        // lies in the bag, not in the weapon slot.
        _data->ItemNewRead.push_back(gunItemId);
    }
    SaveEquipData();
}

// Puts the static state back to its start values and does not touch local storage. The id counter
// restarts at 1.
void EquipDataMgr::ResetForTesting() {
    HOTFIX_STATIC(EquipDataMgr, ResetForTesting);
    _data.reset();
    _needSave = false;
    SaveInterval = RelayInterval(1.0f);
    _clientGunDataId = 1;
    RandomWordList.Clear();
}

// ---- Pieces ----

uint64_t EquipDataMgr::GetNewClientDataId() {
    HOTFIX_STATIC(EquipDataMgr, GetNewClientDataId);
    // The counter is raised before it is returned: with the counter at 1, the next piece gets id
    // 2.
    return ++_clientGunDataId;
}

// The common base of the Create methods: they call it first and then check or add what their type
// needs. An unknown item id gives null, which the callers pass on.
std::shared_ptr<ItemSourceData> EquipDataMgr::CreateCommonEquipData(int32_t itemId, int32_t level) {
    HOTFIX_STATIC(EquipDataMgr, CreateCommonEquipData, itemId, level);
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (!row) {
        Dbg::LogError("Item配置表找不到Id:" + std::to_string(itemId));
        return nullptr;
    }
    auto d = std::make_shared<ItemSourceData>();
    // ItemId is the row in the item table, while Tid is the key into the table of the item's type,
    // such as GunDeploy or OrnamentDeploy. The two must not be swapped in lookups.
    d->Tid = row->tableId;
    d->ItemId = itemId;
    d->Level = level;
    d->Id = GetNewClientDataId();
    d->BaseAtk = row->Atk();
    d->BaseHp = row->Hp();
    d->BaseReduceDamage = row->Reduce();
    // RandomWord gives no value when the row lists no words; RandomWords then keeps its initial
    // state instead of being set to an empty list.
    if (row->WordCount > 0)
        if (std::optional<std::vector<int32_t>> words = RandomWord(row->WordCount, row)) d->RandomWords = *words;
    return d;
}

// The gun row is looked up just to prove that it exists. On failure the finished piece is thrown
// away and its id stays used, so ids can have gaps.
std::shared_ptr<ItemSourceData> EquipDataMgr::CreateGunData(int32_t itemId, int32_t level) {
    HOTFIX_STATIC(EquipDataMgr, CreateGunData, itemId, level);
    std::shared_ptr<ItemSourceData> d = CreateCommonEquipData(itemId, level);
    if (!d) return nullptr;
    if (!TableMgr::GetDeploy<GunDeploy>(d->Tid)) {
        Dbg::LogError("GunList表找不到ID：" + std::to_string(d->Tid));
        return nullptr;
    }
    return d;
}

std::shared_ptr<ItemSourceData> EquipDataMgr::CreateSkillData(int32_t itemId, int32_t level) {
    HOTFIX_STATIC(EquipDataMgr, CreateSkillData, itemId, level);
    std::shared_ptr<ItemSourceData> d = CreateCommonEquipData(itemId, level);
    if (!d) return nullptr;
    if (!TableMgr::GetDeploy<CharacterSkillDeploy>(d->Tid)) {
        Dbg::LogError("CharacterSkill表找不到ID：" + std::to_string(d->Tid));
        return nullptr;
    }
    return d;
}

// On top of the common data, a grenade gets its own delay, damage factor and range, so two
// grenades of one item can differ.
std::shared_ptr<ItemSourceData> EquipDataMgr::CreateGrenadesData(int32_t itemId, int32_t level) {
    HOTFIX_STATIC(EquipDataMgr, CreateGrenadesData, itemId, level);
    std::shared_ptr<ItemSourceData> d = CreateCommonEquipData(itemId, level);
    if (!d) return nullptr;
    const GrenadesDeploy* row = TableMgr::GetDeploy<GrenadesDeploy>(d->Tid);
    if (!row) {
        Dbg::LogError("GrenadesList表找不到ID：" + std::to_string(d->Tid));
        return nullptr;
    }
    auto g = std::make_shared<GrenadesSourceData>();
    // Entry 0 of the range is the minimum and entry 1 the maximum; what names the column for
    // DeployAt.
    auto draw = [](const std::vector<float>& range, const char* what) {
        return RandomFloatValue(DeployAt(range, 0, what), DeployAt(range, 1, what));
    };
    g->DelayTime = draw(row->DelayTime, "DelayTime");
    g->DamageFactor = draw(row->DamageFactor, "DamageFactor");
    g->GrenadesRange = draw(row->BombRange, "BombRange");
    d->GrenadesSourceData = std::move(g);
    return d;
}

// An ornament gets one main bonus (health, attack or damage reduction) and a set of random buffs.
// It returns null when the row is missing or offers no bonus to draw.
std::shared_ptr<ItemSourceData> EquipDataMgr::CreateOrnament(int32_t itemId, int32_t level) {
    HOTFIX_STATIC(EquipDataMgr, CreateOrnament, itemId, level);
    std::shared_ptr<ItemSourceData> d = CreateCommonEquipData(itemId, level);
    if (!d) return nullptr;
    const OrnamentDeploy* row = TableMgr::GetDeploy<OrnamentDeploy>(d->Tid);
    if (!row) {
        Dbg::LogError("Ornament表找不到ID：" + std::to_string(d->Tid) + " itemId:" + std::to_string(itemId));
        return nullptr;
    }
    struct Candidate {
        EOrnamentProp prop;
        float value;
    };
    std::vector<Candidate> candidates;
    // A bonus takes part when both its limits are above 0. With health 0.05 to 0.10, attack 0 to 0
    // and reduction 0.02 to 0.04 there are two candidates, each picked with a chance of one half.
    auto consider = [&](EOrnamentProp prop, float min, float max) {
        if (min > 0 && max > 0) candidates.push_back({prop, RandomFloatValue(min, max)});
    };
    consider(EOrnamentProp::Hp, row->MinHpPercent(), row->MaxHpPercent());
    consider(EOrnamentProp::Atk, row->MinAtkPercent(), row->MaxAtkPercent());
    consider(EOrnamentProp::Reduce, row->MinReduceDmgPercent(), row->MaxReduceDmgPercent());
    if (candidates.empty()) {
        // Without a factor to draw the row cannot make an ornament.
        Dbg::LogError("Ornament表没有可随机的属性, ID：" + std::to_string(d->Tid) +
                      " itemId:" + std::to_string(itemId));
        return nullptr;
    }
    auto orn = std::make_shared<OrnamentSourceData>();
    // The integer Range excludes its upper end, so the index stays inside the list; the empty case
    // has already returned above.
    const Candidate& pick = candidates[static_cast<size_t>(engine::Random::Range(0, int32_t(candidates.size())))];
    switch (pick.prop) {
        case EOrnamentProp::Hp: orn->BaseExtraHp = pick.value; break;
        case EOrnamentProp::Atk: orn->BaseExtraAtk = pick.value; break;
        case EOrnamentProp::Reduce: orn->BaseExtraReduceDmg = pick.value; break;
    }
    // The buff map is created even when no buff is drawn, so a finished ornament has one, possibly
    // empty.
    orn->BuffData.emplace();
    for (const auto& [buffId, count] : TableMgr::RandomIds(row->BuffPool, row->BuffGiveCount, false)) {
        const OrnamentBuffDeploy* buff = TableMgr::GetDeploy<OrnamentBuffDeploy>(buffId);
        // An unknown buff id is logged and skipped, not replaced, so the ornament can end up with
        // fewer buffs than were drawn. The map is keyed by buff id, so a repeated id would keep
        // its last value.
        if (!buff) {
            Dbg::LogError("ornament.tab表中buffPool配置的BuffId在 ornament_buff.tab中不存在, buffId:" +
                          std::to_string(buffId));
            continue;
        }
        (*orn->BuffData)[buffId] = RandomFloatValue(buff->BaseMin, buff->BaseMax);
    }
    d->OrnamentSourceData = std::move(orn);
    return d;
}

// Returns the new bag entry, or null with an error logged. Guns, helmets, clothes and ornaments
// are supported; grenades and skills fall into the default branch although they have Create
// methods.
std::shared_ptr<SlotInfo> EquipDataMgr::AutoGenEquipInBag(int32_t dropItemId, int32_t level) {
    HOTFIX_STATIC(EquipDataMgr, AutoGenEquipInBag, dropItemId, level);
    if (Missing("AutoGenEquipInBag")) return nullptr;
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(dropItemId);
    if (!row) {
        Dbg::LogError("AutoGenEquip Deploy is null, dropItemId:" + std::to_string(dropItemId));
        return nullptr;
    }
    std::shared_ptr<ItemSourceData> piece;
    switch (row->type) {
        case EItemType::Gun: piece = CreateGunData(dropItemId, level); break;
        case EItemType::Helmet:
        case EItemType::Clothes: piece = CreateCommonEquipData(dropItemId, level); break;
        case EItemType::Ornaments: piece = CreateOrnament(dropItemId, level); break;
        default: Dbg::LogError("不支持生成在背包的装备：" + std::to_string(dropItemId)); break;
    }
    if (!piece) {
        Dbg::LogError("AutoGenEquipInBag 错误，生成物品失败");
        return nullptr;
    }
    // The entry starts with slot None because AddEquipToBag rejects one already marked as Bag.
    auto s = std::make_shared<SlotInfo>(EEquipSlot::None, std::move(piece));
    AddEquipToBag(s);
    SaveEquipData();
    return s;
}

// Picks one item row of the type with equal chance. Types that AutoGenEquipInBag does not support
// still end in its error.
void EquipDataMgr::DebugGetEquip(EItemType itemType, int32_t level) {
    HOTFIX_STATIC(EquipDataMgr, DebugGetEquip, itemType, level);
    std::vector<int32_t> ids;
    for (const ItemDeploy* row : TableMgr::GetTable<ItemDeploy>())
        if (row && row->type == itemType) ids.push_back(row->id);
    if (ids.empty()) {
        Dbg::LogError("DebugGetEquip: no item of type " + TypeName(itemType));
        return;
    }
    AutoGenEquipInBag(ids[static_cast<size_t>(engine::Random::Range(0, int32_t(ids.size())))], level);
}

// ---- Bag and slots ----

void EquipDataMgr::AddEquipToBag(std::shared_ptr<SlotInfo> s) {
    HOTFIX_STATIC(EquipDataMgr, AddEquipToBag, s);
    if (!s || Missing("AddEquipToBag")) return;
    // Slot doubles as the membership mark, and this check keeps one entry from being listed in the
    // bag twice.
    if (s->Slot == EEquipSlot::Bag) {
        Dbg::LogError("AddItemToBag 物品已经在背包中");
        return;
    }
    s->Slot = EEquipSlot::Bag;
    _data->BagEquipData.push_back(s);
    SaveEquipData();
    // Sent after the mark and the list are updated, so listeners already find the piece in the
    // bag.
    GameEventCenter::Send("Equip_Changed", s);
}

// Returns true only when the entry was really taken out, and callers equip it on that condition.
// Slot still reads Bag afterwards: Equip wraps the item data in a new SlotInfo, and the old entry
// should not be used again.
bool EquipDataMgr::RemoveEquipFromBag(std::shared_ptr<SlotInfo> s) {
    HOTFIX_STATIC(EquipDataMgr, RemoveEquipFromBag, s);
    if (!s || Missing("RemoveEquipFromBag")) return false;
    if (s->Slot != EEquipSlot::Bag) {
        Dbg::LogError("RemoveItemFromBag 物品不在背包中");
        return false;
    }
    auto& bag = _data->BagEquipData;
    // Compares pointers, so it finds this very entry and not another piece with the same item id.
    auto at = std::find(bag.begin(), bag.end(), s);
    if (at == bag.end()) {
        Dbg::LogError("RemoveItemFromBag 背包中没有此物品:" + std::to_string(s->ItemData ? s->ItemData->Tid : 0));
        return false;
    }
    bag.erase(at);
    SaveEquipData();
    GameEventCenter::Send("Equip_Changed", s);
    return true;
}

// Puts the item data into the slot and moves a piece already worn there to the bag. It does not
// take the new piece out of the bag; the callers do that first, or the piece would be held twice.
void EquipDataMgr::Equip(const std::shared_ptr<ItemSourceData>& data, EEquipSlot slot) {
    HOTFIX_STATIC(EquipDataMgr, Equip, data, slot);
    if (Missing("Equip")) return;
    if (std::shared_ptr<SlotInfo>* worn = _data->EquipData.Find(slot)) {
        // A copy of the shared pointer keeps the old piece alive and independent of the map entry
        // while it moves to the bag.
        std::shared_ptr<SlotInfo> old = *worn;
        if (old) AddEquipToBag(old);
    }
    _data->EquipData[slot] = std::make_shared<SlotInfo>(slot, data);
    SaveEquipData();
}

void EquipDataMgr::TakeOffEquip(std::shared_ptr<SlotInfo> s) {
    HOTFIX_STATIC(EquipDataMgr, TakeOffEquip, s);
    if (!s || Missing("TakeOffEquip")) return;
    if (s->Slot == EEquipSlot::Bag) {
        Dbg::LogError("TakeOffEquip 装备还在背包");
        return;
    }
    // The slot has to be cleared before AddEquipToBag, which overwrites s->Slot with Bag. In the
    // other order Remove would look for Bag, and the piece would be both worn and in the bag.
    _data->EquipData.Remove(s->Slot);
    AddEquipToBag(s);
    // In this log, type "2" stands for taking a piece off; the two equip methods below write "1".
    LogMgr::AddLog("log_equip", {"type", "2", "etype", Num(static_cast<int32_t>(GetItemType(s.get()))), "itemid",
                                 Num(s->ItemData ? s->ItemData->ItemId : 0)});
    SaveEquipData();
}

void EquipDataMgr::AutoEquipFromBag(std::shared_ptr<SlotInfo> s) {
    HOTFIX_STATIC(EquipDataMgr, AutoEquipFromBag, s);
    // The removal stands last in the condition, so the bag is touched only after the other checks
    // have passed.
    if (!s || !_data || s->Slot != EEquipSlot::Bag || !RemoveEquipFromBag(s)) return;
    // s no longer belongs to the bag but still holds the item data, which supplies the slot here
    // and the log values below.
    Equip(s->ItemData, GetEquipSlotByInfo(s.get()));
    LogMgr::AddLog("log_equip", {"type", "1", "etype", Num(static_cast<int32_t>(GetItemType(s.get()))), "itemid",
                                 Num(s->ItemData ? s->ItemData->ItemId : 0)});
    SaveEquipData();
}

// Weapon1 is the one slot accepted; asking for Weapon2 is logged and refused before the bag
// changes.
void EquipDataMgr::EquipGunFromBag(std::shared_ptr<SlotInfo> s, EEquipSlot slot) {
    HOTFIX_STATIC(EquipDataMgr, EquipGunFromBag, s, slot);
    if (!s || Missing("EquipGunFromBag")) return;
    if (GetItemType(s.get()) != EItemType::Gun || slot != EEquipSlot::Weapon1) {
        Dbg::LogError("EquipGunFromBag Error");
        return;
    }
    if (s->Slot != EEquipSlot::Bag) {
        Dbg::LogError("AutoEquipFromBag 但物品不在背包中！");
        return;
    }
    if (!RemoveEquipFromBag(s)) return;
    Equip(s->ItemData, EEquipSlot::Weapon1);
    LogMgr::AddLog("log_equip", {"type", "1", "etype", Num(static_cast<int32_t>(EItemType::Gun)), "itemid",
                                 Num(s->ItemData ? s->ItemData->ItemId : 0)});
    SaveEquipData();
}

EEquipSlot EquipDataMgr::GetEquipSlotByItemType(EItemType type) {
    HOTFIX_STATIC(EquipDataMgr, GetEquipSlotByItemType, type);
    switch (type) {
        case EItemType::Gun: return EEquipSlot::Weapon1;
        case EItemType::Grenades: return EEquipSlot::Grenades;
        case EItemType::Skill: return EEquipSlot::Skill;
        case EItemType::Helmet: return EEquipSlot::Helmet;
        case EItemType::Clothes: return EEquipSlot::Clothes;
        case EItemType::Ornaments:
            // The answer depends on what is worn. The first ornament goes to Ornaments1 and the
            // next to Ornaments2; with both taken the answer is Ornaments2, so a third ornament
            // replaces the second. Without a record it is Ornaments1.
            return _data && _data->EquipData.Contains(EEquipSlot::Ornaments1) ? EEquipSlot::Ornaments2
                                                                              : EEquipSlot::Ornaments1;
        default: Dbg::LogError("GetEquipSlotByInfo 不支持的类型:" + TypeName(type)); return EEquipSlot::None;
    }
}

bool EquipDataMgr::CheckSlotValid(int32_t itemId, EEquipSlot slot) {
    HOTFIX_STATIC(EquipDataMgr, CheckSlotValid, itemId, slot);
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (!row) return false;
    const EEquipSlot itemSlot = GetEquipSlotByItemType(row->type);
    auto isOrnament = [](EEquipSlot s) { return s == EEquipSlot::Ornaments1 || s == EEquipSlot::Ornaments2; };
    // Either ornament slot suits an ornament. GetEquipSlotByItemType names one of them, so with
    // Ornaments1 taken it says Ornaments2, and a plain comparison would wrongly refuse Ornaments1.
    if (isOrnament(slot)) return isOrnament(itemSlot);
    return slot == itemSlot;
}

EEquipSlot EquipDataMgr::GetEquipSlotByInfo(const SlotInfo* s) {
    HOTFIX_STATIC(EquipDataMgr, GetEquipSlotByInfo, s);
    return GetEquipSlotByItemType(GetItemType(s));
}

// Tells whether the slot named in s is occupied, not whether s is the piece in it.
bool EquipDataMgr::CheckSlotHasEquip(const SlotInfo* s) {
    HOTFIX_STATIC(EquipDataMgr, CheckSlotHasEquip, s);
    return s && _data && _data->EquipData.Contains(s->Slot);
}

ItemDeploy* EquipDataMgr::GetDeploy(const SlotInfo* s) {
    HOTFIX_STATIC(EquipDataMgr, GetDeploy, s);
    if (!s || !s->ItemData) return nullptr;
    return TableMgr::GetDeploy<ItemDeploy>(s->ItemData->ItemId);
}

// An empty entry, or an item without a row, gives None, which the slot lookup treats as
// unsupported.
EItemType EquipDataMgr::GetItemType(const SlotInfo* s) {
    HOTFIX_STATIC(EquipDataMgr, GetItemType, s);
    const ItemDeploy* row = GetDeploy(s);
    return row ? row->type : EItemType::None;
}

// ---- Numbers, levels and affixes ----

int64_t EquipDataMgr::GetAtkLevelAdd(int32_t itemId, int32_t level) {
    HOTFIX_STATIC(EquipDataMgr, GetAtkLevelAdd, itemId, level);
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(itemId);
    // The gain comes straight from the row and is the same at each level; level does not enter the
    // result. The cast drops a fraction, so 12.7 would count as 12. The health and reduction
    // versions below work the same way.
    return row ? static_cast<int64_t>(row->LeveUpAtk()) : 0;
}

int64_t EquipDataMgr::GetHpLevelAdd(int32_t itemId, int32_t level) {
    HOTFIX_STATIC(EquipDataMgr, GetHpLevelAdd, itemId, level);
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(itemId);
    return row ? static_cast<int64_t>(row->LeveUpHp()) : 0;
}

int64_t EquipDataMgr::GetReduceDmgLevelAdd(int32_t itemId, int32_t level) {
    HOTFIX_STATIC(EquipDataMgr, GetReduceDmgLevelAdd, itemId, level);
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(itemId);
    return row ? static_cast<int64_t>(row->LeveUpReduce()) : 0;
}

namespace {

// The ornament row of an ornament item; null for other items.
const OrnamentDeploy* OrnamentOf(int32_t itemId) {
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(itemId);
    if (!row || row->type != EItemType::Ornaments) return nullptr;
    return TableMgr::GetDeploy<OrnamentDeploy>(row->tableId);
}

}  // namespace

// The percentage gains exist for ornaments; other items and missing rows give 0. As above, level
// does not change the result, and the same holds for the health and reduction versions below.
float EquipDataMgr::GetExtraAtkLevelAdd(int32_t itemId, int32_t level) {
    HOTFIX_STATIC(EquipDataMgr, GetExtraAtkLevelAdd, itemId, level);
    const OrnamentDeploy* o = OrnamentOf(itemId);
    return o ? o->AtkPercentExtra() : 0.0f;
}

float EquipDataMgr::GetExtraHpLevelAdd(int32_t itemId, int32_t level) {
    HOTFIX_STATIC(EquipDataMgr, GetExtraHpLevelAdd, itemId, level);
    const OrnamentDeploy* o = OrnamentOf(itemId);
    return o ? o->HpPercentExtra() : 0.0f;
}

float EquipDataMgr::GetExtraReduceDamageLevelAdd(int32_t itemId, int32_t level) {
    HOTFIX_STATIC(EquipDataMgr, GetExtraReduceDamageLevelAdd, itemId, level);
    const OrnamentDeploy* o = OrnamentOf(itemId);
    return o ? o->ReduceDmgPercentExtra() : 0.0f;
}

// A snapshot of the piece's totals: later changes to the piece do not reach it. An empty entry
// gives a default BaseEquipProp, not an error.
EquipDataMgr::BaseEquipProp EquipDataMgr::GetBaseProp(const SlotInfo* s) {
    HOTFIX_STATIC(EquipDataMgr, GetBaseProp, s);
    BaseEquipProp p;
    if (!s || !s->ItemData) return p;
    const ItemSourceData& d = *s->ItemData;
    p.Level = d.Level;
    p.ItemId = d.ItemId;
    p.Atk = d.GetTotalAtk();
    p.Hp = d.GetTotalHp();
    p.ReduceDmg = d.GetTotalReduceDmg();
    p.AtkFactor = d.GetTotalExtraAtk();
    p.HpFactor = d.GetTotalExtraHp();
    p.ReduceDmgFactor = d.GetTotalExtraReduceDamage();
    return p;
}

// Sums up what the worn pieces give. Flat values and percentages are collected separately, and the
// percentages are applied once at the end, so they add up instead of compounding. The bag does not
// count.
AttrData EquipDataMgr::GetAttrData() {
    HOTFIX_STATIC(EquipDataMgr, GetAttrData);
    AttrData result;
    if (Missing("GetAttrData")) return result;
    int64_t w = 0, a = 0, h = 0, r = 0;
    float ea = 0, eh = 0, er = 0;
    for (const auto& [slot, s] : _data->EquipData) {
        if (slot == EEquipSlot::Bag || !s || !s->ItemData) continue;
        const ItemSourceData& d = *s->ItemData;
        if (slot == EEquipSlot::Weapon1 || slot == EEquipSlot::Weapon2) {
            // Of the two weapons the stronger attack counts, not the sum, and the rest of a
            // weapon's values are left out.
            w = std::max(w, d.GetTotalAtk());
            continue;
        }
        a += d.GetTotalAtk();
        h += d.GetTotalHp();
        r += d.GetTotalReduceDmg();
        ea += d.GetTotalExtraAtk();
        eh += d.GetTotalExtraHp();
        er += d.GetTotalExtraReduceDamage();
    }
    // The weapon must be added before the percentages are applied, so that they raise its attack
    // too. Weapons of 100 and 80, clothes of 20 and two ornaments of 0.25 each give 120 + 0.5 *
    // 120 = 180.
    a += w;
    result.Atk = a + static_cast<int64_t>(ea * static_cast<float>(a));
    result.Hp = h + static_cast<int64_t>(eh * static_cast<float>(h));
    result.ReduceDmg = r + static_cast<int64_t>(er * static_cast<float>(r));
    return result;
}

float EquipDataMgr::GetAvg(float min, float max) {
    HOTFIX_STATIC(EquipDataMgr, GetAvg, min, max);
    if (std::fabs(min + max) < 0.01f) return 0;
    return (min + max) * 0.5f;
}

// The scaling cancels out and leaves the drawn number: for 2 to 6 and r = 3 it is 6 / 8 * 4 = 3.
// The check above the draw avoids dividing by a sum near 0. GetAvg has a wider cutoff of 0.01, and
// below it the result is 0 as well.
float EquipDataMgr::RandomFloatValue(float min, float max) {
    HOTFIX_STATIC(EquipDataMgr, RandomFloatValue, min, max);
    if (std::fabs(min + max) < 0.001f) return 0;
    const float r = engine::Random::Range(min, max);
    return (r + r) / (min + max) * GetAvg(min, max);
}

// Both ends can be drawn. The integer Range excludes its upper end, so 1 to 3 is asked as Range(1,
// 4). With max at INT32_MAX, adding 1 would overflow; there the top value is left out. A reversed
// or empty range gives min.
int32_t EquipDataMgr::RandomIntValue(int32_t min, int32_t max) {
    HOTFIX_STATIC(EquipDataMgr, RandomIntValue, min, max);
    if (max <= min) return min;
    return max == INT32_MAX ? engine::Random::Range(min, max) : engine::Random::Range(min, max + 1);
}

// Draws up to count different words, weighted by RandomValue. Each word owns a stretch of the line
// from 0 to total, and a random point on it picks the word. No value means there was nothing to
// draw from, while an empty list means that the draws hit nothing.
std::optional<std::vector<int32_t>> EquipDataMgr::RandomWord(int32_t count, const ItemDeploy* itemDeploy) {
    HOTFIX_STATIC(EquipDataMgr, RandomWord, count, itemDeploy);
    // The list is shared by all calls, so leftovers of the previous draw have to go first.
    RandomWordList.Clear();
    if (count <= 0 || !itemDeploy || itemDeploy->RandomWords.empty()) return std::nullopt;
    float total = 0;
    for (int32_t w : itemDeploy->RandomWords) {
        const BattleWordDeploy* word = TableMgr::GetDeploy<BattleWordDeploy>(w);
        // An unknown word gets weight 0. Its stretch is empty and no point can fall into it.
        const float weight = word ? word->RandomValue : 0.0f;
        if (!word) Dbg::LogError("RandomWord: battle word not found, id:" + std::to_string(w));
        // A word listed twice keeps only its last range; the earlier one stays a gap.
        RandomWordList.Remove(w);
        // Weights 10, 30 and 60 become 0 to 10, 10 to 40 and 40 to 100, with a total of 100.
        RandomWordList[w] = {total, total + weight};
        total += weight;
    }
    std::vector<int32_t> result;
    // Stops early once the words run out, so a count above the number of words gives a shorter
    // list.
    for (int32_t round = 0; round < count && RandomWordList.Size() > 0; ++round) {
        const float r = engine::Random::Range(0.0f, total);
        int32_t chosen = 0;
        float width = 0;
        bool found = false;
        for (const auto& [w, range] : RandomWordList) {
            // The lower end belongs to the stretch and the upper end does not, so a point on a
            // border matches one word: 10 picks the second word in the example.
            if (range.first <= r && r < range.second) {
                chosen = w;
                width = range.second - range.first;
                found = true;
                break;
            }
        }
        // A point in a gap uses up the round without a word, so the result may hold fewer than
        // count.
        if (!found) continue;
        result.push_back(chosen);
        RandomWordList.Remove(chosen);
        for (auto [w, range] : RandomWordList) {
            // Once the chosen word is gone, the stretches ending beyond r are those to its right,
            // and they move left to close the hole. With r = 25 the second word goes, the third
            // moves from 40 to 100 down to 10 to 70, and the first stays.
            if (range.second > r) {
                range.first -= width;
                range.second -= width;
            }
        }
        // The total shrinks by the same width, to 70 in the example, so the next point falls on
        // the shortened line.
        total -= width;
    }
    return result;
}

// Raises the level by one and returns true only if it did. No cost is checked or taken here. The
// const covers the SlotInfo, not the item data behind it, so other holders of that data see the
// new level.
bool EquipDataMgr::AddLevel(const SlotInfo* s) {
    HOTFIX_STATIC(EquipDataMgr, AddLevel, s);
    if (!s || !s->ItemData) return false;
    const BaseEquipProp prop = GetBaseProp(s);
    const ItemDeploy* row = TableMgr::GetDeploy<ItemDeploy>(prop.ItemId);
    if (!row) {
        Dbg::LogError("AddLevel: Item配置表找不到Id:" + std::to_string(prop.ItemId));
        return false;
    }
    // MaxLevel itself can be reached: with a maximum of 20, level 19 goes up to 20 and level 20 is
    // refused.
    if (prop.Level >= row->MaxLevel) {
        Dbg::Log("装备已经达到最大等级");
        return false;
    }
    s->ItemData->Level += 1;
    // Reported after the increase, so tracking and log both carry the new level.
    SDKUtils::InvokeReflect("TrackEquipLevelUp", {std::to_string(row->id), row->name, int32_t{s->ItemData->Level}});
    LogMgr::AddLog("log_equip_level", {"itemid", Num(row->id), "level", Num(s->ItemData->Level)});
    SaveEquipData();
    return true;
}

std::string EquipDataMgr::AtkStr() {
    HOTFIX_STATIC(EquipDataMgr, AtkStr);
    return G::R("攻击力");
}

std::string EquipDataMgr::HpStr() {
    HOTFIX_STATIC(EquipDataMgr, HpStr);
    return G::R("血量上限");
}

std::string EquipDataMgr::ReduceDmgStr() {
    HOTFIX_STATIC(EquipDataMgr, ReduceDmgStr);
    return G::R("减伤");
}

std::string EquipDataMgr::ExtraAtkStr() {
    HOTFIX_STATIC(EquipDataMgr, ExtraAtkStr);
    return G::R("攻击加成");
}

std::string EquipDataMgr::ExtraHpStr() {
    HOTFIX_STATIC(EquipDataMgr, ExtraHpStr);
    return G::R("血量上限加成");
}

std::string EquipDataMgr::ExtraReduceDmgStr() {
    HOTFIX_STATIC(EquipDataMgr, ExtraReduceDmgStr);
    return G::R("减伤加成");
}

// ---- New marks, owned pieces, skins ----

bool EquipDataMgr::CheckItemIsNew(int32_t itemId) {
    HOTFIX_STATIC(EquipDataMgr, CheckItemIsNew, itemId);
    if (itemId <= 0 || Missing("CheckItemIsNew")) return false;
    const auto& seen = _data->ItemNewRead;
    // ItemNewRead lists the ids already seen, so new means absent from it. The mark belongs to the
    // item id: a second copy of a seen gun is not new.
    return std::find(seen.begin(), seen.end(), itemId) == seen.end();
}

// Clears the new mark by adding the id to the seen list. An id already there returns early, which
// keeps the list free of duplicates and saves a write.
void EquipDataMgr::RemoveItemIsNew(int32_t itemId) {
    HOTFIX_STATIC(EquipDataMgr, RemoveItemIsNew, itemId);
    if (Missing("RemoveItemIsNew")) return;
    auto& seen = _data->ItemNewRead;
    if (std::find(seen.begin(), seen.end(), itemId) != seen.end()) return;
    seen.push_back(itemId);
    SaveEquipData();
}

// Looks at the bag alone; worn pieces do not raise the mark.
bool EquipDataMgr::CheckHasNew() {
    HOTFIX_STATIC(EquipDataMgr, CheckHasNew);
    if (Missing("CheckHasNew")) return false;
    for (const auto& s : _data->BagEquipData)
        if (s && s->ItemData && CheckItemIsNew(s->ItemData->ItemId)) return true;
    return false;
}

// Worn pieces come before the bag, so with several copies of an item the worn one is returned,
// even if a bag copy has a higher level.
std::shared_ptr<SlotInfo> EquipDataMgr::GetEquipByItemId(int32_t itemId) {
    HOTFIX_STATIC(EquipDataMgr, GetEquipByItemId, itemId);
    if (Missing("GetEquipByItemId")) return nullptr;
    for (const auto& [slot, s] : _data->EquipData)
        if (s && s->ItemData && s->ItemData->ItemId == itemId) return s;
    for (const auto& s : _data->BagEquipData)
        if (s && s->ItemData && s->ItemData->ItemId == itemId) return s;
    return nullptr;
}

// Returns -1 for no record, an empty slot or a slot without item data, and logs no warning.
int32_t EquipDataMgr::GetEquipGunId() {
    HOTFIX_STATIC(EquipDataMgr, GetEquipGunId);
    if (!_data) return -1;
    const std::shared_ptr<SlotInfo>* s = _data->EquipData.Find(EEquipSlot::Weapon1);
    return s && *s && (*s)->ItemData ? (*s)->ItemData->ItemId : -1;
}

// Gives one entry per gun row of the item table, owned or not; a gun the player lacks gets skin 0
// and a null piece. A streetId of 0 turns the street filter off.
std::vector<EquipIconData> EquipDataMgr::GetGunList(int32_t streetId) {
    HOTFIX_STATIC(EquipDataMgr, GetGunList, streetId);
    std::vector<EquipIconData> list;
    if (Missing("GetGunList")) return list;
    std::vector<std::shared_ptr<SlotInfo>> owned;
    // The weapon slots are gathered before the bag and the first match wins below, so a worn gun
    // stands for its item ahead of copies in the bag.
    for (EEquipSlot slot : {EEquipSlot::Weapon1, EEquipSlot::Weapon2})
        if (const std::shared_ptr<SlotInfo>* s = _data->EquipData.Find(slot); s && *s && (*s)->ItemData)
            owned.push_back(*s);
    for (const auto& s : _data->BagEquipData)
        if (s && s->ItemData && GetItemType(s.get()) == EItemType::Gun) owned.push_back(s);
    for (const ItemDeploy* row : TableMgr::GetTable<ItemDeploy>()) {
        if (!row || row->type != EItemType::Gun || (streetId != 0 && row->StreetId != streetId)) continue;
        std::shared_ptr<SlotInfo> piece;
        for (const auto& s : owned)
            if (s->ItemData->ItemId == row->id) {
                piece = s;
                break;
            }
        list.emplace_back(row->id, piece ? piece->ItemData->SkinId : 0, piece);
    }
    return list;
}

// Skins belong to the item id, not to a single piece, so copies of an item share what has been
// activated.
bool EquipDataMgr::CheckHaveSkin(int32_t itemId, int32_t skinId) {
    HOTFIX_STATIC(EquipDataMgr, CheckHaveSkin, itemId, skinId);
    if (!_data) return false;
    const std::vector<int32_t>* skins = _data->SkinDic.Find(itemId);
    return skins && std::find(skins->begin(), skins->end(), skinId) != skins->end();
}

void EquipDataMgr::ActiveEquipSkin(const SlotInfo* s, int32_t skinId) {
    HOTFIX_STATIC(EquipDataMgr, ActiveEquipSkin, s, skinId);
    if (!s || !s->ItemData || Missing("ActiveEquipSkin")) return;
    // The lookup creates an empty skin list for an item that has none yet.
    std::vector<int32_t>& skins = _data->SkinDic[s->ItemData->ItemId];
    if (std::find(skins.begin(), skins.end(), skinId) != skins.end()) {
        Dbg::LogError("已经激活了皮肤ID，请勿重复激活：" + std::to_string(skinId));
        return;
    }
    skins.push_back(skinId);
    SaveEquipData();
}

// A skinId of 0 or below needs no activation. Choosing the current skin counts as success but
// causes neither a save nor an event.
bool EquipDataMgr::ChangeSkin(std::shared_ptr<SlotInfo> s, int32_t skinId) {
    HOTFIX_STATIC(EquipDataMgr, ChangeSkin, s, skinId);
    if (!s || !s->ItemData || Missing("ChangeSkin")) return false;
    if (skinId > 0 && !CheckHaveSkin(s->ItemData->ItemId, skinId)) return false;
    if (skinId == s->ItemData->SkinId) return true;
    s->ItemData->SkinId = skinId;
    SaveEquipData();
    GameEventCenter::Send("Equip_ChangeSkin", s);
    return true;
}

// Goes from item and skin to the skin row, then to the debris item whose tableId is that row's id.
// The type check is needed because tableId points into a different table for each item type, so
// equal numbers can occur. Null if either step finds nothing.
ItemDeploy* EquipDataMgr::GetSkinDebrisDeploy(int32_t itemId, int32_t skinId) {
    HOTFIX_STATIC(EquipDataMgr, GetSkinDebrisDeploy, itemId, skinId);
    const ItemSkinDeploy* skin = ItemSkinDeploy::GetDeploy(itemId, skinId);
    if (!skin) return nullptr;
    for (ItemDeploy* row : TableMgr::GetTable<ItemDeploy>())
        if (row && row->type == EItemType::SkinDebris && row->tableId == skin->id) return row;
    return nullptr;
}

// Worn pieces are checked first, then the bag, and the first hit ends the search. Just the result
// 1 from CheckCanLevelUp counts; other results light no dot.
bool EquipDataMgr::CheckLevelUpRedDot() {
    HOTFIX_STATIC(EquipDataMgr, CheckLevelUpRedDot);
    const EquipsSourceData* d = Data();
    if (!d) return false;
    for (const auto& [slot, s] : d->EquipData)
        if (s && ItemMgr::CheckCanLevelUp(s.get()) == 1) return true;
    for (const auto& s : d->BagEquipData)
        if (s && ItemMgr::CheckCanLevelUp(s.get()) == 1) return true;
    return false;
}
