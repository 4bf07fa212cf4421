// The theme setup record and "SetupTheme.cfg": four-letter tags, one per
// line. Values are copied into fixed slots, always bounded by the slot, so
// a long line cannot run over its neighbours. Main thread only.
#include "BreThemeSetup.h"

#include "BreRotatif.h"

#include "BreFiles.h"
#include "BreCurseurs.h"
#include "BreItems.h"
#include "BreStyles.h"
#include "ColorManager.h"
#include "ConvertImage.h"
#include "DrawText.h"
#include "FontEquivalence.h"
#include "PhysicalWindows.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SBMP.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "StringResources.h"
#include "TextState.h"
#include "ThemeState.h"
#include "SkinBrushes.h"
#include "SkinMenus.h"
#include "SkinWindow.h"
#include "BrePreferences.h"
#include "ThemeSelect.h"
#include "ThemeFile.h"
#include "ThemeLoad.h"
#include "Memory.h"
#include "Windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

// Loads, saves and applies the user's changes to a theme, and draws the dialog items that show
// them. The settings sit in one shared record: LitSetupTheme fills it, then hands
// AppliqueReglagesTheme to the theme reader as the callback that copies the record into a theme
// collection. A font choice changes a slot of the record and calls ChangeThemeCourant, so it
// reaches the screen by loading the theme again. In the record, empty text, FSCR at -1 and an
// all-zero tint mean that the theme keeps its own value. Changes stay in memory until
// EcritSetupTheme is called.
ReglagesTheme ReglagesThemeCourant;

