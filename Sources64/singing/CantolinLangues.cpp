// The singer's language table: the folders, their setup files, the
// language numbers and codes, and the accessors of the records.
#include "CantolinLangues.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "BreLangue.h"
#include "CantolinDico.h"
#include "CantolinFragmentsLangue.h"
#include "CantolinReglesLangue.h"
#include "CantolinSampa.h"
#include "CantolinVoixFichier.h"
#include "ConvertImage.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Paths.h"
#include "StandardFile.h"
#include "UnicodeCase.h"
#include "UnicodeInput.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

const OSType kTagTableLangues = TELO_FOURCC('l', 'a', 'n', 'g');
const OSType kTagIndexLangues = TELO_FOURCC('l', 'n', 'g', 'x');
const OSType kTagListesLangue = TELO_FOURCC('l', 'e', 'x', 'c');
const OSType kTagMotsListe = TELO_FOURCC('l', 'e', 'x', 'm');
const OSType kTagSolos = TELO_FOURCC('l', 's', 'o', 'l');
const OSType kTagDrapeau = TELO_FOURCC('f', 'l', 'a', 'g');

// Pointers into this handle hold only until the table is extended, sorted or released.
Handle sTable = nullptr;            // Langue records end to end
bool sSoloSignale = false;          // a setup file's wrong solo letters are reported once
// Holds positions in the sorted table, so ChargeLangues fills it after the sort. A language added
// by LitDico alone is not in it.
Handle sIndex[256] = {};            // per first byte of the code: int16_t indices

// The position plus one is the language's number, 1 to 11, and CodeDeNumeroLangue reads it back
// the same way. Reordering the entries would renumber these languages.
const char *const kCodesFixes[] = {"fre-0", "fre-1", "eng-0", "enu-0", "lat-0", "spa-0",
                                   "ita-0", "fin-0", "jpn-0", "ger-0", "oci-0"};
const int kNbCodesFixes = (int)(sizeof kCodesFixes / sizeof kCodesFixes[0]);

// ISO 639-1 codes and their bibliographic three-letter codes; Japanese is
// written "jp", and "us" is American English.
const char *const kCodesIso[][2] = {
    {"aa", "aar"}, {"ab", "abk"}, {"ae", "ave"}, {"af", "afr"}, {"ak", "aka"}, {"am", "amh"}, {"an", "arg"},
    {"ar", "ara"}, {"as", "asm"}, {"av", "ava"}, {"ay", "aym"}, {"az", "aze"}, {"ba", "bak"}, {"be", "bel"},
    {"bg", "bul"}, {"bh", "bih"}, {"bi", "bis"}, {"bm", "bam"}, {"bn", "ben"}, {"bo", "tib"}, {"br", "bre"},
    {"bs", "bos"}, {"ca", "cat"}, {"ce", "che"}, {"ch", "cha"}, {"co", "cos"}, {"cr", "cre"}, {"cs", "cze"},
    {"cu", "chu"}, {"cv", "chv"}, {"cy", "wel"}, {"da", "dan"}, {"de", "ger"}, {"dv", "div"}, {"dz", "dzo"},
    {"ee", "ewe"}, {"el", "gre"}, {"en", "eng"}, {"eo", "epo"}, {"es", "spa"}, {"et", "est"}, {"eu", "baq"},
    {"fa", "per"}, {"ff", "ful"}, {"fi", "fin"}, {"fj", "fij"}, {"fo", "fao"}, {"fr", "fre"}, {"fy", "fry"},
    {"ga", "gle"}, {"gd", "gla"}, {"gl", "glg"}, {"gn", "grn"}, {"gu", "guj"}, {"gv", "glv"}, {"ha", "hau"},
    {"he", "heb"}, {"hi", "hin"}, {"ho", "hmo"}, {"hr", "hrv"}, {"ht", "hat"}, {"hu", "hun"}, {"hy", "arm"},
    {"hz", "her"}, {"ia", "ina"}, {"id", "ind"}, {"ie", "ile"}, {"ig", "ibo"}, {"ii", "iii"}, {"ik", "ipk"},
    {"io", "ido"}, {"is", "ice"}, {"it", "ita"}, {"iu", "iku"}, {"jp", "jpn"}, {"jv", "jav"}, {"ka", "geo"},
    {"kg", "kon"}, {"ki", "kik"}, {"kj", "kua"}, {"kk", "kaz"}, {"kl", "kal"}, {"km", "khm"}, {"kn", "kan"},
    {"ko", "kor"}, {"kr", "kau"}, {"ks", "kas"}, {"ku", "kur"}, {"kv", "kom"}, {"kw", "cor"}, {"ky", "kir"},
    {"la", "lat"}, {"lb", "ltz"}, {"lg", "lug"}, {"li", "lim"}, {"ln", "lin"}, {"lo", "lao"}, {"lt", "lit"},
    {"lu", "lub"}, {"lv", "lav"}, {"mg", "mlg"}, {"mh", "mah"}, {"mi", "mao"}, {"mk", "mac"}, {"ml", "mal"},
    {"mn", "mon"}, {"mr", "mar"}, {"ms", "may"}, {"mt", "mlt"}, {"my", "bur"}, {"na", "nau"}, {"nb", "nob"},
    {"nd", "nde"}, {"ne", "nep"}, {"ng", "ndo"}, {"nl", "dut"}, {"nn", "nno"}, {"no", "nor"}, {"nr", "nbl"},
    {"nv", "nav"}, {"ny", "nya"}, {"oc", "oci"}, {"oj", "oji"}, {"om", "orm"}, {"or", "ori"}, {"os", "oss"},
    {"pa", "pan"}, {"pi", "pli"}, {"pl", "pol"}, {"ps", "pus"}, {"pt", "por"}, {"qu", "que"}, {"rm", "roh"},
    {"rn", "run"}, {"ro", "rum"}, {"ru", "rus"}, {"rw", "kin"}, {"sa", "san"}, {"sc", "srd"}, {"sd", "snd"},
    {"se", "sme"}, {"sg", "sag"}, {"si", "sin"}, {"sk", "slo"}, {"sl", "slv"}, {"sm", "smo"}, {"sn", "sna"},
    {"so", "som"}, {"sq", "alb"}, {"sr", "srp"}, {"ss", "ssw"}, {"st", "sot"}, {"su", "sun"}, {"sv", "swe"},
    {"sw", "swa"}, {"ta", "tam"}, {"te", "tel"}, {"tg", "tgk"}, {"th", "tha"}, {"ti", "tir"}, {"tk", "tuk"},
    {"tl", "tgl"}, {"tn", "tsn"}, {"to", "ton"}, {"tr", "tur"}, {"ts", "tso"}, {"tt", "tat"}, {"tw", "twi"},
    {"ty", "tah"}, {"ug", "uig"}, {"uk", "ukr"}, {"ur", "urd"}, {"us", "enu"}, {"uz", "uzb"}, {"ve", "ven"},
    {"vi", "vie"}, {"vo", "vol"}, {"wa", "wln"}, {"wo", "wol"}, {"xh", "xho"}, {"yi", "yid"}, {"yo", "yor"},
    {"za", "zha"}, {"zh", "chi"}, {"zu", "zul"},
};
const int kNbCodesIso = (int)(sizeof kCodesIso / sizeof kCodesIso[0]);

