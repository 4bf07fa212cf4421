// The play transport palette: the transport state, the buttons of the
// tracked document, pause and its blinking, winding with a read-out, the
// play options, volume and tempo.
#include "BrePaletteJoue.h"
#include "LignesTexte.h"
#include "BreReglagesProcess.h"
#include "BrePaletteCantolin.h"
#include "BreEnregistrementNumerique.h"
#include "BreCaptureMidi.h"
#include "BreDockDisposition.h"

#include "BreClavierVirtuel.h"
#include "BreMixage.h"
#include "ArithmetiqueMesures.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreClavierEtat.h"
#include "BreEnregistrementMidi.h"
#include "BrePaletteEnregistre.h"
#include "BreHorloge.h"
#include "BreItems.h"
#include "Dialogs.h"
#include "Portees.h"
#include "TeloTypes.h"
#include "CurseurLecture.h"
#include "BreMarques.h"
#include "BrePalettes.h"
#include "WindowTracking.h"
#include "BreDialogueMetronome.h"
#include "BreMetronome.h"
#include "BrePanes.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BreRotatif.h"
#include "BreSortieMidi.h"
#include "BreSouris.h"
#include "BreStyles.h"
#include "BreMenuDurees.h"
#include "BreMixageComplet.h"
#include "BreTempo.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "CursorMouse.h"
#include "CompatAccessors.h"
#include "EcransFenetres.h"
#include "BreFenetreKaraoke.h"
#include "MouseKeys.h"
#include "BreDockSaisie.h"
#include "BrePaletteClef.h"
#include "BrePalettesUser.h"
#include "Preferences.h"
#include "PorteeTempo.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "SIMAGES.h"
#include "SINSTRUM.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TempoMaps.h"
#include "TextState.h"
#include "Windows.h"
#include "BreJukeboxCommandes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

enum {
    kImageFlash = 133,
    kImageLectureEnfonce = 134,
    kImageLecture = 135,
    kImagePause = 136,
    kImagePauseEteinte = 137,
    kImagePauseAllumee = 139,
    kImageAvance = 140,
    kImageRecul = 141,
    kImageMode0 = 142,
    kImageBoucle = 146,
    kImageSansBoucle = 145,
    kImageMetronome = 147,
    kImageSansMetronome = 148,
    kImageKaraoke = 150,
    kImageSansKaraoke = 151,
    kImageJukebox = 152,
    kImageAvanceEnfonce = 341,
    kImageReculEnfonce = 342,
    // In ticks of a sixtieth of a second, so the pause lamp changes about once a second.
    kPeriodeClignote = 60,
    // Winding starts at 4000 per turn and gains 8 each turn up to 20000, which takes (20000 -
    // 4000) / 8 = 2000 turns.
    kPasInitial = 4000,
    kPasCroissance = 8,
    kPasMax = 20000,
    kListeVolume = 1140,
    kVolumeMax = 127,
    kPasGlisse = 5
};

// Help strings (list 1026) of items 2..11.
const int16_t kAides[10] = {38, 124, 125, 39, 40, 41, 46, 56, 186, 109};

DescripteurPalette *sDescripteur = nullptr;
// The document whose settings the buttons draw. Clicks and item states read the front document
// instead, and SynchronisePaletteJoue brings the two together. The palette does not own it, so
// FermetureDocumentPalettes has to clear it when the document closes.
SDoc *sDocumentSuivi = nullptr;
// Which of the two pause images shows while a document is suspended, and the tick after which it
// may change. Both are reset when a pause begins.
Boolean sPhaseClignote = false;
uint32_t sProchainClignote = 0;

// Null before registration; the helpers that draw through it then do nothing, so the setters below
// can be called with no palette on screen.
DialogPtr Dialogue(void) { return sDescripteur ? GetDialoguePalette(sDescripteur) : nullptr; }

Boolean PalettesActives(void) { return GetPalettesVisibles(); }

PartitionHdl PartitionDe(SDoc *doc) { return doc ? doc->partitionCourante : nullptr; }

SDoc *DocumentDevant(void)
{
    // A front document with an active pane is represented by that pane, and its pause position,
    // score and volume are the ones used.
    SDoc *doc = GetFrontDocument();
    SDoc *pane = doc ? GetActivePane(doc) : nullptr;
    return pane ? pane : doc;
}

void Notifie(void) { RedessineRaccourcisPalette(kIdPaletteJoue); }

// Draws one button into the item's rectangle of the open palette.
void RedessineItem(int16_t item)
{
    DialogPtr d = Dialogue();
    if (d) {
        // Callers may be in the middle of drawing elsewhere, so the current port is saved and put
        // back. The item's rectangle is only meaningful in the palette's own port.
        GrafPtr ancien = qd.thePort;
        _SetPort(GetDialogPort(d));
        Rect r;
        GetRectItem(d, item, &r);
        DessineBoutonJoue(item, &r);
        _SetPort(ancien);
    }
}

