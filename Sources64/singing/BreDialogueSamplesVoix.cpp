// The custom items of the fragment recording dialogs.
#include "BreDialogueSamplesVoix.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreSouris.h"
#include "MouseKeys.h"
#include "BrePlayKit.h"
#include "AlsaEntreePCM.h"
#include "CantolinBaseVoix.h"
#include "CantolinFragmentsLangue.h"
#include "CantolinRessources.h"
#include "CantolinSampa.h"
#include "CantolinTaches.h"
#include "CantolinVoixFichier.h"
#include "CursorMouse.h"
#include "Darray.h"
#include "DirtyRects.h"
#include "Events.h"
#include "ParamVoix.h"
#include "Preferences.h"
#include "Resources.h"
#include "BreSamplesVoix.h"
#include "ColorManager.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "SCVTDGIT.h"
#include "Shapes.h"
#include "SkinBrushes.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTE.h"
#include "Paths.h"
#include "StringResources.h"
#include "TextState.h"
#include "Accessors.h"
#include "Windows.h"

#include <math.h>
#include <string.h>

#include <vector>

namespace {

void Couleur(uint16_t r, uint16_t g, uint16_t b)
{
    const RGBColor c = {r, g, b};
    RGBForeColor(&c);
}

const int16_t kPoliceStatut = 20;

} // namespace

// Draws the sample as one vertical stroke per pixel column, from the highest to the lowest value
// of the k samples behind it. The step is a whole division: 1000 samples in 300 pixels give k = 3,
// so the columns cover 900 samples and the last 100 are not drawn. With fewer samples than pixels
// k is 0 and only the middle line appears.
void DessineFormeOnde(const Rect *r, Handle sample)
{
    const int32_t n = NbEchantillonsSample(sample);
    const int32_t w = r->right - r->left;
    if (!sample || w <= 0)
        return;
    const int32_t k = n / w;
    const double echelle = (double)(r->bottom - r->top) / 32767.0;
    const int32_t milieu = (r->top + r->bottom) / 2;
    const int16_t *s = EchantillonsSample(sample);
    _MoveTo(r->left, (int16_t)milieu);
    for (int32_t x = 0; x < w; x++) {
        // Both extremes start at 0, so a stroke always touches the middle line and a silent column
        // still draws there.
        int32_t haut = 0, bas = 0;
        for (int32_t i = x * k; i < (x + 1) * k && i < n; i++) {
            if (s[i] > haut)
                haut = s[i];
            if (s[i] < bas)
                bas = s[i];
        }
        const int16_t h = (int16_t)(r->left + x);
        // Halving the value before scaling gives each sign half the height: in a 100-pixel
        // rectangle a peak of 32767 rises 16383 * 100 / 32767, about 50 pixels.
        _MoveTo(h, (int16_t)(milieu - haut / 2 * echelle));
        _LineTo(h, (int16_t)(milieu - bas / 2 * echelle));
    }
}

// Paints the whole waveform view in layers: background and bevel, then either the reference in
// green or, once something is captured, the envelope in blue, the capture in red over it and the
// inverted selection last. It changes the clip and colours of the current port, so it puts the
// clip back and leaves black on the standard background.
void DessineOndeRect(const Rect *r)
{
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(r);
    const RGBColor fond = {0, 0, 20480};
    RGBBackColor(&fond);
    EraseRect(r);
    Couleur(65000, 65000, 65000);
    _MoveTo((int16_t)(r->left + 1), (int16_t)(r->bottom - 2));
    _LineTo((int16_t)(r->left + 1), (int16_t)(r->top + 1));
    _LineTo((int16_t)(r->right - 2), (int16_t)(r->top + 1));
    Couleur(30000, 30000, 30000);
    _LineTo((int16_t)(r->right - 2), (int16_t)(r->bottom - 2));
    _LineTo((int16_t)(r->left + 1), (int16_t)(r->bottom - 2));
    _FrameRect(r);
    const int32_t w = r->right - r->left;
    if (!SampleSaisie) {
        if (SampleReference) {
            Couleur(0, 65535, 0);
            DessineFormeOnde(r, SampleReference);
        }
    } else {
        const int32_t n = NbEchantillonsSample(SampleSaisie);
        // The same whole number of samples per pixel as in DessineFormeOnde, so the envelope bars
        // line up with the wave drawn over them.
        const int16_t k = w > 0 ? (int16_t)(n / w) : 0;
        if (EnveloppeSample && k > 0) {
            Couleur(0, 0, 65535);
            const int32_t hauteur = r->bottom - r->top;
            for (int32_t i = 0; i < NbTramesEnveloppe; i++) {
                const int32_t e = EnveloppeSample[i];
                // Empty frames are skipped because the + 1 below would give them a bar one pixel
                // high.
                if (e == 0)
                    continue;
                // The product is taken in 64 bits, since the level times the height can exceed 32.
                // In a view 100 pixels high a level of 55000 gives 5500000 / 110000 + 1 = 51
                // pixels, and from 110000 up the bar is held at the full height.
                int32_t y = (int32_t)((int64_t)e * hauteur / 110000 + 1);
                if (y > hauteur)
                    y = hauteur;
                // An envelope frame stands for 256 samples. With k = 10, frame 3 runs from 768 /
                // 10 = 76 to 1024 / 10 = 102 pixels from the left edge; computing both edges from
                // the frame number keeps neighbouring bars joined.
                Rect b = {(int16_t)(r->bottom - y), (int16_t)(r->left + 256 * i / k), r->bottom,
                          (int16_t)(r->left + 256 * (i + 1) / k)};
                PaintRect(&b);
            }
        }
        Couleur(65535, 0, 0);
        DessineFormeOnde(r, SampleSaisie);
        // A negative DebutSelection means there is no selection. Inverting needs no colour of its
        // own but must come last, or the wave would be painted over it. At 10 samples per pixel a
        // selection from 500 to 1200 covers columns 50 to 120.
        if (DebutSelection >= 0 && w > 0 && n / w > 0) {
            const int32_t pas = n / w;
            Rect s = {(int16_t)(r->top + 4), (int16_t)(r->left + DebutSelection / pas), (int16_t)(r->bottom - 4),
                      (int16_t)(r->left + FinSelection / pas)};
            _InvertRect(&s);
        }
    }
    SetClip(clip);
    DisposeRgn(clip);
    ForeColor(kTeloBlackColor);
    BackColor(GetCouleurFondStd());
}

