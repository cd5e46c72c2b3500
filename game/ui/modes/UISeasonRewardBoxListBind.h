#pragma once
// The season's score-box strip, inside the reward page and the box pop-up: a bar as wide
// as the boxes need, one box icon per box placed by the score it needs, and under it the
// name and contents of the selected box.
//
//   strip->Refresh(seasonId);                  // page: boxes clickable, next box selected
//   strip->RefreshInReward(seasonId, boxId);   // pop-up: the bar fills up to that box
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/ui/modes/UiSeasonRewardIcon.h"

class UiItemIcon;
class XUI_Image;
class XUI_Text;

namespace engine {
class Transform;
}

class UISeasonRewardBoxListBind : public engine::Component {
    ENGINE_COMPONENT(UISeasonRewardBoxListBind, engine::Component)
public:
    using Box = SeasonDataMgr::SeasonRewardInfo;

    engine::Ref<XUI_Image> RewardBarBg;
    engine::Ref<XUI_Image> RewardBar;
    engine::Ref<engine::Transform> BoxGrid;
    engine::Ref<engine::Transform> RewardGrid;
    engine::Ref<XUI_Text> BoxName;
    engine::Ref<XUI_Text> BoxArea;
    float BoxSplitWidth = 60.0f;

    void Refresh(int32_t seasonId);
    void RefreshInReward(int32_t seasonId, int32_t curRewardId);
    void RefreshBoxList(int32_t seasonId, UiSeasonRewardIconBind::ClickAction onClick);
    void OnClickReward(const Box& box);

    const std::vector<engine::Ref<UiSeasonRewardIcon>>& BoxItems() const { return boxItems; }
    const std::vector<engine::Ref<UiItemIcon>>& RewardItems() const { return rewardItems; }
    int32_t MaxScore() const { return maxScore; }

    void OnDestroyed() override;

private:
    void RecycleBoxes();
    void RecycleRewards();
    // score / maxScore; full when the last box needs nothing.
    float Ratio(int64_t score) const;

    std::vector<engine::Ref<UiSeasonRewardIcon>> boxItems;
    std::vector<engine::Ref<UiItemIcon>> rewardItems;
    std::vector<Box> boxes;  // the strip's boxes, by id
    int32_t maxScore = 0;
    engine::Tween barTween;
};
