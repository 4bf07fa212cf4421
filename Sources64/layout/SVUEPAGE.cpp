// View modes, display scale and screen calibration.
#include "SVUEPAGE.h"
#include "BreHitPortee.h"
#include "ParametresMiseEnPage.h"
#include "BreAccesPortee.h"
#include "SEDITMEP.h"
#include "BrePotard.h"

#include "BREPOBJ.h"
#include "BreGeometriePortee.h"
#include "BreEnTete.h"
#include "TeloTypes.h"
#include "BrePaletteModePage.h"
#include "BrePaletteEdite.h"
#include "BrePanes.h"
#include "Controls.h"
#include "SSELECT.h"
#include "BreClavierEtat.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreFenetre.h"
#include "BreFenetre.h"
#include "BreMenus.h"
#include "BrePlayKit.h"
#include "BreStyles.h"
#include "ColorManager.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "TextState.h"
#include "UTFText.h"
#include "Appearance.h"
#include "UnicodeInput.h"
#include "CompatAccessors.h"
#include "Portees.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "SRESOLUT.h"
#include "SDESPAGE.h"
#include "Dialogs.h"
#include "DialoguesNoms.h"
#include "PremiereMesurePage.h"
#include "SDESSIN.h"
#include "SCONTENU.h"
#include "BreDocument.h"
#include "SPOSITIO.h"
#include "BreLongRect.h"
#include "ArithmetiqueMesures.h"
#include "Preferences.h"
#include "TempsElements.h"
#include "Shapes.h"
#include "VuePartition.h"
#include "VuesDocument.h"
#include "TypesPortees.h"
#include "BreBandes.h"
#include "TablesMesures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Computes the scales, page positions and scroll ranges of the page and layout views, switches a
// score between views, and finds what lies under the mouse. PlacePagesCanevas lays papers out in
// canvas units; PlacePagesFenetre then turns them into the window rectangles that clipping and hit
// tests read, so those depend on a placement made at the current scroll values. It also sets each
// page's montree flag, which tells many searches which pages to skip. Scroll values live in one
// record per pane, while the screen resolution is a single static shared by all scores.
static int16_t sDpiEcran = 72;
static Boolean sOptionAffichageGlobale = true;

static const double kUnSur72 = 1.0 / 72.0;
// This is 1/72 squared, used where both the staff size and the resolution are divided by 72. A
// size of 72 at 96 dpi gives 96 * 72 / 5184, or 1.33.
static const double kUnSur5184 = 1.0 / 5184.0;

uint32_t GetModeAffichage(PartitionHdl partition) { return partition ? (*partition)->modeAffichage : 0; }

Boolean EstModePage(PartitionHdl partition) { return GetModeAffichage(partition) == kVuePage; }

Boolean EstModeDeroulant(PartitionHdl partition)
{
    uint32_t mode = GetModeAffichage(partition);
    return mode == kVueMiseEnPage || mode == kVueMiseEnPageSource;
}

static PartitionHdl PartitionDe(SDoc *doc) { return doc ? doc->partitionCourante : nullptr; }

// The window zoom of the page modes: the scale of the document's main page
// format, the one its pages are laid out at.
static float ZoomFenetreDefaut(SDoc *doc)
{
    const ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    // A missing, infinite or not-a-number scale, or one below 0.1, falls back to 1, so the
    // divisions and sizes based on the zoom stay usable.
    return r && std::isfinite(r->echelle) && r->echelle >= 0.1f ? r->echelle : 1.0f;
}

Boolean FenetreEnModePage(SDoc *doc) { return PartitionDe(doc) && EstModePage(PartitionDe(doc)); }

Boolean FenetreEnModeDeroulant(SDoc *doc) { return PartitionDe(doc) && EstModeDeroulant(PartitionDe(doc)); }

// The global switch comes first and turns the option off for all scores. The normal view then
// always has it on, and the other views follow the pane's own flag, or have it on when the score
// has no pane.
Boolean OptionAffichageDocument(PartitionHdl partition)
{
    if (!sOptionAffichageGlobale)
        return false;
    if (!partition || GetModeAffichage(partition) == kVueNormale)
        return true;
    SDoc *doc = DocumentPane((*partition)->document);
    return doc ? doc->optionAffichage != 0 : true;
}

// Returns the previous state, so that a caller can turn the option off for one operation and put
// it back afterwards.
Boolean SetOptionAffichageGlobale(Boolean actif)
{
    Boolean avant = sOptionAffichageGlobale;
    sOptionAffichageGlobale = actif;
    return avant;
}

static double ResolutionMiseEnPage(PartitionHdl partition)
{
    return partition ? (double)(*partition)->resolutionMiseEnPage : 0.0;
}

// Pixels per inch of each view: fixed at 72 in the normal view, the calibrated screen value in the
// page view, and the score's stored resolution in the two layout views. An unknown mode gives 0.
float GetDpiModeAffichage(PartitionHdl partition)
{
    switch (GetModeAffichage(partition)) {
    case kVueNormale: return 72.0f;
    case kVuePage: return (float)sDpiEcran;
    case kVueMiseEnPage:
    case kVueMiseEnPageSource: return (float)ResolutionMiseEnPage(partition);
    default: return 0.0f;
    }
}

// The staff size as displayed, before any window zoom. A size of 48 stays 48 in the normal view
// and becomes 64 in the page view at 96 dpi.
float GetEchelleAffichage(PartitionHdl partition)
{
    double taille = GetTaillePorteePartition(partition);
    switch (GetModeAffichage(partition)) {
    case kVueNormale: return (float)taille;
    case kVuePage: return (float)(GetDpiModeAffichage(partition) * taille * kUnSur72);
    case kVueMiseEnPage:
    case kVueMiseEnPageSource: return (float)(ResolutionMiseEnPage(partition) * taille * kUnSur72);
    default: return 0.0f;
    }
}

// The factor from page layout units to window pixels, with staff size and window zoom included. In
// the page view a size of 72, a zoom of 1.5 and 96 dpi give 2. The layout views depend on their
// stored resolution alone and ignore the window zoom.
float GetZoomFenetre(SDoc *doc)
{
    PartitionHdl partition = PartitionDe(doc);
    // Without a window the score is seen at its own size.
    if (!partition)
        return 1.0f;
    double taille = GetTaillePorteePartition(partition), zoom = doc->zoomFenetre;
    switch (GetModeAffichage(partition)) {
    case kVueNormale: return (float)(taille * zoom * 72.0 * kUnSur5184);
    case kVuePage: return (float)(taille * zoom * GetDpiModeAffichage(partition) * kUnSur5184);
    case kVueMiseEnPage:
    case kVueMiseEnPageSource: return (float)(ResolutionMiseEnPage(partition) * kUnSur72);
    default: return 0.0f;
    }
}

// Like GetZoomFenetre but without the staff size, so it tells how much the window itself
// magnifies. A pane without a score gives 0 here, where GetZoomFenetre gives 1.
float GetZoomEcranFenetre(SDoc *doc)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition)
        return 0.0f;
    switch (GetModeAffichage(partition)) {
    case kVueNormale: return doc->zoomFenetre;
    case kVuePage: return (float)(GetDpiModeAffichage(partition) * doc->zoomFenetre * kUnSur72);
    case kVueMiseEnPage:
    case kVueMiseEnPageSource: return (float)(ResolutionMiseEnPage(partition) * kUnSur72);
    default: return 0.0f;
    }
}

// Differs from GetZoomEcranFenetre in the normal view and without a score: both give 1 here, so
// the window zoom counts only in the page view.
float GetZoomModePageFenetre(SDoc *doc)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition)
        return 1.0f;
    switch (GetModeAffichage(partition)) {
    case kVuePage: return (float)(GetDpiModeAffichage(partition) * doc->zoomFenetre * kUnSur72);
    case kVueMiseEnPage:
    case kVueMiseEnPageSource: return (float)(ResolutionMiseEnPage(partition) * kUnSur72);
    default: return 1.0f;
    }
}

// Sets any of the four modes; versNormale tells a request for the normal
// view, which leaves a page or layout mode and puts its view back.
static void AppliqueModeAffichage(PartitionHdl partition, uint32_t demande, Boolean versNormale)
{
    SDoc *doc = DocumentPane((*partition)->document);
    uint32_t ancien = (*partition)->modeAffichage;
    Boolean menus = false;
    if (ancien != kVueNormale && versNormale) {
        if (doc) {
            // The current view is remembered before view -1 replaces it; entering a page or layout
            // mode from the normal view selects the remembered one again.
            doc->vuePageMemorisee = doc->vueCourante;
            SelectionneVue(doc, -1, false);
        }
        MarqueMiseAJourPartition(partition, kMajLayout);
        (*partition)->modeAffichage = demande;
        menus = true;
    } else {
        (*partition)->modeAffichage = demande;
        if (demande != ancien)
            MarqueMiseAJourPartition(partition, kMajLayout);
        if (ancien == kVueNormale && demande != kVueNormale) {
            if (doc)
                SelectionneVue(doc, doc->vuePageMemorisee, false);
            menus = true;
        }
    }
    if (demande == kVueNormale) {
        // The normal view takes its zoom from the score's own staff size. The other modes start
        // from a fixed 72 and apply their scale through the zoom factor set below.
        SetZoomPartition(partition, (float)(*partition)->taillePorteeNormale);
    } else {
        SetZoomPartition(partition, 72.0f);
        if (doc)
            doc->zoomFenetre = ZoomFenetreDefaut(doc);
        // A page view at 144 dpi with a window zoom of 0.5 gets a factor of 1. The window zoom was
        // reset just above, so this uses the page format's scale and not the zoom the pane had
        // before.
        float facteur = demande == kVuePage ? (float)(sDpiEcran * (doc ? doc->zoomFenetre : 1.0f) * kUnSur72)
                                                : (float)(ResolutionMiseEnPage(partition) * kUnSur72);
        SetFacteurZoomPartition(partition, facteur);
    }
    // The staves are measured again once the zoom and its factor are both set, since their
    // geometry follows them.
    RecalculeGeometriePortees(partition);
    if (menus)
        MetAJourMenus();
}

void SetModeAffichage(PartitionHdl partition, uint32_t demande)
{
    if (!partition)
        return;
    // This operation never enters page view: a score is in it when a
    // document or an import stored it, or through the view-mode command.
    if (demande == kVuePage)
        demande = kVueNormale;
    AppliqueModeAffichage(partition, demande, demande == kVueNormale);
}

// Applies the current mode again, for instance after its resolution changed. A score in page view
// is left alone, because SetModeAffichage would turn that mode into the normal view.
void ReappliqueModeAffichage(PartitionHdl partition)
{
    if (partition && GetModeAffichage(partition) != kVuePage)
        SetModeAffichage(partition, GetModeAffichage(partition));
}

// The normal view's scroll values, kept while the pane shows its pages.
static void GardeAscenseursNormaux(SDoc *doc)
{
    EtatVuePage *etat = GetEtatVuePage(doc);
    if (!etat)
        return;
    // The horizontal value is kept in the pane itself, while the vertical one has to be read from
    // its control, with 0 for a pane that has none.
    etat->normaleH = doc->valeurAscenseurH;
    etat->normaleV = doc->ascenseurV ? GetControl32BitValue(doc->ascenseurV) : 0;
}

static void RendAscenseursNormaux(SDoc *doc)
{
    EtatVuePage *etat = GetEtatVuePage(doc);
    if (!etat)
        return;
    MetAJourAscenseursPanes(doc->partitionCourante);
    if (doc->ascenseurH)
        SetControl32BitValue(doc->ascenseurH, etat->normaleH);
    SetValeurAscenseurH(doc, etat->normaleH);
    if (doc->ascenseurV)
        SetControl32BitValue(doc->ascenseurV, etat->normaleV);
    MetAJourAscenseursPanes(doc->partitionCourante);
}

