// Stand-in for the folder table's entry that the image sets need: the
// user's own "Icons" folder. Weak, so the real one replaces it at link
// time. Provisional.
#pragma once

#include <cstddef>

// The user's "Icons" folder ending with "/" (empty when there is none).
void GetDossierIconesUtilisateur(char *chemin, size_t taille);
