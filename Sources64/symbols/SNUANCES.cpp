// Dynamics objects on the staff: what each kind draws and how the ones
// with an extent are cut at system breaks.
#include "SNUANCES.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreTextData.h"
#include "ColorManager.h"
#include "Memory.h"
#include "Portees.h"
#include "PortText.h"
#include "QuickDrawText.h"
#include "ReglagesGraphiques.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "ExtendedTEStyles.h"
#include "ExtendedTESegments.h"
#include "ExtendedTEScrap.h"
#include "ExtendedTELayout.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTE.h"
#include "UTFText.h"
#include "Shapes.h"
#include "TablesMesures.h"
#include "TeloAntiAlaisDraw.h"
#include "TextState.h"
#include "ArithmetiqueMesures.h"

#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

// Draws the dynamics objects of a staff (glyph marks, words, hairpins, tempo marks and octave
// lines) into a rectangle given by the caller. DessineNuance picks the drawing routine from the
// record's genre and from whether it holds a text, plain or styled. DessineNuanceEtendue handles
// objects with an extent: hairpins go through DecoupeSoufflet, octave lines and worded hairpins
// through DessineSegmentLigneOctave, which ends in DessineLigneOctave. The routines share the
// current port's font, size, colour and pen, so a font has to be selected before it is measured,
// and a routine that switches to the music font must switch back before more words are drawn.
enum { kPoliceItalique = 20, kFaceItalique = 2, kTempsNoire = 40320, kTailleSansPortee = 36 };

// ---------------------------------------------------------------------------
// Tempo marks

static const int32_t kTempsBattues[14] = {241920, 161280, 120960, 80640, 60480, 40320, 30240,
                                          20160,  15120,  10080,  7560,  5040,  3780,  2520};

// Even entries of kTempsBattues are dotted values and odd ones plain, two per glyph. The first
// entry not above temps wins, so in-between values round down: 60480 stops at index 4 and gives a
// dotted 'q', 40320 and 50000 stop at index 5 and give a plain 'q'. pointe may be null.
uint8_t GetGlypheTempsTempo(int32_t temps, Boolean *pointe)
{
    static const char kGlyphes[] = "whqexr";
    for (int i = 0; i < 14; i++) {
        if (kTempsBattues[i] > temps)
            continue;
        if (pointe)
            *pointe = (i % 2) == 0;
        // The string covers pairs 0 to 5. The last pair, indexes 12 and 13, has its own code 0xC6.
        return i / 2 < 6 ? (uint8_t)kGlyphes[i / 2] : (uint8_t)0xC6;
    }
    // Reached when temps is below 2520, the smallest entry. The dot flag is still written, so a
    // caller can rely on it.
    if (pointe)
        *pointe = false;
    return 0x3B;
}

// A tempo of 0 means that no number is known and shows a question mark. Otherwise 84 gives " =
// 84", with a leading space that separates it from the note glyph. snprintf cuts the result to
// taille bytes, terminator included.
void GetTexteNombreTempo(int16_t tempo, char *texte, size_t taille)
{
    if (tempo == 0)
        snprintf(texte, taille, "= ?");
    else
        snprintf(texte, taille, " = %d", tempo);
}

// The own-colour byte of a record.
static Boolean CouleurPropre(const DynamiquePortee *d) { return d->reserve1 != 0; }

int16_t GetCouleurNuance(PorteeHdl portee, const DynamiquePortee *d)
{
    // The record's own colour counts only when its own-colour byte is set and the staff does not
    // impose colour mode 1. A null staff imposes nothing.
    if ((portee && (*portee)->modeCouleur == 1) || !CouleurPropre(d))
        return kCouleurNuanceDefaut;
    return (int16_t)d->couleur;
}

// Measures whatever font the port holds at the moment of the call, so the text style must be set
// first.
static float Ascent(void)
{
    TeloFontInfo info;
    GetFontInfo(&info);
    return info.ascent;
}

// The style the number of a metronome mark takes: that of the word's last
// run when the word is styled, else the record's.
static StyleTexte StyleNombreTempo(const DynamiquePortee *d)
{
    // Starts from the record's style, which is also the answer when the text is plain or cannot be
    // converted.
    StyleTexte style = d->style;
    if (!IsTexteStyle(d->texte))
        return style;
    // The field may be filled to its last byte without a terminator, hence the bounded length and
    // the extra byte in the copy.
    char copie[sizeof d->texte + 1];
    const size_t n = strnlen(d->texte, sizeof d->texte);
    memcpy(copie, d->texte, n);
    copie[n] = 0;
    ExtendedStylHandle sh = CvtTextDataToStyleHandle(copie);
    if (!sh)
        return style;
    // The sentinel run starts one past the plain text.
    const int32_t longueur = (int32_t)(*sh)->runs[(*sh)->nRuns].start - 1;
    // Looks up the last character: for a seven-letter word the sentinel starts at 8, longueur is 7
    // and the position asked for is 6. An empty word uses position 0.
    if (const ExtendedSTElement *st = ExtendedLocStyle(longueur > 0 ? longueur - 1 : 0, sh)) {
        style.police = st->font;
        style.face = st->face;
        style.taille = (int16_t)st->size;
        style.couleur = st->color;
    }
    // The wanted fields were copied into style by value, because st points into the handle's style
    // table and does not outlive it.
    ExtendedDisposeStylHandle(sh);
    return style;
}

