// Editing tools on a Gregorian staff: entering notes and divisiones,
// restyling, erasing and dragging notes, the hit tests of the click
// dispatcher and the help text. Points are layout points (x in the low,
// y in the high 32 bits). Every tool leaves the staff's neume links
// normalised. Main thread only.
#pragma once

#include "BreDocument.h"
#include "TypesPortees.h"

struct Neume;

enum {
    kListeAideGregorien = 1057,
    kCurseurDeplaceNeume = 24
};

int32_t InsereNoteGregorien(SDoc *doc, PorteeHdl portee, int64_t point, uint8_t modeSilence, uint8_t episemaHaut,
                            uint8_t episemaBas, int32_t duree, int8_t alteration, int16_t hampe, uint32_t drapeaux,
                            int16_t couleur);
void CliqueNoteGregorien(SDoc *doc, PorteeHdl portee, int64_t point);
Boolean DeplaceNoteGregorien(SDoc *doc, PorteeHdl portee, int64_t point);
void GommeGregorien(SDoc *doc, PorteeHdl portee, int64_t point);
int32_t GetObjetGregorienPoint(SDoc *doc, PorteeHdl portee, int64_t point);
Boolean EstObjetGregorienPoint(SDoc *doc, PorteeHdl portee, int64_t point);
void AfficheAideGregorien(SDoc *doc, int64_t point, uint8_t insertion);
void SupprimeNoteNeume(PorteeHdl portee, int32_t i);

// The same tools as the click dispatcher reaches them: the note tool (with
// its undo), the drag and the eraser, from a layout position.
void InsereNeume(SDoc *doc, PorteeHdl portee, LongPoint position);
void GlisseNeume(SDoc *doc, PorteeHdl portee, LongPoint position);
void SupprimeNeume(SDoc *doc, PorteeHdl portee, LongPoint position);

// The note of a neume nearest to a point: -1 when none lies within 7
// layout units of its head centre.
int32_t NoteNeumeProche(PorteeHdl portee, const Neume *neume, int64_t point);
// Where a new note at the point would go inside the neume: 0..note count.
int32_t PlaceInsertionNeume(PorteeHdl portee, const Neume *neume, int64_t point);
