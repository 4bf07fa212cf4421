// The text style preferences: 17 records inside the preferences record.
// A style names its font by number; the file line carries the name too, so
// a font renumbered between runs is found again and a font that is gone
// falls back to the fixed standard font. Main thread only.
#include "BreStylesPref.h"

#include "BRETEXT.h"
#include "BreAlertes.h"
#include "BreEditionTexte.h"
#include "BreFormat.h"
#include "BreItems.h"
#include "ColorManager.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "StringResources.h"
#include "TextState.h"
#include "BreKeywordText.h"
#include "FontEquivalence.h"
#include "Preferences.h"
#include "Resources.h"

#include <cstring>

namespace {

const char kCleStyleFonte[] = "StyleFonte";
const char kTimes[] = "Times";
const char kReZuveze[] = "Re Zuveze";
const char kCourier[] = "Courier";
// A Pascal string holds at most 255 characters, so a buffer that receives a converted name needs
// 256 bytes with its terminator.
enum { kFaceGras = 1, kTailleStandard = 10, kTailleNomFonte = 255 };

// The unsigned cast lets one comparison reject both ends: -1 becomes 65535 and fails like any
// number past the last style.
Boolean IndexValide(int16_t n) { return (uint16_t)n < kNbStylesPref; }

int16_t PoliceProche(const char *nom)
{
    int16_t id = 0;
    GetClosestIDFontFromName(nom, &id, nullptr);
    return id;
}

// Exact lookup, unlike PoliceProche: GetFNum gives 0 when no font has this name. The copy stops at
// 255 bytes so the length fits its single byte.
int16_t NumeroPolice(const char *nom)
{
    Str255 pascal;
    const size_t n = strnlen(nom, 255);
    pascal[0] = (uint8_t)n;
    memcpy(pascal + 1, nom, n);
    int16_t id = 0;
    GetFNum(pascal, &id);
    return id;
}

// `nom` must have room for 256 bytes. The zeroed Pascal string makes the result empty if
// GetFontName writes nothing.
void NomPolice(int16_t id, char *nom)
{
    Str255 pascal = {0};
    GetFontName(id, pascal);
    memcpy(nom, pascal + 1, pascal[0]);
    nom[pascal[0]] = 0;
}

// Value initialisation leaves the fields not passed here, among them the colour (black) and
// `extra`, at zero.
StylePref Style(int16_t police, int16_t face, int16_t taille)
{
    StylePref s = {};
    s.police = police;
    s.face = face;
    s.taille = taille;
    return s;
}

} // namespace

int16_t GetPoliceCourier(void) { return PoliceProche(kCourier); }

void InitStylePrefs(void)
{
    const int16_t fixe = GetPoliceStandard(true), interface = GetPoliceStandard(false);
    const int16_t times = PoliceProche(kTimes);
    StylePref *s = Prefs.StylesPref;
    // Every record gets the fixed font first; the exceptions below must come after this loop or it
    // would overwrite them.
    for (int16_t n = 0; n < kNbStylesPref; n++)
        s[n] = Style(fixe, 0, kTailleStandard);
    s[1] = Style(times, kFaceGras, 8);
    s[2] = Style(times, 0, 12);
    s[3] = Style(times, kFaceGras, 12);
    s[4] = Style(times, 0, 12);
    s[10] = Style(interface, 0, kTailleStandard);
    s[11] = Style(NumeroPolice(kReZuveze), 0, kTailleStandard);
    s[16] = Style(interface, 0, 9);
}

// On a bad index `*style` is not written, so the caller keeps whatever it held.
void GetStylePref(int16_t n, StyleTexte *style)
{
    if (!IndexValide(n)) {
        Collapse("GetStylePref bad index %d", n);
        return;
    }
    *style = Prefs.StylesPref[n];
}

int16_t GetFontStylePref(int16_t n)
{
    if (!IndexValide(n)) {
        Collapse("GetFontStylePref bad index %d", n);
        return 0;
    }
    return Prefs.StylesPref[n].police;
}

int16_t GetSizeStylePref(int16_t n)
{
    if (!IndexValide(n)) {
        Collapse("GetSizeStylePref bad index %d", n);
        return 0;
    }
    return Prefs.StylesPref[n].taille;
}

int16_t GetFaceStylePref(int16_t n)
{
    if (!IndexValide(n)) {
        Collapse("GetFaceStylePref bad index %d", n);
        return 0;
    }
    return Prefs.StylesPref[n].face;
}

void AppliqueStylePref(int16_t n)
{
    if (!IndexValide(n)) {
        Collapse("GetStylePref bad index %d", n);
        return;
    }
    AppliqueStyleTexte(&Prefs.StylesPref[n]);
}

// Replaces the whole record in memory, colour and `extra` included; writing it to the file is left
// to EcritStylesPref.
void ForceStylePref(int16_t n, const StyleTexte *style)
{
    if (!IndexValide(n)) {
        Collapse("ForceStylePref bad index %d", n);
        return;
    }
    Prefs.StylesPref[n] = *style;
}

