// Printing a score: the print command, which takes the window out of its
// view for the print job and puts it back; the page drawers the job calls,
// rendering at the page setup's resolution; the view-state snapshot; the
// page-view hiding of staves; and the conversions between tenths of a
// millimetre and device units.
#include "SDESPAGE.h"
#include "BreDessinRenvois.h"
#include "SCLEGRAF.h"
#include "ReglagesPartitionDialogue.h"

#include "BreImpression.h"
#include "BREPOBJ.h"
#include "BreGroupesLies.h"
#include "BreFenetre.h"
#include "BreTablature.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Windows.h"
#include "MiseAJourPartition.h"
#include "Preferences.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "BreDocument.h"
#include "BreProtection.h"
#include "PremiereMesurePage.h"
#include "SEDITMEPApercu.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TablaturePortee.h"
#include "TypesPortees.h"
#include "VuesDocument.h"

#include <memory>

static SDoc *sDocumentImpression;

SDoc *GetDocumentImpression(void) { return sDocumentImpression; }

// Units ---------------------------------------------------------------------

static const double kPoucesParDixiemeMm = 0.003937007874015748;
static const double kCmParPouce = 0.39370078740157477;

int32_t DixiemesMmVersPixels(SDoc *, int16_t dixiemes)
{
    return (int32_t)((double)dixiemes * kPoucesParDixiemeMm * (double)GetResolution());
}

int32_t PixelsVersDixiemesMm(SDoc *, int16_t pixels)
{
    return (int32_t)((double)pixels * 100.0 / ((double)GetResolution() * kCmParPouce));
}

int32_t DixiemesMmVersPixelsReglages(const ReglagesPartition *reglages, int16_t dixiemes)
{
    const double echelle = reglages && reglages->echelle >= 0.1f ? reglages->echelle : 1.0;
    return (int32_t)((double)dixiemes * kCmParPouce * (double)GetResolution() / (echelle * 100.0));
}

int32_t PixelsVersDixiemesMmReglages(const ReglagesPartition *reglages, int16_t pixels)
{
    const float echelle = reglages && reglages->echelle >= 0.1f ? reglages->echelle : 1.0f;
    const float produit = (float)pixels * echelle * 100.0f;
    return (int32_t)((double)produit / ((double)GetResolution() * kCmParPouce));
}

int32_t GetRetraitPremierSystemePixels(ReglagesPartition *reglages, Boolean actif)
{
    if (!actif || !reglages)
        return 0;
    if (reglages->echelle < 0.1f)
        reglages->echelle = 1.0f;
    return DixiemesMmVersPixelsReglages(reglages, reglages->retraitPremier);
}

void DiviseRectEchelles(Rect *r, float facteurH, float facteurV)
{
    if (!r || facteurH == 0.0f || facteurV == 0.0f)
        return;
    r->left = (int16_t)((float)r->left / facteurH);
    r->right = (int16_t)((float)r->right / facteurH);
    r->top = (int16_t)((float)r->top / facteurV);
    r->bottom = (int16_t)((float)r->bottom / facteurV);
}

// Staves hidden outside the normal view -----------------------------------

Boolean PorteeVisibleDansVue(void *score, PorteeHdl portee)
{
    PartitionHdl partition = (PartitionHdl)score;
    if (partition && (*partition)->modeAffichage == kVueNormale)
        return true;
    return portee && !(*portee)->cacheeEnModePage;
}

void SetPorteeVisibleDansVue(PorteeHdl portee, Boolean visible)
{
    if (portee)
        (*portee)->cacheeEnModePage = visible ? 0 : 1;
}

void SetGroupeVisibleDansVue(PorteeHdl portee, Boolean visible)
{
    for (PorteeHdl p = GetTetePorteeGroupe(portee); p; p = GetPorteeSuivanteGroupe(p))
        SetPorteeVisibleDansVue(p, visible);
}

