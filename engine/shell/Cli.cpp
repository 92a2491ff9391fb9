/*
 * Turns the command line into a CliOptions by way of one table of flags, which also supplies the
 * flag section of the help text. ParseCli looks each argument up in the table, gathers as many
 * values as the entry names and hands them to the entry's apply function, which checks and stores
 * them. The first failure ends the parse with an error text and no options. When a flag is
 * repeated, the later value replaces the earlier one.
 */
#include "engine/shell/Cli.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace engine {

namespace {

// One row of the table. A false from `apply` rejects the value, and ParseCli then builds the error
// from the value and `help`. A switch is given an empty string, which it ignores.
struct Flag {
    const char* name;
    const char* value;  // nullptr for a switch; "A B" for a flag of two values
    const char* help;
    std::function<bool(CliOptions&, const std::string&)> apply;  // two values: "A\nB"
};

int ValueCount(const Flag& f) {
    if (!f.value) return 0;
    // A space in the value's name is what marks a second value: "NAME FILE" counts as 2, "WxH" as
    // 1. A one-value flag must therefore have no space there.
    return std::string(f.value).find(' ') == std::string::npos ? 1 : 2;
}

// Reads the whole of `s` as a decimal integer from lo to hi, both included. `out` may be written
// even when the result is false, so callers use it only after success. Leading blanks and a plus
// sign pass, as strtoll accepts them.
bool ToInt(const std::string& s, long long lo, long long hi, long long& out) {
    // Without this test empty text would pass as 0, since strtoll would leave `end` on the
    // terminator.
    if (s.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // look like a failure here.
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    // The test of `*end` refuses trailing text: "12x" stops at the x.
    return errno == 0 && *end == '\0' && out >= lo && out <= hi;
}

// The table is built on the first call and then kept, so the Flag pointers ParseCli takes stay
// valid. Many entries return an assignment of true, which sets the option and reports success at
// once.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--help", nullptr, "print this help and exit",
         [](CliOptions& o, const std::string&) { return o.help = true; }},
        {"--headless", nullptr, "run without window or audio device, as fast as possible",
         [](CliOptions& o, const std::string&) { return o.headless = true; }},
        {"--bot", nullptr, "the game plays itself (keys and buttons, as a person would)",
         [](CliOptions& o, const std::string&) { return o.bot = true; }},
        {"--scene", "N", "load scene N (0 to 4) first; default 0",
         [](CliOptions& o, const std::string& v) {
             long long n;
             if (!ToInt(v, 0, 4, n)) return false;
             o.scene = static_cast<int>(n);
             // Tells an explicit `--scene 0` from the default 0. The scene line of an input file
             // applies only when the flag was not given, so the value alone would not be enough.
             return o.sceneGiven = true;
         }},
        {"--level", "N",
         "the first game starts at level N (1 to 1000) with its difficulty; later games of "
         "the run start at level 1",
         [](CliOptions& o, const std::string& v) {
             long long n;
             if (!ToInt(v, 1, 1000, n)) return false;
             o.level = static_cast<int>(n);
             return o.levelGiven = true;
         }},
        {"--seconds", "S", "stop after round(S*60) frames; headless default 10",
         [](CliOptions& o, const std::string& v) {
             char* end = nullptr;
             double s = std::strtod(v.c_str(), &end);
             // strtod also reads "inf" and "nan", hence the isfinite test. Zero is accepted;
             // negative values, values over a million and trailing text are not.
             if (v.empty() || *end != '\0' || !std::isfinite(s) || s < 0 || s > 1e6) return false;
             o.seconds = s;
             o.secondsGiven = true;
             return true;
         }},
        {"--seed", "N", "seed every random draw (a non-negative integer); default 1",
         [](CliOptions& o, const std::string& v) {
             long long n;
             // The upper limit is that of a signed 64-bit integer because ToInt works in long
             // long; with negatives refused, the cast to uint64_t keeps the value.
             if (!ToInt(v, 0, INT64_MAX, n)) return false;
             o.seed = static_cast<uint64_t>(n);
             return o.seedGiven = true;
         }},
        {"--input", "FILE",
         "scripted input, one 'TIME ACTION NAME' a line; its seed, scene, seconds lines apply "
         "unless given",
         [](CliOptions& o, const std::string& v) { return !(o.input = v).empty(); }},
        {"--record", "FILE",
         "write every input of the game, with its seed and scene, as an input file",
         [](CliOptions& o, const std::string& v) { return !(o.record = v).empty(); }},
        {"--trace", "FILE", "write the event trace as JSON Lines",
         [](CliOptions& o, const std::string& v) { return !(o.trace = v).empty(); }},
        {"--screenshot", "FILE", "write the last drawn frame as PNG when the run ends",
         [](CliOptions& o, const std::string& v) { return !(o.screenshot = v).empty(); }},
        {"--data-dir", "DIR", "persistent data folder (created if missing)",
         [](CliOptions& o, const std::string& v) { return !(o.dataDir = v).empty(); }},
        {"--screen", "WxH", "headless output size in pixels (1 to 8192 each); default 576x1024",
         [](CliOptions& o, const std::string& v) {
             // Splits at the first x: "576x1024" gives 576 and 1024. In "1x2x3" the rest, "2x3",
             // goes to ToInt and is refused. Both halves are checked before either is stored, so a
             // bad height does not leave a new width behind.
             const size_t x = v.find('x');
             long long w, h;
             if (x == std::string::npos || !ToInt(v.substr(0, x), 1, 8192, w) ||
                 !ToInt(v.substr(x + 1), 1, 8192, h))
                 return false;
             o.screenWidth = static_cast<int>(w);
             o.screenHeight = static_cast<int>(h);
             return true;
         }},
        {"--render-sound", "NAME FILE", "write the sound clip NAME as a WAV file and exit",
         [](CliOptions& o, const std::string& v) {
             // ParseCli joins the two values with a newline, so one is present here. The split is
             // at the first, so a newline inside NAME would move the rest of it into the file
             // name. The clip's name is not looked up here, only tested for being empty.
             const size_t nl = v.find('\n');
             o.renderSound = v.substr(0, nl);
             o.renderFile = v.substr(nl + 1);
             return !o.renderSound.empty() && !o.renderFile.empty();
         }},
        {"--ads", "MODE", "ad loads: fill (after 1 s), none (never answered), fail; default fill",
         [](CliOptions& o, const std::string& v) {
             if (v != "fill" && v != "none" && v != "fail") return false;
             o.ads = v;
             return true;
         }},
    };
    return flags;
}

}  // namespace