// Switches between the normal view and the page view; a score in a layout view goes to the normal
// view. Playback is suspended from before the mode changes until the window has been redrawn.
void BasculeModeAffichage(SDoc *doc)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition)
        return;
    SuspendLecture(partition);
    const Boolean versPage = GetModeAffichage(partition) == kVueNormale;
    if (versPage) {
        // The scroll values are saved before the mode changes, while they still belong to the
        // normal view.
        GardeAscenseursNormaux(doc);
        AppliqueModeAffichage(partition, kVuePage, false);
    } else {
        SetModeAffichage(partition, kVueNormale);
    }
    const int16_t porteeSelection = (int16_t)(*partition)->selection.top;
    // A start of -2, used for the start of the score, becomes 0, since the scrolling takes an
    // unsigned time.
    const uint32_t debutSelection = (*partition)->selection.left >= 0 ? (uint32_t)(*partition)->selection.left : 0;
    MarqueMiseAJourPartition(partition, kMajTablesVues);
    if (versPage) {
        // The pages of the layout are made now, so that the window has
        // something to show at once, and the view starts at the first page.
        GetNbPages(partition);
        PlacePagesCanevas(doc);
        EtatVuePage *etat = GetEtatVuePage(doc);
        if (etat) {
            etat->valeurH = 0;
            etat->valeurV = 0;
        }
        MetAJourAscenseursModePage(doc);
    } else if (doc->ascenseurH || doc->ascenseurV) {
        RendAscenseursNormaux(doc);
    }
    // The window fits the document (the pages, or the staves) when it has
    // one pane; the panes of a split window share it as they are.
    SDoc *maitre = GetMasterPane(doc);
    if (GetNbPanes(maitre) == 1)
        AjusteTailleFenetreDocument(maitre);
    else
        PlaceToutesPanes(maitre);
    MetAJourFenetreDocument(doc, 15);
    ReprendLecture(partition);
    // Going back to the normal view, the selection is brought into sight last, when the window has
    // its final size. The staff number is checked because the stored selection may name a staff
    // the score does not have.
    if (!versPage && porteeSelection >= 0 && porteeSelection < (*partition)->nbPortees)
        DefileVersObjet(doc, porteeSelection, debutSelection);
    MetAJourTitreDocument(doc);
    MetAJourPaletteModePage();
    MetAJourPaletteEdite();
    MetAJourMenus();
    MarqueDocumentModifie(doc, 0);
}

// Puts the window zoom back to the page format's scale. The normal view is excluded, so its own
// zoom is not disturbed.
void ReinitialiseZoomModePage(SDoc *doc)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition || GetModeAffichage(partition) == kVueNormale)
        return;
    doc->zoomFenetre = ZoomFenetreDefaut(doc);
}

// Rebuilds bar table 1 as a copy of table 3 scaled by the window zoom. Table 3 stays untouched, so
// repeated zooms do not pile up rounding errors.
void RecalculeTableMesuresModePage(SDoc *doc)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition)
        return;
    float facteur = GetZoomFenetre(doc);
    Handle *tables = (*partition)->tablesMesures;
    if (tables[1]) {
        // The slot is cleared along with the old table, so that an early return below leaves no
        // pointer to freed memory.
        DisposeHandle(tables[1]);
        (*partition)->tablesMesures[1] = nullptr;
    }
    Handle source = (*partition)->tablesMesures[3];
    if (!source)
        return;
    Handle copie = NewHandleMem(GetTailleHandle(source), TELO_FOURCC('e', 'c', 'M', 'P'));
    if (!copie)
        return;
    // The source is reached through its handle again, because the allocation above may have moved
    // its block.
    memcpy(*copie, *(*partition)->tablesMesures[3], (size_t)GetTailleHandle(copie));
    (*partition)->tablesMesures[1] = copie;
    RedimensionneTabEltMesure(partition, copie, facteur);
}

// The score's page layout goes stale and the whole content of the window
// is drawn again: without the redraw a change made through a dialog (a
// clef change put in by the clef tool, say) stayed unseen until something
// else redrew the window.
void MarqueModifieEtRedessine(SDoc *doc)
{
    PartitionHdl partition = PartitionDe(doc);
    if (partition)
        MarqueMiseAJourPartition(partition, kMajTablesVues);
    MetAJourFenetreDocument(doc, 15);
}

// Screen calibration --------------------------------------------------------

int16_t GetDpiEcran(void) { return sDpiEcran; }

void SetDpiEcran(int16_t dpi) { sDpiEcran = dpi; }

// Takes the resolution read from storage; a value below 10, including 0 or a negative one, counts
// as unset and becomes 72. Without this limit the page scales could be zero or negative.
void LitDpiEcran(int16_t stocke) { sDpiEcran = stocke < 10 ? 72 : stocke; }

// One scale of the ruler: a line at y, ticks every pas from one step in,
// each labelled with its count from the ruler's edge.
static void DessineEchelle(const Rect &r, float pas, int16_t y, int16_t ligneTexte, const char *format)
{
    _MoveTo(r.left, y);
    _LineTo(r.right, y);
    // Written as a negated comparison so that a not-a-number step is refused too. A step of 0
    // would never bring x to the right edge.
    if (!(pas > 0.5f))
        return;
    int32_t numero = 1;
    // x stays a float and is cut to a pixel for each tick alone, so fractional steps do not drift.
    // A step of 37.8 puts ticks at 37, 75 and 113 from an edge at 0.
    for (float x = r.left + pas; x < r.right; x += pas, numero++) {
        char texte[32];
        snprintf(texte, sizeof texte, format, (double)numero);
        int16_t h = (int16_t)x;
        _MoveTo(h, y);
        _LineTo(h, (int16_t)(y - 6));
        int16_t largeur = StringWidth(texte);
        // The label is centred on its tick: a text 20 pixels wide at tick 100 starts at 90.
        _MoveTo((int16_t)(h - largeur / 2), ligneTexte);
        DrawString(texte);
    }
}

enum { kDialogueCalibration = 1138, kItemCurseurDpi = 3, kItemRegle = 4 };

// Draws a centimetre scale and an inch scale at the current screen resolution, to be compared with
// a real ruler. It clears the item's box first, so it serves both for the dialog's drawing and for
// repeated calls while the slider moves.
void DessineRegleCalibration(DialogPtr dialogue, int16_t item)
{
    if (!dialogue)
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    if (EmptyRect(&r))
        return;
    // The clip is saved because drawing is limited to the ruler's box, and the rest of the dialog
    // needs the earlier clip afterwards.
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    BackColor(kTeloWhiteColor);
    EraseRect(&r);
    ForeColor(kTeloBlackColor);
    _FrameRect(&r);
    ClipRect(&r);
    TextFont(GetPoliceStandard(0));
    TextSize(9.0f);
    TextFace(0);
    // One centimetre is 0.3937 inch, so at 96 dpi its ticks are about 37.8 pixels apart, while the
    // inch scale below has them 96 apart.
    DessineEchelle(r, (float)(sDpiEcran * 0.39370078740157477), (int16_t)(r.top + 20), (int16_t)(r.top + 10),
                   "%1.0f cm");
    DessineEchelle(r, (float)sDpiEcran, (int16_t)(r.top + 52), (int16_t)(r.top + 42), "%1.0f \"");
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
}

// The ruler follows the slider while it moves, in the dialog's own port.
void ActionCurseurDpiEcran(ControlHandle controle, int16_t partie)
{
    (void)partie;
    if (!controle || !*controle)
        return;
    // The shared resolution changes at once, before the dialog is confirmed;
    // DialogueCalibrationEcran puts the old value back on cancel.
    sDpiEcran = (int16_t)GetControl32BitValue(controle);
    DialogPtr dialogue = (*controle)->contrlOwner;
    if (!dialogue)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    DessineRegleCalibration(dialogue, kItemRegle);
    _SetPort(avant);
}

// Runs the calibration dialog and returns true when item 1 closed it. The slider writes straight
// into the shared resolution, so the value from before is kept here and put back for any other
// outcome.
Boolean DialogueCalibrationEcran(void)
{
    const int16_t avant = sDpiEcran;
    ContexteDialogue contexte;
    if (!OuvreDialogue(kDialogueCalibration, 2, false, false, true, &contexte))
        return false;
    DialogPtr dialogue = contexte.dialogue;
    SetDialogCancelItem(dialogue, 2);
    ControlHandle curseur = InstallePotardItem(dialogue, kItemCurseurDpi, sDpiEcran);
    if (curseur)
        SetControlAction(curseur, ActionCurseurDpiEcran);
    DefAfficheItem(dialogue, kItemRegle, DessineRegleCalibration);
    int16_t item = kItemAucun;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        // A drag of the thumb moves the value without the action procedure.
        if (item == kItemCurseurDpi && curseur)
            ActionCurseurDpiEcran(curseur, kControlIndicatorPart);
    } while (item != 1 && item != 2);
    // Confirming only saves the preferences, as the new resolution is already in place.
    if (item == 1)
        SauvePreferences();
    else
        sDpiEcran = avant;
    FermeDialogue(&contexte);
    return item == 1;
}

// Page view: placement ------------------------------------------------------

// The page-view records of the panes, beside the panes until the pane
// record carries them: a fixed set of slots, the oldest reused when all are
// taken.
struct EtatVuePageDocument {
    SDoc *doc;
    // Set when the slot is taken and not on later lookups, so the oldest slot is the one assigned
    // first, not the one least recently used.
    uint32_t age;
    EtatVuePage etat;
};
enum { kNbEtatsVuePage = 32 };
static EtatVuePageDocument sEtatsVuePage[kNbEtatsVuePage];
static uint32_t sAgeEtatsVuePage;

// Finds the pane's page-view record or starts a new one, so the result is null only for a null
// pane. The pointer leads into a fixed table: it should not be kept, because its slot can be given
// to another pane.
EtatVuePage *GetEtatVuePage(SDoc *doc)
{
    if (!doc)
        return nullptr;
    for (EtatVuePageDocument &e : sEtatsVuePage)
        if (e.doc == doc)
            return &e.etat;
    EtatVuePageDocument *e = &sEtatsVuePage[0];
    for (EtatVuePageDocument &c : sEtatsVuePage) {
        // A free slot is taken at once; otherwise the loop ends with the slot of lowest age, whose
        // pane loses its scroll values.
        if (!c.doc) {
            e = &c;
            break;
        }
        if (c.age < e->age)
            e = &c;
    }
    memset(e, 0, sizeof *e);
    e->doc = doc;
    e->age = ++sAgeEtatsVuePage;
    // A new record gets a unit of 1, since scroll values are divided by it before any placement
    // has set it.
    e->etat.uniteH = 1.0f;
    e->etat.avecAscenseurH = 1;
    return &e->etat;
}

// Frees the slot of a pane that goes away. Records are found by the pane's address, so without
// this a new pane allocated at the same place would inherit old scroll values.
void OublieEtatVuePage(SDoc *doc)
{
    for (EtatVuePageDocument &e : sEtatsVuePage)
        if (e.doc == doc && doc)
            e.doc = nullptr;
}

// The canvas gap between pages, and around the canvas.
enum { kEcartPages = 24 };

// Gives the pane's score and page count together, and true only when there is at least one page.
// Both outputs are set in either case, with a count of 0 when there is no score.
static Boolean PagesDe(SDoc *doc, PartitionHdl *partition, int16_t *n)
{
    *partition = PartitionDe(doc);
    *n = *partition ? GetNbPages(*partition) : 0;
    return *n > 0;
}

