// The theme command file. Commands are words in any letter case; "#"
// starts a comment to the end of the line, except "#~", which marks a
// command kept for this system alone. Arguments are words (a missing one
// is taken from the next line) unless the command takes the rest of the
// line. Most commands then skip what is left of their line; the others let
// the next word of the line be read as a command.
#include "ThemeFile.h"

#include "Diagnostics.h"
#include "EncodedStrings.h"
#include "Paths.h"
#include "TextConversion.h"
#include "ThemeState.h"
#include "UnicodeMode.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

// Each command's data goes into the theme collection under one of these tags and an id, which is a
// table value, a fixed number or a combination of both. MARGIN PUSHBUTTON, for instance, becomes
// the 'twsh' item 1004. Code that fetches an item has to agree on tag, id and item size.
const CollectionTag kValue = TELO_FOURCC('t', 'v', 'a', 'l');
const CollectionTag kString = TELO_FOURCC('t', 'h', 's', 't');
const CollectionTag kBrushColour = TELO_FOURCC('r', 'g', 'b', 'b');
const CollectionTag kKnobShape = TELO_FOURCC('t', 'k', 'a', 's');
const CollectionTag kKnobColour = TELO_FOURCC('t', 'k', 'a', 'c');
const CollectionTag kKnobShadow = TELO_FOURCC('t', 'k', 'n', 's');
const CollectionTag kShape = TELO_FOURCC('t', 'w', 's', 'h');
const CollectionTag kExtraMargin = TELO_FOURCC('t', 'r', 'c', 't');
const CollectionTag kFont = TELO_FOURCC('f', 'o', 'n', 't');
const CollectionTag kTextEffect = TELO_FOURCC('t', 't', 'x', 'e');
const CollectionTag kWindowEffect = TELO_FOURCC('t', 't', 'r', 'a');
const CollectionTag kWindowShadow = TELO_FOURCC('t', 's', 'h', 'a');
// Two layouts share this tag: ids 0 to 2 hold SETTING values as zero-ended text, id 3 holds the
// ThemeIconSetting built by SystemIcons.
const CollectionTag kSetting = TELO_FOURCC('t', 's', 't', 'g');

// Size, ending zero included, of the buffers given to ReadThemeWord and ReadThemeLine. Neither
// takes a size, so a smaller buffer would be overrun; at most 254 characters are kept.
const int kWordBytes = 255;
// Added to a font kind to get the id of its Japanese entry: SYSTEM, 5, gives 157. The kinds go up
// to 150, so a larger offset keeps the two ranges apart.
const int16_t kJapaneseFontOffset = 152;
const int16_t kNoColourFamily = 33;
const int kShapeBytes = 20;
// TeloDrawEffectText also stops at five entries, so raising this alone would store entries that
// are not drawn.
const int kMaxEffectEntries = 5;

struct Named {
    const char *word;
    int32_t value;
};

// The value of word in table; missing when absent.
int32_t Lookup(const Named *table, size_t n, const char *word, int32_t missing)
{
    for (size_t i = 0; i < n; i++)
        if (strcasecmp(table[i].word, word) == 0)
            return table[i].value;
    return missing;
}
// Works on arrays only: given a pointer, sizeof would yield a wrong count.
#define LOOKUP(table, word, missing) Lookup(table, sizeof table / sizeof table[0], word, missing)

// Ids have to stay at 0 or above, because MARGIN takes -1 from Lookup as an unknown word.
const Named kBoxElements[] = {
    {"DOCUMENTWINDOW", 0},     {"DIALOGWINDOW", 1},   {"MOVABLEDIALOGWINDOW", 2}, {"ALERTWINDOW", 3},
    {"MOVABLEALERTWINDOW", 4}, {"PLAINDIALOGWINDOW", 5}, {"SHADOWDIALOGWINDOW", 6}, {"POPUPWINDOW", 7},
    {"UTILITYWINDOW", 8},      {"UTILITYSIDEWINDOW", 9},  {"EDITTEXT", 1000},         {"LIST", 1001},
    {"FOCUS", 1002},           {"PRIMARYGROUP", 1003},    {"PUSHBUTTON", 1004},       {"POPUPBUTTON", 1005},
    {"BEVELBUTTON", 1007},     {"TABFRONT", 1009},        {"TABBACK", 1010}};