// Serves both as the dialog's drawing procedure for the item and as a direct call during a drag or
// before a capture, so it selects the dialog's port itself and gives back the one it found.
void DessineItemOnde(DialogPtr dialogue, int16_t item)
{
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    Rect r;
    GetRectItem(dialogue, item, &r);
    DessineOndeRect(&r);
    _SetPort(avant);
}

namespace {

// A line of the recording dialogs in the status font at 24 points, centred
// on the item's standard background (none when `texte` is null); `cadre`
// frames the item.
void DessineTexteCentreItem(DialogPtr dialogue, int16_t item, const char *texte, Boolean cadre)
{
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    Rect r;
    GetRectItem(dialogue, item, &r);
    BackColor(GetCouleurFondStd());
    // The erase comes before the text, so a shorter line leaves nothing of a longer one behind,
    // and a null text blanks the item.
    EraseRect(&r);
    if (texte) {
        TextFont(kPoliceStatut);
        TextSize(24);
        TextBoxUTF(texte, (int32_t)strlen(texte), &r, teJustCenter);
    }
    ForeColor(kTeloBlackColor);
    if (cadre)
        _FrameRect(&r);
    // The port is left in font 0 at 9 points whatever it had before; a caller that needs another
    // font sets it again.
    TextFont(0);
    TextSize(9);
    _SetPort(avant);
}

} // namespace

// Reads the shared TexteStatut at drawing time, so the same procedure serves the set-up dialog and
// the fragment dialog.
void DessineItemStatut(DialogPtr dialogue, int16_t item)
{
    DessineTexteCentreItem(dialogue, item, TexteStatut, false);
}

// --- Set-up dialog ----------------------------------------------------------------

namespace {

// The dialog and item that show the status now, null when none does. There is one such place at a
// time, and it changes only through SuitStatut, which keeps the redraw callback in step.
DialogPtr sDialogueStatut = nullptr;
int16_t sItemStatut = 0;

// Each status goes to the screen at once: the set-up and the recording
// show theirs while they wait or capture, with no event pump running.
void RedessineStatut()
{
    if (sDialogueStatut) {
        DessineItemStatut(sDialogueStatut, sItemStatut);
        TeloUpdateDirtyWindows();
    }
}

// Moves the status display to a dialog, or removes the callback when given null. It must be called
// with null before the dialog closes, or the next status would draw into a dialog that is gone. A
// dialog opened on top takes the place over, so the one below has to claim it again afterwards.
void SuitStatut(DialogPtr dialogue, int16_t item)
{
    sDialogueStatut = dialogue;
    sItemStatut = item;
    FixeRedessinStatut(dialogue ? RedessineStatut : nullptr);
}

// The question CalibreVoix is given to ask when it needs an answer about the noise. If the text
// can't be read, nothing is asked and the answer is no.
Boolean ContinueMalgreBruit()
{
    char texte[kTeloIndStringUTFBytes];
    if (!GetIndStringUTF(texte, kListeStatutsSamples, kStatutQuestionBruit))
        return false;
    return AlerteQuestion(FrontNonFloatingWindow(), true, texte);
}

// The manual settings; true with a pitch entered.
Boolean DialogueReglageManuel()
{
    // Each opening starts from a fresh zeroed noise spectrum, and the earlier one is dropped even
    // if the dialog is then cancelled. The allocation may fail, which is why the later uses test
    // the pointer.
    if (SpectreBruit)
        DisposePtrMem((Ptr)SpectreBruit);
    SpectreBruit = (float *)NewPtrMemClear(kTailleTrameEnveloppe * (Size)sizeof(float), TELO_FOURCC('s', 'v', 'B', 'r'));
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueReglageManuel, 3, true, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemManuelAnnule);
    ActiveItem(d, kItemManuelEfface, 0);
    SetTexteItem(d, kItemManuelHauteur, "100.0");
    SelectTexteItem(d, kItemManuelHauteur);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    Boolean resultat = false;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemManuelEfface) {
            // The block is zeroed and not freed, so another noise file can still be read into it.
            if (SpectreBruit)
                memset(SpectreBruit, 0, kTailleTrameEnveloppe * sizeof(float));
            ActiveItem(d, kItemManuelEfface, 0);
        } else if (item == kItemManuelBruit) {
            char chemin[kTeloMaxFolderPath + 256];
            if (DialogueOuvrirFichier(chemin, sizeof chemin, nullptr, nullptr, 0)) {
                // The noise file passes through SampleSaisie, the same global a recording uses. It
                // is emptied before the read and again after the analysis, so that the noise is
                // never left there as a capture.
                EffaceSampleSaisie();
                if (LitFichierSample(chemin) && SpectreBruit) {
                    MesureNiveauSample(SampleSaisie);
                    const int32_t blocs = AccumuleSpectreBruit(SampleSaisie, SpectreBruit);
                    // Turns the sum over the blocks into a mean: a bin that adds up to 12 over 4
                    // blocks becomes 3. A file too short to give a block leaves the spectrum
                    // undivided.
                    if (blocs > 0)
                        for (int32_t i = 0; i < kTailleTrameEnveloppe; i++)
                            SpectreBruit[i] /= (float)blocs;
                    ActiveItem(d, kItemManuelEfface, 1);
                }
                EffaceSampleSaisie();
            }
        } else if (item == kItemManuelOK) {
            // Only OK stores the pitch, after LimiteFrequenceTapee; cancelling leaves
            // FrequenceChanteur as it was. EditeFragments takes a value of 0 there to mean that
            // the voice has not been set up.
            FrequenceChanteur = LimiteFrequenceTapee(GetFloatItem(d, kItemManuelHauteur));
            resultat = true;
            break;
        } else if (item == kItemManuelAnnule)
            break;
    }
    FermeDialogue(&contexte);
    return resultat;
}

} // namespace

