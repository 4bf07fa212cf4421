// Processing of digital-track audio, as range operations on one stream
// and as menu commands over the selected tracks. Audio is never loaded
// whole: each pass streams the range through one or two buffers of the
// preferred size, under the audio-data lock from the first read to the
// last write. The command settings live for the run only.
#include "BreTraitementsPiste.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreCurseurs.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreEditionPiste.h"
#include "BreAffichageExportAudio.h"
#include "BreExportPiste.h"
#include "BreFiles.h"
#include "BreImportAudio.h"
#include "BreImportFichierAudio.h"
#include "BreImportPisteNumerique.h"
#include "BreItems.h"
#include "BreMarqueursPisteNumerique.h"
#include "BreOggEncodage.h"
#include "BrePotard.h"
#include "BreProgression.h"
#include "BreScrapAudio.h"
#include "BreVerrous.h"
#include "Flux.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "PisteNumerique.h"
#include "Portees.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "TempoMaps.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

enum {
    // In bytes, the floor under the preferred buffer size: 16384 bytes hold 4096 samples in 32-bit
    // form.
    kTamponMinimal = 16384,
    kLegendeTraitement = 13,
    kLegendeVolume = 16,
    kLegendeFondu = 17,
    kLegendeRenverse = 18,
    kLegendeInverse = 19,
    kLegendeOffset = 20,
    kChaineMemoire = 405,
    kCurseurOccupe = 39,
    kCurseurFleche = 40,
    kPorteeEntiere = 512,
    kRafraichitTout = 15
};

// Action codes given to PrepareUndo or PrepareUndoPortee, one for each kind of processing.
enum {
    kUndoTemps = 123,
    kUndoInverse = 126,
    kUndoRenverse = 127,
    kUndoOffset = 128,
    kUndoVolume = 129,
    kUndoFondu = 130
};

static const OSType kTagTravail = TELO_FOURCC('m', 'v', 'p', 'n');

// Shared by the dialogs, which write it when confirmed, and by the operations, which read it while
// they run; a command passes its parameters through here and not as arguments.
static ReglagesTraitementsPiste sReglages;
static Boolean sReglagesPrets = false;

// The starting values amount to a volume of 100 percent (a factor of 1.0), a straight fade down to
// 20 percent, an insertion of 1000 milliseconds, and bar 1, beat 1 as the target.
void InitReglagesTraitementsPiste(void)
{
    sReglages.volume = 100;
    sReglages.normalise = 0;
    sReglages.fondu = 20;
    sReglages.fonduDescendant = 1;
    sReglages.fonduExponentiel = 0;
    sReglages.modeTemps = 0;
    sReglages.dureeTemps = 1000;
    sReglages.mesureCible = 1;
    sReglages.tempsCible = 1.0f;
    sReglagesPrets = true;
}

// Hands out the live record, not a copy, filled on first use. A change made through the pointer is
// what the next operation reads.
ReglagesTraitementsPiste *GetReglagesTraitementsPiste(void)
{
    if (!sReglagesPrets)
        InitReglagesTraitementsPiste();
    return &sReglages;
}

// A size in bytes, not samples: Operation divides it by 4 and RenverseFlux by the width of a
// sample.
static int32_t TailleTampon(void)
{
    return Prefs.tailleBufferNumerique >= kTamponMinimal ? Prefs.tailleBufferNumerique : kTamponMinimal;
}

// At or above 2^31 the largest value, below -2^31 the smallest, otherwise
// truncated toward zero.
static inline int32_t Sature(double x)
{
    // Clamped first, so that the conversion never overflows: what lies
    // between 2^31 - 1 and 2^31 truncates to 2^31 - 1 either way. Written
    // without branches, the loops below vectorise.
    return (int32_t)std::min(std::max(x, -2147483648.0), 2147483647.0);
}

// The range clamped to the stream: false when it is empty.
static Boolean Borne(int16_t flux, uint32_t premier, int32_t *fin)
{
    const uint32_t longueur = GetTailleFlux(flux);
    // Tested before the casts below: as an unsigned number, -1 would be 4294967295 and would be
    // clamped to the whole stream instead of being refused.
    if (*fin < 0)
        return false;
    // The length is converted to signed only when it is smaller than a non-negative 32-bit end, so
    // it fits even though streams are measured in unsigned numbers.
    if ((uint32_t)*fin > longueur)
        *fin = (int32_t)longueur;
    return premier < (uint32_t)*fin;
}

// One work buffer; null (after the alert) when memory is short.
static int32_t *Tampon(int32_t octets)
{
    // The caller owns the block and gives it back with DisposePtrMem.
    int32_t *t = (int32_t *)NewPtrMem(octets, kTagTravail);
    if (!t)
        ErreurGraveStr(kChaineMemoire);
    return t;
}

