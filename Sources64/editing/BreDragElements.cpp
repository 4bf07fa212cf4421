// Element drags of modify mode: see the header. The element drag works in
// two modes: while the mouse stays within the element's horizontal range on
// its own staff only the pitch follows it, live; once it leaves, the drag
// becomes a move for good and the element is put back until the release
// applies the move in one go.
#include "BreDragElements.h"
#include "BrePaletteTablature.h"
#include "BrePaletteEdite.h"
#include "Neumes.h"

#include "Annulation.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAudition.h"
#include "BreClavierEtat.h"
#include "BreClicNotes.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreCurseurs.h"
#include "BreDivers.h"
#include "BreDocument.h"
#include "BreGroupesLies.h"
#include "BreHorloge.h"
#include "BrePlayKit.h"
#include "BreScrap.h"
#include "BreSelectionElements.h"
#include "BreSouris.h"
#include "BreLiaison.h"
#include "CompatAccessors.h"
#include "ExtendedTE.h"
#include "SGRAPHIX.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "PositionsElements.h"
#include "PositionsElementsFenetre.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "TempsElements.h"
#include "TypesPortees.h"
#include "ArithmetiqueMesures.h"
#include "BreMarquesElement.h"
#include "BreNuances.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "Memory.h"
#include "Shapes.h"
#include "CouleursPortee.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "ColorManager.h"
#include "Pictures.h"
#include "SPOLMUSI.h"
#include "BreTablature.h"
#include "TablaturePortee.h"
#include "SDESSIN.h"
#include "SVUEPAGESuivi.h"

#include <algorithm>
#include <cmath>

#include <cstring>
#include <vector>

// Undo action codes.
enum { kActionDrag = 23, kActionOrthographe = 31, kActionPetiteNote = 223, kActionSensHampes = 143 };
// Cursors of the drags.
enum { kCurseurDrag = 24, kCurseurPoutre = 53, kCurseurAlteration = 54 };
// Flag bits of an element.
enum : uint8_t {
    // Two flag bytes share this list. kHampeBasse and kSelectionne are used on drapeaux, kModifie
    // and kMarque on drapeaux2. kHampeBasse and kMarque have the same value, 0x04, so a mask
    // applied to the wrong byte compiles and changes another property.
    kHampeBasse = 0x04,
    kDecaleAccord = 0x08,
    kSelectionne = 0x20,
    kModifie = 0x02,
    kMarque = 0x04
};
// Staff kinds the drags tell apart.
static const int16_t kModeXorPlus = 10;
// Values of a staff's type field. The step and pitch code below branches on them, and a few more
// kinds are compared as plain numbers where they matter.
enum { kTypeStandard = 0, kTypeBatterie = 2, kTypeTablature = 7, kTypeOnze = 11 };
// The arc type of a tie, in the attachment of the tie's first note.
enum : uint32_t { kTypeTenue = 2 };

// The pointer goes straight into the handle's block, which may move when the list is resized.
// Fetch it again after a call that can insert, remove or restore elements, as the tracking loops
// do on each pass.
static EltPortee *Elts(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }
// A staff without an element handle counts as empty whatever nbElements says, so loops bounded by
// this do not dereference a null handle.
static int32_t NbElts(PorteeHdl portee) { return (*portee)->elements ? (*portee)->nbElements : 0; }
// The null test comes first, so a null staff answers false instead of being dereferenced. Loops
// that redraw or call staff routines test the index again, because the list may have changed
// meanwhile.
static Boolean IndexValide(PorteeHdl portee, int32_t i) { return portee && i >= 0 && i < NbElts(portee); }
// Height of the staff's bottom line in layout coordinates, where v grows downwards. Vertical steps
// are counted from it: 0 on the line, negative above it.
static int32_t BasLayout(PorteeHdl portee) { return (*portee)->rectLayout.top + (*portee)->ligneBaseLayout; }
// One vertical step, from a line to the next space. It can be zero when the spacing is not set, so
// code that divides by it tests it first.
static float DemiInterligne(PorteeHdl portee) { return (*portee)->interligneLayout / 2.0f; }

// The mouse is read in the document window's coordinates while a drag
// runs; the caller's port comes back after it.
struct PortDocument {
    // Read in the initialiser, before the constructor body changes the port. Moving that read into
    // the body after SetPortDocument would lose the caller's port.
    GrafPtr avant;
    explicit PortDocument(SDoc *doc) : avant(qd.thePort) { SetPortDocument(doc); }
    // Runs on each way out of the enclosing scope, so early returns in the drags need no port
    // handling of their own.
    ~PortDocument() { _SetPort(avant); }
};

// ----- Rules -----

void ValeurHampeTiree(int32_t valeur, uint8_t *longueur, Boolean *basse)
{
    // A positive value is a downward stem, a negative one an upward stem. For example 40 gives
    // length 40 down, -40 gives 40 up and 200 gives 127 down. The two ends are handled first, so
    // the casts below see only 1..127. Zero gives 1 and not 0, because a stored length of 0 makes
    // TireHampe use the computed length.
    if (valeur >= 128) {
        *longueur = 127;
        *basse = true;
    } else if (valeur <= -128) {
        *longueur = 127;
        *basse = false;
    } else if (valeur == 0) {
        *longueur = 1;
        *basse = true;
    } else if (valeur < 0) {
        *longueur = (uint8_t)-valeur;
        *basse = false;
    } else {
        *longueur = (uint8_t)valeur;
        *basse = true;
    }
}

// The sign is the reverse of ValeurHampeTiree: negative is down here. TireHampesGroupe builds its
// start values with this convention, so the two must change together.
void ValeurHampeGroupe(int32_t valeur, uint8_t *longueur, Boolean *basse)
{
    *basse = valeur < 0;
    // Beamed stems keep at least 16. A value of -10 becomes 16 down and 300 becomes 127 up, so a
    // stem dragged through zero turns over without passing through shorter lengths.
    const int32_t m = std::min<int32_t>(127, std::max<int32_t>(16, std::abs(valeur)));
    *longueur = (uint8_t)m;
}

// Limits a value to -borne..borne, borne being zero or more. With 127 as the largest bound used
// here, the result fits a signed byte, which the callers cast it to.
int32_t BorneDecalage(int32_t valeur, int32_t borne) { return std::max(-borne, std::min(borne, valeur)); }

// The two ends differ: too high stops at 127, too low answers -1. So 120 + 12 gives 127, while 3 -
// 5 gives -1, a value outside the range of note pitches.
int32_t HauteurTransposee(int32_t hauteur, int32_t demiTons)
{
    // The sum is made in 32 bits, so it cannot wrap as it would in the signed byte that holds a
    // pitch.
    const int32_t h = hauteur + demiTons;
    if (h > 127)
        return 127;
    return h < 0 ? -1 : h;
}

// ----- Tablature positions -----

static ProcTablature RoutineTablature(PorteeHdl portee, int32_t k)
{
    // The answer is null both for a staff without a tablature record and for a record with no
    // routine at k, so callers have one test to make.
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    return t ? (*t)->routines[k] : nullptr;
}

// Harmonica and accordion tablatures have rows and buttons, not strings.
static Boolean TablatureACordes(PorteeHdl portee)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    // Relies on the order of the family codes: the families with strings are those numbered below
    // kFamilleHarmonica.
    return t && (*t)->famille < kFamilleHarmonica;
}

// Gives the element the string and fret that the staff's tablature finds for its pitch. On false
// the element is left as it was. It works on the record passed, which may be a live element of the
// list or a copy.
Boolean SuitTablatureHauteur(PorteeHdl portee, EltPortee *e)
{
    ProcTablature p = RoutineTablature(portee, kTabCordeCaseHauteur);
    if (!e || e->hauteur < 0 || !p)
        return false;
    // Both start at -1, so a routine that finds no position and writes nothing is read as a
    // refusal below.
    int8_t corde = -1, cas = -1;
    ((ProcTabCordeCaseHauteur)p)(portee, e->hauteur, &corde, &cas);
    if (corde < 0 || cas < 0)
        return false;
    SetCordeCaseElement(e, (uint8_t)corde, (uint8_t)cas);
    return true;
}

// The pitch of a string and fret on the staff's tablature, -1 for none.
static int32_t HauteurCordeCase(PorteeHdl portee, int32_t corde, int32_t cas, int32_t i)
{
    ProcTablature p = RoutineTablature(portee, kTabHauteurCordeCase);
    // A missing routine and an impossible position both give -1. ActionDemiTons has to tell them
    // apart and asks RoutineTablature again for that.
    return p ? ((ProcTabHauteurCordeCase)p)(portee, corde, cas, i) : -1;
}

// ----- Vertical steps -----

int32_t PasVerticalElement(PorteeHdl portee, int32_t i)
{
    if (!IndexValide(portee, i))
        return 0;
    EltPortee e = Elts(portee)[i];
    // On a tablature staff the step is the string number, not a height. The value 0xFFFF marks an
    // element without a position, which answers 0 just like string 0.
    if ((*portee)->type == kTypeTablature)
        return e.positionTablature == 0xFFFF ? 0 : GetCordeElement(&e);
    auto y = (*portee)->procs.GetYNoteMiseEnPage;
    if (!y)
        return 0;
    // The height comes from the staff kind's own routine, given a copy of the element, so clef and
    // kind rules stay out of this code.
    const int32_t v = y(portee, GetTempsElement(portee, i), 0, &e, nullptr);
    const float demi = DemiInterligne(portee);
    // Steps grow downwards from the bottom line. With a half spacing of 4, a note 16 above the
    // line gives -16 / 4 = -4, the middle line. Adding 0.5 and taking the floor rounds halves in
    // the same direction above and below the line, where lround would round them away from zero.
    return demi > 0 ? (int32_t)std::floor((float)(v - BasLayout(portee)) / demi + 0.5f) : 0;
}

// The reverse of PasVerticalElement, with the same sign: a smaller step is higher. It works on a
// copy and stores it at the end, so a step that gives no pitch leaves the element untouched.
// Callers that need to know whether it moved compare the pitch before and after.
void SetPasVerticalElement(PorteeHdl portee, int32_t i, int32_t pas)
{
    if (!IndexValide(portee, i))
        return;
    EltPortee e = Elts(portee)[i];
    if ((*portee)->type == kTypeTablature) {
        // The string changes within the instrument's strings; the pitch
        // follows from string and fret.
        TablaturePorteeHdl t = GetTablaturePortee(portee);
        // Refuses instruments without strings, a string number outside the instrument and elements
        // that are not notes, for which the step has no meaning here.
        if (!t || !TablatureACordes(portee) || pas < 0 || pas >= (*t)->nbCordes || e.hauteur < 0)
            return;
        // The fret is kept while the string changes; an element without a position is taken as
        // open, fret 0. Fret 3 on string 1 moved to step 2 becomes fret 3 on string 2, with that
        // position's pitch.
        const uint8_t cas = e.positionTablature == 0xFFFF ? 0 : GetCaseElement(&e);
        const int32_t h = HauteurCordeCase(portee, pas, cas, i);
        if (h < 0)
            return;
        // String and pitch are written together once the pitch is known, so the element does not
        // show a position that disagrees with its pitch.
        SetCordeCaseElement(&Elts(portee)[i], (uint8_t)pas, cas);
        Elts(portee)[i].hauteur = (int8_t)h;
        return;
    }
    // Cleared with the pitch change, as GardeHauteurGlisse and ActionDemiTons do too. It is done
    // on the copy, so a refused step keeps the flag.
    e.drapeaux &= (uint8_t)~kSelectionne;
    // Step to layout height. With a half spacing of 4, step -4 lies 16 above the bottom line.
    const int32_t v = BasLayout(portee) + (int32_t)std::lround((float)pas * DemiInterligne(portee));
    PartitionHdl partition = (*portee)->partition;
    // The pitch routine takes a whole point, so x is taken from the element's own time. Without a
    // score there is no time axis and 0 is used.
    const int32_t x = partition ? GetPositionTemps(partition, GetTempsElement(portee, i)) : 0;
    auto proc = (*portee)->procs.SetHauteurDepuisPoint;
    if (!proc)
        return;
    // The answer is read as a signed 16-bit value, so a negative "no pitch" result stays negative.
    // The mask passes the spelling code in the low three bits and the two flag bits above it.
    const int32_t h = (int16_t)proc(portee, PointLayout(x, v), (uint8_t)(e.orthographe & 0x1F), &e, 0);
    // A pitch outside 0..127 is refused and not clamped: clamping would change the note while
    // losing the step that was asked for.
    if (h < 0 || h > 127)
        return;
    e.hauteur = (int8_t)h;
    Elts(portee)[i] = e;
}