// Sets up the singer's voice by measuring it or by hand. The loop ends on a successful
// measurement, on the switch to the manual dialog, whose result becomes this one's, or on Cancel;
// a failed measurement keeps the dialog open for another try.
Boolean DialogueReglageVoix(void)
{
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueReglageVoix, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemReglageAnnule);
    // This platform's input offers no level control.
    MontreItem(d, kItemReglageNiveau, 0);
    DefAfficheItem(d, kItemReglageStatut, (ControlUserItemProcPtr)DessineItemStatut);
    SuitStatut(d, kItemReglageStatut);
    AfficheStatut(0);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    Boolean resultat = false;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemReglageCalibre) {
            // The button is disabled while the measurement runs and enabled again whatever its
            // result, so that a failed one can be repeated.
            ActiveItem(d, kItemReglageCalibre, 0);
            const Boolean mesure = CalibreVoix(ContinueMalgreBruit);
            ActiveItem(d, kItemReglageCalibre, 1);
            if (mesure) {
                resultat = true;
                break;
            }
        } else if (item == kItemReglageManuel) {
            // This way out does its own cleaning up and returns, because the dialog must be closed
            // before the manual one opens and must not be closed a second time below.
            SuitStatut(nullptr, 0);
            FermeDialogue(&contexte);
            return DialogueReglageManuel();
        } else if (item == kItemReglageAnnule)
            break;
    }
    SuitStatut(nullptr, 0);
    FermeDialogue(&contexte);
    return resultat;
}

// --- Fragment recording dialog -------------------------------------------------------

