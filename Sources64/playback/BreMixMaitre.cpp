// The master stage: engine set-up (channels, master and output blocks),
// the score-level effects and the conversion of the mixed block into PCM.
// All arithmetic is in the 18-bit mixing scale of the renderer; every
// running sum saturates instead of wrapping, so a loud echo or a hot bass
// boost clips rather than flipping sign.
#include "BreMixMaitre.h"

#include "BreRapports.h"
#include "BreAutomation.h"
#include "BreDriverSortie.h"
#include "BreEffetsAudio.h"
#include "BreFormatsNum.h"
#include "BrePlayKit.h"
#include "BreReglagesProcess.h"
#include "BreVerrous.h"
#include "ConfigNumerique.h"
#include "BREPOBJ.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"

#include <cstdlib>
#include <cstring>

// Turns the staff channels' sample buffers into finished PCM, one block at a time.
// PrepareRenduNumerique builds the buffers; MixeBlocMaitre then sums the channels, runs bass and
// echo and places the stereo result on the output speakers. TermineBlocMaitre adds volume, limiter
// and conversion, at once or later when a sink has taken the block. The echo line, bass filter and
// limiter state live in sEffets from one block to the next, so blocks must go through in playing
// order. The settings are looked up at each block, but the values derived from them in sEffets are
// refreshed only by PrepareEffetsMaitre or MajEffetsMaitre.
static const OSType kTagCanaux = TELO_FOURCC('T', 'P', 'F', 'X');
static const OSType kTagBlocMaitre = TELO_FOURCC('F', 'X', 'F', 'T');
static const OSType kTagBlocSortie = TELO_FOURCC('F', 'X', 'F', 'O');
static const OSType kTagReverb = TELO_FOURCC('T', '1', '0', '8');
static const OSType kTagAgc1 = TELO_FOURCC('A', 'G', 'C', '1');
static const OSType kTagAgc2 = TELO_FOURCC('A', 'G', 'C', '2');
// The bound is 2^31 - 128 and the value returned is one less, so both signs fit int32_t and a
// clipped sample can be negated.
static const int32_t kLimite32 = 2147483520;
static const int32_t kSature32 = 2147483519;
static const char kReverbCanaux[] = "AppliqueReverb wrong number of channels";

// What the master effects carry between blocks. Gains are 15-bit fractions, 32767 being just under
// unity. LibereLignes frees the buffers; after a failed allocation a pointer is null, and Reverb
// or Limiteur then leaves the block as it is.
struct EffetsMaitre {
    int32_t *ligne;      // reverb line: L frames x 2
    int32_t longueur;    // L
    int32_t ecriture;    // w
    int32_t retard;      // D
    int16_t gainReverb;  // 32768 = 1.0
    // Share of the distance to the input that the bass filter moves per frame: a frequency setting
    // of 25 gives 250, that is 250/32768.
    int16_t facteurBasse;
    int16_t montantBasse;
    int32_t etatBasse;
    // The two limiter stores swap roles at each block: one takes the new block while the other
    // gives back the previous one.
    int32_t *magasins[2];
    int32_t framesMagasin;
    int32_t cibles[2];
    uint8_t prochain;
    int16_t gain;
    int32_t attaque;     // A frames
    int32_t relache;     // R frames
    int32_t niveauVolume;
    int32_t creteSortie;
    int32_t niveauBasse;
};

static MoteurRendu sMoteur;
static EffetsMaitre sEffets;
static ReglagesPostTraitement sPostFixe;
static uint8_t sPostFixeActif;
static ReglagesPostTraitement sPostDefaut;
static uint32_t sGraineDither = 0x2545F491u;
static PuitsBlocMaitre sPuits = nullptr;

MoteurRendu *GetMoteurRendu(void) { return &sMoteur; }

// A counter, so suspensions nest: each one needs its own call to ReprendRenduNumerique.
void SuspendRenduNumerique(void) { sMoteur.suspension++; }

void ReprendRenduNumerique(void)
{
    // A failed exchange reloads n, so a count changed meanwhile is not lost, and the test on n
    // keeps an extra resume from wrapping 0 to 65535.
    uint16_t n = sMoteur.suspension.load();
    while (n > 0 && !sMoteur.suspension.compare_exchange_weak(n, (uint16_t)(n - 1))) {
    }
}

