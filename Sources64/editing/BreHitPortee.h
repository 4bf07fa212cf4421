// The per-staff hit test of a score window: from the edit mode and what
// lies under the point, the part kind a click on a staff gets, plus the
// hit tests of the staff-icon and staff-name columns. The object probes
// run through a table so that each kind of object answers for itself.
// Nothing here changes the score. Main thread only.
#pragma once

#include "BreDocument.h"
#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// What a click hit, filled by the score hit test and read by the tools.
struct ResultatClic {
    uint32_t genre;             // part kind, 0..165
    LongPoint position;         // layout units
    Point pointFenetre;
    PorteeHdl portee;
    int16_t indexPage;          // -1
    int16_t indexObjet;         // bar group, header row, per-staff bar record, bar under a band
    int16_t sousIndex;          // item of a per-staff bar record, mark of an element
    int16_t typeMarque;         // kinds 44 and 67: the mark type 1..6
    int32_t element;            // -1 none
    int32_t element2;           // kind 73: the other end of the beam
    int16_t detailElement;      // kind 79: the small note
    uint8_t partieElement;
    int16_t indexObjetAttache;  // kinds 124..152
    uint32_t etatObjetAttache;
    int16_t indexRenvoi;        // kinds 64, 65
    uint8_t ligneRenvoi;        // kind 64: the mark's bar line, not its text
    LongRect rectRenvoi;
    int32_t elementLien;        // kinds 37..39: where the link starts
    int16_t partiePoignee;      // slur or graphic object handle, negative none
    uint8_t genreLien;
    int16_t detailCurseur;
    int16_t partieGroupe;
    int16_t mesure;             // the bar under the point
    LongRect rectObjet;         // text lines and page objects: the hit rectangle
    int16_t aideTexte;          // kind 74: the help-line string number
    uint8_t objetPageFixe;      // kinds 148..152: the page object does not move
};

// The object probes. Each answers 0 for nothing, else 1 for the object's
// body and 2 for a handle (resize handle, slur end point) unless noted,
// and records what it found in the hit record.
enum SondeClicPortee {
    kSondeCourbe,         // the staff's parameter curve: 0, 1 or 2
    kSondePoigneeLiaison, // one of a slur's three handles
    kSondeLiaison,        // a slur: 1 on its curve, 2 on a handle
    kSondeObjetMesure,    // a bar-record object of the staff
    kSondeMarqueElement,  // an articulation or ornament; 2 its resize handle
    kSondeHampe,          // a stem; 2 when a kind-0 link starts and ends at its element
    kSondeAlteration,
    kSondePetiteNote,
    kSondeElement,        // the element drawn under the point
    kSondeItemMesurePortee,
    kSondePoutre,
    kSondeSymboleMobile,
    kSondeRenvoi,
    kSondeLignesTexte,    // either text line's rectangle; 2 the page-view corner box
    kSondeTexteLigne1,    // the staff's first text line
    kSondeNomsAccords,    // the second text line (chord names)
    kSondeBlocTexte,
    kSondeDiagramme,
    kSondeObjetGraphique,
    kSondeNuance,
    kSondeMarqueEffet,
    kSondeMarqueMesure1,
    kSondeMarqueMesure2,
    kSondeMarqueMesure3,
    kSondeObjetPortee,    // a staff object an erase click removes
    kSondeElementDessine, // the element whose drawn extent holds the point
    kNbSondesClic
};
typedef int16_t (*SondeClic)(SDoc *doc, PorteeHdl portee, ResultatClic *resultat);
SondeClic GetSondeClic(int16_t sonde);
// Replaces one probe; null restores the built-in one.
void SetSondeClic(int16_t sonde, SondeClic sonde_);

void TesteClicContenuPortee(SDoc *doc, ResultatClic *resultat, PorteeHdl portee, int16_t mesure, Point point,
                            LongPoint position);
// The same test for a staff asked about a point beyond it (the nearest
// staff above or below a click): the same answer, without running the
// element tests that the staff's elements cannot reach from where they
// stand (heads, ledger lines, rests, stems, beams, accidentals; marks when
// no element has any). The reach is kept per staff until the score's next
// edit or layout change.
void TesteClicContenuPorteeVoisine(SDoc *doc, ResultatClic *resultat, PorteeHdl portee, int16_t mesure, Point point,
                                   LongPoint position);
Boolean TesteColonneIconesPortee(SDoc *doc, Point point, LongPoint position, PorteeHdl *portee, int16_t *mesure);
Boolean TesteColonneNomsPortee(SDoc *doc, Point point, LongPoint position, PorteeHdl *portee, int16_t *mesure);
Boolean EstClicDeplacementPortee(SDoc *doc, Point point, LongPoint position);
// Whether the hit test is done with a kind: the score hit test stops at
// the first staff that gives one.
Boolean EstGenreClicDecisif(const ResultatClic *resultat);
