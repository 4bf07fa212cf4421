// Bar deletion; see the header. Contents go staff by staff, then the
// score-wide tables, then the views; the bar table loses the bars last, so
// every removal before it still measures the range with the old bar starts.
#include "BreSupprMesures.h"
#include "BreMarquesTravail.h"
#include "BreMesuresAudio.h"
#include "BreSignauxTemps.h"
#include "BreTempo.h"
#include "BreSignauxDocument.h"
#include "BREGRILL.h"
#include "BreDiagramme.h"
#include "BreChantLecture.h"
#include "SDESSIN.h"
#include "BreFXs.h"
#include "BREDYNAMICS.h"
#include "ArithmetiqueMesures.h"
#include "BRETEXT.h"
#include "BreLongRect.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreChaines.h"
#include "BreOrdreJeu.h"
#include "BreOrdreUtilisateur.h"
#include "BrePlayKit.h"
#include "BreRenvoisEdition.h"
#include "BreLiaison.h"
#include "ExtendedTE.h"
#include "SGRAPHIX.h"
#include "BreMarquesSupprimees.h"
#include "BreDocumentModele.h"
#include "TableEvth.h"
#include "CourbesParam.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SVUEPAGE.h"
#include "SMISEPAG.h"
#include "ServicesLecture.h"
#include "TablesMesures.h"
#include "TempoMaps.h"
#include "TempsElements.h"
#include "TypesPortees.h"

// Takes a range of bars out of a score and brings what depends on the numbering into line.
// SupprimeMesures shortens the range to the score, cuts elements at both edges, then passes the
// staves admitted by `dedans` and `dehors` to SupprimeMesuresPortee, where the bits of `contenu`
// choose what goes. DecaleVues then moves the document's page ranges. Derived data (bar starts,
// play sequence, ties, tempo table) is rebuilt last, once the bars are gone, so the order of the
// calls matters.
enum { kFinVue = 9999 };

static void SupprimeElementsPortee(PorteeHdl portee, uint32_t t1, uint32_t t2)
{
    // The first index is fixed before anything goes and the loop runs downwards, so a removal
    // never shifts an index still to be visited. With indices 4 for t1 and 9 for t2 it removes 8
    // down to 4.
    const int32_t premier = GetElementAuTemps(portee, t1);
    for (int32_t i = GetElementAuTemps(portee, t2) - 1; i >= premier; i--)
        SupprimeElement(portee, i);
}

static void SupprimeMesuresPortee(PartitionHdl partition, PorteeHdl portee, int16_t premiere, int16_t nombre,
                                  uint32_t contenu)
{
    const uint32_t t1 = GetDebutMesure(partition, premiere);
    const uint32_t t2 = GetDebutMesure(partition, premiere + nombre);
    const int32_t type = (*portee)->type;
    // Audio staves lose audio by bar numbers, other staves lose elements by time. A lyrics staff
    // is left out of both, though its curve points still go under the same bit below.
    if (contenu & kSupprElements) {
        if (type == kPortePisteAudio)
            SupprimeMesuresPisteNumerique(portee, premiere, nombre);
        else if (type != kPorteeParoles)
            SupprimeElementsPortee(portee, t1, t2);
    }
    if (contenu & kSupprTextes)
        SupprimeTextesMesures(portee, premiere, nombre);
    if (contenu & kSupprDiagrammes)
        DecaleDiagrammesSuppressionMesures(portee, premiere, nombre);
    if (contenu & kSupprGraphiques)
        SupprimeMesuresObjetsGraphiques(portee, premiere, nombre);
    if (contenu & kSupprNuances)
        SupprimeMesuresDynamiques(portee, premiere, nombre);
    if (contenu & kSupprEffets)
        SupprimeMesuresFX(portee, premiere, nombre);
    if (contenu & kSupprElements)
        SupprimeMesuresCourbes(portee, premiere, nombre);
    // This bit lies outside kSupprContenus, so a call that clears only contents leaves the staff's
    // own bar data in place.
    if (contenu & kSupprMesuresPortee)
        DecaleMesuresPortee(portee, premiere, nombre);
}

