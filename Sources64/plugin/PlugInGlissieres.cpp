// The viewer's pop-up value sliders, the output volume, the tempo change
// and the written and sounding transpositions.
#include "PlugInGlissieres.h"

#include "BreDocument.h"
#include "BreMetronome.h"
#include "BreOrdreJeu.h"
#include "BrePlayKit.h"
#include "BREPOBJ.h"
#include "BreRenduAudio.h"
#include "BreTempo.h"
#include "ColorManager.h"
#include "CursorMouse.h"
#include "ExtendedTEDraw.h"
#include "MiseAJourPartition.h"
#include "MouseKeys.h"
#include "PlugInBoutons.h"
#include "PlugInChargement.h"
#include "PlugInCurseur.h"
#include "PlugInDefilement.h"
#include "PlugInPage.h"
#include "PlugInDessin.h"
#include "PlugInDessinBoutons.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInMixerPanneau.h"
#include "PlugInSkins.h"
#include "PlugInTransport.h"
#include "PlugInParoles.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "QuickDrawText.h"
#include "TempoMaps.h"
#include "TextState.h"
#include "TimeManager.h"
#include "TranspositionTonalite.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Every slider here shares this one record. PlugInOuvreGlissiere fills it and stores a tracking
// callback in etat->suivi; while the button is down the callback reads the mouse against it
// through PlugInSuitGlissiere, and the call with enfonce false finishes the job. Opening another
// slider overwrites label, range and rectangle, so only one can be tracked at a time.
GlissierePlugIn sGlissiere = {"", 0, 1, {0, 0, 0, 0}};
int16_t sVolumeSortie = 100;
int16_t sVolumeMetronome = kVolumeMetronomeMax;
uint32_t sTickMetronome = 0;
// Zoom and scroll position when the zoom slider opened. Each step of the drag is computed from
// these and not from the step before, so rounding and clamping do not build up and a return to the
// opening zoom finds the opening position again.
float sZoomOuverture = 1.0f;
float sPositionHOuverture = 0, sPositionVOuverture = 0;
uint32_t sAntialiasingSauve = 0;
uint8_t sTempoChangeEnLecture = 0;

PartitionHdl PartitionDe(EtatPlugIn *etat)
{
    return etat && etat->document ? etat->document->partitionCourante : nullptr;
}

// Needs a non-null state, unlike PartitionDe, which accepts null.
Boolean DocumentJoue(EtatPlugIn *etat) { return etat->document && EstDocumentJoue(etat->document); }

Boolean VueParoles(EtatPlugIn *etat) { return etat->vueParolesPresente && etat->vueParolesActive; }

// Playback stopped around an action on the score, then restarted at the
// same place; with the document kept and nothing playing, the action alone.
template <class F> void AutourDeLaLecture(EtatPlugIn *etat, F action)
{
    if (DocumentJoue(etat)) {
        // The place is read before StopLecture, while playback still runs, and is never below 1;
        // PlugInRejoue comes last so that it starts with the action's result in force.
        etat->document->positionReprise = std::max<int32_t>(1, PlugInTempsJoueCourant(etat));
        StopLecture(true, false);
        action();
        PlugInRejoue(etat);
    } else if (etat->garderDocument && etat->document) {
        // When nothing plays and the document is not kept, the action is skipped: the wanted value
        // stays in the state and the applied one keeps its old value.
        action();
    }
}

// A pressed middle or right button.
Boolean BoutonSecondaire(void)
{
    const int16_t b = TeloGetLastPressButton();
    return b == 2 || b == 3;
}

} // namespace

const GlissierePlugIn *PlugInGetGlissiere(void) { return &sGlissiere; }

void PlugInOuvreGlissiere(EtatPlugIn *etat, const char *libelle, int16_t minimum, int16_t maximum, int16_t valeur,
                          void (*suivi)(EtatPlugIn *, Boolean))
{
    // The label holds nine bytes and the terminator; "Transpose" fills it exactly and anything
    // longer is cut.
    snprintf(sGlissiere.libelle, sizeof sGlissiere.libelle, "%s", libelle);
    sGlissiere.minimum = minimum;
    sGlissiere.maximum = maximum;
    Point souris;
    GetMouse(&souris);
    etat->suivi = suivi;
    // The track's origin is worked back from the mouse: with 100 in a range of 0 to 200 it lies 50
    // pixels left of the pointer. The two bounds must differ, since their difference is the
    // divisor here and in the drawing.
    const int32_t x0 = souris.h - (int32_t)(valeur - minimum) * kLongueurGlissiere / (maximum - minimum);
    // Eight pixels of margin on each side of the track; PlugInValeurGlissiere subtracts the same
    // 8, so the two must change together.
    sGlissiere.rect.left = (int16_t)(x0 - 8);
    sGlissiere.rect.top = (int16_t)(souris.v - 6);
    sGlissiere.rect.right = (int16_t)(x0 + kLongueurGlissiere + 8);
    sGlissiere.rect.bottom = (int16_t)(souris.v + 6);
}

