// Drawing graphic objects: pictures and decoded images in their window
// rectangle, line objects with their styles and end caps, the layer pass
// of a staff segment, window rectangles and the handles of line objects.
#include "SGRAPHIXDessin.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "ColorManager.h"
#include "Memory.h"
#include "Polygons.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "SCLEGRAFProvisoire.h"
#include "SDESSIN.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SGRAPHIX.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"
#include "TetesNotesProvisoire.h"

#include <cmath>
#include <cstring>

// kCouleurNoire is QuickDraw's classic black, put back once a line object is drawn. kTailleRepli
// is the side of the square size reported while no real one can be read.
enum { kCouleurNoire = 33, kTailleRepli = 32 };

// Negative means that no picture file is open; GetPictureInterne then finds nothing and built-in
// pictures are drawn as the crossed box.
static int16_t sFichierImages = -1;

void SetFichierImagesGraphiques(int16_t refNum) { sFichierImages = refNum; }

// The built-in picture of that id, or null when the picture file is not
// open or lacks it. The current resource file is kept.
static Handle GetPictureInterne(int16_t id, Handle *tpic)
{
    if (tpic)
        *tpic = nullptr;
    if (sFichierImages < 0)
        return nullptr;
    const int16_t avant = CurResFile();
    // Get1Resource searches only the current resource file, so this one has to be current for both
    // lookups. The handles stay the property of the Resource Manager, and the callers here do not
    // dispose of them.
    UseResFile(sFichierImages);
    Handle pict = Get1Resource(TELO_FOURCC('P', 'I', 'C', 'T'), id);
    if (pict && tpic)
        *tpic = Get1Resource(TELO_FOURCC('T', 'p', 'i', 'c'), id);
    UseResFile(avant);
    return pict;
}

// The placeholder is a frame with both diagonals. The ends stop one short of right and bottom
// because the pen hangs below and to the right of its point: in a 32 by 32 box at the origin the
// first diagonal ends at (31, 31).
static void DessineRepli(const Rect *r)
{
    _FrameRect(r);
    _MoveTo(r->left, r->top);
    _LineTo(r->right - 1, r->bottom - 1);
    _MoveTo(r->right - 1, r->top);
    _LineTo(r->left, r->bottom - 1);
}

// Decodes on the first request and keeps the result in the object. The rotation goes into the
// decoding, and a filled cache is returned without a check, so code that changes donnees or
// rotation must drop the cache as well. A decode that gives null is tried again at the next call.
static GrafPtr CacheImage(ObjetGraphique *o)
{
    if (!o->cache && o->donnees)
        o->cache = ConvertitImageOffscreen(o->genre, o->donnees, 0, o->rotation);
    return (GrafPtr)o->cache;
}

void DessineTraitEpais(float h0, float v0, float h1, float v1, float epaisseur)
{
    // Rounds to the nearest whole width, halves going away from zero: 2.5 gives 3, 0.4 gives 0.
    // Zero and negative results are then raised to 0.1 so that the pen still has a size.
    float e = epaisseur >= 0 ? std::floor(epaisseur + 0.5f) : std::ceil(epaisseur - 0.5f);
    if (e < 0.1f)
        e = 0.1f;
    FPenSize(e, e);
    FSetLineCap(2);
    FMoveTo(h0, v0);
    FLineTo(h1, v1);
    FSetLineCap(0);
}

// Like DessineTraitEpais but without rounding the width: it is only kept from falling below 0.1.
// The cap style is set back to 0 after the stroke, as other drawing shares it.
static void TraitBout(float h0, float v0, float h1, float v1, float epaisseur)
{
    FPenSize(epaisseur < 0.1f ? 0.1f : epaisseur, epaisseur < 0.1f ? 0.1f : epaisseur);
    FSetLineCap(2);
    FMoveTo(h0, v0);
    FLineTo(h1, v1);
    FSetLineCap(0);
}

