// Voice stepping and sample rendering. Sample data are 16-bit mono in host
// order after the sample header; Position, FinBoucle and LongueurBoucle
// count bytes. Reads are clamped to the sample so that a voice whose
// fields were damaged never reads outside its handle.
#include "BreRenduVoix.h"

#include "BreCanalEffets.h"
#include "BreFormatsNum.h"
#include "BreRampes.h"
#include "BreVoix.h"
#include "ConfigNumerique.h"
#include "Memory.h"
#include "SCVTDGIT.h"

#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

Boolean SurEchantillonne(int32_t qualite) { return qualite > 1; }
int16_t BitsMixage(void) { return 18; }
int16_t CanauxMixage(void) { return 2; }

struct Echantillons {
    const int16_t *s;
    const int16_t *f;     // crossfade partner, or null
    int32_t n;            // samples of s
    int32_t nf;
    int32_t gain;         // GainCouche
};

static Boolean LitEchantillons(Handle h, const int16_t **s, int32_t *n)
{
    if (!h || !*h || GetHandleSize(h) < kEnteteEchantillonDgit)
        return false;
    const EchantillonDgit *e = (const EchantillonDgit *)*h;
    const Size place = (GetHandleSize(h) - kEnteteEchantillonDgit) / 2;
    int64_t longueur = e->longueur;
    if (longueur > place)
        longueur = place;
    if (longueur <= 0)
        return false;
    *s = (const int16_t *)(*h + kEnteteEchantillonDgit);
    *n = (int32_t)longueur;
    return true;
}

static inline int32_t Lit(const int16_t *s, int32_t n, int32_t i) { return s[i < 0 ? 0 : (i >= n ? n - 1 : i)]; }

// The sample value at an index, crossfaded with the second layer when the
// voice has one; quality 3 forms the blend from the other side.
static inline int32_t Valeur(const Echantillons &e, int32_t i, Boolean q3)
{
    const int32_t S = Lit(e.s, e.n, i);
    if (!e.f)
        return S;
    const int32_t F = Lit(e.f, e.nf, i);
    return q3 ? S + ((F - S) * (256 - e.gain) >> 8) : F - ((F - S) * e.gain >> 8);
}

// Moves past the end of the playing range: false when the voice ends.
static inline Boolean Boucle(VoixNumerique *v, int32_t &idx, uint32_t &frac, int32_t fin, int32_t boucle)
{
    if (boucle <= 0) {
        v->EtatVoix = kVoixLibre;
        return false;
    }
    if (frac < v->FractionBoucle)
        idx--;
    frac = (frac - v->FractionBoucle) & 0xFFFF;
    idx -= boucle;
    if (idx < 0 || idx > fin)
        idx = 0;
    return true;
}

// Adds a sample's value to the buffer: both channels of a stereo buffer,
// or the one value of a mono accumulator.
template <int Canaux> static inline void Ajoute(int32_t *tampon, int32_t i, int32_t valeur)
{
    if (Canaux == 2) {
        tampon[2 * i] += valeur;
        tampon[2 * i + 1] += valeur;
    } else {
        tampon[i] += valeur;
    }
}

// One layer with linear interpolation into a mono accumulator: `compte`
// samples from the 48.16 position stepping `pas`, the volume ramp (16.16)
// stepping `pasVolume`. Every sample read lies inside the sample (the
// caller's bounds). The sums of the general loop, sample for sample.
static void AjouteLineaireMonoSimple(const int16_t *S, uint64_t position, uint32_t pas, int64_t rampe,
                                     int32_t pasVolume, int32_t *tampon, int32_t compte)
{
    for (int32_t i = 0; i < compte; i++) {
        const int32_t j = (int32_t)(position >> 16);
        const int32_t f = (int32_t)(position & 0xFFFF);
        const int32_t c = S[j], s1 = S[j + 1];
        const int32_t x = c + (int32_t)(((int64_t)((s1 - c) >> 1) * f) >> 15);
        tampon[i] += (int32_t)((int64_t)x * (int32_t)(rampe >> 16) >> 13);
        rampe += pasVolume;
        position += pas;
    }
}

