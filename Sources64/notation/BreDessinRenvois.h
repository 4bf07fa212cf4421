// How jump and repeat marks show on a staff: the bar line a mark supplies,
// its text with the "$" markup (pass lists, numbers, ordinal suffixes,
// segno and coda signs, volta hooks), the two rectangles that are also its
// hit areas, the volta brackets over the bars between a volta start and
// its end, and the stacking of the texts that share a bar line. Staff
// drawing calls in at each bar line and after a staff's contents; the mark
// drag tool (DeplaceRenvoiSouris) lives here too. Main thread only.
#pragma once

#include <vector>

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct Renvoi;
struct SDoc;

// Draws the mark's text at the pen (dessine true) or measures it; the
// width in pixels at the current resolution. taille is the staff's size,
// the size the music-font signs start at. With a score the resolution is
// the score's for the call. An empty text gives 0.
int32_t DessineTexteRenvoi(PartitionHdl partition, PorteeHdl portee, const Renvoi *renvoi, int16_t taille,
                           Boolean dessine, Boolean lignesVolta);
// The line and text rectangles of a mark, relative to its bar's x and the
// staff's top line: lengths at the current resolution (resolution true) or
// at the staff size. A placement-3 mark's text is right aligned on request.
void CalculeRectsRenvoi(Boolean resolution, Boolean aligneDroite, PartitionHdl partition, PorteeHdl portee,
                        const Renvoi *renvoi, LongRect *ligne, LongRect *texte);
void GetRectsRenvoi(PartitionHdl partition, PorteeHdl portee, const Renvoi *renvoi, Rect *ligne, Rect *texte);
// The two rectangles of mark `index` on a staff of a document's window, in
// window coordinates (empty when the mark or the staff is not there).
void GetRectsRenvoiMesure(SDoc *doc, PorteeHdl portee, int16_t index, LongRect *ligne, LongRect *texte);
// The text rectangle in window coordinates for a staff drawn with its bars
// at layout x + x0; every side clamped to -32000..32000.
void GetRectTexteRenvoiPortee(PartitionHdl partition, PorteeHdl portee, int32_t x0, const Renvoi *renvoi,
                              int16_t mesure, Rect *rect);
// The window y the rectangles of a staff are relative to: its bottom line
// (a bar line runs from a third of the staff size above it down to it, a
// text's baseline stands five line spaces above it); on a tablature that
// shows the tablature alone, the tablature's top line.
int32_t GetHautRenvoisPortee(PorteeHdl portee);
// The window y that the texts and volta brackets of the score's marks reach
// above the staff (its top line when it shows none): staff drawing lets
// them out of the staff's band up to there.
int32_t GetHautTextesRenvoisPortee(PartitionHdl partition, PorteeHdl portee);

// One mark: in staff drawing both rectangles move by (x, y); otherwise the
// line rectangle's corner goes to (x, y). Equal line top and bottom take
// the line rectangle's own extent.
void DessineRenvoi(PartitionHdl partition, PorteeHdl portee, const Renvoi *renvoi, Boolean dansPortee, int32_t x,
                   int32_t y, float hautLigne, float basLigne);
// The marks of the bar line before `mesure` (only the bar's own start
// marks with debutSeulement) at window x, y = the staff's top line; true
// when one supplied a bar line. *barre, when given, says whether the plain
// line is covered (not for kinds 5 and 6 of a mark at a bar start).
Boolean DessineRenvoisMesure(PartitionHdl partition, PorteeHdl portee, int16_t mesure, Boolean debutSeulement,
                             uint8_t *barre, int16_t x, int16_t y);
Boolean PorteeAfficheRenvois(PartitionHdl partition, PorteeHdl portee);
// The volta brackets whose bars fall between two tick times; bars are at
// layout x + origine - decalage.
void DessineVoltasPortee(PorteeHdl portee, int32_t origine, int32_t decalage, uint32_t debut, uint32_t fin);
// The top of the highest volta bracket the staff draws over the bars of
// [debut, fin], its pen included, window y; false when it draws none.
Boolean HautVoltasPortee(PorteeHdl portee, uint32_t debut, uint32_t fin, int32_t *haut);
void DessineCrochetVolta(PorteeHdl portee, int32_t origine, int32_t decalage, int16_t debut, int16_t fin);

// Width in points of the bar lines the marks at the start of a bar need.
int32_t GetLargeurBarreRenvois(PartitionHdl partition, int16_t mesure);

// While one is alive, the bar-line styles of the marks at each bar's start
// of a score, found by bar: GetLargeurBarreRenvois reads them there rather
// than through every mark, so that a layout costs the bars plus the marks
// instead of their product; the marks a bar draws and the rise of their
// texts are found there too. A layout holds one over its passes, a page
// drawing or an export over its pages; the index stands aside by itself if
// the score's marks are added or removed.
struct IndexRenvoisMesures {
    explicit IndexRenvoisMesures(PartitionHdl partition);
    ~IndexRenvoisMesures();
    IndexRenvoisMesures(const IndexRenvoisMesures &) = delete;
    IndexRenvoisMesures &operator=(const IndexRenvoisMesures &) = delete;

    PartitionHdl partition;
    Handle renvois;
    int16_t nbRenvois;
    // Styles of bar b's marks: styles[premier[b]] .. styles[premier[b + 1]].
    std::vector<int32_t> premier;
    std::vector<uint32_t> styles;
    // The marks of bar b (by their bar), and those standing on bar line b
    // (a bar's end is the next bar's line), in the score's order:
    // marques[debuts[b]] .. marques[debuts[b + 1]], and likewise by line.
    std::vector<int32_t> debuts, marques, debutsLignes, marquesLignes;
    // The rise of the marks' texts over a staff, found once a staff and
    // resolution.
    struct Haut {
        PorteeHdl portee;
        int16_t resolution;
        int32_t valeur;
    };
    std::vector<Haut> hauts;
    // The voltas' start and end marks, in the score's order; when they
    // stand in the order of their bars (voltasRangees), the bars of the
    // start marks and of the end marks, rising, and for each place in the
    // list (its end included) the last start mark before it (-1: none).
    std::vector<int16_t> voltas;
    bool voltasRangees;
    std::vector<int32_t> barresDebutsVoltas, barresFinsVoltas, debutAvant;
    IndexRenvoisMesures *precedent;

  private:
    void RangeParMesure(Boolean parLigne, std::vector<int32_t> *debut, std::vector<int32_t> *liste);
};
// Whether an index of the score's marks is alive and still fits them.
Boolean IndexRenvoisMesuresActif(PartitionHdl partition);
// Restacks the texts at the bar line of mark `index`.
void EmpileRenvoisMesure(PartitionHdl partition, int16_t index);

// The mark drag tool: holding on the bar line moves the mark to another
// bar, holding on its text moves the text (the mark following the bar
// under the mouse). modifieurs: 1 Option, 2 Shift. Always 1.
int16_t DeplaceRenvoiSouris(SDoc *doc, PorteeHdl portee, int16_t index, LongPoint position, uint8_t ligne,
                            const LongRect *rect, int16_t modifieurs);
