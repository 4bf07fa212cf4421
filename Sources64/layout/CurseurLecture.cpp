// The marker is the follow's own: the same inversion, the same scroll
// steps, and the last marker time the follow keeps, so that a playback
// started afterwards takes it off where it stands.
#include "CurseurLecture.h"

#include "BreDocument.h"
#include "BrePlayKit.h"
#include "SVUEPAGESuivi.h"
#include "TempoMaps.h"

void PlaceCurseurLecture(SDoc *doc, int16_t mode, int32_t ticks)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    const DocumentModele *joue = GetDocumentJoue();
    if (!partition || ticks < 0 || (joue && joue != doc))
        return;
    if (mode) {
        // The follow's step for a shown time, without keeping it pinned.
        const uint32_t fige = GetTempsJoueFige(doc);
        AfficheTempsJoue(doc, false, ticks);
        SetTempsJoueFige(doc, fige);
        return;
    }
    EffaceCurseurLecturePane(doc);
    InverseCurseurLectureA(doc, (int32_t)ConvertitTempsJoueEnNote(partition, (uint32_t)ticks), 0, nullptr);
}

void AfficheCurseurLecture(SDoc *doc, uint32_t t) { PlaceCurseurLecture(doc, 1, (int32_t)t); }