// The order is that of the noms, credits and commentaires slots and of the interface language
// index. Slot 1, EN, is the fallback text.
const char *const kSuffixesTextes[8] = {"FR", "EN", "IT", "DE", "SP", "JP", "PT", "NL"};

int32_t NbLangues() { return sTable ? (int32_t)(GetTailleHandle(sTable) / (Size)sizeof(Langue)) : 0; }
// Makes no range check: the index must be below NbLangues().
Langue *Enregistrement(int32_t i) { return (Langue *)*sTable + i; }

// The number of a byte of a UTF-8 text converted to 16 bits, zero-terminated.
std::vector<UniChar> EnUnicode(const char *texte)
{
    std::vector<UniChar> u;
    const int32_t n = (int32_t)strlen(texte);
    for (int32_t i = 0; i < n;) {
        UniChar c = 0;
        const int32_t pris = UTFCharToUnicode(texte + i, &c, n - i);
        // A byte that can't be converted still advances the loop by one, so malformed text can't
        // stall it.
        i += pris > 0 ? pris : 1;
        u.push_back(c);
    }
    // The terminator counts in the size: a single letter gives 2, which LitLettreSolo relies on,
    // and even an empty text has a first element.
    u.push_back(0);
    return u;
}

Boolean DansAlphabet(const UniChar *a, UniChar c)
{
    for (int i = 0; a[i]; i++)
        if (a[i] == c)
            return true;
    return false;
}

// Keeps the alphabet a zero-terminated set without duplicates. Zero is refused because callers
// pass whole converted texts, terminator included. Once the alphabet is full, further letters are
// dropped.
void AjouteLettre(UniChar *a, UniChar c)
{
    if (!c || DansAlphabet(a, c))
        return;
    const int32_t n = UnicodeStrLen(a);
    if (n < kTailleAlphabetLangue - 1) {
        a[n] = c;
        a[n + 1] = 0;
    }
}

