// The pitch-detection note-input driver.
#include "BreDetectionFrequence.h"

#include "AlsaEntreePCM.h"
#include "AlsaSeqMidi.h"
#include "BreAlertes.h"
#include "BreDriverSortie.h"
#include "BreEntreeAudio.h"
#include "Memory.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Turns 8-bit microphone buffers into note events for the note-input table. DetecteFrequence takes
// one buffer, computes a 512-point spectrum and four 128-point ones, and passes each peak to
// TraitePic, which matches it to a track and lets Regroupe link the track into a harmonic group.
// TermineGroupes then writes two events for a group that is no longer heard, and
// LitEvenementFrequence reads them back from a ring. All state sits in sDet without locking, and
// OuvreEntreeFrequence has to run first because it allocates that ring and clears the tracks.
const OSType kTagAnneauFrequence = TELO_FOURCC('T', '4', '3', '1');
// End time of a track that is still sounding; DetecteFrequence replaces it once, in the first
// buffer that misses the track.
const int32_t kFinOuverte = 9999999;
// 11025 Hz over 512 points, times ten; it holds only for that rate and buffer length.
const double kLargeurBin = 215.33203125; // tenths of hertz per bin

// One partial followed across buffers. Groups are linked lists by index: `groupe` is the index of
// the head, which carries its own index, and `suivant` is the next member, -1 at the end.
struct PisteFrequence {
    // Set when a peak of the current buffer matched; TermineGroupes also uses it as its visited
    // mark.
    uint8_t vue;
    int16_t bin;
    int32_t f;      // tenths of hertz, 0 or less: free
    int16_t pic;
    // Stays 0 for a track heard in one buffer and never grouped, which is how TermineGroupes drops
    // isolated blips.
    int16_t frames;
    int32_t debut;
    int32_t fin;
    int16_t groupe;
    int16_t suivant;
};

struct Detecteur {
    int32_t re[512], im[512];
    int32_t mag[258];  // bins 0..255, then the threshold
    // Spectra of the four quarters of the buffer. Their bins are four times wider, so bin b of
    // `mag` is found at b >> 2.
    int32_t quarts[4][64];
    // Start time of each of the two capture buffers, by buffer index.
    int32_t temps[2];
    int32_t cosinus[256], sinus[256];
    PisteFrequence pistes[kNbPistesFrequence];
    int16_t notePrecedente = -1;
    EvtEntreeMidi *anneau = nullptr;
    // Write and read positions; equal means empty, so the ring holds one event less than its size.
    int16_t tete = 0, queue = 0;
    Boolean debordement = false;
};

Detecteur sDet;

void RempliTwiddles()
{
    // The 256 entries span a full turn, scaled by 1024: entry 32 is 45 degrees, and its cosine
    // 724.
    for (int k = 0; k < 256; k++) {
        const double a = (double)(float)(k * 0.02454369416796875);
        sDet.cosinus[k] = (int32_t)(std::cos(a) * 1024);
        sDet.sinus[k] = (int32_t)(std::sin(a) * 1024);
    }
}

int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// In place, n = 2^bits points, integer radix-2 decimation in time over the
// real parts (imaginary parts zero).
void Transforme(int32_t *re, int32_t *im, int bitsN)
{
    const int n = 1 << bitsN;
    for (int i = 0; i < n; i++) {
        int r = 0;
        for (int b = 0; b < bitsN; b++)
            if (i & (1 << b))
                r |= 1 << (bitsN - 1 - b);
        // Swapping only when r > i exchanges each bit-reversed pair once; a second swap would undo
        // it. With 9 bits, 1 trades places with 256.
        if (r > i) {
            std::swap(re[i], re[r]);
            std::swap(im[i], im[r]);
        }
    }
    // Span 1 and 2: plain sums and differences.
    for (int i = 0; i < n; i += 2) {
        const int32_t ar = re[i], ai = im[i], br = re[i + 1], bi = im[i + 1];
        re[i] = ar + br, im[i] = ai + bi;
        re[i + 1] = ar - br, im[i + 1] = ai - bi;
    }
    for (int i = 0; i < n; i += 4) {
        for (int m = 0; m < 2; m++) {
            const int a = i + m, b = a + 2;
            // Twiddle 1 for m = 0, -j for m = 1.
            const int32_t tr = m ? im[b] : re[b];
            const int32_t ti = m ? -re[b] : im[b];
            const int32_t fr = re[a], fi = im[a];
            re[a] = fr + tr, im[a] = fi + ti;
            re[b] = fr - tr, im[b] = fi - ti;
        }
    }
    // Spans 4 .. n/2: s = 2 .. bitsN - 1.
    for (int s = 2; s < bitsN; s++) {
        const int span = 1 << s;
        for (int i = 0; i < n; i += 2 * span) {
            for (int m = 0; m < span; m++) {
                // Reduces to m * 128 / span, the table entry for an angle of pi * m / span: span 4
                // and m = 1 give 32. At span 256 two neighbouring m share an entry.
                const int j = (int)(((int64_t)m * 256 * (1 << (bitsN - 1 - s))) / n % 256);
                const int32_t c = sDet.cosinus[j], sn = sDet.sinus[j];
                const int a = i + m, b = a + span;
                // Multiplies by cos - j sin; the shift takes the table's factor of 1024 back out.
                const int32_t tr = (re[b] * c + im[b] * sn) >> 10;
                const int32_t ti = (c * im[b] - sn * re[b]) >> 10;
                const int32_t fr = re[a], fi = im[a];
                re[a] = fr + tr, im[a] = fi + ti;
                re[b] = fr - tr, im[b] = fi - ti;
            }
        }
    }
}

