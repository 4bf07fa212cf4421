// Marks under bar edits and on the clipboard; see the header. A mark's time
// for the clipboard is 3 ticks before the next bar for an end-of-bar mark
// and 2 ticks before its bar otherwise, so that each falls inside the span
// of the bar line it stands on.
#include "BreRenvoisEdition.h"
#include "BreMemoire.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreCodecsPartition.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreOrdreJeu.h"
#include "BrePlayKit.h"
#include "BreLiaison.h"
#include "CompatAccessors.h"
#include "ExtendedTE.h"
#include "SGRAPHIX.h"
#include "CoupeMesure.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Renvois.h"
#include "Scrap.h"
#include "TempoMaps.h"

// Moves the bar index of each mark when bars are inserted, deleted or merged, then sorts the marks
// and rebuilds the play order through one shared last step. Shifting end-of-bar marks by one bar
// changes the index alone, with no rebuild. Copying writes a short header and one timed record per
// mark to the scrap. Pasting reads them back, asks for a bar cut where a mark lands well inside a
// bar, and replaces a mark of the same category already on the target bar.
static const OSType kTagCopieRenvois = TELO_FOURCC('S', 'N', 'o', 't');
static const OSType kTagCollageRenvois = TELO_FOURCC('T', '1', '4', '3');

enum {
    // A 4-byte count, a 4-byte span length and a 2-byte version stand before the first mark;
    // clipboard data shorter than this is refused.
    kTailleEnteteRupt = 10,
    kDecalageFinMesure = 3,
    kDecalageDebutMesure = 2,
    kMargeCoupure = 6
};

// Rebuilds what depends on the marks after their bars moved.
static void TermineDeplacement(PartitionHdl partition)
{
    // Playback stays suspended until the marks are sorted and the bar sequence and passes are
    // rebuilt, so the player does not follow a half-built order. The last mark bar and the display
    // are recomputed after it resumes.
    SuspendLecture(partition);
    if ((*partition)->renvois)
        TrieRenvois(partition, -1);
    ConstruitSequenceMesures(partition);
    CalculePassagesMesures(partition);
    ReprendLecture(partition);
    RecalculeDerniereMesureRenvoi(partition);
    RecalculeSequenceEtAffiche(partition);
}

// With premiere 5 and nombre 2, a mark on bar 4 stays and one on bar 5 goes to bar 7.
void InsereMesuresRenvois(PartitionHdl partition, int16_t premiere, int16_t nombre)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
        Renvoi *r = GetRenvoi(partition, i);
        if (r->mesure >= premiere)
            r->mesure = (int16_t)(r->mesure + nombre);
    }
    TermineDeplacement(partition);
}

void SupprimeMesuresRenvois(PartitionHdl partition, int16_t premiere, int16_t nombre)
{
    if (!partition)
        return;
    // Runs from the last mark to the first, because a removal shifts the marks after it and a
    // forward loop would skip one. With premiere 3 and nombre 2, marks on bars 3 and 4 go and one
    // on bar 5 moves to 3.
    for (int16_t i = (int16_t)(GetNbRenvois(partition) - 1); i >= 0; i--) {
        Renvoi *r = GetRenvoi(partition, i);
        if (r->mesure >= premiere && r->mesure < premiere + nombre)
            SupprimeRenvoi(partition, i, true);
        else if (r->mesure >= premiere + nombre)
            r->mesure = (int16_t)(r->mesure - nombre);
    }
    TermineDeplacement(partition);
}

// The bars merged are premiere and the nombre - 1 after it. With premiere 3 and nombre 3, marks on
// bars 4 and 5 gather on 3, and one on bar 6 moves to 4.
void FusionneMesuresRenvois(PartitionHdl partition, int16_t premiere, int16_t nombre)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
        Renvoi *r = GetRenvoi(partition, i);
        if (r->mesure > premiere && r->mesure < premiere + nombre)
            r->mesure = premiere;
        else if (r->mesure >= premiere + nombre)
            r->mesure = (int16_t)(r->mesure - (nombre - 1));
    }
    TermineDeplacement(partition);
}

