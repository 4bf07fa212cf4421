// The tablature palette: the kind of tablature entered, the position as
// tens plus units, the string, and the options of each kind.
#include "BrePaletteTablature.h"

#include "BreBoutonGlyphe.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreKeywordText.h"
#include "BrePaletteApparence.h"
#include "BrePalettes.h"
#include "BrePalettesUser.h"
#include "BreSouris.h"
#include "BreTablature.h"
#include "PortText.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SIMAGES.h"
#include "SPOLMUSI.h"
#include "Shapes.h"
#include "TextState.h"
#include "DrawText.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Keeps one set of file-level values for the tablature choice (kind, position, string, options,
// direction, button), shared by clicks, setters, saved settings and drawing. The position is a
// single number that the buttons split into tens and units. The kind follows the staves of the
// front document: a refresh or a state query moves it to a kind that is present.
// EnregistrePaletteTablature must run before the items draw themselves, because it sets the
// descriptor they pass on. The setters store a value and redraw the palette, while the settings
// reader stores without redrawing.
enum {
    kFamilleHarmonica = 2000,
    kFamilleAccordeon = 3000,
    kNbGenres = 3,
    kPositionMax = 39,
    kPoliceChiffres = 14,
    kAideGenre = 292,
    kAideAutre = 293,
    kAideOption = 294,
    kAideSens = 295,
    kOptionHarmonica14 = 14,
    kOptionHarmonica15 = 15
};

// The images of the three kinds; when the icon set has none, the kind's
// short name is written instead.
const int16_t kImagesGenres[kNbGenres] = {1117, 1118, 1119};
const char *const kNomsGenres[kNbGenres] = {"TAB", "Harm", "Acc"};

DescripteurPalette *sDescripteur = nullptr;
// Used as a bit number in the masks of GenresPresents and as an index into the image and name
// tables, so it has to stay below kNbGenres.
int32_t sGenre = kTablatureFrettee;
int16_t sPosition = 1;
int16_t sCorde = 0;
uint8_t sOptionFrettee = 0;
// One flag serves two kinds: 1 is blow for the harmonica and pull for the accordion, so setting it
// for one changes what the other shows.
uint8_t sSens = 0;
int16_t sOptionHarmonica = 0;
int16_t sBouton = 0;

void Redessine(void) { RedessinePalette(kPaletteTablature); }

// A stave without a tablature record, or with a family other than the two tested, counts as
// fretted.
int32_t GenreDePortee(PorteeHdl portee)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    const int32_t famille = t && *t ? (*t)->famille : 0;
    return famille == kFamilleHarmonica ? kTablatureHarmonica
                                        : famille == kFamilleAccordeon ? kTablatureAccordeon : kTablatureFrettee;
}

// The front document's tablature staves: a bit per kind present, 0 when
// there is no front document or it has none.
uint8_t GenresPresents(void)
{
    SDoc *doc = GetFrontDocument();
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p || !*p)
        return 0;
    uint8_t genres = 0;
    for (int16_t k = 0; k < (*p)->nbPortees; k++) {
        PorteeHdl portee = (*p)->portees[k];
        // Several staves of one kind set the same bit, so the result tells which kinds exist and
        // not how many staves there are.
        if (portee && PossedeTablaturePortee(portee))
            genres = (uint8_t)(genres | (1u << GenreDePortee(portee)));
    }
    return genres;
}

int16_t Chiffre(void) { return (int16_t)(sPosition % 10); }
int16_t Dizaine(void) { return (int16_t)(sPosition / 10); }

void DessineTexteItem(const char *texte, const Rect *rect, float z)
{
    // Font, size and face of the port are put back at the end, so that drawing a label does not
    // change the text settings of whatever is drawn next.
    const int16_t police = (int16_t)qd.thePort->txFont;
    const float taille = qd.thePort->txSize;
    const int16_t face = qd.thePort->txFace;
    TextFont(kPoliceChiffres);
    TextFace(0);
    TextSize(12 * z);
    TeloFontInfo info;
    GetFontInfo(&info);
    const int16_t n = (int16_t)strlen(texte);
    const float l = FTextWidth(texte, 0, n);
    const float cx = (rect->left + rect->right) / 2.0f, cy = (rect->top + rect->bottom) / 2.0f;
    // Half the measured width is taken off the centre to centre the text, and the baseline sits
    // one descent below the middle, which suits digits that have no descenders.
    _MoveTo((int16_t)lroundf(cx - l / 2), (int16_t)lroundf(cy + info.descent));
    ForeColor(kTeloBlackColor);
    _DrawText(texte, 0, n);
    TextFont(police);
    TextSize(taille);
    TextFace(face);
}

