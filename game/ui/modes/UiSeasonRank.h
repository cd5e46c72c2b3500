#pragma once
// The "Rank" tab page of the season window: the season score, the bar to the next score
// box, the rank list fetched when the window opened with the player's own row, and a
// button listing the rewards by rank range.
//
//   UiSeasonRank::Show(seasonId, myRank, rankList, content, [](UiSeasonRank* page) { ... });
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/RankListItemData.h"
#include "game/ui/framework/XUI_Instance.h"

class UIRankListBind;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class Transform;
}

class UiSeasonRankBind : public engine::Component {
    ENGINE_COMPONENT(UiSeasonRankBind, engine::Component)
public:
    engine::Ref<XUI_Text> TotalScore;
    engine::Ref<XUI_Text> BarText;
    engine::Ref<XUI_Image> NextScoreBar;
    engine::Ref<XUI_Image> NextBox;
    engine::Ref<XUI_Button> BtnReward;
    engine::Ref<UIRankListBind> RankList;
};

class UiSeasonRank : public XUI_Instance {
    ENGINE_COMPONENT(UiSeasonRank, XUI_Instance)
public:
    static void Show(int32_t seasonId, int32_t myRank, const std::vector<RankListItemData>& rankList,
                     engine::Transform* parent, std::function<void(UiSeasonRank*)> callBack);
    void Refresh();
    void OnClickRankReward();

    UiSeasonRankBind* Bind() const { return bind_.Get(); }
    const std::vector<RankListItemData>& RankList() const { return rankList; }

    void OnLoadFinish() override;

private:
    int32_t seasonId = 0;
    engine::Ref<UiSeasonRankBind> bind_;
    std::vector<RankListItemData> rankList;
    RankListItemData mine;
    int32_t myRank = 0;
};
