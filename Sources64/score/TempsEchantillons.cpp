// Sample, clock and musical time converters of audio tracks. Products of
// milliseconds and rates are formed in single precision, as the sample
// positions stored by documents were; everything else in double. A staff
// without a track has rate 0 and converts to 0 instead of dividing by it.
#include "TempsEchantillons.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreOrdreJeu.h"
#include "BreVerrous.h"
#include "Flux.h"
#include "Memory.h"
#include "PlacementPortee.h"
#include "Portees.h"
#include "SPOSITIO.h"
#include "SVUEPAGE.h"
#include "TempoMaps.h"
#include "BreAffichagePisteNumerique.h"
#include "PisteNumerique.h"
#include "VuePartition.h"

// Carries positions between track samples, clock time, musical ticks and the cells drawn for a
// track. Sample positions become whole milliseconds, then ticks on the played timeline through the
// tempo map, and a further step maps those to notated ticks; the way back runs through the same
// milliseconds. The play order pairs a played bar with its notated bar and pass, and that pair
// selects the cell used for hit testing and for placing a sample on screen. The last function
// joins both halves: it turns a played bar into sample bounds and reads those frames inside the
// audio section.
static const OSType kTagBlocEchantillons = TELO_FOURCC('g', 'd', 'p', 'm');
static const double kDureeParEchantillon = 0.00001; // seconds per duration unit
static const double kSecondesParMs = 0.001;
// A millisecond holds 100 duration units because a second holds 100000. The 4 bytes per frame must
// stay the size of the int32_t that LitEchantillonsMesureJouee returns. The value 1 is the joue
// argument that selects the played tempo map.
enum { kUnitesParMs = 100, kOctetsParTrame = 4, kTempoJoue = 1 };

static uint32_t FrequencePiste(PorteeHdl portee) { return GetFrequencePisteNumerique(portee); }

// The cell that shows pass `passage` of a bar in the staff's track
// display (layout coordinates); false for a bar or pass out of range.
static Boolean GetRectMesurePiste(DocumentModele *doc, PorteeHdl portee, int32_t mesure, int32_t passage, LongRect *rect)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    // Both numbers are narrowed to int16_t below, so larger ones are refused instead of wrapping.
    // Bar 32767 itself is refused too, which also ends the open-ended bar loop of
    // GetEchantillonAuPoint.
    if (!partition || !portee || mesure < 0 || mesure >= INT16_MAX || passage < 0 || passage > INT16_MAX)
        return false;
    RectCellulePiste(partition, portee, (int16_t)mesure, (int16_t)passage, rect);
    return true;
}

// Truncation toward zero, saturated to the 32-bit range.
static int32_t Tronque(double v)
{
    // NaN is the one value that differs from itself. It has to leave here, since it would pass
    // both range tests below and converting it to an integer is undefined.
    if (!(v == v))
        return 0;
    // The limits are tested before the cast because converting an out-of-range double to int32_t
    // is undefined in C++.
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return (int32_t)v;
}

int32_t EchantillonsEnDuree(uint32_t frequence, int32_t echantillons)
{
    if (frequence == 0)
        return 0;
    // The product is formed in double: 22050 samples at 44100 give 2205000000 before the division,
    // already beyond int32_t, and 50000 units after it.
    return Tronque((double)echantillons * kUnitesDureeParSeconde / (double)frequence);
}

int32_t EchantillonsEnDureePiste(PorteeHdl portee, int32_t echantillons)
{
    return EchantillonsEnDuree(FrequencePiste(portee), echantillons);
}

int32_t DureeEnEchantillonsFrequence(uint32_t frequence, int32_t duree)
{
    // Truncation makes round trips lossy. At 44100, 3 units are 1.323 samples and give 1, while 1
    // sample converted back is 2.27 units and gives 2.
    return Tronque((double)duree * kDureeParEchantillon * (double)frequence);
}

int32_t DureeEnEchantillons(PorteeHdl portee, int32_t duree)
{
    return DureeEnEchantillonsFrequence(FrequencePiste(portee), duree);
}

