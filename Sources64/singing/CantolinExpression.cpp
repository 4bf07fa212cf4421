// The singer's frame expression; see the header. Every index into the two
// tables is kept inside them, whatever the voice's settings ask.
#include "CantolinExpression.h"

#include "ArithmetiqueMesures.h"
#include "ConfigNumerique.h"
#include "CourbesParam.h"
#include "Portees.h"
#include "TempsEchantillons.h"

#include <algorithm>
#include <cmath>

float TableCents[kNbCentsTable];
float TablePourcentDB[kNbPourcentsTable];

namespace {

// The twelfth root of 2, the frequency ratio of one semitone.
const double kDemiTon = 1.0594630943592953;
// Two pi over 1000: multiplied by a frequency in Hz and a frame count it gives radians, taking a
// frame (44 samples at 44 100 Hz) as one millisecond.
const double kDeuxPiMs = 0.0062831854;
// The natural logarithms of 0.005 and 0.2: the share of a glide's distance still left when its
// time is up, 0.5 % for the automatic glide and 20 % for a percentage one.
const float kLn0005 = -5.298317388899779f;
const float kLn02 = -1.6094379720387468f;

Boolean sTables = false;
uint32_t sAleatoire = 1;

void ConstruitTables(void)
{
    if (sTables)
        return;
    // Entry 400 is the ratio 1 and entry 500, 100 cents higher, is one semitone, about 1.0595.
    for (int k = 0; k < kNbCentsTable; k++)
        TableCents[k] = (float)std::pow(kDemiTon, (k - 400) * 0.01);
    // Zero percent has no logarithm, so it gets a fixed floor. The factor used for the other
    // entries gives 6 dB per doubling: entry 50 is -6, entry 100 is 0 and entry 200 is +6.
    TablePourcentDB[0] = -42.0f;
    for (int k = 1; k < kNbPourcentsTable; k++)
        TablePourcentDB[k] = (float)(8.65617022154805 * std::log(k * 0.01));
    sTables = true;
}

int32_t Tirage(void)
{
    // A linear congruential generator that relies on unsigned wrap-around. The shift keeps the top
    // 15 bits, so the draw lies in 0..32767.
    sAleatoire = sAleatoire * 1103515245u + 12345u;
    return (int32_t)(sAleatoire >> 17);
}

int32_t Tronque(double x)
{
    // Only NaN differs from itself. It becomes 0, and values out of range are pinned to the
    // limits, because converting either to an integer is undefined in C++.
    if (!(x == x))
        return 0;
    return x >= 2147483647.0 ? INT32_MAX : x <= -2147483648.0 ? INT32_MIN : (int32_t)x;
}

int32_t IndexPourcent(double x) { return std::clamp(Tronque(x), 0, kNbPourcentsTable - 1); }

// One step of a random walk within -J..J at the given speed; the new value.
float Marche(float *courant, float maximum, float vitesse)
{
    const float j = std::fabs(maximum);
    const float bas = -maximum * vitesse * 0.01f, haut = maximum * vitesse * 0.01f;
    // The draw is scaled to 0..1 and spread between bas and haut. With a maximum of 20 and a speed
    // of 10, each frame moves the value by at most 2 either way.
    const float pas = haut > bas ? bas + (haut - bas) * (float)(Tirage() * 3.051850947599719e-5) : bas;
    *courant = std::clamp(*courant + pas, -j, j);
    return *courant;
}

// Cents lose their fraction and the table covers -400 to +399; anything beyond takes the end
// entry.
float RapportCents(float cents) { return TableCents[std::clamp(400 + Tronque(cents), 0, kNbCentsTable - 1)]; }

// How far a notated vibrato or tremolo has risen at frame n; 0 before it.
double Montee(const DescripteurVibrato *d, int32_t n)
{
    // The start and the rise are given in units of 10 frames. With debut 20 and montee 10 the
    // effect begins after frame 200, is at half strength at frame 250 and full from frame 300. A
    // rise of 0 gives full strength at once.
    double q = n - 10.0 * d->debut;
    if (d->montee != 0)
        q /= 10.0 * d->montee;
    return q > 0 ? std::min(q, 1.0) : 0.0;
}

// The period is in hundredths of a second: 20 gives 100 / 20 = 5 Hz. It must not be 0, which the
// callers test beforehand.
double Sinus(const DescripteurVibrato *d, int32_t n) { return std::sin((100.0 / d->periode) * n * kDeuxPiMs); }

void AccordeFormants(ParamFormants *t)
{
    const int16_t pourcent = t->accordFormants;
    // Tuning is left out when it is switched off or when the voicing is too weak to matter.
    if (pourcent <= 0 || t->AV <= 10)
        return;
    // F0 is held in hundredths of a hertz and the formants in hertz, hence the division.
    const int32_t h = (int16_t)(t->F0 / 100);
    const double p = pourcent * 0.01;
    // A first formant below the sung pitch is raised part of the way. With h = 800, F1 = 500 and
    // 50 percent, delta is 150 and F1 becomes 650; AV drops by 4.5 and the bandwidth B1p widens by
    // the square root of 650 / 500.
    if (t->F1 < h) {
        const double delta = (h - t->F1) * p;
        t->AV = std::max(1, Tronque(t->AV - delta * 0.03));
        const int32_t ancien = t->F1, nouveau = Tronque(delta + t->F1);
        if (ancien > 0)
            t->B1p = Tronque(std::sqrt((double)nouveau / ancien) * t->B1p);
        t->F1 = nouveau;
    }
    // The higher formants follow more closely: at 50 percent F2 covers 75 % of the gap and F3 87.5
    // %, while F4 to F6 are lifted all the way to h.
    if (t->F2 < h)
        t->F2 = Tronque(((1 - p) * 0.5 + p) * (h - t->F2) + t->F2);
    if (t->F3 < h)
        t->F3 = Tronque((p + (1 - p) * 0.75) * (h - t->F3) + t->F3);
    t->F4 = std::max(t->F4, h);
    t->F5 = std::max(t->F5, h);
    t->F6 = std::max(t->F6, h);
}

// The value of the job's pitch curve at the frame, in cents; false when
// no curve gives one.
Boolean CentsCourbe(const TacheChant *tache, int32_t position, int16_t *cents)
{
    if (!tache || !tache->courbeHauteur || !tache->portee || !*tache->portee)
        return false;
    PartitionHdl partition = (*tache->portee)->partition;
    // Curves are indexed by score time, so the sample position in the phrase is first made
    // absolute, then converted to ticks.
    const uint32_t temps = EchantillonToTick(partition, 44100, position + tache->premierEchantillonPhrase);
    const struct {
        PorteeHdl portee;
        int32_t index;
    } candidats[2] = {{tache->porteeCourbePartagee,
                       tache->courbeFreqPartagee == 0xFFFF ? -1 : (int32_t)tache->courbeFreqPartagee},
                      {tache->portee, tache->courbeFreqPortee}};
    // The shared curve is tried before the staff's own. A missing, out-of-range or switched-off
    // curve, or one without a value at this time, lets the next candidate answer.
    for (const auto &c : candidats) {
        if (!c.portee || c.index < 0 || c.index >= GetNombreCourbesParam(c.portee) ||
            GetCourbeParam(c.portee, (int16_t)c.index)->eteinte)
            continue;
        if (GetValeurCourbe(c.portee, (int16_t)c.index, temps, cents))
            return true;
    }
    return false;
}

} // namespace

