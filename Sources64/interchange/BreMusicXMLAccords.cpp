// MusicXML chord symbols: the name is built from the root, the kind's
// degrees as changed by the "degree" children, and the bass, then added as
// a word of the bar's chord-name text.
#include "BreMusicXMLAccords.h"

#include "BreMusicXMLDirections.h"
#include "BreMusicXMLFormat.h"
#include "BreMusicXMLMiseEnPage.h"
#include "BreMusicXMLListes.h"
#include "BreMusicXMLParties.h"
#include "BreXMLArbre.h"

#include "BreAccordsGuitare.h"
#include "BreDiagramme.h"
#include "BreReglagesAffichagePortee.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocumentModele.h"
#include "BreGenresAccords.h"
#include "BreNomsNotes.h"
#include "BreParoles.h"
#include "BreSyllabes.h"
#include "BreTextData.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "SingleByteText.h"
#include "TextesPortee.h"

#include <algorithm>
#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <string>
#include <vector>

namespace {

int32_t EntierEnfant(XMLNode *e, const char *nom, int32_t defaut)
{
    const char *t = XMLGetText(XMLGetChild(e, nom, 0));
    if (!t)
        return defaut;
    char *fin = nullptr;
    const long v = strtol(t, &fin, 10);
    return fin == t || v < -1000 || v > 1000 ? defaut : (int32_t)v;
}

void Alteration(std::string *s, int32_t a)
{
    if (a == 1)
        *s += "#";
    else if (a == -1)
        *s += "b";
}

Boolean Present(int16_t v) { return v != kDegreAbsent && v != kDegreUtilise; }

// The suffix of the degrees, slots written being marked used.
void Suffixe(int16_t d[kNbDegresAccord], std::string *s)
{
    auto utilise = [&](int k) { d[k] = kDegreUtilise; };
    if (d[3] == -1) {
        if (d[5] != -1) {
            *s += "m";
        } else if (d[7] == -1) {
            // Half-diminished: the minor seventh with a lowered fifth.
            *s += "m7-5";
            utilise(3), utilise(5), utilise(7);
        } else if (d[7] == -2) {
            *s += "dim7";
            utilise(3), utilise(5), utilise(7);
        } else {
            *s += "dim";
            utilise(3), utilise(5);
        }
    }
    if (d[7] == -1) {
        if (d[9] == 0) {
            if (d[11] == 0 && d[13] == 0) {
                *s += "13";
                utilise(7), utilise(9), utilise(11), utilise(13);
            } else if (d[11] == 0) {
                *s += "11";
                utilise(7), utilise(9), utilise(11);
            } else {
                *s += "9";
                utilise(7), utilise(9);
            }
        } else {
            *s += "7";
            utilise(7);
        }
    } else if (d[6] == 0 && d[7] == kDegreAbsent) {
        *s += "6";
        utilise(6);
        if (Present(d[9]))
            *s += "Add";
    } else if (d[7] == 0) {
        *s += "M7";
        utilise(7);
    } else if (d[7] == kDegreAbsent && Present(d[9])) {
        *s += "Add";
    }
    if (Present(d[9])) {
        if (d[9] == -1) {
            *s += "-9";
        } else if (d[9] == 0) {
            if (!s->empty() && s->back() == '7')
                *s += "/";
            *s += "9";
        } else if (d[9] == 1) {
            *s += "+9";
        }
        utilise(9);
    }
    if (d[5] != kDegreUtilise) {
        if (d[5] == -1)
            *s += "-5";
        else if (d[5] == 1)
            *s += "+5";
        else if (d[5] == kDegreAbsent)
            *s += "Omit5";
        utilise(5);
    }
    if (d[3] == kDegreAbsent) {
        *s += "Sus";
        if (d[2] == 0) {
            *s += "2";
            utilise(2);
        } else if (d[2] == -1) {
            *s += "-2";
            utilise(2);
        } else if (d[4] == 0) {
            *s += "4";
            utilise(4);
        }
    }
    static const int kAjouts[] = {4, 6, 7, 8, 9, 10, 11, 12, 13};
    for (int k : kAjouts) {
        if (!Present(d[k]))
            continue;
        *s += "Add";
        char n[16];
        if (d[k] == -1)
            snprintf(n, sizeof n, "-%d", k);
        else if (d[k] == 0)
            snprintf(n, sizeof n, "%d", k);
        else if (d[k] == 1)
            snprintf(n, sizeof n, "+%d", k);
        else
            n[0] = 0;
        *s += n;
        utilise(k);
    }
}

// The degree slots of a harmony: its kind's, changed by up to eight
// "degree" children.
void DegresAccord(XMLNode *harmony, int16_t d[kNbDegresAccord])
{
    SymboleAccord symbole;
    memset(&symbole, 0, sizeof symbole);
    for (ChangementSymbole &c : symbole.degres)
        c.type = kChangementInutilise;
    symbole.genre = GetGenreAccordMusicXML(XMLGetText(XMLGetChild(harmony, "kind", 0)));
    int16_t nb = 0;
    for (int32_t i = 0; harmony && i < harmony->nbChildren && nb < kMaxChangementsSymbole; i++) {
        XMLNode *degre = harmony->children[i];
        if (strcmp(degre->name, "degree") != 0)
            continue;
        const int32_t valeur = EntierEnfant(degre, "degree-value", -1);
        if (valeur < 0)
            continue;
        const char *type = XMLGetText(XMLGetChild(degre, "degree-type", 0));
        ChangementSymbole &c = symbole.degres[nb++];
        c.degre = (int16_t)valeur;
        c.alteration = (int16_t)EntierEnfant(degre, "degree-alter", 0);
        c.type = type && strcmp(type, "alter") == 0      ? kChangementAltere
                 : type && strcmp(type, "subtract") == 0 ? kChangementRetire
                                                         : kChangementAjoute;
    }
    CvtSymboleEnDegres(&symbole, d);
}

} // namespace

