// User-sampled voices: state, analysis, import, selection, fragment spectra.
#include "BreSamplesVoix.h"

#include "BreAlertes.h"
#include "BreDriverSortie.h"
#include "BreMemoire.h"
#include "BreOggLecture.h"
#include "BreSortieNum.h"
#include "CantolinFragmentsLangue.h"
#include "FFT.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "AlsaEntreePCM.h"
#include "BreDossiers.h"
#include "BreEntreeAudio.h"
#include "CantolinBaseVoix.h"
#include "CantolinFormants.h"
#include "CantolinSampa.h"
#include "CantolinSynthese.h"
#include "CantolinTaches.h"
#include "ConfigNumerique.h"
#include "CursorMouse.h"
#include "Darray.h"
#include "Paths.h"
#include "TimeManager.h"
#include "WavFiles.h"
#include "SCVTDGIT.h"
#include "StringResources.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

// The recording or import being worked on, as a header followed by 16-bit samples. This module
// owns it: replace it through NouveauSampleSaisie or EffaceSampleSaisie, which also drop the
// contour and the selection that describe it.
Handle SampleSaisie = nullptr;
Handle SampleReference = nullptr;
// One energy value for each step of kPasEnveloppe samples. It is rebuilt by each contour
// computation, so a pointer kept from an earlier one is stale.
int32_t *EnveloppeSample = nullptr;
int16_t NbTramesEnveloppe = 0;
int32_t TailleTrameEnveloppe = kTailleTrameEnveloppe;
// Sample positions, not contour frames, with the end excluded. A negative start means that nothing
// is selected, and ValideSample and EcouteSampleVoix then use the whole sample.
int32_t DebutSelection = -1, FinSelection = -1;
// Mean magnitude of the room's noise in each bin of a 1024-point spectrum, measured on raw 16-bit
// values. AnalyseSampleFragment works on samples divided by 32768 and must scale it down
// accordingly. Null until a calibration, and then no noise is subtracted.
float *SpectreBruit = nullptr;
// In hertz, 0 until it has been measured or typed. It sets the smoothing of type 0 fragments and
// the pitch of the reference, which falls back to 220 Hz.
float FrequenceChanteur = 0;
char TexteStatut[kTailleTexteStatut];
int32_t EtatSaisie = 0;
uint8_t EnchainementEnCours = 0;
uint8_t EnchainementAuto = 1;
uint8_t ExporteSamples = 0;
int16_t NiveauEntree = 100;
uint16_t LangueEdition = 1;
// Index of the row in DefinitionsEdition, -1 for none. Users of the row check it against
// NbDefinitionsEdition before reading the table.
int32_t LigneSelectionnee = -1;
const DefFragment *DefinitionsEdition = nullptr;
int32_t NbDefinitionsEdition = 0;
Handle FragmentsEdition = nullptr;

namespace {

const OSType kTagSample = TELO_FOURCC('S', 'a', 'm', '1');
const OSType kTagEnveloppe = TELO_FOURCC('s', 'v', 'E', 'n');
const OSType kTagTravail = TELO_FOURCC('s', 'v', 'T', 'r');
const OSType kTagFichier = TELO_FOURCC('s', 'v', 'F', 'i');

int16_t sNumeroStatut = 0;
void (*sRedessineStatut)(void) = nullptr;

// An Ogg file decodes to at most ten minutes of 48 kHz stereo: a damaged
// or hostile stream cannot make the import hold more.
const int32_t kMaxOctetsOgg = 600 * 48000 * 2 * 2;

void LibereEnveloppe()
{
    if (EnveloppeSample)
        DisposePtrMem((Ptr)EnveloppeSample);
    EnveloppeSample = nullptr;
}

// The buffers come cleared, and callers count on it: the imaginary part of a transform must be 0
// and the sums of spectra start from 0.
float *NouveauxFlottants(int32_t n) { return (float *)NewPtrMemClear((Size)n * (Size)sizeof(float), kTagTravail); }

void Libere(float *p)
{
    if (p)
        DisposePtrMem((Ptr)p);
}

// Windowed input, forward FFT into re/im; false when memory fails (the
// output then stays cleared).
Boolean TransformeFenetre(const float *entree, int16_t log2n, int16_t fenetre, float *sortie, uint8_t logarithme)
{
    // The output is cleared before the input is read, so the two must be separate buffers: the
    // same one for both would transform silence.
    const int32_t n = (int32_t)1 << log2n;
    memset(sortie, 0, (size_t)n * sizeof(float));
    float *re = NouveauxFlottants(n);
    float *im = NouveauxFlottants(n);
    if (!re || !im) {
        Libere(re);
        Libere(im);
        return false;
    }
    memcpy(re, entree, (size_t)n * sizeof(float));
    switch (fenetre) {
    case 1:
        // A triangle rising from 0 at both ends to nearly 1 in the middle, applied to a sample and
        // its mirror image in one step.
        for (int32_t i = 0; i < n / 2; i++) {
            const float w = (float)i / (float)(n / 2);
            re[i] *= w;
            re[n - 1 - i] *= w;
        }
        break;
    case 2:
        // Leaves the middle untouched and fades 20 samples at each end in a straight line, from 0
        // to 0.95. Window 3 does the same over 40 samples with a quarter of a sine.
        for (int32_t i = 0; i < 20 && i < n / 2; i++) {
            const float w = 0.05f * (float)i;
            re[i] *= w;
            re[n - 1 - i] *= w;
        }
        break;
    case 3:
        for (int32_t i = 0; i < 40 && i < n / 2; i++) {
            const float w = (float)sin(i * M_PI / 80.0);
            re[i] *= w;
            re[n - 1 - i] *= w;
        }
        break;
    case 4:
        // A Hann window dividing by n and not by n - 1, so that its period is exactly the length
        // of the transform.
        for (int32_t i = 0; i < n; i++)
            re[i] *= (float)(0.5 * (1.0 - cos(2.0 * M_PI * i / n)));
        break;
    default: break;
    }
    TeloFFT(re, im, log2n, 0);
    for (int32_t i = 0; i < n; i++) {
        // The power is turned into a magnitude by the root. For the logarithm no root is needed,
        // since half the logarithm of the power is the logarithm of the magnitude.
        const float p = re[i] * re[i] + im[i] * im[i];
        sortie[i] = logarithme ? 0.5f * logf(p) : sqrtf(p);
    }
    Libere(re);
    Libere(im);
    return true;
}

// Replaces the first "%d" or "%s" of a status format by `valeur`; other
// '%' signs are kept as they are.
void Formate(const char *format, const char *valeur, char *sortie, size_t taille)
{
    // The format comes from a string list and is therefore not passed to printf, where a stray '%'
    // would read arguments that do not exist. "Level %d%" with "40" becomes "Level 40%". A long
    // result is cut to the buffer and still ends with a zero.
    size_t o = 0;
    Boolean fait = false;
    for (const char *p = format; *p && o + 1 < taille; p++) {
        if (!fait && p[0] == '%' && (p[1] == 'd' || p[1] == 's')) {
            for (const char *v = valeur; *v && o + 1 < taille; v++)
                sortie[o++] = *v;
            p++;
            fait = true;
            continue;
        }
        sortie[o++] = *p;
    }
    sortie[o] = 0;
}

// Index 0, or a text that cannot be read, leaves an empty status line. The redraw is called in
// those cases too, so that the previous message disappears from the screen.
void ChangeStatut(int16_t index, const char *valeur)
{
    TexteStatut[0] = 0;
    sNumeroStatut = index;
    if (index > 0) {
        char format[kTeloIndStringUTFBytes];
        if (!GetIndStringUTF(format, kListeStatutsSamples, index))
            format[0] = 0;
        Formate(format, valeur ? valeur : "", TexteStatut, sizeof TexteStatut);
    }
    if (sRedessineStatut)
        sRedessineStatut();
}

// Builds the number byte by byte, which gives the little-endian value whatever the alignment of
// the pointer or the byte order of the machine.
uint16_t Lit16(const uint8_t *p) { return (uint16_t)(p[0] | (p[1] << 8)); }
uint32_t Lit32(const uint8_t *p) { return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24); }

// Describes the data as 16-bit. An 8-bit import passes through here as well, and
// ConvertitSampleSaisie corrects the width before it converts. The rate must already be packed.
void EcritEntete(Handle h, uint32_t frequence, uint32_t nb)
{
    EchantillonDgit e = {};
    e.compactage = 0;
    e.nbBits = 16;
    e.frequence = frequence;
    e.noteRacine = 60;
    e.noteHaute = 255;
    e.longueur = nb;
    EcritEnteteEchantillon(h, e);
}

