// The waveform view of the track edit dialog: the mapping between samples
// and columns, the picture of the waveform and its time grid (recorded once
// and replayed on updates), the scroll bar, the selection shown inverted,
// the marker limit, and the select, zoom and pencil tools. The state is the
// edit record's. Main thread only.
#include "BreVueOndeEdition.h"

#include "BREPOBJ.h"
#include "BreAscenseurs.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreEditionPiste.h"
#include "BreEtatEditionPiste.h"
#include "BreImportPisteNumerique.h"
#include "BreItems.h"
#include "BreMixageComplet.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BrePositionEntendue.h"
#include "BreSouris.h"
#include "BreStyles.h"
#include "BreVerrous.h"
#include "ColorManager.h"
#include "DrawPicture.h"
#include "Events.h"
#include "Flux.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SVUEPAGESuivi.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"
#include "Memory.h"
#include "Pictures.h"
#include "Preferences.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "QuickDrawText.h"
#include "TextState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

// Turns a window of an audio stream into a picture, edits it with the mouse, and plays it through
// a temporary document. Positions take two steps: the scroll bar value times echelle gives the
// first visible sample, and zoom gives pixels per sample. RedessineOnde picks the streams and has
// CreeImageOnde record the waveform, which DessineZoneOnde replays under the selection and marker.
// The selection counts from debutFenetre, while stream reads, writes and limiteMarqueur count from
// the start of the stream. The preview borrows the same streams, so StopEcoute must detach them
// before its document closes.
enum {
    kItemVue = 3,
    kItemLongueur = 5,
    kItemTempsLongueur = 20,
    kSpanMaxSecondes = 240,
    kUnitesAscenseur = 32000,
    kTamponMinimal = 16384,
    kCouleurOnde = 341,
    kCouleurBlanc = 30,
    kCouleurNoir = 33,
    kCouleurRouge = 205,
    kCurseurOccupe = 39,
    kCurseurFleche = 40
};

static const OSType kTagTrace = TELO_FOURCC('t', 'c', 'a', 'n');
static const RGBColor kFond = {0, 0, 25000};
static const RGBColor kLignesSecondes = {0, 0, 55000};
static const RGBColor kTexteSecondes = {0, 35000, 65535};

static EtatEditionPiste *E(void) { return GetEtatEditionPiste(); }

// Never negative, even if the bounds are reversed. The scroll scale, the scroll range and the
// starting zoom all depend on this length.
static int32_t LongueurFenetre(void) { return std::max<int32_t>(0, E()->finFenetre - E()->debutFenetre); }

static int16_t Largeur(void) { return (int16_t)(E()->rectVue.right - E()->rectVue.left); }

// The scroll bar holds units, not samples, and echelle converts them: at 100 samples per unit, a
// value of 500 gives sample 50,000. Without a scroll bar the view starts at the window start.
int32_t PremierVisibleOnde(void)
{
    const int32_t valeur = E()->ascenseur ? GetControl32BitValue(E()->ascenseur) : 0;
    return (int32_t)((float)valeur * E()->echelle);
}

// The limits are applied while the result is still a double, because a sample far outside the view
// would not fit in 16 bits. Samples off either side therefore land on the nearest edge.
int16_t XEchantillonOnde(int32_t echantillon)
{
    const EtatEditionPiste *e = E();
    const double x = e->rectVue.left + (double)(echantillon - PremierVisibleOnde()) * e->zoom;
    return (int16_t)std::clamp<double>(std::trunc(x), e->rectVue.left, e->rectVue.right);
}

// Inverse of XEchantillonOnde, but without its limits: an x left of the view gives a sample before
// the first visible one. A zoom of zero gives 0 rather than a division by zero.
int32_t EchantillonXOnde(int16_t x)
{
    const EtatEditionPiste *e = E();
    if (e->zoom <= 0)
        return 0;
    return (int32_t)((double)(x - e->rectVue.left) / e->zoom + PremierVisibleOnde());
}

