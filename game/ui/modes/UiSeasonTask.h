#pragma once
// One task group of a season as a tab page of the season window: the group's count-down,
// the season score, the bar to the next score box, the finished count and one row per
// live task, unfinished first. A row's goto button leaves the window for the task's place.
//
//   UiSeasonTask::Show(seasonId, groupIndex, window, content, [](UiSeasonTask* page) { ... });
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/RelayInterval.h"
#include "game/ui/framework/XUI_Instance.h"

class SeasonTask;
class SeasonTaskData;
class UiSeasonTaskItem;
class XUI_Image;
class XUI_Text;

namespace engine {
class Transform;
}

class UiSeasonTaskBind : public engine::Component {
    ENGINE_COMPONENT(UiSeasonTaskBind, engine::Component)
public:
    engine::Ref<XUI_Text> EndTime;
    engine::Ref<XUI_Text> FinishedCount;
    engine::Ref<XUI_Text> TotalScore;
    engine::Ref<XUI_Text> BarText;
    engine::Ref<XUI_Image> NextScoreBar;
    engine::Ref<XUI_Image> NextBox;
    engine::Ref<engine::Transform> Grid;
};

class UiSeasonTask : public XUI_Instance {
    ENGINE_COMPONENT(UiSeasonTask, XUI_Instance)
public:
    // seasonMain is the season window that the goto buttons close.
    static void Show(int32_t seasonId, int32_t taskIndex, XUI_Instance* seasonMain, engine::Transform* parent,
                     std::function<void(UiSeasonTask*)> callBack);
    // The bar to the next score box of the season, shared with the rank page. Once the
    // score has passed the last box the bar is full and its label shows the score.
    static void RefreshNextBox(int32_t seasonId, XUI_Text* barText, XUI_Image* bar, XUI_Image* nextBox);

    void Refresh(int32_t taskIdx);
    void RefreshEndTime();
    void DestroyItems();
    void OnClickGotoTask(SeasonTask* task);

    UiSeasonTaskBind* Bind() const { return bind_.Get(); }
    const std::vector<engine::Ref<UiSeasonTaskItem>>& Items() const { return items; }

    void OnLoadFinish() override;
    void Update() override;
    void OnClose(CloseNotify notify) override;

private:
    engine::Ref<XUI_Instance> seasonMain;
    int32_t seasonId = 0;
    engine::Ref<UiSeasonTaskBind> bind_;
    // The shown group's window; the count-down reads its end.
    int32_t groupEnd = 0;
    bool hasGroup = false;
    std::vector<engine::Ref<UiSeasonTaskItem>> items;
    RelayInterval interval{1.0f};
};
