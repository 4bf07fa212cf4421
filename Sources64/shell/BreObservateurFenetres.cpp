// The windows' observer of the documents. Every document the model holds is
// a window pane's record, so each signal goes to that pane's routine.
#include "BreObservateurFenetres.h"
#include "BreDocument.h"
#include "BreSignauxDocument.h"
#include "SCONTENU.h"
#include "SVUEPAGE.h"

namespace {

void DocumentModifie(DocumentModele *document, int16_t drapeau)
{
    MarqueDocumentModifie(DocumentPane(document), drapeau);
}

void DocumentNonModifie(DocumentModele *document) { RemetDocumentNonModifie(DocumentPane(document)); }

void ContenuAMettreAJour(DocumentModele *document, int16_t drapeaux)
{
    MetAJourFenetreDocument(DocumentPane(document), drapeaux);
}

void ContenuARedessiner(DocumentModele *document, int16_t drapeaux)
{
    RedessineFenetre(DocumentPane(document), drapeaux);
}

void VuesEtContenuAMettreAJour(DocumentModele *document) { MarqueModifieEtRedessine(DocumentPane(document)); }

void RectAMettreAJour(DocumentModele *document, const Rect *rect)
{
    InvalideRectDocument(DocumentPane(document), rect);
}

void MiseEnPagePerimee(DocumentModele *document) { InvalideMiseEnPageFenetre(DocumentPane(document)); }

void TitreAMettreAJour(DocumentModele *document) { MetAJourTitreDocument(DocumentPane(document)); }

const ObservateurDocument kObservateurFenetres = {
    DocumentModifie,   DocumentNonModifie, ContenuAMettreAJour, ContenuARedessiner,
    VuesEtContenuAMettreAJour, RectAMettreAJour, MiseEnPagePerimee, TitreAMettreAJour,
};

} // namespace

void InstalleObservateurFenetres(void) { InstalleObservateurDocument(&kObservateurFenetres); }

// As the alerts become the report sink: installed before main runs, so that
// no document is ever made without it.
[[maybe_unused]] static const bool sObservateurInstalle = (InstalleObservateurFenetres(), true);