// Lays the pages out on the canvas in unscaled units, before scrolling: one column, one row, or
// facing pairs, as the preferences and the pane ask. In the other modes the pages all get the same
// place, because nothing advances between them.
void PlacePagesCanevas(SDoc *doc)
{
    PartitionHdl partition;
    int16_t n;
    EtatVuePage *etat = GetEtatVuePage(doc);
    if (!etat || !PagesDe(doc, &partition, &n))
        return;
    const Boolean modePage = GetModeAffichage(partition) == kVuePage;
    // The desk's gap around the canvas, at the resolution the pages are
    // drawn at on screen, whatever resolution the caller last set: the
    // canvas placed by a zoom command and the one placed by the drawing
    // after it agree.
    int32_t ecart0 = 0;
    if (modePage) {
        const int16_t resolutionAvant = GetResolution();
        // Staff size 72 on a 96 dpi screen gives 96. The value is kept between 1 and 32767, since
        // the resolution is a 16-bit number and the gap is converted back through it.
        const int32_t resolutionPages = GetTaillePorteePartition(partition) * sDpiEcran / 72;
        SetResolution((int16_t)std::clamp<int32_t>(resolutionPages, 1, 32767));
        ecart0 = EchelleResolutionInverse(kEcartPages);
        SetResolution(resolutionAvant);
    }
    Rect papier, page;
    GetRectPapierDocument(doc, &papier);
    GetRectPageDocument(doc, &page);
    const int32_t lp = papier.right - papier.left, hp = papier.bottom - papier.top;
    const int32_t l = page.right - page.left, h = page.bottom - page.top;
    // The printable page sits at a fixed offset inside its paper, the same for each page.
    const int32_t dx = page.left - papier.left, dy = page.top - papier.top;
    int32_t x = ecart0, y = ecart0;
    for (int16_t i = 0; i < n; i++) {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
        LongSetRect(&p->papierVue, x, y, x + lp, y + hp);
        LongSetRect(&p->pageVue, x + dx, y + dy, x + dx + l, y + dy + h);
        if (!modePage)
            continue;
        if (Prefs.PageModeVertical) {
            y += hp + kEcartPages;
            x = ecart0;
        } else if (!etat->pagesEnRegard) {
            x += lp + kEcartPages;
        } else {
            x += lp;
            // The gap follows the right-hand page of a pair. Normally it comes after pages with
            // index 1, 3 and 5, giving pairs 0-1 and 2-3; with the first page on the right it
            // comes after 0, 2 and 4, so page 0 stands alone and 1-2 form a pair.
            if ((i + (etat->premiereADroite ? 1 : 0)) % 2 != 0)
                x += kEcartPages;
        }
    }
    // The unit makes the horizontal range fit in 16 bits: a canvas 65534 wide gives 2, so one
    // scroll step moves two canvas units. A narrower canvas keeps a unit of 1.
    const float unite = (float)x / 32767.0f;
    etat->uniteH = unite > 1.0f ? unite : 1.0f;
}

// The right and bottom ends of the canvas, including a gap after the last page. It reads the first
// and last papers alone, so PlacePagesCanevas must have placed them for the current zoom and
// arrangement.
void GetEtendueCanevasPages(SDoc *doc, LongRect *etendue)
{
    LongSetRect(etendue, 0, 0, 0, 0);
    PartitionHdl partition;
    int16_t n;
    if (!PagesDe(doc, &partition, &n))
        return;
    const PageMiseEnPage *premiere = GetPageMiseEnPage(partition, 0);
    const PageMiseEnPage *derniere = GetPageMiseEnPage(partition, (int16_t)(n - 1));
    if (Prefs.PageModeVertical) {
        etendue->right = premiere->papierVue.right + kEcartPages;
        etendue->bottom = derniere->papierVue.bottom + kEcartPages;
    } else {
        etendue->right = derniere->papierVue.right + kEcartPages;
        etendue->bottom = premiere->papierVue.bottom + kEcartPages;
    }
}

void GetTaillePagesDocument(SDoc *doc, LongRect *etendue)
{
    // The pages are placed anew first, so the extent does not come from an earlier zoom or
    // arrangement.
    if (GetNbPages(PartitionDe(doc)) > 0)
        PlacePagesCanevas(doc);
    GetEtendueCanevasPages(doc, etendue);
}

// The staves' geometry as it was saved, and the normal view's header column
// that follows their header widths.
static void RestaureGeometrie(PartitionHdl partition, Handle geometrie)
{
    RestaureGeometriePortees(partition, geometrie);
    MetAJourLargeurEntetePartition(partition);
}

// The staves' geometry at the score's display resolution, which becomes
// the current one: line spacing, heights and the head width the stems are
// placed by, each from its staff kind's measures.
static void GeometrieAResolution(PartitionHdl partition)
{
    RecalculeGeometriePortees(partition);
    SetResolutionPartition(partition);
}

// Puts the staves at the page content's scale and returns their former geometry, to be handed to
// QuitteEchelleContenuPage. A null result means that nothing was changed: the score is not in page
// view, or the geometry could not be saved.
Handle PrendEchelleContenuPage(SDoc *doc)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition || GetModeAffichage(partition) != kVuePage)
        return nullptr;
    Handle sauve = SauveGeometriePortees(partition);
    if (!sauve)
        return nullptr;
    // The factor is relative to the staff size: a window factor of 1.5 with a staff size of 48
    // gives 1.5 * 72 / 48, or 2.25.
    SetFacteurZoomPartition(partition, GetZoomFenetre(doc) * 72.0f / (float)GetTaillePorteePartition(partition));
    // The staves' measures are taken at the resolution they are drawn at.
    GeometrieAResolution(partition);
    return sauve;
}

// Puts back what PrendEchelleContenuPage saved. A null handle is ignored, so the two calls can be
// paired without testing the first one's result.
void QuitteEchelleContenuPage(SDoc *doc, Handle sauve)
{
    if (sauve)
        RestaureGeometrie(PartitionDe(doc), sauve);
}

// The integer factor of the scroll-bar sizes; 0 outside the page modes.
static int32_t FacteurAscenseurs(SDoc *doc)
{
    PartitionHdl partition = PartitionDe(doc);
    const uint32_t mode = GetModeAffichage(partition);
    if (!partition || mode < kVuePage || mode > kVueMiseEnPageSource)
        return 0;
    // Window pixels times 72 over this factor give canvas units: with a factor of 96, 800 pixels
    // show 600 units. The cut to an integer can give 0, which is why the callers stop below 1
    // before dividing.
    return (int32_t)(GetDpiModeAffichage(partition) * GetTaillePorteePartition(partition) / 72.0f);
}

static void RectContenuPane(SDoc *doc, Rect *r)
{
    LongRect l;
    GetRectContenuFenetre(doc, 0, &l);
    LongRectToRect(&l, r);
}

// Sets the range, value and thumb size of the horizontal bar from the canvas extent and the pane's
// width. The numbers are kept in the pane's record as well, so a pane without a horizontal bar
// still has its limits.
void MetAJourAscenseurHModePage(SDoc *doc)
{
    EtatVuePage *etat = GetEtatVuePage(doc);
    const int32_t f = FacteurAscenseurs(doc);
    if (!etat || f < 1)
        return;
    Rect contenu;
    RectContenuPane(doc, &contenu);
    LongRect etendue;
    GetEtendueCanevasPages(doc, &etendue);
    const int32_t visible = (contenu.right - contenu.left) * 72 / f;
    // The canvas width beyond the visible part, in scroll units. An extent of 2000 with 600
    // visible gives 1400 at a unit of 1 and 700 at a unit of 2.
    int32_t max = (int32_t)((float)(etendue.right - visible) / etat->uniteH);
    if (max < 0)
        max = 0;
    etat->maxH = max;
    // After the window grows or the pages shrink, the old position may lie past the new end and is
    // pulled back.
    if (etat->valeurH > max)
        etat->valeurH = max;
    etat->vueH = (int32_t)((float)visible / etat->uniteH);
    if (doc->ascenseurH) {
        if (GetControl32BitMaximum(doc->ascenseurH) != max) {
            HideControl(doc->ascenseurH);
            SetControl32BitMaximum(doc->ascenseurH, max);
            ShowControl(doc->ascenseurH);
        }
        SetControl32BitValue(doc->ascenseurH, etat->valeurH);
        SetControlViewSize(doc->ascenseurH, etat->vueH);
        // The value is read back from the control, so that montreeH holds what the bar really
        // shows and a later difference tells of a thumb moved by hand.
        etat->montreeH = GetControl32BitValue(doc->ascenseurH);
    }
}

void MetAJourAscenseurVModePage(SDoc *doc)
{
    EtatVuePage *etat = GetEtatVuePage(doc);
    const int32_t f = FacteurAscenseurs(doc);
    if (!etat || f < 1)
        return;
    Rect contenu;
    RectContenuPane(doc, &contenu);
    LongRect etendue;
    GetEtendueCanevasPages(doc, &etendue);
    const int32_t visible = (contenu.bottom - contenu.top) * 72 / f;
    // The vertical bar has no unit: its values are canvas units. The extent already ends with one
    // gap and a second is added here, so an extent of 1024 with 600 visible gives a range of 448.
    int32_t max = etendue.bottom + kEcartPages - visible;
    etat->maxV = max < 0 ? 0 : max;
    if (etat->valeurV > etat->maxV)
        etat->valeurV = etat->maxV;
    etat->vueV = visible;
    if (doc->ascenseurV) {
        if (GetControl32BitMaximum(doc->ascenseurV) != etat->maxV)
            SetControl32BitMaximum(doc->ascenseurV, etat->maxV);
        SetControl32BitValue(doc->ascenseurV, etat->valeurV);
        SetControlViewSize(doc->ascenseurV, etat->vueV);
        etat->montreeV = GetControl32BitValue(doc->ascenseurV);
    }
}

// The horizontal bar is left out when the pane's record says that it has none of its own; the
// vertical one is updated in either case.
void MetAJourAscenseursModePage(SDoc *doc)
{
    EtatVuePage *etat = GetEtatVuePage(doc);
    if (etat && etat->avecAscenseurH)
        MetAJourAscenseurHModePage(doc);
    MetAJourAscenseurVModePage(doc);
}

// Scale factor of the page rectangles of a mode.
static float FacteurPages(PartitionHdl partition)
{
    const float taille = (float)GetTaillePorteePartition(partition);
    switch (GetModeAffichage(partition)) {
    case kVueNormale: return taille / 72.0f;
    // Unlike GetZoomFenetre, this leaves the window zoom out. The content inside a page is scaled
    // with the zoom, while the page rectangles are scaled without it.
    case kVuePage: return (float)(taille * (double)sDpiEcran * kUnSur5184);
    case kVueMiseEnPage:
    case kVueMiseEnPageSource: return (float)(ResolutionMiseEnPage(partition) * kUnSur72);
    default: return 0.0f;
    }
}

// Turns the horizontal scroll value into canvas units: a value of 700 at a unit of 2 is 1400.
static int32_t DecalageH(const EtatVuePage *etat) { return (int32_t)((float)etat->valeurH * etat->uniteH); }

// x of a bar in the current view's table.
static int32_t XMesureVue(PartitionHdl partition, int32_t mesure) { return GetPositionMesure(partition, mesure); }

