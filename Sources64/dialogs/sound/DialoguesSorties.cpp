// The output assignment dialog (1031) and the output chooser (1079) over
// a score's instruments; see the header.
#include "DialoguesSorties.h"

#include "BREPOBJ.h"
#include "BreChaines.h"
#include "BreDemandes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BrePlayKit.h"
#include "BreRapports.h"
#include "ConfigMateriel.h"
#include "Memory.h"
#include "SASSINST.h"
#include "SINSTRUM.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

// Assigns sound outputs to a score's instruments, or lets the user pick a single output.
// RemplitListeInstruments builds the instrument rows together with sIndexLignes, the map from row
// to slot that renaming and assignment go through. Output rows are turned into an output and port,
// and back, by SortieDeLigne and LigneSortie. AffecteSortiesSelection takes its output from
// sListeSorties, which is set while the assignment dialog is open, so it depends on that dialog.
// Apply acts on the score at once, and the dialog then reports a change even if it is closed with
// Cancel.
enum {
    kChaineSansSortie = 16,
    kChaineNomInstrument = 46,
    kChaineNomPris = 145,
    kNbPortsProposes = 3,
    kDialogueAffectation = 1031,
    kDialogueChoix = 1079,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemSorties = 3,
    kItemAppliquer = 4,
    kItemInstruments = 5,
    kItemToutes = 6,
    kItemDefaut = 7
};

// Answers null for a missing score, a missing instrument array or an index out of range. An index
// of -1 from IndexDeLigne can therefore be passed straight in.
static Instrument *Slot(PartitionHdl partition, int16_t i)
{
    if (!partition || !(*partition)->instruments || i < 0 || i >= (*partition)->nbInstruments)
        return nullptr;
    return &(*partition)->instruments[i];
}

// Slot index of each row of the instrument list, which lives only while
// its dialog is open.
static int16_t *sIndexLignes;
// Number of entries filled in sIndexLignes; it stays 0 when the map could not be allocated.
static int16_t sNbIndex;

// Rebuilds the rows and their map together, since each is meaningless without the other.
// `aSelectionner` is a row and not a slot.
void RemplitListeInstruments(ListHandle liste, PartitionHdl partition, int16_t aSelectionner)
{
    if (!liste || !partition)
        return;
    // For the List Manager a count of 0 means all the rows.
    LDelRow(0, 0, liste);
    DisposePtrMem((Ptr)sIndexLignes);
    sNbIndex = 0;
    // Two bytes per slot, with one entry to spare so that the size is not zero for a score without
    // instruments.
    sIndexLignes = (int16_t *)NewPtrMem((Size)((*partition)->nbInstruments + 1) * 2, TELO_FOURCC('t', 'o', 'r', 'i'));
    for (int16_t i = 0; i < (*partition)->nbInstruments; i++) {
        const Instrument *s = Slot(partition, i);
        // Unallocated slots get no row, so rows and slots drift apart: with slots 0 and 2
        // allocated, rows 0 and 1 map to 0 and 2.
        if (!s || !s->alloue)
            continue;
        // The name gives at most kLongueurNomInstrument - 1 characters, the separator 2 and the
        // output 63. With the final zero that is kLongueurNomInstrument + 65, within the buffer.
        char sortie[64], ligne[kLongueurNomInstrument + 70];
        GetNomSortieSon(sortie, s->sortie, s->port);
        snprintf(ligne, sizeof ligne, "%.*s, %s", (int)kLongueurNomInstrument - 1, s->nom, sortie);
        AjouteCelluleFin(liste, ligne);
        // Without the map the rows still appear, but IndexDeLigne then reports an error and
        // answers -1 for each.
        if (sIndexLignes)
            sIndexLignes[sNbIndex++] = i;
    }
    SelectLigne(liste, aSelectionner);
    LAutoScroll(liste);
}

