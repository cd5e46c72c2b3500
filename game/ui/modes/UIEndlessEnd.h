#pragma once
// The end screen of an endless run: the hero, the score with the record stamp, the run's
// summary and its rewards; it uploads the day's best score, hands the gold to the main
// city's animation and, when closed, gives control back to the endless mode.
//
//   UIEndlessEnd::Show(stage, newRecord, info, rewards, [](int64_t) { /* back to the city */ });
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/progress/ItemIconData.h"
#include "game/ui/framework/XUI_Instance.h"

class MissionDeploy;
class UiItemIcon;
class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class GameObject;
class RectMask2D;
class Transform;
}  // namespace engine

class UIEndlessEndBind : public engine::Component {
    ENGINE_COMPONENT(UIEndlessEndBind, engine::Component)
public:
    engine::Ref<XUI_Text> ScoreText;
    engine::Ref<XUI_Image> NewRecordImg;
    engine::Ref<XUI_Text> InfoText;
    engine::Ref<engine::Transform> NormalRewardGrid;
    engine::Ref<XUI_Button> BtnBack;
    engine::Ref<XUI_Image> HeroImg;
    engine::Ref<engine::Transform> ScoreRoot;
    engine::Ref<engine::GameObject> TitleRoot;
    engine::Ref<engine::Transform> RewardRoot;
    engine::Ref<engine::Transform> VicTitleRoot;
    engine::Ref<engine::Transform> rewardRootPos;
    engine::Ref<engine::Transform> VicTitlePos;
    engine::Ref<engine::RectMask2D> Mask;
};

class UIEndlessEnd : public XUI_Instance {
    ENGINE_COMPONENT(UIEndlessEnd, XUI_Instance)
public:
    // One show, as asked (the endless mode's tests read them).
    struct Shown {
        int32_t stage = 0;
        bool newRecord = false;
        std::string info;
        std::vector<ItemIconData> items;
        std::function<void(int64_t)> onClose;
    };

    static void Show(int32_t waveId, bool bNewRecord, const std::string& Info,
                     const std::vector<ItemIconData>& normalRewards, std::function<void(int64_t)> callBack);
    void SetInfo(int32_t waveId, bool bNewRecord, const std::string& Info,
                 const std::vector<ItemIconData>& normalRewards);
    // The gold among the shown rewards, handed to the main city's animation when above 0.
    int64_t CalculateTotalGold() const;
    void OnClickBack();

    UIEndlessEndBind* Bind() const { return _uiBind.Get(); }
    const std::vector<engine::Ref<UiItemIcon>>& RewardIcons() const { return _rewardIcons; }
    bool AnimDone() const { return _animDone; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

    // Only the newest few are kept: the records are read by tests and tools.

    static constexpr size_t OpenedKept = 32;

    static inline std::vector<Shown> Opened;

private:
    engine::Routine ShowAnim(bool bNewRecord);

    engine::Ref<UIEndlessEndBind> _uiBind;
    std::function<void(int64_t)> _closeCallBack;
    const MissionDeploy* _missionDeploy = nullptr;
    std::vector<engine::Ref<UiItemIcon>> _rewardIcons;
    engine::RoutineHandle _anim;
    bool _animDone = false;
};

// The steps the two mode end screens (endless, box-shoot) share.
struct EndScreenSteps {
    // The hero2d picture of the hero of the last mission's street.
    static void SetLastStreetHero(XUI_Image* image);
    // One hidden middle-size icon per stack, counts only.
    static std::vector<engine::Ref<UiItemIcon>> MakeIcons(engine::Transform* grid,
                                                          const std::vector<ItemIconData>& list);
    static void Recycle(std::vector<engine::Ref<UiItemIcon>>& icons);
    // Activates, scales 0.9 -> 1.1 -> 1 (step seconds each), unscaled.
    static void Pop(engine::GameObject* widget, float step);
    static void MoveToMarker(engine::Transform* t, engine::Transform* marker, float seconds);
    static void SlideInAndUnmask(engine::Transform* t, engine::RectMask2D* mask, float seconds);
    static void HeroIn(XUI_Image* hero, float seconds);
    // A number counted from -> to (unscaled), shown as prefix + whole number.
    static engine::Tween Count(const engine::Ref<XUI_Text>& label, float from, float to, float seconds,
                               const std::string& prefix, std::function<void()> done);
};
