// ASCII guitar tablature export.
#include "BreTablatureExport.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreRapports.h"
#include "BreQuestionsImport.h"
#include "BreDocumentModele.h"
#include "BreDocumentNatif.h"
#include "BreGroupesLies.h"
#include "BreManches.h"
#include "BreNomsNotes.h"
#include "BreOuvreSauve.h"
#include "BreTablature.h"
#include "BreTextData.h"
#include "Portees.h"
#include "Renvois.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TextesPortee.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int16_t kStrPasDeTablature = 379;
// Bound shared by CompleteLignesTablature and the note loop of EcritTablatureTexte. Both compare
// with a strict "<", so dashes and frets stop at 1022 characters a line.
const size_t kLongueurMaxLigne = 1023;

// One note gathered for a bar. The element is a copy, so sorting moves plain records and leaves
// the staves alone. The staff is kept beside it because TexteNote looks up the marks in the staff
// the note came from.
struct NoteExport {
    int16_t groupe;
    int32_t index;
    EltPortee element;
    uint32_t temps;
    PorteeHdl portee;          // the staff that holds the element
};

// The staves whose notes a staff's text gathers, with their places in the
// linked group: with a record shared by its group, the group's first staff
// and each following member without a record of its own; otherwise the
// staff alone.
std::vector<std::pair<PorteeHdl, int16_t>> PorteesExportees(PorteeHdl portee)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    if (!t || !(*t)->partage)
        return {{portee, 0}};
    std::vector<std::pair<PorteeHdl, int16_t>> v;
    PorteeHdl p = GetTetePorteeGroupe(portee);
    const int16_t nb = GetNbPorteesGroupe(portee);
    // k counts the skipped members too, so places are not renumbered: in a group of three whose
    // second staff has its own record, the result is places 0 and 2.
    for (int16_t k = 0; p && k < nb; k++, p = GetPorteeSuivante(p))
        if (k == 0 || !(*p)->tablature)
            v.push_back({p, k});
    // Callers take front() of the result, so it must hold at least one staff.
    if (v.empty())
        v.push_back({portee, 0});
    return v;
}

// Order of writing inside a bar: time first, then place in the group, then the higher pitch. Notes
// equal on all three keep their gathering order because the caller uses a stable sort.
Boolean CompareNotesTablature(const NoteExport &a, const NoteExport &b)
{
    if (a.temps != b.temps)
        return a.temps < b.temps;
    if (a.groupe != b.groupe)
        return a.groupe < b.groupe;
    return a.element.hauteur > b.element.hauteur;
}

// The fret and the letters of the note's marks.
std::string TexteNote(PorteeHdl portee, const NoteExport &n)
{
    // Letters are appended in the order the marks are stored: fret 7 with kinds 1 then 8 gives
    // "7hb".
    std::string t = std::to_string(GetCaseElement(&n.element));
    const AttributsElement *a = GetAttributsElement(portee, &n.element);
    if (!a || !a->marques)
        return t;
    const int16_t nb = GetNbMarques(a->marques);
    for (int16_t k = 0; k < nb; k++) {
        const MarqueElement &m = ((const MarqueElement *)*a->marques)[k];
        if (m.octetA || m.genre > 35)
            continue;
        switch (m.genre) {
        case 1: t += "h"; break;
        case 2: t += "p"; break;
        case 4: t += "/"; break;
        case 5: t += "\\"; break;
        case 8: t += "b"; break;
        case 9: t += "r"; break;
        case 11: t += "x"; break;
        case 16: t += "t"; break;
        case 17: t += "s"; break;
        case 18: t += "p"; break;
        // Wraps all the text built so far, so the order of marks shows: fret 12 with kind 1 before
        // this one gives "<12h>", and after it "<12>h".
        case 19: t = "<" + t + ">"; break;
        case 35: t += "v"; break;
        default: break;
        }
    }
    return t;
}

// A banner line of the 80-column box.
std::string Banniere(const char *texte)
{
    // One "#", the text padded with spaces to column 79, then the closing "#": 80 columns. A text
    // over 78 characters is cut, so the box keeps its edge.
    std::string l = std::string("#") + texte;
    l.resize(79, ' ');
    return l + "#\n";
}

