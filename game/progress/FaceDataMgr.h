#pragma once
// Avatars: the icon names of the player's avatar and of other players' avatars.

#include <cstdint>
#include <string>

class FaceDataMgr {
public:
    // The icon of the player's avatar.
    static std::string GetFaceIcon();
    // The icon of an avatar id; empty (logged) for an unknown id.
    static std::string GetOtherFace(int32_t faceId);
    static void ChangeFace() {}
};
