#pragma once
// One season button of the Fight tab: the season's icon, its time left (redrawn once a
// minute), a red count of tasks finished since the season was last opened (with a short
// finish animation whenever the Fight tab is shown) and, when the guide asks for it, a
// finger. Pressing it opens the season window.
//
//   UiSeasonListItem::Show(seasonId, grid, [](UiSeasonListItem* item) { ... });
//
// Main thread only.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/RelayInterval.h"
#include "game/ui/framework/XUI_Instance.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UiSeasonListItemBind : public engine::Component {
    ENGINE_COMPONENT(UiSeasonListItemBind, engine::Component)
public:
    engine::Ref<XUI_Button> Btn;
    engine::Ref<XUI_Image> Icon;
    engine::Ref<XUI_Text> LeftTime;
    engine::Ref<XUI_Image> RedPoint;
    engine::Ref<XUI_Text> RedCount;
    engine::Ref<engine::GameObject> Finger;
    engine::Ref<XUI_Image> Finished;
    engine::Ref<XUI_Image> FinishedIcon;
};

class UiSeasonListItem : public XUI_Instance {
    ENGINE_COMPONENT(UiSeasonListItem, XUI_Instance)
public:
    // Seconds of game time between two redraws of the time label.
    static constexpr float LeftTimeInterval = 60.0f;
    // Seconds of game time a dismissed finger stays away.
    static constexpr float FingerPause = 120.0f;
    static constexpr float FinishAniTime = 0.7f;

    // onShown (may be null) gets the item once it is filled and placed.
    static void Show(int32_t seasonId, engine::Transform* parent,
                     std::function<void(UiSeasonListItem*)> onShown = nullptr);

    void Refresh(int32_t seasonId);
    void RefreshLeftTime();
    void RefreshRedPoint(const EventArg& arg);
    void PlayFinishAni();
    void OnClickBtn();
    UiSeasonListItemBind* Bind() const { return bind_.Get(); }

    void Update() override;
    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;
    void OnDestroyed() override;

    int32_t CurSeasonId = 0;
    int32_t seasonEndTime = -1;
    // Game time when a finger was last dismissed, shared by every item.
    static inline float lastClickSeason = -FingerPause;

private:
    void KillTweens();

    engine::Ref<UiSeasonListItemBind> bind_;
    engine::Tween tween1, tween2;
    RelayInterval interval{LeftTimeInterval};
};