static void DeplaceRenvoisFinMesure(PartitionHdl partition, int16_t mesure, int16_t vers)
{
    // Bar 0 is refused, as it has no previous bar: moving its marks back would give index -1.
    if (!partition || mesure < 1)
        return;
    for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
        Renvoi *r = GetRenvoi(partition, i);
        if (r->mesure == mesure && r->position == kRenvoiFinMesure)
            r->mesure = vers;
    }
}

void ReculeRenvoisFinMesure(PartitionHdl partition, int16_t mesure)
{
    DeplaceRenvoisFinMesure(partition, mesure, (int16_t)(mesure - 1));
}

void AvanceRenvoisFinMesure(PartitionHdl partition, int16_t mesure)
{
    DeplaceRenvoisFinMesure(partition, mesure, (int16_t)(mesure + 1));
}

// Where a mark's bar line lies, as the selection sees it.
static int32_t TempsRenvoi(PartitionHdl partition, const Renvoi *r)
{
    if (r->position == kRenvoiFinMesure)
        return (int32_t)GetDebutMesure(partition, r->mesure + 1) - kDecalageFinMesure;
    return (int32_t)GetDebutMesure(partition, r->mesure);
}

void SupprimeRenvoisSelection(PartitionHdl partition)
{
    if (!partition)
        return;
    const int32_t debut = (*partition)->selection.left, fin = (*partition)->selection.right;
    for (int16_t i = (int16_t)(GetNbRenvois(partition) - 1); i >= 0; i--) {
        const int32_t t = TempsRenvoi(partition, GetRenvoi(partition, i));
        // A mark on the bar line at the left edge of the selection is kept, while one exactly at
        // the right edge is removed.
        if (t - 1 > debut && t <= fin)
            SupprimeRenvoi(partition, i, true);
    }
    RecalculeSequenceEtAffiche(partition);
}

static int32_t TempsCopieRenvoi(PartitionHdl partition, const Renvoi *r)
{
    if (r->position == kRenvoiFinMesure)
        return (int32_t)GetDebutMesure(partition, r->mesure + 1) - kDecalageFinMesure;
    return (int32_t)GetDebutMesure(partition, r->mesure) - kDecalageDebutMesure;
}

void CopieRenvoisSelection(PartitionHdl partition)
{
    if (!partition)
        return;
    int32_t premiere = 0, derniere = 0;
    // Bar indexes are stored relative to premiere, so that the paste can add the bar of its own
    // insertion point.
    GetMesuresSpanPartition(partition, &premiere, &derniere, false);
    const int32_t debut = (*partition)->selection.left, fin = (*partition)->selection.right;
    Handle h = NewHandleMem(0, kTagCopieRenvois);
    if (!h)
        return;
    if (!OpenHandleFileWrite(h)) {
        DisposeHandleMem(h);
        return;
    }
    // The write version is global to the codecs: the previous one is kept here and put back after
    // the last record.
    const uint16_t version = SetVersionEcriture(kVersionFormatCourante);
    // Holds the place of the count, which is known only after the loop. The block is then reopened
    // from its start and these four bytes are overwritten.
    WriteLong(0);
    WriteLong(fin - debut);
    WriteShort(kVersionFormatCourante);
    int32_t nombre = 0;
    for (int16_t i = 0; i < GetNbRenvois(partition); i++) {
        // Works on a copy, so making the bar relative leaves the score's own mark as it is.
        Renvoi r = *GetRenvoi(partition, i);
        const int32_t t = TempsCopieRenvoi(partition, &r);
        if (t < debut || t >= fin)
            continue;
        r.mesure = (int16_t)(r.mesure - premiere);
        WriteLong(t - debut);
        EcritRenvoi(&r);
        nombre++;
    }
    SetVersionEcriture(version);
    const Boolean erreur = GetFileError();
    CloseHandleFileWrite();
    if (nombre > 0 && !erreur && GetTailleHandle(h) >= kTailleEnteteRupt && OpenMemFileWrite(*h)) {
        WriteLong(nombre);
        CloseMemFileWrite();
        PutScrapHandle(h, kTypeRenvoisPressePapiers);
    }
    DisposeHandleMem(h);
}