// The middle of the channel is 0 and its edges are full scale. With t = 0 and h = 100, y = 25
// gives 25 * 2147483648 / 50 = 1073741824. The top edge would give 2147483648, one more than an
// int32_t holds, so both ends are limited before the cast.
int32_t ValeurCrayonOnde(int16_t y, int16_t t, int16_t h)
{
    const double centre = t + h / 2.0;
    const double v = (centre - y) * 2147483648.0 / (h / 2.0);
    if (v >= 2147483647.0)
        return INT32_MAX;
    if (v <= -2147483648.0)
        return INT32_MIN;
    return (int32_t)v;
}

// Writes minutes, seconds and hundredths, each cut rather than rounded: 61,255 ms reads "1mn 01s
// 25". An unset rate counts as 44100.
static void TempsTexte(int32_t echantillons, char *texte, size_t taille)
{
    const int32_t hz = E()->frequence > 0 ? E()->frequence : 44100;
    const int32_t ms = (int32_t)((float)echantillons / ((float)hz * 0.001f));
    snprintf(texte, taille, "%ldmn %02lds %02d", (long)(ms / 60000), (long)(ms / 1000 % 60), (int)(ms / 10 % 100));
}

// Rereads the stream's length and rederives what depends on it. It must run after an edit changes
// the length or the window moves, since echelle feeds every conversion between scroll units and
// samples.
void MajLongueurOnde(DialogPtr dialogue)
{
    EtatEditionPiste *e = E();
    const int32_t avant = e->longueurFlux;
    e->longueurFlux = (int32_t)std::min<uint32_t>(GetTailleFlux(e->fluxGauche), INT32_MAX);
    // A limit sitting at the old end means no limit, so it follows the end. Left behind, it would
    // differ from the new length and DessineZoneOnde would draw it as a real marker.
    if (e->limiteMarqueur >= 0 && e->limiteMarqueur == avant)
        e->limiteMarqueur = e->longueurFlux;
    // The factor is 1/32000, the inverse of kUnitesAscenseur: a window of 4,800,000 samples gives
    // 150 samples per scroll unit.
    e->echelle = (float)LongueurFenetre() * 0.00003125f;
    if (dialogue) {
        SetLongItem(dialogue, kItemLongueur, e->longueurFlux);
        char texte[64];
        TempsTexte(e->longueurFlux, texte, sizeof texte);
        SetTexteItem(dialogue, kItemTempsLongueur, texte);
        SetSelectionOnde(dialogue, e->debutSelection, e->finSelection);
    }
}

// The full range less the part already in view, so that the last position shows the end of the
// window. With 3,200,000 samples (echelle 100), 500 columns and a zoom of 0.001, 500,000 samples
// are visible, or 5,000 units, and the maximum is 27,000.
int32_t MaximumAscenseurOnde(void)
{
    const EtatEditionPiste *e = E();
    if (e->zoom <= 0 || e->echelle <= 0)
        return 0;
    const double visibles = Largeur() / (double)e->zoom;
    // The whole window fits in the view, so there is nothing to scroll.
    if (visibles > LongueurFenetre())
        return 0;
    return std::max<int32_t>(0, (int32_t)(kUnitesAscenseur - visibles / e->echelle));
}

// Shows the whole window, or its first 240 seconds if it is longer. The scroll bar's maximum is
// not set here: CreeImageOnde sets it from the zoom chosen below.
void InitVueOnde(DialogPtr dialogue)
{
    EtatEditionPiste *e = E();
    e->debutSelection = e->finSelection = 0;
    MajLongueurOnde(dialogue);
    if (e->ascenseur)
        SetControl32BitValue(e->ascenseur, 0);
    int32_t span = std::min<int32_t>(e->frequence * kSpanMaxSecondes, LongueurFenetre());
    // An empty window gets the zoom of one second of audio, or of one sample without a rate, which
    // keeps the division below away from zero.
    if (span <= 0)
        span = e->frequence > 0 ? e->frequence : 1;
    e->zoom = (float)Largeur() / (float)span;
}