// Reads pairs written "from/to" and separated by a space: "a/b c/d" gives a to b and c to d. New
// pairs go after those already stored, so several PREPROCESS keys add up.
void LitPretraitement(Langue &l, const char *valeur)
{
    const char *p = valeur;
    while (*p) {
        int slot = 0;
        while (slot < kNbPairesSubstitution && l.paires[slot].de[0])
            slot++;
        PaireSubstitution vide = {};
        // With the table full, the pair is written to a throwaway record, so the text is still
        // consumed and its letters still reach the alphabet.
        PaireSubstitution &paire = slot < kNbPairesSubstitution ? l.paires[slot] : vide;
        int n = 0;
        while (*p && *p != '/') {
            if (n < kTailleNomCourt - 1)
                paire.de[n] = *p;
            else if (n == kTailleNomCourt - 1) {
                p++;
                break;
            }
            n++;
            p++;
        }
        if (*p == '/')
            p++;
        n = 0;
        while (*p && *p != ' ') {
            if (n < kTailleNomCourt - 1)
                paire.vers[n] = *p;
            else if (n == kTailleNomCourt - 1) {
                p++;
                break;
            }
            n++;
            p++;
        }
        if (*p == ' ')
            p++;
        // The first pair seeds the alphabet with the basic letters and the dictionary's vowels.
        // This is needed because EstLettreLangue drops its default test as soon as an alphabet
        // exists.
        if (!l.alphabet[0]) {
            for (UniChar c = 'A'; c <= 'Z'; c++)
                AjouteLettre(l.alphabet, c);
            for (UniChar c = 'a'; c <= 'z'; c++)
                AjouteLettre(l.alphabet, c);
            for (UniChar c = 1; c < 16384; c++)
                if (EstVoyelleDico(c))
                    AjouteLettre(l.alphabet, c);
            AjouteLettre(l.alphabet, 223);
        }
        // Whatever a substitution produces must count as a letter of the language, or the word
        // would be split there.
        for (UniChar c : EnUnicode(paire.vers))
            AjouteLettre(l.alphabet, c);
        if (slot >= kNbPairesSubstitution)
            continue; // a pair beyond the table is read and dropped
    }
}

// Loads one word per line, stored end to end in one handle with an array of byte offsets. If the
// file can't be read the list is still registered, without words, and can be found by name.
void LitListeException(Langue &l, const char *nomListe, const char *fichier)
{
    ListeException liste = {};
    CopieBornee(liste.nom, nomListe, sizeof liste.nom);
    Darray_init(&liste.positions, 4, 512);
    int32_t longueur = 0;
    UniChar *texte = (UniChar *)LitFichierTexteLangue(fichier, true, &longueur);
    if (texte) {
        liste.mots = NewHandleMem(0, kTagMotsListe);
        int32_t position = 0;
        for (;;) {
            UniChar ligne[kTailleLigneUnicode];
            int32_t n = 0;
            position = LitLigneUnicode(texte, position, longueur, ligne, &n);
            // An empty line alone is not the end; the position must also have reached the end of
            // the text.
            if (n == 0 && position >= longueur)
                break;
            // Lines starting below 'A', such as those opening with a digit, a space or '#', are
            // skipped.
            if (n == 0 || ligne[0] < 'A')
                continue;
            UniChar mot[kTailleLigneUnicode];
            int32_t m = 0;
            LitMotUnicode(ligne, 0, n, mot, &m);
            if (!liste.mots || m == 0)
                continue;
            // Taken before the append, this is where the new word will start. Offsets are kept
            // rather than addresses because the block can move as it grows: after a two-letter
            // word of 6 bytes the next offset is 6.
            const uint32_t decalage = (uint32_t)GetTailleHandle(liste.mots);
            if (!TeloAppendPtrToHandle(mot, liste.mots, (Size)(m + 1) * 2))
                break;
            uint32_t *p = (uint32_t *)Darray_find(&liste.positions, liste.positions.used);
            if (!p)
                break;
            *p = decalage;
        }
        DisposeEncodedStr(texte);
    }
    if (!l.exceptions)
        l.exceptions = NewHandleMem(0, kTagListesLangue);
    // Once appended, the record in the handle owns the words and offsets. When that fails nobody
    // else does, so they are released here.
    if (!l.exceptions || !TeloAppendPtrToHandle(&liste, l.exceptions, (Size)sizeof liste)) {
        if (liste.mots)
            DisposeHandleMem(liste.mots);
        Darray_free(&liste.positions);
    }
}

// Any setup key that LitCle doesn't recognise ends up here. A key of several characters is
// reported once per setup file and still stored under its first character.
void LitLettreSolo(Langue &l, const char *cle, const char *valeur)
{
    std::vector<UniChar> u = EnUnicode(cle);
    LettreSolo solo = {};
    solo.lettre = u[0];
    if (u.size() != 2 && !sSoloSignale) {
        Collapse("Language %s: wrong solo letter %s", l.code, cle);
        sSoloSignale = true;
    }
    CopieBornee(solo.texte, valeur, sizeof solo.texte);
    if (!l.solos)
        l.solos = NewHandleMem(0, kTagSolos);
    if (l.solos)
        TeloAppendPtrToHandle(&solo, l.solos, (Size)sizeof solo);
}

