// ABC files: the line reader (comments, escapes and continuations), the
// header fields that start and fill tunes, the parts that collect each
// tune's music, the tune to read among several (asked through the
// chooser the interface installs), and the import's entry.
#include "BreAbcLecture.h"
#include "BreAbcMorceau.h"

#include "BreRapports.h"
#include "BreFiles.h"
#include "BrePlayKit.h"
#include "BreOrdreJeu.h"
#include "Dialogs.h"
#include "InsertionMesures.h"
#include "MiseAJourPartition.h"
#include "PreferencesGenerales.h"
#include "SASSINST.h"
#include "SVUEPAGE.h"
#include "SingleByteText.h"
#include "TeloStrings.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

EtatImportABC sEtat;

// The escapes of accented letters: the letter after the accent and the
// Windows-1252 code of the result.
struct Echappement {
    char accent;
    const char *lettres;
    const uint8_t *codes;
};
const uint8_t kGraves[] = {0xC0, 0xE0, 0xC8, 0xE8, 0xCC, 0xEC, 0xD2, 0xF2, 0xD9, 0xF9};
const uint8_t kAigus[] = {0xC1, 0xE1, 0xC9, 0xE9, 0xCD, 0xED, 0xD3, 0xF3, 0xDA, 0xFA};
const uint8_t kTremas[] = {0xC4, 0xE4, 0xCB, 0xEB, 0xCF, 0xEF, 0xD6, 0xF6, 0xDC, 0xFC};
const uint8_t kCirconflexes[] = {0xC2, 0xE2, 0xCA, 0xEA, 0xCE, 0xEE, 0xD4, 0xF4, 0xDB, 0xFB};
const char kVoyelles[] = "AaEeIiOoUu";

// Stores one character into the line. A character of the code page (the
// result of an escape) takes its UTF-8 form in a UTF-8 file; a byte of the
// file is stored as it is. At most 2046 bytes are kept.
void Stocke(char *ligne, int32_t *n, int c, Boolean codePage = false)
{
    if (codePage && sEtat.utf8 && c >= 0x80 && c != 0xFF) {
        const int32_t u = WindowsCharToUnicode(c);
        char octets[3];
        int32_t k = 0;
        if (u < 0x800) {
            octets[k++] = (char)(0xC0 | (u >> 6));
        } else {
            octets[k++] = (char)(0xE0 | (u >> 12));
            octets[k++] = (char)(0x80 | ((u >> 6) & 0x3F));
        }
        octets[k++] = (char)(0x80 | (u & 0x3F));
        if (*n + k <= kTailleLigneABC - 2)
            for (int32_t j = 0; j < k; j++)
                ligne[(*n)++] = octets[j];
        return;
    }
    if (*n < kTailleLigneABC - 2)
        ligne[(*n)++] = (char)c;
}

// The last line read ended in a backslash before its line end.
Boolean sContinuee = false;

// After a carriage return or a line feed: the other one of the pair
// belongs to the same line end.
void FinDeLigne(int c)
{
    const int d = ReadCar();
    if ((c == '\n' && d == '\r') || (c == '\r' && d == '\n'))
        return;
    if (d >= 0)
        UnGetCar(d);
}

} // namespace

EtatImportABC &GetEtatImportABC(void) { return sEtat; }

