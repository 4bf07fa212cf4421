// The text style preferences: 17 records inside the preferences record.
// A style names its font by number; the file line carries the name too, so
// a font renumbered between runs is found again and a font that is gone
// falls back to the fixed standard font. Main thread only.
#include "BreStylesPref.h"

#include "BRETEXT.h"
#include "BreAlertes.h"
#include "BreFormat.h"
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
enum { kFaceGras = 1, kTailleStandard = 10, kTailleNomFonte = 255 };

Boolean IndexValide(int16_t n) { return (uint16_t)n < kNbStylesPref; }

int16_t PoliceProche(const char *nom)
{
    int16_t id = 0;
    GetClosestIDFontFromName(nom, &id, nullptr);
    return id;
}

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

void NomPolice(int16_t id, char *nom)
{
    Str255 pascal = {0};
    GetFontName(id, pascal);
    memcpy(nom, pascal + 1, pascal[0]);
    nom[pascal[0]] = 0;
}

StylePref Style(int16_t police, int16_t face, int16_t taille)
{
    StylePref s = {};
    s.police = police;
    s.face = face;
    s.taille = taille;
    return s;
}

} // namespace

void InitStyleStandard(StyleTexte *style)
{
    *style = Style(GetPoliceStandard(true), 0, kTailleStandard);
}

int16_t GetPoliceCourier(void) { return PoliceProche(kCourier); }

void InitStylePrefs(void)
{
    const int16_t fixe = GetPoliceStandard(true), interface = GetPoliceStandard(false);
    const int16_t times = PoliceProche(kTimes);
    StylePref *s = Prefs.StylesPref;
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

void ForceStylePref(int16_t n, const StyleTexte *style)
{
    if (!IndexValide(n)) {
        Collapse("ForceStylePref bad index %d", n);
        return;
    }
    Prefs.StylesPref[n] = *style;
}

Boolean EcritStylesPref(void)
{
    Boolean ok = true;
    for (int16_t n = 0; n < kNbStylesPref; n++) {
        const StylePref &s = Prefs.StylesPref[n];
        char nom[kTailleNomFonte + 1];
        NomPolice(s.police, nom);
        ok = WriteCfgShort(kCleStyleFonte, n) && ok;
        ok = WriteCfgShortValue(s.police) && ok;
        ok = WriteCfgQuotedValue(nom) && ok;
        ok = WriteCfgShortValue(s.face) && ok;
        ok = WriteCfgShortValue(s.taille) && ok;
        ok = WriteCfgLongValue(s.couleur.red) && ok;
        ok = WriteCfgLongValue(s.couleur.green) && ok;
        ok = WriteCfgLongValue(s.couleur.blue) && ok;
    }
    return ok;
}

void LitStyleFonte(void)
{
    const int16_t n = ReadCfgShort();
    StylePref s = {};
    s.police = ReadCfgShort();
    char nom[kTailleNomFonte];
    nom[0] = 0;
    ReadCfgString(nom, sizeof nom);
    s.face = (int16_t)(uint8_t)ReadCfgShort();
    s.taille = ReadCfgShort();
    ReadCfgRGB(&s.couleur);
    // A standard number (the fixed font, Times ...) names a family through
    // the registry's table, not its own entry: while it still names the
    // font of the line it is kept, so the file reads back as it was.
    char nomStocke[kTailleNomFonte + 1];
    NomPolice(s.police, nomStocke);
    const int16_t trouve = NumeroPolice(nom);
    if (trouve != s.police && !(nom[0] && strcmp(nomStocke, nom) == 0)) {
        // A renumbered font keeps its face; one that is gone gives way to
        // the fixed standard font.
        char nomTrouve[kTailleNomFonte + 1];
        NomPolice(trouve, nomTrouve);
        s.police = (trouve != 0 && strcmp(nomTrouve, nom) == 0) ? trouve : GetPoliceStandard(true);
    }
    if (n >= kNbStylesPref)
        return;
    s.extra = 0;
    ForceStylePref(n, &s);
}
