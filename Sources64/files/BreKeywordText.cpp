// The keyword text format. Lines are started, not ended: a newline, the
// indentation (TAB SPACE per open block), then words each followed by one
// space. Quoted texts double an inner quote (""), which older files never
// hold, so they still read unchanged; paths keep "/" written as a backslash
// and write a backslash of the name itself as two. Main thread only.
#include "BreKeywordText.h"

#include "BreFiles.h"
#include "Memory.h"

#include <ctype.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

// Writes and reads the keyword text through a single static state, EtatCfg, which points to a
// stdio file or to a memory handle; the handle wins when both are set. Output funnels through
// EcritOctets and input through LitCar, so the layers above do not know which target is in use.
// Writers build lines from DebutLigne and values, while readers work by tokens, with separate
// paths for quoted texts, counted blocks and hexadecimal data. A target must be set with
// SetCfgFile or SetCfgHandle before either is used, and the nesting depth follows the block start
// and end calls.
enum {
    kFinDonneesCfg = 65535,
    kTailleMotCfg = 255 // a token holds at most 254 characters
};

// Shared by reading and writing. A nested use has to save the target in place and put it back, as
// LitBlocsFichierPrefs does with the file.
static EtatCfgTexte EtatCfg;

// Returns the former stream so that a caller can restore it; neither stream is closed. The handle
// is dropped too, so a handle has to be set after the file, not before.
FILE *SetCfgFile(FILE *stream)
{
    FILE *precedent = EtatCfg.fichier;
    EtatCfg.fichier = stream;
    EtatCfg.texte = nullptr;
    EtatCfg.profondeur = 0;
    EtatCfg.dernierCar = 0;
    return precedent;
}

// Takes no ownership of h. Reading starts at its first byte while writing appends at its end. The
// file stays set underneath, and passing null goes back to it.
Handle SetCfgHandle(Handle h)
{
    Handle precedent = EtatCfg.texte;
    EtatCfg.texte = h;
    EtatCfg.positionLecture = 0;
    EtatCfg.profondeur = 0;
    return precedent;
}

FILE *GetCfgFile(void) { return EtatCfg.fichier; }

// With no file set there is nothing to fail, hence true. Otherwise fclose flushes the last
// buffered bytes, so its result can be the first sign of a full disk.
Boolean CloseCfgFile(void)
{
    if (EtatCfg.fichier == nullptr)
        return true;
    const Boolean ok = fclose(EtatCfg.fichier) == 0;
    // Cleared whatever the result, because a stream may not be used again after fclose, even a
    // failed one.
    EtatCfg.fichier = nullptr;
    return ok;
}

// ---------------------------------------------------------------------------
// Writing

static Boolean EcritOctets(const void *octets, int32_t n)
{
    // An empty write succeeds even when no target is set.
    if (n <= 0)
        return true;
    if (EtatCfg.texte != nullptr) {
        // A failed append leaves the handle as it was: compare the sizes.
        const Size avant = GetTailleHandle(EtatCfg.texte);
        PtrAndHandMem(octets, EtatCfg.texte, n);
        return GetTailleHandle(EtatCfg.texte) == avant + n;
    }
    if (EtatCfg.fichier == nullptr)
        return false;
    return fwrite(octets, 1, (size_t)n, EtatCfg.fichier) == (size_t)n;
}

static Boolean EcritTexte(const char *texte) { return EcritOctets(texte, (int32_t)strlen(texte)); }

// A word and the space that follows every word.
static Boolean EcritMot(const char *mot)
{
    // The calls are made before the && so that a failed write does not keep the following ones
    // from being tried; the result still remembers the failure.
    const Boolean ok = EcritTexte(mot);
    return EcritOctets(" ", 1) && ok;
}

Boolean WriteCfgIndent(void)
{
    Boolean ok = true;
    // Both characters are blanks to LitJeton, so the indentation has no meaning on reading.
    for (int16_t i = 0; i < EtatCfg.profondeur; i++)
        ok = EcritOctets("\t ", 2) && ok;
    return ok;
}

Boolean WriteCfgIndentMot(const char *word)
{
    const Boolean ok = WriteCfgIndent();
    return EcritMot(word) && ok;
}

Boolean WriteCfgCar(int c)
{
    const char octet = (char)c;
    return EcritOctets(&octet, 1);
}

Boolean WriteCfgBuffer(const void *bytes, int32_t n) { return EcritOctets(bytes, n); }

