// Neck chord dictionaries and the neck pop-up; see the header.
#include "SGSTRYTHManches.h"

#include "BREPOBJ.h"
#include "BreAccords.h"
#include "BreAccordsGuitare.h"
#include "BreAlertes.h"
#include "BreDiagramme.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreManches.h"
#include "BreMenusPopup.h"
#include "BreNomsNotes.h"
#include "BreProgression.h"
#include "BreRessources.h"
#include "ColorManager.h"
#include "Compositing.h"
#include "ConfigNumerique.h"
#include "MenuItems.h"
#include "OffscreenOpacity.h"
#include "Paths.h"
#include "Polygons.h"
#include "Portees.h"
#include "Preferences.h"
#include "Shapes.h"
#include "StringResources.h"

#include <stdio.h>
#include <math.h>
#include <string.h>

namespace {

// Fills the chord dictionary neck by neck, offers the necks in a menu, and draws the page buttons,
// binding rings and channel button. PrepareAccordsDocument walks the staves and their diagrams and
// asks for each neck's chords, which GenereAccordsManche merges from a file or else computes from
// name templates behind a progress bar the user can stop. The chordsReady flag of a neck lets
// later requests return at once. The drawing half is independent of this: button images are tried
// once, from a folder that MemoriseDossierBoutonsPage must record beforehand, and a polygon stands
// in for a missing image.
enum { kChaineGenerationAccords = 35, kListeChainesApplication = 1000, kMaxCordesMenu = 6,
       kListeChainesCanaux = 1147 };

const char kLettres[] = "ABCDEFG";
// The question mark holds the place of the root letter and is skipped when the name is built: C
// with "?m7" gives "Cm7". The first entry is the bare letter.
const char *const kModeles[] = {"?",     "?#",  "?#+5", "?#7", "?#7M", "?#add9", "?#m",  "?6",
                                "?7",    "?7M", "?7sus4", "?9", "?sus", "?sus4", "?add9", "?b5",
                                "?dim",  "?dim7", "?m", "?m6", "?m7", "?m9",  "?sus9"};
// With 23 templates and seven letters, generation runs through 161 steps. The progress bar takes
// its maximum from kNbAccordsGeneres, so a change to the table concerns that constant too.
const int kNbModeles = (int)(sizeof kModeles / sizeof kModeles[0]);
const char kCheminChd[] = "accords manche";
// The same tag goes to each progress call that takes an owner, so that this code tests and closes
// its own bar.
const uint32_t kProprietaire = TELO_FOURCC('m', 'n', 'c', 'h');

Boolean Arret(uint32_t etape) { return ProgressionAnnulee(etape, kProprietaire); }

void Prepare(Handle *dictionnaire, int32_t manche)
{
    PrepareAccordsManche(dictionnaire, manche);
}

} // namespace

// Returns false as soon as the callback asks to stop, leaving the chords added so far in the list
// for the caller to remove. A name that cannot be read or a chord that cannot be added is skipped,
// and the result is still true.
Boolean AjouteAccordsCourantsManche(Handle *liste, int32_t manche, ProcArretGeneration annule)
{
    // The user's naming preference is global and is switched for each name, so it is kept here to
    // be put back.
    const uint8_t americaine = Prefs.NoteAmericaine;
    for (int l = 0; l < 7; l++) {
        for (int k = 0; k < kNbModeles; k++) {
            // Steps are numbered across both loops: letter C, index 2, with template 3 is step 2 *
            // 23 + 3 = 49.
            if (annule && annule((uint32_t)(l * kNbModeles + k)))
                return false;
            char texte[16];
            snprintf(texte, sizeof texte, "%c%s", kLettres[l], kModeles[k] + 1);
            // The templates are spelt with letters whatever the user's naming.
            Prefs.NoteAmericaine = 1;
            // The name tables have to be rebuilt after each change of the preference, here and
            // again once it is restored.
            InitNomsNotes();
            DefAccord def;
            memset(&def, 0, sizeof def);
            const Boolean ok = CvtNomAccordEnDef(texte, nullptr, 0, &def) != 0;
            // Restored before the result is tested, so a skipped chord leaves the user's setting
            // in place, and before FormateNomAccord, so the stored name follows the user's own
            // naming.
            Prefs.NoteAmericaine = americaine;
            InitNomsNotes();
            if (!ok)
                continue;
            const int32_t i = AjouteAccordGuitare(liste);
            if (i < 0)
                continue;
            // Nom carries the id of the neck, not a text. PrepareAccordsDocument reads the same
            // field to learn which neck a diagram belongs to.
            def.Nom = manche;
            char nom[kTailleMaxNomAccord] = "";
            FormateNomAccord(&def, 0, nullptr, nom);
            CopieNomAccord(def.nom, sizeof def.nom, nom);
            // The fingering is worked out on a local copy, and the entry is looked up again to
            // store it, so no pointer into the list is held during the calculation.
            AccordGuitare a = *GetAccordGuitare(*liste, i);
            a.def = def;
            CalculeDoigteAutomatique(nullptr, &a, -1, false);
            *GetAccordGuitare(*liste, i) = a;
        }
    }
    return true;
}

