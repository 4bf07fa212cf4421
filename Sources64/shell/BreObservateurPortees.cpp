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
#include "SSELECT.h"
#include "VuesDocument.h"

namespace {

// The busy cursor, and the one the end of a long work puts back.
const int16_t kCurseurOccupe = 39;
const int16_t kCurseurFin = 40;

void TravailLong(Boolean debut) { SetCurseur(debut ? kCurseurOccupe : kCurseurFin); }

// As in the other handlers that test DocumentPane, a document without a pane makes the signal a
// no-op.
void PorteesDeplacees(DocumentModele *document)
{
    if (SDoc *doc = DocumentPane(document))
        RecalculeAscenseursDocument(doc);
}

void PorteeEditee(DocumentModele *document, PorteeHdl portee, uint8_t drapeau)
{
    if (SDoc *doc = DocumentPane(document))
        RecalculeApresEditionPortee(doc, portee, drapeau);
}

void AnnulationChangee(void) { MetAJourMenus(); }

void EtatRestaure(DocumentModele *document)
{
    // Without a current score there is nothing to measure the scroll bars against, so both updates
    // are skipped.
    SDoc *doc = DocumentPane(document);
    if (!doc || !doc->partitionCourante)
        return;
    MetAJourAscenseursPanes(doc->partitionCourante);
    InvalideEnTetesDocument(doc);
}

void ActiviteDocument(DocumentModele *document)
{
    if (SDoc *doc = DocumentPane(document))
        CompteTempsUtilisation(doc);
}

// The views are the document's record's, pane or not.
Handle VuesADetacher(DocumentModele *document)
{
    if (!document)
        return nullptr;
    // The handle passes to the caller: the document's field is cleared so that it no longer refers
    // to views it doesn't hold. The caller must attach them again or dispose of them.
    Handle vues = document->vues;
    document->vues = nullptr;
    return vues;
}

void VuesARattacher(DocumentModele *document, Handle vues)
{
    // Overwrites the field without disposing of what it held, so views already there must have
    // been detached first.
    if (document)
        document->vues = vues;
}

void VueARestaurer(DocumentModele *document, int16_t n) { SelectionneVue(DocumentPane(document), n, true); }

void CaretADefiler(DocumentModele *document, int16_t portee, uint32_t t)
{
    if (SDoc *doc = DocumentPane(document))
        DefileVersObjet(doc, portee, t);
}

void DescriptionElement(PorteeHdl portee, int32_t i, char *texte, size_t taille)
{
    DecritObjetSouris(portee, i, texte, taille);
}

// The entries are matched to the structure by position. Several handlers have the same signature,
// such as PorteesDeplacees, EtatRestaure and ActiviteDocument, so swapping them would still
// compile and send signals to the wrong routine.
const ObservateurPortees kObservateurPortees = {
    TravailLong,    PorteesDeplacees, PorteeEditee,  AnnulationChangee, EtatRestaure,
    ActiviteDocument, VuesADetacher,  VuesARattacher, VueARestaurer,    CaretADefiler,
    DescriptionElement,
};

} // namespace

// The table has static storage, so the pointer handed over stays valid for the whole run.
void InstalleObservateurPorteesFenetres(void) { InstalleObservateurPortees(&kObservateurPortees); }
