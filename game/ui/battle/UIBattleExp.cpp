/*
 * Draws the bar from two sources: the active mission's level manager, taken again at each show,
 * and the level table, fetched once at load. Update compares the manager's values with the pair
 * stored by the last redraw, so UpdateUI has to store them or the bar would be redrawn every
 * frame. Two game events hide and restore the root object without touching the drawn values.
 * OnLoadFinish must run first, since it finds the widgets and adds the listeners that OnDestroyed
 * takes back.
 */
#include "game/ui/battle/UIBattleExp.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "game/config/G.h"
#include "game/config/TableMgr.h"
#include "game/missions/Mission.h"
#include "game/missions/MissionBattleLevelMgr.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"

ENGINE_REGISTER_COMPONENT(UIBattleExpBind) {
    r.Field("Level", &UIBattleExpBind::Level);
    r.Field("Proc", &UIBattleExpBind::Proc);
    r.Field("Root", &UIBattleExpBind::Root);
}

ENGINE_REGISTER_COMPONENT(UIBattleExp) {}

void UIBattleExp::Show() {
    HOTFIX_STATIC(UIBattleExp, Show);
    XUI_Manager::Show<UIBattleExp>([](UIBattleExp*) {});
}

void UIBattleExp::OnLoadFinish() {
    HOTFIX(UIBattleExp, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIBattleExpBind>();
    // A missing bind is only logged. The drawing and event methods test it for null, so the view
    // keeps running without widgets.
    if (!_uiBind.Get()) engine::Log::Error("UIBattleExp: the template has no UIBattleExpBind");
    LevelTable = TableMgr::GetTable<BattleLevelDeploy>();
    GameEventCenter::AddListener("ShowBossHpBar", {this, &UIBattleExp::ShowBossHpBar});
    GameEventCenter::AddListener("WaveEnd", {this, &UIBattleExp::WaveEnd});
}

void UIBattleExp::OnShow() {
    HOTFIX(UIBattleExp, OnShow);
    XUI_Instance::OnShow();
    Mission* mission = Mission::ActiveMission();
    // Null without an active mission; Update and UpdateUI then leave the bar as it is.
    LevelMgr = mission ? mission->BattleLevelMgr() : nullptr;
    UpdateUI();
}

void UIBattleExp::Update() {
    HOTFIX(UIBattleExp, Update);
    XUI_Instance::Update();
    if (LevelMgr && (CheckExp != LevelMgr->CurExp || CheckLevel != LevelMgr->CurLevel)) UpdateUI();
}

void UIBattleExp::OnDestroyed() {
    HOTFIX(UIBattleExp, OnDestroyed);
    XUI_Instance::OnDestroyed();
    // The listener pairs carry a raw pointer to this view, so they must not outlive it.
    GameEventCenter::RemoveListener("ShowBossHpBar", {this, &UIBattleExp::ShowBossHpBar});
    GameEventCenter::RemoveListener("WaveEnd", {this, &UIBattleExp::WaveEnd});
}

int32_t UIBattleExp::LevelExp(int32_t level) const {
    HOTFIX(UIBattleExp, LevelExp, level);
    const BattleLevelDeploy* row = LevelTable.GetSection(level);
    return row ? row->exp : 0;
}

void UIBattleExp::UpdateUI() {
    HOTFIX(UIBattleExp, UpdateUI);
    Mission* mission = Mission::ActiveMission();
    ::MissionDeploy* row = mission ? mission->MissionDeploy() : nullptr;
    if (row && row->SceneType == ESceneType::Endless) return;
    if (!LevelMgr) return;
    CheckExp = LevelMgr->CurExp;
    CheckLevel = LevelMgr->CurLevel;
    UILevel = LevelMgr->CurLevel;
    const int32_t base = LevelExp(UILevel);
    // Starting from the lowest value means a mission without waves ends in the full-level branch.
    // With reach levels 5, 8 and 8 the cap is 8: level 7 still gets a bar, level 8 the full text.
    int32_t cap = std::numeric_limits<int32_t>::min();
    for (const MissionWaveDeploy* wave : MissionWaveDeploy::GetDeployTableByMission(row ? row->id : 0))
        if (wave && wave->reachLevel > cap) cap = wave->reachLevel;
    UIBattleExpBind* bind = _uiBind.Get();
    XUI_Text* level = bind ? bind->Level.Get() : nullptr;
    XUI_Image* proc = bind ? bind->Proc.Get() : nullptr;
    if (UILevel < cap) {
        // Table rows hold running totals, so both numbers are taken relative to the current row.
        // With 100 for level 3, 160 for level 4 and CurExp 130, the bar shows 30 of 60, a fill of
        // 0.5.
        UIMaxExp = LevelExp(UILevel + 1) - base;
        UICurExp = LevelMgr->CurExp - base;
        if (level) level->SetText("LV." + std::to_string(UILevel));
        // Two rows of equal experience leave nothing to fill: shown full.
        const float fill = UIMaxExp > 0 ? static_cast<float>(UICurExp) / static_cast<float>(UIMaxExp) : 1.0f;
        if (proc) proc->SetFillAmount(fill);
    } else {
        if (level) level->SetText(G::R("已满级"));
        if (proc) proc->SetFillAmount(1.0f);
    }
}

void UIBattleExp::ShowBossHpBar(const EventArg& arg) {
    HOTFIX(UIBattleExp, ShowBossHpBar, arg);
    UIBattleExpBind* bind = _uiBind.Get();
    if (engine::GameObject* root = bind ? bind->Root.Get() : nullptr) root->SetActive(false);
}

void UIBattleExp::WaveEnd(const EventArg& arg) {
    HOTFIX(UIBattleExp, WaveEnd, arg);
    UIBattleExpBind* bind = _uiBind.Get();
    if (engine::GameObject* root = bind ? bind->Root.Get() : nullptr) root->SetActive(true);
}
