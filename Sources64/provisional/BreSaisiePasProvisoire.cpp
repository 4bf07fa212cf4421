// Weak stand-in for step and held-note entry: insertion as the recording
// would do it, the insertion point moved past what it entered.
#include "BreSaisiePasProvisoire.h"
#include "BrePaletteDuree.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAudition.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreCommandesProvisoire.h"
#include "BreDivers.h"
#include "BreDocument.h"
#include "BreGroupesLies.h"
#include "BreOrdreJeu.h"
#include "BrePlayKit.h"
#include "Portees.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "SSELECT.h"
#include "TempsElements.h"

namespace {
constexpr uint32_t kCrocheEnregistrement = 20160;
constexpr int16_t kActionEntreeNote = 2; // "Add Note" in the undo menu
} // namespace

// As the recording enters a note: the note-values palette's value (an
// eighth chosen first when none is), a staff undo unit, the refused-entry
// flash on failure, the echo, the caret's advance past a new note, the
// redraw and the modified mark.
__attribute__((weak)) int32_t InsereNoteEnregistrement(PorteeHdl portee, int16_t hauteur, int16_t velocite,
                                                       int16_t orthographe, uint32_t temps, Boolean nouvelle,
                                                       Boolean audition)
{
    NoteAppelCommande("InsereNoteEnregistrement", hauteur, velocite, (int32_t)temps, nouvelle);
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition)
        return -1;
    SDoc *doc = DocumentPane((*partition)->document);
    uint32_t duree = GetDureeCourante();
    if (duree < 1) {
        SetDureeCourante(kCrocheEnregistrement);
        duree = GetDureeCourante() ? GetDureeCourante() : kCrocheEnregistrement;
    }
    const int16_t nbMesures = (*partition)->nbMesures;
    const Boolean unite = PrepareUndoPortee(portee, kActionEntreeNote);
    SuspendLecture(partition);
    EltPortee e = {};
    InitElementPortee(portee, &e, (int8_t)hauteur, duree);
    e.velocite = (uint8_t)velocite;
    e.orthographe = (uint8_t)orthographe;
    // A new note where an element starts goes in as a new position before
    // it, not into its chord.
    uint32_t t = temps;
    if (nouvelle && temps > 0) {
        const int32_t k = GetElementAuTemps(portee, temps);
        if (k < (*portee)->nbElements && GetTempsElement(portee, k) == temps)
            t = temps - 1;
    }
    const int32_t i = nouvelle ? InsereElementAuTemps(portee, &e, t, 0, 0, 0) : InsereNote(portee, &e, temps, 0);
    if (i < 0) {
        if (unite)
            OublieDerniereUnit(doc);
        ReprendLecture(partition);
        SignaleRefusInsertion(doc, portee);
        return i;
    }
    if (audition && Prefs.EchoNotePosee && hauteur >= 0)
        JoueNotesMesure(portee, i);
    if (AccrocheAuto() && i < (*portee)->nbElements) {
        ((EltPortee *)*(*portee)->elements)[i].marqueTravail = 1;
        RecalculeGroupesElements(portee, 1);
    }
    // The recording's advance: the caret goes to the tick before the end of
    // a new note or rest, where the next one starts a new position.
    if (nouvelle && doc && i < (*portee)->nbElements)
        SelectionneTempsEtDefile(doc, GetTempsElement(portee, i) + duree - 1, (*portee)->index, 0, 1);
    if (doc)
        RecalculeAffichageDocument(doc);
    if ((*partition)->nbMesures != nbMesures)
        RecalculeSequenceMesures(partition, true);
    ReprendLecture(partition);
    MarqueDocumentModifie(doc, 0);
    return i;
}




