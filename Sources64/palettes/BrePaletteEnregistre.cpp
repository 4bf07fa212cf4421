// The record palette: the options of what to record, the MIDI input switch
// and the record button with its lamp and the audio level meter.
#include "BrePaletteEnregistre.h"
#include "BreSignauxSon.h"
#include "BreCaptureMidi.h"
#include "BreEnregistrementNumerique.h"

#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreDocument.h"
#include "BreEnregistrementMidi.h"
#include "BreItems.h"
#include "BreKeywordText.h"
#include "BreMenusPopup.h"
#include "BrePaletteJoue.h"
#include "BrePalettes.h"
#include "BrePanes.h"
#include "BrePlayKit.h"
#include "BrePreferences.h"
#include "BreSouris.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "InsertionMesures.h"
#include "Portees.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "SASSINST.h"
#include "SDESSIN.h"
#include "SIMAGES.h"
#include "SVUEPAGE.h"
#include "SVUEPAGESuivi.h"
#include "Shapes.h"
#include "WindowTracking.h"
#include "Windows.h"

#include <cstring>
#include <initializer_list>

namespace {

// Items 2 to 4 have a pair of images or a single one; the record button swaps between 206 while a
// recording runs and 207 when none does.
enum {
    kImageEntreeMidi = 208,
    kImageNumeriqueOui = 200,
    kImageNumeriqueNon = 201,
    kImageMidiOui = 202,
    kImageMidiNon = 203,
    kImageEnregistrement = 206,
    kImageEnregistrer = 207,
    kImageVoyantAllume = 267,
    kImageVoyantEteint = 268,
    kReductionLargeur = 32, // the template's last column is not shown
    kTempoBrouillon = 120
};

// Help strings (list 1026) of items 2..5.
const int16_t kAides[4] = {267, 182, 44, 183};

// The first three fields are the sources asked for, and the other three belong to a recording:
// whether it was launched with the keyboard source, whether the score's loop has to come back, and
// the mode in force while it is being ended.
struct EtatPaletteEnregistre {
    uint8_t midi;
    uint8_t numerique;
    uint8_t clavier;
    uint8_t enregistrementClavier;
    uint8_t boucleSauvee;
    uint8_t modeArret;
};
// Until the configuration is read, digital recording is on and MIDI recording is off.
EtatPaletteEnregistre sE = {0, 1, 0, 0, 0, 0};
// Null until the palette is registered, so every use tests it first.
DescripteurPalette *sDescripteur = nullptr;
// The score window made for a recording when none was open, and when it
// was made (a later document may take the address of a closed one).
SDoc *sBrouillon = nullptr;
uint32_t sTickBrouillon = 0;
// The document whose loop the recording turned off, and when it was made.
SDoc *sDocumentBoucle = nullptr;
uint32_t sTickDocumentBoucle = 0;

// A null answer makes DansItem skip its drawing, which lets recording code ask for redraws without
// checking the palette first.
DialogPtr Dialogue(void) { return sDescripteur ? GetDialoguePalette(sDescripteur) : nullptr; }

Boolean PalettesActives(void) { return GetPalettesVisibles(); }

// Runs the drawing in the palette's port with the item's rectangle.
template <typename F> void DansItem(int16_t item, F dessine)
{
    DialogPtr d = Dialogue();
    if (!d)
        return;
    // The caller's port is put back after the drawing. A drawing function may return early, as the
    // level meter does on a short item, because the restoring is done here and not in it.
    GrafPtr ancien = qd.thePort;
    _SetPort(GetDialogPort(d));
    Rect r;
    GetRectItem(d, item, &r);
    dessine(r);
    _SetPort(ancien);
}

void RedessineItem(int16_t item)
{
    DansItem(item, [item](const Rect &r) { DessineBoutonEnregistre(item, &r); });
}

// Adapter with the signature the hover handler expects; the window is ignored because the item is
// redrawn through the palette's own dialogue.
void ProcItemEnregistre(WindowRecord *, int16_t item) { RedessineItem(item); }

// A new score window for a recording: one bar, normal view, tempo 120,
// no staves; the instruments matched with the configured outputs.
SDoc *NouveauBrouillon(void)
{
    // A window without a score is returned as it is and not noted as the recording's own;
    // PrepareDocumentEnregistrement then answers null for it.
    SDoc *doc = CreeFenetreDocument(0);
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p)
        return doc;
    if ((*p)->nbMesures < 1)
        InsereMesures(p, 0, 1, false, nullptr, false, true, 0xFFFF, true);
    SetModeAffichage(p, 0);
    (*p)->tempo = kTempoBrouillon;
    (*p)->tempoFraction = 0;
    // Starting with no staves is what later tells an unused window from a used one:
    // FinEnregistrementLecture closes it if the count is still 0.
    SupprimeToutesPortees(p);
    VerifieSortiesInstruments(doc, true);
    // Pointer and creation tick are noted together, since EstDocumentEnregistrement needs both to
    // match.
    sBrouillon = doc;
    sTickBrouillon = doc->tickCreation;
    return doc;
}

} // namespace

