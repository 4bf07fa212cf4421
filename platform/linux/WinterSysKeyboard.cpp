// X keysyms to toolbox key messages. The key table gives the classic key
// codes of the keys the toolbox knows; any other keysym gets a made-up code
// with the top bit set. Characters arrive in the Windows code page from the
// X lookup and leave as Unicode plus their Mac Roman form.
#include "WinterSysKeyboard.h"

#include "Events.h"
#include "SingleByteText.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Turns an X key press or release into one 32-bit message: the character's Unicode value in the
// upper half, the key code in bits 8 to 15, the Mac Roman character in the low byte. A press is
// offered to the Alt code first and then to the dead-key sequence; if either takes it, the message
// is 0 and composed characters go out through PostEvent instead. Modifiers, key map, Alt code and
// dead sequence are static state shared by the calls, so the Option bit must be set before the
// presses that type an Alt code are converted. Key names come from searching the same table by
// code.
struct KeyRow {
    int32_t keysym;
    uint16_t code; // key code << 8, fixed character in the low byte
};

// Searched from the top; the first row with the keysym wins.
const KeyRow kKeyTable[] = {
    {0xFFE1, 0x3800}, {0xFFE2, 0x3C00}, {0xFFE3, 0x3700}, {0xFFE4, 0x3700}, {0xFFE9, 0x3A00}, {0xFFEA, 0x3D00},
    {0xFF14, 0x3900},
    {'=', 0x2C00}, {'<', 0x3200}, {'-', 0x1B00}, {')', 0x1B00}, {' ', 0x3100}, {',', 0x2B00}, {'.', 0x2F00}, {'/', 0x2C00},
    {'[', 0x2100}, {']', 0x1E00}, {';', 0x2700}, {'"', 0x2900}, {'\\', 0x2A00},
    {0xFF09, 0x3009}, {0xFF0D, 0x2400}, {0xFF08, 0x3308}, {0xFF1B, 0x3500},
    {0xFF55, 0x7400}, {0xFF56, 0x7900}, {0xFF57, 0x7704}, {0xFF50, 0x7301}, {0xFF58, 0x7301}, {0xFF63, 0x7205}, {0xFFFF, 0x757F},
    {0xFF51, 0x7B1C}, {0xFF52, 0x7E1E}, {0xFF53, 0x7C1D}, {0xFF54, 0x7D1F},
    {0xFFBE, 0x7A00}, {0xFFBF, 0x7800}, {0xFFC0, 0x6300}, {0xFFC1, 0x7600}, {0xFFC2, 0x6000}, {0xFFC3, 0x6100},
    {0xFFC4, 0x6200}, {0xFFC5, 0x6400}, {0xFFC6, 0x6500}, {0xFFC7, 0x6D00}, {0xFFC8, 0x6700}, {0xFFC9, 0x6F00},
    {0xFFCA, 0x6900}, {0xFFCB, 0x6B00}, {0xFFCC, 0x7100},
    {0xFFB0, 0x5200}, {0xFFB1, 0x5300}, {0xFFB2, 0x5400}, {0xFFB3, 0x5500}, {0xFFB4, 0x5600}, {0xFFB5, 0x5700},
    {0xFFB6, 0x5800}, {0xFFB7, 0x5900}, {0xFFB8, 0x5B00}, {0xFFB9, 0x5C00},
    {0xFFAF, 0x4B00}, {0xFFAA, 0x4300}, {0xFFAD, 0x4E00}, {0xFFAB, 0x4500}, {0xFFAE, 0x4100}, {0xFF7F, 0x4700},
    {0xFF8D, 0x4C00},
    // The digits the shipped keyboard map and its built-in keys use, at
    // their places on the keyboard the map was made for.
    {'2', 0x1300}, {'3', 0x1400}, {'5', 0x1700},
#define LETTER(c, k) {c, (k) << 8}, {(c) + 32, (k) << 8}
    LETTER('A', 0x00), LETTER('B', 0x0B), LETTER('C', 0x08), LETTER('D', 0x02), LETTER('E', 0x0E), LETTER('F', 0x03),
    LETTER('G', 0x05), LETTER('H', 0x04), LETTER('I', 0x22), LETTER('J', 0x26), LETTER('K', 0x28), LETTER('L', 0x25),
    LETTER('M', 0x2E), LETTER('N', 0x2D), LETTER('O', 0x1F), LETTER('P', 0x23), LETTER('Q', 0x0C), LETTER('R', 0x0F),
    LETTER('S', 0x01), LETTER('T', 0x11), LETTER('U', 0x20), LETTER('V', 0x09), LETTER('W', 0x0D), LETTER('X', 0x07),
    LETTER('Y', 0x10), LETTER('Z', 0x06),
#undef LETTER
    {-1, 0}};
