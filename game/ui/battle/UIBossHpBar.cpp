/*
 * Drives a boss's health bar from two events and two per-frame passes. "MonsterCreate" stores the
 * boss in _monster and starts a delayed Init, which turns the root on, fills in name and portrait
 * and raises UiChrHp::showBoss; "WaveEnd" hides the root and lowers the flag. Update and
 * OnLateUpdate read _monster as soon as it is set, even before Init: the first sets HpBar and the
 * number at once, the second lets HpFore glide to the same share. Without a UIBossHpBarBind no
 * listener is added, so no boss is followed.
 */
#include "game/ui/battle/UIBossHpBar.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/script/Hotfix.h"
#include "engine/ui/UiTweens.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/config/MonsterDeploy.h"
#include "game/config/TableMgr.h"
#include "game/enemies/MonsterBase.h"
#include "game/kernel/Dbg.h"
#include "game/ui/battle/UiChrHp.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_NumberImage.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UIBossHpBarBind) {
    r.Field("Root", &UIBossHpBarBind::Root);
    r.Field("Bg", &UIBossHpBarBind::Bg);
    r.Field("HpBar", &UIBossHpBarBind::HpBar);
    r.Field("HpBarBg", &UIBossHpBarBind::HpBarBg);
    r.Field("HpFore", &UIBossHpBarBind::HpFore);
    r.Field("MonsterHead", &UIBossHpBarBind::MonsterHead);
    r.Field("HpNumber", &UIBossHpBarBind::HpNumber);
    r.Field("Name", &UIBossHpBarBind::Name);
    r.Field("MonsterHeadBg", &UIBossHpBarBind::MonsterHeadBg);
    r.Field("Animator", &UIBossHpBarBind::Animator);
}

ENGINE_REGISTER_COMPONENT(UIBossHpBar) {}

