// Shared between the allocator core and the rest of the Memory Manager
// calls; not for other modules.
#pragma once

#include "Memory.h"

// The memory mode in force: 1, 2 or 3, every other value meaning 0.
uint32_t MemCurrentMode(void);
void MemSetError(OSErr code);
// True for the address of a record inside a master-pointer block.
bool MemIsMasterPointer(Handle h);
// A handle of the C-heap forms of modes 1 and 3 (not a master pointer).
bool MemIsHeapCell(Handle h);
// Guard check of a mode-3 heap cell's data; nothing for other handles.
void MemCheckHandleGuards(Handle h);
// Resizes a master pointer's block; on failure keeps the old block and size
// and sets -108. Caller holds the memory section.
bool MemResizeMasterPointer(MasterPointer *mp, Size size);
// Resizes a heap cell of mode 1 or 3 with the same failure rule.
bool MemResizeHeapCell(Handle h, Size size);
// A mode-2 handle made by the tagged layer: its block starts with the
// header and its data pointer lies 8 bytes inside the block.
bool MemIsTaggedMaster(Handle h);
// Resizes the data of any handle form to size bytes, keeping a tagged
// handle's header; MemError as for MemResizeMasterPointer. Caller holds
// the memory section for the master-pointer forms.
bool MemResizeHandleData(Handle h, Size size);