std::string CliHelp() {
    std::string out = "usage: grumbo [flags]\n\nflags:\n";
    for (const Flag& f : Flags()) {
        std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
        // Help texts start at column 22. "  --headless" is padded to that width; "  --render-sound
        // NAME FILE" has 26 characters, so it gets a line break and 22 spaces, and its help starts
        // on the next line. A left part of exactly 22 also breaks, as no gap would remain.
        if (left.size() >= 22) left += "\n";
        left.resize(left.find('\n') == std::string::npos ? 22 : left.size() + 22, ' ');
        out += left + f.help + "\n";
    }
    // A raw string, so the backslashes in the Windows path print as they stand. Unlike the flags
    // above, this text is not generated: a change to the default keys in MapWindowKey has to be
    // repeated here by hand.
    out += R"(
keys (the game window):
  arrows or W A S D   move left and right, hop up a floor, step down
  Z or Space          spray
  Escape or P         pause and resume; Escape also closes a full-screen advertisement
  Enter or Space      in a menu: press the button in focus (arrows move the focus)
  - and = (or +)      effects volume down and up, by 10 (the menus have steps too)
  [ and ]             music volume down and up, by 10
  F11 or Alt+Enter    full screen on and off
  F10                 sharp pixels (whole-pixel scaling) on and off
  F3                  outline the physics colliders; again: add the live flyers' paths;
                      a third time: off
  Ctrl+Q              quit (or the menu's QUIT, or closing the window)
  The menus' SETTINGS bind keys of your own to move, hop, step down, spray and pause;
  Escape always pauses and closes a menu.

the game window also takes --input FILE, --bot and --seconds S, as a headless run does.

input file (--input), one event a line, "TIME ACTION NAME" (TIME in seconds):
  ACTION down, up or tap with NAME a key: Left Right Up Down Z Space Escape Return P Back
         Minus Plus LeftBracket RightBracket, a pad button: pad:A pad:B pad:Start pad:Up
         pad:Down pad:Left pad:Right, or an on-screen button: button:OBJECT
  ACTION event with NAME a device event: focus-lost focus-gained background foreground
         pad-added pad-removed
  A recorded game also has "seed N", "scene N", "level N" and "seconds S" lines.

sound names (--render-sound NAME FILE):
  addscore addscoreflower backgroundscenes1 backgroundscenes2 beechangecolor beedie
  beegetflower beeslice dropflower getrocket grumbofalldown grumbopreparefall knock
  mainmenu playerdie playerjump playershot win

environment:
  GRUMBO_ASSETS=DIR   read the game's data from DIR instead of the built-in folder
  GRUMBO_WINDOW=WxH   open the window at W x H points (and do not restore or keep its
                      size and place)
  XDG_DATA_HOME       (Linux) the folder that holds the per-user data folder
  SDL_VIDEODRIVER, SDL_AUDIODRIVER  pick SDL's video and sound drivers

save and preferences:
  The save (data.dat) and the preferences (prefs.json: best score, sound, window,
  musicVolume and effectsVolume from 0 to 100, the settings' fullscreen, wholePixels,
  reducedMotion, colourMarks and bound keys, the hints shown) live in the data folder:
  --data-dir DIR when given; else, for the game window, the per-user folder (Linux:
  $XDG_DATA_HOME/grumbo/grumbo/, by default ~/.local/share/grumbo/grumbo/; Windows:
  %APPDATA%\grumbo\grumbo\; macOS: ~/Library/Application Support/grumbo/grumbo/).
  A headless run without --data-dir uses a fresh scratch folder, removed when it ends,
  and never touches the player's own.
)";
    return out;
}

