// The viewer's mixer panel: layout, drawing, clicks and drags.
#include "PlugInMixerPanneau.h"

#include "BreClavierEtat.h"
#include "BreDocument.h"
#include "BreJukeboxCommandes.h"
#include "BrePositionEntendue.h"
#include "BreStyles.h"
#include "ColorManager.h"
#include "Icons.h"
#include "CursorMouse.h"
#include "MouseKeys.h"
#include "PlugInChargement.h"
#include "PlugInCurseur.h"
#include "PlugInDessin.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInMixer.h"
#include "PlugInPage.h"
#include "PlugInSkins.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "QuickDrawText.h"
#include "SIMAGES.h"
#include "SSELECT.h"
#include "TextState.h"
#include "VuesDocument.h"

#include <algorithm>
#include <cstring>

namespace {

// Lays out and draws the mixer panel and turns clicks and drags into changes of the mixer records.
// sPanneau holds the panel's one set of geometry, scroll position and drag anchor.
// PlugInPlaceMixer computes the place and the number of rows, then PlugInDessineMixer draws from
// them; hit tests use the same rectangle functions as the drawing. PlugClickMixer puts a tracking
// function in etat->suivi, and that function handles the drag steps: value drags go through
// SuitValeur, which changes a record, redraws and applies the list to the score.
PanneauMixer sPanneau = {};

// Null without a list, and NbEntrees is then 0, so the loops below never touch the pointer. The
// panel edits records in place and does not resize the handle.
EntreeMixer *Entrees(EtatPlugIn *etat) { return etat->mixer ? (EntreeMixer *)*etat->mixer : nullptr; }
int32_t NbEntrees(EtatPlugIn *etat) { return NbEntreesMixer(etat->mixer); }

int32_t NbMontrees(EtatPlugIn *etat)
{
    int32_t n = 0;
    EntreeMixer *e = Entrees(etat);
    for (int32_t i = 0; i < NbEntrees(etat); i++)
        n += e[i].shown != 0;
    return n;
}

// The index of the shown entry of rank `rang`, -1 when there is none.
int32_t IndexMontree(EtatPlugIn *etat, int32_t rang)
{
    // The rank falls only on shown entries: with shown marks 1, 0, 1, rank 1 gives index 2.
    EntreeMixer *e = Entrees(etat);
    for (int32_t i = 0; i < NbEntrees(etat); i++)
        if (e[i].shown && rang-- == 0)
            return i;
    return -1;
}

// The entry of row `ligne`: the shown entry of its rank, else the entry at
// that index; null without one.
EntreeMixer *EntreeDeLigne(EtatPlugIn *etat, int32_t ligne)
{
    const int32_t rang = sPanneau.premiereLigne + ligne;
    int32_t i = IndexMontree(etat, rang);
    if (i < 0)
        i = rang;
    return i >= 0 && i < NbEntrees(etat) ? &Entrees(etat)[i] : nullptr;
}

void RectTitre(Rect *r)
{
    const Rect &P = sPanneau.panneau;
    *r = Rect{P.top, P.left, (int16_t)(P.top + 14), P.right};
}

void RectRetour(Rect *r)
{
    const Rect &P = sPanneau.panneau;
    *r = Rect{(int16_t)(P.bottom - 16), (int16_t)(P.left + 2), (int16_t)(P.bottom - 2), (int16_t)(P.left + 16)};
}

void RectToutes(EtatPlugIn *etat, Rect *r)
{
    const Rect &P = sPanneau.panneau;
    // The button exists only when the score has joined staves; an empty rectangle holds no point,
    // so clicks miss it.
    if (!etat->porteesJointes)
        *r = Rect{0, 0, 0, 0};
    else
        *r = Rect{(int16_t)(P.top + 14), (int16_t)(P.right - 20), (int16_t)(P.top + 30), (int16_t)(P.right - 4)};
}

void RectTaille(Rect *r)
{
    const Rect &P = sPanneau.panneau;
    *r = Rect{(int16_t)(P.bottom - 16), (int16_t)(P.right - 16), P.bottom, P.right};
}

void RectOk(Rect *r)
{
    const Rect &P = sPanneau.panneau;
    const int16_t c = (int16_t)((P.left + P.right) / 2);
    *r = Rect{(int16_t)(P.bottom - 24), (int16_t)(c - 40), (int16_t)(P.bottom - 8), (int16_t)(c + 40)};
}

// EraseRect fills with the back colour, so the filled bars of this panel are made by setting fond
// and erasing.
void Couleur(uint16_t r, uint16_t v, uint16_t b, Boolean fond)
{
    RGBColor c = {r, v, b};
    if (fond)
        RGBBackColor(&c);
    else
        RGBForeColor(&c);
}

void Icone(int16_t n, int16_t h, int16_t v) { PlugInDessineIconeEn(n, h, v); }

// Rows begin 16 pixels inside the panel, so a point on the level meters belongs to no row. Neither
// does one in the 2-pixel gap between rows.
int32_t LigneSous(Point pt)
{
    for (int32_t i = 0; i < sPanneau.nbLignes; i++) {
        Rect r;
        PlugInRectLigneMixer(i, &r);
        if (_PtInRect(pt, &r))
            return i;
    }
    return -1;
}

// Shift is read at the time of the call, so pressing or releasing it during a drag changes the
// outcome.
Boolean Secondaire(void)
{
    const int16_t b = TeloGetLastPressButton();
    return IsShiftKeyDown() || b >= 2;
}

// One drag step of a value: the row under the mouse takes the value.
template <class F> void SuitValeur(EtatPlugIn *etat, Boolean enfonce, F valeur)
{
    // Read before the change, to see at the end whether the list went from unchanged to changed or
    // back.
    const Boolean avant = PlugInMixerModifie(etat);
    if (!enfonce)
        return;
    Point souris;
    GetMouse(&souris);
    // The row is looked up again at each step, so a drag that crosses rows sets each row it is
    // seen over. Outside the rows nothing changes.
    const int32_t ligne = LigneSous(souris);
    if (ligne < 0)
        return;
    EntreeMixer *e = EntreeDeLigne(etat, ligne);
    if (!e)
        return;
    Rect r;
    PlugInRectLigneMixer(ligne, &r);
    // The limits are those of PlugInRectBarreMixer. valeur returns true when it changed other rows
    // too, and the whole panel is then redrawn.
    if (valeur(e, souris, (int16_t)(r.left + 4), (int16_t)(r.right - 22)))
        PlugInDessineMixer(etat);
    else
        PlugInDessineLigneMixer(etat, e, &r);
    PlugInAppliqueMixer(etat);
    // The icon of the return button depends on this state, and redrawing a single row would leave
    // the old icon.
    if (PlugInMixerModifie(etat) != avant)
        PlugInDessineMixer(etat);
}

} // namespace