// Draws the note glyph, its dot, the number and the optional line. Display mode 2 sets the mark
// against the right edge of r and returns x unchanged. The other modes start at x and return the
// position after the number plus a gap of 8 scaled units, where text or a line can go on.
int16_t DessineTempo(PorteeHdl portee, const DynamiquePortee *d, const Rect *r, int16_t x)
{
    // Half the staff size at the object's percentage: a staff of 72 at 100 percent gives 36, the
    // same value as the size used without a staff.
    const int16_t tailleMusique =
        portee ? (int16_t)(((int32_t)(*portee)->taillePortee * d->taille / 100) / 2) : (int16_t)kTailleSansPortee;
    const StyleTexte styleNombre = StyleNombreTempo(d);
    // The number's style must be current before Ascent is called, since the base line shared by
    // number and glyph is derived from it.
    TextStyleTaillePortee(nullptr, &styleNombre);
    const int16_t y = (int16_t)(r->top + (int32_t)Ascent());
    const int16_t droite = (int16_t)(r->right - EchelleResolution(1));
    Boolean pointe = false;
    const uint8_t glyphe = GetGlypheTempsTempo(d->uniteTemps, &pointe);
    char nombre[32];
    GetTexteNombreTempo(d->niveau, nombre, sizeof nombre);
    const int16_t couleur = GetCouleurNuance(portee, d);
    SetForeColor(couleur);
    const int16_t g = (int16_t)(EchelleResolution(ReglagesGraphiquesCourants.ReglagesSymboles[2]) / 12);
    const Boolean ligne = d->optionTempo != 0;
    if (d->affichageTempo == 2) {
        // The number is measured and drawn while its own style is still current. Its width is
        // needed next to place the glyph to its left, once the music font is selected.
        const int16_t w = (int16_t)TeloUTFStringWidth(nombre);
        _MoveTo((int16_t)(r->right - w + (pointe ? g : 0)), y);
        TeloUTFDrawString(nombre);
        SelectPoliceMusique(portee, tailleMusique);
        // Works leftwards from the right edge: number width, then glyph width, then the dot's
        // width less the gap g that is inserted before the dot. These widths are right only with
        // the music font selected.
        int16_t xg = (int16_t)(droite - w - LargeurSymboleMusique(glyphe));
        if (pointe)
            xg = (int16_t)(xg - LargeurSymboleMusique('.') + g);
        _MoveTo(xg, y);
        DessineSymboleMusique(glyphe);
        if (pointe) {
            Move(g, 0);
            DessineSymboleMusique(0x2E);
        }
        if (ligne) {
            // Here the line comes before the mark: it runs from x and stops 8 units short of the
            // note glyph.
            _MoveTo(x, y);
            _LineTo((int16_t)(xg - EchelleResolution(8)), y);
        }
        return x;
    }
    SelectPoliceMusique(portee, tailleMusique);
    _MoveTo(x, y);
    DessineSymboleMusique(glyphe);
    if (pointe) {
        Move(g, 0);
        DessineSymboleMusique(0x2E);
    }
    // The music font is still selected after the note and dot, so the number's style has to be set
    // again before it is drawn.
    TextStyleTaillePortee(nullptr, &styleNombre);
    SetForeColor(couleur);
    TeloUTFDrawString(nombre);
    Point pen;
    GetPen(&pen);
    const int16_t fin = (int16_t)(pen.h + EchelleResolution(8));
    // With the mark on the left, the line fills the space from the end of the number to just
    // inside the right edge.
    if (ligne) {
        _MoveTo(fin, y);
        _LineTo(droite, y);
    }
    return fin;
}

// Draws the mark in the middle of a word, at the current pen position. It needs a
// ContexteTempoTexte behind the untyped pointer and does nothing if that or its record is null. On
// return c->x and the pen stand where the next words begin, with the word's style and colour
// restored.
void DessineTempoTexte(void *contexte)
{
    ContexteTempoTexte *c = (ContexteTempoTexte *)contexte;
    if (!c || !c->nuance)
        return;
    Point pen;
    GetPen(&pen);
    c->x = DessineTempo(c->portee, c->nuance, &c->r, pen.h);
    // The word goes on in its own style right after the mark's number
    // ("(♩ = 84)"): the room the mark keeps for its line is not a blank.
    if (c->nuance->affichageTempo != 2 && c->nuance->optionTempo == 0)
        c->x = (int16_t)(c->x - EchelleResolution(8));
    TextStyleTaillePortee(nullptr, &c->nuance->style);
    SetForeColor(GetCouleurNuance(c->portee, c->nuance));
    _MoveTo(c->x, pen.v);
}

static void DessineMarqueTempo(PorteeHdl portee, const DynamiquePortee *d, const Rect *r)
{
    // Sets the word's style before Ascent is read, so that y is the base line of the words.
    TextStyleTaillePortee(nullptr, &d->style);
    SetForeColor(GetCouleurNuance(portee, d));
    int16_t x = r->left;
    const int16_t y = (int16_t)(r->top + (int32_t)Ascent());
    Boolean marqueDansTexte = false;
    if (d->texte[0]) {
        // The escape $T stands for the metronome mark inside the word.
        ContexteTempoTexte contexte = {portee, d, *r, x};
        const int32_t n = (int32_t)strnlen(d->texte, sizeof d->texte);
        _MoveTo(x, y);
        int32_t debut = 0;
        for (int32_t i = 0; i < n; i++) {
            // The bound on i + 1 comes before the read of the next byte, because the field may
            // have no terminator. A lone '$' at the end is therefore ordinary text.
            if (d->texte[i] != '$' || i + 1 >= n || d->texte[i + 1] != 'T')
                continue;
            // Flushes the words gathered so far, then the mark. For "Vivo ($T)" this draws the six
            // bytes "Vivo (", the mark takes the place of bytes 6 and 7, and the remaining ")" is
            // drawn after the loop.
            TeloUTFDrawText(d->texte, debut, i - debut);
            DessineTempoTexte(&contexte);
            marqueDansTexte = true;
            debut = i + 2;
            i++;
        }
        TeloUTFDrawText(d->texte, debut, n - debut);
        Point pen;
        GetPen(&pen);
        x = pen.h;
    }
    // No separate mark follows when display is off or when an escape already placed one inside the
    // word. With display off, the optional line still runs from the end of the word to the right
    // edge.
    if (d->affichageTempo == 0 || marqueDansTexte) {
        if (d->optionTempo && d->affichageTempo == 0) {
            _MoveTo(x, y);
            _LineTo(r->right, y);
        }
        return;
    }
    DessineTempo(portee, d, r, x);
}

// ---------------------------------------------------------------------------
// Marks and hairpins

float GetEchelleNuance(PorteeHdl portee)
{
    // Scale relative to a staff size of 72, which gives 1.0. Staves of type 11 are reduced to 30
    // percent, so 72 there gives 0.3. Without a staff the scale is 1.0.
    if (!portee)
        return 1.0f;
    float f = (*portee)->taillePortee / 72.0f;
    if ((*portee)->type == 11)
        f *= 0.3f;
    return f;
}

// Each table entry packs one to three glyph codes, the first one in the highest byte, and -1 means
// no glyph. Genre 13 yields 'f', 'p', -1 and genre 33 yields 0xF3, 'f', 'z'. Codes are packed from
// g[0] on and unused slots stay at -1, which callers use as the end mark.
void GetGlyphesNuance(int32_t genre, int16_t g[3])
{
    static const int32_t kTable[34] = {
        -1,       -1,       -1,       0xB8,     0xB9,     'p',      'P',      'F',      'f',
        0xC4,     0xEC,     'S',      'f' << 8 | 'z',     'f' << 8 | 'p',     'f' << 8 | 0xB9,
        'S' << 8 | 'z',     -1,       'S' << 8 | 0xB9,    0xC3,     0xD7,     -1,       -1,
        -1,       0xA1,     '*',      'S' << 8 | 'p',     0xB8 << 8 | 0xB8,   0xB8 << 8 | 0xB9,
        0xB9 << 8 | 0xB9,   0xEC << 8 | 0xEC,   0xEC << 8 | 0xC4,   0xC4 << 8 | 0xC4,
        0xF3 << 8 | 'f',    0xF3 << 16 | 'f' << 8 | 'z'};
    g[0] = g[1] = g[2] = -1;
    // Out-of-range genres and empty entries leave all three slots at -1, so callers need no range
    // check of their own.
    if (genre < 0 || genre > 33 || kTable[genre] < 0)
        return;
    const int32_t v = kTable[genre];
    int16_t n = 0;
    if (v > 0xFFFF)
        g[n++] = (int16_t)((v >> 16) & 0xFF);
    // The middle byte is tested after masking off the top one, so the same line serves entries of
    // two and of three glyphs.
    if ((v & 0xFFFF) > 0xFF)
        g[n++] = (int16_t)((v >> 8) & 0xFF);
    g[n] = (int16_t)(v & 0xFF);
}

