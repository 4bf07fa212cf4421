// Undo units of a document. Main thread only; restoring runs inside
// SuspendLecture/ReprendLecture on the score.
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocumentNatif.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BrePartitionNatif.h"
#include "BrePlayKit.h"
#include "BrePorteeNatif.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TimeManager.h"

#include <cstdio>
#include <cstring>

// Keeps snapshots of the masked parts of a score in a ring held by the document record, and saves
// or loads that ring through the current file. PrepareUndo fills the slot at indexAnnulation and
// advances the index; undo swaps the score with the slot before the index and steps back; redo
// swaps with the slot at the index and steps forward. A slot's etat is 0 when empty, 1 when it can
// be undone and 2 when it can be redone. Score copies belong to their slot until they are moved or
// cleared.
static const int16_t kNiveaux = 8;
static const int16_t kStrErreurCopie = 403;

int16_t GetNbNiveauxAnnulation(void) { return kNiveaux; }

// The index wraps within the kNiveaux slots: 7 is followed by 0, and Precedent takes 0 back to 7.
static int16_t Suivant(int16_t i) { return (int16_t)(i + 1 >= kNiveaux ? 0 : i + 1); }
static int16_t Precedent(int16_t i) { return (int16_t)(i - 1 < 0 ? kNiveaux - 1 : i - 1); }

static void EffaceUnit(UnitPreserve *u)
{
    if (u->copiePartition) {
        (*u->copiePartition)->document = nullptr;
        // The mask must still be in the unit here: it tells which parts the snapshot owns. The
        // record is zeroed after both copies are freed.
        LiberePartiesPartition(u->copiePartition, (int32_t)u->masque);
        DisposeHandleMem((Handle)u->copiePartition);
    }
    DisposeHandleMem(u->copiePortee);
    memset(u, 0, sizeof *u);
    u->action = 1;
    u->positionVue = -3;
}

int32_t EffaceUnitCourante(SDoc *doc)
{
    if (doc)
        EffaceUnit(&doc->unites[doc->indexAnnulation]);
    return 1;
}

int32_t EffaceUnitsDocument(SDoc *doc)
{
    if (!doc)
        return 1;
    for (UnitPreserve &u : doc->unites)
        EffaceUnit(&u);
    doc->indexAnnulation = 0;
    return 1;
}

// A new change makes the redoable states stale, because they were taken from a score that no
// longer exists in that form.
int32_t EffaceUnitsRefaire(SDoc *doc)
{
    for (int k = 0; doc && k < kNbUnitesAnnulation; k++)
        if (doc->unites[k].etat == 2)
            EffaceUnit(&doc->unites[k]);
    return 1;
}

// The unit is built in a local record and stored at the end, so a failed copy leaves both the
// target and the index as they were. The target is overwritten without being freed: clear it
// first, or pass an empty one.
Boolean ConstruitUnitPreserve(SDoc *doc, int32_t masque, int16_t action, UnitPreserve *unit)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    UnitPreserve u;
    memset(&u, 0, sizeof u);
    GetDateTime(&u.date);
    u.jouee = EstPartitionJouee(partition) ? 1 : 0;
    u.modifie = doc->modifie;
    u.copiePartition = DupliquePartition(partition, masque);
    if (!u.copiePartition) {
        ErreurGraveStr(kStrErreurCopie);
        return false;
    }
    (*u.copiePartition)->document = nullptr;
    u.etat = 1;
    u.masque = (uint32_t)masque;
    u.action = action;
    u.positionVue = doc->vueCourante;
    *unit = u;
    // Advancing here makes this slot the one that undo finds before the index.
    // RestaureUnitPreserve has to put the index back for that reason.
    doc->indexAnnulation = Suivant(doc->indexAnnulation);
    return true;
}

Boolean PrepareUndo(SDoc *doc, int32_t masque, int16_t action)
{
    if (!doc)
        return false;
    EffaceUnitCourante(doc);
    EffaceUnitsRefaire(doc);
    // The slot's address is taken before the call moves the index. If the copy fails, the slot
    // stays empty and the index does not move.
    return ConstruitUnitPreserve(doc, masque, action, &doc->unites[doc->indexAnnulation]);
}

