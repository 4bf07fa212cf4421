// A staff's lyrics edited as one text in the text window: the bars'
// texts joined by "/", the line wrapped to the window, the lyrics' option
// pop-up as the window's extra button.
#include "BreParolesEdition.h"

#include "BreEditionTexte.h"
#include "BreTextData.h"
#include "Memory.h"

#include <string.h>

namespace {

// The option pop-up of the window being run (one window at a time).
ProcOptionParoles sOptionParoles = nullptr;

// The window's extra button: request 0 asks for the label's string, 1 is a
// click; its help topic and the mouse over it are not served.
int32_t RappelOptionParoles(DialogPtr dialogue, int16_t, int16_t requete, int32_t)
{
    if (!sOptionParoles || (requete != 0 && requete != 1))
        return 0;
    return sOptionParoles(dialogue, 0, requete);
}

} // namespace

Handle DialogueEditionParoles(const char *titre, const char *nomFichier, const char *texte,
                              const StyleTexte *style, int32_t caret, const char *couleurFond,
                              ProcOptionParoles option)
{
    StyleTexte s = style ? *style : StyleTexte{0, 0, 12, RGBColor{0, 0, 0}, 0};
    const char *source = texte ? texte : "";
    // The bar whose part of the text is selected on opening.
    const int16_t mesure = (int16_t)(caret < 0 ? -1 : caret > 32767 ? 32767 : caret);
    sOptionParoles = option;
    const Boolean retour = SetRetourLigneEditionTexte(true);
    char *bloc = EditeTexteDataDialogue(titre, nullptr, false, nomFichier, source, (int32_t)strlen(source), &s,
                                        nullptr, nullptr, true, -1, false, false, false, false, false, nullptr,
                                        nullptr, true, -1, mesure, couleurFond,
                                        option ? RappelOptionParoles : nullptr);
    SetRetourLigneEditionTexte(retour);
    sOptionParoles = nullptr;
    if (!bloc)
        return nullptr;
    const char *brut = GetTexteBrut(bloc);
    const size_t n = brut ? strlen(brut) : 0;
    Handle h = NewHandleMem((Size)n, TELO_FOURCC('p', 'a', 'r', 'o'));
    if (h && n)
        memcpy(*h, brut, n);
    LibereTexteData(bloc);
    return h;
}