int32_t Module(int32_t r, int32_t i)
{
    // Magnitude without a square root, the larger part plus half the smaller: 300 and 400 give 550
    // where the exact value is 500.
    const int32_t a = Abs(r), b = Abs(i);
    return a > b ? a + b / 2 : b + a / 2;
}

// Ring of note events.
Boolean AjouteEvenement(int32_t genre, int16_t note, int16_t velocite, int32_t temps)
{
    EvtEntreeMidi &e = sDet.anneau[sDet.tete];
    memset(&e, 0, sizeof e);
    e.genre = genre;
    e.canal = 0;
    e.d1 = (uint8_t)note;
    e.d2 = (uint8_t)velocite;
    e.temps = (uint64_t)(uint32_t)temps;
    sDet.tete = (int16_t)((sDet.tete + 1) % kTailleAnneauFrequence);
    // The head must not rest on the tail, or a full ring would read as empty.
    if (sDet.tete == sDet.queue) {
        // Full: the oldest event goes.
        sDet.debordement = true;
        sDet.queue = (int16_t)((sDet.queue + 1) % kTailleAnneauFrequence);
        return false;
    }
    return true;
}

// A track leaves its group (it is heard again and is regrouped).
void QuitteGroupe(int16_t n)
{
    PisteFrequence *p = sDet.pistes;
    const int16_t g = p[n].groupe;
    if (g < 0)
        return;
    // When the head leaves, the next member takes over and the others are relabelled to it; with
    // no other member the loop does nothing.
    if (g == n) {
        const int16_t nouveau = p[n].suivant;
        for (int16_t m = nouveau; m >= 0; m = p[m].suivant)
            p[m].groupe = nouveau;
    } else {
        for (int16_t m = g; m >= 0; m = p[m].suivant)
            if (p[m].suivant == n) {
                p[m].suivant = p[n].suivant;
                break;
            }
    }
    p[n].suivant = -1;
    p[n].groupe = -1;
}

int16_t QuartDebut(int16_t bin, int32_t seuil)
{
    // First quarter in which the bin reaches the threshold. The last one is the answer by default
    // and is not tested.
    for (int16_t q = 0; q < 3; q++)
        if (sDet.quarts[q][bin >> 2] >= seuil)
            return q;
    return 3;
}

