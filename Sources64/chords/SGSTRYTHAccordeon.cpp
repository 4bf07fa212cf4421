// Button accordion tablature; see the header.
#include "SGSTRYTHAccordeon.h"

#include "AccordsPortee.h"
#include "BREPOBJ.h"
#include "BreClavierAccordeon.h"
#include "BreCurseurs.h"
#include "BrePaletteTablature.h"
#include "BreTablature.h"
#include "BreTablaturesDessin.h"
#include "ColorManager.h"
#include "CouleursPortee.h"
#include "BreRessources.h"
#include "BreSelection.h"
#include "BreMenusPopup.h"
#include "BreMenus.h"
#include "Portees.h"
#include "PorteeStandard.h"
#include "PositionsElements.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "QuickDrawText.h"
#include "SGSTRYTHSaisie.h"
#include "SRESOLUT.h"
#include "TempsElements.h"
#include "TextState.h"
#include "SGSTRYTHTablature.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The two base scores are 10 apart, more than the largest row index, so a preferred bellows
// direction outranks a lower row. kCodeLibre has every bit set: its row nibble reads 15, which
// lies past the last row.
enum {
    kRonde = 161280,
    kNoire = 40320,
    kBaseScore = 1110,
    kBaseScoreSecondaire = 1100,
    kCodeLibre = 255,
    kCurseurOccupe = 38,
    kPasMaxCycle = 1001,
    kCellulesParBouton = kNbRangeesAccordeon * 2
};

// Gives a raw pointer into the tablature's handle, or null. It holds only until a call moves or
// resizes that block, which is why longer functions fetch it again after calling out.
TablaturePortee *Record(PorteeHdl portee)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    return t ? *t : nullptr;
}

// Bounds-checked access to the staff's elements. The null it returns past the end also serves as
// the stop condition of the chord loops, which just count k upward.
EltPortee *Element(PorteeHdl portee, int32_t i)
{
    if (!portee || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

// Clamps the stored row count to 0..kNbRangeesAccordeon, so a damaged or larger value cannot make
// the cell loops run outside mainDroite.
int32_t NbRangees(const AccordeonTablature *c)
{
    const int32_t n = c->NbRangeesMainDroite;
    return n < 0 ? 0 : n > kNbRangeesAccordeon ? (int32_t)kNbRangeesAccordeon : n;
}

// Flips the two low bits: 1 and 2 swap, while 0 (no direction yet) becomes 3.
int32_t Oppose(int32_t sens) { return sens ^ 3; }

// A fixed element keeps the cell it has: CalculeTablatureAccordeon neither clears nor reassigns
// it.
Boolean EstFixee(const EltPortee *e) { return (e->drapeaux & kDrapeauCordeFixee) != 0; }

// Reads the bellows direction from the pull bit alone; the row nibble plays no part.
int32_t SensCode(uint8_t code) { return (code & kCodeTireAccordeon) ? kSouffletTire : kSouffletPousse; }

// The note of cell (button, row, pull), 0 when empty or out of range.
int32_t NoteCellule(const AccordeonTablature *c, int32_t bouton, int32_t rangee, int32_t tire)
{
    // Button is an index from 0, not the printed number. The row test also catches the free code,
    // whose row nibble is 15.
    if (bouton < 0 || bouton >= kNbBoutonsAccordeon || rangee < 0 || rangee >= NbRangees(c))
        return 0;
    return c->mainDroite[bouton][rangee][tire ? 1 : 0];
}

// The chord's followers: the best cell of the pitch in the direction (0
// either), scored 1110 less the row.
Boolean CelluleAccord(const AccordeonTablature *c, int32_t hauteur, int32_t sens, int32_t *bouton, int32_t *rangee,
                      int32_t *trouve)
{
    // Scores are positive, so -1 means nothing found yet. On failure the three outputs are left
    // untouched, and callers must test the result before reading them.
    int32_t meilleur = -1;
    for (int32_t b = 0; b < kNbBoutonsAccordeon; b++)
        for (int32_t r = 0; r < NbRangees(c); r++)
            for (int32_t p = 0; p < 2; p++) {
                const int32_t s = p ? kSouffletTire : kSouffletPousse;
                // Empty cells hold 0, so a pitch of 0 or less is refused; otherwise it would match
                // an unused button.
                if ((sens != 0 && s != sens) || NoteCellule(c, b, r, p) != hauteur || hauteur <= 0)
                    continue;
                // Row 0 scores 1110 and row 2 scores 1108, so a lower row wins whatever the
                // button. The strict comparison keeps the first cell met on a tie: the lower
                // button, then push before pull.
                if (kBaseScore - r > meilleur) {
                    meilleur = kBaseScore - r;
                    *bouton = b;
                    *rangee = r;
                    *trouve = s;
                }
            }
    return meilleur >= 0;
}

// Stores a cell as two bytes, the code first. Position -1 (no button) becomes 255 in the record,
// so readers must cast the byte back to int8_t before testing its sign.
void Place(EltPortee *e, int32_t position, uint8_t code) { SetCordeCaseElement(e, code, (uint8_t)(int8_t)position); }

// The direction the bar starting at element i asks for, from its chord-line
// label and the left-hand buttons.
int32_t ContrainteMesure(PorteeHdl portee, const TablaturePortee *t, int32_t i)
{
    // A result of 0 means the bar imposes nothing. That is the answer when the option is off, when
    // there is no score, and when no label is found or it decides nothing.
    if (!t->accordeon.octet3 || !(*portee)->partition)
        return 0;
    const int16_t mesure = GetMesureElement(portee, i);
    const uint32_t debut = GetTempsElement(portee, i);
    const int32_t suivant = GetElementDebutMesure((*portee)->partition, portee, (int16_t)(mesure + 1));
    // The last bar has no following bar to measure against, so it is taken as one whole note long.
    const uint32_t fin = suivant > i ? GetTempsElement(portee, suivant) : debut + kRonde;
    if (GetNbEntreesListeAccords(portee) <= 0)
        return 0;
    EntreeListeAccords entree;
    // The span passed is one less than the bar's length, so a label sitting exactly on the next
    // bar line stays out. A bar from 0 to 161280 gives 161279.
    if (!ChercheEntreeListeAccordsTemps(portee, debut, (int32_t)(fin > debut ? fin - debut - 1 : 0), &entree))
        return 0;
    return ContrainteAccordMainGauche(&t->accordeon, entree.def.nom);
}

// Stored positions are printed button numbers, counted from BaseNum; table indices are counted
// from 0. With BaseNum 1, position 5 is index 4. Every conversion in either direction goes through
// this offset.
int32_t PremierBouton(const AccordeonTablature *c) { return (int32_t)c->BaseNum; }

// The cell index of (code, position) in the cycle order: button, row 0 to
// 2, push then pull.
int32_t IndexCellule(const AccordeonTablature *c, uint8_t code, int8_t position)
{
    // A position outside the table, such as -1, starts the cycle at button 0, and an invalid row
    // nibble starts it at row 0, so the result is a valid index whatever the input.
    int32_t b = position - PremierBouton(c);
    if (b < 0 || b >= kNbBoutonsAccordeon)
        b = 0;
    const int32_t r = (code & 15) < kNbRangeesAccordeon ? (code & 15) : 0;
    // With six cells per button, the third button (b = 2), row 1, pull gives 2 * 6 + 1 * 2 + 1 =
    // 15. Suivant undoes this arithmetic, so the two must change together.
    return b * kCellulesParBouton + r * 2 + ((code & kCodeTireAccordeon) ? 1 : 0);
}

// Walks the cells cyclically from the one after (code, position) to the next that sounds the
// pitch. Here `sens` is -1 for either direction, 0 for push and 1 for pull, unlike the kSoufflet
// values used elsewhere. The code and position are written only on success.
Boolean Suivant(PorteeHdl portee, int32_t hauteur, int32_t sens, uint8_t *code, int8_t *position,
                Boolean avecDepart = false)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !code || !position)
        return false;
    const AccordeonTablature *c = &t->accordeon;
    const int32_t total = kNbBoutonsAccordeon * kCellulesParBouton;
    const int32_t depart = IndexCellule(c, *code, *position);
    // The last step, pas == total, lands on the starting cell again, so one full turn is made.
    // kPasMaxCycle caps the walk should the table grow.
    for (int32_t pas = 1; pas <= total && pas < kPasMaxCycle; pas++) {
        const int32_t k = (depart + pas) % total;
        const int32_t b = k / kCellulesParBouton, r = (k % kCellulesParBouton) / 2, p = k % 2;
        if (sens >= 0 && p != sens)
            continue;
        // Back at the start with no other match, the search fails, because the caller asked for a
        // different cell. With avecDepart the starting cell is still accepted, but as the last
        // candidate.
        if (k == depart && !avecDepart)
            return false;
        // The pitch must be positive here too, as 0 marks an empty cell.
        if (hauteur > 0 && NoteCellule(c, b, r, p) == hauteur) {
            *code = (uint8_t)(r + (p ? kCodeTireAccordeon : 0));
            *position = (int8_t)(PremierBouton(c) + b);
            return true;
        }
    }
    return false;
}

