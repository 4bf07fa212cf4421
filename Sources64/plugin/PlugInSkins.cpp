// Skins, colour text and band painting of the viewer.
#include "PlugInSkins.h"

#include "ColorManager.h"
#include "Offscreen.h"
#include "OffscreenWorlds.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace {

// One row of the skin table. The fourteen texts follow the slot order of the enum in
// PlugInSkins.h, so moving an enum entry means moving the same column in each row and in kDefauts.
struct Skin {
    const char *nom;
    const char *couleurs[kNbCouleursPlugIn];
};

// The eight numbered skins, then the one reached by name only.
const Skin kSkins[] = {
    {"OPAL", {"F7F5E7", "7AD1E1", "484105", "39B1C7", "094E5A", "C0EEF6", "000000", "66BAC9", "000000", "5DC0D2",
              "101010", "B0E5EF", "49CDE5", "094E5A"}},
    {"BLUELAGOON", {"FFFFFF", "EEFFFF", "0000FF", "EEFFFF", "0000FF", "DDFFFF", "0080FF", "0080FF", "008080",
                    "00FFFF", "008080", "00D0D0", "00D0FF", "000080"}},
    {"SPRINGFIELD", {"FFFFDD", "00FF80", "008000", "EEFFFF", "00FF00", "00D000", "004000", "00D000", "003000",
                     "00FF50", "008000", "80FF80", "00FF00", "008000"}},
    {"SNOWBALL", {"FFFFFF", "FFFFFF", "606060", "000000", "FFFFFF", "FFFFFF", "000000", "FFFFFF", "606060",
                  "FFFFFF", "E0E0E0", "D0D0D0", "808080", "000000"}},
    {"LIMEJUICE", {"FFFFDD", "FFFF90", "707030", "EEDD00", "FFFF00", "FFFF00", "000000", "D0D000", "FFFFFF",
                   "FFFF00", "404000", "909000", "D0D000", "000000"}},
    {"PINKY", {"FFF2FF", "FF90FF", "404050", "400040", "FF00FF", "FF00FF", "000000", "FF90FF", "FFFFFF", "D000D0",
               "400040", "F0A0F0", "F080F0", "800080"}},
    {"CHARCOAL", {"F0F0F0", "000000", "C0C0C0", "000000", "808080", "909090", "FFFFFF", "808080", "000000",
                  "D0D0D0", "101010", "000000", "A0A0A0", "000000"}},
    {"BRONZE", {"F7F5E7", "CFC46B", "484105", "CFC46B", "808080", "E3D45C", "000000", "E3D45C", "000000", "F1E26E",
                "101010", "D9D4A8", "CFC46B", "8A7D18"}},
    {"DRACULA", {"FFBBBB", "DD0000", "FFFFFF", "DD0000", "FF0000", "DD0000", "FFFFFF", "FF0000", "000000", "FF0000",
                 "000000", "090000", "FF0000", "800000"}},
};
// Taken from the table itself, so an added row is found by name at once; the numbered range stays
// with kNbSkinsPlugIn. Inserting a row before the last one shifts the numbers of those behind it.
const int kNbSkinsNommes = (int)(sizeof kSkins / sizeof kSkins[0]);

const char *const kDefauts[kNbCouleursPlugIn] = {"FFFFEE", "E0E0E0", "000000", "E0E0E0", "A0A0A0",
                                                 "A0A0A0", "0000FF", "D0D0D0", "E0E0E0", "D0D0D0",
                                                 "E0E0E0", "808080", "00FF80", "000000"};

// One colour for the whole process, not one per state: the last call of Remplit wins, whichever
// state it was for. Black until then.
RGBColor sCouleurClavier;

void Remplit(EtatPlugIn *etat, const char *const couleurs[kNbCouleursPlugIn])
{
    for (int i = 0; i < kNbCouleursPlugIn; i++)
        etat->couleurs[i] = PlugInTexteEnCouleur(couleurs[i]);
    // These are copies, so a later write to the two menu slots alone does not reach them.
    etat->fondMenu1 = etat->couleurs[kCouleurMenu1];
    etat->fondMenu2 = etat->couleurs[kCouleurMenu2];
    sCouleurClavier = etat->couleurs[kCouleurClavier];
}