namespace {

const char kFichierTheme[] = "SetupTheme.cfg";
const char kThemeParDefaut[] = "Ubuntu 9.1";
// kSlotsMax is the last valid slot, so it must stay kNbPolicesTheme - 1 if the number of slots
// changes.
enum { kTailleLigne = 255, kDureeParDefaut = 10, kValeur2ParDefaut = 50, kSlotsMax = 6 };

const CollectionTag kTagEffet = TELO_FOURCC('t', 't', 'r', 'a');
const CollectionTag kTagValeur = TELO_FOURCC('t', 'v', 'a', 'l');
const CollectionTag kTagTexte = TELO_FOURCC('t', 'h', 's', 't');
const CollectionTag kTagImage = TELO_FOURCC('t', 'p', 'c', 't');
const CollectionTag kTagPolice = TELO_FOURCC('f', 'o', 'n', 't');
const CollectionTag kTagCouleur = TELO_FOURCC('r', 'g', 'b', 'c');

// The theme font kinds the slots override.
const int16_t kGenresPOLI[kNbPolicesTheme] = {5, 100, 101, 104, 105, 150, 106};
// Same slot order as kGenresPOLI, each kind 152 higher: slot 0 is 5 there and 157 here. Keep the
// two tables in step.
const int16_t kGenresJAPF[kNbPolicesTheme] = {157, 252, 253, 256, 257, 302, 258};

// The memset leaves every text and font slot empty and the tint at 0, which AppliqueReglagesTheme
// reads as "no override". FSCR needs -1 because 0 is a real value for it.
void Defauts(ReglagesTheme *r)
{
    memset(r, 0, sizeof *r);
    r->FSCR = -1;
    r->AFNT = 1;
    r->TRPP = r->TRPM = r->TRPA = kDureeParDefaut;
    r->TRSP = kValeur2ParDefaut;
}

// Cuts the text to taille - 1 characters and always ends it with a zero, so taille must be the
// full size of the target.
void Copie(char *cible, size_t taille, const char *source)
{
    snprintf(cible, taille, "%s", source);
}

// The value after the tag and one space.
const char *Valeur(const char *ligne) { return strlen(ligne) > 5 ? ligne + 5 : ""; }

// Compares only the first four characters and ignores a line with an unknown tag. A number that
// does not parse leaves the field as it was, which is how the defaults from Defauts survive a
// damaged line.
void LitLigne(ReglagesTheme *r, const char *ligne)
{
    const char *v = Valeur(ligne);
    if (!strncmp(ligne, "NAME", 4))
        Copie(r->NAME, sizeof r->NAME, v);
    else if (!strncmp(ligne, "DSFI", 4))
        Copie(r->DSFI, sizeof r->DSFI, v);
    else if (!strncmp(ligne, "TRPP", 4))
        sscanf(v, "%hd", &r->TRPP);
    else if (!strncmp(ligne, "TRPM", 4))
        sscanf(v, "%hd", &r->TRPM);
    else if (!strncmp(ligne, "TRPA", 4))
        sscanf(v, "%hd", &r->TRPA);
    else if (!strncmp(ligne, "TRSP", 4))
        sscanf(v, "%hd", &r->TRSP);
    else if (!strncmp(ligne, "AFNT", 4))
        sscanf(v, "%hd", &r->AFNT);
    else if (!strncmp(ligne, "FSCR", 4))
        sscanf(v, "%hd", &r->FSCR);
    else if (!strncmp(ligne, "CLRT", 4))
        sscanf(v, "%hx %hx %hx", &r->CLRT.red, &r->CLRT.green, &r->CLRT.blue);
    else if (!strncmp(ligne, "POLI", 4) || !strncmp(ligne, "JAPF", 4)) {
        // The slot is checked before it indexes the arrays. With "POLI 03 Sans,12.00,bold", v is
        // "03 Sans,12.00,bold", slot becomes 3 and v + 3 gives "Sans,12.00,bold"; with nothing
        // after the slot number, the slot is emptied.
        int16_t slot = -1;
        if (sscanf(v, "%hd", &slot) != 1 || slot < 0 || slot > kSlotsMax)
            return;
        char *cible = ligne[0] == 'P' ? r->POLI[slot] : r->JAPF[slot];
        // The font description follows the two-digit slot and a space.
        Copie(cible, kTaillePoliceTheme, strlen(v) > 3 ? v + 3 : "");
    }
}

// A theme value of 16 bits, or false when the theme has none.
bool ValeurTheme(Collection theme, int32_t id, int16_t *valeur)
{
    // taille goes in as the room available and comes back as the item's size. An item that is not
    // exactly two bytes counts as absent, and *valeur is then not to be used.
    int32_t taille = sizeof *valeur;
    return GetCollectionItem(theme, kTagValeur, id, &taille, valeur) == noErr && taille == sizeof *valeur;
}

// The effect of the class as the theme being read gives it (its own item,
// else its fallback class's), else the toolbox's built-in one: the theme
// being read is not yet the current one, whose effects would replace its
// own.
void EffetDuTheme(Collection theme, int16_t classe, TeloWindowClassEffect *e)
{
    for (int32_t id : {(int32_t)classe, (int32_t)-1}) {
        WindowClassEffect item = {};
        int32_t taille = sizeof item;
        // An item of another size is passed over like a missing one, so the search goes on to
        // class -1 and then to the built-in effect.
        if (GetCollectionItem(theme, kTagEffet, id, &taille, &item) == noErr && taille == (int32_t)sizeof item) {
            e->openEffect = (int16_t)item.openEffect;
            e->openDuration = item.openDuration;
            e->closeEffect = (int16_t)item.closeEffect;
            e->closeDuration = item.closeDuration;
            e->translucency = (uint16_t)item.translucency;
            e->blurRadius = (uint16_t)item.blurRadius;
            return;
        }
    }
    TeloGetBuiltInWindowClassEffect(classe, e);
}

// Changes only the two durations; the effect kinds, translucency and blur are carried over. The
// effect is read for classe but stored under id, which lets one class's effect be written to
// another.
void StockeEffet(Collection theme, int16_t classe, int16_t duree, int16_t id)
{
    TeloWindowClassEffect e;
    EffetDuTheme(theme, classe, &e);
    WindowClassEffect item = {};
    item.openEffect = e.openEffect;
    item.openDuration = duree;
    item.closeEffect = e.closeEffect;
    item.closeDuration = duree;
    item.translucency = (int16_t)e.translucency;
    item.blurRadius = (int16_t)e.blurRadius;
    AddCollectionItem(theme, kTagEffet, id, sizeof item, &item);
}

void StockeValeur(Collection theme, int32_t id, int16_t v) { AddCollectionItem(theme, kTagValeur, id, sizeof v, &v); }

// Each fprintf stands before "&& ok", so a failed line does not stop the later ones from being
// written, yet the result stays false. The tags and spacing must match what LitLigne and Valeur
// expect.
Boolean EcritTheme(FILE *f, void *)
{
    const ReglagesTheme &r = ReglagesThemeCourant;
    Boolean ok = fprintf(f, "NAME %s\n", r.NAME) > 0;
    ok = fprintf(f, "TRPP %d\nTRPM %d\nTRPA %d\nTRSP %d\nAFNT %d\n", r.TRPP, r.TRPM, r.TRPA, r.TRSP, r.AFNT) > 0 && ok;
    ok = fprintf(f, "DSFI %s\n", r.DSFI) > 0 && ok;
    ok = fprintf(f, "FSCR %d\n", r.FSCR) > 0 && ok;
    // Eight hex digits are written, but LitLigne reads them back with %hx into the colour fields:
    // ffff is written as 0000ffff and comes back as ffff.
    ok = fprintf(f, "CLRT %08x %08x %08x\n", r.CLRT.red, r.CLRT.green, r.CLRT.blue) > 0 && ok;
    for (int i = 0; i < kNbPolicesTheme; i++)
        ok = fprintf(f, "POLI %02d %.*s\n", i, kTaillePoliceTheme, r.POLI[i]) > 0 && ok;
    for (int i = 0; i < kNbPolicesTheme; i++)
        ok = fprintf(f, "JAPF %02d %.*s\n", i, kTaillePoliceTheme, r.JAPF[i]) > 0 && ok;
    return ok;
}

} // namespace