static int16_t IndexDeLigne(int16_t ligne)
{
    if (!sIndexLignes || ligne < 0 || ligne >= sNbIndex) {
        RapportErreurFichier(__FILE__, 2);
        return -1;
    }
    return sIndexLignes[ligne];
}

ListHandle CreeListeSorties(DialogPtr dialogue, OSType sortie, int32_t port)
{
    // The table must be filled first: the loop below reads it up to its zero entry.
    RemplitTableSorties();
    ListHandle liste = CreeListeItem(dialogue, kItemSorties, nullptr, nullptr, nullptr, nullptr, 0);
    if (!liste)
        return nullptr;
    (*liste)->selFlags = lOnlyOne;
    for (int k = 0; TableSortiesProposees[k]; k++) {
        char nom[64];
        // MIDI takes three rows, for ports 0 to 2, and any other output takes one. An output
        // listed after MIDI thus sits two rows lower than its place in the table, which the row
        // conversions have to allow for.
        if (TableSortiesProposees[k] == kSortieMidi) {
            for (int32_t p = 0; p < kNbPortsProposes; p++) {
                GetNomSortieSon(nom, kSortieMidi, p);
                AjouteCelluleFin(liste, nom);
            }
        } else {
            GetNomSortieSon(nom, TableSortiesProposees[k], 0);
            AjouteCelluleFin(liste, nom);
        }
    }
    SelectLigne(liste, LigneSortie(sortie, port));
    // A list made for an item draws nothing until it is told to.
    LDoDraw(true, liste);
    return liste;
}

static Boolean LignesSelectionnees(ListHandle sorties, ListHandle instruments)
{
    return GetLigneSelectionnee(sorties) >= 0 && NbLignesSelectionnees(instruments) > 0;
}

// Output list of the open assignment dialog. The chooser keeps its own list in a local variable
// instead.
static ListHandle sListeSorties;

void AffecteSortiesSelection(PartitionHdl partition, ListHandle instruments)
{
    const int16_t ligneSortie = GetLigneSelectionnee(sListeSorties);
    // A missing output brings a warning, while a missing instrument selection ends the call
    // silently further down.
    if (ligneSortie < 0) {
        RapportAvertissementStr(kChaineSansSortie);
        return;
    }
    OSType sortie;
    int32_t port;
    SortieDeLigne(ligneSortie, &sortie, &port);
    if (!instruments || NbLignesSelectionnees(instruments) == 0)
        return;
    DerniereSortieAffectee = sortie;
    // Playback stays suspended for the whole batch. Nothing returns between here and
    // ReprendLecture, and a new exit added to the loop would have to resume it too.
    SuspendLecture(partition);
    const int16_t n = GetNbLignesListe(instruments);
    for (int16_t ligne = 0; ligne < n; ligne++) {
        Cell c = {ligne, 0};
        // With false as its first argument LGetSelect tests just this cell and does not search on
        // to the next selected one.
        if (!LGetSelect(false, &c, instruments))
            continue;
        const Rect &vue = (*instruments)->visible;
        // A visible row is deselected with two pauses of two ticks, about 1/15 second in all,
        // which shows the progress. Rows scrolled out of view skip the wait.
        if (ligne >= vue.top && ligne < vue.bottom) {
            LSetSelect(true, c, instruments);
            Delay(2, nullptr);
            LSetSelect(false, c, instruments);
            Delay(2, nullptr);
        }
        const int16_t i = IndexDeLigne(ligne);
        if (i >= 0)
            AffecteSortieInstrument(partition, i, sortie, port);
    }
    ReprendLecture(partition);
}

