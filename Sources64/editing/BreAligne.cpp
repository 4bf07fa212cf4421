// Aligning, nudging and finding selected objects: see the header. Every
// command visits the kinds of attached objects of a staff in one order:
// staff texts, chord diagrams, graphic objects, dynamics, effect marks.
#include "BreAligne.h"

#include "Annulation.h"
#include "BREDYNAMICS.h"
#include "BreFXs.h"
#include "PresetsFx.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreDragObjets.h"
#include "BreLongRect.h"
#include "BreMenuDurees.h"
#include "BreSelectionElements.h"
#include "BreGrilleCouleurs.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "SCONTENU.h"
#include "SGRAPHIXEdition.h"
#include "SINSTRUM.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "Shapes.h"
#include "TempsElements.h"
#include "CompatAccessors.h"
#include "ColorManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Aligns, nudges, finds and range-checks the selected objects and notes of a score. Attached
// objects are handled through a table of procedures per kind, so alignment and nudging are one
// walk repeated over staves and kinds. Alignment needs two passes: one gathers a reference
// coordinate from the selected rectangles, the next moves them to it. The note searches share one
// list of element ranges, and mark what they find by raising the object selection bit on the
// element together with the flags of its staff and score. The range dialog first counts and
// selects the notes, then may run the same walk again to colour them.
enum { kLabelAligne = 137, kLabelDeplace = 185, kLabelCouleur = 160 };
enum { kChaineHorsTessiture = 486, kChaineTessituresBonnes = 487 };
// The range dialog: the count and the staves, the colour swatch, a button
// that shows the selected notes and one that colours them.
enum {
    kDialogueTessitures = 1156,
    kItemFermeTessitures = 1,
    kItemTexteTessitures = 2,
    kItemColorieTessitures = 3,
    kItemCouleurTessiture = 4,
    kItemMontreTessitures = 5
};
enum : uint8_t { kObjetSelectionne = 0x04 };
// Starting point for a minimum: any ordinary coordinate is smaller, so the first rectangle read
// replaces it.
static const int32_t kReferenceMin = 0x0FFFFFFF;

// One colour index shared by the swatch, its picker and the colouring command; it is kept in
// memory for the run, not in the document.
static int16_t gCouleurHorsTessiture = 35;
int16_t GetCouleurHorsTessiture(void) { return gCouleurHorsTessiture; }
void SetCouleurHorsTessiture(int16_t couleur) { gCouleurHorsTessiture = couleur; }

// The pointer is read from the handle at each call and should not be kept across anything that can
// resize or move the elements. The handle must not be null; loops bounded by NbElts meet this,
// since it answers 0 for a null one.
static EltPortee *Elts(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }
static int32_t NbElts(PorteeHdl portee) { return (*portee)->elements ? (*portee)->nbElements : 0; }

// ----- The kinds -----

// Chord diagrams have no rectangle operations in this build: they answer
// that they hold nothing.
static int32_t AucunSelectionne(PorteeHdl, int16_t, uint8_t *selectionne, uint16_t *etat)
{
    *selectionne = 0;
    *etat = 0;
    // 0 means that no object has this index, so each walk leaves this kind at once.
    return 0;
}
static Boolean AucunRect(SDoc *, PorteeHdl, int16_t, LongRect *) { return false; }
static void AucunSetRect(PorteeHdl, PorteeHdl, int16_t, const LongRect *, uint8_t) {}

static int32_t GraphiqueSelectionne(PorteeHdl portee, int16_t i, uint8_t *selectionne, uint16_t *etat)
{
    return GetEtatSelectGraphique(portee, i, selectionne, etat);
}
static Boolean RectGraphique(SDoc *doc, PorteeHdl portee, int16_t i, LongRect *rect)
{
    return GetRectGraphique(doc, portee, i, rect) != 0;
}
static void SetRectGraphiqueAligne(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect, uint8_t)
{
    // A different target staff moves the object from one staff to the other; with the same staff,
    // or none, only its rectangle changes.
    if (cible && cible != source)
        DeplaceGraphiquePortee(source, cible, i, rect, false);
    else
        DeplaceRectGraphique(source, i, rect);
}

