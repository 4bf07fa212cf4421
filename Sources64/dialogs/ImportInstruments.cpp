// Instrument and staff import. Clashes are found by name without regard
// to letter case; the answer state of the clash alert lives in the caller
// for one command. The other document is read into a hidden record and
// freed at the end of each command. Main thread only.
#include "ImportInstruments.h"
#include "BreSignauxDocument.h"

#include "Alerts.h"
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreRapports.h"
#include "BreAudition.h"
#include "BreCurseurs.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreChaines.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreLois.h"
#include "BreOuvreSauve.h"
#include "BreChoixPorteesParoles.h"
#include "BrePlayKit.h"
#include "BreListes.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "SMISEPAG.h"
#include "TranspositionAttente.h"
#include "TypesPortees.h"

#include <stdio.h>
#include <string.h>

namespace {

// The tag given both to the list of chosen slot numbers and to the table of chosen staves.
const OSType kTagListe = TELO_FOURCC('t', 'i', 'd', 'x');
const int16_t kItemListe = 3, kItemJouer = 4;
// String 257 already reads "None" for the colour buttons: the sound-base
// label has a number of its own.
const int16_t kStrSonBase = 1257, kStrSonPropre = 258, kStrCreePortees = 462;
// The first mask has every bit set but bit 18; the second is bit 3 alone. The wide one is used
// when staves may be added besides the instruments.
const int32_t kMasqueCopieAvecPortees = (int32_t)0xFFFBFFFF, kMasqueInstruments = 8;
const int16_t kActionCopieInstruments = 151, kActionImportePortees = 32;
const int16_t kCurseurFin = 40;

// Alert 200's buttons.
enum { kBoutonAnnule = 1, kBoutonRemplace = 2, kBoutonGarde = 3, kBoutonGardeTous = 4, kBoutonRemplaceTous = 5 };

// The list of the open chooser. It stands at file level because the draw callback receives only
// the dialog and the item number.
ListHandle sListe = nullptr;

// Null for a null record, an index out of range or a record without an instrument table, so
// callers test one result. A slot that is not in use still gives a pointer: `alloue` has to be
// tested apart. The pointer leads into the table itself and is good only while that table stays in
// place.
Instrument *Slot(PartitionHdl p, int16_t i)
{
    return p && i >= 0 && i < (*p)->nbInstruments && (*p)->instruments ? &(*p)->instruments[i] : nullptr;
}

// Copies source instrument `i` into a slot newly taken in `cible` and returns that slot's number,
// or -1 when none could be had.
int16_t NouveauSlot(PartitionHdl source, PartitionHdl cible, int16_t i)
{
    const int16_t k = AlloueInstrument(cible);
    Instrument *d = Slot(cible, k);
    if (!d)
        return -1;
    CopieInstrument(Slot(source, i), d, false);
    // The slot is looked up again after the copy, then given its own number: source slot 2 landing
    // in slot 7 must have index 7, whatever the copy brought along.
    d = Slot(cible, k);
    d->index = (uint16_t)k;
    d->alloue = 1;
    return k;
}

// Overwrites slot `k` in place. The number stays the same, so staves whose indexInstrument is `k`
// play the new instrument without being touched. `k` must be a valid slot, as there is no test
// here.
void RemplaceSlot(PartitionHdl source, PartitionHdl cible, int16_t i, int16_t k)
{
    Instrument *d = Slot(cible, k);
    CopieInstrument(Slot(source, i), d, false);
    d = Slot(cible, k);
    d->index = (uint16_t)k;
    d->alloue = 1;
}

// Asks about a clash while the state asks for it; the state afterwards.
// Returns false on cancel.
Boolean DecideConflit(const char *nom, int16_t *etat)
{
    // An answer given for all clashes ranks at or above kConflitRemplaceTous and is reused without
    // an alert. The lower ones hold for a single clash, so the next clash asks again.
    if (*etat >= kConflitRemplaceTous)
        return true;
    ParamText(nom, "", "", "");
    switch (RapportAlerte(kAlerteConflitInstrument)) {
    case kBoutonAnnule:
        return false;
    case kBoutonRemplace:
        *etat = kConflitRemplace;
        break;
    case kBoutonGarde:
        *etat = kConflitGarde;
        break;
    case kBoutonGardeTous:
        *etat = kConflitGardeTous;
        break;
    case kBoutonRemplaceTous:
        *etat = kConflitRemplaceTous;
        break;
    default:
        break;
    }
    return true;
}

Boolean Remplace(int16_t etat) { return etat == kConflitRemplace || etat == kConflitRemplaceTous; }

// Counts the entries before the -1 mark, or up to the handle's size if there is no mark. Only -1
// ends the list: {4, -2, 9, -1} counts 3. The pointer returned goes stale if the handle moves,
// which is why the callers here keep the count alone and dereference the handle at each access.
int16_t *Entrees(Handle liste, int32_t *n)
{
    *n = 0;
    if (!liste)
        return nullptr;
    int16_t *e = (int16_t *)*liste;
    const int32_t taille = (int32_t)(GetHandleSize(liste) / 2);
    while (*n < taille && e[*n] != -1)
        (*n)++;
    return e;
}

void DessineLigneInstrument(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                            int16_t longueur, ListHandle liste)
{
    DessineCelluleStd(message, selectionne, rect, cellule, offset, longueur, liste);
}

} // namespace

