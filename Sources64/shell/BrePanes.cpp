// The panes of a score window: the chain of records, activation, the
// relative geometry, linked scrolling and the item procedures of a pane.
#include "BreNavigateurVantrel.h"
#include "BreFenetreRechercheAide.h"
#include "BrePanes.h"
#include "BreAudition.h"
#include "BreItems.h"
#include "BreFenetreVideo.h"
#include "BrePaletteModePage.h"
#include "SVUEPAGESuivi.h"
#include "BrePaletteEdite.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreEnTete.h"
#include "BreDialogue.h"
#include "BreEvenements.h"
#include "Windows.h"
#include "TeloTypes.h"
#include "BreAlertes.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "VuesDocument.h"
#include "BreFenetre.h"
#include "EcransFenetres.h"
#include "BreClicPartition.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "BrePalettes.h"
#include "ExtendedTE.h"
#include "WindowProc.h"
#include "SkinBrushes.h"
#include "SIMAGES.h"
#include "SVUEPAGE.h"
#include "Controls.h"
#include "Memory.h"
#include "Dialogs.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "DialogPlacement.h"

#include <cstring>
#include "ColorManager.h"
#include "Shapes.h"
#include "BreJukeboxFenetre.h"
#include "BreJukeboxCommandes.h"

// The panes of a window form a chain through paneSuivante that starts at the master. The master is
// the one whose masterPane is null, and the others point straight at it, so one step reaches it
// from anywhere.
SDoc *GetMasterPane(SDoc *pane)
{
    if (!pane)
        return nullptr;
    return pane->masterPane ? pane->masterPane : pane;
}

Boolean EstMasterPane(SDoc *pane) { return pane && !pane->masterPane; }

SDoc *GetNextPane(SDoc *pane) { return pane ? pane->paneSuivante : nullptr; }

// The audition walks a window's panes when a document closes.
static DocumentModele *PremierePaneAudition(DocumentModele *document) { return GetMasterPane(DocumentPane(document)); }
static DocumentModele *PaneSuivanteAudition(DocumentModele *pane) { return GetNextPane(DocumentPane(pane)); }
static const PanesDocumentAudition kPanesAudition = {PremierePaneAudition, PaneSuivanteAudition};
// The initialiser runs the installation before main, which puts the pane walk in place without any
// start-up call. The table must be defined above it.
[[maybe_unused]] static const bool sPanesAuditionInstallees = (InstallePanesDocumentAudition(&kPanesAudition), true);

// When no pane of the window is flagged active, the pane passed in is answered, so a non-null
// argument never gives null.
SDoc *GetActivePane(SDoc *pane)
{
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante)
        if (p->paneActive)
            return p;
    return pane;
}

int16_t GetNbPanes(SDoc *pane)
{
    int16_t n = 0;
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante)
        n++;
    return n;
}

// Turns a dialog item number into a pane and an item number inside that pane. Each pane owns the
// kItemsParPane numbers after its baseItems: with a base of kItemsParPane, item kItemsParPane + 2
// becomes 2. A number outside the blocks is left as it is and doc is answered.
SDoc *GetPaneDeItem(SDoc *doc, int16_t *item)
{
    if (!doc || !item)
        return doc;
    for (SDoc *p = GetMasterPane(doc); p; p = p->paneSuivante)
        if (*item > p->baseItems && *item <= p->baseItems + kItemsParPane) {
            *item = (int16_t)(*item - p->baseItems);
            return p;
        }
    return doc;
}

// Makes pane the one active pane of its window. The palette and the title are refreshed only when
// the active pane really changes, so activating the current one again is cheap.
void ActivePane(SDoc *pane)
{
    if (!pane)
        return;
    SDoc *avant = nullptr;
    for (SDoc *p = GetMasterPane(pane); p && !avant; p = p->paneSuivante)
        if (p->paneActive)
            avant = p;
    // With no pane flagged, the master counts as the previous one, so activating the master then
    // refreshes neither palette nor title.
    if (!avant)
        avant = GetMasterPane(pane);
    // The other panes give up the flag before this one takes it, so no redraw finds two active
    // panes in the window.
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante) {
        if (p == pane)
            continue;
        if (p->paneActive) {
            p->paneActive = 0;
            MetAJourFenetreDocument(p, 15);
        }
    }
    if (!pane->paneActive) {
        pane->paneActive = 1;
        MetAJourFenetreDocument(pane, 15);
    }
    if (avant != pane) {
        MetAJourPaletteEdite();
        ConstruitTitreDocument(GetMasterPane(pane));
    }
}

