// Process start to the first rendered frame of the home scene, headless: what a player waits for
// between tapping the icon and seeing the game (minus the platform's own start-up).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string program() {
    return std::string(GC_BINARY_DIR) + "/gearcolors";
}

void BM_StartToFirstHomeFrame(benchmark::State& state) {
    char folder[] = "/tmp/gc_bench_start_XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string script = std::string(folder) + "/one_frame.txt";
    // One wait step of one frame: the runner draws exactly one frame, then the script ends.
    std::ofstream(script) << "wait 0.0167\n";
    const std::string data = std::string(folder) + "/data";
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            execl(program().c_str(), "gearcolors", "--headless", "--data-dir", data.c_str(), "--script",
                  script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not run");
            break;
        }
    }
    std::system((std::string("rm -rf ") + folder).c_str());
}
BENCHMARK(BM_StartToFirstHomeFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace

BENCHMARK_MAIN();