void DessineImageItem(int16_t item, int16_t image, Boolean enfonce)
{
    // Shows an image the document's state would not choose by itself, such as the flash, a blink
    // phase or a wound arrow. It lasts until the next RedessineItem of that item.
    DialogPtr d = Dialogue();
    if (!d)
        return;
    GrafPtr ancien = qd.thePort;
    _SetPort(GetDialogPort(d));
    Rect r;
    GetRectItem(d, item, &r);
    DessineFondFenetre(&r, image, enfonce, PalettesActives());
    _SetPort(ancien);
}

// The gauge of a 0..127 drag at the item's right edge.
void DessineJauge(DialogPtr d, int16_t item, int16_t valeur)
{
    if (!d)
        return;
    GrafPtr ancien = qd.thePort;
    _SetPort(GetDialogPort(d));
    Rect r;
    GetRectItem(d, item, &r);
    // A strip six pixels wide inside the item's right edge, four pixels short of its top and
    // bottom.
    Rect j = {(int16_t)(r.top + 4), (int16_t)(r.right - 8), (int16_t)(r.bottom - 4), (int16_t)(r.right - 2)};
    ForeColor(kTeloWhiteColor);
    PaintRect(&j);
    Rect plein = j;
    // The fill rises from the bottom. In a gauge 24 pixels high, 64 gives 24 * 64 / 127 = 12
    // pixels, 127 fills it and 0 leaves it empty.
    plein.top = (int16_t)(j.bottom - (j.bottom - j.top) * valeur / kVolumeMax);
    SetRGBForeColor(0, 0xC000, 0);
    PaintRect(&plein);
    // The frame comes last, so that the fill does not paint over it.
    ForeColor(kTeloBlackColor);
    _FrameRect(&j);
    _SetPort(ancien);
}

void FixeVolume(SDoc *doc, int16_t volume)
{
    SetVolumeSortieDocument(doc, volume);
    if (doc == DocumentDevant())
        RedessineItem(kItemJoueVolume);
    AppliqueVolumePostTraitement(doc);
    // The mixer receives the volume read back from the document rather than the argument, so it
    // shows what was actually stored.
    MetAJourVolumeMixage(PartitionDe(doc), nullptr, kMixageVolume, GetVolumeSortieDocument(doc));
}

void ChangeVolumePaletteJoue(SDoc *doc, int16_t valeur) { FixeVolume(doc, valeur); }

void ChangeTempoPaletteJoue(SDoc *doc, int16_t valeur)
{
    PartitionHdl p = PartitionDe(doc);
    if (!p)
        return;
    // Must be read before the field is overwritten: ChangeTempoPartition needs the old tempo as
    // well as the new one.
    const float ancien = GetTempoPartition(p);
    (*p)->tempo = (uint16_t)valeur;
    ChangeTempoPartition(p, ancien);
    RafraichitPartitionTempo(p);
}

Boolean LancePlay(SDoc *doc)
{
    // A start that fails goes through the stop routine before false is returned, because the play
    // button sets the transport state to 1 before calling here.
    if (!LanceLectureDocument(doc, Prefs.AutoKaraoke, Prefs.DefileNote, Prefs.SuiviAutomatique,
                              Prefs.nbMesuresMetronome, Prefs.CouleurNoteJouee)) {
        StopLecture(1, 0);
        return false;
    }
    return true;
}

void RedessineLecturePause(void)
{
    // Both buttons depend on the transport state, so they are redrawn together. This is also the
    // function installed as the transport's drawing callback.
    RedessineItem(kItemJoueLecture);
    RedessineItem(kItemJouePause);
    Notifie();
}

// The drawing of a knob: the background, the knob, its label and value.
void DessineBouton(const Rect *rect, int16_t valeur, int16_t minimum, int16_t maximum, const char *libelle,
                   Boolean blanc)
{
    DessineFondDialogue(rect, 0);
    DessineBoutonRotatif(rect, valeur, minimum, maximum, PalettesActives());
    // The caller's font and size are kept here and restored at the end, since the label and value
    // use their own.
    const int16_t police = (int16_t)qd.thePort->txFont;
    const float taille = qd.thePort->txSize;
    TextFont(GetPoliceStandard(0));
    TextSize(8);
    TextFace(0);
    Rect bas = *rect;
    bas.top = (int16_t)(rect->bottom - 10);
    DessineTexteRect(libelle, (int32_t)strlen(libelle), &bas, 1, 0);
    // A negative value stands for "no document": the knob and its label are drawn without a
    // number.
    if (valeur >= 0) {
        char texte[16];
        snprintf(texte, sizeof texte, "%d", (int)valeur);
        const int16_t milieu = (int16_t)((rect->top + rect->bottom) / 2);
        Rect r = {(int16_t)(milieu - 5), rect->left, milieu, rect->right};
        if (blanc)
            ForeColor(kTeloWhiteColor);
        DessineTexteRect(texte, (int32_t)strlen(texte), &r, 1, 0);
        ForeColor(kTeloBlackColor);
    }
    TextFont(police);
    TextSize(taille);
}

} // namespace

