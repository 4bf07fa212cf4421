// The lyrics of several staves shown in the text window, on the lyrics'
// pale yellow: the user reads, searches, saves or prints them there, and
// whatever is typed in the window never reaches the score.
#include "BreParolesEdition.h"

#include "BreDocument.h"
#include "BreEditionTexte.h"
#include "BreFiles.h"
#include "BreRessources.h"
#include "BreTextData.h"
#include "Memory.h"

#include <stdio.h>
#include <string.h>

namespace {

const int16_t kChaineParoles = 101;
const char kFondParoles[] = "fdffca";
const char kExtensionTexte[] = "txt";

} // namespace

void AfficheTexteParoles(SDoc *doc, Handle texte)
{
    if (!texte || !*texte)
        return;
    // The text may come without its NUL: show only its bytes.
    const Size taille = GetHandleSize(texte);
    const char *debut = *texte;
    const void *nul = memchr(debut, 0, (size_t)taille);
    const int32_t longueur = (int32_t)(nul ? (const char *)nul - debut : taille);
    if (longueur <= 0)
        return;
    char *copie = (char *)NewPtrMem((Size)longueur + 1, TELO_FOURCC('p', 'a', 'r', 'o'));
    if (!copie)
        return;
    memcpy(copie, *texte, (size_t)longueur);
    copie[longueur] = 0;

    // Saving from the window proposes the document's name as a text file.
    char nom[sizeof doc->titre + 8];
    snprintf(nom, sizeof nom, "%s", doc && doc->titre[0] ? doc->titre : "lyrics");
    ChangeExtension(nom, kExtensionTexte);

    StyleTexte style = {0, 0, 12, RGBColor{0, 0, 0}, 0};
    const Boolean retour = SetRetourLigneEditionTexte(true);
    char *bloc = EditeTexteDataDialogue(GetChaineApp(kChaineParoles), doc, false, nom, copie, longueur, &style,
                                        nullptr, nullptr, true, -1, false, false, false, false, false, nullptr,
                                        nullptr, true, -1, -1, kFondParoles, nullptr);
    SetRetourLigneEditionTexte(retour);
    if (bloc)
        LibereTexteData(bloc);
    DisposePtrMem(copie);
}