// SampleSaisie, at the packed rate `frequence`, becomes 16-bit at 44100 Hz
// through the sample converter; false when it could not be converted
// (SampleSaisie then cleared).
Boolean ConvertitSampleSaisie(uint32_t frequence, uint16_t bits)
{
    EchantillonDgit e = LitEnteteEchantillon(SampleSaisie);
    e.frequence = frequence;
    e.nbBits = bits;
    EcritEnteteEchantillon(SampleSaisie, e);
    // Data already in the target form is kept as it is, which spares a copy and any loss of
    // quality.
    if (frequence == PackSampleRate(kFrequenceSamplesVoix) && bits == 16)
        return true;
    Handle converti = CvtBuffDugit(SampleSaisie, 16, PackSampleRate(kFrequenceSamplesVoix), 0);
    // The old sample must be erased before the new one takes its place: EffaceSampleSaisie frees
    // whatever SampleSaisie holds, so after the assignment it would free the converted data.
    EffaceSampleSaisie();
    if (!converti)
        return false;
    SampleSaisie = converti;
    HLock(SampleSaisie);
    return true;
}

// Mixes `canaux` interleaved channels of `nb` frames of the given width
// (8 unsigned, 16, 24 or 32 signed, little-endian) into SampleSaisie's
// data as samples of `bitsSortie` (8 stays 8 bits, the others become 16).
void MixeCanaux(const uint8_t *donnees, int64_t nb, int32_t canaux, int32_t bits, int32_t bitsSortie)
{
    // The caller must have made SampleSaisie large enough for nb output samples. Wider inputs keep
    // their two high bytes, so 24 bits skip one byte and 32 bits skip two; the low bits are
    // dropped without rounding.
    const int32_t octets = bits / 8;
    uint8_t *sortie = (uint8_t *)*SampleSaisie + kEnteteEchantillonDgit;
    for (int64_t f = 0; f < nb; f++) {
        int64_t somme = 0;
        for (int32_t c = 0; c < canaux; c++) {
            const uint8_t *p = donnees + (f * canaux + c) * octets;
            int32_t v;
            switch (bits) {
            case 8: v = (int32_t)p[0] - 128; break;
            case 16: v = (int16_t)Lit16(p); break;
            case 24: v = (int16_t)Lit16(p + 1); break;
            default: v = (int16_t)Lit16(p + 2); break;
            }
            somme += v;
        }
        // The channels are averaged, not added, so the mix cannot exceed the range of one channel.
        // 1000 and -3001 give -2001 / 2 = -1000, the division cutting towards zero.
        const int32_t m = (int32_t)(somme / canaux);
        // 8-bit samples are unsigned with silence at 128. That offset was taken off above to
        // average them and is added again here.
        if (bitsSortie == 8)
            sortie[f] = (uint8_t)(m + 128);
        else {
            const int16_t s = (int16_t)m;
            memcpy(sortie + 2 * f, &s, 2);
        }
    }
}

Boolean LitOgg(FILE *f)
{
    Boolean ok = false;
    long longueur = -1;
    if (fseek(f, 0, SEEK_END) == 0)
        longueur = ftell(f);
    // An empty file is refused, and so is one whose length does not fit the 32-bit size the
    // decoder takes.
    if (longueur <= 0 || longueur > 0x7FFFFFFF || fseek(f, 0, SEEK_SET) != 0)
        return false;
    Ptr image = NewPtrMem((Size)longueur, kTagFichier);
    if (!image)
        return false;
    if (fread(image, 1, (size_t)longueur, f) == (size_t)longueur) {
        uint32_t frequence = 0;
        uint8_t stereo = 0, format = 0;
        int16_t bits = 16;
        Handle pcm = DecodeOggMemoire(image, (int32_t)longueur, -kMaxOctetsOgg, &frequence, &stereo, &bits, &format);
        if (pcm) {
            const int32_t canaux = stereo ? 2 : 1;
            // A decoded frame takes 2 bytes for each channel, but the mono sample made from it
            // takes 2 bytes in all: 400,000 stereo bytes are 100,000 frames and need 200,000
            // bytes.
            const int64_t trames = (int64_t)GetTailleHandle(pcm) / (2 * canaux);
            if (frequence > 0 && NouveauSampleSaisie((int32_t)(trames * 2))) {
                MixeCanaux((const uint8_t *)*pcm, trames, canaux, 16, 16);
                EcritEntete(SampleSaisie, PackSampleRate(frequence), (uint32_t)trames);
                ok = ConvertitSampleSaisie(PackSampleRate(frequence), 16);
            }
            DisposeHandleMem(pcm);
        }
    }
    DisposePtrMem(image);
    return ok;
}

Boolean LitWav(FILE *f, const char *chemin)
{
    uint8_t t[16];
    if (fread(t, 1, 12, f) != 12 || memcmp(t, "RIFF", 4) != 0 || memcmp(t + 8, "WAVE", 4) != 0)
        return false;
    uint16_t tag = 0, canaux = 0, bits = 0;
    uint32_t frequence = 0;
    Boolean fmtVu = false;
    uint8_t *donnees = nullptr;
    int64_t octetsDonnees = 0;
    Boolean dataVu = false;
    long fin = -1;
    {
        // Measures the file and returns to the first chunk. The end is needed to cut the declared
        // length of the data to what is really there.
        const long ici = ftell(f);
        if (ici >= 0 && fseek(f, 0, SEEK_END) == 0)
            fin = ftell(f);
        if (ici < 0 || fin < 0 || fseek(f, ici, SEEK_SET) != 0)
            return false;
    }
    // The chunks may come in either order, so the loop runs until both have been seen. Reaching
    // the end of the file before that is reported as bad data.
    while (!(dataVu && fmtVu && tag != 0)) {
        if (fread(t, 1, 8, f) != 8) {
            Collapse("Wav file : bad data");
            if (donnees)
                DisposePtrMem((Ptr)donnees);
            return false;
        }
        const uint32_t l = Lit32(t + 4);
        const long ici = ftell(f);
        const int64_t reste = ici >= 0 && fin > ici ? (int64_t)(fin - ici) : 0;
        if (memcmp(t, "fmt ", 4) == 0) {
            if (l < 16) {
                Collapse("Wav file : bad chunk header size");
                if (donnees)
                    DisposePtrMem((Ptr)donnees);
                return false;
            }
            uint8_t fmt[16];
            memset(fmt, 0, sizeof fmt);
            const size_t lus = fread(fmt, 1, 16, f);
            tag = Lit16(fmt);
            canaux = Lit16(fmt + 2);
            frequence = Lit32(fmt + 4);
            bits = Lit16(fmt + 14);
            fmtVu = true;
            // A longer format chunk is accepted: its first 16 bytes hold what is used here and the
            // rest is skipped. A short read leaves the loop and the checks after it decide the
            // outcome.
            if (lus != 16 || fseek(f, (long)(l - 16), SEEK_CUR) != 0)
                break;
        } else if (memcmp(t, "data", 4) == 0) {
            // The declared length counts as the data, cut to what the file
            // holds: a hostile length cannot make the import allocate more.
            if (donnees)
                DisposePtrMem((Ptr)donnees);
            octetsDonnees = (int64_t)l < reste ? (int64_t)l : reste;
            // The extra byte keeps the request above 0 for an empty data chunk, so a null pointer
            // still means that memory ran out.
            donnees = (uint8_t *)NewPtrMemClear((Size)octetsDonnees + 1, kTagFichier);
            if (!donnees) {
                Collapse("Wav File : Not enough memory");
                return false;
            }
            dataVu = true;
            // A file cut short is imported with the bytes it has, provided its format was read
            // before. If the data came first, the loop ends without a format and the import is
            // refused below.
            if (fread(donnees, 1, (size_t)octetsDonnees, f) != (size_t)octetsDonnees || (int64_t)l > reste)
                break;
        } else if (fseek(f, (long)l, SEEK_CUR) != 0) {
            Collapse("Wav file : bad data");
            if (donnees)
                DisposePtrMem((Ptr)donnees);
            return false;
        }
    }
    Boolean ok = false;
    if (!fmtVu || !donnees)
        Collapse("Wav File : no header found");
    else if (tag != 1)
        Collapse("Wav File : Compression mode '%d' not supported.", tag);
    else if (canaux == 0 || bits == 0 || bits % 8 != 0 || bits > 32)
        Collapse("Wav File : the file '%s' has %d channels of %d-bit samples.", chemin, canaux, bits);
    else if (frequence == 0)
        Collapse("Wav File : the file '%s' has no sample rate.", chemin);
    else {
        // An incomplete frame at the end is dropped: 1001 bytes of 16-bit stereo make 250 frames.
        // The checks above keep the divisor from being 0.
        const int64_t trames = octetsDonnees / ((int64_t)canaux * (bits / 8));
        const int32_t bitsSortie = bits == 8 ? 8 : 16;
        // The size is compared in 64 bits, before it is narrowed to the 32 bits
        // NouveauSampleSaisie takes. 8-bit data keeps one byte a sample until the converter widens
        // it.
        if (trames * 2 <= 0x7FFFFF00 && NouveauSampleSaisie((int32_t)(trames * bitsSortie / 8))) {
            MixeCanaux(donnees, trames, canaux, bits, bitsSortie);
            EcritEntete(SampleSaisie, PackSampleRate(frequence), (uint32_t)trames);
            ok = ConvertitSampleSaisie(PackSampleRate(frequence), (uint16_t)bitsSortie);
        }
    }
    if (donnees)
        DisposePtrMem((Ptr)donnees);
    return ok;
}

} // namespace