void Regroupe(int16_t n, int16_t ancienGroupe)
{
    // Looks first for a lower head of which the track is an overtone. Failing that, the track
    // becomes a head itself and takes in the groups whose heads are its overtones.
    PisteFrequence *p = sDet.pistes;
    PisteFrequence &t = p[n];
    const int32_t f = t.f;
    const int16_t bin = t.bin;
    t.f = 0;
    int32_t meilleur = -1;
    int16_t gagnant = -1;
    for (int16_t i = 0; i < kNbPistesFrequence; i++) {
        const PisteFrequence &c = p[i];
        if (c.groupe != i || c.f <= 0 || c.f >= f)
            continue;
        Boolean candidat = false;
        // The track matches when f / h lies within 34 thousandths of the head's frequency. With f
        // = 6600 and a head at 2250, h = 3 gives 2200, and 50 * 1000 / 2250 = 22 is accepted.
        for (int h = 2; h <= 9 && h * c.bin < 2 * bin; h++)
            if (Abs(c.f - f / h) * 1000 / c.f < 34) {
                candidat = true;
                break;
            }
        if (!candidat)
            continue;
        // Each full 100 of peak is worth 1000, so the bonus for the former group can be outweighed
        // by a head whose peak is more than 1000 higher.
        const int32_t score = (i == ancienGroupe ? 10000 : 0) + (c.fin > 9999990 ? 5000 : 0) + (c.pic / 100) * 1000 +
                              (c.suivant >= 0 ? 500 : 0) + c.frames;
        if (score > meilleur) {
            meilleur = score;
            gagnant = i;
        }
    }
    if (gagnant >= 0) {
        // Joins right behind the head, so the head's index and the other members' labels stay
        // valid.
        t.groupe = gagnant;
        t.suivant = p[gagnant].suivant;
        p[gagnant].suivant = n;
        if (t.frames == 0)
            t.frames = 1;
    } else {
        t.groupe = n;
        int16_t tetes = -1;
        for (int16_t i = 0; i < kNbPistesFrequence; i++) {
            PisteFrequence &x = p[i];
            if (i == n || x.groupe != i || x.f <= f || x.bin <= bin)
                continue;
            Boolean harmonique = false;
            for (int h = 2; h <= 9 && h * bin < 2 * x.bin; h++) {
                const int32_t fh = x.f / h;
                if (fh > 0 && Abs(fh - f) * 1000 / fh < 34) {
                    harmonique = true;
                    break;
                }
            }
            if (!harmonique)
                continue;
            // Relabels the whole absorbed group and finds its last member, whose link then chains
            // it to the groups absorbed before.
            int16_t dernier = i;
            for (int16_t m = i; m >= 0; m = p[m].suivant) {
                p[m].frames++;
                p[m].groupe = n;
                dernier = m;
            }
            p[dernier].suivant = tetes;
            tetes = i;
        }
        t.suivant = tetes;
        if (tetes >= 0 && t.frames == 0)
            t.frames = 1;
    }
    t.f = f;
    // A track that was heard again is open again, whatever end it had been given.
    t.fin = kFinOuverte;
}

void TraitePic(int16_t pk, int32_t t0, int32_t d)
{
    const int32_t *mag = sDet.mag;
    const float pi = 3.1415928535f;
    // Each neighbour pulls the position by a weight that runs from 0 to 1 with its share of the
    // peak. For a peak at bin 20, a left neighbour of 0 and a right one at half the peak give 30.5
    // / 1.5 = 20.33, or 4378 tenths of hertz. The caller guarantees a peak above the threshold, so
    // the division is never by zero.
    const float wm = (1.0f - std::cos(pi * (float)mag[pk - 1] / (float)mag[pk])) / 2.0f;
    const float wp = (1.0f - std::cos(pi * (float)mag[pk + 1] / (float)mag[pk])) / 2.0f;
    const float position = ((float)pk + (float)(pk - 1) * wm + (float)(pk + 1) * wp) / (1.0f + wm + wp);
    const int32_t f = (int32_t)((double)position * kLargeurBin);
    // Below 100 Hz nothing is tracked, which also keeps f usable as a divisor below.
    if (f < 1000)
        return;
    PisteFrequence *p = sDet.pistes;
    int16_t n = -1, libre = -1;
    for (int16_t i = 0; i < kNbPistesFrequence; i++) {
        if (p[i].f > 0) {
            // Same partial when within 20 thousandths: 4400 against a track at 4330 gives 15.
            if (n < 0 && Abs(f - p[i].f) * 1000 / f < 20)
                n = i;
        } else if (libre < 0) {
            libre = i;
        }
    }
    int16_t ancienGroupe = -1;
    if (n >= 0) {
        PisteFrequence &t = p[n];
        t.bin = pk;
        // Three parts new to one part old: 4440 on a track at 4400 gives 4430.
        t.f = (3 * f + t.f) >> 2;
        if (mag[pk] > t.pic)
            t.pic = (int16_t)std::min<int32_t>(mag[pk], 32767);
        t.frames++;
        t.vue = 1;
        t.fin = kFinOuverte;
        // Kept before QuitteGroupe clears it, so that Regroupe can favour the same group.
        ancienGroupe = t.groupe;
        QuitteGroupe(n);
    } else if (libre >= 0) {
        n = libre;
        PisteFrequence &t = p[n];
        t = PisteFrequence{};
        t.bin = pk;
        t.f = f;
        t.pic = (int16_t)std::min<int32_t>(mag[pk], 32767);
        t.vue = 1;
        t.groupe = -1;
        t.suivant = -1;
    } else {
        // Every track is in use, so the peak is dropped.
        return;
    }
    PisteFrequence &t = p[n];
    // The start is set once, to the quarter where the partial first reached a quarter of its peak.
    // With t0 = 1000, d = 48 and quarter 2, it is 1024.
    if (t.debut <= 0)
        t.debut = t0 + (QuartDebut(pk, mag[pk] / 4) * d) / 4;
    Regroupe(n, ancienGroupe);
}

