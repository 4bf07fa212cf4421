// ASCII guitar tablature import: reading the text into systems, bars and
// notes. The staff is built by BreTablatureRythme.
#include "BreTablatureImport.h"

#include "BreRapports.h"
#include "BreDocumentModele.h"
#include "BreFiles.h"
#include "BreManches.h"
#include "BreNomsNotes.h"
#include "BreEditionTexte.h"
#include "BreChaines.h"
#include "BreArchiveAlbum.h"
#include "TeloStrings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const int16_t kStrTexteIllisible = 380;
// The one line end kept in the working text. DecoupeTexteTablature converts the others to it.
const char kCR = '\r';
const char kLF = '\n';

// Flags set by a sign after the fret, and by one just before it.
int16_t TechniqueApres(char c)
{
    // The result indexes NoteTablature::techniques, -1 for a sign that says nothing about the fret
    // before it. Letters such as "b" and "r" are absent here because they belong to the fret that
    // follows, through TechniqueAvant.
    switch (c) {
    case 'h': return kTechHammer;
    case '/': return kTechSlideHaut;
    case '\\': return kTechSlideBas;
    case 'v':
    case '~': return kTechVibrato;
    case '>': return kTechFlageolet;
    default: return -1;
    }
}

int16_t TechniqueAvant(char c)
{
    switch (c) {
    case 'h': return kTechHammer;
    case 'o': return kTechPullOff;
    case 'b': return kTechBend;
    case 'r': return kTechRelease;
    case '/': return kTechSlideHaut;
    case '\\': return kTechSlideBas;
    case 'v':
    case '~': return kTechVibrato;
    case 't': return kTechTap;
    case 'x': return kTechEtouffe;
    case 'S': return kTechSlap;
    case 'P': return kTechPop;
    case '<': return kTechFlageolet;
    default: return -1;
    }
}

Boolean EstMarqueReprise(char c) { return c == '*' || c == '.' || c == ':' || c == 'o'; }

// The open strings of a neck for a system of n lines; false without it.
Boolean AccordManche(int32_t id, int16_t n, int16_t *accord)
{
    const MancheGuitare *m = GetManche(ChercheManche(id));
    if (!m || m->stringCount <= 0)
        return false;
    // Lines beyond the neck's strings repeat the pitch of its last string, so all n entries are
    // filled.
    for (int16_t k = 0; k < n; k++)
        accord[k] = k < m->stringCount ? m->strings[k].pitch : m->strings[m->stringCount - 1].pitch;
    return true;
}

// Gives the system a tuning from a neck, or from the table below when that neck is not found, then
// lets names written before the lines replace it.
void AccordSysteme(LectureTablature *l, int16_t ligne, int16_t n)
{
    static const int16_t kGuitare[6] = {64, 59, 55, 50, 45, 40};
    if (!AccordManche(n == 5 || l->basse ? 100 : kMancheStandard, n, l->accord))
        for (int16_t k = 0; k < n; k++)
            l->accord[k] = (int16_t)(kGuitare[k % 6] - (n == 5 || l->basse ? 24 : 0));
    const char premier = CarTablature(l, ligne, 0);
    // The first line's first character decides for all: when it is no note letter, the tuning
    // above stands.
    if (!((premier >= 'A' && premier <= 'G') || (premier >= 'a' && premier <= 'g')))
        return;
    for (int16_t k = 0; k < n; k++) {
        char nom[4] = {(char)toupper((unsigned char)CarTablature(l, ligne + k, 0)), 0, 0, 0};
        const char second = CarTablature(l, ligne + k, 1);
        // The second character counts as part of the name only when it is an accidental. The zeros
        // in nom end the string either way.
        if (second == 'b' || second == '#')
            nom[1] = second;
        l->accord[k] = CvtNomNoteAmericainEnPitch(nom);
    }
    l->cordesNommees = 1;
}

