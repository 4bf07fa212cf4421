// Deferred update of a score. The lock count also guards against re-entry:
// the recomputation calls readers that would flush again. Main thread only.
#include "MiseAJourPartition.h"
#include "BREGRILL.h"
#include "BreDessinRenvois.h"
#include "BreFinPartition.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentModele.h"
#include "EntetesMesures.h"
#include "EspaceNotesMesures.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "VuePartition.h"

#include <cmath>
#include <cstring>
#include <memory>

static const OSType kTagTableNotee = TELO_FOURCC('T', '1', '1', '0');
static const OSType kTagTablePage = TELO_FOURCC('U', 't', 'm', '2');
static const OSType kTagTableContinue = TELO_FOURCC('U', 't', 'm', '0');
static const OSType kTagTablePageLue = TELO_FOURCC('g', 't', 'm', '0');
static const uint16_t kToutesMisesAJour = kMajLayout | kMajTablesVues | kMajDebutsMesures;

enum { kModeNormal = 0, kModePage = 1, kModeContinu = 2, kModeLayout = 3 };

// Generations count up from 1 over the whole process; 0 means "never given".
static uint32_t sDerniereGeneration;

void MarqueChangementPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    if (++sDerniereGeneration == 0)
        sDerniereGeneration = 1;
    (*partition)->generationEdition = sDerniereGeneration;
}

uint32_t GetGenerationPartition(PartitionHdl partition)
{
    if (!partition)
        return 0;
    if ((*partition)->generationEdition == 0)
        MarqueChangementPartition(partition);
    return (*partition)->generationEdition;
}

void MarqueMiseAJourPartition(PartitionHdl partition, uint16_t bits)
{
    // Locked or not, the score changed.
    MarqueChangementPartition(partition);
    if (!partition || (*partition)->verrouMiseAJour != 0)
        return;
    bits = (uint16_t)(bits & ~(*partition)->masqueIgnore);
    if (bits & kMajDebutsMesures)
        (*partition)->debutsPerimesDepuis = 0;
    (*partition)->miseAJourEnAttente |= bits;
}

void MarqueDebutsMesuresDepuis(PartitionHdl partition, int32_t premiere)
{
    MarqueChangementPartition(partition);
    if (!partition || (*partition)->verrouMiseAJour != 0 || ((*partition)->masqueIgnore & kMajDebutsMesures))
        return;
    Partition *p = *partition;
    if (premiere < 0)
        premiere = 0;
    if (!(p->miseAJourEnAttente & kMajDebutsMesures) || premiere < p->debutsPerimesDepuis)
        p->debutsPerimesDepuis = premiere;
    p->miseAJourEnAttente |= kMajDebutsMesures;
}

void BloqueMiseAJourPartition(PartitionHdl partition)
{
    if (partition)
        (*partition)->verrouMiseAJour++;
}

void DebloqueMiseAJourPartition(PartitionHdl partition)
{
    if (partition && (*partition)->verrouMiseAJour > 0)
        (*partition)->verrouMiseAJour--;
}

void SetMasqueMiseAJourPartition(PartitionHdl partition, uint16_t masque)
{
    if (!partition)
        return;
    Partition *p = *partition;
    uint16_t ancien = p->masqueIgnore;
    p->masqueIgnore = masque;
    if (p->verrouMiseAJour == 0 && masque == 0 && (ancien & kMajLayout))
        p->miseAJourEnAttente |= kMajLayout;
}

// The zoom a display-mode table of the score's document takes; a score
// seen without a window keeps its own size.
static float ZoomTablesVue(PartitionHdl partition)
{
    DocumentModele *document = (*partition)->document;
    const VuesTablesDocument *vues = GetVuesTablesDocument();
    return document && vues && vues->zoom ? vues->zoom(document) : 1.0f;
}

static int32_t NbDansTable(Handle table)
{
    return table ? GetTailleHandle(table) / (Size)sizeof(EltMesure) : 0;
}

void RecalculeDebutsMesures(PartitionHdl partition, Handle table, int32_t premiere, int32_t fin)
{
    if (!partition || !table || premiere < 0)
        return;
    int32_t n = NbDansTable(table);
    int32_t limite = fin;
    if (limite > n)
        limite = n;
    if (limite > (*partition)->nbMesures)
        limite = (*partition)->nbMesures;
    if (premiere >= limite)
        return;
    EltMesure *t = (EltMesure *)*table;
    uint32_t debut = premiere == 0 ? 0 : t[premiere].debut;
    for (int32_t i = premiere; i < limite; i++) {
        t[i].debut = debut;
        debut = AjouteTemps(debut, GetDureeEltMesure(&t[i]));
    }
}

