// The viewer's toolbar drawing and hover help.
#include "PlugInDessinBoutons.h"

#include "BreRessources.h"
#include "ColorManager.h"
#include "MouseKeys.h"
#include "QuickDrawRecords.h"
#include "Icons.h"
#include "PlugInBoutons.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInDessin.h"
#include "PlugInSkins.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Resources.h"
#include "SIMAGES.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"

#include <cstdio>
#include <cstring>

namespace {

// Paints the toolbar and runs the hover help. PlugInDessineBoutons brings the commands up to date,
// gives each present one its place in the bar and draws it in the current bar style. The help is a
// small state machine advanced by PlugInAideSurvolA: the statics keep the last mouse point, the
// tick when it came to rest there and the viewer whose box is on screen. The box is painted
// straight over the viewer, so removing it takes a full PlugInDoDraw. Labels and help texts come
// from the plug-in's resource file, made current by a RessourcesPlugIn object for the length of a
// block.
const int16_t kIcones[kNbCommandesPlugIn] = {800, 801, 802, 803, 804, 805, 806, 825, 826, 848, 849,
                                             807, 823, 808, 809, 810, 811, 812, 813, 814, 828, 815,
                                             816, 817, 818, 819, 820, 821, 824, 822, 827, 847};
// The language index is added to the first list number of each kind; the list marked Defaut serves
// when that entry is missing or empty.
enum { kListeLibelles = 200, kListeLibellesDefaut = 201, kListeAides = 340, kListeAidesDefaut = 341,
       // In ticks of a sixtieth of a second, so a little over half a second.
       kDelaiAide = 31 };

// The point -1, -1 stands for no resting point yet.
Point sSurvol = {-1, -1};
uint32_t sTickSurvol;
// Null while no help box is on screen.
EtatPlugIn *sProprietaire;
Rect sBoite;

void Texte(int16_t x, int16_t y, const char *t)
{
    _MoveTo(x, y);
    TeloUTFDrawString(t);
}

} // namespace

int16_t PlugInIconeCommande(int16_t commande)
{
    return commande >= 0 && commande < kNbCommandesPlugIn ? kIcones[commande] : -1;
}

// String lists count from 1, hence commande + 1. The result is never null: without a label in
// either list it is an empty string.
const char *PlugInLibelleCommande(EtatPlugIn *etat, int16_t commande)
{
    RessourcesPlugIn ressources;
    const char *t = GetIndChaineUTF((int16_t)(kListeLibelles + etat->langue), (int16_t)(commande + 1));
    if (!t || !*t)
        t = GetIndChaineUTF(kListeLibellesDefaut, (int16_t)(commande + 1));
    return t ? t : "";
}

void PlugInDessineIcone(int16_t icone, const Rect *r)
{
    RessourcesPlugIn ressources;
    CIconHandle h = GetCIcon(icone);
    if (h) {
        // GetCIcon builds a new icon at each call, so it is disposed of here after plotting.
        PlotCIcon(r, h);
        DisposCIcon(h);
    }
}

// A colour of 0, 0, 0 means no tint, so the icon is plotted as it is. With another colour,
// modeTeinte 0 paints only the icon's shape in that colour, while other values plot the icon and
// then lay the colour over it. Components run from 0 to 255 and are widened by 257, so 240 becomes
// 0xF0F0.
void DrawIconInAireWithShadow(int16_t icone, int16_t taille, int16_t modeTeinte, const Rect *r, int16_t opacite,
                              int16_t flou, int16_t dx, int16_t dy, int16_t rouge, int16_t vert, int16_t bleu)
{
    (void)taille;
    RessourcesPlugIn ressources;
    CIconHandle h = GetCIcon(icone);
    if (!h) {
        printf("**** DrawIconInAireWithShadow err, id %d not found\n", icone);
        return;
    }
    // The shadow goes first, so that the icon covers it.
    DessineOmbreIcone(h, r->left, r->top, flou, opacite, dx, dy);
    if (rouge == 0 && vert == 0 && bleu == 0) {
        PlotCIcon(r, h);
    } else if (modeTeinte == 0) {
        // A flat silhouette in the colour, through the icon's mask.
        RGBColor c = {(uint16_t)(rouge * 257), (uint16_t)(vert * 257), (uint16_t)(bleu * 257)};
        RGBColor avant;
        GetForeColor(&avant);
        RGBForeColor(&c);
        TeloPlotCIconUsingMode(r, h, 1);
        RGBForeColor(&avant);
    } else {
        PlotCIcon(r, h);
        RGBColor c = {(uint16_t)(rouge * 257), (uint16_t)(vert * 257), (uint16_t)(bleu * 257)};
        RGBColor avant;
        GetForeColor(&avant);
        RGBForeColor(&c);
        TeloPlotCIconUsingMode(r, h, 7);
        RGBForeColor(&avant);
    }
    DisposCIcon(h);
}