// The harmonica's bend: a triangle raised by two units a step with as many
// strokes under it; the overblow a triangle over a ring.
void DessineBend(const Rect *rect, float z)
{
    const float cx = (rect->left + rect->right) / 2.0f, cy = (rect->top + rect->bottom) / 2.0f;
    const int16_t x0 = (int16_t)(cx - 5 * z), y0 = (int16_t)(cy + 2 * z);
    // The pen never gets thinner than one unit: a zoom of 0.5 keeps 1, and 2.5 is cut to 2.
    const int16_t pen = (int16_t)(z < 1 ? 1 : z);
    PenSize(pen, pen);
    ForeColor(kTeloBlackColor);
    auto triangle = [&](int16_t base) {
        _MoveTo(x0, base);
        _LineTo((int16_t)(x0 + 5 * z), (int16_t)(base - 8));
        _LineTo((int16_t)(x0 + 10 * z), base);
        _LineTo(x0, base);
    };
    if (sOptionHarmonica == kOptionHarmonicaOverblow) {
        Rect o = {(int16_t)(y0 + 2 * z), (int16_t)(x0 + 3 * z), (int16_t)(y0 + 6 * z), (int16_t)(x0 + 7 * z)};
        FrameOval(&o);
        triangle(y0);
    } else if (sOptionHarmonica >= 0 && sOptionHarmonica < kOptionHarmonicaOverblow) {
        const int16_t n = sOptionHarmonica;
        // The base rises with the number of steps so that the last stroke lands on y0. At z = 1
        // with two steps the base is y0 - 4 and the strokes are at y0 - 2 and y0; with none, only
        // the triangle is drawn.
        const int16_t base = (int16_t)(y0 - 2 * n * z);
        triangle(base);
        for (int16_t k = 0; k < n; k++) {
            const int16_t y = (int16_t)(base + 2 * (k + 1) * z);
            _MoveTo(x0, y);
            _LineTo((int16_t)(x0 + (int16_t)(10 * z) - 1), y);
        }
    }
    PenSize(1, 1);
}

void ProcItemTablature(WindowRecord *, int16_t item)
{
    // The two item numbers bound the range of buttons, and DessineItemTablature does the drawing
    // for each of them.
    RedessineBoutonPalette(sDescripteur, item, kItemTablatureGenre, kItemTablatureSens, DessineItemTablature);
}

} // namespace

// ---- State ----------------------------------------------------------------

int32_t GetTypeTablature(void) { return sGenre; }
Boolean GetOptionFretteTablature(void) { return sOptionFrettee != 0; }
int32_t GetPosCaseTablature(void) { return sPosition; }
int32_t GetPosCordeTablature(void) { return sCorde; }
int16_t GetBoutonAccordeon(void) { return sBouton; }
Boolean GetSouffletAccordeon(void) { return sSens != 0; }
Boolean GetSouffleHarmonica(void) { return sSens != 0; }
int16_t GetOptionHarmonica(void) { return sOptionHarmonica; }
Boolean IsOptionHarmonica14(void) { return sOptionHarmonica == kOptionHarmonica14; }
Boolean IsOptionHarmonica15(void) { return sOptionHarmonica == kOptionHarmonica15; }

void SetPosCaseTablature(int32_t position)
{
    // Bounded before narrowing, so 70000 becomes 32767 instead of wrapping round. The limit
    // kPositionMax is applied by the tens button and the settings reader, not here.
    const int16_t p = (int16_t)(position < 0 ? 0 : position > INT16_MAX ? INT16_MAX : position);
    if (p == sPosition)
        return;
    sPosition = p;
    Redessine();
}

