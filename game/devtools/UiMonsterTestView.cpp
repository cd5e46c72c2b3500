/*
 * Runs a monster test panel that acts on the active hero and its enemies. Show loads the view once
 * and keeps its object in the static Instance; later calls reactivate that object, so the wiring
 * in OnStart is not repeated. OnStart remembers the hero and fills the first list; ShowGrad
 * rebuilds the list, and a pressed entry goes to CreateMonster, which asks SpawnLevel for the
 * level. The static hit-point and buff actions look the hero up anew at each press, while the
 * invincibility switch and the kill button use the remembered one.
 */
#include "game/devtools/UiMonsterTestView.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/Button.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/config/MissionDeploy.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/SceneDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/MonsterFactory.h"
#include "game/hero/Character.h"
#include "game/kernel/Dbg.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/missions/MissionWaveRoot.h"
#include "game/modes/EndlessMgr.h"
#include "game/ui/framework/UIEvents.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UiMonsterTestView) {}

namespace {

// Null both when no creature is active and when the active one is not a Character, so callers need
// a single test.
Character* ActiveHero() {
    Creature* active = GamePlayer::ActiveCharacter();
    return active ? active->As<Character>() : nullptr;
}

// The live enemies of the active hero (not of its team), copied: a death or a buff can
// change the set under the walk. Empty without a hero.
std::vector<engine::Ref<MonsterBase>> EnemiesOfHero() {
    // Holds references and not raw pointers: a monster destroyed by an earlier step of the
    // caller's loop then yields null and is skipped.
    std::vector<engine::Ref<MonsterBase>> out;
    Character* hero = ActiveHero();
    if (!hero) {
        engine::Log::Warning("UiMonsterTestView: no hero");
        return out;
    }
    for (MonsterBase* m : MonsterBase::EntitySet.FindNotInTeam(hero->TeamType)) out.emplace_back(m);
    return out;
}

}  // namespace

void UiMonsterTestView::Show() {
    HOTFIX_STATIC(UiMonsterTestView, Show);
    if (engine::GameObject* go = Instance.Get()) {
        go->SetActive(true);
        return;
    }
    // Instance is filled when the manager hands the view back, so until then OnContinue has
    // nothing to hide.
    XUI_Manager::Show<UiMonsterTestView>([](UiMonsterTestView* view) { Instance = view->GetGameObject(); });
}

void UiMonsterTestView::OnContinue() {
    HOTFIX_STATIC(UiMonsterTestView, OnContinue);
    if (engine::GameObject* go = Instance.Get()) go->SetActive(false);
}

void UiMonsterTestView::OnStart() {
    HOTFIX(UiMonsterTestView, OnStart);
    XUI_Instance::OnStart();
    // Keeps the hero active at this moment. Once it is gone the reference gives null, and the
    // invincibility and kill buttons do nothing.
    _character = ActiveHero();
    ShowGrad("Monster");
    engine::GameObject* root = GetGameObject();

    // On and off must name the same buff id, here 1, or switching off would leave the buff on the
    // hero.
    UIEvents::Add(root, "character_wudi", std::function<void(bool)>([this](bool on) {
                      Character* hero = _character.Get();
                      if (!hero) return;
                      if (on) hero->BuffMgr()->Add(1, hero, 0, nullptr);
                      else hero->BuffMgr()->RemoveBuffById(1);
                  }));
    // These three switches differ only in the buff id. ToggleBuff uses one id for both directions,
    // so adding and removing always match.
    UIEvents::Add(root, "patrol", std::function<void(bool)>([](bool on) { ToggleBuff(5, on); }));
    UIEvents::Add(root, "maxhp", std::function<void(bool)>([](bool on) { ToggleBuff(3, on); }));
    UIEvents::Add(root, "stopmove", std::function<void(bool)>([](bool on) { ToggleBuff(4, on); }));

    UIEvents::Add(root, "hp20", std::function<void()>([] { lockHp(0.2f); }));
    UIEvents::Add(root, "hp40", std::function<void()>([] { lockHp(0.4f); }));
    UIEvents::Add(root, "hp60", std::function<void()>([] { lockHp(0.6f); }));
    UIEvents::Add(root, "add100000Hp", std::function<void()>([] { addHp(100000); }));

    UIEvents::Add(root, "close", std::function<void()>([this] { GetGameObject()->SetActive(false); }));
    UIEvents::Add(root, "cameraId", std::function<void()>([] {}));
    // Copies the set before killing, since a death can change it during the walk. The enemies are
    // those of the hero remembered at start, whereas EnemiesOfHero goes by the currently active
    // one.
    UIEvents::Add(root, "killall", std::function<void()>([this] {
                      Character* hero = _character.Get();
                      if (!hero) return;
                      std::vector<engine::Ref<MonsterBase>> doomed;
                      for (MonsterBase* m : MonsterBase::EntitySet.FindNotInTeam(hero->TeamType))
                          doomed.emplace_back(m);
                      for (const engine::Ref<MonsterBase>& ref : doomed)
                          if (MonsterBase* m = ref.Get()) m->HitMgr()->SelfDie(0, false, false);
                  }));
    UIEvents::Add(root, "MonsterClass", std::function<void()>([this] { ShowGrad("Monster"); }));
    UIEvents::Add(root, "MonsterDebuffBox", std::function<void()>([this] { ShowGrad("Box"); }));
    UIEvents::Add(root, "MonsterSwitchClass", std::function<void()>([this] { ShowGrad("MonsterSwitch"); }));
    UIEvents::Add(root, "MonsterDoodadClass", std::function<void()>([this] { ShowGrad("MonsterDoodad"); }));
}