// The newline comes first, which is why a text starts with an empty line and its last line has no
// newline after it.
static Boolean DebutLigne(const char *keyword)
{
    const Boolean ok = EcritOctets("\n", 1);
    return WriteCfgIndentMot(keyword) && ok;
}

static Boolean EcritEntier(int32_t v)
{
    // Large enough for the longest value, -2147483648, which takes 11 characters and a terminator.
    char texte[16];
    snprintf(texte, sizeof texte, "%d", (int)v);
    return EcritMot(texte);
}

static Boolean EcritNombre(const char *format, double v)
{
    // The largest float has 39 digits before the point, so with a sign and six decimals it takes
    // 47 characters.
    char texte[64];
    snprintf(texte, sizeof texte, format, v);
    return EcritMot(texte);
}

Boolean WriteCfgShortValue(int16_t value) { return EcritEntier(value); }
Boolean WriteCfgLongValue(int32_t value) { return EcritEntier(value); }
Boolean WriteCfgBoolValue(Boolean flag) { return EcritMot(flag ? "1" : "0"); }
Boolean WriteCfgFloat3Value(float value) { return EcritNombre("%.3f", value); }
Boolean WriteCfgFloat6Value(float value) { return EcritNombre("%.6f", value); }
Boolean WriteCfgMot(const char *word) { return EcritMot(word ? word : ""); }

Boolean WriteCfgRectValue(const Rect *r)
{
    char texte[64];
    snprintf(texte, sizeof texte, "%d %d %d %d", r->left, r->top, r->right, r->bottom);
    return EcritMot(texte);
}

Boolean WriteCfgFRectValue(const float values[4])
{
    // Four values of up to 47 characters with three spaces come to 191, which fits.
    char texte[256];
    snprintf(texte, sizeof texte, "%f %f %f %f", values[0], values[1], values[2], values[3]);
    return EcritMot(texte);
}

// Between quotes; an inner quote is doubled. In a path "/" is written as a
// backslash and a backslash of the name as two.
static Boolean EcritEntreGuillemets(const char *texte, Boolean chemin)
{
    Boolean ok = EcritOctets("\"", 1);
    for (const char *p = texte ? texte : ""; *p; p++) {
        if (*p == '"')
            ok = EcritOctets("\"\"", 2) && ok;
        else if (chemin && *p == '/')
            ok = EcritOctets("\\", 1) && ok;
        else if (chemin && *p == '\\')
            ok = EcritOctets("\\\\", 2) && ok;
        else
            ok = EcritOctets(p, 1) && ok;
    }
    // The space that EcritMot adds matters here: LitGuillemets looks one character past a quote to
    // tell a closing one from a doubled one.
    return EcritMot("\"") && ok;
}

Boolean WriteCfgQuotedValue(const char *text) { return EcritEntreGuillemets(text, false); }
Boolean WriteCfgCheminValue(const char *path) { return EcritEntreGuillemets(path, true); }

// The byte count, a space, then the bytes; in the escaped form a byte below
// 32 is "$" and two hexadecimal digits and "$" itself is "$$".
static Boolean EcritBlocCompte(const void *octets, int32_t n, Boolean echappe)
{
    char compte[16];
    // The count is that of the original bytes, not of the escaped characters: the bytes 'a', 10
    // and '$' give "3 a$0a$$". The single space is the one LitJeton consumes after the number, so
    // the block starts right behind it.
    snprintf(compte, sizeof compte, "%d ", (int)n);
    Boolean ok = EcritTexte(compte);
    if (!echappe)
        return EcritOctets(octets, n) && ok;
    const uint8_t *p = (const uint8_t *)octets;
    for (int32_t i = 0; i < n; i++) {
        char code[4];
        if (p[i] == '$') {
            ok = EcritOctets("$$", 2) && ok;
        } else if (p[i] < 32) {
            // Two digits are forced, since the reader takes exactly two after a "$" that is not
            // doubled.
            snprintf(code, sizeof code, "$%02x", p[i]);
            ok = EcritOctets(code, 3) && ok;
        } else {
            ok = EcritOctets(p + i, 1) && ok;
        }
    }
    return ok;
}

static Boolean EcritHandleCompte(Handle h, Boolean echappe)
{
    // A null handle is stored like an empty one, as a count of 0.
    if (h == nullptr)
        return EcritBlocCompte("", 0, echappe);
    return EcritBlocCompte(*h, (int32_t)GetTailleHandle(h), echappe);
}