const Named kWindowClasses[] = {{"MENUBAR", 1},        {"FIRSTMENUPANE", 10},  {"HIERARCHICALMENUPANE", 11},
                                {"POPUPMENUPANE", 12}, {"OTHERMENUPANE", 13},  {"ALERTWINDOW", 101},
                                {"MODALWINDOW", 103},  {"FLOATINGWINDOW", 105}, {"DOCUMENTWINDOW", 106}};
const Named kFontKinds[] = {{"SMALLSYSTEMFONT", 1}, {"SMALLEMPHASIZEDSYSTEMFONT", 2}, {"SYSTEM", 5},
                            {"MENUTITLE", 100},     {"MENUITEM", 101},                {"WINDOWTITLE", 104},
                            {"PUSHBUTTON", 105},    {"UTILITYWINDOWTITLE", 106},      {"TABTITLE", 150}};
const Named kBrushes[] = {{"DialogActive", 1},
                          {"DialogInactive", 2},
                          {"AlertActive", 3},
                          {"AlertInactive", 4},
                          {"ModelessDialogActive", 5},
                          {"ModelessDialogInactive", 6},
                          {"UtilityWindowActive", 7},
                          {"UtilityWindowInactive", 8},
                          {"Document", 15},
                          {"MenuBar", 100},
                          {"MenuBarSelected", 101},
                          {"MenuBarHovered", 102},
                          {"MenuPane", 103}};
// Values are stored in 16 bits, so GRAY, 65535, goes into the collection as -1; whoever compares
// it must do so in 16 bits.
const Named kColourFamilies[] = {{"RED", 205},     {"GREEN", 341},  {"BLUE", 409}, {"CYAN", 273},
                                 {"MAGENTA", 137}, {"YELLOW", 69},  {"GRAY", 65535}, {"NONE", 33}};
// Both tab words share widget 1000. They are told apart by the state, for which EffectState gives
// them separate numbers.
const Named kWidgets[] = {{"PUSHBUTTON", 0},   {"CHECKBOX", 1},     {"RADIOBUTTON", 2}, {"POPUPBUTTON", 5},
                          {"STATICTEXT", 127}, {"WINDOWTITLE", 1002}, {"MENUTITLE", 1003}, {"MENUITEM", 1004},
                          {"TABFRONT", 1000},  {"TABBACK", 1000}};
const Named kExtraMargins[] = {
    {"DEFAULTBUTTON", 0}, {"POPUPARROW", 1}, {"PUSHBUTTONCAPTION", 2}, {"POPUPBUTTONCAPTION", 3}};
const Named kSettings[] = {{"TITLETOPOFFSET", 0}, {"CENTERDOCUMENTTITLE", 1}, {"TRANSPARENTWIDGETS", 2}};
// Values begin at 2 because they are added to a language code times 256: with code 0 the sum is
// the bare value, and kString ids 0 and 1 already belong to the theme and background pictures.
const Named kInfoTexts[] = {{"COMMENT", 2}, {"VERSION", 3},      {"COPYRIGHT", 4},
                            {"EMAIL", 5},   {"HOMEPAGE", 6},     {"DOWNLOADPAGE", 7}};
const Named kEffects[] = {{"NONE", 0},       {"FROMTOP", 1},      {"FROMLEFT", 2}, {"FROMBOTTOM", 4},
                          {"FROMRIGHT", 5}, {"FROMBOTRIGHT", 6}, {"FADE", 7}};

// The draw state of a state word for a widget: -1 for an unknown word.
int16_t EffectState(const char *widgetWord, int32_t widget, const char *state)
{
    // Columns: buttons and texts, menus, front tab, back tab.
    static const struct {
        const char *word;
        // The front tab uses states 3 and 4 and the back tab 0 to 2. These sets must not overlap,
        // since both tabs are stored under widget 1000 and an overlap would let one overwrite the
        // other's effect.
        int16_t states[4];
    } kStates[] = {{"INACTIVE", {0, 3, 4, 2}}, {"ACTIVE", {1, 0, 3, 0}},     {"PRESSED", {2, 1, 3, 1}},
                   {"SELECTED", {2, 1, 3, 1}}, {"UNDERMOUSE", {4, 4, 3, 0}}, {"DEFAULT", {5, 0, 3, 0}}};
    int column = 0;
    if (widget == 1003 || widget == 1004)
        column = 1;
    else if (strcasecmp(widgetWord, "TABFRONT") == 0)
        column = 2;
    else if (strcasecmp(widgetWord, "TABBACK") == 0)
        column = 3;
    for (const auto &s : kStates)
        if (strcasecmp(s.word, state) == 0)
            return s.states[column];
    return -1;
}

