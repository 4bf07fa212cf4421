// Remembered answers of alerts. The file is small; every change writes a
// complete new file beside it and renames it over the old one, so a crash
// or a full disk never loses the answers already stored. Main thread only.
#include "BreToken.h"

#include "BreFiles.h"
#include "BrePreferences.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

const char kFichierTokens[] = "Token.cfg";
enum { kTailleGenre = 64 };

// One line; false at the end of the file or on a line that does not parse.
// The kind is read bounded: a longer word is cut and its rest skipped.
bool LitLigne(FILE *f, char genre[kTailleGenre], int16_t *id, int16_t *valeur)
{
    if (fscanf(f, " %63s", genre) != 1)
        return false;
    int c;
    while ((c = fgetc(f)) != EOF && c > ' ')
        ;
    return fscanf(f, "%hd %hd", id, valeur) == 2;
}

bool Correspond(const char *lu, const char *genre, int16_t idLu, int16_t id)
{
    return lu[0] && strcasecmp(lu, genre) == 0 && idLu == id;
}

struct Recopie {
    FILE *source;
    const char *genre;
    int16_t id;
    bool ajoute;
    int16_t valeur;
};

Boolean EcritSansPaire(FILE *f, void *contexte)
{
    Recopie *r = (Recopie *)contexte;
    char lu[kTailleGenre];
    int16_t id, valeur;
    Boolean ok = true;
    while (r->source && LitLigne(r->source, lu, &id, &valeur))
        if (!Correspond(lu, r->genre, id, r->id))
            ok = fprintf(f, "%s %d %d\n", lu, (int)id, (int)valeur) > 0 && ok;
    if (r->ajoute)
        ok = fprintf(f, "%s %d %d\n", r->genre, (int)r->id, (int)r->valeur) > 0 && ok;
    return ok;
}

// The file rewritten without the pair, and with its new line when ajoute.
Boolean Reecrit(const char *genre, int16_t id, bool ajoute, int16_t valeur)
{
    Recopie r = {OuvreFichierPrefs(kFichierTokens, "r"), genre, id, ajoute, valeur};
    if (!r.source && !ajoute)
        return true;
    const Boolean ok = EcritFichierReglagesSur(kFichierTokens, "w", EcritSansPaire, &r);
    if (r.source)
        fclose(r.source);
    return ok;
}

} // namespace

int16_t LitToken(const char *genre, int16_t id, int16_t *valeur)
{
    FILE *f = genre ? OuvreFichierPrefs(kFichierTokens, "r") : nullptr;
    if (!f)
        return 0;
    char lu[kTailleGenre];
    int16_t n, v;
    int16_t trouve = 0;
    while (LitLigne(f, lu, &n, &v))
        if (Correspond(lu, genre, n, id)) {
            if (valeur)
                *valeur = v;
            trouve = 1;
            break;
        }
    fclose(f);
    return trouve;
}

Boolean SupprimeToken(const char *genre, int16_t id)
{
    if (!genre)
        return false;
    return Reecrit(genre, id, false, 0);
}

Boolean EcritToken(const char *genre, int16_t id, int16_t valeur)
{
    if (!genre || !genre[0])
        return false;
    return Reecrit(genre, id, true, valeur);
}

void EffaceTousTokens(void) { DeleteFichierPrefs(kFichierTokens); }

Boolean TokensExistent(void)
{
    FILE *f = OuvreFichierPrefs(kFichierTokens, "r");
    if (!f)
        return false;
    fclose(f);
    return true;
}
