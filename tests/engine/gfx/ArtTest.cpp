/*
 * Tests the text format for pictures and fonts, from single strings up to a folder of files and
 * the game's own art. Parse hands a string to ParseArt under the file name t.art and the prefix t,
 * so a sprite named pic comes back as "t/pic" and an error starts with "t.art:" and a line number.
 * The library tests write small files into a temporary folder and let ArtLibrary read them, at
 * once through Load or bit by bit through Open, Find and LoadRest. Bad input is expected as a
 * DataError, whose whole text is compared.
 */
#include <gtest/gtest.h>

#include "engine/core/Data.h"
#include "engine/gfx/Art.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// Glyphs and font settings go into the font, not into the returned map. Without a font, a 'font'
// line is an error, as the table of faults below shows.
std::map<std::string, ArtImage> Parse(const std::string& text, ArtFont* font = nullptr) {
    std::map<std::string, ArtImage> out;
    ParseArt(text, "t.art", "t", {}, out, font);
    return out;
}

TEST(Art, RowsBecomePixelsFromTheTopLeft) {
    auto out = Parse(
        "# a comment before anything\n"
        "palette\n"
        "r ff0000\n"
        "h 00ff0080\n"
        "\n"
        "sprite pic\n"
        "  r.h   \n"  // indentation and trailing blanks are not pixels
        "# a comment inside the block\n"
        "  hhr\n");
    ASSERT_EQ(out.count("t/pic"), 1u);
    const ArtImage& a = out.at("t/pic");
    EXPECT_EQ(a.width, 3);
    EXPECT_EQ(a.height, 2);
    // Colours are packed as RRGGBBAA, and six digits mean an opaque one: ff0000 becomes
    // 0xff0000ff. The dot is a clear pixel, 0, and needs no palette line. Rows follow one another,
    // so pixel (x, y) stands at y * 3 + x.
    EXPECT_EQ(a.Rgba(), (std::vector<uint32_t>{0xff0000ff, 0, 0x00ff0080, 0x00ff0080, 0x00ff0080,
                                               0xff0000ff}));
}

// A picture keeps only the colours its pixels use (whether it is opaque is read from
// them), whatever else the palette holds.
TEST(Art, APictureKeepsTheColoursItUsesOnly) {
    auto out = Parse(
        "palette\nr ff0000\nh 00ff0080\nb 0000ff\n\n"
        "sprite solid\nrb\nbr\n\n"
        "sprite mixed\nh.\n");
    EXPECT_EQ(out.at("t/solid").colours, (std::vector<uint32_t>{0xff0000ff, 0x0000ffff}));
    // Indices count into the picture's own colours, not the palette: b is the third palette line
    // but index 1 here, because h is not used.
    EXPECT_EQ(out.at("t/solid").indices, (std::vector<uint8_t>{0, 1, 1, 0}));
    // A clear pixel takes a place among the colours as 0, which is how a reader of the list can
    // tell that the picture is not opaque.
    EXPECT_EQ(out.at("t/mixed").colours, (std::vector<uint32_t>{0x00ff0080, 0}));
}

TEST(Art, PivotDefaultsToTheMiddleAndSliceToNone) {
    auto out = Parse(
        "sprite odd\n...\n...\n...\n\n"
        "sprite even\n....\n....\n\n"
        "sprite feet pivot 1 3 slice 1\n...\n...\n...\n...\n");
    // The default is the size halved and rounded down: 3 x 3 gives (1, 1) and 4 x 2 gives (2, 1).
    EXPECT_EQ(std::pair(out["t/odd"].pivotX, out["t/odd"].pivotY), std::pair(1, 1));
    EXPECT_EQ(std::pair(out["t/even"].pivotX, out["t/even"].pivotY), std::pair(2, 1));
    EXPECT_EQ(std::pair(out["t/feet"].pivotX, out["t/feet"].pivotY), std::pair(1, 3));
    EXPECT_EQ(out["t/odd"].slice, 0);
    EXPECT_EQ(out["t/feet"].slice, 1);
}

struct ErrorCase {
    const char* text;
    const char* error;
};

class ArtErrors : public ::testing::TestWithParam<ErrorCase> {};

