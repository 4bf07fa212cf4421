// Staff effect channels: see the header. A channel without a block buffer
// (a MIDI staff, or a failed allocation) silences its staff's digital
// voices without error.
#include "BreCanalEffets.h"
#include "BreChantLecture.h"
#include "BreAudition.h"

#include "BREPOBJ.h"
#include "BreAutomation.h"
#include "BreDriverSortie.h"
#include "BreEffetsAudio.h"
#include "BreHorloge.h"
#include "BreMixMaitre.h"
#include "BrePlayKit.h"
#include "BreVerrous.h"
#include "ConfigNumerique.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "TypesPortees.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Sets up, rewinds and frees one effect channel per staff, and runs every unshared channel's chain
// over its block of interleaved 32-bit stereo samples. InitCanalEffets sets defaults, has the
// automation list compiled and allocates the buffers; RelanceCanalEffets then rewinds that list,
// and ReinitCanalEffets does the whole cycle on a live channel under the locks. For each block
// ExecuteChainesEffets decides which channels have something to render, and ExecuteChaineCanal
// applies filter, saturation, flanger, equaliser or tone control, pan and effect send, in that
// order and in place. Glides run from a current value to a target, and the target becomes the
// current value once the block is done.
static const OSType kTagTampon = TELO_FOURCC('F', 'X', 'T', 'S');
static const OSType kTagLigneFlanger = TELO_FOURCC('F', 'X', 'H', 'F');
static const OSType kTagAvance = TELO_FOURCC('a', 'v', 'a', 'n');

static Instrument sApercu;
static uint8_t sApercuPresent;

// The copy is shallow: sample handles inside the instrument are shared with the caller's and must
// outlive the preview. Null empties the preview.
void FixeInstrumentApercu(const Instrument *instrument)
{
    sApercuPresent = instrument != nullptr;
    if (instrument)
        memcpy(&sApercu, instrument, sizeof sApercu);
    else
        memset(&sApercu, 0, sizeof sApercu);
}

const Instrument *GetInstrumentApercu(void) { return sApercuPresent ? &sApercu : nullptr; }

// Falls back to 44100 while the engine has no positive rate, so coefficients can be computed
// before the output is set up.
static int32_t FrequenceMoteur(void)
{
    const int32_t f = GetMoteurRendu()->frequence;
    return f > 0 ? f : 44100;
}

// Frees under the audio section so that the renderer cannot be using a buffer as it goes. Each
// pointer is nulled, which makes a second call harmless, and the change counters go to zero with
// the list they index.
void LibereCanalEffets(CanalEffets *c)
{
    if (!c)
        return;
    EntreSectionAudio();
    if (c->avance)
        DisposePtrMem(c->avance);
    c->avance = nullptr;
    if (c->changements)
        DisposeHandleMem(c->changements);
    c->changements = nullptr;
    c->nbChangements = c->prochainChangement = 0;
    if (c->tampon)
        DisposePtrMem((Ptr)c->tampon);
    c->tampon = nullptr;
    if (c->ligneFlanger)
        DisposePtrMem((Ptr)c->ligneFlanger);
    c->ligneFlanger = nullptr;
    SortSectionAudio();
}

static Boolean AlloueTampons(CanalEffets *c, int16_t frames)
{
    // A stereo frame takes 8 bytes, so 32 bytes leave room for four rendered frames per output
    // frame and 64 for eight.
    const Size parFrame = gConfigNumerique.Qualite > 1 ? 64 : 32;
    c->tampon = (int32_t *)NewPtrMemClear((Size)frames * parFrame, kTagTampon);
    c->ligneFlanger =
        (int32_t *)NewPtrMemClear((Size)kFramesLigneFlanger * 2 * (Size)sizeof(int32_t), kTagLigneFlanger);
    // One allocation may have succeeded when this returns false; it stays in the channel for the
    // caller to release.
    return c->tampon && c->ligneFlanger;
}