// Truncates to a 16-bit component. The negated test also sends a NaN to 0, and the upper bound
// comes before the cast because converting an out-of-range double is undefined.
uint16_t Borne(double v)
{
    if (!(v > 0))
        return 0;
    return v >= 65535.0 ? 0xFFFF : (uint16_t)v;
}

// A factor above 1 brightens, each component saturating separately at 0xFFFF.
RGBColor Echelle(const RGBColor &c, double f)
{
    return RGBColor{Borne(c.red * f), Borne(c.green * f), Borne(c.blue * f)};
}

// Towards white: t = 0 gives white, t = 1 the colour.
RGBColor VersBlanc(const RGBColor &c, double t)
{
    // Scales the distance to white, not the component: 0x8000 at t = 0.5 is 32767 away, keeps
    // 16383 of that and gives 0xC000.
    return RGBColor{(uint16_t)(0xFFFF - Borne((0xFFFF - c.red) * t)), (uint16_t)(0xFFFF - Borne((0xFFFF - c.green) * t)),
                    (uint16_t)(0xFFFF - Borne((0xFFFF - c.blue) * t))};
}

// Maps 0 to 0 and 1 to 1 at each height; 0.5 becomes 0.5, 0.25 or 0.0625, so taller bars keep
// their shading nearer the edges.
double Courbe(double x, int16_t h)
{
    // The shading's curve by bar height: straight, squared, fourth power.
    if (h <= 10)
        return x;
    if (h <= 20)
        return x * x;
    return x * x * x * x;
}

// Two joined segments, an L along two sides of a frame. Leaves the foreground colour changed; the
// caller restores it.
void Ligne(const RGBColor &c, int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    RGBForeColor(&c);
    _MoveTo(x0, y0);
    _LineTo(x1, y1);
    _LineTo(x2, y2);
}

RGBColor Indexee(int32_t index)
{
    RGBColor c;
    Index2Color(index, &c);
    return c;
}

} // namespace

int16_t PlugInGetNbSkins(void) { return kNbSkinsPlugIn; }

RGBColor PlugInTexteEnCouleur(const char *texte)
{
    uint32_t v = 0;
    // A null or empty text gives black, and reading stops at the first character that is not a
    // hexadecimal digit.
    for (int i = 0; texte && i < 8 && texte[i]; i++) {
        char ch = texte[i];
        int chiffre;
        if (ch >= '0' && ch <= '9')
            chiffre = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            chiffre = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            chiffre = ch - 'A' + 10;
        else
            break;
        v = (v << 4) | (uint32_t)chiffre;
    }
    // Digits are aligned to the right: "F7F5E7" gives F700, F500, E700, while "FFF" gives 0000,
    // 0F00, FF00. With eight digits the first two drop out.
    RGBColor c;
    c.red = (uint16_t)((v >> 8) & 0xFF00);
    c.green = (uint16_t)(v & 0xFF00);
    c.blue = (uint16_t)((v << 8) & 0xFFFF);
    return c;
}

void PlugInCouleurEnTexte(const RGBColor *couleur, char *texte)
{
    // Seven bytes are six digits and the terminating zero. The low byte of each component is lost,
    // so a colour read back has 00 there.
    snprintf(texte, 7, "%02x%02x%02x", couleur->red >> 8, couleur->green >> 8, couleur->blue >> 8);
}

const RGBColor *PlugInGetCouleurClavier(void) { return &sCouleurClavier; }

void PlugInInitCouleurs(EtatPlugIn *etat) { Remplit(etat, kDefauts); }

Boolean PlugInSetSkin(EtatPlugIn *etat, int16_t index)
{
    if (index >= 0 && index < kNbSkinsPlugIn) {
        Remplit(etat, kSkins[index].couleurs);
        return true;
    }
    // False does not mean unchanged: an index out of range has already replaced the colours with
    // the defaults.
    PlugInInitCouleurs(etat);
    return false;
}