// Reads the next word as a decimal number. A word that does not start with a number gives 0, and
// the result is cut to 16 bits, so 40000 becomes -25536.
int16_t Number(FILE *f)
{
    char word[kWordBytes];
    ReadThemeWord(f, word);
    return (int16_t)strtol(word, nullptr, 10);
}

// A THEMECOLOR component: decimal, or hexadecimal after "0x".
int32_t Component(FILE *f)
{
    char word[kWordBytes];
    ReadThemeWord(f, word);
    // Hexadecimal stays unsigned while decimal wraps to a signed value: 0xFFFF gives 65535, but
    // 65535 gives -1. THEMECOLOR ends with the same 16 bits either way, as both fall outside 0 to
    // 255.
    if (word[0] == '0' && (word[1] == 'x' || word[1] == 'X'))
        return (uint16_t)strtoul(word + 2, nullptr, 16);
    return (int16_t)strtol(word, nullptr, 10);
}

// RRGGBB into components of 8-bit value x 256.
RGBColor HexColour(FILE *f)
{
    char word[kWordBytes];
    ReadThemeWord(f, word);
    // FF8000 gives 65280, 32768 and 0. Reading stops at the first character that is no hexadecimal
    // digit, so a leading "#" gives black.
    const unsigned long v = strtoul(word, nullptr, 16);
    return RGBColor{(uint16_t)(((v >> 16) & 0xFF) << 8), (uint16_t)(((v >> 8) & 0xFF) << 8),
                    (uint16_t)((v & 0xFF) << 8)};
}

// The item is exactly two bytes; AddByte below makes one of a single byte. Changing a command from
// one helper to the other changes the size its readers must expect.
void AddI16(Collection c, CollectionTag tag, int32_t id, int16_t v) { AddCollectionItem(c, tag, id, 2, &v); }
void AddByte(Collection c, CollectionTag tag, int32_t id, uint8_t v) { AddCollectionItem(c, tag, id, 1, &v); }
// Stores the ending zero with the text, unlike the FONT items, which are stored without one.
void AddText(Collection c, CollectionTag tag, int32_t id, const char *text)
{
    AddCollectionItem(c, tag, id, (int32_t)strlen(text) + 1, text);
}

// The style words of a font description's entry as bits.
uint8_t StyleBits(const char *words)
{
    static const Named kStyles[] = {{"bold", 1},     {"italic", 2},    {"underline", 4}, {"outline", 8},
                                    {"shadow", 16},  {"condense", 32}, {"extend", 64}};
    uint8_t bits = 0;
    // strtok_r writes zeros into the text it splits, so the work is done on a copy.
    char copy[kWordBytes];
    strncpy(copy, words, sizeof copy - 1);
    copy[sizeof copy - 1] = 0;
    char *save = nullptr;
    // Words not in the table, "std" among them, add no bit: "bold italic" gives 3 and "std" gives
    // 0.
    for (char *w = strtok_r(copy, " \t", &save); w; w = strtok_r(nullptr, " \t", &save))
        bits = (uint8_t)(bits | LOOKUP(kStyles, w, 0));
    return bits;
}