namespace {

// Everything one editing session holds. It lives on the stack of EditeFragments and is reached
// through sFrag, because the drawing, key and progress callbacks have no argument to carry it.
struct EtatFragments {
    TacheChant *chanteur = nullptr; // the singer's voice as loaded (VoixChanteur)
    BaseVoix edition = {};          // the working copy (VoixEdition)
    Darray definitions = {}, alias = {};
    std::vector<DefFragment> lignes; // the listed definitions
    ListHandle liste = nullptr;
    DialogPtr dialogue = nullptr;
    const char *nom = nullptr;
};

// Null outside a session. The callbacks test it, while the helpers called from inside
// EditeFragments rely on it being set.
EtatFragments *sFrag = nullptr;

const OSType kTagFragment = TELO_FOURCC('s', 'v', 'F', 'r');

// A fragment of one spectrum of two zero values, as a voice without the
// fragment gets it.
FragmentVoix FragmentVide(const char *id, const char *nom, float duree)
{
    FragmentVoix f;
    memset(&f, 0, sizeof f);
    // The structure is zeroed first and the copies stop one byte short of each field, so both
    // names keep their final NUL even when cut.
    memcpy(f.ID, id, strnlen(id, sizeof f.ID - 1));
    memcpy(f.Nom, nom, strnlen(nom, sizeof f.Nom - 1));
    f.Duree = duree;
    f.NbSpectre = 1;
    f.TailleSpectre = 2;
    f.StepLength = 256;
    // The sizes must be set before this call, since the structure is all it is given. The caller
    // owns the spectra until a voice accepts the fragment.
    AlloueSpectresFragment(&f);
    return f;
}

// Looks in the working copy and not in the singer's loaded voice, so it sees what the session has
// changed. Null when there is no copy or no such name; sFrag must be set.
FragmentVoix *FragmentEdition(const char *nom)
{
    return sFrag->edition.fragments ? ChercheFragmentNom(sFrag->edition.fragments, nom) : nullptr;
}

void Invalide(int16_t item)
{
    if (sFrag && sFrag->dialogue)
        InvalideItem(sFrag->dialogue, item);
}

void DessineItemExemple(DialogPtr dialogue, int16_t item)
{
    // Without a valid row the item is only erased and framed.
    if (!sFrag || LigneSelectionnee < 0 || LigneSelectionnee >= (int32_t)sFrag->lignes.size()) {
        DessineTexteCentreItem(dialogue, item, nullptr, true);
        return;
    }
    char format[kTeloIndStringUTFBytes], texte[kTeloIndStringUTFBytes + 64];
    if (!GetIndStringUTF(format, kListeStatutsSamples, kStatutTitreExemple))
        strcpy(format, "%s");
    const char *p = strstr(format, "%s");
    const char *exemple = sFrag->lignes[(size_t)LigneSelectionnee].LibExemple;
    // The example is spliced in by hand, so the text from the resources is never used as a format
    // itself and only its first %s counts. With "Sing: %s!" and "chat", the first 6 characters are
    // copied, then the word, then what follows the %s, giving "Sing: chat!".
    if (p)
        snprintf(texte, sizeof texte, "%.*s%s%s", (int)(p - format), format, exemple, p + 2);
    else
        snprintf(texte, sizeof texte, "%s", format);
    DessineTexteCentreItem(dialogue, item, texte, true);
}

void DessineCelluleFragment(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                            ListHandle liste)
{
    // Messages 1 and 2 are the List Manager's draw and highlight requests. Both repaint the whole
    // cell, with the selection state passed to the background. The text stored in the cell is
    // ignored: the row number is the index in sFrag->lignes, so rows and vector must keep the same
    // order.
    if ((message != 1 && message != 2) || !sFrag)
        return;
    const int16_t ligne = cellule.v;
    if (ligne < 0 || ligne >= (int16_t)sFrag->lignes.size())
        return;
    const DefFragment &d = sFrag->lignes[(size_t)ligne];
    EffaceFondCellule(liste, CelluleListe(ligne, 0), selectionne);
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    TextFont(kPoliceStatut);
    TextSize(14);
    TextFace(0);
    char texte[kTailleAffichageDefinition + kTailleExempleDefinition + 8];
    snprintf(texte, sizeof texte, "%s : %s", d.DisplayName, d.LibExemple);
    Rect r = *rect;
    r.left = (int16_t)(r.left + 20);
    DessineTexteCellule(texte, &r);
    // The mark of a sampled fragment: a filled square, else an empty one.
    const FragmentVoix *f = FragmentEdition(d.Nom);
    Rect marque = {(int16_t)(rect->top + 5), (int16_t)(rect->left + 5), (int16_t)(rect->top + 15),
                   (int16_t)(rect->left + 15)};
    // The mark is read from the working copy at each drawing, so invalidating the list is enough
    // to update it after a validation.
    if (f && f->modifie)
        PaintRect(&marque);
    else
        _FrameRect(&marque);
    RestaurePoliceListe(&police);
}

// Given to EnregistreSample as its progress callback. It draws straight over the waveform view,
// each call again from the left edge: 22050 of 88200 samples in a 400-pixel view reach pixel 100.
// The line is not erased here; ApresSelection invalidates the view afterwards.
void ProgressionEnregistrement(int32_t captures, int32_t total)
{
    if (!sFrag || !sFrag->dialogue || total <= 0)
        return;
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(sFrag->dialogue));
    Rect r;
    GetRectItem(sFrag->dialogue, kItemFragOnde, &r);
    Couleur(65535, 0, 0);
    PenSize(1, 3);
    const int16_t milieu = (int16_t)((r.top + r.bottom) / 2);
    _MoveTo(r.left, milieu);
    _LineTo((int16_t)(r.left + (int64_t)captures * (r.right - r.left) / total), milieu);
    PenSize(1, 1);
    ForeColor(kTeloBlackColor);
    _SetPort(avant);
}

int32_t ClasseLigne()
{
    // An unusable row counts as silence, a class that no listed row has because EditeFragments
    // keeps the silent definitions out of the list.
    if (!sFrag || LigneSelectionnee < 0 || LigneSelectionnee >= (int32_t)sFrag->lignes.size())
        return kFragmentSilence;
    return sFrag->lignes[(size_t)LigneSelectionnee].genre;
}

// The selection as it stands, or the whole recording without one; the
// dialog goes on while it plays.
void EcouteSelection()
{
    EcouteSampleVoix(SampleSaisie, DebutSelection, FinSelection);
}

// Ends a recording or an import. EtatSaisie becomes 2 when the selection is long enough to
// validate and 1 when there is only a capture; ChangeLigne puts it back to 0. It also clears the
// pending chained recording, which would otherwise start again on the next idle turn. The user
// then hears the selection, or the whole capture if that is not usable.
void ApresSelection(Boolean reussie)
{
    EtatSaisie = reussie && FinSelection - DebutSelection >= kMinSelectionUtilisable ? 2 : 1;
    EnchainementEnCours = 0;
    Invalide(kItemFragOnde);
    if (EtatSaisie == 2)
        EcouteSelection();
    else
        EcouteSampleVoix(SampleSaisie, -1, -1);
}

