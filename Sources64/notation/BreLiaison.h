// Links between elements (ties, slurs, beams), kept only as entries of the
// attachment records at both ends: a link number and the index of the
// staff that holds the other end. The setters record one end; the rebuild
// repairs and renumbers every link of a score. The arc block and the beam
// block of the start element's record carry the link's look. Main thread
// only.
#pragma once

#include "BlocsLiaison.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;
struct AttributsElement;

enum { kLienArc = 0, kLienLigature = 1 };
enum { kTypeLiaisonTenue = 2 };

// ---- Link ends -------------------------------------------------------

// The score's link counter raised by one.
uint32_t NouveauNumeroLien(PartitionHdl partition);
// The number of the link of `genre` that starts (ends) at element i, 0
// when none or for a bad index. `autre`, when given, receives the staff of
// the other end: for a start null without a link; for an end the staff
// its entry names whenever that index is in range.
uint32_t GetNumeroLienDebut(PorteeHdl portee, int32_t i, PorteeHdl *autre, int16_t genre);
uint32_t GetNumeroLienFin(PorteeHdl portee, int32_t i, PorteeHdl *autre, int16_t genre);
// The same for attachment record `slot` directly.
uint32_t GetNumeroLienDebutAttributs(PorteeHdl portee, int32_t slot, PorteeHdl *autre, int16_t genre);
// The element owning the first record of the staff whose start (end) entry
// of `genre` holds `numero` and, when `autre` is given, autre's index; -1
// when none.
int32_t ChercheDebutLien(PorteeHdl portee, uint32_t numero, PorteeHdl autre, int16_t genre);
int32_t ChercheFinLien(PorteeHdl portee, uint32_t numero, PorteeHdl autre, int16_t genre);
// Around a series of lookups that writes no link end (the shaping of every
// arc of a score): true begins it, false ends it (they nest). Meanwhile
// ChercheDebutLien and ChercheFinLien read each staff's ends from an index
// made once, and any write of an end drops the index; the answers are the
// same as without.
void IndexeRecherchesLiens(Boolean oui);
// Records that link `numero` of `genre` starts (ends) at element i, its
// other end on `autre` (null: the same staff). A record is made for a
// non-zero number and freed once it holds nothing; clearing a beam start
// clears the element's joined-to-next flag.
void SetDebutLien(PorteeHdl portee, int32_t i, int32_t numero, PorteeHdl autre, int16_t genre);
void SetFinLien(PorteeHdl portee, int32_t i, int32_t numero, PorteeHdl autre, int16_t genre);
// Links element i of a to element j of b, removing what either already
// had there; j < 0 (i < 0) only removes the link starting at i (ending at
// j). 0 when i and j are the same element, else 1.
int32_t LieElements(PorteeHdl a, int32_t i, PorteeHdl b, int32_t j, int16_t genre);
// Removes the link of `genre` starting at element i, then rebuilds the
// links of the document's score.
void SupprimeLienElement(SDoc *doc, PorteeHdl portee, int32_t i, uint8_t genre);
// Every record's owner index set to the element referring to it.
void ActualiseIndexAttributsPortee(PorteeHdl portee);
void ActualiseIndexAttributsPartition(PartitionHdl partition);
// Rebuilds every link of the score after an edit: reversed arcs are turned
// the right way round (their block goes to the new start), reversed beam
// chains relinked left to right, each start whose end is found numbered
// from 1 up (staves in score order, arcs before beams on each, elements in
// order), every start without its end and end without its start cleared.
// The counter is left at the count of links plus one.
void RecalculeLiaisonsPartition(PartitionHdl partition);
// After a score was read into a document (not while the reading goes on):
// each entry's staff index set to the first staff holding a matching end
// of either kind, then the links rebuilt.
void VerifieLiaisonsPartition(PartitionHdl partition);
// A staff copied into a score at index `index`: links within it are kept
// (negated, renumbered by the next rebuild), links to other staves dropped.
void PrepareLiensCopiePortee(PorteeHdl portee, int16_t index);
// Pasted material: the same new number for the same old one until the
// table is freed.
uint32_t TraduitNumeroLien(PartitionHdl partition, uint32_t ancien);
void LibereTableNumerosLiens(void);

// ---- Arc and beam blocks ---------------------------------------------

