// The map folders until the folder table exists; see the header.
#include "ConfigAvanceeMidiProvisoire.h"

#include "Folders.h"
#include "Paths.h"
#include "ReglagesProvisoire.h"

#include <cstdio>
#include <cstring>

__attribute__((weak)) Boolean GetCheminDossierMidiMap(uint8_t genre, char *chemin, size_t taille)
{
    if (!chemin || taille == 0)
        return false;
    if (genre == 0) {
        const char *installation = GetDossierInstallation();
        // snprintf returns the full length wanted, so a truncated path fails the test; an error's
        // negative result becomes huge as a size_t and fails too. The folder's existence is not
        // checked here.
        return installation && (size_t)snprintf(chemin, taille, "%sMidiMap/", installation) < taille;
    }
    int16_t volume = 0;
    int32_t ref = 0;
    char documents[kTeloMaxFolderPath + 1];
    if (FindFolder(-32763, TELO_FOURCC('d', 'o', 'c', 's'), true, &volume, &ref) != noErr ||
        !TeloGetNomChemin(ref, documents))
        return false;
    const size_t n = strlen(documents);
    // "/a" and "/a/" both lead to "/a/Zelvor Documents/...", without a doubled slash.
    const char *barre = n > 0 && documents[n - 1] == '/' ? "" : "/";
    if ((size_t)snprintf(chemin, taille, "%s%sZelvor Documents/Settings/MidiMap/", documents, barre) >= taille)
        return false;
    // The path is already in chemin when creation fails, so the caller must go by the result and
    // not by the text.
    return TeloRecursiveMkDir(chemin);
}