// The example word and the waveform on the screen now: the audition and
// the capture that follow run no event loop.
void RedessineOndeEtExemple()
{
    if (!sFrag || !sFrag->dialogue)
        return;
    DessineItemOnde(sFrag->dialogue, kItemFragOnde);
    DessineItemExemple(sFrag->dialogue, kItemFragExemple);
    TeloUpdateDirtyWindows();
}

// Renders the row's reference when there is none yet.
void PrepareReference()
{
    // Rendered on demand and kept until the row or the voice set-up changes. The source is the
    // singer's loaded voice, not the working copy being edited.
    if (!SampleReference && sFrag->chanteur)
        SynthetiseReference(&sFrag->chanteur->fragments);
}

void SequenceEnregistrement()
{
    AfficheStatut(kStatutSequence);
    // The old capture goes first, because the waveform view shows the reference only while
    // SampleSaisie is empty. The reference must then exist before the redraw, and it is played
    // before the capture starts.
    EffaceSampleSaisie();
    PrepareReference();
    RedessineOndeEtExemple();
    if (SampleReference)
        EcouteSampleVoixEntiere(SampleReference, -1, -1);
    EnregistreSample(ProgressionEnregistrement);
    ApresSelection(SelectionAutomatique(ClasseLigne()));
}

// Space and Return hit Record and Validate when they are enabled, so that
// the dialog follows a validation's move to the next row as after a click.
Boolean FiltreToucheEnregistrement(ContexteDialogue *contexte, EventRecord *evenement, int16_t *item)
{
    if (evenement->what != keyDown && evenement->what != autoKey)
        return false;
    const char c = (char)(evenement->message & 0xFF);
    DialogPtr d = contexte->dialogue;
    if (c == ' ') {
        // A key whose button is disabled is still consumed, with no item set, so it does not reach
        // the list.
        if (EstItemActif(d, kItemFragEnregistre))
            *item = kItemFragEnregistre;
    } else if (c == 13 || c == 3) {
        if (EstItemActif(d, kItemFragValide))
            *item = kItemFragValide;
    } else if (c == 27) {
        // Escape stops the chaining, both the pending recording and the option with its check box;
        // it does not close the dialog.
        EnchainementEnCours = 0;
        EnchainementAuto = 0;
        SetValeurItem(d, kItemFragEnchaine, 0);
    } else
        return sFrag && sFrag->liste && TraiteToucheListe(sFrag->liste, evenement);
    // Drops the key presses still queued, so that several quick ones do not start several
    // recordings or validations.
    FlushEvents(keyDownMask, 0);
    return true;
}

// Drags the nearer edge of the selection while the button is down.
void GlisseSelection(Point souris)
{
    const int32_t n = NbEchantillonsSample(SampleSaisie);
    Rect r;
    GetRectItem(sFrag->dialogue, kItemFragOnde, &r);
    const int32_t w = r.right - r.left;
    if (n <= 0 || w <= 0)
        return;
    // Samples per pixel, kept fractional. With 8000 samples in 400 pixels k is 20, and a selection
    // from 2000 to 6000 has its edges at pixels 100 and 300. A press at pixel 150 is 50 from the
    // start and 150 from the end, so the start moves, to sample 3000.
    const double k = (double)n / w;
    const double xd = r.left + DebutSelection / k, xf = r.left + FinSelection / k;
    // A press left of the start always takes the start. On an empty selection both edges are
    // equally far, so a press to the right takes the end and the selection can open either way.
    const Boolean debut = DebutSelection >= 0 && (souris.h < xd || fabs(souris.h - xd) < fabs(souris.h - xf));
    // With no selection yet the end is the edge that moves, so a press at sample v selects from 0
    // to v.
    if (!debut && DebutSelection < 0)
        DebutSelection = 0;
    for (;;) {
        const int32_t v = (int32_t)((souris.h - r.left) * k);
        if (debut)
            DebutSelection = v;
        else
            FinSelection = v;
        // The order of these limits matters. A start dragged past the end stops at it, while an
        // end dragged before the start pulls the start along: an end at -40 brings both to -40,
        // then the start to 0 and the end after it. Lowering the end to n - 2 can put it before
        // the start again, hence the repeated test.
        if (DebutSelection > FinSelection)
            DebutSelection = FinSelection;
        if (DebutSelection < 0)
            DebutSelection = 0;
        if (FinSelection < DebutSelection)
            FinSelection = DebutSelection;
        if (FinSelection > n - 2)
            FinSelection = n - 2;
        if (DebutSelection > FinSelection)
            DebutSelection = FinSelection;
        DessineItemOnde(sFrag->dialogue, kItemFragOnde);
        // Tested after the first move, so a plain click with the button already up still moves an
        // edge once.
        if (!BoutonEncoreEnfonce())
            break;
        GetMouse(&souris);
    }
}

// Drops what belonged to the former row, the reference and the capture, and follows the new one in
// the list. LigneSelectionnee must already hold the new row; its reference is rendered later, when
// first needed.
void ChangeLigne()
{
    if (SampleReference)
        DisposeHandleMem(SampleReference);
    SampleReference = nullptr;
    EffaceSampleSaisie();
    if (sFrag->liste && LigneSelectionnee >= 0)
        SelectLigneAuto(sFrag->liste, (int16_t)LigneSelectionnee);
    Invalide(kItemFragExemple);
    Invalide(kItemFragOnde);
    EtatSaisie = 0;
    AfficheStatut(0);
}

