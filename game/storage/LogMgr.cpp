/*
 * Carries an event from AddLog to the log server in three hand-overs: the memory list, the stored
 * FileQueue and a batch post. AddLog fills the list and, like Init, makes sure both loops run;
 * SaveLog swaps the list out and queues each event as JSON text; UploadLog reads from the front of
 * the queue and removes what the server accepted. They share the one LogState returned by S().
 * Threads are replaced rather than restarted: a loop ends when asked to stop, when its seed is no
 * longer current, or on an exception.
 */
#include "game/storage/LogMgr.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Guid.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/BlockingPost.h"
#include "engine/platform/Platform.h"
#include "engine/script/Hotfix.h"
#include "game/boot/GamePlayer.h"
#include "game/combat/creatures/Creature.h"
#include "game/combat/creatures/CreatureAttrMgr.h"
#include "game/combat/creatures/FightNumberMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/ApplicationUtility.h"
#include "game/platform/CorvexThreadAsyncDispatcher.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/PlayerDataMgr.h"

// The list must stay the sole field of FileQueueItem: Add patches the count at offset 0 and
// appends texts at the end of the stored bytes, which another field before or after the list would
// break.
ENGINE_REGISTER(FileQueue::FileQueueIndex) { r.Field("data", &FileQueue::FileQueueIndex::data); }
ENGINE_REGISTER(FileQueue::FileQueueItem) { r.Field("list", &FileQueue::FileQueueItem::list); }

// ---- FileQueue ----

FileQueue::FileQueue(std::string prefix, int32_t capacity)
    : _fileNamePrefix(std::move(prefix)), _eachFileCapacity(capacity) {
    std::lock_guard lock(_lock);
    std::optional<FileQueueIndex> stored = LocalStorage::TryRead<FileQueueIndex>(_fileNamePrefix + "_index");
    if (stored) {
        _queueIndex = std::move(*stored);
        // A damaged index (odd length) keeps its whole pairs only.
        if (_queueIndex.data.size() % 2 != 0) _queueIndex.data.pop_back();
    } else {
        SaveIndex();
    }
}

// With the prefix "_logs", record 3 is stored under "_logs_data_3".
std::string FileQueue::DataKey(int32_t n) const {
    HOTFIX(FileQueue, DataKey, n);
    return _fileNamePrefix + "_data_" + std::to_string(n);
}

FileQueue::FileQueueItem FileQueue::ReadItem(int32_t n) {
    HOTFIX(FileQueue, ReadItem, n);
    // A record that is missing although counted reads as empty.
    return LocalStorage::TryRead<FileQueueItem>(DataKey(n)).value_or(FileQueueItem{});
}

