#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "services/NrbfFormat.h"

/// Appends the primitive pieces of an MS-NRBF stream: bytes, little-endian Int32 values and
/// length-prefixed UTF-8 strings.
class NrbfWriter {
public:
    void Byte(uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void Record(nrbf::RecordType t) { Byte(static_cast<uint8_t>(t)); }
    void Int32(int32_t v);
    /// The length as a 7-bit variable-length integer, then the bytes.
    void String(std::string_view s);

    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};
