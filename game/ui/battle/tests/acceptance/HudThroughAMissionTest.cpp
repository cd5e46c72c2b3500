// The whole battle HUD through the first wave of the bundled mission 1, entered through the
// scene flow on the controlled clock. A finger resting on the battle screen aims and fires
// (the touch input fires whenever the crosshair finds a target); the reload, roll and
// skill buttons are tapped through the input timeline at their screen positions. The
// enemies shoot back and the hero gets a buff. At marked steps the test writes a compact
// dump of the HUD from the widgets' own state and compares it with lines made from the
// game's state: the hero's two bars, the enemies' bars, the world damage labels, the
// hero's screen labels, the enemy arrows, the buff icons, the reload bar, the skill button,
// the roll buttons and the wave banners. Then the endless mission 1000 shows its stage,
// score and add-on at its first wave start.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/script/testing/ScopedPatch.h"
#include "engine/text/Format.h"
#include "game/boot/Loader.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/buffs/BuffMgr.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/CreatureHitMgr.h"
#include "game/config/G.h"
#include "game/config/ModeDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/hero/input/MobileOperator.h"
#include "game/hero/skills/CharacterSkill.h"
#include "game/hero/skills/CharacterSkillData.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/GameEventName.h"
#include "game/kernel/GamePause.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionWaveMgr.h"
#include "game/modes/EndlessMgr.h"
#include "game/platform/testing/BattleLogLines.h"
#include "game/tutorial/GuideMgr.h"
#include "game/ui/battle/UIBattleEndless.h"
#include "game/ui/battle/UIMissionRollBtn.h"
#include "game/ui/battle/UIMonsterArrow.h"
#include "game/ui/battle/UIMonsterHUD.h"
#include "game/ui/battle/UIMonsterInfoBtn.h"
#include "game/ui/battle/UIReloadAni.h"
#include "game/ui/battle/UIWaveEnd.h"
#include "game/ui/battle/UIWaveStarBind.h"
#include "game/ui/battle/UIWaveStart.h"
#include "game/ui/battle/UiBuffSmallIcon.h"
#include "game/ui/battle/UiChrHp.h"
#include "game/ui/battle/UiChrHp2D.h"
#include "game/ui/battle/UiGunList.h"
#include "game/ui/battle/UiGunListItemBind.h"
#include "game/ui/battle/UiHurtNumberScreen.h"
#include "game/ui/battle/UiHurtNumberX.h"
#include "game/ui/battle/UiMissionBuff.h"
#include "game/ui/battle/UiMissionView.h"
#include "game/ui/battle/UiReloadBtn.h"
#include "game/ui/battle/UiSkillBtn.h"
#include "game/ui/battle/testing/HurtNumberCalls.h"
#include "game/ui/battle/tests/acceptance/HudControlsFixture.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_CacheInstance.h"
#include "game/ui/framework/XUI_CacheMissionUi.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/weapons/guns/Gun.h"
#include "game/weapons/guns/GunClipMgr.h"
#include "game/weapons/guns/GunMgr.h"

