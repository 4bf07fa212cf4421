// Language-specific pronunciation fixes of the singer.
#include "CantolinReglesLangue.h"

#include "CantolinBaseVoix.h"
#include "CantolinDico.h"
#include "CantolinLangues.h"
#include "CantolinSampa.h"
#include "CantolinTaches.h"
#include "EncodedStrings.h"
#include "SingleByteText.h"
#include "UnicodeCase.h"

#include <string.h>

#include <string>

namespace {

typedef std::basic_string<UniChar> Texte16;

// Builds the UTF-16 form of a UTF-8 literal so that accented constants such as "léger" compare
// directly with the words of the score. When a call consumes no byte the index still moves on by
// one, so the loop ends on malformed text too.
Texte16 U(const char *utf8)
{
    Texte16 u;
    const int32_t n = (int32_t)strlen(utf8);
    for (int32_t i = 0; i < n;) {
        UniChar c = 0;
        const int32_t pris = UTFCharToUnicode(utf8 + i, &c, n - i);
        i += pris > 0 ? pris : 1;
        u += c;
    }
    return u;
}

// A null pointer becomes an empty string, so the callers test for emptiness and never for null.
// The source must end with a zero, which goes for the cell arrays passed through here as well.
Texte16 T(const UniChar *s) { return s ? Texte16(s) : Texte16(); }

bool EstUn(const Texte16 &mot, std::initializer_list<const char *> mots)
{
    for (const char *m : mots)
        if (mot == U(m))
            return true;
    return false;
}

bool FinitPar(const Texte16 &mot, const char *fin)
{
    const Texte16 f = U(fin);
    return mot.size() >= f.size() && mot.compare(mot.size() - f.size(), f.size(), f) == 0;
}

bool EstLettreAccent(UniChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 192 && c <= 254); }

// The word's letters without its trailing non-letters, lower case.
Texte16 PartieLettres(const UniChar *mot)
{
    Texte16 t = T(mot);
    while (!t.empty() && !EstLettreAccent(t.back()))
        t.pop_back();
    for (UniChar &c : t)
        c = (UniChar)UnicodeCharMinuscule(c);
    return t;
}

// The test c < 128 matters because strchr narrows its argument to char: 0x161 would become 0x61
// and be found as "a". Unlike EstVoyelle, this one rejects "y" and accented letters.
bool EstVoyelleSimple(UniChar c) { return c && strchr("AEIOUaeiou", c) != nullptr && c < 128; }

// Grave for a, e and o, acute for i and u, with the case kept; a character that is not a plain
// vowel comes back unchanged.
UniChar Accentue(UniChar c)
{
    switch (c) {
    case 'A': return 0xC0;
    case 'E': return 0xC8;
    case 'I': return 0xCD;
    case 'O': return 0xD2;
    case 'U': return 0xDA;
    case 'a': return 0xE0;
    case 'e': return 0xE8;
    case 'i': return 0xED;
    case 'o': return 0xF2;
    case 'u': return 0xFA;
    default: return c;
    }
}

// The ranges step over Æ, Ç, Ñ and Ø and their lower-case forms. A diaeresis counts as an accent,
// so a word holding ï or ü is taken as already marked by AccentueMotCatalan.
bool EstVoyelleAccentuee(UniChar c)
{
    return (c >= 0xC0 && c <= 0xC5) || (c >= 0xC8 && c <= 0xCF) || (c >= 0xD2 && c <= 0xD6) ||
           (c >= 0xD9 && c <= 0xDD) || (c >= 0xE0 && c <= 0xE5) || (c >= 0xE8 && c <= 0xEF) ||
           (c >= 0xF2 && c <= 0xF6) || (c >= 0xF9 && c <= 0xFD);
}

// The index of the nearest earlier character that is not "-", -1 when none.
int32_t Precedente(const UniChar *mot, int32_t i)
{
    for (i--; i >= 0; i--)
        if (mot[i] != '-')
            return i;
    return -1;
}

// The codes of a letter's cells up to the first space, at most 4.
Texte16 CodesLettre(const uint16_t *cellules, int32_t lettre)
{
    // Each letter owns four consecutive cells, so letter 2 starts at cell 8. Unused cells hold a
    // space, and a space in the first one makes the letter silent.
    Texte16 t;
    for (int k = 0; k < 4 && cellules[4 * lettre + k] != ' ' && cellules[4 * lettre + k]; k++)
        t += cellules[4 * lettre + k];
    return t;
}