int16_t GetGenreAccordMusicXML(const char *kind)
{
    static const char *const kGenres[] = {
        "major",          "minor",          "augmented",          "diminished",        "dominant",
        "major-seventh",  "minor-seventh",  "diminished-seventh", "augmented-seventh", "half-diminished",
        "major-minor",    "major-sixth",    "minor-sixth",        "dominant-ninth",    "major-ninth",
        "minor-ninth",    "dominant-11th",  "major-11th",         "minor-11th",        "dominant-13th",
        "major-13th",     "minor-13th",     "suspended-second",   "suspended-fourth"};
    for (int16_t i = 0; kind && i < (int16_t)(sizeof kGenres / sizeof *kGenres); i++)
        if (strcasecmp(kind, kGenres[i]) == 0)
            return (int16_t)(i + 1);
    return 0;
}

void NomAccordMusicXML(XMLNode *harmony, char *nom, size_t taille)
{
    if (!nom || taille == 0)
        return;
    nom[0] = 0;
    XMLNode *racine = XMLGetChild(harmony, "root", 0);
    XMLNode *pas = XMLGetChild(racine, "root-step", 0);
    const char *lettre = XMLGetAttribute(pas, "text");
    if (!lettre)
        lettre = XMLGetText(pas);
    if (!lettre)
        return;
    std::string s = lettre;
    Alteration(&s, EntierEnfant(racine, "root-alter", 0));
    XMLNode *kind = XMLGetChild(harmony, "kind", 0);
    const char *texteKind = XMLGetAttribute(kind, "text");
    if (texteKind && *texteKind) {
        // The file's own spelling of the kind, then the degrees it does not
        // spell already ("7" with a lowered ninth is "7b9").
        s += texteKind;
        for (int32_t i = 0; i < harmony->nbChildren; i++) {
            XMLNode *degre = harmony->children[i];
            if (strcmp(degre->name, "degree") != 0)
                continue;
            const int32_t valeur = EntierEnfant(degre, "degree-value", -1);
            if (valeur < 1 || valeur > 13)
                continue;
            const int32_t a = EntierEnfant(degre, "degree-alter", 0);
            const char *type = XMLGetText(XMLGetChild(degre, "degree-type", 0));
            char texte[16];
            if (type && strcmp(type, "subtract") == 0)
                snprintf(texte, sizeof texte, "no%d", (int)valeur);
            else
                snprintf(texte, sizeof texte, "%s%d", a < 0 ? "b" : a > 0 ? "#" : "", (int)valeur);
            if (!strstr(texteKind, texte))
                s += texte;
        }
    } else {
        int16_t d[kNbDegresAccord];
        DegresAccord(harmony, d);
        Suffixe(d, &s);
    }
    XMLNode *basse = XMLGetChild(harmony, "bass", 0);
    const char *pasBasse = XMLGetText(XMLGetChild(basse, "bass-step", 0));
    if (pasBasse) {
        s += "/";
        s += pasBasse;
        Alteration(&s, EntierEnfant(basse, "bass-alter", 0));
    }
    snprintf(nom, taille, "%s", s.c_str());
}