static Boolean RectTexte(SDoc *doc, PorteeHdl portee, int16_t i, LongRect *rect)
{
    return CalculeRectTextePortee(doc, portee, i, rect);
}
static void SetRectTexte(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect, uint8_t)
{
    DeplaceTextePortee(source, cible, i, rect);
}

static int32_t FXSelectionne(PorteeHdl portee, int16_t i, uint8_t *selectionne, uint16_t *etat)
{
    // The missing mark past the last index is what ends a walk over this kind. The state is always
    // 0, so nudging never passes over a selected effect mark because of it.
    const ObjetFX *fx = GetFXPortee(portee, i);
    if (!fx)
        return 0;
    *selectionne = fx->selection;
    *etat = 0;
    return 1;
}
static Boolean RectFX(SDoc *, PorteeHdl portee, int16_t i, LongRect *rect)
{
    if (!GetFXPortee(portee, i))
        return false;
    GetRectFX(portee, i, rect);
    return true;
}
static void SetRectFXAligne(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect, uint8_t)
{
    DeplaceFX(source, cible, i, rect);
}

static Boolean RectDynamique(SDoc *, PorteeHdl portee, int16_t i, LongRect *rect)
{
    // The index is checked here because GetRectDynamique returns no answer that could tell a
    // caller the rectangle was not filled.
    if (i < 0 || i >= NombreDynamiques(portee))
        return false;
    GetRectDynamique(portee, i, rect);
    return true;
}

// The contract of a kind: estSelectionne returns 0 when the index is past the last object, which
// is the walks' only stop, and reports an unselected object through its output byte instead.
// getRect answers false when there is no rectangle to use, and setRect takes the rectangle already
// moved.
struct GenreObjets {
    ProcEstSelectionneAligne estSelectionne;
    ProcGetRectAligne getRect;
    ProcSetRectAligne setRect;
};

// The order counts for the two centre modes, where the first selected object found gives the
// reference. A kind added as a row here is aligned and nudged with no other change to the walks.
static const GenreObjets kGenres[] = {
    {GetEtatSelectTexteLibre, RectTexte, SetRectTexte},                   // staff texts
    {AucunSelectionne, AucunRect, AucunSetRect},                          // chord diagrams
    {GraphiqueSelectionne, RectGraphique, SetRectGraphiqueAligne},        // graphic objects
    {IsDynamiqueSelectionnee, RectDynamique, SetRectDynamique},           // dynamics
    {FXSelectionne, RectFX, SetRectFXAligne},                             // effect marks
};

// ----- Alignment -----

static int32_t ReferenceDepart(int16_t mode)
{
    // The start value also means that nothing was found: the callers compare with it before they
    // move anything. -1 serves both the maxima and the centres, which take a value only while the
    // reference is negative.
    return mode == kAligneGauche || mode == kAligneHaut ? kReferenceMin : -1;
}

void CalculeReferenceAlignement(SDoc *doc, PorteeHdl portee, int16_t mode, int16_t i, ProcGetRectAligne getRect,
                                int32_t *reference)
{
    LongRect r;
    // An object without a rectangle leaves the reference as it was.
    if (!getRect || !reference || !getRect(doc, portee, i, &r))
        return;
    switch (mode) {
    case kAligneGauche: *reference = std::min(*reference, r.left); break;
    case kAligneDroite: *reference = std::max(*reference, r.right); break;
    case kAligneHaut: *reference = std::min(*reference, r.top); break;
    case kAligneBas: *reference = std::max(*reference, r.bottom); break;
    case kAligneCentreH:
        // The first object sets the centre and later ones are ignored: with 100 to 140 and then
        // 300 to 340, the reference stays 120.
        if (*reference < 0)
            *reference = (r.left + r.right) / 2;
        break;
    case kAligneCentreV:
        if (*reference < 0)
            *reference = (r.top + r.bottom) / 2;
        break;
    default: break;
    }
}