int16_t PlugInValeurGlissiere(const Rect *rect, Point pt, int16_t minimum, int16_t maximum)
{
    // The inverse of the placing done at opening. The result is a whole number, so wide ranges
    // move by more than one per pixel: on the tempo slider, 10 to 300, a pointer 50 pixels along
    // the track gives 10 + 50 * 290 / 100 = 155.
    const int32_t v = minimum + (int32_t)(pt.h - rect->left - 8) * (maximum - minimum) / kLongueurGlissiere;
    // A pointer beyond either end holds the end value, so the mouse may leave the slider during
    // the drag.
    return (int16_t)std::min<int32_t>(maximum, std::max<int32_t>(minimum, v));
}

int16_t PlugInSuitGlissiere(void)
{
    Point souris;
    // GetMouse answers in the current port's coordinates, so the port must be the one that was
    // current when the slider opened.
    GetMouse(&souris);
    const int16_t v = PlugInValeurGlissiere(&sGlissiere.rect, souris, sGlissiere.minimum, sGlissiere.maximum);
    PlugInDessineGlissiere(v, &sGlissiere.rect, sGlissiere.minimum, sGlissiere.maximum);
    return v;
}

// Rectangle and range come from the caller, but the label is always the one in sGlissiere. The
// whole rectangle is erased first, which removes the knob's former place, and the knob is drawn
// after the label so that it lies over it.
void PlugInDessineGlissiere(int16_t valeur, const Rect *rect, int16_t minimum, int16_t maximum)
{
    RGBColor fond = {0xEFFF, 0xEFFF, 0xEFFF};
    RGBBackColor(&fond);
    EraseRect(rect);
    PlugInDessineCadre3D(rect, false);
    TextFont(3);
    TextSize(9);
    TextFace(0);
    RGBColor gris = {0xDEDE, 0xDEDE, 0xDEDE};
    RGBForeColor(&gris);
    const int16_t w = (int16_t)TeloUTFStringWidth(sGlissiere.libelle);
    _MoveTo((int16_t)((rect->left + rect->right - w) / 2), (int16_t)(rect->bottom - 2));
    TeloUTFDrawString(sGlissiere.libelle);
    // The track starts at left + 8, so an offset of 4 puts the icon's left edge 4 pixels before
    // the value's point.
    const int32_t x = rect->left + (int32_t)(valeur - minimum) * kLongueurGlissiere / (maximum - minimum) + 4;
    PlugInDessineIconeEn(kIconeCurseurGlissiere, (int16_t)x, (int16_t)(rect->top + 2));
    PlugInDessineValeur(valeur, rect);
    // Black on white is put back because the colours stay set in the port, including those
    // PlugInDessineValeur has just left there.
    RGBColor noir = {0, 0, 0}, blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBForeColor(&noir);
    RGBBackColor(&blanc);
}

void PlugInDessineValeur(int16_t valeur, const Rect *rect)
{
    const int16_t c = (int16_t)((rect->left + rect->right) / 2);
    // The value box, 40 by 14 pixels, hangs below the slider's rectangle, so erasing that
    // rectangle does not clear it and it has to erase itself. Its ink and background stay set on
    // return, for the caller to reset.
    Rect b = {rect->bottom, (int16_t)(c - 20), (int16_t)(rect->bottom + 14), (int16_t)(c + 20)};
    char texte[16];
    snprintf(texte, sizeof texte, "%d", valeur);
    RGBColor encre = {0x6000, 0x6000, 0x6000}, fond = {0xFFFF, 0xFFFF, 0xEFFF};
    RGBForeColor(&encre);
    RGBBackColor(&fond);
    EraseRect(&b);
    TextFont(3);
    TextSize(9);
    TextBoxUTF(texte, (int32_t)strlen(texte), &b, 1);
    _FrameRect(&b);
}

// ---- Volume ----

int16_t PlugInGetVolumeSortie(void) { return sVolumeSortie; }
int16_t PlugInGetVolumeMetronome(void) { return sVolumeMetronome; }