int16_t GetYPremiereLignePortee(PorteeHdl portee)
{
    if (!portee)
        return 0;
    const float b = (float)(*portee)->ligneBase;
    const float s = (*portee)->espacementLignes;
    switch ((*portee)->type) {
    case kPorteeStandard:
    case kPorteeRythme: return (int16_t)(b - 4.0f * s);
    case kPorteeBatterie: return (int16_t)(b - 2.0f * s);
    case kPorteeGregorienne: return (int16_t)(b - 3.0f * s);
    case kPorteeTablature: {
        TablaturePorteeHdl tablature = GetTablaturePortee(portee);
        if (!tablature || ((*tablature)->octetAffichage & 2))
            return (int16_t)(b - 4.0f * s);
        // The tablature's own lines: its height at the staff's scale.
        return (int16_t)(b - (float)(*tablature)->hauteurEchelle);
    }
    default: return 0;
    }
}

// View state ----------------------------------------------------------------

static uint32_t ValeurAscenseur(ControlHandle c) { return c ? (uint32_t)GetControl32BitValue(c) : 0; }
static uint32_t MaximumAscenseur(ControlHandle c) { return c ? (uint32_t)GetControl32BitMaximum(c) : 0; }

void GetEtatVue(SDoc *doc, EtatVue *etat)
{
    if (!etat)
        return;
    *etat = EtatVue();
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    etat->vue = GetVueFenetre(doc);
    etat->taillePortee = (float)(*partition)->taillePortee;
    etat->taillePorteePage = (*partition)->taillePorteePage;
    etat->facteurZoom = (*partition)->facteurZoom;
    etat->valeurH = ValeurAscenseur(doc->ascenseurH);
    etat->valeurV = ValeurAscenseur(doc->ascenseurV);
    etat->maximumH = MaximumAscenseur(doc->ascenseurH);
    etat->maximumV = MaximumAscenseur(doc->ascenseurV);
    etat->valide = 1;
    etat->modeAffichage = (*partition)->modeAffichage;
}

static void RemetAscenseurs(SDoc *doc, uint32_t valeurH, uint32_t valeurV, uint32_t maximumH, uint32_t maximumV)
{
    if (doc->ascenseurH)
        SetControl32BitMaximum(doc->ascenseurH, (int32_t)maximumH);
    if (doc->ascenseurV)
        SetControl32BitMaximum(doc->ascenseurV, (int32_t)maximumV);
    if (doc->ascenseurH)
        SetControl32BitValue(doc->ascenseurH, (int32_t)valeurH);
    if (doc->ascenseurV)
        SetControl32BitValue(doc->ascenseurV, (int32_t)valeurV);
}

// Sizes and zoom of a snapshot, whatever the mode change made of them.
static void RemetTailles(PartitionHdl partition, const EtatVue *etat)
{
    if ((float)(*partition)->taillePortee != etat->taillePortee)
        (*partition)->taillePortee = (int16_t)etat->taillePortee;
    if ((*partition)->taillePorteePage != etat->taillePorteePage)
        (*partition)->taillePorteePage = etat->taillePorteePage;
    if ((*partition)->facteurZoom != etat->facteurZoom)
        SetFacteurZoomPartition(partition, etat->facteurZoom);
}

// The page view is entered by the pane's command, never by a mode change:
// a page-view snapshot gets its mode back directly.
static void RemetModeAffichage(PartitionHdl partition, uint32_t mode)
{
    SetModeAffichage(partition, mode);
    if ((*partition)->modeAffichage != mode)
        (*partition)->modeAffichage = mode;
}

void SetEtatVue(SDoc *doc, const EtatVue *etat)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!etat || !etat->valide || !partition)
        return;
    if (etat->modeAffichage == kVueNormale) {
        // The view command marks the document modified; putting a view
        // state back is no change of the document.
        // Nor is it a change of the window: the mode change fits the
        // window to the staves, which the user may have sized otherwise.
        const uint8_t modifie = doc->modifie;
        const uint32_t premierChangement = doc->tickPremierChangement;
        Rect fenetre;
        GetRectGlobalFenetreDocument(doc, &fenetre);
        BasculeModeAffichage(doc);
        RemetRectGlobalFenetreDocument(doc, &fenetre);
        if (!modifie && doc->modifie) {
            doc->modifie = 0;
            doc->tickPremierChangement = premierChangement;
            if (doc->dialogue)
                SetWindowModified(GetDialogWindow(doc->dialogue), false);
            MetAJourTitreDocument(doc);
        }
    }
    RemetModeAffichage(partition, etat->modeAffichage);
    RemetTailles(partition, etat);
    RemetAscenseurs(doc, etat->valeurH, etat->valeurV, etat->maximumH, etat->maximumV);
    MarqueModifieEtRedessine(doc);
}