// Draws one vertical line per column, from the highest to the lowest sample it covers. Samples are
// read through a buffer whose contents carry over from one column to the next, so block size and
// column width are independent.
void TraceOndeFlux(int16_t flux, int16_t haut, int16_t hauteur, float parColonne)
{
    EtatEditionPiste *e = E();
    const int32_t taille = Prefs.tailleBufferNumerique >= kTamponMinimal ? Prefs.tailleBufferNumerique : kTamponMinimal;
    const int32_t capacite = taille / 4;
    int32_t *tampon = (int32_t *)NewPtrMem(taille, kTagTrace);
    // Leaves before the audio-data lock is taken; past that point the code always runs down to its
    // release.
    if (!tampon)
        return;
    const double demi = hauteur / 2.0;
    const int16_t centre = (int16_t)(haut + hauteur / 2);
    // Opposite direction to ValeurCrayonOnde: value 0 falls on the middle of the channel, and
    // positive values go up.
    auto y = [&](int32_t v) { return (int16_t)(haut + hauteur / 2 - (double)v * demi / 2147483648.0); };
    uint32_t position = (uint32_t)(e->debutFenetre + PremierVisibleOnde());
    const uint32_t fin = (uint32_t)std::max(e->finFenetre, 0);
    int32_t dans = 0, lus = 0;
    double reste = 0;
    EntreSectionAudio();
    for (int16_t x = e->rectVue.left; x < e->rectVue.right && position < fin; x++) {
        // Carries the fraction of a sample between columns so that the trace does not drift from
        // the time scale: at 2.5 samples per column, the columns take 3, 2, 3, 2 samples.
        reste += parColonne;
        // The tiny subtraction stops a rounding error just above a whole number from costing an
        // extra sample.
        int32_t n = std::max<int32_t>(1, (int32_t)std::ceil(reste - 1e-9));
        reste -= n;
        n = (int32_t)std::min<uint32_t>((uint32_t)n, fin - position);
        // Both extremes start at 0, so each line touches the centre line, even in a column whose
        // samples all have the same sign.
        int32_t haut32 = 0, bas32 = 0;
        for (int32_t k = 0; k < n; k++) {
            if (dans >= lus) {
                lus = ReadFlux32bPosition(flux, position, tampon,
                                          (int32_t)std::min<uint32_t>((uint32_t)capacite, fin - position));
                dans = 0;
                // A read that returns nothing ends the column, which is drawn with the extremes
                // found so far.
                if (lus <= 0)
                    break;
            }
            haut32 = std::max(haut32, tampon[dans]);
            bas32 = std::min(bas32, tampon[dans]);
            dans++;
            position++;
        }
        if (n <= 0) {
            _MoveTo(x, centre);
            _LineTo(x, centre);
        } else {
            _MoveTo(x, y(haut32));
            _LineTo(x, y(bas32));
        }
    }
    SortSectionAudio();
    DisposePtrMem((Ptr)tampon);
}

