// The lyrics language model: its tree, its file and the scoring of a text.
#include "ModeleLangues.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "CantolinLangues.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "Paths.h"
#include "UnicodeCase.h"
#include "UnicodeInput.h"

#include <dirent.h>
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

const char kNomFichierModele[] = "BayesLanguage.txt";
const char kVersionModele[] = "1.0.1";
enum {
    kLigneMax = 2047,
    kNomMax = 6,
    kChiffresMax = 10,
    kTailleBlocComptes = 40000,
    // Taken from the score of every language for an n-gram that the tree does not hold or never
    // counted.
    kPenaliteAbsent = 100,
};

// One letter of an n-gram: the keys from the root down to a node spell the n-gram it counts. Nodes
// name each other by index because the vector moves its elements when it grows.
struct NoeudBayes {
    uint16_t cle;
    int32_t comptes;               // first of N values in sComptes, -1 when never counted
    std::vector<int32_t> enfants;  // indexes in sNoeuds, in order
};

// Also the number of counts per node in sComptes, so it must not change while a tree is held.
// LoadBayesLanguage sets it before it fills the tree.
int32_t sNbLangues;
// The weight that stands for a missing count of a language in n-grams of two letters or more.
int32_t sPlancher;
std::vector<NoeudBayes> sNoeuds; // [0] is the root once loaded
std::vector<uint32_t> sComptes;

// The root is put back at once, because the reader, the builder and the scoring start from index
// 0.
void Vide(void)
{
    sNoeuds.clear();
    sComptes.clear();
    sPlancher = 0;
    sNoeuds.push_back(NoeudBayes{0, -1, {}});
}

int32_t CompteLangues(void)
{
    int32_t n = 0;
    const int32_t total = GetNbLangues();
    for (int32_t i = 0; i < total && n < kMaxLanguesModele; i++) {
        const char *code = GetCodeLangueIndex(i);
        if (code && code[0])
            n++;
    }
    return n;
}

int32_t Enfant(int32_t noeud, UniChar cle)
{
    for (int32_t e : sNoeuds[(size_t)noeud].enfants)
        if (sNoeuds[(size_t)e].cle == cle)
            return e;
    return -1;
}

// No reference to a node is kept across the push_back, which may move the whole vector; the parent
// is looked up again by its index.
int32_t EnfantCree(int32_t noeud, UniChar cle)
{
    const int32_t e = Enfant(noeud, cle);
    if (e >= 0)
        return e;
    sNoeuds.push_back(NoeudBayes{cle, -1, {}});
    const int32_t nouveau = (int32_t)sNoeuds.size() - 1;
    sNoeuds[(size_t)noeud].enfants.push_back(nouveau);
    return nouveau;
}

// N consecutive counts for the node, zeroed, made on first use.
uint32_t *ComptesCrees(int32_t noeud)
{
    NoeudBayes &n = sNoeuds[(size_t)noeud];
    // Rows follow each other in order of first use: with 5 languages the third node counted starts
    // at 10. The pointer returned holds until the next row is added, since the resize may move the
    // block.
    if (n.comptes < 0) {
        n.comptes = (int32_t)sComptes.size();
        sComptes.resize(sComptes.size() + (size_t)sNbLangues, 0);
    }
    return sComptes.data() + n.comptes;
}

Boolean EstLettreAZ(UniChar c) { return c >= 'A' && c <= 'Z'; }

// Calls f(start, length) for every n-gram of the prepared text.
template <typename F> void PourChaqueNgramme(const UniChar *t, int32_t l, F f)
{
    // A start must have five characters from itself to the end, so a shorter text gives no n-gram.
    // Seven characters give starts 0 to 2, hence nine n-grams of one to three letters and up to
    // three of four. The length of four is kept for runs of A to Z.
    for (int32_t p = 0; p <= l - 5; p++) {
        for (int32_t n = 1; n <= 3; n++)
            f(p, n);
        if (EstLettreAZ(t[p]) && EstLettreAZ(t[p + 1]) && EstLettreAZ(t[p + 2]) && EstLettreAZ(t[p + 3]))
            f(p, 4);
    }
}