void RestaureUnitPreserve(SDoc *doc, int16_t index)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || index < 0 || index >= kNbUnitesAnnulation)
        return;
    UnitPreserve *u = &doc->unites[index];
    SuspendLecture(partition);
    // Playback stops only when the score is playing now but was not when the snapshot was taken.
    if (u->jouee == 0 && EstPartitionJouee(partition))
        StopLecture(0, 0);
    // The state before the undo, which redo will need. It is built without
    // moving the ring's index.
    UnitPreserve avant;
    memset(&avant, 0, sizeof avant);
    int16_t index0 = doc->indexAnnulation;
    // The present state is copied with the unit's own mask, before any part is freed, so that the
    // two snapshots can be swapped. If the copy fails, the restore still goes ahead but the slot
    // ends up empty.
    Boolean refaire = ConstruitUnitPreserve(doc, (int32_t)u->masque, u->action, &avant);
    doc->indexAnnulation = index0;
    u = &doc->unites[index];
    if (refaire)
        memcpy(avant.texteAction, u->texteAction, sizeof avant.texteAction);
    // The modified flag goes back with the score, so undoing the first change to an unmodified
    // document makes it unmodified again.
    if (u->modifie != doc->modifie) {
        if (u->modifie)
            MarqueDocumentModifie(doc, 0);
        else
            doc->modifie = 0;
    }
    if (u->copiePartition) {
        // Bar checks stay suspended while the score has lost its old parts and the bar tables of
        // the views do not match it yet.
        SuspendVerifMesures();
        // The old parts are freed first because the transfer overwrites most of the fields without
        // freeing them.
        LiberePartiesPartition(partition, (int32_t)u->masque);
        // The transfer also copies the snapshot's null document pointer, which is why the score's
        // own is set again just after.
        TransferePartiesPartition(u->copiePartition, partition, (int32_t)u->masque);
        (*partition)->document = doc;
        // The moved parts now belong to the score, so just the snapshot's record is freed. Its
        // pointer is then nulled, or EffaceUnit below would use a freed handle.
        DisposeHandleMem((Handle)u->copiePartition);
        u->copiePartition = nullptr;
        RecalculeGeometriePortees(partition);
        // The views keep their own bar tables: bring them to the restored
        // bar count and time signatures.
        SynchroniseMesuresVues(doc);
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
        ReprendVerifMesures();
    }
    EffaceUnit(u);
    if (refaire)
        *u = avant;
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    CheckNbMesures(partition);
    // The index ends on the restored slot: undo leaves it there, and redo advances it afterwards.
    doc->indexAnnulation = index;
    ReprendLecture(partition);
}

void AnnuleDerniereAction(SDoc *doc)
{
    if (!doc)
        return;
    int16_t index = Precedent(doc->indexAnnulation);
    // An empty slot or one already undone ends the chain, which also stops undo from going round
    // the ring twice. With index 3, slot 2 is restored, the index becomes 2 and slot 2 turns
    // redoable.
    if (doc->unites[index].etat != 1)
        return;
    RestaureUnitPreserve(doc, index);
    // Redo is allowed: the unit now holds the state the undo replaced.
    doc->unites[index].etat = doc->unites[index].copiePartition ? 2 : 0;
}

void RefaitDerniereAction(SDoc *doc)
{
    if (!doc || doc->unites[doc->indexAnnulation].etat != 2)
        return;
    int16_t index = doc->indexAnnulation;
    RestaureUnitPreserve(doc, index);
    doc->unites[index].etat = 1;
    // The slot just redone is now before the index, where the next undo looks for it.
    doc->indexAnnulation = Suivant(index);
}

// The slot is returned whatever its state, so a caller has to look at etat to know whether it
// holds a snapshot.
UnitPreserve *GetDerniereUnit(SDoc *doc)
{
    return doc ? &doc->unites[Precedent(doc->indexAnnulation)] : nullptr;
}