// Nearly the identity, since a frame lasts 44 / 44100 s: 1000 ms are about 1002 frames. The
// fraction of the input is dropped before the conversion.
float MsVersTrames(float ms) { return (float)MulDivArrondi(Tronque(ms), 44100, 44 * 1000); }

float TramesVersMs(float trames) { return (float)MulDivArrondi(Tronque(trames), 44 * 1000, 44100); }

void CalculeCoeffsGlissando(ExpressionChant *e, int32_t d, int16_t g)
{
    if (!e || !e->voix)
        return;
    // A negative glide pitch means that there is no previous pitch, so the next frame starts
    // directly on its target instead of sliding up from 0.
    if (e->hauteurGlissando == 0.0f)
        e->hauteurGlissando = -1.0f;
    if (d == e->derniereLongueurNote)
        return;
    e->derniereLongueurNote = d;
    const ParamVoix &v = *e->voix;
    if (g < 0) {
        auto Borne = [&](float x) { return std::min(std::max(x, v.F0_Drift_minDuree), v.F0_Drift_maxDuree); };
        const float montee = Borne(v.F0_Drift_pourcentNoteStableMontee * (float)d * 0.01f);
        // Each frame closes this share of the remaining gap. For a note of 400 and a stable share
        // of 25 percent, the time is 100 (if within the voice's limits) and the coefficient about
        // 0.052, leaving 0.5 % after 100 frames. A time of 0 gives 1, an immediate jump.
        e->coeffMontee = montee > 0 ? (float)(1.0 - std::exp(kLn0005 / montee)) : 1.0f;
        const float descente = Borne((float)d * v.F0_Drift_pourcentNoteStableDescente * 0.01f);
        e->coeffDescente = descente > 0 ? (float)(1.0 - std::exp(kLn0005 / descente)) : 1.0f;
    } else {
        const float t = (float)g * (float)d * 0.01f;
        e->coeffMontee = e->coeffDescente = t <= 0 ? 1.0f : (float)(1.0 - std::exp(kLn02 / t));
    }
}

