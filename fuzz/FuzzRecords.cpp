/*
 * Ties the records' members to the text names that the table, JSON and serializer targets work
 * with. FuzzWeight and FuzzReward are registered in their own right because the larger records
 * nest them. FormatterFuzz takes its selector byte modulo the field count, so adding a field can
 * move existing inputs to another one.
 */
#include "fuzz/FuzzRecords.h"

#include "game/config/TableDatabase.h"

ENGINE_REGISTER(FuzzWeight) {
    r.Field("id", &FuzzWeight::id).Field("weight", &FuzzWeight::weight).Field("name", &FuzzWeight::name);
}

ENGINE_REGISTER(FuzzReward) {
    r.Field("item", &FuzzReward::item).Field("count", &FuzzReward::count).Field("kind", &FuzzReward::kind);
    r.Field("weights", &FuzzReward::weights).Field("extra", &FuzzReward::extra);
}

ENGINE_REGISTER(FuzzUnitDeploy) {
    r.Field("id", &FuzzUnitDeploy::id).Field("name", &FuzzUnitDeploy::name).Field("elite", &FuzzUnitDeploy::elite);
    r.Field("speed", &FuzzUnitDeploy::speed)
        .Field("range", &FuzzUnitDeploy::range)
        .Field("kind", &FuzzUnitDeploy::kind);
    r.Field("tags", &FuzzUnitDeploy::tags).Field("labels", &FuzzUnitDeploy::labels);
    r.Field("rewards", &FuzzUnitDeploy::rewards).Field("kinds", &FuzzUnitDeploy::kinds);
    r.Field("levels", &FuzzUnitDeploy::levels).Field("texts", &FuzzUnitDeploy::texts);
    r.Field("weight", &FuzzUnitDeploy::weight);
    // The mark goes on weights alone. FormatterFuzz passes over marked fields when it assigns a
    // lone cell.
    r.Field("weights", &FuzzUnitDeploy::weights).JsonObjectField();
    // Params carries no mark: its Json kind is enough for FormatterFuzz to pass it over.
    r.Field("Params", &FuzzUnitDeploy::Params).Field("offset", &FuzzUnitDeploy::offset);
}

ENGINE_REGISTER(FuzzTextKeyDeploy) {
    r.Field("key", &FuzzTextKeyDeploy::key).Field("big", &FuzzTextKeyDeploy::big);
    r.Field("small", &FuzzTextKeyDeploy::small);
    r.Field("reward", &FuzzTextKeyDeploy::reward).JsonObjectField();
    // No JSON mark here, unlike reward, so FormatterFuzz does put this list through the cell
    // grammar.
    r.Field("rewards", &FuzzTextKeyDeploy::rewards).FieldAttribute(TableDatabase::ListColumn);
}

ENGINE_REGISTER(FuzzSaved) {
    r.Field("id", &FuzzSaved::id).Field("lastTime", &FuzzSaved::lastTime).Field("progress", &FuzzSaved::progress);
    r.Field("finished", &FuzzSaved::finished).Field("flag", &FuzzSaved::flag).Field("name", &FuzzSaved::name);
    r.Field("items", &FuzzSaved::items).Field("tags", &FuzzSaved::tags).Field("blob", &FuzzSaved::blob);
    // best may be unset and owned may be null, and both states have to survive a round trip.
    r.Field("best", &FuzzSaved::best).Field("rewards", &FuzzSaved::rewards).Field("byKind", &FuzzSaved::byKind);
    r.Field("scores", &FuzzSaved::scores).Field("owned", &FuzzSaved::owned).Field("grid", &FuzzSaved::grid);
    r.Field("when", &FuzzSaved::when).Field("where", &FuzzSaved::where).Field("extra", &FuzzSaved::extra);
}