// Without a file, the starting values come from the default theme itself, read before the callback
// is handed over. With a file, its lines replace the defaults one by one, so a missing tag keeps
// its default.
void LitSetupTheme(void)
{
    ReglagesTheme *r = &ReglagesThemeCourant;
    Defauts(r);
    FILE *f = OuvreFichierPrefs(kFichierTheme, "r");
    if (!f) {
        Copie(r->NAME, sizeof r->NAME, kThemeParDefaut);
        Collection theme = ReadTheme(r->NAME, false);
        if (theme) {
            int16_t v;
            // Only a value of exactly 1 is taken over. Otherwise FSCR stays -1 and
            // AppliqueReglagesTheme leaves the theme's value 0 alone.
            if (ValeurTheme(theme, 0, &v) && v == 1)
                r->FSCR = 1;
            r->AFNT = ValeurTheme(theme, 4, &v) ? v : 1;
            DisposeCollection(theme);
        }
    } else {
        char ligne[kTailleLigne + 1];
        while (fgets(ligne, sizeof ligne, f)) {
            const size_t n = strlen(ligne);
            // Must be tested before the next line strips the newline. A last line without a
            // newline is also incomplete, but feof then tells that there is nothing left to skip.
            const bool complete = n > 0 && ligne[n - 1] == '\n';
            ligne[strcspn(ligne, "\r\n")] = 0;
            LitLigne(r, ligne);
            // The rest of a longer line is skipped, not read as a line.
            if (!complete && !feof(f)) {
                int c;
                while ((c = fgetc(f)) != EOF && c != '\n')
                    ;
            }
        }
        fclose(f);
    }
    TeloSetDefaultTheme(r->NAME, AppliqueReglagesTheme);
}

