/*
 * Gives developers hot-key actions on the running mission and draws text readouts over the game.
 * The key methods either act at once on the hero or the monsters, open a test view, or flip a
 * flag; the GUI pass then reads the flags to decide which readouts to draw. Each readout fetches
 * the hero and the managers afresh and stops or falls back to neutral values when one is missing,
 * so it can run while no mission is loaded. The two static calculations for wave growth and bullet
 * damage feed the attribute readout and guard against division by zero.
 */
#include "game/devtools/DebugMain.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/affixes/BattleWord.h"
#include "game/combat/affixes/BattleWordMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/combat/creatures/FightNumberMgr.h"
#include "game/config/BuffDeploy.h"
#include "game/config/ConsumeItemDeploy.h"
#include "game/config/GunDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/SceneDeploy.h"
#include "game/devtools/MainCityGUIDebug.h"
#include "game/devtools/UiMissionDebugBtns.h"
#include "game/devtools/UiMonsterTestView.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterHuman.h"
#include "game/enemies/MonsterZombie.h"
#include "game/hero/Character.h"
#include "game/hero/EquipedDataBase.h"
#include "game/hero/EquipsLoadedData.h"
#include "game/hero/StateMgr.h"
#include "game/hero/ThirdPersonController.h"
#include "game/hero/input/Operator.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/kernel/GameUtility.h"
#include "game/kernel/TimeScaleManager.h"
#include "game/missions/DifficultyMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionDataMgr.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/missions/objects/FracturedObject.h"
#include "game/missions/objects/SceneCover.h"
#include "game/modes/EndlessMgr.h"
#include "game/progress/EquipDataMgr.h"
#include "game/progress/HeroDataMgr.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/UITryWeapon.h"
#include "game/weapons/fps/FpsArmsMgr.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunData.h"
#include "game/weapons/guns/GunMgr.h"

ENGINE_REGISTER_COMPONENT(DebugMain) {}

namespace {

using engine::Rect;

// The hero's state bits in declaration order, with their names.
constexpr std::pair<EChrState, const char*> ChrStates[] = {
    {EChrState::None, "None"},
    {EChrState::InFire, "InFire"},
    {EChrState::Grenades, "Grenades"},
    {EChrState::InGround, "InGround"},
    {EChrState::InCover, "InCover"},
    {EChrState::InCoverMove, "InCoverMove"},
    {EChrState::InTargetCoverMove, "InTargetCoverMove"},
    {EChrState::InFight, "InFight"},
    {EChrState::EnableCover, "EnableCover"},
    {EChrState::Aiming, "Aiming"},
    {EChrState::ActionInAiming, "ActionInAiming"},
    {EChrState::ChangingGun, "ChangingGun"},
    {EChrState::ThrowGun, "ThrowGun"},
    {EChrState::InCrouch, "InCrouch"},
    {EChrState::SkillQuickdraw, "SkillQuickdraw"},
    {EChrState::SkillSlash, "SkillSlash"},
    {EChrState::InFullAction, "InFullAction"},
};

// The separate float overload avoids widening: 0.1f as a double is about 0.10000000149, and the
// extra digits could show up in the text.
std::string Num(double v) { return engine::ToString(v); }
std::string Num(float v) { return engine::ToString(v); }
std::string Bool(bool v) { return v ? "True" : "False"; }
std::string KM(int64_t v) { return XUI_Utility::TransNumTo_K_M(v); }

// Copies of the live monsters not of the team: a death can change the set under a walk.
std::vector<engine::Ref<MonsterBase>> MonstersNotInTeam(TeamType team) {
    // The references are collected first and acted on later, so callers check Get() for each
    // entry, as an earlier entry's death may have taken a later one with it.
    std::vector<engine::Ref<MonsterBase>> out;
    for (MonsterBase* m : MonsterBase::EntitySet.FindNotInTeam(team)) out.emplace_back(m);
    return out;
}
std::vector<engine::Ref<MonsterBase>> AllMonsters() {
    std::vector<engine::Ref<MonsterBase>> out;
    MonsterBase::EntitySet.ForEach([&](MonsterBase* m) { out.emplace_back(m); });
    return out;
}

// The current wave's id; 0 without a wave manager or a current wave.
int32_t CurrentWaveId() {
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    return waves && waves->CurWave ? waves->CurWave->WaveId : 0;
}

}  // namespace

