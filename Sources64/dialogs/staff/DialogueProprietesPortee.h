// The staff properties dialog (1005) and the one entry that opens the
// settings of a staff, whatever its kind. The dialog edits the staff in
// place: Apply stores the settings at once inside an undo unit that the
// first Apply opens and Cancel takes back; OK stores them for good. The
// layer flags and the note display mode are written as soon as they are
// chosen, and so are the sub-dialogs' settings: when Cancel leaves such a
// change in the score, the document is marked modified. Modal, main
// thread, not re-entrant: the open dialog's values live in this module.
//
// Where the settings live in the staff record: the names `nom` and `nom2`
// with `styleNom` and `styleNom2`; their position and alignment codes in
// `octetsNom2[0]` and `octetsNom2[1]` (lists 1041 and 1102, entry n the
// code n - 2); the display rule in `modeNom`; the angles in `drapeauxNom`
// and `drapeauxNom2`; the size in `taillePortee`; the rest options in
// `cacheSilences`, `pauseMesureEntiere` and `drapeauxNotation` (centred
// rests, initial bar line, bar-line and note options); the layers in
// `couchesDessinees`; the colours of buttons 53, 16, 17 and 20 in
// `couleurs[0]` to `couleurs[3]` (the third fills the staff's band) and the
// colour of button 18 in `couleur5`, kept as the nearest standard colour;
// the singing voice in `champVoix` (list 1047, entry n the voice n - 1,
// 0 not sung); the music font's name in `nomCharset` with its number in
// `marqueur` (-2: found again by name).
#pragma once

#include "BreStyles.h"
#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kDialogueProprietesPortee = 1005,
    kAppliqueCettePortee = 0,
    kAppliqueGroupe = 1,
    kAppliqueToutes = 2,
    kNbCouleursProprietes = 5,
    kCouleurIndexProprietes = 3 // the entry of button 18
};

// The settings of one staff as the dialog edits them.
struct ReglagesProprietesPortee {
    char nom[256];
    char nomCourt[256];
    StyleTexte styleNom;
    StyleTexte styleNomCourt;
    int8_t justifNom;
    int8_t justifNomCourt;
    int16_t regleAffichageNom; // 0, 1, 2
    int16_t angleNom;          // 0..359
    int16_t angleNomCourt;
    int16_t taillePortee;
    uint8_t pausesMasquees;
    uint8_t pauseMesureEntiere;
    uint8_t pausesCentrees;
    uint8_t barreInitiale;
    uint8_t optionBarres;
    uint8_t optionNotes;
    uint8_t horsEditionStricte;
    uint8_t parolesSuiventTaille;
    uint8_t ligneParoles;
    // Buttons 53, 16, 17, 18 and 20; 18 holds a standard colour.
    CouleurChoix couleurs[kNbCouleursProprietes];
    uint16_t voix; // 0 not sung
};

void LitReglagesProprietesPortee(PorteeHdl portee, ReglagesProprietesPortee *r);
// Stores the settings into the staff. A new size scales the vertical
// places of the staff's dynamics and of its texts off the lyrics line by
// new / old.
void EcritReglagesProprietesPortee(PorteeHdl portee, const ReglagesProprietesPortee *r);
// The sung-staff steps of a voice number: a voice makes the staff sung,
// gives it singer settings when it has none and asks for it to be sung
// again; no voice releases the settings of a staff no longer sung.
void AppliqueVoixPortee(PorteeHdl portee, uint16_t voix);
// A standard colour's record: in use, the RGB of the standard colour
// nearest to the given one.
CouleurChoix CouleurStandardProche(const CouleurChoix &c);
// Scales the vertical places of the staff's dynamics and free texts (the
// lyrics stay where the lyrics line puts them).
void MetAEchellePlacesPortee(PorteeHdl portee, float facteur);

// Opens the settings of the staff that fit its kind; true when confirmed
// (the score then refreshed and the document marked modified).
Boolean AppliqueReglagesPortee(SDoc *doc, PorteeHdl portee);
// Runs dialog 1005; true when closed with OK.
Boolean DialogueProprietesPortee(SDoc *doc, PorteeHdl portee);
// The Apply step: reads the dialog into the staff, opening the undo unit
// when firstApply, then copies the settings to the staves the apply-to
// choice names.
void AppliqueDialoguePortee(DialogPtr dialogue, PorteeHdl portee, int8_t justifNom, int8_t justifNomCourt,
                            Boolean affichageUtilise, Boolean lignesUtilise, Boolean parametresUtilise,
                            Boolean premierApplique);
// Gives the destination the source's settings. The main settings reach a
// destination of kind other than 3, 4 and 10 that is a drum staff exactly
// when the source is; the blocks of the display, lines and parameters
// dialogs (when used) reach every kind.
void CopieReglagesPortee(DialogPtr dialogue, PorteeHdl source, PorteeHdl destination, Boolean affichageUtilise,
                         Boolean lignesUtilise, Boolean parametresUtilise);
// Copies the settings of `source` to the staves `choix` names: its linked
// group (other staves without bars of their own) or the whole score.
void AppliqueReglagesAutresPortees(PorteeHdl source, int16_t choix, Boolean affichageUtilise, Boolean lignesUtilise,
                                   Boolean parametresUtilise);
// The wheel on a name dial (items 41 and 42): the angle turns by delta,
// wrapping within 0..359; false for other items.
Boolean TourneAngleNom(DialogPtr dialogue, int16_t item, int32_t delta);
// The open dialog's name angles (0 the name, 1 the short name).
int16_t GetAngleNomProprietes(int16_t nom);
void SetAngleNomProprietes(int16_t nom, int16_t angle);
// The apply-to choice, kept between openings.
int16_t GetChoixApplicationPortee(void);
void SetChoixApplicationPortee(int16_t choix);
