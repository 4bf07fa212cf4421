// Staff effect automation: see the header. A change names the channel field
// it writes by offset, so the list is plain data that the renderer applies
// with a copy; glides are stored as start, difference, start time and
// duration and evaluated at each block.
#include "BreAutomation.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreCanalEffets.h"
#include "BreEffetsAudio.h"
#include "BreMixMaitre.h"
#include "BreOrdreJeu.h"
#include "BrePlayKit.h"
#include "BreTempo.h"
#include "BreVerrous.h"
#include "ConfigNumerique.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

// Staff effect settings are compiled before playback into time-ordered field writes, one list per
// channel, and the list's handle carries this tag. PrepareAutomationPortee walks the measures in
// playing order and hands the instrument's settings, then each mark, to CompileMarqueEffet, which
// schedules the writes through Programmeur. At each block AvanceAutomationCanal applies the writes
// that have come due, evaluates glides and sweeps, and lets the staff curves override the result.
// The channels are shared state, so LibereCanauxEffets frees them inside the player section.
static const OSType kTagChangements = TELO_FOURCC('F', 'X', 'C', 'L');
static const int32_t F = kPleineEchelleEffets;
// Passed to ValeurCourbePortee as the value to return when a curve has nothing to say, so a curve
// that really held -32768 would count as absent.
static const int16_t kSansValeur = -32768;

// Each code names one staff curve read at every block: filter frequency and resonance, overdrive
// threshold and smoothing, flanger mix, treble, bass, pan and effect send, in this order.
static const OSType kCourbeResf = TELO_FOURCC('R', 'e', 's', 'f');
static const OSType kCourbeResr = TELO_FOURCC('R', 'e', 's', 'r');
static const OSType kCourbeOvep = TELO_FOURCC('O', 'v', 'e', 'p');
static const OSType kCourbeOvet = TELO_FOURCC('O', 'v', 'e', 't');
static const OSType kCourbeFlap = TELO_FOURCC('F', 'l', 'a', 'p');
static const OSType kCourbeEqua = TELO_FOURCC('E', 'q', 'u', 'a');
static const OSType kCourbeEqug = TELO_FOURCC('E', 'q', 'u', 'g');
static const OSType kCourbeSter = TELO_FOURCC('S', 't', 'e', 'r');
static const OSType kCourbeRevp = TELO_FOURCC('R', 'e', 'v', 'p');

// ---- Conversions ----

static int32_t FrequenceMoteur(void)
{
    const int32_t f = GetMoteurRendu()->frequence;
    return f > 0 ? f : 44100;
}

// The frequency is first rescaled to its equivalent at 44100, then squared and divided by 11816.
// At 44100, 1000 Hz gives 1000000 / 11816 = 84; at 22050 it counts as 2000 and gives 338. The
// square is taken in 64 bits because an equivalent above 65535 would overflow 32.
uint32_t CoefficientFrequence(int32_t hz, int32_t frequence)
{
    const int64_t m = MulDivArrondi(hz, 44100, frequence > 0 ? frequence : 44100);
    return (uint32_t)((uint64_t)(m * m) / 11816u);
}

// The result has 16 fractional bits. At 44100 the exponent is 1, so q = 0 gives 0.732421875 *
// 65536 = 48000. A lower engine rate raises the exponent above 1, which makes a base below 1
// smaller: at 22050 the same q gives about 32000.
int32_t CoefficientResonance(int32_t q, int32_t frequence)
{
    const float base = (float)q * 0.0025f + 0.732421875f;
    const double exposant = pow(44100.0 / (double)(frequence > 0 ? frequence : 44100), 1.2);
    return (int32_t)(pow((double)base, exposant) * 65536.0);
}

// Maps a pan of -100..100 onto 0..32767: -100 gives 0 and 100 gives 32767.
int32_t PositionPan(int32_t p) { return MulDivArrondi(p + 100, 32767, 200); }

// Converts a delay to samples with 16 fractional bits, rounded away from zero at the half. At
// 44100, 1000 microseconds are 44.1 samples, stored as 2890138. The integer part must stay below
// 32768 samples to fit the result.
int32_t RetardEchantillons(int32_t microsecondes, int32_t frequence)
{
    const double v = (double)microsecondes * frequence * 65536.0 / 1000000.0;
    return (int32_t)(v < 0 ? v - 0.5 : v + 0.5);
}

static int32_t SeuilPourcent(int32_t t) { return (int32_t)((float)F * (float)t * 0.01f); }

// ---- Channels of staves ----

static CanalEffets *CanalNumero(int32_t i)
{
    MoteurRendu *m = GetMoteurRendu();
    if (!m->canaux || i < 0 || i >= m->nbCanaux)
        return nullptr;
    // A channel that shares another's effects is replaced by that owner, so changes meant for it
    // land where the effects are held. Only one link is followed, and an owner number out of range
    // leaves the channel itself.
    CanalEffets *c = &m->canaux[i];
    if (c->partage >= 0 && c->partage < m->nbCanaux)
        c = &m->canaux[c->partage];
    return c;
}

static int32_t IndexPortee(PartitionHdl partition, PorteeHdl portee)
{
    if (!partition || !portee)
        return -1;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++)
        if ((*partition)->portees[s] == portee)
            return s;
    return -1;
}

static CanalEffets *CanalPortee(PartitionHdl partition, PorteeHdl portee)
{
    // Staff s uses channel s + 1, since channel 0 serves calls without a staff. A staff that is
    // not found in the score has index -1 and so also comes out at channel 0.
    return CanalNumero(portee ? IndexPortee(partition, portee) + 1 : 0);
}

// The instrument the staff's player currently holds wins over the score's slot, and a slot counts
// only when it is allocated. Without a staff the preview instrument is used. The result may be
// null, and it can point into a movable handle, so callers copy what they need before doing other
// work.
static const Instrument *InstrumentPortee(PartitionHdl partition, PorteeHdl portee)
{
    if (!portee)
        return GetInstrumentApercu();
    if ((*portee)->lecteur.instrument)
        return (*portee)->lecteur.instrument;
    const int16_t i = (*portee)->indexInstrument;
    if (partition && i >= 0 && i < (*partition)->nbInstruments && (*partition)->instruments &&
        (*partition)->instruments[i].alloue)
        return &(*partition)->instruments[i];
    return nullptr;
}

