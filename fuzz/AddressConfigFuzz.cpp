// fuzz-libs: game_storage game_boot
// The address service's answer and the server list that follows it, as the address
// configuration reads them (the two requests answer at once with the input's two
// parts, split at the first NUL). A bad answer is logged, the attempt fails, and the
// addresses known before stay as they were.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/script/HotfixSlots.h"
#include "fuzz/FuzzSupport.h"
#include "game/boot/PathUtility.h"
#include "game/config/TableDatabase.h"
#include "game/storage/Http.h"
#include "game/storage/HttpConfig.h"
#include "game/storage/Net.h"

namespace {

std::string addressAnswer;
std::string serverListAnswer;

// Both requests answer at once, without the network.
void AnswerAny(hp::Call& call) {
    const auto& urls = call.Arg<const std::vector<std::string>>(0);
    const auto& result = call.Arg<const Http::ResultCallback>(1);
    if (!urls.empty() && result) result(addressAnswer, urls.front(), addressAnswer.empty() ? "empty" : "");
    call.SetVoidResult();
}

void AnswerOne(hp::Call& call) {
    const auto& url = call.Arg<const std::string>(0);
    const auto& result = call.Arg<const Http::ResultCallback>(1);
    if (result) result(serverListAnswer, url, serverListAnswer.empty() ? "empty" : "");
    call.SetVoidResult();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    static const bool once = [] {
        PathUtility::Init();
        TableSource::SetReader(TableSource::Folder(fuzz::Source("content")));
        FUZZ_CHECK(hp::InstallPatch("Http.AsyncGetAny", &AnswerAny));
        FUZZ_CHECK(hp::InstallPatch("Http.AsyncGet", &AnswerOne));
        return true;
    }();
    (void)once;
    const auto [first, second] = fuzz::Split(fuzz::Text(data, size));
    addressAnswer = first;
    serverListAnswer = second;

    HttpConfig::ResetForTests();
    Net::Reset();
    HttpConfig::Instance();  // reads the shipped address table (none here); then ours
    HttpConfig::_urlDic = {{"1", "http://127.0.0.1:9/config?channel={0}&platform={1}"}};
    const std::map<std::string, std::string> known = {{"7", "http://127.0.0.1:9/kept"}};
    HttpConfig::UrlConf = known;

    int answers = 0;
    bool ready = false;
    HttpConfig::Instance()->InitHttpConfig([&](bool ok) {
        ++answers;
        ready = ok;
    });
    FUZZ_CHECK(answers == 1);
    FUZZ_CHECK(ready == HttpConfig::Instance()->IsReady());
    if (HttpConfig::UrlConf != known) {
        // Only a whole answer replaces the addresses, and every address then has an id.
        for (const auto& [id, address] : HttpConfig::UrlConf) HttpConfig::GetHttpUrl(std::atoi(id.c_str()));
    }
    if (ready) FUZZ_CHECK(HttpConfig::Instance()->CurrentServer().has_value());
    HttpConfig::ResetForTests();
    return 0;
}
