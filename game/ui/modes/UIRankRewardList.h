#pragma once
// The rank-reward list pop-up: one row per rank or range of ranks with its rewards.
//
//   UIRankRewardList::Show({{1, 1, {...}}, {2, 10, {...}}});
//
// Each show opens a new pop-up; closing it closes its rows at once. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/RankRewardData.h"
#include "game/ui/framework/XUI_OpenView.h"

class UIRankRewardItem;
class XUI_Button;
class XUI_Text;
namespace engine {
class Transform;
}

class UIRankRewardListBind : public engine::Component {
    ENGINE_COMPONENT(UIRankRewardListBind, engine::Component)
public:
    // The template's own text.
    engine::Ref<XUI_Text> Title;
    engine::Ref<XUI_Button> BtnClose;
    engine::Ref<engine::Transform> Grid;
};

class UIRankRewardList : public XUI_OpenView {
    ENGINE_COMPONENT(UIRankRewardList, XUI_OpenView)
public:
    static void Show(std::vector<RankRewardData> list);

    void Refresh(const std::vector<RankRewardData>& list);
    void OnClickClose();
    UIRankRewardListBind* Bind() const { return _bind.Get(); }
    const std::vector<engine::Ref<UIRankRewardItem>>& Items() const { return _items; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

private:
    void CloseItems();

    engine::Ref<UIRankRewardListBind> _bind;
    std::vector<engine::Ref<UIRankRewardItem>> _items;
};
