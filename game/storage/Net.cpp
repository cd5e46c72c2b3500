#include "game/storage/Net.h"

#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/script/Hotfix.h"
#include "game/kernel/Dbg.h"
#include "game/storage/Http.h"

namespace {

engine::Routine RpcRoutine(std::string command, engine::FormFields fields, Net::Callback callback) {
    engine::WebRequest request = engine::WebRequest::PostForm(Net::ApiUrl() + "/" + command, fields);
    const double start = engine::Time::GameTimeAsDouble();
    while (!request.IsDone() && engine::Time::GameTimeAsDouble() - start < 60) co_await engine::NextFrame();
    const std::string error = request.IsDone() ? request.Error() : std::string("Request timeout");
    if (error.empty()) {
        if (callback) callback(true, request.Text());
        co_return;
    }
    Dbg::LogWarning("网络不通 " + error + " cmd:" + command);
    if (callback) callback(false, std::string());
}

}  // namespace

void Net::Init(const std::string& apiUrl) {
    HOTFIX_STATIC(Net, Init, apiUrl);
    apiUrl_ = apiUrl;
}

void Net::Rpc(const std::string& command, const std::optional<FormParams>& params, Callback callback) {
    HOTFIX_STATIC(Net, Rpc, command, params, callback);
    if (responder_) {
        responder_(command, params, std::move(callback));
        return;
    }
    if (apiUrl_.empty()) {
        Dbg::LogError("_apiUrl not init");
        if (callback) callback(false, std::string());
        return;
    }
    engine::FormFields fields;
    if (params)
        for (const auto& [name, value] : *params) fields.emplace_back(name, value);
    Http::StartRoutine(RpcRoutine(command, std::move(fields), std::move(callback)));
}
