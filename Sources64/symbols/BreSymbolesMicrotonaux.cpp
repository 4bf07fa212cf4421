// The microtonal accidentals' shapes, widths, offsets and names. The width
// cache holds one float per code of the list, 0.0 until measured; it is
// made on first use and kept.
#include "BreSymbolesMicrotonaux.h"

#include "BreMicrotonal.h"
#include "BreRessources.h"
#include "Memory.h"
#include "Offscreen.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "TeloAntiAlaisDraw.h"
#include "TextState.h"

#include <cstdio>
#include <cstring>

namespace {

// Memory tag given to the width cache when it is allocated.
const OSType kTagLargeurs = TELO_FOURCC('f', 'l', 'o', 'a');
// Null until a width is first asked for, then indexed by a symbol's position in the list, not by
// its code.
float *sLargeurs;

// The pen and the unit of one drawing.
struct Plume {
    // The unit of the stroke offsets. At resolution 144 and scale 0.5, r is 2 and u is 1, so M(4,
    // 0) moves 4 pixels.
    float u;       // resolution / 72 x scale
    float r;       // resolution / 72
    float e;       // scale
    FPoint o;      // where the drawing began
    FPoint b;      // where the first character ended
    // Tells whether b has been set; until then b holds no usable value.
    bool avecB = false;