void Importe()
{
    AfficheStatut(kStatutChoixFichier);
    PreservePath();
    char chemin[kTeloMaxFolderPath + 256];
    if (DialogueOuvrirFichier(chemin, sizeof chemin, nullptr, nullptr, 0)) {
        // An import takes the place of a recording and then follows the same path through the
        // automatic selection. The former capture is erased before the read, so a file that can't
        // be read leaves none, and the view is invalidated in both cases.
        EffaceSampleSaisie();
        if (LitFichierSample(chemin))
            ApresSelection(SelectionAutomatique(ClasseLigne()));
        Invalide(kItemFragOnde);
    }
    RestorePath();
}

// Undoes a session however far it got: `ouvert` tells whether the dialog was opened and
// `ressources` whether the resources were. The list goes before the dialog that shows it, and
// sFrag must still be set.
void Quitte(ContexteDialogue *contexte, Boolean ouvert, Boolean ressources)
{
    if (sFrag->liste)
        DisposeListe(&sFrag->liste);
    if (ouvert)
        FermeDialogue(contexte);
    sFrag->dialogue = nullptr;
    SuitStatut(nullptr, 0);
    if (sFrag->chanteur) {
        LibereBaseVoix(sFrag->chanteur);
        DisposePtrMem((Ptr)sFrag->chanteur);
    }
    LibereBaseVoix(&sFrag->edition);
    if (ressources)
        FermeRessourcesCantolin();
    if (SampleReference)
        DisposeHandleMem(SampleReference);
    SampleReference = nullptr;
    EffaceSampleSaisie();
    // These globals point into the session's vector and into the handle freed above, so they are
    // cleared before the session's state disappears.
    DefinitionsEdition = nullptr;
    NbDefinitionsEdition = 0;
    FragmentsEdition = nullptr;
    LigneSelectionnee = -1;
    // Each definition holds a word array of its own, freed before the array of definitions that
    // contains it.
    for (Darray *a : {&sFrag->definitions, &sFrag->alias}) {
        for (uint32_t i = 0; i < a->used; i++)
            Darray_free(&((DefFragment *)a->data)[i].mots);
        Darray_free(a);
    }
}

