// MusicXML titles and credits: the document's title blocks from "work" and
// "identification", the credits as page texts, and the credits of the first
// page of music that name the title, subtitle or composer moved into the
// title blocks.
#pragma once

#include "TeloTypes.h"

struct ObjetPage;
struct DocumentModele;
struct TexteTitre;
struct XMLDocument;

void LitTitresMusicXML(XMLDocument *arbre, DocumentModele *doc);
// Collects the credits; AppliqueCreditsTitresMusicXML then places them.
void LitCreditsMusicXML(DocumentModele *doc, XMLDocument *arbre);
void AppliqueCreditsTitresMusicXML(DocumentModele *doc);
void LibereCreditsMusicXML(void);
// Measures a credit's text (lines at CR or LF) and moves its anchor, x and
// y in millimetres from the page's top-left corner, to the text's top-left
// corner; width and height in millimetres. Justification -1 right, 0 left,
// 1 centre; vertical alignment 0 top, 1 middle, 2 bottom, 3 baseline.
void MesureTexteCreditMusicXML(const char *texte, int16_t police, int16_t taille, int16_t face,
                                const RGBColor *couleur, int16_t justification, int16_t alignementH,
                                int16_t alignementV, float *x, float *y, float *largeur, float *hauteur);
// A page text object into a title block: text, style, justification,
// rotation, and the offsets that put the block where the object stood.
void CopieCreditTitreMusicXML(DocumentModele *doc, const ObjetPage *objet, TexteTitre *titre);

// After the notes and the bar layout: each free staff text ends where its
// text, measured at the score's size, ends on the staff; each picture of a
// staff spans its own width in pixels whatever the spacing of its bars.
void PlaceTextesPorteesMusicXML(DocumentModele *doc);
void PlaceObjetsGraphiquesMusicXML(DocumentModele *doc);

// Pages before the music (a "reserved-pages" element or a blank-page print
// in the first bar); 0 at the start of an import.
void SetPagesReserveesMusicXML(int32_t n);
int32_t GetPagesReserveesMusicXML(void);
