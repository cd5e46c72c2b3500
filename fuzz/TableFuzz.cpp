// fuzz-libs: fuzz_records game_config
// A whole table file through the table loader: the raw bytes decoded as the resource
// reader does, the lines, header and cells, the cell grammar, JSON-parameter columns
// and localisation (English, over the bundled language table). The first byte picks
// the record class; a bad table gives no table or rows with defaults, never a crash.

#include <cstdint>
#include <string>

#include "fuzz/FuzzRecords.h"
#include "fuzz/FuzzSupport.h"
#include "game/config/GunDeploy.h"
#include "game/config/LanguageDeploy.h"
#include "game/config/MissionDeploy.h"
#include "game/config/TableDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    static const bool once = [] {
        TableSource::SetReader(TableSource::Folder(fuzz::Source("content")));
        return true;
    }();
    (void)once;

    const auto [selector, bytes] = fuzz::Selector(fuzz::Text(data, size));
    const std::string text = TableSource::Decode(bytes);
    const engine::TypeInfo* types[] = {&FuzzUnitDeploy::StaticType(), &FuzzTextKeyDeploy::StaticType(),
                                       &GunDeploy::StaticType(), &MissionDeploy::StaticType(),
                                       &LanguageDeploy::StaticType()};
    const engine::TypeInfo& type = *types[selector % std::size(types)];
    // The language table is the one table whose cells are not localised.
    const std::string name = &type == &LanguageDeploy::StaticType() ? "ui/language/Language" : "fuzz/table";

    if (std::shared_ptr<Table> table = TableDatabase::LoadByString(type, text, name, "")) {
        FUZZ_CHECK(table->md5.size() == 32);
        int32_t rows = 0;
        for (const auto& section : *table) {
            FUZZ_CHECK(section.record != nullptr);
            FUZZ_CHECK(table->GetSection(section.key) == section.record.get());
            ++rows;
        }
        FUZZ_CHECK(rows == table->count());
    }
    // The address table reader and the developer download normalise a table text first.
    const std::string normal = TableDatabase::RemoveComment(text, (selector & 0x80) != 0);
    TableDatabase::LoadByString(type, normal, name, "");
    return 0;
}