int32_t GetDureePiste(PorteeHdl portee)
{
    const uint32_t frequence = FrequencePiste(portee);
    if (frequence == 0)
        return 0;
    // Same formula as EchantillonsEnDuree, but the length goes straight to double without passing
    // through that function's int32_t parameter.
    return Tronque((double)GetLongueurFluxPiste(portee) * kUnitesDureeParSeconde / (double)frequence);
}

int32_t EchantillonsEnMs(uint32_t frequence, int32_t echantillons)
{
    const float f = (float)frequence;
    if (f == 0.0f)
        return 0;
    // A float holds whole numbers exactly only up to 16777216, about 380 seconds at 44100, so a
    // longer position may be rounded before the division. Dropping the inner cast would change
    // results for long tracks.
    return Tronque((double)(float)echantillons / ((double)f * kSecondesParMs));
}

int32_t MsEnEchantillons(uint32_t frequence, int32_t ms)
{
    // Storing the product in a float rounds it, and the rounding can show in the result. For
    // 100001 ms at 44100 the exact product 4410044100 becomes 4410043904, so the function returns
    // 4410043 where double arithmetic would return 4410044.
    const float produit = (float)ms * (float)frequence;
    return Tronque((double)produit * kSecondesParMs);
}

uint32_t DureeEnTicksJoues(PartitionHdl partition, int32_t duree)
{
    // The integer division drops what is under a millisecond: 150 units are looked up as 1 ms.
    return MsToTicks(partition, duree / kUnitesParMs, kTempoJoue);
}

uint32_t DureeEnTicksNotes(PartitionHdl partition, int32_t duree)
{
    // Two steps are needed because the tempo map yields played ticks here, and the play order then
    // decides which notated tick sounds at that moment.
    return ConvertitTempsJoueEnNote(partition, DureeEnTicksJoues(partition, duree));
}

int32_t TicksJouesEnDuree(PartitionHdl partition, uint32_t ticks)
{
    // The result is a multiple of 100 units, since the tempo map answers in whole milliseconds.
    return TicksToMs(partition, ticks, kTempoJoue) * kUnitesParMs;
}

int32_t GetDebutMesureJoueeEnMs(PartitionHdl partition, int32_t mesureJouee)
{
    // The bar's start is a tick of the played timeline, so it must be read with the played tempo
    // map. The duration and sample versions below build on this value.
    return TicksToMs(partition, GetDebutMesureJouee(partition, mesureJouee), kTempoJoue);
}

int32_t GetDebutMesureJoueeEnDuree(PartitionHdl partition, int32_t mesureJouee)
{
    return GetDebutMesureJoueeEnMs(partition, mesureJouee) * kUnitesParMs;
}

// The end of a bar is computed as the start of the next one, so neighbouring bars share their
// boundary exactly. The bounds come back through the two pointers, which must not be null; the
// return value is 0 in every case.
int16_t GetBornesMesureJoueeEnDuree(PartitionHdl partition, int32_t mesureJouee, int32_t *debut, int32_t *fin)
{
    *debut = GetDebutMesureJoueeEnDuree(partition, mesureJouee);
    *fin = GetDebutMesureJoueeEnDuree(partition, mesureJouee + 1);
    return 0;
}

int32_t TickToEchantillon(PartitionHdl partition, uint32_t frequence, uint32_t ticks)
{
    // The tick is first reduced to a whole millisecond, so at 44100 the reachable positions lie
    // about 44 samples apart.
    return MsEnEchantillons(frequence, TicksToMs(partition, ticks, kTempoJoue));
}

int32_t GetDebutMesureJoueeEnEchantillons(PartitionHdl partition, uint32_t frequence, int32_t mesureJouee)
{
    return MsEnEchantillons(frequence, GetDebutMesureJoueeEnMs(partition, mesureJouee));
}

void GetBornesMesureJoueeEnEchantillons(PartitionHdl partition, uint32_t frequence, int32_t mesureJouee,
                                        int32_t *debut, int32_t *fin)
{
    *debut = GetDebutMesureJoueeEnEchantillons(partition, frequence, mesureJouee);
    *fin = GetDebutMesureJoueeEnEchantillons(partition, frequence, mesureJouee + 1);
}