void PlugInSetSkinNom(EtatPlugIn *etat, const char *nom)
{
    if (!nom)
        return;
    // Unlike the numbered call, an unknown name leaves the current colours alone.
    for (int i = 0; i < kNbSkinsNommes; i++)
        if (strcasecmp(nom, kSkins[i].nom) == 0) {
            Remplit(etat, kSkins[i].couleurs);
            return;
        }
}

void PlugInDessineBarreDegradee(const Rect *r, const RGBColor *base)
{
    RGBColor avant, arriere;
    GetForeColor(&avant);
    GetBackColor(&arriere);
    // The rows below are drawn one pixel high, which needs the normal pen. Only the two colours
    // are restored at the end, not the pen.
    PenNormal();
    Rect interieur = *r;
    InsetRect(&interieur, 0, 2);
    const int16_t h = (int16_t)(interieur.bottom - interieur.top);
    const int16_t droite = (int16_t)(interieur.right - 1);
    const int16_t moitie = (int16_t)(h / 2);
    const RGBColor &c = *base;
    int16_t debutBas = 0;
    // Upper half, from white down towards the base colour. With h = 16, row 0 has t = 0 and row 4
    // has s = 0.5, t = 0.75. Below 4 rows this half is skipped and the lower loop paints them all.
    if (moitie >= 2) {
        for (int16_t i = 0; i < moitie; i++) {
            double t;
            if (h <= 10) {
                t = 2.0 * i / h;
            } else {
                double s = 1.0 - 2.0 * i / h;
                t = 1.0 - Courbe(s, h);
            }
            RGBColor ligne = VersBlanc(c, t);
            RGBForeColor(&ligne);
            _MoveTo(interieur.left, (int16_t)(interieur.top + i));
            _LineTo(droite, (int16_t)(interieur.top + i));
        }
        debutBas = moitie;
    }
    double facteur = 1.0;
    // Zero when the bar is too low to have an inside; both loops are then skipped, so nothing is
    // divided by h = 0.
    const int16_t nbBas = h > debutBas ? (int16_t)(h - debutBas) : 0;
    for (int16_t j = 0; j < nbBas; j++) {
        int16_t k = (int16_t)(nbBas - j);
        // Lower half, darkening from the base colour. With h = 16, k runs from 8 to 1: u goes from
        // 0 to 0.875 and the factor from 1.0 to about 0.77. When the upper half was skipped, u can
        // reach -1 and the factor 1.3, which Borne limits.
        double u = 1.0 - k * (2.0 / h);
        double t = 1.0 - Courbe(u, h);
        facteur = 0.3 * t + 0.7;
        RGBColor ligne = Echelle(c, facteur);
        RGBForeColor(&ligne);
        int16_t y = (int16_t)(interieur.top + debutBas + j);
        _MoveTo(interieur.left, y);
        _LineTo(droite, y);
    }
    const int16_t L = r->left, T = r->top, B = r->bottom, R = r->right;
    Ligne(Echelle(c, 0.5), L, (int16_t)(B - 1), L, T, (int16_t)(R - 1), T);
    Ligne(c, (int16_t)(L + 1), (int16_t)(B - 2), (int16_t)(L + 1), (int16_t)(T + 1), (int16_t)(R - 1), (int16_t)(T + 1));
    Ligne(RGBColor{0xFF00, 0xFF00, 0xFF00}, (int16_t)(L + 2), (int16_t)(B - 3), (int16_t)(L + 2), (int16_t)(T + 2),
          (int16_t)(R - 1), (int16_t)(T + 2));
    // The bottom and right edges reuse the factor of the last row, so they continue its shade.
    // They come after the top and left lines because they overwrite the right-hand ends of those.
    Ligne(Echelle(c, facteur * 0.5882352941176471), (int16_t)(L + 1), (int16_t)(B - 1), (int16_t)(R - 1),
          (int16_t)(B - 1), (int16_t)(R - 1), (int16_t)(T + 1));
    Ligne(Echelle(c, facteur * 0.8333333333333334), (int16_t)(L + 2), (int16_t)(B - 2), (int16_t)(R - 2),
          (int16_t)(B - 2), (int16_t)(R - 2), (int16_t)(T + 2));
    Ligne(Echelle(c, facteur), (int16_t)(L + 3), (int16_t)(B - 3), (int16_t)(R - 3), (int16_t)(B - 3),
          (int16_t)(R - 3), (int16_t)(T + 3));
    RGBForeColor(&avant);
    RGBBackColor(&arriere);
}