int16_t GetActionDerniereUnit(SDoc *doc)
{
    UnitPreserve *u = GetDerniereUnit(doc);
    return u ? u->action : 0;
}

// Call this after PrepareUndo has advanced the index, since the text goes to the slot before it.
// Text longer than the field is cut.
void SetNomDerniereAction(SDoc *doc, const char *texte)
{
    UnitPreserve *u = GetDerniereUnit(doc);
    if (u)
        snprintf(u->texteAction, sizeof u->texteAction, "%s", texte);
}

void SetNomDerniereActionElement(PorteeHdl portee, int32_t i)
{
    // A staff without a score, or a score without a document, has no unit to name.
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    SDoc *doc = partition ? (*partition)->document : nullptr;
    if (!doc)
        return;
    char description[512];
    DecritObjetSouris(portee, i, description, sizeof description);
    SetNomDerniereAction(doc, description);
}

// ---------------------------------------------------------------------------
// Units block

static const int32_t kMarqueurUnits = 0x1562;
// Markers up to this value are accepted as block and unit markers, but units are kept only from a
// block that starts with kMarqueurUnits.
static const int32_t kMarqueurUnitsMax = 0x1664;
static const uint16_t kVersionUnits = 0x9960;
static const uint32_t kMaskVues = 0x40000;
static const int32_t kTailleNomUnit = 256;

static void EcritUnit(const UnitPreserve *u)
{
    WriteShort((int32_t)(u->etat & 0xFFFF));
    // An empty slot is stored as its state word alone, and LitUnit stops at the same point. The
    // order of the fields below must match that reader.
    if ((u->etat & 0xFFFF) == 0)
        return;
    WriteShort(kMarqueurUnits);
    WriteShort((int32_t)(u->masque & 0xFFFF));
    WriteShort(u->action);
    // The 16-bit field above cannot hold the whole mask: it follows the
    // action text as "/" and eight hexadecimal digits.
    char nom[sizeof u->texteAction + 16];
    // A text "Cut" with mask 12 is stored as "Cut/0000000c". The buffer's 16 extra bytes leave
    // room for the slash, the digits and the final zero.
    snprintf(nom, sizeof nom, "%.*s/%08x", (int)strnlen(u->texteAction, sizeof u->texteAction - 1),
             u->texteAction, (unsigned)u->masque);
    WriteString(nom);
    WriteLong((int32_t)u->date);
    WriteShort(u->positionVue);
    WriteCar(u->copiePartition ? 1 : 0);
    if (u->copiePartition)
        EcritPartitionNatif(u->copiePartition, false, 0);
    // The closing marker lets the reader notice that it lost its place inside the score block.
    WriteShort(kMarqueurUnits);
    WriteCar(0); // staff copy
    WriteCar(0); // view list
    WriteCar(0); // page setup
    WriteCar(0); // header texts
}

int32_t SauveUnitsPreserve(SDoc *doc)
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
            EcritUnit(&doc->unites[k]);
        } else {
            // Without a document the block keeps its shape, with empty entries throughout.
            WriteShort(0);
        }
    }
    SignaleUnitsPreserve(false);
    // The coding mode and the version are shared by the whole stream, so both go back to the
    // caller's values.
    SetModeLZW(lzw);
    SetVersionEcriture(version);
    return 1;
}

