#pragma once
// One pooled row of the season task page: the task's text, its progress (the infinity
// mark for a repeating task), the score it has earned and gives per finish, and a goto
// button that a done one-shot task hides.
//
//   UiSeasonTaskItem* row = UiSeasonTaskItem::Create(grid);
//   row->Refresh(task, [](SeasonTask* t) { ... });
//   row->DoRecycle();
//
// Main thread only.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/framework/XUI_CacheInstance.h"

class SeasonTask;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UiSeasonTaskItemBind : public engine::Component {
    ENGINE_COMPONENT(UiSeasonTaskItemBind, engine::Component)
public:
    using GotoAction = std::function<void(SeasonTask*)>;

    engine::Ref<XUI_Text> Name;
    engine::Ref<engine::GameObject> ProgressRoot;
    engine::Ref<XUI_Image> ProgressBar;
    engine::Ref<XUI_Text> ProgressText;
    engine::Ref<XUI_Text> ScoreGive;
    engine::Ref<XUI_Text> ScoreTotal;
    engine::Ref<engine::GameObject> InfoNotFin;
    engine::Ref<engine::GameObject> InfoFin;
    engine::Ref<engine::GameObject> ScoreBgFin;
    engine::Ref<XUI_Image> Infinity;
    engine::Ref<XUI_Button> BtnGoto;

    void Refresh(SeasonTask* task, GotoAction clickGoto);
    // Forgets the task.
    void Clear();
    void OnClickGoto();
    SeasonTask* Task() const { return taskData; }

    void OnCreate() override;

private:
    SeasonTask* taskData = nullptr;
    GotoAction clickGoto;
};

class UiSeasonTaskItem : public XUI_CacheInstance {
    ENGINE_COMPONENT(UiSeasonTaskItem, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCacheCount = 20;

    static UiSeasonTaskItem* Create(engine::Transform* parent);
    void Refresh(SeasonTask* task, UiSeasonTaskItemBind::GotoAction clickGoto);
    void DoRecycle();

    UiSeasonTaskItemBind* Bind() const { return bind_.Get(); }
    SeasonTask* TaskData = nullptr;

    void OnLoadFinish() override;
    int32_t GetMaxCacheCount() override;

private:
    engine::Ref<UiSeasonTaskItemBind> bind_;
};
