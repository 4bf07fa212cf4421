// The graphic setup: the engraving constants that drawing and layout read
// for every score (line thicknesses, symbol distances, slur shape, two chord
// text styles, engraving switches, colour indices). One record type in four
// places: the application default (filled from "GraphicSetup.cfg"), one copy
// in every score, one in every score view, and the current copy that the
// drawing code reads. Main thread only, like the current file.
#pragma once

#include "BreStyleTexte.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

// Lengths are layout units at 72 per inch; thicknesses are quarter layout
// units (1/288 inch). Groups keep their values in the order their readers
// name them (1st, 2nd ...).
#pragma pack(push, 2)
struct ReglagesGraphiques {
    uint8_t Initialise;                // 1 in every filled or read record
    uint8_t octetReserve;              // kept in files
    uint8_t IsAlterationSurToutOctave; // an accidental holds in every octave of the bar
    uint8_t AncienSoupir;              // old-style quarter rest
    uint8_t OptionOrthographe;         // spelling of chromatic pitches
    uint8_t optionReservee;            // kept in files
    int16_t ReglagesTetes[3];
    int16_t ReglagesSymboles[6];
    int16_t ReglagesMesures[7];        // [1] is EpaisseurBarreMesure (vertical)
    int16_t ReglagesPortees[7];
    int16_t ReglagesNotes[7];          // [1] is EpaisseurTige (vertical)
    int16_t ReglagesNumeroCase[6];
    StyleTexte StyleNumeroCase;        // font 0: no style stored
    int16_t ReglagesNumero[5];
    StyleTexte StyleNumero;            // font 0: no style stored
    int16_t ReglagesLignes[4];
    int16_t ReglagesParoles[7];
    int16_t ReglagesTablature[4];
    int16_t ReglagesLiaisons[2][8];    // above the notes, below the notes
    int16_t ReglagesEffets[2];
    int16_t FormeLiaison[3];
    int16_t ReglagesAccords[7];
    StyleTexte StyleAccords;
    int16_t ReglagesTempo[2];
    int16_t ReglagesGroupes[4];
    int16_t ReglagesSoufflets[2];      // [0] hairpin thickness (none drawn below 1)
    uint8_t OptionSoufflets;           // the hairpin switch of the dynamics drawing
    uint8_t JoindreParties;
    uint8_t ExtendParts;
    uint8_t OptionBatterie;
    int16_t ReglagesBatterie[4];
    StyleTexte StyleAccordsSecond;
    uint8_t AfficheAmbitus;            // draw the pitch range at the start of a staff
    int32_t StyleTraitAmbitus;         // slur line style of the range arc; fits in 16 bits
    int16_t ReglagesAmbitus[3];
    int16_t CouleursReglages[8];       // colour table indices, each below 256
};
#pragma pack(pop)
static_assert(sizeof(ReglagesGraphiques) == 286, "the graphic setup record is 286 bytes");

extern ReglagesGraphiques ReglagesGraphiquesDefaut;
extern ReglagesGraphiques ReglagesGraphiquesCourants;

// Clears the record, then writes the factory values.
void InitReglagesGraphiques(ReglagesGraphiques *reglages);

// The block through the current file in the layout of the write version.
Boolean EcritReglagesGraphiques(const ReglagesGraphiques *reglages);
// Reads the block of the read version into an initialised record: fields
// the version does not carry, and values the read rules refuse, keep what
// the record held. Check DonneesEpuisees for a block that ended early.
Boolean LitReglagesGraphiques(ReglagesGraphiques *reglages);

// "GraphicSetup.cfg" in the user settings folder: the version then the
// block. Reading fills ReglagesGraphiquesDefaut with the factory values and
// then, when the file opens and reads whole, with its block. Writing goes
// to a new file beside it renamed over it; false when it could not be
// written (an alert tells the user).
void LitFichierReglagesGraphiques(void);
Boolean EcritFichierReglagesGraphiques(void);

// The default into a score's record (new scores, scores from models); the
// default is filled with the factory values first if nothing filled it yet.
void CopieReglagesDefautDansPartition(ReglagesGraphiques *reglages);
// The score's record into the current copy, with the minimum printed
// thicknesses applied in the view modes 2 and 3.
void CopieReglagesGraphiques(PartitionHdl partition);
// Raises the current copy's thicknesses to the minimum printed ones.
void AppliqueEpaisseursMinimales(void);