void NommeRacineAccordMusicXML(char *nom, size_t taille)
{
    if (!nom || taille == 0 || Prefs.NoteAmericaine)
        return;
    // The file names the root with a letter; what the letter read takes
    // is replaced, so that a root step written as a syllable is not
    // named twice.
    const char *suite = nom;
    const int16_t lettre = LitLettreNote(&suite);
    if (lettre < 0)
        return;
    InitNomsNotes();
    char racine[3 * kTailleNomLettre];
    GetNomLettre(racine, lettre);
    MacRomanToUTF(racine);
    const std::string s = std::string(racine) + suite;
    snprintf(nom, taille, "%s", s.c_str());
}

namespace {

enum {
    kCordesFrame = 6,
    kAbsentAccord = 2,   // a tone step that marks the tone as absent
    kOctaveAccord = 4,
    kNeckCinqCordes = 100,
};

// A frame's size (the file's tenths) in the staff's anchor units: 8 to
// the staff space, which draws a grid about as large as other programs
// do.
int16_t Unites(PorteeHdl, int32_t dixiemes)
{
    const int32_t v = dixiemes * 8 / 10;
    return (int16_t)(v < 1 ? 1 : v > 4000 ? 4000 : v);
}

int16_t Ton(int16_t degre) { return degre == kDegreAbsent || degre == kDegreUtilise ? (int16_t)kAbsentAccord : degre; }

// The chord of a harmony: root letter and accidental, and its third,
// seventh, fifth and ninth as steps from the major chord's.
void DefAccordMusicXML(XMLNode *harmony, const char *nom, DefAccord *def)
{
    memset(def, 0, sizeof *def);
    snprintf(def->nom, sizeof def->nom, "%s", nom);
    XMLNode *racine = XMLGetChild(harmony, "root", 0);
    const char *lettre = XMLGetText(XMLGetChild(racine, "root-step", 0));
    static const char kLettres[] = "CDEFGAB";
    const char *l = lettre && *lettre ? strchr(kLettres, toupper((unsigned char)*lettre)) : nullptr;
    def->Majeure = (int8_t)(l ? l - kLettres : -1);
    const int32_t alteration = EntierEnfant(racine, "root-alter", 0);
    def->Alteration = alteration == 1 ? 1 : alteration == -1 ? 3 : 2;
    int16_t d[kNbDegresAccord];
    DegresAccord(harmony, d);
    def->Tierce = Ton(d[3]);
    def->Cinquieme = Ton(d[5]);
    def->Septieme = Ton(d[7]);
    def->Neuvieme = Ton(d[9]);
    def->Octave = kOctaveAccord;
}

// A chord symbol with a frame: a diagram of the staff at the symbol's time,
// its fingering registered in the chord dictionary.
void DiagrammeMusicXML(PorteeHdl portee, XMLNode *harmony, XMLNode *frame, const char *nom, int32_t temps,
                       int32_t divisions)
{
    const char *placement = XMLGetAttribute(harmony, "placement");
    int32_t t = temps, v = 0, h = 0;
    // Above the staff unless the file says below, as chord symbols stand.
    GetPositionDirectionMusicXML(harmony, portee, -1, temps, divisions, &t, &v,
                                 placement && strcmp(placement, "below") == 0 ? 0 : 1, &h);
    const int16_t i = AjouteDiagramme(portee);
    DiagrammeAccord *d = GetDiagramme(portee, i);
    if (!d)
        return;
    DefAccordMusicXML(harmony, nom, &d->def);
    memset(d->stringMarks, 'x', sizeof d->stringMarks);

    int32_t cordes = EntierEnfant(frame, "frame-strings", kCordesFrame);
    if (cordes < 1 || cordes > kNbCordesDiagramme)
        cordes = kCordesFrame;
    int32_t largeur = cordes == 6 ? 42 : cordes == 5 ? 35 : cordes * 7;
    if (cordes == 5)
        d->def.Nom = kNeckCinqCordes;
    const int32_t cases = EntierEnfant(frame, "frame-frets", -1);
    int32_t hauteur = cases > 0 ? (cases + 2) * 10 : 60;
    int32_t premiere = EntierEnfant(frame, "first-fret", 1);
    if (premiere < 1 || premiere > 99)
        premiere = 1;
    if (premiere > 9)
        largeur += 5;
    char *fin = nullptr;
    if (const char *a = XMLGetAttribute(frame, "width")) {
        const double w = strtod(a, &fin);
        if (fin != a && w > 0 && w < 10000)
            largeur = (int32_t)w;
    }
    if (const char *a = XMLGetAttribute(frame, "height")) {
        const double w = strtod(a, &fin);
        if (fin != a && w > 0 && w < 10000)
            hauteur = (int32_t)w;
    }
    // Anchored at its time, its left edge at the symbol's offset, standing
    // on its vertical position.
    d->debut = d->fin = t;
    d->decalageGauche = (int16_t)h;
    d->decalageDroite = (int16_t)std::min<int32_t>(h + Unites(portee, largeur), 32767);
    d->bas = v;
    d->haut = v - Unites(portee, hauteur);
    d->position = (int8_t)premiere;
    d->afficheNom = 1;

    int32_t debutsBarre[256];
    for (int32_t &j : debutsBarre)
        j = -1;
    for (int32_t k = 0; k < frame->nbChildren; k++) {
        XMLNode *note = frame->children[k];
        if (strcmp(note->name, "frame-note") != 0)
            continue;
        const int32_t s = EntierEnfant(note, "string", 0), f = EntierEnfant(note, "fret", -1);
        const int32_t corde = cordes - s;
        if (s <= 0 || f < 0 || f - premiere > 127 || corde < 0 || corde >= cordes)
            continue;
        const char *doigt = XMLGetText(XMLGetChild(note, "fingering", 0));
        if (f == 0) {
            // An open string: its mark says so, no finger presses it.
            d->stringMarks[corde] = doigt && *doigt ? *doigt : '0';
            continue;
        }
        const int8_t rangee = (int8_t)(f - premiere);
        const char *barre = XMLGetAttribute(XMLGetChild(note, "barre", 0), "type");
        if (barre && strcmp(barre, "stop") == 0) {
            // The barre started at this fret reaches this string; files
            // that list the strings under the barre put them between.
            int32_t j = debutsBarre[rangee & 0xFF];
            for (int32_t k2 = d->fingerCount - 1; j < 0 && k2 >= 0; k2--)
                if (d->fingers[k2].fret == rangee)
                    j = k2;
            if (j >= 0) {
                DoigtAccord &p = d->fingers[j];
                if (corde <= p.fromString)
                    p.fromString = (int8_t)corde;
                else
                    p.toString = (int8_t)corde;
                // The string sounds under the barre.
                d->stringMarks[corde] = doigt && *doigt ? *doigt : ' ';
            }
            continue;
        }
        if (d->fingerCount >= kNbDoigtsDiagramme)
            continue; // five fingers at most; a later barre end still counts
        if (barre && strcmp(barre, "start") == 0)
            debutsBarre[rangee & 0xFF] = d->fingerCount;
        d->fingers[d->fingerCount++] = DoigtAccord{rangee, (int8_t)corde, (int8_t)corde};
        d->stringMarks[corde] = doigt && *doigt ? *doigt : ' ';
    }

    // The fingering joins the dictionary unless it is there already.
    AccordGuitare accord;
    CvtDiagrammeEnAccordGuitare(d, &accord);
    const uint32_t code = CalculeIdAccordGuitare(&accord);
    accord.id = code;
    Handle *dictionnaire = GetDictionnaireAccords();
    int32_t index = ChercheIdAccordGuitare(*dictionnaire, code);
    if (index < 0) {
        index = AjouteAccordGuitare(dictionnaire);
        if (AccordGuitare *a = GetAccordGuitare(*dictionnaire, index))
            *a = accord;
    }
    d = GetDiagramme(portee, i);
    d->id = code;
    d->indexAccord = (int16_t)(index >= 0 && index < 10000 ? index : -1);
    (*portee)->diagrammes1 |= kBitAfficheDiagrammes;
}

void StyleLigneAccordsMusicXML(PorteeHdl portee, XMLNode *harmony)
{
    StyleTexte &ligne = (*portee)->ligneTexte2.styleA;
    int16_t police = 0, taille = 0, face = 0;
    RGBColor couleur = ligne.couleur;
    LitFormatTexteMusicXML(harmony, GetStyleMotsMusicXML(), nullptr, nullptr, nullptr, &police, &taille, &face,
                           &couleur, nullptr);
    ligne.police = police;
    ligne.face = face;
    ligne.taille = (int16_t)std::max<long>(1, std::min<long>(500, lroundf((float)taille / GetZoomImportMusicXML())));
    ligne.couleur = couleur;
    (*portee)->ligneTexte2.styleB = ligne;
}

} // namespace