int32_t Noeud(const UniChar *t, int32_t n)
{
    int32_t noeud = 0;
    // The test on noeud stops the walk at the first letter not found, before -1 could be used as
    // an index; -1 is then the result.
    for (int32_t k = 0; k < n && noeud >= 0; k++)
        noeud = Enfant(noeud, t[k]);
    return noeud;
}

// --- Paths -------------------------------------------------------------------

Boolean Joint(std::string &chemin, const char *dossier, const char *nom)
{
    chemin = dossier;
    if (!chemin.empty() && chemin.back() != '/')
        chemin += '/';
    chemin += nom;
    // The length is judged once the path is built, so on false the string still holds the long
    // path.
    return chemin.size() < kTeloMaxFolderPath + 256;
}

// --- Reading -------------------------------------------------------------------

struct Lecteur {
    const char *octets;
    size_t taille;
    size_t position;

    // The next line, at most kLigneMax bytes (the rest of a longer line is
    // dropped); false at the end of the data.
    Boolean Ligne(std::string &ligne)
    {
        // Any byte below 14, the tab included, ends a line, and a run of them counts as one end.
        // LF, CR LF and blank lines therefore read alike. The cast keeps bytes from 0x80 up from
        // comparing as negative.
        while (position < taille && (uint8_t)octets[position] < 14)
            position++;
        if (position >= taille)
            return false;
        ligne.clear();
        while (position < taille && (uint8_t)octets[position] >= 14) {
            if (ligne.size() < kLigneMax)
                ligne += octets[position];
            position++;
        }
        return true;
    }
};

// Stops after kChiffresMax digits, so the value cannot overflow 64 bits; further digits are left
// at *i. Without a digit the value is 0 and `lu`, when given, is false.
uint64_t LitNombre(const std::string &s, size_t *i, Boolean *lu)
{
    uint64_t v = 0;
    int32_t chiffres = 0;
    while (*i < s.size() && s[*i] >= '0' && s[*i] <= '9' && chiffres < kChiffresMax) {
        v = v * 10 + (uint64_t)(s[*i] - '0');
        (*i)++;
        chiffres++;
    }
    if (lu)
        *lu = chiffres > 0;
    return v;
}

// A line that is not a number gives 0, and so does a negative one: "-12" reads as 0. Large values
// are capped, "3000000000" giving 2147483647.
int32_t EntierDeLigne(const std::string &s)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        i++;
    Boolean negatif = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negatif = s[i++] == '-';
    const uint64_t v = LitNombre(s, &i, nullptr);
    if (negatif)
        return 0;
    return v > 0x7FFFFFFF ? 0x7FFFFFFF : (int32_t)v;
}

void SauteBlancs(const std::string &s, size_t *i)
{
    while (*i < s.size() && (s[*i] == ' ' || s[*i] == '\t'))
        (*i)++;
}

// One node line into the node: its key and its counts.
void LitLigneNoeud(const std::string &ligne, int32_t noeud, Boolean *signale)
{
    size_t i = 0;
    // A line without its "+" is still parsed from its first character. The error is reported once
    // per tree, through `signale`.
    if (!ligne.empty() && ligne[0] == '+')
        i = 1;
    else if (!*signale) {
        Collapse("LoadBayesLanguage/ReadBranch: structure error for data file");
        *signale = true;
    }
    SauteBlancs(ligne, &i);
    const uint64_t cle = LitNombre(ligne, &i, nullptr);
    // "+65 gre-0=12" gives the node key 65 and a count of 12 for the language coded gre-0. Keys
    // above 16 bits are capped at 0xFFFF.
    sNoeuds[(size_t)noeud].cle = (uint16_t)(cle > 0xFFFF ? 0xFFFF : cle);
    for (;;) {
        SauteBlancs(ligne, &i);
        char nom[kNomMax + 1];
        size_t n = 0;
        // The name stops at kNomMax characters. A longer one does not meet its "=" and ends the
        // line there, as does the end of the text; the pairs read before it stay.
        while (i < ligne.size() && n < kNomMax && ligne[i] != '=' && ligne[i] != ' ' && ligne[i] != '\t')
            nom[n++] = ligne[i++];
        nom[n] = 0;
        if (n == 0 || i >= ligne.size() || ligne[i] != '=')
            return;
        i++;
        const uint64_t v = LitNombre(ligne, &i, nullptr);
        const int32_t index = GetIndexLangueDeCode(nom);
        // A code this program does not know is passed over and the line goes on. The upper bound
        // keeps the write inside the node's row, and a zero count does not create a row.
        if (index >= 0 && index < sNbLangues && v != 0)
            ComptesCrees(noeud)[index] = v > 0xFFFFFFFFu ? 0xFFFFFFFFu : (uint32_t)v;
    }
}

