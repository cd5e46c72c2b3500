#pragma once
// The end screen of a box-shooting run: the hero, the score and the points per fragment,
// then the score counting down while the fragment counter climbs to the reward.
//
//   UIBoxShootEnd::Show(false, {{32, 3}}, [] { /* the run's end goes on */ });
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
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

class UIBoxShootEndBind : public engine::Component {
    ENGINE_COMPONENT(UIBoxShootEndBind, engine::Component)
public:
    engine::Ref<XUI_Text> ScoreText;
    engine::Ref<XUI_Image> NewRecordImg;
    engine::Ref<engine::Transform> NormalRewardGrid;
    engine::Ref<XUI_Button> BtnBack;
    engine::Ref<XUI_Image> HeroImg;
    engine::Ref<engine::Transform> infoPanelRoot;
    engine::Ref<engine::GameObject> TitleRoot;
    engine::Ref<engine::Transform> RewardRoot;
    engine::Ref<engine::Transform> VicTitleRoot;
    engine::Ref<engine::Transform> rewardRootPos;
    engine::Ref<engine::Transform> VicTitlePos;
    engine::Ref<engine::RectMask2D> Mask;
    engine::Ref<XUI_Text> debrisNumText;
    engine::Ref<XUI_Text> scoreForOneDebrisText;
    engine::Ref<XUI_Image> ratioGuideArea;
};

class UIBoxShootEnd : public XUI_Instance {
    ENGINE_COMPONENT(UIBoxShootEnd, XUI_Instance)
public:
    // One show, as asked (the box-shoot mode's tests read them).
    struct ShowArgs {
        bool isNewRecord = false;
        std::vector<ItemIconData> rewards;
        std::function<void()> onClose;
    };

    static void Show(bool bNewRecord, std::vector<ItemIconData> normalRewards, std::function<void()> callBack);
    void SetInfo(bool bNewRecord, const std::vector<ItemIconData>& normalRewards);
    // The player leaves the end screen (its close runs the kept action, once); false when
    // nothing is left to close.
    static bool Close();
    void OnClickBack();

    UIBoxShootEndBind* Bind() const { return _uiBind.Get(); }
    const std::vector<engine::Ref<UiItemIcon>>& RewardIcons() const { return _rewardIcons; }
    bool AnimDone() const { return _animDone; }

    void OnLoadFinish() override;
    void OnClose(CloseNotify notify) override;

    // Only the newest few are kept: the records are read by tests and tools.

    static constexpr size_t ShownKept = 32;

    static inline std::vector<ShowArgs> Shown;

private:
    engine::Routine ShowAnim(bool bNewRecord, int32_t score, int64_t debris);
    void Pop(engine::GameObject* widget);
    void RecycleIcons();

    engine::Ref<UIBoxShootEndBind> _uiBind;
    std::function<void()> _closeCallBack;
    const MissionDeploy* _missionDeploy = nullptr;
    std::vector<engine::Ref<UiItemIcon>> _rewardIcons;
    engine::RoutineHandle _anim;
    bool _animDone = false;
};
