// Genre codes and the genre path (see BreGenres.h). The list is read one
// string at a time through the kit's shared string buffer, so each string is
// copied before the next look-up.
#include "BreGenres.h"

#include "BreAlertes.h"
#include "BreMenusPopup.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "BreStyles.h"
#include "CompatAccessors.h"
#include "ThemeState.h"
#include "Appearance.h"
#include "Controls.h"
#include "ColorManager.h"
#include "DrawText.h"
#include "MenuItems.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SDESSIN.h"
#include "BrePalettes.h"
#include "ExtendedTE.h"
#include "WindowProc.h"
#include "Dialogs.h"
#include "Shapes.h"
#include "TextState.h"

#include <stdio.h>
#include <string.h>

namespace {

// Source of every genre look-up: while sListe is null the strings come from the kit's list
// kListeGenres, otherwise from the sNbListe strings it points to. LitGenre and GetNbGenres both
// make this choice, so the count and the strings always belong to the same source.
const char *const *sListe = nullptr;
int16_t sNbListe = 0;

// DessineCheminGenre makes a button as wide as its name plus 48 and leaves 4 pixels after it,
// which gives the step of 52 that CliqueCheminGenre walks by. The two constants have to change
// together.
const int16_t kMargeBouton = 48;
const int16_t kPasClic = 52;

// String n (from 1) of the list, an empty text past its end.
void LitGenre(int16_t n, char *s)
{
    const char *t = sListe ? (n >= 1 && n <= sNbListe ? sListe[n - 1] : "") : GetIndChaineUTF(kListeGenres, n);
    // A null entry becomes an empty text, which DecodeCodeGenre takes as the end of a level's
    // search. Longer strings are cut to 254 bytes.
    snprintf(s, kTailleNomGenre, "%s", t ? t : "");
}

// The count of leading '*', at most 3: a fifth level does not fit the code.
int Profondeur(const char *s)
{
    int d = 0;
    while (s[d] == '*')
        d++;
    return d > kNiveauxGenre - 1 ? kNiveauxGenre - 1 : d;
}

// Skips every leading star, even those beyond the three that Profondeur counts, so a string with
// five stars is still shown without any.
const char *Nom(const char *s)
{
    while (*s == '*')
        s++;
    return s;
}

// Level 0 is the most significant byte: in 0x0201FFFF level 0 is 2, level 1 is 1 and the two
// others are 0xFF.
uint8_t Octet(uint32_t code, int niveau) { return (uint8_t)(code >> (8 * (kNiveauxGenre - 1 - niveau))); }

// Replaces one level's byte and keeps the other three, deeper ones included: level 1 set to 0 in
// 0x02FFFFFF gives 0x0200FFFF. CodeNiveau is the variant that also clears what lies below.
uint32_t AvecOctet(uint32_t code, int niveau, uint8_t b)
{
    const int decalage = 8 * (kNiveauxGenre - 1 - niveau);
    return (code & ~(0xFFu << decalage)) | ((uint32_t)b << decalage);
}

// The code with the level's byte set and every deeper level cleared.
uint32_t CodeNiveau(uint32_t code, int niveau, uint8_t b)
{
    code = AvecOctet(code, niveau, b);
    for (int l = niveau + 1; l < kNiveauxGenre; l++)
        code = AvecOctet(code, l, 0xFF);
    return code;
}

} // namespace

void SetListeGenres(const char *const *liste, int16_t nb)
{
    // Only the pointer is kept. A null list forces the count to 0 whatever nb says.
    sListe = liste;
    sNbListe = liste ? nb : 0;
}

int16_t GetNbGenres(void) { return sListe ? sNbListe : GetNbChainesSTR(kListeGenres); }

