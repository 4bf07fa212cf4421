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

void Note(SDoc *doc, const char *nom)
{
    sJournal.dernier = nom;
    sJournal.nbAppels++;
    sJournal.suiviLecture = GetSuiviLecture(doc);
    sJournal.mesureStricte = Prefs.EditeMesureStrict;
}
} // namespace

JournalOutilsProvisoires *GetJournalOutilsProvisoires(void) { return &sJournal; }
void VideJournalOutilsProvisoires(void) { sJournal = JournalOutilsProvisoires{}; }

PROVISOIRE Boolean SelectionDeplacable(SDoc *doc)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p)
        return false;
    const LongRect s = (*p)->selection;
    if (s.top < 0 || s.right - s.left <= 1)
        return false;
    for (int32_t k = s.top; k <= s.bottom && k < (*p)->nbPortees; k++) {
        int32_t premier = 0, fin = 0;
        if (GetSelectionPortee(p, (int16_t)k, &premier, &fin) && premier < fin)
            return true;
    }
    return false;
}

PROVISOIRE void CompleteClicVuePage(SDoc *doc, const ElementPageMep *, int16_t, ResultatClic *r)
{
    Note(doc, "CompleteClicVuePage");
    ResultatObjetPage trouve;
    if (r && doc && FenetreEnModePage(doc) && ObjetSousSouris(doc, r->pointFenetre, &trouve, 0))
        r->indexPage = (int16_t)trouve.page;
}
PROVISOIRE void DialogueObjetMesure(SDoc *doc, PorteeHdl, int32_t) { Note(doc, "DialogueObjetMesure"); }
PROVISOIRE void MenuObjetMesure(SDoc *doc, PorteeHdl, int32_t) { Note(doc, "MenuObjetMesure"); }
