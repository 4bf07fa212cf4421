// Voice allocation, start and release over the pool of the digital output.
// The pool size is the settings' allocated voice count; sample handles are
// 16-bit sample records whose header this module reads and never changes.
#include "BreVoix.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDriverSortie.h"
#include "BreFormatsNum.h"
#include "BreHorloge.h"
#include "BreSortieNum.h"
#include "ConfigNumerique.h"
#include "Memory.h"
#include "Portees.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"

#include <cstring>

// Hands out, fills and retires the voices of one shared pool, which GetPoolVoix returns and
// gConfigNumerique.NbVoixAllouees bounds. AlloueVoix picks a slot without marking it taken;
// DemarreVoix fills it from the note, instrument and sample and sets it playing as its last step.
// DemarreVoix reads the staff from PorteeVoix, so the caller sets that field between the two
// calls. AvanceEtatVoix, run once a block, then carries the tail timer, the delayed release and
// the envelope until the voice is free again.
static const OSType kCourbeVolume = TELO_FOURCC('V', 'o', 'l', 'u');

static int32_t Maintenant(void) { return (int32_t)GetHorlogeLecture(); }

static const EchantillonDgit *Entete(Handle sample)
{
    // A null, emptied or too short handle gives null, which callers treat as an empty sample. The
    // pointer goes into the handle's block, so it is for immediate use.
    return sample && *sample && GetHandleSize(sample) >= kEnteteEchantillonDgit ? (const EchantillonDgit *)*sample
                                                                                   : nullptr;
}

static int32_t FinSansBoucle(const EchantillonDgit *e)
{
    // Byte offset of the last 16-bit sample: 1000 samples give 1998. No header or a length of 0
    // gives 0, and the 64-bit product keeps a huge length from wrapping before the clamp.
    const int64_t fin = e ? 2 * (int64_t)e->longueur - 2 : 0;
    return fin < 0 ? 0 : (int32_t)(fin > INT32_MAX ? INT32_MAX : fin);
}

// ---- Choosing a voice ----

// The voice with the smallest time stamp among those the test accepts;
// `plusTard` lets a later voice win equal stamps.
static int32_t PlusAncienne(VoixNumerique *pool, int32_t n, Boolean (*accepte)(const VoixNumerique *, const void *),
                            const void *contexte, int32_t maintenant, Boolean inclusif, Boolean plusTard)
{
    int32_t meilleure = -1;
    for (int32_t i = 0; i < n; i++) {
        const VoixNumerique *v = &pool[i];
        if (!accepte(v, contexte))
            continue;
        // Exclusive mode leaves out voices stamped at the current clock, so notes started at the
        // same moment do not steal from one another.
        if (inclusif ? v->Horodatage > maintenant : v->Horodatage >= maintenant)
            continue;
        // With stamps 40, 25, 25 the second voice wins, or the third when plusTard is set.
        if (meilleure < 0 || v->Horodatage < pool[meilleure].Horodatage ||
            (plusTard && v->Horodatage == pool[meilleure].Horodatage))
            meilleure = i;
    }
    return meilleure;
}

static Boolean RelacheeDuCanal(const VoixNumerique *v, const void *c)
{
    return v->EtatVoix == kVoixRelachee && v->IdentInstrument == ((const Instrument *)c)->index;
}
static Boolean Relachee(const VoixNumerique *v, const void *) { return v->EtatVoix == kVoixRelachee; }
static Boolean DuCanal(const VoixNumerique *v, const void *c)
{
    return v->IdentInstrument == ((const Instrument *)c)->index;
}
static Boolean Toute(const VoixNumerique *, const void *) { return true; }