enum { kMasqueCopiePane = (int32_t)0xFFFBFFF7 }; // every part but the instruments and bit 18

// The scores of a pane share the instrument tables of the master's: a pane
// lets go of them before its copies are freed.
static void LacheInstruments(SDoc *pane)
{
    for (int16_t i = 0; i < pane->nbPartitions; i++) {
        PartitionHdl p = pane->listePartitions ? pane->listePartitions[i] : nullptr;
        if (p) {
            (*p)->instruments = nullptr;
            (*p)->nbInstruments = 0;
        }
    }
}

// Detaches from the last score to the first, and relies on DetachePartitionDocument lowering
// nbPartitions to end the loop. The instrument pointers must be dropped first, because the other
// panes still use those tables.
static void LibereCopies(SDoc *pane)
{
    LacheInstruments(pane);
    while (pane->nbPartitions > 0 && pane->listePartitions)
        DetachePartitionDocument(pane, pane->listePartitions[pane->nbPartitions - 1]);
}

// Copies of the source's scores, sharing its instrument tables; false when
// memory runs out (the cible then has none).
static Boolean CopiePartitions(SDoc *source, SDoc *cible)
{
    // The target's fields are reset without freeing anything, so any copies it held must already
    // have gone through LibereCopies.
    const int16_t n = source->nbPartitions;
    cible->nbPartitions = 0;
    cible->listePartitions = nullptr;
    cible->partitionCourante = nullptr;
    if (n <= 0 || !source->listePartitions)
        return true;
    PartitionHdl *liste = (PartitionHdl *)NewPtrMemClear((Size)(n * sizeof(PartitionHdl)), TELO_FOURCC('T', '8', '5', '6'));
    if (!liste)
        return false;
    cible->listePartitions = liste;
    for (int16_t i = 0; i < n; i++) {
        PartitionHdl s = source->listePartitions[i];
        PartitionHdl c = s ? DupliquePartition(s, kMasqueCopiePane) : nullptr;
        // A null entry in the source list fails like a lack of memory. nbPartitions was raised
        // after each finished copy, so LibereCopies frees exactly those made so far.
        if (!c) {
            LibereCopies(cible);
            return false;
        }
        (*c)->instruments = (*s)->instruments;
        (*c)->nbInstruments = (*s)->nbInstruments;
        (*c)->document = cible;
        liste[i] = c;
        cible->nbPartitions = (int16_t)(i + 1);
    }
    cible->indexPartitionCourante = source->indexPartitionCourante;
    // An index outside the list falls back to the first score, so partitionCourante is always
    // taken from a valid slot.
    if (cible->indexPartitionCourante < 0 || cible->indexPartitionCourante >= n)
        cible->indexPartitionCourante = 0;
    cible->partitionCourante = liste[cible->indexPartitionCourante];
    return true;
}

// What a pane takes of the pane it shows again: texts, settings, views.
static void CopieEtatDocument(SDoc *source, SDoc *cible)
{
    memcpy(cible->titre, source->titre, sizeof cible->titre);
    // The structure assignment would overwrite the target's own image handle with the source's, so
    // it is set aside and put back.
    Handle image = cible->natif.image;
    cible->natif = source->natif;
    cible->natif.image = image;
    // Each pane owns its views: the old ones are disposed of and the source's duplicated. Source
    // and target must differ, or the views would be gone before the copy.
    if (cible->vues)
        DisposeHandleMem(cible->vues);
    cible->vues = source->vues ? DupliqueVues(source->vues) : nullptr;
    cible->vueCourante = source->vueCourante;
    cible->vueParDefaut = source->vueParDefaut;
}

static void RecalculePane(SDoc *pane)
{
    // The staff geometry comes first because the staff rectangles are worked out next, and the
    // redraw comes last to show both.
    RecalculeGeometriePortees(pane->partitionCourante);
    CalculeRectsPortees(pane);
    MetAJourFenetreDocument(pane, 15);
}

