// Drawing graphic objects: pictures and decoded images in their window
// rectangle, line objects with their styles and end caps, the layer pass
// of a staff segment, window rectangles and the handles of line objects.
#include "BreLiaisonCoule.h"
#include "SGRAPHIXDessin.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "ColorManager.h"
#include "Memory.h"
#include "Polygons.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SGRAPHIX.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"
#include "TeloTypes.h"
#include "BreDossiers.h"
#include "BreProgression.h"

#include <unistd.h>
#include <cstdio>

#include <cmath>
#include <cstring>

// 33 is QuickDraw's standard number for black. The other value is the side of the square that
// GetTailleGraphique reports when no real size is known.
enum { kCouleurNoire = 33, kTailleRepli = 32 };
static const char kNomFichierImages[] = "RadeRedo.rsr";

// A negative number means that no picture file is open. The flag below records that the search has
// been made, whatever its outcome, so the disk is looked at once at most.
static int16_t sFichierImages = -1;
static Boolean sFichierImagesCherche;

// Marking the search as done keeps OuvreFichierImages from later replacing the file given here.
// With a negative number, built-in pictures are drawn as the crossed frame.
void SetFichierImagesGraphiques(int16_t refNum)
{
    sFichierImages = refNum;
    sFichierImagesCherche = true;
}

// The built-in picture file of the installation, opened on first use and
// kept open; the current resource file is kept.
static void OuvreFichierImages(void)
{
    if (sFichierImagesCherche)
        return;
    // Set before the attempt, so that a missing file is not looked for again at each drawing.
    sFichierImagesCherche = true;
    char chemin[1024];
    // snprintf returns the length it needed, so a result of 1024 or more means a cut path. A
    // negative error result becomes a huge value through the cast and is refused by the same test.
    if ((size_t)snprintf(chemin, sizeof chemin, "%sRsrc/%s", GetDossierInstallation(), kNomFichierImages) >=
            sizeof chemin ||
        access(chemin, R_OK) != 0)
        return;
    const int16_t avant = CurResFile();
    sFichierImages = OpenResFile(chemin);
    // OpenResFile makes the file it opens the current one, so the previous file has to be put
    // back.
    UseResFile(avant);
}

int16_t GetFichierImagesGraphiques(void)
{
    OuvreFichierImages();
    return sFichierImages;
}

// The built-in picture of that id, or null when the picture file is not
// open or lacks it. The current resource file is kept.
static Handle GetPictureInterne(int16_t id, Handle *tpic)
{
    // Cleared first, so that the caller reads null on each early return and when the picture has
    // no companion resource.
    if (tpic)
        *tpic = nullptr;
    OuvreFichierImages();
    if (sFichierImages < 0)
        return nullptr;
    const int16_t avant = CurResFile();
    UseResFile(sFichierImages);
    // Get1Resource searches the current file only, hence the switch around these calls. The
    // handles belong to the Resource Manager: callers read them and must not dispose of them.
    Handle pict = Get1Resource(TELO_FOURCC('P', 'I', 'C', 'T'), id);
    if (pict && tpic)
        *tpic = Get1Resource(TELO_FOURCC('T', 'p', 'i', 'c'), id);
    UseResFile(avant);
    return pict;
}

// Stands in for a picture that cannot be shown: a frame with both diagonals. Right and bottom lie
// just outside a QuickDraw rectangle, hence the - 1.
static void DessineRepli(const Rect *r)
{
    _FrameRect(r);
    _MoveTo(r->left, r->top);
    _LineTo(r->right - 1, r->bottom - 1);
    _MoveTo(r->right - 1, r->top);
    _LineTo(r->left, r->bottom - 1);
}

// Decodes on first need and keeps the result in the object. The rotation is applied while
// decoding, so a new angle shows only once the cache has been emptied. After a failed decoding the
// cache stays null and the next call tries again.
static GrafPtr CacheImage(ObjetGraphique *o)
{
    if (!o->cache && o->donnees)
        o->cache = ConvertitImageOffscreen(o->genre, o->donnees, 0, o->rotation);
    return (GrafPtr)o->cache;
}

