// The voice search until the singing layer's own (see the header). Provisional.
#include "VoixSystemeProvisoire.h"

#include "Speech.h"

#include <strings.h>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int16_t ChercheVoixSysteme(int16_t mode, const char *nom, const char *langue, int16_t genre)
{
    // The table is read at its first use.
    const int16_t nb = TeloCountVoices();
    // An empty or null language and a negative gender switch their test off, so the matching
    // condition then holds for each voice.
    const bool filtreLangue = langue && langue[0], filtreGenre = genre >= 0;
    // Voices count from 1, which leaves 0 free to mean that none was found.
    int16_t langueGenre = 0, langueSeule = 0;
    for (int16_t n = 1; n <= nb; n++) {
        char nomVoix[256], langueVoix[256], region[256], exemple[256];
        int16_t g = 0, age = 0, hauteur = 0, numero = 0;
        if (TeloGetVoiceInfo(n, nomVoix, &g, &age, &hauteur, &numero, langueVoix, region, exemple) != 0)
            break;
        const bool memeLangue = !filtreLangue || strcasecmp(langue, langueVoix) == 0;
        const bool memeGenre = !filtreGenre || g == genre;
        // A match by name ends the search at once; the two fallbacks just note their first hit,
        // since a later voice may still bear the name.
        if (mode == kRechercheVoixNom && nom && nom[0] && strcasecmp(nom, nomVoix) == 0 && memeLangue && memeGenre)
            return n;
        if (memeLangue && memeGenre && !langueGenre)
            langueGenre = n;
        if (memeLangue && !langueSeule)
            langueSeule = n;
    }
    if (langueGenre)
        return langueGenre;
    return langueSeule ? langueSeule : (int16_t)1;
}
