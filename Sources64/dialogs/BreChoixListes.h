// Small modal list dialogs that let the user pick something: files of one
// extension from one or two folders shown as a grid of icons (dialog 1155),
// and the staves of a score (dialog 1094), with the staff counts their
// callers ask. Main thread only.
#pragma once

#include "Dialogs.h"
#include "Lists.h"
#include "TeloTypes.h"

#include <cstddef>

struct SDoc;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kDialogueChoixFichierIcones = 1155,
    kDialogueSelectionPortees = 1094,
    kDialogueChoixManche = 1090,
    kIconeFichierSecondDossier = 82, // marks the cells of the second folder
    kMotifGrilleFichiers = 1009,
    kLargeurCelluleFichier = 128,
    kHauteurCelluleFichier = 80,
    kChaineChoixPortees = 457, // title when several staves may be chosen
    kChaineChoixPortee = 458   // when one
};

// The files "*.<extension>" of folder 1 and of folder 2 (folder reference
// numbers; 0 or less leaves a folder out) in a grid of cells drawn with
// icon `icone` (`icone` + 1 for the selected cell); a cell of folder 2
// carries icon 82. `titre` above 0 is the application string of the
// title. True with the chosen file's full path in `nomFichier` (which
// holds `taille` bytes); false when cancelled, when nothing was chosen or
// when the path does not fit. The current folder is kept.
Boolean DialogueChoixFichierIcones(const char *extension, int16_t volume1, int32_t dossier1, int16_t volume2,
                                   int32_t dossier2, int16_t icone, int16_t titre, char *nomFichier,
                                   size_t taille);
// The palette layouts: the "pal" files of the "Palettes" folder of the
// application's data and of the user's settings in that grid; true with
// the chosen file's full path.
Boolean DialogueChoixDisposition(char *chemin, size_t taille);

// Which staves a staff chooser offers; null offers every one.
typedef Boolean (*TestPorteeChoix)(PorteeHdl portee, PartitionHdl partition);

// Chooses one staff, or several, of the document's score; the choice is
// marked in the staves themselves (`choisie`). `titre` above 0 is the
// application string of the title. A single offered staff is taken
// without showing the dialog. True when at least one staff was chosen;
// Cancel changes no mark.
Boolean DialogueSelectionPortees(SDoc *doc, Boolean plusieurs, Boolean toutes, Boolean vueCouranteSeule,
                                 TestPorteeChoix filtre, int16_t titre);
// The first staff marked by the chooser, or null.
PorteeHdl GetPremierePorteeMarquee(SDoc *doc);
// The first staff without a bar structure of its own, or null.
PorteeHdl GetPremierePorteeSansMesures(PartitionHdl partition);
// The staves that are neither temporary nor of kind 4, or of those the
// ones the test accepts.
int16_t ComptePorteesChoisissables(SDoc *doc, TestPorteeChoix test);
// Chooses a neck definition of the loaded table (those of a mode below 7),
// the current one selected (4000, the piano, stands for neck 0); typing
// goes to the row whose name starts with the typed letters. The chosen
// neck's id, or -1 when cancelled.
int32_t DialogueChoixManche(int32_t courant);
// The neck chooser's row of neck `index`: "> " before the name of a neck
// whose chords are in the dictionary, two blanks before the others.
void TexteLigneManche(int16_t index, char *texte, size_t taille);

// The row text of a staff in the chooser: its plain name on one line,
// trimmed, "<...>" when empty; at most 255 bytes.
void TexteLignePortee(PorteeHdl portee, char *texte, size_t taille);

// The sound-base list's procedures: a row's text drawn 4 pixels down, in
// black when its sound is available in the base and in blue otherwise; the
// update procedure draws the dialog's list again.
enum { kDecalageLigneBaseSon = 4, kCouleurBaseSonDisponible = 33, kCouleurBaseSonAbsente = 409 };
void DessineLigneBaseSon(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                         int16_t longueur, ListHandle liste);
void MetAJourListeBaseSon(DialogPtr dialogue, int16_t item);