    FPoint Pos() const
    {
        FPoint p;
        FGetPen(&p);
        return p;
    }
    // Draws a character and, for the first one of the symbol, notes where the pen ended. B()
    // returns there after a second character has been laid over the first.
    void G(uint8_t c)
    {
        DessineSymboleMusique(c);
        if (!avecB) {
            b = Pos();
            avecB = true;
        }
    }
    void M(float dx, float dy) { FMove(dx * u, dy * u); }
    void L(float dx, float dy) { FLine(dx * u, dy * u); }
    void P(float w, float h) { FPenSize(w * u, h * u); }
    // Goes to an absolute point plus an offset in units, where M and L work from the current pen
    // position.
    void A(FPoint p, float dx = 0, float dy = 0) { FMoveTo(p.x + dx * u, p.y + dy * u); }
    // Valid only after a G in the same symbol, since G is what sets b.
    void B() { FMoveTo(b.x, b.y); }
    // A slanted stroke starting 1 unit below the pen and going 4 left and 4 up. It ends 2 units
    // right of o, the start of the whole symbol, so it belongs at the beginning of a drawing.
    void Barre()
    {
        P(0, 2.5f);
        M(0, 1);
        L(-4, -4);
        A(o, 2, 0);
    }
    // A stem from 5 units above the pen to 4 below, crossed by a rising stroke. The pen ends 5.5
    // units right of where it came in, ready for the character that may follow.
    void TigeBarree()
    {
        const FPoint q = Pos();
        P(1, 1);
        M(0, -5);
        L(0, 9);
        P(0, 2.5f);
        M(-2.5f, -2);
        L(6, -6);
        A(q, 5.5f, 0);
    }
    // A stem with n flags, its foot moved by (x, y) from the pen. When plein is set the stem runs
    // from 5 below to 9 above; otherwise only its top part, from 5 to 9 above, is drawn, because a
    // character already supplies the rest. Both forms end at the same height, where the first flag
    // starts.
    void TigeDrapeaux(bool plein, int n, float x, float y)
    {
        const FPoint q = Pos();
        M(x, y);
        const FPoint a = Pos();
        P(0.9f, 1);
        M(0, 5);
        if (plein) {
            L(0, -14);
        } else {
            M(0, -10);
            L(0, -4);
        }
        if (n >= 1) {
            P(1, 2);
            L(4, -2);
        }
        if (n >= 2) {
            // The stem's top is 9 units above a, so the second flag starts 3 units lower, at 6
            // above.
            A(a, 0, -9 + 3);
            L(4, -2);
        }
        // Measured from q, so the offset (x, y) of the stem does not change where the pen ends.
        A(q, 4, 0);
    }
    // Three strokes in a Z to the right of the stem, then the stem itself with n flags. The pen
    // must go back to q first, because TigeDrapeaux takes the current position as its foot.
    void Zigzag(int n)
    {
        const FPoint q = Pos();
        M(0, -3);
        P(1, 1);
        L(3.5f, -0.3f);
        L(-3.5f, 3.5f);
        L(3.5f, -0.3f);
        FMoveTo(q.x, q.y);
        TigeDrapeaux(true, n, 0, 0);
    }
    // A digit character at half the music size in force.
    void Chiffre(uint8_t c)
    {
        // The size is shared with the drawing that follows, so it is put back after the digit. The
        // half is a whole number: 25 gives 12.
        const int16_t taille = GetTaillePoliceMusique();
        SetTaillePoliceMusique((int16_t)(taille / 2));
        DessineSymboleMusique(c);
        SetTaillePoliceMusique(taille);
    }
};

// Turns a code into characters and strokes. The pen's final position matters as much as the marks:
// GetLargeurSymboleMicrotonal reads the width from it.
void Dessine(Plume &p, int32_t c)
{
    switch (c) {
    case 51: case 212: case 262: case 353: p.G(0x8E); return;
    case 52: case 269: p.G(0x92); return;
    case 203: case 253: p.G(0xDC); return;
    case 206: case 256: p.G(0x8D); return;
    case 209: case 259: case 352: p.G(0x23); return;
    case 217: p.G(0x91); return;
    case 220: case 270: case 356: p.G(0x62); return;
    case 226: case 276: p.G(0xBA); return;
    case 268: p.G(0x93); return;
    case 50: p.G(0x8E); p.G(0x23); return;
    case 53: p.G(0x92); p.G(0x62); return;
    case 223: p.G(0x91); p.G(0x62); return;
    case 274: p.G(0x62); p.G(0x93); return;
    case 275: p.G(0x62); p.G(0x92); return;
    case 229: p.G(0x91); p.M(2, 0); p.G(0xBA); return;
    case 200: case 250: p.G(0x8E); FMove(2 * p.e, 0); p.G(0xDC); return;
    case 350: case 351: case 354: case 355: case 357: {
        // Indexed by c - 350. The zeros stand at 352, 353 and 356, which have cases of their own
        // above and do not get here.
        static const uint8_t kCars[8] = {0x90, 0x8F, 0, 0, 0x91, 0x92, 0, 0x93};
        FMove(2 * p.r, 0);
        p.G(kCars[c - 350]);
        return;
    }
    // Here and in the similar cases below, the second character is laid over the first by moving
    // back. B() then returns the pen to the first character's end, so the addition does not count
    // in the width.
    case 201: p.G(0xDC); p.M(-1, -3.5f); p.G(0x8C); p.B(); return;
    case 205: p.G(0xDC); FMove(-7 * p.r, 3 * p.r); p.G(0x8B); p.B(); return;
    case 207: p.G(0x23); p.M(-2.1f, -4); p.G(0x8C); p.B(); return;
    case 211: p.G(0x23); p.M(-4.68f, 5); p.G(0x8B); p.B(); return;
    case 213: p.G(0x6E); p.M(-4.7f, -5); p.G(0x8C); p.B(); return;
    case 216: p.G(0x6E); p.M(-1, 3); p.G(0x8B); p.B(); return;
    case 218: p.G(0x62); p.M(-5.3f, -7); p.G(0x8C); p.B(); return;
    case 222: p.G(0x62); p.M(-5.4f, 3); p.G(0x8B); p.B(); return;
    case 224: p.G(0xBA); p.M(-5.5f, -6); p.G(0x8C); p.B(); return;
    // The small character comes first here. The pen then returns to the start, and the main
    // character sets the final position.
    case 228: p.M(0, 1); p.G(0x8B); FMoveTo(p.o.x, p.o.y); p.G(0xBA); return;
    case 202: case 208: case 219: case 225: {
        p.TigeBarree();
        p.G(c == 202 ? 0xDC : c == 208 ? 0x23 : c == 219 ? 0x62 : 0xBA);
        return;
    }
    case 214: p.TigeBarree(); return;
    case 204: case 210: case 221: case 227: {
        p.Barre();
        p.G(c == 204 ? 0xDC : c == 210 ? 0x23 : c == 221 ? 0x62 : 0xBA);
        return;
    }
    case 215: p.Barre(); return;
    case 251: case 252: p.TigeDrapeaux(true, c == 251 ? 2 : 1, 0, 0); p.G(0xDC); return;
    case 263: case 264: p.TigeDrapeaux(true, c == 263 ? 2 : 1, 0, 0); return;
    case 254: p.G(0x8D); p.TigeDrapeaux(false, 2, -2, -4); return;
    case 255: p.G(0x8D); p.TigeDrapeaux(false, 1, -2, -1); return;
    case 257: p.G(0x23); p.TigeDrapeaux(false, 2, -2.2f, -4); return;
    case 258: p.G(0x23); p.TigeDrapeaux(false, 1, -2.2f, -3); return;
    case 260: case 261: p.G(0x8E); p.TigeDrapeaux(false, c == 260 ? 2 : 1, -3.7f, -3.5f); return;
    // The code gives the number of flags: 265 has 2, 266 has 1, 267 has none. The two lines below
    // count the same way from 273 and 279.
    case 265: case 266: case 267: p.Zigzag(267 - c); return;
    case 271: case 272: case 273: p.G(0x62); p.Zigzag(273 - c); return;
    case 277: case 278: case 279: p.Zigzag(279 - c); p.M(1.5f, 0); p.G(0xBA); return;
    // An arrowhead pointing right at a, crossed by two upright strokes 10 units long, 1.5 and 3.5
    // units left of the point.
    case 100: {
        p.P(0.7f, 0.7f);
        p.M(5, 0);
        const FPoint a = p.Pos();
        p.L(-5, -2.5f);
        p.A(a);
        p.L(-5, 2.5f);
        p.A(a, -1.5f, -5.25f);
        p.L(0, 10);
        p.A(a, -3.5f, -5);
        p.L(0, 10);
        // The pen ends past the arrowhead's point, one unit on.
        p.A(a, 1, 0);
        return;
    }
    // Two slanted strokes meet 6 units to the right; the upright stroke closes the triangle and
    // runs on down as its stem.
    case 101: p.P(0.7f, 0.7f); p.M(0, 2.5f); p.L(6, -2.5f); p.L(-6, -2.5f); p.L(0, 11); p.M(6, 0); return;
    default: break;
    }
    // The digit goes down as the code goes up: 300 gives 0x38, the character 8, and 307 gives
    // 0x31, the character 1. The next range goes up, from 1 at 308 to 8 at 315.
    if (c >= 300 && c <= 307) {
        p.G(0x23);
        p.M(2, -3);
        p.Chiffre((uint8_t)(0x38 - (c - 300)));
    } else if (c >= 308 && c <= 315) {
        p.G(0x62);
        p.M(2, -3);
        p.Chiffre((uint8_t)(0x31 + (c - 308)));
    }
}

} // namespace