void EmetNote(int32_t f, int32_t pic, int32_t debut, int32_t fin)
{
    // Groups too faint make no note and leave the previous note as it was.
    if (pic < 200)
        return;
    double frequenceNote = 0;
    int16_t note = NoteDeFrequence((int16_t)f, &frequenceNote);
    const int16_t prec = sDet.notePrecedente;
    // More than six semitones from the previous note, the note moves one octave towards it: after
    // 60, 67 becomes 55 while 66 stays. The moved note is the reference for the next one.
    if (prec >= 0) {
        if (note > prec + 6)
            note = (int16_t)(note - 12);
        else if (note < prec - 6)
            note = (int16_t)(note + 12);
    }
    sDet.notePrecedente = note;
    const int16_t velocite = (int16_t)std::min<int32_t>(127, pic / 10);
    // Both events are queued together once the sound is over; their times carry the real start and
    // end.
    AjouteEvenement(1, note, velocite, debut);
    AjouteEvenement(2, note, velocite, fin);
}

void Libere(PisteFrequence &t)
{
    t = PisteFrequence{};
    // Index 0 is a valid track, so a cleared track needs -1 in both links.
    t.groupe = -1;
    t.suivant = -1;
}

void TermineGroupes()
{
    PisteFrequence *p = sDet.pistes;
    for (int16_t i = 0; i < kNbPistesFrequence; i++) {
        if (p[i].f <= 0 || p[i].vue)
            continue;
        const int16_t g = p[i].groupe >= 0 ? p[i].groupe : i;
        Boolean continue_ = false;
        int guard = 0;
        // One member heard in this buffer keeps the whole group alive. Marking all members spares
        // the outer loop a second look at the group.
        for (int16_t m = g; m >= 0 && guard < kNbPistesFrequence; m = p[m].suivant, guard++) {
            if (p[m].vue)
                continue_ = true;
            p[m].vue = 1;
        }
        if (continue_)
            continue;
        PisteFrequence &fond = p[g];
        if (fond.suivant < 0) {
            // Copied first because Libere wipes the track the note is made from.
            const PisteFrequence t = fond;
            Libere(fond);
            if (t.frames >= 1)
                EmetNote(t.f, t.pic, t.debut, t.fin);
            continue;
        }
        int32_t pic = 0, debut = fond.debut, fin = 0;
        // The pitch is the sum of the matching partials over the sum of their harmonic numbers. A
        // fundamental of 2200 with overtones 4410 and 6615 gives 13225 / 6 = 2204.
        int64_t somme = fond.f, poids = 1;
        guard = 0;
        for (int16_t m = g; m >= 0 && guard < kNbPistesFrequence; guard++) {
            PisteFrequence &t = p[m];
            // Read before Libere resets the link.
            const int16_t suivant = t.suivant;
            pic = std::max<int32_t>(pic, t.pic);
            debut = std::min(debut, t.debut);
            if (t.fin != 0)
                fin = t.fin;
            if (m != g && t.bin > fond.bin) {
                for (int h = 2; h <= 9; h++) {
                    if (h >= 3 && !(h * fond.bin < 2 * t.bin))
                        break;
                    const int32_t fh = t.f / h;
                    if (fh > 0 && Abs(fh - fond.f) * 1000 / fh < 50) {
                        somme += t.f;
                        poids += h;
                        break;
                    }
                }
            }
            if (m != g)
                Libere(t);
            m = suivant;
        }
        // The head goes last, since the loop compares each member with its bin and frequency.
        Libere(fond);
        EmetNote((int32_t)(somme / poids), pic, debut, fin);
    }
}

} // namespace

void GetTwiddleFrequence(int16_t k, int32_t *cosinus, int32_t *sinus)
{
    // Filled here so that the table can be read before the driver is opened; k wraps at 256.
    RempliTwiddles();
    if (cosinus)
        *cosinus = sDet.cosinus[k & 255];
    if (sinus)
        *sinus = sDet.sinus[k & 255];
}

