// The voice-fragment editor's model: the 35 numbered parameters of the
// current fragment with their handles, the editor's shared state, the
// spectral equaliser (seven octave bands and an overall gain over the
// spectra of spectral fragments) and the test singing of a short text with
// a given voice. Main thread only.
#pragma once

#include "CantolinVoixFichier.h"
#include "Dialogs.h"
#include "ParamVoix.h"
#include "TeloTypes.h"

struct Portee;
struct SDoc;
typedef Portee **PorteeHdl;

enum {
    kNbParamsFragment = 35,
    kParamDuree = 22,
    kParamRaAv = 23,
    kParamOfDe = 24,
    kParamOfFi = 28,
    kParamBeginTrans = 31,
    kParamEndTrans = 32,
    // Items of the editor that show handles.
    kItemJaugeDuree = 14,
    kItemVueFrequences = 16,
    kItemJauges = 17,
    kItemVueTransition = 18,
    kItemListeFragments = 7,
    kItemLibelleParametre = 27,
    kItemValeurParametre = 28,
    kItemUniteParametre = 29,
    kNbReglagesEgaliseur = 8,
    kDialogueEgaliseur = 10102,
    kPotardsEgaliseur = 10110, // the first band's slider; the whole gain's is 10117
};

// One parameter: its texts, range and the run-time place of its handle
// (rewritten every time its view is drawn).
struct DescParamFragment {
    char nomCourt[32];
    char libelle[32];
    char unite[32];
    uint8_t horizontal;
    float minimum, maximum;
    float offsetMin, offsetMax;
    int16_t poigneeH, poigneeV;
    int16_t item;
    float echelle;
    float origine;
};

extern DescParamFragment gParamsFragment[kNbParamsFragment];

// The state of the one editor that runs at a time.
struct EtatEditeurFragments {
    BaseVoix voix;
    int32_t courant;
    int16_t trameChoisie;  // 0 .. 21
    int16_t paramAffiche;  // 0 .. 34
    Boolean modifie;       // unsaved changes
    DialogPtr dialogue;    // null while no editor window is open
    uint16_t langue;
    PorteeHdl portee;
    int32_t dernierChante; // index of the fragment sung last, 9999 at a test's start
};

extern EtatEditeurFragments gEditeurFragments;

// The current fragment of the editor's voice; null without one.
FragmentVoix *FragmentCourantEditeur(void);
// The value of parameter 25 to 34 of the current fragment; another number
// is an internal error ("GetValParam:bad param") and 0.
float GetValParam(int16_t parametre);
// The value of any parameter 0 to 34 of the current fragment; 0 without.
float ValeurParametre(int16_t parametre);
// Writes a value clamped to the parameter's range; true when the fragment
// changed (it then carries the modified mark, and the edit mark unless it
// is the first of the list; the editor has unsaved changes).
Boolean SetValParam(int16_t parametre, float valeur);
// Makes a parameter the shown one (label, value and unit items when a
// dialog is open); a formant frame also becomes the selected frame and
// gives its offset range to parameters 24 and 28.
void ChoisitParametre(int16_t parametre);
// The parameter whose handle in `item` lies within 3 pixels of the point,
// the highest number winning; -1 when none.
int16_t ParametreSousPoint(Point point, int16_t item);
// The value a handle of the parameter dragged to a point means.
float ValeurPoignee(int16_t parametre, Point point, const Rect *item);
// The mouse-down handler of items 14, 16, 17 and 18: picks a handle and
// drags it while the button is down.
void SuitPoigneeParametre(Point clic, int16_t item);

// --- Equaliser ---------------------------------------------------------------
// The eight slider values kept for the whole run (band gains 1 to 7, then
// the overall gain).
extern int16_t gReglagesEgaliseur[kNbReglagesEgaliseur];
// 1 + g x 0.05 for g >= 0, 1 + g / 30 below.
float FacteurEgaliseur(int16_t reglage);
// Multiplies one frame of `taille` values by the band factors, then
// [0, taille - 1) by the overall factor: the last value is never scaled.
void EgaliseTrame(float *valeurs, int32_t taille, const int16_t reglages[kNbReglagesEgaliseur]);
// Equalises the spectral fragments chosen: the current one (choix[0]),
// types 0, 4 and 5 (choix[1]), types 1, 2 and 3 (choix[2]); each gets the
// edit mark. Formant-frame fragments are never touched.
void EgaliseVoix(BaseVoix *voix, int32_t courant, const Boolean choix[3],
                 const int16_t reglages[kNbReglagesEgaliseur]);
// Reads checkboxes 3 to 5 and sliders 9 to 16 of the dialog into the kept
// settings and equalises the voice; true.
Boolean AppliqueEgaliseurSpectres(DialogPtr dialogue, BaseVoix *voix, int32_t courant);
// Runs the equaliser dialog; true when closed with OK (the voice has then
// been equalised).
Boolean DialogueEgaliseurVoix(PorteeHdl portee, uint16_t langue, BaseVoix *voix, int32_t courant);

// --- Test singing --------------------------------------------------------------
// Receives the ID of each fragment sung.
typedef void (*RappelFragmentChante)(const char *id);
// Sings a test text with the editor's voice: with a staff through a copy of
// its record that takes the voice's modified fragments; without, the
// default voice over the voice itself, handed to the engine in memory (no
// file is written).
void ChanteVoixEditeur(PorteeHdl portee, uint16_t langue, const BaseVoix *voix, char *texte,
                       RappelFragmentChante rappel);
// The fragment-singing callback ChanteTexteEssai installed, null outside a
// test; the engine calls it with each fragment it sings.
RappelFragmentChante GetRappelFragmentChante(void);
void SetRappelFragmentChante(RappelFragmentChante rappel);
