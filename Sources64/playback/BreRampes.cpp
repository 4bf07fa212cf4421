// Envelope programs and triangle oscillators. Levels are signed 16-bit in
// the high half of 16.16 values; additions saturate instead of wrapping, and
// the program walk never leaves the 128-word program.
#include "BreRampes.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"

#include <cmath>
#include <cstring>

// A walk that meets this many pairs in one block is a loop of empty pairs:
// it stops where it is and goes on in the next block.
static const int kPairesParBloc = 4096;

// A command word keeps its command in the top 8 bits and its count in the low 24: 0x01000064 is a
// linear ramp (1) of 100 blocks.
static uint32_t Commande(uint32_t mot) { return mot >> 24; }
static uint32_t Compte(uint32_t mot) { return mot & 0xFFFFFF; }
// The shift is done unsigned so that a negative level keeps its bit pattern: -1 becomes
// 0xFFFF0000, and Niveau gives -1 back.
static int32_t EnHaut(int32_t niveau) { return (int32_t)((uint32_t)(int16_t)niveau << 16); }
static int16_t Niveau(int32_t valeur) { return (int16_t)(valeur >> 16); }

void RazEnveloppe(EtatRampe *r)
{
    // This also empties the program, so it has to come before the first AjoutePaire. With restant
    // at 0, the first AvanceRampe takes up the first pair instead of counting down.
    memset(r, 0, sizeof *r);
    r->enRampe = 1;
}

// The upper limit is level 32767 with a zero fraction, not INT32_MAX. The sum is formed in 64 bits
// because it can pass either end of the 32-bit range.
static int32_t AjouteSature(int32_t v, int32_t d)
{
    const int64_t s = (int64_t)v + d;
    if (s > INT32_MAX)
        return 0x7FFF0000;
    if (s < INT32_MIN)
        return (int32_t)0x80000000u;
    return (int32_t)s;
}

// The geometric curve between depart and cible after `restant` of `total`.
static int32_t ValeurGeometrique(const EtatRampe *r)
{
    // The offset keeps a level of 0 off a zero base, where b / a would have no value. It also sets
    // the bend: courbe 100 gives 1 << 24, or 256 levels, and courbe 50 gives 21 << 24, or 5376
    // levels, which is closer to a straight line.
    const int64_t k = (int64_t)((100 - r->courbe) * 40 / 100 + 1) << 24;
    // AvanceRampe lowers restant before calling, so the last block has restant 0, t = 1 and lands
    // on cible. The caller checks that total is above 0.
    const float t = 1.0f - (float)r->restant / (float)r->total;
    const float a = (float)(r->depart + k);
    const float b = (float)(r->cible + k);
    const float v = a * (float)std::pow((double)(b / a), (double)t) - (float)k;
    // Written as a negation so that a NaN also ends up at 0.
    if (!(v > 0.0f))
        return 0;
    // 2147483520 is the largest float below 2^31; converting anything larger to int32_t would be
    // undefined.
    return v >= 2147483520.0f ? 0x7FFF0000 : (int32_t)v;
}

static void Tenue(EtatRampe *r, int32_t depart, uint32_t compte)
{
    // Counts have 24 bits but restant has 16. A wait of 0xFFFFFF therefore lasts 32767 blocks,
    // about 164 s at 5 ms each.
    const uint16_t n = (uint16_t)(compte > (uint32_t)kCompteMaxTenue ? (uint32_t)kCompteMaxTenue : compte);
    r->valeur = r->depart = r->cible = depart;
    r->restant = n;
    r->increment = 0;
    r->total = n;
    r->enRampe = 0;
}