// Width of the clef, key and time signature drawn at a bar start (the
// widest staff header there, or the line-start header); repeat marks and
// key changes draw nothing yet.
static int32_t GetLargeurEnteteMesure(PartitionHdl partition, int32_t i)
{
    return LargeurEnteteMesure(partition, false, (int16_t)i);
}

// The room the bar lines of the marks at the bar's start take.
static int32_t GetLargeurRenvoisMesure(PartitionHdl partition, int32_t i)
{
    return GetLargeurBarreRenvois(partition, (int16_t)i);
}

static int32_t GetLargeurChangementTonalite(PartitionHdl partition, int32_t i)
{
    (void)partition;
    (void)i;
    return 0;
}

static void VideLayout(EltMesure &m)
{
    m.largeurRenvois = 0;
    m.largeurEntete = 0;
    m.facteurNotes = 1.0f;
    m.debutNotes = 0;
    m.largeurNotes = 0;
    m.espaceFinEchelle = 0;
    m.largeurTotale = 0;
}

void RecalculeLayoutMesures(PartitionHdl partition, Handle table, int32_t premiere, int32_t fin, int16_t resolution,
                            int32_t limite)
{
    if (!partition || !table || premiere < 0)
        return;
    // The marks of each bar by bar, unless the caller already holds them.
    std::unique_ptr<IndexRenvoisMesures> index;
    if (!IndexRenvoisMesuresActif(partition))
        index.reset(new IndexRenvoisMesures(partition));
    // And the room their notes need.
    std::unique_ptr<IndexEspaceNotes> espaces;
    if (!IndexEspaceNotesActif(partition))
        espaces.reset(new IndexEspaceNotes(partition));
    int16_t ancienne = GetResolution();
    SetResolution(resolution);
    int32_t n = NbDansTable(table);
    int32_t bout = fin < n ? fin : n;
    if (bout > (*partition)->nbMesures)
        bout = (*partition)->nbMesures;
    EltMesure *t = (EltMesure *)*table;
    uint32_t debut = premiere == 0 ? 0 : (premiere < n ? t[premiere].debut : 0);
    int32_t x = premiere == 0 ? 0 : (premiere < n ? t[premiere].x : 0);
    int32_t i = premiere;
    int32_t centrePrecedent = x;
    for (; i < bout; i++) {
        if (limite >= 0 && centrePrecedent - 5 > x + limite)
            break;
        EltMesure &m = t[i];
        m.x = x;
        m.debut = debut;
        int32_t d = GetDureeEltMesure(&m);
        if (m.horsLayout == 1) {
            VideLayout(m);
        } else {
            m.largeurRenvois = GetLargeurRenvoisMesure(partition, i);
            m.largeurEntete = GetLargeurEnteteMesure(partition, i);
            m.largeurTonalite = GetLargeurChangementTonalite(partition, i);
            m.debutNotes = m.largeurEntete + m.largeurRenvois + EchelleResolution(m.espaceEnteteNotes);
            // Grace notes before the first note stand in the space after
            // the header, widened for them.
            const int32_t avance = GetAvanceContenuMesure(partition, i) - m.espaceEnteteNotes;
            if (avance > 0)
                m.debutNotes += EchelleTaillePortee(partition, avance);
            if (i == 0 && (*partition)->retraitPremierSysteme)
                m.debutNotes += EchelleResolution((*partition)->longueurRetrait);
            m.espaceFinEchelle = EchelleResolution(m.espaceFin);
            int32_t naturelle = TicksToLargeur(partition, d);
            m.facteurNotes = FacteurNotesContenuMesure(partition, &m, i);
            double aire = (double)m.facteurNotes * naturelle / 1000.0;
            m.largeurNotes = ArrondiD(aire);
            m.largeurTotale = m.debutNotes + m.espaceFinEchelle + m.largeurNotes;
            centrePrecedent = x + m.largeurTotale / 2;
            x += m.largeurTotale;
        }
        debut = AjouteTemps(debut, d);
    }
    if (i < bout) {
        // Stopped at the width limit: the next bar gets the running start,
        // and bars outside the layout after it get times and no layout.
        t[i].debut = debut;
        t[i].x = x;
        int32_t k = i + 1;
        for (; k < bout && t[k - 1].horsLayout == 1 && t[k].horsLayout == 1; k++) {
            debut = AjouteTemps(debut, GetDureeEltMesure(&t[k - 1]));
            t[k].debut = debut;
            t[k].x = x;
            VideLayout(t[k]);
        }
    }
    SetResolution(ancienne);
}

