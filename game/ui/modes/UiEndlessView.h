#pragma once
// The endless mode's entry screen: time left in the day, the best score, the day's street,
// lucky gun and lucky hero with their score bonus, and the day's rank list; the fight
// button starts the run through the pre-battle loadout.
//
//   UiEndlessView::Show([] { /* the caller's toggles back */ });   // or TaskShow() from a task
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_OpenView.h"

class UIRankListBind;
class UiItemIcon;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class Transform;
}

class UiEndlessViewBind : public engine::Component {
    ENGINE_COMPONENT(UiEndlessViewBind, engine::Component)
public:
    engine::Ref<XUI_Text> TimeLeft;
    engine::Ref<XUI_Text> BestScore;
    engine::Ref<XUI_Button> RewardPreview;
    engine::Ref<XUI_Image> StreetBgImage;
    engine::Ref<XUI_Image> LuckyGunImage;
    engine::Ref<XUI_Image> luckyGunGuideArea;
    engine::Ref<XUI_Text> luckyGunNameText;
    engine::Ref<XUI_Text> LuckyGunFactorText;
    engine::Ref<XUI_Button> FightBtn;
    engine::Ref<XUI_Button> HelpBtn;
    engine::Ref<XUI_Image> Finger;
    engine::Ref<UIRankListBind> Rank;
    engine::Ref<XUI_Button> closeBtn;
    engine::Ref<XUI_Image> luckyHeroIcon;
    engine::Ref<engine::Transform> luckyGunIconRoot;
    engine::Ref<XUI_Text> luckyHeroFactorText;
};

class UiEndlessView : public XUI_OpenView {
    ENGINE_COMPONENT(UiEndlessView, XUI_OpenView)
public:
    // The server's day starts at this midnight of UTC+8, and every 86400 s after.
    static constexpr int64_t DayEpoch = 1592150400;
    static constexpr float UpdateInterval = 0.5f;
    static constexpr int32_t StreetMissionId = 101;
    static constexpr int32_t MissionId = 1000;

    static void Show(std::function<void()> closeAction);
    // From a task link: no close action, and the finger hint.
    static void TaskShow();
    void RefreshAll();
    void ShowFinger();
    void OnClickFight();
    void OnClickRewardPreview();
    void OnClickHelp();
    void OnClickClose();
    // A score bonus as the screen shows it: (factor - 1) as a whole percent of two digits.
    static std::string FactorText(float factor);

    UiEndlessViewBind* Bind() const { return _bind.Get(); }
    UiItemIcon* LuckyGunIcon() const;

    void OnLoadFinish() override;
    void Update() override;
    void OnClose(CloseNotify notify) override;

private:
    void PeriodicUpdate();

    engine::Ref<UiEndlessViewBind> _bind;
    std::function<void()> _closeAction;
    engine::Ref<UiItemIcon> _luckyGunIcon;
    float _lastUpdateTime = -1.0f;
    std::string lastDt;
    // Bumped by every refresh: a rank answer of an older one is dropped.
    int32_t _fetch = 0;
};

// The endless rules pop-up: what its template holds.
class UiEndlessRuleBind : public engine::Component {
    ENGINE_COMPONENT(UiEndlessRuleBind, engine::Component)
public:
    engine::Ref<XUI_Button> CloseBtn;
    engine::Ref<XUI_Button> CloseBg;
};

class UiEndlessRule : public XUI_OpenView {
    ENGINE_COMPONENT(UiEndlessRule, XUI_OpenView)
public:
    static void Show();
    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

private:
    void OnClickClose();
    std::vector<engine::Ref<UiItemIcon>> _rewardIcons;
};