// Makes pane active and rebuilds every other pane of the window from its scores, while each keeps
// its own zoom, layout resolution and display mode.
void RafraichitPane(SDoc *pane)
{
    // The flag is static and so shared by all windows: a call that arrives during a refresh
    // returns at once instead of freeing copies that are being rebuilt.
    static Boolean enCours;
    if (!pane || enCours)
        return;
    enCours = true;
    ActivePane(pane);
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante) {
        if (p == pane)
            continue;
        // Each pane keeps its own display of the score it shows.
        PartitionHdl ancienne = p->partitionCourante;
        const Boolean avecReglages = ancienne != nullptr;
        int16_t resolution = 0;
        float zoom = 1.0f;
        uint32_t mode = 0;
        // These settings must be read now, since LibereCopies frees the score they belong to.
        if (avecReglages) {
            resolution = (*ancienne)->resolutionMiseEnPage;
            zoom = (*ancienne)->facteurZoom;
            mode = GetModeAffichage(ancienne);
        }
        // The master may be among the panes emptied here. Its instrument pointers are dropped, not
        // freed, and come back through CopiePartitions, since pane still holds the same tables.
        LibereCopies(p);
        CopieEtatDocument(pane, p);
        CopiePartitions(pane, p);
        if (avecReglages && p->partitionCourante) {
            (*p->partitionCourante)->resolutionMiseEnPage = resolution;
            (*p->partitionCourante)->facteurZoom = zoom;
            SetModeAffichage(p->partitionCourante, mode);
        }
        RecalculePane(p);
    }
    enCours = false;
}

void ActivePaneSuivante(SDoc *pane)
{
    SDoc *active = GetActivePane(pane);
    if (!active)
        return;
    // After the last pane the walk wraps round to the master. In a window with a single pane this
    // activates the same pane again.
    ActivePane(active->paneSuivante ? active->paneSuivante : GetMasterPane(active));
}

enum { kHauteurMinDivision = 127, kLargeurMinDivision = 179 };

// Splits a score pane in two and answers the new pane, or null when it is too small, when no item
// block is free or when memory runs out. A body wider than tall is cut into left and right, any
// other, square included, into top and bottom.
SDoc *DivisePane(SDoc *pane)
{
    if (!pane || !pane->dialogue || pane->genre != 0)
        return nullptr;
    Rect corps;
    GetRectCorpsPane(pane, &corps);
    const int32_t w = corps.right - corps.left, h = corps.bottom - corps.top;
    const Boolean large = w > h;
    if (!large && corps.top + corps.bottom <= kHauteurMinDivision)
        return nullptr;
    // The middle of the body plus the 16-pixel strip must pass the limit: from 0 to 326 gives 163
    // + 16 = 179 and is refused, from 0 to 328 gives 180 and goes on.
    if (large && (corps.left + corps.right) / 2 + 16 <= kLargeurMinDivision)
        return nullptr;
    // The dialog carries a fixed number of items and each pane needs its own block of
    // kItemsParPane, which sets how many panes the window can have.
    const int16_t nbItems = CountDITL(pane->dialogue);
    const int16_t maxPanes = (int16_t)(nbItems / kItemsParPane);
    if (GetNbPanes(pane) >= maxPanes) {
        Avertissement(GetDialogWindow(pane->dialogue), true, "You can't split a window in more than %d areas.",
                      (int)maxPanes);
        return nullptr;
    }
    // Looks for the lowest free block, so a block left by a closed pane is used again: with the
    // first and third taken, the second is chosen.
    int16_t base = 0;
    for (;; base = (int16_t)(base + kItemsParPane)) {
        Boolean prise = false;
        for (SDoc *p = GetMasterPane(pane); p && !prise; p = p->paneSuivante)
            prise = p->baseItems == base;
        if (!prise)
            break;
    }
    if (base >= nbItems)
        return nullptr;
    SDoc *nouvelle = AlloueDocument();
    if (!nouvelle)
        return nullptr;
    // The window's side of the record, then the pane's own copies.
    memcpy(nouvelle->cheminDossier, pane->cheminDossier, sizeof nouvelle->cheminDossier);
    nouvelle->volume = pane->volume;
    nouvelle->idDossier = pane->idDossier;
    nouvelle->typeDocument = pane->typeDocument;
    nouvelle->zoomFenetre = pane->zoomFenetre;
    nouvelle->optionAffichage = pane->optionAffichage;
    nouvelle->margeGauche = pane->margeGauche;
    nouvelle->bandeauEtat = pane->bandeauEtat;
    nouvelle->genre = pane->genre;
    nouvelle->idModele = pane->idModele;
    nouvelle->numeroFenetre = pane->numeroFenetre;
    // The dialog and its port are shared, not copied: all panes draw into the same window and are
    // told apart by baseItems.
    nouvelle->dialogue = pane->dialogue;
    nouvelle->portFenetre = pane->portFenetre;
    nouvelle->tickCreation = pane->tickCreation;
    nouvelle->lienDefilement = pane->lienDefilement;
    nouvelle->valeursPane[0] = 3;
    nouvelle->valeursPane[1] = -1;
    nouvelle->baseItems = (uint16_t)base;
    nouvelle->orientationPane = large ? 1 : 0;
    CopieEtatDocument(pane, nouvelle);
    // CopiePartitions has already freed its partial copies and the record isn't in the chain yet,
    // so freeing the record alone undoes the split.
    if (!CopiePartitions(pane, nouvelle)) {
        LibereDocumentNatif(nouvelle);
        return nullptr;
    }
    // Linked only once nothing more can fail, directly after the pane it was split from.
    nouvelle->masterPane = GetMasterPane(pane);
    nouvelle->paneSuivante = pane->paneSuivante;
    pane->paneSuivante = nouvelle;
    InstalleItemsPane(nouvelle);
    // The new pane takes the left or top half and the old one keeps the other: 0 to 100000 is cut
    // at 50000. Both halves use the same m, because EtireVoisin later finds neighbours by exactly
    // equal edges.
    LongRect source = pane->rectRelatif, haut = source;
    if (large) {
        const int32_t m = (int32_t)((float)source.left + (float)(source.right - source.left) * 0.5f);
        haut.right = m;
        source.left = m;
    } else {
        const int32_t m = (int32_t)((float)source.top + (float)(source.bottom - source.top) * 0.5f);
        haut.bottom = m;
        source.top = m;
    }
    SetRectRelatifPane(nouvelle, &haut);
    SetRectRelatifPane(pane, &source);
    RecalculePane(nouvelle);
    ActivePane(nouvelle);
    return nouvelle;
}