// Whether another letter of letter i's syllable sounds a vowel.
bool SyllabeSonneVoyelle(TacheChant *contexte, uint16_t langue, const uint8_t *syllabes, const uint16_t *cellules,
                         int32_t n, int32_t i)
{
    for (int32_t j = 0; j < n; j++) {
        // Without a syllable table the whole word counts as one syllable. The letter itself is
        // left out, so the answer tells whether the syllable can do without it.
        if (j == i || (syllabes && syllabes[j] != syllabes[i]) || cellules[4 * j] == ' ')
            continue;
        const Texte16 codes = CodesLettre(cellules, j);
        if (SymbolesOntFragment(contexte, langue, codes.c_str()))
            return true;
    }
    return false;
}

// Writes the linking sound placed between two words, cut to kTailleLiaison - 1 codes and always
// closed with a zero. A null buffer means the caller wants no link.
void Liaison(uint16_t *liaison, const char *texte)
{
    if (!liaison)
        return;
    int k = 0;
    for (; texte[k] && k < kTailleLiaison - 1; k++)
        liaison[k] = (uint8_t)texte[k];
    liaison[k] = 0;
}

// Chooses the consonant sounded between the previous word and this one, from the previous word's
// final letter, from what that letter already sounds, and from word lists. The buffer is left
// untouched when there is no link.
void LiaisonFrancaise(const Texte16 &mot, const Texte16 &precedent, const uint16_t *cellulesPrecedent, uint16_t *liaison)
{
    if (mot.empty() || precedent.empty())
        return;
    // "tous" is settled before the vowel test below, so its "s" is set whatever letter the next
    // word starts with, except before the listed determiners.
    if (precedent == U("tous")) {
        if (!EstUn(mot, {"les", "mes", "tes", "ses", "nos", "vos", "leurs", "ces"}))
            Liaison(liaison, "s");
        return;
    }
    if (EstUn(mot, {"ou", "oui"}) || MotDansListeException(precedent.c_str(), GetListeException(kLangueFrancais, "LIAISON")))
        return;
    size_t fin = precedent.size();
    while (fin > 0 && precedent[fin - 1] == ' ')
        fin--;
    if (fin == 0)
        return;
    const UniChar c = precedent[fin - 1];
    const Texte16 cells = T(cellulesPrecedent);
    // First cell of the previous word's last letter. If it already holds the consonant, the cases
    // below add no link, which would sound it twice.
    const UniChar s = cells.size() >= 4 ? cells[cells.size() - 4] : 0;
    if (c >= 128 || !strchr("szxntdrp", (char)c))
        return;
    if (MotDansListeException(mot.c_str(), GetListeException(kLangueFrancais, "HASPIRE")))
        return;
    // An initial h that is not in the HASPIRE list is mute, so the letter after it decides:
    // "homme" is tested on its "o". A lone "h" gives 0 and no link.
    const UniChar f = mot[0] == 'h' ? (mot.size() > 1 ? mot[1] : 0) : mot[0];
    if (!f || !EstVoyelle(f))
        return;
    const Texte16 p = precedent.substr(0, fin);
    switch (c) {
    case 'p':
        if (s != 'p')
            Liaison(liaison, "p");
        break;
    case 'r':
        if (EstUn(p, {"dernier", "premier", "léger"}) && s != 'R')
            Liaison(liaison, "R");
        break;
    case 't': {
        if (s == 't')
            break;
        if ((p == U("devant") && EstUn(mot, {"un", "une"})) || (p == U("prêt") && mot == U("à")) ||
            (p == U("partout") && EstUn(mot, {"a", "à", "en"})) || (p == U("nuit") && EstUn(mot, {"et", "à", "au"})) ||
            EstUn(p, {"tout", "est", "quant", "vingt"}) || FinitPar(p, "it") || FinitPar(p, "ont") ||
            FinitPar(p, "int") || FinitPar(p, "ut")) {
            Liaison(liaison, "t");
            break;
        }
        // The ending -ent has two readings. If the last code that is not a space is "~", the SAMPA
        // nasal mark, the ending is sounded as a nasal vowel and gets no link; otherwise it is the
        // mute verb ending and links with "t".
        if (FinitPar(p, "ent")) {
            size_t k = cells.size();
            while (k > 0 && cells[k - 1] == ' ')
                k--;
            if (k == 0 || cells[k - 1] != '~')
                Liaison(liaison, "t");
        }
        break;
    }
    case 'd':
        // A final d links as "t": "quand il" is sung with a t between the words.
        if (EstUn(p, {"quand", "grand"}))
            Liaison(liaison, "t");
        break;
    case 'n': {
        // The letter before the n only sorts the candidates, so that a single short word list is
        // compared.
        const UniChar avant = p.size() >= 2 ? p[p.size() - 2] : 0;
        if ((avant == 'e' && EstUn(p, {"en", "bien", "rien"})) || (avant == 'i' && p == U("plein")) ||
            (avant == 'o' && EstUn(p, {"on", "mon", "ton", "son"})) || (avant == 'u' && EstUn(p, {"un", "aucun"})))
            Liaison(liaison, "n");
        break;
    }
    default: // s, z, x
        if (s != 's' && s != 'z')
            Liaison(liaison, "z");
        break;
    }
}

