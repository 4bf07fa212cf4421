// Dictionaries of the singer's languages and the letter-to-sound conversion
// of a word.
#include "CantolinDico.h"

#include "BreAlertes.h"
#include "CantolinLangues.h"
#include "CantolinReglesLangue.h"
#include "CantolinSampa.h"
#include "EncodedStrings.h"
#include "SingleByteText.h"
#include "UnicodeCase.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

namespace {

// The counts a rule file announces size its lists' growth, bounded so that
// a file announcing more than it holds cannot claim memory beyond its size.
const int kPasLettresMax = 256;
const int kPasReglesMax = 1024;

typedef std::basic_string<UniChar> Texte16;

// An undecodable byte must not stall the loop: when the decoder reports nothing taken, one byte is
// skipped, and the unit appended is whatever it left in c, 0 if it wrote nothing.
Texte16 EnUnicode(const std::string &s)
{
    Texte16 u;
    const int32_t n = (int32_t)s.size();
    for (int32_t i = 0; i < n;) {
        UniChar c = 0;
        const int32_t pris = UTFCharToUnicode(s.c_str() + i, &c, n - i);
        i += pris > 0 ? pris : 1;
        u += c;
    }
    return u;
}

// Gives one byte for each unit up to the first zero, with '?' for a character Mac Roman lacks.
// Offsets in the result therefore equal offsets in the line, which LitDicoCompile relies on when
// it parses numbers at positions 2 and 3.
std::string EnRoman(const UniChar *u, int32_t n)
{
    std::string s;
    for (int32_t i = 0; i < n && u[i]; i++) {
        const int32_t c = UnicodeCharToMacRoman(u[i]);
        s += (char)(c > 0 ? c : '?');
    }
    return s;
}

// Appends with no separator, so a directive repeated over several lines builds up one text. The
// field must already end in a zero; what exceeds its size is cut, and a full field stays as it is.
void AjouteTexte(char *champ, size_t taille, const char *texte)
{
    const size_t n = strlen(champ);
    if (n < taille - 1)
        CopieBornee(champ + n, texte, taille - n);
}

// Keeps the alphabet a zero-terminated set: a letter already present, a zero, or a letter arriving
// when the array is full changes nothing.
void AjouteLettre(UniChar *a, UniChar c)
{
    int32_t n = 0;
    while (a[n]) {
        if (a[n] == c)
            return;
        n++;
    }
    if (c && n < kTailleAlphabetLangue - 1) {
        a[n] = c;
        a[n + 1] = 0;
    }
}

// A compiled rule before grouping.
struct RegleSource {
    int16_t longueur;
    UniChar lettre;
    // The left context, '.' in place of the letter itself, then the right context. '?' matches
    // anything and '*' stands for a position outside the word.
    Texte16 motif;
    std::vector<uint16_t> phonemes;
};

// This order decides which rule wins, since PhonetiseMot walks the groups from the last and takes
// the first matching rule of a letter. Short contexts must sort first so that the longest are
// tried first. Within one length and letter, patterns ending in '?' go last, so a rule that fixes
// its rightmost character comes before one that leaves it open.
bool CompareSources(const RegleSource &a, const RegleSource &b)
{
    if (a.longueur != b.longueur)
        return a.longueur < b.longueur;
    if (a.lettre != b.lettre)
        return a.lettre < b.lettre;
    const bool x = !a.motif.empty() && a.motif.back() == '?', y = !b.motif.empty() && b.motif.back() == '?';
    return !x && y;
}

// The alternatives of a list separated by "|".
std::vector<Texte16> Alternatives(const Texte16 &liste, bool contexte)
{
    // Starting with one empty alternative makes an absent context yield a single empty string, so
    // the nested loops of CompileDicoTexte still run once for it. In a context "_" becomes '*',
    // the word edge that PhonetiseMot writes; in the word itself it stays a letter.
    std::vector<Texte16> r(1);
    for (UniChar c : liste) {
        if (c == '|')
            r.emplace_back();
        else
            r.back() += contexte && c == '_' ? (UniChar)'*' : c;
    }
    return r;
}

// The pronunciation's codes; each slot that fits no entry is reported and
// skipped.
std::vector<uint16_t> Phonemes(const Langue &l, const std::string &valeur, bool &signale)
{
    std::vector<std::string> slots;
    std::string courant;
    bool finie = false;
    size_t i = 0;
    // Runs one step past the last character with c = 0, which flushes the final slot.
    while (i <= valeur.size() && !finie) {
        const char c = i < valeur.size() ? valeur[i] : 0;
        if (c == ' ' || c == '+' || c == 0) {
            // An empty slot, from a leading or doubled separator, ends the pronunciation: "a  b"
            // gives only "a".
            if (courant.empty()) {
                finie = true;
                break;
            }
            // A longer slot is compared by its first 19 characters.
            slots.push_back(courant.substr(0, 19));
            courant.clear();
            if (c == 0)
                break;
        } else
            courant += c;
        i++;
    }
    std::vector<uint16_t> codes;
    const Darray &t = l.tableSampa;
    const EntreeSampa *entrees = (const EntreeSampa *)t.data;
    // Greedy matching: at each position the entry covering the most slots wins, and the earlier
    // entry wins a tie. With entries {t} and {t, S}, the slots "t", "S" give the single code of
    // the second entry and s advances by 2. Under $SAMPA a slot is instead compared whole with the
    // entry's sampa name, one slot at a time.
    for (size_t s = 0; s < slots.size();) {
        int meilleur = -1, pris = 0;
        for (uint32_t k = 0; k < t.used; k++) {
            const EntreeSampa &e = entrees[k];
            if (l.sampa) {
                if (slots[s] == e.sampa) {
                    meilleur = (int)k, pris = 1;
                    break;
                }
                continue;
            }
            int nb = 0;
            while (nb < kNbFragmentsPhoneme && e.fragments[nb][0])
                nb++;
            if (nb == 0 || s + (size_t)nb > slots.size() || nb <= pris)
                continue;
            bool egal = true;
            for (int f = 0; f < nb && egal; f++)
                egal = slots[s + (size_t)f] == e.fragments[f];
            if (egal)
                meilleur = (int)k, pris = nb;
        }
        if (meilleur < 0) {
            // Reported for the first pronunciation of the dictionaries only.
            if (!signale)
                Collapse("Phonetic conversion in language %s: can't convert %s into Sampa phonetic elements. Please "
                     "adjust your Sampa table.",
                         l.code, valeur.c_str());
            signale = true;
            s++;
            continue;
        }
        codes.push_back(entrees[meilleur].code);
        s += (size_t)pris;
    }
    return codes;
}

// The rules of one word alternative between two contexts; false when one
// of them does not fit a rule's fields (nothing is added then).
bool ReglesMot(Langue &l, const Texte16 &gauche, const Texte16 &mot, const Texte16 &droite,
               const std::vector<uint16_t> &codes, std::vector<RegleSource> &regles)
{
    // Rules are held here until every letter of the word has fitted, because a later letter can
    // still fail after earlier ones succeeded.
    std::vector<RegleSource> ajout;
    size_t suivant = 0;
    for (size_t k = 0; k < mot.size(); k++) {
        // Each letter gets its own rule, with the rest of the word serving as context. For "eau"
        // without brackets, the first letter has nothing on its left and "au" on its right.
        Texte16 g = gauche + mot.substr(0, k), d = mot.substr(k + 1) + droite;
        if (g.size() < d.size()) {
            const UniChar remplissage = !g.empty() && g[0] == '*' ? '*' : '?';
            g.insert(0, d.size() - g.size(), remplissage);
        } else {
            const UniChar remplissage = !d.empty() && d.back() == '*' ? '*' : '?';
            d.append(g.size() - d.size(), remplissage);
        }
        RegleSource r;
        r.longueur = (int16_t)(g.size() + d.size());
        r.lettre = mot[k];
        r.motif = g + (UniChar)'.' + d;
        // Each letter but the last takes one code while codes remain, and the last takes all that
        // are left. "taxi" with t, a, k, s, i gives t, a and k to its first three letters and both
        // s and i to the last; with fewer codes than letters, the final letters get none and are
        // silent.
        if (k + 1 < mot.size()) {
            if (suivant < codes.size())
                r.phonemes.push_back(codes[suivant++]);
        } else
            while (suivant < codes.size())
                r.phonemes.push_back(codes[suivant++]);
        // Refused rather than cut, since a shortened pattern would match other words. Without
        // brackets, 7 letters still fit (6 + 1 + 6 = 13 characters), while 8 would need 15.
        if (r.motif.size() > kTailleMotifRegle - 1 || r.phonemes.size() > kNbPhonemesRegle)
            return false;
        ajout.push_back(r);
    }
    for (RegleSource &r : ajout) {
        AjouteLettre(l.alphabet, r.lettre);
        regles.push_back(r);
    }
    return true;
}

// Each level owns the arrays inside its elements, so they are freed from the inside out. Both
// callers initialise the array again straight afterwards.
void LibereGroupes(Darray &groupes)
{
    for (uint32_t g = 0; g < groupes.used; g++) {
        GroupeRegles *groupe = (GroupeRegles *)groupes.data + g;
        for (uint32_t k = 0; k < groupe->lettres.used; k++)
            Darray_free(&((LettreRegles *)groupe->lettres.data + k)->regles);
        Darray_free(&groupe->lettres);
    }
    Darray_free(&groupes);
}

} // namespace

