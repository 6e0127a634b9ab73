#include "engine/runner/DesktopRunner.h"

#include "engine/app/Application.h"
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

constexpr float kFixedStep = 1.0f / 60.0f;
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
        const std::string besideProgram = (program / "../share/gearcolors/assets").lexically_normal().string();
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

void presetSettings(const RunnerOptions& options) {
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
}

std::optional<Script> loadScript(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the script " + file;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Script::parse(text.str(), error);
}

} // namespace

int DesktopRunner::run(int argc, char** argv, const Defaults& defaults) {
    HeapPolicy::returnLargeBlocksToTheSystem();
    // Under a file-size limit a write past it would end the game with SIGXFSZ; ignored, the write fails
    // with EFBIG instead, and the settings store and the coloring saves handle it like a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<RunnerOptions> parsed = RunnerOptions::parse(args, error);
    if (!parsed) {
        std::cerr << "gearcolors: " << error << "\n" << RunnerOptions::usage();
        return 2;
    }
    const RunnerOptions& options = *parsed;
    if (options.showHelp) {
        std::cout << RunnerOptions::usage();
        return 0;
    }
    if (options.showVersion) {
        std::cout << "gearcolors " << defaults.version << "\n";
        return 0;
    }

    std::optional<ScriptPlayer> script;
    if (!options.scriptFile.empty()) {
        std::optional<Script> loaded = loadScript(options.scriptFile, error);
        if (!loaded) {
            std::cerr << "gearcolors: " << error << "\n";
            return 2;
        }
        script.emplace(std::move(*loaded));
    }

    TraceFile trace;
    if (!options.traceFile.empty() && !trace.open(options.traceFile)) {
        std::cerr << "gearcolors: cannot write the trace to " << options.traceFile << "\n";
        return 2;
    }

    if (options.headless) {
        // No window and no sound card: SDL draws into an off-screen surface, the mixer decodes into nothing.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioEngine::setDefaultOutput(AudioEngine::Output::Headless);
    }

    const FoundAssets assets = findAssets(options, defaults);
    if (assets.folder.empty()) {
        return cannotStart(StartupCheck::noResourceFolder(assets.searched));
    }
    if (std::string problem = StartupCheck::resourceProblem(assets.folder, defaults.startupResources);
        !problem.empty()) {
        return cannotStart(problem);
    }
    const std::string dataDir = options.dataDir.empty() ? RunnerOptions::defaultDataDir() : options.dataDir;
    if (std::string problem = StartupCheck::dataDirProblem(dataDir); !problem.empty()) {
        return cannotStart(problem);
    }
    ResourceFiles& files = ResourceFiles::instance();
    files.setRoot(assets.folder);
    if (!files.setWritableDir(dataDir)) {
        return cannotStart(StartupCheck::dataDirProblem(dataDir));
    }
    TextureCache::setPathResolver(
        [](const std::string& name) { return ResourceFiles::instance().fullPath(name); });
    presetSettings(options);
    if (options.seed) {
        Random::setSeed(*options.seed);
    }

    DesktopJavaBridge bridge;
    ActivityStandIn::registerOn(bridge, defaults.activityClass, BrowserLauncher::open);
    JavaBridge::install(&bridge);
    PicturesFolderExport pictures;
    PictureExport::install(&pictures);

    // The game asks for its desktop window; the command line may say otherwise about its size and mode.
    const bool keepFrames = script.has_value();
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

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    // The library-load glue's part: the game makes its application object here.
    nativeStartup(nullptr);
    Application* app = Application::instance();
    if (!app) {
        std::cerr << "gearcolors: the game made no application\n";
        return 2;
    }
    app->requestSurfaceAttributes();
    Stage& stage = Stage::instance();
    if (!app->onLaunched() || !stage.view()) {
        std::cerr << "gearcolors: the game could not start\n";
        return 2;
    }

    int exitCode = 0;
    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    bool quitting = false;
    int graceFrames = 0;
    for (;;) {
        View* view = stage.view();
        view->pollEvents();
        if (!quitting && (view->quitRequested() || g_signalled)) {
            quitting = true;
            if (app->onQuitRequested()) {
                break;
            }
        }
        if (quitting) {
            // The game finishes what it must (a picture is saved during the next frame); no more script.
            if (app->isQuitConfirmed() || ++graceFrames > kQuitGraceFrames) {
                break;
            }
            stage.stepFrame(kFixedStep);
            continue;
        }
        if (script) {
            const ScriptPlayer::Status before = script->beforeFrame();
            if (before == ScriptPlayer::Status::Failed) {
                std::cerr << "gearcolors: " << script->error() << "\n";
                exitCode = 2;
                break;
            }
            if (before == ScriptPlayer::Status::Finished) {
                break;
            }
        }
        if (stage.isLoopRunning()) {
            Trace::setGameTime(stage.gameTime());
            stage.stepFrame(kFixedStep);
        }
        if (script) {
            const ScriptPlayer::Status after = script->afterFrame();
            if (after == ScriptPlayer::Status::Failed) {
                std::cerr << "gearcolors: " << script->error() << "\n";
                exitCode = 2;
                break;
            }
            if (after == ScriptPlayer::Status::Finished || script->quitRequested()) {
                break;
            }
        }
        if (!options.headless) {
            // A window keeps to the frame interval; headless runs go as fast as they can.
            nextFrame += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(stage.frameInterval()));
            const auto now = Clock::now();
            if (nextFrame > now) {
                std::this_thread::sleep_for(nextFrame - now);
            } else {
                nextFrame = now;
            }
        }
    }

    SettingsStore::instance().flush();
    stage.shutdown();
    JavaBridge::install(nullptr);
    PictureExport::install(nullptr);
    return exitCode;
}

} // namespace gc
