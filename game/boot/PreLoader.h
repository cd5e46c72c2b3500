#pragma once
// Warms pools before a mission (a mission calls Preload during its initialisation).

class PreLoader {
public:
    // Fills the cartridge-case cache once.
    static void Preload();
};