// Rounds the thickness to a whole number, halves away from zero: 2.5 gives 3, while 0.4 gives 0
// and is then raised to 0.1 so that the line doesn't vanish. The cap style goes back to 0
// afterwards, but the pen keeps the new size.
void DessineTraitEpais(float h0, float v0, float h1, float v1, float epaisseur)
{
    float e = epaisseur >= 0 ? std::floor(epaisseur + 0.5f) : std::ceil(epaisseur - 0.5f);
    if (e < 0.1f)
        e = 0.1f;
    FPenSize(e, e);
    FSetLineCap(2);
    FMoveTo(h0, v0);
    FLineTo(h1, v1);
    FSetLineCap(0);
}

// Unlike DessineTraitEpais, this keeps a fractional thickness as it is; only the minimum of 0.1 is
// the same.
static void TraitBout(float h0, float v0, float h1, float v1, float epaisseur)
{
    FPenSize(epaisseur < 0.1f ? 0.1f : epaisseur, epaisseur < 0.1f ? 0.1f : epaisseur);
    FSetLineCap(2);
    FMoveTo(h0, v0);
    FLineTo(h1, v1);
    FSetLineCap(0);
}

// Draws one end of a line. dh and dv run from the line's start to its end for both ends, and fin
// tells which end p is. Only the arrow, kind 4, changes p, so the caller must draw the line itself
// after its ends, from the points as they come back.
void DessineBoutLigneGraphique(Boolean fin, int32_t extremite, Point *p, int16_t epaisseur, int16_t crochet,
                               int16_t dh, int16_t dv)
{
    if (!p)
        return;
    // A line of no length counts as running to the right, which avoids a division by zero.
    float uh = 1, uv = 0;
    const float l = std::sqrt((float)dh * dh + (float)dv * dv);
    if (l > 0) {
        uh = dh / l;
        uv = dv / l;
    }
    // The direction turned by a quarter. For a line running right it is (0, 1), which is downwards
    // since v grows down: kind 1 thus hooks upwards, kind 2 downwards, and kind 3 goes both ways.
    const float ph = -uv, pv = uh;
    const float h = p->h, v = p->v, t = epaisseur, k = crochet;
    switch (extremite) {
    // The stroke begins half a thickness on the far side of the line, so that the corner is filled
    // out to the line's outer edge.
    case 1:
        TraitBout(h + t / 2 * ph, v + t / 2 * pv, h - k * ph, v - k * pv, t);
        break;
    case 2:
        TraitBout(h - t / 2 * ph, v - t / 2 * pv, h + k * ph, v + k * pv, t);
        break;
    case 3:
        TraitBout(h - k * ph, v - k * pv, h + k * ph, v + k * pv, t);
        break;
    case 4: {
        const float a = 4.0f * t;
        // Points from the tip into the line, so it is reversed at the end of the line.
        const float sh = fin ? -uh : uh, sv = fin ? -uv : uv;
        // Offsets from the tip to one rear corner, then from that corner to the other. At the
        // start of a line running right with t = 2, a is 8: the corners lie at (8, 4) and (8, -4)
        // from the tip, in h and v.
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
        // Pulls the end back to just inside the arrow's base, so that a thick line doesn't show
        // beyond the tip. With a = 8 the move is 7.76, cut to 7.
        p->h = (int16_t)(p->h + (int32_t)(0.97f * a * sh));
        p->v = (int16_t)(p->v + (int32_t)(0.97f * a * sv));
        break;
    }
    default:
        break;
    }
}