// Counts from the size of the block and not from the length in the header, so it is also right
// while a capture is still filling the sample. It assumes 16-bit data; a null or empty sample
// gives 0.
int32_t NbEchantillonsSample(Handle sample)
{
    if (!sample)
        return 0;
    const Size t = GetTailleHandle(sample);
    return t > kSurplusEchantillonDgit ? (int32_t)((t - kSurplusEchantillonDgit) / 2) : 0;
}

int16_t *EchantillonsSample(Handle sample) { return (int16_t *)(*sample + kEnteteEchantillonDgit); }

// Also clears what was derived from the sample. The contour and the selection are positions in its
// data and would point into the next recording if they stayed.
void EffaceSampleSaisie(void)
{
    ArreteEcouteSampleVoix();
    if (SampleSaisie)
        DisposeHandleMem(SampleSaisie);
    SampleSaisie = nullptr;
    LibereEnveloppe();
    DebutSelection = FinSelection = -1;
}

void AfficheStatut(int16_t index) { ChangeStatut(index, nullptr); }

void AfficheStatutNombre(int16_t index, int32_t nombre)
{
    char v[16];
    snprintf(v, sizeof v, "%d", nombre);
    ChangeStatut(index, v);
}

void AfficheStatutTexte(int16_t index, const char *texte) { ChangeStatut(index, texte); }
int16_t GetNumeroStatut(void) { return sNumeroStatut; }
void FixeRedessinStatut(void (*redessine)(void)) { sRedessineStatut = redessine; }

// --- Spectra ---------------------------------------------------------------

void CalculeSpectre1024(const float *entree, float *sortie) { CalculeSpectreHann(entree, 10, sortie); }

void CalculeSpectreHann(const float *entree, int16_t log2n, float *sortie)
{
    TransformeFenetre(entree, log2n, 4, sortie, 0);
}

void CalculeSpectreFenetre(const float *entree, int16_t log2n, int16_t fenetre, uint8_t logarithme, float *sortie)
{
    TransformeFenetre(entree, log2n, fenetre, sortie, logarithme);
}

// Takes the input as the real part with an imaginary part of 0 and keeps the real part of the
// result. That loses nothing for a symmetric input such as the logarithmic spectrum of a real
// signal. When memory fails the output is all zero.
void CalculeFFTInverseReelle(const float *entree, int16_t log2n, float *sortie)
{
    const int32_t n = (int32_t)1 << log2n;
    memset(sortie, 0, (size_t)n * sizeof(float));
    float *re = NouveauxFlottants(n);
    float *im = NouveauxFlottants(n);
    if (re && im) {
        memcpy(re, entree, (size_t)n * sizeof(float));
        TeloFFT(re, im, log2n, 1);
        memcpy(sortie, re, (size_t)n * sizeof(float));
    }
    Libere(re);
    Libere(im);
}

// --- Energy contour ----------------------------------------------------------

namespace {

// The contour's frames: the number computed, -1 when memory failed.
int32_t ConstruitEnveloppe(Handle sample, const float *bruit)
{
    const int32_t n = NbEchantillonsSample(sample);
    TailleTrameEnveloppe = kTailleTrameEnveloppe;
    // Room for a few more frames than are computed: 25,600 samples give 103 entries, and no sample
    // at all gives 3. The entries left over stay 0, which ChercheRunVoise reads as silence at the
    // end.
    const int32_t entrees = sample ? (4 * n + 4092) / 1024 : 3;
    NbTramesEnveloppe = (int16_t)(entrees > 32767 ? 32767 : entrees);
    LibereEnveloppe();
    EnveloppeSample = (int32_t *)NewPtrMemClear((Size)NbTramesEnveloppe * (Size)sizeof(int32_t), kTagEnveloppe);
    if (!EnveloppeSample)
        return -1;
    float *trame = NouveauxFlottants(kTailleTrameEnveloppe);
    float *spectre = NouveauxFlottants(kTailleTrameEnveloppe);
    int32_t calculees = 0;
    if (trame && spectre && sample) {
        const int16_t *s = EchantillonsSample(sample);
        int32_t debut = 0;
        // A frame is taken while more than one frame length remains, so reading never passes the
        // end. The second test stops a long sample at the capped number of entries.
        for (int32_t r = n; r > kTailleTrameEnveloppe && calculees < NbTramesEnveloppe; r -= kPasEnveloppe) {
            for (int32_t i = 0; i < kTailleTrameEnveloppe; i++)
                trame[i] = (float)s[debut + i];
            CalculeSpectreHann(trame, 10, spectre);
            if (bruit)
                for (int32_t i = 0; i < kTailleTrameEnveloppe; i++)
                    spectre[i] -= bruit[i];
            // The four lowest bins, up to about 129 Hz at 44,100 Hz, hold offset and rumble that
            // would pass for voice.
            spectre[0] = spectre[1] = spectre[2] = spectre[3] = 0;
            float somme = 0;
            // Half the spectrum is enough, as the upper half of a real signal's spectrum mirrors
            // it.
            for (int32_t i = 0; i < 512; i++)
                somme += spectre[i];
            // 1024 / 30 is an integer division and gives 34, so a sum of 340,000 is stored as
            // 10,000. NiveauCreteEnveloppe is set to this scale.
            EnveloppeSample[calculees++] = (int32_t)(somme / (float)(1024 / 30));
            debut += kPasEnveloppe;
        }
    }
    Libere(trame);
    Libere(spectre);
    return calculees;
}

} // namespace

// Converts a contour peak into percent: 22,500 gives 50 and 45,000 gives 100, where the result
// stays for higher peaks.
int16_t NiveauCreteEnveloppe(int32_t crete)
{
    if (crete > 45000)
        return 100;
    return (int16_t)((double)crete / 450.0);
}

// Uses the contour without noise subtraction or normalisation, since the absolute level is wanted.
// It replaces EnveloppeSample with that raw contour. Failed memory answers 100, which CalibreVoix
// treats as too much noise.
int16_t MesureNiveauSample(Handle sample)
{
    const int32_t calculees = ConstruitEnveloppe(sample, nullptr);
    if (calculees < 0)
        return 100;
    int32_t crete = 0;
    for (int32_t i = 0; i < NbTramesEnveloppe; i++)
        if (EnveloppeSample[i] > crete)
            crete = EnveloppeSample[i];
    return NiveauCreteEnveloppe(crete);
}

// Scales the peak to 100,000. With the threshold, quiet frames become exactly 0, and that 0 is
// what ChercheRunVoise takes for silence.
void NormaliseEnveloppe(int32_t *valeurs, int32_t n, uint8_t seuil)
{
    int32_t max = 0, min = 0;
    for (int32_t i = 0; i < n; i++)
        if (valeurs[i] > max)
            max = valeurs[i];
    // A silent contour would otherwise divide by 0; with 1 its values remain 0.
    if (max <= 0)
        max = 1;
    if (n > 0) {
        min = valeurs[0];
        for (int32_t i = 1; i < n; i++)
            if (valeurs[i] < min)
                min = valeurs[i];
    }
    if (min <= 0)
        min = 0;
    const double echelle = 100000.0 / max;
    // The threshold is twice the sum of a 64th of the peak and the quietest value, on the new
    // scale. A peak of 6400 and a minimum of 100 give 2 x 200 x 100000 / 6400 = 6250. When the
    // minimum nears half the peak the threshold passes 100,000 and the whole contour becomes 0.
    const double t = 2.0 * ((double)max / 64.0 + min) * 100000.0 / max;
    for (int32_t i = 0; i < n; i++) {
        const double v = valeurs[i] * echelle;
        if (!seuil)
            valeurs[i] = (int32_t)v;
        else
            valeurs[i] = v > t ? (int32_t)(v + 1.0 - t) : 0;
    }
}