// Works from a unit vector along the line (uh, uv) and its perpendicular (ph, pv), so one set of
// formulas serves every slope. For a line running right, the perpendicular points down the screen.
// The point is both input and output: the arrow, case 4, moves it, and the other cases leave it
// alone.
void DessineBoutLigneGraphique(Boolean fin, int32_t extremite, Point *p, int16_t epaisseur, int16_t crochet,
                               int16_t dh, int16_t dv)
{
    if (!p)
        return;
    // A line of zero length has no direction; it keeps this horizontal one, which also avoids a
    // division by zero.
    float uh = 1, uv = 0;
    const float l = std::sqrt((float)dh * dh + (float)dv * dv);
    if (l > 0) {
        uh = dh / l;
        uv = dv / l;
    }
    const float ph = -uv, pv = uh;
    const float h = p->h, v = p->v, t = epaisseur, k = crochet;
    switch (extremite) {
    case 1:
        // The hook starts half a pen width on the far side of the line, so the corner is filled.
        // For a line running right with t = 2 and k = 8, it goes from v + 1 up to v - 8; case 2 is
        // its mirror image.
        TraitBout(h + t / 2 * ph, v + t / 2 * pv, h - k * ph, v - k * pv, t);
        break;
    case 2:
        TraitBout(h - t / 2 * ph, v - t / 2 * pv, h + k * ph, v + k * pv, t);
        break;
    case 3:
        TraitBout(h - k * ph, v - k * pv, h + k * ph, v + k * pv, t);
        break;
    case 4: {
        // The arrowhead is a filled triangle, four pen widths long and as wide at its base, with
        // its tip on the end point. The direction is reversed at the far end so that the body lies
        // back along the line. With t = 2 at the start of a line running right, the corners are
        // (0, 0), (8, 4) and (8, -4) from the tip.
        const float a = 4.0f * t;
        const float sh = fin ? -uh : uh, sv = fin ? -uv : uv;
        const int16_t h1 = (int16_t)(a * sh - a / 2 * sv), v1 = (int16_t)(a / 2 * sh + a * sv);
        const int16_t h2 = (int16_t)(a * sv), v2 = (int16_t)(-a * sh);
        PolyHandle poly = OpenPoly();
        _MoveTo(p->h, p->v);
        _LineTo((int16_t)(p->h + h1), (int16_t)(p->v + v1));
        _LineTo((int16_t)(p->h + h1 + h2), (int16_t)(p->v + v1 + v2));
        _LineTo(p->h, p->v);
        ClosePoly();
        if (poly) {
            FillPoly(poly, &qd.black);
            KillPoly(poly);
        }
        // Pulls the end point back into the arrowhead, so that a thick stroke does not cover the
        // sharp tip. Stopping at 0.97 of the length keeps the stroke overlapping the base: for a =
        // 8 the move is 7.
        p->h = (int16_t)(p->h + (int32_t)(0.97f * a * sh));
        p->v = (int16_t)(p->v + (int32_t)(0.97f * a * sv));
        break;
    }
    default:
        break;
    }
}

// The rectangle gives only the two x positions and a middle height; each end's own height is that
// middle plus its scaled offset. NormaliseLigneGraphique relies on the same convention when it
// refits the box.
static void DessineLigne(const Rect *r, const ObjetGraphique *o)
{
    SetForeColor(o->couleur);
    FPenSizeResolution(72, o->epaisseur, o->epaisseur);
    const float m = (r->top + r->bottom) / 2.0f;
    // A Point holds v before h, hence the height first.
    Point p1 = {(int16_t)(m + EchelleResolutionFloat(o->decalagesY[0])), r->left};
    Point p2 = {(int16_t)(m + EchelleResolutionFloat(o->decalagesY[1])), r->right};
    // Taken before the end caps are drawn, since an arrow moves its point and the second cap would
    // otherwise see a changed direction.
    const int16_t dh = (int16_t)(p2.h - p1.h), dv = (int16_t)(p2.v - p1.v);
    const int16_t t = (int16_t)EchelleResolutionFloat(o->epaisseur);
    const int16_t k = (int16_t)EchelleResolutionFloat(o->longueurCrochet);
    // The caps come before the line because they may shorten it: everything below uses p1 and p2
    // as they are left here.
    DessineBoutLigneGraphique(false, o->extremites[0], &p1, t, k, dh, dv);
    DessineBoutLigneGraphique(true, o->extremites[1], &p2, t, k, dh, dv);
    _MoveTo(p1.h, p1.v);
    const int32_t e = EchelleResolution(o->epaisseur);
    // Arc modes for styles 4 to 7, indexed by style minus 4; style 5 thus draws with mode 4.
    static const int16_t kModesArc[4] = {0, 4, 6, 7};
    switch (o->styleTrait) {
    case 0:
        DessineTraitEpais(p1.h, p1.v, p2.h, p2.v, (float)e);
        break;
    case 1:
        DessineLigneTiretee(p1.h, p1.v, p2.h, p2.v, (float)EchelleResolution(16), 0.75f, (float)e);
        break;
    case 2:
        DessineLignePointillee(p1.h, p1.v, p2.h, p2.v, (int16_t)e);
        break;
    case 3:
        DessineLigneOndulee(p1.h, p1.v, p2.h, p2.v, (int16_t)EchelleResolution(8 * o->epaisseur));
        break;
    case 4:
    case 5:
    case 6:
    case 7:
        // The control point is the midpoint of the two ends, after any arrow has moved them, plus
        // the scaled curve offset. Ends at h = 100 and 200 with an offset scaled to 10 give 160.
        DessineArcLiaison(kModesArc[o->styleTrait - 4], p1.h, p1.v, p2.h, p2.v,
                          (int16_t)((p1.h + p2.h) / 2 + EchelleResolution(o->courbe[0])),
                          (int16_t)((p1.v + p2.v) / 2 + EchelleResolution(o->courbe[1])),
                          (int16_t)EchelleResolution(8 * o->epaisseur), 1.0f);
        FPenSizeResolution(72, o->epaisseur, o->epaisseur);
        break;
    default:
        break;
    }
    // Colour and pen belong to the port, so they are reset here or they would carry over into the
    // next object drawn.
    ForeColor(kCouleurNoire);
    PenNormal();
}

