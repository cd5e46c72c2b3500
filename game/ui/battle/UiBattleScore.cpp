/*
 * Keeps a score counter's root object hidden from the moment a boss bar appears until the wave
 * ends. The view subscribes to its events once its template has loaded and unsubscribes when it is
 * destroyed, so the handlers can run at any time in between. They reach the widgets through one
 * handle, which is tested at each use.
 */
#include "game/ui/battle/UiBattleScore.h"

#include "engine/script/Hotfix.h"
#include "game/ui/framework/XUI_NumberImage.h"

ENGINE_REGISTER_COMPONENT(UIBattleScoreBind) {
    r.Field("total", &UIBattleScoreBind::total);
    r.Field("head", &UIBattleScoreBind::head);
    r.Field("body", &UIBattleScoreBind::body);
    r.Field("Root", &UIBattleScoreBind::Root);
}

ENGINE_REGISTER_COMPONENT(UiBattleScore) {}

void UiBattleScore::OnLoadFinish() {
    HOTFIX(UiBattleScore, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    // On a template without the component the handle stays null. The listeners are added all the
    // same, since each handler that uses the widgets tests the handle first.
    _uiBind = GetGameObject()->GetComponent<UIBattleScoreBind>();
    GameEventCenter::AddListener("OnBattleChangeScore", {this, &UiBattleScore::OnBattleChangeScore});
    GameEventCenter::AddListener("ShowBossHpBar", {this, &UiBattleScore::ShowBossHpBar});
    GameEventCenter::AddListener("WaveEnd", {this, &UiBattleScore::WaveEnd});
}

void UiBattleScore::OnShow() {
    HOTFIX(UiBattleScore, OnShow);
    XUI_Instance::OnShow();
    Refresh();
}

void UiBattleScore::OnDestroyed() {
    HOTFIX(UiBattleScore, OnDestroyed);
    // Each removal repeats the event name, object and method given to AddListener in OnLoadFinish.
    // A pair left behind would keep the event center pointing at a destroyed view.
    GameEventCenter::RemoveListener("OnBattleChangeScore", {this, &UiBattleScore::OnBattleChangeScore});
    GameEventCenter::RemoveListener("ShowBossHpBar", {this, &UiBattleScore::ShowBossHpBar});
    GameEventCenter::RemoveListener("WaveEnd", {this, &UiBattleScore::WaveEnd});
    if (UIBattleScoreBind* bind = _uiBind.Get()) {
        // Each number may be unassigned in the template, so each is tested on its own.
        for (XUI_NumberImage* n : {bind->total.Get(), bind->head.Get(), bind->body.Get()})
            if (n) n->SetText("");
    }
    XUI_Instance::OnDestroyed();
}

void UiBattleScore::Refresh() {
    HOTFIX(UiBattleScore, Refresh);
    // Nothing sends a score to draw.
}

void UiBattleScore::OnBattleChangeScore(const EventArg& arg) {
    HOTFIX(UiBattleScore, OnBattleChangeScore, arg);
    Refresh();
}

void UiBattleScore::ShowBossHpBar(const EventArg& arg) {
    HOTFIX(UiBattleScore, ShowBossHpBar, arg);
    UIBattleScoreBind* bind = _uiBind.Get();
    if (engine::GameObject* root = bind ? bind->Root.Get() : nullptr) root->SetActive(false);
}

void UiBattleScore::WaveEnd(const EventArg& arg) {
    HOTFIX(UiBattleScore, WaveEnd, arg);
    UIBattleScoreBind* bind = _uiBind.Get();
    if (engine::GameObject* root = bind ? bind->Root.Get() : nullptr) root->SetActive(true);
}