// The result is the shared EnveloppeSample, not a copy: the caller must not free it, and it is
// lost at the next computation or when the sample is erased. Null means that memory failed.
int32_t *CalculeEnveloppeSample(Handle sample, uint8_t seuil, const float *bruit, uint8_t normalise)
{
    const int32_t calculees = ConstruitEnveloppe(sample, bruit);
    if (calculees < 0)
        return nullptr;
    if (normalise)
        NormaliseEnveloppe(EnveloppeSample, calculees, seuil);
    return EnveloppeSample;
}

// --- Samples ---------------------------------------------------------------

Boolean NouveauSampleSaisie(int32_t octets)
{
    // The old sample goes first, so the two need not fit in memory together. After a failure there
    // is no sample at all and callers cannot fall back on the previous one.
    EffaceSampleSaisie();
    if (octets < 0)
        return false;
    SampleSaisie = NewHandleMemClear((Size)octets + kSurplusEchantillonDgit, kTagSample);
    if (!SampleSaisie || VerifieErreurMemoire()) {
        if (SampleSaisie)
            DisposeHandleMem(SampleSaisie);
        SampleSaisie = nullptr;
        return false;
    }
    EcritEntete(SampleSaisie, PackSampleRate(kFrequenceSamplesVoix), 0);
    HLock(SampleSaisie);
    return true;
}

// The extension alone chooses the reader: "ogg" in any case goes to LitOgg, anything else is tried
// as a Wav. A file refused before NouveauSampleSaisie is reached leaves the previous recording in
// place.
Boolean LitFichierSample(const char *chemin)
{
    if (!chemin)
        return false;
    FILE *f = OuvreFichier(chemin, "rb");
    if (!f)
        return false;
    const char *nom = strrchr(chemin, '/');
    nom = nom ? nom + 1 : chemin;
    const size_t l = strlen(nom);
    const Boolean ogg = l > 3 && strcasecmp(nom + l - 3, "ogg") == 0;
    const Boolean ok = ogg ? LitOgg(f) : LitWav(f, nom);
    fclose(f);
    return ok;
}

// --- Selection ---------------------------------------------------------------

Boolean ChercheRunVoise(RunVoise *run)
{
    // Expects a contour normalised with the threshold, where 0 means silence. When it returns
    // false the result structure has not been filled.
    const int32_t n = NbTramesEnveloppe;
    const int32_t *e = EnveloppeSample;
    if (!e || n < 1)
        return false;
    int32_t voises = 0;
    for (int32_t i = 0; i < n; i++)
        if (e[i] != 0)
            voises++;
    // Needs more than a quarter of a second of voiced frames in total, whether or not they follow
    // each other.
    if ((int64_t)voises * kPasEnveloppe <= 11024)
        return false;
    int32_t a = 0;
    while (a < n && e[a] == 0)
        a++;
    int32_t b = n - 1;
    while (b > 0 && e[b] == 0)
        b--;
    if (b < a)
        a = 0;
    // Runs are measured from one zero frame to the next, so a run after a gap starts on the zero
    // before it. For 0 5 5 0 7 7 7 0 the first voiced frame is 1 and the last 6: the first run is
    // 1 to 3, length 2, and the second 3 to 6, length 3, which wins.
    int32_t prev = a, debut = a, longueur = 0;
    for (int32_t i = a; i < b; i++)
        if (e[i] == 0) {
            if (i - prev > longueur) {
                longueur = i - prev;
                debut = prev;
            }
            prev = i;
        }
    // Kept before the last run is compared, so it is the start of the longest run that ends in a
    // silence. In the example above it is 1 although the longest run starts at 3.
    run->debutInterne = debut;
    if (b - prev > longueur) {
        longueur = b - prev;
        debut = prev;
    }
    run->premier = a;
    run->dernier = b;
    run->debut = debut;
    run->fin = debut + longueur;
    return true;
}

// Computes the contour, finds the voiced runs, then narrows the selection by the rule of the
// class. A class that fails after the runs were found still leaves a selection for the user to
// adjust, while false tells that it did not meet the rule.
Boolean SelectionAutomatique(int32_t classe)
{
    const int32_t h = kPasEnveloppe;
    DebutSelection = FinSelection = -1;
    AfficheStatut(0);
    AfficheStatut(kStatutAnalyse);
    const int32_t *e = CalculeEnveloppeSample(SampleSaisie, 1, SpectreBruit, 1);
    AfficheStatut(0);
    if (!e)
        return false;
    RunVoise run;
    if (!ChercheRunVoise(&run)) {
        AfficheStatut(kStatutPasAssezDeSon);
        return false;
    }
    // Start from the whole voiced span, converting frames to samples; the cases below replace it
    // or, for an aspiration, keep it as it is.
    DebutSelection = run.premier * h;
    FinSelection = run.dernier * h;
    if (FinSelection < DebutSelection) {
        DebutSelection = 0;
        run.premier = 0;
    }
    const int32_t r0 = run.debut, r1 = run.fin;
    Boolean succes = false;
    switch (classe) {
    case kFragmentDebut:
        DebutSelection = r0 * h;
        FinSelection = r1 * h;
        // More than two seconds of unbroken sound are required for this class.
        succes = FinSelection - DebutSelection > 88200;
        break;
    case kFragmentProlonge:
    case kFragmentDiphtongue:
        DebutSelection = r0 * h;
        FinSelection = r1 * h;
        // Half a second is cut from each end, where the note starts and dies away, so the run must
        // exceed one second. A run from 0 to 66,150 is reduced to 22,050 to 44,100.
        if (FinSelection - DebutSelection > 44100) {
            DebutSelection += 22050;
            FinSelection -= 22050;
            succes = true;
        }
        break;
    case kFragmentShortRoll:
    case kFragmentLongRoll: {
        const int32_t p = run.debutInterne * h;
        const Boolean court = classe == kFragmentShortRoll;
        // The short kind takes 8000 samples from the run's start, the long kind 16,384 samples
        // from 2000 further on. The room required, 10,000 or 20,000, leaves a margin after the
        // part taken.
        if (FinSelection - p > (court ? 10000 : 20000)) {
            DebutSelection = court ? p : p + 2000;
            FinSelection = court ? p + 8000 : p + 18384;
            succes = true;
        }
        break;
    }
    case kFragmentAspiration: succes = true; break;
    case kFragmentPlosive: {
        // Looks for the sound that follows the longest run: the first voiced frame after it. A gap
        // longer than a second also stops the search, but on a silent frame, which the length test
        // below rejects.
        const int32_t s = r1 * h;
        int32_t o = -1, p = s + h;
        for (; p < FinSelection; p += h)
            if (e[p / h] != 0 || p - s > 44099) {
                o = p;
                break;
            }
        if (o >= 0 && o <= DebutSelection)
            break;
        // No second sound was found, so the break may be a dip inside the sound. The search goes
        // back at most a second from the end of the run and accepts the lowest frame if it is
        // below a quarter of the highest one met.
        if (o < 0) {
            int32_t minimum = 0, maximum = 0, creux = -1;
            for (int32_t q = p - 441; q > r0 * h && q >= s - 44099; q -= h) {
                const int32_t v = e[q / h];
                if (creux < 0 || v < minimum) {
                    minimum = v;
                    creux = q;
                }
                if (v > maximum)
                    maximum = v;
            }
            if (creux < 1 || maximum / 4 <= minimum || creux <= DebutSelection || creux >= FinSelection)
                break;
            o = creux;
        }
        // Follows the sound from its onset for at most half a second. It must last more than one
        // frame, otherwise it is taken for a click.
        int32_t r = o;
        while (r <= o + 22049 && r < FinSelection && e[r / h] != 0)
            r += h;
        if (r <= o + h)
            break;
        DebutSelection = o;
        // Adds 10 ms so that the end of the sound is not clipped, unless that would reach past the
        // voiced span.
        if (r + 441 < FinSelection)
            FinSelection = r + 441;
        succes = true;
        break;
    }
    case kFragmentGlotQuiet: {
        // Walks backwards from the end and looks for a fall in level: five frames in a row below
        // three quarters of the highest value met so far. With a peak of 80,000, frames under
        // 60,000 count, and one louder frame restarts the count.
        const int32_t a = run.premier, b = run.dernier;
        int32_t maxi = 0, c = 0, i = b;
        for (; i > a; i--) {
            if (e[i] > maxi)
                maxi = e[i];
            if ((int64_t)e[i] * 4 < (int64_t)maxi * 3)
                c++;
            else
                c = 0;
            if (c >= 5)
                break;
        }
        if (c < 5)
            break;
        // Extends the weak stretch back to the loud frame before it. Afterwards z is that loud
        // frame and t the last weak one.
        for (i--; i > a && (int64_t)e[i] * 4 < (int64_t)maxi * 3; i--)
            c++;
        const int32_t z = i, t = z + c;
        // Both the weak stretch and the distance from the loud frame to the end must stay within
        // half a second; otherwise it is not a short closure.
        if (c * h > 22049 || b * h - z * h > 22049)
            break;
        // Takes the last six steps of the weak stretch, held between 0 and the end of the sample.
        DebutSelection = (t - 6) * h < 0 ? 0 : (t - 6) * h;
        FinSelection = t * h;
        const int32_t n = NbEchantillonsSample(SampleSaisie);
        if (FinSelection > n - 1)
            FinSelection = n - 1;
        succes = true;
        break;
    }
    default: break;
    }
    // The status also demands a minimum length, so the line may say that nothing is usable
    // although the class's rule was met and true is returned.
    AfficheStatut(succes && FinSelection - DebutSelection >= kMinSelectionUtilisable ? kStatutUtilisable
                                                                                      : kStatutRienUtilisable);
    return succes;
}

