#pragma once

#include "engine/base/Vec2.h"

#include <optional>
#include <string>
#include <vector>

namespace gc {

// One line of a scripted journey. Positions are design units with the origin at the lower left.
struct ScriptCommand {
    enum class Kind { Wait, TapAt, TapNode, DragAt, DragNodes, Pinch, KeyBack, Background, Shot, Dump, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    float seconds = 0.0f;
    Vec2 from;
    Vec2 to;
    float distanceFrom = 0.0f;
    float distanceTo = 0.0f;
    std::string name;  // node name for TapNode / first node of DragNodes
    std::string name2; // second node of DragNodes
    std::string file;  // Shot, Dump
    std::string text;  // the line as written, for messages
};

// A parsed script: one command a line; blank lines and lines starting with '#' are skipped.
class Script {
public:
    // On a malformed line returns nothing and sets 'error' to a message naming the line.
    static std::optional<Script> parse(const std::string& text, std::string& error);

    const std::vector<ScriptCommand>& commands() const { return m_commands; }

private:
    std::vector<ScriptCommand> m_commands;
};

} // namespace gc