namespace {

// A record's list of texts as the serializer stores it: a 16-bit count, then each text as
// a 16-bit length and its bytes, little-endian.
uint16_t CountOf(const std::vector<uint8_t>& record) {
    // Low byte first: the bytes 2C 01 give 0x2C | 0x01 << 8 = 300. A record too short to hold a
    // count reads as empty.
    return record.size() < 2 ? 0 : static_cast<uint16_t>(record[0] | (record[1] << 8));
}
void PutU16(std::vector<uint8_t>& out, size_t at, size_t v) {
    out[at] = static_cast<uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
// "ab" adds the four bytes 02 00 61 62. The record's own count is left alone; Add sets it
// afterwards. The length is masked to 16 bits, so the caller must have refused longer texts.
void AppendText(std::vector<uint8_t>& record, std::string_view text) {
    const size_t at = record.size();
    record.resize(at + 2);
    PutU16(record, at, text.size());
    record.insert(record.end(), text.begin(), text.end());
}

}  // namespace

// Rebuilds the record's bytes by serializing the item again. They are copied out of _writer
// because SaveIndex clears and refills that same buffer after each add.
void FileQueue::LoadTail(int32_t n) {
    HOTFIX(FileQueue, LoadTail, n);
    const FileQueueItem item = ReadItem(n);
    _tail.assign(2, 0);
    try {
        _writer.Clear();
        _writer.WriteObject(item);
        const engine::ByteView stored = _writer.GetData().first(static_cast<size_t>(_writer.available()));
        _tail.assign(stored.begin(), stored.end());
    } catch (const std::exception& e) {
        LogMgr::DebugLogError(std::string("FileQueue cannot keep ") + DataKey(n) + ": " + e.what());
    }
    _tailNumber = n;
}

// Expects the caller to hold _lock, which is not recursive. The constructor reads back the binary
// record; the JSON copy is written from the same pairs, for example {"data":[1,100,2,5]}.
void FileQueue::SaveIndex() {
    HOTFIX(FileQueue, SaveIndex);
    // Both records from kept storage: the index is written after every add.
    try {
        _writer.Clear();
        _writer.WriteObject(_queueIndex);
        LocalStorage::WriteBytes(_fileNamePrefix + "_index",
                                 _writer.GetData().first(static_cast<size_t>(_writer.available())));
        _indexJson = "{\"data\":[";
        // The longest int32_t, -2147483648, takes 11 characters, so to_chars cannot run out of
        // room.
        char digits[16];
        for (size_t i = 0; i < _queueIndex.data.size(); ++i) {
            if (i > 0) _indexJson += ',';
            const auto end = std::to_chars(digits, digits + sizeof digits, _queueIndex.data[i]).ptr;
            _indexJson.append(digits, end);
        }
        _indexJson += "]}";
        _writer.Clear();
        _writer.Write(std::string_view(_indexJson));
        LocalStorage::WriteBytes(_fileNamePrefix + "_index_json",
                                 _writer.GetData().first(static_cast<size_t>(_writer.available())));
    } catch (const std::exception& e) {
        LogMgr::DebugLogError(std::string("FileQueue cannot store its index: ") + e.what());
    }
}

void FileQueue::Add(const std::string& text) {
    HOTFIX(FileQueue, Add, text);
    std::lock_guard lock(_lock);
    // A record holds texts of up to 65,535 bytes.
    if (text.size() > 0xFFFF) {
        LogMgr::DebugLogError("FileQueue drops an entry of " + std::to_string(text.size()) + " bytes: at most 65535");
        return;
    }
    std::vector<int32_t>& pairs = _queueIndex.data;
    // With a capacity of 100, the pairs [1,100] are full, so the next text opens record 2 and the
    // index becomes [1,100,2,1]; from [1,40] it goes into record 1 and gives [1,41]. An emptied
    // queue numbers its records from 1 again.
    const bool fresh = pairs.empty() || pairs.back() >= _eachFileCapacity;
    const int32_t n = pairs.empty() ? 1 : pairs[pairs.size() - 2] + (fresh ? 1 : 0);
    if (fresh) {
        // Two zero bytes are a record with a count of 0.
        _tail.assign(2, 0);
        _tailNumber = n;
    } else if (_tailNumber != n) {
        LoadTail(n);
    }
    // The count comes from the record's bytes and not from the index, so if the two disagree the
    // index takes over the record's number here.
    const size_t count = CountOf(_tail) + 1u;
    AppendText(_tail, text);
    PutU16(_tail, 0, count);
    // The record is written before the index is touched, so a failed write leaves the pairs as
    // they were. _tail already contains the refused text by then; setting _tailNumber to 0, which
    // no record uses, keeps the next add from storing it.
    if (!LocalStorage::WriteBytes(DataKey(n), _tail)) {
        _tailNumber = 0;  // logged there; the stored queue stays as it was
        return;
    }
    if (fresh) {
        pairs.push_back(n);
        pairs.push_back(static_cast<int32_t>(count));
    } else {
        pairs.back() = static_cast<int32_t>(count);
    }
    SaveIndex();
}

int32_t FileQueue::Count() {
    HOTFIX(FileQueue, Count);
    std::lock_guard lock(_lock);
    int32_t count = 0;
    // Adds up the odd positions, the counts: [1,70,2,5] gives 75. No storage is read, which keeps
    // the upload loop's frequent polling cheap.
    for (size_t i = 1; i < _queueIndex.data.size(); i += 2) count += _queueIndex.data[i];
    return count;
}

std::vector<std::string> FileQueue::Get(int32_t maxCount) {
    HOTFIX(FileQueue, Get, maxCount);
    std::lock_guard lock(_lock);
    return DoGet(maxCount, false);
}

int32_t FileQueue::Remove(int32_t count) {
    HOTFIX(FileQueue, Remove, count);
    std::lock_guard lock(_lock);
    return static_cast<int32_t>(DoGet(count, true).size());
}

std::vector<int32_t> FileQueue::IndexPairs() {
    HOTFIX(FileQueue, IndexPairs);
    std::lock_guard lock(_lock);
    return _queueIndex.data;
}

// Walks the records from the oldest; the caller holds _lock. Remove(120) on [1,100,2,50] takes all
// of record 1 and deletes it, takes 20 from record 2, writes back its other 30 and leaves the
// index [2,30].
std::vector<std::string> FileQueue::DoGet(int32_t count, bool remove) {
    HOTFIX(FileQueue, DoGet, count, remove);
    std::vector<std::string> taken;
    std::vector<int32_t>& pairs = _queueIndex.data;
    size_t deleted = 0;  // pairs dropped from the front
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        FileQueueItem item = ReadItem(pairs[i]);
        size_t used = 0;
        while (count > 0 && used < item.list.size()) {
            taken.push_back(std::move(item.list[used++]));
            --count;
        }
        if (remove) {
            // A partly used record stays under its number with the rest of its texts. Its count is
            // set even when nothing was taken, which brings the index in line with the record.
            if (used < item.list.size()) {
                item.list.erase(item.list.begin(), item.list.begin() + static_cast<std::ptrdiff_t>(used));
                if (used > 0) LocalStorage::Write(DataKey(pairs[i]), item);
                pairs[i + 1] = static_cast<int32_t>(item.list.size());
            } else {
                // A record that reads as empty also lands here, so one that is counted but missing
                // is dropped from the index instead of being counted forever.
                LocalStorage::Delete(DataKey(pairs[i]));
                ++deleted;
            }
        }
        // Tested after the record was handled, so even Remove(0) looks at the oldest record and
        // drops it if it is empty.
        if (count <= 0) break;
    }
    if (remove) {
        // The pairs are erased together after the loop, since erasing inside it would shift the
        // positions that i walks over.
        pairs.erase(pairs.begin(), pairs.begin() + static_cast<std::ptrdiff_t>(2 * deleted));
        _tailNumber = 0;  // the newest record may have changed: the next add reads it again
        SaveIndex();
    }
    return taken;
}

