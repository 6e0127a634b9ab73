// The palette, the coloring texts and the build tables are property lists under fixed names in the
// resources; a modded or damaged install can put anything there. Each is read as the game reads it,
// from the file, and asked what the game asks of it.
#include "assembly/AssembleConfig.h"
#include "coloring/PencilConfig.h"
#include "coloring/TextConfig.h"
#include "engine/services/ResourceFiles.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using namespace gc::game;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gc::ResourceFiles::instance().setRoot(gc::fuzz::scratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    gc::fuzz::writeFile(gc::fuzz::scratchFolder() + "input.xml", data, size);

    PencilConfig palette;
    palette.loadFile("input.xml");
    for (int32_t id = -1; id <= palette.count(); ++id) {
        (void)palette.getRGB(id);
    }

    TextConfig texts;
    texts.loadFile("input.xml");
    for (const char* key : {"color_type_0", "color_type_4", ""}) {
        (void)texts.getTextByKey(key);
    }

    std::unique_ptr<AssembleConfig> build(AssembleConfig::initConfig("input.xml"));
    if (build) {
        // A configuration the game accepts names a preview and at least one step, each handed out once.
        if (build->getPreview().empty() || !build->hasMoreStep()) {
            std::abort();
        }
        std::size_t steps = 0;
        while (build->hasMoreStep()) {
            (void)build->getNextStep();
            ++steps;
        }
        if (steps != build->getStep().size() || !build->getNextStep().empty()) {
            std::abort();
        }
    }
    return 0;
}