void SetPosCordeTablature(int32_t corde)
{
    // Negative strings are kept: PlacePaletteTablatureSurHauteur passes -1 when a pitch has no
    // place.
    const int16_t c = (int16_t)(corde < INT16_MIN ? INT16_MIN : corde > INT16_MAX ? INT16_MAX : corde);
    if (c == sCorde)
        return;
    sCorde = c;
    Redessine();
}

void SetBoutonAccordeon(int16_t bouton)
{
    sBouton = bouton;
    // Choosing a button also switches the palette to the accordion, whatever the front document
    // holds; the next refresh may move it to a kind that is present.
    sGenre = kTablatureAccordeon;
    Redessine();
}

void SetSouffletAccordeon(Boolean tire)
{
    sSens = tire ? 1 : 0;
    sGenre = kTablatureAccordeon;
    Redessine();
}

void SetSouffleHarmonica(Boolean souffle)
{
    sSens = souffle ? 1 : 0;
    sGenre = kTablatureHarmonica;
    Redessine();
}

void SetOptionHarmonica(int16_t option)
{
    sOptionHarmonica = option;
    sGenre = kTablatureHarmonica;
    Redessine();
}

void SetOptionHarmonica14(void)
{
    sOptionHarmonica = kOptionHarmonica14;
    Redessine();
}

void SetOptionHarmonica15(void)
{
    sGenre = kTablatureHarmonica;
    sOptionHarmonica = kOptionHarmonica15;
    Redessine();
}

void ReinitialisePaletteTablature(void)
{
    // The kind, direction, harmonica option and accordion button keep their values.
    sOptionFrettee = 0;
    sPosition = 1;
    sCorde = 0;
    Redessine();
}

Boolean AccordeGenreTablature(Boolean redessine)
{
    const uint8_t genres = GenresPresents();
    // The kind stays as it is when there is no tablature stave to follow or when its own bit is
    // set. Past this test at least one bit is set, which is what lets the loop below end.
    if (!genres || (genres & (1u << sGenre)))
        return false;
    int32_t g = sGenre;
    // Takes the next kind present, going round: from kind 0 with only bit 2 set, g passes 1 and
    // stops at 2.
    do
        g = (g + 1) % kNbGenres;
    while (!(genres & (1u << g)));
    sGenre = g;
    // The string belonged to the previous kind, so it starts again at 0.
    sCorde = 0;
    if (redessine)
        Redessine();
    return true;
}

// ---- Registration and callbacks -------------------------------------------

void EnregistrePaletteTablature(void)
{
    sDescripteur = EnregistrePalette(kPaletteTablature, "Tablature", 1, 1, 0, 1, 1, InitPaletteTablature,
                                     RafraichitPaletteTablature, [](DialogPtr) {}, nullptr, ClicPaletteTablature,
                                     AidePaletteTablature, SauveClesTablature, LitCleTablature, nullptr,
                                     EtatItemTablature);
}

void InitPaletteTablature(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    // Relies on the item numbers from the kind button to the direction button being consecutive.
    for (int16_t item = kItemTablatureGenre; item <= kItemTablatureSens; item++)
        DefAfficheItemSurvol(dialogue, item, ProcItemTablature);
}

void RafraichitPaletteTablature(DialogPtr) { AccordeGenreTablature(true); }

