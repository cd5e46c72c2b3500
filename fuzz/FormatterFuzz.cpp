// fuzz-libs: fuzz_records game_config
// One cell text through the text value formatter alone: the grammar, then the
// conversion into fields of every kind a table column has. A text that does not fit
// reports failure and leaves the field as it was; nothing crashes.

#include <cstdint>
#include <string>

#include "fuzz/FuzzRecords.h"
#include "fuzz/FuzzSupport.h"
#include "game/config/Formatter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const auto [selector, text] = fuzz::Selector(fuzz::Text(data, size));

    // The grammar alone, from every start a caller may give.
    std::unique_ptr<FormatNode> node = Formatter::Format(text);
    int32_t end = 0;
    Formatter::Format(text, int32_t(selector % (text.size() + 1)), end);
    FUZZ_CHECK(end >= 0);
    FUZZ_CHECK(Formatter::SkipWhiteSpace(text) <= text.size());

    // Into one field of a record, as the table loader assigns a cell.
    for (const engine::TypeInfo* type : {&FuzzUnitDeploy::StaticType(), &FuzzTextKeyDeploy::StaticType()}) {
        const std::vector<engine::FieldInfo>& fields = type->Fields();
        const engine::FieldInfo& field = fields[selector % fields.size()];
        std::unique_ptr<void, void (*)(void*)> record = [&] {
            if (type == &FuzzUnitDeploy::StaticType())
                return std::unique_ptr<void, void (*)(void*)>(new FuzzUnitDeploy,
                                                              [](void* p) { delete static_cast<FuzzUnitDeploy*>(p); });
            return std::unique_ptr<void, void (*)(void*)>(new FuzzTextKeyDeploy,
                                                          [](void* p) { delete static_cast<FuzzTextKeyDeploy*>(p); });
        }();
        if (field.HasJsonObjectMark() || field.type->kind == engine::FieldKind::Json) continue;
        std::string reason;
        Formatter::AssignObject(record.get(), field, text, nullptr, &reason);
        // A whole record from a map text.
        bool success = true;
        Formatter::AssignObject(record.get(), text, *type, success, &reason);
    }
    bool success = true;
    Formatter::ToObject<std::vector<std::vector<int32_t>>>(text, success);
    Formatter::ToObject<std::map<std::string, FuzzUnitKind>>(text, success);
    Formatter::ToObject<FuzzReward>(text, success);
    return 0;
}