VoixNumerique *AlloueVoix(Instrument *canal)
{
    VoixNumerique *pool = GetPoolVoix();
    const int32_t n = pool ? gConfigNumerique.NbVoixAllouees : 0;
    if (!canal || n <= 0)
        return nullptr;
    // A busy voice of the same exclusive group is taken even when others are free, so the new
    // sound replaces the old one of its group.
    if (canal->groupeExclusif != 0)
        for (int32_t i = 0; i < n; i++)
            if (pool[i].EtatVoix != kVoixLibre && pool[i].GroupeExclusif == canal->groupeExclusif)
                return &pool[i];
    for (int32_t i = 0; i < n; i++)
        if (pool[i].EtatVoix == kVoixLibre)
            return &pool[i];
    SetDebordementVoix();
    const int32_t t = Maintenant();
    // Candidates widen pass by pass: released voices of this instrument, released voices of any,
    // other voices of this instrument, then the whole pool. Only this first pass accepts a voice
    // stamped at the current clock.
    int32_t i = PlusAncienne(pool, n, RelacheeDuCanal, canal, t, true, true);
    if (i < 0)
        i = PlusAncienne(pool, n, Relachee, canal, t, false, false);
    if (i < 0)
        i = PlusAncienne(pool, n, DuCanal, canal, t, false, false);
    if (i < 0)
        i = PlusAncienne(pool, n, Toute, canal, t, false, false);
    // Reached when no voice is older than the current clock; the note then gets no voice.
    if (i < 0)
        return nullptr;
    // The cut sound is faded out by the renderer while the new note starts.
    VoixNumerique *v = &pool[i];
    const EchantillonDgit *e = Entete(v->Sample);
    int32_t echantillon = 0;
    // Position must leave two whole bytes within the data after the header, else the level is
    // taken as 0.
    if (e && v->Position >= 0 && (int64_t)v->Position + 2 <= GetHandleSize(v->Sample) - kEnteteEchantillonDgit) {
        int16_t s;
        memcpy(&s, *v->Sample + kEnteteEchantillonDgit + v->Position, sizeof s);
        echantillon = s;
    }
    // A sample of 1000 at volume 8192 gives 1000. It is computed here because DemarreVoix clears
    // VolumePrecedent; it leaves NiveauDeclic alone.
    v->NiveauDeclic = (echantillon * v->VolumePrecedent) >> 13;
    return v;
}

// ---- Starting ----

uint16_t AmplitudeVelocite(const Instrument *canal, int16_t velocite)
{
    // Without volumeFixe the volume factor is 127, so full velocity gives 2 * 127 * 127 = 32258.
    const int32_t V = canal->volumeFixe ? canal->volume + canal->renfortVolume : 127;
    const int32_t v = velocite < 0 ? 0 : (velocite > 127 ? 127 : velocite);
    int32_t a;
    if (!canal->variantesVelocite || canal->modeVelocite != 0) {
        a = 2 * v * V;
    } else {
        // The curve is two straight lines meeting at velocity 127 - k, level k. A setting of 50
        // gives k = 95 and a knee at 32, so velocity 64 becomes 127 - 32 * 63 / 95 = 106; a
        // setting of -50 turns it into 20.
        const int32_t c = canal->courbeVelocite < -100 ? -100 : (canal->courbeVelocite > 100 ? 100 : canal->courbeVelocite);
        const int32_t k = (c + 100) * 127 / 200;
        // Neither division meets a zero: with k = 0 the knee is 127 and the upper line is not
        // reached, and with k = 127 the knee is 0 but velocity 0 has its own case.
        const int32_t genou = 127 - k;
        if (v == 0)
            a = 0;
        else if (v <= genou)
            a = 2 * V * (v * k / genou);
        else
            a = 2 * V * (127 - (127 - k) * (127 - v) / k);
    }
    // The gain is in thousandths, 500 halving the amplitude; 0 and anything from 1000 up leave it
    // as it is.
    if (canal->gain >= 1 && canal->gain <= 999)
        a = a * canal->gain / 1000;
    return (uint16_t)(a < 0 ? 0 : (a > 65535 ? 65535 : a));
}


static void DemarreOscillateur(EtatLfo *lfo, EtatRampe *profondeur, const int16_t params[4], int32_t maximum)
{
    memset(lfo, 0, sizeof *lfo);
    // The step is inversely proportional to params[2]: 100 gives 1310. Zero or less gives a step
    // of 0 instead of a division by zero.
    lfo->pas = params[2] > 0 ? 0x20000 / params[2] : 0;
    lfo->profondeurMax = Borne16(maximum);
    lfo->montant = 1;
    ConstruitEnveloppeSimple(profondeur, Borne16(2 * params[0]), Borne16(2 * params[1]));
}