// A negative id or a neck that is not loaded counts as not generated. PrepareAccordsManche
// therefore makes its own test for a missing neck.
Boolean IsAccordsMancheGeneres(int32_t manche)
{
    const MancheGuitare *m = manche < 0 ? nullptr : GetManche(ChercheManche(manche));
    return m && m->chordsReady;
}

void SetAccordsMancheGeneres(int32_t manche, Boolean valeur)
{
    MancheGuitare *m = GetManche(ChercheManche(manche));
    if (m)
        m->chordsReady = valeur ? 1 : 0;
}

void SupprimeAccordsManche(Handle dictionnaire, int32_t manche)
{
    // Asks for the first remaining chord each time, because a removal shifts the indexes of those
    // behind it. The loop ends when none is left.
    for (int32_t i; (i = ChercheNiemeAccordManche(dictionnaire, manche, 0)) >= 0;)
        SupprimeAccordGuitare(dictionnaire, i);
    // The flag is cleared with the chords, so the next request for this neck generates them again.
    SetAccordsMancheGeneres(manche, false);
}

void PrepareAccordsManche(Handle *dictionnaire, int32_t manche)
{
    // A neck not loaded has nothing to generate, and the dictionary nothing
    // new to save.
    if (manche < 0 || ChercheManche(manche) < 0 || IsAccordsMancheGeneres(manche))
        return;
    GenereAccordsManche(dictionnaire, manche);
}

void GenereAccordsManche(Handle *dictionnaire, int32_t manche)
{
    if (!dictionnaire)
        return;
    char fichier[256];
    Boolean lu = false;
    const Boolean present = ChercheManche(manche) >= 0;
    // The neck's own chord file is tried first. Computing is the fallback when there is no file
    // name, the folder cannot be reached or the merge fails.
    if (present && GetNomFichierAccordsManche(manche, fichier, sizeof fichier)) {
        // The current folder is saved around the change made by FixeDossierAccords, and PopPath
        // runs whether or not the file was read.
        PushPath(kCheminChd);
        int32_t inutile = 0;
        lu = FixeDossierAccords() == noErr && FusionneFichierAccords(dictionnaire, fichier, &inutile);
        PopPath(kCheminChd);
    }
    if (present && !lu) {
        char legende[kTeloIndStringUTFBytes] = "";
        GetIndStringUTF(legende, kListeChainesApplication, kChaineGenerationAccords);
        SetTexteEtProgression(0, kNbAccordsGeneres, kProprietaire);
        SetTexteProgressionDirect(legende, kProprietaire);
        OuvreProgression();
        const Boolean annule = !AjouteAccordsCourantsManche(dictionnaire, manche, Arret);
        FermeProgression(kProprietaire);
        // After a stop, the neck's chords are removed rather than left as a partial set, and its
        // flag stays clear so that a later request starts over.
        if (annule)
            SupprimeAccordsManche(*dictionnaire, manche);
        else
            SetAccordsMancheGeneres(manche, true);
    }
    // Reached by each path past the first test, a cancelled generation included, so the file
    // follows the dictionary as it now stands.
    EcritFichierAccords("accguit.dat", *dictionnaire);
}

