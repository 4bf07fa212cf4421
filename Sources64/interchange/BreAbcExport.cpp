// The ABC export: the banner, the header, one voice per staff, its notes in
// time order with their lengths, accidentals, ties, slurs, marks, grace
// notes and tuplets; at each new bar the bar line with its repeat and ending
// signs, the meter, unit and key lines when they change, and the lyric
// lines of the bars written so far.
#include "BreAbcExport.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocumentModele.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLiaison.h"
#include "BreMarquesElement.h"
#include "BreNuances.h"
#include "BreParoles.h"
#include "BreSyllabes.h"
#include "BreTempo.h"
#include "BreTextData.h"
#include "Alterations.h"
#include "BreDateDuJour.h"
#include "EncodedStrings.h"
#include "FiguresNotes.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "Renvois.h"
#include "SingleByteText.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "TextesPortee.h"
#include "TempsElements.h"
#include "TonalitesCles.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A chord name as ABC players read it: the root, then the quality in the
// spelling abc2midi knows ("Ebma7" is written "Ebmaj7", "Cmi7" "Cm7",
// "Ami7b5" "Am7b5"). A name with a quote or a comma, or without a root,
// is not written.
std::string NomAccordABC(const std::string &nom)
{
    if (nom.empty() || nom.find_first_of("\",") != std::string::npos || nom[0] < 'A' || nom[0] > 'G')
        return std::string();
    size_t k = 1;
    if (k < nom.size() && (nom[k] == '#' || nom[k] == 'b'))
        k++;
    std::string qualite = nom.substr(k);
    if (qualite.compare(0, 2, "ma") == 0 && qualite.compare(0, 3, "maj") != 0)
        qualite = "maj" + qualite.substr(2);
    else if (qualite.compare(0, 2, "mi") == 0 && qualite.compare(0, 3, "min") != 0)
        qualite = "m" + qualite.substr(2);
    return nom.substr(0, k) + qualite;
}

enum : uint32_t { kNoire = 40320 };
enum { kColonneMax = 131, kTailleParoles = 4096, kTypePorteeSansVoix = 4, kTypePorteeGregorienne = 9 };

// The line writer.
struct EtatLigne {
    int32_t colonne = 0;
    Boolean finParTexte = false; // the last text ended with a line feed
    Boolean echec = false;
    uint32_t unite = 0;           // the unit note length, 0 before the first L:
    Boolean transpose = false;    // a voice gave its players a transposition
};
EtatLigne sLigne;

void EcritBrut(const char *texte, size_t n)
{
    if (n == 0)
        return;
    if (!WriteBlock(texte, (int32_t)n))
        sLigne.echec = true;
    const char *lf = (const char *)memrchr(texte, '\n', n);
    const char *cr = (const char *)memrchr(texte, '\r', n);
    const char *dernier = lf > cr ? lf : cr;
    sLigne.colonne = dernier ? (int32_t)(texte + n - dernier - 1) : sLigne.colonne + (int32_t)n;
    sLigne.finParTexte = texte[n - 1] == '\n';
}

void Ecrit(const std::string &texte) { EcritBrut(texte.data(), texte.size()); }

void FinDeLigne()
{
    EcritBrut("\r", 1);
    sLigne.finParTexte = false;
}

// The line is ended unless nothing stands on it yet.
void TermineLigne()
{
    if (sLigne.colonne > 0)
        FinDeLigne();
}

// A text of the document as the file carries it: UTF-8 kept when the
// preference asks for it, otherwise Windows-1252 (at most `limite` bytes).
std::string Convertit(const char *texte, size_t limite = 1023)
{
    if (!texte)
        return std::string();
    if (Prefs.IsABCEncodedUTF8)
        return texte;
    int32_t n = 0;
    const int32_t longueur = (int32_t)std::min<size_t>(strlen(texte), limite);
    char *converti = UTFTextToWindows(texte, 0, longueur, &n);
    if (!converti)
        return std::string(texte, (size_t)longueur);
    std::string s(converti, (size_t)std::max<int32_t>(0, std::min<int32_t>(n, (int32_t)limite)));
    DisposeEncodedStr(converti);
    return s;
}

// A comment line; a line end inside a name would end it early, so the
// control characters of its text are left out.
void EcritCommentaire(const std::string &texte)
{
    std::string ligne = "     %";
    for (char c : texte)
        if ((uint8_t)c >= 32)
            ligne += c;
    Ecrit(ligne);
    FinDeLigne();
}

std::string Format(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char *format, ...)
{
    char tampon[512];
    va_list args;
    va_start(args, format);
    vsnprintf(tampon, sizeof tampon, format, args);
    va_end(args);
    return tampon;
}

