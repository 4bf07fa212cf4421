// The music font "SLirenda": found and checked at start-up, selected at
// sizes scaled to the current resolution, its glyphs (8-bit codes, drawn
// as U+F000 + code in Unicode mode) drawn and measured; the staff metrics
// it gives; and the lists of fonts a document lacked or had substituted.
// Interface thread only; the globals are not locked.
#pragma once

#include "QuickDraw.h"
#include "UTFText.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

enum {
    kPseudoPoliceMusique = 63574, // stands for the music font in stored styles
    kChaineMusiqueAbsente = 384,
    kChaineFontesInconnues = 484,
    kChaineFontesSubstituees = 561,
    kTailleListeFontes = 256
};

extern "C" {
}
extern uint8_t PoliceMusiqueTrouvee;
extern int16_t TaillePoliceMusique;
extern uint8_t DrapeauMetriqueMusique;
extern char ListeFontesInconnues[kTailleListeFontes];
extern char ListeFontesSubstituees[kTailleListeFontes];
extern int16_t EcartPointAugmentation;

// Start-up.
void InstalleFontesLocales(void);
// Registers every "*.ttf" of a folder (ending with "/"); with masque, a
// name "Ze ..." is registered hidden from font menus. The count registered.
int32_t InstalleFontesDossier(const char *dossier, Boolean masque);
void InitPoliceMusique(void);
// True once InitPoliceMusique has run: before it there is no glyph to
// measure, and the staff metrics keep their spacings only.
Boolean PoliceMusiqueCherchee(void);

// Selection.
Boolean EstPoliceMusique(int16_t police);
void TextFontMusique(void);
void SetPoliceMusiqueTaille(int32_t police, float taille);
void SelectPoliceMusique(PorteeHdl portee, int16_t taille);
void FixePoliceMusique(int16_t taille);
void FixePoliceMusiqueFloat(float taille);
int16_t GetTaillePoliceMusique(void);
int16_t SetTaillePoliceMusique(int16_t taille);
int16_t SelectPoliceMusiqueMemorisee(void);
void SetDrapeauMetriqueMusique(uint8_t drapeau);
uint8_t GetDrapeauMetriqueMusique(void);

// Drawing at the pen, which advances.
void DessineSymboleMusique(uint8_t code);
void DessineSymboleMusiqueAngle(uint8_t code, int16_t angle);
void DessineChaineMusique(const char *codes);
void DessineCaractereAngle(uint16_t caractere, int16_t angle);
void DessineTexteHalo(const char *texte);
void DessineCrochetsEmpiles(int32_t duree);
void DessineDureeSymboles(int16_t x, int16_t y, int32_t duree, float hauteur);

// Measuring.
int16_t LargeurSymboleMusique(uint8_t code);
int32_t LargeurChiffresMusique(const char *codes);
// The advance of a zero-ended string of glyph codes.
int32_t LargeurChaineMusique(const char *codes);
// The advance of a string of glyph codes in the music font at a text size
// (already at the current resolution), measured in the scratch port.
int32_t LargeurTexteMusique(const char *texte, int16_t taille);
void CalculeMetriquesMusiquePortee(PorteeHdl portee);

// Font reports of a document read.
void VideRapportsFontes(void);
void NoteFonteRapport(const char *nom, int16_t liste);
void AjouteFonteRapport(const char *nom, int16_t liste);
void NoteCharsetsPortees(PartitionHdl partition);
void AfficheRapportsFontes(const char *nomDocument);
