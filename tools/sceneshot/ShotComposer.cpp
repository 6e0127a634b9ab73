/*
 * Builds a node tree for each layer, adds it to the scene in its starting pose, and later steps
 * the stage until the picture has come to rest. compose does the loading and leaves the started
 * timelines and the nodes to tint in two member lists, which settle then works through. The scene
 * must therefore be composed first and be running on the stage before settle is called.
 */
#include "ShotComposer.h"

#include "engine/action/EaseAction.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Together.h"
#include "engine/app/FixedStep.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/app/Stage.h"
#include "engine/scenefile/SceneFile.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>

namespace {

// Every dialog of the game grows in over this time, under a veil of this opacity.
constexpr float kDialogEntrance = 0.3f;
constexpr std::uint8_t kVeilOpacity = 180;
// Corner buttons sit this far from the top corners, as on every scene that has them.
constexpr float kCornerInset = 80.0f;
// Entries not yet available are tinted with this grey.
constexpr gc::Color3B kDarkened{50, 50, 50};
// A bound on the frames a shot waits, so a looping animation asked for its end cannot hang it.
constexpr int kMostFrames = 60 * gc::kStepsPerSecond;

// Goes down one name at a time: "menu/menu_start" asks the root for "menu" and that node for
// "menu_start". A missing name gives null and ends the walk, and an empty path gives the root
// itself.
gc::Node* nodeAtPath(gc::Node* root, const std::string& path) {
    std::istringstream names(path);
    std::string name;
    gc::Node* node = root;
    while (node && std::getline(names, name, '/')) {
        node = node->childByName(name);
    }
    return node;
}

bool fade(gc::Node* root, const ShotLayer::Faded& faded) {
    const std::string_view everyChild = "/*";
    const bool children = faded.path.ends_with(everyChild);
    gc::Node* node =
        nodeAtPath(root, children ? faded.path.substr(0, faded.path.size() - everyChild.size()) : faded.path);
    if (!node) {
        return false;
    }
    // The option parser admits only 0 to 255, so the narrowing keeps the value.
    const auto opacity = static_cast<std::uint8_t>(faded.opacity);
    if (!children) {
        node->setOpacity(opacity);
        return true;
    }
    for (const gc::Handle<gc::Node>& child : node->children()) {
        child->setOpacity(opacity);
    }
    return true;
}

} // namespace

