// The metronome state and its event walk (see the header). Nothing here
// allocates on the clock step's path: the delay queue is made by
// InitEtatLecture on the main thread before the start.
#include "BreMetronome.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BrePlayKit.h"
#include "BreHorloge.h"
#include "BreTempo.h"
#include "KitsPercussion.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "SSELINSTSons.h"
#include "ServicesLecture.h"
#include "TablesMesures.h"
#include "TempoMaps.h"
#include "TimeManager.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// Turns the position inside a bar into metronome strokes. PrepareTempsMetronome fills sEvts for a
// bar or a count-in; JoueTempsMetronome walks it from sProchain, queues each event reached in the
// ring sFile with the step at which it is due, and plays the due ones through the two voices'
// output drivers. They share the static state below, so InitEtatLecture has to run before the
// first step, and LibereEtatLecture drops the staves and the queue. The settings live in their own
// table, keyed by score handle. The remaining code makes the instruments and temporary staves and
// plays a first bar on them alone.
static const OSType kTagFile = TELO_FOURCC('m', 'p', 'j', 'e');
// kAucun means nothing is prepared yet. Each stroke takes two events, so 254 events hold 127
// count-in strokes, and 128 beats fill the 256 events of a bar's table.
enum { kAucun = -9999, kEvtDebut = 1, kEvtFin = 2, kEvtDecompteMax = 254, kBattementsMax = 128 };

struct VoixMetronome {
    PartitionHdl partition;
    PorteeHdl portee;
    uint8_t sonne;
};

// One delayed event: it is played at the first step whose number reaches `pas`.
struct EntreeFile {
    uint32_t pas;
    int32_t genre;
    uint16_t accent;
};

static VoixMetronome sVoix[2];  // click, bell
// Number of steps played since the state was set up; the due times in the queue are counted on it.
static uint32_t sPas;
// The bar, kind, beat count, length and grouping the table was last built for. A request that
// matches them skips the rebuild.
static int16_t sMesurePreparee = kAucun;
static uint8_t sDecomptePrepare;
static int16_t sBattementsPrepares = kAucun;
static int32_t sDureePreparee = kAucun;
static uint16_t sGroupementPrepare[8];
static int32_t sLongueurTable;
static int16_t sNbEvts;
// Index of the next event to queue; it equals sNbEvts when the bar's events are used up.
static int16_t sProchain;
static EvtMetronome sEvts[kEvtMetronomeMax];
static EntreeFile *sFile;
// Ring indexes: equal means empty, so one slot stays free and the queue holds at most
// kFileMetronome - 1 events.
static int16_t sEcriture, sLecture;
static int16_t sMesuresDecompte;
static int32_t sDureeDecompte;
static uint8_t sActif;

// ---- Settings kept beside the scores ----

struct ReglagesMetronomePartition {
    PartitionHdl partition;
    ReglagesMetronome reglages;
};
enum { kNbReglages = 64 };
static ReglagesMetronomePartition sReglages[kNbReglages];

static ReglagesMetronome ReglagesDefaut(void)
{
    ReglagesMetronome r;
    r.actif = 0;
    r.mode = kMetronomeTemps;
    r.instrumentClic = r.instrumentCloche = -1;
    r.hauteurClic = 33;   // the kits' "Metronome Click"
    r.hauteurCloche = 34; // and "Metronome Bell"
    return r;
}

// Finds the score's record or makes one with the defaults, so even a plain query can take a slot.
// When the table is full the records shift down by one, so a pointer obtained earlier must not be
// used after a call for another score.
ReglagesMetronome *GetReglagesMetronome(PartitionHdl partition)
{
    static ReglagesMetronome sSansPartition;
    if (!partition) {
        // Without a score the caller gets a shared record, reset at each such call, so nothing
        // written to it lasts.
        sSansPartition = ReglagesDefaut();
        return &sSansPartition;
    }
    ReglagesMetronomePartition *libre = nullptr;
    for (ReglagesMetronomePartition &r : sReglages) {
        if (r.partition == partition)
            return &r.reglages;
        if (!r.partition && !libre)
            libre = &r;
    }
    // A full table reuses its oldest slot.
    if (!libre) {
        memmove(&sReglages[0], &sReglages[1], sizeof sReglages - sizeof sReglages[0]);
        libre = &sReglages[kNbReglages - 1];
    }
    libre->partition = partition;
    libre->reglages = ReglagesDefaut();
    return &libre->reglages;
}

