// Output resolution, length scaling, zoom steps, staff metrics and anchors.
// The resolution starts at 144 and is set around each piece of drawing or
// measuring by the code that does it.
#include "SRESOLUT.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "TextState.h"
#include "UTFText.h"
#include "Appearance.h"
#include "UnicodeInput.h"
#include "CompatAccessors.h"
#include "Portees.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "SPOSITIO.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TablesMesures.h"
#include "TeloAntiAlaisDraw.h"
#include "TempsElements.h"

#include <cmath>
#include <cstring>

// Converts lengths between stored units at 72 per inch and output units by two separate scales:
// the shared current resolution, and a score's own staff size. Pen, text and rectangle helpers
// read the shared resolution, so it has to be set before they are called. The zoom steps come from
// a table that CalculeZoomsStandard has to fill before any lookup. Staff metrics are measured
// first and then stacked into bands, and the anchor conversions read those bands, base lines and
// line spacings to go from times and offsets to rectangles and back.
static int16_t gResolution = 144;
// Read by NonNul: while on, a non-zero length scaled by the staff size stays at least 1 unit long;
// while off, it may round to 0.
static Boolean gEchelleNonNulle = true;
// One resolution for each entry of kPourcentagesStandard, at the same index. It holds zeros until
// CalculeZoomsStandard has run.
static uint16_t gZoomsStandard[kNbZoomsStandard];

// Must stay in ascending order: Bassin takes the midpoints between neighbours as the limits of
// each step.
static const int16_t kPourcentagesStandard[kNbZoomsStandard] = {
    15, 20, 25, 30, 33, 40, 45, 50, 58, 65, 75, 85, 100, 115, 130, 150, 175, 200, 230, 260, 300, 350, 400, 470,
    500, 600, 700, 800};

// Resolution and score scale ------------------------------------------------

int16_t GetResolution(void) { return gResolution; }

// Zero is replaced by 1 because the inverse scaling functions divide by the resolution.
void SetResolution(int16_t resolution) { gResolution = resolution ? resolution : 1; }

// A null score gives 72, which makes scaling by the staff size leave lengths as they are.
int16_t GetTaillePorteePartition(PartitionHdl partition) { return partition ? (*partition)->taillePortee : 72; }

// Staff size times zoom factor, with the fraction dropped: size 50 at factor 1.33 gives 66.5, so
// 66. The value returned is read back after SetResolution, so a product of 0 comes back as 1.
int16_t SetResolutionPartition(PartitionHdl partition)
{
    int16_t r = 72;
    if (partition)
        r = (int16_t)(int32_t)((float)(*partition)->taillePortee * (*partition)->facteurZoom);
    SetResolution(r);
    return gResolution;
}

// Stores the size before the geometry pass, which has to see the new value. The layout is marked
// as due here but not run. The size loses its fraction, so 50.5 is kept as 50.
static void ChangeTaillePortee(PartitionHdl partition, float valeur)
{
    (*partition)->taillePortee = (int16_t)valeur;
    // The geometry pass measures the staves again at the new resolution
    // (window line spacing, band heights, header width); the caller's
    // resolution stays.
    RecalculeGeometriePortees(partition);
    MarqueMiseAJourPartition(partition, kMajLayout);
}

// Page mode and the normal mode each keep a size of their own beside the active taillePortee; the
// scrolling mode has just the active one. Changing the size in one mode therefore leaves the size
// remembered for the other alone.
void SetZoomPartition(PartitionHdl partition, float taille)
{
    if (!partition)
        return;
    // Written as a negated test because every comparison with NaN is false: NaN fails the >= and
    // ends up as 12.
    if (!(taille >= 12.0f)) // also catches NaN
        taille = 12.0f;
    if (taille > 800.0f)
        taille = 800.0f;
    // Records that the mode's own size differs even when the active staff size already matches, so
    // the layout is still marked.
    Boolean change = false;
    if (EstModePage(partition)) {
        change = (*partition)->taillePorteePage != taille;
        (*partition)->taillePorteePage = taille;
    } else if (EstModeDeroulant(partition)) {
        if ((float)(*partition)->taillePortee != taille)
            ChangeTaillePortee(partition, taille);
        return;
    } else {
        change = (float)(*partition)->taillePorteeNormale != taille;
        (*partition)->taillePorteeNormale = (int16_t)taille;
    }
    if ((float)(*partition)->taillePortee != taille || change)
        ChangeTaillePortee(partition, taille);
}

// Unlike SetZoomPartition, this runs the update at once, so the layout work is asked for before
// the call returns. Differences up to 0.0001 count as no change and cost nothing.
void SetFacteurZoomPartition(PartitionHdl partition, float facteur)
{
    if (!partition || std::fabs((*partition)->facteurZoom - facteur) <= 0.0001f)
        return;
    (*partition)->facteurZoom = facteur;
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
}

float GetFacteurZoomPartition(PartitionHdl partition) { return partition ? (*partition)->facteurZoom : 1.0f; }

void SetEchelleNonNulle(Boolean actif) { gEchelleNonNulle = actif; }

// Scaling by the current resolution ----------------------------------------

int32_t EchelleResolution(int32_t v)
{
    if (v == 0)
        return 0;
    int32_t r = MulDivArrondi(v, gResolution, 72);
    return r ? r : 1;
}

// Rounding makes the round trip inexact: at resolution 36, a length of 3 scales to 2, and 2 comes
// back as 4.
int32_t EchelleResolutionInverse(int32_t v)
{
    if (v == 0)
        return 0;
    int32_t r = MulDivArrondi(v, 72, gResolution);
    return r ? r : 1;
}

