/*
 * Turns text art files into indexed pictures and font glyphs, and looks them up by name. ArtParser
 * walks a text line by line, gathers one block at a time and stores a finished picture when the
 * block ends. ArtLibrary reads the shared palette and the font at once, but keeps the other files
 * in a list of unread paths until a lookup or LoadRest needs them. The shared palette has to be
 * read first, because each later parse starts from a copy of it. Two further functions collect
 * sprite names without parsing pixels and check scene data against such a set.
 */
#include "engine/gfx/Art.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/Data.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Gives 0xRRGGBBAA: "ff8000" has no alpha, so it is shifted up and made opaque, 0xff8000ff, while
// "ff800080" is taken as it stands. The digits are checked before stoul, which would otherwise
// accept a sign or a "0x" prefix. On failure `out` is left alone.
bool ParseHex(const std::string& s, uint32_t& out) {
    if ((s.size() != 6 && s.size() != 8) ||
        !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c); }))
        return false;
    out = static_cast<uint32_t>(std::stoul(s, nullptr, 16));
    if (s.size() == 6) out = out << 8 | 0xffu;
    return true;
}

// Reads one file line by line: blocks open with a keyword line and end at a blank line.
class ArtParser {
public:
    // The palette is taken by value, so colours a file defines for itself do not reach the
    // caller's map. `out` and `font` are kept by reference and pointer and must outlive the
    // parser; `font` is null for files that may not hold glyphs.
    ArtParser(const std::string& file, const std::string& prefix, std::map<char, uint32_t> palette,
              std::map<std::string, ArtImage>& out, ArtFont* font)
        : file_(file), prefix_(prefix), palette_(std::move(palette)), out_(out), font_(font) {
        palette_.try_emplace('.', 0u);  // clear, unless the palette says otherwise
    }

    void Run(std::string_view text) {
        // Lines as views of the text: most are rows of pixels, read once and not kept.
        line_ = 0;
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            // A last line without a newline ends at the end of the text; `at` then moves past the
            // size and the loop stops.
            if (end == std::string_view::npos) end = text.size();
            std::string_view raw = text.substr(at, end - at);
            at = end + 1;
            ++line_;
            const size_t first = raw.find_first_not_of(" \t\r");
            if (first == std::string_view::npos) {
                EndBlock();
                continue;
            }
            raw = raw.substr(first, raw.find_last_not_of(" \t\r") + 1 - first);
            // A comment line does not end the open block, so it may stand between two rows. It
            // also means that no row of pixels can begin with '#'.
            if (raw[0] == '#') continue;
            if (block_ == Block::None) {
                Open(std::string(raw));
            } else if (block_ == Block::Palette) {
                PaletteLine(std::string(raw));
            } else {
                Row(raw);
            }
        }
        // The last block needs no blank line after it.
        EndBlock();
    }
    const std::map<char, uint32_t>& palette() const { return palette_; }