void PlugInDessineFondBoutons(EtatPlugIn *etat)
{
    Rect r;
    if (PlugInRectBoutons(etat, &r))
        PlugInDessineFondBarre(etat, &r, &etat->fondMenu1, &etat->fondMenu2);
}

// Takes the place in the bar and the command separately, because absent commands take up no place.
// Style 0 draws a framed label, kStylesBarreIconesOmbrees a shaded icon, and the other styles a
// plain icon.
void PlugInDessineBouton(EtatPlugIn *etat, int16_t position, int16_t commande)
{
    if (commande < 0 || commande >= kNbCommandesPlugIn)
        return;
    const CommandePlugIn &c = etat->commandes[commande];
    TextFont(3);
    TextSize(9);
    TextFace(0);
    Rect r;
    PlugInRectBouton(etat, position, &r);
    if (etat->styleBarre == 0) {
        PlugInDessineCadre3D(&r, c.alternative == 0);
        const char *libelle = PlugInLibelleCommande(etat, commande);
        // The alternative state wins over the inactive one: 1 gives white and 2 cyan whether or
        // not the command is active; only then does inactive give grey.
        RGBColor couleur = {0, 0, 0};
        if (c.alternative == 1)
            couleur = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
        else if (c.alternative == 2)
            couleur = RGBColor{0, 0xFFFF, 0xFFFF};
        else if (!c.active)
            couleur = RGBColor{0x8000, 0x8000, 0x8000};
        RGBForeColor(&couleur);
        const int16_t w = (int16_t)TeloUTFStringWidth(libelle);
        // Centred: with left 10, right 70 and a label 40 wide, the text starts at 20.
        Texte((int16_t)(r.left + (r.right - r.left - w) / 2), (int16_t)(r.bottom - 4), libelle);
    } else if (etat->styleBarre == kStylesBarreIconesOmbrees) {
        const int16_t icone = (int16_t)(PlugInIconeCommande(commande) + 1000);
        // A fixed square of 24 by 24 pixels that begins 2 pixels outside the button's corner,
        // whatever the button's own size.
        Rect ri = {(int16_t)(r.top - 2), (int16_t)(r.left - 2), (int16_t)(r.top + 22), (int16_t)(r.left + 22)};
        if (c.alternative) {
            _OffsetRect(&ri, 2, 2);
            DrawIconInAireWithShadow(icone, 24, 1, &ri, 10, 60, 1, 1, 0, 0, 240);
        } else if (c.active) {
            _OffsetRect(&ri, 1, 1);
            DrawIconInAireWithShadow(icone, 24, 1, &ri, 60, 50, 3, 3, 0, 0, 0);
        } else {
            DrawIconInAireWithShadow(icone, 24, 0, &ri, 20, 60, 1, 1, 224, 224, 224);
        }
    } else {
        int16_t icone = PlugInIconeCommande(commande);
        if (c.alternative)
            icone = (int16_t)(icone + 1);
        if (!c.active)
            icone = (int16_t)(icone + 2);
        PlugInDessineIcone(icone, &r);
    }
    if (c.active && c.badge[0]) {
        TextSize(12);
        TextFace(1);
        const int16_t x = (int16_t)((r.left + r.right - (int16_t)TeloUTFStringWidth(c.badge)) / 2);
        const int16_t y = (int16_t)((r.top + r.bottom) / 2);
        const RGBColor couleurs[3] = {{0xD0D0, 0xD0D0, 0xD0D0}, {0xF0F0, 0xF0F0, 0xF0F0}, {0x5050, 0x5050, 0xFFFF}};
        // The badge is drawn three times, each pass one pixel further up and left, so the blue
        // text of the last pass lies over two light grey copies.
        for (int i = 0; i < 3; i++) {
            RGBForeColor(&couleurs[i]);
            Texte((int16_t)(x + 2 - i), (int16_t)(y + 5 - i), c.badge);
        }
        TextFace(0);
    }
    ForeColor(33);
}

