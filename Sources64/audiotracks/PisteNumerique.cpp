// Digital tracks and their chunk in the native score file (see the header).
// The fields from the coding byte on are outside the LZW coding of the
// file, whatever the outcome of the read or the write.
#include "PisteNumerique.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreCodecsTextes.h"
#include "BreDocument.h"
#include "BreDriverSortie.h"
#include "BreEcrivainsAudio.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreImportPisteNumerique.h"
#include "BreLectureBornee.h"
#include "BreMP3.h"
#include "BreMarqueursPisteNumerique.h"
#include "BreMpeg.h"
#include "BreOggEncodage.h"
#include "BreOggLecture.h"
#include "BrePlayKit.h"
#include "BreProgression.h"
#include "BreRapports.h"
#include "BreScrapAudio.h"
#include "BreVerrous.h"
#include "ByteOrder.h"
#include "Flux.h"
#include "FluxSonMLAP.h"
#include "Memory.h"
#include "Portees.h"
#include "Preferences.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"

#include <errno.h>
#include <string.h>

// Gives sample-level access to the audio stream behind a staff and writes or reads that stream as
// a run of chunks in the score file. Edits go through the stream number in fluxPiste; a staff
// without one has the value 0, which each entry point tests first. Positions and lengths count
// samples, not bytes. EcritPisteNumerique writes header, markers and coding, then raw or coded
// chunks; LitPisteNumerique takes the same fields back in the same order under the same version
// tests, so the two must change together. Each chunk is a tag, a sample count and, for data, its
// content.
enum {
    kVersionFrequence = 0x0964,
    kVersionCodage = 0x0800,
    kVersionParametre = 0x9632,
    kFrequenceDefaut = 44100,
    kBitsDefaut = 16,
    kNbOctetsAffichage = 6,
    kTagSilence = 0,
    kTagDonnees = 1,
    kSilenceBrut = 255,     // longer zero runs become silence chunks
    kSilenceCode = 2000,    // silence runs of coded chunks
    kBlocCode = 65536,
    kLegendeEcriture = 24,
    kLegendeLecture = 25,
    kLegendeCopie = 14,
    kChaineMemoire = 405,
    kTamponMinimal = 16384,
    kDelaiMP3Defaut = 576
};

static const OSType kTagTampon = TELO_FOURCC('p', 'n', 'u', 'm');

// The size is in bytes and at least 16384; callers holding 32-bit samples divide by 4, so the
// smallest buffer holds 4096 of them.
static int32_t TailleTampon(void)
{
    return Prefs.tailleBufferNumerique >= kTamponMinimal ? Prefs.tailleBufferNumerique : kTamponMinimal;
}

static int16_t FluxDe(PorteeHdl portee) { return portee ? (*portee)->fluxPiste : 0; }

// The staff keeps its rate packed, so rates are compared and computed with only after unpacking. 0
// stands for no staff, and GetFinPistePortee tests for it before converting.
uint32_t GetFrequencePisteNumerique(PorteeHdl portee) { return portee ? UnpackSampleRate((*portee)->frequencePiste) : 0; }

int16_t GetBitsPisteNumerique(PorteeHdl portee) { return portee ? (int16_t)(*portee)->bitsPiste : 0; }

uint32_t GetLongueurFluxPiste(PorteeHdl portee)
{
    const int16_t f = FluxDe(portee);
    return f ? GetTailleFlux(f) : 0;
}

// The result is 1 even when the staff has no stream, so it does not tell whether the length
// changed.
int16_t SetLongueurFluxPiste(PorteeHdl portee, uint32_t longueur)
{
    const int16_t f = FluxDe(portee);
    if (f)
        GrowFlux(f, longueur);
    return 1;
}

// The fallback of 2 bytes keeps buffer sizes and offsets from becoming zero or negative when the
// stream reports no usable sample width.
static int32_t OctetsEchantillon(int16_t flux)
{
    const int32_t o = GetOctetsParEchantillonFlux(flux);
    return o > 0 ? o : 2;
}

// Seeks to a sample and, with etend, makes the track long enough first. On a track of 1000
// samples, position 1500 appends 500 silent samples before seeking. Without etend only existing
// samples can be reached, so position 1000 itself is refused.
Boolean PositionnePisteNumerique(PorteeHdl portee, uint32_t position, Boolean etend)
{
    const int16_t f = FluxDe(portee);
    if (!f)
        return false;
    const uint32_t taille = GetTailleFlux(f);
    if (position < taille)
        return SetPosFlux(f, position) == 0;
    if (!etend)
        return false;
    if (position == taille)
        return SetPosFlux(f, position) == 0;
    if (!WriteFluxSilencePosition(f, taille, (int32_t)(position - taille)))
        return false;
    // The size is read again because the seek is only valid once the silence has really brought
    // the stream up to the position.
    return GetTailleFlux(f) >= position && SetPosFlux(f, position) == 0;
}

static void RemplitSilence(int16_t flux, void *tampon, int32_t nb, Boolean natif)
{
    // Native 8-bit samples are unsigned with their middle at 128, so a buffer of zeros would be a
    // full negative level there; the other widths and the 32-bit form are silent at 0.
    if (natif)
        memset(tampon, GetNbBitsFlux(flux) == 8 ? 128 : 0, (size_t)nb * (size_t)OctetsEchantillon(flux));
    else
        memset(tampon, 0, (size_t)nb * 4);
}

