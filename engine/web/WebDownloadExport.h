#pragma once

#include "engine/services/PictureExport.h"

namespace gc {

// The web's way of keeping a child's pictures: each PNG is offered to the browser as a download, which
// goes wherever the browser puts downloads (the page cannot write into a folder of its own choosing).
// The browser renames a download whose name is taken, so nothing kept before is replaced.
class WebDownloadExport : public PictureExport {
public:
    std::string keep(const std::string& baseName, const std::vector<uint8_t>& png) override;
    std::string place() const override { return "Downloads"; }
};

} // namespace gc