void FermePane(SDoc *pane)
{
    if (!pane)
        return;
    SDoc *active = GetActivePane(pane);
    SDoc *suivante = active->paneSuivante ? active->paneSuivante : GetMasterPane(active);
    DessineCurseurLecture(pane);
    ActivePane(suivante);
    // A lone pane is its own successor and is therefore still active here, so the last pane of a
    // window is not closed this way.
    if (GetActivePane(pane) == pane)
        return;
    // The space goes first to neighbours in the direction the pane was split, then in the other
    // direction if none fits there.
    if (!FusionnePane(pane, pane->orientationPane))
        FusionnePane(pane, pane->orientationPane ? 0 : 1);
}

static Boolean RectRelatifVide(const LongRect &r) { return r.right <= r.left || r.bottom <= r.top; }

// One neighbour of the remaining rectangle stretched over it; false when none.
static Boolean EtireVoisin(SDoc *pane, int16_t orientation, Boolean strict, LongRect *reste)
{
    // Orientation 1 looks left and right for a pane with the same top, any other value above and
    // below for one with the same left edge. In strict mode the opposite edge must match too, so
    // that one neighbour fills the whole side.
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante) {
        if (p == pane)
            continue;
        LongRect v = p->rectRelatif;
        Boolean etire = false, depuisAvant = false;
        if (orientation == 1) {
            if (v.top != reste->top || (strict && v.bottom != reste->bottom))
                continue;
            if (v.right == reste->left) {
                v.right = reste->right;
                etire = depuisAvant = true;
            } else if (v.left == reste->right) {
                v.left = reste->left;
                etire = true;
            }
        } else {
            if (v.left != reste->left || (strict && v.right != reste->right))
                continue;
            if (v.bottom == reste->top) {
                v.bottom = reste->bottom;
                etire = depuisAvant = true;
            } else if (v.top == reste->bottom) {
                v.top = reste->top;
                etire = true;
            }
        }
        if (!etire)
            continue;
        // A left or upper neighbour takes over the closed pane's orientation, which decides the
        // direction FermePane tries first and the corner image that DessineBoutonPane draws.
        if (depuisAvant)
            p->orientationPane = pane->orientationPane;
        SetRectRelatifPane(p, &v);
        // Only the part beside this neighbour is filled, so the remainder starts where the
        // neighbour ends. If a neighbour covers 0 to 50000 of a height of 100000, the next call
        // looks for one whose top is 50000.
        if (orientation == 1)
            reste->top = v.bottom;
        else
            reste->left = v.right;
        return true;
    }
    return false;
}