// ---- The change list ----

static void AjouteChangement(CanalEffets *c, const ChangementEffet &ch)
{
    if (!c)
        return;
    if (!c->changements) {
        c->changements = NewHandleMemClear(0, kTagChangements);
        c->nbChangements = 0;
        c->prochainChangement = 0;
        if (!c->changements)
            return;
    }
    const Size taille = (Size)(c->nbChangements + 1) * (Size)sizeof(ChangementEffet);
    SetHandleSize(c->changements, taille);
    // When the handle could not grow, the change is dropped and the count stays as it was, so the
    // list remains valid for the renderer.
    if (GetHandleSize(c->changements) < taille)
        return;
    // Kept in time order: a change goes after every change at or before its
    // time, so equal times apply in the order they were scheduled.
    ChangementEffet *l = (ChangementEffet *)*c->changements;
    // Insertion shifts later entries up by one. With times 0, 480 and 960 in the list, a new
    // change at 480 goes to index 2, after the existing 480. Scheduling in time order costs no
    // shifting.
    uint32_t i = c->nbChangements;
    while (i > 0 && l[i - 1].temps > ch.temps) {
        l[i] = l[i - 1];
        i--;
    }
    l[i] = ch;
    c->nbChangements++;
}

void ProgrammeChangementEffet(PartitionHdl partition, uint32_t temps, CanalEffets *canal, uint16_t cible,
                              uint32_t valeur, uint16_t largeur, uint8_t flottant)
{
    // When the score is read ahead, the change is moved by the same offset helper so that it stays
    // with the music it belongs to.
    if (partition && (*partition)->avanceLecture != 0)
        temps = (uint32_t)((int32_t)temps + DecaleTempsAvance(partition, (int32_t)temps, true));
    ChangementEffet ch = {temps, cible, flottant, valeur, largeur};
    if (canal) {
        AjouteChangement(canal, ch);
        return;
    }
    // Without a channel the change goes to every channel that owns its effects. Sharing channels
    // are skipped because they resolve to their owner, which would otherwise be written for them
    // again.
    MoteurRendu *m = GetMoteurRendu();
    for (int16_t i = 0; m->canaux && i < m->nbCanaux; i++)
        if (m->canaux[i].partage < 0)
            AjouteChangement(&m->canaux[i], ch);
}

// Copies the value into the channel at the recorded offset, after checking that the write ends
// inside the record. The bits are copied as they are, so a float travels as its bit pattern and
// needs no case of its own. Widths that are neither 1, 2 nor a multiple of 4 are ignored.
static void Ecrit(CanalEffets *c, const ChangementEffet &ch)
{
    if ((size_t)ch.cible >= sizeof(CanalEffets))
        return;
    uint8_t *p = (uint8_t *)c + ch.cible;
    if (ch.largeur == 1 || ch.largeur == 2 || ch.largeur == 4) {
        if (ch.cible + ch.largeur <= sizeof(CanalEffets)) {
            if (ch.largeur == 1) {
                // Narrowing before the copy keeps the low part of the value whatever the byte
                // order; copying the first bytes of the 32-bit value would only work on a
                // little-endian machine.
                const uint8_t v = (uint8_t)ch.valeur;
                memcpy(p, &v, 1);
            } else if (ch.largeur == 2) {
                const uint16_t v = (uint16_t)ch.valeur;
                memcpy(p, &v, 2);
            } else
                memcpy(p, &ch.valeur, 4);
        }
        return;
    }
    if (ch.largeur % 4 != 0 || ch.cible + ch.largeur > sizeof(CanalEffets))
        return;
    // A wider field is an array of 32-bit words, and each word receives the same value. One change
    // can thus clear or preset a whole history such as niveaux.
    for (uint16_t k = 0; k < ch.largeur; k += 4)
        memcpy(p + k, &ch.valeur, 4);
}

// Scheduling helpers over named fields of the channel.
struct Programmeur {
    PartitionHdl partition;
    CanalEffets *canal;
    uint32_t temps;
    // The value comes in as 64 bits so that signed and unsigned fields can use the same call; the
    // low 32 bits are kept, and Ecrit narrows them to the field's width.
    void Mot(size_t cible, size_t largeur, int64_t valeur) const
    {
        ProgrammeChangementEffet(partition, temps, canal, (uint16_t)cible, (uint32_t)valeur, (uint16_t)largeur, 0);
    }
    void Flottant(size_t cible, float v) const
    {
        uint32_t bits;
        memcpy(&bits, &v, 4);
        ProgrammeChangementEffet(partition, temps, canal, (uint16_t)cible, bits, 4, 1);
    }
    // The four parts of a glide are separate changes with the same time, so they are applied in
    // one go at the same block and no half-written glide is evaluated between them.
    void Glisse(size_t cible, int32_t debut, int32_t ecart, int32_t duree) const
    {
        Mot(cible + offsetof(GlisseEffet, debut), 4, debut);
        Mot(cible + offsetof(GlisseEffet, ecart), 4, ecart);
        Mot(cible + offsetof(GlisseEffet, temps), 4, (int32_t)temps);
        Mot(cible + offsetof(GlisseEffet, duree), 4, duree);
    }
};
// Expands to two arguments, the field's offset and its size, so a call to Mot with CHAMP looks as
// if it had one argument too few. The width follows the field's declared type.
#define CHAMP(f) offsetof(CanalEffets, f), sizeof(((CanalEffets *)nullptr)->f)

// ---- Finding marks in playing order ----

static int32_t NbSegments(PartitionHdl partition)
{
    const Partition *p = *partition;
    return p->nbOrdreJeu > 0 && p->ordreJeu ? p->nbOrdreJeu : p->nbMesures;
}

