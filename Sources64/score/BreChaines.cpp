// Interface texts by number and the interface language; see the header.
#include "BreChaines.h"

#include "EncodedStrings.h"
#include "Memory.h"
#include "Resources.h"
#include "ShiftJIS.h"
#include "SingleByteText.h"
#include "StringResources.h"

#include <cctype>
#include <cstdio>
#include <cstring>

// Looks up numbered texts in 'STR#' and 'STRc' resources and converts them in place between the
// interface code page and UTF-8. The UTF-8 lookups fill sChaine through GetIndChaine, then rewrite
// that same buffer, so a caller must copy a result before the next lookup. sLangue picks the code
// page at each conversion, so a change of language affects later results only. 'STRc' texts have
// their own buffer and are not converted.
static char sChaine[kTailleChaineApp];
static char sChaineSTRc[kTailleChaineSTRc];

static const ResType kTypeSTRc = TELO_FOURCC('S', 'T', 'R', 'c');
static const ResType kTypeSTRListe = TELO_FOURCC('S', 'T', 'R', '#');
static const int16_t kLangueJaponaise = 5;

// English for library users until start-up or a caller sets it; start-up
// counts a language as chosen only once it was set.
static int16_t sLangue = 1;
static Boolean sLangueFixee;

int16_t GetLangueInterface(void) { return sLangue; }

Boolean LangueInterfaceFixee(void) { return sLangueFixee; }

// A negative number is stored as given but counts as not chosen, so passing -1 also clears the
// chosen state.
void SetLangueInterface(int16_t langue) { RetablitLangueInterface(langue, langue >= 0); }

// Stores both values unchecked, so the default language can be put back as not chosen, which
// SetLangueInterface(1) could not do.
void RetablitLangueInterface(int16_t langue, Boolean fixee)
{
    sLangue = langue;
    sLangueFixee = fixee;
}

// ---------------------------------------------------------------------------
// Code pages

// UTF-8 of `source` into `dest` (taille bytes), never cutting a character.
static void CopieCoupee(char *dest, size_t taille, const char *source, size_t n)
{
    if (n >= taille) {
        // Steps back while the first byte left out is a continuation byte. For two three-byte
        // characters and taille 6, n goes 5, 4, 3 and the first character stays whole. A taille of
        // 0 would wrap here, so the converters return before it.
        n = taille - 1;
        while (n > 0 && ((uint8_t)source[n] & 0xC0) == 0x80)
            n--;
    }
    memmove(dest, source, n);
    dest[n] = 0;
}

// Works through a second buffer because the text grows as it is read. The loop stops while a
// three-byte character still fits, so an overlong text ends on a whole character.
static void MacRomanEnUTF(char *texte, size_t taille)
{
    char sortie[kTailleChaineApp * 2];
    size_t n = 0;
    for (const uint8_t *p = (const uint8_t *)texte; *p && n + 4 < sizeof sortie; p++) {
        const uint32_t u = *p < 0x80 ? *p : MacRoman2UnicodeTable[*p - 0x80];
        if (u < 0x80)
            sortie[n++] = (char)u;
        else if (u < 0x800) {
            // For example 0x8E, é in Mac Roman, is U+00E9 and becomes 0xC3 0xA9.
            sortie[n++] = (char)(0xC0 | u >> 6);
            sortie[n++] = (char)(0x80 | (u & 0x3F));
        } else {
            sortie[n++] = (char)(0xE0 | u >> 12);
            sortie[n++] = (char)(0x80 | ((u >> 6) & 0x3F));
            sortie[n++] = (char)(0x80 | (u & 0x3F));
        }
    }
    CopieCoupee(texte, taille, sortie, n);
}

static Boolean InterfaceJaponaise(void) { return sLangue == kLangueJaponaise; }

void ConvertitTexteLocalEnUTF(char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    if (!InterfaceJaponaise()) {
        MacRomanEnUTF(texte, taille);
        return;
    }
    // The converters' results carry their length, not a terminator.
    int32_t longueur = 0;
    char *utf = ShiftJisTextToUTF(texte, 0, (int32_t)strlen(texte), &longueur);
    // Without a result the text stays as it was; otherwise the converter's buffer is ours to
    // release once copied.
    if (!utf)
        return;
    CopieCoupee(texte, taille, utf, (size_t)(longueur > 0 ? longueur : 0));
    DisposeEncodedStr(utf);
}

void ConvertitChaineEnUTF(char *texte, size_t taille) { ConvertitTexteLocalEnUTF(texte, taille); }