PanneauMixer *PlugInGetPanneauMixer(void) { return &sPanneau; }

void PlugInDessineIconeEn(int16_t icone, int16_t h, int16_t v)
{
    RessourcesPlugIn ressources;
    CIconHandle c = GetCIcon(icone);
    if (!c)
        return;
    Rect r = (*c)->iconPMap.bounds;
    // Moves the icon's own bounds so that their top left corner lands on h, v; it is drawn at its
    // natural size.
    _OffsetRect(&r, (int16_t)(h - r.left), (int16_t)(v - r.top));
    PlotCIcon(&r, c);
    DisposCIcon(c);
}

void PlugInRectLigneMixer(int32_t i, Rect *r)
{
    const Rect &P = sPanneau.panneau;
    r->left = (int16_t)(P.left + 16);
    // The first row starts at 31, just under the button for all staves, which ends at 30. A row is
    // 2 pixels shorter than kHauteurLigneMixer, which leaves the gap.
    r->top = (int16_t)(P.top + 31 + kHauteurLigneMixer * i);
    r->right = (int16_t)(P.right - 1);
    r->bottom = (int16_t)(P.top + 29 + kHauteurLigneMixer * (i + 1));
}

// The one bar serves both values: the pan mark and the volume fill are drawn in it, and
// PlugClickMixer tests it to tell a volume drag from a pan drag.
void PlugInRectBarreMixer(const Rect *R, Rect *r)
{
    *r = Rect{(int16_t)(R->top + 12), (int16_t)(R->left + 4), (int16_t)(R->top + 20), (int16_t)(R->right - 22)};
}

uint16_t PlugInPanDuPoint(int16_t h, int16_t gauche, int16_t droite, uint16_t ancien)
{
    // 8 pixels less than the bar, the same travel the pan mark has when drawn. For a bar from 100
    // to 208 the travel is 100: h 150 gives 50 * 128 / 100 = 64, the centre, and the mark is drawn
    // at 150 again.
    const int32_t largeur = droite - gauche - 8;
    if (largeur <= 0)
        return ancien;
    return (uint16_t)std::min<int32_t>(kPanMixerMax, std::max<int32_t>(0, (h - gauche) * kPanMixerMax / largeur));
}