static void PlaceEntrees(SDoc *doc, PartitionHdl partition, ElementPageMep *element, float facteurContenu,
                         LongPoint origine)
{
    // Places a system's staff entries in the window from the top of the first one down.
    // PlacePagesFenetre must have set the system's own window rectangle, whose left and right
    // edges are copied, and the staves must be at the content's scale for the name positions.
    const int16_t n = GetNbEntreesPortee(element);
    if (n <= 0)
        return;
    PorteeSysteme *entrees = (PorteeSysteme *)*element->portees;
    int32_t y = (int32_t)((float)origine.v + facteurContenu * (float)entrees[0].rectLayout.top);
    const Boolean modeDeroulant = EstModeDeroulant(partition);
    Boolean chaineOuverte = false;
    for (int16_t k = 0; k < n; k++) {
        PorteeSysteme *e = &entrees[k];
        PorteeHdl portee = GetPortee(partition, e->portee);
        const int32_t h = EchelleResolution(e->hauteur);
        e->rectEcran.left = element->rectEcran.left;
        e->rectEcran.right = element->rectEcran.right;
        // Linked entries share their top, because y does not move on after them. With heights of
        // 40, a linked entry and the next one both start at 100 and the third at 140.
        e->rectEcran.top = (int16_t)y;
        e->rectEcran.bottom = (int16_t)(y + h);
        // The name's box is emptied first; an empty box is what tells ChercheNomPorteePage that no
        // name is shown for this entry.
        _SetRect(&e->rectNom, 0, 0, 0, 0);
        e->rotationNom = 0;
        if (portee) {
            SetPremierDansSystemePortee(portee, k == 0);
            const uint8_t etatAvant = (*portee)->montree;
            // The name is centred on the lines as the page drawing places
            // them: from the entry's base line at this resolution.
            const int16_t ligneBaseAvant = (*portee)->ligneBaseFenetre;
            (*portee)->ligneBaseFenetre = (int16_t)EchelleResolution(e->ligneBase);
            const int32_t modeNom = (*portee)->modeNom;
            const int32_t dy = y + EchelleResolution(e->dessus - (*portee)->decalageHaut);
            const int8_t justification = GetAlignementNomPortee(portee);
            // A staff linked to the one before it gets no name of its own here. Name mode 2 shows
            // the name on each system, and mode 1 on the first system alone.
            if (!chaineOuverte && (modeNom == 2 || (modeNom == 1 && element->premierSysteme))) {
                GetRectNomPortee(portee, element, dy, justification, &e->rectNom, &e->rotationNom);
                e->nomGris = 0;
            } else if (doc->optionAffichage && !modeDeroulant) {
                GetRectNomPortee(portee, element, dy, justification, &e->rectNom, &e->rotationNom);
                e->nomGris = 1;
            }
            (*portee)->montree = etatAvant;
            (*portee)->ligneBaseFenetre = ligneBaseAvant;
        }
        chaineOuverte = e->liee != 0;
        if (!e->liee)
            y += h;
    }
}

// The normal-layout stack of the visible staves, chained staves sharing
// one rectangle.
static void EmpilePorteesNormales(PartitionHdl partition, int32_t cl, int32_t ct)
{
    // The stack starts at minus the content's top, and the staves begin at minus its left, so the
    // rectangles are relative to the content's corner.
    int32_t haut = -ct, bas = 0;
    Boolean precedenteChainee = false;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!portee || !(*portee)->visible)
            continue;
        // Inside a chain the bottom is not computed again, so the linked staves all keep the
        // rectangle of the first one.
        if (!precedenteChainee)
            bas = haut + (*portee)->hauteur;
        SetRectFenetrePortee(portee, haut, -cl, bas, 32767);
        precedenteChainee = (*portee)->lienGroupe != 0;
        if (!precedenteChainee)
            haut += (*portee)->hauteur;
    }
}

// Turns the canvas layout into window rectangles for pages, systems, staff entries and names at
// the pane's scroll position. PlacePagesCanevas must have run before. With testVisible, pages
// outside the pane are only marked as not shown and keep their old rectangles, which are not to be
// read while montree is 0.
void PlacePagesFenetre(SDoc *doc, Boolean testVisible)
{
    PartitionHdl partition;
    int16_t n;
    EtatVuePage *etat = GetEtatVuePage(doc);
    if (!etat || !PagesDe(doc, &partition, &n))
        return;
    GrafPtr portAvant = qd.thePort;
    SetPortDocument(doc);
    const uint32_t mode = GetModeAffichage(partition);
    const float fp = FacteurPages(partition), fc = GetZoomFenetre(doc);
    int32_t sx = 0, sy = 0, cl = 0, ct = 0;
    Rect contenu;
    RectContenuPane(doc, &contenu);
    // Only the page view scrolls and starts at the content's corner; the other modes keep the zero
    // offsets.
    if (mode == kVuePage) {
        sx = DecalageH(etat);
        sy = etat->valeurV;
        cl = contenu.left;
        ct = contenu.top;
    }
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    // The systems' widths come from the view's bar table: made before the
    // updates are held.
    GetTabEltMesureVue(partition);
    // Held so that changing the staves' scale below does not set off updates that would compute
    // the layout at this passing scale. The release at the end must be reached on each path after
    // this.
    BloqueMiseAJourPartition(partition);
    EmpilePorteesNormales(partition, cl, ct);
    // The entries are placed with the staves at the content scale; their
    // geometry goes back to the view's afterwards.
    const float zoomAvant = (*partition)->facteurZoom;
    // Saved before the scale changes. A null result is allowed for: the end of the function then
    // computes the geometry again from the old zoom.
    Handle geometrie = SauveGeometriePortees(partition);
    const float taille = (float)GetTaillePorteePartition(partition);
    SetFacteurZoomPartition(partition, fc * 72.0f / taille);
    // The entries' heights and the staves' measures are scaled at the
    // content's resolution.
    const int16_t resolutionAvant = GetResolution();
    GeometrieAResolution(partition);
    const int32_t epaisseur = (*partition)->reglagesGraphiques.ReglagesMesures[1];
    // Room for the closing bar line at the right end of a system: a thickness of 4 at resolution
    // 144 gives 2 pixels. At least one pixel is kept, so the line is not cut off at small zooms.
    int32_t ajout = epaisseur * GetResolution() / 288;
    if (ajout < 1)
        ajout = 1;
    for (int16_t i = 0; i < n; i++) {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
        LongRect t = p->papierVue;
        // The order matters: scrolling is in canvas units, so it comes before the scaling, and the
        // pane's corner is in pixels, so it comes after. Paper at 620 scrolled by 560 leaves 60;
        // at 1.5 that is 90, and with a pane at 20 it lands at 110.
        LongOffsetRect(&t, -sx, -sy);
        LongScaleRect(&t, fp);
        LongOffsetRect(&t, cl, ct);
        Rect papier;
        LongRectToRect(&t, &papier);
        // SectRect writes the overlap into papier, so the page's own rectangle is converted again
        // from t below and keeps its full size.
        if (testVisible && !SectRect(&papier, &contenu, &papier)) {
            p->montree = 0;
            continue;
        }
        LongRectToRect(&t, &p->papierEcran);
        p->montree = 1;
        t = p->pageVue;
        LongOffsetRect(&t, -sx, -sy);
        LongScaleRect(&t, fp);
        // The layout views show a page at the pane's origin, wherever the canvas placed it.
        if (mode == kVueMiseEnPage || mode == kVueMiseEnPageSource)
            LongOffsetRect(&t, -t.left, -t.top);
        LongOffsetRect(&t, cl, ct);
        LongRectToRect(&t, &p->pageEcran);
        LongRect c = p->contenu;
        LongScaleRect(&c, fc);
        LongOffsetRect(&c, p->pageEcran.left, p->pageEcran.top);
        LongRectToRect(&c, &p->contenuEcran);
        LongPoint origine;
        GetOriginePageFenetre(doc, i, &origine);
        const int16_t ne = GetNbElementsPage(p);
        for (int16_t k = 0; k < ne; k++) {
            ElementPageMep *e = GetElementPage(p, k);
            Rect r = e->rectLayout;
            MultiplieRect(&r, fc);
            _OffsetRect(&r, (int16_t)origine.h, (int16_t)origine.v);
            if (e->genre == kElementSysteme && GetNbEntreesPortee(e) > 0) {
                // The system's width comes from the view's bar table and not from scaling its
                // layout rectangle, so its right edge meets the last bar line as it is drawn.
                const int32_t droite =
                    r.left + XMesureVue(partition, e->finMesure) - XMesureVue(partition, e->premiereMesure) + ajout;
                // Window coordinates have 16 bits; a very wide system is cut at the largest one
                // instead of wrapping to a negative right edge.
                r.right = (int16_t)(droite > 32767 ? 32767 : droite);
            }
            e->rectEcran = r;
            e->rectEcran2 = r;
            if (GetNbEntreesPortee(e) > 0)
                PlaceEntrees(doc, partition, e, fc, origine);
        }
    }
    if (geometrie) {
        RestaureGeometrie(partition, geometrie);
    } else {
        // Memory short for the snapshot: the view's scale is put back and
        // its geometry computed again.
        (*partition)->facteurZoom = zoomAvant;
        GeometrieAResolution(partition);
        EmpilePorteesNormales(partition, cl, ct);
        SetResolution(resolutionAvant);
    }
    DebloqueMiseAJourPartition(partition);
    _SetPort(portAvant);
}

// Gives the window position of a page's top left corner, from which its content is placed and
// drawn. The layout views answer 0, and so does a page number that does not exist.
void GetOriginePageFenetre(SDoc *doc, int16_t page, LongPoint *origine)
{
    origine->h = origine->v = 0;
    PartitionHdl partition;
    int16_t n;
    EtatVuePage *etat = GetEtatVuePage(doc);
    if (!etat || !PagesDe(doc, &partition, &n) || page < 0 || page >= n)
        return;
    const uint32_t mode = GetModeAffichage(partition);
    if (mode == kVueMiseEnPage || mode == kVueMiseEnPageSource)
        return;
    Rect contenu;
    RectContenuPane(doc, &contenu);
    if (mode != kVueNormale && mode != kVuePage) {
        origine->h = contenu.left;
        origine->v = contenu.top;
        return;
    }
    const float f = GetDpiModeAffichage(partition) * (float)GetTaillePorteePartition(partition) / 72.0f;
    const PageMiseEnPage *p = GetPageMiseEnPage(partition, page);
    // With f at 96, a page top at 40 and a scroll value of 10, the distance is 96 * 30 / 72, so
    // the page starts 40 pixels below the content's top.
    origine->v = contenu.top + (int32_t)(f * (float)(p->pageVue.top - etat->valeurV) / 72.0f);
    origine->h = contenu.left + (int32_t)(f * (float)(p->pageVue.left - DecalageH(etat)) / 72.0f);
}

// Gives the page's rectangle relative to the content's corner and the content's rectangle apart;
// the two conversions below add or subtract both. Outside the page and layout modes the factor is
// 0, which leaves the content's corner alone to count.
static Boolean RectPageFenetre(SDoc *doc, int16_t page, Rect *r, Rect *contenu)
{
    PartitionHdl partition;
    int16_t n;
    EtatVuePage *etat = GetEtatVuePage(doc);
    if (!etat || !PagesDe(doc, &partition, &n) || page < 0 || page >= n)
        return false;
    LongRect l = GetPageMiseEnPage(partition, page)->pageVue;
    LongOffsetRect(&l, -DecalageH(etat), -etat->valeurV);
    LongRectToRect(&l, r);
    const uint32_t mode = GetModeAffichage(partition);
    const float f = mode >= kVuePage && mode <= kVueMiseEnPageSource ? FacteurPages(partition) : 0.0f;
    MultiplieRect(r, f);
    RectContenuPane(doc, contenu);
    return true;
}

// Makes a window point relative to the page's corner: with the page 30 from the content's left and
// the content at 20, h 100 becomes 50. For a page that does not exist the point comes back
// unchanged.
void PointFenetreVersPointPage(SDoc *doc, int16_t page, Point point, Point *resultat)
{
    Rect r, c;
    *resultat = point;
    if (!RectPageFenetre(doc, page, &r, &c))
        return;
    resultat->v = (int16_t)(point.v - r.top - c.top);
    resultat->h = (int16_t)(point.h - r.left - c.left);
}

// The exact inverse of PointFenetreVersPointPage, with the same handling of a missing page.
void PointPageVersPointFenetre(SDoc *doc, int16_t page, Point point, Point *resultat)
{
    Rect r, c;
    *resultat = point;
    if (!RectPageFenetre(doc, page, &r, &c))
        return;
    resultat->v = (int16_t)(point.v + r.top + c.top);
    resultat->h = (int16_t)(point.h + r.left + c.left);
}

