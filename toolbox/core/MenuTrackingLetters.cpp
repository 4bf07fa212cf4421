// Keyboard letters of menu titles and items: read from the menu's 'wmnu'
// resource (letter of the title, then one instruction per item: a
// character, '*' automatic, '_' none) or chosen from the text in passes of
// widening candidates. A letter missing from its text is shown in
// parentheses after it. Letters are stored upper case. Main thread only.
#include "MenuTracking.h"

#include "FontSettings.h"
#include "Memory.h"
#include "MenuItems.h"
#include "VectMenu.h"
#include "Resources.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const ResType kTypeLetters = TELO_FOURCC('w', 'm', 'n', 'u');
const OSType kTagLetterText = TELO_FOURCC('a', 'w', 'm', '1');
// Under this interface language explicit letters are always shown in
// parentheses after the text.
const int16_t kLanguageLettersApart = 5;
const char kLastResortLetters[] = "abcdefghijklmnopqrstuvwxyz123456789";
const int kLastPass = 4;

bool gAllItemsAutomatic = false;
bool gLastResort = false;

uint8_t Upper(char c) { return (uint8_t)((uint8_t)c & 0xDF); }

bool IsSeparator(const char *text) { return text && strcmp(text, "-") == 0; }

// The 'wmnu' string, bounded by the resource's size: a resource without its
// terminator ends where the resource ends.
std::string ReadLetters(int16_t id)
{
    Handle h = GetResource(kTypeLetters, id);
    if (!h || !*h)
        return std::string();
    Size size = GetHandleSize(h);
    std::string s(*h, strnlen(*h, size > 0 ? (size_t)size : 0));
    ReleaseResource(h);
    return s;
}

// "text (c)" in out (kMenuTextBytes), the text cut so that the letter
// always fits; the letter's position.
int16_t AppendLetter(const char *text, char c, char *out)
{
    const size_t suffix = 4; // " (c)"
    size_t n = strlen(text);
    if (n + suffix >= kMenuTextBytes) {
        n = kMenuTextBytes - 1 - suffix;
        while (n > 0 && ((uint8_t)text[n] & 0xC0) == 0x80)
            n--; // never split a UTF-8 character
    }
    snprintf(out, kMenuTextBytes, "%.*s (%c)", (int)n, text, c);
    return (int16_t)(n + 2);
}

bool InUsed(const std::string &used, char c)
{
    for (char u : used)
        if (Upper(u) == Upper(c))
            return true;
    return false;
}

// The first candidate of text that pass allows and used lacks; 0 when none.
char Candidate(const char *text, int pass, const std::string &used)
{
    const size_t n = strlen(text);
    for (size_t i = 0; i < n; i++)
        if (text[i] >= 'A' && text[i] <= 'Z' && !InUsed(used, text[i]))
            return text[i];
    if (pass >= 1)
        for (size_t i = 0; i < n; i++)
            if (text[i] >= '0' && text[i] <= '9' && !InUsed(used, text[i]))
                return text[i];
    if (pass >= 2)
        for (size_t i = 0; i < n; i++)
            if (text[i] >= 'a' && text[i] <= 'z' && (i == 0 || text[i - 1] == ' ') && !InUsed(used, text[i]))
                return text[i];
    if (pass >= 3)
        for (size_t i = 0; i < n; i++)
            if (text[i] >= 'a' && text[i] <= 'z' && !InUsed(used, text[i]))
                return text[i];
    if (pass >= kLastPass)
        for (const char *c = kLastResortLetters; *c; c++)
            if (!InUsed(used, *c))
                return *c;
    return 0;
}

// The instruction for item k (from 1).
char Instruction(const std::string &s, int16_t k)
{
    if ((size_t)k < s.size())
        return s[(size_t)k];
    return !s.empty() && s.back() == '*' ? '*' : '_';
}

// Gives letter x to item k: its place in the text, or the text with the
// letter appended in a new block.
void GiveLetter(MenuHandle menu, int16_t k, char x, bool apart)
{
    MenuItemRec *item = telo_localise_item_menu(menu, k);
    const char *found = apart || !item->text ? nullptr : strchr(item->text, x);
    if (found) {
        item->mnemonicPos = (int16_t)(found - item->text);
    } else {
        char text[kMenuTextBytes];
        int16_t at = AppendLetter(item->text ? item->text : "", x, text);
        Ptr copy = NewPtrMem((Size)strlen(text) + 1, kTagLetterText);
        if (!copy)
            return; // the item keeps its text and stays without a letter
        strcpy(copy, text);
        if (item->text)
            DisposePtrMem(item->text);
        item->text = copy;
        item->mnemonicPos = at;
        TeloCalculeAireItem(menu, k);
        CalcMenuSize(menu);
        item = telo_localise_item_menu(menu, k);
    }
    item->mnemonicLetter = Upper(x);
}

} // namespace