// Every fault names the file and the line a person has to fix.
TEST_P(ArtErrors, NameFileAndLine) {
    ArtFont font;
    std::map<std::string, ArtImage> out;
    try {
        // Only texts that begin with "glyph" are parsed as a font file. The case "font spacing 1"
        // gets no font on purpose: that is what brings up its error. A new case about font
        // settings has to start with a glyph, as the 'kerning' one does.
        ParseArt(GetParam().text, "t.art", "t", {}, out,
                 std::string(GetParam().text).find("glyph") == 0 ? &font : nullptr);
        FAIL() << "no error for:\n" << GetParam().text;
    } catch (const DataError& e) {
        // The match is exact, so rewording a parser message means changing the table too.
        EXPECT_EQ(std::string(e.what()), GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArtErrors,
    ::testing::Values(
        ErrorCase{"sprite a\n..\n.x\n", "t.art:3: 'x' is not in the palette"},
        ErrorCase{"sprite a\n...\n..\n", "t.art:3: row of 2 characters in an image 3 wide"},
        ErrorCase{"\n\nsprit a\n",
                  "t.art:3: expected 'palette', 'sprite', 'glyph' or 'font', found 'sprit'"},
        ErrorCase{"palette\nr ff00\n",
                  "t.art:2: a palette line is 'CHAR RRGGBB[AA]' or 'CHAR clear'"},
        ErrorCase{"palette\nrr ff0000\n",
                  "t.art:2: a palette line is 'CHAR RRGGBB[AA]' or 'CHAR clear'"},
        ErrorCase{"palette\nr ff0000 x\n",
                  "t.art:2: a palette line is 'CHAR RRGGBB[AA]' or 'CHAR clear'"},
        ErrorCase{"palette\nr ff0000\nsprite a\nr\n",
                  "t.art:3: a blank line must end the palette before 'sprite'"},
        ErrorCase{"sprite a\n..\nsprite b\n..\n",
                  "t.art:3: a blank line must end the picture before this"},
        ErrorCase{"sprite a\n. .\n", "t.art:2: a row of pixels has no spaces"},
        ErrorCase{"sprite\n", "t.art:1: sprite needs a name"},
        ErrorCase{"sprite a pivot 1\n.\n", "t.art:1: bad option 'pivot' (pivot X Y, slice N)"},
        ErrorCase{"sprite a size 2\n.\n", "t.art:1: bad option 'size' (pivot X Y, slice N)"},
        ErrorCase{"# head\nsprite a\n\nsprite b\n.\n", "t.art:2: 'a' has no rows"},
        ErrorCase{"sprite a\n.\n\nsprite a\n.\n", "t.art:4: sprite 'a' is defined twice"},
        ErrorCase{"font spacing 1\n", "t.art:1: 'font' settings belong in the font file"},
        ErrorCase{"glyph AB\n.\n", "t.art:1: a glyph is one character of a font file"},
        ErrorCase{"glyph A\n.\n.\n\nglyph B\n.\n",
                  "t.art:5: glyph 'B' is not as tall as the others"},
        ErrorCase{"glyph A\n.\n\nglyph A\n.\n", "t.art:4: glyph 'A' is defined twice"},
        ErrorCase{"glyph A\n.\n\nfont kerning 1\n", "t.art:4: unknown font setting 'kerning'"}),
    [](const auto& info) {
        // The text is part of the test name because errors repeat: three palette cases share one
        // message, and GoogleTest needs a different name for each case.
        return testing_support::CaseName(std::string(info.param.error) + " " + info.param.text);
    });

// Gives each test an empty data folder. Pictures go under art/ and the font into fonts/font.art; a
// picture file's name without its ending becomes the prefix of its sprites, so sprite x of
// art/a.art is "a/x".
class ArtLibraryTest : public ::testing::Test {
protected:
    TempDir dir;
    void Write(const std::string& file, const std::string& text) {
        WriteFile(dir.path() / file, text);
    }
};

TEST_F(ArtLibraryTest, SharedPaletteReachesEveryFileButALocalOneStaysInItsFile) {
    Write("art/palette.art", "palette\nr ff0000\n");
    // The same letter r is blue here and red in the shared palette, so the colour of a pixel tells
    // which palette was used.
    Write("art/a.art", "palette\nr 0000ff\n\nsprite x\nr\n");
    Write("art/b.art", "sprite x\nr\n");
    Write("fonts/font.art", "glyph A\nr\n");
    ArtLibrary lib;
    lib.Load(dir.path());
    ASSERT_TRUE(lib.Find("a/x") && lib.Find("b/x"));
    EXPECT_EQ(lib.Find("a/x")->Pixel(0, 0), 0x0000ffffu);
    EXPECT_EQ(lib.Find("b/x")->Pixel(0, 0), 0xff0000ffu);
    ASSERT_NE(lib.font().Glyph('A'), nullptr);
    EXPECT_EQ(lib.font().Glyph('A')->Pixel(0, 0), 0xff0000ffu);
    // A sprite is found by its full name only, even though two files define an x.
    EXPECT_EQ(lib.Find("x"), nullptr);
}

TEST_F(ArtLibraryTest, AFaultInAnyFileNamesThatFile) {
    Write("art/good.art", "sprite x\n.\n");
    Write("art/bad.art", "sprite x\n.\nq\n");
    ArtLibrary lib;
    try {
        lib.Load(dir.path());
        FAIL();
    } catch (const DataError& e) {
        // The library reports the path it read from, so the expected text is built from the
        // temporary folder.
        EXPECT_EQ(std::string(e.what()),
                  (dir.path() / "art/bad.art").string() + ":3: 'q' is not in the palette");
    }
}

// Opened for a fast start, the library reads a file when one of its sprites is first
// looked for; a fault in a file not read yet shows when the rest is read.
TEST_F(ArtLibraryTest, OpenedItReadsEachFileOnFirstUseAndTheRestOnRequest) {
    Write("art/palette.art", "palette\nr ff0000\n");
    Write("art/a.art", "sprite x\nr\n");
    Write("art/bad.art", "sprite x\n.\nq\n");
    ArtLibrary lib;
    lib.Open(dir.path());
    EXPECT_TRUE(lib.sprites().empty());
    ASSERT_NE(lib.Find("a/x"), nullptr);
    EXPECT_EQ(lib.Find("a/x")->Pixel(0, 0), 0xff0000ffu);  // the shared palette reaches it
    EXPECT_EQ(lib.sprites().size(), 1u);                   // bad.art is not read yet
    // An unknown file gives null and no error. It must not make the library read the other files
    // either, since bad.art would then throw here.
    EXPECT_EQ(lib.Find("none/x"), nullptr);
    try {
        lib.LoadRest();
        FAIL();
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()),
                  (dir.path() / "art/bad.art").string() + ":3: 'q' is not in the palette");
    }
}

