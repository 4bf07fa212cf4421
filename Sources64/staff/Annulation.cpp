// Undo units of a document. Main thread only; restoring runs inside
// SuspendLecture/ReprendLecture on the score. A unit owns every handle it
// holds; clearing it frees them all.
#include "Annulation.h"
#include "BreSignauxDocument.h"
#include "BREPOBJ.h"
#include "BreDocumentModele.h"
#include "BreVuesModele.h"
#include "BreRapports.h"
#include "BreDocumentNatif.h"
#include "MenuItems.h"
#include "Menus.h"
#include "BreSignauxPortees.h"
#include "BreEditionTexte.h"
#include "BreChaines.h"
#include "TeloTypes.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreLiaison.h"
#include "MarquesPartition.h"
#include "BrePartitionNatif.h"
#include "BrePlayKit.h"
#include "BrePorteeNatif.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Paths.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "SCONTENU.h"
#include "SMISEPAG.h"
#include "SSELECT.h"
#include "StandardFile.h"
#include "TablesMesures.h"
#include "TempoMaps.h"
#include "TimeManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <ctime>
#include <sys/stat.h>

// Keeps a ring of document states for undo and redo, and writes the same ring to a block that can
// stand in a history file. A prepare call copies the parts of the score named by a mask before
// they change; restoring puts the copy back and leaves the replaced state in the same slot. A
// unit's etat is 0 when empty, 1 when it can be undone and 2 when it can be redone. With
// multi-level undo the document's index points at the next slot to fill, otherwise it stays on the
// single unit. The action's name is set after the prepare call, because it goes to the most recent
// unit.
static const int16_t kStrErreurCopie = 403;
static const int16_t kStrDe = 721;
static const int16_t kListeActions = 1002;
static const int16_t kListeMenus = 1008;
static const OSType kTagMiseEnPage = TELO_FOURCC('e', 'm', 'u', 't');
static const OSType kTagTextesEnTete = TELO_FOURCC('p', 'r', 'c', 'o');
static const int16_t kToutesZonesRestaurees = 15; // every zone of the document window

// With multi-level undo off the ring has one level, so stepping either way from slot 0 gives slot
// 0 again.
int16_t GetNbNiveauxAnnulation(void) { return Prefs.AnnulationsMultiples ? GetNbNiveauxPreference() : 1; }

static Boolean Multiples(void) { return Prefs.AnnulationsMultiples != 0; }

// Steps forward round the ring: with 20 levels, 18 gives 19 and 19 gives 0.
int16_t GetUnitSuivante(int16_t i)
{
    const int16_t n = GetNbNiveauxAnnulation();
    return (int16_t)(i + 1 >= n ? 0 : i + 1);
}

// The reverse step: with 20 levels, 0 gives 19. It finds the newest unit, which lies just behind
// the index.
int16_t GetUnitPrecedente(int16_t i)
{
    const int16_t n = GetNbNiveauxAnnulation();
    return (int16_t)(i - 1 < 0 ? n - 1 : i - 1);
}

// The unit that undo works on: the most recent with multi-level undo, else
// the one at the current index.
static int16_t IndexDerniere(DocumentModele *doc)
{
    // A successful capture moves the index on in multi-level mode, so the newest unit is one step
    // back; in single-level mode the index does not move.
    return Multiples() ? GetUnitPrecedente(doc->indexAnnulation) : doc->indexAnnulation;
}

static Boolean EstModePage(PartitionHdl partition) { return partition && (*partition)->modeAffichage == 1; }

// Frees all that the unit holds and leaves it empty but usable. Code that moves a handle out of a
// unit must null the unit's field first, or the handle is freed here while its new owner still
// uses it.
static void EffaceUnit(UnitPreserve *u)
{
    if (u->copiePartition) {
        (*u->copiePartition)->document = nullptr;
        // The unit's own mask is passed, since it names the parts that were copied into this
        // score.
        LiberePartiesPartition(u->copiePartition, (int32_t)u->masque);
        DisposeHandleMem((Handle)u->copiePartition);
    }
    if (u->copiePortee)
        DisposePortee((PorteeHdl)u->copiePortee);
    DisposeVues(u->listeVues);
    LibereContenuVue(&u->vue);
    DisposeHandleMem(u->miseEnPage);
    DisposeHandleMem(u->textesEnTete);
    // Wipes the pointers just freed and sets etat to 0, which is how the rest of the code
    // recognises an empty slot.
    memset(u, 0, sizeof *u);
    u->action = 1;
    // -3 lies below -2, the lowest position RestaureUnitPreserve accepts, so it stands for no
    // recorded view.
    u->positionVue = -3;
}

int32_t EffaceUnitCourante(DocumentModele *doc)
{
    if (doc) {
        SignaleActiviteDocument(doc);
        EffaceUnit(&doc->unites[doc->indexAnnulation]);
    }
    return 1;
}

// Drops the newest capture. In multi-level mode the index steps back first and stays there, so
// with the index at 4, slot 3 is cleared and is the next one filled.
void OublieDerniereUnit(DocumentModele *doc)
{
    if (!doc)
        return;
    SignaleActiviteDocument(doc);
    if (Multiples())
        doc->indexAnnulation = GetUnitPrecedente(doc->indexAnnulation);
    EffaceUnit(&doc->unites[doc->indexAnnulation]);
}

// Walks the whole array rather than the levels in use, so units beyond the current number of
// levels go too.
int32_t EffaceUnitsDocument(DocumentModele *doc)
{
    if (!doc)
        return 1;
    for (UnitPreserve &u : doc->unites)
        EffaceUnit(&u);
    doc->indexAnnulation = 0;
    return 1;
}

// Clears the units in state 2 wherever they lie in the ring. The null test sits in the loop
// condition, so a null document does nothing.
int32_t EffaceUnitsRefaire(DocumentModele *doc)
{
    for (int k = 0; doc && k < kNbUnitesAnnulation; k++)
        if (doc->unites[k].etat == 2)
            EffaceUnit(&doc->unites[k]);
    return 1;
}

// Once the file holds the present state, going back to any kept state makes the document differ
// from it. Each filled unit is therefore marked modified, whatever it recorded at capture.
void MarqueUnitsApresSauvegarde(DocumentModele *doc)
{
    for (int k = 0; doc && k < kNbUnitesAnnulation; k++)
        if (doc->unites[k].etat != 0)
            doc->unites[k].modifie = 1;
}