#if defined(__x86_64__)
// The same eight samples at a time. Each 32-bit gather at sample j brings
// S[j] and S[j + 1] together. The products fit in 32 bits: the halved
// difference of two samples (16 bits) by the fraction (16 bits, unsigned),
// and a sample by a 16-bit volume; the caller keeps the ramp in 32 bits.
__attribute__((target("avx2"))) static void AjouteLineaireMonoAvx2(const int16_t *S, uint64_t position, uint32_t pas,
                                                                   int64_t rampe, int32_t pasVolume,
                                                                   int32_t *tampon, int32_t compte)
{
    const __m256i rang = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i pasRang = _mm256_mullo_epi32(rang, _mm256_set1_epi32((int32_t)pas));
    const __m256i volumeRang = _mm256_mullo_epi32(rang, _mm256_set1_epi32(pasVolume));
    const __m256i masque = _mm256_set1_epi32(0xFFFF);
    int32_t i = 0;
    for (; i + 8 <= compte; i += 8) {
        const __m256i rel = _mm256_add_epi32(_mm256_set1_epi32((int32_t)(position & 0xFFFF)), pasRang);
        const __m256i j = _mm256_add_epi32(_mm256_set1_epi32((int32_t)(position >> 16)), _mm256_srli_epi32(rel, 16));
        const __m256i f = _mm256_and_si256(rel, masque);
        const __m256i paire = _mm256_i32gather_epi32((const int *)S, j, 2);
        const __m256i c = _mm256_srai_epi32(_mm256_slli_epi32(paire, 16), 16);
        const __m256i s1 = _mm256_srai_epi32(paire, 16);
        const __m256i d = _mm256_srai_epi32(_mm256_sub_epi32(s1, c), 1);
        const __m256i x = _mm256_add_epi32(c, _mm256_srai_epi32(_mm256_mullo_epi32(d, f), 15));
        const __m256i r = _mm256_add_epi32(_mm256_set1_epi32((int32_t)rampe), volumeRang);
        const __m256i out = _mm256_srai_epi32(_mm256_mullo_epi32(x, _mm256_srai_epi32(r, 16)), 13);
        __m256i *t = (__m256i *)(tampon + i);
        _mm256_storeu_si256(t, _mm256_add_epi32(_mm256_loadu_si256(t), out));
        position += (uint64_t)pas * 8;
        rampe += (int64_t)pasVolume * 8;
    }
    AjouteLineaireMonoSimple(S, position, pas, rampe, pasVolume, tampon + i, compte - i);
}

static const Boolean sAvx2 = __builtin_cpu_supports("avx2") != 0;
#endif

static void AjouteLineaireMono(const int16_t *S, uint64_t position, uint32_t pas, int64_t rampe, int32_t pasVolume,
                               int32_t *tampon, int32_t compte)
{
#if defined(__x86_64__)
    // The vector form keeps the lane offsets and the ramp in 32 bits.
    const int64_t finRampe = rampe + (int64_t)pasVolume * (compte > 0 ? compte - 1 : 0);
    if (sAvx2 && compte >= 8 && pas < (1u << 28) && rampe >= INT32_MIN && rampe <= INT32_MAX &&
        finRampe >= INT32_MIN && finRampe <= INT32_MAX && (position >> 16) + (uint64_t)compte * (pas >> 16) + 16 <
                                                                  (uint64_t)INT32_MAX) {
        AjouteLineaireMonoAvx2(S, position, pas, rampe, pasVolume, tampon, compte);
        return;
    }
#endif
    AjouteLineaireMonoSimple(S, position, pas, rampe, pasVolume, tampon, compte);
}

