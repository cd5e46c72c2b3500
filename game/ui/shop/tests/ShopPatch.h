#pragma once
// The shop room tests' patch of one method, in place while the object lives.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/script/HotfixSlots.h"
#include "engine/script/testing/ScopedPatch.h"

using ShopPatch = hp::ScopedPatch;
