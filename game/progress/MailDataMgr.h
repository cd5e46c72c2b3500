#pragma once
// The player's mail box: server mails and the initial mails (ids 1 to 99999), mails made
// on the device (100000 to 999999) and official server mails (above 999999, always
// matched by id). Stored as JSON under its own key and uploaded with the profile.
//
//   auto fetched = std::make_shared<MailData>();
//   MailDataMgr::GetMail(fetched, [](std::shared_ptr<MailData> got) {
//       if (got) MailDataMgr::CompareMailList(MailDataMgr::Data(), got.get());
//   });
//
// Deleting only sets isDelected; a box holds at most MaxMailCount undeleted mails and
// gives up its first finished one in display order to make room. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/kernel/RelayInterval.h"
#include "game/progress/MailData.h"

class InitMailDeploy;

class MailDataMgr {
public:
    static constexpr const char* Key = "DATA_MAIL_02";
    static constexpr int32_t MaxMailCount = 50;
    static constexpr int32_t DebugStartId = 99999;
    static constexpr int32_t OfficialStartId = 999999;

    using Pairs = std::vector<std::vector<int32_t>>;

    // The box, loaded (or made with the initial mails) on first use.
    static MailData* Data();
    // Replaces the box and writes it at once (a downloaded save).
    static void Data(const MailData& data);
    // Reads the stored box; none, an empty one or an unreadable one (kept as an error
    // copy, logged) gives a new box with the initial mails.
    static void LoadMailData();
    static void CreateMailData();
    static void DoSaveData();
    static void SaveMailData() { _needSave = true; }
    static bool NeedSave() { return _needSave; }
    // The save tick: writes a dirty box at most once per second of game time.
    static void Update();

    // Fills a mail from a record; a time that is not "year/month/day hour:minute" (device
    // local) becomes 0, logged.
    static void SetData(MailContent& mail, const InitMailDeploy& record);
    // Keeps pairs whose item exists, the first pair of an item only (others logged).
    static void SetAttachmentData(MailContent& mail, const Pairs& pairs);
    static bool IsOvertime(int32_t time);
    // The largest id below DebugStartId, 0 when none (deleted mails count).
    static int32_t GetMaxMailId();
    // 1 + the largest id above DebugStartId, DebugStartId + 1 when none.
    static int32_t GetNextMaxId();
    static std::vector<MailContent> GetUnDeleteMail();
    // Ascending setTop, then the later time, then the larger id; 0 for equal ids.
    static int32_t SortMail(const MailContent& a, const MailContent& b);
    static bool CanAddMail();
    // Asks the server ("mail") for mails after the box's fetch mark and appends them to
    // data; callback(null) before the first time sync or for an empty or unreadable reply.
    static void GetMail(std::shared_ptr<MailData> data, std::function<void(std::shared_ptr<MailData>)> callback);
    static void CompareMailList(MailData* local, const MailData* interNet);
    static void SendMail(const std::string& title, const std::string& content, const Pairs& attachment);

    static void ResetForTesting();

    static inline std::unique_ptr<MailData> _data;
    static inline bool _needSave = false;
    static inline RelayInterval SaveInterval{1.0f};

private:
    static void Add(MailData& to, MailContent mail);
};
