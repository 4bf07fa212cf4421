// Dates and times in the interface languages; see the header.
#include "DatesLangue.h"

#include "BreChaines.h"
#include "BreRessources.h"
#include "PreferencesGenerales.h"
#include "TimeManager.h"

#include <cstdio>
#include <cstdarg>
#include <cstring>
#include <string>

namespace {

// A formatted text cut to its buffer, as snprintf writes it.
__attribute__((format(printf, 3, 4))) void Ecrit(char *sortie, size_t taille, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    // vsnprintf ends the text with a null within `taille` bytes, so a long name or template is cut
    // rather than written past the buffer.
    vsnprintf(sortie, taille, format, args);
    va_end(args);
}

// The first three are list bases to which the language number is added: days in English are list
// 301, in Arabic 308. The two suffix lists are used as they stand, whatever the language.
enum {
    kListeJours = 300,
    kListeMois = 320,
    kListeMoisAbreges = 340,
    kListeSuffixeJour = 9998,
    kListeSuffixeAnnee = 9999,
    kLangueAnglaise = 1,
    kLangueEspagnole = 4,
    kLangueJaponaise = 5,
    kLangueArabe = 8
};

// Entry n of list base + language; a language whose list the kit does not
// hold takes the English entry.
void Nom(int16_t base, int16_t n, int16_t nb, int16_t langue, char *sortie, size_t taille)
{
    if (!sortie || taille == 0)
        return;
    // Cleared before the range check, so an entry outside 1..nb gives an empty string and not what
    // the buffer held.
    sortie[0] = 0;
    if (n < 1 || n > nb)
        return;
    // A language outside 0..8 counts as English: for days, 4 gives list 304 and 12 gives 301.
    int16_t liste = (int16_t)(base + (langue >= 0 && langue <= kLangueArabe ? langue : (int16_t)kLangueAnglaise));
    if (GetNbChainesSTR(liste) < n)
        liste = (int16_t)(base + kLangueAnglaise);
    Ecrit(sortie, taille, "%s", GetIndChaineUTF(liste, n));
}

void Remplace(std::string &texte, const char *code, const std::string &par)
{
    const size_t n = strlen(code);
    // The search resumes after the inserted text, so a replacement that holds the code is not
    // replaced again and the loop ends.
    for (size_t i = texte.find(code); i != std::string::npos; i = texte.find(code, i + par.size()))
        texte.replace(i, n, par);
}

std::string Nombre(int valeur) { return std::to_string(valeur); }

} // namespace

void NomJourSemaine(int16_t jour, int16_t langue, char *sortie, size_t taille)
{
    Nom(kListeJours, jour, 7, langue, sortie, taille);
}

void NomMois(int16_t mois, int16_t langue, char *sortie, size_t taille)
{
    Nom(kListeMois, mois, 12, langue, sortie, taille);
}

void NomMoisAbrege(int16_t mois, int16_t langue, char *sortie, size_t taille)
{
    Nom(kListeMoisAbreges, mois, 12, langue, sortie, taille);
}

