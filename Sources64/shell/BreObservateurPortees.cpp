// The shell's observer of the staff signals: each signal becomes the
// window, menu or cursor routine that answers it.
#include "BreObservateurPortees.h"

#include "BreCurseurs.h"
#include "BreDivers.h"
#include "BreDocument.h"
#include "BreEnTete.h"
#include "BreMain.h"
#include "BreMenus.h"
#include "BreSignauxPortees.h"

namespace {

// The busy cursor, and the one the end of a long work puts back.
const int16_t kCurseurOccupe = 39;
const int16_t kCurseurFin = 40;

void TravailLong(Boolean debut) { SetCurseur(debut ? kCurseurOccupe : kCurseurFin); }

void PorteesDeplacees(DocumentModele *document)
{
    if (SDoc *doc = PaneDuDocument(document))
        RecalculeAscenseursDocument(doc);
}

void PorteeEditee(DocumentModele *document, PorteeHdl portee, uint8_t drapeau)
{
    if (SDoc *doc = PaneDuDocument(document))
        RecalculeApresEditionPortee(doc, portee, drapeau);
}

void AnnulationChangee(void) { MetAJourMenus(); }

void EtatRestaure(DocumentModele *document)
{
    SDoc *doc = PaneDuDocument(document);
    if (!doc || !doc->partitionCourante)
        return;
    MetAJourAscenseursPanes(doc->partitionCourante);
    InvalideEnTetesDocument(doc);
}

void ActiviteDocument(DocumentModele *document)
{
    if (SDoc *doc = PaneDuDocument(document))
        CompteTempsUtilisation(doc);
}

Handle VuesADetacher(DocumentModele *document)
{
    SDoc *doc = PaneDuDocument(document);
    if (!doc)
        return nullptr;
    Handle vues = doc->vues;
    doc->vues = nullptr;
    return vues;
}

void VuesARattacher(DocumentModele *document, Handle vues)
{
    if (SDoc *doc = PaneDuDocument(document))
        doc->vues = vues;
}

const ObservateurPortees kObservateurPortees = {
    TravailLong,      PorteesDeplacees, PorteeEditee,  AnnulationChangee,
    EtatRestaure,     ActiviteDocument, VuesADetacher, VuesARattacher,
};

} // namespace

void InstalleObservateurPorteesFenetres(void) { InstalleObservateurPortees(&kObservateurPortees); }
