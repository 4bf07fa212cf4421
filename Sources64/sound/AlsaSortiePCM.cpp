// The ALSA PCM driver. The stream state below is written by open, start,
// pause and close on the main thread while the task is removed or the
// stream paused; the task reads it on the timer thread. Every fill runs
// under the player lock. Failed writes are retried once per period (the
// next run of the task) instead of sleeping on the timer thread, which
// would stall every other task.
//
// One writer per stream: the task runs inside the Time Manager's section,
// so the start takes the task out of the list (which waits for a run in
// progress) before it writes on the main thread, and arms it again after.
// A write that meets a device taking frames without pacing them (the file
// and null plug-ins) stops after one buffer of frames, so that no run of
// the task holds the timer thread for long.
#include "AlsaSortiePCM.h"
#include "ConfigMateriel.h"

#include "ArithmetiqueMesures.h"
#include "BreRapports.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "BreHorloge.h"
#include "BrePlayKit.h"
#include "BreRenduPartition.h"
#include "BreSortieNum.h"
#include "BreVerrous.h"
#include "ConfigNumerique.h"
#include "Memory.h"
#include "ServicesLecture.h"
#include "TimeManager.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include <alsa/asoundlib.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

static const OSType kTagTampon = TELO_FOURCC('P', 'C', 'M', 'b');
static const char kPasDeSortie[] = "Digital output device not defined";
static const char kTamponsTropPetits[] = "Your digital output buffers are too small. Please increase their size in "
                                         "Configuration > Digital Output configuration";
static const int32_t kEssaisReprise = 4;
// Writes that must go through in a row before the failed recoveries are
// forgotten: a device that takes one write and refuses the next (a file
// plugin whose disk is full) fails as one that refuses them all.
static const int32_t kEcrituresAvantOubli = 32;
static const int32_t kEssaisEAGAIN = 3;
static const uint32_t kTicksMaxEcriture = 360;
static const int32_t kEcritureTropLongue = -1234;
// How often a stream left to play out its last frames is looked at, and
// the margin given to the device after its own delay.
static const int32_t kPeriodeDrainageMs = 20;
static const uint32_t kMargeDrainageTicks = 6;

struct TachePCM {
    TMTask tache;
    snd_pcm_t *pcm;
    int32_t periodeMs;
};

struct SortiePCM {
    snd_pcm_t *pcm;
    ConfigNumerique config;
    uint8_t *tampon;
    int32_t framesTampon;
    int32_t periodeUs;
    TachePCM tache;
    uint8_t tacheInstallee;
    uint8_t enMarche;
    int64_t framesEcrites;
    int64_t framesInitiales;
    std::atomic<uint8_t> echec;
    std::atomic<int32_t> retard; // frames queued before the speaker after the last write pass
    int32_t reprises;       // failed recoveries not yet forgotten, across task runs
    int32_t reussies;       // writes gone through since the last failed recovery
    int32_t essaisEAGAIN;   // -EAGAIN writes in a row
    uint8_t alerte;         // an alert was shown for this stream's failure
    char nom[256];
    char erreur[512];
};

static SortiePCM sPCM;
// A closed stream still playing its queued frames: a task of its own
// closes it once the device has played them, so that the end of a score
// never waits on the main thread.
struct TacheDrainage {
    TMTask tache;
    snd_pcm_t *pcm;
    uint32_t echeance; // tick count after which it is closed whatever it says
};
static TacheDrainage sDrainage;
static uint8_t sDrainageInstalle;
// Set while a writer is inside EcritSortiePCM: a second one returns at once.
static std::atomic<bool> sEcrivain{false};
// Frames filled but not yet accepted by the device stay at the start of the
// buffer and go out first on the next run, so that a busy or recovering
// device loses nothing the player has already played.
static int32_t sEnAttente;
static uint8_t sEchecForce;
static uint8_t sFactice;
static const int32_t kFonctionGainEntreeAuto = 0x80;
static const int32_t kFonctionGainEntree = 0x100;

void SetEchecSortiePCM(Boolean echec) { sEchecForce = echec ? 1 : 0; }
void FixeSortiePCMFactice(Boolean factice) { sFactice = factice ? 1 : 0; }

static Boolean (*sFiltreFonctions)(int32_t code);

Boolean EstFonctionAudioDisponible(int32_t code)
{
    if (code & (kFonctionGainEntreeAuto | kFonctionGainEntree))
        return false;
    return sFiltreFonctions ? sFiltreFonctions(code) : true;
}