// Bars the score must hold: its count, and up to the last bar that carries
// a jump mark or a staff bar record.
static int32_t MesuresNecessaires(PartitionHdl partition)
{
    const Partition *p = *partition;
    int32_t besoin = p->nbMesures > 0 ? p->nbMesures : 0;
    if (p->nbRenvois > 0 && (int16_t)p->derniereMesureRenvoi + 1 > besoin)
        besoin = (int16_t)p->derniereMesureRenvoi + 1;
    // The bars holding chords the user fixed in the grid are kept.
    const int32_t grille = DerniereMesureGrilleFixee(partition) + 1;
    if (grille > besoin)
        besoin = grille;
    int32_t portees = GetDerniereMesurePortees(partition) + 1;
    return portees > besoin ? portees : besoin;
}

static int32_t MesureFinPortees(PartitionHdl partition)
{
    int32_t fin = GetMaxValeurPortees(partition, 0);
    return fin < 0 ? 0 : GetMesureAuTemps(partition, (uint32_t)fin);
}

// Steps shared by the flush and the end of a change: the bar starts (from
// bar `depuis` on, whose start holds) and the size of the notated table.
static int32_t AjusteTableMesures(PartitionHdl partition, Boolean debuts, int32_t depuis = 0)
{
    int32_t besoin = MesuresNecessaires(partition);
    if (debuts) {
        int32_t n = (*partition)->nbTablesMesures;
        RecalculeDebutsMesures(partition, (*partition)->tablesMesures[0], depuis,
                               n < (*partition)->nbMesures ? n : (*partition)->nbMesures);
    }
    int32_t fin = MesureFinPortees(partition);
    if (besoin <= fin + 1)
        besoin = fin + 1;
    if (besoin > kNbMaxMesures)
        besoin = kNbMaxMesures;
    int32_t actuel = NbDansTable((*partition)->tablesMesures[0]);
    if (actuel > (*partition)->nbTablesMesures)
        actuel = (*partition)->nbTablesMesures;
    if (besoin > actuel) {
        (*partition)->nbTablesMesures = (int16_t)actuel;
        AjouteMesuresTable(partition, (int16_t)(besoin - actuel));
    } else {
        if (!(*partition)->tablesMesures[0]) {
            Handle h = NewHandleMem(0, kTagTableNotee);
            if (!h)
                return actuel;
            (*partition)->tablesMesures[0] = h;
        }
        RetailleHandle((*partition)->tablesMesures[0], (Size)besoin * (Size)sizeof(EltMesure));
    }
    besoin = NbDansTable((*partition)->tablesMesures[0]);
    (*partition)->nbTablesMesures = (int16_t)besoin;
    if ((*partition)->nbMesures < besoin)
        (*partition)->nbMesures = (int16_t)besoin;
    return besoin;
}

// Copies the layout table into a display-mode table rescaled by the zoom.
static void TableZoomee(PartitionHdl partition, int mode, OSType tag)
{
    Handle layout = (*partition)->tablesMesures[kModeLayout];
    if (!layout)
        return;
    Handle &cible = (*partition)->tablesMesures[mode];
    if (!cible) {
        cible = HandToHandMem(layout, tag);
        if (!cible)
            return;
    } else {
        Size taille = GetTailleHandle(layout);
        RetailleHandle(cible, taille);
        if (MemError() != noErr)
            return;
        memcpy(*cible, *layout, (size_t)taille);
    }
    RedimensionneTabEltMesure(partition, cible, ZoomTablesVue(partition));
}

