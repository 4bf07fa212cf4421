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

// Pages before the music (a "reserved-pages" element or a blank-page print
// in the first bar); 0 at the start of an import.
void SetPagesReserveesMusicXML(int32_t n);
int32_t GetPagesReserveesMusicXML(void);