// Records the grid and waveform as a picture that the caller must dispose of. The length, scroll
// maximum and scroll value are settled before recording starts, because the grid and the trace
// both take their first sample from the scroll bar.
Handle CreeImageOnde(DialogPtr dialogue, int16_t premier, int16_t second)
{
    EtatEditionPiste *e = E();
    SetCurseur(kCurseurOccupe);
    if ((int32_t)std::min<uint32_t>(GetTailleFlux(e->fluxGauche), INT32_MAX) != e->longueurFlux)
        MajLongueurOnde(dialogue);
    if (e->ascenseur) {
        const int32_t maximum = MaximumAscenseurOnde();
        SetControl32BitMaximum(e->ascenseur, maximum);
        // Zooming out lowers the maximum, so a value that was valid before may now lie beyond it.
        if (GetControl32BitValue(e->ascenseur) > maximum)
            SetControl32BitValue(e->ascenseur, maximum);
    }
    const Rect r = e->rectVue;
    Handle image = OpenPicture(&r);
    TextFont(GetPoliceStandard(0));
    TextSize(10);
    RGBBackColor(&kFond);
    EraseRect(&r);
    // The time grid: whole seconds, doubled until they are 64 pixels apart.
    const int32_t hz = e->frequence > 0 ? e->frequence : 44100;
    // Position of the left edge on the track's time scale, so the grid labels include
    // decalagePiste. The sum is made in 64 bits.
    const int64_t p = (int64_t)PremierVisibleOnde() + e->decalagePiste + e->debutFenetre;
    // First whole second after the left edge. At 44100 Hz, p = 100,000 gives 132,300, which is
    // second 3.
    int64_t t = p + hz - (p % hz);
    double pas = (double)hz * e->zoom;
    int64_t secondes = 1;
    // At 44100 Hz and a zoom of 0.001, one second is 44.1 pixels, so lines come every 2 seconds,
    // 88.2 pixels apart. The test for a positive step prevents an endless loop when the zoom is 0.
    while (pas > 0 && pas < 64) {
        pas *= 2;
        secondes *= 2;
    }
    if (pas > 0) {
        // x stays a double, so that fractions of the step are not lost from line to line.
        for (double x = XEchantillonOnde((int32_t)(t - e->decalagePiste - e->debutFenetre)); x < r.right;
             x += pas, t += secondes * hz) {
            RGBForeColor(&kLignesSecondes);
            _MoveTo((int16_t)x, r.top);
            _LineTo((int16_t)x, r.bottom);
            char texte[16];
            const int64_t s = t / hz;
            snprintf(texte, sizeof texte, "%02d:%02d", (int)(s / 60), (int)(s % 60));
            RGBForeColor(&kTexteSecondes);
            _MoveTo((int16_t)(x + 4), (int16_t)(r.top + 9));
            DrawString(texte);
        }
    }
    ForeColor(kCouleurOnde);
    const float parColonne = e->zoom > 0 ? 1.0f / e->zoom : 1.0f;
    const int16_t hauteur = (int16_t)(r.bottom - r.top);
    // Two streams share the height, the first on top; a single stream takes all of it.
    if (second) {
        TraceOndeFlux(premier, r.top, (int16_t)(hauteur / 2), parColonne);
        TraceOndeFlux(second, (int16_t)(r.top + hauteur / 2), (int16_t)(hauteur / 2), parColonne);
    } else {
        TraceOndeFlux(premier, r.top, hauteur, parColonne);
    }
    BackColor(kCouleurBlanc);
    ForeColor(kCouleurNoir);
    TextSize(9);
    ClosePicture();
    SetCurseur(kCurseurFleche);
    return image;
}

// Mode 0 shows the mono mix and mode 2 the karaoke mix, each on the full height; other modes show
// the channels separately. A mix is made on first need and kept in the edit record, so it must be
// dropped when the samples change. If mixing gives no stream, the left channel is shown.
void RedessineOnde(DialogPtr dialogue)
{
    EtatEditionPiste *e = E();
    if (e->image) {
        // The old picture is released here, and the field cleared until the new one is ready.
        KillPicture(e->image);
        e->image = nullptr;
    }
    int16_t premier = e->fluxGauche, second = e->fluxDroit;
    if (e->modeCanaux == 0 && e->fluxDroit) {
        if (!e->fluxMono)
            e->fluxMono = MixeCanauxFlux(e->fluxGauche, e->fluxDroit, 0);
        premier = e->fluxMono ? e->fluxMono : e->fluxGauche;
        second = 0;
    } else if (e->modeCanaux == 2 && e->fluxDroit) {
        if (!e->fluxKaraoke)
            e->fluxKaraoke = MixeCanauxFlux(e->fluxGauche, e->fluxDroit, 2);
        premier = e->fluxKaraoke ? e->fluxKaraoke : e->fluxGauche;
        second = 0;
    }
    e->image = CreeImageOnde(dialogue, premier, second);
    if (dialogue)
        RedessineItem(dialogue, kItemVue);
}

