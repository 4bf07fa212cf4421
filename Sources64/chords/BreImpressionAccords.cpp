// Chord printing: the chords of a neck as pages of diagrams.
#include "BreImpressionAccords.h"

#include "BreAccordsGuitare.h"
#include "BreChoixListes.h"
#include "BreImpression.h"
#include "BreManches.h"
#include "BreStylesPref.h"
#include "DessinDiagrammes.h"
#include "DiagrammesPiano.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "ReglagesPartitionDialogue.h"
#include "SDESSIN.h"
#include "SMISEPAG.h"
#include "Regions.h"
#include "Shapes.h"
#include "SRESOLUT.h"
#include "TeloAntiAlaisDraw.h"
#include "TextState.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

enum { kPoliceTitre = 20, kStyleNomsAccords = 14 };

int32_t sDerniereManche = 0;
// One settings record serves the whole run whatever the document: ReglagesPage hands it to the
// print job, and ImprimeAccordsGuitare fills in its defaults and offers it in the dialogue.
ReglagesPartition sReglagesAccords;

// The job data carried through DoPrint to DessinePageImpressionAccords as an untyped pointer. It
// lives on the stack of ImprimeAccordsGuitare and only borrows the list, so nothing here disposes
// of it.
struct Impression {
    Handle liste;
    int32_t manche;
};

// A neck that ChercheManche does not find leaves the title empty, and the page is then drawn
// without a title line.
void Titre(int32_t manche, char *titre, size_t taille)
{
    if (manche == kManchePiano) {
        snprintf(titre, taille, "Piano");
        return;
    }
    titre[0] = 0;
    const int16_t index = ChercheManche(manche);
    if (index >= 0)
        GetNomManche(index, titre, taille);
}

// The print job records only the fractional drawing calls: a diagram is
// drawn with them here. Its name over it, the string marks above the
// grid, the base fret left of it (the nut when the chord starts at the
// first fret), the fingers as dots and barres.
void DessineGrilleImpression(const AccordGuitare &a, const Rect &cellule, int16_t u)
{
    const float L = (float)(cellule.right - cellule.left), H = (float)(cellule.bottom - cellule.top);
    // At least two strings, because the spacing below divides by n - 1; a neck with no string
    // count is drawn with six.
    const int16_t n = std::clamp<int16_t>(GetNbCordesManche(a.def.Nom) > 0 ? GetNbCordesManche(a.def.Nom) : 6, 2,
                                          kNbCordesDiagramme);
    const float hautNom = 1.3f * u, marques = 0.8f * u;
    const float x0 = cellule.left + 0.2f * L, largeur = 0.7f * L;
    // Worked example with u = 12 and a cell of 84 by 84: the grid starts 25.2 below the top and is
    // 57.6 high, so a fret is 11.52; it is 58.8 wide, so six strings stand 11.76 apart.
    const float y0 = cellule.top + hautNom + marques, hauteur = H - hautNom - marques - 0.1f * u;
    const float ecart = largeur / (float)(n - 1), fret = hauteur / 5.0f;
    const Boolean gaucher = Prefs.NotationGaucher != 0;
    // Left-handed notation mirrors the strings: with six, string 0 lands at place 5. Marks and
    // fingers must go through here; the grid lines are evenly spaced and look the same either way.
    auto xCorde = [&](int16_t s) { return x0 + (float)(gaucher ? n - 1 - s : s) * ecart; };

    const int16_t l = StringWidth(a.def.nom);
    _MoveTo((int16_t)(cellule.left + (L - l) / 2), (int16_t)(cellule.top + u));
    DrawString(a.def.nom);

    FPenSize(std::max(1.0f, u / 12.0f), std::max(1.0f, u / 12.0f));
    for (int16_t k = 0; k <= 5; k++) {
        FMoveTo(x0, y0 + k * fret);
        FLineTo(x0 + largeur, y0 + k * fret);
    }
    for (int16_t s = 0; s < n; s++) {
        FMoveTo(x0 + s * ecart, y0);
        FLineTo(x0 + s * ecart, y0 + 5 * fret);
    }
    if (a.position <= 1) {
        const FRect sillet = {x0, y0 - u / 5.0f, x0 + largeur, y0};
        FPaintRect(&sillet);
    } else {
        char numero[8];
        snprintf(numero, sizeof numero, "%d", (int)a.position);
        _MoveTo((int16_t)(cellule.left + 0.02f * L), (int16_t)(y0 + fret * 0.7f));
        DrawString(numero);
    }
    for (int16_t s = 0; s < n; s++) {
        // Any other character means the string gets no mark. Those accepted are brought down to
        // two shapes, X and 0.
        const char m = a.stringMarks[s];
        if (m != 'X' && m != 'x' && m != '0' && m != 'O' && m != 'o')
            continue;
        const char texte[2] = {m == 'x' ? 'X' : m == 'o' || m == 'O' ? '0' : m, 0};
        _MoveTo((int16_t)(xCorde(s) - StringWidth(texte) / 2), (int16_t)(y0 - u / 4.0f));
        DrawString(texte);
    }
    const float D = 0.8f * std::min(ecart, fret);
    // The count comes from the chord record, so it is held between 0 and the array limit before it
    // indexes the fingers.
    const int16_t nb = std::min<int16_t>(std::max<int16_t>(a.fingerCount, 0), kNbDoigtsDiagramme);
    for (int16_t k = 0; k < nb; k++) {
        const DoigtAccord &d = a.fingers[k];
        // Frets are counted from the top row of the grid, 0 to 4, not from the nut of the neck. A
        // finger outside the five rows or starting on a string the neck lacks is left out.
        if (d.fret < 0 || d.fret > 4 || d.fromString < 0 || d.fromString >= n)
            continue;
        const float y = y0 + d.fret * fret + fret / 2;
        // A barre reaching past the last string is cut at that string. The rectangle takes the
        // smaller and larger x, since mirroring puts the first string to the right of the last.
        const float xa = xCorde(d.fromString), xb = xCorde(std::min<int16_t>(d.toString, (int16_t)(n - 1)));
        const FRect r = {std::min(xa, xb) - D / 2, y - D / 2, std::max(xa, xb) + D / 2, y + D / 2};
        if (d.toString > d.fromString)
            FPaintRect(&r);
        else
            FPaintOval(&r);
    }
    FPenSize(1, 1);
}

