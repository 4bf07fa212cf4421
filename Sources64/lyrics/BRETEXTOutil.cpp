// The text tool on free texts: the click (create, select and drag, edit,
// turn, open a "$W" link), the hit test, the mouse rotation and the
// selected flag (see BRETEXT.h).
#include "BRETEXT.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDragObjets.h"
#include "BreEditionTexte.h"
#include "BrePalettes.h"
#include "BreSouris.h"
#include "BreTextData.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "QuickDrawRecords.h"
#include "SCONTENU.h"
#include "SDESPAGE.h"
#include "SDESSIN.h"
#include "SSELECT.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "StandardFile.h"
#include "TextesPortee.h"

#include <string.h>

#include <algorithm>
#include <string>

namespace {

// The undo values label the step saved before a new text or a change to an existing one.
// kFaceTransparent is one bit of the style's face: new texts get it, and the edit window's answer
// never changes it.
enum {
    kUndoNouveauTexte = 209,
    kUndoModifieTexte = 38,
    kDragTexte = 77,
    kMaximumTexteLibre = 32000,
    kFaceTransparent = 0x80,
    kToleranceBords = 3,
    kPlageRotation = 360
};

const char kFondEditionTexte[] = "f8fbb4";

// The height that a new text's top and bottom are counted from: the top of the staff's layout
// rectangle plus its base line. The staff is read without a test, so it must exist.
int32_t OriginePortee(PorteeHdl portee) { return (*portee)->rectLayout.top + (*portee)->ligneBaseLayout; }

// Points into the staff's text table, or gives nullptr for a missing staff, a missing table or an
// index out of range. The table lies in a handle block that can move, so the pointer must be
// fetched again after calls that may allocate memory.
TextePortee *Item(PorteeHdl portee, int16_t n)
{
    if (!portee || n < 0 || n >= (*portee)->nbTextes || !(*portee)->textes)
        return nullptr;
    return &((TextePortee *)*(*portee)->textes)[n];
}

// Looks a staff up in the document's current score. A null document, a document without a score
// and an index outside 0..nbPortees-1 all give nullptr, which callers take as "nothing to do".
PorteeHdl PorteeIndexee(SDoc *doc, int16_t i)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || i < 0 || i >= (*partition)->nbPortees)
        return nullptr;
    return (*partition)->portees[i];
}

void Rafraichit(SDoc *doc)
{
    if (doc)
        MetAJourFenetreDocument(doc, kContenuResetSurlignage);
}

// The callbacks of the attached-object drag that the item list does not
// give: selection and move.
void SelectionneTexte(PorteeHdl portee, int16_t i, uint8_t selectionne) { SetSelectTextePortee(portee, i, selectionne); }

// Items of the text lines stay on their bars and staves, selected or not.
void DeplaceTexte(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect, uint8_t)
{
    const TextePortee *t = Item(source, i);
    if (t && t->ligne == kLigneTexteLibre)
        DeplaceTextePortee(source, cible, i, rect);
}

// The text the window edits for item n (or an empty new one); false when
// cancelled. The background-transparent face bit stays as it was.
Boolean EditeItem(SDoc *doc, TextePortee *item, const char *texte, char **resultat)
{
    const uint8_t transparent = (uint8_t)(item->style.face & kFaceTransparent);
    // The window works on local copies of the style and angle, so a cancel leaves the item as it
    // was.
    StyleTexte style = item->style;
    int16_t angle = item->angle;
    char *bloc = EditeTexteDataDialogue(nullptr, doc, false, nullptr, texte, (int32_t)strlen(texte), &style, nullptr,
                                        &angle, true, kMaximumTexteLibre, true, false, false, false, false, nullptr,
                                        nullptr, true, 0, -1, kFondEditionTexte, nullptr);
    if (!bloc)
        return false;
    // The bit comes from the item, not from the window: a face of 0x81 edited to 0x02 is stored as
    // 0x82. The returned block then belongs to the caller, who frees it with LibereTexteData.
    style.face = (int16_t)((style.face & ~kFaceTransparent) | transparent);
    item->style = style;
    item->angle = angle;
    *resultat = bloc;
    return true;
}

} // namespace

