#pragma once
// The patch slots linked into the program (see Hotfix.h), by name. Built once,
// on first use; a name used by two different classes is logged as an error and
// only its first class is kept.
//
//   hp::InstallPatch("Gun.GetClip", &MyPatch, state);   // every overload
//   hp::InstallPatch("Gun.GetClip", nullptr);           // removed

#include <span>
#include <string_view>
#include <vector>

#include "engine/script/Hotfix.h"

namespace hp {

// Every slot of both sections, in link order.
std::span<Slot* const> AllSlots();
// The overloads of one method ("Class.Method"); empty when there is none.
std::span<Slot* const> FindSlots(std::string_view name);
// Sets (null: removes) the patch and its data on every overload of the method.
// False when no slot has that name.
bool InstallPatch(std::string_view name, Patch patch, void* data = nullptr);
// Removes every installed patch.
void RemoveAllPatches();

namespace detail {
// Groups slots by name in first-seen order, dropping (with an error) a slot whose
// name belongs to another class. The map above is built with it.
std::vector<std::vector<Slot*>> GroupSlots(std::span<Slot* const> slots);
}  // namespace detail

}  // namespace hp