void LitAccordMusicXML(DocumentModele *doc, Handle mesures, const EvenementMesureMusicXML *ev, int32_t divisions)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !mesures || !ev || !ev->element)
        return;
    const int32_t nb = (int32_t)(GetHandleSize(mesures) / (Size)sizeof(MesureMusicXML));
    if (ev->indexMesure < 0 || ev->indexMesure >= nb)
        return;
    XMLNode *harmony = ev->element;
    const int32_t s = EntierEnfant(harmony, "staff", 1) - 1;
    const int32_t v = EntierEnfant(harmony, "voice", 1) - 1;
    PorteeHdl portee = GetPorteePartieVoixMusicXML((uint32_t)ev->partie, s < 0 ? 0 : s, v < 0 ? 0 : v);
    if (!portee)
        return;
    char nom[kTailleNomAccordMusicXML];
    NomAccordMusicXML(harmony, nom, sizeof nom);
    if (!nom[0])
        return;
    NommeRacineAccordMusicXML(nom, sizeof nom);
    int64_t t = (int64_t)((MesureMusicXML *)*mesures)[ev->indexMesure].debut + ev->position;
    if (t < 0 || t > 0x7FFFFFFF)
        return;
    if (XMLNode *frame = XMLGetChild(harmony, "frame", 0)) {
        DiagrammeMusicXML(portee, harmony, frame, nom, (int32_t)t, divisions);
        return;
    }
    // The symbol's own offset moves it along the bar (two symbols over one
    // note stand each at its time).
    int32_t decale = (int32_t)t;
    GetPositionDirectionMusicXML(harmony, portee, -1, (int32_t)t, divisions, &decale, nullptr, 1, nullptr);
    t = decale;
    const int32_t b = GetMesureAuTemps(partition, (uint32_t)t);
    if (b < 0 || b >= (*partition)->nbMesures)
        return;
    if (!(*portee)->ligneTexte2Presente) {
        // Chord names sit centred in sixteen equal places of each bar.
        BasculeLigneTexte2(portee);
        (*portee)->ligneTexte2.octet1 = 1;
        (*portee)->ligneTexte2.valeur32 = 1;
        (*portee)->ligneTexte2.valeur16 = 16;
    }
    // The chord line takes the symbol's look: its own font attributes, else
    // the file's word font, scaled as the file's lyrics are.
    StyleLigneAccordsMusicXML(portee, harmony);
    // The place of the time: the last place starting at or before it, half
    // a place being allowed for times between places.
    static PositionSyllabe places[kMaxPositionsSyllabes];
    const DefLigneTexte &ligne = (*portee)->ligneTexte2;
    const int16_t n =
        GetPositionsSyllabesMesure(places, portee, ligne.valeur32, ligne.valeur16, b, false, true, true, false);
    const int64_t decalage = t - (int64_t)GetDebutMesure(partition, b) +
                             (n > 0 ? (int64_t)GetDureeMesure(partition, b) / n / 2 : 0);
    int32_t place = 0;
    for (int16_t k = 0; k < n; k++)
        if ((int64_t)places[k].temps <= decalage)
            place = k;
    // The bar's item, found by its times (the rows are not measured yet
    // while the import runs).
    const int32_t milieu = (int32_t)GetDebutMesure(partition, b) + GetDureeMesure(partition, b) / 2;
    int16_t item = -1;
    for (int16_t i = 0; (*portee)->textes && i < (*portee)->nbTextes && item < 0; i++) {
        const TextePortee &x = ((const TextePortee *)*(*portee)->textes)[i];
        if (x.ligne == 2 && x.couplet == 0 && x.debut <= milieu && milieu <= x.fin)
            item = i;
    }
    std::string brut;
    if (item >= 0) {
        const TextePortee &x = ((const TextePortee *)*(*portee)->textes)[item];
        brut = GetTexteBrut(x.texte && *x.texte ? *x.texte : "");
    }
    const char *ancien = brut.c_str();
    if (strlen(ancien) + strlen(nom) + 1 >= 510)
        return;
    // The bar's words, each ended by a separator; the name takes its
    // place's word, blank words filling the places before it.
    std::vector<std::string> mots(1);
    for (const char *c = ancien; *c; c++) {
        if (IsSeparateurMot(*c))
            mots.emplace_back();
        else
            mots.back() += *c;
    }
    if (mots.back().empty() && mots.size() > 1)
        mots.pop_back();
    if ((int32_t)mots.size() <= place)
        mots.resize((size_t)place + 1);
    mots[(size_t)place] = nom;
    std::string texte;
    for (size_t k = 0; k < mots.size(); k++)
        texte += (k ? " " : "") + mots[k];
    while (!texte.empty() && texte.back() == ' ')
        texte.pop_back();
    if (item >= 0) {
        const TextePortee x = ((const TextePortee *)*(*portee)->textes)[item];
        EcritTextePortee(portee, item, &x, texte.c_str());
    } else {
        SetTexteElementPortee(portee, (int16_t)b, 0, 2, texte.c_str(), nullptr);
    }
}

void PlaceDiagrammesMusicXML(DocumentModele *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        const float unite = GetUniteEspaceMusicXML(portee);
        const int32_t dessus = -(int32_t)lroundf(4 * unite), marge = (int32_t)lroundf(unite * 0.5f);
        const std::vector<int64_t> fins = GetDiagramme(portee, 0) ? FinsNotesMusicXML(portee) : std::vector<int64_t>();
        for (int16_t i = 0; GetDiagramme(portee, i); i++) {
            DiagrammeAccord *d = GetDiagramme(portee, i);
            if (d->haut + d->bas > 2 * dessus + (int32_t)lroundf(4 * unite))
                continue; // set below the staff by the file
            // Over the top line and the notes of the chord's first beat.
            int32_t haut = dessus, h = 0, b = 0;
            if (EncreNotesMusicXML(portee, fins, d->debut, (int64_t)d->debut + 40320 - 1, unite, &h, &b))
                haut = std::min(haut, h);
            if (d->bas > haut - marge) {
                const int32_t decalage = haut - marge - d->bas;
                d->haut += decalage;
                d->bas += decalage;
            }
        }
    }
}