void AvanceEnveloppe(Chanteur *c, int32_t type, uint8_t hauteurAttaque, float velocite, float *amplitude,
                     float *facteurHauteur)
{
    EnveloppeChant &en = c->enveloppe;
    const ParamVoix &v = c->voix;
    // The release grows with the note but never goes below 10 frames. A setting of 83 on a
    // 500-frame note gives 78 * 500 / 195, about 200 frames.
    const int32_t relache =
        std::max(10, Tronque((v.enveloppe_relache - 5) * (double)en.longueurNoteTrames * 0.0051282053));
    const Boolean voyelle = type == 0 || type == 4 || type == 5;
    Boolean attaque = false;
    // A vowel arriving while the envelope still stands on a consonant's attack starts a new attack
    // towards the vowel's own peak.
    if (en.etape == 0 && voyelle && !en.attaqueVoyelle) {
        en.etapeFaite = 0;
        attaque = true;
    } else if (en.etapeFaite) {
        // Stages run 0 attack, 1 decay to the sustain level, 2 release to the weak level. The
        // stage changes on the frame after the one that finished it.
        en.etape++;
        en.etapeFaite = 0;
        if (en.etape == 0)
            attaque = true;
        else if (en.etape == 1) {
            en.cible = 2 * v.enveloppe_coeff_sustain;
            // A higher setting means a slower move: 5 gives a step of 5.0 per frame and 120 a step
            // of 0.1. The attack steps below reach 0.1 at a setting of 70.
            en.pas = (1 - (v.enveloppe_chute - 5) * 0.008695652f) * 4.9f + 0.1f;
            en.attaqueVoyelle = 0;
        } else if (en.etape == 2) {
            en.cible = 2 * v.enveloppe_coeff_weak;
            // The release step already carries its sign and is sized to arrive after relache
            // frames.
            en.pas = (en.cible - en.niveau) / (float)relache;
            en.attaqueVoyelle = 0;
        }
    }
    if (attaque) {
        if (type == 1 || type == 2 || type == 3) {
            en.cible = 2 * v.enveloppe_coeff_consonne;
            en.pas = (1 - (v.enveloppe_attaque_consonne - 5) * 0.015384615f) * 4.9f + 0.1f;
            en.attaqueVoyelle = 0;
        } else {
            en.cible = 2 * v.enveloppe_coeff_max;
            en.pas = (1 - (v.enveloppe_attaque_voyelle - 5) * 0.015384615f) * 4.9f + 0.1f;
            en.attaqueVoyelle = 1;
        }
        en.etape = 0;
    }
    // The attack and decay steps were computed as positive sizes; they are turned downwards when
    // the target lies below the present level.
    if ((en.etape == 0 || en.etape == 1) && en.cible < en.niveau)
        en.pas = -std::fabs(en.pas);
    en.niveau += en.pas;
    // The level is put back on its target after every overshoot, so this test stays true while a
    // level is held. That lets the sustain check its end on every frame.
    if ((en.pas > 0 && en.niveau >= en.cible) || (en.pas <= 0 && en.niveau <= en.cible)) {
        en.niveau = en.cible;
        // Only a vowel's attack ends by itself. A consonant's level is held until a vowel comes,
        // and the sustain until the remaining frames are fewer than the release.
        if (en.etape == 0 && en.attaqueVoyelle)
            en.etapeFaite = 1;
        else if (en.etape == 1 && en.longueurNoteTrames - relache < en.trameNote)
            en.etapeFaite = 1;
    }
    en.trameNote++;
    float a = 0.0f;
    if (velocite > 0) {
        // The velocity's distance from 100 is weighted by the voice's range: velocity 60 with a
        // range of 50 gives 80 % of the level.
        a = (float)(((velocite - 100) * 0.01 * v.RangeVelociteNotes + 100) * en.niveau * 0.01);
        if (a < 0)
            a = 0.0f;
    }
    if (amplitude)
        *amplitude = a;
    if (facteurHauteur)
        *facteurHauteur = hauteurAttaque == 0 ? (float)std::pow(kDemiTon, v.PitchAttaque) : 1.0f;
}