// ---- State ----

Boolean EnregistrementActif(void) { return CaptureMidiActive() || IsEnregistrementNumeriqueEnCours(); }
void SetModeEnregistrement(uint8_t mode) { sE.modeArret = mode; }
uint8_t GetModeEnregistrement(void) { return sE.modeArret; }
// The keyboard flag keeps its value after a recording ends, so it counts only while a MIDI capture
// is active.
Boolean EstEnregistrementClavier(void) { return CaptureMidiActive() && sE.enregistrementClavier; }
Boolean GetOptionEnregistreMidi(void) { return sE.midi != 0; }
Boolean GetOptionEnregistreNumerique(void) { return sE.numerique != 0; }

// Any non-zero option is stored as 1, because the same bytes serve as item states and as
// configuration values. Nothing is redrawn and a running recording is not stopped, unlike a click
// on the items.
void SetOptionsEnregistre(Boolean midi, Boolean numerique)
{
    sE.midi = midi ? 1 : 0;
    sE.numerique = numerique ? 1 : 0;
}

Boolean EstDocumentEnregistrement(SDoc *doc)
{
    // The pointers are compared before the second tick test, and a null document is refused first,
    // so the creation tick is read only from a document that matches.
    return doc && doc == sBrouillon && doc->tickCreation == sTickBrouillon;
}

// ---- Starting and stopping ----

SDoc *PrepareDocumentEnregistrement(SDoc *doc)
{
    // The score is searched in this order: the one given, the one being played, the active pane of
    // the front document or that document itself, and last a new window.
    if (!doc)
        doc = DocumentPane(GetDocumentJoue());
    if (!doc) {
        SDoc *devant = GetFrontDocument();
        doc = devant ? GetActivePane(devant) : nullptr;
        if (!doc)
            doc = devant;
    }
    if (!doc)
        doc = NouveauBrouillon();
    if (!doc || !doc->partitionCourante)
        return nullptr;
    // The recording does not loop; the score gets its loop back when the
    // recording stops, whichever way it is stopped.
    if (doc != sDocumentBoucle || doc->tickCreation != sTickDocumentBoucle || !sE.boucleSauvee)
        sE.boucleSauvee = GetBoucleJoue(doc) ? 1 : 0;
    // With both digital and MIDI on, this function runs twice for one launch. On the second pass
    // for the same document the loop is already off, so the test above keeps the state saved first
    // instead of overwriting it with "no loop".
    sDocumentBoucle = doc;
    sTickDocumentBoucle = doc->tickCreation;
    SetBoucleJoue(doc, false);
    RedessineBoutonBoucle();
    return doc;
}

