/*
 * Starts HTTP transfers on libcurl's multi interface and moves them on from a per-frame engine
 * hook. Get, PostForm and Download fill a State and hand it to Start, which checks the URL, opens
 * the target file, sets up the curl handle and gives the State to the engine's WebClient. Poll
 * then drives curl, whose callbacks write into the State, and State::Finish settles the result. A
 * request that fails in Start goes through the same Finish, so callers see one kind of ending:
 * done, with an error text.
 */
#include "engine/net/WebRequest.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <curl/curl.h>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/net/Curl.h"
#include "engine/net/NetSettings.h"
#include "engine/text/PercentEncoding.h"

namespace engine {

// Shared by the WebRequest copies and, while the transfer runs, by WebClient::active_. Curl holds
// raw pointers to this object, its error buffer and its post body, so it must stay alive and in
// place until the easy handle is cleaned up.
struct WebRequest::State {
    std::string url;
    bool post = false;
    std::string postBody;
    std::string path;  // download target, empty for memory
    std::string partPath;
    std::FILE* file = nullptr;

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char curlError[CURL_ERROR_SIZE] = {};

    bool done = false;
    int64_t bytesReceived = 0;
    int32_t status = 0;
    std::string statusLine;
    std::string error;
    Bytes body;

    ~State() { Release(); }

    // Can run twice, from Finish and again from the destructor, because each pointer is cleared
    // once freed. The easy handle goes before the header list it still refers to.
    void Release() {
        if (easy) curl_easy_cleanup(easy);
        easy = nullptr;
        if (headers) curl_slist_free_all(headers);
        headers = nullptr;
        if (file) std::fclose(file);
        file = nullptr;
    }

    // Ends the request: result of the transfer, then the file moved into place.
    void Finish(std::string failure) {
        // A transfer error wins over the HTTP status. With no status line, a 404 reads "HTTP 404".
        if (failure.empty() && status >= 400)
            failure = statusLine.empty() ? "HTTP " + std::to_string(status) : statusLine;
        if (file) {
            // fclose flushes buffered bytes, so a full disk may show up only here. The file must
            // be closed and checked before the rename, or a truncated download could replace the
            // old file.
            if (std::fclose(file) != 0 && failure.empty()) failure = "Could not write " + path;
            file = nullptr;
        }
        if (!partPath.empty()) {
            std::error_code ec;
            if (failure.empty()) {
                // The part file sits beside the target: "a.bin.part" becomes "a.bin", replacing an
                // existing copy in one step on POSIX systems.
                std::filesystem::rename(partPath, path, ec);
                if (ec) {
                    failure = "Could not move the download into " + path + ": " + ec.message();
                    Log::Error(failure);
                }
            }
            // Also reached when the rename failed. An error from this removal is not reported, and
            // the first failure text stands.
            if (!failure.empty()) std::filesystem::remove(partPath, ec);
        }
        error = std::move(failure);
        done = true;
        Release();
    }
};

namespace {

// Runs inside curl_multi_perform, possibly many times per answer, with chunks that are not
// zero-terminated. An error answer's body is collected here too.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& s = *static_cast<WebRequest::State*>(user);
    const size_t n = size * count;
    if (s.file) {
        if (std::fwrite(data, 1, n, s.file) != n) return 0;  // curl ends the transfer with a write error
    } else {
        s.body.insert(s.body.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + n);
    }
    s.bytesReceived += static_cast<int64_t>(n);
    return n;
}

// Keeps the status line of the last answer (after redirects): the error text of an
// error status.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& s = *static_cast<WebRequest::State*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    // Each answer in a redirect chain starts with such a line, so a later one overwrites the
    // earlier.
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
            line.remove_suffix(1);
        s.statusLine.assign(line);
        const size_t space = line.find(' ');
        // For "HTTP/1.1 404 Not Found" the space is at index 8 and atoi reads from index 9, giving
        // 404. It reads the copy in statusLine because curl's buffer has no terminating zero.
        s.status = space == std::string_view::npos ? 0 : std::atoi(s.statusLine.c_str() + space + 1);
    }
    return n;
}

// The per-engine client: one multi handle and the transfers under way.
class WebClient final : public EngineModule {
public:
    WebClient() {
        net_detail::EnsureCurl();
        multi_ = curl_multi_init();
        if (!multi_) Log::Error("Web requests: curl_multi_init failed");
    }

    ~WebClient() override {
        // Handles leave the multi handle before Finish cleans them up, and the multi handle goes
        // last, the order libcurl asks for. Callers still holding a request see it done with this
        // error.
        for (auto& s : active_) {
            if (multi_ && s->easy) curl_multi_remove_handle(multi_, s->easy);
            s->Finish("Request aborted: the engine stopped");
        }
        active_.clear();
        if (multi_) curl_multi_cleanup(multi_);
    }

    void EnsureHook(Engine& engine) {
        // Start calls this for each request; the flag keeps it to one hook, so Poll is not
        // registered again.
        if (hooked_) return;
        hooked_ = true;
        engine.AddHook(Phase::Update, NetPollPriority, [this] { Poll(); });
    }

    bool Add(const std::shared_ptr<WebRequest::State>& s) {
        if (!multi_) return false;
        if (CURLMcode rc = curl_multi_add_handle(multi_, s->easy); rc != CURLM_OK) {
            Log::Errorf("Web request: curl_multi_add_handle failed: {}", curl_multi_strerror(rc));
            return false;
        }
        // This reference keeps an abandoned request alive until its transfer ends.
        active_.push_back(s);
        return true;
    }

