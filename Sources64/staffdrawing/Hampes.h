// Stems, flags, beams and tuplet brackets of the stem queue. The chord
// drawing queues one record per figure piece; these routines lay out and draw
// a range of the queue once its beam group is complete, collect the tuplet
// runs they meet into the tuplet list, and draw tuplet numbers and brackets.
// Coordinates are screen floats of the current port, y growing downwards.
// Main thread only: the beam run, the bounding box and the tuplet list are
// process-wide; the grace-note drawing saves and restores what it uses.
#pragma once

#include "SCLEGRAF.h"

struct TablaturePortee;

// The stem code of element i that the tie shapes read: 0 when it has no
// stem (out of range, a rest, a whole note or longer), 1 stem up, 2 stem down.
int16_t GetCodeSensHampe(PorteeHdl portee, int32_t i);

// The stem bounding box: grown by every stem drawn or measured, reset by its
// readers (largest values to -999999, smallest to 999999).
extern float HampeXMax, HampeXMin, HampeYMax, HampeYMin;
void ReinitBoiteHampes(void);

// Beam subdivision set by the chord drawing for the group being drawn: mode
// 0 none or 1..4, the subdivision level (beam count of the subdivision
// value) and the group's smallest flag count.
extern uint8_t ModeSubdivisionBarres;
extern int16_t NiveauSubdivisionBarres;
extern int16_t MinCrochetsGroupe;
// The level of a subdivision value in ticks: 7 below 630 ... 1 below 40320, else 0.
int16_t GetNiveauSubdivision(int32_t valeur);

// Set by the staff content drawing before stems are drawn: the straight-flag
// stroke thickness (quarter points), and the beam thickness and gap of the
// staff being drawn (quarter units).
extern float EpaisseurCrochetsDroits;
extern int16_t EpaisseurBarres;
extern int16_t EcartBarres;
// Takes the three values above from a staff's settings.
void PrepareBarresPortee(PorteeHdl portee);

// Flag codes beyond the plain counts: long-value marks (one, two, three
// oblique strokes) and a stemless tuplet note.
enum {
    kCodeValeurLongue1 = -998,
    kCodeValeurLongue2 = -999,
    kCodeValeurLongue3 = -1000,
    kCodeNoletSansCrochet = -997,
    kPasDeBarre = -2,          // beam count of a side without beam
    kCrochetsSilence = -20     // flag count of rests and other non-notes
};

// Flag code of queued record i; valeursLongues marks long values (tablature
// rhythm stems).
int16_t GetNbCrochetsHampe(int32_t i, uint8_t valeursLongues);
// Beam counts on the left and right of stem i in the group premier..dernier.
void GetNbBarresHampe(int32_t premier, int32_t dernier, int32_t i, uint8_t valeursLongues, int16_t *gauche,
                      int16_t *droite);

// One stem with its flags. With dessine = 0 the record is only adjusted and
// the bounding box grown. k is the stem pen width in pixels.
void DessineHampeQueue(PorteeHdl portee, int32_t i, uint8_t dessine, const TablaturePortee *tab);
void DessineHampeDescendante(PorteeHdl portee, int32_t i, uint8_t dessine, const TablaturePortee *tab, float k);
void DessineHampeMontante(PorteeHdl portee, int32_t i, uint8_t dessine, const TablaturePortee *tab, float k);
// n straight flags drawn as strokes from (x, y), each next one higher (down
// stems) or lower (up stems) by the record's flag spacing.
void DessineCrochetsDroitsDescendants(PorteeHdl portee, const FicheHampe *fiche, float x, float y, int16_t n);
void DessineCrochetsDroitsMontants(PorteeHdl portee, const FicheHampe *fiche, float x, float y, int16_t n);

// Lays out and draws the queued records premier..dernier: stems, beams, and,
// when dessine is set, collects their tuplet runs into ListeNolets.
void DessineGroupeHampes(PorteeHdl portee, int32_t premier, int32_t dernier, uint8_t dessine,
                         const TablaturePortee *tab);
// One beam segment into the pending beam run; count -1 (65535) extends the
// run without changing its count.
void AjouteSegmentBarres(int16_t nb, uint8_t sens, uint8_t dessine, float x1, float y1, float x2, float y2);
// A stack of n beams (n = 0: one hairline); the stack's total height.
float DessineBarresCrochets(int16_t n, uint8_t sens, int16_t epaisseur, int16_t ecart, float x1, float y1, float x2,
                            float y2);
// Sets the pen from the stem thickness and a width in quarter units (2 with
// the flag); reports the pen height and a quarter of the scaled size.
void AppliquePlumeHampe(Boolean drapeau, float *hauteurPlume, float *quart, int16_t largeur, int16_t taille);

// The tuplet list: one entry per queued record of a tuplet run (tag 'tpll',
// created on first use).
struct EntreeNolet {
    uint8_t pris;
    uint8_t premier;       // first record of its run
    uint8_t lie;
    int16_t largeurTete;
    uint8_t cote;          // number and bracket on the side of the heads
    int16_t decalageCrochet; // hook length, 5 for a curved bracket
    uint8_t epaisseurCourbe; // percent
    FicheHampe fiche;
};
extern Handle ListeNolets;
extern int32_t NbNolets;
void LibereListeNolets(void);

// Tuplet number and bracket of the queued records premier..dernier.
void DessineNoletHampes(Boolean garderX, float xExtra, int32_t premier, int32_t dernier, Boolean autreCote,
                        float decalageY);
void DessineCrochetNolet(Boolean garderX, Boolean dessous, float xExtra, const Nolet *nolet, float x1, float y1,
                         float x2, float y2);
// The tuplet number (or ratio) anchored at x on baseline y; its width, and
// its rectangle when asked. Nothing for a descriptor without count or with
// the no-number flag.
int32_t DessineChiffreNolet(const Nolet *nolet, Rect *rect, float x, float y);

// Tuplet descriptor bytes: flags and the drawing fields after the ratio.
enum {
    kNoletRapportMontre = 0x01,
    kNoletCrochet = 0x02,
    kNoletCourbe = 0x04,
    kNoletLigneContinue = 0x08,
    kNoletSansChiffre = 0x08,
    kNoletAutreCote = 0x20,
    kNoletDecalageX = 0,       // indexes into Nolet.dessin
    kNoletDecalageY = 1,
    kNoletLongueurCrochet = 2,
    kNoletEpaisseurCourbe = 3,
    kNoletDecalageChiffre = 4,
    kNoletCoteEcrit = 5,
    kNoletPremier = 6,
    kNoletDernier = 7
};