// The order of the tests sets the priority: an object with its own data is drawn from it whatever
// its idImage, then come line objects, then built-in pictures. The background is erased first, as
// it would otherwise cover the drawing. Content that cannot be obtained shows as the crossed box.
void DessineGraphique(const Rect *r, ObjetGraphique *o)
{
    if (!r || !o)
        return;
    if (o->effaceFond)
        EffaceRectBlanc(r);
    if (o->donnees) {
        // No angle is passed for a bitmap because its cached image was decoded already turned;
        // vector pictures are turned as they are drawn.
        if (EstGraphiqueBitmap(o->genre)) {
            GrafPtr cache = CacheImage(o);
            if (cache)
                DessineOffscreenRect(cache, r);
            else
                DessineRepli(r);
        } else if (EstGraphiqueVectoriel(o->genre)) {
            DessinePict2IndexCouleur(o->donnees, r, o->couleur, (float)o->rotation);
        } else {
            DessineRepli(r);
        }
        return;
    }
    if (EstLigneGraphique(o)) {
        DessineLigne(r, o);
        return;
    }
    Handle pict = GetPictureInterne(o->idImage, nullptr);
    if (pict)
        DessinePict2IndexCouleur(pict, r, o->couleur, (float)o->rotation);
    else
        DessineRepli(r);
}

// A picture begins with a two-byte size, then its frame as top, left, bottom, right, big-endian,
// which is why 10 bytes are needed. Only the size is kept: a frame of 10, 20, 110, 220 gives 200
// by 100 at the origin. On failure taille is left untouched.
static Boolean CadrePicture(Handle pict, Rect *taille)
{
    if (!pict || GetTailleHandle(pict) < 10)
        return false;
    const uint8_t *b = (const uint8_t *)*pict;
    const int16_t haut = (int16_t)(b[2] << 8 | b[3]), gauche = (int16_t)(b[4] << 8 | b[5]);
    const int16_t bas = (int16_t)(b[6] << 8 | b[7]), droite = (int16_t)(b[8] << 8 | b[9]);
    _SetRect(taille, 0, 0, (int16_t)(droite - gauche), (int16_t)(bas - haut));
    return true;
}