// Turns the point in place around (cx, cy) by an angle in degrees. As v grows downwards, a
// positive angle turns clockwise on the page: at 90 degrees a point to the right of the centre
// ends up below it.
static void Tourne(float cx, float cy, int16_t angle, float *h, float *v)
{
    if (angle == 0)
        return;
    const float a = angle * (float)M_PI / 180.0f, c = std::cos(a), s = std::sin(a);
    const float dx = *h - cx, dy = *v - cy;
    *h = cx + dx * c - dy * s;
    *v = cy + dx * s + dy * c;
}

// Line thickness in units of 1/300 of the resolution, shared by hairpins and octave lines.
// DessineNuance, DessineNuanceEtendue and DessineLigneOctave draw no such lines when it is not
// positive.
static int16_t EpaisseurSoufflets(void) { return ReglagesGraphiquesCourants.ReglagesSoufflets[0]; }

// Draws two strokes, p[0] to p[1] above and p[2] to p[3] below. ouverture is the gap left at the
// narrow end: with top 10 and bottom 30, a gap of 0 joins both strokes at 20, while a gap of 8
// starts them at 16 and 24, as a piece continued from another system needs.
static void DessineSoufflet(Boolean crescendo, const Rect *r, int16_t ouverture, int16_t couleur, int16_t rotation)
{
    const float l = r->left, t = r->top, d = r->right, b = r->bottom;
    const float e = EchelleResolutionFloat(2);
    float p[4][2];
    if (crescendo) {
        const float q[4][2] = {{l, (t + b - ouverture) / 2}, {d - e, t + e}, {l, (t + b + ouverture) / 2}, {d - e, b - e}};
        memcpy(p, q, sizeof p);
    } else {
        const float q[4][2] = {{l, t + e}, {d - e, (t + b - ouverture) / 2}, {l, b - e}, {d - e, (t + b + ouverture) / 2}};
        memcpy(p, q, sizeof p);
    }
    // Rotates the endpoints around the centre of r before drawing, so the strokes keep their shape
    // at any angle.
    for (auto &pt : p)
        Tourne((l + d) / 2, (t + b) / 2, rotation, &pt[0], &pt[1]);
    const int16_t T = EpaisseurSoufflets();
    PenCouleurResolution(T, T, 300, couleur);
    // A thickness of 3 at resolution 600 gives a pen 6 high. At 72 it would give 0.72, which is
    // raised to 1 so that the line does not vanish.
    float w = (float)GetResolution() * T / 300.0f;
    FPenSize(1, w < 1 ? 1 : w);
    FMoveTo(p[0][0], p[0][1]);
    FLineTo(p[1][0], p[1][1]);
    FMoveTo(p[2][0], p[2][1]);
    FLineTo(p[3][0], p[3][1]);
    PenNormal();
}

void DessineCrescendo(const Rect *r, int16_t ouverture, int16_t couleur, int16_t rotation)
{
    DessineSoufflet(true, r, ouverture, couleur, rotation);
}

void DessineDecrescendo(const Rect *r, int16_t ouverture, int16_t couleur, int16_t rotation)
{
    DessineSoufflet(false, r, ouverture, couleur, rotation);
}

static void DessineGlyphes(PorteeHdl portee, const DynamiquePortee *d, const Rect *r)
{
    const float f = GetEchelleNuance(portee);
    // The object's percentage applies to the staff size: 72 at 50 percent gives 36, and about 10
    // on a staff of type 11. 72 stands in when there is no staff.
    const int32_t taille = portee ? (int32_t)((*portee)->taillePortee * d->taille / 100 * ((*portee)->type == 11 ? 0.3f : 1.0f))
                                  : 72 * d->taille / 100;
    SelectPoliceMusique(portee, (int16_t)taille);
    SetForeColor(GetCouleurNuance(portee, d));
    float h = r->left + EchelleResolutionFloat(2 * f), v = (float)(r->bottom - EchelleResolution((int32_t)(6 * f)));
    // The starting point is turned around the centre of the rectangle, and each glyph is then
    // drawn at the same angle.
    Tourne((r->left + r->right) / 2.0f, (r->top + r->bottom) / 2.0f, d->angle, &h, &v);
    FMoveTo(h, v);
    // Genre 16 has no entry in the glyph table. It is spelled out here because its three letters
    // overlap by their own amounts, 7 and then 4 scaled units.
    if (d->genre == 16) {
        DessineSymboleMusiqueAngle('S', d->angle);
        FMove(-EchelleResolutionFloat(7 * f), 0);
        DessineSymboleMusiqueAngle('f', d->angle);
        FMove(-EchelleResolutionFloat(4 * f), 0);
        DessineSymboleMusiqueAngle('z', d->angle);
        return;
    }
    int16_t g[3];
    GetGlyphesNuance(d->genre, g);
    int16_t n = 0;
    while (n < 3 && g[n] >= 0)
        n++;
    for (int16_t i = 0; i < n; i++) {
        DessineSymboleMusiqueAngle((uint8_t)g[i], d->angle);
        if (i == n - 1)
            break;
        // Pulls the pen back so that neighbouring letters join, by 5 after 'f' or 'S' and by 4
        // after other glyphs. Genre 33 on a staff of 72 thus steps back 4 after 0xF3 and 5 after
        // 'f'. The staff scale enters only for the first step of a three-glyph mark.
        const Boolean large = g[i] == 'f' || g[i] == 'S';
        const int32_t recul = (i == 0 && n == 3) ? EchelleResolution((int32_t)((large ? 5 : 4) * f))
                                                 : EchelleResolution(large ? 5 : 4);
        FMove(-(float)recul, 0);
    }
}

// Must agree with the size computed in DessineGlyphes, so that a glyph set inside words is as
// large as the same mark standing alone.
static int32_t TailleGlyphesNuance(PorteeHdl portee, const DynamiquePortee *d)
{
    if (!portee)
        return 72 * d->taille / 100;
    return (int32_t)((*portee)->taillePortee * d->taille / 100 * ((*portee)->type == 11 ? 0.3f : 1.0f));
}

