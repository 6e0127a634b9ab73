#pragma once

#include "ShotLayer.h"

#include <optional>
#include <string>
#include <vector>

// The command line of sceneshot: the frame, where the resources are, what to stack and where the
// picture goes.
struct SceneShotOptions {
    int width = 1024;
    int height = 768;
    std::string assetsDir;
    std::string outFile;
    std::vector<ShotLayer> layers;
    bool showHelp = false;

    // Nothing, and a reason in 'error', when the arguments do not make a shot.
    static std::optional<SceneShotOptions> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
};
