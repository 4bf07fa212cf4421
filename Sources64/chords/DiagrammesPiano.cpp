// Piano chord diagrams; see the header.
#include "DiagrammesPiano.h"

#include "BreAccords.h"
#include "DessinDiagrammes.h"
#include "BreAccordsGuitare.h"
#include "BreManches.h"
#include "BreNomsNotes.h"
#include "ColorManager.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "ReglagesGraphiques.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TextState.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

namespace {

// Draws a chord as marked keys on a two-octave keyboard and builds a table of chord records for
// the neck kManchePiano. DessineDiagrammePiano turns a chord definition into a list of pitches and
// a terminated name, then passes both to DessineClavierAccord, which does the drawing and puts the
// port's text, pen and colour state back at the end. GetTableDiagrammesPiano parses root and
// suffix pairs into records and keeps the result in sTable. Callers all receive that same handle,
// so none of them may dispose of it.
const OSType kTagTablePiano = TELO_FOURCC('t', 'a', 'b', 'a');

enum { kNbTouchesOctave = 12, kNbBlanchesOctave = 7, kNbDemiTons = 24, kNbBlanches = 14 };

// By pitch class: the white key's index in the octave (a black key stands
// on the right edge of the white key of its index), and whether it is black.
const int8_t kIndexBlanche[kNbTouchesOctave] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
const int8_t kNoire[kNbTouchesOctave] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};

// The table is filled root by root, with the suffixes in their own order under each root, so
// reordering either list moves the records.
const char *const kRacines[] = {"C", "C#", "Cb", "D", "D#", "Db", "E", "Eb", "F",
                                "F#", "Fb", "Gb", "G", "A", "A#", "Ab", "B", "Bb"};
const char *const kSuffixes[] = {"",    "m",    "7",    "m7",   "M7",   "m#7",   "7b5",   "7#5",
                                 "m7b5", "7b9",  "b5",   "6",    "m6",   "69",    "9",     "9b5",
                                 "9#5", "m9",   "maj9", "add9", "7#9",  "11",    "m11",   "13",
                                 "maj13", "sus2", "sus4", "7sus4", "9sus4", "dim", "dim7", "aug"};

// Stays null until a table has been built. A failed allocation also leaves it null, so the next
// call tries again.
Handle sTable = nullptr;

// Stops at the first negative value, so the list must end with one; there is no length to fall
// back on.
Boolean Marquee(const int16_t *hauteurs, int32_t h)
{
    for (const int16_t *p = hauteurs; *p >= 0; p++)
        if (*p == h)
            return true;
    return false;
}

// Rounds each edge on its own instead of rounding a width, so neighbouring keys that share an edge
// meet without gaps adding up across the keyboard. Rect's fields run top, left, bottom, right.
Rect RectArrondi(float gauche, float haut, float droite, float bas)
{
    return Rect{(int16_t)lroundf(haut), (int16_t)lroundf(gauche), (int16_t)lroundf(bas), (int16_t)lroundf(droite)};
}

} // namespace