// A 16-bit stream's block in its 32-bit form and back, as the stream layer
// converts it (the sample in the top half; the top half kept), in loops the
// compiler vectorises.
static int32_t Lit32(int16_t flux, uint32_t p, int32_t *tampon, int16_t *natif, int32_t n)
{
    // Without a native buffer the stream layer does the conversion itself; Operation supplies one
    // for 16-bit streams only.
    if (!natif)
        return ReadFlux32bPosition(flux, p, tampon, n);
    const int32_t lus = ReadFluxNatifPosition(flux, p, natif, n);
    // The shift is made on an unsigned value because shifting a negative signed one left was long
    // undefined: 0x1234 becomes 0x12340000, and -1 becomes -65536. A count of zero or less skips
    // the loop and reaches the caller unchanged.
    for (int32_t i = 0; i < lus; i++)
        tampon[i] = (int32_t)((uint32_t)(int32_t)natif[i] << 16);
    return lus;
}

static int32_t Ecrit32(int16_t flux, uint32_t p, const int32_t *tampon, int16_t *natif, int32_t n)
{
    if (!natif)
        return WriteFlux32bPosition(flux, p, tampon, n);
    // The low 16 bits are dropped without rounding, so values go down to the next 16-bit step:
    // 0x1234FFFF gives 0x1234 and -65537 gives -2. A sample that was read and not changed comes
    // back exactly.
    for (int32_t i = 0; i < n; i++)
        natif[i] = (int16_t)(tampon[i] >> 16);
    return WriteFluxNatifPosition(flux, p, natif, n);
}

// A front-to-back pass: every block is read, given to `traite` and, when
// `ecrit`, written back. False when the user stopped it. `natif`, for a
// 16-bit stream, holds the block in the stream's own form.
template <typename F>
static Boolean Passe(int16_t flux, uint32_t premier, uint32_t fin, int32_t *tampon, int16_t *natif, int32_t parBloc,
                     Boolean ecrit, Boolean abandon, F traite)
{
    for (uint32_t p = premier; p < fin;) {
        // Tested between blocks, so a stop never splits one, but the blocks already written keep
        // their new values; going back to the old audio is left to the undo prepared by the
        // command.
        if (abandon && TesteAbandonUtilisateur())
            return false;
        const int32_t n = (int32_t)std::min<uint32_t>((uint32_t)parBloc, fin - p);
        const int32_t lus = Lit32(flux, p, tampon, natif, n);
        // A read that brings nothing, like a short write below, ends the pass with true: false is
        // kept for a stop by the user, which also ends the walk over the other tracks.
        if (lus <= 0)
            return true;
        traite(tampon, lus);
        if (ecrit && Ecrit32(flux, p, tampon, natif, lus) != lus)
            return true;
        // Advances by what was really read, so a short block is followed by a read from the right
        // place.
        p += (uint32_t)lus;
        // Counted from the start of the range, to match the total given to SetTexteEtProgression.
        // This call can stop the pass even when `abandon` is false, and it comes after the block
        // is written.
        if (ProgressionAnnulee(p - premier, 0))
            return false;
    }
    return true;
}

// The shared frame of the block operations: the clamp, the progress
// caption, the buffer and the lock.
template <typename F>
static Boolean Operation(int16_t flux, uint32_t premier, int32_t fin, int16_t legende, F corps)
{
    // An empty range counts as done, so a track that ends before the selection does not stop the
    // tracks after it.
    if (!Borne(flux, premier, &fin))
        return true;
    const int32_t octets = TailleTampon();
    int32_t *tampon = Tampon(octets);
    // Half the bytes for the same number of samples: 16384 bytes of 32-bit samples pair with 8192
    // bytes of 16-bit ones, 4096 samples each. It is not requested when the first buffer failed,
    // which avoids a second alert.
    int16_t *natif = tampon && GetNbBitsFlux(flux) == 16 ? (int16_t *)(void *)Tampon(octets / 2) : nullptr;
    // Here the native buffer is null in either case, so the 32-bit one is the only block to give
    // back.
    if (!tampon || (GetNbBitsFlux(flux) == 16 && !natif)) {
        DisposePtrMem((Ptr)tampon);
        return true;
    }
    SetTexteEtProgression(legende, (uint32_t)fin - premier, 0);
    // Taken after both allocations, so the memory alert is not shown while the lock is held. It
    // spans the whole of `corps`: an operation that measures first and then writes works on the
    // same audio in both passes.
    EntreSectionAudio();
    // `corps` receives the block size in samples and the clamped end, which it must use in place
    // of the end the caller gave.
    const Boolean suite = corps(tampon, natif, octets / 4, (uint32_t)fin);
    SortSectionAudio();
    FermeProgression(0);
    DisposePtrMem((Ptr)natif);
    DisposePtrMem((Ptr)tampon);
    return suite;
}

Boolean InversePhaseFlux(int16_t flux, uint32_t premier, int32_t fin)
{
    return Operation(flux, premier, fin, kLegendeInverse, [&](int32_t *t, int16_t *natif, int32_t parBloc, uint32_t f) -> Boolean {
        return Passe(flux, premier, f, t, natif, parBloc, true, true, [](int32_t *s, int32_t n) {
            // The smallest value has no positive counterpart in 32 bits, and negating it would
            // overflow. In a 16-bit stream, -32768 thus becomes 32767, while other samples are
            // negated exactly.
            for (int32_t i = 0; i < n; i++)
                s[i] = s[i] == INT32_MIN ? INT32_MAX : -s[i];
        });
    });
}