// Page mode and the other display modes keep their positions in separate fields;
// RestaureUnitPreserve writes back to the matching one.
static int16_t PositionVueDocument(DocumentModele *doc)
{
    return EstModePage(doc->partitionCourante) ? doc->vueCourante : doc->positionVueAutres;
}

// True as soon as one staff has its chantee flag set; a null score gives false.
static Boolean PartitionChantee(PartitionHdl partition)
{
    for (int16_t i = 0; partition && i < (*partition)->nbPortees; i++)
        if ((*(*partition)->portees[i])->chantee)
            return true;
    return false;
}

// The document parts named by the mask bits that are no score parts.
static void CopiePartiesDocument(DocumentModele *doc, int32_t masque, UnitPreserve *u)
{
    // If the allocation fails the field stays null and the unit is still used: restoring then
    // leaves the page settings as they are. The header texts below follow the same rule.
    if (masque & kMasqueMiseEnPage) {
        u->miseEnPage = NewHandleMem(sizeof(ReglagesPartition), kTagMiseEnPage);
        if (u->miseEnPage)
            memcpy(*u->miseEnPage, &doc->natif.reglages[0], sizeof(ReglagesPartition));
    }
    if (masque & kMasqueTextesEnTete) {
        u->textesEnTete = NewHandleMem(sizeof doc->natif.titres, kTagTextesEnTete);
        if (u->textesEnTete)
            memcpy(*u->textesEnTete, doc->natif.titres, sizeof doc->natif.titres);
    }
    if (masque & kMasqueVues) {
        u->listeVues = doc->vues ? DupliqueVues(doc->vues) : nullptr;
        // This assignment copies the structure as it is. The contents must then be duplicated,
        // because EffaceUnit later releases them as the unit's own; if that fails, the field is
        // emptied.
        u->vue = doc->vueParDefaut;
        if (!DupliqueContenuVue(&u->vue)) {
            LibereContenuVue(&u->vue);
            memset(&u->vue, 0, sizeof u->vue);
        }
    }
}

// Captures the current score and the masked document parts. The unit is built in a local and
// stored only on success, so a failure leaves *unit untouched. In multi-level mode success also
// advances the ring index, even when the target lies outside the ring, so a caller that wants the
// index kept must save it.
Boolean ConstruitUnitPreserve(DocumentModele *doc, int32_t masque, int16_t action, UnitPreserve *unit)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    UnitPreserve u;
    memset(&u, 0, sizeof u);
    GetDateTime(&u.date);
    u.jouee = EstPartitionJouee(partition) ? 1 : 0;
    u.modifie = doc->modifie;
    u.chantee = PartitionChantee(partition);
    u.selection = (*partition)->selection;
    u.aSelection = 1;
    // Copies stay in memory however the digital tracks are kept.
    const uint8_t memoire = Prefs.memoireVirtuelle;
    Prefs.memoireVirtuelle = 0;
    u.copiePartition = DupliquePartition(partition, masque);
    // The preference is put back before the result is tested, so the failure path restores it too.
    Prefs.memoireVirtuelle = memoire;
    if (!u.copiePartition) {
        RapportErreurGraveStr(kStrErreurCopie);
        return false;
    }
    (*u.copiePartition)->document = nullptr;
    u.etat = 1;
    u.masque = (uint32_t)masque;
    u.action = action;
    CopiePartiesDocument(doc, masque, &u);
    u.positionVue = PositionVueDocument(doc);
    *unit = u;
    // Only a finished capture moves the index; after a failure the current slot stays the next one
    // to fill.
    if (Multiples())
        doc->indexAnnulation = GetUnitSuivante(doc->indexAnnulation);
    return true;
}

// Opening a unit: the note audition stops, the unit at the current index and
// every redoable unit go.
static void OuvreUnit(DocumentModele *doc)
{
    SignaleActiviteDocument(doc);
    // Once the ring has gone full circle, the slot at the index holds the oldest unit, which makes
    // room here for the new one.
    EffaceUnitCourante(doc);
    // Redo units describe states that followed the old course of changes; a new change makes them
    // unreachable, so they go.
    EffaceUnitsRefaire(doc);
}

// Must be called before the change, since the copy is taken from the score as it stands. On false
// there is nothing to undo for this action, but the slot and the redoable units have already been
// cleared.
Boolean PrepareUndo(DocumentModele *doc, int32_t masque, int16_t action)
{
    if (!doc)
        return false;
    OuvreUnit(doc);
    MarqueChangementDocument(doc);
    SignaleAnnulationChangee();
    return ConstruitUnitPreserve(doc, masque, action, &doc->unites[doc->indexAnnulation]);
}

// Fills a one-staff unit with a copy of the staff; false when it cannot be
// copied.
static Boolean RemplitUnitPortee(DocumentModele *doc, PorteeHdl portee, int16_t action, UnitPreserve *unit)
{
    // As in ConstruitUnitPreserve, a local is filled first and stored only on success. Unlike it,
    // this function never moves the ring index; PrepareUndoPortee does that itself. The staff must
    // belong to a score, because its partition is read without a test.
    UnitPreserve u;
    memset(&u, 0, sizeof u);
    PartitionHdl partition = (*portee)->partition;
    // The identifier finds the staff again when the unit comes back from a
    // file, where the staff's index is not kept.
    if ((*portee)->identifiant == 0)
        (*portee)->identifiant = (int32_t)NouvelIdentifiant(doc);
    u.jouee = EstPartitionJouee(partition) ? 1 : 0;
    u.modifie = doc->modifie;
    u.chantee = (*portee)->chantee;
    u.selection = (*partition)->selection;
    u.aSelection = 1;
    PorteeHdl copie = DupliquePortee(nullptr, portee, 0);
    if (!copie) {
        RapportErreurGraveStr(kStrErreurCopie);
        return false;
    }
    (*copie)->partition = nullptr;
    u.copiePortee = (Handle)copie;
    GetDateTime(&u.date);
    // This mask replaces a caller's choice of parts: the unit holds one staff in copiePortee and
    // no score copy, and copiePortee is what RestaureUnitPreserve tests to tell the two kinds
    // apart.
    u.masque = kMasqueUnitPortee;
    u.etat = 1;
    u.action = action;
    u.positionVue = PositionVueDocument(doc);
    *unit = u;
    return true;
}