// Gives the measure sounded at step i and the time at which that pass starts. With a playing
// order, a repeated measure appears once per pass with a different start; without one, step and
// measure are the same and the start is the written one.
static void Segment(PartitionHdl partition, int32_t i, int32_t *mesure, int32_t *debutJoue)
{
    const Partition *p = *partition;
    if (p->nbOrdreJeu > 0 && p->ordreJeu) {
        const EntreeOrdreJeu *e = (const EntreeOrdreJeu *)*p->ordreJeu + i;
        *mesure = e->mesure;
        *debutJoue = e->debutJoue;
    } else {
        *mesure = i;
        *debutJoue = (int32_t)GetDebutMesure(partition, i);
    }
}

static const ObjetFX *Marques(PorteeHdl portee, int16_t *n)
{
    *n = 0;
    if (!portee || !(*portee)->marquesEffets || (*portee)->nbMarquesEffets <= 0)
        return nullptr;
    // The stored count is limited to the number of whole records the handle holds. The returned
    // pointer goes into the handle's block, so a caller must lock the handle or fetch the pointer
    // again after anything that can move memory.
    const Size place = GetHandleSize((*portee)->marquesEffets) / (Size)sizeof(ObjetFX);
    *n = (int16_t)((*portee)->nbMarquesEffets < place ? (*portee)->nbMarquesEffets : place);
    return (const ObjetFX *)*(*portee)->marquesEffets;
}

// Tells whether a settings block says something about the tested quantity, and gives its value in
// v. Mode codes outside the tested ones mean the block leaves that quantity alone, so searches
// pass over it. The graphic equaliser test fills kNbBandesFx + 1 values, the master gain last; the
// others fill one.
static Boolean TesteMarque(const ParamEffet *b, TestMarqueEffet test, int32_t *v)
{
    switch (test) {
    case kTestFrequence:
    case kTestResonance: {
        const int32_t k = b->activiteResonateur;
        if (k < 1 || k > 4)
            return false;
        const Boolean f = test == kTestFrequence;
        // A filter that is switched off still counts as a target, with 200 Hz and no resonance, so
        // an earlier glide has somewhere to go before the switch.
        if (k == 1)
            v[0] = f ? 200 : 0;
        else if (k == 2)
            v[0] = f ? b->fixeFrequence : b->fixeResonance;
        else if (k == 3)
            v[0] = f ? b->lfoFrequence : b->lfoResonance;
        else
            v[0] = f ? b->wahFrequenceMin : b->wahResonance;
        return true;
    }
    case kTestBasse:
    case kTestAigu:
    case kTestGain:
        if (b->activiteEqualizer != 2)
            return false;
        v[0] = test == kTestBasse ? b->grave : (test == kTestAigu ? b->aigu : b->equalizerGain);
        return true;
    case kTestEgaliseur:
        if (b->activiteEqualizer != 3)
            return false;
        for (int i = 0; i < kNbBandesFx; i++)
            v[i] = b->multiBandeNiveaux[i];
        v[kNbBandesFx] = b->multiBandeGain;
        return true;
    case kTestPan: {
        const int32_t k = b->activitePanning;
        if (k < 1 || k > 3)
            return false;
        v[0] = k == 1 ? 0 : (k == 2 ? b->stereo : b->lfoStereo);
        return true;
    }
    }
    return false;
}

// Returns the played time of the first mark at or after temps that the test accepts, or -1. A
// start of -1 asks for the instrument's own settings first, which count as time 0. The output is
// written only when something is found, so a caller's preset value survives a failed search.
int32_t ChercheMarqueEffetSuivante(PartitionHdl partition, PorteeHdl portee, int32_t temps, TestMarqueEffet test,
                                   int32_t *valeur)
{
    int32_t v[kNbValeursTestEffet] = {};
    if (!gConfigNumerique.FX)
        return -1;
    if (temps == -1) {
        const Instrument *ins = InstrumentPortee(partition, portee);
        if (ins && TesteMarque(&ins->effets, test, v)) {
            if (valeur)
                memcpy(valeur, v, (test == kTestEgaliseur ? kNbValeursTestEffet : 1) * sizeof(int32_t));
            return 0;
        }
        temps = 0;
    }
    int16_t n;
    const ObjetFX *m = Marques(portee, &n);
    if (!m || !partition)
        return -1;
    int32_t trouve = -1;
    // The lock keeps m valid while the measure functions are called inside the loop; the loop
    // leaves by its condition rather than by a return so that the unlock is reached.
    HLock((*portee)->marquesEffets);
    const int32_t nb = NbSegments(partition);
    Boolean premier = true;
    for (int32_t s = 0; s < nb && trouve < 0; s++) {
        int32_t mesure, debutJoue;
        Segment(partition, s, &mesure, &debutJoue);
        const int32_t debut = (int32_t)GetDebutMesure(partition, mesure);
        const int32_t fin = debut + GetDureeMesure(partition, (int16_t)mesure);
        if (premier) {
            // Walking starts at the pass that holds the time.
            if (temps >= debutJoue + (fin - debut))
                continue;
            premier = false;
        }
        for (int16_t k = 0; k < n; k++) {
            const int32_t t = m[k].etendue.left;
            if (t < debut || t >= fin)
                continue;
            // Turns the written position into the time of this pass. In a measure written at 1920
            // and replayed at 5760, a mark at 2400 sounds at 2400 - 1920 + 5760 = 6240.
            const int32_t joue = t - debut + debutJoue;
            if (joue < temps)
                continue;
            if (TesteMarque(&m[k].parametres, test, v)) {
                trouve = joue;
                break;
            }
        }
    }
    HUnlock((*portee)->marquesEffets);
    if (trouve >= 0 && valeur)
        memcpy(valeur, v, (test == kTestEgaliseur ? kNbValeursTestEffet : 1) * sizeof(int32_t));
    return trouve;
}

// ---- Compilation ----

