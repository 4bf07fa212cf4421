// The ALSA capture driver, the digital input devices and their settings;
// see the header. The headers own their data only when the capture was
// opened without a device; a device's buffers outlive the capture stream.
#include "AlsaEntreePCM.h"
#include "AlsaSortiePCM.h"
#include "BreRapports.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "BreFormatsNum.h"
#include "BreKeywordText.h"
#include "BreSignauxSon.h"
#include "BrePlayKit.h"
#include "BreSortieNum.h"
#include "ColorManager.h"
#include "ConfigMateriel.h"
#include "ConfigNumerique.h"
#include "Memory.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "TimeManager.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// Four-character tags handed to the pointer allocator with each kind of block, so that headers,
// sample data, device records and buffer lists carry distinct marks.
static const OSType kTagEntetes = TELO_FOURCC('T', '1', '0', '9');
static const OSType kTagDonneesTampon = TELO_FOURCC('T', '0', '0', '7');
static const OSType kTagEntree = TELO_FOURCC('d', 'i', 'o', ' ');
static const OSType kTagListeTampons = TELO_FOURCC('b', 'o', 'i', 'd');
static const OSType kTagTamponEntree = TELO_FOURCC('i', 'n', 'p', 'b');

static const char kNomFichierConfig[] = "InputDigit.cfg";
static const char kDebutBloc[] = "DebugInputCfgDigit";
static const char kFinBloc[] = "FinInputCfgDigit";

enum {
    // Requested device buffer: at 44100 frames per second, 102400 frames hold about 2.3 seconds,
    // which is the longest gap between two reads before the device overruns.
    kFramesTamponAlsa = 102400,
    kPeriodeAlsaUs = 100000,
    kOctetsLectureParFrame = 8,
    // Upper bound of one snd_pcm_readi call; LitDans repeats such small reads until the device has
    // nothing more or the buffer is full.
    kFramesParLecture = 200,
    kFrequenceCapacite = 44100,
    kBitsCapacite = 16,
    kEchantillonsParTick = 735, // 44100 / 60
    kEchantillonsCrete = 500,
    kTailleIndicationTemp = 0xA00000,
    kTailleErreur = 600,
    kNiveauRouge = 200,
    kCouleurVerte = 341,
    kCouleurRouge = 205,
    kCouleurNoire = 33
};

// ---------------------------------------------------------------------------
// Capture layer state

static snd_pcm_t *sPCM;
static uint8_t *sLecture;           // period x 8 bytes
static TamponEntree *sEntetes;
static int16_t sNbEntetes;
static Boolean sDonneesPropres;     // the headers' data are ours to free
// Set by DemarreCaptureEnregistrement and cleared by FermeTamponsEntree. Together with sEnregistre
// it tells LitDans whose ring index to advance when a buffer fills.
static EntreeNumerique *sEntreeCourante;
static Boolean sEnregistre;
static uint8_t sBascule, sBasculeVue;
static char sErreur[kTailleErreur];
static Boolean sErreurEnAttente;
static uint32_t sFrequenceSeuleTest;
static int32_t sFramesMaxTest;

ConfigEntreeNumerique gConfigEntreeNumerique;
// Open devices, linked through `suivant` in the order they were opened. A device is linked only
// once everything it needs has been obtained, so ServiceEntreesNumeriques does not meet a
// half-built one.
static EntreeNumerique *sEntrees;

// Zero switches either constraint off, and a negative frame count is taken as zero. The rate acts
// at the next opening, the frame bound at the next read.
void FixeContraintesEntreeTest(uint32_t frequenceSeule, int32_t frames)
{
    sFrequenceSeuleTest = frequenceSeule;
    sFramesMaxTest = frames > 0 ? frames : 0;
}

static const char *NomEntree(void) { return NomsPeripheriques[kPeriphEntreePCM]; }

// Builds "device step text" in the shared buffer, cut to its size, and raises the pending flag. A
// later error replaces an earlier one, so only the last text is kept.
static void ErreurEntree(const char *etape, const char *texte)
{
    snprintf(sErreur, sizeof sErreur, "%s %s %s", NomEntree(), etape, texte ? texte : "");
    sErreurEnAttente = true;
}

// Returns true on failure, so callers read as "if it failed, leave". Zero and positive ALSA
// results count as success and leave the error text untouched.
static Boolean EchecAlsa(int err, const char *etape)
{
    if (err >= 0)
        return false;
    ErreurEntree(etape, snd_strerror(err));
    return true;
}

const char *GetErreurEntree(void) { return sErreur; }
Boolean EstErreurEntreeEnAttente(void) { return sErreurEnAttente; }

// Frees sample data only when OuvreEntreePCM allocated it itself. With a device, the data pointers
// are borrowed from its `tampons` list, and freeing them here would make LibereTampons free them a
// second time.
static void LibereEntetes(void)
{
    if (sEntetes && sDonneesPropres)
        for (int16_t i = 0; i < sNbEntetes; i++)
            DisposePtrMem((Ptr)sEntetes[i].donnees);
    DisposePtrMem((Ptr)sEntetes);
    sEntetes = nullptr;
    sNbEntetes = 0;
    sDonneesPropres = false;
}

