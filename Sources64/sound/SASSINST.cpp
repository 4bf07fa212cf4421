// Instrument outputs. A playing score has its sound stopped before an
// instrument's sounds are released, and is prepared again afterwards; the
// walks over several instruments hold one more suspension around the
// whole walk so that playback resumes once.
#include "SASSINST.h"

#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreChaines.h"
#include "BreDocumentModele.h"
#include "BreDriverSortie.h"
#include "BrePlayKit.h"
#include "BreSortieNum.h"
#include "ConfigMateriel.h"
#include "EffetsMarques.h"
#include "TeloTypes.h"
#include "Memory.h"
#include "BreSonsInstrument.h"
#include "PreferencesGenerales.h"
#include "SINSTRUM.h"
#include "TimeManager.h"
#include "ServicesLecture.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

OSType DerniereSortieAffectee;
OSType TableSortiesProposees[3];

enum {
    kListeNomsSorties = 1007,
    kChaineSansSortie = 16,
    kChaineAdaptation = 174,
    kNbPortsProposes = 3
};

static const OSType kTagSauvegarde = TELO_FOURCC('t', 'o', 'r', 'g');

// Writes at most 64 bytes, terminator included. A negative port asks for the general MIDI name;
// other ports are shown counted from 1, so port 0 reads "MIDI 1".
void GetNomSortieSon(char *texte, OSType sortie, int32_t port)
{
    if (!texte)
        return;
    switch (sortie) {
    case kSortieObsn:
        snprintf(texte, 64, "%s", GetIndChaineUTF(kListeNomsSorties, 1));
        break;
    case kSortieMidi:
        if (port < 0)
            snprintf(texte, 64, "%s", GetIndChaineUTF(kListeNomsSorties, 2));
        else
            snprintf(texte, 64, "MIDI %d", (int)port + 1);
        break;
    case kSortieZels:
        snprintf(texte, 64, "%s", GetIndChaineUTF(kListeNomsSorties, 3));
        break;
    case kSortieExmo:
        snprintf(texte, 64, "%s", GetIndChaineUTF(kListeNomsSorties, 4));
        break;
    case kSortieQuic:
        snprintf(texte, 64, "SoftSynth");
        break;
    default:
        snprintf(texte, 64, "<unknown>");
        break;
    }
}

void RemplitTableSorties(void)
{
    TableSortiesProposees[0] = kSortieObsn;
    TableSortiesProposees[1] = kSortieMidi;
    TableSortiesProposees[2] = 0;
}

// Ports count from 0 and rows from 1, so MIDI port 2 is row 3. A MIDI port outside 0 to 2 falls
// back to row 1, and any kind but MIDI gives row 0, so turning the row back with SortieDeLigne may
// not return the pair it came from.
int16_t LigneSortie(OSType sortie, int32_t port)
{
    if (sortie != kSortieMidi)
        return 0;
    return (int16_t)(port >= 0 && port < kNbPortsProposes ? port + 1 : 1);
}

void SortieDeLigne(int16_t ligne, OSType *sortie, int32_t *port)
{
    *sortie = ligne <= 0 ? kSortieObsn : kSortieMidi;
    *port = ligne <= 0 ? 0 : ligne - 1;
}

// Gives null for a null score or an index outside the table, so callers can pass unchecked
// numbers. The result points into the table itself and is fetched again after calls that might
// move it.
static Instrument *Slot(PartitionHdl partition, int16_t i)
{
    if (!partition || !(*partition)->instruments || i < 0 || i >= (*partition)->nbInstruments)
        return nullptr;
    return &(*partition)->instruments[i];
}

// Compares each allocated instrument with the first one. If two differ in kind or port the answer
// is 0, the same row as for the synthesiser or for a score without allocated instruments.
int16_t LigneSortieInitiale(PartitionHdl partition)
{
    OSType sortie = 0;
    int32_t port = 0;
    Boolean premier = true;
    for (int16_t i = 0; partition && i < (*partition)->nbInstruments; i++) {
        const Instrument *s = Slot(partition, i);
        if (!s || !s->alloue)
            continue;
        if (premier) {
            sortie = s->sortie;
            port = s->port;
            premier = false;
        } else if (s->sortie != sortie || s->port != port) {
            return 0;
        }
    }
    return premier ? 0 : LigneSortie(sortie, port);
}

Boolean NomInstrumentPris(PartitionHdl partition, const char *nom, int16_t i)
{
    return ChercheInstrumentParNom(partition, nom, i) >= 0;
}

// Stops the sound of a playing score before its instruments change.
static void ArreteSonPartition(PartitionHdl partition)
{
    // This suspension is balanced by the ReprendLecture at the end of ChangeSortie, the one
    // caller.
    SuspendLecture(partition);
    LibereSonsPortees(partition);
    FermeSortieNumerique(1);
    StoppeQueuesMidi(true);
}

