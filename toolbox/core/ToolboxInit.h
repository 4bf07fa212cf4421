// Toolbox start-up and shut-down: InitGraf brings every manager up once per
// process in a fixed order, installs the video vector, opens the window
// system and registers the exit routines; the classic process entry
// points live here too, most doing nothing on this platform. Main thread.
#pragma once

#include "TeloTypes.h"

extern "C" {

// Start modes: 1 is the full application start; anything else a reduced
// one (no installation check, no theme, no exit routine for resources).
enum { kTeloFullStart = 1 };

// The start runs once; the argument is ignored. The mode flag reads 1.
void InitGraf(void *globals);
// The same with a chosen mode, stored in the mode flag.
void TeloInitGraf(void *globals, int32_t mode);
int32_t TeloIsGrafInited(void);
void TeloInitToolbox(int32_t mode);
// Installs the video vector, opens the window system and hands it a kept
// command line.
void TeloInitGrafHardware(int32_t mode);
// Installs keyboard layout 'KCHR' id; false when it is missing.
Boolean TeloFixeKCHR(int16_t id);

// Ends the process with status 0, unless the library runs as a plug-in.
void ExitToShell(void);
void MaxApplZone(void);
// Closes the main window (an exit routine).
void out_telo(void);
// Slot 0 of the video vector: the window system again.
Boolean TeloReinitWindowSystem(void);

// Kept from the classic toolbox; they do nothing here.
void AST_AciaVect(void);
void telo_call_old_timer(void);
void init_telo(void);
void telo_set_default_video_mode(void);
void telo_get_default_video_mode(void);
void teloDebuteTrace(void);
void teloTermineTrace(void);
int32_t GetPcConfig(void);

} // extern "C"