void PrepareAccordsDocument(SDoc *doc)
{
    if (!doc || !doc->partitionCourante || EstModeSpecial())
        return;
    PartitionHdl partition = doc->partitionCourante;
    Handle *dictionnaire = GetDictionnaireAccords();
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = GetPortee(partition, p);
        if (!portee)
            continue;
        // A diagram may name another neck than its staff, so both are requested. Asking repeatedly
        // for the same neck costs little once its flag is set; the piano has no neck chords to
        // prepare.
        const int32_t manche = (*portee)->identifiantManche;
        if (manche != kManchePiano)
            Prepare(dictionnaire, manche);
        for (int16_t d = 0; d < GetNbDiagrammes(portee); d++) {
            const int32_t m = GetDiagramme(portee, d)->def.Nom;
            if (m != kManchePiano)
                Prepare(dictionnaire, m);
        }
    }
}

// Returns the id of the chosen neck, not its place in the list, or -1 when the menu could not be
// made, was empty or was closed without a choice.
int32_t PopupManches(DialogPtr, int16_t, int32_t courant, int16_t)
{
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return -1;
    // The piano is replaced by the standard neck for the check mark, so the menu opens on a usual
    // choice.
    if (courant == kManchePiano)
        courant = kMancheStandard;
    // Maps menu rows to neck indexes, which differ once a neck is left out. If the second of three
    // necks has seven strings, row 1 is index 0 and row 2 is index 2.
    int16_t retenues[512];
    int16_t n = 0, coche = 0;
    for (int16_t i = 0; i < GetNbManches() && n < (int16_t)(sizeof retenues / sizeof retenues[0]); i++) {
        const MancheGuitare *m = GetManche(i);
        if (m->stringCount > kMaxCordesMenu)
            continue;
        char nom[2 * kTailleNomManche];
        GetNomManche(i, nom, sizeof nom);
        InsereItemMenuUTF(menu, nom[0] ? nom : "???", n);
        // The count goes up before the style and the check are set, since menu rows are numbered
        // from 1 and n is then the row just added.
        retenues[n++] = i;
        // Style 1 is bold: it marks the necks whose chords are ready.
        if (GetManche(i)->chordsReady)
            SetItemStyle(menu, n, 1);
        if (GetManche(i)->id == courant)
            coche = n;
    }
    const int16_t choix = n ? PopupMenuSouris(menu, coche) : 0;
    DisposeMenuTemporaire(menu);
    const MancheGuitare *m = choix >= 1 && choix <= n ? GetManche(retenues[choix - 1]) : nullptr;
    return m ? m->id : -1;
}

// ---------------------------------------------------------------------------
// Page-corner buttons and binding rings of the browser viewer.

