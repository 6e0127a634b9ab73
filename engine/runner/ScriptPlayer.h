#pragma once

#include "engine/runner/Script.h"

#include <optional>
#include <string>
#include <vector>

namespace gc {

class Node;
struct TouchPoint;

// Plays a scripted journey one frame at a time: before each frame it feeds the touches and keys of
// the current command to the stage's input; after the frame it takes screenshots and tree dumps.
class ScriptPlayer {
public:
    explicit ScriptPlayer(Script script);

    enum class Status { Running, Finished, Failed };
    // Call before Stage::stepFrame.
    Status beforeFrame();
    // Call after Stage::stepFrame (the frame has been rendered and presented).
    Status afterFrame();

    const std::string& error() const { return m_error; }
    bool quitRequested() const { return m_quit; }

    // The first visible node of that name in the running scene, depth-first; visible means the node
    // and all its ancestors are.
    static Node* findVisibleNode(Node* root, const std::string& name);
    // The running scene's tree as JSON: name, tag, visible, opacity, color, box (world), children.
    static std::string dumpTree(Node* root);

private:
    const ScriptCommand* current() const;
    void next();
    bool fail(const std::string& message);
    // One handler a command, called before each frame while the command lasts: the status of the
    // frame, or nothing when the command ended without taking the frame (the next one goes on).
    std::optional<Status> play(const ScriptCommand& c);
    std::optional<Status> playWait(const ScriptCommand& c);
    // A touch of these fingers that lands in the command's first frame, moves in the next 'steps' and
    // lifts in the frame after; the places are those of the frame.
    Status playGesture(int steps, const std::vector<TouchPoint>& touches);
    Status playTap(const ScriptCommand& c);
    Status playDrag(const ScriptCommand& c);
    Status playPinch(const ScriptCommand& c);
    Status playKeyBack();
    Status playBackground();
    bool resolveTarget(const std::string& name, Vec2& out);
    bool writeShot(const std::string& file);
    bool writeDump(const std::string& file);

    Script m_script;
    std::size_t m_index = 0;
    int m_frame = 0;   // frames spent on the current command
    Vec2 m_from, m_to; // resolved positions of the current command
    bool m_pendingAfter = false;
    bool m_quit = false;
    std::string m_error;
};

} // namespace gc