namespace {

using Lines = std::vector<std::string>;

// The bundled level-1 enemies hit for less than the hero's flat damage reduction, so the
// wave's enemies get an attack that shows on the hero's bars.
constexpr int64_t EnemyAttack = 2000;
// A buff of the bundled rows with an icon and no end: "攻击强化".
constexpr int32_t IconBuffId = 8;

std::vector<engine::Ref<MonsterBase>>* created = nullptr;
void OnMonsterCreate(const EventArg& arg) {
    MonsterBase* const* unit = std::any_cast<MonsterBase*>(&arg);
    if (!unit || !*unit || !created) return;
    created->emplace_back(*unit);
    (*unit)->AttrMgr()->SetAtk(EnemyAttack);
}

std::string Fill(const XUI_Image* image) { return image ? engine::Format("{0:f2}", image->FillAmount()) : "-"; }
std::string Text(const XUI_NumberImage* number) { return number ? number->text() : "-"; }
bool Visible(const engine::Component* c) {
    return c && c->GetGameObject()->ActiveInHierarchy() && engine::CanvasGroup::EffectiveAlpha(c->GetGameObject()) > 0;
}
std::string ShownOrHidden(const engine::Component* c) { return Visible(c) ? "shown" : "hidden"; }

// The lines of the dump that start with the prefix.
Lines Section(const Lines& dump, const std::string& prefix) {
    Lines out;
    for (const std::string& line : dump)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}
std::string Joined(const Lines& dump) {
    std::string out;
    for (const std::string& line : dump) out += "  " + line + "\n";
    return out;
}
// The dump of a marked step, written to the test's output and kept for the failure traces.
std::string Written(const std::string& step, const Lines& dump) {
    const std::string text = step + ":\n" + Joined(dump);
    std::fputs(text.c_str(), stdout);
    return text;
}

class HudThroughAMission : public HudControlsFixture {
public:
    // The numbers and tips asked for while the test runs.
    HurtNumberCalls hurtCalls;

protected:
    void SetUp() override {
        HudControlsFixture::SetUp();
        created = &enemies;
        GameEventCenter::AddListener(GameEventName::MonsterCreate, &OnMonsterCreate);
        UiHurtNumberX::Clear();
    }
    void TearDown() override {
        GameEventCenter::RemoveListener(GameEventName::MonsterCreate, &OnMonsterCreate);
        created = nullptr;
        HudControlsFixture::TearDown();
    }