void InitPostTraitement(ReglagesPostTraitement *r)
{
    // Clearing first leaves reverb, surround, noise reduction and bass boost off; the limiter is
    // the one switch set below.
    memset(r, 0, sizeof *r);
    r->Volume = 64;
    r->DelayReverb = 100;
    r->DepthReverb = 4000;
    r->DelaySurround = 15;
    r->DepthSurround = 5000;
    r->NoiseRedDepth = 10000;
    r->BassBoostFreq = 25;
    r->BassBoostDepth = 8000;
    r->IsAgc = 1;
    r->AgcDelay = 500;
}

// The block is copied, so the caller's need not outlive the call; null goes back to the settings
// of the played document.
void FixePostTraitementJoue(const ReglagesPostTraitement *r)
{
    sPostFixeActif = r != nullptr;
    if (r)
        sPostFixe = *r;
}

// A fixed block wins over the played document's. For a document, sPostDefaut is filled again at
// each call, so a pointer kept from an earlier call sees its contents change.
const ReglagesPostTraitement *GetPostTraitementJoue(void)
{
    if (sPostFixeActif)
        return &sPostFixe;
    if (DocumentModele *doc = GetDocumentJoue()) {
        ReglagesProcessDocument(doc, &sPostDefaut);
        return &sPostDefaut;
    }
    return nullptr;
}

// The bounds are tested before the cast, since converting a double outside the range of int32_t is
// undefined. Values inside are cut towards zero: 399.96 gives 399.
static int32_t Limite(double x)
{
    if (x > kLimite32)
        return kSature32;
    if (x < -kLimite32)
        return -kSature32;
    return (int32_t)x;
}

static int32_t AjouteSature(int32_t a, int32_t b)
{
    const int64_t s = (int64_t)a + b;
    return s > INT32_MAX ? INT32_MAX : (s < INT32_MIN ? INT32_MIN : (int32_t)s);
}

// ---- Set-up ----

void LibereBlocsMoteur(void)
{
    if (sMoteur.canaux)
        DisposePtrMem((Ptr)sMoteur.canaux);
    sMoteur.canaux = nullptr;
    // Drops to 0 with the array: MixeBlocMaitre loops up to this count without testing canaux.
    sMoteur.nbCanaux = 0;
    if (sMoteur.blocMaitre)
        DisposePtrMem((Ptr)sMoteur.blocMaitre);
    if (sMoteur.blocSortie)
        DisposePtrMem((Ptr)sMoteur.blocSortie);
    sMoteur.blocMaitre = sMoteur.blocSortie = nullptr;
}