// The float versions neither round nor apply a minimum, so a small length keeps its fraction.
float EchelleResolutionFloat(float v) { return (float)((double)(v * (float)gResolution) * (1.0 / 72.0)); }

float EchelleResolutionInverseFloat(float v) { return (float)((double)v * 72.0 / (double)gResolution); }

// Each edge is scaled by itself, so the width can differ from the scaled width. At resolution 90,
// edges 1 and 2 give 1.25 and 2.5, hence 1 and 3: a width of 2, where a length of 1 alone scales
// to 1. Rectangles that share an edge still share it afterwards.
void EchelleRectResolution(Rect *r)
{
    if (!r)
        return;
    r->top = (int16_t)EchelleResolution(r->top);
    r->left = (int16_t)EchelleResolution(r->left);
    r->bottom = (int16_t)EchelleResolution(r->bottom);
    r->right = (int16_t)EchelleResolution(r->right);
}

void EchelleRectResolutionInverse(Rect *r)
{
    if (!r)
        return;
    r->top = (int16_t)EchelleResolutionInverse(r->top);
    r->left = (int16_t)EchelleResolutionInverse(r->left);
    r->bottom = (int16_t)EchelleResolutionInverse(r->bottom);
    r->right = (int16_t)EchelleResolutionInverse(r->right);
}

// Same edge-by-edge scaling as for a Rect, but the results stay in 32 bits and are not cut down to
// 16.
void EchelleLongRectResolution(LongRect *r)
{
    if (!r)
        return;
    r->left = EchelleResolution(r->left);
    r->right = EchelleResolution(r->right);
    r->top = EchelleResolution(r->top);
    r->bottom = EchelleResolution(r->bottom);
}

void EchelleLongRectResolutionInverse(LongRect *r)
{
    if (!r)
        return;
    r->left = EchelleResolutionInverse(r->left);
    r->right = EchelleResolutionInverse(r->right);
    r->top = EchelleResolutionInverse(r->top);
    r->bottom = EchelleResolutionInverse(r->bottom);
}

// Halves go upwards, not away from zero: 2.5 gives 3 and -2.5 gives -2. There is no minimum, so a
// small edge can become 0.
static int16_t Multiplie(int16_t v, float facteur) { return (int16_t)std::floor((double)((float)v * facteur) + 0.5); }

void MultiplieRect(Rect *r, float facteur)
{
    if (!r)
        return;
    r->top = Multiplie(r->top, facteur);
    r->left = Multiplie(r->left, facteur);
    r->bottom = Multiplie(r->bottom, facteur);
    r->right = Multiplie(r->right, facteur);
}

void MoveResolution(int16_t dh, int16_t dv) { Move((int16_t)EchelleResolution(dh), (int16_t)EchelleResolution(dv)); }

// Scaling by the staff size -------------------------------------------------

static int32_t NonNul(int32_t r, int32_t v)
{
    // With the rule off, or a result other than 0, the rounded value passes through. Otherwise the
    // sign of v decides: -1 at staff size 24 gives -0.33, rounds to 0 and becomes -1, so a small
    // offset keeps its direction.
    if (r != 0 || !gEchelleNonNulle)
        return r;
    return v > 0 ? 1 : -1;
}

// Depends on the score's staff size and not on the current resolution, so it gives the same result
// whatever SetResolution was last given. A length of 10 at size 144 gives 20.
int32_t EchelleTaillePortee(PartitionHdl partition, int32_t v)
{
    if (v == 0)
        return 0;
    return NonNul(MulDivArrondi(v, GetTaillePorteePartition(partition), 72), v);
}

int32_t EchelleTaillePorteeInverse(PartitionHdl partition, int32_t v)
{
    if (v == 0)
        return 0;
    return NonNul(MulDivArrondi(v, 72, GetTaillePorteePartition(partition)), v);
}

float EchelleTaillePorteeFloat(PartitionHdl partition, float v)
{
    return (float)((double)(v * (float)GetTaillePorteePartition(partition)) * (1.0 / 72.0));
}

float EchelleTaillePorteeInverseFloat(PartitionHdl partition, float v)
{
    return (float)((double)v * 72.0 / (double)GetTaillePorteePartition(partition));
}

// Ticks are first turned into unscaled units, 10 for every 10080, and then scaled. Fewer than 504
// ticks round to 0 units in the first step and stay 0, as the non-zero rule has nothing to work
// on.
int32_t TicksVersLargeurPortee(PartitionHdl partition, int32_t ticks)
{
    int32_t d = MulDivArrondi(ticks, 10, 10080);
    return d ? EchelleTaillePortee(partition, d) : 0;
}

// The bar's note factor is in thousandths: a width of 20 with a factor of 1500 gives 30. The
// product loses its fraction.
int32_t TicksVersLargeurMesure(PartitionHdl partition, int32_t ticks, int16_t mesure)
{
    int32_t l = TicksVersLargeurPortee(partition, ticks);
    // The bar count and the real size of the handle are both tested before the table is read.
    // Without a table, or with a bar outside it, the plain width is returned.
    if (!partition || !(*partition)->tablesMesures[0] || mesure < 0 || mesure >= (*partition)->nbTablesMesures ||
        (Size)(mesure + 1) * (Size)sizeof(EltMesure) > GetTailleHandle((*partition)->tablesMesures[0]))
        return l;
    const EltMesure &m = ((const EltMesure *)*(*partition)->tablesMesures[0])[mesure];
    return (int32_t)((float)l * (m.facteurNotes * 0.001f));
}