Boolean EstInstrumentMetronome(PartitionHdl partition, int16_t instrument)
{
    // An unset instrument is -1, so a negative index must be refused here or it would match.
    if (!partition || instrument < 0)
        return false;
    const ReglagesMetronome *r = GetReglagesMetronome(partition);
    return r->instrumentClic == instrument || r->instrumentCloche == instrument;
}

void OublieReglagesMetronome(PartitionHdl partition)
{
    // Only the key is cleared; the settings are reset when the slot is taken again.
    for (ReglagesMetronomePartition &r : sReglages)
        if (r.partition == partition)
            r.partition = nullptr;
}

// ---- Voices ----

// The voice's staff, when it still belongs to its score.
static PorteeHdl PorteeVoix(const VoixMetronome *v)
{
    // The staff handle is looked for among the score's staves before use, so a staff that was
    // removed gives null. The score handle itself is dereferenced and has to stay valid until
    // LibereEtatLecture.
    if (!v->partition || !v->portee)
        return nullptr;
    for (int16_t i = 0; i < (*v->partition)->nbPortees; i++)
        if ((*v->partition)->portees[i] == v->portee)
            return v->portee;
    return nullptr;
}

// During a count-in both voices sound whatever their staves' flags say, so a count-in is heard
// with the metronome off.
static Boolean VoixJoue(PorteeHdl p) { return EstDecompteActif() || ((*p)->lectureActive && (*p)->audible); }

static int16_t HauteurVoix(int16_t v)
{
    const ReglagesMetronome *r = GetReglagesMetronome(sVoix[v].partition);
    return v == 0 ? r->hauteurClic : r->hauteurCloche;
}

static void ArreteVoix(int16_t v)
{
    PorteeHdl p = PorteeVoix(&sVoix[v]);
    if (p && (*p)->lecteur.instrument && (*p)->lecteur.driver.ArreteNote) {
        EltPortee e;
        InitElement(&e, (int8_t)HauteurVoix(v), kDureeCoupMetronome);
        (*p)->lecteur.driver.ArreteNote(p, &(*p)->lecteur, &e, 0, 0);
    }
    sVoix[v].sonne = 0;
}

static void JoueVoix(int16_t v)
{
    PorteeHdl p = PorteeVoix(&sVoix[v]);
    if (!p || !VoixJoue(p) || !(*p)->lecteur.driver.JoueNote)
        return;
    EltPortee e;
    InitElement(&e, (int8_t)HauteurVoix(v), kDureeCoupMetronome);
    (*p)->lecteur.driver.JoueNote(p, &(*p)->lecteur, &e, 0, -1, -1, 0, 10);
    sVoix[v].sonne = 1;
}

static void ArreteVoixMetronome(void)
{
    ArreteVoix(0);
    ArreteVoix(1);
}

void AppliqueVolumeMetronome(int16_t volume)
{
    // Scales 0..255 to 0..127, rounding down and clamping: 255 gives 127, 128 gives 63 and 20
    // gives 9.
    const int16_t v = (int16_t)std::max(0, std::min(127, (int)volume * 127 / 255));
    for (const VoixMetronome &voix : sVoix) {
        PorteeHdl p = PorteeVoix(&voix);
        if (!p)
            continue;
        (*p)->mixagePortee[2] = v;
        // The instrument slot gets the same volume as its staff, once the index is known to lie in
        // the score's table.
        const int16_t i = (*p)->indexInstrument;
        if (i >= 0 && i < (*voix.partition)->nbInstruments) {
            Instrument *ins = &(*voix.partition)->instruments[i];
            ins->volume = (uint16_t)v;
            ins->volumeFixe = 1;
        }
    }
}

// ---- State ----

void InitEtatLecture(PartitionHdl partition, PorteeHdl clic, PorteeHdl cloche)
{
    sVoix[0] = {partition, clic, 0};
    sVoix[1] = {partition, cloche, 0};
    // These impossible values make the first PrepareTempsMetronome build a table, even for the bar
    // that was prepared before.
    sMesurePreparee = kAucun;
    sBattementsPrepares = kAucun;
    sDureePreparee = kAucun;
    memset(sGroupementPrepare, 0xFE, sizeof sGroupementPrepare);
    sDecomptePrepare = 0;
    sNbEvts = sProchain = 0;
    sLongueurTable = 0;
    sPas = 0;
    if (partition)
        sDureeDecompte = 0;
    // The queue is kept from one start to the next and only made when missing. If it cannot be
    // made, the walk still moves on but no stroke is played.
    if (!sFile)
        sFile = (EntreeFile *)NewPtrMemClear(kFileMetronome * (Size)sizeof(EntreeFile), kTagFile);
    sEcriture = sLecture = 0;
    sActif = partition ? GetReglagesMetronome(partition)->actif : 0;
}

