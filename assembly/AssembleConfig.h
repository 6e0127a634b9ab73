#pragma once

#include <string>
#include <vector>

namespace gc {
class PlistValue;
}

namespace gc::game {

// One build read from its property list: the scene file that shows the finished machine, and the
// scene files of its steps in the order they are played, handed out one at a time through a cursor.
class AssembleConfig {
public:
    // A new configuration owned by the caller, or null when the file is missing, is no property list,
    // or does not name a preview and at least one step.
    static AssembleConfig* initConfig(const char* file);
    // Reads an already parsed list the same way (the file's own reading goes through it too).
    static AssembleConfig* fromPlist(const gc::PlistValue& root);

    AssembleConfig() = default;

    bool init(const char* file);
    bool init(const gc::PlistValue& root);

    bool hasMoreStep() const;
    // The next step's scene file, moving the cursor on; empty, with the cursor left alone, when all
    // steps have been handed out.
    std::string getNextStep();
    // How many steps were handed out: the 1-based number of the step being played, 0 before the first.
    int getCurStepIndex() const { return m_curStepIndex; }

    const std::string& getPreview() const { return m_preview; }
    void setPreview(std::string preview) { m_preview = std::move(preview); }
    const std::vector<std::string>& getStep() const { return m_step; }
    // A shorter list pulls the cursor back to its end, so it never points past the list.
    void setStep(std::vector<std::string> steps);

    static constexpr const char* kPreviewKey = "preview_layer";
    static constexpr const char* kStepsKey = "assemble_layer";
    static constexpr const char* kStepNameKey = "name";

private:
    std::string m_preview;
    std::vector<std::string> m_step;
    int m_curStepIndex = 0;
};

} // namespace gc::game