void AppliqueExpressionTrame(const TacheChant *tache, ExpressionChant *e, ParamFormants *t, int32_t position,
                             const DescripteurVibrato *vibrato, const DescripteurVibrato *tremolo, float cible,
                             float volume)
{
    if (!e || !e->voix || !t)
        return;
    ConstruitTables();
    const ParamVoix &v = *e->voix;
    EtatSynthetiseur &s = gSynthetiseur;

    if (cible >= 0) {
        const int32_t accord = gConfigNumerique.MasterTune ? gConfigNumerique.MasterTune : 4400;
        // The tuning is the A in tenths of a hertz, 4400 when unset. A target of 220 Hz then gives
        // F0 = 22000, and 22100 with a tuning of 4420.
        t->F0 = Tronque(accord * (1.0 / 44) * cible);
        AccordeFormants(t);
    }

    // Counts the frames spent on the same target pitch, from 1. Vibrato and tremolo delays run on
    // this count, so a new pitch starts them again; it lives in the shared synthesiser state.
    const int32_t n = cible == s.derniereHauteurCible ? s.tramesMemeHauteur + 1 : 1;
    s.tramesMemeHauteur = n;
    s.derniereHauteurCible = cible;

    const float vise = (float)t->F0, courant = e->hauteurGlissando;
    float nouveau = vise;
    if (courant >= 0)
        nouveau = courant + (vise - courant) * (vise < courant ? e->coeffDescente : e->coeffMontee);
    // Once a frame moves the pitch by less than 0.01, the stored value jumps to the target, which
    // ends an approach that would otherwise never quite arrive.
    e->hauteurGlissando = std::fabs(nouveau - courant) >= 0.01f ? nouveau : vise;
    t->F0 = Tronque(nouveau);

    // Jitter comes after the glide pitch was stored, so the random offset never feeds back into
    // the glide.
    if (v.F0_Jitter_max != 0)
        t->F0 = Tronque(t->F0 * (double)RapportCents(Marche(&e->jitterF0, v.F0_Jitter_max, v.F0_Jitter_vitesse)));
    if (v.F1_Jitter_max != 0)
        t->F2 = Tronque(t->F2 * (double)RapportCents(Marche(&e->jitterF1, v.F1_Jitter_max, v.F1_Jitter_vitesse)));
    if (v.F2_Jitter_max != 0)
        t->F3 = Tronque(t->F3 * (double)RapportCents(Marche(&e->jitterF2, v.F2_Jitter_max, v.F2_Jitter_vitesse)));

    // The voice's automatic vibrato applies only when the note has no notated one.
    if (!vibrato || vibrato->periode == 0) {
        if (n > v.F0_Vibrato_delaiAvantVibrato) {
            const double rampe = v.F0_Vibrato_dureeMonteeVibrato > 0
                                     ? std::min(1.0, (n - v.F0_Vibrato_delaiAvantVibrato) /
                                                         (double)v.F0_Vibrato_dureeMonteeVibrato)
                                     : 1.0;
            if (t->F0 > 0) {
                // Semitones above or below 440 Hz (44000 in F0's unit): 22000 gives -12. They make
                // the rate and depth vary with the pitch. A depth of 50 swings by up to one
                // semitone's ratio.
                const double demiTons = 17.312340490667548 * std::log(t->F0 * 2.2727272727272726e-05);
                double frequence = v.F0_Vibrato_freqMinVibrato;
                if (v.F0_Vibrato_ratioVibratoFrequence != 0)
                    frequence += demiTons / v.F0_Vibrato_ratioVibratoFrequence;
                double puissance = v.F0_Vibrato_puissanceVibrato;
                if (v.F0_Vibrato_ratioPuissanceFrequenceVibrato != 0)
                    puissance += demiTons * 50 / v.F0_Vibrato_ratioPuissanceFrequenceVibrato;
                puissance = std::max(0.0, puissance);
                t->F0 = Tronque((std::sin(n * frequence * kDeuxPiMs) * (std::pow(kDemiTon, puissance * 0.02) - 1) *
                                     rampe +
                                 1) *
                                t->F0);
            }
        }
    } else if (const double q = Montee(vibrato, n)) {
        // The depth is in cents and halved, so a depth of 100 spans about one semitone from bottom
        // to top.
        t->F0 = Tronque(((std::pow(kDemiTon, vibrato->profondeur * 0.01) - 1) * 0.5 * q * Sinus(vibrato, n) + 1) *
                        t->F0);
    }

    int32_t iVoisement = 0, iBruit = 0, iGain = 80;
    if (volume > 0) {
        if (v.volume_Jitter_max != 0)
            volume = Marche(&e->jitterVolume, v.volume_Jitter_max, v.volume_Jitter_vitesse) * volume * 0.01f +
                     volume;
        if (tremolo && tremolo->periode != 0)
            if (const double q = Montee(tremolo, n))
                volume = (float)(volume * (1 - (Sinus(tremolo, n) + 1) * tremolo->profondeur * 0.01 * q * 0.5));
        // A tremolo deeper than the note itself leaves silence, not a
        // negative volume.
        volume = std::max(volume, 0.0f);
        t->volume = volume;
        iVoisement = IndexPourcent(volume);
        // Breath noise falls more slowly than voicing: at volume 25 the voicing takes entry 25 and
        // the noise entry 57. The final gain moves only from 80 to 100 while the volume goes from
        // 0 to 100.
        iBruit = IndexPourcent(std::pow(volume / 128.0, 0.4) * 110);
        iGain = IndexPourcent(volume * 0.2 + 80);
    } else
        t->volume = 0.0f;
    t->accordFormants = e->accordFormants;

    t->AV = std::max(0, Tronque(t->AV + TablePourcentDB[iVoisement]));
    t->AVp = std::max(0, Tronque(t->AVp + TablePourcentDB[iVoisement]));
    t->ASP = std::max(0, Tronque(t->ASP + TablePourcentDB[iBruit]));
    t->AF = std::max(0, Tronque(t->AF + TablePourcentDB[iBruit]));
    t->gainFin = std::max(0.0f, t->gainFin + TablePourcentDB[iGain]);

    const float profondeur = s.flutterPrecedent;
    const int32_t ecart = s.numeroTrame - s.baseFlutter;
    // Each dip fades in over 5 frames, holds, fades out and restarts at 20, when the base is
    // reset. A depth of 40 lowers the gain to entry 60 at the bottom, about -4.4 dB.
    if (profondeur > 1 && (ecart / 20) % 2 == 0) {
        const int32_t k = ecart % 20;
        const double w = std::min(1.0, 2 * (1 - std::abs(k - 10) * 0.1));
        t->gainFin = std::max(0.0f, t->gainFin + TablePourcentDB[IndexPourcent(100 - w * profondeur)]);
    } else
        s.baseFlutter = s.numeroTrame;
    s.numeroTrame++;

    int16_t cents = 0;
    // The curve comes last, so it shifts the finished pitch, glide and vibrato included. It
    // computes the ratio directly and is not bound by the range of TableCents.
    if (CentsCourbe(tache, position, &cents))
        t->F0 = Tronque(std::pow(kDemiTon, cents * 0.01) * t->F0);
}