void DemarreVoix(VoixNumerique *voix, EltPortee *element, uint16_t reference, Instrument *canal, Handle sample,
                 uint16_t gainCouche, Handle sampleFondu, int16_t note, int16_t velocite, int32_t longueurMs,
                 int16_t couche, Boolean sansAttributs)
{
    if (!voix || !canal)
        return;
    JeuAttributs jeu;
    const JeuAttributs *att = nullptr;
    // The attributes are copied into a local set, so att stays usable to the end of this function
    // and no longer.
    if (element && voix->PorteeVoix && !sansAttributs && GetJeuAttributsElement(voix->PorteeVoix, element, &jeu))
        att = &jeu;
    const ZoneEchantillon *zone = &canal->modele.zones[couche >= 0 && couche < kNbZonesInstrument ? couche : 0];
    const EchantillonDgit *e = Entete(sample);

    voix->RefNote = reference;
    voix->NoteSource = element;
    voix->Sample = sample;
    voix->GainCouche = gainCouche;
    voix->SampleFondu = sampleFondu;
    voix->IndexInstrument = canal->index;
    voix->RelacheDifferee = 0;
    voix->VolumePrecedent = 0;
    voix->EchantillonPrecedent = 0;
    // The voice counts as free while it is being filled; the playing state is set on the last
    // line.
    voix->EtatVoix = kVoixLibre;

    voix->Amplitude = AmplitudeVelocite(canal, velocite);

    voix->NoteCourante = (uint16_t)note;
    voix->Fraction = 0;
    voix->Position = 0;
    // The step follows the distance in semitones from the sample's root note. Without a header it
    // is 0.
    voix->PasBase = voix->Pas = e ? PasEchantillon(e->frequence, (int16_t)(note - e->noteRacine), 0) : 0;

    // Loop, in byte offsets of the 16-bit data.
    const int32_t s = e ? e->debutBoucle : 0;
    const int32_t fin = e ? (int32_t)(e->finBoucle & 0xFFFFFF) : 0;
    // The top byte of finBoucle is a fraction of a sample, widened from 8 to 16 bits: 0x80 becomes
    // 32768, half a sample.
    voix->FractionBoucle = (uint16_t)(e ? (e->finBoucle >> 24) * 256 : 0);
    if (e && fin != s) {
        voix->LongueurBoucle = 2 * (fin - s);
        voix->FinBoucle = 2 * fin;
        // A negative loop start would make the loop longer than its end offset; the length is cut
        // so that the loop starts at byte 0.
        if (voix->FinBoucle < voix->LongueurBoucle)
            voix->LongueurBoucle = voix->FinBoucle;
    } else {
        voix->LongueurBoucle = 0;
        voix->FinBoucle = FinSansBoucle(e);
    }

    // Attack skip: a short note starts late enough to reach the skip point
    // as it ends.
    const uint32_t hz = UnpackSampleRate(gConfigNumerique.SampleRate);
    const double framesParSample = (double)hz * voix->PasBase / 65536.0;
    const double p = zone->decalage;
    if (p > 0 && framesParSample > 0) {
        const double t = 1000.0 * p / framesParSample;
        // With a skip point of 4410 reached in 100 ms, a 40 ms note starts at sample 4410 - 1764 =
        // 2646, byte 5292.
        if (t > longueurMs)
            voix->Position = 2 * (int32_t)(p - longueurMs * p / t);
    }

    // Tail timer: drop the loop early enough for the sample's tail to sound
    // before the note ends.
    voix->BlocsAvantFin = -1;
    const Boolean gardeBoucle = zone->valeurs[2] != 0;
    if (att && att->modeHauteur == 2 && att->debutLiaisonForte) {
        voix->BlocsAvantFin = (int32_t)(2.0 * longueurMs * 0.2);
    } else if (e && (int64_t)e->finBoucle > e->debutBoucle && e->finBoucle < e->longueur && !gardeBoucle &&
               framesParSample > 0) {
        const double queue = (double)(e->longueur - e->finBoucle) * 200.0 /
                             (framesParSample * (gConfigNumerique.Qualite > 1 ? 2.0 : 1.0));
        // A block lasts 5 ms, hence the factor 0.2: a 1000 ms note with a tail of 50 blocks drops
        // its loop after 150.
        const double blocs = longueurMs * 0.2 - queue;
        voix->BlocsAvantFin = blocs > 0 ? (int32_t)blocs : 0;
    }

    voix->GroupeExclusif = canal->groupeExclusif;
    voix->IdentInstrument = canal->index;
    voix->Horodatage = Maintenant();
    voix->GardeBoucle = gardeBoucle ? 1 : 0;

    // Lengths in blocks: played, nominal, and per quarter note.
    const int32_t L = MulDivArrondi(longueurMs, 200, 1000);
    // The self-comparison rejects NaN and the bounds keep the float within what an int32_t can
    // hold. A percentage of 0 leaves N and Q at 0.
    const int32_t pourcent = element && element->longueurJouee == element->longueurJouee &&
                                     element->longueurJouee >= -2147483520.0f && element->longueurJouee <= 2147483520.0f
                                 ? (int32_t)element->longueurJouee
                                 : 0;
    // A note sounding 100 blocks at 50 percent has a nominal length of 200.
    const int32_t N = pourcent != 0 ? MulDivArrondi(L, 100, pourcent) : 0;
    const int32_t Q = element && element->duree ? MulDivArrondi(N, 40320, (int32_t)element->duree) : 0;

    const int16_t niveau = ConstruitEnveloppeAmplitude(
        &voix->EnvAmplitude, (int16_t)zone->limite, (int16_t)zone->valeurs[0], (int16_t)zone->valeurs[1],
        (int8_t)(zone->mot16 & 0xFF), zone->octet15, att, L, &voix->DureeDeclin, &voix->DureeRelache);
    // Even the largest factors, 32767 and 65535, keep this product within a signed 32-bit integer.
    voix->Volume = (int16_t)((niveau * (int32_t)voix->Amplitude) >> 16);
    const int32_t pedale = canal->pedale > 100 ? 100 : canal->pedale;
    // PedaleVoix uses the same blend for voices already playing, so the two must stay alike. A
    // decay of 200, a release of 40 and a pedal at 50 give 120 blocks.
    ChangeRelachementEnveloppe(&voix->EnvAmplitude,
                     (int16_t)((voix->DureeDeclin * pedale + voix->DureeRelache * (100 - pedale)) / 100));

    PorteeHdl portee = voix->PorteeVoix;
    voix->Volume = (int16_t)ValeurCourbePortee(portee ? (*portee)->partition : nullptr, portee, kCourbeVolume,
                                                voix->Volume);

    ConstruitRampeHauteur(&voix->EnvHauteur, att, N, L, Q);
    // RelacheVoix sees this count and only marks the voice as waiting, so the pitch ramp can run
    // past the release request.
    if (att && att->modeHauteur == 2 && portee && att->debutLiaisonForte)
        voix->RelacheDifferee = Borne16(N + 1);

    const int16_t *vibrato = att && att->vibratoActif ? att->vibrato : canal->vibrato;
    DemarreOscillateur(&voix->Lfo1, &voix->EnvVibrato, vibrato, vibrato[3] * 100);
    const int16_t *tremolo = att && att->tremoloActif ? att->tremolo : canal->tremolo;
    DemarreOscillateur(&voix->Lfo2, &voix->EnvTremolo, tremolo, tremolo[3] * 32767 / 100);

    voix->EtatVoix = kVoixJoue;
}

