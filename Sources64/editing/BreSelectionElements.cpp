// The element selection: toggling, the rubber band, bounds, walks and
// snapshots. The marks are the truth; the staff and score flags are caches
// that RecalculeMarquesPartition rebuilds from them. Main thread only.
#include "BreSelectionElements.h"

#include "BREPOBJ.h"
#include "BreCurseurs.h"
#include "BreHorloge.h"
#include "BrePalettes.h"
#include "BrePlayKit.h"
#include "BreSouris.h"
#include "BreTablature.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "TablaturePortee.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include "Memory.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "Shapes.h"

#include <algorithm>

static const OSType kTagMarques = TELO_FOURCC('p', 'e', 't', 's');
// Elements of this kind have no place of their own on the staff.
static const int8_t kGenreSansPlace = (int8_t)254;
// The rubber band's cursor.
static const int16_t kCurseurRectangle = 24;
// MetAJourFenetreDocument and RedessineFenetre: the whole content.
static const int16_t kContenuEntier = 1;

static EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

static int16_t NbPortees(PartitionHdl partition) { return partition ? (*partition)->nbPortees : 0; }
static PorteeHdl PorteeN(PartitionHdl partition, int16_t k) { return (*partition)->portees[k]; }

Boolean PorteeAccepteSelectionElements(PorteeHdl portee)
{
    if (!portee)
        return false;
    const TypePortee type = (*portee)->type;
    if (type == kPorteeParoles || type == kPorteeAccords || type == kPortePisteAudio)
        return false;
    if (type == kPorteeTablature) {
        TablaturePorteeHdl t = GetTablaturePortee(portee);
        // Only these two tablature families are refused; other tablatures, and a staff without a
        // tablature record, accept marks.
        if (t && ((*t)->famille == kFamilleHarmonica || (*t)->famille == kFamilleAccordeon))
            return false;
    }
    return true;
}

Boolean ElementEstMarque(PorteeHdl portee, int32_t i)
{
    return portee && i >= 0 && i < (*portee)->nbElements && (Elements(portee)[i].drapeaux2 & kMarqueElementSelectionne);
}

static void RafraichitDocument(SDoc *doc)
{
    if (doc)
        MetAJourFenetreDocument(doc, kContenuEntier);
    RedessineToutesPalettes();
}

void BasculeMarqueElementSelection(SDoc *doc, PorteeHdl portee, int32_t i)
{
    if (!PorteeAccepteSelectionElements(portee) || i < 0 || i >= (*portee)->nbElements)
        return;
    if (doc)
        SetEtatSelectionAffiche(doc, 0);
    Elements(portee)[i].drapeaux2 ^= kMarqueElementSelectionne;
    // Taking one mark off may empty the staff, which a single element cannot tell, so the flags
    // are rebuilt from all the marks.
    RecalculeMarquesPartition((*portee)->partition);
    RafraichitDocument(doc);
}

// Inverts the marks of the elements whose rectangle meets `rect` and, when
// `fin` is above `debut`, whose start time lies in [debut, fin).
static Boolean BasculeMarquesDansRectTemps(PartitionHdl partition, const LongRect *rect, uint32_t debut,
                                           uint32_t fin)
{
    if (!partition || !rect)
        return false;
    Boolean change = false;
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        PorteeHdl portee = PorteeN(partition, k);
        if (!PorteeAccepteSelectionElements(portee) || (*portee)->roleGroupe == 1 || !(*portee)->procs.GetRectObjet)
            continue;
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            if (Elements(portee)[i].hauteur == kGenreSansPlace)
                continue;
            LongRect r = {0, 0, 0, 0}, commun;
            (*portee)->procs.GetRectObjet(portee, i, &r);
            if (!LongSectRect(&r, rect, &commun))
                continue;
            // With fin not above debut, as in the rubber band's 0 and 0, the time test is off.
            // With 960 and 1920, a start at 960 is taken and one at 1920 is not.
            if (fin > debut) {
                const uint32_t t = GetTempsElement(portee, i);
                if (t < debut || t >= fin)
                    continue;
            }
            // The inversion can remove a staff's last mark, yet the flags below are only raised.
            // Callers must run RecalculeMarquesPartition once done, as
            // SelectionneElementsSelection and SelectionElementsRectangle do.
            Elements(portee)[i].drapeaux2 ^= kMarqueElementSelectionne;
            (*portee)->elementsSelectionnes = 1;
            (*partition)->selectionAlternee = 1;
            change = true;
        }
    }
    return change;
}

Boolean BasculeMarquesDansRect(PartitionHdl partition, const LongRect *rect)
{
    return BasculeMarquesDansRectTemps(partition, rect, 0, 0);
}

