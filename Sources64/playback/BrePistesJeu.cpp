// Audio-track playback (see the header). One play state per staff of the
// playing score, made on the main thread by the preparation; the mixer
// allocates nothing.
#include "BrePistesJeu.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreHorloge.h"
#include "BreMetronome.h"
#include "BreMixMaitre.h"
#include "BreOrdreJeu.h"
#include "BrePlayKit.h"
#include "BreRenduVoix.h"
#include "BreTempo.h"
#include "BreVerrous.h"
#include "ConfigNumerique.h"
#include "Flux.h"
#include "PisteNumerique.h"
#include "Memory.h"
#include "Portees.h"
#include "TempoMaps.h"
#include "TypesPortees.h"
#include "BreDriverSortie.h"
#include "BreChantLecture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

// Plays recorded tracks and sung voices through one ring of blocks per staff. PreparePisteJeu
// sizes the ring, sets the starting block and, in zone mode, builds the segments that say which
// blocks of the stream are heard. RemplitPistesJeu then reads ahead into the ring at `ecriture`,
// and MixePisteJeu takes one block per call at `lecture`, stretches it to the render block and
// writes it to the staff's channel buffer. Positions in the stream are counted in blocks, and
// preparing, filling and freeing take place inside the audio section.
static const OSType kTagSegments = TELO_FOURCC('p', 'l', 'n', 'u');
static const OSType kTagEtats = TELO_FOURCC('p', 'l', 'e', 't');
static const OSType kTagAnneau = TELO_FOURCC('p', 'l', 'a', 'n');
static const double kSecondesParBloc = 0.004988662131519274; // 220 / 44100

static EtatPisteJeu *sEtats;
static int16_t sNbEtats;
// Set while the rings are being filled, so that preparing a track or the regular update does not
// start a second fill.
static std::atomic<uint8_t> sRemplissage;

// Rounded to whole frames: 220 at 44100 Hz, 239 at 48000 Hz.
int32_t TramesParBloc(int32_t frequence) { return (int32_t)(frequence * kSecondesParBloc + 0.5); }

// A sample width outside 8 to 32 bits counts as two bytes.
static int32_t Octets(int16_t bits) { return bits >= 8 && bits <= 32 ? bits / 8 : 2; }

static EtatPisteJeu *Etat(int16_t piste) { return sEtats && piste >= 0 && piste < sNbEtats ? &sEtats[piste] : nullptr; }

// Null until PreparePisteJeu has set the track up, since new states start as unused.
const EtatPisteJeu *GetEtatPisteJeu(int16_t piste)
{
    const EtatPisteJeu *e = Etat(piste);
    return e && !e->inutilise ? e : nullptr;
}

static PorteeHdl PorteePiste(int16_t piste)
{
    PartitionHdl partition = gLecteur.partition;
    if (!partition || piste < 0 || piste >= (*partition)->nbPortees)
        return nullptr;
    return (*partition)->portees[piste];
}

static Boolean ModeZone(PartitionHdl partition) { return (*partition)->modeJeu == kModeJeuZone; }

// A sung staff plays its voice's stream like a track while singing is on.
static Boolean EstPisteChant(PorteeHdl p) { return (*p)->type != kPortePisteAudio && (*p)->chantee && EstChantActif(); }

// The stream a staff plays as a track: an audio track's recording, a sung
// staff's voice; 0 for the others.
static int16_t FluxJeu(PorteeHdl p)
{
    if ((*p)->type == kPortePisteAudio)
        return (*p)->fluxPiste;
    return EstPisteChant(p) ? (*p)->fluxChant : 0;
}