// A LETTER entry makes two rows, upper and lower case, so a new one raises this count by two.
static_assert(sizeof kKeyTable / sizeof kKeyTable[0] == 123, "122 keys and the end row");

// Pairs an X dead keysym with the Unicode combining mark it stands for, as 0xFE51 with U+0301, the
// acute. A zero keysym ends the table.
struct DeadRow {
    int32_t keysym;
    uint16_t mark;
};
const DeadRow kDeadKeys[] = {
    {0xFE50, 0x0300}, {0xFE51, 0x0301}, {0xFE52, 0x0302}, {0xFE53, 0x0303}, {0xFE54, 0x0304}, {0xFE55, 0x0306},
    {0xFE56, 0x0307}, {0xFE57, 0x0308}, {0xFE58, 0x030A}, {0xFE59, 0x030B}, {0xFE5A, 0x030C}, {0xFE5B, 0x0327},
    {0xFE5C, 0x0328}, {0xFE5D, 0x0345}, {0xFE5E, 0x3099}, {0xFE5F, 0x309A}, {0xFE60, 0x0323}, {0xFE61, 0x0309},
    {0xFE62, 0x031B}, {0xFE64, 0x0313}, {0xFE65, 0x0314}, {0xFE66, 0x030F}, {0xFE67, 0x0325}, {0xFE68, 0x0331},
    {0xFE69, 0x032D}, {0xFE6A, 0x0330}, {0xFE6B, 0x032E}, {0xFE6C, 0x0324}, {0xFE6D, 0x0311}, {0xFE6E, 0x0326},
    {0, 0}};

uint16_t sModifiers;
// 128 bits, one for each key code below 0x80; WIUpdateKeyMap sets the byte order.
uint8_t sKeyMap[16];

// The digits typed while Option is held. The buffer takes five characters and the closing zero.
struct AltCode {
    bool pending;
    bool firstKeySeen;
    char buffer[6];
    int32_t length;
} sAlt;

// The first element is the mark that opened the sequence, the others are the inputs after it.
// `raw` keeps the Windows characters of the same keys, to be posted if no composition fits.
struct DeadSequence {
    int32_t length;
    uint16_t sequence[8];
    uint8_t raw[8];
} sDead;

// X key codes whose press was taken into an Alt code or a dead-key
// sequence: their releases give nothing either.
uint8_t sSwallowed[32];

const KeyRow *FindKey(int32_t keysym)
{
    for (const KeyRow *row = kKeyTable; row->keysym >= 0; row++)
        if (row->keysym == keysym)
            return row;
    return nullptr;
}

// Folds the keysym into 0x80 to 0xFF, clear of the table's codes, which stay below 0x80.
// Caps_Lock, 0xFFE5, gives 0xFF ^ 0xE5 = 0x1A, then 0x9A. Different keysyms can share a code.
int32_t MadeUpCode(int32_t keysym) { return (((keysym >> 7) ^ keysym) & 0xFF) | 0x80; }

uint32_t CharMessage(int32_t unicode) { return ((uint32_t)unicode << 16) | (uint8_t)UnicodeCharToMacRoman(unicode); }

void PostCharacter(int32_t unicode) { PostEvent(3, CharMessage(unicode)); }