uint16_t PlugInVolumeDuPoint(int16_t h, int16_t gauche, int16_t droite, uint16_t ancien)
{
    const int32_t largeur = droite - gauche;
    // A bar this narrow keeps the old value, which also rules out a division by zero. For a bar
    // from 100 to 200, h 150 gives 50 * 127 / 100 = 63.
    if (largeur <= 8)
        return ancien;
    return (uint16_t)std::min<int32_t>(kVolumeMixerMax, std::max<int32_t>(0, (h - gauche) * kVolumeMixerMax / largeur));
}

// Computes the panel's rectangle and row count, then draws it. Needs up-to-date shown marks, since
// the height follows from the number of shown entries. Scrolling goes back to the first row.
void PlugInPlaceMixer(EtatPlugIn *etat)
{
    PlugInEffaceCurseur(etat);
    sPanneau.premiereLigne = 0;
    Rect A;
    PlugInRectPages(etat, &A);
    A.right = (int16_t)(A.right - 14);
    // With no room the panel keeps its former rectangle and is not drawn.
    if (EmptyRect(&A))
        return;
    const int32_t n = NbMontrees(etat);
    int32_t largeur, hauteur;
    // A size set by dragging the corner wins over the computed one. A height of 87 plus three rows
    // gives 3 rows, or fewer if fewer entries are shown.
    if (sPanneau.largeurUtilisateur > 0 && sPanneau.hauteurUtilisateur > 0) {
        largeur = sPanneau.largeurUtilisateur;
        hauteur = sPanneau.hauteurUtilisateur;
        sPanneau.nbLignes = std::max<int32_t>(0, std::min<int32_t>(n, (hauteur - 87) / kHauteurLigneMixer));
    } else {
        largeur = std::min<int32_t>(A.right - A.left, kLargeurMixerMax);
        hauteur = kHauteurLigneMixer * n + 60;
        // Too many rows for the area: the height becomes that of the area and the rows that do not
        // fit are reached by scrolling.
        if (hauteur > A.bottom - A.top) {
            hauteur = A.bottom - A.top;
            sPanneau.nbLignes = std::max<int32_t>(0, (hauteur - 60) / kHauteurLigneMixer);
        } else {
            sPanneau.nbLignes = n;
        }
    }
    Rect P;
    P.left = (int16_t)((A.left + A.right - largeur) / 2);
    P.right = (int16_t)((A.left + A.right + largeur) / 2);
    P.top = (int16_t)((A.top + A.bottom - hauteur) / 2);
    P.bottom = (int16_t)((A.top + A.bottom + hauteur) / 2);
    // The panel is centred first, then moved by the user's drag offset. The offset itself is not
    // reduced by the limits below.
    _OffsetRect(&P, sPanneau.decalageH, sPanneau.decalageV);
    // Moved back inside without a change of width: 300 wide in an area from 0 to 400 sits at 50 to
    // 350, an offset of -80 makes it -30 to 270, and this step makes it 0 to 300.
    if (P.left < A.left)
        _OffsetRect(&P, (int16_t)(A.left - P.left), 0);
    if (P.top < A.top)
        _OffsetRect(&P, 0, (int16_t)(A.top - P.top));
    if (P.right > A.right)
        _OffsetRect(&P, (int16_t)(A.right - P.right), 0);
    // At the bottom the panel is cut, not moved up, so dragging it down makes it shorter until the
    // minimum height below pushes its top up.
    if (P.bottom > A.bottom)
        P.bottom = A.bottom;
    if (P.bottom - P.top <= kHauteurMixerMin - 1)
        P.top = (int16_t)(P.bottom - kHauteurMixerMin);
    // Stored before the drawing, which reads the panel's place from here.
    sPanneau.panneau = P;
    DessineOmbreRect(&P, 4, 4, 80, 40);
    PlugInDessineMixer(etat);
}