// ---- Releasing ----

void RelacheVoix(VoixNumerique *voix)
{
    if (!voix)
        return;
    // The count is spent by AvanceEtatVoix, which calls back here once it reaches 0 and then falls
    // through to the real release.
    if (voix->RelacheDifferee > 0) {
        voix->EtatVoix = kVoixRelacheEnAttente;
        return;
    }
    // Without its loop the sample plays on to its last sample under the release envelope.
    if (!voix->GardeBoucle) {
        voix->LongueurBoucle = 0;
        voix->FinBoucle = FinSansBoucle(Entete(voix->Sample));
    }
    voix->EtatVoix = kVoixRelachee;
    // Stamping again makes the stealing passes prefer the voice released longest ago.
    voix->Horodatage = Maintenant();
}

static void CoupeVoix(VoixNumerique *v)
{
    // PedaleVoix matches voices by CanalInstrument without first looking for free ones, so the
    // pointer is cleared along with the state.
    v->EtatVoix = kVoixLibre;
    v->CanalInstrument = nullptr;
    v->PorteeVoix = nullptr;
}

void RelacheVoixNote(const EltPortee *element, int16_t reference)
{
    VoixNumerique *pool = GetPoolVoix();
    const int32_t n = pool ? gConfigNumerique.NbVoixAllouees : 0;
    // Voices already released or waiting are passed over, which keeps their stamps and delays
    // intact.
    for (int32_t i = 0; i < n; i++)
        if (pool[i].EtatVoix == kVoixJoue && pool[i].NoteSource == element &&
            (reference < 0 || pool[i].RefNote == (uint16_t)reference))
            RelacheVoix(&pool[i]);
}