template <int Canaux> static void RendVoixCanaux(VoixNumerique *v, int32_t *tampon, int32_t n, int32_t qualite)
{
    Echantillons e = {};
    if (!LitEchantillons(v->Sample, &e.s, &e.n))
        return;
    if (qualite != 0 && v->SampleFondu && LitEchantillons(v->SampleFondu, &e.f, &e.nf))
        e.gain = v->GainCouche;
    int32_t idx = v->Position / 2;
    uint32_t frac = v->Fraction;
    int32_t fin = v->FinBoucle / 2;
    if (fin > e.n - 1)
        fin = e.n - 1;
    const int32_t boucle = v->LongueurBoucle / 2;
    const uint32_t pas = v->Pas;
    int64_t rampe = (int64_t)v->VolumePrecedent << 16;
    const Boolean q3 = qualite == 3;
    int32_t i = 0;
    if (qualite != 0 && !q3 && !e.f && fin >= 0) {
        // One layer, linear interpolation: while both samples read lie in
        // the block, the reads need no bounds, the voice's fields stay in
        // registers (the output buffer could alias them) and the position
        // moves as one 48.16 number. The same sums as the general loop
        // below.
        const int16_t *S = e.s;
        const int32_t nS = e.n;
        const int32_t pasVolume = v->PasVolume;
        const uint64_t limite = (uint64_t)fin << 16;
        // The position starts inside the block (first sample read below its
        // last) and, short of the loop end, stays below fin <= nS - 1.
        while (i < n && idx >= 0 && idx + 1 < nS) {
            uint64_t position = ((uint64_t)idx << 16) | frac;
            Boolean auBout = false;
            if (Canaux == 1) {
                // The samples up to the one after which the position passes
                // the loop end (at least the first), in one run.
                const uint64_t t = position >= limite ? 1 : pas ? (limite - position + pas - 1) / pas : UINT64_MAX;
                const int32_t run = (uint64_t)(n - i) < t ? n - i : (int32_t)t;
                AjouteLineaireMono(S, position, pas, rampe, pasVolume, tampon + i, run);
                position += (uint64_t)pas * (uint64_t)run;
                rampe += (int64_t)pasVolume * run;
                i += run;
                auBout = (uint64_t)run == t;
            }
            for (; Canaux != 1 && i < n; i++) {
                const int32_t j = (int32_t)(position >> 16);
                const int32_t f = (int32_t)(position & 0xFFFF);
                const int32_t c = S[j], s1 = S[j + 1];
                const int32_t x = c + (int32_t)(((int64_t)((s1 - c) >> 1) * f) >> 15);
                const int32_t out = (int32_t)((int64_t)x * (int32_t)(rampe >> 16) >> 13);
                Ajoute<Canaux>(tampon, i, out);
                rampe += pasVolume;
                position += pas;
                if (position >= limite) {
                    i++;
                    auBout = true;
                    break;
                }
            }
            idx = (int32_t)(position >> 16);
            frac = (uint32_t)(position & 0xFFFF);
            if (!auBout)
                break;
            if (!Boucle(v, idx, frac, fin, boucle)) {
                v->Position = idx * 2;
                v->Fraction = (uint16_t)frac;
                return;
            }
        }
    }
    for (; i < n; i++) {
        int32_t out;
        if (qualite == 0) {
            out = Lit(e.s, e.n, idx) * v->Volume >> 13;
        } else if (!q3) {
            const int32_t c = Valeur(e, idx, false), s = Valeur(e, idx + 1, false);
            const int32_t x = c + (int32_t)(((int64_t)((s - c) >> 1) * frac) >> 15);
            out = (int32_t)((int64_t)x * (int32_t)(rampe >> 16) >> 13);
        } else {
            const uint32_t total = frac + pas;
            int32_t val;
            if (total < 65536) {
                const int32_t c = Valeur(e, idx, true), s = Valeur(e, idx + 1, true);
                const int32_t w = c + (int32_t)(((int64_t)(s - c) * (int32_t)(total >> 1)) >> 15);
                val = (v->EchantillonPrecedent + w) >> 1;
                v->EchantillonPrecedent = w;
            } else {
                int64_t somme = (int64_t)((v->EchantillonPrecedent + Valeur(e, idx + 1, true)) >> 1) *
                                    (int32_t)((65536 - frac) >> 1) >> 15;
                uint32_t reste = total - 65536;
                idx++;
                Boolean vivante = true;
                if (idx >= fin) {
                    frac = 0;
                    vivante = Boucle(v, idx, frac, fin, boucle);
                    reste = (reste + frac) & 0xFFFFFFFFu;
                }
                while (vivante && reste >= 65536) {
                    somme += (Valeur(e, idx, true) + Valeur(e, idx + 1, true)) >> 1;
                    reste -= 65536;
                    if (++idx >= fin) {
                        frac = reste;
                        vivante = Boucle(v, idx, frac, fin, boucle);
                        reste = frac;
                    }
                }
                if (!vivante)
                    break;
                const int32_t c = Valeur(e, idx, true), s = Valeur(e, idx + 1, true);
                const int32_t w = c + (int32_t)(((int64_t)(s - c) * (int32_t)(reste >> 1)) >> 15);
                somme += (int64_t)((w + c) >> 1) * (int32_t)(reste >> 1) >> 15;
                v->EchantillonPrecedent = w;
                val = (int32_t)((float)somme * 65536.0f / (float)(pas ? pas : 1));
                const int32_t o = (int32_t)((double)rampe * val / 536870912.0);
                Ajoute<Canaux>(tampon, i, o);
                rampe += v->PasVolume;
                frac = reste & 0xFFFF;
                continue;
            }
            out = (int32_t)((double)rampe * val / 536870912.0);
        }
        Ajoute<Canaux>(tampon, i, out);
        rampe += v->PasVolume;
        if (q3 && frac + pas < 65536) {
            frac += pas;
            continue;
        }
        const uint32_t f = frac + (pas & 0xFFFF);
        idx += (int32_t)(pas >> 16) + (int32_t)(f >> 16);
        frac = f & 0xFFFF;
        if (idx >= fin && !Boucle(v, idx, frac, fin, boucle))
            break;
    }
    v->Position = idx * 2;
    v->Fraction = (uint16_t)frac;
}