void FormateDateSelonLangue(uint32_t date, const char *format, char *sortie, Boolean avecHeure, int16_t langue,
                            Boolean systeme)
{
    if (!sortie)
        return;
    sortie[0] = 0;
    // This form returns at once: neither the template nor `avecHeure` has any effect on it.
    if (systeme && Prefs.UseSystemDateRepresentation && langue == GetLangueInterface()) {
        DateString(date, 4, sortie);
        return;
    }
    DateTimeRec d;
    Secs2Date(date, &d);
    char jour[kTailleDateLangue], mois[kTailleDateLangue], moisAbrege[kTailleDateLangue];
    NomJourSemaine(d.dayOfWeek, langue, jour, sizeof jour);
    NomMois(d.month, langue, mois, sizeof mois);
    NomMoisAbrege(d.month, langue, moisAbrege, sizeof moisAbrege);

    if (format && format[0]) {
        std::string texte = format;
        const std::string nomJour = jour;
        Remplace(texte, "$A", nomJour);
        // The length counts bytes: "Monday" gives "Mon.", while a name of three bytes or fewer
        // stays whole, without the dot.
        Remplace(texte, "$a", nomJour.size() > 3 ? nomJour.substr(0, 3) + "." : nomJour);
        Remplace(texte, "$e", Nombre(d.day));
        Remplace(texte, "$B", mois);
        Remplace(texte, "$b", moisAbrege);
        Remplace(texte, "$m", Nombre(d.month));
        Remplace(texte, "$H", Nombre(d.hour));
        Remplace(texte, "$M", Nombre(d.minute));
        Remplace(texte, "$S", Nombre(d.second));
        Remplace(texte, "$Y", Nombre(d.year));
        Remplace(texte, "$y", Nombre(d.year % 100));
        Ecrit(sortie, kTailleDateLangue, "%s", texte.c_str());
        // Returns before the time is added: with a template, the time appears only through $H, $M
        // and $S.
        return;
    }

    // English and any number without a case take the default layout, as in "Monday, March 4,
    // 2024".
    switch (langue) {
    case 0:
    case 2:
    case 3:
    case 6:
    case 7:
        Ecrit(sortie, kTailleDateLangue, "%s %d %s %d", jour, d.day, mois, d.year);
        break;
    case kLangueEspagnole:
        Ecrit(sortie, kTailleDateLangue, "%s %d de %s de %d", jour, d.day, mois, d.year);
        break;
    case kLangueJaponaise:
        Ecrit(sortie, kTailleDateLangue, "%d%s %s %d%s %s", d.year, GetIndChaineUTF(kListeSuffixeAnnee, 1), mois,
                 d.day, GetIndChaineUTF(kListeSuffixeJour, 1), jour);
        break;
    case kLangueArabe:
        Ecrit(sortie, kTailleDateLangue, "%d %s %d %s", d.year, mois, d.day, jour);
        break;
    default:
        Ecrit(sortie, kTailleDateLangue, "%s, %s %d, %d", jour, mois, d.day, d.year);
        break;
    }
    if (!avecHeure)
        return;
    // The date in `sortie` is a source of this text, so it is built apart: snprintf must not read
    // the buffer it writes.
    char resultat[2 * kTailleDateLangue];
    if (GetLangueInterface() == kLangueArabe)
        Ecrit(resultat, sizeof resultat, "%2d:%02d:%02d %s", d.hour, d.minute, d.second, sortie);
    else
        Ecrit(resultat, sizeof resultat, "%s %2d:%02d:%02d", sortie, d.hour, d.minute, d.second);
    Ecrit(sortie, kTailleDateLangue, "%s", resultat);
}

void FormateDateCourante(char *sortie, const char *format, int16_t langue)
{
    uint32_t maintenant = 0;
    GetDateTime(&maintenant);
    FormateDateSelonLangue(maintenant, format, sortie, false, langue, true);
}

void GetHeureCourante(char *sortie)
{
    if (!sortie)
        return;
    uint32_t maintenant = 0;
    GetDateTime(&maintenant);
    DateTimeRec d;
    Secs2Date(maintenant, &d);
    // Eight characters and the null fit in 16 bytes; an hour below 10 is padded with a space, as
    // in " 9:05:03".
    Ecrit(sortie, 16, "%2d:%02d:%02d", d.hour, d.minute, d.second);
}

const char *FormateDate(int16_t langue)
{
    // The result lives in this one buffer, so the next call overwrites the text an earlier caller
    // still points to.
    static char texte[2 * kTailleDateLangue];
    uint32_t maintenant = 0;
    GetDateTime(&maintenant);
    char date[kTailleDateLangue], heure[16];
    // The date is asked for without the time, which is added below, so the system form gets it
    // too. Both parts come from the same clock reading and cannot fall on either side of midnight.
    FormateDateSelonLangue(maintenant, nullptr, date, false, langue, true);
    DateTimeRec d;
    Secs2Date(maintenant, &d);
    Ecrit(heure, sizeof heure, "%2d:%02d:%02d", d.hour, d.minute, d.second);
    Ecrit(texte, sizeof texte, "%s %s", date, heure);
    return texte;
}