// Pens and colours ----------------------------------------------------------

static float ParBase(float v, int16_t b) { return b ? v * (float)gResolution / (float)b : v; }

// Widths below 1 reach the pen as fractions here, while PenSizeResolution turns them into 0.
void FPenSizeResolution(int16_t b, float largeur, float hauteur)
{
    FPenSize(largeur != 0.0f ? ParBase(largeur, b) : 0.0f, hauteur != 0.0f ? ParBase(hauteur, b) : 0.0f);
}

// A scaled width under 1 is passed on as 0: a width of 1 at base 144 gives 0.5 at resolution 72,
// hence 0.
void PenSizeResolution(int16_t largeur, int16_t hauteur, int16_t b)
{
    float w = ParBase((float)largeur, b), h = ParBase((float)hauteur, b);
    FPenSize(w < 1.0f ? 0.0f : w, h < 1.0f ? 0.0f : h);
}

void PenCouleurResolution(int16_t largeur, int16_t hauteur, int16_t b, int16_t couleur)
{
    PenSizeResolution(largeur, hauteur, b);
    // A negative index leaves the current colour as it is; the pen size has been set either way.
    if (couleur >= 0) {
        RGBColor rgb;
        CvtIndexEnRGB(couleur, &rgb);
        FRGBForeColor(&rgb, 255);
    }
}

// A marker recognised by its address, never by its colour values. Another RGBColor holding the
// same three numbers is treated as an ordinary fallback, so callers must pass the pointer that
// CouleurRepliDuRecord returns.
static const RGBColor kRepliDuRecord = {0, 0, 1};

const RGBColor *CouleurRepliDuRecord(void) { return &kRepliDuRecord; }

// The colour the foreground and background rules choose, or null for none.
static const RGBColor *CouleurChoisie(const CouleurOptionnelle *couleur, const RGBColor *repli, Boolean speciale)
{
    // The order of the tests is the rule: no record gives no colour, a colour in use wins over the
    // fallback, and only then does the fallback count.
    if (!couleur)
        return nullptr;
    if (couleur->utilisee)
        return &couleur->couleur;
    if (!repli)
        return nullptr;
    // The marker gives the record's colour although it is not in use, but just for the foreground.
    // The background caller passes false and gets no colour for the same marker.
    if (speciale && repli == &kRepliDuRecord)
        return &couleur->couleur;
    return repli == &kRepliDuRecord ? nullptr : repli;
}

// Returns false with pattern and colour untouched when no colour is chosen, so the caller can tell
// whether anything was set.
Boolean ForeCouleurOptionnelle(const CouleurOptionnelle *couleur, const RGBColor *repli)
{
    const RGBColor *c = CouleurChoisie(couleur, repli, true);
    if (!c)
        return false;
    // The solid pattern makes the pen draw wholly in the foreground colour; a patterned pen would
    // let the background colour through.
    PenPat(&qd.black);
    RGBColor copie = *c;
    FRGBForeColor(&copie, 255);
    return true;
}

Boolean BackCouleurOptionnelle(const CouleurOptionnelle *couleur, const RGBColor *repli)
{
    const RGBColor *c = CouleurChoisie(couleur, repli, false);
    if (!c)
        return false;
    // The white pattern is made of background pixels, so erasing fills with the colour set below.
    BackPat(&qd.white);
    RGBColor copie = *c;
    FRGBBackColor(&copie, 255);
    return true;
}

void PenTraitResolution(int16_t multiplicateur, int16_t hauteur, int16_t b, const CouleurOptionnelle *couleur,
                        const RGBColor *repli)
{
    // Both sizes are raised to at least 1 before scaling, not after: 0 at base 72 gives 2 at
    // resolution 144, while 1 at base 144 gives 0.5 at resolution 72. If no colour is chosen, the
    // pen keeps the one it had.
    FPenSize(ParBase((float)(multiplicateur > 1 ? multiplicateur : 1), b), ParBase((float)(hauteur > 1 ? hauteur : 1), b));
    ForeCouleurOptionnelle(couleur, repli);
}

// Text ----------------------------------------------------------------------

static int16_t TailleTexteResolution(int16_t taille)
{
    // A size of 0 stands for 12 points, which gives 24 at resolution 144. The result is never 0.
    int32_t t = MulDivArrondi(taille ? taille : 12, gResolution, 72);
    return (int16_t)(t ? t : 1);
}

// With a score, the size follows its staff size and ignores the current resolution; without one,
// the resolution is used.
void TextSizeTaillePortee(PartitionHdl partition, int16_t taille)
{
    if (partition)
        TextSize((float)EchelleTaillePortee(partition, taille ? taille : 12));
    else
        TextSize((float)TailleTexteResolution(taille));
}

void TextFontTailleFace(PartitionHdl partition, int16_t police, int16_t taille, int16_t face)
{
    // The first test keeps a font number of 0 from matching while lirendaPrint is itself 0. This
    // branch selects font and size through SelectPoliceMusique without the score, so the staff
    // size is not applied here.
    if (lirendaPrint && police == lirendaPrint) {
        SelectPoliceMusique(nullptr, taille);
        TextFace(face);
        return;
    }
    TextFont(police);
    TextSizeTaillePortee(partition, taille);
    TextFace(face);
}