// Splits "text/xxxxxxxx" into the action text and the full mask; false when
// the name carries no mask.
static Boolean DecoupeNomUnit(char *nom, UnitPreserve *u)
{
    const size_t n = strlen(nom);
    // The length test comes first, as n - 9 would wrap around for a shorter name. In
    // "Cut/0000000c" n is 12, so the slash is expected at 3.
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
        // Eight digits fill the 32 bits exactly. The unit is written only once they have all been
        // accepted.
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
    memset(u, 0, sizeof *u);
    u->action = 1;
    u->positionVue = -3;
    u->etat = (uint32_t)LitU16();
    *garder = true;
    if (u->etat == 0)
        return !DonneesEpuisees();
    const int32_t marqueur = LitU16();
    if (marqueur < kMarqueurUnits || marqueur > kMarqueurUnitsMax) {
        Collapse("ChargeUnitsPreserve bad data");
        return false;
    }
    // The short field is sign-extended, so 0x8000 becomes 0xFFFF8000. It stands only when the name
    // carries no full mask.
    u->masque = (uint32_t)(int32_t)(int16_t)LitU16();
    u->action = (int16_t)LitI16();
    char nom[kTailleNomUnit];
    if (!ReadString(nom, sizeof nom))
        return false;
    *garder = DecoupeNomUnit(nom, u);
    u->date = LitU32();
    // The flag is not stored in the block; 1 makes a later undo of this unit leave the document
    // marked as modified.
    u->modifie = 1;
    u->positionVue = (int16_t)LitI16();
    if (LitU8() != 0) {
        PartitionHdl lue = NouvellePartitionVide(nullptr);
        if (!lue)
            return false;
        (*lue)->valeurMesures = 0xFFFF;
        *resultat = LitPartitionNatif(nullptr, lue, false) != 0;
        if (!DonneesEpuisees()) {
            // The score is read whole into a temporary record, and the unit keeps a copy of just
            // the masked parts.
            u->copiePartition = DupliquePartition(lue, (int32_t)u->masque);
            if (u->copiePartition)
                (*u->copiePartition)->document = nullptr;
        }
        DisposePartition(lue);
    }
    const int32_t marqueur2 = LitU16();
    if (marqueur2 < kMarqueurUnits || marqueur2 > kMarqueurUnitsMax) {
        Collapse("ChargeUnitsPreserve bad data");
        return false;
    }
    if (LitU8() != 0) {
        // Units keep no staff copy yet: the staff is read and dropped.
        PartitionHdl lue = NouvellePartitionVide(nullptr);
        if (!lue)
            return false;
        ReadPortee(lue, true, 161280);
        DisposePartition(lue);
    }
    if (LitU8() != 0) {
        Collapse("ChargeUnitsPreserve : view lists of undo units cannot be read");
        return false;
    }
    if (LitU8() != 0) {
        ReglagesPage page;
        // Read only to move the stream past the record; the page settings are dropped.
        LitReglagesPage(&page);
    }
    if (LitU8() != 0) {
        BlocEnTete *bloc = (BlocEnTete *)NewPtrMemClear(sizeof(BlocEnTete), TELO_FOURCC('p', 'r', 'c', 'o'));
        if (!bloc)
            return false;
        // The same record is filled on each pass, since only the position in the stream matters.
        for (int k = 0; k < kNbBlocsEnTete; k++)
            LitBlocEnTete(bloc);
        DisposePtrMem((Ptr)bloc);
    }
    return !DonneesEpuisees();
}

Boolean ChargeUnitsPreserve(SDoc *doc, Boolean tolerant)
{
    // The ring is emptied before the marker is tested, so a refused block also leaves no units.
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
    // A block of a later format version than this code reads is refused before its entries are
    // touched.
    Boolean ok = !DonneesEpuisees() && versionBloc <= kVersionFormatCourante;
    Boolean resultat = true;
    for (int32_t k = 0; ok && k < nombre; k++) {
        UnitPreserve u;
        Boolean garder = false;
        ok = LitUnit(&u, &garder, &resultat);
        // Entries beyond the ring are still read, to keep the stream in step, and then freed.
        if (ok && garder && garderBloc && k < kNbUnitesAnnulation) {
            EffaceUnit(&doc->unites[k]);
            doc->unites[k] = u;
        } else {
            // This also frees the score copy of a unit whose reading failed halfway; LitUnit
            // zeroes the record before anything else.
            EffaceUnit(&u);
        }
    }
    SignaleUnitsPreserve(false);
    SetModeLZW(lzw);
    SetVersionLecture(version);
    if (!ok) {
        // A partly loaded ring is dropped as a whole.
        EffaceUnitsDocument(doc);
        return false;
    }
    doc->indexAnnulation = (int16_t)(index >= 0 && index < kNbUnitesAnnulation && garderBloc ? index : 0);
    return resultat;
}
