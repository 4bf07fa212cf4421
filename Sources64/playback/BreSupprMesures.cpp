// Bar deletion; see the header. Contents go staff by staff, then the
// score-wide tables, then the views; the bar table loses the bars last, so
// every removal before it still measures the range with the old bar starts.
#include "BreSupprMesures.h"
#include "BreSignauxDocument.h"
#include "BREGRILL.h"
#include "BreDiagramme.h"
#include "BreChantLecture.h"
#include "SDESSIN.h"
#include "BreFXs.h"
#include "BREDYNAMICS.h"
#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BRETEXT.h"
#include "BreLongRect.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreChaines.h"
#include "BreDocument.h"
#include "BreInterpretation.h"
#include "BreOrdreJeu.h"
#include "BreOrdreUtilisateur.h"
#include "BrePlayKit.h"
#include "BreRenvoisEdition.h"
#include "BreLiaison.h"
#include "CompatAccessors.h"
#include "ExtendedTE.h"
#include "SGRAPHIX.h"
#include "BreMarques.h"
#include "TableEvth.h"
#include "SSELECT.h"
#include "BreSelection.h"
#include "BrePaletteTimeSlider.h"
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

enum {
    kMasqueAnnulation = (int32_t)0xFFFBFFF7,
    kActionSupprimeMesure = 28,
    kActionSupprimeMesures = 53,
    kFinVue = 9999
};

static void SupprimeElementsPortee(PorteeHdl portee, uint32_t t1, uint32_t t2)
{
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
    if (contenu & kSupprMesuresPortee)
        DecaleMesuresPortee(portee, premiere, nombre);
}

// The document's five page ranges count bars from 1, 9999 meaning to the
// end of the score. Every page-format block of the document follows.
static void DecaleVues(SDoc *doc, int16_t premiere, int16_t nombre, int16_t nbMesuresAvant)
{
    if (!doc)
        return;
    const int32_t f = premiere + 1;
    auto decale = [&](int32_t *a, int32_t *b) {
        if (*a > f) {
            *a -= nombre;
            if (*a < 1)
                *a = 1;
        }
        if (*b >= nbMesuresAvant)
            *b = kFinVue;
        else if (*b > f)
            *b -= nombre;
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
    if (premiere + nombre >= nbMesuresAvant)
        nombre = (int16_t)(nbMesuresAvant - premiere);
    SDoc *doc = DocumentPane((*partition)->document);

    PreserveObjetsPartitionAvantChangement(partition);
    CoupeElementsMesure(partition, premiere);
    CoupeElementsMesure(partition, (int16_t)(premiere + nombre));

    const LongRect selection = (*partition)->selection;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!portee)
            continue;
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
    if (doc && doc->partitionCourante == partition)
        SupprimeMesuresOrdreJeu(doc, premiere, nombre);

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
    MetAJourTimeSlider(partition);

    const int16_t courante = GetMesureCourante();
    if (courante >= premiere + nombre)
        SetMesureCourante((int16_t)(courante - nombre));
    else if (courante >= premiere)
        SetMesureCourante(0);
}

static void Redessine(SDoc *doc)
{
    RedessineSelection(doc, 1);
    SignaleVuesEtContenuAMettreAJour(doc);
    SignaleDocumentModifie(doc, 1);
}

void SupprimeMesure(SDoc *doc, int16_t mesure)
{
    if (!doc || !doc->partitionCourante)
        return;
    PartitionHdl partition = doc->partitionCourante;
    PrepareUndo(doc, kMasqueAnnulation, kActionSupprimeMesure);
    SuspendLecture(partition);
    if (mesure >= 0 && mesure < (*partition)->nbMesures)
        SupprimeMesures(partition, mesure, 1, true, true, kSupprTout, true);
    ReprendLecture(partition);
    Redessine(doc);
}

static ScriptSupprimeMesures sScript;
static Boolean sDedans = true, sDehors = true;