// ---- LogMgr ----

namespace {

// Everything the log shares between the main thread and its two loops. The device id and logWarned
// have no lock, as the loops do not use them.
struct LogState {
    std::mutex logsLock;  // the `_logs` lock
    std::vector<LogMgr::LogItem> logs;
    // The events the save step took, kept (emptied) so that both lists keep their room.
    std::vector<LogMgr::LogItem> saving;
    std::mutex savingLock;
    mutable std::mutex urlLock;  // `_serverUrl` is set on the main thread, read by the upload thread
    std::string serverUrl;
    // Raised before each start, so the first save thread runs with seed 2. A loop that finds
    // another number here knows it has been replaced.
    std::atomic<int32_t> saveSeed{1};
    std::atomic<int32_t> uploadSeed{1};
    bool logWarned = false;
    std::string device;
    std::unique_ptr<FileQueue> queue;
    // Main thread only: the current threads and the stopped ones still ending.
    std::unique_ptr<engine::Thread> saveThread;
    std::unique_ptr<engine::Thread> uploadThread;
    std::vector<std::unique_ptr<engine::Thread>> retired;

    std::string Url() const {
        std::lock_guard lock(urlLock);
        return serverUrl;
    }
    // Moves the current threads to retired, which makes the next TryInitThread start new ones.
    // Without waiting, just the ended ones are released; a Thread object whose thread still runs
    // is kept until a later call finds it ended.
    void StopAll(bool wait) {
        for (std::unique_ptr<engine::Thread>* t : {&saveThread, &uploadThread}) {
            if (!*t) continue;
            (*t)->RequestStop();
            retired.push_back(std::move(*t));
        }
        if (wait) {
            for (std::unique_ptr<engine::Thread>& t : retired) t->Join();
            retired.clear();
        } else {
            std::erase_if(retired, [](const std::unique_ptr<engine::Thread>& t) { return !t->IsAlive(); });
        }
    }
};

// Stops and waits for the threads when the process ends, before the statics they use
// (made before it) are destroyed.
struct ExitJoin {
    LogState* state;
    ~ExitJoin() { state->StopAll(true); }
};

// The first call builds the state, and the language makes concurrent first calls wait for it. The
// state is never deleted, so a loop still ending at exit can go on using it.
LogState& S() {
    static LogState* state = [] {
        // The storage folder is made on the main thread, before any thread uses it; the
        // main-thread queue exists before the exit join below, so it outlives the threads.
        LocalStorage::StorageFolder();
        engine::MainThreadQueue::Pending();
        auto* s = new LogState;  // lives to the end of the process
        s->queue = std::make_unique<FileQueue>("_logs", LogMgr::EACH_LOGS_PER_FILE);
        return s;
    }();
    static ExitJoin exitJoin{state};
    return *state;
}

// Triple(120, 3000, 45) gives "dps:120|hp:3000|armor:45".
std::string Triple(int64_t a, int64_t b, int64_t c) {
    return "dps:" + std::to_string(a) + "|hp:" + std::to_string(b) + "|armor:" + std::to_string(c);
}

}  // namespace

