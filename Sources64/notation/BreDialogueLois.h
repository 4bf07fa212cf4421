// The rules editor: the modal dialog that edits the interpretation rules of
// one staff. The fields show a copy of the selected rule (the current
// rule), stored back after every event; the table as it was at opening is
// what Cancel restores and what OK compares the notes with. Main thread
// only; one editor at a time.
#pragma once

#include "TeloTypes.h"
#include "Dialogs.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kDialogueLois = 1096,
    kItemLoiOK = 1,
    kItemLoiAnnuler = 2,
    kItemLoiKit = 3,
    kItemLoiSauve = 4,
    kItemLoiCharge = 5,
    kItemLoiListe = 6,
    kItemLoiInutiles = 7,
    kItemLoiSupprime = 8,
    kItemLoiNouvelle = 9,
    kItemLoiNom = 10,
    kItemLoiAffichage = 11,
    kItemLoiCumulative = 12,
    kItemLoiToutesTetes = 13,
    kItemLoiApercuTete = 14,
    kItemLoiTete = 15,
    kItemLoiToutesHauteurs = 16,
    kItemLoiToutesOctaves = 17,
    kItemLoiRelatifTonalite = 18,
    kItemLoiTestAlteration = 19,
    kItemLoiRelatif = 20,
    kItemLoiPortee = 21,
    kItemLoiHauteur = 22,
    kItemLoiToutesCouleurs = 23,
    kItemLoiCouleur = 24,
    kItemLoiToutesVelocites = 25,
    kItemLoiVelocite1 = 26, // in min, in max, out min, out max: 26 to 29
    kItemLoiInstrumentPortee = 30,
    kItemLoiInstrument = 31,
    kItemLoiModele = 32,
    kItemLoiReference = 33,
    kItemLoiDrapeau = 34,
    kItemLoiToutesMarques = 35,
    kItemLoiMarque = 36,
    kItemLoiConsomme = 37,
    kItemLoiConsommeTexte = 38,
    kItemLoiCadre1 = 39,
    kItemLoiCadre2 = 40,
    kItemLoiTaille = 41,
    kItemLoiEntete1 = 42, // column headers 42 to 48
    kNbColonnesLoi = 7,
    kCouleurLoiDoublon = 205,
    kListeAffichageLois = 1079,
    kListeChoixInstrumentLoi = 1034,
    kChaineLoiCouleurZero = 257,
    kChaineLoiInstrumentPortee = 453,
    kChaineLoiToutesOctaves = 454,
    kChaineLoiRelative = 474,
    kChaineLoiPourToutes = 496,
    kChaineLoiSansInstrument = 526,
    kIconeLoiCumulative = 97
};

// Runs the editor on the staff's rules; returns when the dialog closes.
void DialogueLois(SDoc *doc, PorteeHdl portee);
// The instrument choice of a rule, from the staff dialog: runs the
// instrument chooser on `montree` from the rule's instrument, stores the
// result as the rule's instrument and returns it.
int16_t ChoisitInstrumentLoi(PorteeHdl portee, PorteeHdl montree, int16_t loi);
// The instrument of percussion line `ligne` of staff `source`, chosen on
// `portee` (the staff that plays the line) from the line's own: a line
// that played the source's instrument takes the chosen one as its own; a
// negative line is the catch-all, whose instrument is the source's.
// Returns the line's instrument afterwards, -1 without such a line.
int16_t ChoisitInstrumentLigne(PorteeHdl source, PorteeHdl portee, int16_t ligne);
// The selected rule into the current rule and the fields.
void InjecteLoi(void);
// The text fields into the current rule, and the current rule into the
// selected rule of the table.
void SauveLoiCourante(void);
// One row of the list, its background already erased.
void DessineLigneLoi(DialogPtr dialogue, const Rect *rect, int16_t loi);
// Whether another rule of the staff catches the same notes as rule `loi`
// (its row is then drawn in colour 205).
Boolean LoiEnDouble(PorteeHdl portee, int16_t loi);
