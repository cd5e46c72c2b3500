#pragma once
// Where an item can be got: one row per place that yields it (a shop shelf, a season's
// score rewards, an endless floor, a main-line mission's first pass, the idle box); a
// row's tap closes the pop-ups and jumps there in the main city. Gold, diamonds and
// talent points open their shop window instead.
//
//   UiItemDrop::Show(itemId, [] { ... });   // onClose runs once when the view closes
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/config/SeasonDeploy.h"
#include "game/ui/framework/XUI_OpenView.h"

namespace engine {
class ScrollRect;
class Transform;
}  // namespace engine
class ItemDeploy;
class UiItemDropIconBind;
class UiItemIconBind;
class XUI_Button;

class UiItemDropBind : public engine::Component {
    ENGINE_COMPONENT(UiItemDropBind, engine::Component)
public:
    engine::Ref<XUI_Button> BtnClose;
    engine::Ref<XUI_Button> CloseBG;
    engine::Ref<UiItemIconBind> RewardIcon;
    engine::Ref<engine::Transform> Grid;
    // The row template, a hidden child of the view.
    engine::Ref<engine::GameObject> Prefab;
    engine::Ref<engine::ScrollRect> ScrollView;
};

class UiItemDrop : public XUI_OpenView {
    ENGINE_COMPONENT(UiItemDrop, XUI_OpenView)
public:
    using Callback = std::function<void()>;

    // One place that yields the item; the caption is also its identity in the list.
    struct GotoData {
        std::string Str;
        EGoto Goto = EGoto::None;
        int32_t GotoParam = 0;
    };

    static constexpr int32_t GoldItemId = 1;
    static constexpr int32_t DiamondItemId = 2;
    static constexpr int32_t TalentPointItemId = 6;

    // Captions, localised when the view object is made.
    std::string ShopStr;
    std::string ShopBoxStr;
    std::string EndlessStr;
    std::string SeasonStr;
    std::string ChapterStr;
    std::string MainBoxStr;

    UiItemDrop();

    static void Show(int32_t itemId, Callback onClose);
    void Refresh(int32_t itemId, Callback onClose);

    // The places of the item, in search order, one per caption.
    std::vector<GotoData> GetItemDropInfo(int32_t itemId);
    // Whether the target item gives the source item: itself, a random fragment of the
    // source fragment's rarity, or a versus box whose pool or shown set holds one.
    static bool Check(int32_t targetItemId, const ItemDeploy& source);

    void CheckInShop(const ItemDeploy& source, std::vector<GotoData>& list);
    void CheckInSeasonReward(const ItemDeploy& source, std::vector<GotoData>& list);
    void CheckInEndless(const ItemDeploy& source, std::vector<GotoData>& list);
    void CheckInChapter(const ItemDeploy& source, std::vector<GotoData>& list);
    void CheckInMainBox(const ItemDeploy& source, std::vector<GotoData>& list);
    // Appends the place unless one with its caption is listed already.
    static void AddToList(std::vector<GotoData>& list, GotoData data);

    UiItemDropBind* Bind() const { return _bind.Get(); }
    const std::vector<engine::Ref<UiItemDropIconBind>>& Items() const { return _items; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    void OnClickClose();

private:
    // A box already walked answers false, so a pool that reaches itself ends.
    static bool CheckGuarded(int32_t targetItemId, const ItemDeploy& source, std::set<int32_t>& visitedBoxes);
    static bool AnyRowGives(const std::vector<std::vector<int32_t>>& rows, const ItemDeploy& source,
                            std::set<int32_t>& visitedBoxes);
    void DestroyItems();

    engine::Ref<UiItemDropBind> _bind;
    Callback _onClose;
    std::vector<engine::Ref<UiItemDropIconBind>> _items;
};
