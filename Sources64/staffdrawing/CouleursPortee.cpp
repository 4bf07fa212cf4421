// Chord offsets and staff colours. The offset of a chord is measured in the
// free space around it: towards the previous element up to half the way to
// it, towards the next up to half the way to it less the head width. The
// position form works in floats on the current display mode's positions,
// the view form in integers on the score's bar table. Main thread only.
#include "CouleursPortee.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "Portees.h"
#include "SCLEGRAF.h"
#include "SPOSITIO.h"
#include "TempsElements.h"
#include "VuePartition.h"

#include <algorithm>

// Turns a chord's stored percentage into a horizontal offset and back, and chooses the colour a
// staff draws in. GetDecalageXObjet reads the percentage from the chord's last member, finds the
// bar and hands both to the position or view form; these share MesureEspaces with
// GetLimitesDecalageAccord. CalculeDecalageAccord is the way back, with its own integer
// arithmetic, and SetDecalageAccord stores its kind of result in the whole chord. A set chord flag
// means that the element is chained to the next one, so a chord ends at the first member whose
// flag is clear. The colour routines test the grey state before looking at another colour.
static Boolean Serre(PartitionHdl partition)
{
    return partition && (*partition)->espacementSerre[0] && (*partition)->espacementSerre[1];
}

// The chord's last member, from i forward over chained members.
static int32_t DernierMembre(const EltPortee *elements, int32_t i, int32_t n)
{
    // Stopping at n - 1 keeps the walk inside the array even when the final element still carries
    // the chord flag. With flags set, set, clear and i = 0 the answer is 2.
    while (i < n - 1 && (elements[i].drapeaux & kDrapeauAccord))
        i++;
    return i;
}

// The element before the chord that ends at j, -1 when none.
static int32_t ElementPrecedent(const EltPortee *elements, int32_t j)
{
    // Flagged elements just before j belong to j's own chord, so the first clear flag met going
    // back is the last member of the chord before. Starting from another member of the same chord
    // gives the same answer.
    int32_t k = j - 1;
    while (k >= 0 && (elements[k].drapeaux & kDrapeauAccord))
        k--;
    return k;
}

// The free half-spaces before (negative side) and after a chord in one of
// the two coordinate forms.
struct Espaces {
    double avant;
    double apres;
};

// Here j is the chord's last member, t its time and ecart the time left from t to the next bar.
// The flag vue picks the position function and the head width; repliVue picks the left limit used
// when no earlier element starts in this bar.
static Espaces MesureEspaces(PartitionHdl partition, PorteeHdl portee, const EltPortee *elements, int32_t j,
                             int32_t precedent, uint32_t t, int32_t mesure, int32_t ecart, Boolean vue,
                             Boolean repliVue)
{
    auto x = [&](uint32_t temps) -> double {
        return vue ? GetPositionTempsVue(partition, temps) : GetPositionTemps(partition, temps);
    };
    const double tete = vue ? (double)(*portee)->largeurTete : (double)(*portee)->largeurTeteFenetre;
    const Boolean serre = Serre(partition);
    const uint32_t debutMesure = GetDebutMesure(partition, mesure);
    double a;
    // The first comparison guards the unsigned subtraction from wrapping. The previous element
    // counts as a neighbour if it starts in this bar; otherwise the left limit comes from the bar
    // itself.
    if (precedent >= 0 && t >= elements[precedent].duree && t - elements[precedent].duree >= debutMesure)
        a = x(t - elements[precedent].duree);
    else if (repliVue)
        a = (double)DebutContenuMesureX(partition, (int16_t)mesure) - LargeurMesure(partition, (int16_t)mesure);
    else
        a = (double)GetPositionPremiereNote(partition, mesure) - GetEspaceEnteteNotes(partition, mesure);
    Espaces e;
    // Tight spacing gives up a quarter of a head on this side. With x(t) = 100, a = 60 and a head
    // of 8, that is 20 - 2 = 18.
    e.avant = (x(t) - a) / 2 - (serre ? tete / 4 : 0);
    const uint32_t d = elements[j].duree;
    // A chord that lasts beyond the bar is measured to the next bar's start, otherwise to two time
    // units before its end. With 480 left in the bar, a duration of 480 still measures at t + 478
    // and stays inside the bar. The 64-bit cast avoids comparing signed with unsigned.
    const double fin = (int64_t)d > ecart ? x(GetDebutMesure(partition, mesure + 1)) : x(t + d - 2);
    e.apres = std::max(0.0, (fin - x(t)) / 2 - (serre ? tete / 4 : tete));
    // The view form works in whole units, so the fractions are cut off before the percentage is
    // applied.
    if (vue) {
        e.avant = (double)(int32_t)e.avant;
        e.apres = (double)(int32_t)e.apres;
    }
    return e;
}