void ConvertitUTFEnTexteLocal(char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    int32_t longueur = 0;
    char *local = InterfaceJaponaise() ? UTFTextToShiftJis(texte, 0, (int32_t)strlen(texte), &longueur)
                                       : UTFTextToMacRoman(texte, 0, (int32_t)strlen(texte), &longueur);
    if (!local)
        return;
    size_t n = (size_t)(longueur > 0 ? longueur : 0);
    if (n >= taille)
        n = taille - 1;
    memcpy(texte, local, n);
    texte[n] = 0;
    DisposeEncodedStr(local);
}

// ---------------------------------------------------------------------------
// Lookups

const char *GetIndChaine(int16_t liste, int16_t n)
{
    sChaine[0] = 0;
    if (!GetIndString(sChaine, liste, n))
        sChaine[0] = 0;
    return sChaine;
}

static const char *ChaineUTF(int16_t liste, int16_t n)
{
    GetIndChaine(liste, n);
    ConvertitTexteLocalEnUTF(sChaine, sizeof sChaine);
    return sChaine;
}

const char *GetChaineApp(int16_t n)
{
    // Entries count from 1, so 499 is the last number served by the first list and 501 reads entry
    // 1 of the second.
    if (n <= 0 || n == 500) {
        sChaine[0] = 0;
        return sChaine;
    }
    return n < 500 ? ChaineUTF(kListeChainesApp, n) : ChaineUTF(kListeChainesApp2, (int16_t)(n - 500));
}

const char *GetChaineAide(int16_t n) { return ChaineUTF(kListeChainesAide, n); }

const char *GetIndChaineUTF(int16_t liste, int16_t n) { return ChaineUTF(liste, n); }

const char *GetChaineSTRc(int16_t id)
{
    sChaineSTRc[0] = 0;
    if (id == 0)
        return sChaineSTRc;
    Handle h = GetResource(kTypeSTRc, id);
    if (h && *h) {
        const Size n = GetTailleHandle(h);
        // At most 511 bytes are copied, which leaves room for the terminator.
        const size_t copie = (size_t)(n < (Size)sizeof sChaineSTRc ? n : (Size)sizeof sChaineSTRc - 1);
        memcpy(sChaineSTRc, *h, copie);
        sChaineSTRc[copie] = 0;
    }
    return sChaineSTRc;
}

int16_t GetNbChainesSTR(int16_t liste)
{
    Handle h = GetResource(kTypeSTRListe, liste);
    if (!h)
        return 0;
    const Size taille = *h ? GetTailleHandle(h) : 0;
    if (taille < 2)
        return 0;
    // Lists may come from files the user installed: one whose strings run
    // past its end, or with a negative count, reads as missing.
    const uint8_t *p = (const uint8_t *)*h;
    // The count is stored high byte first: 0x01 0x02 reads as 258.
    const int16_t nb = (int16_t)(p[0] << 8 | p[1]);
    if (nb < 0)
        return 0;
    Size position = 2;
    for (int16_t i = 0; i < nb; i++) {
        // Each entry is a length byte and its characters. In a resource of 6 bytes, a first length
        // of 3 ends at 6 and passes, while 4 ends at 7 and rejects the list. The first test keeps
        // the length byte itself from being read past the end.
        if (position >= taille || position + 1 + p[position] > taille)
            return 0;
        position += 1 + p[position];
    }
    return nb;
}

static void Majuscules(char *texte)
{
    for (; *texte; texte++)
        *texte = (char)toupper((unsigned char)*texte);
}

// Compares with the entries as stored, so texte must be in the interface code page.
int16_t ChercheChaineSTR(int16_t liste, const char *texte, int16_t flags)
{
    if (!texte)
        return 0;
    char cherche[kTeloIndStringBytes * 4];
    snprintf(cherche, sizeof cherche, "%s", texte);
    if (flags & kChercheSansCasse)
        Majuscules(cherche);
    const int16_t nb = GetNbChainesSTR(liste);
    for (int16_t i = 1; i <= nb; i++) {
        char entree[kTeloIndStringBytes];
        if (!GetIndString(entree, liste, i))
            continue;
        if (flags & kChercheSansCasse)
            Majuscules(entree);
        // With kChercheDebut, "Allegro vivace" matches an entry "Allegro" but not the reverse. The
        // first match wins, so a short entry hides a longer one after it.
        const bool egal = (flags & kChercheDebut) ? strncmp(cherche, entree, strlen(entree)) == 0
                                                  : strcmp(cherche, entree) == 0;
        if (egal)
            return i;
    }
    return 0;
}