// `error` is written only on failure. Starting at 1 skips the program's name, and with no
// arguments the defaults come back. `--help` does not stop the parse, so a bad flag after it is
// still an error.
std::optional<CliOptions> ParseCli(int argc, char** argv, std::string& error) {
    CliOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const Flag* flag = nullptr;
        // Names must match in full, so "--seed=5" is an unknown flag; the value has to be an
        // argument of its own.
        for (const Flag& f : Flags())
            if (arg == f.name) flag = &f;
        if (!flag) {
            error = "unknown flag '" + arg + "' (see --help)";
            return std::nullopt;
        }
        const int count = ValueCount(*flag);
        // The values sit at i + 1 to i + count, so the last must be below argc: with argc 3 and
        // `--seed` at 2, 2 + 1 >= 3 fails. A switch has count 0 and cannot fail here, which keeps
        // the null `flag->value` out of the message. What follows is taken as it is, so `--input
        // --bot` reads a file named "--bot".
        if (i + count >= argc) {
            error = arg + " needs " + (count == 1 ? "a value " : "the values ") + flag->value;
            return std::nullopt;
        }
        std::string value;
        for (int k = 0; k < count; ++k) {
            if (k > 0) value += '\n';
            // Advancing the outer index here keeps the values from being read as flags afterwards.
            value += argv[++i];
        }
        if (!flag->apply(o, value)) {
            std::string shown = value;
            // The newline that joins two values would break the error over two lines.
            std::replace(shown.begin(), shown.end(), '\n', ' ');
            error = "bad value '" + shown + "' for " + arg + " (" + flag->help + ")";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace engine