// The tree from the root, depth first, without recursion: a node line
// then its children count. A count beyond the data ends the read.
void LitArbre(Lecteur &l)
{
    // A node whose children are being read, with the number still to come.
    struct Ouvert {
        int32_t noeud;
        int32_t restants;
    };
    std::vector<Ouvert> pile;
    Boolean signale = false;
    std::string ligne;
    int32_t courant = 0;
    for (;;) {
        if (!l.Ligne(ligne))
            return;
        LitLigneNoeud(ligne, courant, &signale);
        if (!l.Ligne(ligne))
            return;
        const int32_t enfants = EntierDeLigne(ligne);
        if (enfants > 0)
            pile.push_back(Ouvert{courant, enfants});
        // Nodes whose children are all read are closed, so that the next line goes to the nearest
        // ancestor still waiting. For a root with two children A and B, A having one child A1, the
        // lines come as root, A, A1, B: after A1, A is closed and B falls to the root.
        while (!pile.empty() && pile.back().restants == 0)
            pile.pop_back();
        if (pile.empty())
            return;
        pile.back().restants--;
        sNoeuds.push_back(NoeudBayes{0, -1, {}});
        // The index is taken after the push_back and the parent is reached by index, as the vector
        // may have moved.
        courant = (int32_t)sNoeuds.size() - 1;
        sNoeuds[(size_t)pile.back().noeud].enfants.push_back(courant);
    }
}

// Reads the model file of the folder; false when it cannot be read (the
// model is then to be built). A wrong version is reported and leaves the
// model empty, read all the same.
Boolean LitModele(const char *dossier)
{
    std::string chemin;
    // False here makes LoadBayesLanguage try its next source, whereas the true returned for a
    // wrong version stops it, so nothing is rebuilt over that file.
    if (!Joint(chemin, dossier, kNomFichierModele) || !FichierExiste(chemin.c_str()))
        return false;
    Handle h = TeloReadFileDansHandle(chemin.c_str());
    if (!h)
        return false;
    Lecteur l{*h, (size_t)GetTailleHandle(h), 0};
    std::string ligne;
    if (!l.Ligne(ligne) || ligne != kVersionModele) {
        std::string d = dossier;
        if (!d.empty() && d.back() == '/')
            d.pop_back();
        Collapse("LoadBayesLanguage : '%s/%s' wrong version, you need to regenerate the base", d.c_str(),
                 kNomFichierModele);
        DisposeHandleMem(h);
        return true;
    }
    if (l.Ligne(ligne))
        sPlancher = EntierDeLigne(ligne);
    LitArbre(l);
    DisposeHandleMem(h);
    return true;
}

// --- Building -------------------------------------------------------------------

std::vector<std::string> FichiersDossier(const std::string &dossier)
{
    std::vector<std::string> noms;
    DIR *d = opendir(dossier.c_str());
    // A folder that cannot be opened counts as empty: the language then simply has no samples.
    if (!d)
        return noms;
    while (struct dirent *e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        struct stat s;
        const std::string chemin = dossier + e->d_name;
        if (stat(chemin.c_str(), &s) == 0 && S_ISREG(s.st_mode))
            noms.push_back(e->d_name);
    }
    closedir(d);
    // readdir promises no order. Sorting makes the nodes, and so the file written from them, come
    // out in the same order for the same samples.
    std::sort(noms.begin(), noms.end());
    return noms;
}