// Replaces the word's cells by a fixed form: `formes` gives each letter's
// codes ("" silent).
void FormeFixe(uint16_t *cellules, int32_t n, std::initializer_list<const char *> formes)
{
    for (int32_t i = 0; i < 4 * n; i++)
        cellules[i] = ' ';
    int32_t i = 0;
    for (const char *f : formes) {
        if (i >= n)
            break;
        for (int k = 0; f[k] && k < 4; k++)
            cellules[4 * i + k] = (uint8_t)f[k];
        i++;
    }
}

void PostAnglais(const Texte16 &mot, const Texte16 &suivant, const uint16_t *cellulesPrecedent, uint16_t *cellules,
                 uint16_t *liaison)
{
    const int32_t n = (int32_t)mot.size();
    // The vowel test goes by the spelling of the next word, not its sound. The branches after it
    // handle contractions that arrive as two words, "don" then "t", where the first word alone
    // would be read differently.
    if (mot == U("the") && !suivant.empty() && EstVoyelle(suivant[0]))
        FormeFixe(cellules, n, {"D", "I", ""});
    else if (suivant == U("t") && mot == U("don"))
        FormeFixe(cellules, n, {"d", "@U", "n"});
    else if (suivant == U("t") && mot == U("won"))
        FormeFixe(cellules, n, {"w", "@U", "n"});
    else if (suivant == U("t") && mot == U("can"))
        FormeFixe(cellules, n, {"k", "A", "n"});
    else if (suivant == U("re") && mot == U("they"))
        FormeFixe(cellules, n, {"d", "e", "", ""});
    else if (suivant == U("re") && mot == U("you"))
        FormeFixe(cellules, n, {"j", "O", ""});
    const Texte16 cells = T(cellulesPrecedent);
    if (cells.size() >= 4 && !mot.empty() && EstVoyelle(mot[0])) {
        // Only the last code that is not a space counts: if it is the optional sound, an "r" links
        // the two words. Stopping at k >= 1 also keeps the unsigned index from wrapping below
        // zero.
        for (size_t k = cells.size() - 1; k >= 1; k--)
            if (cells[k] != ' ') {
                if (cells[k] == kCodeSonOptionnel)
                    Liaison(liaison, "r");
                break;
            }
    }
}

} // namespace

Boolean EstVoyelle(UniChar c)
{
    const int32_t u = UnicodeCharMinuscule(c);
    // strchr also finds the terminating zero, so 0 has to be excluded explicitly. "y" counts as a
    // vowel here.
    if (u < 128)
        return u && strchr("aeiouy", (char)u) != nullptr;
    switch (u) {
    case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE4: case 0xE6:
    case 0xE8: case 0xE9: case 0xEA: case 0xEB: case 0xEC: case 0xED: case 0xEE: case 0xEF:
    case 0xF1: case 0xD1:
    case 0xF2: case 0xF3: case 0xF4: case 0xF5: case 0xF6:
    case 0xF9: case 0xFA: case 0xFB: case 0xFC: case 0xFD: case 0xFF:
    case 297: case 339: case 361: case 375: case 7869: case 7929:
        return true;
    default:
        return false;
    }
}

Boolean EstVoyelleDico(UniChar c) { return c != 0 && EstVoyelle(c); }