void DessineZoneOnde(DialogPtr dialogue, int16_t item)
{
    (void)item;
    EtatEditionPiste *e = E();
    if (!dialogue)
        return;
    Rect r = e->rectVue;
    _FrameRect(&r);
    Rect dedans = r;
    InsetRect(&dedans, 1, 1);
    if (e->image)
        DrawPicture(e->image, &dedans);
    else
        EraseRect(&dedans);
    // An empty selection draws nothing. The extra column on the right keeps a selection narrower
    // than one pixel visible.
    if (e->finSelection > e->debutSelection) {
        Rect s = {(int16_t)(r.top + 1), XEchantillonOnde(e->debutSelection), (int16_t)(r.bottom - 1),
                  (int16_t)(XEchantillonOnde(e->finSelection) + 1)};
        BackColor(kCouleurBlanc);
        ForeColor(kCouleurNoir);
        _InvertRect(&s);
    }
    if (e->limiteMarqueur >= 0 && e->limiteMarqueur != e->longueurFlux) {
        // The limit counts from the start of the stream, unlike the selection, so the window start
        // is subtracted first.
        const int16_t x = XEchantillonOnde(e->limiteMarqueur - e->debutFenetre);
        ForeColor(kCouleurRouge);
        PenSize(2, 2);
        _MoveTo(x, (int16_t)(r.top + 2));
        _LineTo(x, (int16_t)(r.bottom - 2));
        PenNormal();
        ForeColor(kCouleurNoir);
        if (e->arretMarqueur) {
            Rect grise = {(int16_t)(r.top + 1), x, (int16_t)(r.bottom - 1), (int16_t)(r.right - 1)};
            GriseRect(&grise);
        }
    }
    // Repainting has wiped out the play cursor. Were its column kept, SuitEcoute would try to
    // erase it by XOR and leave a stray line instead.
    e->colonneCurseur = -1;
}

// Moves the bar by the part clicked, then records a new picture. Any other part leaves the value
// as it is and only redraws.
void ActionAscenseurOnde(ControlHandle controle, int16_t partie)
{
    EtatEditionPiste *e = E();
    if (!controle || e->zoom <= 0 || e->echelle <= 0)
        return;
    const int32_t fleche = std::max<int32_t>(1, (int32_t)(1.0f / e->zoom));
    // One page is one view width in scroll units: 500 columns at a zoom of 0.001 and 100 samples
    // per unit give 5,000. The minimum of 1 keeps the bar moving at high zoom.
    const int32_t page = std::max<int32_t>(1, (int32_t)(Largeur() / (e->zoom * e->echelle)));
    int32_t v = GetControl32BitValue(controle);
    switch (partie) {
    case kControlUpButtonPart: v -= fleche; break;
    case kControlDownButtonPart: v += fleche; break;
    case kControlPageUpPart: v -= page; break;
    case kControlPageDownPart: v += page; break;
    default: break;
    }
    SetControl32BitValue(controle, std::clamp<int32_t>(v, 0, GetControl32BitMaximum(controle)));
    RedessineOnde(e->dialogue);
}

// Gives the time of the first visible sample from the start of the stream, without the
// decalagePiste that the grid adds. The caller's buffer must hold 256 characters.
void TexteAscenseurOnde(ControlHandle controle, char *texte)
{
    (void)controle;
    const EtatEditionPiste *e = E();
    const int32_t hz = e->frequence > 0 ? e->frequence : 44100;
    const int32_t s = (e->debutFenetre + PremierVisibleOnde()) / hz;
    snprintf(texte, 256, "%02ld:%02ld", (long)(s / 60), (long)(s % 60));
}

// Replaces the samples under the segment between two mouse points with a straight ramp, whichever
// way the mouse moved.
void DessineEchantillons(int16_t flux, Point point, Point precedent, int16_t haut, int16_t hauteur)
{
    EtatEditionPiste *e = E();
    if (!flux || e->zoom <= 0)
        return;
    const Point a = point.h <= precedent.h ? point : precedent;
    const Point b = point.h <= precedent.h ? precedent : point;
    const int32_t va = ValeurCrayonOnde(a.v, haut, hauteur), vb = ValeurCrayonOnde(b.v, haut, hauteur);
    // Both end columns count: columns 10 to 14 at a zoom of 0.5 give 5 / 0.5 = 10 samples. At high
    // zoom at least one sample is written.
    const int32_t n = std::max<int32_t>(1, (int32_t)((std::abs(a.h - b.h) + 1) / e->zoom));
    const int32_t premier = EchantillonXOnde(a.h);
    std::vector<int32_t> s((size_t)n);
    // The difference is taken in double because two 32-bit values can be further apart than an
    // int32_t holds. The ramp stops one step short of vb: from 0 to 1,000 over 10 samples, it ends
    // at 900.
    for (int32_t i = 0; i < n; i++)
        s[(size_t)i] = (int32_t)(va + (double)i * ((double)vb - va) / n);
    EntreSectionAudio();
    WriteFlux32bPosition(flux, (uint32_t)(e->debutFenetre + premier), s.data(), n);
    SortSectionAudio();
}

