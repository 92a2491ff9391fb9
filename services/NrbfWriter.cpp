/*
 * Encodes integers low byte first and string lengths in 7-bit groups, low group first: 300 becomes
 * AC 02.
 */
#include "services/NrbfWriter.h"

void NrbfWriter::Int32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<uint8_t>(u >> shift));
}

void NrbfWriter::String(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    for (; n >= 0x80; n >>= 7) Byte(static_cast<uint8_t>((n & 0x7F) | 0x80));
    Byte(static_cast<uint8_t>(n));
    bytes_.append(s);
}