void PlugInRedessineBouton(EtatPlugIn *etat, int16_t position, int16_t commande)
{
    if (etat->menuMontre)
        PlugInDessineBouton(etat, position, commande);
}

void PlugInDessineBoutons(EtatPlugIn *etat)
{
    if (!etat->menuMontre)
        return;
    PlugInMajBoutons(etat);
    PlugInDessineFondBoutons(etat);
    // Places are consecutive among present commands: if only commands 0, 2 and 5 are present, they
    // get 0, 1 and 2.
    int16_t position = 0;
    for (int16_t i = 0; i < kNbCommandesPlugIn; i++)
        if (etat->commandes[i].presente) {
            etat->commandes[i].position = position;
            PlugInDessineBouton(etat, position++, i);
        }
}

// Each command has two strings, the plain one and the alternative one, counted from 1: command 3
// uses 7, or 8 in its alternative state. Without a toolbar, the viewer that is playing uses 11,
// the plain string of command 5, and one with commandeLecture uses 3, that of command 1. The
// buffer must hold at least one byte, since it is emptied first.
Boolean PlugInTexteAide(EtatPlugIn *etat, Point pt, char *texte, size_t taille)
{
    texte[0] = 0;
    int16_t n = -1;
    if (etat->menuMontre) {
        uint8_t alternative = 0;
        const int16_t commande = PlugInTrouveBouton(etat, pt, true, &alternative);
        if (commande < 0)
            return false;
        n = (int16_t)(2 * commande + (alternative ? 2 : 1));
    } else if (PlugInGetJoue() == etat) {
        n = 11;
    } else if (etat->commandeLecture) {
        n = 3;
    } else {
        return false;
    }
    RessourcesPlugIn ressources;
    const char *t = GetIndChaineUTF((int16_t)(kListeAides + etat->langue), n);
    if (!t || !*t)
        t = GetIndChaineUTF(kListeAidesDefaut, n);
    snprintf(texte, taille, "%s", t ? t : "");
    return texte[0] != 0;
}

