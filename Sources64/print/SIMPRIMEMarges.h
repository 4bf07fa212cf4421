// Page margins and paged text for printing: the content rectangle a page's
// format leaves inside the printer page, the page rectangle at the print
// scale, the styled text of a record flowed over page-sized boxes, and the
// page drawer that prints such a text between the format's header and
// footer. Lengths of a format are tenths of a millimetre; a length L is
// L x resolution / 254 device dots once divided by the print scale (taken
// as at least 0.1). Main thread only.
#pragma once

#include "ExtendedTE.h"
#include "SMISEPAG.h"

// Page information: device word, vertical and horizontal resolution (dots
// per inch) and the page rectangle in device dots.
typedef PageSetup InfoPage;

// Fills `contenu` with the device word and resolutions of `page` and the
// rectangle its format's margins leave (left and right exchanged on odd
// page indexes of a mirrored format); never narrower or lower than one dot.
// A null format leaves the whole page.
void CalculeMargesPage(const ReglagesPartition *reglages, int16_t index, const InfoPage *page, InfoPage *contenu);
// Each coordinate times 1 / scale (at least 0.1), truncated toward zero and
// kept within 16 bits.
void DivideRectByScale(Rect *rect, float echelle);
// The page rectangle of `page` divided by the format's print scale.
void GetRectPageEchelle(const ReglagesPartition *reglages, const InfoPage *page, Rect *rect);

// The picture of the last page recorded for the print preview (null when
// none). Setting one frees the previous one; KillPicturePreview frees it.
Handle GetPicturePreview(void);
void SetPicturePreview(Handle picture);
void KillPicturePreview(void);
// The picture of the last page recorded, now the caller's: none is left.
Handle PrendPicturePreview(void);

// Draws page `page` (from 1) of the record's text flowed over boxes the
// size of `rect` less 18 dots on each side, lines at the current
// resolution with their pen at the box's left and the line's bottom, each
// run in its own font, size, face and colour. With a style, a plain record
// takes it (its line height from the font); without, the text's first
// character gives the starting style. The port's text settings and colour
// are given back afterwards. Answers the next page number when the text goes
// on past the requested page, else minus the number of its last page (page
// 9999 measures the text); 1 when the record holds no text. The document
// is not used.
int16_t DessineTexteEntete(SDoc *doc, ExtendedTEHandle texte, int16_t page, const Rect *rect,
                           const StyleTexte *style);
// The page drawer that prints a styled text (the caller data is the
// record): its page `page` inside the format's margins, then the format's
// footer and header with the page number and count. Same answer as
// DessineTexteEntete; the headers are not drawn while counting (page 9999).
int16_t DessinePageTexte(SDoc *doc, ReglagesPartition *reglages, void *donnees, int16_t page, int16_t page2,
                         int16_t nbPages, PageSetup *infos);
