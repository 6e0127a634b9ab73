// The runner's scripts and command line come from whoever automates the game. Both readers must give
// a result or a message for any text; a parsed script's commands hold what their kind needs.
#include "engine/runner/RunnerOptions.h"
#include "engine/runner/Script.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void checkScript(const std::string& text) {
    std::string error;
    const std::optional<gc::Script> script = gc::Script::parse(text, error);
    if (!script) {
        if (error.empty()) {
            std::abort();
        }
        return;
    }
    using K = gc::ScriptCommand::Kind;
    for (const gc::ScriptCommand& c : script->commands()) {
        const bool timed =
            c.kind == K::Wait || c.kind == K::DragAt || c.kind == K::DragNodes || c.kind == K::Pinch;
        if (timed && !(c.seconds >= 0.0f && std::isfinite(c.seconds))) {
            std::abort();
        }
        if ((c.kind == K::TapNode || c.kind == K::DragNodes) && c.name.empty()) {
            std::abort();
        }
        if ((c.kind == K::Shot || c.kind == K::Dump) && c.file.empty()) {
            std::abort();
        }
    }
}

void checkArguments(const std::string& text) {
    // One argument a line, as a shell would hand them over.
    std::vector<std::string> args(1);
    for (char c : text) {
        if (c == '\n') {
            args.emplace_back();
        } else {
            args.back() += c;
        }
    }
    std::string error;
    const std::optional<gc::RunnerOptions> options = gc::RunnerOptions::parse(args, error);
    if (!options && error.empty()) {
        std::abort();
    }
    if (options && (options->frameWidth <= 0 || options->frameHeight <= 0)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkScript(text);
    checkArguments(text);
    return 0;
}