int16_t GetPageCouranteFenetre(SDoc *doc)
{
    PartitionHdl partition;
    int16_t n;
    if (!PagesDe(doc, &partition, &n))
        return -1;
    if (GetModeAffichage(partition) == kVuePage) {
        // The page view's current page is the first one marked as shown by the last placement,
        // however little of it is visible, and -1 when none is.
        for (int16_t i = 0; i < n; i++)
            if (GetPageMiseEnPage(partition, i)->montree)
                return i;
        return -1;
    }
    const int32_t mesure = GetMesureAuTemps(partition, (uint32_t)GetEtatVuePage(doc)->valeurH);
    return GetPageDeMesure(partition, (int16_t)mesure);
}

// Scrolls the page view to a page's paper, with `bureau` layout units of
// the desk before it on the left and above (none before the canvas).
static void MontrePage(SDoc *doc, int16_t page, int32_t bureau)
{
    PartitionHdl partition;
    int16_t n;
    EtatVuePage *etat = GetEtatVuePage(doc);
    if (!etat || !PagesDe(doc, &partition, &n) || GetModeAffichage(partition) != kVuePage || page < 0 ||
        page >= n)
        return;
    // The pages' places follow the zoom (the desk's gap keeps its width
    // on screen): placed at the zoom the page is now shown at, not the one
    // a zoom just left.
    PlacePagesCanevas(doc);
    const PageMiseEnPage *p = GetPageMiseEnPage(partition, page);
    // The desk margin cannot push the position before the canvas: a page at 24 with a margin of 24
    // or more scrolls to 0. The division by the unit turns canvas units into scroll units.
    etat->valeurH = (int32_t)((float)std::max<int32_t>(p->papierVue.left - bureau, 0) / etat->uniteH);
    etat->valeurV = std::max<int32_t>(p->papierVue.top - bureau, 0);
    // The scroll bars show the new values; a thumb moved by hand later is
    // read back from them.
    if (doc->ascenseurH) {
        SetControl32BitValue(doc->ascenseurH, etat->valeurH);
        etat->montreeH = GetControl32BitValue(doc->ascenseurH);
    }
    if (doc->ascenseurV) {
        SetControl32BitValue(doc->ascenseurV, etat->valeurV);
        etat->montreeV = GetControl32BitValue(doc->ascenseurV);
    }
    MetAJourFenetreDocument(doc, 15);
}

void AffichePage(SDoc *doc, int16_t page) { MontrePage(doc, page, 0); }

// Like AffichePage, but leaves the desk's gap visible before the page. The gap is read from the
// first paper's top, so the pages are placed first to have it at the present zoom.
void AffichePageSurBureau(SDoc *doc, int16_t page)
{
    PartitionHdl partition;
    int16_t n;
    if (!PagesDe(doc, &partition, &n) || page < 0 || page >= n)
        return;
    PlacePagesCanevas(doc);
    // The desk's gap before the first page.
    MontrePage(doc, page, GetPageMiseEnPage(partition, 0)->papierVue.top);
}

int16_t GetEcartBureauPageVue(void) { return kEcartPages; }

// Flashes a bar on the page that holds it, to show where it is. Nothing happens outside the page
// view or when no system contains the bar. The rectangles come from the last placement, so the
// page should already be on screen.
void ClignoteMesure(SDoc *doc, int16_t mesure)
{
    PartitionHdl partition;
    int16_t n;
    if (!PagesDe(doc, &partition, &n) || GetModeAffichage(partition) != kVuePage)
        return;
    const int16_t page = GetPageDeMesure(partition, mesure);
    if (page < 0 || page >= n)
        return;
    PageMiseEnPage *p = GetPageMiseEnPage(partition, page);
    const ElementPageMep *systeme = nullptr;
    for (int16_t k = 0; k < GetNbElementsPage(p) && !systeme; k++) {
        const ElementPageMep *e = GetElementPage(p, k);
        if (e->genre == kElementSysteme && mesure >= e->premiereMesure && mesure < e->finMesure)
            systeme = e;
    }
    if (!systeme)
        return;
    CarboniseValideUpdate();
    const int32_t x0 = XMesureVue(partition, systeme->premiereMesure);
    Rect r;
    r.top = systeme->rectEcran.top;
    r.bottom = systeme->rectEcran.bottom;
    // Bar positions run through the whole score, so the system's first bar is subtracted. With the
    // system at 50, its first bar at 200 and this bar from 350 to 420, the flash covers 200 to
    // 270.
    r.left = (int16_t)(systeme->rectEcran.left + XMesureVue(partition, mesure) - x0);
    r.right = (int16_t)(systeme->rectEcran.left + XMesureVue(partition, mesure + 1) - x0);
    GrafPtr portAvant = qd.thePort;
    SetPortDocument(doc);
    RgnHandle clip = ClipContenuFenetre(doc, 15);
    // An even number of inversions: the window ends as it was.
    int32_t attente = 40;
    // The delay is halved each time, giving 40, 20, 10, 5, 2, 1, 0 and 0, so the flashes speed up
    // and the whole effect stays short.
    for (int i = 0; i < 8; i++) {
        _InvertRect(&r);
        CarboniseDelay(attente);
        attente /= 2;
    }
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    _SetPort(portAvant);
}

// Sets the clip to the pane's content, cut to r when there is one, and returns the former clip for
// the caller to restore and dispose. It replaces the port's clip instead of narrowing it, unlike
// SauveClipRect.
static RgnHandle ClipAvec(SDoc *doc, const Rect *r, int16_t page)
{
    Rect contenu;
    RectContenuPane(doc, &contenu);
    RgnHandle avant = NewRgn();
    if (avant)
        GetClip(avant);
    Rect c = contenu;
    if (r)
        SectRect(&c, r, &c);
    if (page >= 0) {
        LongPoint o;
        GetOriginePageFenetre(doc, page, &o);
        // With a page given, the clip is moved into that page's coordinates, for drawing done with
        // the port's origin at the page's corner.
        _OffsetRect(&c, (int16_t)-o.h, (int16_t)-o.v);
    }
    ClipRect(&c);
    return avant;
}

RgnHandle ClipContenuPane(SDoc *doc) { return ClipAvec(doc, nullptr, -1); }

// Clips to a page's paper in the page's own coordinates. Without such a page it falls back to the
// pane's content in window coordinates, so a region to restore is returned either way.
RgnHandle ClipPapierPage(SDoc *doc, int16_t page)
{
    PartitionHdl partition = PartitionDe(doc);
    PageMiseEnPage *p = partition ? GetPageMiseEnPage(partition, page) : nullptr;
    return ClipAvec(doc, p ? &p->papierEcran : nullptr, p ? page : -1);
}

RgnHandle ClipVuePage(SDoc *doc, int16_t page)
{
    PartitionHdl partition = PartitionDe(doc);
    PageMiseEnPage *p = partition ? GetPageMiseEnPage(partition, page) : nullptr;
    return ClipAvec(doc, p ? &p->pageEcran : nullptr, p ? page : -1);
}

// Clips to one item in window coordinates, without the shift that the two page clips make. A page
// or item that is not found leaves the pane's content as the clip.
RgnHandle ClipElementPage(SDoc *doc, int16_t page, int16_t element)
{
    PartitionHdl partition = PartitionDe(doc);
    PageMiseEnPage *p = partition ? GetPageMiseEnPage(partition, page) : nullptr;
    ElementPageMep *e = p ? GetElementPage(p, element) : nullptr;
    return ClipAvec(doc, e ? &e->rectEcran : nullptr, -1);
}

RgnHandle ClipPorteeTrouvee(SDoc *doc, const ResultatObjetPage *trouve)
{
    return ClipAvec(doc, trouve ? &trouve->portee.rectEcran : nullptr, -1);
}

// Page view: hit testing ----------------------------------------------------

static void VideResultat(ResultatObjetPage *trouve, int16_t mode)
{
    const uint16_t page = trouve->page;
    memset(trouve, 0, sizeof *trouve);
    trouve->element = kAucunElementPage;
    trouve->entree = kAucunElementPage;
    // For modes above 1 the page number already in the result survives, so a search that finds
    // nothing does not lose the page a caller had put there.
    trouve->page = mode <= 1 ? 0 : page;
}

static PorteeSysteme *EntreesDe(ElementPageMep *e) { return e->portees ? (PorteeSysteme *)*e->portees : nullptr; }

static void Retient(ResultatObjetPage *trouve, int16_t page, int16_t element, ElementPageMep *e, int16_t entree)
{
    trouve->page = (uint16_t)page;
    trouve->element = (uint16_t)element;
    trouve->entree = (uint16_t)entree;
    // The entry is copied, not pointed to, so the result stays readable after the layout is
    // rebuilt. The item must have entries, as nothing here tests for an empty list.
    trouve->portee = EntreesDe(e)[entree];
}

static float DistanceRect(Point pt, const Rect *r)
{
    // Zero inside the rectangle, otherwise the straight distance to its nearest edge or corner: a
    // point 3 pixels left of it and 4 above gives 5.
    const float dh = pt.h < r->left ? (float)(r->left - pt.h) : pt.h >= r->right ? (float)(pt.h - r->right) : 0.0f;
    const float dv = pt.v < r->top ? (float)(r->top - pt.v) : pt.v >= r->bottom ? (float)(pt.v - r->bottom) : 0.0f;
    return sqrtf(dh * dh + dv * dv);
}

// The system listed before item k of a page (the one above it), -1 none.
static int16_t SystemePrecedent(PageMiseEnPage *p, int16_t k)
{
    for (int16_t s = (int16_t)(k - 1); s >= 0; s--) {
        const ElementPageMep *e = GetElementPage(p, s);
        if (e->genre == kElementSysteme && GetNbEntreesPortee(e) > 0)
            return s;
    }
    return -1;
}

// Mode 4 on a point inside a staff entry of a staff without bars of its
// own: a point well above the staff answers the staff above, one below the
// bottom line the staff below.
static Boolean AffineEntreeMode4(PartitionHdl partition, PageMiseEnPage *p, int16_t page, int16_t k,
                                 int16_t voisin, int16_t j, Point pt, ResultatObjetPage *trouve)
{
    ElementPageMep *e = GetElementPage(p, k);
    PorteeSysteme *entrees = EntreesDe(e);
    const int16_t n = GetNbEntreesPortee(e);
    PorteeHdl portee = GetPortee(partition, entrees[j].portee);
    // A staff with bars, and one of type 11, keeps the entry the point is in; the finer choice
    // below is for the other staves without bars.
    if (!portee || !IsPorteeSansMesures(portee) || (*portee)->type == 11) {
        Retient(trouve, page, k, e, j);
        return true;
    }
    const float sp = (*portee)->interligneFenetre;
    const float y0 = (float)(entrees[j].rectEcran.top + (*portee)->decalageBasFenetre);
    const float nl = (float)(*portee)->NbInterlignes;
    // More than one line space above the top line counts as the staff above. With the bottom line
    // at 200, four spaces of 8 pixels each give a limit of 160.
    if ((float)pt.v < y0 - nl * sp - sp) {
        if (j > 0) {
            Retient(trouve, page, k, e, (int16_t)(j - 1));
        } else if (voisin >= 0) {
            // Above the first staff of a system, the last staff of the system before it on the
            // page answers.
            ElementPageMep *v = GetElementPage(p, voisin);
            Retient(trouve, page, voisin, v, (int16_t)(GetNbEntreesPortee(v) - 1));
        } else {
            Retient(trouve, page, k, e, j);
        }
        return true;
    }
    // Half a space below the bottom line already belongs to the staff below: at 204 in the same
    // example.
    if ((float)pt.v > y0 + sp / 2.0f) {
        if (j < n - 1) {
            Retient(trouve, page, k, e, (int16_t)(j + 1));
            return true;
        }
        for (int16_t s = (int16_t)(k + 1); s < GetNbElementsPage(p); s++) {
            ElementPageMep *suivant = GetElementPage(p, s);
            if (suivant->genre == kElementSysteme && GetNbEntreesPortee(suivant) > 0) {
                Retient(trouve, page, s, suivant, 0);
                return true;
            }
        }
        // No staff follows on this page. The caller goes on with its other tests, among them the
        // one for a point under the last system.
        return false;
    }
    Retient(trouve, page, k, e, j);
    return true;
}

