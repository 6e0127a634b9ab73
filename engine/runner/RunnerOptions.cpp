/*
 * Turns the program's arguments into a RunnerOptions, or into an error text for the first argument
 * it cannot accept. parse() tries each argument as a flag, then as an option whose text is stored
 * unread, then as one whose value is checked. The small parsers refuse a value unless the whole of
 * it fits, and a refusal drops the options gathered so far, so the caller gets a complete set or
 * nothing.
 */
#include "engine/runner/RunnerOptions.h"

#include <charconv>
#include <cstdlib>

namespace gc {

namespace {

// The number must fill the whole text: "12a" stops at the a and is refused, as are an empty text,
// a leading space or plus sign, and a value too large for an int. A minus sign is accepted. For
// "12a" out has already become 12, so it counts only when the result is true.
bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Splits at the first x, so 1024x768 gives 1024 and 768, while 1024x768x2 fails because "768x2" is
// no number. Both sides must lie from 1 to 16384.
bool parseFrameSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return parseInt(text.substr(0, x), w) && parseInt(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}

std::optional<PresetSetting> parseSetting(const std::string& text) {
    const auto colon = text.find(':');
    // The equals sign is looked for after the colon, and the first one ends the key, so the value
    // may contain more of them: string:K=a=b has its colon at 6 and its equals sign at 8, giving
    // the key K and the text a=b. An empty key is refused, an empty string value is not.
    const auto equals = text.find('=', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || equals == std::string::npos || equals == colon + 1) {
        return std::nullopt;
    }
    PresetSetting s;
    const std::string kind = text.substr(0, colon);
    s.key = text.substr(colon + 1, equals - colon - 1);
    s.text = text.substr(equals + 1);
    if (kind == "int") {
        s.kind = PresetSetting::Kind::Int;
        if (!parseInt(s.text, s.intValue)) {
            return std::nullopt;
        }
    } else if (kind == "bool") {
        s.kind = PresetSetting::Kind::Bool;
        if (s.text != "true" && s.text != "false") {
            return std::nullopt;
        }
        s.boolValue = s.text == "true";
    } else if (kind == "string") {
        s.kind = PresetSetting::Kind::String;
    } else {
        return std::nullopt;
    }
    return s;
}

// The flag that the argument sets, or null when it is no flag.
bool* flagNamed(RunnerOptions& o, const std::string& a) {
    if (a == "--help" || a == "-h") {
        return &o.showHelp;
    }
    if (a == "--version") {
        return &o.showVersion;
    }
    if (a == "--headless") {
        return &o.headless;
    }
    if (a == "--fullscreen") {
        return &o.fullscreen;
    }
    return nullptr;
}

// Where an option's value is kept as given (a path), or null when the argument is no such option.
std::string* textOptionNamed(RunnerOptions& o, const std::string& a) {
    if (a == "--data-dir") {
        return &o.dataDir;
    }
    if (a == "--assets") {
        return &o.assetsDir;
    }
    if (a == "--script") {
        return &o.scriptFile;
    }
    if (a == "--trace") {
        return &o.traceFile;
    }
    return nullptr;
}

// The options whose value is read and checked.
bool isCheckedOption(const std::string& a) {
    return a == "--frame-size" || a == "--seed" || a == "--setting";
}

// Takes a checked option's value; false, with the error, when the value is not one it accepts.
bool takeCheckedValue(RunnerOptions& o, const std::string& a, const std::string& v, std::string& error) {
    if (a == "--frame-size") {
        if (!parseFrameSize(v, o.frameWidth, o.frameHeight)) {
            error = "--frame-size wants WxH, e.g. 1024x768, not '" + v + "'";
            return false;
        }
        o.frameSizeGiven = true;
    } else if (a == "--seed") {
        char* end = nullptr;
        const unsigned long seed = std::strtoul(v.c_str(), &end, 10);
        // strtoul reports neither an empty text nor a minus sign as an error. An empty text leaves
        // end on the terminator, and a negative number is wrapped round, possibly into the
        // accepted range, so both are tested apart from the size. Trailing characters, as in
        // "12x", leave end short of the terminator.
        if (v.empty() || *end != '\0' || v[0] == '-' || seed > 0xffffffffUL) {
            error = "--seed wants a whole number from 0 to 4294967295, not '" + v + "'";
            return false;
        }
        o.seed = static_cast<uint32_t>(seed);
    } else {
        // This branch takes whatever isCheckedOption() lets through besides the two above, so a
        // new checked option needs its own branch before it.
        auto s = parseSetting(v);
        if (!s) {
            error = "--setting wants int:KEY=N, bool:KEY=true|false or string:KEY=TEXT, not '" + v + "'";
            return false;
        }
        o.settings.push_back(*s);
    }
    return true;
}

} // namespace

std::optional<RunnerOptions> RunnerOptions::parse(const std::vector<std::string>& args, std::string& error) {
    RunnerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (bool* flag = flagNamed(o, a)) {
            *flag = true;
            continue;
        }
        std::string* text = textOptionNamed(o, a);
        // Tested before the missing value, so a misspelt option at the end of the line is reported
        // as unknown.
        if (!text && !isCheckedOption(a)) {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        // Stepping i here keeps the loop from reading the value as an argument of its own. The
        // value is taken even if it looks like an option: after --trace, the word --headless is a
        // file name. A repeated option overwrites the earlier value, except --setting, which adds
        // to the list.
        const std::string& v = args[++i];
        if (text) {
            *text = v;
        } else if (!takeCheckedValue(o, a, v, error)) {
            return std::nullopt;
        }
    }
    return o;
}

std::string RunnerOptions::defaultDataDir() {
    // A variable that is set but empty counts as unset, here and for HOME; with neither, the
    // folder is placed below the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/gearcolors";
    }
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/gearcolors";
}

std::string RunnerOptions::usage() {
    return "usage: gearcolors [options]\n"
           "  --frame-size WxH        window size in pixels (default 512x384)\n"
           "  --fullscreen            fill the screen\n"
           "  --headless              no window and no audio device; fixed 1/60 s steps as fast as possible\n"
           "  --data-dir DIR          where settings and colorings are kept\n"
           "                          (default $XDG_DATA_HOME/gearcolors or ~/.local/share/gearcolors)\n"
           "  --assets DIR            the folder holding the game's resource folders\n"
           "  --setting int:KEY=V | bool:KEY=true|false | string:KEY=TEXT   (repeatable) preset a setting\n"
           "  --seed N                fix the game's random numbers (default: seeded from the clock)\n"
           "  --script FILE           play a scripted journey (see README)\n"
           "  --trace FILE|-          write one JSON event a line\n"
           "  --version               print the version and stop\n";
}

} // namespace gc