Boolean WriteCfgTexteHandle(Handle h) { return EcritHandleCompte(h, true); }
Boolean WriteCfgHandleBrut(Handle h) { return EcritHandleCompte(h, false); }

Boolean WriteCfgLine(const char *text) { return DebutLigne(text ? text : ""); }

Boolean WriteCfgBlockStart(const char *keyword)
{
    const Boolean ok = DebutLigne(keyword);
    // Raised after the line, so that the keyword stands at the outer level, and raised even if the
    // write failed, so that starts and ends stay balanced.
    EtatCfg.profondeur++;
    return ok;
}

Boolean WriteCfgBlockStartShort(const char *keyword, int16_t value)
{
    const Boolean ok = DebutLigne(keyword) && WriteCfgShortValue(value);
    EtatCfg.profondeur++;
    return ok;
}

Boolean WriteCfgBlockStartLong(const char *keyword, int32_t value)
{
    const Boolean ok = DebutLigne(keyword) && WriteCfgLongValue(value);
    EtatCfg.profondeur++;
    return ok;
}

// Stops at 0, so an end without a start cannot make the depth negative.
static void FermeNiveau(void)
{
    if (EtatCfg.profondeur > 0)
        EtatCfg.profondeur--;
}

// The level is closed before the line is written, which puts the end keyword under its start
// keyword.
Boolean WriteCfgBlockEnd(const char *keyword)
{
    FermeNiveau();
    return DebutLigne(keyword);
}

Boolean WriteCfgBlockEndShort(const char *keyword, int16_t value)
{
    FermeNiveau();
    return DebutLigne(keyword) && WriteCfgShortValue(value);
}

Boolean WriteCfgShort(const char *keyword, int16_t value) { return DebutLigne(keyword) && WriteCfgShortValue(value); }
Boolean WriteCfgLong(const char *keyword, int32_t value) { return DebutLigne(keyword) && WriteCfgLongValue(value); }
Boolean WriteCfgBool(const char *keyword, Boolean flag) { return DebutLigne(keyword) && WriteCfgBoolValue(flag); }
Boolean WriteCfgFloat(const char *keyword, float value) { return DebutLigne(keyword) && WriteCfgFloat3Value(value); }
Boolean WriteCfgRect(const char *keyword, const Rect *r) { return DebutLigne(keyword) && WriteCfgRectValue(r); }

Boolean WriteCfgFRect(const char *keyword, const float values[4])
{
    return DebutLigne(keyword) && WriteCfgFRectValue(values);
}

// The components are written as longs because a 16-bit signed value could not show those above
// 32767.
Boolean WriteCfgRGB(const char *keyword, const RGBColor *color)
{
    return DebutLigne(keyword) && WriteCfgLongValue(color->red) && WriteCfgLongValue(color->green) &&
           WriteCfgLongValue(color->blue);
}

Boolean WriteCfgString(const char *keyword, const char *text)
{
    return DebutLigne(keyword) && WriteCfgQuotedValue(text);
}

Boolean WriteCfgWord(const char *keyword, const char *text) { return DebutLigne(keyword) && WriteCfgMot(text); }

Boolean WriteCfgChemin(const char *keyword, const char *path)
{
    return DebutLigne(keyword) && WriteCfgCheminValue(path);
}

Boolean WriteCfgKeyTexteHandle(const char *keyword, Handle h) { return DebutLigne(keyword) && WriteCfgTexteHandle(h); }
Boolean WriteCfgKeyHandleBrut(const char *keyword, Handle h) { return DebutLigne(keyword) && WriteCfgHandleBrut(h); }

Boolean WriteCfgBlocBrut(const char *keyword, const void *bytes, int32_t n)
{
    return DebutLigne(keyword) && EcritBlocCompte(bytes, n, false);
}

// "<", a newline, two upper-case digits per byte with a newline after every
// 33 bytes, then ">" right after the last pair.
Boolean WriteCfgHex(const char *keyword, const void *bytes, int32_t n)
{
    static const char kChiffres[] = "0123456789ABCDEF";
    Boolean ok = DebutLigne(keyword) && EcritOctets("<\n", 2);
    const uint8_t *p = (const uint8_t *)bytes;
    for (int32_t i = 0; i < n; i++) {
        // Upper half of the byte first: 0xA7 becomes "A7".
        const char paire[2] = {kChiffres[p[i] >> 4], kChiffres[p[i] & 15]};
        ok = EcritOctets(paire, 2) && ok;
        if ((i + 1) % 33 == 0)
            ok = EcritOctets("\n", 1) && ok;
    }
    return EcritMot(">") && ok;
}

