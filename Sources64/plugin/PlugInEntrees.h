// The viewer's entry points, called by its host (the jukebox pane, or an
// outside program that loads the viewer library): the life cycle of the
// viewer, its geometry, drawing, and the services it asks of the host,
// each with a fixed answer that a host may replace. Also exported with C
// linkage from the viewer library. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;
struct EntreeJukebox;
struct GrafPort;

#pragma pack(push, 1)
// The host window as the viewer sees it: its port (in a small block), an
// origin always 0, the right and bottom edges, and the clip rectangle.
struct FenetrePlugIn {
    GrafPort **port;
    int16_t origineH, origineV;
    int16_t droite, bas;
    int16_t clipHaut, clipGauche, clipBas, clipDroite;
};
#pragma pack(pop)

// The host window's right and bottom edges (0 without a window).
int16_t PlugInDroiteFenetre(const EtatPlugIn *etat);
int16_t PlugInBasFenetre(const EtatPlugIn *etat);
