#pragma once
// The mail box as stored under its own key: every mail (deleted ones stay, hidden), the
// time of the last write and the fetch mark the server gave with the last fetch.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/storage/JsonFields.h"

class MailContent {
public:
    int32_t id = 0;
    std::string title;
    std::string content;
    // [item id, count] pairs; empty for none.
    std::vector<std::vector<int32_t>> attachment;
    bool isRead = false;
    bool isGot = false;
    // Server time stamp shown as the mail's date.
    int32_t time = 0;
    bool isDelected = false;
    // Pinned when above 0.
    int32_t setTop = 0;

    jsonfields::Json ToJson() const;
    // Throws on a member of the wrong kind.
    static MailContent FromJson(const jsonfields::Json& j);
};

class MailData {
public:
    std::vector<MailContent> mail;
    int32_t LastSaveTime = 0;
    int32_t LastGetMailTime = 0;
    // Members this game does not know, written back as they were.
    jsonfields::Json unknownMembers;

    jsonfields::Json ToJsonObject() const;
    std::string ToJson() const { return ToJsonObject().dump(); }
    // Throws on a value that is not a readable box.
    static MailData FromJsonObject(const jsonfields::Json& j);
    // Null (with the reason) when the text is not a readable box.
    static std::unique_ptr<MailData> FromJson(const std::string& text, std::string* error);
};
