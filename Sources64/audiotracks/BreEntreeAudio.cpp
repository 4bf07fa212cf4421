// The sound card's input modes over the capture layer.
#include "BreEntreeAudio.h"

#include "AlsaEntreePCM.h"
#include "BreAlertes.h"
#include "BreDriverSortie.h"
#include "TimeManager.h"

#include <time.h>

namespace {

// Drives the sound card's input for the level meter, sample capture and pitch input through one
// shared state whose mode says who holds the device. A start prepares the device, releases buffer
// 0 and sets the mode last, so a failed preparation leaves the mode as it was. The meter and the
// pitch input alternate between two buffers by flipping tamponCourant, whereas a sample fills a
// single buffer sized for the whole recording. Idle steps and stops do nothing but report when
// their own mode is not active, and each stop sets the mode back to none.
struct EtatEntreeAudio {
    int32_t mode = kModeEntreeAucun;
    int16_t tamponCourant = 0;
    int16_t niveau = 0;
    int16_t bitsVuMetre = 16;
    int32_t tailleMax = 0;
    int16_t bitsSample = 16;
    uint32_t frequenceSample = 0;
    uint32_t tickDepart = 0;
    uint32_t frequenceHauteur = 11025;
};

EtatEntreeAudio sEtat;

// A start in another mode reports it and goes on (the capture layer closes
// any previous capture first); an idle step or a stop in the wrong mode
// reports it and does nothing.
Boolean VerifieMode(int32_t attendu, const char *operation)
{
    if (sEtat.mode == attendu)
        return true;
    Collapse("%s error", operation);
    return false;
}

void PauseCourte()
{
    const struct timespec t = {0, 500000};
    nanosleep(&t, nullptr);
}

} // namespace

int32_t GetModeEntreeAudio(void) { return sEtat.mode; }

Boolean StartVuMetre(void)
{
    // The result is ignored on purpose: a wrong mode is reported but does not prevent the start.
    VerifieMode(kModeEntreeAucun, "StartVuMetre");
    if (!PrepareEntreeNumerique(44100, sEtat.bitsVuMetre, 2, kFramesTamponVuMetre))
        return false;
    sEtat.niveau = 0;
    // The first poll asks for buffer 0, the one released on the next line.
    sEtat.tamponCourant = 0;
    LibereTamponEntree(0);
    sEtat.mode = kModeEntreeVuMetre;
    return true;
}

int16_t PicTamponVuMetre(const uint8_t *donnees, int16_t bits)
{
    int16_t pic = 0;
    if (!donnees)
        return 0;
    if (bits == 8) {
        for (int i = 1; i < 1024; i++) {
            const int16_t v = (int16_t)(donnees[i] - 128);
            const int16_t a = (int16_t)(v < 0 ? -v : v);
            if (a > pic)
                pic = a;
        }
    } else {
        for (int i = 1; i < 512; i++) {
            // Builds the signed sample from its low byte then its high byte; 0x00 0x80 gives
            // -32768, whose shifted value -128 counts as a peak of 128.
            const int16_t s = (int16_t)(donnees[2 * i] | (donnees[2 * i + 1] << 8));
            const int16_t v = (int16_t)(s >> 8);
            const int16_t a = (int16_t)(v < 0 ? -v : v);
            if (a > pic)
                pic = a;
        }
    }
    return pic;
}

int16_t GetNiveauVuMetre(void)
{
    if (sEtat.mode != kModeEntreeVuMetre)
        return 0;
    const int16_t plein = sEtat.tamponCourant;
    // No new buffer yet: the last level is repeated, so polling faster than the buffers fill
    // doesn't make the meter drop.
    if (!LitTamponEntree(plein))
        return (int16_t)(sEtat.niveau * 2);
    const uint8_t *donnees = (const uint8_t *)GetTamponEntree(plein);
    sEtat.tamponCourant = (int16_t)(plein ^ 1);
    // The peak is taken before the release, after which the capture may overwrite the data.
    const int16_t pic = PicTamponVuMetre(donnees, sEtat.bitsVuMetre);
    LibereTamponEntree(plein);
    LibereTamponEntree(sEtat.tamponCourant);
    // Rises at once and falls by halves: from 20, a peak of 100 gives 100, then silent buffers
    // give 50 and 25. The value returned is twice that.
    if (sEtat.niveau < pic)
        sEtat.niveau = pic;
    else
        sEtat.niveau = (int16_t)((sEtat.niveau + pic) / 2);
    return (int16_t)(sEtat.niveau * 2);
}

void StopVuMetre(void)
{
    if (!VerifieMode(kModeEntreeVuMetre, "StopVuMetre"))
        return;
    FermeEntreePCM(nullptr, 0);
    sEtat.mode = kModeEntreeAucun;
}

