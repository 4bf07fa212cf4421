// Styled score texts (TextData): one NUL-terminated byte string, an
// optional style header then the plain UTF-8 text. The header is 0x01, a
// version letter, the style count and the run count, the styles (a flag
// byte with bit 7 set, then the fields its bits announce), the run list
// (start, style index; the last entry the end marker {length + 1, -1}) and
// 0x02; every field is decimal or "%.3f" ASCII ended by 0x03. Stored sizes
// are those of resolution 72: conversions run at resolution 72 and reading
// scales by the current resolution / 72.
//
// Every operation accepts a null block (an empty plain text). Results are
// new blocks the caller frees: handles with DisposeHandleMem, pointer
// blocks with LibereTexteData. Main thread only.
#pragma once

#include "BreStyles.h"
#include "ExtendedTE.h"

struct ExtendedSTElement;

enum {
    kDebutStyleTexte = 0x01,
    kFinEnteteStyle = 0x02,
    kFinChampStyle = 0x03,
    // Attribute masks of ReduitStylesTextData: the flag bits of a style.
    kStylePolice = 0x01,
    kStyleFace = 0x02,
    kStyleTaille = 0x04,
    kStyleCouleur = 0x08,
    kStyleEspacement = 0x40
};

// Plain text access.
Boolean IsTexteStyle(const char *bloc);
// Bytes before the plain text: 0 for a plain block.
int32_t GetLongueurEnteteStyle(const char *bloc);
const char *GetTexteBrut(const char *bloc);
// The plain text of a block of `longueurBloc` bytes and, when asked, its
// length (the block length less the header).
const char *GetTexteBrutEtLongueur(const char *bloc, int32_t longueurBloc, int32_t *longueur);
int32_t GetLongueurTexteBrut(const char *bloc);
// UTF-8 characters in the first n bytes; byte offset of character n.
int32_t CompteCaracteresUTF(const char *texte, int32_t n);
int32_t OffsetCaractereUTF(const char *texte, int32_t n);
// A new handle ('aaf1') with the plain bytes of the block.
Handle CopieTexteBrutHandle(const char *bloc, int32_t longueurBloc);

// Header and style handle. The reader gives null for a plain block and for
// a malformed header (reported on standard output; the block is left as it
// is). The writer gives a new 'styl' handle from 0x01 to 0x02; with an out
// style and fewer than two runs it gives an empty handle and the single
// style instead.
ExtendedStylHandle CvtTextDataToStyleHandle(const char *bloc);
Handle CvtStyleHandleToTextData(ExtendedStylHandle sh, StyleTexte *style);
// Appends one style to a header being built; `precedent` holds the values
// of the style written before it (all zero before the first).
Boolean EcritStyleTextData(Handle entete, const ExtendedSTElement *style, ExtendedSTElement *precedent);

// Styled-text records. The default style is used for a plain block (and
// for the plain part of a block whose header cannot be read).
void SetTexteDataExtendedTE(ExtendedTEHandle te, const char *bloc, int32_t longueur, const StyleTexte *style);
// A new pointer block ('T291'). With a maximum (> 0) the result holds fewer
// than `maximum` bytes: the header goes first, then the text is cut.
char *CvtExtendedTEToTextData(ExtendedTEHandle te, int32_t maximum, StyleTexte *style);
void AppliqueStylesTexteData(ExtendedTEHandle te, const char *bloc, int32_t offset, const StyleTexte *style);
// Appends plain bytes at the end of the record; they take the style of the
// record's last run. The record's former length.
int32_t AjouteTexteBrutExtendedTE(ExtendedTEHandle te, const char *texte, int32_t n);
// Appends the block at the end of the record; the record's former length.
int32_t AjouteTexteDataExtendedTE(const char *bloc, ExtendedTEHandle te);
// Text or block with a default style turned into a block that always has a
// header ('T291').
char *CvtTexteEnTextData(const char *texte, const StyleTexte *style);

// Range editing. Lengths are plain-text lengths; results are new pointer
// blocks ('escs') unless a handle is named.
char *InsereTexteData(const char *source, int32_t longueurSource, const char *destination, int32_t offset,
                      int32_t longueurDestination);
char *InsereTexteDataOuCopie(const char *source, int32_t longueurSource, const char *destination, int32_t offset,
                             int32_t longueurDestination);
char *ExtraitTexteData(const char *bloc, int32_t de, int32_t a, const StyleTexte *defaut);
char *SupprimePlageTexteData(const char *bloc, int32_t de, int32_t a, int32_t longueur);
// Range [de, a) of A appended at the end of B; B is freed.
char *AjoutePlageTexteData(const char *a, int32_t de, int32_t jusqua, char *b);
// The text in that style appended at the end of B; B is freed.
char *AjouteTexteStyleTexteData(const char *texte, const StyleTexte *style, char *b);
// A complete header ('styl') for the range [de, a) of a style handle.
Handle CvtStylesPlageEnTextData(ExtendedStylHandle sh, int32_t de, int32_t a, const StyleTexte *defaut,
                                StyleTexte *style);
// The plain text cut at each run boundary (each run's bytes then 0x03),
// then NUL ('irun'); and back, with the runs of a model block.
Handle CvtTextDataEnSegments(const char *bloc, int32_t longueurBloc);
Handle CvtSegmentsEnTextData(const char *modele, int32_t longueurModele, const char *segments);
Boolean GetStyleTexteData(const char *bloc, int32_t offset, StyleTexte *style);
// The block with the masked attributes of every style reset, then the plain
// text (and its NUL when asked). A plain block or one whose header cannot
// be read comes back as it is.
Handle ReduitStylesTextData(const char *bloc, int32_t masque, Boolean avecNul);
// Draws the plain range at the pen, run by run; the largest ascent.
int32_t DessineTexteData(const char *bloc, int32_t offset, int32_t longueur, int32_t mode);
void LibereTexteData(char *bloc);

// The two style forms.
void StyleTexteVersEntree(const StyleTexte *style, ExtendedSTElement *entree);
void EntreeVersStyleTexte(const ExtendedSTElement *entree, StyleTexte *style);
