// MusicXML titles and credits: the document's title blocks from "work" and
// "identification", the credits as page texts, and the credits of the first
// page of music that name the title, subtitle or composer moved into the
// title blocks.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct XMLDocument;

void LitTitresMusicXML(XMLDocument *arbre, SDoc *doc);
// Collects the credits; AppliqueCreditsTitresMusicXML then places them.
void LitCreditsMusicXML(SDoc *doc, XMLDocument *arbre);
void AppliqueCreditsTitresMusicXML(SDoc *doc);
void LibereCreditsMusicXML(void);

// After the notes and the bar layout: each free staff text ends where its
// text, measured at the score's size, ends on the staff; each picture of a
// staff spans its own width in pixels whatever the spacing of its bars.
void PlaceTextesPorteesMusicXML(SDoc *doc);
void PlaceObjetsGraphiquesMusicXML(SDoc *doc);

// Pages before the music (a "reserved-pages" element or a blank-page print
// in the first bar); 0 at the start of an import.
void SetPagesReserveesMusicXML(int32_t n);
int32_t GetPagesReserveesMusicXML(void);