static int32_t PeriodeOuUn(int32_t p) { return p == 0 ? 1 : p; }

// The duration and end value of a glide that starts at T towards the next
// mark the test accepts; 0 when the flag is clear or no mark follows.
static int32_t DureeGlisse(PartitionHdl partition, PorteeHdl portee, int32_t T, Boolean glisse,
                           TestMarqueEffet test, int32_t *cible)
{
    if (!glisse)
        return 0;
    int32_t v[kNbValeursTestEffet] = {};
    // The search starts one unit after T, otherwise the mark being compiled would find itself and
    // the glide would have no length. When nothing is found, cible is not touched, so callers
    // preset it with their own value and get a difference of zero.
    const int32_t t = ChercheMarqueEffetSuivante(partition, portee, T + 1, test, v);
    if (t < 0)
        return 0;
    memcpy(cible, v, (test == kTestEgaliseur ? kNbValeursTestEffet : 1) * sizeof(int32_t));
    return t - T;
}

// Turns one settings block into changes at a played time. Each section is independent, and a mode
// code it does not handle schedules nothing, which leaves in force what earlier marks set. Glides
// need the marks ahead, so the staff's mark list must be complete before this is called.
void CompileMarqueEffet(PartitionHdl partition, PorteeHdl portee, int32_t temps, const ParamEffet *b)
{
    CanalEffets *c = CanalPortee(partition, portee);
    if (!c || !b)
        return;
    const int32_t R = FrequenceMoteur();
    const Programmeur p = {partition, c, (uint32_t)(temps < 0 ? 0 : temps)};
    const int32_t T = temps;
    auto cf = [R](int32_t hz) { return (int32_t)CoefficientFrequence(hz, R); };
    auto cr = [R](int32_t q) { return CoefficientResonance(q, R); };

    // Filter.
    auto resonance = [&](int32_t q, uint8_t glisse) {
        int32_t w = q;
        const int32_t d = DureeGlisse(partition, portee, T, glisse, kTestResonance, &w);
        // Value and target are set together, so the new resonance holds at once; with a duration
        // of 0 the glide is ignored and the plain value stays. A glide runs linearly between
        // coefficients.
        p.Mot(CHAMP(resonance), cr(q));
        p.Mot(CHAMP(cibleResonance), cr(q));
        p.Glisse(offsetof(CanalEffets, glisseResonance), cr(q), cr(w) - cr(q), d);
    };
    switch (b->activiteResonateur) {
    case 1:
        p.Mot(CHAMP(filtreActif), 0);
        break;
    case 2: {
        p.Mot(CHAMP(filtreActif), 1);
        p.Mot(CHAMP(balayageFiltre), 0);
        p.Mot(CHAMP(historiqueNiveaux), 0);
        int32_t w = b->fixeFrequence;
        const int32_t d = DureeGlisse(partition, portee, T, b->fixeFrequenceLisse, kTestFrequence, &w);
        p.Mot(CHAMP(frequence), cf(b->fixeFrequence));
        p.Mot(CHAMP(cibleFrequence), cf(b->fixeFrequence));
        // The glide is linear in the coefficient, not in Hz. From 200 to 1000 Hz at 44100 it goes
        // from 3 to 84, so halfway it is near 43.5, which is about 717 Hz and not 600.
        p.Glisse(offsetof(CanalEffets, glisseFrequence), cf(b->fixeFrequence), cf(w) - cf(b->fixeFrequence), d);
        resonance(b->fixeResonance, b->fixeResonanceLisse);
        p.Mot(CHAMP(drive), b->fixeGain);
        break;
    }
    case 3: {
        p.Mot(CHAMP(filtreActif), 1);
        p.Mot(CHAMP(balayageFiltre), 1);
        p.Mot(CHAMP(historiqueNiveaux), 0);
        p.Mot(CHAMP(frequence), cf(b->lfoFrequence));
        p.Mot(CHAMP(cibleFrequence), cf(b->lfoFrequence));
        p.Glisse(offsetof(CanalEffets, glisseFrequence), cf(b->lfoFrequence), 0, 0);
        p.Mot(CHAMP(frequenceBasse), cf(b->lfoFrequenceMin));
        p.Mot(CHAMP(frequenceHaute), cf(b->lfoFrequenceMax));
        // The sweep moves by 5/period of its range at each update. A range of 80 with a period of
        // 100 gives steps of 4 and 20 updates for one way. A period of 0 is replaced by 1 to avoid
        // the division by zero, and the direction flag only chooses the first way taken.
        int32_t pas = MulDivArrondi(cf(b->lfoFrequenceMax) - cf(b->lfoFrequenceMin), 5, PeriodeOuUn(b->lfoPeriode));
        p.Mot(CHAMP(pasBalayage), b->lfoSens ? -pas : pas);
        resonance(b->lfoResonance, b->lfoResonanceLisse);
        p.Mot(CHAMP(drive), b->lfoGain);
        break;
    }
    case 4: {
        p.Mot(CHAMP(filtreActif), 1);
        p.Mot(CHAMP(balayageFiltre), 0);
        p.Mot(CHAMP(historiqueNiveaux), 1);
        p.Mot(offsetof(CanalEffets, glisseFrequence) + offsetof(GlisseEffet, duree), 4, 0);
        p.Mot(CHAMP(frequenceBasse), cf(b->wahFrequenceMin));
        p.Mot(CHAMP(frequenceHaute), cf(b->wahFrequenceMax));
        const int32_t bas = SeuilPourcent(b->wahVolumeMin);
        p.Mot(CHAMP(seuilBas), bas);
        p.Mot(CHAMP(seuilHaut), SeuilPourcent(b->wahVolumeMax));
        // Fills the whole level history with the low threshold, so the average starts exactly
        // there and the filter opens from its lowest frequency instead of reacting to levels left
        // from before the mark.
        p.Mot(CHAMP(niveaux), bas);
        resonance(b->wahResonance, b->wahResonanceLisse);
        p.Mot(CHAMP(drive), b->wahGain);
        break;
    }
    default:
        break;
    }

    // Overdrive.
    if (b->activiteDistorsion == 1)
        p.Mot(CHAMP(saturationActive), 0);
    else if (b->activiteDistorsion == 2) {
        p.Mot(CHAMP(saturationActive), 1);
        p.Mot(CHAMP(repli), 1);
        p.Mot(CHAMP(etatSaturation), 0);
        // The threshold falls as the power rises: 15 or less leaves it at full scale, 31 gives
        // 16/32, half of it. The divisor is kept at 1 or more for negative powers.
        const float s = (float)F * 16.0f / (float)(b->distorsionPuissance + 1 > 0 ? b->distorsionPuissance + 1 : 1);
        p.Mot(CHAMP(seuil), (int32_t)(s < (float)F ? s : (float)F));
        p.Mot(CHAMP(gainSaturation), (2 * b->distorsionGain) * 256 / 100);
        p.Mot(CHAMP(lissage), b->distorsionTone * 256 / 100);
    } else if (b->activiteDistorsion == 3) {
        p.Mot(CHAMP(saturationActive), 1);
        p.Mot(CHAMP(repli), 0);
        p.Mot(CHAMP(etatSaturation), 0);
        float t = (float)F * 4.0f / (float)(b->overdrivePuissance + 1 > 0 ? b->overdrivePuissance + 1 : 1);
        if (t > (float)(F / 4))
            t = (float)(F / 4);
        const int32_t ti = (int32_t)t;
        p.Mot(CHAMP(seuil), ti);
        // The gain makes up for the lowered threshold. At the highest threshold, F / 4, it is
        // about 3.125 times the setting, so 100 gives 312, while 50 would give 156 and is raised
        // to 256. Halving the threshold doubles the gain, up to the 32767 limit that also covers a
        // threshold of 0.
        float g = ti > 0 ? (float)F * (10000.0f / (float)ti) * (float)b->overdriveGain * 0.000078125f : 32767.0f;
        g = g < 256.0f ? 256.0f : (g > 32767.0f ? 32767.0f : g);
        p.Mot(CHAMP(gainSaturation), (int32_t)g);
        p.Mot(CHAMP(lissage), b->overdriveTone * 256 / 100);
    }

    // Flanger.
    if (b->activiteFlanger == 1)
        p.Mot(CHAMP(flangerActif), 0);
    else if (b->activiteFlanger == 2 || b->activiteFlanger == 3) {
        const int32_t mn = RetardEchantillons(b->flangerDelaiMin, R), mx = RetardEchantillons(b->flangerDelaiMax, R);
        p.Mot(CHAMP(flangerActif), 1);
        p.Mot(CHAMP(retardMin), mn);
        // The current delay and its target both return to the minimum, so a flanger mark restarts
        // the sweep from its short end.
        p.Mot(CHAMP(retardFlanger), mn);
        p.Mot(CHAMP(cibleRetardFlanger), mn);
        p.Mot(CHAMP(retardMax), mx);
        p.Mot(CHAMP(pasFlanger), MulDivArrondi(mx - mn, 5, PeriodeOuUn(b->flangerPeriode)));
        p.Mot(CHAMP(mixFlanger), b->flangerPuissance * 256 / 100);
    }

    // Tone control or graphic equaliser.
    if (b->activiteEqualizer == 1)
        p.Mot(CHAMP(modeEgaliseur), 0);
    else if (b->activiteEqualizer == 2) {
        p.Mot(CHAMP(limite), (int32_t)((float)F * (float)b->limiter * 0.01f - 1.0f));
        p.Mot(CHAMP(modeEgaliseur), 1);
        const int32_t basse = MulDivArrondi(b->grave, 256, 100), aigu = MulDivArrondi(b->aigu, 256, 100);
        p.Mot(CHAMP(baseBasse), basse);
        p.Mot(CHAMP(baseAigu), aigu);
        int32_t wb = b->grave, wa = b->aigu;
        int32_t d = DureeGlisse(partition, portee, T, b->graveAiguLisse, kTestBasse, &wb);
        // Bass and treble tests accept the same marks, so this second search ends at the same one
        // and only its value is wanted. The treble keeps just a start and a difference; its timing
        // is read from the bass glide.
        if (d > 0)
            DureeGlisse(partition, portee, T, 1, kTestAigu, &wa);
        p.Glisse(offsetof(CanalEffets, glisseBasse), basse, MulDivArrondi(wb, 256, 100) - basse, d);
        p.Mot(CHAMP(debutAigu), aigu);
        p.Mot(CHAMP(ecartAigu), MulDivArrondi(wa, 256, 100) - aigu);
        const int32_t gain = b->equalizerGain * 256 / 100;
        int32_t wg = b->equalizerGain;
        d = DureeGlisse(partition, portee, T, b->gainLisse, kTestGain, &wg);
        p.Mot(CHAMP(baseGain), gain);
        p.Glisse(offsetof(CanalEffets, glisseGain), gain, wg * 256 / 100 - gain, d);
    } else if (b->activiteEqualizer == 3) {
        p.Mot(CHAMP(modeEgaliseur), 2);
        for (int i = 0; i < kNbBandesFx; i++)
            p.Flottant(offsetof(CanalEffets, etages) + i * sizeof(EtageEgaliseur) + offsetof(EtageEgaliseur, gain),
                       (float)b->multiBandeNiveaux[i]);
        p.Flottant(offsetof(CanalEffets, gainMaitreEq), (float)b->multiBandeGain);
        int32_t w[kNbValeursTestEffet] = {};
        const int32_t d = DureeGlisse(partition, portee, T, b->gainLisse, kTestEgaliseur, w);
        if (d > 0) {
            p.Mot(CHAMP(debutGlisseEq), T);
            // Band glides are stored as slopes per time unit: from 0 to 12 over 480 is 0.025. No
            // end is stored, because the mark that ends the glide is itself a graphic equaliser
            // mark and writes its exact gains on arrival. A start of -1 means no glide.
            for (int i = 0; i < kNbBandesFx; i++)
                p.Flottant(offsetof(CanalEffets, pentesEq) + i * sizeof(float),
                           (float)(w[i] - b->multiBandeNiveaux[i]) / (float)d);
            p.Flottant(offsetof(CanalEffets, penteMaitreEq), (float)(w[kNbBandesFx] - b->multiBandeGain) / (float)d);
        } else
            p.Mot(CHAMP(debutGlisseEq), -1);
    }

    // Stereo placement.
    if (b->activitePanning == 1)
        p.Mot(CHAMP(panBalayage), 0);
    else if (b->activitePanning == 2) {
        p.Mot(CHAMP(panBalayage), 1);
        p.Mot(CHAMP(panOscille), 0);
        int32_t w = b->stereo;
        const int32_t d = DureeGlisse(partition, portee, T, b->stereoLisse, kTestPan, &w);
        // There is no separate field for the fixed pan: with a duration of 0 the update falls back
        // on the start value of this glide.
        p.Glisse(offsetof(CanalEffets, glissePan), PositionPan(b->stereo), PositionPan(w) - PositionPan(b->stereo),
                 d);
    } else if (b->activitePanning == 3) {
        p.Mot(CHAMP(panBalayage), 1);
        p.Mot(CHAMP(panOscille), 1);
        p.Glisse(offsetof(CanalEffets, glissePan), PositionPan(b->lfoStereo), 0, 0);
        p.Mot(CHAMP(panFin), PositionPan(b->lfoStereo));
        const int32_t mn = PositionPan(b->lfoStereoMin), mx = PositionPan(b->lfoStereoMax);
        p.Mot(CHAMP(panMin), mn);
        p.Mot(CHAMP(panMax), mx);
        const int32_t pas = MulDivArrondi(mx - mn, 5, PeriodeOuUn(b->lfoPanningPeriode));
        p.Mot(CHAMP(pasPan), b->lfoPanningSens ? -pas : pas);
    }

    // Audio effect.
    if (b->activiteReverb == 1)
        p.Mot(CHAMP(effetMarque), -1);
    else if (b->activiteReverb >= 2 && b->activiteReverb <= 4) {
        // Modes 2 to 4 become effect types 1 to 3. The effect is created now, at compile time, and
        // the change only carries its number, so the block update has just a copy to do; -1 stands
        // for no effect.
        const uint32_t type = (uint32_t)(b->activiteReverb - 1);
        int16_t t, n;
        uint8_t x;
        if (type == kEffetDelai)
            t = b->delaiTemps, n = b->delaiPuissance, x = b->delaiPingPong;
        else if (type == kEffetEcho)
            t = b->delaiMultTemps, n = b->delaiMultPuissance, x = b->delaiMultPingPong;
        else
            t = b->reverbTemps, n = b->reverbPuissance, x = b->reverbPingPong;
        const uint32_t temps = (uint32_t)(t < 0 ? 0 : t), niveau = (uint32_t)(n < 0 ? 0 : n);
        p.Mot(CHAMP(effetMarque), CreeEffetAudio(type, temps, niveau, x ? 1 : 0));
        p.Mot(CHAMP(parametreEffet), GainEnvoiEffet(type, temps, niveau));
    }
}