// The Japanese form of a description: its first usable entry with the size
// one quarter larger; the description itself when no entry qualifies.
void JapaneseFont(const char *description, char *out, size_t size)
{
    char copy[kWordBytes];
    strncpy(copy, description, sizeof copy - 1);
    copy[sizeof copy - 1] = 0;
    char *save = nullptr;
    // Entries are separated by ";" and read as name, size, styles. "Osaka,12,bold;Geneva,10" gives
    // "Osaka,15.000000,bold " and the second entry is never looked at.
    for (char *entry = strtok_r(copy, ";", &save); entry; entry = strtok_r(nullptr, ";", &save)) {
        while (*entry == ' ' || *entry == '\t')
            entry++;
        char *comma = strchr(entry, ',');
        char name[kWordBytes];
        size_t n = comma ? (size_t)(comma - entry) : strlen(entry);
        if (n >= sizeof name)
            n = sizeof name - 1;
        memcpy(name, entry, n);
        name[n] = 0;
        // An entry without a name, or whose name starts with "*", does not qualify; the next one
        // is tried.
        if (!name[0] || name[0] == '*')
            continue;
        double points = 12;
        bool pixels = false;
        uint8_t style = 0;
        if (comma) {
            char *end = nullptr;
            points = strtod(comma + 1, &end);
            // strtod leaves end at its starting point when it finds no number, as in
            // "Osaka,,bold"; the size is then 12, which becomes 15 after scaling.
            if (end == comma + 1)
                points = 12;
            // The unit has to follow the number directly: "12px" is in pixels, "12 px" is not.
            pixels = end && strncasecmp(end, "px", 2) == 0;
            const char *styles = strchr(comma + 1, ',');
            if (styles)
                style = StyleBits(styles + 1);
        }
        // Word b must match bit b of StyleBits, so the order here follows the values in kStyles.
        // All seven words together take 53 characters, which fits the 96 bytes of styles.
        static const char *const kWords[] = {"bold ",    "italic ",   "underline ", "outline ",
                                             "shadow ",  "condense ", "extend "};
        char styles[96] = "";
        for (int b = 0; b < 7; b++)
            if (style & (1 << b))
                strcat(styles, kWords[b]);
        // Keeps the third field from being empty when no style was recognised.
        if (!styles[0])
            strcpy(styles, "std");
        const double scaled = (points < 0 ? -points : points) * 1.25;
        snprintf(out, size, pixels ? "%s,%fpx,%s" : "%s,%f,%s", name, scaled, styles);
        return;
    }
    snprintf(out, size, "%s", description);
}

// Turns the words after SYSTEMICONS into one ThemeIconSetting. "THEME SYSTEM NO_ZOOM" gives
// sources 2 then 1, zoom off and the overlay still on; words that match nothing are passed over.
void SystemIcons(Collection theme, const char *line)
{
    // Zeroing matters: 0 is no source number, so unused slots stay recognisable, and shadow and
    // shadowedOverlay start off. Zoom and overlay are the two options that start on.
    ThemeIconSetting s = {};
    s.zoom = 1;
    s.overlay = 1;
    static const Named kSources[] = {{"SYSTEM", 1}, {"THEME", 2}, {"TELO", 3}, {"APP", 4}, {"RESOURCE", 5}};
    int used = 0;
    char copy[kWordBytes];
    strncpy(copy, line, sizeof copy - 1);
    copy[sizeof copy - 1] = 0;
    char *save = nullptr;
    for (char *w = strtok_r(copy, " \t\r\n\v\f", &save); w; w = strtok_r(nullptr, " \t\r\n\v\f", &save)) {
        const int32_t source = LOOKUP(kSources, w, 0);
        if (source) {
            // Sources keep the order in which they are written, repeats included; from the seventh
            // on they are dropped.
            if (used < 6)
                s.sources[used++] = source;
        } else if (strcasecmp(w, "ZOOM") == 0 || strcasecmp(w, "NO_ZOOM") == 0) {
            s.zoom = strcasecmp(w, "ZOOM") == 0;
        } else if (strcasecmp(w, "SHADOW") == 0 || strcasecmp(w, "NO_SHADOW") == 0) {
            s.shadow = strcasecmp(w, "SHADOW") == 0;
        } else if (strcasecmp(w, "OVERLAY_APP_ICON") == 0) {
            s.overlay = 1;
        } else if (strcasecmp(w, "SHADOWED_OVERLAY_APP_ICON") == 0) {
            s.overlay = 1;
            s.shadowedOverlay = 1;
        } else if (strcasecmp(w, "NO_OVERLAY_APP_ICON") == 0) {
            s.overlay = 0;
        }
    }
    AddCollectionItem(theme, kSetting, 3, sizeof s, &s);
}

// State carried from one command to the next during one reading. The file, the name and the
// collection are borrowed: ReadThemeConfigFile opens and closes the file, and its caller supplies
// the other two.
struct Reader {
    FILE *file;
    const char *theme;
    Collection items;
    // Set by the DEBUG command, so errors met before it in the file go unreported.
    bool debug = false;
    // The target of the DISPLAY commands that follow an EFFECT; -1 until the first valid EFFECT.
    int32_t effectWidget = -1, effectState = 0;
    char effectWord[kWordBytes] = "";
    ThemeTextEffect effect = {};
};

// Stops the reading with a report when DEBUG asked for reports.
bool Stop(Reader &r, const char *command, const char *word)
{
    if (r.debug)
        TeloErreur("Theme : %s, command : %s\n Error : unknown %s", r.theme, command, word);
    return false;
}

