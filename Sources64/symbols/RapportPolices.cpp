// Missing and substituted font lists of the last load.
#include "RapportPolices.h"
#include "BreAlertes.h"
#include "Preferences.h"

#include <cstring>
#include <string>

static std::string sListes[2];

void InitRapportPolices(void)
{
    sListes[0].clear();
    sListes[1].clear();
}

// True when `nom` is one of the comma-separated entries of `liste`.
static bool DansListe(const std::string &liste, const std::string &nom)
{
    size_t debut = 0;
    while (debut <= liste.size()) {
        size_t fin = liste.find(',', debut);
        if (fin == std::string::npos)
            fin = liste.size();
        if (liste.compare(debut, fin - debut, nom) == 0)
            return true;
        debut = fin + 1;
    }
    return false;
}

void NoteFontSubstituee(const char *texte, int16_t genre)
{
    if (!texte || !texte[0])
        return;
    std::string &liste = sListes[genre == kPoliceSubstituee ? 1 : 0];
    const std::string nom(texte);
    if (!liste.empty() && DansListe(liste, nom))
        return;
    if (!liste.empty())
        liste += ',';
    liste += nom;
}

const char *GetListePolicesRapport(int16_t genre)
{
    return sListes[genre == kPoliceSubstituee ? 1 : 0].c_str();
}

// The text of a string with its two "%s" filled in order; the string is
// never used as a format.
static std::string Remplit(int16_t n, const char *premier, const char *second)
{
    std::string texte(GetChaineApp(n));
    size_t depart = 0;
    for (const char *valeur : {premier, second}) {
        const size_t trou = texte.find("%s", depart);
        if (trou == std::string::npos)
            break;
        texte.replace(trou, 2, valeur ? valeur : "");
        depart = trou + strlen(valeur ? valeur : "");
    }
    return texte;
}

void RapportPolicesDocument(const char *nomDocument)
{
    enum { kChaineManquantes = 484, kChaineSubstituees = 561 };
    if (Prefs.previentFonteInconnue && !sListes[0].empty())
        Message(nullptr, true, "%s", Remplit(kChaineManquantes, nomDocument, sListes[0].c_str()).c_str());
    if (Prefs.previentFonteSubstitues && !sListes[1].empty())
        Message(nullptr, true, "%s", Remplit(kChaineSubstituees, nomDocument, sListes[1].c_str()).c_str());
}
