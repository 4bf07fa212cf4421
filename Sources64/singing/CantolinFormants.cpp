// The singer's formant synthesiser; see the header. Every per-sample value is
// single precision with the coefficients computed once a frame, so that the
// same frames give the same samples on every machine.
#include "CantolinFormants.h"

#include "Memory.h"

#include <cmath>
#include <cstring>

// The one record the whole synthesiser works on. Set frequence before InitSynthetiseur, which
// derives moinsPiT and deuxPiT from it. The resonator memories, the period position and the chorus
// phases carry over from block to block, which is what makes consecutive blocks join.
EtatSynthetiseur gSynthetiseur;
float *TableDBLineaire = nullptr;
float TableOndeGlottale[kTailleOndeGlottale];
// Indexed by the voice count itself, so index 19 is the last one usable and FixeChoeur caps the
// count there.
const float TableDiviseursChoeur[kNbVoixChoeurMax] = {1.0f,  1.0f,  1.71f, 2.12f, 2.41f, 2.64f, 2.83f,
                                                      2.98f, 3.12f, 3.24f, 3.35f, 3.44f, 3.53f, 3.61f,
                                                      3.69f, 3.76f, 3.82f, 3.89f, 3.94f, 4.0f};

namespace {

const OSType kTagTableDB = TELO_FOURCC('d', 'b', 't', 'l');
enum { kTailleTableDB = 880, kOndeMax = kTailleOndeGlottale };

// The period and open ratio the glottal table was built for.
int16_t sT0Onde = -1;
int16_t sRapportOnde = -1;
// InitSynthetiseur leaves this seed alone, so the noise and chorus draws of one singer follow on
// from those of the previous one.
uint32_t sAleatoire = 1;

uint32_t Aleatoire(void)
{
    sAleatoire = sAleatoire * 1103515245u + 12345u;
    return sAleatoire;
}

// Builds the table once. After a failed allocation the pointer stays null, so the next call tries
// again.
Boolean ConstruitTableDB(void)
{
    if (TableDBLineaire)
        return true;
    TableDBLineaire = (float *)NewPtrMem((Size)(kTailleTableDB * sizeof(float)), kTagTableDB);
    if (!TableDBLineaire)
        return false;
    // The base is the sixth root of two: 60 entries, or 6 dB, double the amplitude. The gain
    // passes 1 near 57.8 dB.
    for (int k = 0; k < kTailleTableDB; k++)
        TableDBLineaire[k] = (float)(0.0012598826004196653 * std::pow(1.122462048309, 0.1 * k));
    return true;
}

// Zero or less is true silence, not the table's smallest entry. Values above 87 also give 0, which
// keeps the index at 870 or below.
float DBLineaire(int32_t v)
{
    if (v <= 0 || v > 87 || !TableDBLineaire)
        return 0.0f;
    return TableDBLineaire[v * 10];
}

// Rounds to the nearest tenth of a dB: 59.96 reads entry 600. The negated test also turns NaN into
// silence.
float DBLineaire(float v)
{
    if (!(v > 0.0f) || v > 87.0f || !TableDBLineaire)
        return 0.0f;
    return TableDBLineaire[(int)std::nearbyint((double)v * 10.0)];
}

// Two-pole resonator: the bandwidth gives the pole radius, the frequency its angle. The radius
// stays below 1, and the ringing dies away, only while the bandwidth is positive.
void Coefficients(ResonateurFormant *r, int32_t f, int32_t bw)
{
    const EtatSynthetiseur &s = gSynthetiseur;
    const float rayon = (float)std::exp((double)((float)bw * s.moinsPiT));
    r->C = -(rayon * rayon);
    r->B = (float)((double)rayon * 2.0 * std::cos((double)((float)f * s.deuxPiT)));
    // Makes the gain exactly 1 at 0 Hz, since there the output settles at A / (1 - B - C).
    r->A = (float)(1.0 - (double)r->C - (double)r->B);
}

float Resonne(ResonateurFormant *r, float x)
{
    float y = (r->C * r->y2 + r->B * r->y1) + r->A * x;
    r->y2 = r->y1;
    // Cuts the decaying tail to a real zero, so the memories don't linger on ever smaller values,
    // which are slow to compute.
    if (std::fabs(y) <= 1e-7f) {
        y = 0.0f;
        r->y1 = 0.0f;
    } else
        r->y1 = y;
    return y;
}

// The output of a parallel resonator that counts: 0 when it is off or its
// output is too small to matter.
float Parallele(ResonateurFormant *r, float x)
{
    // A resonator that is off keeps its memories untouched; the frame setup turns it off only once
    // they have nearly died out.
    if (!r->actif)
        return 0.0f;
    const float y = Resonne(r, x);
    return std::fabs(y) > 1e-7f ? y : 0.0f;
}

// A new period: its length from F0, the noise's modulation point and the
// glottal table; without F0, no voicing until a frame brings one.
void DebutPeriode(const ParamFormants *t)
{
    EtatSynthetiseur &s = gSynthetiseur;
    if (t->F0 <= 0) {
        s.voisement = s.voisementParallele = 0.0f;
        s.T0 = 0;
        s.nmod = 0;
    } else {
        const float T0f = (float)((double)s.frequence * 100.0 / t->F0);
        s.T0 = (int32_t)std::nearbyint(T0f);
        // A pitch too high for a sample keeps a period of one sample.
        if (s.T0 < 1)
            s.T0 = 1;
        // The period is a whole number of table entries, and the step absorbs the rounding. At
        // 44100 Hz with F0 = 22000 the true period is 200.45 samples, T0 is 200 and pas is 65387,
        // slightly under one entry per sample.
        s.pas = (int32_t)std::nearbyint(((double)((float)s.T0 - T0f)) * 65536.0 / s.T0) + 65536;
        if (s.T0 > kOndeMax)
            s.T0 = kOndeMax;
        // In a voiced period the noise drops to half strength after the midpoint. Unvoiced, nper
        // never passes nmod, so the strength stays constant.
        s.nmod = t->AV > 0 || t->AVp > 0 ? s.T0 >> 1 : s.T0;
        CalculeOndeGlottale();
    }
    s.nper = 0;
    s.glottePrecedente = 0.0f;
}

void Efface(int16_t *sortie, int32_t n)
{
    if (sortie && n > 0)
        memset(sortie, 0, (size_t)n * sizeof *sortie);
}

int16_t Sature(int32_t v) { return (int16_t)(v > 32767 ? 32767 : v < -32768 ? -32768 : v); }

// The chorus's excitation: the dephased copies of the pulse's slope,
// alternately signed, over the count's divisor.
float ExcitationChoeur(void)
{
    EtatSynthetiseur &s = gSynthetiseur;
    const int16_t nombre = s.nbVoixChoeur;
    float somme = 0.0f;
    for (int16_t v = 0; v < nombre; v++) {
        const int32_t k = nombre - v;
        const int32_t q = (int32_t)std::nearbyint(s.phasesChoeur[v] * (float)s.T0);
        s.phasesChoeur[v] += s.derivesChoeur[v];
        // The remainder takes the sign of its dividend, so a phase that has drifted well below
        // zero still needs the correction that follows.
        int32_t i = s.T0 > 0 ? (q + s.nper + s.T0) % s.T0 : q + s.nper;
        if (i < 0 && s.T0 > 0)
            i += s.T0;
        if (i < 0 || i >= kOndeMax)
            i = 0;
        if (i == 0)
            somme -= TableOndeGlottale[0];
        else if (k & 1)
            somme += TableOndeGlottale[i] - TableOndeGlottale[i - 1];
        else
            somme += TableOndeGlottale[i - 1] - TableOndeGlottale[i];
    }
    return somme / TableDiviseursChoeur[nombre];
}

float ExcitationSimple(void)
{
    EtatSynthetiseur &s = gSynthetiseur;
    const int32_t n = s.nper >= 0 && s.nper < kOndeMax ? s.nper : 0;
    float v = TableOndeGlottale[n];
    // Interpolates only while the next entry belongs to this period; beyond it the table may hold
    // the remains of a longer one.
    if (n < s.T0 - 1) {
        const double phi = (double)(s.compteur & 0xFFFF) * (1.0 / 65536.0);
        v = (float)((double)TableOndeGlottale[n] * (1.0 - phi) + (double)TableOndeGlottale[n + 1] * phi);
    }
    // The resonators are driven by the change of flow, not by the flow. DebutPeriode resets the
    // previous value to 0, so each pulse starts from rest.
    const float e = v - s.glottePrecedente;
    s.glottePrecedente = v;
    return e;
}

} // namespace