void ExecuteMiseAJourPartition(PartitionHdl partition, uint16_t bits)
{
    if (!partition || (*partition)->verrouMiseAJour)
        return;
    uint16_t w = (uint16_t)(bits & (*partition)->miseAJourEnAttente);
    if (!w)
        return;
    // A layout asked while the bar starts are stale makes them too, first:
    // the layout reads them (each bar's accidentals, its notes' room), and
    // stale starts would be summed from bar 0 at every reading.
    if (w & kMajLayout)
        w |= (uint16_t)((*partition)->miseAJourEnAttente & kMajDebutsMesures);
    // Layout reads the engraving constants through the current copy.
    CopieReglagesGraphiques(partition);
    // The bars whose starts hold: those up to the first bar whose length
    // changed, and of them those the table held before it grows.
    int32_t depuis = (w & kMajDebutsMesures) ? (*partition)->debutsPerimesDepuis : 0;
    (*partition)->debutsPerimesDepuis = 0;
    (*partition)->miseAJourEnAttente &= (uint16_t)~w;
    (*partition)->verrouMiseAJour++;
    uint32_t mode = (*partition)->modeAffichage;
    if (w & (kMajLayout | kMajDebutsMesures)) {
        const int32_t avant = NbDansTable((*partition)->tablesMesures[0]);
        if (depuis > avant - 1)
            depuis = avant - 1;
        if (depuis < 0)
            depuis = 0;
        int32_t besoin = AjusteTableMesures(partition, (w & kMajDebutsMesures) != 0, depuis);
        if (w & kMajLayout) {
            if (w & kMajDebutsMesures)
                RecalculeDebutsMesures(partition, (*partition)->tablesMesures[0], 0, besoin);
            RecalculeLayoutMesures(partition, (*partition)->tablesMesures[0], 0, besoin,
                                   (*partition)->taillePortee, -1);
            if (mode == kModePage || mode == kModeContinu)
                w |= kMajTablesVues;
        } else {
            RecalculeDebutsMesures(partition, (*partition)->tablesMesures[0], depuis, besoin);
        }
    }
    if ((*partition)->document && (w & kMajTablesVues)) {
        // The page list follows: the panes showing the score lay their
        // pages out again before they next draw them.
        const VuesTablesDocument *vues = GetVuesTablesDocument();
        if (vues && vues->pagesPerimees)
            vues->pagesPerimees((*partition)->document, partition);
        if (mode == kModePage)
            TableZoomee(partition, kModePage, kTagTablePage);
        else if (mode == kModeContinu)
            TableZoomee(partition, kModeContinu, kTagTableContinue);
    }
    (*partition)->verrouMiseAJour--;
}

Handle GetTabEltMesureVue(PartitionHdl partition)
{
    if (!partition)
        return nullptr;
    uint32_t mode = (*partition)->modeAffichage;
    if (mode > kModeLayout)
        return nullptr;
    if ((*partition)->tablesMesures[mode])
        return (*partition)->tablesMesures[mode];
    ExecuteMiseAJourPartition(partition, kToutesMisesAJour);
    if ((*partition)->tablesMesures[mode])
        return (*partition)->tablesMesures[mode];
    if (!(*partition)->verrouMiseAJour) {
        MarqueMiseAJourPartition(partition, kToutesMisesAJour);
        ExecuteMiseAJourPartition(partition, kToutesMisesAJour);
        if ((*partition)->tablesMesures[mode])
            return (*partition)->tablesMesures[mode];
    }
    if (mode == kModePage && (*partition)->tablesMesures[kModeLayout]) {
        Handle copie = HandToHandMem((*partition)->tablesMesures[kModeLayout], kTagTablePageLue);
        if (!copie)
            return nullptr;
        RedimensionneTabEltMesure(partition, copie, ZoomTablesVue(partition));
        (*partition)->tablesMesures[kModePage] = copie;
        return copie;
    }
    return nullptr;
}

void FinChangementPartition(PartitionHdl partition, Boolean drapeau)
{
    if (!partition)
        return;
    int16_t avant = (*partition)->nbMesures;
    int32_t besoin;
    Boolean verrou = (*partition)->verrouMiseAJour != 0;
    if (drapeau && !verrou) {
        (*partition)->miseAJourEnAttente |= (uint16_t)((kMajLayout | kMajDebutsMesures) & ~(*partition)->masqueIgnore);
        if ((*partition)->miseAJourEnAttente & kMajDebutsMesures) {
            CopieReglagesGraphiques(partition);
            (*partition)->miseAJourEnAttente &= (uint16_t)~kMajDebutsMesures;
            (*partition)->debutsPerimesDepuis = 0;
            (*partition)->verrouMiseAJour++;
            int32_t n = AjusteTableMesures(partition, true);
            RecalculeDebutsMesures(partition, (*partition)->tablesMesures[0], 0, n);
            (*partition)->verrouMiseAJour--;
        }
        besoin = (*partition)->nbTablesMesures;
    } else {
        int32_t derniere = MesuresNecessaires(partition);
        int32_t temps = (int32_t)GetDebutMesure(partition, derniere) - 2;
        int32_t fin = GetMaxValeurPortees(partition, 0);
        int32_t t = temps > fin ? temps : fin;
        besoin = (t < 0 ? 0 : GetMesureAuTemps(partition, (uint32_t)t)) + 1;
    }
    if ((*partition)->nbMesures > kNbMaxMesures) {
        (*partition)->nbMesures = kNbMaxMesures;
    } else {
        if (besoin < 1)
            besoin = 1;
        if (besoin > kNbMaxMesures)
            besoin = kNbMaxMesures;
        if (besoin > (*partition)->nbMesures)
            (*partition)->nbMesures = (int16_t)besoin;
    }
    MarqueMiseAJourPartition(partition, kToutesMisesAJour);
    (void)avant;
}