// Builds the engine for a score, or channel 0 alone when partition is null. The rebuild runs under
// the player section with rendering suspended, and has a single way out so that both are released
// after a failure too.
Boolean PrepareRenduNumerique(PartitionHdl partition, ConfigNumerique *config)
{
    ConfigNumerique *c = config ? config : &gConfigNumerique;
    EntreSectionLecteur();
    SuspendRenduNumerique();
    // Channel 0 belongs to no staff and staff s uses channel s + 1: four staves give nb = 5,
    // channels 0 to 4, and six records with the spare.
    const int16_t nb = (int16_t)((partition ? (*partition)->nbPortees : 0) + 1);
    sMoteur.tempsJoue = 0;
    sMoteur.frequence = (int32_t)UnpackSampleRate(c->SampleRate);
    // Must run while sMoteur.canaux still points to the old array; the pointer is overwritten
    // below.
    LibereCanauxEffets();
    Boolean ok = true;
    // One spare record past the count.
    sMoteur.canaux = (CanalEffets *)NewPtrMemClear((Size)(nb + 1) * (Size)sizeof(CanalEffets), kTagCanaux);
    // Without a block length in the settings a block lasts 5 ms: 44100 Hz gives 220 frames.
    sMoteur.framesBloc = c->FramesParBloc > 0 ? c->FramesParBloc : (int16_t)(sMoteur.frequence / 200);
    ReinitEffetsAudio();
    if (!sMoteur.canaux)
        ok = false;
    else {
        sMoteur.nbCanaux = nb;
        for (int16_t i = 0; i <= nb; i++) {
            CanalEffets *ce = &sMoteur.canaux[i];
            // In partage, -1 means the channel has a buffer of its own; a value from 0 up names
            // the channel whose buffer it shares.
            ce->partage = ce->piste = -1;
            ce->portee = (int16_t)(i - 1);
        }
        // Stops at the first failure. A null score has nb = 1, so the staff table is not read for
        // it.
        for (int16_t i = 0; i < nb && ok; i++)
            ok = InitCanalEffets(partition, i == 0 ? nullptr : (*partition)->portees[i - 1], i, &sMoteur.canaux[i],
                                 sMoteur.framesBloc) != 0;
    }
    sMoteur.blocMaitre =
        (int32_t *)NewPtrMemClear((Size)sMoteur.framesBloc * 2 * (Size)sizeof(int32_t), kTagBlocMaitre);
    sMoteur.blocSortie = (int32_t *)NewPtrMemClear(
        (Size)sMoteur.framesBloc * kNbPositionsHautParleurs * (Size)sizeof(int32_t), kTagBlocSortie);
    if (!ok || !sMoteur.blocMaitre || !sMoteur.blocSortie) {
        LibereCanauxEffets();
        ok = false;
    }
    PrepareEffetsMaitre(sMoteur.frequence, 2);
    // The default tuning is written back into the settings used, the caller's or the global ones.
    if (c->MasterTune == 0)
        c->MasterTune = kAccordDefaut;
    if (!ConstruitTableAccord(c->MasterTune))
        ok = false;
    ReprendRenduNumerique();
    SortSectionLecteur();
    return ok;
}

// Turns the settings into frame counts and fractions. Without settings the earlier values stay;
// bass, echo and limiter do not run then either.
static void ChargeReglages(int32_t frequence)
{
    const ReglagesPostTraitement *r = GetPostTraitementJoue();
    if (!r)
        return;
    // Whole frames per millisecond, rounded down: 44100 Hz gives 44, so a 100 ms delay is 4400
    // frames.
    const int32_t m = frequence / 1000;
    int32_t d = (int32_t)r->DelayReverb * m;
    // The echo reads inside the line: a delay longer than the line would
    // read memory that is not part of it.
    if (d > sEffets.longueur - 1)
        d = sEffets.longueur - 1;
    sEffets.retard = d < 0 ? 0 : d;
    // The depth is held to 0..20000 before scaling. 4000 gives 6553, a gain of about 0.2; full
    // depth gives 32767, still below 1, so the fed-back echo dies away.
    int32_t profondeur = r->DepthReverb < 0 ? 0 : (r->DepthReverb > 20000 ? 20000 : r->DepthReverb);
    sEffets.gainReverb = (int16_t)(profondeur * 32767 / 20000);
    sEffets.facteurBasse = (int16_t)(r->BassBoostFreq * 10);
    // With the defaults, depth 8000 gives a = 26213 and frequency 25 divides by 21: 26213 * 6 / 21
    // = 7489, about 0.23 of the filter's level.
    const int16_t a = (int16_t)(int32_t)((double)r->BassBoostDepth * 32767.0 / 10000.0);
    sEffets.montantBasse = (int16_t)(r->BassBoostFreq > 4 ? a * 6 / (r->BassBoostFreq - 4) : a * 6);
    // A reload starts the bass filter and the limiter gain afresh, but leaves the echo line and
    // its write position alone.
    sEffets.etatBasse = 0;
    sEffets.gain = 32767;
    sEffets.attaque = m;
    sEffets.relache = (int32_t)r->AgcDelay * m;
}

// The reverb line and the limiter stores.
static void LibereLignes(void)
{
    for (int i = 0; i < 2; i++) {
        if (sEffets.magasins[i])
            DisposePtrMem((Ptr)sEffets.magasins[i]);
        sEffets.magasins[i] = nullptr;
    }
    if (sEffets.ligne)
        DisposePtrMem((Ptr)sEffets.ligne);
    sEffets.ligne = nullptr;
    sEffets.longueur = 0;
}