// Both ends of a range belong to it: 2999 is "Monster" and 3000 is "Box". "Monster" has no lower
// bound and "MonsterDoodad" no upper one. The id 10000 falls in no range, so such a row appears in
// none of the lists.
bool UiMonsterTestView::InClass(const std::string& className, int32_t id) {
    HOTFIX_STATIC(UiMonsterTestView, InClass, className, id);
    if (className == "Monster") return id <= 2999;
    if (className == "Box") return id >= 3000 && id <= 4999;
    if (className == "MonsterSwitch") return id >= 5000 && id <= 9999;
    if (className == "MonsterDoodad") return id >= 10001;
    return false;
}

void UiMonsterTestView::ShowGrad(const std::string& className) {
    HOTFIX(UiMonsterTestView, ShowGrad, className);
    engine::GameObject* root = GetGameObject();
    UIEvents::Add(root, "close", std::function<void()>([] { OnContinue(); }));
    // btn is the pattern that entries are copied from and grid is their parent. Without a grid the
    // method stops before touching the list; without a btn the old entries are still removed and
    // the list stays empty.
    engine::Transform* btn = root->GetTransform()->Find("btn");
    engine::Transform* grid = root->GetTransform()->Find("grid");
    _grid = grid ? grid->GetGameObject() : nullptr;
    if (!grid) return;
    // The children are copied into a local list first, because destroying one at once changes the
    // grid's own children during the walk.
    const std::vector<engine::Transform*> old = grid->Children();
    for (engine::Transform* child : old) engine::Object::DestroyNow(child->GetGameObject());
    if (!btn) return;

    for (MonsterDeploy* row : TableMgr::GetTable<MonsterDeploy>()) {
        if (!row || !InClass(className, row->id)) continue;
        engine::GameObject* entry = engine::Instantiate(*btn->GetGameObject(), {.parent = grid});
        if (!entry) continue;
        // Each copy is activated explicitly, so the pattern itself can stay inactive.
        entry->SetActive(true);
        engine::Transform* t = entry->GetTransform();
        // Drops whatever local position, rotation and scale the copy carried over from the
        // pattern.
        t->SetLocalPosition(engine::Vector3::Zero);
        t->SetLocalRotation(engine::Quaternion::Identity);
        t->SetLocalScale(engine::Vector3::One);
        // The id and the name are joined without a space: id 1203 with the name "Wolf" reads
        // "1203Wolf".
        if (engine::Transform* label = t->Find("Text"))
            if (auto* text = label->GetGameObject()->GetComponent<XUI_Text>())
                text->SetText(std::to_string(row->id) + row->name);
        if (auto* button = entry->GetComponent<engine::Button>())
            UIEvents::Add(button->onClick, std::function<void()>([this, row] { CreateMonster(row); }));
    }
}

