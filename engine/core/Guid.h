#pragma once
// Random identifiers: 128 bits from the operating system's random source, written as
// 32 lower-case hexadecimal digits without separators.

#include <array>
#include <cstdint>
#include <string>

namespace engine {

struct Guid {
    std::array<uint8_t, 16> bytes{};

    // A new identifier of 128 random bits. Safe on any thread.
    static Guid New();
    // "3f2a...": 32 lower-case hexadecimal digits, bytes in order.
    std::string ToString() const;
    bool IsEmpty() const;

    friend bool operator==(const Guid&, const Guid&) = default;
};

// Shorthand for Guid::New().ToString().
std::string NewGuidText();

}  // namespace engine
