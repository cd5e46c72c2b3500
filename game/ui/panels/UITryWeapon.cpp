/*
 * Draws trial guns by weight, shows one widget per gun and gives the picked one to the hero.
 * RandomWeapon turns the mission row into candidates and calls RandomItemDeploy until enough guns
 * are drawn or none remain. Taps and auto play reach UITryWeapon::OnClick through the action
 * stored in the widget, and _picked lets one through per showing. OnClick gives the gun before it
 * closes the view; OnClose then destroys the widgets and runs the callback from ShowInfo. The draw
 * and gift functions are static and work without an open view.
 */
#include "game/ui/panels/UITryWeapon.h"

#include <algorithm>
#include <utility>

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "game/boot/GamePlayer.h"
#include "game/config/G.h"
#include "game/config/GunDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/LuckyEventDeploy.h"
#include "game/config/TableMgr.h"
#include "game/hero/Character.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GamePause.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/platform/AdMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/presentation/Sound.h"
#include "game/progress/EquipDataMgr.h"
#include "game/ui/framework/UIEffectUtil.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Manager.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"
#include "game/ui/panels/LuckyDraw.h"

ENGINE_REGISTER_COMPONENT(UITryWeaponItemBind) {
    r.Field("Icon", &UITryWeaponItemBind::Icon);
    r.Field("Btn", &UITryWeaponItemBind::Btn);
    r.Field("Name", &UITryWeaponItemBind::Name);
    r.Field("Des", &UITryWeaponItemBind::Des);
    // The key is spelled like the member; both spellings have to be kept by anything that refers
    // to this field.
    r.Field("Tyep", &UITryWeaponItemBind::Tyep);
    r.Field("commentText", &UITryWeaponItemBind::commentText);
    r.Field("AdBtn", &UITryWeaponItemBind::AdBtn);
}

ENGINE_REGISTER_COMPONENT(UITryWeaponBind) {
    r.Field("RewardIcon", &UITryWeaponBind::RewardIcon);
    r.Field("Desc", &UITryWeaponBind::Desc);
    r.Field("Desc2", &UITryWeaponBind::Desc2);
    r.Field("RewardIconRoot", &UITryWeaponBind::RewardIconRoot);
}

ENGINE_REGISTER_COMPONENT(UITryWeapon) {}

// ---- one choice ----

void UITryWeaponItemBind::Init(TryWeaponInfo info, ClickAction action, bool isAd) {
    HOTFIX(UITryWeaponItemBind, Init, info, action, isAd);
    _info = info;
    _action = std::move(action);
    _isAd = isAd;
    SetData();
}

// Fills the widget from the item row, with the gun type coming from the gun row that item->tableId
// points to. Without an item the texts and icon stay as they were, while the buttons and listeners
// are still set up.
void UITryWeaponItemBind::SetData() {
    HOTFIX(UITryWeaponItemBind, SetData);
    if (ItemDeploy* item = _info.itemDeploy) {
        XUI_Utility::SetSprite(Icon.Get(), EImagePath::Icon, item->icon, false);
        if (Name) Name->SetText(G::R(item->name));
        if (commentText) {
            commentText->needLocalization = false;
            commentText->SetText(item->comment);
        }
        if (Des) Des->SetText(engine::Format(G::R("{0}"), item->name));
        GunDeploy* gun = TableMgr::GetDeploy<GunDeploy>(item->tableId);
        // An item whose tableId has no gun row shows UNKNOWN instead of failing.
        if (Tyep) Tyep->SetText(G::R(gun ? gun->GetGunType() : std::string("UNKNOWN")));
    }
    // The two buttons exclude each other: an ad choice shows AdBtn and hides Btn, a plain one does
    // the reverse. A template without AdBtn leaves Btn untouched.
    if (AdBtn) {
        AdBtn->SetActiveByCanvasGroup(_isAd);
        if (Btn) Btn->SetActiveByCanvasGroup(!_isAd);
    }
    // Both texts are filled above and then hidden here on every refill, whatever the template's
    // own state.
    if (Name) Name->SetActiveByCanvasGroup(false);
    if (Tyep) Tyep->SetActiveByCanvasGroup(false);
    // Guards against adding the listeners again on a refill, which would run the action several
    // times for one tap.
    if (!_wired) {
        _wired = true;
        if (Btn) Btn->onClick.AddListener(this, &UITryWeaponItemBind::OnClick);
        if (AdBtn) AdBtn->onClick.AddListener(this, &UITryWeaponItemBind::OnAdClick);
    }
}