// Gives the pane's area to its neighbours, disposes of the pane and lays out the others. When no
// neighbour can grow it answers false and the pane stays; a pane with an empty area is simply
// disposed of.
Boolean FusionnePane(SDoc *pane, int16_t orientation)
{
    if (!pane)
        return false;
    SDoc *master = GetMasterPane(pane);
    GrafPtr ancien;
    GetPort(&ancien);
    SetPortDocument(master);
    if (!RectRelatifVide(pane->rectRelatif)) {
        Boolean fait = false;
        // The first pass accepts only a neighbour matching the full side; the second lets several
        // smaller ones share the area. Each pass starts again from the whole rectangle.
        for (int passe = 0; passe < 2; passe++) {
            LongRect reste = pane->rectRelatif;
            while (!RectRelatifVide(reste) && EtireVoisin(pane, orientation, passe == 0, &reste))
                fait = true;
            if (fait)
                break;
        }
        if (!fait) {
            _SetPort(ancien);
            return false;
        }
    }
    // Chosen before DisposePane frees the record: when the master goes, the next pane becomes the
    // head of the chain.
    SDoc *restante = pane == master ? master->paneSuivante : master;
    DisposePane(pane);
    // Every remaining pane laid out again over its area with its bars.
    for (SDoc *p = GetMasterPane(restante); p; p = p->paneSuivante) {
        Rect r;
        GetRectCorpsPane(p, &r);
        // The body rectangle leaves out the scroll bar strips, while PlacePane is given the area
        // with them, so 16 pixels go back on the bottom and on the bar side, which is the left in
        // right-to-left layout. A body of 300 by 200 is placed as 316 by 216.
        r.bottom = (int16_t)(r.bottom + 16);
        if (TeloIsRightToLeft())
            r.left = (int16_t)(r.left - 16);
        else
            r.right = (int16_t)(r.right + 16);
        PlacePane(p, &r);
    }
    _SetPort(ancien);
    return true;
}

static void LibereAscenseurs(SDoc *pane)
{
    DialogPtr dialogue = pane->dialogue;
    if (dialogue && !pane->fermeture) {
        // The bars are items of the window; hiding them is enough while the
        // window stays, the dialog disposes them with itself.
        for (int16_t i = 1; i <= kItemsParPane - 1; i++)
            HideDItem(dialogue, (int16_t)(pane->baseItems + i));
    }
    pane->ascenseurH = nullptr;
    pane->ascenseurV = nullptr;
}

// An ordinary pane is unlinked and freed with its copies. When the master goes while others
// remain, the next pane first inherits what belongs to the whole window, and only then is the old
// record freed.
void DisposePane(SDoc *pane)
{
    if (!pane)
        return;
    SDoc *master = GetMasterPane(pane);
    // The page overview must not go on showing a pane that goes away.
    EffaceDocumentPalettePage();
    LibereAscenseurs(pane);
    if (pane != master) {
        for (SDoc *p = master; p; p = p->paneSuivante)
            if (p->paneSuivante == pane) {
                p->paneSuivante = pane->paneSuivante;
                break;
            }
        // Must come before LibereDocumentNatif: it lets go of the shared instrument tables that
        // the remaining panes still use.
        LibereCopies(pane);
        LibereDocumentNatif(pane);
        return;
    }
    SDoc *suivante = pane->paneSuivante;
    if (suivante) {
        // The next pane's copies take over the instrument tables.
        for (int16_t i = 0; i < suivante->nbPartitions && i < pane->nbPartitions; i++) {
            // Copies are paired by their index in the two lists. The old master's pointers are
            // cleared so that freeing it leaves the tables to their new holder.
            PartitionHdl m = pane->listePartitions[i], c = suivante->listePartitions[i];
            if (!m || !c)
                continue;
            (*c)->instruments = (*m)->instruments;
            (*c)->nbInstruments = (*m)->nbInstruments;
            (*m)->instruments = nullptr;
            (*m)->nbInstruments = 0;
        }
        // The next pane becomes the document: undo units, window and list.
        suivante->masterPane = nullptr;
        suivante->indexAnnulation = pane->indexAnnulation;
        memcpy(suivante->unites, pane->unites, sizeof pane->unites);
        // The undo units were moved, not duplicated. Without this clearing, both records would
        // hold the same units when the old one is freed.
        memset(pane->unites, 0, sizeof pane->unites);
        for (SDoc *p = suivante->paneSuivante; p; p = p->paneSuivante)
            p->masterPane = suivante;
        // The window's reference and the window list still point to the old record, which is freed
        // just below, so both are redirected to the new master.
        if (pane->dialogue)
            SetWRefCon(GetDialogWindow(pane->dialogue), (intptr_t)suivante);
        RemplaceDocumentFenetre(pane, suivante);
    }
    LibereDocumentNatif(pane);
}