// Lines before $DATASTART describe the language; those between it and $DATAEND can become word
// entries. Entries are only collected here, so an option such as $SAMPA applies to all of them
// wherever it stands. A file that cannot be read leaves the record unchanged.
void LitDicoTexte(Langue &l, const char *fichier, SourcesDico &sources)
{
    int32_t longueur = 0;
    char *texte = (char *)LitFichierTexteLangue(fichier, false, &longueur);
    if (!texte)
        return;
    bool liste = false;
    int32_t position = 0;
    char ligne[2048];
    while (LigneTexteLangue(texte, longueur, &position, ligne, sizeof ligne)) {
        if (ligne[0] == '#')
            continue;
        const char *p = ligne;
        // The lower bound of 1 keeps UTF-8 bytes out of this skip where char is signed and they
        // read as negative.
        while (*p >= 1 && *p <= 32)
            p++;
        std::string cle, valeur;
        // The key ends at a space or '=', and any run of these separates it from the value:
        // "$ENTITLE = English" gives "$ENTITLE" and "English".
        while (*p && *p != ' ' && *p != '=' && cle.size() < 1024)
            cle += *p++;
        while (*p == ' ' || *p == '=')
            p++;
        // The cast lets UTF-8 bytes of 128 and above through; a control character such as a tab or
        // carriage return ends the value.
        while (*p && (uint8_t)*p >= 32 && valeur.size() < 1024)
            valeur += *p++;
        if (cle.empty())
            continue;
        bool connue = true;
        if (cle == "$ENTITLE")
            CopieBornee(l.noms[1], valeur.c_str(), sizeof l.noms[1]);
        else if (cle == "$ENAUTHOR")
            AjouteTexte(l.credits[1], sizeof l.credits[1], valeur.c_str());
        else if (cle == "$ENCOMMENT")
            AjouteTexte(l.commentaires[1], sizeof l.commentaires[1], valeur.c_str());
        else
            connue = false;
        if (connue && !liste)
            continue;
        if (!connue) {
            connue = true;
            if (cle == "$FRTITLE")
                CopieBornee(l.noms[0], valeur.c_str(), sizeof l.noms[0]);
            else if (cle == "$FRAUTHOR")
                AjouteTexte(l.credits[0], sizeof l.credits[0], valeur.c_str());
            else if (cle == "$FRCOMMENT")
                AjouteTexte(l.commentaires[0], sizeof l.commentaires[0], valeur.c_str());
            else if (cle == "$CHARSET") {
                for (UniChar c : EnUnicode(valeur))
                    AjouteLettre(l.alphabet, c);
            } else if (cle == "$SAMPA")
                l.sampa = 1;
            else if (cle == "$PROCESSUNBREAKABLESPACE")
                l.options |= 1;
            else if (cle == "$DATASTART")
                liste = true;
            else if (cle == "$DATAEND")
                liste = false;
            else
                connue = false;
            if (connue)
                continue;
        }
        if (liste)
            sources.emplace_back(cle, valeur);
    }
    DisposeEncodedStr(texte);
}