    // The HUD as its widgets hold it, one line a widget, in a fixed order of sections.
    static Lines Dump() {
        Lines out;
        // The hero's bars: the fills (hit points over the delayed fill, shield) and "v/m".
        if (UiChrHp* world = UiMissionView::_uiChrHp.Get(); world && world->Bind()) {
            UiChrHpBind* b = world->Bind();
            out.push_back(engine::Format("hero world {0} hp={1}/{2} shield={3} text={4}", ShownOrHidden(b->Root.Get()),
                                         Fill(b->HpBar.Get()), Fill(b->HpFore.Get()), Fill(b->ShieldBar.Get()),
                                         Text(b->HpText.Get())));
        }
        if (UiChrHp2D* screen = XUI_Manager::GetInstance<UiChrHp2D>(); screen && screen->Bind()) {
            UiChrHpBind* b = screen->Bind();
            out.push_back(engine::Format("hero screen hp={0}/{1} shield={2} text={3}", Fill(b->HpBar.Get()),
                                         Fill(b->HpFore.Get()), Fill(b->ShieldBar.Get()), Text(b->HpText.Get())));
        }
        // The enemies' bars in use.
        Lines bars;
        for (const auto& r : XUI_CacheMissionUi::GetActiveInstances(UIMonsterHUD::StaticType())) {
            auto* bar = static_cast<UIMonsterHUD*>(r.Get());
            xMonsterHudBind* b = bar ? bar->UiBind() : nullptr;
            MonsterBase* m = bar ? bar->Master.Get() : nullptr;
            if (!b) continue;
            bars.push_back(engine::Format("enemy {0} {1} hp={2}/{3} shield={4}", m ? m->Name() : "(none)",
                                          ShownOrHidden(bar), Fill(b->HpBar.Get()), Fill(b->HpFore.Get()),
                                          Fill(b->ShieldBar.Get())));
        }
        std::sort(bars.begin(), bars.end());
        out.insert(out.end(), bars.begin(), bars.end());
        // The world damage labels alive, and the hero's screen labels.
        for (const auto& r : XUI_CacheMissionUi::GetActiveInstances(UiHurtNumberX::StaticType()))
            if (auto* label = static_cast<UiHurtNumberX*>(r.Get()); label && label->UiBind())
                out.push_back("label " + Text(label->UiBind()->label.Get()));
        for (const auto& r : XUI_CacheInstance::GetActiveInstances(UiHurtNumberScreen::StaticType()))
            if (auto* label = static_cast<UiHurtNumberScreen*>(r.Get()); label && label->UiBind())
                out.push_back("self-label " + Text(label->UiBind()->label.Get()));
        // The enemy arrows in use.
        Lines arrows;
        for (const auto& r : XUI_CacheInstance::GetActiveInstances(UIMonsterArrow::StaticType()))
            if (auto* arrow = static_cast<UIMonsterArrow*>(r.Get()))
                arrows.push_back(engine::Format("arrow {0} {1}", arrow->Monster() ? arrow->Monster()->Name() : "(none)",
                                                ShownOrHidden(arrow)));
        std::sort(arrows.begin(), arrows.end());
        out.insert(out.end(), arrows.begin(), arrows.end());
        // The buff icons, in their places.
        if (UiMissionBuff* panel = XUI_Manager::GetInstance<UiMissionBuff>())
            for (const auto& r : panel->BuffIcons())
                if (UiBuffSmallIcon* icon = r.Get(); icon && icon->Bind())
                    out.push_back(engine::Format("buff {0} {1}", icon->BuffId(), icon->Bind()->Level->GetText()));
        // The controls.
        UIReloadAni* reload = XUI_Manager::GetInstance<UIReloadAni>();
        if (reload && reload->InOpen())
            out.push_back(engine::Format("reload bar open over={0} result={1}", reload->ReloadOver() ? 1 : 0,
                                         static_cast<int32_t>(reload->ReloadResult())));
        else out.push_back("reload bar closed");
        if (UiSkillBtn* skill = XUI_Manager::GetInstance<UiSkillBtn>(); skill && skill->Bind()) {
            UiSkillBtnBind* b = skill->Bind();
            // Hidden; ready (its glow); cooling down (the mask and the seconds left); or
            // casting (the fill drains).
            if (!Visible(b->Btn.Get())) {
                out.push_back("skill hidden");
            } else if (b->Effect && b->Effect->ActiveSelf()) {
                out.push_back("skill ready");
            } else if (Visible(b->Mask.Get()) && Visible(b->Cd.Get())) {
                out.push_back("skill cd=" + Text(b->Cd.Get()));
            } else {
                out.push_back("skill casting");
            }
        }
        if (UIMissionRollBtn* roll = XUI_Manager::GetInstance<UIMissionRollBtn>(); roll && roll->Bind())
            out.push_back(engine::Format("roll left={0} right={1}", ShownOrHidden(roll->Bind()->Left.Get()),
                                         ShownOrHidden(roll->Bind()->Right.Get())));
        // The wave banners.
        UIWaveStart* start = XUI_Manager::GetInstance<UIWaveStart>();
        out.push_back(std::string("banner start ") + (start && start->IsOpen() ? "open" : "closed"));
        UIWaveEnd* end = XUI_Manager::GetInstance<UIWaveEnd>();
        if (end && end->IsOpen() && end->Bind() && end->Bind()->WaveText)
            out.push_back("banner end open " + end->Bind()->WaveText->GetText());
        else out.push_back("banner end closed");
        return out;
    }

    // The hero's bar lines as they should read for the hero's hit points now (the delayed
    // fills caught up).
    static Lines HeroBars(bool worldShown) {
        Creature* hero = Hero();
        const int64_t hp = hero->AttrMgr()->GetCurHp(), full = hero->AttrMgr()->GetFullHp();
        const std::string f = engine::Format("{0:f2}", static_cast<float>(hp) / static_cast<float>(full));
        const std::string text = XUI_Utility::TransNumTo_K_M(hp + hero->AttrMgr()->GetCurShield()) + "/" +
                                 XUI_Utility::TransNumTo_K_M(full);
        // The world bar's template has no text.
        return {engine::Format("hero world {0} hp={1}/{1} shield=0.00 text=-", worldShown ? "shown" : "hidden", f),
                engine::Format("hero screen hp={0}/{0} shield=0.00 text={1}", f, text)};
    }
    static std::string EnemyBar(MonsterBase* m, const char* shown) {
        const std::string f = engine::Format("{0:f2}", m->AttrMgr()->GetCurHpPresent());
        return engine::Format("enemy {0} {1} hp={2}/{2} shield=0.00", m->Name(), shown, f);
    }
    std::vector<MonsterBase*> Alive() const {
        std::vector<MonsterBase*> out;
        for (const auto& r : enemies)
            if (MonsterBase* m = r.Get(); m && !m->InDie() && !m->InCache) out.push_back(m);
        return out;
    }
    Lines Arrows(const char* shown) const {
        Lines out;
        for (MonsterBase* m : Alive()) out.push_back(engine::Format("arrow {0} {1}", m->Name(), shown));
        std::sort(out.begin(), out.end());
        return out;
    }