void CalculeOndeGlottale(void)
{
    const EtatSynthetiseur &s = gSynthetiseur;
    const int16_t t0 = (int16_t)s.T0, rapport = (int16_t)s.rapportOuverture;
    // The open ratio is compared as a whole percentage: going from 62.3 to 62.9 keeps the existing
    // table.
    if (t0 == sT0Onde && rapport == sRapportOnde)
        return;
    sT0Onde = t0;
    sRapportOnde = rapport;
    int32_t nopen = (int32_t)((double)((float)s.T0 * s.rapportOuverture) * 0.01);
    // The open phase is held to T0 - 2, then raised to at least 10, and the second limit wins.
    // With T0 = 8, ten entries are written and the first eight are played.
    if (nopen >= s.T0 - 1)
        nopen = s.T0 - 2;
    if (nopen < 10)
        nopen = 10;
    const float b = 1920000.0f / (float)(nopen * nopen);
    const float a = (float)((double)((float)nopen * b) * 0.333);
    float d = a - b, w = d;
    TableOndeGlottale[0] = (float)((double)w * 0.0183);
    // Two running sums build a flow close to k * k * (nopen - k): it peaks about two thirds of the
    // way and returns near zero at closure. The b scale keeps the closing slope nearly independent
    // of pitch, about -6000 for 100 open samples.
    for (int32_t k = 1; k < nopen; k++) {
        d -= b;
        w += d;
        TableOndeGlottale[k] = TableOndeGlottale[k - 1] + (float)((double)w * 0.0183);
    }
    const int32_t fin = s.T0 < kOndeMax ? s.T0 : kOndeMax;
    // The closed phase repeats the last flow value, so its slope, and with it the excitation, is
    // zero.
    for (int32_t k = nopen; k < fin; k++)
        TableOndeGlottale[k] = TableOndeGlottale[nopen - 1];
}