Boolean SelectionneElementsSelection(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    LongRect rect;
    if (!CalculeRectSelection(doc, &rect))
        return false;
    // The selection's own times as well as its rectangle: the element that
    // starts where the selection ends reaches left of its position (its
    // head, an accidental) into the rectangle, yet lies outside the span.
    const LongRect s = (*partition)->selection;
    const uint32_t debut = std::min((uint32_t)s.left, (uint32_t)s.right);
    const uint32_t fin = std::max((uint32_t)s.left, (uint32_t)s.right);
    SetEtatSelectionAffiche(doc, 0);
    // Marks are inverted, not set: an element already marked in the span loses its mark. The
    // result says that something was toggled, not that marks remain.
    const Boolean change = BasculeMarquesDansRectTemps(partition, &rect, debut, fin);
    RecalculeMarquesPartition(partition);
    RafraichitDocument(doc);
    return change;
}

// The rectangle spanned by two layout points, sides sorted.
static LongRect RectEntre(LongPoint a, LongPoint b)
{
    return LongRect{std::min(a.h, b.h), std::max(a.h, b.h), std::min(a.v, b.v), std::max(a.v, b.v)};
}

static void EncadreBande(SDoc *doc, const LongRect *bande)
{
    Rect r;
    if (!RectPartitionVersFenetre(doc, bande, &r))
        return;
    SetPortDocument(doc);
    RgnHandle clip = ClipContenuFenetre(doc, 0);
    // The pen is reset before and after, so that no earlier pen state alters the frame and the
    // gray pattern does not stay in the port for later drawing.
    PenNormal();
    PenPat(&qd.gray);
    _FrameRect(&r);
    PenNormal();
    RestaureClip(clip);
}

void SelectionElementsRectangle(SDoc *doc, Point point, LongPoint position)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    // The marks as they were before the drag. Each pass returns to them and inverts under the
    // current band, so an element the band has left gets its old state back; without this,
    // elements under the band would flip on each pass. If no snapshot could be made, each pass
    // starts from no marks.
    Handle depart = SauveMarquesElements(partition);
    // The mouse is read in the document's port.
    GrafPtr portAvant = qd.thePort;
    SetPortDocument(doc);
    SetEtatSelectionAffiche(doc, 0);
    SetCurseur(kCurseurRectangle);
    Rect contenu;
    GetRectContenuFenetreRect(doc, 0, &contenu);
    Point p = point;
    while (StillDown()) {
        AttendMouvementSouris(&p);
        TacheLectureIdle();
        if (!EmptyRect(&contenu) && !_PtInRect(p, &contenu))
            AutoDefilementFenetre(doc, p, true, true);
        // The anchor is kept in score coordinates and only the mouse point is converted, after any
        // scrolling, so the band stays fixed at its start while the window scrolls beneath it.
        LongPoint ici = position;
        PointFenetreVersPosition(doc, p, &ici, false);
        const LongRect bande = RectEntre(position, ici);
        RestaureMarquesElements(partition, depart);
        BasculeMarquesDansRect(partition, &bande);
        // The full redraw wipes the previous band and shows the new marks, so the frame has to be
        // drawn after it.
        RedessineFenetre(doc, kContenuEntier);
        EncadreBande(doc, &bande);
    }
    if (depart)
        DisposeHandleMem(depart);
    SetCurseur(0);
    _SetPort(portAvant);
    // Staves that held marks during the drag but end without any lose their flags here.
    RecalculeMarquesPartition(partition);
    RafraichitDocument(doc);
}

void ClicHorsSelection(SDoc *doc, Point point, LongPoint position)
{
    if (!doc || !doc->partitionCourante || !StillDown())
        return;
    SelectionElementsRectangle(doc, point, position);
}

void EffaceMarquesTemporaires(PartitionHdl partition)
{
    if (!partition)
        return;
    // Marks may come back without their flags (a restored or read staff):
    // they go too.
    RecalculeMarquesPartition(partition);
    if ((*partition)->selectionAlternee) {
        for (int16_t k = 0; k < NbPortees(partition); k++) {
            PorteeHdl portee = PorteeN(partition, k);
            // The flags were rebuilt just above, so a staff without one holds no marks; skipping
            // it keeps it from being marked as modified for nothing.
            if (!(*portee)->elementsSelectionnes)
                continue;
            for (int32_t i = 0; i < (*portee)->nbElements; i++)
                Elements(portee)[i].drapeaux2 &= (uint8_t)~kMarqueElementSelectionne;
            (*portee)->elementsSelectionnes = 0;
            RafraichitLectureDocument(portee);
            MarquePorteeModifiee(portee);
        }
    }
    (*partition)->selectionAlternee = 0;
    if ((*partition)->document)
        MetAJourFenetreDocument(DocumentPane((*partition)->document), kContenuEntier);
}

