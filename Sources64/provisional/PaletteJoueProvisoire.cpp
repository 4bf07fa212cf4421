// Stand-ins for the transport palette's neighbours: the output volume is
// kept per document here, the knobs draw nothing and keep their value.
#include "PaletteJoueProvisoire.h"

#include <map>

#define PROVISOIRE __attribute__((weak))

namespace {
std::map<SDoc *, int16_t> &Volumes()
{
    static std::map<SDoc *, int16_t> volumes;
    return volumes;
}
} // namespace

PROVISOIRE void InitBoutonsRotatifs(void) {}
PROVISOIRE void DessineBoutonRotatif(const Rect *, int16_t, int16_t, int16_t, Boolean) {}
PROVISOIRE int16_t SuitBoutonRotatif(const Rect *, int16_t, int16_t, SDoc *, int16_t valeur, ChangeBoutonRotatif)
{
    return valeur;
}
PROVISOIRE int16_t GetVolumeSortieDocument(SDoc *doc)
{
    auto i = Volumes().find(doc);
    return i == Volumes().end() ? 100 : i->second;
}
PROVISOIRE void SetVolumeSortieDocument(SDoc *doc, int16_t volume)
{
    if (doc)
        Volumes()[doc] = volume;
}
PROVISOIRE void AppliqueVolumePostTraitement(SDoc *) {}
PROVISOIRE void DialoguePostTraitement(SDoc *) {}
PROVISOIRE void MetAJourVolumeMixage(SDoc *) {}
PROVISOIRE Boolean IsEnregistrementNumeriqueEnCours(void) { return false; }
PROVISOIRE Boolean EstDocumentEnregistrement(SDoc *) { return false; }
PROVISOIRE void JoueDepuisMarqueNommee(SDoc *) {}
PROVISOIRE void VideSortieMidi(void) {}
PROVISOIRE void RelanceMetronome(PartitionHdl) {}
