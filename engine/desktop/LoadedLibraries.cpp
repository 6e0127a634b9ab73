#include "engine/desktop/LoadedLibraries.h"

#include <cstddef>
#include <dlfcn.h>
#include <link.h>

namespace gc {

void LoadedLibraries::pinAll() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0') {
                // NOLOAD only raises the flag of a library that is already there; it loads nothing new.
                if (void* handle = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) {
                    dlclose(handle);
                }
            }
            return 0;
        },
        nullptr);
}

} // namespace gc