TEST(ArtFontTest, MissingGlyphsFallBackToCapitalsThenQuestionMark) {
    ArtFont font;
    // The glyphs have widths 3, 2 and 1, so a width tells which one was returned. They are one row
    // tall throughout, as glyphs of unequal height are an error.
    Parse("font spacing 1 space 2\n\nglyph A\n...\n\nglyph ?\n..\n\nglyph a\n.\n", &font);
    EXPECT_EQ(font.Glyph('a')->width, 1);  // its own glyph wins over the capital
    EXPECT_EQ(font.Glyph('A')->width, 3);
    EXPECT_EQ(font.Glyph('%')->width, 2);
    // A space has no picture; its width comes from the 'space 2' setting.
    EXPECT_EQ(font.Glyph(' '), nullptr);
    // A(3) + 1 + space(2) + 1 + ?(2): spacing only between characters.
    EXPECT_EQ(font.Width("A %"), 9);
    // Empty text has no gaps either: counting one gap fewer than characters would give -1 here.
    EXPECT_EQ(font.Width(""), 0);
}

// The game's own art and font must always load; a broken file would stop every run.
TEST(GameArt, LoadsWithTheFont) {
    ArtLibrary lib;
    lib.Load(GRUMBO_DATA_DIR);
    EXPECT_GT(lib.font().height, 0);
    // Looks in the glyph map itself, because Glyph() falls back to another character and would
    // hide a missing one.
    for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ:.!?-"))
        EXPECT_EQ(lib.font().glyphs.count(c), 1u) << c;
    EXPECT_NE(lib.Find("looksee/bug1"), nullptr);
    // The start-up check's quick reading of sprite names finds exactly the loaded sprites.
    std::set<std::string> loaded;
    for (auto& [name, image] : lib.sprites()) loaded.insert(name);
    // Comparing whole sets catches both a name the quick reading misses and one it makes up.
    EXPECT_EQ(ArtSpriteNames(GRUMBO_DATA_DIR), loaded);
}

}  // namespace
