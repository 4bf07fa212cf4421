// The sample editor's kernels. Every frame index is checked against the
// frame count the record's header gives and the bytes its handle holds, so
// a loop or range from a damaged instrument file never reads outside it.
#include "BreNoyauxSample.h"

#include "BreDialogue.h"
#include "BreDriverSortie.h"
#include "BreItems.h"
#include "BreNomsNotes.h"
#include "Dialogs.h"
#include "Memory.h"
#include "SCVTDGIT.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const OSType kTagEnveloppe1 = TELO_FOURCC('t', 'e', 'v', '1');
const OSType kTagEnveloppe2 = TELO_FOURCC('t', 'e', 'v', '2');
const OSType kTagReechantillonnage = TELO_FOURCC('t', 'm', 'p', 'e');

// The kernels' own pitch constants (note 0 and the semitone).
const double kNoteZeroNoyaux = 8.17580125;
const double kDemiTonNoyaux = 1.05946309;
// The tuning dialog's, to full precision.
const double kNoteZero = 8.175798915643707;
const double kDemiTon = 1.0594630943592953;
// Set just under kNoteZero, so the exact frequency of note 0 still goes through the logarithm in
// NoteFrequence.
const double kSeuilNoteZero = 8.17579891564132;

// PeriodeFondamentale tries lags 11 to 1347 and sums 1348 differences for each, so it reads x[0]
// to x[2694]. At 44100 Hz these lags span about 4009 Hz down to 32.7 Hz.
const int32_t kPremierDecalage = 11;
const int32_t kDernierDecalage = 1347;
const int32_t kTermesDifference = 1348;
const int32_t kPas10ms = 440; // frames of 10 ms at 44100 Hz
// An octave no pitch has: FormateNomNote then always writes the octave.
const int16_t kOctaveJamaisOmise = 99;

// The frames a 16-bit record really holds: its count, cut to its bytes.
int32_t Frames16(Handle h)
{
    if (!h || !*h || GetTailleHandle(h) < kEnteteEchantillonDgit)
        return 0;
    const EchantillonDgit e = LitEnteteEchantillon(h);
    // Any other width counts as no frames, which makes the 16-bit kernels stop. A header
    // announcing 1000 frames over 1500 bytes of data gives 750.
    if (e.nbBits != 16)
        return 0;
    const Size place = (GetTailleHandle(h) - kEnteteEchantillonDgit) / 2;
    return (int32_t)std::min<Size>(std::min<Size>(e.longueur, place), INT32_MAX);
}

// Nothing is checked here; callers get the frame count from Frames16 and stay below it.
int16_t *Donnees16(Handle h)
{
    return (int16_t *)(void *)(*h + kEnteteEchantillonDgit);
}

// The limit is applied before the cast, since converting an out-of-range double to int16_t is
// undefined.
int16_t Borne16(double v)
{
    return (int16_t)std::max(-32768.0, std::min(32767.0, v));
}

// Period in whole frames at 44100 Hz, truncated: note 69 is 440 Hz, 100.2 frames, so 100.
int32_t PeriodeDeNote(int32_t racine)
{
    return (int32_t)(44100.0 / (kNoteZeroNoyaux * std::pow(kDemiTonNoyaux, racine)));
}

// One rate of MesureDecroissance over envelope steps k = a .. fin - 1.
int16_t RateEnveloppe(const int32_t *E, int32_t a, int32_t fin, int32_t c)
{
    // Least-squares slope of a line forced through the point (c, E[c]), while m collects the peak
    // level of the range.
    float sxy = 0, sxx = 0;
    int32_t m = 0;
    for (int32_t k = a; k < fin; k++) {
        sxy += (float)(E[k] - E[c]) * (float)(k - c);
        sxx += (float)(k - c) * (float)(k - c);
        m = std::max(m, E[k]);
    }
    // With step c alone in the range there is no slope to measure.
    if (sxx == 0)
        return 0;
    const float pente = sxy / sxx;
    // A level that holds or rises has no decay; the negated test also catches NaN.
    if (!(pente < 0))
        return 0;
    // Steps of 10 ms the peak would take to fall to zero at this slope. A peak of 8000 falling 100
    // a step gives t = 80 and a rate of 16000 / 80 = 200, before the upper limit.
    const float t = (float)m / -pente;
    if (t == 0)
        return kMaxRateDecroissance;
    const float r = std::trunc(16000.0f / t);
    return (int16_t)std::max(0.0f, std::min((float)kMaxRateDecroissance, r));
}

} // namespace

