// The text items of a staff: the table, lookup by bar and verse, writing,
// deletion and the adjustments that follow bar changes.
#include "BRETEXT.h"
#include "BreNotationTexte.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreCodecsTextes.h"
#include "BreDocument.h"
#include "BreDragObjets.h"
#include "Polygons.h"
#include "SSELECT.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreMemoire.h"
#include "BreScrap.h"
#include "BreSelection.h"
#include "BreTextData.h"
#include "ColorManager.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "SIMAGES.h"
#include "EncodedStrings.h"
#include "ExtendedTEStyles.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "PortText.h"
#include "QuickDraw.h"
#include "SPOLMUSI.h"
#include "SPOSITIO.h"
#include "TextConversion.h"
#include "TextState.h"
#include "UTFText.h"
#include "Preferences.h"
#include "SCLEGRAF.h"
#include "SCONTENU.h"
#include "Scrap.h"
#include "SRESOLUT.h"
#include "VuesDocument.h"
#include "BreDocumentNatif.h"
#include "BreLangue.h"
#include "BreLiaisonCoule.h"
#include "BreLignesTexte.h"
#include "BreOrdreJeu.h"
#include "DrawText.h"
#include "DatesLangue.h"
#include "LabelsMarques.h"
#include "SDESSIN.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TablesMesures.h"
#include "TempoMaps.h"
#include "TempsElements.h"

#include <string.h>

#include <climits>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The frame of a framed free text: its line width (at resolution 288) and
// its margin round the text; the graphic setup holds neither, so the frame
// is a hairline on the text's box.
const int16_t kEpaisseurCadreTexte = 0, kMargeCadreTexte = 0;

// These tags mark the memory blocks of this module: kTagTexte goes on the block that holds one
// item's characters, kTagTable on the staff's table of TextePortee records. An item is therefore
// two blocks, and both have to be released.
const OSType kTagTexte = TELO_FOURCC('T', '2', '5', '3');
const OSType kTagTable = TELO_FOURCC('T', '2', '5', '4');
const char *const kModule = "BRETEXT";

// The item count is bounded by what the table's block can hold, so a stored count larger than the
// block does not lead a loop past its end. With nbTextes at 5 and room for 3 records the answer is
// 3. A null staff or a staff without a table gives 0, which lets callers loop without testing
// first.
int16_t NbTextes(PorteeHdl portee)
{
    if (!portee || !(*portee)->textes)
        return 0;
    const Size n = GetTailleHandle((*portee)->textes) / (Size)sizeof(TextePortee);
    return (*portee)->nbTextes < n ? (*portee)->nbTextes : (int16_t)n;
}

// Points straight into the table's block and checks nothing: the caller has already bounded i with
// NbTextes. The pointer goes stale when the table is resized, which is why the code below fetches
// it again after a write, or works on a copy of the record.
TextePortee *Texte(PorteeHdl portee, int16_t i) { return (TextePortee *)*(*portee)->textes + i; }

// Gives the item's characters where they lie, not a copy, so the pointer lasts no longer than the
// item's text block. An item with no block reads as the empty string and callers need no null
// test.
const char *TexteItem(const TextePortee *t) { return t->texte && *t->texte ? *t->texte : ""; }

// A line without a display block answers 0, the same as a line whose row height is not known yet;
// ChercheTexteLigneMesure copes with both.
int32_t HauteurRangee(PorteeHdl portee, int16_t ligne)
{
    const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
    return d ? d->hauteurRangee : 0;
}

PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

// The block holds the characters and their terminator, so even a null or empty text gives a block
// of one byte. A null result therefore means lack of memory and nothing else.
Handle CopieTexte(const char *texte)
{
    const size_t n = (texte ? strlen(texte) : 0) + 1;
    Handle h = NewHandleMem((Size)n, kTagTexte);
    if (h)
        memcpy(*h, texte ? texte : "", n);
    return h;
}

// Keeps the items for which `garde` is true, freeing the others' texts.
template <typename F> void FiltreTextes(PorteeHdl portee, F garde)
{
    // The table is compacted in place: k trails i, so a kept record moves down over the places of
    // dropped ones and the order of the kept items does not change. With items 0 to 3 and item 1
    // refused, 2 goes to place 1 and 3 to place 2. The predicate receives the item's index from
    // before the pass, which is what SupprimeTextePortee relies on.
    const int16_t n = NbTextes(portee);
    int16_t k = 0;
    for (int16_t i = 0; i < n; i++) {
        TextePortee t = *Texte(portee, i);
        if (garde(t, i)) {
            *Texte(portee, k++) = t;
        } else {
            DisposeHandleMem(t.texte);
        }
    }
    // Nothing was dropped, so the records lie where they were and the block need not be resized.
    if (k == n)
        return;
    (*portee)->nbTextes = k;
    RetailleHandle((*portee)->textes, (Size)k * (Size)sizeof(TextePortee));
}

} // namespace

// ---------------------------------------------------------------------------
// Lookup and reading

namespace {

// While a pass that changes no text looks a staff's bars up one after the
// other (IndexeRecherchesTextes), the items of the line looked at, by
// start: a lookup reads the items that start at or before the bar's
// middle and may still reach it, not every item of the staff.
struct IndexTextesLigne {
    // These four fields are the cache's key: staff, line, table block and item count. An item
    // whose start, end or line is changed in place alters none of them, so the index would go on
    // answering from the old order. That is why it serves only between
    // IndexeRecherchesTextes(true) and its matching false, in passes that write no text.
    PorteeHdl portee = nullptr;
    int16_t ligne = -1;
    Handle textes = nullptr;
    int16_t nb = -1;
    std::vector<int16_t> ordre;  // the line's items by start
    std::vector<int32_t> finMax; // the latest end of ordre[0..k]
};
// A count and not a flag, so that one indexed pass may run inside another: the index lives until
// the outermost pass ends.
int gRecherchesTextesIndexees = 0;
IndexTextesLigne gIndexTextes;

// Returns the one shared index, rebuilt when its key differs. The reference is to the global, so a
// call for another staff or line replaces the contents under an earlier reference. The caller
// makes sure that the staff is not null.
const IndexTextesLigne &IndexTextes(PorteeHdl portee, int16_t ligne)
{
    IndexTextesLigne &x = gIndexTextes;
    const int16_t n = NbTextes(portee);
    if (x.portee == portee && x.ligne == ligne && x.textes == (*portee)->textes && x.nb == n)
        return x;
    x.portee = portee;
    x.ligne = ligne;
    x.textes = (*portee)->textes;
    x.nb = n;
    x.ordre.clear();
    x.finMax.clear();
    for (int16_t i = 0; i < n; i++)
        if (Texte(portee, i)->ligne == (uint32_t)ligne)
            x.ordre.push_back(i);
    // The stable sort leaves items of equal start in table order.
    std::stable_sort(x.ordre.begin(), x.ordre.end(),
                     [portee](int16_t a, int16_t b) { return Texte(portee, a)->debut < Texte(portee, b)->debut; });
    // finMax is a running maximum of the ends in start order. With ends 99, 400, 299 it holds 99,
    // 400, 400. A backward walk can stop at the first k whose value is below the time sought,
    // because no item at or before k reaches that far.
    int32_t fin = INT32_MIN;
    for (int16_t i : x.ordre) {
        fin = std::max(fin, Texte(portee, i)->fin);
        x.finMax.push_back(fin);
    }
    return x;
}

} // namespace

// Calls come in pairs. A false without a true before it is ignored, and the false that brings the
// count back to 0 empties the index, so that no later pass finds entries of a table changed in
// between.
void IndexeRecherchesTextes(Boolean oui)
{
    if (oui)
        gRecherchesTextesIndexees++;
    else if (gRecherchesTextesIndexees > 0 && --gRecherchesTextesIndexees == 0)
        gIndexTextes = IndexTextesLigne();
}

// Finds the item of a line that covers the middle of a bar on the row of a verse, and gives its
// index or -1. Reading at the middle keeps the match firm when an item starts or ends a few ticks
// off the bar line. The indexed and the plain search return the same item, the lowest index that
// fits, so a pass may switch the index on without changing its results.
int16_t ChercheTexteLigneMesure(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet)
{
    if (!GetBlocAffichageOptionnel(portee, ligne))
        return -1;
    PartitionHdl partition = PartitionDe(portee);
    const int32_t milieu = (int32_t)GetDebutMesure(partition, mesure) + GetDureeMesure(partition, mesure) / 2;
    // The item of a verse row starts at the row's top, where
    // SetTexteElementPortee puts it (row x row height + 2), and reaches down
    // one row. The top itself is looked at: a row only a pixel or two high
    // (a line not measured yet) holds no point further down, and a row of
    // no height none at all, so an item standing at that top still counts.
    // Each item is looked at with the row height it was placed with (its
    // own height, as RepositionneTextesLigne reads it): a line measured
    // again since, at another size or before its fonts were known, holds
    // items of the old height, whose rows the new height would misread (the
    // first verse answering for the next ones, or a verse for none).
    const int16_t rangee = GetCorrespondanceMesurePortee(portee, mesure, couplet);
    const int32_t hauteurLigne = HauteurRangee(portee, ligne);
    auto SurRangee = [rangee, hauteurLigne](const TextePortee *t) {
        // Worked case with items 14 high: row 0 spans 2 to 16 and row 1 spans 16 to 30. Verse row
        // 1 asks for y = 1 x 14 + 2 = 16, which the first item refuses (16 < 16 is false) and the
        // second accepts. An own height of 1 or less says nothing about the row, so the line's
        // height is used. A negative row is compared as it is, since SetTexteElementPortee stores
        // it as the top of an item without a row.
        const int32_t propre = t->bas - t->haut;
        const int32_t y = rangee < 0 ? rangee : rangee * (propre > 1 ? propre : hauteurLigne) + 2;
        return t->haut <= y && (y < t->bas || y == t->haut);
    };
    if (gRecherchesTextesIndexees > 0) {
        // The first item (by its place in the staff) that holds the point.
        const IndexTextesLigne &x = IndexTextes(portee, ligne);
        // upper_bound gives the first item that starts after the middle; the candidates are the
        // ones before it. With starts 0, 100, 200, ends 99, 199, 299 and a middle of 150, the walk
        // tests the item at 100, then stops at the item at 0 because its running maximum, 99, is
        // below 150.
        const auto apres = std::upper_bound(x.ordre.begin(), x.ordre.end(), milieu,
                                            [portee](int32_t m, int16_t i) { return m < Texte(portee, i)->debut; });
        int16_t trouve = -1;
        for (ptrdiff_t k = (apres - x.ordre.begin()) - 1; k >= 0 && x.finMax[(size_t)k] >= milieu; k--) {
            const int16_t i = x.ordre[(size_t)k];
            const TextePortee *t = Texte(portee, i);
            // The walk goes from late to early starts, so the first hit is not necessarily the one
            // the plain loop would return. Keeping the smallest table index makes both agree when
            // items overlap.
            if (milieu <= t->fin && SurRangee(t) && (trouve < 0 || i < trouve))
                trouve = i;
        }
        return trouve;
    }
    const int16_t n = NbTextes(portee);
    for (int16_t i = 0; i < n; i++) {
        const TextePortee *t = Texte(portee, i);
        if (t->ligne == (uint32_t)ligne && t->debut <= milieu && milieu <= t->fin && SurRangee(t))
            return i;
    }
    return -1;
}

// `texte` must have room for kTailleTexteElement bytes, as longer texts are cut to that size with
// their terminator. When no item is found the text is empty and `style` is left as the caller had
// it, so a caller that reads the style has to set a default first.
void GetTexteElementPortee(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet, char *texte,
                           StyleTexte *style)
{
    texte[0] = 0;
    const int16_t i = ChercheTexteLigneMesure(portee, ligne, mesure, couplet);
    if (i < 0)
        return;
    const TextePortee *t = Texte(portee, i);
    const char *brut = GetTexteBrut(TexteItem(t));
    size_t n = strlen(brut);
    if (n > kTailleTexteElement - 1)
        n = kTailleTexteElement - 1;
    memcpy(texte, brut, n);
    texte[n] = 0;
    if (style)
        *style = t->style;
}