// The whole line is left out for an empty or null text, and true means that nothing failed. A
// reader will not meet the keyword, so the field must have its default beforehand. The three
// functions after this one follow the same rule for zero.
Boolean WriteCfgStringNonVide(const char *keyword, const char *text)
{
    if (text == nullptr || *text == 0)
        return true;
    return WriteCfgString(keyword, text);
}

Boolean WriteCfgShortNonNul(const char *keyword, int16_t value)
{
    return value == 0 ? true : WriteCfgShort(keyword, value);
}

Boolean WriteCfgLongNonNul(const char *keyword, int32_t value)
{
    return value == 0 ? true : WriteCfgLong(keyword, value);
}

Boolean WriteCfgFloatNonNul(const char *keyword, float value)
{
    // Written without == so that a NaN, which is neither below nor above zero, is left out like 0.
    if (!(value < 0) && !(value > 0))
        return true;
    return WriteCfgFloat(keyword, value);
}

// ---------------------------------------------------------------------------
// Reading

// The next character, or -1 at the end. A handle's last byte is never
// delivered: writers end handles with a space, loaders with a terminator.
static int LitCar(void)
{
    if (EtatCfg.texte != nullptr) {
        const int32_t taille = (int32_t)GetTailleHandle(EtatCfg.texte);
        // Testing against taille - 1 also covers an empty handle, where the limit is -1.
        if (EtatCfg.positionLecture < 0 || EtatCfg.positionLecture >= taille - 1)
            return -1;
        // The cast keeps bytes from 128 up positive; without it byte 255 would look like the end.
        return (uint8_t)(*EtatCfg.texte)[EtatCfg.positionLecture++];
    }
    if (EtatCfg.fichier == nullptr || EtatCfg.dernierCar == kFinDonneesCfg)
        return -1;
    const int c = getc(EtatCfg.fichier);
    // The end is remembered, so later calls return -1 without touching the stream. A byte is at
    // most 255 and cannot be mistaken for the marker.
    EtatCfg.dernierCar = c == EOF ? (uint16_t)kFinDonneesCfg : (uint16_t)c;
    return c == EOF ? -1 : c;
}

static void RemetCar(int c)
{
    // LitCar did not advance at the end of the data, so there is nothing to give back.
    if (c < 0)
        return;
    if (EtatCfg.texte != nullptr) {
        if (EtatCfg.positionLecture > 0)
            EtatCfg.positionLecture--;
    } else if (EtatCfg.fichier != nullptr) {
        // One character is put back at a time, which is as much as ungetc guarantees.
        ungetc(c, EtatCfg.fichier);
    }
}

// Bytes left to read, to bound the counts found in the data.
static int64_t OctetsRestants(void)
{
    if (EtatCfg.texte != nullptr)
        return (int64_t)GetTailleHandle(EtatCfg.texte) - 1 - EtatCfg.positionLecture;
    if (EtatCfg.fichier == nullptr)
        return 0;
    const long ici = ftell(EtatCfg.fichier);
    const int32_t taille = TailleFichierFILE(EtatCfg.fichier);
    // When the position or the size is unknown, the bound is so large that it lets counts through,
    // and the end of the data stops the reading instead.
    if (ici < 0 || taille < 0)
        return INT32_MAX;
    return (int64_t)taille - ici;
}

int ReadCfgCar(void) { return LitCar(); }

Boolean EofCfg(void)
{
    // A handle is at its end as soon as its last deliverable byte has been taken; a file is so
    // after a read has actually met the end.
    if (EtatCfg.texte != nullptr)
        return EtatCfg.positionLecture >= (int32_t)GetTailleHandle(EtatCfg.texte) - 1;
    return EtatCfg.fichier == nullptr || EtatCfg.dernierCar == kFinDonneesCfg;
}

