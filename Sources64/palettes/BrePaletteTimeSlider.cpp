// The time-slider palette: the strip, the document it follows and the seek.
#include "BrePaletteTimeSlider.h"
#include "BreSignauxTemps.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreOrdreJeu.h"
#include "BrePaletteJoue.h"
#include "BrePalettes.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BreSouris.h"
#include "BreTempo.h"
#include "ColorManager.h"
#include "CursorMouse.h"
#include "DrawText.h"
#include "MouseKeys.h"
#include "BrePositionEntendue.h"
#include "Events.h"
#include "PortText.h"
#include "QuickDraw.h"
#include "SIMAGES.h"
#include "SVUEPAGESuivi.h"
#include "Shapes.h"
#include "TempoMaps.h"
#include "TextState.h"

#include <cstdio>
#include <cstring>

namespace {

enum { kPoliceTemps = 3, kTailleTemps = 9, kIconeCurseur = 326, kCoteCurseur = 32, kCaseTaille = 12 };

// Set once by EnregistrePaletteTimeSlider. RedessineBande and the seek test it for null because
// either may be called before the palette is registered.
DescripteurPalette *sDescripteur = nullptr;
SDoc *sDocument = nullptr;
// Milliseconds, never negative. It scales both the thumb's place and the time under the mouse.
int32_t sTotal = 0;
int32_t sDerniereSeconde = -1;
// Whether the shown document was playing at the previous refresh, so that the strip is drawn one
// last time after playback stops.
Boolean sJouait = false;
// The metrics of the time font, measured on the first call of PoliceTemps; an ascent of 0 means
// not measured yet.
float sAscent = 0, sDescent = 0;
int16_t sLargeurTemps = 0; // "88:88" and 4

PartitionHdl PartitionMontree(SDoc *doc) { return doc ? doc->partitionCourante : nullptr; }

// Converts the last tick of the sequence to milliseconds. A document without a score counts as 0,
// and a negative result is raised to 0, which the clamp in MsSousPointTimeSlider relies on.
void MesureTotal(void)
{
    PartitionHdl p = PartitionMontree(sDocument);
    sTotal = p ? TicksToMs(p, (uint32_t)GetDernierTempsSequence(p), true) : 0;
    if (sTotal < 0)
        sTotal = 0;
}

// Leaves the font, face and size of the current port changed, so a caller that must keep them
// saves them first, as DessineTimeSlider does.
void PoliceTemps(void)
{
    TextFont(kPoliceTemps);
    TextFace(0);
    TextSize(kTailleTemps);
    if (sAscent == 0) {
        TeloFontInfo info;
        GetFontInfo(&info);
        sAscent = info.ascent;
        sDescent = info.descent;
        sLargeurTemps = (int16_t)(FTextWidth("88:88", 0, 5) + 4);
    }
}

void Ecrit(const char *texte)
{
    _DrawText(texte, 0, (int16_t)strlen(texte));
}

// The track is inset by 2 pixels and leaves room on the right for the total time and the grow box.
// With sLargeurTemps at 30, a strip from 0 to 170 gives a track from 2 to 124.
Rect PisteDe(const Rect &r)
{
    // Needed before the rectangle is built: it fills in sLargeurTemps, which is 0 until the first
    // measurement and would make the track too long.
    PoliceTemps();
    return Rect{(int16_t)(r.top + 2), (int16_t)(r.left + 2), (int16_t)(r.bottom - 2),
                (int16_t)(r.right - 16 - sLargeurTemps)};
}

void RedessineBande(void)
{
    if (sDescripteur && sDescripteur->dialogue)
        RedessineItem(sDescripteur->dialogue, kItemTimeSlider);
}

// Adopts the document under the palettes; without one, a shown document
// is dropped only when asked.
void SuitDocument(Boolean abandonne, Boolean dessine)
{
    SDoc *cible = GetFrontDocument();
    if (!cible) {
        if (abandonne && sDocument) {
            sDocument = nullptr;
            sDerniereSeconde = -1;
            if (dessine)
                RedessineBande();
        }
        return;
    }
    // The same document costs nothing here, so this can run at each refresh; a change in its
    // timing comes in through MontreTempsChange instead.
    if (cible == sDocument)
        return;
    sDocument = cible;
    MesureTotal();
    sDerniereSeconde = -1;
    if (dessine)
        RedessineBande();
}

void DessineItem(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    if (EmptyRect(&r))
        return;
    DessineTimeSlider(&r, &r);
    // The grow box at the bottom right.
    const Rect c = {(int16_t)(r.bottom - kCaseTaille), (int16_t)(r.right - kCaseTaille), r.bottom, r.right};
    ForeColor(kTeloWhiteColor);
    _FrameRect(&c);
    _MoveTo((int16_t)(c.left + 3), (int16_t)(c.bottom - 3));
    _LineTo((int16_t)(c.right - 3), (int16_t)(c.top + 3));
    ForeColor(kTeloBlackColor);
}

void InitTimeSlider(DialogPtr d)
{
    if (d)
        DefAfficheItem(d, kItemTimeSlider, (ControlUserItemProcPtr)DessineItem);
}

// With no front document the strip keeps the one it shows. The redraw is limited to playback, plus
// one pass after it ends.
void RafraichitTimeSlider(DialogPtr)
{
    SuitDocument(false, true);
    if (!sDocument)
        return;
    const Boolean joue = GetDocumentJoue() == sDocument;
    if (joue || sJouait)
        RedessineBande();
    sJouait = joue;
}

// Forgetting the document makes the next SuitDocument take the front one as new and measure its
// total again.
void DisposeTimeSlider(DialogPtr) { sDocument = nullptr; }

// Unlike the refresh, a full draw lets go of the shown document when there is no front one.
void DrawTimeSlider(DialogPtr) { SuitDocument(true, true); }

void ClicTimeSlider(DialogPtr d, int16_t item)
{
    if (item != kItemTimeSlider || !d || !sDocument)
        return;
    Rect r;
    GetRectItem(d, item, &r);
    Point souris;
    GetMouse(&souris);
    // The same rectangle DessineTimeSlider derives for the strip, so the part that answers the
    // mouse is the part drawn as the track. A click beside it moves the palette.
    const Rect piste = PisteDe(r);
    if (_PtInRect(souris, &piste))
        SuitSourisTimeSlider(true, &piste, souris, true);
    else
        DeplacePalette(sDescripteur);
}

} // namespace

