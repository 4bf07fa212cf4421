// Deleting a file the user picks.
#include "BreSupprimeFichier.h"

#include "BreChaines.h"
#include "BreDialoguesFichiers.h"
#include "BreFiles.h"
#include "BreRapports.h"

#include <stdio.h>
#include <string.h>
#include <unistd.h>

namespace {

enum { kStrQuestionSupprime = 10 };

} // namespace

Boolean SupprimeFichierDialogue(void)
{
    char chemin[kLongueurCheminMax + 1];
    if (!DialogueOuvrirFichier(chemin, sizeof chemin, nullptr, nullptr, TELO_FOURCC('M', 'U', 'S', 'L')) ||
        !chemin[0])
        return false;
    // The kit's text is not used as a format: only its one "%s" takes the path.
    const char *modele = GetChaineApp(kStrQuestionSupprime);
    const char *trou = strstr(modele, "%s");
    char question[2 * kLongueurCheminMax + 256];
    if (trou)
        snprintf(question, sizeof question, "%.*s%s%s", (int)(trou - modele), modele, chemin, trou + 2);
    else
        snprintf(question, sizeof question, "%s %s", modele, chemin);
    if (!RapportQuestion(true, question))
        return false;
    return unlink(chemin) == 0;
}
