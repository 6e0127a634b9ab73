#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gc {

// A settings entry written to the store before the game starts ("--setting int:KEY=V").
struct PresetSetting {
    enum class Kind { Bool, Int, String };
    Kind kind = Kind::String;
    std::string key;
    std::string text;
    int intValue = 0;
    bool boolValue = false;
};

// The runner's command line: how the game is shown, where its data lives, and what automates it.
struct RunnerOptions {
    int frameWidth = 512;
    int frameHeight = 384;
    bool frameSizeGiven = false;
    bool fullscreen = false;
    bool headless = false;
    std::string dataDir;   // empty: $XDG_DATA_HOME/gearcolors, else ~/.local/share/gearcolors
    std::string assetsDir; // empty: found next to the program or in the source tree
    std::vector<PresetSetting> settings;
    std::optional<uint32_t> seed; // none: the random numbers are seeded from the clock
    std::string scriptFile;
    std::string traceFile; // "-" for standard output
    bool showHelp = false;
    bool showVersion = false;

    // Parses argv; on a bad argument returns nothing and puts a message into 'error'.
    static std::optional<RunnerOptions> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
    // The writable directory the game uses when --data-dir is not given.
    static std::string defaultDataDir();
};

} // namespace gc