Boolean EcritSetupTheme(void) { return EcritFichierReglagesSur(kFichierTheme, "w", EcritTheme, nullptr); }

// Works on a theme that is still being read, so it takes existing effects from that collection and
// not from the current theme. Durations are stored multiplied by ten: the default 10 becomes 100.
void AppliqueReglagesTheme(Collection theme)
{
    if (!theme)
        return;
    const ReglagesTheme &r = ReglagesThemeCourant;
    StockeEffet(theme, 105, (int16_t)(r.TRPP * 10), 105);
    for (int16_t classe = 10; classe <= 13; classe++)
        StockeEffet(theme, classe, (int16_t)(r.TRPM * 10), classe);
    StockeEffet(theme, 101, (int16_t)(r.TRPA * 10), 101);
    // Item 102 takes the effect of class 101, so both open and close alike.
    StockeEffet(theme, 101, (int16_t)(r.TRPA * 10), 102);
    StockeValeur(theme, 2, r.TRSP);
    StockeValeur(theme, 4, r.AFNT);
    // The path is stored with its final zero. The picture item is added only when the file could
    // be read, so an unreadable file leaves the theme's own picture item in place.
    if (r.DSFI[0]) {
        AddCollectionItem(theme, kTagTexte, 1, (int32_t)strlen(r.DSFI) + 1, r.DSFI);
        Handle image = TeloReadPictureFile(r.DSFI);
        if (image) {
            AddCollectionItem(theme, kTagImage, 0, GetHandleSize(image), *image);
            DisposeHandle(image);
        }
    }
    // -1 skips the item; other values are brought down to 0 or 1.
    if (r.FSCR >= 0)
        StockeValeur(theme, 0, r.FSCR != 0 ? 1 : 0);
    // The stored length leaves out the final zero, and strnlen keeps it within the slot's 128
    // bytes.
    for (int i = 0; i < kNbPolicesTheme; i++)
        if (r.POLI[i][0])
            AddCollectionItem(theme, kTagPolice, kGenresPOLI[i], (int32_t)strnlen(r.POLI[i], kTaillePoliceTheme),
                              r.POLI[i]);
    for (int i = 0; i < kNbPolicesTheme; i++)
        if (r.JAPF[i][0])
            AddCollectionItem(theme, kTagPolice, kGenresJAPF[i], (int32_t)strnlen(r.JAPF[i], kTaillePoliceTheme),
                              r.JAPF[i]);
    if (r.CLRT.red || r.CLRT.green || r.CLRT.blue)
        AddCollectionItem(theme, kTagCouleur, 0, sizeof r.CLRT, &r.CLRT);
}

// The bound is the size of NAME, so nom must have room for 256 bytes.
void GetNomThemeCourant(char *nom)
{
    if (nom)
        snprintf(nom, sizeof ReglagesThemeCourant.NAME, "%s", ReglagesThemeCourant.NAME);
}

// The order matters: the theme is loaded first, the knobs are rebuilt from it, and only then are
// the windows updated, so that they do not draw with the old knob image.
void ChangeThemeCourant(void)
{
    if (!ReglagesThemeCourant.NAME[0])
        return;
    SetCurseur(39);
    SetTheme(ReglagesThemeCourant.NAME);
    // The knobs' image comes from the theme: built again from the new one.
    LibereBoutonsRotatifs();
    InitBoutonsRotatifs();
    UpdateThemeOnScreen();
    SetCurseur(40);
}