// A null style leaves the port's text settings unchanged. Otherwise the foreground colour changes
// too, which also affects lines drawn afterwards.
void TextStyleTaillePortee(PartitionHdl partition, const StyleTexte *style)
{
    if (!style)
        return;
    TextFont(style->police);
    TextSizeTaillePortee(partition, style->taille);
    TextFace(style->face);
    RGBForeColor(&style->couleur);
}

// The size comes from the argument; the one stored in the style is not used.
void TextStyleResolution(const StyleTexte *style, int16_t taille)
{
    if (!style)
        return;
    TextFont(style->police);
    TextSize((float)TailleTexteResolution(taille));
    TextFace(style->face);
    RGBForeColor(&style->couleur);
}

// Zoom steps ----------------------------------------------------------------

// The catchment of entry i: above its lower bound, up to its upper bound.
static void Bassin(int16_t i, double *bas, double *haut)
{
    *bas = i == 0 ? 7.5 : (kPourcentagesStandard[i - 1] + kPourcentagesStandard[i]) / 2.0;
    *haut = i == kNbZoomsStandard - 1 ? 1200.0 : (kPourcentagesStandard[i] + kPourcentagesStandard[i + 1]) / 2.0;
}

// The ranges join without overlapping, since a shared bound belongs to the lower step: 92.5 falls
// to 85 and anything above it, up to 107.5, to 100. Percentages of 7.5 or less, or above 1200,
// give -1.
static int16_t EntreeDuPourcentage(double pourcentage)
{
    for (int16_t i = 0; i < kNbZoomsStandard; i++) {
        double bas, haut;
        Bassin(i, &bas, &haut);
        if (pourcentage > bas && pourcentage <= haut)
            return i;
    }
    return -1;
}

// The size shared by most visible staves of kind 0; 72 without one.
static int16_t TailleReference(PartitionHdl partition)
{
    int16_t n = (*partition)->nbPortees, meilleure = 72, compteMax = 0;
    for (int16_t i = 0; i < n; i++) {
        const Portee *p = *(*partition)->portees[i];
        if (!p->visible || p->type != kPorteeStandard)
            continue;
        int16_t compte = 0;
        // Counting forward is enough, because the first staff of a given size sees all the later
        // ones that share it.
        for (int16_t k = i + 1; k < n; k++) {
            const Portee *q = *(*partition)->portees[k];
            if (q->visible && q->type == kPorteeStandard && q->taillePortee == p->taillePortee)
                compte++;
        }
        // The strict comparison lets the earliest size win a tie. Sizes 72, 60, 60 count 1, 2, 1,
        // so 60 is chosen.
        if (compte + 1 > compteMax) {
            compteMax = (int16_t)(compte + 1);
            meilleure = (int16_t)p->taillePortee;
        }
    }
    return meilleure > 0 ? meilleure : 72;
}

// Picks, for each percentage, a size at which the reference staff's lines lie a whole number of
// units apart. Must run again when the staff sizes, the view mode, the screen density or the
// window zoom change, as the table keeps the old steps until then.
void CalculeZoomsStandard(PartitionHdl partition)
{
    memset(gZoomsStandard, 0, sizeof gZoomsStandard);
    int16_t taille = partition ? TailleReference(partition) : 72;
    Boolean page = partition && EstModePage(partition);
    double facteurPage = 1.0;
    if (page) {
        SDoc *doc = DocumentPane((*partition)->document);
        // In page mode the whole-number rule applies to screen pixels, so the density and the
        // window zoom enter the conversion. Without a document the window zoom counts as 1.
        facteurPage = (double)GetDpiEcran() * (doc ? doc->zoomFenetre : 1.0f);
        if (facteurPage <= 0.0)
            facteurPage = 72.0;
    }
    // Here n is the wanted line spacing. CalculeMetriquesPortee computes it as staff size times
    // score size over 864, so the score size needed is n * 864 / taille. For a staff of 72 that is
    // 12n, giving 24, 36, 48 and so on.
    for (int32_t n = 2; n < 100000; n++) {
        double x = n * 864.0 / taille;
        double R = std::floor(x + 0.5);
        // Sizes more than 0.01 from a whole number are passed over, since rounding them would
        // spoil the spacing. For a staff of 60, n = 2 gives 28.8 and is skipped, while n = 5 gives
        // 72.
        if (std::fabs(x - R) > 0.01)
            continue;
        double resolution = page ? R * 72.0 / facteurPage : R;
        double pourcentage = resolution * 100.0 / 72.0;
        int32_t arrondie = (int32_t)std::floor(resolution + 0.5);
        for (int16_t i = 0; i < kNbZoomsStandard; i++) {
            double bas, haut;
            Bassin(i, &bas, &haut);
            // The first match stays, so each step gets the smallest fitting size in its range. For
            // a staff of 72 outside page mode, 24 is 33.3% and fills the 33 step.
            if (gZoomsStandard[i] == 0 && pourcentage > bas && pourcentage <= haut)
                gZoomsStandard[i] = (uint16_t)arrondie;
        }
        if (arrondie >= 800)
            break;
    }
    // Steps that no whole spacing reached take their plain percentage of 72, fraction dropped: 40%
    // gives 28.8, so 28.
    for (int16_t i = 0; i < kNbZoomsStandard; i++)
        if (gZoomsStandard[i] == 0)
            gZoomsStandard[i] = (uint16_t)(int32_t)(kPourcentagesStandard[i] * 0.72);
    // Entry 12 is the 100% step; in page mode it is exactly 72 whatever the search found.
    if (page)
        gZoomsStandard[12] = 72;
}

