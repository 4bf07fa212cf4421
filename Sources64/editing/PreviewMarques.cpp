// The marks editor over a preview copy (see PreviewMarques.h). Everything
// the dialog changes lands in the temporary document; the user's document
// is touched only on confirmation, and then only through one undo unit.
#include "PreviewMarques.h"
#include "BreSignauxDocument.h"

#include "Annulation.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreEditeurElement.h"
#include "Controls.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "BreLignesTexte.h"
#include "BreAudition.h"
#include "SCONTENU.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "VuesDocument.h"

#include <cstring>

// Runs the marks dialog on a temporary document and carries the staves back when it returns 1. The
// state here is shared with the dialog: it is filled before the dialog opens and cleared once the
// copy is closed, and its occupe flag refuses a second run meanwhile. The order is copy, preview
// layout, dialog, the user's zoom and display mode put back on the copy, undo, copy back, close.
EtatEditeurMarques gEditeurMarques;
int16_t gOngletMarques = 0;

namespace {

const int32_t kMasqueCopieComplete = (int32_t)0xFFFBFFFF;
const int32_t kMasquePortees = 0x200;
const int16_t kGenreDocumentTemporaire = 0;
const uint16_t kMajsGeometrie = 1 | 4;
const uint16_t kMajsPreview = 1 | 2 | 4;

// Stores value and maximum in pairs: vertical in 0 and 1, horizontal in 2 and 3. A missing control
// stores zeros.
void SauveAscenseurs(SDoc *doc, int32_t valeurs[4])
{
    ControlHandle c[2] = {doc->ascenseurV, doc->ascenseurH};
    for (int k = 0; k < 2; k++) {
        valeurs[2 * k] = c[k] ? GetControl32BitValue(c[k]) : 0;
        valeurs[2 * k + 1] = c[k] ? GetControl32BitMaximum(c[k]) : 0;
    }
}

void RestaureAscenseurs(SDoc *doc, const int32_t valeurs[4])
{
    ControlHandle c[2] = {doc->ascenseurV, doc->ascenseurH};
    for (int k = 0; k < 2; k++)
        if (c[k]) {
            // The maximum goes first because a control holds its value within its current range:
            // 500 set while the maximum is still 300 would be cut to 300.
            SetControl32BitMaximum(c[k], valeurs[2 * k + 1]);
            SetControl32BitValue(c[k], valeurs[2 * k]);
        }
}

} // namespace

int32_t DialoguePreviewPartitionMesure(SDoc *doc, int16_t indexPortee, int32_t i, int32_t option, int32_t onglet,
                                       int32_t item, int32_t option2, const MesurePortee *mesure)
{
    if (!doc || !doc->partitionCourante || gEditeurMarques.occupe)
        return 0;
    PartitionHdl reelle = doc->partitionCourante;
    EtatEditeurMarques &e = gEditeurMarques;
    memset(&e, 0, sizeof e);
    e.item = 0xFFFF;
    e.options[0] = option;
    e.options[1] = option2;
    e.indexPortee = indexPortee;
    if (mesure) {
        e.mesure = *mesure;
        e.indexMesure = i;
        e.editeMesure = true;
        // With a bar record, i indexes the bar, so the element index is -1 to keep the two modes
        // apart.
        e.indexElement = -1;
    } else {
        e.indexElement = i;
    }
    e.occupe = true;

    SDoc *copie = CreeFenetreDocument(kGenreDocumentTemporaire);
    if (!copie || !copie->partitionCourante) {
        if (copie)
            FermeFenetreDocument(copie);
        e.occupe = false;
        return 0;
    }
    CopieReglagesDocument(doc, copie, kMasqueCopieComplete);
    PartitionHdl p = copie->partitionCourante;
    // The preview keeps the spacing it was given: no automatic spacing, and
    // the bar-count setting cleared.
    (*p)->enteteGraveur.engraveurActif = 0;
    (*p)->reglageMesures = 0;
    ActualiseTextesStyles(p);
    e.document = copie;
    e.partition = p;
    // The staff handle comes from the copy, after its settings were filled in, so edits reach the
    // temporary score. An index out of range gives null.
    e.portee = indexPortee >= 0 && indexPortee < (*p)->nbPortees ? (*p)->portees[indexPortee] : nullptr;
    const Boolean filtre = ActiveFiltreVues();
    SetModeAffichage(p, 0);
    SetFacteurZoomPartition(p, 1.0f);
    RecalculeGeometriePortees(p);
    MarqueMiseAJourPartition(p, kMajsGeometrie);
    ExecuteMiseAJourPartition(p, kMajsPreview);

    SauveAscenseurs(doc, e.ascenseurs);

    int16_t ongletCourant = gOngletMarques;
    if (onglet >= 0) {
        ongletCourant = (int16_t)onglet;
        // An item counts only with tab 3 or 4 asked for explicitly; otherwise e.item stays 0xFFFF.
        // A negative onglet reopens the last tab used.
        if (item >= 0 && (onglet == 3 || onglet == 4))
            e.item = item;
    }
    e.onglet = ongletCourant;
    const int32_t resultat = ExecuteDialogueMarques(&ongletCourant);
    // The dialog changes the tab through the pointer, and it is remembered after a cancel too.
    gOngletMarques = ongletCourant;

    // An audition of the play button must not outlive the temporary score.
    if (EstAuditionEnCours())
        ArreteAudition(0);
    if (filtre)
        DesactiveFiltreVues();
    // The preview ran in mode 0 at zoom 1, so the copy takes back the user's view before its
    // staves can be copied.
    SetModeAffichage(p, GetModeAffichage(reelle));
    SetFacteurZoomPartition(p, (*reelle)->facteurZoom);
    SetResolutionPartition(p);
    RecalculeGeometriePortees(p);
    ExecuteMiseAJourPartition(p, kMajsGeometrie);

    if (resultat == 1) {
        // The undo must be prepared before the copy back, while the document still holds its old
        // staves.
        PrepareUndo(doc, kMasqueCopieComplete, kActionPreviewMarques);
        CopieReglagesDocument(copie, doc, kMasquePortees);
        // The staves came back as new records laid out for the preview:
        // their geometry is the document's again.
        RecalculeGeometriePortees(doc->partitionCourante);
        MarqueMiseAJourPartition(doc->partitionCourante, kMajsGeometrie);
        ExecuteMiseAJourPartition(doc->partitionCourante, kMajsPreview);
        if (!e.editeMesure)
            SetNomDerniereActionElementIndex(doc->partitionCourante, indexPortee, i);
        SignaleDocumentModifie(doc, 0);
    }
    FermeFenetreDocument(copie);
    // The saved scroll values live in e, so they are restored before the memset, which also drops
    // occupe and lets the next call in.
    RestaureAscenseurs(doc, e.ascenseurs);
    SignaleContenuAMettreAJour(doc, 15);
    memset(&e, 0, sizeof e);
    return resultat;
}

PorteeHdl PorteeApresEdition(SDoc *doc, int16_t indexPortee)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p || indexPortee < 0 || indexPortee >= (*p)->nbPortees)
        return nullptr;
    return (*p)->portees[indexPortee];
}

// The null bar record selects element mode; the last parameter is ignored.
int32_t DialoguePreviewPartition(SDoc *doc, int16_t indexPortee, int32_t i, int32_t option, int32_t onglet,
                                 int32_t item, int32_t option2, int32_t)
{
    return DialoguePreviewPartitionMesure(doc, indexPortee, i, option, onglet, item, option2, nullptr);
}