// A missing or empty file leaves any earlier flag in place.
void LitDrapeau(Langue &l, const char *fichier)
{
    FILE *f = OuvreFichierChemin(fichier, "rb");
    if (!f)
        return;
    std::vector<char> octets;
    char tampon[4096];
    size_t n;
    while ((n = fread(tampon, 1, sizeof tampon, f)) > 0)
        octets.insert(octets.end(), tampon, tampon + n);
    fclose(f);
    if (octets.empty())
        return;
    Handle h = NewHandleMem((Size)octets.size(), kTagDrapeau);
    if (!h)
        return;
    memcpy(*h, octets.data(), octets.size());
    // Closes the flag of an earlier FLAG key, whose pointer is about to be overwritten.
    if (l.drapeau)
        TeloClosePortOffscreen(l.drapeau);
    l.drapeau = TeloConvertImageToOffscreen(h);
    DisposeHandleMem(h);
}

Boolean ExtensionEst(const char *nom, const char *extension)
{
    // Only what follows the last dot counts, in either case: "mots.v2.DIC" matches "dic". A name
    // without a dot matches nothing.
    const char *point = strrchr(nom, '.');
    return point && strcasecmp(point + 1, extension) == 0;
}

// One key of a setup file.
void LitCle(Langue &l, const std::string &cle, const char *valeur, SourcesDico &sources)
{
    // The localised texts are tried first; each suffix selects the slot with the same index.
    for (int k = 0; k < 8; k++) {
        if (cle == std::string("NAME_") + kSuffixesTextes[k])
            return CopieBornee(l.noms[k], valeur, sizeof l.noms[k]);
        if (cle == std::string("CREDIT_") + kSuffixesTextes[k])
            return CopieBornee(l.credits[k], valeur, sizeof l.credits[k]);
        if (cle == std::string("COMMENT_") + kSuffixesTextes[k])
            return CopieBornee(l.commentaires[k], valeur, sizeof l.commentaires[k]);
    }
    // Whatever fails every test below is taken for a solo letter, so a key to be ignored, such as
    // CASE, needs a branch of its own. An exception list's name starts after the separator:
    // EXCEPTION_abc is named "abc", and plain EXCEPTION has an empty name.
    if (cle == "PREPROCESSING")
        CopieBornee(l.pretraitement, valeur, sizeof l.pretraitement);
    else if (cle == "PREPROCESS")
        LitPretraitement(l, valeur);
    else if (cle == "DICT") {
        // A compiled dictionary is handed over at once. A text one goes through sources, which
        // LitDico compiles after the last key, so that several DICT lines are compiled together.
        if (ExtensionEst(valeur, "dic"))
            LitDicoCompile(l, valeur);
        else
            LitDicoTexte(l, valeur, sources);
    } else if (cle == "SAMPA")
        LitTableSampa(l, valeur);
    else if (cle == "TIMBRELLE")
        LitDefinitionsFragments(l, valeur);
    else if (cle == "FRAGMENTS")
        LitFichierFragmentsLangue(l, valeur);
    else if (cle == "FLAG")
        LitDrapeau(l, valeur);
    else if (cle == "TAG")
        CopieBornee(l.tag, valeur, sizeof l.tag);
    else if (cle == "CASE")
        return;
    else if (cle == "POSTPROCESSING")
        CopieBornee(l.posttraitement, valeur, sizeof l.posttraitement);
    else if (cle.compare(0, 9, "EXCEPTION") == 0 && cle.size() >= 9)
        LitListeException(l, cle.size() > 10 ? cle.c_str() + 10 : "", valeur);
    else
        LitLettreSolo(l, cle.c_str(), valeur);
}

// Releases what the record owns, not the record itself, which lies in the table or in LitDico's
// buffer. Inner arrays go before the arrays holding them, as their descriptors live in the outer
// ones.
void LibereLangue(Langue &l)
{
    for (uint32_t g = 0; g < l.groupes.used; g++) {
        GroupeRegles *groupe = (GroupeRegles *)Darray_find(&l.groupes, g);
        for (uint32_t k = 0; k < groupe->lettres.used; k++)
            Darray_free(&((LettreRegles *)Darray_find(&groupe->lettres, k))->regles);
        Darray_free(&groupe->lettres);
    }
    Darray_free(&l.groupes);
    Darray_free(&l.tableSampa);
    if (l.exceptions) {
        const int32_t n = (int32_t)(GetTailleHandle(l.exceptions) / (Size)sizeof(ListeException));
        for (int32_t i = 0; i < n; i++) {
            ListeException *e = (ListeException *)*l.exceptions + i;
            Darray_free(&e->positions);
            if (e->mots)
                DisposeHandleMem(e->mots);
        }
        DisposeHandleMem(l.exceptions);
        l.exceptions = nullptr;
    }
    if (l.solos)
        DisposeHandleMem(l.solos);
    l.solos = nullptr;
    LibereListeFragments(l.fragments);
    l.fragments = nullptr;
    // Both definition lists own a word array per entry, so those are freed before the list.
    for (Darray *d : {&l.definitions, &l.definitionsAlias}) {
        for (uint32_t i = 0; i < d->used; i++)
            Darray_free(&((DefFragment *)Darray_find(d, i))->mots);
        Darray_free(d);
    }
    if (l.drapeau)
        TeloClosePortOffscreen(l.drapeau);
    l.drapeau = nullptr;
}