int32_t ColleRenvoisInsertion(PartitionHdl partition, int16_t indexPortee, uint32_t tInsertion)
{
    if (!partition)
        return 0;
    Handle h = NewHandleMem(0, kTagCollageRenvois);
    if (!h)
        return 0;
    int32_t decalage = 0;
    if (GetScrap(h, kTypeRenvoisPressePapiers, &decalage) < kTailleEnteteRupt || !OpenHandleFileRead(h)) {
        DisposeHandleMem(h);
        return 0;
    }
    const int32_t nombre = ReadLong();
    const int32_t longueur = ReadLong();
    const int32_t resultat = (*partition)->selection.left + longueur + 1;
    const uint16_t version = SetVersionLecture((uint16_t)ReadShort());
    PorteeHdl portee = (*partition)->nbPortees > 0 ? (*partition)->portees[indexPortee] : nullptr;
    const int32_t insertion = (int32_t)tInsertion;
    // The 3 ticks let an insertion just before a bar line count as the bar that starts there: with
    // a line at 161280, an insertion at 161278 looks up 161281.
    const int32_t mesureInsertion = GetMesureAuTemps(partition, (uint32_t)(insertion + kDecalageFinMesure));
    // Each mark takes at least its time and a few record bytes; a count
    // beyond what the data can hold stops at the end of the data.
    for (int32_t k = 0; k < nombre && GetPos() + 4 < (int32_t)GetTailleHandle(h); k++) {
        const int32_t t = ReadLong() + insertion;
        Renvoi r = {};
        // The whole record is read before any test can skip the mark, which keeps the next read at
        // the start of the following mark.
        LitRenvoi(&r);
        const int32_t mesure = r.mesure + mesureInsertion;
        // The bar field is 16-bit and the table of bars ends at 7999: a
        // mark past the last bar a mark may stand on would wrap.
        if (mesure < 0 || mesure > kDerniereMesureRenvoi)
            continue;
        const int32_t contenant = GetMesureAuTemps(partition, (uint32_t)(t < 0 ? 0 : t));
        // With a bar starting at 161280, a mark at 161286 uses the existing line and one at 161287
        // asks for a cut. A negative time is looked up as 0 and never asks for one.
        if (t - (int32_t)GetDebutMesure(partition, contenant) > kMargeCoupure) {
            int16_t coupee = (int16_t)contenant;
            CoupeMesureAuTemps((*partition)->document, portee, (uint32_t)t, &coupee);
        }
        r.mesure = (int16_t)mesure;
        // The old mark of the category is removed before the new one is created, since a removal
        // may change the indexes of the others.
        const int16_t ancien = ChercheRenvoiCategorie(partition, GetCategorieRenvoi(&r), r.mesure);
        if (ancien >= 0)
            SupprimeRenvoi(partition, ancien, true);
        const int16_t i = NouveauRenvoi(partition);
        if (i < 0)
            break;
        *GetRenvoi(partition, i) = r;
        ReserveEspaceBarreRenvoi(partition, r.mesure, i);
    }
    SetVersionLecture(version);
    CloseHandleFileRead();
    RecalculeDerniereMesureRenvoi(partition);
    // Sorting waits until the loop is over, because each new mark is filled and given its space
    // through the index it was created at.
    TrieRenvois(partition, -1);
    FinChangementPartition(partition, true);
    RecalculeSequenceEtAffiche(partition);
    DisposeHandleMem(h);
    return resultat;
}