// The root note is read as a signed byte. The period counts frames at 44100 Hz whatever rate the
// record states, so it fits a copy at that rate.
int32_t PeriodeRacine(Handle copie)
{
    return PeriodeDeNote((int8_t)LitEnteteEchantillon(copie).noteRacine);
}

// Looks for two falling zero crossings i < j whose surroundings, P frames on either side, differ
// least; the loop runs from i to j. False means no usable frames, a range shorter than the root
// period, or no memory. True with both ends at debut means that no loop was found. arretPrecoce
// changes the speed, not the result.
Boolean ChercheBoucleSommes(Handle copie, int32_t debut, int32_t fin, int32_t *debutBoucle, int32_t *finBoucle,
                            Boolean arretPrecoce)
{
    const int32_t F = Frames16(copie);
    if (F == 0)
        return false;
    debut = std::max(0, debut);
    fin = std::min(fin, F);
    const int32_t L = std::min(fin - debut, (int32_t)kLongueurMaxBoucle);
    const int32_t P = PeriodeRacine(copie);
    if (L <= 0 || P > L)
        return false;
    const int16_t *x = Donnees16(copie) + debut;
    *debutBoucle = debut;
    *finBoucle = debut;
    // The shortest range that leaves room for a start is 3P + 41 frames: with P = 100, 340 frames
    // stop here and 341 go on.
    if (P + 20 >= L - 2 * P - 20)
        return true;

    // The falling zero crossings once, in order.
    int32_t *passages = (int32_t *)(void *)NewPtrMem((Size)L * (Size)sizeof(int32_t), TELO_FOURCC('t', 'b', 'c', 'l'));
    if (!passages)
        return false;
    int32_t nb = 0;
    // These bounds keep each window of 2P frames around a crossing at least 20 frames inside the
    // range, so the sums below need no index checks.
    for (int32_t k = P + 20; k <= L - P - 21; k++)
        if (x[k] >= 0 && x[k + 1] < 0)
            passages[nb++] = k;

    const int32_t deuxP = 2 * P;
    const int64_t kBloc = 64;
    // A pair whose sum exceeds this starting value is not accepted.
    int64_t meilleur = (1 << 28) - 1;
    int32_t meilleurDebut = 0, meilleureLongueur = 0;
    bool trouve = false;
    for (int32_t a = 0; a < nb && passages[a] <= L - 2 * P - 21; a++) {
        const int32_t i = passages[a];
        const int16_t *u = x + i - P;
        for (int32_t b = a + 1; b < nb; b++) {
            const int32_t j = passages[b];
            // A loop is at least 20 frames long.
            if (j < i + 20)
                continue;
            const int16_t *v = x + j - P;
            int64_t d = 0;
            if (arretPrecoce) {
                // Summed by blocks, so the inner sum stays a plain loop; a
                // sum past the best can only grow, and a tie must still win.
                for (int32_t k0 = 0; k0 < deuxP && d <= meilleur; k0 += (int32_t)kBloc) {
                    const int32_t k1 = std::min(deuxP, k0 + (int32_t)kBloc);
                    // 64 differences of at most 65535 make about 4.2 million, so a block fits in
                    // 32 bits; the total is kept in 64.
                    int32_t s = 0;
                    for (int32_t k = k0; k < k1; k++)
                        s += std::abs((int32_t)u[k] - (int32_t)v[k]);
                    d += s;
                }
            } else {
                for (int32_t k = 0; k < deuxP; k++)
                    d += std::abs((int32_t)u[k] - (int32_t)v[k]);
            }
            // A tie goes to the later pair, so for one start the longer loop wins.
            if (d <= meilleur) {
                meilleur = d;
                meilleurDebut = i;
                meilleureLongueur = j - i;
                trouve = true;
            }
        }
    }
    DisposePtrMem((Ptr)passages);
    // Crossings are counted from debut and become frames of the record here.
    if (trouve) {
        *debutBoucle = debut + meilleurDebut;
        *finBoucle = *debutBoucle + meilleureLongueur;
    }
    return true;
}

Boolean ChercheBoucle(Handle copie, int32_t debut, int32_t fin, int32_t *debutBoucle, int32_t *finBoucle)
{
    return ChercheBoucleSommes(copie, debut, fin, debutBoucle, finBoucle, true);
}