// A piano chord: two octaves of keys from the C below its lowest note,
// its notes dotted, its name over them.
void DessineClavierImpression(const AccordGuitare &a, const Rect &cellule, int16_t u)
{
    // The extra entry leaves room for the negative value that ends the pitches; the dot loop below
    // stops on it.
    int16_t hauteurs[kNbMaxCordesManche + 1];
    GetHauteursAccordGuitare(&a, 0, nullptr, hauteurs);
    const int16_t l = StringWidth(a.def.nom);
    const float L = (float)(cellule.right - cellule.left);
    _MoveTo((int16_t)(cellule.left + (L - l) / 2), (int16_t)(cellule.top + u));
    DrawString(a.def.nom);
    // Without a first pitch there is no octave to start the keyboard from, so only the name is
    // drawn.
    if (hauteurs[0] < 0)
        return;
    // Goes down to the C at or under the first pitch: 64 gives 64 - 4 = 60, and a C stays where it
    // is.
    const int16_t base = (int16_t)(hauteurs[0] - ((hauteurs[0] % 12) + 12) % 12);
    const float haut = cellule.top + 1.3f * u, bas = (float)cellule.bottom;
    const float touche = L / 14.0f;
    static const int8_t kBlanche[12] = {0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6};
    // Both tables are indexed by semitone above C. The first gives the white key's place in its
    // octave or -1; this one gives the white key just left of a black key, so semitone 6 follows
    // white key 3.
    static const int8_t kNoireApres[12] = {-1, 0, -1, 1, -1, -1, 3, -1, 4, -1, 5, -1};
    FPenSize(std::max(1.0f, u / 12.0f), std::max(1.0f, u / 12.0f));
    for (int16_t k = 0; k < 14; k++) {
        const FRect r = {cellule.left + k * touche, haut, cellule.left + (k + 1) * touche, bas};
        FFrameRect(&r);
    }
    // Gives the area of a key where it can be painted or dotted: the lower 40 percent of a white
    // key, clear of the black ones, or the whole of a black key, centred on the border between two
    // white keys. Returns false for pitches outside the 24 semitones from base, and such notes get
    // no dot.
    auto rectNote = [&](int16_t h, FRect *r) {
        const int16_t d = (int16_t)(h - base);
        if (d < 0 || d >= 24)
            return false;
        const int16_t octave = d / 12, c = d % 12;
        if (kBlanche[c] >= 0) {
            const float x = cellule.left + (octave * 7 + kBlanche[c]) * touche;
            *r = {x, haut + 0.6f * (bas - haut), x + touche, bas};
        } else {
            const float x = cellule.left + (octave * 7 + kNoireApres[c] + 1) * touche - touche * 0.3f;
            *r = {x, haut, x + touche * 0.6f, haut + 0.6f * (bas - haut)};
        }
        return true;
    };
    // The black keys go on after the white frames, so that they cover the borders they straddle.
    for (int16_t d = 0; d < 24; d++) {
        FRect r;
        if (kBlanche[d % 12] < 0 && rectNote((int16_t)(base + d), &r))
            FPaintRect(&r);
    }
    // Mid grey shows on black and white keys alike. Black must be restored afterwards, because the
    // page sets the colour once, before its first chord, and the next name and keyboard are drawn
    // with what is left here.
    FForeColor(0x8000, 0x8000, 0x8000, 255);
    for (int k = 0; hauteurs[k] >= 0 && k < kNbMaxCordesManche; k++) {
        FRect r;
        if (!rectNote(hauteurs[k], &r))
            continue;
        const float c = (r.left + r.right) / 2, dy = r.bottom - 0.35f * touche;
        const FRect point = {c - 0.3f * touche, dy - 0.3f * touche, c + 0.3f * touche, dy + 0.3f * touche};
        FPaintOval(&point);
    }
    FForeColor(0, 0, 0, 255);
    FPenSize(1, 1);
}