void ClicPaletteTablature(DialogPtr, int16_t item)
{
    const Boolean arriere = BoutonDroit();
    if (item == kItemTablatureGenre) {
        const uint8_t genres = GenresPresents();
        if (genres) {
            int32_t g = sGenre;
            do
                g = (g + (arriere ? kNbGenres - 1 : 1)) % kNbGenres;
            while (!(genres & (1u << g)));
            sGenre = g;
            sCorde = 0;
        }
    } else if (item == kItemTablatureDizaines) {
        const int16_t u = Chiffre();
        const int16_t p = (int16_t)(sPosition + (arriere ? -10 : 10));
        // The tens wrap while the units stay: 35 goes forward to 45, past the limit, and becomes
        // 5; 5 goes back to -5 and becomes 35.
        sPosition = p < 0 ? (int16_t)(u + 30) : p > kPositionMax ? u : p;
    } else if (item >= kItemTablaturePremierChiffre && item <= kItemTablatureDernierChiffre) {
        // Replaces the units and keeps the tens: at 23, the button for 7 gives 27.
        sPosition = (int16_t)(Dizaine() * 10 + (item - kItemTablaturePremierChiffre));
    } else if (item == kItemTablatureOption) {
        if (sGenre == kTablatureFrettee)
            sOptionFrettee = sOptionFrettee ? 0 : 1;
        else if (sGenre == kTablatureHarmonica)
            sOptionHarmonica =
                (int16_t)(((sOptionHarmonica < 0 || sOptionHarmonica > kOptionHarmonicaOverblow ? 0 : sOptionHarmonica) +
                           (arriere ? kOptionHarmonicaOverblow : 1)) %
                          (kOptionHarmonicaOverblow + 1));
    } else if (item == kItemTablatureSens) {
        sSens = sSens ? 0 : 1;
    }
    // Runs for every item, even when the click changed nothing.
    RedessineRaccourcisPalette(kPaletteTablature);
    Redessine();
}

void AidePaletteTablature(DialogPtr, int16_t item)
{
    AfficheAideItem(item == kItemTablatureGenre    ? kAideGenre
                    : item == kItemTablatureOption ? kAideOption
                    : item == kItemTablatureSens   ? kAideSens
                                                   : kAideAutre);
}

void SauveClesTablature(void)
{
    // Three values are written; the options, the direction and the accordion button are not, and
    // start from their initial values at the next run.
    WriteCfgShort("TypeTablature", (int16_t)sGenre);
    WriteCfgShort("PosCaseTablature", sPosition);
    WriteCfgShort("PosCordeTablature", sCorde);
}

Boolean LitCleTablature(const char *cle)
{
    if (!cle)
        return false;
    if (strcmp(cle, "TypeTablature") == 0) {
        const int16_t g = ReadCfgShort();
        // The stored value is checked because it becomes a table index and a shift count: 7 falls
        // back to the fretted kind.
        sGenre = g >= 0 && g < kNbGenres ? g : (int16_t)kTablatureFrettee;
    } else if (strcmp(cle, "PosCaseTablature") == 0) {
        const int16_t p = ReadCfgShort();
        // Clamped to the range the tens button covers: 120 is read as 39 and -4 as 0.
        sPosition = (int16_t)(p < 0 ? 0 : p > (int16_t)kPositionMax ? (int16_t)kPositionMax : p);
    } else if (strcmp(cle, "PosCordeTablature") == 0) {
        sCorde = ReadCfgShort();
    } else {
        // An unknown key returns false before any value is read.
        return false;
    }
    return true;
}

int16_t EtatItemTablature(int16_t item)
{
    if (item == 0) {
        if (!GenresPresents())
            return 0;
        // The kind is brought into line first, so the answer names a kind the document has.
        // Passing false keeps a state query from causing a redraw.
        AccordeGenreTablature(false);
        return (int16_t)(sGenre + 1);
    }
    if (item == kItemTablatureGenre)
        return (int16_t)(sGenre + 1);
    if (item == kItemTablatureDizaines)
        return (int16_t)(Dizaine() + 1);
    if (item >= kItemTablaturePremierChiffre && item <= kItemTablatureDernierChiffre)
        return item - kItemTablaturePremierChiffre == Chiffre() ? 1 : 0;
    if (item == kItemTablatureOption)
        return sGenre == kTablatureFrettee     ? sOptionFrettee
               : sGenre == kTablatureHarmonica ? (int16_t)(sOptionHarmonica + 1)
                                               : 0;
    if (item == kItemTablatureSens)
        return sGenre == kTablatureFrettee ? 0 : (int16_t)(sSens + 1);
    return 0;
}

// ---- Drawing ----------------------------------------------------------------