    // A finger resting on the battle screen, clear of the HUD, from the next frame on;
    // Lift ends it.
    void RestFinger(int frames) {
        engine::InputTimeline& t = engine::Input::Timeline();
        const engine::Vector2 at{engine::Screen::Width() * 0.6f, engine::Screen::Height() * 0.6f};
        const int64_t first = t.Next().Number();
        t.At(first).TouchBegin(1, at);
        for (int i = 1; i < frames; ++i) t.At(first + i).TouchMove(1, at);
        t.At(first + frames).TouchEnd(1, at);
    }
    void Lift() {
        engine::InputTimeline& t = engine::Input::Timeline();
        t.Clear();
        t.At(t.Next().Number()).TouchEnd(1);
        Step(3);
    }

    // The control hit first by a touch at the point: the nearest object up the tree from
    // the topmost graphic that holds a button, or that graphic.
    static engine::GameObject* Topmost(engine::Vector2 at) {
        const std::vector<engine::RaycastResult>& hits = XUI_Manager::GetRayCastResult(at);
        engine::GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject.Get();
        for (engine::Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->Parent())
            if (t->GetGameObject()->GetComponent<XUI_Button>()) return t->GetGameObject();
        return hit;
    }

    std::vector<engine::Ref<MonsterBase>> enemies;
};

}  // namespace

