// The scrolling text of a dialog item, provisional (see the header).
#include "TexteDefilantProvisoire.h"

#include "BreItems.h"
#include "ColorManager.h"
#include "DrawText.h"
#include "CompatAccessors.h"
#include "ExtendedTE.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "CantolinRessources.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"

#include <string>
#include <vector>

namespace {

// A tick is a sixtieth of a second, so two ticks a pixel make the text climb thirty pixels a
// second.
const uint32_t kTicksParPixel = 2;

// Default values describe the closed state, so assigning a fresh record is all that closing takes.
struct Defilant {
    bool ouvert = false;
    DialogPtr dialogue = nullptr;
    int16_t item = 0;
    std::string texte;
    std::vector<std::string> lignes;
    // The width the lines were last cut for; -1 matches no real width and forces a cut at the next
    // drawing.
    int16_t largeur = -1;
    int32_t decalage = 0;
    // The tick up to which the movement has been counted, which can lie a tick behind the last
    // drawing.
    uint32_t dernier = 0;
};

Defilant sDefilant;

// Acts on the current port, so it must run after the port is set and before TextWidth measures
// anything.
void Police(void)
{
    TextFont(3);
    TextFace(0);
    TextSize(10);
}

// The paragraphs cut into lines no wider than `largeur` at the spaces (a
// word wider than the line stands alone).
void Coupe(int16_t largeur)
{
    sDefilant.lignes.clear();
    sDefilant.largeur = largeur;
    const std::string &t = sDefilant.texte;
    size_t debut = 0;
    // The bound is inclusive so that an empty text, or one ending in a line break, still gives a
    // last empty line.
    while (debut <= t.size()) {
        size_t fin = t.find('\n', debut);
        if (fin == std::string::npos)
            fin = t.size();
        const std::string paragraphe = t.substr(debut, fin - debut);
        std::string ligne;
        size_t i = 0;
        while (i < paragraphe.size()) {
            size_t j = paragraphe.find(' ', i);
            if (j == std::string::npos)
                j = paragraphe.size();
            const std::string mot = paragraphe.substr(i, j - i);
            const std::string essai = ligne.empty() ? mot : ligne + " " + mot;
            if (!ligne.empty() && TextWidth(essai.c_str(), 0, (int16_t)essai.size()) > largeur) {
                sDefilant.lignes.push_back(ligne);
                ligne = mot;
            } else
                ligne = essai;
            // Doubled spaces inside a line survive as empty words, while spaces at the start of a
            // paragraph vanish because the line is still empty then.
            i = j + 1;
        }
        sDefilant.lignes.push_back(ligne);
        if (fin >= t.size())
            break;
        debut = fin + 1;
    }
}

void Dessine(void)
{
    if (!sDefilant.ouvert)
        return;
    Rect r;
    GetRectItem(sDefilant.dialogue, sDefilant.item, &r);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(CarboniseGetDialogPort(sDefilant.dialogue));
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(&r);
    Police();
    // The cut is redone just when the item's width changes; 16 leaves eight pixels clear on each
    // side of the widest centred line.
    if (sDefilant.largeur != r.right - r.left - 16)
        Coupe((int16_t)(r.right - r.left - 16));
    TeloFontInfo info;
    GetFontMetrics(&info);
    const int16_t interligne = (int16_t)(info.ascent + info.descent + info.leading + 1);
    const int32_t hauteur = (int32_t)sDefilant.lignes.size() * interligne;
    // Round again once the last line has gone above the item.
    if (sDefilant.decalage > (r.bottom - r.top) + hauteur)
        sDefilant.decalage = 0;
    const RGBColor fond = {0x1000, 0x1000, 0x3000};
    RGBForeColor(&fond);
    PaintRect(&r);
    ForeColor(kTeloWhiteColor);
    // With no offset the first line starts right under the item's bottom edge. For a bottom of
    // 200, an ascent of 9 and an offset of 50, its baseline is at 159.
    int32_t y = r.bottom - sDefilant.decalage + info.ascent;
    for (const std::string &l : sDefilant.lignes) {
        // One line of slack at either edge lets a line half in view be drawn and cut by the clip.
        if (y > r.top - interligne && y < r.bottom + interligne) {
            const int16_t w = TextWidth(l.c_str(), 0, (int16_t)l.size());
            _MoveTo((int16_t)((r.left + r.right - w) / 2), (int16_t)y);
            _DrawText(l.c_str(), 0, (int16_t)l.size());
        }
        y += interligne;
    }
    ForeColor(kTeloBlackColor);
    SetClip(clip);
    DisposeRgn(clip);
    _SetPort(avant);
}

} // namespace

Boolean OuvreTexteDefilant(DialogPtr dialogue, int16_t item, int16_t id)
{
    // Closing first means that a missing text leaves nothing open, not the previous text.
    FermeTexteDefilant();
    Handle h = dialogue ? GetTexteCantolin(id) : nullptr;
    if (!h)
        return false;
    sDefilant.texte.assign(*h, (size_t)GetHandleSize(h));
    DisposeHandleMem(h);
    sDefilant.ouvert = true;
    sDefilant.dialogue = dialogue;
    sDefilant.item = item;
    sDefilant.largeur = -1;
    sDefilant.decalage = 0;
    sDefilant.dernier = TickCount();
    Dessine();
    return true;
}

Boolean AnimeTexteDefilant(DialogPtr dialogue)
{
    if (!sDefilant.ouvert || dialogue != sDefilant.dialogue)
        return false;
    const uint32_t maintenant = TickCount();
    const uint32_t pas = (maintenant - sDefilant.dernier) / kTicksParPixel;
    if (!pas)
        return false;
    // Moves on by whole steps so that the odd tick is not lost: after 5 ticks the text rises 2
    // pixels and 1 tick stays for the next call.
    sDefilant.dernier += pas * kTicksParPixel;
    sDefilant.decalage += (int32_t)pas;
    Dessine();
    return true;
}

void RedessineTexteDefilant(DialogPtr dialogue)
{
    if (dialogue == sDefilant.dialogue)
        Dessine();
}

void FermeTexteDefilant(void)
{
    sDefilant = Defilant();
}

Boolean EstTexteDefilantOuvert(void) { return sDefilant.ouvert; }

int32_t GetDecalageTexteDefilant(void) { return sDefilant.decalage; }