// One notated piece of an element.
struct EvenementABC {
    uint32_t temps;
    uint32_t element;
    uint32_t duree;
    uint8_t suite; // the element goes on in a further piece
    uint8_t ratio; // the piece's tuplet ratio
};

Boolean CompareEvenementsABC(const EvenementABC &a, const EvenementABC &b) { return a.temps < b.temps; }

EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

// What a voice keeps between its bars.
struct EtatVoix {
    int16_t numerateur = -1, denominateur = -1;
    Tonalite tonalite;
    Cle cle;
    Boolean tonaliteEcrite = false;
    int32_t paroles = 0; // the first bar whose lyrics are not written yet
};

void EcritParolesABC(PorteeHdl portee, int32_t premiere, int32_t nombre, EtatVoix *voix);

// The bar line, repeat and ending signs, meter, unit and key at the start
// of bar `mesure`; true when the previous bar ended with an end of repeat
// or a final bar.
Boolean EcritBarreABC(DocumentModele *doc, PorteeHdl portee, int16_t mesure, EtatVoix *voix)
{
    PartitionHdl partition = doc->partitionCourante;
    std::string texte;
    Boolean repriseDue = false, fin = false;
    const int16_t nb = GetNbRenvois(partition);
    for (int16_t k = 0; k < nb; k++) {
        const Renvoi *r = GetRenvoi(partition, k);
        if (r && r->mesure == mesure - 1 && r->position == kRenvoiFinMesure) {
            // The end of an ending bracket alone sends nobody back: the
            // last ending closes with one.
            if (r->genre == kRenvoiFinReprise)
                repriseDue = fin = true;
            else if (r->genre == kRenvoiFinVolta)
                fin = true;
            else if (r->genre == kRenvoiFine || r->genre == kRenvoiBarreFinale) {
                texte += "|]";
                fin = true;
            }
        }
    }
    for (int16_t k = 0; k < nb; k++) {
        const Renvoi *r = GetRenvoi(partition, k);
        if (!r || r->mesure != mesure || r->position == kRenvoiFinMesure || r->position == kRenvoiDansMesure)
            continue;
        if (r->styleBarre == 5)
            texte += "[|";
        else if (r->styleBarre == 6) {
            texte += repriseDue ? "::" : "|:";
            repriseDue = false;
        } else if (r->styleBarre == 3)
            texte += "||";
    }
    for (int16_t k = 0; k < nb; k++) {
        const Renvoi *r = GetRenvoi(partition, k);
        if (!r || r->mesure != mesure || r->genre != kRenvoiDebutVolta)
            continue;
        if (repriseDue)
            texte += ":|";
        else if (texte.empty())
            texte += "|";
        Boolean premier = true;
        for (int n = 0; n < kNbDrapeauxRenvoi; n++)
            if (r->passages[n]) {
                texte += premier ? "[" : ",";
                texte += std::to_string(n + 1);
                premier = false;
            }
        texte += " ";
        repriseDue = false;
    }
    if (repriseDue)
        texte += ":|";
    if (texte.empty() && mesure != 0)
        texte = "|";
    // Other readers take the tune's first meter and key only before any
    // music: in the first bar the bar line follows them.
    if (mesure != 0)
        Ecrit(texte);

    const Boolean gregorien = (int)(*portee)->type == kTypePorteeGregorienne;
    SignatureMesure signature;
    memset(&signature, 0, sizeof signature);
    GetSignatureMesure(partition, mesure, &signature);
    if (signature.numerateurAffiche != voix->numerateur || signature.denominateurAffiche != voix->denominateur) {
        EcritParolesABC(portee, voix->paroles, mesure - voix->paroles, voix);
        voix->numerateur = signature.numerateurAffiche;
        voix->denominateur = signature.denominateurAffiche;
        const int32_t numerateur = signature.numerateurAffiche + signature.ajoutNumerateur;
        std::string m;
        if (gregorien)
            m = "none";
        else if (signature.signatureC && signature.numerateurAffiche == signature.denominateurAffiche &&
                 (signature.numerateurAffiche == 2 || signature.numerateurAffiche == 4))
            m = signature.numerateurAffiche == 2 ? "C|" : "C";
        else
            m = Format("%d/%d", (int)numerateur, (int)signature.denominateurAffiche);
        EcritChampABC('M', m.c_str(), "Meter");
        const double part = signature.denominateurAffiche > 0 ? (double)numerateur / signature.denominateurAffiche : 1;
        if (part < 0.749) {
            sLigne.unite = kNoire / 4;
            EcritChampABC('L', "1/16", "");
        } else {
            sLigne.unite = kNoire / 2;
            EcritChampABC('L', "1/8", "");
        }
    }

    Tonalite tonalite;
    Cle cle;
    memset(&tonalite, 0, sizeof tonalite);
    memset(&cle, 0, sizeof cle);
    GetTonalitePortee(portee, mesure, &tonalite);
    GetClePortee(portee, mesure, &cle);
    if (!voix->tonaliteEcrite || !CompareTonalites(&tonalite, &voix->tonalite) || !CompareCles(&cle, &voix->cle)) {
        EcritParolesABC(portee, voix->paroles, mesure - voix->paroles, voix);
        voix->tonalite = tonalite;
        voix->cle = cle;
        voix->tonaliteEcrite = true;
        std::string k;
        k += "CDEFGAB"[tonalite.degreTonique % 7];
        if (tonalite.alterationTonique == 1)
            k += "#";
        else if (tonalite.alterationTonique == 3)
            k += "b";
        if (tonalite.mode == 0)
            k += "m";
        const int decalage = (int8_t)cle.reserve[0];
        if (gregorien) {
            if (cle.genre == 1 || cle.genre == 3)
                k += Format(" Doh%d", decalage + 3);
            else if (cle.genre == 2)
                k += Format(" Fa%d", decalage + 4);
        }
        if (cle.genre == 2)
            k += " clef=bass";
        else if (cle.genre == 3)
            k += " clef=alto";
        if (GetNumeroTonalite(&tonalite) < 0)
            for (int d = 0; d < 7; d++) {
                const uint8_t a = tonalite.alterations[d];
                k += a == 0 ? " =" : a == 1 ? " ^" : " _";
                k += "CDEFGAB"[d];
            }
        if (!k.empty())
            EcritChampABC('K', k.c_str(), nullptr);
    }

    if (mesure == 0)
        Ecrit(texte);
    // Lines follow the score's systems, and stay short.
    const Boolean derniere = mesure >= (*partition)->nbMesures - 1;
    if (!derniere && EstDebutSysteme(partition, mesure)) {
        TermineLigne();
        EcritParolesABC(portee, voix->paroles, mesure - voix->paroles, voix);
    }
    if (sLigne.colonne >= kColonneMax) {
        if (!EstDebutSysteme(partition, (int16_t)(mesure + 1))) {
            EcritBrut("\\", 1);
            FinDeLigne();
        } else {
            TermineLigne();
        }
    }
    return fin;
}

