// Stand-in of the viewer's audio import until audio files open with their
// tracks: no audio document is read, so the viewer says "bad format".
#include "PlugInChargement.h"

Boolean PlugInImporteAudio(SDoc *doc, const char *chemin)
{
    (void)doc;
    (void)chemin;
    return false;
}