Boolean GetTailleGraphique(ObjetGraphique *o, Rect *taille)
{
    if (!o || !taille)
        return false;
    // Set before anything can fail, so that a false result past this point still leaves a usable
    // size.
    _SetRect(taille, 0, 0, kTailleRepli, kTailleRepli);
    if (o->donnees) {
        if (EstGraphiqueBitmap(o->genre)) {
            // Measuring a bitmap may decode it and fill the cache, hence the non-const object.
            GrafPtr cache = CacheImage(o);
            if (!cache)
                return false;
            GetRectOffscreen(cache, taille);
            _OffsetRect(taille, (int16_t)-taille->left, (int16_t)-taille->top);
            return true;
        }
        if (EstGraphiqueVectoriel(o->genre))
            return CadrePicture(o->donnees, taille) || (_SetRect(taille, 0, 0, kTailleRepli, kTailleRepli), false);
        return false;
    }
    if (EstLigneGraphique(o)) {
        _SetRect(taille, 0, 0, 120, 8);
        return true;
    }
    Handle tpic = nullptr;
    Handle pict = GetPictureInterne(o->idImage, &tpic);
    if (!pict)
        return false;
    // When present, these two big-endian words, width then height, take precedence over the
    // picture's own frame.
    if (tpic && GetTailleHandle(tpic) >= 4) {
        const uint8_t *b = (const uint8_t *)*tpic;
        _SetRect(taille, 0, 0, (int16_t)(b[0] << 8 | b[1]), (int16_t)(b[2] << 8 | b[3]));
        return true;
    }
    return CadrePicture(pict, taille);
}

// Refits haut and bas around what the line covers, then corrects the offsets, which are measured
// from the middle of the box. With a box of 0 to 20, offsets 0 and 30 and no caps, the ends are at
// 10 and 40; the box becomes 10 to 40 and the offsets -15 and 15, so the ends have not moved.
void NormaliseLigneGraphique(ObjetGraphique *o)
{
    if (!o)
        return;
    const int32_t m = (o->haut + o->bas) / 2;
    int32_t y1, y2;
    if (o->styleTrait >= 4 && o->styleTrait <= 7) {
        // For the arcs the box is only stretched, up or down, to take in the height of the control
        // point.
        const int32_t c = m + o->courbe[1];
        y1 = o->haut < c ? o->haut : c;
        y2 = o->bas > c ? o->bas : c;
    } else {
        y1 = m + o->decalagesY[0];
        y2 = m + o->decalagesY[1];
        if (o->extremites[0] == 1 || o->extremites[0] == 3 || o->extremites[1] == 2) {
            // Room for the hooks goes outward at both ends, so the middle stays put: 10 and 40
            // become 0 and 50.
            if (y1 >= y2) {
                y1 += 10;
                y2 -= 10;
            } else {
                y1 -= 10;
                y2 += 10;
            }
        }
    }
    o->haut = y1 < y2 ? y1 : y2;
    o->bas = y1 < y2 ? y2 : y1;
    const int32_t decale = m - (o->haut + o->bas) / 2;
    o->decalagesY[0] = (int16_t)(o->decalagesY[0] + decale);
    o->decalagesY[1] = (int16_t)(o->decalagesY[1] + decale);
    const int32_t hauteur = o->bas - o->haut;
    // A nearly flat line is made level and its box opened evenly, so that it keeps some height: 0
    // becomes 4, two units on each side.
    if (hauteur < 4) {
        o->decalagesY[0] = o->decalagesY[1] = 0;
        o->haut -= (4 - hauteur) / 2;
        o->bas += (4 - hauteur) / 2;
    }
}

void NormaliseLigneGraphiqueSiLigne(ObjetGraphique *o)
{
    if (EstLigneGraphique(o))
        NormaliseLigneGraphique(o);
}

static SDoc *DocumentDe(PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    return partition ? (*partition)->document : nullptr;
}

// The times an object spans; x-anchored objects are turned into times.
void GetTempsGraphique(PorteeHdl portee, const ObjetGraphique *o, int32_t *debut, int32_t *fin)
{
    *debut = o->debut;
    *fin = o->fin;
    // Anchored positions are stored times 32 at staff size 72, so they are scaled to the staff
    // first and then divided: at a scale of one, 3200 is position 100.
    if (!o->ancreX)
        return;
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    *debut = PositionXVersTemps(partition, EchelleTaillePortee(partition, o->debut) / 32);
    *fin = PositionXVersTemps(partition, EchelleTaillePortee(partition, o->fin) / 32);
}