// propStyle and buffStyle are both green and differ only in size, 18 against 16; ShowChrState uses
// that difference to set active states apart.
DebugMain::DebugMain() {
    propStyle = {.color = engine::Color::Green, .fontSize = 18};
    whiteStyle = {.color = engine::Color::White, .fontSize = 18};
    buffStyle = {.color = engine::Color::Green, .fontSize = 16};
}

// Null when there is no active creature or when the active one is not a Character.
Character* DebugMain::Hero() {
    HOTFIX_STATIC(DebugMain, Hero);
    Creature* active = GamePlayer::ActiveCharacter();
    return active ? active->As<Character>() : nullptr;
}

float DebugMain::WaveBlend(int32_t waveId, int32_t waveCount) {
    HOTFIX_STATIC(DebugMain, WaveBlend, waveId, waveCount);
    // One wave (or none) would divide 0 by 0: the growth line starts at its first value.
    if (waveCount <= 1) return 0.0f;
    // Wave 3 of 5 gives (3 - 1) / (5 - 1) = 0.5. The clamp covers ids outside the range: wave 0,
    // used when there is no current wave, would give -0.25 and becomes 0, and an id beyond the
    // count becomes 1.
    return engine::Mathf::Clamp01(static_cast<float>(waveId - 1) / static_cast<float>(waveCount - 1));
}

// Multiplies the factor by the attack and divides by the fire rate, dropping the fraction: 1.5 *
// 1000 / 10 gives 150.
int64_t DebugMain::SingleBulletDamage(float damageFactor, int64_t atk, float fireRate) {
    HOTFIX_STATIC(DebugMain, SingleBulletDamage, damageFactor, atk, fireRate);
    // A rate of 0 (or a missing gun row) would give an undefined conversion.
    if (!(fireRate > 0)) return 0;
    const double v = static_cast<double>(damageFactor) * static_cast<double>(atk) / static_cast<double>(fireRate);
    // Converting a double that does not fit into int64_t is undefined. The limit lies just below
    // the largest value, about 9.22e18, and infinity and NaN are turned away as well.
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) return 0;
    return static_cast<int64_t>(v);
}

// ---- Hot keys ----

void DebugMain::B() {
    HOTFIX(DebugMain, B);
    Character* hero = Hero();
    if (!hero) return;
    // The flag, not the buff list, decides whether buff 1 is added or removed, and the same flag
    // drives the label in OnImmediateGui. Without a hero the method returns earlier, so the flag
    // keeps its value.
    if (!inWudi) {
        hero->BuffMgr()->Add(1, hero, 0, nullptr);
        inWudi = true;
    } else {
        hero->BuffMgr()->RemoveBuffById(1);
        inWudi = false;
    }
}

void DebugMain::F() {
    HOTFIX(DebugMain, F);
    InShowChrState = !InShowChrState;
}

void DebugMain::Z() {
    HOTFIX(DebugMain, Z);
    inShowRayCast = !inShowRayCast;
}

void DebugMain::R() {
    HOTFIX(DebugMain, R);
    Character* hero = Hero();
    if (!hero) return;
    // The loss is 30 percent of full health, not of current health: with 1000 full it is 300 on
    // each press.
    const auto lost = static_cast<int64_t>(static_cast<float>(hero->AttrMgr()->GetFullHp()) * 0.3f);
    // Damage is applied as a negative cure.
    hero->AttrMgr()->CureHp(-lost, hero, true, false, 0, std::nullopt);
}

void DebugMain::V() {
    HOTFIX(DebugMain, V);
    // inProp gates ShowAttr, and with it the buff column; the button background gets the same
    // value so that both appear and vanish together.
    inProp = !inProp;
    UiMissionDebugBtns::ShowBg(inProp);
}

void DebugMain::G() {
    HOTFIX(DebugMain, G);
    TimeScaleManager::SetTimeScaleForDebugG();
}

void DebugMain::L() {
    HOTFIX(DebugMain, L);
    Operator::SwitchGun(Hero(), EEquipSlot::Weapon2);
}

