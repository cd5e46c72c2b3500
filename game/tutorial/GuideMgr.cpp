#include "game/tutorial/GuideMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/script/Hotfix.h"
#include "engine/tween/Tween.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/platform/SDKUtils.h"
#include "game/storage/LogMgr.h"
#include "game/tutorial/GuideTarget.h"
#include "game/tutorial/UIGuide.h"
#include "game/tutorial/UINoForceGuide.h"

namespace {

std::vector<int32_t>& FinishedList() {
    ::GuideData& data = GuideMgr::guideData();
    if (!data.finishedGuide) data.finishedGuide.emplace();
    return *data.finishedGuide;
}

}  // namespace

// ---- FinishedGuideList ----

size_t FinishedGuideList::count(int32_t guideId) const {
    HOTFIX(FinishedGuideList, count, guideId);
    return GuideMgr::IsFinished(guideId) ? 1 : 0;
}

void FinishedGuideList::insert(int32_t guideId) {
    HOTFIX(FinishedGuideList, insert, guideId);
    GuideMgr::SetFinished(guideId);
}

void FinishedGuideList::erase(int32_t guideId) {
    HOTFIX(FinishedGuideList, erase, guideId);
    std::vector<int32_t>& list = FinishedList();
    list.erase(std::remove(list.begin(), list.end(), guideId), list.end());
}

void FinishedGuideList::clear() {
    HOTFIX(FinishedGuideList, clear);
    FinishedList().clear();
}

FinishedGuideList& FinishedGuideList::operator=(std::initializer_list<int32_t> ids) {
    return *this = std::vector<int32_t>(ids);
}

FinishedGuideList& FinishedGuideList::operator=(const std::vector<int32_t>& ids) {
    clear();
    for (int32_t id : ids) insert(id);
    return *this;
}

// ---- The record ----

const std::vector<int32_t>& GuideMgr::AllGuideIds() {
    HOTFIX_STATIC(GuideMgr, AllGuideIds);
    static const std::vector<int32_t> ids = {8003, 9501, 2003, 2004, 9601, 101,  201,  301,  9301,
                                             401,  501,  601,  701,  703,  801,  802,  803,  804,
                                             901,  902,  903,  904,  905,  1001, 1002, 1003, 1004};
    return ids;
}

::GuideData& GuideMgr::guideData() {
    HOTFIX_STATIC(GuideMgr, guideData);
    PlayerData* profile = PlayerDataMgr::Data();
    if (!profile) return noProfileData;
    if (!profile->GuideData) profile->GuideData.emplace();
    return *profile->GuideData;
}

bool GuideMgr::IsFinished(int32_t guideId) {
    HOTFIX_STATIC(GuideMgr, IsFinished, guideId);
    const ::GuideData& data = guideData();
    if (!data.finishedGuide) return false;
    return std::find(data.finishedGuide->begin(), data.finishedGuide->end(), guideId) != data.finishedGuide->end();
}

void GuideMgr::SetFinished(int32_t guideId) {
    HOTFIX_STATIC(GuideMgr, SetFinished, guideId);
    if (!IsFinished(guideId)) FinishedList().push_back(guideId);
}

void GuideMgr::DebugSkipGuide() {
    HOTFIX_STATIC(GuideMgr, DebugSkipGuide);
    ++DebugSkipCount;
    ::GuideData& data = guideData();
    data.storyStep = 1;
    data.lastGuide = 0;
    data.finishedGuide = AllGuideIds();
}

// ---- Steps ----

void GuideMgr::ShowGuide(int32_t guideId, GuideTarget* target) {
    HOTFIX_STATIC(GuideMgr, ShowGuide, guideId, target);
    const GuideDeploy* row = TableMgr::GetDeploy<GuideDeploy>(guideId);
    if (!row) {
        engine::Log::Error("guide " + std::to_string(guideId) + " has no row: dropped");
        return;
    }
    currentGuide = *row;
    if ((!row->button_name.empty() || !row->rect_name.empty()) && !target) {
        watchingGuideId = guideId;
        Dbg::Log("guide watching " + std::to_string(guideId));
        return;
    }
    watchingGuideId = 0;
    ::GuideData& data = guideData();
    data.lastGuide = row->restart_to;
    Dbg::Log("guide set lastGuide:" + std::to_string(row->restart_to));
    FinishedList().push_back(guideId);
    PlayerDataMgr::SavePlayerData();
    const GuideDeploy shown = *row;
    if (shown.cancel_black == 1) UINoForceGuide::ShowWin(target, shown, [] { GuideMgr::OnGuideClose(); });
    else UIGuide::Show(target, shown, [] { GuideMgr::OnGuideClose(); });
    LogMgr::AddLog("log_guide", {"guide_id", std::to_string(guideId)});
}