void AligneObjetsPortee(SDoc *doc, PorteeHdl portee, int16_t mode, ProcEstSelectionneAligne estSelectionne,
                        ProcGetRectAligne getRect, ProcSetRectAligne setRect, int32_t reference)
{
    if (!estSelectionne || !getRect || !setRect)
        return;
    for (int16_t i = 0;; i++) {
        uint8_t choisi = 0;
        uint16_t etat = 0;
        // The index runs on until the kind says there is no such object; an unselected one is only
        // skipped, below.
        if (!estSelectionne(portee, i, &choisi, &etat))
            break;
        LongRect r;
        if (!choisi || !getRect(doc, portee, i, &r))
            continue;
        int32_t dx = 0, dy = 0;
        switch (mode) {
        case kAligneGauche: dx = reference - r.left; break;
        case kAligneDroite: dx = reference - r.right; break;
        // Brings the middle of the rectangle to the reference: for 200 and a rectangle from 100 to
        // 140, dx is 200 - 100 - 20 = 80, which gives 180 to 220.
        case kAligneCentreH: dx = reference - r.left - (r.right - r.left) / 2; break;
        case kAligneHaut: dy = reference - r.top; break;
        case kAligneBas: dy = reference - r.bottom; break;
        case kAligneCentreV: dy = reference - r.top - (r.bottom - r.top) / 2; break;
        default: break;
        }
        // The rectangle is shifted whole, so the object keeps its size, and at most one of the two
        // offsets is not 0.
        LongOffsetRect(&r, dx, dy);
        setRect(portee, portee, i, &r, 1);
    }
}

static void ReferencePortee(SDoc *doc, PorteeHdl portee, int16_t mode, int32_t *reference)
{
    // The reference is not reset here, so successive calls on several staves build up one common
    // value.
    for (const GenreObjets &g : kGenres)
        for (int16_t i = 0;; i++) {
            uint8_t choisi = 0;
            uint16_t etat = 0;
            if (!g.estSelectionne(portee, i, &choisi, &etat))
                break;
            if (choisi)
                CalculeReferenceAlignement(doc, portee, mode, i, g.getRect, reference);
        }
}

static void AlignePortee(SDoc *doc, PorteeHdl portee, int16_t mode, int32_t reference)
{
    for (const GenreObjets &g : kGenres)
        AligneObjetsPortee(doc, portee, mode, g.estSelectionne, g.getRect, g.setRect, reference);
}

void AligneObjetsSelection(SDoc *doc, int16_t mode)
{
    if (!doc || !doc->partitionCourante || mode < kAligneGauche || mode > kAligneCentreV)
        return;
    PartitionHdl partition = doc->partitionCourante;
    PrepareUndo(doc, kPartiePortees, kLabelAligne);
    // In these three modes each staff is aligned on a reference of its own; in the other three,
    // one reference serves the whole score.
    const Boolean parPortee = mode == kAligneHaut || mode == kAligneBas || mode == kAligneCentreH;
    int32_t reference = ReferenceDepart(mode);
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        ReferencePortee(doc, portee, mode, &reference);
        if (parPortee) {
            // An unchanged reference means the staff has no selected rectangle, so there is
            // nothing to align.
            if (reference != ReferenceDepart(mode))
                AlignePortee(doc, portee, mode, reference);
            // Without this reset, the next staff would be aligned on the objects of this one.
            reference = ReferenceDepart(mode);
        }
    }
    // A shared reference is final only once every staff has been read, hence a second loop for the
    // moves.
    if (!parPortee && reference != ReferenceDepart(mode))
        for (int16_t k = 0; k < (*partition)->nbPortees; k++)
            AlignePortee(doc, (*partition)->portees[k], mode, reference);
    MarqueDocumentModifie(doc, 0);
    MetAJourFenetreDocument(doc, 1);
}

// ----- Nudging -----