void FixeFiltreFonctionsAudio(Boolean (*filtre)(int32_t code)) { sFiltreFonctions = filtre; }
Boolean GetEchecSortiePCM(void) { return sPCM.echec.load() != 0; }
void EffaceEchecSortiePCM(void) { sPCM.echec = 0; }
const char *GetErreurSortiePCM(void) { return sPCM.erreur; }
// The device's delay, measured by the writer, while the stream runs; the
// buffer the settings give when nothing was measured yet, 0 without a
// stream.
int32_t GetLatenceSortiePCM(int32_t framesParBloc, int32_t blocsParPeriode, int32_t periodes)
{
    if (!sPCM.pcm || !sPCM.enMarche)
        return 0;
    const int32_t retard = sPCM.retard.load();
    if (retard > 0)
        return retard;
    const int64_t tampon = (int64_t)framesParBloc * blocsParPeriode * periodes;
    return tampon > 0 && tampon < 0x7FFFFFFF ? (int32_t)tampon : 0;
}

const char *GetNomSortiePCM(void) { return NomsPeripheriques[kPeriphSortiePCM]; }

static void FormateErreur(int32_t code, const char *etape)
{
    snprintf(sPCM.erreur, sizeof sPCM.erreur, "%s - ERR %d %s %s", sPCM.nom, code, etape, snd_strerror(code));
}

static int32_t Frequence(const ConfigNumerique *c) { return (int32_t)UnpackSampleRate(c->SampleRate); }

static void LibereTampon(void)
{
    if (sPCM.tampon)
        DisposePtrMem((Ptr)sPCM.tampon);
    sPCM.tampon = nullptr;
}

static void RetireTache(void)
{
    if (sPCM.tacheInstallee)
        RmvTime(&sPCM.tache.tache);
    sPCM.tacheInstallee = 0;
}

static void TacheFinDrainage(TMTaskPtr tache)
{
    TacheDrainage *d = (TacheDrainage *)tache;
    if (!d->pcm)
        return;
    snd_pcm_sframes_t retard = 0;
    const Boolean joue = snd_pcm_state(d->pcm) == SND_PCM_STATE_RUNNING && snd_pcm_delay(d->pcm, &retard) == 0 &&
                         retard > 0 && (int32_t)(TickCount() - d->echeance) < 0;
    if (joue) {
        PrimeTime(tache, kPeriodeDrainageMs);
        return;
    }
    snd_pcm_close(d->pcm);
    d->pcm = nullptr;
}

// Ends a play-out in progress: the task is taken out first (waiting for a
// run in progress), then a stream it has not closed yet is closed now.
static void TermineDrainage(void)
{
    if (sDrainageInstalle)
        RmvTime(&sDrainage.tache);
    sDrainageInstalle = 0;
    if (sDrainage.pcm)
        snd_pcm_close(sDrainage.pcm);
    sDrainage.pcm = nullptr;
}

Boolean EstSortiePCMEnDrainage(void) { return sDrainage.pcm != nullptr; }

// Hands a running stream to the play-out task: its queued frames play on
// while the main thread goes on.
static Boolean LaisseJouerPuisFerme(snd_pcm_t *pcm)
{
    snd_pcm_sframes_t retard = 0;
    const int32_t hz = Frequence(&sPCM.config);
    if (snd_pcm_state(pcm) != SND_PCM_STATE_RUNNING || snd_pcm_delay(pcm, &retard) < 0 || retard <= 0 || hz <= 0)
        return false;
    TermineDrainage();
    memset(&sDrainage, 0, sizeof sDrainage);
    sDrainage.tache.tmAddr = TacheFinDrainage;
    sDrainage.pcm = pcm;
    sDrainage.echeance = TickCount() + (uint32_t)((int64_t)retard * 60 / hz) + kMargeDrainageTicks;
    InsTime(&sDrainage.tache);
    sDrainageInstalle = 1;
    PrimeTime(&sDrainage.tache, kPeriodeDrainageMs);
    return true;
}

static void FermePCM(void)
{
    sPCM.enMarche = 0;
    if (sPCM.pcm)
        snd_pcm_close(sPCM.pcm);
    sPCM.pcm = nullptr;
}

// A failed configuration step: its text and the device closed.
// The digital output layer shows the text in its one alert for the failed
// open, so none is shown here.
static Boolean Echoue(int32_t code, const char *etape)
{
    FormateErreur(code, etape);
    FermePCM();
    return false;
}