static void DessineLigne(const Rect *r, const ObjetGraphique *o)
{
    SetForeColor(o->couleur);
    FPenSizeResolution(72, o->epaisseur, o->epaisseur);
    // The line runs from the left edge to the right edge of the rectangle; the height of each end
    // is measured from this middle.
    const float m = (r->top + r->bottom) / 2.0f;
    // A Point is initialised with v first, then h.
    Point p1 = {(int16_t)(m + EchelleResolutionFloat(o->decalagesY[0])), r->left};
    Point p2 = {(int16_t)(m + EchelleResolutionFloat(o->decalagesY[1])), r->right};
    // Taken before the ends are drawn, because an arrow moves its point and both ends need the
    // direction of the whole line.
    const int16_t dh = (int16_t)(p2.h - p1.h), dv = (int16_t)(p2.v - p1.v);
    const int16_t t = (int16_t)EchelleResolutionFloat(o->epaisseur);
    const int16_t k = (int16_t)EchelleResolutionFloat(o->longueurCrochet);
    DessineBoutLigneGraphique(false, o->extremites[0], &p1, t, k, dh, dv);
    DessineBoutLigneGraphique(true, o->extremites[1], &p2, t, k, dh, dv);
    _MoveTo(p1.h, p1.v);
    const int32_t e = EchelleResolution(o->epaisseur);
    // Arc mode for each of the styles 4 to 7, indexed by the style minus 4.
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
        // The control point is an offset from the middle between the two ends, as they stand after
        // any arrow has pulled them in.
        DessineArcLiaison(kModesArc[o->styleTrait - 4], p1.h, p1.v, p2.h, p2.v,
                          (int16_t)((p1.h + p2.h) / 2 + EchelleResolution(o->courbe[0])),
                          (int16_t)((p1.v + p2.v) / 2 + EchelleResolution(o->courbe[1])),
                          (int16_t)EchelleResolution(8 * o->epaisseur), 1.0f);
        FPenSizeResolution(72, o->epaisseur, o->epaisseur);
        break;
    default:
        break;
    }
    // Leaves black and a normal pen for whatever is drawn next.
    ForeColor(kCouleurNoire);
    PenNormal();
}

// A vector picture in the object's colour: an index of the application's
// colour table, as the colour grid gives it and as lines take it (0 keeps
// the picture's own colours).
static void DessinePictCouleurObjet(Handle pict, const Rect *r, const ObjetGraphique *o)
{
    if (o->couleur <= 0) {
        DessinePict2IndexCouleur(pict, r, 0, (float)o->rotation);
        return;
    }
    RGBColor couleur;
    CvtIndexEnRGB(o->couleur, &couleur);
    DessinePict2Couleur(pict, r, &couleur, (float)o->rotation);
}

// The object's own data goes first: when there is any, the line test and the built-in picture id
// are not consulted. Data of an unknown kind, or an image that fails to decode, gives the crossed
// frame.
void DessineGraphique(const Rect *r, ObjetGraphique *o)
{
    if (!r || !o)
        return;
    if (o->effaceFond)
        EffaceRectBlanc(r);
    if (o->donnees) {
        if (EstGraphiqueBitmap(o->genre)) {
            GrafPtr cache = CacheImage(o);
            if (cache)
                DessineOffscreenRect(cache, r);
            else
                DessineRepli(r);
        } else if (EstGraphiqueVectoriel(o->genre)) {
            DessinePictCouleurObjet(o->donnees, r, o);
        } else {
            DessineRepli(r);
        }
        return;
    }
    // Must come before the lookup below, since a line also carries a picture id, 999, that would
    // otherwise be searched for in the picture file.
    if (EstLigneGraphique(o)) {
        DessineLigne(r, o);
        return;
    }
    Handle pict = GetPictureInterne(o->idImage, nullptr);
    if (pict)
        DessinePictCouleurObjet(pict, r, o);
    else
        DessineRepli(r);
}

// Reads the frame from the picture's header: after two size bytes come top, left, bottom and
// right, as big-endian words, 10 bytes in all. A frame of 10, 20, 110, 220 gives 200 wide by 100
// high. On failure taille is left untouched.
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