// Walks the list once, each level going on from where the one above stopped. With "Jazz",
// "*Swing", "*Bop", "Rock", "*Hard" and the code 0x0100FFFF, level 0 passes Jazz, skips its two
// deeper strings and stops at Rock; level 1 then reads "*Hard" as its index 0, and level 2 ends
// the walk with 0xFF.
void DecodeCodeGenre(uint32_t code, char noms[kNiveauxGenre][kTailleNomGenre])
{
    for (int l = 0; l < kNiveauxGenre; l++)
        noms[l][0] = 0;
    const int16_t nb = GetNbGenres();
    // Declared outside the level loop on purpose: starting again at 1 for each level would find
    // the sub-genres of the first genre instead of those of the chosen one.
    int16_t position = 1;
    char s[kTailleNomGenre];
    for (int niveau = 0; niveau < kNiveauxGenre; niveau++) {
        const uint8_t b = Octet(code, niveau);
        if (b == 0xFF) {
            // Without a genre noms[0] still receives a text, so a caller that must tell the two
            // cases apart has to test the code's top byte, as CliqueCheminGenre does.
            if (niveau == 0)
                snprintf(noms[0], kTailleNomGenre, "%s", GetChaineApp(kChaineSansGenre));
            return;
        }
        int compte = 0;
        for (;;) {
            if (position > nb)
                break; // the list is over: the next level finds nothing either
            LitGenre(position++, s);
            if (!s[0])
                break;
            const int d = Profondeur(s);
            if (d == niveau) {
                if (compte == b) {
                    snprintf(noms[niveau], kTailleNomGenre, "%s", Nom(s));
                    break;
                }
                // Only strings of exactly this level are counted; deeper ones belong to a sibling
                // already passed and fall through both tests.
                compte++;
            } else if (d < niveau) {
                // The parent's sub-genres are over (a list may drop more
                // than one level at once: any shallower string ends them).
                return;
            }
        }
    }
}

int32_t CheminGenreTexte(uint32_t code, char *texte, size_t taille)
{
    if (!texte || !taille)
        return -1;
    texte[0] = 0;
    char noms[kNiveauxGenre][kTailleNomGenre];
    DecodeCodeGenre(code, noms);
    if (!noms[0][0])
        return -1;
    int32_t n = 0;
    size_t lg = 0;
    for (int l = 0; l < kNiveauxGenre; l++) {
        if (!noms[l][0])
            continue;
        int ecrit = snprintf(texte + lg, taille - lg, "%s%s", n ? ">" : "", noms[l]);
        if (ecrit < 0)
            break;
        // snprintf returns the length it needed, not what it wrote. Holding lg at taille - 1 keeps
        // the remaining size at 1, so later levels write nothing but the NUL; they still count in
        // the result.
        lg += (size_t)ecrit;
        if (lg >= taille)
            lg = taille - 1;
        n++;
    }
    return n - 1;
}

// The inverse of DecodeCodeGenre: replays the list up to entry n, keeping a running index per
// level. In the five-string example there, n = 4 is "*Hard": Rock raises level 0 to 1 and resets
// level 1, then "*Hard" raises that to 0, giving 0x0100FFFF. A negative n reads nothing and gives
// kAucunGenre.
uint32_t CodeGenreDeLigne(int16_t n)
{
    uint8_t octets[kNiveauxGenre] = {0xFF, 0xFF, 0xFF, 0xFF};
    char s[kTailleNomGenre];
    int precedente = 0;
    for (int16_t i = 1; i <= n + 1; i++) {
        LitGenre(i, s);
        const int d = Profondeur(s);
        octets[d] = (uint8_t)(octets[d] + 1); // 0xFF becomes 0
        // Leaving deeper levels: their indices start again under the new parent.
        for (int l = d + 1; l <= precedente; l++)
            octets[l] = 0xFF;
        precedente = d;
    }
    return (uint32_t)octets[0] << 24 | (uint32_t)octets[1] << 16 | (uint32_t)octets[2] << 8 | octets[3];
}