// ----- Marked elements -----

static Boolean EstMarque(PorteeHdl portee, int32_t i) { return (Elts(portee)[i].drapeaux2 & kMarque) != 0; }

// Marks span the score, and DeplaceMarques moves whatever carries one, so a drag that sets its own
// marks first has to clear those of every staff.
static void EffaceMarques(PartitionHdl partition)
{
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl p = (*partition)->portees[k];
        for (int32_t i = 0; i < NbElts(p); i++)
            Elts(p)[i].drapeaux2 &= (uint8_t)~kMarque;
    }
}

// Every marked note of the score moved by a number of steps from the steps
// it had at the start.
static void DeplaceMarques(PartitionHdl partition, const std::vector<int32_t> &pasDepart, int32_t delta)
{
    // Counts the marked notes in staff order, then list order. PasMarques fills its table with the
    // same walk and the same test, so entry n belongs to the n-th note met here. Change one walk
    // and the other must follow.
    size_t n = 0;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl p = (*partition)->portees[k];
        for (int32_t i = 0; i < NbElts(p); i++) {
            if (!EstMarque(p, i) || Elts(p)[i].hauteur < 0)
                continue;
            // Steps grow downwards, so a positive delta raises the note. The start step is used
            // and not the present one, so repeated mouse moves do not add up: from -1 with delta 2
            // the note goes to -3 however often this runs.
            if (n < pasDepart.size())
                SetPasVerticalElement(p, i, pasDepart[n] - delta);
            n++;
        }
    }
}

// The element where the tie that starts at element j ends on the same
// staff, -1 when no tie starts there.
static int32_t FinTenue(PorteeHdl portee, int32_t j)
{
    const AttributsElement *a = GetAttributsElementIndex(portee, j);
    // Three things must hold for a tie to start here: a non-zero number, the tie type, and a start
    // record naming this same staff. Curves of another type and ties involving another staff
    // answer -1.
    if (!a || !a->coulee.debut.numero || a->coulee.type != kTypeTenue ||
        a->coulee.debut.portee != (uint16_t)(*portee)->index)
        return -1;
    const uint32_t numero = a->coulee.debut.numero;
    // The end is the next element to the right whose incoming curve has the same number. The
    // result is greater than j, which is why following ties forward comes to an end.
    for (int32_t k = j + 1; k < NbElts(portee); k++) {
        const AttributsElement *b = GetAttributsElementIndex(portee, k);
        if (b && b->coulee.fin.numero == numero)
            return k;
    }
    return -1;
}

// Marks the chain of tied notes that holds element i and answers how many were marked: 1 for an
// untied note, 0 for a bad index. It goes back to the first note, then follows the ties forward.
// From the middle of three tied notes it marks all three and answers 3.
int32_t MarqueChaineTenues(PorteeHdl portee, int32_t i)
{
    if (!IndexValide(portee, i))
        return 0;
    // Back to the chain's first element: the start of the tie that ends
    // at the current one.
    int32_t debut = i;
    for (;;) {
        const AttributsElement *a = GetAttributsElementIndex(portee, debut);
        const uint32_t numero = a ? a->coulee.fin.numero : 0;
        int32_t avant = -1;
        // A number of 0 means no curve ends on the current element; the loop is then skipped and
        // the current element is the start of the chain.
        for (int32_t j = debut - 1; numero && j >= 0 && avant < 0; j--) {
            const AttributsElement *b = GetAttributsElementIndex(portee, j);
            // The number alone is not enough. FinTenue checks that the curve is a tie on this
            // staff and that it really reaches the current element, not an earlier one with the
            // same number.
            if (b && b->coulee.debut.numero == numero && FinTenue(portee, j) == debut)
                avant = j;
        }
        if (avant < 0)
            break;
        // The index goes down at each turn, so the search backwards ends at element 0 at the
        // latest.
        debut = avant;
    }
    int32_t n = 0;
    for (int32_t j = debut; j >= 0; j = FinTenue(portee, j)) {
        Elts(portee)[j].drapeaux2 |= kMarque;
        n++;
    }
    return n;
}

// Start steps of the marked notes, in the order DeplaceMarques reads them. Take them after the
// marks are set and before a pitch changes.
static std::vector<int32_t> PasMarques(PartitionHdl partition)
{
    std::vector<int32_t> pas;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl p = (*partition)->portees[k];
        for (int32_t i = 0; i < NbElts(p); i++)
            if (EstMarque(p, i) && Elts(p)[i].hauteur >= 0)
                pas.push_back(PasVerticalElement(p, i));
    }
    return pas;
}

// ----- Feedback pictures -----

// The window height of a staff's bottom line and half its line spacing
// there (the string spacing on tablature staves).
static int32_t BasFenetre(SDoc *doc, PorteeHdl portee)
{
    Point p = {0, 0};
    PositionPorteeVersPointFenetre(doc, portee, LongPoint{0, BasLayout(portee)}, &p, nullptr);
    return p.v;
}

// Half a line space in window pixels, the unit that turns a mouse height into steps. It is above
// zero on both paths, so callers divide by it without a test.
static float DemiInterligneFenetre(PorteeHdl portee)
{
    if ((*portee)->type == kTypeTablature) {
        TablaturePorteeHdl t = GetTablaturePortee(portee);
        if (t && (*t)->espacementEchelle > 0)
            return (float)(*t)->espacementEchelle / 2.0f;
    }
    return std::max(1.0f, (*portee)->interligneFenetre / 2.0f);
}

// Records the given elements as a picture in window coordinates, together with their extent. The
// image is null when nothing could be recorded; otherwise the caller owns it, and
// LibereImagesRetour releases it. The extent lets later code place ledger lines and the redraw
// band without reading the score again.
ImageRetourDrag EnregistreImageRetour(SDoc *doc, PorteeHdl portee, const int32_t *indices, int32_t n)
{
    // The bounds start inverted, lowest above highest, so the first element sets both ends. If no
    // element has a window position they stay inverted, and the drawing code takes pasBas >
    // pasHaut as empty.
    ImageRetourDrag r = {nullptr, 9999, -9999, 9999, -9999};
    if (!doc || !portee || !indices || n <= 0 || !(*portee)->procs.DessineObjet || !(*portee)->partition)
        return r;
    PartitionHdl partition = (*portee)->partition;
    GrafPtr avant = qd.thePort;
    SetPortDocument(doc);
    SetResolutionPartition(partition);
    SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
    // Much larger than the elements and centred on the window's origin. DessineImageRetour draws
    // into a rectangle of the same size, so the picture is moved and not scaled.
    const Rect cadre = {-2000, -2000, 2000, 2000};
    RgnHandle clip = NewRgn();
    GetClip(clip);
    // The clip is widened while recording, so that elements partly scrolled out of the window are
    // still recorded whole. The saved region is put back below.
    ClipRect(&cadre);
    r.image = OpenPicture(&cadre);
    if (r.image) {
        const int32_t bas = BasFenetre(doc, portee);
        const float demi = DemiInterligneFenetre(portee);
        for (int32_t k = 0; k < n; k++) {
            const int32_t j = indices[k];
            Point p = {0, 0};
            // Elements without a place in the window are skipped, and they leave the extent alone.
            if (!IndexValide(portee, j) || !GetPointElementFenetre(doc, portee, j, false, &p))
                continue;
            const uint32_t t = GetTempsElement(portee, j);
            const int16_t mesure = (int16_t)GetMesureAuTemps(partition, t);
            // A copy, because the fields below are changed so that the element is drawn alone,
            // apart from its group and its neighbours. The score keeps its own values.
            EltPortee e = Elts(portee)[j];
            Boolean entiere = false;
            e.duree = DureeDessinIsole(portee, &e, t, mesure, &entiere);
            e.dureeSecondaire = 0;
            e.nolet[0] = 0x11;
            e.drapeaux &= (uint8_t)~kDrapeauLie;
            e.debut = t;
            // The element's window point is taken as the middle of the head, and drawing starts
            // half a head to its left.
            const int16_t x = (int16_t)((float)p.h - (*portee)->largeurTeteFenetre / 2.0f);
            (*portee)->procs.DessineObjet(portee, x, -32768, &e, t, 0, 1, mesure, -1, 1, 0);
            // Here steps grow upwards, the reverse of PasVerticalElement. With the bottom line at
            // 300, a head at 280 and a half spacing of 4, the step is 5.
            const int32_t pas = (int32_t)std::lround((float)(bas - p.v) / demi);
            r.pasBas = (int16_t)std::min<int32_t>(r.pasBas, pas);
            r.pasHaut = (int16_t)std::max<int32_t>(r.pasHaut, pas);
            r.gauche = (int16_t)std::min<int32_t>(r.gauche, p.h);
            r.droite = (int16_t)std::max<int32_t>(r.droite, p.h);
        }
        ClosePicture();
    }
    SetClip(clip);
    DisposeRgn(clip);
    _SetPort(avant);
    return r;
}

// Draws a recorded picture moved by dh pixels, by a number of staves and by a number of steps,
// positive being up. The height is worked out again from the target staff, so a step stays a step
// on a staff of another size or at another distance.
void DessineImageRetour(SDoc *doc, PorteeHdl portee, const ImageRetourDrag &image, int16_t decalagePortees,
                        int32_t dh, int32_t deltaPas)
{
    if (!doc || !portee || !image.image || !(*portee)->partition)
        return;
    PartitionHdl partition = (*portee)->partition;
    // The staff shift applies to each picture of the range. One that would fall outside the score
    // is left out while the others are still drawn.
    const int32_t k = (*portee)->index + decalagePortees;
    if (k < 0 || k >= (*partition)->nbPortees)
        return;
    PorteeHdl cible = (*partition)->portees[k];
    // This staff kind is moved by even steps here. An odd delta goes down by one, also below zero:
    // 3 becomes 2 and -3 becomes -4.
    if ((*cible)->type == kTypeOnze && (deltaPas & 1))
        deltaPas -= 1;
    const float demi = DemiInterligneFenetre(cible);
    const int32_t basCible = BasFenetre(doc, cible);
    // The distance between the two bottom lines, less the rise. With bottoms at 300 and 400, 3
    // steps and a half spacing of 4, the picture moves 100 - 12 = 88 pixels down.
    const int32_t dv = basCible - BasFenetre(doc, portee) - (int32_t)std::lround((float)deltaPas * demi);
    GrafPtr avant = qd.thePort;
    SetPortDocument(doc);
    // Drawing is limited to the window's content. The region returned holds the former clip, and
    // RestaureClip needs it at the end.
    RgnHandle clip = ClipContenuFenetre(doc, 0);
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    if ((*cible)->type == kTypeStandard && image.pasBas <= image.pasHaut) {
        // Ledger lines every second step beyond the five lines.
        const int32_t tete = (int32_t)std::max(6.0f, (*cible)->largeurTeteFenetre);
        // The lines reach one head width beyond the outermost heads on both sides.
        const int32_t g = image.gauche + dh - tete, d = image.droite + dh + tete;
        PenNormal();
        SetForeColor(247);
        auto Ligne = [&](int32_t pas) {
            const int32_t y = basCible - (int32_t)std::lround((float)pas * demi);
            _MoveTo((int16_t)g, (int16_t)y);
            _LineTo((int16_t)d, (int16_t)y);
        };
        for (int32_t pas = 10; pas <= image.pasHaut + deltaPas; pas += 2)
            Ligne(pas);
        for (int32_t pas = -2; pas >= image.pasBas + deltaPas; pas -= 2)
            Ligne(pas);
        ForeColor(kTeloBlackColor);
    }
    // The recording frame shifted by the move. Its size must stay that of the frame in
    // EnregistreImageRetour, or DrawPicture would scale the notes.
    const Rect dst = {(int16_t)(-2000 + dv), (int16_t)(-2000 + dh), (int16_t)(2000 + dv), (int16_t)(2000 + dh)};
    DrawPicture(image.image, &dst);
    RestaureClip(clip);
    _SetPort(avant);
}

