/*
 * Sends one press to both receivers, with the id as text to the log and as a number to
 * "TrackClick".
 */
#include "game/platform/MaincityBtnClick.h"

#include <string>

#include "engine/script/Hotfix.h"
#include "game/platform/SDKUtils.h"
#include "game/storage/LogMgr.h"

void MaincityBtnClick::Record(int32_t clickid) {
    HOTFIX_STATIC(MaincityBtnClick, Record, clickid);
    LogMgr::AddLog("log_click", {"clickid", std::to_string(clickid)});
    SDKUtils::InvokeReflect("TrackClick", {clickid});
}
