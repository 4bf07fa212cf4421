// Harmonica tablature: the nine built-in harmonica models and the custom
// model of a record, the note table that lists for every hole the pitch of
// each technique (blow, draw, bends, slide, valves, overblow, overdraw),
// the hole and technique of every note of a staff, the palette link and
// the pitch a click enters. An element keeps its hole index in its
// tablature position byte (255 none) and its technique code in the low
// four bits of its code byte (bit 0 blow, bits 1 to 3 the level: 0
// natural, 1 to 6 bend depth, 7 over), its rank from the top of its chord
// in the high four bits.
//
// The record's harmonica block: `modele` the model id (-1 custom),
// `valeur1` the base note, `valeur2` the breath-mark style, `valeur3` the
// line layout; `options` bends allowed, overblows allowed, unplayable
// notes marked, lines drawn, band order, circled slide marks, follow
// neighbours; `reserve` beat ticks. The custom model: `nomModele`,
// `valeursModele` hole count, slide, first numbered hole and valve table
// present; `trous` blow, draw, slide blow and slide draw notes; `rangees`
// the five valve levels. The record's `marqueurHarmonica` copies the
// model's slide field at every assignment. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TypesPortees.h"
#include "TablaturePortee.h"
#include "TeloTypes.h"

#include <cstddef>

enum {
    kNbModelesHarmonica = 9,
    kNbCodesHarmonica = 16,
    kModeleHarmonicaPerso = -1,
    kTrouHarmonicaAucun = 255,
    kOptionBends = 0,
    kOptionOverblows = 1,
    kOptionMarqueInjouables = 2,
    kOptionLignesHarmonica = 3,
    kOptionOrdreBandes = 4,
    kOptionCerclesCoulisse = 5,
    kOptionSuitVoisines = 6
};

struct EltPortee;
struct LongRect;

struct ModeleHarmonica {
    int32_t id;
    uint16_t reference;        // the pitch the note arrays are written for
    uint16_t baseDefaut;
    char nomFr[32];
    char nomGb[32];
    uint16_t nbTrous;          // 1 to 20
    uint16_t coulisse;         // a chromatic (slide) harmonica
    uint8_t bends;             // replaced by the staff's options when used
    uint8_t overblows;
    uint8_t souffle[kNbTrousHarmonica];
    uint8_t aspire[kNbTrousHarmonica];
    uint8_t coulisseSouffle[kNbTrousHarmonica];
    uint8_t coulisseAspire[kNbTrousHarmonica];
    uint8_t premierTrou;       // 1-based hole labelled "1"; 0 plain numbering
    uint8_t valves;            // the valve levels are used
    uint8_t notesValves[5][kNbTrousHarmonica];
};

struct TableNotesHarmonica {
    ModeleHarmonica modele;
    uint8_t notes[kNbCodesHarmonica][kNbTrousHarmonica];
};