// One command; false stops the reading.
bool Command(Reader &r, const char *command)
{
    FILE *f = r.file;
    char word[kWordBytes], line[kWordBytes];
    // -1 means that the command is not an information text, since the values in kInfoTexts are all
    // positive.
    const int32_t info = LOOKUP(kInfoTexts, command, -1);
    if (strcasecmp(command, "DEBUG") == 0) {
        r.debug = true;
    } else if (info >= 0) {
        ReadThemeWord(f, word);
        ReadThemeLine(f, line);
        // The first word names the language, the rest of the line is the text. With a language
        // code of 1, VERSION is stored under 256 + 3 = 259.
        const int32_t id = (CvtStringToLanguage(word) << 8) + info;
        if (info <= 4) {
            int32_t length = 0;
            char *roman = WindowsTextToMacRoman(line, 0, (int32_t)strlen(line), &length);
            if (roman) {
                std::string text(roman, (size_t)(length > 0 ? length : 0));
                DisposeEncodedStr(roman);
                AddText(r.items, kString, id, text.c_str());
                return true;
            }
        }
        AddText(r.items, kString, id, line);
        return true;
    } else if (strcasecmp(command, "NOSTEMFONTANTIALIAS") == 0) {
        // Replaces the 1 that ReadThemeConfigFile stores before the first command.
        AddI16(r.items, kValue, 4, 0);
    } else if (strcasecmp(command, "DRAWBYHAND") == 0 || strcasecmp(command, "DARKMODE") == 0 ||
               strcasecmp(command, "ALLOWUNDERMOUSE") == 0) {
        ReadThemeWord(f, word);
        const int32_t id = strcasecmp(command, "DRAWBYHAND") == 0 ? 5 : strcasecmp(command, "DARKMODE") == 0 ? 8 : 6;
        // Only the exact word "1" turns the option on; "01" or "yes" store 0.
        AddByte(r.items, kValue, id, strcmp(word, "1") == 0 ? 1 : 0);
    } else if (strcasecmp(command, "MACOSVERS") == 0) {
        AddI16(r.items, kValue, 9, Number(f));
    } else if (strcasecmp(command, "NBFLASHESMENU") == 0) {
        AddI16(r.items, kValue, 7, Number(f));
    } else if (strcasecmp(command, "CHILDMENUDELAY") == 0) {
        AddI16(r.items, kValue, 3, Number(f));
    } else if (strcasecmp(command, "THEMEBMP") == 0 || strcasecmp(command, "THEMEPICTURE") == 0 ||
               strcasecmp(command, "THEMEPICTRETINA") == 0) {
        // All three words fill the same item. The name runs to the end of the line, so it may
        // contain spaces, and blanks at its end are kept.
        ReadThemeLine(f, line);
        AddText(r.items, kString, 0, line);
        // ReadThemeLine has already consumed the line end. Going on to SkipThemeLine would swallow
        // the whole next line, which is why the branches ending in ReadThemeLine return by
        // themselves.
        return true;
    } else if (strcasecmp(command, "BACKGROUNDBMP") == 0 || strcasecmp(command, "BACKGROUNDPICTURE") == 0) {
        ReadThemeLine(f, line);
        AddText(r.items, kString, 1, line);
        return true;
    } else if (strcasecmp(command, "BACKGROUNDTYPE") == 0) {
        ReadThemeWord(f, word);
        // An unknown type ends the whole reading, whereas an unknown colour family just below
        // becomes NONE.
        if (strcasecmp(word, "STRETCH") != 0 && strcasecmp(word, "MOSAIC") != 0) {
            if (r.debug)
                TeloErreur("Theme : %s, command : BACKGROUNDTYPE\n Error : unknown type %s", r.theme, word);
            return false;
        }
        AddI16(r.items, kValue, 0, strcasecmp(word, "STRETCH") == 0 ? 1 : 0);
    } else if (strcasecmp(command, "THEMEGLOBALCOLOR") == 0) {
        ReadThemeWord(f, word);
        AddI16(r.items, kValue, 1, (int16_t)LOOKUP(kColourFamilies, word, kNoColourFamily));
    } else if (strcasecmp(command, "THEMECOLOR") == 0) {
        ReadThemeWord(f, word);
        // An unknown brush name sets brush 1, the same as DialogActive.
        const int32_t brush = LOOKUP(kBrushes, word, 1);
        int32_t c[3];
        for (int32_t &v : c)
            v = Component(f);
        // The three components are judged together. If all lie in 0 to 255 they are 8-bit values
        // and 257 spreads them over the full range, 255 becoming 65535. Otherwise all are 16-bit
        // values: in "255 0 300" the 255 stays 255. A decimal 65535 arrives as -1 and the cast to
        // uint16_t restores it.
        const bool bytes = c[0] >= 0 && c[0] < 256 && c[1] >= 0 && c[1] < 256 && c[2] >= 0 && c[2] < 256;
        RGBColor rgb;
        rgb.red = (uint16_t)(bytes ? c[0] * 257 : c[0]);
        rgb.green = (uint16_t)(bytes ? c[1] * 257 : c[1]);
        rgb.blue = (uint16_t)(bytes ? c[2] * 257 : c[2]);
        AddCollectionItem(r.items, kBrushColour, brush, sizeof rgb, &rgb);
        // Leaves the rest of the line unread, so another command may follow on the same line.
        return true;
    } else if (strcasecmp(command, "KNOBARROWSHAPE") == 0) {
        ReadThemeWord(f, word);
        // The first value is 1 for CIRCLE and 0 for any other word; four numbers from the file
        // follow.
        int16_t shape[5] = {(int16_t)(strcasecmp(word, "CIRCLE") == 0 ? 1 : 0), 0, 0, 0, 0};
        for (int i = 1; i < 5; i++)
            shape[i] = Number(f);
        AddCollectionItem(r.items, kKnobShape, 0, sizeof shape, shape);
    } else if (strcasecmp(command, "KNOBARROWCOLOR") == 0) {
        RGBColor rgb = HexColour(f);
        AddCollectionItem(r.items, kKnobColour, 0, sizeof rgb, &rgb);
    } else if (strcasecmp(command, "KNOBSHADOW") == 0) {
        int16_t shadow[2];
        shadow[0] = Number(f);
        shadow[1] = Number(f);
        AddCollectionItem(r.items, kKnobShadow, 0, sizeof shadow, shadow);
    } else if (strcasecmp(command, "MARGIN") == 0 || strcasecmp(command, "EXTRAMARGIN") == 0) {
        const bool extra = strcasecmp(command, "EXTRAMARGIN") == 0;
        ReadThemeWord(f, word);
        const int32_t id = extra ? LOOKUP(kExtraMargins, word, -1) : LOOKUP(kBoxElements, word, -1);
        // An unknown element stops the reading, and ReadThemeConfigFile then returns false.
        if (id < 0)
            return Stop(r, extra ? "EXTRAMARGIN" : "MARGIN", word);
        Rect m;
        // The file gives left, top, right, bottom, which is not the order of the fields in a Rect,
        // hence the assignment by name. "4 2 4 3" means left 4, top 2, right 4, bottom 3.
        m.left = Number(f);
        m.top = Number(f);
        m.right = Number(f);
        m.bottom = Number(f);
        // A MARGIN item is 20 bytes: the rectangle in the first 8, zeros in the rest. An
        // EXTRAMARGIN item is the 8-byte rectangle alone, taken from the start of the same buffer.
        uint8_t shape[kShapeBytes] = {};
        memcpy(shape, &m, sizeof m);
        AddCollectionItem(r.items, extra ? kExtraMargin : kShape, id, extra ? (int32_t)sizeof m : kShapeBytes, shape);
    } else if (strcasecmp(command, "FONT") == 0 || strcasecmp(command, "JPFONT") == 0) {
        const bool japanese = strcasecmp(command, "JPFONT") == 0;
        ReadThemeWord(f, word);
        const int32_t kind = LOOKUP(kFontKinds, word, -1);
        if (kind < 0)
            return Stop(r, "FONT", word);
        ReadThemeLine(f, line);
        // Here each command stores only its own entry: FONT under the kind, JPFONT under the kind
        // plus 152. The text goes in without an ending zero, so its length is the item's size.
        if (!TeloCanAllFontsDisplayJapanese()) {
            AddCollectionItem(r.items, kFont, kind + (japanese ? kJapaneseFontOffset : 0), (int32_t)strlen(line),
                              line);
        } else if (!japanese) {
            // When all fonts can show Japanese, FONT fills both entries, the second derived by
            // JapaneseFont, and a JPFONT line is read but has no effect.
            AddCollectionItem(r.items, kFont, kind, (int32_t)strlen(line), line);
            char jp[2 * kWordBytes];
            JapaneseFont(line, jp, sizeof jp);
            AddCollectionItem(r.items, kFont, kind + kJapaneseFontOffset, (int32_t)strlen(jp), jp);
        }
        return true;
    } else if (strcasecmp(command, "EFFECT") == 0) {
        char state[kWordBytes];
        ReadThemeWord(f, word);
        const int32_t widget = LOOKUP(kWidgets, word, -1);
        if (widget < 0)
            return Stop(r, "EFFECT", word);
        ReadThemeWord(f, state);
        const int16_t s = EffectState(word, widget, state);
        if (s < 0) {
            if (r.debug)
                TeloErreur("Theme : %s, command : EFFECT %s\n Error : unknown %s", r.theme, word, state);
            return false;
        }
        r.effectWidget = widget;
        r.effectState = s;
        // Starts with no entries. An EFFECT alone stores nothing; the collection is first written
        // by a DISPLAY.
        r.effect = ThemeTextEffect{};
    } else if (strcasecmp(command, "DISPLAY") == 0) {
        const RGBColor colour = HexColour(f);
        // Declarators are evaluated from left to right, so the horizontal offset is read first.
        const int16_t h = Number(f), v = Number(f);
        // A DISPLAY before any EFFECT has no effect to join: ignored.
        if (r.effectWidget >= 0) {
            // A sixth DISPLAY for one EFFECT stops the reading; the five before it are already
            // stored.
            if (r.effect.count >= kMaxEffectEntries) {
                if (r.debug)
                    TeloErreur("Theme : %s, command : DISPLAY\n Error : too many DISPLAY for an EFFECT", r.theme);
                return false;
            }
            ThemeTextEffectEntry &e = r.effect.entries[r.effect.count++];
            e.colour = colour;
            e.horizontal = h;
            e.vertical = v;
            // The whole effect is stored again after each entry under the same id, so the last add
            // holds them all and no closing command is needed. The id is widget times 256 plus
            // state: MENUTITLE INACTIVE gives 1003 x 256 + 3 = 256771.
            AddCollectionItem(r.items, kTextEffect, (r.effectWidget << 8) + r.effectState, sizeof r.effect,
                              &r.effect);
        }
    } else if (strcasecmp(command, "WINDOWEFFECT") == 0) {
        ReadThemeWord(f, word);
        const int32_t windowClass = LOOKUP(kWindowClasses, word, -1);
        WindowClassEffect e = {};
        ReadThemeWord(f, word);
        e.openEffect = CvtStringToWindowEffect(word);
        // Effect and duration are read in pairs, opening before closing, so these calls must keep
        // the order of the words in the file.
        e.openDuration = Number(f);
        ReadThemeWord(f, word);
        e.closeEffect = CvtStringToWindowEffect(word);
        e.closeDuration = Number(f);
        e.translucency = Number(f);
        // The blur radius is optional: only the rest of this line is read.
        ReadThemeLine(f, line);
        // An empty rest of line gives 0. ReadThemeWord would not do here, as it would take the
        // first word of the next line.
        e.blurRadius = (int16_t)strtol(line, nullptr, 10);
        AddCollectionItem(r.items, kWindowEffect, windowClass, sizeof e, &e);
        // Classes 102 and 104 have no word in kWindowClasses; they receive the effect of 101 and
        // 103.
        if (windowClass == 101 || windowClass == 103)
            AddCollectionItem(r.items, kWindowEffect, windowClass + 1, sizeof e, &e);
        return true;
    } else if (strcasecmp(command, "WINDOWSHADOW") == 0) {
        ReadThemeWord(f, word);
        const int32_t windowClass = LOOKUP(kWindowClasses, word, -1);
        WindowClassShadow s = {};
        for (int16_t &v : s.values)
            v = Number(f);
        s.colour = HexColour(f);
        AddCollectionItem(r.items, kWindowShadow, windowClass, sizeof s, &s);
    } else if (strcasecmp(command, "SETTING") == 0) {
        char value[kWordBytes];
        ReadThemeWord(f, word);
        ReadThemeWord(f, value);
        const int32_t id = LOOKUP(kSettings, word, -1);
        // Unlike MARGIN or FONT, an unknown setting is ignored without stopping; its value has
        // been read all the same, and the value is kept as text.
        if (id >= 0)
            AddText(r.items, kSetting, id, value);
    } else if (strcasecmp(command, "SYSTEMICONS") == 0) {
        ReadThemeLine(f, line);
        SystemIcons(r.items, line);
        return true;
    } else if (r.debug) {
        // An unknown command does not stop the reading: its line is skipped, with a report only
        // after DEBUG.
        TeloErreur("Theme : %s\n Error : unknown command %s", r.theme, command);
    }
    // The commands that take words skip the rest of their line; those
    // whose last argument may be followed by another command return above.
    SkipThemeLine(f);
    return true;
}

} // namespace