// Works in the caller's buffer, which PrepareTexteModele rewrites. The total of the language grows
// along with its counts, since Construit divides one by the other.
void CompteTexte(UniChar *t, int32_t l, int32_t langue, std::vector<uint64_t> &totaux)
{
    l = PrepareTexteModele(t, l);
    PourChaqueNgramme(t, l, [&](int32_t p, int32_t n) {
        int32_t noeud = 0;
        for (int32_t k = 0; k < n; k++)
            noeud = EnfantCree(noeud, t[p + k]);
        // Longer n-grams weigh more: 1, 4, 9 and 16 for one to four letters. The text ABCDE has a
        // single start and adds 30 to its language's total.
        ComptesCrees(noeud)[langue] += (uint32_t)(n * n);
        totaux[(size_t)langue] += (uint64_t)(n * n);
    });
}

void Construit(void)
{
    std::vector<uint64_t> totaux((size_t)sNbLangues, 0);
    char donnees[kTeloMaxFolderPath + 16] = "";
    GetCheminDossier(kDosDataVoix, donnees, sizeof donnees);
    for (int32_t i = 0; i < sNbLangues; i++) {
        const char *code = GetCodeLangueIndex(i);
        const std::string dossier = std::string(donnees) + "Lyrics/" + code + "/";
        for (const std::string &nom : FichiersDossier(dossier)) {
            FILE *f = OuvreFichier((dossier + nom).c_str(), "rb");
            if (!f) {
                Collapse("Impossible d'ouvrir le fichier  %s\\%s", dossier.c_str(), nom.c_str());
                continue;
            }
            int32_t n = 0;
            UniChar *texte = (UniChar *)LoadEncodedTextFile(f, kTeloCharsetDetect, kTeloCharsetUTF16, &n);
            fclose(f);
            if (!texte)
                continue;
            CompteTexte(texte, n, i, totaux);
            DisposeEncodedStr(texte);
        }
        // A quarter of the total makes the normalised counts of this language four times as large.
        if (strcmp(code, "gre-0") == 0)
            totaux[(size_t)i] /= 4;
    }
    // Counts become shares of 2^28, so that a language with many samples has no advantage over one
    // with few. A count of 30 in a total of 3000 becomes 2684354.
    const double unite = 268435456.0; // 2^28
    for (NoeudBayes &n : sNoeuds) {
        if (n.comptes < 0)
            continue;
        for (int32_t i = 0; i < sNbLangues; i++) {
            uint32_t &c = sComptes[(size_t)n.comptes + (size_t)i];
            if (c != 0 && totaux[(size_t)i] != 0)
                c = (uint32_t)(float)((double)c * unite / (double)totaux[(size_t)i]);
        }
    }
    // Finds the smallest weight that one unit of count has in any language with samples, and
    // halves it for the floor. Totals of 1000 and 4000 give 268435 and 67108, hence a floor of
    // 33554. The -1 means that no language had samples, and the floor is then 0.
    int64_t plus = -1;
    for (int32_t i = 0; i < sNbLangues; i++)
        if (totaux[(size_t)i] != 0) {
            const int64_t v = (int64_t)(unite / (double)totaux[(size_t)i]);
            if (plus < 0 || v < plus)
                plus = v;
        }
    sPlancher = plus < 0 ? 0 : (int32_t)(plus / 2);
}

// --- Writing -------------------------------------------------------------------

Boolean EcritNoeud(FILE *f, int32_t noeud)
{
    // Writes the two lines that LitArbre expects, key with non-zero counts and then number of
    // children, followed by the children in order. The recursion stays shallow: the tree written
    // comes from Construit, whose n-grams have at most four letters.
    const NoeudBayes &n = sNoeuds[(size_t)noeud];
    std::string ligne = "+" + std::to_string(n.cle) + " ";
    if (n.comptes >= 0)
        for (int32_t i = 0; i < sNbLangues; i++) {
            const uint32_t c = sComptes[(size_t)n.comptes + (size_t)i];
            if (c != 0)
                ligne += std::string(GetCodeLangueIndex(i)) + "=" + std::to_string((int32_t)c) + " ";
        }
    ligne += "\n" + std::to_string(n.enfants.size()) + "\n";
    if (fwrite(ligne.data(), 1, ligne.size(), f) != ligne.size())
        return false;
    for (int32_t e : n.enfants)
        if (!EcritNoeud(f, e))
            return false;
    return true;
}