// Works in place on the text that GetTexteElementPortee has copied: the write pointer e stays at
// or behind the read pointer l. Bracketed parts go with their brackets, a '[' without a closing
// bracket is kept, and a stray ']' is dropped: "a[xx]b]c" becomes "abc", while "a[b" stays as it
// is.
void GetTexteElementPorteeSansBalises(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet, char *texte,
                                      StyleTexte *style)
{
    GetTexteElementPortee(portee, ligne, mesure, couplet, texte, style);
    char *e = texte;
    for (const char *l = texte; *l; l++) {
        if (*l == '[') {
            const char *fin = strchr(l, ']');
            if (fin) {
                l = fin;
                continue;
            }
        }
        if (*l != ']')
            *e++ = *l;
    }
    *e = 0;
}

// The text goes through a local buffer because the encoded form may differ in length from the UTF
// one. It is cut to taille - 1 bytes and terminated in each case, and an encoding that fails
// leaves the empty string. The converter's block is released here.
void GetTexteElementPorteeEncode(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet, char *texte,
                                 int32_t taille, StyleTexte *style, int32_t charset)
{
    if (!texte || taille < 1)
        return;
    char utf[kTailleTexteElement];
    GetTexteElementPortee(portee, ligne, mesure, couplet, utf, style);
    texte[0] = 0;
    int32_t n = 0;
    char *code = (char *)UTFToStr(utf, charset, &n);
    if (!code)
        return;
    if (n > taille - 1)
        n = taille - 1;
    if (n > 0)
        memcpy(texte, code, (size_t)n);
    texte[n > 0 ? n : 0] = 0;
    DisposeEncodedStr(code);
}

// Unlike the copying forms, this one gives the stored data with its style header, in place. The
// result must be used before the item is rewritten or deleted; an absent item gives a constant
// empty string and leaves `style` alone.
const char *GetTexteDataElementPortee(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet,
                                      StyleTexte *style)
{
    const int16_t i = ChercheTexteLigneMesure(portee, ligne, mesure, couplet);
    if (i < 0)
        return "";
    if (style)
        *style = Texte(portee, i)->style;
    return TexteItem(Texte(portee, i));
}

// The handle is built afresh from the item's data and belongs to the caller, who disposes of it as
// CouleurTextesSelectionnes does with the one it makes. Null stands for an absent item.
ExtendedStylHandle GetStyleHandleElementPortee(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet)
{
    const int16_t i = ChercheTexteLigneMesure(portee, ligne, mesure, couplet);
    return i < 0 ? nullptr : CvtTextDataToStyleHandle(TexteItem(Texte(portee, i)));
}

int16_t CompteTextesLigne(PorteeHdl portee, int16_t ligne)
{
    int16_t nb = 0;
    const int16_t n = NbTextes(portee);
    for (int16_t i = 0; i < n; i++)
        nb += Texte(portee, i)->ligne == (uint32_t)ligne ? 1 : 0;
    return nb;
}

// ---------------------------------------------------------------------------
// Writing

int16_t EcritTextePortee(PorteeHdl portee, int16_t index, const TextePortee *item, const char *texte)
{
    // Writes one record with its own copy of the characters; an index outside the table appends.
    // Whatever item->texte holds is ignored and replaced by the new block. `item` must not point
    // into this staff's table, as growing the table may move it; the callers here pass a local
    // copy. The result is the item's index, or -1 with no item added or changed.
    if (!portee || !item)
        return -1;
    // The copy of the characters comes before any change to the table, so a lack of memory at this
    // point leaves the staff as it was.
    Handle copie = CopieTexte(texte);
    if (!copie)
        return -1;
    if (index < 0 || index >= NbTextes(portee)) {
        // A new item: a zeroed record shown where the staff is shown.
        if (!(*portee)->textes) {
            Handle h = NewHandleMem(0, kTagTable);
            if (!h) {
                DisposeHandleMem(copie);
                return -1;
            }
            (*portee)->textes = h;
        }
        TextePortee neuf = {};
        neuf.vue = (uint32_t)kVueTextePortee;
        // The resize is checked by reading the block's size back. nbTextes grows only after that
        // check, so the count does not cover a record that has no room.
        RetailleHandle((*portee)->textes, (Size)(NbTextes(portee) + 1) * (Size)sizeof(TextePortee));
        if (GetTailleHandle((*portee)->textes) < (Size)(NbTextes(portee) + 1) * (Size)sizeof(TextePortee)) {
            DisposeHandleMem(copie);
            return -1;
        }
        index = (*portee)->nbTextes++;
        *Texte(portee, index) = neuf;
    }
    TextePortee *t = Texte(portee, index);
    // The old block is remembered before the record is overwritten, since *item would otherwise
    // replace the only reference to it. For a new item this is the null of the zeroed record.
    Handle ancien = t->texte;
    *t = *item;
    // An item bound to one particular view, a positive number, is rebound here to what
    // GetVueFenetre gives for the staff's document, or to kVueTextePortee when there is no
    // document. Zero and the negative bindings pass through unchanged.
    if ((int32_t)t->vue > 0) {
        SDoc *doc = GetDialogPortee(portee);
        t->vue = doc ? (uint32_t)(int32_t)GetVueFenetre(doc) : (uint32_t)kVueTextePortee;
    }
    DisposeHandleMem(ancien);
    // The record is looked up again rather than through t, because a block has been released in
    // between.
    Texte(portee, index)->texte = copie;
    return index;
}

// Writes, replaces or deletes the text of one verse in one bar. An empty or null text deletes the
// item found there. The result is the item's index, the index it had when it was deleted, or -1
// when there was nothing to delete, the line has no display block or memory ran out.
int16_t SetTexteElementPortee(PorteeHdl portee, int16_t mesure, int16_t couplet, int16_t ligne, const char *texte,
                              const StyleTexte *style)
{
    const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
    if (!d)
        return -1;
    const int32_t hauteur = d->hauteurRangee;
    int16_t i = ChercheTexteLigneMesure(portee, ligne, mesure, couplet);
    if (texte && texte[0]) {
        TextePortee t = {};
        // An existing record is taken over whole, so fields not set below, such as its angle or
        // its selection, survive a change of text.
        if (i >= 0)
            t = *Texte(portee, i);
        i = EcritTextePortee(portee, i, &t, texte);
        if (i < 0)
            return -1;
        PartitionHdl partition = PartitionDe(portee);
        TextePortee *x = Texte(portee, i);
        x->debut = (int32_t)GetDebutMesure(partition, mesure);
        // The end is the tick before the next bar starts, so that neighbouring items do not share
        // a time: a bar from 1000 to 2000 gives an item from 1000 to 1999.
        x->fin = (int32_t)GetDebutMesure(partition, mesure + 1) - 1;
        const int16_t rangee = GetCorrespondanceMesurePortee(portee, mesure, couplet);
        // A verse with no row in this bar keeps its text but is put aside: etat 1 stops
        // DessineTextesPortee from drawing it, and the negative row stored as its top lets
        // ChercheTexteLigneMesure find it again for the same verse.
        if (rangee < 0) {
            x->etat = 1;
            x->haut = rangee;
            x->bas = rangee + 1;
        } else {
            x->etat = 0;
            x->haut = rangee * hauteur + 2;
            x->bas = x->haut + hauteur;
        }
        if (style)
            x->style = *style;
        x->style.face |= kFaceFondTransparent;
        x->ligne = (uint32_t)ligne;
        x->couplet = couplet;
    } else if (i >= 0) {
        SupprimeTextePortee(portee, i);
    }
    // The lyrics' own data is refreshed after a deletion as well as after a write. The staff is
    // marked as modified even when there was no item to delete.
    if (ligne == kLigneTexteParoles)
        InvalideChantPortee(portee);
    MarquePorteeModifiee(portee);
    return i;
}

// The item is first added with its text by AjouteTextePortee, then the record is filled in
// directly. It is 14 high and set in the standard font at size 10, whatever row height the line
// has, and no bar or verse is worked out: times and top are taken as given.
int16_t AjouteTexteLignePortee(PorteeHdl portee, uint32_t ligne, int32_t haut, int32_t debut, int32_t fin,
                               const char *texte)
{
    const int16_t i = AjouteTextePortee(portee, texte);
    if (i < 0)
        return -1;
    TextePortee *t = Texte(portee, i);
    t->ligne = ligne;
    t->haut = haut;
    t->bas = haut + 14;
    t->debut = debut;
    t->fin = fin;
    t->style.police = GetPoliceStandard(0);
    t->style.taille = 10;
    t->style.face = kFaceFondTransparent;
    return i;
}

// Creates a free text sized to its characters. Its width is measured in pixels in the current port
// and turned into ticks, since a free item stores its ends as times. The font is left at 0 in the
// port afterwards, so a caller that draws next has to set its own. Size and angle are stored as
// whole numbers: 10.5 becomes 10.
int16_t CreeTexteLibrePortee(PorteeHdl portee, const char *texte, int16_t police, float taille, int16_t face,
                             int32_t debut, int32_t haut, float angle)
{
    if (!portee || !texte)
        return -1;
    SetPoliceMusiqueTaille(police, taille);
    TeloFontInfo info = {};
    GetFontMetrics(&info);
    TextFace(face);
    // With both frame constants at 0 the framed text gets the same margin as the others, 2 x 0 + 4
    // = 4; the formula matters once one of them is raised.
    int32_t marge = 4;
    if (strstr(texte, "$X"))
        marge = 2 * (kEpaisseurCadreTexte / 4 + kMargeCadreTexte) + 4;
    GrafPtr port = nullptr;
    GetPort(&port);
    const int32_t largeur = (int32_t)UTFTextWidth(port, texte, 0, (int32_t)strlen(texte)) + marge;
    TextePortee t = {};
    t.vue = (uint32_t)kVueTextePortee;
    t.debut = debut;
    t.fin = debut + LargeurToTicks(PartitionDe(portee), largeur);
    t.haut = haut;
    t.bas = haut + (int32_t)info.ascent + marge;
    t.style.police = police;
    t.style.taille = (int16_t)taille;
    t.style.face = face;
    t.angle = (int16_t)angle;
    t.ligne = kLigneTexteLibre;
    const int16_t i = EcritTextePortee(portee, -1, &t, texte);
    TextFont(0);
    TextSize(0);
    TextFace(0);
    return i;
}

// ---------------------------------------------------------------------------
// Deleting and bulk changes

void SupprimeTextePortee(PorteeHdl portee, int16_t n)
{
    if (n < 0 || n >= NbTextes(portee)) {
        ErreurFichier(kModule, 1);
        return;
    }
    FiltreTextes(portee, [n](const TextePortee &, int16_t i) { return i != n; });
}

// Moves an item to another staff, or only to another place when the target is null or the source
// itself. The result is its index in the target, which differs from n when the staff changes. The
// rectangle is applied last, through CalculeRectAncreTextePortee, which acts on free items; an
// item of a text line keeps its times and rows.
int16_t DeplaceTextePortee(PorteeHdl source, PorteeHdl cible, int16_t n, const LongRect *rect)
{
    if (!source || !rect || n < 0 || n >= NbTextes(source)) {
        ErreurFichier(kModule, 1);
        return -1;
    }
    if (!cible)
        cible = source;
    int16_t i = n;
    if (cible != source) {
        // The copy is written before the original goes, so that a failure
        // leaves the item where it was.
        const TextePortee t = *Texte(source, n);
        // The characters are copied out of the item's block because EcritTextePortee allocates
        // memory before it has finished with them.
        const std::string texte = TexteItem(&t);
        i = EcritTextePortee(cible, -1, &t, texte.c_str());
        if (i < 0)
            return -1;
        SupprimeTextePortee(source, n);
        MarquePorteeModifiee(source);
    }
    CalculeRectAncreTextePortee(cible, i, rect);
    MarquePorteeModifiee(cible);
    return i;
}