private:
    enum class Block { None, Palette, Image };

    static bool IsKeyword(const std::string& w) {
        return w == "palette" || w == "sprite" || w == "glyph" || w == "font";
    }
    [[noreturn]] void Fail(const std::string& why) const { FailAt(line_, why); }
    [[noreturn]] void FailAt(int line, const std::string& why) const {
        throw DataError(file_ + ":" + std::to_string(line) + ": " + why);
    }

    void Open(const std::string& raw) {
        std::istringstream words(raw);
        std::string key;
        words >> key;
        if (key == "palette") {
            block_ = Block::Palette;
        } else if (key == "sprite" || key == "glyph") {
            OpenImage(key, words);
        } else if (key == "font") {
            FontSettings(words);
        } else {
            Fail("expected 'palette', 'sprite', 'glyph' or 'font', found '" + key + "'");
        }
    }

    void OpenImage(const std::string& key, std::istringstream& words) {
        std::string name;
        if (!(words >> name)) Fail(key + " needs a name");
        // Glyphs are keyed by a single char, so a name of more than one byte is refused.
        if (key == "glyph" && (!font_ || name.size() != 1))
            Fail("a glyph is one character of a font file");
        image_ = ArtImage{};
        // Forget the previous picture's colour numbers: each picture counts its own colours from
        // 0.
        slot_.fill(-1);
        name_ = name;
        isGlyph_ = key == "glyph";
        pivotGiven_ = false;
        openLine_ = line_;
        for (std::string opt; words >> opt;) {
            // `ok` stays false for an unknown option as well as for missing numbers, so both end
            // in the same error. A pivot may lie outside the picture; a slice may not be negative.
            bool ok = false;
            if (opt == "pivot")
                ok = pivotGiven_ = static_cast<bool>(words >> image_.pivotX >> image_.pivotY);
            if (opt == "slice") ok = (words >> image_.slice) && image_.slice >= 0;
            if (!ok) Fail("bad option '" + opt + "' (pivot X Y, slice N)");
        }
        block_ = Block::Image;
    }

    // Leaves no block open, so the settings take one line and another block may follow directly.
    void FontSettings(std::istringstream& words) {
        if (!font_) Fail("'font' settings belong in the font file");
        std::string k;
        int v = 0;
        while (words >> k) {
            if (!(words >> v) || v < 0) Fail("font settings are 'spacing N space N linegap N'");
            if (k == "spacing")
                font_->spacing = v;
            else if (k == "space")
                font_->space = v;
            else if (k == "linegap")
                font_->lineGap = v;
            else
                Fail("unknown font setting '" + k + "'");
        }
    }

    void PaletteLine(const std::string& raw) {
        std::istringstream words(raw);
        std::string sym, value, extra;
        words >> sym >> value;
        // Without this check, a forgotten blank line would be reported as a malformed colour,
        // which hides the real cause.
        if (IsKeyword(sym)) Fail("a blank line must end the palette before '" + sym + "'");
        uint32_t c = 0;
        if (sym.size() != 1 || sym[0] == '#' || (value != "clear" && !ParseHex(value, c)) ||
            (words >> extra))
            Fail("a palette line is 'CHAR RRGGBB[AA]' or 'CHAR clear'");
        // Replaces an inherited colour of the same character. For "clear", `c` is still 0, which
        // is fully transparent.
        palette_[sym[0]] = c;
        tableStale_ = true;
    }

    void Row(std::string_view raw) {
        // A plain loop: find_first_of looks each character up in the set with a call.
        const auto blank =
            std::find_if(raw.begin(), raw.end(), [](char c) { return c == ' ' || c == '\t'; });
        if (blank != raw.end())
            Fail(IsKeyword(std::string(raw.substr(0, blank - raw.begin())))
                     ? "a blank line must end the picture before this"
                     : "a row of pixels has no spaces");
        // The first row sets the width and later rows must match it, since pixels are addressed as
        // y * width + x.
        if (image_.height > 0 && static_cast<int>(raw.size()) != image_.width)
            Fail("row of " + std::to_string(raw.size()) + " characters in an image " +
                 std::to_string(image_.width) + " wide");
        image_.width = static_cast<int>(raw.size());
        ++image_.height;
        // Done at the first row after a palette change, not for each palette line.
        if (tableStale_) MakeTable();
        const size_t at = image_.indices.size();
        image_.indices.resize(at + raw.size());
        uint8_t* out = image_.indices.data() + at;
        for (char ch : raw) {
            const auto i = static_cast<unsigned char>(ch);
            if (!known_[i]) Fail(std::string("'") + ch + "' is not in the palette");
            // With first row "aab", 'a' gets index 0 and 'b' index 1, stored as 0 0 1; a second
            // row "bba" adds 1 1 0. There are at most 256 byte values, so an index fits in
            // uint8_t, while the int16_t slots leave room for -1.
            if (slot_[i] < 0) {  // the picture's next colour (a character is one byte)
                slot_[i] = static_cast<int16_t>(image_.colours.size());
                image_.colours.push_back(colours_[i]);
            }
            *out++ = static_cast<uint8_t>(slot_[i]);
        }
    }

    // The palette as a table by character: rows look every pixel up.
    void MakeTable() {
        known_.fill(false);
        for (auto [ch, colour] : palette_) {
            known_[static_cast<unsigned char>(ch)] = true;
            colours_[static_cast<unsigned char>(ch)] = colour;
        }
        tableStale_ = false;
    }

    // Also called for blank lines with no block open, where it changes nothing. Errors point to
    // the line that opened the block, because line_ has already moved to its end.
    void EndBlock() {
        if (block_ == Block::Image) {
            if (image_.height == 0) FailAt(openLine_, "'" + name_ + "' has no rows");
            image_.indices.shrink_to_fit();  // kept for the run: no room left from the growth
            image_.colours.shrink_to_fit();
            if (!pivotGiven_) {
                // The default pivot is the middle, rounded down: a picture 5 wide and 8 high gets
                // (2, 4).
                image_.pivotX = image_.width / 2;
                image_.pivotY = image_.height / 2;
            }
            if (isGlyph_) {
                // A height of 0 means no glyph has been stored yet; the first one sets the height
                // for the rest.
                if (font_->height && font_->height != image_.height)
                    FailAt(openLine_, "glyph '" + name_ + "' is not as tall as the others");
                font_->height = image_.height;
                // emplace does not replace an existing entry, so a second definition shows up as
                // false. The moved-from image_ is reset by the next OpenImage.
                if (!font_->glyphs.emplace(name_[0], std::move(image_)).second)
                    FailAt(openLine_, "glyph '" + name_ + "' is defined twice");
            } else {
                if (!out_.emplace(prefix_ + "/" + name_, std::move(image_)).second)
                    FailAt(openLine_, "sprite '" + name_ + "' is defined twice");
            }
        }
        block_ = Block::None;
    }

    std::string file_, prefix_;
    std::map<char, uint32_t> palette_;
    // These tables are indexed by the character as unsigned char; colours_ is meaningful only
    // where known_ is true.
    std::array<uint32_t, 256> colours_{};
    std::array<bool, 256> known_{};
    std::array<int16_t, 256> slot_{};  // by character: its index in the picture's colours
    // Starts true so that the inherited palette reaches the tables even when the file has no
    // palette block.
    bool tableStale_ = true;
    std::map<std::string, ArtImage>& out_;
    ArtFont* font_;
    Block block_ = Block::None;
    ArtImage image_;
    std::string name_;
    bool isGlyph_ = false;
    bool pivotGiven_ = false;
    int line_ = 0;
    int openLine_ = 0;  // where the open block began
};

}  // namespace