void PlugInDessineMixer(EtatPlugIn *etat)
{
    const Rect P = sPanneau.panneau;
    Couleur(0x9000, 0x9000, 0x9000, false);
    Couleur(0xFFFF, 0xFFFF, 0xC000, true);
    EraseRect(&P);
    _FrameRect(&P);
    // Stores the button's place for PlugClickMixer. The copy below is inset for the text, so the
    // click area keeps its full size.
    RectOk(&sPanneau.ok);
    Rect ok = sPanneau.ok;
    DessineOmbreRect(&ok, 2, 2, 80, 40);
    RGBColor gris = {0xE000, 0xE000, 0xE000};
    PlugInDessineBarreDegradee(&ok, &gris);
    InsetRect(&ok, 2, 2);
    TextFont(3);
    TextFace(1);
    TextSize(9);
    Couleur(0, 0, 0, false);
    _MoveTo((int16_t)((ok.left + ok.right - (int16_t)TeloUTFStringWidth("OK")) / 2), (int16_t)(ok.bottom - 2));
    TeloUTFDrawString("OK");
    TextFace(0);
    if (etat->mixer) {
        const int32_t n = NbMontrees(etat);
        for (int32_t i = 0; i < sPanneau.nbLignes; i++) {
            // Row i shows the entry of rank premiereLigne + i among the shown ones; the loop ends
            // early when the list runs out.
            const int32_t k = IndexMontree(etat, sPanneau.premiereLigne + i);
            if (k < 0)
                break;
            Rect r;
            PlugInRectLigneMixer(i, &r);
            PlugInDessineLigneMixer(etat, &Entrees(etat)[k], &r);
        }
        // The arrows appear only where there is something to scroll to: up when rows are hidden
        // above, down when shown entries remain below.
        if (sPanneau.premiereLigne > 0)
            Icone(kIconeMixerHaut, (int16_t)(P.right - 16), (int16_t)(P.top + 22));
        if (sPanneau.premiereLigne + sPanneau.nbLignes < n)
            Icone(kIconeMixerBas, (int16_t)(P.right - 16), (int16_t)(P.bottom - 22));
        Rect r;
        RectRetour(&r);
        Icone(PlugInMixerModifie(etat) ? kIconeMixerRetour : kIconeMixerInchange, r.left, r.top);
        if (etat->porteesJointes) {
            RectToutes(etat, &r);
            Icone(etat->toutesPortees ? 1953 : 1952, r.left, r.top);
        }
    }
    Couleur(0xC000, 0xC000, 0xC000, false);
    _MoveTo(P.left, (int16_t)(P.top + 14));
    _LineTo((int16_t)(P.right - 1), (int16_t)(P.top + 14));
    TextFont(GetPoliceStandard(0));
    TextSize(9);
    Couleur(0x4000, 0x4000, 0x4000, false);
    _MoveTo((int16_t)((P.left + P.right - (int16_t)TeloUTFStringWidth("Mixer")) / 2), (int16_t)(P.top + 10));
    TeloUTFDrawString("Mixer");
    Icone(1856, (int16_t)(P.right - 16), (int16_t)(P.bottom - 16));
    // Leaves the port black on white for whatever is drawn next.
    Couleur(0, 0, 0, false);
    Couleur(0xFFFF, 0xFFFF, 0xFFFF, true);
}

void PlugInDessineLigneMixer(EtatPlugIn *etat, EntreeMixer *e, const Rect *R)
{
    Couleur(0xFFFF, 0xFFFF, 0xC000, true);
    EraseRect(R);
    Rect nom = {R->top, (int16_t)(R->left + 4), (int16_t)(R->top + 12), (int16_t)(R->right - 22)};
    // A long name is cut at the edge of its box and does not run into the mute icon.
    RgnHandle clip = SauveClipRect(&nom);
    TextFont(GetPoliceStandard(0));
    TextSize(9);
    Couleur(0, 0, 0, false);
    _MoveTo(nom.left, (int16_t)(nom.bottom - 2));
    // With every staff listed each row has its own staff name; otherwise the head of a pair shows
    // the group's name for both.
    TeloUTFDrawString(etat->toutesPortees ? e->staffName : e->displayName);
    RestaureClip(clip);
    Rect B;
    PlugInRectBarreMixer(R, &B);
    Couleur(0xFFFF, 0xFFFF, 0xFFFF, true);
    EraseRect(&B);
    _FrameRect(&B);
    Couleur(0xC000, 0xC000, 0xC000, false);
    const int16_t milieu = (int16_t)((B.left + B.right) / 2);
    _MoveTo(milieu, B.top);
    _LineTo(milieu, (int16_t)(B.top + 5));
    // The 8 pixels keep the mark's left edge within the travel PlugInPanDuPoint reads back.
    Icone(1860, (int16_t)(B.left + (B.right - B.left - 8) * e->pan / kPanMixerMax), B.top);
    Rect v = B;
    v.right = (int16_t)(B.left + e->volume * (B.right - B.left) / kVolumeMixerMax);
    InsetRect(&v, 2, 2);
    // Low volumes leave nothing after the inset: in a bar 100 wide, volume 5 gives 5 * 100 / 127 =
    // 3 pixels, less than the 4 taken off.
    if (!EmptyRect(&v)) {
        Couleur(0, 0, 0, true);
        EraseRect(&v);
    }
    Couleur(0, 0, 0, false);
    Couleur(0xFFFF, 0xFFFF, 0xFFFF, true);
    Icone(e->muted ? 1950 : 1949, (int16_t)(R->right - 20), (int16_t)(R->top + 6));
    // The meter finds its row by counting shown entries, so a hidden entry has no place for one.
    if (etat->document && e->shown)
        PlugInDessineVuMetre(etat, e);
}