// Writes one line per style. The order of the values is the format LitStyleFonte reads back, so
// the two must change together.
Boolean EcritStylesPref(void)
{
    Boolean ok = true;
    for (int16_t n = 0; n < kNbStylesPref; n++) {
        const StylePref &s = Prefs.StylesPref[n];
        char nom[kTailleNomFonte + 1];
        NomPolice(s.police, nom);
        // The call stands left of `&&` so that it still runs after an earlier failure; `ok` only
        // remembers that one happened.
        ok = WriteCfgShort(kCleStyleFonte, n) && ok;
        ok = WriteCfgShortValue(s.police) && ok;
        ok = WriteCfgQuotedValue(nom) && ok;
        ok = WriteCfgShortValue(s.face) && ok;
        ok = WriteCfgShortValue(s.taille) && ok;
        // Colour components are unsigned 16-bit values, up to 65535, which a signed short could
        // not hold.
        ok = WriteCfgLongValue(s.couleur.red) && ok;
        ok = WriteCfgLongValue(s.couleur.green) && ok;
        ok = WriteCfgLongValue(s.couleur.blue) && ok;
    }
    return ok;
}

// Reads the values that follow the key, in the order EcritStylesPref wrote them.
void LitStyleFonte(void)
{
    const int16_t n = ReadCfgShort();
    StylePref s = {};
    s.police = ReadCfgShort();
    char nom[kTailleNomFonte];
    nom[0] = 0;
    ReadCfgString(nom, sizeof nom);
    // Only the low byte of the face is kept: 257 becomes 1, plain bold.
    s.face = (int16_t)(uint8_t)ReadCfgShort();
    s.taille = ReadCfgShort();
    ReadCfgRGB(&s.couleur);
    // A standard number (the fixed font, Times ...) names a family through
    // the registry's table, not its own entry: while it still names the
    // font of the line it is kept, so the file reads back as it was.
    char nomStocke[kTailleNomFonte + 1];
    NomPolice(s.police, nomStocke);
    const int16_t trouve = NumeroPolice(nom);
    // Suppose a line holds 20 and "Times". If 20 still names Times it stays; if Times is now found
    // as 31, 31 is taken; if it is not found, the fixed font is used.
    if (trouve != s.police && !(nom[0] && strcmp(nomStocke, nom) == 0)) {
        // A renumbered font keeps its face; one that is gone gives way to
        // the fixed standard font.
        char nomTrouve[kTailleNomFonte + 1];
        // The found number is turned back into a name and must match the line exactly, case
        // included, before it is accepted.
        NomPolice(trouve, nomTrouve);
        s.police = (trouve != 0 && strcmp(nomTrouve, nom) == 0) ? trouve : GetPoliceStandard(true);
    }
    // Tested only now, so that the values of a line with too high an index are still consumed
    // before it is dropped.
    if (n >= kNbStylesPref)
        return;
    // `extra` has no place in the file line, so it is always reset on reading.
    s.extra = 0;
    ForceStylePref(n, &s);
}

namespace {

const int16_t kListeLibellesStyles = 1017;

// The text dialog's three options for each style item (7 to 23): whether
// the size, the face and the colour may be changed.
const uint8_t kOptionsStyleItem[17][3] = {
    {0, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 0, 0},
    {1, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1},
};

} // namespace

void DessineItemStylePref(DialogPtr dialogue, int16_t item)
{
    if (!dialogue || item < kPremierItemStylePref || item > kDernierItemStylePref)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    // The text state and ink belong to the current port, so the dialog's port must be set before
    // they are saved, and they are restored before the previous port returns.
    _SetPort(GetDialogPort(dialogue));
    A_TextState etat;
    A_GetTextState(&etat);
    RGBColor encre;
    GetForeColor(&encre);
    DessineItemFond(dialogue, item);
    char libelle[kTeloIndStringBytes];
    // String lists count from 1: item 7 takes string 1, while its style record is number 0. A
    // missing string draws an empty label.
    if (!GetIndString(libelle, kListeLibellesStyles, (int16_t)(item - 6)))
        libelle[0] = 0;
    StyleTexte style;
    memset(&style, 0, sizeof style);
    InitStyleStandard(&style);
    GetStylePref((int16_t)(item - kPremierItemStylePref), &style);
    // The label is drawn in the style it names, so the item serves as its own preview.
    AppliqueStyleTexte(&style);
    Rect r;
    GetRectItem(dialogue, item, &r);
    DessineTexteRect(libelle, (int32_t)strlen(libelle), &r, 0, 0);
    A_SetTextState(&etat);
    RGBForeColor(&encre);
    _SetPort(avant);
}

Boolean EditeItemStylePref(DialogPtr dialogue, int16_t item)
{
    if (item < kPremierItemStylePref || item > kDernierItemStylePref)
        return false;
    const int16_t n = (int16_t)(item - kPremierItemStylePref);
    // The dialog works on a copy, so cancelling leaves the preferences as they were.
    StyleTexte style = Prefs.StylesPref[n];
    char titre[kTeloIndStringBytes];
    if (!GetIndString(titre, kListeLibellesStyles, (int16_t)(n + 1)))
        titre[0] = 0;
    // For item 7, `n` is 0 and the row is {0, 1, 1}: the size is locked, the face and colour can
    // change.
    const uint8_t *o = kOptionsStyleItem[n];
    if (!EditeTexteDialogue(titre, nullptr, &style, nullptr, nullptr, 0, false, true, o[0], o[1], o[2], nullptr,
                            false, -1, "ffffff"))
        return false;
    // Stored before the item is invalidated, so the redraw by DessineItemStylePref picks up the
    // new style.
    ForceStylePref(n, &style);
    InvalideItem(dialogue, item);
    return true;
}
