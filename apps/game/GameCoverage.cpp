/*
 * Counts how often each kind of game content is really used in a run and writes the totals as
 * text. Attach signs the object up with the type registry, the play hooks and the wave-start
 * event; their callbacks add to separate tallies for classes, named kinds, creature rows and
 * drops. Count reads one tally, while Text lists them and adds zero lines for known classes, named
 * kinds and monster rows that never came up. The sources hold a plain pointer to the object, so it
 * must be detached before it goes away.
 */
#include "apps/game/GameCoverage.h"

#include <cstdio>
#include <set>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffAttr.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/SceneDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/kernel/GameEventName.h"
#include "game/missions/Mission.h"
#include "game/missions/drops/DropItem.h"
#include "game/weapons/explosives/GrenadesEntity.h"
#include "game/weapons/guns/Gun.h"

namespace {

// The family's base class; null when this build has none.
const engine::TypeInfo* BaseOf(const std::string& family) { return engine::TypeRegistry::Find(family); }

// The families counted on an action rather than on the making of their objects.
bool CountedOnAction(const std::string& family) {
    // FamiliesOf skips these, so their counts come only from the hooks for casts, shots and added
    // buffs. A family added here without such a hook would stay at 0.
    return family == "MonsterSkill" || family == "Gun" || family == "BuffAttr" || family == "CharacterSkill";
}

// These words are both the keys of namedCounts_ and the first word of the output lines.
constexpr const char* LuckyStoryFamily = "LuckyStory";
constexpr const char* LuckyEventFamily = "LuckyEvent";
constexpr const char* ModeFamily = "Mode";

// The waves' lucky-story kinds 1..7, named after the pop-up each one opens.
const std::vector<std::string>& StoryKinds() {
    // The position is the number: kind 1 is "TryWeapon" and kind 7 "AdTryWeapon". Reordering the
    // list would count pop-ups under the wrong names.
    static const std::vector<std::string> kinds = {"TryWeapon", "Zhuanpan", "Devil",      "Angel",
                                                   "Event",     "TrySkill", "AdTryWeapon"};
    return kinds;
}

// The scene types a mission can have: every one but None and the main city, which has no fight.
bool IsBattleMode(ESceneType type) { return type != ESceneType::None && type != ESceneType::MainCity; }

}  // namespace

// Lists the kinds that are known beforehand, so that Text can show the ones never met. Built once,
// on the first call; events and modes come from their enums, so a new enum value joins by itself.
const std::vector<GameCoverage::NamedFamily>& GameCoverage::NamedFamilies() {
    static const std::vector<NamedFamily> families = [] {
        std::vector<NamedFamily> out;
        out.push_back({LuckyStoryFamily, StoryKinds()});
        NamedFamily events{LuckyEventFamily, {}};
        for (EEventType type : engine::EnumValues<EEventType>()) events.kinds.emplace_back(engine::EnumName(type));
        out.push_back(std::move(events));
        NamedFamily modes{ModeFamily, {}};
        for (ESceneType type : engine::EnumValues<ESceneType>())
            if (IsBattleMode(type)) modes.kinds.emplace_back(engine::EnumName(type));
        out.push_back(std::move(modes));
        return out;
    }();
    return families;
}

// A family's position here is also its index in classCounts_ and in the lists FamiliesOf returns.
// Each name is looked up in the type registry as a base class.
const std::vector<std::string>& GameCoverage::ClassFamilies() {
    static const std::vector<std::string> families = {
        "MonsterBase",    "MonsterSkill",   "Gun",        "BaseBullet",       "BuffAttr",
        "CharacterSkill", "PassivitySkill", "BattleWord", "MissionBaseEvent", "MissionBaseCondition"};
    return families;
}

// An unknown name gives the list's size, an index that Add ignores.
size_t GameCoverage::IndexOf(const char* family) {
    const std::vector<std::string>& families = ClassFamilies();
    for (size_t i = 0; i < families.size(); ++i)
        if (families[i] == family) return i;
    return families.size();
}

void GameCoverage::OnMonsterSkillCast(MonsterSkill& skill) { Add(IndexOf("MonsterSkill"), skill.GetType()); }
void GameCoverage::OnHeroSkillCast(CharacterSkill& skill) { Add(IndexOf("CharacterSkill"), skill.GetType()); }
void GameCoverage::OnGunShoot(Gun& gun) { Add(IndexOf("Gun"), gun.GetType()); }