void UITryWeaponItemBind::OnClick() {
    HOTFIX(UITryWeaponItemBind, OnClick);
    if (_action) _action(_info);
}

// The gun is not given here but in the callback passed to ShowAd, which then follows the plain
// click path. The widget may be gone by then, so it is held through a Ref.
void UITryWeaponItemBind::OnAdClick() {
    HOTFIX(UITryWeaponItemBind, OnAdClick);
    engine::Ref<UITryWeaponItemBind> self = this;
    AdMgr::ShowAd(EAdType::TryWeapon, [self] {
        if (UITryWeaponItemBind* item = self.Get()) item->OnClick();
    });
}

// ---- the draw and the gift ----

LuckyTryWeaponDeploy* UITryWeapon::MissionRow() {
    HOTFIX_STATIC(UITryWeapon, MissionRow);
    return TableMgr::GetDeploy<LuckyTryWeaponDeploy>(LuckyDraw::MissionId());
}

// Tells whether the gun of a table row is still waiting to be drawn, matched by item id.
// RandomItemDeploy uses it to leave drawn guns out of the total.
bool UITryWeapon::IsAddTotalProb(const std::vector<Candidate>& remaining, const std::vector<int32_t>& gunRow) {
    HOTFIX_STATIC(UITryWeapon, IsAddTotalProb, remaining, gunRow);
    if (gunRow.empty()) return false;
    return std::any_of(remaining.begin(), remaining.end(),
                       [&](const Candidate& c) { return c.first.itemDeploy && c.first.itemDeploy->id == gunRow[0]; });
}

// One weighted draw: the candidates' weights lie end to end from 0 to the total, and the gun whose
// range holds r is chosen. Appends it to result and copies it to picked, but leaves remaining
// unchanged; the caller has to erase it.
void UITryWeapon::RandomItemDeploy(LuckyTryWeaponDeploy* deploy, std::vector<Candidate>& remaining,
                                   std::vector<TryWeaponInfo>& result, TryWeaponInfo& picked) {
    HOTFIX_STATIC(UITryWeapon, RandomItemDeploy, deploy, remaining, result, picked);
    if (!deploy || remaining.empty()) return;
    float total = 0;
    // The total is rebuilt from the table for each draw. It fits the walk below because
    // Candidate::second is filled from the same row[2].
    for (const std::vector<int32_t>& row : deploy->GunItemId)
        if (row.size() >= 3 && IsAddTotalProb(remaining, row)) total += static_cast<float>(row[2]);
    const float r = engine::Random::Range(0.0f, total);
    float sum = 0;
    // r equal to the whole total holds no range: the last remaining gun takes it.
    const Candidate* chosen = &remaining.back();
    for (const Candidate& c : remaining) {
        const float w = static_cast<float>(c.second);
        // Ranges are half open. With weights 10, 30 and 60, r = 35 lies in [10, 40) and picks the
        // second gun. Once that is erased the total is 70, and the same r lies in [10, 70), the
        // former third gun. A weight of 0 gives an empty range.
        if (sum <= r && r < sum + w) {
            chosen = &c;
            break;
        }
        sum += w;
    }
    picked = chosen->first;
    result.push_back(picked);
}

