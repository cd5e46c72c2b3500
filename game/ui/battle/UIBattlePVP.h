#pragma once
// The versus battle HUD: both sides' nicks, avatars, scores, kills and buff icons, the
// time left, the opponent's hit points, a tug-of-war bar between the scores, floating
// score numbers and short notices on the score situation. Its opening (5.9 s of unscaled
// time) starts the match clock; the time text pulses over the last ten seconds.
//
//   UIBattlePVP::UpdateInfo();            // kills, time left, the opponent's bar
//   UIBattlePVP::UpdateBuff();            // both rows of buff icons rebuilt
//   UIBattlePVP::PlayTips(1, 4, "120");   // "+120" over the opponent's score
//
// The versus mode and the mission drive it through these static entry points, which do
// nothing while the view is not loaded.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/XUI_Instance.h"

namespace engine {
class Animator;
}
class XUI_Image;
class XUI_NumberImage;
class XUI_Text;

// The widgets of the versus HUD's template; in every pair, 0 is the player and 1 the
// opponent.
class UIBattlePVPBind : public engine::Component {
    ENGINE_COMPONENT(UIBattlePVPBind, engine::Component)
public:
    std::vector<engine::Ref<XUI_Image>> Head;
    std::vector<engine::Ref<XUI_NumberImage>> Score;
    std::vector<engine::Ref<XUI_Text>> Tips;
    std::vector<engine::Ref<XUI_Text>> KilledEnemy;
    std::vector<engine::Ref<XUI_Text>> Nick;
    std::vector<engine::Ref<engine::Transform>> BuffRoot;
    engine::Ref<XUI_Text> LeftTime;
    engine::Ref<XUI_Image> hpBar;
    engine::Ref<engine::RectTransform> EnergyBarRootRectTransform;
    engine::Ref<engine::RectTransform> BlueBarRectTrans;
    engine::Ref<engine::Animator> BuffTips;
    engine::Ref<XUI_Text> BuffTipsTitle;
    engine::Ref<XUI_Text> BuffTipsText;
    // One buff icon, kept inactive in the template; it carries an XUI_Image.
    engine::Ref<engine::GameObject> BuffIconTemplate;
    std::vector<engine::Ref<XUI_Image>> noticeImages;
    engine::Ref<XUI_Image> PVPGoalPanel;
    engine::Ref<engine::GameObject> topUI;
    engine::Ref<engine::Animator> startAnim;
};

class UIBattlePVP : public XUI_Instance {
    ENGINE_COMPONENT(UIBattlePVP, XUI_Instance)
public:
    // The notices, as indexes of noticeImages.
    static constexpr int32_t NoticeEnemyDouble = 0;
    static constexpr int32_t NoticeCaughtUpAhead = 1;
    static constexpr int32_t NoticePlayerDouble = 2;
    static constexpr int32_t NoticeCaughtUpBehind = 3;

    // ---- Entry points (nothing while the view is not loaded) ----
    static void UpdateInfo();
    static void UpdateBuff();
    // A floating score number over the opponent's score (enemy 1) or the player's;
    // kinds 3 and 4 (head shots) get the head-shot look.
    static void PlayTips(int32_t enemy, int32_t type, const std::string& num);
    // The hero died: the versus death screen (when the view is loaded).
    static void ShowDead(bool dead);
    // Whether the view is loaded and shown, and the world position of the player's score,
    // where score pick-ups fly (zero without the view).
    static bool IsOpen();
    static engine::Vector3 GetIconPos();

    void OnLoadFinish() override;
    void OnShow() override;
    void Update() override;

    void ShowGoalPanel();
    void UpdateUI();
    void UpdateEnergyBar();
    void TryShowNotice();
    void SendNotice(int32_t index);
    void RefreshBuffIcons();
    void ShowScoreNumber(int32_t enemy, int32_t type, const std::string& num);

    UIBattlePVPBind* Bind() const { return _uiBind.Get(); }
    bool InGoalPanel() const { return goalPanelSequence.IsActive(); }
    // Whether the time pulse was started (it stays so: once per view).
    bool PulseStarted() const { return !(_tweener1 == engine::Tween{}); }
    bool PulseRunning() const { return _tweener1.IsActive() || _tweener2.IsActive(); }
    const std::vector<engine::Ref<XUI_Image>>& PlayerBuffIcons() const { return _playerBuffIcons; }
    const std::vector<engine::Ref<XUI_Image>>& EnemyBuffIcons() const { return _enemyBuffIcons; }

    int64_t PlayerTempScore = 0;
    int64_t EnemyTempScore = 0;

private:
    void StartPulse(bool rising);
    void ShowHeroBar(bool on);
    void SetStartAnim(bool on);

    engine::Ref<UIBattlePVPBind> _uiBind;
    std::vector<engine::Ref<XUI_Image>> _playerBuffIcons;
    std::vector<engine::Ref<XUI_Image>> _enemyBuffIcons;
    engine::Tween _tweener1, _tweener2;
    float _pulseScale = 1.0f;
    int32_t _pkTime = 0;
    float _minBlueBarRatio = 0.25f;
    float _maxBlueBarRatio = 0.75f;
    bool _haveShownNoticeBeforeLast60sec = false;
    bool _haveShownNoticeAt20sec = false;
    bool _hasScoreGapReached60 = false;
    float _noticeInterval = 20.0f;
    float _nextTimeCanShowNotice = 30.0f;
    engine::Sequence noticeSequence;
    engine::Sequence goalPanelSequence;
    // The goal panel's resting anchored y, taken at load.
    float _goalRestY = 0.0f;
};