int32_t PositionPalette(PorteeHdl) { return GetPosCaseTablature(); }
// The palette keeps row and bellows apart; this packs them into the code format stored in
// elements, row in the low four bits plus the pull flag. FixeCodePalette does the reverse.
int32_t CodePalette(PorteeHdl)
{
    return GetBoutonAccordeon() + (GetSouffletAccordeon() ? kCodeTireAccordeon : 0);
}
void FixePositionPalette(PorteeHdl, int32_t valeur) { SetPosCaseTablature((int8_t)valeur); }
void FixeCodePalette(PorteeHdl, int32_t valeur)
{
    SetBoutonAccordeon((int16_t)(valeur & 15));
    SetSouffletAccordeon((valeur & kCodeTireAccordeon) != 0);
}

// Falls back to 1 while the metrics have not been calculated, so that line positions do not
// collapse onto one another.
float Espacement(const TablaturePortee *t) { return t->interligneEcran > 0 ? t->interligneEcran : 1.0f; }

// Two layouts exist. With valeurSignee at 1 there are two lines, push above pull; otherwise there
// is one line per row. Drawing, hit testing and the menu branch on the same field.
int32_t NbLignes(const TablaturePortee *t)
{
    return t->accordeon.valeurSignee == 1 ? 2 : NbRangees(&t->accordeon);
}

float HautZone(PorteeHdl portee, const TablaturePortee *t) { return (float)((*portee)->bornes.top + t->yEcran); }

// The middle of a line's band, screen units.
int16_t YLigne(PorteeHdl portee, const TablaturePortee *t, int32_t ligne)
{
    const float s = Espacement(t);
    return (int16_t)((int32_t)(HautZone(portee, t) + (float)(ligne + 1) * s) - s / 2.0f);
}

} // namespace

// Finds the best right-hand cell for a chord's first note. `contrainte` is a strict filter on the
// direction, while `preference` only lowers the score of the other one. The outputs are reset
// first, so a failure leaves -1, -1 and kSouffletAucun.
Boolean ChercheBoutonAccordeon(const AccordeonTablature *c, int32_t hauteur, int32_t contrainte, int32_t preference,
                               int32_t *bouton, int32_t *rangee, int32_t *sens)
{
    *bouton = -1;
    *rangee = -1;
    *sens = kSouffletAucun;
    // A constraint asking for both directions at once cannot be met, so nothing is searched.
    if (!c || hauteur <= 0 || contrainte == kSouffletLesDeux)
        return false;
    int32_t meilleur = -1;
    for (int32_t b = 0; b < kNbBoutonsAccordeon; b++)
        for (int32_t r = 0; r < NbRangees(c); r++) {
            const Boolean pousse = c->mainDroite[b][r][0] == hauteur;
            const Boolean tire = c->mainDroite[b][r][1] == hauteur;
            int32_t basePousse = -1, baseTire = -1;
            // With pull preferred, a push cell in row 0 scores 1100 and a pull cell in row 2
            // scores 1108, so the pull cell wins. The push cell is still used when no pull cell
            // exists.
            if (contrainte != kSouffletTire && pousse)
                basePousse = preference == kSouffletTire ? kBaseScoreSecondaire : kBaseScore;
            if (contrainte != kSouffletPousse && tire) {
                // The case of a button giving the same note both ways, with neither constraint nor
                // preference.
                if (contrainte == kSouffletAucun && preference == kSouffletAucun && pousse)
                    baseTire = -1; // the push note of the cell already counts
                else
                    baseTire = preference == kSouffletPousse ? kBaseScoreSecondaire : kBaseScore;
            }
            // Push is compared before pull and both tests are strict, so on equal scores the
            // earlier button stays, and within one cell push stays.
            if (basePousse >= 0 && basePousse - r > meilleur) {
                meilleur = basePousse - r;
                *bouton = b;
                *rangee = r;
                *sens = kSouffletPousse;
            }
            if (baseTire >= 0 && baseTire - r > meilleur) {
                meilleur = baseTire - r;
                *bouton = b;
                *rangee = r;
                *sens = kSouffletTire;
            }
        }
    return meilleur >= 0;
}