// Schedules the instrument's settings at time 0 before the marks, so a mark at time 0 is applied
// after them and wins. A measure played twice is walked twice and its marks are compiled at both
// played times. It returns -1 in every case.
int32_t PrepareAutomationPortee(PartitionHdl partition, PorteeHdl portee)
{
    if (!gConfigNumerique.FX)
        return -1;
    const Instrument *ins = InstrumentPortee(partition, portee);
    if (ins) {
        // A copy is taken, here and for each mark below, because the source may sit in a handle
        // that moves while the changes are being added.
        const ParamEffet b = ins->effets;
        CompileMarqueEffet(partition, portee, 0, &b);
    }
    int16_t n;
    if (!Marques(portee, &n) || !partition)
        return -1;
    const int32_t nb = NbSegments(partition);
    for (int32_t s = 0; s < nb; s++) {
        int32_t mesure, debutJoue;
        Segment(partition, s, &mesure, &debutJoue);
        const int32_t debut = (int32_t)GetDebutMesure(partition, mesure);
        const int32_t fin = debut + GetDureeMesure(partition, (int16_t)mesure);
        for (int16_t k = 0; k < n; k++) {
            // The list is read again at every mark: compiling may move handles.
            const ObjetFX *m = (const ObjetFX *)*(*portee)->marquesEffets + k;
            const int32_t t = m->etendue.left;
            if (t < debut || t >= fin)
                continue;
            const ParamEffet b = m->parametres;
            CompileMarqueEffet(partition, portee, t - debut + debutJoue, &b);
        }
    }
    return -1;
}