// The document's five page ranges count bars from 1, 9999 meaning to the
// end of the score. Every page-format block of the document follows.
static void DecaleVues(DocumentModele *doc, int16_t premiere, int16_t nombre, int16_t nbMesuresAvant)
{
    if (!doc)
        return;
    // `premiere` counts from 0 and the views from 1, so f is the first deleted bar as the views
    // number it. Deleting 2 bars at `premiere` 4 from a 32-bar score turns the view 10-20 into
    // 8-18.
    const int32_t f = premiere + 1;
    auto decale = [&](int32_t *a, int32_t *b) {
        if (*a > f) {
            *a -= nombre;
            if (*a < 1)
                *a = 1;
        }
        // An end at or past the old last bar becomes open, so the view keeps reaching the end of
        // the score: 10-32 of 32 bars becomes 8-9999.
        if (*b >= nbMesuresAvant)
            *b = kFinVue;
        else if (*b > f)
            *b -= nombre;
        // Keeps the range from turning inside out when its end moved further than its start.
        if (*b < *a)
            *b = *a;
    };
    for (ReglagesPartition &bloc : doc->natif.reglages) {
        int32_t a = bloc.premiereMesure, b = bloc.derniereMesure;
        decale(&a, &b);
        bloc.premiereMesure = (int16_t)a;
        bloc.derniereMesure = (int16_t)b;
    }
}

void SupprimeMesures(PartitionHdl partition, int16_t premiere, int16_t nombre, Boolean dedans, Boolean dehors,
                     uint32_t contenu, Boolean renumerote)
{
    if (!partition || nombre < 1 || premiere < 0 || premiere >= (*partition)->nbMesures)
        return;
    const int16_t nbMesuresAvant = (*partition)->nbMesures;
    // A range running past the end is shortened to it: in a 10-bar score, 5 bars from bar 8 become
    // 2.
    if (premiere + nombre >= nbMesuresAvant)
        nombre = (int16_t)(nbMesuresAvant - premiere);
    DocumentModele *doc = (*partition)->document;

    PreserveObjetsPartitionAvantChangement(partition);
    // Both edges are cut before any staff is touched, because SupprimeElementsPortee removes whole
    // elements and cannot shorten one that crosses an edge.
    CoupeElementsMesure(partition, premiere);
    CoupeElementsMesure(partition, (int16_t)(premiere + nombre));

    const LongRect selection = (*partition)->selection;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!portee)
            continue;
        // A negative top means no staff range is selected. Each staff then counts as outside and
        // loses its contents only with `dehors`.
        const Boolean interieure = selection.top >= 0 && i >= selection.top && i <= selection.bottom;
        if (interieure ? !dedans : !dehors)
            continue;
        SupprimeMesuresPortee(partition, portee, premiere, nombre, contenu);
    }

    DecaleSpanPartition(partition, premiere, nombre);
    if (contenu & kSupprRenvois)
        SupprimeMesuresRenvois(partition, premiere, nombre);
    SupprimeMesuresGrille(partition, premiere, nombre);

    DecaleVues(doc, premiere, nombre, nbMesuresAvant);

    SupprimeMesuresEvth(partition, premiere, nombre);
    SupprimeMarquesMesures(doc, premiere, nombre);
    if (renumerote) {
        SupprimeMesuresTable(partition, premiere, nombre);
        (*partition)->nbMesures = (int16_t)((*partition)->nbMesures - nombre);
    }
    // The play order belongs to the document, so it follows only when this score is the document's
    // current one.
    if (doc && doc->partitionCourante == partition)
        SupprimeMesuresOrdreJeu(doc, premiere, nombre);

    // Closes the bracket opened by PreserveObjetsPartitionAvantChangement. The bar starts are then
    // brought up to date before the sequence and the tempo table are rebuilt.
    RestaureObjetsPartitionApresChangement(partition);
    MarqueMiseAJourPartition(partition, kMajDebutsMesures);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    // The order was rebuilt with the marks while the bars were still in the
    // table: build it again over the bars that are left.
    ConstruitSequenceMesures(partition);
    CalculePassagesMesures(partition);
    EffaceMarquesElements(partition);
    RecalculeLiaisonsPartition(partition);
    InvalideChantPartition(partition);
    RecalculeTableTempos(partition);
    SignaleTempsPartitionChange(partition);

    // A current bar behind the range moves down with its bar, one inside it falls back to 0, one
    // before it stays. With 3 bars deleted at 4, bar 9 becomes 6, 5 becomes 0 and 2 stays 2.
    const int16_t courante = GetMesureCourante();
    if (courante >= premiere + nombre)
        SetMesureCourante((int16_t)(courante - nombre));
    else if (courante >= premiere)
        SetMesureCourante(0);
}
