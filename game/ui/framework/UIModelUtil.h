#pragma once
// The model preview, as far as the scene flow uses it.
// Header only; the owning subsystem replaces it.

class UIModelUtil {
public:
    // Clears the model preview and its loading flags.
    static void Clear() {}
};