// ---- The per-block update ----

static int32_t Glisse(const GlisseEffet &g, int32_t maintenant, int32_t sinon)
{
    if (g.duree <= 0)
        return sinon;
    int32_t ecoule = maintenant - g.temps;
    ecoule = ecoule < 0 ? 0 : (ecoule > g.duree ? g.duree : ecoule);
    return g.debut + MulDivArrondi(g.ecart, ecoule, g.duree);
}

// One step of a value bouncing between two limits.
static int32_t Rebondit(int32_t valeur, int32_t *pas, int32_t bas, int32_t haut)
{
    int32_t v = valeur + *pas;
    if (*pas > 0 && v > haut) {
        *pas = -*pas;
        v = haut;
    } else if (*pas < 0 && v < bas) {
        *pas = -*pas;
        v = bas;
    }
    return v;
}

static PorteeHdl PorteeCanal(const CanalEffets *c, PartitionHdl *partition)
{
    *partition = gLecteur.partition;
    if (!*partition || c->portee < 0 || c->portee >= (**partition)->nbPortees)
        return nullptr;
    return (**partition)->portees[c->portee];
}

// Leaves v untouched when the curve has no value. The caller reuses the same two variables for
// several curves, so after a false result they may still hold another curve's value and must not
// be read without a default.
static Boolean Courbe(PartitionHdl partition, PorteeHdl portee, OSType genre, int32_t *v)
{
    if (!partition && !portee)
        return false;
    const int32_t x = ValeurCourbePortee(partition, portee, genre, kSansValeur);
    if (x == kSansValeur)
        return false;
    *v = x;
    return true;
}