void LibereEtatLecture(void)
{
    memset(sVoix, 0, sizeof sVoix);
    sMesurePreparee = kAucun;
    sBattementsPrepares = kAucun;
    sDureePreparee = kAucun;
    sNbEvts = sProchain = 0;
    sEcriture = sLecture = 0;
    if (sFile)
        DisposePtrMem((Ptr)sFile);
    // Cleared after the release, so that the next InitEtatLecture makes a new queue.
    sFile = nullptr;
}

PorteeHdl GetPorteeMetronome(int16_t voix) { return voix == 0 || voix == 1 ? PorteeVoix(&sVoix[voix]) : nullptr; }

void SetMetronomeActif(PartitionHdl partition, Boolean actif)
{
    // Stops the voices only when going from on to off, so the test needs the old sActif, before it
    // is overwritten.
    if (!actif && sActif)
        ArreteVoixMetronome();
    sActif = actif ? 1 : 0;
    if (partition)
        GetReglagesMetronome(partition)->actif = sActif;
}

void AppliqueReglagesMetronome(PartitionHdl partition)
{
    // Carries the score's settings over to the staves' play flags. It finds the staves through
    // sVoix, so it has to come after InitEtatLecture.
    const ReglagesMetronome *r = GetReglagesMetronome(partition);
    PorteeHdl clic = PorteeVoix(&sVoix[0]);
    PorteeHdl cloche = PorteeVoix(&sVoix[1]);
    if (!r->actif) {
        if (clic)
            (*clic)->lectureActive = (*clic)->audible = 0;
        if (cloche)
            (*cloche)->lectureActive = (*cloche)->audible = 0;
        // ArreteVoix does not look at the play flags, so the stops still go out although the flags
        // were just cleared.
        if (sActif)
            ArreteVoixMetronome();
    } else {
        // In bell-only mode the table still holds the clicks; this muted staff is what keeps them
        // silent.
        if (clic)
            (*clic)->lectureActive = (*clic)->audible = r->mode == kMetronomeCloche ? 0 : 1;
        if (cloche)
            (*cloche)->lectureActive = (*cloche)->audible = 1;
    }
    sActif = r->actif;
}

void SetMesuresDecompte(int16_t mesures) { sMesuresDecompte = mesures > 0 ? mesures : 0; }
int16_t GetMesuresDecompte(void) { return sMesuresDecompte; }
Boolean EstDecompteActif(void) { return sMesuresDecompte > 0; }
int32_t GetDureeDecompte(void) { return sDureeDecompte; }

int16_t GetEvtsMetronome(const EvtMetronome **evts)
{
    if (evts)
        *evts = sEvts;
    return sNbEvts;
}

// ---- Event table ----

static void AjouteCoup(int32_t t, uint16_t accent, int16_t limite)
{
    // A stroke goes in with both its start and its stop or not at all, so a full table never
    // leaves a note without its stop.
    if (sNbEvts + 2 > limite)
        return;
    sEvts[sNbEvts++] = {t, kEvtDebut, accent};
    // With beats of exactly 10080 ticks, this stop and the next start share one time, and the stop
    // is played first as it was added first.
    sEvts[sNbEvts++] = {t + kDureeCoupMetronome, kEvtFin, accent};
}

// Sets the walk on the last event strictly before `temps`, or on the first event when there is
// none. With events at 0, 10080, 40320 and 50400, a time of 40320 gives index 1, so the stop at
// 10080 is sent again before the start at 40320.
static void ChercheProchain(int32_t temps)
{
    if (sNbEvts == 0 || sEvts[0].temps >= temps) {
        sProchain = 0;
        return;
    }
    for (int16_t i = 0; i + 1 < sNbEvts; i++)
        if (sEvts[i + 1].temps >= temps) {
            sProchain = i;
            return;
        }
    sProchain = (int16_t)(sNbEvts - 1);
}

static double TempoCourant(PartitionHdl partition)
{
    const double t = GetTempoLecture();
    // Falls back on the score's base tempo while the playing tempo is not positive.
    return t > 0 ? t : GetTempoBasePartition(partition);
}

