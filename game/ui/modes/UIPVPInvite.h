#pragma once
// The matching pop-up before a versus match: a running counter for a wait drawn by weight
// from the versus settings, then the opponent asked of the server and shown; after a
// success the caller's continuation runs (it enters the mission); a failure closes the
// pop-up without it. Closing the pop-up stops the matching: a late answer is ignored.
//
//   UIPVPInvite::Show(missionId, [] { /* enter the mission */ });
//
// Main thread only.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/framework/XUI_OpenView.h"

class XUI_Button;
class XUI_Image;
class XUI_Text;

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class UIPVPInviteItem : public engine::Component {
    ENGINE_COMPONENT(UIPVPInviteItem, engine::Component)
public:
    engine::Ref<XUI_Image> head;
    engine::Ref<XUI_Text> Name;
    engine::Ref<XUI_Text> cup;
    engine::Ref<XUI_Image> RankIcon;
};

class UIPVPInviteBind : public engine::Component {
    ENGINE_COMPONENT(UIPVPInviteBind, engine::Component)
public:
    engine::Ref<XUI_Text> textLabel;
    engine::Ref<UIPVPInviteItem> player;
    engine::Ref<UIPVPInviteItem> enemy;
    engine::Ref<engine::GameObject> enemyAni;
    engine::Ref<XUI_Button> btnClose;
    engine::Ref<XUI_Text> timerLabel;
    engine::Ref<XUI_Text> TitleText;
    float interval = 0.2f;
    engine::Ref<engine::Animator> panelAnimator;
};

class UIPVPInvite : public XUI_OpenView {
    ENGINE_COMPONENT(UIPVPInvite, XUI_OpenView)
public:
    static constexpr const char* SuccessState = "Base Layer.pvp_invite_success";

    static void Show(int32_t missionId, std::function<void()> onClose);
    // The cards and texts, once per created view.
    void Init();
    // The wait, the request and its answer, at every show.
    void UpdateUI();

    UIPVPInviteBind* Bind() const { return _uiBind.Get(); }
    // The wait drawn by the last show, in seconds.
    int32_t Wait() const { return _wait; }

    void OnLoadFinish() override;
    void OnShow() override;
    void OnBeforeClose() override;
    void OnDestroyed() override;

    // Matches that failed.
    static inline int32_t Failed = 0;

private:
    void OnMatched(bool ok);
    void OnClickClose();

    engine::Ref<UIPVPInviteBind> _uiBind;
    engine::Tween _tween;
    int32_t _missionId = 0;
    std::function<void()> _onClose;
    int32_t _wait = 0;
    // Bumped by every show and close: an answer of an older round is ignored.
    int32_t _round = 0;
};