void DessineClavierAccord(const Rect *rect, const char *nom, const int16_t *hauteurs, Boolean afficheNom,
                          Boolean nomDessus, const RGBColor *cadre, uint16_t touches, const RGBColor *texte)
{
    // An empty list is refused here because its first pitch sets the octave shown. Returning
    // before the saves means there is nothing to restore.
    if (!rect || !hauteurs || hauteurs[0] < 0 || rect->right <= rect->left || rect->bottom <= rect->top)
        return;
    const EtatTexteDiagramme texteAvant = SauveEtatTexteDiagramme();
    TeloPenAndColorState penAvant;
    TeloGetPenAndColorState(&penAvant);
    const RGBColor noir = {0, 0, 0}, blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    const ReglagesGraphiques &g = ReglagesGraphiquesCourants;
    // Until the graphic setup is initialised, the name is drawn at 100 percent, which gives size
    // 12, and the line thickness is 2.
    const int16_t pourcentNom = g.Initialise ? g.ReglagesAccords[6] : 100;
    const int16_t epaisseur = g.Initialise ? g.ReglagesAccords[0] : 2;

    Rect r = *rect;
    if (afficheNom && nom && nom[0]) {
        TextFont(g.StyleAccords.police);
        TextFace(g.StyleAccords.face);
        TextSizeTaillePortee(nullptr, (int16_t)(pourcentNom * 12 / 100));
        TeloFontInfo f;
        GetFontInfo(&f);
        const int32_t ascent = (int32_t)ceilf(f.ascent), descent = (int32_t)ceilf(f.descent);
        const int32_t x = (r.left + r.right - StringWidth(nom)) / 2;
        int32_t y;
        if (nomDessus) {
            y = r.top + ascent;
            // The name's height is taken off the rectangle on its own side, so the keyboard is
            // then centred in what remains.
            r.top = (int16_t)(r.top + ascent + descent);
        } else {
            y = r.bottom - descent + EchelleResolution(4);
            r.bottom = (int16_t)(r.bottom - ascent - descent);
        }
        RGBForeColor(texte ? texte : &noir);
        _MoveTo((int16_t)x, (int16_t)y);
        DrawString(nom);
    }

    // The keyboard is always 2/7 as high as it is wide. A width of 140 gives a height of 40 and 14
    // white keys of 10 each.
    const float largeur = (float)(r.right - r.left), hauteur = largeur * 2.0f / 7.0f;
    const float gauche = r.left, haut = r.top + ((float)(r.bottom - r.top) - hauteur) / 2.0f;
    const float bas = haut + hauteur, touche = largeur / kNbBlanches;
    // The thickness counts in quarters: 2 gives 0.5 before scaling. The pen is kept at one pixel
    // or more so that lines do not vanish.
    const float pen = EchelleResolutionFloat(epaisseur * 0.25f);
    const int16_t trait = (int16_t)(pen < 1.0f ? 1 : lroundf(pen));
    PenNormal();
    PenSize(trait, trait);
    const Rect clavier = RectArrondi(gauche, haut, gauche + largeur, bas);
    RGBBackColor(&blanc);
    RGBForeColor(&noir);
    EraseRect(&clavier);

    RGBColor couleur;
    CvtIndexEnRGB(touches, &couleur);
    const RGBColor gris = {0x8080, 0x8080, 0x8080}, grisClair = {0xF0F0, 0xF0F0, 0xF0F0};
    // Rounds the lowest pitch down to a multiple of 12. A lowest pitch of 64 gives 60, so the keys
    // stand for 60 to 83 and a pitch of 84 or more is not marked.
    const int32_t base = (hauteurs[0] / kNbTouchesOctave) * kNbTouchesOctave;
    // White keys go first because the black ones overlap their edges; in the other order a white
    // key's fill would cover half of its black neighbour.
    for (int32_t i = 0; i < kNbDemiTons; i++) {
        const int32_t classe = i % kNbTouchesOctave;
        if (kNoire[classe])
            continue;
        // Seven white keys per octave plus the index within it: i = 16 is class 4 of the second
        // octave, so 7 + 2 puts it nine key widths from the left.
        const float x = gauche + (float)(kNbBlanchesOctave * (i / kNbTouchesOctave) + kIndexBlanche[classe]) * touche;
        if (Marquee(hauteurs, base + i)) {
            RGBForeColor(touches < 2 ? &gris : &couleur);
            const Rect t = RectArrondi(x, haut, x + touche, bas);
            PaintRect(&t);
        }
        RGBForeColor(&noir);
        _MoveTo((int16_t)lroundf(x + touche - pen), (int16_t)lroundf(haut));
        _LineTo((int16_t)lroundf(x + touche - pen), (int16_t)lroundf(bas - 1.99f * pen));
    }
    for (int32_t i = 0; i < kNbDemiTons; i++) {
        const int32_t classe = i % kNbTouchesOctave;
        if (!kNoire[classe])
            continue;
        const float x = gauche + (float)(kNbBlanchesOctave * (i / kNbTouchesOctave) + kIndexBlanche[classe]) * touche;
        // A black key is 0.8 of a white one wide, centred on the boundary. For i = 13 the index is
        // 7, so it spans 7.6 to 8.4 key widths around the edge at 8.
        const Rect t = RectArrondi(x + 0.6f * touche, haut, x + 1.4f * touche, haut + 0.66f * hauteur);
        if (Marquee(hauteurs, base + i)) {
            RGBForeColor(touches < 2 ? &grisClair : &couleur);
            PaintRect(&t);
            // The outline keeps a marked black key visible when its fill is the pale grey, which
            // is close to the white around it.
            RGBForeColor(&noir);
            _FrameRect(&t);
        } else {
            RGBForeColor(&noir);
            PaintRect(&t);
        }
    }
    // Drawn last so that key fills and separators do not cover the frame.
    RGBForeColor(cadre ? cadre : &noir);
    _FrameRect(&clavier);
    TeloSetPenAndColorState(&penAvant);
    RestaureEtatTexteDiagramme(texteAvant);
}

void DessineDiagrammePiano(const DefAccord *accord, const Rect *rect, Boolean afficheNom, Boolean nomDessus,
                           const RGBColor *cadre, uint16_t touches, const RGBColor *texte)
{
    if (!accord)
        return;
    int16_t hauteurs[6];
    GetHauteursTrieesAccord(accord, hauteurs);
    // One byte longer than the field, so a name that fills it completely still ends with a zero.
    char nom[sizeof accord->nom + 1];
    memcpy(nom, accord->nom, sizeof accord->nom);
    nom[sizeof accord->nom] = 0;
    DessineClavierAccord(rect, nom, hauteurs, afficheNom, nomDessus, cadre, touches, texte);
}

Handle GetTableDiagrammesPiano(void)
{
    if (sTable)
        return sTable;
    InitNomsNotes();
    sTable = NewHandleMem(0, kTagTablePiano);
    if (!sTable)
        return nullptr;
    Handle table = sTable;
    for (const char *racine : kRacines)
        for (const char *suffixe : kSuffixes) {
            char nom[sizeof(((DefAccord *)nullptr)->nom)];
            snprintf(nom, sizeof nom, "%s%s", racine, suffixe);
            AccordGuitare a;
            memset(&a, 0, sizeof a);
            // Names the parser rejects are skipped, so the table can hold fewer than the 18 * 32 =
            // 576 combinations.
            if (!CvtNomAccordEnDef(nom, nullptr, 0, &a.def))
                continue;
            a.def.Nom = kManchePiano;
            a.def.Octave = 4;
            CopieNomAccord(a.def.nom, sizeof a.def.nom, nom);
            // Computed once the neck, octave and name are in place, as it is given the whole
            // record.
            a.id = CalculeIdAccordGuitare(&a);
            const int32_t i = AjouteAccordGuitare(&table);
            // The record is looked up by index after the append, and a null result skips the
            // combination.
            if (AccordGuitare *r = GetAccordGuitare(table, i))
                *r = a;
        }
    sTable = table;
    printf("Nb diag pianos : %d\n", (int)GetNbAccordsGuitare(sTable));
    return sTable;
}
