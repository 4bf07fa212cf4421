// Automatic beaming of a staff's chords. The beam bit lives in the element
// (flag bit 1) and the drawing only follows it; this module is the one that
// decides it. Ticks: 40320 a quarter. Main thread only.
#include "GroupesCroches.h"

#include "Alterations.h"
#include "ArmuresPortee.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "SMARQUES.h"
#include "FiguresNotes.h"
#include "Memory.h"
#include "Portees.h"
#include "SensHampes.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TeloTypes.h"

enum {
    kCroche = 20160,
    kLimiteGroupe = kTicksNoire, // a piece this long is never beamed
    kLimiteGroupeNolets = 161280, // tuplets beamed by beat group: a whole 4/4 bar
    kDrapeauHampeBasElement = 0x04,
    kNoletCoupeBarres = 0x10      // second tuplet byte: the tuplet breaks its beams
};

static EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

static Boolean Enchaine(const EltPortee &e) { return (e.drapeaux & kDrapeauAccord) != 0; }

// Every value of the halving ladder and its dotted forms is a multiple of
// 9; triplet values are not.
static Boolean EstSimple(const EltPortee &e)
{
    return e.duree % 9 == 0 && (e.nolet[0] & 15) < 2;
}

static Boolean EstSilenceSimple(const EltPortee &e) { return e.hauteur == kHauteurSilence && EstSimple(e); }

// The value a note would have without its tuplet: a triplet eighth (ratio
// 2 in the high nibble, 3 in the low one) gives back an eighth. A note
// outside a tuplet whose duration is off the halving ladder is read as a
// triplet value.
static int32_t ValeurSansNolet(const EltPortee &e)
{
    const int32_t num = e.nolet[0] >> 4, den = e.nolet[0] & 15;
    if (den >= 2 && num >= 1)
        return MulDivArrondi((int32_t)e.duree, den, num);
    return e.duree % 9 == 0 ? (int32_t)e.duree : (int32_t)(e.duree * 3 / 2);
}

// Inside bars whose tuplets are beamed by beat group, a tuplet breaks its
// beams when its last piece is a quarter or longer, or when the note after
// it stands for a quarter or longer.
static void MarqueCoupureNolet(PorteeHdl portee, int32_t j, int32_t suivant)
{
    EltPortee *elements = Elements(portee);
    elements[j].nolet[1] &= (uint8_t)~kNoletCoupeBarres;
    Boolean coupe = GetDureeDernierMorceau(portee, j) >= kTicksNoire;
    if (!coupe && suivant >= 0) {
        const EltPortee &n = Elements(portee)[suivant];
        coupe = n.hauteur >= 0 && !EstSimple(n) && ValeurSansNolet(n) >= kTicksNoire;
    }
    if (coupe)
        Elements(portee)[j].nolet[1] |= kNoletCoupeBarres;
}

// The length of an element's first figure piece.
static int32_t DureePremierMorceau(PorteeHdl portee, int32_t i)
{
    Handle h = DecoupeElementEnFigures(portee, i);
    int32_t d = (int32_t)Elements(portee)[i].duree;
    if (h) {
        if (GetTailleHandle(h) >= (Size)sizeof(EltPortee))
            d = (int32_t)((EltPortee *)*h)->duree;
        DisposeHandleMem(h);
    }
    return d;
}

// The half-bar beaming option of a signature, kept in its spare byte.
static Boolean OptionDemiMesure(const SignatureMesure &s) { return s.libre != 0; }