// Works as a switch: with a recording running it stops it, whatever sources are passed, and
// otherwise it starts the requested ones. True means the request was handled, not that a recording
// runs; only the case without any source answers false.
Boolean LanceEnregistrement(SDoc *doc, Boolean numerique, Boolean midi, Boolean clavier)
{
    sE.enregistrementClavier = clavier ? 1 : 0;
    if (EnregistrementActif()) {
        // Giving the loop back clears the saved document, so the same call made again when the
        // play ends returns at once and changes nothing.
        RendBoucleEnregistrement(DocumentPane(GetDocumentJoue()));
        StopLecture(1, 0);
        return true;
    }
    if (!numerique && !midi && !clavier) {
        AvertissementStr(kAlerteAucuneSourceEnregistrement);
        return false;
    }
    if (numerique) {
        SDoc *d = PrepareDocumentEnregistrement(doc);
        // Digital recording is started only for a document of genre 0; the MIDI branch below has
        // no such condition.
        if (d && d->genre == 0)
            BasculeEnregistrementNumerique(d);
    }
    // The keyboard source also goes through the MIDI recording, with the MIDI option passed on
    // separately.
    if (midi || clavier) {
        if (SDoc *d = PrepareDocumentEnregistrement(doc))
            DemarreEnregistrementMidi(d, midi, false);
    }
    // Nothing started (no input, no device): the score keeps its loop.
    if (!EnregistrementActif())
        RendBoucleEnregistrement(sDocumentBoucle);
    RedessineBoutonBoucle();
    if (SDoc *joue = DocumentPane(GetDocumentJoue()))
        SetSuiviLecture(joue, Prefs.DefileNote != 0);
    return true;
}

Boolean LanceLectureCaptureArmee(SDoc *doc)
{
    // Five conditions must hold: a document, the MIDI option on, the palette open, no recording
    // running and the transport at 0. The running test matters because LanceEnregistrement would
    // otherwise stop that recording.
    if (!doc || !sE.midi || !EstPaletteOuverte(kIdPaletteEnregistre) || EnregistrementActif() ||
        GetEtatTransport() != 0)
        return false;
    LanceEnregistrement(doc, false, true, false);
    RedessineItem(kItemEnregistreBouton);
    // The capture itself is asked, because LanceEnregistrement answers true even when no source
    // could start.
    return CaptureMidiActive();
}

void RendBoucleEnregistrement(SDoc *doc)
{
    // Only the document whose loop was turned off is accepted, by address and creation tick; for
    // any other the saved state stays as it is.
    if (!doc || doc != sDocumentBoucle || doc->tickCreation != sTickDocumentBoucle)
        return;
    // The loop is only ever turned on here: a score that had none before the recording is left
    // alone.
    if (sE.boucleSauvee)
        SetBoucleJoue(doc, true);
    sE.boucleSauvee = 0;
    sDocumentBoucle = nullptr;
}

Boolean ArreteEnregistrement(void)
{
    return LanceEnregistrement(nullptr, sE.numerique, sE.midi, sE.clavier);
}

// ---- Drawing ----

void DessineBoutonEnregistre(int16_t item, const Rect *rect)
{
    // The range test lets the default case below stand for the record button alone.
    if (!rect || item < kItemEnregistreEntreeMidi || item > kItemEnregistreBouton || !qd.thePort)
        return;
    const Boolean actives = PalettesActives();
    switch (item) {
    case kItemEnregistreEntreeMidi:
        DessineFondFenetre(rect, kImageEntreeMidi, IsEntreeMidiActive(), 1);
        break;
    case kItemEnregistreNumerique:
        DessineFondFenetre(rect, sE.numerique ? kImageNumeriqueOui : kImageNumeriqueNon, sE.numerique, 1);
        break;
    case kItemEnregistreMidi:
        DessineFondFenetre(rect, sE.midi ? kImageMidiOui : kImageMidiNon, sE.midi, 1);
        break;
    default: {
        const Boolean actif = EnregistrementActif();
        DessineFondFenetre(rect, actif ? kImageEnregistrement : kImageEnregistrer, actif, 1);
        break;
    }
    }
    // Greying comes last, over the finished image, when the palettes are not visible.
    if (!actives)
        GriseRect(rect);
}

// Same image choice as the palette's record button, for a caller's own rectangle and without the
// greying.
void DessineBoutonEnregistrer(const Rect *rect)
{
    if (!rect || !qd.thePort)
        return;
    const Boolean actif = EnregistrementActif();
    DessineFondFenetre(rect, actif ? kImageEnregistrement : kImageEnregistrer, actif, 1);
}

void RedessineBoutonEnregistrer(void) { RedessineItem(kItemEnregistreBouton); }