// Levels are averaged over blocks of four root periods, resampled to a 10 ms grid, and turned into
// one rate for debut to fin and one for the rest. Both outputs are left unwritten when the sample
// is too short or memory runs out, so the caller must set them beforehand.
void MesureDecroissance(Handle copie, int32_t debut, int32_t fin, int16_t *premier, int16_t *second)
{
    const int32_t F = Frames16(copie);
    const int32_t P = PeriodeRacine(copie);
    if (P <= 0 || (int64_t)F <= 4 * (int64_t)P)
        return;
    const int16_t *x = Donnees16(copie);
    // Rounded up, yet the last block still ends inside the data. For F = 10000 and P = 100, K is
    // 96 and block 95 covers frames 9500 to 9899.
    const int32_t K = (F - 4 * P + P - 1) / P; // blocks b = 0, P, 2P .. below F - 4P
    const int32_t N = (F + kPas10ms - 1) / kPas10ms;
    int32_t *A = (int32_t *)(void *)NewPtrMemClear((Size)K * 4, kTagEnveloppe1);
    int32_t *E = (int32_t *)(void *)NewPtrMemClear((Size)N * 4, kTagEnveloppe2);
    if (!A || !E) {
        DisposePtrMem((Ptr)A);
        DisposePtrMem((Ptr)E);
        return;
    }
    for (int32_t k = 0; k < K; k++) {
        int64_t s = 0;
        const int16_t *b = x + (int64_t)k * P;
        for (int32_t i = 0; i < 4 * P; i++)
            s += std::abs((int32_t)b[i]);
        A[k] = (int32_t)(s / (4 * P));
    }
    for (int32_t m = 0; m < N; m++) {
        // Position of grid step m counted in blocks. With P = 100, step 3 is frame 1320, so q =
        // 13.2 and the level is 0.8 of block 13 plus 0.2 of block 14; blocks past the last count
        // as 0.
        const double q = (double)kPas10ms * m / P;
        const int32_t k = (int32_t)q;
        const double f = q - k;
        E[m] = (int32_t)((k < K ? (1 - f) * A[k] : 0) + (k + 1 < K ? f * A[k + 1] : 0));
    }
    const int32_t a = std::max(0, debut) / kPas10ms;
    const int32_t z = std::max(0, fin) / kPas10ms;
    int16_t r1 = 0, r2 = 0;
    // fin may lie past the last grid step, so both the range and its centre are cut to the table.
    if (z > a && a < N)
        r1 = RateEnveloppe(E, a, std::min(z, N), std::min((a + z) / 2, N - 1));
    if (z < N)
        r2 = RateEnveloppe(E, z, N, (z + N) / 2);
    *premier = r1;
    *second = r2;
    DisposePtrMem((Ptr)A);
    DisposePtrMem((Ptr)E);
}

// The gain slides from 1 to the target over the range, then back to 1 by the end of the record, so
// no step is heard at fin. At 50 percent over frames 0 to 100 of 300, frame 50 gets 0.75, frame
// 100 gets 0.5 and frame 200 is back at 0.75.
void AppliqueRampeNiveau(Handle copie, int32_t debut, int32_t fin, int32_t pourcent)
{
    const int32_t F = Frames16(copie);
    // An empty range (the insertion point) only ramps back after it.
    if (F == 0 || debut < 0 || fin < debut)
        return;
    int16_t *x = Donnees16(copie);
    const double p = pourcent * 0.01;
    double gain = 1;
    // An empty range would divide by zero here; its gain starts directly at the target in the
    // second part.
    const double pas = fin > debut ? (p - 1) / (fin - debut) : 0;
    for (int32_t k = debut; k < std::min(F, fin); k++) {
        // Percentages above 100 can push a frame past 16 bits, hence the limit.
        x[k] = Borne16(std::trunc(x[k] * gain));
        gain += pas;
    }
    if (fin < F) {
        gain = p;
        const double retour = (1 - p) / (F - fin);
        for (int32_t k = fin; k < F; k++) {
            x[k] = Borne16(std::trunc(x[k] * gain));
            gain += retour;
        }
    }
}