// The light form of PrepareUndo for a change within one staff: only that staff is copied. It
// returns false for a null staff or one that is not attached to a score with a document.
Boolean PrepareUndoPortee(PorteeHdl portee, int16_t action)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    DocumentModele *doc = partition ? (*partition)->document : nullptr;
    if (!doc)
        return false;
    OuvreUnit(doc);
    MarqueChangementPartition(partition);
    if (!RemplitUnitPortee(doc, portee, action, &doc->unites[doc->indexAnnulation]))
        return false;
    if (Multiples())
        doc->indexAnnulation = GetUnitSuivante(doc->indexAnnulation);
    // Comes after the index has advanced, because the name goes to the newest unit, which is
    // looked up one step behind the index.
    SetNomDerniereActionPortee(portee);
    SignaleAnnulationChangee();
    return true;
}

// The index of the staff a one-staff copy replaces: the staff of the same
// identifier, else the copy's own index; -1 when there is none.
static int16_t IndexPorteeUnit(PartitionHdl partition, PorteeHdl copie)
{
    // The identifier is tried first because staves may have been reordered since: a copy taken at
    // index 2 whose staff now stands at 4 gives 4. An identifier of 0 means none and skips the
    // search.
    const int32_t identifiant = (*copie)->identifiant;
    for (int16_t i = 0; identifiant != 0 && i < (*partition)->nbPortees; i++)
        if ((*(*partition)->portees[i])->identifiant == identifiant)
            return i;
    // The stored index is only a fallback and is checked against the present number of staves, as
    // some may have been removed.
    const int16_t i = (*copie)->index;
    return i >= 0 && i < (*partition)->nbPortees ? i : -1;
}

// Requests the view to show after a restore. The given position counts only in page mode; the
// other modes ask for the default view.
static void SelectionneVueUnit(DocumentModele *doc, PartitionHdl partition, int16_t position)
{
    doc->vueCourante = kVueAucune;
    SignaleVueARestaurer(doc, EstModePage(partition) ? position : (int16_t)kVueParDefaut);
}

// Puts the score back to the state held in one slot. The order matters: the present state is
// captured for redo before anything is replaced, then views, page settings, score parts and
// selection come back, and last the slot is emptied and takes the captured state. On return the
// index stands on that slot, and the caller sets the slot's etat to show whether it now undoes or
// redoes.
void RestaureUnitPreserve(DocumentModele *doc, int16_t index)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || index < 0 || index >= kNbUnitesAnnulation)
        return;
    SignaleActiviteDocument(doc);
    UnitPreserve *u = &doc->unites[index];
    SuspendLecture(partition);
    const Boolean joueeMaintenant = EstPartitionJouee(partition);
    const Boolean unitPortee = u->copiePortee != nullptr;
    // Playback continues only if the unit was itself captured during playback. A one-staff unit
    // also stops it when a staff of the score, or the copy, has the chantee flag.
    if (joueeMaintenant &&
        (!u->jouee || (unitPortee && (PartitionChantee(partition) || u->chantee))))
        StopLecture(0, 0);

    // The state before the undo, which redo will need. It is built without
    // moving the ring's index.
    UnitPreserve avant;
    memset(&avant, 0, sizeof avant);
    Boolean refaire = false;
    if (Prefs.AutoriseRefaire) {
        // ConstruitUnitPreserve advances the index in multi-level mode; it is saved here and put
        // back after the build.
        const int16_t index0 = doc->indexAnnulation;
        if (unitPortee) {
            // Finds the staff that the copy is about to replace, so that redo can bring that same
            // staff back.
            const int16_t i = IndexPorteeUnit(partition, (PorteeHdl)u->copiePortee);
            refaire = i >= 0 && RemplitUnitPortee(doc, (*partition)->portees[i], u->action, &avant);
        } else {
            // The unit's own mask is used again, so the redo copy covers the same parts that this
            // restore replaces.
            refaire = ConstruitUnitPreserve(doc, (int32_t)u->masque, u->action, &avant);
        }
        doc->indexAnnulation = index0;
        u = &doc->unites[index];
        // The action text goes along, so the menu names the same action for undo and for redo.
        if (refaire)
            memcpy(avant.texteAction, u->texteAction, sizeof avant.texteAction);
    }
    // The modified mark returns with the state. Undoing after a save finds units marked 1 by
    // MarqueUnitsApresSauvegarde, so a document just saved becomes modified again.
    if (u->modifie != doc->modifie) {
        if (u->modifie)
            SignaleDocumentModifie(doc, 0);
        else
            doc->modifie = 0;
    }
    // For units that carry no views: only the position comes back, and only when it was recorded
    // (-2 or more) and differs from the current one.
    if (!u->listeVues && u->positionVue >= -2 && u->positionVue != doc->vueCourante && !(u->masque & kMasqueVues)) {
        if (EstModePage(partition))
            SelectionneVueUnit(doc, partition, u->positionVue);
        else
            doc->positionVueAutres = u->positionVue;
    }
    // Selecting the restored view applies its page settings and titles:
    // the unit's own copies of those come after.
    if (u->masque & kMasqueVues) {
        // The document's own views are freed before the unit's take their place. The redo unit
        // already holds duplicates of them, made above.
        SupprimeToutesVues(doc);
        LibereContenuVue(&doc->vueParDefaut);
        doc->vues = u->listeVues;
        // Ownership has passed to the document; without this, and the wipe of u->vue below,
        // EffaceUnit would free views that the document now uses.
        u->listeVues = nullptr;
        doc->vueParDefaut = u->vue;
        memset(&u->vue, 0, sizeof u->vue);
        SelectionneVueUnit(doc, partition, u->positionVue);
    }
    if (u->miseEnPage)
        RemplaceReglagesPartition(&doc->natif.reglages[0], (const ReglagesPartition *)*u->miseEnPage);
    if (u->textesEnTete)
        memcpy(doc->natif.titres, *u->textesEnTete, sizeof doc->natif.titres);

    // Bar checks stay off while the score is between two states; CheckNbMesures runs once they are
    // back on.
    SuspendVerifMesures();
    if (u->copiePartition) {
        // The masked parts of the live score are released first, because the transfer puts the
        // copied parts in their place.
        LiberePartiesPartition(partition, (int32_t)u->masque);
        TransferePartiesPartition(u->copiePartition, partition, (int32_t)u->masque);
        (*partition)->document = doc;
        // The transfer moves what the score uses and leaves the rest (the
        // tempo maps among them) in the copy: free it with the copy.
        (*u->copiePartition)->document = nullptr;
        LiberePartiesPartition(u->copiePartition, (int32_t)u->masque);
        DisposeHandleMem((Handle)u->copiePartition);
        u->copiePartition = nullptr;
        RecalculeGeometriePortees(partition);
        // The views keep their own bar tables: bring them to the restored
        // bar count and time signatures.
        SynchroniseMesuresVues(doc);
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
        if (u->jouee && !EstPartitionJouee(partition))
            LibereTempoMaps(partition);
    } else if (unitPortee) {
        PorteeHdl copie = (PorteeHdl)u->copiePortee;
        const int16_t i = IndexPorteeUnit(partition, copie);
        // When no staff matches, the score is left as it is and the copy stays with the unit, so
        // EffaceUnit frees it below.
        if (i >= 0) {
            PorteeHdl ancienne = (*partition)->portees[i];
            (*partition)->portees[i] = copie;
            (*copie)->partition = partition;
            (*copie)->index = i;
            // The copy now belongs to the score, so the unit must forget it before it is cleared.
            // The staff it replaced is freed only after it has left the score's table.
            u->copiePortee = nullptr;
            DisposePortee(ancienne);
            FinChangementPartition(partition, 1);
            RecalculeGeometriePortees(partition);
            MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
            LibereTempoMaps(partition);
        }
    }
    // The selection (the caret of step entry) comes back to where it was
    // before the change: undoing entered notes puts the caret where they
    // began, redoing them after them.
    if (u->aSelection && u->selection.top < (*partition)->nbPortees && u->selection.bottom < (*partition)->nbPortees)
        (*partition)->selection = u->selection;
    // The restored staves carry their element marks: the selection's flags
    // follow them.
    RecalculeMarquesPartition(partition);
    // The slot is emptied before it takes the redo state, since the assignment overwrites its
    // handles without freeing them. From then on the slot owns the handles held in avant.
    EffaceUnit(u);
    if (refaire)
        *u = avant;
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    ReprendVerifMesures();
    CheckNbMesures(partition);
    // After a multi-level undo this slot is both the next to redo and the next to be overwritten
    // by a new change.
    doc->indexAnnulation = index;
    MarqueChangementDocument(doc);
    ReprendLecture(partition);
}