void PrepareEffetsMaitre(int32_t frequence, int16_t canaux)
{
    (void)canaux;
    LibereLignes();
    // A quarter of a second: 11025 frames at 44100 Hz, which caps the delay at 11024.
    sEffets.longueur = frequence / 4;
    sEffets.ecriture = 0;
    if (sEffets.longueur > 0)
        sEffets.ligne = (int32_t *)NewPtrMemClear((Size)sEffets.longueur * 2 * (Size)sizeof(int32_t), kTagReverb);
    if (!sEffets.ligne)
        sEffets.longueur = 0;
    // 10 ms per store, 441 frames at 44100 Hz; Limiteur passes over longer blocks.
    sEffets.framesMagasin = frequence / 100;
    sEffets.magasins[0] = (int32_t *)NewPtrMemClear((Size)sEffets.framesMagasin * 2 * (Size)sizeof(int32_t), kTagAgc1);
    sEffets.magasins[1] = (int32_t *)NewPtrMemClear((Size)sEffets.framesMagasin * 2 * (Size)sizeof(int32_t), kTagAgc2);
    sEffets.cibles[0] = sEffets.cibles[1] = 32767;
    sEffets.prochain = 0;
    sEffets.gain = 32767;
    // Comes last, since the delay is bounded by the line length set above.
    ChargeReglages(frequence);
}

void LibereEffetsMaitre(void) { LibereLignes(); }

void MajEffetsMaitre(uint32_t frequence) { ChargeReglages((int32_t)UnpackSampleRate(frequence)); }

static int32_t sCreteMixage;
void RazCretesMixage(void) { sCreteMixage = 0; }
// 131072 is full scale, so a sum of 262144 reads 200. The product is taken in 64 bits because it
// can pass the 32-bit range.
int32_t GetCretesMixage(void) { return (int32_t)((int64_t)sCreteMixage * 100 / 131072); }

void RemetNiveauxMaitre(void) { sEffets.niveauVolume = sEffets.creteSortie = sEffets.niveauBasse = 0; }

void LitNiveauxMaitre(int16_t *niveau, int16_t *crete)
{
    const int32_t b = (int32_t)((double)sEffets.niveauBasse * 100.0 / 131072.0);
    if (niveau)
        *niveau = (int16_t)(int32_t)((double)b * sEffets.niveauVolume / 256.0);
    if (crete)
        *crete = (int16_t)(int32_t)((double)sEffets.creteSortie * 100.0 / 131072.0);
}

void NiveauxEgaliseurDefaut(ReglagesPostTraitement *r)
{
    if (!r)
        return;
    for (int i = 1; i < 12; i++)
        r->MultiEQLevel[i] = 0;
    if (r->IsBassBoost) {
        const float f = r->BassBoostFreq * 0.02f;
        const float grand = f > 2048 ? f : 2048, petit = f < 2048 ? f : 2048;
        float q = petit > 0 ? (grand / petit) / 3 : 1;
        if (q > 1)
            q = 1;
        r->MultiEQLevel[1 + 8] = (int16_t)((int16_t)(int32_t)(20 * (1 - q) - 1) * r->NoiseRedDepth / 10000);
    }
    // Must follow the bass boost, whose value in entry 9 it replaces: a depth of 10000 gives -10
    // there, beside -24 in entries 10 and 11.
    if (r->IsNoiseRed) {
        r->MultiEQLevel[1 + 9] = r->MultiEQLevel[1 + 10] = -24;
        r->MultiEQLevel[1 + 8] = (int16_t)-(r->NoiseRedDepth / 1000);
    }
}

static int16_t BorneNiveau(double v)
{
    return (int16_t)(v > 255 ? 255 : (v < 0 ? 0 : v));
}