// Tells which way the bellows must go for the left hand to play the named chord. The comparison is
// exact, including case, so the label has to be spelt as in the left-hand table.
int32_t ContrainteAccordMainGauche(const AccordeonTablature *c, const char *nom)
{
    if (!c || !nom || !*nom)
        return 0;
    Boolean pousse = false, tire = false;
    const int32_t rangees = c->NbRangeesMainGauche < 0 ? 0
                            : c->NbRangeesMainGauche > kNbRangeesAccordeon ? (int32_t)kNbRangeesAccordeon
                                                                            : (int32_t)c->NbRangeesMainGauche;
    for (int32_t l = 0; l < kNbLignesMainGauche; l++)
        for (int32_t r = 0; r < rangees; r++) {
            const BoutonMainGauche &b = c->mainGauche[l][r];
            // Comparing at most the size of the field keeps the read inside it even when a name
            // fills it with no terminator.
            pousse = pousse || strncmp(b.nomPousse, nom, sizeof b.nomPousse) == 0;
            tire = tire || strncmp(b.nomTire, nom, sizeof b.nomTire) == 0;
        }
    // A chord found in both directions leaves the choice open, just as one found in neither does;
    // only a one-sided match constrains the bar.
    return pousse == tire ? 0 : pousse ? kSouffletPousse : kSouffletTire;
}

int32_t SeuilSouffletAccordeon(const AccordeonTablature *c)
{
    // The record's start value keeps the quarter note in its low byte.
    const int32_t v = c->valeur16 > 16 ? (c->valeur16 & 0xFF) : c->valeur16;
    // The low byte may itself exceed the range, so the clamp comes after the mask: 0x0104 gives 4,
    // and 0x0120 gives 32, then 16.
    return v < 0 ? 0 : v > 16 ? 16 : v;
}

// Assigns a button, row and bellows direction to the notes that are not fixed, in one pass. T is
// the current time, C the time of the last bellows change, D the current direction, P the
// preferred one and K the one the bar imposes. The first note of a chord settles the direction and
// the others follow it.
void CalculeTablatureAccordeon(PorteeHdl portee)
{
    TablaturePorteeHdl h = portee ? GetTablaturePortee(portee) : nullptr;
    if (!h)
        return;
    (*h)->valide = 1;
    // The busy cursor stays up until the last line resets it, so a return added in between must
    // reset it as well.
    SetCurseur(kCurseurOccupe);
    const int32_t n = (*portee)->nbElements;
    // Old results are wiped before the pass, so rests, which it skips, end up with the free code
    // rather than a stale cell.
    for (int32_t i = 0; i < n; i++) {
        EltPortee *e = Element(portee, i);
        if (!EstFixee(e))
            SetCordeCaseElement(e, kCodeLibre, kCodeLibre);
    }
    // Works on a copy of the record: `c` points into that copy and stays valid even if a call made
    // during the pass moves the handle's block.
    const TablaturePortee t = **h;
    const AccordeonTablature *c = &t.accordeon;
    const int64_t seuil = SeuilSouffletAccordeon(c);
    // `precedente` starts at a whole note, so a note with nothing before it counts as long only
    // above a half note (80640).
    int64_t T = 0, C = 0, precedente = kRonde;
    int32_t D = 0, P = 0, K = 0;
    // A number no ordinary bar has, so the first element takes the new-bar branch and gets its
    // constraint.
    int16_t mesure = -32768;
    for (int32_t i = 0; i < n; i++) {
        EltPortee *e = Element(portee, i);
        // Without a score all elements count as bar 0, and the constraint is worked out once, on
        // the first element.
        const int16_t m = (*portee)->partition ? GetMesureElement(portee, i) : 0;
        if (m != mesure) {
            mesure = m;
            K = ContrainteMesure(portee, &t, i);
            // When a chord opens the bar, its first fixed note overrides the label: the bellows
            // must already go that way for the note the user pinned.
            if (e->drapeaux & kDrapeauAccord)
                for (int32_t k = i; Element(portee, k); k++) {
                    const EltPortee *a = Element(portee, k);
                    if (EstFixee(a) && a->hauteur >= 0) {
                        K = SensCode(GetCordeElement(a));
                        break;
                    }
                    // The chord flag means that the next element belongs to the same chord, so the
                    // last member does not carry it. It is therefore tested after the member has
                    // been looked at.
                    if (!(a->drapeaux & kDrapeauAccord))
                        break;
                }
        }
        // Rests and fixed notes get no new cell and leave D and C as they were. The note that
        // follows is measured against a whole note again.
        if (e->hauteur < 0 || EstFixee(e)) {
            T += e->duree;
            precedente = kRonde;
            continue;
        }
        const int64_t E = T - C;
        // Too soon after the last change, the direction is kept. With a threshold of 4, that means
        // for 4 quarters (161280). A threshold of 0 never enters this branch, and both branches
        // below then ask for a change on each note.
        if (E < seuil * kNoire)
            P = D;
        else if ((int64_t)e->duree * 2 > precedente) {
            // A note longer than half the previous one changes the bellows only after `seuil`
            // whole notes, 645120 for a threshold of 4. Before that P keeps the value it had. A
            // note of half the length or less turns at once, by the branch below.
            if (E >= seuil * kRonde)
                P = Oppose(D);
        } else
            P = Oppose(D);
        if (i > 0) {
            const EltPortee *avant = Element(portee, i - 1);
            // A note tied to the one before it should not be split by a bellows change, so this
            // comes after the timing rules and overrides them. It remains a preference: the bar's
            // constraint still wins.
            if ((avant->drapeaux & kDrapeauLie) && avant->hauteur == e->hauteur)
                P = D;
        }
        int32_t b, r, s;
        // K filters and P only weighs, so a preference that no cell can meet still yields a button
        // the other way.
        if (ChercheBoutonAccordeon(c, e->hauteur, K, P, &b, &r, &s)) {
            Place(e, PremierBouton(c) + b, (uint8_t)(r + (s == kSouffletTire ? kCodeTireAccordeon : 0)));
            // C moves only on a real change of direction; it is the origin from which the next
            // notes measure how long the bellows have been going one way.
            if (s != D)
                C = T;
            K &= s;
            D = s;
        } else {
            // No cell fits: position -1 makes the label a question mark. D is cleared, so the
            // chord's other notes may pick a direction themselves.
            Place(e, -1, K == kSouffletTire ? kCodeTireAccordeon : 0);
            D = 0;
        }
        uint32_t duree = e->duree;
        int32_t k = i;
        // Takes the rest of the chord, following the flag from member to member. The second test
        // stops at the end of the staff even if the last element carries the flag.
        while ((Element(portee, k)->drapeaux & kDrapeauAccord) && Element(portee, k + 1)) {
            k++;
            EltPortee *a = Element(portee, k);
            // The chord moves the clock once, by the duration of its last member, rather than by
            // the sum of its notes.
            duree = a->duree;
            if (a->hauteur < 0 || EstFixee(a))
                continue;
            int32_t ab, ar, as;
            // Followers are searched in direction D only. When the first note found none, D is 0,
            // and the first follower to find a cell sets it for those after it.
            if (CelluleAccord(c, a->hauteur, D, &ab, &ar, &as)) {
                Place(a, as == D || D == 0 ? PremierBouton(c) + ab : -1,
                      (uint8_t)(ar + (as == kSouffletTire ? kCodeTireAccordeon : 0)));
                if (D == 0)
                    D = as;
            } else {
                // No cell in the chord's direction: the free code and position -1 mark the note as
                // having no fingering, rather than letting it contradict the bellows.
                Place(a, -1, kCodeLibre);
            }
        }
        // Leaves i on the chord's last member so that the loop's increment moves past the whole
        // chord.
        i = k;
        T += duree;
        precedente = duree;
    }
    SetCurseur(kCurseurSansPartition);
}