// Finds what lies under a window point, in growing detail by mode: up to 1 the nearest shown page,
// 2 the item, 3 the staff entry that holds the point, 4 the staff that fits best even between
// staves. A genre of -1 accepts each kind of item.
Boolean ObjetSousSourisType(SDoc *doc, Point pt, int32_t genre, ResultatObjetPage *trouve, int16_t mode)
{
    if (trouve)
        VideResultat(trouve, mode);
    PartitionHdl partition = PartitionDe(doc);
    const int16_t n = partition ? GetNbPages(partition) : 0;
    if (mode <= 1) {
        // The page modes always succeed, so without a place for the result there is nothing to
        // work out.
        if (!trouve)
            return true;
        float meilleure = 0.0f;
        Boolean premiere = true;
        for (int16_t i = 0; i < n; i++) {
            const PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
            if (!p->montree)
                continue;
            const float d = DistanceRect(pt, &p->papierEcran);
            // A strict comparison, so at equal distances the earlier page is kept. Page 0 stands
            // in the result when no page is shown.
            if (premiere || d < meilleure) {
                meilleure = d;
                trouve->page = (uint16_t)i;
                premiere = false;
            }
        }
        return true;
    }
    if (n <= 0)
        return false;
    ResultatObjetPage local;
    // A caller that wants only the yes or no may pass null; the search then fills a local record.
    ResultatObjetPage *r = trouve ? trouve : &local;
    if (!trouve)
        VideResultat(r, mode);
    Boolean trouvee = false;
    int32_t meilleure = 99999;
    for (int16_t i = 0; i < n; i++) {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
        const int16_t ne = GetNbElementsPage(p);
        if (!p->montree || ne <= 0)
            continue;
        int16_t dernierSysteme = -1; // the page's last system
        // Items are tried from last to first, because later ones lie over earlier ones and should
        // take the click.
        for (int16_t k = (int16_t)(ne - 1); k >= 0; k--) {
            ElementPageMep *e = GetElementPage(p, k);
            if (genre != -1 && (int32_t)e->genre != genre)
                continue;
            const Boolean systeme = e->genre == kElementSysteme && GetNbEntreesPortee(e) > 0;
            if (!PtDansFormeRect(pt, &e->rectEcran, e->rotation)) {
                // A point on the page but outside this system is measured against the system's top
                // and bottom edges. The closest edge over all the shown pages is kept as the
                // answer, in case no direct hit returns first.
                if (mode == 4 && systeme && _PtInRect(pt, &p->pageEcran)) {
                    const int16_t ns = GetNbEntreesPortee(e);
                    const PorteeSysteme *entrees = EntreesDe(e);
                    const int32_t dHaut = abs(pt.v - entrees[0].rectEcran.top);
                    const int32_t dBas = abs(pt.v - entrees[ns - 1].rectEcran.bottom);
                    if (dHaut < meilleure) {
                        Retient(r, i, k, e, 0);
                        meilleure = dHaut;
                        trouvee = true;
                    }
                    if (dBas < meilleure) {
                        Retient(r, i, k, e, (int16_t)(ns - 1));
                        meilleure = dBas;
                        trouvee = true;
                    }
                }
                if (systeme && dernierSysteme < 0)
                    dernierSysteme = k;
                continue;
            }
            // The item is recorded before its staves are tried, so a search in mode 3 that misses
            // them can still leave the item in the result while answering false.
            r->element = (uint16_t)k;
            r->page = (uint16_t)i;
            if (mode == 2)
                return true;
            if (!systeme)
                continue;
            const int16_t ns = GetNbEntreesPortee(e);
            int16_t j = 0;
            while (j < ns && !_PtInRect(pt, &EntreesDe(e)[j].rectEcran))
                j++;
            if (j < ns) {
                if (mode == 3) {
                    Retient(r, i, k, e, j);
                    return true;
                }
                if (AffineEntreeMode4(partition, p, i, k, SystemePrecedent(p, k), j, pt, r))
                    return true;
            }
            if (dernierSysteme < 0)
                dernierSysteme = k;
        }
        // Below the page's last system: its last staff answers, ahead of the
        // nearest edges.
        if (mode == 4 && dernierSysteme >= 0 && _PtInRect(pt, &p->pageEcran)) {
            ElementPageMep *e = GetElementPage(p, dernierSysteme);
            const int16_t ns = GetNbEntreesPortee(e);
            const Rect &b = EntreesDe(e)[ns - 1].rectEcran;
            if (pt.v >= b.bottom && pt.h >= b.left && pt.h <= b.right) {
                Retient(r, i, dernierSysteme, e, (int16_t)(ns - 1));
                return true;
            }
        }
    }
    return trouvee;
}

Boolean ObjetSousSouris(SDoc *doc, Point pt, ResultatObjetPage *trouve, int16_t mode)
{
    return ObjetSousSourisType(doc, pt, -1, trouve, mode);
}

// A plainer search than ObjetSousSourisType: items go from first to last, rotation is ignored and
// no nearest match is looked for. Up to mode 1 the first shown page answers, wherever the point
// is.
Boolean ChercheObjetPageSimple(SDoc *doc, Point pt, ResultatObjetPage *trouve, int16_t mode)
{
    PartitionHdl partition = PartitionDe(doc);
    const int16_t n = partition ? GetNbPages(partition) : 0;
    if (trouve)
        VideResultat(trouve, mode);
    for (int16_t i = 0; i < n; i++) {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
        if (!p->montree)
            continue;
        if (mode <= 1) {
            if (trouve)
                trouve->page = (uint16_t)i;
            return true;
        }
        for (int16_t k = 0; k < GetNbElementsPage(p); k++) {
            ElementPageMep *e = GetElementPage(p, k);
            if (!_PtInRect(pt, &e->rectEcran))
                continue;
            if (mode == 2) {
                if (trouve) {
                    trouve->page = (uint16_t)i;
                    trouve->element = (uint16_t)k;
                }
                return true;
            }
            if (e->genre != kElementSysteme)
                continue;
            for (int16_t j = 0; j < GetNbEntreesPortee(e); j++)
                if (_PtInRect(pt, &EntreesDe(e)[j].rectEcran)) {
                    if (trouve)
                        Retient(trouve, i, k, e, j);
                    return true;
                }
        }
    }
    return false;
}

// Finds the system and staff entry that show a time on a staff. A null staff takes the system's
// first entry. With repli, a time that no system shows answers with the first entry of a system
// met before it.
Boolean ChercheSystemeDePosition(SDoc *doc, PorteeHdl portee, uint32_t t, Boolean visiblesSeulement, Boolean repli,
                                 ResultatObjetPage *trouve)
{
    PartitionHdl partition = PartitionDe(doc);
    const int16_t n = partition ? GetNbPages(partition) : 0;
    if (n <= 0 || !trouve)
        return false;
    // A time past the end is taken as being in the last bar, so it still finds the last system.
    int32_t mesure = GetMesureAuTemps(partition, t);
    if (mesure > (*partition)->nbMesures - 1)
        mesure = (*partition)->nbMesures - 1;
    const int16_t index = portee ? (*portee)->index : 0;
    Handle listeRepli = nullptr;
    int16_t pageRepli = -1, elementRepli = -1, dernierePage = -1;
    for (int16_t i = 0; i < n; i++) {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
        if (visiblesSeulement && !p->montree)
            continue;
        trouve->page = (uint16_t)i;
        dernierePage = i;
        for (int16_t k = 0; k < GetNbElementsPage(p); k++) {
            ElementPageMep *e = GetElementPage(p, k);
            if (e->genre != kElementSysteme || e->premiereMesure > mesure)
                continue;
            if (mesure < e->finMesure) {
                trouve->element = (uint16_t)k;
                listeRepli = e->portees;
                // The right system is found but may lack the staff; -1 marks this case, so that
                // the fallback reports no item number from an earlier system.
                pageRepli = -1;
                const int16_t ns = GetNbEntreesPortee(e);
                // Entries run in staff order, so a staff that this system does not show answers
                // with the next one below it.
                for (int16_t j = 0; j < ns; j++)
                    if (!portee || EntreesDe(e)[j].portee >= index) {
                        Retient(trouve, i, k, e, j);
                        return true;
                    }
            } else {
                listeRepli = e->portees;
                pageRepli = i;
                elementRepli = k;
            }
        }
    }
    // The list must hold at least one entry, because its first one is copied out below.
    if (!repli || !listeRepli || GetTailleHandle(listeRepli) < (Size)sizeof(PorteeSysteme))
        return false;
    trouve->page = (uint16_t)(pageRepli >= 0 ? pageRepli : dernierePage);
    trouve->element = pageRepli >= 0 ? (uint16_t)elementRepli : (uint16_t)kAucunElementPage;
    trouve->entree = 0;
    trouve->portee = *(PorteeSysteme *)*listeRepli;
    return true;
}

// Searches the systems for a bar and a staff number. The bar range excludes its end: a system with
// bars 4 to 8 shows 4, 5, 6 and 7. A negative staff number accepts any staff, and the result then
// names no entry.
static Boolean SystemeMontrantPortee(SDoc *doc, int16_t mesure, int16_t index, Boolean visiblesSeulement,
                                     ResultatObjetPage *trouve, ElementPageMep **element)
{
    PartitionHdl partition = PartitionDe(doc);
    const int16_t n = partition ? GetNbPages(partition) : 0;
    for (int16_t i = 0; i < n; i++) {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
        if (visiblesSeulement && !p->montree)
            continue;
        for (int16_t k = 0; k < GetNbElementsPage(p); k++) {
            ElementPageMep *e = GetElementPage(p, k);
            if (e->genre != kElementSysteme || mesure < e->premiereMesure || mesure >= e->finMesure)
                continue;
            for (int16_t j = 0; j < GetNbEntreesPortee(e); j++)
                if (index < 0 || EntreesDe(e)[j].portee == index) {
                    if (trouve) {
                        Retient(trouve, i, k, e, j);
                        if (index < 0)
                            trouve->entree = kAucunElementPage;
                    }
                    if (element)
                        *element = e;
                    return true;
                }
        }
    }
    return false;
}

// Takes a position in layout coordinates, not window ones, and turns it into a bar and a staff
// before searching the shown pages. A position beside all staves finds nothing.
Boolean ChercheSystemeDePoint(SDoc *doc, LongPoint position, ResultatObjetPage *trouve)
{
    PartitionHdl partition = PartitionDe(doc);
    const uint32_t mode = GetModeAffichage(partition);
    if (!partition || mode < kVuePage || mode > kVueMiseEnPageSource)
        return false;
    if (trouve)
        VideResultat(trouve, 2);
    const int16_t mesure = PositionXVersMesure(partition, position.h);
    const int16_t portee = GetPorteeAuPointV(partition, position.v);
    if (portee < 0)
        return false;
    return SystemeMontrantPortee(doc, mesure, portee, true, trouve, nullptr);
}

// Unlike the two searches around it, this one covers pages that are not on screen too. The pointer
// leads into the page layout and is good only until that layout is rebuilt.
ElementPageMep *ChercheElementSystemePortee(SDoc *doc, PorteeHdl portee, int16_t mesure)
{
    ElementPageMep *e = nullptr;
    if (!portee || !SystemeMontrantPortee(doc, mesure, (*portee)->index, false, nullptr, &e))
        return nullptr;
    return e;
}

