#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

/// Bounds-checked reading of the primitive pieces of an MS-NRBF stream. The first fault is
/// kept as the error; from then on every read returns 0 or an empty string and moves
/// nothing, so a caller can read a whole record and check ok() once.
class NrbfReader {
public:
    explicit NrbfReader(std::string_view bytes) : bytes_(bytes) {}

    uint8_t Byte(const char* what);
    int32_t Int32(const char* what);
    /// A length-prefixed UTF-8 string; fails on a bad or oversized length or bad UTF-8.
    std::string String(const char* what);
    /// Fails with `message` unless `condition` holds. Returns `condition`.
    bool Expect(bool condition, const std::string& message);

    bool ok() const { return error_.empty(); }
    bool atEnd() const { return pos_ == bytes_.size(); }
    const std::string& error() const { return error_; }

private:
    bool Need(size_t n, const char* what);
    void Fail(const std::string& message);

    std::string_view bytes_;
    size_t pos_ = 0;
    std::string error_;
};
