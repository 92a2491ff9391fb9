/*
 * Converts between Pixels and PNG files through libpng's simplified png_image interface. Both
 * directions pass through a buffer of separate R, G, B, A bytes, and a failure comes back as false
 * with a message that names the path.
 */
#include "engine/gfx/Png.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Files.h"

namespace engine {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Shifting takes the bytes out by value, so the machine's byte order does not matter: 0x11223344
// becomes 11, 22, 33, 44.
std::vector<uint8_t> ToBytes(const Pixels& p) {
    std::vector<uint8_t> bytes;
    bytes.reserve(p.rgba.size() * 4);
    for (uint32_t c : p.rgba)
        for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<uint8_t>(c >> shift));
    return bytes;
}

}  // namespace

bool WritePng(const std::string& path, const Pixels& p, std::string& error) {
    File f(OpenFile(PathFromUtf8(path), "wb"));
    if (!f) {
        error = "cannot write '" + path + "'";
        return false;
    }
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(p.width);
    img.height = static_cast<png_uint_32>(p.height);
    img.format = PNG_FORMAT_RGBA;
    const std::vector<uint8_t> bytes = ToBytes(p);
    // The first 0 says the data is already 8-bit; the second, the row stride, means rows packed
    // without padding.
    if (!png_image_write_to_stdio(&img, f.get(), 0, bytes.data(), 0, nullptr)) {
        error = "cannot write '" + path + "': " + img.message;
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, Pixels& out, std::string& error) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    File f(OpenFile(PathFromUtf8(path), "rb"));
    if (!f || !png_image_begin_read_from_stdio(&img, f.get())) {
        error = "cannot read '" + path + "': " + (f ? img.message : std::strerror(errno));
        return false;
    }
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it; libpng then converts to RGBA.
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, bytes.data(), 0, nullptr)) {
        error = "cannot read '" + path + "': " + img.message;
        png_image_free(&img);
        return false;
    }
    // The result is filled in after the last check, so a failed read leaves the caller's Pixels as
    // they were.
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.rgba.resize(bytes.size() / 4);
    for (size_t i = 0; i < out.rgba.size(); ++i)
        out.rgba[i] = uint32_t{bytes[4 * i]} << 24 | uint32_t{bytes[4 * i + 1]} << 16 |
                      uint32_t{bytes[4 * i + 2]} << 8 | bytes[4 * i + 3];
    return true;
}

}  // namespace engine
