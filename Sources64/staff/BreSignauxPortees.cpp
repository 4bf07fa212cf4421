// The staff signals: one observer pointer, null until the shell installs
// its own.
#include "BreSignauxPortees.h"

namespace {

const ObservateurPortees *sObservateur;

} // namespace

const ObservateurPortees *InstalleObservateurPortees(const ObservateurPortees *observateur)
{
    const ObservateurPortees *avant = sObservateur;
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
    return nullptr;
}

void SignaleVuesARattacher(DocumentModele *document, Handle vues)
{
    if (sObservateur && sObservateur->vuesARattacher)
        sObservateur->vuesARattacher(document, vues);
}