// Stops at the first layer that fails and leaves the earlier ones on the scene, so after false the
// shot is to be given up.
bool ShotComposer::compose(gc::Scene& scene, const std::vector<ShotLayer>& layers, std::string& error) {
    for (const ShotLayer& layer : layers) {
        bool ok = true;
        switch (layer.kind) {
        case ShotLayer::Kind::Background:
            ok = addBackground(scene, layer, error);
            break;
        case ShotLayer::Kind::Scene:
        case ShotLayer::Kind::Dialog:
            ok = addFile(scene, layer, error);
            break;
        case ShotLayer::Kind::CornerButtons:
        case ShotLayer::Kind::BackButton:
            ok = addCornerButtons(scene, layer.kind == ShotLayer::Kind::CornerButtons, error);
            break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool ShotComposer::addBackground(gc::Scene& scene, const ShotLayer& layer, std::string& error) {
    gc::Sprite* sprite = gc::Sprite::create(layer.file);
    // A picture that did not load shows as a sprite without a texture.
    if (!sprite->texture()) {
        error = "cannot load the picture " + layer.file;
        return false;
    }
    const gc::Size visible = gc::Stage::instance().visibleSize();
    sprite->setPosition(visible.width / 2.0f, visible.height / 2.0f);
    scene.addChild(sprite);
    return true;
}

bool ShotComposer::addFile(gc::Scene& scene, const ShotLayer& layer, std::string& error) {
    gc::Node* root = gc::SceneFile::loadNodeTree(layer.file);
    if (!root) {
        error = "cannot load the scene file " + layer.file;
        return false;
    }
    const gc::Size visible = gc::Stage::instance().visibleSize();
    const gc::Vec2 centre(visible.width / 2.0f, visible.height / 2.0f);
    if (layer.kind == ShotLayer::Kind::Dialog) {
        // The veil is a sibling, not the parent: a parent's opacity would fade the panel too.
        gc::ColorLayer* veil = gc::ColorLayer::create(gc::Color4B{0, 0, 0, 255});
        veil->setOpacity(kVeilOpacity);
        // Added before the root so that it lies under the panel and over the earlier layers.
        scene.addChild(veil);
        // The dialog starts as a narrow strip at the middle of the bottom edge. In a visible area
        // of 1024 x 768 it travels from (512, 0) to (512, 384) while growing to full scale.
        root->setScale(0.05f, 0.4f);
        root->setPosition(visible.width / 2.0f, 0.0f);
        auto* grow = gc::Together::create(
            {gc::MoveTo::create(kDialogEntrance, centre), gc::ScaleTo::create(kDialogEntrance, 1.0f)});
        // Both curves wrap the move and the scale as one action, so the two stay in step.
        root->runAction(gc::EaseAction::create(gc::EaseAction::create(grow, gc::EaseCurve::SineIn),
                                               gc::EaseCurve::BackOut));
    } else {
        root->setAnchor({0.5f, 0.5f});
        root->setPosition(centre);
    }
    scene.addChild(root);
    // Opacities are set at once, while the tints below are only noted for settle.
    for (const ShotLayer::Faded& faded : layer.faded) {
        if (!fade(root, faded)) {
            error = layer.file + " has no node " + faded.path;
            return false;
        }
    }
    for (const std::string& path : layer.darkened) {
        gc::Node* node = nodeAtPath(root, path);
        if (!node) {
            error = layer.file + " has no node " + path;
            return false;
        }
        // Looked up now so that a wrong path fails in compose, where it can still be reported;
        // settle returns nothing.
        m_darkened.emplace_back(node);
    }
    // Without an animation name the file is shown as it stands, and a frame number given alone has
    // no effect.
    return layer.animation.empty() || startAnimation(root, layer, error);
}

bool ShotComposer::addCornerButtons(gc::Scene& scene, bool withFiveInOne, std::string& error) {
    const gc::Size visible = gc::Stage::instance().visibleSize();
    gc::Node* back = gc::SceneFile::loadNodeTree("node_back_button.csb");
    gc::Node* backButton = back ? back->childByName("back_btn") : nullptr;
    // One test covers both a file that did not load and a file without that button.
    if (!backButton) {
        error = "cannot load the back button (back_btn of node_back_button.csb)";
        return false;
    }
    // The back button's file is added unmoved and its button placed; the five-in-one button is centred
    // on its file's origin and that origin placed.
    backButton->setPosition(kCornerInset, visible.height - kCornerInset);
    scene.addChild(back);
    if (!withFiveInOne) {
        return true;
    }
    gc::Node* combined = gc::SceneFile::loadNodeTree("node_combine_character.csb");
    if (!combined) {
        error = "cannot load the five-in-one button (node_combine_character.csb)";
        return false;
    }
    // In a visible area of 1024 x 768 this is (944, 688), level with the back button at (80, 688).
    combined->setPosition(visible.width - kCornerInset, visible.height - kCornerInset);
    scene.addChild(combined);
    // This layer only carries arguments to startAnimation, which reads the file, the animation and
    // the frame. Frame 0 holds the button at the animation's first frame.
    ShotLayer looping;
    looping.file = "node_combine_character.csb";
    looping.animation = "looping";
    looping.animationFrame = 0;
    return startAnimation(combined, looping, error);
}

// Loads the timeline of the file that 'root' came from, so layer.file must name that same file.
// Nothing is attached or recorded until the animation has been found.
bool ShotComposer::startAnimation(gc::Node* root, const ShotLayer& layer, std::string& error) {
    gc::Timeline* timeline = gc::SceneFile::loadTimeline(layer.file);
    if (!timeline) {
        error = layer.file + " has no timeline";
        return false;
    }
    const gc::TimelineData::Animation* animation = timeline->data().findAnimation(layer.animation);
    if (!animation) {
        error = layer.file + " has no animation " + layer.animation;
        return false;
    }
    timeline->attachTo(root);
    timeline->play(layer.animation, false);
    Playing playing;
    playing.timeline = timeline;
    // The requested number counts from the animation's first frame and is capped at its last. For
    // an animation from 10 to 40, 5 holds at 15, 100 holds at 40, and no number at all also gives
    // 40.
    playing.holdAt = layer.animationFrame
                         ? double(std::min(animation->from + *layer.animationFrame, animation->to))
                         : double(animation->to);
    m_playing.push_back(playing);
    return true;
}

void ShotComposer::settle() {
    gc::Stage& stage = gc::Stage::instance();
    // A dialog's growth is an action that ends by itself; give it its time and a frame more.
    const int entranceFrames = int(std::ceil(kDialogEntrance / gc::kFixedStep)) + 1;
    for (int frame = 0; frame < kMostFrames; ++frame) {
        stage.stepFrame(gc::kFixedStep);
        // True for the length of an entrance even when no dialog was added, so a shot always runs
        // at least that many frames.
        bool moving = frame < entranceFrames;
        for (Playing& p : m_playing) {
            if (!p.timeline->isPlaying()) {
                continue;
            }
            // Tested with >= because a step may carry the timeline past the wanted frame without
            // landing on it.
            if (p.timeline->currentFrame() >= p.holdAt) {
                p.timeline->stop();
            } else {
                // One timeline still short of its frame keeps the whole stage stepping; those
                // already stopped are skipped above.
                moving = true;
            }
        }
        if (!moving) {
            break;
        }
    }
    // Tinting waits until the loop is over, so that an animation setting colours cannot overwrite
    // the grey while it runs.
    for (const gc::Handle<gc::Node>& node : m_darkened) {
        node->setColor(kDarkened);
    }
    // The tint came after the last step, so without this one the saved frame would not show it.
    stage.stepFrame(gc::kFixedStep);
}
