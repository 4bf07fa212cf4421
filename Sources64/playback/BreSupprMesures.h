// Bar deletion: a range of bars removed from a score with everything
// anchored in it, the document's views, the play order and the current bar
// following. A playing score is suspended around the change, which is one
// undo unit. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;

// What a deletion removes besides the bars themselves.
enum : uint32_t {
    kSupprElements = 0x1,      // elements (audio of audio staves) and curve points
    kSupprTextes = 0x2,
    kSupprDiagrammes = 0x10,
    kSupprGraphiques = 0x20,
    kSupprNuances = 0x40,
    kSupprEffets = 0x80,
    kSupprContenus = 0xFF,
    kSupprRenvois = 0x200,     // jump and repeat marks, with the play order
    kSupprMesuresPortee = 0x800, // key signatures and clefs of each staff
    kSupprTout = 0xFFFFFFFF
};

// Removes `nombre` bars from `premiere` (from 0). Staves inside the score's
// selected staff range lose their contents only with `dedans`, the others
// only with `dehors`; with `renumerote` the bars leave the bar table.
void SupprimeMesures(PartitionHdl partition, int16_t premiere, int16_t nombre, Boolean dedans, Boolean dehors,
                     uint32_t contenu, Boolean renumerote);
// One bar removed from everything, as one undo unit.
void SupprimeMesure(SDoc *doc, int16_t mesure);

// The dialog's answers: item 3 the bar count, item 4 the first bar (from 1),
// boxes 7 and 8 the staves inside and outside the selection, 9 the marks,
// 10 the per-staff bar records.
struct ValeursSupprimeMesures {
    int32_t nombre;
    int32_t premiere;
    Boolean dedans, dehors, renvois, mesuresPortee;
};
// Until the dialog exists, a script plays the user's part: it gets the
// values the dialog would show, may change them, and answers true for OK.
// Without a script the dialog itself asks.
typedef Boolean (*ScriptSupprimeMesures)(ValeursSupprimeMesures *valeurs);
void SetScriptSupprimeMesures(ScriptSupprimeMesures script);
Boolean DialogueSupprimeMesures(SDoc *doc);