void ErreurABC(const char *format, ...)
{
    if (!Prefs.AfficheErreursAbc)
        return;
    char texte[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(texte, sizeof texte, format, args);
    va_end(args);
    RapportAvertissement(true, "%s", texte);
}

void ConvertitTexteABC(const char *source, char *cible, size_t taille)
{
    if (!taille)
        return;
    int32_t longueur = 0;
    char *utf = sEtat.utf8 ? nullptr : WindowsTextToUTF(source, 0, (int32_t)strlen(source), &longueur);
    const char *texte = utf ? utf : source;
    size_t n = utf ? (size_t)longueur : strlen(source);
    if (n > taille - 1) {
        n = taille - 1;
        while (n > 0 && ((uint8_t)texte[n] & 0xC0) == 0x80)
            n--;
    }
    memmove(cible, texte, n);
    cible[n] = 0;
    if (utf)
        DisposeEncodedStr(utf);
}

Boolean LitLigneABC(char *ligne)
{
    int32_t n = 0;
    Boolean stocke = true;
    sContinuee = false;
    auto Ajoute = [&](int c) {
        if (stocke)
            Stocke(ligne, &n, c);
    };
    auto AjouteCodePage = [&](int c) {
        if (stocke)
            Stocke(ligne, &n, c, true);
    };
    const char *accents = "`'\"^";
    const uint8_t *codesAccents[] = {kGraves, kAigus, kTremas, kCirconflexes};
    int c = ReadCar();
    for (;;) {
        if (c == '\t')
            c = ' ';
        if (c == '%') {
            const int d = ReadCar();
            if (d == '%' || d == '!') {
                Ajoute('%');
                c = ReadCar();
                continue;
            }
            if (n == 0 && stocke)
                Stocke(ligne, &n, 0xFF); // a comment line
            stocke = false;
            c = d;
            continue;
        }
        if (c == '\\') {
            const int d = ReadCar();
            const char *a = d > 0 ? strchr(accents, d) : nullptr;
            if (d == '\r' || d == '\n') {
                stocke = false;
                sContinuee = true;
                FinDeLigne(d);
                break;
            } else if (a) {
                const int e = ReadCar();
                const char *v = e > 0 ? strchr(kVoyelles, e) : nullptr;
                AjouteCodePage(v ? codesAccents[a - accents][v - kVoyelles] : d);
            } else if (d == 'c' || d == '~' || d == 's') {
                const int e = ReadCar();
                int r = d;
                if (d == 'c' && e == 'C')
                    r = 0xC7;
                else if (d == 'c' && e == 'c')
                    r = 0xE7;
                else if (d == '~' && e == 'N')
                    r = 0xD1;
                else if (d == '~' && e == 'n')
                    r = 0xF1;
                else if (d == 's' && e == 's')
                    r = 0xDF;
                AjouteCodePage(r);
            } else if (d >= '0' && d <= '9') {
                int32_t nombre = 0;
                int e = d;
                while (e >= '0' && e <= '9') {
                    if (nombre < 100000)
                        nombre = nombre * 10 + (e - '0');
                    e = ReadCar();
                }
                if (nombre == 251) {
                    AjouteCodePage(0xA9);
                    if (e >= 0)
                        UnGetCar(e);
                } else {
                    c = e; // the character after the number reads like any other
                    continue;
                }
            } else if (d == '-') {
                Ajoute('=');
            } else {
                if (d >= 0)
                    UnGetCar(d);
                stocke = false;
            }
            c = ReadCar();
            continue;
        }
        if (c < 0)
            break;
        if (c < 32) {
            if (c >= 13)
                Ajoute(c);
            if (c == '\r' || c == '\n')
                FinDeLigne(c);
            break;
        }
        Ajoute(c);
        c = ReadCar();
    }
    ligne[n] = 0;
    return !EofFile();
}

Boolean LigneContinueeABC(void) { return sContinuee; }

// ---------------------------------------------------------------------------
// Tunes, header fields and parts

namespace {

const char kLettresChamps[] = "TASBCDGIZONRE" "MKPLQ";

int16_t IndexChamp(char lettre)
{
    const char *p = strchr(kLettresChamps, lettre);
    return p && lettre ? (int16_t)(p - kLettresChamps) : -1;
}

void CopieChamp(char *champ, const char *valeur) { snprintf(champ, kTailleChampABC, "%s", valeur); }

const char *SauteBlancs(const char *s)
{
    while (*s >= 1 && *s <= 32)
        s++;
    return s;
}

} // namespace

MorceauABC *NouveauMorceauABC(DocumentModele *doc)
{
    MorceauABC *m = new MorceauABC();
    m->document = doc;
    m->partieCourante = -1;
    for (int32_t &t : m->tenues)
        t = -1;
    sEtat.morceaux.push_back(m);
    return m;
}

void LibereDataPartie(void)
{
    for (MorceauABC *m : sEtat.morceaux)
        delete m;
    sEtat.morceaux.clear();
}

void AjouteChampEnTete(char *champ, const char *valeur)
{
    char texte[kTailleChampABC];
    ConvertitTexteABC(valeur, texte, sizeof texte);
    const size_t n = strlen(texte), dans = strlen(champ);
    if (strlen(valeur) > kTailleChampABC - 1) {
        snprintf(champ, kTailleChampABC, "%.1022s", texte);
        return;
    }
    if (dans + n + 1 >= kTailleChampABC - 2)
        return;
    if (dans)
        strcat(champ, "\r");
    strcat(champ, texte);
}

int16_t NouvellePartieABC(MorceauABC *morceau, int16_t lettre)
{
    for (const PartieABC &p : morceau->parties)
        if (p.lettre == lettre) {
            ErreurABC("Error : Part '%c' defined twice in music '%s'.", (char)lettre, morceau->champs[kChampT]);
            return -1;
        }
    morceau->parties.push_back({lettre, std::string()});
    morceau->partieCourante = (int16_t)(morceau->parties.size() - 1);
    if (sEtat.tonalite[0])
        AjouteCommandePartie(morceau, "KEY", sEtat.tonalite);
    if (sEtat.mesure[0])
        AjouteCommandePartie(morceau, "DIV", sEtat.mesure);
    if (sEtat.unite[0]) {
        AjouteCommandePartie(morceau, "NLG", sEtat.unite);
        sEtat.unite[0] = 0;
    }
    return morceau->partieCourante;
}

static PartieABC *PartieCourante(MorceauABC *morceau)
{
    if (morceau->partieCourante < 0 || morceau->partieCourante >= (int16_t)morceau->parties.size())
        NouvellePartieABC(morceau, '?');
    if (morceau->partieCourante < 0)
        return nullptr;
    return &morceau->parties[(size_t)morceau->partieCourante];
}

void AjouteTextePartie(MorceauABC *morceau, const char *texte)
{
    if (PartieABC *p = PartieCourante(morceau))
        p->texte += texte;
}

void AjouteCommandePartie(MorceauABC *morceau, const char *mot, const char *valeur)
{
    PartieABC *p = PartieCourante(morceau);
    if (!p)
        return;
    std::string v(valeur);
    if (v.size() > 254)
        v.resize(254);
    for (char &c : v)
        if (c == '@')
            c = '=';
    p->texte += "@";
    p->texte += mot;
    p->texte += v;
    p->texte += "@";
}

Boolean EstLigneChampABC(const char *ligne)
{
    return ligne[0] && ligne[1] == ':' && ligne[0] != '|' && strchr("ABCDEFGHIKLMNOPQRSTVWwXZ+", ligne[0]);
}

MorceauABC *TraiteChampABC(DocumentModele *doc, MorceauABC *morceau, const char *ligne)
{
    if (!EstLigneChampABC(ligne))
        return morceau;
    const char lettre = ligne[0];
    const char *valeur = ligne + 2;
    // The carriage return the reader keeps at a line's end is no part of a
    // value.
    char v[kTailleLigneABC];
    snprintf(v, sizeof v, "%s", valeur);
    for (size_t n = strlen(v); n > 0 && (v[n - 1] == '\r' || v[n - 1] == '\n'); n--)
        v[n - 1] = 0;
    // A text field's blanks around its value (those before a "%" comment
    // among them) are no part of it: kept, a title would grow by the
    // comment's gap with every export and import.
    char texte[kTailleLigneABC];
    {
        const char *debut = SauteBlancs(v);
        snprintf(texte, sizeof texte, "%s", debut);
        for (size_t n = strlen(texte); n > 0 && (texte[n - 1] == ' ' || texte[n - 1] == '\t'); n--)
            texte[n - 1] = 0;
    }
    switch (lettre) {
    case 'A': case 'B': case 'C': case 'D': case 'E': case 'G': case 'I': case 'N': case 'O': case 'R': case 'S':
    case 'Z':
        if (morceau)
            AjouteChampEnTete(morceau->champs[IndexChamp(lettre)], texte);
        break;
    case 'K':
        CopieChamp(sEtat.tonalite, v);
        if (!morceau)
            morceau = NouveauMorceauABC(doc);
        if (!morceau->champs[kChampK][0])
            CopieChamp(morceau->champs[kChampK], v);
        if (v[0])
            AjouteCommandePartie(morceau, "KEY", v);
        break;
    case 'L':
        CopieChamp(sEtat.unite, v);
        if (!morceau)
            morceau = NouveauMorceauABC(doc);
        CopieChamp(morceau->champs[kChampL], v);
        if (v[0])
            AjouteCommandePartie(morceau, "NLG", v);
        break;
    case 'M':
        CopieChamp(sEtat.mesure, v);
        if (morceau) {
            CopieChamp(morceau->champs[kChampM], v);
            if (v[0])
                AjouteCommandePartie(morceau, "DIV", v);
        }
        break;
    case 'P':
        if (morceau) {
            const char *s = SauteBlancs(v);
            if (strlen(s) > 1)
                AjouteChampEnTete(morceau->champs[kChampP], v);
            else if (*s)
                NouvellePartieABC(morceau, (uint8_t)*s);
        }
        break;
    case 'Q':
        if (morceau) {
            CopieChamp(morceau->champs[kChampQ], v);
            if (v[0])
                AjouteCommandePartie(morceau, "TMP", v);
        }
        break;
    case 'T':
        if (!morceau)
            morceau = NouveauMorceauABC(doc);
        AjouteChampEnTete(morceau->champs[kChampT], texte);
        break;
    case 'V':
        if (morceau && v[0])
            AjouteCommandePartie(morceau, "NPO", v);
        break;
    case 'W':
    case 'w':
        if (morceau) {
            const char *s = v[0] == ' ' ? v + 1 : v;
            if (*s)
                AjouteCommandePartie(morceau, "LYR", s);
        }
        break;
    case '+':
        // "+:" goes on with the field before it: the words of a "w:" line
        // just written (any other field's continuation is not kept).
        if (PartieABC *p = morceau ? PartieCourante(morceau) : nullptr) {
            const size_t fin = p->texte.size();
            const size_t k = fin >= 2 && p->texte[fin - 1] == '@' ? p->texte.rfind("@LYR", fin - 2) : std::string::npos;
            if (k != std::string::npos && p->texte.find('@', k + 1) == fin - 1 && texte[0]) {
                std::string suite = std::string(" ") + texte;
                for (char &c : suite)
                    if (c == '@')
                        c = '=';
                if (fin - k + suite.size() < 1000)
                    p->texte.insert(fin - 1, suite);
            }
        }
        break;
    case 'X': {
        const long lu = strtol(v, nullptr, 10);
        const int32_t numero = lu < 0 ? 0 : lu > 0x7FFFFFFF ? 0x7FFFFFFF : (int32_t)lu;
        if (morceau && morceau->numero == 0) {
            morceau->numero = numero;
        } else {
            morceau = NouveauMorceauABC(doc);
            morceau->numero = numero;
        }
        break;
    }
    default:
        break;
    }
    return morceau;
}

Boolean EstFichierABC(const char *nom) { return nom && HasExtension(nom, "ABC"); }

int16_t ChercheMorceauParTitre(const char *chemin, const char *titre)
{
    LibereDataPartie();
    sEtat.succes = 0;
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return -1;
    char cherche[kTailleChampABC];
    snprintf(cherche, sizeof cherche, "%s", titre ? titre : "");
    strpurge(cherche);
    int16_t nbX = 0, resultat = -1;
    char ligne[kTailleLigneABC];
    // Every tune of the file is searched: a collection's tunes are parted by
    // empty lines, so stopping at the first one would find only the first.
    while (fgets(ligne, sizeof ligne, f)) {
        if (ligne[0] == 'X' && ligne[1] == ':')
            nbX++;
        if (ligne[0] == 'T' && ligne[1] == ':') {
            char t[kTailleLigneABC];
            snprintf(t, sizeof t, "%s", ligne + 2);
            strpurge(t);
            if (strcmp(t, cherche) == 0) {
                resultat = (int16_t)(nbX - 1);
                break;
            }
        }
    }
    fclose(f);
    return resultat;
}

// ---------------------------------------------------------------------------
// The import

namespace {

// A line after the reader's folding: a comment line starts with 0xFF.
Boolean LigneCommentaire(const char *ligne) { return (uint8_t)ligne[0] == 0xFF; }

Boolean LigneVideABC(const char *ligne) { return ligne[0] == 0 || (ligne[0] == '\r' && ligne[1] == 0); }

void AjouteMusique(MorceauABC *morceau, const char *ligne)
{
    std::string texte(ligne);
    if (texte.empty() || texte.back() != '\\')
        texte += '\\';
    AjouteTextePartie(morceau, texte.c_str());
}

void RemetEtat(void)
{
    LibereDataPartie();
    snprintf(sEtat.mesure, sizeof sEtat.mesure, "4/4");
    snprintf(sEtat.tonalite, sizeof sEtat.tonalite, "C");
    sEtat.unite[0] = 0;
}

// A header line ended by a backslash goes on on the next line.
void LitSuiteChamp(char *ligne)
{
    if (!LigneContinueeABC())
        return;
    std::vector<char> suite(kTailleLigneABC);
    while (LigneContinueeABC()) {
        const Boolean encore = LitLigneABC(suite.data());
        const size_t n = strlen(ligne), m = strlen(suite.data());
        const size_t place = kTailleLigneABC - 2 - n;
        memcpy(ligne + n, suite.data(), m < place ? m : place);
        ligne[n + (m < place ? m : place)] = 0;
        if (!encore)
            break;
    }
}

// The value of a header line without the carriage return that ends it.
std::string ValeurChamp(const char *ligne)
{
    std::string v(ligne + 2);
    while (!v.empty() && (v.back() == '\r' || v.back() == '\n'))
        v.pop_back();
    return v;
}

// Whether a file's bytes, from the current position on, are UTF-8 with at
// least one character above 127: such a file is read as UTF-8 (text in a
// single-byte code page is almost never valid UTF-8). The position is put
// back.
Boolean FichierUTF8(void)
{
    const int32_t depart = GetPos();
    Boolean haut = false, valide = true;
    int32_t suite = 0; // continuation bytes still due
    int32_t minimum = 0, valeur = 0, attendus = 0;
    for (int c = ReadCar(); c >= 0 && valide; c = ReadCar()) {
        if (suite > 0) {
            if ((c & 0xC0) != 0x80) {
                valide = false;
                break;
            }
            valeur = (valeur << 6) | (c & 0x3F);
            if (--suite == 0 && (valeur < minimum || valeur > 0x10FFFF || (valeur >= 0xD800 && valeur <= 0xDFFF)))
                valide = false;
            continue;
        }
        if (c < 0x80)
            continue;
        haut = true;
        if ((c & 0xE0) == 0xC0) {
            attendus = 1;
            minimum = 0x80;
            valeur = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            attendus = 2;
            minimum = 0x800;
            valeur = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            attendus = 3;
            minimum = 0x10000;
            valeur = c & 0x07;
        } else {
            valide = false;
            break;
        }
        suite = attendus;
    }
    SetPos(depart);
    return haut && valide && suite == 0;
}

// The file read once: where each tune starts, its "X:" number and title,
// the file header's fields, and the markers of the system's own export.
// Tunes start where TraiteChampABC would start a record: an "X:" line
// (unless the tune has no number yet) and, outside a tune, a "T:", "K:"
// or "L:" line. Nothing of the music is kept. A first block that a "K:"
// or "L:" line started, with neither title nor music, followed by other
// tunes, is the file header: its fields are every tune's defaults.
void IndexeFichierABC(char *ligne)
{
    sEtat.index.clear();
    Boolean dansMorceau = false, numerote = false;
    // The first block: whether it can still be the file header, and its
    // fields and directives.
    Boolean premierEnTete = false;
    std::string k, l, m, q, mAvant;
    std::vector<std::string> directives;
    Boolean encore = true;
    while (encore) {
        const int32_t position = GetPos();
        encore = LitLigneABC(ligne);
        if (!encore && !ligne[0])
            break;
        if (EstLigneChampABC(ligne))
            LitSuiteChamp(ligne);
        const Boolean premier = sEtat.index.size() == 1 && dansMorceau;
        if (LigneVideABC(ligne)) {
            dansMorceau = false;
        } else if (ligne[0] == '%') {
            if (sEtat.index.empty() || (premier && premierEnTete)) {
                std::string d(ligne + 1);
                while (!d.empty() && (d.back() == '\r' || d.back() == '\n'))
                    d.pop_back();
                directives.push_back(d);
            }
        } else if (EstLigneChampABC(ligne)) {
            const char lettre = ligne[0];
            const std::string v = ValeurChamp(ligne);
            if (lettre == 'X') {
                const long lu = strtol(v.c_str(), nullptr, 10);
                const int32_t numero = lu < 0 ? 0 : lu > 0x7FFFFFFF ? 0x7FFFFFFF : (int32_t)lu;
                if (dansMorceau && !numerote) {
                    sEtat.index.back().numero = numero;
                    premierEnTete = false;
                } else {
                    sEtat.index.push_back({position, numero, std::string()});
                    dansMorceau = true;
                }
                numerote = true;
            } else if (!dansMorceau && (lettre == 'T' || lettre == 'K' || lettre == 'L')) {
                if (sEtat.index.empty())
                    premierEnTete = lettre != 'T';
                sEtat.index.push_back({position, 0, std::string()});
                dansMorceau = true;
                numerote = false;
            }
            if (sEtat.index.size() <= 1 && strchr("KLMQ", lettre))
                (lettre == 'K' ? k : lettre == 'L' ? l : lettre == 'M' ? m : q) = v;
            if (sEtat.index.empty() && lettre == 'M')
                mAvant = v;
            if (dansMorceau && lettre == 'T') {
                if (sEtat.index.size() == 1)
                    premierEnTete = false;
                std::string &titre = sEtat.index.back().titre;
                size_t debut = 0;
                while (debut < v.size() && (uint8_t)v[debut] <= 32)
                    debut++;
                std::string t = v.substr(debut);
                while (!t.empty() && (uint8_t)t.back() <= 32)
                    t.pop_back();
                if (titre.size() + t.size() + 1 < kTailleChampABC - 2) {
                    if (!titre.empty())
                        titre += '\r';
                    titre += t;
                }
            }
        } else if (LigneCommentaire(ligne)) {
            continue;
        } else if (dansMorceau) {
            if (premier)
                premierEnTete = false;
        } else {
            const char *s = ligne;
            while (*s > 0 && *s <= 32)
                s++;
            if (strncmp(s, "%SONAVEL", 8) == 0) {
                sEtat.dialecte = 1;
            } else if (strncmp(s, "%abc-charset", 12) == 0) {
                const char *t = s + 12;
                while (*t && (uint8_t)*t <= 32)
                    t++;
                if (strncasecmp(t, "utf-8", 5) == 0)
                    sEtat.utf8 = 1;
            }
        }
    }
    if (premierEnTete && sEtat.index.size() > 1) {
        sEtat.index.erase(sEtat.index.begin());
        sEtat.enteteK = k;
        sEtat.enteteL = l;
        sEtat.enteteM = m;
        sEtat.enteteQ = q;
        sEtat.enteteDirectives = directives;
    } else {
        // A meter before the first tune is the current meter every tune
        // starts with.
        sEtat.enteteM = mAvant;
    }
}

// Reads the tune whose first line is at `position` into the one tune
// record, from the file header's fields: its lines up to its end (an
// empty line) or the line that starts another tune. Null when the file
// holds no tune there.
MorceauABC *CollecteMorceauABC(DocumentModele *doc, char *ligne, int32_t position)
{
    LibereDataPartie();
    snprintf(sEtat.mesure, sizeof sEtat.mesure, "%s", sEtat.enteteM.empty() ? "4/4" : sEtat.enteteM.c_str());
    snprintf(sEtat.tonalite, sizeof sEtat.tonalite, "%s", sEtat.enteteK.empty() ? "C" : sEtat.enteteK.c_str());
    snprintf(sEtat.unite, sizeof sEtat.unite, "%s", sEtat.enteteL.c_str());
    SetPos(position);
    MorceauABC *morceau = nullptr;
    Boolean encore = true;
    while (encore) {
        encore = LitLigneABC(ligne);
        if (!encore && !ligne[0])
            break;
        if (EstLigneChampABC(ligne))
            LitSuiteChamp(ligne);
        if (LigneVideABC(ligne)) {
            if (morceau)
                break;
        } else if (ligne[0] == '%') {
            // A directive of the tune ("%%MIDI", "%%staves"): a command in
            // the music where it stands.
            if (morceau && (strncmp(ligne + 1, "MIDI", 4) == 0 || strncmp(ligne + 1, "staves", 6) == 0 ||
                            strncmp(ligne + 1, "score", 5) == 0)) {
                std::string v(ligne + 1);
                while (!v.empty() && (v.back() == '\r' || v.back() == '\n'))
                    v.pop_back();
                AjouteCommandePartie(morceau, "DIR", v.c_str());
            }
        } else if (EstLigneChampABC(ligne)) {
            const Boolean premier = sEtat.morceaux.empty();
            morceau = TraiteChampABC(doc, morceau, ligne);
            if (sEtat.morceaux.size() > 1) {
                // The next tune starts here.
                delete sEtat.morceaux.back();
                sEtat.morceaux.pop_back();
                break;
            }
            if (premier && !sEtat.morceaux.empty()) {
                // The file header's fields, under the tune's own.
                MorceauABC *m = sEtat.morceaux[0];
                auto Defaut = [](char *champ, const std::string &v) {
                    if (!champ[0] && !v.empty())
                        snprintf(champ, kTailleChampABC, "%s", v.c_str());
                };
                Defaut(m->champs[kChampL], sEtat.enteteL);
                Defaut(m->champs[kChampM], sEtat.enteteM);
                Defaut(m->champs[kChampQ], sEtat.enteteQ);
                for (const std::string &d : sEtat.enteteDirectives)
                    if (strncmp(d.c_str(), "MIDI", 4) == 0)
                        AjouteCommandePartie(m, "DIR", d.c_str());
            }
        } else if (LigneCommentaire(ligne)) {
            continue;
        } else if (morceau) {
            AjouteMusique(morceau, ligne);
        }
    }
    return sEtat.morceaux.empty() ? nullptr : sEtat.morceaux[0];
}

// The title a document takes from a tune: up to its first line break,
// with the extension "abc".
void TitreDocument(DocumentModele *doc, const char *brut)
{
    char titre[kTailleChampABC];
    ConvertitTexteABC(brut, titre, sizeof titre);
    size_t n = 0;
    while (titre[n] && (uint8_t)titre[n] >= 32 && n < sizeof doc->titre - 5)
        n++;
    if (n > 0)
        snprintf(doc->titre, sizeof doc->titre, "%.*s.abc", (int)n, titre);
}

} // namespace

int32_t ChargeFichierABC(DocumentModele *doc, int32_t indexMorceau, uint16_t *reference)
{
    if (!doc)
        return 0;
    if (!doc->partitionCourante)
        NouvellePartition(doc);
    PartitionHdl partition = doc->partitionCourante;
    if (!partition)
        return 0;
    const uint32_t mode = GetModeAffichage(partition);
    SetModeAffichage(partition, 0);
    if (reference)
        *reference = (uint16_t)indexMorceau;
    RemetEtat();
    sEtat.index.clear();
    sEtat.enteteK.clear();
    sEtat.enteteL.clear();
    sEtat.enteteM.clear();
    sEtat.enteteQ.clear();
    sEtat.enteteDirectives.clear();
    sEtat.succes = 1;
    sEtat.dialecte = 0;
    sEtat.utf8 = 0;
    char *ligne = (char *)malloc(kTailleLigneABC);
    if (!ligne) {
        SetModeAffichage(partition, mode);
        return 0;
    }
    sEtat.utf8 = FichierUTF8();
    IndexeFichierABC(ligne);
    const std::vector<MorceauIndexeABC> index = sEtat.index;
    int32_t resultat = 0;
    auto Construit = [&](int32_t k, Boolean premier) {
        MorceauABC *m = CollecteMorceauABC(doc, ligne, index[(size_t)k].position);
        // The tune is written bar after bar: a bar made short at the end
        // of the music has nothing after it to keep in place (the open
        // path does the same for every file), and keeping the anchors
        // would number every element of the score at each short bar.
        const uint8_t preservation = GetPreservationObjets();
        SetPreservationObjets(0);
        const int32_t r = m ? ConstruitMorceauABC(doc, m, premier) : 0;
        SetPreservationObjets(preservation);
        LibereDataPartie();
        return r;
    };
    if (indexMorceau >= 0) {
        if (indexMorceau < (int32_t)index.size()) {
            Construit(indexMorceau, true);
            resultat = 1;
        }
    } else if (sEtat.dialecte) {
        resultat = 1;
        for (size_t k = 0; k < index.size(); k++) {
            resultat = Construit((int32_t)k, k == 0);
            if (!resultat)
                break;
        }
    } else if (index.size() > 1) {
        const int32_t choisi = DemandeMorceauABC();
        if (choisi >= 0 && choisi < (int32_t)index.size()) {
            if (reference)
                *reference = (uint16_t)index[(size_t)choisi].numero;
            TitreDocument(doc, index[(size_t)choisi].titre.c_str());
            Construit(choisi, true);
            resultat = 1;
        }
    } else if (index.size() == 1) {
        Construit(0, true);
        resultat = 1;
    } else {
        RapportAvertissement(true, "%s", "This file doesn't include ABC music.");
    }
    if (resultat)
        RetireMesureVideFinABC(partition);
    free(ligne);
    RemetEtat();
    sEtat.index.clear();
    sEtat.index.shrink_to_fit();
    MarqueMiseAJourPartition(partition, 7);
    SetModeAffichage(partition, mode);
    RecalculeSequenceMesures(partition, true);
    return sEtat.succes ? resultat : 0;
}

// ---------------------------------------------------------------------------
// The tune to read among several, and the preview's tune

namespace {
ChoixMorceauABC sChoixMorceau = nullptr;
} // namespace

ChoixMorceauABC InstalleChoixMorceauABC(ChoixMorceauABC choix)
{
    const ChoixMorceauABC avant = sChoixMorceau;
    sChoixMorceau = choix;
    return avant;
}

int32_t DemandeMorceauABC(void) { return sChoixMorceau ? sChoixMorceau() : -1; }

void ConstruitMorceauIndexeABC(DocumentModele *doc, int32_t ligne)
{
    if (!doc || ligne < 0 || ligne >= (int32_t)sEtat.index.size())
        return;
    std::vector<char> tampon(kTailleLigneABC);
    const uint8_t succes = sEtat.succes;
    if (MorceauABC *morceau = CollecteMorceauABC(doc, tampon.data(), sEtat.index[(size_t)ligne].position))
        ConstruitMorceauABC(doc, morceau, true);
    LibereDataPartie();
    sEtat.succes = succes;
}