void RendVoix(VoixNumerique *v, int32_t *tampon, int32_t n, int32_t qualite)
{
    RendVoixCanaux<2>(v, tampon, n, qualite);
}

void RendVoixMono(VoixNumerique *v, int32_t *tampon, int32_t n, int32_t qualite)
{
    RendVoixCanaux<1>(v, tampon, n, qualite);
}

static int32_t Borne(int32_t x, int32_t a, int32_t b) { return x < a ? a : (x > b ? b : x); }

// The step of a semitone index of the tuning table without fine factor.
static uint32_t PasDemiTon(const VoixNumerique *v, uint32_t frequence, int32_t i)
{
    const uint32_t *table = GetTableAccord();
    const uint32_t R = UnpackSampleRate(gConfigNumerique.SampleRate);
    if (!table || R == 0)
        return 0;
    (void)v;
    uint32_t pas = (uint32_t)((float)table[Borne(i, 0, 256)] * (float)UnpackSampleRate(frequence) / (float)R);
    pas &= ~3u;
    if (gConfigNumerique.Qualite > 1)
        pas >>= 1;
    return pas;
}

// The channel a voice's link names, or its first when the index is out of
// range; a channel shared with another renders into that one. Null when
// the channel has no buffer.
static CanalEffets *CanalVoix(CanalEffets *canaux, int16_t nbCanaux, int32_t i)
{
    if (!canaux || nbCanaux <= 0)
        return nullptr;
    if (i >= nbCanaux || i < 0)
        i = 0;
    if (canaux[i].partage >= 0 && canaux[i].partage < nbCanaux)
        i = canaux[i].partage;
    return canaux[i].tampon ? &canaux[i] : nullptr;
}

// The block's life of a voice: envelopes, volume, pitch and oscillators.
static void AvanceVoix(VoixNumerique *v, int32_t echantillons, int32_t qualite, uint32_t frequenceSortie,
                       int32_t volumeCourbe)
{
    v->VolumePrecedent = v->Volume;
    AvanceEtatVoix(v);
    const Boolean relache = v->EtatVoix == kVoixRelachee;
    // The envelope's level keeps its 15 bits: taken in 128 steps, a fading
    // note fell from 42 dB down straight to silence, a click at the end of
    // every release.
    int64_t a = Borne(v->EnvAmplitude.valeur >> 16, 0, 32767);
    if (volumeCourbe != 100) {
        a = a * volumeCourbe / 100;
        if (a < 0)
            a = 0;
    }
    v->Volume = (int16_t)Borne((int32_t)(a * v->Amplitude / 32768), 0, 32767);
    const uint32_t frequence = v->Sample && *v->Sample ? ((const EchantillonDgit *)*v->Sample)->frequence : 0;
    const int32_t racine = v->Sample && *v->Sample ? ((const EchantillonDgit *)*v->Sample)->noteRacine : 60;
    int32_t p = AvanceRampe(&v->EnvHauteur, relache, nullptr);
    if (p != 0)
        v->Pas = PasEchantillon(frequence, (int16_t)(v->NoteCourante - racine + (p >> 8)), (int16_t)(p & 255));
    else
        v->Pas = v->PasBase;
    v->Lfo1.profondeur =
        (int16_t)((int32_t)AvanceRampe(&v->EnvVibrato, relache, nullptr) * v->Lfo1.profondeurMax >> 15);
    v->Lfo2.profondeur =
        (int16_t)((int32_t)AvanceRampe(&v->EnvTremolo, relache, nullptr) * v->Lfo2.profondeurMax >> 15);
    if (v->Lfo1.profondeurMax != 0) {
        const int32_t o = AvanceLfo(&v->Lfo1);
        const uint32_t sr = UnpackSampleRate(frequence) >> 8;
        if (o != 0 && sr != 0) {
            const int32_t d = (int32_t)PasDemiTon(v, frequence, v->NoteCourante + 129 - racine) -
                              (int32_t)PasDemiTon(v, frequence, v->NoteCourante + 128 - racine);
            v->Pas += (uint32_t)((int64_t)((int64_t)d * o / 10000 >> 2) * (int32_t)(frequenceSortie >> 8) /
                                 (int32_t)sr * 4);
        }
    }
    if (v->Lfo2.profondeurMax != 0) {
        const int32_t o = AvanceLfo(&v->Lfo2);
        const int16_t m = (int16_t)(32767 - v->Lfo2.profondeur / 2 + o / 2);
        if (m != 0) {
            const int32_t x = v->Volume * (int32_t)m >> 15;
            v->Volume = (int16_t)(x < 0 ? 0 : (x >= 32768 ? 32767 : x));
        }
    } else if (v->Volume < 0)
        v->Volume = 0;
    if (v->EtatVoix == kVoixLibre)
        return;
    if (qualite != 0) {
        if (v->Volume != v->VolumePrecedent)
            v->Volume = (int16_t)(v->Volume + (v->Volume < v->VolumePrecedent ? 1 : -1));
        v->PasVolume = (int32_t)(((int64_t)(v->Volume - v->VolumePrecedent) * 65536) / echantillons);
    }
}