// Replaces the language's letter groups in place, working through a temporary string because a
// replacement may be longer than its source. The result is bounded by `taille`, the size of the
// buffer.
void PretraiteTexte(uint16_t langue, char *texte, int32_t taille)
{
    const Langue *l = FindLangue(langue);
    if (!l || !texte || taille <= 0 || !l->paires[0].de[0])
        return;
    std::string r;
    const size_t n = strlen(texte);
    size_t p = 0;
    while (p < n) {
        bool remplace = false;
        // The first matching pair wins, so a longer group must stand before a shorter one that
        // begins it. Replaced text is not scanned again. An empty `de` ends the table; it would
        // otherwise match everywhere without advancing.
        for (int k = 0; k < kNbPairesSubstitution && l->paires[k].de[0]; k++) {
            const size_t m = strlen(l->paires[k].de);
            if (strncmp(texte + p, l->paires[k].de, m) == 0) {
                r += l->paires[k].vers;
                p += m;
                remplace = true;
                break;
            }
        }
        if (!remplace)
            r += texte[p++];
    }
    CopieBornee(texte, r.c_str(), (size_t)taille);
}

// The suffix must be given in capitals, since only the word is converted: "dius." matches "IUS"
// once the final stop is dropped.
Boolean FinitParSuffixe(const UniChar *mot, const char *suffixe)
{
    Texte16 t = T(mot);
    while (!t.empty() && !EstLettreAccent(t.back()))
        t.pop_back();
    const size_t m = strlen(suffixe);
    if (m > t.size())
        return false;
    for (size_t k = 0; k < m; k++) {
        const UniChar c = t[t.size() - m + k];
        if (UnicodeCharMajuscule(c) != (uint8_t)suffixe[k])
            return false;
    }
    return true;
}

// The ending is given in Mac Roman bytes and converted before the comparison. Case counts and
// trailing punctuation is not skipped, unlike in FinitParSuffixe.
Boolean FinitParRoman(const UniChar *mot, const char *fin)
{
    Texte16 f;
    for (const char *p = fin; *p; p++)
        f += (UniChar)MacRomanCharToUnicode((uint8_t)*p);
    const Texte16 t = T(mot);
    return t.size() >= f.size() && t.compare(t.size() - f.size(), f.size(), f) == 0;
}

// Marks the stressed vowel in place, scanning from the end: mode 1 takes the last vowel, mode 2
// the one before it. "parlar" in mode 1 gives "parlàr", "casa" in mode 2 gives "càsa". The length
// never changes, and a word without a plain vowel stays as it is.
void PlaceAccentTonique(UniChar *mot, int16_t mode)
{
    int32_t i = UnicodeStrLen(mot) - 1;
    while (i >= 0 && !EstLettreAccent(mot[i]))
        i--;
    int32_t retenue = -1;
    for (; i >= 0; i--) {
        const UniChar c = mot[i];
        if (!EstVoyelleSimple(c))
            continue;
        const int32_t p = Precedente(mot, i);
        // An i or u right after a vowel is the tail of a diphthong and carries no stress, so the
        // vowel before it is taken: "eu" is marked on its e. Hyphens between the two are ignored.
        if ((c == 'i' || c == 'u' || c == 'I' || c == 'U') && p >= 0 && EstVoyelleSimple(mot[p]))
            continue;
        if (mode == 1) {
            mot[i] = Accentue(c);
            return;
        }
        // In mode 2 the last vowel is only remembered, and the search goes on as in mode 1 for the
        // next one.
        retenue = i;
        mode = 1;
        if (p >= 0 && (mot[p] == 'u' || mot[p] == 0xFC)) {
            const int32_t q = Precedente(mot, p);
            // Example: in "aigua" the final a is remembered and the scan resumes before the g; the
            // i follows a vowel and is passed, so the first a is marked. Without the jump the u
            // would take the accent.
            if (q >= 0 && (mot[q] == 'g' || mot[q] == 'q' || mot[q] == 'G' || mot[q] == 'Q'))
                i = q; // the u of gu, qu belongs to the consonant
        }
    }
    // Reached when no earlier vowel was found: a word with a single vowel is stressed on it even
    // in mode 2.
    if (retenue >= 0)
        mot[retenue] = Accentue(mot[retenue]);
}