Boolean SupprimeOffsetFlux(int16_t flux, uint32_t premier, int32_t fin)
{
    return Operation(flux, premier, fin, kLegendeOffset, [&](int32_t *t, int16_t *natif, int32_t parBloc, uint32_t f) -> Boolean {
        // Kept as a double because a 32-bit sum could overflow from the second full-scale sample
        // on.
        double somme = 0;
        // This first pass only measures; nothing is written, so a stop here leaves the stream as
        // it was.
        if (!Passe(flux, premier, f, t, natif, parBloc, false, false, [&](int32_t *s, int32_t n) {
                for (int32_t i = 0; i < n; i++)
                    somme += s[i];
            }))
            return false;
        // The mean, in 32-bit scale and truncated toward zero: a constant shift of 3 in a 16-bit
        // stream gives 3 x 65536 = 196608. The division is defined because Borne has refused empty
        // ranges.
        const int32_t offset = (int32_t)(somme * (1.0 / (double)(f - premier)));
        // A mean of less than one unit either way truncates to 0, and the stream is then not
        // rewritten.
        if (offset == 0)
            return true;
        // The user's stop is not polled between blocks in this pass, though the progress call can
        // still end it. The subtraction is done in double and clamped, as removing a negative
        // offset can push a peak past the 32-bit range.
        return Passe(flux, premier, f, t, natif, parBloc, true, false, [offset](int32_t *s, int32_t n) {
            for (int32_t i = 0; i < n; i++)
                s[i] = Sature((double)s[i] - offset);
        });
    });
}

Boolean VolumeFlux(int16_t flux, uint32_t premier, int32_t fin)
{
    const ReglagesTraitementsPiste *r = GetReglagesTraitementsPiste();
    return Operation(flux, premier, fin, kLegendeVolume, [&](int32_t *t, int16_t *natif, int32_t parBloc, uint32_t f) -> Boolean {
        // The setting is a percentage, so 50 halves the samples. When normalising, this value is
        // replaced by one drawn from the peak of the range.
        double facteur = r->volume * 0.01;
        if (r->normalise) {
            // Measured in double so that the magnitude of the smallest sample, 2147483648, is
            // held. With a peak of 16384 in a 16-bit stream and a volume of 100, the factor
            // becomes 32767 / 16384, about 1.99994, and the peak lands on 32767. A silent range
            // has a peak of 0 and takes a factor of 1.0, which avoids dividing by zero.
            double crete = 0;
            if (!Passe(flux, premier, f, t, natif, parBloc, false, true, [&](int32_t *s, int32_t n) {
                    for (int32_t i = 0; i < n; i++)
                        crete = std::max(crete, std::fabs((double)s[i]));
                }))
                return false;
            // The peak lands on the percentage of 32767 x 65536.
            facteur = crete > 0 ? r->volume * 21474181.12 / crete : 1.0;
        }
        // Just the factor is reduced to single precision; each product is still computed in double
        // before Sature clamps it, which matters as soon as the factor exceeds 1.
        const float g = (float)facteur;
        return Passe(flux, premier, f, t, natif, parBloc, true, true, [g](int32_t *s, int32_t n) {
            for (int32_t i = 0; i < n; i++)
                s[i] = Sature((double)s[i] * g);
        });
    });
}

Boolean FonduFlux(int16_t flux, uint32_t premier, int32_t fin)
{
    const ReglagesTraitementsPiste *r = GetReglagesTraitementsPiste();
    return Operation(flux, premier, fin, kLegendeFondu, [&](int32_t *t, int16_t *natif, int32_t parBloc, uint32_t f) -> Boolean {
        // The far level is kept at 0.1 percent or more. At zero, the exponential form would divide
        // by zero on the way up, and on the way down would silence everything after the first
        // sample.
        const double p = std::max(r->fondu * 0.01, 0.001);
        const double debut = r->fonduDescendant ? 1.0 : p, bout = r->fonduDescendant ? p : 1.0;
        const double n = (double)(f - premier);
        const Boolean exponentiel = r->fonduExponentiel != 0;
        // A ratio to multiply by or a step to add, once per sample. From 1.0 to 0.2 over 1000
        // samples the step is -0.0008 and the ratio about 0.99839. The far level would be reached
        // one sample after the range: the last sample of the straight fade gets 0.2008.
        const double pas = exponentiel ? std::pow(bout / debut, 1.0 / n) : (bout - debut) / n;
        // Lives outside the block function so that the ramp continues from one block to the next;
        // were it reset for each block, the gain would jump at every boundary.
        double gain = debut;
        return Passe(flux, premier, f, t, natif, parBloc, true, true, [&](int32_t *s, int32_t nb) {
            double g = gain;
            if (exponentiel) {
                for (int32_t i = 0; i < nb; i++, g *= pas)
                    s[i] = Sature((double)s[i] * g);
            } else {
                for (int32_t i = 0; i < nb; i++, g += pas)
                    s[i] = Sature((double)s[i] * g);
            }
            // Stores the gain due for the first sample of the next block.
            gain = g;
        });
    });
}