int16_t NoteDeFrequence(int32_t dixiemesHz, double *frequenceNote)
{
    const double F = dixiemesHz / 10.0;
    double haut = 65.40639152;
    int16_t note = 36;
    // Climbs by semitones from note 36 to the first note not below F, then takes the nearer in
    // hertz of it and the note beneath, the upper one on a tie. 450 Hz stops at note 70 (466.16)
    // and returns 69. Very low input returns 35.
    while (F > haut) {
        haut *= 1.059463094;
        note++;
    }
    const double bas = note == 36 ? 61.735412861866045 : haut * 0.9438743130017891;
    if (F - bas < haut - F) {
        if (frequenceNote)
            *frequenceNote = bas;
        return (int16_t)(note - 1);
    }
    if (frequenceNote)
        *frequenceNote = haut;
    return note;
}

int16_t DetecteFrequence(void)
{
    int16_t index = 0;
    const uint8_t *donnees = IdleGetFreq(&index);
    if (!donnees)
        return 1;
    const int32_t maintenant = GetChronoEntree();
    // The end of this buffer is the start of the other, so the next call finds its t0 already
    // stored.
    sDet.temps[index ^ 1] = maintenant;
    const int32_t t0 = sDet.temps[index];
    const int32_t d = sDet.temps[index ^ 1] - sDet.temps[index];
    sDet.debordement = false;

    for (int i = 0; i < 512; i++) {
        // Samples are unsigned with silence at 128.
        sDet.re[i] = (int32_t)donnees[i] - 128;
        sDet.im[i] = 0;
    }
    // The quarters come first because the full transform overwrites its input.
    for (int q = 0; q < 4; q++) {
        int32_t re[128], im[128];
        for (int i = 0; i < 128; i++) {
            re[i] = sDet.re[q * 128 + i];
            im[i] = 0;
        }
        Transforme(re, im, 7);
        for (int b = 0; b < 64; b++)
            sDet.quarts[q][b] = Module(re[b], im[b]) >> 1;
    }
    Transforme(sDet.re, sDet.im, 9);
    int32_t *mag = sDet.mag;
    int32_t M = 0;
    for (int b = 0; b < 256; b++) {
        // A steady tone sums to four times as much over 512 points as over 128, so this shift by 3
        // and the quarters' shift by 1 put both on one scale.
        mag[b] = Module(sDet.re[b], sDet.im[b]) >> 3;
        if (b >= 2 && mag[b] > M)
            M = mag[b];
    }
    // A quarter of the strongest bin, but at least 120: 2000 gives 500, 300 gives 120. The two
    // copies past the last bin let the scan read k + 2 without a bounds test.
    const int32_t T = std::max<int32_t>(120, M >> 2);
    mag[256] = mag[257] = T;
    for (PisteFrequence &t : sDet.pistes)
        t.vue = 0;

    for (int k = 2; k <= 255;) {
        const int pk = k + 1;
        if (mag[k] < mag[pk] && std::max(T, mag[k + 2]) < mag[pk]) {
            TraitePic((int16_t)pk, t0, d);
            // The bin after a peak is lower than the peak, so it cannot be one and is skipped.
            k += 2;
        } else {
            k += 1;
        }
    }

    for (PisteFrequence &t : sDet.pistes) {
        if (t.f <= 0 || t.vue || t.fin < kFinOuverte)
            continue;
        // The end follows the last quarter in which the partial still reached 50. With d = 48,
        // quarter 1 gives t0 + 12, and no quarter gives t0 - 12.
        int16_t quart = -1;
        for (int16_t q = 3; q >= 0; q--)
            if (sDet.quarts[q][t.bin >> 2] >= 50) {
                quart = q;
                break;
            }
        t.fin = t0 + (quart * d) / 4;
    }
    TermineGroupes();
    return sDet.debordement ? 0 : 1;
}

static Boolean OuvreEntreeFrequence(DriverEntreeMidi *driver)
{
    driver->frequence = PackSampleRate(11025);
    if (!StartGetFreq(&driver->frequence, &driver->bits))
        return false;
    // The values are read back after the start because the bin width and sample centring depend on
    // them.
    if (UnpackSampleRate(driver->frequence) != 11025 || driver->bits != 8) {
        Avertissement(nullptr, false, "Your hardware can't record in 11khz, 8 bits");
        StopGetFreq();
        return false;
    }
    RempliTwiddles();
    for (PisteFrequence &t : sDet.pistes)
        Libere(t);
    sDet.temps[0] = sDet.temps[1] = 0;
    sDet.notePrecedente = -1;
    sDet.tete = sDet.queue = 0;
    sDet.debordement = false;
    if (sDet.anneau)
        DisposePtrMem((Ptr)sDet.anneau);
    sDet.anneau =
        (EvtEntreeMidi *)NewPtrMemClear((Size)kTailleAnneauFrequence * (Size)sizeof(EvtEntreeMidi), kTagAnneauFrequence);
    if (!sDet.anneau) {
        StopGetFreq();
        return false;
    }
    return true;
}

