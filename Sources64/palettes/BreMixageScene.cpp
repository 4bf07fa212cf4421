// The full mixer's scene view. One list numbers the bubbles for the
// drawing, the refresh and the clicks (GetPorteeBulle): the mixer staves,
// in live mode without the generated ones, so that a drag always writes to
// the staff whose bubble was dragged.
#include "BreMixageScene.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreClavierEtat.h"
#include "BreMenusPopup.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreMixage.h"
#include "BreMixageComplet.h"
#include "BrePaletteJoue.h"
#include "BrePlayKit.h"
#include "BrePosition.h"
#include "BrePositionEntendue.h"
#include "BreSouris.h"
#include "BreVerrous.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "CopyBits.h"
#include "CourbesParam.h"
#include "DrawText.h"
#include "MenuItems.h"
#include "MouseKeys.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "BreRessources.h"
#include "SDESSIN.h"
#include "SIMAGES.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <cstring>

namespace {

// Curve type codes: in this view Ster stands for the mixer pan, Volu for the volume and Fadr for
// the fader, as the write in AppliquePositionBulle and the fallback in ValeurAxeSansCourbe map
// them.
const uint32_t kCodeSter = TELO_FOURCC('S', 't', 'e', 'r');
const uint32_t kCodeVolu = TELO_FOURCC('V', 'o', 'l', 'u');
const uint32_t kCodeFadr = TELO_FOURCC('F', 'a', 'd', 'r');
const int16_t kMotifFondScene = 1010, kImageAuditeur = 702, kImageBoutonVue = 383;
// Base of ten consecutive images: family f, 0..9, is drawn with image 3000 + f, both in the
// bubbles and in the legend.
const int16_t kImagesFamilles = 3000;
// A bubble's smallest radius: silent, or at the fixed size.
const int16_t kRayonMinBulle = 12;
const int16_t kImageToggleOui = 703, kImageToggleNon = 704, kImageLiveAllume = 705, kImageJauge = 3100;
const int16_t kChaineAireFixe = 502, kChaineLive = 503;

// The one scene shared by the drawing, refresh and click functions. It starts without bubbles or
// background and with the axes on Ster (x) and Volu (y), so live mode first shows the same two
// quantities as the ordinary mode.
SceneMixage sScene = {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0, nullptr, 0, kCodeSter, kCodeVolu, {0, 0, 0, 0}, nullptr};
Boolean sAireFixe = false, sLive = false;
// The document whose staves the bubbles stand for; null before the first draw and after
// LibereSceneMixage. It is compared with the document asked for to decide whether the bubbles must
// be rebuilt.
SDoc *sDocument = nullptr;
// The toggles (fixed size, live), the overload flag, the live indicator.
Rect sToggles[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
// sSature is the overload state the gauge was last painted with, so the gauge is painted again
// only when it flips. sClignote is the phase of the live toggle's blink.
Boolean sSature = false, sClignote = false;
// Tick count before which the live toggle is not drawn again by DessineBulles.
uint32_t sProchainClignotement = 0;
// The family legend in place of the stage.
Boolean sLegende = false;
// The live axes' labels (y, x) as last drawn, the family button.
Rect sAxes[2] = {{0, 0, 0, 0}, {0, 0, 0, 0}};
// Empty while the button is not shown. The click and help tests rely on this: a point never falls
// in an empty rectangle.
Rect sFamilles = {0, 0, 0, 0};
const int16_t kMenuAxe = 323, kChaineAucune = 257, kChaineBoutonFamilles = 723;

// The staff's points of one curve type from debut to fin, both included,
// deleted: the part of an earlier take the drag has passed over. Nothing is
// kept at the edges (the new point follows at once).
void EffacePointsCourbe(PorteeHdl U, uint32_t code, uint32_t debut, uint32_t fin)
{
    // A staff without a curve of this type has nothing to delete, and the lock is then never
    // taken.
    const int16_t i = GetIndexCourbeParam(U, code);
    if (i < 0)
        return;
    // The player reads the curves meanwhile.
    EntreSectionLecteur();
    // Runs from the last point down, so a deletion does not shift the points still to be visited.
    // The curve is fetched again on each pass, which keeps no pointer to the points across a
    // deletion.
    for (int32_t k = GetCourbeParam(U, i)->nbPoints - 1; k >= 0; k--) {
        const CourbeParam *c = GetCourbeParam(U, i);
        const uint32_t t = ((const PointCourbe *)*c->points)[k].temps;
        if (t >= debut && t <= fin)
            SupprimePointCourbe(U, i, k);
    }
    SortSectionLecteur();
}


// SectRect's result rectangle is dropped, as callers need just the yes or no. Rectangles that
// merely touch, and empty ones, do not meet, so a bubble with no previous position collides with
// nothing through it.
Boolean Rencontre(const Rect &a, const Rect &b)
{
    Rect r;
    return SectRect(&a, &b, &r);
}

// An empty rectangle adds nothing. Without the two tests a cleared previous position {0, 0, 0, 0}
// would stretch the union to the window's origin and make distant bubbles seem to overlap.
Rect Union(const Rect &a, const Rect &b)
{
    if (EmptyRect(&a))
        return b;
    if (EmptyRect(&b))
        return a;
    Rect r;
    _UnionRect(&a, &b, &r);
    return r;
}

// Axis values run from 0 to 1000 whatever the curve type; anything outside is brought to the
// nearer end.
int32_t Limite1000(int32_t v) { return v < 0 ? 0 : v > 1000 ? 1000 : v; }

Boolean Egaux(const Rect &a, const Rect &b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// The value of an axis without a curve: the pan or the volume on 0..1000,
// 500 for another type.
int32_t ValeurAxeSansCourbe(PorteeHdl T, uint32_t code)
{
    // The settings run 0..127 and are scaled with the fraction dropped: 127 gives 1000, 64 gives
    // 503.
    if (code == kCodeSter)
        return GetPanoramiqueMixage(T) * 1000 / 127;
    if (code == kCodeVolu)
        return GetVolumeMixage(T) * 1000 / 127;
    return 500;
}

// While the document plays, the curve's value counts if it lies in 0..1000; any other result means
// falling back on the mixer setting. When stopped, the curve is not consulted.
int32_t ValeurAxe(PorteeHdl T, uint32_t code, Boolean joue)
{
    if (joue) {
        const int32_t v = GetValeurMixage(T, code);
        if (v >= 0 && v <= 1000)
            return v;
    }
    return ValeurAxeSansCourbe(T, code);
}

PartitionHdl PartitionScene(SDoc *doc) { return doc ? doc->partitionCourante : nullptr; }

// The single test of what gets a bubble. In live mode a staff with a non-zero `dependance` is left
// out, so switching the mode can change both the number of bubbles and the staff behind an index.
Boolean EstPorteeScene(PorteeHdl p)
{
    return p && EstPorteeMixage(p) && (!sLive || (*p)->dependance == 0);
}

// Selection wins over everything, then a staff switched off is grey whatever its level. Otherwise
// the colour goes from white at level 0 to yellow below 128, then from orange to red as green
// falls: level 128 gives green 127 * 256 = 32512, level 255 gives 0.
void CouleurBulle(const Bulle &b, RGBColor *c)
{
    const Boolean selectionnee = b.portee && (*b.portee)->selectionMixage;
    if (selectionnee)
        *c = b.joue ? RGBColor{0, 53248, 65535} : RGBColor{0, 32768, 53248};
    else if (!b.joue)
        *c = RGBColor{36864, 36864, 36864};
    else if (b.niveau == 0)
        *c = RGBColor{65535, 65535, 65535};
    else if (b.niveau < 128)
        *c = RGBColor{65535, 65535, 0};
    else
        *c = RGBColor{65535, (uint16_t)(((255 - b.niveau) * 256) & 0xFFFF), 0};
}

} // namespace

SceneMixage *GetSceneMixage(void) { return &sScene; }

// Stores the two modes and draws nothing. The toggles belong to the offscreen background, so they
// show the change once that background is drawn again.
void SetModesSceneMixage(Boolean aireFixe, Boolean live)
{
    sAireFixe = aireFixe;
    sLive = live;
}

// The stage is the middle 80 percent of the area. For an area 500 wide starting at 0, the centre
// is 250 and the stage runs from 50 to 450. The scales are taken from the rounded edges, here 400
// * 0.001 = 0.4 pixel per unit, so value 1000 falls on the stage's far edge.
void CalculeSceneMixage(const Rect *zone, Rect *scene, float *sx, float *sy)
{
    const float cx = (zone->left + zone->right) / 2.0f, cy = (zone->top + zone->bottom) / 2.0f;
    const float w = (float)(zone->right - zone->left), h = (float)(zone->bottom - zone->top);
    scene->left = (int16_t)(cx - 0.4f * w);
    scene->top = (int16_t)(cy - 0.4f * h);
    scene->right = (int16_t)(cx + 0.4f * w);
    scene->bottom = (int16_t)(cy + 0.4f * h);
    *sx = (scene->right - scene->left) * 0.001f;
    *sy = (scene->bottom - scene->top) * 0.001f;
}

// Y grows downwards, so a louder staff stands lower on the stage, nearer the listener's picture
// drawn beneath it. Note the Point order: vertical first, then horizontal.
Point PointSceneMixage(const SceneMixage *s, int32_t X, int32_t Y)
{
    return Point{(int16_t)(s->scene.top + Y * s->sy), (int16_t)(s->scene.left + X * s->sx)};
}

// The inverse of PointSceneMixage. A point off the stage gives the value of the nearest edge, and
// a stage without width or height gives 0 instead of dividing by zero.
void ValeursPointSceneMixage(const SceneMixage *s, Point pt, int32_t *X, int32_t *Y)
{
    *X = s->sx > 0 ? Limite1000((int32_t)((pt.h - s->scene.left) / s->sx)) : 0;
    *Y = s->sy > 0 ? Limite1000((int32_t)((pt.v - s->scene.top) / s->sy)) : 0;
}

// Bubble k is the k-th staff that passes EstPorteeScene, not staff k of the score: if staff 1 of
// three is not a mixer staff, bubble 1 is staff 2. Null means no such bubble, no document or no
// current score.
PorteeHdl GetPorteeBulleDocument(SDoc *doc, int16_t k)
{
    PartitionHdl partition = PartitionScene(doc);
    if (!partition || k < 0)
        return nullptr;
    int16_t n = 0;
    for (int16_t j = 0; j < (*partition)->nbPortees; j++) {
        PorteeHdl p = GetPortee(partition, j);
        if (EstPorteeScene(p) && n++ == k)
            return p;
    }
    return nullptr;
}

// Counts by asking for bubbles until none is left, so the count and the numbering cannot disagree.
// A null document gives 0.
int16_t CompteBullesDocument(SDoc *doc)
{
    int16_t n = 0;
    while (GetPorteeBulleDocument(doc, n))
        n++;
    return n;
}

// The dialog is ignored; the index refers to the document last drawn, so it must not be used for
// another document before DessineZoneScene has run.
PorteeHdl GetPorteeBulle(DialogPtr, int16_t k) { return GetPorteeBulleDocument(sDocument, k); }

// Drops the old bubbles, recomputes the stage and allocates n zeroed ones: no staff, no name and
// empty previous rectangles until MetAJourBulle fills them. When the allocation fails the count
// stays 0, so the loops over the bubbles do nothing. The background is left to DessineFondScene.
Boolean PrepareBullesScene(const Rect *zone, int16_t n)
{
    free(sScene.bulles);
    sScene.bulles = nullptr;
    sScene.nbBulles = 0;
    sScene.zone = *zone;
    CalculeSceneMixage(zone, &sScene.scene, &sScene.sx, &sScene.sy);
    if (n <= 0)
        return true;
    sScene.bulles = (Bulle *)calloc((size_t)n, sizeof(Bulle));
    if (!sScene.bulles)
        return false;
    sScene.nbBulles = n;
    return true;
}

// Frees the bubbles and the background and forgets the document, which makes the next
// DessineZoneScene build everything again. The modes and the axis codes are kept.
void LibereSceneMixage(void)
{
    free(sScene.bulles);
    sScene.bulles = nullptr;
    sScene.nbBulles = 0;
    if (sScene.fond)
        LibereOffscreen(&sScene.fond);
    sScene.fond = nullptr;
    sDocument = nullptr;
}

// Brings one bubble up to date in order: level, radius, position, then name. It draws nothing; it
// sets `sale` when the bubble must be drawn again, which DessineBulles then acts on. An index out
// of range or a null staff is ignored.
void MetAJourBulleNiveaux(Boolean joue, PorteeHdl T, int16_t k, Boolean reconstruit, const int16_t *niveaux)
{
    if (k < 0 || k >= sScene.nbBulles || !T)
        return;
    Bulle &b = sScene.bulles[k];
    b.portee = T;
    b.famille = FamilleSon(T);
    // The loudest of the four levels drives the bubble; it stays 0 when the document is not
    // playing or no levels are given.
    int16_t L = 0;
    if (joue && niveaux)
        for (int i = 0; i < 4; i++)
            L = niveaux[i] > L ? niveaux[i] : L;
    int16_t r;
    // Fixed size: any non-zero level makes DessineBulles draw the family picture, so 64 keeps that
    // picture for silent staves too. The bubble is marked just once, when it enters this mode.
    if (sAireFixe) {
        if (b.niveau != 64)
            b.sale = 1;
        b.niveau = 64;
        r = kRayonMinBulle;
    } else {
        // -1 means the radius is still to be computed from the level.
        r = -1;
        // A louder level is taken at once; otherwise the shown level sinks by 8 per call, so 20
        // goes to 12, 4, then 0. Passing between zero and non-zero marks the bubble because it
        // changes from a plain disc to the family picture.
        if (b.niveau < L) {
            if (b.niveau == 0)
                b.sale = 1;
            b.niveau = L;
        } else if (b.niveau >= 1) {
            b.niveau = (int16_t)(b.niveau - 8);
            if (b.niveau < 1) {
                b.niveau = 0;
                b.sale = 1;
                r = kRayonMinBulle;
            }
        }
        if (r < 0) {
            // Radius from the level, capped at 32: level 100 gives 100 * 64 / 200 = 32, halved to
            // 16; level 200 or more gives 32. Levels up to 81 give 12 or less and end at the
            // minimum.
            const int16_t q = (int16_t)(b.niveau * 64 / 200);
            r = (int16_t)((q < 64 ? q : 64) / 2);
        }
        // A staff is never smaller than a singer of the singing stage at
        // its smallest (24 pixels wide), whatever its level.
        if (r < kRayonMinBulle)
            r = kRayonMinBulle;
    }
    int32_t X, Y;
    // In live mode the position follows the curve types chosen for the axes; otherwise x is the
    // pan and y the volume, whatever the axis codes say.
    if (sLive) {
        X = ValeurAxe(T, sScene.codeX, joue);
        Y = ValeurAxe(T, sScene.codeY, joue);
    } else {
        X = GetPanoramiqueMixage(T) * 1000 / 127;
        Y = GetVolumeMixage(T) * 1000 / 127;
    }
    // The bubble is a square of side 2r centred on the point, so its centre can be found again
    // from the rectangle, as the drag and the labels do.
    const Point c = PointSceneMixage(&sScene, X, Y);
    b.bulle = Rect{(int16_t)(c.v - r), (int16_t)(c.h - r), (int16_t)(c.v + r), (int16_t)(c.h + r)};
    if (reconstruit) {
        // A name is cut at 255 bytes. The buffer is zeroed first, so copying the whole width of
        // the field leaves zeros after a short name. A nameless staff gets "[...]", whose 6 bytes
        // include the terminator.
        char nom[512] = {0};
        GetNomPortee(T, nom);
        nom[255] = 0;
        memcpy(b.nom, nom[0] ? nom : "[...]", nom[0] ? sizeof b.nom : 6);
        b.nom[sizeof b.nom - 1] = 0;
        b.sale = 1;
    } else if (!Egaux(b.bulle, b.bullePrec)) {
        b.sale = 1;
    }
    // The staff's own plays switch, unlike the parameter `joue`, which says whether the document
    // is being played.
    b.joue = (*T)->lectureActive ? 1 : 0;
}

// Reads the playback levels only while the document plays; otherwise the zeros let the bubble sink
// to silence over the next calls.
void MetAJourBulle(DialogPtr, Boolean joue, PorteeHdl T, int16_t k, Boolean reconstruit)
{
    int16_t v[4] = {0, 0, 0, 0};
    if (joue)
        GetNiveauxLectureDocument(T, v);
    MetAJourBulleNiveaux(joue, T, k, reconstruit, v);
}

// The first label placed before i that label i's rectangle meets, -1 for
// none.
static int16_t EtiquetteRencontree(const Bulle *bulles, int16_t i)
{
    // Compares with earlier labels only: those are already placed and do not move again, so the
    // order of the bubbles is the priority of their labels.
    for (int16_t j = 0; j < i; j++)
        if (Rencontre(bulles[i].etiquettePlacee, bulles[j].etiquettePlacee))
            return j;
    return -1;
}

void ResoutEtiquettesBulles(Bulle *bulles, int16_t n)
{
    // The first label keeps its natural place; each later one is moved until it meets none of
    // those before it.
    for (int16_t i = 1; i < n; i++) {
        Bulle &b = bulles[i];
        // `anneau` is the ring's distance, `k` the position along it and `etape` the side tried
        // next. Ring 1 tries (10, 0) then (0, -5); ring 2 tries (0, -10) and (20, 0), then with k
        // = 1 (-10, -10), (10, -10) and (20, -5). No offset goes downwards.
        int16_t anneau = 1, k = 0, etape = 0;
        for (;;) {
            if (EtiquetteRencontree(bulles, i) < 0)
                break;
            int16_t dh = 0, dv = 0;
            switch (etape) {
            case 0: dh = (int16_t)(10 * anneau); dv = (int16_t)(-5 * k); etape = 1; break;
            case 1: dh = (int16_t)(-10 * k); dv = (int16_t)(-5 * anneau); etape = 2; break;
            case 2: dh = (int16_t)(10 * k); dv = (int16_t)(-5 * anneau); etape = 3; break;
            case 3: dh = (int16_t)(10 * anneau); dv = (int16_t)(-5 * k); etape = 4; break;
            default:
                // All sides were tried for this k: go one step along the ring, or to the next ring
                // once k reaches its number. The zero offset of this pass puts the label back at
                // its natural place, where it still collides, so the search goes on.
                if (++k >= anneau) {
                    anneau++;
                    k = 0;
                }
                etape = 1;
                break;
            }
            // After ring 9 the label returns to its natural place, from which the loop below moves
            // it down.
            if (anneau > 9) {
                b.etiquettePlacee = b.etiquette;
                break;
            }
            // Offsets count from the natural place, not from the last attempt, so they do not add
            // up.
            b.etiquettePlacee = b.etiquette;
            _OffsetRect(&b.etiquettePlacee, dh, dv);
        }
        // No free place on the rings: below every label it meets. Each
        // step leaves one label above for good, so this ends.
        for (int16_t j = EtiquetteRencontree(bulles, i); j >= 0; j = EtiquetteRencontree(bulles, i))
            _OffsetRect(&b.etiquettePlacee, 0, (int16_t)(bulles[j].etiquettePlacee.bottom + 1 - b.etiquettePlacee.top));
    }
}

// Font, face and size must match those DessineBulles sets before drawing the names, or the
// measured boxes would not fit the text. The text is measured in the current port, which the
// callers have set to the window.
void PlaceEtiquettesBulles(DialogPtr)
{
    TextFont(3);
    TextFace(0);
    TextSize(10);
    for (int16_t i = 0; i < sScene.nbBulles; i++) {
        Bulle &b = sScene.bulles[i];
        const int16_t w = TextWidth(b.nom, 0, (int16_t)strlen(b.nom));
        const int16_t cx = (int16_t)((b.bulle.left + b.bulle.right) / 2), cy = (int16_t)((b.bulle.top + b.bulle.bottom) / 2);
        // The natural place is a 12-pixel-high box centred across the bubble and ending 2 pixels
        // above its middle. For a centre at y = 100 it runs from 86 to 98.
        b.etiquette = Rect{(int16_t)(cy - 14), (int16_t)(cx - w / 2), (int16_t)(cy - 2), (int16_t)(cx + w / 2)};
        b.etiquettePlacee = b.etiquette;
    }
    ResoutEtiquettesBulles(sScene.bulles, sScene.nbBulles);
}

// Clears the flag on the staves that have a bubble. A staff hidden by live mode keeps its
// selection.
void DeselectionneBulles(DialogPtr)
{
    for (int16_t k = 0; k < sScene.nbBulles; k++)
        if (PorteeHdl p = sScene.bulles[k].portee)
            if ((*p)->selectionMixage) {
                (*p)->selectionMixage = 0;
                sScene.bulles[k].sale = 1;
            }
}

// The selection lives in the staff, not in the bubble, so it survives a rebuild of the bubbles.
// The bubble is marked only when the state really changes, which spares a redraw on repeated calls
// such as those of the rubber band.
void SelectionneBulle(DialogPtr, int16_t k, Boolean on)
{
    if (k < 0 || k >= sScene.nbBulles || !sScene.bulles[k].portee)
        return;
    PorteeHdl p = sScene.bulles[k].portee;
    if (((*p)->selectionMixage != 0) != (on != 0)) {
        (*p)->selectionMixage = on ? 1 : 0;
        sScene.bulles[k].sale = 1;
    }
}

Boolean EstBulleSelectionnee(DialogPtr, int16_t k)
{
    return k >= 0 && k < sScene.nbBulles && sScene.bulles[k].portee && (*sScene.bulles[k].portee)->selectionMixage;
}

// Writes one axis value, 0..1000, for one staff. When recording it goes into the curve at time t;
// otherwise into the mixer setting, where types other than volume, pan and fader have no
// counterpart and are ignored. Code 0 is an axis without a type.
void AppliquePositionBulle(DialogPtr dialogue, PorteeHdl U, int32_t t, int32_t precedent, Boolean enregistre,
                           uint32_t code, int32_t valeur)
{
    if (!U || code == 0)
        return;
    if (enregistre) {
        // Deletes what an earlier take left between the last sample and this one: with samples at
        // 1000 and 1400, points 1001 to 1400 go and the one just written at 1000 stays. On the
        // first sample (-1), or when time has gone backwards, nothing is deleted.
        if (precedent >= 0 && precedent < t)
            EffacePointsCourbe(U, code, (uint32_t)precedent + 1, (uint32_t)t);
        FixeValeurMixage(U, code, (uint32_t)(t < 0 ? 0 : t), Limite1000(valeur));
        return;
    }
    // Back to 0..127 with the fraction dropped: 1000 gives 127, 500 gives 63.
    const int16_t v = (int16_t)(Limite1000(valeur) * 127 / 1000);
    if (code == kCodeVolu)
        SetValeurMixage(dialogue, kMixageVolume, U, v, false);
    else if (code == kCodeSter)
        SetValeurMixage(dialogue, kMixagePan, U, v, false);
    else if (code == kCodeFadr)
        SetValeurMixage(dialogue, kMixageFader, U, v, false);
}

// Moves the selected staves by the total offset since the mouse went down, measured from `copie`,
// the bubbles as they were then. Starting from the live bubbles instead would add each offset to
// the previous one. `copie` must hold sScene.nbBulles entries.
void DeplaceBullesScene(DialogPtr dialogue, const Bulle *copie, int16_t dh, int16_t dv, int32_t t,
                        int32_t precedent, Boolean enregistre)
{
    // A zero offset writes nothing. Otherwise a plain click would store rounded values: a pan of
    // 64 becomes 503 on the stage and would come back as 63.
    if (!copie || (dh == 0 && dv == 0))
        return;
    for (int16_t j = 0; j < sScene.nbBulles; j++) {
        PorteeHdl U = copie[j].portee;
        if (!U || !(*U)->selectionMixage)
            continue;
        const Point c = {(int16_t)((copie[j].bulle.top + copie[j].bulle.bottom) / 2 + dv),
                         (int16_t)((copie[j].bulle.left + copie[j].bulle.right) / 2 + dh)};
        // Each bubble is clamped to the stage on its own, so part of a group can stop at an edge
        // while the rest moves on. Since the offset is counted from the start, the group regains
        // its shape when dragged back.
        int32_t X, Y;
        ValeursPointSceneMixage(&sScene, c, &X, &Y);
        if (sLive) {
            if (sScene.codeX)
                AppliquePositionBulle(dialogue, U, t, precedent, enregistre, sScene.codeX, X);
            if (sScene.codeY)
                AppliquePositionBulle(dialogue, U, t, precedent, enregistre, sScene.codeY, Y);
        } else {
            // Outside live mode the values go to the mixer settings even while the document plays;
            // `enregistre` is not looked at.
            SetValeurMixage(dialogue, kMixagePan, U, (int16_t)(X * 127 / 1000), false);
            SetValeurMixage(dialogue, kMixageVolume, U, (int16_t)(Y * 127 / 1000), false);
        }
    }
}

// A square of 21 pixels, 16 in from the area's bottom right corner; the drawing, the click and the
// help share it.
Rect RectBoutonVueScene(const Rect *zone)
{
    return Rect{(int16_t)(zone->bottom - 37), (int16_t)(zone->right - 37), (int16_t)(zone->bottom - 16),
                (int16_t)(zone->right - 16)};
}

void DessineBoutonVueScene(const Rect *zone)
{
    const Rect b = RectBoutonVueScene(zone);
    DessineImage(&b, kImageBoutonVue, true, 100, 100);
}

namespace {

// The ten families, one row each: the family's image and "= its name".
void DessineLegendeScene(const Rect &z)
{
    // Ten equal rows between margins of 16 pixels: an area 352 high gives rows of 32. With rows of
    // 4 pixels or less no height is left for a picture, so nothing is drawn.
    const int16_t pas = (int16_t)((z.bottom - z.top - 32) / 10);
    if (pas <= 4)
        return;
    TextFont(20);
    TextFace(1);
    TextSize(12);
    int16_t y = (int16_t)(z.top + 16);
    for (int16_t f = 0; f < 10; f++) {
        const Rect image = {y, (int16_t)(z.left + 20), (int16_t)(y + pas - 4), (int16_t)(z.left + pas + 12)};
        DessineImage(&image, (int16_t)(kImagesFamilles + f), true, 100, 100);
        char nom[512], ligne[520];
        GetNomFamilleSon(f, nom, sizeof nom);
        snprintf(ligne, sizeof ligne, "= %s", nom);
        ForeColor(kTeloWhiteColor);
        _MoveTo((int16_t)(image.right + 8), (int16_t)((image.top + image.bottom) / 2));
        _DrawText(ligne, 0, (int16_t)strlen(ligne));
        y = (int16_t)(y + pas);
    }
    TextFace(0);
}

// An axis with no type, or with a code that the menu's table does not hold, shows the text for
// none.
const char *NomCodeAxe(uint32_t code, char *nom, int32_t taille)
{
    if (code == 0 || ItemMenuCourbeAxe(code) == 0)
        snprintf(nom, (size_t)taille, "%s", GetChaineApp(kChaineAucune));
    else
        GetNomTypeCourbe(code, nom, taille);
    return nom;
}

} // namespace

// Sets the flag alone. The legend is painted into the background, so the background must be drawn
// again for the change to show.
void SetLegendeScene(Boolean legende) { sLegende = legende ? true : false; }
Boolean EstLegendeScene(void) { return sLegende; }

// At the area's top left, as wide as its caption and pop-up arrow, short
// of the stage's middle (where the title sits).
Rect RectBoutonFamillesScene(void)
{
    // Needs the stage already computed. The text settings of the current port are changed, and the
    // font and size stay changed on return.
    const Rect &z = sScene.zone;
    TextFont(3);
    TextFace(1);
    TextSize(9);
    const char *nom = GetChaineApp(kChaineBoutonFamilles);
    const int16_t w = (int16_t)(TextWidth(nom, 0, (int16_t)strlen(nom)) + 18);
    TextFace(0);
    const int16_t centre = (int16_t)((sScene.scene.left + sScene.scene.right) / 2);
    int16_t fin = (int16_t)(z.left + 8 + (w < 160 ? w : 160));
    if (fin > centre - 40)
        fin = (int16_t)(centre - 40);
    // An empty rectangle means no button: under 30 pixels of width, or under 20 above the stage,
    // where its span from 4 to 18 would not fit.
    if (fin - z.left - 8 < 30 || sScene.scene.top - z.top < 20)
        return Rect{0, 0, 0, 0};
    return Rect{(int16_t)(z.top + 4), (int16_t)(z.left + 8), (int16_t)(z.top + 18), fin};
}

// Item 1 is none and type r of the table is item r + 2, so the first type is item 2. An unknown
// code gives 0, which lets MenuCourbeAxe leave the menu without a check mark.
int16_t ItemMenuCourbeAxe(uint32_t code)
{
    if (code == 0)
        return 1;
    for (int16_t r = 0; r < kNbTypesCourbes; r++)
        if (kTypesCourbes[r].code == code)
            return (int16_t)(r + 2);
    return 0;
}

// The inverse mapping. An item outside the list, such as 0, returns `sinon`, so the axis keeps its
// type.
uint32_t CodeItemMenuCourbeAxe(int16_t item, uint32_t sinon)
{
    if (item == 1)
        return 0;
    if (item >= 2 && item - 2 < kNbTypesCourbes)
        return kTypesCourbes[item - 2].code;
    return sinon;
}

// Under the stage, on the baseline of the L and R letters: the y axis from
// the stage's left edge, the x axis ending at its right edge, each with a
// pop-up arrow.
void GetRectAxeScene(DialogPtr, int16_t axe, Rect *r)
{
    char nom[256], texte[300];
    NomCodeAxe(axe == 1 ? sScene.codeX : sScene.codeY, nom, sizeof nom);
    snprintf(texte, sizeof texte, "%s: %s", axe == 1 ? "X" : "Y", nom);
    TextFont(20);
    TextFace(1);
    TextSize(12);
    int16_t w = (int16_t)(TextWidth(texte, 0, (int16_t)strlen(texte)) + 16);
    // Each label gets at most half the stage less 20 pixels. That leaves 40 free in the middle,
    // where the listener's picture, 32 wide, stands.
    const int16_t moitie = (int16_t)((sScene.scene.right - sScene.scene.left) / 2 - 20);
    if (w > moitie)
        w = moitie > 0 ? moitie : 0;
    TextFace(0);
    // The rectangle ends 4 below the baseline and DessineAxeScene draws the text 4 above its
    // bottom, which puts the text back on this line.
    const int16_t base = (int16_t)(sScene.scene.bottom + 16);
    if (axe == 1)
        *r = Rect{(int16_t)(base - 13), (int16_t)(sScene.scene.right - w), (int16_t)(base + 4), sScene.scene.right};
    else
        *r = Rect{(int16_t)(base - 13), sScene.scene.left, (int16_t)(base + 4), (int16_t)(sScene.scene.left + w)};
}

void DessineAxeScene(DialogPtr dialogue, int16_t axe)
{
    Rect r;
    GetRectAxeScene(dialogue, axe, &r);
    // Stored before the empty test, so a label with no room also stops answering clicks.
    sAxes[axe == 1 ? 1 : 0] = r;
    if (EmptyRect(&r))
        return;
    char nom[256], texte[300];
    NomCodeAxe(axe == 1 ? sScene.codeX : sScene.codeY, nom, sizeof nom);
    snprintf(texte, sizeof texte, "%s: %s", axe == 1 ? "X" : "Y", nom);
    // The label may be narrower than its text, so drawing is clipped to it and the earlier clip is
    // put back afterwards.
    RgnHandle avant = NewRgn();
    GetClip(avant);
    ClipRect(&r);
    TextFont(20);
    TextFace(1);
    TextSize(12);
    const RGBColor cTexte = {53248, 53248, 53248};
    RGBForeColor(&cTexte);
    _MoveTo(r.left, (int16_t)(r.bottom - 4));
    _DrawText(texte, 0, (int16_t)strlen(texte));
    DessineFlechePopup(&r);
    TextFace(0);
    SetClip(avant);
    DisposeRgn(avant);
}

// Returns the chosen type code, or the one passed in when the menu cannot be made or nothing is
// chosen. The items must be inserted in the order ItemMenuCourbeAxe counts: none first, then the
// table.
uint32_t MenuCourbeAxe(DialogPtr dialogue, int16_t axe, uint32_t code)
{
    Rect r;
    GetRectAxeScene(dialogue, axe, &r);
    MenuHandle menu = CreeMenuTemporaire(&r, kMenuAxe);
    if (!menu)
        return code;
    InsereItemMenuUTF(menu, GetChaineApp(kChaineAucune), 999);
    for (int16_t k = 0; k < kNbTypesCourbes; k++) {
        char nom[256] = "";
        GetNomTypeCourbe(kTypesCourbes[k].code, nom, sizeof nom);
        // A type without a name still takes an item; leaving it out would shift all the items
        // after it to the wrong type.
        InsereItemMenuUTF(menu, nom[0] ? nom : " ", 999);
    }
    // The current type checked; the menu opens with its first item at the
    // mouse.
    if (const int16_t coche = ItemMenuCourbeAxe(code))
        CheckItem(menu, coche, true);
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    return CodeItemMenuCourbeAxe(choix, code);
}

// Gives the help text number for the point. The view button comes first because it stays in the
// legend view, where nothing else is tested. Small controls come before the bubbles, and the bare
// stage last.
int16_t AideSceneMixage(const Rect *zone, Point pt)
{
    const Rect vue = RectBoutonVueScene(zone);
    if (_PtInRect(pt, &vue))
        return 257;
    if (sLegende)
        return 264;
    if (_PtInRect(pt, &sToggles[0]))
        return 258;
    if (_PtInRect(pt, &sToggles[1]))
        return 266;
    if (_PtInRect(pt, &sScene.jauge))
        return 260;
    if (sLive && _PtInRect(pt, &sAxes[1]))
        return 261;
    if (sLive && _PtInRect(pt, &sAxes[0]))
        return 262;
    if (_PtInRect(pt, &sFamilles))
        return 263;
    for (int16_t i = 0; i < sScene.nbBulles; i++)
        if (_PtInRect(pt, &sScene.bulles[i].bulle) || _PtInRect(pt, &sScene.bulles[i].etiquettePlacee))
            return 259;
    return _PtInRect(pt, &sScene.scene) ? 255 : 265;
}

// Rebuilds the offscreen background and, as it goes, the rectangles of the controls that ClicScene
// and AideSceneMixage test. A control that is not drawn gets an empty rectangle. sScene.zone and
// sDocument must be set before the call.
void DessineFondScene(DialogPtr dialogue)
{
    const Rect &z = sScene.zone;
    const int16_t w = (int16_t)(z.right - z.left), h = (int16_t)(z.bottom - z.top);
    if (sScene.fond)
        LibereOffscreen(&sScene.fond);
    // When there is no area or no memory the background stays null, and CopieFond and
    // DessineBulles then paint black instead.
    sScene.fond = w > 0 && h > 0 ? CreeOffscreenProfondeur(w, h, 32) : nullptr;
    if (!sScene.fond)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(sScene.fond);
    // Lets the drawing below use window coordinates although the offscreen starts at the area's
    // corner. The origin goes back to 0 before leaving, because the copies to the window use
    // source rectangles counted from 0.
    SetOrigin(z.left, z.top);
    PeintRectMotif(z.left, z.top, &z, kMotifFondScene);
    CalculeSceneMixage(&z, &sScene.scene, &sScene.sx, &sScene.sy);
    if (sLegende) {
        DessineLegendeScene(z);
        // The legend has none of these controls; empty rectangles keep places used by the earlier
        // stage view from answering.
        sScene.jauge = sFamilles = sAxes[0] = sAxes[1] = sToggles[0] = sToggles[1] = Rect{0, 0, 0, 0};
        DessineBoutonVueScene(&z);
        ForeColor(kTeloBlackColor);
        SetOrigin(0, 0);
        _SetPort(avant);
        return;
    }
    Rect ombre = sScene.scene;
    _OffsetRect(&ombre, 8, 8);
    const RGBColor cOmbre = {0, 0, 24576}, cScene = {4096, 8192, 20480}, cLigne = {8192, 16384, 32768};
    RGBForeColor(&cOmbre);
    PaintRect(&ombre);
    RGBForeColor(&cScene);
    PaintRect(&sScene.scene);
    // The stage's grid: fine lines every 16 pixels, coarse every 80.
    RGBForeColor(&cLigne);
    for (int16_t x = sScene.scene.left; x < sScene.scene.right; x = (int16_t)(x + 16)) {
        _MoveTo(x, sScene.scene.top);
        _LineTo(x, (int16_t)(sScene.scene.bottom - 1));
    }
    for (int16_t y = sScene.scene.top; y < sScene.scene.bottom; y = (int16_t)(y + 16)) {
        _MoveTo(sScene.scene.left, y);
        _LineTo((int16_t)(sScene.scene.right - 1), y);
    }
    const RGBColor cBord = {32768, 40960, 53248};
    RGBForeColor(&cBord);
    _FrameRect(&sScene.scene);
    const Rect auditeur = {(int16_t)(sScene.scene.bottom + 2), (int16_t)((sScene.scene.left + sScene.scene.right) / 2 - 16),
                           (int16_t)(sScene.scene.bottom + 34), (int16_t)((sScene.scene.left + sScene.scene.right) / 2 + 16)};
    DessineImage(&auditeur, kImageAuditeur, true, 100, 100);
    // The family menu button at the area's bottom left.
    sFamilles = Rect{0, 0, 0, 0};
    if (sDocument) {
        sFamilles = RectBoutonFamillesScene();
        if (!EmptyRect(&sFamilles))
            DessineBoutonFamillesRect(&sFamilles, &z);
    }
    // Cleared first, as labels are drawn in live mode only and old ones would otherwise stay on
    // record.
    sAxes[0] = sAxes[1] = Rect{0, 0, 0, 0};
    if (!sLive) {
        TextFont(20);
        TextFace(1);
        TextSize(16);
        const RGBColor cLettre = {53248, 53248, 53248};
        RGBForeColor(&cLettre);
        _MoveTo(sScene.scene.left, (int16_t)(sScene.scene.bottom + 16));
        _DrawText("L", 0, 1);
        _MoveTo((int16_t)(sScene.scene.right - TextWidth("R", 0, 1)), (int16_t)(sScene.scene.bottom + 16));
        _DrawText("R", 0, 1);
        TextFace(0);
    } else {
        DessineAxeScene(dialogue, 1);
        DessineAxeScene(dialogue, 0);
    }
    // The master gauge in the left margin.
    sScene.jauge = Rect{0, 0, 0, 0};
    const int16_t hs = (int16_t)(sScene.scene.bottom - sScene.scene.top);
    // The gauge needs 33 pixels of left margin, 33 of stage height and a document. It is at most
    // 128 high, and at that height one pixel is one volume step.
    if (sScene.scene.left - z.left >= 33 && hs >= 33 && sDocument) {
        const int16_t m = (int16_t)((z.left + sScene.scene.left) / 2);
        sScene.jauge = Rect{(int16_t)(sScene.scene.bottom - (hs < 128 ? hs : 128)), (int16_t)(m - 8),
                            sScene.scene.bottom, (int16_t)(m + 8)};
        Rect o = sScene.jauge;
        _OffsetRect(&o, 8, 8);
        RGBForeColor(&cOmbre);
        PaintRect(&o);
        o = sScene.jauge;
        InsetRect(&o, -1, -1);
        const RGBColor cCadre = {20480, 20480, 20480};
        RGBForeColor(&cCadre);
        _FrameRect(&o);
    }
    // The fixed-size and live toggles in the right margin.
    sToggles[0] = sToggles[1] = Rect{0, 0, 0, 0};
    // Without 33 pixels of right margin both toggles are left out, and the modes cannot be
    // switched from the scene itself.
    if (z.right - sScene.scene.right >= 33) {
        const int16_t m = (int16_t)((z.right + sScene.scene.right) / 2);
        TextFont(20);
        TextFace(1);
        TextSize(10);
        const RGBColor cTexte = {53248, 53248, 53248};
        for (int16_t n = 0; n < 2; n++) {
            const int16_t haut = (int16_t)(sScene.scene.top + 48 * n);
            sToggles[n] = Rect{haut, (int16_t)(m - 8), (int16_t)(haut + 16), (int16_t)(m + 8)};
            const Boolean on = n == 0 ? sAireFixe : sLive;
            DessineImage(&sToggles[n], on ? kImageToggleOui : kImageToggleNon, true, 100, 100);
            const char *texte = GetChaineApp(n == 0 ? kChaineAireFixe : kChaineLive);
            const int16_t l = TextWidth(texte, 0, (int16_t)strlen(texte));
            const int16_t x = (int16_t)(m - l / 2);
            // A caption is drawn only if it starts clear of the stage; a longer one is left out
            // and its toggle still works.
            if (x > sScene.scene.right + 2) {
                RGBForeColor(&cTexte);
                _MoveTo(x, (int16_t)(sToggles[n].bottom + 12));
                _DrawText(texte, 0, (int16_t)strlen(texte));
            }
        }
        TextFace(0);
    }
    DessineBoutonVueScene(&z);
    ForeColor(kTeloBlackColor);
    SetOrigin(0, 0);
    _SetPort(avant);
    // Comes last because the gauge function selects the offscreen port and sets its origin itself,
    // then copies the result to the window.
    if (!EmptyRect(&sScene.jauge))
        DessineJaugeVolumeGeneral(dialogue);
}

Rect RectToggleScene(int16_t n) { return n >= 0 && n < 2 ? sToggles[n] : Rect{0, 0, 0, 0}; }

void SetSaturationScene(DialogPtr dialogue, Boolean sature)
{
    // Both sides are reduced to 0 or 1 first, since a Boolean may hold other non-zero values.
    // RafraichitScene calls this each time, so an unchanged state must cost nothing.
    if ((sature ? 1 : 0) == (sSature ? 1 : 0))
        return;
    sSature = sature;
    DessineJaugeVolumeGeneral(dialogue);
}

// Volume for a height in the gauge, clamped to 0..127. In a gauge 64 high, a point 32 above the
// bottom gives 32 * 128 / 64 = 64; the top gives 128, cut to 127.
int16_t VolumeJaugeScene(Point pt)
{
    const int32_t h = sScene.jauge.bottom - sScene.jauge.top;
    if (h <= 0)
        return 0;
    int32_t v = (sScene.jauge.bottom - pt.v) * 128 / h;
    return (int16_t)(v < 0 ? 0 : v > 127 ? 127 : v);
}

// Into the background, then copied to the window: black, and the master
// volume's share from the bottom in red while overloaded, else picture 3100.
void DessineJaugeVolumeGeneral(DialogPtr dialogue)
{
    // Can be called at any time: without a background or a gauge it does nothing.
    if (!sScene.fond || EmptyRect(&sScene.jauge))
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(sScene.fond);
    SetOrigin(sScene.zone.left, sScene.zone.top);
    const Rect &j = sScene.jauge;
    ForeColor(kTeloBlackColor);
    PaintRect(&j);
    const int32_t h = j.bottom - j.top;
    const int32_t v = sDocument ? GetVolumeSortieDocument(sDocument) : 0;
    // The lit part measured from the bottom: volume 64 in a gauge 128 high lights 64 pixels.
    // Volume 0 gives an empty rectangle and leaves the gauge black.
    const Rect bas = {(int16_t)(j.bottom - v * h / 128), j.left, j.bottom, j.right};
    if (!EmptyRect(&bas)) {
        ClipRect(&bas);
        if (sSature) {
            const RGBColor rouge = {65535, 0, 0};
            RGBForeColor(&rouge);
            PaintRect(&bas);
        } else {
            const RGBColor vert = {32768, 57344, 24576};
            RGBForeColor(&vert);
            PaintRect(&bas);
            // The picture spans the whole gauge, shown up to the level.
            DessineImage(&j, kImageJauge, true, 100, 100);
        }
        Rect tout = {-32000, -32000, 32000, 32000};
        // The offscreen's clip is opened wide again; left at the lit part, it would cut whatever
        // is drawn into the background later.
        ClipRect(&tout);
    }
    ForeColor(kTeloBlackColor);
    SetOrigin(0, 0);
    _SetPort(avant);
    if (dialogue) {
        GrafPtr port = CarboniseGetDialogPort(dialogue);
        // The gauge is in window coordinates but the offscreen's pixels start at 0, so the source
        // is shifted by the area's corner. Without a dialog just the background is updated.
        Rect source = j;
        _OffsetRect(&source, (int16_t)-sScene.zone.left, (int16_t)-sScene.zone.top);
        CopyBits(GetPortBitMapForCopyBits(sScene.fond), GetPortBitMapForCopyBits(port), &source, &j, srcCopy, nullptr);
    }
}

// Adds to the selection and removes nothing; the rubber band restores the earlier state itself
// before each call. The place where a bubble was last drawn counts as well as its new one.
void SelectionneBullesRectangle(DialogPtr dialogue, const Rect *r)
{
    for (int16_t i = 0; i < sScene.nbBulles; i++) {
        const Bulle &b = sScene.bulles[i];
        if (Rencontre(*r, b.bullePrec) || Rencontre(*r, b.etiquettePlacee) || Rencontre(*r, b.bulle))
            SelectionneBulle(dialogue, i, true);
    }
}

// Redraws the marked bubbles and those they overlap, in three passes: spread the marks, erase,
// draw. It returns whether a bubble was drawn and expects the port to be the window's and the
// labels to be placed.
Boolean DessineBulles(DialogPtr dialogue)
{
    if (sLegende)
        return false;
    Bulle *bs = sScene.bulles;
    const int16_t n = sScene.nbBulles;
    for (int16_t i = 0; i < n; i++)
        bs[i].unionR = Union(Union(bs[i].bulle, bs[i].etiquettePlacee), Union(bs[i].bullePrec, bs[i].etiquettePrec));
    // Erasing a bubble also wipes its neighbours, so any that meets a marked one is marked too.
    // The search then restarts, since the new mark may reach further: A touches B and B touches C,
    // so all three are redrawn. Each restart adds a mark, so there are at most n.
    for (int16_t i = 0; i < n; i++) {
        if (!bs[i].sale)
            continue;
        for (int16_t j = 0; j < n; j++)
            if (!bs[j].sale && Rencontre(bs[i].unionR, bs[j].unionR)) {
                bs[j].sale = 1;
                i = -1;
                break;
            }
    }
    Boolean dessine = false;
    GrafPtr port = CarboniseGetDialogPort(dialogue);
    // All old places are erased before any bubble is drawn; erasing and drawing one at a time
    // would wipe bubbles just drawn.
    for (int16_t i = 0; i < n; i++) {
        if (!bs[i].sale)
            continue;
        for (const Rect *r : {&bs[i].bullePrec, &bs[i].etiquettePrec}) {
            if (EmptyRect(r))
                continue;
            if (sScene.fond) {
                Rect source = *r;
                _OffsetRect(&source, (int16_t)-sScene.zone.left, (int16_t)-sScene.zone.top);
                CopyBits(GetPortBitMapForCopyBits(sScene.fond), GetPortBitMapForCopyBits(port), &source, r, srcCopy,
                         nullptr);
            } else {
                ForeColor(kTeloBlackColor);
                PaintRect(r);
            }
        }
    }
    TextFont(3);
    TextFace(0);
    TextSize(10);
    for (int16_t i = 0; i < n; i++) {
        Bulle &b = bs[i];
        if (!b.sale)
            continue;
        // A bubble at the stage's bottom edge is cut there rather than laid
        // over the axis labels under the stage.
        RgnHandle clip = NewRgn();
        GetClip(clip);
        Rect scene = sScene.scene;
        // The clip exceeds the stage by the smallest radius, 12, at the top and sides, so a small
        // bubble centred on those edges shows whole. At the bottom it stops after 2 pixels.
        InsetRect(&scene, (int16_t)-kRayonMinBulle, (int16_t)-kRayonMinBulle);
        scene.bottom = (int16_t)(sScene.scene.bottom + 2);
        ClipRect(&scene);
        // A sounding bubble is its family's picture; a family outside 0..9 falls back on picture
        // 0. At level 0 a disc in the state colour is painted instead. The name uses that colour
        // in both cases.
        if (b.niveau != 0)
            DessineImage(&b.bulle, (int16_t)(kImagesFamilles + (b.famille >= 0 && b.famille < 10 ? b.famille : 0)), true,
                         100, 100);
        RGBColor c;
        CouleurBulle(b, &c);
        RGBForeColor(&c);
        if (b.niveau == 0) {
            Rect o = b.bulle;
            o.right--;
            o.bottom--;
            PaintOval(&o);
        }
        // The name is drawn under the caller's clip, as a label may lie outside the stage.
        SetClip(clip);
        DisposeRgn(clip);
        _MoveTo(b.etiquettePlacee.left, (int16_t)(b.etiquettePlacee.bottom - 2));
        _DrawText(b.nom, 0, (int16_t)strlen(b.nom));
        b.sale = 0;
        // What was just drawn becomes what the next call must erase.
        b.bullePrec = b.bulle;
        b.etiquettePrec = b.etiquettePlacee;
        dessine = true;
    }
    ForeColor(kTeloBlackColor);
    // The live toggle blinks while the transport runs.
    if (sLive && !EmptyRect(&sToggles[1]) && TickCount() >= sProchainClignotement) {
        // One change every 60 ticks, about a second. When the transport is stopped the plain lit
        // picture is drawn and the phase reset, so the next blink starts from the same state.
        sProchainClignotement = TickCount() + 60;
        int16_t image = kImageToggleOui;
        if (GetEtatTransport() != 0) {
            if (!sClignote)
                image = kImageLiveAllume;
            sClignote = !sClignote;
        } else {
            sClignote = false;
        }
        DessineImage(&sToggles[1], image, true, 100, 100);
    }
    return dessine;
}

namespace {

// Copies the whole background over the area, which wipes every bubble in the window.
void CopieFond(DialogPtr dialogue)
{
    if (sScene.fond) {
        Rect source = sScene.zone;
        _OffsetRect(&source, (int16_t)-sScene.zone.left, (int16_t)-sScene.zone.top);
        CopyBits(GetPortBitMapForCopyBits(sScene.fond), GetPortBitMapForCopyBits(CarboniseGetDialogPort(dialogue)),
                 &source, &sScene.zone, srcCopy, nullptr);
    } else {
        ForeColor(kTeloBlackColor);
        PaintRect(&sScene.zone);
    }
}

// Every bubble rebuilt and drawn over the background.
void RedessineScene(DialogPtr dialogue)
{
    if (!sDocument || sLegende)
        return;
    const Boolean joue = GetDocumentJoue() == sDocument;
    for (int16_t k = 0; k < sScene.nbBulles; k++) {
        MetAJourBulle(dialogue, joue, GetPorteeBulle(dialogue, k), k, true);
        // The background has just been copied over the area, so there is no earlier image to
        // erase. Old rectangles left here would only mark and erase places for nothing.
        sScene.bulles[k].bullePrec = sScene.bulles[k].etiquettePrec = Rect{0, 0, 0, 0};
    }
    PlaceEtiquettesBulles(dialogue);
    DessineBulles(dialogue);
}

} // namespace

// Draws the whole area. The bubbles and the background are rebuilt only if the area, the number of
// bubbles or the document has changed or the background is gone. A change of mode or axis is not
// detected here, which is why RedessineFondScene frees the background first.
void DessineZoneScene(DialogPtr dialogue, const Rect *zone, SDoc *doc)
{
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(CarboniseGetDialogPort(dialogue));
    const int16_t n = CompteBullesDocument(doc);
    if (!Egaux(*zone, sScene.zone) || n != sScene.nbBulles || doc != sDocument || !sScene.fond) {
        PrepareBullesScene(zone, n);
        // Set before the background is drawn, since the family button and the gauge depend on it.
        sDocument = doc;
        DessineFondScene(dialogue);
    }
    sDocument = doc;
    ClipRect(zone);
    CopieFond(dialogue);
    RedessineScene(dialogue);
    Rect tout = {-32000, -32000, 32000, 32000};
    ClipRect(&tout);
    _SetPort(avant);
}

// The periodic update: levels, positions and labels move and just the marked bubbles are redrawn.
// If the document, the number of bubbles or the area no longer matches, the stored staves may be
// wrong and the whole area is drawn instead.
void RafraichitScene(DialogPtr dialogue, const Rect *zone, SDoc *doc)
{
    if (doc != sDocument || CompteBullesDocument(doc) != sScene.nbBulles || !Egaux(*zone, sScene.zone)) {
        DessineZoneScene(dialogue, zone, doc);
        return;
    }
    // The legend does not move, and in live mode holding Option freezes the display.
    if (sLegende || (sLive && IsOptionKeyDown()))
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(CarboniseGetDialogPort(dialogue));
    const Boolean joue = doc && GetDocumentJoue() == doc;
    for (int16_t k = 0; k < sScene.nbBulles; k++)
        MetAJourBulle(dialogue, joue, GetPorteeBulle(dialogue, k), k, false);
    ClipRect(zone);
    // The labels follow their bubbles.
    PlaceEtiquettesBulles(dialogue);
    DessineBulles(dialogue);
    Rect tout = {-32000, -32000, 32000, 32000};
    ClipRect(&tout);
    if (sScene.fond) {
        // One level above 240 on any channel of any bubble's staff turns the gauge red. The state
        // is computed afresh on each refresh, so it clears when the levels fall or playback stops.
        Boolean sature = false;
        if (joue)
            for (int16_t k = 0; k < sScene.nbBulles && !sature; k++) {
                int16_t niveaux[4] = {0, 0, 0, 0};
                GetNiveauxLectureDocument(sScene.bulles[k].portee, niveaux);
                for (int16_t c = 0; c < 4; c++)
                    if (niveaux[c] > 240)
                        sature = true;
            }
        SetSaturationScene(dialogue, sature);
    }
    _SetPort(avant);
}

// Forces a full rebuild: without a background DessineZoneScene cannot take its short path.
void RedessineFondScene(DialogPtr dialogue, const Rect *zone, SDoc *doc)
{
    if (sScene.fond)
        LibereOffscreen(&sScene.fond);
    sScene.fond = nullptr;
    DessineZoneScene(dialogue, zone, doc);
}

namespace {

// The background is drawn again for the new modes, then the whole area.
void ReagenceScene(DialogPtr dialogue, const Rect *zone, SDoc *doc, Boolean aireFixe, Boolean live)
{
    // The modes go first because the toggles and axis labels painted into the background show
    // them.
    SetModesVueSceneMixage(aireFixe, live);
    RedessineFondScene(dialogue, zone, doc);
}

// The rubber band: every bubble it meets is selected, added to the
// selection with Shift.
void ElastiqueScene(DialogPtr dialogue, const Rect *zone, SDoc *doc, Point P)
{
    // Without Shift the selection is emptied before it is recorded below, so the same loop serves
    // both cases.
    if (!IsShiftKeyDown())
        DeselectionneBulles(dialogue);
    const int16_t n = sScene.nbBulles;
    // At least one byte is asked for, as calloc of 0 may return null, which would be taken for a
    // failure.
    uint8_t *avant = (uint8_t *)calloc((size_t)(n > 0 ? n : 1), 1);
    if (!avant)
        return;
    for (int16_t i = 0; i < n; i++)
        avant[i] = EstBulleSelectionnee(dialogue, i) ? 1 : 0;
    GrafPtr port = nullptr;
    GetPort(&port);
    _SetPort(CarboniseGetDialogPort(dialogue));
    Point q = P;
    do {
        GetMouse(&q);
        const Rect r = {(int16_t)(P.v < q.v ? P.v : q.v), (int16_t)(P.h < q.h ? P.h : q.h),
                        (int16_t)(P.v < q.v ? q.v : P.v), (int16_t)(P.h < q.h ? q.h : P.h)};
        // Each sample starts again from the recorded selection, so a bubble the band has left
        // loses its selection unless it had it before.
        for (int16_t i = 0; i < n; i++)
            SelectionneBulle(dialogue, i, avant[i] != 0);
        SelectionneBullesRectangle(dialogue, &r);
        // Drawing the area again removes the band of the previous sample. The release test follows
        // at once, so no band is drawn after the button is up.
        DessineZoneScene(dialogue, zone, doc);
        if (!StillDown())
            break;
        ClipRect(zone);
        PenPat(&qd.gray);
        ForeColor(kTeloWhiteColor);
        _FrameRect(&r);
        PenNormal();
        ForeColor(kTeloBlackColor);
        Rect tout = {-32000, -32000, 32000, 32000};
        ClipRect(&tout);
        Point m;
        AttendMouvementSouris(&m);
    } while (StillDown());
    free(avant);
    if (IsCommandKeyDown()) {
        int16_t premier = -1;
        for (int16_t i = 0; i < n && premier < 0; i++)
            if (EstBulleSelectionnee(dialogue, i))
                premier = i;
        // With Command, the first selected bubble decides for all: if its staff plays, every
        // selected staff is switched off, otherwise on. The value is fixed before the loop, so the
        // switching does not affect it.
        const Boolean on = premier < 0 || !(*sScene.bulles[premier].portee)->lectureActive;
        for (int16_t i = 0; i < n; i++)
            if (EstBulleSelectionnee(dialogue, i))
                SetJoueePorteeMixage(dialogue, sScene.bulles[i].portee, on);
    }
    DessineZoneScene(dialogue, zone, doc);
    _SetPort(port);
}

} // namespace

// Handles a mouse-down and follows the drag until release; true means the click was used. The
// controls are tested before the bubbles are acted on, so a control wins where a bubble or label
// overlaps it.
Boolean ClicScene(DialogPtr dialogue, const Rect *zone, SDoc *doc, Point P)
{
    if (!doc || doc != sDocument)
        DessineZoneScene(dialogue, zone, doc);
    int16_t k = -1;
    for (int16_t i = 0; i < sScene.nbBulles && k < 0; i++)
        if (_PtInRect(P, &sScene.bulles[i].bulle) || _PtInRect(P, &sScene.bulles[i].etiquettePlacee))
            k = i;
    if (doc && !EmptyRect(&sScene.jauge) && _PtInRect(P, &sScene.jauge)) {
        Point q = P;
        do {
            GetMouse(&q);
            // The volume is stored and applied at each sample, so the drag is heard at once; the
            // document is marked modified a single time, on release.
            SetVolumeSortieDocument(doc, VolumeJaugeScene(q));
            AppliqueVolumePostTraitement(doc);
            DessineJaugeVolumeGeneral(dialogue);
            if (!StillDown())
                break;
            Point m;
            AttendMouvementSouris(&m);
        } while (StillDown());
        MarqueDocumentModifie(doc, 1);
        return true;
    }
    if (sLegende)
        return false;
    for (int16_t n = 0; n < 2; n++)
        if (!EmptyRect(&sToggles[n]) && _PtInRect(P, &sToggles[n])) {
            // Flips the clicked mode and passes the other unchanged.
            ReagenceScene(dialogue, zone, doc, n == 0 ? !sAireFixe : sAireFixe, n == 1 ? !sLive : sLive);
            return true;
        }
    if (sLive)
        for (int16_t axe = 1; axe >= 0; axe--)
            if (!EmptyRect(&sAxes[axe]) && _PtInRect(P, &sAxes[axe])) {
                // A reference, so the choice is written straight into the scene. The labels belong
                // to the background, which is therefore drawn again.
                uint32_t &code = axe == 1 ? sScene.codeX : sScene.codeY;
                code = MenuCourbeAxe(dialogue, axe, code);
                RedessineFondScene(dialogue, zone, doc);
                return true;
            }
    if (doc && !EmptyRect(&sFamilles) && _PtInRect(P, &sFamilles)) {
        MenuFamillesMixage(dialogue);
        RedessineFondScene(dialogue, zone, doc);
        return true;
    }
    if (k < 0) {
        // Elsewhere on the stage: the rubber band.
        if (!_PtInRect(P, &sScene.scene))
            return false;
        ElastiqueScene(dialogue, zone, doc, P);
        return true;
    }
    PorteeHdl T = GetPorteeBulle(dialogue, k);
    if (!T)
        return true;
    MarqueDocumentModifie(doc, 1);
    if (!IsShiftKeyDown()) {
        // A click on a bubble already selected keeps the whole selection, so a group can be
        // dragged by any of its members.
        if (!EstBulleSelectionnee(dialogue, k)) {
            DeselectionneBulles(dialogue);
            SelectionneBulle(dialogue, k, true);
        }
    } else {
        SelectionneBulle(dialogue, k, !EstBulleSelectionnee(dialogue, k));
    }
    if (IsCommandKeyDown()) {
        for (int16_t i = 0; i < sScene.nbBulles; i++)
            if (EstBulleSelectionnee(dialogue, i))
                SetJoueePorteeMixage(dialogue, sScene.bulles[i].portee, !(*T)->lectureActive);
        DessineZoneScene(dialogue, zone, doc);
        return true;
    }
    const size_t taille = sizeof(Bulle) * (size_t)sScene.nbBulles;
    Bulle *copie = (Bulle *)malloc(taille);
    if (!copie)
        return true;
    // The starting positions are kept because RafraichitScene moves the real bubbles during the
    // drag.
    memcpy(copie, sScene.bulles, taille);
    int32_t precedent = -1;
    Point q = P;
    while (StillDown()) {
        GetMouse(&q);
        const int16_t dh = (int16_t)(q.h - P.h), dv = (int16_t)(q.v - P.v);
        // Read at each sample, as playback may start or stop during the drag.
        const Boolean enregistre = GetDocumentJoue() == doc;
        const int32_t t = sLive ? GetTempsLectureCourant() : 0;
        DeplaceBullesScene(dialogue, copie, dh, dv, t, precedent, enregistre);
        // Advances only once the mouse has moved, so holding still before the drag begins deletes
        // no part of an earlier take.
        if (dh || dv)
            precedent = t;
        RafraichitScene(dialogue, zone, doc);
        Point m;
        AttendMouvementSouris(&m);
    }
    // The release point counts too: a quick drag may end between samples.
    GetMouse(&q);
    const int16_t dh = (int16_t)(q.h - P.h), dv = (int16_t)(q.v - P.v);
    DeplaceBullesScene(dialogue, copie, dh, dv, sLive ? GetTempsLectureCourant() : 0, precedent,
                       GetDocumentJoue() == doc);
    free(copie);
    // Closes the recording after the last point is written; it is called for each drag, recorded
    // or not.
    FinEnregistrementCourbes(PartitionScene(doc));
    DessineZoneScene(dialogue, zone, doc);
    return true;
}
