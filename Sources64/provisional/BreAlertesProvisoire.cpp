// Weak stand-ins of what the alerts need from modules that have not landed;
// see the header (the sheet alert's stands in the toolbox). The
// tokens live in Token.cfg of the settings folder as the real module keeps
// them; the cursor, help tip, palette and quit-request stand-ins do the
// least that keeps the alerts usable.
#include "BreAlertesProvisoire.h"
#include "BreFiles.h"
#include "Dialogs.h"
#include "Memory.h"
#include "TextConversion.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

#define FAIBLE __attribute__((weak))

static const char kFichierTokens[] = "Token.cfg";

FAIBLE int16_t LitToken(const char *genre, int16_t id, int16_t *valeur)
{
    FILE *f = genre ? OuvreFichierPrefs(kFichierTokens, "r") : nullptr;
    if (!f)
        return 0;
    char lu[256];
    int16_t n, v;
    int16_t trouve = 0;
    while (fscanf(f, "%255s %hd %hd", lu, &n, &v) == 3) {
        if (lu[0] && strcasecmp(lu, genre) == 0 && n == id) {
            if (valeur)
                *valeur = v;
            trouve = 1;
            break;
        }
    }
    fclose(f);
    return trouve;
}

FAIBLE void SupprimeToken(const char *genre, int16_t id)
{
    const char *dossier = GetDossierReglages();
    if (!genre || !dossier)
        return;
    std::string chemin = std::string(dossier) + kFichierTokens, temporaire = std::string(dossier) + "XXXXX.XXX";
    FILE *entree = fopen(chemin.c_str(), "r");
    if (!entree)
        return;
    FILE *sortie = fopen(temporaire.c_str(), "w");
    if (!sortie) {
        fclose(entree);
        return;
    }
    char lu[256];
    int16_t n, v;
    bool ok = true;
    while (fscanf(entree, "%255s %hd %hd", lu, &n, &v) == 3)
        if (!(strcasecmp(lu, genre) == 0 && n == id))
            ok = fprintf(sortie, "%s %d %d\n", lu, (int)n, (int)v) > 0 && ok;
    fclose(entree);
    ok = fclose(sortie) == 0 && ok;
    // The old file stays whole unless the new one was written completely.
    if (!ok || rename(temporaire.c_str(), chemin.c_str()) != 0)
        remove(temporaire.c_str());
}

FAIBLE void EcritToken(const char *genre, int16_t id, int16_t valeur)
{
    if (!genre)
        return;
    if (LitToken(genre, id, nullptr))
        SupprimeToken(genre, id);
    FILE *f = OuvreFichierPrefs(kFichierTokens, "a+");
    if (!f)
        return;
    fprintf(f, "%s %d %d\n", genre, (int)id, (int)valeur);
    fclose(f);
}
