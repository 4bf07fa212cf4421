// The played document's master volume into the post-processing block (see
// BreMixMaitre.h).
#include "BreMixMaitre.h"

#include "BreDocumentModele.h"
#include "BrePlayKit.h"

// A stored output volume, kept within the MIDI range.
static int16_t VolumeSortie(const DocumentModele *document)
{
    const int32_t v = document->natif.sortie.volume;
    return (int16_t)(v < 0 ? 0 : (v > 127 ? 127 : v));
}

void AppliqueVolumePostTraitement(DocumentModele *document)
{
    if (!document || document != GetDocumentJoue())
        return;
    static ReglagesPostTraitement sPost;
    const ReglagesPostTraitement *r = GetPostTraitementJoue();
    if (r)
        sPost = *r;
    else
        InitPostTraitement(&sPost);
    sPost.Volume = VolumeSortie(document);
    FixePostTraitementJoue(&sPost);
}
