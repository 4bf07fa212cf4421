// What the panes keep of a score's bar tables, for the model's changes of
// the tables. A document no pane holds (a conversion's) is answered as
// with nothing installed: the score's table is the only one, at zoom 1.
#include "TablesMesuresFenetre.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreRapports.h"
#include "Memory.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"
#include "VuesDocument.h"

namespace {

// The score's table is the live one and pairs with the default record
// (-1): save it there, apply the change to every record's table, then take
// the default record's back.
Boolean AppliqueAuxVuesPane(DocumentModele *document, PartitionHdl partition, ChangementTable change, void *contexte)
{
    SDoc *doc = DocumentPane(document);
    if (!doc || !doc->vues || doc->partitionCourante != partition || !EnregistreMesuresVue(doc, -1))
        return false;
    for (int16_t v = -1; v < GetNbVues(doc); v++) {
        // A record whose table cannot be restored is left as it is rather
        // than given the previous record's table.
        if (!RestaureMesuresVue(doc, v))
            continue;
        change(partition, contexte);
        EnregistreMesuresVue(doc, v);
    }
    RestaureMesuresVue(doc, -1);
    return true;
}

void VerifieVuesPane(DocumentModele *document, PartitionHdl partition)
{
    SDoc *doc = DocumentPane(document);
    for (int16_t v = 0; doc && v < GetNbVues(doc); v++) {
        if (v == doc->vueCourante)
            continue;
        const VueDocument *vue = GetVueDocument(doc, v);
        int16_t nbMesures = (*partition)->nbMesures;
        if (vue->nbMesures != nbMesures)
            RapportIncoherence("CheckNbMesures : incoherence 3");
        Size tailleVue = vue->tableMesures ? GetTailleHandle(vue->tableMesures) : 0;
        if (tailleVue != (Size)nbMesures * (Size)sizeof(EltMesure))
            RapportIncoherence("CheckNbMesures : incoherence 4");
    }
}

float ZoomPane(DocumentModele *document)
{
    SDoc *doc = DocumentPane(document);
    return doc ? GetZoomFenetre(doc) : 1.0f;
}

// The panes of the document's window that show the score lay their pages
// out again before they next draw them.
void PagesPerimeesPanes(DocumentModele *document, PartitionHdl partition)
{
    SDoc *doc = DocumentPane(document);
    if (!doc)
        return;
    for (SDoc *p = doc->masterPane ? doc->masterPane : doc; p; p = p->paneSuivante)
        if (p->partitionCourante == partition)
            p->miseEnPageValide = 0;
}

const VuesTablesDocument kVuesTablesFenetres = {AppliqueAuxVuesPane, VerifieVuesPane, ZoomPane, PagesPerimeesPanes};

} // namespace

void InstalleVuesTablesFenetres(void) { InstalleVuesTablesDocument(&kVuesTablesFenetres); }
