// Making a document's pane record as every document starts, and finding the
// pane record of a staff's document. Main thread only.
#include "BreDocument.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreReglagesProcess.h"
#include "Memory.h"
#include "TimeManager.h"

static const OSType kTagDocument = TELO_FOURCC('T', '0', '6', '8');

SDoc *AlloueDocument(void)
{
    SDoc *doc = (SDoc *)NewPtrMemClear(sizeof(SDoc), kTagDocument);
    if (!doc)
        return nullptr;
    doc->marque = TELO_FOURCC('S', 'D', 'o', 'c');
    doc->vueCourante = -2;
    doc->positionVueAutres = -2;
    doc->typeDocument = 1;
    doc->drapeauFinal = 1;
    doc->zoomFenetre = 1.0f;
    doc->optionAffichage = 1;
    for (uint32_t &etiquette : doc->natif.valeursLayout)
        etiquette = 0xFFFFFFFF; // no colour tag
    // No instrument chosen yet, as a file stores it (a stored mode 0 reads
    // back as this).
    doc->natif.modeChoixInstrument = 3;
    doc->natif.indexChoixInstrument = 0xFFFF;
    // A document is made now: reading a file puts the file's dates back.
    uint32_t maintenant = 0;
    GetDateTime(&maintenant);
    doc->natif.dateCreation = doc->natif.dateModification = maintenant;
    InitEnteteBasDePage(doc);
    // The output settings start as the post-processing defaults.
    CopieReglagesProcess(doc);
    for (UnitPreserve &u : doc->unites) {
        u.action = 1;
        u.positionVue = -3;
    }
    return doc;
}

SDoc *GetDialogPortee(PorteeHdl portee) { return DocumentPane(GetDocumentPortee(portee)); }