// Copies what follows the first "$W" of the raw text, up to the first byte outside 33..127, such
// as a space or an accented letter. "see $Wabc def" gives "abc". A "$W" with nothing usable after
// it still returns true, with an empty address.
Boolean AdresseLienTexte(const char *texte, char *adresse, size_t taille)
{
    if (adresse && taille)
        adresse[0] = 0;
    const char *brut = texte ? GetTexteBrut(texte) : nullptr;
    const char *w = brut ? strstr(brut, "$W") : nullptr;
    // A buffer under two bytes could not hold one character and its final zero.
    if (!w || !adresse || taille < 2)
        return false;
    w += 2;
    size_t n = 0;
    // The test n + 1 < taille keeps one byte for the final zero: a buffer of 4 takes at most 3
    // characters and a longer address is cut.
    while (w[n] && (uint8_t)w[n] >= 33 && (uint8_t)w[n] <= 127 && n + 1 < taille) {
        adresse[n] = w[n];
        n++;
    }
    adresse[n] = 0;
    return true;
}

// True only when an address was handed on to be opened. The prefixes are compared with their case,
// so one in capitals is refused, and an address longer than 1023 characters is cut before the
// test.
Boolean OuvreLienTexte(const char *texte)
{
    char adresse[1024];
    if (!AdresseLienTexte(texte, adresse, sizeof adresse))
        return false;
    // Only web and mail addresses reach the browser opener: a link of a
    // score names no file, share or program to start.
    if (strncmp(adresse, "http://", 7) == 0 || strncmp(adresse, "https://", 8) == 0) {
        RazedaVozUdarIriridi(adresse);
        return true;
    }
    // The byte after the seven of the prefix must exist, so a bare "mailto:" opens nothing.
    if (strncmp(adresse, "mailto:", 7) == 0 && adresse[7]) {
        SystemDependantShellOpen(adresse);
        return true;
    }
    return false;
}

// Writes the flag alone, without redrawing or sorting. An index outside the table is reported and
// nothing is written.
void SetEtatSelectTexte(PorteeHdl portee, int16_t n, uint8_t etat)
{
    TextePortee *t = Item(portee, n);
    if (!t) {
        Collapse("SetEtatSelectTexte: hors borne");
        return;
    }
    t->selectionne = etat;
}

// Gives the index of the first free text under the point in table order, so where two overlap the
// earlier one wins, and -1 when there is none or the staff is hidden. A hit also sets the
// document's focus frame to that text, so this is not a pure query.
int16_t CherchTexteAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point, uint32_t *bords)
{
    // Cleared before the early returns, so that the caller reads 0 when no text is hit.
    if (bords)
        *bords = 0;
    if (!portee || !(*portee)->visible)
        return -1;
    for (int16_t i = 0; i < (*portee)->nbTextes; i++) {
        const TextePortee *t = Item(portee, i);
        if (!t || t->ligne != 0)
            continue;
        LongRect r;
        // The point is tested with the text's own angle, so a turned text is hit where it is
        // drawn. A text whose rectangle cannot be computed is passed over.
        if (!CalculeRectTextePortee(doc, portee, i, &r) || !PtDansLongRectAngle(point, &r, t->angle))
            continue;
        if (doc)
            SetCadreFocusObjet(doc, &r, nullptr, nullptr, 0, t->angle);
        if (bords)
            *bords = TesteBordsRect(point, &r, t->angle, kToleranceBords);
        return i;
    }
    return -1;
}

// Opens the edit window on item n and returns 1 once the text is rewritten, 0 for a bad index or a
// cancel. It prepares no undo step, marks no change and redraws nothing, which stays with the
// caller.
int16_t EditeTextePortee(SDoc *doc, PorteeHdl portee, int16_t n)
{
    TextePortee *t = Item(portee, n);
    if (!t)
        return 0;
    // The item and its text are both copied out first, because the window can move the blocks they
    // lie in.
    TextePortee copie = *t;
    const std::string texte = t->texte && *t->texte ? std::string(*t->texte) : std::string();
    char *bloc = nullptr;
    if (!EditeItem(doc, &copie, texte.c_str(), &bloc))
        return 0;
    (*portee)->styleTextes = copie.style;
    // The new text travels in bloc. The copy must not carry the old text's handle into the write.
    copie.texte = nullptr;
    EcritTextePortee(portee, n, &copie, bloc);
    LibereTexteData(bloc);
    return 1;
}

