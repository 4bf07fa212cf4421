// Editing a link on the score: dragging an arc by its body, start, apex or
// end, a beam by its middle handle or its stems, and the arc menu. An arc
// drag locks its shape, so the automatic updates leave it as the user
// made it. The drags are modal mouse loops. Main thread only.
#include "BreLiaisonCoule.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreLiaison.h"
#include "BreMenusPopup.h"
#include "BreSouris.h"
#include "BrePalettes.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "EntetesOutils.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "PositionsElements.h"
#include "Preferences.h"
#include "PreviewMarques.h"
#include "SCLEGRAF.h"
#include "SCONTENU.h"
#include "SRESOLUT.h"
#include "SVUEPAGESuivi.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cstdlib>

namespace {

// One undo code serves the arc drags, the beam drags and the arc menu's changes.
const int16_t kUndoLien = 98;
const int16_t kMenuArc = 1099;
// The colour index a dragged arc takes when it already has the played one.
const uint16_t kCouleurRepli = 2;

// Gives a pointer into the staff's relocatable element block, or null for no staff, no elements or
// an index out of range. The pointer goes stale when the block moves, so callers fetch it again on
// each pass instead of keeping it.
EltPortee *Elt(PorteeHdl portee, int32_t i)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements || !(*portee)->elements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

// Saturates instead of wrapping: 200 is stored as 127, where a plain cast would give -56 and throw
// the arc to the other side.
int8_t Octet(int32_t v) { return (int8_t)std::max(-128, std::min(127, v)); }
int16_t Court(int64_t v) { return (int16_t)std::max<int64_t>(-32768, std::min<int64_t>(32767, v)); }

PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

// Handle 1 moves the start, 2 the apex and 3 the end; any other value moves the whole arc. The
// copy c holds the state of the drag and is written back to the staff before each redraw.
void DragArc(SDoc *doc, PorteeHdl portee, int32_t i, int16_t poignee)
{
    PrepareUndoPortee(portee, kUndoLien);
    PartitionHdl partition = PartitionDe(portee);
    LongPoint S, K, E;
    PorteeHdl autre = nullptr;
    int32_t j = -1;
    const uint8_t tab = (*portee)->type == kPorteeTablature;
    if (!CalculePointsLiaison(0, portee, i, tab, 0xFFFF, &S, &K, &E, nullptr, kLienArc, &autre, &j) || !autre)
        return;
    // The anchors' own points, without the offsets.
    LiaisonCoulee c;
    if (!GetLiaisonCoulee(portee, i, &c))
        return;
    // Removing the scaled start offset leaves the bare anchor, so a mouse position minus S.h is
    // the complete new offset. At scale 1, a point at 130 with offset 10 gives anchor 120, and a
    // mouse at 135 then gives offset 15.
    S.h -= EchelleTaillePortee(partition, c.dxDebut);
    E.h -= EchelleTaillePortee(partition, c.dxFin);
    // Used below as the vertical origins of the two ends: dyDebut is measured from yi and dyFin
    // from yj.
    const int32_t yi = AppelleCallbackTempsElement(portee, i), yj = AppelleCallbackTempsElement(autre, j);
    const uint16_t couleurArc = c.couleur;
    const uint16_t jouee = (uint16_t)Prefs.CouleurNoteJouee;
    // The arc is shown in another colour while it is dragged. This colour sits in c and goes out
    // with each write, so the real one is kept in couleurArc.
    c.couleur = c.couleur == jouee ? kCouleurRepli : jouee;
    LongPoint P = S;
    // A body drag works by differences and needs the mouse's true starting position. The other
    // handles compute from fixed origins, so S is enough as a start.
    if (poignee == 0)
        PositionPorteeSouris(doc, portee, &P);
    c.formeFixee = 1;
    // The staff space is a divisor for the apex height, hence at least 1; the upper bound keeps
    // the conversion to an integer in range.
    const int32_t pas = std::max<int32_t>(1, (int32_t)std::max(0.0f, std::min(1e6f, (*portee)->interligneLayout)));
    LongPoint Q = P;
    // The arc is stored and drawn before the wait, so the result of the last pass is still
    // unwritten when the loop ends and is stored after it.
    do {
        SetLiaisonCoulee(portee, i, &c);
        RedessineFenetre(doc, 1);
        AttendMouvementPositionPortee(portee, &Q);
        switch (poignee) {
        case 1:
            c.dxDebut = Octet(EchelleTaillePorteeInverse(partition, Q.h - S.h));
            c.dyDebut = Octet(EchelleTaillePorteeInverse(partition, Q.v - yi));
            break;
        case 3:
            c.dxFin = Octet(EchelleTaillePorteeInverse(partition, Q.h - E.h));
            c.dyFin = Octet(EchelleTaillePorteeInverse(partition, Q.v - yj));
            break;
        case 2: {
            const int32_t a = EchelleTaillePortee(partition, c.dxDebut) + S.h;
            const int32_t b = EchelleTaillePortee(partition, c.dxFin) + E.h;
            // The apex position is in thousandths of the way from start to end, kept within 10 to
            // 990. Ends at 100 and 300 with the mouse at 150 give 250. Ends at the same abscissa
            // would divide by zero and take 990.
            if (a == b)
                c.positionSommet = 990;
            else
                c.positionSommet = (int16_t)std::max<int64_t>(
                    10, std::min<int64_t>(990, (int64_t)(Q.h - a) * 1000 / (b - a)));
            // The apex height is measured from the mean height of the two ends, in thousandths of
            // a staff space, and is negative for a smaller v. With a space of 8, a mouse 12 units
            // beyond the mean gives 1500.
            const int64_t milieu = ((int64_t)EchelleTaillePortee(partition, c.dyDebut) + yi +
                                    EchelleTaillePortee(partition, c.dyFin) + yj) / 2;
            c.hauteurSommet = Court(((int64_t)Q.v - milieu) * 1000 / pas);
            break;
        }
        default: {
            // The test below expects that a small move can convert to 0, so the setting is off for
            // just these two conversions. It is then set to true, whatever it was before.
            SetEchelleNonNulle(false);
            const int32_t dx = EchelleTaillePorteeInverse(partition, P.h - Q.h);
            const int32_t dy = EchelleTaillePorteeInverse(partition, P.v - Q.v);
            SetEchelleNonNulle(true);
            if (dx || dy) {
                // The reference point advances only when the move converts to something, so slow
                // movements add up instead of being lost one by one.
                P = Q;
                c.dxDebut = Octet(c.dxDebut - dx);
                c.dyDebut = Octet(c.dyDebut - dy);
                c.dxFin = Octet(c.dxFin - dx);
                c.dyFin = Octet(c.dyFin - dy);
            }
            break;
        }
        }
    } while (BoutonEncoreEnfonce());
    c.formeFixee = 1;
    SetLiaisonCoulee(portee, i, &c);
    // Must follow the last write of c, which still carries the drag colour.
    SetCouleurLiaison(portee, i, couleurArc);
    MarquePorteeModifiee(portee);
    RedessineFenetre(doc, 1);
}

// The stem value of a beam end: its own length byte, or the default,
// negative when the stem goes down.
int32_t ValeurHampe(PorteeHdl portee, int32_t k)
{
    EltPortee *e = Elt(portee, k);
    if (!e)
        return 0;
    int32_t v = e->longueurHampe ? (int32_t)e->longueurHampe : CalculeLongueurHampe(portee, e, k, 0);
    return (e->drapeaux & kDrapeauHampeBas) ? -v : v;
}

// Handle 2 slides the beam's own position between its two ends; any other handle lengthens or
// shortens the stems at both ends of the chain. The beam may end on another staff, so each end
// goes with its own staff handle.
void DragPoutre(SDoc *doc, PorteeHdl portee, LongPoint clic, int32_t i, int16_t poignee)
{
    PrepareUndo(doc, kMasqueUnitPortee, kUndoLien);
    PartitionHdl partition = PartitionDe(portee);
    const uint8_t tab = (*portee)->type == kPorteeTablature;
    if (poignee == 2) {
        PorteeHdl autre = nullptr;
        const uint32_t n = GetNumeroLienDebut(portee, i, &autre, kLienLigature);
        const int32_t j = n && autre ? ChercheFinLien(autre, n, portee, kLienLigature) : -1;
        Ligature l;
        int32_t sx = 0, ex = 0;
        if (j < 0 || !GetLigature(portee, i, &l) ||
            !PositionAncrageLiaison(portee, i, Elt(portee, i)->drapeaux & kDrapeauHampeBas, 1, 0, tab, 0, &sx,
                                    nullptr) ||
            !PositionAncrageLiaison(autre, j, Elt(autre, j)->drapeaux & kDrapeauHampeBas, 0, 0, tab, 0, &ex,
                                    nullptr))
            return;
        LongPoint Q = clic;
        do {
            AttendMouvementPositionScore(doc, &Q);
            // A percentage of the way between the two stem anchors: from 200 to 400, a mouse at
            // 250 gives 25. When the anchors coincide the position stays as it was.
            if (ex != sx)
                l.position = (uint16_t)std::max<int64_t>(0, std::min<int64_t>(100, (int64_t)(Q.h - sx) * 100 / (ex - sx)));
            SetLigature(portee, i, &l);
            RedessineFenetre(doc, 1);
        } while (BoutonEncoreEnfonce());
        return;
    }
    PorteeHdl pp = nullptr, pd = nullptr;
    int32_t premier = -1, dernier = -1;
    if (ParcourtChaineLigatures(portee, i, &pp, &premier, &pd, &dernier, nullptr) < 2 || premier < 0 || dernier < 0)
        return;
    // Both stems are read once, before the loop. Each pass applies the total movement to these
    // values, so rounding does not build up and a stem can flip and come back.
    const int32_t v1 = ValeurHampe(pp, premier), v2 = ValeurHampe(pd, dernier);
    // The click is a position on the staff: the mouse is followed there too.
    LongPoint Q = clic;
    do {
        AttendMouvementPositionPortee(portee, &Q);
        const int32_t d = EchelleTaillePorteeInverse(partition, Q.v - clic.v);
        for (int k = 0; k < 2; k++) {
            PorteeHdl p = k ? pd : pp;
            EltPortee *e = Elt(p, k ? dernier : premier);
            if (!e)
                continue;
            // The sign carries the direction: a stem of 30 moved by 40 gives -10, a downward stem
            // of length 10.
            const int32_t v = (k ? v2 : v1) - d;
            e->drapeaux = (uint8_t)(v < 0 ? (e->drapeaux | kDrapeauHampeBas) : (e->drapeaux & ~kDrapeauHampeBas));
            // The length never becomes 0, because a zero byte means the default length (see
            // ValeurHampe).
            e->longueurHampe = (uint8_t)std::max(1, std::min(127, std::abs(v)));
        }
        RedessineFenetre(doc, 1);
    } while (BoutonEncoreEnfonce());
}

} // namespace

