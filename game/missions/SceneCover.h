#pragma once
// A cover point of the scene, as far as the hero's life uses it: its list of occupants.
// The humanoid controller and the hero's movement extend it (stand points, triggers,
// destruction).

#include <algorithm>
#include <vector>

class IHuman;

class SceneCover {
public:
    // Removes the human from the occupants.
    void OutCover(IHuman* human) {
        Occupants.erase(std::remove(Occupants.begin(), Occupants.end(), human), Occupants.end());
    }

    // The humanoids registered in this cover (kept by identity only).
    std::vector<IHuman*> Occupants;
};
