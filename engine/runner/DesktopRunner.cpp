#include "engine/runner/DesktopRunner.h"

#include "engine/app/Application.h"
#include "engine/app/FixedStep.h"
#include "engine/app/StartupHook.h"
#include "engine/app/View.h"
#include "engine/base/Trace.h"
#include "engine/desktop/HeapPolicy.h"
#include "engine/desktop/PicturesFolderExport.h"
#include "engine/desktop/SdlView.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/runner/ActivityStandIn.h"
#include "engine/runner/BrowserLauncher.h"
#include "engine/runner/RunnerOptions.h"
#include "engine/runner/ScriptPlayer.h"
#include "engine/runner/StartupCheck.h"
#include "engine/runner/TraceFile.h"
#include "engine/app/Stage.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/DesktopJavaBridge.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/Random.h"
#include "engine/services/ResourceFiles.h"
#include "engine/services/SettingsStore.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace gc {

namespace {

// How long a quit may wait for the game to finish what it asked to finish (a save takes one frame).
constexpr int kQuitGraceFrames = 120;

std::atomic<bool> g_signalled{false};

void onSignal(int) {
    g_signalled = true;
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

struct FoundAssets {
    std::string folder; // empty when none was found
    std::vector<std::string> searched;
};

std::filesystem::path programFolder() {
    std::filesystem::path folder;
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    return folder;
}

bool sameFolder(const std::filesystem::path& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}

// The resources: the folder given; else the install beside the program (bin/../share/gearcolors/assets),
// wherever it was installed to; else, for a program run from its build folder, the source tree's.
FoundAssets findAssets(const RunnerOptions& options, const DesktopRunner::Defaults& defaults) {
    if (!options.assetsDir.empty()) {
        return {options.assetsDir, {options.assetsDir}};
    }
    FoundAssets found;
    const std::filesystem::path program = programFolder();
    if (!program.empty()) {
        const std::string besideProgram =
            (program / "../share/gearcolors/assets").lexically_normal().string();
        found.searched.push_back(besideProgram);
        if (isDirectory(besideProgram)) {
            found.folder = besideProgram;
            return found;
        }
    }
    if (sameFolder(program, defaults.buildDir)) {
        found.searched.push_back(defaults.sourceAssets);
        if (isDirectory(defaults.sourceAssets)) {
            found.folder = defaults.sourceAssets;
        }
    }
    return found;
}

// Prints why the game cannot start; the exit code of such a start.
int cannotStart(const std::string& problem) {
    std::cerr << "gearcolors: " << problem;
    return DesktopRunner::kCannotStart;
}

// The options to run with, or nothing with the exit code of a run that ends here (a bad argument,
// --help, --version).
std::optional<RunnerOptions> readCommandLine(int argc, char** argv, const DesktopRunner::Defaults& defaults,
                                             int& exitCode) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<RunnerOptions> parsed = RunnerOptions::parse(args, error);
    if (!parsed) {
        std::cerr << "gearcolors: " << error << "\n" << RunnerOptions::usage();
        exitCode = 2;
        return std::nullopt;
    }
    if (parsed->showHelp) {
        std::cout << RunnerOptions::usage();
        exitCode = 0;
        return std::nullopt;
    }
    if (parsed->showVersion) {
        std::cout << "gearcolors " << defaults.version << "\n";
        exitCode = 0;
        return std::nullopt;
    }
    return parsed;
}

// The script to play when a file is given; false, having said why, when it cannot be read or parsed.
bool loadScript(const std::string& file, std::optional<ScriptPlayer>& player) {
    if (file.empty()) {
        return true;
    }
    std::string error;
    std::optional<Script> script;
    if (std::ifstream in(file); in) {
        std::stringstream text;
        text << in.rdbuf();
        script = Script::parse(text.str(), error);
    } else {
        error = "cannot read the script " + file;
    }
    if (!script) {
        std::cerr << "gearcolors: " << error << "\n";
        return false;
    }
    player.emplace(std::move(*script));
    return true;
}

void goHeadless() {
    // No window and no sound card: SDL draws into an off-screen surface, the mixer decodes into nothing.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioEngine::setDefaultOutput(AudioEngine::Output::Headless);
}

// Finds the resources and takes the data folder; what keeps the game from starting, or nothing.
std::optional<std::string> setUpFolders(const RunnerOptions& options,
                                        const DesktopRunner::Defaults& defaults) {
    const FoundAssets assets = findAssets(options, defaults);
    if (assets.folder.empty()) {
        return StartupCheck::noResourceFolder(assets.searched);
    }
    if (std::string problem = StartupCheck::resourceProblem(assets.folder, defaults.startupResources);
        !problem.empty()) {
        return problem;
    }
    const std::string dataDir = options.dataDir.empty() ? RunnerOptions::defaultDataDir() : options.dataDir;
    if (std::string problem = StartupCheck::dataDirProblem(dataDir); !problem.empty()) {
        return problem;
    }
    ResourceFiles& files = ResourceFiles::instance();
    files.setRoot(assets.folder);
    if (!files.setWritableDir(dataDir)) {
        return StartupCheck::dataDirProblem(dataDir);
    }
    TextureCache::setPathResolver(
        [](const std::string& name) { return ResourceFiles::instance().fullPath(name); });
    return std::nullopt;
}

// The settings and the random seed the command line gives.
void applyPresets(const RunnerOptions& options) {
    SettingsStore& store = SettingsStore::instance();
    for (const PresetSetting& s : options.settings) {
        switch (s.kind) {
        case PresetSetting::Kind::Bool:
            store.setBool(s.key, s.boolValue);
            break;
        case PresetSetting::Kind::Int:
            store.setInt(s.key, s.intValue);
            break;
        case PresetSetting::Kind::String:
            store.setString(s.key, s.text);
            break;
        }
    }
    if (options.seed) {
        Random::setSeed(*options.seed);
    }
}

// The game asks for its desktop window; the command line may say otherwise about its size and mode. A
// scripted run keeps copies of its frames for its screenshots.
void installViewFactory(const RunnerOptions& options, bool keepFrames) {
    Application::setDesktopViewFactory(
        [&options, keepFrames](const std::string& title, int width, int height, float zoom) -> View* {
            SdlView::Options view;
            view.title = title;
            view.width = options.frameSizeGiven ? options.frameWidth : width;
            view.height = options.frameSizeGiven ? options.frameHeight : height;
            view.zoom = zoom;
            view.headless = options.headless;
            view.fullscreen = options.fullscreen;
            std::unique_ptr<SdlView> made = SdlView::create(view);
            if (made && keepFrames) {
                made->setKeepFrameCopies(true);
            }
            return made.release();
        });
}

// The library-load glue's part (the game makes its application object), then the launch; null,
// having said why, when the game cannot start.
Application* startGame() {
    nativeStartup(nullptr);
    Application* app = Application::instance();
    if (!app) {
        std::cerr << "gearcolors: the game made no application\n";
        return nullptr;
    }
    app->requestSurfaceAttributes();
    if (!app->onLaunched() || !Stage::instance().view()) {
        std::cerr << "gearcolors: the game could not start\n";
        return nullptr;
    }
    return app;
}

// Whether the run ends at this point of the script; a failed script ends it with exit code 2.
bool scriptEnds(ScriptPlayer::Status status, const ScriptPlayer& script, int& exitCode) {
    if (status == ScriptPlayer::Status::Failed) {
        std::cerr << "gearcolors: " << script.error() << "\n";
        exitCode = 2;
        return true;
    }
    return status == ScriptPlayer::Status::Finished;
}

// One step of the game between the script's parts before and after it; false when the run ends.
bool playFrame(Stage& stage, std::optional<ScriptPlayer>& script, int& exitCode) {
    if (script && scriptEnds(script->beforeFrame(), *script, exitCode)) {
        return false;
    }
    if (stage.isLoopRunning()) {
        Trace::setGameTime(stage.gameTime());
        stage.stepFrame(kFixedStep);
    }
    return !(script && (scriptEnds(script->afterFrame(), *script, exitCode) || script->quitRequested()));
}

using Clock = std::chrono::steady_clock;

// A window keeps to the frame interval; after a late frame the count starts again from now.
void waitForNextFrame(Clock::time_point& nextFrame, double interval) {
    nextFrame += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
    const auto now = Clock::now();
    if (nextFrame > now) {
        std::this_thread::sleep_for(nextFrame - now);
    } else {
        nextFrame = now;
    }
}

// The frame loop until the player, a signal or the script ends it; returns the exit code.
int runFrames(Application& app, bool headless, std::optional<ScriptPlayer>& script) {
    Stage& stage = Stage::instance();
    int exitCode = 0;
    auto nextFrame = Clock::now();
    bool quitting = false;
    int graceFrames = 0;
    for (;;) {
        View* view = stage.view();
        view->pollEvents();
        if (!quitting && (view->quitRequested() || g_signalled)) {
            quitting = true;
            if (app.onQuitRequested()) {
                break;
            }
        }
        if (quitting) {
            // The game finishes what it must (a picture is saved during the next frame); no more script.
            if (app.isQuitConfirmed() || ++graceFrames > kQuitGraceFrames) {
                break;
            }
            stage.stepFrame(kFixedStep);
            continue;
        }
        if (!playFrame(stage, script, exitCode)) {
            break;
        }
        if (!headless) {
            // Headless runs go as fast as they can.
            waitForNextFrame(nextFrame, stage.frameInterval());
        }
    }
    return exitCode;
}

} // namespace