// Gives an item's place in layout coordinates, not in window pixels as RectTextePortee does. The
// rectangle is cleared first, so a false result comes with an empty one. For a lyric this is more
// than a query: an item whose verse has no row in its bar is marked as not shown.
Boolean CalculeRectTextePortee(SDoc *, PorteeHdl portee, int16_t n, LongRect *rect)
{
    if (!rect)
        return false;
    *rect = LongRect{0, 0, 0, 0};
    PartitionHdl partition = PartitionDe(portee);
    if (!partition || n < 0 || n >= NbTextes(portee))
        return false;
    const TextePortee t = *Texte(portee, n);
    if (t.ligne == kLigneTexteLibre) {
        const AncreObjet ancre = {t.debut, t.fin, t.haut, t.bas};
        CalculeRectAncre(portee, &ancre, false, t.decalageGauche, t.decalageDroite, rect);
        return true;
    }
    const DefLigneTexte *def = GetBlocAffichageOptionnel(portee, (int16_t)t.ligne);
    if (!def)
        return false;
    const int32_t origine = (*portee)->rectLayout.top;
    const int32_t gauche = TempsVersPositionX(partition, (uint32_t)t.debut);
    // The end is exclusive, so the position is taken one tick earlier; otherwise an item that ends
    // on a bar line could be given the place of the next bar. An item of no length uses its start.
    int32_t droite = TempsVersPositionX(partition, (uint32_t)(t.fin > t.debut ? t.fin - 1 : t.debut));
    // An explicit page offset of the line wins. When it is 0, lyrics use the staff's lyrics
    // position and the other line uses its spacing.
    const int32_t decalageLigne = def->decalagePage ? def->decalagePage
                                  : t.ligne == kLigneTexteParoles ? (*portee)->positionParolesLayout
                                                                  : (*portee)->espacementLayout;
    // An item of the lyrics stands on its verse's row of the bar that holds
    // its start; without that row it has no place in any view.
    int16_t rangee = 0;
    if (t.ligne == kLigneTexteParoles) {
        const int16_t mesure = (int16_t)GetMesureAuTemps(partition, (uint32_t)t.debut);
        rangee = GetCorrespondanceMesurePortee(portee, mesure, t.couplet);
        if (rangee < 0) {
            // t is a copy, so the mark is written to the record in the table.
            Texte(portee, n)->etat = 1;
            return false;
        }
    }
    // In the display modes other than 0 the lyric's height comes from the row its verse has now
    // and the line's present row height, not from the stored top and bottom, which may date from
    // another row height. A width of zero is widened to one so that the rectangle is not empty.
    if (t.ligne == kLigneTexteParoles && GetModeAffichage(partition) != 0) {
        if (droite == gauche)
            droite = gauche + 1;
        rect->left = gauche;
        rect->right = droite;
        rect->top = decalageLigne + EchelleTaillePortee(partition, rangee * def->hauteurRangee + 2) + origine;
        rect->bottom =
            decalageLigne + EchelleTaillePortee(partition, (rangee + 1) * def->hauteurRangee + 2) + origine;
        return true;
    }
    // In mode 0 lyrics are placed from the staff's lyrics position alone, without the line's page
    // offset, and the stored top and bottom are used as they are.
    const int32_t base = t.ligne == kLigneTexteParoles ? (*portee)->positionParolesLayout : decalageLigne;
    rect->left = gauche;
    rect->right = droite;
    rect->top = base + EchelleTaillePortee(partition, t.haut) + origine;
    rect->bottom = base + EchelleTaillePortee(partition, t.bas) + origine;
    return true;
}

// The reverse of the free-text case of CalculeRectTextePortee: a layout rectangle becomes times,
// heights and side offsets. Items of the lyrics and chord lines are left untouched because their
// bar and row decide their place.
void CalculeRectAncreTextePortee(PorteeHdl portee, int16_t n, const LongRect *rect)
{
    if (!rect || n < 0 || n >= NbTextes(portee) || Texte(portee, n)->ligne != kLigneTexteLibre)
        return;
    AncreObjet ancre = {};
    int16_t gauche = 0, droite = 0;
    CalculeAncreDeRect(portee, rect, false, &ancre, &gauche, &droite);
    TextePortee *t = Texte(portee, n);
    t->debut = ancre.debut;
    t->fin = ancre.fin;
    t->haut = ancre.haut;
    t->bas = ancre.bas;
    t->decalageGauche = gauche;
    t->decalageDroite = droite;
}

// The selection byte is reported for free texts and given as 0 for line items, whatever their
// record holds. The result, 1 or 0, says whether the item exists, not whether it is selected;
// either output may be null.
int32_t GetEtatSelectTexteLibre(PorteeHdl portee, int16_t n, uint8_t *selectionne, uint16_t *etat)
{
    if (!portee || n < 0 || n >= NbTextes(portee))
        return 0;
    const TextePortee *t = Texte(portee, n);
    if (selectionne)
        *selectionne = t->ligne == kLigneTexteLibre ? t->selectionne : 0;
    if (etat)
        *etat = (uint16_t)t->etat;
    return 1;
}

void SupprimeLigneTextePortee(PorteeHdl portee, int16_t ligne)
{
    FiltreTextes(portee, [ligne](const TextePortee &t, int16_t) { return t.ligne != (uint32_t)ligne; });
}

void SupprimeTextesVidesPortee(PorteeHdl portee)
{
    FiltreTextes(portee, [](const TextePortee &t, int16_t) { return TexteItem(&t)[0] != 0; });
}

// The character blocks go before the table, since the table holds the only references to them. The
// staff is left with a null table and a count of 0, so a second call finds nothing to release and
// EcritTextePortee can start a new table.
void LibereTextesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    const int16_t n = NbTextes(portee);
    for (int16_t i = 0; i < n; i++)
        DisposeHandleMem(Texte(portee, i)->texte);
    DisposeHandleMem((*portee)->textes);
    (*portee)->textes = nullptr;
    (*portee)->nbTextes = 0;
}

// Sorts whole records, so each character block travels with its item. Items that compare equal
// keep their order, and indexes taken before the sort no longer point at the same items.
void TrieTextesPortee(PorteeHdl portee)
{
    const int16_t n = NbTextes(portee);
    if (n < 2)
        return;
    TextePortee *t = Texte(portee, 0);
    std::stable_sort(t, t + n,
                     [](const TextePortee &a, const TextePortee &b) { return CompareTextesPortee(&a, &b) < 0; });
}

// Items that start at or after the insertion point move by the inserted duration; one that starts
// before it stays, even if it reaches past it. With 200 ticks inserted at 400, an item from 400 to
// 599 goes to 600 to 799, and one from 300 to 450 does not move.
void DecaleTextesInsertionMesures(PorteeHdl portee, int16_t mesure, int16_t nombre, int32_t duree)
{
    PartitionHdl partition = PartitionDe(portee);
    const int32_t debut = (int32_t)GetDebutMesure(partition, mesure);
    // With -1 the duration is read from the bar table, which must then already hold the inserted
    // bars. A caller that has not inserted them yet passes the duration itself.
    if (duree == -1)
        duree = (int32_t)GetDebutMesure(partition, mesure + nombre) - debut;
    const int16_t n = NbTextes(portee);
    for (int16_t i = 0; i < n; i++) {
        TextePortee *t = Texte(portee, i);
        if (t->debut >= debut) {
            t->debut += duree;
            t->fin += duree;
        }
    }
}

// Closes the time from a up to b. Take a = 100 and b = 300: an item from 350 to 399 moves to 150
// to 199; one from 120 to 180 is deleted, or with `garde` pulled to 100 to 160; one that starts at
// 50 is not changed, even if it reaches into the range.
void SupprimeTempsTextesPortee(PorteeHdl portee, int32_t nouveauDebut, int32_t ancienDebut, Boolean garde)
{
    const int32_t a = nouveauDebut, b = ancienDebut;
    const int16_t n = NbTextes(portee);
    std::vector<bool> supprime((size_t)n, false);
    for (int16_t i = 0; i < n; i++) {
        TextePortee *t = Texte(portee, i);
        if (t->debut >= b) {
            t->debut -= b - a;
            t->fin -= b - a;
        } else if (t->debut >= a) {
            if (garde) {
                // The end is computed first because it needs the old start.
                t->fin = a + (t->fin - t->debut);
                t->debut = a;
            } else {
                supprime[(size_t)i] = true;
            }
        }
    }
    // Deletion waits until the loop is over, so that the indexes in `supprime` still match the
    // table while it is being read.
    FiltreTextes(portee, [&supprime](const TextePortee &, int16_t i) { return !supprime[(size_t)i]; });
}

// The range is read from the score's bar table, so this has to run while the bars being deleted
// are still in it.
void SupprimeTextesMesures(PorteeHdl portee, int16_t mesure, int16_t nombre)
{
    PartitionHdl partition = PartitionDe(portee);
    SupprimeTempsTextesPortee(portee, (int32_t)GetDebutMesure(partition, mesure),
                              (int32_t)GetDebutMesure(partition, mesure + nombre), false);
}

// Lyrics are left out because their height follows from the verse's row and the row height. The
// products are cut towards zero: 15 scaled by 1.5 becomes 22.
void EchelleVerticaleTextesPortee(PorteeHdl portee, float facteur)
{
    const int16_t n = NbTextes(portee);
    for (int16_t i = 0; i < n; i++) {
        TextePortee *t = Texte(portee, i);
        if (t->ligne == kLigneTexteParoles)
            continue;
        t->haut = (int32_t)((float)t->haut * facteur);
        t->bas = (int32_t)((float)t->bas * facteur);
    }
}

// Works the verse numbers out again from the heights at which the lyrics stand, the opposite
// direction of SetTexteElementPortee. The bar at the item's start turns the row into a verse, so
// both the bar table and the rows must be up to date.
void ActualiseCoupletsTextesPortee(PorteeHdl portee)
{
    const DefLigneTexte *d = portee ? &(*portee)->ligneTexte1 : nullptr;
    const int32_t hauteur = d ? d->hauteurRangee : 0;
    PartitionHdl partition = PartitionDe(portee);
    const int16_t n = NbTextes(portee);
    for (int16_t i = 0; i < n; i++) {
        TextePortee *t = Texte(portee, i);
        if (t->ligne != kLigneTexteParoles)
            continue;
        const int16_t mesure = (int16_t)GetMesureAuTemps(partition, (uint32_t)t->debut);
        // The whole division undoes row x height + 2: a top of 16 with rows of 14 gives row 1.
        // When the line has no height the top itself is taken as the row, and a negative top
        // counts as row 0.
        const int32_t rangee = t->haut < 0 ? 0 : (hauteur == 0 ? t->haut : t->haut / hauteur);
        const int16_t couplet = GetCoupletCorrespondanceMesurePortee(portee, mesure, (int16_t)rangee);
        Texte(portee, i)->couplet = couplet;
    }
}

void ActualiseCoupletsTextesPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        ActualiseCoupletsTextesPortee((*partition)->portees[k]);
}

// Numbers the elements of each staff from 1 in their present order, replacing the identifiers they
// had. The numbering starts again on the next staff, so an identifier has a meaning only together
// with its staff.
void NumeroteElementsPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!portee || !(*portee)->elements)
            continue;
        const Size place = GetTailleHandle((*portee)->elements) / (Size)sizeof(EltPortee);
        // The loop is bounded by the block's real size as well as by the stored count.
        const int32_t n = (*portee)->nbElements < place ? (*portee)->nbElements : (int32_t)place;
        EltPortee *e = (EltPortee *)*(*portee)->elements;
        for (int32_t i = 0; i < n; i++)
            e[i].identifiant = (uint32_t)(i + 1);
    }
}

// First half of a pair with RestaureTextesPartition: called before a change of the score's times,
// it notes for each free text an anchor and the distance to it. The texts' times are not altered
// here.
void PreserveTextesPartition(PartitionHdl partition, Boolean drapeau)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        const int16_t n = NbTextes(portee);
        for (int16_t i = 0; i < n; i++) {
            if (Texte(portee, i)->ligne != kLigneTexteLibre)
                continue;
            int32_t decalage = 0;
            const int32_t ancre =
                CalculeAncrageObjet(partition, portee, false, Texte(portee, i)->debut, drapeau, &decalage);
            Texte(portee, i)->ancrage = (uint32_t)ancre;
            Texte(portee, i)->decalageAncrage = decalage;
        }
    }
}

// Lyrics and line-2 items stay on their bars: only free items follow
// their anchors.
void RestaureTextesPartition(PartitionHdl partition, Boolean drapeau)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        const int16_t n = NbTextes(portee);
        for (int16_t i = 0; i < n; i++) {
            const TextePortee t = *Texte(portee, i);
            if (t.ligne != kLigneTexteLibre)
                continue;
            int32_t debut = t.debut;
            CalculePositionAncrage(partition, portee, false, drapeau, (int32_t)t.ancrage, t.decalageAncrage, &debut);
            // The length in ticks is kept and only the start is recomputed from the anchor. The
            // values come from the copy t, so the order of the two writes does not matter.
            Texte(portee, i)->fin = debut + (t.fin - t.debut);
            Texte(portee, i)->debut = debut;
        }
    }
}

// ---------------------------------------------------------------------------
// The selection's texts and their clipboard flavour

