/*
 * Decodes bytes, little-endian integers and length-prefixed strings from a byte view, moving one
 * shared position forward. Byte and Int32 pass through Need before they touch the bytes; String
 * uses Byte for its length and Need for its body. The view is not owned, so the bytes must outlive
 * the reader.
 */
#include "services/NrbfReader.h"

namespace {

// Whether `s` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(std::string_view s) {
    // Least code point for each count of continuation bytes. C0 80 decodes to 0, below 0x80, and
    // is refused as overlong.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<uint8_t>(s[i]);
        size_t extra = 0;
        uint32_t cp = c;
        if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0) {
                extra = 1, cp = c & 0x1Fu;
            } else if ((c & 0xF0) == 0xE0) {
                extra = 2, cp = c & 0x0Fu;
            } else if ((c & 0xF8) == 0xF0) {
                extra = 3, cp = c & 0x07u;
            } else {
                return false;
            }
        }
        if (s.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<uint8_t>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = cp << 6 | (cc & 0x3Fu);
        }
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

void NrbfReader::Fail(const std::string& message) {
    if (ok()) error_ = message + " (offset " + std::to_string(pos_) + ")";
}

bool NrbfReader::Need(size_t n, const char* what) {
    if (!ok()) return false;
    // Subtracting avoids the overflow that pos_ + n could have; pos_ never passes the size.
    if (bytes_.size() - pos_ >= n) return true;
    Fail(std::string("file ends inside the ") + what);
    return false;
}

bool NrbfReader::Expect(bool condition, const std::string& message) {
    if (!condition) Fail(message);
    return condition;
}

uint8_t NrbfReader::Byte(const char* what) {
    if (!Need(1, what)) return 0;
    return static_cast<uint8_t>(bytes_[pos_++]);
}

int32_t NrbfReader::Int32(const char* what) {
    if (!Need(4, what)) return 0;
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= uint32_t{static_cast<uint8_t>(bytes_[pos_++])} << (8 * k);
    return static_cast<int32_t>(u);
}

std::string NrbfReader::String(const char* what) {
    // The length: 7 bits a byte, low bits first, at most five bytes and below 2^31.
    uint32_t length = 0;
    for (int k = 0;; ++k) {
        const uint8_t b = Byte(what);
        if (!ok()) return {};
        // Four bytes give 28 bits, so the fifth may add three. The limit also rules out its
        // continuation bit, which ends the loop.
        if (k == 4 && b > 0x07) {
            Fail(std::string("bad length of the ") + what);
            return {};
        }
        // C8 01 gives 72 + (1 << 7) = 200.
        length |= uint32_t{b & 0x7Fu} << (7 * k);
        if (!(b & 0x80)) break;
    }
    if (!Need(length, what)) return {};
    std::string s(bytes_.substr(pos_, length));
    if (!Expect(IsUtf8(s), std::string("the ") + what + " is not UTF-8")) return {};
    // Moved only after the UTF-8 check, so that error's offset is where the text starts.
    pos_ += length;
    return s;
}
