// XML text escaping and string conversions (see the header).
#include "BreTexteXML.h"

#include "EncodedStrings.h"
#include "Memory.h"
#include "SingleByteText.h"
#include "UnicodeCase.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const OSType kTagTexte = TELO_FOURCC('p', 'd', 'f', 's');
// Longer texts are escaped, but their control characters are kept.
const size_t kMaxTexteNettoye = 32767;

// Allocates n bytes plus a terminator, so n = 0 still yields a one-byte block holding "". Null
// means the allocation failed; otherwise the caller owns the block.
Ptr NouveauTexte(const char *octets, size_t n)
{
    Ptr bloc = NewPtrMem((Size)n + 1, kTagTexte);
    if (!bloc)
        return nullptr;
    if (n)
        memcpy(bloc, octets, n);
    bloc[n] = 0;
    return bloc;
}

// Builds the result left to right in a new string and reports through `change` whether a match was
// found. `change` is reset on entry, so a chain of calls keeps the answer of the last one.
std::string Remplace(const char *texte, const char *cherche, const char *remplace, Boolean *change)
{
    std::string sortie;
    const size_t n = strlen(cherche);
    *change = 0;
    // strstr finds an empty search text at once without moving forward, so the loop below would
    // not end.
    if (n == 0)
        return texte;
    const char *p = texte;
    while (const char *trouve = strstr(p, cherche)) {
        sortie.append(p, (size_t)(trouve - p));
        sortie += remplace;
        // The scan resumes in the source text, after the match. Inserted text is therefore not
        // searched again, and "&" can become "&amp;" without looping.
        p = trouve + n;
        *change = 1;
    }
    sortie += p;
    return sortie;
}

// Size in 16-bit units; an odd last byte is dropped, so 5 bytes count as 2 units.
int32_t NbUnites(Handle utf16) { return utf16 ? (int32_t)(GetHandleSize(utf16) / 2) : 0; }

// The UTF-8 form of a UTF-16 handle; "" for a null or empty one.
std::string EnUTF8(Handle utf16)
{
    const int32_t n = NbUnites(utf16);
    if (n <= 0)
        return std::string();
    int32_t longueur = 0;
    char *utf = UnicodeTextToUTF((const UniChar *)*utf16, 0, n, &longueur);
    if (!utf)
        return std::string();
    // The converted buffer is copied with its stated length before being given back to
    // DisposeEncodedStr.
    std::string s(utf, (size_t)longueur);
    DisposeEncodedStr(utf);
    return s;
}

// The UTF-16 units of a Mac Roman text, or of a UTF-8 one behind a mark.
std::u16string EnUnites(const char *texte)
{
    std::u16string unites;
    if (!texte)
        return unites;
    if (HasUTFMarker(texte)) {
        // The byte-order mark takes three bytes and is not part of the text.
        const char *p = texte + 3;
        int32_t reste = (int32_t)strlen(p);
        while (reste > 0) {
            UniChar u = 0;
            const int32_t pris = UTFCharToUnicode(p, &u, reste);
            // A decoder that consumes nothing would stall the loop, so the units gathered so far
            // are kept and the rest is dropped.
            if (pris <= 0)
                break;
            unites += (char16_t)u;
            p += pris;
            reste -= pris;
        }
    } else {
        // The cast keeps bytes above 127 positive; a signed char would hand the conversion a
        // negative code.
        for (const char *p = texte; *p; p++)
            unites += (char16_t)MacRomanCharToUnicode((uint8_t)*p);
    }
    return unites;
}

} // namespace

// The caller must go on with the returned pointer. If the new block can't be allocated, the old
// text comes back unchanged and still allocated.
Ptr RemplaceTexte(Ptr texte, const char *cherche, const char *remplace)
{
    if (!texte)
        return nullptr;
    Boolean change = 0;
    const std::string s = Remplace(texte, cherche, remplace, &change);
    if (!change)
        return texte;
    Ptr nouveau = NouveauTexte(s.data(), s.size());
    if (!nouveau)
        return texte;
    DisposePtrMem(texte);
    return nouveau;
}

void RemplaceTexteDansTampon(char *tampon, const char *cherche, const char *remplace, int32_t taille)
{
    if (!tampon || taille <= 0)
        return;
    Boolean change = 0;
    std::string s = Remplace(tampon, cherche, remplace, &change);
    // One byte is kept for the terminator: with taille = 4, "abcdef" is cut to "abc" and 4 bytes
    // are copied.
    if (s.size() >= (size_t)taille)
        s.resize((size_t)taille - 1);
    memcpy(tampon, s.c_str(), s.size() + 1);
}

// The ampersand has to be replaced first, because the later entities contain one: done last, "<"
// would end as "&amp;lt;". A null text gives an empty block.
Ptr EchappeTexteXML(const char *texte)
{
    Boolean change = 0;
    std::string s = Remplace(texte ? texte : "", "&", "&amp;", &change);
    s = Remplace(s.c_str(), "<", "&lt;", &change);
    s = Remplace(s.c_str(), ">", "&gt;", &change);
    s = Remplace(s.c_str(), "\"", "&quot;", &change);
    // The limit applies to the escaped length: 7000 double quotes grow to 42000 bytes and skip
    // this pass.
    if (s.size() <= kMaxTexteNettoye) {
        std::string propre;
        propre.reserve(s.size());
        for (char c : s) {
            const uint8_t b = (uint8_t)c;
            // Tab (9) is removed too. Bytes from 128 up pass, which keeps UTF-8 sequences whole.
            if (b >= 1 && b <= 31 && b != 10 && b != 13)
                continue;
            propre += c;
        }
        s.swap(propre);
    }
    return NouveauTexte(s.data(), s.size());
}