namespace {

const OSType kTagScrapEcrit = TELO_FOURCC('T', '2', '5', '5');
const OSType kTagScrapLu = TELO_FOURCC('T', '2', '5', '6');

// The selection rectangle has two uses: with a top of 0 or more it is a range of bars, left and
// right being times and top and bottom the first and last staff. A negative top means that the
// items' own selection flags decide.
Boolean SelectionMesures(PartitionHdl partition) { return (*partition)->selection.top >= 0; }

// Whether the selection takes item i of staff k.
Boolean TexteDansSelection(PartitionHdl partition, int16_t k, const TextePortee *t)
{
    if (!SelectionMesures(partition))
        return t->selectionne != 0;
    const LongRect s = (*partition)->selection;
    // The last staff, s.bottom, belongs to the selection. A range of at most one tick is an
    // insertion point and takes nothing.
    if (k < s.top || k > s.bottom || s.right - s.left <= 1)
        return false;
    // The array is indexed by the item's line number: free texts, lyrics, chord names. The test
    // against kLigneTexte2 has to come before the indexing, and as `ligne` is unsigned it stops
    // any larger number.
    static const uint32_t kFiltreLigne[] = {kFiltreTextesLibres, kFiltreParoles, kFiltreNomsAccords};
    if (t->ligne > kLigneTexte2 || !(Prefs.ModeCopierColler & kFiltreLigne[t->ligne]))
        return false;
    // The range is narrowed by a few ticks at both ends so that an item which merely touches its
    // edge is not taken. For 0 to 100 the range becomes 2 to 97: an item from 98 to 150 stays out,
    // one from 90 to 150 is in. The last part of the test catches an item that covers the whole
    // range, and a <= b refuses ranges too short to leave anything.
    const int32_t a = s.left + 2, b = s.right - 3;
    return (t->debut >= a && t->debut <= b) || (t->fin >= a && t->fin <= b) ||
           (a >= t->debut && a <= t->fin && a <= b);
}

void InvalideTextes(PartitionHdl partition)
{
    if ((*partition)->document)
        InvalideMiseEnPageFenetre(DocumentPane((*partition)->document));
}

} // namespace

// A broader question than TexteDansSelection: a bar range counts an item that touches it at all,
// with no narrowing and without the copy preferences. A true answer therefore does not promise
// that a copy or a deletion will take something.
Boolean ExisteTexteSelection(PartitionHdl partition)
{
    if (!partition)
        return false;
    const Boolean mesures = SelectionMesures(partition);
    const LongRect s = (*partition)->selection;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (mesures && (k < s.top || k > s.bottom))
            continue;
        for (int16_t i = 0; i < NbTextes(portee); i++) {
            const TextePortee *t = Texte(portee, i);
            if (mesures ? t->debut <= s.right && t->fin >= s.left : t->selectionne != 0)
                return true;
        }
    }
    return false;
}

// Widens `rect` to cover the items flagged as selected, with times across and staff numbers down:
// staff k fills k to k + 1. An empty rectangle on entry is replaced, a filled one is extended, so
// the result can be added to the extent of other objects. The caller has to initialise it.
void EtendueTextesSelectionnes(PartitionHdl partition, LongRect *rect)
{
    if (!partition || !rect)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        for (int16_t i = 0; i < NbTextes(portee); i++) {
            const TextePortee *t = Texte(portee, i);
            if (!t->selectionne)
                continue;
            const LongRect r = {t->debut, t->fin, k, k + 1};
            if (rect->right <= rect->left || rect->bottom <= rect->top) {
                *rect = r;
                continue;
            }
            rect->left = std::min(rect->left, r.left);
            rect->right = std::max(rect->right, r.right);
            rect->top = std::min(rect->top, r.top);
            rect->bottom = std::max(rect->bottom, r.bottom);
        }
    }
}

// Writes the selected items to the clipboard with times relative to the paste reference, so that a
// paste needs only to add its own insertion time. The items in the staff are not altered, as the
// changes are made to a copy. The result is 1 whether or not anything was copied.
int32_t CopieTextesSelectionnes(PartitionHdl partition)
{
    if (!partition)
        return 1;
    int16_t reference = 0;
    int32_t tReference = 0;
    GetPositionCollageObjet(partition, &reference, &tReference);
    Handle h = OuvreEcritureScrapComptee(kMagicScrapTextes, kTagScrapEcrit);
    if (!h)
        return 1;
    int32_t n = 0;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        for (int16_t i = 0; i < NbTextes(portee); i++) {
            if (!TexteDansSelection(partition, k, Texte(portee, i)))
                continue;
            TextePortee t = *Texte(portee, i);
            // A lyric travels with its verse number, since its row may be another one in the
            // target bar. The verse is read from the item's height, as in
            // ActualiseCoupletsTextesPortee. On a staff without a lyrics block it is written as
            // free text.
            if (t.ligne == kLigneTexteParoles) {
                const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, kLigneTexteParoles);
                if (d) {
                    const int16_t mesure = (int16_t)GetMesureAuTemps(partition, (uint32_t)t.debut);
                    const int32_t rangee = t.haut < 0 ? 0 : (d->hauteurRangee ? t.haut / d->hauteurRangee : t.haut);
                    t.couplet = GetCoupletCorrespondanceMesurePortee(portee, mesure, (int16_t)rangee);
                } else {
                    t.ligne = kLigneTexteLibre;
                }
            }
            t.debut -= tReference;
            t.fin -= tReference;
            // This order of fields is the format that LitTexteColle reads: relative staff, record,
            // selection, verse. A change here needs the same change there. Staves above the
            // reference are written as 0.
            WriteShort(k < reference ? 0 : CompteePorteesVisibles(partition, reference, k));
            WriteTextePortee(&t);
            WriteCar(t.selectionne);
            WriteShort(t.couplet);
            n++;
        }
    }
    // The number of entries is known only now, so it is handed over when the clipboard block is
    // closed.
    FermeEcritureScrapComptee(h, (uint32_t)n, kTypeScrapTextes);
    return 1;
}

// The paste of texts. The flavour opens with its count, magic and format
// version; each entry is a text record, its characters, its selection and
// its verse. A lyric goes to the row its verse has in the target bar, or
// becomes free text on a staff without lyrics.
namespace {
// The generic paste holds an entry in this form between reading and attaching. The characters stay
// outside the record, whose own texte remains null until EcritTextePortee gives the staff its
// copy.
struct TexteColle {
    TextePortee t;
    char *texte; // the entry's characters, the paste's to free
};

// State of the one paste that can be open: the clipboard data being read, and the reading version
// in force before it. A null h means that no paste is open.
struct LectureTextesColles {
    Handle h;
    uint16_t versionAvant;
    int32_t annonces;
} sTextesColles = {nullptr, 0, 0};
} // namespace

// Ends the reading in the reverse order of its opening, and gives the file reader back the version
// it had, so that a document read later is not decoded by the clipboard's version. Without an open
// paste it does nothing, so the failure paths and the paste's own end may both call it.
static void FermeTextesColles(void)
{
    if (!sTextesColles.h)
        return;
    CloseHandleFileRead();
    SetVersionLecture(sTextesColles.versionAvant);
    DisposeHandleMem(sTextesColles.h);
    sTextesColles.h = nullptr;
}

static int32_t OuvreTextesColles(void)
{
    FermeTextesColles();
    Handle h = NewHandleMem(0, kTagScrapLu);
    if (!h)
        return 0;
    int32_t decalage = 0;
    // Ten bytes are the size of the opening fields: 4 for the count, 4 for the magic and 2 for the
    // version. Anything shorter cannot be read as this flavour.
    if (GetScrap(h, kTypeScrapTextes, &decalage) < 10 || GetTailleHandle(h) < 10 || !OpenHandleFileRead(h)) {
        DisposeHandleMem(h);
        return 0;
    }
    // The state is stored before the first read, so that from here on FermeTextesColles is enough
    // to undo the opening, also when the fields turn out wrong.
    sTextesColles.h = h;
    sTextesColles.versionAvant = VersionLecture;
    DebutLectureBornee();
    const int32_t annonces = (int32_t)LitU32();
    const uint32_t magic = LitU32();
    const uint16_t version = (uint16_t)LitU16();
    // A wrong magic, a count that is not positive or data that ended too early closes the paste
    // and answers 0 entries. The clipboard's version is put in force only after this test, before
    // the first record is read.
    if (magic != kMagicScrapTextes || annonces <= 0 || DonneesEpuisees()) {
        FermeTextesColles();
        return 0;
    }
    SetVersionLecture(version);
    return annonces;
}

// Reads one entry in the order CopieTextesSelectionnes wrote it. On a false result the characters
// have already been released and the pointer cleared, so nothing is left for the caller to free.
static Boolean LitTexteColle(int16_t *porteeRelative, void *objet)
{
    TexteColle *c = (TexteColle *)objet;
    *porteeRelative = (int16_t)LitI16();
    c->t = TextePortee{};
    // The record is zeroed first so that fields the reader does not fill have a known value. Its
    // characters come back separately and have to be given back with DisposeEncodedStr.
    c->texte = ReadTextePortee(&c->t);
    const uint8_t selectionne = (uint8_t)LitU8();
    const int16_t couplet = (int16_t)LitI16();
    if (!c->texte || DonneesEpuisees()) {
        if (c->texte)
            DisposeEncodedStr(c->texte);
        c->texte = nullptr;
        return false;
    }
    c->t.selectionne = selectionne;
    c->t.couplet = couplet;
    c->t.texte = nullptr;
    return true;
}

// Clearing the pointer makes a second call do nothing. That matters because AttacheTexte releases
// the entry itself and the same function is also given to the generic paste.
static void LibereTexteColle(void *objet)
{
    TexteColle *c = (TexteColle *)objet;
    if (c->texte)
        DisposeEncodedStr(c->texte);
    c->texte = nullptr;
}

// Puts one entry on a staff at the insertion time. It adds the time to the entry itself and
// releases its characters, so an entry can be attached once. The result is the new item's index,
// or -1 when there was no memory.
static int16_t AttacheTexte(PartitionHdl partition, PorteeHdl portee, void *objet, uint32_t tInsertion)
{
    TexteColle *c = (TexteColle *)objet;
    TextePortee &t = c->t;
    t.debut += (int32_t)tInsertion;
    t.fin += (int32_t)tInsertion;
    if (t.ligne == kLigneTexteParoles) {
        const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, kLigneTexteParoles);
        if (!d) {
            t.ligne = kLigneTexteLibre;
        } else {
            const int16_t mesure = (int16_t)GetMesureAuTemps(partition, (uint32_t)t.debut);
            const int16_t rangee = GetCorrespondanceMesurePortee(portee, mesure, t.couplet);
            // The verse's row in the target bar sets the height: row 1 with rows of 14 gives 16 to
            // 30. If the verse has no row there, the height it was copied with is kept.
            if (rangee >= 0) {
                t.haut = rangee * d->hauteurRangee + 2;
                t.bas = t.haut + d->hauteurRangee;
            }
        }
    }
    const int16_t i = EcritTextePortee(portee, -1, &t, c->texte);
    // The staff keeps its own copy of the characters; a lyric line is
    // redrawn whether or not the text found room.
    if (i < 0 && t.ligne == kLigneTexteParoles)
        InvalideChantPortee(portee);
    LibereTexteColle(c);
    return i;
}

// Called with the index AttacheTexte returned. Free texts and chord names need nothing here, as
// the paste's InvalideTextes covers the page.
static void RedessineTexte(PartitionHdl, PorteeHdl portee, int16_t i)
{
    if (Texte(portee, i)->ligne == kLigneTexteParoles)
        InvalideChantPortee(portee);
}

// The generic paste keeps entries in a record of fixed size, so a field added to TextePortee that
// makes it too large stops the build here instead of overrunning that record.
static_assert(sizeof(TexteColle) <= kTailleMaxObjetColle, "a text fits the paste's record");
// The initialisers are positional: open, read, close, attach, redraw, release and invalidate must
// stay in this order.
static const GenreObjetColle kCollageTextes = {sizeof(TexteColle), OuvreTextesColles, LitTexteColle,
                                               FermeTextesColles, AttacheTexte, RedessineTexte,
                                               LibereTexteColle, InvalideTextes, false};

int32_t CollerTextes(PartitionHdl partition) { return ColleObjetsAttaches(partition, &kCollageTextes); }

