// Staves sung without lyrics: the hum after a rest, scat lists and the
// note-name syllables of "FaSoLa.txt".
#include "CantolinFaSoLa.h"

#include "BreAlertes.h"
#include "BreChantPortee.h"
#include "BreAccords.h"
#include "BreDivers.h"
#include "BreSyllabes.h"
#include "BRETEXT.h"
#include "ArithmetiqueMesures.h"
#include "TempsElements.h"
#include "Preferences.h"
#include "BREPOBJ.h"
#include "CantolinVoixFichier.h"
#include "Collections.h"
#include "ParamVoix.h"
#include "Portees.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>

const char kNomFichierFaSoLa[] = "FaSoLa.txt";

void RemplitSyllabeSansParole(NoteChantee *note, const ParamVoix *voix)
{
    note->texte[0] = '@';
    note->texte[1] = ' ';
    note->texte[2] = 0;
    std::string phoneme;
    // The length is bounded by the array because the voice's text may fill it without a closing
    // zero.
    if (voix)
        phoneme.assign(voix->PhonemeSansParole, strnlen(voix->PhonemeSansParole, sizeof voix->PhonemeSansParole));
    if (!phoneme.empty() && phoneme[0] == '(') {
        // "(hum) M" leaves "M". A label that is never closed leaves nothing, and the default below
        // takes over.
        const size_t fin = phoneme.find(')');
        phoneme = fin == std::string::npos ? std::string() : phoneme.substr(fin + 1);
        while (!phoneme.empty() && phoneme[0] == ' ')
            phoneme.erase(0, 1);
    }
    if (phoneme.empty())
        phoneme = "Q";
    snprintf(note->phonemes, sizeof note->phonemes, "+%s", phoneme.c_str());
}

static std::u16string SansEspacesAutour(const std::u16string &t)
{
    // The end is trimmed first and the start may not pass it, so a text of spaces gives an empty
    // string. Only plain spaces count, not tabs.
    size_t debut = 0, fin = t.size();
    while (fin > debut && t[fin - 1] == ' ')
        fin--;
    while (debut < fin && t[debut] == ' ')
        debut++;
    return t.substr(debut, fin - debut);
}

std::vector<std::u16string> ConstruitListeScat(const std::u16string &texte)
{
    std::vector<std::u16string> liste;
    std::u16string entree;
    size_t i = 0;
    // The index runs one step past the last character, so that the final entry is stored even
    // without a closing "]". "doo, bee; dah]" gives "doo, bee" and "dah".
    for (;; i++) {
        const Boolean fin = i >= texte.size() || texte[i] == ']';
        if (fin || texte[i] == ';') {
            // An entry of nothing but spaces sings nothing: it is left out.
            entree = SansEspacesAutour(entree);
            if (!entree.empty())
                liste.push_back(entree);
            entree.clear();
            if (fin)
                break;
        } else
            entree += texte[i];
    }
    if (liste.empty())
        liste.push_back(u"La");
    return liste;
}