void PlugInFixeVolumeMetronome(int16_t volume)
{
    // Compared as int and clamped before the narrowing, so the value kept, the one the slider
    // opens at and the one applied are the same.
    sVolumeMetronome = (int16_t)std::min<int>(kVolumeMetronomeMax, std::max<int>(kVolumeMetronomeMin, volume));
    AppliqueVolumeMetronome(sVolumeMetronome);
}

void PlugInAppliqueVolume(EtatPlugIn *etat, int16_t pourcent)
{
    // Only the upper bound is clamped here; a negative value goes on to the silencing branch,
    // which records 0.
    if (pourcent > kVolumeSortieMax)
        pourcent = kVolumeSortieMax;
    SDoc *doc = etat ? etat->document : nullptr;
    if (pourcent < 0) {
        if (doc)
            SetVolumeMaitreDocument(doc, 0);
        sVolumeSortie = 0;
        return;
    }
    if (doc) {
        // With a load-time volume of 80, 150 percent gives 120, while 200 percent gives 160 and is
        // held at 127.
        const int32_t v = (int32_t)etat->facteurVolume * pourcent / 100;
        SetVolumeMaitreDocument(doc, (int16_t)std::min<int32_t>(127, std::max<int32_t>(0, v)));
    }
    // Kept even without a document, so the slider next opens at this level.
    sVolumeSortie = pourcent;
}

void PlugInOuvreGlissiereVolume(EtatPlugIn *etat)
{
    PlugInOuvreGlissiere(etat, "Volume", 0, kVolumeSortieMax, sVolumeSortie, PlugInSuitGlissiereVolume);
}

void PlugInSuitGlissiereVolume(EtatPlugIn *etat, Boolean enfonce)
{
    // The volume follows the drag, so the release has nothing left to apply and only redraws over
    // the slider.
    if (enfonce)
        PlugInAppliqueVolume(etat, PlugInSuitGlissiere());
    else
        PlugInDoDraw(etat, true);
}

// ---- Metronome ----

void PlugInClicMetronome(EtatPlugIn *etat)
{
    // The press only notes its time; whether it is a click or a long press is settled later by
    // PlugInSuitMetronomeA.
    sTickMetronome = TickCount();
    etat->suivi = PlugInSuitMetronome;
}

void PlugInSuitMetronome(EtatPlugIn *etat, Boolean enfonce) { PlugInSuitMetronomeA(etat, enfonce, TickCount()); }

void PlugInSuitMetronomeA(EtatPlugIn *etat, Boolean enfonce, uint32_t maintenant)
{
    // Unsigned subtraction stays right when the tick counter wraps: a press at 0xFFFFFFF0 seen at
    // 0x10 gives 32.
    const uint32_t ecoule = maintenant - sTickMetronome;
    if (enfonce) {
        // Below the limit nothing is decided. Past it, opening a slider replaces etat->suivi, so
        // the rest of the press and its release go to that slider's callback and not back here.
        if (ecoule < (uint32_t)kDelaiClicMetronome)
            return;
        if (BoutonSecondaire())
            PlugInOuvreGlissiere(etat, "Volume", kVolumeMetronomeMin, kVolumeMetronomeMax, sVolumeMetronome,
                                 PlugInSuitGlissiereVolumeMetronome);
        else
            PlugInOuvreGlissiere(etat, "Nb bars", 0, 6, etat->mesuresDecompte, PlugInSuitGlissiereMesures);
        return;
    }
    // Reached on a release that comes before any slider was opened. One at 30 ticks or later
    // toggles nothing and just redraws the buttons.
    if (ecoule < (uint32_t)kDelaiClicMetronome)
        PlugInInverseMetronome(etat);
    PlugInDessineBoutons(etat);
}

// The release of either metronome slider.
static void FinGlissiereMetronome(EtatPlugIn *etat)
{
    // Setting the count-in or the volume also turns the metronome on; one already on is left
    // alone.
    if (!etat->metronome)
        PlugInFixeMetronomeEtat(etat, true);
    PlugInDoDraw(etat, true);
}

void PlugInSuitGlissiereMesures(EtatPlugIn *etat, Boolean enfonce)
{
    if (enfonce)
        etat->mesuresDecompte = PlugInSuitGlissiere();
    else
        FinGlissiereMetronome(etat);
}

void PlugInSuitGlissiereVolumeMetronome(EtatPlugIn *etat, Boolean enfonce)
{
    if (enfonce)
        PlugInFixeVolumeMetronome(PlugInSuitGlissiere());
    else
        FinGlissiereMetronome(etat);
}