// The window shows the state an undo or redo gave back: the title (its
// modified mark), the whole content, the scroll bars and the menus.
static void MontreEtatRestaure(DocumentModele *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (partition) {
        // The caret given back stays in sight.
        const LongRect &s = (*partition)->selection;
        // A selection less than 3 wide counts as a caret: 10 to 12 scrolls into view, 10 to 13
        // does not. A negative left edge is raised to 0.
        if (s.top >= 0 && s.top < (*partition)->nbPortees && s.right - s.left < 3)
            SignaleCaretADefiler(doc, (int16_t)s.top, (uint32_t)std::max<int32_t>(0, s.left));
        SignaleTitreAMettreAJour(doc);
        SignaleContenuAMettreAJour(doc, kToutesZonesRestaurees);
        // The navigation bars lie outside the content area: their bar
        // totals follow the restored score only when drawn again.
        SignaleEtatRestaure(doc);
    }
    SignaleAnnulationChangee();
}

// Undoes one step. Multi-level example: with the index at 3, slot 2 is restored, becomes state 2,
// and the index ends at 2; RefaitDerniereAction then restores slot 2 and moves the index back to
// 3.
void AnnuleDerniereAction(DocumentModele *doc)
{
    if (!doc || !doc->partitionCourante)
        return;
    // A link tool waiting for its second click starts over: the start it
    // had may be what this undoes.
    SuspendOutilLiaison();
    PartitionHdl partition = doc->partitionCourante;
    const Boolean jouee = EstPartitionJouee(partition);
    // RestaureUnitPreserve suspends and resumes as well; this outer pair covers the whole step,
    // with the change of etat, and is used only when the score was playing at the start.
    if (jouee)
        SuspendLecture(partition);
    const uint32_t etatApres = Prefs.AutoriseRefaire ? 2 : 0;
    if (Multiples()) {
        const int16_t index = GetUnitPrecedente(doc->indexAnnulation);
        // Only state 1 is accepted, so undo stops at an empty slot and does not run round the ring
        // into redoable units.
        if (doc->unites[index].etat == 1) {
            RestaureUnitPreserve(doc, index);
            doc->unites[index].etat = etatApres;
            if (etatApres == 0)
                EffaceUnit(&doc->unites[index]);
        }
    } else {
        const int16_t index = doc->indexAnnulation;
        const uint32_t etat = doc->unites[index].etat;
        if (etat == 1 || etat == 2) {
            // The slot now holds the state from before this call, so a second call brings it back:
            // etat goes 1, 2, 1 while redo is allowed.
            RestaureUnitPreserve(doc, index);
            // Single-level undo toggles: undoing the undo redoes.
            doc->unites[index].etat = etat == 2 ? 1 : etatApres;
            if (doc->unites[index].etat == 0)
                EffaceUnit(&doc->unites[index]);
        }
    }
    if (jouee)
        ReprendLecture(partition);
    MontreEtatRestaure(doc);
}

void RefaitDerniereAction(DocumentModele *doc)
{
    if (!doc)
        return;
    SuspendOutilLiaison();
    const int16_t index = doc->indexAnnulation;
    // The index itself marks the next redo, because undo left it on the slot it restored. Any
    // other state there means nothing to redo, and only the display is refreshed.
    if (doc->unites[index].etat == 2) {
        RestaureUnitPreserve(doc, index);
        doc->unites[index].etat = 1;
        // Steps past the redone unit, which makes it the newest again for the next undo.
        if (Multiples())
            doc->indexAnnulation = GetUnitSuivante(index);
    }
    MontreEtatRestaure(doc);
}

// The result points into the document's ring, so a later capture or clear changes what it shows.
// For a document it is never null, but it may be an empty unit; callers test etat.
UnitPreserve *GetDerniereUnit(DocumentModele *doc)
{
    if (!doc)
        return nullptr;
    SignaleActiviteDocument(doc);
    return &doc->unites[IndexDerniere(doc)];
}

int16_t GetActionDerniereUnit(DocumentModele *doc)
{
    UnitPreserve *u = GetDerniereUnit(doc);
    return u ? u->action : 0;
}