// A percentage outside the range of every step gives 72.
uint16_t GetZoomStandard(int16_t pourcentage)
{
    int16_t i = EntreeDuPourcentage(pourcentage);
    return i < 0 ? 72 : gZoomsStandard[i];
}

int16_t GetPourcentageZoomStandard(int16_t i)
{
    return i >= 0 && i < kNbZoomsStandard ? kPourcentagesStandard[i] : 100;
}

// A non-zero sens goes up, zero goes down. With a reference staff of 72 outside page mode, 36 goes
// up to 41 and down to 32. Relies on the table being filled in rising order.
uint16_t ZoomStandardSuivant(int16_t resolution, int16_t sens)
{
    if (sens) {
        // The last entry is left out of the loop because it is the answer when nothing lower
        // qualifies, so going up stops there.
        for (int16_t i = 0; i < kNbZoomsStandard - 1; i++)
            if (gZoomsStandard[i] > resolution)
                return gZoomsStandard[i];
        return gZoomsStandard[kNbZoomsStandard - 1];
    }
    // Starting at 1 ensures that there is a step below to return; a resolution at or under the
    // first step therefore gives the first step.
    for (int16_t i = 1; i < kNbZoomsStandard; i++)
        if (gZoomsStandard[i] >= resolution)
            return gZoomsStandard[i - 1];
    return 72;
}

// Staff metrics -------------------------------------------------------------

static PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

// Needs the current resolution set beforehand, since one of the extra spacings is scaled by it
// while the others follow the score's staff size.
void CalculeMetriquesPortee(PartitionHdl partition, PorteeHdl portee)
{
    if (!portee)
        return;
    CalculeMetriquesMusiquePortee(portee);
    if (PoliceMusiqueCherchee()) {
        // The returned port is given back to _SetPort once the width is read, so the font settings
        // and the measurement have to stay between these two calls.
        GrafPtr avant = GetPortMesure();
        int32_t v = EchelleTaillePortee(partition, (*portee)->taillePortee);
        FixePoliceMusique((int16_t)v);
        TextSize((float)v);
        TextFace(0);
        // The head width is a linear function of this symbol's measured width: w = 20 gives 12616
        // * 0.0014025245, about 17.7.
        int16_t w = LargeurSymboleMusique(207);
        (*portee)->largeurTete = (float)((613.0f * (float)w + 356.0f) * 0.0014025245f);
        _SetPort(avant);
    }
    // The handle is dereferenced after the font work because a handle's block may move when memory
    // is allocated; a pointer taken earlier could be stale.
    Portee *p = *portee;
    double s = GetTaillePorteePartition(partition);
    // A staff of 72 in a score of 72 gets a spacing of 6, or 8 for the type that divides by 648.
    // CalculeZoomsStandard inverts the 864 form, so the two must change together.
    p->interligneLayout = (float)(p->taillePortee * s / (p->type == kPorteeGregorienne ? 648.0 : 864.0));
    p->hauteurLayout = (int16_t)EchelleTaillePortee(partition, p->hauteur);
    p->ligneBaseLayout = (int16_t)EchelleTaillePortee(partition, p->ligneBase);
    // The same stored spacing is kept twice, once at the current resolution and once at the staff
    // size.
    p->espaceExtra[0] = (int16_t)EchelleResolution(p->espacements[0]);
    p->espaceExtra[1] = (int16_t)EchelleTaillePortee(partition, p->espacements[0]);
    p->espaceExtra2 = (int16_t)EchelleTaillePortee(partition, p->espacements[1]);
}

// Gives a linked staff the geometry of another, so both draw on the same lines. The head width,
// the extra spacings and the band bound stay the staff's own.
void CopieMetriquesPorteeLiee(PorteeHdl precedente, PorteeHdl portee)
{
    if (!precedente || !portee || precedente == portee)
        return;
    const Portee *a = *precedente;
    Portee *b = *portee;
    b->rectLayout = a->rectLayout;
    b->hauteur = a->hauteur;
    b->ligneBase = a->ligneBase;
    b->hauteurLayout = a->hauteurLayout;
    b->ligneBaseLayout = a->ligneBaseLayout;
    b->interligneLayout = a->interligneLayout;
}

void CalculeMetriquesPortees(PartitionHdl partition)
{
    if (!partition)
        return;
    PorteeHdl premiere = nullptr; // first staff of the open linked group
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!portee || !(*portee)->visible)
            continue;
        // Linked staves are measured as well, because the copy below replaces their geometry but
        // not their head width or extra spacings.
        CalculeMetriquesPortee(partition, portee);
        if (premiere) {
            CopieMetriquesPorteeLiee(premiere, portee);
            // The link flag says that the next shown staff belongs to the same group, so the first
            // member without it closes the group. Flags 1, 1, 0 make one group of three. Hidden
            // staves are skipped and do not close it.
            if (!(*portee)->lienGroupe)
                premiere = nullptr;
            continue;
        }
        if ((*portee)->lienGroupe)
            premiere = portee;
    }
    // Comes last because the bands need every height, and it replaces the rectangles copied within
    // groups.
    EmpileBandesPortees(partition);
}