// One picture per staff of the score, of the elements a drag moves.
static std::vector<ImageRetourDrag> EnregistreImagesRetour(SDoc *doc, PartitionHdl partition, PorteeHdl portee,
                                                           int32_t i, Boolean plusieurs, const LongRect &selection)
{
    // One entry per staff, empty ones included, so that an index in this table is also a staff
    // index. The tracking code relies on that when it draws.
    std::vector<ImageRetourDrag> images((size_t)std::max<int16_t>(0, (*partition)->nbPortees),
                                        ImageRetourDrag{nullptr, 9999, -9999, 9999, -9999});
    for (int32_t k = 0; k < (int32_t)images.size(); k++) {
        PorteeHdl q = (*partition)->portees[k];
        std::vector<int32_t> indices;
        if (plusieurs && k >= selection.top && k <= selection.bottom) {
            // The upper end is not part of the range, and the loop also stops at the end of the
            // list.
            int32_t premier = 0, fin = 0;
            GetSelectionElementsPortee(q, &premier, &fin);
            for (int32_t j = premier; j < fin && j < NbElts(q); j++)
                indices.push_back(j);
        } else if (q == portee) {
            indices.push_back(i);
        }
        if (!indices.empty())
            images[(size_t)k] = EnregistreImageRetour(doc, q, indices.data(), (int32_t)indices.size());
    }
    return images;
}

// The band of the content that pictures moved by dh cover, with room for
// what is drawn beside the heads (accidentals, flags, ledger lines) and for
// the join hint at the mouse.
static Rect BandeImages(const std::vector<ImageRetourDrag> &images, int32_t dh, int32_t souris, const Rect &contenu,
                        int32_t tete)
{
    // Starts from the mouse itself: 16 pixels to the right take in the "+" that TracePlus draws
    // between 6 and 14.
    int32_t g = souris, d = souris + 16;
    for (const ImageRetourDrag &im : images)
        if (im.image && im.gauche <= im.droite) {
            g = std::min(g, im.gauche + dh);
            d = std::max(d, im.droite + dh);
        }
    // Six head widths on both sides, with a head counted as at least 6 pixels, so never less than
    // 36 pixels.
    const int32_t marge = 6 * std::max<int32_t>(tete, 6);
    // The band has the full height of the content, since the pictures may be on any staff; only
    // its sides are narrowed.
    Rect r = {contenu.top, (int16_t)std::max<int32_t>(contenu.left, g - marge), contenu.bottom,
              (int16_t)std::min<int32_t>(contenu.right, d + marge)};
    // A band wholly beside the content becomes an empty rectangle, which the next redraw tests for
    // and skips.
    if (r.right <= r.left)
        r = Rect{0, 0, 0, 0};
    return r;
}

// Releases the pictures and empties the table, so a second call finds nothing to release.
static void LibereImagesRetour(std::vector<ImageRetourDrag> &images)
{
    for (ImageRetourDrag &im : images)
        if (im.image)
            KillPicture(im.image);
    images.clear();
}

// ----- The element drag -----

// The horizontal range the element may move in without leaving its place:
// the room its chord has before and after it, or half a head each side
// when the layout gives none.
static void PlageHorizontale(PorteeHdl portee, int32_t i, int32_t *gauche, int32_t *droite)
{
    const int32_t centre = GetPositionElementCentree(portee, i);
    int32_t avant = 0, apres = 0;
    GetLimitesDecalageAccord(portee, i, &avant, &apres);
    // One head width on either side, and at least 4 units. With a head of 10 and chord limits of
    // -14 and 6, the range runs from 14 before the centre to 10 after it.
    const int32_t demi = std::max<int32_t>(4, (int32_t)std::lround((*portee)->largeurTete));
    *gauche = centre + std::min(-demi, avant);
    *droite = centre + std::max(demi, apres);
}

// Tells whether an element already starts exactly at time t. The one at index sauf is left out, so
// that a dragged note does not find itself; -1 leaves none out. Elements of pitch kHauteurBlanc do
// not count.
Boolean RejointAccord(PorteeHdl portee, uint32_t t, int32_t sauf)
{
    if (!portee)
        return false;
    for (int32_t i = 0; i < NbElts(portee); i++) {
        const uint32_t debut = GetTempsElement(portee, i);
        // The list is in time order, so the first later start ends the search.
        if (debut > t)
            break;
        if (debut == t && i != sauf && Elts(portee)[i].hauteur != kHauteurBlanc)
            return true;
    }
    return false;
}

// The join hint, drawn and erased in XOR.
static void TracePlus(Point p, Boolean xorMode = true)
{
    // In this mode drawing the same cross again removes it, so the caller keeps the exact point.
    // The plain mode is for a background that is drawn again anyway.
    if (xorMode) {
        PenMode(kModeXorPlus);
    } else {
        PenNormal();
        SetForeColor(235);
    }
    // A cross of 8 by 8 pixels, centred 10 to the right of the mouse and 10 above it.
    _MoveTo((int16_t)(p.h + 6), (int16_t)(p.v - 10));
    _LineTo((int16_t)(p.h + 14), (int16_t)(p.v - 10));
    _MoveTo((int16_t)(p.h + 10), (int16_t)(p.v - 14));
    _LineTo((int16_t)(p.h + 10), (int16_t)(p.v - 6));
    PenNormal();
    if (!xorMode)
        ForeColor(kTeloBlackColor);
}

// The element list as bytes, to put a staff back after a refused move.
struct CopieElements {
    // The raw records only. The attachments are held as slot numbers, so a restored list is right
    // only while the slots still belong to the same elements.
    std::vector<uint8_t> octets;
    // The count is kept beside the bytes, so an empty list can be restored too.
    int32_t n = 0;
};

// Take the copy before changing an element: flags and attachment slots set earlier would otherwise
// come back with it.
static CopieElements SauveElements(PorteeHdl portee)
{
    CopieElements c;
    c.n = NbElts(portee);
    if (c.n > 0)
        c.octets.assign((const uint8_t *)Elts(portee), (const uint8_t *)Elts(portee) + (size_t)c.n * sizeof(EltPortee));
    return c;
}

// Puts the records and their count back, growing the handle when the list has shrunk since. If the
// memory cannot be had it answers false and changes neither the records nor the count. A copy of
// an empty list just resets the count.
static Boolean RestaureElements(PorteeHdl portee, const CopieElements &c)
{
    if (c.n > 0) {
        if (!(*portee)->elements || GetHandleSize((*portee)->elements) < (Size)c.octets.size())
            SetHandleSize((*portee)->elements, (Size)c.octets.size());
        if (!(*portee)->elements || GetHandleSize((*portee)->elements) < (Size)c.octets.size())
            return false;
        memcpy(*(*portee)->elements, c.octets.data(), c.octets.size());
    }
    (*portee)->nbElements = c.n;
    // The records were replaced beneath the staff's times, so these are invalidated from the first
    // element on.
    InvalideTempsElements(portee, 0);
    return true;
}

// The score put back from its safety copy.
static void RestaurePartition(PartitionHdl partition, PartitionHdl copie)
{
    // The document link is read first and written back after the transfer, so the score stays
    // attached to its window.
    SDoc *doc = DocumentPane((*partition)->document);
    LiberePartiesPartition(partition, kPartiePortees);
    // The staves move from the copy into the score, after the score's own were released. The
    // copy's handle is disposed of below, so the caller must not use it again.
    TransferePartiesPartition(copie, partition, kPartiePortees);
    (*partition)->document = doc;
    (*copie)->document = nullptr;
    LiberePartiesPartition(copie, kPartiePortees);
    DisposeHandleMem((Handle)copie);
    RecalculeGeometriePortees(partition);
}

// For a move that succeeded. The copy's link to the document is cut before it is disposed of, so
// it no longer refers to the open document.
static void DisposeCopie(PartitionHdl copie)
{
    (*copie)->document = nullptr;
    DisposePartition(copie);
}

// Handed to the paste as an integer-sized pointer. It lives on the stack of DeplaceSelection, so
// it is valid during the paste and no longer.
struct ArgumentCollage {
    int32_t deltaPas;
};

// Each pasted note is raised by the drag's step difference.
static void ReleveNoteCollee(PorteeHdl portee, const EnregistrementNote *, uint32_t t, intptr_t argument)
{
    const ArgumentCollage *a = (const ArgumentCollage *)argument;
    if (!portee || !a || a->deltaPas == 0)
        return;
    // The callback learns the time of the pasted note, not its index, so the notes starting at
    // that time are looked up.
    for (int32_t i = 0; i < NbElts(portee); i++) {
        // Bit 0x10 marks a note that was already raised. A chord can bring the callback back to
        // the same time, and without the mark its notes would be raised again at each call.
        if (GetTempsElement(portee, i) != t || Elts(portee)[i].hauteur < 0 || (Elts(portee)[i].drapeaux2 & 0x10))
            continue;
        // Steps grow downwards, so subtracting the difference raises the note.
        SetPasVerticalElement(portee, i, PasVerticalElement(portee, i) - a->deltaPas);
        Elts(portee)[i].drapeaux2 |= 0x10;
    }
}

// Moves the score's range selection: pasted at the drop time less the
// dragged element's offset in the range, `decalagePortees` staves away;
// the whole score comes back from a safety copy when one staff refuses.
static Boolean DeplaceSelection(PartitionHdl partition, int32_t tempsDepose, int16_t decalagePortees,
                                int32_t deltaPas)
{
    // Left and right are times, top and bottom staff indexes. This copy is needed because the
    // selection is changed during the paste and must come back after a refusal.
    const LongRect s = (*partition)->selection;
    if (s.top < 0 || s.bottom < s.top || tempsDepose < 0)
        return false;
    // Switched off so that copying and pasting do not transpose between instruments during a move.
    // From here on each way out must pass the line that puts it back.
    const uint8_t transpose = Prefs.AppliqueInstrumentTranspositeurCopieColle;
    Prefs.AppliqueInstrumentTranspositeurCopieColle = 0;
    // Taken before the first change. Without a copy or without copied elements nothing is removed,
    // because the list of ranges below stays empty.
    PartitionHdl copie = DupliquePartition(partition, kPartiePortees);
    Boolean ok = copie != nullptr && CopieSelection(partition) > 0;
    // The source elements go first, so that a move onto its own staves
    // pastes into the place they leave.
    std::vector<std::pair<int16_t, std::pair<int32_t, int32_t>>> plages;
    // The index ranges of all staves are gathered before the first removal, while the selection
    // still describes the untouched score.
    for (int32_t k = s.top; ok && k <= s.bottom && k < (*partition)->nbPortees; k++) {
        int32_t premier = 0, fin = 0;
        GetSelectionElementsPortee((*partition)->portees[k], &premier, &fin);
        plages.push_back({(int16_t)k, {premier, fin}});
    }
    for (auto &p : plages) {
        PorteeHdl portee = (*partition)->portees[p.first];
        // Notes are flagged, then TraiteElementsModifies processes the flagged elements of the
        // staff in one pass. Removing them one by one would shift the indexes of the range.
        for (int32_t i = p.second.first; i < p.second.second && i < NbElts(portee); i++)
            if (Elts(portee)[i].hauteur >= 0)
                Elts(portee)[i].drapeaux2 |= kModifie;
        TraiteElementsModifies(portee);
    }
    ArgumentCollage arg = {deltaPas};
    int32_t longueur = s.right - s.left;
    (*partition)->selection.left = tempsDepose;
    for (int32_t k = s.top; ok && k <= s.bottom; k++) {
        const int32_t cible = k + decalagePortees;
        if (cible < 0 || cible >= (*partition)->nbPortees) {
            // A range that would reach beyond the first or last staff is refused as a whole, even
            // if staves before this one were already pasted.
            ok = false;
            break;
        }
        int32_t debut = 0, fin = 0;
        if (!CollePorteeScrap(partition, (int16_t)cible, (int16_t)(k - s.top), 1, 0, longueur, &debut, &fin,
                              ReleveNoteCollee, (intptr_t)&arg))
            ok = false;
        PorteeHdl p = (*partition)->portees[cible];
        // The raised marks are cleared after each staff, so bit 0x10 does not stay in the score or
        // hide a note from a later paste.
        for (int32_t i = 0; i < NbElts(p); i++)
            Elts(p)[i].drapeaux2 &= (uint8_t)~0x10;
    }
    Prefs.AppliqueInstrumentTranspositeurCopieColle = transpose;
    if (!copie)
        return false;
    if (!ok) {
        // All or nothing: staves pasted before the refusal and the removed sources both come back
        // from the copy.
        RestaurePartition(partition, copie);
        (*partition)->selection = s;
        return false;
    }
    // The move is accepted and the copy goes. The selection then follows the notes: times 1000 to
    // 3000 on staves 1 and 2, dropped at 5000 one staff lower, become 5000 to 7000 on staves 2 and
    // 3.
    DisposeCopie(copie);
    (*partition)->selection = LongRect{tempsDepose, tempsDepose + longueur, s.top + decalagePortees,
                                       s.bottom + decalagePortees};
    return true;
}