// Takes up segments from the current pair until one lasts (remaining above
// 0) or the program ends.
static void ParcourtProgramme(EtatRampe *r, Boolean recharge)
{
    for (int visites = 0; r->index < r->nombre && visites < kPairesParBloc; visites++) {
        const uint32_t mot0 = r->programme[r->index];
        const uint32_t mot1 = r->index + 1 < r->nombre ? r->programme[r->index + 1] : 0;
        // On a release the first pair starts from the current level, so the fade does not jump to
        // the level written in the sustain pair. Pairs met later in the same walk load their own
        // level.
        const int32_t depart = recharge ? EnHaut((int16_t)(mot0 & 0xFFFF)) : r->valeur;
        recharge = true;
        const uint32_t n = Compte(mot1);
        const uint32_t commande = Commande(mot1);
        const Boolean apresRelache = r->relacheVue != 0;
        // After the release, a sustain pair reached straight from a hold is one more plain hold.
        // AvanceRampe sets enRampe when it sees the release, which sends its chosen sustain pair
        // to the ramp case below.
        if (commande == kRampeTenue || commande == kRampeAttenteBoucle ||
            (commande == kRampeSustain && apresRelache && !r->enRampe)) {
            Tenue(r, depart, n);
            // The index moves on as soon as a pair is taken up, so during a segment it names the
            // next pair and programme[index - 1] is the playing command. AvanceRampe and
            // ChangeRelachementEnveloppe rely on this.
            r->index = (uint8_t)(r->index + 2);
            // A hold of 0 takes no block but has set the level, which remains if the program ends
            // here.
            if (r->restant)
                return;
        } else if (commande == kRampeSustain && !apresRelache) {
            // The index stays on the sustain pair: the release scan can still find it, and the
            // hold is taken up again if its 32767 blocks run out.
            r->sustainTenu = 1;
            Tenue(r, depart, kCompteMaxTenue);
            return;
        } else if (commande == kRampeLineaire || commande == kRampeSustain) {
            const uint16_t c = (uint16_t)(n > (uint32_t)kCompteMaxTenue ? (uint32_t)kCompteMaxTenue : n);
            r->valeur = depart;
            r->restant = c;
            r->enRampe = 1;
            // The target is the next pair's level, or 0 when there is no next pair.
            const int32_t cible = r->index + 2 < r->nombre ? EnHaut((int16_t)(r->programme[r->index + 2] & 0xFFFF)) : 0;
            r->index = (uint8_t)(r->index + 2);
            if (c == 0) {
                r->increment = 0;
                r->total = 0;
                r->depart = r->cible = r->valeur;
                continue;
            }
            if (r->courbe != 0) {
                r->depart = r->valeur;
                r->cible = cible;
                r->total = c;
            } else {
                const int64_t ecart = (int64_t)cible - r->valeur;
                // The walk's own block outputs the starting level. From 0 to 32767 with c = 5 the
                // step is 8191.75 levels: the fourth step reaches the target and AjouteSature
                // holds the fifth there. A count of 1 takes the whole gap, as c - 1 would divide
                // by zero.
                r->increment = (int32_t)(c == 1 ? ecart : ecart / (c - 1));
            }
            return;
        } else if (commande == kRampeBoucle) {
            const int32_t compteur = (int32_t)mot0;
            if (compteur > 1 && n >= 1) {
                // The counter is lowered inside the program itself and is not restored. With 3 in
                // the level word the pairs play three times in all: two jumps back, then the walk
                // moves on.
                r->programme[r->index] = (uint32_t)(compteur - 1);
                const int32_t recul = 2 * (int32_t)(n - 1);
                // With n = 3 at index 8 the walk returns to index 4 and repeats the pairs at 4 and
                // 6. A jump past the beginning stops at 0.
                r->index = (uint8_t)(recul > r->index ? 0 : r->index - recul);
            } else {
                r->index = (uint8_t)(r->index + 2);
            }
            r->restant = 0;
        } else {
            r->index = (uint8_t)(r->index + 2);
        }
    }
}

int16_t AvanceRampe(EtatRampe *r, Boolean relache, Boolean *change)
{
    const int16_t niveauAvant = Niveau(r->valeur);
    const uint8_t indexAvant = r->index;
    // A program-less envelope reading 32000 is a silent one.
    if (niveauAvant == 32000 && r->nombre == 0)
        r->valeur = 0;
    Boolean nouveau = false;
    // Once the last pair is taken up the index equals nombre and the level stays frozen, so a ramp
    // needs a pair after it in order to run.
    if (r->index < r->nombre) {
        Boolean recharge = true;
        if (relache && !r->relacheVue) {
            r->relacheVue = 1;
            // The scan does not stop at the first match: the last sustain pair from the current
            // index on is the one used. Clearing restant starts its fade in this same block;
            // without such a pair the program simply goes on.
            for (int i = r->index; i + 1 < r->nombre; i += 2)
                if (Commande(r->programme[i + 1]) == kRampeSustain) {
                    r->index = (uint8_t)i;
                    r->enRampe = 1;
                    r->restant = 0;
                    recharge = false;
                }
        }
        if (r->restant != 0) {
            // The wait is cut short here, and the following pair is taken up in the next block.
            if (r->BoucleAtteinte && r->index > 1 && Commande(r->programme[r->index - 1]) == kRampeAttenteBoucle)
                r->restant = 0;
            else
                r->restant--;
            if (r->enRampe) {
                if (r->courbe == 0)
                    r->valeur = AjouteSature(r->valeur, r->increment);
                else if (r->total > 0)
                    r->valeur = ValeurGeometrique(r);
            }
        } else {
            nouveau = true;
            ParcourtProgramme(r, recharge);
        }
    }
    const int16_t niveau = Niveau(r->valeur);
    if (change)
        *change = nouveau || r->index != indexAvant || niveau != niveauAvant;
    return niveau;
}

