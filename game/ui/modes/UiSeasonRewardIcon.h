#pragma once
// One pooled score box of the season strip: the score it needs, its opened or closed
// picture and whether it has been taken. It marks itself taken as soon as its box is
// granted ("Season_GetReward").
//
//   UiSeasonRewardIcon* icon = UiSeasonRewardIcon::Create(grid);
//   icon->Refresh(seasonId, box, [](const SeasonDataMgr::SeasonRewardInfo& b) { ... });
//
// Main thread only.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/kernel/GameEventCenter.h"
#include "game/modes/SeasonDataMgr.h"
#include "game/ui/framework/XUI_CacheInstance.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class Transform;
}

class UiSeasonRewardIconBind : public engine::Component {
    ENGINE_COMPONENT(UiSeasonRewardIconBind, engine::Component)
public:
    using Box = SeasonDataMgr::SeasonRewardInfo;
    using ClickAction = std::function<void(const Box&)>;

    engine::Ref<XUI_Text> Score;
    engine::Ref<XUI_Image> Open;
    engine::Ref<XUI_Image> Close;
    engine::Ref<XUI_Image> Got;
    engine::Ref<XUI_Image> NotGot;
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Image> RedPoint;
    engine::Ref<XUI_Image> Selected;

    void Refresh(int32_t seasonId, const Box& box, ClickAction onClick);
    void SetSelected(bool b);
    // Forgets the box and the click action.
    void Clear();
    void OnClickBtn();
    void OnGetReward(const EventArg& arg);

    const Box& Data() const { return data; }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    // The taken marks and the pictures of the box.
    void Redraw();

    Box data;
    int32_t seasonId = 0;
    ClickAction onClick;
};

class UiSeasonRewardIcon : public XUI_CacheInstance {
    ENGINE_COMPONENT(UiSeasonRewardIcon, XUI_CacheInstance)
public:
    static constexpr int32_t MaxCacheCount = 20;

    static UiSeasonRewardIcon* Create(engine::Transform* parent);
    void Refresh(int32_t seasonId, const SeasonDataMgr::SeasonRewardInfo& box,
                 UiSeasonRewardIconBind::ClickAction onClick);
    void SetSelected(bool b);
    void DoRecycle();

    UiSeasonRewardIconBind* Bind() const { return bind_.Get(); }
    // The box shown; null while idle.
    const SeasonDataMgr::SeasonRewardInfo* Data() const { return hasData ? &data : nullptr; }

    void OnLoadFinish() override;
    int32_t GetMaxCacheCount() override;

private:
    engine::Ref<UiSeasonRewardIconBind> bind_;
    SeasonDataMgr::SeasonRewardInfo data;
    bool hasData = false;
};
