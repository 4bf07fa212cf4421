// Stand-in for the import's report of inconsistencies in a MusicXML file
// ("Orphan tie" and the like): nothing is shown, the last text and a count
// are kept. Main thread only.
#pragma once

#include <stdint.h>

void SignaleIncoherenceMusicXML(const char *texte);
// How many reports since the last reset, and the last text ("" none).
int32_t GetNbIncoherencesMusicXML(void);
const char *GetDerniereIncoherenceMusicXML(void);
void RemetIncoherencesMusicXML(void);
