#pragma once
// A season task and its saved progress, as far as the profile reads them. A stand-in:
// the seasons subsystem builds the task rows, conditions and reports.

#include <array>
#include <cstdint>

// The saved progress of one task: ten slots, slot 3 the progress.
class SeasonOneTask {
public:
    std::array<int64_t, 10> D{};
};

class SeasonTask {
public:
    virtual ~SeasonTask() = default;

    SeasonOneTask& SourceData() { return sourceData_; }
    const SeasonOneTask& SourceData() const { return sourceData_; }
    // True when the saved progress reached the total progress.
    bool Finished() const { return sourceData_.D[3] >= TotalProgress; }

    int64_t TotalProgress = 0;

private:
    SeasonOneTask sourceData_;
};

// The task of a street mission.
class StreetTask : public SeasonTask {};