// The block when element i starts a link of that kind (1), else 0.
int32_t GetLiaisonCoulee(PorteeHdl portee, int32_t i, LiaisonCoulee *bloc);
int32_t GetLigature(PorteeHdl portee, int32_t i, Ligature *bloc);
// Whole blocks written back, link entries included.
void SetLiaisonCoulee(PorteeHdl portee, int32_t i, const LiaisonCoulee *bloc);
void SetLigature(PorteeHdl portee, int32_t i, const Ligature *bloc);
// Fields of the arc block; an element without record is an internal error.
void SetFormeLiaison(PorteeHdl portee, int32_t i, int8_t dx1, int8_t dy1, int16_t position, int16_t hauteur,
                     int8_t dx2, int8_t dy2);
void SetDecalageDebutLiaison(PorteeHdl portee, int32_t i, int8_t dx, int8_t dy);
void SetDecalageFinLiaison(PorteeHdl portee, int32_t i, int8_t dx, int8_t dy);
void SetCouleurLiaison(PorteeHdl portee, int32_t i, uint16_t couleur);
void SetEpaisseurLiaison(PorteeHdl portee, int32_t i, int8_t epaisseur);
void SetTraitLiaison(PorteeHdl portee, int32_t i, uint16_t valeur);
void SetTypeLiaison(PorteeHdl portee, int32_t i, uint32_t type);
int32_t GetEpaisseurLiaison(PorteeHdl portee, int32_t i);
int16_t GetHauteurLiaison(PorteeHdl portee, int32_t i);
// The style every new link takes.
void InitStyleLiaisonDefaut(PorteeHdl portee);
void GetStyleLiaisonDefaut(LiaisonCoulee *bloc);
void SetStyleLiaisonDefaut(const LiaisonCoulee *bloc);
void MemoriseStyleLiaison(LiaisonCoulee *bloc);
void AppliqueStyleLiaisonDefaut(PorteeHdl portee, int32_t i, int16_t genre);
// Questions about one arc or beam.
Boolean IsLiaisonTenuePossible(PorteeHdl portee, int32_t i, int32_t j);
Boolean IsLiaisonTenue(PorteeHdl portee, int32_t i);
int32_t GetDebutChaineLiaisonsTenues(PorteeHdl portee, int32_t i);
Boolean IsLiaisonTypee(PorteeHdl portee, int32_t i);
Boolean IsLiaisonTypeeAttributs(PorteeHdl portee, int32_t slot);
Boolean AccordDebuteTremolo(PorteeHdl portee, int32_t i);
Boolean AccordTermineTremolo(PorteeHdl portee, int32_t i);
// Two-note tremolos as playback asks: whether the chord of element i
// starts one, with the note value it alternates at (in ticks, from the
// larger beam count), the staff of the other chord and the link number;
// whether it ends one.
Boolean DebuteAlternance(PorteeHdl portee, int32_t i, int32_t *unite, int16_t *partenaire, int32_t *idLien);
Boolean TermineAlternance(PorteeHdl portee, int32_t i);

// ---- Beam chains -------------------------------------------------------

// The flags (beams) of a note value: duration in ticks, scaled by the
// tuplet byte when both its nibbles are at least 2. -3 a breve ... 0 a
// half or quarter, 1 an eighth ... 7 anything below a 256th.
int16_t ClasseValeurNote(int32_t duree, const uint8_t *nolet);
// Elements of the beam chain through element i (1 when none), its first
// and last elements and whether any element is a tuplet. Outputs may be
// null.
uint16_t ParcourtChaineLigatures(PorteeHdl portee, int32_t i, PorteeHdl *premierePortee, int32_t *premier,
                                 PorteeHdl *dernierePortee, int32_t *dernier, uint8_t *nolet);
// Relinks the chain through element i left to right when it is out of
// order; 1 when it did.
int32_t RetrieChaineLigatures(PorteeHdl portee, int32_t i);
// Beam counts of link a-b from the note values and the neighbouring links.
void CalculeComptesLigatures(PorteeHdl pa, int32_t a, PorteeHdl pb, int32_t b, int16_t *finPrecedent,
                             int16_t *positionPrecedent, int16_t *debut, int16_t *fin, int16_t *position,
                             int16_t *debutSuivant, int16_t *positionSuivant);