int CompareNumeros(const void *a, const void *b)
{
    const uint16_t x = ((const Langue *)a)->numero, y = ((const Langue *)b)->numero;
    return x < y ? -1 : x > y ? 1 : 0;
}

// An interface language without a text slot is treated as slot 1, so the result can index the text
// arrays directly.
int16_t LangueInterface()
{
    const int16_t i = GetLangueInterface();
    return i >= 0 && i < kNbTextesLangue ? i : (int16_t)1;
}

// An empty translation falls back to the English slot, which may itself be empty. A null output
// means the caller doesn't want this text; otherwise it must hold kTailleNomLangue bytes.
void CopieTexteInterface(const char (*textes)[kTailleNomLangue], char *sortie)
{
    if (!sortie)
        return;
    const char *t = textes[LangueInterface()];
    CopieBornee(sortie, t[0] ? t : textes[1], kTailleNomLangue);
}

void CopieTexteLongInterface(const char (*textes)[kTailleTexteLangue], char *sortie)
{
    if (!sortie)
        return;
    const char *t = textes[LangueInterface()];
    CopieBornee(sortie, t[0] ? t : textes[1], kTailleTexteLangue);
}

} // namespace

// The size includes the terminator: 10 keeps at most 9 bytes. A null source gives an empty string.
void CopieBornee(char *destination, const char *source, size_t taille)
{
    // A zero size must stop here, since taille - 1 would wrap to a huge value.
    if (!destination || taille == 0)
        return;
    size_t n = source ? strlen(source) : 0;
    if (n > taille - 1)
        n = taille - 1;
    if (n)
        memcpy(destination, source, n);
    destination[n] = 0;
}

// --- Numbers and codes -------------------------------------------------------

uint16_t CalculeNumeroLangue(const char *code)
{
    if (!code || strlen(code) != 5)
        return 0;
    // The three letters form a base-26 number, multiplied by 3 to make room for the final digit:
    // "eng-1" gives 3048 * 3 + 1 = 9145. This expects lowercase a to z and a digit from 0 to 2;
    // the largest result, 52727 for "zzz-2", fits in 16 bits.
    const uint16_t n = (uint16_t)(((code[0] - 'a') * 676 + (code[1] - 'a') * 26 + (code[2] - 'a')) * 3 + (code[4] - '0'));
    return n;
}

uint16_t NumeroLangueDeCode(const char *code)
{
    if (!code)
        return 0;
    // The fixed codes come first, so "eng-0" is 3 and not the computed 9144.
    for (int i = 0; i < kNbCodesFixes; i++)
        if (strcmp(code, kCodesFixes[i]) == 0)
            return (uint16_t)(i + 1);
    return CalculeNumeroLangue(code);
}

// The inverse of NumeroLangueDeCode; the buffer needs 6 bytes.
char *CodeDeNumeroLangue(uint16_t numero, char *code)
{
    if (numero >= 1 && numero <= kNbCodesFixes) {
        memcpy(code, kCodesFixes[numero - 1], 6);
        return code;
    }
    // Undoes the packing, with 2028 = 26 * 26 * 3 and 78 = 26 * 3. For 9145 the quotients give 4,
    // 13 and 6, hence "eng", and the remainder 1 gives "eng-1".
    code[0] = (char)('a' + (numero / 2028) % 26);
    code[1] = (char)('a' + (numero / 78) % 26);
    code[2] = (char)('a' + (numero / 3) % 26);
    code[3] = '-';
    code[4] = (char)('0' + numero % 3);
    code[5] = 0;
    return code;
}

// Goes through the three-letter code with variant 0: "de" becomes "ger-0", number 10. An unknown
// code gives 0.
uint16_t NumeroLangueDeCodeIso(const char *iso)
{
    if (!iso)
        return 0;
    for (int i = 0; i < kNbCodesIso; i++)
        if (strcmp(iso, kCodesIso[i][0]) == 0) {
            char code[16];
            snprintf(code, sizeof code, "%s-0", kCodesIso[i][1]);
            return NumeroLangueDeCode(code);
        }
    return 0;
}

char *CodeIsoDeNumeroLangue(uint16_t numero, char *iso)
{
    char code[kTailleCodeLangue];
    CodeDeNumeroLangue(numero, code);
    for (int i = 0; i < kNbCodesIso; i++)
        if (strncmp(code, kCodesIso[i][1], 3) == 0) {
            memcpy(iso, kCodesIso[i][0], 3);
            return iso;
        }
    memcpy(iso, "??", 3);
    return iso;
}

// --- Text readers -------------------------------------------------------------