std::string LogMgr::LogItem::ToJson() const {
    HOTFIX(LogMgr::LogItem, ToJson);
    // Written field by field, as the ordered object with these members would dump (an empty
    // text as null, invalid UTF-8 replaced), without building that object: the save thread
    // turns every event into text.
    using Json = nlohmann::ordered_json;
    std::string out;
    out.reserve(256);
    // The replace handler matters: the default one throws on invalid UTF-8, and an exception from
    // here would end the save thread's loop.
    nlohmann::detail::serializer<Json> writer(nlohmann::detail::output_adapter<char, std::string>(out), ' ',
                                              nlohmann::detail::error_handler_t::replace);
    // One JSON string is reused for all texts, so quoting lets the library do the escaping without
    // a new value each time.
    Json value = std::string();
    auto quoted = [&](const std::string& s) {
        value.get_ref<std::string&>().assign(s);
        writer.dump(value, false, false, 0);
    };
    auto text = [&](const char* key, const std::string& s) {
        out += key;
        if (s.empty()) out += "null";
        else quoted(s);
    };
    auto number = [&](const char* key, int64_t n) {
        out += key;
        out += std::to_string(n);
    };
    text("{\"tableName\":", tableName);
    text(",\"msg_id\":", msg_id);
    out += ",\"data\":[";
    for (size_t i = 0; i < data.size(); ++i) {
        if (i > 0) out += ',';
        quoted(data[i]);
    }
    out += ']';
    number(",\"tm\":", tm);
    number(",\"online\":", online);
    text(",\"ver\":", ver);
    number(",\"pid\":", pid);
    text(",\"device\":", device);
    text(",\"base_value\":", base_value);
    // Does not go through text(): an empty fight_value, as it is without an active character, is
    // written as "" and not as null. The entries of data are treated the same way.
    out += ",\"fight_value\":";
    quoted(fight_value);
    out += '}';
    return out;
}

