/*
 * Draws one hero's card and passes its clicks on to whoever filled it. The pooled view holds the
 * hero's id and the click callback, while the bind component on the same GameObject holds the
 * widgets and does the drawing. The view looks the bind up once loading finishes, so a refresh or
 * selection before that changes no widget. A refresh flows from view to bind; after it, the bind
 * updates the equipped mark itself when the "OnSwitchHero" event arrives. Being equipped and being
 * viewed are separate states with separate marks.
 */
#include "game/ui/herogun/UIHeroItem.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/script/Hotfix.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "game/config/RoleDeploy.h"
#include "game/config/StreetDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/modes/StreetDataMgr.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Image.h"
#include "game/ui/framework/XUI_Text.h"
#include "game/ui/framework/XUI_Utility.h"

ENGINE_REGISTER_COMPONENT(UIHeroItemBind) {
    r.Field("itemButton", &UIHeroItemBind::itemButton);
    r.Field("levelText", &UIHeroItemBind::levelText);
    r.Field("heroNameText", &UIHeroItemBind::heroNameText);
    r.Field("heroImage", &UIHeroItemBind::heroImage);
    r.Field("selectedImage", &UIHeroItemBind::selectedImage);
    r.Field("lockObject", &UIHeroItemBind::lockObject);
    r.Field("streetNameText", &UIHeroItemBind::streetNameText);
    r.Field("unlockObject", &UIHeroItemBind::unlockObject);
    r.Field("fightNumber", &UIHeroItemBind::fightNumber);
    r.Field("animRootTrans", &UIHeroItemBind::animRootTrans);
    r.Field("viewingMark", &UIHeroItemBind::viewingMark);
    r.Field("unlockPriceRoot", &UIHeroItemBind::unlockPriceRoot);
    r.Field("unlockPriceText", &UIHeroItemBind::unlockPriceText);
    r.Field("checkInUnlockText", &UIHeroItemBind::checkInUnlockText);
}

ENGINE_REGISTER_COMPONENT(UIHeroItem) {}

namespace {

// Touches the object only when its own active flag differs, so repeated refreshes cause no
// needless switches; a null object is skipped.
void Show(engine::GameObject* go, bool on) {
    if (go && go->ActiveSelf() != on) go->SetActive(on);
}
void ShowText(XUI_Text* text, bool on) {
    if (text) text->SetActiveByCanvasGroup(on);
}
void ShowImage(XUI_Image* image, bool on) {
    if (image) image->SetActiveByCanvasGroup(on);
}

}  // namespace

void UIHeroItemBind::OnCreate() {
    HOTFIX(UIHeroItemBind, OnCreate);
    // Paired with the removal in OnDestroyed, which must name the same event and method to match
    // this listener.
    GameEventCenter::AddListener("OnSwitchHero", EventListener(this, &UIHeroItemBind::OnSwitchHero));
}

void UIHeroItemBind::OnDestroyed() {
    HOTFIX(UIHeroItemBind, OnDestroyed);
    GameEventCenter::RemoveListener("OnSwitchHero", EventListener(this, &UIHeroItemBind::OnSwitchHero));
    // The bob loops without end, so it has to be stopped here rather than left to finish.
    _tween.Kill();
    engine::Component::OnDestroyed();
}

// With no hero or no table row it logs and returns early, leaving the widgets as they were. The id
// is stored before that check, so a null hero still sets it to 0.
void UIHeroItemBind::Refresh(HeroDataMgr::HeroInfo* heroInfo) {
    HOTFIX(UIHeroItemBind, Refresh, heroInfo);
    HeroInfo = heroInfo;
    _heroId = heroInfo ? heroInfo->HeroId : 0;
    const RoleDeploy* row = heroInfo ? heroInfo->Deploy : nullptr;
    if (!row) {
        Dbg::LogError("UIHeroItem: no hero to draw");
        return;
    }
    if (XUI_Text* t = heroNameText.Get()) t->SetText(engine::Format("{0}\n{1}", row->name, row->nick));
    XUI_Utility::SetSprite(heroImage.Get(), EImagePath::IconHero, row->heroViewImage, false);

    ShowImage(selectedImage.Get(), false);
    // A card can be refilled for another hero, so any bob and viewing mark from the previous one
    // are cleared first.
    BSelect(false);

    const StreetInfo* street = StreetDataMgr::GetStreetInfo(row->streetId);
    // The level is the number of entries in the street's LevelUpInfo: three entries give "LV.3",
    // and no street gives "LV.0".
    if (XUI_Text* t = levelText.Get()) t->SetText("LV." + std::to_string(street ? street->LevelUpInfo.Size() : 0));

    const bool unlocked = HeroDataMgr::CheckHeroUnlocked(heroInfo->HeroId);
    Show(lockObject.Get(), !unlocked);
    Show(unlockObject.Get(), unlocked);
    if (unlocked) {
        // Large numbers are shortened, for example 12345 becomes "12.3K".
        if (XUI_Text* t = fightNumber.Get()) t->SetText(XUI_Utility::TransNumTo_K_M(heroInfo->FightNumber));
    } else {
        // Each named case sets all three hints, on or off, so one shown for an earlier hero does
        // not linger beside the new one.
        switch (row->wayToUnlock) {
            case EWayToUnlock::SignUp:
                Show(unlockPriceRoot.Get(), false);
                ShowText(streetNameText.Get(), false);
                ShowText(checkInUnlockText.Get(), true);
                break;
            case EWayToUnlock::Money:
                Show(unlockPriceRoot.Get(), true);
                ShowText(streetNameText.Get(), false);
                ShowText(checkInUnlockText.Get(), false);
                if (XUI_Text* t = unlockPriceText.Get()) t->SetText(std::to_string(row->unlockPrice));
                break;
            case EWayToUnlock::Street: {
                Show(unlockPriceRoot.Get(), false);
                ShowText(checkInUnlockText.Get(), false);
                ShowText(streetNameText.Get(), true);
                const StreetListDeploy* s = TableMgr::GetDeploy<StreetListDeploy>(row->streetId);
                if (XUI_Text* t = streetNameText.Get()) t->SetText(s ? s->streetName : std::string());
                break;
            }
            default: break;  // bought in the skin window only: the lock alone
        }
    }
    ShowImage(selectedImage.Get(), heroInfo->HeroId == HeroDataMgr::GetCurEquipHero());
}