// Every path returns 1. A click on no text creates one; a click on a text follows the context
// choice: 0 selects and drags or opens a link, a negative value changes nothing, 3 to 6 set an
// angle and the others edit. Each path past the hit test sorts the staff's texts near its end, and
// the index i is not used after that sort.
int32_t ClicOutilTexte(SDoc *doc, int16_t indexPortee, Point point, LongPoint position)
{
    PorteeHdl portee = PorteeIndexee(doc, indexPortee);
    if (!portee)
        return 1;
    PartitionHdl partition = (*portee)->partition;
    uint32_t bords = 0;
    const int16_t i = CherchTexteAuPoint(doc, portee, position, &bords);
    TextePortee copie;
    memset(&copie, 0, sizeof copie);
    std::string texte;
    Boolean nouveau = false;
    if (i < 0) {
        // The undo step must be saved before the staff is touched, so it comes ahead of the
        // window.
        PrepareUndoPortee(portee, kUndoNouveauTexte);
        // A new text starts from the style last accepted on this staff, since each accepted edit
        // is stored back in styleTextes.
        copie.style = (*portee)->styleTextes;
        copie.style.face = (int16_t)(copie.style.face | kFaceTransparent);
        copie.vue = (uint32_t)-2;
        nouveau = true;
    } else {
        const int16_t choix = ChoixClicContextuelTexte(0);
        if (choix == 0) {
            TextePortee *t = Item(portee, i);
            // A text holding "$W" takes the click as a link: it is neither selected nor dragged
            // here, even when OuvreLienTexte refuses its address.
            if (t && t->texte && *t->texte && strstr(GetTexteBrut(*t->texte), "$W")) {
                OuvreLienTexte(*t->texte);
            } else {
                SetEtatSelectTexte(portee, i, 1);
                // The drag knows nothing of texts: it works through the functions passed here to
                // select, measure, move and draw them. Only a drag that reports a change makes the
                // staff's singing out of date.
                if (DragObjetAttache(doc, bords, portee, i, t ? t->angle : 0, kDragTexte, SelectionneTexte,
                                     GetRectTextePortee, DeplaceTexte, DessineRetourTexte, GetEtatTextePortee,
                                     GetNbTextesPortee))
                    InvalideChantPortee(portee);
            }
            TrieTextesPortee(portee);
            RedessineToutesPalettes();
            Rafraichit(doc);
            return 1;
        }
        if (choix < 0) {
            TrieTextesPortee(portee);
            RedessineToutesPalettes();
            return 1;
        }
        PrepareUndoPortee(portee, kUndoModifieTexte);
        // The four angle choices need no window. Choice 5, for instance, reads entry 2 of the
        // table and sets 180.
        if (choix >= 3 && choix <= 6) {
            static const int16_t kAngles[] = {0, 90, 180, -90};
            Item(portee, i)->angle = kAngles[choix - 3];
            MarqueDocumentModifie(doc, 0);
            TrieTextesPortee(portee);
            RedessineToutesPalettes();
            Rafraichit(doc);
            return 1;
        }
        // As in EditeTextePortee, the window edits copies, so nothing in the table changes until
        // the user accepts.
        copie = *Item(portee, i);
        texte = copie.texte && *copie.texte ? std::string(*copie.texte) : std::string();
    }

    char *bloc = nullptr;
    if (!EditeItem(doc, &copie, texte.c_str(), &bloc)) {
        MarqueDocumentModifie(doc, 0);
        TrieTextesPortee(portee);
        RedessineToutesPalettes();
        return 1;
    }
    const char *brut = GetTexteBrut(bloc);
    // Accepting an empty text means no text: an existing item is deleted, and a new one is simply
    // not added. The block is freed on this path too.
    if (!brut || !brut[0]) {
        if (!nouveau) {
            SupprimeTextePortee(portee, i);
            Rafraichit(doc);
        }
        LibereTexteData(bloc);
        TrieTextesPortee(portee);
        RedessineToutesPalettes();
        return 1;
    }
    (*portee)->styleTextes = copie.style;
    if (nouveau) {
        // The new text stands where it was clicked, its height centred on
        // the click.
        uint16_t l = 0, h = 0;
        // The size is measured in the accepted style, as the horizontal span and the vertical
        // centring below both depend on it.
        MesureTexteStyleDansPort(brut, (int32_t)strlen(brut), &copie.style, &l, &h, true);
        const int32_t largeur = l, hauteur = h;
        // A text is stored as a time span. The start is held at 0 or later and the end at least
        // one unit after it: if both edges convert to 480, the span is 480 to 481 and never empty.
        copie.debut = std::max<int32_t>(0, PositionXVersTemps(partition, position.h));
        copie.fin = std::max<int32_t>(copie.debut + 1, PositionXVersTemps(partition, position.h + largeur));
        // Times are coarser than positions, so the rest is kept as an offset. A click at 205 whose
        // start time converts back to 200 leaves 5, then brought to the unscaled staff size. The
        // right edge is treated the same way.
        copie.decalageGauche = (int16_t)EchelleTaillePorteeInverse(
            partition, position.h - TempsVersPositionX(partition, (uint32_t)copie.debut));
        copie.decalageDroite = (int16_t)EchelleTaillePorteeInverse(
            partition, position.h + largeur - TempsVersPositionX(partition, (uint32_t)copie.fin));
        // With a click at 500, a staff origin of 460 and a height of 20, the top is 500 - 460 - 10
        // = 30 and the bottom 50, before the scale is taken out.
        copie.haut = EchelleTaillePorteeInverse(partition, position.v - OriginePortee(portee) - hauteur / 2);
        copie.bas = copie.haut + EchelleTaillePorteeInverse(partition, hauteur);
        copie.selectionne = 1;
        copie.texte = nullptr;
        // Index -1 adds an item, while the edit below passes i to rewrite the one that was hit.
        EcritTextePortee(portee, -1, &copie, bloc);
        MarqueMiseAJourPartition(partition, 5);
    } else {
        copie.texte = nullptr;
        EcritTextePortee(portee, i, &copie, bloc);
    }
    LibereTexteData(bloc);
    (void)point;
    InvalideChantPortee(portee);
    MarqueDocumentModifie(doc, 0);
    TrieTextesPortee(portee);
    RedessineToutesPalettes();
    Rafraichit(doc);
    return 1;
}