bool GuideMgr::TryShowGuide(int32_t guideId, std::function<void()> onClose) {
    HOTFIX_STATIC(GuideMgr, TryShowGuide, guideId, onClose);
    ShownGuides.push_back(guideId);
    if (IsFinished(guideId)) return false;
    if (!TableMgr::GetDeploy<GuideDeploy>(guideId)) {
        engine::Log::Error("guide " + std::to_string(guideId) + " has no row: not shown");
        if (onClose) onClose();
        return false;
    }
    _onclose = std::move(onClose);
    ShowGuide(guideId, nullptr);
    return true;
}

void GuideMgr::CloseGuide(int32_t guideId) {
    HOTFIX_STATIC(GuideMgr, CloseGuide, guideId);
    Dbg::Log("CloseGuide:" + std::to_string(guideId));
    if (!currentGuide) return;
    if (guideId == currentGuide->id) {
        UIGuide::TryClose();
    } else if (guideId != UIGuide::QuietGuideId) {
        engine::Log::Error("close what guide?" + std::to_string(guideId) + " " + std::to_string(currentGuide->id));
    }
}

void GuideMgr::OnGuideClose() {
    HOTFIX_STATIC(GuideMgr, OnGuideClose);
    if (!currentGuide) return;
    const GuideDeploy closed = *currentGuide;
    SDKUtils::InvokeReflect("GuideComplete",
                            {closed.id, closed.tip_text.empty() ? closed.button_name : closed.tip_text});
    Dbg::LogWarning("guide close, next:" + std::to_string(closed.next_to));
    if (closed.next_to < 1) {
        if (auto action = std::exchange(_onclose, nullptr)) action();
        return;
    }
    const GuideDeploy* next = TableMgr::GetDeploy<GuideDeploy>(closed.next_to);
    if (!next) {
        // The chain points past the table: it ends here, as if next_to were 0.
        engine::Log::Error("guide " + std::to_string(closed.next_to) + " has no row: the chain of " +
                           std::to_string(closed.id) + " ends");
        if (auto action = std::exchange(_onclose, nullptr)) action();
        return;
    }
    watchingGuideId = closed.next_to;
    Dbg::Log("guide watching " + std::to_string(watchingGuideId));
    currentGuide = *next;
    if (next->tip_text.empty()) return;
    engine::Tweens::DelayedCall(0.01f, [] {
        if (watchingGuideId > 0) ShowGuide(watchingGuideId, nullptr);
    });
}

void GuideMgr::ContinueGuide() {
    HOTFIX_STATIC(GuideMgr, ContinueGuide);
    ++ContinueGuideCount;
    const int32_t last = guideData().lastGuide;
    if (last > 0) ShowGuide(last, nullptr);
}

bool GuideMgr::CheckWathingOrRunning(int32_t guideId) {
    HOTFIX_STATIC(GuideMgr, CheckWathingOrRunning, guideId);
    return guideId == watchingGuideId || (currentGuide && currentGuide->id == guideId);
}

void GuideMgr::OnMissionOver(bool bPassedAll, const MissionDeploy* deploy) {
    HOTFIX_STATIC(GuideMgr, OnMissionOver, bPassedAll, deploy);
    lastMissionPassAll = bPassedAll;
    lastMissionDeploy = deploy;
    MissionsOver.push_back({deploy ? deploy->id : 0, bPassedAll});
}

// ---- Anchors ----

void GuideMgr::SetGuideButtonName(XUI_Button* button, const std::string& name) {
    HOTFIX_STATIC(GuideMgr, SetGuideButtonName, button, name);
    if (!button) return;
    for (auto it = GuideButtons.begin(); it != GuideButtons.end();)
        it = it->second.Get() == button ? GuideButtons.erase(it) : std::next(it);
    if (!name.empty()) GuideButtons[name] = button;
    ApplyAnchor(button, name);
}

void GuideMgr::SetGuideButtonName(engine::Component* widget, const std::string& name) {
    HOTFIX_STATIC(GuideMgr, SetGuideButtonName, widget, name);
    if (auto* button = widget ? widget->As<XUI_Button>() : nullptr) return SetGuideButtonName(button, name);
    ApplyAnchor(widget, name);
}

void GuideMgr::ApplyAnchor(engine::Component* widget, const std::string& name) {
    HOTFIX_STATIC(GuideMgr, ApplyAnchor, widget, name);
    if (!widget) return;
    engine::GameObject* go = widget->GetGameObject();
    if (name.empty()) {
        if (GuideTarget* target = go->GetComponent<GuideTarget>()) engine::Object::Destroy(target);
        return;
    }
    std::vector<int32_t> ids;
    for (const GuideDeploy* row : TableMgr::GetTable<GuideDeploy>())
        if (row->button_name == name || row->rect_name == name) ids.push_back(row->id);
    if (ids.empty()) return;
    GuideTarget* target = go->GetComponent<GuideTarget>();
    if (!target) target = go->AddComponent<GuideTarget>();
    target->GuideId = std::move(ids);
}

bool GuideMgr::IsShowSeasonListItemFinger(int32_t seasonId) {
    HOTFIX_STATIC(GuideMgr, IsShowSeasonListItemFinger, seasonId);
    return false;
}