extern "C" {

// Reads the next word of the file, across line ends if need be. An empty result means the end of
// the file, which is how ReadThemeConfigFile knows that it is done.
void ReadThemeWord(FILE *file, char *out)
{
    int c;
    size_t n = 0;
    out[0] = 0;
    // Space and everything below it separates words, line ends included; this is what lets a
    // missing argument come from the next line.
    do
        c = getc(file);
    while (c != EOF && c <= ' ');
    while (c != EOF && c > ' ') {
        if (n < (size_t)kWordBytes - 1)
            out[n++] = (char)c;
        else
            break;
        c = getc(file);
    }
    out[n] = 0;
    // A line end is put back so that SkipThemeLine and ReadThemeLine still see where this line
    // stops. The character that did not fit is put back too, so a word of 300 characters comes out
    // as one of 254 and one of 46.
    if (c == '\n' || c == '\r' || (c != EOF && n == (size_t)kWordBytes - 1 && c > ' '))
        ungetc(c, file);
}

void ReadThemeLine(FILE *file, char *out)
{
    int c;
    size_t n = 0;
    // Skips blanks but not line ends, so an empty rest of line gives an empty string rather than
    // the next line.
    do
        c = getc(file);
    while (c == ' ' || c == '\t');
    while (c != EOF && c != '\n' && c != '\r') {
        if (n < (size_t)kWordBytes - 1) {
            out[n++] = (char)c;
        } else {
            // Cut here: the rest of the line is read as commands.
            ungetc(c, file);
            out[n] = 0;
            return;
        }
        c = getc(file);
    }
    out[n] = 0;
    // A carriage return and the line feed after it count as one line end; any other character
    // belongs to the next line and goes back.
    if (c == '\r') {
        c = getc(file);
        if (c != '\n' && c != EOF)
            ungetc(c, file);
    }
}

// Consumes everything up to and including the line end, so it must not be called once that line
// end has been read.
void SkipThemeLine(FILE *file)
{
    int c;
    do
        c = getc(file);
    while (c != EOF && c != '\n' && c != '\r');
    if (c == '\r') {
        c = getc(file);
        if (c != '\n' && c != EOF)
            ungetc(c, file);
    }
}

// Null and unknown words give 0, the same as NONE.
int16_t CvtStringToWindowEffect(const char *word) { return word ? (int16_t)LOOKUP(kEffects, word, 0) : 0; }

// Reads Setup.txt from the theme's folder and adds an item to the collection for each setting
// understood. On false after a stopped reading, the items added so far remain in the collection;
// the caller has to deal with a partly filled theme.
Boolean ReadThemeConfigFile(const char *name, Collection theme)
{
    if (!name || !theme)
        return false;
    char path[1024];
    snprintf(path, sizeof path, "./%s%c%s", name, '/', "Setup.txt");
    FILE *f = Telofopen(path, "r");
    if (!f) {
        printf("Error : ReadThemeConfigFile, can't open [%s]\n", path);
        return false;
    }
    // The default has to go in before the commands are read, so that NOSTEMFONTANTIALIAS can set
    // it to 0.
    AddI16(theme, kValue, 4, 1);
    Reader r;
    r.file = f;
    r.theme = name;
    r.items = theme;
    bool ok = true;
    char word[kWordBytes];
    for (;;) {
        ReadThemeWord(f, word);
        if (!word[0])
            break;
        const char *command = word;
        // Tested before the plain "#", which would otherwise treat these lines as comments. The
        // command may be attached, "#~FONT", or be the next word, "# ~" not being accepted.
        if (word[0] == '#' && word[1] == '~') {
            command = word + 2;
            if (!command[0]) {
                ReadThemeWord(f, word);
                command = word;
                if (!word[0])
                    break;
            }
        } else if (word[0] == '#') {
            // The comment's first word is already read; as its line end was put back, a lone "#"
            // skips only its own line.
            SkipThemeLine(f);
            continue;
        }
        if (!Command(r, command)) {
            ok = false;
            break;
        }
    }
    // Reached from every way out of the loop, so the file is closed after a stopped reading too.
    fclose(f);
    return ok;
}

} // extern "C"
