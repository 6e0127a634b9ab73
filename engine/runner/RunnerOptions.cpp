#include "engine/runner/RunnerOptions.h"

#include <charconv>
#include <cstdlib>

namespace gc {

namespace {

bool parseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool parseFrameSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return parseInt(text.substr(0, x), w) && parseInt(text.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
           h <= 16384;
}

std::optional<PresetSetting> parseSetting(const std::string& text) {
    const auto colon = text.find(':');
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

} // namespace

std::optional<RunnerOptions> RunnerOptions::parse(const std::vector<std::string>& args, std::string& error) {
    RunnerOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.showHelp = true;
        } else if (a == "--version") {
            o.showVersion = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frame-size") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!parseFrameSize(v, o.frameWidth, o.frameHeight)) {
                error = "--frame-size wants WxH, e.g. 1024x768, not '" + v + "'";
                return std::nullopt;
            }
            o.frameSizeGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) {
                return std::nullopt;
            }
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) {
                return std::nullopt;
            }
        } else if (a == "--script") {
            if (!value(o.scriptFile)) {
                return std::nullopt;
            }
        } else if (a == "--trace") {
            if (!value(o.traceFile)) {
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) {
                return std::nullopt;
            }
            char* end = nullptr;
            const unsigned long seed = std::strtoul(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || v[0] == '-' || seed > 0xffffffffUL) {
                error = "--seed wants a whole number from 0 to 4294967295, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = static_cast<uint32_t>(seed);
        } else if (a == "--setting") {
            if (!value(v)) {
                return std::nullopt;
            }
            auto s = parseSetting(v);
            if (!s) {
                error = "--setting wants int:KEY=N, bool:KEY=true|false or string:KEY=TEXT, not '" + v + "'";
                return std::nullopt;
            }
            o.settings.push_back(*s);
        } else {
            error = "unknown argument '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

std::string RunnerOptions::defaultDataDir() {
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
