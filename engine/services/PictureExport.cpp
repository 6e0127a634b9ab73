/*
 * Holds one process-wide pointer to the exporter, which is null until install is called.
 */
#include "engine/services/PictureExport.h"

namespace gc {

namespace {
PictureExport* s_installed = nullptr;
}

PictureExport* PictureExport::installed() {
    return s_installed;
}

void PictureExport::install(PictureExport* exporter) {
    s_installed = exporter;
}

} // namespace gc