// --- Fragment spectra -------------------------------------------------------

namespace {

void EcritFragment(const DefFragment *d, FragmentVoix *f, int16_t nb, int16_t pas)
{
    // The old spectra are released before the counts change, and the new block is allocated last
    // because its size comes from the counts just written. The modified mark is also how
    // ValideSample recognises a row already done.
    LibereSpectresFragment(f);
    f->modifie = 1;
    f->tramesFormants = 0;
    f->BeginTrans = d->BeginTrans;
    f->EndTrans = d->EndTrans;
    f->NoiseRatio = d->Noise;
    f->PowerStart = d->PowerStart;
    f->PowerMax = d->PowerMax;
    f->CloseLips = d->CloseLips;
    f->NbSpectre = nb;
    f->TailleSpectre = 256;
    f->StepLength = pas;
    f->Duree = (float)(d->Taille * 0.1);
    AlloueSpectresFragment(f);
}

// The weight of the newest spectrum in the running mean. A low voice gets a small weight and so
// more smoothing: 0.1 at 80 Hz against 0.45 at 300 Hz. The limits are exclusive, so exactly 250 Hz
// gives 0.35.
float AlphaParHauteur(float p)
{
    if (p > 250)
        return 0.45f;
    if (p > 200)
        return 0.35f;
    if (p > 150)
        return 0.3f;
    if (p > 100)
        return 0.2f;
    if (p > 90)
        return 0.15f;
    return 0.1f;
}

} // namespace

// Cuts the sample into overlapping windows, subtracts the noise from their spectra, and stores
// either the mean of them all or a series of smoothed spectra, at 256 values each. Failure still
// leaves a valid fragment with no spectra.
void AnalyseSampleFragment(const DefFragment *d, const int16_t *echantillons, int32_t nb, const float *bruit,
                           FragmentVoix *fragment, float hauteur)
{
    const int32_t tl = d->genre, tf = d->TypeFragment;
    if (tl == kFragmentSilence) {
        EcritFragment(d, fragment, 1, 64);
        return; // the block is allocated cleared: 256 zeros
    }
    int32_t n = 512, h = 64, f = 1, mode = 1;
    float alpha = 0.5f;
    // Sets window length, step, number of spectra and weight together. A count of 1 also selects
    // the mode that averages the whole sample into one spectrum; any larger count selects the
    // series.
    auto regle = [&](int32_t n_, int32_t h_, int32_t f_, float a_) {
        n = n_, h = h_, f = mode = f_, alpha = a_;
    };
    if (tl == kFragmentDebut || tl == kFragmentGlotQuiet)
        regle(512, 64, 1, 0.5f);
    else if (tl == kFragmentAspiration)
        regle(512, 128, 200, 0.8f);
    else
        switch (tf) {
        case 0: regle(512, 256, 100, AlphaParHauteur(hauteur)); break;
        case 1:
            if (tl == kFragmentShortRoll)
                regle(512, 64, 40, 1.0f);
            else if (tl == kFragmentLongRoll)
                regle(512, 64, 120, 0.5f);
            else
                regle(1024, 64, 1, 0.5f);
            break;
        case 2:
        case 4: regle(1024, 64, 1, 0.5f); break;
        case 3: regle(512, 64, 60, 1.0f); break;
        default: regle(512, 64, 1, 1.0f); break;
        }
    if (tf != 0) {
        // Limits the series to what the fragment's length can use, at 44 samples a unit. A Taille
        // of 50 with a step of 64 gives 2200 / 64 = 34, so 60 spectra become 35. If the limit
        // falls to 1, the mode changes to the mean as well.
        const int32_t m = d->Taille * 44 / h;
        if (m + 1 < f)
            f = mode = m + 1;
    }
    const int32_t demi = n / 2, pasBin = n == 1024 ? 2 : 1;
    const int16_t log2n = n == 1024 ? 10 : 9;
    // There must be a full window and one step more: with 512 and 64, fewer than 576 samples give
    // an empty fragment. This also ensures that the loop below runs at least once, so the mean has
    // a divisor.
    if (!echantillons || nb - n < h) {
        EcritFragment(d, fragment, 0, (int16_t)h);
        return;
    }
    // A short sample yields fewer spectra but keeps its mode: 5000 samples with a window of 512
    // and a step of 64 limit the series to 70.
    if ((nb - n) / h < f)
        f = (nb - n) / h;
    float *signal = NouveauxFlottants(nb);
    float *trame = NouveauxFlottants(n);
    float *spectre = NouveauxFlottants(n);
    const int32_t resultats = mode == 1 ? 1 : f;
    float *sortie = NouveauxFlottants(resultats * demi);
    if (!signal || !trame || !spectre || !sortie) {
        Libere(signal), Libere(trame), Libere(spectre), Libere(sortie);
        EcritFragment(d, fragment, 0, (int16_t)h);
        return;
    }
    for (int32_t i = 0; i < nb; i++)
        signal[i] = (float)echantillons[i] / 32768.0f;
    int32_t trames = 0;
    for (int32_t p = 0; p < nb - n; p += h) {
        if (mode != 1 && trames >= f)
            break;
        memcpy(trame, signal + p, (size_t)n * sizeof(float));
        CalculeSpectreFenetre(trame, log2n, 4, 0, spectre);
        spectre[0] = 0;
        if (bruit)
            for (int32_t i = 0; i < n; i++) {
                // The noise has 1024 bins. For a window of 512 two neighbouring bins are averaged,
                // hence the division by twice 32768. What falls below 0 is held at 0, as a
                // magnitude cannot be negative.
                const float b = n == 1024 ? bruit[i] / 32768.0f : (bruit[2 * i] + bruit[2 * i + 1]) / 65536.0f;
                spectre[i] = spectre[i] - b > 0 ? spectre[i] - b : 0;
            }
        if (mode == 1)
            for (int32_t i = 0; i < demi; i++)
                sortie[i] += spectre[i];
        else {
            float *o = sortie + trames * demi;
            // The first spectrum is blended with itself, which leaves it unchanged; blending it
            // with zeros would make the fragment start too weak.
            const float *precedent = trames == 0 ? spectre : o - demi;
            for (int32_t i = 0; i < demi; i++)
                o[i] = alpha * spectre[i] + (1.0f - alpha) * precedent[i];
        }
        trames++;
    }
    if (mode == 1)
        for (int32_t i = 0; i < demi; i++)
            sortie[i] /= (float)trames;
    EcritFragment(d, fragment, (int16_t)resultats, (int16_t)h);
    if (fragment->spectres) {
        // Starting at 1 avoids a division by 0 and keeps a nearly silent sample from being blown
        // up to full level.
        float m = 1;
        for (int32_t r = 0; r < resultats; r++)
            for (int32_t j = 0; j < 256; j++)
                if (sortie[r * demi + j * pasBin] > m)
                    m = sortie[r * demi + j * pasBin];
        // All spectra share one factor, so the loudest bin of the fragment becomes 2,500,000 and
        // the differences in level between spectra survive. From a 1024 window every second bin is
        // kept to make 256 values.
        for (int32_t r = 0; r < resultats; r++)
            for (int32_t j = 0; j < 256; j++)
                fragment->spectres[r * 256 + j] = sortie[r * demi + j * pasBin] * (2500000.0f / m);
    }
    Libere(signal), Libere(trame), Libere(spectre), Libere(sortie);
}

