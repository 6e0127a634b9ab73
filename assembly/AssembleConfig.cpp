#include "assembly/AssembleConfig.h"

#include "engine/services/PlistValue.h"
#include "engine/services/PropertyList.h"

#include <algorithm>
#include <memory>

namespace gc::game {

namespace {

// A value the build cannot do without: a string that names a scene file.
bool isName(const gc::PlistValue& value) {
    return value.type() == gc::PlistValue::Type::String && !value.asString().empty();
}

} // namespace

AssembleConfig* AssembleConfig::initConfig(const char* file) {
    auto config = std::make_unique<AssembleConfig>();
    return config->init(file) ? config.release() : nullptr;
}

AssembleConfig* AssembleConfig::fromPlist(const gc::PlistValue& root) {
    auto config = std::make_unique<AssembleConfig>();
    return config->init(root) ? config.release() : nullptr;
}

bool AssembleConfig::init(const char* file) {
    if (!file) {
        return false;
    }
    return init(gc::PropertyList::readFile(file));
}

bool AssembleConfig::init(const gc::PlistValue& root) {
    // A half-written file must not open a build that cannot be finished, so anything missing or of the
    // wrong kind fails the whole load instead of being read as an empty name.
    if (root.type() != gc::PlistValue::Type::Dict || root.size() == 0) {
        return false;
    }
    const gc::PlistValue& preview = root.get(kPreviewKey);
    const gc::PlistValue& steps = root.get(kStepsKey);
    if (!isName(preview) || steps.type() != gc::PlistValue::Type::Array) {
        return false;
    }
    std::vector<std::string> names;
    for (const gc::PlistValue& step : steps.asArray()) {
        if (step.type() != gc::PlistValue::Type::Dict) {
            return false;
        }
        if (step.size() == 0) {
            continue; // an empty entry is a placeholder, not a step
        }
        const gc::PlistValue& name = step.get(kStepNameKey);
        if (!isName(name)) {
            return false;
        }
        names.push_back(name.asString());
    }
    if (names.empty()) {
        return false;
    }
    setPreview(preview.asString());
    setStep(std::move(names));
    return true;
}

bool AssembleConfig::hasMoreStep() const {
    return static_cast<std::size_t>(m_curStepIndex) < m_step.size();
}

std::string AssembleConfig::getNextStep() {
    if (!hasMoreStep()) {
        return {};
    }
    return m_step[static_cast<std::size_t>(m_curStepIndex++)];
}

void AssembleConfig::setStep(std::vector<std::string> steps) {
    m_step = std::move(steps);
    m_curStepIndex = std::min(m_curStepIndex, static_cast<int>(m_step.size()));
}

} // namespace gc::game