// Returns the index of the block that holds the time, or 0 when the staff has no stream. With
// `joue` in zone mode, a notated time is first moved to its place in the played order.
int32_t TempsEnBlocsPiste(PartitionHdl partition, PorteeHdl piste, int32_t temps, Boolean joue)
{
    if (!partition || !piste || FluxJeu(piste) == 0)
        return 0;
    const int32_t frequence = (int32_t)UnpackSampleRate(GetSampleRateFlux(FluxJeu(piste)));
    const int32_t fpb = TramesParBloc(frequence);
    if (fpb <= 0)
        return 0;
    uint32_t t = (uint32_t)(temps > 0 ? temps : 0);
    if (ModeZone(partition) && joue && (*partition)->ordreJeu)
        t = ConvertitTempsNoteEnJoue(partition, t, false);
    // A time a hair before a bar line counts as the bar line itself.
    const int32_t mesure = GetMesureAuTemps(partition, t);
    const uint32_t suivante = GetDebutMesure(partition, mesure + 1);
    Boolean corrige = false;
    if (suivante > t && suivante - t <= 2) {
        t += 2;
        corrige = true;
    }
    int32_t ms = TicksToMs(partition, t, joue);
    if (corrige)
        ms -= (int32_t)std::lround(TicksToMs(partition, t, joue) - TicksToMs(partition, t - 2, joue));
    // The product is taken in double because ms times 44100 leaves the 32-bit range after about 48
    // seconds. At 44100 Hz, 1000 ms is 200.45 blocks and gives 200.
    return (int32_t)(ms * (double)frequence * 0.001 / fpb);
}

// Bounds are block indices and `dernier` is included. A `dernier` of -1 means no end, and a
// `premier` of 0xFFFFFFFF marks an entry without a position.
static Boolean AjouteSegment(Handle h, uint32_t premier, int32_t dernier, uint8_t silencieux)
{
    SegmentPiste s;
    s.premier = premier;
    s.dernier = dernier;
    s.silencieux = silencieux;
    return TeloAppendPtrToHandle(&s, h, sizeof s);
}

// The range's segments for a track that follows the play order: runs of
// consecutive play-order entries are audible stretches of the played
// timeline; bars the order leaves out are silent.
static Boolean SegmentsOrdre(PartitionHdl partition, PorteeHdl p, Handle h, int32_t a, int32_t e)
{
    // A debutRun of -1 means that no run is open.
    int32_t debutRun = -1, finRun = -1, kPrecedent = -2;
    const uint8_t mode = (*partition)->modeJeu;
    Boolean complet = true;
    // Must be paired with FinPasseTempsJoues below, so the loop leaves by break and never returns
    // from inside.
    DebutPasseTempsJoues(partition);
    auto fermeRun = [&]() {
        // The run's bounds are already played times. The mode is set to 0 during the conversion so
        // that TempsEnBlocsPiste does not translate them a second time, then put back.
        if (debutRun < 0)
            return;
        (*partition)->modeJeu = 0;
        complet = AjouteSegment(h, (uint32_t)TempsEnBlocsPiste(partition, p, debutRun, true),
                                TempsEnBlocsPiste(partition, p, finRun, true), 0) &&
                  complet;
        (*partition)->modeJeu = mode;
        debutRun = -1;
    };
    for (int32_t t = a; t < e;) {
        // The two extra ticks make a time just before a bar line belong to the bar that follows.
        const int32_t b = GetMesureAuTemps(partition, (uint32_t)t + 2);
        const int32_t debutMesure = (int32_t)GetDebutMesure(partition, b);
        int32_t finMesure = (int32_t)GetDebutMesure(partition, b + 1);
        if (finMesure > e)
            finMesure = e;
        // Without progress t would stay the same and the loop would not end.
        if (finMesure <= t)
            break;
        int32_t k = (*partition)->ordreJeu ? GetPositionOrdreJeuMesure(partition, b) : b;
        // The position found counts only if that entry really plays bar b; otherwise the bar is
        // treated as left out.
        if ((*partition)->ordreJeu && GetMesureSequence(partition, k) != b)
            k = -1;
        if (k < 0) {
            fermeRun();
            complet = AjouteSegment(h, (uint32_t)TempsEnBlocsPiste(partition, p, t, false),
                                    TempsEnBlocsPiste(partition, p, finMesure, false), 1) &&
                      complet;
        } else {
            // Keeps the offset into the bar, so a range starting in mid-bar starts at the same
            // point of the played bar.
            const int32_t joue = (int32_t)GetDebutMesureJouee(partition, k) + (t - debutMesure);
            // With the order 0,1,4,5 over bars 0 to 5, bars 0 and 1 form one run, bars 2 and 3
            // each add a silent segment, and bars 4 and 5, at positions 2 and 3, form a second
            // run.
            if (debutRun >= 0 && k == kPrecedent + 1)
                finRun += finMesure - t;
            else {
                fermeRun();
                debutRun = joue;
                finRun = joue + (finMesure - t);
            }
        }
        kPrecedent = k;
        t = finMesure;
    }
    fermeRun();
    FinPasseTempsJoues(partition);
    return complet;
}