// The transport state's changes redraw the play and pause buttons.
[[maybe_unused]] static const DessinTransport sDessinTransportAvant = InstalleDessinTransport(RedessineLecturePause);

void FlashBoutonLecture(void)
{
    // The flash lasts 10 ticks, a sixth of a second. The wait keeps calling the play idle task so
    // that playback is served meanwhile, then the normal image returns.
    DessineImageItem(kItemJoueLecture, kImageFlash, true);
    const uint32_t fin = TickCount() + 10;
    while (TickCount() < fin)
        TacheLectureIdle();
    RedessineItem(kItemJoueLecture);
}

void DessineBoutonJoue(int16_t item, const Rect *rect)
{
    if (!rect || !qd.thePort)
        return;
    SDoc *doc = sDocumentSuivi;
    PartitionHdl p = PartitionDe(doc);
    const Boolean actif = PalettesActives();
    switch (item) {
    case kItemJoueLecture:
        DessineFondFenetre(rect, GetEtatTransport() == 1 ? kImageLectureEnfonce : kImageLecture,
                           GetEtatTransport() == 1, actif && doc);
        break;
    case kItemJouePause: {
        // A suspended document overrides the transport state: its image follows the blink phase
        // instead, and the button is drawn pressed.
        int16_t image = GetEtatTransport() == 1 ? kImagePauseAllumee : kImagePause;
        if (doc && doc->positionReprise)
            image = sPhaseClignote ? kImagePauseAllumee : kImagePauseEteinte;
        DessineFondFenetre(rect, image, doc && doc->positionReprise, actif && doc);
        break;
    }
    case kItemJoueDeplace: {
        Rect haut = *rect, bas = *rect;
        // The upper half winds forward and the lower half back. ClicPaletteJoue divides the item
        // 16 pixels below its top, which matches these halves for an item 32 pixels high.
        haut.bottom = (int16_t)(rect->top + (rect->bottom - rect->top) / 2);
        bas.top = haut.bottom;
        DessineFondFenetre(&haut, kImageAvance, 0, actif && doc);
        DessineFondFenetre(&bas, kImageRecul, 0, actif && doc);
        break;
    }
    case kItemJoueModeLecture:
        // Modes 0 to 2 use images 142 to 144. The limit matters because 145 already belongs to the
        // loop button.
        DessineFondFenetre(rect, (int16_t)(kImageMode0 + (p ? std::min<int16_t>((*p)->modeJeu, 2) : 0)), 0, actif);
        break;
    case kItemJoueBoucle:
        // Looping is bit 0 of optionJeu. The button is greyed during an audio recording, when
        // clicks on it are ignored as well.
        DessineFondFenetre(rect, p && ((*p)->optionJeu & 1) ? kImageBoucle : kImageSansBoucle, p && ((*p)->optionJeu & 1),
                           actif && !IsEnregistrementNumeriqueEnCours());
        break;
    case kItemJoueMetronome: {
        const Boolean m = p && GetReglagesMetronome(p)->actif;
        DessineFondFenetre(rect, m || !p ? kImageMetronome : kImageSansMetronome, m, actif);
        break;
    }
    case kItemJoueVolume:
        DessineBouton(rect, doc ? GetVolumeSortieDocument(doc) : -1, 0, kVolumeMax,
                      GetIndChaineUTF(kListeVolume, 1), true);
        break;
    case kItemJoueTempo: DessineBouton(rect, p ? (int16_t)(*p)->tempo : -1, 10, 300, "Tempo", true); break;
    case kItemJoueKaraoke:
        DessineFondFenetre(rect,
                           doc && p && !EstDocumentEnregistrement(doc) && CompteDiagrammesAffiches(p) > 0
                               ? kImageKaraoke
                               : kImageSansKaraoke,
                           0, actif);
        break;
    case kItemJoueJukebox: DessineFondFenetre(rect, kImageJukebox, EstJukeboxOuvert(), actif); break;
    default: break;
    }
}

void RedessineBoutonBoucle(void)
{
    RedessineItem(kItemJoueBoucle);
    Notifie();
}

void RedessineBoutonPause(void)
{
    RedessineItem(kItemJouePause);
    Notifie();
}

void RedessineBoutonJukebox(void)
{
    RedessineItem(kItemJoueJukebox);
    Notifie();
}

