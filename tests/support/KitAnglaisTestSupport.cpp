// The installed English kit for single-module tests; see the header.
#include "KitAnglaisTestSupport.h"

#include "BreDossiers.h"
#include "BreLangue.h"
#include "BreRessources.h"
#include "Resources.h"

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <unistd.h>

bool OuvreKitAnglaisInstalle()
{
    static bool sOuvert;
    if (sOuvert)
        return true;
    // The folders and files of the build's installation root, not those
    // beside the test program.
    const char *racine = getenv("BREVANO_BINARY_DIR");
    if (!racine || !racine[0])
        return false;
    FixeDossierInstallation((std::string(racine) + "/").c_str());
    // Start-up ends the process when one of its two required files is
    // missing: a build without its resource files fails here instead.
    const std::string rsrc = std::string(racine) + "/Rsrc/";
    for (const char *requis : {"Tivane.rsr", "SonVezav.rsr"})
        if (access((rsrc + requis).c_str(), R_OK) != 0) {
            ADD_FAILURE() << "no " << rsrc << requis;
            return false;
        }
    OuvreFichiersRessources();
    SetLangueInterface(1);
    if (!OuvreKitLangue())
        return false;
    UtiliseFichierLangue();
    sOuvert = gFichierChainesLangue > 0;
    return sOuvert;
}

bool OuvreChainesAnglaisesInstallees()
{
    if (gFichierChainesLangue > 0)
        return true;
    const char *racine = getenv("BREVANO_BINARY_DIR");
    if (!racine || !racine[0])
        return false;
    const int16_t ref = OpenResFile((std::string(racine) + "/Rsrc/EnglishStrings.rsr").c_str());
    if (ref <= 0)
        return false;
    SetLangueInterface(1);
    gFichierChainesLangue = ref;
    UtiliseFichierLangue();
    return true;
}
