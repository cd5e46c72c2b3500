#pragma once
// The hero tab page of the main city: one list item per street, the panel of the hero
// viewed (combat power, attack, hit points, skill, name, portrait, talent level and
// stars, spoken line), its 3D preview or skill video, and the buttons that choose the
// battle hero, unlock a hero with diamonds and open the talent window, the ability
// list, the skin window and the description.
//
//   UiHeroView::ShowHeroByStreet(2, true);   // the go-to jump: street 2, with the finger

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/kernel/GameEventCenter.h"
#include "game/progress/HeroDataMgr.h"
#include "game/ui/framework/XUI_FullView.h"
#include "game/ui/herogun/UIHeroItem.h"

class StreetToggles;
class UiHeroStarBind;
class XUI_Button;
class XUI_Image;
class XUI_Text;
namespace engine {
class Transform;
class VideoPlayer;
}  // namespace engine

class UiHeroViewBind : public engine::Component {
    ENGINE_COMPONENT(UiHeroViewBind, engine::Component)
public:
    engine::Ref<XUI_Image> GuideArea;
    engine::Ref<engine::Transform> ModelSlot;
    engine::Ref<XUI_Text> FightNumber;
    engine::Ref<XUI_Text> Atk;
    engine::Ref<XUI_Text> Hp;
    engine::Ref<XUI_Image> SkillIcon;
    engine::Ref<XUI_Button> SkillButton;
    engine::Ref<engine::GameObject> VideoInfo;
    engine::Ref<XUI_Text> VideoName;
    engine::Ref<XUI_Text> VideoDesc;
    engine::Ref<engine::VideoPlayer> VideoPlayer;
    engine::Ref<XUI_Text> HeroName;
    engine::Ref<XUI_Text> HeroNick;
    engine::Ref<XUI_Text> HeroLevel;
    engine::Ref<UiHeroStarBind> HeroStar;
    engine::Ref<XUI_Button> BtnHelp;
    engine::Ref<engine::GameObject> LevelUpFinger;
    engine::Ref<XUI_Button> BtnLevelUp;
    engine::Ref<XUI_Button> BtnLevelUpList;
    engine::Ref<XUI_Button> BtnEquip;
    engine::Ref<XUI_Text> StreetName;
    engine::Ref<XUI_Text> HeroSay;
    engine::Ref<XUI_Image> StreetBg;
    engine::Ref<XUI_Image> Hero2D;
    engine::Ref<StreetToggles> streetToggles;
    engine::Ref<XUI_Image> heroLockIcon;
    engine::Ref<XUI_Image> skillButtonHighlighted;
    engine::Ref<engine::Transform> heroItemGrid;
    engine::Ref<XUI_Button> selectButton;
    engine::Ref<XUI_Image> levelUpButtonRedDot;
    engine::Ref<XUI_Button> unlockButton;
    engine::Ref<XUI_Text> unlockCostText;
    engine::Ref<XUI_Image> newSkinImage;
};

class UiHeroView : public XUI_MainCityTab {
    ENGINE_COMPONENT(UiHeroView, XUI_MainCityTab)
public:
    static constexpr const char* GuideAreaName = "HERO_PROP_AREA";
    static constexpr float SlideSeconds = 0.5f;
    // The locked portrait's tint (32 of 255 on each colour).
    static constexpr float LockedTint = 0.1254902f;

    // The go-to jump: turns the street's toggle on in the loaded page and shows the
    // finger hint when showFinger, hides it otherwise.
    static void ShowHeroByStreet(int32_t streetId, bool showFinger);

    void OnSwitch(bool on) override;

    void RefreshHeroList();
    void RefreshHeroInfo();
    void RefreshCurPanel();
    void RefreshModel(bool unused = false);
    void ShowVideo(bool show);
    void HidePlayingVideo();
    void PlayHeroSlideInAnim();
    void KillTweener();
    void DestroyHeroItems();
    void SetLevelUpButtonRedDot();
    void OnStreetChanged(int32_t streetId);
    void OnSwitchHero(const EventArg& arg);

    void OnClickHeroItem(UIHeroItem* item);
    void OnClickSelectButton();
    void OnClickUnlockButton();
    void OnClickLevelUp();
    void OnClickLevelUpList();
    void OnClickEquip();
    void OnClickHelp();
    void OnClickSkill();

    UiHeroViewBind* Bind() const { return _bind.Get(); }
    const std::vector<engine::Ref<UIHeroItem>>& HeroItems() const { return _heroItemsList; }
    // The cached record of the hero viewed (looked up by id, so a rebuilt cache is safe).
    HeroDataMgr::HeroInfo* CurViewingHeroInfo() const;
    UIHeroItem* CurViewingItem() const { return _curViewingUIHeroItem.Get(); }
    engine::Tween StreetBgTweener() const { return _streetBGTweener; }
    engine::Tween HeroImageTweener() const { return _heroImageTweener; }

    void OnLoadFinish() override;
    void OnDestroyed() override;

private:
    int32_t ViewedStreet() const;

    engine::Ref<UiHeroViewBind> _bind;
    engine::Tween _streetBGTweener;
    engine::Tween _heroImageTweener;
    std::vector<engine::Ref<UIHeroItem>> _heroItemsList;
    int32_t _curViewingHeroId = 0;
    engine::Ref<UIHeroItem> _curViewingUIHeroItem;
};
