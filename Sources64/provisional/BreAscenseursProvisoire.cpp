// Least form of the themed text button until the item drawing kit has it.
#include "BreAscenseursProvisoire.h"

#include "Appearance.h"
#include "SDESSIN.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void DessineBoutonTexte(DialogPtr, const Rect *rect, const char *texte, Boolean enfonce, Boolean inactif,
                                   int16_t taille)
{
    // Size 2 is refused here, so the last branch of the kind choice below can only mean 3.
    if (!rect || (taille != 0 && taille != 1 && taille != 3))
        return;
    ThemeButtonDrawInfo info;
    // Inactive wins over pressed: with both flags true the button is drawn inactive.
    info.state = inactif ? kThemeStateInactive : enfonce ? kThemeStatePressed : kThemeStateActive;
    info.value = inactif ? kThemeButtonOff : kThemeButtonOn;
    info.adornment = 0;
    const uint16_t genre = taille == 0 ? kThemePushButton : taille == 1 ? kThemePushButtonSmall : kThemePushButtonMini;
    DrawThemeButton(rect, genre, &info, nullptr, nullptr, nullptr, nullptr);
    // Drawn after the button so the label lies on top; null text leaves it bare.
    if (texte && *texte)
        DessineTexteCentre(texte, rect);
}