float GetDecalageXAccordPosition(PartitionHdl partition, PorteeHdl portee, const EltPortee *elements, int32_t i,
                                 int32_t pourcentage, uint32_t t, int32_t mesure, int32_t ecart)
{
    if (!partition || !portee || !elements || pourcentage == 0)
        return 0;
    const int32_t j = DernierMembre(elements, i, (*portee)->nbElements);
    const Espaces e =
        MesureEspaces(partition, portee, elements, j, ElementPrecedent(elements, j), t, mesure, ecart, false, false);
    // The sign chooses the side: -50 with 18 free before gives -9, and 50 with 30 free after gives
    // 15.
    return (float)((double)pourcentage / 100.0 * (pourcentage < 0 ? e.avant : e.apres));
}

int32_t GetDecalageXAccordVue(PartitionHdl partition, PorteeHdl portee, const EltPortee *elements, int32_t i,
                              int32_t pourcentage, uint32_t t, int32_t mesure, int32_t ecart)
{
    if (!partition || !portee || !elements || pourcentage == 0)
        return 0;
    const int32_t j = DernierMembre(elements, i, (*portee)->nbElements);
    const Espaces e =
        MesureEspaces(partition, portee, elements, j, ElementPrecedent(elements, j), t, mesure, ecart, true, true);
    // Multiplying before dividing keeps the precision, and the integer division truncates towards
    // zero: -33 with 19 free gives -627 / 100 = -6.
    return pourcentage * (int32_t)(pourcentage < 0 ? e.avant : e.apres) / 100;
}

int32_t GetDecalageAccordElement(const EltPortee *elements, int32_t i, int32_t n)
{
    if (!elements || i < 0 || i >= n)
        return 0;
    return DecalageAccordElement(&elements[DernierMembre(elements, i, n)]);
}

static const EltPortee *ElementsDe(PorteeHdl portee)
{
    return (*portee)->elements ? (const EltPortee *)*(*portee)->elements : nullptr;
}

int32_t GetDecalageXObjet(PartitionHdl partition, PorteeHdl portee, int32_t i)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements || !ElementsDe(portee))
        return 0;
    // Staves of these two types report no offset, whatever percentage their elements hold.
    if ((*portee)->type == kPorteeBatterie || (*portee)->type == kPorteeGraphique)
        return 0;
    // The argument does double duty: a given score selects the view form below, while null falls
    // back on the staff's own score and the position form.
    PartitionHdl score = partition ? partition : (*portee)->partition;
    if (!score)
        return 0;
    // Most elements have no chord offset: no bar to look up then.
    const int32_t p = GetDecalageAccordElement(ElementsDe(portee), i, (*portee)->nbElements);
    if (p == 0)
        return 0;
    const uint32_t t = GetTempsElement(portee, i);
    const int32_t mesure = GetMesureAuTemps(score, t);
    const int32_t ecart = (int32_t)(GetDebutMesure(score, mesure + 1) - t);
    if (partition)
        return GetDecalageXAccordVue(score, portee, ElementsDe(portee), i, p, t, mesure, ecart);
    return (int32_t)GetDecalageXAccordPosition(score, portee, ElementsDe(portee), i, p, t, mesure, ecart);
}

void GetLimitesDecalageAccord(PorteeHdl portee, int32_t i, int32_t *avant, int32_t *apres)
{
    // Both limits stay 0 when the staff, its score, its elements or the index is missing or out of
    // range.
    int32_t a = 0, b = 0;
    if (portee && (*portee)->partition && ElementsDe(portee) && i >= 0 && i < (*portee)->nbElements) {
        PartitionHdl partition = (*portee)->partition;
        const EltPortee *elements = ElementsDe(portee);
        const uint32_t t = GetTempsElement(portee, i);
        const int32_t mesure = GetMesureAuTemps(partition, t);
        const int32_t ecart = (int32_t)(GetDebutMesure(partition, mesure + 1) - t);
        const int32_t j = DernierMembre(elements, i, (*portee)->nbElements);
        const Espaces e =
            MesureEspaces(partition, portee, elements, j, ElementPrecedent(elements, j), t, mesure, ecart, true, true);
        a = -(int32_t)e.avant;
        b = (int32_t)e.apres;
    }
    // Clamping keeps 0 inside the range. In tight spacing half the distance can be smaller than a
    // quarter of a head, which makes the left space negative and its negation positive.
    if (avant)
        *avant = std::min(a, 0);
    if (apres)
        *apres = std::max(b, 0);
}

