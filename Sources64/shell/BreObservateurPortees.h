// The shell's observer of the staff signals (staff/BreSignauxPortees.h).
// Main thread only.
#pragma once

// Installs it; the window observer's installation calls it.
void InstalleObservateurPorteesFenetres(void);
