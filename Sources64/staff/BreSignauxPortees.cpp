// The staff signals: one observer pointer, null until the shell installs
// its own. Without one, a signal does nothing or only marks the document
// record.
#include "BreSignauxPortees.h"

#include "BreDocumentModele.h"

namespace {

// Relays each signal to the matching routine of the installed observer, if there is one. Every
// relay tests both the observer and its entry, so a partly filled table is valid. Most signals are
// then simply dropped, but detaching views, restoring a view and describing an element have a
// fallback result of their own.
const ObservateurPortees *sObservateur;

} // namespace

const ObservateurPortees *InstalleObservateurPortees(const ObservateurPortees *observateur)
{
    const ObservateurPortees *avant = sObservateur;
    // Only the pointer is kept, so the table must outlive its installation; the returned one lets
    // a caller put the previous observer back.
    sObservateur = observateur;
    return avant;
}

void SignaleTravailLongPortees(Boolean debut)
{
    if (sObservateur && sObservateur->travailLong)
        sObservateur->travailLong(debut);
}

void SignalePorteesDeplacees(DocumentModele *document)
{
    if (sObservateur && sObservateur->porteesDeplacees)
        sObservateur->porteesDeplacees(document);
}

void SignalePorteeEditee(DocumentModele *document, PorteeHdl portee, uint8_t drapeau)
{
    if (sObservateur && sObservateur->porteeEditee)
        sObservateur->porteeEditee(document, portee, drapeau);
}

void SignaleAnnulationChangee(void)
{
    if (sObservateur && sObservateur->annulationChangee)
        sObservateur->annulationChangee();
}

void SignaleEtatRestaure(DocumentModele *document)
{
    if (sObservateur && sObservateur->etatRestaure)
        sObservateur->etatRestaure(document);
}

void SignaleActiviteDocument(DocumentModele *document)
{
    if (sObservateur && sObservateur->activiteDocument)
        sObservateur->activiteDocument(document);
}

Handle SignaleVuesADetacher(DocumentModele *document)
{
    if (sObservateur && sObservateur->vuesADetacher)
        return sObservateur->vuesADetacher(document);
    // Null tells the caller that no view list was taken aside.
    return nullptr;
}

void SignaleVuesARattacher(DocumentModele *document, Handle vues)
{
    if (sObservateur && sObservateur->vuesARattacher)
        sObservateur->vuesARattacher(document, vues);
}

void SignaleVueARestaurer(DocumentModele *document, int16_t n)
{
    if (sObservateur && sObservateur->vueARestaurer) {
        sObservateur->vueARestaurer(document, n);
        return;
    }
    // With three views, n = 2 becomes the current view, while 3 or -1 selects the default record.
    if (document)
        document->vueCourante = n >= 0 && n < GetNbVuesHandle(document->vues) ? n : (int16_t)kVueParDefaut;
}

void SignaleCaretADefiler(DocumentModele *document, int16_t portee, uint32_t t)
{
    if (sObservateur && sObservateur->caretADefiler)
        sObservateur->caretADefiler(document, portee, t);
}

void SignaleDescriptionElement(PorteeHdl portee, int32_t i, char *texte, size_t taille)
{
    if (sObservateur && sObservateur->descriptionElement) {
        sObservateur->descriptionElement(portee, i, texte, taille);
        return;
    }
    // The buffer is ended at its first byte so the caller never reads stale text; a size of 0
    // leaves it untouched.
    if (texte && taille > 0)
        texte[0] = 0;
}