// The lyrics of the bars premiere .. premiere + nombre - 1, one "w:" line
// per verse that has text in them.
// Verse `couplet` of bar b's text on line `ligne` (1 lyrics, 2 chord
// names), without its style header. The item is
// found by its bar's time rather than by its row, which an import leaves
// unmeasured.
void TexteLigneMesure(PorteeHdl portee, uint32_t ligne, int32_t b, int16_t couplet, char *texte, size_t taille)
{
    texte[0] = 0;
    PartitionHdl partition = (*portee)->partition;
    if (!(*portee)->textes)
        return;
    const int32_t milieu =
        (int32_t)GetDebutMesure(partition, b) + (int32_t)(GetDebutMesure(partition, b + 1) - GetDebutMesure(partition, b)) / 2;
    for (int16_t i = 0; i < (*portee)->nbTextes; i++) {
        const TextePortee &t = ((const TextePortee *)*(*portee)->textes)[i];
        if (t.ligne == ligne && t.couplet == couplet && t.debut <= milieu && milieu <= t.fin) {
            snprintf(texte, taille, "%s", t.texte && *t.texte ? GetTexteBrut(*t.texte) : "");
            return;
        }
    }
}

// The next syllable of a bar's text from *k: up to and including its
// separator, markup left out, "^" written "~" and "=" as "\-".
std::string Syllabe(const char *texte, size_t *k, Boolean *copie)
{
    std::string s;
    size_t i = *k;
    const size_t n = strlen(texte);
    if (i >= n)
        return "*";
    while (i < n) {
        const char c = texte[i];
        if (c == '[') {
            const char *f = strchr(texte + i, ']');
            i = f ? (size_t)(f - texte) + 1 : n;
            continue;
        }
        if (c == '$' && texte[i + 1] == '(') {
            const char *f = strchr(texte + i, ')');
            i = f ? (size_t)(f - texte) + 1 : n;
            continue;
        }
        i++;
        if (c == '\r')
            continue;
        *copie = true;
        if (c == '^')
            s += '~';
        else if (c == '=')
            s += "\\-";
        else
            s += c;
        if (IsSeparateurSyllabe(c))
            break;
        if (i >= n)
            s += ' ';
    }
    *k = i;
    return s.empty() ? "*" : s;
}