// Written to a temporary file, every write checked, then renamed.
void EcritModele(void)
{
    char dossier[kTeloMaxFolderPath + 16];
    if (!GetDossierDonneesChantUtilisateur(dossier, sizeof dossier))
        return;
    std::string chemin, temporaire;
    if (!Joint(chemin, dossier, kNomFichierModele))
        return;
    // The temporary file lies beside the final one, so the rename stays within one folder.
    temporaire = chemin + ".tmp";
    FILE *f = OuvreFichier(temporaire.c_str(), "wb");
    if (!f)
        return;
    const std::string entete = std::string(kVersionModele) + "\n" + std::to_string(sPlancher) + "\n";
    Boolean ok = fwrite(entete.data(), 1, entete.size(), f) == entete.size() && EcritNoeud(f, 0);
    // The call comes before `&& ok` here and below, so the file is flushed and closed even after a
    // failed write.
    ok = fflush(f) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    // On a failure the temporary file goes and a model file already in place is left as it was.
    if (!ok || RenommeFichier(temporaire.c_str(), chemin.c_str()) != 0)
        SupprimeFichier(temporaire.c_str());
}

} // namespace

Boolean GetDossierDonneesChantUtilisateur(char *chemin, size_t taille)
{
    const char *reglages = GetDossierReglages();
    if (!reglages)
        return false;
    std::string d = reglages;
    if (!d.empty() && d.back() != '/')
        d += '/';
    // mkdir makes one level at a time, so "Cantolin/" must exist before "Data/" is tried.
    for (const char *partie : {"Cantolin/", "Data/"}) {
        d += partie;
        if (!DossierExiste(d.c_str()) && mkdir(d.c_str(), 0777) != 0)
            return false;
    }
    // An equal size is refused too, because the closing zero needs its byte.
    if (d.size() >= taille)
        return false;
    memcpy(chemin, d.c_str(), d.size() + 1);
    return true;
}

// Counts every pair of neighbouring characters, then collapses each run of frequent pairs to its
// last pair. "LA" sung six times has 6 LA and 5 AL for a threshold of 4; the first five pairs are
// used up and the text shrinks from 12 to 8 characters.
int32_t SupprimeRepetitionsTexte(UniChar *t, int32_t l)
{
    if (l < 2)
        return l;
    std::unordered_map<uint32_t, int32_t> paires;
    for (int32_t i = 0; i + 1 < l; i++)
        paires[(uint32_t)t[i] << 16 | t[i + 1]]++;
    // A twentieth of the length, at least 4: a text of 400 characters needs a pair 20 times.
    const int32_t seuil = std::max(l / 20, (int32_t)4);
    int32_t debut = -1;
    for (int32_t i = 0; i < l;) {
        if (i + 1 < l) {
            auto p = paires.find((uint32_t)t[i] << 16 | t[i + 1]);
            if (p != paires.end() && p->second >= seuil) {
                // Each pair passed uses up one occurrence, so a pair stops being frequent once
                // fewer than `seuil` remain and the later repeats are kept.
                p->second--;
                if (debut < 0)
                    debut = i;
                i++;
                continue;
            }
        }
        // A run of a single pair has nothing to shorten. Otherwise the tail moves down from i - 1,
        // which keeps the last pair of the run, and the scan goes on just after that pair.
        if (debut >= 0 && i - debut > 1) {
            const int32_t retires = i - 1 - debut;
            memmove(t + debut, t + i - 1, (size_t)(l - (i - 1)) * sizeof *t);
            l -= retires;
            i = debut + 2;
            debut = -1;
            continue;
        }
        debut = -1;
        i++;
    }
    return l;
}

// Rewrites the text in place; n never passes i, so no character is overwritten before it is read.
// Spaces and punctuation go too, so n-grams run across words: "Ah, oui" becomes AHOUI.
int32_t PrepareTexteModele(UniChar *t, int32_t l)
{
    int32_t n = 0;
    for (int32_t i = 0; i < l; i++) {
        const UniChar c = (UniChar)UnicodeCharMajuscule(t[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 0x80 && (c < 0x2000 || c > 0x2BFF)))
            t[n++] = c;
    }
    return SupprimeRepetitionsTexte(t, n);
}