// Walking ----------------------------------------------------------------------

static uint8_t Appelle(ActionSelection action, PorteeHdl portee, int32_t i, intptr_t parametre)
{
    uint8_t change = 0;
    int16_t libre = 0;
    action(portee, i, parametre, &change, &libre);
    return change;
}

static void MarqueNonSelectionnesVisites(PorteeHdl portee)
{
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        EltPortee &e = Elements(portee)[i];
        if (!(e.drapeaux2 & kMarqueElementSelectionne))
            e.drapeaux2 |= kMarqueElementVisite;
    }
}

uint8_t ParcourtElementsPartition(PartitionHdl partition, ActionSelection action, ActionFinPortee finPortee,
                                  intptr_t parametre, int16_t avant)
{
    if (!partition || !action || !(*partition)->selectionAlternee)
        return 0;
    uint8_t resultat = 0;
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        PorteeHdl portee = PorteeN(partition, k);
        if (!(*portee)->elementsSelectionnes)
            continue;
        uint8_t change = 0;
        if (avant) {
            // Only marked elements are left unvisited. Each one is marked
            // visited before its action runs, so that whatever the action
            // deletes or inserts, the scan from index 0 finds the next one;
            // elements it inserts unmarked are set visited after it.
            for (int32_t i = 0; i < (*portee)->nbElements; i++)
                Elements(portee)[i].drapeaux2 &= (uint8_t)~kMarqueElementVisite;
            // Each turn searches again from index 0. If elements A and C are marked and the action
            // on A deletes it, C moves down one place and is still found. Elements inserted with
            // the selection mark get their own call, so an action that inserts one on each call
            // would not let the loop end.
            for (;;) {
                MarqueNonSelectionnesVisites(portee);
                int32_t i = 0;
                while (i < (*portee)->nbElements && (Elements(portee)[i].drapeaux2 & kMarqueElementVisite))
                    i++;
                if (i >= (*portee)->nbElements)
                    break;
                Elements(portee)[i].drapeaux2 |= kMarqueElementVisite;
                change |= Appelle(action, portee, i, parametre);
            }
            for (int32_t i = 0; i < (*portee)->nbElements; i++)
                Elements(portee)[i].drapeaux2 &= (uint8_t)~kMarqueElementVisite;
        } else {
            // Going down, a deletion at i shifts only elements already handled. The bound is
            // tested again because one action may remove several elements and leave i past the
            // end.
            for (int32_t i = (*portee)->nbElements - 1; i >= 0; i--)
                if (i < (*portee)->nbElements && (Elements(portee)[i].drapeaux2 & kMarqueElementSelectionne))
                    change |= Appelle(action, portee, i, parametre);
        }
        // The end-of-staff step depends on a reported change, but the playback refresh and the
        // modified mark that follow apply to every flagged staff.
        if (change && finPortee)
            finPortee(portee);
        RafraichitLectureDocument(portee);
        MarquePorteeModifiee(portee);
        resultat |= change;
    }
    return resultat;
}

// Bounds ------------------------------------------------------------------------

void GetBornesSelection(PartitionHdl partition, int16_t *premiere, int16_t *derniere, int32_t *debut,
                        int32_t *fin)
{
    *premiere = -1;
    *derniere = -2;
    *debut = -1;
    *fin = -1;
    // With no marked staff the outputs stay at -1, -2, -1 and -1; a last staff below the first
    // makes a loop between them run zero times.
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        PorteeHdl portee = PorteeN(partition, k);
        int32_t a, b;
        // BornesMarquesPortee answers true on the staff flag alone, so a flagged staff without
        // marks comes back with a = -1 and is skipped before b - 1 is used as an index.
        if (!BornesMarquesPortee(portee, &a, &b) || a < 0)
            continue;
        if (*premiere < 0)
            *premiere = k;
        *derniere = k;
        const int32_t t = (int32_t)GetTempsElement(portee, a);
        // A staff's end is taken from its last marked element. Staves covering 960 to 1920 and 480
        // to 1440 together give 480 to 1920.
        const int32_t f = (int32_t)(GetTempsElement(portee, b - 1) + Elements(portee)[b - 1].duree);
        if (*debut < 0 || t < *debut)
            *debut = t;
        if (f > *fin)
            *fin = f;
    }
}