int16_t SuitBoutonJoue(DialogPtr dialogue, int16_t item, SDoc *doc, int16_t valeur)
{
    // A negative starting value asks for the document's own volume. The item only says where the
    // gauge appears: whatever button is dragged, it is the document's volume that changes.
    if (valeur < 0)
        valeur = doc ? GetVolumeSortieDocument(doc) : 0;
    Point avant;
    GetMouse(&avant);
    while (BoutonDroit()) {
        DessineJauge(dialogue, item, valeur);
        Point m;
        AttendMouvementSouris(&m);
        // Only the direction of the movement counts, not its length: each move up adds 5 and each
        // move down takes 5 away.
        if (m.v < avant.v)
            valeur = (int16_t)(valeur + kPasGlisse);
        else if (m.v > avant.v)
            valeur = (int16_t)(valeur - kPasGlisse);
        avant = m;
        // Keeps the value in 0..127: from 125, a move up gives 130 and is held at 127, and the
        // next move down gives 122.
        valeur = std::clamp<int16_t>(valeur, 0, kVolumeMax);
        if (doc)
            FixeVolume(doc, valeur);
    }
    // Draws the button afresh over the gauge.
    RedessineItem(item);
    return valeur;
}

void ActionPaletteJoue(SDoc *doc)
{
    if (!doc)
        doc = DocumentDevant();
    if (!doc)
        return;
    // A nonzero positionReprise means the document is suspended, so it is tested first: a
    // suspended document resumes, a playing one is suspended, and any other starts from LancePlay.
    if (doc->positionReprise) {
        RejoueNotesEnCours();
        ReprendLecture(PartitionDe(doc));
        doc->positionReprise = 0;
    } else if (EstDocumentJoue(doc)) {
        const int32_t position = GetPositionLecture();
        // Zero is reserved for "not suspended", so a pause taken at position 0 is stored as 1;
        // otherwise the next click would not resume.
        doc->positionReprise = position > 0 ? position : 1;
        SuspendLecture(PartitionDe(doc));
        // Without this, notes already started could go on sounding during the pause.
        ArreteToutesNotes();
        VideSortieMidi();
        sPhaseClignote = true;
        // Zero is always in the past, so the next refresh flips the lamp at once instead of
        // waiting a whole period.
        sProchainClignote = 0;
    } else {
        LancePlay(doc);
    }
    RedessineLecturePause();
}

int32_t PasDeplacement(int32_t tours)
{
    // The same progression as the winding loop, by number of completed turns: 0 gives 4000, 10
    // gives 4080, and 2000 or more gives 20000.
    int32_t pas = kPasInitial;
    for (int32_t i = 0; i < tours && pas < kPasMax; i++)
        pas += kPasCroissance;
    return pas;
}

void TextePositionLecture(PartitionHdl partition, uint32_t position, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    // The buffer is emptied first, so a missing score leaves a valid empty string.
    texte[0] = 0;
    if (!partition)
        return;
    // The bar is looked up with the converted position and counted from one, while the time uses
    // the position as given. Bar index 4 of 32 at 83500 ms reads "5/32 (1 mn 23 sec)".
    const int32_t mesure = GetMesureAuTemps(partition, ConvertitTempsJoueEnNoteBis(partition, position)) + 1;
    const int32_t ms = TicksToMs(partition, position, 1);
    snprintf(texte, taille, "%d/%d (%d mn %d sec)", (int)mesure, (int)(*partition)->nbMesures, (int)(ms / 60000),
             (int)((ms % 60000) / 1000));
}