// Reads a window that may stick out of the track on both sides. With 300 samples in the track,
// position -100 and nb 512 give 100 silent samples, the 300 of the track, then 112 silent ones. A
// window wholly outside gives silence and true; false means no stream, no buffer or a count of
// zero or less.
static Boolean LitDonnees(PorteeHdl portee, int32_t position, void *tampon, int32_t nb, Boolean natif)
{
    const int16_t f = FluxDe(portee);
    if (!f || !tampon || nb <= 0)
        return false;
    // The whole buffer is silenced first, so the read below only has to place the samples that
    // exist and the rest needs no separate filling.
    RemplitSilence(f, tampon, nb, natif);
    int32_t saut = 0;
    if (position < 0) {
        saut = -position < nb ? -position : nb;
        position = 0;
    }
    const uint32_t taille = GetTailleFlux(f);
    if ((uint32_t)position >= taille || saut >= nb)
        return true;
    int32_t n = nb - saut;
    // The sum is made in 64 bits so that a position near the 32-bit limit cannot wrap and pass for
    // one inside the track.
    if ((uint64_t)position + (uint64_t)n > taille)
        n = (int32_t)(taille - (uint32_t)position);
    if (natif)
        ReadFluxNatifPosition(f, (uint32_t)position, (uint8_t *)tampon + (size_t)saut * OctetsEchantillon(f), n);
    else
        ReadFlux32bPosition(f, (uint32_t)position, (int32_t *)tampon + saut, n);
    return true;
}

Boolean ReadDataNatifPisteNumerique(PorteeHdl portee, int32_t position, void *tampon, int32_t nb)
{
    return LitDonnees(portee, position, tampon, nb, true);
}

Boolean ReadData32bPisteNumerique(PorteeHdl portee, int32_t position, int32_t *tampon, int32_t nb)
{
    return LitDonnees(portee, position, tampon, nb, false);
}

// Writes at any position, the gap past the end being filled with silence by
// PositionnePisteNumerique. A count of 0 succeeds without seeking, so it does not lengthen the
// track; a partial write counts as a failure.
static Boolean EcritDonnees(PorteeHdl portee, uint32_t position, const void *tampon, int32_t nb, Boolean natif)
{
    const int16_t f = FluxDe(portee);
    if (!f || nb < 0)
        return false;
    if (nb == 0)
        return true;
    if (!PositionnePisteNumerique(portee, position, true)) {
        Collapse(natif ? "WriteDataNatifPisteNumerique: TempSeek file %d" : "WriteData32bPisteNumerique: TempSeek file %d",
                 errno);
        return false;
    }
    const int32_t ecrits = natif ? WriteFluxNatif(tampon, nb, f) : WriteFlux32b((const int32_t *)tampon, nb, f);
    return ecrits == nb;
}

Boolean WriteDataNatifPisteNumerique(PorteeHdl portee, uint32_t position, const void *tampon, int32_t nb)
{
    return EcritDonnees(portee, position, tampon, nb, true);
}

Boolean WriteData32bPisteNumerique(PorteeHdl portee, uint32_t position, const int32_t *tampon, int32_t nb)
{
    return EcritDonnees(portee, position, tampon, nb, false);
}

// Having no stream counts as success here, unlike in EcritDonnees. Silence that starts or ends
// past the end of the track lengthens it.
Boolean EcritSilencePisteNumerique(PorteeHdl portee, uint32_t position, uint32_t nb)
{
    const int16_t f = FluxDe(portee);
    if (!f || nb == 0)
        return true;
    if (!PositionnePisteNumerique(portee, position, true))
        return false;
    return WriteFluxSilence(f, (int32_t)nb) != 0;
}

// Silences a range in place, or shortens the track when the range reaches its end. With 1000
// samples, position 800 and nb 200 cut the track to 800. The result is 1 only when silence was
// written in place; a shortened track gives 0, as does a failure.
int16_t EraseDataPisteNumerique(PorteeHdl portee, uint32_t position, uint32_t nb)
{
    const int16_t f = FluxDe(portee);
    if (!f)
        return 0;
    if ((uint64_t)position + nb >= GetTailleFlux(f)) {
        if (position < GetTailleFlux(f))
            GrowFlux(f, position);
        return 0;
    }
    if (!WriteFluxSilencePosition(f, position, (int32_t)nb)) {
        Collapse("EraseDataPisteNumerique: TempSeek file %d", errno);
        return 0;
    }
    return 1;
}

// The buffer comes with its own rate and sample width, which the mixer is told. A count of 0 is a
// success even without a stream. The audio section is held while the stream is changed.
Boolean MixeDataPisteNumerique(PorteeHdl portee, uint32_t position, const void *tampon, uint32_t frequence,
                               int16_t bits, int32_t nb)
{
    const int16_t f = FluxDe(portee);
    if (!f || nb <= 0)
        return nb == 0;
    EntreSectionAudio();
    const int32_t r = MixeBlocFlux(f, position, tampon, frequence, bits, nb);
    SortSectionAudio();
    return r != 0;
}

// Opens n silent samples at p. Unbounded, or with no marker ahead, the track grows by n. With
// borne, the audio from the next marker on stays where it is: for p 1000, n 500 and a marker at
// 5000, samples 1000 to 4499 move up to 1500, and the last 500 before the marker are dropped.
// Nothing is done at or past the end of the track.
Boolean InsereEspacePisteNumerique(PorteeHdl portee, uint32_t p, uint32_t n, Boolean borne)
{
    const int16_t f = FluxDe(portee);
    if (!f)
        return false;
    const uint32_t taille = GetTailleFlux(f);
    if (p >= taille || n == 0)
        return true;
    Boolean ok = true;
    EntreSectionAudio();
    const uint32_t marqueur = borne ? MarqueurSuivant(portee, p) : taille;
    if (!borne || marqueur >= taille) {
        // The new length is checked as well as the result, since an insertion that stopped short
        // would leave the audio after p out of place.
        ok = InsereSilenceFlux(f, p, n) != 0 && GetTailleFlux(f) == taille + n;
    } else if ((uint64_t)p + n >= marqueur) {
        // The gap fills all the room up to the marker, so nothing is left to move and the zone is
        // only silenced. Taking this case apart also keeps marqueur - n - p below from going under
        // zero.
        ok = WriteFluxSilencePosition(f, p, (int32_t)(marqueur - p));
    } else {
        // The move comes before the silence, which would otherwise overwrite the samples at p that
        // are still to be moved.
        ok = DeplaceZoneFlux(f, p, p + n, marqueur - n - p) != 0 && WriteFluxSilencePosition(f, p, (int32_t)n);
    }
    SortSectionAudio();
    return ok;
}