void PlugInDessineVuMetre(EtatPlugIn *etat, EntreeMixer *e)
{
    // The levels heard now of the entry's staff and of the staves that
    // follow it in its row (in view, not shown), the larger of each side.
    EntreeMixer *t = Entrees(etat);
    const int32_t n = NbEntreesMixer(etat->mixer);
    int16_t niveaux[2] = {0, 0};
    // Starts with the entry itself and goes on through the hidden entries in view right after it,
    // so the meter of a joined pair shows both staves. The next shown entry ends the run.
    for (EntreeMixer *x = e; x < t + n && (x == e || (!x->shown && x->inView)); x++) {
        PorteeHdl portee =
            etat->document ? GetPorteeParIdentifiant(etat->document, (uint32_t)(int32_t)x->staffId) : nullptr;
        if (!portee)
            continue;
        int16_t v[4] = {0, 0, 0, 0};
        GetNiveauxLectureDocument(portee, v);
        niveaux[0] = std::max(niveaux[0], v[0]);
        niveaux[1] = std::max(niveaux[1], v[1]);
    }
    // The row is the number of shown entries before e, less those scrolled away: with
    // premiereLigne 2 and four shown before it, e is on row 2.
    int32_t k = -sPanneau.premiereLigne;
    for (EntreeMixer *x = t; x < e; x++)
        k += x->shown != 0;
    Rect R;
    PlugInRectLigneMixer(k, &R);
    const Rect &P = sPanneau.panneau;
    for (int m = 0; m < 2; m++) {
        // Two bars, 4 pixels wide and 6 apart, in the margin left of the row, so drawing them does
        // not touch the row itself.
        Rect M = {(int16_t)(R.top + 2), (int16_t)(P.left + 4 + 6 * m), (int16_t)(R.bottom - 2),
                  (int16_t)(P.left + 8 + 6 * m)};
        PlugInDessineNiveauMetre(&M, niveaux[m]);
    }
    Couleur(0xFFFF, 0xFFFF, 0xFFFF, true);
}

void PlugInDessineNiveauMetre(const Rect *M, int16_t niveau)
{
    Couleur(0xC000, 0xC000, 0xC000, true);
    EraseRect(M);
    // Full height stands for 200. A higher level is drawn at full height in red.
    const Boolean rouge = niveau > 200;
    if (rouge)
        niveau = 200;
    Rect plein = *M;
    // Grows from the bottom: in a meter 20 high, level 50 fills 50 * 20 / 200 = 5 pixels. Zero or
    // a negative level leaves only the grey ground.
    plein.top = (int16_t)(M->bottom - std::max<int16_t>(0, niveau) * (M->bottom - M->top) / 200);
    if (!EmptyRect(&plein)) {
        if (rouge)
            Couleur(0xDD00, 0x0800, 0x0600, true);
        else
            Couleur(0x1F00, 0xB700, 0x1400, true);
        EraseRect(&plein);
    }
    Couleur(0xFFFF, 0xFFFF, 0xFFFF, true);
}