static void ChangeSortie(PartitionHdl partition, int16_t i, OSType sortie, int32_t port)
{
    Instrument *s = Slot(partition, i);
    if (!s || !s->alloue)
        return;
    // Read once, before the stop, so that the resume at the end is made exactly when the
    // suspension was.
    const Boolean jouee = EstPartitionJouee(partition);
    if (jouee)
        ArreteSonPartition(partition);
    s = Slot(partition, i);
    // A change of port alone skips this block: moving from MIDI port 0 to port 1 keeps the samples
    // and fixed effects and changes just the port and, below, the bank.
    if (sortie != s->sortie) {
        s->sonBase = 1;
        LibereEchantillonsInstrument(s);
        s->effetsFixes = 0;
        s->sortie = sortie;
    }
    s->port = port;
    if (GetPortMidiInstrument(sortie, port) >= 0 && s->sonBase)
        CalculeBanqueMidiInstrument(s);
    if (jouee) {
        PreparePorteesLecture(partition);
        ReprendLecture(partition);
    }
}

void AffecteSortieInstrument(PartitionHdl partition, int16_t i, OSType sortie, int32_t port)
{
    ChangeSortie(partition, i, sortie, port);
}

Handle SauveSortiesInstruments(PartitionHdl partition)
{
    if (!partition)
        return nullptr;
    const int16_t n = (*partition)->nbInstruments;
    Handle h = NewHandleMem((Size)n * 8, kTagSauvegarde);
    if (!h)
        return nullptr;
    int32_t *v = (int32_t *)*h;
    for (int16_t i = 0; i < n; i++) {
        const Instrument *s = Slot(partition, i);
        v[2 * i] = s ? (int32_t)s->sortie : 0;
        v[2 * i + 1] = s ? s->port : 0;
    }
    return h;
}

// Takes over the saved handle and frees it even when the score is null, so the caller must not use
// it afterwards. Slots are matched by index; if the number of instruments has changed since the
// save, only the slots present in both are restored.
void RestaureSortiesInstruments(PartitionHdl partition, Handle sauvegarde)
{
    if (!sauvegarde)
        return;
    if (partition) {
        int16_t n = (int16_t)(GetTailleHandle(sauvegarde) / 8);
        if (n > (*partition)->nbInstruments)
            n = (*partition)->nbInstruments;
        for (int16_t i = 0; i < n; i++) {
            // Fetched again on each pass, because the handle's block could move during
            // ChangeSortie.
            const int32_t *v = (const int32_t *)*sauvegarde;
            ChangeSortie(partition, i, (OSType)v[2 * i], v[2 * i + 1]);
        }
    }
    DisposeHandleMem(sauvegarde);
}

void SortiesMidiVersSynthetiseur(PartitionHdl partition)
{
    if (!partition)
        return;
    SuspendLecture(partition);
    for (int16_t i = 0; i < (*partition)->nbInstruments; i++) {
        const Instrument *s = Slot(partition, i);
        // Any kind outside these three is moved to the synthesiser, not only MIDI.
        if (s && s->alloue && s->sortie != kSortieZels && s->sortie != kSortieObsn && s->sortie != kSortieExmo)
            ChangeSortie(partition, i, kSortieObsn, 0);
    }
    ReprendLecture(partition);
}

void VerifieSortiesInstruments(DocumentModele *doc, Boolean sansQuestion)
{
    if (!doc || !doc->partitionCourante)
        return;
    PartitionHdl partition = doc->partitionCourante;
    // Mode 2 gives every allocated instrument the configured kind without asking. Mode 0 asks
    // once, before the first change, so a refusal leaves all outputs as they were. Other modes
    // adapt silently.
    const int16_t mode = GetModeAdaptation();
    for (int16_t i = 0; i < (*partition)->nbInstruments; i++) {
        Instrument *s = Slot(partition, i);
        if (!s || !s->alloue)
            continue;
        OSType sortie;
        int32_t port = s->port;
        if (mode == 2) {
            sortie = GetSortieAdaptation();
        } else {
            // Each instrument is checked on its own port: a MIDI instrument
            // whose port has no device moves to a configured port (or to
            // the synthesiser) rather than playing into nothing.
            sortie = s->sortie;
            ChoisitSortieInstrument(&sortie, &port);
            // The port counts only for MIDI: for another kind, a different proposed port is not a
            // change.
            if (sortie == s->sortie && (sortie != kSortieMidi || port == s->port))
                continue;
            if (mode == 0 && !sansQuestion) {
                if (!RapportQuestionStr(kChaineAdaptation))
                    return;
                sansQuestion = true;
            }
        }
        s = Slot(partition, i);
        s->sortie = sortie;
        if (mode != 2 && sortie == kSortieMidi)
            s->port = port;
        if (GetPortMidiInstrument(sortie, s->port) >= 0 && s->sonBase)
            CalculeBanqueMidiInstrument(s);
        DerniereSortieAffectee = sortie;
    }
    // A score that is being played keeps its current play data; otherwise they are computed again
    // for the new outputs.
    if (!EstPartitionJouee(partition)) {
        CalculeDonneesJeuPartition(partition);
        SupprimePorteesTemporaires(partition);
    }
}