static Handle ConstruitSegments(PartitionHdl partition, PorteeHdl p, EtatPisteJeu *etat)
{
    Handle h = NewHandleMem(0, kTagSegments);
    if (!h)
        return nullptr;
    const LongRect &s = (*partition)->selection;
    // The selection's edges may come in either order. One at most a tick wide counts as none, and
    // the range then runs to the end of the score.
    int32_t a = s.left < s.right ? s.left : s.right;
    if (a < 0)
        a = 0;
    int32_t e = s.left > s.right ? s.left : s.right;
    const Boolean sansSelection = e < 0 || a >= e - 1;
    if (sansSelection)
        e = (int32_t)GetDebutMesure(partition, (*partition)->nbMesures);
    // A list missing a segment would play the track outside the range, or
    // on past its end: short of memory there is no list.
    const Size avant = GetTailleHandle(h);
    Boolean complet;
    int32_t source = etat->source;
    // A track that follows the notation needs one stretch in notated time, left open at the end
    // when nothing is selected.
    if (etat->suitNotation) {
        const uint32_t premier = (uint32_t)TempsEnBlocsPiste(partition, p, a, false);
        complet = AjouteSegment(h, premier, sansSelection ? -1 : TempsEnBlocsPiste(partition, p, e, false), 0);
        source = (int32_t)premier;
    } else {
        complet = SegmentsOrdre(partition, p, h, a, e);
        // No stretch was found: an audible entry without a position lets the track go on from the
        // source it already has.
        if (complet && GetTailleHandle(h) == avant)
            complet = AjouteSegment(h, 0xFFFFFFFFu, -1, 0);
        else if (complet)
            source = (int32_t)((SegmentPiste *)*h)[0].premier;
    }
    // The closing silent entry is where the filling stops once the last bounded stretch is over.
    if (!complet || !AjouteSegment(h, 0xFFFFFFFFu, -1, 1)) {
        DisposeHandleMem(h);
        return nullptr;
    }
    // Written only once the list is complete, so a failure leaves the state's source as it was.
    etat->source = source;
    return h;
}

// Makes room for a state per staff of the playing score (main thread).
static Boolean AlloueEtats(int16_t n)
{
    if (n == sNbEtats && sEtats)
        return true;
    // PreparePisteJeu already holds the audio section when this enters it again, so the section
    // has to accept nested entry from one thread.
    LiberePistesJeu();
    if (n <= 0)
        return false;
    sEtats = (EtatPisteJeu *)NewPtrMemClear((Size)n * (Size)sizeof(EtatPisteJeu), kTagEtats);
    if (!sEtats)
        return false;
    sNbEtats = n;
    for (int16_t i = 0; i < n; i++) {
        sEtats[i].inutilise = 1;
        sEtats[i].portee = i;
    }
    return true;
}

void LiberePistesJeu(void)
{
    // Keeps a fill from using a ring or a segment list while it is being freed.
    EntreSectionAudio();
    for (int16_t i = 0; sEtats && i < sNbEtats; i++) {
        if (sEtats[i].anneau)
            DisposePtrMem((Ptr)sEtats[i].anneau);
        if (sEtats[i].segments)
            DisposeHandleMem(sEtats[i].segments);
    }
    if (sEtats)
        DisposePtrMem((Ptr)sEtats);
    sEtats = nullptr;
    sNbEtats = 0;
    SortSectionAudio();
}