// A leading 0 means the rest is hexadecimal: "020AC" posts U+20AC, while "65" is decimal and posts
// A. A lone "0" leaves the value at 0 and posts nothing, as does a value above 0xFFFF such as
// "70000".
void FinishAltCode()
{
    if (!sAlt.pending)
        return;
    sAlt.buffer[sAlt.length] = 0;
    unsigned value = 0;
    if (sAlt.buffer[0] == '0')
        sscanf(sAlt.buffer + 1, "%x", &value);
    else
        value = (unsigned)atoi(sAlt.buffer);
    // Cleared before posting; this also resets firstKeySeen, so another code can start while
    // Option is still down.
    sAlt = AltCode{};
    if (value > 0 && value <= 0xFFFF)
        PostCharacter((int32_t)value);
}

bool IsHexLetter(int32_t c) { return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Alt codes: true when the key went into (or finished) a code.
bool TakeIntoAltCode(int32_t character)
{
    if (!(sModifiers & kWinterOptionKey)) {
        sAlt.firstKeySeen = false;
        return false;
    }
    if (!sAlt.pending) {
        // Only the first key seen with Option can open a code; after any other first key, digits
        // pass as ordinary keys until a press without Option clears the flag.
        if (sAlt.firstKeySeen)
            return false;
        sAlt.firstKeySeen = true;
        if (character < '0' || character > '8')
            return false;
        sAlt.pending = true;
        sAlt.length = 0;
        sAlt.buffer[sAlt.length++] = (char)character;
        return true;
    }
    bool digit = character >= '0' && character <= '9';
    // Hex letters count only after a leading 0; in a decimal code they end it like any other key.
    if (digit || (IsHexLetter(character) && sAlt.buffer[0] == '0')) {
        sAlt.buffer[sAlt.length++] = (char)character;
        // Five characters fill the buffer up to its closing zero, so the code is finished without
        // waiting for Option to be released.
        if (sAlt.length == 5)
            FinishAltCode();
        return true;
    }
    // The key that ends a code is used up with it: 6, 5, Q under Option posts A and no Q.
    FinishAltCode();
    return true;
}

uint16_t DeadMark(int32_t keysym)
{
    if (keysym == 0xFE50)
        return 0x0300;
    for (const DeadRow *row = kDeadKeys; row->keysym; row++)
        if (row->keysym == keysym)
            return row->mark;
    return 0;
}

// Dead keys: true when the key belongs to a sequence (nothing more to do).
bool TakeIntoDeadSequence(int32_t keysym, int32_t character)
{
    bool dead = keysym >= 0xFE50 && keysym <= 0xFE8C;
    // The range is wider than the table; a dead keysym without a row, such as 0xFE63, has no mark
    // and cannot open a sequence.
    uint16_t mark = dead ? DeadMark(keysym) : 0;
    if (sDead.length == 0) {
        if (!mark)
            return false;
        sDead.sequence[0] = mark;
        sDead.raw[0] = (uint8_t)character;
        sDead.length = 1;
        return true;
    }
    // Both arrays hold eight elements, the mark and seven inputs; this keeps the writes below
    // inside them.
    if (sDead.length >= 8) { // longer than any row: give up on it
        sDead = DeadSequence{};
        return true;
    }
    sDead.raw[sDead.length] = (uint8_t)character;
    sDead.sequence[sDead.length] = mark ? mark : (uint16_t)WindowsCharToUnicode((uint8_t)character);
    sDead.length++;
    int32_t inputs = sDead.length - 1;
    bool prefix = false;
    for (const WinterComposition *row = WinterCompositions; row->mark; row++) {
        if (row->mark != sDead.sequence[0])
            continue;
        int32_t rowLength = 0;
        while (rowLength < 7 && row->input[rowLength])
            rowLength++;
        if (rowLength < inputs || memcmp(row->input, sDead.sequence + 1, inputs * sizeof(uint16_t)) != 0)
            continue;
        // A full match wins at once, wherever its row stands, so a longer row beginning with the
        // same inputs is never reached.
        if (rowLength == inputs) {
            for (int32_t i = 0; i < 4 && row->output[i]; i++)
                PostCharacter(row->output[i]);
            sDead = DeadSequence{};
            return true;
        }
        prefix = true;
    }
    // Some longer row still begins with these inputs: keep them and wait for the next key.
    if (prefix)
        return true;
    // No row fits, so the keys are posted as typed, up to the first that had no character. These
    // messages carry just the Mac Roman byte, with no Unicode half.
    for (int32_t i = 0; i < sDead.length && sDead.raw[i]; i++)
        PostEvent(3, (uint8_t)UnicodeCharToMacRoman(WindowsCharToUnicode(sDead.raw[i])));
    sDead = DeadSequence{};
    return true;
}

// One bit per X key code: 38 is bit 6 of byte 4. Codes outside 0 to 255 are not recorded, so their
// releases are reported.
void SetSwallowed(int32_t keycode, bool on)
{
    if (keycode < 0 || keycode > 255)
        return;
    if (on)
        sSwallowed[keycode >> 3] |= (uint8_t)(1 << (keycode & 7));
    else
        sSwallowed[keycode >> 3] &= (uint8_t)~(1 << (keycode & 7));
}

bool IsSwallowed(int32_t keycode)
{
    return keycode >= 0 && keycode <= 255 && (sSwallowed[keycode >> 3] & (1 << (keycode & 7)));
}

// `out` needs 256 bytes: at most 255 characters, one byte each, and the closing zero.
void CopyName(const char *name, char *out)
{
    int32_t n = 0;
    for (; name[n] && n < 255; n++)
        out[n] = (char)UnicodeCharToMacRoman(WindowsCharToUnicode((uint8_t)name[n]));
    out[n] = 0;
}

const char *NameOfKeysym(int32_t keysym)
{
    // Row 0 is left out; WinterSysGetKeyName uses it for keysym 0xFFFFFF.
    for (const WinterKeyName *row = WinterKeyNames + 1; row->name; row++)
        if (row->keysym == keysym)
            return row->name;
    return nullptr;
}

} // namespace