Boolean StartGetSample(int32_t tailleMax, int16_t bits, uint32_t frequence)
{
    VerifieMode(kModeEntreeAucun, "StartGetSample");
    // Any width other than 8 is captured as 16 bits.
    const int16_t b = bits == 8 ? 8 : 16;
    // 524288 bytes at 16 bits make 262144 mono frames. A size too small for one frame is refused
    // before the device is touched.
    const int32_t frames = tailleMax / (b / 8);
    if (frames < 1 || !PrepareEntreeNumerique(UnpackSampleRate(frequence), b, 1, frames))
        return false;
    LibereTamponEntree(0);
    sEtat.tailleMax = tailleMax;
    sEtat.bitsSample = b;
    sEtat.frequenceSample = frequence;
    sEtat.tickDepart = TickCount();
    sEtat.mode = kModeEntreeSample;
    return true;
}

int32_t IdleGetSample(void)
{
    if (!VerifieMode(kModeEntreeSample, "IdleGetSample"))
        return 0;
    // The only buffer is full, so the whole size has been captured and no estimate is needed.
    if (LitTamponEntree(0))
        return sEtat.tailleMax;
    // Ticks run at 60 per second: 60 ticks at 44100 Hz and 16 bits give 44100 frames, hence 88200
    // bytes. This is for display and the end test; StopGetSample gives the real count.
    const uint32_t estime = ((TickCount() - sEtat.tickDepart) * UnpackSampleRate(sEtat.frequenceSample) / 60 *
                             (uint32_t)sEtat.bitsSample) /
                            8;
    return estime < (uint32_t)sEtat.tailleMax ? (int32_t)estime : sEtat.tailleMax;
}

int32_t StopGetSample(void *destination)
{
    if (!VerifieMode(kModeEntreeSample, "StopGetSample"))
        return 0;
    sEtat.mode = kModeEntreeAucun;
    return FermeEntreePCM(destination, 0);
}

void *GetBufferEntreeNumerique(void) { return GetTamponEntree(0); }

Boolean StartGetFreq(uint32_t *frequence, uint16_t *bits)
{
    VerifieMode(kModeEntreeAucun, "StartGetFreq");
    // Without a rate from the caller, 11025 Hz is used.
    const uint32_t f = frequence ? *frequence : PackSampleRate(11025);
    if (!PrepareEntreeNumerique(UnpackSampleRate(f), 8, 2, kFramesTamponHauteur))
        return false;
    if (bits)
        *bits = 8;
    sEtat.frequenceHauteur = UnpackSampleRate(f);
    sEtat.tamponCourant = 0;
    LibereTamponEntree(0);
    sEtat.mode = kModeEntreeHauteur;
    return true;
}

const uint8_t *IdleGetFreq(int16_t *index)
{
    if (!VerifieMode(kModeEntreeHauteur, "IdleGetFreq"))
        return nullptr;
    // A stalled or missing capture must not hold the main thread: wait two
    // buffer lengths at most, by the clock and by the number of polls
    // (the clock may stand still).
    const uint32_t frequence = sEtat.frequenceHauteur ? sEtat.frequenceHauteur : 11025;
    // At 11025 Hz two buffers of 512 frames last 92 ms, rounded up to 93 here. With pauses of half
    // a millisecond, the limit of 186 polls comes to about the same time.
    const uint64_t attenteMs = 2u * kFramesTamponHauteur * 1000u / frequence + 1;
    const uint64_t debut = TeloGetTickCountMs();
    const int16_t plein = sEtat.tamponCourant;
    Boolean rempli = LitTamponEntree(plein);
    for (uint64_t essais = 0; !rempli && essais < attenteMs * 2 && TeloGetTickCountMs() - debut < attenteMs;
         essais++) {
        PauseCourte();
        rempli = LitTamponEntree(plein);
    }
    // tamponCourant is unchanged, so the next call waits for the same buffer again.
    if (!rempli)
        return nullptr;
    if (index)
        *index = plein;
    // The next call waits for the other buffer, which is released now so that capture goes on
    // while the caller analyses this one.
    sEtat.tamponCourant = (int16_t)(plein ^ 1);
    LibereTamponEntree(sEtat.tamponCourant);
    // The full buffer is released as well so that the next poll refills it
    // once the other one is full; its data stays until then.
    LibereTamponEntree(plein);
    return (const uint8_t *)GetTamponEntree(plein);
}

void StopGetFreq(void)
{
    if (!VerifieMode(kModeEntreeHauteur, "StopGetFreq"))
        return;
    FermeEntreePCM(nullptr, 0);
    sEtat.mode = kModeEntreeAucun;
}
