#pragma once
// The seven-day sign-in record, as far as the save repair reads it: the days signed in
// the current run and the runs completed, read from the profile's member "SignData".
// Header only until the sign-in is built.

#include <cstdint>
#include <optional>

#include "engine/core/OrderedMap.h"
#include "game/storage/PlayerDataMgr.h"

class SignData {
public:
    engine::OrderedMap<int32_t, int64_t> Info;  // day number -> time it was signed
    int32_t SignWeekCount = 0;
};

class Sign7DayMgr {
public:
    // The profile's record; null without a profile. An unreadable record reads as empty.
    static SignData* Data() {
        PlayerData* profile = PlayerDataMgr::Data();
        if (!profile) return nullptr;
        view_ = SignData();
        const jsonfields::Json& j = profile->SignData;
        if (!j.is_object()) return &*view_;
        if (auto it = j.find("SignWeekCount"); it != j.end() && it->is_number_integer())
            view_->SignWeekCount = it->get<int32_t>();
        if (auto it = j.find("Info"); it != j.end() && it->is_object()) {
            for (const auto& [day, stamp] : it->items()) {
                if (!stamp.is_number_integer()) continue;
                try {
                    view_->Info.Set(std::stoi(day), stamp.get<int64_t>());
                } catch (const std::exception&) {
                }
            }
        }
        return &*view_;
    }
    // The days signed in this run.
    static int32_t GetLastDayNo() {
        SignData* d = Data();
        return d ? static_cast<int32_t>(d->Info.Size()) : 0;
    }

private:
    static inline std::optional<SignData> view_;
};
