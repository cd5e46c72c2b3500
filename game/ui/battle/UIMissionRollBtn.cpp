/*
 * Turns the hero's cover check into two roll buttons and a press into a move to the near cover.
 * Two named events carry an enemy, whose blackboard is read for an aiming circle or rockets: one
 * event starts the warning pulse, the other presses a button under auto-play. The two cover flags
 * are shared state, refreshed by the frame update, by a roll and by the auto-play handler, and
 * read by the pulse. Loading creates the tweens and listeners that the other methods rely on, and
 * destruction takes them down again.
 */
#include "game/ui/battle/UIMissionRollBtn.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/entities/GameEntity.h"
#include "game/enemies/MonsterBase.h"
#include "game/enemies/ai/AIBlackBoard.h"
#include "game/enemies/ai/MonsterAiMgr.h"
#include "game/hero/Character.h"
#include "game/hero/StateMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameObjectTools.h"
#include "game/missions/MissionAutoPlayMgr.h"
#include "game/platform/BattleLogMgr.h"
#include "game/platform/MaincityBtnClick.h"
#include "game/presentation/Effect.h"
#include "game/tutorial/GuideMgr.h"
#include "game/tutorial/UINoviceTeaching.h"
#include "game/ui/framework/UIEffectUtil.h"
#include "game/ui/framework/XUI_Button.h"

ENGINE_REGISTER_COMPONENT(UIMissionRollBtnBind) {
    r.Field("Left", &UIMissionRollBtnBind::Left);
    r.Field("Right", &UIMissionRollBtnBind::Right);
    r.Field("LeftEffect", &UIMissionRollBtnBind::LeftEffect);
    r.Field("RightEffect", &UIMissionRollBtnBind::RightEffect);
}

ENGINE_REGISTER_COMPONENT(UIMissionRollBtn) {}

namespace {

// Null when there is no active character or when it is not a Character, so callers test the result
// before use.
Character* Hero() { return dynamic_cast<Character*>(GamePlayer::ActiveCharacter()); }

// The pointer form of any_cast gives null instead of throwing when the event holds another type.
// The match is exact: the sender must post a MonsterBase*, since a pointer to a derived class
// would not be found.
MonsterBase* EnemyOf(const EventArg& arg) {
    MonsterBase* const* unit = std::any_cast<MonsterBase*>(&arg);
    return unit && engine::IsAlive(*unit) ? *unit : nullptr;
}

// Takes null, so it can be chained onto EnemyOf. The result points into the enemy's AI manager and
// must not be kept beyond the current call.
AIBlackBoard* BoardOf(MonsterBase* enemy) {
    MonsterAiMgr* ai = enemy ? enemy->AiMgr() : nullptr;
    return ai ? &ai->BlackBorad : nullptr;
}

// The board's aiming circle when it is out of its pool and lies within reach of the hero.
bool CircleOnHero(AIBlackBoard* board, const engine::Vector3& heroPos) {
    // A null board simply means no circle, so the result of BoardOf can be passed in unchecked.
    Effect* circle = board ? board->GetEffect(EBlackBoard::AimCircle) : nullptr;
    return circle && !circle->InCache &&
           engine::Vector3::Distance(circle->GetTransform()->Position(), heroPos) < UIMissionRollBtn::AimCircleReach;
}

// Unlike CircleOnHero this needs a non-null board. The reach is exclusive: with a reach of 3, a
// rocket at 2.9 units counts and one at exactly 3 does not.
bool RocketNear(AIBlackBoard* board, const char* key, const engine::Vector3& heroPos, float reach) {
    GameEntity* rocket = board->GetValue<GameEntity>(key);
    return rocket && !rocket->InCache && engine::Vector3::Distance(rocket->GetTransform()->Position(), heroPos) < reach;
}

void ShowButton(const engine::Ref<XUI_Button>& button, bool on) {
    if (XUI_Button* b = button.Get()) b->SetActiveByCanvasGroup(on);
}

}  // namespace

// Before the End step the teaching's flag is not consulted and the answer is true; from End on,
// the answer is true only while bBanRollBtn is false.
bool UIMissionRollBtn::IsBanRollBtn() {
    HOTFIX_STATIC(UIMissionRollBtn, IsBanRollBtn);
    return UINoviceTeaching::GetCurrentStep() < UINoviceTeaching::ENoviceStep::End || !UINoviceTeaching::bBanRollBtn;
}