// Moves one element of a staff to a time; false, with the staff as it was,
// when the insertion is refused.
static Boolean DeplaceElementAuTemps(PorteeHdl portee, int32_t i, EltPortee e, uint32_t t)
{
    // Saved before the source loses its attachment slot and is flagged, so the restored element
    // has its slot again.
    const CopieElements avant = SauveElements(portee);
    const uint32_t debut = GetTempsElement(portee, i);
    // With bit 0x01 set, the next element starts at the same time. Taking such an element out
    // leaves later times alone, so the target needs no correction.
    const Boolean avance = !(Elts(portee)[i].drapeaux & 0x01);
    const uint16_t attributs = Elts(portee)[i].attributs;
    Elts(portee)[i].attributs = kPasDAttribut; // the attachments move with the element
    Elts(portee)[i].drapeaux2 |= kModifie;
    TraiteElementsModifies(portee);
    uint32_t cible = t;
    // Removing the element pulls what follows earlier by its duration. For a move to the right the
    // target follows: time 5000 with a duration of 1000 becomes 4000. The test on the count makes
    // sure that the removal did shorten the list.
    if (t > debut && avance && NbElts(portee) < avant.n)
        cible = t >= e.duree ? t - e.duree : 0;
    // The chord bit described its old neighbour and is dropped along with the old start; the
    // insertion gives the element its place. The slot taken from the source goes back on the new
    // copy.
    e.drapeaux &= (uint8_t)~(kSelectionne | 0x01);
    e.drapeaux2 &= (uint8_t)~(kModifie | kMarque);
    e.debut = kPasDeDebut;
    e.attributs = attributs;
    const int32_t r = InsereElementAuTempsSimple(portee, &e, cible, true, true);
    if (r < 0) {
        // The insertion may already have changed the list, so the whole list is put back and not
        // just the element.
        RestaureElements(portee, avant);
        return false;
    }
    TraiteElementsModifies(portee);
    return true;
}

// Closes an edit made by a staff kind's own click routine. Groups are worked out again when
// automatic beaming is on, and the redraw comes last so that it shows their result.
static void FinEdition(SDoc *doc, PorteeHdl portee)
{
    // A moved note may leave a neume's links open or crossed.
    if ((*portee)->partition)
        NormaliseLiensNeumesPartition((*portee)->partition);
    InvalideChantPortee(portee);
    if (AccrocheAuto())
        RecalculeGroupesElements(portee, 1);
    MarqueDocumentModifie(doc, 0);
    RedessineFenetre(doc, 15);
}

// One drag of a staff element: the set-up measured once (the element as it
// was, where it was grabbed, what else moves with it, the pictures that
// follow the mouse), then the state the tracking loop keeps, which the drop
// answers from.
struct GlisseElement {
    // The index must be valid, since the element is copied here. The rectangle is borrowed and may
    // be null; it has to outlive the set-up.
    GlisseElement(SDoc *d, PorteeHdl p0, int32_t index, LongPoint pos, Point c, const LongRect *r, PartitionHdl pa,
                  int16_t o)
        : doc(d), portee(p0), i(index), position(pos), clic(c), rectElement(r), partition(pa), outil(o),
          original(Elts(p0)[index])
    {
    }
    SDoc *doc;
    PorteeHdl portee;
    int32_t i;
    // The grab point in layout coordinates of the source staff; clic is the same point in window
    // pixels. Differences must be taken between values of the same kind.
    LongPoint position;
    Point clic;
    const LongRect *rectElement;
    PartitionHdl partition;
    int16_t outil;
    // The element before the drag. Tracking writes to the live list, and both the refusals and the
    // drop start again from this copy.
    EltPortee original;
    uint32_t tempsDepart = 0;
    // Distance from the element's reference point to the place where it was grabbed. It is
    // subtracted from mouse positions, so the element does not jump to the pointer.
    int32_t grabV = 0, grabH = 0;
    // dejaMarque: the element was marked before the drag, so the existing marks move with it and
    // outlive it. plusieurs: the whole range moves. chaine: tied notes follow.
    Boolean dejaMarque = false, plusieurs = false, chaine = false;
    LongRect selection = {0, 0, 0, 0};
    int16_t k0 = 0;
    // Start steps of the marked notes, in the order that DeplaceMarques walks them.
    std::vector<int32_t> pasDepart;
    int32_t pasElement = 0;
    int32_t gauche = 0, droite = 0;
    // The tracking: whether the element leaves its place (else its pitch or
    // chord offset changes), the pitch shown, the drop point and staff.
    Boolean deplacement = false;
    // The pitch last shown. Comparing with it avoids a redraw and an echo for mouse moves within
    // the same step.
    int8_t hauteurVivante = 0;
    Point p = {0, 0}, depose = {0, 0};
    LongPoint positionDepose = {0, 0};
    // The staff under the mouse at the last move. It can lie outside the score, so it is tested
    // before the drop uses it.
    int16_t porteeDepose = 0;
    Boolean ecoute = false, plusMontre = false, decalageAccord = false, teteMontree = false;
    int16_t teteFenetre = 6;
    Point tete = {0, 0};
    // The heads that follow the mouse, as offsets from the dragged one: it
    // alone, or every note of a moved range.
    std::vector<Point> decalages;
    // Indexed by staff. DragElementPortee releases the pictures when tracking ends, before the
    // drop changes the score.
    std::vector<ImageRetourDrag> images;
    Boolean avecImages = false;
    // Step of the grab point above the staff's bottom line, in window pixels. The mouse's step
    // less this one is the rise of the pictures.
    int32_t pasClic = 0;
    // What the pictures covered at the last move, drawn again before they appear elsewhere. It is
    // empty before the first one.
    Rect bandeImages = {0, 0, 0, 0};
    Point plus = {0, 0};
    Rect contenu = {0, 0, 0, 0};
};

// The set-up of a drag: the element as it was, the grab point, the range
// or tied notes that move with it, the undo unit, and the pictures (or
// head outlines) that will follow the mouse.
static void PrepareGlisse(GlisseElement &g)
{
    SDoc *doc = g.doc;
    PorteeHdl portee = g.portee;
    const int32_t i = g.i;
    PartitionHdl partition = g.partition;
    const LongPoint position = g.position;
    const Point clic = g.clic;
    const LongRect *rectElement = g.rectElement;
    const EltPortee &original = g.original;
    g.tempsDepart = GetTempsElement(portee, i);
    const uint32_t tempsDepart = g.tempsDepart;
    // Without a rectangle the grab point stands in for the element, which makes the vertical
    // distance 0.
    LongRect rect = rectElement ? *rectElement : LongRect{position.h, position.h, position.v, position.v};
    // Measured from the middle of the rectangle: top 100, bottom 120 and a grab at 114 give 4.
    g.grabV = position.v - (rect.top + rect.bottom) / 2;
    g.grabH = position.h - GetPositionElementCentree(portee, i);
    // On these two staff kinds the left edge of the rectangle is the horizontal reference instead
    // of the centre.
    if ((*portee)->type == kTypeBatterie || (*portee)->type == kTypeOnze)
        g.grabH = position.h - rect.left;
    if ((*portee)->type == kTypeTablature && original.positionTablature != 0xFFFF) {
        // The tablature cursor shows the dragged element's string and fret.
        SetPosCordeTablature(GetCordeElement(&original));
        SetPosCaseTablature(GetCaseElement(&original));
    }
    g.dejaMarque = EstMarque(portee, i);
    g.selection = (*partition)->selection;
    // The range moves when the dragged element starts inside it, right end excluded, on one of its
    // staves, and the range is more than one unit long. An element that was already marked moves
    // with the marks instead.
    const LongRect &selection = g.selection;
    g.k0 = (*portee)->index;
    const int16_t k0 = g.k0;
    // A drag that starts on an element of the range selection moves the
    // whole range.
    g.plusieurs = !g.dejaMarque && selection.top >= 0 && k0 >= selection.top && k0 <= selection.bottom &&
                  (int32_t)tempsDepart >= selection.left && (int32_t)tempsDepart < selection.right &&
                  selection.right - selection.left > 1;
    // Notes tied to the dragged one keep its pitch.
    if (!g.dejaMarque) {
        // Old marks go first, so that those set here are just the dragged note and its ties. When
        // the note was already marked, nothing is cleared and the marked notes form the group.
        EffaceMarques(partition);
        Elts(portee)[i].drapeaux2 |= kMarque;
        g.chaine = MarqueChaineTenues(portee, i) > 1;
    }
    // After the marks, since they decide which steps are recorded, and before the first live pitch
    // change.
    g.pasDepart = PasMarques(partition);
    g.pasElement = PasVerticalElement(portee, i);
    // Opened before tracking writes to the staff, so the unit holds the state before the drag. A
    // drag that ends without a change forgets it again.
    PrepareUndoPortee(portee, kActionDrag);
    SetNomDerniereActionElement(portee, i);
    SetCurseur(kCurseurDrag);

    PlageHorizontale(portee, i, &g.gauche, &g.droite);
    g.hauteurVivante = original.hauteur;
    g.p = g.depose = clic;
    g.positionDepose = position;
    g.porteeDepose = k0;
    g.teteFenetre = (int16_t)std::max(6.0f, (*portee)->largeurTeteFenetre);
    g.tete = g.p;
    // The first offset is the dragged head itself, at zero; the other notes of a moved range are
    // added as distances from it.
    g.decalages.assign(1, Point{0, 0});
    Point origine = {0, 0};
    if (g.plusieurs && GetPointElementFenetre(doc, portee, i, false, &origine))
        for (int32_t kk = std::max<int32_t>(0, selection.top); kk <= selection.bottom && kk < (*partition)->nbPortees;
             kk++) {
            PorteeHdl q = (*partition)->portees[kk];
            int32_t premier = 0, fin = 0;
            GetSelectionElementsPortee(q, &premier, &fin);
            for (int32_t j = premier; j < fin && j < NbElts(q); j++) {
                Point t;
                if ((q == portee && j == i) || Elts(q)[j].hauteur < 0 || !GetPointElementFenetre(doc, q, j, false, &t))
                    continue;
                g.decalages.push_back(Point{(int16_t)(t.v - origine.v), (int16_t)(t.h - origine.h)});
            }
        }
    // What moves is shown by the pictures of the moved elements, recorded
    // now; head outlines only when none could be recorded.
    g.images = EnregistreImagesRetour(doc, partition, portee, i, g.plusieurs, selection);
    // One recorded picture is enough to choose this display for the whole drag. The choice also
    // decides whether the "+" is drawn in XOR or plainly.
    g.avecImages =
        std::any_of(g.images.begin(), g.images.end(), [](const ImageRetourDrag &im) { return im.image != nullptr; });
    g.pasClic = (int32_t)std::lround((float)(BasFenetre(doc, portee) - clic.v) / DemiInterligneFenetre(portee));
    g.plus = g.p;
    GetRectContenuFenetreRect(doc, 0, &g.contenu);
}