Boolean NiveauxSortie(PartitionHdl partition, PorteeHdl portee, int16_t *gauche, int16_t *droite, int16_t *extra1,
                      int16_t *extra2)
{
    int16_t g = extra1 ? *extra1 : 0, d = g, x1 = 0, x2 = 0;
    // Set before the checks, so a false return still leaves both sides with the starting level.
    if (gauche)
        *gauche = g;
    if (droite)
        *droite = d;
    if (portee) {
        const Instrument *instrument = (*portee)->lecteur.instrument;
        const OSType genre = instrument ? instrument->sortie : 0;
        if (genre != kSortieZels && genre != kSortieObsn)
            return false;
        int32_t i = (*portee)->index + 1;
        if (sMoteur.suspension.load() != 0 || !sMoteur.canaux || i < 1 || i >= sMoteur.nbCanaux)
            return false;
        // A channel that shares a buffer is measured through its owner, and so shows the level of
        // the whole shared buffer.
        if (sMoteur.canaux[i].partage >= 0 && sMoteur.canaux[i].partage < sMoteur.nbCanaux)
            i = sMoteur.canaux[i].partage;
        if (!sMoteur.canaux[i].tampon)
            return false;
        // A block in which no voice and no effect tail wrote to the channel
        // leaves the last block there: the staff is silent.
        if (sMoteur.canaux[i].voixEcrites)
            NiveauxCreteBloc(sMoteur.canaux[i].tampon, sMoteur.framesBloc, &g, &d, &x1, &x2);
        else
            g = d = x1 = x2 = 0;
    } else {
        if (!sMoteur.blocMaitre)
            return false;
        const ReglagesPostTraitement *r = GetPostTraitementJoue();
        const double volume = r ? r->Volume : 127;
        NiveauxCreteBloc(sMoteur.blocMaitre, sMoteur.framesBloc, &g, &d, &x1, &x2);
        double sg = g * volume / 127.0, sd = d * volume / 127.0;
        for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++) {
            const int32_t i = s + 1;
            // Staves with a buffer are already in the master block; adding them here would count
            // them twice.
            if (sMoteur.canaux && i < sMoteur.nbCanaux && sMoteur.canaux[i].tampon)
                continue;
            int16_t ng = 0, nd = 0;
            CalculeNiveauPortee((*partition)->portees[s], &ng, &nd);
            sg += ng * volume / 256.0;
            sd += nd * volume / 256.0;
        }
        g = BorneNiveau(sg);
        d = BorneNiveau(sd);
    }
    if (gauche)
        *gauche = g;
    if (droite)
        *droite = d;
    if (extra1)
        *extra1 = x1;
    if (extra2)
        *extra2 = x2;
    return true;
}

// ---- Block steps ----

void AppliqueReverb(const int32_t *source, int32_t frames, int16_t canaux, int32_t *bloc, int32_t *destination)
{
    // The delayed frames in source are added to bloc at gain g and the sum goes to destination. As
    // Reverb passes the line itself there, each echo is fed back and returns fainter: 0.2, then
    // 0.04 for a gain of 0.2.
    const double g = sEffets.gainReverb / 32768.0;
    if (canaux == 1) {
        for (int32_t i = 0; i < frames; i++) {
            bloc[i] = AjouteSature(bloc[i], Limite(source[i] * g));
            destination[i] = bloc[i];
        }
        return;
    }
    if (canaux != 2 && canaux != 4) {
        RapportIncoherence("%s", kReverbCanaux);
        return;
    }
    const int32_t paires = frames * canaux / 2;
    for (int32_t i = 0; i < paires; i++) {
        // Both sides get the echo of their mean: 1000 and 3000 give m = 2000, and with gainReverb
        // 6553 v is 399.
        const int32_t m = (int32_t)(((int64_t)source[2 * i] + source[2 * i + 1]) / 2);
        const int32_t v = Limite(m * g);
        for (int k = 0; k < 2; k++) {
            bloc[2 * i + k] = AjouteSature(bloc[2 * i + k], v);
            destination[2 * i + k] = bloc[2 * i + k];
        }
    }
}