int16_t AvanceLfo(EtatLfo *l)
{
    // At depth 0 the phase stands still, so the oscillator resumes from where it was.
    if (l->profondeur == 0) {
        l->sortie = 0;
        return 0;
    }
    if (l->montant) {
        l->phase += l->pas;
        if (l->phase > 65535) {
            // The excess is folded back at the peak: a phase of 66000 becomes 65072, now falling.
            l->phase = 131072 - l->phase;
            l->montant = 0;
        }
    } else {
        l->phase -= l->pas;
        if (l->phase < -65535) {
            l->phase = -131072 - l->phase;
            l->montant = 1;
        }
    }
    l->sortie = (int16_t)(((int64_t)l->phase * l->profondeur) >> 16);
    return l->sortie;
}

// ---- Amplitude programs ----

// Appends a pair; false when the program is full.
static Boolean AjoutePaire(EtatRampe *r, int32_t niveau, uint32_t commande, uint32_t compte)
{
    if (r->nombre + 2 > kMotsRampe)
        return false;
    // The walk reads the low 16 bits as a signed level, but a loop pair uses the whole word as its
    // counter.
    r->programme[r->nombre] = (uint32_t)niveau;
    r->programme[r->nombre + 1] = (commande << 24) | (compte & 0xFFFFFF);
    r->nombre = (uint8_t)(r->nombre + 2);
    return true;
}

static int32_t MinCompte(int32_t n) { return n < kCompteMaxSegment ? n : kCompteMaxSegment; }

int16_t ConstruitEnveloppeAmplitude(EtatRampe *r, int16_t A, int16_t D, int16_t R, int16_t courbe, uint8_t H,
                                    const JeuAttributs *att, int32_t longueur, uint16_t *dureeDeclin,
                                    int16_t *dureeRelache)
{
    RazEnveloppe(r);
    r->courbe = courbe;
    if (att) {
        // A rate of 1 halves to 0 and then takes the branch without decay below.
        if (att->declinCourt && D > 0)
            D = (int16_t)(D >> 1);
        if (att->relacheCourte && R >= 0)
            R = 2500;
    }
    const Boolean forme = att && att->forme;
    int32_t initial = 0;
    int32_t dernier;      // the level the next pair starts from
    int32_t avant = 0;    // length of the segment before the shape's hold
    // A = 100 gives 81 blocks. From A = 8192 on the result is 0, and the walk passes straight to
    // the next level.
    const int32_t attaque = A > 0 ? 32767 / (4 * A) : 0;
    int32_t milieu = forme ? MulDivArrondi(att->pourcentMilieu, 32767, 100) : kNiveauMaxRampe;
    if (!forme || att->premiereRampe == 0) {
        if (A >= 0) {
            AjoutePaire(r, 0, kRampeLineaire, (uint32_t)attaque);
            avant = attaque;
        } else {
            initial = milieu;
        }
        dernier = milieu;
    } else {
        const int32_t l1 = MulDivArrondi(att->pourcentDebut, 32767, 100);
        if (A >= 0 && l1 > 0) {
            AjoutePaire(r, 0, kRampeLineaire, (uint32_t)attaque);
        } else {
            initial = l1;
        }
        // Shape lengths are in 10 ms units and blocks last 5 ms, hence the factor 2.
        avant = MinCompte(2 * att->premiereRampe);
        AjoutePaire(r, l1, kRampeLineaire, (uint32_t)avant);
        dernier = milieu;
    }
    // Words the rest of the program needs after the shape's hold chain.
    int32_t reserve = 2 + 2 + (D > 0 ? (H ? 4 : 2) : 20);
    if (forme && att->derniereRampe != 0) {
        const int32_t fin = MinCompte(2 * att->derniereRampe);
        // The fade's 2 words join the 4 of the release and closing pairs and those of the decay
        // part: 8 words in all with D > 0 and no H.
        reserve += 2;
        int32_t tenue = longueur - avant - fin;
        // A very long note holds on at the last pair that fits.
        while (tenue > 0 && r->nombre + 2 + reserve <= kMotsRampe) {
            const int32_t n = MinCompte(tenue);
            AjoutePaire(r, milieu, kRampeTenue, (uint32_t)n);
            tenue -= n;
        }
        AjoutePaire(r, milieu, kRampeLineaire, (uint32_t)fin);
        // This becomes the next pair's level, and so the target of the fade just added.
        dernier = MulDivArrondi(att->pourcentFin, 32767, 100);
    }
    if (D > 0) {
        if (H)
            AjoutePaire(r, dernier, kRampeAttenteBoucle, 0xFFFFFF);
        // The decay runs down to the sustain pair's level, 0. D = 10 gives 3276 blocks, about 16
        // s.
        const int32_t d = MinCompte(32767 / D);
        AjoutePaire(r, dernier, kRampeLineaire, (uint32_t)d);
        if (dureeDeclin)
            *dureeDeclin = (uint16_t)d;
    } else {
        // Ten holds of 16383 blocks keep the level for about 819 s, after which an unreleased note
        // reaches the sustain pair at level 0.
        for (int i = 0; i < 10; i++)
            AjoutePaire(r, dernier, kRampeTenue, kCompteMaxSegment);
        if (dureeDeclin)
            *dureeDeclin = kCompteMaxSegment;
    }
    const int32_t rel = R > 0 ? MinCompte(32767 / R) : kCompteMaxSegment;
    AjoutePaire(r, 0, kRampeSustain, (uint32_t)rel);
    // The closing pair is the target of the release and keeps the index below nombre while the
    // fade runs; its zero hold then sets the level to exactly 0.
    AjoutePaire(r, 0, kRampeTenue, 0);
    if (dureeRelache)
        *dureeRelache = (int16_t)rel;
    return (int16_t)initial;
}

