#pragma once
// A rank list as the screens that show a ranking hold it: one copy of the row template
// per entry under the grid, the player's own row pinned below, and the entry animation
// (the first 9 rows slide up one after another). The rows are the widget's own: every
// rebuild, clear and the widget's end destroy them.
//
//   list->Clear();                          // while a new list is fetched
//   list->RefreshItems(rows, mine);         // rows sorted and ranked by the caller
//
// Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/progress/RankListItemData.h"

class UIRankItemBind;
namespace engine {
class GameObject;
class ScrollRect;
class Transform;
}  // namespace engine

class UIRankListBind : public engine::Component {
    ENGINE_COMPONENT(UIRankListBind, engine::Component)
public:
    // Rows animated on entry, from the top.
    static constexpr int AniRows = 9;
    static constexpr float AniRowTime = 0.15f;
    static constexpr float AniRowDelay = 0.1f;

    engine::Ref<UIRankItemBind> rankItem;
    engine::Ref<UIRankItemBind> myRankItem;
    engine::Ref<engine::Transform> Grid;
    engine::Ref<engine::ScrollRect> Scroll;
    // The rows of the last build.
    std::vector<engine::Ref<UIRankItemBind>> _rankList;

    // The records are the caller's: rows without a score get rank 0 written into them.
    void RefreshItems(std::vector<RankListItemData>& data, RankListItemData& myrank);
    // Destroys the rows and hides the own row.
    void Clear();
    // Destroys the rows only.
    void DestroyItems();
    engine::Routine StartAni();

    void OnDestroyed() override;

private:
    engine::RoutineHandle _ani;
};
