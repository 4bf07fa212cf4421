// The voice search until the singing layer's own: the voice of that name,
// else the first of the language and gender, else the first voice; silent.
// Provisional.
#include "VoixSystemeProvisoire.h"

#include "Speech.h"

#include <strings.h>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int16_t ChercheVoixSysteme(int16_t, const char *nom, const char *langue, int16_t genre)
{
    char nomVoix[256], langueVoix[256], region[256], exemple[256];
    int16_t premiere = 0, premiereLangue = 0;
    for (int16_t n = 1;; n++) {
        int16_t g = 0, age = 0, hauteur = 0, numero = 0;
        if (TeloGetVoiceInfo(n, nomVoix, &g, &age, &hauteur, &numero, langueVoix, region, exemple) != 0)
            break;
        if (nom && nom[0] && strcasecmp(nom, nomVoix) == 0)
            return n;
        if (!premiere)
            premiere = n;
        if (!premiereLangue && (!langue || !langue[0] || strcasecmp(langue, langueVoix) == 0) &&
            (genre < 0 || genre == g))
            premiereLangue = n;
    }
    return premiereLangue ? premiereLangue : premiere;
}
