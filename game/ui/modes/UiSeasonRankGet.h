#pragma once
// The pop-up of a season rank reward just granted, after the season ended: the season's
// name and banner, the player's final row and the items of the reward for that rank.
// The reward queue opens it; its continuation runs once the pop-up has closed.
//
//   UiSeasonRankGet::Show(seasonId, rank, score, rankPoolId, close);
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/RankListItemData.h"
#include "game/ui/framework/XUI_OpenView.h"

class UIRankItemBind;
class UiItemIcon;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class Transform;
}

class UiSeasonRankGetBind : public engine::Component {
    ENGINE_COMPONENT(UiSeasonRankGetBind, engine::Component)
public:
    engine::Ref<XUI_Text> Title;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<UIRankItemBind> MyRank;
    engine::Ref<engine::Transform> RewardGrid;
};

class UiSeasonRankGet : public XUI_OpenView {
    ENGINE_COMPONENT(UiSeasonRankGet, XUI_OpenView)
public:
    static void Show(int32_t seasonId, int32_t rank, int32_t score, int32_t rankPoolId, std::function<void()> onClose);
    void Refresh(int32_t seasonId, int32_t myRank, int32_t score, int32_t poolId, std::function<void()> onClose);

    UiSeasonRankGetBind* Bind() const { return bind_.Get(); }
    const std::vector<engine::Ref<UiItemIcon>>& Rewards() const { return rewards; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

private:
    void OnClickBtn();
    void RecycleRewards();

    engine::Ref<UiSeasonRankGetBind> bind_;
    std::function<void()> onClose;
    std::vector<engine::Ref<UiItemIcon>> rewards;
    RankListItemData mine;
};