// Channel 0 has no staff, so channel n serves staff n - 1 and channel 0 gets portee -1. The buffer
// pointers are overwritten without being freed: a channel in use must go through LibereCanalEffets
// first. Returns 0 only when a block buffer or flanger line cannot be allocated; a MIDI staff
// returns 1 with no buffers, and the chain later skips it on its null tampon.
int16_t InitCanalEffets(PartitionHdl partition, PorteeHdl portee, int16_t numero, CanalEffets *c, int16_t frames)
{
    if (!c)
        return 0;
    const int32_t R = FrequenceMoteur();
    ConstruitEgaliseur(c->etages, R);
    c->portee = (int16_t)(numero - 1);
    c->effetMarque = c->effetCourbe = -1;
    c->debutGlisseEq = -1;
    c->drive = 50;
    // Gains are in 256ths, so 256 is unity.
    c->gainTon = c->cibleGainTon = c->baseGain = 256;
    c->limite = kPleineEchelleEffets - 1;
    c->panDebut = c->panFin = 16384;
    c->piste = -1;
    if (c->partage < 0)
        PrepareAutomationPortee(partition, portee);
    c->bitsPiste = 16;
    c->frequencePiste = 44100;
    Boolean ok;
    if (!portee) {
        ok = AlloueTampons(c, frames);
    } else {
        const Portee *p = *portee;
        // The reader's own instrument comes first; the score's table is used only when the reader
        // has none and the staff's index is within it.
        const Instrument *ins = p->lecteur.instrument;
        if (!ins && partition && p->indexInstrument >= 0 && p->indexInstrument < (*partition)->nbInstruments &&
            (*partition)->instruments)
            ins = &(*partition)->instruments[p->indexInstrument];
        // A sung staff plays its voice's stream like an audio track.
        const Boolean chant = p->type != kPortePisteAudio && p->chantee && EstChantActif();
        const Boolean audio = p->type == kPortePisteAudio || chant;
        if (ins && ins->sortie != 0 && ins->sortie != kSortieObsn && ins->sortie != kSortieZels &&
            ins->sortie != kSortieExmo && !audio)
            return 1; // voices of a MIDI staff are not rendered
        ok = AlloueTampons(c, frames);
        if (ok && audio) {
            c->bitsPiste = chant ? 16 : p->bitsPiste ? p->bitsPiste : 16;
            const uint32_t hz = chant ? 44100 : UnpackSampleRate(p->frequencePiste);
            c->frequencePiste = hz ? hz : 44100;
            c->pisteAudio = 1;
            if ((chant ? p->fluxChant : p->fluxPiste) != 0)
                c->piste = c->portee;
            c->nbBlocsAvance = kBlocsAvancePiste;
            // The length of 220 frames at 44100 Hz, rescaled to the track's rate: at 48000 Hz,
            // 239.46 rounds to 239 frames. With 16 bits, a read-ahead block at 44100 Hz is 220 * 2
            // = 440 bytes.
            const Size framesPiste = (Size)lround((double)c->frequencePiste * 220.0 / 44100.0);
            c->avance = NewPtrMemClear(kBlocsAvancePiste * framesPiste * (c->bitsPiste / 8), kTagAvance);
            c->decalageDebut = 0;
        }
    }
    if (!ok) {
        if (c->partage < 0)
            LibereCanalEffets(c);
        return 0;
    }
    return 1;
}

// Switches off what marks turn on, so that replaying the change list from its first entry rebuilds
// the state. The curve flags and effetCourbe are left as they are.
void RelanceCanalEffets(CanalEffets *c)
{
    if (!c)
        return;
    c->prochainChangement = 0;
    c->filtreActif = 0;
    c->saturationActive = 0;
    c->flangerActif = 0;
    c->modeEgaliseur = 0;
    c->panBalayage = 0;
    c->effetMarque = -1;
}

