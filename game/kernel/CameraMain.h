#pragma once
// The battle camera lives with the presentation; the kernel's users reach it here.
#include "game/presentation/CameraMain.h"