// Runs a whole editing session: voice set-up if needed, working copy of the fragments, dialog,
// then handing the changes to the staff. A null `nom` lists the whole language; a name lists that
// fragment alone and closes after Validate. A null staff brings in no fragments and receives none.
// The result is false only when the voice set-up is not completed, and true even if the dialog
// could not open.
Boolean EditeFragments(uint16_t langue, PorteeHdl portee, const char *nom, int32_t premiere)
{
    StopLecture(false, false);
    // Both settings are changed for the length of the session, so every return has to restore
    // them, including the early one after a cancelled set-up.
    const ConfigEntreeNumerique entree = gConfigEntreeNumerique;
    const uint8_t debordement = Prefs.displayOverflowAllowed;
    gConfigEntreeNumerique.IsAGC = 0;
    Prefs.displayOverflowAllowed = 0;
    if (FrequenceChanteur == 0 && !DialogueReglageVoix()) {
        gConfigEntreeNumerique = entree;
        Prefs.displayOverflowAllowed = debordement;
        return false;
    }
    // Language 0 stands for the one in LangueEdition, which is updated at each call.
    if (langue == 0)
        langue = LangueEdition;
    LangueEdition = langue;

    EtatFragments etat;
    sFrag = &etat;
    ContexteDialogue contexte;
    Boolean ouvert = false, ressources = false;
    etat.chanteur = (TacheChant *)NewPtrMemClear((Size)sizeof(TacheChant), kTagFragment);
    if (etat.chanteur && ChargeBaseVoix(etat.chanteur, nullptr)) {
        CopieDefFragments(langue, &etat.definitions, &etat.alias);
        const uint32_t na = etat.definitions.used, nb = etat.alias.used;
        // The definitions come first and the aliases after them: with 40 definitions and 5
        // aliases, slot 42 is alias 2. The block is zeroed, so a fragment the voice lacks leaves
        // an empty slot.
        etat.edition.fragments = NewHandleMemClear((Size)(na + nb) * (Size)sizeof(FragmentVoix), kTagFragment);
        Handle voix = etat.chanteur->fragments.fragments;
        for (uint32_t i = 0; i < na + nb && etat.edition.fragments; i++) {
            const DefFragment *d = i < na ? (DefFragment *)etat.definitions.data + i
                                          : (DefFragment *)etat.alias.data + (i - na);
            FragmentVoix *trouve = voix ? ChercheFragmentNom(voix, d->Nom) : nullptr;
            // Only the definition named ASP and those with a slash in their name get an empty
            // fragment when the voice has none; other missing definitions and aliases are left
            // out.
            if (!trouve && i < na && (strcmp(d->Nom, "ASP") == 0 || strchr(d->Nom, '/'))) {
                const Boolean asp = strcmp(d->Nom, "ASP") == 0;
                FragmentVoix f = FragmentVide(d->Nom, asp ? "Aspiration" : "full dipthong", asp ? 1000 : 100);
                if (AjouteFragmentVoix(&f, &etat.chanteur->fragments) >= 0) {
                    // The handle is read again from the voice after the addition, and the fragment
                    // is looked up there, because `f` is only the local structure. On failure the
                    // voice has not taken the spectra, so they are freed here.
                    voix = etat.chanteur->fragments.fragments;
                    trouve = ChercheFragmentNom(voix, d->Nom);
                } else
                    LibereSpectresFragment(&f);
            }
            if (trouve) {
                // Copied into a local first, so the handle is dereferenced only after the copy;
                // memory allocated in between could move its block.
                FragmentVoix copie;
                CopieFragmentVoix(trouve, &copie);
                ((FragmentVoix *)*etat.edition.fragments)[i] = copie;
            }
        }
        if (portee)
            FusionneFragmentsPortee(portee, &etat.edition);
        ressources = OuvreRessourcesCantolin(false);
    }
    Boolean edition = false;
    const int16_t ressourcesAvant = CurResFile();
    if (ressources && etat.edition.fragments) {
        // The dialog is looked up in the language's resource file, so that file must be current
        // while it opens. The previous one is put back at the end of the session.
        UseResFile(GetRefLangueCantolin());
        DialogPtr d = OuvreDialogue(kDialogueFragmentsLangue, 3, false, false, true, &contexte);
        ouvert = d != nullptr;
        etat.dialogue = d;
        if (d) {
            contexte.filtre = FiltreToucheEnregistrement;
            DefAfficheItem(d, kItemFragExemple, (ControlUserItemProcPtr)DessineItemExemple);
            DefAfficheItem(d, kItemFragStatut, (ControlUserItemProcPtr)DessineItemStatut);
            DefAfficheItem(d, kItemFragOnde, (ControlUserItemProcPtr)DessineItemOnde);
            SuitStatut(d, kItemFragStatut);
            AfficheStatut(0);
            SetValeurItem(d, kItemFragEnchaine, EnchainementAuto);
            for (uint32_t i = 0; i < etat.definitions.used; i++) {
                DefFragment &def = ((DefFragment *)etat.definitions.data)[i];
                // Silent fragments are never listed, as there is nothing to record. When the whole
                // language is edited they are computed at once from no sample, at the singer's
                // frequency; with a name they are left alone.
                if (def.genre == kFragmentSilence) {
                    if (!nom) {
                        FragmentVoix *f = FragmentEdition(def.Nom);
                        if (f)
                            AnalyseSampleFragment(&def, nullptr, 0, nullptr, f, FrequenceChanteur);
                        else
                            Collapse("Silent Fragment %s not found in this language", def.Nom);
                    }
                    continue;
                }
                if (!nom || strcasecmp(def.Nom, nom) == 0)
                    etat.lignes.push_back(def);
            }
            // A name must match exactly one listed definition, ignoring case. Otherwise the user
            // is warned, the loop is skipped and the session is taken down as usual.
            edition = !nom || etat.lignes.size() == 1;
            if (!edition)
                Avertissement(FrontNonFloatingWindow(), true, "%s", "Can't edit this fragment in this language");
            etat.liste = CreeListeItem(d, kItemFragListe, DessineItemListeEnregistree, DessineCelluleFragment,
                                       nullptr, nullptr, 0);
            if (etat.liste) {
                // Rows of 20 pixels across the view, for the 14-point names;
                // the list draws itself once filled.
                const Rect vue = (*etat.liste)->rView;
                LCellSize(Point{20, (int16_t)(vue.right - vue.left)}, etat.liste);
                for (size_t i = 0; i < etat.lignes.size(); i++)
                    AjouteCelluleFin(etat.liste, " ");
                LDoDraw(true, etat.liste);
            }
            // From here on the globals point into the vector's storage, so no row may be added or
            // removed until Quitte clears them.
            DefinitionsEdition = etat.lignes.data();
            NbDefinitionsEdition = (int32_t)etat.lignes.size();
            FragmentsEdition = etat.edition.fragments;
            // An unusable first row falls back to the top: with 12 rows, 5 selects row 5 while 12
            // or -3 selects row 0. An empty list gives -1.
            LigneSelectionnee = etat.lignes.empty() ? -1 : premiere > 0 && premiere < (int32_t)etat.lignes.size()
                                                                ? premiere
                                                                : 0;
            if (etat.liste && LigneSelectionnee >= 0)
                SelectLigneAuto(etat.liste, (int16_t)LigneSelectionnee);
            Invalide(kItemFragListe);
            EtatSaisie = 0;
        }
    }
    if (edition) {
        DebutSelection = FinSelection = -1;
        SetValeurItem(etat.dialogue, kItemFragExporte, ExporteSamples);
        EnchainementEnCours = 0;
        // No row has this number, so the first turn of the loop goes through ChangeLigne and
        // starts the row clean.
        int32_t precedente = -1;
        int16_t item = 0;
        Point souris = {0, 0};
        EventRecord evenement;
        while (item != kItemFragFerme) {
            DialogPtr d = etat.dialogue;
            // The capture is tested as well as the state, because playing the reference erases the
            // capture while this code leaves EtatSaisie as it is.
            ActiveItem(d, kItemFragValide, EtatSaisie == 2 && SampleSaisie ? 1 : 0);
            ActiveItem(d, kItemFragEcoute, SampleSaisie ? 1 : 0);
            ActiveItem(d, kItemFragEcouteSelection, DebutSelection >= 0 ? 1 : 0);
            BoucleDialogueModale(&contexte, &item, &souris, &evenement);
            // Clicks and keys move the selection inside the list itself, so it is read back after
            // each event and a change is handled before the item is.
            const int16_t ligne = etat.liste ? GetLigneSelectionnee(etat.liste) : -1;
            if (ligne >= 0 && ligne != LigneSelectionnee)
                LigneSelectionnee = ligne;
            if (LigneSelectionnee != precedente) {
                precedente = LigneSelectionnee;
                ChangeLigne();
            }
            // A validation that moved on leaves this set. If the next turn brings no item, Record
            // is run for the new row; any item from the user cancels the chaining and is handled
            // instead.
            if (EnchainementEnCours) {
                if (item > 0)
                    EnchainementEnCours = 0;
                else
                    item = kItemFragEnregistre;
            }
            switch (item) {
            case kItemFragValide:
                if (ValideSample()) {
                    // ValideSample may have changed the row itself. Recording it here keeps the
                    // next turn from calling ChangeLigne again and erasing a new capture.
                    precedente = LigneSelectionnee;
                    ChangeLigne();
                    EnchainementEnCours = 1;
                } else
                    AfficheStatut(0); // done, and staying on the row
                Invalide(kItemFragListe);
                // A session opened for one fragment ends with its first Validate.
                if (nom)
                    item = kItemFragFerme;
                break;
            case kItemFragEnregistre: SequenceEnregistrement(); break;
            case kItemFragReference:
                AfficheStatut(kStatutEcouteReference);
                EffaceSampleSaisie();
                PrepareReference();
                RedessineOndeEtExemple();
                if (SampleReference)
                    EcouteSampleVoixEntiere(SampleReference, -1, -1);
                AfficheStatut(0);
                break;
            case kItemFragEcoute:
                AfficheStatut(kStatutEcouteEnregistrement);
                if (SampleSaisie)
                    EcouteSampleVoixEntiere(SampleSaisie, -1, -1);
                AfficheStatut(0);
                break;
            case kItemFragEcouteSelection:
                AfficheStatut(kStatutEcouteSelection);
                if (SampleSaisie)
                    EcouteSampleVoixEntiere(SampleSaisie, DebutSelection, FinSelection);
                AfficheStatut(0);
                break;
            case kItemFragReglage:
                // The reference is dropped so that the next one is rendered after the new set-up.
                // The set-up dialog takes the status display and releases it when it closes, so it
                // is claimed again here.
                if (SampleReference)
                    DisposeHandleMem(SampleReference);
                SampleReference = nullptr;
                SuitStatut(nullptr, 0);
                DialogueReglageVoix();
                SuitStatut(d, kItemFragStatut);
                break;
            case kItemFragEnchaine:
                EnchainementAuto = !EnchainementAuto;
                SetValeurItem(d, kItemFragEnchaine, EnchainementAuto);
                break;
            case kItemFragListe:
                if (etat.liste)
                    ClicListe(etat.liste, item, false, souris);
                break;
            case kItemFragOnde:
                if (SampleSaisie) {
                    GlisseSelection(souris);
                    // Moving an edge can make the selection long enough to validate, or too short,
                    // so the state is worked out again.
                    EtatSaisie = FinSelection - DebutSelection >= kMinSelectionUtilisable ? 2 : 1;
                    EcouteSelection();
                }
                break;
            case kItemFragExporte:
                ExporteSamples = !ExporteSamples;
                SetValeurItem(d, kItemFragExporte, ExporteSamples);
                break;
            case kItemFragImporte: Importe(); break;
            default: break;
            }
        }
        // Closing keeps the work: every alias gets its spectral source's
        // spectra, and the staff takes the modified fragments.
        if (portee) {
            for (uint32_t j = 0; j < etat.alias.used; j++) {
                const DefFragment *a = (DefFragment *)etat.alias.data + j;
                // An alias is skipped when either fragment is missing, when it is its own source
                // or when the source has tramesFormants. This must come before the changes are
                // handed over, so that the staff gets the updated aliases.
                FragmentVoix *propre = FragmentEdition(a->Nom), *source = FragmentEdition(a->Alias);
                if (propre && source && propre != source && !source->tramesFormants)
                    CopieFragmentAlias(a, propre, source);
            }
            ReprendFragmentsModifiesPortee(portee, &etat.edition);
        }
    }
    // Reached on every path past the set-up, even when loading or opening failed. Quitte works
    // through sFrag, so that is cleared only afterwards, before `etat` goes out of scope.
    Quitte(&contexte, ouvert, ressources);
    UseResFile(ressourcesAvant);
    sFrag = nullptr;
    gConfigEntreeNumerique = entree;
    Prefs.displayOverflowAllowed = debordement;
    return true;
}

} // namespace

// `fragment` is the list row to select first, counted without the silent fragments.
Boolean EditeFragmentsLangue(uint16_t langue, PorteeHdl portee, int32_t fragment)
{
    return EditeFragments(langue, portee, nullptr, fragment);
}

Boolean EditeFragmentLangueNomme(uint16_t langue, PorteeHdl portee, const char *nom)
{
    return EditeFragments(langue, portee, nom, 0);
}