// Rebuilds the channel of one staff, or channel 0 when portee is null. A staff not found in its
// score leaves i at -1 and nothing is done; a channel that shares another's is also left alone.
void ReinitCanalEffets(PorteeHdl portee)
{
    MoteurRendu *m = GetMoteurRendu();
    PartitionHdl partition = portee ? (*portee)->partition : gLecteur.partition;
    int32_t i = 0;
    if (portee) {
        i = -1;
        for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++)
            if ((*partition)->portees[s] == portee)
                i = s + 1;
    }
    if (!m->canaux || i < 0 || i >= m->nbCanaux || m->canaux[i].partage >= 0)
        return;
    // Rendering is suspended before the player lock is taken, and both are released in reverse
    // order once the channel is whole again.
    SuspendRenduNumerique();
    // The player lock keeps a block the timer thread has already begun from
    // reading the buffers freed here.
    EntreSectionLecteur();
    CanalEffets *c = &m->canaux[i];
    LibereCanalEffets(c);
    InitCanalEffets(partition, portee, (int16_t)i, c, m->framesBloc);
    RelanceCanalEffets(c);
    // Init has just reset the track's read-ahead, so it is prepared again from the current play
    // position.
    if (c->piste >= 0)
        PreparePisteJeu(c->piste, GetTempsJoue());
    SortSectionLecteur();
    ReprendRenduNumerique();
}

// ---- The chain ----

static inline int32_t Borne(int32_t x, int32_t a, int32_t b) { return x < a ? a : (x > b ? b : x); }

// The base pan of a channel, -16384..16382, with 128 for the centre.
static int32_t PanBase(const CanalEffets *c)
{
    PartitionHdl partition = gLecteur.partition;
    if (c->portee < 0 || !partition || c->portee >= (*partition)->nbPortees) {
        uint8_t pan = 64;
        GetParametresAudition(&pan, nullptr);
        // 258 stretches 0..127 over the pan range: 0 gives -16384, 64 gives 128 and 127 gives
        // 16382.
        return (int32_t)pan * 258 - 16384;
    }
    if (c->pisteAudio)
        return 64 * 258 - 16384;
    const Instrument *ins = (*(*partition)->portees[c->portee])->lecteur.instrument;
    if (ins && ins->panFixe)
        return (int32_t)ins->pan * 258 - 16384;
    return 128;
}

// Balances the sides by folding the attenuated part of one into the other, so nothing is simply
// dropped. With X = 24576, gR is 1 and gL is 0.5: left becomes half of l, and right becomes r plus
// half of l. At X = 0 the left side carries l + r and the right is silent.
static void Place(CanalEffets *c, int32_t frames)
{
    const int32_t P = PanBase(c);
    int32_t *t = c->tampon;
    if (!(c->panBalayage || c->panCourbe)) {
        const int32_t X = P + 16384;
        if (X == 16384)
            return;
        const double gR = X / 16384.0 < 1 ? X / 16384.0 : 1.0, gL = (32768 - X) / 16384.0 < 1 ? (32768 - X) / 16384.0 : 1.0;
        for (int32_t i = 0; i < frames; i++) {
            const double l = t[2 * i], r = t[2 * i + 1];
            t[2 * i] = (int32_t)(gL * l + (1 - gR) * r);
            t[2 * i + 1] = (int32_t)(gR * r + (1 - gL) * l);
        }
        return;
    }
    // The sweep is added to the base pan, then clamped. The last frame stops one step short of x1,
    // which is where the next block starts, so the movement has no jump between blocks.
    const double x0 = Borne(P + c->panDebut, 0, 32767), x1 = Borne(P + c->panFin, 0, 32767);
    for (int32_t i = 0; i < frames; i++) {
        const double X = x0 + (x1 - x0) * i / frames;
        const double gR = X / 16384.0 < 1 ? X / 16384.0 : 1.0, gL = (32768 - X) / 16384.0 < 1 ? (32768 - X) / 16384.0 : 1.0;
        const double l = t[2 * i], r = t[2 * i + 1];
        t[2 * i] = (int32_t)(gL * l + (1 - gR) * r);
        t[2 * i + 1] = (int32_t)(gR * r + (1 - gL) * l);
    }
    c->panDebut = c->panFin;
}