// Order matters here: scheduled changes are written first, then targets are computed from the
// fields they set, then curves replace those targets. It runs on the renderer's side once per
// block for each channel, and it moves the sweeps by one step per call, so a second call for the
// same block would speed them up.
void AvanceAutomationCanal(int32_t maintenant, CanalEffets *c)
{
    if (!c)
        return;
    PartitionHdl partition;
    PorteeHdl portee = PorteeCanal(c, &partition);
    const Boolean courbes = (portee && (*portee)->courbes) || partition;
    if (c->nbChangements == 0 && !courbes)
        return;
    if (c->changements && c->nbChangements > 0) {
        const ChangementEffet *l = (const ChangementEffet *)*c->changements;
        // Both times are compared in 64 bits because the change time is unsigned and the current
        // one signed; a negative current time would otherwise look huge and release the whole
        // list. When several changes of one field are due together, the last one stays.
        while (c->prochainChangement < c->nbChangements &&
               (int64_t)l[c->prochainChangement].temps <= (int64_t)maintenant)
            Ecrit(c, l[c->prochainChangement++]);
    }
    const int32_t R = FrequenceMoteur();

    // Filter targets.
    if (c->filtreActif) {
        if (c->balayageFiltre)
            c->cibleFrequence = Rebondit(c->frequence, &c->pasBalayage, c->frequenceBasse, c->frequenceHaute);
        else if (c->historiqueNiveaux) {
            double somme = 0;
            for (int i = 0; i < kNbNiveauxFiltre; i++)
                somme += (double)c->niveaux[i][0] + c->niveaux[i][1];
            const float m = (float)(somme / (2 * kNbNiveauxFiltre));
            // The wah maps the mean level onto the frequency range. With thresholds 100 and 300
            // and coefficients 10 to 90, a mean of 150 gives 10 + 50 * 80 / 200 = 30. Testing that
            // the thresholds differ keeps the division away from zero.
            if (m >= (float)c->seuilHaut)
                c->cibleFrequence = c->frequenceHaute;
            else if (m > (float)c->seuilBas && c->seuilHaut > c->seuilBas)
                c->cibleFrequence = c->frequenceBasse + (int32_t)((m - (float)c->seuilBas) *
                                                                  (float)(c->frequenceHaute - c->frequenceBasse) /
                                                                  (float)(c->seuilHaut - c->seuilBas));
            else
                c->cibleFrequence = c->frequenceBasse;
        } else
            c->cibleFrequence = Glisse(c->glisseFrequence, maintenant, c->frequence);
        c->cibleResonance = Glisse(c->glisseResonance, maintenant, c->resonance);
    }
    if (!courbes)
        return;

    int32_t v, w;
    const Boolean resf = Courbe(partition, portee, kCourbeResf, &v);
    const Boolean resr = Courbe(partition, portee, kCourbeResr, &w);
    c->filtreCourbe = resf || resr;
    if (c->filtreCourbe) {
        // A curve can drive the filter while no mark has switched it on. The quantity without a
        // curve then takes a default, 1000 Hz or resonance 50; with the filter on, it keeps the
        // target computed above.
        if (!c->filtreActif) {
            c->drive = 50;
            if (!resf)
                v = 1000;
            if (!resr)
                w = 50;
        }
        if (resf || !c->filtreActif)
            c->cibleFrequence = (int32_t)CoefficientFrequence(v, R);
        if (resr || !c->filtreActif)
            c->cibleResonance = CoefficientResonance(w, R);
    }
    const Boolean ovep = Courbe(partition, portee, kCourbeOvep, &v);
    const Boolean ovet = Courbe(partition, portee, kCourbeOvet, &w);
    c->saturationCourbe = ovep || ovet;
    if (c->saturationCourbe) {
        if (ovep) {
            const int32_t a = F * 4 / (v + 1 > 0 ? v + 1 : 1);
            c->seuil = a < F / 4 ? a : F / 4;
        }
        if (ovet)
            c->lissage = (int16_t)(w * 256 / 100);
        if (!c->saturationActive) {
            // Defaults for an overdrive that only the curves have started. The constant is 4/51,
            // the share of full scale the formula above gives for a curve value of 50.
            c->repli = 0;
            c->gainSaturation = 128;
            if (!ovep)
                c->seuil = (int32_t)((double)F * 0.0784313725490196);
            if (!ovet)
                c->lissage = 128;
        }
    }
    c->flangerCourbe = Courbe(partition, portee, kCourbeFlap, &v);
    if (c->flangerCourbe) {
        c->mixFlanger = (int16_t)(v * 256 / 100);
        if (!c->flangerActif) {
            c->retardMin = RetardEchantillons(3500, R);
            c->retardMax = RetardEchantillons(5500, R);
            // This runs at every block while the curve drives the flanger, so a delay already
            // inside the range and the sign of the step are kept. Resetting them here would hold
            // the sweep at its start. A period of 110 makes one way last about 22 updates.
            if (c->retardFlanger < c->retardMin || c->retardFlanger > c->retardMax)
                c->retardFlanger = c->retardMin;
            const int32_t pas = MulDivArrondi(c->retardMax - c->retardMin, 5, 110);
            c->pasFlanger = c->pasFlanger < 0 ? -pas : pas;
        }
    }
    if (c->flangerActif || c->flangerCourbe)
        c->cibleRetardFlanger = Rebondit(c->retardFlanger, &c->pasFlanger, c->retardMin, c->retardMax);

    if (c->modeEgaliseur == 1) {
        c->cibleBasse = Glisse(c->glisseBasse, maintenant, c->baseBasse);
        if (c->glisseBasse.duree > 0) {
            // The treble borrows the time and duration of the bass glide and puts in its own start
            // and difference.
            GlisseEffet a = c->glisseBasse;
            a.debut = c->debutAigu;
            a.ecart = c->ecartAigu;
            c->cibleAigu = Glisse(a, maintenant, c->baseAigu);
        } else
            c->cibleAigu = c->baseAigu;
        c->cibleGainTon = Glisse(c->glisseGain, maintenant, c->baseGain);
    } else if (c->modeEgaliseur == 2 && c->debutGlisseEq >= 0) {
        // The gains are advanced in place, so dt covers only the time since the last update and
        // the start is moved to now at the end. Leaving the start where it was would add the
        // elapsed part again at each block.
        const float dt = (float)(maintenant - c->debutGlisseEq);
        for (int i = 0; i < kNbEtagesEgaliseur; i++) {
            float g = c->etages[i].gain + c->pentesEq[i] * dt;
            c->etages[i].gain = g < -24.0f ? -24.0f : (g > 24.0f ? 24.0f : g);
        }
        const float g = c->gainMaitreEq + c->penteMaitreEq * dt;
        c->gainMaitreEq = g < -48.0f ? -48.0f : (g > 48.0f ? 48.0f : g);
        c->debutGlisseEq = maintenant;
    }
    const Boolean equa = Courbe(partition, portee, kCourbeEqua, &v);
    const Boolean equg = Courbe(partition, portee, kCourbeEqug, &w);
    if (equa) {
        c->cibleAigu = MulDivArrondi(v, 256, 100);
        // The treble curve sets the stages from index 5 up, and the bass curve those from 0 to 3;
        // stage 4 keeps its own gain. A curve value of 100 means 256 for the tone control and 24
        // for a stage. Clearing the slopes stops a mark's glide from moving these stages.
        for (int i = 5; i < kNbEtagesEgaliseur; i++) {
            c->etages[i].gain = (float)v * 0.24f;
            c->pentesEq[i] = 0;
        }
    }
    if (equg) {
        c->cibleBasse = MulDivArrondi(w, 256, 100);
        for (int i = 0; i < 4; i++) {
            c->etages[i].gain = (float)w * 0.24f;
            c->pentesEq[i] = 0;
        }
    }
    if (equa || equg) {
        c->tonaliteActive = 1;
        // With the equaliser off, the tone control runs for the curves alone: unit gain, a limit
        // just below full scale, and a flat setting for the side that has no curve.
        if (c->modeEgaliseur == 0) {
            c->cibleGainTon = 256;
            c->limite = F - 1;
            if (!equa)
                c->cibleAigu = 0;
            if (!equg)
                c->cibleBasse = 0;
        }
    } else
        c->tonaliteActive = 0;

    if (c->panBalayage) {
        if (c->panOscille)
            c->panFin = Rebondit(c->panFin, &c->pasPan, c->panMin, c->panMax);
        else
            c->panFin = Glisse(c->glissePan, maintenant, c->glissePan.debut);
    }
    c->panCourbe = Courbe(partition, portee, kCourbeSter, &v);
    if (c->panCourbe)
        c->panFin = PositionPan(v);

    if (Courbe(partition, portee, kCourbeRevp, &v)) {
        // The curve drives the marked effect as long as it is active, and otherwise a reverb
        // created with a time of 1800. Type and time are then read back from the effect in use, so
        // the send gain matches it and not the default reverb.
        const int32_t id = c->effetMarque >= 0 && EffetActif((int16_t)c->effetMarque)
                               ? c->effetMarque
                               : CreeEffetAudio(kEffetReverb, 1800, (uint32_t)(v < 0 ? 0 : v), 1);
        uint32_t type = 0, temps = 0;
        GetParamsEffet((int16_t)id, &type, &temps, nullptr, nullptr);
        c->effetCourbe = id;
        c->parametreEffet = GainEnvoiEffet(type, temps, (uint32_t)(v < 0 ? 0 : v));
    } else
        c->effetCourbe = -1;
}

