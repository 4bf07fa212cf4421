// Bar insertion from a window's commands: playback holds while the bar goes
// in, and the pane redraws its selection and shows the new bar.
#include "InsertionMesuresFenetre.h"
#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BrePlayKit.h"
#include "TempoMaps.h"
#include "BreSignauxDocument.h"
#include "SSELECT.h"

// Each command comes down to inserting a single bar through one fixed sequence: undo is prepared
// before the score changes, playback is suspended around the insertion, and the redraw and change
// signals come last. Without a document or a current score nothing happens.
static void InsereAvecAnnulation(SDoc *doc, int16_t i, Boolean fin)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    PrepareUndo(doc, kMasqueUndoInsertion, kActionInsereMesures);
    SuspendLecture(partition);
    InsereMesures(partition, i, 1, false, nullptr, true, true, kInsereTout, true);
    // The bar count is read after the insertion, so the index nbMesures - 1 already takes the new
    // bar into account.
    if (fin)
        DefileVersObjet(doc, 0, GetDebutMesure(partition, (*partition)->nbMesures - 1));
    ReprendLecture(partition);
    RedessineSelection(doc, 1);
    SignaleVuesEtContenuAMettreAJour(doc);
    SignaleDocumentModifie(doc, 1);
}

void InsereUneMesure(SDoc *doc, int16_t i) { InsereAvecAnnulation(doc, i, false); }

void AjouteMesureFin(SDoc *doc) { InsereAvecAnnulation(doc, kBorneMesureMax, true); }

void InsereMesureSelection(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->selection.top < 0)
        return;
    int32_t premiere = 0;
    GetMesuresSpanPartition(partition, &premiere, nullptr, false);
    // A negative first bar is replaced by 0, so the insertion still gets a valid index.
    InsereAvecAnnulation(doc, (int16_t)(premiere < 0 ? 0 : premiere), false);
}