// Works in two passes: each key of the form [left]word[right] is expanded into flat rules, then
// the sorted rules are cut into groups by context length, letters within a group, and rules within
// a letter. The result replaces any groups the record held.
void CompileDicoTexte(Langue &l, const SourcesDico &sources)
{
    std::vector<RegleSource> regles;
    regles.reserve(1000);
    bool conversionSignalee = false;
    std::string premierLong;
    int32_t nbLongs = 0;
    for (const auto &entree : sources) {
        const Texte16 cle = EnUnicode(entree.first);
        Texte16 gauches, mots, droites;
        size_t p = 0;
        // "[a|e]s[_]" yields two rules for 's', "a.*" and "e.*". A left bracket that is not closed
        // swallows the rest of the key, which leaves an empty word and so no rule.
        if (p < cle.size() && cle[p] == '[') {
            const size_t fin = cle.find(']', p);
            gauches = cle.substr(p + 1, fin == Texte16::npos ? Texte16::npos : fin - p - 1);
            p = fin == Texte16::npos ? cle.size() : fin + 1;
        }
        const size_t crochet = cle.find('[', p);
        mots = cle.substr(p, crochet == Texte16::npos ? Texte16::npos : crochet - p);
        if (crochet != Texte16::npos) {
            const size_t fin = cle.find(']', crochet);
            droites = cle.substr(crochet + 1, fin == Texte16::npos ? Texte16::npos : fin - crochet - 1);
        }
        // Converted once for each entry and shared by all its combinations of alternatives;
        // likewise `signale` makes an entry count once as too long, however many of its
        // combinations fail.
        const std::vector<uint16_t> codes = Phonemes(l, entree.second, conversionSignalee);
        bool signale = false;
        for (const Texte16 &g : Alternatives(gauches, true))
            for (const Texte16 &m : Alternatives(mots, false))
                for (const Texte16 &d : Alternatives(droites, true)) {
                    if (m.empty())
                        continue;
                    if (!ReglesMot(l, g, m, d, codes, regles) && !signale) {
                        signale = true;
                        if (nbLongs++ == 0)
                            premierLong = entree.first;
                    }
                }
    }
    // Patterns hold 6 letters each side of a letter and a rule 4 phonemes:
    // longer words are left out, said once for the whole language.
    if (nbLongs == 1)
        Collapse("Language %s: the word %s is too long for the letter rules; it is left out", l.code,
                 premierLong.c_str());
    else if (nbLongs > 1)
        Collapse("Language %s: the word %s and %d other words are too long for the letter rules; they are left out",
                 l.code, premierLong.c_str(), nbLongs - 1);
    LibereGroupes(l.groupes);
    Darray_init(&l.groupes, (uint16_t)sizeof(GroupeRegles), 25000);
    // The sort must be stable: rules that compare equal keep their file order, so of two entries
    // with the same pattern the earlier one is used.
    std::stable_sort(regles.begin(), regles.end(), CompareSources);
    size_t i = 0;
    while (i < regles.size()) {
        size_t finGroupe = i;
        while (finGroupe < regles.size() && regles[finGroupe].longueur == regles[i].longueur)
            finGroupe++;
        // The sort has put equal letters side by side, so counting the changes gives the number of
        // distinct letters. It sizes the array's growth step, capped at 65535 to fit 16 bits.
        uint32_t nbLettres = 0;
        for (size_t k = i; k < finGroupe; k++)
            if (k == i || regles[k].lettre != regles[k - 1].lettre)
                nbLettres++;
        // Asking for the index just past the end adds an element. If that fails, compilation stops
        // and the groups built so far stay in the record.
        GroupeRegles *groupe = (GroupeRegles *)Darray_find(&l.groupes, l.groupes.used);
        if (!groupe)
            return;
        groupe->longueur = regles[i].longueur;
        Darray_init(&groupe->lettres, (uint16_t)sizeof(LettreRegles), (uint16_t)std::min<uint32_t>(nbLettres, 65535));
        size_t k = i;
        while (k < finGroupe) {
            size_t finLettre = k;
            while (finLettre < finGroupe && regles[finLettre].lettre == regles[k].lettre)
                finLettre++;
            LettreRegles *lettre = (LettreRegles *)Darray_find(&groupe->lettres, groupe->lettres.used);
            if (!lettre)
                return;
            lettre->lettre = regles[k].lettre;
            Darray_init(&lettre->regles, (uint16_t)sizeof(RegleLettre),
                        (uint16_t)std::min<size_t>(finLettre - k, 65535));
            for (size_t r = k; r < finLettre; r++) {
                RegleLettre *regle = (RegleLettre *)Darray_find(&lettre->regles, lettre->regles.used);
                if (!regle)
                    return;
                // ReglesMot has limited the pattern to 13 characters and the phonemes to 4, so the
                // zeros set here remain as terminators after both copies.
                memset(regle, 0, sizeof *regle);
                std::copy(regles[r].motif.begin(), regles[r].motif.end(), regle->motif);
                std::copy(regles[r].phonemes.begin(), regles[r].phonemes.end(), regle->phonemes);
            }
            k = finLettre;
        }
        i = finGroupe;
    }
}

