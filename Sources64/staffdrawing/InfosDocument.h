// The document information dialog: three styled texts, three colour tags,
// the web and e-mail addresses, a notice, a show-when-opened switch and the
// editing statistics. All of it lives in the document's stored fields, so a
// save keeps it: the texts are the document's three heading texts, the
// tags, addresses, notice and switch have their own fields. Main thread only.
#pragma once

#include "BreStyles.h"
#include "TeloTypes.h"

struct SDoc;

enum {
    kNbTextesInfo = 3,
    kTailleTexteInfo = 1024,
    kLongueurWebInfo = 127,
    kLongueurMailInfo = 63,
    kLongueurNoticeInfo = 254
};

struct InfosDocument {
    int32_t etiquettes[3];                        // colour tags, -1 none
    char textes[kNbTextesInfo][kTailleTexteInfo]; // UTF-8, zero-terminated
    StyleTexte styles[kNbTextesInfo];
    uint8_t drapeaux[kNbTextesInfo];
    int16_t numerosStyle[kNbTextesInfo];
    uint8_t montreOuverture;                      // show the dialog when the document opens
};

// A working copy of the document's texts, styles, tags and switch, and
// its way back into the document.
void LitInfosDocument(const SDoc *doc, InfosDocument *infos);
void EcritInfosDocument(SDoc *doc, const InfosDocument *infos);

// True when the user confirmed an editable dialog.
Boolean DialogueInformationsDocument(SDoc *doc, Boolean editable);

// Tags made distinct (a tag equal to an earlier one becomes -1), then the
// remaining ones packed to the front in their order.
void RangeEtiquettesCouleur(int32_t etiquettes[3]);
// The first field whose text is too long (17 web, 21 e-mail, 25 notice),
// or 0 when all fit.
int16_t VerifieLongueursInfo(const char *web, const char *mail, const char *notice);
// Opens a web address in the browser: http and https only (an address
// without a scheme is taken as http); false when refused or not started.
Boolean OuvreAdresseWebInfo(const char *adresse);
// The statistics line of the document.
void FormateStatistiquesInfo(SDoc *doc, char *texte, size_t taille);
