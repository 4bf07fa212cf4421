// Picture files put into a picture record (a graphic object): by their
// extension, through the open dialog. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum { kDialogueImage = 1072 };

struct ObjetGraphique;

// Loads the file into the record's kind and data (the record's old data
// and rendered image are freed); false, the record untouched, when the file
// cannot be read as a picture.
Boolean ChargeFichierImage(const char *chemin, ObjetGraphique *objet);
// The open dialog for a picture file, then ChargeFichierImage; a file that
// cannot be read is reported. True when a file was loaded.
Boolean ChoisitFichierImage(ObjetGraphique *objet);

// The picture dialog on a copy of the record: a picture of the built-in
// pictures file or a picture file, its rotation, colour, layer and white
// background, and two numbers (the object's width and height in percent)
// read and written through the pointers whatever the answer. True on OK,
// the record then holding the copy.
Boolean DialogueImage(ObjetGraphique *objet, float *nombre1, float *nombre2);
// The same with the numbers as whole percentages, as the graphic objects
// keep their scales.
Boolean DialogueImageEchelles(ObjetGraphique *objet, int32_t *echelleX, int32_t *echelleY);
// Draw procedure of the dialog's preview.
void DessineApercuImage(DialogPtr dialogue, int16_t item);
// Writes the record's file picture: for a PICT (kind 1) a header of 512
// zero bytes first, so that the file reads as a PICT file again. True
// when every write, the flush and the close succeeded.
Boolean ExporteFichierImage(const ObjetGraphique *objet, const char *chemin);
// The extension a file picture of that kind is exported under.
const char *ExtensionGenreImage(int32_t genre);