// The print job's page callback. Page 9999 is the counting pass: nothing is drawn and the page
// count goes on as 0, as it is not known yet.
int16_t DessinePageImpressionAccords(SDoc *, ReglagesPartition *, void *donnees, int16_t page, int16_t, int16_t nbPages,
                                     PageSetup *infos)
{
    const Impression *imp = (const Impression *)donnees;
    if (!imp || !infos)
        return -1;
    char titre[kTailleNomManche + 8];
    Titre(imp->manche, titre, sizeof titre);
    return DessinePageAccordsGuitare(titre, imp->liste, imp->manche, page, page == 9999 ? 0 : nbPages,
                                     &infos->page);
}

ReglagesPartition *ReglagesPage(SDoc *doc, int16_t) { return GetReglagesImpressionAccords(doc); }

} // namespace

// With a width of 600 and u = 12, (600 - 12) / 96 gives 6 columns and a margin of (600 - 576) / 2
// = 12. The result is never below 1, which the caller relies on when it divides by it; on a page
// narrower than one column the margin turns negative.
int16_t ColonnesPageAccords(int16_t largeur, int16_t u, int16_t *marge)
{
    if (u < 1)
        u = 1;
    int16_t c = (int16_t)((largeur - u) / (8 * u));
    if (c < 1)
        c = 1;
    if (marge)
        *marge = (int16_t)((largeur - 8 * u * c) / 2);
    return c;
}