// Without tous, at most one rectangle is appended and the result is false even then, so the caller
// must look at the list's count. With tous, all the window rectangles go in and the result tells
// whether any did.
Boolean RectsFenetreGraphique(SDoc *doc, PorteeHdl portee, int16_t i, Boolean tous, Handle liste)
{
    const ObjetGraphique *p = GetGraphique(portee, i);
    if (!p || !liste)
        return false;
    // Working on a copy means that nothing below depends on the pointer staying good during the
    // layout calls.
    const ObjetGraphique o = *p;
    const AncreObjet ancre = AncreGraphique(&o);
    LongRect r;
    CalculeRectAncre(portee, &ancre, o.ancreX, o.decalageDebut, o.decalageFin, &r);
    if (!tous) {
        Rect f;
        if (RectPartitionVersFenetre(doc, &r, &f)) {
            if (o.ancreX)
                f.right = (int16_t)(f.left + EchelleResolution(o.fin - o.debut) / 32);
            // Minimum of 2 by 4 pixels, so that a very short or flat object still has an area.
            if (f.right < f.left + 2)
                f.right = (int16_t)(f.left + 2);
            if (f.bottom < f.top + 4)
                f.bottom = (int16_t)(f.top + 4);
            AjouteListeHandles(&f, liste);
        }
        return false;
    }
    const int32_t avant = GetNbListeHandles(liste);
    if (o.ancreX)
        RectsFenetreDepuisPosition(doc, &r, (int16_t)(EchelleResolution(o.fin - o.debut) / 32), liste);
    else
        RectPartitionVersRectsFenetre(doc, &r, liste);
    return GetNbListeHandles(liste) > avant;
}

// A negative x0 means no particular system and falls back on the single rectangle above. The
// result is false in every case; the list's count is the answer.
Boolean RectsFenetreGraphiqueSysteme(SDoc *doc, PorteeHdl portee, int16_t i, int32_t x0, Handle liste)
{
    if (x0 < 0)
        return RectsFenetreGraphique(doc, portee, i, false, liste);
    const ObjetGraphique *p = GetGraphique(portee, i);
    if (!p || !liste)
        return false;
    const ObjetGraphique o = *p;
    const AncreObjet ancre = AncreGraphique(&o);
    Rect f = {0, 0, 0, 0};
    CalculeRectAncreFenetre(doc, portee, x0, &ancre, o.decalageDebut, o.decalageFin, o.ancreX,
                            &f);
    // f starts at zero and stays so when the object has no place on this system. A rectangle flat
    // in one direction only is still kept.
    if (f.right != f.left || f.bottom != f.top)
        AjouteListeHandles(&f, liste);
    return false;
}

void DessineGraphiquesPortee(PorteeHdl portee, const Rect *miseAJour, int32_t x0, int32_t t0, int32_t t1,
                             int16_t couche)
{
    const int16_t n = GetNbGraphiques(portee);
    if (n == 0)
        return;
    SDoc *doc = DocumentDe(portee);
    Handle liste = NewListeHandles();
    if (!liste)
        return;
    for (int16_t i = 0; i < GetNbGraphiques(portee); i++) {
        const ObjetGraphique *o = GetGraphique(portee, i);
        // Layer 2 stands for all layers; other values must match the object's own.
        if (couche != 2 && o->couche != couche)
            continue;
        int32_t debut, fin;
        GetTempsGraphique(portee, o, &debut, &fin);
        // Keeps objects that start within the segment, both ends included, or that started earlier
        // and still reach t0. For 100 to 200, an object spanning 50 to 100 is drawn and one
        // spanning 50 to 99 is not.
        if (!((debut >= t0 && debut <= t1) || (debut < t0 && fin >= t0)))
            continue;
        // Only free objects in the drawn state are handled here; those tied to a mark carry its id
        // and are passed over.
        if (o->id != 0 || o->etatCache != 0)
            continue;
        // One list serves the whole loop; emptied here, its count speaks for this object alone.
        RetailleHandle(liste, 0);
        RectsFenetreGraphiqueSysteme(doc, portee, i, x0, liste);
        if (GetNbListeHandles(liste) < 1)
            continue;
        Rect r = *GetElementListeHandles(liste, 0);
        Rect inter;
        if (miseAJour && !SectRect(&r, miseAJour, &inter))
            continue;
        // Fetched again rather than reusing o, because drawing needs a writable object in which to
        // keep its decoded image.
        DessineGraphique(&r, GetGraphique(portee, i));
    }
    DisposeHandleMem(liste);
}

// Passes straight through with the times made signed; passe becomes the layer, so 2 draws them
// all.
void DessineObjetsGraphiquesPortee(PorteeHdl portee, const Rect *clip, int32_t x, uint32_t debut, uint32_t fin,
                                   int16_t passe)
{
    DessineGraphiquesPortee(portee, clip, x, (int32_t)debut, (int32_t)fin, passe);
}