// A block of n samples of w bytes each turned round in place.
static void RetourneBloc(uint8_t *s, int32_t n, int32_t w)
{
    if (w == 2) {
        std::reverse((int16_t *)(void *)s, (int16_t *)(void *)s + n);
        return;
    }
    if (w == 4) {
        std::reverse((int32_t *)(void *)s, (int32_t *)(void *)s + n);
        return;
    }
    // Other widths, such as the 3 bytes of a 24-bit sample, are exchanged byte by byte between two
    // samples. The order of bytes inside each sample is kept, so the values stay intact.
    for (int32_t i = 0, j = n - 1; i < j; i++, j--)
        for (int32_t k = 0; k < w; k++)
            std::swap(s[i * w + k], s[j * w + k]);
}

// The samples move in the stream's own form (a reversal changes no value),
// so a 16-bit track's temporary file holds 2 bytes a sample, in blocks of
// the whole work buffer.
Boolean RenverseFlux(int16_t flux, uint32_t premier, int32_t fin)
{
    if (!Borne(flux, premier, &fin))
        return true;
    const uint32_t n = (uint32_t)fin - premier;
    const int16_t bits = GetNbBitsFlux(flux);
    const int32_t w = bits >= 8 && bits <= 32 ? bits / 8 : 2;
    const int32_t octets = TailleTampon();
    // Whole samples only: a 16384-byte buffer holds 5461 samples of 3 bytes, and the byte left
    // over is not used.
    const int32_t parBloc = octets / w;
    uint8_t *bloc = (uint8_t *)(void *)Tampon(octets);
    // The count is capped before the multiplication so that the size in bytes fits 32 bits even at
    // 4 bytes a sample. A failed buffer gives 0, which takes the same way out as a temporary file
    // that could not be made.
    const int16_t temp = bloc ? TempNew("Actions", (int32_t)std::min<uint32_t>(n, INT32_MAX / 4) * w) : 0;
    if (temp <= 0) {
        DisposePtrMem((Ptr)bloc);
        return true;
    }
    // Each sample counts twice, once on its way to the temporary file and once on its way back. A
    // range is shorter than 2^31 samples, so the doubled total still fits.
    SetTexteEtProgression(kLegendeRenverse, 2 * n, 0);
    EntreSectionAudio();
    // From the end toward the start, each block turned round, into the
    // temporary file; a stop here leaves the stream as it was.
    Boolean suite = true, complet = true;
    uint32_t fait = 0;
    // With 10 samples in blocks of 4, the reads cover 6 to 9, 2 to 5, then 0 and 1. Each block
    // being turned round, the file holds 9 down to 0 and can be copied back from front to back.
    for (uint32_t reste = n; reste > 0 && suite && complet;) {
        const int32_t nb = (int32_t)std::min<uint32_t>((uint32_t)parBloc, reste);
        reste -= (uint32_t)nb;
        const int32_t lus = ReadFluxNatifPosition(flux, premier + reste, bloc, nb);
        RetourneBloc(bloc, std::max(lus, 0), w);
        // A short read or write ends the loop and rules out the copy back, so an incomplete file
        // is not laid over the stream.
        complet = lus == nb && TempWrite(bloc, w, nb, temp) == nb;
        fait += (uint32_t)nb;
        suite = !ProgressionAnnulee(fait, 0);
    }
    // The copy back always completes once begun.
    if (suite && complet && TempSetPos(temp, 0) == 0) {
        for (uint32_t p = premier; p < (uint32_t)fin;) {
            const int32_t nb = (int32_t)std::min<uint32_t>((uint32_t)parBloc, (uint32_t)fin - p);
            if (TempRead(bloc, w, nb, temp) != nb || WriteFluxNatifPosition(flux, p, bloc, nb) != nb)
                break;
            p += (uint32_t)nb;
            fait += (uint32_t)nb;
            // A stop is just noted here, without leaving the loop: half a copy would mix reversed
            // and original audio. The false returned then keeps CommandeSelection from going on to
            // the next track.
            if (ProgressionAnnulee(fait, 0))
                suite = false;
        }
    }
    SortSectionAudio();
    FermeProgression(0);
    TempDispose(temp);
    DisposePtrMem((Ptr)bloc);
    return suite;
}