static std::atomic<uint32_t> sGeneration{1};

// Existing lists are not freed here; the next PreparePisteJeu sees the different generation and
// rebuilds them.
void InvalideSegmentsPistesJeu(void) { sGeneration++; }

void PreparePisteJeu(int16_t piste, int32_t temps)
{
    PartitionHdl partition = gLecteur.partition;
    PorteeHdl p = PorteePiste(piste);
    if (!p)
        return;
    EntreSectionAudio();
    if (!AlloueEtats((*partition)->nbPortees)) {
        SortSectionAudio();
        return;
    }
    EtatPisteJeu *e = &sEtats[piste];
    const int16_t flux = FluxJeu(p);
    const int16_t bits = GetNbBitsFlux(flux);
    const int32_t frequence = (int32_t)UnpackSampleRate(GetSampleRateFlux(flux));
    const int32_t fpb = TramesParBloc(frequence);
    e->active = flux != 0 && bits != 0 && fpb > 0;
    if (!e->active) {
        SortSectionAudio();
        return;
    }
    const Size taille = (Size)kBlocsAnneauPiste * fpb * Octets(bits);
    // The ring's size depends on the sample width and the rate, so it is kept only while both are
    // unchanged.
    if (e->anneau && (e->bits != bits || e->frequence != frequence)) {
        DisposePtrMem((Ptr)e->anneau);
        e->anneau = nullptr;
    }
    if (!e->anneau)
        e->anneau = (uint8_t *)NewPtrMem(taille, kTagAnneau);
    e->inutilise = 0;
    e->bits = bits;
    e->frequence = frequence;
    // Without a ring the block count is 0, which filling and mixing both test before they divide
    // by it.
    e->nbBlocs = e->anneau ? (int16_t)kBlocsAnneauPiste : 0;
    const Boolean zone = ModeZone(partition);
    const Boolean reprend = zone && e->segments && e->generation == sGeneration.load();
    if (!reprend) {
        if (e->segments)
            DisposeHandleMem(e->segments);
        e->segments = nullptr;
    }
    const Boolean joue = !(zone && e->suitNotation);
    e->source = TempsEnBlocsPiste(partition, p, temps, joue);
    const int32_t avance = GetAvanceLecture(partition);
    // A negative `lecture` counts the blocks to wait before the ring is read. An advance of 5
    // gives -5, so five calls of MixePisteJeu are silent and the sixth plays slot 0.
    e->lecture = (int16_t)-(avance > 0 ? (avance < kBlocsAnneauPiste - 1 ? avance : kBlocsAnneauPiste - 1) : 0);
    e->ecriture = 0;
    e->segment = 0;
    // No previous volume: the first block starts at the staff's volume instead of gliding to it.
    e->volumePrecedent = -1;
    if (reprend) {
        // The same segments from their start, as when they were built.
        const SegmentPiste *seg = (const SegmentPiste *)*e->segments;
        if (seg[0].premier != 0xFFFFFFFFu)
            e->source = (int32_t)seg[0].premier;
    } else if (zone) {
        e->segments = ConstruitSegments(partition, p, e);
        e->generation = sGeneration.load();
        // Without its segments the track cannot follow the range: silent
        // rather than playing what lies outside it.
        if (!e->segments)
            e->active = 0;
    }
    SortSectionAudio();
    // Fills the ring at once so that the first blocks are ready, unless a fill is already running.
    if (!sRemplissage.load())
        RemplitPistesJeu();
}

void PreparePistesJeu(int32_t temps)
{
    PartitionHdl partition = gLecteur.partition;
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (FluxJeu(p) != 0)
            PreparePisteJeu(i, temps);
    }
}

