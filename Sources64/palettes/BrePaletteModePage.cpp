// The page-mode palette's entry points. The palette is looked up by id at
// each call, so that they would serve a registered one too.
#include "BrePaletteModePage.h"

#include "BreDocument.h"
#include "BrePalettes.h"

namespace {

SDoc *sDocument = nullptr;

} // namespace

void MetAJourPaletteModePage(void)
{
    DescripteurPalette *palette = GetPaletteParId(kIdPaletteModePage);
    if (!palette || !palette->ouverte || !palette->dialogue)
        return;
    // Shows the front document's pages: the document it follows, and the
    // palette drawn again over its state.
    sDocument = GetFrontDocument();
    RedessinePaletteId(kIdPaletteModePage);
}

void EffaceDocumentPalettePage(void) { sDocument = nullptr; }

int16_t OuvrePaletteModePage(const Rect *rect)
{
    DescripteurPalette *palette = GetPaletteParId(kIdPaletteModePage);
    if (!palette || palette->ouverte || !rect)
        return 0;
    palette->rectFenetre = *rect;
    OuvrePaletteSiPermise(palette, false, false, true);
    return palette->ouverte ? 1 : 0;
}

SDoc *GetDocumentPalettePage(void) { return sDocument; }
