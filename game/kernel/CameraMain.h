#pragma once
// The least of the battle camera that the kernel needs. The camera subsystem builds the
// camera itself; until it lands there is never a battle camera.

class CameraMain {
public:
    // When the battle camera exists, stops and clears its current shake; otherwise nothing.
    static void ClearShake();
};
