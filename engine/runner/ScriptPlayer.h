#pragma once

#include "engine/runner/Script.h"

#include <string>

namespace gc {

class Node;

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
    bool resolveTarget(const std::string& name, Vec2& out);
    bool writeShot(const std::string& file);
    bool writeDump(const std::string& file);

    Script m_script;
    std::size_t m_index = 0;
    int m_frame = 0;         // frames spent on the current command
    Vec2 m_from, m_to;        // resolved positions of the current command
    bool m_pendingAfter = false;
    bool m_quit = false;
    std::string m_error;
};

} // namespace gc