// Looks outward from the index, one sample to each side per turn, for the nearest change of sign,
// and returns its position.
int32_t CherchePassageZero(int16_t flux, int32_t index)
{
    const int32_t longueur = (int32_t)std::min<uint32_t>(GetTailleFlux(flux), INT32_MAX);
    // An index outside the stream comes back unchanged, including one equal to the length, which
    // is a normal place for the end of a selection.
    if (index < 0 || index >= longueur)
        return index;
    int32_t s = 0;
    EntreSectionAudio();
    ReadFlux32bPosition(flux, (uint32_t)index, &s, 1);
    // Two classes only: above zero, and zero or below. Going from a positive sample to 0 is
    // therefore a crossing, while going from 0 to a negative one is not.
    const Boolean positif = s > 0;
    int32_t droite = index + 1, gauche = index - 1, resultat = index;
    // The left side is looked at second and overwrites the right, so it wins at equal distance. In
    // a silent stream both sides run out and the index itself is returned; the lock is held for
    // the whole search.
    while (droite < longueur || gauche >= 0) {
        // Equal to the index means nothing found this turn.
        int32_t r = index, v = 0;
        if (droite < longueur) {
            ReadFlux32bPosition(flux, (uint32_t)droite, &v, 1);
            if ((v > 0) != positif)
                r = droite;
            droite++;
        } else if (s != 0) {
            // When this side runs out first and the starting sample is not zero, the end of the
            // stream serves as the crossing. From index 2 in 100 positive samples, the left side
            // does the same and the third turn returns 0.
            r = longueur;
        }
        if (gauche >= 0) {
            ReadFlux32bPosition(flux, (uint32_t)gauche, &v, 1);
            if ((v > 0) != positif)
                r = gauche;
            gauche--;
        } else if (s != 0) {
            r = 0;
        }
        if (r != index) {
            resultat = r;
            break;
        }
    }
    SortSectionAudio();
    return resultat;
}

// ---------------------------------------------------------------------------
// The selection of the menu commands.

static Boolean Participe(PorteeHdl p)
{
    // An audio staff with a stream and no curve on display; the commands that process samples
    // leave other staves alone.
    return p && (*p)->type == kPortePisteAudio && (*p)->fluxPiste != 0 && (*p)->codeCourbeAffichee == 0;
}

// Filled by LitSelection. The times are common to all the staves, and BornesEchantillons turns
// them into samples for each one.
struct SelectionPistes {
    PartitionHdl partition;
    PorteeHdl premiere;
    // 100000 units make a second, so 150000 is 1.5 seconds.
    int32_t debut, fin; // 10 microseconds
    int32_t derniere;   // last selected staff index
};

static Boolean LitSelection(SDoc *doc, SelectionPistes *s)
{
    s->partition = doc ? doc->partitionCourante : nullptr;
    if (!s->partition || !GetSelectionAudio(s->partition, &s->premiere, &s->debut, &s->fin) || !s->premiere)
        return false;
    // Clamped to the last staff, because the loops over the selection index `portees` up to this
    // value.
    s->derniere = std::min<int32_t>((*s->partition)->selection.bottom, (*s->partition)->nbPortees - 1);
    return true;
}

static void BornesEchantillons(PorteeHdl p, const SelectionPistes &s, uint32_t *premier, int32_t *fin)
{
    // Converted for each staff because rates may differ: 1.5 seconds is 66150 samples at 44100 Hz
    // and 72000 at 48000 Hz.
    const int32_t d = std::max(0, DureeEnEchantillons(p, s.debut));
    int32_t f = std::max(0, DureeEnEchantillons(p, s.fin));
    // Only the end is clamped to the stream. The start can lie at or past it, so callers must
    // still check for an empty range.
    f = std::min<int32_t>(f, (int32_t)std::min<uint32_t>(GetTailleFlux((*p)->fluxPiste), INT32_MAX));
    *premier = (uint32_t)d;
    *fin = f;
}

Boolean EstSelectionPisteNumerique(PartitionHdl partition)
{
    SelectionPistes s;
    // The last staff is left unset here, which works because BornesEchantillons reads nothing but
    // the two times.
    s.partition = partition;
    if (!s.partition || !GetSelectionAudio(s.partition, &s.premiere, &s.debut, &s.fin) || !Participe(s.premiere))
        return false;
    uint32_t d;
    int32_t f;
    BornesEchantillons(s.premiere, s, &d, &f);
    return f > 0 && d < (uint32_t)f;
}

// The form shared by the operations on a stream. False means the user stopped and ends the walk
// over the tracks; an operation that had nothing to do returns true.
typedef Boolean (*OperationFlux)(int16_t flux, uint32_t premier, int32_t fin);

static void CommandeSelection(SDoc *doc, OperationFlux operation, int16_t action)
{
    SelectionPistes s;
    if (!LitSelection(doc, &s))
        return;
    uint32_t premier;
    int32_t fin;
    BornesEchantillons(s.premiere, s, &premier, &fin);
    SetCurseur(kCurseurOccupe);
    // Must come before the first operation, since the samples are rewritten in place.
    PrepareUndo(doc, kPorteeEntiere, action);
    SetTexteEtProgression(kLegendeTraitement, fin > (int32_t)premier ? (uint32_t)fin - premier : 0, 0);
    // A first track that shows a curve stops the walk before it starts.
    if (Participe(s.premiere)) {
        for (int32_t i = (*s.premiere)->index; i <= s.derniere; i++) {
            PorteeHdl p = (*s.partition)->portees[i];
            if (!Participe(p))
                continue;
            uint32_t d;
            int32_t f;
            // Recomputed for each track, as its rate and length may differ from those of the
            // first.
            BornesEchantillons(p, s, &d, &f);
            const Boolean suite = operation((*p)->fluxPiste, d, f);
            // Marked even after a stop, because blocks may already have been rewritten.
            MarquePorteeModifiee(p);
            if (!suite)
                break;
        }
    }
    FermeProgression(0);
    MarqueDocumentModifie(doc, 1);
    MetAJourFenetreDocument(doc, kRafraichitTout);
    SetCurseur(kCurseurFleche);
}

