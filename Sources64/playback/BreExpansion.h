// Element expansion: an element reached by the player (or auditioned)
// becomes sounding-note entries of its staff's player state: the plain
// note, or the notes of its ornament figure, trill, tremolo, glissando or
// two-note alternation, each with its start and end on the player clock.
// Runs in the clock step; allocates nothing.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct LecteurPortee;
struct EltPortee;

// The playing fields of an element's attachment that expansion reads;
// lengths in 256ths of a quarter note.
struct JeuExpansion {
    uint8_t trille;
    int16_t longueurTrille;
    int16_t pourcentTrille;     // 0: the whole note
    int16_t trilleSurAuxiliaire;
    int16_t intervalleTrille;   // semitones added to the sounding pitch
    uint8_t tremolo;
    int16_t longueurTremolo;
    int16_t genreGlissando;     // 1 chromatic, 3 keys of the start note's colour
    int16_t intervalleGlissando;
    uint8_t glissandoSimultane;
    int16_t delaiGlissando;
};

enum {
    kIdOrnement = 1000,
    kIdAlternance = 2000,
    kIdTrille = 3000,
    kIdTremolo = 4000,
    kIdGlissandoGamme = 5000,
    kIdGlissandoChromatique = 6000
};

void PrepareNotesElement(PorteeHdl portee, LecteurPortee *lecteur, int32_t i, EltPortee *element, int32_t delai,
                         Boolean alternance);
// The same with the attachment's playing fields given (null: none).
void DeplieElement(PorteeHdl portee, LecteurPortee *lecteur, int32_t i, EltPortee *element, int32_t delai,
                   Boolean alternance, const JeuExpansion *jeu);
// The attachment's playing fields; false when the element has none.
Boolean GetJeuExpansion(PorteeHdl portee, const EltPortee *element, JeuExpansion *jeu);

// pitch += shift; a pitch outside 0..127 silences the note, else the
// velocity becomes base + velocity x scale / 127 limited to 0..127.
void AjusteNoteVelocite(int16_t *hauteur, int16_t *velocite, int16_t decalage, int16_t base, int16_t echelle);