// The lyrics of the bars premiere .. premiere + nombre - 1, one "w:" line
// per verse that has text in them. A syllable goes to each note that
// stands alone or starts a chord, as the import hands them out.
void EcritParolesABC(PorteeHdl portee, int32_t premiere, int32_t nombre, EtatVoix *voix)
{
    PartitionHdl partition = (*portee)->partition;
    if (!(*portee)->ligneParolesPresente || nombre <= 0 || !partition) {
        voix->paroles = premiere + (nombre > 0 ? nombre : 0);
        return;
    }
    TermineLigne();
    const EltPortee *elements = Elements(portee);
    // Every verse the staff has: a verse left empty does not hide the ones
    // after it.
    int16_t couplets = 0;
    for (int16_t i = 0; (*portee)->textes && i < (*portee)->nbTextes; i++) {
        const TextePortee &t = ((const TextePortee *)*(*portee)->textes)[i];
        if (t.ligne == kLigneTexteParoles && t.couplet >= couplets)
            couplets = (int16_t)std::min<int32_t>(t.couplet + 1, 100);
    }
    for (int16_t couplet = 0; couplet < couplets; couplet++) {
        std::string ligne;
        Boolean copie = false;
        for (int32_t b = premiere; b < premiere + nombre && b < (*partition)->nbMesures; b++) {
            char texte[kTailleTexteElement + 1];
            TexteLigneMesure(portee, kLigneTexteParoles, b, couplet, texte, sizeof texte);
            size_t k = 0;
            while (texte[k] >= 1 && texte[k] <= 31)
                k++;
            const uint32_t debut = GetDebutMesure(partition, b), fin = GetDebutMesure(partition, b + 1);
            for (int32_t i = 0; i < (*portee)->nbElements; i++) {
                const uint32_t t = GetTempsElement(portee, i);
                if (t < debut || t >= fin || elements[i].hauteur < 0 ||
                    (i > 0 && (elements[i - 1].drapeaux & kDrapeauAccord)))
                    continue;
                const std::string syllabe = Syllabe(texte, &k, &copie);
                if (syllabe == " " && !ligne.empty() && ligne.back() == ' ')
                    ligne.back() = '_';
                // The line stays inside the lyric buffer; four bars of
                // text never reach it.
                if (ligne.size() + syllabe.size() < kTailleParoles - 3)
                    ligne += syllabe;
            }
        }
        if (!copie)
            continue;
        Ecrit("w:" + Convertit(ligne.c_str(), kTailleParoles - 1));
        FinDeLigne();
    }
    voix->paroles = premiere + nombre;
}

const char *TexteTuplet(uint8_t ratio, char *tampon, size_t taille)
{
    switch (ratio) {
    case 0x23: return "(3";
    case 0x32: return "(2";
    case 0x34: return "(4";
    case 0x26: return "(6";
    case 0x38: return "(8";
    default: snprintf(tampon, taille, "(%d:%d", ratio & 15, ratio >> 4); return tampon;
    }
}

struct MarqueABC {
    uint16_t genre;
    const char *texte;
};
const MarqueABC kMarquesABC[] = {{29, "~"}, {30, "~"}, {36, "P"}, {44, "v"}, {105, "v"}, {45, "R"},
                                 {46, "R"}, {49, "H"}, {50, "I"}, {56, "u"}, {59, "M"}, {60, "."}};

} // namespace

void SetUniteABC(uint32_t unite) { sLigne.unite = unite; }

Boolean EcritChampABC(char lettre, const char *texte, const char *commentaire)
{
    std::string s(1, lettre);
    s += ":";
    for (const char *p = texte ? texte : ""; *p; p++)
        if ((uint8_t)*p >= 32)
            s += *p;
    if (commentaire) {
        s += "     %";
        s += commentaire;
    }
    // A line that holds only a line end would end the tune for other ABC
    // readers: the field goes on a line of its own, with nothing between.
    if (!sLigne.finParTexte)
        TermineLigne();
    Ecrit(s);
    FinDeLigne();
    return !sLigne.echec;
}

void NomNoteABC(PorteeHdl portee, int16_t hauteur, char *texte, int32_t i, uint32_t t)
{
    if (hauteur < 0) {
        snprintf(texte, 16, "%s", hauteur == kHauteurBlanc ? "x" : "z");
        return;
    }
    EltPortee e = Elements(portee)[i];
    e.hauteur = (int8_t)hauteur;
    int16_t degre = 35;
    uint8_t affichee = 2;
    GetAlterationsEnVigueur(portee, &e, &degre, &affichee, i, t);
    std::string s;
    switch (affichee & 7) {
    case 0: s = "="; break;
    case 1: s = "^"; break;
    case 3: s = "_"; break;
    case 4: s = "^^"; break;
    case 5: s = "__"; break;
    default: break;
    }
    const Boolean gregorien = (int)(*portee)->type == kTypePorteeGregorienne;
    int o = degre / 7 - 4 + (gregorien ? 1 : 0);
    const char lettre = "cdefgab"[((degre % 7) + 7) % 7];
    if (o <= 1) {
        s += (char)(lettre - 'a' + 'A');
        for (int k = 0; k < 1 - o && k < 8; k++)
            s += ",";
    } else {
        s += lettre;
        for (int k = 0; !gregorien && k < o - 2 && k < 8; k++)
            s += "'";
    }
    snprintf(texte, 16, "%s", s.c_str());
}

