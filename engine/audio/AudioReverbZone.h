#pragma once
// Reverb zones: a preset number and the distances of its effect (recorded).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace engine {

// Our fixed numbering, in the classic environmental order.
enum class AudioReverbPreset : int32_t {
    Off = 0,
    Generic = 1,
    PaddedCell = 2,
    Room = 3,
    Bathroom = 4,
    Livingroom = 5,
    Stoneroom = 6,
    Auditorium = 7,
    Concerthall = 8,
    Cave = 9,
    Arena = 10,
    Hangar = 11,
    CarpetedHallway = 12,
    Hallway = 13,
    StoneCorridor = 14,
    Alley = 15,
    Forest = 16,
    City = 17,
    Mountains = 18,
    Quarry = 19,
    Plain = 20,
    ParkingLot = 21,
    SewerPipe = 22,
    Underwater = 23,
    Drugged = 24,
    Dizzy = 25,
    Psychotic = 26,
    User = 27
};
ENGINE_ENUM(AudioReverbPreset, Off, Generic, PaddedCell, Room, Bathroom, Livingroom, Stoneroom, Auditorium, Concerthall,
            Cave, Arena, Hangar, CarpetedHallway, Hallway, StoneCorridor, Alley, Forest, City, Mountains, Quarry, Plain,
            ParkingLot, SewerPipe, Underwater, Drugged, Dizzy, Psychotic, User)

class AudioReverbZone : public Component {
    ENGINE_COMPONENT(AudioReverbZone, Component)
public:
    AudioReverbPreset reverbPreset = AudioReverbPreset::Generic;
    float minDistance = 10.0f;
    float maxDistance = 15.0f;
    // A preset by its number; out-of-range numbers are logged and ignored.
    bool SetPresetNumber(int32_t number);
    int32_t PresetNumber() const { return static_cast<int32_t>(reverbPreset); }
};

}  // namespace engine