void DessineListeInstruments(DialogPtr dialogue, int16_t item)
{
    (void)item;
    DessineListeSiExiste(dialogue, sListe);
}

// Returns a new handle of slot numbers closed by -1, which the caller must dispose of, or null on
// cancel or failure. OK with nothing selected still gives a handle, holding the mark alone.
Handle DialogueChoixInstruments(PartitionHdl partition, Boolean multiple)
{
    if (!partition)
        return nullptr;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueChoixInstruments, 3, false, false, true, &contexte);
    if (!dialogue)
        return nullptr;
    SetDialogCancelItem(dialogue, 2);
    sListe = CreeListeItem(dialogue, kItemListe, DessineListeInstruments, DessineLigneInstrument, nullptr, nullptr, 0);
    Handle resultat = nullptr;
    if (sListe) {
        if (!multiple)
            (*sListe)->selFlags |= lOnlyOne;
        // Rows and slots drift apart because free slots are skipped: with slots 0 and 2 in use,
        // row 1 stands for slot 2. Column 1 therefore keeps the slot number, and it is read back
        // from there for playing and for the result.
        int16_t ligne = 0;
        for (int16_t i = 0; i < (*partition)->nbInstruments; i++) {
            const Instrument *s = Slot(partition, i);
            if (!s || !s->alloue)
                continue;
            char texte[kMaxTexteCellule + 1];
            snprintf(texte, sizeof texte, "%c%s (%s)", s->batterie ? 'B' : ' ', s->nom,
                     GetChaineApp(s->sonBase ? kStrSonBase : kStrSonPropre));
            AjouteCelluleTexte(sListe, CelluleListe(ligne, 0), texte);
            AjouteCelluleNombre(sListe, CelluleListe(ligne, 1), i);
            ligne++;
        }
        DessineListeInstruments(dialogue, kItemListe);
        int16_t item = 0;
        do {
            // Checked at each turn, since the selection may have changed during the last modal
            // call; the play button is enabled only with a row selected.
            const int16_t choisie = GetLigneSelectionnee(sListe);
            ActiveItem(dialogue, kItemJouer, choisie >= 0 ? 1 : 0);
            Point souris = {0, 0};
            BoucleDialogueModale(&contexte, &item, &souris, nullptr);
            if (item == kItemJouer && GetLigneSelectionnee(sListe) >= 0) {
                StopLecture(false, false);
                const int16_t slot = GetNombreCellule(sListe, CelluleListe(GetLigneSelectionnee(sListe), 1));
                if (Instrument *s = Slot(partition, slot))
                    JoueNoteAudition(s, 48, 40320, true);
            }
        } while (item != 1 && item != 2 && item != kItemAnnule);
        if (item == 1) {
            resultat = NewHandleMem(0, kTagListe);
            Boolean complete = resultat != nullptr;
            for (int16_t l = 0; complete && l < GetNbLignesListe(sListe); l++) {
                Cell c = {l, 0};
                // With false as its first argument, LGetSelect tests this very cell instead of
                // searching on for the next selected one.
                if (!LGetSelect(false, &c, sListe))
                    continue;
                const int16_t slot = GetNombreCellule(sListe, CelluleListe(l, 1));
                complete = TeloAppendPtrToHandle(&slot, resultat, sizeof slot);
            }
            const int16_t fin = -1;
            // The list is read up to its end mark: short of memory, no list.
            if (complete)
                complete = TeloAppendPtrToHandle(&fin, resultat, sizeof fin);
            if (!complete) {
                DisposeHandleMem(resultat);
                resultat = nullptr;
            }
        }
        DisposeListe(&sListe);
    }
    FermeDialogue(&contexte);
    return resultat;
}

