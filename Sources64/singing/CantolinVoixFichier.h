// The voice base of the singer: its fragments (formant parameters or
// spectra, see ParamVoix.h) in the keyword text file "VoiceFragments.ctv" of
// the singer data folder, the fragment block that the language folders and
// voice presets share, the 6-bit text of packed spectra, and the fragment
// sort. Also the singer's openers of colon-separated relative paths. Main
// thread only.
#pragma once

#include "ParamVoix.h"

#include <stdio.h>

// A base of voice fragments: a revision count, a flag byte and the list.
struct BaseVoix {
    int32_t version;
    uint8_t drapeau;
    Handle fragments; // FragmentVoix records (tag 'frag'), or null
};

// The names of the 22 parameters of a parametric fragment, in record order.
extern const char *const kNomsParametresFragment[kNbTramesFormants];

// The full path of a colon-separated path ("name", ":a:b", "::a:b") below
// the folder `dossier`, into `resultat`; false when either is empty or it
// does not fit in `taille`.
Boolean CheminComplet(const char *dossier, const char *chemin, char *resultat, size_t taille);
// Opens a file named relative to the current folder ("name", ":a:b" or
// "::a:b", a colon being a folder separator); null when it cannot.
FILE *OuvreFichierChemin(const char *chemin, const char *mode);
// The same relative to the singer data folder "Cantolin/Data/".
FILE *OuvreFichierDonneesVoix(const char *chemin, const char *mode);

// While set, LitFichierVoix gives a copy of this base (own list and
// spectra) instead of reading the installed file: the fragment editor hands
// its voice to the singing engine in memory. Null gives the file back.
void SetBaseVoixChantee(const BaseVoix *base);
const BaseVoix *GetBaseVoixChantee(void);
// Reads "VoiceFragments.ctv" into the base (its former list released); the
// version read plus one. False, reported once, when the file is missing or
// holds no fragment list.
Boolean LitFichierVoix(BaseVoix *base);
// Writes the base to `nom` (null: "VoiceFragments.ctv") in the singer data
// folder, through a fresh file renamed over the old one once every write
// succeeded; false, reported once, when it could not be written.
Boolean EcritFichierVoix(BaseVoix *base, const char *nom);
// Writes the base to an open keyword stream; false when a write failed.
Boolean EcritBaseVoixCfg(BaseVoix *base);
// Reads a base from the current keyword stream (the tokens of one or more
// "DebutFichierVoix" sections); true when it then has a fragment list.
Boolean LitBaseVoixCfg(BaseVoix *base);
// Frees the spectra of every fragment, then the list.
void LibereBaseVoix(BaseVoix *base);

// Writes one fragment block at the current stream and indentation.
Boolean EcritFragmentVoix(FragmentVoix *fragment);
// Reads one fragment block, token by token up to "FinFragment": a callback
// for FindCfgKeywordCtx whose context is the FragmentVoix being filled
// (cleared by the caller, StepLength 256). A damaged block marks the
// fragment so that DebutFragmentVoix's caller drops it.
Boolean LitCleFragmentVoix(const char *jeton, void *fragment);
// Starts the reading of a fragment block: clears the record and the packed
// size the block announces.
void DebutFragmentVoix(FragmentVoix *fragment);
// Whether the block just read was whole (its spectra as announced).
Boolean FragmentVoixLisible(const FragmentVoix *fragment);

// n bytes from the current stream's next (8n + 5) / 6 raw characters of the
// 6-bit text; false when the text is cut short or holds another character.
Boolean DepaquetteTexte6Bits(uint8_t *destination, int32_t n);
// Writes n bytes as 6-bit text to the current stream.
Boolean EcritTexte6Bits(const uint8_t *octets, int32_t n);
// The 6-bit text of n bytes into `texte` ((8n + 5) / 6 characters and a
// zero); its length.
int32_t Texte6Bits(const uint8_t *octets, int32_t n, char *texte, int32_t taille);

// Higher weight first, equal weights by identifier in byte order.
int CompareFragments(const void *a, const void *b);
void TrieFragments(BaseVoix *base);