// ---- Tempo ----

void PlugInOuvreGlissiereTempo(EtatPlugIn *etat)
{
    if (PlugInGetJoue() == etat)
        sTempoChangeEnLecture = 1;
    // Without a document no slider opens and the tracking callback stays as it was. The document
    // secured here is let go at the end of PlugInAppliqueTempo, which the button's release calls.
    if (!PlugInAssureDocument(etat))
        return;
    PartitionHdl p = PartitionDe(etat);
    // The state's own tempo comes first, then the score's, then 120 when there is neither.
    const int16_t tempo = etat->tempo > 0 ? etat->tempo : p ? (int16_t)(*p)->tempo : 120;
    PlugInOuvreGlissiere(etat, "Tempo", 10, 300, tempo, PlugInSuitGlissiereTempo);
}

void PlugInSuitGlissiereTempo(EtatPlugIn *etat, Boolean enfonce)
{
    // The drag changes only the number in the state; the score is touched once, at the release,
    // because applying a tempo rebuilds its tempo tables.
    if (enfonce)
        etat->tempo = PlugInSuitGlissiere();
    else
        PlugInAppliqueTempo(etat);
}

void PlugInAppliqueTempo(EtatPlugIn *etat)
{
    PartitionHdl p = PartitionDe(etat);
    // An unchanged or unset tempo skips the rebuild, but the redraw and the document's release
    // below still take place.
    if (p && etat->tempo > 0 && (int16_t)(*p)->tempo != etat->tempo) {
        const Boolean joue = EstPartitionJouee(p);
        if (joue)
            SuspendSortiesLecture();
        // The old tempo is kept before it is overwritten, since ChangeTempoPartition takes it as
        // an argument.
        const float precedent = (float)(*p)->tempo;
        (*p)->tempo = (uint16_t)etat->tempo;
        ChangeTempoPartition(p, precedent);
        // Order matters: the old maps are freed, the table is recalculated, and only then are the
        // maps copied to the state, which would otherwise receive those of the old tempo.
        LibereTempoMaps(p);
        MarqueMiseAJourPartition(p, 4);
        RecalculeTableTempos(p);
        PlugInCopieTempoMaps(etat);
        // With a pause position set the outputs are not started again, so a tempo change does not
        // end a pause.
        if (joue && !etat->positionPause) {
            RafraichitPartitionTempo(p);
            RelanceSortiesLecture();
        }
        etat->longueurJouee = (uint32_t)std::max<int32_t>(0, GetDernierTempsSequence(p));
        // The length in milliseconds depends on the tempo, so it is converted after the tables are
        // rebuilt; a negative result counts as 0.
        etat->dureeJouee = (uint32_t)std::max<int32_t>(0, TicksToMs(p, etat->longueurJouee, true));
    }
    PlugInOubliePages(etat);
    PlugInDoDraw(etat, true);
    PlugInRelacheDocument(etat);
}

// ---- Zoom ----

void PlugInOuvreGlissiereZoom(EtatPlugIn *etat)
{
    PlugInOublieCurseur(etat);
    // One slider serves two scales, that of the lyrics when their view is active and that of the
    // pages otherwise.
    const float zoom = VueParoles(etat) ? etat->echelleParoles : etat->zoom;
    sZoomOuverture = zoom;
    sPositionHOuverture = (float)etat->positionH;
    sPositionVOuverture = (float)etat->positionV;
    sAntialiasingSauve = etat->antialiasing;
    // Held to 1 at most for the redraws made during the drag; the saved value comes back at the
    // release.
    if (etat->antialiasing > 1)
        etat->antialiasing = 1;
    PlugInOuvreGlissiere(etat, "Zoom", 50, 400, (int16_t)(zoom * 100), PlugInSuitGlissiereZoom);
}