// Reads UTF-16 lines: "#T" opens a context-length group, "#L" opens a letter in it, other "#"
// lines are skipped and the rest are rules. Nothing is sorted here, so the file's own order sets
// the priority: PhonetiseMot tries later groups first and, within a letter, earlier rules first. A
// line out of sequence stops the reading and keeps what came before.
void LitDicoCompile(Langue &l, const char *fichier)
{
    int32_t longueur = 0;
    UniChar *texte = (UniChar *)LitFichierTexteLangue(fichier, true, &longueur);
    if (!texte)
        return;
    LibereGroupes(l.groupes);
    Darray_init(&l.groupes, (uint16_t)sizeof(GroupeRegles), 25000);
    GroupeRegles *groupe = nullptr;
    LettreRegles *lettre = nullptr;
    bool debordement = false; // reported once a file
    int32_t position = 0;
    for (;;) {
        UniChar ligne[kTailleLigneUnicode];
        int32_t n = 0;
        position = LitLigneUnicode(texte, position, longueur, ligne, &n);
        // A blank line also has n = 0; only one at the end of the text finishes the loop.
        if (n == 0 && position >= longueur)
            break;
        if (n == 0)
            continue;
        const std::string roman = EnRoman(ligne, n);
        if (ligne[0] == '#' && n > 1 && ligne[1] == 'T') {
            short contexte = 0;
            int attendues = 0;
            // "#T4 30" sets a context length of 4 and a growth step of 30. Numbers that cannot be
            // read stay 0, which selects the default step of 64.
            sscanf(roman.c_str() + 2, "%hd %d", &contexte, &attendues);
            groupe = (GroupeRegles *)Darray_find(&l.groupes, l.groupes.used);
            if (!groupe)
                break;
            groupe->longueur = contexte;
            Darray_init(&groupe->lettres, (uint16_t)sizeof(LettreRegles),
                        (uint16_t)(attendues < 1 ? 64 : std::min(attendues, kPasLettresMax)));
            // The previous letter belongs to the previous group, so a rule must wait for a new
            // "#L" line.
            lettre = nullptr;
        } else if (ligne[0] == '#' && n > 1 && ligne[1] == 'L') {
            if (!groupe)
                break;
            int attendues = 0;
            // In "#La 12" the letter is at position 2 and the count starts after it.
            if (roman.size() > 3)
                sscanf(roman.c_str() + 3, "%d", &attendues);
            lettre = (LettreRegles *)Darray_find(&groupe->lettres, groupe->lettres.used);
            if (!lettre)
                break;
            lettre->lettre = n > 2 ? ligne[2] : 0;
            Darray_init(&lettre->regles, (uint16_t)sizeof(RegleLettre),
                        (uint16_t)(attendues < 1 ? 256 : std::min(attendues, kPasReglesMax)));
        } else if (ligne[0] == '#')
            continue;
        else {
            if (!lettre)
                break;
            UniChar motif[kTailleLigneUnicode], phonemes[kTailleLigneUnicode];
            int32_t m = 0, f = 0;
            // The first word of the line is the pattern and the second the phonemes, whose
            // characters are stored directly as codes.
            const int32_t p = LitMotUnicode(ligne, 0, n, motif, &m);
            LitMotUnicode(ligne, p, n, phonemes, &f);
            if (f > kNbPhonemesRegle && !debordement) {
                Collapse("LitDico: debordement de phonetique");
                debordement = true;
            }
            RegleLettre *regle = (RegleLettre *)Darray_find(&lettre->regles, lettre->regles.used);
            if (!regle)
                break;
            memset(regle, 0, sizeof *regle);
            // Stopping at 13 characters keeps the terminating zero from the memset; the phonemes
            // are likewise cut at 4.
            for (int32_t k = 0; k < m && k < kTailleMotifRegle - 1; k++)
                regle->motif[k] = motif[k];
            for (int32_t k = 0; k < f && k < kNbPhonemesRegle; k++)
                regle->phonemes[k] = phonemes[k];
        }
    }
    DisposeEncodedStr(texte);
}

