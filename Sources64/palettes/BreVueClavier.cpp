// The piano keyboard view: key regions, hit-testing, the drawing of one
// key with its fades, the lamp. A key's colour is worked out from the
// note's colour (or the custom pair) each time it is drawn, so that a
// fade needs nothing but the tick count.
#include "BreVueClavier.h"

#include "BreClavierMap.h"
#include "BreNomsNotes.h"
#include "ColorManager.h"
#include "DrawPicture.h"
#include "DrawText.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"

#include <cstring>

namespace {

// Sizes are in pixels: a white key narrower than kLargeurMinNoms gets no label, and
// kHauteurMinBande is the least height of the band below the keys when labels are printed.
enum {
    kImageToucheNoire = 3200,
    kPoliceClavier = 3,
    kTailleEtiquette = 9,
    kTailleDoigte = 10,
    kStyleGras = 1,
    kLargeurMinNoms = 12,
    kHauteurMinBande = 14
};

const OSType kTagRegions = TELO_FOURCC('F', 'L', 'T', 'C');

// White or black, and the white key at or left of each semitone.
const uint8_t kNoire[12] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
const uint8_t kIndexBlanche[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
// A black key leans away from its black neighbour.
const int8_t kPenche[12] = {0, -1, 0, 1, 0, 0, -1, 0, 0, 0, 1, 0};

// Components run from 0 to 255 but are held as signed 32-bit values, so that the sums and
// differences in Clair need no casts.
struct Rvb {
    int32_t r, g, b;
};

const Rvb kIvoire = {255, 255, 240};

Rvb DeCouleur(uint32_t c) { return Rvb{(int32_t)((c >> 16) & 0xFF), (int32_t)((c >> 8) & 0xFF), (int32_t)(c & 0xFF)}; }

RGBColor VersRGB(const Rvb &c)
{
    // 255 becomes 65280, which still fits 16 bits; a component of 256 would wrap to 0, so the
    // colour helpers must stay within 0..255.
    return RGBColor{(uint16_t)(c.r * 256), (uint16_t)(c.g * 256), (uint16_t)(c.b * 256)};
}

int32_t Max3(const Rvb &c)
{
    int32_t m = c.r > c.g ? c.r : c.g;
    return m > c.b ? m : c.b;
}

// Each component equal to the largest becomes 255, the others `autre`.
Rvb Pur(const Rvb &c, int32_t autre)
{
    const int32_t m = Max3(c);
    // Components that tie for the largest all become 255: (200, 100, 200) with autre 0 gives (255,
    // 0, 255), and any grey gives white.
    return Rvb{c.r == m ? 255 : autre, c.g == m ? 255 : autre, c.b == m ? 255 : autre};
}

// The largest components become 255, the others three quarters of the
// way to the largest.
Rvb Clair(const Rvb &c)
{
    const int32_t m = Max3(c);
    // For (200, 100, 0) the largest is 200, so the result is (255, 175, 150): 100 + 3 * 100 / 4
    // and 0 + 3 * 200 / 4.
    auto un = [m](int32_t x) { return x == m ? 255 : x + 3 * (m - x) / 4; };
    return Rvb{un(c.r), un(c.g), un(c.b)};
}

// Sets the foreground colour and paints nothing, so the paint call must follow it directly.
void Melange(const Rvb &de, const Rvb &vers, const NoteClavier *note)
{
    const RGBColor a = VersRGB(de), b = VersRGB(vers);
    MelangeCouleursTemps(&a, &b, note->debutFondu, note->dureeFondu);
}

void Peint(const Rvb &c)
{
    const RGBColor rgb = VersRGB(c);
    RGBForeColor(&rgb);
}


// Centred text with its baseline at y, in the current font.
void TexteCentre(const char *texte, int16_t centre, int16_t y)
{
    const int16_t n = (int16_t)strlen(texte);
    // The width is measured with the port's current settings, so font, size and face must be set
    // before the call or the text is off centre.
    const int16_t l = TextWidth(texte, 0, n);
    _MoveTo((int16_t)(centre - l / 2), y);
    _DrawText(texte, 0, n);
}

// The computer key that enters a note: the key text of its binding when
// that is one character.
uint8_t NomToucheNote(int32_t note)
{
    char texte[64];
    DecritToucheAction(note, texte, (int32_t)sizeof texte);
    // An empty name or one of two or more characters gives 0, which the drawing code takes as no
    // label.
    return texte[0] && !texte[1] ? (uint8_t)texte[0] : (uint8_t)0;
}

} // namespace

// The sign test comes first because a negative key, kToucheLibre included, would index before the
// table. Key indexes count from the first semitone of an octave, so the remainder is enough: 61 %
// 12 is 1, a black key.
Boolean EstToucheNoire(int16_t touche) { return touche >= 0 && kNoire[touche % 12]; }

void CorrigeOctavesClavier(VueClavier *vue)
{
    if (!vue)
        return;
    // One bad field resets both. The fields are unsigned, so the first octave needs no lower test:
    // a stored -1 reads as 65535 and fails the upper one.
    if (vue->premiereOctave > kPremiereOctaveClavierMax || vue->nbOctaves < kNbOctavesClavierMin ||
        vue->nbOctaves > kNbOctavesClavierMax) {
        vue->premiereOctave = kPremiereOctaveClavierDefaut;
        vue->nbOctaves = kNbOctavesClavierDefaut;
    }
}

// The key index stays in the entry, so the key can still be drawn while it fades. The fade start
// and length are left as they were, and free entries are not touched.
void RelacheNotesClavier(VueClavier *vue)
{
    if (!vue)
        return;
    for (NoteClavier &n : vue->notes)
        if (n.touche != kToucheLibre) {
            n.etat = kEtatNoteRelache;
            n.debut = kTempsRelacheClavier;
            n.fin = kTempsRelacheClavier;
        }
}

// The loop relies on nbTouches still being the count the table was built with, so nothing may
// change it in between. Clearing the pointer makes a second call do nothing and lets
// CalculeRegionsClavier build again.
void LibereRegionsClavier(VueClavier *vue)
{
    if (!vue || !vue->regions)
        return;
    for (int16_t k = 0; k < vue->nbTouches; k++)
        if (vue->regions[k])
            DisposeRgn(vue->regions[k]);
    DisposePtr((Ptr)vue->regions);
    vue->regions = nullptr;
}

int16_t CalculeRegionsClavier(const Rect *rect, int16_t decalageOctave, VueClavier *vue)
{
    if (!vue || !rect)
        return 0;
    // An existing table is kept even when the rectangle, the octaves or the label setting have
    // changed; the caller must call LibereRegionsClavier first to get a new layout.
    if (vue->regions)
        return 1;
    CorrigeOctavesClavier(vue);
    int16_t nb = (int16_t)(vue->nbOctaves * 12);
    if (nb > kNbTouchesClavierMax)
        nb = kNbTouchesClavierMax;
    // With first octave 6 and five octaves, 60 + 72 passes 115, so 43 keys remain. The highest
    // first octave, 9, still leaves 7, so the count stays positive.
    if (nb + vue->premiereOctave * 12 > kDerniereToucheClavier)
        nb = (int16_t)(kDerniereToucheClavier - vue->premiereOctave * 12);
    RgnHandle *regions = (RgnHandle *)NewPtrMemClear((Size)(nb * sizeof(RgnHandle)), kTagRegions);
    if (!regions) {
        vue->nbTouches = 0;
        return 0;
    }
    // The view receives the table once every region exists; on a failure the regions made so far
    // are freed and the view is left with no keys.
    for (int16_t k = 0; k < nb; k++)
        if (!(regions[k] = NewRgn())) {
            for (int16_t j = 0; j < k; j++)
                DisposeRgn(regions[j]);
            DisposePtr((Ptr)regions);
            vue->nbTouches = 0;
            return 0;
        }
    vue->regions = regions;
    vue->nbTouches = nb;

    const int32_t largeur = rect->right - rect->left, hauteur = rect->bottom - rect->top;
    // The width is shared among the white keys of all the octaves asked for, even when the key
    // count was cut above, so the keys keep their size and the right end stays empty.
    const int32_t nbBlanches = vue->nbOctaves * 7;
    const int32_t w = largeur / nbBlanches;
    // The pixels left by the whole-number key width are split between both sides: 500 pixels for
    // 35 white keys give w = 14 and a left margin of 5.
    const int32_t x0 = rect->left + (largeur - nbBlanches * w) / 2;
    int32_t bande = hauteur / 10;
    if (w >= kLargeurMinNoms && vue->nomsTouches && bande < kHauteurMinBande)
        bande = kHauteurMinBande;
    const int32_t basTouches = rect->bottom - bande;
    const int32_t hautNoire = 2 * (basTouches - rect->top) / 3 + 1;
    // b is t rounded down to an even number, so that half of it falls on each side of the line
    // between two white keys: w = 14 gives t = 9 and b = 8.
    const int32_t t = 2 * w / 3, b = t & ~1;

    // The black keys are built first and gathered in one region, because the white keys are cut by
    // it in the second loop.
    RgnHandle noires = NewRgn();
    for (int16_t k = 0; k < nb; k++) {
        const int16_t s = (int16_t)(k % 12);
        if (!kNoire[s])
            continue;
        const int32_t blanche = (k / 12) * 7 + kIndexBlanche[s];
        // With w = 14, key 1 starts at x0 + 14 - 4 - 1 = x0 + 9, and key 3 at x0 + 28 - 4 + 1 = x0
        // + 25, each 8 pixels wide.
        const int32_t gauche = x0 + (blanche + 1) * w - b / 2 + kPenche[s] * ((t - 2) / 4);
        const Rect r = {rect->top, (int16_t)gauche, (int16_t)(rect->top + hautNoire), (int16_t)(gauche + b)};
        RectRgn(regions[k], &r);
        if (noires)
            _UnionRgn(noires, regions[k], noires);
    }
    for (int16_t k = 0; k < nb; k++) {
        const int16_t s = (int16_t)(k % 12);
        if (kNoire[s])
            continue;
        const int32_t blanche = (k / 12) * 7 + kIndexBlanche[s];
        const Rect r = {rect->top, (int16_t)(x0 + blanche * w), (int16_t)basTouches, (int16_t)(x0 + (blanche + 1) * w)};
        RectRgn(regions[k], &r);
        // Cutting out the black keys keeps the regions apart: painting a white key leaves its
        // black neighbours alone, and the hit test can stop at its first match.
        if (noires)
            DiffRgn(regions[k], noires, regions[k]);
    }
    if (noires)
        DisposeRgn(noires);

    // The labels are cleared first, so that those of an earlier layout do not remain when names
    // are off or the keys are too narrow.
    memset(vue->etiquettes, 0, sizeof vue->etiquettes);
    if (vue->nomsTouches && w >= kLargeurMinNoms)
        for (int16_t k = 0; k < nb && k < kNbEtiquettesClavier; k++)
            vue->etiquettes[k] = NomToucheNote((vue->premiereOctave - decalageOctave) * 12 + k);

    RelacheNotesClavier(vue);
    // Entries of keys the new range no longer has are dropped: their
    // regions do not exist.
    for (NoteClavier &n : vue->notes)
        if (n.touche >= nb)
            n.touche = kToucheLibre;
    return 1;
}

// The point must be in the coordinates of the rectangle the regions were built for. The label band
// lies outside every region and gives -1.
int16_t ToucheClavierSousPoint(const VueClavier *vue, Point point)
{
    if (!vue || !vue->regions || vue->nbTouches < 1)
        return -1;
    for (int16_t k = 0; k < vue->nbTouches; k++)
        if (vue->regions[k] && PtInRgn(point, vue->regions[k]))
            return k;
    return -1;
}

void MelangeCouleursTemps(const RGBColor *de, const RGBColor *vers, uint32_t debutFondu, uint32_t dureeFondu)
{
    if (!de || !vers)
        return;
    // A fade of zero length keeps t at 1, so the target colour is used at once and there is no
    // division by zero.
    double t = 1.0;
    if (dureeFondu) {
        // The unsigned difference read as signed survives the tick counter's wrap, and a start
        // still to come gives a negative value, held at 0. Start 100, length 20 and tick 105 give
        // 0.25.
        t = (double)(int32_t)(TickCount() - debutFondu) / (double)dureeFondu;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
    }
    // The difference is taken in signed arithmetic because a fade may go down: from 65280 to 32768
    // at 0.25 gives 57152.
    auto un = [t](uint16_t a, uint16_t b) { return (uint16_t)(int32_t)(a + ((int32_t)b - (int32_t)a) * t); };
    const RGBColor c = {un(de->red, vers->red), un(de->green, vers->green), un(de->blue, vers->blue)};
    RGBForeColor(&c);
}

void DessineVoyantClavier(const Rect *rect, Boolean allume)
{
    if (!rect)
        return;
    const RGBColor vert = {0, 65535, 0}, blanc = {65535, 65535, 65535}, noir = {0, 0, 0};
    // FrameOval draws with the pen, so its size and pattern are reset first; the frame comes after
    // the disc so that it is not painted over.
    PenNormal();
    RGBForeColor(allume ? &vert : &blanc);
    PaintOval(rect);
    RGBForeColor(&noir);
    FrameOval(rect);
}

void DessineToucheClavier(RgnHandle *regions, const uint8_t *etiquettes, Boolean couleursPerso,
                          const Rect *rectClavier, const NoteClavier *note, uint32_t couleur1, uint32_t couleur2,
                          int16_t pan, int16_t dh, int16_t dv, Boolean nomNote, int16_t contexteNoms)
{
    DessineToucheClavierRepere(regions, etiquettes, couleursPerso, rectClavier, note, couleur1, couleur2, pan, dh, dv,
                               nomNote, contexteNoms, 48);
}

void DessineToucheClavierRepere(RgnHandle *regions, const uint8_t *etiquettes, Boolean couleursPerso,
                                const Rect *rectClavier, const NoteClavier *note, uint32_t couleur1,
                                uint32_t couleur2, int16_t pan, int16_t dh, int16_t dv, Boolean nomNote,
                                int16_t contexteNoms, int16_t repere)
{
    (void)contexteNoms;
    // The bound is the largest table, not this view's own key count, which is not passed in: the
    // caller must give a key that its table holds.
    if (!regions || !note || note->touche < 0 || note->touche >= kNbTouchesClavierMax)
        return;
    const int16_t touche = note->touche;
    RgnHandle region = regions[touche];
    if (!region)
        return;
    // The caller's own region is moved, not a copy. Every path from here must reach the opposite
    // shift at the end; an early return would leave the key displaced for later drawing and
    // hit-testing.
    _OffsetRgn(region, dh, dv);
    Rect boite;
    GetRegionBounds(region, &boite);
    const int16_t centre = (int16_t)((boite.left + boite.right) / 2);

    // A pan of 63 takes couleur1 and 64 takes couleur2. A value of 0 selects the standard colours
    // below, even when it comes from the custom pair.
    const uint32_t brute = couleursPerso ? (pan > 63 ? couleur2 : couleur1) : note->couleur;
    const Rvb c = DeCouleur(brute);
    const Rvb noir = {0, 0, 0};
    if (EstToucheNoire(touche)) {
        // The hold fade ends on the colour where the release fade starts, so a completed hold
        // passes into release without a jump. For 0x4080C0 the press shows (128, 128, 255), then
        // the hold goes from (0, 0, 255) to (64, 128, 192).
        const Rvb pur = brute ? Pur(c, 0) : DeCouleur(0xCF0000);
        const Rvb fin = brute ? c : DeCouleur(0xC0A000);
        const Rvb tenu = brute ? Pur(c, 128) : DeCouleur(0xFF0000);
        switch (note->etat) {
        case kEtatNoteNouvelle:
            if (Handle image = GetPicture(kImageToucheNoire)) {
                DrawPicture(image, &boite);
            } else {
                Peint(noir);
                PaintRect(&boite);
            }
            break;
        case kEtatNoteAppui:
            Peint(tenu);
            _PaintRgn(region);
            break;
        case kEtatNoteTenue:
            Melange(pur, fin, note);
            _PaintRgn(region);
            break;
        default:
            Melange(fin, Rvb{128, 128, 128}, note);
            _PaintRgn(region);
            break;
        }
    } else {
        const Rvb pur = brute ? Pur(c, 0) : DeCouleur(0xFF0000);
        const Rvb debut = brute ? c : DeCouleur(0xCF0000);
        // For 0x4080C0 the hold brightens from the note's colour to (160, 176, 255), and the
        // release fades from there to ivory.
        const Rvb clair = brute ? Clair(c) : DeCouleur(0xFFA000);
        switch (note->etat) {
        case kEtatNoteNouvelle:
            // The ivory a release fades to: the standard table's entry 245
            // is a grey, which would make every key jump at its fade's end.
            Peint(kIvoire);
            break;
        case kEtatNoteAppui:
            Peint(pur);
            break;
        case kEtatNoteTenue:
            Melange(debut, clair, note);
            break;
        default:
            Melange(clair, kIvoire, note);
            break;
        }
        _PaintRgn(region);
        Peint(noir);
        PenNormal();
        _FrameRgn(region);
        // A repere of -1 matches no key, since touche is not negative here, and a black key named
        // as the landmark gets no dot.
        if (touche == repere) {
            const Rect point = {(int16_t)(boite.top + 4), (int16_t)(centre - 3), (int16_t)(boite.top + 7), centre};
            PaintOval(&point);
        }
    }

    // The text: the port's font is put back afterwards.
    const int16_t police = qd.thePort ? qd.thePort->txFont : 0;
    const float taille = qd.thePort ? qd.thePort->txSize : 0;
    const int16_t face = qd.thePort ? qd.thePort->txFace : 0;
    if (etiquettes && rectClavier && touche < kNbEtiquettesClavier && etiquettes[touche] && !EstToucheNoire(touche)) {
        const char texte[2] = {(char)etiquettes[touche], 0};
        // The label's cell of the band first, so that a key drawn again
        // does not print its label over itself.
        const Rect cellule = {boite.bottom, (int16_t)(boite.left + 1), (int16_t)(rectClavier->bottom + dv),
                              (int16_t)(boite.right - 1)};
        const RGBColor bande = {0x2000, 0x2000, 0x2000};
        RGBForeColor(&bande);
        PaintRect(&cellule);
        ForeColor(kTeloWhiteColor);
        TextFont(kPoliceClavier);
        TextSize(kTailleEtiquette);
        TextFace(0);
        // boite comes from the shifted region, but rectClavier is the unshifted rectangle, so dv
        // is added by hand here and in the cell above.
        TexteCentre(texte, centre, (int16_t)(rectClavier->bottom + dv - 3));
    }
    if (note->etat == kEtatNoteAppui || note->etat == kEtatNoteTenue) {
        RgnHandle clip = NewRgn(), cle = NewRgn();
        if (clip && cle) {
            GetClip(clip);
            // Intersecting with the port's clip keeps the mark and the name inside the key without
            // drawing where the caller had clipped. The old clip is put back before both regions
            // are freed.
            SectRgn(clip, region, cle);
            SetClip(cle);
            if (note->marque >= 0) {
                const Rect disque = {(int16_t)(boite.bottom - 18), (int16_t)(centre - 7), (int16_t)(boite.bottom - 4),
                                     (int16_t)(centre + 7)};
                const RGBColor bleu = {0, 0, 61440};
                RGBForeColor(&bleu);
                PaintOval(&disque);
                // This works for one digit, which the 0..5 range of marque ensures: 3 gives the
                // character '3'.
                const char chiffre[2] = {(char)('0' + note->marque), 0};
                ForeColor(kTeloWhiteColor);
                TextFont(kPoliceClavier);
                TextSize(kTailleDoigte);
                TextFace(kStyleGras);
                TexteCentre(chiffre, centre, (int16_t)(disque.top + 12));
            }
            if (nomNote) {
                char nom[kTailleMaxNomNote];
                FormateNomNoteUTF((int16_t)(touche + 12), 2, -3, nom);
                ForeColor(kTeloWhiteColor);
                TextFont(kPoliceClavier);
                // The name's size follows the key's width: a key 14 pixels wide gives size 13.
                TextSize((float)(boite.right - boite.left - 1));
                TextFace(0);
                TexteCentre(nom, centre, (int16_t)(boite.bottom - 4));
            }
            SetClip(clip);
        }
        if (clip)
            DisposeRgn(clip);
        if (cle)
            DisposeRgn(cle);
    }
    TextFont(police);
    TextSize(taille);
    TextFace(face);
    Peint(noir);
    _OffsetRgn(region, (int16_t)-dh, (int16_t)-dv);
}
