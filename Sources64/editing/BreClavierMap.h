// The computer-keyboard map: one table of bindings from keys (with
// modifiers) and MIDI notes to actions (a note, a menu command or a
// script), read at start-up from "default.kbd", saved by the shortcut
// editor, printed as a reference sheet and listed in the help index.
// Reading replaces the table whole, and only when the file gave bindings.
// Main thread only.
#pragma once

#include "QuickDraw.h"
#include "TeloTypes.h"

// One binding of the keyboard map.
#pragma pack(push, 1)
struct LiaisonClavier {
    int32_t action;     // -2000 script, -1000..-745 command, -744 and above note
    int16_t cle;        // key code 0..127
    int16_t noteMidi;   // 0 none
    int16_t modifiers;  // command 0x0100, shift 0x0200, option 0x0800, control 0x1000
    char script[780];
};
#pragma pack(pop)
static_assert(sizeof(LiaisonClavier) == 790, "a binding is 790 bytes");

enum {
    kActionScript = -2000,
    kActionPremiereCommande = -1000, // command n is code n - 1001
    kActionDerniereCommande = -745,
    kActionNoteMin = -744,
    kListeNomsCommandes = 200,       // names of the commands in map files
    kNbNomsCommandes = 256,
    kNbCommandesListe = 264,         // entries of the command list, group titles included
    kChaineTitreClavier = 300        // title of the reference sheet
};

// The map: a block of NbTouchesClavier bindings (tag 'T058'), null when
// nothing was ever read.
extern Handle TableClavier;
extern int16_t NbTouchesClavier;

// Start-up: the user's "default.kbd", else the installation's
// "Keyboards/default.kbd"; 1 when a map with a binding was read, else a
// warning and 0 with the map empty.
int16_t ChargeClavierDefaut(void);
// Replaces the map by the file's bindings; false, with the map as it was,
// when the file cannot be read or holds no binding.
Boolean ChargeClavierFichier(const char *chemin);
// Writes the map (a temporary file beside it, renamed when whole); false
// when the file could not be written, which is then left as it was.
Boolean SauveClavierFichier(const char *chemin);
// Gives the first binding of that action the key, or appends a binding.
void LieToucheCommande(int16_t touche, int16_t action);

// Step-entry caret flag: both caret commands (codes -865 and -864) bound.
void CalculeDrapeauCurseur(void);
Boolean GetDrapeauCurseur(void);
// Widens a caret of at most one pixel by 7 pixels each side while the flag
// is set.
void ElargitCurseurInsertion(Rect *r);

// Name of command n (1..256) in map files, "" when this version has none.
const char *GetNomCommandeClavier(int16_t n);
// Entry i (0..263) of the command list: its action code; group titles
// are the codes -744 to -724, whose names start with '@'.
int32_t GetCommandeListeClavier(int16_t i);
// Display name of an action of the command list ('@' and title for a
// group title), "" when none.
const char *GetNomActionClavier(int32_t action);
// Key text of the first binding of an action, "" when unbound: the held
// modifiers then the key's name, or the MIDI note when only that is bound.
void DecritToucheAction(int32_t action, char *texte, int32_t taille);

// The reference sheet: the print command, one page of it (the next page
// number when more follow, else minus the page the sheet ends on), and
// the sheet's own print settings, kept between prints.
void ImprimeClavier(void);
int16_t DessinePageClavier(int16_t page, GrafPtr port, const Rect *rectPage);
void *GetReglagesImpressionClavier(void);

// Help-index entries of every command and menu key; `index` is the help
// index writer's file number.
void AjouteAideRaccourcis(int16_t index, const char *labelTouche, const char *sansTouche);
void ChargeClavierOrdinateur(void);