void DebugMain::K() {
    HOTFIX(DebugMain, K);
    Character* hero = Hero();
    if (!hero) return;
    // Works on the collected references because SelfDie can change the monster set while the loop
    // runs.
    for (const engine::Ref<MonsterBase>& ref : MonstersNotInTeam(hero->TeamType))
        if (MonsterBase* m = ref.Get()) m->HitMgr()->SelfDie(0, false, false);
}

void DebugMain::Y() {
    HOTFIX(DebugMain, Y);
    if (Character* hero = Hero()) hero->MoveToNearCover(false);
}

void DebugMain::X() {
    HOTFIX(DebugMain, X);
    // The first press finds no view and creates it; later presses only switch its active state, so
    // the view is kept between uses.
    engine::GameObject* view = UiMonsterTestView::Instance.Get();
    if (!view) {
        UiMonsterTestView::Show();
        return;
    }
    view->SetActive(!view->ActiveSelf());
}

void DebugMain::C() {
    HOTFIX(DebugMain, C);
    // Heals every live monster by 100 whatever its team, with the monster itself passed as the
    // second argument.
    for (const engine::Ref<MonsterBase>& ref : AllMonsters())
        if (MonsterBase* m = ref.Get()) m->AttrMgr()->CureHp(100, m, true, false, 0, std::nullopt);
}

void DebugMain::Gun() {
    HOTFIX(DebugMain, Gun);
    // The gun test view takes no arguments: it is shown by its registration.
    auto it = XUI_Manager::RegisteredUi.find("UiGunTestView");
    if (it == XUI_Manager::RegisteredUi.end()) {
        engine::Log::Error("DebugMain.Gun: the gun test view is not registered");
        return;
    }
    XUI_Manager::Show(it->second);
}

void DebugMain::D() {
    HOTFIX(DebugMain, D);
    Character* hero = Hero();
    if (!hero) return;
    // Builds skill 3001 and hands ownership to the skill manager. If no data comes back, the
    // hero's skill slot is left alone.
    std::shared_ptr<ItemSourceData> skill = EquipDataMgr::CreateSkillData(3001, 1);
    if (!skill) return;
    hero->SkillMgr()->PickUpSkill(std::move(skill), EEquipSlot::Skill);
}

void DebugMain::A() {
    HOTFIX(DebugMain, A);
    UITryWeapon::ShowInfo(nullptr);
}

void DebugMain::S() {
    HOTFIX(DebugMain, S);
    Character* hero = Hero();
    if (!hero || !hero->FpsArmsMgr()) return;
    hero->FpsArmsMgr()->InDoubleGun = !hero->FpsArmsMgr()->InDoubleGun;
}

void DebugMain::U() {
    HOTFIX(DebugMain, U);
    Character* hero = Hero();
    for (const engine::Ref<MonsterBase>& ref : AllMonsters()) {
        MonsterBase* m = ref.Get();
        // Dead monsters and those the hero may not damage are passed over, so the hit animation
        // plays just on possible targets.
        if (!m || m->InDie() || !GameUtility::CanDamage<MonsterBase>(hero, m)) continue;
        // The two kinds keep their animations in different controllers, hence the two branches; a
        // monster that is neither plays nothing.
        if (auto* human = m->As<MonsterHuman>()) {
            if (ThirdPersonController* c = human->ActionController()) c->PlayUpbodyHit("UpBodyHit");
        } else if (auto* zombie = m->As<MonsterZombie>()) {
            if (ZombieActionMgr* a = zombie->AnimatorMgr()) a->PlayHit();
        }
    }
}

void DebugMain::W() { HOTFIX(DebugMain, W); }

void DebugMain::I() { HOTFIX(DebugMain, I); }

// ---- GUI pass ----

void DebugMain::OnImmediateGui() {
    HOTFIX(DebugMain, OnImmediateGui);
    if (inWudi) engine::Gui::Label(Rect(0, 120, 350, 20), "无敌中", propStyle);
    ShowObjectInfo();
    ShowAttr();
    ShowRayCast();
    ShowChrState();
}

void DebugMain::ShowObjectInfo() { HOTFIX(DebugMain, ShowObjectInfo); }

