// Inserting a MIDI recording into the staves of a score.
#include "BreioMidInsertion.h"
#include "BreSignauxDocument.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreDialogue.h"
#include "BreDialoguePreferences.h"
#include "BreDivers.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "BreGroupesLies.h"
#include "BreImportAjustement.h"
#include "BreImportFinition.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreOrdreJeu.h"
#include "BreChaines.h"
#include "BreUserPanes.h"
#include "SaisieNote.h"
#include "BreSeparePortee.h"
#include "BreioMidImport.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "SINSTRUM.h"
#include "SensHampes.h"
#include "TempoMaps.h"
#include "TempsElements.h"
#include "TypesPortees.h"
#include "VuesDocument.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

// The first two values go to PrepareUndo before the score changes. The last one bounds the walk
// over the played bars in MesuresInserees, whatever the play order returns.
enum {
    kMasqueInsertion = 512,
    kActionInsertion = 104,
    kEchelleInsertion = 2000, // bar widths while the notes go in
    kMaxEntreesInsertion = 16000
};

// The option and the note outlive the dialog: it opens with the last choice, and
// InsereFichierMidiPartition reads both after the dialog has closed.
static uint32_t sOptionPortee = kInsertionScinde;
static int16_t sNote = 60;

uint32_t GetOptionPorteeInsertionMidi(void) { return sOptionPortee; }

void SetOptionPorteeInsertionMidi(uint32_t option, int16_t note)
{
    // An option above kInsertionCopie becomes no option, and a note outside 0 to 127 leaves the
    // earlier one in place: a note of -1 changes just the option.
    sOptionPortee = option <= kInsertionCopie ? option : (uint32_t)kInsertionSansOption;
    if (note >= 0 && note <= 127)
        sNote = note;
}

// ---------------------------------------------------------------------------
// Free names

static void NomLibre(const char *nom, const std::function<bool(const char *)> &pris, char *sortie, size_t taille)
{
    if (!sortie || taille == 0)
        return;
    // A null name counts as empty. The test below sees the text as cut to the buffer, which is the
    // text the caller will store.
    snprintf(sortie, taille, "%s", nom ? nom : "");
    // Unnamed staves are many and need no telling apart.
    if (!*sortie || !pris(sortie))
        return;
    // Trailing digits are taken as a number to count up from, and the search starts one above it.
    // With "Drum 9" taken, k stops after the space, the base is "Drum " and the first try is "Drum
    // 10". "Flute" has no digits, so its first try is "Flute - 1".
    const std::string texte = sortie;
    size_t k = texte.size();
    while (k > 0 && isdigit((unsigned char)texte[k - 1]))
        k--;
    std::string base;
    long numero = 0;
    // At most eight digits are read as a number, which fits a long of 32 bits with room to count
    // up. A longer run of digits stays in the base as text: "123456789" gives "123456789 - 1".
    if (k < texte.size() && texte.size() - k < 9) {
        base = texte.substr(0, k);
        numero = atol(texte.c_str() + k);
    } else {
        base = texte + " - ";
    }
    for (int essai = 0; essai < 100000; essai++) {
        numero++;
        snprintf(sortie, taille, "%s%ld", base.c_str(), numero);
        if (!pris(sortie))
            return;
    }
}

// The comparison is exact, case included. Without a score no name is taken, so the wish comes back
// as it was given.
void NomPorteeLibre(PartitionHdl partition, const char *nom, char *sortie, size_t taille)
{
    NomLibre(nom,
             [&](const char *n) {
                 for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++)
                     if (strcmp((*(*partition)->portees[s])->nom, n) == 0)
                         return true;
                 return false;
             },
             sortie, taille);
}

void NomInstrumentLibre(PartitionHdl partition, const char *nom, char *sortie, size_t taille)
{
    NomLibre(nom,
             [&](const char *n) {
                 for (int16_t i = 0; partition && (*partition)->instruments && i < (*partition)->nbInstruments; i++)
                     if (strcmp((*partition)->instruments[i].nom, n) == 0)
                         return true;
                 return false;
             },
             sortie, taille);
}

// ---------------------------------------------------------------------------
// Staff order of the views' records

static SDoc *sDocTriPortees = nullptr;