// Uses the same test as the copy, so a cut removes just what the copy took. The lyrics of each
// staff are invalidated before the items go, and the layout only if a count has changed.
int32_t SupprimeTextesSelectionnes(PartitionHdl partition)
{
    if (!partition)
        return 1;
    Boolean supprime = false;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        InvalideChantPortee(portee);
        const int16_t avant = NbTextes(portee);
        FiltreTextes(portee,
                     [partition, k](const TextePortee &t, int16_t) { return !TexteDansSelection(partition, k, &t); });
        supprime = supprime || NbTextes(portee) != avant;
    }
    if (supprime)
        InvalideTextes(partition);
    return 1;
}

// Colours the selected items. With a bar selection an item counts as soon as it touches the range,
// the same test as in ExisteTexteSelection. The base style is coloured in either case; the
// separate runs of a styled text are rewritten under a bar selection only.
void CouleurTextesSelectionnes(PartitionHdl partition, int16_t indexCouleur)
{
    if (!partition)
        return;
    RGBColor couleur;
    if (indexCouleur == kCouleurBleuKaraoke)
        couleur = RGBColor{0x1000, 0x3000, 0xE000}; // past the standard table
    else
        CvtIndexEnRGB(indexCouleur, &couleur);
    // The style conversions below run at resolution 72, and the previous resolution comes back
    // after the loops. An early return between the two would leave the whole program at 72.
    const int16_t resolution = GetResolution();
    SetResolution(72);
    const Boolean mesures = SelectionMesures(partition);
    const LongRect s = (*partition)->selection;
    Boolean change = false;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (mesures && (k < s.top || k > s.bottom))
            continue;
        for (int16_t i = 0; i < NbTextes(portee); i++) {
            TextePortee *t = Texte(portee, i);
            if (mesures ? !(t->debut <= s.right && t->fin >= s.left) : !t->selectionne)
                continue;
            t->style.couleur = couleur;
            change = true;
            // Under a bar selection every run of a styled text takes the
            // colour too.
            if (!mesures || !t->texte || !*t->texte || GetLongueurEnteteStyle(*t->texte) <= 0)
                continue;
            // The block is locked while pointers into it are passed on, and the characters are
            // copied to a string, because the calls that follow allocate memory and later replace
            // the block.
            HLock(t->texte);
            ExtendedStylHandle sh = CvtTextDataToStyleHandle(*t->texte);
            const std::string brut = GetTexteBrut(*t->texte);
            HUnlock(t->texte);
            if (!sh)
                continue;
            ExtendedSTElement *styles = (ExtendedSTElement *)*(*sh)->styleTab;
            for (int16_t n = 0; n < (*sh)->nStyles; n++)
                styles[n].color = couleur;
            // This builds a new style header alone; the characters and their terminator are then
            // appended to it. The old block is released only once the new one is complete, so when
            // memory runs out the item keeps its former text and run colours.
            Handle entete = CvtStyleHandleToTextData(sh, nullptr);
            ExtendedDisposeStylHandle(sh);
            if (!entete)
                continue;
            if (PtrAndHandMem(brut.c_str(), entete, (Size)brut.size() + 1) == 0) {
                t = Texte(portee, i);
                DisposeHandleMem(t->texte);
                t->texte = entete;
            } else {
                DisposeHandleMem(entete);
            }
        }
    }
    SetResolution(resolution);
    if (change)
        InvalideTextes(partition);
}

// ---------------------------------------------------------------------------
// Text state

void AppliqueStyleTexte(const StyleTexte *style)
{
    if (!style)
        return;
    TextFontTailleFace(nullptr, style->police, style->taille, (int16_t)(style->face & ~kFaceFondTransparent));
    RGBForeColor(&style->couleur);
}

void AppliqueStyleTexteDefaut(void)
{
    StyleTexte s = {};
    s.police = GetPoliceStandard(0);
    s.taille = 10;
    AppliqueStyleTexte(&s);
}

// ---------------------------------------------------------------------------
// Drawing: the pass over a staff's items, free texts with their '$' fields
// and frames, and texts with inline notation fields.

namespace {

// Expansion room beyond the text itself: a field whose result does not fit
// is left out. Counted in size_t: a free text may hold 32000 bytes.
const size_t kRoomChamps = 4096;
const int16_t kCouleurVersMasques = 205, kCouleurGriseeTexte = 247;
const uint16_t kGrisCoupletMuet = 0xE000;
const OSType kTagExpansion = TELO_FOURCC('T', '2', '4', '4');

SDoc *DocumentTexte(PorteeHdl portee)
{
    PartitionHdl p = PartitionDe(portee);
    return p ? DocumentPane((*p)->document) : nullptr;
}

// The language of a two-letter code after "$!", -1 for none.
int16_t LangueCode(char a, char b)
{
    static const char *const kCodes[] = {"fr", "en", "it", "de", "sp", "jp", "pt", "nl", "ar"};
    const char c[3] = {(char)(a | 0x20), (char)(b | 0x20), 0};
    for (int16_t i = 0; i < 9; i++)
        if (strcmp(c, kCodes[i]) == 0)
            return i;
    return -1;
}

// The displayed number of the bar at a time: the nearest bar at or before
// it that shows one; 0 when none.
int32_t NumeroMesureAffiche(PartitionHdl partition, uint32_t t)
{
    if (!partition)
        return 0;
    // Walks back over bars that show no number: if bars 4, 5 and 6 display 5, 0 and 0, a text in
    // bar 6 gets 5. A time beyond the last bar starts past the table, and those steps are skipped.
    for (int32_t b = GetMesureAuTemps(partition, t); b >= 0; b--) {
        if (b >= (*partition)->nbMesures)
            continue;
        const uint16_t n = GetNumeroAfficheMesure(partition, (int16_t)b);
        if (n)
            return n;
    }
    return 0;
}

} // namespace

// `marqueur` points at the field's letter, not at its '$'. An optional format in brackets follows
// it and is cut to 255 bytes. The result is the last character used, the ']' or the letter itself,
// so the caller goes on one character further. A '[' that is not closed is taken as ordinary text.
const char *FormateChampDate(const char *marqueur, uint32_t date, char *sortie, int16_t langue)
{
    char format[256] = "";
    const char *fin = marqueur;
    if (marqueur && marqueur[1] == '[') {
        const char *f = strchr(marqueur + 2, ']');
        if (f) {
            const size_t n = std::min<size_t>((size_t)(f - marqueur - 2), sizeof format - 1);
            memcpy(format, marqueur + 2, n);
            format[n] = 0;
            fin = f;
        }
    }
    FormateDateSelonLangue(date, format, sortie, false, langue, false);
    return fin;
}

const char *FormateChampDateCourante(const char *marqueur, char *sortie, int16_t langue)
{
    char format[256] = "";
    const char *fin = marqueur;
    if (marqueur && marqueur[1] == '[') {
        const char *f = strchr(marqueur + 2, ']');
        if (f) {
            const size_t n = std::min<size_t>((size_t)(f - marqueur - 2), sizeof format - 1);
            memcpy(format, marqueur + 2, n);
            format[n] = 0;
            fin = f;
        }
    }
    FormateDateCourante(sortie, format, langue);
    return fin;
}

// Replaces the '$' fields of a text by their values in one pass from left to right. A language
// code changes the language of the date fields after it, not of those before. Frame codes and
// notation fields produce flags in `resultat` that DessineTexteLibre acts on. A null `item` counts
// as a start at time 0, and fields that need a missing document or score produce nothing.
std::string DeveloppeChampsTexte(PorteeHdl portee, const TextePortee *item, const char *texte, size_t longueur,
                                 ExpansionChamps *resultat)
{
    ExpansionChamps r = {false, 0, false};
    std::string sortie;
    const size_t capacite = longueur + kRoomChamps;
    sortie.reserve(capacite);
    PartitionHdl partition = PartitionDe(portee);
    SDoc *doc = DocumentTexte(portee);
    int16_t langue = GetLangueInterface();
    // A field's value goes in whole or not at all, so no value is cut in the middle.
    auto ajoute = [&](const char *s, size_t n) {
        if (sortie.size() + n <= capacite)
            sortie.append(s, n);
    };
    char champ[256];
    size_t i = 0;
    while (i < longueur && sortie.size() < capacite) {
        const char c = texte[i];
        if (c != '$') {
            sortie.push_back(c);
            i++;
            continue;
        }
        if (i + 1 >= longueur || texte[i + 1] == 0x03)
            break; // a '$' that ends the text (or its run) is dropped
        const char code = texte[i + 1];
        i += 2;
        champ[0] = 0;
        // Small letters are raised to capitals for the switch, so "$d" and "$D" are the same
        // field; signs such as '(' and '!' pass unchanged.
        switch (code >= 'a' && code <= 'z' ? (char)(code - 0x20) : code) {
        case '$':
            ajoute("$", 1);
            break;
        // A notation field stays in the text, because DessineTexteChamps recognises it by its "$("
        // when it draws; here it only raises the flag.
        case '(':
            ajoute("$(", 2);
            r.champs = true;
            break;
        case '!': {
            // Two letters that form a known code are a language and both are consumed. Otherwise
            // the single character after "$!" names a mark, and it is consumed even when no such
            // mark is found.
            const int16_t l = i + 1 < longueur ? LangueCode(texte[i], texte[i + 1]) : -1;
            if (l >= 0) {
                langue = l;
                i += 2;
            } else if (i < longueur) {
                // The label of the named mark whose bar holds the item's
                // start (a beat in): its name, letters or number.
                char label[kTailleTexteLabel];
                if (doc && GetTexteMarqueNommee(doc, texte[i], (item ? (uint32_t)item->debut : 0) + 20160, label))
                    ajoute(label, strlen(label));
                i++;
            }
            break;
        }
        case 'A':
        case 'U': {
            const uint32_t date = doc ? ((code | 0x20) == 'a' ? doc->natif.dateCreation : doc->natif.dateModification)
                                      : 0;
            const char *fin = FormateChampDate(texte + i - 1, date, champ, langue);
            // `fin` is the last character the field used. For "$D[dd/mm] x" it is the ']' at 8 and
            // reading goes on at 9; without a format it is the letter at 1 and reading goes on at
            // 2.
            i = (size_t)(fin - texte) + 1;
            ajoute(champ, strlen(champ));
            break;
        }
        case 'D': {
            const char *fin = FormateChampDateCourante(texte + i - 1, champ, langue);
            i = (size_t)(fin - texte) + 1;
            ajoute(champ, strlen(champ));
            break;
        }
        case 'H':
            GetHeureCourante(champ);
            ajoute(champ, strlen(champ));
            break;
        case 'B': {
            const int32_t n = NumeroMesureAffiche(partition, item ? (uint32_t)item->debut : 0);
            if (n >= 1) {
                snprintf(champ, sizeof champ, "%d", (int)n);
                ajoute(champ, strlen(champ));
            }
            break;
        }
        case 'N':
            if (partition) {
                // Less the pages the numbering leaves out at the front.
                const ReglagesPartition *principal =
                    doc ? GetReglagesPartitionDocument(doc, kReglagesPrincipal) : nullptr;
                const int32_t blanches = principal ? principal->pagesBlanches : 0;
                snprintf(champ, sizeof champ, "%d", (int)(GetNbPages(partition) - blanches));
                ajoute(champ, strlen(champ));
            }
            break;
        case 'M':
            if (partition) {
                const int32_t ms = TicksToMs(partition, (uint32_t)GetDernierTempsSequence(partition), true);
                // Minutes are not turned into hours: 125000 ms gives "02:05" and 3725000 ms gives
                // "62:05". Fractions of a second are dropped.
                snprintf(champ, sizeof champ, "%02ld:%02ld", (long)(ms / 60000), (long)(ms / 1000 % 60));
                ajoute(champ, strlen(champ));
            }
            break;
        case 'T':
            if (doc) {
                const char *base = doc->natif.titres[0].texte;
                const char *t = GetTexteBrut(base);
                // The title may begin with a style header that GetTexteBrut steps over, so the
                // length is limited to what remains of the array after it.
                ajoute(t, strnlen(t, sizeof doc->natif.titres[0].texte - (size_t)(t - base)));
            }
            break;
        case 'F':
            if (doc)
                ajoute(doc->titre, strnlen(doc->titre, sizeof doc->titre));
            break;
        case 'V':
            if (doc && doc->vueCourante >= 0) {
                if (const VueDocument *v = GetVueDocument(doc, doc->vueCourante))
                    ajoute(v->nom, strnlen(v->nom, sizeof v->nom));
            }
            break;
        case 'S':
        case 'O':
        case 'X':
            // Clearing bit 0x20 stores the capital letter, which is what the drawing compares
            // with. If a text holds several frame codes the last one decides the shape, while a
            // '~' on any of them sets the fill.
            r.cadre = (char)(code & ~0x20);
            if (i < longueur && texte[i] == '~') {
                r.plein = true;
                i++;
            }
            break;
        default:
            break; // "$W" and unknown codes: the two characters go
        }
    }
    if (resultat)
        *resultat = r;
    return sortie;
}