void DureeABC(uint32_t d, char *texte)
{
    texte[0] = 0;
    const uint32_t u = sLigne.unite;
    if (u == 0 || d == u)
        return;
    if (d % u == 0) {
        if (d / u > 1)
            snprintf(texte, 16, "%u", d / u);
        return;
    }
    uint32_t k = 2;
    while (k < u && (u / k == 0 || d % (u / k) != 0))
        k *= 2;
    const uint64_t m = (uint64_t)d * k / u;
    if (m > 1)
        snprintf(texte, 24, "%llu/%u", (unsigned long long)m, k);
    else if (k == 2)
        snprintf(texte, 16, "/");
    else if (k == 4)
        snprintf(texte, 16, "//");
    else
        snprintf(texte, 16, "/%u", k);
}

namespace {

// The notated pieces of a staff's notes, rests and spacers in time order.
Boolean EvenementsPortee(PorteeHdl portee, std::vector<EvenementABC> *evenements)
{
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        // Notes, rests, spacers and the bar-filling rests (-3 to -5).
        if (Elements(portee)[i].hauteur < -5)
            continue;
        Handle pieces = DecoupeElementMesures(portee, i);
        if (!pieces)
            return false;
        const int32_t n = (int32_t)(GetHandleSize(pieces) / (Size)sizeof(EltPortee));
        uint32_t t = GetTempsElement(portee, i);
        for (int32_t k = 0; k < n; k++) {
            const EltPortee &p = ((const EltPortee *)*pieces)[k];
            evenements->push_back({t, (uint32_t)i, p.duree, (uint8_t)(k + 1 < n), p.nolet[0]});
            t += p.duree;
        }
        DisposeHandleMem(pieces);
    }
    std::stable_sort(evenements->begin(), evenements->end(), CompareEvenementsABC);
    return true;
}

// The voices a staff is written as: a staff draws the notes of one start
// time as one chord only when they share their length, and the rests that
// sound against notes belong to a voice of their own (the screen draws a
// second voice on the staff). Each piece gets the first voice that is free
// at its time: the pieces of one length and kind starting together go
// together, an element's later pieces stay in its voice. The voice of each
// piece; the number of voices in *nombre.
std::vector<int32_t> VoixEvenements(PorteeHdl portee, const std::vector<EvenementABC> &evenements, int32_t *nombre)
{
    std::vector<int32_t> voix(evenements.size(), -1);
    std::vector<uint32_t> fins; // where each voice's last piece ends
    std::vector<int32_t> voixElement((size_t)std::max<int32_t>(0, (*portee)->nbElements), -1);
    auto prend = [&](size_t e, int32_t v) {
        if (v >= (int32_t)fins.size())
            fins.resize((size_t)v + 1, 0);
        voix[e] = v;
        fins[(size_t)v] = std::max(fins[(size_t)v], evenements[e].temps + evenements[e].duree);
        voixElement[evenements[e].element] = v;
    };
    for (size_t debut = 0; debut < evenements.size();) {
        size_t fin = debut;
        while (fin < evenements.size() && evenements[fin].temps == evenements[debut].temps)
            fin++;
        const uint32_t t = evenements[debut].temps;
        // An element's later pieces first, in the voice of its first.
        for (size_t e = debut; e < fin; e++)
            if (voixElement[evenements[e].element] >= 0)
                prend(e, voixElement[evenements[e].element]);
        // Then the notes before the rests, the longest first.
        for (;;) {
            size_t chef = fin;
            for (size_t e = debut; e < fin; e++) {
                if (voix[e] >= 0)
                    continue;
                if (chef == fin) {
                    chef = e;
                    continue;
                }
                const EltPortee &a = Elements(portee)[evenements[e].element];
                const EltPortee &b = Elements(portee)[evenements[chef].element];
                if ((a.hauteur >= 0) != (b.hauteur >= 0) ? a.hauteur >= 0 : evenements[e].duree > evenements[chef].duree)
                    chef = e;
            }
            if (chef == fin)
                break;
            int32_t v = 0;
            while (v < (int32_t)fins.size() && fins[(size_t)v] > t)
                v++;
            const Boolean note = Elements(portee)[evenements[chef].element].hauteur >= 0;
            for (size_t e = debut; e < fin; e++)
                if (voix[e] < 0 && evenements[e].duree == evenements[chef].duree &&
                    evenements[e].ratio == evenements[chef].ratio &&
                    (Elements(portee)[evenements[e].element].hauteur >= 0) == note)
                    prend(e, v);
        }
        debut = fin;
    }
    *nombre = std::max<int32_t>(1, (int32_t)fins.size());
    return voix;
}

} // namespace