static void PrepareDecompte(PartitionHdl partition, int16_t mesure)
{
    if (sActif)
        ArreteVoixMetronome();
    const int32_t g1 = GetUniteBattue(partition, mesure);
    const int32_t g2 = GetUniteBattueNominale(partition, mesure);
    const int32_t duree = GetDureeMesure(partition, mesure);
    // Stretches the bar to its nominal number of beats: a bar of 40320 ticks with 1 beat out of a
    // nominal 4 counts as 161280. The product is made in 64 bits because it can exceed 32.
    const int32_t L = g1 > 0 ? (int32_t)((int64_t)duree * g2 / g1) : duree;
    sNbEvts = 0;
    sLongueurTable = (int32_t)((int64_t)sMesuresDecompte * L);
    // Ticks per minute, which makes the next line's result milliseconds: two bars of 161280 ticks
    // at tempo 120 give 322560 x 60000 / 4838400 = 4000.
    const int32_t tempo = (int32_t)(TempoCourant(partition) * 40320);
    sDureeDecompte = tempo > 0 ? MulDivArrondi(sLongueurTable, 60000, tempo) : 0;
    int32_t t = 0;
    for (int16_t b = 0; b < sMesuresDecompte; b++) {
        // The last bar, and each bar with an odd number of beats, is counted in full; earlier even
        // bars get half the strokes. Two bars of 4 beats over 161280 ticks click at 0 and 80640,
        // then at 161280, 201600, 241920 and 282240.
        const Boolean complete = b == sMesuresDecompte - 1 || (g2 % 2) != 0;
        const int32_t n = complete ? g2 : g2 / 2;
        // The accent is 0 throughout, so a count-in uses the click voice and no bell.
        for (int32_t k = 0; n > 0 && k < n; k++)
            AjouteCoup(t + k * (L / n), 0, kEvtDecompteMax);
        t += L;
    }
}

// True when the table is already the one asked (only the walk restarts).
static Boolean PrepareGroupes(PartitionHdl partition, int16_t mesure)
{
    const int32_t duree = GetDureeMesure(partition, mesure);
    SignatureMesure s;
    GetSignatureMesure(partition, mesure, &s);
    int32_t n;
    if (s.denominateur > 0)
        n = (int32_t)((int64_t)s.denominateur * duree / kTicksRonde);
    else
        n = duree > 80639 ? (int32_t)((int64_t)(duree / kTicksNoire) * duree / kTicksRonde) : duree / kTicksRonde;
    // The table holds 128 beats, as in the other modes.
    if (n > kBattementsMax)
        n = kBattementsMax;
    // sDecomptePrepare still tells what the table holds from the previous call. After a count-in
    // the other keys may match an earlier bar, but the table has to be rebuilt.
    if (n == sBattementsPrepares && duree == sDureePreparee &&
        memcmp(s.groupement, sGroupementPrepare, sizeof sGroupementPrepare) == 0 && !sDecomptePrepare)
        return true;
    sBattementsPrepares = (int16_t)n;
    sDureePreparee = duree;
    memcpy(sGroupementPrepare, s.groupement, sizeof sGroupementPrepare);
    sNbEvts = 0;
    sLongueurTable = duree;
    // A bar with no whole unit keeps an empty table, and leaving here avoids a division by zero
    // below.
    if (n < 1)
        return false;
    const int32_t l = duree / n;
    // The first beat gets the bell whatever the grouping bits say. Bit k - 1 then decides the
    // click on unit k: in six units of 20160, bit 2 puts a click at 60480.
    AjouteCoup(0, 1, kEvtMetronomeMax);
    for (int32_t k = 1; k < n; k++)
        if (GetBitMesure(k - 1, s.groupement))
            AjouteCoup(k * l, 0, kEvtMetronomeMax);
    return false;
}

static Boolean PrepareTemps(PartitionHdl partition, int16_t mesure)
{
    const int32_t g = GetUniteBattue(partition, mesure);
    const int32_t duree = GetDureeMesure(partition, mesure);
    sLongueurTable = duree;
    if (g == sBattementsPrepares && duree == sDureePreparee && !sDecomptePrepare)
        return true;
    if (sActif)
        ArreteVoixMetronome();
    sBattementsPrepares = (int16_t)g;
    sDureePreparee = duree;
    sNbEvts = 0;
    const int32_t n = g < kBattementsMax ? g : kBattementsMax;
    // Beats past the 128th get no event, but the spacing still comes from the full count g. Four
    // beats in 161280 ticks start at 0, 40320, 80640 and 120960, the first with the bell.
    for (int32_t k = 0; g > 0 && k < n; k++)
        AjouteCoup(k * (duree / g), k == 0 ? 1 : 0, kEvtMetronomeMax);
    return false;
}

