// The pane's side of the track converters: a sample's position takes the
// pane's page display and horizontal scroll; the rest is the model's.
#include "TempsEchantillonsFenetre.h"
#include "BreDocument.h"
#include "SVUEPAGE.h"

// Hands a pane's questions about bars, samples and durations to the overloads that take a
// DocumentModele. The base pointer returned here selects that overload; passing the SDoc itself
// would call the same function again without end. The horizontal position is the one answer that
// needs the pane, for its page display and scroll, and a duration's position is found by turning
// it into samples first.
static DocumentModele *ModelePiste(SDoc *doc) { return doc; }

void GetMesureNoteeDeMesureJouee(SDoc *doc, int32_t mesureJouee, int32_t *mesure, int32_t *passage)
{
    GetMesureNoteeDeMesureJouee(ModelePiste(doc), mesureJouee, mesure, passage);
}

void GetMesureEtPassageEchantillon(SDoc *doc, uint32_t frequence, int32_t echantillons, int32_t *mesure,
                                   int32_t *passage, int32_t *mesureJouee)
{
    GetMesureEtPassageEchantillon(ModelePiste(doc), frequence, echantillons, mesure, passage, mesureJouee);
}

int32_t GetEchantillonAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point)
{
    return GetEchantillonAuPoint(ModelePiste(doc), portee, point);
}

int32_t GetDureeAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point)
{
    return GetDureeAuPoint(ModelePiste(doc), portee, point);
}

int16_t GetDecalageXEchantillonPiste(SDoc *doc, PorteeHdl portee, int32_t echantillons, LongRect *rect,
                                     int32_t *mesureJouee)
{
    return GetDecalageXEchantillonPiste(ModelePiste(doc), portee, echantillons, rect, mesureJouee);
}

int32_t GetPositionXEchantillonPiste(SDoc *doc, PorteeHdl portee, int32_t echantillons, LongRect *rect,
                                     int32_t *mesureJouee)
{
    if (!doc || !doc->partitionCourante || !portee)
        return 0;
    // The window's page display is asked only outside the score's own.
    const Boolean modePage = !EstModePage(doc->partitionCourante) && FenetreEnModePage(doc);
    // When the score is itself in page mode, modePage arrives here as false, so the flag only
    // reports a window that shows pages on its own account.
    return GetPositionXEchantillonPiste(ModelePiste(doc), portee, echantillons, modePage, doc->positionAscenseurH, rect,
                                        mesureJouee);
}

int32_t GetPositionXDureePiste(SDoc *doc, PorteeHdl portee, int32_t duree, LongRect *rect, int32_t *mesureJouee)
{
    // The result and both outputs are those of the sample query, 0 included.
    return GetPositionXEchantillonPiste(doc, portee, DureeEnEchantillons(portee, duree), rect, mesureJouee);
}
