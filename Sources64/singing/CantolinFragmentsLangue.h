// The fragment data a language folder may carry: definitions of its
// phoneme fragments for the voice editor (TIMBRELLE key) and a list of
// voice fragments added to every voice base (FRAGMENTS key). Main thread
// only.
#pragma once

#include "Darray.h"
#include "TeloTypes.h"

struct Langue;

enum {
    kTailleNomDefinition = 10,
    kTailleAffichageDefinition = 64,
    kTailleExempleDefinition = 32,
};

// Kinds of a definition (TypeLocalisation).
enum {
    kFragmentSilence = 0,
    kFragmentDebut = 1,
    kFragmentProlonge = 2,
    kFragmentPlosive = 3,
    kFragmentDiphtongue = 4,
    kFragmentLongRoll = 5,
    kFragmentShortRoll = 6,
    kFragmentGlotQuiet = 7,
    kFragmentAspiration = 8,
};

struct MotDefFragment {
    char mot[kTailleNomDefinition];
    int16_t valeur;
};

struct DefFragment {
    char Nom[kTailleNomDefinition];
    char DisplayName[kTailleAffichageDefinition];
    char Alias[kTailleNomDefinition];
    int32_t genre;
    int16_t TypeFragment, Taille, BeginTrans, EndTrans, Noise;
    float PowerStart, PowerMax, CloseLips;
    char LibExemple[kTailleExempleDefinition];
    Darray mots; // MotDefFragment, growth step 0
};

// The TIMBRELLE file named by a setup file, in the current folder.
void LitDefinitionsFragments(Langue &langue, const char *fichier);
// The FRAGMENTS file named by a setup file, in the current folder.
void LitFichierFragmentsLangue(Langue &langue, const char *fichier);

// Keyword callbacks of the TIMBRELLE reading: the context is the record,
// then the definition being filled.
Boolean LitDefFragment(const char *jeton, void *langue);
Boolean LitCleDefFragment(const char *jeton, void *definition);

// Every fragment list of a zero-terminated text: a new handle of
// FragmentVoix records, possibly empty (null only when memory fails).
Handle LitListeFragments(Handle texte);
Boolean LitBlocListeFragments(const char *jeton, void *resultat);
void LitFragmentListe(Handle resultat);
// The records as one fragment list in a new zero-terminated text handle.
Handle EcritListeFragments(Handle fragments);
// Independent copies of the language's two definition lists.
void CopieDefFragments(uint16_t langue, Darray *sansAlias, Darray *avecAlias);
// Appends every language's fragment list, in table order.
void AjouteFragmentsLangues(Handle fragments);
