#pragma once
// One row of the rank-reward list: the rank or range ("4-10"), the medal of ranges that
// start at 1, 2 or 3, and the rewards as small icons in the rank style.
//
//   UIRankRewardItem* row = UIRankRewardItem::Show(data, grid);   // now, or null
//
// The icons come from the shared icon pool and go back at every refill and when the row
// is destroyed. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progress/ItemIconData.h"
#include "game/progress/RankRewardData.h"
#include "game/ui/framework/XUI_Instance.h"

class UiItemIcon;
class XUI_Image;
class XUI_Text;
namespace engine {
class Transform;
}

class UIRankRewardItemBind : public engine::Component {
    ENGINE_COMPONENT(UIRankRewardItemBind, engine::Component)
public:
    engine::Ref<XUI_Image> RankNumIcon;
    engine::Ref<XUI_Text> RankNum;
    engine::Ref<engine::Transform> Grid;
    std::vector<engine::Ref<UiItemIcon>> _items;

    void SetInfo(int32_t start, int32_t end, const std::vector<ItemIconData>& rewardList);
    // Hands the icons back to the pool.
    void RecycleItems();

    void OnDestroyed() override;
};

class UIRankRewardItem : public XUI_Instance {
    ENGINE_COMPONENT(UIRankRewardItem, XUI_Instance)
public:
    static UIRankRewardItem* Show(const RankRewardData& data, engine::Transform* parent);

    void Refresh(const RankRewardData& data);
    UIRankRewardItemBind* Bind() const { return _bind.Get(); }

    void OnLoadFinish() override;

private:
    engine::Ref<UIRankRewardItemBind> _bind;
};