std::u16string ChoisitSyllabeScat(const std::vector<std::u16string> &liste, int16_t hauteur)
{
    static const uint8_t kDegres[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
    if (liste.empty())
        return std::u16string();
    // In C++ the remainder of a negative number is negative; adding 12 brings it back into range,
    // so -1 becomes 11.
    size_t p = (size_t)(((hauteur % 12) + 12) % 12);
    // Short lists are indexed by scale degree, longer ones by semitone: pitch 61 takes entry 0
    // from a list of seven and entry 1 from a list of twelve.
    if (liste.size() < 8)
        p = kDegres[p];
    if (liste.size() == 1)
        p = 0;
    // A list may be shorter than the index needs. With three entries, a G (degree 4) gets no
    // syllable.
    if (p >= liste.size())
        return std::u16string();
    const std::u16string &entree = liste[p];
    // There is one more alternative than there are commas, so "doo, bee" counts two.
    int32_t nb = 1;
    for (char16_t c : entree)
        nb += c == ',';
    int32_t r = RandomEntre(0, nb);
    size_t debut = 0;
    // Steps over r commas. A failed search gives npos, and npos + 1 wraps to 0, so a draw beyond
    // the last comma falls back to the first alternative.
    for (; r > 0; r--)
        debut = entree.find(u',', debut) + 1;
    size_t fin = entree.find(u',', debut);
    if (fin == std::u16string::npos)
        fin = entree.size();
    return SansEspacesAutour(entree.substr(debut, fin - debut));
}

// UTF-8 to 16-bit text; a broken sequence gives one "?".
static std::u16string Utf16(const std::string &o)
{
    std::u16string t;
    for (size_t i = 0; i < o.size();) {
        const uint8_t c = (uint8_t)o[i];
        uint32_t u = c;
        // n is the number of continuation bytes the lead byte announces; 4 marks a byte that
        // cannot begin a character.
        size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
        // The whole sequence must fit in the text before its bytes are read. On failure only one
        // byte is passed over, so a valid character right behind it is still found.
        if (n == 4 || i + n >= o.size() + (n ? 0 : 1)) {
            t += u'?';
            i++;
            continue;
        }
        // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for n = 1, 2 or 3.
        if (n)
            u = c & (0x3F >> n);
        Boolean bon = true;
        for (size_t k = 1; k <= n; k++) {
            const uint8_t s = (uint8_t)o[i + k];
            bon = bon && (s & 0xC0) == 0x80;
            u = (u << 6) | (s & 0x3F);
        }
        if (!bon) {
            t += u'?';
            i++;
            continue;
        }
        i += n + 1;
        // Characters beyond 16 bits become a surrogate pair: U+1D11E gives D834 and DD1E.
        if (u >= 0x10000) {
            u -= 0x10000;
            t += (char16_t)(0xD800 + (u >> 10));
            t += (char16_t)(0xDC00 + (u & 0x3FF));
        } else
            t += (char16_t)u;
    }
    return t;
}

void LitTexteFaSoLa(const std::string &texte, std::u16string table[kNbSyllabesFaSoLa])
{
    for (int16_t k = 0; k < kNbSyllabesFaSoLa; k++)
        table[k].clear();
    const std::u16string t = Utf16(texte);
    int16_t rang = 0;
    size_t i = 0;
    while (i < t.size() && rang < kNbRangsFaSoLa) {
        size_t fin = i;
        // Either line-end character closes a line. The pair "\r\n" therefore yields an empty line
        // in between, which is skipped below without using up a row.
        while (fin < t.size() && t[fin] != '\r' && t[fin] != '\n')
            fin++;
        // A line holds at most 254 characters; the rest of it is dropped.
        const std::u16string ligne = t.substr(i, std::min<size_t>(fin - i, 254));
        i = fin + 1;
        // The test covers every character that sorts below "$", so a line beginning with a space
        // or a tab is passed over as well as one beginning with "#".
        if (ligne.empty() || ligne[0] < '$')
            continue;
        int16_t degre = 0;
        for (size_t c = 0; c < ligne.size() && degre < kNbDegresFaSoLa;) {
            while (c < ligne.size() && (ligne[c] == ' ' || ligne[c] == '\t'))
                c++;
            const size_t debut = c;
            while (c < ligne.size() && ligne[c] != ' ' && ligne[c] != '\t')
                c++;
            // Trailing blanks leave c equal to debut; without this test they would store an empty
            // word and use up a degree.
            if (c > debut)
                table[rang * kNbDegresFaSoLa + degre++] = ligne.substr(debut, std::min<size_t>(c - debut, 31));
        }
        if (degre < kNbDegresFaSoLa)
            Collapse("Not enough data in file %s line %d", kNomFichierFaSoLa, rang);
        // A short row still counts; otherwise the following rows would move up and serve the wrong
        // mode or alteration.
        rang++;
    }
}

Boolean LitFichierFaSoLa(std::u16string table[kNbSyllabesFaSoLa])
{
    // Cleared before the file is opened, so every failing return leaves an empty table and not the
    // previous contents.
    for (int16_t k = 0; k < kNbSyllabesFaSoLa; k++)
        table[k].clear();
    FILE *f = OuvreFichierDonneesVoix(kNomFichierFaSoLa, "rb");
    if (!f) {
        Collapse("Can't find '%s'", kNomFichierFaSoLa);
        return false;
    }
    std::string texte;
    char tampon[4096];
    size_t n;
    while ((n = fread(tampon, 1, sizeof tampon, f)) > 0)
        texte.append(tampon, n);
    // The error state must be read before the file is closed. It tells a failed read from the
    // normal end, as fread returns 0 for both.
    const Boolean lu = !ferror(f);
    fclose(f);
    if (!lu) {
        Collapse("Can't find '%s'", kNomFichierFaSoLa);
        return false;
    }
    LitTexteFaSoLa(texte, table);
    return true;
}

int16_t RangFaSoLa(uint16_t mode, Boolean alterations, int16_t alteration)
{
    // Mode 1 uses rows 0 to 2 and the other modes rows 3 to 6. Without sung accidentals the
    // alteration is ignored, so mode 1 falls back to its natural row and the others to row 3.
    if (mode == 1) {
        if (!alterations || alteration == 0)
            return 0;
        return alteration > 0 ? 1 : 2;
    }
    if (!alterations)
        return 3;
    return alteration == 0 ? 4 : alteration > 0 ? 5 : 6;
}

std::u16string SyllabeFaSoLa(const std::u16string table[kNbSyllabesFaSoLa], uint16_t mode, Boolean alterations,
                             int16_t degre, int16_t alteration)
{
    if (degre < 0 || degre >= kNbDegresFaSoLa)
        return std::u16string();
    // Works on a copy, so the capital never reaches the table. Only a to z are changed here.
    std::u16string s = table[RangFaSoLa(mode, alterations, alteration) * kNbDegresFaSoLa + degre];
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z')
        s[0] = (char16_t)(s[0] - 'a' + 'A');
    return s;
}

uint16_t GetOptionFaSoLaPortee(PorteeHdl portee)
{
    if (!portee || !*portee || !(*portee)->donneesExtra)
        return 0;
    int32_t taille = 0;
    // The first call asks for the size alone. An item that is missing or not exactly 2 bytes long
    // counts as no option, so the second call cannot write past the two-byte buffer.
    if (GetCollectionItem((*portee)->donneesExtra, kTagOptionFaSoLa, 1, &taille, nullptr) != noErr || taille != 2)
        return 0;
    uint8_t o[2] = {0, 0};
    GetCollectionItem((*portee)->donneesExtra, kTagOptionFaSoLa, 1, &taille, o);
    return (uint16_t)((o[0] << 8) | o[1]);
}

Boolean SetOptionFaSoLaPortee(PorteeHdl portee, uint16_t option)
{
    if (!portee || !*portee)
        return false;
    // Option 0 is stored as the absence of the item, which is how the reader reports it. Removing
    // an item that was never there also succeeds.
    if (!option) {
        if ((*portee)->donneesExtra)
            RemoveCollectionItem((*portee)->donneesExtra, kTagOptionFaSoLa, 1);
        return true;
    }
    if (!(*portee)->donneesExtra) {
        Collection c = NewCollection();
        if (!c)
            return false;
        (*portee)->donneesExtra = c;
    }
    // Big-endian, like the rest of the score file.
    const uint8_t o[2] = {(uint8_t)(option >> 8), (uint8_t)option};
    // An item with the same tag and number is replaced, so setting the option again leaves a
    // single item.
    return AddCollectionItem((*portee)->donneesExtra, kTagOptionFaSoLa, 1, 2, o) == noErr;
}

// 16-bit text to UTF-8, lone surrogates as "?".
static std::string Utf8(const std::u16string &t)
{
    std::string o;
    for (size_t i = 0; i < t.size(); i++) {
        uint32_t u = t[i];
        // A high surrogate followed by a low one is joined into one character, and the increment
        // inside the expression consumes the second half: D834 DD1E becomes U+1D11E.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] < 0xE000)
            u = 0x10000 + ((u - 0xD800) << 10) + (t[++i] - 0xDC00);
        else if (u >= 0xD800 && u < 0xE000)
            u = '?';
        if (u < 0x80)
            o += (char)u;
        else if (u < 0x800) {
            o += (char)(0xC0 | (u >> 6));
            o += (char)(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            o += (char)(0xE0 | (u >> 12));
            o += (char)(0x80 | ((u >> 6) & 0x3F));
            o += (char)(0x80 | (u & 0x3F));
        } else {
            o += (char)(0xF0 | (u >> 18));
            o += (char)(0x80 | ((u >> 12) & 0x3F));
            o += (char)(0x80 | ((u >> 6) & 0x3F));
            o += (char)(0x80 | (u & 0x3F));
        }
    }
    return o;
}

// Whether note i ends a tie: a note of the same pitch tied to it, ending
// where it starts.
static Boolean FinitLiaison(PorteeHdl portee, int32_t i)
{
    const EltPortee *e = (const EltPortee *)*(*portee)->elements;
    const uint32_t t = GetTempsElement(portee, i);
    int32_t k = i - 1;
    // Steps back over the notes that start together with note i, so the search begins at the
    // previous start time. This relies on the elements being in time order.
    while (k >= 0 && GetTempsElement(portee, k) == t)
        k--;
    if (k < 0)
        return false;
    const uint32_t debut = GetTempsElement(portee, k);
    // Only the notes sharing that previous start time are examined. A tied note of the same pitch
    // at 960 lasting 480 ends a tie at 1440, but not at 1500.
    for (; k >= 0 && GetTempsElement(portee, k) == debut; k--)
        if ((e[k].drapeaux & kDrapeauLie) && e[k].hauteur == e[i].hauteur && debut + e[k].duree == t)
            return true;
    return false;
}

static void MajusculeInitiale(std::u16string *s)
{
    if (s->empty())
        return;
    char16_t &c = (*s)[0];
    // Covers a to z and the accented Latin-1 letters, whose capitals also lie 0x20 lower: é (E9)
    // becomes É (C9). F7 is the division sign and has no capital.
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        c = (char16_t)(c - 0x20);
}

void GenereParolesFaSoLa(PorteeHdl portee, int16_t langue, Boolean fasola, const std::u16string *scat)
{
    (void)langue;
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition || !(*portee)->ligneParolesPresente)
        return;
    std::vector<std::u16string> liste;
    if (scat)
        liste = ConstruitListeScat(*scat);
    std::u16string table[kNbSyllabesFaSoLa];
    const uint16_t mode = GetOptionFaSoLaPortee(portee);
    const Boolean alterations = Prefs.CantolinChanteAlterationFasola != 0;
    // The result is not needed: after a failure the table is empty, so each note that has a degree
    // writes only its space.
    if (fasola)
        LitFichierFaSoLa(table);
    // Declared outside the bar loop so that a note without a degree can repeat the last syllable
    // even across a bar line.
    std::u16string syllabe;
    std::vector<PositionSyllabe> slots(kMaxPositionsSyllabes);
    for (int16_t m = 0; m < (*partition)->nbMesures; m++) {
        std::u16string texte;
        const int16_t nb = GetSlotsParolesMesure(slots.data(), portee, m, false);
        const uint32_t debutMesure = GetDebutMesure(partition, m);
        for (int16_t k = 0; k < nb; k++) {
            if ((*portee)->nbElements <= 0)
                break;
            // Slot times count from the start of the bar, while elements are looked up by absolute
            // time.
            int32_t i = GetElementAuTemps(portee, debutMesure + slots[(size_t)k].temps);
            if (i < 0 || i >= (*portee)->nbElements)
                continue;
            // A chord is sung on its first note.
            while (i > 0 && (((const EltPortee *)*(*portee)->elements)[i - 1].drapeaux & 1))
                i--;
            const EltPortee *e = (const EltPortee *)*(*portee)->elements + i;
            // A rest has a negative pitch. It and a tie's end still write a space, which keeps the
            // later syllables in step with their slots.
            if (e->hauteur < 0 || FinitLiaison(portee, i)) {
                texte += u' ';
                continue;
            }
            // The note-name flag takes precedence: a scat text is used only when the flag is off.
            if (!fasola && !scat) {
                texte += u"La ";
                continue;
            }
            if (fasola) {
                int16_t degre = -1, alteration = 0, octave = 0;
                if (GetDegreElement(portee, i, &degre, &alteration, &octave) && degre >= 0 &&
                    degre < kNbDegresFaSoLa) {
                    syllabe = table[RangFaSoLa(mode, alterations, alteration) * kNbDegresFaSoLa + degre];
                }
            } else
                syllabe = ChoisitSyllabeScat(liste, e->hauteur);
            MajusculeInitiale(&syllabe);
            texte += syllabe;
            texte += u' ';
        }
        // Written once per bar after all its slots, also when no slot produced any text.
        SetTexteElementPortee(portee, m, 0, 1, Utf8(texte).c_str(), nullptr);
    }
}