// A comparison function of the qsort form receives two records and nothing else, so the document
// reaches CompareIdPortees through this static. It has to be set before the sort starts.
void SetDocumentTriPortees(SDoc *doc) { sDocTriPortees = doc; }

static int IndexPorteeIdentifiant(const void *enregistrement)
{
    uint32_t identifiant;
    // A record starts with its staff's 32-bit identifier. Copying the bytes out puts no demand on
    // the record's type or alignment.
    memcpy(&identifiant, enregistrement, sizeof identifiant);
    PorteeHdl p = sDocTriPortees ? GetPorteeParIdentifiant(sDocTriPortees, identifiant) : nullptr;
    return p ? (*p)->index : -1;
}

// Records sort by the present position of their staff in the score, not by the value of the
// identifier, so the result follows a reordering of the staves.
int CompareIdPortees(const void *a, const void *b)
{
    const int ia = IndexPorteeIdentifiant(a), ib = IndexPorteeIdentifiant(b);
    if (ia < 0 || ib < 0)
        return 0;
    return ia < ib ? -1 : ia > ib ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The insertion

static Boolean PorteeInseree(PorteeHdl p)
{
    // Counting and lookup of recorded staves share this test, so index k means the same staff in
    // the staff map, in the insertion loops and in the dialog's count.
    switch ((*p)->type) {
    case kPorteeParoles:
    case kPorteeAccords:
    case kPortePisteAudio:
    case kPorteeGraphique:
        return false;
    default:
        return true;
    }
}

// The k-th staff of a score that passes a test (null past the last), and
// how many do: the staves of a score are few, they are looked up in place.
static PorteeHdl PorteeFiltree(PartitionHdl partition, Boolean (*filtre)(PorteeHdl), int32_t k)
{
    // The && lowers k just for staves that pass the test. With a standard, a lyrics and a standard
    // staff, k = 1 falls to 0 on the first, skips the second and returns the third.
    for (int16_t s = 0; s < (*partition)->nbPortees; s++)
        if (filtre((*partition)->portees[s]) && k-- == 0)
            return (*partition)->portees[s];
    return nullptr;
}

static int32_t NbPorteesFiltrees(PartitionHdl partition, Boolean (*filtre)(PorteeHdl))
{
    int32_t n = 0;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++)
        n += filtre((*partition)->portees[s]) ? 1 : 0;
    return n;
}

static Boolean EstPorteeStandard(PorteeHdl p) { return (*p)->type == kPorteeStandard; }

static PorteeHdl PorteeImportee(PartitionHdl source, int32_t k) { return PorteeFiltree(source, PorteeInseree, k); }
static int32_t NbPorteesImportees(PartitionHdl source) { return NbPorteesFiltrees(source, PorteeInseree); }
// The rows of the dialog and the `premiere` argument count in this numbering, which leaves out
// staves of other kinds; it is not the staff's index in the score.
static PorteeHdl PorteeStandard(PartitionHdl partition, int32_t k)
{
    return PorteeFiltree(partition, EstPorteeStandard, k);
}
static int32_t NbPorteesStandard(PartitionHdl partition) { return NbPorteesFiltrees(partition, EstPorteeStandard); }

// Null when the staff has no score, the score has no instrument table or the slot is out of range.
// The result points into that table, so copy the instrument before doing something that may resize
// it.
static Instrument *InstrumentPortee(PorteeHdl p)
{
    PartitionHdl partition = (*p)->partition;
    const int16_t slot = (*p)->indexInstrument;
    if (!partition || !(*partition)->instruments || slot < 0 || slot >= (*partition)->nbInstruments)
        return nullptr;
    return &(*partition)->instruments[slot];
}