// Action texts keep 63 bytes, cut at a character boundary.
static void CopieTexteAction(char *cible, const char *texte)
{
    size_t n = strlen(texte);
    if (n > sizeof(((UnitPreserve *)nullptr)->texteAction) - 1) {
        n = sizeof(((UnitPreserve *)nullptr)->texteAction) - 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. If a two-byte letter sits at
        // offsets 62 and 63, the limit of 63 lands on its second byte, n drops to 62 and the
        // letter is left out whole.
        while (n > 0 && ((unsigned char)texte[n] & 0xC0) == 0x80)
            n--;
    }
    memcpy(cible, texte, n);
    cible[n] = 0;
}

// Call it after the matching prepare call, or the text lands on the previous action. A null text
// empties the name.
void SetNomDerniereAction(DocumentModele *doc, const char *texte)
{
    UnitPreserve *u = GetDerniereUnit(doc);
    if (u)
        CopieTexteAction(u->texteAction, texte ? texte : "");
}

void AjouteNomDerniereAction(DocumentModele *doc, const char *texte)
{
    UnitPreserve *u = GetDerniereUnit(doc);
    if (!u || !texte)
        return;
    // Room for two full texts: the precision limits the added part to the size of the field, and
    // CopieTexteAction then cuts the joined text to fit.
    char tout[2 * sizeof u->texteAction + 1];
    snprintf(tout, sizeof tout, "%s%.*s", u->texteAction, (int)sizeof u->texteAction, texte);
    CopieTexteAction(u->texteAction, tout);
}

static DocumentModele *DocumentPortee(PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    return partition ? (*partition)->document : nullptr;
}

// " of 'name'", or nothing for a staff without a name.
static Boolean TexteNomPortee(PorteeHdl portee, char *texte, size_t taille)
{
    // False leaves the buffer unwritten, so callers may use the text only when this returns true.
    if (!portee || (*portee)->nom[0] == 0)
        return false;
    snprintf(texte, taille, " %s '%s'", GetChaineApp(kStrDe), (*portee)->nom);
    return true;
}

void SetNomDerniereActionPortee(PorteeHdl portee)
{
    char texte[300];
    if (TexteNomPortee(portee, texte, sizeof texte))
        SetNomDerniereAction(DocumentPortee(portee), texte);
}

void AjouteNomDerniereActionPortee(PorteeHdl portee)
{
    char texte[300];
    if (TexteNomPortee(portee, texte, sizeof texte))
        AjouteNomDerniereAction(DocumentPortee(portee), texte);
}

void SetNomDerniereActionPorteeIndex(PartitionHdl partition, int16_t i)
{
    if (partition && i >= 0 && i < (*partition)->nbPortees)
        SetNomDerniereActionPortee((*partition)->portees[i]);
}

// The description is built from the staff as it is at the time of the call, so an element must
// still be there when its action is named.
void SetNomDerniereActionElement(PorteeHdl portee, int32_t i)
{
    DocumentModele *doc = DocumentPortee(portee);
    if (!doc)
        return;
    char description[512];
    SignaleDescriptionElement(portee, i, description, sizeof description);
    SetNomDerniereAction(doc, description);
}

void SetNomDerniereActionElementIndex(PartitionHdl partition, int16_t iPortee, int32_t i)
{
    if (partition && iPortee >= 0 && iPortee < (*partition)->nbPortees)
        SetNomDerniereActionElement((*partition)->portees[iPortee], i);
}

void SetNomDerniereActionTexte(const char *texte, PorteeHdl portee)
{
    DocumentModele *doc = DocumentPortee(portee);
    if (!doc)
        return;
    char description[512];
    // The description is asked for with element index -1, so no element of the staff is named by
    // its number.
    SignaleDescriptionElement(portee, -1, description, sizeof description);
    char tout[1024];
    snprintf(tout, sizeof tout, " %s %s", texte ? texte : "", description);
    SetNomDerniereAction(doc, tout);
}

// "<prefix> <action name><action text>". The lookups share one buffer:
// the prefix is copied before the name is looked up.
void GetTexteUnitPreserve(const UnitPreserve *u, int16_t prefixe, char *texte, size_t taille)
{
    // Without this test, the length limit of size minus one would become -1 and the closing zero
    // would have no room.
    if (taille == 0)
        return;
    char debut[256];
    snprintf(debut, sizeof debut, "%s", GetIndChaineUTF(kListeMenus, prefixe));
    // Made whole first, then cut to the caller's buffer on a character.
    char tout[1024];
    const int n = snprintf(tout, sizeof tout, "%s %s%s", debut, GetIndChaineUTF(kListeActions, u->action), u->texteAction);
    // snprintf returns the length it wanted, which can exceed the buffer: 1500 is brought down to
    // the 1023 bytes really present, and a negative result counts as empty.
    const int32_t lg = CoupeTexteUTF8(tout, n < 0 ? 0 : n < (int)sizeof tout ? n : (int)sizeof tout - 1,
                                      (int32_t)taille - 1);
    memcpy(texte, tout, (size_t)lg);
    texte[lg] = 0;
}

// Fills the text of the undo menu item and returns whether there is something to undo. In
// single-level mode the same item offers redo, with prefix 2, once the unit is in state 2.
Boolean GetTexteMenuAnnuler(DocumentModele *doc, char *texte, size_t taille)
{
    UnitPreserve *u = GetDerniereUnit(doc);
    int16_t prefixe = 0;
    if (u && u->etat == 1)
        prefixe = 1;
    else if (u && u->etat == 2 && !Multiples())
        prefixe = 2;
    if (prefixe == 0) {
        snprintf(texte, taille, "%s", GetIndChaineUTF(kListeMenus, 3));
        return false;
    }
    GetTexteUnitPreserve(u, prefixe, texte, taille);
    return true;
}

Boolean GetTexteMenuRefaire(DocumentModele *doc, char *texte, size_t taille)
{
    // Redo has its own item only in multi-level mode; in single-level mode GetTexteMenuAnnuler
    // covers it.
    if (doc && Multiples() && Prefs.AutoriseRefaire) {
        SignaleActiviteDocument(doc);
        const UnitPreserve *u = &doc->unites[doc->indexAnnulation];
        if (u->etat == 2) {
            GetTexteUnitPreserve(u, 2, texte, taille);
            return true;
        }
    }
    snprintf(texte, taille, "%s", GetIndChaineUTF(kListeMenus, 4));
    return false;
}

// ---------------------------------------------------------------------------
// Units block

static const int32_t kMarqueurUnits = 0x1562;
static const int32_t kMarqueurUnitsMax = 0x1664;
static const uint16_t kVersionUnits = 0x9960;
static const int32_t kTailleNomUnit = 256;