// The head outlines at a corner, in the xor mode that draws and wipes them.
static void TraceTeteGlisse(const GlisseElement &g, Point coin)
{
    // Calling this again with the same corner wipes the outlines, so the corner is kept in g.tete
    // until the next move.
    PenMode(kModeXorPlus);
    for (const Point &d : g.decalages) {
        const int16_t v = (int16_t)(coin.v + d.v), h = (int16_t)(coin.h + d.h);
        const Rect r = {v, h, (int16_t)(v + g.teteFenetre * 3 / 4), (int16_t)(h + g.teteFenetre)};
        FrameOval(&r);
    }
    PenNormal();
}

// A move that keeps the element in place: with Option, its offset inside
// its chord; within its own staff group and horizontal range, its pitch
// (or a rest's height), marked and tied notes following. False when the
// move takes the element away from its place.
static Boolean SuitHauteurGlisse(GlisseElement &g, int16_t k, const LongPoint &pos)
{
    SDoc *doc = g.doc;
    PorteeHdl portee = g.portee;
    const int32_t i = g.i;
    PartitionHdl partition = g.partition;
    const EltPortee &original = g.original;
    const LongPoint position = g.position;
    const int16_t k0 = g.k0, outil = g.outil;
    const int32_t grabH = g.grabH, grabV = g.grabV;
    int8_t &hauteurVivante = g.hauteurVivante;
    // The staff index is tested before the group lookup, because it can be negative when the mouse
    // is outside the staves.
    const Boolean memeGroupe =
        k == k0 || (k >= 0 && GetPremierePorteeGroupe(partition, k) == GetPremierePorteeGroupe(partition, k0));
    const int32_t h = pos.h - grabH;
    // Chord-offset mode: the element slides inside its chord.
    if (!g.deplacement && IsOptionKeyDown() && outil != kModeInsertion && outil != kModeEcoute &&
        !Prefs.EditePositionnementAuto && memeGroupe) {
        g.decalageAccord = true;
        // The offset is measured from the element's centre in the layout, with the grab distance
        // already taken off.
        SetDecalageAccord(portee, i, (int8_t)CalculeDecalageAccord(portee, i, h - GetPositionElementCentree(portee, i)));
        RedessineFenetre(doc, 15);
        return true;
    }
    if (!g.deplacement && memeGroupe && (*portee)->type == kTypeStandard && h >= g.gauche && h <= g.droite) {
        auto proc = (*portee)->procs.SetHauteurDepuisPoint;
        if (original.hauteur == kHauteurSilence) {
            // The whole distance since the grab, in steps, is applied to the rest's original
            // offset, so the result does not depend on how many moves led there. Downward movement
            // lowers the value.
            const int32_t pas = (int32_t)std::lround((float)(pos.v - position.v) / DemiInterligne(portee));
            Elts(portee)[i].octet2 = (uint8_t)(int8_t)BorneDecalage(
                (int8_t)original.octet2 - EchelleTaillePorteeInverse(partition, pas * (int32_t)DemiInterligne(portee)),
                127);
            RedessineFenetre(doc, 15);
        } else if (original.hauteur >= 0 && proc) {
            // The routine receives a copy because it is given a writable element; the original
            // must stay as it was for the next move.
            EltPortee copie = original;
            // The element's own centre is used for x, so sideways mouse movement within the range
            // does not affect the pitch.
            int32_t nouvelle = (int16_t)proc(portee, PointLayout(GetPositionElementCentree(portee, i), pos.v - grabV),
                                             (uint8_t)((original.orthographe & 7) | (original.orthographe & 0x08)),
                                             &copie, 0);
            // While tracking, a pitch out of range stops at 0 or 127, so the note stays at the
            // limit; SetPasVerticalElement refuses such a pitch instead.
            if (nouvelle < 0)
                nouvelle = 0;
            if (nouvelle > 127)
                nouvelle = 127;
            if (nouvelle != hauteurVivante) {
                hauteurVivante = (int8_t)nouvelle;
                Elts(portee)[i].hauteur = hauteurVivante;
                // The tablature shows the string and fret of the new pitch.
                if (SuitTablatureHauteur(portee, &Elts(portee)[i]))
                    PlacePaletteTablatureSurHauteur(portee, hauteurVivante);
                if (g.dejaMarque || g.chaine) {
                    // Every marked note follows by the same steps.
                    const int32_t pas = PasVerticalElement(portee, i);
                    // The dragged note is marked as well, so its original pitch goes back first
                    // and DeplaceMarques then moves it along with the others. If it started at
                    // step -4 and now shows -6, the difference is 2, and a tied note goes up by
                    // the same 2 steps.
                    Elts(portee)[i].hauteur = original.hauteur;
                    DeplaceMarques(partition, g.pasDepart, g.pasElement - pas);
                    // The move by steps writes the pitch alone on an ordinary staff, so string and
                    // fret are looked up again.
                    SuitTablatureHauteur(portee, &Elts(portee)[i]);
                }
                if (Prefs.EchoNoteDeplacee && hauteurVivante > 0) {
                    if (!g.ecoute)
                        JoueNotesMesure(portee, i);
                    else
                        JoueNotesSelection(portee, i, &Elts(portee)[i], nullptr);
                    g.ecoute = true;
                }
                RedessineFenetre(doc, 15);
            }
        }
        // Answers true even when the pitch did not change: the element is still in its place, and
        // false would turn the drag into a move.
        return true;
    }
    return false;
}

// A move that takes the element away: its place put back once, then the
// moved pictures (or head outlines) follow the mouse, the overlay tells
// what the element becomes under it, and a "+" where it would join a
// chord.
static void MontreDeplacementGlisse(GlisseElement &g, int16_t k)
{
    SDoc *doc = g.doc;
    PorteeHdl portee = g.portee;
    const int32_t i = g.i;
    PartitionHdl partition = g.partition;
    const EltPortee &original = g.original;
    const int16_t k0 = g.k0;
    const int32_t grabH = g.grabH, grabV = g.grabV;
    const Point p = g.p, clic = g.clic;
    if (!g.deplacement) {
        g.deplacement = true;
        // Runs once, when the element leaves its place. The four fields that live tracking may
        // have changed are put back, so the score shows the element where it was until the
        // release.
        if (IndexValide(portee, i)) {
            Elts(portee)[i].hauteur = original.hauteur;
            Elts(portee)[i].positionTablature = original.positionTablature;
            Elts(portee)[i].octet2 = original.octet2;
            Elts(portee)[i].decalageAccord = original.decalageAccord;
        }
        (*partition)->selection = g.selection;
        RedessineFenetre(doc, 15);
    }
    // The moved elements follow the mouse; a "+" beside them tells
    // that the note will join a chord there.
    if (g.avecImages) {
        // Only the band the pictures covered is drawn again.
        if (!EmptyRect(&g.bandeImages))
            RedessineRect(doc, &g.bandeImages);
        // Worked out from the new mouse position after the old band was drawn again. It will be
        // the part to wipe at the next move.
        g.bandeImages = BandeImages(g.images, p.h - clic.h, p.h, g.contenu, g.teteFenetre);
        g.plusMontre = false;
        if (k >= 0 && k < (*partition)->nbPortees) {
            PorteeHdl sous = (*partition)->portees[k];
            // The mouse's step above the bottom line of the staff under it. Less the step of the
            // grab it gives the rise, which is the same for each picture.
            const int32_t pas = (int32_t)std::lround((float)(BasFenetre(doc, sous) - p.v) / DemiInterligneFenetre(sous));
            for (size_t q = 0; q < g.images.size(); q++)
                if (g.images[q].image)
                    DessineImageRetour(doc, (*partition)->portees[q], g.images[q], (int16_t)(k - k0), p.h - clic.h,
                                       pas - g.pasClic);
        }
    } else {
        // XOR drawings are removed at the points where they were made, before the new points are
        // stored. The overlay must be drawn between wiping and redrawing, or the second XOR would
        // not cancel the first.
        if (g.plusMontre)
            TracePlus(g.plus);
        if (g.teteMontree)
            TraceTeteGlisse(g, g.tete);
    }
    if (k >= 0 && k < (*partition)->nbPortees) {
        // The overlay tells what the element becomes at the new place.
        PorteeHdl cible = (*partition)->portees[k];
        LongPoint l = {0, 0};
        PointFenetreVersPositionPortee(doc, cible, p, &l, 0);
        EltPortee montre = original;
        auto proc = (*cible)->procs.SetHauteurDepuisPoint;
        if (montre.hauteur >= 0 && proc) {
            EltPortee copie = montre;
            const int32_t hh = (int16_t)proc(cible, PointLayout(l.h - grabH, l.v - grabV),
                                             (uint8_t)(montre.orthographe & 0x1F), &copie, 0);
            // When the target staff gives no usable pitch there, the overlay keeps the original
            // one.
            if (hh >= 0 && hh <= 127)
                montre.hauteur = (int8_t)hh;
        }
        DessineInfoSouris(doc, cible, p, &l, nullptr, 0, &montre, nullptr, false);
    }
    // Top left corner of an outline centred on the mouse.
    g.tete = Point{(int16_t)(p.v - g.teteFenetre / 2), (int16_t)(p.h - g.teteFenetre / 2)};
    if (!g.avecImages) {
        TraceTeteGlisse(g, g.tete);
        g.teteMontree = true;
    }
    g.plusMontre = false;
    if (k >= 0 && k < (*partition)->nbPortees) {
        PorteeHdl cible = (*partition)->portees[k];
        LongPoint l = {0, 0};
        PointFenetreVersPositionPortee(doc, cible, p, &l, 0);
        l.h -= grabH;
        const int32_t t = ConvertitPositionEnTemps(doc, cible, &l, nullptr);
        // On its own staff the dragged element is left out, since it still stands in the list and
        // would announce a chord with itself.
        if (t >= 0 && RejointAccord(cible, (uint32_t)t, cible == portee ? i : -1)) {
            g.plus = p;
            // Over a freshly drawn window the hint is drawn plainly.
            TracePlus(g.plus, !g.avecImages);
            // Set in XOR mode alone, where the hint has to be wiped by hand. A plain hint goes
            // away when the band is drawn again.
            if (!g.avecImages)
                g.plusMontre = true;
        }
    }
}

// The drop of a drag that kept the element in place: its new pitch,
// height or chord offset kept, or the undo unit forgotten when nothing
// changed.
static Boolean GardeHauteurGlisse(GlisseElement &g)
{
    SDoc *doc = g.doc;
    PorteeHdl portee = g.portee;
    const int32_t i = g.i;
    PartitionHdl partition = g.partition;
    const EltPortee &original = g.original;
    const int8_t hauteurVivante = g.hauteurVivante;
    const Boolean decalageAccord = g.decalageAccord;
    Boolean change = false;
    // An Option drag counts as a change even if the offset came back to its old value; pitch and
    // height are compared with the original.
    if (IndexValide(portee, i) && (hauteurVivante != original.hauteur || Elts(portee)[i].octet2 != original.octet2 ||
                                   decalageAccord)) {
        // Rebuilt from the original plus the fields that tracking may change. The flags of
        // drapeaux2 come from the live element, because the marks of the drag are in them.
        EltPortee e = original;
        e.hauteur = hauteurVivante;
        e.positionTablature = Elts(portee)[i].positionTablature;
        e.octet2 = Elts(portee)[i].octet2;
        e.decalageAccord = Elts(portee)[i].decalageAccord;
        if (hauteurVivante != original.hauteur)
            e.drapeaux &= (uint8_t)~kSelectionne;
        e.drapeaux2 = Elts(portee)[i].drapeaux2;
        Elts(portee)[i] = e;
        change = true;
    }
    if (change) {
        RecalculeLiaisonsPartition(partition);
        if (Prefs.EchoNoteDeplacee && hauteurVivante > 0)
            JoueNotesSelection(portee, i, &Elts(portee)[i], nullptr);
        InvalideChantPortee(portee);
        if (AccrocheAuto())
            RecalculeGroupesElements(portee, 1);
        RedessineFenetre(doc, 15);
        RecalculeCourbesNuances(partition);
        MarqueDocumentModifie(doc, 0);
    } else {
        // Nothing changed, so the unit opened by PrepareGlisse would undo nothing and is dropped.
        OublieDerniereUnit(doc);
    }
    return change;
}

