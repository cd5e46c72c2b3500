#pragma once
// Warms pools and the asset cache before a mission (a mission calls Preload during its
// initialisation, behind the loading view).

#include <vector>

#include "engine/assets/Asset.h"

class PreLoader {
public:
    // Fills the cartridge-case cache once and reads the fight's view templates
    // (XUI_List::FightTemplates) that the package has, the atlases of their sprites and its effect, bullet and sound
    // assets, so that the fight's first showing of a panel or effect parses nothing. The templates are held until the
    // next Preload: the clean-up after the loading view would otherwise drop the unshown ones again.
    static void Preload();
    // The template half of Preload.
    static void WarmFightTemplates();
    // Reads the atlases that the templates' sprites come from into the atlas manager, so
    // that a panel's or widget's first showing in the fight reads no atlas.
    static void WarmFightAtlases(const std::vector<engine::AssetPtr>& templates);
    // The effects, bullets, drops, sounds, guns and monsters a fight makes from tables (every template and
    // clip of their bundles), read so that the first shot, hit or death parses nothing, and the
    // bundle and asset names of their paths worked out.
    static void WarmFightAssets(std::vector<engine::AssetPtr>& held);
    // The tables a fight reads first in its middle (its buff rounds, lucky events, props that
    // break, the auto-aim's hit rates), read before it starts.
    static void WarmFightTables();

private:
    static std::vector<engine::AssetPtr> held_;
};