// Skips blanks (codes up to 32), then takes characters until one with a
// code up to 45, which is consumed. False when the data had ended.
static Boolean LitJeton(char *buffer, int32_t size)
{
    int c;
    do
        c = LitCar();
    while (c >= 0 && c <= 32);
    if (size > 0)
        buffer[0] = 0;
    if (c < 0)
        return false;
    int32_t n = 0;
    // The first character is taken whatever its code, which lets "-12" keep its sign. Later a
    // minus ends the token: "3.5-7" gives "3.5", the minus is lost, and the next token is "7".
    // Digits, "." and "/" are above 45.
    while (c > 45 || n == 0) {
        if (n < size - 1)
            buffer[n] = (char)c;
        // Counts the characters met, not those stored, so a token that is too long is read to its
        // end and its tail dropped.
        n++;
        c = LitCar();
        if (c < 0)
            break;
    }
    if (size > 0)
        buffer[n < size - 1 ? n : size - 1] = 0;
    return true;
}

// The buffer must hold at least 255 bytes. The result is true even at the end of the data, which
// shows as an empty string.
Boolean ReadCfgMot(char *buffer)
{
    LitJeton(buffer, kTailleMotCfg);
    return true;
}

Boolean ReadCfgMotTaille(char *buffer, int32_t size) { return LitJeton(buffer, size); }

// The next token scanned with `format` into `valeur`: 1 when it is a
// number, 0 when it is not (valeur untouched), -1 when no token is left.
static int LitNombre(const char *format, void *valeur)
{
    char mot[kTailleMotCfg];
    if (!LitJeton(mot, sizeof mot))
        return -1;
    // The format must suit the type behind valeur. Trailing letters are ignored by sscanf, so
    // "12abc" counts as the number 12.
    return sscanf(mot, format, valeur) == 1 ? 1 : 0;
}

// A missing token and one that is not a number both give 0 here; LitChampCourt tells the two
// apart.
int16_t ReadCfgShort(void)
{
    short v = 0;
    LitNombre("%hd", &v);
    return v;
}

void ReadCfgChamp(const char *motCle, void *base, const CleChampCfg *cles, size_t n)
{
    if (!motCle || !base || !cles)
        return;
    uint8_t *octets = (uint8_t *)base;
    for (size_t i = 0; i < n; i++) {
        // The value is read just when the keyword is in the table. For an unknown keyword nothing
        // is consumed, and its value will come up as the next token.
        if (strcmp(motCle, cles[i].motCle) != 0)
            continue;
        const int16_t valeur = ReadCfgShort();
        // position is a byte offset from base. An 8-bit field gets the low byte of the value, so
        // 300 is stored as 44; the other case copies two bytes, whatever the alignment.
        if (cles[i].octet)
            octets[cles[i].position] = (uint8_t)valeur;
        else
            memcpy(octets + cles[i].position, &valeur, sizeof valeur);
        return;
    }
}

int32_t ReadCfgLong(void)
{
    int v = 0;
    LitNombre("%d", &v);
    return v;
}

float ReadCfgFloat(void)
{
    float v = 0;
    LitNombre("%f", &v);
    return v;
}

Boolean ReadCfgBool(void)
{
    char mot[kTailleMotCfg];
    if (!LitJeton(mot, sizeof mot))
        return false;
    // "TRUE" and "1" are true; other words are false, "2" among them.
    return strcasecmp(mot, "true") == 0 || strcmp(mot, "1") == 0;
}

// A field whose token is missing at the end of the data keeps its value;
// a token that is not a number gives 0.
static void LitChampCourt(int16_t *champ)
{
    short v = 0;
    if (LitNombre("%hd", &v) >= 0)
        *champ = v;
}

// The order is that of WriteCfgRectValue, left before top, and the two must stay alike.
void ReadCfgRect(Rect *r)
{
    LitChampCourt(&r->left);
    LitChampCourt(&r->top);
    LitChampCourt(&r->right);
    LitChampCourt(&r->bottom);
}

void ReadCfgFRect(float values[4])
{
    for (int i = 0; i < 4; i++) {
        float v = 0;
        if (LitNombre("%f", &v) >= 0)
            values[i] = v;
    }
}

void ReadCfgRGB(RGBColor *color)
{
    // Read on 32 bits, then narrowed, so that a full component of 65535 survives.
    color->red = (uint16_t)ReadCfgLong();
    color->green = (uint16_t)ReadCfgLong();
    color->blue = (uint16_t)ReadCfgLong();
}