void PrepareTempsMetronome(PartitionHdl partition, int32_t mesure, int32_t temps, Boolean decompte)
{
    if (!partition)
        return;
    if (mesure < 0)
        mesure = 0;
    // The prepared bar is kept in 16 bits, so the number is limited before it is compared and
    // stored.
    if (mesure > INT16_MAX)
        mesure = INT16_MAX;
    // Most calls for a bar end here. A jump back inside the same bar is left to
    // JoueTempsMetronome, which notices it from the time.
    if (sMesurePreparee == mesure && sDecomptePrepare == (decompte ? 1 : 0))
        return;
    sMesurePreparee = (int16_t)mesure;
    if (decompte)
        PrepareDecompte(partition, (int16_t)mesure);
    else if (GetReglagesMetronome(partition)->mode == kMetronomeGroupes)
        PrepareGroupes(partition, (int16_t)mesure);
    else
        PrepareTemps(partition, (int16_t)mesure);
    ChercheProchain(temps);
    // Set after the builders have run, because they read the old value to know whether a count-in
    // is in the table.
    sDecomptePrepare = decompte ? 1 : 0;
}

Boolean JoueTempsMetronome(PartitionHdl partition, int32_t temps, Boolean boucle)
{
    if (!sActif && !EstDecompteActif())
        return false;
    // Advanced before the events are queued, so that with no lead-in an event is due in the very
    // step that reaches it.
    sPas++;
    // Taken before the time is wrapped below, so a looping caller is also told that the table's
    // length has been passed. The exact end still counts as inside.
    Boolean resultat = temps <= sLongueurTable;
    if (!resultat && boucle && sLongueurTable != 0)
        temps %= sLongueurTable;
    // Nothing is queued or played in this step; entries already due stay in the queue and go out
    // at the next one.
    if (sProchain > 0 && sProchain <= sNbEvts && sEvts[sProchain - 1].temps > temps) {
        // The time went back (a loop): the walk starts again from there.
        ChercheProchain(temps);
        return false;
    }
    // Each playing voice's driver gets its clock call before any stroke of this step.
    for (int16_t v = 0; v < 2; v++) {
        PorteeHdl p = PorteeVoix(&sVoix[v]);
        if (p && VoixJoue(p) && (*p)->lecteur.driver.HorlogeSortie)
            (*p)->lecteur.driver.HorlogeSortie(p, &(*p)->lecteur, 0);
    }
    // The lead-in is counted in steps, and a negative one counts as none. An event reached at step
    // 500 with a lead of 40 is stored for step 540.
    const uint32_t avance = (uint32_t)(GetAvanceLecture(partition) > 0 ? GetAvanceLecture(partition) : 0);
    for (; sProchain < sNbEvts && sEvts[sProchain].temps <= temps; sProchain++) {
        if (!sFile)
            continue;
        const int16_t suivant = (int16_t)((sEcriture + 1) % kFileMetronome);
        // A full queue drops the event.
        if (suivant == sLecture)
            continue;
        sFile[sEcriture] = {sPas + avance, sEvts[sProchain].genre, sEvts[sProchain].accent};
        sEcriture = suivant;
    }
    // Entries leave in the order they came in, and the loop stops at the first one not yet due.
    while (sFile && sLecture != sEcriture && sFile[sLecture].pas <= sPas) {
        const EntreeFile e = sFile[sLecture];
        sLecture = (int16_t)((sLecture + 1) % kFileMetronome);
        // The accent chooses the voice: index 1 is the bell and index 0 the click, as in sVoix.
        const int16_t v = e.accent ? 1 : 0;
        if (e.genre == kEvtDebut)
            JoueVoix(v);
        else {
            PorteeHdl p = PorteeVoix(&sVoix[v]);
            if (p && VoixJoue(p))
                ArreteVoix(v);
        }
    }
    return resultat;
}

// ---- Metronome instruments and staves ----

