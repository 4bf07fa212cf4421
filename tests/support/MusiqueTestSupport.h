// The music font for the view and symbol tests: a private fontconfig set-up
// holding the generated "SLirenda" beside the text fonts, the font list
// read, the music font located.
#pragma once

#include "BreAlertes.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "SPOLMUSI.h"

#include <stdlib.h>
#include <string>

inline std::string DossierPolicesConstruites()
{
    const char *bin = getenv("BREVANO_BINARY_DIR");
    return std::string(bin ? bin : ".") + "/Fonts";
}

inline void PrepareMusique(const std::string &autreDossier = "")
{
    UsePrivateFontConfig(autreDossier.empty() ? DossierPolicesConstruites() : autreDossier);
    TeloGetFontList();
    InitPoliceMusique();
}
