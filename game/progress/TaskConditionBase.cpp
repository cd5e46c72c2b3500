/*
 * Builds a task's condition object from its config row and gives conditions a shared gun filter,
 * the text for that filter and a guarded route back to the task. LoadTaskCondition resolves the
 * class name, attaches the row's parameters and then calls Init, so a condition is fully bound
 * before it hears an event. Event handlers ask TaskFinished first, then ItemPasses or GunPasses,
 * which both end in CheckStreetCondition, and then call DoProgress. GetStreetArg reads the same
 * Param fields as the filter, so the text and the test come from one source.
 */
#include "game/progress/TaskConditionBase.h"

#include <array>
#include <cctype>
#include <map>
#include <string>

#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/config/G.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/config/TaskPoolDeploy.h"
#include "game/kernel/Common.h"
#include "game/kernel/Dbg.h"
#include "game/modes/SeasonTask.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"

ENGINE_REGISTER(TaskConditionBase) {
    // The family string has to match the one each condition passes to r.Family in
    // TaskConditions.cpp.
    r.FamilyParam<TaskConditionBase::Param>("TaskCondition");
    r.Nested<TaskConditionBase::Param>();
}
// The Param fields are described with the task rows (game/config/TaskPoolDeploy.cpp).

namespace {

// The cast matters: isalnum is undefined for negative values, and bytes of UTF-8 Chinese text are
// negative where char is signed. In the default C locale those bytes are not alphanumeric, so
// Chinese text never counts as a word.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Two localised phrases side by side: a space between words of a spaced script
// ("Blue Quality" and "and above"), none between Chinese ones.
bool NeedsSpace(const std::string& left, const std::string& right) {
    // The empty checks come first because back() and front() are undefined on an empty string. An
    // argument left blank therefore never causes a space.
    return !left.empty() && !right.empty() && IsWordChar(left.back()) && IsWordChar(right.front());
}

std::string JoinWords(const std::string& left, const std::string& right) {
    return NeedsSpace(left, right) ? left + " " + right : left + right;
}

// A text's placeholders written back to back ("{1}{2}") get a space between them where
// their values are words of a spaced script.
std::string SpaceAdjacentWords(const std::string& desc, const std::array<std::string, 4>& args) {
    std::string out;
    out.reserve(desc.size());
    for (size_t i = 0; i < desc.size(); ++i) {
        out += desc[i];
        // Looks for "}{" between two one-character placeholders. In "{1}{2}" the match is at i =
        // 2: desc[0] and desc[3] are '{', desc[5] is '}', and the digits sit at 1 and 4. The
        // bounds tests must stay ahead of the indexing, as they keep i - 2 and i + 3 inside the
        // string.
        if (desc[i] != '}' || i < 2 || i + 3 >= desc.size() || desc[i - 2] != '{' || desc[i + 1] != '{' ||
            desc[i + 3] != '}')
            continue;
        const int left = desc[i - 1] - '0';
        const int right = desc[i + 2] - '0';
        // Only 0 to 3 index the four arguments. This also drops non-digit characters between the
        // braces.
        if (left < 0 || left > 3 || right < 0 || right > 3) continue;
        if (NeedsSpace(args[left], args[right])) out += ' ';
    }
    return out;
}

}  // namespace

std::unique_ptr<TaskConditionBase> TaskConditionBase::LoadTaskCondition(SeasonTask* task) {
    HOTFIX_STATIC(TaskConditionBase, LoadTaskCondition, task);
    TaskPoolDeploy* row = task ? task->Deploy : nullptr;
    const std::string name = row ? row->CondClass : std::string();
    // Built up front because both failure exits below log the same text.
    const std::string error = "Load SeasonTaskCondition Error, Class is null, class:" + name;
    const Common::Type type = Common::GetType(name);
    if (!type) {
        Dbg::LogError(error);
        return nullptr;
    }
    // Only the registered conditions: any other class of the game is refused.
    std::unique_ptr<TaskConditionBase> condition;
    // The type is tested before anything is constructed, so a class name outside the condition
    // hierarchy never runs a constructor. The null check that follows covers both a refused type
    // and a failed creation.
    if (Common::IsType(&TaskConditionBase::StaticType(), type))
        condition = Common::CreateInstance<TaskConditionBase>(type);
    if (!condition) {
        Dbg::LogError(error);
        return nullptr;
    }
    // Parameters go in before Init, so an OnInit override can already read them. The pointer is
    // borrowed from the row, which must outlive the condition; an empty CondParam leaves it null.
    if (!row->CondParam.empty()) condition->Params = row->GetConditionParam();
    condition->Init(task);
    return condition;
}

void TaskConditionBase::Init(SeasonTask* master) {
    HOTFIX(TaskConditionBase, Init, master);
    // Task is set before OnInit so that an override can already reach its task.
    Task = master;
    OnInit();
}

