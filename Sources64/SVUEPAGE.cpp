// View modes, display scale and screen calibration.
#include "SVUEPAGE.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDialogueProvisoire.h"
#include "BreFenetres.h"
#include "BrePlayKit.h"
#include "BreStyles.h"
#include "ColorManager.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "MusicTextProvisional.h"
#include "Portees.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "SRESOLUT.h"
#include "SVUEPAGEProvisoire.h"
#include "Shapes.h"
#include "VuePartition.h"
#include "VuesDocument.h"

#include <cstdio>
#include <cstring>

// Holds the rules that turn a score's view mode into scale factors, and the screen resolution used
// by page view. The queries switch on the stored mode and combine staff size, window zoom and
// resolution. SetModeAffichage writes the mode, then brings the window's view, layout marks, zoom
// and staff geometry into line with it, in that order. The calibration dialog changes the shared
// resolution while its slider moves, so the ruler shows the new value at once and leaving without
// confirming has to put the old one back.
static int16_t sDpiEcran = 72;
static Boolean sOptionAffichageGlobale = true;

static const double kUnSur72 = 1.0 / 72.0;
static const double kUnSur5184 = 1.0 / 5184.0;

// A null score reads as mode 0, so the switches below take their normal-view branch for it.
uint32_t GetModeAffichage(PartitionHdl partition) { return partition ? (*partition)->modeAffichage : 0; }

Boolean EstModePage(PartitionHdl partition) { return GetModeAffichage(partition) == kVuePage; }

Boolean EstModeDeroulant(PartitionHdl partition)
{
    uint32_t mode = GetModeAffichage(partition);
    return mode == kVueMiseEnPage || mode == kVueMiseEnPageSource;
}

static PartitionHdl PartitionDe(SDoc *doc) { return doc ? doc->partitionCourante : nullptr; }

Boolean FenetreEnModePage(SDoc *doc) { return PartitionDe(doc) && EstModePage(PartitionDe(doc)); }

Boolean FenetreEnModeDeroulant(SDoc *doc) { return PartitionDe(doc) && EstModeDeroulant(PartitionDe(doc)); }

Boolean OptionAffichageDocument(PartitionHdl partition)
{
    // The global switch wins when off. When it is on, the document's own option counts only
    // outside normal view, and a score without a document answers true.
    if (!sOptionAffichageGlobale)
        return false;
    if (!partition || GetModeAffichage(partition) == kVueNormale)
        return true;
    SDoc *doc = (*partition)->document;
    return doc ? doc->optionAffichage != 0 : true;
}

Boolean SetOptionAffichageGlobale(Boolean actif)
{
    Boolean avant = sOptionAffichageGlobale;
    sOptionAffichageGlobale = actif;
    // The former value is returned so that a caller can restore it.
    return avant;
}

static double ResolutionMiseEnPage(PartitionHdl partition)
{
    return partition ? (double)(*partition)->resolutionMiseEnPage : 0.0;
}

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

float GetEchelleAffichage(PartitionHdl partition)
{
    double taille = GetTaillePorteePartition(partition);
    switch (GetModeAffichage(partition)) {
    case kVueNormale: return (float)taille;
    // A staff size of 72 at 96 dpi gives 96; the window zoom plays no part here.
    case kVuePage: return (float)(GetDpiModeAffichage(partition) * taille * kUnSur72);
    case kVueMiseEnPage:
    case kVueMiseEnPageSource: return (float)(ResolutionMiseEnPage(partition) * taille * kUnSur72);
    default: return 0.0f;
    }
}

float GetZoomFenetre(SDoc *doc)
{
    PartitionHdl partition = PartitionDe(doc);
    // Without a window the score is seen at its own size.
    if (!partition)
        return 1.0f;
    double taille = GetTaillePorteePartition(partition), zoom = doc->zoomFenetre;
    switch (GetModeAffichage(partition)) {
    // 5184 is 72 squared, so normal view comes to size times zoom over 72: size 72 at zoom 1 gives
    // 1.
    case kVueNormale: return (float)(taille * zoom * 72.0 * kUnSur5184);
    // Size 72, zoom 1 and 96 dpi give about 1.33. The layout views below ignore both staff size
    // and window zoom.
    case kVuePage: return (float)(taille * zoom * GetDpiModeAffichage(partition) * kUnSur5184);
    case kVueMiseEnPage:
    case kVueMiseEnPageSource: return (float)(ResolutionMiseEnPage(partition) * kUnSur72);
    default: return 0.0f;
    }
}

