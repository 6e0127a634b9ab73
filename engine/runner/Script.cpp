/*
 * Turns the text of a scripted journey into a list of typed commands. Script::parse cuts the text
 * into lines and each line into words, and parseLine matches the words against the known command
 * shapes, using the number helpers for arguments. The first line that fits no shape ends the
 * parse, so a caller gets either the complete script or none of it.
 */
#include "engine/runner/Script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace gc {

namespace {

// The word counts as a number only when strtod reads it to its last character, so "12px" is
// refused. strtod also accepts "nan" and "inf", which the finite test turns away.
bool toNumber(const std::string& word, float& out) {
    if (word.empty()) {
        return false;
    }
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !std::isfinite(v) || std::fabs(v) > 1e7) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

// Results are numbered from 0 whatever 'first' is: for "drag a b 0.5" with first = 3, out[0] is
// 0.5.
bool allNumbers(const std::vector<std::string>& words, std::size_t first, std::vector<float>& out) {
    out.clear();
    for (std::size_t i = first; i < words.size(); ++i) {
        float v = 0.0f;
        if (!toNumber(words[i], v)) {
            return false;
        }
        out.push_back(v);
    }
    return true;
}

std::optional<ScriptCommand> parseLine(const std::vector<std::string>& w) {
    ScriptCommand c;
    std::vector<float> n;
    const std::string& verb = w[0];
    // Each shape tests the word count before allNumbers, so the indexes into n that follow it
    // exist.
    if (verb == "wait" && w.size() == 2 && allNumbers(w, 1, n) && n[0] >= 0) {
        c.kind = ScriptCommand::Kind::Wait;
        c.seconds = n[0];
    } else if (verb == "tap" && w.size() == 3 && allNumbers(w, 1, n)) {
        c.kind = ScriptCommand::Kind::TapAt;
        c.from = {n[0], n[1]};
    } else if (verb == "tap" && w.size() == 2) {
        // Two words make a tap by name even when the name is a number: "tap 5" looks for a node
        // named "5".
        c.kind = ScriptCommand::Kind::TapNode;
        c.name = w[1];
    } else if (verb == "drag" && w.size() == 6 && allNumbers(w, 1, n) && n[4] >= 0) {
        c.kind = ScriptCommand::Kind::DragAt;
        c.from = {n[0], n[1]};
        c.to = {n[2], n[3]};
        c.seconds = n[4];
    } else if (verb == "drag" && w.size() == 4 && allNumbers(w, 3, n) && n[0] >= 0) {
        c.kind = ScriptCommand::Kind::DragNodes;
        c.name = w[1];
        c.name2 = w[2];
        c.seconds = n[0];
    } else if (verb == "pinch" && w.size() == 6 && allNumbers(w, 1, n) && n[2] >= 0 && n[3] >= 0 &&
               n[4] >= 0) {
        c.kind = ScriptCommand::Kind::Pinch;
        c.from = {n[0], n[1]};
        c.distanceFrom = n[2];
        c.distanceTo = n[3];
        c.seconds = n[4];
    } else if (verb == "key" && w.size() == 2 && w[1] == "back") {
        c.kind = ScriptCommand::Kind::KeyBack;
    } else if (verb == "background" && w.size() == 1) {
        c.kind = ScriptCommand::Kind::Background;
    } else if ((verb == "shot" || verb == "dump") && w.size() == 2) {
        c.kind = verb == "shot" ? ScriptCommand::Kind::Shot : ScriptCommand::Kind::Dump;
        c.file = w[1];
    } else if (verb == "quit" && w.size() == 1) {
        c.kind = ScriptCommand::Kind::Quit;
    } else {
        return std::nullopt;
    }
    return c;
}

} // namespace

std::optional<Script> Script::parse(const std::string& text, std::string& error) {
    Script script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Skipped lines count too, so the number matches the one an editor shows.
        ++number;
        // getline cuts at '\n' only; the '\r' of a CRLF line would otherwise end up in the text
        // quoted by messages.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) {
            w.push_back(word);
        }
        // The empty test comes first because a blank line has no w[0], which parseLine relies on
        // as well. A '#' after a command starts no comment: "quit # end" is refused.
        if (w.empty() || w[0][0] == '#') {
            continue;
        }
        auto command = parseLine(w);
        if (!command) {
            error = "script line " + std::to_string(number) + ": cannot understand '" + line + "'";
            return std::nullopt;
        }
        command->line = number;
        command->text = line;
        script.m_commands.push_back(std::move(*command));
    }
    return script;
}

} // namespace gc