std::vector<uint32_t> ArtImage::Rgba() const {
    std::vector<uint32_t> out;
    out.reserve(indices.size());
    for (uint8_t i : indices) out.push_back(colours[i]);
    return out;
}

const ArtImage* ArtFont::Glyph(char c) const {
    if (c == ' ') return nullptr;
    // For 'a' this tries 'a', 'A', then '?'. The result is also null when the font has no '?'
    // either. toupper needs the cast, as negative values are not valid input.
    for (char k : {c, static_cast<char>(std::toupper(static_cast<unsigned char>(c))), '?'})
        if (auto it = glyphs.find(k); it != glyphs.end()) return &it->second;
    return nullptr;
}

int ArtFont::Width(const std::string& line) const {
    int w = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const ArtImage* g = Glyph(line[i]);
        // Spacing goes between characters, not after the last: glyphs 4 and 5 wide with spacing 1
        // give 4 + 1 + 5 = 10. A character without a glyph counts as wide as a space, and an empty
        // line is 0.
        w += (g ? g->width : space) + (i + 1 < line.size() ? spacing : 0);
    }
    return w;
}

void ParseArt(const std::string& text, const std::string& file, const std::string& prefix,
              const std::map<char, uint32_t>& base, std::map<std::string, ArtImage>& out,
              ArtFont* font, std::map<char, uint32_t>* paletteOut) {
    // The parser copies `base`, so `paletteOut` may point to the same map, as ArtLibrary::Open
    // does. It is assigned only after the whole text has parsed; sprites finished before a fault
    // stay in `out`.
    ArtParser p(file, prefix, base, out, font);
    p.Run(text);
    if (paletteOut) *paletteOut = p.palette();
}

