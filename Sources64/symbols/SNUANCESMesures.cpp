// Sizes of dynamics symbols and their palette icons. The widths are those
// of the music font at the staff size; the palette draws a plain object of
// each kind without a staff at a resolution that fits the icon.
#include "SNUANCES.h"
#include "BREDYNAMICS.h"
#include "BreNuances.h"
#include "ColorManager.h"
#include "Portees.h"
#include "QuickDrawText.h"
#include "ReglagesGraphiques.h"
#include "SDESSIN.h"
#include "SIMAGES.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "Shapes.h"
#include "TextState.h"

#include <cstring>

// Measures dynamics symbols and draws them as palette icons. LargeurGlyphesNuance gives the glyph
// width, GetRectSymboleNuance builds a rectangle from it, and GetDemiTailleNuance halves that for
// centring under a point. The icon path goes from DessineSymboleNuance to DessineIconeNuance,
// which changes the current resolution and the shared hairpin setting while it draws and then puts
// them back. That same setting decides here whether a hairpin is drawn at all: below 1, nothing
// appears.
void DessineCrescendoSiEpais(const Rect *r, int16_t ouverture, int16_t couleur, int16_t rotation)
{
    if (ReglagesGraphiquesCourants.ReglagesSoufflets[0] >= 1)
        DessineCrescendo(r, ouverture, couleur, rotation);
}

void DessineDecrescendoSiEpais(const Rect *r, int16_t ouverture, int16_t couleur, int16_t rotation)
{
    if (ReglagesGraphiquesCourants.ReglagesSoufflets[0] >= 1)
        DessineDecrescendo(r, ouverture, couleur, rotation);
}

int32_t LargeurGlyphesNuance(PorteeHdl portee, int32_t genre)
{
    // Measured in the port's own text state, put back afterwards, so that a
    // caller in the middle of drawing keeps its font.
    GrafPtr port = qd.thePort;
    // Without a port there is no text state to save, and the restore at the end is skipped under
    // the same condition.
    const uint16_t police = port ? port->txFont : 0;
    const uint8_t face = port ? port->txFace : 0;
    const float taille = port ? port->txSize : 0;
    SelectPoliceMusique(portee, (int16_t)(portee ? (*portee)->taillePortee : 72));
    TextFace(0);
    int32_t largeur = 0;
    if (genre == kGenreOctave15ma || genre == kGenreOctave15mb) {
        largeur = LargeurSymboleMusique(0xC1) + LargeurSymboleMusique(0xB0) + EchelleResolution(16);
    } else if (genre == kGenreOctave8va || genre == kGenreOctave8vb) {
        largeur = LargeurSymboleMusique(genre == kGenreOctave8va ? 0xC3 : 0xD7) + EchelleResolution(16);
    } else if (genre == 16) {
        largeur = LargeurSymboleMusique('S') + LargeurSymboleMusique('f') + LargeurSymboleMusique('z');
    } else if (genre == kGenreCrescendo || genre == kGenreDecrescendo) {
        largeur = 0;
    } else if (genre >= 3 && genre <= 33) {
        // A negative entry ends the glyph list. When the very first is negative the width of
        // symbol 0xFF stands in, and the loop then adds nothing.
        int16_t g[3];
        GetGlyphesNuance(genre, g);
        if (g[0] < 0)
            largeur = LargeurSymboleMusique(0xFF);
        for (int k = 0; k < 3 && g[k] >= 0; k++)
            largeur += LargeurSymboleMusique((uint8_t)g[k]);
    } else {
        largeur = LargeurSymboleMusique(0xFF);
    }
    if (port) {
        TextFont((int16_t)police);
        TextFace(face);
        TextSize(taille);
    }
    return largeur;
}

// The rectangle starts at 0, 0, so its right and bottom are the width and height. It is empty for
// a null object, and the result is 1 in either case.
int32_t GetRectSymboleNuance(PorteeHdl portee, const DynamiquePortee *d, Rect *r)
{
    _SetRect(r, 0, 0, 0, 0);
    if (!d)
        return 1;
    if (d->genre == kGenreCrescendo || d->genre == kGenreDecrescendo) {
        r->right = 50;
        r->bottom = 12;
    } else if (d->genre == kGenreTempo) {
        uint16_t w = 0, h = 0;
        MesureTexteStyleDansPort(d->texte, (int32_t)strnlen(d->texte, sizeof d->texte), &d->style, &w, &h, true);
        r->right = (int16_t)w;
        r->bottom = (int16_t)h;
    } else {
        const float f = GetEchelleNuance(portee);
        // The glyphs get 12 units of extra width and a fixed height of 20, both times the symbol's
        // scale: glyphs 30 wide at scale 1 give 42 by 20.
        r->right = (int16_t)(LargeurGlyphesNuance(portee, d->genre) + 12 * f);
        r->bottom = (int16_t)(20 * f);
    }
    return 1;
}

void GetDemiTailleNuance(PorteeHdl portee, int32_t genre, int16_t *demiLargeur, int16_t *demiHauteur)
{
    DynamiquePortee d;
    InitObjetNuance(&d, genre);
    Rect r;
    GetRectSymboleNuance(portee, &d, &r);
    // A tempo ignores the measured rectangle, because a newly initialised object need not carry
    // the text that will be shown. A hairpin of 50 by 12 gives halves of 25 and 6 where the
    // resolution scale is 1.
    if (genre == kGenreTempo) {
        *demiLargeur = (int16_t)EchelleResolution(30);
        *demiHauteur = (int16_t)(EchelleResolution(20) / 2 + 1);
    } else {
        *demiLargeur = (int16_t)(EchelleResolution(r.right - r.left) / 2);
        *demiHauteur = (int16_t)(EchelleResolution(r.bottom - r.top) / 2);
    }
}