// Turns a fingering into a pitch, or -1 when the cell is empty or outside the table. With BaseNum
// 1, position 3 and a push code for row 1 read mainDroite[2][1][0].
int32_t GetHauteurPositionAccordeon(PorteeHdl portee, int32_t code, int32_t position, int32_t)
{
    const TablaturePortee *t = Record(portee);
    if (!t || code < 0)
        return -1;
    // The cast lets callers pass the position as a raw byte: 255 becomes -1 again.
    const int32_t b = (int32_t)(int8_t)position - PremierBouton(&t->accordeon);
    const int32_t note = NoteCellule(&t->accordeon, b, code & 15, (code & kCodeTireAccordeon) ? 1 : 0);
    return note > 0 ? note : -1;
}

// Finds a default cell for a pitch by starting the cycle at the first button, row 0, push. As the
// cycle tries its starting cell last, that one is returned only if no other cell sounds the pitch.
void ChercheDoigteAccordeon(PorteeHdl portee, int32_t hauteur, int8_t *code, int8_t *position)
{
    const TablaturePortee *t = Record(portee);
    uint8_t c = 0;
    int8_t p = t ? (int8_t)PremierBouton(&t->accordeon) : -1;
    // The cell is read back through GetHauteurPositionAccordeon, so the two conversions agree on
    // whatever is returned.
    if (t && Suivant(portee, hauteur, -1, &c, &p, true) &&
        GetHauteurPositionAccordeon(portee, c, (uint8_t)p, 0) == hauteur) {
        *code = (int8_t)c;
        *position = p;
        return;
    }
    *code = (int8_t)kCodeLibre;
    *position = -1;
}

// Steps to the next cell with the same pitch in either direction. When there is no other, it
// returns false and leaves the code and position as they were.
Boolean DoigteSuivantAccordeon(PorteeHdl portee, int32_t hauteur, uint8_t *code, int8_t *position)
{
    return Suivant(portee, hauteur, -1, code, position);
}

Boolean DoigteSuivantSoufflet(PorteeHdl portee, int32_t hauteur, int32_t sens, uint8_t *code, int8_t *position)
{
    // Reduces any caller value to the three Suivant knows: negative for either direction, 0 for
    // push, anything else for pull.
    return Suivant(portee, hauteur, sens < 0 ? -1 : sens ? 1 : 0, code, position);
}

// Two notes can sound together only if the bellows go the same way for both, so just the pull bit
// is compared; the rows may differ.
Boolean EstCompatibleAccordeon(PorteeHdl, int32_t code1, int32_t code2)
{
    return ((code1 ^ code2) & kCodeTireAccordeon) == 0;
}

// Fills in the line spacing and the total height, for the screen and for the page layout. The
// drawing and hit-testing routines read these fields, so they must be calculated before the first
// drawing and again after a change of style or line mode.
void CalculeMetriquesAccordeon(PorteeHdl portee)
{
    TablaturePortee *t = Record(portee);
    if (!t)
        return;
    // The size of the numbers' style (12 when unset) and 4 points of air,
    // as the harmonica's lines.
    const int32_t taille = (t->styles[0].taille ? (int32_t)t->styles[0].taille : 12) + 4;
    t->interligneEcran = (float)EchelleResolution(taille);
    // Without a score there is no staff scale to apply, and the size is used as it stands.
    t->interligneMiseEnPage =
        (float)((*portee)->partition ? EchelleTaillePortee((*portee)->partition, taille) : taille);
    const int32_t lignes = NbLignes(t);
    t->hauteurEcran = (int16_t)((float)lignes * t->interligneEcran);
    t->hauteurMiseEnPage = (int16_t)((float)lignes * t->interligneMiseEnPage);
}

int32_t GetHauteurAccordeon(PorteeHdl portee, int32_t)
{
    // Measured, the record left alone.
    const TablaturePortee *t = Record(portee);
    if (!t)
        return 0;
    // The same size rule as in CalculeMetriquesAccordeon; if the two differ, the height reserved
    // no longer fits the lines drawn. With the style unset and three rows it gives three times the
    // scaled value of 16.
    const int32_t taille = (t->styles[0].taille ? (int32_t)t->styles[0].taille : 12) + 4;
    return (int32_t)((float)NbLignes(t) * (float)EchelleResolution(taille));
}

// The line a note is drawn on, 0 at the top, or -1 for a rest, a note without fingering or a row
// the instrument lacks.
int32_t LigneNoteAccordeon(const TablaturePortee *t, const EltPortee *e)
{
    if (!t || !e || e->hauteur < 0)
        return -1;
    const uint8_t code = GetCordeElement(e);
    if (code == kCodeLibre)
        return -1;
    if (t->accordeon.valeurSignee == 1)
        return (code & kCodeTireAccordeon) ? 1 : 0;
    const int32_t r = code & 15;
    const int32_t n = NbRangees(&t->accordeon);
    return r < n ? n - 1 - r : -1;
}

void TexteBoutonAccordeon(const TablaturePortee *t, const EltPortee *e, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    const int8_t position = (int8_t)GetCaseElement(e);
    if (position < 0) {
        snprintf(texte, taille, "?");
        return;
    }
    int n = snprintf(texte, taille, "%d", (int)position);
    // With only a push and a pull line the row cannot be read from the height, so one tick is
    // added per row: button 5 in row 2 reads 5''. The size test keeps room for the terminator
    // after each tick.
    if (t->accordeon.valeurSignee == 1)
        for (int32_t r = 0; r < (GetCordeElement(e) & 15) && n >= 0 && (size_t)n + 1 < taille; r++)
            texte[n++] = '\'', texte[n] = 0;
}

void DessineLignesAccordeon(PorteeHdl portee, const Rect *segment, const Rect *, int16_t, uint8_t)
{
    // The metrics are refreshed even when the lines are hidden, since the notes drawn afterwards
    // are placed with them.
    CalculeMetriquesAccordeon(portee);
    const TablaturePortee *t = Record(portee);
    if (!t || !segment || !t->accordeon.octet1)
        return;
    const RGBColor gris = {0xBFFF, 0xBFFF, 0xBFFF};
    AppliqueCouleurRGBPortee(portee, &gris);
    for (int32_t k = 0; k < NbLignes(t); k++) {
        const int16_t y = YLigne(portee, t, k);
        const Rect r = {y, segment->left, (int16_t)(y + 1), segment->right};
        PaintRect(&r);
    }
}