// Any running bob is killed first, so selecting twice never leaves two tweens moving the same
// root.
void UIHeroItemBind::BSelect(bool value) {
    HOTFIX(UIHeroItemBind, BSelect, value);
    _bSelect = value;
    _tween.Kill();
    _tween = {};
    engine::RectTransform* root = animRootTrans.Get();
    if (value) {
        engine::Ref<engine::RectTransform> rootRef = root;
        // Both tween callbacks share this number and outlive the call, hence the shared pointer.
        // It swings between -1 and 1, moving the root from -BobHeight to +BobHeight and back, each
        // way taking BobSeconds.
        auto v = std::make_shared<float>(-1.0f);
        _tween = engine::Tweens::To([v] { return *v; },
                                    [v, rootRef](float x) {
                                        *v = x;
                                        if (engine::RectTransform* r = rootRef.Get())
                                            r->SetAnchoredPosition(engine::Vector2(0, BobHeight * x));
                                    },
                                    1.0f, BobSeconds)
                     .SetLoops(-1, engine::LoopType::Yoyo);
        ShowImage(viewingMark.Get(), true);
    } else {
        // Killing the tween leaves the root at whatever height it had reached, so it is put back
        // to rest.
        if (root) root->SetAnchoredPosition(engine::Vector2(0, 0));
        ShowImage(viewingMark.Get(), false);
    }
}

void UIHeroItemBind::OnSwitchHero(const EventArg& arg) {
    HOTFIX(UIHeroItemBind, OnSwitchHero, arg);
    // Id 0 means no hero is drawn, and the first test keeps such a card from matching an equipped
    // id of 0. The event's argument is not read.
    ShowImage(selectedImage.Get(), _heroId != 0 && _heroId == HeroDataMgr::GetCurEquipHero());
}

UIHeroItem* UIHeroItem::Create(engine::Transform* parent) {
    HOTFIX_STATIC(UIHeroItem, Create, parent);
    return XUI_CacheInstance::CreateInstFromPool<UIHeroItem>(parent);
}

void UIHeroItem::OnLoadFinish() {
    HOTFIX(UIHeroItem, OnLoadFinish);
    XUI_CacheInstance::OnLoadFinish();
    _bind = GetGameObject()->GetComponent<UIHeroItemBind>();
    UIHeroItemBind* bind = _bind.Get();
    // Without the bind no click is wired, and later refreshes still store the id and callback but
    // draw nothing.
    if (!bind) {
        Dbg::LogError("UIHeroItem: the template has no UIHeroItemBind");
        return;
    }
    if (XUI_Button* b = bind->itemButton.Get()) b->onClick.AddListener(this, &UIHeroItem::OnClick);
}

int32_t UIHeroItem::GetMaxCacheCount() {
    HOTFIX(UIHeroItem, GetMaxCacheCount);
    return 7;
}

void UIHeroItem::Refresh(HeroDataMgr::HeroInfo* heroInfo, ClickAction clickAction) {
    HOTFIX(UIHeroItem, Refresh, heroInfo, clickAction);
    _heroId = heroInfo ? heroInfo->HeroId : 0;
    if (UIHeroItemBind* bind = _bind.Get()) bind->Refresh(heroInfo);
    // Replaces the callback of the previous refresh, even when the hero is null; an empty one
    // makes clicks do nothing.
    _onClick = std::move(clickAction);
}

HeroDataMgr::HeroInfo* UIHeroItem::HeroInfo() const {
    HOTFIX(UIHeroItem, HeroInfo);
    // Looks the hero up by id on each call instead of keeping the pointer given to Refresh; null
    // while no hero is set.
    return _heroId ? HeroDataMgr::GetHeroInfoById(_heroId) : nullptr;
}

void UIHeroItem::OnClick() {
    HOTFIX(UIHeroItem, OnClick);
    // Hands over the card itself, so one callback can serve many cards and ask each for its hero.
    if (_onClick) _onClick(this);
}

bool UIHeroItem::BSelect() const {
    HOTFIX(UIHeroItem, BSelect);
    UIHeroItemBind* bind = _bind.Get();
    // The selection is kept only in the bind, so a card without one reads as not selected.
    return bind && bind->BSelect();
}

void UIHeroItem::BSelect(bool value) {
    HOTFIX(UIHeroItem, BSelect, value);
    if (UIHeroItemBind* bind = _bind.Get()) bind->BSelect(value);
}