// Crossfades the loop's end with the frames before its start, so that the jump from fin back to
// debut continues smoothly. The frames after fin are then blended from the loop's start back to
// their own content, so that leaving the loop is smooth too.
void FonduBoucle(Handle copie, int32_t debut, int32_t fin, int32_t pourcent)
{
    const int32_t F = Frames16(copie);
    if (debut < 0 || fin <= debut || fin > F)
        return;
    int16_t *x = Donnees16(copie);
    // Full strength is the loop length or half of debut, whichever is less: debut 1000 and fin
    // 3000 at 100 percent give 500 frames. The product is formed in 64 bits.
    int32_t n = (int32_t)((int64_t)std::min(fin - debut, debut / 2) * pourcent / 100);
    n = std::max(n, 2);
    // Frames before the first one do not exist, and the fade must not reach
    // past the loop's own start.
    n = std::min(n, std::min(debut, fin - debut));
    // A loop starting at frame 0 has nothing before it to fade in.
    if (n <= 0)
        return;
    // The weight of the lead-in grows from 0 to (n - 1) / n. As n does not exceed the loop length,
    // the frames written lie at or after debut and the lead-in is read unaltered.
    for (int32_t j = 0; j < n; j++) {
        const float g = std::min((float)j / (float)n, 1.0f);
        const double v = (double)((float)x[debut - n + j] * g) + (double)((float)x[fin - n + j] * (1 - g));
        x[fin - n + j] = Borne16(std::trunc((float)v));
    }
    // Frame fin becomes a copy of frame debut, and the share of the loop start then shrinks to 1 /
    // n.
    for (int32_t k = 0; k < n && fin + k < F; k++) {
        const float h = std::max(1 - (float)k / (float)n, 0.0f);
        const double v = (double)((float)x[fin + k] * (1 - h)) + (double)((float)x[debut + k] * h);
        x[fin + k] = Borne16(std::trunc((float)v));
    }
}

// Puts the frames of an edited copy back into the target in the target's own width, rate and
// packing. The target keeps its header apart from the length, and a failure before the final copy
// leaves its frames as they were.
void RecopieSampleTraite(Handle copie, Handle cible)
{
    if (!copie || !cible || GetTailleHandle(cible) < kEnteteEchantillonDgit)
        return;
    const EchantillonDgit ec = LitEnteteEchantillon(copie);
    const EchantillonDgit et = LitEnteteEchantillon(cible);
    // Only plain and big-endian frames can be written in place; a target
    // in a compressed packing is left alone.
    if (et.compactage != 0 && et.compactage != kCompacteGrandBoutien)
        return;
    Handle resultat = copie;
    // A converted record belongs to this function and is freed on each later exit; copie remains
    // the caller's.
    if (ec.nbBits != et.nbBits || ec.frequence != et.frequence || ec.compactage != et.compactage) {
        resultat = CvtBuffDugit(copie, et.nbBits, et.frequence, et.compactage);
        if (!resultat)
            return;
    }
    const EchantillonDgit er = LitEnteteEchantillon(resultat);
    const Size octets = (Size)er.longueur * er.nbBits / 8;
    // The length in the header must be covered by the bytes present before anything is copied from
    // it.
    if (octets + kEnteteEchantillonDgit > GetTailleHandle(resultat)) {
        if (resultat != copie)
            DisposeHandleMem(resultat);
        return;
    }
    if (er.longueur != et.longueur || GetTailleHandle(cible) < octets + kEnteteEchantillonDgit) {
        RetailleHandle(cible, GetTailleHandle(resultat));
        // The header and frames are written after the new size is confirmed, so a failed resize
        // does not leave a length the block cannot hold.
        if (MemError() != noErr || GetTailleHandle(cible) != GetTailleHandle(resultat)) {
            if (resultat != copie)
                DisposeHandleMem(resultat);
            return;
        }
        EchantillonDgit e = LitEnteteEchantillon(cible);
        e.longueur = er.longueur;
        EcritEnteteEchantillon(cible, e);
    }
    memcpy(*cible + kEnteteEchantillonDgit, *resultat + kEnteteEchantillonDgit, (size_t)octets);
    if (resultat != copie)
        DisposeHandleMem(resultat);
}