// A new staff of the score for a recorded staff: its kind, a copy of its
// instrument and a free name, no notes.
static PorteeHdl NouvellePorteePour(PartitionHdl cible, PorteeHdl source)
{
    // On failure the null result goes into the staff map, and the recorded staff is then skipped
    // while the others are still inserted.
    PorteeHdl p = CreePortee(cible, (*source)->type, 1, false);
    if (!p) {
        RapportIncoherence("Can't create staff");
        return nullptr;
    }
    AppliqueHauteurParDefautPortee(p);
    char nom[sizeof(*p)->nom];
    NomPorteeLibre(cible, (*source)->nom, nom, sizeof nom);
    snprintf((*p)->nom, sizeof(*p)->nom, "%s", nom);
    const Instrument *origine = InstrumentPortee(source);
    if (origine) {
        // Taken by value before the allocation, so the steps below do not rely on a pointer into
        // an instrument table.
        const Instrument copieOrigine = *origine;
        const int16_t slot = AlloueInstrument(cible);
        // With no slot to be had, the staff keeps the instrument index CreePortee gave it.
        if (slot >= 0) {
            Instrument *ins = &(*cible)->instruments[slot];
            CopieInstrument(&copieOrigine, ins, false);
            char nomIns[sizeof ins->nom];
            NomInstrumentLibre(cible, copieOrigine.nom, nomIns, sizeof nomIns);
            snprintf((*cible)->instruments[slot].nom, sizeof ins->nom, "%s", nomIns);
            (*p)->indexInstrument = slot;
        }
    }
    return p;
}

// Removes what a staff holds from t over d ticks and fills that time with
// rests.
static void VideTempsPortee(PorteeHdl p, uint32_t t, uint32_t d)
{
    if (!(*p)->elements || (*p)->nbElements <= 0)
        return;
    const int32_t i0 = GetElementAuTemps(p, t);
    if (i0 < 0 || i0 >= (*p)->nbElements)
        return;
    // A negative or too large index means the range runs to the end of the staff, so `fin` becomes
    // the element count.
    const int32_t i1 = GetElementAuTemps(p, t + d);
    const int32_t fin = i1 < 0 || i1 > (*p)->nbElements ? (*p)->nbElements : i1;
    if (fin <= i0)
        return;
    // Both times are read before the deletion, since afterwards the same indexes name other
    // elements. They span the removed elements: with four quarter notes from 0 and the next bar at
    // 20160, a is 0 and b is 20160.
    const uint32_t a = GetTempsElement(p, i0), b = GetTempsElement(p, fin);
    // From the last down, so that a removal does not shift the indexes still to be removed.
    for (int32_t i = fin - 1; i >= i0; i--)
        SupprimeElement(p, i);
    // The elements have changed, so times worked out earlier no longer hold and must be dropped
    // before the rests go in. When the removed elements took no time, b equals a and there is no
    // gap to fill.
    InvalideTempsElements(p, 0);
    if (b > a)
        InsereSilencesAuTemps(p, i0, a, (int32_t)(b - a));
    InvalideTempsElements(p, 0);
}

// One recorded element into a score staff at time t, with its
// attachments.
static void InsereElementEnregistre(PorteeHdl source, int32_t j, PorteeHdl cible, uint32_t t, int16_t transposition)
{
    // The element is changed as a copy, which leaves the recording as it was and needs no pointer
    // into its element block while the score's staff grows.
    EltPortee e = ((const EltPortee *)*(*source)->elements)[j];
    // The recorded pitch is turned into the staff's own by taking off the instrument's
    // transposition: 60 with a transposition of -2 is stored as 62. The clamp keeps the result
    // within the signed byte: 126 with -12 would be 138 and is stored as 127, where a plain cast
    // would make it negative.
    int32_t hauteur = e.hauteur - transposition;
    hauteur = hauteur < 0 ? 0 : hauteur > 127 ? 127 : hauteur;
    e.hauteur = (int8_t)hauteur;
    // The start held in the copy belongs to the recording. The place in the score comes from t,
    // passed separately.
    e.debut = kPasDeDebut;
    // The value copied with the element refers to the source staff's attachments. The score's
    // staff gets its own, because the scratch document is released after the insertion.
    e.attributs = CopieAttributsElementPortee(source, e.attributs, cible);
    InsereNote(cible, &e, t, true);
}

static const OSType kTagMesuresInserees = TELO_FOURCC('T', '2', '6', '9');
// The staff map of an insertion.
static const OSType kTagCarteInsertion = TELO_FOURCC('L', 'u', 't', 'I');

namespace {
// Ties a bar of the score to a stretch of the recording. debutSource can be negative: a recording
// started at 25200, inside a bar that begins at 20160, gives -5040, and its note at time 0 then
// lands at 20160 + 5040 = 25200.
struct MesureInseree {
    int16_t mesure;
    int64_t debutSource; // where the bar's time starts in the recording
};
} // namespace