void DeplacePositionLecture(SDoc *doc, Point point, Boolean avance, TestContinuation continuer, void *argument)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition)
        return;
    // The position has to be taken before StopLecture below ends the play it is read from. A
    // document that is not playing is wound from the positionReprise it already holds.
    if (EstDocumentJoue(doc)) {
        const int32_t position = GetPositionLecture();
        doc->positionReprise = position > 0 ? position : 1;
    }
    StopLecture(1, 0);
    Rect cadre = {point.v, point.h, (int16_t)(point.v + 16), (int16_t)(point.h + 160)};
    Rect ecran;
    GetRectEcranDeRect(&cadre, &ecran);
    // Pushes the read-out back onto its screen. With a right limit of 1920, a frame ending at 1950
    // moves by 1916 - 1950 = -34. The left and top tests come after their opposites, so those
    // edges win when the screen is too small; the top margin is the larger one, 18 pixels.
    if (cadre.right > ecran.right - 3)
        _OffsetRect(&cadre, (int16_t)(ecran.right - 4 - cadre.right), 0);
    if (cadre.left < ecran.left + 3)
        _OffsetRect(&cadre, (int16_t)(ecran.left + 4 - cadre.left), 0);
    if (cadre.bottom > ecran.bottom - 3)
        _OffsetRect(&cadre, 0, (int16_t)(ecran.bottom - 4 - cadre.bottom));
    if (cadre.top < ecran.top + 18)
        _OffsetRect(&cadre, 0, (int16_t)(ecran.top + 19 - cadre.top));
    // In dock mode no window is made; the position is shown as a dock message instead.
    const Boolean dock = GetModeDock();
    WindowPtr fenetre = dock ? nullptr : CarboniseCreateNewWindow(&cadre, 1, 2, 0);
    const RGBColor vert = {0, 0x8000, 0};
    char affiche[64] = "";
    int32_t pas = kPasInitial;
    // Kept in 64 bits so that a step added near the 32-bit limit cannot overflow before it is
    // brought back into range.
    int64_t position = doc->positionReprise;
    Boolean premier = true;
    // The test is at the end, so even a click already released winds one step, and a null
    // continuation winds exactly one.
    do {
        const uint32_t debut = TickCount();
        if (premier && !dock)
            DessineImageItem(kItemJoueDeplace, avance ? kImageAvanceEnfonce : kImageReculEnfonce, true);
        premier = false;
        position += avance ? pas : -pas;
        if (position < 0)
            position = 0;
        if (position > INT32_MAX)
            position = INT32_MAX;
        // Written on each turn, because this field is what JoueDocumentDepuisPosition finds when
        // the winding ends.
        doc->positionReprise = (int32_t)position;
        if (pas < kPasMax)
            pas += kPasCroissance;
        char texte[64];
        TextePositionLecture(partition, (uint32_t)position, texte, sizeof texte);
        // The read-out is drawn again only when its text differs; turns that stay in the same bar
        // and second draw nothing.
        if (strcmp(texte, affiche) != 0) {
            snprintf(affiche, sizeof affiche, "%s", texte);
            if (fenetre) {
                GrafPtr ancien = qd.thePort;
                _SetPort(GetWindowPort(fenetre));
                Rect r = {0, 0, 16, 160};
                ForeColor(kTeloWhiteColor);
                PaintRect(&r);
                TextFont(GetPoliceStandard(0));
                TextSize(9);
                CarboniseTextColorBox(texte, (int32_t)strlen(texte), &r, 1, &vert, 0, 0);
                _SetPort(ancien);
            } else if (dock) {
                AfficheMessageDock(GetObjetDock(), texte);
            }
        }
        // With nothing playing, the document is made the played one just long enough to draw the
        // cursor, then released so that it does not pass for playing.
        if (!GetDocumentJoue()) {
            SetDocumentJoue(doc);
            AfficheCurseurLecture(doc, (uint32_t)position);
            SetDocumentJoue(nullptr);
        }
        TacheLectureIdle();
        // Holds each turn until the tick changes, which limits the winding to one step a tick
        // while the idle task keeps running.
        while (TickCount() == debut)
            TacheLectureIdle();
    } while (continuer && continuer(argument));
    if (fenetre)
        DisposeWindow(fenetre);
    JoueDocumentDepuisPosition(doc);
    RedessineItem(kItemJoueDeplace);
    RedessineLecturePause();
}

Boolean GetMetronomeJoue(SDoc *doc)
{
    PartitionHdl p = PartitionDe(doc);
    return p ? GetReglagesMetronome(p)->actif : false;
}

void SetMetronomeJoue(SDoc *doc, Boolean actif)
{
    PartitionHdl p = PartitionDe(doc);
    if (!p)
        return;
    // A null score was turned away above. The button and its copies are redrawn after the change,
    // so they show the new setting.
    SetMetronomeActif(p, actif);
    RedessineItem(kItemJoueMetronome);
    Notifie();
    RafraichitPorteesTemporaires(p);
}

int16_t GetModeLectureJoue(SDoc *doc)
{
    PartitionHdl p = PartitionDe(doc);
    return p ? (*p)->modeJeu : 0;
}

void SetModeLectureJoue(SDoc *doc, int16_t mode)
{
    PartitionHdl p = PartitionDe(doc);
    if (!p)
        return;
    // The mode is not checked here; the palette's click brings it into 0..2 before calling.
    SetModeJeuPartition(p, mode);
    RedessineItem(kItemJoueModeLecture);
    Notifie();
    RafraichitModeLecture(p);
}

Boolean GetBoucleJoue(SDoc *doc)
{
    PartitionHdl p = PartitionDe(doc);
    return p ? ((*p)->optionJeu & 1) != 0 : false;
}

void SetBoucleJoue(SDoc *doc, Boolean actif)
{
    // The update that follows touches bit 0 of optionJeu alone and keeps the other bits, then
    // CopieOptionLecture is given the changed score.
    PartitionHdl p = PartitionDe(doc);
    if (!p)
        return;
    (*p)->optionJeu = (uint8_t)(actif ? ((*p)->optionJeu | 1) : ((*p)->optionJeu & ~1));
    RedessineItem(kItemJoueBoucle);
    Notifie();
    CopieOptionLecture(p);
}