void FixeChoeur(int16_t nombre)
{
    EtatSynthetiseur &s = gSynthetiseur;
    if (nombre > kNbVoixChoeurMax - 1)
        nombre = kNbVoixChoeurMax - 1;
    if (nombre < 2) {
        s.nbVoixChoeur = 1;
        return;
    }
    // An unchanged count keeps the running phases. InitSynthetiseur zeroes the count first to
    // force a fresh draw.
    if (s.nbVoixChoeur == nombre)
        return;
    const float ecart = (float)((double)s.dephasageChoeur * 2e-6 + 1e-5);
    for (int16_t v = 0; v < nombre; v++) {
        if (ecart > 0.0f) {
            const uint32_t r1 = Aleatoire(), r2 = Aleatoire();
            // The top 15 random bits over 32767 give 0 to 1, hence a drift between -ecart and
            // +ecart, in periods per sample.
            s.derivesChoeur[v] = (float)(2.0 * (double)(r1 >> 17) * (double)ecart * 3.051850947599719e-5 - ecart);
            s.phasesChoeur[v] = (float)((double)(r2 >> 17) * 3.051850947599719e-5);
        } else {
            s.derivesChoeur[v] = -ecart;
            s.phasesChoeur[v] = (float)((double)(Aleatoire() >> 17) * 3.051850947599719e-5);
        }
    }
    s.nbVoixChoeur = nombre;
    // The first two voices get opposite fixed drifts, so they are sure to move apart whatever was
    // drawn.
    s.derivesChoeur[0] = -ecart / 2.0f;
    s.derivesChoeur[1] = ecart / 2.0f;
}