void AfficheVoyantEnregistrement(Boolean allume)
{
    DansItem(kItemEnregistreBouton, [allume](const Rect &b) {
        // An 8 by 8 square placed from the bottom left corner: in an item with left 0 and bottom
        // 40 it covers 12 to 20 across and 26 to 34 down.
        const Rect r = {(int16_t)(b.bottom - 14), (int16_t)(b.left + 12), (int16_t)(b.bottom - 6),
                        (int16_t)(b.left + 20)};
        DessineImageId(&r, allume ? kImageVoyantAllume : kImageVoyantEteint, true);
    });
}

void AfficheVoyantEnregistrementMidi(Boolean allume) { AfficheVoyantEnregistrement(allume); }

void AfficheNiveauEnregistrement(int16_t niveau)
{
    DansItem(kItemEnregistreNumerique, [niveau](const Rect &b) {
        // A bar 4 wide at the item's right edge. Its height is the item's less 16, and below 3
        // nothing is drawn, since the frame would leave no room inside.
        Rect cadre = {(int16_t)(b.top + 2), (int16_t)(b.right - 6), (int16_t)(b.bottom - 14), (int16_t)(b.right - 2)};
        if (cadre.bottom - cadre.top < 3)
            return;
        RGBColor noir = {0, 0, 0}, vert = {0, 0xFFFF, 0}, blanc = {0xFFFF, 0xFFFF, 0xFFFF};
        RGBForeColor(&noir);
        _FrameRect(&cadre);
        Rect dedans = cadre;
        InsetRect(&dedans, 1, 1);
        const int32_t hauteur = dedans.bottom - dedans.top;
        // Widened to 32 bits before the sign is changed, so that -32768 gives 32768 and a full bar
        // instead of overflowing. With 20 rows inside, a level of 16384 fills 16384 * 20 / 32768 =
        // 10 of them.
        const int32_t v = niveau < 0 ? -(int32_t)niveau : niveau;
        const int16_t plein = (int16_t)(v * hauteur / 32768);
        Rect haut = dedans, bas = dedans;
        // Both parts share this edge, so white above and green below cover the whole inside and no
        // earlier level remains visible.
        haut.bottom = bas.top = (int16_t)(dedans.bottom - plein);
        RGBForeColor(&blanc);
        PaintRect(&haut);
        RGBForeColor(&vert);
        PaintRect(&bas);
        // Leaves the port's foreground black, so later drawing there does not come out green.
        RGBForeColor(&noir);
    });
}

// ---- The palette ----

void EnregistrePaletteEnregistre(void)
{
    sDescripteur = EnregistrePalette(kIdPaletteEnregistre, "Enregistre", 1, 1, 0, 1, 1, InitPaletteEnregistre,
                                     nullptr, nullptr, nullptr, ClicPaletteEnregistre, AidePaletteEnregistre,
                                     SauvePaletteEnregistre, LitClePaletteEnregistre, nullptr,
                                     EtatItemPaletteEnregistre);
}

void InitPaletteEnregistre(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    for (int16_t item : {kItemEnregistreNumerique, kItemEnregistreMidi, kItemEnregistreEntreeMidi,
                         kItemEnregistreBouton})
        DefAfficheItemSurvol(dialogue, item, ProcItemEnregistre);
    Rect r;
    GetPortBounds(GetDialogPort(dialogue), &r);
    // A palette 160 wide becomes 128 wide; the height does not change.
    SizeWindow(GetDialogWindow(dialogue), (int16_t)(r.right - r.left - kReductionLargeur), (int16_t)(r.bottom - r.top),
               true);
    if (sDescripteur) {
        // The hidden column's item is taken off the count, and the bounds are read again after the
        // resizing so that the descriptor holds the reduced size.
        if (sDescripteur->nbItems > 0)
            sDescripteur->nbItems--;
        GetPortBounds(GetDialogPort(dialogue), &r);
        sDescripteur->rectConstruit = r;
    }
}

