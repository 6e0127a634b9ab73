#pragma once

#include "engine/base/Installed.h"
#include "engine/services/SettingsStore.h"
#include "tests/TempDir.h"

namespace gc::test {

// A settings store of one test's own, in a folder of its own, installed while this lives; the folder
// goes with it.
class FreshSettings {
public:
    FreshSettings() = default;
    SettingsStore& store() { return m_store; }

private:
    TempDir m_dir{"gc-settings"};
    SettingsStore m_store{m_dir.file(SettingsStore::kFileName)};
    ScopedInstall<SettingsStore> m_installed{m_store};
};

} // namespace gc::test