void UIMissionRollBtn::OnLoadFinish() {
    HOTFIX(UIMissionRollBtn, OnLoadFinish);
    XUI_Instance::OnLoadFinish();
    _uiBind = GetGameObject()->GetComponent<UIMissionRollBtnBind>();
    UIMissionRollBtnBind* bind = _uiBind.Get();
    // Without the bind no tween is made and no event is listened to, so the view stays passive.
    if (!bind) {
        Dbg::LogError("UIMissionRollBtn: the template has no UIMissionRollBtnBind");
        return;
    }
    if (XUI_Button* left = bind->Left.Get()) {
        left->onClick.AddListener(this, &UIMissionRollBtn::OnLeft);
        GuideMgr::SetGuideButtonName(left, "ROOL_BUTTON");
    }
    if (XUI_Button* right = bind->Right.Get()) {
        right->onClick.AddListener(this, &UIMissionRollBtn::OnRight);
        GuideMgr::SetGuideButtonName(right, "ROOL_BUTTON");
    }
    // Each tween grows the effect from 0.5 to 1.2 in 0.5 s and back in another 0.5 s, without end.
    // The getter returns the constant PulseMin, so the start does not depend on the effect's
    // current scale.
    auto pulse = [this](bool left) {
        return engine::Tweens::To([] { return PulseMin; }, [this, left](float v) { SetEffectScale(left, v); }, PulseMax,
                                  PulseTime, this)
            .SetLoops(-1, engine::LoopType::Yoyo);
    };
    tleft = pulse(true);
    tright = pulse(false);
    // Holds both new tweens and hides the effects until FindAimCircle starts them.
    StopAnim();
    // OnDestroyed must remove the same pairs of event name and method, so a listener added here
    // needs its counterpart there.
    GameEventCenter::AddListener("FindAimCircle", {this, &UIMissionRollBtn::FindAimCircle});
    GameEventCenter::AddListener("AutoClickRollBtn", {this, &UIMissionRollBtn::AutoClickRollBtn});
}

void UIMissionRollBtn::SetEffectScale(bool left, float v) {
    HOTFIX(UIMissionRollBtn, SetEffectScale, left, v);
    UIMissionRollBtnBind* bind = _uiBind.Get();
    engine::GameObject* effect = bind ? (left ? bind->LeftEffect : bind->RightEffect).Get() : nullptr;
    if (effect) effect->GetTransform()->SetLocalScale({v, v, v});
}

void UIMissionRollBtn::Update() {
    HOTFIX(UIMissionRollBtn, Update);
    XUI_Instance::Update();
    UpdateCoverBtns();
}

void UIMissionRollBtn::UpdateCoverBtns() {
    HOTFIX(UIMissionRollBtn, UpdateCoverBtns);
    // Cleared first so that without a hero both sides count as closed and both buttons hide.
    _canCoverLeft = false;
    _canCoverRight = false;
    if (Character* hero = Hero()) hero->CheckCanChangeCover(_canCoverLeft, _canCoverRight);
    UIMissionRollBtnBind* bind = _uiBind.Get();
    if (!bind) return;
    // The permission only affects the buttons; the flags keep the bare cover result, which the
    // getters and the pulse read.
    const bool allowed = IsBanRollBtn();
    ShowButton(bind->Left, _canCoverLeft && allowed);
    ShowButton(bind->Right, _canCoverRight && allowed);
}

void UIMissionRollBtn::OnLeft() {
    HOTFIX(UIMissionRollBtn, OnLeft);
    Roll(true);
}

void UIMissionRollBtn::OnRight() {
    HOTFIX(UIMissionRollBtn, OnRight);
    Roll(false);
}

void UIMissionRollBtn::Roll(bool left) {
    HOTFIX(UIMissionRollBtn, Roll, left);
    Character* hero = Hero();
    // Nothing is moved or logged while the hero's state refuses UI input. Auto-play presses pass
    // through here too, because they end in OnLeft or OnRight.
    if (!hero || !hero->StateMgr()->CanTouchUi()) return;
    hero->MoveToNearCover(left);
    MaincityBtnClick::Record(EButtonType::Battle_Roll);
    BattleLogMgr::OnRoll();
    // Checks the covers again right after the move request instead of waiting for the next Update.
    UpdateCoverBtns();
    // A roll answers the warning, so it ends at once rather than running out its 6 s.
    if (_findAimCircle) {
        _findAimCircle = false;
        StopAnim();
    }
}