// The notes of one bar, read off its grid (which the reading overwrites).
void LitNotesMesure(LectureTablature *l, MesureTablature *m)
{
    const int16_t n = l->nbCordes, w = m->largeur;
    // The grid is stored string after string, w characters each. The cell comes back as a
    // reference because signs already used are overwritten with "-", which keeps a later note from
    // taking them again.
    auto cell = [&](int32_t corde, int32_t col) -> char & { return m->grille[(size_t)corde * (size_t)w + (size_t)col]; };
    int32_t derniereColonne = -1;
    // Columns form the outer loop, so notes come out in order of time and those of one chord
    // follow one another.
    for (int32_t col = 0; col < w; col++)
        for (int32_t corde = 0; corde < n; corde++) {
            char &c = cell(corde, col);
            if (!isdigit((unsigned char)c))
                continue;
            NoteTablature note = {};
            note.colonne = col;
            note.corde = (int16_t)corde;
            note.cas = (int16_t)(c - '0');
            note.largeurCase = 1;
            c = '-';
            // A fret has at most two digits: "12" is fret 12, "123" is fret 12 then fret 3. The
            // second digit is blanked, or the next column would read it as a note.
            if (col + 1 < w && isdigit((unsigned char)cell(corde, col + 1))) {
                note.cas = (int16_t)(note.cas * 10 + (cell(corde, col + 1) - '0'));
                note.largeurCase = 2;
                cell(corde, col + 1) = '-';
            }
            // Signs after the fret are recorded and erased. Those in the list are stepped over and
            // left for the next fret, though they count in the width. In "5h7" the 5 takes the
            // "h"; in "5b7" the 5 steps over the "b" and the 7 takes it as its bend. A dash or a
            // digit stops the scan.
            for (int32_t k = col + note.largeurCase; k < w; k++) {
                char &s = cell(corde, k);
                const int16_t t = TechniqueApres(s);
                if (t >= 0) {
                    note.techniques[t] = 1;
                    s = '-';
                } else if (!strchr("<PSboprtx", s) || s == 0) {
                    break;
                }
                note.largeurTechnique++;
            }
            if (col > 0) {
                char &s = cell(corde, col - 1);
                const int16_t t = TechniqueAvant(s);
                if (t >= 0) {
                    note.techniques[t] = 1;
                    s = '-';
                }
            }
            m->notes.push_back(note);
            // Counts columns rather than notes: a chord adds one.
            if (col != derniereColonne)
                m->nbColonnesNotes++;
            derniereColonne = col;
        }
    if (m->nbColonnesNotes > l->maxColonnes)
        l->maxColonnes = m->nbColonnesNotes;
}

Boolean QuestionCordes(void) { return RapportQuestion(true, "Too many strings found, continue anyway?"); }

} // namespace

const uint8_t kOrdreMarquesTablature[kNbTechniquesTablature] = {
    kTechFlageolet, kTechHammer, kTechPullOff, kTechBend, kTechRelease, kTechSlideHaut,
    kTechSlideBas, kTechVibrato, kTechTap, kTechEtouffe, kTechSlap, kTechPop};
const uint16_t kGenreMarqueTechnique[kNbTechniquesTablature] = {1, 2, 8, 9, 4, 5, 35, 16, 12, 17, 18, 19};

Boolean IsFichierTablature(const char *nom)
{
    // The extension alone is tested, so an ordinary text file passes too. AnalyseTexteTablature is
    // what finds out whether it holds tablature.
    return nom && (HasExtension(nom, "tab") || HasExtension(nom, "txt") || HasExtension(nom, "btab"));
}

// Brings the text to one kind of line end and records where lines start, with the text's length as
// a last entry. Line i runs from lignes[i] to lignes[i + 1], its CR included: "ab" CR "cd" gives
// 0, 3, 5 and two lines.
void DecoupeTexteTablature(LectureTablature *l, const std::string &brut)
{
    l->texte.clear();
    l->lignes.clear();
    l->lignes.push_back(0);
    for (size_t i = 0; i < brut.size(); i++) {
        const char c = brut[i];
        // Zeros are dropped because CarTablature returns 0 to mean "outside the text".
        if (c == 0)
            continue;
        if (c == kCR || c == kLF) {
            // CR LF or LF CR is one line end, while two equal characters are two, so blank lines
            // survive.
            const char autre = c == kCR ? kLF : kCR;
            if (i + 1 < brut.size() && brut[i + 1] == autre)
                i++;
            l->texte += kCR;
            l->lignes.push_back((int32_t)l->texte.size());
            continue;
        }
        l->texte += c;
    }
    // The last entry is the text length: a final line without its end
    // still counts.
    if (l->lignes.back() != (int32_t)l->texte.size())
        l->lignes.push_back((int32_t)l->texte.size());
    const size_t n = l->lignes.size() - 1;
    // Line numbers are held in 16 bits from here on.
    l->nbLignes = (int16_t)(n > 32000 ? 32000 : n);
}

int32_t LongueurLigneTablature(const LectureTablature *l, int32_t ligne)
{
    if (ligne < 0 || ligne >= l->nbLignes)
        return 0;
    return l->lignes[(size_t)ligne + 1] - l->lignes[(size_t)ligne];
}

char CarTablature(const LectureTablature *l, int32_t ligne, int32_t colonne)
{
    // Any place outside the text reads as 0, so callers may look one column to the left of a line
    // or past the last line without testing first.
    if (colonne < 0 || colonne >= LongueurLigneTablature(l, ligne))
        return 0;
    return l->texte[(size_t)(l->lignes[(size_t)ligne] + colonne)];
}

