// The list-of-numbers prompt: commas, spaces, control bytes and bytes of
// 128 or more separate the tokens; each token is a number or a range
// "a-b" ("a-" runs to the last item). Main thread only.
#include "BreDemandes.h"

#include "BreMarquesProvisoire.h"
#include "Memory.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const OSType kTagListeNumeros = TELO_FOURCC('t', 'm', 'e', 's');
const size_t kTailleTexteListe = 250; // the text read back keeps 249 bytes
const int16_t kFinOuverte = 9999;     // "a-" with no second number

bool Separateur(unsigned char c) { return c == ',' || c <= 32 || c >= 128; }

} // namespace

Handle LitListeNumeros(const char *texte, int16_t nb)
{
    Handle liste = NewHandleMem(0, kTagListeNumeros);
    if (!liste)
        return nullptr;
    const char *p = texte ? texte : "";
    while (*p) {
        while (*p && Separateur((unsigned char)*p))
            p++;
        const char *debut = p;
        while (*p && !Separateur((unsigned char)*p))
            p++;
        if (p == debut)
            break;
        const std::string jeton(debut, (size_t)(p - debut));
        short a = 0, b = 0;
        const int lus = sscanf(jeton.c_str(), "%hd-%hd", &a, &b);
        const bool tiret = jeton.find('-') != std::string::npos;
        if (tiret && lus < 2)
            b = kFinOuverte;
        int32_t premier = (lus >= 1 ? a : 0) - 1;
        if (premier < 0 || premier >= nb) {
            DisposeHandle(liste);
            return nullptr;
        }
        int32_t dernier = tiret ? (int32_t)b - 1 : premier;
        if (dernier > nb - 1)
            dernier = nb - 1;
        for (int32_t n = premier; n <= dernier; n++) {
            const int16_t valeur = (int16_t)n;
            if (PtrAndHand(&valeur, liste, sizeof valeur) != 0) {
                DisposeHandle(liste);
                return nullptr;
            }
        }
    }
    return liste;
}

Handle DemandeListeNumeros(const char *invite, const char *texteDefaut, int16_t nb)
{
    char texte[kTailleTexteListe];
    snprintf(texte, sizeof texte, "%s", texteDefaut ? texteDefaut : "");
    if (!DemandeTexte(invite, texte, (int16_t)sizeof texte))
        return nullptr;
    return LitListeNumeros(texte, nb);
}