int32_t DessineElementAccordeon(PorteeHdl portee, int16_t x, int16_t, int32_t i, void *element, int16_t)
{
    const TablaturePortee *t = Record(portee);
    const EltPortee *e = (const EltPortee *)element;
    if (!t || !e || e->hauteur < 0)
        return 0;
    // A note that has a button but no line is skipped. One without a button goes on, so that its
    // question mark shows.
    if (LigneNoteAccordeon(t, e) < 0 && (int8_t)GetCaseElement(e) >= 0)
        return 0;
    // The index is passed only if the element really is the one stored there; a record held
    // elsewhere goes with -1.
    AjouteEtiquettesAccordeon(portee, x, Element(portee, i) == e ? i : -1, e);
    return 1;
}

int16_t YLigneAccordeon(PorteeHdl portee, int32_t ligne)
{
    const TablaturePortee *t = Record(portee);
    return t ? YLigne(portee, t, ligne) : 0;
}

// Gives other files the chord search, with a null test added. `sens` takes the kSoufflet values or
// 0, not the 0/1 form of DoigteSuivantSoufflet.
Boolean CelluleAccordAccordeon(const AccordeonTablature *c, int32_t hauteur, int32_t sens, int32_t *bouton,
                               int32_t *rangee, int32_t *trouve)
{
    return c && CelluleAccord(c, hauteur, sens, bouton, rangee, trouve);
}

int32_t GetYElementAccordeon(PorteeHdl portee, uint32_t, int32_t, EltPortee *e, uint8_t *affichage)
{
    const TablaturePortee *t = Record(portee);
    if (affichage)
        *affichage = 2;
    if (!t)
        return 0;
    const int32_t ligne = LigneNoteAccordeon(t, e);
    // A note without a cell sits at mid-height. A null element gives line -1, which ends the test
    // before GetCaseElement would read it.
    if (ligne < 0 || (int8_t)GetCaseElement(e) < 0)
        return (int32_t)(HautZone(portee, t) + (float)t->hauteurEcran / 2.0f);
    return YLigne(portee, t, ligne);
}

// Turns a click on the page into a pitch. The height picks the row, or the bellows in two-line
// mode, and the palette supplies the rest of the cell. The palette keeps what the click set even
// when the cell is empty and -1 is returned.
int32_t PositionDeClicAccordeon(PorteeHdl portee, int64_t point, EltPortee *e)
{
    const TablaturePortee *t = Record(portee);
    if (!t || t->interligneMiseEnPage <= 0.0f)
        return -1;
    // The vertical coordinate is in the upper 32 bits of the point; the cast back to a signed
    // 32-bit value keeps negative ones.
    const float y = (float)(int32_t)(uint32_t)((uint64_t)point >> 32);
    const float haut = (float)((*portee)->rectLayout.top + t->yMiseEnPage);
    // The division rounds toward zero, so a click just above the first line also gives 0; row mode
    // therefore tests y against the top as well.
    const int32_t ligne = (int32_t)((y - haut) / t->interligneMiseEnPage);
    const int32_t rangees = NbRangees(&t->accordeon);
    // The palette may still hold a row that this instrument does not have.
    if (GetBoutonAccordeon() >= rangees)
        SetBoutonAccordeon(0);
    if (t->accordeon.valeurSignee == 1) {
        if (ligne != 0 && ligne != 1)
            return -1;
        SetSouffletAccordeon(ligne == 1);
    } else if (y >= haut && ligne < rangees) {
        SetBoutonAccordeon((int16_t)(rangees - 1 - ligne));
    }
    const int32_t h = GetHauteurPositionAccordeon(portee, CodePalette(portee), GetPosCaseTablature(), 0);
    if (h < 0)
        return -1;
    if (e)
        e->hauteur = (int8_t)h;
    return h;
}

// The page counterpart of GetYElementAccordeon: same rules for choosing the line, with the layout
// rectangle and spacing in place of the screen ones.
int32_t GetYElementLayoutAccordeon(PorteeHdl portee, uint32_t, int32_t, EltPortee *e, uint8_t *affichage)
{
    const TablaturePortee *t = Record(portee);
    if (affichage)
        *affichage = 2;
    if (!t)
        return 0;
    const float haut = (float)((*portee)->rectLayout.top + t->yMiseEnPage);
    const float s = t->interligneMiseEnPage;
    const int32_t ligne = LigneNoteAccordeon(t, e);
    if (ligne < 0 || (int8_t)GetCaseElement(e) < 0)
        return (int32_t)(haut + (float)t->hauteurMiseEnPage / 2.0f);
    return (int32_t)((int32_t)(haut + (float)(ligne + 1) * s) - s / 2.0f);
}

int32_t GetRectElementAccordeon(PorteeHdl portee, int32_t i, LongRect *rect)
{
    const TablaturePortee *t = Record(portee);
    const EltPortee *e = Element(portee, i);
    if (!t || !e || !rect)
        return 0;
    // Rests have no button label, so their rectangle is the ordinary staff's.
    if (e->hauteur < 0)
        return GetRectObjetStandard(portee, i, rect);
    int32_t ligne = LigneNoteAccordeon(t, e);
    // A note shown as a question mark may have no line; it borrows the top one so that it can
    // still be selected.
    if (ligne < 0 && (int8_t)GetCaseElement(e) < 0)
        ligne = 0;
    // A note with a button but no line is not drawn, so it gets an impossible rectangle and 0.
    if (ligne < 0) {
        *rect = LongRect{-1, -1, -1, -1};
        return 0;
    }
    // The label's place in its chord, measured on screen.
    int32_t largeur = 0;
    const int32_t decalage = DecalageAccordAccordeon(portee, i, &largeur);
    // The record is fetched again because the measuring call may have moved it.
    t = Record(portee);
    const float haut = (float)((*portee)->rectLayout.top + t->yMiseEnPage);
    const float s = t->interligneMiseEnPage;
    // The offset and width are in screen units and must be converted back before being added to a
    // layout position.
    rect->left = GetPositionElement(portee, i) + EchelleResolutionInverse(decalage);
    rect->right = rect->left + EchelleResolutionInverse(largeur);
    rect->top = (int32_t)(haut + (float)ligne * s);
    rect->bottom = (int32_t)(haut + (float)(ligne + 1) * s);
    return 1;
}

void GetRectZoneAccordeon(PorteeHdl portee, LongRect *rect) { RectZoneBandeTablature(portee, rect); }

void GetRectCadreAccordeon(PorteeHdl portee, Rect *rect) { RectCadreBandeTablature(portee, rect); }

