/*
 * Writes and reads the save record as one fixed sequence of MS-NRBF records, ToNrbf and FromNrbf
 * mirroring each other. The Read helpers must run in stream order, since each goes on where the
 * last left the reader and later ones check ids that earlier ones read. They return no status: the
 * reader keeps the first error, and FromNrbf looks at it once, at the end.
 */
#include "services/PlayerData.h"

#include <array>

#include "services/NrbfReader.h"
#include "services/NrbfWriter.h"

namespace {

using nrbf::RecordType;

// The order here is the stream's order of names and types. The values are listed by hand in ToNrbf
// and FromNrbf and must follow it; renaming or reordering an entry makes existing save files
// unreadable.
constexpr std::array<const char*, 4> kMembers = {"level", "highScore", "audioEnabled",
                                                 "playCounts"};
constexpr const char* kClassName = "PlayerData";
constexpr int32_t kRootId = 1;
constexpr int32_t kHeaderId = -1;
// Has to differ from kRootId, or ReadClassInfo would refuse the stream.
constexpr int32_t kLibraryId = 2;

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

void ReadHeader(NrbfReader& r, int32_t& rootId) {
    // On empty input Byte returns 0, which equals this record type, so the comparison passes; the
    // load still fails because the reader already holds the end-of-file error.
    r.Expect(r.Byte("header") == uint8_t(RecordType::SerializedStreamHeader),
             "not an MS-NRBF stream: no serialization header");
    rootId = r.Int32("header");
    // The header id names an array of remoting headers; a save file has none.
    const int32_t headerId = r.Int32("header");
    r.Expect(headerId == kHeaderId, "unexpected header id " + std::to_string(headerId));
    const int32_t major = r.Int32("header");
    const int32_t minor = r.Int32("header");
    r.Expect(major == nrbf::kMajorVersion && minor == nrbf::kMinorVersion,
             "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
}

void ReadLibrary(NrbfReader& r, int32_t& libraryId) {
    const uint8_t type = r.Byte("library record");
    r.Expect(type == uint8_t(RecordType::BinaryLibrary),
             "expected a library record, found record type " + std::to_string(type));
    libraryId = r.Int32("library record");
    r.Expect(libraryId > 0, "bad library id " + std::to_string(libraryId));
    // Read only to step over it. Any name is accepted, but its length and UTF-8 must be valid.
    r.String("library name");
}

void ReadClassInfo(NrbfReader& r, int32_t rootId, int32_t libraryId) {
    const uint8_t type = r.Byte("class record");
    r.Expect(
        type == uint8_t(RecordType::ClassWithMembersAndTypes),
        "root is not a class record with member types (record type " + std::to_string(type) + ")");
    const int32_t objectId = r.Int32("class record");
    // Root 1 with library 2 passes; 2 for both fails, as does a root id of 0 or less.
    r.Expect(objectId == rootId && objectId > 0 && objectId != libraryId,
             "class record id " + std::to_string(objectId) + " is not the root id");
    const std::string name = r.String("class name");
    r.Expect(name == kClassName, "root object is of class " + Quoted(name) + ", not " + kClassName);
    const int32_t count = r.Int32("class record");
    // The loops below run over kMembers and not over this count, so a huge or negative count in a
    // damaged file cannot drive them.
    r.Expect(count == int32_t(kMembers.size()), std::string(kClassName) + " has " +
                                                    std::to_string(count) + " members, expected " +
                                                    std::to_string(kMembers.size()));
    for (const char* member : kMembers) {
        const std::string got = r.String("member name");
        r.Expect(got == member, "member " + Quoted(got) + " where " + Quoted(member) + " belongs");
    }
    // The type codes come in two runs, not in pairs: first four bytes of 0 for Primitive, then
    // four bytes of 8 for Int32.
    for (size_t i = 0; i < kMembers.size(); ++i)
        r.Expect(r.Byte("member types") == uint8_t(nrbf::BinaryType::Primitive),
                 "member " + Quoted(kMembers[i]) + " is not a primitive");
    for (size_t i = 0; i < kMembers.size(); ++i)
        r.Expect(r.Byte("member types") == uint8_t(nrbf::PrimitiveType::Int32),
                 "member " + Quoted(kMembers[i]) + " is not an Int32");
    const int32_t classLibrary = r.Int32("class record");
    r.Expect(classLibrary == libraryId,
             "class names library " + std::to_string(classLibrary) + ", which the file lacks");
}

}  // namespace

std::string PlayerData::ToNrbf() const {
    NrbfWriter w;
    w.Record(RecordType::SerializedStreamHeader);
    w.Int32(kRootId);
    w.Int32(kHeaderId);
    w.Int32(nrbf::kMajorVersion);
    w.Int32(nrbf::kMinorVersion);

    w.Record(RecordType::BinaryLibrary);
    w.Int32(kLibraryId);
    w.String(kLibraryName);

    w.Record(RecordType::ClassWithMembersAndTypes);
    w.Int32(kRootId);
    w.String(kClassName);
    w.Int32(int32_t(kMembers.size()));
    for (const char* m : kMembers) w.String(m);
    for (size_t i = 0; i < kMembers.size(); ++i) w.Byte(uint8_t(nrbf::BinaryType::Primitive));
    for (size_t i = 0; i < kMembers.size(); ++i) w.Byte(uint8_t(nrbf::PrimitiveType::Int32));
    w.Int32(kLibraryId);
    // The values stand bare, 16 bytes in all, because the class record has already given their
    // types.
    for (int32_t v : {level, highScore, audioEnabled, playCounts}) w.Int32(v);

    w.Record(RecordType::MessageEnd);
    return w.bytes();
}

std::optional<PlayerData> PlayerData::FromNrbf(std::string_view bytes, std::string& error) {
    NrbfReader r(bytes);
    int32_t rootId = 0, libraryId = 0;
    ReadHeader(r, rootId);
    ReadLibrary(r, libraryId);
    ReadClassInfo(r, rootId, libraryId);
    PlayerData d;
    // After an earlier fault these reads yield 0, and the half-filled record is thrown away at the
    // ok() check.
    d.level = r.Int32("member values");
    d.highScore = r.Int32("member values");
    d.audioEnabled = r.Int32("member values");
    d.playCounts = r.Int32("member values");
    const uint8_t end = r.Byte("message end");
    r.Expect(end == uint8_t(RecordType::MessageEnd),
             "expected the message end, found record type " + std::to_string(end));
    // Makes the match exact: a valid record followed by even one more byte is refused.
    r.Expect(r.atEnd(), "bytes after the message end");
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return d;
}