Ptr TexteUnicodeVersUTF8(Handle utf16)
{
    const std::string s = EnUTF8(utf16);
    return NouveauTexte(s.data(), s.size());
}

Ptr TexteUnicodeVersXML(Handle utf16) { return EchappeTexteXML(EnUTF8(utf16).c_str()); }

// Grows the handle, shifts the tail right, then copies the new units into the gap. An empty
// addition or a failed resize leaves the text as it was.
void InsereMacRomanDansUnicode(Handle utf16, const char *texte, int32_t position)
{
    if (!utf16)
        return;
    const std::u16string ajout = EnUnites(texte);
    if (ajout.empty())
        return;
    const int32_t n = NbUnites(utf16);
    // Positions count UTF-16 units and are clamped: -5 inserts at the start, one past the end
    // appends.
    if (position < 0)
        position = 0;
    if (position > n)
        position = n;
    SetHandleSize(utf16, (Size)(n + (int32_t)ajout.size()) * 2);
    if (MemError() != 0 || NbUnites(utf16) != n + (int32_t)ajout.size())
        return;
    // Resizing may move the block, so the handle is dereferenced after it.
    UniChar *u = (UniChar *)*utf16;
    // The ranges can overlap, hence memmove. With 5 units, position 2 and 3 added, units 2 to 4
    // move to 5 to 7.
    memmove(u + position + ajout.size(), u + position, (size_t)(n - position) * 2);
    memcpy(u + position, ajout.data(), ajout.size() * 2);
}

void AjouteMacRomanAUnicode(Handle utf16, const char *texte)
{
    InsereMacRomanDansUnicode(utf16, texte, NbUnites(utf16));
}

// Checks the character set, not the grammar: "1,234.5" and "1O0" pass, ".5" fails on its first
// character.
Boolean EstNombreAvecSeparateurs(const char *texte)
{
    if (!texte || !*texte || *texte == '.')
        return 0;
    for (const char *p = texte; *p; p++)
        if (!(*p == ',' || *p == '.' || (*p >= '0' && *p <= '9') || *p == 'O'))
            return 0;
    return 1;
}

// Leading spaces are skipped but later ones refuse the text: " (12)" passes, "(12) " does not.
// Parentheses need not pair up.
Boolean EstNombreEntreParentheses(const char *texte)
{
    if (!texte || !*texte)
        return 0;
    while (*texte == ' ')
        texte++;
    for (const char *p = texte; *p; p++)
        if (!(*p == '(' || *p == ')' || (*p >= '0' && *p <= '9')))
            return 0;
    return 1;
}

Boolean CommenceParChiffre(const char *texte) { return texte && *texte >= '0' && *texte <= '9'; }

Boolean EstNombreEntreParenthesesUnicode(Handle utf16) { return EstNombreEntreParentheses(EnUTF8(utf16).c_str()); }

Boolean CommenceParChiffreUnicode(Handle utf16) { return CommenceParChiffre(EnUTF8(utf16).c_str()); }

int16_t OctetTexteUnicode(Handle utf16, int32_t index)
{
    const std::string s = EnUTF8(utf16);
    if (index < 0 || (size_t)index >= s.size())
        return 0;
    // Going through int8_t makes high bytes negative: 0xC3 is returned as -61.
    return (int16_t)(int8_t)s[(size_t)index];
}

float ValeurTexteUnicode(Handle utf16)
{
    const std::string s = EnUTF8(utf16);
    const char *p = s.c_str();
    while (*p == ' ')
        p++;
    // strtod follows LC_NUMERIC: read in "C" and put the caller's back.
    const char *actuelle = setlocale(LC_NUMERIC, nullptr);
    // The name is copied because the next setlocale call may overwrite the string it points to.
    const std::string ancienne = actuelle ? actuelle : "C";
    setlocale(LC_NUMERIC, "C");
    const float valeur = (float)strtod(p, nullptr);
    setlocale(LC_NUMERIC, ancienne.c_str());
    return valeur;
}

Boolean EstCaractereDroiteAGauche(int32_t caractere)
{
    // The remainder drops anything from 128 up, so a type of 129 compares as 1.
    const int32_t classe = UniCharRLType(caractere) % 128;
    return classe == kTeloRLArabic || classe == kTeloRLHebrew;
}

// Scans once, remembering where the open run starts in `debut` (-1 when none). Two right-to-left
// letters followed by a Latin one at index 2 cause a reversal of units 0 to 1.
Handle OrdonneDroiteAGauche(Handle utf16)
{
    const int32_t n = NbUnites(utf16);
    if (n <= 0)
        return utf16;
    // The lambda keeps this raw pointer, so the handle must not be resized during the loop.
    UniChar *u = (UniChar *)*utf16;
    int32_t debut = -1;
    auto inverse = [u](int32_t de, int32_t a) {
        while (de < a) {
            const UniChar t = u[de];
            u[de++] = u[a];
            u[a--] = t;
        }
    };
    for (int32_t i = 0; i < n; i++) {
        const int32_t classe = UniCharRLType(u[i]) % 128;
        if (classe == 1 || classe == 2) {
            if (debut < 0)
                debut = i;
        } else if (classe == 3) {
            // A space continues an open run; alone it is passed over.
        } else if (debut >= 0) {
            inverse(debut, i - 1);
            debut = -1;
        }
    }
    // A run that reaches the end of the text has no following character to close it.
    if (debut >= 0)
        inverse(debut, n - 1);
    return utf16;
}