std::vector<TryWeaponInfo> UITryWeapon::RandomWeapon() {
    HOTFIX_STATIC(UITryWeapon, RandomWeapon);
    std::vector<TryWeaponInfo> result;
    LuckyTryWeaponDeploy* deploy = MissionRow();
    if (!deploy) return result;
    std::vector<Candidate> remaining;
    for (const std::vector<int32_t>& row : deploy->GunItemId) {
        // A row holds the item id, the trial bullets and the weight, in that order. Shorter rows
        // and unknown items are logged and left out of the draw.
        ItemDeploy* item = row.size() >= 3 ? TableMgr::GetDeploy<ItemDeploy>(row[0]) : nullptr;
        if (!item) {
            Dbg::LogError("UITryWeapon: a trial gun without an item row in mission row " + std::to_string(deploy->id));
            continue;
        }
        remaining.push_back({TryWeaponInfo{item, row[1]}, row[2]});
    }
    // Stops at ShowCount or when the candidates run out: a ShowCount of 3 with two valid rows
    // yields two guns.
    while (static_cast<int32_t>(result.size()) < deploy->ShowCount && !remaining.empty()) {
        TryWeaponInfo picked;
        RandomItemDeploy(deploy, remaining, result, picked);
        Dbg::Log("removeKey.itemDeploy.id:" + std::to_string(picked.itemDeploy ? picked.itemDeploy->id : 0));
        // Removing the drawn gun is what prevents repetition and what makes the loop end. It is
        // found by its item row pointer, which the candidate and the picked copy share.
        auto it = std::find_if(remaining.begin(), remaining.end(),
                               [&](const Candidate& c) { return c.first.itemDeploy == picked.itemDeploy; });
        if (it == remaining.end()) break;
        remaining.erase(it);
    }
    return result;
}

int32_t UITryWeapon::SpareBullets(int32_t bulletCount, float clipCount) {
    HOTFIX_STATIC(UITryWeapon, SpareBullets, bulletCount, clipCount);
    // The clip size is cut to a whole number first. 90 bullets with a clip of 30 leave 60; 20
    // bullets with the same clip would give -10 and return 0.
    const int32_t spare = bulletCount - static_cast<int32_t>(clipCount);
    return spare > 0 ? spare : 0;
}

bool UITryWeapon::GiveGun(const TryWeaponInfo& info) {
    HOTFIX_STATIC(UITryWeapon, GiveGun, info);
    ItemDeploy* item = info.itemDeploy;
    if (!item) return false;
    std::shared_ptr<ItemSourceData> data = EquipDataMgr::CreateGunData(item->id, 1);
    const GunDeploy* gun = TableMgr::GetDeploy<GunDeploy>(item->tableId);
    // Without a gun row the clip counts as 0, so the full bullet count becomes spare ammunition.
    const int32_t spare = SpareBullets(info.BulletCount, gun ? gun->clipCount : 0.0f);
    if (auto* hero = dynamic_cast<Character*>(GamePlayer::ActiveCharacter()))
        hero->PickUpGun(data, EEquipSlot::WeaponTemporary, spare, true, nullptr);
    // Logged here rather than in OnClick, so another caller of GiveGun gets the pick recorded too.
    BattleLogMgr::OnPickGun(LuckyDraw::MissionId(), LuckyDraw::WaveId(), item->id);
    // True says that the choice held an item; it is returned even when there is no hero to pick
    // the gun up.
    return true;
}

// ---- the pop-up ----

void UITryWeapon::ShowInfo(Action onFinish) {
    HOTFIX_STATIC(UITryWeapon, ShowInfo, onFinish);
    XUI_Manager::Show<UITryWeapon>([finish = std::move(onFinish)](UITryWeapon* view) {
        view->OnEventFinishAction = finish;
        // A view shown again would otherwise still count as picked and ignore taps.
        view->_picked = false;
    });
}

void UITryWeapon::OnEnable() {
    HOTFIX(UITryWeapon, OnEnable);
    XUI_OpenView::OnEnable();
    // Released by OnBeforeClose under the same source.
    GamePause::PauseGame(EPauseFrom::Lucky);
}

void UITryWeapon::OnLoadFinish() {
    HOTFIX(UITryWeapon, OnLoadFinish);
    XUI_OpenView::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UITryWeaponBind>();
    if (!_uiBind) Dbg::LogError("UITryWeapon: the template has no UITryWeaponBind");
}