// Redraws the meters of the visible rows alone, without names, bars or icons.
void PlugInMetAJourVuMetres(EtatPlugIn *etat)
{
    if (!etat->mixerOuvert || !etat->mixer || !etat->document || sPanneau.nbLignes < 1)
        return;
    for (int32_t i = 0; i < sPanneau.nbLignes; i++) {
        const int32_t k = IndexMontree(etat, sPanneau.premiereLigne + i);
        if (k < 0)
            break;
        PlugInDessineVuMetre(etat, &Entrees(etat)[k]);
    }
}

int32_t PlugInOuvreMixer(EtatPlugIn *etat)
{
    PlugInAssureDocument(etat);
    etat->mixerOuvert = 1;
    PlugInDoDrawAll(etat);
    return 1;
}

int32_t PlugInBasculeMixer(EtatPlugIn *etat)
{
    etat->mixerOuvert = (uint8_t)!etat->mixerOuvert;
    PlugInDoDrawAll(etat);
    return 1;
}

// Goes through PlugInOuvreMixer, so it makes sure of the document and redraws everything.
// PlugInReplaceMixer only places and draws the panel again.
void PlugInRafraichitMixer(EtatPlugIn *etat)
{
    if (etat->mixerOuvert)
        PlugInOuvreMixer(etat);
}

void PlugInReplaceMixer(EtatPlugIn *etat)
{
    if (etat->mixerOuvert)
        PlugInPlaceMixer(etat);
}

// Empty while the panel is closed, although sPanneau still holds its last place.
void PlugInGetRectMixer(EtatPlugIn *etat, Rect *r)
{
    *r = etat->mixerOuvert ? sPanneau.panneau : Rect{0, 0, 0, 0};
}

// Returns true when the panel took the click. It does not look at mixerOuvert, and the rectangles
// outlive closing, so call it only while the panel is open.
Boolean PlugClickMixer(EtatPlugIn *etat, Point pt)
{
    const Rect P = sPanneau.panneau;
    if (_PtInRect(pt, &sPanneau.ok)) {
        etat->mixerOuvert = 0;
        PlugInDoDrawAll(etat);
        return true;
    }
    if (!_PtInRect(pt, &P))
        return false;
    const int32_t ligne = LigneSous(pt);
    if (ligne >= 0) {
        EntreeMixer *e = EntreeDeLigne(etat, ligne);
        if (pt.h < P.right - 21) {
            Rect R, B;
            PlugInRectLigneMixer(ligne, &R);
            PlugInRectBarreMixer(&R, &B);
            // The click itself changes no value; the tracking function does at its next step. In
            // the bar it sets the volume, elsewhere left of the mute icon the pan.
            etat->suivi = _PtInRect(pt, &B) ? PlugInSuitVolume : PlugInSuitPanoramique;
        } else if (!Secondaire()) {
            // The new state is fixed at the click and given to each row the drag reaches: starting
            // on a sounding staff mutes them, starting on a muted one makes them sound.
            sPanneau.muetPeint = e ? (uint8_t)!e->muted : 1;
            etat->suivi = PlugInSuitMuet;
        } else if (e) {
            // Secondary click: the entry keeps its state and the others get the opposite. On a
            // sounding staff this leaves it alone sounding; on a muted one the others sound.
            const uint8_t muet = (uint8_t)!e->muted;
            EntreeMixer *t = Entrees(etat);
            for (int32_t i = 0; i < NbEntrees(etat); i++)
                if (&t[i] != e)
                    t[i].muted = muet;
        }
        PlugInDessineMixer(etat);
        MarqueJukeboxModifie(true);
        PlugInAppliqueMixer(etat);
        return true;
    }
    Rect r;
    RectTitre(&r);
    if (_PtInRect(pt, &r)) {
        sPanneau.ancre = pt;
        etat->suivi = PlugInSuitDeplacementMixer;
        return true;
    }
    RectTaille(&r);
    if (_PtInRect(pt, &r)) {
        sPanneau.ancre = pt;
        etat->suivi = PlugInSuitTailleMixer;
        return true;
    }
    RectRetour(&r);
    // With nothing to undo the test fails and the click goes on to the scrolling below.
    if (_PtInRect(pt, &r) && PlugInMixerModifie(etat)) {
        PlugInReinitialiseMixer(etat);
        PlugInDessineMixer(etat);
        return true;
    }
    RectToutes(etat, &r);
    if (_PtInRect(pt, &r)) {
        etat->toutesPortees = (uint8_t)!etat->toutesPortees;
        // Before placing, because PlugInPlaceMixer sizes the panel by the shown marks.
        PlugInMarquePistesMixer(etat);
        PlugInPlaceMixer(etat);
        PlugInDoDrawAll(etat);
        PlugInDessineMixer(etat);
        return true;
    }
    // What is left of the panel scrolls by one row: down in the bottom 16 pixels, up elsewhere.
    if (pt.v >= P.bottom - 16) {
        if (sPanneau.premiereLigne + sPanneau.nbLignes < PlugInGetNbPistesVisibles(etat))
            sPanneau.premiereLigne++;
    } else if (sPanneau.premiereLigne > 0) {
        sPanneau.premiereLigne--;
    }
    PlugInDessineMixer(etat);
    return true;
}

