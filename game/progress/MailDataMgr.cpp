/*
 * Keeps the player's mail box in memory, fills it from the initial table, the server and the game
 * itself, and writes it to local storage. The box is loaded on the first call of Data(), and a
 * missing or unreadable one is replaced by a new box. Mails from the table and from the server
 * pass through SetData, and room is asked of CanAddMail before a mail is added. Deleting only
 * marks a mail, so its id stays known and a later merge does not bring it back.
 */
#include "game/progress/MailDataMgr.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/script/Hotfix.h"
#include "game/config/GuideDeploy.h"
#include "game/config/ItemDeploy.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Dbg.h"
#include "game/kernel/GameEventCenter.h"
#include "game/kernel/TimeUtility.h"
#include "game/platform/ApplicationUtility.h"
#include "game/storage/LocalStorage.h"
#include "game/storage/Net.h"

using jsonfields::Json;

namespace {

// A whole decimal number (an optional minus sign and digits), or false.
bool ReadInt(std::string_view text, int32_t& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be reached as well: "12a" parses as 12 but stops early and is refused. A number
    // too large for int32_t fails through ec.
    return ec == std::errc() && end == text.data() + text.size();
}

// "2021/3/5 18:30" as the parts of a date and time; false when it is not of that form.
bool ReadMailTime(std::string_view text, int32_t& year, int32_t& month, int32_t& day, int32_t& hour, int32_t& minute) {
    // For "2021/3/5 18:30" the slashes are at 4 and 6, rest is "5 18:30" and clock is "18:30". A
    // time with seconds fails, because "30:15" is not a whole number. Ranges are not checked here,
    // so month 13 passes and the caller must test the date. On false some of the outputs may
    // already be set.
    const size_t s1 = text.find('/');
    if (s1 == std::string_view::npos) return false;
    const size_t s2 = text.find('/', s1 + 1);
    if (s2 == std::string_view::npos) return false;
    const std::string_view rest = text.substr(s2 + 1);
    const size_t blank = rest.find(' ');
    if (blank == std::string_view::npos) return false;
    const std::string_view clock = rest.substr(blank + 1);
    const size_t colon = clock.find(':');
    if (colon == std::string_view::npos) return false;
    return ReadInt(text.substr(0, s1), year) && ReadInt(text.substr(s1 + 1, s2 - s1 - 1), month) &&
           ReadInt(rest.substr(0, blank), day) && ReadInt(clock.substr(0, colon), hour) &&
           ReadInt(clock.substr(colon + 1), minute);
}

// A mail record of the server's reply as an initial-mail row.
InitMailDeploy RecordFrom(const Json& j) {
    // The throws here are caught per mail in GetMail, so one bad record does not cost the others.
    if (!j.is_object()) throw std::runtime_error("a mail record is not an object");
    InitMailDeploy r;
    jsonfields::Get(j, "id", r.id);
    jsonfields::Get(j, "title", r.title);
    jsonfields::Get(j, "content", r.content);
    jsonfields::Get(j, "setTop", r.setTop);
    jsonfields::Get(j, "time", r.time);
    if (auto it = j.find("attachment"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw std::runtime_error("attachment is not a list");
        for (const Json& pair : *it) {
            std::vector<int32_t> p;
            if (pair.is_array())
                for (const Json& v : pair) {
                    if (!v.is_number_integer()) throw std::runtime_error("an attachment value is not a whole number");
                    p.push_back(v.get<int32_t>());
                }
            r.attachment.push_back(std::move(p));  // an empty one stands for a null pair
        }
    }
    return r;
}

// The pointer leads into the list itself: adding to the list or sorting it can leave it dangling
// or on another mail.
MailContent* FindById(std::vector<MailContent>& list, int32_t id) {
    for (MailContent& m : list)
        if (m.id == id) return &m;
    return nullptr;
}

const MailContent* FindById(const std::vector<MailContent>& list, int32_t id) {
    for (const MailContent& m : list)
        if (m.id == id) return &m;
    return nullptr;
}

}  // namespace

MailData* MailDataMgr::Data() {
    HOTFIX_STATIC(MailDataMgr, Data);
    // LoadMailData leaves a box in place on each of its paths, which is why callers use the result
    // without a null test.
    if (!_data) LoadMailData();
    return _data.get();
}

void MailDataMgr::Data(const MailData& data) {
    HOTFIX_STATIC(MailDataMgr, Data, data);
    // Passing the stored box itself skips the copy, so pointers obtained from Data() stay valid.
    // Any other box replaces it and ends those pointers.
    if (&data != _data.get()) _data = std::make_unique<MailData>(data);
    DoSaveData();
}

void MailDataMgr::LoadMailData() {
    HOTFIX_STATIC(MailDataMgr, LoadMailData);
    std::optional<std::string> text = LocalStorage::TryRead<std::string>(Key);
    if (!text || text->empty()) {
        CreateMailData();
        return;
    }
    std::string error;
    std::unique_ptr<MailData> data = MailData::FromJson(*text, &error);
    if (!data) {
        Dbg::LogError("LoadMailData: " + error);
        LocalStorage::MarkErrorData(Key);
        CreateMailData();
        return;
    }
    _data = std::move(data);
}

void MailDataMgr::CreateMailData() {
    HOTFIX_STATIC(MailDataMgr, CreateMailData);
    // The empty box must exist before the loop: CanAddMail calls Data(), which would otherwise
    // load again and come back here without end.
    _data = std::make_unique<MailData>();
    for (InitMailDeploy* row : TableMgr::GetTable<InitMailDeploy>()) {
        if (!row) continue;
        MailContent mail;
        SetData(mail, *row);
        // The new mails are unread, so CanAddMail finds none to hide; once MaxMailCount is
        // reached, the remaining rows are left out.
        if (CanAddMail()) _data->mail.push_back(std::move(mail));
    }
    SaveMailData();
}

void MailDataMgr::DoSaveData() {
    HOTFIX_STATIC(MailDataMgr, DoSaveData);
    // Tests _data directly, since Data() would load a box just to write it back.
    if (!_data) return;
    // Set before the box is turned into text, so the stored copy carries the time of its own
    // write.
    _data->LastSaveTime = TimeUtility::ServerTimeStamp();
    LocalStorage::WriteLater(Key, _data->ToJson());
    Dbg::Log("SaveMailData!");
}

void MailDataMgr::Update() {
    HOTFIX_STATIC(MailDataMgr, Update);
    // The interval is asked first, so NextTime runs on each Update even when nothing waits.
    // Changes made between two writes share one.
    if (SaveInterval.NextTime() && _needSave) {
        _needSave = false;
        DoSaveData();
    }
}

void MailDataMgr::SetData(MailContent& mail, const InitMailDeploy& record) {
    HOTFIX_STATIC(MailDataMgr, SetData, mail, record);
    // The id has to be set before SetAttachmentData, whose warning names the mail by it.
    mail.id = record.id;
    mail.title = record.title;
    mail.content = record.content;
    mail.setTop = record.setTop;
    SetAttachmentData(mail, record.attachment);
    mail.isRead = false;
    mail.isGot = false;
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    // Both tests are needed: "2021/13/5 18:30" reads as five numbers but is no date. A mail with
    // an unusable time is still kept, with time 0.
    if (ReadMailTime(record.time, year, month, day, hour, minute) &&
        engine::DateTime::IsValid(year, month, day, hour, minute)) {
        mail.time = TimeUtility::LocalDateTimeToServerTimestamp(engine::DateTime(year, month, day, hour, minute, 0));
    } else {
        Dbg::LogError("Mail " + std::to_string(record.id) + ": unreadable time \"" + record.time + "\", 0 taken");
        mail.time = 0;
    }
}

// Builds a cleaned list and then replaces the mail's own. Entries with fewer than two values,
// unknown items and repeats are dropped: {5, 10} followed by {5, 20} leaves {5, 10}. If nothing
// remains, CanAddMail treats the mail as having nothing to claim.
void MailDataMgr::SetAttachmentData(MailContent& mail, const Pairs& pairs) {
    HOTFIX_STATIC(MailDataMgr, SetAttachmentData, mail, pairs);
    Pairs kept;
    std::set<int32_t> seen;
    for (const std::vector<int32_t>& pair : pairs) {
        if (pair.size() < 2) continue;  // a null pair
        const int32_t itemId = pair[0];
        if (!TableMgr::GetDeploy<ItemDeploy>(itemId)) {
            Dbg::LogError("要显示的奖励ID，配置表不存在,itemId:" + std::to_string(itemId));
            continue;
        }
        if (!seen.insert(itemId).second) {
            Dbg::LogWarning("Mail " + std::to_string(mail.id) + ": item " + std::to_string(itemId) +
                            " attached twice, the first pair kept");
            continue;
        }
        kept.push_back({itemId, pair[1]});
    }
    mail.attachment = std::move(kept);
}

bool MailDataMgr::IsOvertime(int32_t time) {
    HOTFIX_STATIC(MailDataMgr, IsOvertime, time);
    // A time equal to the current server second is not over yet.
    return time < TimeUtility::ServerTimeStamp();
}

int32_t MailDataMgr::GetMaxMailId() {
    HOTFIX_STATIC(MailDataMgr, GetMaxMailId);
    int32_t max = 0;
    // Deleted mails count too, so CompareMailList does not take a hidden mail's id for a new one.
    // Ids from DebugStartId up are left out, as they would lift the limit above the server's
    // ordinary ids. An empty box gives 0.
    for (const MailContent& m : Data()->mail)
        if (m.id < DebugStartId) max = std::max(max, m.id);
    return max;
}

int32_t MailDataMgr::GetNextMaxId() {
    HOTFIX_STATIC(MailDataMgr, GetNextMaxId);
    // The first mail sent by the game gets DebugStartId + 1. Deleted mails are included, so their
    // ids are not handed out again.
    int32_t max = DebugStartId;
    for (const MailContent& m : Data()->mail)
        if (m.id > DebugStartId) max = std::max(max, m.id);
    return max + 1;
}

std::vector<MailContent> MailDataMgr::GetUnDeleteMail() {
    HOTFIX_STATIC(MailDataMgr, GetUnDeleteMail);
    std::vector<MailContent> list;
    // The mails are copies in stored order; changing one does not change the box.
    for (const MailContent& m : Data()->mail)
        if (!m.isDelected) list.push_back(m);
    return list;
}

int32_t MailDataMgr::SortMail(const MailContent& a, const MailContent& b) {
    HOTFIX_STATIC(MailDataMgr, SortMail, a, b);
    // Smaller setTop first, then the later time, then the larger id: (setTop 0, time 200) comes
    // before (0, 100), and both before (1, 300). The result is 0 only when all three are equal.
    if (a.setTop != b.setTop) return a.setTop < b.setTop ? -1 : 1;
    if (a.time != b.time) return a.time > b.time ? -1 : 1;
    if (a.id != b.id) return a.id > b.id ? -1 : 1;
    return 0;
}

// Makes room but adds nothing, so the caller adds one mail after a true result. Below MaxMailCount
// nothing changes; otherwise one mail is hidden to free a place.
bool MailDataMgr::CanAddMail() {
    HOTFIX_STATIC(MailDataMgr, CanAddMail);
    std::vector<MailContent>& list = Data()->mail;
    const auto undeleted = std::count_if(list.begin(), list.end(), [](const MailContent& m) { return !m.isDelected; });
    if (undeleted < MaxMailCount) return true;
    // Reorders the stored box itself, so pointers and references to its mails must not be used
    // after this call.
    std::stable_sort(list.begin(), list.end(),
                     [](const MailContent& a, const MailContent& b) { return SortMail(a, b) < 0; });
    for (MailContent& m : list) {
        // Unread, pinned and unclaimed mails are spared, so making room does not cost the player
        // an attachment. If no mail qualifies, the new one is refused.
        if (!m.isDelected && m.isRead && m.setTop <= 0 && (m.attachment.empty() || m.isGot)) {
            m.isDelected = true;
            return true;
        }
    }
    return false;
}

void MailDataMgr::GetMail(std::shared_ptr<MailData> data, std::function<void(std::shared_ptr<MailData>)> callback) {
    HOTFIX_STATIC(MailDataMgr, GetMail, data, callback);
    Net::FormParams fields{{"m", std::to_string(Data()->LastGetMailTime)},
                           {"device_id", ApplicationUtility::GetDeviceId()}};
    // Before the first time sync no request is sent, and the callback gets null at once.
    if (!TimeUtility::FirstSynced) {
        if (callback) callback(nullptr);
        return;
    }
    // The handler holds data and the callback by value, so both live until the reply arrives. The
    // success flag is ignored; an empty reply is what counts as failure.
    Net::Rpc("mail", fields, [data, callback](bool, const std::string& reply) {
        auto answer = [&callback](std::shared_ptr<MailData> d) {
            if (callback) callback(std::move(d));
        };
        if (reply.empty() || !data) return answer(nullptr);
        // The reply is the fetch mark, a comma and a JSON object of mails: "120,{...}" gives mark
        // 120. Only the first comma splits, as the JSON has its own.
        const size_t comma = reply.find(',');
        int32_t mark = 0;
        if (comma == std::string::npos || !ReadInt(std::string_view(reply).substr(0, comma), mark)) {
            Dbg::LogError("GetMail: a reply without a fetch mark, taken as empty");
            return answer(nullptr);
        }
        Json mails;
        try {
            mails = Json::parse(reply.substr(comma + 1));
            if (!mails.is_object()) throw std::runtime_error("not a JSON object");
        } catch (const std::exception& e) {
            Dbg::LogError(std::string("GetMail: unreadable mails, taken as empty: ") + e.what());
            return answer(nullptr);
        }
        for (auto it = mails.begin(); it != mails.end(); ++it) {
            try {
                MailContent mail;
                SetData(mail, RecordFrom(it.value()));
                if (CanAddMail()) data->mail.push_back(std::move(mail));
            } catch (const std::exception& e) {
                Dbg::LogError("GetMail: mail " + it.key() + " skipped: " + e.what());
            }
        }
        // Reached only after a readable reply, so a failed fetch keeps the old mark and the next
        // request asks from the same point.
        Data()->LastGetMailTime = mark;
        SaveMailData();
        answer(data);
    });
}

// Brings local in line with the fetched list. GetMaxMailId and CanAddMail work on Data(), so local
// has to be that same box. The fetched list must be complete, because a mail absent from it is
// hidden.
void MailDataMgr::CompareMailList(MailData* local, const MailData* interNet) {
    HOTFIX_STATIC(MailDataMgr, CompareMailList, local, interNet);
    if (!local || !interNet || local == interNet) return;
    for (MailContent& m : local->mail) {
        const MailContent* fetched = FindById(interNet->mail, m.id);
        // A mail the server no longer pins is hidden along with losing its pin.
        if (m.setTop > 0 && fetched && fetched->setTop < 1) {
            m.setTop = 0;
            m.isRead = true;
            m.isDelected = true;
        }
        // Ids above DebugStartId come from SendMail and are unknown to the server, so their
        // absence does not hide them.
        if (!fetched && m.id <= DebugStartId) {
            m.isRead = true;
            m.isDelected = true;
        }
    }
    for (const MailContent& f : interNet->mail) {
        // Taken anew for each mail, because an added one raises it. With a maximum of 10, fetched
        // ids 11 and 12 are both added; in the order 12, 11 the second is below the new maximum
        // and is passed over, so ids should arrive rising.
        const int32_t max = GetMaxMailId();
        MailContent* same = FindById(local->mail, f.id);
        if (f.id > max) {
            if (same && same->id > OfficialStartId) {
                // Only the text and the pin are taken over. Read, claimed and deleted marks stay
                // local, so an update does not reopen a claimed attachment.
                same->title = f.title;
                same->content = f.content;
                same->setTop = f.setTop;
            } else if (!same && CanAddMail()) {
                local->mail.push_back(f);
            }
        } else if (same && same->id < DebugStartId + 1) {
            same->title = f.title;
            same->content = f.content;
            same->setTop = f.setTop;
        }
    }
}

void MailDataMgr::SendMail(const std::string& title, const std::string& content, const Pairs& attachment) {
    HOTFIX_STATIC(MailDataMgr, SendMail, title, content, attachment);
    MailContent mail;
    mail.id = GetNextMaxId();
    mail.title = title;
    mail.content = content;
    SetAttachmentData(mail, attachment);
    mail.time = TimeUtility::ServerTimeStamp();
    // Without room the mail is dropped, yet the event below is sent all the same.
    if (CanAddMail()) Data()->mail.push_back(std::move(mail));
    SaveMailData();
    GameEventCenter::Send("RefeshMail");
}

void MailDataMgr::ResetForTesting() {
    HOTFIX_STATIC(MailDataMgr, ResetForTesting);
    // The next Data() loads from storage again, so a stored box comes back rather than an empty
    // one.
    _data.reset();
    _needSave = false;
    SaveInterval = RelayInterval(1.0f);
}