// Handles the whole gesture and returns once the button is released.
void ClicVueOnde(DialogPtr dialogue, Point point, Boolean majuscule)
{
    EtatEditionPiste *e = E();
    if (e->outil == kOutilOndeSelection) {
        // With majuscule, the selection keeps its start and the click moves the other bound. The
        // first pass runs before the button is tested, so even a brief click sets the selection.
        const int32_t ancre = majuscule ? e->debutSelection : EchantillonXOnde(point.h);
        Point p = point;
        for (;;) {
            SetSelectionOnde(dialogue, ancre, EchantillonXOnde(p.h));
            if (!BoutonEncoreEnfonce())
                break;
            AttendMouvementSouris(&p);
        }
    } else if (e->outil == kOutilOndeZoom) {
        uint32_t dernier = TickCount();
        while (BoutonEncoreEnfonce()) {
            // One zoom step at most every 10 ticks, about a sixth of a second; a shorter click
            // changes nothing. The lower bound below keeps the zoom above zero, as the conversions
            // need.
            if (TickCount() - dernier >= 10) {
                dernier = TickCount();
                e->zoom = majuscule ? std::max(0.000001f, e->zoom - 0.001f) : e->zoom + 0.001f;
                RedessineOnde(dialogue);
            }
        }
    } else {
        // Called once, ahead of the first write; inside the loop it would come after samples had
        // already changed.
        PrendCopiesAnnulation();
        const int16_t hauteur = (int16_t)(e->rectVue.bottom - e->rectVue.top);
        const int16_t h = e->fluxDroit ? (int16_t)(hauteur / 2) : hauteur;
        Point p = point, precedent = point;
        do {
            if (p.v < e->rectVue.top + h)
                DessineEchantillons(e->fluxGauche, p, precedent, e->rectVue.top, h);
            else if (e->fluxDroit)
                DessineEchantillons(e->fluxDroit, p, precedent, (int16_t)(e->rectVue.top + h), h);
            // Mixes made before this stroke no longer match the samples, so they go before
            // RedessineOnde can reuse them.
            LibereFluxDerives();
            RedessineOnde(dialogue);
            // The next segment starts where this one ended, which leaves no gap when the mouse
            // moves fast.
            precedent = p;
            if (!BoutonEncoreEnfonce())
                break;
            AttendMouvementSouris(&p);
        } while (true);
    }
}

// ---------------------------------------------------------------------------
// The preview: a hidden document of two digital-track staves pointed at the
// working streams (never owning them) plays through the normal player.

enum { kItemEcoute = 8, kItemTempsEcoute = 21, kVolumeEcouteDefaut = 64 };

static Boolean sVolumeEcoutePret = false;

// Sets the default on the first call only, so a later change through the pointer lasts. A separate
// flag is used because 0 is a valid volume. Code that reads the field before any call here misses
// the default.
int16_t *VolumeEcoute(void)
{
    if (!sVolumeEcoutePret) {
        E()->volumeEcoute = kVolumeEcouteDefaut;
        sVolumeEcoutePret = true;
    }
    return &E()->volumeEcoute;
}