Boolean LitEnteteTablature(const LectureTablature *l, const char *cle, char *valeur)
{
    const size_t n = strlen(cle);
    for (int32_t ligne = 0; ligne < l->nbLignes; ligne++) {
        const int32_t lg = LongueurLigneTablature(l, ligne);
        if (CarTablature(l, ligne, 0) != '#' || (size_t)lg < n + 1)
            continue;
        size_t k = 0;
        // Clearing bit 32 makes upper and lower case letters compare equal.
        while (k < n && (CarTablature(l, ligne, (int32_t)k + 1) & ~32) == (cle[k] & ~32))
            k++;
        if (k < n)
            continue;
        // Whatever stands between the key and the colon is skipped, as in "#Title         : ". A
        // line without a colon is passed over and the search goes on.
        int32_t c = (int32_t)n + 1;
        while (c < lg && CarTablature(l, ligne, c) != ':' && CarTablature(l, ligne, c) != kCR)
            c++;
        if (CarTablature(l, ligne, c) != ':')
            continue;
        size_t v = 0;
        // valeur must hold kTailleValeurEnteteTablature characters: a longer value is cut to leave
        // room for the closing zero. When no line matches, valeur is left untouched.
        for (c++; c < lg && CarTablature(l, ligne, c) != kCR && v + 1 < kTailleValeurEnteteTablature; c++)
            valeur[v++] = CarTablature(l, ligne, c);
        valeur[v] = 0;
        strstrip(valeur);
        return true;
    }
    return false;
}

// Cuts a system into bars. The first string's line alone sets where bars begin and end, and the
// other lines are read in the same columns. In "e|--3--|" the bar starts at column 2, ends at 7
// and is 5 wide.
void LitSystemeTablature(LectureTablature *l, int16_t premiere)
{
    const int16_t n = l->nbCordes;
    int32_t c = 0;
    for (;;) {
        const char ch = CarTablature(l, premiere, c);
        if (ch == 0 || ch == kCR || ch == kLF)
            return;
        if (ch != '-') {
            c++;
            continue;
        }
        int32_t j = c + 1;
        char fin;
        for (;; j++) {
            // A single space stays inside the bar, while two in a row end it, as a line end does.
            fin = CarTablature(l, premiere, j);
            if (fin == 0 || fin == 'I' || fin == '+' || fin == '|' || fin == kCR || fin == kLF ||
                (fin == ' ' && CarTablature(l, premiere, j + 1) == ' '))
                break;
        }
        const Boolean finLigne = fin == 0 || fin == kCR || fin == kLF;
        // Fewer than three characters is taken as decoration rather than a bar. The upper bound
        // keeps the width within 16 bits.
        if (j - c >= 3 && j - c < 32000) {
            MesureTablature m = {};
            const int16_t index = (int16_t)l->mesures.size();
            for (Renvoi &r : m.marques)
                r.mesure = index;
            const char avant = CarTablature(l, premiere, c - 1);
            if (avant == '[' || avant == ']' || avant == '|')
                for (int16_t k = 0; k < n; k++)
                    if (EstMarqueReprise(CarTablature(l, premiere + k, c))) {
                        m.marques[0] = *GetModeleRenvoi(3);
                        m.marques[0].mesure = index;
                        break;
                    }
            if (fin == '|') {
                for (int16_t k = 0; k < n; k++)
                    if (EstMarqueReprise(CarTablature(l, premiere + k, j - 1))) {
                        m.marques[1] = *GetModeleRenvoi(4);
                        m.marques[1].mesure = index;
                        break;
                    }
                if (GetCategorieRenvoi(&m.marques[1]) != -1)
                    for (int16_t k = 0; k < n; k++) {
                        // The number of passes is written downwards in the bar line's column: an
                        // "x", then one digit per line below, so "x", "1", "2" reads as 12.
                        if (CarTablature(l, premiere + k, j) != 'x')
                            continue;
                        uint16_t passes = 0;
                        for (int32_t d = premiere + k + 1; isdigit((unsigned char)CarTablature(l, d, j)); d++)
                            passes = (uint16_t)(passes * 10 + (CarTablature(l, d, j) - '0'));
                        // nombre holds the returns, one less than the passes: "x3" stores 2.
                        // Without a count above 2 the model's own value stays.
                        if (passes > 2)
                            m.marques[1].nombre = (int16_t)(passes - 1);
                    }
            }
            m.premiereLigne = premiere;
            m.colonne = (int16_t)c;
            m.largeur = (int16_t)(j - c);
            m.finLigne = finLigne;
            m.grille.resize((size_t)n * (size_t)m.largeur);
            for (int16_t k = 0; k < n; k++)
                for (int32_t x = 0; x < m.largeur; x++) {
                    const char g = CarTablature(l, premiere + k, c + x);
                    // Lines shorter than the first are filled with dashes, so LitNotesMesure finds
                    // a full grid.
                    m.grille[(size_t)k * (size_t)m.largeur + (size_t)x] = g == 0 || g == kCR || g == kLF ? '-' : g;
                }
            l->mesures.push_back(std::move(m));
        }
        if (finLigne)
            return;
        c = j + 1;
    }
}