namespace {

enum {
    kSonCloche = 20034,
    kSonClic = 20033,
    kNoteCloche = 34,
    kNoteClic = 33,
    kCanalMetronome = 9,
    kPanCloche = 32,
    kPanClic = 96,
    kRoleMetronome = 3,
    kAttenteDecompteMs = 2000
};

const char kNomCloche[] = "Metronome Bell";
const char kNomClic[] = "Metronome Click";

int16_t AlloueSonMetronome(PartitionHdl partition, const char *nom, int32_t son, int16_t note, uint16_t pan)
{
    const int16_t i = AlloueInstrument(partition);
    if (i < 0)
        return -1;
    SetNomInstrument(partition, i, nom);
    Instrument &ins = (*partition)->instruments[i];
    ins.numeroSon = son;
    ins.sonBase = 1;
    ins.batterie = 1;
    ins.cleBatterie = (uint16_t)note;
    // MIDI channels count from 0 here, so 9 is channel 10.
    ins.canalMidi = kCanalMetronome;
    ins.sortie = kSortieObsn;
    ins.port = 0;
    ins.transposition = 0;
    ins.echelleVelocite = 127;
    ins.volume = 127;
    ins.volumeFixe = 1;
    ins.pan = pan;
    ins.panFixe = 1;
    return i;
}

// Also false for the unset index -1, so a score without metronome instruments and one whose slot
// was freed are treated alike.
Boolean SlotAlloue(PartitionHdl partition, int16_t i)
{
    return i >= 0 && i < (*partition)->nbInstruments && (*partition)->instruments[i].alloue;
}

PorteeHdl CreePorteeMetronome(PartitionHdl partition, const char *nom, int16_t instrument)
{
    PorteeHdl p = CreePorteeSimple(partition, kPorteeBatterie, 0);
    if (!p)
        return nullptr;
    (*p)->dependance = kRoleMetronome;
    snprintf((*p)->nom, sizeof (*p)->nom, "%s", nom);
    (*p)->indexInstrument = instrument;
    (*p)->lectureActive = (*p)->audible = 1;
    (*p)->lienGroupe = 0;
    return p;
}

} // namespace

void AjouteInstrumentMetronome(PartitionHdl partition)
{
    if (!partition)
        return;
    // Resets the mode as well, so a caller that wants to keep the score's mode has to save it and
    // put it back.
    GetReglagesMetronome(partition)->mode = kMetronomeTemps;
    const int16_t cloche = AlloueSonMetronome(partition, kNomCloche, kSonCloche, kNoteCloche, kPanCloche);
    if (cloche >= 0)
        GetReglagesMetronome(partition)->instrumentCloche = cloche;
    const int16_t clic = AlloueSonMetronome(partition, kNomClic, kSonClic, kNoteClic, kPanClic);
    if (clic >= 0)
        GetReglagesMetronome(partition)->instrumentClic = clic;
}

Boolean CreePorteesMetronome(PartitionHdl partition)
{
    if (!partition)
        return false;
    // The old staves and queue are forgotten before the temporary staves are removed, so the state
    // keeps no handle to a removed staff.
    LibereEtatLecture();
    SupprimePorteesTemporaires(partition);
    const ReglagesMetronome *r = GetReglagesMetronome(partition);
    // Without a metronome or a count-in to play, no staff is needed.
    if (!r->actif && !EstDecompteActif() && GetPrefMesuresMetronomeBoucle() <= 0) {
        InitEtatLecture(partition, nullptr, nullptr);
        return true;
    }
    // New instruments keep the mode the score had.
    if (!SlotAlloue(partition, r->instrumentCloche) || !SlotAlloue(partition, r->instrumentClic)) {
        const uint16_t mode = r->mode;
        AjouteInstrumentMetronome(partition);
        GetReglagesMetronome(partition)->mode = mode;
    }
    r = GetReglagesMetronome(partition);
    // An allocation may have failed, which leaves the old index in the settings, so both slots are
    // checked again before staves are built on them.
    if (!SlotAlloue(partition, r->instrumentCloche) || !SlotAlloue(partition, r->instrumentClic))
        return false;
    const int16_t ib = r->instrumentCloche, ic = r->instrumentClic;
    PorteeHdl cloche = CreePorteeMetronome(partition, kNomCloche, ib);
    PorteeHdl clic = cloche ? CreePorteeMetronome(partition, kNomClic, ic) : nullptr;
    if (!cloche || !clic) {
        // Removes the bell staff when the click staff could not be made, so that a failure leaves
        // no half pair behind.
        SupprimePorteesTemporaires(partition);
        return false;
    }
    InitEtatLecture(partition, clic, cloche);
    // Replaces the flags CreePorteeMetronome set to 1 by those of the settings. With the metronome
    // off both staves end up muted, and only a count-in sounds on them.
    AppliqueReglagesMetronome(partition);
    return true;
}