TEST_F(HudThroughAMission, TheHudFollowsTheFirstWaveOfMissionOneThenTheEndlessHudItsFirstStage) {
    EquipStartingGun();
    GuideMgr::SetFinished(UiSkillBtn::SkillGuideId);
    // The tutorial's head-only aim markers of mission 1's first wave stay out: the finger
    // below fires at the enemies' bodies.
    hp::ScopedPatch noAim("GuideMgr.CheckShowGuideAim", [](hp::Call& call) { call.SetVoidResult(); });
    ASSERT_TRUE(EnterMissionOne());
    Character* hero = Hero();
    ASSERT_TRUE(hero && hero->GunMgr() && hero->GunMgr()->GetMasterGun());
    // The buff panel is registered, but the HUD root does not open it: the test shows it.
    ASSERT_TRUE(XUI_Manager::ImmediatelyShow<UiMissionBuff>());

    // 1. The HUD loaded, the wave-start banner closed: full bars, no enemy bar or label, the
    // wave's enemies in front of the camera, no buff, the reload bar closed.
    ASSERT_TRUE(StepUntil(
        [] {
            UIWaveStart* banner = XUI_Manager::GetInstance<UIWaveStart>();
            return banner && !banner->IsOpen() && !GamePause::InPause();
        },
        30 * 10))
        << "the wave-start banner never closed";
    ASSERT_TRUE(SettleInCover()) << "the hero never reached the wave's cover";
    ASSERT_FALSE(Alive().empty());
    Lines dump = Dump();
    {
        SCOPED_TRACE(Written("1. loaded", dump));
        EXPECT_EQ(Section(dump, "hero "), HeroBars(false));
        EXPECT_EQ(Section(dump, "enemy "), Lines{});
        EXPECT_EQ(Section(dump, "label "), Lines{});
        EXPECT_EQ(Section(dump, "self-label "), Lines{});
        EXPECT_EQ(Section(dump, "arrow "), Arrows("hidden"));
        EXPECT_EQ(Section(dump, "buff "), Lines{});
        EXPECT_EQ(Section(dump, "reload "), Lines{"reload bar closed"});
        EXPECT_EQ(Section(dump, "banner "), (Lines{"banner start closed", "banner end closed"}));
    }
    // Every control shown takes the touches at its own centre: no other widget lies over it
    // (the roll buttons show with a cover beside the hero, below).
    UiSkillBtn* skillBtn = XUI_Manager::GetInstance<UiSkillBtn>();
    UiReloadBtn* reloadBtn = XUI_Manager::GetInstance<UiReloadBtn>();
    UIMissionRollBtn* roll = XUI_Manager::GetInstance<UIMissionRollBtn>();
    UiGunList* guns = XUI_Manager::GetInstance<UiGunList>();
    ASSERT_TRUE(skillBtn && skillBtn->Bind() && reloadBtn && reloadBtn->Bind() && roll && roll->Bind() && guns &&
                guns->Bind());
    for (const engine::Component* control : std::initializer_list<const engine::Component*>{
             skillBtn->Bind()->Btn.Get(), reloadBtn->Bind()->ReloadBtn.Get(), guns->Bind()->Main.Get()})
        EXPECT_EQ(Topmost(ScreenOf(control)), control->GetGameObject()) << control->GetGameObject()->Name();

    // 2. The first hit on an enemy: its bar shows the hit points left and the hit's label
    // rises over it.
    // (The record of the numbers asked for keeps the newest only: it is emptied first.)
    hurtCalls.numbers.clear();
    auto firstHit = [&]() -> const UiHurtNumberX::HurtNumber* {
        for (size_t i = 0; i < hurtCalls.numbers.size(); ++i)
            if (Creature* c = hurtCalls.numbers[i].creature.Get(); c && c != hero && !hurtCalls.numbers[i].isCure)
                return &hurtCalls.numbers[i];
        return nullptr;
    };
    RestFinger(30 * 30);
    ASSERT_TRUE(StepUntil([&] { return firstHit() != nullptr; }, 30 * 30)) << "the touch never fired at an enemy";
    const UiHurtNumberX::HurtNumber hit = *firstHit();
    auto* target = dynamic_cast<MonsterBase*>(hit.creature.Get());
    ASSERT_TRUE(target);
    // The mission filled the bars' pool while it loaded: the bar is there in the hit's own
    // frame and shows the hit points the hit left.
    ASSERT_TRUE(target->Hud() && target->Hud()->UiBind() && target->Hud()->UiBind()->HpBar);
    EXPECT_LT(target->AttrMgr()->GetCurHpPresent(), 1.0f);
    EXPECT_EQ(Fill(target->Hud()->UiBind()->HpBar.Get()),
              engine::Format("{0:f2}", target->AttrMgr()->GetCurHpPresent()));
    // The starting pistol's affixes hurt on their own (first-shot missiles, burning ground),
    // and how many frames the templates below take to load depends on the machine: the
    // target gets hit points enough to live until step 7, which gives it back its own.
    const int64_t targetFullHp = target->AttrMgr()->GetFullHp();
    target->AttrMgr()->ResetMaxHp(static_cast<int32_t>(targetFullHp * 5));
    target->AttrMgr()->SetHp(target->AttrMgr()->GetFullHp());
    Lift();
    // The bar's delayed fill follows the hit points set back up (a 0.2 s tween).
    EXPECT_TRUE(StepUntil(
        [&] {
            xMonsterHudBind* b = target->Hud() ? target->Hud()->UiBind() : nullptr;
            return b && b->HpFore && b->HpFore->FillAmount() == b->HpBar->FillAmount() &&
                   !XUI_CacheMissionUi::GetActiveInstances(UiHurtNumberX::StaticType()).empty();
        },
        60));
    dump = Dump();
    {
        SCOPED_TRACE(Written("2. first hit on " + target->Name(), dump));
        EXPECT_EQ(Section(dump, "enemy "), Lines{EnemyBar(target, "shown")});
        const Lines labels = Section(dump, "label ");
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.front(), "label " + UiHurtNumberX::HurtText(hit.value, false));
    }

    // 3. The enemies shoot back: the hero's screen label shows the hit, and both bars
    // lower (the enemies then hold their fire, so the delayed fills catch up).
    hurtCalls.numbers.clear();
    auto heroHit = [&]() -> const UiHurtNumberX::HurtNumber* {
        for (size_t i = 0; i < hurtCalls.numbers.size(); ++i)
            if (hurtCalls.numbers[i].creature.Get() == hero && hurtCalls.numbers[i].value > 0)
                return &hurtCalls.numbers[i];
        return nullptr;
    };
    // The hero hides behind its cover when the finger lifts: it stands up to aim again,
    // where the enemies' shots reach it.
    RestFinger(30 * 30);
    ASSERT_TRUE(StepUntil([&] { return heroHit() != nullptr; }, 30 * 30)) << "no enemy hurt the hero";
    Lift();
    const int64_t heroDamage = heroHit()->value;
    for (MonsterBase* m : Alive()) m->AttrMgr()->SetAtk(0);
    EXPECT_TRUE(
        StepUntil([] { return !XUI_CacheInstance::GetActiveInstances(UiHurtNumberScreen::StaticType()).empty(); }, 30));
    dump = Dump();
    {
        SCOPED_TRACE(Written("3a. the hero shot", dump));
        const Lines labels = Section(dump, "self-label ");
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.front(), "self-label " + UiHurtNumberX::HurtText(heroDamage, false));
    }
    Step(30);
    dump = Dump();
    {
        SCOPED_TRACE(Written("3b. the hero's bars lowered", dump));
        EXPECT_LT(hero->AttrMgr()->GetCurHp(), hero->AttrMgr()->GetFullHp());
        EXPECT_EQ(Section(dump, "hero "), HeroBars(true));
    }

    // 4. A perfect active reload by touch: a tap on the reload button opens the bar, a tap
    // on it while the pointer is in the perfect zone loads a high-damage clip at once; the
    // bar then closes.
    Gun* gun = hero->GunMgr()->GetMasterGun();
    // The bar's template would wait in the resource queue (one load every second frame)
    // behind the first hits' effects and sounds, a request each, until the reload is over.
    ASSERT_TRUE(StepUntil([] { return ResourcesDatabase::ToLoadList.empty(); }, 30 * 10)) << "the loads never drained";
    // (Back in cover from the exchange of fire, the hero takes the HUD's taps again.)
    ASSERT_TRUE(StepUntil([&] { return !gun->ClipMgr()->InReloadState && hero->StateMgr()->CanTouchUi(); }, 30 * 5));
    gun->ClipMgr()->SetClipCount(std::max(gun->ClipMgr()->MaxClipCount() - 5, 0));
    Tap(reloadBtn->Bind()->ReloadBtn.Get(), 0);
    UIReloadAni* bar = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            bar = XUI_Manager::GetInstance<UIReloadAni>();
            return gun->ClipMgr()->InReloadState && bar && bar->InOpen() && bar->EndTime() > 0;
        },
        30))
        << "no reload, or no bar";
    ASSERT_TRUE(StepUntil([&] { return bar->ReloadResult() == UIReloadAni::EReloadResult::HighSuccess; }, 120))
        << "the pointer never reached the perfect zone";
    dump = Dump();
    {
        SCOPED_TRACE(Written("4a. the reload bar's pointer in the perfect zone", dump));
        EXPECT_EQ(Section(dump, "reload "), Lines{"reload bar open over=0 result=1"});
    }
    Tap(bar->Bind()->Btn.Get(), 0);
    ASSERT_TRUE(StepUntil([&] { return gun->ClipMgr()->IsHighDamageClip; }, 30)) << "no high-damage clip";
    EXPECT_FALSE(gun->ClipMgr()->InReloadState);
    dump = Dump();
    {
        SCOPED_TRACE(Written("4b. the perfect tap", dump));
        EXPECT_EQ(Section(dump, "reload "), Lines{"reload bar open over=1 result=1"});
    }
    ASSERT_TRUE(StepUntil([&] { return !bar->InOpen(); }, 40)) << "the bar never closed";
    EXPECT_EQ(Section(Dump(), "reload "), Lines{"reload bar closed"});

    // 5. A roll to the next cover: with a cover on either side both buttons show; the right
    // one rolls the hero into the right cover, where none is left on that side.
    ASSERT_TRUE(SettleInCover());
    const std::vector<SceneCover*> sides = AddSideCovers();
    ASSERT_EQ(sides.size(), 2u);
    Step(2);
    EXPECT_EQ(Section(Dump(), "roll "), Lines{"roll left=shown right=shown"});
    for (const XUI_Button* button : {roll->Bind()->Left.Get(), roll->Bind()->Right.Get()})
        EXPECT_EQ(Topmost(ScreenOf(button)), button->GetGameObject()) << button->GetGameObject()->Name();
    Tap(roll->Bind()->Right.Get());
    ASSERT_TRUE(SettleInCover());
    EXPECT_EQ(hero->CurrCover(), sides[1]);
    Step(1);
    dump = Dump();
    {
        SCOPED_TRACE(Written("5. rolled to the right cover", dump));
        EXPECT_EQ(Section(dump, "roll "), Lines{"roll left=shown right=hidden"});
    }

    // 5b. A tap on the ready skill casts it; the button then counts its cool-down down.
    CharacterSkillData* skill = UiSkillBtn::GetCurrSkill();
    ASSERT_TRUE(skill && skill->Skill);
    ASSERT_TRUE(StepUntil([&] { return skill->Skill->CanCastSkill() && hero->StateMgr()->CanTouchUi(); }, 30 * 30))
        << "the skill never became ready";
    EXPECT_EQ(Section(Dump(), "skill "), Lines{"skill ready"});
    battlelog::Record();
    Tap(skillBtn->Bind()->Btn.Get());
    ASSERT_EQ(battlelog::Lines("log_castskill").size(), 1u) << "the tap cast no skill";
    ASSERT_TRUE(StepUntil([&] { return !skill->InCast && !skill->Skill->CanCastSkill(); }, 30 * 30));
    Step(1);
    dump = Dump();
    {
        SCOPED_TRACE(Written("5b. the skill cast", dump));
        const int32_t left = static_cast<int32_t>(skill->CdOverTime - engine::Time::GameTime());
        EXPECT_EQ(Section(dump, "skill "), Lines{"skill cd=" + std::to_string(left)});
    }
    ASSERT_TRUE(SettleInCover());

    // 6. A buff on the hero: its icon shows in the buff panel, at its first layer.
    hero->BuffMgr()->Add(IconBuffId, hero, 0, nullptr);
    Step(1);
    dump = Dump();
    {
        SCOPED_TRACE(Written("6. a buff on the hero", dump));
        EXPECT_EQ(Section(dump, "buff "), Lines{engine::Format("buff {0} LV1", IconBuffId)});
    }

    // 7. The touch fires again until the enemy hit first dies: its bar and its arrow go
    // back to their pools, the others stay.
    for (MonsterBase* m : Alive()) m->AttrMgr()->SetAtk(0);
    ASSERT_FALSE(target->InDie() || target->InCache);
    // One hit ends it: behind its cover the enemy shows only now and then.
    target->AttrMgr()->ResetMaxHp(static_cast<int32_t>(targetFullHp));
    target->AttrMgr()->SetHp(1);
    MonsterBase* killed = target;
    Lines beforeDeath;  // the dump of the frame before the enemy died
    RestFinger(30 * 60);
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!target->InDie()) beforeDeath = Dump();
            return target->InDie();
        },
        30 * 60))
        << "the touch never killed " << target->Name();
    const std::string killedName = killed->Name();
    {
        // Up to its death the enemy had its bar and its arrow.
        auto has = [&](const std::string& prefix) {
            return std::any_of(beforeDeath.begin(), beforeDeath.end(),
                               [&](const std::string& line) { return line.rfind(prefix + killedName + " ", 0) == 0; });
        };
        EXPECT_TRUE(has("enemy ")) << Joined(beforeDeath);
        EXPECT_TRUE(has("arrow ")) << Joined(beforeDeath);
    }
    Lift();
    ASSERT_TRUE(StepUntil(
        [&] {
            const Lines d = Dump();
            return std::none_of(d.begin(), d.end(), [&](const std::string& line) {
                return line.find(" " + killedName + " ") != std::string::npos;
            });
        },
        30 * 10))
        << "the killed enemy's bar or arrow stayed in use";
    dump = Dump();
    {
        SCOPED_TRACE(Written("7. " + killedName + " killed", dump));
        // The others keep their arrows; whether each shows depends on where its enemy stands
        // after the long fire.
        auto withoutState = [](Lines lines) {
            for (std::string& line : lines) line = line.substr(0, line.rfind(' '));
            return lines;
        };
        EXPECT_EQ(withoutState(Section(dump, "arrow ")), withoutState(Arrows("hidden")));
        for (const std::string& line : Section(dump, "enemy ")) EXPECT_EQ(line.find(killedName), std::string::npos);
    }

    // 8. The rest of the wave falls: the wave-end banner shows.
    ASSERT_TRUE(StepUntil(
        [&] {
            for (MonsterBase* m : Alive())
                if (m->GetType().Name() != "DropItemCreator") m->HitMgr()->DirectDie(EDamageType::DirectDie, true);
            UIWaveEnd* end = XUI_Manager::GetInstance<UIWaveEnd>();
            return end && end->IsOpen();
        },
        30 * 60))
        << "the wave never ended";
    Step(1);
    dump = Dump();
    {
        SCOPED_TRACE(Written("8. the wave's end", dump));
        EXPECT_EQ(Section(dump, "banner "), (Lines{"banner start closed", "banner end open " + G::R("关卡通过")}));
        EXPECT_EQ(Section(dump, "arrow "), Lines{});
    }

    // Then the endless mission 1000: at its first wave start the HUD shows stage 1 to 2, the
    // score at 0 and the add-on panel of the first block, playing in.
    Step(40);
    SceneLoader::EnterMission(60, 101, 1000, nullptr);
    Mission* endlessMission = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            endlessMission = Mission::ActiveMission();
            return endlessMission && endlessMission->MissionDeploy() && endlessMission->MissionDeploy()->id == 1000 &&
                   Mission::InitFinish && UIMonsterInfoBtn::IsUIMonsterInfoBtnReady() &&
                   XUI_Manager::GetInstance<UIBattleEndless>();
        },
        30 * 40))
        << "the endless mission never loaded its HUD";
    UIBattleEndlessBind* endless = XUI_Manager::GetInstance<UIBattleEndless>()->Bind();
    ASSERT_TRUE(endless && endless->From && endless->To && endless->Score && endless->BuffTips &&
                endless->BuffTipsTitle && endless->BuffTipsText);
    EXPECT_FALSE(endless->BuffTips->GetGameObject()->ActiveInHierarchy()) << "no add-on panel before a wave starts";
    // The bundled endless scene holds no wave script: the test switches to the first stage
    // itself; the endless mode draws its add-on.
    ASSERT_TRUE(endlessMission->EndlessMgr());
    EndlessMgr::Score = 0;
    endlessMission->EndlessMgr()->SwitchStage(1, false);
    GameEventCenter::Send(GameEventName::WaveStart, EventArg{});
    Step(1);
    EXPECT_EQ(endless->From->GetText(), "1");
    EXPECT_EQ(endless->To->GetText(), "2");
    EXPECT_EQ(endless->Score->GetText(), engine::Format(G::R("积分:{0}"), "0"));
    const EndlessAddonDeploy* addon = EndlessMgr::GetAddonDeploy();
    ASSERT_TRUE(addon) << "the endless run has no add-on";
    EXPECT_TRUE(endless->BuffTips->GetGameObject()->ActiveInHierarchy()) << "the add-on panel at the first wave start";
    EXPECT_TRUE(endless->BuffTips->GetCurrentAnimatorStateInfo(0).IsName("show"));
    EXPECT_EQ(endless->BuffTipsTitle->GetBaseText(), addon->title);
    EXPECT_EQ(endless->BuffTipsText->GetBaseText(), addon->info);
}
