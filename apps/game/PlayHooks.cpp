#include "apps/game/PlayHooks.h"

#include <algorithm>

#include "engine/script/HotfixSlots.h"
#include "game/boot/GamePlayer.h"
#include "game/buffs/Buff.h"
#include "game/config/CharacterSkillDeploy.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemyskills/MonsterSkill.h"
#include "game/enemyskills/MonsterSkillMgr.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/hero/skills/CharacterSkillMgr.h"
#include "game/missions/drops/DropItem.h"
#include "game/ui/panels/UILuckyEvent.h"
#include "game/weapons/explosives/GrenadesEntity.h"
#include "game/weapons/guns/Gun.h"

namespace {

constexpr const char* Methods[] = {"MonsterSkillMgr.LogicCastSkill",
                                   "CharacterSkillMgr.CastSkill",
                                   "Gun.Shoot",
                                   "BuffMgr.AddNewBuff",
                                   "BuffMgr.OnEventRemoveBuff",
                                   "PickItemMgr.PickUp",
                                   "MonsterBase.AttachSon",
                                   "UILuckyEvent.ClickBtn",
                                   "GrenadesEntity.Init",
                                   "MonsterBase.InitAlways",
                                   "PassivitySkillDeploy.GetExtraAttr"};

// The lucky-story pop-ups, each counted when it opens (the ad trial gun on its refill, which
// each opening runs once), with the story kind that shows it.
struct StoryView {
    const char* method;
    int32_t kind;
};
constexpr StoryView StoryViews[] = {
    {"UITryWeapon.OnShow", 1},  {"UILuckyZhuanPan.OnShow", 2}, {"UILuckyDevil.OnShow", 3},  {"UILuckyAngel.OnShow", 4},
    {"UILuckyEvent.OnShow", 5}, {"UITrySkill.OnShow", 6},      {"UIAdTryWeapon.Refresh", 7}};

}  // namespace

void PlayHooks::Add(Watcher* watcher) {
    if (!watcher || std::find(watchers_.begin(), watchers_.end(), watcher) != watchers_.end()) return;
    watchers_.push_back(watcher);
    if (watchers_.size() == 1) Install(true);
}

void PlayHooks::Remove(Watcher* watcher) {
    auto it = std::find(watchers_.begin(), watchers_.end(), watcher);
    if (it == watchers_.end()) return;
    watchers_.erase(it);
    if (watchers_.empty()) Install(false);
}

void PlayHooks::Install(bool on) {
    if (!on) {
        for (const char* method : Methods) hp::InstallPatch(method, nullptr);
        for (const StoryView& view : StoryViews) hp::InstallPatch(view.method, nullptr);
        return;
    }
    // Each patch tells the watchers (a copy: a watcher may leave meanwhile) and runs the
    // method's own body: before telling for AddNewBuff (its result) and the set-ups (their
    // rows), after for the others.
    static auto each = [](auto&& fn) {
        const std::vector<Watcher*> watchers = watchers_;
        for (Watcher* w : watchers) fn(*w);
    };
    hp::InstallPatch(Methods[0], [](hp::Call& call) {
        auto* mgr = static_cast<MonsterSkillMgr*>(call.self);
        if (MonsterSkill* skill = mgr ? mgr->GetSkillById(call.Arg<int32_t>(0)) : nullptr)
            each([skill](Watcher& w) { w.OnMonsterSkillCast(*skill); });
        call.Body();
    });
    hp::InstallPatch(Methods[1], [](hp::Call& call) {
        auto* mgr = static_cast<CharacterSkillMgr*>(call.self);
        CharacterSkillData* data = call.Arg<CharacterSkillData*>(0);
        if (mgr && data && data->Skill && mgr->CheckCanCast(data)) {
            CharacterSkill* skill = data->Skill.get();
            each([skill](Watcher& w) { w.OnHeroSkillCast(*skill); });
        }
        call.Body();
    });
    hp::InstallPatch(Methods[2], [](hp::Call& call) {
        if (auto* gun = static_cast<Gun*>(call.self)) each([gun](Watcher& w) { w.OnGunShoot(*gun); });
        call.Body();
    });
    hp::InstallPatch(Methods[3], [](hp::Call& call) {
        call.Body();
        Buff* const* buff = call.Result<Buff*>();
        if (buff && *buff) each([b = *buff](Watcher& w) { w.OnBuffAdded(*b); });
    });
    hp::InstallPatch(Methods[4], [](hp::Call& call) {
        if (Buff* buff = call.Arg<Buff*>(0)) each([buff](Watcher& w) { w.OnBuffRemoved(*buff); });
        call.Body();
    });
    hp::InstallPatch(Methods[5], [](hp::Call& call) {
        DropItem* item = call.Arg<DropItem*>(0);
        if (GamePlayer::ActiveCharacter() && engine::IsAlive(item) && item->Deploy)
            each([item](Watcher& w) { w.OnDropPicked(*item); });
        call.Body();
    });
    hp::InstallPatch(Methods[6], [](hp::Call& call) {
        auto* father = static_cast<MonsterBase*>(call.self);
        if (MonsterBase* son = call.Arg<MonsterBase*>(0); father && son)
            each([father, son](Watcher& w) { w.OnSonAttached(*father, *son); });
        call.Body();
    });
    hp::InstallPatch(Methods[7], [](hp::Call& call) {
        auto* view = static_cast<UILuckyEvent*>(call.self);
        const LuckyEventDeploy* row = view ? TableMgr::GetDeploy<LuckyEventDeploy>(view->EventId()) : nullptr;
        if (row) {
            const EEventType type = call.Arg<const std::string>(0) == "btn_a" ? row->btn_a : row->btn_b;
            each([type](Watcher& w) { w.OnLuckyEventChosen(type); });
        }
        call.Body();
    });
    hp::InstallPatch(Methods[8], [](hp::Call& call) {
        call.Body();
        if (auto* grenade = static_cast<GrenadesEntity*>(call.self))
            each([grenade](Watcher& w) { w.OnGrenadeMade(*grenade); });
    });
    hp::InstallPatch(Methods[9], [](hp::Call& call) {
        call.Body();
        if (auto* unit = static_cast<MonsterBase*>(call.self)) each([unit](Watcher& w) { w.OnUnitSetUp(*unit); });
    });
    hp::InstallPatch(Methods[10], [](hp::Call& call) {
        if (auto* row = static_cast<PassivitySkillDeploy*>(call.self))
            each([row](Watcher& w) { w.OnPassiveAttrApplied(*row); });
        call.Body();
    });
    for (const StoryView& view : StoryViews)
        hp::InstallPatch(
            view.method,
            [](hp::Call& call) {
                const int32_t kind = static_cast<const StoryView*>(call.slot->patchData)->kind;
                each([kind](Watcher& w) { w.OnLuckyStoryShown(kind); });
                call.Body();
            },
            const_cast<StoryView*>(&view));
}