// ---------------------------------------------------------------------------
// Geometry

void MemoriseRectRelatifPane(SDoc *pane)
{
    if (!pane)
        return;
    Rect fenetre;
    GetRectFenetreDocument(pane, &fenetre);
    // 64-bit values keep the product of a coordinate and the scale from overflowing before the
    // division.
    const int64_t W = fenetre.right - fenetre.left, H = fenetre.bottom - fenetre.top;
    // A window without width or height would lead to a division by zero below.
    if (W == 0 || H == 0) {
        pane->rectRelatif = LongRect{0, kEchelleRectRelatif, 0, kEchelleRectRelatif};
        return;
    }
    const LongRect &c = pane->rectContenu;
    const Boolean droiteAGauche = TeloIsRightToLeft();
    // rectContenu leaves out the scroll bars, so their 16 pixels are added on the side where they
    // stand. The stored shares then cover the pane with its bars, as PlacePane expects.
    const int64_t gauche = droiteAGauche ? c.left - 16 : c.left;
    const int64_t droite = droiteAGauche ? c.right : c.right + 16;
    pane->rectRelatif.left = (int32_t)(gauche * kEchelleRectRelatif / W);
    pane->rectRelatif.right = (int32_t)(droite * kEchelleRectRelatif / W);
    pane->rectRelatif.top = (int32_t)((int64_t)c.top * kEchelleRectRelatif / H);
    pane->rectRelatif.bottom = (int32_t)(((int64_t)c.bottom + 16) * kEchelleRectRelatif / H);
}

static Rect RectFenetreDeRelatif(SDoc *pane)
{
    Rect fenetre;
    GetRectFenetreDocument(pane, &fenetre);
    const double W = fenetre.right - fenetre.left, H = fenetre.bottom - fenetre.top;
    const LongRect &f = pane->rectRelatif;
    Rect r;
    // Shares are hundred-thousandths of the window: 33333 in a window 800 wide gives 266. Two
    // panes with a common edge hold the same share and so land on the same pixel, without gap or
    // overlap.
    r.left = (int16_t)(fenetre.left + (int32_t)(f.left * W * 0.00001));
    r.right = (int16_t)(fenetre.left + (int32_t)(f.right * W * 0.00001));
    r.top = (int16_t)(fenetre.top + (int32_t)(f.top * H * 0.00001));
    r.bottom = (int16_t)(fenetre.top + (int32_t)(f.bottom * H * 0.00001));
    return r;
}

void SetRectRelatifPane(SDoc *pane, const LongRect *rect)
{
    if (!pane || !rect)
        return;
    pane->rectRelatif = *rect;
    const Rect r = RectFenetreDeRelatif(pane);
    PlacePane(pane, &r);
}

// Any pane of the window may be passed. The offscreen is the master's, but every pane's layout is
// marked invalid, so none goes on using what was cached.
void FermeOffscreenCacheDocument(SDoc *doc)
{
    SDoc *master = GetMasterPane(doc);
    if (!master)
        return;
    if (master->offscreenPane)
        LibereOffscreen(&master->offscreenPane);
    for (SDoc *p = master; p; p = p->paneSuivante)
        p->miseEnPageValide = 0;
}

void PlaceToutesPanes(SDoc *doc)
{
    // The shares don't change when the window does, so placing each pane again from them keeps the
    // proportions. The dialog is drawn once, after all panes are in place.
    for (SDoc *p = GetMasterPane(doc); p; p = p->paneSuivante) {
        const Rect r = RectFenetreDeRelatif(p);
        PlacePane(p, &r);
    }
    if (doc && doc->dialogue)
        DrawDialog(doc->dialogue);
}