// ---- Release length, oscillator depth and pitch programs ----

void ChangeRelachementEnveloppe(EtatRampe *r, int16_t longueur)
{
    if (r->nombre < 2)
        return;
    int i = 0;
    while (i + 1 < r->nombre && Commande(r->programme[i + 1]) != kRampeSustain)
        i += 2;
    if (i + 1 >= r->nombre)
        return;
    const int32_t l = longueur < 0 ? 0 : (longueur > kCompteMaxSegment ? (int32_t)kCompteMaxSegment : (int32_t)longueur);
    const int32_t ancien = (int32_t)Compte(r->programme[i + 1]);
    r->programme[i + 1] = ((uint32_t)kRampeSustain << 24) | (uint32_t)l;
    // An index just past the sustain pair, with enRampe set, means that its release is the segment
    // now running.
    if (r->index != i + 2 || !r->enRampe)
        return;
    // A release time of 0 (read from a file) divides nothing: the fade
    // stops where it is, as it does when its new length rounds to 0.
    const int32_t restant = ancien > 0 ? (int32_t)((int64_t)r->restant * l / ancien) : 0;
    if (restant <= 0) {
        r->restant = 0;
        r->increment = 0;
        r->depart = r->cible = r->valeur;
        return;
    }
    r->restant = (uint16_t)restant;
    // Both kinds of curve restart from the current level over the new remainder: 60 blocks left of
    // 100, with a new length of 50, become 30.
    r->total = restant;
    r->depart = r->valeur;
    r->cible = 0;
    r->increment = (int32_t)(-(int64_t)r->valeur / restant);
}

void ConstruitEnveloppeSimple(EtatRampe *r, int16_t delai, int16_t rampe)
{
    RazEnveloppe(r);
    if (delai >= 32000)
        return;
    AjoutePaire(r, 0, kRampeTenue, (uint32_t)(delai > 0 ? delai : 0));
    AjoutePaire(r, 0, kRampeLineaire, (uint32_t)(rampe > 0 ? rampe : 0));
    // This pair gives the ramp its target, and its zero hold leaves the level at 32767 once the
    // program ends.
    AjoutePaire(r, kNiveauMaxRampe, kRampeTenue, 0);
}

Boolean GetJeuAttributsElement(PorteeHdl portee, const EltPortee *element, JeuAttributs *jeu)
{
    const AttributsElement *a = GetAttributsElement(portee, element);
    if (!a || a->deviation == 0 || !jeu)
        return false;
    // Zeroed flags make ConstruitEnveloppeAmplitude build the same program as it does without
    // attributes.
    memset(jeu, 0, sizeof *jeu);
    jeu->deviation = a->deviation;
    return true;
}

void ConstruitRampeHauteur(EtatRampe *r, const JeuAttributs *attributs, int32_t longueurNominale, int32_t longueur,
                           int32_t blocsParNoire)
{
    (void)longueurNominale;
    (void)longueur;
    (void)blocsParNoire;
    RazEnveloppe(r);
    if (!attributs || attributs->deviation == 0)
        return;
    // 50 cents give 128. -50 cents give -128, which AvanceVoix splits into -1 semitone and a fine
    // part of 128.
    int32_t niveau = MulDivArrondi(attributs->deviation, 256, 100);
    niveau = niveau < -16383 ? -16383 : niveau > 16383 ? 16383 : niveau;
    AjoutePaire(r, niveau, kRampeTenue, 0);
    // The level word sign-extended, as the player adds it to the pitch.
    r->programme[0] = (uint32_t)niveau;
    r->valeur = EnHaut(niveau);
}
