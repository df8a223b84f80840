/*
 * Turns the command line into GameOptions and writes the help text. ParseCommandLine walks the
 * arguments from left to right, and the small parsers above it turn option values into numbers and
 * report bad text by returning false. The first mistake ends the walk and leaves a message in the
 * result's error, so a caller must look at that before it uses the options. Usage asks the scene
 * registration for its names, which SceneLines wraps to the help's width.
 */
#include "app/GameOptions.h"

#include <charconv>

#include "app/scenes/GameScenes.h"

namespace app {
namespace {

// Succeeds only when the whole text is a number that fits T: "12" passes, while "", "12x", " 12",
// "+12" and a value too large for T fail. With an unsigned T a minus sign fails too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

bool ParseFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        // stof stops at the first character it cannot use, so "0.5s" leaves used at 3 of 4 and is
        // refused.
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// "  title: A, B, C" in lines of the help's width, continued under the descriptions.
std::string SceneLines(const std::string& title, const std::vector<std::string>& names) {
    // A word counts with its leading space and its comma: a line of 85 characters plus " Shop,"
    // would make 91, so that word starts the next line.
    constexpr size_t width = 88;
    const std::string indent(20, ' ');
    std::string out, line = indent + title + ":";
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string word = " " + names[i] + (i + 1 < names.size() ? "," : "");
        if (line.size() + word.size() > width) {
            out += line + "\n";
            line = indent + " ";
        }
        line += word;
    }
    return out + line + "\n";
}

}  // namespace

std::string Usage() {
    const SceneNames scenes = RegisteredSceneNames();
    return "usage: pellmora [--headless] [--data-dir DIR] [--seed N] [--frames N] [--fixed-dt S]\n"
           "                [--screenshot FILE] [--check-data] [--scene NAME] [--zone Z] [--wave W]\n"
           "                [--log-level LEVEL]\n"
           "  --headless        run without a window, as fast as possible, on a virtual clock\n"
           "  --data-dir DIR    keep the save and settings in DIR instead of the user's data folder\n"
           "  --seed N          seed the game's random numbers, so a run can be replayed\n"
           "  --frames N        stop after N frames\n"
           "  --fixed-dt S      length of one frame of the virtual clock, in seconds (default 1/60)\n"
           "  --screenshot FILE write the last frame as PNG\n"
           "  --check-data      check the master tables and exit (1 when a rule is broken)\n"
           "  --scene NAME      start in scene NAME instead of the splash, one of\n" +
           SceneLines("developers' scenes", scenes.developers) + SceneLines("screens of the game", scenes.screens) +
           "  --zone Z --wave W the battle position for the battle arena\n"
           "  --log-level LEVEL the least level written to standard error: debug, info (default),\n"
           "                    warning or error; debug adds the game's step-by-step trace\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    GameOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            // Moving i on makes the loop pass over the value. The next argument is taken as it
            // stands, even when it begins with dashes.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check-data") {
            o.checkData = true;
        } else if (a == "--help" || a == "-h") {
            // The walk goes on after this, so a mistake later in the line still sets error, which
            // main reports before it looks at help.
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(v)) break;
            o.dataDir = v;
        } else if (a == "--screenshot") {
            if (!value(v)) break;
            o.screenshot = v;
        } else if (a == "--scene") {
            if (!value(v)) break;
            o.scene = v;
        } else if (a == "--seed") {
            uint64_t n = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, n)) { r.error = "--seed needs a whole number"; break; }
            o.seed = n;
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, n) || n < 0) { r.error = "--frames needs a whole number of 0 or more"; break; }
            o.frames = n;
        } else if (a == "--zone" || a == "--wave") {
            int n = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, n) || n < 1) { r.error = a + " needs a whole number of 1 or more"; break; }
            (a == "--zone" ? o.zone : o.wave) = n;
        } else if (a == "--log-level") {
            if (!value(v)) break;
            const std::optional<engine::log::Level> level = engine::log::LevelFromName(v);
            if (!level) { r.error = "--log-level needs debug, info, warning or error"; break; }
            o.logLevel = *level;
        } else if (a == "--fixed-dt") {
            float s = 0;
            if (!value(v)) break;
            // The range is tested as a negated condition so that NaN, which stof can return, is
            // refused as well. 0 is outside the range and 1 is inside.
            if (!ParseFloat(v, s) || !(s > 0 && s <= 1)) { r.error = "--fixed-dt needs seconds between 0 and 1"; break; }
            o.fixedDt = s;
        } else {
            r.error = "unknown option: " + a;
            break;
        }
    }
    return r;
}

}  // namespace app
