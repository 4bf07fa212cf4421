// Labels of the named marks: text items of the first staff whose stored
// text is only markup ("$!" and the mode, after "$S" when framed) that the
// text drawing expands into the mark's name, letters or number. Creation,
// removal, the settings dialog, and the text "$!" stands for. Main thread.
#pragma once

#include "BreStyleTexte.h"
#include "TeloTypes.h"

struct DocumentModele;

enum {
    kModeLabelNom = 'N',
    kModeLabelLettres = 'A',
    kModeLabelNombres = '#',
    kDialogueLabelsMarques = 1174,
    kTailleTexteLabel = 256
};

// The text of the label of the mark whose bar holds `temps`; false when
// there is no such mark or it is hidden. texte holds kTailleTexteLabel bytes.
Boolean GetTexteMarqueNommee(DocumentModele *doc, char mode, uint32_t temps, char *texte);
// Letters of the n-th visible mark (0 "A", 25 "Z", 26 "AA").
void LettresLabel(int32_t n, char *texte, size_t taille);
Boolean GetModeleLabelMarque(DocumentModele *doc, char *texte, StyleTexte *style);
// True when the item text is a label's markup.
Boolean EstTexteLabel(const char *texte);
void SupprimeLabelMarqueMesure(DocumentModele *doc, int16_t mesure);
void SupprimeLabelsMarques(DocumentModele *doc);
void CreeLabelsMarques(DocumentModele *doc, char mode, Boolean encadre, const StyleTexte *style);
void ActualiseLabelsMarques(DocumentModele *doc);