void EmpileBandesPortees(PartitionHdl partition)
{
    if (!partition)
        return;
    int32_t y = 0;
    PorteeHdl premiere = nullptr; // first staff of the open linked group
    int16_t debutGroupe = -1;     // its index
    // Every member of a group gets the band's bound once the group ends.
    auto fermeGroupe = [&](int16_t fin, int32_t borne) {
        // The range also covers hidden staves lying between the members, so their bound becomes
        // the group's as well.
        for (int16_t k = debutGroupe; k <= fin; k++)
            if (PorteeHdl membre = (*partition)->portees[k])
                (*membre)->borneBande = borne;
    };
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!portee)
            continue;
        Portee *p = *portee;
        if (!p->visible) {
            // A hidden staff gets an empty band at the current y. Inside an open group that is the
            // top of the group, since y has not moved yet.
            p->rectLayout = LongRect{0, kDroiteRectLayout, y, y};
            p->hauteurLayout = 0;
            p->borneBande = y;
            continue;
        }
        if (premiere) {
            // All members share the first staff's band.
            p->rectLayout = (*premiere)->rectLayout;
            p->hauteurLayout = (*premiere)->hauteurLayout;
            if (!p->lienGroupe) {
                // The group takes room once, when it closes, and by its first staff's height.
                // Heights 40 and 40 linked, then 30, give bands 0 to 40 shared by two, then 40 to
                // 70.
                y += (*premiere)->hauteurLayout;
                fermeGroupe(i, y);
                premiere = nullptr;
            }
            continue;
        }
        p->hauteurLayout = (int16_t)EchelleTaillePortee(partition, p->hauteur);
        const int32_t h = p->hauteurLayout;
        p->rectLayout = LongRect{0, kDroiteRectLayout, y, y + h};
        p->borneBande = y + h;
        if (p->lienGroupe) {
            // y stays where it is until the group closes, so that its members share the same top.
            premiere = portee;
            debutGroupe = i;
        } else {
            y += h;
        }
    }
    // A group left open by the last staff ends with its first member's band.
    if (premiere)
        fermeGroupe((int16_t)((*partition)->nbPortees - 1), y + (*premiere)->hauteurLayout);
}

// Anchors -------------------------------------------------------------------