// Builds a fragment with the alias's own transitions and levels over a copy of another fragment's
// spectra. The two fragments must be different, since the destination's spectra are freed before
// the source is read.
void CopieFragmentAlias(const DefFragment *alias, FragmentVoix *destination, const FragmentVoix *source)
{
    LibereSpectresFragment(destination);
    destination->modifie = 1;
    destination->tramesFormants = 0;
    destination->BeginTrans = alias->BeginTrans;
    destination->EndTrans = alias->EndTrans;
    destination->NoiseRatio = alias->Noise;
    destination->PowerStart = alias->PowerStart;
    destination->PowerMax = alias->PowerMax;
    destination->CloseLips = alias->CloseLips;
    destination->NbSpectre = source->NbSpectre;
    destination->StepLength = source->StepLength;
    destination->TailleSpectre = source->TailleSpectre;
    if (AlloueSpectresFragment(destination) && source->spectres)
        memcpy(destination->spectres, source->spectres,
               (size_t)source->NbSpectre * (size_t)source->TailleSpectre * sizeof(float));
}

// --- Capture and calibration --------------------------------------------------

namespace {

const uint32_t kFrequencePackee = 0xAC440000; // 44100 Hz, packed

void Attend(int32_t ticks)
{
    uint32_t fin = 0;
    Delay(ticks, &fin);
}

// The room's noise from the sample: the mean spectrum of its blocks (none:
// all zero), in a fresh SpectreBruit.
void RemplaceSpectreBruit(Handle sample)
{
    // If memory fails the noise stays null and later analyses run without subtraction. A sample
    // too short for one block leaves zeros, which has the same effect.
    if (SpectreBruit)
        DisposePtrMem((Ptr)SpectreBruit);
    SpectreBruit = NouveauxFlottants(kTailleTrameEnveloppe);
    if (!SpectreBruit)
        return;
    const int32_t blocs = AccumuleSpectreBruit(sample, SpectreBruit);
    if (blocs > 0)
        for (int32_t i = 0; i < kTailleTrameEnveloppe; i++)
            SpectreBruit[i] /= (float)blocs;
}

// A fresh sample of `octets` bytes filled from the input; false (status
// line told) when it could not be made or did not start.
Boolean EnregistreDuree(int32_t octets, int16_t statut, int32_t nombre)
{
    if (!NouveauSampleSaisie(octets))
        return false;
    if (statut == kStatutChanteNote)
        AfficheStatutNombre(statut, nombre);
    else
        AfficheStatut(statut);
    // The prompt stays up for about a second before the capture begins, so the singer has time to
    // react and the mouse click is not recorded.
    Attend(60);
    if (!CaptureSampleSaisie(octets, nullptr)) {
        AfficheStatut(kStatutEntreeImpossible);
        EffaceSampleSaisie();
        return false;
    }
    return true;
}

// The pitch of 2048 samples by their real cepstrum: 44100 / the quefrency
// of its peak between 80 and 881 samples.
float HauteurCepstre(const int16_t *s)
{
    // Reads 2048 samples from s without a check, so the caller must ensure that they exist. The
    // result is 0 when memory fails.
    const int32_t n = 2048;
    float *x = NouveauxFlottants(n), *l = NouveauxFlottants(n), *c = NouveauxFlottants(n);
    float hauteur = 0;
    if (x && l && c) {
        for (int32_t i = 0; i < n; i++)
            x[i] = (float)s[i];
        CalculeSpectreFenetre(x, 11, 4, 1, l);
        CalculeFFTInverseReelle(l, 11, c);
        // The search runs from about 551 Hz (80 samples) down to 50 Hz (881 samples). A peak at
        // 200 samples means 44100 / 200 = 220.5 Hz; of equal peaks the shorter period wins.
        int32_t q = 80;
        for (int32_t i = 81; i <= 881; i++)
            if (c[i] > c[q])
                q = i;
        hauteur = 44100.0f / (float)q;
    }
    Libere(x), Libere(l), Libere(c);
    return hauteur;
}

} // namespace

// Returns true as well when the mouse button ends the capture early. The sample must have been
// made before, with room for the bytes asked for.
Boolean CaptureSampleSaisie(int32_t octets, void (*progression)(int32_t captures, int32_t total))
{
    if (!SampleSaisie || !StartGetSample(octets, 16, kFrequencePackee))
        return false;
    for (;;) {
        const int32_t captures = IdleGetSample();
        if (progression)
            progression(captures, octets);
        if (captures >= octets || Button())
            break;
        Attend(1);
    }
    const int32_t place = NbEchantillonsSample(SampleSaisie) * 2;
    // The capture copies at most the bytes asked for, which the sample holds.
    StopGetSample(octets <= place ? (void *)EchantillonsSample(SampleSaisie) : nullptr);
    EchantillonDgit e = LitEnteteEchantillon(SampleSaisie);
    // The length written covers the whole sample even after an early stop. NouveauSampleSaisie
    // cleared the block, so what was not captured is silence.
    e.longueur = (uint32_t)NbEchantillonsSample(SampleSaisie);
    EcritEnteteEchantillon(SampleSaisie, e);
    return true;
}

// Adds the spectra of consecutive, non-overlapping blocks to `somme`, which the caller must have
// cleared, and returns their number for the division. A sample of one block or less gives 0.
int32_t AccumuleSpectreBruit(Handle sample, float *somme)
{
    const int32_t n = NbEchantillonsSample(sample);
    if (n <= kTailleTrameEnveloppe || !somme)
        return 0;
    float *trame = NouveauxFlottants(kTailleTrameEnveloppe), *spectre = NouveauxFlottants(kTailleTrameEnveloppe);
    int32_t blocs = 0;
    if (trame && spectre) {
        const int16_t *s = EchantillonsSample(sample);
        for (int32_t debut = 0; debut + kTailleTrameEnveloppe < n; debut += kTailleTrameEnveloppe) {
            for (int32_t i = 0; i < kTailleTrameEnveloppe; i++)
                trame[i] = (float)s[debut + i];
            CalculeSpectre1024(trame, spectre);
            for (int32_t i = 0; i < kTailleTrameEnveloppe; i++)
                somme[i] += spectre[i];
            blocs++;
        }
    }
    Libere(trame), Libere(spectre);
    return blocs;
}

// Two recordings in a fixed order: the room first, because its spectrum is subtracted when the
// sung note is analysed. False means that the pitch was not measured, although the noise may
// already have been replaced.
Boolean CalibreVoix(Boolean (*continuerMalgreBruit)(void))
{
    // Turns percent into a factor where 65536 is unity: a level of 50 gives 32768.
    gConfigEntreeNumerique.Gain = (int32_t)NiveauEntree * 65536 / 100;
    EffaceSampleSaisie();
    // Two seconds of 16-bit mono at 44,100 Hz.
    if (!EnregistreDuree(176400, kStatutBruit, 0))
        return false;
    const int16_t niveau = MesureNiveauSample(SampleSaisie);
    Boolean continuer = true;
    if (niveau >= 100) {
        AfficheStatut(kStatutBruitTropFort);
        // Without a function to ask the user, too much noise ends the calibration.
        continuer = continuerMalgreBruit && continuerMalgreBruit();
    } else {
        AfficheStatutNombre(kStatutNiveauBruit, niveau);
        Attend(120);
    }
    RemplaceSpectreBruit(SampleSaisie);
    EffaceSampleSaisie();
    if (!continuer)
        return false;

    if (!EnregistreDuree(352800, kStatutChanteNote, 5))
        return false;
    AfficheStatut(kStatutAnalyse);
    RunVoise run;
    // The note must hold for more than a second without a gap in the thresholded contour.
    if (!CalculeEnveloppeSample(SampleSaisie, 1, SpectreBruit, 1) || !ChercheRunVoise(&run) ||
        (run.fin - run.debut) * kPasEnveloppe < 44101) {
        AfficheStatut(kStatutHauteurImpossible);
        EffaceSampleSaisie();
        return false;
    }
    // The pitch is read half a second into the run, past the attack, where the voice has settled.
    const int32_t debut = run.debut * kPasEnveloppe + 22050;
    if (debut + 2048 > NbEchantillonsSample(SampleSaisie)) {
        AfficheStatut(kStatutHauteurImpossible);
        EffaceSampleSaisie();
        return false;
    }
    FrequenceChanteur = HauteurCepstre(EchantillonsSample(SampleSaisie) + debut);
    AfficheStatutNombre(kStatutHauteurMesuree, (int32_t)FrequenceChanteur);
    Attend(120);
    EffaceSampleSaisie();
    return true;
}

float LimiteFrequenceTapee(float hz)
{
    // Written as a negation so that a value that is not a number also becomes 60.
    if (!(hz >= 60))
        return 60;
    return hz > 2000 ? 2000 : hz;
}

// --- Recording and export -----------------------------------------------------

int32_t LongueurEnregistrement(Handle reference)
{
    if (!reference)
        return 88200;
    // The result is in bytes: the reference's data, rounded down to whole samples, and one second
    // more. A reference of 44,100 samples gives 88,200 + 88,200 = 176,400.
    const Size donnees = GetTailleHandle(reference) - kSurplusEchantillonDgit;
    return (int32_t)(donnees > 0 ? donnees & ~(Size)1 : 0) + 88200;
}

