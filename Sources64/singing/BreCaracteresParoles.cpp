#include "BreCaracteresParoles.h"

namespace {

// Moves past the first unit that closes the group, or stops on the
// terminating 0 of an unterminated group.
void SauteGroupe(const uint16_t **curseur, uint16_t fin, uint16_t autreFin)
{
    const uint16_t *p = *curseur;
    while (*p && *p != fin && *p != autreFin)
        p++;
    if (*p)
        p++;
    *curseur = p;
}

uint16_t Traduit(uint16_t c)
{
    switch (c) {
    case 0x0028: // ( and )
    case 0x0029:
    case 0x007D: // }
    case 0x0022: // "
    case 0x00AB: // angle quotation marks
    case 0x00BB:
    case 0x00A8: // diaeresis
    case 0x201C: // double quotation marks
    case 0x201D:
    case 0x2026: // ellipsis
        return 0;
    case 0x003D: // =
    case 0x2018: // single quotation marks
    case 0x2019:
    case 0x00B4: // acute accent
        return 0x0027;
    default:
        return c;
    }
}

} // namespace

int32_t LitCaractereParoles(const uint16_t **curseur, uint16_t *caractere, int32_t mode, uint8_t *capitale)
{
    if (capitale)
        *capitale = 0;
    uint16_t resultat = 0;
    if (curseur && *curseur && **curseur) {
        const uint16_t c = *(*curseur)++;
        if (mode == kModeParolesCapitales && c >= 'A' && c <= 'Z' && capitale)
            *capitale = 1;
        if (c == 0x000D) {
            resultat = ',';
        } else if (c == '$') {
            // Only "$(" opens a group, which ends at ")" alone.
            if (**curseur == '(')
                SauteGroupe(curseur, ')', ')');
        } else if (c == '{') {
            SauteGroupe(curseur, '}', ']');
        } else {
            resultat = Traduit(c);
        }
    }
    if (caractere)
        *caractere = resultat;
    return resultat;
}