Boolean SauveSelectionPisteNumerique(SDoc *doc)
{
    SelectionPistes s;
    // A staff showing a curve is accepted here, unlike in the processing commands, since exporting
    // does not alter its samples.
    if (!LitSelection(doc, &s) || (*s.premiere)->type != kPortePisteAudio || !(*s.premiere)->fluxPiste)
        return false;
    uint32_t premier;
    int32_t fin;
    BornesEchantillons(s.premiere, s, &premier, &fin);
    if (fin <= 0 || premier >= (uint32_t)fin)
        return false;
    // The next staff pairs with the first when it is selected too and
    // holds audio of the same rate and width; the one placed further left
    // gives the left channel.
    PorteeHdl gauche = s.premiere, droite = nullptr;
    // The sample range computed from the first staff serves for both channels, which is why the
    // rates have to match.
    const int32_t suivante = (*s.premiere)->index + 1;
    if (s.derniere >= suivante && suivante < (*s.partition)->nbPortees) {
        PorteeHdl p = (*s.partition)->portees[suivante];
        if (p && (*p)->type == kPortePisteAudio && (*p)->fluxPiste &&
            GetFrequencePisteNumerique(p) == GetFrequencePisteNumerique(s.premiere) &&
            GetBitsPisteNumerique(p) == GetBitsPisteNumerique(s.premiere)) {
            droite = p;
            // With 20 for the first staff and -20 for the next, the next becomes the left channel;
            // equal values keep the first on the left.
            if ((*p)->niveaux[0] < (*s.premiere)->niveaux[0])
                std::swap(gauche, droite);
        }
    }
    return ExportePisteAudio((*gauche)->fluxPiste, droite ? (*droite)->fluxPiste : 0, premier, fin);
}

void RenverseSelectionPiste(SDoc *doc) { CommandeSelection(doc, RenverseFlux, kUndoRenverse); }

void InversePhaseSelection(SDoc *doc) { CommandeSelection(doc, InversePhaseFlux, kUndoInverse); }

void SupprimeOffsetSelection(SDoc *doc) { CommandeSelection(doc, SupprimeOffsetFlux, kUndoOffset); }

void VolumeSelection(SDoc *doc)
{
    SelectionPistes s;
    // The selection is checked before the dialog opens, and cancelling leaves no undo step. The
    // confirmed values reach VolumeFlux through the shared settings.
    if (LitSelection(doc, &s) && DialogueVolumePiste())
        CommandeSelection(doc, VolumeFlux, kUndoVolume);
}

void FonduSelection(SDoc *doc)
{
    SelectionPistes s;
    if (LitSelection(doc, &s) && DialogueFonduPiste())
        CommandeSelection(doc, FonduFlux, kUndoFondu);
}

void CaleSelectionPassageZero(SDoc *doc)
{
    SelectionPistes s;
    if (!LitSelection(doc, &s) || !Participe(s.premiere))
        return;
    SetTexteEtProgression(kLegendeTraitement, 0, 0);
    const int16_t flux = (*s.premiere)->fluxPiste;
    const uint32_t hz = GetFrequencePisteNumerique(s.premiere);
    // Each end is moved on its own to its nearest crossing. The audio is left as it is; what
    // changes is the selection.
    const int32_t d = CherchePassageZero(flux, std::max(0, DureeEnEchantillons(s.premiere, s.debut)));
    const int32_t f = CherchePassageZero(flux, std::max(0, DureeEnEchantillons(s.premiere, s.fin)));
    FermeProgression(0);
    // The rate divides the conversions back to time below.
    if (hz == 0)
        return;
    Partition *p = *s.partition;
    p->modeAudio = 1;
    // Widened to 64 bits because the product passes the 32-bit limit beyond 21474 samples. The
    // division truncates: sample 1000 at 44100 Hz gives 2267.
    p->debutAudio = (int32_t)((int64_t)d * 100000 / hz);
    p->finAudio = (int32_t)((int64_t)f * 100000 / hz);
    MarquePorteeModifiee(s.premiere);
    MarqueDocumentModifie(doc, 1);
    MetAJourFenetreDocument(doc, kRafraichitTout);
}

// The sample index of the target bar and beat in the track's samples.
static int32_t EchantillonCible(PartitionHdl partition, uint32_t hz)
{
    const ReglagesTraitementsPiste *r = GetReglagesTraitementsPiste();
    // Bars are typed from 1 and counted from 0 here; 0 or a negative bar gives the first one.
    const int32_t mesure = std::max<int32_t>(0, r->mesureCible - 1);
    double f = (double)r->tempsCible - 1.0;
    // A beat below 1 is raised by whole beats until it is no longer negative, which keeps its
    // fraction: 0.25 gives -0.75, then 0.25 into the first beat.
    while (f < 0)
        f += 1.0;
    const double b = std::floor(f);
    // The fraction of the beat in hundredths: beat 2.5 gives f = 1.5, hence beat index 1 and 50
    // hundredths.
    const int32_t centiemes = (int32_t)((f - b) * 100);
    const uint32_t ticks = GetTempsMesureTempsCentiemes(partition, mesure, (int32_t)b, centiemes);
    return TickToEchantillon(partition, hz, ConvertitTempsNoteEnJoue(partition, ticks, false));
}

