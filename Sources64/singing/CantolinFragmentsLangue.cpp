// Fragment definitions and fragment lists of the singer's languages.
#include "CantolinFragmentsLangue.h"

#include "BreAlertes.h"
#include "BreKeywordText.h"
#include "CantolinLangues.h"
#include "CantolinVoixFichier.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "ParamVoix.h"

#include <string.h>
#include <strings.h>

#include <initializer_list>

namespace {

const OSType kTagTexteFragments = TELO_FOURCC('t', 'x', 'f', 'r');
const OSType kTagListeLangue = TELO_FOURCC('f', 'r', 'a', 'g');

// The whole file of the current folder as a zero-terminated UTF-8 handle.
Handle TexteFichier(const char *fichier)
{
    // The caller owns the handle. Null covers a missing file, an empty one and a failed allocation
    // alike.
    int32_t longueur = 0;
    char *texte = (char *)LitFichierTexteLangue(fichier, false, &longueur);
    if (!texte)
        return nullptr;
    Handle h = NewHandleMem((Size)longueur + 1, kTagTexteFragments);
    if (h) {
        memcpy(*h, texte, (size_t)longueur);
        (*h)[longueur] = 0;
    }
    DisposeEncodedStr(texte);
    return h;
}

// Reads the whole word into a larger buffer first, so an overlong word is cut to the field but
// still fully consumed. A missing word empties the field.
void LitMotBorne(char *champ, size_t taille)
{
    char mot[256];
    if (!ReadCfgMotTaille(mot, sizeof mot))
        mot[0] = 0;
    CopieBornee(champ, mot, taille);
}

// Asking Darray_find for the index just past the end is how this code appends; null means there
// was no room, and the word is dropped.
void AjouteMot(DefFragment *d, const char *mot, int16_t valeur)
{
    MotDefFragment *m = (MotDefFragment *)Darray_find(&d->mots, d->mots.used);
    if (!m)
        return;
    CopieBornee(m->mot, mot, sizeof m->mot);
    m->valeur = valeur;
}

} // namespace

// Fills one field per keyword, reading the value from the current configuration text. An unknown
// keyword is ignored, and the result is true in every case so that the reading goes on.
Boolean LitCleDefFragment(const char *jeton, void *definition)
{
    DefFragment *d = (DefFragment *)definition;
    struct CleCourte {
        const char *cle;
        int16_t DefFragment::*champ;
    };
    static const CleCourte kCourtes[] = {{"TypeFragment", &DefFragment::TypeFragment},
                                         {"Taille", &DefFragment::Taille},
                                         {"BeginTrans", &DefFragment::BeginTrans},
                                         {"EndTrans", &DefFragment::EndTrans},
                                         {"Noise", &DefFragment::Noise}};
    if (strcmp(jeton, "Nom") == 0)
        LitMotBorne(d->Nom, sizeof d->Nom);
    else if (strcmp(jeton, "Alias") == 0)
        LitMotBorne(d->Alias, sizeof d->Alias);
    else if (strcmp(jeton, "TypeLocalisation") == 0) {
        char mot[255];
        if (!ReadCfgMotTaille(mot, sizeof mot))
            mot[0] = 0;
        static const struct {
            const char *nom;
            int32_t genre;
        } kGenres[] = {{"PLOSIVE", kFragmentPlosive},       {"PROLONGE", kFragmentProlonge},
                       {"DIPHTONGUE", kFragmentDiphtongue}, {"LONGROLL", kFragmentLongRoll},
                       {"SHORTROLL", kFragmentShortRoll},   {"DEBUT", kFragmentDebut},
                       {"SILENCE", kFragmentSilence},       {"GLOTQUIET", kFragmentGlotQuiet},
                       {"ASPIRATION", kFragmentAspiration}};
        // The name may sit anywhere inside the word, and the first match in table order wins. With
        // no match genre keeps the zero set by LitDefFragment, which is kFragmentSilence.
        for (const auto &g : kGenres)
            if (strstr(mot, g.nom)) {
                d->genre = g.genre;
                break;
            }
    } else if (strcmp(jeton, "DisplayName") == 0)
        ReadCfgString(d->DisplayName, kTailleNomDefinition);
    else if (strcmp(jeton, "PowerStart") == 0)
        d->PowerStart = ReadCfgShort();
    else if (strcmp(jeton, "PowerMax") == 0)
        d->PowerMax = ReadCfgShort();
    else if (strcmp(jeton, "CloseLips") == 0)
        d->CloseLips = ReadCfgFloat();
    else if (strcmp(jeton, "LibExemple") == 0)
        ReadCfgString(d->LibExemple, sizeof d->LibExemple);
    else if (strcmp(jeton, "DebutMot") == 0) {
        // Word and value pairs run until FinMot in either case, an empty word or the end of the
        // text.
        for (;;) {
            char mot[200];
            if (!ReadCfgMotTaille(mot, sizeof mot) || !mot[0] || strcasecmp(mot, "FinMot") == 0)
                break;
            // The word must be read before its number, as both come from the same reading
            // position.
            AjouteMot(d, mot, ReadCfgShort());
        }
    } else
        for (const CleCourte &c : kCourtes)
            if (strcmp(jeton, c.cle) == 0) {
                d->*c.champ = ReadCfgShort();
                break;
            }
    return true;
}