// Finds the lag at which the signal differs least from itself, reduces it to the shortest lag that
// repeats as well, then refines it over several periods to get a fraction of a frame. x must hold
// 2695 frames.
float PeriodeFondamentale(const int16_t *x)
{
    int32_t D[kDernierDecalage + 1] = {};
    int32_t dMin = INT32_MAX, dMax = 0, B = kPremierDecalage;
    for (int32_t L = kPremierDecalage; L <= kDernierDecalage; L++) {
        int32_t s = 0;
        // At most 1348 * 65535, about 88 million, so 32 bits are enough.
        for (int32_t i = 0; i < kTermesDifference; i++)
            s += std::abs((int32_t)x[i] - (int32_t)x[i + L]);
        D[L] = s;
        if (s < dMin) {
            dMin = s;
            B = L;
        }
        dMax = std::max(dMax, s);
    }
    // A lag outside the table has no difference: it counts as larger than
    // any, so it is never a minimum's neighbour that wins.
    auto difference = [&](int32_t L) -> int64_t {
        return L < kPremierDecalage || L > kDernierDecalage ? INT64_MAX : (int64_t)D[L];
    };
    // A lag counts as a repeat when its difference is in the lowest fifth of the spread: 1000 to
    // 51000 gives a threshold of 11000.
    const int32_t seuil = dMin + (dMax - dMin) / 5;
    int32_t periode = B;
    // The best lag may span several periods. If B is 300 and the wave repeats every 100, k = 3
    // passes because 100, 200, up to 1300 are all low. A larger k that passes replaces the result,
    // so the shortest period stays.
    for (int32_t k = 1; k <= 99; k++) {
        const int32_t c = B / k;
        if (c < 12)
            break;
        bool tous = true;
        for (int32_t m = c; m <= kDernierDecalage && tous; m += c)
            tous = D[m] <= seuil;
        if (tous)
            periode = c;
    }
    const int32_t P = periode;
    // Measuring across n periods divides the one-frame error by n. With P = 100, n is 12 and N is
    // 1200; a minimum at lag 1203 gives 100.25.
    const int32_t n = (kTermesDifference - P) / P;
    const int32_t N = P * n;
    // With fewer than two periods there is nothing to gain. The last test also keeps N + P inside
    // the table.
    if (n == 0 || P >= N || N >= kTermesDifference - P)
        return (float)P;
    auto minimumLocal = [&](int32_t L) {
        const int64_t d = difference(L);
        return d <= difference(L - 1) && d <= difference(L + 1);
    };
    // The nearest minimum is sought on both sides of N, one period away at most; that limit stands
    // in when none is found.
    int32_t bas = N - P;
    for (int32_t L = N; L >= N - P + 1; L--)
        if (minimumLocal(L)) {
            bas = L;
            break;
        }
    int32_t haut = N + P;
    for (int32_t L = N; L <= N + P - 1; L++)
        if (minimumLocal(L)) {
            haut = L;
            break;
        }
    // Equal distances go to the longer lag.
    const int32_t lag = (haut - N <= N - bas) ? haut : bas;
    return (float)lag / (float)n;
}

// Works on a 16-bit copy at 44100 Hz and leaves the sample alone. The result is 0 when there is no
// rate, no copy, or too few frames for the analysis window.
float DetecteFrequenceSample(Handle sample, int32_t debut, int32_t fin)
{
    if (!sample || GetTailleHandle(sample) < kEnteteEchantillonDgit)
        return 0;
    const uint32_t R = UnpackSampleRate(LitEnteteEchantillon(sample).frequence);
    if (R == 0)
        return 0;
    Handle copie = CvtBuffDugit(sample, 16, PackSampleRate(44100), 0);
    if (!copie)
        return 0;
    const int32_t F = Frames16(copie);
    if (F <= kFenetrePeriode) {
        DisposeHandleMem(copie);
        return 0;
    }
    // debut and fin count frames at the sample's own rate: at 22050 Hz, frame 1000 becomes frame
    // 2000 of the copy.
    const int32_t s = (int32_t)((double)(float)debut * 44100.0 / R);
    const int32_t e = (int32_t)((double)(float)fin * 44100.0 / R);
    int32_t depart = F / 2 - kFenetrePeriode / 2;
    // Both at 0 means no range, and the window stays centred in the record. Otherwise it starts at
    // the middle of the range, provided it fits before the end.
    if (s > 0 || s < e) {
        const int32_t milieu = (int32_t)(((int64_t)s + e) / 2);
        if (milieu >= 0 && milieu + kFenetrePeriode - 1 < F)
            depart = milieu;
    }
    const float periode = PeriodeFondamentale(Donnees16(copie) + depart);
    DisposeHandleMem(copie);
    return periode > 0 ? 44100.0f / periode : 0;
}

double FrequenceNote(double note)
{
    return kNoteZero * std::pow(kDemiTon, note);
}