// The glyphs an escape letter stands for, 0-terminated; empty for letters
// that draw nothing.
static void GlyphesEchappement(int32_t genre, char lettre, uint8_t glyphes[4])
{
    // Clearing all four bytes supplies the terminator: at most three glyphs are written, so one
    // zero remains after them.
    memset(glyphes, 0, 4);
    switch (lettre) {
    case 'F': case 'f': glyphes[0] = 'f'; break;
    case 'M': case 'm': glyphes[0] = 0xBD; break;
    case 'P': case 'p': glyphes[0] = 'p'; break;
    case 'Z': case 'z': glyphes[0] = 'z'; break;
    case 'X': case 'x': {
        // The letter X stands for the mark of the object's own genre, whatever its number of
        // glyphs.
        int16_t g[3];
        GetGlyphesNuance(genre, g);
        for (int k = 0, n = 0; k < 3; k++)
            if (g[k] >= 0)
                glyphes[n++] = (uint8_t)g[k];
        break;
    }
    default: break;
    }
}

// Accepts ASCII letters only. After a '$' any such letter makes an escape, so an unknown one like
// "$A" disappears from the output, while "$5" is drawn as written.
static Boolean EstLettre(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A plain text with its escapes: $F, $M, $P, $Z and $X draw music glyphs
// in the middle of the words, $L asks for a dashed line after the text.
static void DessineTexteNuance(PorteeHdl portee, const DynamiquePortee *d, const Rect *r)
{
    const int16_t couleur = GetCouleurNuance(portee, d);
    const int32_t tailleGlyphes = TailleGlyphesNuance(portee, d);
    // Restores the complete text state. It runs once before the font is measured and again after
    // each group of music glyphs, as these change font and size.
    auto styleTexte = [&]() {
        TextFont(d->style.police);
        // Points at 72 units an inch, as the tempo mark's words: a printed
        // or exported page draws them at its own resolution.
        const int32_t t = d->style.taille * d->taille / 100;
        // The size is passed as a 16-bit value, so it is held between 1 and 32000 before the cast.
        TextSizeTaillePortee(nullptr, (int16_t)(t < 1 ? 1 : t > 32000 ? 32000 : t));
        TextFace((int16_t)(d->style.face & 0x7F));
        SetForeColor(couleur);
    };
    styleTexte();
    TeloFontInfo info;
    GetFontInfo(&info);
    const float gauche = r->left + EchelleResolutionFloat(2);
    // Sets the base line of the first line near the bottom of r, leaving room for descent and
    // leading. Further lines are placed below it, each one line height lower.
    float y = r->bottom - info.descent - info.leading - EchelleResolutionFloat(2);
    const float interligne = info.ascent + info.descent + info.leading;
    FMoveTo(gauche, y);
    const char *t = d->texte;
    const int32_t n = (int32_t)strnlen(t, sizeof d->texte);
    Boolean tirets = false;
    int32_t debut = 0;
    // Runs one step past the last byte, so that the end of the text flushes the pending words like
    // a break does. For "a$Pb", "a" is drawn at index 1, then the glyph, then "b" at index 4.
    for (int32_t i = 0; i <= n; i++) {
        const Boolean fin = i == n;
        const Boolean retour = !fin && (t[i] == '\r' || t[i] == '\n');
        const Boolean echappement = !fin && t[i] == '$' && i + 1 < n && EstLettre(t[i + 1]);
        if (!fin && !retour && !echappement)
            continue;
        if (i > debut)
            TeloUTFDrawText(t, debut, i - debut);
        if (retour) {
            y += interligne;
            FMoveTo(gauche, y);
            debut = i + 1;
        } else if (echappement) {
            const char lettre = t[i + 1];
            if (lettre == 'L' || lettre == 'l') {
                // The escape is only noted here. The line starts where the pen stops after the
                // whole text, wherever in the words the escape was written.
                tirets = true;
            } else {
                uint8_t glyphes[4];
                GlyphesEchappement(d->genre, lettre, glyphes);
                if (glyphes[0]) {
                    SelectPoliceMusique(portee, (int16_t)tailleGlyphes);
                    SetForeColor(couleur);
                    for (int k = 0; glyphes[k]; k++)
                        DessineSymboleMusique(glyphes[k]);
                    styleTexte();
                }
            }
            // Skips both the '$' and its letter; the extra step on i keeps the letter from being
            // examined as text.
            debut = i + 2;
            i++;
        }
    }
    if (tirets) {
        FPoint pen;
        FGetPen(&pen);
        DessineLigneTiretee(pen.x + EchelleResolutionFloat(2), pen.y, r->right, pen.y, EchelleResolutionFloat(8), 0.5f,
                            -1);
    }
}

// The plain text of a styled text: what follows its header.
static const char *TexteSansEntete(const char *texte)
{
    // The header ends at the first byte 0x02. When there is none the result points at the
    // terminator, so callers get an empty text rather than null.
    const char *p = strchr(texte, 0x02);
    return p ? p + 1 : texte + strlen(texte);
}

// Appends a music glyph as its private-use character U+F000 + code.
static void AjouteGlyphe(std::string &texte, uint8_t code)
{
    // Writes the three-byte UTF-8 form: code 0x66 becomes U+F066, stored as EF 81 A6.
    const uint32_t c = 0xF000u + code;
    texte += (char)(0xE0 | (c >> 12));
    texte += (char)(0x80 | ((c >> 6) & 0x3F));
    texte += (char)(0x80 | (c & 0x3F));
}

// Rebuilds a styled text with its escapes replaced by characters in the music font, and returns it
// as a new handle holding header then text, without terminator. The caller must dispose of it. The
// result is null for a plain text or when a conversion or an allocation fails.
Handle TexteStyleEchappementsNuance(const DynamiquePortee *d)
{
    if (!d || !IsTexteStyle(d->texte))
        return nullptr;
    char copie[sizeof d->texte + 1];
    const size_t n = strnlen(d->texte, sizeof d->texte);
    memcpy(copie, d->texte, n);
    copie[n] = 0;
    ExtendedStylHandle sh = CvtTextDataToStyleHandle(copie);
    if (!sh)
        return nullptr;
    const char *brut = TexteSansEntete(copie);
    const int32_t longueur = (int32_t)strlen(brut);
    // The new plain text and, per byte, the index of its style: the
    // original's, or past them the music style of a glyph run.
    std::string texte;
    // Starts from a copy of the original style table, so that indexes of ordinary characters stay
    // valid and music styles can be appended behind them.
    std::vector<ExtendedSTElement> styles(ExtendedStyleEntries(sh), ExtendedStyleEntries(sh) + (*sh)->nStyles);
    std::vector<int16_t> styleOctet;
    for (int32_t i = 0; i < longueur; i++) {
        const ExtendedSTElement *st = ExtendedLocStyle(i, sh);
        // The lookup returns a pointer into the style table, so subtracting the table's start
        // gives the index. Style 0 serves when nothing is found.
        const int16_t indexSource = st ? (int16_t)(st - ExtendedStyleEntries(sh)) : 0;
        if (brut[i] == '$' && i + 1 < longueur && EstLettre(brut[i + 1])) {
            uint8_t glyphes[4];
            GlyphesEchappement(d->genre, brut[i + 1], glyphes);
            // An X escape whose genre has no glyph still puts a character in the text, code 0xFF,
            // instead of vanishing.
            if ((brut[i + 1] == 'X' || brut[i + 1] == 'x') && !glyphes[0])
                glyphes[0] = 0xFF;
            if (brut[i + 1] == 'L' || brut[i + 1] == 'l')
                glyphes[0] = 0;
            // Copies the surrounding style by value, because the push_back below may move the
            // vector's storage. Size, face and colour carry over, and only the font changes.
            ExtendedSTElement musique = styles[(size_t)indexSource];
            musique.font = (int16_t)lirendaPrint;
            musique.useCount = 0;
            for (int k = 0; glyphes[k]; k++) {
                styles.push_back(musique);
                const size_t avant = texte.size();
                AjouteGlyphe(texte, glyphes[k]);
                // One glyph takes three bytes in the text, and each of them needs a style entry to
                // keep styleOctet as long as texte.
                styleOctet.insert(styleOctet.end(), texte.size() - avant, (int16_t)(styles.size() - 1));
            }
            i++;
            continue;
        }
        texte += brut[i];
        styleOctet.push_back(indexSource);
    }
    ExtendedDisposeStylHandle(sh);
    // The runs: a new run wherever the style changes.
    std::vector<ExtendedStyleRun> runs;
    // With one original style, "a$Pb" gives the byte styles 0 1 1 1 0 and so three runs, starting
    // at bytes 0, 1 and 4. Every glyph has a style of its own, so two glyphs in a row form two
    // runs.
    for (size_t i = 0; i < styleOctet.size(); i++)
        if (runs.empty() || runs.back().styleIndex != styleOctet[i])
            runs.push_back({(uint32_t)i, styleOctet[i]});
    // A text left empty, for instance one made of "$L" alone, still gets one run.
    if (runs.empty())
        runs.push_back({0, 0});
    ExtendedStylHandle nouveau = ExtendedNewStylHandle();
    Handle tab = nouveau ? NewHandleMemClear((Size)(styles.size() * sizeof(ExtendedSTElement)),
                                             TELO_FOURCC('s', 't', 'y', 'l'))
                         : nullptr;
    if (tab) {
        // Adds one use per run to the style it refers to. This has to happen before the table is
        // copied into the handle.
        for (const ExtendedStyleRun &run : runs)
            styles[(size_t)run.styleIndex].useCount++;
        memcpy(*tab, styles.data(), styles.size() * sizeof(ExtendedSTElement));
        // Leaves room for one run more than the text has, for the sentinel written at the end.
        RetailleHandle((Handle)nouveau,
                       (Size)(offsetof(ExtendedStylRec, runs) + (runs.size() + 1) * sizeof(ExtendedStyleRun)));
    }
    // Covers a failed table allocation as well as a failed resize. A table that does exist is
    // attached first, so that it is released together with the style handle.
    if (!tab || MemError() != noErr) {
        if (tab && nouveau)
            (*nouveau)->styleTab = tab;
        ExtendedDisposeStylHandle(nouveau);
        return nullptr;
    }
    (*nouveau)->styleTab = tab;
    (*nouveau)->nStyles = (int16_t)styles.size();
    (*nouveau)->nRuns = (int32_t)runs.size();
    // After the real runs comes the sentinel, with style -1 and a start one past the text length:
    // 6 for a text of five bytes. StyleNombreTempo depends on this convention when it subtracts 1
    // to find the length.
    for (size_t k = 0; k < runs.size(); k++)
        (*nouveau)->runs[k] = runs[k];
    (*nouveau)->runs[runs.size()] = {(uint32_t)texte.size() + 1, -1};
    Handle entete = CvtStyleHandleToTextData(nouveau, nullptr);
    ExtendedDisposeStylHandle(nouveau);
    if (!entete)
        return nullptr;
    // The converted header is extended to take the text behind it. The size is read back after the
    // resize, and a mismatch drops the handle instead of copying past its end.
    const Size taille = GetTailleHandle(entete);
    RetailleHandle(entete, taille + (Size)texte.size());
    if (GetTailleHandle(entete) != taille + (Size)texte.size()) {
        DisposeHandleMem(entete);
        return nullptr;
    }
    memcpy(*entete + taille, texte.data(), texte.size());
    return entete;
}

// Whether a plain text holds the escape $L.
static Boolean AEchappementLigne(const char *brut)
{
    // Reading brut[1] stays within the string, since at the last character it is the terminator.
    for (; *brut; brut++)
        if (brut[0] == '$' && (brut[1] == 'L' || brut[1] == 'l'))
            return true;
    return false;
}

// A styled text block drawn rotated in r, every run at taille percent of
// its size; false when the block cannot be read. With ligne, the dashed
// line of $L follows: from the text's end to r's right edge on the base
// line of its last line, turned with the text.
static Boolean DessineTextDataNuance(const char *data, int32_t longueur, const Rect *r, int16_t angle,
                                     int16_t taille, Boolean ligne, int16_t couleur)
{
    // Works on a copy because data carries no terminator, which the conversion and strlen need.
    // Callers may pass a dereferenced handle: its bytes are taken here before anything else is
    // allocated.
    std::vector<char> copie(data, data + longueur);
    copie.push_back(0);
    ExtendedStylHandle sh = CvtTextDataToStyleHandle(copie.data());
    if (!sh)
        return false;
    const char *brut = TexteSansEntete(copie.data());
    const int32_t n = (int32_t)strlen(brut);
    for (int16_t k = 0; k < (*sh)->nStyles; k++) {
        ExtendedSTElement *e = &ExtendedStyleEntries(sh)[k];
        // Scales each entry of the style table once, so runs that share a style are not scaled
        // twice. Size 12 at 150 percent becomes 18, and results below 1 are raised to 1.
        const float t = e->size * (float)taille / 100.0f;
        e->size = t < 1.0f ? 1.0f : t;
    }
    ExtendedSTElement fin = {};
    // Keeps the style of the last character by value, since the style handle is gone by the time
    // the dashed line needs it.
    if (const ExtendedSTElement *e = ExtendedLocStyle(n > 0 ? n - 1 : 0, sh))
        fin = *e;
    Handle scrap = ExtendedGetStylScrapFromStyleHandle(brut, sh, 0, n, true, nullptr);
    ExtendedDisposeStylHandle(sh);
    ExtendedTEHandle te = scrap ? ExtendedTEStylNew(r, r) : nullptr;
    if (!te) {
        if (scrap)
            DisposeHandleMem(scrap);
        return false;
    }
    ExtendedTESetRotation(te, angle);
    ExtendedTEStylInsert(brut, n, scrap, te);
    DisposeHandleMem(scrap);
    ExtendedTESetJust(0, te);
    ExtendedTESetWrap(false, te);
    ExtendedTESetNoClipToViewRect(true, te);
    ExtendedTECalText(te);
    ExtendedTESetEraseBackground(false, te);
    ExtendedTEDoText(te, 0, (*te)->length, ExtendedTEGetHeight(0, (*te)->nLines, te));
    // The end of the text must be asked for while the text record exists. It is given before
    // rotation, which is applied to the line's ends further down.
    LongPoint bout = {0, 0};
    ExtendedTEGetPoint((*te)->length, te, &bout);
    ExtendedTEDispose(te);
    if (!ligne)
        return true;
    // Selects the last character's font again in order to measure it: its descent and leading are
    // taken off the end point to reach the base line.
    TextFont(fin.font);
    TextSize(fin.size < 1.0f ? 1.0f : fin.size);
    TextFace((int16_t)(fin.face & 0x7F));
    TeloFontInfo info;
    GetFontInfo(&info);
    const float y = (float)bout.v - info.descent - info.leading;
    const FRect cadre = {(float)r->left, (float)r->top, (float)r->right, (float)r->bottom};
    FPoint debut = {(float)bout.h + EchelleResolutionFloat(2), y};
    FPoint bord = {(float)r->right, y};
    // When the words already reach the right edge there is no room for dashes. The text itself has
    // been drawn, so this still counts as success.
    if (debut.x >= bord.x)
        return true;
    // Both ends turn around the same rectangle as the text, which keeps the line on its base line
    // at any angle.
    TournePointAutourRect(angle, &cadre, &debut);
    TournePointAutourRect(angle, &cadre, &bord);
    SetForeColor(couleur);
    DessineLigneTiretee(debut.x, debut.y, bord.x, bord.y, EchelleResolutionFloat(8), 0.5f, -1);
    return true;
}

// A styled text, its escapes turned into music glyphs, drawn rotated with
// the object at its size; then the dashed line of $L.
static void DessineTexteStyleNuance(PorteeHdl portee, const DynamiquePortee *d, const Rect *r)
{
    char copie[sizeof d->texte + 1];
    const size_t n = strnlen(d->texte, sizeof d->texte);
    memcpy(copie, d->texte, n);
    copie[n] = 0;
    // Has to be read from the original text, because the conversion below drops the L escape
    // without a trace.
    const Boolean ligne = AEchappementLigne(TexteSansEntete(copie));
    Handle h = TexteStyleEchappementsNuance(d);
    const Boolean dessine = h && DessineTextDataNuance(*h, (int32_t)GetTailleHandle(h), r, d->angle, d->taille, ligne,
                                                       GetCouleurNuance(portee, d));
    if (h)
        DisposeHandleMem(h);
    // When the block cannot be converted or laid out, the stored text is drawn directly with the
    // record's own style, scaled to the object's percentage.
    if (!dessine) {
        StyleTexte style = d->style;
        style.taille = (int16_t)(style.taille * d->taille / 100);
        DessineTexteStyleRotation(d->texte, (int32_t)n, r, d->angle, &style, 0, 0, 1);
    }
}

// Draws the whole object in r. Hairpins without a text, tempo marks and octave lines each have
// their own routine; any other genre is drawn as glyphs, styled text or plain text. A null record
// or rectangle returns before the port is touched.
void DessineNuance(PorteeHdl portee, const DynamiquePortee *d, const Rect *r)
{
    if (!d || !r)
        return;
    const int32_t genre = d->genre;
    if ((genre == kGenreCrescendo || genre == kGenreDecrescendo) && !d->texte[0]) {
        if (EpaisseurSoufflets() > 0)
            DessineSoufflet(genre == kGenreCrescendo, r, 0, GetCouleurNuance(portee, d), d->angle);
    } else if (genre == kGenreTempo) {
        DessineMarqueTempo(portee, d, r);
    } else if (genre >= kGenreOctave8va && genre <= kGenreOctave15mb) {
        DessineLigneOctave(portee, d, false, true, r, d->angle);
    } else {
        Rect rr = *r;
        if ((genre == kGenreCrescendo || genre == kGenreDecrescendo) && strstr(d->texte, "$X")) {
            // The word stands above its own hairpin.
            if (EpaisseurSoufflets() > 0)
                DessineSoufflet(genre == kGenreCrescendo, r, 0, GetCouleurNuance(portee, d), d->angle);
            // Moves the words up by one height of r: a rectangle from 100 to 120 puts them between
            // 80 and 100, clear of the hairpin drawn in r.
            _OffsetRect(&rr, 0, (int16_t)-(r->bottom - r->top));
        }
        if (!d->texte[0])
            DessineGlyphes(portee, d, &rr);
        else if (IsTexteStyle(d->texte))
            DessineTexteStyleNuance(portee, d, &rr);
        else
            DessineTexteNuance(portee, d, &rr);
    }
    // Puts the foreground colour back to 0, so that the object's colour does not leak into what is
    // drawn next.
    SetForeColor(0);
}

// ---------------------------------------------------------------------------
// Across systems

int16_t DecoupeSoufflet(Boolean crescendo, const Rect *r, const CoupureSoufflet *c, int16_t n, MorceauSoufflet *m)
{
    // Cuts a hairpin at n breaks, given from left to right, into n + 1 pieces, and m must have
    // room for all of them. They are computed from the narrow end to the wide end but stored from
    // left to right. The width is kept at 1 or more because it is used as a divisor.
    const int32_t largeurR = r->right - r->left > 0 ? r->right - r->left : 1;
    const int32_t hauteurR = r->bottom - r->top;
    const int32_t quatre = EchelleResolution(4);
    int16_t ouverture = 0;
    // Takes over in ouverture the opening left by the previous piece and sets it for the next one,
    // so the calls must go from the narrow end to the wide one.
    auto piece = [&](MorceauSoufflet *p, int32_t gauche, int32_t droite, Boolean dernier) {
        const int32_t largeur = droite - gauche;
        int32_t h = hauteurR;
        if (!dernier) {
            // A piece is as high as its share of the full width. In a hairpin 200 wide and 20
            // high, a piece 120 wide gets height 12, with a minimum of 10 scaled units.
            h = largeur * hauteurR / largeurR;
            if (h < EchelleResolution(10))
                h = EchelleResolution(10);
        }
        const int32_t milieu = (r->top + r->bottom) / 2;
        p->r.left = (int16_t)gauche;
        p->r.right = (int16_t)droite;
        p->r.top = dernier ? r->top : (int16_t)(milieu - h / 2);
        p->r.bottom = dernier ? r->bottom : (int16_t)(p->r.top + h);
        // Pieces of 4 scaled units or less are kept in the result but marked as not drawn. This
        // also covers negative widths.
        p->dessine = largeur > quatre;
        p->ouverture = ouverture;
        if (dernier)
            return;
        if (p->dessine) {
            // The next piece opens at three quarters of this one's height less 4, and at 4 or
            // more: a height of 12 at scale 1 gives 6. After a piece that is not drawn, the
            // opening starts again from 0.
            const int32_t o = (int32_t)(0.75 * (h - quatre));
            ouverture = (int16_t)(o > quatre ? o : quatre);
        } else {
            ouverture = 0;
        }
    };
    // A crescendo is walked from the left. At scale 1, a range of 0 to 300 with a break at x 200
    // and width 30 gives pieces 0 to 170 and 202 to 300. The last one keeps the full height of r.
    if (crescendo) {
        int32_t gauche = r->left;
        for (int16_t k = 0; k < n; k++) {
            piece(&m[k], gauche, c[k].x - c[k].largeur, false);
            gauche = c[k].x + EchelleResolution(2);
        }
        piece(&m[n], gauche, r->right, true);
    } else {
        // A decrescendo is narrow at the right, so the walk goes backwards and the leftmost piece
        // is the full-height one. The same break gives 200 to 300, then 0 to 170.
        int32_t droite = r->right;
        for (int16_t k = n - 1; k >= 0; k--) {
            piece(&m[k + 1], c[k].x, droite, false);
            droite = c[k].x - c[k].largeur;
        }
        piece(&m[0], r->left, droite, true);
    }
    return (int16_t)(n + 1);
}

// Both helpers pass a missing staff on as null, so callers can test the result instead of each
// link.
static PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }
static SDoc *DocumentDe(PorteeHdl portee)
{
    PartitionHdl p = PartitionDe(portee);
    return p ? DocumentPane((*p)->document) : nullptr;
}