// Entry point for a click on a link's handle. The element index is checked here, before the drags
// use it, and an arc on a graphic staff has no context menu.
void DeplaceLienPoignee(SDoc *doc, PorteeHdl portee, LongPoint position, int32_t i, int16_t poignee,
                        int16_t reserve, uint8_t genre, Boolean contexte)
{
    (void)reserve;
    if (!portee || !Elt(portee, i))
        return;
    if (genre == kLienArc) {
        if (contexte) {
            if ((*portee)->type != kPorteeGraphique)
                MenuLiaison(doc, portee, i);
        } else {
            DragArc(doc, portee, i, poignee);
        }
    } else {
        DragPoutre(doc, portee, position, i, poignee);
    }
    if (doc)
        MarqueDocumentModifie(doc, 0);
}

void MenuLiaison(SDoc *doc, PorteeHdl portee, int32_t i)
{
    LiaisonCoulee c;
    if (!portee || !GetLiaisonCoulee(portee, i, &c))
        return;
    // Items 3 to 6 stand for types 0 to 3; the choice is turned back with item - 3.
    if (c.type <= 3)
        MemoriseItemCoche((int16_t)(3 + c.type));
    // Item 10 is ticked while the shape is automatic, so the tick is the reverse of formeFixee.
    if (!c.formeFixee)
        MemoriseItemCoche(10);
    const int16_t item = PopupMenuRessource(kMenuArc, 0);
    if (item <= 0)
        return;
    PartitionHdl partition = PartitionDe(portee);
    switch (item) {
    case 1:
        DialoguePreviewPartition(doc, partition ? GetIndexPortee(partition, portee) : 0, i, 0, 5, 0, 0, 0);
        return;
    case 3: case 4: case 5: case 6:
        c.type = (uint32_t)(item - 3);
        break;
    case 8:
        PrepareUndoPortee(portee, kUndoLien);
        SetNomDerniereActionElement(portee, i);
        SetCoteLiaison(portee, i, c.hauteurSommet >= 1);
        if (doc)
            MetAJourFenetreDocument(doc, 1);
        return;
    case 9:
        PrepareUndoPortee(portee, kUndoLien);
        // The sign of the apex height gives the arc's present side, so the recalculated shape is
        // asked for on that side.
        CalculeFormeLiaisonCoulee(portee, i, c.hauteurSommet < 0, 1);
        if (doc)
            MetAJourFenetreDocument(doc, 1);
        return;
    case 10:
        c.formeFixee = c.formeFixee ? 0 : 1;
        break;
    default:
        break;
    }
    // A locked arc keeps its offsets and apex: only the record is stored. An unlocked one has its
    // shape calculated again below, after the new type is in place.
    if (c.formeFixee) {
        SetLiaisonCoulee(portee, i, &c);
        return;
    }
    PrepareUndoPortee(portee, kUndoLien);
    SetLiaisonCoulee(portee, i, &c);
    CalculeFormeLiaisonCoulee(portee, i, c.hauteurSommet < 0, 1);
    if (doc)
        MetAJourFenetreDocument(doc, 1);
}