// Draws a free text in the window rectangle found by RectTextePortee. A text without '$' goes
// straight to the drawing call; one with fields is expanded first, then drawn with its notation
// fields or with its frame.
void DessineTexteLibre(PorteeHdl portee, const Rect *rect, const TextePortee *item)
{
    if (!portee || !rect || !item)
        return;
    StyleTexte style = item->style;
    const int16_t efface = (style.face & kFaceFondTransparent) ? 0 : 1;
    style.face &= ~kFaceFondTransparent;
    if ((*portee)->grisee == 1)
        CvtIndexEnRGB(kCouleurGriseeTexte, &style.couleur);
    TextStyleResolution(&style, style.taille);
    RGBForeColor(&style.couleur);
    const char *bloc = TexteItem(item);
    const size_t longueurBloc = strlen(bloc);
    const char *brut = GetTexteBrut(bloc);
    if (!strchr(brut, '$')) {
        // Leading spaces are skipped in plain texts. A styled text is passed whole, since its
        // header has to stay in front of its characters.
        while (*brut == ' ')
            brut++;
        if (brut != GetTexteBrut(bloc) && !IsTexteStyle(bloc))
            DessineTexteStyleRotation(brut, (int32_t)strlen(brut), rect, item->angle, &style, 0, efface, 0);
        else
            DessineTexteStyleRotation(bloc, (int32_t)longueurBloc, rect, item->angle, &style, 0, efface, 0);
        return;
    }
    // A field's value is seldom as long as the field, which would upset the extent of the style
    // runs. So the text is expanded in its segmented form and the styled data is then rebuilt from
    // it, with the original block giving the styles.
    Handle segments = CvtTextDataEnSegments(bloc, (int32_t)longueurBloc);
    if (!segments)
        return;
    ExpansionChamps e;
    HLock(segments);
    const std::string developpe = DeveloppeChampsTexte(portee, item, *segments, strlen(*segments), &e);
    DisposeHandleMem(segments);
    Handle reconstruit = CvtSegmentsEnTextData(bloc, (int32_t)longueurBloc, developpe.c_str());
    if (!reconstruit)
        return;
    HLock(reconstruit);
    const char *texte = *reconstruit;
    const int32_t longueur = (int32_t)strlen(texte);
    // A text with notation fields is drawn by DessineTexteChamps, which takes neither angle nor
    // frame, and the function ends here.
    if (e.champs) {
        DessineTexteChamps(&item->style, texte, longueur, rect, nullptr, nullptr, nullptr,
                           (float)GetResolution() / 72.0f);
        DisposeHandleMem(reconstruit);
        return;
    }
    if (e.cadre) {
        const RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
        FPenSizeResolution(288, kEpaisseurCadreTexte, kEpaisseurCadreTexte);
        RGBForeColor(&style.couleur);
        Rect cadre = *rect;
        // 'X' frames the item's own rectangle. 'S' and 'O' measure the expanded text and frame
        // that, with the margin round it.
        if (e.cadre != 'X') {
            Rect etendue = *rect;
            RectTexteStyle(texte, longueur, &style, &etendue, true);
            const int32_t marge = EchelleResolution(kEpaisseurCadreTexte / 4 + kMargeCadreTexte);
            cadre = etendue;
            InsetRect(&cadre, (int16_t)-marge, (int16_t)-marge);
        }
        if (e.cadre == 'O') {
            // 'O' draws a circle about the centre, as wide as the longer side: a box 40 wide and
            // 20 high gives a circle of 40 x 40, which stands out 10 above and 10 below.
            const int32_t cote = std::max(cadre.right - cadre.left, cadre.bottom - cadre.top);
            const int32_t cx = (cadre.left + cadre.right) / 2, cy = (cadre.top + cadre.bottom) / 2;
            cadre = Rect{(int16_t)(cy - cote / 2), (int16_t)(cx - cote / 2), (int16_t)(cy - cote / 2 + cote),
                         (int16_t)(cx - cote / 2 + cote)};
            if (e.plein)
                PaintOval(&cadre);
            else
                FrameOval(&cadre);
        } else if (e.plein) {
            PaintRect(&cadre);
        } else {
            _FrameRect(&cadre);
        }
        PenNormal();
        // A filled frame was painted in the text's colour, so the text turns white. The erase flag
        // is dropped for the same reason: erasing the background would wipe out the fill.
        if (e.plein)
            style.couleur = blanc;
    }
    DessineTexteStyleRotation(texte, longueur, rect, item->angle, &style, 0, e.plein ? 0 : efface, 0);
    DisposeHandleMem(reconstruit);
}

// Draws a text run by run, with notation fields and, when `titre` is given, a "$t" field that the
// callback draws. The pen carries the horizontal position from one part to the next. The result is
// the width from the left edge to the furthest pen position; `hauteur` receives the tallest line
// plus 16.
int32_t DessineTexteChamps(const StyleTexte *style, const char *bloc, int32_t longueur, const Rect *rect,
                           int16_t *hauteur, ProcTitreChamps titre, void *argument, float echelle)
{
    if (!style || !bloc || !rect)
        return 0;
    if (!(style->face & kFaceFondTransparent))
        EraseRect(rect);
    auto applique = [&] {
        TextFont(style->police);
        TextFace((int16_t)(style->face & ~kFaceFondTransparent));
        TextSize((float)EchelleResolution(style->taille));
        RGBForeColor(&style->couleur);
    };
    applique();
    TeloFontInfo info = {};
    GetFontMetrics(&info);
    int32_t y = rect->bottom - (int32_t)info.descent;
    // The baseline is raised when a quarter of the ascent is under 8 scaled pixels. With a scale
    // of 1 and an ascent of 12 the quarter is 3, so the line goes up by 5.
    const int32_t quart = (int32_t)(info.ascent / 4);
    if (quart < EchelleResolution(8))
        y -= EchelleResolution(8) - quart;
    int32_t hauteurLigne = (int32_t)(info.ascent + info.descent);
    int32_t plusHaute = hauteurLigne;
    int32_t droite = rect->left;
    _MoveTo(rect->left, (int16_t)y);
    const int32_t entete = GetLongueurEnteteStyle(bloc);
    const char *texte = bloc + entete;
    const int32_t n = std::max<int32_t>(0, std::min<int32_t>(longueur - entete, (int32_t)strlen(texte)));
    int32_t debut = 0;
    // Draws what is pending, from `debut` to `fin`. The offsets count from the first character
    // after the style header, and `debut` has to be moved by the caller once the part is done.
    auto dessine = [&](int32_t fin) {
        if (fin > debut)
            DessineTexteData(bloc, debut, fin - debut, 0);
        Point p;
        GetPen(&p);
        droite = std::max<int32_t>(droite, p.h);
    };
    for (int32_t i = 0; i < n;) {
        if (texte[i] == 13) {
            dessine(i);
            y += hauteurLigne;
            _MoveTo(rect->left, (int16_t)y);
            debut = ++i;
        } else if (texte[i] == '$' && i + 1 < n && texte[i + 1] == '(') {
            dessine(i);
            // A notation field without its ')' takes the rest of the text as its name.
            const char *f = (const char *)memchr(texte + i, ')', (size_t)(n - i));
            const int32_t j = f ? (int32_t)(f - texte) + 1 : n;
            const std::string nom(texte + i, (size_t)(j - i));
            const int32_t h = DessineChampNotation(nom.c_str(), echelle);
            // The line height grows with the tallest notation so far and does not shrink again, so
            // later lines keep the wider spacing.
            hauteurLigne = std::max(hauteurLigne, h);
            plusHaute = std::max(plusHaute, h);
            // The notation is drawn with settings of its own, so the text's font, size and colour
            // are set again for what follows.
            applique();
            debut = i = j;
        } else if (titre && texte[i] == '$' && i + 1 < n && (texte[i + 1] | 0x20) == 't') {
            dessine(i);
            titre(argument);
            debut = i = i + 2;
        } else {
            i++;
        }
    }
    dessine(n);
    if (hauteur)
        *hauteur = (int16_t)(plusHaute + 16);
    return droite - rect->left;
}

// Gives an item's rectangle in the window, measured from (*portee)->bornes as it stands at the
// call. In page view the caller must first have put the staff where its system places it, as
// RegionTextePortee does.
Boolean RectTextePortee(PorteeHdl portee, int16_t n, int32_t x0, Rect *rect)
{
    if (!portee || !rect || n < 0 || n >= NbTextes(portee))
        return false;
    const TextePortee t = *Texte(portee, n);
    PartitionHdl partition = PartitionDe(portee);
    SDoc *doc = DocumentTexte(portee);
    if (t.ligne == kLigneTexteLibre) {
        const AncreObjet ancre = {t.debut, t.fin, t.haut, t.bas};
        CalculeRectAncreFenetre(doc, portee, x0, &ancre, t.decalageGauche, t.decalageDroite, false, rect);
        // On a page the staff stands where its system puts it: a text
        // anchored near the system's end would run past it, off the page
        // or cut at its edge, and is moved left to end with the system
        // (never left of the system's start).
        const uint32_t mode = partition ? GetModeAffichage(partition) : (uint32_t)kVueNormale;
        if (mode == kVuePage || mode == kVueMiseEnPage || mode == kVueMiseEnPageSource) {
            const Rect &systeme = (*portee)->bornes;
            // Two limits apply: the overrun at the right and the room at the left. In a system
            // from 100 to 500, a text from 450 to 540 moves left by 40, but one from 120 to 540
            // moves by 20 and stops at the system's start.
            const int32_t depasse =
                std::min<int32_t>(rect->right - systeme.right, rect->left - systeme.left);
            if (depasse > 0)
                _OffsetRect(rect, (int16_t)-depasse, 0);
        }
        return true;
    }
    if (!GetBlocAffichageOptionnel(portee, (int16_t)t.ligne) || !partition)
        return false;
    // A line item takes the width of its whole bar rather than its own times. The bar is looked up
    // two ticks after the start, so an item that begins a tick early still finds its own bar.
    const int32_t b = GetMesureAuTemps(partition, (uint32_t)t.debut + 2);
    const AncreObjet ancre = {(int32_t)GetDebutMesure(partition, b), (int32_t)GetDebutMesure(partition, b + 1), 0,
                              0};
    CalculeRectAncreFenetre(doc, portee, x0, &ancre, 0, 0, false, rect);
    if (GetModeAffichage(partition) != kVueNormale) {
        // The page and layout views place the bar from their own bar table,
        // as the staff drawing does, not from the notated one.
        const int32_t gauche = (*portee)->bornes.left - x0;
        // Rect holds 16-bit coordinates; bars far outside the window are limited to 32000 either
        // way, since a plain conversion would wrap round and bring them back into view.
        rect->left = (int16_t)std::max<int32_t>(-32000, std::min<int32_t>(32000, gauche + GetPositionTemps(partition, (uint32_t)ancre.debut)));
        rect->right = (int16_t)std::max<int32_t>(-32000, std::min<int32_t>(32000, gauche + GetPositionTemps(partition, (uint32_t)ancre.fin)));
    }
    const int32_t haut = (*portee)->bornes.top + GetDecalageLigneTexte(portee, (int16_t)t.ligne);
    rect->top = (int16_t)(haut + EchelleResolution(t.haut));
    rect->bottom = (int16_t)(haut + EchelleResolution(t.bas));
    return true;
}