// The drop of a moved element on staff porteeDepose: the range moved
// there, or the element moved in time on its own staff, or copied to the
// other staff and taken from its own; the score brought up to date after a
// change.
static Boolean DeposeGlisse(GlisseElement &g)
{
    SDoc *doc = g.doc;
    PorteeHdl portee = g.portee;
    const int32_t i = g.i;
    PartitionHdl partition = g.partition;
    const EltPortee &original = g.original;
    const LongRect &selection = g.selection;
    const LongPoint position = g.position;
    const int16_t k0 = g.k0, porteeDepose = g.porteeDepose;
    const int32_t grabH = g.grabH, grabV = g.grabV;
    const uint32_t tempsDepart = g.tempsDepart;
    Boolean change = false;
    if (IndexValide(portee, i)) {
        // The element goes back to its state before the drag, but keeps its present mark, which
        // DragElementPortee clears later if the drag set it.
        const uint8_t marques = Elts(portee)[i].drapeaux2 & kMarque;
        Elts(portee)[i] = original;
        Elts(portee)[i].drapeaux2 = (uint8_t)((original.drapeaux2 & ~kMarque) | marques);
    }
    (*partition)->selection = selection;
    // The unit opened at the start covers one staff, while a move can touch several. It is
    // replaced by one for the staves of the document, taken after the element was put back so that
    // it holds the state before the drag.
    OublieDerniereUnit(doc);
    PrepareUndo(doc, kPartiePortees, kActionDrag);
    SetNomDerniereActionElement(portee, i);
    SuspendLecture(partition);
    PorteeHdl cible = (*partition)->portees[porteeDepose];
    LongPoint pointCible = g.positionDepose;
    // The tracked position is relative to the source staff, so the mouse point is converted again
    // for the staff it was dropped on.
    PointFenetreVersPositionPortee(doc, cible, g.depose, &pointCible, 0);
    pointCible.h -= grabH;
    pointCible.v -= grabV;
    if (g.plusieurs) {
        // Steps from each staff's own bottom line: the drop height on
        // the target staff against the grab height on the source.
        const float demi = DemiInterligne(portee), demiCible = DemiInterligne(cible);
        const float pasDepart = demi > 0 ? (float)(position.v - BasLayout(portee)) / demi : 0;
        const float pasDepose = demiCible > 0 ? (float)(pointCible.v + grabV - BasLayout(cible)) / demiCible : 0;
        // Both heights are those of the mouse, which is why grabV is added back above. A grab at
        // step -2 and a drop at step -6 give 4, a rise of four steps.
        const int32_t deltaPas = (int32_t)std::lround(pasDepart - pasDepose);
        const int32_t t = ConvertitPositionEnTemps(doc, portee, &pointCible, nullptr);
        // Offset of the dragged element in the range. Grabbed at 1500 in a range from 1000, it is
        // 500, so a drop at 4000 starts the range at 3500. A start below zero is refused by
        // DeplaceSelection.
        const int32_t decalage = (int32_t)tempsDepart - selection.left;
        change = DeplaceSelection(partition, t - decalage, (int16_t)(porteeDepose - k0), deltaPas);
    } else if (cible == portee) {
        const int32_t t = ConvertitPositionEnTemps(doc, portee, &pointCible, nullptr);
        const int32_t mesure = GetMesureAuTemps(partition, tempsDepart);
        const Boolean memeMesure = t >= 0 && GetMesureAuTemps(partition, (uint32_t)t) == mesure;
        EltPortee e = original;
        e.drapeaux2 &= (uint8_t)~kMarque;
        auto proc = (*portee)->procs.SetHauteurDepuisPoint;
        if (e.hauteur >= 0 && proc) {
            EltPortee copie = e;
            const int32_t h = (int16_t)proc(portee, PointLayout(pointCible.h, pointCible.v),
                                            (uint8_t)(e.orthographe & 0x1F), &copie, 0);
            if (h >= 0 && h <= 127)
                e.hauteur = (int8_t)h;
        }
        // Times this low are treated as no change. Other negative times are taken as 0 in the next
        // branch.
        if (t < -9998) {
            change = false;
        } else if ((memeMesure && Prefs.EditeMesureStrict) || (*portee)->type == kTypeBatterie) {
            // A drop within the element's own duration changes its pitch and leaves it in place.
            // For a start of 1000 and a duration of 500 that covers times 1000 to 1499.
            if ((uint32_t)std::max<int32_t>(0, t) >= tempsDepart &&
                (uint32_t)std::max<int32_t>(0, t) < tempsDepart + original.duree) {
                Elts(portee)[i].hauteur = e.hauteur;
                if (e.hauteur != original.hauteur)
                    SuitTablatureHauteur(portee, &Elts(portee)[i]);
                change = e.hauteur != original.hauteur;
            } else if (DeplaceElementAuTemps(portee, i, e, (uint32_t)std::max<int32_t>(0, t))) {
                change = true;
            } else {
                // DeplaceElementAuTemps has already put the staff back, so the refusal just needs
                // to be reported.
                SignaleRefusInsertion(doc, portee);
            }
        } else {
            const CopieElements avant = SauveElements(portee);
            const uint16_t attributs = Elts(portee)[i].attributs;
            // The slot passes from the old element to the new one, so the two do not hold the same
            // attachments while both are in the list.
            Elts(portee)[i].attributs = kPasDAttribut;
            Elts(portee)[i].drapeaux2 |= kModifie;
            e.attributs = attributs;
            e.drapeaux &= (uint8_t)~(kSelectionne | 0x01);
            e.debut = kPasDeDebut;
            if (InsereNoteAuPoint(doc, portee, pointCible, &e, (int16_t)(e.orthographe & 7), false, false, false,
                                  0, false) >= 0) {
                change = true;
            } else {
                RestaureElements(portee, avant);
                // The list comes back from the copy, and the flag that marks the source for
                // treatment must not remain, or a later pass would act on it.
                Elts(portee)[i].drapeaux2 &= (uint8_t)~kModifie;
                SignaleRefusInsertion(doc, portee);
            }
        }
    } else {
        EltPortee e = original;
        e.drapeaux2 &= (uint8_t)~kMarque;
        e.drapeaux &= (uint8_t)~(kSelectionne | 0x01);
        e.debut = kPasDeDebut;
        // Slots belong to a staff, so the attachments are copied to the target. The new slot has
        // to be released if the insertion is refused.
        e.attributs = CopieAttributsElementPortee(portee, original.attributs, cible);
        if (InsereNoteAuPoint(doc, cible, pointCible, &e, (int16_t)(e.orthographe & 7), false, false, false, 0,
                              false) >= 0) {
            // The source is flagged after the other staff has accepted the note; a refusal
            // therefore leaves the source where it was.
            Elts(portee)[i].drapeaux2 |= kModifie;
            TraiteElementsModifies(portee);
            change = true;
        } else {
            if (e.attributs != kPasDAttribut)
                LibereAttributsElement(cible, (int16_t)e.attributs);
            SignaleRefusInsertion(doc, cible);
        }
    }
    if (change) {
        if (Prefs.EchoNotePosee)
            JoueNotesMesure(cible, 0);
        // Reached after a change alone. The target staff is recomputed before ties, score and
        // groups, which are then worked out from its new contents.
        RecalculeApresEditionPortee(doc, cible, 0);
        RecalculeLiaisonsPartition(partition);
        FinChangementPartition(partition, true);
        InvalideChantPortee(cible);
        InvalideChantPortee(portee);
        if (AccrocheAuto())
            RecalculeGroupesElements(cible, 1);
        MarqueDocumentModifie(doc, 0);
    }
    ReprendLecture(partition);
    // Drawn after a refusal too, since the element was put back above.
    RedessineFenetre(doc, 15);
    return change;
}

// Runs a whole drag, from the press to the release, and answers whether the score changed. The
// set-up is done once, the tracking chooses at each move between changing in place and moving, and
// the drop acts on the last state reached. It returns after the button is up.
Boolean DragElementPortee(SDoc *doc, int32_t, PorteeHdl portee, int32_t i, LongPoint position, Point clic,
                          const LongRect *rectElement, Boolean operationType)
{
    if (!doc || !IndexValide(portee, i) || !(*portee)->partition)
        return false;
    PartitionHdl partition = (*portee)->partition;
    const int16_t outil = GetModeEditionCourant();

    // Kinds with their own click operation drag their elements themselves.
    if (operationType && (*portee)->procs.CliquePortee && outil != kModeInsertion &&
        !(IsOptionKeyDown() && outil == kModeModifie)) {
        PrepareUndoPortee(portee, kActionOrthographe);
        // The routine works on a copy, which is stored if it is still a note and the index still
        // exists, since the routine may have changed the list itself.
        EltPortee copie = Elts(portee)[i];
        LongRect r = {position.h, position.h, position.v, position.v};
        uint8_t resultat = 0;
        uint16_t marque = 0;
        (*portee)->procs.CliquePortee(portee, &r, i, 2, &copie, &resultat, &marque, 0);
        if (copie.hauteur >= 0 && IndexValide(portee, i))
            Elts(portee)[i] = copie;
        FinEdition(doc, portee);
        return true;
    }

    // Set-up.
    PortDocument port(doc);
    // Copies the element, so it must come before a live change. The object lasts until the
    // function returns, and the drop reads it after tracking.
    GlisseElement g(doc, portee, i, position, clic, rectElement, partition, outil);
    PrepareGlisse(g);

    // Tracking.
    while (StillDown()) {
        AttendMouvementSouris(&g.p);
        TacheLectureIdle();
        // When the mouse leaves the content the window scrolls. The staff and the positions are
        // looked up afterwards, so they fit the scrolled view.
        if (!EmptyRect(&g.contenu) && !_PtInRect(g.p, &g.contenu))
            AutoDefilementFenetre(doc, g.p, true, true);
        g.depose = g.p;
        const int16_t k = GetPorteeSousPointFenetre(doc, g.p);
        g.porteeDepose = k;
        LongPoint pos = {0, 0};
        // Relative to the source staff even when the mouse is over another one, because the
        // in-place test compares it with the element's own range.
        PointFenetreVersPositionPortee(doc, portee, g.p, &pos, 0);
        g.positionDepose = pos;
        if (!SuitHauteurGlisse(g, k, pos))
            MontreDeplacementGlisse(g, k);
    }
    // What was drawn in XOR is wiped at its last points before something else is drawn over it.
    if (g.plusMontre && !g.avecImages)
        TracePlus(g.plus);
    if (g.teteMontree)
        TraceTeteGlisse(g, g.tete);
    LibereImagesRetour(g.images);
    if (g.deplacement)
        OublieInfoSourisDocument(doc);
    if (g.deplacement && g.avecImages)
        RedessineFenetre(doc, 15);

    // Drop.
    Boolean change = false;
    if (!g.deplacement) {
        change = GardeHauteurGlisse(g);
    } else if (g.porteeDepose >= 0 && g.porteeDepose < (*partition)->nbPortees) {
        change = DeposeGlisse(g);
    } else {
        // Released outside the staves: the drag is given up, and the element, the selection and
        // the undo history go back.
        if (IndexValide(portee, i))
            Elts(portee)[i] = g.original;
        (*partition)->selection = g.selection;
        OublieDerniereUnit(doc);
    }
    if (!g.dejaMarque) {
        // The marks of the drag went with the element selection: the
        // staves' and the score's flags follow them.
        EffaceMarques(partition);
        // Marks that existed before the drag are kept with their summary flags; here they were
        // replaced by the drag's own, so the summaries are worked out again.
        RecalculeMarquesPartition(partition);
    }
    SetCurseur(0);
    return change;
}