void UIBossHpBar::OnLoadFinish() {
    HOTFIX(UIBossHpBar, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIBossHpBarBind>();
    UIBossHpBarBind* bind = _bind.Get();
    if (!bind) {
        engine::Log::Error("UIBossHpBar: the template has no UIBossHpBarBind");
        return;
    }
    if (bind->Root) bind->Root->SetActive(false);
    GameEventCenter::AddListener("MonsterCreate", {this, &UIBossHpBar::OnMonsterCreate});
    GameEventCenter::AddListener("WaveEnd", {this, &UIBossHpBar::OnWaveEnd});
    if (bind->HpNumber) bind->HpNumber->SetActiveByCanvasGroup(false);
}

void UIBossHpBar::OnMonsterCreate(const EventArg& arg) {
    HOTFIX(UIBossHpBar, OnMonsterCreate, arg);
    // The pointer form of any_cast gives null for another payload type instead of throwing. The
    // type must match exactly: an argument holding a pointer to a derived class is refused too.
    MonsterBase* const* unit = std::any_cast<MonsterBase*>(&arg);
    if (!unit) {
        Dbg::LogError("UIBossHpBar: MonsterCreate without a MonsterBase");
        return;
    }
    MonsterBase* monster = *unit;
    if (!engine::IsAlive(monster) || !monster->IsIntensity(MonsterIntensity::Boss, false)) return;
    _monster = monster;
    // One wait serves all bosses that arrive during it. With bosses at 0 s and 1.5 s, _monster
    // already holds the second when the bar opens at 2 s.
    if (!_bInited && !_waiting) {
        _waiting = true;
        engine::Routines::Start(*this, DelayInit());
    }
}

engine::Routine UIBossHpBar::DelayInit() {
    HOTFIX_ROUTINE(UIBossHpBar, DelayInit);
    co_await engine::WaitSeconds(ShowDelay);
    // Cleared before Init, which may return early with _bInited still false; the next boss can
    // then start a new wait.
    _waiting = false;
    Init();
}

void UIBossHpBar::Init() {
    HOTFIX(UIBossHpBar, Init);
    MonsterBase* monster = _monster.Get();
    UIBossHpBarBind* bind = _bind.Get();
    if (!monster || !bind || _bInited) return;
    if (bind->Root) bind->Root->SetActive(true);
    CreatureAttrMgr* attr = monster->AttrMgr();
    _lastHp = attr ? static_cast<float>(attr->GetOriginMaxHp()) : 0.0f;
    const MonsterDeploy* row = monster->Deploy();
    if (row && bind->Name) bind->Name->SetText(row->name);
    // A boss without its info row keeps the portrait it has.
    const MonsterInfoDeploy* info = row ? TableMgr::GetDeploy<MonsterInfoDeploy>(row->id) : nullptr;
    if (info) {
        XUI_Utility::SetSprite(bind->MonsterHead.Get(), EImagePath::BattleMonster, info->icon_head, false);
    } else {
        Dbg::LogError("UIBossHpBar: no monster_info row for monster " + std::to_string(row ? row->id : 0));
    }
    if (bind->Animator) bind->Animator->Play("start");
    GameEventCenter::Send("ShowBossHpBar");
    UiChrHp::showBoss = true;
    _bInited = true;
}

void UIBossHpBar::Update() {
    HOTFIX(UIBossHpBar, Update);
    XUI_Instance::Update();
    MonsterBase* monster = _monster.Get();
    UIBossHpBarBind* bind = _bind.Get();
    CreatureAttrMgr* attr = monster ? monster->AttrMgr() : nullptr;
    if (!attr || !bind) return;
    const float p = attr->GetCurHpPresent();
    // The number's text is built again only when the share of health differs from the last one
    // drawn.
    if (p == _prevPercent) return;
    if (bind->HpBar) bind->HpBar->SetFillAmount(p);
    if (bind->HpNumber)
        bind->HpNumber->SetText(XUI_Utility::TransNumTo_K_M(attr->GetCurHp()) + "/" +
                                XUI_Utility::TransNumTo_K_M(attr->GetOriginMaxHp()));
    _prevPercent = p;
}

void UIBossHpBar::OnLateUpdate() {
    HOTFIX(UIBossHpBar, OnLateUpdate);
    XUI_Instance::OnLateUpdate();
    UpdateTween();
}

// Glides HpFore to the current share over TweenTime: a drop from 0.8 to 0.5 starts one 0.2 s tween
// to 0.5. As _lastHp takes the new share at once, the following frames start no further tween
// while health stands still.
void UIBossHpBar::UpdateTween() {
    HOTFIX(UIBossHpBar, UpdateTween);
    MonsterBase* monster = _monster.Get();
    UIBossHpBarBind* bind = _bind.Get();
    CreatureAttrMgr* attr = monster ? monster->AttrMgr() : nullptr;
    if (!attr || !bind) return;
    const float h = std::clamp(attr->GetCurHpPresent(), 0.0f, 1.0f);
    // With _lastHp at 0, its starting value, the share is only recorded and no tween starts.
    if (_lastHp > 0.0f && std::fabs(_lastHp - h) > 0.001f && bind->HpFore)
        engine::UiTweens::FillAmount(bind->HpFore.Get(), h, TweenTime);
    _lastHp = h;
}

// _bInited stays true, so Init does nothing for a boss that comes later and the root stays hidden.
void UIBossHpBar::OnWaveEnd(const EventArg& arg) {
    HOTFIX(UIBossHpBar, OnWaveEnd, arg);
    if (UIBossHpBarBind* bind = _bind.Get(); bind && bind->Root) bind->Root->SetActive(false);
    UiChrHp::showBoss = false;
}

void UIBossHpBar::OnDestroyed() {
    HOTFIX(UIBossHpBar, OnDestroyed);
    XUI_Instance::OnDestroyed();
    // The same pairs of object and method as in OnLoadFinish; they hold a plain this, so they must
    // go before the view does.
    GameEventCenter::RemoveListener("MonsterCreate", {this, &UIBossHpBar::OnMonsterCreate});
    GameEventCenter::RemoveListener("WaveEnd", {this, &UIBossHpBar::OnWaveEnd});
    // A mission that ends in the boss wave must not keep the next mission's hero bar up.
    if (_bInited) UiChrHp::showBoss = false;
}