// The text between the next quote and its closing quote, "" standing for
// one quote inside; at most size - 1 characters kept, the rest dropped.
static void LitGuillemets(char *buffer, int32_t size)
{
    if (size > 0)
        buffer[0] = 0;
    int c;
    do
        c = LitCar();
    while (c >= 0 && c != '"');
    if (c < 0)
        return;
    int32_t n = 0;
    for (;;) {
        c = LitCar();
        if (c < 0)
            break;
        if (c == '"') {
            // A quote is either doubled or final, and the next character decides. In "a""b"
            // followed by a space, the second quote is followed by another and one is kept; the
            // last is followed by the space, which goes back, leaving a"b.
            const int suivant = LitCar();
            if (suivant != '"') {
                RemetCar(suivant);
                break;
            }
        }
        // The test stops storing, not reading, so the position ends up after the closing quote
        // even for a text that is too long.
        if (n < size - 1)
            buffer[n++] = (char)c;
    }
    if (size > 0)
        buffer[n] = 0;
}

void ReadCfgString(char *buffer, int32_t size) { LitGuillemets(buffer, size); }

// Two backslashes are a backslash of the name; one is a "/".
void ReadCfgChemin(char *buffer, int32_t size)
{
    LitGuillemets(buffer, size);
    if (size <= 0)
        return;
    // The conversion is done in place: a step writes one character for one or two read, so the
    // write position cannot overtake the read one. The stored a\b\\c becomes a/b\c.
    char *ecrit = buffer;
    for (const char *p = buffer; *p; p++) {
        if (*p == '\\' && p[1] == '\\') {
            *ecrit++ = '\\';
            p++;
        } else {
            *ecrit++ = *p == '\\' ? '/' : *p;
        }
    }
    *ecrit = 0;
}

void ReadCfgLigne(void)
{
    int c;
    do
        c = LitCar();
    while (c >= 0 && c != '\n');
}

// The result is true when the data ended and false when a newline stopped the reading; that
// newline is consumed. Blanks at the end of the line stay in the text.
Boolean ReadCfgResteLigne(char *buffer, int32_t size)
{
    if (size > 0)
        buffer[0] = 0;
    int c;
    do
        c = LitCar();
    while (c >= 0 && c <= 32);
    int32_t n = 0;
    while (c >= 0 && c != '\n') {
        if (n < size - 1)
            buffer[n++] = (char)c;
        c = LitCar();
    }
    if (size > 0)
        buffer[n] = 0;
    return c < 0;
}

void ReadCfgResteLigneSimple(char *buffer, int32_t size) { ReadCfgResteLigne(buffer, size); }

// A "%d" count that the data left can hold, or -1.
static int32_t LitCompte(void)
{
    char mot[kTailleMotCfg];
    int n = -1;
    // Checking against the bytes left keeps a false count from causing a huge allocation. It holds
    // for the escaped form too, where a character takes at least one byte.
    if (!LitJeton(mot, sizeof mot) || sscanf(mot, "%d", &n) != 1 || n < 0 || n > OctetsRestants())
        return -1;
    return n;
}

static int ValeurHexa(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

Boolean ReadCfgTexteHandle(Handle h)
{
    if (h == nullptr)
        return false;
    const int32_t n = LitCompte();
    // The handle is given its final size first and the size is then compared, which catches a
    // failed resize before the loop writes.
    RetailleHandle(h, n < 0 ? 0 : n);
    if (n < 0 || GetTailleHandle(h) < n) {
        RetailleHandle(h, 0);
        return false;
    }
    for (int32_t i = 0; i < n; i++) {
        int c = LitCar();
        if (c == '$') {
            const int a = LitCar();
            if (a == '$') {
                c = '$';
            } else {
                const int b = LitCar();
                // "$0a" gives 0 * 16 + 10 = 10. A wrong digit becomes -1 and is handled below like
                // the end of the data.
                c = (ValeurHexa(a) < 0 || ValeurHexa(b) < 0) ? -1 : ValeurHexa(a) * 16 + ValeurHexa(b);
            }
        }
        if (c < 0) {
            // What was decoded before the trouble is kept, cut to its true length, along with the
            // false result.
            RetailleHandle(h, i);
            return false;
        }
        (*h)[i] = (char)c;
    }
    return true;
}

// Reads n raw bytes into p; false when the data end first.
static Boolean LitOctetsBruts(char *p, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        const int c = LitCar();
        if (c < 0)
            return false;
        p[i] = (char)c;
    }
    return true;
}