// Removes n samples at p. Unbounded, or with no marker ahead, the track gets shorter. With borne,
// for p 1000, n 500 and a marker at 5000, samples 1500 to 4999 move down to 1000 and silence fills
// 4500 to 4999, so that the audio from the marker on keeps its position.
Boolean SupprimeDataPisteNumerique(PorteeHdl portee, uint32_t p, uint32_t n, Boolean borne)
{
    const int16_t f = FluxDe(portee);
    if (!f)
        return false;
    const uint32_t taille = GetTailleFlux(f);
    if (p >= taille || n == 0)
        return true;
    // Cutting n to what the track holds keeps p + n within it, which the marker search and the
    // moves below count on.
    if (n > taille - p)
        n = taille - p;
    Boolean ok = true;
    EntreSectionAudio();
    // The search starts at the end of the removed zone, because a marker inside that zone goes
    // away with it and cannot serve as the bound.
    const uint32_t marqueur = borne ? MarqueurSuivant(portee, p + n) : taille;
    if (!borne || marqueur >= taille) {
        ok = SupprimeZoneFlux(f, p, n);
    } else {
        ok = DeplaceZoneFlux(f, p + n, p, marqueur - p - n) != 0 &&
             WriteFluxSilencePosition(f, marqueur - n, (int32_t)n);
    }
    SortSectionAudio();
    SupprimeMarqueursPlage(portee, p, n);
    return ok;
}

// The end in ticks goes through the score's own conversion, so it depends on the score as well as
// on the sample count. An empty track, an unknown rate or a staff outside a score gives 0.
int32_t GetFinPistePortee(PorteeHdl portee)
{
    const uint32_t longueur = GetLongueurFluxPiste(portee);
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition || longueur == 0 || GetFrequencePisteNumerique(portee) == 0)
        return 0;
    return (int32_t)EchantillonToTick(partition, GetFrequencePisteNumerique(portee), (int32_t)longueur);
}

Boolean EstSelectionPositionAudio(PartitionHdl partition)
{
    // The selected index is checked at both ends before it is used, as the staff table is indexed
    // with it directly.
    if (!partition || (*partition)->selection.top < 0 || (*partition)->selection.top >= (*partition)->nbPortees)
        return false;
    PorteeHdl p = (*partition)->portees[(*partition)->selection.top];
    return (*p)->type == kPortePisteAudio && (*p)->fluxPiste != 0;
}

// Copies octets bytes between the current positions of two open files. A failed read or write does
// not stop the loop: missing bytes are replaced by zeros, so what follows in the destination keeps
// its offset, and the failure is kept for the result.
Boolean TransfereBlockFichier(int16_t source, int16_t destination, int32_t octets)
{
    if (octets <= 0)
        return true;
    const int32_t taille = TailleTampon();
    Ptr t = NewPtrMem(taille, kTagTampon);
    if (!t) {
        RapportErreurGraveStr(kChaineMemoire);
        return false;
    }
    Boolean ok = true;
    while (octets > 0) {
        const int32_t k = octets < taille ? octets : taille;
        const int32_t lus = TempRead(t, 1, k, source);
        if (lus != k) {
            Collapse("TransfereBlockFichier : read error");
            ok = false;
            // The read count may be negative on an error, so it is used as an offset only when
            // above zero.
            if (lus > 0)
                memset(t + lus, 0, (size_t)(k - lus));
            else
                memset(t, 0, (size_t)k);
        }
        if (TempWrite(t, 1, k, destination) != k) {
            Collapse("TransfereBlockFichier : write error");
            ok = false;
        }
        octets -= k;
    }
    DisposePtrMem(t);
    return ok;
}

