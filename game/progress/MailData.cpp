/*
 * Turns the mail box into JSON and back. Reading runs from the box down to its mails, and a value
 * of the wrong kind throws at the depth where it is found; the text entry point at the end catches
 * that and reports it, so its callers test for null instead.
 */
#include "game/progress/MailData.h"

#include <stdexcept>

#include "engine/script/Hotfix.h"

using jsonfields::Json;

jsonfields::Json MailContent::ToJson() const {
    HOTFIX(MailContent, ToJson);
    Json pairs = Json::array();
    // The key names written here must match those FromJson reads, including the spelling of
    // isDelected, or stored mails lose the value.
    for (const auto& p : attachment) pairs.push_back(p);
    return Json{{"id", id},         {"title", title}, {"content", content}, {"attachment", pairs},
                {"isRead", isRead}, {"isGot", isGot}, {"time", time},       {"isDelected", isDelected},
                {"setTop", setTop}};
}

MailContent MailContent::FromJson(const jsonfields::Json& j) {
    HOTFIX_STATIC(MailContent, FromJson, j);
    if (!j.is_object()) throw std::runtime_error("a mail is not an object");
    MailContent m;
    using jsonfields::Get;
    Get(j, "id", m.id);
    Get(j, "title", m.title);
    Get(j, "content", m.content);
    // A missing or null attachment leaves the list empty, which stands for a mail with nothing to
    // claim.
    if (auto it = j.find("attachment"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw std::runtime_error("attachment is not a list");
        for (const Json& pair : *it) {
            if (!pair.is_array()) throw std::runtime_error("an attachment is not a pair");
            std::vector<int32_t> p;
            for (const Json& v : pair) {
                if (!v.is_number_integer()) throw std::runtime_error("an attachment value is not a whole number");
                p.push_back(v.get<int32_t>());
            }
            m.attachment.push_back(std::move(p));
        }
    }
    Get(j, "isRead", m.isRead);
    Get(j, "isGot", m.isGot);
    Get(j, "time", m.time);
    Get(j, "isDelected", m.isDelected);
    Get(j, "setTop", m.setTop);
    return m;
}

jsonfields::Json MailData::ToJsonObject() const {
    HOTFIX(MailData, ToJsonObject);
    Json list = Json::array();
    for (const MailContent& m : mail) list.push_back(m.ToJson());
    Json j{{"mail", list}, {"LastSaveTime", LastSaveTime}, {"LastGetMailTime", LastGetMailTime}};
    // Puts back the members FromJsonObject set aside, so loading and saving does not drop them.
    jsonfields::AppendUnknown(j, unknownMembers);
    return j;
}

MailData MailData::FromJsonObject(const jsonfields::Json& j) {
    HOTFIX_STATIC(MailData, FromJsonObject, j);
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    MailData d;
    if (auto it = j.find("mail"); it != j.end() && !it->is_null()) {
        if (!it->is_array()) throw std::runtime_error("mail is not a list");
        // One unreadable mail throws out of the loop and makes the whole box unreadable.
        for (const Json& m : *it) d.mail.push_back(MailContent::FromJson(m));
    }
    jsonfields::Get(j, "LastSaveTime", d.LastSaveTime);
    jsonfields::Get(j, "LastGetMailTime", d.LastGetMailTime);
    // A member added to the box must be named here as well, or it is read as a field and also kept
    // as unknown.
    d.unknownMembers = jsonfields::Unknown(j, {"mail", "LastSaveTime", "LastGetMailTime"});
    return d;
}

std::unique_ptr<MailData> MailData::FromJson(const std::string& text, std::string* error) {
    HOTFIX_STATIC(MailData, FromJson, text, error);
    // Covers the parse as well as the field checks, so malformed or empty text also ends in null.
    try {
        return std::make_unique<MailData>(FromJsonObject(Json::parse(text)));
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}
