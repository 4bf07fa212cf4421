// Page headers and footers: the block each page format holds, its defaults,
// the expansion of its fields ($P page number, $N page count, $T title ...)
// and its storage as keyword text in the preferences. Main thread only.
#pragma once

#include "BreStyles.h"
#include "TeloTypes.h"

struct SDoc;
struct DocumentModele;

enum { kTailleCommandeEntete = 512 };

struct EnteteBasDePage {
    uint8_t actif;                           // carried with the block, not tested
    char commandes[3][kTailleCommandeEntete]; // left, centre, right
    StyleTexte styles[3];
    uint8_t alterne;                         // swap left and right on even pages
    uint8_t traitDessus;
    uint8_t traitDessous;
    int16_t margeGauche;                     // tenths of a millimetre
    int16_t margeDroite;
    int16_t margeVerticale;
    uint8_t pasSurPremierePage;
};

void InitEnteteBasDePageDefaut(EnteteBasDePage *bloc, Boolean basDePage);
// The footer (basDePage) or header new layouts start with: the defaults
// above with a bold left and right footer text and no rule under the
// header, until the preferences change them (edited on their Print/export
// page, kept in the preferences file).
EnteteBasDePage *GetEnteteBasDePageNouveaux(Boolean basDePage);
// Replaces every "<name>" of a 512-byte command by the user's name (nothing
// when none is known); the result never exceeds 511 bytes.
void RemplaceNomUtilisateur(char *texte);
// Where the user's name comes from: null restores the account's name.
void SetNomUtilisateurEntete(const char *nom);

// A rights text (a file's copyright notice) as the centre text of the
// document's footers, in every page format, where it prints below the
// music: plain text, its lines kept, in the given size (points; 0 keeps
// the footer's). The notice replaces the default "\xC2\xA9 $Y <name>".
void DroitsDansBasDePage(DocumentModele *doc, const char *droits, int16_t taille);

// The lines of a command's text (0 for an empty one): a footer of several
// lines stands that much higher above the page's bottom.
int16_t LignesCommandeEntete(const char *commande);

// The command with its fields expanded (a new handle 'T244', zero-ended),
// or null for an empty command. A command whose fields leave a copyright
// notice without a holder ("\xC2\xA9 " and a year) expands to nothing.
// blanches: blank pages before the music;
// numero, nombre: shown page number and count; page: layout page number;
// nbPages: layout page count.
Handle SubstitueChampsEntete(SDoc *doc, const char *commande, int16_t blanches, int16_t numero, int16_t nombre,
                             int16_t page, int16_t nbPages, int16_t taille);

// Draws the block's three texts, fields expanded, into the rectangle (which
// grows downwards), with its rules. Nothing on blank pages nor, when asked,
// on the first music page.
void DessineEnteteBasDePage(SDoc *doc, const EnteteBasDePage *bloc, int16_t blanches, int16_t numero,
                            int16_t nombre, int16_t page, int16_t nbPages, const Rect *rect);
// What draws each text of a header or footer: DessineTexteStyleRotation
// unless another is set (tests record the texts this way); null restores it.
typedef void (*ProcTexteEntete)(const char *texte, int32_t longueur, const Rect *rect, int16_t angle,
                                const StyleTexte *style, int16_t justification, int16_t efface, int16_t sansRetour);
void SetProcTexteEntete(ProcTexteEntete proc);

// Dialog 1091 on a copy of the block; on OK the copy goes into the block
// and the document is marked modified. True when confirmed.
Boolean DialogueEnteteBasDePage(SDoc *doc, EnteteBasDePage *bloc, Boolean entete);
// The field codes of the dialog's field menu, in its item order (1-based);
// null past the last.
const char *CodeChampEntete(int16_t item);

// Keyword-text storage of a block (the on byte is not stored).
void EcritEnteteBasDePageCfg(const char *motCle, const EnteteBasDePage *bloc);
void EcritStyleTexteCfg(const char *motCle, const StyleTexte *style);
void LitEnteteBasDePageBlocCfg(EnteteBasDePage *bloc);
void LitStyleTexteBlocCfg(StyleTexte *style);