void UIMissionRollBtn::FindAimCircle(const EventArg& arg) {
    HOTFIX(UIMissionRollBtn, FindAimCircle, arg);
    Character* hero = Hero();
    AIBlackBoard* board = BoardOf(EnemyOf(arg));
    // Decided anew on each event: one whose circle is not on the hero also clears an earlier
    // warning and hides both effects.
    _findAimCircle = hero && CircleOnHero(board, hero->GetTransform()->Position());
    if (UIMissionRollBtnBind* bind = _uiBind.Get()) {
        // The open sides come from the last cover check. With a circle 0.05 units away and cover
        // only on the left, the left effect shows and the right one stays hidden.
        GameObjectTools::SetActiveSafe(bind->LeftEffect.Get(), _findAimCircle && _canCoverLeft);
        GameObjectTools::SetActiveSafe(bind->RightEffect.Get(), _findAimCircle && _canCoverRight);
    }
    if (!_findAimCircle) return;
    tleft.Play();
    tright.Play();
    // Runs on unscaled time, so slowed game time does not lengthen the warning.
    engine::Tweens::DelayedCall(
        WarnTime, [this] { StopAnim(); }, true)
        .SetLink(this);
}

void UIMissionRollBtn::StopAnim() {
    HOTFIX(UIMissionRollBtn, StopAnim);
    // Once destruction has begun the tweens are killed, so a late call must not touch them.
    if (_bDestroy) return;
    tleft.Pause();
    tright.Pause();
    if (UIMissionRollBtnBind* bind = _uiBind.Get()) {
        GameObjectTools::SetActiveSafe(bind->LeftEffect.Get(), false);
        GameObjectTools::SetActiveSafe(bind->RightEffect.Get(), false);
    }
}

void UIMissionRollBtn::AutoClickRollBtn(const EventArg& arg) {
    HOTFIX(UIMissionRollBtn, AutoClickRollBtn, arg);
    if (!MissionAutoPlayMgr::IsAutoPlay()) return;
    _canCoverLeft = false;
    _canCoverRight = false;
    Character* hero = Hero();
    if (!hero || hero->InDie()) return;
    // Covers are checked afresh here, since the event may come at any point between two frame
    // updates.
    hero->CheckCanChangeCover(_canCoverLeft, _canCoverRight);
    bool roll = false;
    if (AIBlackBoard* board = BoardOf(EnemyOf(arg))) {
        const engine::Vector3 heroPos = hero->GetTransform()->Position();
        // A circle still marked as following is no reason to roll; only one that has stopped on
        // the hero counts.
        if (!board->GetBool(EBlackBoard::Follow) && CircleOnHero(board, heroPos)) roll = true;
        // The two rockets have their own reaches: at 4 units the first (3) does not cause a roll,
        // while the second (5) does.
        if (RocketNear(board, EBlackBoard::RpgBullet, heroPos, RpgReach)) roll = true;
        if (RocketNear(board, EBlackBoard::RpgBullet2, heroPos, Rpg2Reach)) roll = true;
    }
    UIMissionRollBtnBind* bind = _uiBind.Get();
    if (!roll || !bind) return;
    // The click callbacks hold a Ref instead of a bare pointer, so a press that arrives after the
    // view is gone does nothing.
    engine::Ref<UIMissionRollBtn> self(this);
    if (_canCoverLeft)
        UIEffectUtil::AutoImmediatelyBtnClick(bind->Left.Get(), [self] {
            if (UIMissionRollBtn* view = self.Get()) view->OnLeft();
        });
    if (_canCoverRight)
        UIEffectUtil::AutoImmediatelyBtnClick(bind->Right.Get(), [self] {
            if (UIMissionRollBtn* view = self.Get()) view->OnRight();
        });
}

void UIMissionRollBtn::OnDestroyed() {
    HOTFIX(UIMissionRollBtn, OnDestroyed);
    // Set before the tweens are killed, so any later StopAnim returns early. The tweens must go
    // because their setters use this view.
    _bDestroy = true;
    tleft.Kill();
    tright.Kill();
    GameEventCenter::RemoveListener("FindAimCircle", {this, &UIMissionRollBtn::FindAimCircle});
    GameEventCenter::RemoveListener("AutoClickRollBtn", {this, &UIMissionRollBtn::AutoClickRollBtn});
    XUI_Instance::OnDestroyed();
}