void DeplaceObjetsSelection(SDoc *doc, int16_t dx, int16_t dy)
{
    if (!doc || !doc->partitionCourante)
        return;
    PartitionHdl partition = doc->partitionCourante;
    PrepareUndo(doc, kPartiePortees, kLabelDeplace);
    // The scaled steps are for the rectangles only; the notes further down use dx and dy as given.
    const int32_t ex = EchelleTaillePortee(partition, dx), ey = EchelleTaillePortee(partition, dy);
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        for (const GenreObjets &g : kGenres)
            for (int16_t i = 0;; i++) {
                uint8_t choisi = 0;
                uint16_t etat = 0;
                if (!g.estSelectionne(portee, i, &choisi, &etat))
                    break;
                LongRect r;
                // A selected object whose state is not 0 stays in place when nudged, although
                // alignment does not look at that state.
                if (!choisi || etat != 0 || !g.getRect(doc, portee, i, &r))
                    continue;
                LongOffsetRect(&r, ex, ey);
                g.setRect(portee, portee, i, &r, 1);
            }
    }
    // Notes selected as objects are visited only when the score's flag is up, which
    // SelectionneNoteObjet raises with the bit.
    if ((*partition)->selectionAlternee)
        for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
            PorteeHdl portee = (*partition)->portees[k];
            for (int32_t i = 0; i < NbElts(portee); i++) {
                EltPortee *e = &Elts(portee)[i];
                if (!(e->drapeaux2 & kObjetSelectionne))
                    continue;
                // The byte holds a signed value, so it is read through int8_t before the sum and
                // limited to -100 to 100 after it. Each unit of dx counts for 4: from 90, a dx of
                // 5 would give 110 and stores 100.
                e->decalageAccord = (uint8_t)(int8_t)std::max(-100, std::min(100, (int8_t)e->decalageAccord + 4 * dx));
                // Only rests take the vertical step. The limit of 127 either way keeps the result
                // within the signed byte, which would otherwise wrap to the opposite sign.
                if (e->hauteur == kHauteurSilence)
                    e->octet2 = (uint8_t)(int8_t)std::max(-127, std::min(127, (int8_t)e->octet2 - dy));
            }
        }
    MarqueDocumentModifie(doc, 0);
    MetAJourFenetreDocument(doc, 1);
}

// ----- Notes -----

// Staves and element ranges searched: the selection's when it is longer
// than one tick, else every staff of the current view.
struct PlageRecherche {
    // Indexes, not pointers: the staff in the score, then the first element and the one after the
    // last. They go stale if elements are inserted or removed.
    int16_t portee;
    int32_t premier, fin;
};

static Boolean PorteeDeNotes(PorteeHdl portee)
{
    const int32_t t = (*portee)->type;
    return t == 0 || t == 7 || t == 8 || t == 9 || t == 11;
}

static std::vector<PlageRecherche> PlagesRecherche(PartitionHdl partition)
{
    std::vector<PlageRecherche> plages;
    const LongRect s = (*partition)->selection;
    // The width must exceed one: 480 to 481 counts as no selection, 480 to 960 as one. A negative
    // top, which could not be a staff index, also falls back to the view.
    const Boolean selection = s.right - s.left > 1 && s.top >= 0;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!PorteeDeNotes(portee))
            continue;
        if (selection) {
            // The top and bottom of the selection are staff indexes, and both are included.
            if (k < s.top || k > s.bottom)
                continue;
            int32_t premier = 0, fin = 0;
            GetSelectionElementsPortee(portee, &premier, &fin);
            plages.push_back({k, premier, fin});
        } else if ((*portee)->visible) {
            // Visibility is tested only without a selection; a hidden staff inside the selection
            // is searched too.
            plages.push_back({k, 0, NbElts(portee)});
        }
    }
    return plages;
}

static void EffaceObjetsSelectionnes(PartitionHdl partition)
{
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        // Just this bit is cleared, on staves of every type, and the others in the byte are kept.
        // The marks are recomputed after the loops, once no element has it.
        for (int32_t i = 0; i < NbElts(portee); i++)
            Elts(portee)[i].drapeaux2 &= (uint8_t)~kObjetSelectionne;
    }
    RecalculeMarquesPartition(partition);
}

