#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Data;

/// One picture of the art library, in art pixels: rows from the top, each pixel an index
/// into the picture's own few colours (a quarter of the bytes of RGBA, and the pictures
/// stay in memory for the whole run).
struct ArtImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;   // one per pixel
    std::vector<uint32_t> colours;  // 0xRRGGBBAA, at most 256
    int pivotX = 0;                 // the point placed on the object's position
    int pivotY = 0;
    int slice = 0;  // border kept unstretched when a UI image stretches it (0: none)

    uint32_t Pixel(int x, int y) const {
        return colours[indices[static_cast<size_t>(y) * static_cast<size_t>(width) + x]];
    }
    /// Every pixel as 0xRRGGBBAA, rows from the top.
    std::vector<uint32_t> Rgba() const;
};

/// The bitmap font: one image per character, all of the same height.
struct ArtFont {
    std::map<char, ArtImage> glyphs;
    int height = 0;
    int spacing = 1;  // art pixels between two characters
    int space = 3;    // width of ' '
    int lineGap = 2;  // art pixels between two lines

    /// The glyph drawn for `c`: itself, else its capital, else '?'; nullptr for a space.
    const ArtImage* Glyph(char c) const;
    /// Width of one line of text in font pixels.
    int Width(const std::string& line) const;
};

/// Every sprite in data/art and the font in data/fonts, parsed from their text files
/// (format in data/art/README.md). Sprite names are "FILE/NAME": file stem, then the
/// name given in the file.
class ArtLibrary {
public:
    /// Reads `assets`/art/*.art and `assets`/fonts/font.art when present; throws DataError
    /// naming the file and line of the first fault.
    void Load(const std::filesystem::path& assets);
    /// The same, but of the art files only the shared palette now: every other file is
    /// read when one of its sprites is first looked for, and the rest by LoadRest().
    void Open(const std::filesystem::path& assets);
    /// Reads every art file not read yet; throws DataError as Load does.
    void LoadRest() const;

    /// The sprite, its file read now if it was not. Throws DataError for a bad file.
    const ArtImage* Find(const std::string& name) const;
    /// Whether every art file is read.
    bool complete() const { return unread_.empty(); }
    /// The sprites read so far (all of them after Load or LoadRest).
    const std::map<std::string, ArtImage>& sprites() const { return sprites_; }
    const ArtFont& font() const { return font_; }

private:
    void Read(std::filesystem::path file) const;  // a copy: it leaves `unread_`

    // Filled as files are read; a sprite's address never changes once it is in.
    mutable std::map<std::string, ArtImage> sprites_;
    mutable std::map<std::string, std::filesystem::path> unread_;  // by file stem
    std::map<char, uint32_t> base_;  // the shared palette every file starts from
    ArtFont font_;
};

/// The names of the sprites in `assets`/art/*.art ("FILE/NAME"), read from the files'
/// sprite lines only, without reading their pixels.
std::set<std::string> ArtSpriteNames(const std::filesystem::path& assets);

/// Throws DataError naming the file and the sprite when a component of a scene or
/// template in `data` names (in a "sprite" or "sprite2" field) a sprite not in `sprites`.
void CheckSpriteNames(const Data& data, const std::set<std::string>& sprites);

/// Parses one art file's text. `base` is the palette every file starts from. Sprites are
/// added to `out` under "prefix/NAME"; glyph blocks go to `font` when given.
void ParseArt(const std::string& text, const std::string& file, const std::string& prefix,
              const std::map<char, uint32_t>& base, std::map<std::string, ArtImage>& out,
              ArtFont* font, std::map<char, uint32_t>* paletteOut = nullptr);

}  // namespace engine