namespace {

enum { kImageDroite = 0, kImageGauche = 1, kImageCroix = 2, kNbImagesPage = 3 };

// Listed in the order of the image constants, which index this table and the two arrays below.
const char *const kFichiersImagesPage[kNbImagesPage] = {"right.png", "left.png", "cross.png"};
char gDossierBoutonsPage[kLongueurCheminMax + 1];
GrafPort *gImagesPage[kNbImagesPage];
// Records that an image was tried, not that it was loaded. Tried with a null image means the
// polygon is drawn instead.
Boolean gImagesPageLues[kNbImagesPage];

void Gris(RGBColor *c, uint16_t v) { c->red = c->green = c->blue = v; }

// The arrow (sens 1 right, -1 left) or the cross filling the box.
PolyHandle FormeBouton(const Rect *r, int16_t sens, Boolean croix)
{
    // The caller owns the polygon returned and has to release it with KillPoly; null means none
    // could be opened.
    const int16_t l = r->left, t = r->top, d = r->right, b = r->bottom;
    const int16_t w = (int16_t)(d - l), h = (int16_t)(b - t);
    const int16_t cx = (int16_t)(l + w / 2), cy = (int16_t)(t + h / 2);
    PolyHandle p = OpenPoly();
    if (!p)
        return nullptr;
    if (croix) {
        // Half the thickness of the arms, a sixth of the width and at least 1 so that the cross
        // keeps some body in a tiny box.
        const int16_t e = (int16_t)(w / 6 > 1 ? w / 6 : 1);
        // Points are given as vertical then horizontal. The twelve corners go round the outline,
        // with cx and cy moved by e at the four inner ones.
        const Point pts[] = {{t, (int16_t)(l + e)}, {(int16_t)(cy - e), cx}, {t, (int16_t)(d - e)},
                             {(int16_t)(t + e), d}, {cy, (int16_t)(cx + e)}, {(int16_t)(b - e), d},
                             {b, (int16_t)(d - e)}, {(int16_t)(cy + e), cx}, {b, (int16_t)(l + e)},
                             {(int16_t)(b - e), l}, {cy, (int16_t)(cx - e)}, {(int16_t)(t + e), l}};
        _MoveTo(pts[0].h, pts[0].v);
        for (const Point &q : pts)
            _LineTo(q.h, q.v);
        _LineTo(pts[0].h, pts[0].v);
    } else {
        // Drawn pointing right, mirrored for the left.
        const int16_t tige = (int16_t)(h / 3);
        // Here the horizontal values are distances from the tail, not page positions. In a box
        // from 100 to 160 the tip, at 60, lands on 160 pointing right and on 100 pointing left.
        const Point pts[] = {{(int16_t)(t + tige), 0}, {(int16_t)(t + tige), (int16_t)(w / 2)}, {t, (int16_t)(w / 2)},
                             {cy, w}, {b, (int16_t)(w / 2)}, {(int16_t)(b - tige), (int16_t)(w / 2)},
                             {(int16_t)(b - tige), 0}};
        bool premier = true;
        for (const Point &q : pts) {
            const int16_t x = (int16_t)(sens > 0 ? l + q.h : d - q.h);
            if (premier)
                _MoveTo(x, q.v);
            else
                _LineTo(x, q.v);
            premier = false;
        }
        _LineTo((int16_t)(sens > 0 ? l : d), pts[0].v);
    }
    ClosePoly();
    return p;
}

GrafPort *ImagePage(int k)
{
    if (!gImagesPageLues[k])
        ChargeImagesBoutonsPage();
    return gImagesPage[k];
}

} // namespace

// An empty path stands for failure and makes the loader skip the images. It has to run before the
// first button is drawn, as the loader does not try an image twice.
void MemoriseDossierBoutonsPage(void)
{
    if (!TeloGetCurrentDir(gDossierBoutonsPage, (int32_t)sizeof gDossierBoutonsPage))
        gDossierBoutonsPage[0] = 0;
}

void ChargeImagesBoutonsPage(void)
{
    for (int k = 0; k < kNbImagesPage; k++) {
        if (gImagesPageLues[k])
            continue;
        // Marked before the attempt, so a missing file is not looked for again at each redraw.
        gImagesPageLues[k] = true;
        if (!gDossierBoutonsPage[0])
            continue;
        char chemin[kLongueurCheminMax + 1];
        const int n = snprintf(chemin, sizeof chemin, "%s/%s", gDossierBoutonsPage, kFichiersImagesPage[k]);
        // A path that does not fit is dropped rather than opened cut short.
        if (n < 0 || n >= (int)sizeof chemin)
            continue;
        GrafPort *image = ChargeImagePNG(chemin);
        if (image)
            OffscreenFadeOpacity(image, 30.0f);
        gImagesPage[k] = image;
    }
}

