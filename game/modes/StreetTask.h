#pragma once
// The task of a street mission: counts without a time window and tells nobody; the mission
// reads Finished when the fight ends.

#include <memory>
#include <string>

#include "game/modes/SeasonTask.h"

class StreetTask : public SeasonTask {
public:
    using SeasonTask::SeasonTask;

    // A live task on the street task row of the record's task id, counting into the record;
    // null (logged) without the row.
    static std::unique_ptr<StreetTask> CreateStreetTask(std::shared_ptr<SeasonOneTask> record);

    // Adds to the progress, stopping at the total; nothing once over or finished.
    void DoProgress(int64_t amount) override;
    std::string GetDesc() const override;
};