void DebugMain::ShowAttr() {
    HOTFIX(DebugMain, ShowAttr);
    if (!inProp) return;
    Mission* mission = Mission::ActiveMission();
    Character* hero = Hero();
    if (!mission || !hero) return;
    ::MissionDeploy* deploy = mission->MissionDeploy();
    // A mission without a row is shown with id 0, and the later lookups by id and wave count go on
    // with neutral values.
    const int32_t missionId = deploy ? deploy->id : 0;
    const int32_t waveId = CurrentWaveId();

    // PVP is fixed at level 1 and endless missions ask their manager. Other missions take the
    // level from the row for this mission and wave, and stay at 1 if there is none.
    int32_t level = 1;
    if (deploy && deploy->SceneType == ESceneType::PVP) {
        level = 1;
    } else if (deploy && deploy->SceneType == ESceneType::Endless) {
        level = mission->EndlessMgr()->GetMonsterLevel();
    } else if (MissionPropDeploy* prop = MissionPropDeploy::GetDeploy(missionId, waveId)) {
        level = prop->level;
    }
    const MonsterProp monsterProp = DifficultyMgr::GetMonsterProp(level, false);

    const auto label = [](float y, const std::string& text, const engine::GuiStyle& style, float h = 20) {
        engine::Gui::Label(Rect(0, y, 350, h), text, style);
    };
    CreatureAttrMgr* attr = hero->AttrMgr();
    label(75, "玩家当前血量:" + std::to_string(attr->GetCurHp()) + " / " + std::to_string(attr->GetFullHp()),
          propStyle);

    // Five passes over the loaded equipment, one line per bonus present.
    float y = 100;
    // Finishes the bracket that the prefix opens, then moves y down by 20. y is captured by
    // reference, so the lines follow each other without gaps for bonuses that are absent.
    const auto line = [&](const char* prefix, EEquipSlot slot, const std::string& value) {
        label(y, std::string(prefix) + std::string(engine::EnumName(slot)) + ") : " + value, propStyle);
        y += 20;
    };
    if (hero->EquipsData) {
        const auto& equips = hero->EquipsData->LoadedEquips;
        // One pass per kind of bonus groups the lines by kind and not by slot. Empty slots and
        // bonuses of zero take no line.
        for (const auto& [slot, e] : equips)
            if (e && e->Hp > 0) line("--装备血量(", slot, std::to_string(e->Hp));
        for (const auto& [slot, e] : equips)
            if (e && e->ExtraHp > 0) line("--饰品血量加成(", slot, XUI_Utility::ToPercent(e->ExtraHp, 2));
        for (const auto& [slot, e] : equips)
            if (e && e->ReduceDmg > 0) line("--装备减伤(", slot, std::to_string(e->ReduceDmg));
        for (const auto& [slot, e] : equips)
            if (e && e->ExtraReduceDamage > 0)
                line("--饰品减伤加成(", slot, XUI_Utility::ToPercent(e->ExtraReduceDamage, 2));
        for (const auto& [slot, e] : equips)
            if (e && e->ExtraAtk > 0) line("--饰品攻击加成(", slot, XUI_Utility::ToPercent(e->ExtraAtk, 2));
    }
    // Fixes where the equipment lines ended; the labels below are offsets from it. Three bonus
    // lines put Y at 160, so the next label is drawn at 185.
    const float Y = y;

    const AttrData flat = HeroDataMgr::GetAttrData();
    const AttrPercentData pct = HeroDataMgr::GetAttrPercentData();
    label(Y + 25, engine::Format("英雄 atk {0} def {1} hp {2}", KM(flat.Atk), KM(flat.ReduceDmg), KM(flat.Hp)),
          propStyle);
    // The percentages are stored as fractions, so 0.25 is multiplied up and printed as 25.
    label(Y + 50,
          engine::Format("英雄(%) atk {0:0} def {1:0} hp {2:0}", pct.AtkPercent * 100, pct.ReducePercent * 100,
                         pct.HpPercent * 100),
          propStyle);
    label(Y + 95, "总减伤:" + std::to_string(attr->GetReduceDmg()), propStyle);

    ::Gun* gun = hero->GunMgr() ? hero->GunMgr()->GetMasterGun() : nullptr;
    // Each link from the hero to the gun row may be missing. The values then stay 0, and a fire
    // rate of 0 makes SingleBulletDamage return 0 instead of dividing.
    const GunData* gunData = gun ? gun->GunData.get() : nullptr;
    const float fireRate = gunData ? gunData->FireRate : 0.0f;
    const float damageFactor = gunData ? gunData->DamageFactor : 0.0f;
    const float headFactor = gunData && gunData->GunDeploy ? gunData->GunDeploy->headDamageFac : 0.0f;
    label(Y + 135, "枪械射速:" + Num(fireRate), propStyle);
    label(Y + 160, "场外攻击力:" + KM(hero->GetAtkSource()), propStyle);
    label(Y + 180, "场内攻击力(加Buff):" + KM(hero->GetAtk()), propStyle);
    label(Y + 200, "枪械_攻击权值:" + Num(damageFactor), propStyle);
    label(Y + 220, "爆头_攻击权值:" + Num(headFactor), propStyle);
    label(Y + 240, "单发子弹伤害:" + KM(SingleBulletDamage(damageFactor, hero->GetAtk(), fireRate)), propStyle);

    label(Y + 315, "广告次数:" + std::to_string(MissionDataMgr::Data().SumAdTimes), whiteStyle);
    std::unique_ptr<DifficultyDeploy> difficulty = DifficultyMgr::GetDifficultyDeploy(0);
    // Without a mission row the wave count is 0 and the blend is 0, which leaves both growth
    // factors at 1. With a growth of 3 in wave 3 of 5, the blend of 0.5 gives Lerp(1, 3, 0.5) = 2.
    const float t = WaveBlend(waveId, deploy ? deploy->WaveCount : 0);
    const float hpGrow = difficulty ? engine::Mathf::Lerp(1.0f, difficulty->monsterHPGrow, t) : 1.0f;
    const float atkGrow = difficulty ? engine::Mathf::Lerp(1.0f, difficulty->monsterAtkGrow, t) : 1.0f;
    // Both sides of each ratio are cast to double, so the fraction survives, and a total of 0
    // prints as infinity or NaN rather than trapping as an integer division would.
    label(Y + 335,
          engine::Format("人提升:{0:f2}/{1:f2} 怪:{2:f2}/{3:f2}",
                         static_cast<double>(attr->GetFullHp()) / static_cast<double>(FightNumberMgr::TotalHp),
                         static_cast<double>(hero->GetAtk()) / static_cast<double>(FightNumberMgr::TotalAtk), hpGrow,
                         atkGrow),
          whiteStyle);
    label(Y + 365, DifficultyMgr::GetDebugString(missionId), whiteStyle, 200);

    // The prefix is drawn even when the hero is not in cover; the numbers are added only if both
    // the cover and its breakable object exist.
    std::string cover = "掩体:";
    if (SceneCover* c = hero->CurrCover())
        if (FracturedObject* o = c->FracturedObject.Get())
            cover += std::to_string(o->CurrHp) + "/" + std::to_string(o->MaxHp) + " 盾" +
                     std::to_string(o->CurrShield());
    label(Y + 545, cover, whiteStyle);
    label(Y + 565, "Mon hp:" + KM(monsterProp.HP) + " atk:" + KM(monsterProp.ATK), whiteStyle);
    // This label and the seven after it only display stored figures of the last hit; nothing in
    // this method computes or resets them.
    label(Y + 615, "最后一次攻击伤害:" + Num(LastHurtResult), whiteStyle);
    label(Y + 640, "--基础伤害(除射速):" + Num(LastHurtValue), whiteStyle);
    label(Y + 665, "--攻击权值:" + Num(LastDamageFactor), whiteStyle);
    label(Y + 690, "--buff伤害增加:" + Num(LastHitAddDamage), whiteStyle);
    label(Y + 715, "--总减伤:" + Num(LastHitMinusDamage), whiteStyle);
    label(Y + 740, "----减伤前伤害:" + Num(LastHitNoReduceDmg), whiteStyle);
    label(Y + 765, "----点数减伤:" + Num(LastHitReduceDmg), whiteStyle);
    label(Y + 790, "----Buff减伤:" + Num(LastHitBuffReduce), whiteStyle);

    // Reached only past the checks at the top, so the buff column needs inProp, an active mission
    // and a hero as well.
    DebugBuff();
}