// The staff's flag goes up with the score's, so that the walks, the copy
// and the clearing of the selection find the note.
static void SelectionneNoteObjet(PartitionHdl partition, PorteeHdl portee, int32_t i)
{
    Elts(portee)[i].drapeaux2 |= kObjetSelectionne;
    (*portee)->elementsSelectionnes = 1;
    (*partition)->selectionAlternee = 1;
}

void ChercheNoteExtreme(SDoc *doc, Boolean haute)
{
    if (!doc || !doc->partitionCourante)
        return;
    PartitionHdl partition = doc->partitionCourante;
    int32_t meilleure = haute ? 0 : 999;
    int16_t porteeTrouvee = -1;
    int32_t trouve = -1;
    for (const PlageRecherche &p : PlagesRecherche(partition)) {
        PorteeHdl portee = (*partition)->portees[p.portee];
        // The second bound keeps the index inside the elements even if the range's end lies beyond
        // them.
        for (int32_t i = p.premier; i < p.fin && i < NbElts(portee); i++) {
            const int32_t h = Elts(portee)[i].hauteur;
            if (h < 0)
                continue;
            // The strict comparison keeps the first of equal notes: for the highest of 60, 72, 72,
            // the element at index 1 is chosen.
            if (haute ? h > meilleure : h < meilleure) {
                meilleure = h;
                porteeTrouvee = p.portee;
                trouve = i;
            }
        }
    }
    // With no note found, the function returns before the old object selection is cleared.
    if (trouve < 0)
        return;
    PorteeHdl portee = (*partition)->portees[porteeTrouvee];
    // Scrolling comes before the redraw and the computation of the point, which depends on what
    // the window shows.
    DefileVersObjet(doc, porteeTrouvee, GetTempsElement(portee, trouve));
    EffaceObjetsSelectionnes(partition);
    SelectionneNoteObjet(partition, portee, trouve);
    RedessineFenetre(doc, 15);
    Point centre;
    // Without a point in the window the note stays selected, only without the flashing.
    if (!GetPointElementFenetre(doc, portee, trouve, false, &centre))
        return;
    GrafPtr avant = qd.thePort;
    SetPortDocument(doc);
    const int16_t a = (int16_t)EchelleTaillePortee(partition, 4), b = (int16_t)EchelleTaillePortee(partition, 8);
    const Rect ovale = {(int16_t)(centre.v - a), (int16_t)(centre.h - a), (int16_t)(centre.v + b),
                        (int16_t)(centre.h + b)};
    // Inverting the same oval twice restores its pixels, so the number of passes must stay even
    // for the score to be left as it was drawn.
    for (int k = 0; k < 4; k++) {
        InvertOval(&ovale);
        CarboniseDelay(20);
    }
    _SetPort(avant);
}

// Walks the notes outside their instruments' ranges: each is selected as
// an object and, with `couleur` of 0 or more, given that colour index.
// Returns their count and the names of their staves.
static int32_t ParcourtHorsTessiture(PartitionHdl partition, int16_t couleur, std::string *noms)
{
    int32_t nombre = 0;
    for (const PlageRecherche &p : PlagesRecherche(partition)) {
        PorteeHdl portee = (*partition)->portees[p.portee];
        int16_t basse = 0, haute = 127;
        // A staff whose instrument gives no range is left out of the count.
        if (!GetTessitureInstrumentPortee(portee, &basse, &haute))
            continue;
        Boolean dehors = false;
        for (int32_t i = p.premier; i < p.fin && i < NbElts(portee); i++) {
            const int8_t h = Elts(portee)[i].hauteur;
            if (h < 0)
                continue;
            // The range is compared with the shifted pitch, not the stored one, and its limits are
            // inside: for 55 to 103, 55 passes and 54 is counted.
            const int16_t sonne = DecaleHauteurInstrument(partition, portee, h);
            if (sonne >= basse && sonne <= haute)
                continue;
            nombre++;
            dehors = true;
            // Selection happens in the counting pass too, which is how the notes show in the score
            // behind the dialog.
            SelectionneNoteObjet(partition, portee, i);
            if (couleur >= 0)
                Elts(portee)[i].octets1[1] = (uint8_t)couleur;
        }
        // A staff is named once however many notes it has, by its second name when the first is
        // empty.
        if (dehors && noms) {
            const char *nom = (*portee)->nom[0] ? (*portee)->nom : (*portee)->nom2;
            if (!noms->empty())
                *noms += ", ";
            *noms += nom;
        }
    }
    return nombre;
}

