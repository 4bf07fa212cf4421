// The save dialog of an effect preset, over the preset writer.
#include "BreSauveFx.h"

#include "BreDialoguesFichiers.h"
#include "BreFiles.h"
#include "BreRapports.h"
#include "Paths.h"
#include "PresetsFx.h"

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

Boolean SauveFichierFx(const ObjetFX *fx)
{
    if (!fx)
        return false;
    PushPath("SauveFichierFx");
    char nom[kLongueurCheminMax + 1];
    NomProposeFx(fx, nom, sizeof nom);
    Boolean ecrit = false;
    if (DialogueEnregistrerSous(nom, sizeof nom - 4, TELO_FOURCC('F', 'X', '!', '!'))) {
        char force[kLongueurCheminMax + 1];
        snprintf(force, sizeof force, "%s", nom);
        ChangeExtension(force, "fx");
        // The dialog only knew the name as typed: a file under the forced
        // name is replaced only when the user says so.
        Boolean accepte = true;
        struct stat e;
        if (strcmp(force, nom) != 0 && stat(force, &e) == 0) {
            const char *barre = strrchr(force, '/');
            char question[kLongueurCheminMax + 96];
            snprintf(question, sizeof question, "\"%s\" already exists. Do you want to replace it?",
                     barre ? barre + 1 : force);
            accepte = RapportQuestion(true, question);
        }
        if (accepte)
            ecrit = EcritFichierFx(force, fx);
    }
    PopPath("SauveFichierFx");
    return ecrit;
}