namespace {

const char *AffichageLigne()
{
    if (!DefinitionsEdition || LigneSelectionnee < 0 || LigneSelectionnee >= NbDefinitionsEdition)
        return nullptr;
    return DefinitionsEdition[LigneSelectionnee].DisplayName;
}

} // namespace

Boolean EnregistreSample(void (*progression)(int32_t captures, int32_t total))
{
    EffaceSampleSaisie();
    const int32_t l = LongueurEnregistrement(SampleReference);
    if (!NouveauSampleSaisie(l)) {
        Collapse("No more mem");
        return false;
    }
    AfficheStatut(kStatutAvantEnregistrement);
    Attend(60);
    AfficheStatut(kStatutEnregistrement);
    const Boolean ok = CaptureSampleSaisie(l, progression);
    // The export takes the recording as it was captured, named after the time and the selected
    // row. Without a valid row the name holds just the time.
    if (ExporteSamples && SampleSaisie) {
        uint32_t secondes = 0;
        GetDateTime(&secondes);
        DateTimeRec date;
        Secs2Date(secondes, &date);
        const char *nom = AffichageLigne();
        ExporteSampleSaisie(&date, nom ? nom : "");
    }
    return ok;
}

void NomExportSample(const DateTimeRec *d, const char *affichage, char *nom, size_t taille)
{
    char n[64 + kTailleAffichageDefinition];
    snprintf(n, sizeof n, "%02d%02d%02d-%02d%02d%02d %s", d->year % 100, d->month, d->day, d->hour, d->minute,
             d->second, affichage);
    // Replaces characters that would split the path or that file systems may refuse.
    for (char *p = n; *p; p++)
        if (strchr("*./:?\\", *p))
            *p = '_';
    // Date, hyphen, time and space take 14 characters, which leaves 13 for the displayed name. On
    // 5 March 2024 at 14:07:09, "ah/oh" gives "240305-140709 ah_oh.wav".
    n[27 < sizeof n ? 27 : 0] = 0;
    snprintf(nom, taille, "%s.wav", n);
}

// Silences stretches where the level stays under 256, and copies anything else. A stretch is
// cleared when at least 91 quiet samples follow each other, so the brief crossings of zero inside
// a sound are kept.
void PorteSilence(const int16_t *entree, int32_t n, int16_t *sortie)
{
    int32_t i = 0;
    while (i < n) {
        int32_t j = 0;
        while (j < 100 && i + j < n && entree[i + j] < 256 && entree[i + j] > -256)
            j++;
        const Boolean trouve = j < 100; // the end of the data counts as found
        // A full 100 quiet samples are cleared together, 91 to 99 up to the sound that ends them,
        // and fewer are copied one at a time. Of 195 quiet samples all are cleared, 100 then 95;
        // of 150 the last 50 are copied.
        int32_t zeros = !trouve ? 100 : (j > 90 ? j : 0);
        if (zeros > 0) {
            if (zeros > n - i)
                zeros = n - i;
            memset(sortie + i, 0, (size_t)zeros * 2);
            i += zeros;
        } else {
            sortie[i] = entree[i];
            i++;
        }
    }
}

Boolean ExporteSampleSaisie(const DateTimeRec *date, const char *affichage)
{
    if (!SampleSaisie)
        return false;
    char nom[96];
    NomExportSample(date, affichage, nom, sizeof nom);
    char dossier[kTeloMaxFolderPath + 1];
    if (!GetCheminDossier(kDosExport, dossier, sizeof dossier)) {
        // The folder may not be known yet, so the user's paths are read once and the request
        // repeated before giving up.
        LitPathUser();
        if (!GetCheminDossier(kDosExport, dossier, sizeof dossier)) {
            Collapse("Can't select folder '%s' error : %d", "Export", -43);
            return false;
        }
    }
    const size_t l = strlen(dossier);
    snprintf(dossier + l, sizeof dossier - l, "Samples Timbrelle");
    if (!DossierExiste(dossier) && CreeCheminComplet(dossier) != noErr) {
        Collapse("Can't create folder '%s' error : %d", "Samples Timbrelle", -37);
        return false;
    }
    char chemin[kTeloMaxFolderPath + 128];
    snprintf(chemin, sizeof chemin, "%s/%s", dossier, nom);
    const int32_t n = NbEchantillonsSample(SampleSaisie);
    // The gate works on a separate copy, so the recording keeps its quiet parts for the analysis.
    // The two extra bytes keep the request above 0 for an empty sample.
    int16_t *porte = (int16_t *)NewPtrMem((Size)n * 2 + 2, kTagTravail);
    if (!porte) {
        Collapse("No more mem");
        return false;
    }
    PorteSilence(EchantillonsSample(SampleSaisie), n, porte);
    const EchantillonDgit e = LitEnteteEchantillon(SampleSaisie);
    const Boolean ok = TeloWriteWavFile(chemin, porte, (uint32_t)n, (int32_t)UnpackSampleRate(e.frequence), 16, false);
    DisposePtrMem((Ptr)porte);
    if (!ok)
        Collapse("Can't write the Wav file : this media could be write protected.");
    return ok;
}

// --- Validation ---------------------------------------------------------------

Boolean ValideSample(void)
{
    AfficheStatut(kStatutValidation);
    const float p = FrequenceChanteur;
    if (!DefinitionsEdition || LigneSelectionnee < 0 || LigneSelectionnee >= NbDefinitionsEdition)
        return false;
    const DefFragment *d = &DefinitionsEdition[LigneSelectionnee];
    if (SampleSaisie) {
        FragmentVoix *f = FragmentsEdition ? ChercheFragmentNom(FragmentsEdition, d->Nom) : nullptr;
        if (f) {
            const int32_t n = NbEchantillonsSample(SampleSaisie);
            // Without a selection the whole sample is used. An end past the data is brought back,
            // and a reversed range becomes empty, which AnalyseSampleFragment turns into a
            // fragment without spectra.
            int32_t debut = DebutSelection < 0 ? 0 : DebutSelection;
            int32_t fin = FinSelection < 0 || FinSelection > n ? n : FinSelection;
            if (fin < debut)
                fin = debut;
            // The fragment pointer leads into this block while the analysis allocates memory, so
            // the block must not move.
            HLock(FragmentsEdition);
            AnalyseSampleFragment(d, EchantillonsSample(SampleSaisie) + debut, fin - debut, SpectreBruit, f, p);
        }
    } else
        Collapse("ValideSample: SampleSaisie==NULL, please report error # TB1576");
    if (!EnchainementAuto)
        return false;
    const int32_t depart = LigneSelectionnee;
    // Goes once round the rows from the next one: with 5 rows and row 3 selected it tries 4, 0, 1
    // and 2. It takes the first whose fragment exists and lacks the modified mark, so rows already
    // validated are passed over.
    for (int32_t r = (depart + 1) % NbDefinitionsEdition; r != depart; r = (r + 1) % NbDefinitionsEdition) {
        const FragmentVoix *f = FragmentsEdition ? ChercheFragmentNom(FragmentsEdition, DefinitionsEdition[r].Nom)
                                                 : nullptr;
        if (f && !f->modifie) {
            // The reference and the recording belong to the row being left. They are dropped
            // before the selection moves so that neither is heard or analysed for the new row.
            if (SampleReference)
                DisposeHandleMem(SampleReference);
            SampleReference = nullptr;
            EffaceSampleSaisie();
            LigneSelectionnee = r;
            EtatSaisie = 0;
            AfficheStatut(0);
            EnchainementEnCours = 1;
            return true;
        }
    }
    EnchainementEnCours = 0;
    return false;
}

// --- Audition -------------------------------------------------------------------

namespace {

// The audition channel of the digital output, playing a copy of its own so
// that the recording may be replaced or freed while it sounds.
PreEcoute sEcoute = {};

} // namespace

// The output must be stopped before its samples are freed. Clearing the pointer makes a second
// call harmless, and EffaceSampleSaisie calls this whether or not anything plays.
void ArreteEcouteSampleVoix(void)
{
    if (!sEcoute.echantillon)
        return;
    ArreteEcoute(&sEcoute);
    DisposeHandleMem(sEcoute.echantillon);
    sEcoute.echantillon = nullptr;
}