void UITryWeapon::OnShow() {
    HOTFIX(UITryWeapon, OnShow);
    XUI_OpenView::OnShow();
    UITryWeaponBind* bind = _uiBind.Get();
    engine::GameObject* prefab = bind ? bind->RewardIcon.Get() : nullptr;
    engine::GameObject* root = bind ? bind->RewardIconRoot.Get() : nullptr;
    // The actions stored in the widgets reach the view through this reference and do nothing once
    // it is destroyed.
    engine::Ref<UITryWeapon> self = this;
    for (const TryWeaponInfo& info : RandomWeapon()) {
        if (!prefab || !root) break;
        engine::GameObject* copy = engine::Instantiate(*prefab, root->GetTransform(), false);
        UITryWeaponItemBind* item = copy ? copy->GetComponent<UITryWeaponItemBind>() : nullptr;
        // The clone is unusable without its bind component. Later clones share the template, so
        // the loop ends here.
        if (!item) {
            if (copy) engine::Object::Destroy(copy);
            break;
        }
        copy->SetActive(true);
        // The ad flag is false for all choices of this view, so SetData shows Btn and hides AdBtn
        // where the template has one.
        item->Init(
            info,
            [self](TryWeaponInfo picked) {
                if (UITryWeapon* view = self.Get()) view->OnClick(picked);
            },
            false);
        itemList.push_back(item);
    }
    if (LuckyTryWeaponDeploy* row = MissionRow(); row && bind && bind->Desc) bind->Desc->SetText(row->Desc);
    Sound::PlayUIAudioOneShot(UISoundId::UITryWeapon_Show);
    if (itemList.empty()) {
        // Nothing to choose from: the step ends instead of waiting for a click that cannot come.
        Dbg::LogError("UITryWeapon: no trial gun for mission " + std::to_string(LuckyDraw::MissionId()));
        XUI_Manager::Close(this, nullptr);
        // Returns before auto play, which needs at least one widget.
        return;
    }
    if (MissionAutoPlayMgr::IsAutoSelect()) AutoSelectWeapon();
}

void UITryWeapon::AutoSelectWeapon() {
    HOTFIX(UITryWeapon, AutoSelectWeapon);
    if (itemList.empty()) return;
    // The upper bound is exclusive, so the index fits the list: two widgets give 0 or 1.
    const int32_t index = engine::Random::Range(0, static_cast<int32_t>(itemList.size()));
    engine::Ref<UITryWeaponItemBind> item = itemList[static_cast<size_t>(index)];
    UIEffectUtil::AutoBtnClick(item ? item->Btn.Get() : nullptr, [item] {
        if (UITryWeaponItemBind* choice = item.Get()) choice->OnClick();
    });
}

// Takes the choice by value, so it stays valid when closing destroys the widget that held it.
void UITryWeapon::OnClick(TryWeaponInfo info) {
    HOTFIX(UITryWeapon, OnClick, info);
    if (_picked || !GetGameObject()->ActiveSelf()) return;
    _picked = true;
    // Given before the close, so the hero has the gun by the time the finish callback starts the
    // next step.
    GiveGun(info);
    XUI_Manager::Close(this, nullptr);
}

void UITryWeapon::OnBeforeClose() {
    HOTFIX(UITryWeapon, OnBeforeClose);
    XUI_OpenView::OnBeforeClose();
    GamePause::DoContionueGame(EPauseFrom::Lucky);
}

void UITryWeapon::OnClose(CloseNotify notify) {
    HOTFIX(UITryWeapon, OnClose, notify);
    XUI_OpenView::OnClose(std::move(notify));
    DestroyItems();
    // Moved out and cleared first, so the callback runs once and can open this view again with a
    // new callback.
    Action finish = std::move(OnEventFinishAction);
    OnEventFinishAction = nullptr;
    if (finish) finish();
}

void UITryWeapon::OnDestroyed() {
    HOTFIX(UITryWeapon, OnDestroyed);
    XUI_OpenView::OnDestroyed();
    // Cleans up when the view is destroyed without a close; otherwise the list is already empty.
    DestroyItems();
}

void UITryWeapon::DestroyItems() {
    HOTFIX(UITryWeapon, DestroyItems);
    for (engine::Ref<UITryWeaponItemBind>& item : itemList)
        if (UITryWeaponItemBind* widget = item.Get()) engine::Object::Destroy(widget->GetGameObject());
    itemList.clear();
}