// Converts a drag of dx into a percentage of the free space on the side it points to, in window
// positions. The answer is limited to -100..100, and is 0 when that side has no room.
int32_t CalculeDecalageAccord(PorteeHdl portee, int32_t i, int32_t dx)
{
    if (!portee || !(*portee)->partition || !ElementsDe(portee) || i < 0 || i >= (*portee)->nbElements)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    const EltPortee *elements = ElementsDe(portee);
    const uint32_t t = GetTempsElement(portee, i);
    const int32_t mesure = GetMesureAuTemps(partition, t);
    const int32_t xt = GetPositionTemps(partition, t);
    const int32_t tete = (int32_t)(*portee)->largeurTeteFenetre;
    const Boolean serre = Serre(partition);
    int32_t demi;
    if (dx <= 0) {
        const int32_t k = ElementPrecedent(elements, i);
        const uint32_t debutMesure = GetDebutMesure(partition, mesure);
        int32_t a;
        if (k >= 0 && t >= elements[k].duree && t - elements[k].duree >= debutMesure)
            a = GetPositionTemps(partition, t - elements[k].duree);
        else
            a = GetPositionPremiereNote(partition, mesure) - LargeurMesure(partition, (int16_t)mesure);
        const int32_t etendue = xt - a;
        if (etendue < 1)
            return 0;
        demi = etendue / 2 - (serre ? (int32_t)((float)tete / 4) : 0);
        if (demi < 1)
            return 0; // no room to move into
        // With 18 units of room, dx = -9 gives -50, and dx = -40 would give -222 and is held at
        // -100.
        return std::max(MulDivArrondi(dx, 100, demi), -100);
    }
    const uint32_t d = elements[i].duree;
    const int32_t ecart = (int32_t)(GetDebutMesure(partition, mesure + 1) - t);
    const int32_t e = (int64_t)d > ecart ? GetPositionTemps(partition, GetDebutMesure(partition, mesure + 1))
                                         : GetPositionTemps(partition, t + d - 2);
    const int32_t etendue = e - xt;
    if (etendue < 1)
        return 0;
    // To the right a whole head is kept clear in normal spacing and a quarter in tight spacing: an
    // extent of 60 and a head of 8 leave 22 or 28.
    demi = etendue / 2 - (serre ? (int32_t)((float)tete / 4) : tete);
    if (demi < 1)
        return 0;
    return std::min(MulDivArrondi(dx, 100, demi), 100);
}

// Accepts the index of any member: it backs up to the chord's start and writes the same value up
// to the last member, the one the readers look at.
void SetDecalageAccord(PorteeHdl portee, int32_t i, int8_t pourcentage)
{
    if (!portee || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return;
    EltPortee *elements = (EltPortee *)*(*portee)->elements;
    const int32_t n = (*portee)->nbElements;
    int32_t k = i - 1;
    while (k >= 0 && (elements[k].drapeaux & kDrapeauAccord))
        k--;
    for (int32_t j = k + 1; j < n; j++) {
        // The cast keeps the bit pattern of a negative percentage, so -50 is stored as 206.
        elements[j].decalageAccord = (uint8_t)pourcentage;
        // The flag is tested after the write so that the last member, whose flag is clear, gets
        // the value too.
        if (!(elements[j].drapeaux & kDrapeauAccord))
            break;
    }
}

// Colours ---------------------------------------------------------------------

static Boolean EstGrisee(PorteeHdl portee) { return portee && (*portee)->grisee == 1; }

int16_t GetCouleurIndexPortee(PorteeHdl portee, int16_t couleur)
{
    return EstGrisee(portee) ? (int16_t)kCouleurGrisee : couleur;
}

// Grey wins over the staff's own colour, which wins over black. A null staff gives black.
void GetCouleurPortee(PorteeHdl portee, RGBColor *couleur)
{
    if (!couleur)
        return;
    if (EstGrisee(portee))
        CvtIndexEnRGB(kCouleurGrisee, couleur);
    else if (portee && (*portee)->couleurPortee.utilisee)
        *couleur = (*portee)->couleurPortee.couleur;
    else
        *couleur = RGBColor{0, 0, 0};
}

void AppliqueCouleurPortee(PorteeHdl portee)
{
    RGBColor c;
    GetCouleurPortee(portee, &c);
    RGBForeColor(&c);
}

// With no colour given and a staff that is not grey, the current fore colour is left as it was.
void AppliqueCouleurRGBPortee(PorteeHdl portee, const RGBColor *couleur)
{
    if (EstGrisee(portee))
        SetForeColor(kCouleurGrisee);
    else if (couleur)
        RGBForeColor(couleur);
}

void AppliqueCouleurIndexPortee(PorteeHdl portee, int16_t couleur)
{
    SetForeColor(GetCouleurIndexPortee(portee, couleur));
}

void AppliqueCouleurPorteeAvecRGB(PorteeHdl portee, const RGBColor *) { AppliqueCouleurPortee(portee); }

// A staff's lienGroupe links it to the one after it. The walk goes back to the first linked staff,
// then forward through the first one without a link: links set, set, clear reach all three staves
// from the middle one. A staff without a score, or not found in it, is handled alone.
void ReinstalleTypesPorteesGroupe(PorteeHdl portee)
{
    if (!portee)
        return;
    const TypePortee type = (*portee)->type;
    PartitionHdl partition = (*portee)->partition;
    if (!partition) {
        InstalleTypePortee(portee, type);
        return;
    }
    int16_t i = GetIndexPortee(partition, portee);
    if (i < 0) {
        InstalleTypePortee(portee, type);
        return;
    }
    while (i > 0 && (*(*partition)->portees[i - 1])->lienGroupe)
        i--;
    for (; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        InstalleTypePortee(p, type);
        if (!(*p)->lienGroupe)
            break;
    }
}