void GameCoverage::OnBuffAdded(Buff& buff) {
    if (buff.BuffAttr) Add(IndexOf("BuffAttr"), buff.BuffAttr->GetType());
}

// Every spawn passes the set-up, announced or not (a bullet's doodad sends no "MonsterCreate").
void GameCoverage::OnUnitSetUp(MonsterBase& unit) { CountRow(&unit); }
// A thrown grenade is a creature of its own row, but no unit.
void GameCoverage::OnGrenadeMade(GrenadesEntity& grenade) { CountRow(&grenade); }

// A main-city passive works on the hero's attributes and is never made as a battle passive.
void GameCoverage::OnPassiveAttrApplied(const PassivitySkillDeploy& row) {
    // Battle passives are counted when their object is made; counting them here too would count
    // them twice.
    if (row.PassivityType != EPassivityType::MainCity) return;
    if (const engine::TypeInfo* type = engine::TypeRegistry::Find(row.Class)) Add(IndexOf("PassivitySkill"), *type);
}

void GameCoverage::OnDropPicked(DropItem& item) {
    if (item.Deploy) ++dropCounts_[item.Deploy->id];
}

void GameCoverage::OnLuckyStoryShown(int32_t kind) {
    const std::vector<std::string>& kinds = StoryKinds();
    // Kind 3 becomes kinds[2], "Devil". The test for at least 1 comes before the cast, so a
    // negative number cannot turn into a huge index. A number outside 1 to 7 is kept under its own
    // digits, so 9 is counted as "9".
    if (kind >= 1 && static_cast<size_t>(kind) <= kinds.size()) AddNamed(LuckyStoryFamily, kinds[kind - 1]);
    else AddNamed(LuckyStoryFamily, std::to_string(kind));
}

void GameCoverage::OnLuckyEventChosen(EEventType type) {
    // This text has to equal the name in NamedFamilies; otherwise Text would print the kind twice,
    // once with its count and once with 0.
    AddNamed(LuckyEventFamily, engine::EnumInfoOf<EEventType>().ToText(static_cast<int64_t>(type)));
}

// Counts waves, not missions: a mission that starts five waves adds 5 to its mode. Without an
// active mission or its row nothing is counted.
void GameCoverage::OnWaveStart(const EventArg&) {
    const Mission* mission = Mission::ActiveMission();
    const ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    if (row) AddNamed(ModeFamily, engine::EnumInfoOf<ESceneType>().ToText(static_cast<int64_t>(row->SceneType)));
}

void GameCoverage::AddNamed(const char* family, const std::string& kind) { ++namedCounts_[family][kind]; }

GameCoverage::~GameCoverage() { Detach(); }

void GameCoverage::Attach() {
    if (attached_) return;
    attached_ = true;
    // Sized before the callbacks are signed up, because Add drops whatever does not fit. Attaching
    // again after Detach keeps the earlier counts.
    classCounts_.resize(ClassFamilies().size());
    engine::TypeRegistry::SetCreateObserver(&GameCoverage::OnCreate, this);
    PlayHooks::Add(this);
    GameEventCenter::AddListener(GameEventName::WaveStart,
                                 GameEventCenter::EventListener(this, &GameCoverage::OnWaveStart));
}

// Only stops the counting: the tallies stay, so Count, Text and Write still work afterwards. A
// second call does nothing, which lets the destructor call it freely.
void GameCoverage::Detach() {
    if (!attached_) return;
    attached_ = false;
    engine::TypeRegistry::SetCreateObserver(nullptr, nullptr);
    PlayHooks::Remove(this);
    GameEventCenter::RemoveListener(GameEventName::WaveStart,
                                    GameEventCenter::EventListener(this, &GameCoverage::OnWaveStart));
}

// Runs for each object the registry reports, so the answer is remembered per type, an empty one
// included. A type can belong to several families and is then counted in each.
const std::vector<size_t>& GameCoverage::FamiliesOf(const engine::TypeInfo& type) {
    auto it = familiesOf_.find(&type);
    if (it != familiesOf_.end()) return it->second;
    std::vector<size_t> found;
    const std::vector<std::string>& families = ClassFamilies();
    for (size_t i = 0; i < families.size(); ++i) {
        const engine::TypeInfo* base = BaseOf(families[i]);
        if (base && !CountedOnAction(families[i]) && type.IsA(*base)) found.push_back(i);
    }
    return familiesOf_.emplace(&type, std::move(found)).first->second;
}