void PlugInDessineFondBarre(EtatPlugIn *etat, const Rect *r, const RGBColor *couleur1, const RGBColor *couleur2)
{
    if (r->bottom <= r->top || r->right <= r->left)
        return;
    // The shaded style uses only the first colour.
    if (etat->styleBarre == kStylesBarreIconesOmbrees) {
        PlugInDessineBarreDegradee(r, couleur1);
        return;
    }
    RGBColor avant, arriere;
    GetForeColor(&avant);
    GetBackColor(&arriere);
    RGBForeColor(couleur1);
    PaintRect(r);
    RGBForeColor(couleur2);
    // Every third row from the second: a height of 10 gets rows 1, 4 and 7. The 32-bit counter
    // cannot wrap near the largest 16-bit coordinate.
    for (int32_t y = r->top + 1; y < r->bottom; y += 3) {
        _MoveTo(r->left, (int16_t)y);
        _LineTo((int16_t)(r->right - 1), (int16_t)y);
    }
    RGBForeColor(&avant);
    RGBBackColor(&arriere);
}

void PlugInDessineCadre3D(const Rect *r, Boolean releve)
{
    const int16_t w = (int16_t)(r->right - r->left), h = (int16_t)(r->bottom - r->top);
    PenSize(1, 1);
    // The flag changes only the inside; the edges are the same both ways. EraseRect fills with the
    // background colour, hence the fill is set there and white put back afterwards.
    RGBColor fond = Indexee(releve ? 247 : 252);
    RGBBackColor(&fond);
    Rect dedans = *r;
    InsetRect(&dedans, 2, 2);
    EraseRect(&dedans);
    RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBBackColor(&blanc);
    // From here each stroke starts where the previous one ended, so none can be moved or dropped
    // alone. For a 20 by 10 frame at 0,0 the outer ring goes (0,9), (0,0), (19,0), then (19,1),
    // (19,9), (1,9); the inner ring follows from (1,8) and ends at (2,8).
    _MoveTo(r->left, (int16_t)(r->bottom - 1));
    RGBColor c = Indexee(255);
    RGBForeColor(&c);
    Line(0, (int16_t)-(h - 1));
    Line((int16_t)(w - 1), 0);
    c = Indexee(251);
    RGBForeColor(&c);
    Move(0, 1);
    Line(0, (int16_t)(h - 2));
    Line((int16_t)-(w - 2), 0);
    c = Indexee(246);
    RGBForeColor(&c);
    Move(0, -1);
    Line(0, (int16_t)-(h - 3));
    Line((int16_t)(w - 3), 0);
    c = Indexee(249);
    RGBForeColor(&c);
    Move(0, 1);
    Line(0, (int16_t)(h - 4));
    Line((int16_t)-(w - 4), 0);
    ForeColor(33);
}

void PlugInDessineFond(EtatPlugIn *etat)
{
    Rect r;
    r.left = etat->gauche;
    r.top = etat->haut;
    r.right = PlugInDroiteFenetre(etat);
    r.bottom = PlugInBasFenetre(etat);
    const RGBColor &fond = etat->couleurs[kCouleurFondImage];
    // The same colour twice makes the stripes vanish into a plain fill; in the shaded style the
    // background is a gradient instead.
    PlugInDessineFondBarre(etat, &r, &fond, &fond);
}

void PlugInPeintMotif(const Rect *r, int16_t idMotif)
{
    // The pattern is loaded for each call and disposed of after painting. If it cannot be loaded,
    // nothing is drawn and the pen and colour stay as they were.
    PixPatHandle motif = GetPixPat(idMotif);
    if (!motif)
        return;
    TeloPaintRectPixPat(r, motif);
    DisposePixPat((Handle)motif);
    PenNormal();
    ForeColor(33);
}