Boolean AppliqueTempsPisteNumerique(SDoc *doc)
{
    SelectionPistes s;
    if (!LitSelection(doc, &s))
        return false;
    const ReglagesTraitementsPiste *r = GetReglagesTraitementsPiste();
    const int32_t premiere = (*s.premiere)->index;
    // One staff needs just its own undo; several are covered by a single undo step for the whole
    // document.
    if (s.derniere > premiere)
        PrepareUndo(doc, kPorteeEntiere, kUndoTemps);
    else
        PrepareUndoPortee(s.premiere, kUndoTemps);
    for (int32_t i = premiere; i <= s.derniere; i++) {
        PorteeHdl p = (*s.partition)->portees[i];
        if (!p || (*p)->type != kPortePisteAudio || !(*p)->fluxPiste)
            continue;
        const uint32_t hz = GetFrequencePisteNumerique(p);
        // Only the start of the selection places the edit; its end is not used.
        const int32_t position = std::max(0, DureeEnEchantillons(p, s.debut));
        // Milliseconds to samples at this track's rate: 1000 gives 44100 samples at 44100 Hz.
        int32_t d = (int32_t)((float)r->dureeTemps * (float)hz * 0.001);
        if (r->modeTemps == 0) {
            InsereEspacePisteNumerique(p, (uint32_t)position, (uint32_t)std::max(0, d), true);
        } else if (r->modeTemps == 1) {
            // Removes the time just before the selection start. When less than the duration lies
            // there, the removal is cut to what exists: position 1000 with 3000 samples asked
            // removes samples 0 to 999.
            int32_t q = position - d;
            if (q < 0) {
                q = 0;
                d = position;
            }
            if (d > 0)
                SupprimeDataPisteNumerique(p, (uint32_t)q, (uint32_t)d, true);
        } else {
            // Brings the audio at the selection start to the target. From position 1000, a target
            // of 1500 inserts 500 samples at 1000, and a target of 400 removes the 600 samples
            // from 400 on; equal positions change nothing.
            const int32_t t = std::max(0, EchantillonCible(s.partition, hz));
            if (position < t)
                InsereEspacePisteNumerique(p, (uint32_t)position, (uint32_t)(t - position), true);
            else if (position > t)
                SupprimeDataPisteNumerique(p, (uint32_t)t, (uint32_t)(position - t), true);
        }
        MarquePorteeModifiee(p);
    }
    // Done once after the loop, when all the tracks have their new lengths.
    MarqueMiseAJourPartition(s.partition, 7);
    ExecuteMiseAJourPartition(s.partition, 7);
    MetAJourFenetreDocument(doc, kRafraichitTout);
    MarqueDocumentModifie(doc, 1);
    return true;
}

void TempsPisteNumerique(SDoc *doc)
{
    SelectionPistes s;
    if (LitSelection(doc, &s) && DialogueTempsPiste())
        AppliqueTempsPisteNumerique(doc);
}

// ---------------------------------------------------------------------------
// The parameter dialogs: item 1 OK, item 2 cancel.

enum {
    kDialogueVolume = 1122,
    kDialogueFondu = 1123,
    kDialogueTemps = 1195,
    kItemOK = 1,
    kItemAnnuler = 2
};

// The caller owns the context, which must outlive the dialog and be closed with FermeDialogue. On
// null, the callers return at once without closing it.
static DialogPtr Ouvre(int16_t id, ContexteDialogue *contexte)
{
    DialogPtr d = OuvreDialogue(id, 2, true, false, true, contexte);
    if (d)
        SetDialogCancelItem(d, kItemAnnuler);
    return d;
}

Boolean DialogueVolumePiste(void)
{
    enum { kItemNormalise = 3, kItemVolume = 4 };
    ReglagesTraitementsPiste *r = GetReglagesTraitementsPiste();
    ContexteDialogue contexte;
    DialogPtr d = Ouvre(kDialogueVolume, &contexte);
    if (!d)
        return false;
    InstallePotardItem(d, kItemVolume, r->volume);
    int16_t item = 0;
    // The normalise item closes the dialog as OK does; the item that ended the loop decides which
    // of the two modes is stored.
    do
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
    while (item != kItemOK && item != kItemAnnuler && item != kItemNormalise);
    // The dial is read before FermeDialogue, while the dialog still exists; cancelling leaves the
    // previous settings in place.
    if (item != kItemAnnuler) {
        r->volume = GetShortPotard(d, kItemVolume);
        r->normalise = item == kItemNormalise;
    }
    FermeDialogue(&contexte);
    return item != kItemAnnuler;
}