int32_t LitLigneUnicode(const UniChar *texte, int32_t position, int32_t longueur, UniChar *ligne, int32_t *n)
{
    int32_t k = 0;
    // Skipping every line end first makes blank lines disappear.
    while (position < longueur && (texte[position] == 13 || texte[position] == 10))
        position++;
    // A line longer than the buffer is cut, and the next call returns the rest as a line of its
    // own.
    while (position < longueur && texte[position] && texte[position] != 13 && texte[position] != 10 &&
           k < kTailleLigneUnicode - 1)
        ligne[k++] = texte[position++];
    ligne[k] = 0;
    *n = k;
    return position;
}

int32_t LitMotUnicode(const UniChar *texte, int32_t position, int32_t longueur, UniChar *mot, int32_t *n)
{
    int32_t k = 0;
    // Any code below 33 separates words, tabs and control codes included, while a zero ends the
    // text. At the end the word is empty and n is 0.
    while (position < longueur && texte[position] && texte[position] < 33)
        position++;
    while (position < longueur && texte[position] >= 33 && k < kTailleLigneUnicode - 1)
        mot[k++] = texte[position++];
    mot[k] = 0;
    *n = k;
    return position;
}

Boolean LigneTexteLangue(const char *texte, int32_t longueur, int32_t *position, char *ligne, int32_t taille)
{
    int32_t p = *position;
    // Skips line ends and also leading tabs, so an indented key is still recognised.
    while (p < longueur && texte[p] >= 1 && texte[p] <= 13)
        p++;
    if (p >= longueur || texte[p] == 0) {
        *position = p;
        ligne[0] = 0;
        return false;
    }
    int32_t k = 0;
    // A line ends at a code below 14 other than a tab. The unsigned cast keeps the bytes of
    // accented UTF-8 letters from looking negative and ending it. After 2047 bytes the line is
    // cut, and the next call continues from there.
    while (p < longueur && k < 2047 && !((uint8_t)texte[p] < 14 && texte[p] != 9)) {
        // Bytes beyond the caller's buffer are counted but not stored, so the position still moves
        // past them.
        if (k < taille - 1)
            ligne[k] = texte[p];
        k++;
        p++;
    }
    ligne[k < taille - 1 ? k : taille - 1] = 0;
    *position = p;
    return true;
}

// The caller releases the text with DisposeEncodedStr. The length is in 16-bit units when unicode
// is set, else in bytes. A missing, unreadable or empty file gives null and length 0.
void *LitFichierTexteLangue(const char *nom, Boolean unicode, int32_t *longueur)
{
    *longueur = 0;
    FILE *f = OuvreFichierChemin(nom, "rb");
    if (!f)
        return nullptr;
    int32_t n = 0;
    void *texte = LoadEncodedTextFile(f, kTeloCharsetDetect, unicode ? kTeloCharsetUTF16 : kTeloCharsetUTF8, &n);
    fclose(f);
    if (!texte)
        return nullptr;
    // The converted length may count the terminator: the text ends at its first zero.
    int32_t k = 0;
    if (unicode)
        while (k < n && ((UniChar *)texte)[k])
            k++;
    else
        while (k < n && ((char *)texte)[k])
            k++;
    if (k == 0) {
        DisposeEncodedStr(texte);
        return nullptr;
    }
    *longueur = k;
    return texte;
}

// --- The table ---------------------------------------------------------------

void LitDico(const char *code)
{
    // The fixed length is a precondition of the 6-byte copy below and of the number calculation.
    if (!code || strlen(code) != 5)
        return;
    // The zeroed record is needed: the null handles, empty pairs and empty alphabet mean "not set
    // yet" to the key readers and to LibereLangue.
    Langue *l = (Langue *)calloc(1, sizeof(Langue));
    if (!l)
        return;
    memcpy(l->code, code, 6);
    l->numero = NumeroLangueDeCode(code);
    Darray_init(&l->tableSampa, (uint16_t)sizeof(EntreeSampa), 64);
    Darray_init(&l->groupes, (uint16_t)sizeof(GroupeRegles), 25000);
    Darray_init(&l->definitions, (uint16_t)sizeof(DefFragment), 0);
    Darray_init(&l->definitionsAlias, (uint16_t)sizeof(DefFragment), 0);

    char dossier[kTeloMaxFolderPath + 16] = "";
    // Remembers the current folder, because the setup file and the files it names are opened
    // relative to the language's own folder.
    if (!GetNomCheminCourant(dossier)) {
        free(l);
        return;
    }
    std::string sous = dossier;
    if (!sous.empty() && sous.back() != '/')
        sous += '/';
    sous += code;
    sous += '/';
    if (FixeChemin(0, sous.c_str()) != noErr) {
        free(l);
        return;
    }
    char nom[32];
    snprintf(nom, sizeof nom, "%s-setup.txt", code);
    int32_t longueur = 0;
    char *texte = (char *)LitFichierTexteLangue(nom, false, &longueur);
    if (!texte) {
        FixeChemin(0, dossier);
        free(l);
        return;
    }
    SourcesDico sources;
    sSoloSignale = false;
    int32_t position = 0;
    char ligne[2048];
    while (LigneTexteLangue(texte, longueur, &position, ligne, sizeof ligne)) {
        if (!ligne[0] || ligne[0] == '#')
            continue;
        // Splits at the first '=', so a value may contain others. Neither side is trimmed, and
        // spaces around the sign would become part of the key or the value.
        const char *egal = strchr(ligne, '=');
        if (!egal)
            continue;
        LitCle(*l, std::string(ligne, (size_t)(egal - ligne)), egal + 1, sources);
    }
    DisposeEncodedStr(texte);
    // Runs after the whole setup file, when every text dictionary has been gathered.
    if (!sources.empty())
        CompileDicoTexte(*l, sources);
    if (!sTable)
        sTable = NewHandleMem(0, kTagTableLangues);
    // On success the table's copy owns all the handles and arrays, and only the empty shell is
    // freed below. On failure they must be released here.
    if (!sTable || !TeloAppendPtrToHandle(l, sTable, (Size)sizeof(Langue)))
        LibereLangue(*l);
    free(l);
    FixeChemin(0, dossier);
}

