// The fonts as the program has them after start-up, for the benchmarks that
// draw or export pages: the system's font list, the TrueType files of the
// build's Fonts folder (the installation's, with the music font "SLirenda")
// registered beside them, and the music font located. Without it the pages
// would be drawn with the system font in place of the music glyphs, which
// is neither what a person gets nor what the writers cost on real pages.
#pragma once

#include "FontRegistry.h"
#include "SPOLMUSI.h"

namespace polices_programme_bench {

inline void PreparePolicesProgramme()
{
    static bool fait = false;
    if (fait)
        return;
    fait = true;
    TeloGetFontList();
    InstalleFontesDossier(BREVANO_BUILD_DIR "/Fonts/", true);
    InitPoliceMusique();
}

} // namespace polices_programme_bench