static Boolean FermeEntreeFrequence(DriverEntreeMidi *)
{
    // Capture is stopped only while the audio input is in pitch mode.
    if (GetModeEntreeAudio() == kModeEntreeHauteur)
        StopGetFreq();
    if (sDet.anneau)
        DisposePtrMem((Ptr)sDet.anneau);
    sDet.anneau = nullptr;
    return true;
}

static Boolean LitEvenementFrequence(DriverEntreeMidi *, EvtEntreeMidi *evt)
{
    if (!sDet.anneau || !evt)
        return false;
    // Pending events go out first; an empty ring gets one detection step and one more look.
    for (int essai = 0; essai < 2; essai++) {
        if (sDet.tete != sDet.queue) {
            *evt = sDet.anneau[sDet.queue];
            sDet.queue = (int16_t)((sDet.queue + 1) % kTailleAnneauFrequence);
            return true;
        }
        if (essai == 0)
            DetecteFrequence();
    }
    return false;
}

static Boolean DemarreEntreeFrequence(DriverEntreeMidi *)
{
    // Discards events not yet read; the tracks go on.
    sDet.tete = sDet.queue = 0;
    return true;
}

static int32_t GetHauteurCourante(DriverEntreeMidi *, uint16_t *niveau, uint16_t *note)
{
    DetecteFrequence();
    const PisteFrequence *meilleure = nullptr;
    // Loudest by the highest peak each track has had, not by its level in this buffer.
    for (const PisteFrequence &t : sDet.pistes)
        if (t.f > 0 && (!meilleure || t.pic > meilleure->pic))
            meilleure = &t;
    if (!meilleure) {
        if (niveau)
            *niveau = 0;
        if (note)
            *note = 0xFFFF;
        // With nothing heard the result is 500, the level 0 and the note 0xFFFF.
        return 500;
    }
    const int16_t f = (int16_t)meilleure->f;
    double frequenceNote = 0;
    const int16_t n = NoteDeFrequence(f, &frequenceNote);
    if (niveau)
        *niveau = (uint16_t)std::min<int32_t>(127, meilleure->pic / 10);
    if (note)
        *note = (uint16_t)n;
    if (f == 0)
        return 1000;
    const int16_t dixNote = (int16_t)(10 * frequenceNote);
    // 1000 is in tune, and each unit a thousandth of the frequency: 4600 against note 70 at 4661
    // gives 987.
    return 1000 + ((int32_t)f - dixNote) * 1000 / f;
}

static Boolean FixeHorlogeEntreeFrequence(DriverEntreeMidi *, uint32_t ms)
{
    SetChronoEntree((int32_t)ms);
    return true;
}

static uint32_t GetHorlogeEntreeFrequence(DriverEntreeMidi *) { return (uint32_t)GetChronoEntree(); }

static Boolean RepondUn(DriverEntreeMidi *) { return true; }

static Boolean StopHorlogeEntreeFrequence(DriverEntreeMidi *)
{
    ArreteChronoEntree();
    return true;
}

static Boolean DemarreHorlogeEntreeFrequence(DriverEntreeMidi *)
{
    DemarreChronoEntree();
    return true;
}

Boolean InstalleDriverEntreeFrequence(DriverEntreeMidi *driver)
{
    if (!driver)
        return false;
    // Only the table is filled; capture and the ring wait for Ouvre.
    driver->Ouvre = OuvreEntreeFrequence;
    driver->Ferme = FermeEntreeFrequence;
    driver->LitEvenement = LitEvenementFrequence;
    driver->vide = nullptr;
    driver->Demarre = DemarreEntreeFrequence;
    driver->NoteCourante = GetHauteurCourante;
    driver->FixeTimer = FixeHorlogeEntreeFrequence;
    driver->GetTimer = GetHorlogeEntreeFrequence;
    driver->Reserve1 = RepondUn;
    driver->Reserve2 = RepondUn;
    driver->StoppeTimer = StopHorlogeEntreeFrequence;
    driver->DemarreTimer = DemarreHorlogeEntreeFrequence;
    return true;
}