uint32_t EchantillonsEnTicksJoues(PartitionHdl partition, uint32_t frequence, int32_t echantillons)
{
    // Inverse path of TickToEchantillon, with the loss of both truncations: a tick taken to
    // samples and back may come out slightly earlier.
    return MsToTicks(partition, EchantillonsEnMs(frequence, echantillons), kTempoJoue);
}

uint32_t EchantillonToTick(PartitionHdl partition, uint32_t frequence, int32_t echantillons)
{
    return ConvertitTempsJoueEnNote(partition, EchantillonsEnTicksJoues(partition, frequence, echantillons));
}

// ---------------------------------------------------------------------------
// Played and notated bars

static PartitionHdl PartitionDocument(DocumentModele *doc) { return doc ? doc->partitionCourante : nullptr; }

static int32_t NbEntreesOrdre(PartitionHdl partition)
{
    if (!partition || !(*partition)->ordreJeu || (*partition)->nbOrdreJeu <= 0)
        return 0;
    // The entry count is the smaller of the stored count and what the block can hold, so an index
    // below it stays inside the block. A stored count of 10 with room for 8 entries gives 8.
    const int32_t n = (int32_t)(GetTailleHandle((*partition)->ordreJeu) / (Size)sizeof(EntreeOrdreJeu));
    return n < (*partition)->nbOrdreJeu ? n : (*partition)->nbOrdreJeu;
}

static int32_t MesureEntree(PartitionHdl partition, int32_t p)
{
    // No range test here: p must lie between 0 and NbEntreesOrdre minus 1. The handle is
    // dereferenced again on each call, so no pointer into the block is kept.
    return ((const EntreeOrdreJeu *)*(*partition)->ordreJeu)[p].mesure;
}

// How many entries before p play the notated bar.
static int32_t PassagesAvant(PartitionHdl partition, int32_t p, int32_t mesure)
{
    // With the order 0, 1, 0, 1 and p = 3, bar 1 was played once before, at entry 1, so the result
    // is 1. The cost grows with p.
    int32_t n = 0;
    for (int32_t k = 0; k < p; k++)
        if (MesureEntree(partition, k) == mesure)
            n++;
    return n;
}

static void MesureNotee(PartitionHdl partition, int32_t mesureJouee, int32_t *mesure, int32_t *passage)
{
    const int32_t c = NbEntreesOrdre(partition);
    *passage = 0;
    // Take the order 0, 1, 0, 1. Played bar 3 is bar 1 on pass 1; played bar 4 is past the end and
    // gives 4 + 1 - 4 + 1 = 2 on pass 0, and played bar 5 gives 3. A negative bar, or an empty
    // order, returns the number unchanged.
    if (c == 0 || mesureJouee < 0) {
        *mesure = mesureJouee;
    } else if (mesureJouee >= c) {
        *mesure = mesureJouee + 1 - c + MesureEntree(partition, c - 1);
    } else {
        *mesure = MesureEntree(partition, mesureJouee);
        *passage = PassagesAvant(partition, mesureJouee, *mesure);
    }
}

void GetMesureNoteeDeMesureJouee(DocumentModele *doc, int32_t mesureJouee, int32_t *mesure, int32_t *passage)
{
    MesureNotee(PartitionDocument(doc), mesureJouee, mesure, passage);
}

// The played time, played bar, notated bar and pass of a sample position.
static uint32_t SituationEchantillon(PartitionHdl partition, uint32_t frequence, int32_t echantillons,
                                     int32_t *mesure, int32_t *passage, int32_t *mesureJouee)
{
    const uint32_t t = MsToTicks(partition, EchantillonsEnMs(frequence, echantillons), kTempoJoue);
    *mesureJouee = GetMesureAuTemps(partition, t);
    MesureNotee(partition, *mesureJouee, mesure, passage);
    // The played tick is returned so that callers can convert it to notated time without repeating
    // the tempo lookup.
    return t;
}

void GetMesureEtPassageEchantillon(DocumentModele *doc, uint32_t frequence, int32_t echantillons, int32_t *mesure,
                                   int32_t *passage, int32_t *mesureJouee)
{
    // SituationEchantillon writes its three results without testing the pointers, so locals
    // receive them and a caller may pass null for those it does not want.
    int32_t m, p, j;
    SituationEchantillon(PartitionDocument(doc), frequence, echantillons, &m, &p, &j);
    if (mesure)
        *mesure = m;
    if (passage)
        *passage = p;
    if (mesureJouee)
        *mesureJouee = j;
}