void ClicPaletteEnregistre(DialogPtr dialogue, int16_t item)
{
    switch (item) {
    case kItemEnregistreEntreeMidi: InverseEntreeMidiActive(); break;
    case kItemEnregistreNumerique:
    case kItemEnregistreMidi:
        // A change of what is recorded ends the recording that runs.
        if (EnregistrementActif())
            StopLecture(1, 0);
        // The option changes after the stop above, so the running recording ends with the options
        // it had.
        if (item == kItemEnregistreNumerique)
            sE.numerique = !sE.numerique;
        else
            sE.midi = !sE.midi;
        if (dialogue)
            RedessineItem(item);
        break;
    case kItemEnregistreBouton:
        // With shift or the right button the click sets the count-in and starts or stops nothing.
        if (IsShiftKeyDown() || BoutonDroitAuClic()) {
            // Menu items count from 1 and the preference from 0: a preference of 2 marks item 3,
            // and choosing item 1 stores 0. An answer of 0 or less keeps the preference and saves
            // nothing.
            const int16_t n = PopupMenuRessource(kMenuDecompteEnregistrement, (int16_t)(Prefs.NbMesuresMetronomeMidi + 1));
            if (n > 0) {
                Prefs.NbMesuresMetronomeMidi = (int16_t)(n - 1);
                SauvePreferences();
            }
            break;
        }
        LanceEnregistrement(nullptr, sE.numerique, sE.midi, sE.clavier);
        if (dialogue)
            RedessineItem(kItemEnregistreBouton);
        break;
    default: break;
    }
}

void AidePaletteEnregistre(DialogPtr, int16_t item)
{
    if (item >= kItemEnregistreEntreeMidi && item <= kItemEnregistreBouton)
        AfficheAideItem(kAides[item - kItemEnregistreEntreeMidi]);
}

void SauvePaletteEnregistre(void)
{
    WriteCfgShort("EnregistreMidi", sE.midi);
    WriteCfgShort("EnregistreNumerique", sE.numerique);
    WriteCfgShort("EnregistreClavier", sE.clavier);
}

Boolean LitClePaletteEnregistre(const char *cle)
{
    // False tells the caller that the key was not taken; the value is read only once a key has
    // matched.
    if (!cle)
        return false;
    if (strcmp(cle, "EnregistreMidi") == 0)
        sE.midi = ReadCfgShort() ? 1 : 0;
    else if (strcmp(cle, "EnregistreNumerique") == 0)
        sE.numerique = ReadCfgShort() ? 1 : 0;
    else
        return false;
    return true;
}

int16_t EtatItemPaletteEnregistre(int16_t item)
{
    switch (item) {
    case kItemEnregistreEntreeMidi: return IsEntreeMidiActive() ? 1 : 0;
    case kItemEnregistreNumerique: return sE.numerique;
    case kItemEnregistreMidi: return sE.midi;
    case kItemEnregistreBouton: return EnregistrementActif() ? 1 : 0;
    default: return 0;
    }
}

// The palette shows the audio input's level and lamp from before main runs.
static const ObservateurEntreeAudio kObservateurEntree = {AfficheNiveauEnregistrement, AfficheVoyantEnregistrement};
// The comma expression runs the installation for its effect and yields true; the constant exists
// only to have it run during static initialisation.
[[maybe_unused]] static const bool sEntreeInstallee = (InstalleObservateurEntreeAudio(&kObservateurEntree), true);

// A recording that ran with the play ends with it: what was recorded goes
// into the score or not, a window made for the recording that received
// nothing goes, and the button shows the end.
static void FinEnregistrementLecture(DocumentModele *document, Boolean enregistrement)
{
    SDoc *doc = document ? DocumentPane(document) : nullptr;
    // The mode is set only around the two calls that end the recordings, then goes back to 0, so
    // code that asks for it in between learns whether the recording was to be kept.
    SetModeEnregistrement(enregistrement ? 1 : 0);
    ArreteEnregistrementMidi();
    TermineEnregistrementNumerique();
    SetModeEnregistrement(0);
    // Done before the window may be closed, because it reads the document's creation tick and may
    // set its loop.
    RendBoucleEnregistrement(doc);
    if (doc && EstDocumentEnregistrement(doc) && doc->partitionCourante && (*doc->partitionCourante)->nbPortees == 0)
        FermeFenetreDocument(doc);
    // Comes after both recordings have ended, since the button's image depends on whether one is
    // still active.
    RedessineBoutonEnregistrer();
}

// Installed before main runs, so that no play with a recording starts
// without it.
[[maybe_unused]] static const bool sFinInstallee = (InstalleFinEnregistrementLecture(FinEnregistrementLecture), true);