static void Reverb(int32_t *bloc, int32_t n)
{
    const int32_t L = sEffets.longueur;
    if (!sEffets.ligne || L <= 0)
        return;
    int32_t w = sEffets.ecriture;
    // The first remainder can be negative and is brought back into 0..L-1: w = 100, D = 4400 and L
    // = 11025 give -4300, then 6725.
    int32_t r = ((w - sEffets.retard) % L + L) % L;
    int32_t fait = 0;
    // Each run stops where either position meets the end of the line: with L = 11025, w = 10900
    // and r = 6500, 220 frames go as 125, then 95 from w = 0.
    while (fait < n) {
        int32_t run = n - fait;
        if (run > L - w)
            run = L - w;
        if (run > L - r)
            run = L - r;
        // With a delay shorter than the run, the source includes frames written by this same call,
        // so AppliqueReverb has to go through them upwards.
        AppliqueReverb(sEffets.ligne + 2 * r, run, 2, bloc + 2 * fait, sEffets.ligne + 2 * w);
        fait += run;
        w = (w + run) % L;
        r = (r + run) % L;
    }
    sEffets.ecriture = w;
}

// A one-pole low-pass on the sum of both sides, added back equally to left and right. From rest,
// 1000 on each side gives x = 16000, and with k1 = 250/32768 d = 122 and s = 120.
static void BasseRenforcee(int32_t *bloc, int32_t n)
{
    const double k1 = sEffets.facteurBasse / 32768.0, k2 = sEffets.montantBasse / 32768.0;
    int32_t s = sEffets.etatBasse, crete = 0;
    for (int32_t i = 0; i < n; i++) {
        const double x = (double)bloc[2 * i] * 8.0 + (double)bloc[2 * i + 1] * 8.0;
        const int32_t ax = (int32_t)std::abs((int64_t)x);
        if (ax > crete)
            crete = ax;
        const int32_t d = Limite((double)(int64_t)(x - s) * k1);
        s = (int32_t)(((int64_t)s + d) * 99 / 100);
        double e = s * k2;
        if (e > kLimite32 || e < -kLimite32 || (int64_t)e > 2097152 || (int64_t)e < -2097152) {
            e = e < 0 ? -2097152.0 : 2097152.0;
            // Nine tenths of s without forming s * 9, which could overflow: 1234567 gives 1111104
            // + 6 = 1111110. Draining the state lets the boost come out of clipping.
            s = s / 10 * 9 + (s % 10) * 9 / 10;
        }
        for (int k = 0; k < 2; k++)
            bloc[2 * i + k] = Limite(bloc[2 * i + k] + e);
    }
    sEffets.etatBasse = s;
    // x is 16 times the mean of the two sides; the shift brings its peak back to the mixing scale.
    if ((crete >> 4) > sEffets.niveauBasse)
        sEffets.niveauBasse = crete >> 4;
}

// One output sample per speaker bit of the mask, in bit order.
static int32_t Haut(uint32_t bit, double g, double d)
{
    switch (bit) {
    case 0: return Limite(g);
    case 1: return Limite(d);
    // Also the sample of mono output, mask 4: 1000 on each side gives 1200.
    case 2: return Limite((g + d) * 0.6);
    case 3: return Limite((g + d) * 0.25);
    case 9: return Limite(g * 0.5);
    case 10: return Limite(d * 0.5);
    // Other positions are silent but still take their slot, which keeps the frames interleaved.
    default: return 0;
    }
}

// Returns the number of samples written, frames times bits set in the mask: 220 frames with mask 3
// give 440.
static int32_t Place(const int32_t *bloc, int32_t n, uint32_t masque, int32_t *sortie)
{
    int32_t o = 0;
    for (int32_t i = 0; i < n; i++)
        for (uint32_t b = 0; b < kNbPositionsHautParleurs; b++)
            if (masque & (1u << b))
                sortie[o++] = Haut(b, bloc[2 * i], bloc[2 * i + 1]);
    return o;
}

static void VolumeMaitre(int32_t *s, int32_t n, int16_t volume)
{
    // Beyond 255 the 16-bit product would wrap to silence or to a small
    // gain; the loudest setting is 255 (about twice unity).
    const int32_t vol = volume < 0 ? 0 : (volume > 255 ? 255 : volume);
    const int32_t v = vol * 256;
    // v is a multiple of 256, so this is volume 0 alone; the peaks are not updated.
    if (v < 2) {
        memset(s, 0, (size_t)n * sizeof *s);
        return;
    }
    // Volume 64 gives 16383/32768, about half; 128 gives 32767/32768.
    const double f = (v - 1) / 32768.0;
    for (int32_t i = 0; i < n; i++) {
        s[i] = Limite(s[i] * f);
        const int32_t a = s[i] < 0 ? -s[i] : s[i];
        if (a > sEffets.creteSortie)
            sEffets.creteSortie = a;
    }
    if (v - 1 > sEffets.niveauVolume)
        sEffets.niveauVolume = v - 1;
}