// Turns a centre point into the top left corner of the symbol's box.
void CentrePointNuance(PorteeHdl portee, int32_t genre, Point *point)
{
    int16_t dx, dy;
    GetDemiTailleNuance(portee, genre, &dx, &dy);
    point->h = (int16_t)(point->h - dx);
    point->v = (int16_t)(point->v - dy);
}

// Where each kind's glyphs sit in a palette cell, in points at 100 %.
static void DecalagePalette(int32_t genre, int16_t *dh, int16_t *dv)
{
    *dh = 0;
    *dv = 0;
    if (genre == 3) {
        *dh = -1;
        *dv = -5;
    } else if (genre == 4) {
        *dv = -5;
    } else if (genre == 5 || genre == 6) {
        *dv = -3;
    } else if ((genre >= 7 && genre <= 10) || (genre >= 12 && genre <= 14) || genre == 25) {
        *dv = -2;
    } else if (genre == 11 || genre == 15) {
        *dv = -1;
    } else if (genre == 16) {
        *dh = 4;
        *dv = -1;
    } else if (genre == 23) {
        *dh = -1;
    } else if (genre == 24) {
        *dh = -2;
        *dv = -2;
    }
}

// The drawing routines read the resolution and the hairpin setting from shared state, so both are
// saved before the first change. Each branch runs on to the common restore at the end; a return
// added in between would leave the score drawing with icon values.
void DessineIconeNuance(int32_t genre, const Rect *cadre, Boolean fond, int16_t taille, Boolean efface)
{
    (void)fond;
    if (!cadre || !qd.thePort)
        return;
    RgnHandle clip = SauveClipRect(cadre);
    if (efface)
        EraseRect(cadre);
    const int16_t resolution = GetResolution();
    const int16_t epaisseur = ReglagesGraphiquesCourants.ReglagesSoufflets[0];
    const float e = taille / 100.0f;
    // The size is a percentage of 72: 100 gives a resolution of 72, and 50 gives 36.
    SetResolution((int16_t)(e * 72));
    ForeColor(kTeloBlackColor);

    DynamiquePortee d;
    memset(&d, 0, sizeof d);
    d.genre = genre;
    d.taille = 100;
    d.reserve1 = 1; // own colour, colour number 0
    int16_t dh, dv;
    DecalagePalette(genre, &dh, &dv);
    Rect r = *cadre;
    // The casts drop fractions towards zero: at 50 %, kind 16 moves by 4 * 0.5 = 2 across, while
    // its -0.5 down becomes 0.
    _OffsetRect(&r, (int16_t)(dh * e), (int16_t)(dv * e));

    // Icons are drawn with a thin stroke whatever the score's setting.
    ReglagesGraphiquesCourants.ReglagesSoufflets[0] = 2;
    if (genre == kGenreTempo) {
        r.top = (int16_t)(r.top + 4 * e);
        r.left = (int16_t)(r.left + 4 * e);
        d.uniteTemps = 40320;
        d.affichageTempo = 1;
        DessineNuance(nullptr, &d, &r);
    } else if (genre == kGenreCrescendo || genre == kGenreDecrescendo) {
        InsetRect(&r, (int16_t)(2 * e), (int16_t)(4 * e));
        DessineNuance(nullptr, &d, &r);
    } else if (genre >= kGenreOctave8va && genre <= kGenreOctave15mb) {
        InsetRect(&r, (int16_t)(2 * e), (int16_t)(2 * e));
        DessineNuance(nullptr, &d, &r);
        ReglagesGraphiquesCourants.ReglagesSoufflets[0] = epaisseur;
        DessineNuance(nullptr, &d, &r);
    } else {
        InsetRect(&r, (int16_t)(2 * e), (int16_t)(2 * e));
        _OffsetRect(&r, 0, (int16_t)(4 * e));
        // Centres the glyphs in the cell: with edges at 0 and 40 and a scaled width of 20, left
        // becomes (0 + 40 - 20) / 2 = 10.
        r.left = (int16_t)((r.left + r.right - EchelleResolution(LargeurGlyphesNuance(nullptr, genre))) / 2);
        DessineNuance(nullptr, &d, &r);
    }
    ReglagesGraphiquesCourants.ReglagesSoufflets[0] = epaisseur;
    SetResolution(resolution);
    RestaureClip(clip);
    // The pen and colours go to standard values, not to those the caller had.
    PenNormal();
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
}

void DessineSymboleNuance(int32_t genre, const Rect *rect, Boolean choisi, int16_t zoom, Boolean fond)
{
    if (!rect || !qd.thePort)
        return;
    if (fond)
        DessineFondDialogue(rect, choisi);
    // A negative kind makes an empty cell: its background is drawn, but no symbol.
    if (genre < 0)
        return;
    Rect r = *rect;
    // A chosen cell shifts its symbol one pixel right and down.
    if (choisi)
        _OffsetRect(&r, 1, 1);
    // Erasing is turned off here, as it would wipe the background just drawn.
    DessineIconeNuance(genre, &r, false, zoom, false);
}
