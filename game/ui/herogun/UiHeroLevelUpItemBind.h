#pragma once
// The detail of one street talent: its icon, description and values, and the buttons
// that unlock it with talent points (item 6) or raise it with diamonds (item 2) by one
// step or by up to ten. Every change is animated pair by pair ([old, new] level): the
// value counts up, the bar fills, the value pulses and an arrow rises; a tap on the
// cover skips to the final values. The talent window's detail and the ability list's
// rows.
//
//   item->Refresh(streetId, index);

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/modes/StreetDataMgr.h"

class AbilityDeploy;
class XUI_Button;
class XUI_Image;
class XUI_Text;

class UiHeroLevelUpItemBind : public engine::Component {
    ENGINE_COMPONENT(UiHeroLevelUpItemBind, engine::Component)
public:
    static constexpr int32_t PointItem = 6;
    static constexpr int32_t DiamondItem = 2;
    static constexpr int32_t TenSteps = 10;

    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Image> ProcessBarFg;
    engine::Ref<engine::GameObject> ProcessBar;
    engine::Ref<XUI_Image> processBarGreen;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Image> iconLevelUp;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Text> Value;
    engine::Ref<XUI_Button> UnLock;
    engine::Ref<XUI_Button> LvUp;
    engine::Ref<XUI_Button> LvUp10;
    engine::Ref<XUI_Text> LvUpCost;
    engine::Ref<XUI_Text> LvUp10Cost;
    engine::Ref<XUI_Text> FullValue;
    engine::Ref<XUI_Text> lvUpCostGray;
    engine::Ref<XUI_Text> lvUp10CostGray;
    engine::Ref<XUI_Text> Level1Value;
    engine::Ref<XUI_Text> UnlockCost;
    engine::Ref<engine::GameObject> levelUpRoot;
    engine::Ref<engine::GameObject> unlockRoot;
    engine::Ref<engine::GameObject> grayButtonRoot;
    engine::Ref<XUI_Image> unlockIcon;
    engine::Ref<XUI_Text> unlockAbilityNameText;
    engine::Ref<XUI_Image> levelUpArrow;
    engine::Ref<XUI_Button> touchToSkipAnim;

    void Refresh(int32_t streetId, int32_t index);
    void OnClickUnlock();
    void OnClickLevelUp();
    void OnClickLevelUp10();
    void PlayQueue();
    void PlayLevelUpAnimOnce(int32_t oldLevel, int32_t newLevel, std::function<void()> callback);
    void SkipLVUpAnim();
    void KillTweener();

    int32_t StreetId() const { return _streetId; }
    int32_t Index() const { return _index; }
    StreetDataMgr::AbilityState State() const { return _state; }
    const std::deque<std::pair<int32_t, int32_t>>& AbilityValueQueue() const { return _abilityValueQueue; }
    const std::vector<engine::Tween>& Tweeners() const { return _tweeners; }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    // The talent's text at a (fractional) level.
    std::string TextAt(float level) const;
    const AbilityDeploy* Deploy() const;
    int32_t CurrentLevel() const;
    float FillOf(float level) const;

    int32_t _streetId = 0;
    int32_t _index = 0;
    StreetDataMgr::AbilityState _state = StreetDataMgr::AbilityState::UNKNOWN;
    std::vector<engine::Tween> _tweeners;
    std::deque<std::pair<int32_t, int32_t>> _abilityValueQueue;
};