namespace {

const int16_t kListeNomsPolicesTheme = 1083;
const int16_t kPremierItemPolice = 16;

bool Japonais(void) { return TeloGetLangue() == 5; }

// Returns the slot inside the shared record, not a copy: ChoisitPoliceTheme writes through it. The
// caller must have checked that slot is between 0 and 6.
char *SpecSlot(int16_t slot)
{
    ReglagesTheme &r = ReglagesThemeCourant;
    return Japonais() ? r.JAPF[slot] : r.POLI[slot];
}

// The slot's font description, or the theme's own font of that kind; *propre
// tells which.
bool SpecAffichee(int16_t slot, char *descr, size_t taille, bool *propre)
{
    const char *s = SpecSlot(slot);
    *propre = s[0] != 0;
    if (s[0]) {
        snprintf(descr, taille, "%.*s", kTaillePoliceTheme, s);
        return true;
    }
    char nom[256] = "";
    int16_t points = 0;
    uint8_t style = 0;
    if (TeloGetThemeFont(TeloCurrentTheme(), (uint16_t)kGenresPOLI[slot], nom, &points, &style) != noErr || !nom[0])
        return false;
    // The theme's font is put into the same text form as a user's slot, without a leading '~', so
    // callers parse both with LitSpecPolice.
    EcritSpecPolice(descr, taille, nom[0] == '~' ? nom + 1 : nom, points, style);
    return true;
}

} // namespace

// "~Sans,12.00,bolditalic" has its first comma at 5; skipping '~' leaves 4 characters, so the name
// is "Sans", the size 12 and the style 3. Style words are searched for anywhere after the second
// comma, so they may run together, and "std" sets no bit. Without a comma, size and style are 0.
// points and style must not be null.
Boolean LitSpecPolice(const char *descr, char *nom, size_t taille, float *points, int16_t *style)
{
    if (!descr || !nom || taille == 0)
        return false;
    const char *virgule = strchr(descr, ',');
    const size_t n = virgule ? (size_t)(virgule - descr) : strlen(descr);
    const char *debut = descr[0] == '~' ? descr + 1 : descr;
    const size_t longueur = n - (size_t)(debut - descr);
    snprintf(nom, taille, "%.*s", (int)(longueur < taille ? longueur : taille - 1), debut);
    *points = 0;
    *style = 0;
    if (virgule) {
        *points = (float)atof(virgule + 1);
        const char *style2 = strchr(virgule + 1, ',');
        if (style2) {
            if (strstr(style2, "bold"))
                *style |= 1;
            if (strstr(style2, "italic"))
                *style |= 2;
            if (strstr(style2, "underline"))
                *style |= 4;
        }
    }
    return nom[0] != 0;
}

// Writes the form LitSpecPolice reads: "Sans", 12 and style 3 give "Sans,12.00,bolditalic". The
// three words together take 19 characters, which fits in mots.
void EcritSpecPolice(char *descr, size_t taille, const char *nom, float points, int16_t style)
{
    char mots[32] = "";
    if (style & 1)
        strcat(mots, "bold");
    if (style & 2)
        strcat(mots, "italic");
    if (style & 4)
        strcat(mots, "underline");
    snprintf(descr, taille, "%s,%.02f,%s", nom, points, mots[0] ? mots : "std");
}

void DessineItemPolice(DialogPtr d, int16_t item)
{
    const int16_t slot = (int16_t)(item - kPremierItemPolice);
    if (!d || slot < 0 || slot >= kNbPolicesTheme)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    A_TextState etat;
    A_GetTextState(&etat);
    Rect r;
    GetRectItem(d, item, &r);
    EraseRect(&r);
    char libelle[kTeloIndStringBytes];
    // Strings count from 1, so item 16 takes string 1. A missing string leaves an empty label.
    if (!GetIndString(libelle, kListeNomsPolicesTheme, (int16_t)(item - 15)))
        libelle[0] = 0;
    char descr[kTaillePoliceTheme + 1], nom[256];
    bool propre = false;
    float points = 0;
    int16_t style = 0, police = 0;
    // Each step needs the result of the one before, so the chain stops at the first failure and
    // the label is then drawn in the standard font.
    const bool trouvee = SpecAffichee(slot, descr, sizeof descr, &propre) &&
                         LitSpecPolice(descr, nom, sizeof nom, &points, &style) &&
                         GetClosestIDFontFromName(nom, &police, nullptr) == 0 && police != 0;
    if (trouvee) {
        TextFont(police);
        TextSize(points > 0 ? points : 10);
        TextFace((int16_t)style);
        ForeColor(propre ? 33 : 409);
    } else {
        TextFont(GetPoliceStandard(false));
        TextSize(9);
        TextFace(0);
        ForeColor(205);
    }
    _MoveTo((int16_t)(r.left + 3), (int16_t)(r.bottom - 4));
    _DrawText(libelle, 0, (int16_t)strlen(libelle));
    ForeColor(33);
    _FrameRect(&r);
    // The text state belongs to the dialog's port, so it is put back before the earlier port is.
    A_SetTextState(&etat);
    _SetPort(avant);
}