// Copies samples debut to fin of a stream into the track: mode 1 opens room first, mode 2 mixes,
// and another mode overwrites. Both debut and fin are in samples of the source, while destination
// is in samples of the track. Cancelling returns false but leaves the marker and the audio already
// copied in place.
Boolean CopieFluxDansPisteNumerique(SDoc *doc, PorteeHdl portee, int16_t source, int32_t destination, int16_t mode,
                                    Boolean limite, int32_t debut, int32_t fin, int32_t borne)
{
    (void)doc;
    const int16_t f = FluxDe(portee);
    if (!f || !source || fin < debut)
        return false;
    const uint32_t hzSource = UnpackSampleRate(GetSampleRateFlux(source));
    const uint32_t hz = GetFrequencePisteNumerique(portee);
    const int16_t bits = GetBitsPisteNumerique(portee);
    int16_t converti = source;
    // A source of another rate or width is copied through a converted stream, which this method
    // owns and disposes of on each way out after this point. Its bounds are rescaled with it: from
    // 22050 to 44100 Hz, debut 1000 becomes 2000.
    if (hzSource != hz || GetNbBitsFlux(source) != bits) {
        converti = CvtFluxSR(source, PackSampleRate(hz), bits);
        if (!converti)
            return false;
        debut = MulDivArrondi(debut, (int32_t)hz, (int32_t)hzSource);
        fin = MulDivArrondi(fin, (int32_t)hz, (int32_t)hzSource);
    }
    const int32_t taille = TailleTampon();
    int32_t *t = (int32_t *)NewPtrMem(taille, kTagTampon);
    if (!t) {
        RapportErreurGraveStr(kChaineMemoire);
        if (converti != source)
            DisposeFlux(converti);
        return false;
    }
    if (destination != 0)
        AjouteMarqueur(portee, (uint32_t)destination);
    int32_t nb = fin - debut;
    if (borne >= 0 && borne - destination < nb && limite)
        nb = borne - debut;
    if (nb < 0)
        nb = 0;
    SetTexteEtProgression(kLegendeCopie, (uint32_t)nb, 0);
    Boolean ok = true;
    if (mode == 1 && destination >= 0)
        ok = InsereEspacePisteNumerique(portee, (uint32_t)destination, (uint32_t)nb, true);
    const int32_t morceau = taille / 4;
    for (int32_t fait = 0; ok && fait < nb;) {
        int32_t k = nb - fait < morceau ? nb - fait : morceau;
        const int32_t lus = ReadFlux32bPosition(converti, (uint32_t)(debut + fait), t, k);
        // A short or failed read is made up with silence, so old buffer content is not copied and
        // the sample count stays whole.
        if (lus < k)
            memset(t + (lus > 0 ? lus : 0), 0, (size_t)(k - (lus > 0 ? lus : 0)) * 4);
        int64_t vers = (int64_t)destination + fait;
        int32_t saut = 0;
        // Samples that would fall before the start of the track are skipped. With destination -300
        // and a first piece of 4096, 300 are left out and 3796 go in at position 0.
        if (vers < 0) {
            saut = (int32_t)(-vers < k ? -vers : k);
            vers += saut;
        }
        if (saut < k) {
            if (mode == 2) {
                EntreSectionAudio();
                // The buffer holds 32-bit samples already at the track's rate, hence hz and 32
                // here rather than the width of the track.
                ok = MixeBlocFlux(f, (uint32_t)vers, t + saut, hz, 32, k - saut) != 0;
                SortSectionAudio();
            } else {
                ok = WriteData32bPisteNumerique(portee, (uint32_t)vers, t + saut, k - saut);
            }
        }
        fait += k;
        if (ok && ProgressionAnnulee((uint32_t)fait, 0))
            ok = false;
    }
    FermeProgression(0);
    DisposePtrMem((Ptr)t);
    if (converti != source)
        DisposeFlux(converti);
    return ok;
}

// ---- The chunk ----

// The coding a native save of the staff's document uses.
static int32_t CodageDocument(PorteeHdl portee)
{
    const PartitionHdl partition = (*portee)->partition;
    const SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    if (doc && doc->typeDocument == 3)
        return Prefs.encoderExportOgg ? kCodagePisteOgg : kCodagePisteMP3;
    return Prefs.IsCompacteSave ? kCodagePisteMLAP : kCodagePisteBrut;
}

// Keeps the most significant bytes, lowest of them first. For 3 bytes, 0x12345678 gives 56 34 12;
// the lowest byte is dropped.
static void VersFichier(int32_t v, int32_t octets, uint8_t *o)
{
    // The top bytes of the 32-bit form, little-endian.
    const uint32_t u = (uint32_t)v;
    for (int32_t k = 0; k < octets; k++)
        o[k] = (uint8_t)(u >> (8 * (4 - octets + k)));
}

// Inverse of VersFichier, with zeros in the bytes the file does not hold: 56 34 12 gives
// 0x12345600, so a narrow sample keeps its level in the 32-bit form.
static int32_t DepuisFichier(const uint8_t *o, int32_t octets)
{
    uint32_t u = 0;
    for (int32_t k = 0; k < octets; k++)
        u |= (uint32_t)o[k] << (8 * (4 - octets + k));
    return (int32_t)u;
}

struct EcritureBrute {
    int32_t octets;       // per sample in the file
    Boolean grandBoutiste; // old versions: big-endian 16-bit words
    Boolean erreur;
};

// A header takes five bytes, the tag and a 32-bit sample count. Both readers take it with LitU8
// and LitU32 in that order.
static void EcritEntete(int32_t tag, uint32_t n)
{
    WriteCar(tag);
    WriteLong((int32_t)n);
}

static Boolean EcritEchantillonsBruts(EcritureBrute *e, const int32_t *s, int32_t n)
{
    // An empty run writes no header at all; EcritBrut relies on it when a block begins with a
    // silence run.
    if (n <= 0)
        return true;
    EcritEntete(kTagDonnees, (uint32_t)n);
    uint8_t o[4];
    for (int32_t k = 0; k < n; k++) {
        if (e->grandBoutiste) {
            o[0] = (uint8_t)((uint32_t)s[k] >> 24);
            o[1] = (uint8_t)((uint32_t)s[k] >> 16);
        } else {
            VersFichier(s[k], e->octets, o);
        }
        if (!WriteBlock(o, e->octets) || GetFileError()) {
            Collapse("Write error in digital track");
            e->erreur = true;
            return false;
        }
    }
    return true;
}

