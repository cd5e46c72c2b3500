#pragma once
// The mail box, as far as the account services use it: the stored record kept as its
// JSON value, loaded, created, replaced and saved. Header only until mail is built.

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/storage/JsonFields.h"
#include "game/storage/LocalStorage.h"

class MailData {
public:
    jsonfields::Json value = jsonfields::Json::object();

    std::string ToJson() const { return value.dump(); }
    // Null (with the reason) when the text is not a JSON object.
    static std::unique_ptr<MailData> FromJson(const std::string& text, std::string* error) {
        jsonfields::Json j = jsonfields::Json::parse(text, nullptr, false);
        if (!j.is_object()) {
            if (error) *error = "the mail box is not a JSON object";
            return nullptr;
        }
        auto d = std::make_unique<MailData>();
        d->value = std::move(j);
        return d;
    }
};

class MailDataMgr {
public:
    static constexpr const char* Key = "DATA_MAIL_02";

    static MailData* Data() {
        if (!_data) LoadMailData();
        return _data.get();
    }
    // Replaces the box by a copy of data and writes it at once.
    static void SetData(const MailData* data) {
        if (!data) return;
        if (data != _data.get()) _data = std::make_unique<MailData>(*data);
        DoSaveData();
    }
    static void LoadMailData() {
        std::optional<std::string> text = LocalStorage::ReadText(Key);
        if (!text || text->empty()) {
            CreateMailData();
            return;
        }
        std::string error;
        _data = MailData::FromJson(*text, &error);
        if (!_data) {
            engine::Log::Error("LoadMailData: " + error);
            CreateMailData();
        }
    }
    // A new box (the initial mails come with mail itself).
    static void CreateMailData() {
        ++createCount;
        _data = std::make_unique<MailData>();
        _data->value = jsonfields::Json{
            {"mail", jsonfields::Json::array()}, {"LastSaveTime", 0}, {"LastGetMailTime", 0}};
        DoSaveData();
    }
    static void SaveMailData() { _needSave = true; }
    static void DoSaveData() {
        _needSave = false;
        if (_data) LocalStorage::Write(Key, _data->ToJson());
    }
    static void Update() {
        if (_needSave) DoSaveData();
    }

    static void ResetForTesting() {
        _data.reset();
        _needSave = false;
        createCount = 0;
    }
    static inline int32_t createCount = 0;

private:
    static inline std::unique_ptr<MailData> _data;
    static inline bool _needSave = false;
};