// Writes one slot in the order in which LitUnit reads it, so the two must change together. Each
// optional part is preceded by a byte, 1 or 0; an empty slot is its zero etat and nothing more.
static void EcritUnit(DocumentModele *doc, const UnitPreserve *u)
{
    WriteShort((int32_t)(u->etat & 0xFFFF));
    if ((u->etat & 0xFFFF) == 0)
        return;
    WriteShort(kMarqueurUnits);
    WriteShort((int32_t)(u->masque & 0xFFFF));
    WriteShort(u->action);
    // The 16-bit field above cannot hold the whole mask: it follows the
    // action text as "/" and eight hexadecimal digits.
    char nom[sizeof u->texteAction + 16];
    // A mask of 0x12345 is written as "/00012345". The 16 bytes added to the buffer hold the
    // slash, the eight digits and the closing zero after a text of full length.
    snprintf(nom, sizeof nom, "%.*s/%08x", (int)strnlen(u->texteAction, sizeof u->texteAction - 1),
             u->texteAction, (unsigned)u->masque);
    WriteString(nom);
    WriteLong((int32_t)u->date);
    WriteShort(u->positionVue);
    WriteCar(u->copiePartition ? 1 : 0);
    if (u->copiePartition)
        EcritPartitionNatif(u->copiePartition, false, 0);
    WriteShort(kMarqueurUnits);
    WriteCar(u->copiePortee ? 1 : 0);
    if (u->copiePortee) {
        // The staff writer reads the score's settings through the staff.
        PorteeHdl copie = (PorteeHdl)u->copiePortee;
        (*copie)->partition = doc->partitionCourante;
        WritePortee(copie);
        (*copie)->partition = nullptr;
    }
    // The flag follows the mask and not the list, because a unit may cover the views while its
    // list is null; the default view is written in both cases.
    WriteCar(u->masque & kMasqueVues ? 1 : 0);
    if (u->masque & kMasqueVues) {
        EcritVues(u->listeVues);
        EcritVue(&u->vue);
    }
    WriteCar(u->miseEnPage ? 1 : 0);
    if (u->miseEnPage)
        EcritReglagesPage((const ReglagesPartition *)*u->miseEnPage);
    WriteCar(u->textesEnTete ? 1 : 0);
    if (u->textesEnTete)
        for (int k = 0; k < kNbBlocsEnTete; k++)
            EcritBlocEnTete((const TexteTitre *)*u->textesEnTete + k);
}

// Writes the whole ring. A null document still gives a complete block, with index 0 and empty
// slots. The write version and the LZW mode are global settings, so their previous values are put
// back at the end.
int32_t SauveUnitsPreserve(DocumentModele *doc)
{
    SignaleUnitsPreserve(true);
    const uint16_t version = SetVersionEcriture(kVersionUnits);
    // The marker stays outside the LZW coding: readers test it before they
    // switch the coding on.
    WriteShort(kMarqueurUnits);
    const uint8_t lzw = SetModeLZW(1);
    WriteShort(kVersionUnits);
    WriteShort(doc ? doc->indexAnnulation : 0);
    WriteShort(kNbUnitesAnnulation);
    for (int k = 0; k < kNbUnitesAnnulation; k++) {
        if (doc) {
            EcritUnit(doc, &doc->unites[k]);
        } else {
            WriteShort(0);
        }
    }
    SignaleUnitsPreserve(false);
    SetModeLZW(lzw);
    SetVersionEcriture(version);
    return 1;
}