void DessineBoutonPage(const Rect *page, int16_t cote, int16_t genre)
{
    if (!page)
        return;
    // The unit is a fortieth of the page width; the button is three units square and stands one
    // unit from the side edge. On a page 800 wide, u is 20 and the right button runs from 80 to 20
    // before the edge.
    const float u = (float)(page->right - page->left) * 0.025f;
    Rect boite;
    boite.top = (int16_t)lroundf((float)page->bottom - 3 * u);
    boite.bottom = page->bottom;
    if (cote == 1) {
        boite.left = (int16_t)lroundf((float)page->right - 4 * u);
        boite.right = (int16_t)lroundf((float)page->right - u);
    } else {
        boite.left = (int16_t)lroundf((float)page->left + u);
        boite.right = (int16_t)lroundf((float)page->left + 4 * u);
    }
    // On a very narrow page rounding can bring both edges together, which leaves nothing to draw.
    if (boite.right <= boite.left || boite.bottom <= boite.top)
        return;
    const Boolean croix = genre != 0;
    // The cross is the same on both sides; without it the side decides which arrow is used.
    GrafPort *image = ImagePage(croix ? kImageCroix : (cote == 1 ? kImageDroite : kImageGauche));
    if (image) {
        OffscreenCopyBits(image, &image->portRect, &boite, true);
        return;
    }
    PolyHandle forme = FormeBouton(&boite, cote == 1 ? 1 : -1, croix);
    if (!forme)
        return;
    RGBColor ancien, gris;
    // ErasePoly fills with the background colour, so the grey is set there for the one call and
    // the previous colour put back.
    GetBackColor(&ancien);
    Gris(&gris, 0xF000);
    RGBBackColor(&gris);
    ErasePoly(forme);
    RGBBackColor(&ancien);
    KillPoly(forme);
}

// Draws as many rings as fit along one edge of the page, each a wire across the edge ending in a
// hole. A size below 3 is refused, which also keeps the step of the loop at 2 or more.
void DessineAnneauxPage(const Rect *page, int16_t taille, int16_t cote, int16_t flags)
{
    if (!page || taille < 3)
        return;
    bool gauche = cote == 1;
    // The flag moves the rings to the opposite edge, and the side of the wire follows since both
    // use gauche.
    if (flags & kAnneauxAutreBord)
        gauche = !gauche;
    const int16_t trou = (int16_t)(taille / 3 > 1 ? taille / 3 : 1);
    const int16_t bord = gauche ? page->left : page->right;
    // The hole sits half a ring inside the page; the wire leaves it across
    // the edge.
    const int16_t cx = (int16_t)(gauche ? bord + taille / 2 : bord - taille / 2);
    const int32_t pas = taille * 5 / 6 > 0 ? taille * 5 / 6 : 1;
    PenState stylo;
    // The pen state does not include the colour, so the foreground is saved separately.
    GetPenState(&stylo);
    RGBColor ancien, disque, fil;
    GetForeColor(&ancien);
    Gris(&disque, 0x8000);
    Gris(&fil, 0xD000);
    const int16_t epaisseur = (int16_t)(taille / 8 > 1 ? taille / 8 : 1);
    // A whole ring size is kept free at top and bottom. With a size of 24 on a page from 0 to 100
    // the step is 20 and the centres are 24, 44 and 64; 84 would pass the bottom.
    for (int32_t cy = page->top + taille; cy + taille <= page->bottom; cy += pas) {
        const Rect r = {(int16_t)(cy - trou / 2), (int16_t)(cx - trou / 2), (int16_t)(cy - trou / 2 + trou),
                        (int16_t)(cx - trou / 2 + trou)};
        // The wire first, the hole over its end.
        RGBForeColor(&fil);
        PenSize(epaisseur, epaisseur);
        _MoveTo(cx, (int16_t)cy);
        // The wire ends as far outside the edge as the hole's centre lies inside it.
        _LineTo((int16_t)(gauche ? bord - taille / 2 : bord + taille / 2), (int16_t)cy);
        RGBForeColor(&disque);
        PaintOval(&r);
    }
    RGBForeColor(&ancien);
    SetPenState(&stylo);
}

// ---------------------------------------------------------------------------
// The digital audio dialog's output-channel button.

void DessineBoutonCanaux(DialogPtr dialogue, int16_t item)
{
    if (!dialogue)
        return;
    // The label follows the configuration through a mask, 4 when Stereo is 0 and 3 otherwise. Its
    // index counts from 0 while the string list counts from 1, hence the 1 added below.
    const uint32_t masque = gConfigNumerique.Stereo == 0 ? 4u : 3u;
    const int16_t k = GetIndexMasqueHautParleurs(masque);
    Rect r;
    GetRectItem(dialogue, item, &r);
    DessineBoutonTheme(&r, GetIndChaineUTF(kListeChainesCanaux, (int16_t)(k + 1)), EstItemActif(dialogue, item),
                       true);
}