// ---------------------------------------------------------------------------
// Window points and positions

static Boolean Contient(const LongRect &r, LongPoint pt)
{
    // All four edges belong to the rectangle, so a point on an edge shared by two cells matches
    // both and the first one tested wins.
    return pt.h >= r.left && pt.h <= r.right && pt.v >= r.top && pt.v <= r.bottom;
}

static int32_t EchantillonDuTemps(PartitionHdl partition, uint32_t frequence, uint32_t t)
{
    return MsEnEchantillons(frequence, TicksToMs(partition, t, kTempoJoue));
}

int32_t GetEchantillonAuPoint(DocumentModele *doc, PorteeHdl portee, LongPoint point)
{
    PartitionHdl partition = PartitionDocument(doc);
    if (!partition || !portee)
        return -1;
    const uint32_t frequence = FrequencePiste(portee);
    // The horizontal position yields just a notated bar and tick. Which pass was hit is found
    // below, by testing the cell of each order entry that plays this bar.
    const int32_t b = PositionXVersMesure(partition, point.h);
    const uint32_t tPoint = PositionXVersTemps(partition, point.h);
    LongRect r;
    const int32_t c = NbEntreesOrdre(partition);
    // Without an order the played and notated timelines coincide, so the notated tick is used
    // directly as a played one.
    if (c == 0) {
        if (!GetRectMesurePiste(doc, portee, b, 0, &r))
            return -1;
        uint32_t t;
        if (Contient(r, point)) {
            t = tPoint;
        } else {
            // The cell is widened to the left, and a point in that strip counts as the start of
            // the bar instead of the time under the point.
            r.left -= LargeurMesure(partition, 0);
            if (!Contient(r, point))
                return -1;
            t = GetDebutMesure(partition, b);
        }
        return EchantillonDuTemps(partition, frequence, t);
    }
    for (int32_t p = 0; p < c; p++) {
        if (MesureEntree(partition, p) != b)
            continue;
        if (!GetRectMesurePiste(doc, portee, b, PassagesAvant(partition, p, b), &r))
            continue;
        if (Contient(r, point)) {
            // The distance into the notated bar is carried over to this pass. If the bar starts at
            // notated tick 10000 and this pass at played tick 30000, a point at 10500 gives 30500.
            const uint32_t t = tPoint - GetDebutMesure(partition, b) + GetDebutMesureJouee(partition, p);
            return EchantillonDuTemps(partition, frequence, t);
        }
        // Tried after the cell itself has missed: a point in the strip to its left gives the start
        // of this pass. The index is capped before it is narrowed to int16_t.
        r.left -= LargeurMesure(partition, (int16_t)(p > INT16_MAX ? INT16_MAX : p));
        if (Contient(r, point))
            return EchantillonDuTemps(partition, frequence, GetDebutMesureJouee(partition, p));
    }
    // Past the order: the bars after the last one played, once each.
    const int32_t suivante = MesureEntree(partition, c - 1) + 1;
    // The search ends at the first cell that does not begin left of the point, or when
    // GetRectMesurePiste refuses the bar.
    for (int32_t m = suivante; m <= INT16_MAX; m++) {
        if (!GetRectMesurePiste(doc, portee, m, 0, &r) || r.left >= point.h)
            break;
        if (Contient(r, point)) {
            // These bars follow one another once each, so the offset is taken from the first of
            // them, not from m, and added to the played start just after the order.
            const uint32_t t = tPoint - GetDebutMesure(partition, suivante) + GetDebutMesureJouee(partition, c);
            return EchantillonDuTemps(partition, frequence, t);
        }
    }
    return -1;
}

int32_t GetDureeAuPoint(DocumentModele *doc, PorteeHdl portee, LongPoint point)
{
    const uint32_t frequence = FrequencePiste(portee);
    if (frequence == 0)
        return 0;
    return Tronque((double)GetEchantillonAuPoint(doc, portee, point) * kUnitesDureeParSeconde / (double)frequence);
}

