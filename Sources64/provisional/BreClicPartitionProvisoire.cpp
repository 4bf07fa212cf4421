// Stand-in tools of the click dispatcher: each notes its call. Weak,
// provisional.
#include "BreClicPartitionProvisoire.h"

#include "BreDiagramme.h"
#include "BreDocument.h"
#include "SCONTENU.h"
#include "SSELECT.h"
#include "BreSelection.h"
#include "BREPOBJ.h"
#include "BreHitPortee.h"
#include "SVUEPAGE.h"
#include "InsertionMesuresProvisoire.h"
#include "Preferences.h"
#include "SVUEPAGESuivi.h"

#define PROVISOIRE __attribute__((weak))

namespace {
JournalOutilsProvisoires sJournal;

// Keeps the pointer nom itself, not a copy, so the string must outlive the journal's use, as the
// literals below do.
void Note(SDoc *doc, const char *nom)
{
    sJournal.dernier = nom;
    sJournal.nbAppels++;
    // Both settings are copied at call time; changing them later leaves the record as it was.
    sJournal.suiviLecture = GetSuiviLecture(doc);
    sJournal.mesureStricte = Prefs.EditeMesureStrict;
}
} // namespace

JournalOutilsProvisoires *GetJournalOutilsProvisoires(void) { return &sJournal; }
// Clears in place: a pointer from GetJournalOutilsProvisoires stays valid and then reads a null
// name and zero counts.
void VideJournalOutilsProvisoires(void) { sJournal = JournalOutilsProvisoires{}; }

PROVISOIRE void DialogueObjetMesure(SDoc *doc, PorteeHdl, int32_t) { Note(doc, "DialogueObjetMesure"); }
PROVISOIRE void MenuObjetMesure(SDoc *doc, PorteeHdl, int32_t) { Note(doc, "MenuObjetMesure"); }