int DesktopRunner::run(int argc, char** argv, const Defaults& defaults) {
    HeapPolicy::returnLargeBlocksToTheSystem();
    // Under a file-size limit a write past it would end the game with SIGXFSZ; ignored, the write fails
    // with EFBIG instead, and the settings store and the coloring saves handle it like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    int exitCode = 0;
    const std::optional<RunnerOptions> parsed = readCommandLine(argc, argv, defaults, exitCode);
    if (!parsed) {
        return exitCode;
    }
    const RunnerOptions& options = *parsed;
    std::optional<ScriptPlayer> script;
    if (!loadScript(options.scriptFile, script)) {
        return 2;
    }
    TraceFile trace;
    if (!options.traceFile.empty() && !trace.open(options.traceFile)) {
        std::cerr << "gearcolors: cannot write the trace to " << options.traceFile << "\n";
        return 2;
    }
    if (options.headless) {
        goHeadless();
    }
    if (const std::optional<std::string> problem = setUpFolders(options, defaults)) {
        return cannotStart(*problem);
    }
    applyPresets(options);

    DesktopJavaBridge bridge;
    ActivityStandIn::registerOn(bridge, defaults.activityClass, BrowserLauncher::open);
    JavaBridge::install(&bridge);
    PicturesFolderExport pictures;
    PictureExport::install(&pictures);
    installViewFactory(options, script.has_value());
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    Application* app = startGame();
    if (!app) {
        return 2;
    }
    exitCode = runFrames(*app, options.headless, script);

    SettingsStore::instance().flush();
    Stage::instance().shutdown();
    JavaBridge::install(nullptr);
    PictureExport::install(nullptr);
    return exitCode;
}

} // namespace gc