int16_t GetDecalageXEchantillonPiste(DocumentModele *doc, PorteeHdl portee, int32_t echantillons, LongRect *rect,
                                     int32_t *mesureJouee)
{
    PartitionHdl partition = PartitionDocument(doc);
    if (!partition || !portee)
        return 0;
    int32_t mesure, passage, jouee;
    const uint32_t t = SituationEchantillon(partition, FrequencePiste(portee), echantillons, &mesure, &passage, &jouee);
    // Written before the cell is looked up, so the caller gets the played bar even when 0 is
    // returned for want of a cell. In that case rect stays untouched.
    if (mesureJouee)
        *mesureJouee = jouee;
    LongRect r = {};
    if (!GetRectMesurePiste(doc, portee, mesure, passage, &r))
        return 0;
    if (rect)
        *rect = r;
    // Layout follows notated time, so the played tick is converted back before its position is
    // taken relative to the cell's left edge.
    return (int16_t)(TempsVersPositionX(partition, ConvertitTempsJoueEnNote(partition, t)) - r.left);
}

int32_t GetPositionXEchantillonPiste(DocumentModele *doc, PorteeHdl portee, int32_t echantillons, Boolean modePage,
                                     int32_t defilement, LongRect *rect, int32_t *mesureJouee)
{
    PartitionHdl partition = PartitionDocument(doc);
    if (!partition || !portee)
        return 0;
    int32_t mesure, passage, jouee;
    const uint32_t t = SituationEchantillon(partition, FrequencePiste(portee), echantillons, &mesure, &passage, &jouee);
    if (mesureJouee)
        *mesureJouee = jouee;
    int32_t origine = 0;
    // Page view, whether of the score or asked for by the caller, measures from the system holding
    // the notated bar; a system that cannot be found gives 0.
    if (EstModePage(partition) || modePage) {
        if (!GetRectSystemePortee(portee, (int16_t)mesure, false, &origine, nullptr))
            return 0;
    } else {
        origine = defilement;
    }
    LongRect r = {};
    if (!GetRectMesurePiste(doc, portee, mesure, passage, &r))
        return 0;
    if (rect)
        *rect = r;
    return GetPositionTemps(partition, ConvertitTempsJoueEnNote(partition, t)) + origine - r.left;
}

// ---------------------------------------------------------------------------
// Samples of a played bar

int32_t *LitEchantillonsMesureJouee(PartitionHdl partition, PorteeHdl portee, int32_t mesureJouee, int32_t *nb)
{
    if (!partition || !portee)
        return nullptr;
    int32_t debut, fin;
    GetBornesMesureJoueeEnEchantillons(partition, FrequencePiste(portee), mesureJouee, &debut, &fin);
    const int64_t n = (int64_t)fin - debut;
    // Formed in 64 bits: a bar of 2^30 samples or more must not wrap to a
    // small block that the read would then overrun.
    const int64_t octets = n * kOctetsParTrame;
    // Besides an empty or reversed bar, this refuses a negative start, which would become a huge
    // position once cast to uint32_t for the read.
    if (octets <= 0 || octets > INT32_MAX || debut < 0)
        return nullptr;
    // On success the block passes to the caller, who has to release it with DisposePtrMem as the
    // failure path below does.
    int32_t *bloc = (int32_t *)NewPtrMem((Size)octets, kTagBlocEchantillons);
    if (!bloc)
        return nullptr;
    // Entered after the last early return, so every path that enters the section also leaves it.
    // The track's flux is fetched inside, together with the read that uses it.
    EntreSectionAudio();
    const int16_t flux = (*portee)->fluxPiste;
    // A flux of 0 skips the read, and a read of fewer than n frames counts as a failure, so a
    // partly filled block is not handed out.
    const Boolean lu = flux != 0 && ReadFlux32bPosition(flux, (uint32_t)debut, bloc, (int32_t)n) == (int32_t)n;
    if (!lu)
        DisposePtrMem((Ptr)bloc);
    SortSectionAudio();
    if (!lu)
        return nullptr;
    if (nb)
        *nb = (int32_t)n;
    return bloc;
}