void ArtLibrary::Load(const fs::path& assets) {
    Open(assets);
    LoadRest();
}

void ArtLibrary::Open(const fs::path& assets) {
    sprites_.clear();
    unread_.clear();
    base_.clear();
    font_ = ArtFont{};
    const fs::path art = assets / "art";
    const fs::path shared = art / "palette.art";
    if (fs::exists(shared))
        ParseArt(ReadDataFile(shared), Utf8(shared), "palette", base_, sprites_, nullptr, &base_);
    // With the error code, a missing art folder gives an empty loop instead of an exception.
    std::error_code ec;
    for (auto& e : fs::directory_iterator(art, ec))
        if (e.path().extension() == ".art" && e.path() != shared)
            unread_[Utf8(e.path().stem())] = e.path();
    const fs::path fontFile = assets / "fonts" / "font.art";
    if (fs::exists(fontFile))
        ParseArt(ReadDataFile(fontFile), Utf8(fontFile), "font", base_, sprites_, &font_);
}

void ArtLibrary::LoadRest() const {
    // In file-name order, so the first fault reported is the same in every run.
    while (!unread_.empty()) Read(unread_.begin()->second);
}

void ArtLibrary::Read(fs::path file) const {
    // Erased before parsing, so Find's second lookup cannot come back to this file. This destroys
    // the map's own path, which is why `file` has to be a copy.
    unread_.erase(Utf8(file.stem()));
    ParseArt(ReadDataFile(file), Utf8(file), Utf8(file.stem()), base_, sprites_, nullptr);
}

const ArtImage* ArtLibrary::Find(const std::string& name) const {
    if (auto it = sprites_.find(name); it != sprites_.end()) return &it->second;
    // "hero/run" looks for file "hero"; a name without a slash is used whole.
    if (auto file = unread_.find(name.substr(0, name.find('/'))); file != unread_.end()) {
        Read(file->second);
        // Runs at most once more: the file is no longer unread, so the sprite is either found or
        // the result is null.
        return Find(name);
    }
    return nullptr;
}

// Follows the parser's block rules just far enough to find sprite lines; faults in palettes or
// pixels are not noticed here.
std::set<std::string> ArtSpriteNames(const fs::path& assets) {
    std::set<std::string> names;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(assets / "art", ec)) {
        if (entry.path().extension() != ".art") continue;
        std::ifstream in(entry.path());
        bool blockStart = true;  // a keyword line opens a block: first, or after a blank line
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string first, name;
            if (!(words >> first)) {
                blockStart = true;
                continue;
            }
            // Leaves blockStart as it is, so a comment may stand between a blank line and the
            // keyword.
            if (first[0] == '#') continue;
            if (blockStart && first == "sprite" && words >> name)
                names.insert(Utf8(entry.path().stem()) + "/" + name);
            // Until the next blank line, a row or palette line that begins with "sprite" is not
            // taken for a new block.
            blockStart = false;
        }
    }
    return names;
}

void CheckSpriteNames(const Data& data, const std::set<std::string>& sprites) {
    // An empty name counts as no sprite and passes. The first unknown name throws, so later ones
    // are not reported.
    for (const char* field : {"sprite", "sprite2"})
        ForEachComponentField(
            data, kAnyComponent, field, [&](const std::string& name, const std::string& file) {
                if (!name.empty() && !sprites.count(name))
                    throw DataError(file + ": names no sprite \"" + name + "\" (art/FILE.art)");
            });
}

}  // namespace engine