// Gives out the previous block while storing the present one, so the gain can fall before a loud
// block is heard, at the price of one block of delay. The store gives back F frames whatever
// length was put in, so F should stay the same between calls.
static void Limiteur(int32_t *s, int32_t F, int32_t C)
{
    const int32_t n = F * C;
    int32_t *magasin = sEffets.magasins[sEffets.prochain];
    int32_t *autre = sEffets.magasins[sEffets.prochain ^ 1];
    if (!magasin || !autre || F > sEffets.framesMagasin || C > 2)
        return;
    int32_t crete = 0;
    for (int32_t i = 0; i < n; i++) {
        const int32_t a = s[i] == INT32_MIN ? INT32_MAX : (s[i] < 0 ? -s[i] : s[i]);
        if (a > crete)
            crete = a;
    }
    int32_t cible = 32767;
    if ((crete >> 2) != 0) {
        // The numerator is 32767 * 32768. A peak of 262144, twice full scale, gives 1073709056 /
        // 65536 = 16383, half gain; peaks up to full scale keep 32767.
        const int32_t t = 1073709056 / (crete >> 2);
        cible = t < 32767 ? t : 32767;
    }
    memcpy(magasin, s, (size_t)n * sizeof *s);
    sEffets.cibles[sEffets.prochain] = cible;
    // Flipped between the two copies: prochain now names the older store, read here and
    // overwritten at the next call.
    sEffets.prochain ^= 1;
    memcpy(s, autre, (size_t)n * sizeof *s);
    const int32_t ciblePrecedente = sEffets.cibles[sEffets.prochain];
    // The lower target rules, so the gain falls ahead of a loud block and stays down while that
    // block goes out.
    const int32_t g = ciblePrecedente < cible ? ciblePrecedente : cible;
    const int32_t c = sEffets.gain;
    for (int32_t f = 0; f < F; f++) {
        double gain;
        // Falling, the gain reaches g in attaque frames: from 32767 to 16383 over 44 frames, frame
        // 22 is at 24575. Rising, a block covers F/relache of the way: from 16383 to 32767 with
        // 220 frames of 22000, it gains 163. Zero times go straight to g without a division.
        if (g <= c)
            gain = f < sEffets.attaque ? c + (double)(g - c) / sEffets.attaque * f : g;
        else if (F < sEffets.relache)
            gain = c + (double)((int64_t)(g - c) * F / sEffets.relache) * f / F;
        else
            gain = f < sEffets.relache ? c + (double)(g - c) * f / sEffets.relache : g;
        const double k = (int32_t)gain / 32768.0;
        for (int32_t ch = 0; ch < C; ch++)
            s[f * C + ch] = Limite(s[f * C + ch] * k);
    }
    if (g > c && F < sEffets.relache)
        sEffets.gain = (int16_t)(c + (int64_t)(g - c) * F / sEffets.relache);
    else
        sEffets.gain = (int16_t)g;
}

// The dither of 8-bit output: a small generator of its own, so that the
// toolbox's QuickDraw seed is not disturbed from the timer thread.
static int32_t Dither(void)
{
    // Bits 16 to 25 of the generator give 0..1023, one step of 8-bit output before the shift by
    // 10.
    sGraineDither = sGraineDither * 1103515245u + 12345u;
    return (int32_t)((sGraineDither >> 16) & 1023);
}