static void RemplitPiste(EtatPisteJeu *e, PorteeHdl p)
{
    const int32_t fpb = TramesParBloc(e->frequence);
    const int32_t o = Octets(e->bits);
    for (int n = 0; n < kBlocsParRemplissage; n++) {
        const int16_t suivant = (int16_t)((e->ecriture + 1) % e->nbBlocs);
        // One slot stays free, because equal positions mean an empty ring. During the wait the
        // reader will start at slot 0, so the writer must stop before coming round to it.
        if (suivant == e->lecture || (e->lecture < 0 && suivant == 0))
            break;
        uint8_t silencieux = 0;
        if (e->segments) {
            const SegmentPiste *s = (const SegmentPiste *)*e->segments;
            const int32_t nb = (int32_t)(GetTailleHandle(e->segments) / (Size)sizeof(SegmentPiste));
            // A segment ending at block 10 still plays 10; when the source reaches 11, the reader
            // jumps to the next segment's first block. On the closing entry the source becomes -1,
            // which gives silence and no longer advances.
            if (e->segment < nb && s[e->segment].premier != 0xFFFFFFFFu && s[e->segment].dernier >= 0 &&
                s[e->segment].dernier < e->source && e->segment + 1 < nb) {
                e->segment++;
                e->source = (int32_t)s[e->segment].premier;
            }
            silencieux = e->segment < nb ? s[e->segment].silencieux : 1;
        }
        uint8_t *slot = e->anneau + (size_t)e->ecriture * fpb * o;
        Boolean lu = false;
        if (e->source >= 0 && !silencieux)
            lu = EstPisteChant(p) ? ReadFluxNatifPosition((*p)->fluxChant, (uint32_t)(e->source * fpb), slot, fpb) == fpb
                                  : ReadDataNatifPisteNumerique(p, e->source * fpb, slot, fpb);
        // A failed read or a silent stretch still fills its slot, so the timing holds. Samples of
        // 8 bits are unsigned and have their zero at 128.
        if (!lu)
            memset(slot, e->bits == 8 ? 128 : 0, (size_t)fpb * o);
        // Moved on only after the slot has been written, since the mixer takes everything before
        // `ecriture` as ready.
        e->ecriture = suivant;
        if (e->source >= 0)
            e->source++;
    }
}

void RemplitPistesJeu(void)
{
    EntreSectionAudio();
    sRemplissage = 1;
    for (int16_t i = 0; sEtats && i < sNbEtats; i++) {
        EtatPisteJeu *e = &sEtats[i];
        PorteeHdl p = PorteePiste(i);
        if (!e->inutilise && e->active && e->anneau && e->nbBlocs > 0 && p)
            RemplitPiste(e, p);
    }
    sRemplissage = 0;
    SortSectionAudio();
}

void MetAJourPistesJeu(void)
{
    if (gLecteur.partition && !sRemplissage.load())
        RemplitPistesJeu();
}

// Sample j of the ring's slot as a float in -1..1.
static double Decode(const EtatPisteJeu *e, int16_t slot, int32_t j)
{
    const int32_t fpb = TramesParBloc(e->frequence);
    const uint8_t *q = e->anneau + ((size_t)slot * fpb + (size_t)j) * Octets(e->bits);
    switch (e->bits) {
    case 8:
        return (q[0] - 128) / 128.0;
    case 16: {
        int16_t v;
        memcpy(&v, q, 2);
        return v / 32768.0;
    }
    // The upper two bytes are read as a signed 16-bit value and the low byte is added below them:
    // 00 00 80 gives -32768 * 256, which is -1.0.
    case 24: {
        int16_t haut;
        memcpy(&haut, q + 1, 2);
        return (haut * 256.0 + q[0]) / 8388608.0;
    }
    default: {
        int32_t v;
        memcpy(&v, q, 4);
        return v / 2147483648.0;
    }
    }
}

// Null when no render channel belongs to the staff; the mixer then writes nothing.
static int32_t *DestinationPiste(int16_t piste)
{
    MoteurRendu *m = GetMoteurRendu();
    for (int16_t i = 0; m->canaux && i < m->nbCanaux; i++)
        if (m->canaux[i].piste == piste)
            return m->canaux[i].tampon;
    return nullptr;
}