static void Actualise(PorteeHdl portee, int32_t premier, int32_t fin, uint8_t automatique, uint8_t valeur,
                      uint8_t hampes, Boolean simple)
{
    if (!portee || !(*portee)->elements)
        return;
    PartitionHdl partition = (*portee)->partition;
    const int32_t n = (*portee)->nbElements;
    if (premier < 0)
        premier = 0;
    if (fin > n)
        fin = n;
    if (premier >= fin || !partition)
        return;

    // Whole chords: the first back to the start of its chord, the end past
    // the chord of the last element.
    while (premier > 0 && Enchaine(Elements(portee)[premier - 1]))
        premier--;
    int32_t dernier = fin - 1;
    while (dernier > 0 && Enchaine(Elements(portee)[dernier - 1]))
        dernier--;
    fin = dernier;
    while (fin < n - 1 && Enchaine(Elements(portee)[fin]))
        fin++;
    fin++;
    if (hampes) {
        // Only stem bits and marks change here.
        DebutCacheAlterations();
        for (int32_t i = premier; i < fin; i++) {
            const EltPortee &e = Elements(portee)[i];
            if (e.hauteur >= 0 && e.hampeForcee == 0 && !EstAccordLie(portee, Elements(portee), i))
                ActualiseSensHampeElement(portee, i);
        }
        FinCacheAlterations();
    }
    // The link from the chord before is decided again.
    if (automatique && premier > 0) {
        premier--;
        while (premier > 0 && Enchaine(Elements(portee)[premier - 1]))
            premier--;
    }

    uint32_t t = GetTempsElement(portee, premier);
    int32_t g = (Elements(portee)[premier].drapeaux & kDrapeauHampeBasElement) ? 1 : 0;
    uint32_t dureeSuivante = Elements(portee)[premier].duree;
    for (int32_t i = premier; i < fin; i++) {
        // j: the last element of the chain that starts at i (notes only).
        int32_t j = i;
        while (Enchaine(Elements(portee)[j]) && j + 1 < n && Elements(portee)[j + 1].hauteur >= 0)
            j++;
        const int32_t suivant = j + 1 < n ? j + 1 : -1;
        Elements(portee)[i].marqueTravail = 0;

        const EltPortee ej = Elements(portee)[j];
        const uint32_t e = t + ej.duree;
        const Boolean noletsParGroupes =
            !simple && !EstSimple(ej) && GetNoletsParGroupesMesure(partition, GetMesureAuTemps(partition, t));
        if (noletsParGroupes)
            MarqueCoupureNolet(portee, j, suivant);
        const int32_t p = simple ? (int32_t)ej.duree : GetDureeDernierMorceau(portee, j);
        int32_t a, b;
        int32_t limite = kLimiteGroupe;
        if (noletsParGroupes) {
            // A tuplet that ends on a beat-group boundary closes its beam;
            // inside the group it beams on to the end of the bar.
            if (GetNumeroGroupeTemps(partition, e - 1) != GetNumeroGroupeTemps(partition, e)) {
                a = 0;
                b = 1;
            } else {
                a = GetMesureAuTemps(partition, e - (uint32_t)p);
                b = GetMesureAuTemps(partition, e);
                limite = kLimiteGroupeNolets;
            }
        } else if (automatique) {
            a = GetNumeroGroupeTemps(partition, e - (uint32_t)p);
            b = GetNumeroGroupeTemps(partition, e);
            const int32_t mesure = GetMesureAuTemps(partition, e - (uint32_t)p);
            SignatureMesure s;
            GetSignatureMesure(partition, (int16_t)mesure, &s);
            // Four eighths on beats 1-2 or 3-4 of a plain 4/4 form one group.
            if (!simple && a != b && EstChiffrageQuatreQuatre(&s) && OptionDemiMesure(s) &&
                mesure == GetMesureAuTemps(partition, e) && ej.duree == kCroche && p == kCroche &&
                (a & 127) % 2 == 0 && t >= kCroche && GetNumeroGroupeTemps(partition, t - kCroche) == a &&
                GetNumeroGroupeTemps(partition, e + kCroche) == a + 1 && suivant >= 0 &&
                Elements(portee)[suivant].duree == kCroche && i > 0) {
                int32_t avant = i - 1;
                while (avant > 0 && Enchaine(Elements(portee)[avant - 1]))
                    avant--;
                if (GetDureeDernierMorceau(portee, avant) == kCroche)
                    b = a;
            }
        } else {
            a = GetMesureAuTemps(partition, t);
            b = GetMesureAuTemps(partition, e);
        }

        EltPortee &ei = Elements(portee)[i];
        if (hampes && ei.hampeForcee == 0 && !EstAccordLie(portee, Elements(portee), i)) {
            const int32_t bit = ei.duree != dureeSuivante ? 1 - g : g;
            ei.drapeaux = (uint8_t)((ei.drapeaux & ~kDrapeauHampeBasElement) | (bit ? kDrapeauHampeBasElement : 0));
            PlaceObjetsAccord(portee, i);
        }

        Boolean barre;
        const Boolean fantome = suivant >= 0 && Elements(portee)[suivant].hauteur == kHauteurBlanc;
        if (a != b) {
            barre = false;
        } else if (EstAccordLie(portee, Elements(portee), i) ||
                   (suivant >= 0 && EstAccordLie(portee, Elements(portee), suivant))) {
            barre = false;
        } else if (automatique && suivant >= 0 && !fantome) {
            const int32_t dernierMorceau = simple ? (int32_t)ei.duree : GetDureeDernierMorceau(portee, i);
            const int32_t premierSuivant =
                simple ? (int32_t)Elements(portee)[suivant].duree : DureePremierMorceau(portee, suivant);
            barre = !(EstSilenceSimple(Elements(portee)[i]) || EstSilenceSimple(Elements(portee)[suivant]) ||
                      dernierMorceau >= limite || premierSuivant >= limite);
        } else {
            barre = !(suivant < 0 || fantome || (!automatique && j + 1 >= fin));
        }
        EltPortee &ec = Elements(portee)[i];
        ec.drapeaux = (uint8_t)((ec.drapeaux & ~kDrapeauLie) | (barre && valeur ? (int)kDrapeauLie : 0));

        if (!Enchaine(ec)) {
            t += ec.duree;
            if (i + 1 < n) {
                dureeSuivante = Elements(portee)[i + 1].duree;
                if (!(ec.drapeaux & kDrapeauLie))
                    g = (Elements(portee)[i + 1].drapeaux & kDrapeauHampeBasElement) ? 1 : 0;
            }
        }
    }

    if (hampes && !simple) {
        // Whole beam groups at both ends.
        int32_t a = premier, b = fin;
        while (a > 0 && (Elements(portee)[a - 1].drapeaux & (kDrapeauAccord | kDrapeauLie)))
            a--;
        while (b < n && (Elements(portee)[b - 1].drapeaux & (kDrapeauAccord | kDrapeauLie)))
            b++;
        CalculeSensHampesPlage(portee, a, b);
    }
}

void ActualiseGroupesCroches(PorteeHdl portee, int32_t premier, int32_t fin, uint8_t automatique, uint8_t valeur,
                             uint8_t hampes)
{
    Actualise(portee, premier, fin, automatique, valeur, hampes, false);
}

void ActualiseGroupesCrochesSimple(PorteeHdl portee, int32_t premier, int32_t fin, uint8_t automatique,
                                   uint8_t valeur, uint8_t hampes)
{
    Actualise(portee, premier, fin, automatique, valeur, hampes, true);
}

void AccrocheAutoPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        if (portee && (*portee)->elements && (*portee)->nbElements > 0 && (*portee)->type != kPorteeGregorienne)
            ActualiseGroupesCroches(portee, 0, (*portee)->nbElements, 1, 1, 1);
    }
}