void AppliqueVolumeJoue(SDoc *doc)
{
    // For a volume already stored in the document: the same follow-up as FixeVolume, without
    // setting the value.
    if (!doc)
        return;
    if (doc == DocumentDevant())
        RedessineItem(kItemJoueVolume);
    AppliqueVolumePostTraitement(doc);
    MetAJourVolumeMixage(PartitionDe(doc), nullptr, kMixageVolume, GetVolumeSortieDocument(doc));
}

Boolean SourisSurBoutonLecture(void)
{
    DialogPtr d = Dialogue();
    if (!d)
        return false;
    GrafPtr ancien = qd.thePort;
    // The mouse is read with the palette's port current, so that it is in the same local
    // coordinates as the item's rectangle.
    _SetPort(GetDialogPort(d));
    Point m;
    GetMouse(&m);
    Rect r;
    GetRectItem(d, kItemJoueLecture, &r);
    _SetPort(ancien);
    return _PtInRect(m, &r) != 0;
}

void MarqueAccompagnementAGenerer(PartitionHdl partition)
{
    // The rhythm-pattern staves are out of date: the next play start
    // builds them again.
    if (partition)
        (*partition)->porteesGenereesAJour[1] = 0;
}

void NeFaitRienTransport(void) {}
void NeFaitRienAccompagnement(void) {}

void FermetureDocumentPalettes(SDoc *doc)
{
    // Buttons are drawn from this pointer, so it must be dropped before the document goes away.
    // The other palettes that keep a document are told in turn.
    if (doc && doc == sDocumentSuivi)
        sDocumentSuivi = nullptr;
    OublieDocumentPaletteEdite(doc);
    OublieDocumentClavierVirtuel(doc);
    OublieDocumentMixage(doc);
    OublieDocumentCantolin(doc);
    OublieDocumentDock(doc);
}

SDoc *GetDocumentSuiviJoue(void) { return sDocumentSuivi; }

void EnregistrePaletteJoue(void)
{
    // Keeps the descriptor that Dialogue() depends on. The refresh callback does the blinking and
    // the synchronise callback follows the front document.
    sDescripteur = EnregistrePalette(kIdPaletteJoue, "Joue", 1, 1, 0, 1, 1, InitPaletteJoue, RafraichitPaletteJoue,
                                     nullptr, SynchronisePaletteJoue, ClicPaletteJoue, AidePaletteJoue, nullptr,
                                     nullptr, nullptr, EtatItemPaletteJoue);
}

void InitPaletteJoue(DialogPtr dialogue)
{
    // Done before the dialog test, so the knobs are set up even when the palette has no dialog of
    // its own.
    InitBoutonsRotatifs();
    if (!dialogue)
        return;
    for (int16_t item = kItemJoueLecture; item <= kItemJoueJukebox; item++)
        DefAfficheItemSurvol(dialogue, item, [](WindowRecord *, int16_t i) { RedessineItem(i); });
    // The template is 96 pixels longer than the palette shows.
    WindowPtr fenetre = GetDialogWindow(dialogue);
    Rect r;
    GetPortBounds(GetDialogPort(dialogue), &r);
    // A turned palette has its length vertically, so the 96 pixels come off the height instead of
    // the width.
    const Boolean tournee = sDescripteur && sDescripteur->tournee;
    SizeWindow(fenetre, (int16_t)(r.right - r.left - (tournee ? 0 : 96)), (int16_t)(r.bottom - r.top - (tournee ? 96 : 0)),
               true);
    if (sDescripteur)
        sDescripteur->nbItems = kItemJoueJukebox;
}

void RafraichitPaletteJoue(DialogPtr)
{
    SDoc *doc = sDocumentSuivi;
    // Only a suspended document blinks. Until the stored tick has passed, the refresh returns
    // without drawing.
    if (!doc || !doc->positionReprise || TickCount() <= sProchainClignote)
        return;
    sPhaseClignote = !sPhaseClignote;
    sProchainClignote = TickCount() + kPeriodeClignote;
    DessineImageItem(kItemJouePause, sPhaseClignote ? kImagePauseAllumee : kImagePauseEteinte, true);
    Notifie();
}

void SynchronisePaletteJoue(DialogPtr)
{
    SDoc *doc = DocumentDevant();
    // A score window made for a recording does not take over the palette: the buttons go on
    // showing the document followed before.
    if (doc && EstDocumentEnregistrement(doc))
        return;
    // Nothing is redrawn while the front document stays the same. When none is left, the null is
    // stored too and the document's buttons are drawn greyed.
    if (doc == sDocumentSuivi)
        return;
    sDocumentSuivi = doc;
    for (int16_t item = kItemJoueLecture; item <= kItemJoueKaraoke; item++)
        RedessineItem(item);
    Notifie();
}

// A knob of the palette turned: each value to the document's setting.
struct RotatifJoue {
    SDoc *doc;
    // ChangeVolumePaletteJoue or ChangeTempoPaletteJoue, called with each value while the knob
    // turns, so the change is heard or shown before the button is released.
    void (*change)(SDoc *doc, int16_t valeur);
};