// ---------------------------------------------------------------------------
// Linked scrolling

void SynchroniseAscenseursPanes(SDoc *pane)
{
    if (!pane || !pane->lienDefilement)
        return;
    const int32_t valeur = GetValeurAscenseurH(pane);
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante) {
        // The link is written to every pane, so one linked pane links the whole window. Panes in
        // page mode get the flag too but aren't scrolled.
        p->lienDefilement = 1;
        if (p == pane || FenetreEnModePage(p) || GetValeurAscenseurH(p) == valeur)
            continue;
        SetValeurAscenseurH(p, valeur);
        MetAJourFenetreDocument(p, 15);
    }
}

void DefilePanesEtRedessine(SDoc *pane, int16_t flags)
{
    if (!pane)
        return;
    // A pane in page mode redraws alone, so its own scroll position is not imposed on the others.
    if (!pane->lienDefilement || FenetreEnModePage(pane)) {
        RedessineFenetre(pane, flags);
        return;
    }
    SynchroniseAscenseursPanes(pane);
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante)
        if (!FenetreEnModePage(p))
            RedessineFenetre(p, flags);
}

void SetPanesLiees(SDoc *pane, Boolean liees)
{
    // The flags must be set before the synchronisation, which returns at once for a pane that
    // isn't linked.
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante)
        p->lienDefilement = liees ? 1 : 0;
    if (liees)
        SynchroniseAscenseursPanes(pane);
}

void EncadrePane(SDoc *pane)
{
    if (GetNbPanes(pane) < 2)
        return;
    SDoc *active = GetActivePane(pane);
    for (SDoc *p = GetMasterPane(pane); p; p = p->paneSuivante) {
        Rect r;
        GetRectCorpsPane(p, &r);
        PenSize(2, 2);
        if (p == active)
            RGBForeColor(&Prefs.CouleurSelectionRGB);
        else
            ForeColor(33);
        _FrameRect(&r);
    }
    // The pen and colour are reset so that later drawing in this port doesn't inherit the thick
    // pen or the selection colour.
    PenNormal();
    ForeColor(33);
}

// ---------------------------------------------------------------------------
// Items

void InstalleItemsPane(SDoc *pane)
{
    if (!pane || !pane->dialogue)
        return;
    CreeAscenseursPane(pane);
    DialogPtr dialogue = pane->dialogue;
    const int16_t base = (int16_t)pane->baseItems;
    int16_t type;
    Handle h;
    Rect r;
    // Each item is read first only to get its rectangle, which is passed back unchanged: the type
    // and the drawing procedure are what is being replaced.
    GetDItem(dialogue, (int16_t)(base + kItemVuePane), &type, &h, &r);
    SetDItem(dialogue, (int16_t)(base + kItemVuePane), userItem, (Handle)DessineVuePane, &r);
    GetDItem(dialogue, (int16_t)(base + kItemCoinPane), &type, &h, &r);
    SetDItem(dialogue, (int16_t)(base + kItemCoinPane), userItem, (Handle)DessineBoutonPane, &r);
    if (pane->genre == 0) {
        GetDItem(dialogue, (int16_t)(base + kItemBarrePane), &type, &h, &r);
        SetDItem(dialogue, (int16_t)(base + kItemBarrePane), userItem, (Handle)DessineItemEnTete, &r);
    }
}

static SDoc *PaneDuItem(WindowRecord *window, int16_t *item)
{
    SDoc *doc = GetDocumentFromWindow(window);
    return doc ? GetPaneDeItem(doc, item) : nullptr;
}

void DessineVuePane(WindowRecord *window, int16_t item)
{
    // From here on item is the number within the pane, so it can be compared with the kItem
    // constants whichever pane it belongs to.
    SDoc *pane = PaneDuItem(window, &item);
    if (!pane || item != kItemVuePane)
        return;
    Rect corps, r;
    GetRectCorpsPane(pane, &corps);
    // Only the part of the body inside the clip region's bounding box is redrawn. With no clip
    // region the whole body is, and when the two don't meet nothing is drawn.
    RgnHandle clip = window->port.clipRgn;
    if (clip && *clip)
        SectRect(&(*clip)->rgnBBox, &corps, &r);
    else
        r = corps;
    if (EmptyRect(&r))
        return;
    RedessineRect(pane, &r);
    DessineSeparateurEnTete(pane, &corps);
}