static void Convertit(const int32_t *s, int32_t n, int32_t bits, uint8_t *o)
{
    for (int32_t i = 0; i < n; i++) {
        if (bits == 8) {
            int32_t v = (int32_t)(((int64_t)s[i] + Dither()) >> 10);
            v = v < -128 ? -128 : (v > 127 ? 127 : v);
            *o++ = (uint8_t)(v + 128);
        } else if (bits == 16) {
            int32_t v = s[i] >> 2;
            v = v < -32768 ? -32768 : (v > 32767 ? 32767 : v);
            *o++ = (uint8_t)(v & 0xFF);
            *o++ = (uint8_t)((v >> 8) & 0xFF);
        } else {
            int32_t v = s[i] < -131072 ? -131072 : (s[i] > 131071 ? 131071 : s[i]);
            // Shifted as unsigned because the value may be negative. Full scale fills the sample:
            // -131072 becomes -8388608 in 24 bits. Bytes go out lowest first.
            const uint32_t u = (uint32_t)v << (bits == 24 ? 6 : 14);
            for (int32_t b = 0; b < bits / 8; b++)
                *o++ = (uint8_t)(u >> (8 * b));
        }
    }
}

void MixeBlocMaitre(int32_t frames, const ConfigNumerique *config, uint8_t *sortie)
{
    const ConfigNumerique *c = config ? config : &gConfigNumerique;
    const int32_t bits = GetNbBitsSortie(c);
    const int32_t nbSortie = GetNbCanauxSortie(c);
    int32_t *maitre = sMoteur.blocMaitre;
    // Without buffers, or for more frames than they hold, the output is silence, 128 for 8-bit
    // samples and 0 otherwise. The sink is not called.
    if (!maitre || !sMoteur.blocSortie || frames > sMoteur.framesBloc) {
        const int32_t octets = frames * nbSortie * (bits > 8 ? bits / 8 : 1);
        memset(sortie, bits == 8 ? 128 : 0, (size_t)(octets > 0 ? octets : 0));
        return;
    }
    memset(maitre, 0, (size_t)frames * 2 * sizeof *maitre);
    for (int16_t i = 0; i < sMoteur.nbCanaux; i++) {
        const CanalEffets &ce = sMoteur.canaux[i];
        // A sharing channel's sound is in its owner's buffer, so adding it again would double it.
        if (ce.partage >= 0 || !ce.actif || !ce.tampon)
            continue;
        for (int32_t k = 0; k < frames * 2; k++)
            maitre[k] = AjouteSature(maitre[k], ce.tampon[k]);
    }
    for (int32_t k = 0; k < frames * 2; k++) {
        const int32_t a = maitre[k] < 0 ? (maitre[k] == INT32_MIN ? INT32_MAX : -maitre[k]) : maitre[k];
        if (a > sCreteMixage)
            sCreteMixage = a;
    }
    TraiteEffetsAudio(maitre, frames);
    const ReglagesPostTraitement *r = GetPostTraitementJoue();
    const Boolean fx = r && c->FX;
    if (fx && r->IsBassBoost)
        BasseRenforcee(maitre, frames);
    if (fx && r->IsReverb)
        Reverb(maitre, frames);
    const uint32_t masque = nbSortie == 1 ? 4u : (nbSortie == 2 ? 3u : (uint32_t)GetCodeCanauxSortie(c));
    const int32_t n = Place(maitre, frames, masque, sMoteur.blocSortie);
    // The samples lie in blocSortie, which the next block overwrites: the sink must copy what it
    // keeps. sortie is not written.
    if (sPuits) {
        sPuits(sMoteur.blocSortie, n, frames);
        return;
    }
    TermineBlocMaitre(sMoteur.blocSortie, n, frames, c, sortie);
}

void SetPuitsBlocMaitre(PuitsBlocMaitre puits) { sPuits = puits; }

void TermineBlocMaitre(int32_t *echantillons, int32_t n, int32_t frames, const ConfigNumerique *config,
                       uint8_t *sortie)
{
    const ConfigNumerique *c = config ? config : &gConfigNumerique;
    const ReglagesPostTraitement *r = GetPostTraitementJoue();
    const Boolean fx = r && c->FX;
    // Volume comes before the limiter, which can then bring down what a high setting pushes past
    // full scale.
    if (r)
        VolumeMaitre(echantillons, n, r->Volume);
    if (fx && r->IsAgc)
        Limiteur(echantillons, frames, GetNbCanauxSortie(c));
    Convertit(echantillons, n, GetNbBitsSortie(c), sortie);
}