// For each letter, searches the groups from the longest context down and stops at the first rule
// that matches, then lets PostTraiteMot finish the whole word. Letters are matched independently,
// so the cells of one never influence the choice for another at this stage.
Boolean PhonetiseMot(TacheChant *contexte, uint16_t langue, const UniChar *mot, const uint8_t *syllabes,
                     const UniChar *motPrecedent, const UniChar *motSuivant, const uint16_t *cellulesPrecedent,
                     uint16_t *cellules, uint16_t *liaison)
{
    // Cleared before anything can fail, so the caller finds an empty liaison even when false is
    // returned.
    if (liaison)
        liaison[0] = 0;
    UniChar lettres[kLongueurMotMax + 1];
    int32_t n = 0;
    while (mot && mot[n] && n < kLongueurMotMax) {
        lettres[n] = (UniChar)UnicodeCharMinuscule(mot[n]);
        n++;
    }
    // Trailing spaces would otherwise stand where the rules expect '*' after the last letter.
    while (n > 0 && lettres[n - 1] == ' ')
        n--;
    lettres[n] = 0;
    // Unused cells hold a space, not zero, because a zero ends the array. The longest word, 254
    // letters, fills 1016 cells plus the terminator, exactly kTailleCellulesMot.
    for (int32_t i = 0; i < 4 * n; i++)
        cellules[i] = ' ';
    cellules[4 * n] = 0;
    if (langue == 0)
        langue = kLangueAnglais;
    Darray *groupes = GetDicoLangue(langue);
    if (!groupes || groupes->used == 0) {
        Collapse("Cantolin: can't found dictionary for language #%d", langue);
        return false;
    }
    for (int32_t i = 0; i < n; i++) {
        const RegleLettre *trouvee = nullptr;
        for (int32_t g = (int32_t)groupes->used - 1; g >= 0 && !trouvee; g--) {
            const GroupeRegles *groupe = (const GroupeRegles *)groupes->data + g;
            const LettreRegles *entree = nullptr;
            for (uint32_t k = 0; k < groupe->lettres.used && !entree; k++)
                if (((const LettreRegles *)groupe->lettres.data)[k].lettre == lettres[i])
                    entree = (const LettreRegles *)groupe->lettres.data + k;
            // The context with its '.' and a closing zero must fit the pattern size, so lengths
            // outside 0 to 12 are passed over.
            if (!entree || groupe->longueur < 0 || groupe->longueur > kTailleMotifRegle - 2)
                continue;
            // An odd length gives the extra character to the right: 5 splits into 2 and 3.
            const int32_t L = groupe->longueur, avant = L / 2, apres = L - L / 2;
            UniChar ctx[kTailleMotifRegle];
            int32_t c = 0;
            // For the 'a' of "chat" and a length of 4, this builds "ch.t*": two letters before,
            // the '.', one letter after and one position beyond the end.
            for (int32_t k = avant; k >= 1; k--)
                ctx[c++] = i - k >= 0 ? lettres[i - k] : (UniChar)'*';
            ctx[c++] = '.';
            for (int32_t k = 1; k <= apres; k++)
                ctx[c++] = i + k < n ? lettres[i + k] : (UniChar)'*';
            for (uint32_t r = 0; r < entree->regles.used && !trouvee; r++) {
                const RegleLettre *regle = (const RegleLettre *)entree->regles.data + r;
                int32_t longueurMotif = 0;
                while (longueurMotif < kTailleMotifRegle && regle->motif[longueurMotif])
                    longueurMotif++;
                // Patterns are compared position by position, so one of a different length than
                // the group announces cannot match.
                if (longueurMotif != c)
                    continue;
                bool egal = true;
                // '?' in the pattern accepts any letter and also the word edge, whereas '*'
                // accepts the edge only.
                for (int32_t k = 0; k < c && egal; k++)
                    egal = regle->motif[k] == ctx[k] || regle->motif[k] == '?';
                if (egal)
                    trouvee = regle;
            }
        }
        // A matching rule without phonemes leaves four spaces, a silent letter. Without any
        // matching rule the letter itself goes into its first cell.
        if (trouvee) {
            for (int k = 0; k < kNbPhonemesRegle && trouvee->phonemes[k]; k++)
                cellules[4 * i + k] = trouvee->phonemes[k];
        } else
            cellules[4 * i] = lettres[i];
    }
    // Receives the lower-cased, trimmed letters and works on cells already filled for the whole
    // word, so it must come after the loop.
    PostTraiteMot(contexte, langue, lettres, syllabes, motPrecedent, motSuivant, cellulesPrecedent, cellules, liaison);
    return true;
}
