#pragma once
// One entry of the hero list: the portrait, name and talent level of a street's current
// hero, its combat power (unlocked) or how it is unlocked (locked), the battle-hero mark
// (kept up to date through "OnSwitchHero") and, for the entry being viewed, a bobbing
// root with the viewing mark. A pooled item (cap 7).
//
//   UIHeroItem* item = UIHeroItem::Create(grid);
//   item->Refresh(info, [this](UIHeroItem* i) { OnClickHeroItem(i); });
//   item->BSelect(true);

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/kernel/GameEventCenter.h"
#include "game/progress/HeroDataMgr.h"
#include "game/ui/framework/XUI_CacheInstance.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class UIHeroItemBind : public engine::Component {
    ENGINE_COMPONENT(UIHeroItemBind, engine::Component)
public:
    // The bob: 7 units up and down, 0.3 s a way.
    static constexpr float BobHeight = 7.0f;
    static constexpr float BobSeconds = 0.3f;

    engine::Ref<XUI_Button> itemButton;
    engine::Ref<XUI_Text> levelText;
    engine::Ref<XUI_Text> heroNameText;
    engine::Ref<XUI_Image> heroImage;
    engine::Ref<XUI_Image> selectedImage;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<XUI_Text> streetNameText;
    engine::Ref<engine::GameObject> unlockObject;
    engine::Ref<XUI_Text> fightNumber;
    engine::Ref<engine::RectTransform> animRootTrans;
    engine::Ref<XUI_Image> viewingMark;
    engine::Ref<engine::GameObject> unlockPriceRoot;
    engine::Ref<XUI_Text> unlockPriceText;
    engine::Ref<XUI_Text> checkInUnlockText;

    HeroDataMgr::HeroInfo* HeroInfo = nullptr;

    void Refresh(HeroDataMgr::HeroInfo* heroInfo);
    bool BSelect() const { return _bSelect; }
    void BSelect(bool value);
    void OnSwitchHero(const EventArg& arg);

    void OnCreate() override;
    void OnDestroyed() override;

    engine::Tween _tween;

private:
    bool _bSelect = false;
    // The hero drawn, by id: the event handler never reads a rebuilt cache's record.
    int32_t _heroId = 0;
};

class UIHeroItem : public XUI_CacheInstance {
    ENGINE_COMPONENT(UIHeroItem, XUI_CacheInstance)
public:
    using ClickAction = std::function<void(UIHeroItem*)>;

    static UIHeroItem* Create(engine::Transform* parent);
    void Refresh(HeroDataMgr::HeroInfo* heroInfo, ClickAction clickAction);
    void OnClick();

    bool BSelect() const;
    void BSelect(bool value);
    // The cached record of the hero shown, looked up by id (the cache is rebuilt at every
    // main-city entry).
    HeroDataMgr::HeroInfo* HeroInfo() const;
    void HeroInfo(HeroDataMgr::HeroInfo* info) { _heroId = info ? info->HeroId : 0; }
    UIHeroItemBind* Bind() const { return _bind.Get(); }

    void OnLoadFinish() override;
    int32_t GetMaxCacheCount() override;

private:
    engine::Ref<UIHeroItemBind> _bind;
    int32_t _heroId = 0;
    ClickAction _onClick;
};