static void FermeFlux(void)
{
    // snd_pcm_drop stops at once and discards pending frames instead of waiting for them. Clearing
    // sPCM makes a repeated call harmless and lets LitDans refuse to read from a closed stream.
    if (sPCM) {
        snd_pcm_drop(sPCM);
        snd_pcm_close(sPCM);
        sPCM = nullptr;
    }
    DisposePtrMem((Ptr)sLecture);
    sLecture = nullptr;
}

static Boolean ConfigureFlux(Boolean stereo, uint32_t frequence, int16_t bits, snd_pcm_uframes_t *periode)
{
    // Non-blocking mode makes snd_pcm_readi return -EAGAIN when no frames are ready; LitDans
    // relies on it to give control back instead of stalling the caller.
    int err = snd_pcm_nonblock(sPCM, 1);
    if (EchecAlsa(err, "snd_pcm_nonblock IN"))
        return false;
    snd_pcm_hw_params_t *hw = nullptr;
    if (EchecAlsa(snd_pcm_hw_params_malloc(&hw), "snd_pcm_hw_params_malloc"))
        return false;
    Boolean ok = false;
    // In and out value: it enters as the requested rate and comes back as the rate the device
    // granted, which is compared with the request further down.
    unsigned int accordee = frequence;
    snd_pcm_uframes_t tampon = kFramesTamponAlsa;
    unsigned int periodeUs = kPeriodeAlsaUs;
    int dir = 0;
    // A loop that runs once: each failing step breaks out to the single place that frees the
    // hardware parameters. The steps successively narrow one configuration space, so access,
    // format, channels and rate are settled before the buffer and period sizes are fitted to them.
    do {
        if (EchecAlsa(snd_pcm_hw_params_any(sPCM, hw), "snd_pcm_hw_params_any"))
            break;
        if (EchecAlsa(snd_pcm_hw_params_set_access(sPCM, hw, SND_PCM_ACCESS_RW_INTERLEAVED),
                      "snd_pcm_hw_params_set_access"))
            break;
        const snd_pcm_format_t format = bits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
        if (EchecAlsa(snd_pcm_hw_params_set_format(sPCM, hw, format), "snd_pcm_hw_params_set_format"))
            break;
        if (EchecAlsa(snd_pcm_hw_params_set_channels(sPCM, hw, stereo ? 2 : 1), "snd_pcm_hw_params_set_channels"))
            break;
        // Restricts the space to one rate before the nearest one is sought. With 48000 imposed and
        // 44100 requested, the granted rate comes back as 48000 and the comparison below refuses
        // the device, as it would for hardware lacking the rate.
        if (sFrequenceSeuleTest &&
            EchecAlsa(snd_pcm_hw_params_set_rate(sPCM, hw, sFrequenceSeuleTest, 0), "snd_pcm_hw_params_set_rate"))
            break;
        if (EchecAlsa(snd_pcm_hw_params_set_rate_near(sPCM, hw, &accordee, &dir), "snd_pcm_hw_params_set_rate_near"))
            break;
        if (accordee != frequence) {
            // Samples taken at another rate but kept as this one would play
            // at the wrong speed and pitch: refuse the device.
            char texte[32];
            snprintf(texte, sizeof texte, "%u", accordee);
            ErreurEntree("val!=sampleRate", texte);
            break;
        }
        if (EchecAlsa(snd_pcm_hw_params_set_buffer_size_near(sPCM, hw, &tampon), "snd_pcm_hw_params_set_buffer_size"))
            break;
        if (EchecAlsa(snd_pcm_hw_params_set_period_time_near(sPCM, hw, &periodeUs, &dir),
                      "snd_pcm_hw_params_set_period_time_near"))
            break;
        if (EchecAlsa(snd_pcm_hw_params_get_period_size(hw, periode, &dir), "snd_pcm_hw_params_get_period_size"))
            break;
        sLecture = (uint8_t *)NewPtrMemClear((Size)(*periode ? *periode : 1) * kOctetsLectureParFrame, kTagDonneesTampon);
        if (!sLecture) {
            ErreurEntree("malloc", "");
            break;
        }
        // Up to here the choices exist only in the parameter block; this call installs them on the
        // device.
        if (EchecAlsa(snd_pcm_hw_params(sPCM, hw), "snd_pcm_hw_params"))
            break;
        ok = true;
    } while (false);
    snd_pcm_hw_params_free(hw);
    return ok;
}