// Limits each sample at the threshold, then applies gain and a one-pole smoothing. With T = 100, a
// sample of 130 becomes 100 when clipped and 70 when folded. A lissage of 256 passes the signal
// unsmoothed; 128 moves halfway to it at each sample.
static void Sature(CanalEffets *c, int32_t frames)
{
    const float T = (float)c->seuil, g = (float)c->gainSaturation / 256.0f, k = (float)c->lissage / 256.0f;
    int32_t *t = c->tampon;
    for (int32_t i = 0; i < frames; i++)
        for (int ch = 0; ch < 2; ch++) {
            float x = (float)t[2 * i + ch];
            if (c->repli) {
                // One reflection only.
                if (x > T)
                    x = 2 * T - x;
                else if (x < -T)
                    x = -2 * T - x;
            } else
                x = x > T ? T : (x < -T ? -T : x);
            float &s = c->etatSaturation[ch];
            s += (x * g - s) * k;
            t[2 * i + ch] = (int32_t)s;
        }
    // Stops a state that decays through silence from sinking into denormal floats, which are slow
    // to compute.
    for (int ch = 0; ch < 2; ch++)
        if (fabsf(c->etatSaturation[ch]) < 1e-15f)
            c->etatSaturation[ch] = 0.0f;
}

static void Flange(CanalEffets *c, int32_t frames)
{
    int32_t *ligne = c->ligneFlanger, *t = c->tampon;
    const int32_t L = kFramesLigneFlanger;
    const int32_t w = c->ecritureFlanger;
    // The whole dry block enters the ring before any output is mixed, so delays shorter than a
    // block find their samples and the effect never feeds back on itself. The delay plus one frame
    // must fit in L - frames, or reads land on samples already overwritten.
    for (int32_t i = 0; i < frames; i++) {
        const int32_t p = (w + i) % L;
        ligne[2 * p] = t[2 * i];
        ligne[2 * p + 1] = t[2 * i + 1];
    }
    // Delays are 16.16 fixed point and glide linearly over the block. A delay of 2.25 frames mixes
    // 0.75 of the frame two back with 0.25 of the frame three back.
    const double d0 = c->retardFlanger / 65536.0;
    const double pas = (double)(c->cibleRetardFlanger - c->retardFlanger) / ((double)frames * 65536.0);
    const double mix = c->mixFlanger / 256.0;
    for (int32_t i = 0; i < frames; i++) {
        const double D = d0 + pas * i;
        const double f = D - floor(D);
        // C's remainder keeps the sign of a negative index, hence the added L: -3 becomes L - 3.
        const int32_t p = (((i + w - (int32_t)D) % L) + L) % L;
        const int32_t q = (p + L - 1) % L;
        for (int ch = 0; ch < 2; ch++) {
            const double retarde = ligne[2 * p + ch] * (1 - f) + ligne[2 * q + ch] * f;
            t[2 * i + ch] = (int32_t)(t[2 * i + ch] + retarde * mix);
        }
    }
    c->ecritureFlanger = (int16_t)((w + frames) % L);
    c->retardFlanger = c->cibleRetardFlanger;
}

