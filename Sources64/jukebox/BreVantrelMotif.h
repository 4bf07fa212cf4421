// The online score browser's tune query: the notes the user enters on the
// keyboard strip, the editor's modes, the hexadecimal tune texts the
// service and the score selection give, and the incipit of a match as the
// notes and velocities it plays. Main thread only.
#pragma once

#include "TeloTypes.h"
#include "Windows.h"

struct Partition;
typedef Partition **PartitionHdl;

#include <string>
#include <vector>

enum {
    kNoireMotif = 40320,       // ticks of a quarter note
    kUniteDureeMotif = 630,    // ticks of one duration unit of the tune texts
    kVelociteMotif = 64,       // the matched passage
    kVelociteHorsMotif = 20,   // the notes around it
    kHauteurMinClavier = 36,
    kHauteurMaxClavier = 95
};

struct NoteMotif {
    int16_t pitch;    // 60 middle C, -1 a rest
    int32_t duration; // ticks
};

// The editor's modes: pitch H, rhythm R, dotted P, sharp S, rest L, and
// the chosen duration D (ticks, 0 none).
struct ModesMotifVantrel {
    uint8_t hauteur, rythme, pointe, diese, silence;
    int32_t duree;
};
extern ModesMotifVantrel ModesMotif;

// The entered tune.
const std::vector<NoteMotif> &GetNotesMotif(void);
void VideMotif(void);
void AjouteNoteMotifSaisie(int16_t pitch, int32_t duration);
// D, or a quarter when none is chosen; half as long again when dotted.
int32_t GetDureeNoteCourante(void);

// The tune editor's tool bar: buttons 32 pixels apart from 4 pixels in,
// numbered as with pitch on: 0 mode, 1 play, 2 clear, 3 sharp, 4 rest, 5
// to 10 the durations whole to 32nd, 11 dotted. With pitch off the sharp
// button is absent and the later ones move one place left; the durations
// and dotted show only with rhythm on.
enum {
    kBoutonModeMotif = 0,
    kBoutonJoueMotif = 1,
    kBoutonVideMotif = 2,
    kBoutonDieseMotif = 3,
    kBoutonSilenceMotif = 4,
    kBoutonRondeMotif = 5,
    kBoutonTripleCrocheMotif = 10,
    kBoutonPointeMotif = 11,
    kEcartBoutonsMotif = 32,
    kMargeBoutonsMotif = 4,
    kRondeMotif = 161280
};
// The button at x pixels from the bar's left edge, -1 for none.
int16_t BoutonBarreMotif(int16_t x, const ModesMotifVantrel &modes);
// The place (0 the first) of a button on the bar, -1 when it is not shown.
int16_t PlaceBoutonMotif(int16_t bouton, const ModesMotifVantrel &modes);
// The tool bar's icons: mode 8830 (pitch only), 8831 (rhythm only), 8832
// (both); play 8801; clear 8829; sharp 8828; rest 8833; the durations
// 8825 + 2 x button (8835 whole to 8845 32nd), one more for the rest of
// that duration while rests are entered; dotted 8834.
int16_t IconeBoutonMotif(int16_t bouton, const ModesMotifVantrel &modes);
// How a button is drawn: plain, lit (play while the tune plays, sharp
// while S, rest while L is off, the chosen duration, dotted while P) or
// greyed (play and clear with an empty tune).
enum { kBoutonMotifSimple = 0, kBoutonMotifAllume = 1, kBoutonMotifGrise = 2 };
int16_t EtatBoutonMotif(int16_t bouton, const ModesMotifVantrel &modes, Boolean vide, Boolean joue);
// An interface image at the rectangle's top-left with a soft shadow of its
// shape (blur and opacity in percent, offset dx, dy): with a colour (any of
// the three 0 to 255 values not zero) every visible pixel gets it added,
// each channel limited to 255, or replaced by it; pure red pixels
// (255, 0, 0) and transparent ones are left out, shadow included.
void DessineIconeTeinte(int16_t icone, Boolean additif, const Rect *rect, int16_t flou, int16_t opacite, int16_t dx,
                        int16_t dy, uint8_t rouge, uint8_t vert, uint8_t bleu);