// Page drawers ----------------------------------------------------------------

// Draws with what only the screen shows held off: the selection, the
// pane's display options and the end-of-page marker (the page itself ends
// there on paper; the marker would print as a coloured line at a bar).
static int16_t DessinePourSortie(SDoc *doc, int16_t page, int16_t premiere, int16_t derniere)
{
    PartitionHdl partition = doc->partitionCourante;
    const uint8_t selection = (*partition)->selectionAffichee;
    const uint8_t options = doc->optionAffichage;
    const uint8_t marqueur = Prefs.IsMarqueurFinPage;
    (*partition)->selectionAffichee = 0;
    doc->optionAffichage = 0;
    Prefs.IsMarqueurFinPage = 0;
    const int16_t r = MiseEnPagePage(doc, page, premiere, derniere);
    (*partition)->selectionAffichee = selection;
    doc->optionAffichage = options;
    Prefs.IsMarqueurFinPage = marqueur;
    return r;
}

// Selecting from a view saves that view's staves into the default record
// as the state in force: leaving a view for printing drops its state
// instead, so that the default view keeps its own staves.
static void SelectionneVueImpression(SDoc *doc, int16_t n)
{
    if (doc->vueCourante >= 0)
        doc->vueCourante = kVueAucune;
    SelectionneVue(doc, n, false);
}

static void MetEnPage(SDoc *doc, ReglagesPartition *reglages, const PageSetup *infos)
{
    PageSetup defaut;
    if (!infos) {
        GetPageSetupDocument(doc, &defaut);
        infos = &defaut;
    }
    if (!reglages)
        reglages = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    MiseEnPagePartition(doc, reglages, infos);
    // The layout keeps its lengths in points, as the page view does; the
    // view's factor brings them to the printer's dots.
    EchelleMiseEnPage(doc, reglages, infos->resolutionH, infos->resolutionV, 72, 72);
    PartitionHdl partition = doc->partitionCourante;
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    // The pages' items draw where the view places them: each page at the
    // origin of the page being printed.
    PlacePagesCanevas(doc);
    PlacePagesFenetre(doc, false);
}

int16_t DessinePageImpressionVue(SDoc *doc, ReglagesPartition *, void *, int16_t page, int16_t, int16_t nbPages,
                                 PageSetup *infos)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return 0;
    const int16_t avant = doc->vueCourante;
    // A page that follows another of the same run finds the view the page
    // before selected and put back: selecting it again would change
    // nothing but lay the whole score out again.
    const int16_t cible = doc->vuePageMemorisee;
    const Boolean dejaChoisie = PageSuivanteSerieApercu() && avant == (cible >= 0 && cible < GetNbVues(doc) ? cible : -1);
    if (!dejaChoisie)
        SelectionneVueImpression(doc, cible);
    if (!(*partition)->miseEnPage)
        MetEnPage(doc, GetReglagesPage(doc, page), infos);
    // The bars find their marks by bar while the page is drawn.
    std::unique_ptr<IndexRenvoisMesures> renvois;
    if (!IndexRenvoisMesuresActif(partition))
        renvois.reset(new IndexRenvoisMesures(partition));
    ParcoursSegmentsPortees parcours;
    const int16_t r = DessinePourSortie(doc, page, page, nbPages);
    renvois.reset();
    if (!dejaChoisie)
        SelectionneVueImpression(doc, avant);
    return r;
}

int16_t DessinePageImpressionVues(SDoc *doc, ReglagesPartition *, void *, int16_t page, int16_t,
                                  int16_t dernierePage, PageSetup *infos)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return 0;
    const int16_t avant = doc->vueCourante;
    int32_t n = page, total = 0;
    Boolean dessinee = false;
    for (int16_t v = -1; v < GetNbVues(doc); v++) {
        SelectionneVueImpression(doc, v);
        LibereMiseEnPagePartition(partition);
        MetEnPage(doc, GetReglagesPartitionDocument(doc, kReglagesPrincipal), infos);
        const int32_t c = -(int32_t)DessinePourSortie(doc, 9999, 9999, 9999);
        total += c;
        if (n >= 1 && n <= c) {
            dessinee = true;
            if (DessinePourSortie(doc, (int16_t)n, (int16_t)n, (int16_t)c) != 0)
                break;
        }
        n -= c;
    }
    SelectionneVueImpression(doc, avant);
    if (dessinee && page < dernierePage)
        return (int16_t)(page + 1);
    return (int16_t)-total;
}