void ExecuteChaineCanal(CanalEffets *c, int32_t frames, int32_t facteur)
{
    if (!c || !c->tampon || frames <= 0)
        return;
    // Done before the voixEcrites test, so the decimator's history also moves on through blocks
    // that were only cleared.
    if (facteur == 2)
        DecimeBloc(c->tampon, frames, &c->decimation);
    if (!c->voixEcrites)
        return;
    int32_t *t = c->tampon;
    if (c->filtreActif || c->filtreCourbe) {
        // Peaks are taken before the filter, and only when a mark rather than a curve drives it.
        if (c->historiqueNiveaux && !c->filtreCourbe) {
            uint32_t crete[2] = {0, 0};
            for (int32_t i = 0; i < frames; i++)
                for (int ch = 0; ch < 2; ch++) {
                    // Widened to 64 bits because the magnitude of the lowest 32-bit value does not
                    // fit in a signed 32-bit integer.
                    const uint32_t a = (uint32_t)llabs((int64_t)t[2 * i + ch]);
                    crete[ch] = a > crete[ch] ? a : crete[ch];
                }
            const int16_t k = (int16_t)(c->indexNiveaux < 0 || c->indexNiveaux >= kNbNiveauxFiltre ? 0 : c->indexNiveaux);
            c->niveaux[k][0] = crete[0];
            c->niveaux[k][1] = crete[1];
            c->indexNiveaux = (int16_t)((k + 1) % kNbNiveauxFiltre);
        }
        FiltreResonant(t, frames, c->frequence, c->cibleFrequence, c->resonance, c->cibleResonance, c->drive,
                       &c->etatFiltre);
        c->frequence = c->cibleFrequence;
        c->resonance = c->cibleResonance;
    }
    if (c->saturationActive || c->saturationCourbe)
        Sature(c, frames);
    if ((c->flangerActif || c->flangerCourbe) && c->ligneFlanger)
        Flange(c, frames);
    // Mode 2 plays the equaliser and mode 1 the tone control; mode 0 plays the tone control only
    // if tonaliteActive is set.
    if (c->modeEgaliseur == 2) {
        AppliqueEgaliseur(c->etages, NbEtagesEgaliseurJoues(FrequenceMoteur()), c->gainMaitreEq, t, frames);
    } else if (c->modeEgaliseur == 1 || (c->modeEgaliseur == 0 && c->tonaliteActive)) {
        ControleTonalite(t, frames, c->basse, c->cibleBasse, c->aigu, c->cibleAigu, c->gainTon, c->cibleGainTon,
                         c->limite, &c->etatTon);
    }
    // Also done while the equaliser plays, so a return to the tone control does not glide from
    // outdated values.
    if (c->modeEgaliseur != 0 || c->tonaliteActive) {
        c->basse = c->cibleBasse;
        c->aigu = c->cibleAigu;
        c->gainTon = c->cibleGainTon;
    }
    Place(c, frames);
    // At most one effect receives the block. The curve's effect wins if its queue holds at least
    // one; otherwise the mark's effect, if set, gets it.
    if (c->effetCourbe >= 0 && GetQueueEffet((int16_t)c->effetCourbe) >= 1)
        EnvoiEffetAudio((int16_t)c->effetCourbe, t, c->parametreEffet, frames);
    else if (c->effetMarque >= 0)
        EnvoiEffetAudio((int16_t)c->effetMarque, t, c->parametreEffet, frames);
}

void ExecuteChainesEffets(int32_t frames, int32_t facteur)
{
    MoteurRendu *m = GetMoteurRendu();
    for (int16_t i = 0; m->canaux && i < m->nbCanaux; i++) {
        CanalEffets *c = &m->canaux[i];
        if (c->partage >= 0)
            continue;
        c->actif = 0;
        if (c->voixEcrites)
            c->actif = 1;
        else if ((c->flangerActif || c->flangerCourbe) && c->tampon) {
            // The flanger's tail runs on silence.
            c->actif = 1;
            // Without this flag ExecuteChaineCanal would return before reaching the flanger.
            c->voixEcrites = 1;
            memset(c->tampon, 0, (size_t)frames * facteur * 2 * sizeof(int32_t));
        } else if ((c->effetMarque >= 0 && EffetActif((int16_t)c->effetMarque)) ||
                   (c->effetCourbe >= 0 && EffetActif((int16_t)c->effetCourbe))) {
            // An effect still sounding keeps the channel active, but voixEcrites stays 0, so the
            // chain stops after decimation and sends nothing.
            c->actif = 1;
            if (c->tampon)
                memset(c->tampon, 0, (size_t)frames * facteur * 2 * sizeof(int32_t));
        }
        if (c->actif && c->tampon)
            ExecuteChaineCanal(c, frames, facteur);
    }
}