// Appends a bar to the list; false when memory runs out.
static Boolean AjouteMesureInseree(Handle r, int16_t mesure, int64_t debutSource)
{
    const MesureInseree mi = {mesure, debutSource};
    return TeloAppendPtrToHandle(&mi, r, (Size)sizeof mi);
}

// The bars that receive the recording: the selected bars when the score
// plays its selection, else the bars played from `debut` until the
// recording ends, in play order. Null when memory runs out.
static Handle MesuresInserees(PartitionHdl partition, uint32_t debut, int32_t duree)
{
    Handle r = NewHandleMem(0, kTagMesuresInserees);
    if (!r)
        return nullptr;
    const int32_t nbMesures = (*partition)->nbMesures;
    // When the selection is played, recording time 0 is the start of the first selected bar. Here
    // `debut` and `duree` play no part.
    if ((*partition)->modeJeu == 1) {
        const LongRect s = (*partition)->selection;
        const int32_t m0 = GetMesureAuTemps(partition, (uint32_t)(s.left > 0 ? s.left : 0));
        // The right edge is exclusive, so the last tick inside the selection is right - 1: a
        // selection from 0 to 20160 in 4/4 ends at 20159 and takes one bar. An empty selection
        // falls back on its left edge and takes the bar it stands in.
        const int32_t m1 = GetMesureAuTemps(partition, (uint32_t)(s.right - 1 > s.left ? s.right - 1 : s.left));
        const int64_t t0 = m0 >= 0 ? (int64_t)GetDebutMesure(partition, m0) : 0;
        for (int32_t m = m0 < 0 ? 0 : m0; m <= m1 && m < nbMesures; m++)
            if (!AjouteMesureInseree(r, (int16_t)m, (int64_t)GetDebutMesure(partition, m) - t0)) {
                DisposeHandleMem(r);
                return nullptr;
            }
        return r;
    }
    // Summed in 64 bits, so that a late start plus a long recording cannot wrap.
    const int64_t fin = (int64_t)debut + duree;
    int32_t decalage = 0;
    // `e` is a place in the play order, not a bar number. If there is no played bar at `debut`,
    // the bars are taken in written order further down.
    int32_t e = GetSegmentJoueAuTemps(partition, debut, &decalage);
    if (e >= 0 && GetMesureSequence(partition, e) >= 0) {
        for (; e < kMaxEntreesInsertion; e++) {
            const int32_t m = GetMesureSequence(partition, e);
            if (m < 0 || m >= nbMesures)
                break;
            const int64_t joue = GetDebutMesureJouee(partition, e);
            if (joue >= fin)
                break;
            // A repeated bar is listed once for each pass, with its own source time: a first 4/4
            // bar played twice from 0 gives (0, 0) and (0, 20160), so both passes of the recording
            // go to the same bar.
            if (!AjouteMesureInseree(r, (int16_t)m, joue - (int64_t)debut)) {
                // A partial list is dropped, so the caller gets either the complete list or null
                // and can give up before the score changes.
                DisposeHandleMem(r);
                return nullptr;
            }
        }
        return r;
    }
    // Without a play order at this point, score time and playing time are taken as the same.
    for (int32_t m = GetMesureAuTemps(partition, debut); m >= 0 && m < nbMesures; m++) {
        const int64_t t = GetDebutMesure(partition, m);
        if (t >= fin)
            break;
        if (!AjouteMesureInseree(r, (int16_t)m, t - (int64_t)debut)) {
            DisposeHandleMem(r);
            return nullptr;
        }
    }
    return r;
}