void DessineSymboleMicrotonal(int32_t symbole, float echelle)
{
    if (PositionSymboleMicrotonal(symbole) < 0)
        return;
    PenState stylo;
    GetPenState(&stylo);
    Plume p;
    p.r = EchelleResolutionFloat(1.0f);
    p.e = echelle;
    p.u = p.r * echelle;
    // Barre and code 228 return to this point, so it has to be set before Dessine runs.
    p.o = p.Pos();
    Dessine(p, symbole);
    // The drawing's pen size is its own: the caller's comes back, the pen
    // stays where the symbol left it.
    const FPoint fin = p.Pos();
    // Restoring the pen state also brings back the old pen location, hence the move to fin
    // afterwards.
    SetPenState(&stylo);
    FMoveTo(fin.x, fin.y);
}

float GetLargeurSymboleMicrotonal(int32_t symbole)
{
    const int16_t i = PositionSymboleMicrotonal(symbole);
    if (i < 0)
        return 0.0f;
    // If the allocation fails the width is 0.0 and the next call tries again.
    if (!sLargeurs) {
        sLargeurs = (float *)NewPtrMemClear((Size)(kNbSymbolesMicrotonaux * sizeof(float)), kTagLargeurs);
        if (!sLargeurs)
            return 0.0f;
    }
    // Zero means not measured yet, so a symbol whose width came out as 0 would be measured at each
    // call.
    if (sLargeurs[i] != 0.0f)
        return sLargeurs[i];
    // Measured on the scratch port, never on the caller's.
    GrafPtr avant = nullptr;
    GetPort(&avant);
    GrafPtr mesure = CreePortMesure();
    if (!mesure)
        return 0.0f;
    _SetPort(mesure);
    TextFontMusique();
    TextSize(200);
    // The setter hands back the previous size, which is kept for the restoration below.
    const int16_t taille = SetTaillePoliceMusique(200);
    const int16_t resolution = GetResolution();
    SetResolution(200);
    FMoveTo(0, 0);
    DessineSymboleMicrotonal(symbole, 1.0f);
    FPoint fin;
    FGetPen(&fin);
    // The pen started at x = 0, so its final x is the advance at size and resolution 200. An
    // advance of 120 is stored as 30.
    sLargeurs[i] = 0.25f * fin.x;
    // Music size, resolution and port were all changed for the measurement, and all three are put
    // back before returning.
    SetTaillePoliceMusique(taille);
    SetResolution(resolution);
    _SetPort(avant);
    return sLargeurs[i];
}

// The order of the tests matters: 216 and 222 also lie within 215 to 229, so they must come first.
// 216 gives -2, 222 gives -1, 220 gives 3.
float GetDecalageSymboleMicrotonal(int32_t c)
{
    if (c == 216)
        return -2.0f;
    if (c == 222)
        return -1.0f;
    if (c == 52 || c == 53)
        return 2.0f;
    if (c >= 215 && c <= 229)
        return 3.0f;
    if (c >= 300 && c <= 307)
        return 2.0f;
    if (c >= 308 && c <= 315)
        return 3.0f;
    if (c == 101)
        return -3.0f;
    if (c == 207 || c == 213)
        return 3.0f;
    return 0.0f;
}

char *GetNomSymboleMicrotonal(int32_t symbole, Boolean avecCents, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return texte;
    texte[0] = 0;
    const int16_t p = PositionSymboleMicrotonal(symbole);
    if (p < 0)
        return texte;
    // The string list counts from 1 and positions count from 0: position 0 reads string 1.
    const char *nom = GetIndChaineUTF(kListeNomsSymbolesMicrotonaux, (int16_t)(p + 1));
    // A name missing from the list counts as empty text. A long result is cut to fit taille,
    // closing zero included.
    if (avecCents)
        snprintf(texte, taille, "%s (%d)", nom ? nom : "", (int)GetCentsSymboleMicrotonal(symbole));
    else
        snprintf(texte, taille, "%s", nom ? nom : "");
    return texte;
}

void DessineAccidentMicrotonal(int32_t valeur) { DessineSymboleMicrotonal(valeur, 1.0f); }