// Stores those counts in the blocks of the link starting at a and its
// neighbours.
void AjusteLigaturesLien(PorteeHdl portee, int32_t a);
// The stem ends of the first and last elements of the chain through
// element i; 0 when the chain has fewer than two elements or an end is
// missing.
int32_t ExtremitesChaineLiaisons(PorteeHdl portee, int32_t i, uint32_t dernierePiece, uint8_t tablature,
                                 uint8_t fenetre, int32_t *fx, int32_t *fy, int32_t *lx, int32_t *ly);
// Around one drawing pass: each chain met in it is put in order and walked
// once, then looked up by any of its elements.
void DebutPasseLigatures(void);
void FinPasseLigatures(void);
// Draws the link of a chain starting at element i between its three window
// points: the beam lines of both halves, the stems they carry (writing the
// start element's stem direction and length), and once per chain its
// tuplet brackets.
void DessineLienLigature(PorteeHdl portee, int32_t i, uint8_t tablature, LongPoint debut, LongPoint sommet,
                         LongPoint fin, PorteeHdl porteeFin, int32_t j);

// ---- Link hit test and hover handles ---------------------------------

// The element where the link under window point `point` of the staff
// starts, or -1. A handle hit returns at once (partie 1 start, 2 middle, 3
// end, its layout point in *poignee); a hit on the curve or beam line
// (partie 0, point (-1, -1)) keeps searching and the last one counts.
// Beams offer only their middle handle. *genre: 0 arc, 1 beam.
int32_t TesteClicLiaison(SDoc *doc, PorteeHdl portee, Point point, uint16_t *partie, LongPoint *poignee,
                         uint8_t *genre);
// Distance from p to the segment ab.
float DistancePointSegment(LongPoint p, LongPoint a, LongPoint b);
// Inverts the handles of every link whose box holds the layout position;
// 1 when there was one. Calling it twice shows and hides.
int32_t AffichePoigneesLiaisons(SDoc *doc, LongPoint souris, int16_t mode);
// From the mouse tracking: shows the handles under the resting mouse until
// it moves, a button goes down or a click or key waits in the queue.
void SuitSourisLiaisons(SDoc *doc, LongPoint souris);
// The mouse tracking's link step at window point `point` of the pane: in
// the link tool with a pending start, the rubber band to the mouse while
// it rests; in the selection and editing tools, the handles of the links
// under it. Nothing in the other tools.
void SuitSourisLiens(SDoc *pane, Point point);
// Inverts one or three 6 x 6 handle squares centred on window points.
void InversePoignee(Point p);
void InverseTroisPoignees(Point a, Point b, Point c);

// ---- The link tool -----------------------------------------------------

// One click of the two-click tool on element i: the first starts a pending
// link of `genre`, the second ends it (or, on the same element, drops it).
// Always 1.
int32_t ClicOutilLiaison(SDoc *doc, int32_t i, PorteeHdl portee, Point point, LongPoint position, int16_t genre);
// The rubber band from the pending start to the mouse (vertical in the low
// 16 bits, horizontal in the high 16 bits).
void DessineRetourOutilLiaison(SDoc *doc, int32_t souris);
// The rubber band drawn at window point `souris` while the mouse rests
// there, then taken off by redrawing the score under it.
void SuitSourisOutilLiaison(SDoc *doc, Point souris);
// Drops the start of a pending link and forgets it.
void AnnuleLienEnCours(void);
// Back to waiting for a first click; the pending start goes with the next
// rebuild.
void SuspendOutilLiaison(void);
// The pending link's window closes.
void FermetureFenetreOutilLiaison(SDoc *doc);
// The tool was put down: the pending window is redrawn.
void RafraichitFenetreOutilLiaison(void);

// ---- Joining repeated notes ----------------------------------------------

// Joins element i with a following note of the same pitch that starts
// within it, keeping the time steps of the list with placeholders. debut
// is the first member of i's chord; *nb the elements that may be looked at,
// updated; *etat (optional) 1 when a raw silence stopped the search, 2
// when a note of another pitch was passed, 0 on success. 1 when joined.
int32_t FusionneNoteSuivante(PorteeHdl portee, Handle elements, int32_t i, int32_t debut, int32_t *nb,
                             int16_t *etat);
// Joins every such pair from element a to element b, then updates the
// score and its links.
void FusionneNotesPlage(PorteeHdl portee, int32_t a, int32_t b);
