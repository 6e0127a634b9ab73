/*
 * Maps build numbers to their files and switches to the assembly scene. Both openers go through
 * open, which sets the global build number and combined flag before the scene is created and puts
 * the old values back when that fails.
 */
#include "assembly/BuildRoster.h"

#include "assembly/AssembleScene.h"
#include "assembly/ChoosingScene.h"
#include "common/Five2OneButton.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"

namespace {
constexpr const char* kConfigs[] = {"equipments/sjl.xml", "equipments/sjlr.xml", "equipments/sjlp.xml"};
constexpr const char* kPictures[] = {"pavo_image_0.png", "pavo_image_1.png", "pavo_image_2.png"};

bool isRegular(int n) {
    return n >= 1 && n <= BuildRoster::kRegularCount;
}
} // namespace

const char* BuildRoster::configFile(int n) {
    // Builds count from 1 and the arrays from 0, so build 2 takes kConfigs[1].
    return isRegular(n) ? kConfigs[n - 1] : "";
}

const char* BuildRoster::pictureFile(int n) {
    return isRegular(n) ? kPictures[n - 1] : "";
}

bool BuildRoster::openRegular(int n) {
    // The range test comes first, so a number outside 1 to 3 returns false before open touches the
    // globals.
    return isRegular(n) && open(configFile(n), n, false);
}

bool BuildRoster::openCombined() {
    // The combined build leaves the regular build number as it was.
    return open(kCombinedConfig, ChoosingScene::s_AssembleIndex, true);
}

bool BuildRoster::open(const char* file, int regularNumber, bool combined) {
    const int previousNumber = ChoosingScene::s_AssembleIndex;
    const bool previousCombined = isFive2OneStart;
    // The scene reads both while it is being built.
    ChoosingScene::s_AssembleIndex = regularNumber;
    isFive2OneStart = combined;
    gc::Scene* scene = AssembleScene::createScene(file);
    if (!scene) {
        ChoosingScene::s_AssembleIndex = previousNumber;
        isFive2OneStart = previousCombined;
        return false;
    }
    gc::Stage::instance().replaceScene(scene);
    return true;
}