// Returns the slot of `cible` that stands for source instrument `i`: a new one when the name is
// unknown there, otherwise the slot already bearing that name, whether it was replaced or kept. -1
// means cancelled, no free slot or bad arguments.
int16_t ImporteInstrument(PartitionHdl source, PartitionHdl cible, int16_t i, int16_t *etat)
{
    const Instrument *s = Slot(source, i);
    if (!s || !cible || !etat)
        return -1;
    char nom[kLongueurNomInstrument];
    snprintf(nom, sizeof nom, "%s", s->nom);
    const int16_t k = ChercheInstrumentParNom(cible, nom, -1);
    if (k < 0)
        return NouveauSlot(source, cible, i);
    if (!DecideConflit(nom, etat))
        return -1;
    if (Remplace(*etat))
        RemplaceSlot(source, cible, i, k);
    return k;
}

// Copies the listed instruments and rewrites the list as it goes, for the caller to create staves
// from. Cancelling a clash stops the loop and sets `annule`, but copies already made stay, and the
// result still reports them.
Boolean CopieInstrumentsChoisis(PartitionHdl source, PartitionHdl cible, Handle liste, int16_t *etat,
                                Boolean *annule)
{
    Boolean copie = false;
    *annule = false;
    int32_t n = 0;
    Entrees(liste, &n);
    for (int32_t e = 0; e < n; e++) {
        const int16_t i = ((int16_t *)*liste)[e];
        const Instrument *s = Slot(source, i);
        if (!s || !s->alloue)
            continue; // a free slot has nothing to copy
        const int16_t k = ChercheInstrumentParNom(cible, s->nom, -1);
        if (k < 0) {
            // The entry changes from a source slot to the slot taken in `cible`: source 3 copied
            // into slot 8 leaves 8 in the list.
            const int16_t nouveau = NouveauSlot(source, cible, i);
            if (nouveau >= 0) {
                ((int16_t *)*liste)[e] = nouveau;
                copie = true;
            }
            continue;
        }
        char nom[kLongueurNomInstrument];
        snprintf(nom, sizeof nom, "%s", s->nom);
        if (!DecideConflit(nom, etat)) {
            *annule = true;
            break;
        }
        // A replaced instrument's entry becomes -2: the caller passes over negative entries, so no
        // staff is created for it, while -1 would have cut the list short.
        if (Remplace(*etat)) {
            RemplaceSlot(source, cible, i, k);
            ((int16_t *)*liste)[e] = -2;
            copie = true;
        }
    }
    return copie;
}

// Returns true when at least one instrument was copied. `source` belongs to `autre`, so that
// document has to stay open until the last copy is made.
Boolean CopieInstrumentsDocument(PartitionHdl cible, Boolean annulable, Boolean creePortees)
{
    SDoc *docCible = cible ? DocumentPane((*cible)->document) : nullptr;
    SDoc *autre = AlloueDocument();
    if (!cible || !autre)
        return false;
    if (OuvreDocument(autre, nullptr, false, kTypeDetecte, 0, false) != 1 || !autre->partitionCourante) {
        LibereDocumentNatif(autre);
        return false;
    }
    PartitionHdl source = autre->partitionCourante;
    Handle liste = DialogueChoixInstruments(source, true);
    if (!liste) {
        LibereDocumentNatif(autre);
        return false;
    }
    // Prepared only once a list was chosen, so backing out of the chooser leaves no undo step, and
    // before the first change to `cible`.
    if (annulable && docCible)
        PrepareUndo(docCible, creePortees ? kMasqueCopieAvecPortees : kMasqueInstruments, kActionCopieInstruments);
    int16_t etat = 0;
    Boolean annule = false;
    const Boolean copie = CopieInstrumentsChoisis(source, cible, liste, &etat, &annule);
    if (!annule && creePortees) {
        int32_t n = 0;
        Entrees(liste, &n);
        Boolean demande = false;
        for (int32_t e = 0; e < n; e++) {
            const int16_t k = ((int16_t *)*liste)[e];
            if (k < 0)
                continue;
            // Asked once, at the first entry that would get a staff; a refusal ends the loop with
            // no staff created.
            if (!demande) {
                if (!RapportQuestion(true, GetChaineApp(kStrCreePortees)))
                    break;
                demande = true;
            }
            const Instrument *slot = Slot(cible, k);
            PorteeHdl portee = CreePortee(cible, slot && slot->batterie ? kPorteeBatterie : kPorteeStandard, 0, true);
            if (!portee)
                break;
            (*portee)->indexInstrument = k;
            char nom[kLongueurNomInstrument];
            // The slot is looked up afresh, as `slot` was obtained before CreePortee worked on the
            // same record.
            snprintf(nom, sizeof nom, "%s", Slot(cible, k)->nom);
            SetNomPortee(portee, nom);
            CalculeAbregePortee(portee);
        }
        // One layout pass after the loop serves all the new staves.
        if (demande && docCible)
            CalculeMiseEnPageDocument(docCible);
    }
    DisposeHandleMem(liste);
    if (docCible)
        SignaleDocumentModifie(docCible, 0);
    LibereDocumentNatif(autre);
    SetCurseur(kCurseurFin);
    return copie;
}