// self is the pointer that Attach handed over along with this function.
void GameCoverage::OnCreate(const engine::TypeInfo& type, void* self) {
    auto* coverage = static_cast<GameCoverage*>(self);
    for (size_t family : coverage->FamiliesOf(type)) coverage->Add(family, type);
}

void GameCoverage::Add(size_t family, const engine::TypeInfo& type) {
    // The bound covers both an unknown family from IndexOf and a call before Attach, when the list
    // is still empty.
    if (family < classCounts_.size()) ++classCounts_[family][type.FullName()];
}

void GameCoverage::CountRow(const Creature* unit) {
    const CreatureDeploy* row = unit ? unit->Deploy() : nullptr;
    if (row) ++rowCounts_[row->id];
}

// For rows and drops, kind is the id in decimal digits. Lookups use find, so asking for something
// never counted gives 0 and adds no entry.
int64_t GameCoverage::Count(const std::string& family, const std::string& kind) const {
    if (family == RowFamily || family == DropFamily) {
        const std::map<int32_t, int64_t>& counts = family == RowFamily ? rowCounts_ : dropCounts_;
        auto it = counts.find(std::atoi(kind.c_str()));
        return it == counts.end() ? 0 : it->second;
    }
    // A named family without counts yet is not in the map; it falls through the class families and
    // ends at 0.
    if (auto named = namedCounts_.find(family); named != namedCounts_.end()) {
        auto it = named->second.find(kind);
        return it == named->second.end() ? 0 : it->second;
    }
    const std::vector<std::string>& families = ClassFamilies();
    for (size_t i = 0; i < families.size() && i < classCounts_.size(); ++i) {
        if (families[i] != family) continue;
        auto it = classCounts_[i].find(kind);
        return it == classCounts_[i].end() ? 0 : it->second;
    }
    return 0;
}

// Each line reads family, kind, count, such as "LuckyStory Devil 2". Within a family the counted
// kinds come first, then the zero lines.
std::string GameCoverage::Text() const {
    std::string out;
    auto line = [&out](const std::string& family, const std::string& kind, int64_t count) {
        out += family + ' ' + kind + ' ' + std::to_string(count) + '\n';
    };
    const std::vector<std::string>& families = ClassFamilies();
    for (size_t i = 0; i < families.size(); ++i) {
        const engine::TypeInfo* base = BaseOf(families[i]);
        if (!base) {
            engine::Log::Errorf("game: coverage: no class {} in this build", families[i]);
            continue;
        }
        static const std::map<std::string, int64_t> none;
        // Before Attach classCounts_ is empty; the static empty map then gives the reference
        // something that outlives the statement, and each class is listed with 0.
        const std::map<std::string, int64_t>& counts = i < classCounts_.size() ? classCounts_[i] : none;
        for (const auto& [kind, count] : counts) line(families[i], kind, count);
        for (const engine::TypeInfo* type : engine::TypeRegistry::DerivedFrom(*base))
            if (!counts.count(type->FullName())) line(families[i], type->FullName(), 0);
    }
    static const std::map<std::string, int64_t> noNamed;
    for (const NamedFamily& family : NamedFamilies()) {
        auto found = namedCounts_.find(family.name);
        const std::map<std::string, int64_t>& counts = found == namedCounts_.end() ? noNamed : found->second;
        for (const auto& [kind, count] : counts) line(family.name, kind, count);
        for (const std::string& kind : family.kinds)
            if (!counts.count(kind)) line(family.name, kind, 0);
    }
    for (const auto& [id, count] : rowCounts_) line(RowFamily, std::to_string(id), count);
    // Collected in a set so that the zero lines come out in id order, with each id once.
    std::set<int32_t> rows;
    if (TableT<MonsterDeploy> table = TableMgr::GetTable<MonsterDeploy>())
        for (MonsterDeploy* row : table)
            if (row && !rowCounts_.count(row->id)) rows.insert(row->id);
    for (int32_t id : rows) line(RowFamily, std::to_string(id), 0);
    // Drops get no zero lines: only ids that were picked up appear.
    for (const auto& [id, count] : dropCounts_) line(DropFamily, std::to_string(id), count);
    return out;
}

bool GameCoverage::Write(const std::string& path) const {
    const std::string text = Text();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        engine::Log::Errorf("game: cannot write the coverage {}", path);
        return false;
    }
    const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose stands first in the test so that the file is closed even after a short write. Its
    // result counts too, since buffered data may reach the disk only then.
    if (std::fclose(file) != 0 || !ok) {
        engine::Log::Errorf("game: cannot write the coverage {}", path);
        return false;
    }
    return true;
}