Boolean ChercheSystemeDeMesure(SDoc *doc, int16_t mesure, ResultatObjetPage *trouve)
{
    if (trouve)
        VideResultat(trouve, 2);
    return SystemeMontrantPortee(doc, mesure, -1, true, trouve, nullptr);
}

// Items, margins and names under the mouse ----------------------------------

Boolean ChercheElementPageDecale(SDoc *doc, Point pt, int16_t dh, int16_t dv, int32_t genre, ElementPageMep *copie)
{
    PartitionHdl partition = PartitionDe(doc);
    const int16_t n = partition ? GetNbPages(partition) : 0;
    // The point is moved instead of each rectangle, so a handle standing left of an item or above
    // it can be tested with one offset. Point holds v before h.
    const Point decale = {(int16_t)(pt.v + dv), (int16_t)(pt.h + dh)};
    for (int16_t i = 0; i < n; i++) {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
        if (!p->montree)
            continue;
        // Later items stand over earlier ones.
        for (int16_t k = (int16_t)(GetNbElementsPage(p) - 1); k >= 0; k--) {
            ElementPageMep *e = GetElementPage(p, k);
            if ((int32_t)e->genre != genre || !PtDansFormeRect(decale, &e->rectEcran, e->rotation))
                continue;
            if (copie)
                *copie = *e;
            return true;
        }
    }
    return false;
}

static double DistancePoints(Point a, int32_t h, int32_t v)
{
    const double dh = (double)a.h - (double)h, dv = (double)a.v - (double)v;
    return sqrt(dh * dh + dv * dv);
}

static Boolean ElementPageProche(SDoc *doc, Point pt, int16_t *page, int16_t *element)
{
    PartitionHdl partition = PartitionDe(doc);
    const int16_t n = partition ? GetNbPages(partition) : 0;
    int32_t meilleure = 0x7FFFFFFF;
    Boolean trouvee = false;
    for (int16_t i = 0; i < n; i++) {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
        if (!p->montree)
            continue;
        for (int16_t k = 0; k < GetNbElementsPage(p); k++) {
            const ElementPageMep *e = GetElementPage(p, k);
            const Rect &r = e->rectEcran;
            if (!_PtInRect(pt, &r))
                continue;
            // Among items that contain the point, the one with the nearest centre wins, so a small
            // item inside a large one can be picked. At equal distances the earlier item is kept.
            int32_t d = (int32_t)DistancePoints(pt, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
            if (e->genre == kElementObjetPage) {
                // A page object is also taken by its bottom-right corner,
                // where its resize handle sits.
                const int32_t coin = (int32_t)DistancePoints(pt, r.right, r.bottom);
                d = d < meilleure ? std::min(d, coin) : coin;
            }
            if (d >= meilleure)
                continue;
            meilleure = d;
            trouvee = true;
            if (page)
                *page = i;
            if (element)
                *element = k;
        }
    }
    return trouvee;
}

Boolean ChercheElementPageProche(SDoc *doc, Point pt, int16_t *page, int16_t *element)
{
    return ElementPageProche(doc, pt, page, element);
}

Boolean PointDansElementPage(SDoc *doc, Point pt)
{
    // The view is tested first, so a point in the normal view never matches rectangles left over
    // from a page placement.
    return FenetreEnModePage(doc) && ElementPageProche(doc, pt, nullptr, nullptr);
}

int16_t CompteSystemesPortee(SDoc *doc, const ResultatObjetPage *trouve)
{
    PartitionHdl partition = PartitionDe(doc);
    const int16_t n = partition ? GetNbPages(partition) : 0;
    if (!trouve)
        return 0;
    int16_t compte = 0;
    for (int16_t i = 0; i < n && i <= (int16_t)trouve->page; i++) {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
        for (int16_t k = 0; k < GetNbElementsPage(p); k++) {
            ElementPageMep *e = GetElementPage(p, k);
            for (int16_t j = 0; j < GetNbEntreesPortee(e); j++)
                if (EntreesDe(e)[j].portee == (int16_t)trouve->entree)
                    compte++;
            if (i == (int16_t)trouve->page && k == (int16_t)trouve->element)
                return compte;
        }
    }
    return compte;
}

// The side of a margin box and of the handles.
static int16_t TaillePoignee(void) { return Prefs.IsIconeZoomPortee ? 24 : 12; }

// The box at the page's left edge beside a staff, as high as the staff's entry in the system that
// shows the bar. It stays empty when that bar is on no shown page, so a hit test against it then
// fails.
void GetRectMargePortee(SDoc *doc, PorteeHdl portee, int16_t mesure, Rect *rect)
{
    _SetRect(rect, 0, 0, 0, 0);
    PartitionHdl partition = PartitionDe(doc);
    if (!partition || mesure < 0)
        return;
    ResultatObjetPage trouve;
    memset(&trouve, 0, sizeof trouve);
    if (!ChercheSystemeDePosition(doc, portee, GetDebutMesure(partition, mesure), true, false, &trouve))
        return;
    const PageMiseEnPage *p = GetPageMiseEnPage(partition, (int16_t)trouve.page);
    // The box hangs on the page's edge and not on the system's, so the boxes of indented systems
    // line up with the others.
    rect->left = p->pageEcran.left;
    rect->right = (int16_t)(rect->left + TaillePoignee());
    rect->top = trouve.portee.rectEcran.top;
    rect->bottom = trouve.portee.rectEcran.bottom;
}

// Each staff entry of the systems on the shown pages whose page holds pt,
// until the test answers.
template <typename Test>
static Boolean ParcourtEntreesSousPoint(SDoc *doc, Point pt, Test test)
{
    PartitionHdl partition = PartitionDe(doc);
    const int16_t n = partition ? GetNbPages(partition) : 0;
    for (int16_t i = 0; i < n; i++) {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
        if (!p->montree || !_PtInRect(pt, &p->pageEcran))
            continue;
        for (int16_t k = 0; k < GetNbElementsPage(p); k++) {
            ElementPageMep *e = GetElementPage(p, k);
            if (e->genre != kElementSysteme)
                continue;
            for (int16_t j = 0; j < GetNbEntreesPortee(e); j++) {
                PorteeHdl portee = GetPortee(partition, EntreesDe(e)[j].portee);
                if (portee && test(portee, e, &EntreesDe(e)[j]))
                    return true;
            }
        }
    }
    return false;
}

Boolean ChercheMargePortee(SDoc *doc, Point pt, PorteeHdl *portee, int16_t *mesure)
{
    return ParcourtEntreesSousPoint(doc, pt, [&](PorteeHdl s, ElementPageMep *e, PorteeSysteme *) {
        Rect boite;
        // The system's own first bar is passed, so the box belongs to this system and not to
        // another one that shows the same staff.
        GetRectMargePortee(doc, s, e->premiereMesure, &boite);
        if (!_PtInRect(pt, &boite))
            return false;
        if (portee)
            *portee = s;
        if (mesure)
            *mesure = e->premiereMesure;
        return true;
    });
}

Boolean ChercheBordMargePortee(SDoc *doc, Point pt, PorteeHdl *portee)
{
    return ParcourtEntreesSousPoint(doc, pt, [&](PorteeHdl s, ElementPageMep *e, PorteeSysteme *entree) {
        const Rect &r = entree->rectEcran;
        // The staff's rectangle is set to this entry's before the zone test below, since the same
        // staff stands at a different height in each system. It is not put back afterwards.
        LongSetRect(&(*s)->rectPortee, r.left, r.top, r.right, r.bottom);
        Rect bord;
        GetRectMargePortee(doc, s, e->premiereMesure, &bord);
        // The border is a strip 8 pixels wide just right of the margin box: with a box from 30 to
        // 42 it runs from 42 to 50.
        bord.left = bord.right;
        bord.right = (int16_t)(bord.left + 8);
        if (!_PtInRect(pt, &bord) || GetZonePorteeAuPoint(s, pt.v) < 0)
            return false;
        if (portee)
            *portee = s;
        return true;
    });
}

// Finds the staff whose left edge is under the mouse, with the system's first bar and whether the
// staff is the top one of a page's first system.
Boolean ChercheDebutPortee(SDoc *doc, Point pt, PorteeHdl *portee, int16_t *mesure, Boolean *debutPage)
{
    PartitionHdl partition = PartitionDe(doc);
    const int16_t n = partition ? GetNbPages(partition) : 0;
    // With the display option on, the margin boxes occupy part of the same area and take the click
    // first.
    if (doc && doc->optionAffichage && ChercheMargePortee(doc, pt, nullptr, nullptr))
        return false;
    for (int16_t i = 0; i < n; i++) {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
        // Pages whose paper ends left of the point are passed over. The first one that reaches
        // beyond it is the only page examined, because the loop returns after it.
        if (!p->montree || p->papierEcran.right <= pt.h)
            continue;
        for (int16_t k = 0; k < GetNbElementsPage(p); k++) {
            ElementPageMep *e = GetElementPage(p, k);
            if (e->genre != kElementSysteme)
                continue;
            for (int16_t j = 0; j < GetNbEntreesPortee(e); j++) {
                const PorteeSysteme &s = EntreesDe(e)[j];
                // Only the head of a chain of linked staves answers. The area starts 5 pixels
                // above the staff and ends 4 pixels right of its left edge, with no limit further
                // left.
                if (!s.teteChaine || pt.v < s.rectEcran.top - 5 || pt.v >= s.rectEcran.bottom ||
                    pt.h > s.rectEcran.left + 4)
                    continue;
                if (portee)
                    *portee = GetPortee(partition, s.portee);
                if (mesure)
                    *mesure = e->premiereMesure;
                if (debutPage)
                    *debutPage = e->premierSurPage && j == 0;
                return true;
            }
        }
        return false;
    }
    return false;
}

// Finds the staff name under the mouse among the boxes that PlaceEntrees made, grey ones included.
// A hit also sets the pane's focus frame around the name, so this is more than a question. Each
// output may be null.
Boolean ChercheNomPorteePage(SDoc *doc, Point pt, PorteeHdl *portee, ElementPageMep **element, Boolean *option,
                             Rect *rectNom)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!FenetreEnModePage(doc))
        return false;
    const int16_t n = GetNbPages(partition);
    for (int16_t i = 0; i < n; i++) {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
        if (!p->montree)
            continue;
        for (int16_t k = 0; k < GetNbElementsPage(p); k++) {
            ElementPageMep *e = GetElementPage(p, k);
            if (e->genre != kElementSysteme)
                continue;
            for (int16_t j = 0; j < GetNbEntreesPortee(e); j++) {
                const PorteeSysteme s = EntreesDe(e)[j];
                if (EmptyRect(&s.rectNom) || !PtDansFormeRect(pt, &s.rectNom, s.rotationNom))
                    continue;
                if (portee)
                    *portee = GetPortee(partition, s.portee);
                if (element)
                    *element = e;
                if (option)
                    *option = IsOptionKeyDownUnicode();
                if (rectNom)
                    *rectNom = s.rectNom;
                SetCadreFocus(doc, &s.rectNom, s.rotationNom);
                return true;
            }
        }
    }
    return false;
}