    // Once a frame: moves every transfer on as far as it goes without waiting.
    void Poll() {
        if (active_.empty()) return;
        int running = 0;
        if (CURLMcode rc = curl_multi_perform(multi_, &running); rc != CURLM_OK)
            Log::Errorf("Web requests: curl_multi_perform failed: {}", curl_multi_strerror(rc));
        // Results are copied out first, because removing a handle from the multi handle
        // invalidates the message that curl returned for it.
        std::vector<std::pair<CURL*, CURLcode>> ended;
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
            if (msg->msg == CURLMSG_DONE) ended.emplace_back(msg->easy_handle, msg->data.result);
        for (auto [easy, result] : ended) {
            for (size_t i = 0; i < active_.size(); ++i) {
                if (active_[i]->easy != easy) continue;
                // Taking the reference out of the list before erasing keeps the State valid
                // through Finish, even if no caller holds the request any more.
                std::shared_ptr<WebRequest::State> s = std::move(active_[i]);
                active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
                curl_multi_remove_handle(multi_, easy);
                long code = 0;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
                // Curl's own code replaces the one parsed from the header and is 0 when no answer
                // arrived. It must be set before Finish, which tests it.
                s->status = static_cast<int32_t>(code);
                std::string failure;
                // The error buffer holds the more specific text but can be empty, hence the
                // generic fallback.
                if (result != CURLE_OK) failure = s->curlError[0] ? s->curlError : curl_easy_strerror(result);
                s->Finish(std::move(failure));
                break;  // an abandoned request's state goes with `s`
            }
        }
    }

    size_t ActiveCount() const { return active_.size(); }

private:
    CURLM* multi_ = nullptr;
    bool hooked_ = false;
    std::vector<std::shared_ptr<WebRequest::State>> active_;
};

const std::string& NoRequestError() {
    static const std::string text = "No request";
    return text;
}

}  // namespace

std::string EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Even a field with an empty name adds "=", so an empty string here means the first field.
        if (!out.empty()) out += '&';
        out += PercentEncode(name);
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

WebRequest WebRequest::Get(std::string url, WebRequestOptions options) {
    auto s = std::make_shared<State>();
    s->url = std::move(url);
    return Start(std::move(s), options);
}

WebRequest WebRequest::PostForm(std::string url, const FormFields& fields, WebRequestOptions options) {
    auto s = std::make_shared<State>();
    s->url = std::move(url);
    s->post = true;
    s->postBody = EncodeForm(fields);
    return Start(std::move(s), options);
}

WebRequest WebRequest::Download(std::string url, std::string path, WebRequestOptions options) {
    auto s = std::make_shared<State>();
    s->url = std::move(url);
    s->path = std::move(path);
    return Start(std::move(s), options);
}

// Always returns a request that has a State. The early exits finish it on the spot, so IsDone is
// true before any frame has run.
WebRequest WebRequest::Start(std::shared_ptr<State> s, const WebRequestOptions& options) {
    WebRequest request(s);
    std::string refusal;
    if (!NetSettings::AllowsUrl(s->url, &refusal)) {
        // Logged before the next line moves the text away.
        Log::Errorf("Web request refused: {}", refusal);
        s->Finish(std::move(refusal));
        return request;
    }
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("Web request: no engine is running");
        s->Finish("No engine is running");
        return request;
    }
    if (!s->path.empty()) {
        s->partPath = s->path + ".part";
        std::error_code ec;
        const std::filesystem::path parent = std::filesystem::path(s->path).parent_path();
        // The error code is ignored here: if the folder could not be made, fopen fails below and
        // reports it.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        s->file = std::fopen(s->partPath.c_str(), "wb");
        if (!s->file) {
            Log::Errorf("Web request: cannot write {}", s->partPath);
            // Cleared so that Finish does not try to remove a part file this request never opened.
            s->partPath.clear();
            s->Finish("Could not write " + s->path);
            return request;
        }
    }
    s->easy = static_cast<CURL*>(net_detail::NewEasy(s->url, options.safetyLimitMs));
    if (!s->easy) {
        // For a download, Finish also closes and removes the part file opened above.
        s->Finish("Could not start the request");
        return request;
    }
    CURL* easy = s->easy;
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, s->curlError);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, s.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, s.get());
    if (s->post) {
        s->headers = curl_slist_append(s->headers, "Content-Type: application/x-www-form-urlencoded");
        s->headers = curl_slist_append(s->headers, "Expect:");  // no 100-continue round trip
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, s->headers);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size makes curl send the body by length, also when it is 0, instead of
        // searching for a terminating zero.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s->postBody.size()));
        // Curl keeps this pointer without copying, so postBody must not change while the transfer
        // runs.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, s->postBody.c_str());
    }
    WebClient& client = engine->Module<WebClient>();
    client.EnsureHook(*engine);
    if (!client.Add(s)) s->Finish("Could not start the request");
    return request;
}

size_t WebRequest::ActiveCount() {
    Engine* engine = Engine::Current();
    // Looks the client up without starting one; before the first request the count is simply 0.
    const WebClient* client = engine ? engine->FindModule<WebClient>() : nullptr;
    return client ? client->ActiveCount() : 0;
}

const std::string& WebRequest::Url() const {
    static const std::string none;
    return state_ ? state_->url : none;
}
bool WebRequest::IsDone() const { return !state_ || state_->done; }
int64_t WebRequest::BytesReceived() const { return state_ ? state_->bytesReceived : 0; }
const std::string& WebRequest::Error() const { return state_ ? state_->error : NoRequestError(); }
int32_t WebRequest::Status() const { return state_ ? state_->status : 0; }
ByteView WebRequest::Data() const { return state_ ? ByteView(state_->body) : ByteView(); }
std::string WebRequest::Text() const {
    if (!state_) return {};
    return utf8::Encode(utf8::Decode(AsText(state_->body)));
}

}  // namespace engine