// Unlike GetZoomFenetre, this leaves the staff size out, and a missing score gives 0 instead of 1.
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

float GetZoomModePageFenetre(SDoc *doc)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition)
        return 1.0f;
    switch (GetModeAffichage(partition)) {
    case kVuePage: return (float)(GetDpiModeAffichage(partition) * doc->zoomFenetre * kUnSur72);
    case kVueMiseEnPage:
    case kVueMiseEnPageSource: return (float)(ResolutionMiseEnPage(partition) * kUnSur72);
    // Normal view has no page scaling, so it answers 1 whatever the window zoom.
    default: return 1.0f;
    }
}

void SetModeAffichage(PartitionHdl partition, uint32_t demande)
{
    if (!partition)
        return;
    // This operation never enters page view: a score is in it only as a
    // document or an import stored it.
    if (demande == kVuePage)
        demande = kVueNormale;
    Boolean versNormale = demande == kVueNormale;
    SDoc *doc = (*partition)->document;
    uint32_t ancien = (*partition)->modeAffichage;
    Boolean menus = false;
    if (ancien != kVueNormale && versNormale) {
        if (doc) {
            // The current view is remembered before -1 is selected, since the way back out of
            // normal view reselects it. Both steps run while the score still carries its old mode.
            doc->vuePageMemorisee = doc->vueCourante;
            SelectionneVue(doc, -1, false);
        }
        MarqueMiseAJourPartition(partition, kMajLayout);
        (*partition)->modeAffichage = demande;
        menus = true;
    } else {
        (*partition)->modeAffichage = demande;
        // Setting the mode it already has marks no layout, but the zoom and staff geometry below
        // are still redone.
        if (demande != ancien)
            MarqueMiseAJourPartition(partition, kMajLayout);
        if (ancien == kVueNormale && demande != kVueNormale) {
            if (doc)
                SelectionneVue(doc, doc->vuePageMemorisee, false);
            menus = true;
        }
    }
    // Normal view zooms by the score's own staff size. The other views use a fixed 72 plus a
    // separate factor, and return the window to its default zoom.
    if (demande == kVueNormale) {
        SetZoomPartition(partition, (float)(*partition)->taillePorteeNormale);
    } else {
        SetZoomPartition(partition, 72.0f);
        if (doc)
            doc->zoomFenetre = doc->zoomFenetreDefaut;
        float facteur = demande == kVuePage ? (float)(sDpiEcran * (doc ? doc->zoomFenetre : 1.0f) * kUnSur72)
                                                : (float)(ResolutionMiseEnPage(partition) * kUnSur72);
        // A layout resolution of 144 gives a factor of 2.
        SetFacteurZoomPartition(partition, facteur);
    }
    // Runs after the mode and zoom are stored, so the geometry is computed from the new values.
    RecalculeGeometriePortees(partition);
    // Menus are refreshed only when the score crosses between normal view and another one.
    if (menus)
        MetAJourMenus();
}

void BasculeModeAffichage(SDoc *doc)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition)
        return;
    // Playback is held while the mode, zoom and view tables change, and resumes once the tables
    // are marked.
    SuspendLecture(partition);
    SetModeAffichage(partition, GetModeAffichage(partition) == kVueNormale ? kVuePage : kVueNormale);
    int32_t porteeSelection = (*partition)->selection.top;
    MarqueMiseAJourPartition(partition, kMajTablesVues);
    ReprendLecture(partition);
    (void)porteeSelection;
    MarqueDocumentModifie(doc, 0);
}

void ReinitialiseZoomModePage(SDoc *doc)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition || GetModeAffichage(partition) == kVueNormale)
        return;
    doc->zoomFenetre = doc->zoomFenetreDefaut;
}