void RendBlocVoix(VoixNumerique *pool, int32_t nbVoix, CanalEffets *canaux, int16_t nbCanaux, int32_t frames,
                  int32_t qualite, uint32_t frequenceSortie, LienVoixProc lien, void *contexte)
{
    qualite = Borne(qualite, 0, 3);
    const int32_t k = SurEchantillonne(qualite) ? 2 : 1;
    if (frames <= 0)
        return;
    const size_t nbTampons = nbCanaux > 0 ? (size_t)nbCanaux : 0;
    // A voice sounds the same on both sides of its channel: the voices of
    // a channel are summed once, into a mono accumulator, and the sum goes
    // to both sides of the channel's buffer after the last voice (integer
    // sums, the same whatever their order).
    const int32_t longueur = frames * k;
    thread_local std::vector<int32_t> mono;
    thread_local std::vector<uint8_t> monoUtilise;
    if (mono.size() < nbTampons * (size_t)longueur)
        mono.resize(nbTampons * (size_t)longueur);
    monoUtilise.assign(nbTampons, 0);
    for (int32_t i = 0; pool && i < nbVoix; i++) {
        VoixNumerique *v = &pool[i];
        if (v->EtatVoix == kVoixLibre)
            continue;
        const LienVoix l = lien ? lien(v, contexte) : LienVoix{0, 100};
        AvanceVoix(v, frames * k, qualite, frequenceSortie, l.volume);
        if (v->EtatVoix == kVoixLibre || v->Pas == 0)
            continue;
        CanalEffets *ce = CanalVoix(canaux, nbCanaux, l.canal);
        if (!ce)
            continue;
        if (!ce->voixEcrites)
            memset(ce->tampon, 0, (size_t)frames * k * 2 * sizeof(int32_t));
        ce->voixEcrites = 1;
        if (v->NiveauDeclic != 0) {
            const int32_t n = (frames / 2) * k;
            for (int32_t j = 0; j < n; j++)
                ce->tampon[j] += (int32_t)((int64_t)v->NiveauDeclic * (n - j) / n);
            v->NiveauDeclic = 0;
        }
        const size_t canal = (size_t)(ce - canaux);
        int32_t *somme = &mono[canal * (size_t)longueur];
        if (!monoUtilise[canal]) {
            memset(somme, 0, (size_t)longueur * sizeof(int32_t));
            monoUtilise[canal] = 1;
        }
        RendVoixCanaux<1>(v, somme, longueur, qualite);
    }
    for (int16_t i = 0; i < nbCanaux; i++) {
        if (!monoUtilise[(size_t)i])
            continue;
        const int32_t *somme = &mono[(size_t)i * (size_t)longueur];
        int32_t *tampon = canaux[i].tampon;
        for (int32_t j = 0; j < longueur; j++) {
            tampon[2 * j] += somme[j];
            tampon[2 * j + 1] += somme[j];
        }
    }
}
