#pragma once
// The result screen of a street mission: the street's hero, a victory or failure header,
// the waves passed, the share of the street beaten, the reward icons, the buffs the next
// mission number brings (first full pass only), the ad that doubles every reward, and the
// back button. The mission has granted and recorded everything before; the screen grants
// only the ad bonus and leaves the gold total for the main city's gold animation.
//
//   UIMissionEnd::ShowInfo(mission->MissionDeploy(), endData);  // paused (Dead) until closed
//
// The show sequence runs on real time while the game is paused. Closing returns to the
// main city after a full pass and opens the get-stronger links otherwise.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/missions/Mission.h"
#include "game/platform/AdMgr.h"
#include "game/ui/framework/XUI_Instance.h"

class MissionDeploy;
class UiItemIcon;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class GameObject;
class RectMask2D;
class Transform;
}  // namespace engine

// The widgets of the result template.
class UIMissionEndBind : public engine::Component {
    ENGINE_COMPONENT(UIMissionEndBind, engine::Component)
public:
    engine::Ref<XUI_Button> BtnAd;
    engine::Ref<XUI_Button> BtnBack;
    engine::Ref<XUI_Text> PassDesc;
    engine::Ref<XUI_Text> WaveText;
    engine::Ref<XUI_Text> MultipleText;
    engine::Ref<XUI_Image> HeroImg;
    engine::Ref<engine::Transform> NormalRewardGrid;
    engine::Ref<engine::Transform> BuffRewardGrid;
    engine::Ref<engine::GameObject> VictorRoot;
    engine::Ref<engine::GameObject> FailRoot;
    engine::Ref<engine::GameObject> TitleRoot;
    engine::Ref<engine::Transform> stageRoot;
    engine::Ref<engine::Transform> rewardRoot;
    engine::Ref<engine::Transform> BuffRoot;
    engine::Ref<engine::GameObject> BuffPanel;
    engine::Ref<engine::RectMask2D> Mask;
};

class UIMissionEnd : public XUI_Instance {
    ENGINE_COMPONENT(UIMissionEnd, XUI_Instance)
public:
    // The language key of the share of the street beaten ({0}: the percentage).
    static constexpr const char* PassDescKey =
        "You've surpassed \t\n <size=75><color=#FFEE00>{0}%</color></size> \t\n blocks of gangs";

    static void ShowInfo(const MissionDeploy* missionDeploy, const Mission::MissionEndData& data);
    void SetInfo(bool allPass, int32_t waveId, bool firstPass, std::vector<ItemIconData>& normalRewards);
    // The buffs that the next mission number adds to the pools and no mission up to the
    // current number has.
    std::vector<int32_t> GetNextChapterNewBuffs() const;
    int64_t CalculateTotalGold() const;
    engine::Routine ShowAnim(std::vector<engine::Ref<UiItemIcon>> buffIcons, std::vector<engine::Ref<UiItemIcon>> items,
                             int32_t waveId, float passPercent);
    void PlayAni(engine::GameObject* widget);
    void OnClickAd();
    void DoAd(float factor);
    void OnAdOver(EAdType adType, float extraRewardFactor);
    void BackToCity(std::function<void()> callback);
    void DestoryRewardIcons();
    void DestroyBuffIcons();

    UIMissionEndBind* Bind() const { return _uiBind.Get(); }
    const std::vector<engine::Ref<UiItemIcon>>& RewardIcons() const { return _rewardIcons; }
    const std::vector<engine::Ref<UiItemIcon>>& NewBuffIcons() const { return _newBuffIcons; }
    bool CanAd() const { return _canAd; }
    const Mission::MissionEndData& Data() const { return _data; }
    // The show sequence reached its end (the back button is shown).
    bool AnimDone() const { return _animDone; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

private:
    void OnClickBack();
    void SetPassText(int32_t percent);

    engine::Ref<UIMissionEndBind> _uiBind;
    const MissionDeploy* _missionDeploy = nullptr;
    Mission::MissionEndData _data;
    std::vector<engine::Ref<UiItemIcon>> _rewardIcons;
    std::vector<engine::Ref<UiItemIcon>> _newBuffIcons;
    bool _canAd = false;
    bool _animDone = false;
    engine::RoutineHandle _anim;
    std::vector<engine::Tween> _tweens;
};
