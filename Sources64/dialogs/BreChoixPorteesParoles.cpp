// The chooser among the lyrics staves (see BreChoixPorteesParoles.h).
#include "BreChoixPorteesParoles.h"
#include "BreQuestionsImport.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreChoixPortees.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreParoles.h"
#include "Dialogs.h"
#include "Memory.h"
#include "Portees.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

// Gathers the staves whose ligneParolesPresente is set and lets the user pick one in a modal list,
// with a preview of its lyrics that follows the selection. The first DialogueChoixPortees returns
// a handle, null or the kToutesPorteesParoles marker; the second calls it and turns that answer
// into one byte per staff. The second is also registered at startup, through kChoixParoles, as the
// chooser the export calls. The drawing and key callbacks reach the list through sListe, which is
// valid only while the dialog is open.
enum {
    kDialogueParoles = 1082,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemListe = 3,
    kItemToutes = 4,
    kItemApercu = 5,
    // How far OK and Cancel close up when the all-staves button is hidden.
    kRapprochement = 32
};

const size_t kApercuMax = 240;

ListHandle sListe = nullptr;

void DessineListe(DialogPtr dialogue, int16_t) { DessineListeSiExiste(dialogue, sListe); }

// The arrows and type-ahead move the list's selection; Return and Escape
// stay the dialog's.
Boolean FiltreTouches(ContexteDialogue *, EventRecord *evenement, int16_t *)
{
    return TraiteToucheListeDialogue(sListe, evenement);
}

std::vector<PorteeHdl> PorteesParoles(PartitionHdl s)
{
    std::vector<PorteeHdl> v;
    for (int16_t i = 0; s && i < (*s)->nbPortees; i++) {
        PorteeHdl p = (*s)->portees[i];
        if (p && (*p)->ligneParolesPresente)
            v.push_back(p);
    }
    return v;
}

// The first bytes of the staff's whole lyrics, "..." after a long text.
std::string Apercu(PorteeHdl p)
{
    std::string texte;
    Handle h = p ? ConstruitTexteParolesHandle(p, 1, true) : nullptr;
    if (h) {
        // The text is copied into the string before the handle is disposed of here; the limit
        // counts bytes, not characters.
        const Size n = GetTailleHandle(h);
        texte.assign(*h, *h + (n < (Size)kApercuMax ? n : (Size)kApercuMax));
        if (n >= (Size)kApercuMax)
            texte += "...";
        DisposeHandleMem(h);
    }
    return texte;
}

} // namespace

PorteeHdl DialogueChoixPortees(PartitionHdl s, Boolean tous, Boolean sansDialogue)
{
    const std::vector<PorteeHdl> v = PorteesParoles(s);
    // A single lyrics staff comes back as its own handle even with sansDialogue, so the marker is
    // returned only when there are at least two.
    if (v.size() < 2)
        return v.empty() ? nullptr : v[0];
    if (sansDialogue)
        return kToutesPorteesParoles;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueParoles, 3, false, false, true, &contexte);
    if (!dialogue)
        return nullptr;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    contexte.filtre = FiltreTouches;
    if (SDoc *doc = DocumentPane((*s)->document))
        SetTitreDialogue(dialogue, doc->titreFenetre[0] ? doc->titreFenetre : doc->titre);
    // Without the all-staves button, Cancel moves 32 to the right and OK 32 to the left, which
    // brings them 64 closer.
    if (!tous) {
        MontreItem(dialogue, kItemToutes, 0);
        DecaleItem(dialogue, kItemAnnuler, kRapprochement, 0);
        DecaleItem(dialogue, kItemOK, -kRapprochement, 0);
    }
    sListe = CreeListeItem(dialogue, kItemListe, DessineListe, nullptr, nullptr, nullptr, 0);
    if (!sListe) {
        FermeDialogue(&contexte);
        return nullptr;
    }
    (*sListe)->selFlags = lOnlyOne;
    // The staff that sings most is the likely one: it comes selected.
    size_t plein = 0;
    // Starting at -1 lets the first staff win even with no syllables, and the strict comparison
    // keeps the earlier staff on a tie: counts of 12, 30 and 30 select row 1.
    int32_t syllabes = -1;
    for (size_t i = 0; i < v.size(); i++) {
        AjouteCelluleFin(sListe, LigneListePortee(v[i], "").c_str());
        const int32_t n = CompteSyllabesPortee(v[i]);
        if (n > syllabes) {
            syllabes = n;
            plein = i;
        }
    }
    LDoDraw(true, sListe);
    SelectLigne(sListe, (int16_t)plein);
    SetTexteItem(dialogue, kItemApercu, Apercu(v[plein]).c_str());
    DessineListe(dialogue, kItemListe);

    // montree is the row whose lyrics are on show, so the preview is rebuilt only when the
    // selection really changes.
    int16_t item = 0, montree = (int16_t)plein;
    do {
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        if (item == kItemListe && ClicListe(sListe, kItemListe, false, souris))
            item = kItemOK;
        // Checked after every event and not only after clicks, because the arrows and type-ahead
        // move the selection too.
        const int16_t ligne = GetLigneSelectionnee(sListe);
        if (ligne >= 0 && (size_t)ligne < v.size() && ligne != montree) {
            montree = ligne;
            SetTexteItem(dialogue, kItemApercu, Apercu(v[(size_t)ligne]).c_str());
        }
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule && !(tous && item == kItemToutes));
    const int16_t ligne = GetLigneSelectionnee(sListe);
    PorteeHdl choix = nullptr;
    // The loop ends on this item only when tous is set, so the marker cannot be returned to a
    // caller that did not offer it.
    if (item == kItemToutes)
        choix = kToutesPorteesParoles;
    else if (item == kItemOK && ligne >= 0 && (size_t)ligne < v.size())
        choix = v[(size_t)ligne];
    DisposeListe(&sListe);
    FermeDialogue(&contexte);
    return choix;
}

Boolean DialogueChoixPortees(DocumentModele *doc, uint8_t *choisies, int16_t nb)
{
    PartitionHdl s = doc ? doc->partitionCourante : nullptr;
    if (!s || !choisies || nb <= 0)
        return false;
    // Cleared before asking, so a cancelled choice leaves the whole array at 0.
    memset(choisies, 0, (size_t)nb);
    // The answer may be the marker, which is not a real handle: below it is only compared, never
    // dereferenced.
    PorteeHdl choix = DialogueChoixPortees(s, true, false);
    if (!choix)
        return false;
    Boolean une = false;
    // Bounded by both the array and the score: with nb 8 and 5 staves, bytes 5 to 7 keep their 0.
    for (int16_t i = 0; i < nb && i < (*s)->nbPortees; i++) {
        PorteeHdl p = (*s)->portees[i];
        choisies[i] = p && (choix == kToutesPorteesParoles ? (*p)->ligneParolesPresente != 0 : p == choix) ? 1 : 0;
        une = une || choisies[i];
    }
    // Still false when the chosen staff lies at or beyond nb, since no byte was set for it.
    return une;
}

namespace {
// The MIDI export asks this list for the lyrics staves it writes.
Boolean ChoisitPorteesParolesExport(DocumentModele *doc, uint8_t *choisies, int16_t nb)
{
    return DialogueChoixPortees(doc, choisies, nb);
}
// Registered by address, so the table has static storage; the initializer below makes the call as
// the program starts, and its comma expression supplies the bool.
const ChoixImport kChoixParoles = {nullptr, nullptr, ChoisitPorteesParolesExport, nullptr};
[[maybe_unused]] const bool sChoixParolesInstalle = (InstalleChoixImport(&kChoixParoles), true);
} // namespace
