// Mapped regions: the platform layer's own calls, passed straight through.
#include "MemoryRegions.h"

#include "WinterSysMemory.h"

extern "C" {

void *TeloMapRegion(size_t size, size_t alignment, Boolean hugePages)
{
    return WinterSysMapRegion(size, alignment, hugePages);
}

Boolean TeloPrefaultRegion(void *region, size_t offset, size_t length)
{
    return WinterSysPrefaultRegion(region, offset, length);
}

Boolean TeloUnmapRegion(void *region, size_t size)
{
    return WinterSysUnmapRegion(region, size);
}

} // extern "C"