static void SuitRotatifJoue(void *contexte, int32_t valeur, int16_t)
{
    // The context is a local variable of the click handler, valid only while SuitRotatifPalette
    // runs.
    const RotatifJoue *r = (const RotatifJoue *)contexte;
    r->change(r->doc, (int16_t)valeur);
}

void ClicPaletteJoue(DialogPtr dialogue, int16_t item)
{
    // A click acts on the front document, not on the one tracked for drawing, and without a
    // document no item responds.
    SDoc *doc = DocumentDevant();
    if (!doc)
        return;
    PartitionHdl p = PartitionDe(doc);
    switch (item) {
    case kItemJoueLecture:
        // The order decides: a right drag sets the volume, Shift opens the named marks when there
        // are some, a transport that is not at rest is stopped, and only then does a plain click
        // start playing.
        if (BoutonDroit())
            SuitBoutonJoue(dialogue, kItemJoueLecture, doc, -1);
        else if (IsShiftKeyDown() && GetNbMarquesNommees(doc) > 0) {
            // The named marks at the mouse; the chosen one plays from its bar.
            Point ou;
            TeloGetMouseGlobal(&ou);
            MenuMarquesPalette(doc, ou);
        }
        else if (GetEtatTransport() != 0)
            StopLecture(1, 0);
        else {
            // The state changes before the wait for the release, so the button already looks
            // pressed while the mouse is held.
            StockeEtatTransport(1);
            AttendRelachementBouton();
            LancePlay(doc);
        }
        // Zero means "not suspended": the pause lamp stops blinking and the pause button no longer
        // resumes the old position.
        doc->positionReprise = 0;
        RedessineLecturePause();
        break;
    case kItemJouePause: ActionPaletteJoue(nullptr); break;
    case kItemJoueDeplace: {
        DialogPtr d = Dialogue();
        // These defaults serve when the palette has no dialog: a mouse at 0 falls in the upper
        // half of a 32-pixel item.
        Rect r = {0, 0, 32, 32};
        Point m = {0, 0};
        if (d) {
            GrafPtr ancien = qd.thePort;
            _SetPort(GetDialogPort(d));
            GetRectItem(d, kItemJoueDeplace, &r);
            GetMouse(&m);
            _SetPort(ancien);
        }
        // In dock mode this item always winds back; kItemJoueAvance is the one that winds forward
        // there.
        const Boolean avance = !GetModeDock() && m.v < r.top + 16;
        // Places the read-out, 16 pixels high and 160 wide, just above the item and centred on it.
        // The corner is converted to screen coordinates because the read-out is a window of its
        // own.
        Point coin = {(int16_t)(r.top - 16), (int16_t)((r.left + r.right) / 2 - 80)};
        if (d) {
            GrafPtr ancien = qd.thePort;
            _SetPort(GetDialogPort(d));
            LocalToGlobal(&coin);
            _SetPort(ancien);
        }
        DeplacePositionLecture(doc, coin, avance, [](void *) -> Boolean { return StillDown(); }, nullptr);
        break;
    }
    case kItemJoueModeLecture: {
        if (!p)
            break;
        // Goes 0, 1, 2 and back to 0. A document with a single score skips mode 2, so it
        // alternates between 0 and 1.
        int16_t mode = (int16_t)((*p)->modeJeu + 1);
        if (mode == 2 && doc->nbPartitions <= 1)
            mode = 0;
        if (mode > 2)
            mode = 0;
        SetModeLectureJoue(doc, mode);
        break;
    }
    case kItemJoueBoucle:
        // The loop setting is held while audio is recorded or MIDI captured.
        if (IsEnregistrementNumeriqueEnCours() || CaptureMidiActive() || !p)
            break;
        SetBoucleJoue(doc, !GetBoucleJoue(doc));
        break;
    case kItemJoueMetronome: {
        if (!p)
            break;
        MarqueDocumentModifie(doc, 0);
        ReglagesMetronome *r = GetReglagesMetronome(p);
        if (BoutonDroit()) {
            // Dragging the volume also switches the metronome on.
            SetMetronomeActif(p, true);
            const auto Instr = [&](int16_t i) -> Instrument * {
                // An index out of range or a missing instrument table gives null, so the click and
                // the bell are each tested before use.
                return i >= 0 && i < (*p)->nbInstruments && (*p)->instruments ? &(*p)->instruments[i] : nullptr;
            };
            Instrument *clic = Instr(r->instrumentClic), *cloche = Instr(r->instrumentCloche);
            // The drag starts from the click's volume, or 100 without one, and the bell is given
            // the same value from the first turn.
            int16_t valeur = clic ? std::clamp<int16_t>((int16_t)clic->volume, 0, kVolumeMax) : 100;
            Point avant;
            GetMouse(&avant);
            while (BoutonDroit()) {
                if (clic)
                    clic->volume = (uint16_t)valeur;
                if (cloche)
                    cloche->volume = (uint16_t)valeur;
                DessineJauge(dialogue, kItemJoueMetronome, valeur);
                Point m;
                AttendMouvementSouris(&m);
                valeur = (int16_t)(valeur + (m.v < avant.v ? kPasGlisse : m.v > avant.v ? -kPasGlisse : 0));
                valeur = std::clamp<int16_t>(valeur, 0, kVolumeMax);
                avant = m;
            }
            // The loop writes the volumes before it reads the mouse, so the value of the last
            // movement is still unwritten when it ends.
            if (clic)
                clic->volume = (uint16_t)valeur;
            if (cloche)
                cloche->volume = (uint16_t)valeur;
            RedessineItem(kItemJoueMetronome);
            break;
        }
        // Both choices flip the metronome; the contextual one does so first, then opens the dialog
        // on the new setting.
        if (ChoixClicContextuel(true) == 1) {
            SetMetronomeActif(p, !r->actif);
            DialogueMetronome(doc);
        } else {
            SetMetronomeActif(p, !r->actif);
        }
        RedessineItem(kItemJoueMetronome);
        Notifie();
        // The score being heard may not be the front one, so it is the played document's staves
        // that are refreshed.
        if (SDoc *joue = DocumentPane(GetDocumentJoue()))
            RafraichitPorteesTemporaires(PartitionDe(joue));
        break;
    }
    case kItemJoueVolume: {
        // In the dock, or on a double click, the settings dialog replaces the turning of the knob.
        if (GetModeDock() || TeloWaitDoubleClick()) {
            DialogueReglagesProcess(doc);
            break;
        }
        DialogPtr d = Dialogue();
        Rect r = {0, 0, 0, 0};
        if (d)
            GetRectItem(d, kItemJoueVolume, &r);
        // The knob applies its values while it turns. The old volume is kept so that the document
        // is marked modified only when the final value differs, not when the knob is brought back
        // to where it was.
        const int16_t avant = GetVolumeSortieDocument(doc);
        RotatifJoue rotatif = {doc, ChangeVolumePaletteJoue};
        if (SuitRotatifPalette(&r, 0, kVolumeMax, &rotatif, SuitRotatifJoue) && GetVolumeSortieDocument(doc) != avant)
            MarqueDocumentModifie(doc, 0);
        break;
    }
    case kItemJoueTempo: {
        if (!p)
            break;
        DialogPtr d = Dialogue();
        Rect r = {0, 0, 0, 0};
        if (d)
            GetRectItem(d, kItemJoueTempo, &r);
        const uint16_t avant = (*p)->tempo;
        RotatifJoue rotatif = {doc, ChangeTempoPaletteJoue};
        // The limits are the ones the knob is drawn with, 10 to 300; as with the volume, returning
        // to the old tempo leaves the document unmarked.
        if (SuitRotatifPalette(&r, 10, 300, &rotatif, SuitRotatifJoue) && (*p)->tempo != avant)
            MarqueDocumentModifie(doc, 0);
        break;
    }
    case kItemJoueKaraoke: FenetreKaraoke(doc); break;
    case kItemJoueJukebox:
        if (EstJukeboxOuvert())
            FermeJukebox();
        else
            OuvreJukebox("", 0);
        RedessineBoutonJukebox();
        break;
    case kItemJoueAvance:
        // The point only places the read-out window; outside the dock, the screen limits in
        // DeplacePositionLecture move it from the corner into view.
        DeplacePositionLecture(doc, Point{0, 0}, true, [](void *) -> Boolean { return StillDown(); }, nullptr);
        break;
    default: break;
    }
}

void AidePaletteJoue(DialogPtr, int16_t item)
{
    // The table starts at the play button, whose item number is subtracted to get the index.
    if (item >= kItemJoueLecture && item <= kItemJoueJukebox)
        AfficheAideItem(kAides[item - kItemJoueLecture]);
}

int16_t EtatItemPaletteJoue(int16_t item)
{
    // States describe the front document, which can differ from the drawn one until the palette is
    // synchronised.
    SDoc *doc = DocumentDevant();
    PartitionHdl p = PartitionDe(doc);
    switch (item) {
    case kItemJoueLecture: return GetEtatTransport() == 1;
    case kItemJouePause: return doc && doc->positionReprise != 0;
    // Mode 0 reports 0, while modes 1 and 2 report 2 and 3.
    case kItemJoueModeLecture: return p && (*p)->modeJeu ? (*p)->modeJeu + 1 : 0;
    case kItemJoueBoucle: return p && ((*p)->optionJeu & 1);
    case kItemJoueMetronome: return p && GetReglagesMetronome(p)->actif;
    default: return 0;
    }
}