// Turns the text under the point with the mouse and always returns 1. The undo step is prepared
// only once a text and its rectangle are found, so a miss leaves no empty step.
int32_t TourneTexteAuPoint(SDoc *doc, int16_t indexPortee, LongPoint position)
{
    PorteeHdl portee = PorteeIndexee(doc, indexPortee);
    const int16_t i = CherchTexteAuPoint(doc, portee, position, nullptr);
    if (i < 0)
        return 1;
    Rect r;
    if (!RectTextePortee(portee, i, 0, &r))
        return 1;
    PrepareUndoPortee(portee, kUndoModifieTexte);
    int16_t angle = Item(portee, i)->angle;
    TraqueRotation(doc, &r, &angle, nullptr, nullptr, kPlageRotation);
    // The angle is tracked in a local and the item looked up again, because the table may have
    // moved while the mouse was followed.
    if (TextePortee *t = Item(portee, i))
        t->angle = angle;
    MarqueDocumentModifie(doc, 0);
    Rafraichit(doc);
    return 1;
}

namespace {

// The drawn-layer byte of a staff's free texts.
const int16_t kCoucheTextesLibres = 2;

// The null test comes first and guards the reads after it. Both selection functions below use
// this, so texts that are not shown are neither selected nor looked at.
Boolean TextesLibresMontres(PartitionHdl partition, PorteeHdl portee)
{
    return portee && (*portee)->visible && (*portee)->couchesDessinees[kCoucheTextesLibres] &&
           PorteeVisibleDansVue(partition, portee);
}

} // namespace

// Selects (etat not 0) or deselects the shown free texts of every staff, limited to the selection
// rectangle when dansRect asks for it.
void SelectTextesRect(SDoc *doc, uint8_t etat, Boolean dansRect)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    LongRect zone = {0, 0, 0, 0};
    // A rectangle that cannot be computed, or is at most 1 wide, sets no limit: from 100 to 101
    // the width is 1 and every shown free text is concerned.
    const Boolean dans = dansRect && CalculeRectSelection(doc, &zone) && zone.right - zone.left > 1;
    if (etat)
        SetEtatSelectionAffiche(doc, 0);
    Boolean change = false;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!TextesLibresMontres(partition, portee))
            continue;
        for (int16_t i = 0; i < GetNbTextesPortee(portee); i++) {
            const TextePortee *t = Item(portee, i);
            // Both sides are reduced to yes or no, so a text flagged 1 already counts as selected
            // when etat is 2. Skipping those keeps `change` true to what was altered.
            if (!t || t->ligne != 0 || (t->selectionne != 0) == (etat != 0))
                continue;
            LongRect r, inter;
            if (dans && !(CalculeRectTextePortee(doc, portee, i, &r) && LongSectRect(&r, &zone, &inter)))
                continue;
            SetSelectTextePortee(portee, i, etat ? 1 : 0);
            change = true;
        }
    }
    // One new layout for the whole pass, and none when no flag changed.
    if (change)
        InvalideMiseEnPageFenetre(doc);
}

// The window is invalidated as a whole, so the search stops at the first selected text that
// counts. Unlike SelectTextesRect, it does not look at the line number: items of the text lines
// count too.
void InvalideTextesSelectionnes(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!TextesLibresMontres(partition, portee))
            continue;
        for (int16_t i = 0; i < GetNbTextesPortee(portee); i++) {
            const TextePortee *t = Item(portee, i);
            if (!t || !t->selectionne || t->etat == 2)
                continue;
            // The window's texts are laid out again and drawn on its next
            // update.
            InvalideMiseEnPageFenetre(doc);
            return;
        }
    }
}