// Finds the systems, reads their bars, then the notes. The results are cleared first because the
// caller runs this again on edited text. A string count already set on entry is kept.
Boolean AnalyseTexteTablature(LectureTablature *l)
{
    l->mesures.clear();
    l->systemes.clear();
    l->maxColonnes = 0;
    const Boolean premiereTentative = l->nbCordes == 0;
    Boolean trouve = false;
    int32_t dernierN = 0;
    for (int32_t ligne = 0; ligne < l->nbLignes;) {
        const int32_t lg = LongueurLigneTablature(l, ligne);
        int32_t c = 0;
        char ch = 0;
        for (; c < lg; c++) {
            ch = CarTablature(l, ligne, c);
            if (ch == kCR || strchr("-[]|", ch))
                break;
        }
        // A string's line must show its first dash or bar sign within five columns, which leaves
        // room for a name. Other lines are taken as ordinary text.
        if (c >= lg || ch == kCR || c > 4) {
            ligne++;
            continue;
        }
        // Once one system is known, a line must also hold the sign that closes its kind of line,
        // which sorts out text containing a stray dash.
        if (trouve) {
            Boolean contient = false;
            for (int32_t k = c + 1; k < lg && !contient; k++)
                contient = CarTablature(l, ligne, k) == (char)l->marqueur;
            if (!contient) {
                ligne++;
                continue;
            }
        }
        int32_t n = 1;
        while (ligne + n < l->nbLignes &&
               (CarTablature(l, ligne + n, c) == ch || CarTablature(l, ligne + n, c + 1) == ch))
            n++;
        if (n < 4) {
            ligne++;
            continue;
        }
        trouve = true;
        l->marqueur = ch == '-' ? kCR : ch == '[' ? ']' : '|';
        if (n > 15 && !QuestionCordes())
            return false;
        // A record holds 16 strings: a longer system keeps its first 16.
        const int16_t cordes = (int16_t)(n > kNbMaxCordesTexte ? kNbMaxCordesTexte : n);
        if (l->nbCordes == 0) {
            l->nbCordes = cordes;
            if (premiereTentative)
                AccordSysteme(l, (int16_t)ligne, cordes);
        }
        // The first system found sets the number of strings. One with a different number is not
        // read, as the grids and the tuning are laid out for that number.
        if (cordes == l->nbCordes) {
            l->systemes.push_back((int16_t)ligne);
            LitSystemeTablature(l, (int16_t)ligne);
        }
        dernierN = n;
        // nbCordes is set by now, so the scan moves forward.
        ligne += l->nbCordes;
    }
    if (dernierN > 15 && !QuestionCordes())
        return false;
    if (l->mesures.empty())
        return false;
    // Erases the signs it reads from the grids, so it runs once per bar, after all the systems are
    // cut.
    for (MesureTablature &m : l->mesures)
        LitNotesMesure(l, &m);
    return true;
}

Boolean ChargeFichierTablature(DocumentModele *doc)
{
    if (!doc)
        return false;
    std::string brut;
    for (int c; !EofFile() && (c = ReadCar()) >= 0;)
        brut += (char)c;
    // Building the staff reads other files through the current file (the
    // neck's chord dictionary): the text is all read, so the file closes
    // here rather than be replaced under an open reading.
    CloseFile();
    // The tuning is matched against the necks: a conversion that opens the
    // file without the program's start-up has not read them yet.
    if (GetNbManches() == 0)
        ChargeManches();
    // Ends the last line even when the file does not.
    brut += kCR;
    LectureTablature l;
    l.basse = doc->titre[0] && HasExtension(doc->titre, "btab");
    // Each turn splits and analyses the text. Success hands it to the staff builder; failure
    // offers the text for editing and tries again, until the user declines or the editor returns
    // nothing.
    for (;;) {
        DecoupeTexteTablature(&l, brut);
        if (AnalyseTexteTablature(&l))
            return ConstruitPorteeTablature(doc, &l);
        if (EstModeVantrel() || !RapportQuestion(true, GetChaineApp(kStrTexteIllisible)))
            return false;
        // The working text with line feeds, for the text window.
        std::string vue = l.texte;
        for (char &c : vue)
            if (c == kCR)
                c = kLF;
        const StyleTexte style = {14, 0, 10, RGBColor{0, 0, 0}, 0};
        char *edite = EditeTexteSimple("ASCII File View", vue.c_str(), (int32_t)vue.size(), &style);
        if (!edite)
            return false;
        // The editor's buffer belongs to this function: it is copied, then freed.
        brut = edite;
        free(edite);
        brut += kCR;
    }
}