// Picks the measure table for the current view: modes 0 to 2 have their own, mode 3 shares table
// 2, and higher modes use table 0, as does a view whose table is missing. The pointer goes
// straight into a handle's block and is good only until memory moves, so fetch it again after
// calls that may allocate.
static const EltMesure *TableVue(PartitionHdl partition)
{
    const uint32_t mode = GetModeAffichage(partition);
    Handle h = (*partition)->tablesMesures[mode < 4 ? (mode > 2 ? 2 : mode) : 0];
    if (!h)
        h = (*partition)->tablesMesures[0];
    return h ? (const EltMesure *)*h : nullptr;
}

static int32_t MesureDuTemps(PartitionHdl partition, int32_t t)
{
    int32_t mesure = 0, temps = 0, centiemes = 0;
    // Negative times are clamped to 0, since the cast to unsigned would turn them into huge ones.
    GetMesureTempsCentiemes(partition, (uint32_t)(t < 0 ? 0 : t), &mesure, &temps, &centiemes);
    return mesure;
}

// Converts a horizontal score position to a window coordinate. The vertical part is passed as 0
// and ignored.
static int32_t XFenetre(PorteeHdl portee, int32_t x0, int32_t xPartition)
{
    Point p = {0, 0};
    LongPoint position = {xPartition, 0};
    PositionSurPorteeVersPoint(DocumentDe(portee), portee, x0, position, &p);
    return p.h;
}