void PlugInSuitDeplacementMixer(EtatPlugIn *etat, Boolean enfonce)
{
    Point souris;
    GetMouse(&souris);
    if (!enfonce || (souris.h == sPanneau.ancre.h && souris.v == sPanneau.ancre.v))
        return;
    // The anchor follows the mouse, so each step adds only its own movement: from 10, 10 to 14, 9
    // the offsets change by 4 and -1.
    sPanneau.decalageH = (int16_t)(sPanneau.decalageH + souris.h - sPanneau.ancre.h);
    sPanneau.decalageV = (int16_t)(sPanneau.decalageV + souris.v - sPanneau.ancre.v);
    sPanneau.ancre = souris;
    if (etat->sansPages || !etat->documentAffiche)
        PlugInDessineFond(etat);
    // The pages go first, to cover the panel's old place before it is drawn at the new one.
    PlugInRedessinePages(etat);
    PlugInReplaceMixer(etat);
}

void PlugInSuitTailleMixer(EtatPlugIn *etat, Boolean enfonce)
{
    Point souris;
    GetMouse(&souris);
    if (!enfonce || (souris.h == sPanneau.ancre.h && souris.v == sPanneau.ancre.v))
        return;
    int32_t largeur, hauteur;
    // Without a user size the first step only takes over the panel's present size. Later steps add
    // the movement: width 300, anchor at 500 and mouse at 510 give 310.
    if (sPanneau.largeurUtilisateur != 0 && sPanneau.hauteurUtilisateur != 0) {
        largeur = souris.h + sPanneau.largeurUtilisateur - sPanneau.ancre.h;
        hauteur = souris.v + sPanneau.hauteurUtilisateur - sPanneau.ancre.v;
    } else {
        largeur = sPanneau.panneau.right - sPanneau.panneau.left;
        hauteur = sPanneau.panneau.bottom - sPanneau.panneau.top;
    }
    // Held to the minimum here. PlugInPlaceMixer then centres the new size, so growth is shared
    // between both sides.
    sPanneau.largeurUtilisateur = (int16_t)std::max<int32_t>(largeur, kLargeurMixerMin);
    sPanneau.hauteurUtilisateur = (int16_t)std::max<int32_t>(hauteur, kHauteurMixerMin);
    sPanneau.ancre = souris;
    PlugInRedessinePages(etat);
    PlugInReplaceMixer(etat);
}

// Changes only the row under the mouse, so false is returned and a single row is redrawn.
void PlugInSuitPanoramique(EtatPlugIn *etat, Boolean enfonce)
{
    SuitValeur(etat, enfonce, [](EntreeMixer *e, Point souris, int16_t g, int16_t d) {
        e->pan = PlugInPanDuPoint(souris.h, g, d, e->pan);
        return false;
    });
}

void PlugInSuitVolume(EtatPlugIn *etat, Boolean enfonce)
{
    SuitValeur(etat, enfonce, [etat](EntreeMixer *e, Point souris, int16_t g, int16_t d) {
        e->volume = PlugInVolumeDuPoint(souris.h, g, d, e->volume);
        if (!Secondaire())
            return false;
        // A secondary drag gives the same volume to the whole list, hidden entries included, and
        // asks for a full redraw.
        EntreeMixer *t = Entrees(etat);
        for (int32_t i = 0; i < NbEntrees(etat); i++)
            t[i].volume = e->volume;
        return true;
    });
}

void PlugInSuitMuet(EtatPlugIn *etat, Boolean enfonce)
{
    SuitValeur(etat, enfonce, [](EntreeMixer *e, Point, int16_t, int16_t) {
        // Uses the state fixed by PlugClickMixer and does not invert the row's own, so staying on
        // a row for several steps does not make it flicker.
        e->muted = sPanneau.muetPeint;
        return false;
    });
}