// Writes the samples block by block, long zero runs as bare counts. Ten samples, 300 zeros and
// five samples give a data chunk of 10, a silence chunk of 300 and a data chunk of 5. Runs are
// counted within one block, so a long silence gives one chunk per block. Both exits must leave the
// audio section.
static Boolean EcritBrut(int16_t flux, uint32_t longueur, int32_t octets, Boolean grandBoutiste)
{
    EcritureBrute e = {octets, grandBoutiste, false};
    const int32_t bloc = TailleTampon() / 4;
    int32_t *t = (int32_t *)NewPtrMem((Size)bloc * 4, kTagTampon);
    Boolean ok = true;
    EntreSectionAudio();
    // Without a buffer the track goes out as a single data chunk with no silence taken out. The
    // reader needs no special case, as it accepts data chunks of any count up to the track length.
    if (!t) {
        // One chunk, sample by sample.
        int32_t s;
        EcritEntete(kTagDonnees, longueur);
        for (uint32_t i = 0; ok && i < longueur; i++) {
            ReadFlux32bPosition(flux, i, &s, 1);
            uint8_t o[4];
            if (grandBoutiste) {
                o[0] = (uint8_t)((uint32_t)s >> 24);
                o[1] = (uint8_t)((uint32_t)s >> 16);
            } else {
                VersFichier(s, octets, o);
            }
            if (!WriteBlock(o, octets)) {
                Collapse("Write error in digital track");
                ok = false;
            }
        }
        SortSectionAudio();
        return ok;
    }
    for (uint32_t fait = 0; ok && fait < longueur;) {
        const int32_t n = longueur - fait < (uint32_t)bloc ? (int32_t)(longueur - fait) : bloc;
        memset(t, 0, (size_t)n * 4);
        ReadFlux32bPosition(flux, fait, t, n);
        int32_t debut = 0, zeros = 0, debutZeros = 0;
        for (int32_t i = 0; ok && i < n; i++) {
            if (t[i] == 0) {
                if (zeros++ == 0)
                    debutZeros = i;
                continue;
            }
            // Shorter zero runs stay inside the data chunk: debut is not moved, so they are
            // written with the samples around them.
            if (zeros > kSilenceBrut) {
                ok = EcritEchantillonsBruts(&e, t + debut, debutZeros - debut);
                EcritEntete(kTagSilence, (uint32_t)zeros);
                debut = i;
            }
            zeros = 0;
        }
        if (ok) {
            if (zeros > kSilenceBrut) {
                ok = EcritEchantillonsBruts(&e, t + debut, debutZeros - debut);
                EcritEntete(kTagSilence, (uint32_t)zeros);
            } else {
                // Zeros at the end of the block that are too few for a chunk of their own go out
                // as ordinary samples here, so the chunk counts still add up to the block.
                ok = EcritEchantillonsBruts(&e, t + debut, n - debut);
            }
        }
        fait += (uint32_t)n;
        if (ok && GetFileError()) {
            Collapse("Write error in digital track");
            ok = false;
        }
        if (ok && ProgressionAnnulee(fait, 0))
            ok = false;
    }
    SortSectionAudio();
    DisposePtrMem((Ptr)t);
    return ok;
}

// One coded chunk of samples [debut, debut + nb): tag, count, the byte
// length patched after the coder's output.
static Boolean EcritMorceauCode(int16_t flux, int32_t codage, uint32_t debut, uint32_t nb)
{
    EcritEntete(kTagDonnees, nb);
    // The byte length is known only after coding, so a zero holds its place. With place 1000 and
    // an end at 5004, 4000 is written, the length field itself not being counted. Going back works
    // on plain file positions, hence the need for LZW to be off, as the caller has set it.
    const int32_t place = GetPos();
    WriteLong(0);
    if (GetFileError())
        return false;
    SetPosFlux(flux, debut);
    Boolean ok;
    const int16_t q = Prefs.QualiteExportNumerique;
    // The MP3 coder is given 2000 samples more than the chunk's count. The header keeps nb, and
    // LitCode cuts the decoded result back to it.
    if (codage == kCodagePisteMP3)
        ok = CompresseFluxMP3(flux, nb + kSilenceCode, q);
    else if (codage == kCodagePisteOgg)
        ok = CompresseFluxOgg(flux, nb, q);
    else
        ok = CompresseFluxSonMLAP(flux, nb);
    const int32_t fin = GetPos();
    if (!ok || GetFileError())
        return false;
    SetPos(place);
    WriteLong(fin - place - 4);
    SetPos(fin);
    return !GetFileError();
}

// Splits the track at silences of 2000 samples or more and codes what lies between. Positions are
// absolute, unlike in EcritBrut, so a silence or a coded chunk can run across any number of
// blocks. The buffer only serves the search for silence; EcritMorceauCode has the coder read the
// stream itself.
static Boolean EcritCode(int16_t flux, uint32_t longueur, int32_t codage)
{
    // MLAP chunks give way only to exact zeros. For MP3 and Ogg, samples from -4 to 4 in the
    // 32-bit form count as silent too, and a run of them comes back as true zeros.
    const int32_t seuil = codage == kCodagePisteMLAP ? 0 : 4;
    int32_t *t = (int32_t *)NewPtrMem((Size)kBlocCode * 4, kTagTampon);
    if (!t) {
        RapportErreurGraveStr(kChaineMemoire);
        return false;
    }
    Boolean ok = true;
    uint32_t debut = 0, silence = 0, debutSilence = 0;
    for (uint32_t fait = 0; ok && fait < longueur;) {
        const int32_t n = longueur - fait < (uint32_t)kBlocCode ? (int32_t)(longueur - fait) : kBlocCode;
        memset(t, 0, (size_t)n * 4);
        // The audio section covers only the read, not the search or the coding, which take longer.
        EntreSectionAudio();
        ReadFlux32bPosition(flux, fait, t, n);
        SortSectionAudio();
        for (int32_t i = 0; ok && i < n; i++) {
            const uint32_t ici = fait + (uint32_t)i;
            if (t[i] >= -seuil && t[i] <= seuil) {
                if (silence++ == 0)
                    debutSilence = ici;
                continue;
            }
            if (silence >= kSilenceCode) {
                // A silence at the very start of the track, or right where the last chunk ended,
                // leaves nothing to code before it.
                if (debutSilence > debut)
                    ok = EcritMorceauCode(flux, codage, debut, debutSilence - debut);
                EcritEntete(kTagSilence, silence);
                debut = ici;
            }
            silence = 0;
        }
        fait += (uint32_t)n;
        if (ok && ProgressionAnnulee(fait, 0))
            ok = false;
    }
    if (ok) {
        // The last run is settled only here, since the loop closes a run when a louder sample
        // follows. A shorter one is coded with the samples before it, so the counts add up to
        // longueur.
        if (silence >= kSilenceCode) {
            if (debutSilence > debut)
                ok = EcritMorceauCode(flux, codage, debut, debutSilence - debut);
            EcritEntete(kTagSilence, silence);
        } else if (longueur > debut) {
            ok = EcritMorceauCode(flux, codage, debut, longueur - debut);
        }
    }
    DisposePtrMem((Ptr)t);
    return ok;
}