// Draws what depends on the object's extent between the times t0 and t1. True means the object is
// completely drawn. False means that its word or glyphs are still to be drawn, even where a worded
// hairpin's line has just been added here.
Boolean DessineNuanceEtendue(PorteeHdl portee, const DynamiquePortee *d, const Rect *r, int32_t x0, int32_t t0,
                             int32_t t1)
{
    const int32_t genre = d->genre;
    const Boolean soufflet = genre == kGenreCrescendo || genre == kGenreDecrescendo;
    if (soufflet && d->texte[0]) {
        if (!ReglagesGraphiquesCourants.OptionSoufflets || !portee || IsTexteStyle(d->texte))
            return false;
        StyleTexte style = d->style;
        TextFont(style.police);
        // The word measured at the size it is drawn (DessineTexteNuance).
        const int32_t t = style.taille * d->taille / 100;
        TextSizeTaillePortee(nullptr, (int16_t)(t < 1 ? 1 : t > 32000 ? 32000 : t));
        TextFace((int16_t)(style.face & 0x7F));
        // The extension line begins 2 scaled units after the word, whose width is measured with
        // the font set just above.
        Rect suite = *r;
        suite.left = (int16_t)(suite.left + TeloUTFStringWidth(d->texte) + EchelleResolutionFloat(2));
        DessineSegmentLigneOctave(portee, d, &suite, x0, t0, t1);
        return false;
    }
    if (soufflet && portee) {
        PartitionHdl partition = PartitionDe(portee);
        const EltMesure *table = partition ? TableVue(partition) : nullptr;
        enum { kMaxCoupures = 64 };
        CoupureSoufflet coupures[kMaxCoupures];
        int16_t n = 0;
        if (table) {
            const int32_t b0 = MesureDuTemps(partition, d->debut), b1 = MesureDuTemps(partition, d->fin);
            const int32_t nbMesures = (*partition)->nbTablesMesures;
            // Starts one measure after the first, because a system break at the start of the
            // object's first measure cuts nothing. It also guarantees that table[b - 1] exists.
            // The search stops at the end of the table or at 64 breaks.
            for (int32_t b = b0 + 1; b <= b1 && b < nbMesures && n < kMaxCoupures; b++) {
                table = TableVue(partition);
                if (!table[b].debutSysteme)
                    continue;
                coupures[n].x = XFenetre(portee, x0, DebutContenuMesureX(partition, (int16_t)b));
                // The table pointer is fetched again, as the position calls in between may have
                // moved the block it points into.
                table = TableVue(partition);
                // The gap at a break covers the header of the new system and the end space of the
                // measure before it, where no hairpin should be drawn.
                coupures[n].largeur = table[b].largeurEntete + table[b - 1].espaceFinEchelle;
                n++;
            }
        }
        MorceauSoufflet morceaux[kMaxCoupures + 1];
        const int16_t nb = DecoupeSoufflet(genre == kGenreCrescendo, r, coupures, n, morceaux);
        const int16_t couleur = GetCouleurNuance(portee, d);
        // Each piece is turned around its own centre, not around that of the whole hairpin.
        if (EpaisseurSoufflets() > 0)
            for (int16_t k = 0; k < nb; k++)
                if (morceaux[k].dessine)
                    DessineSoufflet(genre == kGenreCrescendo, &morceaux[k].r, morceaux[k].ouverture, couleur, d->angle);
        return true;
    }
    if (genre >= kGenreOctave8va && genre <= kGenreOctave15mb && portee) {
        DessineSegmentLigneOctave(portee, d, r, x0, t0, t1);
        return true;
    }
    return false;
}