void DebugMain::DebugBuff() {
    HOTFIX(DebugMain, DebugBuff);
    Character* hero = Hero();
    if (!hero) return;
    const auto label = [this](float y, const std::string& text, float w = 350, float h = 20) {
        // The column starts at x 340, beside the attribute labels, which start at x 0.
        engine::Gui::Label(Rect(340, y, w, h), text, buffStyle);
    };
    ::BuffMgr* buffs = hero->BuffMgr();
    label(100, "AllBuffDps:" + Num(buffs->GetAllBuffAddDps()));
    label(125, "AllBuffHp:" + Num(buffs->GetAllBuffAddHp()));
    label(150, "buff:");
    // A copy of the list, so the walk does not depend on the manager's own vector. The pointers
    // are not owned and are used only within this call.
    const std::vector<Buff*> list = buffs->BuffList;
    // Counts the rows drawn, not the list index, so a null entry leaves no gap. It also places
    // what follows: with three buffs the affix heading is at 255 and the first affix at 280.
    float n = 0;
    for (Buff* b : list) {
        if (!b) continue;
        const std::string name = b->Deploy ? b->Deploy->name : std::string();
        label(175 + 20 * n, "--" + name + "(" + std::to_string(b->LayerCount) + "层)   " + b->GetDebugStr());
        ++n;
    }
    label(195 + 20 * n, "词条:");
    if (::BattleWordMgr* words = hero->BattleWordMgr()) {
        float j = 0;
        for (BattleWord* w : words->GetAllWordList()) {
            if (!w) continue;
            label(220 + 20 * n + 20 * j, "--" + (w->Deploy ? w->Deploy->Desc : std::string()), 200, 15);
            ++j;
        }
    }
}