Boolean EcouteSampleVoix(Handle sample, int32_t debut, int32_t fin)
{
    ArreteEcouteSampleVoix();
    const int32_t n = NbEchantillonsSample(sample);
    // A negative start asks for the whole sample. A null sample counts 0 samples and is refused by
    // the range test below, before its header is read.
    if (debut < 0) {
        debut = 0;
        fin = n;
    }
    if (fin > n)
        fin = n;
    if (fin <= debut)
        return false;
    EchantillonDgit e = LitEnteteEchantillon(sample);
    const uint32_t frequence = e.frequence ? e.frequence : kFrequencePackee;
    Handle copie = NewHandleMemClear((Size)(fin - debut) * 2 + kSurplusEchantillonDgit, kTagTravail);
    if (!copie)
        return false;
    e.compactage = 0;
    e.nbBits = 16;
    e.frequence = frequence;
    // The loop points are cleared because they refer to the original sample and not to the part
    // copied.
    e.debutBoucle = 0;
    e.finBoucle = 0;
    e.longueur = (uint32_t)(fin - debut);
    EcritEnteteEchantillon(copie, e);
    memcpy(*copie + kEnteteEchantillonDgit, EchantillonsSample(sample) + debut, (size_t)(fin - debut) * 2);
    sEcoute = PreEcoute{};
    sEcoute.echantillon = copie;
    // Played once, whatever the audition's loop option, and stepped at the
    // ratio of the copy's rate to the output's.
    const uint8_t boucle = GetBoucleEcouteSample();
    // The loop option is shared with other auditions, so it is read before and put back whether or
    // not this one starts.
    SetBoucleEcouteSample(0);
    const Boolean lance = LanceEcoute(&sEcoute, frequence, 16);
    SetBoucleEcouteSample(boucle);
    // The copy belongs to this module until ArreteEcouteSampleVoix frees it. When the start fails
    // it is freed here, and the pointer cleared so that it is not freed twice.
    if (!lance) {
        DisposeHandleMem(copie);
        sEcoute.echantillon = nullptr;
    }
    return lance;
}

Boolean EcouteSampleVoixFinie(void) { return !sEcoute.echantillon || EcouteFinie(&sEcoute); }

// Returns when the sound has ended or the button is pressed, and frees the copy in both cases.
void EcouteSampleVoixEntiere(Handle sample, int32_t debut, int32_t fin)
{
    if (!EcouteSampleVoix(sample, debut, fin))
        return;
    // The mouse button cuts a long audition short.
    while (!EcouteSampleVoixFinie() && !Button())
        Attend(1);
    ArreteEcouteSampleVoix();
}

// --- Reference ------------------------------------------------------------------

Boolean SynthetiseReference(const BaseVoix *voix)
{
    if (!voix || !DefinitionsEdition || LigneSelectionnee < 0 || LigneSelectionnee >= NbDefinitionsEdition)
        return false;
    const DefFragment *d = &DefinitionsEdition[LigneSelectionnee];
    const MotDefFragment *mots = (const MotDefFragment *)d->mots.data;
    const uint32_t nbMots = mots ? d->mots.used : 0;
    int64_t duree = 0;
    for (uint32_t i = 0; i < nbMots; i++) {
        const MotDefFragment *m = &mots[i];
        if (m && m->valeur > 0)
            duree += m->valeur;
    }
    if (SampleReference)
        DisposeHandleMem(SampleReference);
    SampleReference = nullptr;
    // The size in bytes is checked in 64 bits before the total is narrowed to 32.
    if (duree <= 0 || duree * 88 > 0x7FFFFF00)
        return false;
    const int32_t total = (int32_t)duree * kEchantillonsTrameChant;
    SampleReference = NewHandleMemClear((Size)total * 2 + kSurplusEchantillonDgit, kTagSample);
    if (!SampleReference)
        return false;
    EcritEntete(SampleReference, gConfigNumerique.SampleRate ? gConfigNumerique.SampleRate : kFrequencePackee,
                (uint32_t)total);

    // A job of one singer borrowing the voice's fragments, one segment a
    // note of the word.
    TacheChant *t = (TacheChant *)NewPtrMemClear((Size)sizeof(TacheChant), kTagTravail);
    int16_t *tampon = (int16_t *)NewPtrMemClear(kTramesParAppelChant * kEchantillonsTrameChant * 2, kTagTravail);
    if (!t || !tampon) {
        if (t)
            DisposePtrMem((Ptr)t);
        if (tampon)
            DisposePtrMem((Ptr)tampon);
        return true; // a silent reference
    }
    // A plain copy of the structure, so the job shares the caller's fragment list. The cleanup
    // below must leave that list alone, and it frees just what was made here.
    t->fragments = *voix;
    t->nbChanteurs = 1;
    Chanteur &c = t->chanteurs[0];
    InitParamVoix(&c.voix);
    Darray_init(&c.segments, (uint16_t)sizeof(SegmentChant), kPasSegmentsChant);
    uint32_t dureePrecedente = 0;
    for (uint32_t i = 0; i < nbMots; i++) {
        const MotDefFragment *m = &mots[i];
        // Asking for the element at index `used` is how a segment is added here; a null answer
        // stops the word at the notes already made.
        SegmentChant *g = (SegmentChant *)Darray_find(&c.segments, c.segments.used);
        if (!m || !g)
            break;
        const uint32_t dm = m->valeur > 0 ? (uint32_t)m->valeur : 0;
        // A name the voice lacks gives a negative index, and the rendering loop passes over that
        // segment.
        g->fragment = (int16_t)IndexFragmentBase(t, m->mot);
        g->fragmentTransition = -1;
        g->transitionForcee = -1;
        // In a diphthong, a fragment of type 5 gets a transition as long as the note before it.
        // Other segments keep the -1 set above.
        if (d->genre == kFragmentDiphtongue && g->fragment >= 0 &&
            ((const FragmentVoix *)*voix->fragments)[g->fragment].TypeFrag == 5)
            g->transitionForcee = (int16_t)dureePrecedente;
        g->nbTrames = dm;
        g->longueurNoteTrames = (int32_t)dm;
        g->etirement = 1.0f;
        g->depuisRepos = i == 0;
        g->premiereDuMot = i == 0;
        g->derniereDuMot = g->dernier = i + 1 == nbMots;
        NoteSyllabe note = {};
        note.nbAccord = 1;
        note.duree = dm * kEchantillonsTrameChant * 1000 / 44100;
        note.frequences[0] = FrequenceChanteur > 0 ? FrequenceChanteur : 220.0f;
        note.velocites[0][0] = note.velocites[0][1] = note.velocites[0][2] = 100;
        g->notes = (NoteSyllabe *)NewPtrMem((Size)sizeof note, kTagTravail);
        if (g->notes) {
            memcpy(g->notes, &note, sizeof note);
            g->nbNotes = 1;
        }
        dureePrecedente = dm;
    }
    c.expression.voix = &c.voix;
    c.enveloppe.etape = 65535;
    c.enveloppe.etapeFaite = 1;
    InitSynthetiseurChant(&c.voix);
    InitSynthetiseur(1, 0);
    PrepareEchantillonsChanteur(t, &c);
    // Each call renders up to 46 frames into the scratch buffer; only the
    // room left in the reference is taken.
    int32_t ecrits = 0;
    Boolean plein = false;
    for (uint32_t i = 0; i < c.segments.used && !plein; i++) {
        SegmentChant *g = (SegmentChant *)Darray_find(&c.segments, i);
        if (g->fragment < 0 || g->nbTrames == 0)
            continue;
        // The first call starts from this segment; while the engine reports a current segment it
        // is called again with that one, until the segment is finished or gives no more samples.
        do {
            const int32_t n = SynthetiseVoix(t, &c, true, c.segmentCourant ? c.segmentCourant : g, tampon, false);
            if (n <= 0)
                break;
            // The engine fills the scratch buffer first because it may return more than the
            // reference still holds; the surplus is cut off here.
            const int32_t place = total - ecrits;
            const int32_t pris = n < place ? n : place;
            memcpy(EchantillonsSample(SampleReference) + ecrits, tampon, (size_t)pris * 2);
            ecrits += pris;
            if (ecrits >= total) {
                plein = true;
                // Reaching the end exactly with the last sample of the last segment is normal. The
                // alert appears when samples were cut, a segment is unfinished or others remain.
                if (n > pris || c.segmentCourant || i + 1 < c.segments.used)
                    Collapse("Alerte");
                break;
            }
        } while (c.segmentCourant);
        c.segmentCourant = nullptr;
    }
    // Release goes from the inside out: the singer's samples, the notes of the segments, their
    // array and the voice record, and at the end the job that contains the singer itself.
    LibereEchantillonsChanteur(&c);
    for (uint32_t i = 0; i < c.segments.used; i++) {
        SegmentChant *g = (SegmentChant *)Darray_find(&c.segments, i);
        if (g->notes)
            DisposePtrMem((Ptr)g->notes);
    }
    Darray_free(&c.segments);
    LibereFragmentsParamVoix(&c.voix);
    DisposePtrMem((Ptr)tampon);
    DisposePtrMem((Ptr)t);
    return true;
}