// One voice of a staff (`partie` 0 the staff's own, with its lyrics and
// chord names); the time before its pieces and between them is written as
// spacers, up to `finPortee`.
static int32_t EcritVoixPorteeABC(DocumentModele *doc, PorteeHdl portee, int16_t voix, std::vector<EvenementABC> evenements,
                                  int32_t partie, uint32_t finPortee)
{
    PartitionHdl partition = doc->partitionCourante;
    EcritChampABC('V', std::to_string(voix + 1).c_str(), "");
    EcritCommentaire(Format("!STAVE %d '%s' @", (int)(*portee)->type, Convertit((*portee)->nom).c_str()));
    const int16_t slot = (*portee)->indexInstrument;
    if (slot >= 0 && slot < (*partition)->nbInstruments) {
        const Instrument &ins = (*partition)->instruments[slot];
        EcritCommentaire(Format("!INSTR '%s' %d %d @", Convertit(ins.nom).c_str(), (int)ins.canalMidi,
                                (int)ins.numeroSon));
        // A transposing instrument's part is written at its written pitch:
        // players sound it where the instrument sounds (a voice after it
        // says its own, as players keep the last one).
        if (ins.transposition != 0 || sLigne.transpose) {
            sLigne.transpose = true;
            Ecrit(Format("%%%%MIDI transpose %d", (int)ins.transposition));
            FinDeLigne();
        }
    }

    EtatVoix etat;
    int32_t tempo = (int32_t)GetTempoMoment(partition, 0);
    int32_t compteurParoles = 0;
    int32_t mesurePrecedente = -1;
    std::string tupletPrecedent;
    int32_t notesTuplet = 0;
    int32_t mesureAccords = -1;
    std::string nomsAccords;
    size_t positionAccords = 0;
    Boolean accordOuvert = false;
    std::string finArcCopie; // the arc ends of the copies passed in the chord
    auto avanceMesure = [&](uint32_t temps) {
        const int32_t mesure = GetMesureAuTemps(partition, temps);
        if (mesure != mesurePrecedente) {
            for (int32_t b = mesurePrecedente + 1; b <= mesure; b++) {
                EcritBarreABC(doc, portee, (int16_t)b, &etat);
                if (partie == 0 && ++compteurParoles >= 4) {
                    EcritParolesABC(portee, etat.paroles, b - etat.paroles, &etat);
                    compteurParoles = 0;
                }
            }
            mesurePrecedente = mesure;
        }
        return mesure;
    };
    // The time up to `jusqua` the voice holds no piece in: spacers, cut at
    // the bar lines.
    uint32_t ecrit = 0;
    auto espace = [&](uint32_t jusqua) {
        while (ecrit < jusqua) {
            const int32_t mesure = avanceMesure(ecrit);
            const uint32_t finMesure = GetDebutMesure(partition, mesure + 1);
            const uint32_t bout = finMesure > ecrit ? std::min(jusqua, finMesure) : jusqua;
            char longueur[24];
            DureeABC(bout - ecrit, longueur);
            Ecrit(std::string("x") + longueur + " ");
            ecrit = bout;
        }
    };
    for (size_t e = 0; e < evenements.size(); e++) {
        const EvenementABC &ev = evenements[e];
        const EltPortee &el = Elements(portee)[ev.element];
        const int32_t t = (int32_t)GetTempoMoment(partition, (int32_t)ev.temps);
        if (t != tempo) {
            tempo = t;
            EcritChampABC('Q', Format("1/4=%d", (int)t).c_str(), "Tempo");
        }
        if (!accordOuvert)
            espace(ev.temps);
        ecrit = std::max(ecrit, ev.temps + ev.duree);
        const int32_t mesure = avanceMesure(ev.temps);
        std::string texte;
        PorteeHdl autre = nullptr;
        // A tie is an arc between two notes of one pitch: written "-".
        const Boolean tenue = el.hauteur >= 0 && IsLiaisonTenue(portee, (int32_t)ev.element);
        if (!tenue && ev.temps == GetTempsElement(portee, (int32_t)ev.element) &&
            GetNumeroLienDebut(portee, (int32_t)ev.element, &autre, kLienArc))
            texte += "(";
        // The chord-name line holds one space-ended name per note of the
        // bar (empty for a note without one), as the import writes it.
        const Boolean tete = el.hauteur >= 0 && ev.temps == GetTempsElement(portee, (int32_t)ev.element) &&
                             !(ev.element > 0 && (Elements(portee)[ev.element - 1].drapeaux & kDrapeauAccord));
        if (partie == 0 && (*portee)->ligneTexte2Presente && tete) {
            if (mesure != mesureAccords) {
                char t[kTailleTexteElement + 1];
                TexteLigneMesure(portee, 2, mesure, 0, t, sizeof t);
                nomsAccords = t;
                positionAccords = 0;
                mesureAccords = mesure;
            }
            const size_t fin = nomsAccords.find(' ', positionAccords);
            if (positionAccords < nomsAccords.size()) {
                const std::string nom = nomsAccords.substr(positionAccords, fin == std::string::npos ? std::string::npos
                                                                                                    : fin - positionAccords);
                positionAccords = fin == std::string::npos ? nomsAccords.size() : fin + 1;
                const std::string abc = NomAccordABC(nom);
                if (!abc.empty())
                    texte += "\"" + Convertit(abc.c_str()) + "\"";
            }
        }
        if (const AttributsElement *a = GetAttributsElementIndex(portee, (int32_t)ev.element)) {
            for (const MarqueABC &m : kMarquesABC) {
                uint8_t active = 0;
                if (ChercheMarqueElement(a, m.genre, &active))
                    texte += m.texte;
            }
            PetitesNotesAttributs graces;
            if (el.attributs != kPasDAttribut && GetPetitesNotesAttributs(portee, (int16_t)el.attributs, &graces)) {
                std::string g;
                for (int n = 0; n < 16 && graces.notes[n].presente; n++) {
                    char nom[16];
                    NomNoteABC(portee, (int16_t)(HauteurJoueeElement(&el) + graces.notes[n].decalageHauteur), nom,
                               (int32_t)ev.element, ev.temps);
                    g += nom;
                }
                if (!g.empty())
                    texte += "{" + g + "}";
            }
        }
        uint32_t duree = ev.duree;
        std::string tuplet;
        if (ev.ratio > 0x11 && ev.ratio >= 16) {
            const uint32_t p = ev.ratio & 15, q = ev.ratio >> 4;
            if (p > 0 && q > 0)
                duree = (uint32_t)((uint64_t)duree * p / q);
            char tampon[32];
            tuplet = TexteTuplet(ev.ratio, tampon, sizeof tampon);
        }
        // "(p" holds for the p notes after it only: a group that follows
        // another of the same ratio writes its own; "(p:q:1" holds for one.
        const Boolean suiteAccord = e > 0 && evenements[e - 1].temps == ev.temps;
        std::string groupe;
        if (!tuplet.empty() && !suiteAccord && (tuplet != tupletPrecedent || notesTuplet <= 0)) {
            // The notes of the ratio from here on, a chord counting once.
            int32_t suivants = 0;
            const int32_t p = ev.ratio & 15, q = ev.ratio >> 4;
            for (size_t f = e; f < evenements.size() && suivants < p; f++) {
                if (f > e && evenements[f].temps == evenements[f - 1].temps)
                    continue;
                if (evenements[f].ratio != ev.ratio)
                    break;
                suivants++;
            }
            if (suivants < 1)
                suivants = 1;
            // The group's sign opens it, before the first note's slur,
            // chord name, marks and grace notes.
            if (tuplet.size() == 2 && suivants == p)
                groupe = tuplet;
            else
                groupe = Format("(%d:%d:%d", (int)p, (int)q, (int)suivants);
            notesTuplet = suivants;
        }
        if (!tuplet.empty() && !suiteAccord)
            notesTuplet--;
        tupletPrecedent = tuplet;
        char nom[16], longueur[24];
        // The notes under an octave line are written as they sound: the
        // players of the text know no octave lines.
        NomNoteABC(portee, HauteurJoueeElement(&el), nom, (int32_t)ev.element, ev.temps);
        DureeABC(duree, longueur);
        // A silent, undrawn copy of a note of its chord (made to hold the
        // end of a second arc) is no note of its own: only the arc's end
        // is written, after a note of the chord.
        auto memeNote = [&](int32_t j) {
            return j >= 0 && j < (*portee)->nbElements && Elements(portee)[j].hauteur == el.hauteur &&
                   GetTempsElement(portee, j) == GetTempsElement(portee, (int32_t)ev.element);
        };
        const Boolean copie = el.hauteur >= 0 && el.velocite == 0 && el.octet5 == 0 &&
                              (memeNote((int32_t)ev.element - 1) || memeNote((int32_t)ev.element + 1));
        if (!copie) {
            texte += nom;
            texte += longueur;
        }
        // A rest cut at a bar line is written as two rests: a tie after a
        // rest is an error for other readers.
        if (!copie && ((ev.suite && el.hauteur >= 0) || tenue))
            texte += "-";
        std::string finArc;
        if (!ev.suite)
            if (const uint32_t numero = GetNumeroLienFin(portee, (int32_t)ev.element, &autre, kLienArc)) {
                const Boolean memePortee = !autre || autre == portee;
                const int32_t debut = memePortee ? ChercheDebutLien(portee, numero, nullptr, kLienArc) : -1;
                if (debut < 0 || !IsLiaisonTenue(portee, debut))
                    finArc = ")";
            }
        if (copie) {
            finArcCopie += finArc;
        } else {
            texte += finArc + finArcCopie;
            finArcCopie.clear();
        }
        const Boolean accord = e + 1 < evenements.size() && evenements[e + 1].temps == ev.temps;
        if (accord) {
            if (!accordOuvert)
                texte = "[" + texte;
            else if (copie)
                texte.clear();
            accordOuvert = true;
            Ecrit(groupe + texte);
        } else {
            if (copie)
                texte = finArcCopie;
            finArcCopie.clear();
            if (accordOuvert)
                texte += "]";
            if (!(el.drapeaux & kDrapeauLie))
                texte += " ";
            accordOuvert = false;
            Ecrit(groupe + texte);
        }
    }
    if (partie > 0)
        espace(finPortee);
    EcritBarreABC(doc, portee, (int16_t)(mesurePrecedente + 1), &etat);
    TermineLigne();
    if (partie == 0)
        EcritParolesABC(portee, etat.paroles, mesurePrecedente + 1 - etat.paroles, &etat);
    return !sLigne.echec;
}