Boolean DialogueFonduPiste(void)
{
    enum { kItemDescendant = 3, kItemMontant = 4, kItemNiveau = 5, kItemExponentiel = 6 };
    ReglagesTraitementsPiste *r = GetReglagesTraitementsPiste();
    ContexteDialogue contexte;
    DialogPtr d = Ouvre(kDialogueFondu, &contexte);
    if (!d)
        return false;
    InstallePotardItem(d, kItemNiveau, r->fondu);
    SetGroupeRadio(d, kItemDescendant, kItemMontant, r->fonduDescendant ? kItemDescendant : kItemMontant);
    SetValeurItem(d, kItemExponentiel, r->fonduExponentiel);
    int16_t item = 0;
    // Until OK, the choices live in the dialog's items alone, so cancelling needs nothing
    // restored.
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == kItemDescendant || item == kItemMontant)
            SetGroupeRadio(d, kItemDescendant, kItemMontant, item);
        else if (item == kItemExponentiel)
            InverseCaseItem(d, kItemExponentiel);
    } while (item != kItemOK && item != kItemAnnuler);
    if (item == kItemOK) {
        r->fondu = GetShortPotard(d, kItemNiveau);
        r->fonduDescendant = GetValeurItem(d, kItemDescendant) == 1;
        r->fonduExponentiel = GetValeurItem(d, kItemExponentiel) == 1;
    }
    FermeDialogue(&contexte);
    return item == kItemOK;
}

// A whole number typed into an item, read in 32 bits: a position or
// duration past 32767 keeps its value.
static int32_t LitLongItem(DialogPtr d, int16_t item)
{
    char texte[kTailleTexteItem] = "";
    GetTexteItem(d, item, texte);
    // Reading stops at the first character that is not part of the number, and a text without one
    // gives 0.
    const long v = strtol(texte, nullptr, 10);
    // Needed where `long` has 64 bits: 3000000000 becomes 2147483647 instead of wrapping to a
    // negative number.
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v;
}

Boolean DialogueTempsPiste(void)
{
    enum { kItemInsere = 3, kItemSupprime = 4, kItemDuree = 5, kItemDeplace = 6, kItemMesure = 7, kItemTemps = 8 };
    // The position in this table is the mode number that is stored and that
    // AppliqueTempsPisteNumerique tests, so the order must not change.
    static const int16_t kRadios[] = {kItemInsere, kItemSupprime, kItemDeplace};
    ReglagesTraitementsPiste *r = GetReglagesTraitementsPiste();
    ContexteDialogue contexte;
    DialogPtr d = Ouvre(kDialogueTemps, &contexte);
    if (!d)
        return false;
    int16_t mode = r->modeTemps >= 0 && r->modeTemps <= 2 ? r->modeTemps : 0;
    // Captures the mode by reference, so each call shows its current value and clears the other
    // two buttons.
    auto montreMode = [&]() {
        for (int16_t m = 0; m < 3; m++)
            SetValeurItem(d, kRadios[m], m == mode);
    };
    montreMode();
    SetLongItem(d, kItemDuree, r->dureeTemps);
    SetLongItem(d, kItemMesure, r->mesureCible);
    SetFloatItem(d, kItemTemps, r->tempsCible);
    int16_t item = 0;
    // Touching a field also picks the mode that uses it: bar or beat selects the move. The
    // duration serves both insertion and removal, so it changes the mode only when leaving the
    // move, and a chosen removal stays.
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == kItemInsere)
            mode = 0;
        else if (item == kItemSupprime)
            mode = 1;
        else if (item == kItemDeplace || item == kItemMesure || item == kItemTemps)
            mode = 2;
        else if (item == kItemDuree && mode == 2)
            mode = 0;
        montreMode();
    } while (item != kItemOK && item != kItemAnnuler);
    if (item == kItemOK) {
        r->modeTemps = mode;
        // A negative duration is stored as 0. The bar is kept as typed, since EchantillonCible
        // brings it into range.
        r->dureeTemps = std::max<int32_t>(0, LitLongItem(d, kItemDuree));
        r->mesureCible = LitLongItem(d, kItemMesure);
        r->tempsCible = GetFloatItem(d, kItemTemps);
    }
    FermeDialogue(&contexte);
    return item == kItemOK;
}

// ---------------------------------------------------------------------------
// The menu.

void CommandePiste(SDoc *doc, int16_t item)
{
    // The cases are the item positions in the menu, so moving an item means renumbering here.
    // Positions 4, 6 and 9 have no command and fall to the default.
    switch (item) {
    case 1: AjouteMarqueurCurseur(doc); break;
    case 2: AllerMarqueurSuivant(doc); break;
    case 3: SupprimeTousMarqueurs(doc); break;
    case 5: ImporteFichierAudio(doc); break;
    case 7: SauveSelectionPisteNumerique(doc); break;
    case 8: EditeSelectionPisteNumerique(doc); break;
    case 10: TempsPisteNumerique(doc); break;
    case 11: CaleSelectionPassageZero(doc); break;
    case 12: RenverseSelectionPiste(doc); break;
    case 13: InversePhaseSelection(doc); break;
    case 14: VolumeSelection(doc); break;
    case 15: FonduSelection(doc); break;
    case 16: SupprimeOffsetSelection(doc); break;
    default: break;
    }
}