void CoupeToutesVoix(void)
{
    VoixNumerique *pool = GetPoolVoix();
    const int32_t n = pool ? gConfigNumerique.NbVoixAllouees : 0;
    for (int32_t i = 0; i < n; i++)
        CoupeVoix(&pool[i]);
}

void CoupeVoixInstrument(int32_t index)
{
    VoixNumerique *pool = GetPoolVoix();
    const int32_t n = pool ? gConfigNumerique.NbVoixAllouees : 0;
    for (int32_t i = 0; i < n; i++)
        if (pool[i].EtatVoix != kVoixLibre && pool[i].IndexInstrument == index)
            CoupeVoix(&pool[i]);
}

void PedaleVoix(const Instrument *canal, int16_t pedale)
{
    VoixNumerique *pool = GetPoolVoix();
    const int32_t n = pool ? gConfigNumerique.NbVoixAllouees : 0;
    const int32_t p = pedale < 0 ? 0 : (pedale > 100 ? 100 : pedale);
    for (int32_t i = 0; i < n; i++) {
        VoixNumerique *v = &pool[i];
        if (v->CanalInstrument != canal)
            continue;
        // Lifting the pedal restores the plain release in any state, released voices included; a
        // pressed pedal changes only voices still playing.
        if (p == 0)
            ChangeRelachementEnveloppe(&v->EnvAmplitude, v->DureeRelache);
        else if (v->EtatVoix == kVoixJoue)
            ChangeRelachementEnveloppe(&v->EnvAmplitude, (int16_t)((v->DureeDeclin * p + v->DureeRelache * (100 - p)) / 100));
    }
}

// ---- One block ----

void AvanceEtatVoix(VoixNumerique *v)
{
    if (!v || v->EtatVoix == kVoixLibre)
        return;
    if (v->EtatVoix == kVoixRelacheEnAttente) {
        if (v->RelacheDifferee > 0)
            v->RelacheDifferee--;
        if (v->RelacheDifferee <= 0)
            RelacheVoix(v);
    }
    // The timer stops at -1. A value of 0 fires on the first block, 3 on the fourth. A voice that
    // keeps its loop counts down without losing it.
    if (v->BlocsAvantFin >= 0 && --v->BlocsAvantFin < 0 && !v->GardeBoucle) {
        v->LongueurBoucle = 0;
        v->FinBoucle = FinSansBoucle(Entete(v->Sample));
    }
    // The flag goes up at the start of the loop, or at the last sample when there is none.
    const int32_t debut = v->LongueurBoucle > 0 ? v->FinBoucle - v->LongueurBoucle : v->FinBoucle;
    if (v->Position >= debut)
        v->EnvAmplitude.BoucleAtteinte = 1;
    // Read after the steps above, so a delayed release that has just fallen due shapes this very
    // block.
    const Boolean relache = v->EtatVoix == kVoixRelachee;
    Boolean change;
    const int16_t niveau = AvanceRampe(&v->EnvAmplitude, relache, &change);
    const EtatRampe &a = v->EnvAmplitude;
    if ((a.index >= 3 && a.index >= a.nombre) ||
        (v->EtatVoix == kVoixJoue && a.sustainTenu && niveau <= 0))
        v->EtatVoix = kVoixLibre;
}