// A counted block into a new handle; a text gets a terminator after it.
static Handle LitHandleCompte(Boolean texte)
{
    const int32_t n = LitCompte();
    if (n < 0)
        return nullptr;
    // The caller owns the handle. The size of a text includes the terminator, so it is one more
    // than the count in the data.
    Handle h = NewHandleMem(n + (texte ? 1 : 0), TELO_FOURCC('c', 'f', 'g', texte ? 't' : 'b'));
    if (h == nullptr)
        return nullptr;
    if (!LitOctetsBruts(*h, n)) {
        DisposeHandleMem(h);
        return nullptr;
    }
    if (texte)
        (*h)[n] = 0;
    return h;
}

Handle ReadCfgBlocHandle(void) { return LitHandleCompte(false); }

Handle ReadCfgTexteCompteHandle(void) { return LitHandleCompte(true); }

// The same text in a plain pointer block. The handle is just a stage and is released even if the
// block could not be allocated; the caller owns the result.
Ptr ReadCfgTexteCompte(void)
{
    Handle h = LitHandleCompte(true);
    if (h == nullptr)
        return nullptr;
    const Size n = GetTailleHandle(h);
    Ptr p = NewPtrMem(n, TELO_FOURCC('c', 'f', 'g', 't'));
    if (p != nullptr)
        BlockMove(*h, p, n);
    DisposeHandleMem(h);
    return p;
}

void ReadCfgHex(void *buffer, int32_t n)
{
    uint8_t *p = (uint8_t *)buffer;
    // Cleared first, so that data shorter than n leave zeros at the end.
    if (n > 0)
        memset(p, 0, (size_t)n);
    int c;
    do
        c = LitCar();
    while (c >= 0 && c != '<');
    int32_t i = 0;
    // Holds the first digit of a pair, or -1 while none is waiting. An odd last digit is therefore
    // dropped.
    int haut = -1;
    // Once n bytes are filled the loop stops without looking for the ">", which then remains in
    // the data as the next token.
    while (i < n) {
        c = LitCar();
        if (c < 0 || c == '>')
            break;
        if (c < 32)
            continue;
        const int v = ValeurHexa(c);
        // Other characters between digits, such as the newlines WriteCfgHex inserts, do not break
        // a pair.
        if (v < 0)
            continue;
        if (haut < 0) {
            haut = v;
        } else {
            p[i++] = (uint8_t)(haut * 16 + v);
            haut = -1;
        }
    }
}

Boolean ReadCfgBuffer(void *buffer, int32_t n) { return LitOctetsBruts((char *)buffer, n); }

static Boolean ChercheMotCle(const char *keyword, CfgMotProc proc, CfgMotProcCtx procCtx, void *context)
{
    char mot[kTailleMotCfg];
    while (LitJeton(mot, sizeof mot)) {
        // The keyword is compared before the callbacks run, so they do not see it. They get the
        // words that come before it and may read the values of those words from the same data.
        if (strcmp(mot, keyword) == 0)
            return true;
        // A callback that returns false ends the search, and the result is then false, as when the
        // data end.
        if (proc != nullptr && !proc(mot))
            return false;
        if (procCtx != nullptr && !procCtx(mot, context))
            return false;
    }
    return false;
}

Boolean FindCfgKeyword(const char *keyword, CfgMotProc callback)
{
    return ChercheMotCle(keyword, callback, nullptr, nullptr);
}

Boolean FindCfgKeywordCtx(const char *keyword, CfgMotProcCtx callback, void *context)
{
    return ChercheMotCle(keyword, nullptr, callback, context);
}

Boolean LitBlocsFichierPrefs(const char *fichier, const char *debut, const char *fin, CfgMotProcCtx cle,
                             void *contexte)
{
    FILE *f = OuvreFichierPrefs(fichier, "r");
    if (!f)
        return false;
    FILE *avant = SetCfgFile(f);
    char mot[kTailleMotCfg];
    while (LitJeton(mot, sizeof mot)) {
        // Words outside the blocks are skipped, and the outer loop goes on after a block's end, so
        // several blocks in one file are all read.
        if (strcmp(mot, debut) != 0)
            continue;
        // The callback is expected to read the value after its keyword; its result is not used
        // here. A block without its end word stops with the data.
        while (LitJeton(mot, sizeof mot) && mot[0] && strcmp(mot, fin) != 0)
            cle(mot, contexte);
    }
    // Closing acts on the current file, so it has to come before the former one is put back; in
    // the other order the caller's file would be closed.
    CloseCfgFile();
    SetCfgFile(avant);
    // Means that the file could be opened, even if no block was found in it.
    return true;
}