// The box is 16 high, 8 wider than the text and centred 16 below the pointer. At h 100, v 50, a
// text 60 wide gives left 66, right 134, top 66, bottom 82.
Boolean PlugInPlaceBoiteAide(EtatPlugIn *etat, Point pt, int16_t largeurTexte, Rect *b)
{
    const int16_t moitie = (int16_t)(largeurTexte / 2);
    b->left = (int16_t)(pt.h - 4 - moitie);
    b->right = (int16_t)(pt.h + moitie + 4);
    b->top = (int16_t)(pt.v + 16);
    b->bottom = (int16_t)(pt.v + 32);
    if (etat->barreTempsMontree)
        _OffsetRect(b, 0, 16);
    const int16_t droite = PlugInDroiteFenetre(etat), bas = PlugInBasFenetre(etat);
    const int16_t depasse = (int16_t)(b->bottom - bas);
    // Up to 8 pixels too low, the box just moves up by 8. Beyond that it goes above the pointer
    // or, with the pointer within 16 of the top, beside it, on the right if there is room and
    // otherwise on the left.
    if (depasse > 0 && depasse <= 8) {
        _OffsetRect(b, 0, -8);
    } else if (depasse > 8) {
        if (pt.v > 16) {
            _OffsetRect(b, 0, (int16_t)(pt.v - b->bottom));
        } else {
            const int16_t w = (int16_t)(b->right - b->left), h = (int16_t)(b->bottom - b->top);
            if (droite - (pt.h + 16) > w) {
                b->left = (int16_t)(pt.h + 16);
            } else if (w < pt.h - 16) {
                b->left = (int16_t)(pt.h - 16 - w);
            } else {
                return false;
            }
            b->right = (int16_t)(b->left + w);
            b->top = (int16_t)(pt.v - h / 2);
            b->bottom = (int16_t)(b->top + h);
        }
    }
    // The left edge is corrected last and so wins: a box wider than the window starts at 0 and
    // passes the right edge, which PlugInAideSurvolA tests again.
    if (b->right > droite)
        _OffsetRect(b, (int16_t)(droite - b->right), 0);
    if (b->left < 0)
        _OffsetRect(b, (int16_t)-b->left, 0);
    return true;
}

Boolean PlugInBoiteAideMontree(void) { return sProprietaire != nullptr; }

void PlugInOublieAideSurvol(void)
{
    if (EtatPlugIn *e = sProprietaire) {
        // Cleared before the redraw, so that PlugInBoiteAideMontree already answers false while
        // the viewer is painted.
        sProprietaire = nullptr;
        e->survolMontre = 0;
        PlugInDoDraw(e, true);
    }
    sSurvol = Point{-1, -1};
    sTickSurvol = 0;
}

// A moved mouse restarts the timer and takes the box away; a resting one leads to a single attempt
// at showing it. The point is in global coordinates, and the current port must be the viewer's for
// the conversion and the drawing.
void PlugInAideSurvolA(EtatPlugIn *etat, Point souris, uint32_t tick)
{
    if (souris.h != sSurvol.h || souris.v != sSurvol.v) {
        sSurvol = souris;
        sTickSurvol = tick;
        if (sProprietaire) {
            PlugInDoDraw(sProprietaire, true);
            sProprietaire = nullptr;
        }
        etat->survolMontre = 0;
        return;
    }
    // The unsigned difference stays right when the tick counter wraps round to 0.
    if (tick - sTickSurvol < kDelaiAide || etat->survolMontre || !etat->document)
        return;
    Point local = souris;
    GlobalToLocal(&local);
    char texte[512];
    if (!PlugInTexteAide(etat, local, texte, sizeof texte))
        return;
    // Set before the box is placed, so that a box that does not fit is not tried again until the
    // mouse moves.
    etat->survolMontre = 1;
    TextFont(3);
    TextSize(9);
    TextFace(0);
    Rect b;
    if (!PlugInPlaceBoiteAide(etat, local, (int16_t)TeloUTFStringWidth(texte), &b))
        return;
    if (b.right > PlugInDroiteFenetre(etat))
        return;
    DessineOmbreRect(&b, 4, 4, 40, 50);
    RGBColor noir = {0, 0, 0}, jaune = {0xFFFF, 0xFFFF, 0xC000};
    RGBForeColor(&noir);
    RGBBackColor(&jaune);
    EraseRect(&b);
    _FrameRect(&b);
    Texte((int16_t)(b.left + 4), (int16_t)(b.top + 12), texte);
    RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    // Erasing uses the background colour, so the yellow must not stay in the port for later
    // drawing.
    RGBBackColor(&blanc);
    sBoite = b;
    etat->boiteSurvol = b;
    sProprietaire = etat;
    etat->aideDessinee = 1;
}

void PlugInAideSurvol(EtatPlugIn *etat)
{
    Point souris;
    GetMouse(&souris);
    LocalToGlobal(&souris);
    PlugInAideSurvolA(etat, souris, TickCount());
}
