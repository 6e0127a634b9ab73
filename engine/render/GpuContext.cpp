/*
 * Numbers each context and notes whether one exists, so names from older contexts fail
 * isCurrent().
 */
#include "engine/render/GpuContext.h"

namespace gc {

bool GpuContext::s_available = false;
unsigned GpuContext::s_generation = 0;

void GpuContext::contextCreated() {
    ++s_generation;
    s_available = true;
}

void GpuContext::contextDestroyed() {
    s_available = false;
}

} // namespace gc