void RecalculeTableMesuresModePage(SDoc *doc)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition)
        return;
    float facteur = GetZoomFenetre(doc);
    Handle *tables = (*partition)->tablesMesures;
    // The old copy is freed and its slot cleared first, so a missing source or a failed allocation
    // leaves null there, not a disposed handle.
    if (tables[1]) {
        DisposeHandle(tables[1]);
        (*partition)->tablesMesures[1] = nullptr;
    }
    Handle source = (*partition)->tablesMesures[3];
    if (!source)
        return;
    Handle copie = NewHandleMem(GetTailleHandle(source), TELO_FOURCC('e', 'c', 'M', 'P'));
    if (!copie)
        return;
    // The source address is read after the allocation, in case that moved the block. Scaling then
    // applies to the copy alone, so repeated calls start from the same lengths and do not
    // compound.
    memcpy(*copie, *(*partition)->tablesMesures[3], (size_t)GetTailleHandle(copie));
    (*partition)->tablesMesures[1] = copie;
    RedimensionneTabEltMesure(partition, copie, facteur);
}

void MarqueModifieEtRedessine(SDoc *doc)
{
    PartitionHdl partition = PartitionDe(doc);
    if (partition)
        MarqueMiseAJourPartition(partition, kMajTablesVues);
}

// Screen calibration --------------------------------------------------------

int16_t GetDpiEcran(void) { return sDpiEcran; }

void SetDpiEcran(int16_t dpi) { sDpiEcran = dpi; }

void LitDpiEcran(int16_t stocke) { sDpiEcran = stocke < 10 ? 72 : stocke; }

// One scale of the ruler: a line at y, ticks every pas from one step in,
// each labelled with its count from the ruler's edge.
static void DessineEchelle(const Rect &r, float pas, int16_t y, int16_t ligneTexte, const char *format)
{
    _MoveTo(r.left, y);
    _LineTo(r.right, y);
    // A step of 0 would never reach the right edge. The negated test also stops on a NaN step.
    if (!(pas > 0.5f))
        return;
    int32_t numero = 1;
    // x stays fractional so rounding does not build up: a step of 28.35 from 0 puts ticks at 28,
    // 56 and 85.
    for (float x = r.left + pas; x < r.right; x += pas, numero++) {
        char texte[32];
        snprintf(texte, sizeof texte, format, (double)numero);
        int16_t h = (int16_t)x;
        _MoveTo(h, y);
        _LineTo(h, (int16_t)(y - 6));
        int16_t largeur = StringWidth(texte);
        // Half the text width is taken off to centre the label on its tick.
        _MoveTo((int16_t)(h - largeur / 2), ligneTexte);
        DrawString(texte);
    }
}

// These numbers must match the dialog's item list. Items 1 and 2, used as plain numbers below,
// confirm and cancel.
enum { kDialogueCalibration = 1138, kItemCurseurDpi = 3, kItemRegle = 4 };

void DessineRegleCalibration(DialogPtr dialogue, int16_t item)
{
    if (!dialogue)
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    if (EmptyRect(&r))
        return;
    // The clip is saved here because ClipRect narrows it to the ruler; it goes back once both
    // scales are drawn.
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
    // The constant is 1 / 2.54, so a centimetre at 72 dpi is about 28.3 pixels; the inch scale
    // steps by the resolution itself.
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
    // Stored before drawing, because the ruler reads its steps from sDpiEcran.
    sDpiEcran = (int16_t)GetControl32BitValue(controle);
    DialogPtr dialogue = (*controle)->contrlOwner;
    if (!dialogue)
        return;
    // Another port may be current when the slider calls this, so it is saved and put back.
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    DessineRegleCalibration(dialogue, kItemRegle);
    _SetPort(avant);
}

Boolean DialogueCalibrationEcran(void)
{
    // Kept for cancelling, since the slider overwrites the shared value directly.
    const int16_t avant = sDpiEcran;
    ContexteDialogue contexte;
    if (!OuvreDialogue(kDialogueCalibration, 2, false, false, true, &contexte))
        return false;
    DialogPtr dialogue = contexte.dialogue;
    SetDialogCancelItem(dialogue, 2);
    ControlHandle curseur = InstalleCouleurItemFond(dialogue, kItemCurseurDpi, sDpiEcran);
    // The slider can be null; the dialog then runs with the ruler alone.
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
    // Only item 1 writes the preferences; item 2 drops every change made by the slider.
    if (item == 1)
        SauvePreferences();
    else
        sDpiEcran = avant;
    FermeDialogue(&contexte);
    return item == 1;
}