void SetScriptSupprimeMesures(ScriptSupprimeMesures script) { sScript = script; }

// Dialog 1047, shared with the bar insertion: the items that only the
// insertion uses are hidden. Boxes 7 to 10: selected staves, other staves,
// jump marks, key and clef changes.
enum {
    kDialogueMesures = 1047,
    kItemNombre = 3,
    kItemPremiere = 4,
    kCaseDedans = 7,
    kCaseDehors = 8,
    kCaseRenvois = 9,
    kCaseMesuresPortee = 10,
    kChaineTitre = 666,
    kChaineItem15 = 667,
    kChaineItem16 = 607
};

static Boolean DialogueValeursSupprime(ValeursSupprimeMesures *v)
{
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueMesures, 3, true, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, 2);
    static const int16_t kCaches[] = {5, 6, 17, 18, 14, 11, 12, 13};
    for (int16_t item : kCaches)
        MontreItem(d, item, 0);
    SetWTitle(GetDialogWindow(d), GetChaineApp(kChaineTitre));
    SetTexteItem(d, 15, GetChaineApp(kChaineItem15));
    SetTexteItem(d, 16, GetChaineApp(kChaineItem16));
    RedimensionneDialogue(d, kDialogueMesures, false, 0, true, 8);
    SetNombreItem(d, kItemNombre, v->nombre);
    SetNombreItem(d, kItemPremiere, v->premiere);
    SelectTexteItem(d, kItemNombre);
    SetValeurItem(d, kCaseDedans, v->dedans);
    SetValeurItem(d, kCaseDehors, v->dehors);
    SetValeurItem(d, kCaseRenvois, v->renvois);
    SetValeurItem(d, kCaseMesuresPortee, v->mesuresPortee);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != 1 && item != 2) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item >= 7 && item <= 13)
            InverseCaseItem(d, item);
    }
    if (item == 1) {
        v->dedans = GetValeurItem(d, kCaseDedans) == 1;
        v->dehors = GetValeurItem(d, kCaseDehors) == 1;
        v->renvois = GetValeurItem(d, kCaseRenvois) == 1;
        v->mesuresPortee = GetValeurItem(d, kCaseMesuresPortee) == 1;
        v->nombre = GetNombreItem(d, kItemNombre);
        v->premiere = GetNombreItem(d, kItemPremiere);
    }
    FermeDialogue(&contexte);
    return item == 1;
}

Boolean DialogueSupprimeMesures(SDoc *doc)
{
    if (!doc || !doc->partitionCourante)
        return false;
    PartitionHdl partition = doc->partitionCourante;
    int32_t premiere = 0, derniere = 0;
    GetMesuresSpanPartition(partition, &premiere, &derniere, false);
    ValeursSupprimeMesures v = {};
    v.nombre = derniere - premiere + 1;
    v.premiere = premiere + 1;
    v.dedans = sDedans;
    v.dehors = sDehors;
    v.renvois = true;
    v.mesuresPortee = true;
    if (!(sScript ? sScript(&v) : DialogueValeursSupprime(&v)))
        return false;
    sDedans = v.dedans;
    sDehors = v.dehors;
    uint32_t contenu = kSupprContenus;
    if (v.renvois)
        contenu |= kSupprRenvois;
    if (v.mesuresPortee)
        contenu |= kSupprMesuresPortee;
    // Typed values outside 16 bits would wrap into another range of bars.
    const int16_t nombre = Borne16(v.nombre);
    const int16_t debut = Borne16((int64_t)v.premiere - 1);
    PrepareUndo(doc, kMasqueAnnulation, kActionSupprimeMesures);
    SuspendLecture(partition);
    SupprimeMesures(partition, debut, nombre, v.dedans, v.dehors, contenu, true);
    ReprendLecture(partition);
    Redessine(doc);
    InvalideChantPartition(partition);
    MetAJourTimeSlider(partition);
    SignaleContenuAMettreAJour(doc, 1);
    return true;
}