// Output with a lasting error flag: after the first short write the later ones are skipped, and
// the caller tests ok once at the end instead of after each line.
struct Ecriture {
    FILE *f = nullptr;
    Boolean ok = true;
    void Ecrit(const std::string &s)
    {
        if (ok && !s.empty() && fwrite(s.data(), 1, s.size(), f) != s.size())
            ok = false;
    }
};

// The lyrics lines of the bars of one system.
void EcritParolesTablature(Ecriture &e, PorteeHdl portee, const std::string &premiere, int32_t debut, int32_t nb)
{
    if (!(*portee)->ligneParolesPresente)
        return;
    // One ">" line per verse. The line is written before the test for text, so the verse that ends
    // the loop leaves a bare ">" line.
    for (int16_t couplet = 0; couplet < 100; couplet++) {
        std::string ligne = ">";
        Boolean trouve = false;
        size_t colonne = 0, position = 0;
        for (int32_t b = debut; b < debut + nb; b++) {
            // Steps over the next run of bar lines in the system's first line, so position is the
            // column where bar b begins. With "e |--3--|" the first bar gives 3. A run such as
            // "||" counts as one boundary. This must happen before the test for an empty text, or
            // later lyrics would slide under the wrong bar.
            while (position < premiere.size() && premiere[position] != '|')
                position++;
            while (position < premiere.size() && premiere[position] == '|')
                position++;
            std::string texte = TexteParolesMesure(portee, b, couplet);
            if (texte.empty())
                continue;
            trouve = true;
            for (char &c : texte)
                if (c == '\r' || c == '\n')
                    c = ' ';
            // Pads up to the bar's column. When an earlier text already runs past it, nothing is
            // added and the new text follows on directly.
            colonne = ligne.size();
            if (colonne < position)
                ligne.append(position - colonne, ' ');
            ligne += texte;
        }
        e.Ecrit(ligne + "\n");
        if (!trouve)
            return;
    }
}

// Writes a finished system, its lyrics and a blank line, then empties the lines for the next one.
// The lyrics need systeme[0] for their columns, so they come before the clearing. The string names
// go with the clearing, which is why they stand on the first system alone.
void EcritSysteme(Ecriture &e, PorteeHdl portee, std::vector<std::string> &systeme, int32_t debut, int32_t nb)
{
    for (const std::string &l : systeme)
        if (!l.empty())
            e.Ecrit(l + "\n");
    EcritParolesTablature(e, portee, systeme.empty() ? std::string() : systeme[0], debut, nb);
    e.Ecrit("\n");
    for (std::string &l : systeme)
        l.clear();
}

} // namespace

// Fills the lines with dashes: first to the longest one, then n more.
void CompleteLignesTablature(std::vector<std::string> &lignes, int32_t n)
{
    // Even a zero gap gives one dash, so two notes at different times do not run together, and a
    // long silence gives at most 64.
    n = std::max<int32_t>(1, std::min<int32_t>(64, n));
    size_t longueur = 0;
    for (const std::string &l : lignes)
        longueur = std::max(longueur, l.size());
    // Frets differ in width, so the lines are levelled before time advances: "-3" and "-12" with n
    // = 2 become "-3---" and "-12--". The levelling takes place even when the bound below refuses
    // the extra dashes.
    for (std::string &l : lignes)
        l.resize(longueur, '-');
    if (!lignes.empty() && lignes[0].size() + (size_t)n < kLongueurMaxLigne)
        for (std::string &l : lignes)
            l.append((size_t)n, '-');
}

std::string TexteParolesMesure(PorteeHdl portee, int32_t mesure, int16_t couplet)
{
    if (!portee || !(*portee)->textes)
        return "";
    PartitionHdl partition = (*portee)->partition;
    // A bar owns the text that covers its middle, ends included: a bar starting at 1000 and
    // lasting 400 is looked up at 1200. An item stretching over several bars is therefore returned
    // for each bar whose middle it covers.
    const int32_t milieu = (int32_t)GetDebutMesure(partition, mesure) + GetDureeMesure(partition, (int16_t)mesure) / 2;
    for (int16_t i = 0; i < (*portee)->nbTextes; i++) {
        const TextePortee &x = ((const TextePortee *)*(*portee)->textes)[i];
        if (x.ligne == 1 && x.couplet == couplet && x.debut <= milieu && milieu <= x.fin) {
            const char *t = x.texte && *x.texte ? GetTexteBrut(*x.texte) : nullptr;
            return t ? t : "";
        }
    }
    return "";
}

