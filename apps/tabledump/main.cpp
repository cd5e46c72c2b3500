// Prints a configuration table as the game reads it: one line per record, its key and
// its fields as typed JSON, after the cell grammar and the localisation have run.
//
//   tabledump [--root DIR] [--lang SimpleCN|TranditionalCN|English] [--type RecordClass] <table>
//
// <table> is a table path ("battle/gun/gunList", read from DIR/tables/..., DIR defaulting
// to "content") or a file path ending in ".tab" (its folder above "tables/" is the root).
// The record class is the one registered for the path, or --type. Problems with cells
// are logged to stderr; the exit status is 1 when the table does not load.

#include <cstdio>
#include <string>
#include <string_view>

#include "apps/Usage.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "game/config/LanguageType.h"
#include "game/config/TableDatabase.h"
#include "game/config/TableMgr.h"
#include "game/kernel/Common.h"
#include "game/storage/SystemDataMgr.h"

namespace {

constexpr std::string_view Usage =
    "usage: tabledump [--root DIR] [--lang SimpleCN|TranditionalCN|English] [--type RecordClass] <table>\n"
    "  <table>  a table path (read from DIR/tables/<table>.tab, DIR defaulting to \"content\")\n"
    "           or a .tab file below a \"tables/\" folder\n";

// The record class registered for a table path.
const engine::TypeInfo* RegisteredClass(const std::string& path) {
    for (const engine::TypeInfo* t : engine::TypeRegistry::All()) {
        const std::string* p = TableMgr::PathOf(t->FullName());
        if (p && *p == path && Common::IsGameType(t)) return t;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = "content";
    std::string table;
    std::string typeName;
    std::string lang;
    if (apps::AsksForHelp(argc, argv)) return apps::ShowUsage(Usage);
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if ((a == "--root" || a == "--lang" || a == "--type") && i + 1 < argc) {
            std::string& target = a == "--root" ? root : a == "--lang" ? lang : typeName;
            target = argv[++i];
        } else if (!a.starts_with("-") && table.empty()) {
            table = a;
        } else {
            return apps::UsageError(Usage, "tabledump: unknown argument " + std::string(a));
        }
    }
    if (table.empty()) return apps::UsageError(Usage);
    if (table.ends_with(".tab")) {
        size_t at = table.rfind("tables/");
        if (at == std::string::npos) {
            std::fprintf(stderr, "tabledump: a table file must lie below a \"tables/\" folder: %s\n", table.c_str());
            return 2;
        }
        root = at == 0 ? "." : table.substr(0, at - 1);
        table = table.substr(at + 7, table.size() - at - 7 - 4);
    }

    const engine::TypeInfo* type = typeName.empty() ? RegisteredClass(table) : Common::GetType(typeName);
    if (!type) {
        std::fprintf(stderr, "tabledump: no record class for %s%s\n", table.c_str(),
                     typeName.empty() ? " (name one with --type)" : (" (unknown class " + typeName + ")").c_str());
        return 1;
    }

    TableSource::SetReader(TableSource::Folder(root));
    if (!lang.empty()) {
        auto value = engine::ParseEnum<LanguageType>(lang);
        if (!value) {
            std::fprintf(stderr, "tabledump: unknown language %s\n", lang.c_str());
            return 2;
        }
        SystemDataMgr::SetCurrentLanguage(*value);
    }

    std::shared_ptr<Table> t = TableDatabase::Load(*type, table, true);
    if (!t) {
        std::fprintf(stderr, "tabledump: %s did not load\n", table.c_str());
        return 1;
    }
    std::printf("# %s %s %d records md5 %s\n", table.c_str(), type->FullName().c_str(), t->count(), t->md5.c_str());
    for (const Table::Section& s : *t) {
        const engine::TypeInfo& own = s.record->GetType();
        const void* self = engine::JsonObjectStart(own, Conditionable::StaticType(), s.record.get());
        std::printf("%s\t%s\n", s.key.ToText().c_str(), engine::JsonWrite(own, self).c_str());
    }
    return 0;
}
