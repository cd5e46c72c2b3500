#include "engine/core/Guid.h"

#include <random>

namespace engine {

Guid Guid::New() {
    // std::random_device draws from the CPU's or the kernel's random source (never a
    // seeded generator); one per thread, as it is not meant to be shared.
    thread_local std::random_device device;
    Guid g;
    for (size_t i = 0; i < g.bytes.size(); i += 4) {
        const uint32_t word = device();
        for (size_t k = 0; k < 4; ++k) g.bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
    }
    return g;
}

std::string Guid::ToString() const {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        out[2 * i] = Hex[bytes[i] >> 4];
        out[2 * i + 1] = Hex[bytes[i] & 0x0F];
    }
    return out;
}

bool Guid::IsEmpty() const {
    for (uint8_t b : bytes)
        if (b != 0) return false;
    return true;
}

std::string NewGuidText() { return Guid::New().ToString(); }

}  // namespace engine