// True only when track sound was written to the channel buffer. During the count-in it returns
// before touching any position, so the track waits for the music.
Boolean MixePisteJeu(int16_t piste, int16_t gain, int16_t decalage)
{
    EtatPisteJeu *e = Etat(piste);
    PorteeHdl p = PorteePiste(piste);
    if (!gLecteur.partition || EstDecompteActif() || !e || e->inutilise || !e->active || !p)
        return false;
    MoteurRendu *m = GetMoteurRendu();
    const int32_t k = SurEchantillonne(gConfigNumerique.Qualite) ? 2 : 1;
    const int32_t n = m->framesBloc * k;
    e->destination = DestinationPiste(piste);
    const Boolean audible = (*p)->lectureActive && (*p)->audible && !(*p)->muette && e->anneau && e->nbBlocs > 0;
    if (audible && e->lecture >= 0 && e->lecture != e->ecriture && e->destination && n > 0) {
        const int32_t fpb = TramesParBloc(e->frequence);
        // The step through the track per output frame. With 220 track frames for 440 output frames
        // it is 0.5, and every second output frame lies halfway between two samples.
        const double ratio = (double)fpb / n;
        // The staff's volume (the mixer's, 0 to 127): full volume mixes the
        // track as recorded, 64 on the scale of 64.
        const int16_t volume = (int16_t)(std::max<int32_t>(0, std::min<int32_t>(127, (*p)->mixagePortee[2])) * 64 / 127);
        // The volume glides from the previous block's value to the new one across the block, as a
        // sudden step would click.
        const int16_t avant = e->volumePrecedent < 0 ? volume : e->volumePrecedent;
        e->volumePrecedent = volume;
        double echelle = std::ldexp(1.0, decalage - 1);
        if (gain != 100)
            echelle *= gain / 100.0;
        const int16_t suivant = (int16_t)((e->lecture + 1) % e->nbBlocs);
        // The last sample is interpolated towards the first of the next slot, or towards zero when
        // that slot has not been filled.
        const Boolean suivantPret = suivant != e->ecriture;
        for (int32_t f = 0; f < n; f++) {
            const double pos = f * ratio;
            const int32_t j = (int32_t)pos;
            const double frac = pos - j;
            double v = Decode(e, e->lecture, j < fpb ? j : fpb - 1);
            if (frac > 0) {
                double w;
                if (j + 1 < fpb)
                    w = Decode(e, e->lecture, j + 1);
                else
                    w = suivantPret ? Decode(e, suivant, 0) : 0.0;
                v += (w - v) * frac;
            }
            const double vol = (avant + (double)(volume - avant) * f / n) / 64.0;
            const double x = v * echelle * vol;
            // Cut just inside the 32-bit range, because converting a larger double to an integer
            // is undefined.
            const int32_t s = x >= 2147483520.0 ? 2147483519 : (x <= -2147483520.0 ? -2147483519 : (int32_t)x);
            // The track is mono: both sides of the interleaved buffer get the same sample, so it
            // must hold 2 * n values.
            e->destination[2 * f] = s;
            e->destination[2 * f + 1] = s;
        }
        e->lecture = suivant;
        return true;
    }
    // A block without sound clears the buffer, so nothing from an earlier block remains. The
    // position still moves on below: a muted staff discards one slot per call and is in step when
    // it is heard again.
    if (e->destination && n > 0)
        memset(e->destination, 0, (size_t)n * 2 * sizeof(int32_t));
    if (e->lecture >= 0 && e->lecture == e->ecriture) {
        // Nothing read ahead yet: time goes on in the track all the same.
        e->source++;
    } else if (e->lecture < 0)
        e->lecture++;
    else if (e->nbBlocs > 0)
        e->lecture = (int16_t)((e->lecture + 1) % e->nbBlocs);
    return false;
}
