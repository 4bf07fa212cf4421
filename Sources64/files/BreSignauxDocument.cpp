// The document signals: one observer pointer, null until the shell installs
// its own, and the marks the model makes itself when nobody observes.
#include "BreSignauxDocument.h"
#include "BreDocumentModele.h"
#include "MiseAJourPartition.h"
#include "BREPOBJ.h"
#include "SDESSIN.h"

namespace {

// Passes each signal of the model to the matching routine of the installed observer, after testing
// both the observer and that entry. Four signals fall back on work of their own when the routine
// is absent: document modified, document unmodified, views and content stale, and port to choose;
// the others then do nothing. Routine and fallback are exclusive, so an observer that takes a
// change signal also takes over the marking of the record. The observer is kept by pointer, not
// copied, and must outlive its installation.
const ObservateurDocument *sObservateur;

} // namespace

const ObservateurDocument *InstalleObservateurDocument(const ObservateurDocument *observateur)
{
    // Handing back the previous observer lets a caller put its own in place for a while and then
    // reinstall the old one.
    const ObservateurDocument *avant = sObservateur;
    sObservateur = observateur;
    return avant;
}

const ObservateurDocument *GetObservateurDocument(void) { return sObservateur; }

void SignaleDocumentModifie(DocumentModele *document, int16_t drapeau)
{
    if (sObservateur && sObservateur->documentModifie) {
        sObservateur->documentModifie(document, drapeau);
        // Returning here leaves modifie and the edit generations untouched: the observer's routine
        // has to see to them, for instance through MarqueChangementDocument.
        return;
    }
    if (!document)
        return;
    document->modifie = 1;
    MarqueChangementDocument(document);
}

void SignaleDocumentNonModifie(DocumentModele *document)
{
    if (sObservateur && sObservateur->documentNonModifie)
        sObservateur->documentNonModifie(document);
    else if (document)
        document->modifie = 0;
}

void SignaleContenuAMettreAJour(DocumentModele *document, int16_t drapeaux)
{
    if (sObservateur && sObservateur->contenuAMettreAJour)
        sObservateur->contenuAMettreAJour(document, drapeaux);
}

void SignaleContenuARedessiner(DocumentModele *document, int16_t drapeaux)
{
    if (sObservateur && sObservateur->contenuARedessiner)
        sObservateur->contenuARedessiner(document, drapeaux);
}

void SignaleVuesEtContenuAMettreAJour(DocumentModele *document)
{
    // The fallback needs a current score, since the stale tables belong to the score and not to
    // the document record.
    if (sObservateur && sObservateur->vuesEtContenuAMettreAJour)
        sObservateur->vuesEtContenuAMettreAJour(document);
    else if (document && document->partitionCourante)
        MarqueMiseAJourPartition(document->partitionCourante, kMajTablesVues);
}

void SignaleRectAMettreAJour(DocumentModele *document, const Rect *rect)
{
    if (sObservateur && sObservateur->rectAMettreAJour)
        sObservateur->rectAMettreAJour(document, rect);
}

void SignaleMiseEnPagePerimee(DocumentModele *document)
{
    if (sObservateur && sObservateur->miseEnPagePerimee)
        sObservateur->miseEnPagePerimee(document);
}

void SignaleTitreAMettreAJour(DocumentModele *document)
{
    if (sObservateur && sObservateur->titreAMettreAJour)
        sObservateur->titreAMettreAJour(document);
}

void SignaleDocumentASauver(DocumentModele *document)
{
    if (sObservateur && sObservateur->documentASauver)
        sObservateur->documentASauver(document);
}

void SignaleDocumentLu(DocumentModele *document, Boolean ajusteFenetre)
{
    if (sObservateur && sObservateur->documentLu)
        sObservateur->documentLu(document, ajusteFenetre);
}

void SignaleEnTeteAPlacer(DocumentModele *document)
{
    if (sObservateur && sObservateur->enTeteAPlacer)
        sObservateur->enTeteAPlacer(document);
}

void SignaleIconesDockAMettreAJour(void)
{
    if (sObservateur && sObservateur->iconesDockAMettreAJour)
        sObservateur->iconesDockAMettreAJour();
}

void SignaleCompteurLectureAOublier(void)
{
    if (sObservateur && sObservateur->compteurLectureAOublier)
        sObservateur->compteurLectureAOublier();
}

void SignaleDocumentLibere(DocumentModele *document)
{
    if (sObservateur && sObservateur->documentLibere)
        sObservateur->documentLibere(document);
}

void SignaleCurseurAMontrer(int16_t curseur)
{
    if (sObservateur && sObservateur->curseurAMontrer)
        sObservateur->curseurAMontrer(curseur);
}

void SignalePortAChoisir(DocumentModele *document)
{
    if (sObservateur && sObservateur->portAChoisir)
        sObservateur->portAChoisir(document);
    else
        GetPortMesure();
}

void MarqueChangementDocument(DocumentModele *document)
{
    if (!document)
        return;
    // The current score is marked first, apart from the list, so it is covered even when
    // listePartitions is null. The loop then skips it, and it is not marked twice: with scores A,
    // B, C and B current, the order is B, A, C.
    MarqueChangementPartition(document->partitionCourante);
    for (int16_t i = 0; document->listePartitions && i < document->nbPartitions; i++)
        if (document->listePartitions[i] != document->partitionCourante)
            MarqueChangementPartition(document->listePartitions[i]);
}