// Inverse of FrequenceNote: 12 / ln 2 times the logarithm of the ratio to note 0, so 440 Hz gives
// 69. Zero, negative and very low frequencies give 0 and do not reach the logarithm.
double NoteFrequence(double frequence)
{
    if (frequence <= kSeuilNoteZero)
        return 0;
    return 17.31234049066623 * std::log(frequence * 0.12231220585512147);
}

void FormateNoteEtCents(double note, char *texte)
{
    const float v = (float)note;
    // Adding slightly less than one half keeps a value just under a half from rounding up through
    // float precision.
    const int32_t proche = v >= 0 ? (int32_t)(v + 0.49999997f) : (int32_t)(v - 0.49999997f);
    // Hundredths of a semitone from the nearest note, truncated: 60.25 is note 60 with +25, and
    // 59.75 is note 60 with -25. The minus sign comes from the number itself; texte must hold 32
    // characters.
    const int16_t ecart = (int16_t)std::trunc((v - (float)proche) * 100.0f);
    char nom[kTailleMaxNomNote];
    FormateNomNote((int16_t)proche, 2, kOctaveJamaisOmise, nom);
    if (ecart > 0)
        snprintf(texte, 32, "%s+%hd%%", nom, ecart);
    else if (ecart < 0)
        snprintf(texte, 32, "%s%hd%%", nom, ecart);
    else
        snprintf(texte, 32, "%s", nom);
}

double LitNoteEtCents(const char *texte)
{
    char nom[256];
    size_t n = 0;
    while (texte[n] && texte[n] != '+' && texte[n] != '-' && n < sizeof nom - 1) {
        nom[n] = texte[n];
        n++;
    }
    nom[n] = 0;
    const double note = CvtNomNoteEnPitch(nom, nullptr, nullptr);
    const char signe = texte[n];
    if (signe != '+' && signe != '-')
        return note;
    int16_t c = 0;
    // The count is read only when a digit follows the sign, so a second sign is not taken as part
    // of the number.
    if (texte[n + 1] >= '0' && texte[n + 1] <= '9')
        sscanf(texte + n + 1, "%hd", &c);
    // FormateNoteEtCents truncates, so half a hundredth is added to land mid-step: +25 reads as
    // 0.255, which is displayed as 25 again.
    return signe == '+' ? note + (c + 0.5) * 0.01 : note - (c + 0.5) * 0.01;
}

// Takes the first multiple of the detected frequency that reaches three quarters of the nominal
// one: 147 Hz against 440 gives 147, 294, then 441. With nothing detected the nominal value is
// shown, and a nominal of 0 returns the detected value itself.
double FrequenceMesureeAffichee(double detectee, double nominale)
{
    if (detectee <= 0)
        return nominale;
    // The measurement may lock on a whole fraction of the sounding pitch.
    for (int32_t k = 1; k < 1000; k++)
        if (k * detectee >= 0.75 * nominale)
            return k * detectee;
    return detectee;
}

void PrepareAccordSample(Handle sample, float frequenceDetectee, AccordSample *a)
{
    const EchantillonDgit e = LitEnteteEchantillon(sample);
    const double R = UnpackSampleRate(e.frequence);
    // Cleared first, so root note 0 leaves the nominal frequency and period at 0, and the dialog
    // does not retune unless a value is entered.
    memset(a, 0, sizeof *a);
    if (e.noteRacine != 0) {
        a->frequenceNominale = FrequenceNote(e.noteRacine);
        a->periodeNominale = R / a->frequenceNominale;
    }
    FormateNoteEtCents(e.noteRacine, a->noteNominale);
    // The nominal frequency must be set by now, as the measured one is chosen against it.
    a->frequenceMesuree = FrequenceMesureeAffichee(frequenceDetectee, a->frequenceNominale);
    a->periodeMesuree = a->frequenceMesuree > 0 ? R / a->frequenceMesuree : 0;
    FormateNoteEtCents(NoteFrequence(a->frequenceMesuree), a->noteMesuree);
}