// Finds the staff and bar under a window point and returns the distance from the bar's left edge.
// Without a hit it returns the point's own h and leaves the outputs alone, so callers must set
// them beforehand to notice a miss.
int16_t PointVersMesurePage(SDoc *doc, Point pt, PorteeHdl *portee, int16_t *mesure)
{
    PartitionHdl partition = PartitionDe(doc);
    const int16_t n = partition ? GetNbPages(partition) : 0;
    for (int16_t i = 0; i < n; i++) {
        PageMiseEnPage *p = GetPageMiseEnPage(partition, i);
        if (!p->montree)
            continue;
        for (int16_t k = (int16_t)(GetNbElementsPage(p) - 1); k >= 0; k--) {
            ElementPageMep *e = GetElementPage(p, k);
            if (e->genre != kElementSysteme || !PtDansFormeRect(pt, &e->rectEcran, e->rotation))
                continue;
            for (int16_t j = 0; j < GetNbEntreesPortee(e); j++) {
                const PorteeSysteme &s = EntreesDe(e)[j];
                if (!_PtInRect(pt, &s.rectEcran))
                    continue;
                // The entry's rectangle already stands at its page's origin.
                int32_t x = pt.h - s.rectEcran.left;
                int16_t m = e->premiereMesure;
                for (;;) {
                    const int32_t largeur = XMesureVue(partition, m + 1) - XMesureVue(partition, m);
                    // The walk takes off one bar width at a time: 130 pixels into bars of 100 and
                    // 80 end in the second bar at 30. A point on a bar line stays in the earlier
                    // bar, and the system's last bar takes whatever remains.
                    if (x <= largeur || m + 1 >= e->finMesure)
                        break;
                    x -= largeur;
                    m++;
                }
                if (portee)
                    *portee = GetPortee(partition, s.portee);
                if (mesure)
                    *mesure = m;
                return (int16_t)x;
            }
        }
    }
    return pt.h;
}

// Turns a layout position into a point relative to its page's corner, with the page's number. The
// layout views need no subtraction, because their page origin is 0. The outputs are written only
// on success.
Boolean PositionVersPointPage(SDoc *doc, LongPoint position, Point *point, int16_t *page)
{
    uint16_t p = 0;
    Point pt = {0, 0};
    if (!PositionVersPointFenetre(doc, position, &pt, &p))
        return false;
    const uint32_t mode = GetModeAffichage(PartitionDe(doc));
    if (mode != kVueMiseEnPage && mode != kVueMiseEnPageSource) {
        LongPoint origine;
        GetOriginePageFenetre(doc, (int16_t)p, &origine);
        pt.h = (int16_t)(pt.h - origine.h);
        pt.v = (int16_t)(pt.v - origine.v);
    }
    if (point)
        *point = pt;
    if (page)
        *page = (int16_t)p;
    return true;
}

// --- Bands above the systems ----------------------------------------------

// Band n (1 to 4) is shown above every system of the pane.
static Boolean BandeauActif(SDoc *doc, int16_t n)
{
    const ReglagesPartition *r = doc ? GetReglagesPartitionDocument(doc, kReglagesPrincipal) : nullptr;
    if (!r || n < 1 || n > 4)
        return false;
    // Band 1 has a setting of its own; bands 2 to 4 use elements 0 to 2 of the array, which is why
    // n is checked first.
    return n == 1 ? r->bandeNumeros != 0 : r->bandeaux[n - 2] != 0;
}

// The height of band n in the window, whether or not it is shown.
static int32_t HauteurBandeau(SDoc *doc, int16_t n)
{
    PartitionHdl partition = PartitionDe(doc);
    const ReglagesPartition *r = doc ? GetReglagesPartitionDocument(doc, kReglagesPrincipal) : nullptr;
    if (!partition || !r)
        return 0;
    switch (n) {
    case 1: return EchelleResolution(20);
    // The optional extension adds 48 units before scaling, so it grows and shrinks with the rest
    // of the band.
    case 2: return EchelleResolution(r->hauteurBandeau2 + (r->extensionBandeau2 ? 48 : 0));
    case 3: {
        BandeHdl b = (*partition)->rythmeAccordeon;
        return b ? EchelleResolution((*b)->hauteur) : 0;
    }
    case 4: {
        BandeHdl b = (*partition)->rythmeSecondaire;
        return b ? EchelleResolution((*b)->hauteur) : 0;
    }
    default: return 0;
    }
}

static int32_t HauteurSiActif(SDoc *doc, int16_t n) { return BandeauActif(doc, n) ? HauteurBandeau(doc, n) : 0; }

// The distance from a system's top to one of its lower bands, counting only bands that are shown.
// A value of 0 for quel includes band 3 and so gives the top of band 4; other values give the top
// of band 3.
int32_t GetHautBandeauxSysteme(SDoc *doc, int16_t quel)
{
    int32_t h = HauteurSiActif(doc, 1) + HauteurSiActif(doc, 2);
    if (quel == 0)
        h += HauteurSiActif(doc, 3);
    return h;
}

// Finds the bar whose stretch of a band holds the point. The bar number's rectangle gives the
// horizontal extent, and the band's offset and height give the vertical one. Each output may be
// null.
Boolean ChercheMesureBandeau(SDoc *doc, Point pt, int32_t decalageHaut, int32_t hauteur, Rect *rect, int16_t *mesure,
                             int16_t *derniere)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition)
        return false;
    // Without the number band the offset moves down by 16. ChercheMesureBandeauNumeros passes -16
    // in that case, so the two cancel and it tests 16 pixels from the number's own top.
    if (!BandeauActif(doc, 1))
        decalageHaut += 16;
    const int16_t n = (*partition)->nbMesures;
    for (int16_t i = 0; i < n; i++) {
        Rect r;
        if (!GetRectNumeroMesure(doc, i, &r, nullptr, false))
            continue;
        // The bottom is counted from the top already moved, so the order of these two lines
        // matters.
        r.top = (int16_t)(r.top + decalageHaut);
        r.bottom = (int16_t)(r.top + hauteur);
        if (!_PtInRect(pt, &r))
            continue;
        if (rect)
            *rect = r;
        if (mesure)
            *mesure = i;
        if (derniere) {
            // A bar heading a group of bars answers for the whole group.
            int32_t limite = n;
            const int32_t affichees = (*partition)->nbTablesMesures;
            if (affichees > 0 && affichees < limite)
                limite = affichees;
            int16_t f = i;
            // Bars marked 1 in the view's table belong to the bar before them: when bars 6 and 7
            // are marked, a hit on 5 answers 7. The limit keeps f + 1 inside both the score and
            // the table.
            while (f + 1 < limite && GetGroupementMesureVue(partition, f + 1) == 1)
                f++;
            *derniere = f;
        }
        return true;
    }
    return false;
}

Boolean ChercheMesureBandeauNumeros(SDoc *doc, Point pt, int16_t *mesure)
{
    if (BandeauActif(doc, 1))
        return ChercheMesureBandeau(doc, pt, 0, EchelleResolution(20), nullptr, nullptr, mesure);
    if (doc && doc->optionAffichage)
        return ChercheMesureBandeau(doc, pt, -16, 16, nullptr, nullptr, mesure);
    return false;
}

Boolean ChercheMesureBandeau2(SDoc *doc, Point pt, Rect *rect, int16_t *mesure, int16_t *derniere)
{
    if (!BandeauActif(doc, 2))
        return false;
    // Band 2 hangs directly under band 1, or at the system's top when band 1 is hidden.
    return ChercheMesureBandeau(doc, pt, HauteurSiActif(doc, 1), HauteurBandeau(doc, 2), rect, mesure, derniere);
}

Boolean ChercheMesureBandeaux34(SDoc *doc, Point pt, int16_t quel, Rect *rect, int16_t *mesure, int16_t *derniere)
{
    // quel chooses the band, 1 for band 3 and 0 for band 4. The same value then goes to
    // GetHautBandeauxSysteme, which gives the top of that very band.
    const int16_t bandeau = quel == 1 ? 3 : (quel == 0 ? 4 : 0);
    if (!bandeau || !BandeauActif(doc, bandeau))
        return false;
    return ChercheMesureBandeau(doc, pt, GetHautBandeauxSysteme(doc, quel), HauteurBandeau(doc, bandeau), rect,
                                mesure, derniere);
}

// The system whose rectangle holds pt moved right by the handle size, so
// that a handle left of a system finds it.
static Boolean SystemePoignee(SDoc *doc, Point pt, int16_t dh, int16_t dv, Rect *systeme)
{
    // For a system starting at 100, a point at 92 moved right by 12 falls at 104, inside the
    // system, so a click on the handle beside it finds it.
    ElementPageMep e;
    if (!ChercheElementPageDecale(doc, pt, dh, dv, kElementSysteme, &e))
        return false;
    *systeme = e.rectEcran;
    return true;
}

static Boolean DansBoite(Point pt, int32_t gauche, int32_t haut, int32_t droite, int32_t bas)
{
    // The right and bottom edges are excluded, so boxes that touch do not both claim a point.
    return pt.h >= gauche && pt.h < droite && pt.v >= haut && pt.v < bas;
}

Boolean PointDansPoigneeSysteme(SDoc *doc, Point pt)
{
    if (!doc || !doc->optionAffichage)
        return false;
    // Without the number band the handle stands 16 pixels above the system, so the point is moved
    // down by as much to find it. The box then runs from 16 to 4 pixels above the system's top.
    const int16_t v = BandeauActif(doc, 1) ? 0 : 16;
    Rect s;
    if (!SystemePoignee(doc, pt, 12, v, &s))
        return false;
    return DansBoite(pt, s.left - 12, s.top - v, s.left, s.top - v + 12);
}

// Handle boxes s wide left of a system: from haut to bas below its top.
static Boolean DansPoigneeBandeau(SDoc *doc, Point pt, int16_t bandeau, int32_t haut, int32_t bas)
{
    // A hidden band has no handle, and the display option hides the handles altogether. The tests
    // below differ only in the band and in the vertical range they pass.
    if (!doc || !doc->optionAffichage || !BandeauActif(doc, bandeau))
        return false;
    const int16_t s = TaillePoignee();
    Rect r;
    if (!SystemePoignee(doc, pt, s, 0, &r))
        return false;
    return DansBoite(pt, r.left - s, r.top + haut, r.left, r.top + bas);
}

Boolean PointDansPoigneeBandeau2(SDoc *doc, Point pt)
{
    // Each handle starts at the top of its band, under the shown bands above it, and is as high as
    // it is wide.
    const int32_t haut = HauteurSiActif(doc, 1);
    return DansPoigneeBandeau(doc, pt, 2, haut, haut + TaillePoignee());
}

Boolean PointDansPoigneeBandeau3(SDoc *doc, Point pt)
{
    const int32_t haut = GetHautBandeauxSysteme(doc, 1);
    return DansPoigneeBandeau(doc, pt, 3, haut, haut + TaillePoignee());
}

Boolean PointDansBordBandeau3(SDoc *doc, Point pt)
{
    // The area for dragging the lower edge of band 3 begins 4 pixels above that edge and goes on
    // below it by the size of a handle.
    const int32_t bas = GetHautBandeauxSysteme(doc, 1) + HauteurBandeau(doc, 3);
    return DansPoigneeBandeau(doc, pt, 3, bas - 4, bas + TaillePoignee());
}

Boolean PointDansPoigneeBandeau4(SDoc *doc, Point pt)
{
    const int32_t haut = GetHautBandeauxSysteme(doc, 0);
    return DansPoigneeBandeau(doc, pt, 4, haut, haut + TaillePoignee());
}

Boolean PointDansBordBandeau4(SDoc *doc, Point pt)
{
    // For band 4 the area stops at the edge itself and is 4 pixels high, so nothing below the band
    // is taken.
    const int32_t bas = GetHautBandeauxSysteme(doc, 0) + HauteurBandeau(doc, 4);
    return DansPoigneeBandeau(doc, pt, 4, bas - 4, bas);
}

void CompleteClicVuePage(SDoc *doc, const ElementPageMep *, int16_t, ResultatClic *r)
{
    ResultatObjetPage trouve;
    // Mode 0 looks for the nearest shown page, so a click on the desk between two pages also gets
    // a page number. Outside the page view the record is left as it is.
    if (r && doc && FenetreEnModePage(doc) && ObjetSousSouris(doc, r->pointFenetre, &trouve, 0))
        r->indexPage = (int16_t)trouve.page;
}