void InitSynthetiseur(int16_t tailleChoeur, int16_t dephasage)
{
    EtatSynthetiseur &s = gSynthetiseur;
    ConstruitTableDB();
    s.dephasageChoeur = dephasage;
    s.nbVoixChoeur = 0;
    s.glottePrecedente = 0.0f;
    for (ResonateurFormant &r : s.resonateurs)
        r.y1 = r.y2 = 0.0f;
    s.dernierVoisementParallele = 0.0f;
    s.moinsPiT = (float)(-3.1415926535 / (s.frequence > 0 ? s.frequence : 44100));
    s.deuxPiT = s.moinsPiT * -2.0f;
    // A zero T0 tells the next frame that no period is running, so it starts one from its own F0.
    s.nper = s.compteur = s.pas = s.T0 = 0;
    FixeChoeur(tailleChoeur);
}

void FinPreparationVoix(void) {}

void SynthetiseurFormants(const ParamFormants *t, int16_t *sortie, uint8_t remplace)
{
    EtatSynthetiseur &s = gSynthetiseur;
    const int32_t n = s.N & 0xFFFF;
    if (!t || !sortie)
        return;
    if (!TableDBLineaire && !ConstruitTableDB()) {
        Efface(sortie, n);
        return;
    }
    if (s.nbVoixChoeur >= 2)
        for (int16_t v = 0; v < s.nbVoixChoeur; v++) {
            float &phase = s.phasesChoeur[v];
            float &derive = s.derivesChoeur[v];
            // Each phase bounces between 0 and 1. The check is made once a block, so a phase can
            // overshoot slightly in between.
            if ((derive > 0.0f && phase > 1.0f) || (derive < 0.0f && phase < 0.0f)) {
                phase = derive > 0.0f ? 1.0f : 0.0f;
                derive = -derive;
            }
        }
    s.flutterPrecedent = t->flutter;

    s.aspiration = (float)((double)DBLineaire(t->ASP) * 0.05);
    s.frication = (float)((double)DBLineaire(t->AF) * 0.25);
    s.voisement = DBLineaire(t->AV - 7);
    s.voisementParallele = DBLineaire(t->AVp);
    const int32_t amplitudes[6] = {t->A1, t->A2, t->A3, t->A4, t->A5, t->A6};
    static const double kGainsParalleles[6] = {0.2, 0.075, 0.06, 0.04, 0.022, 0.03};
    const float gainFin = DBLineaire(t->gainFin);
    s.gainDebut = DBLineaire(t->gainDebut);

    const int32_t frequences[6] = {t->F1, t->F2, t->F3, t->F4, t->F5, t->F6};
    const int32_t bandes[6] = {t->B1, t->B2, t->B3, t->B4, t->B5, t->B6};
    const int32_t bandesParalleles[6] = {t->B1p, t->B2p, t->B3p, t->B4p, t->B5p, t->B6p};
    ResonateurFormant *paralleles = s.resonateurs, *cascade = s.resonateurs + 6;
    for (int k = 5; k >= 0; k--) {
        Coefficients(&cascade[k], frequences[k], bandes[k]);
        cascade[k].actif = 1;
    }
    for (int k = 0; k < 6; k++) {
        ResonateurFormant &r = paralleles[k];
        Coefficients(&r, frequences[k], bandesParalleles[k]);
        // The amplitude is folded into the input gain, so only new input is scaled and what
        // already rings in the resonator is unaffected.
        r.A = (float)((double)r.A * (double)(float)((double)DBLineaire(amplitudes[k]) * kGainsParalleles[k]));
        r.actif = !(r.A == 0.0f && std::fabs(r.y1) < 0.0001f && std::fabs(r.y2) < 0.0001f);
    }

    // A period begun in the previous block runs to its end, so a new F0 takes effect at the next
    // period start; only the open ratio can change the pulse midway.
    if (s.T0 > 0)
        CalculeOndeGlottale();
    else if (t->F0 <= 0) {
        s.voisement = s.voisementParallele = 0.0f;
        s.T0 = s.nmod = s.nper = 0;
        s.glottePrecedente = 0.0f;
        Efface(sortie, n);
        return;
    } else
        DebutPeriode(t);
    if (s.T0 <= 0) {
        Efface(sortie, n);
        return;
    }
    s.gainCourant = s.gainDebut;
    if (n == 0)
        return;
    const float increment = (gainFin - s.gainDebut) / (float)n;
    // Limits only the negative, closing side of the pulse. An ecretage of 50 gives -4096; 0 gives
    // -8192.
    const float plancher = (float)((double)(s.ecretage - 100.0f) * 81.92);

    for (int32_t i = 0; i < n; i++) {
        s.compteur += s.pas;
        // The fraction left in compteur survives the period change, so the rounding of T0 does not
        // build up into a pitch error.
        if (s.compteur > 0xFFFF) {
            s.nper++;
            s.compteur &= 0xFFFF;
        }
        if (s.nper >= s.T0) {
            DebutPeriode(t);
            s.nper = 0;
        }

        float bruitFrication = 0.0f, bruitAspiration = 0.0f;
        if (s.frication != 0.0f || s.aspiration != 0.0f) {
            // Ranges from -8191 to 8192. Nothing is drawn when both noises are off, so such frames
            // leave the random sequence where it was.
            int32_t bruit = (int16_t)((int32_t)(Aleatoire() & 0x3FFF) - 0x1FFF);
            bruit *= s.nmod < s.nper ? 2 : 4;
            bruitFrication = s.frication * (float)bruit;
            bruitAspiration = s.aspiration * (float)bruit;
        }

        float e = s.nbVoixChoeur >= 2 ? ExcitationChoeur() : ExcitationSimple();
        if (e < plancher)
            e = plancher;

        float x = s.voisement * e + bruitAspiration;
        for (int k = 5; k >= 0; k--)
            x = Resonne(&cascade[k], x);
        float c = x;

        const float p = e * s.voisementParallele + bruitAspiration;
        c += Parallele(&paralleles[0], p);
        // Resonators 2 to 6 get the sample-to-sample difference of the voiced source plus
        // frication; the first gets the source itself, without frication.
        const float source = (bruitFrication - s.dernierVoisementParallele) + p;
        s.dernierVoisementParallele = p;
        const float r2 = Parallele(&paralleles[1], source), r3 = Parallele(&paralleles[2], source);
        const float r4 = Parallele(&paralleles[3], source), r5 = Parallele(&paralleles[4], source);
        const float r6 = Parallele(&paralleles[5], source);
        // The outputs are summed with alternate signs: c - r2 + r3 - r4 + r5 - r6.
        const float total = ((c - (r2 - r3)) - (r4 - r5)) - r6;

        // Far past the 16-bit range the value only needs to saturate.
        const double v = std::nearbyint(s.gainMaitre * s.gainCourant * total);
        // Bounded before the conversion, as an out-of-range double has no defined integer value;
        // NaN becomes 0. The bound of 65536 still saturates after mixing: -32768 + 65536 gives
        // 32767.
        const int32_t echantillon = v > 65536.0 ? 65536 : v < -65536.0 ? -65536 : v == v ? (int32_t)v : 0;
        sortie[i] = Sature(remplace ? echantillon : (int32_t)sortie[i] + echantillon);
        s.gainCourant += increment;
    }
}