// Finds where an item shows in the document's window. With `liste` the rectangles of all matching
// systems are appended to `rects`; otherwise the first goes to `rect`. `systeme` limits the search
// to one system, a negative value allows any.
Boolean RegionTextePortee(SDoc *doc, PorteeHdl portee, int16_t n, int16_t systeme, Boolean liste, Rect *rect,
                          Handle rects)
{
    if (rect)
        *rect = Rect{0, 0, 0, 0};
    if (!doc || !doc->partitionCourante || !portee || n < 0 || n >= NbTextes(portee) || (liste ? !rects : !rect))
        return false;
    PartitionHdl partition = doc->partitionCourante;
    if (!FenetreEnModePage(doc)) {
        Rect r;
        if (!RectTextePortee(portee, n, 0, &r))
            return false;
        const Rect contenu = {(int16_t)doc->rectContenu.top, (int16_t)doc->rectContenu.left,
                              (int16_t)doc->rectContenu.bottom, (int16_t)doc->rectContenu.right};
        // The intersection only tells whether the item is in view; the rectangle handed back is
        // the full one, not the visible part.
        Rect inter;
        if (!SectRect(&r, &contenu, &inter))
            return false;
        if (liste)
            return PtrAndHandMem(&r, rects, (Size)sizeof r) == 0;
        *rect = r;
        return true;
    }
    const TextePortee t = *Texte(portee, n);
    // Bars are compared, not times. An item from bar 3 to bar 6 matches a system of bars 0 to 3
    // (finMesure 4, the bar after its last) and also the next one starting at bar 4.
    const int32_t premiere = GetMesureAuTemps(partition, (uint32_t)t.debut + (t.ligne == kLigneTexteLibre ? 0 : 2));
    const int32_t derniere =
        std::max(premiere, GetMesureAuTemps(partition, (uint32_t)(t.fin > t.debut ? t.fin - 1 : t.debut)));
    // The page's scale stays in force until QuitteEchelleContenuPage, so the loops below end
    // through their conditions and not through a return.
    Handle echelle = PrendEchelleContenuPage(doc);
    const Rect bornes = (*portee)->bornes;
    Boolean trouve = false;
    int16_t k = 0;
    const int16_t nbPages = GetNbPages(partition);
    for (int16_t p = 0; p < nbPages && (liste || !trouve); p++) {
        PageMiseEnPage *page = GetPageMiseEnPage(partition, p);
        for (int16_t i = 0; page && i < GetNbElementsPage(page) && (liste || !trouve); i++) {
            const ElementPageMep *s = GetElementPage(page, i);
            if (!s || s->genre != kElementSysteme)
                continue;
            // The system number is advanced before the page is tested, so systems on pages that
            // are not shown are counted and `systeme` keeps its meaning whatever is in view.
            const int16_t index = k++;
            if (!page->montree || (systeme >= 0 && index != systeme) || !s->portees || s->finMesure <= premiere ||
                s->premiereMesure > derniere)
                continue;
            const PorteeSysteme *entrees = (const PorteeSysteme *)*s->portees;
            for (int16_t j = 0; j < GetNbEntreesPortee(s); j++) {
                const PorteeSysteme e = entrees[j];
                if (e.portee != (*portee)->index)
                    continue;
                // The staff stands where the system's entry puts it, as the
                // page drawing places it.
                (*portee)->bornes = e.rectEcran;
                Rect r = {0, 0, 0, 0};
                const Boolean place =
                    RectTextePortee(portee, n, GetPositionMesure(partition, s->premiereMesure), &r);
                (*portee)->bornes = bornes;
                // A text running past its system is cut to the staff's width there, and if nothing
                // is left the entry is passed over.
                r.left = std::max(r.left, e.rectEcran.left);
                r.right = std::min(r.right, e.rectEcran.right);
                if (!place || r.right <= r.left)
                    continue;
                trouve = true;
                if (liste)
                    PtrAndHandMem(&r, rects, (Size)sizeof r);
                else
                    *rect = r;
                break;
            }
        }
    }
    QuitteEchelleContenuPage(doc, echelle);
    return trouve;
}

// A free item is drawn where its staff shows it in every view, or in its
// own view when that is the window's.
static Boolean TexteLibreMontre(PorteeHdl portee, const TextePortee &t)
{
    return t.vue == (uint32_t)kVueTextePortee ||
           (DocumentTexte(portee) && (int32_t)t.vue == (int32_t)GetVueFenetre(DocumentTexte(portee)));
}

// In the page and layout views a staff is drawn one system at a time, from
// the system's first bar's start to its last bar's end: a free text belongs
// to the system that holds the bar where it starts, and is drawn there
// whole, even where it runs past the system's end. It is not drawn again,
// cut, at the start of the next system. Elsewhere the range is the part
// of the one long system in view, and every text reaching into it is drawn.
static Boolean TexteLibreDansPassage(PorteeHdl portee, const TextePortee &t, uint32_t debut, uint32_t fin)
{
    if (t.fin < (int32_t)debut || t.debut > (int32_t)fin)
        return false;
    const uint32_t mode = GetModeAffichage((*portee)->partition);
    // With systems from 0 to 999 and from 1000 on, a text from 900 to 1200 is drawn with the first
    // one only. A text that starts before time 0 belongs to no bar and goes with the system that
    // starts at 0.
    if (mode == kVuePage || mode == kVueMiseEnPage || mode == kVueMiseEnPageSource)
        return t.debut >= (int32_t)debut || (debut == 0 && t.debut < 0);
    return true;
}

// The highest (haut) or lowest ink of the notes a staff and the voices
// sharing its lines hold from debut to fin (heads and their ledger lines,
// the stems that go that way), window y; false without notes. The staves
// stand where the system being drawn puts them.
static Boolean EncreNotesPassage(PorteeHdl portee, uint32_t debut, uint32_t fin, Boolean haut, int32_t *y)
{
    PartitionHdl partition = (*portee)->partition;
    const float demi = (*portee)->interligneFenetre / 2.0f;
    // Staves that share lines are chained by lienGroupe, set on a staff that is joined to the
    // next. The walk goes back to the first of the chain: if staves 3 and 4 have it, a call for
    // staff 5 starts from 3.
    int16_t tete = (*portee)->index;
    while (tete > 0 && tete < (*partition)->nbPortees && (*(*partition)->portees[tete - 1])->lienGroupe)
        tete--;
    Boolean trouve = false;
    for (int16_t s = tete; s >= 0 && s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if (s > tete && !(*(*partition)->portees[s - 1])->lienGroupe)
            break;
        // A joined staff counts only when it has the same type and stands at the same height, so
        // that its notes are really on these lines.
        if (!p || !(*p)->elements || (*p)->type != (*portee)->type || (*p)->bornes.top != (*portee)->bornes.top)
            continue;
        const int32_t n = (*p)->nbElements;
        for (int32_t i = std::max<int32_t>(0, GetPremierElementAuTemps(p, debut)); i < n; i++) {
            const uint32_t t = GetTempsElement(p, i);
            // The elements are read in time order, so the first one at or after `fin` ends the
            // staff.
            if (t >= fin)
                break;
            const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
            if (t < debut || e.hauteur < 0)
                continue;
            int32_t centre = 0;
            if (!PositionAncrageLiaison(p, i, 1, 0, 0, 0, 1, nullptr, &centre))
                continue;
            // The head's edge is half a space from its centre. The stem is added for notes shorter
            // than a whole note, and only when it points to the side sought; a stem going the
            // other way cannot be the extreme. Window y grows downwards, so the highest ink is the
            // minimum.
            int32_t v = (int32_t)lroundf(haut ? (float)centre - demi : (float)centre + demi);
            const Boolean bas = (e.drapeaux & kDrapeauHampeBas) != 0;
            if (e.duree < kTicksRonde && bas != haut)
                v = haut ? std::min(v, AjusteAncrageHampe(p, i, 0, 1, centre))
                         : std::max(v, AjusteAncrageHampe(p, i, 0, 1, centre));
            *y = !trouve ? v : haut ? std::min(*y, v) : std::max(*y, v);
            trouve = true;
        }
    }
    return trouve;
}

static Boolean HautNotesPassage(PorteeHdl portee, uint32_t debut, uint32_t fin, int32_t *haut)
{
    return EncreNotesPassage(portee, debut, fin, true, haut);
}

// How far a system's chord line rises over its place, the rect of one of
// its items given: the row's foot (the names' descent under their
// baseline) a quarter space clear of the highest ink of the system's
// notes.
static int32_t HausseLigneAccords(PorteeHdl portee, const Rect &r, uint32_t debut, uint32_t fin)
{
    const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, 2);
    int32_t haut = 0;
    if (!d || !HautNotesPassage(portee, debut, fin, &haut))
        return 0;
    const float sp = (*portee)->interligneFenetre;
    // Example with a space of 8: a row whose foot is at 100 needs its foot, plus a clearance of 2,
    // above the ink. Ink at 90 gives a rise of 12; ink at 110 gives less than 0 and the line
    // stays. The upper limit keeps the result within a 16-bit offset.
    const int32_t pied = r.bottom + (int32_t)lroundf(0.25f * sp);
    return std::max<int32_t>(0, std::min<int32_t>(pied - haut, 20000));
}

// Answers 0 outside the page and layout views, for a staff without lyrics and for a system without
// notes. Otherwise, with the lowest ink at 150 and the first row's top at 140, the line goes down
// by 11. Drawing and extent both ask here, so that they agree on the place.
int32_t BaisseLigneParolesPage(PorteeHdl portee, uint32_t debut, uint32_t fin)
{
    if (!portee || !(*portee)->partition || !(*portee)->ligneParolesPresente ||
        !GetBlocAffichageOptionnel(portee, kLigneTexteParoles))
        return 0;
    const uint32_t mode = GetModeAffichage((*portee)->partition);
    if (mode != kVuePage && mode != kVueMiseEnPage && mode != kVueMiseEnPageSource)
        return 0;
    int32_t bas = 0;
    if (!EncreNotesPassage(portee, debut, fin, false, &bas))
        return 0;
    const int32_t haut = (*portee)->bornes.top + GetDecalageLigneTexte(portee, kLigneTexteParoles) + EchelleResolution(2);
    // The rows' top a pixel under the lowest ink: the text's own ascent
    // keeps its letters clear. A middle C under a treble staff leaves the
    // line at its place, and so does the room an import fits under its
    // notes.
    return std::max<int32_t>(0, std::min<int32_t>(bas + 1 - haut, 20000));
}

// Reports the lyrics only when they have been lowered: at their ordinary place the result is false
// and `etendue` is not touched. Otherwise it is the union of the rows that are drawn, after the
// drop.
Boolean EtendueParolesPortee(PorteeHdl portee, int32_t x0, uint32_t debut, uint32_t fin, Rect *etendue)
{
    if (!etendue)
        return false;
    const int32_t baisse = BaisseLigneParolesPage(portee, debut, fin);
    if (baisse <= 0)
        return false;
    Boolean trouve = false;
    for (int16_t i = 0; i < NbTextes(portee); i++) {
        const TextePortee t = *Texte(portee, i);
        if (t.ligne != kLigneTexteParoles || t.etat != 0 || t.fin < (int32_t)debut || t.debut > (int32_t)fin)
            continue;
        Rect r;
        if (!RectTextePortee(portee, i, x0, &r) || r.bottom - r.top < 2)
            continue;
        _OffsetRect(&r, 0, (int16_t)baisse);
        if (!trouve)
            *etendue = r;
        else
            _UnionRect(etendue, &r, etendue);
        trouve = true;
    }
    return trouve;
}

// Hands the rectangle of each chord name of the bars from debut to fin in
// page view to `f` (an empty or blank name is passed over) until `f`
// answers false; whether the staff has such a line in such a view.
template <class F> static Boolean PourChaqueNomAccordPage(PorteeHdl portee, int32_t x0, uint32_t debut, uint32_t fin, F f)
{
    if (!portee || !(*portee)->partition || !(*portee)->ligneTexte2Presente)
        return false;
    const uint32_t mode = GetModeAffichage((*portee)->partition);
    if (mode != kVuePage && mode != kVueMiseEnPage && mode != kVueMiseEnPageSource)
        return false;
    for (int16_t i = 0; i < NbTextes(portee); i++) {
        const TextePortee t = *Texte(portee, i);
        if (t.ligne != kLigneTexte2 || t.etat != 0 || t.fin < (int32_t)debut || t.debut > (int32_t)fin)
            continue;
        // A name made of nothing but spaces, commas and semicolons counts as blank, so it does not
        // reserve room above the staff.
        if (std::string(GetTexteBrut(TexteItem(&t))).find_first_not_of(" ,;") == std::string::npos)
            continue;
        Rect r;
        if (RectTextePortee(portee, i, x0, &r) && r.bottom > r.top && !f(r))
            break;
    }
    return true;
}

