/*
 * Drives the rating prompt and the pointer input of its stars. OnFinishMission counts missions per
 * day in the profile's commentData; ShowComment opens UICommentView, whose callback stores the
 * stars in the same record and saves it. GoToComment is the separate path towards a review request
 * and retries while AutoRewardMgr has something pending. The open flag is read from the table when
 * Instance creates the manager, so Instance has to run before the flag means anything.
 */
#include "game/progress/CommentMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "game/config/GuideDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/TimeUtility.h"
#include "game/progress/AutoRewardMgr.h"
#include "game/storage/PlayerDataMgr.h"
#include "game/ui/maincity/UICommentView.h"

ENGINE_REGISTER_COMPONENT(CommentMgr) {}
ENGINE_REGISTER_COMPONENT(CommentStarBind) {
    r.Field("ImgLight", &CommentStarBind::ImgLight);
    r.Field("ImgGray", &CommentStarBind::ImgGray);
}
ENGINE_REGISTER_COMPONENT(CommentTrigger) {}

CommentMgr* CommentMgr::Instance() {
    HOTFIX_STATIC(CommentMgr, Instance);
    if (CommentMgr* existing = _instance.Get()) return existing;
    engine::GameObject* go = engine::GameObject::Create("CommentMgr");
    CommentMgr* mgr = go->AddComponent<CommentMgr>();
    engine::Scenes::KeepAcrossScenes(go);
    _instance = mgr;
    // Row 1 is read once per created manager, so a table change afterwards does not reach _isOpen.
    // A missing row leaves the prompt closed.
    const CommentDeploy* row = TableMgr::GetDeploy<CommentDeploy>(1);
    _isOpen = row && row->IsOpen();
    return mgr;
}

CommentData* CommentMgr::GetCommentData() {
    HOTFIX_STATIC(CommentMgr, GetCommentData);
    PlayerData* profile = PlayerDataMgr::Data();
    if (!profile) {
        Dbg::LogWarning("CommentMgr.GetCommentData: no profile");
        return nullptr;
    }
    if (!profile->commentData) {
        CommentData d;
        d.preCommentTime = TimeUtility::GetCurrentSeconds();
        d.MissionToday = d.preCommentTime;
        profile->commentData = d;
        PlayerDataMgr::SavePlayerData();
    }
    // The pointer leads into the profile's own optional: edits through it change the profile
    // directly, and it must not be kept once commentData is replaced.
    return &*profile->commentData;
}

// The pass flag is stored before the record is looked up, so PassLast is right even without a
// profile. Three missions on one day bring the count up by 3; the first mission of another day
// sets it back to 1.
void CommentMgr::OnFinishMission(bool bPassedAll) {
    HOTFIX_STATIC(CommentMgr, OnFinishMission, bPassedAll);
    _bPassLast = bPassedAll;
    CommentData* d = GetCommentData();
    if (!d) return;
    const int64_t now = TimeUtility::GetCurrentSeconds();
    if (TimeUtility::IsSameDay(d->MissionToday, now)) {
        d->DayMissionFinishCount += 1;
    } else {
        d->DayMissionFinishCount = 1;
        d->MissionToday = now;
    }
}

// A closed prompt returns without calling onClose, so callers must not wait for it.
void CommentMgr::ShowComment(std::function<void()> onClose) {
    HOTFIX_STATIC(CommentMgr, ShowComment, onClose);
    Instance();
    if (!_isOpen) return;
    UICommentView::Show([onClose](int32_t stars) {
        // The record is fetched again when the rating arrives, since the profile may have changed
        // while the window was open.
        if (CommentData* d = GetCommentData()) {
            d->preCommentTime = TimeUtility::GetTimeStamp(TimeUtility::CurrentServerDate());
            d->PreCommentLevel = stars;
            PlayerDataMgr::SavePlayerData();
        }
        if (stars == 5) ToRealComment();
        if (onClose) onClose();
    });
}

void CommentMgr::GoToComment() {
    HOTFIX(CommentMgr, GoToComment);
    if (AutoRewardMgr::InPending()) {
        // The retry holds a Ref instead of this, so a call that fires after the component is gone
        // does nothing.
        engine::Ref<CommentMgr> self = this;
        engine::Tweens::DelayedCall(
            1.0f,
            [self] {
                if (CommentMgr* mgr = self.Get()) mgr->GoToComment();
            },
            true);
        return;
    }
    if (!CheckReal()) return;
    if (CommentData* d = GetCommentData()) {
        d->RealCommentCount += 1;
        PlayerDataMgr::SavePlayerData();
    }
    ToRealComment();
}

bool CommentMgr::CheckReal() {
    HOTFIX_STATIC(CommentMgr, CheckReal);
    return false;  // Android: no in-game review request
}

void CommentMgr::ToRealComment() {
    HOTFIX_STATIC(CommentMgr, ToRealComment);
    Dbg::Log("android not support comment!");
}

void CommentStarBind::SetLight(bool IsPoint) {
    HOTFIX(CommentStarBind, SetLight, IsPoint);
    if (engine::Image* lit = ImgLight.Get()) lit->GetGameObject()->SetActive(IsPoint);
    if (engine::Image* gray = ImgGray.Get()) gray->GetGameObject()->SetActive(!IsPoint);
}

// An existing trigger is reused, which keeps a callback already set on it. A null object gives
// null.
CommentTrigger* CommentTrigger::Get(engine::GameObject* go) {
    HOTFIX_STATIC(CommentTrigger, Get, go);
    if (!go) return nullptr;
    if (CommentTrigger* t = go->GetComponent<CommentTrigger>()) return t;
    return go->AddComponent<CommentTrigger>();
}

namespace {

// With nothing under the pointer the name is empty, and the log line ends after its colon.
std::string UnderPointer(const engine::PointerEventData& e) {
    const engine::GameObject* go = e.pointerEnter.Get();
    return go ? go->Name() : std::string();
}

}  // namespace

void CommentTrigger::OnPointerClick(engine::PointerEventData& e) {
    HOTFIX(CommentTrigger, OnPointerClick, e);
    engine::EventTrigger::OnPointerClick(e);
    Dbg::Log("CommentTrigger OnPointerClick =>comment star level:" + UnderPointer(e));
}

void CommentTrigger::OnDrag(engine::PointerEventData& e) {
    HOTFIX(CommentTrigger, OnDrag, e);
    engine::EventTrigger::OnDrag(e);
    Dbg::Log("CommentTrigger OnDrag =>comment star level:" + UnderPointer(e));
}

void CommentTrigger::OnPointerEnter(engine::PointerEventData& e) {
    HOTFIX(CommentTrigger, OnPointerEnter, e);
    // The base handler goes first; leaving it out would drop EventTrigger's own handling of the
    // event.
    engine::EventTrigger::OnPointerEnter(e);
    Dbg::Log("CommentTrigger OnPointerEnter =>comment star level:" + UnderPointer(e));
    if (OnPointerEnterCallBack) OnPointerEnterCallBack(e);
}