// Splits "text/xxxxxxxx" into the action text and the full mask; false when
// the name carries no mask.
static Boolean DecoupeNomUnit(char *nom, UnitPreserve *u)
{
    // The mask is found by counting from the end, so an action text may itself contain a slash.
    // "Move/0000002f" has 13 characters: the slash is at 4, the text becomes "Move" and the mask
    // 0x2f. The name is cut only after all eight digits have proved valid.
    const size_t n = strlen(nom);
    if (n <= 8 || nom[n - 9] != '/')
        return false;
    uint32_t masque = 0;
    for (size_t k = n - 8; k < n; k++) {
        const char c = nom[k];
        uint32_t v;
        if (c >= '0' && c <= '9')
            v = (uint32_t)(c - '0');
        else if (c >= 'a' && c <= 'f')
            v = (uint32_t)(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            v = (uint32_t)(c - 'A' + 10);
        else
            return false;
        masque = masque << 4 | v;
    }
    nom[n - 9] = 0;
    u->masque = masque;
    snprintf(u->texteAction, sizeof u->texteAction, "%s", nom);
    return true;
}

// Reads one unit entry into `u`; *garder says whether it may enter the ring.
// False when the block cannot be followed any further.
static Boolean LitUnit(UnitPreserve *u, Boolean *garder, Boolean *resultat)
{
    // Sets the same empty values as EffaceUnit, so the caller can clear the unit whatever point
    // the reading reaches. On false the parts already read stay in the unit, and
    // ChargeUnitsPreserve frees them.
    memset(u, 0, sizeof *u);
    u->action = 1;
    u->positionVue = -3;
    u->etat = (uint32_t)LitU16();
    *garder = true;
    if (u->etat == 0)
        return !DonneesEpuisees();
    const int32_t marqueur = LitU16();
    if (marqueur < kMarqueurUnits || marqueur > kMarqueurUnitsMax) {
        RapportIncoherence("ChargeUnitsPreserve bad data");
        return false;
    }
    // Provisional mask, sign-extended from 16 bits: 0x8001 becomes 0xFFFF8001. The full mask in
    // the name replaces it; without one the unit is still read to its end, so the next entry is
    // found, but is not kept.
    u->masque = (uint32_t)(int32_t)(int16_t)LitU16();
    u->action = (int16_t)LitI16();
    char nom[kTailleNomUnit];
    if (!ReadString(nom, sizeof nom))
        return false;
    *garder = DecoupeNomUnit(nom, u);
    u->date = LitU32();
    // A unit read from a file counts as modified, so restoring it marks the document modified.
    u->modifie = 1;
    u->positionVue = (int16_t)LitI16();
    if (LitU8() != 0) {
        PartitionHdl lue = NouvellePartitionVide(nullptr);
        if (!lue)
            return false;
        (*lue)->valeurMesures = 0xFFFF;
        *resultat = LitPartitionNatif(nullptr, lue, false) != 0;
        if (!DonneesEpuisees()) {
            // The score is read into a temporary one, and only the parts named by the mask are
            // duplicated into the unit. The temporary score is then freed whether or not the copy
            // succeeded.
            u->copiePartition = DupliquePartition(lue, (int32_t)u->masque);
            if (u->copiePartition)
                (*u->copiePartition)->document = nullptr;
        }
        DisposePartition(lue);
    }
    const int32_t marqueur2 = LitU16();
    if (marqueur2 < kMarqueurUnits || marqueur2 > kMarqueurUnitsMax) {
        RapportIncoherence("ChargeUnitsPreserve bad data");
        return false;
    }
    if (LitU8() != 0) {
        PartitionHdl lue = NouvellePartitionVide(nullptr);
        if (!lue)
            return false;
        PorteeHdl portee = ReadPortee(lue, true, 161280);
        if (portee && !DonneesEpuisees()) {
            // The staff read belongs to the temporary score and goes with it, so the unit keeps a
            // detached duplicate.
            PorteeHdl copie = DupliquePortee(nullptr, portee, 0);
            if (copie) {
                (*copie)->partition = nullptr;
                u->copiePortee = (Handle)copie;
            }
        }
        DisposePartition(lue);
        if (!portee)
            return false;
    }
    if (LitU8() != 0) {
        Handle vues = LitVues();
        // On failure the list is freed here because the unit does not hold it yet; whatever was
        // read into u->vue is left to the caller's clear.
        if (!vues || !LitVue(&u->vue)) {
            DisposeVues(vues);
            return false;
        }
        // An empty list is stored as null, the same form that CopiePartiesDocument gives a
        // document without views.
        if (GetNbVuesHandle(vues) > 0) {
            u->listeVues = vues;
        } else {
            DisposeVues(vues);
        }
    }
    if (LitU8() != 0) {
        u->miseEnPage = NewHandleMem(sizeof(ReglagesPartition), kTagMiseEnPage);
        if (!u->miseEnPage)
            return false;
        // Defaults go in first, so a setting that the reader does not fill still has a defined
        // value.
        InitReglagesPartition((ReglagesPartition *)*u->miseEnPage, kReglagesPrincipal);
        LitReglagesPage((ReglagesPartition *)*u->miseEnPage);
    }
    if (LitU8() != 0) {
        u->textesEnTete = NewHandleMemClear(kNbBlocsEnTete * sizeof(TexteTitre), kTagTextesEnTete);
        if (!u->textesEnTete)
            return false;
        for (int k = 0; k < kNbBlocsEnTete; k++)
            LitBlocEnTete((TexteTitre *)*u->textesEnTete + k);
    }
    return !DonneesEpuisees();
}

// Replaces the document's ring with the block being read. The ring is cleared first, so a refused
// marker also leaves it empty. With `tolerant`, the other markers of the accepted range are read
// through to move past the block, but their units are dropped.
Boolean ChargeUnitsPreserve(DocumentModele *doc, Boolean tolerant)
{
    EffaceUnitsDocument(doc);
    const int32_t marqueur = LitU16();
    if (marqueur < kMarqueurUnits || marqueur > kMarqueurUnitsMax || (!tolerant && marqueur != kMarqueurUnits))
        return false;
    const Boolean garderBloc = marqueur == kMarqueurUnits;
    const uint8_t lzw = SetModeLZW(1);
    const uint16_t versionBloc = (uint16_t)LitU16();
    const uint16_t version = SetVersionLecture(versionBloc);
    const int32_t index = LitI16();
    const int32_t nombre = LitI16();
    SignaleUnitsPreserve(true);
    // A block version above the current format is refused before any unit is read.
    Boolean ok = !DonneesEpuisees() && versionBloc <= kVersionFormatCourante;
    Boolean resultat = true;
    // Entries beyond the ring's size are read as well and then cleared, since the entries follow
    // one another without a stored length. A negative count reads none.
    for (int32_t k = 0; ok && k < nombre; k++) {
        UnitPreserve u;
        Boolean garder = false;
        ok = LitUnit(&u, &garder, &resultat);
        if (ok && garder && garderBloc && k < kNbUnitesAnnulation) {
            EffaceUnit(&doc->unites[k]);
            // The assignment hands the handles over to the ring, so the local unit must not be
            // cleared on this branch; the other branch frees what was read.
            doc->unites[k] = u;
        } else {
            EffaceUnit(&u);
        }
    }
    SignaleUnitsPreserve(false);
    SetModeLZW(lzw);
    SetVersionLecture(version);
    if (!ok) {
        // A block that breaks off leaves no units at all rather than part of a ring.
        EffaceUnitsDocument(doc);
        return false;
    }
    // An index outside the array, or one from a block whose units were dropped, falls back to 0.
    doc->indexAnnulation = (int16_t)(index >= 0 && index < kNbUnitesAnnulation && garderBloc ? index : 0);
    return resultat;
}

// ---------------------------------------------------------------------------
// History files

static const char kExtensionHistorique[] = "data.history";
// When set, this clock replaces the system time in MaintenantUnix, which gives the age limit for
// history files.
static int64_t (*sHorlogeHistorique)(void);

void SetHorlogeHistorique(int64_t (*horloge)(void)) { sHorlogeHistorique = horloge; }

static int64_t MaintenantUnix(void) { return sHorlogeHistorique ? sHorlogeHistorique() : (int64_t)time(nullptr); }

const char *GetDossierHistoriqueUndo(void)
{
    // The path sits in a static buffer that each call rewrites, so callers use it at once or copy
    // it.
    static char dossier[kLongueurCheminMax + 16];
    const char *reglages = GetDossierReglages();
    if (!reglages)
        return nullptr;
    // The name is joined without a separator, so the settings path must already end with one. A
    // result as long as the buffer or longer was cut, and is refused.
    if ((size_t)snprintf(dossier, sizeof dossier, "%sHistory/", reglages) >= sizeof dossier)
        return nullptr;
    struct stat st;
    // A missing folder is created with mode 0700, which gives access to its owner alone.
    if (stat(dossier, &st) != 0 && mkdir(dossier, 0700) != 0)
        return nullptr;
    return dossier;
}

void GetNomHistoriqueUndo(DocumentModele *doc, char *nom, size_t taille)
{
    // The identifier tells apart documents with the same title: title "Suite" with 0x1a2b gives
    // "Suite_00001a2b.data.history".
    snprintf(nom, taille, "%s_%08x.%s", doc->titre, (unsigned)doc->natif.idHistorique, kExtensionHistorique);
}

static Boolean CheminHistorique(DocumentModele *doc, char *chemin, size_t taille)
{
    const char *dossier = GetDossierHistoriqueUndo();
    char nom[kLongueurCheminMax + 32];
    GetNomHistoriqueUndo(doc, nom, sizeof nom);
    // A title is a file name: one that reaches into another folder is refused.
    return dossier && strchr(nom, '/') == nullptr && (size_t)snprintf(chemin, taille, "%s%s", dossier, nom) < taille;
}

Boolean SauveHistoriqueUndo(DocumentModele *doc)
{
    if (!doc)
        return false;
    // The identifier is drawn at the first save and kept in the document. 0 means that there is no
    // history, so a tick count of 0 is replaced by 1.
    if (doc->natif.idHistorique == 0)
        doc->natif.idHistorique = (uint32_t)TickCount();
    if (doc->natif.idHistorique == 0)
        doc->natif.idHistorique = 1;
    char chemin[2 * kLongueurCheminMax], temporaire[2 * kLongueurCheminMax + 16];
    if (!CheminHistorique(doc, chemin, sizeof chemin))
        return false;
    // The previous file stays until the new one is complete.
    snprintf(temporaire, sizeof temporaire, "%s.tmp", chemin);
    // The "x" in the mode asks for a file that does not exist yet, so one left by an interrupted
    // save has to go first.
    SupprimeFichier(temporaire);
    if (!OpenFile(temporaire, "wbx")) {
        CloseFile();
        return false;
    }
    SauveUnitsPreserve(doc);
    const Boolean ok = !GetFileError();
    // Closing comes first in the test, so it happens even after a write error. The rename runs
    // only when both writing and closing succeeded; otherwise the temporary file is removed and
    // the earlier history stays.
    if (!CloseFile() || !ok || RenommeFichier(temporaire, chemin) != 0) {
        SupprimeFichier(temporaire);
        return false;
    }
    return true;
}

Boolean ChargeHistoriqueUndo(DocumentModele *doc)
{
    if (!doc || doc->natif.idHistorique == 0)
        return false;
    char chemin[2 * kLongueurCheminMax];
    if (!CheminHistorique(doc, chemin, sizeof chemin) || !OpenFile(chemin, "rb"))
        return false;
    DebutLectureBornee();
    // Not tolerant: a history file must start with the exact marker that SauveUnitsPreserve
    // writes.
    const Boolean ok = ChargeUnitsPreserve(doc, false);
    CloseFile();
    return ok;
}

// Walks the history files, calling the procedure with each one's path until
// it answers false; false when the History folder is not available.
static Boolean ParcourtHistoriques(Boolean (*proc)(const char *chemin, void *contexte), void *contexte)
{
    const char *dossier = GetDossierHistoriqueUndo();
    if (!dossier)
        return false;
    char motif[kLongueurCheminMax + 32];
    snprintf(motif, sizeof motif, "%s*.%s", dossier, kExtensionHistorique);
    TeloFindFileRec rec;
    memset(&rec, 0, sizeof rec);
    // The record size is filled in after the wipe and before the first search call, which receives
    // the record.
    rec.recordSize = kTeloFindFileRecordSize;
    for (Boolean trouve = TeloFindFirstFile(motif, &rec); trouve; trouve = TeloFindNextFile(&rec)) {
        if (rec.foundAttributes & kTeloAttrFolder)
            continue;
        char chemin[kLongueurCheminMax + 512];
        snprintf(chemin, sizeof chemin, "%s%s", dossier, rec.name);
        if (!proc(chemin, contexte))
            break;
    }
    // Reached on every way out of the loop, also when the procedure stops the walk early.
    TeloFindClose(&rec);
    return true;
}

// Passed through the walk: the latest file time to delete, where 0 means every file, and whether
// at least one file was deleted.
struct PurgeHistoriques {
    int64_t date;
    Boolean supprime;
};

static Boolean SupprimeSiAncien(const char *chemin, void *contexte)
{
    PurgeHistoriques *purge = (PurgeHistoriques *)contexte;
    const int64_t t = TeloGetFileTime(chemin);
    // A file time of 0 or less is treated as unknown and the file is kept, even when every file is
    // to go. The limit itself is included.
    if (t > 0 && (purge->date == 0 || t <= purge->date)) {
        printf("DeleteUndoHistoryFileFromDate: deleting file '%s'\n", chemin);
        if (SupprimeFichier(chemin) == 0)
            purge->supprime = true;
    }
    return true;
}

// Returns true only if a file was really removed; an absent folder and a folder without matching
// files both give false.
Boolean DeleteUndoHistoryFileFromDate(int64_t date)
{
    PurgeHistoriques purge = {date, false};
    ParcourtHistoriques(SupprimeSiAncien, &purge);
    return purge.supprime;
}

Boolean SupprimeHistoriqueUndoAvant(int64_t date)
{
    return GetDossierHistoriqueUndo() ? DeleteUndoHistoryFileFromDate(date) : false;
}

static Boolean NoteExistence(const char *, void *contexte)
{
    *(Boolean *)contexte = true;
    // One file answers the question, so the walk stops there.
    return false;
}

Boolean ExisteHistoriqueUndo(void)
{
    Boolean existe = false;
    ParcourtHistoriques(NoteExistence, &existe);
    return existe;
}

void PurgeHistoriqueUndoSortie(void)
{
    // Mode 2 keeps no history between sessions: the date 0 passed below selects every history
    // file.
    if (Prefs.modeDeleteUnites == 2 && GetDossierHistoriqueUndo())
        DeleteUndoHistoryFileFromDate(0);
}

static void PurgeSortie(void) { PurgeHistoriqueUndoSortie(); }

void InitHistoriqueUndo(void)
{
    if (Prefs.modeDeleteUnites == 1 && GetDossierHistoriqueUndo()) {
        // 30 days take 2,592,000 seconds off the current time. The product is made in 64 bits
        // because 32 bits would overflow beyond 24,855 days.
        const int64_t limite = MaintenantUnix() - (int64_t)Prefs.nbDaysBeforeDeleteUnitsPreserve * 86400;
        // A limit before 1970 would read as "every file".
        if (limite > 0)
            DeleteUndoHistoryFileFromDate(limite);
    }
    static Boolean enregistre = false;
    // Repeated calls register the exit procedure once. It is registered whatever the mode, and the
    // mode is tested at exit, so a preference changed during the session is honoured.
    if (!enregistre) {
        enregistre = true;
        atexit(PurgeSortie);
    }
}