static int32_t ArrondiLoin(double v) { return (int32_t)(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

// The vertical scale of anchors: a layout spacing of 9 over an unscaled 6 gives 1.5. A staff
// without an unscaled spacing uses 1, which also avoids dividing by zero.
static double RapportInterlignes(const Portee *p)
{
    return p->interligneNonEchelle != 0.0f ? (double)p->interligneLayout / p->interligneNonEchelle : 1.0;
}

// A scaled offset that is non-zero moves the x at least by 1 in its direction.
static int32_t DecalageEchelle(PartitionHdl partition, int16_t decalage)
{
    return EchelleTaillePortee(partition, decalage);
}

// Needs stacked bands and current metrics, as heights are counted from the band's top plus the
// base line. With a ratio of 1.5, a top of -8 lies 12 units above the base line.
void CalculeRectAncre(PorteeHdl portee, const AncreObjet *ancre, Boolean absolu, int16_t decalageDebut,
                      int16_t decalageFin, LongRect *rect)
{
    if (!portee || !ancre || !rect)
        return;
    PartitionHdl partition = PartitionDe(portee);
    const Portee *p = *portee;
    double k = RapportInterlignes(p);
    int32_t B = p->rectLayout.top + p->ligneBaseLayout;
    rect->top = (int16_t)ArrondiLoin(B + ancre->haut * k);
    rect->bottom = (int16_t)ArrondiLoin(B + ancre->bas * k);
    if (!absolu) {
        rect->left = TempsVersPositionX(partition, (uint32_t)ancre->debut) + DecalageEchelle(partition, decalageDebut);
        rect->right = TempsVersPositionX(partition, (uint32_t)ancre->fin) + DecalageEchelle(partition, decalageFin);
    } else {
        int16_t s = GetTaillePorteePartition(partition);
        // Absolute positions are in 1/32 of an unscaled unit: 3200 at staff size 144 gives 6400 /
        // 32 = 200. The two offsets play no part in this mode.
        rect->left = MulDivArrondi(ancre->debut, s, 72) / 32;
        rect->right = ancre->fin ? MulDivArrondi(ancre->fin, s, 72) / 32 : 0;
    }
}

static int32_t AbsoluDeX(PartitionHdl partition, int32_t x)
{
    // Unscales before multiplying, so the result is a multiple of 32: x = 200 at staff size 144
    // gives 100, then 3200.
    int32_t u = EchelleTaillePorteeInverse(partition, x);
    return u * 32;
}

// Keeps an item at least 8 units long and high, also when its ends are reversed. A start of 100
// with an end of 107 moves the end to 108, while 108 is left alone. The start and the top never
// move.
static void EtendueMinimale(AncreObjet *ancre)
{
    if (ancre->debut + 7 >= ancre->fin)
        ancre->fin = ancre->debut + 8;
    if (ancre->haut + 7 >= ancre->bas)
        ancre->bas = ancre->haut + 8;
}

// A time alone cannot name every x, so the distance left over is returned as an unscaled offset,
// which CalculeRectAncre scales and adds back. With a null decalage that remainder is dropped.
static int32_t TempsDeX(PartitionHdl partition, int32_t x, int16_t *decalage)
{
    int32_t t = PositionXVersTemps(partition, x);
    int32_t reste = x - TempsVersPositionX(partition, (uint32_t)t);
    if (decalage)
        *decalage = (int16_t)EchelleTaillePorteeInverse(partition, reste);
    return t;
}

// Reverses CalculeRectAncre, apart from rounding and the minimum extent. In absolute mode the two
// offsets are not written, so the caller's values remain.
void CalculeAncreDeRect(PorteeHdl portee, const LongRect *rect, Boolean absolu, AncreObjet *ancre,
                        int16_t *decalageDebut, int16_t *decalageFin)
{
    if (!portee || !rect || !ancre)
        return;
    PartitionHdl partition = PartitionDe(portee);
    const Portee *p = *portee;
    double k = RapportInterlignes(p);
    int32_t B = p->rectLayout.top + p->ligneBaseLayout;
    ancre->haut = ArrondiLoin((rect->top - B) / k);
    ancre->bas = ArrondiLoin((rect->bottom - B) / k);
    if (!absolu) {
        ancre->debut = TempsDeX(partition, rect->left, decalageDebut);
        ancre->fin = TempsDeX(partition, rect->right, decalageFin);
    } else {
        ancre->debut = AbsoluDeX(partition, rect->left);
        ancre->fin = AbsoluDeX(partition, rect->right);
    }
    EtendueMinimale(ancre);
}

// Takes the new start and top from the rectangle and keeps the item's length in time and its
// height; the rectangle's bottom is not read.
void DeplaceAncre(PorteeHdl portee, const LongRect *rect, Boolean absolu, AncreObjet *ancre, int16_t *decalageDebut,
                  int16_t *decalageFin)
{
    if (!portee || !rect || !ancre)
        return;
    PartitionHdl partition = PartitionDe(portee);
    const Portee *p = *portee;
    double k = RapportInterlignes(p);
    int32_t B = p->rectLayout.top + p->ligneBaseLayout;
    int32_t haut = ArrondiLoin((rect->top - B) / k);
    int32_t debut = absolu ? AbsoluDeX(partition, rect->left) : TempsDeX(partition, rect->left, decalageDebut);
    // The ends are worked out before the start and top are overwritten, as they need the old
    // values. An item from 100 to 300 moved to 150 ends at 350.
    ancre->fin = debut + ancre->fin - ancre->debut;
    ancre->bas = haut + ancre->bas - ancre->haut;
    ancre->debut = debut;
    ancre->haut = haut;
    if (!absolu && decalageFin) {
        // The same number of ticks can span a different width at the new place, so the end offset
        // is computed again to meet the rectangle's right edge.
        int32_t reste = rect->right - TempsVersPositionX(partition, (uint32_t)ancre->fin);
        *decalageFin = (int16_t)EchelleTaillePorteeInverse(partition, reste);
    }
    EtendueMinimale(ancre);
}

// Keeps positions within reach of a 16-bit coordinate and leaves 767 units above the limit for
// offsets added afterwards.
static int32_t Borne32000(int32_t v) { return v < -32000 ? -32000 : (v > 32000 ? 32000 : v); }

void CalculeRectAncreFenetre(SDoc *doc, PorteeHdl portee, int32_t x0, const AncreObjet *ancre,
                             int16_t decalageDebut, int16_t decalageFin, Boolean absolu, Rect *rect)
{
    if (!portee || !ancre || !rect)
        return;
    PartitionHdl partition = PartitionDe(portee);
    const Portee *p = *portee;
    const Rect R = p->bornes;
    // Same ratio as in RapportInterlignes, but from the window's line spacing, because this
    // rectangle is in window coordinates.
    double kf = p->interligneNonEchelle != 0.0f ? (double)p->interligneFenetre / p->interligneNonEchelle : 1.0;
    int32_t baseFenetre = p->ligneBaseFenetre;
    rect->top = (int16_t)ArrondiLoin(R.top + baseFenetre + ancre->haut * kf);
    rect->bottom = (int16_t)ArrondiLoin(R.top + baseFenetre + ancre->bas * kf);
    int32_t defilement = doc ? doc->positionAscenseurH : 0;
    if (!partition || GetModeAffichage(partition) == 0) {
        int32_t entete = partition ? (*partition)->largeurEnteteGauche : 0;
        auto x = [&](int32_t valeur, int16_t decalage) {
            int32_t pos;
            if (absolu)
                pos = R.left + entete - x0 + ArrondiLoin(Borne32000((int32_t)((float)EchelleResolution(valeur) / 32.0f)));
            else
                pos = R.left + entete - x0 + TempsVersPositionX(partition, (uint32_t)valeur);
            pos = Borne32000(pos);
            // A negative x0 signals that the scroll position still has to be taken off. This
            // follows the clamp, as does the offset, so neither is cut by it.
            if (x0 < 0)
                pos -= defilement;
            return pos + EchelleResolution(decalage);
        };
        rect->left = (int16_t)x(ancre->debut, decalageDebut);
        rect->right = (int16_t)x(ancre->fin, decalageFin);
        return;
    }
    if (!absolu) {
        // x0 is a position of the view's own bar table (a page system's
        // start): the object's times are taken in the same table, not in
        // the scrolling view's, whose bars are spaced otherwise.
        rect->left = (int16_t)(Borne32000(R.left + GetPositionTemps(partition, (uint32_t)ancre->debut) - x0) +
                               EchelleResolution(decalageDebut));
        rect->right = (int16_t)(Borne32000(R.left + GetPositionTemps(partition, (uint32_t)ancre->fin) - x0) +
                                EchelleResolution(decalageFin));
        return;
    }
    int16_t s = GetTaillePorteePartition(partition);
    // The right edge is built from the clamped left, so clamping shifts the item without changing
    // its width. The left follows the staff size and the width the current resolution; the offsets
    // are not used.
    int32_t gauche = Borne32000(R.left - x0 + MulDivArrondi(ancre->debut, s, 72) / 32);
    rect->left = (int16_t)gauche;
    rect->right = (int16_t)(gauche + EchelleResolution(ancre->fin - ancre->debut) / 32);
}

static int32_t NbElements(PorteeHdl portee) { return portee ? (*portee)->nbElements : 0; }

// The index must lie within the staff's element count; nothing is tested here.
static uint32_t IdentifiantElement(PorteeHdl portee, int32_t i)
{
    return ((const EltPortee *)*(*portee)->elements)[i].identifiant;
}

// Turns a position into a lasting reference: an element's identifier plus an offset, or a bar
// number with a fraction. Returns -1 when there is nothing to hold on to. CalculePositionAncrage
// reads the result back and must be given the same two flags.
int32_t CalculeAncrageObjet(PartitionHdl partition, PorteeHdl portee, Boolean absolu, int32_t position,
                            Boolean element, int32_t *decalage)
{
    if (decalage)
        *decalage = 0;
    int32_t n = NbElements(portee);
    if (element && absolu) {
        int32_t x = EchelleTaillePortee(partition, position) / 32;
        uint32_t t = (uint32_t)PositionXVersTemps(partition, x);
        int32_t i = GetElementAuTemps(portee, t);
        // Without an element exactly at t, the one before it is taken, so the offset is counted
        // from an earlier element. In this mode the offset is in layout units, not ticks.
        if (i < 0 || i >= n || GetTempsElement(portee, i) != t)
            i--;
        if (i < 0 || i >= n)
            return -1;
        if (decalage)
            *decalage = x - TempsVersPositionX(partition, GetTempsElement(portee, i));
        return (int32_t)IdentifiantElement(portee, i);
    }
    if (element) {
        if (n <= 0)
            return -1;
        uint32_t t = (uint32_t)position;
        int32_t i = GetElementAuTemps(portee, t);
        if (i < 0)
            i = n;
        if (i < n && GetTempsElement(portee, i) == t)
            return (int32_t)IdentifiantElement(portee, i);
        // Takes the element before t, or the first when none precedes it. With elements at 0 and
        // 480, a time of 600 gives the second and an offset of 120.
        int32_t j = i > 0 ? i - 1 : 0;
        if (j >= n)
            j = n - 1;
        // The unsigned difference wraps when t lies before the first element, and the cast makes
        // it negative: 100 against 240 gives -140.
        if (decalage)
            *decalage = (int32_t)(t - GetTempsElement(portee, j));
        return (int32_t)IdentifiantElement(portee, j);
    }
    if (absolu) {
        // x stays in 1/32 of a layout unit to keep the fraction precise; it is divided by 32 just
        // to find the bar.
        int32_t x = EchelleTaillePortee(partition, position);
        int16_t b = PositionXVersMesure(partition, x / 32);
        int32_t debut = DebutMesureX(partition, b), suivant = DebutMesureX(partition, (int16_t)(b + 1));
        int32_t largeur = suivant - debut;
        // A bar without width has no inside to measure, so the reference is to its start.
        if (largeur <= 0)
            return b * 10000;
        // Bar number times 10000 plus ten-thousandths of the width. In bar 3, from 300 to 500, x =
        // 11200 is 350 units, a quarter of the way, giving 32500. A fraction rounded up to 10000
        // reads as the start of the next bar.
        return b * 10000 + ArrondiLoin((double)(x - 32 * debut) * 10000.0 / (32.0 * largeur));
    }
    return -1;
}

void CalculePositionAncrage(PartitionHdl partition, PorteeHdl portee, Boolean absolu, Boolean element,
                            int32_t ancre, int32_t decalage, int32_t *position)
{
    // For a negative reference, or an element no longer on the staff, the position keeps the value
    // the caller gave it.
    if (ancre < 0 || !position)
        return;
    if (element) {
        int32_t n = NbElements(portee);
        for (int32_t i = 0; i < n; i++) {
            if (IdentifiantElement(portee, i) != (uint32_t)ancre)
                continue;
            uint32_t t = GetTempsElement(portee, i);
            if (!absolu)
                *position = (int32_t)t + decalage;
            else
                *position = EchelleTaillePorteeInverse(partition, TempsVersPositionX(partition, t) + decalage) * 32;
            return;
        }
        return;
    }
    if (!absolu)
        return;
    // Splits the reference again: 32500 gives bar 3 and 2500. If that bar now runs from 300 to
    // 500, x is 350 * 32 = 11200; if the bar has grown, the item keeps its relative place in it.
    int16_t b = (int16_t)(ancre / 10000);
    int32_t f = ancre % 10000;
    int32_t debut = DebutMesureX(partition, b), suivant = DebutMesureX(partition, (int16_t)(b + 1));
    int32_t x = ArrondiLoin(((double)f * (suivant - debut) * 0.0001 + debut) * 32.0);
    *position = EchelleTaillePorteeInverse(partition, x);
}

// A resolution set by SetResolutionPartition already contains the zoom factor, and dividing by it
// takes it out again. At resolution 144 and zoom 1, 1000 tenths of a millimetre give 566.9, cut to
// 566; at zoom 2 they give 283.
int32_t ConvertitCoordObjetPage(PartitionHdl partition, int32_t c)
{
    double zoom = partition ? (*partition)->facteurZoom : 1.0;
    if (zoom <= 0)
        zoom = 1.0;
    return (int32_t)(c * 0.39370078740157477 * GetResolution() / (zoom * 100.0));
}