void DessineCheminGenre(DialogPtr, uint32_t code, const Rect *rect, Boolean cliquable)
{
    EffaceRectFondTheme(rect);
    SetPoliceTailleStyle(GetPoliceStandard(0), 0, 10);
    SetAntialiasingTexte(1);
    char noms[kNiveauxGenre][kTailleNomGenre];
    DecodeCodeGenre(code, noms);
    int16_t x = (int16_t)(rect->left + 4);
    const int16_t y = (int16_t)(rect->bottom - 6);
    int dessines = 0;
    for (int l = 0; l < kNiveauxGenre; l++) {
        if (!noms[l][0])
            continue;
        const int16_t largeur = StringWidth(noms[l]);
        if (cliquable) {
            Rect b = {(int16_t)(rect->top + 2), x, (int16_t)(rect->bottom - 1), (int16_t)(x + largeur + kMargeBouton)};
            DessineBoutonTheme(&b, noms[l], true, true);
            x = (int16_t)(b.right + 4);
        } else {
            ForeColor(TeloIsDarkMode() ? kTeloWhiteColor : kTeloBlackColor);
            if (dessines) {
                _MoveTo(x, y);
                _DrawText(">", 0, 1);
                x = (int16_t)(x + StringWidth(">"));
            }
            _MoveTo(x, y);
            _DrawText(noms[l], 0, (int16_t)strlen(noms[l]));
            x = (int16_t)(x + largeur);
        }
        dessines++;
    }
    // The number of names drawn is also the next level's number. Decoding the code with index 0
    // there shows whether the last genre has sub-genres; the "+" appears only if it does, and
    // never after the "no genre" text, since level 0 is then 0xFF.
    if (cliquable && dessines < kNiveauxGenre) {
        char suite[kNiveauxGenre][kTailleNomGenre];
        DecodeCodeGenre(AvecOctet(code, dessines, 0), suite);
        if (suite[dessines][0]) {
            Rect b = {(int16_t)(rect->top + 2), x, (int16_t)(rect->bottom - 3), (int16_t)(x + kMargeBouton)};
            DessineBoutonTheme(&b, "+", true, true);
        }
    }
    SetAntialiasingTexte(-1);
    TextSize(9);
}

// The choice comes back through code alone; the result is 0 on every path. Both exits put the
// caller's port back.
int16_t CliqueCheminGenre(DialogPtr dialogue, const Rect *rect, Point point, uint32_t *code)
{
    GrafPtr ancien;
    GetPort(&ancien);
    CarboniseSetPortDialog(dialogue);
    SetPoliceTailleStyle(GetPoliceStandard(0), 0, 9);
    char noms[kNiveauxGenre][kTailleNomGenre];
    DecodeCodeGenre(*code, noms);
    const int32_t clic = point.h - rect->left;
    int niveau = -1;
    // Without a genre the path shows the "no genre" text as level 0: a
    // click anywhere chooses level 0, never a level below nothing.
    if (!noms[0][0] || Octet(*code, 0) == 0xFF) {
        niveau = 0;
    } else {
        int32_t x = 0;
        int l = 0;
        for (; l < kNiveauxGenre && noms[l][0]; l++) {
            const int32_t pas = StringWidth(noms[l]) + kPasClic;
            if (clic > x && clic < x + pas) {
                niveau = l;
                break;
            }
            x += pas;
        }
        if (niveau < 0 && l < kNiveauxGenre)
            niveau = l; // past the last name: the "+" button
    }
    // Reached when all four levels are named and the click hit none of them: there is no deeper
    // level to add.
    if (niveau < 0) {
        _SetPort(ancien);
        return 0;
    }
    Rect ancre = {point.v, point.h, point.v, (int16_t)(point.h + 40)};
    MenuHandle menu = CreeMenuTemporaire(&ancre, 0);
    if (menu) {
        InsMenuItemUTF(menu, GetChaineApp(kChaineSansGenre), 999);
        // Tries the indices in turn until one has no name, so the menu lists the siblings in list
        // order. 0xFF is left out because it means no genre.
        for (int k = 0; k < 0xFF; k++) {
            char n[kNiveauxGenre][kTailleNomGenre];
            DecodeCodeGenre(CodeNiveau(*code, niveau, (uint8_t)k), n);
            if (!n[niveau][0])
                break;
            InsMenuItemUTF(menu, n[niveau], 999);
        }
        // Item 1 is the "no genre" entry and index k is item k + 2, so index 0 opens the menu on
        // item 2 and choosing item 5 stores 3. A result of 0 or less leaves the code as it was.
        // CodeNiveau drops the deeper levels, whose indices counted under the former genre.
        const uint8_t b = Octet(*code, niveau);
        const int16_t choix = PopupMenuSouris(menu, b == 0xFF ? 1 : (int16_t)(b + 2));
        if (choix > 0)
            *code = CodeNiveau(*code, niveau, choix == 1 ? 0xFF : (uint8_t)(choix - 2));
        DisposeMenuTemporaire(menu);
    }
    // Must come before the old port is restored, since the drawing goes to the current port.
    DessineCheminGenre(dialogue, *code, rect, true);
    TextSize(9);
    _SetPort(ancien);
    return 0;
}