// Each call lays out the list again from the first chord, with no state kept between pages, and
// draws only the chords that fall on the requested page. Counting and drawing share this walk, so
// a change to the steps affects both.
int16_t DessinePageAccordsGuitare(const char *titre, Handle liste, int32_t manche, int16_t page, int16_t nbPages,
                                  const Rect *rect)
{
    if (!liste || !rect)
        return -1;
    const Boolean piano = manche == kManchePiano;
    const int16_t u = (int16_t)EchelleResolution(kUniteImpressionAccords);
    const int16_t largeurCase = (int16_t)(7 * u);
    // Keyboards are wide and low, so a piano row is 30 units high where a fretted diagram is as
    // high as it is wide.
    const int16_t hauteurCase = piano ? (int16_t)EchelleResolution(30) : largeurCase;
    const int16_t largeur = (int16_t)(rect->right - rect->left);
    const int16_t hauteur = (int16_t)(rect->bottom - rect->top);
    int16_t marge = 0;
    const int16_t colonnes = ColonnesPageAccords(largeur, u, &marge);
    const int32_t total = GetNbAccordsGuitare(liste);
    const Boolean dessine = page != 9999;
    // The job's port may clip to less than the page: the diagrams clip
    // themselves inside the clip they find.
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    ClipRect(rect);
    // The recording port starts with a transparent pen.
    FForeColor(0, 0, 0, 255);

    if (dessine && titre && titre[0]) {
        TextFont(kPoliceTitre);
        TextFace(0);
        TextSize((float)EchelleResolution(24));
        char texte[160];
        snprintf(texte, sizeof texte, "%s", titre);
        int16_t l = StringWidth(texte);
        char suite[32] = "";
        if (nbPages >= 2) {
            snprintf(suite, sizeof suite, " (%d/%d)", page, nbPages);
            // The page suffix is smaller than the title, so it is measured at its own size and the
            // size then put back; the sum centres both as one line. DrawString leaves the pen
            // after the title, where the suffix continues.
            TextSize((float)EchelleResolution(20));
            l = (int16_t)(l + StringWidth(suite));
            TextSize((float)EchelleResolution(24));
        }
        _MoveTo((int16_t)(rect->left + (largeur - l) / 2), (int16_t)(rect->top + EchelleResolution(24)));
        DrawString(texte);
        if (suite[0]) {
            TextSize((float)EchelleResolution(20));
            DrawString(suite);
        }
    }
    const int32_t lignesPleines = total / colonnes;
    int16_t haut = (int16_t)EchelleResolution(28);
    if (nbPages == 1 && lignesPleines * (u + hauteurCase) < hauteur - hauteurCase)
        haut = (int16_t)EchelleResolution(200);
    // Must follow the title, which changes the font: both diagram functions measure and draw with
    // whatever font is current.
    if (dessine)
        SetPoliceTailleStyle(GetFontStylePref(kStyleNomsAccords), 0, (float)EchelleResolution(kUniteImpressionAccords - 2));

    int16_t pageCourante = 1;
    int16_t colonne = 0;
    int16_t v = (int16_t)(rect->top + haut);
    Boolean suivantes = false;
    for (int32_t i = 0; i < total; i++) {
        const AccordGuitare *a = GetAccordGuitare(liste, i);
        // The list may mix necks. Chords of another one are passed over before any cell is used,
        // so they leave no gap.
        if (!a || a->def.Nom != manche)
            continue;
        // The row is wrapped only when a further chord needs a place, so a last row that is
        // exactly full opens neither an empty row nor an empty page.
        if (colonne == colonnes) {
            colonne = 0;
            v = (int16_t)(v + hauteurCase + u);
        }
        // Since v changes only at the start of a row, a page break never splits one. With a scale
        // of one, u = 12 and a page 800 high from 0, rows start at 28, 124 and so on up to 700;
        // the next, at 796, opens page 2 at 28.
        if (v + hauteurCase + u >= rect->bottom) {
            pageCourante++;
            v = (int16_t)(rect->top + EchelleResolution(28));
            colonne = 0;
        }
        // The first chord past the requested page is enough to know that another page follows. The
        // counting pass does not stop here and runs through the whole list.
        if (pageCourante > page && dessine) {
            suivantes = true;
            break;
        }
        if (pageCourante == page && dessine) {
            Rect r;
            r.left = (int16_t)(rect->left + marge + colonne * 8 * u);
            r.right = (int16_t)(r.left + largeurCase);
            r.top = v;
            r.bottom = (int16_t)(v + hauteurCase);
                    if (piano)
                DessineClavierImpression(*a, r, u);
            else
                DessineGrilleImpression(*a, r, u);
        }
        colonne++;
    }
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    if (suivantes)
        return (int16_t)(page + 1);
    // Reaching the end of the list means pageCourante is the number of the last page: a third and
    // last page returns -3. A neck without chords counts as one page.
    return (int16_t)-pageCourante;
}

ReglagesPartition *GetReglagesImpressionAccords(SDoc *) { return &sReglagesAccords; }

void ImprimeAccordsGuitare(Handle liste, int32_t manche)
{
    if (manche < 0) {
        manche = DialogueChoixManche(sDerniereManche);
        if (manche < 0)
            return;
    }
    // Remembered before the settings dialogue, so the neck is proposed again even when that
    // dialogue is cancelled.
    sDerniereManche = manche;
    Impression imp;
    imp.manche = manche;
    // The piano table takes precedence over a list passed in. Without a list the dictionary is
    // dereferenced, so it has to be loaded by then.
    imp.liste = manche == kManchePiano ? GetTableDiagrammesPiano() : liste ? liste : *GetDictionnaireAccords();
    // A scale under 0.1 is taken as settings not filled in yet. This comes before the dialogue so
    // that it opens with usable values, and later prints keep what the user chose.
    if (sReglagesAccords.echelle < 0.1f) {
        sReglagesAccords.echelle = 1.0f;
        for (int16_t &m : sReglagesAccords.marges)
            m = 100; // ten millimetres
    }
    // In preview mode the dialogue is skipped and the settings are used as they stand.
    if (!Prefs.ModeAppercu && !DialogueReglagesPartition(nullptr, &sReglagesAccords, 5, 0))
        return;
    DoPrint(nullptr, &imp, DessinePageImpressionAccords, ReglagesPage, nullptr, nullptr, nullptr, 1);
}

// Loads the dictionary first because the null list passed on makes ImprimeAccordsGuitare fall back
// on it. The list number is not used.
void ImprimeListeAccords(int16_t, int16_t manche)
{
    ChargeDictionnaireAccordsSiAbsent();
    ImprimeAccordsGuitare(nullptr, manche);
}