void InstalleRoutinesAccordeon(PorteeHdl portee)
{
    TablaturePortee *t = portee && (*portee)->tablature ? (TablaturePortee *)*(*portee)->tablature : nullptr;
    if (!t)
        return;
    // Fills the staff's dispatch table. The casts hide the signatures from the compiler, so a
    // change to the parameters of one of these functions goes unnoticed here and breaks the call
    // through its slot.
    ProcTablature *r = t->OperationsTablature;
    r[kTabDessineEntete] = (ProcTablature)DessineEnteteAccordeon;
    r[kTabDessineLignes] = (ProcTablature)DessineLignesAccordeon;
    r[kTabDessineBarre] = (ProcTablature)DessineBarreAccordeon;
    r[kTabRoutine26] = (ProcTablature)PlaceMarqueAccordeon;
    r[kTabInfoSouris] = (ProcTablature)DessineCurseurAccordeon;
    r[kTabClic] = (ProcTablature)MenuNoteAccordeon;
    r[kTabRelais4] = (ProcTablature)DessineElementAccordeon;
    r[kTabRequete] = (ProcTablature)DecalageAccordAccordeon;
    r[kTabLargeurElement] = (ProcTablature)GetRectElementAccordeon;
    r[kTabRecalculeGeometrie] = (ProcTablature)CalculeMetriquesAccordeon;
    r[kTabHauteurBloc] = (ProcTablature)GetHauteurAccordeon;
    r[kTabAssigneCordes] = (ProcTablature)CalculeTablatureAccordeon;
    r[kTabRelais10] = (ProcTablature)PositionDeClicAccordeon;
    r[kTabYElement] = (ProcTablature)GetYElementAccordeon;
    r[kTabYLayout] = (ProcTablature)GetYElementLayoutAccordeon;
    r[kTabZone] = (ProcTablature)GetRectZoneAccordeon;
    r[kTabCadre] = (ProcTablature)GetRectCadreAccordeon;
    r[kTabGetPosCase] = (ProcTablature)PositionPalette;
    r[kTabGetPosCorde] = (ProcTablature)CodePalette;
    r[kTabSetPosCase] = (ProcTablature)FixePositionPalette;
    r[kTabSetPosCorde] = (ProcTablature)FixeCodePalette;
    r[kTabHauteurCordeCase] = (ProcTablature)GetHauteurPositionAccordeon;
    r[kTabCordeCaseHauteur] = (ProcTablature)ChercheDoigteAccordeon;
    r[kTabCordesDifferentes] = (ProcTablature)EstCompatibleAccordeon;
}

// ---------------------------------------------------------------------------
// Header and bar lines

void DessineEnteteAccordeon(PorteeHdl portee, const Rect *segment, uint32_t temps, int16_t, uint8_t chiffrage)
{
    TablaturePortee *t = Record(portee);
    if (!t || !segment)
        return;
    int16_t x = segment->left;
    // The line names appear only at the start of the score, and only if the option asks for them.
    // The time signature below is independent of that and moves right by the width they take.
    if (temps == 0 && t->affichage[0]) {
        CalculeMetriquesAccordeon(portee);
        t = Record(portee);
        AppliqueStyleEnteteTablature(portee);
        const AccordeonTablature &a = t->accordeon;
        const int16_t gauche = (int16_t)(x + EchelleResolution(2));
        TeloFontInfo info;
        GetFontInfo(&info);
        auto Ecrit = [&](const char *texte, int32_t ligne) {
            // Half the difference between ascent and descent, added to the middle of the band,
            // centres the text vertically on its line.
            _MoveTo(gauche, (int16_t)(YLigne(portee, t, ligne) + (info.ascent - info.descent) / 2));
            DessineTexteTablature(texte);
        };
        if (a.valeurSignee == 1) {
            // The instrument's own labels come first; the application's strings fill in for empty
            // ones.
            Ecrit(a.LibPousse[0] ? a.LibPousse : GetChaineApp(434), 0);
            Ecrit(a.LibTire[0] ? a.LibTire : GetChaineApp(435), 1);
            x = (int16_t)(x + EchelleResolution(8));
        } else {
            // The last row on the top line, the first on the bottom one.
            const int32_t n = NbLignes(t);
            for (int32_t r = 0; r < n; r++) {
                char nom[40];
                if (a.NomRangee[r][0])
                    snprintf(nom, sizeof nom, "%.31s", a.NomRangee[r]);
                else
                    snprintf(nom, sizeof nom, GetChaineApp(436), (int)(r + 1));
                Ecrit(nom, n - 1 - r);
            }
            x = (int16_t)(x + EchelleResolution(32));
        }
        // Puts back a plain 9-point text setting, so that the header's style does not carry over
        // into what is drawn next.
        TextSize(9);
        TextFace(0);
    }
    if (chiffrage)
        DessineChiffrageTablature(portee, temps, (int16_t)(x + EchelleResolution(6)),
                                  (int16_t)(HautZone(portee, t) + Espacement(t)));
}

void DessineBarreAccordeon(PorteeHdl portee, int16_t mesure, int16_t x, int16_t y1, int16_t y2)
{
    const TablaturePortee *t = Record(portee);
    // Bar lines follow the same switch as the horizontal lines; without those they would float.
    if (!t || !t->accordeon.octet1)
        return;
    const float haut = HautZone(portee, t);
    DessineBarreBandeTablature(portee, mesure, x, y1, y2, (int16_t)haut,
                               (int16_t)(haut + (float)NbLignes(t) * Espacement(t)));
}

int32_t PlaceMarqueAccordeon(uint8_t ecran, PorteeHdl portee, const EltPortee *e, const MarqueElement *marque,
                             int32_t *x, int32_t *y)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !e)
        return 0;
    char libelle[16];
    TexteBoutonAccordeon(t, e, libelle, sizeof libelle);
    LongRect zone;
    float haut = HautZone(portee, t);
    // Top and spacing must come from the same space: screen values when drawing, layout values
    // otherwise.
    if (!ecran) {
        RectZoneBandeTablature(portee, &zone);
        haut = (float)zone.top;
    }
    return PlaceMarqueBandesTablature(ecran, portee, e, marque, libelle, haut,
                                      ecran ? t->interligneEcran : t->interligneMiseEnPage, x, y);
}