// Reads one definition into a local record up to FinFragment, then files it by whether it has an
// alias.
Boolean LitDefFragment(const char *jeton, void *langue)
{
    if (strcmp(jeton, "DebutFragment") != 0)
        return true;
    Langue *l = (Langue *)langue;
    DefFragment d;
    // The clearing must come before Darray_init, which it would otherwise undo.
    memset(&d, 0, sizeof d);
    Darray_init(&d.mots, (uint16_t)sizeof(MotDefFragment), 0);
    FindCfgKeywordCtx("FinFragment", LitCleDefFragment, &d);
    Darray *liste = d.Alias[0] ? &l->definitionsAlias : &l->definitions;
    // A definition without an alias gets this extra entry after the words read from the file.
    if (!d.Alias[0])
        AjouteMot(&d, "Q", 500);
    // The plain copy hands the word array over to the list. It is freed here only when there was
    // no place for the record.
    DefFragment *place = (DefFragment *)Darray_find(liste, liste->used);
    if (place)
        *place = d;
    else
        Darray_free(&d.mots);
    return true;
}

void LitDefinitionsFragments(Langue &langue, const char *fichier)
{
    Handle texte = TexteFichier(fichier);
    if (!texte) {
        Collapse("Config file '%s' not found for this language", fichier);
        return;
    }
    Darray_init(&langue.definitions, (uint16_t)sizeof(DefFragment), 0);
    Darray_init(&langue.definitionsAlias, (uint16_t)sizeof(DefFragment), 0);
    // The reader has a single current text. The previous one is put back before this handle is
    // disposed, so the reader is not left on freed memory and a reading in progress can resume.
    Handle avant = SetCfgHandle(texte);
    FindCfgKeywordCtx("FinFichier", LitDefFragment, &langue);
    SetCfgHandle(avant);
    DisposeHandleMem(texte);
}

void LitFragmentListe(Handle resultat)
{
    FragmentVoix f;
    DebutFragmentVoix(&f);
    FindCfgKeywordCtx("FinFragment", LitCleFragmentVoix, &f);
    if (FragmentVoixLisible(&f))
        AjouteCopieFragment(&f, resultat);
    // The list holds its own copy, so the local spectra go whether or not the fragment was kept. A
    // fragment with tramesFormants skips this.
    if (!f.tramesFormants)
        LibereSpectresFragment(&f);
}

Boolean LitBlocListeFragments(const char *jeton, void *resultat)
{
    if (strcmp(jeton, "DebutFragment") == 0)
        LitFragmentListe((Handle)resultat);
    return true;
}