// Resamples the data at an unchanged rate so that the measured pitch becomes the nominal one.
// Measured 220 and nominal 440 give a ratio of 0.5: 1000 frames become 500 and sound an octave
// higher.
Boolean AccordeSample(Handle sample, double frequenceMesuree, double frequenceNominale)
{
    if (!sample || frequenceMesuree == 0 || frequenceNominale == 0 || GetTailleHandle(sample) < kSurplusEchantillonDgit)
        return false;
    EchantillonDgit e = LitEnteteEchantillon(sample);
    if (e.compactage != 0 || (e.nbBits != 8 && e.nbBits != 16))
        return false;
    const int32_t octetsFrame = e.nbBits / 8;
    const int64_t F = std::min<int64_t>(e.longueur, (GetTailleHandle(sample) - kEnteteEchantillonDgit) / octetsFrame);
    const float ratio = (float)(frequenceMesuree / frequenceNominale);
    // Written this way round, the test rejects NaN as well as zero and negative ratios.
    if (!(ratio > 0))
        return false;
    const int64_t nouveau = (int64_t)((float)F * ratio);
    // Keeps the byte count of 16-bit frames within 32 bits.
    if (nouveau < 0 || nouveau > INT32_MAX / 2)
        return false;
    const float inv = 1 / ratio;
    // The result is built in a separate buffer, so the sample stays intact until the resize; at
    // least one byte is requested even when no frame remains.
    Ptr tampon = NewPtrMemClear((Size)std::max<int64_t>(nouveau * octetsFrame, 1), kTagReechantillonnage);
    if (!tampon)
        return false;
    const uint8_t *src = (const uint8_t *)*sample + kEnteteEchantillonDgit;
    for (int64_t j = 0; j < nouveau; j++) {
        // Position of output frame j in the source. At 2.25, a quarter of the way from frame 2 to
        // frame 3, values 100 and 200 give 125; the last source frame has no successor and is
        // held.
        const float pos = (float)j * inv;
        const int64_t i = (int64_t)std::floor(pos);
        const float t = pos - (float)i;
        if (octetsFrame == 2) {
            const int16_t *s16 = (const int16_t *)(const void *)src;
            int16_t y = 0;
            if (i + 1 < F)
                y = (int16_t)std::trunc((float)s16[i] + (float)(s16[i + 1] - s16[i]) * t);
            else if (i < F)
                y = s16[i];
            memcpy(tampon + j * 2, &y, 2);
        } else {
            uint8_t y = 0;
            if (i + 1 < F)
                y = (uint8_t)std::trunc((float)src[i] + (float)(src[i + 1] - src[i]) * t);
            else if (i < F)
                y = src[i];
            tampon[j] = (char)y;
        }
    }
    RetailleHandle(sample, (Size)(nouveau * octetsFrame + kSurplusEchantillonDgit));
    if (MemError() != noErr || GetTailleHandle(sample) != (Size)(nouveau * octetsFrame + kSurplusEchantillonDgit)) {
        DisposePtrMem(tampon);
        return false;
    }
    memcpy(*sample + kEnteteEchantillonDgit, tampon, (size_t)(nouveau * octetsFrame));
    memset(*sample + kEnteteEchantillonDgit + nouveau * octetsFrame, 0, 2);
    DisposePtrMem(tampon);
    e.longueur = (uint32_t)nouveau;
    e.debutBoucle = (int32_t)((float)e.debutBoucle * ratio);
    // Only the low 24 bits are a position, and the top byte is carried over unchanged. With a
    // ratio of 0.5, 0x02000100 becomes 0x02000080.
    const uint32_t finPos = e.finBoucle & 0xFFFFFF;
    e.finBoucle = (e.finBoucle & 0xFF000000u) | ((uint32_t)((float)finPos * ratio) & 0xFFFFFF);
    EcritEnteteEchantillon(sample, e);
    return true;
}