int32_t DessineCurseurAccordeon(PorteeHdl portee, Point souris, void *element, uint8_t silence)
{
    const TablaturePortee *t = Record(portee);
    EltPortee *e = (EltPortee *)element;
    if (!t)
        return 0;
    if (silence) {
        // With no element to take a duration from, the rest shown is a quarter note (40320).
        DessineSilenceTablature(portee, souris.h, (int16_t)(HautZone(portee, t) + Espacement(t)), e ? e->duree : 40320);
        return 1;
    }
    char texte[16];
    // Builds the label from the palette by the same rule as TexteBoutonAccordeon, so the cursor
    // shows what a click would enter.
    int n = snprintf(texte, sizeof texte, "%d", (int)GetPosCaseTablature());
    if (t->accordeon.valeurSignee == 1)
        for (int16_t r = 0; r < GetBoutonAccordeon() && n + 1 < (int)sizeof texte; r++)
            texte[n++] = '\'', texte[n] = 0;
    AppliqueStyleChiffresTablature(portee, nullptr);
    _MoveTo(souris.h, souris.v);
    DessineTexteTablature(texte);
    // In row mode neither the number nor the line tells push from pull, so a one-pixel line under
    // the number marks pull.
    if (t->accordeon.valeurSignee != 1 && GetSouffletAccordeon()) {
        const int16_t y = (int16_t)(souris.v + EchelleResolution(5));
        const int16_t x = (int16_t)(souris.h - EchelleResolution(2));
        const Rect r = {y, x, (int16_t)(y + 1), (int16_t)(x + EchelleResolution(7))};
        PaintRect(&r);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// The note's pop-up menu

Boolean MenuNoteAccordeon(PorteeHdl portee, int64_t, uint32_t indice, uint8_t, void *record)
{
    // Shows the menu, then applies the choice to `record`, passing through the palette. The result
    // is true only when a cell was picked and no existing note was under the click; every other
    // outcome gives false, even if the note was changed.
    const TablaturePortee *t = Record(portee);
    EltPortee *e = (EltPortee *)record;
    if (!t || !e)
        return false;
    EltPortee *clique = Element(portee, (int32_t)indice);
    if (clique && clique->hauteur < 0)
        clique = nullptr;
    const Boolean place = clique && (int8_t)GetCaseElement(clique) >= 0;
    // The palette takes the clicked note's cell before the menu is built, as the check marks and
    // the button list are read from the palette.
    if (place) {
        SetPosCaseTablature((int8_t)GetCaseElement(clique));
        SetBoutonAccordeon((int16_t)(GetCordeElement(clique) & 15));
        SetSouffletAccordeon((GetCordeElement(clique) & kCodeTireAccordeon) != 0);
    }
    // Local copies, because the search writes the next cell into them; it is used only if the
    // first item is chosen.
    uint8_t codeSuivant = place ? GetCordeElement(clique) : 0;
    int8_t positionSuivante = place ? (int8_t)GetCaseElement(clique) : -1;
    const Boolean suivant = place && DoigteSuivantAccordeon(portee, clique->hauteur, &codeSuivant, &positionSuivante);
    const Boolean tablature = (*portee)->type == kPorteeTablature;
    const AccordeonTablature &a = t->accordeon;
    const Boolean lignesRangees = a.valeurSignee != 1;

    MenuHandle menu = CreeMenuTemporaire(nullptr, 300);
    if (!menu)
        return false;
    AjouteItemMenu(menu, GetChaineApp(433), false);
    if (!suivant)
        DesactiveDernierItemMenu(menu);
    AjouteItemMenu(menu, GetChaineApp(747), false);
    PartitionHdl partition = (*portee)->partition;
    if (!partition || !IsSelectionNonVide(partition) || !clique)
        DesactiveDernierItemMenu(menu);
    // Either branch adds exactly one item. The choices are recognised by number, so item 3 has to
    // exist in both cases for the following ones to start at 4.
    if (!place || tablature) {
        AjouteItemMenu(menu, "-", false);
        DesactiveDernierItemMenu(menu);
    } else {
        AjouteItemMenuCoche(menu, GetChaineApp(550), (clique->drapeaux & kDrapeauCordeFixee) != 0);
    }
    // Bellows (row lines) or rows (push and pull lines).
    int16_t premierChoix = 4, nbChoix = 0;
    if (lignesRangees) {
        AjouteItemMenuCoche(menu, GetChaineApp(434), !GetSouffletAccordeon());
        AjouteItemMenuCoche(menu, GetChaineApp(435), GetSouffletAccordeon());
        nbChoix = 2;
    } else {
        for (int32_t r = 0; r < NbRangees(&a); r++) {
            char texte[40];
            snprintf(texte, sizeof texte, GetChaineApp(436), (int)(r + 1));
            AjouteItemMenuCoche(menu, texte, GetBoutonAccordeon() == r);
            nbChoix++;
        }
    }
    AjouteItemMenu(menu, "-", false);
    DesactiveDernierItemMenu(menu);
    // The buttons with a note in the palette's row (and bellows on row lines).
    const int16_t premierBouton = (int16_t)(premierChoix + nbChoix + 1);
    int32_t boutons[kNbBoutonsAccordeon];
    int16_t nbBoutons = 0, coche = 0;
    const int32_t rangee = GetBoutonAccordeon();
    for (int32_t b = 0; b < kNbBoutonsAccordeon; b++) {
        const Boolean pousse = NoteCellule(&a, b, rangee, 0) > 0, tire = NoteCellule(&a, b, rangee, 1) > 0;
        // Row mode lists the buttons that sound in the palette's direction. In two-line mode a
        // note in either direction is enough.
        if (lignesRangees ? !(GetSouffletAccordeon() ? tire : pousse) : !(pousse || tire))
            continue;
        char texte[16];
        const int32_t numero = PremierBouton(&a) + b;
        snprintf(texte, sizeof texte, "%d", (int)numero);
        AjouteItemMenuCoche(menu, texte, GetPosCaseTablature() == numero);
        if (GetPosCaseTablature() == numero)
            coche = (int16_t)(premierBouton + nbBoutons);
        // Buttons without a note are skipped, so an item's rank is not its number; this table
        // gives the number back.
        boutons[nbBoutons++] = numero;
    }
    // Every cell that sounds the note, for a chord only where the chord's
    // other notes find cells of the same bellows.
    const int16_t premiereAlternative = (int16_t)(premierBouton + nbBoutons + 1);
    AlternativeAccordeon alternatives[kMaxAlternatives];
    int16_t nbAlternatives = 0;
    // Offered only if the cell still sounds the note's pitch, since the walk starts from it.
    // Otherwise the count stays 0 and no menu number falls in this range.
    if (place && GetHauteurPositionAccordeon(portee, GetCordeElement(clique), (int8_t)GetCaseElement(clique), 0) ==
                     clique->hauteur) {
        AjouteItemMenu(menu, "-", false);
        DesactiveDernierItemMenu(menu);
        nbAlternatives = AlternativesAccordeon(portee, (int32_t)indice, alternatives, kMaxAlternatives);
        for (int16_t k = 0; k < nbAlternatives; k++) {
            char texte[80];
            TexteAlternative(&a, alternatives[k], texte, sizeof texte);
            const Boolean courante = alternatives[k].code == GetCordeElement(clique) &&
                                     alternatives[k].position == (int8_t)GetCaseElement(clique);
            AjouteItemMenuCoche(menu, texte, courante);
            // The current button in the list above takes precedence as the item handed to the
            // pop-up; an alternative is used only when none was marked.
            if (courante && coche == 0)
                coche = (int16_t)(premiereAlternative + k);
        }
    }
    const int16_t choix = PopupMenuSouris(menu, coche);
    DisposeMenuTemporaire(menu);
    if (choix <= 0)
        return false;
    t = Record(portee);
    // Only the palette is changed here; the common code below then writes it into the note, as for
    // the other cell choices.
    if (choix == 1) {
        if (!suivant)
            return false;
        SetPosCaseTablature(positionSuivante);
        SetBoutonAccordeon((int16_t)(codeSuivant & 15));
        SetSouffletAccordeon((codeSuivant & kCodeTireAccordeon) != 0);
    } else if (choix == 2) {
        if (clique)
            AppliqueCordeCaseSelection(portee, clique);
        return false;
    } else if (choix == 3) {
        // Changes the flag alone and leaves the cell; invalidating makes the fingering be worked
        // out again under the new rule.
        e->drapeaux ^= kDrapeauCordeFixee;
        InvalideTablaturePortee(portee);
        return false;
    } else if (choix >= premierChoix && choix < premierChoix + nbChoix) {
        if (lignesRangees)
            SetSouffletAccordeon(choix == premierChoix + 1);
        else
            SetBoutonAccordeon((int16_t)(choix - premierChoix));
    } else if (choix >= premierBouton && choix < premierBouton + nbBoutons) {
        SetPosCaseTablature(boutons[choix - premierBouton]);
    } else if (choix >= premiereAlternative && choix < premiereAlternative + nbAlternatives) {
        const AlternativeAccordeon &alt = alternatives[choix - premiereAlternative];
        SetPosCaseTablature(alt.position);
        SetBoutonAccordeon((int16_t)(alt.code & 15));
        SetSouffletAccordeon((alt.code & kCodeTireAccordeon) != 0);
    } else {
        return false;
    }
    const Boolean choixCellule = (choix >= premierBouton && choix < premierBouton + nbBoutons) ||
                                 (choix >= premiereAlternative && choix < premiereAlternative + nbAlternatives);
    // The note takes the palette's cell and its note.
    const int32_t code = GetBoutonAccordeon() + (GetSouffletAccordeon() ? kCodeTireAccordeon : 0);
    const int32_t position = GetPosCaseTablature();
    const int32_t hauteur = GetHauteurPositionAccordeon(portee, code, position, 0);
    SetCordeCaseElement(e, (uint8_t)code, (uint8_t)position);
    // An empty cell gives pitch -1, which the fingering and drawing code treat as no note.
    e->hauteur = (int8_t)(hauteur >= 0 ? hauteur : -1);
    // On an ordinary staff the fingering is recalculated, and without this flag the user's choice
    // would be overwritten.
    if (!tablature)
        e->drapeaux |= kDrapeauCordeFixee;
    // The chord's other notes follow the new bellows.
    if (clique)
        ReplaceAccordSoufflet(portee, (int32_t)indice, (code & kCodeTireAccordeon) ? 1 : 0);
    InvalideTablaturePortee(portee);
    return choixCellule && clique == nullptr;
}

// Lists the cells that can replace the one of note i, the current cell first, then the others in
// cycle order. Returns how many were written, at most `max`.
int16_t AlternativesAccordeon(PorteeHdl portee, int32_t i, AlternativeAccordeon *liste, int16_t max)
{
    const EltPortee *e = Element(portee, i);
    if (!e || e->hauteur < 0 || (int8_t)GetCaseElement(e) < 0 || !liste || max <= 0)
        return 0;
    const uint8_t code0 = GetCordeElement(e);
    const int8_t position0 = (int8_t)GetCaseElement(e);
    const int32_t hauteur = e->hauteur;
    // The chord's members.
    int32_t debut = i;
    // Goes back to the chord's first member: as long as the previous element carries the chord
    // flag, it belongs to the same chord.
    while (debut > 0 && Element(portee, debut - 1) && (Element(portee, debut - 1)->drapeaux & kDrapeauAccord))
        debut--;
    int16_t n = 0;
    uint8_t code = code0;
    int8_t position = position0;
    // Normally the walk ends on returning to the starting cell. If that cell does not sound the
    // pitch it is never met again, and the step limit and `max` end the loop.
    for (int32_t pas = 0; pas < kPasMaxCycle && n < max; pas++) {
        const int32_t sens = (code & kCodeTireAccordeon) ? 1 : 0;
        Boolean accordOk = true;
        for (int32_t k = debut; accordOk && Element(portee, k); k++) {
            const EltPortee *m = Element(portee, k);
            if (k != i && m->hauteur >= 0) {
                // Works on copies, because the search writes its result back and the candidate
                // must stay intact for the next member.
                uint8_t c = code;
                int8_t p = position;
                accordOk = DoigteSuivantSoufflet(portee, m->hauteur, sens, &c, &p);
            }
            if (!(m->drapeaux & kDrapeauAccord))
                break;
        }
        if (accordOk)
            liste[n++] = AlternativeAccordeon{code, position};
        if (!DoigteSuivantAccordeon(portee, hauteur, &code, &position) || (code == code0 && position == position0))
            break;
    }
    return n;
}

// Produces text such as "Row: 5 pull" from the row name, the button number and the bellows label,
// with the application's strings replacing empty names. The precision of 31 bounds the read of a
// row name.
void TexteAlternative(const AccordeonTablature *c, const AlternativeAccordeon &alt, char *texte, size_t taille)
{
    const int32_t r = alt.code & 15;
    char rangee[40];
    if (r < kNbRangeesAccordeon && c->NomRangee[r][0])
        snprintf(rangee, sizeof rangee, "%.31s", c->NomRangee[r]);
    else
        snprintf(rangee, sizeof rangee, GetChaineApp(436), (int)(r + 1));
    const Boolean tire = (alt.code & kCodeTireAccordeon) != 0;
    const char *soufflet = tire ? (c->LibTire[0] ? c->LibTire : GetChaineApp(435))
                                : (c->LibPousse[0] ? c->LibPousse : GetChaineApp(434));
    snprintf(texte, taille, "%s: %d %s", rangee, (int)alt.position, soufflet);
}

// Moves the other notes of the chord to cells of direction `sens` (0 push, 1 pull), keeping their
// pitch. Note i must already have its new cell, as the searches start from it.
void ReplaceAccordSoufflet(PorteeHdl portee, int32_t i, int32_t sens)
{
    int32_t debut = i;
    while (debut > 0 && Element(portee, debut - 1) && (Element(portee, debut - 1)->drapeaux & kDrapeauAccord))
        debut--;
    const EltPortee *e = Element(portee, i);
    if (!e)
        return;
    for (int32_t k = debut; Element(portee, k); k++) {
        EltPortee *m = Element(portee, k);
        // Note i itself is left alone. The fixed flag is not consulted, so pinned members move
        // too: a chord cannot be split between two bellows directions.
        if (k != i && m->hauteur >= 0) {
            uint8_t c = GetCordeElement(e);
            int8_t p = (int8_t)GetCaseElement(e);
            // A member that cannot be played in this direction loses its cell and gets the free
            // code, as in CalculeTablatureAccordeon.
            if (DoigteSuivantSoufflet(portee, m->hauteur, sens, &c, &p))
                SetCordeCaseElement(m, c, (uint8_t)p);
            else
                SetCordeCaseElement(m, kCodeLibre, (uint8_t)-1);
        }
        if (!(m->drapeaux & kDrapeauAccord))
            break;
    }
}