static void TacheTimerLecture(TMTaskPtr tache);

// Installs and arms the PCM task on the open stream.
static void InstalleTache(void)
{
    if (!sPCM.pcm || sPCM.tacheInstallee)
        return;
    memset(&sPCM.tache, 0, sizeof sPCM.tache);
    sPCM.tache.tache.tmAddr = TacheTimerLecture;
    sPCM.tache.pcm = sPCM.pcm;
    sPCM.tache.periodeMs = sPCM.periodeUs / 1000 > 0 ? sPCM.periodeUs / 1000 : 1;
    InsTime(&sPCM.tache.tache);
    sPCM.tacheInstallee = 1;
    PrimeTime(&sPCM.tache.tache, sPCM.tache.periodeMs);
}

// Tiny numbers in the float filter and effect states are read as zero and
// results that small become zero on the thread that renders, so that the
// silence after a sound costs no more than the sound.
static void SansDenormauxSurCeFil(void)
{
#if defined(__SSE__)
    _mm_setcsr(_mm_getcsr() | 0x8040); // flush to zero, denormals are zero
#endif
}

static void TacheTimerLecture(TMTaskPtr tache)
{
    TachePCM *t = (TachePCM *)tache;
    SansDenormauxSurCeFil();
    PrimeTime(tache, t->periodeMs);
    EcritSortiePCM(t->pcm, nullptr);
    SynchroniseHorlogesMidi();
    ServiceLecture(false);
}

static Boolean Configure(const ConfigNumerique *c)
{
    snd_pcm_t *pcm = sPCM.pcm;
    int err = snd_pcm_nonblock(pcm, 1);
    if (err < 0)
        return Echoue(err, "snd_pcm_nonblock IN");
    snd_pcm_hw_params_t *hw;
    snd_pcm_hw_params_alloca(&hw);
    if ((err = snd_pcm_hw_params_any(pcm, hw)) < 0)
        return Echoue(err, "snd_pcm_hw_params_any");
    if ((err = snd_pcm_hw_params_set_rate_resample(pcm, hw, 1)) < 0)
        return Echoue(err, "snd_pcm_hw_params_set_rate_resample");
    if ((err = snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED)) < 0)
        return Echoue(err, "snd_pcm_hw_params_set_access");
    if ((err = snd_pcm_hw_params_set_format(pcm, hw, c->NbBits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE)) < 0)
        return Echoue(err, "snd_pcm_hw_params_set_format");
    if ((err = snd_pcm_hw_params_set_channels(pcm, hw, (unsigned)c->Stereo + 1)) < 0)
        return Echoue(err, "snd_pcm_hw_params_set_channels");
    const int32_t demande = Frequence(c);
    unsigned int accorde = (unsigned int)demande;
    if ((err = snd_pcm_hw_params_set_rate_near(pcm, hw, &accorde, nullptr)) < 0)
        return Echoue(err, "snd_pcm_hw_params_set_rate_near");
    if ((uint32_t)accorde - (uint32_t)demande > 1) {
        char etape[96];
        snprintf(etape, sizeof etape, "Sample rate: tried %d got %u", demande, accorde);
        FormateErreur(-1, etape);
        sPCM.enMarche = 0;
        return false;
    }
    const int32_t tampons = c->NbTampons > 0 ? c->NbTampons : 1;
    snd_pcm_uframes_t tampon = (snd_pcm_uframes_t)tampons * (snd_pcm_uframes_t)c->BlocsParPeriode *
                               (snd_pcm_uframes_t)c->FramesParBloc;
    if ((err = snd_pcm_hw_params_set_buffer_size_near(pcm, hw, &tampon)) < 0) {
        char etape[96];
        snprintf(etape, sizeof etape, "snd_pcm_hw_params_set_buffer_size_near(%ld)", (long)tampon);
        return Echoue(err, etape);
    }
    if ((err = snd_pcm_hw_params_get_buffer_size(hw, &tampon)) < 0)
        return Echoue(err, "snd_pcm_hw_params_get_buffer_size");
    snd_pcm_uframes_t periode = tampon / (snd_pcm_uframes_t)tampons;
    if ((err = snd_pcm_hw_params_set_period_size_near(pcm, hw, &periode, nullptr)) < 0)
        return Echoue(err, "snd_pcm_hw_params_set_period_size");
    if ((err = snd_pcm_hw_params_get_period_size(hw, &periode, nullptr)) < 0)
        return Echoue(err, "snd_pcm_hw_params_get_period_size");
    sPCM.periodeUs = MulDivArrondi((int32_t)periode, 1000000, demande);
    if (periode > tampon / 2 + 1) {
        snprintf(sPCM.erreur, sizeof sPCM.erreur, "%s", kTamponsTropPetits);
        FermePCM();
        return false;
    }
    if ((err = snd_pcm_hw_params(pcm, hw)) < 0)
        return Echoue(err, "snd_pcm_hw_params");
    snd_pcm_sw_params_t *sw;
    snd_pcm_sw_params_alloca(&sw);
    if ((err = snd_pcm_sw_params_current(pcm, sw)) < 0)
        return Echoue(err, "snd_pcm_sw_params_current");
    if ((err = snd_pcm_sw_params_set_start_threshold(pcm, sw, tampon / periode * periode)) < 0)
        return Echoue(err, "snd_pcm_sw_params_set_start_threshold");
    if ((err = snd_pcm_sw_params_set_avail_min(pcm, sw, periode)) < 0)
        return Echoue(err, "snd_pcm_sw_params_set_avail_min");
    if ((err = snd_pcm_sw_params(pcm, sw)) < 0)
        return Echoue(err, "snd_pcm_sw_params");
    sPCM.framesTampon = (int32_t)tampon;
    return true;
}