// The built-in model of menu position k (0 to 8), null beyond.
const ModeleHarmonica *GetModeleHarmonica(int32_t k);
// The menu position of the built-in model with that id, -1 when none.
int32_t ChercheModeleHarmonica(int32_t id);
// The model of `id` for the staff: the custom model unchanged, or the
// built-in one transposed to the staff's base note; the bends and
// overblows bytes from the staff's options unless the model has a slide or
// valves. False when the id names no model or no record applies.
Boolean CalculeModeleHarmonica(int32_t id, PorteeHdl portee, ModeleHarmonica *modele);
Boolean CalculeTableNotesHarmonica(int32_t id, PorteeHdl portee, TableNotesHarmonica *table);
// Slot 23: the pitch of a hole and code, -1 for none.
int32_t GetHauteurHarmonica(PorteeHdl portee, int32_t code, int32_t trou, int32_t index);
// Slot 24: the first code holding the pitch, on its lowest hole; 255 both
// when none.
void ChercheDoigteHarmonica(PorteeHdl portee, int32_t hauteur, int8_t *code, int8_t *trou);
// The label of a hole (0-based): its number, the holes before a custom
// model's first numbered hole with a "'".
void FormateTrouHarmonica(PorteeHdl portee, int32_t trou, char *texte, size_t taille);
// Slot 27: on a tablature staff, different holes of one breath.
Boolean EstCompatibleHarmonica(PorteeHdl portee, int32_t trou1, int32_t code1, int32_t trou2, int32_t code2);
// Slot 8: every note not placed by hand gets its hole and technique.
void CalculeTablatureHarmonica(PorteeHdl portee);
// The pitch a click enters with the palette's hole, breath and level; -2
// when the model is unknown or the hole beyond 20.
int32_t HauteurClicHarmonica(PorteeHdl portee);
// Slot 10: the same for a click at a layout point (its y in the high 32
// bits): with separate blow and draw lines the band clicked sets the
// palette's breath first. The element takes the pitch.
int32_t PositionDeClicHarmonica(PorteeHdl portee, int64_t point, EltPortee *element);

// The routine table of a harmonica record (besides the installer's own).
void InstalleRoutinesHarmonica(PorteeHdl portee);

// --- Drawing --------------------------------------------------------------

// The bands of a staff, screen units: A the area's edge, B the blow line,
// C the draw line, D the label line; the direction +1 when the bands run
// down from the area's top, -1 when they run up to its bottom.
struct BandesHarmonica {
    float a, b, c, d;
    int32_t sens;
};
// `souffle` chooses the label line of style 4 (blow or draw band).
void GeometrieBandesHarmonica(PorteeHdl portee, Boolean souffle, BandesHarmonica *bandes);
// The same in screen or layout units.
void GeometrieBandesHarmonicaUnites(PorteeHdl portee, Boolean souffle, Boolean miseEnPage, BandesHarmonica *bandes);
// Slots 6 and 7: spacing (the numbers' size + 4) and 3 spacings of bands.
void CalculeMetriquesHarmonica(PorteeHdl portee);
int32_t GetHauteurBandesHarmonica(PorteeHdl portee, int32_t option);
// Slot 2: the band lines, in grey, when the record draws its lines.
void DessineLignesHarmonica(PorteeHdl portee, const Rect *segment, const Rect *maj, int16_t yPremiereLigne,
                            uint8_t debutSysteme);
// A breath mark at (x, y) (y its baseline): style 0 "+" or "-", 1 an arrow,
// 2 and 3 triangles (outlined or filled by breath), 4 bend strokes only;
// `niveau` 1 to 6 bend strokes, 7 an oval for the overblow; the slide a
// bar at the right.
void DessineSymboleHarmonica(int32_t style, float taille, Boolean souffle, Boolean coulisse, int32_t niveau,
                             Boolean miroir, Boolean demi, int16_t x, int16_t y);
// Slot 4: a note's hole label on the label line (one spacing further per
// rank in its chord) and, for the chord's top note, its breath mark; "?"
// for a note without hole when unplayable notes are marked, else nothing.
int32_t DessineElementHarmonica(PorteeHdl portee, int16_t x, int16_t xMesure, int32_t i, void *element,
                                int16_t attributs);
// Slot 11: the label line of a note (screen units); the area's middle for
// what is not a note.
int32_t GetYElementHarmonica(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element, uint8_t *affichage);
// Slot 12: the same in layout units; with separate blow and draw lines a
// note takes its side's line.
int32_t GetYElementLayoutHarmonica(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element,
                                   uint8_t *affichage);
// Slots 21 and 22: the bands' area in layout and screen units.
void GetRectZoneHarmonica(PorteeHdl portee, LongRect *rect);
void GetRectCadreHarmonica(PorteeHdl portee, Rect *rect);

