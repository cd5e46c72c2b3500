#pragma once
// The "Main" tab page of the season window: the season score, the score-box strip and
// the player's own rank row.
//
//   UiSeasonReward::Show(seasonId, myRank, content, [](UiSeasonReward* page) { ... });
//
// Main thread only.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_Instance.h"

class UIRankItemBind;
class UISeasonRewardBoxListBind;
class XUI_Text;

namespace engine {
class Transform;
}

class UiSeasonRewardBind : public engine::Component {
    ENGINE_COMPONENT(UiSeasonRewardBind, engine::Component)
public:
    engine::Ref<XUI_Text> ScoreText;
    engine::Ref<UISeasonRewardBoxListBind> BoxList;
    engine::Ref<UIRankItemBind> MyRank;
};

class UiSeasonReward : public XUI_Instance {
    ENGINE_COMPONENT(UiSeasonReward, XUI_Instance)
public:
    static void Show(int32_t seasonId, int32_t myRank, engine::Transform* parent,
                     std::function<void(UiSeasonReward*)> callBack);
    void Refresh();

    UiSeasonRewardBind* Bind() const { return bind_.Get(); }

    void OnLoadFinish() override;

private:
    int32_t seasonId = 0;
    int32_t myRank = 0;
    engine::Ref<UiSeasonRewardBind> bind_;
};
