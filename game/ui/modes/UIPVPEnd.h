#pragma once
// The versus result screen over the mission: the two players' cards, the trophy bar moved
// between the tiers, the rewards revealed one by one, and the button back to the city.
//
//   UIPVPEnd::Show(addCup, rewards);   // both already given by the settlement
//
// Main thread only.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/progress/ItemIconData.h"
#include "game/ui/framework/XUI_Instance.h"

class UiItemIcon;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UIPVPEndItem : public engine::Component {
    ENGINE_COMPONENT(UIPVPEndItem, engine::Component)
public:
    engine::Ref<XUI_Image> head;
    engine::Ref<XUI_Text> nick;
    engine::Ref<XUI_Text> Cup;
    engine::Ref<XUI_Text> score;
    engine::Ref<XUI_Text> desc;
};

class UIPVPEndBind : public engine::Component {
    ENGINE_COMPONENT(UIPVPEndBind, engine::Component)
public:
    engine::Ref<engine::Transform> RankRoot;
    engine::Ref<XUI_Image> prevTierIcon;
    engine::Ref<XUI_Text> prevTierCup;
    engine::Ref<XUI_Image> nextTierIcon;
    engine::Ref<XUI_Text> nextTierCup;
    engine::Ref<XUI_Image> cupBar;
    engine::Ref<UIPVPEndItem> player;
    engine::Ref<UIPVPEndItem> enemy;
    engine::Ref<engine::Transform> grid;
    engine::Ref<XUI_Button> CloseButton;
    engine::Ref<engine::GameObject> VictorRoot;
    engine::Ref<engine::GameObject> FailRoot;
    engine::Ref<engine::Transform> verticalGroup;
    engine::Ref<engine::Transform> TitleTrans;
    engine::Ref<engine::Transform> RewardTrans;
    engine::Ref<engine::Transform> PlayerTrans;
    engine::Ref<engine::Transform> EnemyTrans;
};

class UIPVPEnd : public XUI_Instance {
    ENGINE_COMPONENT(UIPVPEnd, XUI_Instance)
public:
    // One show, as asked (the settlement's tests read them).
    struct ShowArgs {
        int32_t addCup = 0;
        std::vector<ItemIconData> rewards;
    };

    static void Show(int32_t addCup, std::vector<ItemIconData> reward);
    void UpdateUI(int32_t addCup, const std::vector<ItemIconData>& reward);
    // The tier display for a trophy count: its tier and the next one, the bar's fill.
    void SetRankImg(int32_t cup);
    // The share of the tier's span reached; 1 in the highest tier or for a span not above 0.
    static float GetPercent(int32_t cup);
    void PlayRankAnim(int32_t addCup);
    // Leaves the result as its button does; false when none was shown or no mission runs.
    static bool Close();
    void OnClickClose();

    UIPVPEndBind* Bind() const { return _uiBind.Get(); }
    const std::vector<engine::Ref<UiItemIcon>>& RewardIcons() const { return _rewardIcons; }
    bool AnimDone() const { return _animDone; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

    // Only the newest few are kept: the records are read by tests and tools.

    static constexpr size_t ShownKept = 32;

    static inline std::vector<ShowArgs> Shown;

private:
    engine::Routine ShowAnim(int32_t addCup);
    void Pop(engine::GameObject* widget);
    void RecycleIcons();

    engine::Ref<UIPVPEndBind> _uiBind;
    std::vector<engine::Ref<UiItemIcon>> _rewardIcons;
    std::vector<engine::Ref<UiItemIcon>> _firstRewardIcons;
    engine::RoutineHandle _anim;
    bool _animDone = false;
};