void PlugInSuitGlissiereZoom(EtatPlugIn *etat, Boolean enfonce)
{
    if (!enfonce) {
        // Restored before the pages are forgotten and drawn, so the final image uses the user's
        // setting.
        etat->antialiasing = sAntialiasingSauve;
        PlugInOubliePages(etat);
        PlugInDoDraw(etat, true);
        return;
    }
    const float zoom = (float)PlugInSuitGlissiere() * 0.01f;
    if (VueParoles(etat)) {
        // The lyrics laid out again at the new scale.
        if (zoom != etat->echelleParoles) {
            etat->echelleParoles = zoom;
            PlugInConstruitParoles(etat);
            PlugInDessineParoles(etat, true);
        }
        return;
    }
    // The slider itself has already been drawn by PlugInSuitGlissiere, so an unmoved value costs
    // no page redraw.
    if (zoom == etat->zoom)
        return;
    etat->zoom = zoom;
    etat->modeAjustement = kModeAjustementAucun;
    // The position varies inversely with the zoom: 300 at an opening zoom of 1 becomes 150 at 2
    // and 600 at 0.5. It is then held to maximum - 1 when the maximum is positive, and never falls
    // below 0.
    auto suit = [&](float ouverture, int32_t maximum) {
        int32_t v = (int32_t)(ouverture * sZoomOuverture / zoom);
        if (maximum > 0 && v >= maximum)
            v = maximum - 1;
        return std::max<int32_t>(0, v);
    };
    etat->positionV = suit(sPositionVOuverture, etat->maximumV);
    etat->positionH = suit(sPositionHOuverture, etat->maximumH);
    PlugInOubliePages(etat);
    if (etat->partitionMontree)
        PlugInRafraichitPages(etat);
    PlugInCalculeDefilement(etat, true);
    PlugInDessineBarres(etat);
    // The slider stays on top of the page drawn again.
    PlugInDessineGlissiere((int16_t)(zoom * 100 + 0.5f), &sGlissiere.rect, sGlissiere.minimum, sGlissiere.maximum);
}

// ---- Transpositions ----

int32_t PlugInPasTransposition(int32_t difference, int16_t *pas, int32_t max)
{
    // A difference of 30 gives 12, 12, 6; 24 gives 12, 12; -12 gives a single -12; 0 gives no
    // step. If max is reached first, what is left is dropped.
    int32_t n = 0;
    while (n < max && (difference > 12 || difference < -12)) {
        pas[n++] = difference > 0 ? 12 : -12;
        difference += difference > 0 ? -12 : 12;
    }
    if (n < max && difference != 0)
        pas[n++] = (int16_t)difference;
    return n;
}

void PlugInAppliqueTranspositionEcrite(EtatPlugIn *etat)
{
    // The score is transposed in place, so only the distance from what it already carries is
    // applied; applying the wanted value itself would add to earlier transpositions.
    const int32_t difference = etat->transpositionEcriteVoulue - etat->transpositionEcriteAppliquee;
    if (difference != 0 && etat->document) {
        // 64 steps of 12 cover a difference of 768 semitones.
        int16_t pas[64];
        const int32_t n = PlugInPasTransposition(difference, pas, 64);
        for (int32_t i = 0; i < n; i++)
            TransposePartitionDemiTons(etat->document, pas[i]);
        PlugInOubliePages(etat);
    }
    etat->transpositionEcriteAppliquee = etat->transpositionEcriteVoulue;
}

void PlugInAppliqueTranspositionJouee(EtatPlugIn *etat)
{
    // Unlike the written transposition this one is set as an absolute value, so applying it twice
    // changes nothing.
    SetTranspositionLecture(etat->transpositionJoueeVoulue);
    etat->transpositionJoueeAppliquee = etat->transpositionJoueeVoulue;
}

void PlugInTranspose(EtatPlugIn *etat, int16_t demiTons)
{
    PlugInOubliePages(etat);
    // Set before AutourDeLaLecture, because the action reads the wanted value from the state.
    etat->transpositionJoueeVoulue = demiTons;
    AutourDeLaLecture(etat, [&] { PlugInAppliqueTranspositionJouee(etat); });
}

void PlugInTransposeEcrit(EtatPlugIn *etat, int16_t delta)
{
    PlugInOubliePages(etat);
    // The delta adds to the wanted value, whereas PlugInTranspose replaces it.
    etat->transpositionEcriteVoulue = (int16_t)(etat->transpositionEcriteVoulue + delta);
    AutourDeLaLecture(etat, [&] { PlugInAppliqueTranspositionEcrite(etat); });
    PlugInDoDrawAll(etat);
}

void PlugInOuvreGlissiereTranspose(EtatPlugIn *etat)
{
    PlugInOuvreGlissiere(etat, "Transpose", -12, 12, etat->transpositionJoueeVoulue, PlugInSuitGlissiereTranspose);
}

void PlugInSuitGlissiereTranspose(EtatPlugIn *etat, Boolean enfonce)
{
    if (enfonce) {
        const int16_t v = PlugInSuitGlissiere();
        // Each change during playback stops and restarts it, so a mouse that stays on the same
        // value must not get this far.
        if (v != etat->transpositionJoueeVoulue)
            PlugInTranspose(etat, v);
    } else {
        PlugInDoDraw(etat, true);
    }
}