void DessineItemTablature(int16_t item, const Rect *rect, int16_t zoom)
{
    // A current port is required because the text drawing reads its font settings directly.
    if (!rect || !qd.thePort || item < kItemTablatureGenre || item > kItemTablatureSens)
        return;
    const float z = (zoom > 0 ? zoom : 100) / 100.0f;
    if (item == kItemTablatureGenre) {
        const int16_t image = kImagesGenres[sGenre >= 0 && sGenre < kNbGenres ? sGenre : 0];
        // A negative index means the icon set lacks this image, and the short name is drawn at
        // four fifths of the usual size.
        if (GetIndexImageInterface(image, 1) >= 0) {
            DessineFondFenetre(rect, image, false, true);
        } else {
            DessineFondDialogue(rect, false);
            DessineTexteItem(kNomsGenres[sGenre >= 0 && sGenre < kNbGenres ? sGenre : 0], rect, z * 0.8f);
        }
        return;
    }
    // The kind button has already returned, so any other item up to the last digit lands here; the
    // option and direction items must have higher numbers to reach their own branches.
    if (item == kItemTablatureDizaines || item <= kItemTablatureDernierChiffre) {
        // The tens button is left out because its state is the tens plus one: even at position 5
        // it would be 1 and look pressed.
        const Boolean enfonce = item != kItemTablatureDizaines && EtatItemTablature(item) != 0;
        DessineFondDialogue(rect, enfonce);
        char texte[16];
        // The tens button shows its current contribution, so position 27 reads +20.
        if (item == kItemTablatureDizaines)
            snprintf(texte, sizeof texte, "+%d", Dizaine() * 10);
        else if (item == kItemTablaturePremierChiffre && sGenre != kTablatureFrettee && sPosition <= 9)
            texte[0] = 0; // holes and buttons count from 1
        else
            snprintf(texte, sizeof texte, "%d", item - kItemTablaturePremierChiffre);
        DessineTexteItem(texte, rect, z);
        return;
    }
    if (item == kItemTablatureOption) {
        if (sGenre == kTablatureFrettee) {
            DessineBoutonGlyphe(GetSymboleCorps(2), sOptionFrettee, *rect, (int16_t)kPseudoPoliceMusique, 2 * z,
                                -10 * z, 108 * z);
        } else {
            DessineFondDialogue(rect, false);
            // The accordion has no option, so its button keeps a bare background.
            if (sGenre == kTablatureHarmonica)
                DessineBend(rect, z);
        }
        return;
    }
    // The direction: blow or draw for a harmonica, pull or push for the
    // bellows.
    DessineFondDialogue(rect, false);
    // Fretted tablature has no direction and leaves the button blank.
    if (sGenre == kTablatureHarmonica)
        DessineTexteItem(sSens ? "Blow" : "Draw", rect, z * 0.7f);
    else if (sGenre == kTablatureAccordeon)
        DessineTexteItem(sSens ? "Pull" : "Push", rect, z * 0.7f);
}

// The routine of record t in slot n, null without one.
static ProcTablature RoutineTablaturePalette(TablaturePorteeHdl t, int n) { return t ? (*t)->routines[n] : nullptr; }

void PlacePaletteTablatureSurHauteur(PorteeHdl portee, int32_t hauteur)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    // Null for a stave without a tablature record, which then ends the call below with the palette
    // unchanged, as a negative pitch does.
    ProcTablature p = RoutineTablaturePalette(t, kTabCordeCaseHauteur);
    if (hauteur < 0 || !p)
        return;
    // Both start at -1, so a routine that finds no place and leaves them alone is read as a
    // failure.
    int8_t corde = -1, cas = -1;
    ((ProcTabCordeCaseHauteur)p)(portee, hauteur, &corde, &cas);
    // String and position are handed over only as a pair, through the stave's own routines, each
    // skipped when its slot is empty.
    if (corde >= 0 && cas >= 0) {
        if (RoutineTablaturePalette(t, kTabSetPosCorde))
            ((ProcTabFixe)RoutineTablaturePalette(t, kTabSetPosCorde))(portee, corde);
        if (RoutineTablaturePalette(t, kTabSetPosCase))
            ((ProcTabFixe)RoutineTablaturePalette(t, kTabSetPosCase))(portee, cas);
    } else {
        // A pitch with no place clears the earlier choice, so the palette does not go on showing
        // the position of another note.
        SetPosCordeTablature(-1);
        SetPosCaseTablature(0);
    }
}