extern "C" {

Boolean TeloIsActiveMenuItem(MenuHandle menu, int16_t item)
{
    if (!menu || !*menu || !((*menu)->enableFlags & 1))
        return false;
    if (item == 0)
        return true;
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    return it && it->text && it->text[0] && !IsSeparator(it->text) && it->enabled;
}

void TeloSetMenuAutoShortcuts(Boolean allItems, Boolean lastResort)
{
    gAllItemsAutomatic = allItems != 0;
    gLastResort = lastResort != 0;
}

void TeloInitRaccMenu(MenuHandle menu, int16_t id)
{
    if (!menu || !*menu)
        return;
    std::string s = ReadLetters(id);
    const bool apart = TeloGetLangue() == kLanguageLettersApart;

    MenuPtr m = *menu;
    m->mnemonicPos = -1;
    m->mnemonicLetter = 0;
    if (!s.empty() && s[0] != '_') {
        char letter = s[0];
        const char *found = apart ? nullptr : strchr(m->title, letter);
        if (found) {
            m->mnemonicPos = (int16_t)(found - m->title);
        } else {
            char title[kMenuTextBytes];
            m->mnemonicPos = AppendLetter(m->title, letter, title);
            strcpy(m->title, title);
        }
        m->mnemonicLetter = Upper(letter);
    }
    // Every item automatic; without a 'wmnu' the title has no letter.
    if (gAllItemsAutomatic)
        s = std::string(1, s.empty() ? '_' : s[0]) + "*";

    int16_t count = 0;
    for (MenuItemRec *item = (*menu)->firstItem; item; item = item->next, count++) {
        item->mnemonicLetter = 0;
        item->mnemonicPos = -1;
    }
    std::string used;
    const int lastPass = gLastResort ? kLastPass : kLastPass - 1;
    bool waiting = true;
    for (int pass = 0; pass <= lastPass && waiting; pass++) {
        waiting = false;
        for (int16_t k = 1; k <= count; k++) {
            MenuItemRec *item = telo_localise_item_menu(menu, k);
            if (item->mnemonicLetter)
                continue;
            char c = Instruction(s, k);
            if (c == '_')
                continue;
            if (c != '*') {
                used.push_back(c);
                GiveLetter(menu, k, c, apart);
                continue;
            }
            // A separator or an empty item cannot show a letter.
            if (!item->text || !item->text[0] || IsSeparator(item->text))
                continue;
            char x = Candidate(item->text, pass, used);
            if (!x) {
                waiting = true;
                continue;
            }
            used.push_back(x);
            GiveLetter(menu, k, x, false);
        }
    }
}

Boolean TeloFixeRaccourciMenu(MenuHandle menu, int16_t item, char c)
{
    if (!menu || !*menu)
        return false;
    if (item == 0) {
        const char *found = c ? strchr((*menu)->title, c) : nullptr;
        if (!found)
            return false;
        (*menu)->mnemonicPos = (int16_t)(found - (*menu)->title);
        (*menu)->mnemonicLetter = Upper(c);
        return true;
    }
    MenuItemRec *it = telo_localise_item_menu(menu, item);
    if (!it)
        return true;
    const char *found = it->text && c ? strchr(it->text, c) : nullptr;
    if (!found)
        return false;
    it->mnemonicPos = (int16_t)(found - it->text);
    it->mnemonicLetter = Upper(c);
    return true;
}

Boolean TeloRechercheRaccourciMenuBar(char c, Rect *titleRect)
{
    if (!MenuList || !*MenuList || !Upper(c))
        return false;
    MenuListHeader *list = (MenuListHeader *)*MenuList;
    for (int32_t i = 0; i < list->barCount + list->hierCount; i++) {
        MenuHandle m = list->entries[i].menu;
        if (!m || !*m || (*m)->hierarchical || (*m)->mnemonicLetter != Upper(c))
            continue;
        if (titleRect)
            *titleRect = (*m)->titleRect;
        return true;
    }
    return false;
}

} // extern "C"
