// Picture files put into a picture record (a graphic object): by their
// extension, through the open dialog. Main thread only.
#pragma once

#include "TeloTypes.h"

struct ObjetGraphique;

// Loads the file into the record's kind and data (the record's old data
// and rendered image are freed); false, the record untouched, when the file
// cannot be read as a picture.
Boolean ChargeFichierImage(const char *chemin, ObjetGraphique *objet);
// The open dialog for a picture file, then ChargeFichierImage; a file that
// cannot be read is reported. True when a file was loaded.
Boolean ChoisitFichierImage(ObjetGraphique *objet);