void AccentueMotCatalan(uint16_t langue, UniChar *mot)
{
    const Langue *l = FindLangue(langue);
    if (!l || !mot || strcmp(l->pretraitement, "CAT") != 0)
        return;
    // The tests use a copy without syllable hyphens, which would hide endings split between
    // syllables. The accent itself goes into the original, hyphens included.
    Texte16 copie;
    for (const UniChar *p = mot; *p; p++)
        if (*p != '-')
            copie += *p;
    // A written accent already shows the stress, and the ATONE words carry none, so both are left
    // alone.
    for (UniChar c : copie)
        if (EstVoyelleAccentuee(c))
            return;
    if (MotDansListeException(copie.c_str(), GetListeException(langue, "ATONE")))
        return;
    const Texte16 lettres = PartieLettres(copie.c_str());
    auto finit = [&](const char *fin) { return FinitPar(lettres, fin); };
    // Words with these endings are stressed on the last vowel but one; the others, such as
    // "parlar", on the last.
    bool paroxyton = finit("a") || finit("as") || finit("e") || finit("es") || finit("i");
    for (const char *s : {"IS", "O", "OS", "U", "US", "EN", "IN"})
        paroxyton = paroxyton || FinitParSuffixe(copie.c_str(), s);
    if (!paroxyton) {
        PlaceAccentTonique(mot, 1);
        return;
    }
    // These endings also pass the test above, but their two vowels form one syllable, so the
    // stress returns to the last vowel: "remei" ends in i, yet becomes "remèi", where "cantes"
    // becomes "càntes".
    bool diphtongue = finit("au") || finit("aus") || finit("eu") || finit("eus") || finit("iu");
    for (const char *s : {"IUS", "OU", "OUS", "AI", "AIS", "EI", "EIS", "II", "IIS", "OI", "OIS", "UI", "UIS"})
        diphtongue = diphtongue || FinitParSuffixe(copie.c_str(), s);
    PlaceAccentTonique(mot, diphtongue ? 1 : 2);
}

// Corrects one word's cells after its pronunciation is known and sets the link with the previous
// word. `cellules` must hold four cells for each letter of the word, and `cellulesPrecedent` must
// be null or end with a zero.
void PostTraiteMot(TacheChant *contexte, uint16_t langue, const UniChar *mot, const uint8_t *syllabes,
                   const UniChar *motPrecedent, const UniChar *motSuivant, const uint16_t *cellulesPrecedent,
                   uint16_t *cellules, uint16_t *liaison)
{
    const char *post = GetPostTraitementLangue(langue);
    if (!post || !mot)
        return;
    const Texte16 m = T(mot), precedent = T(motPrecedent), suivant = T(motSuivant);
    const int32_t n = (int32_t)m.size();
    if (strcmp(post, "FR") == 0) {
        // Turns a silent e into an optional sound that can carry a note, as at the end of "parle".
        // The scan starts at the second letter because the previous one is read.
        for (int32_t i = 1; i < n; i++) {
            if (m[i] != 'e' || cellules[4 * i] != ' ')
                continue;
            if (EstVoyelle(m[i - 1]) && m[i - 1] != 'i' && i + 1 < n && EstVoyelle(m[i + 1]))
                continue;
            // For kLangueFrancais, an e whose syllable already has a sounded vowel stays silent,
            // as in "beau". Other languages sharing the "FR" rules skip this test.
            if (langue == kLangueFrancais && SyllabeSonneVoyelle(contexte, kLangueFrancais, syllabes, cellules, n, i))
                continue;
            cellules[4 * i] = kCodeSonOptionnel;
        }
        LiaisonFrancaise(m, precedent, cellulesPrecedent, liaison);
    } else if (strcmp(post, "EN") == 0)
        PostAnglais(m, suivant, cellulesPrecedent, cellules, liaison);
    else if (strcmp(post, "HEB") == 0) {
        // A letter sounding "'" becomes optional only when another letter of its syllable already
        // supplies the vowel.
        for (int32_t i = 0; i < n; i++)
            if (cellules[4 * i] == '\'' && SyllabeSonneVoyelle(contexte, langue, syllabes, cellules, n, i))
                cellules[4 * i] = kCodeSonOptionnel;
    }
}

namespace {

// Code 186 belongs to every list. The range test comes before strchr, which would narrow a larger
// code to an unrelated character.
bool DansListe(UniChar c, const char *liste) { return c == 186 || (c < 128 && c && strchr(liste, (char)c)); }

// The phoneme `recul` places before the end of syllable s, continuing into
// the syllables before it; 0 when the phrase's first syllable is passed.
UniChar PhonemeAvant(SyllabeChant *premiere, int32_t s, int32_t recul)
{
    for (int32_t k = s; k >= 0; k--) {
        const int32_t n = UnicodeStrLen(premiere[k].phonemes);
        // `recul` 0 is the last phoneme of the syllable. With a syllable "n" and `recul` 1,
        // nothing is left in it, so the count drops to 0 and the last phoneme of the previous
        // syllable is returned. Empty syllables are passed over.
        if (recul < n)
            return premiere[k].phonemes[n - 1 - recul];
        recul -= n;
    }
    return 0;
}

} // namespace