void LogMgr::AddLog(const std::string& tableName, std::vector<std::string> data) {
    HOTFIX_STATIC(LogMgr, AddLog, tableName, data);
    if (data.size() % 2 != 0) {
        Dbg::LogError("data不合法" +
                      nlohmann::json(data).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return;
    }
    LogState& s = S();
    // Read once: the device id is a stored record, and queuing touches no storage.
    if (s.device.empty()) s.device = ApplicationUtility::GetDeviceId();
    // Has to come before the lock block, which moves data into the item.
    if (RecordForTesting) Events.push_back({tableName, data});
    {
        std::lock_guard lock(s.logsLock);
        LogItem item;
        item.tableName = tableName;
        // The id is stored with the event's text, so a batch that is posted again carries the same
        // ids.
        item.msg_id = engine::NewGuidText();
        item.data = std::move(data);
        item.tm = TimeUtility::ServerTimeStamp();
        item.online = GamePlayer::OnlineTime();
        item.ver = engine::Platform::Info().AppVersion();
        item.pid = PlayerDataMgr::Pid();
        item.device = s.device;
        item.base_value = GetPlayerBaseValue();
        item.fight_value = GetPlayerFightValue();
        s.logs.push_back(std::move(item));
    }
    // Run for each event, so a loop that ended on an exception is started again by the next event.
    // It also means events reach storage before Init has given an address.
    TryInitThread();
    if (s.Url().empty() && !s.logWarned) {
        s.logWarned = true;
        Dbg::LogWarning("尚未初始化日志,无法上报");
    }
}

void LogMgr::Init(const std::string& serverUrl) {
    HOTFIX_STATIC(LogMgr, Init, serverUrl);
    LogState& s = S();
    {
        std::lock_guard lock(s.urlLock);
        // Set before the threads are started. An upload loop that already runs picks up the new
        // address with its next batch.
        s.serverUrl = serverUrl;
    }
    TryInitThread();
}

void LogMgr::TryInitThread() {
    HOTFIX_STATIC(LogMgr, TryInitThread);
    LogState& s = S();
    std::erase_if(s.retired, [](const std::unique_ptr<engine::Thread>& t) { return !t->IsAlive(); });
    if (!s.saveThread || !s.saveThread->IsAlive()) {
        // The ended thread was retired after the clean-up above, so its object is released by a
        // later call.
        if (s.saveThread) s.retired.push_back(std::move(s.saveThread));
        const int32_t seed = ++s.saveSeed;
        s.saveThread = std::make_unique<engine::Thread>(
            "logSave", [](std::stop_token stop, int seedArg) { SaveThread(stop, seedArg); }, seed);
    }
    if (!s.uploadThread || !s.uploadThread->IsAlive()) {
        if (s.uploadThread) s.retired.push_back(std::move(s.uploadThread));
        const int32_t seed = ++s.uploadSeed;
        s.uploadThread = std::make_unique<engine::Thread>(
            "logUpload", [](std::stop_token stop, int seedArg) { UploadThread(stop, seedArg); }, seed);
    }
}

void LogMgr::OnDestory() {
    HOTFIX_STATIC(LogMgr, OnDestory);
    S().StopAll(false);
}

// Saves at once and then about every 100 ms. The try block surrounds the whole loop, so an
// exception ends this thread; TryInitThread then replaces it.
void LogMgr::SaveThread(std::stop_token stop, int32_t seed) {
    HOTFIX_STATIC(LogMgr, SaveThread, stop, seed);
    DebugLog("LogMgr OnSaveThread " + std::to_string(seed));
    try {
        while (seed == S().saveSeed.load() && !stop.stop_requested()) {
            SaveLog();
            if (!engine::Thread::Sleep(stop, 100)) break;
        }
    } catch (const std::exception& e) {
        if (!stop.stop_requested()) DebugLogError(std::string("savethread ") + e.what());
    }
    DebugLog("LogMgr OnSaveThread Exit" + std::to_string(seed));
}

void LogMgr::UploadThread(std::stop_token stop, int32_t seed) {
    HOTFIX_STATIC(LogMgr, UploadThread, stop, seed);
    DebugLog("LogMgr OnUploadThread " + std::to_string(seed));
    try {
        while (seed == S().uploadSeed.load() && !stop.stop_requested()) {
            UploadLog(stop);
            if (!engine::Thread::Sleep(stop, 100)) break;
        }
    } catch (const std::exception& e) {
        if (!stop.stop_requested()) DebugLogError(std::string("uploadethread ") + e.what());
    }
    DebugLog("LogMgr OnUploadThread Exit" + std::to_string(seed));
}

void LogMgr::SaveLog() {
    HOTFIX_STATIC(LogMgr, SaveLog);
    LogState& s = S();
    // A stopped thread may still be ending its step while the next one starts.
    std::lock_guard saving(s.savingLock);
    std::vector<LogItem>& taken = s.saving;
    {
        std::lock_guard lock(s.logsLock);
        // The lock covers just the swap. Turning events into JSON and writing them to storage
        // happens after it, so AddLog does not wait for the disk.
        taken.swap(s.logs);
    }
    for (const LogItem& item : taken) s.queue->Add(item.ToJson());
    taken.clear();
}

// Empties the queue batch by batch; 75 entries go out as 30, 30 and 15. It returns early without
// an address or after a refused post, and the loop in UploadThread calls it again.
void LogMgr::UploadLog(std::stop_token stop) {
    HOTFIX_STATIC(LogMgr, UploadLog, stop);
    LogState& s = S();
    while (!stop.stop_requested() && s.queue->Count() > 0) {
        const std::string url = s.Url();
        if (url.empty()) return;
        // Get leaves the entries stored until the server has answered. Adds during the post go to
        // the other end, so Remove with the batch's size hits the entries just sent, provided
        // nothing else removes any in between.
        const std::vector<std::string> batch = s.queue->Get(UPLOAD_MAX_LOG);
        // Each entry is already a JSON object, so joining them with commas inside brackets gives a
        // valid array.
        std::string body = "[";
        for (size_t i = 0; i < batch.size(); ++i) {
            if (i > 0) body += ",\n";
            body += batch[i];
        }
        body += "]";
        if (HttpSyncPost(url, body, stop) == "ok") {
            s.queue->Remove(static_cast<int32_t>(batch.size()));
            continue;
        }
        // The failed batch stays at the front and is tried first next time, which keeps the order.
        // With the loop's own pause, a retry comes after about 3.1 seconds.
        engine::Thread::Sleep(stop, 3000);
        return;
    }
}

// Returns an empty string on an error, so the caller's comparison with "ok" treats a lost
// connection like a refusal. An error during a stop is not logged.
std::string LogMgr::HttpSyncPost(const std::string& url, const std::string& body, std::stop_token stop) {
    HOTFIX_STATIC(LogMgr, HttpSyncPost, url, body, stop);
    engine::BlockingPostOptions options;
    options.timeoutMs = 5000;
    options.stop = stop;
    std::string error;
    std::string answer = engine::BlockingPost(url, body, options, &error);
    if (!error.empty() && !stop.stop_requested()) engine::Log::Warning("upload log failed:" + url + " " + error);
    return error.empty() ? answer : std::string();
}

std::string LogMgr::GetPlayerBaseValue() {
    HOTFIX_STATIC(LogMgr, GetPlayerBaseValue);
    return Triple(FightNumberMgr::TotalAtk, FightNumberMgr::TotalHp, FightNumberMgr::TotalReduce);
}

// Empty without an active character; a character without attributes reports 0 for hp and armor.
std::string LogMgr::GetPlayerFightValue() {
    HOTFIX_STATIC(LogMgr, GetPlayerFightValue);
    Creature* hero = GamePlayer::ActiveCharacter();
    if (!hero) return {};
    CreatureAttrMgr* attr = hero->AttrMgr();
    return Triple(hero->GetAtk(), attr ? attr->GetFullHp() : 0, attr ? attr->GetReduceDmg() : 0);
}

void LogMgr::DebugLog(const std::string& text) {
    HOTFIX_STATIC(LogMgr, DebugLog, text);
    // The text is captured by value because the task can run after the caller has returned.
    CorvexThreadAsyncDispatcher::PostTask([text] { Dbg::Log(text); });
}

void LogMgr::DebugLogError(const std::string& text) {
    HOTFIX_STATIC(LogMgr, DebugLogError, text);
    CorvexThreadAsyncDispatcher::PostTask([text] { Dbg::LogError(text); });
}

// ResetForTesting replaces the queue, so a reference must not be kept across that call.
FileQueue& LogMgr::Queue() {
    HOTFIX_STATIC(LogMgr, Queue);
    return *S().queue;
}

int32_t LogMgr::SaveThreadSeed() {
    HOTFIX_STATIC(LogMgr, SaveThreadSeed);
    return S().saveSeed.load();
}

int32_t LogMgr::UploadThreadSeed() {
    HOTFIX_STATIC(LogMgr, UploadThreadSeed);
    return S().uploadSeed.load();
}

std::string LogMgr::ServerUrl() {
    HOTFIX_STATIC(LogMgr, ServerUrl);
    return S().Url();
}

// False right after OnDestory, even while the stopped threads are still ending, because they have
// been moved to retired.
bool LogMgr::ThreadsAlive() {
    HOTFIX_STATIC(LogMgr, ThreadsAlive);
    LogState& s = S();
    return s.saveThread && s.saveThread->IsAlive() && s.uploadThread && s.uploadThread->IsAlive();
}

size_t LogMgr::PendingCount() {
    HOTFIX_STATIC(LogMgr, PendingCount);
    LogState& s = S();
    std::lock_guard lock(s.logsLock);
    // Events that a running save step has already swapped out are not counted, though they may not
    // be stored yet.
    return s.logs.size();
}

void LogMgr::ResetForTesting() {
    HOTFIX_STATIC(LogMgr, ResetForTesting);
    LogState& s = S();
    // Must come first: both loops use the queue through a pointer that is replaced below without a
    // lock.
    s.StopAll(true);
    {
        std::lock_guard lock(s.logsLock);
        s.logs.clear();
    }
    {
        std::lock_guard lock(s.urlLock);
        s.serverUrl.clear();
    }
    s.logWarned = false;
    s.device.clear();
    LocalStorage::StorageFolder();
    s.queue = std::make_unique<FileQueue>("_logs", EACH_LOGS_PER_FILE);
    Events.clear();
}
