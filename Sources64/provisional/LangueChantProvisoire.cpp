#include "LangueChantProvisoire.h"

#include "BreMenusPopup.h"
#include "CantolinLangues.h"
#include "MenuItems.h"

#define PROVISOIRE __attribute__((weak))

// Letters count for a text, control characters of the upper half and the
// replacement character against it.
PROVISOIRE Boolean ScoreLangueTexte(const char *texte, int32_t longueur, int32_t *score)
{
    if (!score)
        return false;
    *score = 0;
    if (!texte || longueur <= 0)
        return false;
    int32_t s = 0;
    const uint8_t *p = (const uint8_t *)texte;
    for (int32_t i = 0; i < longueur;) {
        uint32_t c = p[i];
        int32_t n = 1;
        if (c >= 0xF0 && i + 3 < longueur) {
            c = (c & 7) << 18 | (p[i + 1] & 63u) << 12 | (p[i + 2] & 63u) << 6 | (p[i + 3] & 63u);
            n = 4;
        } else if (c >= 0xE0 && i + 2 < longueur) {
            c = (c & 15) << 12 | (p[i + 1] & 63u) << 6 | (p[i + 2] & 63u);
            n = 3;
        } else if (c >= 0xC0 && i + 1 < longueur) {
            c = (c & 31) << 6 | (p[i + 1] & 63u);
            n = 2;
        }
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c < 0x2000 && c != 0xD7 && c != 0xF7))
            s++;
        else if ((c >= 0x80 && c < 0xA0) || c == 0xFFFD)
            s -= 4;
        i += n;
    }
    *score = s < 0 ? 0 : s;
    return true;
}

// The installed languages by name in the interface language; the chosen
// language's number.
PROVISOIRE int16_t PopupLangueChant(int16_t courante)
{
    // Until the singer's start-up reads the languages, the first pop-up does.
    if (GetNbLangues() == 0)
        ChargeLangues();
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return -1;
    const int32_t n = GetNbLangues();
    for (int32_t i = 0; i < n; i++) {
        char nom[kTailleNomLangue] = "";
        GetInfosLangueIndex(i, nom, nullptr, nullptr);
        InsereItemMenuUTF(menu, nom[0] ? nom : GetCodeLangueIndex(i), 999);
        if (GetNumeroLangueIndex(i) == (uint16_t)courante)
            CheckItem(menu, (int16_t)(i + 1), true);
    }
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    return choix >= 1 && choix <= n ? (int16_t)GetNumeroLangueIndex(choix - 1) : (int16_t)-1;
}