// ----- Stems -----

static int32_t DistanceSouris(PartitionHdl partition, int32_t pixels)
{
    // Turns a window distance into the score's units for stored offsets and lengths, so a drag
    // gives matching values at another staff size. Without a score the pixels are used as they
    // are.
    return partition ? EchelleTaillePorteeInverse(partition, pixels) : pixels;
}

static Boolean ElementDansSelection(PorteeHdl portee, int32_t i)
{
    // Either kind of selection counts: a mark on the element, or a place in the staff's range,
    // whose upper end is excluded.
    if (EstMarque(portee, i))
        return true;
    int32_t premier = 0, fin = 0;
    GetSelectionElementsPortee(portee, &premier, &fin);
    return i >= premier && i < fin;
}

struct ParamHampe {
    uint8_t longueur;
};

static void ActionLongueurHampe(PorteeHdl portee, int32_t i, intptr_t parametre, uint8_t *change, int16_t *)
{
    const ParamHampe *p = (const ParamHampe *)parametre;
    EltPortee *e = &Elts(portee)[i];
    // Rests and stems that already have this length are skipped without reporting a change.
    if (e->hauteur < 0 || e->longueurHampe == p->longueur)
        return;
    e->longueurHampe = p->longueur;
    *change = 1;
}

// Drags one stem. Length and direction are one signed value, positive for down, so pulling through
// the head turns the stem over.
void TireHampe(SDoc *doc, PorteeHdl portee, int32_t i, Point clic)
{
    if (!doc || !IndexValide(portee, i))
        return;
    PartitionHdl partition = (*portee)->partition;
    PortDocument port(doc);
    SetCurseur(kCurseurDrag);
    PrepareUndo(doc, kPartiePortees, kActionDrag);
    const EltPortee e = Elts(portee)[i];
    // A stored length of 0 means none was set; the drag then starts from the length the layout
    // computes, and the stem does not jump at the first move.
    int32_t depart = e.longueurHampe ? e.longueurHampe : CalculeLongueurHampe(portee, &e, i, 1);
    // An upward stem of 30 starts at -30. Pulled down by 10 it becomes 20 up, pulled down by 40 it
    // becomes 10 down.
    if (!(e.drapeaux & kHampeBasse))
        depart = -depart;
    Boolean change = false;
    Point p = clic;
    while (StillDown()) {
        AttendMouvementSouris(&p);
        if (!IndexValide(portee, i))
            break;
        uint8_t longueur = 0;
        Boolean basse = false;
        ValeurHampeTiree(depart + DistanceSouris(partition, p.v - clic.v), &longueur, &basse);
        // Fetched again on each pass, since the redraw at the end of the loop may move the list.
        EltPortee *x = &Elts(portee)[i];
        x->drapeaux = (uint8_t)(basse ? (x->drapeaux | kHampeBasse) : (x->drapeaux & ~kHampeBasse));
        if (IsShiftKeyDown() && ElementDansSelection(portee, i) && partition) {
            // With Shift the length goes to the whole selection, but the direction set above stays
            // with the dragged stem. The parameter is on the stack and serves during this call.
            ParamHampe param = {longueur};
            AppliqueSurSelection(partition, ActionLongueurHampe, nullptr, (intptr_t)&param, 0, nullptr);
        } else {
            x->longueurHampe = longueur;
        }
        change = true;
        RedessineFenetre(doc, 15);
    }
    if (change) {
        MarqueDocumentModifie(doc, 0);
        MetAJourFenetreDocument(doc, 1);
    } else {
        // The button was released before the first pass, so there is nothing to undo.
        OublieDerniereUnit(doc);
    }
    SetCurseur(0);
}

// Drags the stems of a beamed group by a common distance, so that the beam keeps its slope until a
// stem reaches a limit. Both indexes must be valid and in order, otherwise nothing happens.
void TireHampesGroupe(SDoc *doc, PorteeHdl portee, int32_t premier, int32_t dernier, Point clic)
{
    if (!doc || !IndexValide(portee, premier) || !IndexValide(portee, dernier) || dernier < premier)
        return;
    PartitionHdl partition = (*portee)->partition;
    PortDocument port(doc);
    SetCurseur(kCurseurPoutre);
    PrepareUndoPortee(portee, kActionDrag);
    // Start value of a stem, positive for up as ValeurHampeGroupe expects, and whether it follows
    // the drag. The table holds an entry for each element, so it is indexed by k - premier.
    struct Depart {
        int32_t valeur;
        Boolean suit;
    };
    std::vector<Depart> table;
    const Boolean basPremier = (Elts(portee)[premier].drapeaux & kHampeBasse) != 0;
    for (int32_t k = premier; k <= dernier; k++) {
        const EltPortee e = Elts(portee)[k];
        int32_t v = e.longueurHampe ? e.longueurHampe : CalculeLongueurHampe(portee, &e, k, 1);
        const Boolean bas = (e.drapeaux & kHampeBasse) != 0;
        if (bas)
            v = -v;
        // True for a note whose curve starts towards another staff; such a note keeps its stem
        // during the drag.
        const Boolean lie = e.attributs != kPasDAttribut && GetAttributsElementIndex(portee, k) &&
                            GetAttributsElementIndex(portee, k)->coulee.debut.portee != 0xFFFF &&
                            GetAttributsElementIndex(portee, k)->coulee.debut.portee != (uint16_t)(*portee)->index;
        // Stems that point the other way from the first one stay put, as do rests.
        table.push_back({v, e.hauteur >= 0 && bas == basPremier && !lie});
    }
    Boolean change = false;
    Point p = clic;
    while (StillDown()) {
        AttendMouvementSouris(&p);
        const int32_t d = DistanceSouris(partition, p.v - clic.v);
        for (int32_t k = premier; k <= dernier && IndexValide(portee, k); k++) {
            const Depart &s = table[(size_t)(k - premier)];
            if (!s.suit)
                continue;
            uint8_t longueur = 0;
            Boolean basse = false;
            // Moving down shortens upward stems and lengthens downward ones: 40 pulled down by 15
            // gives 25 up, -40 gives 55 down. An upward 20 pulled by 30 reaches -10, which becomes
            // 16 down.
            ValeurHampeGroupe(s.valeur - d, &longueur, &basse);
            EltPortee *x = &Elts(portee)[k];
            x->longueurHampe = longueur;
            x->drapeaux = (uint8_t)(basse ? (x->drapeaux | kHampeBasse) : (x->drapeaux & ~kHampeBasse));
        }
        change = true;
        RedessineFenetre(doc, 15);
    }
    if (change)
        MarqueDocumentModifie(doc, 0);
    else
        OublieDerniereUnit(doc);
    SetCurseur(0);
}

// ----- Accidentals, symbols and small notes -----

// Items of pop-up menu 1112 and the spelling codes they set.
static const int16_t kMenuOrthographe = 1112;
// Pairs of menu item and spelling code, the code being the low three bits of orthographe. The same
// table sets the check marks and reads the choice.
static const int16_t kItemsOrthographe[6][2] = {{3, 2}, {4, 1}, {5, 3}, {6, 0}, {7, 4}, {8, 5}};

void MenuOrthographeElement(SDoc *doc, PorteeHdl portee, int32_t i)
{
    if (!doc || !IndexValide(portee, i))
        return;
    EltPortee e = Elts(portee)[i];
    MenuHandle menu = _GetMenu(kMenuOrthographe);
    if (!menu)
        return;
    // The menu keeps its marks from one use to the next, so they are cleared before those of this
    // element are set.
    for (int16_t item = 1; item <= 12; item++)
        CheckItem(menu, item, false);
    for (auto &c : kItemsOrthographe)
        if ((e.orthographe & 7) == c[1])
            CheckItem(menu, c[0], true);
    // Items 10, 11 and 12 stand for the bits 0x08, 0x10 and 0x20, which are independent of the
    // spelling code.
    for (int16_t b = 0; b < 3; b++)
        if (e.orthographe & (0x08 << b))
            CheckItem(menu, (int16_t)(10 + b), true);
    // The position -1 puts the menu in the list for pop-up menus instead of the menu bar. It has
    // to be there while the menu is shown and is taken out afterwards.
    _InsertMenu(menu, -1);
    PortDocument port(doc);
    Point p;
    GetMouse(&p);
    // PopUpMenuSelect takes screen coordinates, top before left.
    LocalToGlobal(&p);
    const int32_t choix = PopUpMenuSelect(menu, p.v, p.h, 0);
    _DeleteMenu(kMenuOrthographe);
    // The low word is the item and the high word the menu, which is 0 when the user chose nothing.
    const int16_t item = (int16_t)(choix & 0xFFFF);
    if ((choix >> 16) == 0 || item <= 0)
        return;
    if (item == 1)
        return; // the element preview dialog is not part of this build
    // A code item replaces the low three bits and a flag item toggles its own bit. From 0x0A, item
    // 5 gives 0x0B and item 11 gives 0x1A.
    uint8_t o = e.orthographe;
    for (auto &c : kItemsOrthographe)
        if (item == c[0])
            o = (uint8_t)((o & ~7) | c[1]);
    if (item >= 10 && item <= 12)
        o ^= (uint8_t)(0x08 << (item - 10));
    // Choosing what is already set ends here, before an undo unit is opened.
    if (o == e.orthographe)
        return;
    PrepareUndoPortee(portee, kActionOrthographe);
    Elts(portee)[i].orthographe = o;
    MarqueDocumentModifie(doc, 0);
    RedessineFenetre(doc, 15);
}

// Both offset drags share the loop: f moves one element from its start by
// the mouse distance.
template <typename F>
static void TireDecalage(SDoc *doc, PorteeHdl portee, int32_t i, Point clic, int16_t curseur, F f)
{
    if (!doc || !IndexValide(portee, i))
        return;
    PartitionHdl partition = (*portee)->partition;
    PortDocument port(doc);
    SetCurseur(curseur);
    PrepareUndoPortee(portee, kActionDrag);
    // The whole staff as it was. Each pass starts from it again, so offsets follow the total
    // distance and a limit reached on the way loses nothing when the mouse comes back.
    const std::vector<uint8_t> depart = SauveElements(portee).octets;
    Boolean change = false;
    Point p = clic;
    while (StillDown()) {
        AttendMouvementSouris(&p);
        const int32_t dh = DistanceSouris(partition, p.h - clic.h), dv = DistanceSouris(partition, p.v - clic.v);
        // Read at each pass, so Shift can be pressed during the drag. The other marked notes then
        // move by the same distance, each from its own start.
        const Boolean tous = EstMarque(portee, i) && IsShiftKeyDown();
        // Also bounded by the saved bytes, in case the list is longer than it was at the start.
        for (int32_t k = 0; k < NbElts(portee) && (size_t)(k + 1) * sizeof(EltPortee) <= depart.size(); k++) {
            if (k != i && !(tous && EstMarque(portee, k)))
                continue;
            EltPortee avant;
            // Copied out of the byte table, which gives a properly aligned record to read.
            memcpy(&avant, &depart[(size_t)k * sizeof(EltPortee)], sizeof avant);
            f(&Elts(portee)[k], avant, dh, dv);
        }
        change = true;
        RedessineFenetre(doc, 15);
    }
    if (change)
        MarqueDocumentModifie(doc, 0);
    else
        OublieDerniereUnit(doc);
    SetCurseur(0);
}

