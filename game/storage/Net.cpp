/*
 * Sends named commands to the server and tells the caller through a callback whether an answer
 * came. Init stores the base address, which Rpc needs unless a responder is set, and starts the
 * log upload and the first time sync. HasNetWork follows the outcome of the latest finished call.
 */
#include "game/storage/Net.h"

#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/TimeUtility.h"
#include "game/storage/Http.h"
#include "game/storage/LogMgr.h"

void Net::Init(const std::string& apiUrl) {
    HOTFIX_STATIC(Net, Init, apiUrl);
    Dbg::Log("init " + Http::RedactUrl(apiUrl));
    apiUrl_ = apiUrl;
    LogMgr::Init(apiUrl + "/log");
    TimeUtility::SyncTime([](bool ok) { Dbg::Log(std::string("first sync tm ") + (ok ? "True" : "False")); });
}

void Net::Rpc(const std::string& command, const std::optional<FormParams>& params, Callback callback) {
    HOTFIX_STATIC(Net, Rpc, command, params, callback);
    // A set responder replaces the network entirely, so no address is needed. A failed answer's
    // text is withheld, as with a real post.
    if (responder_) {
        responder_(command, params, [callback = std::move(callback)](bool ok, const std::string& answer) {
            if (callback) callback(ok, ok ? answer : std::string());
            HasNetWork = ok;
        });
        return;
    }
    // The callback runs before Rpc returns here, and HasNetWork stays unchanged.
    if (apiUrl_.empty()) {
        Dbg::LogError("_apiUrl not init");
        if (callback) callback(false, std::string());
        return;
    }
    Http::AsyncPost(
        apiUrl_ + "/" + command, params,
        [command, callback = std::move(callback)](const std::string& text, const std::string&,
                                                  const std::string& error) {
            if (error.empty()) {
                if (callback) callback(true, text);
                HasNetWork = true;
                return;
            }
            Dbg::LogWarning("网络不通 " + error + " cmd:" + command);
            if (callback) callback(false, std::string());
            HasNetWork = false;
        },
        60);
}