void LibereModeleLangues(void)
{
    sNoeuds.clear();
    sNoeuds.shrink_to_fit();
    sComptes.clear();
    sComptes.shrink_to_fit();
    sPlancher = 0;
    // With no language left, the scoring returns 0 until LoadBayesLanguage runs again.
    sNbLangues = 0;
}

// The languages must be registered before this call, since their number fixes the width of the
// count rows and their codes the rows' columns.
void LoadBayesLanguage(void)
{
    sNbLangues = CompteLangues();
    Vide();
    char utilisateur[kTeloMaxFolderPath + 16] = "", installe[kTeloMaxFolderPath + 16] = "";
    if (GetDossierDonneesChantUtilisateur(utilisateur, sizeof utilisateur) && LitModele(utilisateur))
        return;
    if (GetCheminDossier(kDosDataVoix, installe, sizeof installe) && LitModele(installe))
        return;
    Vide();
    Construit();
    // Its success is not awaited: the model just built serves from memory even when the file could
    // not be written.
    EcritModele();
}

// For each n-gram, adds to every language the logarithm of its share of the n-gram's total weight.
// With weights 300 and 100 the two languages get log 0.75 and log 0.25, about -0.29 and -1.39. The
// highest sum wins.
static uint16_t Evalue(const char *texte, int32_t longueur, float *score, int32_t *nbNgrammes)
{
    *nbNgrammes = 0;
    if (score)
        *score = 0;
    if (!texte || longueur <= 0 || sNbLangues <= 0 || sNoeuds.empty())
        return 0;
    int32_t n = 0;
    UniChar *u = UTFTextToUnicode(texte, 0, longueur, &n);
    if (!u)
        return 0;
    n = PrepareTexteModele(u, n);
    std::vector<double> scores((size_t)sNbLangues, 0.0);
    Boolean vu = false;
    PourChaqueNgramme(u, n, [&](int32_t p, int32_t taille) {
        vu = true;
        (*nbNgrammes)++;
        const int32_t noeud = Noeud(u + p, taille);
        // The same penalty for every language leaves their order unchanged, but lowers the score
        // that callers compare between texts.
        if (noeud < 0 || sNoeuds[(size_t)noeud].comptes < 0) {
            for (double &s : scores)
                s -= kPenaliteAbsent;
            return;
        }
        const uint32_t *c = sComptes.data() + sNoeuds[(size_t)noeud].comptes;
        // The tiny floor for single letters makes a language lose heavily on a letter its samples
        // never held. Longer n-grams are often absent by chance and get the milder sPlancher.
        const double plancher = taille == 1 ? 1e-05 : (double)sPlancher;
        double somme = 0;
        for (int32_t i = 0; i < sNbLangues; i++)
            somme += c[i] ? (double)c[i] : plancher;
        for (int32_t i = 0; i < sNbLangues; i++)
            scores[(size_t)i] += log((c[i] ? (double)c[i] : plancher) / somme);
    });
    DisposeEncodedStr(u);
    if (!vu)
        return 0;
    int32_t gagnant = -1;
    // A sum of exactly 0 is no win: with a single language every known n-gram gives log 1 = 0.
    // Equal sums go to the lower index.
    for (int32_t i = 0; i < sNbLangues; i++)
        if (scores[(size_t)i] != 0 && (gagnant < 0 || scores[(size_t)i] > scores[(size_t)gagnant]))
            gagnant = i;
    if (gagnant < 0)
        return 0;
    if (score)
        *score = (float)scores[(size_t)gagnant];
    return GetNumeroLangueIndex(gagnant);
}

uint16_t DetecteLangueTexte(const char *texte, int32_t longueur, float *score)
{
    int32_t n = 0;
    return Evalue(texte, longueur, score, &n);
}

uint16_t DetecteLangueTexteMoyenne(const char *texte, int32_t longueur, float *score)
{
    int32_t n = 0;
    const uint16_t langue = Evalue(texte, longueur, score, &n);
    // A text without n-grams keeps its score of 0 and is not divided by zero.
    if (score && n > 0)
        *score /= (float)n;
    return langue;
}
