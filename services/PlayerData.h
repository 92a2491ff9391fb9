#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The save record: one MS-NRBF stream whose root and only object is this class, with its
/// four Int32 members in declaration order.
struct PlayerData {
    int32_t level = 0;
    int32_t highScore = 0;
    int32_t audioEnabled = 1;
    int32_t playCounts = 0;

    /// Name of the module that defines the record, as the library record gives it.
    static constexpr std::string_view kLibraryName =
        "Grumbo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    /// The whole stream: header, library, class record with its values, message end.
    std::string ToNrbf() const;
    /// Accepts only a stream of exactly that shape whose class is PlayerData with the four
    /// Int32 members in order (any library name, positive and distinct object and library
    /// ids, header id -1). Reads nothing but these values; on any other input returns
    /// nothing and sets `error`.
    static std::optional<PlayerData> FromNrbf(std::string_view bytes, std::string& error);

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};
