// Stand-ins for the window shell, bands and other
// services that the pane content, coordinates and selection call before
// their own modules exist. Every one is weak, so the real
// routine replaces it at link time. Provisional. Main thread only.
#pragma once

#include "BrePanes.h"
#include "BreEnTete.h"

#include "BreDocument.h"
#include "QuickDraw.h"
#include "SCLEGRAF.h"
#include "SSELECT.h"

struct Portee;
typedef Portee **PorteeHdl;


// The bar-number band above the staves is built; its callers reach it
// through here.
#include "BreNumerosMesures.h"


// The toolbox's update pump and wait, as its compatibility layer declares
// them.
extern "C" {
}


// Invalidates a rectangle of the dialog's window (the dialog item kit).
#include "Dialogs.h"
