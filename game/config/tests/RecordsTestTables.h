#pragma once
// Table texts for the record tests: the bundled content folder, with some tables replaced
// by texts written in the test.
//
//   RecordsTestTables tables;
//   tables.Set("battle/mission/pvp/pvp_tier", {"id\tcup", "1\t0", "2\t100"});
//   tables.Use();

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/config/TableDatabase.h"

class RecordsTestTables {
public:
    RecordsTestTables() : texts_(std::make_shared<std::map<std::string, std::string>>()) {}
    ~RecordsTestTables() {
        TableSource::ResetReader();
        TableDatabase::UnLoadAll();
    }

    // Replaces the table at a path by lines (header first), written with CR LF.
    void Set(const std::string& path, std::initializer_list<std::string> lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        (*texts_)["tables/" + path + ".tab"] = text;
    }

    // Every other table comes from content/ (or is missing when withContent is false).
    void Use(bool withContent = true) {
        auto texts = texts_;
        TableSource::Reader folder = TableSource::Folder("content");
        TableSource::SetReader([texts, folder, withContent](const std::string& path) -> std::optional<std::string> {
            auto it = texts->find(path);
            if (it != texts->end()) return it->second;
            return withContent ? folder(path) : std::optional<std::string>(std::string());
        });
    }

private:
    std::shared_ptr<std::map<std::string, std::string>> texts_;
};