extern "C" {

void WinterSysSetModifiers(uint16_t bits) { sModifiers |= bits; }

void WinterSysResetModifiers(uint16_t bits)
{
    sModifiers &= (uint16_t)~bits;
    // Letting go of Option ends an Alt code shorter than five characters. The test is for Option
    // alone, so clearing it together with other bits does not finish the code.
    if (bits == kWinterOptionKey && sAlt.pending)
        FinishAltCode();
}

uint16_t WinterSysGetModifiers(void) { return sModifiers; }
uint16_t SystemDependantGetModifiers(void) { return WinterSysGetModifiers(); }

void WinterSysGetKeyMap(uint8_t *out16)
{
    if (out16)
        memcpy(out16, sKeyMap, sizeof sKeyMap);
}

void SystemDependantGetKeyMap(uint8_t *out16) { WinterSysGetKeyMap(out16); }

void WIUpdateKeyMap(int32_t keysym, Boolean down)
{
    // A negative keysym lifts all keys at once and drops the modifiers outside
    // kWinterKeepModifier.
    if (keysym < 0) {
        sModifiers &= kWinterKeepModifier;
        memset(sKeyMap, 0, sizeof sKeyMap);
        return;
    }
    const KeyRow *row = FindKey(keysym);
    // Keys with made-up codes have no place in the 128-bit map.
    if (!row || (row->code >> 8) >= 128)
        return;
    int32_t code = row->code >> 8;
    // Word code / 32 stored big-endian: bit b of it lives in byte 3 - b / 8.
    uint8_t *byte = &sKeyMap[(code / 32) * 4 + 3 - (code % 32) / 8];
    // Left Shift, code 0x38 = 56, is word 1, bit 24: byte 4 + 3 - 3 = 4, mask 1.
    uint8_t mask = (uint8_t)(1 << (code % 8));
    if (down)
        *byte |= mask;
    else
        *byte &= (uint8_t)~mask;
}

// Both Control keys act as Command and both Alt keys as Option, while the two Shift keys keep
// separate bits.
uint16_t WinterSysModifierOfKeysym(int32_t keysym)
{
    switch (keysym) {
    case 0xFFE1: return kWinterShiftKey;      // Shift_L
    case 0xFFE2: return kWinterRightShiftKey; // Shift_R
    case 0xFFE3:                              // Control_L
    case 0xFFE4: return kWinterCmdKey;        // Control_R
    case 0xFFE5: return kWinterAlphaLock;     // Caps_Lock
    case 0xFFE9:                              // Alt_L
    case 0xFFEA: return kWinterOptionKey;     // Alt_R
    default: return 0;
    }
}

int32_t WinterSysKeyCodeOfKeysym(int32_t keysym)
{
    const KeyRow *row = FindKey(keysym);
    return row ? row->code >> 8 : MadeUpCode(keysym);
}

uint32_t WinterSysCvtKeyEvent(int32_t keycode, int32_t keysym, int32_t character, Boolean down)
{
    character &= 0xFF;
    if (!down) {
        // The mark is cleared with the release, so the next press of this key starts fresh.
        if (IsSwallowed(keycode)) {
            SetSwallowed(keycode, false);
            return 0;
        }
    } else {
        // The order matters: a key the Alt code takes never reaches the dead sequence.
        if (TakeIntoAltCode(character) || TakeIntoDeadSequence(keysym, character)) {
            SetSwallowed(keycode, true);
            return 0;
        }
    }
    const KeyRow *row = FindKey(keysym);
    uint32_t word = row ? row->code : (uint32_t)MadeUpCode(keysym) << 8;
    // Without a character the row's fixed one serves: the left arrow, 0x7B1C, gives 0x001C7B1C. A
    // row with none gets kWinterFunctionKeyChar.
    if (character == 0) {
        uint32_t fixed = word & 0xFF;
        return fixed ? (fixed << 16) | word : (word & 0xFF00) | kWinterFunctionKeyChar;
    }
    // A character from the lookup replaces the fixed one: s, with key code 1, gives 0x00730173.
    int32_t unicode = WindowsCharToUnicode(character);
    return ((uint32_t)unicode << 16) | (word & 0xFF00) | (uint8_t)UnicodeCharToMacRoman(unicode);
}

// Counts as a press, so it can advance an Alt code or dead sequence and then return 0.
uint32_t WinterSysInternalCvtNativeKeyToMacScan(int32_t keycode, int32_t keysym, int32_t character)
{
    return WinterSysCvtKeyEvent(keycode, keysym, character, true);
}

// Drops unfinished input without posting it. Modifiers and key map stay, and a key swallowed
// earlier now reports its release.
void WinterSysResetKeyInput(void)
{
    sAlt = AltCode{};
    sDead = DeadSequence{};
    memset(sSwallowed, 0, sizeof sSwallowed);
}

// `out` needs 256 bytes. The first row with the code decides, so 0x2C is named after '=' and not
// '/', and a letter after its capital.
void WinterSysGetKeyName(int32_t code, char *out)
{
    if (!out)
        return;
    code &= 0xFFFF;
    int32_t keysym = -1;
    if (code == 0x38)
        keysym = 0xFFE1;
    else
        for (const KeyRow *row = kKeyTable + 1; row->keysym >= 0; row++)
            if ((row->code >> 8) == code) {
                keysym = row->keysym;
                break;
            }
    if (keysym < 0 && (code & 0x80)) {
        // A made-up code: the lowest named keysym that makes it up, so that
        // names and codes agree.
        for (const WinterKeyName *row = WinterKeyNames + 1; row->name; row++)
            if (MadeUpCode(row->keysym) == code && !FindKey(row->keysym) && (keysym < 0 || row->keysym < keysym))
                keysym = row->keysym;
    }
    // A keysym without a name is written in hex after L, a code without a keysym after M: 0x7F
    // gives "M7f".
    const char *name = keysym == 0xFFFFFF ? WinterKeyNames[0].name : keysym >= 0 ? NameOfKeysym(keysym) : nullptr;
    if (name)
        CopyName(name, out);
    else if (keysym >= 0)
        snprintf(out, 256, "L%02x", (unsigned)keysym);
    else
        snprintf(out, 256, "M%02x", (unsigned)code);
}

void SystemDependantGetKeyName(int16_t code, char *out) { WinterSysGetKeyName((uint16_t)code, out); }

void WinterSysCvtInsKey(void) {}
void SystemDependantCvtInsKey(void) {}
int32_t WinterSysInternalIsAltGr(void) { return 0; }
int32_t WindowsIsLastCharWasAltGr(void) { return 0; }

} // extern "C"