bool TaskConditionBase::CheckStreetCondition(const ItemDeploy* itemDeploy) const {
    HOTFIX(TaskConditionBase, CheckStreetCondition, itemDeploy);
    // This comes before the parameter test, so a missing row or a non-gun item fails even when
    // nothing is restricted.
    if (!itemDeploy || itemDeploy->type != EItemType::Gun) return false;
    // Without parameters nothing is restricted.
    const Param* params = ParamsOrDefault();
    if (!params) return true;
    const Param& p = *params;
    // Every field above 0 must hold, and both rarity bounds are inclusive: RarityLow 3 with
    // RarityMax 5 lets 3, 4 and 5 through and stops 2 and 6.
    if (p.Street > 0 && itemDeploy->StreetId != p.Street) return false;
    if (p.Rarity > 0 && itemDeploy->rarity != p.Rarity) return false;
    if (p.RarityLow > 0 && itemDeploy->rarity < p.RarityLow) return false;
    if (p.RarityMax > 0 && itemDeploy->rarity > p.RarityMax) return false;
    if (p.GunType > 0) {
        // The gun kind lives in a separate table reached through tableId. A missing gun row fails
        // the filter only when a kind is asked for.
        const GunDeploy* gun = TableMgr::GetDeploy<GunDeploy>(itemDeploy->tableId);
        if (!gun || static_cast<int32_t>(gun->GunType) != p.GunType) return false;
    }
    // The hero is a property of the player, not of the item, so the same gun can pass or fail
    // depending on the RoleId in the profile when the event arrives. Without a loaded profile a
    // hero restriction fails.
    if (p.HeroId < 1) return true;
    const PlayerData* data = PlayerDataMgr::Data();
    return data && data->RoleId == p.HeroId;
}

std::string TaskConditionBase::Param::GetStreetArg(const std::string& desc) const {
    HOTFIX(TaskConditionBase::Param, GetStreetArg, desc);
    std::string street, rarity, gunType, hero;
    if (Street >= 1)
        if (const StreetListDeploy* row = TableMgr::GetDeploy<StreetListDeploy>(Street)) street = row->streetName;
    // One rarity phrase is chosen: an exact rarity wins over a lower bound, and a lower bound over
    // an upper one.
    if (Rarity >= 1) rarity = ItemDeploy::GetRarityName(Rarity);
    else if (RarityLow >= 1) rarity = JoinWords(ItemDeploy::GetRarityName(RarityLow), G::R("以上"));
    else if (RarityMax > 0) rarity = JoinWords(ItemDeploy::GetRarityName(RarityMax), G::R("以下"));
    // With no kind set the text falls back to the general word for firearms. A kind without a
    // table row gives empty text instead.
    gunType = G::R("枪械");
    if (GunType > 0) {
        const GunTypeDeploy* row = TableMgr::GetDeploy<GunTypeDeploy>(GunType);
        gunType = row ? row->Text : std::string();
    }
    if (HeroId > 0)
        if (const RoleDeploy* row = TableMgr::GetDeploy<RoleDeploy>(HeroId)) hero = row->name;
    // Spaces go into the template before the values do, while neighbouring placeholders can still
    // be recognised.
    return engine::Format(SpaceAdjacentWords(desc, {street, rarity, gunType, hero}), street, rarity, gunType, hero);
}

const TaskConditionBase::Param* TaskConditionBase::ParamsOrDefault() const {
    HOTFIX(TaskConditionBase, ParamsOrDefault);
    if (Params) return Params;
    // One default object per condition class, made on first need, shared by its instances and kept
    // until the program ends. The reference into the map stays valid because std::map does not
    // move its nodes. A class whose creation gives null is tried again on the next call.
    static std::map<const engine::TypeInfo*, std::unique_ptr<Param>> defaults;
    std::unique_ptr<Param>& made = defaults[&GetType()];
    if (!made)
        made = Common::CreateInstance<Param>(
            Common::LookupNestedType(&GetType(), &Param::StaticType(), Common::Public));
    return made.get();
}

bool TaskConditionBase::TaskFinished() const {
    HOTFIX(TaskConditionBase, TaskFinished);
    // A condition with no task counts as finished, so handlers that start with this test do
    // nothing.
    return !Task || Task->Finished();
}

void TaskConditionBase::DoProgress(int64_t value) {
    HOTFIX(TaskConditionBase, DoProgress, value);
    if (Task) Task->DoProgress(value);
}

void TaskConditionBase::ClearProgress() {
    HOTFIX(TaskConditionBase, ClearProgress);
    if (Task) Task->ClearProgress();
}

namespace {

// Needs a non-null gun; GunPasses checks that before calling through the pointer.
int32_t LoadedGunItemId(const Gun* gun) { return gun->GunData ? gun->GunData->ItemId : 0; }

}  // namespace

int32_t (*TaskConditionBase::GunItemId)(const Gun* gun) = &LoadedGunItemId;

bool TaskConditionBase::ItemPasses(int32_t itemId) const {
    HOTFIX(TaskConditionBase, ItemPasses, itemId);
    return CheckStreetCondition(TableMgr::GetDeploy<ItemDeploy>(itemId));
}

bool TaskConditionBase::GunPasses(const Gun* gun) const {
    HOTFIX(TaskConditionBase, GunPasses, gun);
    // A null GunItemId pointer makes each gun fail instead of crashing the call.
    if (!gun || !GunItemId) return false;
    return ItemPasses(GunItemId(gun));
}