// Points the preview's staves at other streams, even during playback, which is suspended around
// the change. The streams previously installed are not freed, as the staves do not own them.
void InstalleFluxEcoute(int16_t gauche, int16_t droite)
{
    EtatEditionPiste *e = E();
    SDoc *doc = e->documentEcoute;
    if (!doc || !doc->partitionCourante)
        return;
    PartitionHdl partition = doc->partitionCourante;
    SuspendLecture(partition);
    const int16_t flux[2] = {gauche, droite};
    for (int k = 0; k < 2; k++) {
        PorteeHdl p = e->porteesEcoute[k];
        if (!p)
            continue;
        (*p)->fluxPiste = flux[k];
        // With two channels the staves get levels 0 and 127; a stream alone on the first staff
        // gets 64. A staff without a stream keeps its former settings.
        if (flux[k]) {
            (*p)->niveaux[0] = (int16_t)(k == 1 ? 127 : droite ? 0 : 64);
            (*p)->frequencePiste = GetSampleRateFlux(flux[k]);
            (*p)->bitsPiste = (uint16_t)GetNbBitsFlux(flux[k]);
        }
    }
    FinChangementPartition(partition, true);
    ReprendLecture(partition);
}

// Sets the range the preview plays: the selection, or the whole window when it is empty. Sample
// positions become ticks, and every staff of the preview is included.
void MajSelectionEcoute(void)
{
    EtatEditionPiste *e = E();
    SDoc *doc = e->documentEcoute;
    if (!doc || !doc->partitionCourante)
        return;
    PartitionHdl partition = doc->partitionCourante;
    int32_t a = e->debutFenetre + e->debutSelection, b = e->debutFenetre + e->finSelection;
    if (b <= a) {
        a = e->debutFenetre;
        b = e->finFenetre;
    }
    const uint32_t hz = (uint32_t)(e->frequence > 0 ? e->frequence : 44100);
    LongRect &s = (*partition)->selection;
    s.top = 0;
    s.bottom = (*partition)->nbPortees - 1;
    s.left = (int32_t)EchantillonToTick(partition, hz, a);
    s.right = (int32_t)EchantillonToTick(partition, hz, b);
    RafraichitModeLecture(partition);
}

// Does nothing without a preview, so DemarreEcoute can call it unconditionally.
void StopEcoute(DialogPtr dialogue)
{
    EtatEditionPiste *e = E();
    SDoc *doc = e->documentEcoute;
    if (!doc)
        return;
    SetSuiviLecture(doc, e->suiviSauve);
    StopLecture(1, 0);
    // The working streams belong to the dialog: closing frees none of them.
    PartitionHdl partition = doc->partitionCourante;
    for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++)
        (*(*partition)->portees[s])->fluxPiste = 0;
    // The record forgets the document and its staves before they are destroyed, so no pointer to
    // them remains in it.
    e->documentEcoute = nullptr;
    e->porteesEcoute[0] = e->porteesEcoute[1] = nullptr;
    FermeFenetreDocument(doc);
    if (dialogue) {
        SetTexteItem(dialogue, kItemTempsEcoute, "");
        RedessineItem(dialogue, kItemEcoute);
    }
}

// Stops any running preview, then builds a new document with two staves even for one stream, so
// that InstalleFluxEcoute can later switch between one and two channels.
void DemarreEcoute(DialogPtr dialogue, int16_t gauche, int16_t droite)
{
    EtatEditionPiste *e = E();
    StopEcoute(dialogue);
    SDoc *doc = CreeFenetreDocument(0);
    if (!doc || !doc->partitionCourante)
        return;
    doc->chargement = 1;
    // Read before it is turned off below; StopEcoute puts it back.
    e->suiviSauve = GetSuiviLecture(doc);
    SetSuiviLecture(doc, 0);
    PartitionHdl partition = doc->partitionCourante;
    for (int k = 0; k < 2; k++) {
        PorteeHdl p = NouvellePortee(partition, kPortePisteAudio);
        // A stream that came with the new staff is freed here, since installing the working stream
        // would overwrite its only reference in the staff.
        if (p && (*p)->fluxPiste) {
            DisposeFlux((*p)->fluxPiste);
            (*p)->fluxPiste = 0;
        }
        e->porteesEcoute[k] = p;
    }
    // Must come before the next calls: InstalleFluxEcoute and MajSelectionEcoute find the document
    // through the record and return at once without it.
    e->documentEcoute = doc;
    InstalleFluxEcoute(gauche, droite);
    SetModeJeuPartition(partition, 1);
    MajSelectionEcoute();
    SetVolumeSortieDocument(doc, *VolumeEcoute());
    JoueDocument(doc);
    e->colonneCurseur = -1;
    if (dialogue)
        RedessineItem(dialogue, kItemEcoute); // its picture shows the preview playing
}

