// Missing and substituted font lists of the last load.
#include "RapportPolices.h"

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
