// The shared game library of the sanitizer test build is made of the game's static
// libraries, taken whole; it needs one source of its own to be a target.
