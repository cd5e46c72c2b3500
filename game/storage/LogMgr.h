#pragma once
// The play-event log. Game code reports what the player does as a named event with a flat
// key/value list; each event is stamped with the player, device, time, version and the
// hero's strength, kept in memory, moved into stored records by the thread "logSave" and
// posted to the log server in batches of up to 30 by the thread "logUpload", which drops
// a batch from the stored queue only when the server answered exactly "ok". Stored events
// survive a crash or a lost connection and go out in order.
//
//   LogMgr::AddLog("log_gold", {"value", "100", "left", "600", "reason", "shop"});
//   LogMgr::Init(apiUrl + "/log");   // Net::Init: the upload starts
//   LogMgr::OnDestory();             // the launcher's end: both threads stop, nobody waits
//
// Locks: the event list's (held to build and append an event, and while the save step
// takes the list) and the queue's (held by every queue operation, storage included) are
// never held together; the save step's own lock (one step at a time, as a stopped thread
// may still end its step) is taken before either. The threads log through the main-thread
// queue.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/net/Thread.h"
#include "game/config/BufferWriter.h"

// A first-in-first-out queue of texts kept as stored records: P + "_index" (pairs of data
// record number and entry count, oldest first, with its JSON copy P + "_index_json") and
// P + "_data_" + n, each holding up to the capacity's entries. Thread-safe: every
// operation holds the queue's lock for its whole run. An add appends the text to the newest
// record's stored bytes, kept from the last add (read once after a start or a removal),
// and writes that record and then the index before it returns, so whatever was added
// survives a crash.
class FileQueue {
public:
    class FileQueueIndex {
        ENGINE_RECORD(FileQueueIndex)
    public:
        std::vector<int32_t> data;  // record number, count, record number, count, ...
    };
    class FileQueueItem {
        ENGINE_RECORD(FileQueueItem)
    public:
        std::vector<std::string> list;  // oldest first
    };

    // Loads the index (an empty one is saved at once when there is none).
    FileQueue(std::string prefix, int32_t capacity);

    void Add(const std::string& text);
    int32_t Count();
    // Up to maxCount oldest entries, left in the queue.
    std::vector<std::string> Get(int32_t maxCount);
    // Removes up to count oldest entries; the number removed.
    int32_t Remove(int32_t count);

    // The index pairs, as stored (tests).
    std::vector<int32_t> IndexPairs();

private:
    std::vector<std::string> DoGet(int32_t count, bool remove);
    void SaveIndex();
    std::string DataKey(int32_t n) const;
    FileQueueItem ReadItem(int32_t n);
    // The stored bytes of record n into _tail (an unreadable record counts as empty).
    void LoadTail(int32_t n);

    std::mutex _lock;
    std::string _fileNamePrefix;
    int32_t _eachFileCapacity;
    FileQueueIndex _queueIndex;
    // The newest record's plain bytes as stored, while _tailNumber names it (0: not kept).
    int32_t _tailNumber = 0;
    std::vector<uint8_t> _tail;
    // Kept for the index's two records.
    BufferWriter _writer;
    std::string _indexJson;
};

class LogMgr {
public:
    static constexpr int32_t EACH_LOGS_PER_FILE = 100;
    static constexpr int32_t UPLOAD_MAX_LOG = 30;

    // One play event; its JSON form keeps this member order.
    struct LogItem {
        std::string tableName;
        std::string msg_id;
        std::vector<std::string> data;
        int64_t tm = 0;
        int32_t online = 0;
        std::string ver;
        int64_t pid = 0;
        std::string device;
        std::string base_value;
        std::string fight_value;

        std::string ToJson() const;
    };

    // Queues one event (main thread). An odd key/value list is refused with an error.
    static void AddLog(const std::string& tableName, std::vector<std::string> data);
    // Sets the log server's address and starts the threads that are not running.
    static void Init(const std::string& serverUrl);
    // Starts each thread that is missing or has ended, with its seed one higher.
    static void TryInitThread();
    // Asks both threads to stop and forgets them without waiting; events in memory and
    // stored entries stay.
    static void OnDestory();

    static std::string GetPlayerBaseValue();
    static std::string GetPlayerFightValue();
    // Log from any thread: the text is written on the main thread.
    static void DebugLog(const std::string& text);
    static void DebugLogError(const std::string& text);

    // The steps of the two threads.
    static void SaveLog();
    static void UploadLog(std::stop_token stop);
    static std::string HttpSyncPost(const std::string& url, const std::string& body, std::stop_token stop);

    // The stored queue (created on first use).
    static FileQueue& Queue();
    static int32_t SaveThreadSeed();
    static int32_t UploadThreadSeed();
    static std::string ServerUrl();

    // ---- Tests ----
    struct Event {
        std::string name;
        std::vector<std::string> pairs;
    };
    // While RecordForTesting is set, every accepted event is also copied here.
    static inline bool RecordForTesting = false;
    static inline std::vector<Event> Events;
    // Whether a current thread of each kind is running.
    static bool ThreadsAlive();
    // Events queued in memory and not yet saved.
    static size_t PendingCount();
    // Stops and waits for every thread, empties the memory list and reloads the queue from
    // the current storage folder; the seeds keep counting.
    static void ResetForTesting();

private:
    static void SaveThread(std::stop_token stop, int32_t seed);
    static void UploadThread(std::stop_token stop, int32_t seed);
};