// The cases are tried in order. Without a mission row or a current wave the level is 1, and that
// holds for an endless mission too. An endless mission then asks its EndlessMgr; any other looks
// up the row for its mission id and wave id, and gets 1 when there is none.
int32_t UiMonsterTestView::SpawnLevel() {
    HOTFIX_STATIC(UiMonsterTestView, SpawnLevel);
    Mission* mission = Mission::ActiveMission();
    MissionWaveMgr* waves = MissionWaveMgr::WaveMgr();
    MissionWaveRoot* wave = waves ? waves->CurWave : nullptr;
    ::MissionDeploy* deploy = mission ? mission->MissionDeploy() : nullptr;
    if (!deploy || !wave) return 1;
    if (deploy->SceneType == ESceneType::Endless) return mission->EndlessMgr()->GetMonsterLevel();
    if (MissionPropDeploy* prop = MissionPropDeploy::GetDeploy(deploy->id, wave->WaveId)) return prop->level;
    return 1;
}

void UiMonsterTestView::CreateMonster(MonsterDeploy* row) {
    HOTFIX(UiMonsterTestView, CreateMonster, row);
    if (!row) return;
    Dbg::Log("手动刷新怪物:" + row->name);
    Character* hero = _character.Get();
    // Falls back to the currently active hero when the remembered one is gone or there was none at
    // start.
    if (!hero) hero = ActiveHero();
    if (!hero) {
        engine::Log::Warning("UiMonsterTestView: no hero to spawn in front of");
        return;
    }
    engine::Transform* t = hero->GetTransform();
    // The direction is normalised so that the distance is 5 whatever its length: a hero at (10, 0,
    // 0) facing (0, 0, 1) gets the monster at (10, 0, 5).
    const engine::Vector3 position = t->Position() + t->Forward().Normalized() * 5.0f;
    MonsterFactory::CreateMonster(row->id, TeamType::Monster, SpawnLevel(), MonsterIntensity::Normal, position, hero,
                                  true, nullptr);
}

void UiMonsterTestView::lockHp(float percent) {
    HOTFIX_STATIC(UiMonsterTestView, lockHp, percent);
    for (const engine::Ref<MonsterBase>& ref : EnemiesOfHero()) {
        MonsterBase* m = ref.Get();
        if (!m) continue;
        m->BuffMgr()->Add(2, m, 0, nullptr);
        // The fraction is taken of the full hit points, not the current ones, so pressing again
        // gives the same value and can also raise a wounded enemy. The cast drops the remainder:
        // 999 at 0.4 gives 399.
        m->AttrMgr()->SetHp(static_cast<int64_t>(static_cast<float>(m->AttrMgr()->GetFullHp()) * percent));
    }
}

// Sets the values and adds nothing to them: with 100000, an enemy at 300 of 500 ends at 100000 of
// 100000. The maximum changes first, so the current value is set against the new one.
void UiMonsterTestView::addHp(int hp) {
    HOTFIX_STATIC(UiMonsterTestView, addHp, hp);
    for (const engine::Ref<MonsterBase>& ref : EnemiesOfHero()) {
        MonsterBase* m = ref.Get();
        if (!m) continue;
        m->AttrMgr()->ResetMaxHp(hp);
        m->AttrMgr()->SetHp(hp);
    }
}

// The hero needs no null test here: without one EnemiesOfHero returns an empty list and the loop
// body does not run.
void UiMonsterTestView::ToggleBuff(int buffId, bool on) {
    HOTFIX_STATIC(UiMonsterTestView, ToggleBuff, buffId, on);
    Character* hero = ActiveHero();
    for (const engine::Ref<MonsterBase>& ref : EnemiesOfHero()) {
        MonsterBase* m = ref.Get();
        if (!m) continue;
        if (on) m->BuffMgr()->Add(buffId, hero, 0, nullptr);
        else m->BuffMgr()->RemoveBuffById(buffId);
    }
}

void UiMonsterTestView::OnDestroyed() {
    HOTFIX(UiMonsterTestView, OnDestroyed);
    // Cleared only while it still refers to this view, so the end of an older view cannot drop a
    // newer one. With Instance null, the next Show loads the view again.
    if (Instance.Get() == GetGameObject()) Instance = nullptr;
    XUI_Instance::OnDestroyed();
}