// Copies the staves of `source` into the current score. A negative `premiere`, or one past the
// standard staves, makes new staves. The result tells whether an element went in; false can still
// follow new staves or emptied bars. Undo has to be prepared by the caller.
Boolean InsereImportDansPartition(SDoc *doc, PartitionHdl source, int16_t premiere, Boolean ajoute, uint32_t debut,
                                  int32_t duree)
{
    PartitionHdl cible = doc ? doc->partitionCourante : nullptr;
    if (!cible || !source)
        return false;
    const int32_t nbImportees = NbPorteesImportees(source);
    if (nbImportees <= 0)
        return false;
    // The bars and the staff map are made before anything changes: without
    // memory for them the score stays as it was.
    FinChangementPartition(cible, 1);
    Handle mesures = MesuresInserees(cible, debut, duree);
    if (!mesures)
        return false;
    // The staff map: for each imported staff, the staff of the score that
    // receives it (null when none could be made).
    Handle carte = NewHandleMemClear((Size)nbImportees * (Size)sizeof(PorteeHdl), kTagCarteInsertion);
    if (!carte) {
        DisposeHandleMem(mesures);
        return false;
    }
    // Existing standard staves from the chosen one, then new staves.
    const int32_t nbStandards = NbPorteesStandard(cible);
    // nbStandards is counted before staves are created, so the limit does not move as new ones
    // arrive. With 3 standard staves and `premiere` 2, k = 0 goes to the third staff and k = 1
    // gets a new one.
    auto Nouvelle = [&](int32_t k) { return premiere < 0 || (int32_t)premiere + k >= nbStandards; };
    for (int32_t k = 0; k < nbImportees; k++) {
        // The staff is made before the map is dereferenced, because creating it allocates memory
        // and a handle's block may move.
        PorteeHdl p = Nouvelle(k) ? NouvellePorteePour(cible, PorteeImportee(source, k))
                                  : PorteeStandard(cible, (int32_t)premiere + k);
        ((PorteeHdl *)*carte)[k] = p;
    }
    FinChangementPartition(cible, 1);
    // Both preferences are global and are put back near the end. A return added between the two
    // places would leave the user with the insertion's values.
    const int16_t echelleMin = Prefs.EchelleMidiMin, echelleMax = Prefs.EchelleMidiMax;
    Prefs.EchelleMidiMin = Prefs.EchelleMidiMax = kEchelleInsertion;
    // The selection is kept here and put back at the end, whatever the deletions and insertions do
    // to it.
    const LongRect selection = (*cible)->selection;
    Boolean insere = false;
    const int32_t nbMesures = (int32_t)(GetTailleHandle(mesures) / (Size)sizeof(MesureInseree));
    for (int32_t b = 0; b < nbMesures; b++) {
        const MesureInseree mi = ((const MesureInseree *)*mesures)[b];
        const uint32_t t0 = GetDebutMesure(cible, mi.mesure);
        const uint32_t d = (uint32_t)GetDureeMesure(cible, mi.mesure);
        for (int32_t k = 0; k < nbImportees; k++) {
            PorteeHdl p = ((PorteeHdl *)*carte)[k], src = PorteeImportee(source, k);
            if (!p)
                continue;
            // In replace mode the whole bar is emptied before its notes go in. A staff that
            // receives nothing in this bar is left with rests.
            if (!ajoute)
                VideTempsPortee(p, t0, d);
            const Instrument *ins = InstrumentPortee(p);
            const int16_t transposition = ins ? ins->transposition : 0;
            for (int32_t j = 0; (*src)->elements && j < (*src)->nbElements; j++) {
                // Elements with a negative pitch are not carried over; the times of the others do
                // not depend on them.
                if (((const EltPortee *)*(*src)->elements)[j].hauteur < 0)
                    continue;
                const int64_t s = GetTempsElement(src, j);
                // The end is exclusive: with 4/4 bars, an element at 20160 belongs to the second
                // bar and is not inserted twice.
                if (s < mi.debutSource || s >= mi.debutSource + (int64_t)d)
                    continue;
                // The distance from the bar's start is kept: for a bar at 40320 in the score and
                // 20160 in the recording, an element at 25200 goes to 40320 + 5040 = 45360.
                InsereElementEnregistre(src, j, p, (uint32_t)(t0 + (s - mi.debutSource)), transposition);
                insere = true;
            }
        }
    }
    DisposeHandleMem(mesures);
    for (int32_t k = 0; k < nbImportees; k++) {
        PorteeHdl p = ((PorteeHdl *)*carte)[k], src = PorteeImportee(source, k);
        if (!p)
            continue;
        for (int16_t m = 0; m < GetNbDynamiquesPortee(src); m++) {
            // A copy, so shifting it leaves the recording untouched. Marks of kinds 23 and 24 are
            // carried over and the rest stay behind. Start and end both move by `debut`: 0 to 5040
            // with a start of 20160 becomes 20160 to 25200.
            DynamiquePortee n = *GetDynamiquePortee(src, m);
            if (n.genre != 23 && n.genre != 24)
                continue;
            n.debut += (int32_t)debut;
            n.fin += (int32_t)debut;
            const int16_t i = AjouteDynamiquePortee(p);
            if (i >= 0)
                *GetDynamiquePortee(p, i) = n;
        }
        // The clef is chosen once the notes are in, and just for staves made here; an existing
        // staff keeps its clef.
        if (Nouvelle(k))
            ChoisitClePortee(p);
        CalculeSensHampesPortee(p);
        // The preference has the user's value again at this point, although the import and its
        // finishing ran with it off. Dynamics are thus worked out on the score's staff, with the
        // old and new notes together.
        if (Prefs.MidiVelociteMidi) {
            CalculeDynamiquesVelocites(cible, p);
            PlaceDynamiquesPortee(cible, p);
        }
        EltPortee *e = (*p)->elements ? (EltPortee *)*(*p)->elements : nullptr;
        // The mark goes on the whole staff, not just on the inserted elements, before the groups
        // are recalculated.
        for (int32_t i = 0; e && i < (*p)->nbElements; i++)
            e[i].marqueTravail = 1;
        if ((*p)->nbElements > 0)
            RecalculeGroupesElements(p, 1);
        AjusteEspacementPortees(p, 4, Prefs.MidiVelociteMidi != 0, true);
    }
    DisposeHandleMem(carte);
    (*cible)->selection = selection;
    // The user's values are back before the geometry and the display are recalculated.
    Prefs.EchelleMidiMin = echelleMin;
    Prefs.EchelleMidiMax = echelleMax;
    RecalculeGeometriePortees(cible);
    MarqueMiseAJourPartition(cible, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    FinChangementPartition(cible, 1);
    RecalculeAffichageDocument(doc);
    SignaleDocumentModifie(doc, 0);
    return insere;
}

// ---------------------------------------------------------------------------
// The dialog

namespace {
struct EtatDialogueInsertion {
    ListHandle liste;
    int16_t nbLignes;    // standard staves, then the new-staff row
    int16_t nbImportees;
    int16_t premiere;    // first selected row
};
// The drawing callback receives just the dialog and an item number, so the list and its row counts
// are kept here while the dialog runs.
EtatDialogueInsertion sDialogue = {nullptr, 0, 0, 0};
} // namespace

void DessineListeInsertionMidi(DialogPtr dialogue, int16_t)
{
    if (sDialogue.liste)
        DessineListe(dialogue, sDialogue.liste);
}

// The rows the recording goes to: as many as it has staves (one more for a
// copy at a note), from the first chosen row; the new-staff row alone
// stands for new staves.
static void AppliqueSelectionInsertion(DialogPtr d)
{
    ListHandle l = sDialogue.liste;
    if (!l)
        return;
    int16_t n = sDialogue.nbImportees;
    // A copy at a note turns one recorded staff into two, so two rows light up. The automatic
    // split keeps one row, as it runs after the dialog has closed.
    if (n == 1 && sOptionPortee == kInsertionCopie)
        n = 2;
    DeselectToutesLignes(l);
    for (int16_t k = 0; k < n; k++) {
        const int16_t ligne = (int16_t)(sDialogue.premiere + k);
        // With 3 standard staves there are 4 rows. Starting at row 2 with 3 recorded staves
        // selects rows 2 and 3 and stops there, since the new-staff row takes whatever is left.
        if (ligne >= sDialogue.nbLignes)
            break;
        SelectLigne(l, ligne);
        if (ligne == sDialogue.nbLignes - 1)
            break;
    }
    RedessineItem(d, kItemInsertionListe);
}

static void AfficheOptionsInsertion(DialogPtr d)
{
    SetValeurItem(d, kItemInsertionScinde, sOptionPortee == kInsertionScinde);
    SetValeurItem(d, kItemInsertionCopie, sOptionPortee == kInsertionCopie);
    SetNomNoteItem(d, kItemInsertionNomNote, sNote);
}

// The dialog; false on cancel. *premiere receives the first chosen row
// (the count of standard staves for new staves), *ajoute the mode.
static Boolean DialogueInsertion(PartitionHdl cible, PorteeHdl preselection, int32_t nombre, int16_t nbImportees,
                                 int16_t *premiere, Boolean *ajoute)
{
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueInsertionMidi, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogDefaultItem(d, 1);
    SetDialogCancelItem(d, 2);
    SetLongItem(d, kItemInsertionNombre, nombre);
    SetNombreItem(d, kItemInsertionNbPortees, nbImportees);
    // The split and the copy apply to a single recorded staff. The loop hides a run of items by
    // number, so the items from kItemInsertionScinde to kItemInsertionChoixNote must stay
    // consecutive.
    if (nbImportees > 1)
        for (int16_t i = kItemInsertionScinde; i <= kItemInsertionChoixNote; i++)
            MontreItem(d, i, false);
    else
        AfficheOptionsInsertion(d);
    SetGroupeRadio(d, kItemInsertionRemplace, kItemInsertionAjoute, kItemInsertionRemplace);
    InstalleUserPane(d, kItemInsertionVolet);
    const int32_t nbStandards = NbPorteesStandard(cible);
    sDialogue.nbImportees = nbImportees;
    sDialogue.nbLignes = (int16_t)(nbStandards + 1);
    // New staves are the starting choice. The loop below replaces it when `preselection` is one of
    // the standard staves, and it still holds if the list cannot be made.
    sDialogue.premiere = (int16_t)nbStandards;
    sDialogue.liste = CreeListeItem(d, kItemInsertionListe, DessineListeInsertionMidi, nullptr, nullptr, nullptr, 0);
    if (sDialogue.liste) {
        for (int32_t k = 0; k < nbStandards; k++) {
            PorteeHdl standard = PorteeStandard(cible, k);
            const char *nom = (*standard)->nom;
            AjouteCelluleFin(sDialogue.liste, *nom ? nom : "<...>");
            if (standard == preselection)
                sDialogue.premiere = (int16_t)k;
        }
        const char *nouvelles = GetChaineApp(kChaineNouvellesPortees);
        AjouteCelluleFin(sDialogue.liste, nouvelles && *nouvelles ? nouvelles : "New staves");
        LDoDraw(true, sDialogue.liste);
        AppliqueSelectionInsertion(d);
    }
    int16_t item;
    for (;;) {
        item = 0;
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        if (item == kItemInsertionPreferences) {
            OuvrePreferencesPage("Midi Import");
        } else if (item == kItemInsertionScinde || item == kItemInsertionCopie) {
            const uint32_t option = item == kItemInsertionScinde ? kInsertionScinde : kInsertionCopie;
            // The two boxes exclude each other, but both may be off: a click on the one that is
            // set clears it, a click on the other switches over.
            sOptionPortee = sOptionPortee == option ? (uint32_t)kInsertionSansOption : option;
            AfficheOptionsInsertion(d);
            AppliqueSelectionInsertion(d);
        } else if (item == kItemInsertionChoixNote) {
            int16_t note = sNote;
            // Choosing a note also turns the copy on; a cancelled choice leaves note and option
            // alone.
            if (DialogueSaisieNote(&note)) {
                sNote = note;
                sOptionPortee = kInsertionCopie;
                AfficheOptionsInsertion(d);
                AppliqueSelectionInsertion(d);
            }
        } else if (item == kItemInsertionRemplace || item == kItemInsertionAjoute) {
            SetGroupeRadio(d, kItemInsertionRemplace, kItemInsertionAjoute, item);
        } else if (item == kItemInsertionListe && sDialogue.liste) {
            const Boolean double_ = ClicListe(sDialogue.liste, item, false, souris);
            const int16_t ligne = GetLigneSelectionnee(sDialogue.liste);
            // A click that selects no row keeps the earlier first row. The call below then redraws
            // the full run of rows, since the click itself may have left a different selection.
            if (ligne >= 0)
                sDialogue.premiere = ligne;
            AppliqueSelectionInsertion(d);
            if (double_) {
                // A double click on the list counts as the OK button.
                item = 1;
                break;
            }
        } else if (item == 1 || item == 2 || item == kItemAnnule) {
            break;
        }
    }
    *ajoute = GetValeurItem(d, kItemInsertionAjoute) != 0;
    *premiere = sDialogue.premiere;
    // The mode is read before the dialog closes, while its items still exist. Both outputs are
    // written on cancel too, so the caller must look at the result first.
    DisposeListe(&sDialogue.liste);
    FermeDialogue(&contexte);
    return item == 1;
}

// ---------------------------------------------------------------------------
// The entry point

// The recorded file imported into a hidden scratch document, without
// dynamics from the velocities, effects or quantisation; null when it
// cannot be read.
static SDoc *ImporteEnregistrement(const char *chemin)
{
    if (!chemin || !*chemin)
        return nullptr;
    // The import reads its settings from the global preferences. They are saved here and put back
    // after the load, before the first return that follows, so a file that fails to load does not
    // change them.
    const uint8_t velocite = Prefs.MidiVelociteMidi, effets = Prefs.ProcesseursEffetsMidi;
    const int16_t quantification = Prefs.IsOpenMIDIQuantizeBox;
    Prefs.MidiVelociteMidi = 0;
    Prefs.ProcesseursEffetsMidi = 0;
    Prefs.IsOpenMIDIQuantizeBox = 3;
    SDoc *temporaire = AlloueDocument();
    Boolean ok = false;
    if (temporaire && OpenFile(chemin, "rb")) {
        // The title is what follows the last slash: "takes/solo.mid" gives "solo.mid". A path
        // without a slash is used whole.
        const char *nom = strrchr(chemin, '/');
        snprintf(temporaire->titre, sizeof temporaire->titre, "%s", nom ? nom + 1 : chemin);
        // Each recorded staff lands on one staff of the score: its
        // overlapping notes stay together.
        SetVoixSepareesImportMidi(false);
        ok = ChargeFichierMidi(temporaire, false, 0, false, false);
        // Set back to true rather than to an earlier value, so true is the state other imports
        // find.
        SetVoixSepareesImportMidi(true);
        CloseFile();
    }
    Prefs.MidiVelociteMidi = velocite;
    Prefs.ProcesseursEffetsMidi = effets;
    Prefs.IsOpenMIDIQuantizeBox = quantification;
    // `ok` can be true only when the document exists, so the second test does not follow a null
    // pointer.
    if (!ok || !temporaire->partitionCourante) {
        if (temporaire)
            LibereDocumentNatif(temporaire);
        return nullptr;
    }
    SupprimePorteesVides(temporaire->partitionCourante, false, false);
    return temporaire;
}

// The file is imported before the dialog opens, because the dialog shows how many staves it has.
// The scratch document belongs to this function and is released after a cancel as well as after an
// insertion.
Boolean InsereFichierMidiPartition(SDoc *doc, PorteeHdl preselection, const char *chemin, int32_t nombre,
                                   uint32_t debut)
{
    PartitionHdl cible = doc ? doc->partitionCourante : nullptr;
    if (!cible)
        return false;
    SDoc *temporaire = ImporteEnregistrement(chemin);
    if (!temporaire)
        return false;
    PartitionHdl source = temporaire->partitionCourante;
    // Length and staff count are taken before a split. InsereImportDansPartition counts the staves
    // again, so those a split adds are inserted too.
    const int32_t duree = GetMaxValeurPortees(source, 1);
    const int16_t nbImportees = (int16_t)NbPorteesImportees(source);
    int16_t premiere = 0;
    Boolean ajoute = false;
    Boolean resultat = false;
    if (nbImportees > 0 &&
        DialogueInsertion(cible, preselection, nombre, nbImportees, &premiere, &ajoute)) {
        // Prepared after the dialog is accepted and before the score changes, so a cancel leaves
        // no undo step behind.
        PrepareUndo(doc, kMasqueInsertion, kActionInsertion);
        // The split is done in the scratch document, so the insertion simply finds more staves to
        // place.
        if (nbImportees == 1 && sOptionPortee == kInsertionScinde) {
            SeparePorteeAutomatique(temporaire, PorteeImportee(source, 0));
        } else if (nbImportees == 1 && sOptionPortee == kInsertionCopie) {
            SeparePorteeEnDeux(temporaire, PorteeImportee(source, 0), sNote);
        }
        // The recording finished as an opened file is, without dynamics
        // from its velocities.
        const uint8_t velocite = Prefs.MidiVelociteMidi;
        // Off during the finishing alone. It must be restored before the insertion, which reads it
        // to decide on dynamics for the score's staves.
        Prefs.MidiVelociteMidi = 0;
        FinaliseImportMidi(temporaire, false, Prefs.MIDIImportComputeOrnaments);
        Prefs.MidiVelociteMidi = velocite;
        resultat = InsereImportDansPartition(doc, source, premiere, ajoute, debut, duree);
    }
    // The scratch document is not needed any more.
    LibereDocumentNatif(temporaire);
    return resultat;
}