static void RenommeInstrument(PartitionHdl partition, ListHandle liste, int16_t ligne)
{
    const int16_t i = IndexDeLigne(ligne);
    const Instrument *s = Slot(partition, i);
    if (!s)
        return;
    char nom[kLongueurNomInstrument];
    snprintf(nom, sizeof nom, "%s", s->nom);
    // A name already taken brings the question back with the text just typed, until the name is
    // free or the user cancels. The score is not touched before that.
    for (;;) {
        if (!DemandeTexte(GetChaineApp(kChaineNomInstrument), nom, kLongueurNomInstrument))
            return;
        if (!NomInstrumentPris(partition, nom, i))
            break;
        RapportAvertissementStr(kChaineNomPris);
    }
    SetNomInstrument(partition, i, nom);
    // Row numbers depend on which slots are allocated and not on names, so the same row can be
    // selected again.
    RemplitListeInstruments(liste, partition, ligne);
}

// The result tells whether an assignment was run, by Apply or by OK.
Boolean DialogueAffectationSorties(PartitionHdl partition)
{
    if (!partition)
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueAffectation, 3, false, false, true, &contexte);
    if (!d)
        return false;
    ListHandle instruments = CreeListeItem(d, kItemInstruments, nullptr, nullptr, nullptr, nullptr, 0);
    RemplitListeInstruments(instruments, partition, -1);
    SelectToutesLignes(instruments);
    OSType sortie;
    int32_t port;
    SortieDeLigne(LigneSortieInitiale(partition), &sortie, &port);
    sListeSorties = CreeListeSorties(d, sortie, port);
    Boolean change = false;
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        ActiveItem(d, kItemAppliquer, LignesSelectionnees(sListeSorties, instruments) ? 1 : 0);
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        switch (item) {
        case kItemSorties:
            ClicListe(sListeSorties, item, false, souris);
            break;
        case kItemInstruments:
            if (ClicListe(instruments, item, false, souris))
                RenommeInstrument(partition, instruments, GetLigneSelectionnee(instruments));
            break;
        case kItemAppliquer:
            AffecteSortiesSelection(partition, instruments);
            // Each row's text includes its output, so the list is rebuilt to show the new one.
            RemplitListeInstruments(instruments, partition, -1);
            change = true;
            break;
        case kItemToutes:
            SelectToutesLignes(instruments);
            break;
        case kItemDefaut: {
            OSType k = 0;
            int32_t p = 0;
            ChoisitSortieInstrument(&k, &p);
            // This moves only the selection in the output list, to the row for port 0. Nothing is
            // assigned until Apply or OK.
            DeselectToutesLignes(sListeSorties);
            SelectLigne(sListeSorties, LigneSortie(k, 0));
            break;
        }
        case kItemOK:
            // OK assigns only when both lists have a selection; otherwise it just closes the
            // dialog.
            if (LignesSelectionnees(sListeSorties, instruments)) {
                AffecteSortiesSelection(partition, instruments);
                change = true;
            }
            break;
        default:
            break;
        }
    }
    DisposeListe(&instruments);
    DisposeListe(&sListeSorties);
    DisposePtrMem((Ptr)sIndexLignes);
    // The next opening starts by disposing of this pointer, so leaving the old value would free
    // the block twice.
    sIndexLignes = nullptr;
    sNbIndex = 0;
    FermeDialogue(&contexte);
    return change;
}

// The incoming values choose the row selected at first. They are overwritten only when the dialog
// ends with OK and a row is selected. The last parameter is ignored.
Boolean DialogueChoixSortie(OSType *sortie, int32_t *port, Boolean)
{
    if (!sortie || !port)
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueChoix, 3, false, false, true, &contexte);
    if (!d)
        return false;
    ListHandle liste = CreeListeSorties(d, *sortie, *port);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        // A true answer from ClicListe counts as OK and ends the loop.
        if (item == kItemSorties && ClicListe(liste, item, false, souris))
            item = kItemOK;
    }
    // The row is read here because the list is disposed of just below.
    const int16_t ligne = GetLigneSelectionnee(liste);
    const Boolean choisi = item == kItemOK && ligne >= 0;
    if (choisi)
        SortieDeLigne(ligne, sortie, port);
    DisposeListe(&liste);
    FermeDialogue(&contexte);
    return choisi;
}