int16_t DessinePageImpression(SDoc *doc, ReglagesPartition *reglages, void *, int16_t page, int16_t,
                              int16_t nbPages, PageSetup *infos)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return 0;
    if (!(*partition)->miseEnPage)
        MetEnPage(doc, reglages, infos);
    return DessinePourSortie(doc, page, page, nbPages);
}

// The print command -------------------------------------------------------------

// What the print command hands to the bracket below.
struct TravailImpression {
    int16_t imprime, toutesVues;
};

static int16_t CorpsImpression(SDoc *doc, void *donnees)
{
    const TravailImpression *t = (const TravailImpression *)donnees;
    if (t->toutesVues) {
        ComptePagesVues(doc);
        return DoPrint(doc, nullptr, DessinePageImpressionVues, GetReglagesPageVues, ClicApercuMiseEnPage, nullptr,
                       nullptr, t->imprime);
    }
    return DoPrint(doc, nullptr, DessinePageImpressionVue, GetReglagesPage, ClicApercuMiseEnPage, nullptr, nullptr,
                   t->imprime);
}

int16_t ImprimeDocument(SDoc *doc, int16_t apercu, int16_t demandeReglages, int16_t imprime, int16_t toutesVues)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || DocumentVerrouilleImpression(doc))
        return 0;
    ReglagesPartition *principal = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    GetReglagesPartitionDocument(doc, kReglagesQuatrieme)->orientation = principal->orientation;
    GetReglagesPartitionDocument(doc, kReglagesParoles)->orientation = principal->orientation;
    if (apercu != 1 && demandeReglages && !DialogueReglagesPartition(doc, principal, 0, 1))
        return 0;
    TravailImpression t = {imprime, toutesVues};
    ExecuteHorsVue(doc, CorpsImpression, &t);
    return 1;
}

int16_t ExecuteHorsVue(SDoc *doc, ProcCorpsHorsVue corps, void *donnees)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !corps)
        return 0;
    sDocumentImpression = doc;
    const uint32_t mode = (*partition)->modeAffichage;
    const int16_t tailleNormale = (*partition)->taillePorteeNormale;
    const float zoomFenetre = doc->zoomFenetre;
    const uint32_t valeurH = ValeurAscenseur(doc->ascenseurH), valeurV = ValeurAscenseur(doc->ascenseurV);
    const uint32_t maximumH = MaximumAscenseur(doc->ascenseurH), maximumV = MaximumAscenseur(doc->ascenseurV);
    const int16_t vue = doc->vueCourante;
    const Boolean filtre = ActiveFiltreVues();
    (*partition)->modeAffichage = kVueNormale;
    doc->vuePageMemorisee = vue;
    EtatVue etat;
    GetEtatVue(doc, &etat);

    const int16_t resultat = corps(doc, donnees);

    SetEtatVue(doc, &etat);
    (*partition)->taillePorteeNormale = tailleNormale;
    RemetModeAffichage(partition, mode);
    // Entering a page mode sets the window's zoom and the score's scale
    // afresh: the window gets its own back.
    doc->zoomFenetre = zoomFenetre;
    RemetTailles(partition, &etat);
    if (doc->vueCourante != vue)
        SelectionneVueImpression(doc, vue);
    doc->vueCourante = vue;
    doc->vuePageMemorisee = vue;
    if (!filtre)
        DesactiveFiltreVues();
    MarqueMiseAJourPartition(partition, kMajLayout);
    MarqueModifieEtRedessine(doc);
    RemetAscenseurs(doc, valeurH, valeurV, maximumH, maximumV);
    RedessineFenetre(doc, 15);
    sDocumentImpression = nullptr;
    return resultat;
}