void BasculeEcoute(DialogPtr dialogue)
{
    EtatEditionPiste *e = E();
    if (e->documentEcoute) {
        // Drawing the line a second time in XOR restores the pixels beneath it. Stopping does not
        // repaint the view, so the cursor would otherwise stay on screen.
        if (e->colonneCurseur >= 0) {
            PenMode(kTeloPatXor);
            _MoveTo(e->colonneCurseur, (int16_t)(e->rectVue.top + 1));
            _LineTo(e->colonneCurseur, (int16_t)(e->rectVue.bottom - 1));
            PenNormal();
            e->colonneCurseur = -1;
        }
        StopEcoute(dialogue);
    } else {
        int16_t gauche = e->fluxGauche, droite = e->fluxDroit;
        // Same choice as RedessineOnde, but only with mixes that already exist; without one, the
        // left channel plays.
        if (e->modeCanaux == 0 && e->fluxDroit) {
            gauche = e->fluxMono ? e->fluxMono : e->fluxGauche;
            droite = 0;
        } else if (e->modeCanaux == 2 && e->fluxDroit) {
            gauche = e->fluxKaraoke ? e->fluxKaraoke : e->fluxGauche;
            droite = 0;
        }
        DemarreEcoute(dialogue, gauche, droite);
    }
    if (dialogue)
        RedessineItem(dialogue, kItemEcoute);
}

// To be called repeatedly during the preview. It moves the cursor and the time, and closes the
// preview itself once playback has ended.
void SuitEcoute(DialogPtr dialogue)
{
    EtatEditionPiste *e = E();
    if (!e->documentEcoute || !dialogue)
        return;
    if (!EstEnLecture()) {
        StopEcoute(dialogue);
        return;
    }
    PartitionHdl partition = e->documentEcoute->partitionCourante;
    const uint32_t hz = (uint32_t)(e->frequence > 0 ? e->frequence : 44100);
    // A negative time is raised to 0 before the cast, which would otherwise turn it into a huge
    // position.
    const uint32_t ticks = (uint32_t)std::max<int32_t>(0, GetTempsLectureSuivi());
    const int32_t echantillon = TickToEchantillon(partition, hz, ticks) - e->debutFenetre;
    const int16_t x = XEchantillonOnde(echantillon);
    // The cursor is redrawn only when its column changes: the old line is erased by a second XOR,
    // then the new one drawn. A second pass on the same column would make it vanish.
    if (x != e->colonneCurseur) {
        PenMode(kTeloPatXor);
        if (e->colonneCurseur >= 0) {
            _MoveTo(e->colonneCurseur, (int16_t)(e->rectVue.top + 1));
            _LineTo(e->colonneCurseur, (int16_t)(e->rectVue.bottom - 1));
        }
        _MoveTo(x, (int16_t)(e->rectVue.top + 1));
        _LineTo(x, (int16_t)(e->rectVue.bottom - 1));
        PenNormal();
        e->colonneCurseur = x;
    }
    const int32_t ms = EchantillonsEnMs(hz, echantillon + e->debutFenetre);
    // Rounds to the nearest second: 1,499 ms shows 00:01 and 1,500 ms shows 00:02.
    const int32_t s = (ms + 500) / 1000;
    char texte[32], avant[kTailleTexteItem] = "";
    snprintf(texte, sizeof texte, "%02ld:%02ld", (long)(s / 60), (long)(s % 60));
    GetTexteItem(dialogue, kItemTempsEcoute, avant);
    // The item is written only when its text differs, which spares a redraw on most calls.
    if (strcmp(texte, avant) != 0)
        SetTexteItem(dialogue, kItemTempsEcoute, texte);
}
