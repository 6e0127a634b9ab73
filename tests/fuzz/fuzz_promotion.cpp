// The promotion reply is whatever a server (or anything between it and the player) sends back. The
// game keeps the body as the stored promotion configuration: any bytes must be stored and read back
// as they came, whatever the status.
#include "common/BRIOManager.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ResourceFiles.h"
#include "engine/services/SettingsStore.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gc::ResourceFiles::instance().setWritableDir(gc::fuzz::scratchFolder());
    (void)gc::SettingsStore::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    gc::HttpResponse response;
    response.status = size > 0 ? 100L + data[0] * 2L : 0L;
    response.succeeded = response.status >= 200 && response.status < 300;
    response.body.assign(data, data + size);
    BRIOManager* manager = BRIOManager::getInstance();
    manager->onServerResponse(nullptr, &response);
    if (manager->getStringForKey("SERVER_CONFIG_KEY") != std::string(data, data + size)) {
        std::abort();
    }
    return 0;
}