// The text stays the caller's. A null text gives an empty list.
Handle LitListeFragments(Handle texte)
{
    Handle resultat = NewHandleMem(0, kTagListeLangue);
    if (!resultat || !texte)
        return resultat;
    Handle avant = SetCfgHandle(texte);
    // The outer search finds each list's start and the inner one consumes it up to its end, so
    // several lists in one text are joined in file order.
    while (FindCfgKeyword("FragmentListStart", nullptr))
        FindCfgKeywordCtx("FragmentListEnd", LitBlocListeFragments, resultat);
    SetCfgHandle(avant);
    return resultat;
}

void LitFichierFragmentsLangue(Langue &langue, const char *fichier)
{
    Handle texte = TexteFichier(fichier);
    if (!texte)
        return;
    Handle liste = LitListeFragments(texte);
    DisposeHandleMem(texte);
    // The old list is released only after the new text has been read; a file that can't be read
    // leaves the old list in place.
    LibereListeFragments(langue.fragments);
    langue.fragments = liste;
}

Handle EcritListeFragments(Handle fragments)
{
    Handle texte = NewHandleMem(0, kTagTexteFragments);
    if (!texte)
        return nullptr;
    const int32_t n = GetNbFragmentsListe(fragments);
    if (n == 0)
        return texte;
    Handle avant = SetCfgHandle(texte);
    Boolean ok = WriteCfgBlockStart("FragmentListStart");
    for (int32_t i = 0; i < n && ok; i++) {
        // Works on a local copy, so the writer is not given a pointer into the handle.
        FragmentVoix f = ((FragmentVoix *)*fragments)[i];
        ok = EcritFragmentVoix(&f);
    }
    ok = ok && WriteCfgBlockEnd("FragmentListEnd");
    SetCfgHandle(avant);
    const char zero = 0;
    // A failure at any step discards the partial text: the caller gets a complete list or null.
    if (!ok || !TeloAppendPtrToHandle(&zero, texte, 1)) {
        DisposeHandleMem(texte);
        return nullptr;
    }
    return texte;
}

void CopieDefFragments(uint16_t langue, Darray *sansAlias, Darray *avecAlias)
{
    // FindLangue falls back to another language, so null here means the table is empty; both
    // outputs then become empty lists.
    const Langue *l = FindLangue(langue);
    Darray_copy(l ? &l->definitions : nullptr, sansAlias);
    Darray_copy(l ? &l->definitionsAlias : nullptr, avecAlias);
    if (!l) {
        Darray_init(sansAlias, (uint16_t)sizeof(DefFragment), 0);
        Darray_init(avecAlias, (uint16_t)sizeof(DefFragment), 0);
        return;
    }
    // The word lists too are the copies' own.
    for (Darray *copie : {sansAlias, avecAlias})
        for (uint32_t i = 0; i < copie->used; i++) {
            DefFragment *d = (DefFragment *)copie->data + i;
            // After the array copy the record still points at the language's own words. The saved
            // descriptor serves as the source while the field is overwritten with an independent
            // copy; without this, freeing the copies would free the language's words.
            const Darray mots = d->mots;
            Darray_copy(&mots, &d->mots);
        }
}

void AjouteFragmentsLangues(Handle fragments)
{
    if (!fragments)
        return;
    // Each appended spectral fragment gets its own spectra: the voice base
    // frees its fragments' spectra, the language keeps its list.
    for (int32_t i = 0; i < GetNbLangues(); i++) {
        const Langue *l = GetLangueIndex(i);
        for (int32_t k = 0; k < GetNbFragmentsListe(l->fragments); k++) {
            const FragmentVoix f = ((const FragmentVoix *)*l->fragments)[k];
            // The first failure ends the whole run, and the fragments already appended stay.
            if (!AjouteCopieFragment(&f, fragments))
                return;
        }
    }
}