// Writes the header, then builds the score bar by bar: the bar's notes are gathered and sorted,
// laid out in "barre", closed with repeat signs and bar lines, then joined to "systeme", which
// EcritSysteme writes out when the next bar would make it too wide.
int32_t EcritTablatureTexte(DocumentModele *doc, PorteeHdl portee, const char *chemin)
{
    TablaturePorteeHdl th = portee ? GetTablaturePortee(portee) : nullptr;
    if (!doc || !th || !chemin)
        return 0;
    PartitionHdl partition = (*portee)->partition ? (*portee)->partition : doc->partitionCourante;
    // The temporary name extends the path itself, so both lie in the same folder and the final
    // rename can replace the old file in one step.
    const std::string temporaire = std::string(chemin) + ".tmp-tab";
    Ecriture e;
    e.f = fopen(temporaire.c_str(), "wb");
    if (!e.f) {
        RapportAvertissement(true, "Can't write file '%s'", chemin);
        return 0;
    }
    const int16_t nbCordes = (int16_t)std::min<int32_t>((*th)->nbCordes, kNbCordesTablature);

    e.Ecrit("#-------------------------------PLEASE NOTE------------------------------------#\n");
    e.Ecrit("#This file is the author's own work and represents their interpretation of the #\n");
    e.Ecrit("#song. You may only use this file for private study, scholarship, or research. #\n");
    e.Ecrit("#------------------------------------------------------------------------------#\n");
    e.Ecrit(Banniere(" Written as text tablature: one line per string, the top line the highest"));
    e.Ecrit(Banniere(" string; fret numbers stand where the string is played, dashes count time"));
    e.Ecrit(Banniere(" and bar lines part the bars; stars mark repeats, \"x3\" the passes."));
    e.Ecrit("#\n");
    e.Ecrit("# h  hammer on    | p  pull off       | b  bend string up\n");
    e.Ecrit("# r  release bend | /  slide up       | \\  slide down\n");
    e.Ecrit("# v  vibrato      | t  right hand tap | x  play 'note' with heavy damping\n");
    e.Ecrit("# S  slap         | P  pop            | <> harmonic\n");
    e.Ecrit("#\n");
    static const char *const kCles[3] = {"#Title         : ", "#Composer      : ", "#Remarks       : "};
    for (int k = 0; k < 3; k++) {
        std::string t = doc->natif.titres[k].texte;
        // Line ends inside a title become spaces, otherwise its second line would lose the "#"
        // that marks it as header text.
        for (char &c : t)
            if (c == '\r' || c == '\n')
                c = ' ';
        if (!t.empty())
            e.Ecrit(kCles[k] + t + "\n");
    }
    char date[128] = "";
    const time_t maintenant = time(nullptr);
    struct tm local;
    if (localtime_r(&maintenant, &local))
        strftime(date, sizeof date, "%A, %B %d, %Y", &local);
    e.Ecrit(std::string("#Export date   : ") + date + "\n");
    e.Ecrit(std::string("#File          : ") + doc->titre + "\n");
    e.Ecrit(std::string("#Staff         : ") + GetNomPorteeMacRoman(portee) + "\n");
    e.Ecrit("#Tempo         : " + std::to_string((*partition)->tempo) + "\n");
    SignatureMesure signature = {};
    GetSignatureMesureInitiale(partition, &signature);
    e.Ecrit("#Time Division : " + std::to_string(signature.numerateur) + "/" + std::to_string(signature.denominateur) +
            "\n");
    const MancheGuitare *manche = GetManche(ChercheManche((*th)->idManche));
    if (manche) {
        std::string nom = manche->nameFR;
        e.Ecrit("#Neck          : " + nom + " \n");
    } else {
        e.Ecrit("#Neck          : Custom\n");
    }
    e.Ecrit("#------------------------------------------------------------------------------#\n\n\n");

    std::vector<std::string> systeme((size_t)nbCordes), barre((size_t)nbCordes);
    for (int16_t k = 0; k < nbCordes; k++) {
        char nom[kTailleMaxNomNote] = "";
        FormateNomNoteAmericain((int16_t)(*th)->cordes[k].hauteur, 2, nom);
        std::string s = nom;
        // Drops the octave, a minus sign included: a name such as "C-1" becomes "C". Names are
        // then padded to two characters so the first bar line falls in the same column on each
        // string.
        while (!s.empty() && (isdigit((unsigned char)s.back()) || s.back() == '-'))
            s.pop_back();
        if (s.size() < 2)
            s += " ";
        systeme[(size_t)k] = s;
    }
    // The top string in lower case when a lower one has its name, and the
    // guitar's high E always, as tablature texts write them ("e" over "E").
    Boolean minuscule = nbCordes > 0 && (*th)->cordes[0].hauteur == 64;
    for (int16_t k = 1; k < nbCordes && !minuscule; k++)
        minuscule = systeme[(size_t)k] == systeme[0];
    if (minuscule)
        systeme[0][0] = (char)tolower((unsigned char)systeme[0][0]);

    const int16_t nbMesures = (*partition)->nbMesures;
    const int16_t m = (int16_t)(nbCordes / 2);
    const std::vector<std::pair<PorteeHdl, int16_t>> membres = PorteesExportees(portee);
    int32_t premiereDuSysteme = 0;
    for (int16_t b = 0; b < nbMesures; b++) {
        const uint32_t debut = GetDebutMesure(partition, b), fin = GetDebutMesure(partition, b + 1);
        std::vector<NoteExport> notes;
        for (const auto &membre : membres) {
            PorteeHdl q = membre.first;
            for (int32_t i = 0; q && (*q)->elements && i < (*q)->nbElements; i++) {
                const uint32_t t = GetTempsElement(q, i);
                // The bar's end is excluded, so a note falling exactly on a bar line belongs to
                // the bar that follows.
                if (t < debut || t >= fin)
                    continue;
                NoteExport n;
                n.groupe = membre.second;
                n.index = i;
                n.element = ((const EltPortee *)*(*q)->elements)[i];
                n.temps = t;
                n.portee = q;
                notes.push_back(n);
            }
        }
        std::stable_sort(notes.begin(), notes.end(), CompareNotesTablature);
        // A note is written when its pitch is not negative, its fret is not negative once read as
        // a signed byte (255 is refused), and its string lies among the lines written. The same
        // test serves the choice of the step and the writing, so notes left out do not affect the
        // spacing.
        auto ecrite = [&](const NoteExport &n) {
            return n.element.hauteur >= 0 && (int8_t)GetCaseElement(&n.element) >= 0 &&
                   GetCordeElement(&n.element) < nbCordes;
        };
        // Time covered by one dash. It starts coarse, half as much when there are lyrics so that
        // bars come out wider, and each note lowers it to the largest value dividing its own
        // duration: durations 10080 then 5040 take it from 20160 to 10080, then 5040. Earlier
        // notes are not tested again.
        uint32_t pas = (*membres.front().first)->ligneParolesPresente ? 10080 : 20160;
        for (const NoteExport &n : notes)
            if (ecrite(n))
                while (pas > 1 && n.element.duree % pas != 0)
                    pas--;
        // Keeps an odd duration from driving the step towards 1 and filling the bar with dashes.
        pas = std::max<uint32_t>(pas, 1024);
        for (std::string &l : barre)
            l = "-";
        uint32_t courant = debut;
        for (const NoteExport &n : notes) {
            if (!ecrite(n))
                continue;
            // Notes of one time add no dashes between them, so a chord's frets start in the same
            // column. When time moves on, the gap is counted in whole steps: 20160 with a step of
            // 10080 gives two dashes.
            if (n.temps != courant) {
                CompleteLignesTablature(barre, (int32_t)((n.temps - courant) / pas));
                courant = n.temps;
            }
            std::string &l = barre[GetCordeElement(&n.element)];
            // A bar that cannot take another note within the line's bound
            // keeps the notes written so far.
            const std::string texte = TexteNote(n.portee, n);
            if (l.size() + texte.size() < kLongueurMaxLigne)
                l += texte;
        }
        // Levels the lines once more up to the bar's end. The repeat signs below rely on all lines
        // having the same length.
        CompleteLignesTablature(barre, (int32_t)((fin - courant) / pas));

        // Starts a new system when the bar would bring the line to 80 columns or more. A first
        // line under 4 characters holds no bar yet, so a very wide bar stands in a system of its
        // own instead of leaving an empty one before it.
        if (nbCordes > 0 && systeme[0].size() >= 4 && systeme[0].size() + barre[0].size() >= 80) {
            EcritSysteme(e, portee, systeme, premiereDuSysteme, b - premiereDuSysteme);
            premiereDuSysteme = b;
        }

        for (int16_t r = 0; r < GetNbRenvois(partition); r++) {
            const Renvoi *v = GetRenvoi(partition, r);
            if (v->mesure != b || v->position != kRenvoiFinMesure || v->styleBarre != 8)
                continue;
            // nombre counts the returns, so the passes are one more: 2 gives "x3".
            const int32_t passes = v->nombre + 1;
            const std::string x = "x" + std::to_string(passes);
            for (int16_t k = 0; k < nbCordes; k++) {
                std::string &l = barre[(size_t)k];
                l += k == m - 1 || k == m ? '*' : '-';
                const int32_t d = k - (m - 1);
                if (passes > 2 && m >= 1 && d >= 0 && d < (int32_t)x.size())
                    l += x[(size_t)d];
                else
                    l += '|';
            }
        }
        for (int16_t r = 0; r < GetNbRenvois(partition); r++) {
            const Renvoi *v = GetRenvoi(partition, r);
            if (v->mesure != b || v->position == kRenvoiFinMesure || v->styleBarre != 6)
                continue;
            for (int16_t k = 0; k < nbCordes; k++) {
                std::string &l = barre[(size_t)k];
                // The star replaces the leading dash before the bar line is inserted in front. In
                // the other order it would overwrite the new bar line.
                if ((k == m - 1 || k == m) && !l.empty())
                    l[0] = '*';
                l.insert(l.begin(), '|');
            }
        }
        for (int16_t k = 0; k < nbCordes; k++) {
            barre[(size_t)k] += '|';
            // Two characters or fewer means a string name or a line just cleared: the system still
            // needs its opening bar line.
            if (systeme[(size_t)k].size() <= 2)
                systeme[(size_t)k] += '|';
            systeme[(size_t)k] += barre[(size_t)k];
        }
    }
    EcritSysteme(e, portee, systeme, premiereDuSysteme, nbMesures - premiereDuSysteme);
    e.Ecrit("#End of file.\n");
    // fwrite may only have filled the buffer, so a full disk can show up as late as the flush or
    // the close. Both are tested before the rename.
    if (fflush(e.f) != 0)
        e.ok = false;
    if (fclose(e.f) != 0)
        e.ok = false;
    if (!e.ok || rename(temporaire.c_str(), chemin) != 0) {
        unlink(temporaire.c_str());
        RapportAvertissement(true, "Can't write file '%s'", chemin);
        return 0;
    }
    // Set after the rename, when the new file stands at its final path.
    FixeTypeFichier(chemin, TELO_FOURCC('t', 't', 'x', 't'), TELO_FOURCC('T', 'E', 'X', 'T'));
    return 1;
}

// Counts the fretted staves first so that a score without one gets a message, whereas no staff
// coming back from the question ends the export silently.
Boolean SauveFichierTablature(DocumentModele *doc, const char *chemin)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    PorteeHdl derniere = nullptr;
    if (CompteTablaturesFrettees(partition, &derniere) <= 0) {
        RapportAvertissementStrFenetre(kStrPasDeTablature);
        return false;
    }
    PorteeHdl portee = DemandePorteeTablature(partition);
    if (!portee)
        return false;
    return EcritTablatureTexte(doc, portee, chemin) == 1;
}
