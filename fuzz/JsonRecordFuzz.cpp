// fuzz-libs: fuzz_records game_config
// JSON records through the SAX binding: a record with nested records, lists, maps
// keyed by text, integer and enum, optional values, byte arrays and JSON values. A
// text that does not read leaves the record as it was; one that reads writes back
// into a text that reads to the same record.

#include <cstdint>
#include <string>

#include "engine/core/JsonBinding.h"
#include "fuzz/FuzzRecords.h"
#include "fuzz/FuzzSupport.h"

namespace {

FuzzSaved Filled() {
    FuzzSaved s;
    s.id = 7;
    s.name = "kept";
    s.items = {1, 2};
    s.rewards[3].item = 4;
    s.owned = std::make_unique<FuzzWeight>();
    return s;
}

template <class T>
void ReadsAllOrNothing(std::string_view text, T& record) {
    const std::string before = engine::JsonWrite(record);
    std::string error;
    if (!engine::JsonRead(text, record, &error)) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(engine::JsonWrite(record) == before);
        return;
    }
    const std::string once = engine::JsonWrite(record);
    T again;
    FUZZ_CHECK(engine::JsonRead(once, again, &error));
    FUZZ_CHECK(engine::JsonWrite(again) == once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const auto [selector, text] = fuzz::Selector(fuzz::Text(data, size));
    switch (selector % 4) {
        case 0: {
            FuzzSaved s = Filled();
            ReadsAllOrNothing(text, s);
            break;
        }
        case 1: {
            FuzzUnitDeploy u;
            ReadsAllOrNothing(text, u);
            break;
        }
        case 2: {
            FuzzTextKeyDeploy t;
            ReadsAllOrNothing(text, t);
            break;
        }
        default: {
            // A JSON-parameter column's value alone, as the table loader reads it.
            std::vector<FuzzReward> rewards;
            engine::JsonReadValue(text, engine::ValueTypeOf<std::vector<FuzzReward>>(), &rewards);
            nlohmann::json value;
            engine::ParseJson(text, value);
            break;
        }
    }
    return 0;
}