// Slot 0: the band names of list 1042 at the staff's start and the time
// signature; slot 3: bar lines over the bands when the lines are drawn.
void DessineEnteteHarmonica(PorteeHdl portee, const Rect *segment, uint32_t t, int16_t yPremiereLigne,
                            uint8_t chiffrage);
void DessineBarreHarmonica(PorteeHdl portee, int16_t mesure, int16_t x, int16_t y1, int16_t y2);

// Slot 9: the pop-up menu of element `indice` (the staff's own list) or of
// the note being entered, `element`; true for a hole chosen without a note.
Boolean MenuNoteHarmonica(PorteeHdl portee, int64_t point, uint32_t indice, uint8_t commande, void *element);

// Slot 26: a mark's anchor around the note's hole label (see the fretted
// placement), screen or layout units.
struct MarqueElement;
int32_t PlaceMarqueHarmonica(uint8_t ecran, PorteeHdl portee, const EltPortee *element, const MarqueElement *marque,
                             int32_t *x, int32_t *y);

// Slot 14: the palette's hole label at the mouse with the mark of the
// palette's breath and level; a rest's symbol.
int32_t DessineCurseurHarmonica(PorteeHdl portee, Point souris, void *element, uint8_t silence);

// The hole and code an ornament note of pitch `hauteur` takes on a note
// of `code` in hole `trou`: the hole nearest the note's that holds the
// pitch, tried technique by technique (the note's own, its side with and
// without the slide, the other side bent or with the slide, the other
// side natural, then a plain model's other side a semitone or a tone
// higher, a slide model's other side with the other slide state); false,
// -1 and 255, when none holds it.
Boolean TrouOrnementHarmonica(const TableNotesHarmonica *table, int32_t hauteur, uint8_t code, int32_t trou,
                              int32_t *trouOrnement, uint8_t *codeOrnement);
// Slot 25: the labels of a note's ornament notes with their half-size
// breath marks, those played before it ending at x (the note label's
// left), those after it from xApres; a slur under them and the note's
// label. 1 when something was drawn.
int32_t DessineOrnementHarmonica(PorteeHdl portee, int16_t x, int16_t xApres, int32_t i, EltPortee *element);
// Slot 5, after a bar's start (`rect` from the bar's notes start): with
// beat ticks on, a tick 4 units long over the blow line (the draw line
// when the bands run upward) at each beat of the bar.
void DessineTempsHarmonica(PorteeHdl portee, const Rect *rect, int16_t mesure);
// Slot 20: a note's box in layout units: 4 units left of its x to 8
// units right, from the bands' edge to its label (one spacing per rank
// for the chord's lower notes); other elements as on a standard staff.
int32_t GetRectElementHarmonica(PorteeHdl portee, int32_t i, LongRect *rect);

// --- Settings dialog ------------------------------------------------------

// Slot 15: dialog 1081 over the staff's harmonica record; true when
// confirmed or when the tablature was removed. Cancel leaves the record as
// the dialog found it.
struct SDoc;
Boolean DialogueReglagesHarmonica(SDoc *doc, PorteeHdl portee, Boolean annulation);
// The dialog's values into the record (the base note aside); `apercu`, the
// preview model, gives the record its slide byte.
void LitReglagesHarmonica(DialogPtr d, const ModeleHarmonica *apercu, TablaturePortee *t, TypePortee type);
// The bands of a staff's harmonica record moved under the staff's own
// lines when they would start above its bottom line (a record made on a
// staff of notes): the labels then stand under the notes.
void PlaceBandesSousPortee(PorteeHdl portee);
// How far, screen units, a harmonica staff's labels reach past the label
// band, away from the bands: one spacing per chord rank below the top
// note (its largest chord) and the extra offset; 0 for another family.
int32_t DepassementLibellesHarmonica(PorteeHdl portee);
// The preview of breath-mark style item - 13 in items 13 to 16.
void DessineStylesHarmonica(DialogPtr d, int16_t item);