void DessineBoutonPane(WindowRecord *window, int16_t item)
{
    SDoc *pane = PaneDuItem(window, &item);
    if (!pane || item != kItemCoinPane || !pane->dialogue)
        return;
    // PaneDuItem made the number relative to the pane, while the dialog calls need the window-wide
    // one, so the base is added back.
    const int16_t n = (int16_t)(pane->baseItems + kItemCoinPane);
    if (EstMasterPane(pane)) {
        DessineBoiteAgrandir(pane->dialogue, n);
        return;
    }
    Rect r;
    TeloGetDialogItemRect(pane->dialogue, n, &r);
    DessineImageId(&r, pane->orientationPane ? 380 : 381, true);
}

// ---------------------------------------------------------------------------
// Content click

void ClicDansDocument(WindowPtr fenetre, EventRecord *event, int16_t *item, Boolean *fin)
{
    if (!fenetre || !event)
        return;
    WindowPtr devant = GetFrontNonPaletteWindow();
    SDoc *doc = GetDocumentFromWindow(fenetre);
    SDoc *docDevant = devant ? GetDocumentFromWindow(devant) : nullptr;
    // An auxiliary editor in front keeps the score windows from clicks.
    if (docDevant && docDevant->genre != 0 && doc && doc->genre == 0)
        return;
    const Boolean palette = fenetre->windowClass == kFloatingWindowClass;
    const Boolean auxiliaire = doc && doc->genre != 0;
    Boolean amenee = false;
    // A window behind is brought forward unless it is a palette, or the caller passed item for a
    // window that isn't an auxiliary editor. amenee remembers this, so that the same press doesn't
    // also act on the score.
    if (fenetre != devant && !(item && !auxiliaire) && !palette) {
        SelectFenetreEtPalettes(fenetre);
        amenee = true;
    }
    DialogPtr dialogue = GetDialogFromWindow(fenetre);
    if (!dialogue)
        return;
    if (IsFenetreNavigateurVantrel(fenetre)) {
        CliqueNavigateurVantrel(event);
        return;
    }
    if (IsFenetreJukebox(fenetre)) {
        ClicFenetreJukebox(event);
        return;
    }
    int16_t n = 0;
    if (palette) {
        // A palette gets every press, the drag area (item 0 or 1) included.
        GrafPtr ancien;
        GetPort(&ancien);
        // GlobalToLocal works in the current port, so the palette's port is set for the conversion
        // and the previous one restored before the click is handled. FindDItem counts from 0 and
        // gives -1 for none, hence the + 1: a press outside the items arrives as 0.
        _SetPort(GetDialogPort(dialogue));
        Point local = event->where;
        GlobalToLocal(&local);
        _SetPort(ancien);
        ClicDansPalette(dialogue, (int16_t)(FindDItem(dialogue, local) + 1), 1, event);
        return;
    }
    if (!SuiviClicDialogue(dialogue, event, &n))
        return;
    if (item)
        *item = n;
    if (IsFenetreVideo(fenetre)) {
        // A press that only brought the video window forward is ignored, except in the video area
        // itself, where it acts at once.
        if (!amenee || n == kItemZoneVideo)
            ClicFenetreVideo(n, event->where);
        return;
    }
    if (IsFenetreRechercheAide(fenetre)) {
        // The query field places its caret and selection itself.
        if (n == kItemRequeteAide) {
            DialogPtr quel = nullptr;
            int16_t champ = 0;
            DialogSelect(event, &quel, &champ);
        } else {
            ClicRechercheAide(n, event->where);
        }
        return;
    }
    // These two items of an auxiliary editor only report the end to the caller through fin;
    // closing is left to the caller.
    if (auxiliaire && (n == 5 || n == 6)) {
        if (fin)
            *fin = 1;
        return;
    }
    if (doc && !amenee && n != 0) {
        GrafPtr ancien;
        GetPort(&ancien);
        // The dialog's port stays set during the click, unlike for palettes, and is restored
        // afterwards. The master is passed whichever pane was hit, along with the point in the
        // window's coordinates.
        _SetPort(GetDialogPort(dialogue));
        Point local = event->where;
        GlobalToLocal(&local);
        ClicObjetPartition(GetMasterPane(doc), local);
        _SetPort(ancien);
    }
    return;
}