void EnregistrePaletteTimeSlider(void)
{
    sDescripteur = EnregistrePalette(kPaletteTimeSlider, "TimeSlider", 1, 0, 1, 0, 0, InitTimeSlider,
                                     RafraichitTimeSlider, DisposeTimeSlider, DrawTimeSlider, ClicTimeSlider,
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The strip's part once the score's tempo table is up to date.
static void MontreTempsChange(PartitionHdl partition)
{
    if (!partition || !sDocument || PartitionMontree(sDocument) != partition)
        return;
    // Measured even when the palette is closed, so that GetTotalTimeSlider stays current.
    MesureTotal();
    sDerniereSeconde = -1;
    if (EstPaletteOuverte(kPaletteTimeSlider))
        RedessineBande();
}

// The model's bar edits reach the strip from before main runs.
[[maybe_unused]] static const bool sObservateurInstalle = (InstalleObservateurTempsPartition(MontreTempsChange), true);

void MetAJourTimeSlider(PartitionHdl partition)
{
    if (!partition)
        return;
    // Rebuilt first, and for a score the strip does not show too: MontreTempsChange skips only the
    // display.
    RecalculeTableTempos(partition);
    MontreTempsChange(partition);
}

void SetDocumentTimeSlider(DialogPtr dialogue, SDoc *doc)
{
    if (doc == sDocument)
        return;
    sDocument = doc;
    if (doc)
        MesureTotal();
    sDerniereSeconde = -1;
    if (dialogue)
        RedessineItem(dialogue, kItemTimeSlider);
}

SDoc *GetDocumentTimeSlider(void) { return sDocument; }

void ActualiseDocumentTimeSlider(void) { SuitDocument(true, false); }

int32_t GetTotalTimeSlider(void) { return sTotal; }

// A positionReprise other than 0 wins over the playback position, so during a drag the thumb
// follows the mouse; 0 means that no start position is set.
int32_t GetTempsTimeSlider(void)
{
    if (!sDocument)
        return 0;
    if (GetDocumentJoue() == sDocument && !sDocument->positionReprise)
        return GetTempsLectureSuivi();
    return sDocument->positionReprise;
}

void DessineTimeSlider(const Rect *bande, const Rect *pisteDonnee)
{
    if (!bande || !qd.thePort)
        return;
    // Saved before PoliceTemps changes them and put back at the end, for the other drawing done in
    // this port.
    const int16_t police = (int16_t)qd.thePort->txFont;
    const float taille = qd.thePort->txSize;
    const int16_t face = qd.thePort->txFace;
    ForeColor(kTeloBlackColor);
    PaintRect(bande);
    PoliceTemps();
    Rect t = pisteDonnee ? *pisteDonnee : *bande;
    // A track with the strip's own right edge is taken as the whole strip, and the real track is
    // worked out from it; a narrower one is used as given.
    if (!pisteDonnee || pisteDonnee->right == bande->right)
        t = PisteDe(*bande);
    if (sDocument) {
        char texte[32];
        snprintf(texte, sizeof texte, "%02ld:%02ld", (long)(sTotal / 60000), (long)((sTotal / 1000) % 60));
        const RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF}, bleu = {0x8000, 0xE000, 0xFFFF};
        const int16_t y = (int16_t)((t.top + t.bottom - sAscent - sDescent) / 2 + sAscent);
        _MoveTo((int16_t)(t.right + 4), y);
        RGBForeColor(&blanc);
        Ecrit(texte);
        // Written where the pen stopped after the minutes and seconds. A total of 83456 ms shows
        // 01:23 in white, then .45 in blue.
        snprintf(texte, sizeof texte, ".%02ld", (long)((sTotal / 10) % 100));
        RGBForeColor(&bleu);
        Ecrit(texte);
    }
    // The track, then the thumb and its time.
    sDerniereSeconde = -1;
    const RGBColor gris = {0xE000, 0xE000, 0xE000};
    RGBForeColor(&gris);
    PaintRect(&t);
    ForeColor(kTeloBlackColor);
    const int32_t position = sDocument ? GetTempsTimeSlider() : 0;
    if (position >= 0) {
        PartitionHdl p = PartitionMontree(sDocument);
        const int32_t ms = p ? TicksToMs(p, (uint32_t)position, true) : 0;
        const int32_t s = ms / 1000;
        if (s != sDerniereSeconde) {
            sDerniereSeconde = s;
            // The travel is the track's width less the 10 pixels of the thumb, so at the end of
            // the piece the block stops at the track's right edge. MsSousPointTimeSlider must keep
            // the same 10.
            const int16_t x =
                sTotal ? (int16_t)((float)(t.right - t.left - 10) * (float)ms / (float)sTotal + t.left) : (int16_t)0;
            const Rect curseur = {t.top, x, (int16_t)(t.top + kCoteCurseur), (int16_t)(x + kCoteCurseur)};
            RgnHandle clip = NewRgn();
            GetClip(clip);
            // The thumb's image is drawn in a 32-pixel square, taller than the track of a 16-pixel
            // strip, so it is cut to the track; the port's clip comes back afterwards.
            ClipRect(&t);
            if (GetIndexImageInterface(kIconeCurseur, 1) >= 0) {
                DessineImageId(&curseur, kIconeCurseur, true);
            } else {
                // The thumb: a dark block of the track's height.
                const Rect bloc = {t.top, x, t.bottom, (int16_t)(x + 10)};
                const RGBColor fonce = {0x4000, 0x4000, 0x4000};
                RGBForeColor(&fonce);
                PaintRect(&bloc);
            }
            ForeColor(kTeloBlackColor);
            char texte[16];
            snprintf(texte, sizeof texte, "%02ld:%02ld", (long)(ms / 60000), (long)(s % 60));
            const int16_t y = (int16_t)((t.top + t.bottom - sAscent - sDescent) / 2 + sAscent);
            // In the right half the time goes to the left of the thumb, which keeps it inside the
            // clipped track.
            _MoveTo(x > (t.left + t.right) / 2 ? (int16_t)(x - sLargeurTemps) : (int16_t)(x + 14), y);
            Ecrit(texte);
            SetClip(clip);
            DisposeRgn(clip);
        }
    }
    TextFont(police);
    TextSize(taille);
    TextFace(face);
}

// The inverse of the thumb's placing. With a track from 2 to 124 and a total of 112000 ms, h = 58
// gives 56 * 112000 / 112 = 56000; a point left of the track gives 0 and one past the travel gives
// the total. A track of 10 pixels or less gives 0, which avoids dividing by zero.
int32_t MsSousPointTimeSlider(const Rect *piste, int16_t h)
{
    if (!piste || piste->right - piste->left - 10 <= 0)
        return 0;
    int32_t ms = (int32_t)((float)(h - piste->left) * (float)sTotal / (float)(piste->right - piste->left - 10));
    return ms < 0 ? 0 : ms > sTotal ? sTotal : ms;
}

void SuitSourisTimeSlider(Boolean pisteDonnee, const Rect *rect, Point souris, Boolean glisse)
{
    if (!sDocument || !rect)
        return;
    SDoc *doc = sDocument;
    PartitionHdl p = PartitionMontree(doc);
    if (!p)
        return;
    // The refresh callback is taken out while the mouse is tracked, since the loop draws the strip
    // itself. The early returns stand above this point, so it is always put back at the end.
    ProcSlotPalette refresh = sDescripteur ? sDescripteur->slots[kSlotRefresh] : nullptr;
    if (sDescripteur)
        sDescripteur->slots[kSlotRefresh] = nullptr;
    const Rect piste = pisteDonnee ? *rect : PisteDe(*rect);
    // Read before playback is stopped and before the setting is forced to 1 for the seek; the
    // value is restored once playing has been started.
    const Boolean suivi = GetDocumentJoue() == doc ? GetSuiviLecture(doc) : GetSuiviLecture(nullptr);
    StopLecture(1, 0);
    SetSuiviLecture(doc, 1);
    int32_t ms = 0;
    for (;;) {
        ms = MsSousPointTimeSlider(&piste, souris.h);
        const uint32_t ticks = MsToTicks(p, ms, true);
        // Tick 0 is stored as 1 because 0 means that no start position is set.
        doc->positionReprise = ticks ? (int32_t)ticks : 1;
        if (sDescripteur && sDescripteur->dialogue)
            RedessineItem(sDescripteur->dialogue, kItemTimeSlider);
        // Tested after the position is set, so a plain click, or a button already released, still
        // seeks once.
        if (!glisse || !Button())
            break;
        AttendMouvementSouris(&souris);
    }
    // Released at the very end there is nothing left to play: the start position is cleared and
    // playback stays stopped. A score with a total of 0 comes here too.
    if (ms >= sTotal) {
        doc->positionReprise = 0;
        RedessineBoutonPause();
    } else {
        JoueDocumentDepuisPosition(doc);
    }
    SetSuiviLecture(doc, suivi);
    if (sDescripteur)
        sDescripteur->slots[kSlotRefresh] = refresh;
}