// ---- Meters and release ----

static int16_t NiveauCrete(int64_t crete)
{
    // The shift divides by 512 and the result is limited to 255: a peak of 65536 reads 128, and
    // anything from 130560 up reads 255.
    crete >>= 9;
    return (int16_t)(crete > 255 ? 255 : crete);
}

// Finds the peak of each side of an interleaved stereo block, looking at one frame in four to save
// time. Absolute values are taken in 64 bits, since that of the lowest 32-bit value does not fit
// in 32. A null block gives zero levels, and the two extra outputs are set to 0.
void NiveauxCreteBloc(const int32_t *bloc, int32_t frames, int16_t *gauche, int16_t *droite, int16_t *extra1,
                      int16_t *extra2)
{
    int64_t g = 0, d = 0;
    for (int32_t i = 0; bloc && i < frames; i += 4) {
        const int64_t l = llabs((int64_t)bloc[2 * i]), r = llabs((int64_t)bloc[2 * i + 1]);
        if (l > g)
            g = l;
        if (r > d)
            d = r;
    }
    if (gauche)
        *gauche = NiveauCrete(g);
    if (droite)
        *droite = NiveauCrete(d);
    if (extra1)
        *extra1 = 0;
    if (extra2)
        *extra2 = 0;
}

void LibereCanauxEffets(void)
{
    // The section is held across all three releases so that the timer thread cannot render from a
    // channel whose buffers are already gone. Only channels owning their effects are released, as
    // a sharing one uses its owner's.
    EntreSectionLecteur();
    MoteurRendu *m = GetMoteurRendu();
    if (m->canaux) {
        // One record past the count is allocated as a spare.
        for (int16_t i = 0; i <= m->nbCanaux; i++)
            if (m->canaux[i].partage < 0)
                LibereCanalEffets(&m->canaux[i]);
    }
    LibereBlocsMoteur();
    LibereEffetsAudio();
    SortSectionLecteur();
}
