#pragma once
// The static hub of the game world. Header only for now: the kernel reads the device
// hash and must not need the boot room's start-up code. The launcher sets the hash
// (CRC32Utility::GetCRC32Str of ApplicationUtility::GetDeviceId) at creation; the
// developer test-group switch replaces it.

#include <cstdint>

#include "engine/core/Ref.h"

class DefaultShaders;  // game/boot/DefaultShaders.h

class GameWorld {
public:
    // The device hash: the CRC-32 of the device identifier text.
    static inline uint64_t CRC32 = 0;
    // The launcher's default shaders; set by the launcher at creation.
    static inline engine::Ref<DefaultShaders> Shaders;
};