// Playback of the score is stopped first, as writing moves the stream's position. The version
// being written decides which fields exist and may force the coding, so the steps before the first
// write settle the stream, its width and the coding.
Boolean EcritPisteNumerique(PorteeHdl portee, int32_t codage)
{
    if (!portee)
        return false;
    const PartitionHdl partition = (*portee)->partition;
    if (partition && EstPartitionJouee(partition) && EstEnLecture())
        StopLecture(false, false);
    if (codage == kCodagePisteDocument)
        codage = CodageDocument(portee);
    const uint16_t w = VersionEcriture;
    int16_t flux = FluxDe(portee);
    int16_t copie = 0;
    int16_t bits = GetBitsPisteNumerique(portee);
    if (w < kVersionFrequence && flux &&
        (GetFrequencePisteNumerique(portee) != kFrequenceDefaut || GetNbBitsFlux(flux) != kBitsDefaut)) {
        // Old readers take every track as 16 bits at 44100 Hz.
        copie = CvtFluxSR(flux, PackSampleRate(kFrequenceDefaut), kBitsDefaut);
        flux = copie;
    }
    if (w < kVersionFrequence)
        bits = kBitsDefaut;
    // The width written comes from the stream rather than from the staff's field, because the raw
    // chunks below are laid out with bits / 8 bytes per sample.
    if (flux)
        bits = GetNbBitsFlux(flux);
    // An unknown coding becomes MLAP, and the next test turns it into raw for a width other than
    // 16 bits, which MLAP does not take here. The order of the two tests matters.
    if (codage < kCodagePisteBrut || codage > kCodagePisteMLAP)
        codage = kCodagePisteMLAP;
    if ((codage == kCodagePisteMLAP && bits != 16) || w < kVersionCodage)
        codage = kCodagePisteBrut;
    const uint32_t longueur = flux ? GetTailleFlux(flux) : 0;
    const Portee *p = *portee;
    if (w >= kVersionFrequence) {
        WriteLong((int32_t)GetFrequencePisteNumerique(portee));
        WriteShort((uint16_t)bits);
    }
    // The second level goes out before the first; LitPisteNumerique fills them in the same order.
    WriteShort(p->niveaux[1]);
    WriteShort(p->niveaux[0]);
    WriteLong((int32_t)longueur);
    WriteBlock(p->affichagePiste, kNbOctetsAffichage);
    StyleTexte style;
    // A size of 0 marks a style not yet set, and the standard one is written in its place without
    // changing the staff.
    if (p->stylePiste.taille != 0)
        style = p->stylePiste;
    else
        InitStyleStandard(&style);
    WriteFontStyle(&style);
    const int32_t nb = GetNbMarqueurs(portee);
    WriteShort((uint16_t)nb);
    for (int32_t k = 0; k < nb; k++)
        WriteLong((int32_t)GetMarqueur(portee, k));
    if (flux)
        SetPosFlux(flux, 0);
    // The coding byte and all that follows are written with LZW off, and the former mode is put
    // back after the chunks whatever their result. LitPisteNumerique must switch at the same byte.
    const uint8_t lzw = SetModeLZW(0);
    SetTexteEtProgression(kLegendeEcriture, longueur, 0);
    if (w >= kVersionCodage)
        WriteCar(codage);
    if (w >= kVersionParametre) {
        // Written for each coding so that the layout does not depend on it; it is nonzero only for
        // MP3, where it carries the decoder delay handed to DecodeMpegFlux on reading.
        uint32_t parametre = 0;
        DescripteurCodec d;
        if (codage == kCodagePisteMP3 &&
            GetDescripteurMP3(Prefs.QualiteExportNumerique, PackSampleRate(kFrequenceDefaut), 16, 1, &d))
            parametre = d.delaiDecodeur;
        WriteLong((int32_t)parametre);
    }
    Boolean ok = !GetFileError();
    if (ok && longueur > 0) {
        // Versions before kVersionFrequence get 2 bytes per sample, high byte first; later ones
        // get the track's width, low byte first. An empty track has no chunk at all.
        if (codage == kCodagePisteBrut)
            ok = EcritBrut(flux, longueur, w < kVersionFrequence ? 2 : bits / 8, w < kVersionFrequence);
        else
            ok = EcritCode(flux, longueur, codage);
    }
    SetModeLZW(lzw);
    FermeProgression(0);
    if (copie)
        DisposeFlux(copie);
    return ok && !GetFileError();
}