void VerifieTessitures(SDoc *doc)
{
    if (!doc || !doc->partitionCourante)
        return;
    PartitionHdl partition = doc->partitionCourante;
    // Earlier object selections go first, so that afterwards the selected notes are just those
    // found out of range.
    EffaceObjetsSelectionnes(partition);
    std::string noms;
    const int32_t nombre = ParcourtHorsTessiture(partition, -1, &noms);
    if (nombre == 0) {
        MessageStr(kChaineTessituresBonnes);
        return;
    }
    RedessineFenetre(doc, 15);
    const char *format = GetChaineApp(kChaineHorsTessiture);
    char texte[1024];
    // The application string is used as a format and must take a single int; without one the bare
    // number is shown. Staff names are added later, outside the format, so a percent sign in a
    // name is harmless.
    snprintf(texte, sizeof texte, format && format[0] ? format : "%d", (int)nombre);
    std::string message = std::string(texte) + "\r(" + noms + ")";
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueTessitures, 3, false, false, true, &contexte);
    if (!d) {
        // If the dialog cannot open, the same text is still given as a plain message.
        Message(nullptr, true, "%s", message.c_str());
        return;
    }
    SetTexteItem(d, kItemTexteTessitures, message.c_str());
    DefAfficheItem(d, kItemCouleurTessiture, (ControlUserItemProcPtr)DessineCouleurTessiture);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    // Only the close and colour buttons end the loop; the swatch and the show button leave the
    // dialog open.
    while (item != kItemFermeTessitures && item != kItemColorieTessitures) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemCouleurTessiture) {
            int16_t couleur = gCouleurHorsTessiture;
            // The shared colour changes only when the picker reports a choice, and the swatch is
            // redrawn after it because its procedure reads that variable.
            if (SuitSourisCadreGris(128, &couleur)) {
                gCouleurHorsTessiture = couleur;
                RedessineItem(d, kItemCouleurTessiture);
            }
        } else if (item == kItemMontreTessitures) {
            MetAJourFenetreDocument(doc, 1);
        }
    }
    if (item == kItemColorieTessitures)
        ColorieNotesHorsTessiture(doc);
    FermeDialogue(&contexte);
}

int32_t ColorieNotesHorsTessiture(SDoc *doc)
{
    if (!doc || !doc->partitionCourante)
        return 0;
    // Prepared before the walk, since the walk itself writes the colours and undo needs the old
    // ones.
    PrepareUndo(doc, kPartiePortees, kLabelCouleur);
    const int32_t n = ParcourtHorsTessiture(doc->partitionCourante, gCouleurHorsTessiture, nullptr);
    // When no note was out of range, the undo step just prepared is dropped and the document is
    // not marked as changed.
    if (n > 0)
        MarqueDocumentModifie(doc, 0);
    else
        OublieDerniereUnit(doc);
    MetAJourFenetreDocument(doc, 1);
    return n;
}

void DessineCouleurTessiture(DialogPtr dialogue, int16_t item)
{
    if (!dialogue)
        return;
    Rect r;
    TeloGetDialogItemRect(dialogue, item, &r);
    // The current port is saved and put back at the end, so drawing the swatch does not redirect
    // the caller's drawing.
    GrafPtr avant = qd.thePort;
    _SetPort(GetDialogPort(dialogue));
    ForeColor(gCouleurHorsTessiture);
    PaintRect(&r);
    // The foreground is changed before the frame, or the outline would take the swatch's colour
    // and vanish into it.
    ForeColor(33);
    _FrameRect(&r);
    _SetPort(avant);
}