// Each record's contents go before the table that holds the records. The null pointers left behind
// make a second call harmless.
void LibereLangues(void)
{
    if (sTable) {
        for (int32_t i = 0; i < NbLangues(); i++)
            LibereLangue(*Enregistrement(i));
        DisposeHandleMem(sTable);
        sTable = nullptr;
    }
    for (Handle &h : sIndex) {
        if (h)
            DisposeHandleMem(h);
        h = nullptr;
    }
}

// Rebuilds everything from the languages folder. If that folder can't be selected the table stays
// empty. Pointers obtained from the accessors before this call are no longer valid.
void ChargeLangues(void)
{
    LibereLangues();
    if (FixeDossierLanguesVoix() != noErr)
        return;
    std::vector<std::string> dossiers;
    TeloFindFileRec r;
    memset(&r, 0, sizeof r);
    r.recordSize = kTeloFindFileRecordSize;
    // Gathers the names first and loads them after the search is closed, since LitDico changes the
    // current folder. A language folder has a five-character name with a dash in fourth place,
    // such as "eng-0".
    for (Boolean encore = TeloFindFirstFile("*.*", &r); encore; encore = TeloFindNextFile(&r))
        if ((r.foundAttributes & kTeloAttrFolder) && strlen(r.name) == 5 && r.name[3] == '-')
            dossiers.push_back(r.name);
    TeloFindClose(&r);
    for (const std::string &d : dossiers)
        LitDico(d.c_str());
    const int32_t n = NbLangues();
    // Sorting by number makes the table order independent of the order in which the folders were
    // found.
    if (n > 1)
        qsort(*sTable, (size_t)n, sizeof(Langue), CompareNumeros);
    // The index stores table positions, so it has to follow the sort.
    for (int32_t i = 0; i < n; i++) {
        const uint8_t octet = (uint8_t)Enregistrement(i)->code[0];
        if (!sIndex[octet])
            sIndex[octet] = NewHandleMem(0, kTagIndexLangues);
        const int16_t index = (int16_t)i;
        if (sIndex[octet])
            TeloAppendPtrToHandle(&index, sIndex[octet], (Size)sizeof index);
    }
}

int32_t GetNbLangues(void) { return NbLangues(); }

Langue *GetLangueIndex(int32_t index) { return index >= 0 && index < NbLangues() ? Enregistrement(index) : nullptr; }

// Looks for a usable language, not an exact match: the number asked for, then English, then
// French, then the first record. Null means an empty table. Callers that need an exact match use
// GetIndexLangue.
Langue *FindLangue(uint16_t numero)
{
    const int32_t n = NbLangues();
    if (n == 0)
        return nullptr;
    for (uint16_t voulu : {numero, (uint16_t)kLangueAnglais, (uint16_t)kLangueFrancais})
        for (int32_t i = 0; i < n; i++)
            if (Enregistrement(i)->numero == voulu)
                return Enregistrement(i);
    return Enregistrement(0);
}

// --- Records -----------------------------------------------------------------

uint16_t LangueExiste(uint16_t numero) { return GetIndexLangue(numero) >= 0 ? numero : 0; }

int32_t GetIndexLangue(uint16_t numero)
{
    for (int32_t i = 0; i < NbLangues(); i++)
        if (Enregistrement(i)->numero == numero)
            return i;
    return -1;
}

// Finds the position through the first-letter index, comparing codes among the languages that
// share that letter.
int32_t GetIndexLangueDeCode(const char *code)
{
    if (!code || !sTable)
        return -1;
    Handle h = sIndex[(uint8_t)code[0]];
    if (!h)
        return -1;
    const int32_t n = (int32_t)(GetTailleHandle(h) / 2);
    const int16_t *indices = (const int16_t *)*h;
    // With a single language under this letter, the rest of the code is not compared.
    if (n == 1)
        return indices[0];
    for (int32_t k = 0; k < n; k++)
        if (strcmp(Enregistrement(indices[k])->code, code) == 0)
            return indices[k];
    return -1;
}