void JoueDecompteMetronome(PartitionHdl partition)
{
    if (!partition || (*partition)->nbPortees <= 0)
        return;
    const int16_t n = (*partition)->nbPortees;
    uint8_t *drapeaux = (uint8_t *)NewPtrMemClear(n, TELO_FOURCC('T', '2', '8', '1'));
    // Without room to save the flags nothing is played, since the muted staves could not be given
    // them back.
    if (!drapeaux)
        return;
    for (int16_t i = 0; i < n; i++) {
        PorteeHdl p = (*partition)->portees[i];
        drapeaux[i] = (*p)->lectureActive;
        // Mutes the score's own staves; those marked with the metronome role keep their flag.
        if ((*p)->dependance != kRoleMetronome)
            (*p)->lectureActive = 0;
    }
    const int32_t duree = GetDureePremiereMesure(partition);
    const int32_t ms = TicksToMs(partition, (uint32_t)(duree > 0 ? duree : 0), true);
    // The limit uses real time, because the position alone would not end the wait if it stopped
    // moving.
    const uint64_t limite = TeloGetTickCountMs() + (uint64_t)(ms > 0 ? ms : 0) + kAttenteDecompteMs;
    RelanceSortiesLecture();
    int32_t precedente = GetPositionLecture();
    while (true) {
        const int32_t position = GetPositionLecture();
        if (position >= duree || position < precedente || TeloGetTickCountMs() >= limite)
            break;
        precedente = position;
        // This loop holds the main thread, so the idle work has to be called from here for the
        // playing to be served.
        TacheLectureIdle();
        Delay(1, nullptr);
    }
    // The staves the score had then are given their flags back.
    for (int16_t i = 0; i < n && i < (*partition)->nbPortees; i++)
        (*(*partition)->portees[i])->lectureActive = drapeaux[i];
    // Puts the clock back to the start after the bar.
    SetHorlogeLecture(0);
    DisposePtrMem((Ptr)drapeaux);
}

void CopieReglagesMetronome(PartitionHdl source, PartitionHdl destination)
{
    if (!source || !destination || source == destination)
        return;
    // Copied by value because the next call may shift the settings table under a pointer. The
    // destination keeps its own on/off state and mode.
    const ReglagesMetronome r = *GetReglagesMetronome(source);
    ReglagesMetronome *d = GetReglagesMetronome(destination);
    d->instrumentClic = r.instrumentClic;
    d->hauteurClic = r.hauteurClic;
    d->instrumentCloche = r.instrumentCloche;
    d->hauteurCloche = r.hauteurCloche;
}

void RemplaceInstrumentMetronome(PartitionHdl partition, int16_t supprime)
{
    if (!partition || supprime <= 0)
        return;
    // Takes the lowest allocated slot other than the deleted one: with 0, 1 and 2 allocated,
    // deleting 2 gives 0. The click and the bell may both end up on it.
    int16_t autre = -1;
    for (int16_t i = 0; i < (*partition)->nbInstruments && autre < 0; i++)
        if (i != supprime && (*partition)->instruments[i].alloue)
            autre = i;
    ReglagesMetronome *r = GetReglagesMetronome(partition);
    if (r->instrumentClic == supprime)
        r->instrumentClic = autre;
    if (r->instrumentCloche == supprime)
        r->instrumentCloche = autre;
}

void FixeNotePercussionInstrument(Instrument *instrument, int16_t note, char *nom)
{
    if (!instrument)
        return;
    instrument->cleBatterie = (uint16_t)(note < 0 ? 0 : note);
    instrument->batterie = 1;
    if (!nom)
        return;
    // Emptied first, so that a name still empty after the lookup shows that none was found.
    nom[0] = 0;
    const int32_t numero = IdSonBatterie(instrument->programmeMidi, note);
    char kit[kLongueurNomSon];
    GetNomsSon(numero, kit, nom);
    // A note no drum set names is called by its number.
    if (!nom[0])
        snprintf(nom, kLongueurNomSon, "Drum %d", note);
}