// Appends a copy of `portee` to `cible`, then turns its instrument numbers, which still refer to
// `source`, into slots of `cible`. Passing the same `etat` for each staff lets an answer for all
// clashes carry over from one to the next.
PorteeHdl ImportePortee(PartitionHdl source, PorteeHdl portee, PartitionHdl cible, int16_t *etat)
{
    if (!source || !portee || !cible || !etat)
        return nullptr;
    PorteeHdl copie = DupliquePortee(cible, portee, 0);
    if (!copie) {
        RapportIncoherence("Can't create staff");
        return nullptr;
    }
    (*copie)->lienGroupe = 0;
    (*copie)->identifiant = 0;
    (*copie)->partition = cible;
    (*copie)->roleGroupe = (*portee)->roleGroupe == 2 ? 1 : 0;
    if (!InserePorteeExistante(cible, copie, (*cible)->nbPortees))
        return copie;
    // Takes the inserted copy out again, so a staff whose instruments can't all be matched does
    // not remain. Its index is looked up at that moment rather than remembered.
    auto retire = [&]() {
        SupprimePortee(cible, GetIndexPortee(cible, copie), 0);
        return (PorteeHdl) nullptr;
    };
    const int16_t ancien = (*copie)->indexInstrument;
    // A negative number means the staff has no instrument of its own, and there is nothing to
    // convert.
    if (ancien >= 0) {
        const int16_t nouveau = ImporteInstrument(source, cible, ancien, etat);
        if (nouveau < 0)
            return retire();
        (*copie)->indexInstrument = nouveau;
    }
    // Each percussion line names its own instrument and is converted separately. The line's
    // address is worked out again for the write, because the handle may have moved during the
    // import.
    const int16_t nbLignes = (*copie)->nbLignesPercussion;
    for (int16_t l = 0; l < nbLignes && (*copie)->lignesPercussion; l++) {
        Loi *loi = (Loi *)*(*copie)->lignesPercussion + l;
        const int16_t instrument = loi->instrument;
        if (instrument < 0)
            return retire(); // a line nothing can play
        const int16_t k = ImporteInstrument(source, cible, instrument, etat);
        if (k < 0)
            return retire();
        ((Loi *)*(*copie)->lignesPercussion + l)->instrument = k;
    }
    return copie;
}

// The result tells whether the choice of staves was confirmed, not how many arrived.
Boolean ImportePorteesDocument(SDoc *doc)
{
    PartitionHdl cible = doc ? doc->partitionCourante : nullptr;
    SDoc *autre = AlloueDocument();
    if (!cible || !autre)
        return false;
    if (OuvreDocument(autre, nullptr, false, kTypeDetecte, 0, false) != 1 || !autre->partitionCourante) {
        LibereDocumentNatif(autre);
        return false;
    }
    PartitionHdl source = autre->partitionCourante;
    const int16_t nb = (*source)->nbPortees;
    // One byte per staff, zero meaning not chosen. At least one byte is requested, so that a null
    // pointer can only mean a failed allocation, even with no staves.
    uint8_t *choisies = (uint8_t *)NewPtrMemClear(nb > 0 ? nb : 1, TELO_FOURCC('t', 'i', 'd', 'x'));
    const Boolean confirme = choisies && DialogueChoixPortees(autre, choisies, nb);
    if (confirme) {
        PrepareUndo(doc, kMasqueCopieAvecPortees, kActionImportePortees);
        SuspendLecture(cible);
        // The staff count to return to on failure. New staves go at the end, so removing the last
        // one until the count is back leaves the old ones alone: from 5, with two added before a
        // failure, staves 6 and 5 go.
        const int16_t avant = (*cible)->nbPortees;
        int16_t etat = 0;
        for (int16_t i = 0; i < nb; i++) {
            if (!choisies[i])
                continue;
            if (!ImportePortee(source, (*source)->portees[i], cible, &etat)) {
                // One staff failed: the command adds none.
                while ((*cible)->nbPortees > avant)
                    SupprimePortee(cible, (int16_t)((*cible)->nbPortees - 1), 0);
                break;
            }
        }
        // Reached after a failed import too, since the loop leaves by `break`; each SuspendLecture
        // is thus matched.
        ReprendLecture(cible);
    }
    if (choisies)
        DisposePtrMem((Ptr)choisies);
    LibereDocumentNatif(autre);
    AppliqueTranspositionEnAttente(cible);
    return confirme;
}