// The tool bar's buttons over their gradient, in the rectangle of the bar.
void DessineBarreMotif(const Rect *barre, Boolean joue);

// Sharp and rest invert their switch, a duration button sets D (whole to
// 32nd), dotted inverts P; true when the button was one of them.
Boolean ActionBoutonMotif(int16_t bouton);
// The mode button: (pitch) -> (rhythm) -> (both) -> (pitch).
void ChangeModeMotif(void);

// One byte of a tune text: two hexadecimal digits (either case; an odd last
// digit alone), a value of 128 or more standing for 254 minus it. Advances
// `position`; false at the end of the text.
Boolean LitOctetHexa(const char *texte, size_t *position, int16_t *valeur);
// The notes of a tune text (markers skipped, pitch as given, duration in
// 630-tick units; a duration below 1 is skipped).
std::vector<NoteMotif> NotesTexteMotif(const char *texte);
// A tune text's bytes as lower-case hexadecimal.
std::string ConvertitEnHexa(const std::vector<uint8_t> &octets);
// The tune text of the selection's notes on the first staff it covers:
// each note or chord its highest pitch code less 2 (0 staying 0) and its
// duration in 630-tick units (at most 255); "" without a selection.
struct SDoc;
std::string TexteMotifSelection(SDoc *doc);
// On the Web > Search the Web for the Selected Tune: the browser opened
// with the front score's selected notes as its tune, which it searches;
// without a selection the browser opens as it is.
void RechercheMotifSelection(WindowPtr fenetre);

// The pitch a strip position gives (step 37 - (y - centre) / 4), the
// keyboard's range applied; -1 outside.
int16_t HauteurPositionStrip(int16_t y, int16_t centre, Boolean diese);
// The same from a raw pitch: 34 and 35 become 36, 96 and 97 become 95,
// anything else outside 36 to 95 is -1.
int16_t HauteurDansClavier(int16_t pitch);

// A note of an incipit as played.
struct NoteIncipit {
    int16_t pitch;
    int32_t duration;
    int16_t velocity;
};
// The incipit of a match: the notes around the matched passage at velocity
// 20 fading out after it, the passage at 64.
std::vector<NoteIncipit> NotesIncipit(const char *incipit);

// The notes played through a hidden one-staff score at 100 quarters a
// minute (the last one dropped first); true when playback started.
// `anime`: the keyboard animation, the play highlight and the hover note
// run (the entered tune and auditioned notes, not an incipit).
Boolean JoueNotesVantrel(const std::vector<NoteIncipit> &notes, Boolean anime = false);
// Whether they run: set by an animated play, cleared when it is stopped.
Boolean EstAnimationMotifVantrel(void);
// One entered note heard at the tune's velocity, animated.
void AuditionneNoteVantrel(int16_t pitch, int32_t duration);

// The keyboard's 60 keys (pitches 36 to 95): a highlight state 0 to 3,
// raised to 3 when the key is pressed (a note of it entered or played),
// then one step lower every 2 ticks.
enum { kPremiereToucheMotif = 36, kNbTouchesMotif = 60, kTicksFonduTouche = 2 };
void MarqueToucheVantrel(int16_t pitch);
int16_t GetEtatToucheVantrel(int16_t pitch);
// One step of the animation at tick `maintenant`; true when a key changed.
Boolean AnimeClavierVantrel(uint32_t maintenant);
void EteintClavierVantrel(void);
// The note sounding `temps` ticks into the tune (each note its duration
// with rhythm on, a quarter otherwise); -1 before the start (below 1) or
// past the end.
int32_t NoteJoueeMotif(const std::vector<NoteMotif> &notes, int32_t temps, Boolean rythme);
Boolean EstMotifVantrelJoue(void);
void StoppeMotifVantrel(void);
// The hidden score, null before the first play and once freed.
PartitionHdl GetPartitionMotifVantrel(void);
// Stops and frees the hidden score.
void LibereMotifVantrel(void);