void TireDecalageAlteration(SDoc *doc, PorteeHdl portee, int32_t i, Point clic)
{
    TireDecalage(doc, portee, i, clic, kCurseurAlteration, [](EltPortee *e, const EltPortee &avant, int32_t dh, int32_t) {
        // The value grows to the left, hence the minus. From 5, a move of 30 to the right gives
        // -25, which is held at -20.
        e->octet2 = (uint8_t)(int8_t)BorneDecalage((int8_t)avant.octet2 - dh, 20);
    });
}

void TireDecalageElement(SDoc *doc, PorteeHdl portee, int32_t i, Point clic)
{
    TireDecalage(doc, portee, i, clic, kCurseurDrag, [](EltPortee *e, const EltPortee &avant, int32_t dh, int32_t dv) {
        // Two signed bytes, horizontal then vertical, both held within 32 either way and growing
        // to the right and downwards.
        e->octets4[0] = (uint8_t)(int8_t)BorneDecalage((int8_t)avant.octets4[0] + dh, 32);
        e->octets4[1] = (uint8_t)(int8_t)BorneDecalage((int8_t)avant.octets4[1] + dv, 32);
    });
}

// Drags one of an element's small notes, up to 16, and answers the pitch reached, or -1 when there
// is no such note. With annulation false no undo unit is opened here.
int32_t TirePetiteNote(SDoc *doc, PorteeHdl portee, int32_t i, int16_t petite, Point clic, Boolean direct,
                       Boolean annulation)
{
    if (!doc || !IndexValide(portee, i) || Elts(portee)[i].attributs == kPasDAttribut || petite < 0 || petite >= 16)
        return -1;
    const int16_t slot = (int16_t)Elts(portee)[i].attributs;
    PetitesNotesAttributs notes;
    // A local copy of the slot's small notes. Changes reach the score when
    // SetPetitesNotesAttributs writes it back during the loop.
    if (!GetPetitesNotesAttributs(portee, slot, &notes) || !notes.notes[petite].presente)
        return -1;
    PartitionHdl partition = (*portee)->partition;
    PortDocument port(doc);
    SetCurseur(kCurseurDrag);
    if (annulation)
        PrepareUndoPortee(portee, kActionPetiteNote);
    const int32_t hauteurElement = Elts(portee)[i].hauteur;
    const int32_t decalageDepart = notes.decalage;
    const float demi = DemiInterligne(portee);
    // A small note's pitch is stored as a distance in semitones from its element's pitch: element
    // 60 with offset -2 sounds 58.
    int32_t resultat = hauteurElement + notes.notes[petite].decalageHauteur;
    Point p = clic;
    LongPoint depart = {0, 0};
    PointFenetreVersPositionPortee(doc, portee, clic, &depart, 0);
    EltPortee modele;
    InitElementPortee(portee, &modele, (int8_t)std::max<int32_t>(0, std::min<int32_t>(127, resultat)), 40320);
    auto y = (*portee)->procs.GetYNoteMiseEnPage;
    const int32_t yDepart = y ? y(portee, GetTempsElement(portee, i), 0, &modele, nullptr) : depart.v;
    while (StillDown()) {
        AttendMouvementSouris(&p);
        LongPoint pos = {0, 0};
        PointFenetreVersPositionPortee(doc, portee, p, &pos, 0);
        EltPortee note = modele;
        auto proc = (*portee)->procs.SetHauteurDepuisPoint;
        const int32_t pas = demi > 0 ? (int32_t)std::lround((float)(pos.v - depart.v) / demi) : 0;
        // The move is rounded to whole steps before the pitch is asked for. With a half spacing of
        // 4, a move of 10 rounds 2.5 to 3 steps and gives 12 units below the start.
        const int32_t v = yDepart + (int32_t)std::lround((float)pas * demi);
        if (proc) {
            // Uses the spelling code of the element, or 2 when that code is 0. A result outside
            // 0..127 keeps the last good pitch.
            const int32_t h = (int16_t)proc(portee, PointLayout(GetPositionElementCentree(portee, i), v),
                                            (uint8_t)(note.orthographe & 7 ? note.orthographe & 7 : 2), &note, 0);
            if (h >= 0 && h <= 127)
                resultat = h;
        }
        notes.notes[petite].decalageHauteur = (int8_t)std::max(-128, std::min(127, resultat - hauteurElement));
        // One horizontal offset serves all the small notes of the element, so a sideways drag
        // moves them together, within 100 either way.
        notes.decalage = (int16_t)BorneDecalage(decalageDepart + DistanceSouris(partition, p.h - clic.h), 100);
        SetPetitesNotesAttributs(portee, slot, &notes);
        (void)direct; // marks are placed again by the staff drawing
        RedessineFenetre(doc, 15);
    }
    MarqueDocumentModifie(doc, 0);
    SetCurseur(0);
    return resultat;
}

// ----- Selection step commands -----

static int32_t gPremierDeplace = -1;
// With the index above, the element to be heard after a step command. PasSelection resets both
// before the walk, and the actions fill them in.
static PorteeHdl gPorteePremierDeplace = nullptr;

static void NotePremier(PorteeHdl portee, int32_t i)
{
    // The first staff to report a moved note keeps the place. Later reports from that staff
    // replace the index, those from other staves are ignored.
    if (gPremierDeplace < 0 || gPorteePremierDeplace == portee) {
        gPremierDeplace = i;
        gPorteePremierDeplace = portee;
    }
}

static void ActionDegres(PorteeHdl portee, int32_t i, intptr_t parametre, uint8_t *change, int16_t *)
{
    const int32_t degres = (int32_t)parametre;
    const int32_t type = (*portee)->type;
    // Elements on these two staff kinds are not moved by degrees.
    if (type == 2000 || type == 3000)
        return;
    EltPortee *e = &Elts(portee)[i];
    if (e->hauteur >= 0) {
        const int8_t avant = e->hauteur;
        // A positive number of degrees goes up, while steps grow downwards. The move can be
        // refused, so the pitch is compared afterwards to tell whether something changed.
        SetPasVerticalElement(portee, i, PasVerticalElement(portee, i) - degres);
        if (Elts(portee)[i].hauteur != avant) {
            *change = 1;
            NotePremier(portee, i);
        }
    } else if (e->hauteur == kHauteurSilence && i > 0 && (Elts(portee)[i - 1].drapeaux & 0x01) &&
               Elts(portee)[i - 1].hauteur >= 0) {
        // A rest moves when the note before it has bit 0x01, meaning that both start together. It
        // has no pitch, so its vertical offset is moved by the same number of half spaces.
        const int32_t d = degres * (int32_t)std::lround(DemiInterligne(portee));
        e->octet2 = (uint8_t)(int8_t)BorneDecalage((int8_t)e->octet2 + d, 127);
        *change = 1;
    }
}

static void ActionDemiTons(PorteeHdl portee, int32_t i, intptr_t parametre, uint8_t *change, int16_t *)
{
    // Undoes the packing of TransposeSelectionDemiTons. For -2 semitones and flag 1 the parameter
    // is 0x1FFFE: its low word read as signed is -2, and the rest is 1.
    const int32_t demiTons = (int32_t)(int16_t)(parametre & 0xFFFF);
    const int32_t flag = (int32_t)(parametre >> 16);
    EltPortee *e = &Elts(portee)[i];
    if (e->hauteur < 0)
        return;
    if ((*portee)->type == kTypeTablature && e->positionTablature != 0xFFFF) {
        const int32_t avant = GetCaseElement(e);
        // The string is kept and the fret takes the change, held within 0..255: fret 1 lowered by
        // 3 stops at 0.
        const int32_t frette = std::min(255, std::max(0, avant + demiTons));
        const uint8_t corde = GetCordeElement(e);
        int32_t hauteur = HauteurCordeCase(portee, corde, frette, i);
        // Without a tablature routine the pitch follows the fret's real change, -1 in that
        // example, and not the requested -3. When a routine exists but finds no pitch, the old one
        // is kept.
        if (hauteur < 0 && !RoutineTablature(portee, kTabHauteurCordeCase))
            hauteur = HauteurTransposee(e->hauteur, frette - avant);
        SetCordeCaseElement(e, corde, (uint8_t)frette);
        if (hauteur >= 0)
            e->hauteur = (int8_t)hauteur;
    } else {
        // Staves of type 8 are transposed only when the caller passes flag 1.
        if ((*portee)->type == 8 && flag != 1)
            return;
        e->hauteur = (int8_t)HauteurTransposee(e->hauteur, demiTons);
    }
    e->drapeaux &= (uint8_t)~kSelectionne;
    *change = 1;
    NotePremier(portee, i);
}

// Handed to AppliqueSurSelection as its staff routine, so this work is not repeated in the element
// actions.
static void FinPorteePas(PorteeHdl portee)
{
    RafraichitLectureDocument(portee);
    MarquePorteeModifiee(portee);
}

// The frame shared by the two step commands: playback is suspended, the action is run over the
// selection, and layout, chord names and the document's state follow if something changed. It
// opens no undo unit itself.
static void PasSelection(PartitionHdl partition, ActionSelection action, intptr_t parametre)
{
    if (!partition)
        return;
    SuspendLecture(partition);
    gPremierDeplace = -1;
    gPorteePremierDeplace = nullptr;
    const uint8_t change = AppliqueSurSelection(partition, action, FinPorteePas, parametre, 0, nullptr);
    if (change) {
        // Generated chord names are reset on every staff, not just those of the selection.
        for (int16_t k = 0; k < (*partition)->nbPortees; k++)
            ResetNomsAccordsGeneres((*partition)->portees[k]);
        MarqueMiseAJourPartition(partition, kMajLayout);
        if ((*partition)->document)
            MarqueDocumentModifie(DocumentPane((*partition)->document), 0);
    }
    ReprendLecture(partition);
    // Played after playback has resumed. The index is tested again, because the work above may
    // have changed the list.
    if (change && Prefs.EchoNoteDeplacee && gPorteePremierDeplace && IndexValide(gPorteePremierDeplace, gPremierDeplace))
        JoueNotesSelection(gPorteePremierDeplace, gPremierDeplace, &Elts(gPorteePremierDeplace)[gPremierDeplace],
                           nullptr);
}

void DecaleSelectionDegres(PartitionHdl partition, int16_t degres, int16_t)
{
    PasSelection(partition, ActionDegres, (intptr_t)degres);
}

void TransposeSelectionDemiTons(PartitionHdl partition, int16_t demiTons, int16_t flag)
{
    // The cast to 16 unsigned bits keeps a negative number of semitones from filling the upper
    // bits, where the flag is stored.
    PasSelection(partition, ActionDemiTons, (intptr_t)(uint16_t)demiTons | ((intptr_t)flag << 16));
}

static void ActionSens(PorteeHdl portee, int32_t i, intptr_t parametre, uint8_t *change, int16_t *)
{
    const int16_t valeur = (int16_t)parametre;
    EltPortee *e = &Elts(portee)[i];
    if (e->hauteur < 0)
        return;
    const EltPortee avant = *e;
    // The value is stored as given: 1 forces the stem down, another non-zero value forces it up,
    // and 0 lifts the setting while leaving the present direction bit alone.
    e->hampeForcee = (uint8_t)valeur;
    if (valeur == 1)
        e->drapeaux |= kHampeBasse;
    else if (valeur != 0)
        e->drapeaux &= (uint8_t)~kHampeBasse;
    // The whole record is compared, so an element that already had this setting and direction does
    // not count as changed.
    if (memcmp(&avant, e, sizeof avant) != 0)
        *change = 1;
}

// Sets the stem direction of the selected notes in the document's current score; the values are
// those of ActionSens. The undo unit is opened before the walk, which changes the elements
// directly.
void AppliqueProprieteSelection(SDoc *doc, int16_t valeur)
{
    if (!doc || !doc->partitionCourante)
        return;
    PartitionHdl partition = doc->partitionCourante;
    PrepareUndo(doc, kPartiePortees, kActionSensHampes);
    const uint8_t change = AppliqueSurSelection(partition, ActionSens, nullptr, (intptr_t)valeur, 0, nullptr);
    if (change)
        MarqueDocumentModifie(doc, 0);
    MetAJourFenetreDocument(doc, 1);
}