uint16_t GetNumeroLangueIndex(int32_t index)
{
    Langue *l = GetLangueIndex(index);
    return l ? l->numero : 0;
}

const char *GetCodeLangueIndex(int32_t index)
{
    Langue *l = GetLangueIndex(index);
    return l ? l->code : nullptr;
}

// A negative index means the first language. Past the end the result is 0 and the outputs are left
// untouched.
uint16_t GetInfosLangueIndex(int32_t index, char *nom, char *credit, char *commentaire)
{
    Langue *l = GetLangueIndex(index < 0 ? 0 : index);
    if (!l)
        return 0;
    CopieTexteInterface(l->noms, nom);
    CopieTexteLongInterface(l->credits, credit);
    CopieTexteLongInterface(l->commentaires, commentaire);
    return l->numero;
}

uint16_t GetInfosLangue(uint16_t numero, char *nom, char *credit, char *commentaire)
{
    const int32_t i = GetIndexLangue(numero);
    // An unknown number describes the first language; the returned number tells which one was
    // really used.
    return GetInfosLangueIndex(i < 0 ? 0 : i, nom, credit, commentaire);
}

// Exact lookup: an unknown language gives null, whereas the accessors built on FindLangue answer
// for a fallback language.
const char *GetTagLangue(uint16_t numero)
{
    const int32_t i = GetIndexLangue(numero);
    return i >= 0 ? Enregistrement(i)->tag : nullptr;
}

const char *GetPostTraitementLangue(uint16_t numero)
{
    Langue *l = FindLangue(numero);
    return l ? l->posttraitement : nullptr;
}

uint16_t GetOptionsLangue(uint16_t numero)
{
    Langue *l = FindLangue(numero);
    return l ? l->options : 0;
}

// Empty unless the setup file had a PREPROCESS key. The pointer lies inside the table record and
// is valid as long as the table is.
const UniChar *GetAlphabetLangue(uint16_t numero)
{
    Langue *l = FindLangue(numero);
    return l ? l->alphabet : nullptr;
}

Offscreen *GetDrapeauLangue(uint16_t numero)
{
    Langue *l = FindLangue(numero);
    return l ? l->drapeau : nullptr;
}

Darray *GetDicoLangue(uint16_t numero)
{
    Langue *l = FindLangue(numero);
    return l ? &l->groupes : nullptr;
}

Darray *GetTableSampa(uint16_t numero)
{
    Langue *l = FindLangue(numero);
    return l ? &l->tableSampa : nullptr;
}

// The name must match exactly, case included, and the first list with that name wins. The result
// points into the language's handle.
ListeException *GetListeException(uint16_t numero, const char *nom)
{
    Langue *l = FindLangue(numero);
    if (!l || !l->exceptions || !nom)
        return nullptr;
    const int32_t n = (int32_t)(GetTailleHandle(l->exceptions) / (Size)sizeof(ListeException));
    for (int32_t i = 0; i < n; i++) {
        ListeException *e = (ListeException *)*l->exceptions + i;
        if (strcmp(e->nom, nom) == 0)
            return e;
    }
    return nullptr;
}

Boolean MotDansListeException(const UniChar *mot, const ListeException *liste)
{
    if (!mot || !liste || !liste->mots)
        return false;
    for (uint32_t i = 0; i < liste->positions.used; i++) {
        // Offsets are in bytes, so they are added before the cast to 16-bit characters.
        const uint32_t decalage = ((const uint32_t *)liste->positions.data)[i];
        if (UnicodeStriCmp(mot, (const UniChar *)(*liste->mots + decalage)) == 0)
            return true;
    }
    return false;
}

// Returns the first entry stored for the letter, so an earlier line of the setup file wins over a
// later duplicate.
const char *GetLettreSolo(uint16_t numero, uint16_t lettre)
{
    Langue *l = FindLangue(numero);
    if (!l || !l->solos)
        return nullptr;
    const int32_t n = (int32_t)(GetTailleHandle(l->solos) / (Size)sizeof(LettreSolo));
    for (int32_t i = 0; i < n; i++) {
        LettreSolo *s = (LettreSolo *)*l->solos + i;
        if (s->lettre == lettre)
            return s->texte;
    }
    return nullptr;
}

// Without an entry the buffer is emptied rather than left as it was, and the result says whether
// any text was copied.
Boolean CopieLettreSolo(uint16_t lettre, uint16_t numero, char *texte, int32_t taille)
{
    const char *s = GetLettreSolo(numero, lettre);
    CopieBornee(texte, s ? s : "", (size_t)taille);
    return texte && texte[0];
}

Boolean EstLettreLangue(uint16_t numero, UniChar c)
{
    const UniChar *a = GetAlphabetLangue(numero);
    // A language's own alphabet replaces the default test instead of adding to it. The general
    // test below serves languages without substitution pairs.
    if (a && a[0])
        return DansAlphabet(a, c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || EstVoyelle(c) || c == 223;
}
