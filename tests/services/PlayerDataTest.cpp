/*
 * Pins down the NRBF writer and reader of PlayerData against one fixed 173-byte stream. The stream
 * is joined from named pieces, so a test can swap, cut or shift one piece while the rest stays as
 * it was. ToNrbf must give exactly these bytes, and FromNrbf, called through Read, must give back
 * either the record or an error text. The later tests damage the stream: first in hand-picked
 * ways, then by cutting, dropping and inserting bytes, and last by changing each byte in place.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "services/PlayerData.h"

namespace {

// Narrows each number to one char and appends it. Building the string by push_back keeps zero
// bytes, which a C string literal converted to std::string would end at.
std::string B(std::initializer_list<unsigned> bytes) {
    std::string s;
    for (unsigned b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

// The save stream, record by record, as the MS-NRBF layout gives it.
// Serialization header: record type 0, root id 1, header id -1, version 1.0.
const std::string kHeader = B({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                               0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
// Binary library: record type 12, library id 2, a 61-byte name.
const std::string kLibraryStart = B({0x0C, 0x02, 0x00, 0x00, 0x00, 0x3D});
// Must stay 61 characters long to match the 0x3D length byte that ends kLibraryStart; a reader
// counts the name by that byte.
const std::string kLibraryName = "Grumbo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// Class with members and types: record type 5, object id 1, the class name, member count 4,
// the member names, binary types (Primitive 0 each), primitive types (Int32 8 each),
// library id 2.
const std::string kClassStart = B({0x05, 0x01, 0x00, 0x00, 0x00, 0x0A}) + "PlayerData";
// The count is a four-byte little-endian integer, while each name has a one-byte length before it:
// 5 for level, 9 for highScore, 12 for audioEnabled, 10 for playCounts.
const std::string kMemberNames = B({0x04, 0x00, 0x00, 0x00, 0x05}) + "level" + B({0x09}) +
                                 "highScore" + B({0x0C}) + "audioEnabled" + B({0x0A}) +
                                 "playCounts";
// Four binary type bytes come first, then four primitive type bytes: the stream groups them by
// kind, not by member.
const std::string kMemberTypes = B({0x00, 0x00, 0x00, 0x00, 0x08, 0x08, 0x08, 0x08});
// Has to repeat the id given in kLibraryStart, since the class finds its library by this number.
const std::string kClassLibrary = B({0x02, 0x00, 0x00, 0x00});
// level 3, highScore 123456 (0x0001E240), audioEnabled 0, playCounts -2.
const std::string kValues = B({0x03, 0x00, 0x00, 0x00, 0x40, 0xE2, 0x01, 0x00, 0x00, 0x00, 0x00,
                               0x00, 0xFE, 0xFF, 0xFF, 0xFF});
// Record type 11, which is a single byte with nothing after it.
const std::string kMessageEnd = B({0x0B});

// The joined strings rely on the pieces above being defined first, as globals in one source file
// are initialized in order of definition. The sizes are 67 bytes for the library, 72 for the class
// and 173 for the whole stream.
const std::string kLibrary = kLibraryStart + kLibraryName;
const std::string kClass = kClassStart + kMemberNames + kMemberTypes + kClassLibrary;
const std::string kStream = kHeader + kLibrary + kClass + kValues + kMessageEnd;
// The same four numbers as kValues encodes; change both together.
const PlayerData kRecord{3, 123456, 0, -2};

// Runs the reader and, on every call, also checks its contract that exactly one of result and
// error is present. Callers that care about the message pass errorOut; the others still get the
// check.
std::optional<PlayerData> Read(const std::string& bytes, std::string* errorOut = nullptr) {
    std::string error;
    auto d = PlayerData::FromNrbf(bytes, error);
    EXPECT_EQ(d.has_value(), error.empty()) << "a result comes with no error, a failure with one";
    if (errorOut) *errorOut = error;
    return d;
}

TEST(PlayerDataStream, WritesTheRecordByteForByte) {
    EXPECT_EQ(kRecord.ToNrbf(), kStream);
    // A default record is all zeros except for audioEnabled, which starts at 1.
    const PlayerData fresh;
    EXPECT_EQ(fresh.audioEnabled, 1);
    EXPECT_EQ(fresh.level + fresh.highScore + fresh.playCounts, 0);
}

TEST(PlayerDataStream, ReadsItsOwnAndOtherWritersStreams) {
    EXPECT_EQ(Read(kStream), kRecord);
    // Another writer names its own module and numbers the library differently.
    const std::string other =
        kHeader + B({0x0C, 0x07, 0x00, 0x00, 0x00, 0x46}) +
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null" + kClassStart +
        kMemberNames + kMemberTypes + B({0x07, 0x00, 0x00, 0x00}) +
        B({0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
           0x00}) +
        kMessageEnd;
    // The extremes of a 32-bit integer, sent as FF FF FF 7F and 00 00 00 80. The minimum is
    // written as a subtraction because 2147483648 does not fit an int, so its negation would be a
    // wider type and would not be allowed inside the braces.
    EXPECT_EQ(Read(other), (PlayerData{2147483647, -2147483647 - 1, 1, 0}));
    // Round trips that need no hand-written bytes: whatever the writer produces, the reader must
    // take back unchanged.
    for (const PlayerData& d : {PlayerData{}, PlayerData{19, 9999999, 0, 42}})
        EXPECT_EQ(Read(d.ToNrbf()), d);
}

// Each case breaks the stream in a chosen way, with the neighbouring pieces left intact where it
// can, so that the rejection comes from the broken rule. For the class id that equals the library
// id, the root id is set to 2 as well; otherwise the root would name no object and the clash
// itself would go untested.
TEST(PlayerDataStream, RejectsEverythingButAPlayerDataRecord) {
    // The usual tail of a case; those that test the ending or the member count build their own.
    const std::string values = kValues + kMessageEnd;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Lengths are stored seven bits per byte, low bits first, with the top bit meaning that more
    // follows. FF FF FF FF 07 is thus 28 one bits plus 7 shifted by 28, which makes 2147483647,
    // and five bytes of 80 ask for a sixth. The class name with C0 AF is still ten bytes long, so
    // only its encoding is wrong: C0 can never occur in UTF-8.
    const Case cases[] = {
        {"empty file", ""},
        {"a text file", "level=3\nhighScore=100\n"},
        {"version 2.0",
         kHeader.substr(0, 9) + B({2, 0, 0, 0, 0, 0, 0, 0}) + kLibrary + kClass + values},
        {"header id 0",
         kHeader.substr(0, 5) + B({0, 0, 0, 0}) + kHeader.substr(9) + kLibrary + kClass + values},
        {"root id names no object",
         B({0x00, 0x02, 0, 0, 0}) + kHeader.substr(5) + kLibrary + kClass + values},
        {"another class", kHeader + kLibrary + B({0x05, 0x01, 0, 0, 0, 0x0A}) + "HighScores" +
                              kMemberNames + kMemberTypes + kClassLibrary + values},
        {"a system class without a library", kHeader + kLibrary + B({0x04, 0x01, 0, 0, 0, 0x0A}) +
                                                 "PlayerData" + kMemberNames + kMemberTypes +
                                                 values},
        {"a class without member types", kHeader + kLibrary + B({0x03, 0x01, 0, 0, 0, 0x0A}) +
                                             "PlayerData" + kMemberNames + kClassLibrary + values},
        {"the root is a string",
         kHeader + B({0x06, 0x01, 0, 0, 0, 0x0A}) + "PlayerData" + kMessageEnd},
        {"an Int64 member", kHeader + kLibrary + kClassStart + kMemberNames +
                                B({0, 0, 0, 0, 8, 9, 8, 8}) + kClassLibrary + values},
        {"a string member", kHeader + kLibrary + kClassStart + kMemberNames +
                                B({1, 0, 0, 0, 8, 8, 8}) + kClassLibrary + values},
        {"members out of order", kHeader + kLibrary + kClassStart + B({0x04, 0, 0, 0, 0x09}) +
                                     "highScore" + B({0x05}) + "level" + B({0x0C}) +
                                     "audioEnabled" + B({0x0A}) + "playCounts" + kMemberTypes +
                                     kClassLibrary + values},
        {"three members", kHeader + kLibrary + kClassStart + B({0x03, 0, 0, 0, 0x05}) + "level" +
                              B({0x09}) + "highScore" + B({0x0C}) + "audioEnabled" +
                              B({0, 0, 0, 8, 8, 8}) + kClassLibrary + kValues.substr(0, 12) +
                              kMessageEnd},
        {"a library the file lacks", kHeader + kLibrary + kClassStart + kMemberNames +
                                         kMemberTypes + B({0x09, 0, 0, 0}) + values},
        {"class id equal to the library id",
         B({0x00, 0x02, 0, 0, 0}) + kHeader.substr(5) + kLibrary + B({0x05, 0x02, 0, 0, 0, 0x0A}) +
             "PlayerData" + kMemberNames + kMemberTypes + kClassLibrary + values},
        {"no library record", kHeader + kClass + values},
        {"an unknown record type", kHeader + B({0x20}) + kLibrary.substr(1) + kClass + values},
        {"an unknown record in place of the end",
         kHeader + kLibrary + kClass + kValues + B({0x11})},
        {"no message end", kHeader + kLibrary + kClass + kValues},
        {"bytes after the message end", kStream + B({0x00})},
        {"a second record after the root",
         kHeader + kLibrary + kClass + kValues + B({0x0A}) + kMessageEnd},
        {"a name longer than the file", kHeader + B({0x0C, 0x02, 0, 0, 0, 0x7F}) + "Grumbo"},
        {"a length of 2^31 - 1",
         kHeader + B({0x0C, 0x02, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}) + kLibraryName},
        {"a length of six bytes",
         kHeader + B({0x0C, 0x02, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}) + kLibraryName},
        {"a class name that is not UTF-8", kHeader + kLibrary + B({0x05, 0x01, 0, 0, 0, 0x0A}) +
                                               "Player\xC0\xAF"
                                               "ta" +
                                               kMemberNames + kMemberTypes + kClassLibrary +
                                               values},
    };
    // Each case must fail and also say why; the label tells which one did not.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Read(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(PlayerDataStream, EveryTruncationAndEveryInsertedOrDroppedByteFails) {
    // Stops one short of the full size, because the full stream is valid. The first round is the
    // empty file.
    for (size_t n = 0; n < kStream.size(); ++n)
        EXPECT_FALSE(Read(kStream.substr(0, n))) << "first " << n << " bytes";
    // A dropped or added byte shifts all that follows it, while the lengths and counts still
    // describe 173 bytes. Even within the library name or the values, where single bytes may
    // change freely, the record then ends in the wrong place.
    for (size_t i = 0; i < kStream.size(); ++i) {
        EXPECT_FALSE(Read(kStream.substr(0, i) + kStream.substr(i + 1)))
            << "byte " << i << " dropped";
        // The extra bytes include 0B, the message end type, which could pass for an early end, and
        // FF, which is invalid in UTF-8. The insertion goes before byte i, so the end of the
        // stream is left to the case with bytes after the message end.
        for (unsigned extra : {0x00u, 0x0Bu, 0x41u, 0xFFu}) {
            std::string grown = kStream;
            grown.insert(i, 1, static_cast<char>(extra));
            EXPECT_FALSE(Read(grown)) << "byte " << extra << " inserted at " << i;
        }
    }
}

// Changing any one byte of the stream must fail, except inside the library name (any
// UTF-8 name is accepted) and inside the four values (read as the changed value).
TEST(PlayerDataStream, EveryChangedStructureByteFails) {
    // The two tolerant ranges, each with its end excluded: the name takes bytes 23 to 83 and the
    // values take 156 to 171.
    const size_t nameStart = kHeader.size() + kLibraryStart.size();
    const size_t nameEnd = nameStart + kLibraryName.size();
    const size_t valuesStart = kHeader.size() + kLibrary.size() + kClass.size();
    const size_t valuesEnd = valuesStart + kValues.size();
    for (size_t i = 0; i < kStream.size(); ++i) {
        const auto old = static_cast<uint8_t>(kStream[i]);
        // Flips the lowest and highest bit, sets three fixed values and adds one with wrap-around,
        // so FF becomes 00.
        for (unsigned repl : {old ^ 0x01u, old ^ 0x80u, 0x00u, 0xFFu, 0x7Fu, (old + 1u) & 0xFFu}) {
            // A fixed value may equal the byte already there, which would leave the valid stream
            // unchanged.
            if (repl == old) continue;
            std::string mutant = kStream;
            mutant[i] = static_cast<char>(repl);
            const auto d = Read(mutant);
            if (i >= valuesStart && i < valuesEnd) {
                // Any four bytes form a valid integer, so the read has to succeed. ASSERT ends the
                // test here on failure, before d is dereferenced below.
                ASSERT_TRUE(d) << "value byte " << i;
                PlayerData expected = kRecord;
                int32_t* fields[] = {&expected.level, &expected.highScore, &expected.audioEnabled,
                                     &expected.playCounts};
                // Finds the field and the bit position within it, as values are little-endian.
                // Byte 161 has offset 5, so k is 1 and shift is 8: changing its E2 to E3 turns
                // highScore from 0x0001E240 (123456) into 0x0001E340 (123712).
                const size_t k = (i - valuesStart) / 4, shift = 8 * ((i - valuesStart) % 4);
                auto u = static_cast<uint32_t>(*fields[k]);
                // Clears the old byte and puts in the new one. The work is done unsigned so that a
                // shift by 24 cannot overflow into a sign bit.
                u = (u & ~(0xFFu << shift)) | (repl << shift);
                *fields[k] = static_cast<int32_t>(u);
                EXPECT_EQ(*d, expected) << "value byte " << i;
            } else if (i >= nameStart && i < nameEnd && repl < 0x80) {
                // The record does not keep the library name, so the result equals the unchanged
                // one.
                EXPECT_EQ(d, kRecord) << "library name byte " << i;
            } else {
                // Also covers name bytes changed to 0x80 or above: the name is plain ASCII, and
                // one such byte alone among ASCII is not valid UTF-8.
                EXPECT_FALSE(d) << "byte " << i << " changed from " << unsigned(old) << " to "
                                << repl;
            }
        }
    }
}

}  // namespace
