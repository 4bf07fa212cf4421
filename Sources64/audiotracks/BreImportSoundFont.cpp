// The sound-font conversion command (see BreImportSoundFont.h).
#include "BreImportSoundFont.h"

#include "BreChemins.h"
#include "BreDialoguesFichiers.h"
#include "Paths.h"
#include "SSELDGITSoundFont.h"

#include <string.h>

namespace {
const OSType kTypeSons = TELO_FOURCC('S', 'u', 's', 'r');
} // namespace

void ImporteSoundFonts(void)
{
    static const char kEtiquette[] = "ImporteSoundFonts";
    PushPath(kEtiquette);
    // The chooser starts in the user's Sounds folder, where the converted
    // instruments go too.
    Ptr *fichiers = DialogueChoixFichier("sf2", nullptr, kTypeSons);
    for (Ptr *f = fichiers; f && *f; f++) {
        // Each file is converted from its own folder, which the conversion
        // names its results after.
        char dossier[kTeloMaxFolderPath + 2], nom[kTeloMaxFolderPath + 2];
        if (strlen(*f) > kTeloMaxFolderPath)
            continue;
        SepareCheminEtNom(*f, dossier, nom);
        if (FixeChemin(0, dossier) == noErr)
            ImporteSoundFontDossier(nom);
    }
    LibereListeFichiers(fichiers);
    PopPath(kEtiquette);
}