// Counts the graphics under the canvas that are both enabled and marked as raycast targets; a null
// canvas counts as 0.
int32_t DebugMain::TouchTargetCount(engine::Canvas* canvas) {
    HOTFIX_STATIC(DebugMain, TouchTargetCount, canvas);
    if (!canvas) return 0;
    int32_t count = 0;
    for (engine::Graphic* g : canvas->GetGameObject()->GetComponentsInChildren<engine::Graphic>(false))
        if (g->Enabled() && g->raycastTarget) ++count;
    return count;
}

void DebugMain::ShowRayCast() {
    HOTFIX(DebugMain, ShowRayCast);
    if (!inShowRayCast) return;
    const engine::GuiStyle style{.color = engine::Color::Green, .fontSize = 15};
    float y = 20;
    // The counts are gathered again on each GUI pass while the readout is on, so they follow
    // changes in the interface, at the cost of a new count every time.
    for (const auto& [name, count] : MainCityGUIDebug::CountRayCastTargets()) {
        engine::Gui::Label(Rect(40, y, 333, 20), name + " : " + std::to_string(count), style);
        y += 20;
    }
}

void DebugMain::ShowChrState() {
    HOTFIX(DebugMain, ShowChrState);
    if (!InShowChrState) return;
    Character* hero = Hero();
    if (!hero) return;
    float y = 15;
    // An active state is drawn in the larger propStyle and an inactive one in buffStyle. Each call
    // moves y down by 15, so the order of the calls is the order on screen.
    const auto label = [&](const std::string& text, bool on) {
        engine::Gui::Label(Rect(0, y, 200, 15), text, on ? propStyle : buffStyle);
        y += 15;
    };
    ::StateMgr* state = hero->StateMgr();
    // Seventeen rows from y 15 to 255; the two extra rows after the loop land at 270 and 285. A
    // bit added to the table moves them down by itself.
    for (const auto& [bit, name] : ChrStates) {
        // Without a state manager each state shows as False, so the list keeps its length.
        const bool on = state && state->Has(bit);
        label(std::string(name) + ":" + Bool(on), on);
    }
    ThirdPersonController* controller = hero->ActionController();
    const bool rootMotion = controller && controller->EnableAnimatorMove;
    label("EnableAnimatorMove：" + Bool(rootMotion), rootMotion);
    // Reloading is not one of the bits in the table, so it is asked for through its own method.
    const bool reload = state && state->InReload();
    label("InReload：" + Bool(reload), reload);
}