// Appends n silent samples, in pieces a stream write takes.
static Boolean AjouteSilence(int16_t flux, uint32_t n)
{
    enum { kPieceSilence = 1 << 24 };
    while (n > 0) {
        // Pieces of at most 16777216 samples keep the count positive as a signed 32-bit value:
        // 40000000 samples go as two full pieces and one of 6445568. Each is written at the
        // current position, so the stream must stand at its end.
        const uint32_t k = n < (uint32_t)kPieceSilence ? n : (uint32_t)kPieceSilence;
        if (WriteFluxSilence(flux, (int32_t)k) == 0)
            return false;
        n -= k;
    }
    return true;
}

// Reads raw chunks until their counts reach longueur. In silent mode the chunks are only stepped
// over: the file ends up at the same place but the stream stays empty.
static Boolean LitBrut(int16_t flux, uint32_t longueur, int32_t octets, int16_t bits, Boolean ancien,
                       Boolean silencieux)
{
    const int32_t taille = TailleTampon();
    uint8_t *lu = (uint8_t *)NewPtrMem(taille, kTagTampon);
    uint8_t *natif = (uint8_t *)NewPtrMem(taille * 2, kTagTampon);
    if (!lu || !natif) {
        DisposePtrMem((Ptr)lu);
        DisposePtrMem((Ptr)natif);
        RapportErreurGraveStr(kChaineMemoire);
        return false;
    }
    const int32_t oNatif = bits / 8 > 0 ? bits / 8 : 2;
    uint64_t total = 0;
    Boolean ok = true, trop = false;
    while (ok && total < longueur) {
        const int32_t tag = LitU8();
        const uint32_t n = LitU32();
        // Tested before tag and count are used, since neither means anything once the data has run
        // out.
        if (DonneesEpuisees()) {
            ok = false;
            break;
        }
        if (tag != kTagDonnees && tag != kTagSilence) {
            Collapse("Read data digital track : bad chunk");
            ok = false;
            break;
        }
        // A chunk may claim more than the track has left. With longueur 1000, 900 already read and
        // a count of 150, 100 samples are kept; the other 50 are still read from the file, so the
        // position ends after the chunk, and the excess is reported at the end.
        const uint64_t reste = longueur - total;
        const uint32_t gardes = n > reste ? (uint32_t)reste : n;
        if (n > reste)
            trop = true;
        if (tag == kTagSilence) {
            if (!silencieux)
                ok = AjouteSilence(flux, gardes);
        } else if (!NombreTientDansFichier((int64_t)n, octets)) {
            ok = false;
        } else if (silencieux) {
            SkipBlock((int32_t)((int64_t)n * octets));
        } else {
            // Counted in whole samples, so with 3 bytes each no sample is split between two reads.
            const int32_t piece = taille / octets;
            for (uint32_t fait = 0; ok && fait < n;) {
                const int32_t k = n - fait < (uint32_t)piece ? (int32_t)(n - fait) : piece;
                LitOctets(lu, k * octets);
                if (DonneesEpuisees()) {
                    ok = false;
                    break;
                }
                const int32_t garde = fait >= gardes ? 0 : (gardes - fait < (uint32_t)k ? (int32_t)(gardes - fait) : k);
                for (int32_t i = 0; i < garde; i++) {
                    const uint8_t *o = lu + (size_t)i * octets;
                    int32_t v;
                    if (ancien)
                        v = (int32_t)(((uint32_t)o[0] << 24) | ((uint32_t)o[1] << 16));
                    else
                        v = DepuisFichier(o, octets);
                    EcritEchantillon32b(v, bits, natif + (size_t)i * oNatif, -1);
                }
                if (garde > 0 && WriteFluxNatif(natif, garde, flux) != garde)
                    ok = false;
                fait += (uint32_t)k;
            }
        }
        // The full count is added, not the part kept, which ends the loop after an oversized
        // chunk. The total has 64 bits because two 32-bit counts can exceed 32.
        total += n;
        if (ok && !silencieux && ProgressionAnnulee((uint32_t)(total < longueur ? total : longueur), 0))
            ok = false;
    }
    DisposePtrMem((Ptr)lu);
    DisposePtrMem((Ptr)natif);
    if (ok && trop)
        Collapse("Read data digital track : too much data");
    return ok;
}

// Reads coded chunks, each with a byte length after its count. That length, not the decoder, says
// where the next chunk starts, which is also how silent mode passes over one without decoding it.
static Boolean LitCode(int16_t flux, uint32_t longueur, int32_t codage, uint32_t parametre, Boolean silencieux)
{
    if (codage == kCodagePisteMLAP && GetNbBitsFlux(flux) != 16)
        return false;
    uint64_t total = 0;
    Boolean ok = true, trop = false;
    while (ok && total < longueur) {
        const int32_t tag = LitU8();
        const uint32_t n = LitU32();
        if (DonneesEpuisees())
            return false;
        if (tag != kTagDonnees && tag != kTagSilence) {
            Collapse("Read data digital track : bad chunk");
            return false;
        }
        const uint64_t reste = longueur - total;
        const uint32_t gardes = n > reste ? (uint32_t)reste : n;
        if (n > reste)
            trop = true;
        if (tag == kTagSilence) {
            if (!silencieux)
                ok = AjouteSilence(flux, gardes);
        } else {
            const uint32_t octets = LitU32();
            if (DonneesEpuisees() || !NombreTientDansFichier((int64_t)octets, 1))
                return false;
            const int32_t debut = GetPos();
            if (silencieux) {
                SkipBlock((int32_t)octets);
            } else {
                const uint32_t avant = GetTailleFlux(flux);
                SetPosFlux(flux, avant);
                if (codage == kCodagePisteMP3)
                    ok = DecodeMpegFlux(flux, octets, n, parametre) == 0;
                else if (codage == kCodagePisteOgg)
                    ok = DecodeOggFlux(flux, octets, n) == 0;
                else
                    ok = DecompresseFluxSonMLAP(flux);
                // Exactly the chunk's count, the declared length permitting.
                if (ok) {
                    // Decoders may give more or fewer samples than the count. With 5000 before the
                    // chunk and 3000 to keep, 3456 decoded samples are cut to a track of 8000; if
                    // the stream still ends at 7900, 100 silent samples are added.
                    GrowFlux(flux, avant + gardes);
                    if (GetTailleFlux(flux) < avant + gardes)
                        ok = WriteFluxSilencePosition(flux, GetTailleFlux(flux),
                                                      (int32_t)(avant + gardes - GetTailleFlux(flux)));
                    // Puts the stream back at its end, where AjouteSilence will write if a silence
                    // chunk comes next.
                    SetPosFlux(flux, GetTailleFlux(flux));
                }
                // The file goes to the end of the chunk by its stated length, wherever the decoder
                // stopped reading.
                SetPos(debut + (int32_t)octets);
            }
        }
        total += n;
        if (ok && !silencieux && ProgressionAnnulee((uint32_t)(total < longueur ? total : longueur), 0))
            ok = false;
    }
    if (ok && trop)
        Collapse("Read data digital track : too much data");
    return ok;
}

