// MusicXML chord symbols: the name is built from the root, the kind's
// degrees as changed by the "degree" children, and the bass, then added as
// a word of the bar's chord-name text.
#include "BreMusicXMLAccords.h"

#include "BreMusicXMLListes.h"
#include "BreMusicXMLParties.h"
#include "BreXMLArbre.h"

#include "AccordsDegresProvisoire.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocument.h"
#include "BreParoles.h"
#include "BreSyllabes.h"
#include "BreTextData.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "Portees.h"
#include "TextesPortee.h"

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
        s += texteKind;
    } else {
        ChangementDegre changements[kMaxChangementsDegre];
        int16_t nb = 0;
        for (int32_t i = 0; harmony && i < harmony->nbChildren && nb < kMaxChangementsDegre; i++) {
            XMLNode *degre = harmony->children[i];
            if (strcmp(degre->name, "degree") != 0)
                continue;
            const int32_t valeur = EntierEnfant(degre, "degree-value", -1);
            if (valeur < 0)
                continue;
            const char *type = XMLGetText(XMLGetChild(degre, "degree-type", 0));
            ChangementDegre &c = changements[nb++];
            c.degre = (int16_t)valeur;
            c.alteration = (int16_t)EntierEnfant(degre, "degree-alter", 0);
            c.type = type && strcmp(type, "alter") == 0      ? kChangementAltere
                     : type && strcmp(type, "subtract") == 0 ? kChangementRetire
                                                             : kChangementAjoute;
        }
        int16_t d[kNbDegresAccord];
        CalculeDegresAccord(GetGenreAccordMusicXML(XMLGetText(kind)), changements, nb, d);
        Suffixe(d, &s);
        XMLNode *basse = XMLGetChild(harmony, "bass", 0);
        const char *pasBasse = XMLGetText(XMLGetChild(basse, "bass-step", 0));
        if (pasBasse) {
            s += "/";
            s += pasBasse;
            Alteration(&s, EntierEnfant(basse, "bass-alter", 0));
        }
    }
    snprintf(nom, taille, "%s", s.c_str());
}

void LitAccordMusicXML(SDoc *doc, Handle mesures, const EvenementMesureMusicXML *ev, int32_t divisions)
{
    (void)divisions;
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
    const int64_t t = (int64_t)((MesureMusicXML *)*mesures)[ev->indexMesure].debut + ev->position;
    if (t < 0 || t > 0x7FFFFFFF)
        return;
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