Boolean ChoisitPoliceTheme(int16_t item)
{
    const int16_t slot = (int16_t)(item - kPremierItemPolice);
    if (slot < 0 || slot >= kNbPolicesTheme)
        return false;
    char descr[kTaillePoliceTheme + 1] = "", nom[256] = "";
    bool propre = false;
    float points = 10;
    int16_t style = 0;
    if (!SpecAffichee(slot, descr, sizeof descr, &propre) || !LitSpecPolice(descr, nom, sizeof nom, &points, &style))
        snprintf(nom, sizeof nom, "%s", "Sans");
    // The chooser opens with a whole size between 6 and 20: 12.5 gives 12 and 4 gives 6. The
    // fractional size comes back in points and is limited again before it is stored.
    int16_t taille = (int16_t)(points < 6 ? 6 : points > 20 ? 20 : points);
    if (!TeloSelectFont(nom, &taille, &style, true, -1, -1, &points))
        return false;
    if (points < 6)
        points = 6;
    if (points > 20)
        points = 20;
    // Only the slot of the interface language in use changes. The reload that follows is what
    // carries it into the theme.
    EcritSpecPolice(SpecSlot(slot), kTaillePoliceTheme, nom, points, style);
    ChangeThemeCourant();
    return true;
}

// Shows the chosen picture, else the current theme's. A chosen file that cannot be read is dropped
// from the record, so the next load and the next save go on without it.
void DessineImageBureauTheme(DialogPtr d, int16_t item)
{
    if (!d)
        return;
    ReglagesTheme &r = ReglagesThemeCourant;
    Handle image = nullptr;
    if (r.DSFI[0]) {
        image = TeloReadPictureFile(r.DSFI);
        if (!image)
            r.DSFI[0] = 0;
    }
    if (!image) {
        int32_t n = 0;
        Collection theme = TeloCurrentTheme();
        // The first call passes no buffer and only asks for the size; the second fills a handle of
        // that size.
        if (GetCollectionItem(theme, TELO_FOURCC('t', 'p', 'c', 't'), 0, &n, nullptr) == noErr && n > 0) {
            image = NewHandle(n);
            if (image && GetCollectionItem(theme, TELO_FOURCC('t', 'p', 'c', 't'), 0, &n, *image) != noErr) {
                DisposeHandle(image);
                image = nullptr;
            }
        }
    }
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    Rect rect;
    GetRectItem(d, item, &rect);
    EraseRect(&rect);
    if (image) {
        // "BM" opens a BMP file, which is drawn directly; other formats are converted to an
        // offscreen image, released after drawing. The size is checked before the two bytes are
        // read.
        if (GetHandleSize(image) > 2 && (*image)[0] == 'B' && (*image)[1] == 'M') {
            DessineBMP(image, &rect, 0, nullptr, false);
        } else if (GrafPtr o = (GrafPtr)TeloConvertImageToOffscreen(image)) {
            DessineOffscreenRect(o, &rect);
            LibereOffscreen(&o);
        }
        DisposeHandle(image);
    }
    _FrameRect(&rect);
    _SetPort(avant);
}