// Repairs, in two passes, syllables without a sounding fragment, which could not hold a note:
// English ones first gain an "@" before a final l or n, then those still lacking one borrow the
// end of the previous syllable.
void AjusteSyllabesPhonetiques(TacheChant *contexte, SyllabeChant *premiere, int32_t nb)
{
    if (!premiere || nb <= 0)
        return;
    struct Fin {
        const char *fin;
        const char *avant;
        const char *nouvelle;
    };
    // Each row gives an ending, the phonemes that must stand before it, and its replacement:
    // "bVtn" ends in n after t and becomes "bVt@n".
    static const Fin kFins[] = {{"l", "vJpbtnkdgfszSZm", "@l"},  {"ls", "vJpbtnkdgfszSZm", "@ls"},
                                {"lz", "vJpbtnkdgfszSZm", "@lz"}, {"n", "vJpbtlkdgfszSZm", "@n"},
                                {"ns", "vJpbtlkdgfszSZm", "@ns"}, {"nz", "vJpbtlkdgfszSZm", "@nz"}};
    for (int32_t s = 0; s < nb; s++) {
        SyllabeChant &y = premiere[s];
        if (y.langue != kLangueAnglais || y.fragmentSonnant)
            continue;
        const int32_t n = UnicodeStrLen(y.phonemes);
        for (const Fin &f : kFins) {
            const int32_t m = (int32_t)strlen(f.fin);
            if (n < m)
                continue;
            bool egal = true;
            for (int32_t k = 0; k < m && egal; k++)
                egal = y.phonemes[n - m + k] == (uint8_t)f.fin[k];
            if (!egal)
                continue;
            const UniChar avant = PhonemeAvant(premiere, s, m);
            if (!avant || !DansListe(avant, f.avant))
                continue;
            const int32_t nouvelle = (int32_t)strlen(f.nouvelle);
            // The terminating zero goes at index n - m + nouvelle, which must stay inside the
            // array. A syllable too full is left unchanged.
            if (n - m + nouvelle >= kNbPhonemesSyllabe)
                break;
            for (int32_t k = 0; k < nouvelle; k++)
                y.phonemes[n - m + k] = (uint8_t)f.nouvelle[k];
            y.phonemes[n - m + nouvelle] = 0;
            // The phonemes were edited directly, so the syllable is analysed again before the
            // second pass looks at it.
            AnalyseSyllabe(contexte, &y);
            break;
        }
    }
    for (int32_t s = 1; s < nb; s++) {
        SyllabeChant &y = premiere[s], &x = premiere[s - 1];
        // Borrowing stays within a word: the last syllable of one word never gives its sound to
        // the next.
        if (y.fragmentSonnant || y.langue == 0 || x.derniereDuMot)
            continue;
        const int32_t nx = UnicodeStrLen(x.phonemes), ny = UnicodeStrLen(y.phonemes);
        if (nx == 0 || ny + 1 >= kNbPhonemesSyllabe)
            continue;
        const UniChar fin[2] = {x.phonemes[nx - 1], 0};
        if (!SymbolesOntFragment(contexte, y.langue, fin))
            continue;
        // Shifts ny phonemes and their zero, hence ny + 1 units; the ranges overlap, so memmove is
        // required. With "kaI" followed by "t", the second syllable becomes "It".
        memmove(y.phonemes + 1, y.phonemes, (size_t)(ny + 1) * sizeof(UniChar));
        y.phonemes[0] = fin[0];
        // The previous syllable keeps the secondary code of the sound it lent, looked up in its
        // own language, or loses that phoneme when there is no entry. Both syllables have changed,
        // so both are analysed again.
        const EntreeSampa *e = EntreeDeCode(x.langue, fin[0]);
        if (e)
            x.phonemes[nx - 1] = e->codeSecondaire;
        else
            x.phonemes[nx - 1] = 0;
        AnalyseSyllabe(contexte, &x);
        AnalyseSyllabe(contexte, &y);
    }
}