// Gives the natural size as a rectangle with its corner at 0, 0. With valid pointers, a false
// result still leaves a usable 32 x 32 square in taille. For a bitmap the call may decode the
// image and fill its cache.
Boolean GetTailleGraphique(ObjetGraphique *o, Rect *taille)
{
    if (!o || !taille)
        return false;
    _SetRect(taille, 0, 0, kTailleRepli, kTailleRepli);
    if (o->donnees) {
        if (EstGraphiqueBitmap(o->genre)) {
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
    // The companion resource, when present, wins over the picture's own frame; its first two
    // big-endian words are taken as width and height.
    if (tpic && GetTailleHandle(tpic) >= 4) {
        const uint8_t *b = (const uint8_t *)*tpic;
        _SetRect(taille, 0, 0, (int16_t)(b[0] << 8 | b[1]), (int16_t)(b[2] << 8 | b[3]));
        return true;
    }
    return CadrePicture(pict, taille);
}

// Refits haut and bas to the line while keeping it in place: the end offsets count from the middle
// of the box, so they are corrected by the middle's shift. With a box of 0 to 40 and offsets 10
// and 30, the ends are at 30 and 50; the box becomes 30 to 50, its middle goes from 20 to 40, and
// the offsets become -10 and 10.
void NormaliseLigneGraphique(ObjetGraphique *o)
{
    if (!o)
        return;
    const int32_t m = (o->haut + o->bas) / 2;
    int32_t y1, y2;
    if (o->styleTrait >= 4 && o->styleTrait <= 7) {
        // For arcs the box only grows, just enough to take in the height of the control point.
        const int32_t c = m + o->courbe[1];
        y1 = o->haut < c ? o->haut : c;
        y2 = o->bas > c ? o->bas : c;
    } else {
        y1 = m + o->decalagesY[0];
        y2 = m + o->decalagesY[1];
        // Makes room for hooks: the box gains 10 above and 10 below, whichever end is the higher.
        if (o->extremites[0] == 1 || o->extremites[0] == 3 || o->extremites[1] == 2) {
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
    // A nearly flat line is made flat and its box opened up around it: a height of 0 gets 2 on
    // each side.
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
    return partition ? DocumentPane((*partition)->document) : nullptr;
}

// The times an object spans; x-anchored objects are turned into times.
void GetTempsGraphique(PorteeHdl portee, const ObjetGraphique *o, int32_t *debut, int32_t *fin)
{
    *debut = o->debut;
    *fin = o->fin;
    if (!o->ancreX)
        return;
    // Positions are scaled from staff size 72 to the score's size before the division by 32, so
    // that the fraction is not lost too early.
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    *debut = PositionXVersTemps(partition, EchelleTaillePortee(partition, o->debut) / 32);
    *fin = PositionXVersTemps(partition, EchelleTaillePortee(partition, o->fin) / 32);
}

// Appends the object's window rectangles to liste. With tous false it adds one at most and returns
// false even then, so the caller has to look at the count; with tous true the result tells whether
// anything was added.
Boolean RectsFenetreGraphique(SDoc *doc, PorteeHdl portee, int16_t i, Boolean tous, Handle liste)
{
    const ObjetGraphique *p = GetGraphique(portee, i);
    if (!p || !liste)
        return false;
    // Works on a copy, because the record sits in a handle that can move during the calls below.
    const ObjetGraphique o = *p;
    const AncreObjet ancre = AncreGraphique(&o);
    LongRect r;
    CalculeRectAncre(portee, &ancre, o.ancreX, o.decalageDebut, o.decalageFin, &r);
    if (!tous) {
        Rect f;
        if (RectPartitionVersFenetre(doc, &r, &f)) {
            // The width comes from the stored positions, in 32nds: at a scale of 1, a difference
            // of 640 gives 20 pixels. The minimums that follow keep a very short or flat object
            // visible.
            if (o.ancreX)
                f.right = (int16_t)(f.left + EchelleResolution(o.fin - o.debut) / 32);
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

// A negative x0 means that no position is imposed, and the ordinary placement is used. The result
// is false in every case; what was found is read from the list.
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
    // The rectangle starts out all zero, so one still without width and height means that the
    // object has no place here.
    if (f.right != f.left || f.bottom != f.top)
        AjouteListeHandles(&f, liste);
    return false;
}

// Draws the free objects of one layer that touch the times t0 to t1; couche 2 takes all layers,
// and a null miseAJour draws without clipping by area.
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
        if (couche != 2 && o->couche != couche)
            continue;
        int32_t debut, fin;
        GetTempsGraphique(portee, o, &debut, &fin);
        // Both bounds count. With t0 = 480 and t1 = 960, an object from 100 to 480 is drawn and
        // one from 100 to 470 is not.
        if (!((debut >= t0 && debut <= t1) || (debut < t0 && fin >= t0)))
            continue;
        // An object with an identifier belongs to a mark and is left out of this pass, as is one
        // whose state is not 0.
        if (o->id != 0 || o->etatCache != 0)
            continue;
        // The same list serves for each object, so it has to be emptied first.
        RetailleHandle(liste, 0);
        RectsFenetreGraphiqueSysteme(doc, portee, i, x0, liste);
        if (GetNbListeHandles(liste) < 1)
            continue;
        Rect r = *GetElementListeHandles(liste, 0);
        Rect inter;
        if (miseAJour && !SectRect(&r, miseAJour, &inter))
            continue;
        // The record is fetched again, since the list may have moved during the placement calls.
        DessineGraphique(&r, GetGraphique(portee, i));
    }
    DisposeHandleMem(liste);
}

void DessineObjetsGraphiquesPortee(PorteeHdl portee, const Rect *clip, int32_t x, uint32_t debut, uint32_t fin,
                                   int16_t passe)
{
    DessineGraphiquesPortee(portee, clip, x, (int32_t)debut, (int32_t)fin, passe);
}

// ---------------------------------------------------------------------------
// Handles of line objects and selection marks

static Rect RectCentre(int32_t x, int32_t y)
{
    Rect r;
    _SetRect(&r, (int16_t)(x - 4), (int16_t)(y - 4), (int16_t)(x + 4), (int16_t)(y + 4));
    return r;
}

// Lays the rectangles end to end as one strip starting at 0, places the handles on it, then
// carries each back to its own rectangle. Slots 0 and 1 are the ends, 2 the hook length and 4 the
// curve. A slot left empty, as 3 is here, means no such handle.
void CalculePoigneesRects(const ObjetGraphique *o, const Rect *rects, int32_t n, Rect poignees[kNbPoigneesLigne])
{
    memset(poignees, 0, sizeof(Rect) * kNbPoigneesLigne);
    if (!o || !rects || n < 1)
        return;
    int32_t largeur = 0;
    for (int32_t k = 0; k < n; k++)
        largeur += rects[k].right - rects[k].left;
    const int32_t gauche = 0, haut = 0, droite = largeur, bas = rects[0].bottom - rects[0].top;
    const int32_t dy0 = EchelleResolution(o->decalagesY[0]), dy1 = EchelleResolution(o->decalagesY[1]);
    // Keeps the 8-pixel handle inside the strip: with a height of 40, a y of 2 becomes 4 and 39
    // becomes 36. In a strip too low for both limits, the bottom one is applied last and wins.
    auto yBout = [&](int32_t dy) {
        int32_t y = (haut + bas) / 2 + dy;
        if (y <= haut + 3)
            y = haut + 4;
        if (y >= bas - 3)
            y = bas - 4;
        return y;
    };
    int32_t y = yBout(dy0);
    _SetRect(&poignees[0], (int16_t)gauche, (int16_t)(y - 4), (int16_t)(gauche + 8), (int16_t)(y + 4));
    y = yBout(dy1);
    _SetRect(&poignees[1], (int16_t)(droite - 8), (int16_t)(y - 4), (int16_t)droite, (int16_t)(y + 4));
    // Hook length: across the line from its middle.
    const double mx = (gauche + droite) / 2.0, my = (haut + bas + dy0 + dy1) / 2.0;
    const double dx = droite - gauche, ddy = dy1 - dy0;
    double l = std::sqrt(dx * dx + ddy * ddy);
    if (l < 1)
        l = 1;
    const double k = EchelleResolution(o->longueurCrochet);
    // The side on which the hook lies, matching DessineBoutLigneGraphique: 1 is below a line
    // running right, -1 above. The start's hook is preferred when both ends could give one.
    double sens = 0;
    if (o->extremites[0] == 2 || o->extremites[0] == 3)
        sens = 1;
    else if (o->extremites[1] == 1)
        sens = -1;
    if (sens != 0) {
        const double ph = -ddy / l * sens, pv = dx / l * sens;
        double px = mx + k * ph, py = my + k * pv;
        // Brings the handle back to a limit along the hook's direction, so that it stays on the
        // perpendicular through the line's middle. For a flat line at 20 in a strip 40 high, a
        // hook of 30 gives 50, which slides back by 10 to 40.
        auto glisse = [&](double limite, bool surX) {
            const double d = surX ? ph : pv;
            if (d == 0)
                return;
            const double t = ((surX ? px : py) - limite) / d;
            px -= t * ph;
            py -= t * pv;
        };
        if (px < gauche)
            glisse(gauche, true);
        else if (px > droite - 8)
            glisse(droite - 8, true);
        if (py < haut)
            glisse(haut, false);
        else if (py > bas)
            glisse(bas, false);
        _SetRect(&poignees[2], (int16_t)px, (int16_t)(py - 4), (int16_t)(px + 8), (int16_t)(py + 4));
    }
    // The curve's handle sits on the box edge towards which the arc bends, not at the control
    // point's own height.
    if (o->styleTrait >= 4 && o->styleTrait <= 7)
        poignees[4] = RectCentre((gauche + droite) / 2 + EchelleResolution(o->courbe[0]), o->courbe[1] >= 0 ? bas : haut);
    // Each handle goes onto the rectangle that holds its centre.
    for (int i = 0; i < kNbPoigneesLigne; i++) {
        Rect &p = poignees[i];
        if (p.right <= p.left)
            continue;
        int32_t cx = (p.left + p.right) / 2;
        const int32_t cy = (p.top + p.bottom) / 2;
        int32_t k2 = 0;
        // With widths of 100 and 60, a centre at 120 falls 20 into the second rectangle. The last
        // rectangle takes whatever lies beyond.
        while (k2 < n - 1 && cx >= rects[k2].right - rects[k2].left) {
            cx -= rects[k2].right - rects[k2].left;
            k2++;
        }
        const int16_t w = (int16_t)(p.right - p.left), h = (int16_t)(p.bottom - p.top);
        p.left = (int16_t)(rects[k2].left + cx - w / 2);
        p.right = (int16_t)(p.left + w);
        p.top = (int16_t)(rects[k2].top + cy - h / 2);
        p.bottom = (int16_t)(p.top + h);
    }
}

// Returns a new list that the caller must dispose of, or null. Rectangles passed in remain the
// caller's; when rects is null they are computed here and released before returning.
Handle CalculePoigneesGraphique(SDoc *doc, PorteeHdl portee, int16_t i, Handle rects)
{
    const ObjetGraphique *o = GetGraphique(portee, i);
    if (!o)
        return nullptr;
    Handle liste = rects;
    if (!liste) {
        liste = NewListeHandles();
        RectsFenetreGraphique(doc, portee, i, true, liste);
    }
    Rect poignees[kNbPoigneesLigne];
    const ObjetGraphique copie = *o;
    CalculePoigneesRects(&copie, liste ? (const Rect *)*liste : nullptr, GetNbListeHandles(liste), poignees);
    if (liste != rects)
        DisposeHandleMem(liste);
    Handle resultat = NewListeHandles();
    // Empty handles are appended like the others, so that a place in the list tells which handle
    // it is; the drawing skips them.
    for (int k = 0; resultat && k < kNbPoigneesLigne; k++)
        AjouteListeHandles(&poignees[k], resultat);
    return resultat;
}

void DessinePoigneesGraphique(SDoc *doc, Handle rects, PorteeHdl portee, int16_t i)
{
    Handle poignees = CalculePoigneesGraphique(doc, portee, i, rects);
    for (int32_t k = 0; k < GetNbListeHandles(poignees); k++) {
        Rect *p = GetElementListeHandles(poignees, k);
        if (p->right > p->left)
            DessineCadreSelectionDiscontinue(doc, p, 0);
    }
    DisposeHandleMem(poignees);
}

// The rectangles come from the record as it stands at the call, so they don't cover a place that
// the object has already left.
void InvalideGraphique(SDoc *doc, PorteeHdl portee, int16_t i)
{
    if (!doc)
        return;
    InvalideMiseEnPageFenetre(doc);
    Handle liste = NewListeHandles();
    if (!liste)
        return;
    RectsFenetreGraphique(doc, portee, i, true, liste);
    InvalideListeHandles(doc, liste);
    DisposeHandleMem(liste);
}

void DessineSelectionGraphiques(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = (*partition)->portees[p];
        // The graphic layer's byte among the staff's drawn layers.
        if (!(*portee)->visible || !(*portee)->couchesDessinees[4] || !GetNbGraphiques(portee))
            continue;
        for (int16_t i = 0; i < GetNbGraphiques(portee); i++) {
            const ObjetGraphique o = *GetGraphique(portee, i);
            // Only state 2 is left out here, whereas DessineGraphiquesPortee skips every state but
            // 0.
            if (!o.selectionne || o.etatCache == 2)
                continue;
            Handle liste = NewListeHandles();
            if (!liste)
                return;
            RectsFenetreGraphique(doc, portee, i, true, liste);
            // A line shows its handles; other objects get a broken frame around each of their
            // rectangles.
            if (EstLigneGraphique(&o))
                DessinePoigneesGraphique(doc, liste, portee, i);
            else
                for (int32_t k = 0; k < GetNbListeHandles(liste); k++)
                    DessineCadreSelectionDiscontinue(doc, GetElementListeHandles(liste, k), 0);
            DisposeHandleMem(liste);
        }
    }
}