// The vertical extent of the chord names after their rise. The rise is computed at the first name
// and used for the others, as the drawing does; -1 marks it as not computed yet. `haut` and `bas`
// are written only when there is a name.
Boolean ZoneLigneAccordsPage(PorteeHdl portee, int32_t x0, uint32_t debut, uint32_t fin, int32_t *haut,
                             int32_t *bas)
{
    Boolean trouve = false;
    int32_t hausse = -1;
    PourChaqueNomAccordPage(portee, x0, debut, fin, [&](const Rect &r) {
        if (hausse < 0)
            hausse = HausseLigneAccords(portee, r, debut, fin);
        const int32_t h = r.top - hausse, b = r.bottom - hausse;
        *haut = trouve ? std::min(*haut, h) : h;
        *bas = trouve ? std::max(*bas, b) : b;
        trouve = true;
        return true;
    });
    return trouve;
}

// The first name is enough to find the rise, so the callback answers false to stop the walk.
// Without a name the answer is 0.
int32_t HausseLigneAccordsPage(PorteeHdl portee, int32_t x0, uint32_t debut, uint32_t fin)
{
    int32_t hausse = 0;
    PourChaqueNomAccordPage(portee, x0, debut, fin, [&](const Rect &r) {
        hausse = HausseLigneAccords(portee, r, debut, fin);
        return false;
    });
    return hausse;
}

// Adds up what may reach outside the staff's usual area: free texts, and chord names when the line
// has been raised. Chord names at their ordinary place add nothing. `etendue` is written only when
// the result is true.
Boolean EtendueTextesPortee(PorteeHdl portee, int32_t x0, uint32_t debut, uint32_t fin, Rect *etendue)
{
    if (!etendue || !portee || !(*portee)->partition)
        return false;
    Boolean trouve = false;
    const uint32_t mode = GetModeAffichage((*portee)->partition);
    const Boolean page = mode == kVuePage || mode == kVueMiseEnPage || mode == kVueMiseEnPageSource;
    int32_t hausse = -1;
    for (int16_t i = 0; i < NbTextes(portee); i++) {
        const TextePortee t = *Texte(portee, i);
        if (t.ligne == kLigneTexte2 && page && (*portee)->ligneTexte2Presente && t.etat == 0 &&
            t.fin >= (int32_t)debut && t.debut <= (int32_t)fin) {
            // A chord line raised over its system's notes.
            Rect r;
            if (!RectTextePortee(portee, i, x0, &r) || r.bottom <= r.top)
                continue;
            if (hausse < 0)
                hausse = HausseLigneAccords(portee, r, debut, fin);
            if (hausse <= 0)
                continue;
            _OffsetRect(&r, 0, (int16_t)-hausse);
            if (!trouve)
                *etendue = r;
            else
                _UnionRect(etendue, &r, etendue);
            trouve = true;
            continue;
        }
        if (t.ligne != kLigneTexteLibre || t.etat != 0 || !TexteLibreMontre(portee, t))
            continue;
        if (!TexteLibreDansPassage(portee, t, debut, fin))
            continue;
        Rect r;
        if (!RectTextePortee(portee, i, x0, &r) || r.bottom <= r.top)
            continue;
        if (!trouve)
            *etendue = r;
        else
            _UnionRect(etendue, &r, etendue);
        trouve = true;
    }
    return trouve;
}

// Draws one kind of item per call: the lyrics when `paroles` is not 0, free texts and chord names
// otherwise, so a full drawing takes two calls. `debut` and `fin` are the system's times in page
// view. The same tests as in EtendueTextesPortee decide which free texts appear, so a change to
// one belongs in the other.
int32_t DessineTextesPortee(PorteeHdl portee, const Rect *clip, int32_t x0, uint32_t debut, uint32_t fin,
                            int16_t paroles)
{
    if (!portee || !(*portee)->partition)
        return 1;
    PartitionHdl partition = (*portee)->partition;
    const uint32_t mode = GetModeAffichage(partition);
    // Nothing is drawn outside the area asked for: a text that reaches past
    // it would be drawn a second time over its own pixels, which are not
    // erased there.
    RgnHandle clipAvant = nullptr;
    if (clip && (clipAvant = NewRgn()) != nullptr) {
        GetClip(clipAvant);
        RgnHandle zone = NewRgn();
        if (zone) {
            RectRgn(zone, clip);
            // The area is intersected with the clip already in force, which the caller may have
            // narrowed; the old one is put back at the end.
            SectRgn(zone, clipAvant, zone);
            SetClip(zone);
            DisposeRgn(zone);
        }
    }
    // On a page the chord names of a system stand clear over its highest
    // notes: the line rises for the whole system, never lower than its
    // own place, its names' feet half a space over the highest ink.
    const Boolean page = mode == kVuePage || mode == kVueMiseEnPage || mode == kVueMiseEnPageSource;
    int32_t hausse = -1;
    // The lyrics line drops under the system's low notes.
    const int32_t baisse = paroles ? BaisseLigneParolesPage(portee, debut, fin) : 0;
    for (int16_t i = 0; i < NbTextes(portee); i++) {
        const TextePortee t = *Texte(portee, i);
        if ((t.ligne == kLigneTexteParoles) != (paroles != 0))
            continue;
        if (t.fin < (int32_t)debut || t.debut > (int32_t)fin)
            continue;
        if (t.ligne == kLigneTexteLibre && !TexteLibreDansPassage(portee, t, debut, fin))
            continue;
        Rect r;
        if (!RectTextePortee(portee, i, x0, &r))
            continue;
        if (t.ligne == kLigneTexte2 && page && (*portee)->ligneTexte2Presente) {
            // The rise is worked out once, from the first chord item met, and applied to the rest,
            // so the names of a system stay on one line.
            if (hausse < 0)
                hausse = HausseLigneAccords(portee, r, debut, fin);
            _OffsetRect(&r, 0, (int16_t)-hausse);
        }
        if (t.ligne == kLigneTexteParoles)
            _OffsetRect(&r, 0, (int16_t)baisse);
        const int32_t b = GetMesureAuTemps(partition, (uint32_t)t.debut + 2);
        if (t.ligne == kLigneTexteParoles) {
            if (r.bottom - r.top < 2)
                continue;
            // A small square at the start of the bar tells that a verse has no row here although
            // the verse before it has one. It depends on the document's display option.
            if (OptionAffichageDocument(partition) && t.couplet > 0 &&
                GetCorrespondanceMesurePortee(portee, (int16_t)b, (int16_t)(t.couplet - 1)) >= 0 &&
                GetCorrespondanceMesurePortee(portee, (int16_t)b, t.couplet) < 0) {
                RGBColor c;
                CvtIndexEnRGB(kCouleurVersMasques, &c);
                RGBForeColor(&c);
                const Rect carre = {(int16_t)(r.top + 4), r.left, (int16_t)(r.top + 12), (int16_t)(r.left + 8)};
                PaintRect(&carre);
            }
        }
        Rect inter;
        if (clip && !SectRect(&r, clip, &inter))
            continue;
        if (t.etat != 0)
            continue;
        const char *bloc = TexteItem(&t);
        if (t.ligne == kLigneTexteParoles) {
            const Boolean defilant = mode == kVueMiseEnPage || mode == kVueMiseEnPageSource;
            // Verses count from 0: in a bar played twice, verse 2 (the third) is not sung and gets
            // a grey ground. The layout views leave it out, and page view shows it only with the
            // document's display option.
            if (t.couplet >= CountPassagesMesure(partition, b) && !defilant &&
                (mode != kVuePage || OptionAffichageDocument(partition))) {
                const RGBColor gris = {kGrisCoupletMuet, kGrisCoupletMuet, kGrisCoupletMuet};
                RGBForeColor(&gris);
                PaintRect(&r);
            }
            // The line's definition is copied, so what the drawing call receives does not point
            // into the staff's block.
            DefLigneTexte d = *GetBlocAffichageOptionnel(portee, 1);
            DessineLigneTexteMesure(portee, &d, (int16_t)b, &r, bloc, &t.style, false,
                                    (ProcSlotLigneTexte)d.dessine);
        } else if (t.ligne == kLigneTexte2) {
            if (!(*portee)->ligneTexte2Presente)
                continue;
            DefLigneTexte d = *GetBlocAffichageOptionnel(portee, 2);
            DessineLigneTexteMesure(portee, &d, (int16_t)b, &r, bloc, &t.style, false,
                                    (ProcSlotLigneTexte)d.dessine);
        } else if (TexteLibreMontre(portee, t)) {
            DessineTexteLibre(portee, &r, &t);
        }
    }
    // The port goes back to the default text style and to black, so that colours set for greyed
    // verses or squares do not pass to what is drawn next.
    AppliqueStyleTexteDefaut();
    const RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    if (clipAvant) {
        SetClip(clipAvant);
        DisposeRgn(clipAvant);
    }
    return 1;
}

namespace {

enum {
    kCouleurLienAncrage = 225, // the drag feedback's colour number
    kEcartLienAncrage = 16,    // the arrow ends this far left of the corner
    kPointeLienAncrage = 6,    // the arrowhead's length; its half-width is half of it
    kRayonLienAncrage = 4,
    kPlumeLienAncrage = 2
};

// A filled arrowhead with its tip at `pointe`, pointing away from `depuis`.
void PointeFleche(Point depuis, Point pointe, float longueur, float demiLargeur)
{
    const float dx = (float)(pointe.h - depuis.h), dy = (float)(pointe.v - depuis.v);
    const float l = sqrtf(dx * dx + dy * dy);
    if (l < 1.0f)
        return;
    const float ux = dx / l, uy = dy / l;
    const float bx = (float)pointe.h - ux * longueur, by = (float)pointe.v - uy * longueur;
    PolyHandle p = OpenPoly();
    if (!p)
        return;
    _MoveTo(pointe.h, pointe.v);
    _LineTo((int16_t)lroundf(bx - uy * demiLargeur), (int16_t)lroundf(by + ux * demiLargeur));
    _LineTo((int16_t)lroundf(bx + uy * demiLargeur), (int16_t)lroundf(by - ux * demiLargeur));
    _LineTo(pointe.h, pointe.v);
    ClosePoly();
    PaintPoly(p);
    KillPoly(p);
}

} // namespace

// Shows during a drag which staff the object would be attached to: a line from the top left corner
// of its rectangle to the middle of that staff, with an arrowhead and a dot. Nothing is drawn when
// no staff is found or a point has no place in the window.
void DessineLienAncrage(const LongRect *rect, const ContexteDragObjet *contexte)
{
    PorteeHdl source = contexte ? contexte->portee : nullptr;
    PartitionHdl partition = source ? (*source)->partition : nullptr;
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    if (!rect || !doc)
        return;
    const LongPoint coin = {rect->left, rect->top};
    Point a;
    if (!PositionVersPointFenetre(doc, coin, &a, nullptr))
        return;
    int16_t k = GetPorteeAuPoint(doc, coin.h, coin.v, false);
    // A corner outside the staves finds none directly; the second search starts from the window
    // point instead. The result is checked against the number of staves before it is used as an
    // index.
    if (k < 0) {
        LongPoint position;
        k = PointFenetreVersPosition(doc, a, &position, true);
    }
    if (k < 0 || k >= (*partition)->nbPortees)
        return;
    PorteeHdl cible = (*partition)->portees[k];
    const LongPoint milieu = {coin.h, ((*cible)->rectLayout.top + (*cible)->rectLayout.bottom) / 2};
    Point b;
    if (!PositionVersPointFenetre(doc, milieu, &b, nullptr))
        return;
    b.h = (int16_t)(b.h - EchelleResolution(kEcartLienAncrage));
    // Clip, pen and colour are saved before the first drawing call and put back in full at the
    // end, because a drag draws between other operations that count on the port's state. No return
    // may be added between these points.
    RgnHandle avant = ClipZoneContenu(doc);
    PenState pen;
    GetPenState(&pen);
    RGBColor avantCouleur, couleur;
    GetForeColor(&avantCouleur);
    CvtIndexEnRGB(kCouleurLienAncrage, &couleur);
    RGBForeColor(&couleur);
    PenSize(kPlumeLienAncrage, kPlumeLienAncrage);
    _MoveTo(a.h, a.v);
    _LineTo(b.h, b.v);
    PenSize(1, 1);
    PointeFleche(a, b, (float)kPointeLienAncrage, (float)kPointeLienAncrage * 0.5f);
    const Rect rond = {(int16_t)(b.v - kRayonLienAncrage), (int16_t)(b.h - kRayonLienAncrage),
                       (int16_t)(b.v + kRayonLienAncrage), (int16_t)(b.h + kRayonLienAncrage)};
    PaintOval(&rond);
    SetPenState(&pen);
    RGBForeColor(&avantCouleur);
    RestaureClip(avant);
}