Boolean OuvreSortiePCM(ConfigNumerique *config)
{
    const ConfigNumerique *c = config ? config : &gConfigNumerique;
    sPCM.config = *c;
    sPCM.framesEcrites = 0;
    sPCM.retard = 0;
    sPCM.reprises = sPCM.essaisEAGAIN = sPCM.reussies = 0;
    sPCM.alerte = 0;
    snprintf(sPCM.nom, sizeof sPCM.nom, "%s", sFactice ? "default" : GetNomSortiePCM());
    FormateErreur(0, "");
    RetireTache();
    TermineDrainage();
    FermePCM();
    LibereTampon();
    sEnAttente = 0;
    if (sEchecForce) {
        snprintf(sPCM.erreur, sizeof sPCM.erreur, "%s - ERR -1 open no device", sPCM.nom[0] ? sPCM.nom : "default");
        return false;
    }
    if (sFactice)
        return true;
    if (!sPCM.nom[0]) {
        snprintf(sPCM.erreur, sizeof sPCM.erreur, "%s", kPasDeSortie);
        return false;
    }
    // Opened without blocking, so that a device held by another program
    // fails the open at once instead of holding the interface.
    // When every device fails, the reason given is the named device's own.
    const int errNomme = snd_pcm_open(&sPCM.pcm, sPCM.nom, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    int err = errNomme;
    if (err < 0)
        err = snd_pcm_open(&sPCM.pcm, "plughw:0,0", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (err < 0)
        err = snd_pcm_open(&sPCM.pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (err < 0) {
        sPCM.pcm = nullptr;
        FormateErreur(errNomme, "snd_pcm_open");
        return false;
    }
    if (!Configure(c))
        return false;
    const int32_t octetsFrame = (c->Stereo + 1) * (c->NbBits == 8 ? 1 : 2);
    sPCM.tampon = (uint8_t *)NewPtrMem((Size)sPCM.framesTampon * octetsFrame, kTagTampon);
    if (!sPCM.tampon) {
        FermePCM();
        return false;
    }
    InstalleTache();
    sPCM.framesInitiales = 0;
    return true;
}

// One recovery of a failed call; four failures in a row give up: the text
// is kept, one alert shows it, and the output is marked failed for the
// player's idle routine, which stops playing. A device whose state cannot
// be read is as dead as one that refuses its frames.
static int32_t Reprise(snd_pcm_t *pcm, int32_t err, const char *etape)
{
    const int32_t r = snd_pcm_recover(pcm, err, 1);
    if (r >= 0) {
        sPCM.reprises = 0;
        return r;
    }
    sPCM.reussies = 0;
    if (++sPCM.reprises >= kEssaisReprise) {
        FormateErreur(r, etape);
        if (r != 0 && !sPCM.alerte)
            RapportAvertissement(true, "%s", sPCM.erreur);
        sPCM.alerte = 1;
        sPCM.echec = 1;
        sPCM.reprises = 0;
    }
    return r;
}

int32_t RemplitBlocsSortie(uint8_t *tampon, int32_t limite, const ConfigNumerique *config)
{
    const ConfigNumerique *c = config ? config : &gConfigNumerique;
    const int32_t fpb = Frequence(c) / 200;
    const int32_t octetsBloc = (c->Stereo + 1) * fpb * (c->NbBits == 8 ? 1 : 2);
    if (fpb <= 0 || fpb > limite || !tampon)
        return 0;
    EntreSectionLecteur();
    const uint32_t depart = TickCount();
    EnregistreEchantillonsLecture(depart);
    int32_t remplies = 0;
    int32_t n = 1;
    for (uint8_t *p = tampon; remplies + fpb <= limite; p += octetsBloc, n++) {
        Boolean rendu = JoueBlocLecture();
        if (rendu)
            SetCompteurBlocs(GetCompteurBlocs() + 1);
        else if (!gLecteur.partition && !EstLecteurOccupe()) {
            // Without a score the notes of an audition sound, each block at
            // its own start time; while an edit, a start or a stop is in
            // progress, silence.
            TacheAuditionSortie(depart + (uint32_t)(60 * (n - 1) / 200));
            rendu = true;
        }
        if (rendu)
            RenduVoixNumeriquesDocument(GetDocumentJoue(), p, octetsBloc);
        else
            memset(p, c->NbBits == 8 ? 128 : 0, (size_t)octetsBloc);
        EnregistreEchantillonsLecture(depart + (uint32_t)(60 * n / 200));
        remplies += fpb;
        sPCM.framesEcrites += fpb;
    }
    SortSectionLecteur();
    return remplies;
}

// Frames the device still has room for, after recovery of a failed query;
// negative when it failed.
static snd_pcm_sframes_t Disponibles(snd_pcm_t *pcm)
{
    const snd_pcm_sframes_t libres = snd_pcm_avail_update(pcm);
    if (libres >= 0)
        return libres;
    return Reprise(pcm, (int32_t)libres, "snd_pcm_avail_update") < 0 ? -1 : 0;
}

static int32_t Ecrit(snd_pcm_t *pcm, int32_t *ecrites)
{
    const uint32_t debut = TickCount();
    const int32_t octetsFrame = (sPCM.config.Stereo + 1) * (sPCM.config.NbBits == 8 ? 1 : 2);
    // At most one buffer of frames per call: a device that takes frames
    // without pacing them gets them one buffer per period.
    int64_t reste = sPCM.framesTampon;
    int32_t dernier = 0;
    for (;;) {
        if (sEnAttente == 0) {
            const snd_pcm_sframes_t libres = Disponibles(pcm);
            if (libres < 0)
                return sPCM.echec.load() ? -1 : 0;
            int64_t limite = libres < sPCM.framesTampon ? libres : sPCM.framesTampon;
            if (limite > reste)
                limite = reste;
            sEnAttente = RemplitBlocsSortie(sPCM.tampon, (int32_t)limite, &sPCM.config);
            if (sEnAttente == 0)
                return dernier < 0 ? dernier : 0;
            reste -= sEnAttente;
        }
        const snd_pcm_sframes_t w = snd_pcm_writei(pcm, sPCM.tampon, (snd_pcm_uframes_t)sEnAttente);
        if (w == -EAGAIN) {
            // The device has no room after all: try again next period. The
            // third time in a row the frames are given up, so that a device
            // that never takes them cannot hold the player.
            if (++sPCM.essaisEAGAIN < kEssaisEAGAIN)
                return 0;
            sPCM.essaisEAGAIN = 0;
            if (ecrites)
                *ecrites += sEnAttente;
            sEnAttente = 0;
            return 0;
        }
        if (w < 0) {
            dernier = Reprise(pcm, (int32_t)w, "snd_pcm_writei");
            return sPCM.echec.load() ? -1 : dernier;
        }
        sPCM.essaisEAGAIN = 0;
        if (++sPCM.reussies >= kEcrituresAvantOubli)
            sPCM.reprises = 0;
        dernier = (int32_t)w;
        if (w < sEnAttente)
            memmove(sPCM.tampon, sPCM.tampon + w * octetsFrame, (size_t)(sEnAttente - w) * octetsFrame);
        sEnAttente -= (int32_t)w;
        if (ecrites)
            *ecrites += (int32_t)w;
        if (TickCount() - debut >= kTicksMaxEcriture || sPCM.echec.load())
            return kEcritureTropLongue;
        if (reste <= 0 && sEnAttente == 0)
            return 0;
    }
}

int32_t EcritSortiePCM(void *pcmAdresse, int32_t *ecrites)
{
    snd_pcm_t *pcm = (snd_pcm_t *)pcmAdresse;
    if (ecrites)
        *ecrites = 0;
    if (sPCM.echec.load())
        return -1;
    if (!pcm || !sPCM.tampon)
        return 0;
    bool libre = false;
    if (!sEcrivain.compare_exchange_strong(libre, true))
        return 0; // another thread is writing this stream
    const int32_t r = Ecrit(pcm, ecrites);
    snd_pcm_sframes_t retard = 0;
    if (r >= 0 && snd_pcm_delay(pcm, &retard) == 0)
        sPCM.retard = retard > 0 && retard < 0x7FFFFFFF ? (int32_t)retard : 0;
    sEcrivain = false;
    return r;
}

static Boolean EchoueDemarrage(int32_t code, const char *etape)
{
    FormateErreur(code, etape);
    if (!sPCM.alerte)
        RapportAvertissement(true, "%s", sPCM.erreur);
    sPCM.alerte = 1;
    return false;
}

static Boolean Demarre(void);

Boolean DemarreSortiePCM(ConfigNumerique *config)
{
    (void)config;
    if (sFactice)
        return true;
    if (!sPCM.pcm)
        return false;
    // The start writes on this thread: the task goes out of the list first
    // (waiting for a run in progress) and is armed again once the stream
    // runs, so that the two never write at once.
    RetireTache();
    const Boolean ok = Demarre();
    InstalleTache();
    return ok;
}

static Boolean Demarre(void)
{
    InitDecalagesMidi();
    const int32_t tours = 100 * sPCM.config.NbTampons * sPCM.config.BlocsParPeriode;
    for (int32_t i = 0; i < tours; i++)
        ServiceLecture(false);
    int32_t ecrites = 0;
    const int32_t r = EcritSortiePCM(sPCM.pcm, &ecrites);
    if (sPCM.framesInitiales == 0)
        sPCM.framesInitiales = ecrites;
    // A failed start leaves the stream open: the task holds its handle
    // until the digital output closes.
    if (r < 0 && sPCM.echec.load())
        return false; // the failed recovery has shown its alert
    if (r < 0)
        return EchoueDemarrage(r, "Initial write error");
    const snd_pcm_state_t etat = snd_pcm_state(sPCM.pcm);
    int err;
    if (etat == SND_PCM_STATE_PREPARED && (err = snd_pcm_start(sPCM.pcm)) < 0)
        return EchoueDemarrage(err, "snd_pcm_start");
    if (etat == SND_PCM_STATE_PAUSED && (err = snd_pcm_pause(sPCM.pcm, 0)) < 0)
        return EchoueDemarrage(err, "snd_pcm_pause");
    sPCM.enMarche = 1;
    return true;
}

Boolean PauseSortiePCM(void)
{
    CompteePauseSortie();
    if (sPCM.pcm) {
        sPCM.enMarche = 0;
        snd_pcm_pause(sPCM.pcm, 1);
    }
    return true;
}

Boolean FermeSortiePCM(Boolean immediat)
{
    RetireTache();
    if (immediat)
        TermineDrainage();
    if (!sPCM.pcm) {
        LibereTampon();
        sEnAttente = 0;
        return true;
    }
    sPCM.enMarche = 0;
    snd_pcm_t *pcm = sPCM.pcm;
    sPCM.pcm = nullptr;
    LibereTampon();
    sEnAttente = 0;
    // Unless immediate, the queued audio plays out while the program goes
    // on; the stream is closed by the play-out task when it has.
    if (!immediat && LaisseJouerPuisFerme(pcm))
        return true;
    return snd_pcm_close(pcm) >= 0;
}

int32_t GetPositionSortiePCM(void)
{
    if (!sPCM.pcm)
        return 0;
    snd_pcm_sframes_t libres = 0, retard = 0;
    if (snd_pcm_avail_delay(sPCM.pcm, &libres, &retard) < 0)
        libres = 0;
    const int32_t hz = Frequence(&gConfigNumerique);
    if (hz <= 0)
        return 0;
    const float frames = (float)(sPCM.framesEcrites + (int64_t)libres - sPCM.framesInitiales);
    return (int32_t)(float)((double)(frames * 1000.0f) / (double)hz);
}