// Rebuilds the track of a staff from the file, replacing its markers and its stream. Failures
// before the chunks return before LZW is touched; LitBrut and LitCode only return their result, so
// the mode is put back in each case. On failure the staff keeps what was read so far.
Boolean LitPisteNumerique(PorteeHdl portee, Boolean silencieux)
{
    const uint16_t v = VersionLecture;
    uint32_t frequence = kFrequenceDefaut;
    int32_t bits = kBitsDefaut;
    if (v >= kVersionFrequence) {
        frequence = LitU32();
        bits = LitI16();
    }
    // Only whole widths of 1 to 4 bytes go further, which keeps the divisions by bits / 8 below
    // away from zero.
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        bits = kBitsDefaut;
    if (frequence == 0 || frequence > 1000000)
        frequence = kFrequenceDefaut;
    Portee *p = *portee;
    p->frequencePiste = PackSampleRate(frequence);
    p->bitsPiste = (uint16_t)bits;
    p->niveaux[1] = (uint16_t)LitI16();
    p->niveaux[0] = (uint16_t)LitI16();
    // The length is capped according to the width, which is why bits is settled first: 16-bit
    // samples allow 1073741823 of them, 24-bit ones 715827882.
    uint32_t longueur = LitU32();
    // A stream's byte positions are 32-bit: no track holds more.
    if (longueur > (uint32_t)INT32_MAX / (uint32_t)(bits / 8))
        longueur = (uint32_t)INT32_MAX / (uint32_t)(bits / 8);
    LitOctets(p->affichagePiste, kNbOctetsAffichage);
    StyleTexte style;
    InitStyleStandard(&style);
    ReadFontStyle(&style);
    (*portee)->stylePiste = style;
    const int32_t nb = LitI16();
    // The count is checked against the file before the old markers are removed, so a bad count
    // costs neither them nor a long loop.
    if (nb < 0 || !NombreTientDansFichier(nb, 4)) {
        SignaleDonneesEpuisees();
        return false;
    }
    SupprimeMarqueurs(portee);
    for (int32_t k = 0; k < nb; k++) {
        const uint32_t m = LitU32();
        const int32_t i = AjouteMarqueurVide(portee);
        if (i < 0) {
            SignaleDonneesEpuisees();
            return false;
        }
        // The marker block is reached through its handle after the slot is added; a pointer taken
        // earlier would be stale if the block had moved.
        memcpy(*(*portee)->marqueurs + (Size)i * 4, &m, 4);
    }
    if (DonneesEpuisees())
        return false;
    // The old stream goes before the new one is made, and the field is cleared so that a failed
    // NewFlux does not leave the staff with the number of a disposed stream.
    if ((*portee)->fluxPiste)
        DisposeFlux((*portee)->fluxPiste);
    (*portee)->fluxPiste = 0;
    const int16_t flux = NewFlux("FlxRead", 0, kStockageMemoire, PackSampleRate(frequence), (int16_t)bits);
    if (!flux) {
        SignaleDonneesEpuisees();
        return false;
    }
    (*portee)->fluxPiste = flux;
    if (!silencieux)
        SetTexteEtProgression(kLegendeLecture, longueur, 0);
    SetPosFlux(flux, 0);
    const uint8_t lzw = SetModeLZW(0);
    // Files too old to hold these fields are raw, and an MP3 track without a stored delay is
    // decoded with the default one.
    int32_t codage = kCodagePisteBrut;
    uint32_t parametre = kDelaiMP3Defaut;
    if (v >= kVersionCodage)
        codage = LitU8();
    if (v >= kVersionParametre)
        parametre = LitU32();
    Boolean ok = !DonneesEpuisees();
    if (ok && longueur > 0) {
        if (codage == kCodagePisteBrut)
            ok = LitBrut(flux, longueur, v < kVersionFrequence ? 2 : bits / 8, (int16_t)bits, v < kVersionFrequence,
                         silencieux);
        else
            ok = LitCode(flux, longueur, codage, codage == kCodagePisteMP3 ? parametre : 0, silencieux);
    }
    SetModeLZW(lzw);
    if (!silencieux)
        FermeProgression(0);
    // The stream is left at its first sample, as the chunks have moved it to the end.
    SetPosFlux(flux, 0);
    if (!ok)
        SignaleDonneesEpuisees();
    return ok;
}