int32_t EcritPorteeABC(DocumentModele *doc, PorteeHdl portee, int16_t voix)
{
    std::vector<EvenementABC> evenements;
    if (!EvenementsPortee(portee, &evenements))
        return 0;
    int32_t nombre = 1;
    const std::vector<int32_t> parties = VoixEvenements(portee, evenements, &nombre);
    uint32_t finPortee = 0;
    for (const EvenementABC &ev : evenements)
        finPortee = std::max(finPortee, ev.temps + ev.duree);
    for (int32_t partie = 0; partie < nombre; partie++) {
        std::vector<EvenementABC> siens;
        for (size_t e = 0; e < evenements.size(); e++)
            if (parties[e] == partie)
                siens.push_back(evenements[e]);
        if (!EcritVoixPorteeABC(doc, portee, (int16_t)(voix + partie), siens, partie, finPortee))
            return 0;
    }
    return nombre;
}

int32_t SauveFichierABC(DocumentModele *doc)
{
    if (!doc || !doc->partitionCourante)
        return 0;
    PartitionHdl partition = doc->partitionCourante;
    // The notes are written as they sound: their played pitches brought
    // up to date with the octave lines.
    RecalculeCourbesNuances(partition);
    sLigne = EtatLigne();
    EcritCommentaire("!SONAVEL ABC @");
    EcritCommentaire("Written by Brevano's ABC export");
    EcritCommentaire("Brevano 1.0");
    EcritCommentaire("The Brevano developers");
    const char *date = FormateDate(0);
    std::string d = date ? date : "";
    if (!d.empty() && d.back() == '\n') {
        Ecrit("     %" + d);
    } else {
        EcritCommentaire(d);
    }
    if (Prefs.IsABCEncodedUTF8)
        EcritCommentaire("%abc-charset utf-8");

    if (!sLigne.finParTexte) {
        FinDeLigne();
        FinDeLigne();
    }
    sLigne.unite = 0;
    EcritChampABC('X', "1", "Music");
    EcritChampABC('T', Convertit(GetTexteBrut(doc->natif.titres[0].texte)).c_str(), "Tune name");
    EcritChampABC('C', Convertit(GetTexteBrut(doc->natif.titres[1].texte)).c_str(), "Tune composer");
    EcritChampABC('N', Convertit(GetTexteBrut(doc->natif.titres[2].texte)).c_str(), "Tune infos");
    EcritChampABC('Q', Format("1/4=%d", (int)(*partition)->tempo).c_str(), "Tempo");
    // An accidental holds for its own octave only, as the notes are
    // written; players that carry it to every octave are told so.
    Ecrit("%%propagate-accidentals octave");
    FinDeLigne();

    int16_t voix = 0;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        if (!portee || (*portee)->nbElements <= 0 || (int)(*portee)->type == kTypePorteeSansVoix)
            continue;
        const int32_t ecrites = EcritPorteeABC(doc, portee, voix);
        if (!ecrites)
            return 0;
        voix = (int16_t)(voix + ecrites);
    }
    FinDeLigne();
    EcritCommentaire("End of file");
    return !sLigne.echec && !GetFileError();
}