Boolean BornesMarquesPortee(PorteeHdl portee, int32_t *premier, int32_t *fin)
{
    *premier = -1;
    *fin = 0;
    if (!portee || !(*portee)->elementsSelectionnes)
        return false;
    // Marks at 2 and 5 give [2, 6): the bounds can enclose unmarked elements, so a caller that
    // wants only the marked ones must still test each.
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        if (Elements(portee)[i].drapeaux2 & kMarqueElementSelectionne) {
            if (*premier < 0)
                *premier = i;
            *fin = i + 1;
        }
    return true;
}

void BornesPorteesMarquees(PartitionHdl partition, int16_t *premiere, int16_t *derniere)
{
    *premiere = *derniere = -1;
    // The flags alone are read, so the answer is only as current as they are. No flagged staff
    // gives -1 for both, where GetBornesSelection gives -1 and -2.
    for (int16_t k = 0; k < NbPortees(partition); k++)
        if ((*PorteeN(partition, k))->elementsSelectionnes) {
            if (*premiere < 0)
                *premiere = k;
            *derniere = k;
        }
}

// Marked elements as changed ----------------------------------------------------

static void MarqueModifiesPortee(PorteeHdl portee)
{
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        if (Elements(portee)[i].drapeaux2 & kMarqueElementSelectionne)
            MarqueElementModifie(portee, i);
}

void MarqueElementsSelectionnes(PartitionHdl partition)
{
    for (int16_t k = 0; k < NbPortees(partition); k++)
        if ((*PorteeN(partition, k))->elementsSelectionnes)
            MarqueModifiesPortee(PorteeN(partition, k));
}

void TraiteElementsSelectionnes(PartitionHdl partition)
{
    // Works once per selection: the score's flag is lowered before the loop, so a second call
    // returns here until the flag is raised again.
    if (!partition || !(*partition)->selectionAlternee)
        return;
    (*partition)->selectionAlternee = 0;
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        PorteeHdl portee = PorteeN(partition, k);
        if (!(*portee)->elementsSelectionnes)
            continue;
        // The elements have to carry their modified mark by the time TraiteElementsModifies runs
        // at the end of this pass.
        MarqueModifiesPortee(portee);
        (*portee)->elementsSelectionnes = 0;
        TraiteElementsModifies(portee);
    }
}

// Snapshots ------------------------------------------------------------------------

Handle SauveMarquesElements(PartitionHdl partition)
{
    // A null result means failure, a handle of size zero means no marks. The caller owns the
    // handle and disposes of it.
    Handle h = NewHandleMem(0, kTagMarques);
    if (!h)
        return nullptr;
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        PorteeHdl portee = PorteeN(partition, k);
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            const EltPortee &e = Elements(portee)[i];
            if (!(e.drapeaux2 & kMarqueElementSelectionne))
                continue;
            const MarqueSauvee m = {k, i, (int16_t)e.hauteur};
            // A failed append discards the whole snapshot, so a partial one, which would silently
            // lose marks on restore, does not reach the caller.
            if (PtrAndHandMem(&m, h, (Size)sizeof m) != noErr) {
                DisposeHandleMem(h);
                return nullptr;
            }
        }
    }
    return h;
}

void RestaureMarquesElements(PartitionHdl partition, Handle marques)
{
    if (!partition)
        return;
    // Every mark goes first, even when marques is null: the null test comes after this loop, so
    // restoring from nothing clears the score's marks.
    for (int16_t k = 0; k < NbPortees(partition); k++) {
        PorteeHdl portee = PorteeN(partition, k);
        for (int32_t i = 0; i < (*portee)->nbElements; i++)
            Elements(portee)[i].drapeaux2 &= (uint8_t)~kMarqueElementSelectionne;
    }
    if (!marques)
        return;
    const int32_t n = (int32_t)(GetTailleHandle(marques) / (Size)sizeof(MarqueSauvee));
    for (int32_t j = 0; j < n; j++) {
        const MarqueSauvee m = ((const MarqueSauvee *)*marques)[j];
        // Entries name staves and elements by index; those past the present counts are skipped,
        // and the others land on whatever element now has that index.
        if (m.portee < 0 || m.portee >= NbPortees(partition))
            continue;
        PorteeHdl portee = PorteeN(partition, m.portee);
        if (m.element < 0 || m.element >= (*portee)->nbElements)
            continue;
        EltPortee &e = Elements(portee)[m.element];
        e.drapeaux2 |= kMarqueElementSelectionne;
        // The pitch comes back with the mark, so a change made to it since the snapshot is undone
        // for these elements. The staff and score flags are not touched: RecalculeMarquesPartition
        // must follow.
        e.hauteur = (int8_t)m.hauteur;
    }
}
