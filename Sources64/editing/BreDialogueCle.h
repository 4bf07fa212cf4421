// The clef, key signature and time signature dialog: one tabbed dialog (a
// page per record) that edits the records it is given in place and draws
// every change at once in a preview staff of a private score. The callers
// apply the records when it answers true. One dialog at a time; main
// thread only.
#pragma once

#include "Dialogs.h"
#include "TablesMesures.h"
#include "TonalitesCles.h"
#include "TeloTypes.h"

struct SDoc;
struct EltPortee;
struct ParametresEntete;

enum {
    kDialogueCleArmure = 1060,
    kTongCleArmure = 1060,
    kPageCle = 0,
    kPageArmure = 1,
    kPageChiffrage = 2
};

// Any record may be null: its page cannot be chosen. The option words carry
// one bit per page (1 clef, 2 key, 4 time); the pop-up values and the frame
// value are kept as given. True when the user confirmed.
Boolean DialogueCleArmureChiffrage(int16_t placement, PartitionHdl partition, PorteeHdl portee, int16_t mesure,
                                   const char *titre, Tonalite *precedente, Tonalite *tonalite, Cle *cle,
                                   int16_t *menu1053, SignatureMesure *signature, uint32_t *optionsPortee,
                                   uint32_t *optionsToutes, uint8_t *optionChiffrage, int16_t *menu1054,
                                   int16_t *cadre);

// The key, clef and time signature of a whole score (Score > Key and Time
// Signature): the dialog from bar 0 on the records given (the clef may be
// null); true when confirmed.
// A staff of a score drawn into a dialog item: the resolution that gives
// the staff a line space of `echelle` (1 when not positive) times a ninth
// of the item's height, the staff's metrics at it, the staff placed in the
// item's middle and the clip narrowed to the item inside its frame; the
// item's rectangle goes into `rect`. False, with nothing changed, for an
// empty item or while another preview is being drawn. TermineApercuPortee
// puts the resolution, the clip and the staff's metrics back.
Boolean PrepareApercuPortee(DialogPtr dialogue, int16_t item, PartitionHdl partition, PorteeHdl portee, Rect *rect,
                            float echelle);
void TermineApercuPortee(PartitionHdl partition);

// A per-staff step of a walk over a group's staves: when the tablature
// record that applies to the staff is of the variant being copied and its
// element i has the given element's pitch, element i takes the given
// element's string and fret. False otherwise, and for a staff outside a
// score. The variant is set once before the walk.
void FixeVarianteCopieTablature(int32_t famille);
Boolean CopiePositionTablature(PorteeHdl portee, int32_t i, const EltPortee *element);

Boolean DialogueArmureSignature(int16_t code, PartitionHdl partition, Tonalite *tonalite, int16_t *styleMesure,
                                SignatureMesure *signature, const char *titre, Cle *cle);
// Puts a key and a time signature on every staff from bar 0.
void AppliqueArmureSignature(PartitionHdl partition, const Tonalite *tonalite, const SignatureMesure *signature,
                             Boolean garde);
// The header dialog of the clef, key and time tools at a bar.
Boolean DialogueEnteteMesure(ParametresEntete *parametres);

// Pure rules of the pages, shared with their tests.
// The numerator within 1..128 and the denominator within 1..64.
int16_t BorneNumerateur(int32_t n);
int16_t BorneDenominateur(int32_t n);
// True for the beat values a bar can be written in (1, 2, 3, 4, 6, 8, 12,
// 16, 32, 64).
Boolean EstDenominateurUsuel(int16_t denominateur);
// True when the tonic's spelling disagrees with the key's accidental on the
// tonic's degree.
Boolean OrthographeToniqueDiscordante(const Tonalite *tonalite);
// Position 0..14 of a key code in the key list (7 sharps first), and back.
int16_t EntreeListeTonalite(int16_t code);
int16_t CodeEntreeListeTonalite(int16_t entree);
// The boundary a click at h toggles in a beat strip whose item starts at
// gauche, with beats of width largeur scrolled by decalage pixels; -1 for
// none.
int16_t FrontiereBandeauTemps(int16_t h, int16_t gauche, int16_t largeur, int16_t decalage, int16_t nbTemps);
// Plain common time: 4/4 shown 4/4 with the first three beats joined.
Boolean EstMesureCommuneSimple(const SignatureMesure *signature);
// The key's name: its tonic letter, then "#" or "b" for the spelling.
void NomTonalite(const Tonalite *tonalite, char *texte, size_t taille);
// Reads a key name ("F#", "bb", "G"); false when it names no tonic.
Boolean LitNomTonique(const char *texte, uint8_t *degre, uint8_t *alteration);
