#pragma once

#include "tests/TraceEvents.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

// Runs the real game program headless with a script, as a player's journey, and collects what it
// reported: the trace events, standard error and the exit code. Each run is a fresh process, so a
// second run over the same data folder is a restart of the game.
struct GameRun {
    int exitCode = -1;
    std::vector<nlohmann::json> events;
    std::string errors;

    std::vector<nlohmann::json> eventsNamed(const std::string& name) const {
        return gc::test::eventsNamed(events, name);
    }

    static std::string program() { return std::string(GC_BINARY_DIR) + "/gearcolors"; }

    // 'dataDir' is the writable folder of the run; the script's text is written beside it.
    // 'whileRunning', when given, is called with the program's process id before the run is awaited,
    // to act on the program from outside (a signal, say).
    static GameRun play(const std::filesystem::path& dataDir, const std::string& script,
                        const std::vector<std::string>& extraArgs = {},
                        const std::function<void(pid_t)>& whileRunning = {}) {
        return playProgram(program(), dataDir, script, extraArgs, whileRunning);
    }

    // The same with another copy of the program (one moved away from its build folder, say).
    static GameRun playProgram(const std::string& programFile, const std::filesystem::path& dataDir,
                               const std::string& script, const std::vector<std::string>& extraArgs = {},
                               const std::function<void(pid_t)>& whileRunning = {}) {
        std::filesystem::create_directories(dataDir);
        const auto work = dataDir.parent_path();
        static int runs = 0;
        const std::string tag = std::to_string(getpid()) + "_" + std::to_string(runs++);
        const auto scriptFile = work / ("script_" + tag + ".txt");
        const auto traceFile = work / ("trace_" + tag + ".jsonl");
        const auto errorFile = work / ("stderr_" + tag + ".txt");
        std::ofstream(scriptFile) << script;

        std::vector<std::string> args = {programFile, "--headless",        "--data-dir", dataDir.string(),
                                         "--script",  scriptFile.string(), "--trace",    traceFile.string()};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());

        GameRun run;
        const pid_t child = fork();
        if (child == 0) {
            const int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) {
                dup2(err, 2);
            }
            std::vector<char*> argv;
            for (auto& a : args) {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        if (whileRunning && child > 0) {
            whileRunning(child);
        }
        int status = 0;
        waitpid(child, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

        std::ifstream trace(traceFile);
        for (std::string line; std::getline(trace, line);) {
            if (!line.empty()) {
                run.events.push_back(nlohmann::json::parse(line, nullptr, false));
            }
        }
        std::stringstream err;
        err << std::ifstream(errorFile).rdbuf();
        run.errors = err.str();
        return run;
    }
};