// Draws the part of the line that falls between t0 and t1. r gives the full extent; an end that
// lies outside the time range is moved to the position of t0 or t1.
int16_t DessineSegmentLigneOctave(PorteeHdl portee, const DynamiquePortee *d, const Rect *r, int32_t x0, int32_t t0,
                                  int32_t t1)
{
    if (d->fin < t0 || d->debut > t1)
        return 1;
    PartitionHdl partition = PartitionDe(portee);
    Rect s = *r;
    // Allows a start up to 2 time units late: with debut 1000, a t0 of 1002 still shows the
    // beginning of the line, while 1003 makes it a continuation.
    const Boolean suite = t0 > d->debut + 2;
    if (suite)
        s.left = (int16_t)XFenetre(portee, x0, TempsVersPositionX(partition, (uint32_t)t0));
    // Only the segment that contains the end of the object gets the closing hook.
    const Boolean termine = t1 >= d->fin;
    if (!termine)
        s.right = (int16_t)XFenetre(portee, x0, TempsVersPositionX(partition, (uint32_t)t1));
    DessineLigneOctave(portee, d, suite, termine, &s, d->angle);
    return 1;
}

// Draws the label, then dashes up to the right edge, then the hook if termine is set. suite marks
// a continuation, whose label is reduced and put in parentheses, or left out when the percentage C
// is 1 or less.
int16_t DessineLigneOctave(PorteeHdl portee, const DynamiquePortee *d, Boolean suite, Boolean termine, const Rect *r,
                           int16_t rotation)
{
    const int32_t genre = d->genre;
    const int32_t tailleMusique =
        portee ? (int32_t)((*portee)->taillePortee * d->taille / 100 * ((*portee)->type == 11 ? 0.3f : 1.0f))
               : 72 * d->taille / 100;
    SelectPoliceMusique(portee, (int16_t)tailleMusique);
    const int16_t couleur = GetCouleurNuance(portee, d);
    SetForeColor(couleur);
    const int16_t C = ReglagesGraphiquesCourants.ReglagesSoufflets[1];
    // C percent of the label, the music font having taken the object's size
    // already: counting the size again made a word at 200 % four times as tall.
    int32_t s = (int32_t)(C * 0.01 * qd.thePort->txSize);
    const Boolean octave = genre >= kGenreOctave8va && genre <= kGenreOctave15mb;
    if (!octave && d->texte[0]) {
        // A worded hairpin's label is C percent of its word, not of the
        // music font (a staff's height): "(cresc.)" as tall as "cresc.".
        const float musique = qd.thePort->txSize;
        const int32_t t = d->style.taille * d->taille / 100;
        // Sets the word's size for a moment just to read the resulting txSize, then restores the
        // music size on which the code below depends.
        TextSizeTaillePortee(nullptr, (int16_t)(t < 1 ? 1 : t > 32000 ? 32000 : t));
        s = (int32_t)(C * 0.01 * qd.thePort->txSize);
        TextSize(musique);
    }
    if (s < 1)
        s = 1;
    const float cx = (r->left + r->right) / 2.0f, cy = (r->top + r->bottom) / 2.0f;
    float h = r->left, v = r->bottom - EchelleResolutionFloat(4);
    Tourne(cx, cy, rotation, &h, &v);
    FMoveTo(h, v);
    const Boolean parentheses = suite && C > 1;
    // A first segment gets its label without parentheses. A worded hairpin draws none there, since
    // its word is drawn separately.
    if (!suite || parentheses) {
        const float tailleMusiqueCourante = qd.thePort->txSize;
        if (parentheses) {
            TextSize((float)s);
            DessineSymboleMusiqueAngle('(', rotation);
            TextSize(tailleMusiqueCourante);
        }
        if (octave && d->texte[0]) {
            StyleTexte style = d->style;
            style.taille = (int16_t)(style.taille * d->taille / 100);
            TextStyleTaillePortee(nullptr, &style);
            TeloUTFDrawString(d->texte);
            // Every label branch that changes the font selects the music font again, because the
            // closing parenthesis is a music glyph.
            SelectPoliceMusique(portee, (int16_t)tailleMusique);
            SetForeColor(couleur);
        } else if (genre == kGenreOctave15ma || genre == kGenreOctave15mb) {
            DessineSymboleMusiqueAngle(0xC1, rotation);
            DessineSymboleMusiqueAngle(0xB0, rotation);
            TextFont(kPoliceItalique);
            TextFace(kFaceItalique);
            TextSize((float)(EchelleResolution(10) * d->taille / 100));
            // Raises the two letters by 2 scaled units beside the digits, then lowers the pen
            // again so that the line starts at the right height.
            FMove(0, -EchelleResolutionFloat(2));
            DrawString(genre == kGenreOctave15ma ? "ma" : "mb");
            FMove(0, EchelleResolutionFloat(2));
            SelectPoliceMusique(portee, (int16_t)tailleMusique);
        } else if (octave) {
            DessineSymboleMusiqueAngle(genre == kGenreOctave8va ? 0xC3 : 0xD7, rotation);
        } else if (suite) {
            TextFont(d->style.police);
            TextFace((int16_t)(d->style.face & 0x7F));
            TextSize((float)s);
            TeloUTFDrawString(d->texte);
            SelectPoliceMusique(portee, (int16_t)tailleMusique);
        }
        if (parentheses) {
            TextSize((float)s);
            DessineSymboleMusiqueAngle(')', rotation);
            TextSize(tailleMusiqueCourante);
        }
    }
    const int16_t T = EpaisseurSoufflets();
    if (T > 0) {
        FPoint pen;
        // The pen now stands after the label, and the dashes must not go further left than this
        // point.
        FGetPen(&pen);
        PenCouleurResolution(T, T, 300, couleur);
        FPenSizeResolution(300, T, T);
        const float xDebut = pen.x;
        const float largeurPlume = (float)GetResolution() * T / 300.0f;
        // Keeps the hook and the first dash one pen width inside the right edge, since the pen
        // draws to the right of its position.
        const float xr = r->right - largeurPlume;
        const float y = pen.y - EchelleResolutionFloat(4);
        auto trait = [&](float ha, float va, float hb, float vb) {
            Tourne(cx, cy, rotation, &ha, &va);
            Tourne(cx, cy, rotation, &hb, &vb);
            FMoveTo(ha, va);
            FLineTo(hb, vb);
        };
        if (termine) {
            const float crochet = EchelleResolutionFloat(4);
            // The hook points towards the notes: downwards for 8va and 15ma, upwards for 8vb and
            // 15mb. Other genres end without one.
            if (genre == kGenreOctave8va || genre == kGenreOctave15ma)
                trait(xr, y, xr, y + crochet);
            else if (genre == kGenreOctave8vb || genre == kGenreOctave15mb)
                trait(xr, y, xr, y - crochet);
        }
        const float tiret = (float)EchelleResolution(4);
        // Dashes are laid from right to left, so that a full one meets the hook and any shortening
        // falls next to the label. With dashes of 4, xr at 100 and xDebut at 83, they run 100 to
        // 96, 92 to 88 and 84 to 83.
        for (float x = xr; x > xDebut; x -= 2 * tiret)
            trait(x, y, x - tiret > xDebut ? x - tiret : xDebut, y);
        PenNormal();
    }
    SetForeColor(0);
    return 0;
}

