// Call recorders standing in for the playback windows and palettes; see the
// header.
#include "InterfaceLecture.h"
#include "BREPOBJ.h"
#include "BreJeuPortees.h"
#include "Portees.h"
#include "SVUEPAGESuivi.h"

static AppelsInterfaceLecture gAppels;
static SDoc *gDocumentDevant;

SDoc *GetDocumentDevant(void) { return gDocumentDevant; }
void SetDocumentDevant(SDoc *doc) { gDocumentDevant = doc; }

void DemandeRazClavierVirtuel(int16_t instrument, int16_t portee, int16_t valeur)
{
    (void)instrument;
    (void)portee;
    gAppels.nbRazClavier++;
    gAppels.dernierePedaleClavier = valeur;
}

void RelacheToutClavierVirtuel(int16_t portee, int16_t instrument)
{
    (void)portee;
    (void)instrument;
    gAppels.nbRelachesClavier++;
}

void SetSuiviLecture(SDoc *doc, Boolean actif)
{
    gAppels.nbSuivis++;
    gAppels.dernierSuivi = actif ? 1 : 0;
    ChangeSuiviLecture(doc, actif);
}

void FenetreKaraoke(SDoc *doc)
{
    (void)doc;
    gAppels.nbKaraoke++;
}

// The play-control dialog (1033) of the front document, which is the one
// just started.
void OuvreDialogueControleLecture(SDoc *doc)
{
    (void)doc;
    gAppels.nbDialoguesControle++;
    DialogueJeuPortees();
}

int16_t CompteDiagrammesAffiches(PartitionHdl partition)
{
    // Until the staff display settings exist: the staves showing lyrics.
    if (!partition)
        return 0;
    int16_t n = 0;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if ((*(*partition)->portees[i])->ligneParolesPresente)
            n++;
    return n;
}

void ResetSelectionAffichee(void) {}
Boolean GetChoixAffichage(void) { return false; }

const AppelsInterfaceLecture *GetAppelsInterfaceLecture(void) { return &gAppels; }
void RazAppelsInterfaceLecture(void) { gAppels = AppelsInterfaceLecture(); }