namespace {

enum {
    kDialogueAccordSample = 1158,
    kItemOKAccord = 1,
    kItemAnnuleAccord = 2,
    // Measured items are even and nominal ones odd, each pair side by side. EcritColonne and the
    // dialog loop compute item numbers from this layout, so renumbering must keep it.
    kItemPeriodeMesuree = 4,
    kItemPeriodeNominale = 5,
    kItemFrequenceMesuree = 6,
    kItemFrequenceNominale = 7,
    kItemNoteMesuree = 8,
    kItemNoteNominale = 9
};

// A field below this counts as no value.
const double kMinChampAccord = 0.01;
// Placed as the other modal dialogs over the front window.
const int16_t kPositionAccord = 2;

double LitNombreChamp(DialogPtr d, int16_t item)
{
    char texte[kTailleTexteItem];
    if (!GetTexteItem(d, item, texte))
        return 0;
    // A decimal comma is accepted: 440,5 reads as 440.5.
    for (char *c = texte; *c; c++)
        if (*c == ',')
            *c = '.';
    char *fin = nullptr;
    const double v = strtod(texte, &fin);
    // Text without a leading number, and typed infinities or NaN, count as 0.
    return fin != texte && std::isfinite(v) ? v : 0;
}

void EcritNombreChamp(DialogPtr d, int16_t item, double v)
{
    char texte[64];
    snprintf(texte, sizeof texte, "%.2f", v);
    SetTexteItem(d, item, texte);
}

// Column 0 measured, 1 nominal: items period, frequency, note.
void EcritColonne(DialogPtr d, int32_t colonne, double periode, double frequence, int16_t sauf)
{
    const int16_t p = (int16_t)(kItemPeriodeMesuree + colonne);
    const int16_t f = (int16_t)(kItemFrequenceMesuree + colonne);
    const int16_t n = (int16_t)(kItemNoteMesuree + colonne);
    // The field just edited is skipped, so that the text being typed is not replaced by its
    // reformatted value.
    if (sauf != p)
        EcritNombreChamp(d, p, periode);
    if (sauf != f)
        EcritNombreChamp(d, f, frequence);
    if (sauf != n) {
        char texte[32];
        FormateNoteEtCents(NoteFrequence(frequence), texte);
        SetTexteItem(d, n, texte);
    }
}

} // namespace

// Editing a period, frequency or note recomputes the other two in the same column; OK then retunes
// the sample. The result tells that OK was chosen, not that the sample changed.
Boolean DialogueAccordSample(Handle sample, int32_t debut, int32_t fin)
{
    if (!sample || GetTailleHandle(sample) < kSurplusEchantillonDgit)
        return false;
    const double R = UnpackSampleRate(LitEnteteEchantillon(sample).frequence);
    AccordSample a;
    PrepareAccordSample(sample, DetecteFrequenceSample(sample, debut, fin), &a);
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueAccordSample, kPositionAccord, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuleAccord);
    EcritNombreChamp(d, kItemPeriodeMesuree, a.periodeMesuree);
    EcritNombreChamp(d, kItemPeriodeNominale, a.periodeNominale);
    EcritNombreChamp(d, kItemFrequenceMesuree, a.frequenceMesuree);
    EcritNombreChamp(d, kItemFrequenceNominale, a.frequenceNominale);
    SetTexteItem(d, kItemNoteMesuree, a.noteMesuree);
    SetTexteItem(d, kItemNoteNominale, a.noteNominale);
    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        // In a do-while loop, continue goes to the test at the bottom, so OK and Cancel still end
        // the loop.
        if (item < kItemPeriodeMesuree || item > kItemNoteNominale)
            continue;
        // 0 for items 4, 6 and 8, 1 for items 5, 7 and 9.
        const int32_t colonne = (item - kItemPeriodeMesuree) % 2;
        if (item <= kItemPeriodeNominale) {
            const double periode = LitNombreChamp(d, item);
            // Period and frequency convert through the sample's own rate: at 44100 Hz a period of
            // 100 frames is 441 Hz. Values too small to divide by give 0.
            const double f = periode > kMinChampAccord ? R / periode : 0;
            EcritColonne(d, colonne, periode, f, item);
        } else if (item <= kItemFrequenceNominale) {
            const double f = LitNombreChamp(d, item);
            EcritColonne(d, colonne, f > 0 ? R / f : 0, f, item);
        } else {
            char texte[kTailleTexteItem];
            // Unreadable text becomes -1, which falls below the minimum and clears the column's
            // other fields to 0.
            const double note = GetTexteItem(d, item, texte) ? LitNoteEtCents(texte) : -1;
            const double f = note > kMinChampAccord ? FrequenceNote(note) : 0;
            EcritColonne(d, colonne, f > 0 ? R / f : 0, f, item);
        }
    } while (item != kItemOKAccord && item != kItemAnnuleAccord);
    if (item == kItemOKAccord) {
        // The frequencies are taken from the fields, with the two decimals shown there, so they
        // must be read before the dialog closes.
        const double mesuree = LitNombreChamp(d, kItemFrequenceMesuree);
        const double nominale = LitNombreChamp(d, kItemFrequenceNominale);
        if (mesuree != 0 && nominale != 0)
            AccordeSample(sample, mesuree, nominale);
    }
    FermeDialogue(&contexte);
    return item == kItemOKAccord;
}
