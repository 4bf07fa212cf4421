// The sound numbers and information of the instrument dialog's sound
// lists (see the header).
#include "SSELINSTSons.h"

#include "BreCGI.h"
#include "BreLangue.h"
#include "BreMenus.h"
#include "KitsPercussion.h"

#include <cstdio>

namespace {

enum { kSetsCodes = 64, kSonsParFamille = kProgrammesParFamille * kSonsParProgramme };

const char kCheminInformations[] = "/cgi-bin/instrumentinfo/instrumentinfo.pl";

} // namespace

int32_t IdSonFamille(int16_t famille, uint16_t banque)
{
    if (famille < 0)
        famille = 0;
    if (famille > 127 / kProgrammesParFamille)
        famille = 127 / kProgrammesParFamille;
    const int32_t m = banque / 128;
    const int32_t variante = (m % 10) * 10 + (m / 10) % 10;
    return famille * kSonsParFamille + variante;
}

int32_t IdSonBatterie(int32_t set, int32_t note)
{
    if (note < 0)
        note = 0;
    if (note > kNoteMaxBatterie)
        note = kNoteMaxBatterie;
    return kPremierSonPercussion + (set >= 0 && set < kSetsCodes ? set * kSonsParSet : 0) + note;
}

int32_t IdSonAutreSet(int32_t set, int32_t numero)
{
    const int32_t note = numero >= kPremierSonPercussion ? (numero - kPremierSonPercussion) % kSonsParSet : 0;
    return IdSonBatterie(set, note);
}

int16_t CategorieSon(int32_t numero)
{
    if (numero < 0)
        return 0;
    return (int16_t)(numero >= kPremierSonPercussion ? numero / kSonsParSet : numero / kSonsParFamille);
}

void TexteAideSon(int32_t numero, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    snprintf(texte, taille, "Internal Sound Base ID :%d (Set : %d, Note %d)", (int)numero,
             (int)((numero - kPremierSonPercussion) / 1000), (int)((numero - kPremierSonPercussion) % 1000));
}

Boolean AdresseInformationsSon(int32_t numero, int16_t langue, char *adresse, size_t taille)
{
    const char *hote = GetHoteEditeur();
    if (!adresse || taille == 0 || !hote || !*hote)
        return false;
    const int n = snprintf(adresse, taille, "http://%s%s?lang=%s&id=%d", hote, kCheminInformations,
                           langue == 0 ? "FR" : "EN", (int)numero);
    return n > 0 && (size_t)n < taille;
}

Boolean OuvreInformationsSon(int32_t numero)
{
    char adresse[1024];
    if (!AdresseInformationsSon(numero, GetLangueInterface(), adresse, sizeof adresse))
        return false;
    OuvrePageWeb(adresse);
    return true;
}
