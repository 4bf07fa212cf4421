// Name translation dictionaries (see BreDictionnaires.h).
#include "BreDictionnaires.h"

#include "BreDossiers.h"
#include "BreLangue.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "Paths.h"
#include "StandardFile.h"
#include "UnicodeInput.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <unordered_map>
#include <vector>

namespace {

// Turns names into the interface language through dictionaries of source and target pairs. A
// "source=target" line is split into singular and plural forms and stored as one record at the end
// of a handle. Translation cuts a text at hyphens, then at bytes that cannot belong to a name,
// then matches the longest run of words it can; it does so once per form and keeps the form that
// matched more. Lookups go through an index kept beside each handle, which must be dropped before
// the handle is. The global dictionary is cached together with its language, and the translating
// calls return one shared buffer.
const OSType kTagDico = TELO_FOURCC('D', 'i', 'c', 'o');
const char kFichierGlobal[] = "DICT_Global.txt";
// A longer line is cut here and its remainder is read as a line of its own.
const size_t kLongueurLigneMax = 2047;

Dictionnaire sGlobal = nullptr;
// The language sGlobal was built for; it counts only while sGlobal is not null.
int16_t sLangueGlobal = -2;
// The next translation overwrites it, so a caller that needs two results at once must copy the
// first.
char sResultat[kTailleTraduction];

// The two names of each language's section, by interface language number.
const char *const kSections[kNbLanguesKit][2] = {
    {"FRANCAIS", "FRENCH"},   {"ANGLAIS", "ENGLISH"},   {"ITALIEN", "ITALIAN"},
    {"ALLEMAND", "GERMAN"},   {"ESPAGNOL", "SPANISH"},  {"JAPONAIS", "JAPANESE"},
    {"PORTUGAIS", "PORTUGUESE"}, {"NEERLANDAIS", "DUTCH"}, {"ARABE", "ARABIC"},
};

// -1 when the line names no language, else the language's number.
int LangueSection(const std::string &ligne)
{
    // The row number is compared with the interface language, so the rows must keep that order.
    // The whole line must match in capitals: a trailing blank makes it an ordinary line.
    for (int i = 0; i < kNbLanguesKit; i++)
        if (ligne == kSections[i][0] || ligne == kSections[i][1])
            return i;
    return -1;
}

// Bytes from 0x80 up count as letters, so a UTF-8 character of several bytes is not cut in the
// middle.
bool OctetLettre(unsigned char c) { return isalnum(c) || c == '@' || c >= 0x80; }
// The bytes of a segment: a name is cut at every other byte.
bool OctetMot(unsigned char c) { return OctetLettre(c) || c == ' ' || c == '-'; }

// No count is stored beside the records: a handle of 120 bytes holds 3 entries of 40.
int32_t NbEntrees(Dictionnaire d) { return d ? (int32_t)(GetHandleSize(d) / (Size)sizeof(EntreeDico)) : 0; }
// The pointer must be fetched again after an entry is appended, since growing a handle may move
// its block.
EntreeDico *Entrees(Dictionnaire d) { return d ? (EntreeDico *)*d : nullptr; }

// An empty string still gets a one-byte block, so null means only that memory ran out.
char *Duplique(const std::string &s)
{
    char *p = (char *)NewPtrMem((Size)s.size() + 1, kTagDico);
    if (p)
        memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

// Accepts an entry filled in part: null strings are skipped, and freed ones become null.
void LibereEntree(EntreeDico *e)
{
    for (char **s : {&e->sourceSingulier, &e->sourcePluriel, &e->cibleSingulier, &e->ciblePluriel})
        if (*s) {
            DisposePtrMem((Ptr)*s);
            *s = nullptr;
        }
}

// --- translation -----------------------------------------------------------

struct EtatForme {
    bool veutJoindre = false; // the previous entry's source ended with a star
    // Both this and tab come from the last entry found; a word without an entry leaves them as
    // they were.
    bool precedentF3 = false;
    bool tab = false;
    long position = -1; // where the previous piece starts, -1 none
};

// Appends, or joins in front of the previous piece, one translated piece.
void AjouteMotTraduit(std::string &tampon, EtatForme &etat, const std::string &mot, bool joint, bool tab,
                      unsigned char suivant)
{
    if (joint) {
        // The tab is only a marker: TraduitForme drops bytes below 32, so pieces parted by a tab
        // end up glued together. At the end of a segment suivant is 0 and a blank is used.
        const char separateur = tab ? '\t' : (suivant >= 32 && suivant <= 127 ? (char)suivant : ' ');
        const size_t ici = etat.position < 0 ? 0 : (size_t)etat.position;
        tampon.insert(ici, mot + separateur);
        // The position does not move past the inserted piece, which thus becomes the previous one:
        // "Grand Piano" with position 6 and a joined "Vieux" gives "Grand Vieux Piano", still at
        // 6.
        if (etat.position < 0)
            etat.position = 0;
        return;
    }
    if (!tampon.empty())
        tampon += tab ? '\t' : ' ';
    // Taken after the separator is added, so that a later join lands between the separator and
    // this piece.
    etat.position = (long)tampon.size();
    tampon += mot;
}

// The entries of a dictionary by their sources, lower-cased, for each form:
// the translation looks every shrinking candidate up, and a dictionary of
// thousands of entries is too long to read through each time. Built on the
// first lookup after the dictionary grew; forgotten when it is freed.
struct IndexDico {
    // No entry count equals -1, so a new index is filled at its first use.
    int32_t nombre = -1;
    // Slot 0 is the singular, slot 1 the plural; the entry numbers under one source rise in
    // dictionary order.
    std::unordered_map<std::string, std::vector<int32_t>> formes[2];
};
std::unordered_map<Handle, IndexDico> sIndex;

// Works byte by byte: in the C locale only ASCII letters change, so an accented letter has to be
// written with the same case in the dictionary and in the name.
std::string Minuscules(const char *texte, size_t n)
{
    std::string s(texte, n);
    for (char &c : s)
        c = (char)tolower((unsigned char)c);
    return s;
}

// The entry count is the only sign of change. That is enough while entries are only appended; code
// that edits a source in place would also have to drop the index.
const IndexDico &Index(Dictionnaire d)
{
    IndexDico &x = sIndex[d];
    const int32_t n = NbEntrees(d);
    if (x.nombre == n)
        return x;
    x.nombre = n;
    for (auto &f : x.formes)
        f.clear();
    const EntreeDico *e = Entrees(d);
    for (int32_t i = 0; i < n; i++)
        for (int pluriel = 0; pluriel < 2; pluriel++) {
            const char *source = pluriel ? e[i].sourcePluriel : e[i].sourceSingulier;
            // An entry with an empty source is left out, so it matches nothing.
            if (source && source[0])
                x.formes[pluriel][Minuscules(source, strlen(source))].push_back(i);
        }
    return x;
}

// The entry whose source of that form equals the candidate, the last one
// in dictionary order; null when none.
const EntreeDico *Cherche(Dictionnaire d, const char *candidat, size_t n, bool pluriel)
{
    // Leaving here also keeps a null or empty dictionary from getting a slot in sIndex.
    if (NbEntrees(d) == 0)
        return nullptr;
    const IndexDico &x = Index(d);
    const auto trouve = x.formes[pluriel ? 1 : 0].find(Minuscules(candidat, n));
    if (trouve == x.formes[pluriel ? 1 : 0].end())
        return nullptr;
    const EntreeDico *e = Entrees(d);
    // Read backwards, so a later line overrides an earlier one. An entry with no target in this
    // form, or whose singular target is "-", is passed over and an earlier entry with the same
    // source may still answer.
    for (auto i = trouve->second.rbegin(); i != trouve->second.rend(); ++i) {
        const char *cible = pluriel ? e[*i].ciblePluriel : e[*i].cibleSingulier;
        if (!cible || !cible[0])
            continue;
        if (e[*i].cibleSingulier && strcmp(e[*i].cibleSingulier, "-") == 0)
            continue;
        // Points into the handle's block, so it must be used before the dictionary grows.
        return &e[*i];
    }
    return nullptr;
}

// One segment (word bytes only) translated for one form.
std::string TraduitSegment(const std::string &segment, Dictionnaire d, bool pluriel, int32_t *apparies)
{
    std::string tampon;
    EtatForme etat;
    size_t i = 0;
    const size_t n = segment.size();
    // Blanks that open a segment (after a comma, a bracket) stay in front.
    std::string devant;
    while (i < n && segment[i] == ' ')
        devant += segment[i++];
    char dernierSeparateur = 0;
    // For "grand piano solo" the lookups are "grand piano solo", "grand piano", then "grand". If
    // all fail, "grand" is copied as it is and the search starts again at "piano".
    while (i < n) {
        // Longest match: the whole rest, then a word less each time.
        size_t longueur = n - i;
        const EntreeDico *trouve = nullptr;
        while (longueur > 0) {
            while (longueur > 0 && segment[i + longueur - 1] == ' ')
                longueur--;
            if (longueur == 0)
                break;
            trouve = Cherche(d, segment.c_str() + i, longueur, pluriel);
            if (trouve)
                break;
            // Drops the last word; the blanks before it go at the top of the loop.
            while (longueur > 0 && segment[i + longueur - 1] != ' ')
                longueur--;
        }
        if (trouve) {
            std::string cible = pluriel ? trouve->ciblePluriel : trouve->cibleSingulier;
            // The target takes the case of the source's first letter, whatever the dictionary
            // holds. Cherche returns no entry with an empty target, so cible[0] exists.
            if (isupper((unsigned char)segment[i]))
                cible[0] = (char)toupper((unsigned char)cible[0]);
            else
                cible[0] = (char)tolower((unsigned char)cible[0]);
            bool joint, tab;
            // With "acoustic *=* acoustique" and "guitar=guitare", "Acoustic guitar" first gives
            // "Acoustique" and sets veutJoindre; "guitare" then goes in front, and the final
            // capital makes "Guitare Acoustique". An entry with f2 refuses this move.
            if (etat.veutJoindre && !trouve->f2) {
                joint = true;
                tab = etat.tab;
            } else if (trouve->f0) {
                // Such an entry moves itself in front of the previous piece, unless that piece's
                // f3 asks to be followed directly.
                joint = !etat.precedentF3;
                tab = joint ? trouve->f4 != 0 : etat.tab;
            } else {
                joint = false;
                tab = etat.precedentF3 ? etat.tab : trouve->f4 != 0;
            }
            const unsigned char suivant = i + longueur < n ? (unsigned char)segment[i + longueur] : 0;
            AjouteMotTraduit(tampon, etat, cible, joint, tab, suivant);
            etat.veutJoindre = trouve->f1 != 0;
            etat.precedentF3 = trouve->f3 != 0;
            etat.tab = trouve->f4 != 0;
            *apparies += (int32_t)longueur;
        } else {
            // No entry starts at this word: it is copied unchanged up to the next blank, but still
            // moves in front if the previous entry asked for it.
            longueur = 0;
            while (i + longueur < n && segment[i + longueur] != ' ')
                longueur++;
            const unsigned char suivant = i + longueur < n ? (unsigned char)segment[i + longueur] : 0;
            AjouteMotTraduit(tampon, etat, segment.substr(i, longueur), etat.veutJoindre, etat.tab, suivant);
            etat.veutJoindre = false;
        }
        i += longueur;
        // A run of blanks shrinks to one, since AjouteMotTraduit puts its own separator between
        // pieces. Only a blank that closes the segment is given back below, so "Piano (" keeps its
        // gap.
        dernierSeparateur = 0;
        while (i < n && segment[i] == ' ')
            dernierSeparateur = segment[i++];
    }
    if (dernierSeparateur)
        tampon += dernierSeparateur;
    // Done before the opening blanks are put back, so the capital falls on a letter. It applies to
    // a segment without a match too.
    if (!tampon.empty() && islower((unsigned char)tampon[0]))
        tampon[0] = (char)toupper((unsigned char)tampon[0]);
    return devant + tampon;
}

std::string TraduitForme(const std::string &texte, Dictionnaire d, bool pluriel, int32_t *apparies)
{
    std::string r;
    // The names are already in English, so for language 1 the segments pass unchanged and no byte
    // counts as matched.
    const bool anglais = GetLangueInterface() == 1;
    size_t i = 0;
    // The index may equal the size: after a closing separator one last empty segment is read and
    // the loop ends.
    while (i <= texte.size()) {
        size_t fin = i;
        while (fin < texte.size() && OctetMot((unsigned char)texte[fin]))
            fin++;
        const std::string segment = texte.substr(i, fin - i);
        if (!segment.empty())
            r += anglais ? segment : TraduitSegment(segment, d, pluriel, apparies);
        if (fin >= texte.size())
            break;
        r += texte[fin];
        i = fin + 1;
    }
    std::string propre;
    // This is where the tab markers vanish: "Klavier", a tab and "stuhl" become "Klavierstuhl".
    for (unsigned char c : r)
        if (c >= 32)
            propre += (char)c;
    while (!propre.empty() && propre.back() == ' ')
        propre.pop_back();
    return propre;
}

// An empty pair "{}" anywhere in the text picks the second choice of each group: "Voix{} vert{/e}"
// gives "Voix verte", while "Piano vert{/e}" gives "Piano vert". A group without a slash is kept
// only when that pair is present.
std::string Substitue(const std::string &t)
{
    const bool vide = t.find("{}") != std::string::npos;
    std::string r;
    for (size_t i = 0; i < t.size(); i++) {
        if (t[i] != '{') {
            r += t[i];
            continue;
        }
        const size_t fin = t.find('}', i);
        // A brace that is not closed is copied with all that follows it.
        if (fin == std::string::npos) {
            r += t.substr(i);
            break;
        }
        const std::string groupe = t.substr(i + 1, fin - i - 1);
        const size_t barre = groupe.find('/');
        if (barre != std::string::npos)
            r += vide ? groupe.substr(barre + 1) : groupe.substr(0, barre);
        else if (vide)
            r += groupe;
        i = fin;
    }
    return r;
}

std::string Traduit(const std::string &texte, Dictionnaire d, bool substitue)
{
    // Each side of the first hyphen is translated alone, and the right side is split again at its
    // next hyphen. One byte beside the hyphen that is no letter is set aside, because TraduitForme
    // would strip the blank before the hyphen in "Piano - Bass".
    const size_t tiret = texte.find('-');
    if (tiret != std::string::npos) {
        std::string gauche = texte.substr(0, tiret), droite = texte.substr(tiret + 1);
        std::string apresGauche, apresTiret;
        if (!gauche.empty() && !OctetLettre((unsigned char)gauche.back())) {
            apresGauche = gauche.back();
            gauche.pop_back();
        }
        if (!droite.empty() && !OctetLettre((unsigned char)droite[0])) {
            apresTiret = droite[0];
            droite.erase(0, 1);
        }
        // Braces are substituted within each part, so a "{}" on one side does not affect the
        // other.
        return Traduit(gauche, d, substitue) + apresGauche + "-" + apresTiret + Traduit(droite, d, substitue);
    }
    // A text of two bytes is translated only if its second byte is 65 to 127: "Hi" is, "A1" is
    // not.
    if (texte.size() < 3 && !(texte.size() == 2 && (unsigned char)texte[1] >= 65 && (unsigned char)texte[1] <= 127))
        return texte;
    int32_t nSingulier = 0, nPluriel = 0;
    const std::string singulier = TraduitForme(texte, d, false, &nSingulier);
    const std::string pluriel = TraduitForme(texte, d, true, &nPluriel);
    // With "piano[s|]=Klavier[e|]", "Pianos" matches 0 bytes as a singular and 6 as a plural, so
    // "Klaviere" wins. A tie goes to the singular.
    std::string r = nPluriel > nSingulier ? pluriel : singulier;
    // Happens when only blanks or control bytes were there; the text then comes back as it was.
    if (r.empty())
        r = !pluriel.empty() ? pluriel : texte;
    if (substitue && !r.empty())
        r = Substitue(r);
    return r;
}

const char *Resultat(const std::string &r)
{
    size_t n = r.size();
    if (n >= sizeof sResultat) {
        n = sizeof sResultat - 1;
        // If the first byte dropped continues a UTF-8 character, step back to that character's
        // first byte so that it is dropped whole.
        while (n > 0 && ((unsigned char)r[n] & 0xC0) == 0x80)
            n--;
    }
    memcpy(sResultat, r.data(), n);
    sResultat[n] = 0;
    return sResultat;
}

void ConstruitGlobal()
{
    const int16_t langue = GetLangueInterface();
    if (sGlobal && langue == sLangueGlobal)
        return;
    LibereDictionnaire(sGlobal);
    // Asks for the empty dictionary: asking for the copy would call this function again.
    sGlobal = CopieDictionnaireGlobal(false);
    sLangueGlobal = langue;
    char chemin[kTeloMaxFolderPath + 64];
    // The size passed leaves out 16 bytes, so the file name and its terminator still fit. If the
    // file cannot be read, the empty dictionary stays cached and no word matches.
    if (sGlobal && GetCheminDossier(kDosData, chemin, sizeof chemin - sizeof kFichierGlobal)) {
        strcat(chemin, kFichierGlobal);
        LitSectionDico(chemin, sGlobal);
    }
}

} // namespace

void LitMoitieEntreeDico(const char *texte, char *singulier, char *pluriel, Boolean *etoileAvant,
                         Boolean *etoileApres, Boolean *contreTexte)
{
    std::string t = texte ? texte : "";
    *etoileAvant = *etoileApres = *contreTexte = false;
    if (!t.empty() && t[0] == '*') {
        *etoileAvant = true;
        // A star followed by a blank loses both; a star written against the text sets contreTexte,
        // which for a target becomes f4.
        if (t.size() > 1 && t[1] == ' ')
            t.erase(0, 2);
        else {
            t.erase(0, 1);
            *contreTexte = true;
        }
    }
    if (!t.empty() && t.back() == '*') {
        *etoileApres = true;
        t.pop_back();
        if (!t.empty() && t.back() == ' ')
            t.pop_back();
        else
            *contreTexte = true;
    }
    std::string s, p;
    // Text outside brackets goes to both forms: "stud[ies|y]" gives the singular "study" and the
    // plural "studies". A group without a bar goes to the plural only, and one left open runs to
    // the end of the text.
    for (size_t i = 0; i < t.size(); i++) {
        if (t[i] != '[') {
            s += t[i];
            p += t[i];
            continue;
        }
        const size_t fin = t.find(']', i);
        const std::string groupe = t.substr(i + 1, fin == std::string::npos ? std::string::npos : fin - i - 1);
        const size_t barre = groupe.find('|');
        p += groupe.substr(0, barre);
        if (barre != std::string::npos)
            s += groupe.substr(barre + 1);
        if (fin == std::string::npos)
            break;
        i = fin;
    }
    snprintf(singulier, kTailleTraduction, "%s", s.c_str());
    snprintf(pluriel, kTailleTraduction, "%s", p.c_str());
}

Boolean AjouteEntreeDico(Dictionnaire dico, const char *ligne)
{
    const char *egal = ligne ? strchr(ligne, '=') : nullptr;
    if (!dico || !egal)
        return false;
    const std::string source(ligne, (size_t)(egal - ligne));
    char ss[kTailleTraduction], sp[kTailleTraduction], cs[kTailleTraduction], cp[kTailleTraduction];
    Boolean sAvant, sApres, sContre, cAvant, cApres, cContre;
    LitMoitieEntreeDico(source.c_str(), ss, sp, &sAvant, &sApres, &sContre);
    LitMoitieEntreeDico(egal + 1, cs, cp, &cAvant, &cApres, &cContre);
    EntreeDico e;
    // Zeroes the reserved bytes as well, as the record is stored whole.
    memset(&e, 0, sizeof e);
    // Each flag pairs the stars of both sides: "acoustic *=* acoustique" has one after the source
    // and one before the target, so only f1 is set.
    e.f0 = sAvant && cApres;
    e.f1 = sApres && cAvant;
    e.f2 = sAvant && !sApres && cAvant;
    e.f3 = sApres && !sAvant && cApres;
    e.f4 = cContre;
    e.sourceSingulier = Duplique(ss);
    e.sourcePluriel = Duplique(sp);
    e.cibleSingulier = Duplique(cs);
    e.ciblePluriel = Duplique(cp);
    // All or nothing: the strings belong to the dictionary only once the record is appended, and
    // until then a failure frees them here.
    if (!e.sourceSingulier || !e.sourcePluriel || !e.cibleSingulier || !e.ciblePluriel ||
        !TeloAppendPtrToHandle(&e, dico, sizeof e)) {
        LibereEntree(&e);
        return false;
    }
    return true;
}

void LitSectionDicoTexte(const char *texte, int32_t longueur, Dictionnaire dico)
{
    if (!texte || !dico)
        return;
    const int16_t langue = GetLangueInterface();
    bool dedans = false;
    int32_t i = 0;
    while (i < longueur) {
        std::string ligne;
        while (i < longueur && ligne.size() < kLongueurLigneMax) {
            const unsigned char c = (unsigned char)texte[i];
            // A tab ends a line too. CR LF ends two lines, the second one empty and skipped below.
            if (c >= 1 && c <= 13)
                break;
            ligne += (char)c;
            i++;
        }
        // A line cut for its length stopped on a byte of its text, which must not be skipped.
        if (i < longueur && ligne.size() < kLongueurLigneMax)
            i++; // the end of the line
        if (ligne.empty())
            continue;
        const int section = LangueSection(ligne);
        if (section >= 0) {
            // The name of another language closes the section; the right name may open it again
            // further on.
            dedans = section == langue;
            continue;
        }
        if (dedans && ligne.find('=') != std::string::npos)
            AjouteEntreeDico(dico, ligne.c_str());
    }
}

Boolean LitSectionDico(const char *chemin, Dictionnaire dico)
{
    FILE *f = chemin ? fopen(chemin, "rb") : nullptr;
    if (!f)
        return false;
    int32_t longueur = 0;
    EncodedStr texte = LoadEncodedTextFile(f, kTeloCharsetDetect, kTeloCharsetUTF8, &longueur);
    fclose(f);
    // An empty file gives no text and a length of 0, which counts as read.
    if (!texte)
        return longueur == 0;
    LitSectionDicoTexte((const char *)texte, longueur, dico);
    DisposeEncodedStr(texte);
    return true;
}

Boolean EstFichierDictionnaire(const char *nom)
{
    const size_t n = nom ? strlen(nom) : 0;
    // The prefix and the extension take 9 bytes, so the length test keeps them from sharing any
    // and keeps nom + n - 4 inside the string.
    return n > 8 && strncasecmp(nom, "DICT_", 5) == 0 && strcasecmp(nom + n - 4, ".TXT") == 0;
}

static void AjouteDossier(Dictionnaire dico, const std::string &dossier, int profondeur)
{
    // Bounds the recursion, for instance on folders that lead back to themselves.
    if (profondeur > 32)
        return;
    TeloFindFileRec r;
    memset(&r, 0, sizeof r);
    r.recordSize = kTeloFindFileRecordSize;
    std::string motif = dossier + "*.*";
    // Each level has its own search record, so the outer search resumes after a sub-folder. The
    // order of reading matters: the last file read wins for a source they share.
    for (Boolean encore = TeloFindFirstFile(motif.c_str(), &r); encore; encore = TeloFindNextFile(&r)) {
        if (r.foundAttributes & kTeloAttrFolder)
            AjouteDossier(dico, dossier + r.name + "/", profondeur + 1);
        else if (EstFichierDictionnaire(r.name))
            LitSectionDico((dossier + r.name).c_str(), dico);
    }
    TeloFindClose(&r);
}

void AjouteDictionnairesDossier(Dictionnaire dico)
{
    char courant[kTeloMaxFolderPath + 2];
    if (!dico || !GetNomCheminCourant(courant))
        return;
    std::string dossier = courant;
    // AjouteDossier adds names straight after the folder, so the slash must be there.
    if (dossier.empty() || dossier.back() != '/')
        dossier += '/';
    PushPath("AjouteDictionnairesDossier");
    AjouteDossier(dico, dossier, 0);
    PopPath("AjouteDictionnairesDossier");
}

Dictionnaire CopieDictionnaireGlobal(Boolean copie)
{
    if (!copie)
        return NewHandleMem(0, kTagDico);
    ConstruitGlobal();
    Dictionnaire d = NewHandleMem(0, kTagDico);
    if (!d || !sGlobal)
        return d;
    for (int32_t i = 0; i < NbEntrees(sGlobal); i++) {
        // The record is copied first, then each of its pointers is replaced, so neither dictionary
        // frees the other's strings.
        EntreeDico e = Entrees(sGlobal)[i];
        e.sourceSingulier = Duplique(e.sourceSingulier);
        e.sourcePluriel = Duplique(e.sourcePluriel);
        e.cibleSingulier = Duplique(e.cibleSingulier);
        e.ciblePluriel = Duplique(e.ciblePluriel);
        // The copy stops at the first failure, but the entries already appended stay usable.
        if (!e.sourceSingulier || !e.sourcePluriel || !e.cibleSingulier || !e.ciblePluriel ||
            !TeloAppendPtrToHandle(&e, d, sizeof e)) {
            LibereEntree(&e);
            break;
        }
    }
    return d;
}

int32_t GetNbEntreesDico(Dictionnaire dico) { return NbEntrees(dico); }

void LibereDictionnaire(Dictionnaire dico)
{
    if (!dico)
        return;
    for (int32_t i = 0; i < NbEntrees(dico); i++)
        LibereEntree(&Entrees(dico)[i]);
    // A new handle may get the same address; with the same number of entries it would otherwise be
    // served this stale index.
    sIndex.erase(dico);
    DisposeHandleMem(dico);
}

void OublieDictionnaireGlobal(void)
{
    LibereDictionnaire(sGlobal);
    sGlobal = nullptr;
    sLangueGlobal = -2;
}

void SubstitueAccolades(const char *texte, char *sortie, size_t taille)
{
    if (sortie && taille > 0)
        snprintf(sortie, taille, "%s", Substitue(texte ? texte : "").c_str());
}

const char *TraduitTexteDico(const char *texte, Dictionnaire dico, Boolean substitue)
{
    // The text is copied before the buffer is written, so an earlier result may be passed in. With
    // a null dictionary no word matches, yet segments still get their capital.
    return Resultat(Traduit(texte ? texte : "", dico, substitue));
}

const char *TraduitTexte(const char *texte)
{
    ConstruitGlobal();
    return TraduitTexteDico(texte, sGlobal, true);
}
