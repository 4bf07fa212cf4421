// The model record of a document without a window (see the header).
#include "BreDocumentSeul.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreOuvreSauve.h"
#include "BreSignauxDocument.h"
#include "BreVuesModele.h"
#include "Memory.h"
#include "TimeManager.h"

namespace {

const OSType kTagDocumentSeul = TELO_FOURCC('T', '0', '6', '9');

} // namespace

DocumentModele *AlloueDocumentModele(void)
{
    DocumentModele *doc = (DocumentModele *)NewPtrMemClear(sizeof(DocumentModele), kTagDocumentSeul);
    if (!doc)
        return nullptr;
    doc->marque = kMarqueDocumentSeul;
    doc->typeDocument = 1;
    doc->vueCourante = kVueAucune;
    doc->positionVueAutres = kVueAucune;
    for (UnitPreserve &u : doc->unites) {
        u.action = 1;
        u.positionVue = -3;
    }
    // The native settings, the headers and footers and the digital-output
    // settings at their defaults.
    InitDonneesDocumentNatif(doc);
    // A document is made now: reading a file puts the file's dates back.
    uint32_t maintenant = 0;
    GetDateTime(&maintenant);
    doc->natif.dateCreation = doc->natif.dateModification = maintenant;
    return doc;
}

void LibereDocumentModele(DocumentModele *doc)
{
    if (!doc)
        return;
    SignaleDocumentLibere(doc);
    OublieEtatFichierDocument(doc);
    while (doc->nbPartitions > 0 && doc->listePartitions)
        DetachePartitionDocument(doc, doc->listePartitions[doc->nbPartitions - 1]);
    EffaceUnitsDocument(doc);
    SupprimeToutesVues(doc);
    LibereContenuVue(&doc->vueParDefaut);
    LibereDonneesDocumentNatif(doc);
    DisposePtrMem((Ptr)doc);
}