// Opens the one capture stream and its headers. With a device, its `tampons` list must already
// hold nbTampons buffers of at least `frames` frames each; with null, the headers get buffers of
// their own. On failure both stream and headers are released and GetErreurEntree holds the reason.
Boolean OuvreEntreePCM(Boolean stereo, uint32_t frequence, int16_t bits, int16_t nbTampons, int32_t frames,
                       EntreeNumerique *entree)
{
    // Starts a fresh error state, so that the text and flag read after this call concern this
    // opening and not an earlier one.
    snprintf(sErreur, sizeof sErreur, "%s  ", NomEntree());
    sErreurEnAttente = false;
    // Stream, headers and read state are shared by the whole driver, so whatever an earlier
    // opening left is released before anything is replaced.
    FermeFlux();
    LibereEntetes();
    if (nbTampons < 1 || frames < 1) {
        ErreurEntree("buffers", "");
        return false;
    }
    int err = snd_pcm_open(&sPCM, NomEntree(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
    // Second attempt on the first card through ALSA's plug layer, which can convert formats,
    // channels and rates that the hardware itself does not offer.
    if (err < 0)
        err = snd_pcm_open(&sPCM, "plughw:0,0", SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
    if (err < 0) {
        sPCM = nullptr;
        EchecAlsa(err, "snd_pcm_open");
        return false;
    }
    snd_pcm_uframes_t periode = 0;
    if (!ConfigureFlux(stereo, frequence, bits, &periode)) {
        FermeFlux();
        return false;
    }
    // Bytes of one frame across its channels: 16-bit stereo gives 2 x 2 = 4, 8-bit mono gives 1. A
    // depth other than 8 is handled as 16, matching the format chosen in ConfigureFlux.
    const uint16_t octetsFrame = (uint16_t)((stereo ? 2 : 1) * (bits == 8 ? 1 : 2));
    sEntetes = (TamponEntree *)NewPtrMemClear((Size)nbTampons * (Size)sizeof(TamponEntree), kTagEntetes);
    if (!sEntetes) {
        ErreurEntree("malloc", "");
        FermeFlux();
        return false;
    }
    // The count and the ownership flag are set before the loop because LibereEntetes uses both
    // when an allocation fails halfway; the headers were cleared, so entries not reached yet still
    // hold null data.
    sNbEntetes = nbTampons;
    sDonneesPropres = entree == nullptr;
    for (int16_t i = 0; i < nbTampons; i++) {
        TamponEntree &t = sEntetes[i];
        t.stereo = stereo ? 1 : 0;
        t.bits = (uint16_t)(bits == 8 ? 8 : 16);
        t.octetsFrame = octetsFrame;
        t.capacite = (uint32_t)frames;
        t.periode = (uint32_t)periode;
        t.donnees = entree ? entree->tampons[i]
                           : (uint8_t *)NewPtrMemClear((Size)frames * octetsFrame, kTagDonneesTampon);
        if (!t.donnees) {
            ErreurEntree("malloc", "");
            FermeFlux();
            LibereEntetes();
            return false;
        }
    }
    return true;
}

// Recovery of a failed read: a suspended device is resumed (three tries
// at most, without sleeping: the next read tries again), an overrun
// prepares the stream again. Either counts towards a bound: three failed
// reads in a row without a frame read in between give up.
static const int32_t kEssaisReprise = 3;
static int32_t sReprisesLecture;

// Tries to bring the stream back after a failed read and sets `echec` only when the caller must
// stop. The counter survives between calls and LitDans resets it when frames arrive, so it
// measures consecutive failures.
static void RecupereErreurLecture(snd_pcm_sframes_t err, Boolean *echec)
{
    if (++sReprisesLecture > kEssaisReprise) {
        // Back to zero on giving up, so that a later read gets the full number of recoveries
        // again.
        sReprisesLecture = 0;
        EchecAlsa((int)err, "xrun_recovery");
        *echec = true;
        return;
    }
    // -ESTRPIPE is ALSA's code for a suspended device, -EPIPE the one for an overrun. Other errors
    // are not retried.
    if (err == -ESTRPIPE) {
        int r = -EAGAIN;
        for (int32_t i = 0; i < kEssaisReprise && (r = snd_pcm_resume(sPCM)) == -EAGAIN; i++)
            ;
        // When resuming did not succeed, or the device still answers -EAGAIN after the last try,
        // preparing the stream again is the fallback; frames held from before are given up.
        if (r < 0)
            snd_pcm_prepare(sPCM);
    } else if (err == -EPIPE) {
        snd_pcm_prepare(sPCM);
    } else {
        sReprisesLecture = 0;
        EchecAlsa((int)err, "xrun_recovery");
        *echec = true;
    }
}

// Reads what the device has into buffer n; true when the buffer became
// full. A full buffer that has not been released is left alone unless the
// recording ring reuses it.
static Boolean LitDans(int16_t n, Boolean refusePlein)
{
    if (!sEntetes || n < 0 || n >= sNbEntetes || !sPCM) {
        printf("badbuff\n");
        return false;
    }
    TamponEntree &t = sEntetes[n];
    // A buffer still marked as filled from its previous use starts again at zero. On the ring
    // path, where `refusePlein` is false, its full mark goes too, since the ring reuses buffers
    // without LibereTamponEntree being called.
    if (t.remplies >= t.capacite) {
        t.remplies = 0;
        if (!refusePlein)
            t.plein = 0;
    }
    // On the single-buffer path a full buffer stays unread into until LibereTamponEntree clears
    // its mark, which protects samples the caller has not yet taken.
    if (t.plein && refusePlein)
        return false;
    // Frames read during this call only, for the test bound. With a bound of 300, the first
    // request is 200 frames, the second 100, then the loop ends even if the device has more.
    uint32_t lues = 0;
    while (t.remplies < t.capacite) {
        // Never asks for more than the room left, so the read cannot pass the end of the buffer:
        // at 44000 of 44100 frames the request is 100, not 200.
        snd_pcm_uframes_t demande = t.capacite - t.remplies;
        if (demande > kFramesParLecture)
            demande = kFramesParLecture;
        if (sFramesMaxTest) {
            if (lues >= (uint32_t)sFramesMaxTest)
                break;
            if (demande > (uint32_t)sFramesMaxTest - lues)
                demande = (uint32_t)sFramesMaxTest - lues;
        }
        const snd_pcm_sframes_t r = snd_pcm_readi(sPCM, t.donnees + (size_t)t.remplies * t.octetsFrame, demande);
        // Nothing ready for now. The partial fill stays in `remplies`, and the next call goes on
        // writing right behind it.
        if (r == -EAGAIN || r == 0)
            break;
        if (r < 0) {
            Boolean echec = false;
            RecupereErreurLecture(r, &echec);
            if (echec)
                return false;
            // Retries at once after a recovery. The loop still ends, because repeated failures
            // without a frame in between exhaust the counter in RecupereErreurLecture.
            continue;
        }
        sReprisesLecture = 0;
        t.remplies += (uint32_t)r;
        lues += (uint32_t)r;
        snd_pcm_avail_update(sPCM);
    }
    if (t.remplies < t.capacite)
        return false;
    sBascule ^= 1;
    t.plein = 1;
    // Only a running recording moves the ring. With three buffers the index goes 0, 1, 2, 0;
    // ServiceEntreesNumeriques notices completed buffers by this index differing from its writing
    // index.
    if (sEnregistre && sEntreeCourante && sEntreeCourante->nbTampons > 0) {
        EntreeNumerique *e = sEntreeCourante;
        e->indexRemplissage = (uint16_t)((e->indexRemplissage + 1) % e->nbTampons);
        e->nbRemplis++;
    }
    return true;
}

Boolean LitTamponEntree(int16_t n) { return LitDans(n, true); }

Boolean LibereTamponEntree(int16_t n)
{
    if (!sEntetes || n < 0 || n >= sNbEntetes)
        return false;
    sEntetes[n].plein = 0;
    return true;
}

void *GetTamponEntree(int16_t n)
{
    if (!sEntetes || n < 0 || n >= sNbEntetes)
        return nullptr;
    return sEntetes[n].donnees;
}

// Ends the capture and returns the byte count held by buffer n, copying it first when a
// destination is given; that destination must have room for all of it. A null destination yields
// the count alone, and the samples are then gone if the driver owned them.
int32_t FermeEntreePCM(void *destination, int16_t n)
{
    FermeFlux();
    int32_t octets = 0;
    if (sEntetes && n >= 0 && n < sNbEntetes) {
        const TamponEntree &t = sEntetes[n];
        octets = (int32_t)(t.remplies * t.octetsFrame);
        if (destination && octets > 0)
            memcpy(destination, t.donnees, (size_t)octets);
    }
    // Must come after the copy, since it may free the data the copy reads from.
    LibereEntetes();
    return octets;
}

// Capture without a device: mono, with buffers owned by the headers, to be ended by
// FermeEntreePCM.
Boolean PrepareEntreeNumerique(uint32_t frequence, int16_t bits, int16_t nbTampons, int32_t frames)
{
    if (!OuvreEntreePCM(false, frequence, bits, nbTampons, frames, nullptr))
        return false;
    return !EchecAlsa(snd_pcm_prepare(sPCM), "snd_pcm_prepare");
}

// Shows the kept text only if an error is pending. The flag stays raised until the next
// OuvreEntreePCM, so another call shows the same text again.
void SignaleErreurEntree(void)
{
    if (sErreurEnAttente)
        RapportAvertissement(true, "%s", sErreur);
}

int32_t SetOptionEntree(int32_t, int32_t) { return 0; }

int32_t GetOptionEntree(int32_t, int32_t *) { return 0; }

// Answers with fixed values and does not query the hardware; only stereo follows the settings. The
// separate output is plain hertz, while the device record stores the rate in packed form.
Boolean GetCapacitesEntree(EntreeNumerique *entree, uint32_t *frequence)
{
    if (frequence)
        *frequence = kFrequenceCapacite;
    if (entree) {
        entree->frequence = PackSampleRate(kFrequenceCapacite);
        entree->bits = kBitsCapacite;
        entree->stereo = gConfigEntreeNumerique.Stereo ? 1 : 0;
        entree->drapeau = 1;
    }
    return true;
}

static int32_t OctetsEchantillon(const EntreeNumerique *e) { return e->bits == 8 ? 1 : 2; }
static int32_t NbCanaux(const EntreeNumerique *e) { return e->stereo ? 2 : 1; }

Boolean PrepareTamponsEntree(EntreeNumerique *entree)
{
    if (!entree)
        return false;
    // Converts the buffer size from bytes back to frames: 176400 bytes of 16-bit stereo give
    // 176400 / 2 / 2 = 44100 frames.
    const int32_t frames = entree->octetsTampon / NbCanaux(entree) / OctetsEchantillon(entree);
    if (!OuvreEntreePCM(entree->stereo, UnpackSampleRate(entree->frequence), (int16_t)entree->bits, entree->nbTampons,
                        frames, entree))
        return false;
    entree->entetes = sEntetes;
    return true;
}

void FermeTamponsEntree(EntreeNumerique *entree)
{
    FermeFlux();
    // The device's pointer is cleared while it can still be compared with the shared headers;
    // LibereEntetes then frees them, and a kept copy would dangle.
    if (entree && entree->entetes == sEntetes)
        entree->entetes = nullptr;
    if (sEntreeCourante == entree) {
        sEntreeCourante = nullptr;
        sEnregistre = false;
    }
    LibereEntetes();
}

// Needs a stream opened by PrepareTamponsEntree. Empties the ring by resetting its indexes and
// each header, then makes this device the one LitDans advances.
Boolean DemarreCaptureEnregistrement(EntreeNumerique *entree)
{
    if (!entree || !sPCM)
        return false;
    entree->nbRemplis = 0;
    entree->indexRemplissage = 0;
    entree->indexVu = 0;
    entree->indexEcriture = 0;
    entree->octetsFin = 0;
    entree->tickRemplissage = TickCount();
    for (int16_t i = 0; i < sNbEntetes; i++) {
        sEntetes[i].remplies = 0;
        sEntetes[i].plein = 0;
    }
    sEntreeCourante = entree;
    sEnregistre = true;
    // A stream stopped by snd_pcm_drop has to be prepared before it can capture again, so this
    // also allows a new start after ArreteCaptureEnregistrement.
    if (EchecAlsa(snd_pcm_prepare(sPCM), "snd_pcm_prepare"))
        return false;
    return true;
}

// Stops the stream and returns the bytes of the unfinished tail, which is the part of the current
// buffer not yet counted as completed.
uint32_t ArreteCaptureEnregistrement(EntreeNumerique *entree)
{
    sEnregistre = false;
    if (sPCM)
        snd_pcm_drop(sPCM);
    if (!entree || !sEntetes || entree->indexRemplissage >= sNbEntetes)
        return 0;
    const TamponEntree &t = sEntetes[entree->indexRemplissage];
    // Once the ring has wrapped, the current buffer may still carry the full count of its previous
    // lap if nothing was read into it since. Those samples were already completed once, so a full
    // count means an empty tail.
    const uint32_t remplies = t.remplies < t.capacite ? t.remplies : 0;
    return remplies * t.octetsFrame;
}

// The result does not tell whether a buffer was completed; callers see that from
// `indexRemplissage` having moved.
Boolean LitEntreeEnregistrement(EntreeNumerique *entree)
{
    if (!entree || !sEntetes || entree->indexRemplissage >= sNbEntetes) {
        printf("badbuff\n");
        return true;
    }
    LitDans((int16_t)entree->indexRemplissage, false);
    return true;
}

// ---------------------------------------------------------------------------
// Stopwatch

static uint32_t sChronoDepart;
static uint32_t sChronoArret;
static Boolean sChronoArrete;

// Places the start in the past so that the reading equals `ms`: 500 ms is 30 ticks of 1/60 second.
// The 64-bit product avoids overflow, which 32 bits would reach at about ten hours.
void SetChronoEntree(int32_t ms) { sChronoDepart = TickCount() - (uint32_t)((int64_t)ms * 60 / 1000); }

int32_t GetChronoEntree(void)
{
    const uint32_t maintenant = sChronoArrete ? sChronoArret : TickCount();
    // The unsigned difference stays right when the tick counter wraps. Readings advance in steps
    // of one tick, about 16.7 ms.
    return (int32_t)((int64_t)(maintenant - sChronoDepart) * 1000 / 60);
}

void ArreteChronoEntree(void)
{
    if (sChronoArrete)
        return;
    sChronoArret = TickCount();
    sChronoArrete = true;
}

void DemarreChronoEntree(void)
{
    if (!sChronoArrete)
        return;
    // Shifts the start by the length of the pause so that stopped time does not count. Started at
    // tick 100, stopped at 400 and resumed at 1000, the start becomes 700 and the reading goes on
    // from 300 ticks, or 5000 ms.
    sChronoDepart += TickCount() - sChronoArret;
    sChronoArrete = false;
}

// ---------------------------------------------------------------------------
// Devices

static EntreeNumerique *ChercheEntree(uint16_t id)
{
    for (EntreeNumerique *e = sEntrees; e; e = e->suivant)
        if (e->id == id)
            return e;
    return nullptr;
}

static void LibereTampons(EntreeNumerique *e)
{
    if (e->tampons) {
        for (int16_t i = 0; i < e->nbTampons; i++)
            DisposePtrMem((Ptr)e->tampons[i]);
        DisposePtrMem((Ptr)e->tampons);
        e->tampons = nullptr;
    }
}

// An input given up: an internal failure is reported here; a device that
// cannot be opened (no message) leaves its text for the caller, who knows
// what the person asked for (GetErreurEntree).
static EntreeNumerique *AbandonneEntree(EntreeNumerique *e, const char *message)
{
    if (message)
        RapportIncoherence("%s", message);
    // The stream is closed before the buffers go, because the shared headers point into them.
    // `prepare` is set only after a successful opening, so a device that failed earlier does not
    // close the stream here.
    if (e->prepare)
        FermeTamponsEntree(e);
    LibereTampons(e);
    DisposePtrMem((Ptr)e);
    return nullptr;
}

// Builds a device in stages: record, capabilities, buffers, stream, temporary file, and last its
// place in the list. A failing stage after the record exists goes through AbandonneEntree, which
// undoes what was obtained. An identifier can be open only once.
EntreeNumerique *OuvreEntreeNumerique(uint16_t id, int16_t nbTampons, int32_t frames)
{
    if (nbTampons < 1)
        return nullptr;
    if (ChercheEntree(id)) {
        RapportErreurGrave(true, "Digital input : This input device is already used for input...");
        return nullptr;
    }
    EntreeNumerique *e = (EntreeNumerique *)NewPtrMemClear(sizeof(EntreeNumerique), kTagEntree);
    if (!e)
        return nullptr;
    e->id = id;
    e->nbTampons = nbTampons;
    uint32_t frequence = 0;
    if (!GetCapacitesEntree(e, &frequence))
        return AbandonneEntree(e, "Digital input : Impossible to get capabilities for this input device.");
    // Fewer than one frame requested means one second's worth: 44100 frames x 2 bytes x 2 channels
    // = 176400 bytes. The product is made in 64 bits so that an oversized request is caught by the
    // next test instead of wrapping.
    const int64_t octets = (int64_t)(frames < 1 ? (int32_t)frequence : frames) * OctetsEchantillon(e) * NbCanaux(e);
    if (octets > INT32_MAX)
        return AbandonneEntree(e, "Digital input : No more mem for input buffer");
    e->octetsTampon = (int32_t)octets;
    // The list is cleared at allocation, so when a later buffer cannot be obtained, LibereTampons
    // finds null in the entries not yet filled.
    e->tampons = (uint8_t **)NewPtrMemClear((Size)nbTampons * (Size)sizeof(uint8_t *), kTagListeTampons);
    if (!e->tampons)
        return AbandonneEntree(e, "Digital input : No more mem for input buffer list ...");
    for (int16_t i = 0; i < nbTampons; i++) {
        e->tampons[i] = (uint8_t *)NewPtrMemClear(e->octetsTampon, kTagTamponEntree);
        if (!e->tampons[i])
            return AbandonneEntree(e, "Digital input : No more mem for input buffer");
    }
    if (!PrepareTamponsEntree(e))
        return AbandonneEntree(e, nullptr);
    e->prepare = 1;
    e->fichierTemp = TempNew("Dio", kTailleIndicationTemp);
    if (!e->fichierTemp)
        return AbandonneEntree(e, "Digital input : Impossible to open temporary file.");
    // Walks the links themselves, so appending to an empty list and to a filled one is the same
    // assignment.
    EntreeNumerique **fin = &sEntrees;
    while (*fin)
        fin = &(*fin)->suivant;
    *fin = e;
    return e;
}

Boolean OuvreEntreeEtSortieNumerique(uint16_t id, int16_t nbTampons, int32_t frames)
{
    // A buffer count below one becomes three here, whereas OuvreEntreeNumerique would refuse it.
    if (!OuvreEntreeNumerique(id, nbTampons < 1 ? 3 : nbTampons, frames))
        return false;
    if (!OuvreSortieNumerique(gLecteur.partition, &gConfigNumerique)) {
        LibereTableAccord();
        return false;
    }
    return true;
}

Boolean EstEntreeNumeriqueOuverte(uint16_t id) { return ChercheEntree(id) != nullptr; }

Boolean DemarreEntreeNumerique(uint16_t id, uint32_t valeurDepart, Boolean ajouteLatenceSortie)
{
    EntreeNumerique *e = ChercheEntree(id);
    if (!e)
        return false;
    // The delay setting counts in fifths of an output block: with blocks of 1000 frames, a setting
    // of 3 gives 600 frames and 5 gives a whole block. Multiplying before dividing keeps the
    // fractions of a block.
    e->latence = gConfigNumerique.FramesParBloc * gConfigEntreeNumerique.Delai / 5;
    if (ajouteLatenceSortie)
        e->latence += GetLatenceSortiePCM(gConfigNumerique.FramesParBloc, gConfigNumerique.BlocsParPeriode,
                                          gConfigNumerique.NbTampons);
    if (!DemarreCaptureEnregistrement(e))
        return false;
    e->enMarche = 1;
    e->valeurDepart = valeurDepart;
    return true;
}

// Stops the capture but leaves the device open. The tail size is only noted here;
// ServiceEntreesNumeriques must run once more before FermeEntreeNumerique for the last samples to
// reach the temporary file.
Boolean ArreteEntreeNumerique(uint16_t id)
{
    EntreeNumerique *e = ChercheEntree(id);
    if (!e)
        return false;
    e->enMarche = 0;
    e->octetsFin = ArreteCaptureEnregistrement(e);
    return true;
}

void FermeEntreeNumerique(uint16_t id, Boolean supprimeFichier)
{
    // Follows the address of each link rather than the device, so the first device is unlinked in
    // the same way as the others.
    EntreeNumerique **lien = &sEntrees;
    while (*lien && (*lien)->id != id)
        lien = &(*lien)->suivant;
    EntreeNumerique *e = *lien;
    if (!e)
        return;
    // Releases stream and headers first, since the headers borrow the buffers freed below. Nothing
    // is written to the temporary file on this path.
    if (e->prepare)
        FermeTamponsEntree(e);
    // When the file is kept, its reference is lost with the device record; a caller who wants it
    // reads it through GetInfosEntreeNumerique before closing.
    if (supprimeFichier && e->fichierTemp)
        TempDispose(e->fichierTemp);
    *lien = e->suivant;
    LibereTampons(e);
    DisposePtrMem((Ptr)e);
}

// Each output pointer may be null when its value is not wanted. The rate is given in the packed
// form held by the record, not in hertz.
Boolean GetInfosEntreeNumerique(uint16_t id, uint32_t *frequence, uint8_t *stereo, uint16_t *bits, uint8_t *drapeau,
                                int16_t *fichierTemp, uint32_t *valeurDepart, int32_t *latence)
{
    const EntreeNumerique *e = ChercheEntree(id);
    if (!e)
        return false;
    if (frequence)
        *frequence = e->frequence;
    if (stereo)
        *stereo = e->stereo;
    if (bits)
        *bits = e->bits;
    if (drapeau)
        *drapeau = e->drapeau;
    if (fichierTemp)
        *fichierTemp = e->fichierTemp;
    if (valeurDepart)
        *valeurDepart = e->valeurDepart;
    if (latence)
        *latence = e->latence;
    return true;
}

// The peak of the 500 samples the listener is hearing about now in the
// buffer being filled: 735 samples per tick since the buffer began.
static int16_t CreteTampon(const EntreeNumerique *e)
{
    // Without headers, with an index outside them, or with samples other than 16 bits, the meter
    // reads silence.
    if (!sEntetes || e->indexRemplissage >= sNbEntetes || e->bits != 16)
        return 0;
    const int16_t *s = (const int16_t *)e->tampons[e->indexRemplissage];
    const int64_t nb = e->octetsTampon / 2;
    int64_t debut = 0, fin = nb;
    // A buffer shorter than 500 samples is scanned whole. Otherwise the window follows the clock:
    // 10 ticks after the buffer began it covers samples 7350 to 7849, and near the end it is held
    // back so that it stays inside the buffer.
    if (nb >= kEchantillonsCrete) {
        debut = (int64_t)(TickCount() - e->tickRemplissage) * kEchantillonsParTick;
        if (debut > nb - kEchantillonsCrete)
            debut = nb - kEchantillonsCrete;
        fin = debut + kEchantillonsCrete;
    }
    int32_t crete = 0;
    for (int64_t i = debut; i < fin; i++) {
        // Widened before the sign change, because -32768 has no positive counterpart in 16 bits;
        // it becomes 32768 here and is brought down to 32767 on return.
        const int32_t v = s[i] < 0 ? -(int32_t)s[i] : s[i];
        if (v > crete)
            crete = v;
    }
    return (int16_t)(crete > 32767 ? 32767 : crete);
}

// Meant to be called regularly while recording: reads each running device, moves completed buffers
// to its temporary file, then updates the light and level. Reading comes first so that a buffer
// completed in this run is written in the same run.
void ServiceEntreesNumeriques(void)
{
    for (EntreeNumerique *e = sEntrees; e; e = e->suivant) {
        if (e->enMarche)
            LitEntreeEnregistrement(e);
        // Buffers completed before a stop are written before its tail, so
        // that a stop between two service runs loses nothing.
        while (e->indexEcriture != e->indexRemplissage) {
            TempWrite(e->tampons[e->indexEcriture], 1, e->octetsTampon, e->fichierTemp);
            e->indexEcriture = (uint16_t)((e->indexEcriture + 1) % e->nbTampons);
        }
        if (e->enMarche) {
            // A changed filling index means a new buffer has begun: the meter's clock restarts for
            // CreteTampon and the light changes state once per buffer.
            if (e->indexRemplissage != e->indexVu) {
                e->indexVu = e->indexRemplissage;
                e->tickRemplissage = TickCount();
                e->basculeVuMetre ^= 1;
                SignaleVoyantEntreeAudio(e->basculeVuMetre);
            }
            SignaleNiveauEntreeAudio(CreteTampon(e));
        } else if (e->octetsFin) {
            // The loop above has brought the writing index to the buffer that was filling at the
            // stop, so its first `octetsFin` bytes are the tail. Clearing the count afterwards
            // keeps later runs from writing it again.
            TempWrite(e->tampons[e->indexEcriture], 1, (int32_t)e->octetsFin, e->fichierTemp);
            e->octetsFin = 0;
        }
    }
    sBasculeVue = sBascule;
}

// ---------------------------------------------------------------------------
// Settings

static void DefautsConfig(ConfigEntreeNumerique *c)
{
    c->IsAGC = 1;
    c->Gain = 32000;
    c->Stereo = 1;
    c->sampleRate = PackSampleRate(44100);
    c->nbBits = 16;
}

// Called for the words inside a settings block; each known word consumes its value into the global
// settings. Unknown words change nothing, and the switches are reduced to 0 or 1.
static Boolean LitCle(const char *mot)
{
    ConfigEntreeNumerique &c = gConfigEntreeNumerique;
    if (!strcmp(mot, "IsAGC"))
        c.IsAGC = ReadCfgShort() != 0;
    else if (!strcmp(mot, "Gain"))
        c.Gain = ReadCfgLong();
    else if (!strcmp(mot, "Stereo"))
        c.Stereo = ReadCfgShort() != 0;
    else if (!strcmp(mot, "Delai"))
        c.Delai = ReadCfgShort();
    else if (!strcmp(mot, "sampleRate"))
        c.sampleRate = (uint32_t)ReadCfgLong();
    else if (!strcmp(mot, "nbBits"))
        c.nbBits = (int16_t)ReadCfgLong();
    else if (!strcmp(mot, "name"))
        ReadCfgString(c.nom, sizeof c.nom);
    return true;
}

void ChargeConfigEntreeNumerique(void)
{
    // Defaults go in first, so a missing file, or a key absent from the file, leaves a usable
    // value.
    DefautsConfig(&gConfigEntreeNumerique);
    FILE *f = OuvreFichierPrefs(kNomFichierConfig, "r");
    if (!f)
        return;
    // The settings reader works on one current file. The former one is remembered and put back
    // after closing, so that loading these settings in the middle of another read does not disturb
    // it.
    FILE *precedent = SetCfgFile(f);
    while (FindCfgKeyword(kDebutBloc, nullptr))
        FindCfgKeyword(kFinBloc, LitCle);
    CloseCfgFile();
    SetCfgFile(precedent);
}

static Boolean EcritConfig(void)
{
    const ConfigEntreeNumerique &c = gConfigEntreeNumerique;
    Boolean ok = WriteCfgBlockStart(kDebutBloc);
    // The write stands before `&& ok` on purpose: in the other order, one failure would skip the
    // remaining fields. This way each field is attempted and any failure still shows in the
    // result.
    ok = WriteCfgShort("IsAGC", c.IsAGC) && ok;
    ok = WriteCfgLong("Gain", c.Gain) && ok;
    ok = WriteCfgShort("Stereo", c.Stereo) && ok;
    ok = WriteCfgShort("Delai", c.Delai) && ok;
    // Stored as the same 32 bits, packed form included; LitCle casts them back to unsigned.
    ok = WriteCfgLong("sampleRate", (int32_t)c.sampleRate) && ok;
    ok = WriteCfgLong("nbBits", c.nbBits) && ok;
    ok = WriteCfgString("name", c.nom) && ok;
    return WriteCfgBlockEnd(kFinBloc) && ok;
}

Boolean SauveConfigEntreeNumerique(void) { return SauveFichierCfgPrefs(kNomFichierConfig, nullptr, 0, EcritConfig); }

Boolean DessineNiveauEntree(const Rect *item, int16_t niveau)
{
    if (!item)
        return false;
    _FrameRect(item);
    Rect dedans = *item;
    InsetRect(&dedans, 2, 2);
    // The frame and its margin take two pixels at the top and two at the bottom. An item 104 high
    // leaves 100, and a level of 128 then fills 100 x 128 / 256 = 50 of them.
    const int32_t hauteur = (int32_t)(item->bottom - item->top) - 4;
    // The level is held within 0 to 255, and an item too small for its margins gets no bar.
    const int32_t plein = hauteur > 0 ? hauteur * (niveau < 0 ? 0 : niveau > 255 ? 255 : niveau) / 256 : 0;
    Rect barre = dedans;
    barre.top = (int16_t)(dedans.bottom - plein);
    // The rest is the part above the bar. Painting one and erasing the other covers the inside
    // without drawing a pixel twice.
    Rect reste = dedans;
    reste.bottom = barre.top;
    ForeColor(niveau < kNiveauRouge ? kCouleurVerte : kCouleurRouge);
    if (plein > 0)
        PaintRect(&barre);
    if (reste.bottom > reste.top)
        EraseRect(&reste);
    // Puts the drawing colour back to black, so that what is drawn next does not take the bar's
    // colour.
    ForeColor(kCouleurNoire);
    return niveau > kNiveauRouge;
}

void LitConfigurationInputDigit(void) { ChargeConfigEntreeNumerique(); }
