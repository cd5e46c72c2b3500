#pragma once
// The trial-gun pop-up between waves: a few guns drawn by weight, without repetition, from
// the mission's trial-weapon row; the chosen one goes to the hero's temporary weapon slot
// with its trial ammunition. New choice widgets every showing, destroyed on close. Holds the
// pause source Lucky while open; auto play picks one at random.
//
//   UITryWeapon::ShowInfo([] { NextStep(); });

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/modes/TryWeaponInfo.h"
#include "game/ui/framework/XUI_OpenView.h"

class LuckyTryWeaponDeploy;
class XUI_Button;
class XUI_Image;
class XUI_Text;

// One gun choice: the widget wires its buttons once; a refill changes only its gun, its
// action and its ad flag.
class UITryWeaponItemBind : public engine::Component {
    ENGINE_COMPONENT(UITryWeaponItemBind, engine::Component)
public:
    using ClickAction = std::function<void(TryWeaponInfo)>;

    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Text> Des;
    engine::Ref<XUI_Text> Tyep;
    engine::Ref<XUI_Text> commentText;
    engine::Ref<XUI_Button> AdBtn;

    void Init(TryWeaponInfo info, ClickAction action, bool isAd);
    void SetData();
    void OnClick();
    void OnAdClick();

    const TryWeaponInfo& Info() const { return _info; }
    bool IsAd() const { return _isAd; }

private:
    TryWeaponInfo _info;
    ClickAction _action;
    bool _isAd = false;
    bool _wired = false;
};

class UITryWeaponBind : public engine::Component {
    ENGINE_COMPONENT(UITryWeaponBind, engine::Component)
public:
    engine::Ref<engine::GameObject> RewardIcon;
    engine::Ref<XUI_Text> Desc;
    engine::Ref<XUI_Text> Desc2;
    engine::Ref<engine::GameObject> RewardIconRoot;
};

class UITryWeapon : public XUI_OpenView {
    ENGINE_COMPONENT(UITryWeapon, XUI_OpenView)
public:
    using Action = std::function<void()>;
    // A gun still to be drawn and its weight.
    using Candidate = std::pair<TryWeaponInfo, int32_t>;

    static void ShowInfo(Action onFinish);
    // The active mission's guns, drawn by weight without repetition, in draw order.
    static std::vector<TryWeaponInfo> RandomWeapon();
    static void RandomItemDeploy(LuckyTryWeaponDeploy* deploy, std::vector<Candidate>& remaining,
                                 std::vector<TryWeaponInfo>& result, TryWeaponInfo& picked);
    static bool IsAddTotalProb(const std::vector<Candidate>& remaining, const std::vector<int32_t>& gunRow);
    // The active mission's trial-weapon row, or null.
    static LuckyTryWeaponDeploy* MissionRow();
    // Gives the gun to the hero's temporary slot (shared with the ad pop-up); false for an
    // empty choice.
    static bool GiveGun(const TryWeaponInfo& info);
    // The trial bullets beyond one clip, never below 0.
    static int32_t SpareBullets(int32_t bulletCount, float clipCount);

    void AutoSelectWeapon();
    void OnClick(TryWeaponInfo info);

    UITryWeaponBind* Bind() const { return _uiBind.Get(); }
    const std::vector<engine::Ref<UITryWeaponItemBind>>& Items() const { return itemList; }
    Action OnEventFinishAction;

    void OnLoadFinish() override;
    void OnShow() override;
    void OnClose(CloseNotify notify) override;
    void OnBeforeClose() override;
    void OnEnable() override;
    void OnDestroyed() override;

private:
    void DestroyItems();

    engine::Ref<UITryWeaponBind> _uiBind;
    std::vector<engine::Ref<UITryWeaponItemBind>> itemList;
    bool _picked = false;
};
