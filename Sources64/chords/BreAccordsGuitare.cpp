// Guitar chord lists and the chord dictionary; see the header.
#include "AccordsPortee.h"
#include "BreAccordsGuitare.h"

#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreEvenements.h"
#include "BrePalettes.h"
#include "CompatAccessors.h"
#include "SCONTENU.h"
#include "BreTablature.h"
#include "BreCodecsPartition.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreMD5.h"
#include "BreManches.h"
#include "BrePartitionNatif.h"
#include "Memory.h"
#include "BREPOBJ.h"
#include "Paths.h"
#include "Portees.h"
#include "Preferences.h"
#include "SGSTRYTHManches.h"
#include "StringResources.h"
#include "TonalitesCles.h"

#include <initializer_list>
#include <string>
#include <unordered_set>
#include <vector>
#include <stdio.h>
#include <string.h>
#include <strings.h>

namespace {

const OSType kTagListeAccords = TELO_FOURCC('c', 'a', 't', 'g');

enum { kAbsent = 2 }; // a tone step that marks the tone as absent

// Null until a dictionary is loaded. The searches take a null list as an empty one, since
// GetNbAccordsGuitare counts it as 0 records.
Handle sDictionnaire = nullptr;

// The digest's input, built byte by byte in the order the digest reads.
struct Empreinte {
    // Octet writes without testing the room left. The definition takes 13 bytes, position and
    // finger count two more, and each finger three; with the string marks the sum has to stay
    // within 64, so raise this size along with the diagram limits.
    uint8_t octets[64];
    uint32_t n = 0;
    void Octet(int32_t v) { octets[n++] = (uint8_t)v; }
    // Writes the low 16 bits, low byte first: 0x0102 goes in as 02 then 01, and -1 as FF FF.
    // Changing the order or the width changes the ids computed here.
    void Mot(int32_t v)
    {
        Octet(v & 0xFF);
        Octet((v >> 8) & 0xFF);
    }
};

// Folds the chord's tones, string marks, position and fingers into a 32-bit id. The chord's text
// name is not part of it, nor are the default and transposable marks, so renaming a chord keeps
// its id, and two records that differ only there share one.
uint32_t Digest(const DefAccord &def, const char *marques, uint32_t nbMarques, int8_t position, int32_t nbDoigts,
                const DoigtAccord *doigts)
{
    Empreinte e;
    e.Mot(def.Nom);
    e.Octet(def.Majeure);
    e.Octet(def.Alteration);
    for (const int16_t ton : {def.Tierce, def.Septieme, def.Cinquieme, def.Neuvieme})
        e.Mot(ton);
    e.Octet(def.Exotique);
    for (uint32_t k = 0; k < nbMarques; k++)
        e.Octet(marques[k]);
    e.Octet(position);
    // A count out of range is brought back into the array's bounds before it is digested, so the
    // loop below reads existing fingers only, and a count of -1 gives the same id as 0.
    nbDoigts = nbDoigts < 0 ? 0 : nbDoigts > kNbDoigtsDiagramme ? (int32_t)kNbDoigtsDiagramme : nbDoigts;
    e.Octet(nbDoigts);
    for (int32_t k = 0; k < nbDoigts; k++) {
        e.Octet(doigts[k].fret);
        e.Octet(doigts[k].fromString);
        e.Octet(doigts[k].toString);
    }
    uint32_t id = 0;
    MD5Fold(e.octets, e.n, &id);
    return id;
}

} // namespace

// Hands out the address of the handle, not the handle, so a caller can also grow or replace the
// dictionary through it.
Handle *GetDictionnaireAccords(void) { return &sDictionnaire; }

void LibereDictionnaireAccords(void)
{
    DisposeHandleMem(sDictionnaire);
    sDictionnaire = nullptr;
}

// The count is derived from the block's size; nothing else stores it. Bytes at the end that do not
// fill a whole record are not counted.
int32_t GetNbAccordsGuitare(Handle liste)
{
    return liste ? (int32_t)(GetHandleSize(liste) / (Size)sizeof(AccordGuitare)) : 0;
}

// Appends a blank chord and returns its index, or -1. A null list is created on the way. The new
// record's id stays 0: the caller fills the record in and sets the id.
int32_t AjouteAccordGuitare(Handle *liste)
{
    if (!liste)
        return -1;
    // Remembers that the list was made here, so that a failed append gives it back and leaves the
    // caller's handle null, as it was on entry.
    Boolean cree = false;
    if (!*liste) {
        *liste = NewHandleMem(0, kTagListeAccords);
        if (!*liste)
            return -1;
        cree = true;
    }
    AccordGuitare a;
    memset(&a, 0, sizeof a);
    a.def.Septieme = kAbsent; // a plain triad
    a.def.Neuvieme = kAbsent;
    a.position = 1;
    const int32_t n = GetNbAccordsGuitare(*liste);
    // Cuts the block to n whole records first. With stray bytes at the end, the appended record
    // would otherwise start off a record boundary and index n would not point at it.
    RetailleHandle(*liste, (Size)n * (Size)sizeof a);
    if (!TeloAppendPtrToHandle(&a, *liste, sizeof a)) {
        if (cree) {
            DisposeHandleMem(*liste);
            *liste = nullptr;
        }
        return -1;
    }
    return n;
}

int32_t ChercheIdAccordGuitare(Handle liste, uint32_t id)
{
    const int32_t n = GetNbAccordsGuitare(liste);
    for (int32_t i = 0; i < n; i++)
        if (((const AccordGuitare *)*liste)[i].id == id)
            return i;
    return -1;
}

// The pointer goes straight into the list's block. Adding or deleting a chord can move that block,
// so fetch the pointer again after any change of size.
AccordGuitare *GetAccordGuitare(Handle liste, int32_t i)
{
    return i >= 0 && i < GetNbAccordsGuitare(liste) ? (AccordGuitare *)*liste + i : nullptr;
}

uint32_t CalculeIdAccordGuitare(const AccordGuitare *a)
{
    return a ? Digest(a->def, a->stringMarks, kNbCordesDiagramme, a->position, a->fingerCount, a->fingers) : 0;
}

// The marks count up to their first zero byte here, while CalculeIdAccordGuitare digests the whole
// field. Both feed the same bytes to the digest when every mark is set; with two marks followed by
// a zero, this one digests two bytes.
uint32_t CalculeIdDiagrammeAccord(const DiagrammeAccord *d)
{
    return d ? Digest(d->def, d->stringMarks, (uint32_t)strnlen(d->stringMarks, kNbCordesDiagramme), d->position,
                      d->fingerCount, d->fingers)
             : 0;
}

// The record is cleared first, so what is not copied below, such as the default, transposable,
// used and autoCreated marks, ends as 0. A null diagram gives a blank record.
void CvtDiagrammeEnAccordGuitare(const DiagrammeAccord *d, AccordGuitare *a)
{
    if (!a)
        return;
    memset(a, 0, sizeof *a);
    if (!d)
        return;
    a->id = d->id;
    a->def = d->def;
    memcpy(a->stringMarks, d->stringMarks, sizeof a->stringMarks);
    a->position = d->position;
    a->fingerCount = d->fingerCount;
    memcpy(a->fingers, d->fingers, sizeof a->fingers);
}

// ===========================================================================
// List upkeep

namespace {

// Reads the block's address afresh at each call, which is why callers repeat Accords(liste) after
// a resize instead of keeping the pointer.
AccordGuitare *Accords(Handle liste) { return liste ? (AccordGuitare *)*liste : nullptr; }

// The count comes from the record and may be out of range, so loops over the fingers go through
// this clamp rather than through fingerCount.
int32_t NbDoigts(const AccordGuitare *a)
{
    return a->fingerCount < 0 ? 0 : a->fingerCount > (int32_t)kNbDoigtsDiagramme ? (int32_t)kNbDoigtsDiagramme : a->fingerCount;
}

Boolean Couvre(const DoigtAccord &d, int16_t corde) { return corde >= d.fromString && corde <= d.toString; }

// A string beyond the diagram's marks is never muted, so necks with more strings than the diagram
// can be asked about without reading past the field.
Boolean EstMuette(const AccordGuitare *a, int16_t corde)
{
    return corde >= 0 && corde < kNbCordesDiagramme && (a->stringMarks[corde] == 'X' || a->stringMarks[corde] == 'x');
}

// The highest finger fret covering a string, -1 when none covers it.
int16_t FretCouvrante(const AccordGuitare *a, int16_t corde)
{
    // Where fingers overlap, the higher fret sounds: with a barre at offset 0 over strings 0 to 5
    // and a finger at offset 2 on string 3, string 3 gives 2 and the others 0.
    int16_t haut = -1;
    for (int32_t k = 0; k < NbDoigts(a); k++)
        if (Couvre(a->fingers[k], corde) && a->fingers[k].fret > haut)
            haut = a->fingers[k].fret;
    return haut;
}

} // namespace

void CopieNomAccord(char *dst, size_t taille, const char *src)
{
    if (!dst || !taille)
        return;
    // Stops at taille - 1, so src[l] tells whether the name was cut. With taille 4 and the bytes
    // a, b, C3, A9, l is 3 and src[3] is a continuation byte; l steps back to 2, and "ab" is kept
    // without half a character. The source must not be null.
    size_t l = strnlen(src, taille - 1);
    // A name cut to its field never ends inside a UTF-8 character.
    if (src[l])
        while (l > 0 && ((unsigned char)src[l] & 0xC0) == 0x80)
            l--;
    // memmove, so source and destination may overlap.
    memmove(dst, src, l);
    dst[l] = 0;
}

namespace {

void CopieTronquee(char *dst, size_t taille, const char *src) { CopieNomAccord(dst, taille, src); }

} // namespace

// Later chords move down by one, so indices held beyond i no longer fit. A null list or an index
// out of range changes nothing.
void SupprimeAccordGuitare(Handle liste, int32_t i)
{
    const int32_t n = GetNbAccordsGuitare(liste);
    if (i < 0 || i >= n)
        return;
    memmove(Accords(liste) + i, Accords(liste) + i + 1, (size_t)(n - i - 1) * sizeof(AccordGuitare));
    RetailleHandle(liste, (Size)(n - 1) * (Size)sizeof(AccordGuitare));
}

void SupprimeAccordsGuitareManche(Handle liste, int32_t manche)
{
    // Runs from the end: a deletion then shifts only records already examined. Going upwards, the
    // record after each deleted one would be skipped.
    for (int32_t i = GetNbAccordsGuitare(liste) - 1; i >= 0; i--)
        if (Accords(liste)[i].def.Nom == manche)
            SupprimeAccordGuitare(liste, i);
}

void DisposeListeAccordsGuitare(Handle *liste)
{
    if (!liste)
        return;
    DisposeHandleMem(*liste);
    *liste = nullptr;
}

// Two chords count as the same when their ids are equal, so a->id must be computed before the
// call. The index returned is that of the chord already there or of the new copy.
int32_t AjouteAccordGuitareSiAbsent(Handle *liste, const AccordGuitare *a)
{
    if (!liste || !a)
        return -1;
    const int32_t deja = ChercheIdAccordGuitare(*liste, a->id);
    if (deja >= 0)
        return deja;
    // The source may lie in this very list, whose block can move as it grows, so it is copied
    // before the append.
    const AccordGuitare copie = *a;
    const int32_t i = AjouteAccordGuitare(liste);
    if (i >= 0)
        Accords(*liste)[i] = copie;
    return i;
}

// A negative rank means the first chord of the neck here, whereas the exact form answers -1 to it.
int32_t ChercheNiemeAccordManche(Handle liste, int32_t manche, int32_t n)
{
    return ChercheNiemeAccordMancheExact(liste, manche, n < 0 ? 0 : n);
}

int32_t ChercheNiemeAccordMancheExact(Handle liste, int32_t manche, int32_t n)
{
    if (n < 0)
        return -1;
    const int32_t total = GetNbAccordsGuitare(liste);
    // The rank counts from 0 and goes down on matching chords only, as the neck is tested first.
    // For necks 5, 7, 5 and n = 1, looking for neck 5 gives index 2.
    for (int32_t i = 0; i < total; i++)
        if (Accords(liste)[i].def.Nom == manche && n-- == 0)
            return i;
    return -1;
}

// Falls back to the diagram's own string count when there is no chord, when the neck is 0, or when
// the neck is unknown and GetNbCordesManche answers a negative number.
int16_t GetNbCordesAccordGuitare(const AccordGuitare *a)
{
    if (!a || a->def.Nom == 0)
        return kNbCordesDiagramme;
    const int16_t n = GetNbCordesManche(a->def.Nom);
    return n < 0 ? (int16_t)kNbCordesDiagramme : n;
}

int16_t GetNbCordesAccordGuitareIndex(Handle liste, int32_t i)
{
    const AccordGuitare *a = GetAccordGuitare(liste, i);
    return a ? GetNbCordesAccordGuitare(a) : (int16_t)kNbCordesDiagramme;
}

// The fret is an offset from the chord's position, not a fret of the neck: GetCaseCordeAccord adds
// the two. A finger with debut below fin is a barre. Returns the finger's index, or -1 when the
// diagram is full.
int16_t AjouteDoigt(AccordGuitare *a, int8_t fret, int8_t debut, int8_t fin)
{
    if (!a || NbDoigts(a) >= kNbDoigtsDiagramme)
        return -1;
    const int16_t k = (int16_t)NbDoigts(a);
    a->fingers[k].fret = fret;
    a->fingers[k].fromString = debut;
    a->fingers[k].toString = fin;
    a->fingerCount = (int8_t)(k + 1);
    return k;
}

void SupprimeDoigt(Handle liste, int32_t i, int16_t doigt)
{
    AccordGuitare *a = GetAccordGuitare(liste, i);
    if (!a || doigt < 0 || doigt >= NbDoigts(a))
        return;
    const int32_t n = NbDoigts(a);
    memmove(a->fingers + doigt, a->fingers + doigt + 1, (size_t)(n - doigt - 1) * sizeof(DoigtAccord));
    // The freed last slot is zeroed so that no trace of the old finger stays in the record. The
    // id, which is digested from the fingers, keeps its earlier value.
    memset(a->fingers + n - 1, 0, sizeof(DoigtAccord));
    a->fingerCount = (int8_t)(n - 1);
}

// Finds a finger at exactly this offset that covers the string, so a barre answers for each string
// under it.
int16_t ChercheDoigtCorde(const AccordGuitare *a, int8_t fret, int16_t corde)
{
    if (!a)
        return -1;
    for (int32_t k = 0; k < NbDoigts(a); k++)
        if (a->fingers[k].fret == fret && Couvre(a->fingers[k], corde))
            return (int16_t)k;
    return -1;
}

Boolean CordeCouverte(const AccordGuitare *a, int16_t corde) { return a && FretCouvrante(a, corde) >= 0; }

// Gives the fret on the neck: -1 for a muted string, 0 for an open one, otherwise position plus
// offset. At position 5 a finger at offset 2 is fret 7; at position 1 offset 0 is fret 1.
int16_t GetCaseCordeAccord(const AccordGuitare *a, int16_t corde)
{
    if (!a || EstMuette(a, corde))
        return -1;
    const int16_t f = FretCouvrante(a, corde);
    return f < 0 ? 0 : (int16_t)(a->position + f);
}

int16_t GetCaseCordeIndex(Handle liste, int32_t i, int16_t corde)
{
    return GetCaseCordeAccord(GetAccordGuitare(liste, i), corde);
}

namespace {

// Orders by neck, root, name, then the marks, position and finger count. Equal does not mean
// identical: the fingers themselves are not compared, so 0 can stand for two different fingerings.
int CompareAccords(const void *x, const void *y)
{
    const AccordGuitare *a = (const AccordGuitare *)x;
    const AccordGuitare *b = (const AccordGuitare *)y;
    if (a->def.Nom != b->def.Nom)
        return a->def.Nom < b->def.Nom ? -1 : 1;
    if (a->def.Majeure != b->def.Majeure)
        return a->def.Majeure < b->def.Majeure ? -1 : 1;
    const int c = strncmp(a->def.nom, b->def.nom, sizeof a->def.nom);
    if (c)
        return c;
    // Among chords of one name the marked default sorts last. ChercheAccordGuitareNom therefore
    // looks for the mark itself and does not rely on the order.
    if (a->defaultMark != b->defaultMark)
        return a->defaultMark < b->defaultMark ? -1 : 1;
    if (a->position != b->position)
        return a->position < b->position ? -1 : 1;
    if (a->transposable != b->transposable)
        return a->transposable < b->transposable ? -1 : 1;
    if (a->fingerCount != b->fingerCount)
        return a->fingerCount < b->fingerCount ? -1 : 1;
    return 0;
}

} // namespace

// Sorts the list in place and, if asked, moves the selected index along with its chord. A list of
// fewer than two chords returns early, without refreshing the staves either.
void TrieAccordsGuitare(Handle liste, int32_t *selection)
{
    const int32_t n = GetNbAccordsGuitare(liste);
    if (n < 2)
        return;
    const Boolean suit = selection && *selection >= 0 && *selection < n;
    // The index loses its meaning during the sort, so the chord is followed by its id. If several
    // records share that id, the selection lands on the first.
    const uint32_t id = suit ? Accords(liste)[*selection].id : 0;
    // A stable order among equal records: insertion keeps the list order.
    AccordGuitare *t = Accords(liste);
    // An insertion sort: close to linear on a list that is already in order, quadratic at worst.
    // The test for strictly greater is what keeps equal chords in their order.
    for (int32_t i = 1; i < n; i++) {
        const AccordGuitare a = t[i];
        int32_t j = i;
        while (j > 0 && CompareAccords(&t[j - 1], &a) > 0) {
            t[j] = t[j - 1];
            j--;
        }
        t[j] = a;
    }
    if (suit)
        *selection = ChercheIdAccordGuitare(liste, id);
    RafraichitLignesAccordsToutes();
}

void RafraichitLignesAccordsFenetre(SDoc *doc)
{
    if (!doc || !doc->partitionCourante)
        return;
    PartitionHdl partition = doc->partitionCourante;
    // The window is redrawn once at the end, and only if a staff with a second text line had its
    // names rewritten.
    Boolean change = false;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = GetPortee(partition, i);
        if (!portee || !(*portee)->ligneTexte2Presente)
            continue;
        // Generated names are made again from the fingerings now in force.
        ResetNomsAccordsGeneresSiActif(portee);
        EcritNomsAccordsPortee(partition, portee);
        change = true;
    }
    if (change)
        MetAJourFenetreDocument(doc, 0);
}

void RafraichitLignesAccordsToutes(void)
{
    for (WindowPtr w = GetFrontNonPaletteWindow(); w; w = CarboniseGetNextWindow(w))
        if (EstFenetreDocument(w))
            RafraichitLignesAccordsFenetre(GetDocumentFromWindow(w));
}

// ===========================================================================
// Chord files and the dictionary

namespace {

enum {
    // The two lists run in parallel: TraduitNom takes entry k of one as the same note as entry k
    // of the other, so their order must match.
    kListeSyllabes = 1020,
    kListeLettres = 1021,
    kNbNomsNotes = 7,
    kChaineDictionnaireIllisible = 115,
    kChaineRemplacerAccords = 693
};

const char kNomDictionnaire[] = "accguit.dat";
const char kExtensionAccords[] = "chd";
const char kCheminAccords[] = "accords";

// Replaces a note name opening the chord name by the other naming's.
void TraduitNom(char *nom, size_t taille, uint8_t lettres)
{
    // The source list follows the naming the file was written in, the target the user's
    // preference. If entry k is Do in one and C in the other, "Dom7" becomes "Cm7": the text after
    // the note is kept. The first entry that matches, whatever its case, ends the search.
    const int16_t source = lettres ? kListeLettres : kListeSyllabes;
    const int16_t cible = Prefs.NoteAmericaine ? kListeLettres : kListeSyllabes;
    for (int16_t k = 1; k <= kNbNomsNotes; k++) {
        char note[kTeloIndStringUTFBytes];
        if (!GetIndStringUTF(note, source, k) || !note[0])
            continue;
        const size_t l = strlen(note);
        if (strncasecmp(nom, note, l) != 0)
            continue;
        char nouvelle[kTeloIndStringUTFBytes];
        if (!GetIndStringUTF(nouvelle, cible, k))
            return;
        // Large enough for the longest note name plus a full name field, so any cutting is done by
        // CopieTronquee, which respects UTF-8 characters.
        char resultat[kTeloIndStringUTFBytes + sizeof(((DefAccord *)nullptr)->nom)];
        snprintf(resultat, sizeof resultat, "%s%s", nouvelle, nom + l);
        CopieTronquee(nom, taille, resultat); // the field keeps 31 bytes and its terminator
        return;
    }
}

// Reads a chord file from the current folder and returns a list the caller must dispose of, or
// null. Each neck found in it is also flagged as having its chords, even when the list is then
// thrown away.
Handle LitFichierCourant(const char *nom)
{
    if (!nom || !OpenFile(nom, "rb"))
        return nullptr;
    // The file may be read while another reading is under way, so the state found on entry is
    // kept. DebutLectureBornee starts afresh on both sides of the read, and the signal is raised
    // again only if it was up before, whatever happened in this file.
    const Boolean avant = DonneesEpuisees();
    DebutLectureBornee();
    Handle liste = LitListeAccordsGuitare();
    CloseFile();
    DebutLectureBornee();
    if (avant)
        SignaleDonneesEpuisees();
    // A chord file's necks have their chords; a staff's chord set read with
    // a score says nothing of the dictionary.
    for (int32_t i = 0; i < GetNbAccordsGuitare(liste); i++)
        SetAccordsMancheGeneres(Accords(liste)[i].def.Nom, 1);
    return liste;
}

// What the merge compares of two fingerings, as a key: the same key for
// the same position, finger count, neck and fingers.
std::string CleDoigts(const AccordGuitare &a)
{
    // The key holds raw bytes, zeros included, which std::string carries by its length. The
    // fingers enter in stored order, so the same fingers listed differently make another key. The
    // chord's name does not count.
    std::string k;
    k.append((const char *)&a.position, sizeof a.position);
    k.append((const char *)&a.fingerCount, sizeof a.fingerCount);
    k.append((const char *)&a.def.Nom, sizeof a.def.Nom);
    for (int32_t d = 0; d < NbDoigts(&a); d++)
        k.append((const char *)&a.fingers[d], sizeof(DoigtAccord));
    return k;
}

} // namespace

void TermineLectureAccordsGuitare(Handle liste, uint8_t lettres)
{
    const int32_t n = GetNbAccordsGuitare(liste);
    // Both flags are reduced to true or false before being compared, so any two nonzero values
    // mean the same naming and no translation is done.
    const Boolean traduit = (lettres != 0) != (Prefs.NoteAmericaine != 0);
    for (int32_t i = 0; i < n; i++) {
        AccordGuitare *a = Accords(liste) + i;
        // The name comes from a file and may fill its field. It is terminated before TraduitNom
        // treats it as a string.
        a->def.nom[sizeof a->def.nom - 1] = 0;
        if (traduit)
            TraduitNom(a->def.nom, sizeof a->def.nom, lettres);
        a->autoCreated = 0;
        a->used = 0;
        // The id is always computed from the record as read, so it agrees with this code's digest.
        // Translating the name before does not affect it, since the name is not digested.
        a->id = CalculeIdAccordGuitare(a);
    }
}

Handle LitFichierAccords(const char *nom) { return LitFichierCourant(nom); }

Handle LitFichierAccordsReglages(const char *nom)
{
    PushPath(kCheminAccords);
    // The file is read only once the settings folder is reached. PopPath follows in either case,
    // to match the PushPath above.
    Handle liste = FixeDossierReglages() == noErr ? LitFichierCourant(nom) : nullptr;
    PopPath(kCheminAccords);
    return liste;
}

// Reads the whole file rather than testing that it exists, then drops the list; the dictionary in
// use is not replaced. The file is looked for in the current folder.
Boolean TesteDictionnaireAccords(void)
{
    Handle liste = LitFichierCourant(kNomDictionnaire);
    const Boolean ok = liste != nullptr;
    DisposeHandleMem(liste);
    return ok;
}

// Writes to a temporary file beside the target and renames it once written and closed. A failure
// before the rename leaves the previous chord file as it was. Returns 1 on success, 0 after an
// alert.
int32_t EcritFichierAccords(const char *nom, Handle liste)
{
    const char *dossier = GetDossierReglages();
    char chemin[1100], temporaire[1110];
    // A path that does not fit counts as a failure instead of being cut, as a cut path could name
    // another file.
    Boolean ok = nom && dossier && snprintf(chemin, sizeof chemin, "%s%s", dossier, nom) < (int)sizeof chemin;
    if (ok) {
        // Cannot be cut: chemin holds at most 1099 characters, and with ".tmp" and the terminator
        // that makes 1104 of the 1110 bytes.
        snprintf(temporaire, sizeof temporaire, "%s.tmp", chemin);
        ok = OpenFile(temporaire, "wb");
        if (ok) {
            WriteListeAccordsFiltree(liste, -1);
            ok = !GetFileError();
            // CloseFile comes first in the test so that the file is closed even after a write
            // error; with the operands swapped it would stay open.
            ok = CloseFile() && ok;
            ok = ok && rename(temporaire, chemin) == 0;
            if (!ok)
                remove(temporaire);
        }
    }
    if (!ok)
        Collapse("Can't write the chord file.");
    return ok ? 1 : 0;
}

int32_t GetNomFichierAccordsManche(int32_t manche, char *nom, size_t taille)
{
    const MancheGuitare *m = GetManche(ChercheManche(manche));
    if (!m || !nom || taille < 2)
        return 0;
    // The name is the neck's own, possibly from a score: it must stay a
    // plain file name of the folder.
    char base[kTailleNomManche];
    size_t n = 0;
    for (size_t k = 0; k < sizeof m->name && m->name[k]; k++) {
        const unsigned char c = (unsigned char)m->name[k];
        // Drops control characters and path separators and keeps the rest, UTF-8 bytes included: a
        // neck named "A/B:1" gives "AB1.chd". Two necks can therefore end up with the same file
        // name.
        if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':')
            continue;
        base[n++] = (char)c;
    }
    base[n] = 0;
    if (!base[0] || !strcmp(base, ".") || !strcmp(base, ".."))
        return 0;
    return snprintf(nom, taille, "%s.%s", base, kExtensionAccords) < (int)taille ? 1 : 0;
}

// Adds the file's fingerings that the list lacks and hands back the neck of the file's first
// chord. Returns 1 as soon as the file could be read, even when it brought nothing new.
int32_t FusionneFichierAccords(Handle *liste, const char *nom, int32_t *manche)
{
    Handle fichier = LitFichierCourant(nom);
    if (!fichier || !liste)
        return DisposeHandleMem(fichier), 0;
    const int32_t n = GetNbAccordsGuitare(fichier);
    if (manche && n > 0)
        *manche = Accords(fichier)[0].def.Nom;
    // The fingerings held are found by their key, and the new ones join
    // the list at once: a file of many chords merges in time linear in it.
    std::unordered_set<std::string> presents;
    for (int32_t j = 0; j < GetNbAccordsGuitare(*liste); j++)
        presents.insert(CleDoigts(Accords(*liste)[j]));
    std::vector<AccordGuitare> nouveaux;
    for (int32_t i = 0; i < n; i++) {
        const AccordGuitare a = Accords(fichier)[i];
        // insert reports true only for a key not yet present, so this one test rejects both the
        // chords already held and repeats within the file.
        if (presents.insert(CleDoigts(a)).second)
            nouveaux.push_back(a);
    }
    DisposeHandleMem(fichier);
    if (nouveaux.empty())
        return 1;
    const int32_t avant = GetNbAccordsGuitare(*liste);
    const Size taille = (Size)(avant + (int32_t)nouveaux.size()) * (Size)sizeof(AccordGuitare);
    if (!*liste)
        *liste = NewHandleMem(taille, kTagListeAccords);
    else
        RetailleHandle(*liste, taille);
    // The block's size is checked before copying, as it may not have grown. In that case it goes
    // back to its former length, so no unfilled records are left at the end.
    if (*liste && GetTailleHandle(*liste) == taille)
        memcpy(Accords(*liste) + avant, nouveaux.data(), nouveaux.size() * sizeof(AccordGuitare));
    else if (*liste)
        RetailleHandle(*liste, (Size)avant * (Size)sizeof(AccordGuitare));
    return 1;
}

// Imports one neck's chords by name, unlike the merge above, which compares fingerings. A name
// already in the list is replaced only if the user agrees.
int32_t ImporteFichierAccordsManche(Handle *liste, const char *nom, int32_t manche)
{
    Handle fichier = LitFichierCourant(nom);
    if (!fichier || !liste)
        return DisposeHandleMem(fichier), 0;
    int reponse = -1; // not asked yet
    for (int32_t i = 0; i < GetNbAccordsGuitare(fichier); i++) {
        const AccordGuitare a = Accords(fichier)[i];
        if (a.def.Nom != manche)
            continue;
        // Searched in the list as it grows, so two chords of one name in the file also clash with
        // each other: the second finds the first just added.
        const int32_t deja = ChercheAccordGuitareNom(*liste, &a.def);
        if (deja < 0) {
            const int32_t k = AjouteAccordGuitare(liste);
            if (k >= 0)
                Accords(*liste)[k] = a;
            continue;
        }
        // Asked at the first clash only; the answer then holds for the rest of the file. Without a
        // clash no question appears.
        if (reponse < 0)
            reponse = AlerteQuestionStr(kChaineRemplacerAccords) ? 1 : 0;
        if (reponse == 1)
            Accords(*liste)[deja] = a;
    }
    DisposeHandleMem(fichier);
    return 1;
}

Boolean ChargeDictionnaireAccordsChemin(const char *chemin)
{
    Handle liste = LitFichierCourant(chemin);
    if (!liste)
        return false;
    // The old dictionary goes only after the new one has been read, so a failed load leaves it in
    // place. Pointers into the old list are dead from here on.
    LibereDictionnaireAccords();
    sDictionnaire = liste;
    return true;
}

Boolean ChargeDictionnaireAccords(void)
{
    PushPath(kCheminAccords);
    LibereDictionnaireAccords();
    // The user's settings folder comes first; the data folder serves only when no list could be
    // read there.
    Handle liste = FixeDossierReglages() == noErr ? LitFichierCourant(kNomDictionnaire) : nullptr;
    if (!liste && FixeDossierData() == noErr)
        liste = LitFichierCourant(kNomDictionnaire);
    const Boolean lu = liste != nullptr;
    if (!lu) {
        // An empty list stands in for the unreadable dictionary. The handle is then no longer
        // null, so ChargeDictionnaireAccordsSiAbsent does not try again and repeat the alert at
        // each call.
        liste = NewHandleMem(0, TELO_FOURCC('T', '1', '3', '9'));
        ErreurGraveStr(kChaineDictionnaireIllisible);
    }
    sDictionnaire = liste;
    PopPath(kCheminAccords);
    TrieAccordsGuitare(sDictionnaire, nullptr);
    return lu;
}

void ChargeDictionnaireAccordsSiAbsent(void)
{
    if (!sDictionnaire)
        ChargeDictionnaireAccords();
}

Boolean DictionnaireAccordsCharge(void) { return sDictionnaire != nullptr; }

// ===========================================================================
// Lookups

namespace {

// Gives the root in semitones: Majeure 3 with Alteration 1 is 5 + 1 = 6. The result is not wrapped
// into an octave: Majeure 0 with Alteration 3 gives -1. A letter out of range counts as 0.
int16_t DemiTonRacine(const DefAccord *d)
{
    static const int16_t kDemiTons[7] = {0, 2, 4, 5, 7, 9, 11};
    const int16_t l = d->Majeure >= 0 && d->Majeure < 7 ? kDemiTons[(int)d->Majeure] : 0;
    return (int16_t)(l + (d->Alteration == 1 ? 1 : d->Alteration == 3 ? -1 : 0));
}

Boolean MemesNoms(const DefAccord *a, const DefAccord *b) { return strncmp(a->nom, b->nom, sizeof a->nom) == 0; }

// The root is left out on purpose of the comparison: chords with the same tones on different roots
// are what a transposed shape can serve.
Boolean MemesTons(const DefAccord *a, const DefAccord *b)
{
    return a->Tierce == b->Tierce && a->Septieme == b->Septieme && a->Cinquieme == b->Cinquieme &&
           a->Neuvieme == b->Neuvieme;
}

// Looks for one finger lying across the whole neck, from string 0 to n - 1; several fingers that
// cover it together do not count.
Boolean BarreComplete(const AccordGuitare *a, int16_t n)
{
    for (int32_t k = 0; k < NbDoigts(a); k++)
        if (a->fingers[k].fromString == 0 && a->fingers[k].toString == n - 1)
            return true;
    return false;
}

} // namespace

// Returns the chord of this name marked as default, or else the first one found. A neck of -1 in
// def accepts any neck.
int32_t ChercheAccordGuitareNom(Handle liste, const DefAccord *def)
{
    if (!def)
        return -1;
    int32_t premier = -1;
    for (int32_t i = 0; i < GetNbAccordsGuitare(liste); i++) {
        const AccordGuitare *a = Accords(liste) + i;
        if ((def->Nom != -1 && a->def.Nom != def->Nom) || !MemesNoms(&a->def, def))
            continue;
        if (a->defaultMark)
            return i;
        if (premier < 0)
            premier = i;
    }
    return premier;
}

int32_t ChercheAccordGuitareNomPortee(PorteeHdl portee, const DefAccord *def)
{
    return portee ? ChercheAccordGuitareNom((*portee)->optionsDiagrammes, def) : -1;
}

// Looks for a fingering of the chord itself, then for a shape on another root that can be slid to
// it. The transposition is 0 for an exact match, the shift in frets for a slid shape, and
// kTranspositionAucune when -1 is returned. With deplacable, only transposable shapes with a full
// barre are considered.
int32_t ChercheDoigteAccord(Handle liste, const DefAccord *def, int16_t *transposition, Boolean deplacable)
{
    int16_t bidon;
    if (!transposition)
        transposition = &bidon;
    *transposition = kTranspositionAucune;
    if (!def || def->Majeure < 0 || !liste)
        return -1;
    int16_t n = GetNbCordesManche(def->Nom);
    if (n < 0)
        n = kNbCordesDiagramme;
    int32_t exact = -1, candidat = -1;
    int16_t distance = 0;
    for (int32_t i = 0; i < GetNbAccordsGuitare(liste); i++) {
        const AccordGuitare *a = Accords(liste) + i;
        if (a->def.Nom != def->Nom)
            continue;
        if (deplacable && (!a->transposable || !BarreComplete(a, n)))
            continue;
        // A chord flagged Exotique is recognised by its name; any other by root, alteration and
        // tones, whatever it is called.
        const Boolean memeAccord = def->Exotique ? MemesNoms(&a->def, def)
                                                 : a->def.Majeure == def->Majeure &&
                                                       a->def.Alteration == def->Alteration && MemesTons(&a->def, def);
        if (memeAccord) {
            // The first exact match is kept, but a later one marked as default replaces it and
            // ends the search.
            if (exact < 0 || a->defaultMark)
                exact = i;
            if (a->defaultMark)
                break;
            continue;
        }
        if (exact >= 0 || !a->transposable || !MemesTons(&a->def, def))
            continue;
        const int16_t d = (int16_t)(DemiTonRacine(def) - DemiTonRacine(&a->def));
        // A shape cannot slide below the first fret: from position 3, d = -2 leads to position 1
        // and is accepted, d = -3 leads to 0 and is refused.
        if (a->position + d < 1)
            continue;
        const int16_t ad = d < 0 ? (int16_t)-d : d, ab = distance < 0 ? (int16_t)-distance : distance;
        // The shortest slide wins, up or down. At equal distance a default chord takes over from
        // the one held; otherwise the first found stays.
        if (candidat < 0 || ad < ab || (ad == ab && a->defaultMark)) {
            candidat = i;
            distance = d;
        }
    }
    if (exact >= 0) {
        *transposition = 0;
        return exact;
    }
    if (candidat >= 0) {
        *transposition = distance;
        return candidat;
    }
    return -1;
}

namespace {

// Tries the name in the own list, then in the dictionary, and only then fingerings, this time with
// the dictionary first. The result is one index for both lists: record 3 of the own list comes
// back as kIndexListePropre + 3, record 3 of the dictionary as 3. ParIndex undoes this.
int32_t ChercheAvecListe(Handle propre, const DefAccord *def, int16_t *transposition, Boolean deplacableDabord)
{
    int16_t bidon;
    if (!transposition)
        transposition = &bidon;
    *transposition = 0;
    int32_t i = ChercheAccordGuitareNom(propre, def);
    if (i >= 0)
        return i + kIndexListePropre;
    i = ChercheAccordGuitareNom(sDictionnaire, def);
    if (i >= 0)
        return i;
    if (deplacableDabord) {
        // Movable shapes are preferred, but any fingering in the dictionary still comes before the
        // own list. Each call resets the transposition, so a failed search leaves no shift behind
        // for the next.
        i = ChercheDoigteAccord(sDictionnaire, def, transposition, true);
        if (i < 0)
            i = ChercheDoigteAccord(sDictionnaire, def, transposition, false);
        if (i >= 0)
            return i;
        if (propre) {
            i = ChercheDoigteAccord(propre, def, transposition, true);
            if (i < 0)
                i = ChercheDoigteAccord(propre, def, transposition, false);
            if (i >= 0)
                return i + kIndexListePropre;
        }
        return -1;
    }
    i = ChercheDoigteAccord(sDictionnaire, def, transposition, false);
    if (i >= 0)
        return i;
    i = ChercheDoigteAccord(propre, def, transposition, false);
    return i >= 0 ? i + kIndexListePropre : -1;
}

AccordGuitare *ParIndex(Handle propre, int32_t index)
{
    if (index < 0)
        return nullptr;
    if (index >= kIndexListePropre)
        return GetAccordGuitare(propre, index - kIndexListePropre);
    return GetAccordGuitare(sDictionnaire, index);
}

} // namespace

int32_t ChercheAccordGuitarePortee(PorteeHdl portee, const DefAccord *def, int16_t *transposition,
                                   Boolean deplacableDabord)
{
    return ChercheAvecListe(portee ? (*portee)->optionsDiagrammes : nullptr, def, transposition, deplacableDabord);
}

int32_t ChercheAccordGuitarePartition(PartitionHdl partition, const DefAccord *def, int16_t *transposition,
                                      Boolean deplacableDabord)
{
    return ChercheAvecListe(partition ? (*partition)->listeAccords : nullptr, def, transposition, deplacableDabord);
}

AccordGuitare *GetAccordGuitarePortee(PorteeHdl portee, int32_t index)
{
    // Without a staff the dictionary takes the place of the own list too, so both index ranges
    // lead into it.
    return ParIndex(portee ? (*portee)->optionsDiagrammes : sDictionnaire, index);
}

AccordGuitare *GetAccordGuitarePartition(PartitionHdl partition, int32_t index)
{
    if (index >= kIndexListePropre && !partition)
        return nullptr;
    return ParIndex(partition ? (*partition)->listeAccords : nullptr, index);
}

int32_t ChercheDoigteNomAccord(Handle liste, const char *nom, const Tonalite *tonalite, int16_t *transposition)
{
    DefAccord def;
    // The neck is set after the name is converted, just below, so the search covers the standard
    // neck whatever the conversion put there.
    memset(&def, 0, sizeof def);
    if (!nom || !CvtNomAccordEnDef(nom, tonalite, 0, &def) || def.Majeure < 0)
        return -1;
    def.Nom = kMancheStandard;
    return ChercheDoigteAccord(liste, &def, transposition, false);
}

int32_t ChercheDoigteHauteurs(Handle liste, int32_t manche, const int16_t hauteurs[5], int16_t *transposition)
{
    DefAccord def;
    memset(&def, 0, sizeof def);
    CvtHauteursEnDefAccord(manche, nullptr, hauteurs, &def);
    return ChercheDoigteAccord(liste, &def, transposition, false);
}

void CvtAccordGuitareEnDiagramme(const AccordGuitare *a, DiagrammeAccord *d)
{
    if (!d)
        return;
    memset(d, 0, sizeof *d);
    if (!a)
        return;
    d->id = a->id;
    d->def = a->def;
    memcpy(d->stringMarks, a->stringMarks, sizeof d->stringMarks);
    d->position = a->position;
    d->fingerCount = a->fingerCount;
    memcpy(d->fingers, a->fingers, sizeof d->fingers);
}

// Turns played notes into a chord diagram. Each triple holds the fret in t[1] and the string in
// t[2], and a negative t[0] ends the list. Returns 0 when the notes fit no diagram; the record may
// then be partly filled and must not be used.
int32_t CvtCordesEnAccordGuitare(const int16_t *triples, int16_t indexManche, Boolean marqueMuettes,
                                 AccordGuitare *a)
{
    if (!a)
        return 0;
    memset(a, 0, sizeof *a);
    a->position = 1;
    const MancheGuitare *m = GetManche(indexManche);
    const int16_t n = m ? m->stringCount : 0;
    if (n < 0)
        return 0;
    if (marqueMuettes)
        memcpy(a->stringMarks, "XXXXXX", kNbCordesDiagramme);
    if (triples) {
        Tonalite cle;
        memset(&cle, 0, sizeof cle);
        char nom[64] = "";
        ReconnaitAccord(&cle, 0, 5, triples, nullptr, nom, nullptr, 1, true);
        CopieTronquee(a->def.nom, sizeof a->def.nom, nom);
    }
    if (!triples || triples[0] < 0)
        return 1; // nothing played: every string stays unplayed
    int16_t frets[kNbMaxCordesManche];
    for (int16_t &f : frets)
        f = -1;
    int16_t bas = 0, haut = 0;
    for (const int16_t *t = triples; t[0] >= 0; t += 3) {
        const int16_t s = t[2], f = t[1];
        if (s < 0 || s >= n)
            return 0;
        // Notes number the strings from the opposite end to the record: on six strings, string 0
        // of the notes is string 5 here. Repeated notes on a string are accepted only at the same
        // fret.
        const int16_t i = (int16_t)(n - 1 - s);
        if (frets[i] >= 0 && frets[i] != f)
            return 0;
        frets[i] = f;
        if (f > 0) {
            if (!bas || f < bas)
                bas = f;
            if (f > haut)
                haut = f;
        }
    }
    // The fretted notes may lie at most five frets apart: 3 and 8 pass, 3 and 9 are refused. Open
    // strings do not enter into bas or haut.
    if (haut > bas + 5)
        return 0;
    // Shapes within the first four frets are drawn from position 1. Higher ones start at their
    // lowest fret: 5 and 7 give position 5, with offsets 0 and 2.
    if (haut > 4)
        a->position = (int8_t)bas;
    int16_t premier = 0;
    while (premier < n && frets[premier] <= 0)
        premier++;
    int16_t dernier = premier;
    while (dernier + 1 < n && frets[dernier + 1] > 0)
        dernier++;
    // An unbroken run of at least three fretted strings reaching the last one is taken as a barre.
    // Frets 3, 5, 5, 5, 3 on strings 1 to 5 give position 3 and a barre at offset 0 over them. An
    // open or unplayed string breaks the run.
    if (premier < n && dernier == n - 1 && dernier > premier + 1) {
        a->position = (int8_t)bas;
        AjouteDoigt(a, 0, (int8_t)premier, (int8_t)dernier);
    }
    for (const int16_t *t = triples; t[0] >= 0; t += 3) {
        const int16_t i = (int16_t)(n - 1 - t[2]), f = t[1];
        if (i >= kNbCordesDiagramme)
            return 0;
        if (f > 0) {
            a->stringMarks[i] = ' ';
            const int8_t rel = (int8_t)(f - a->position);
            // A note already held at this fret, by the barre or by a repeated note, needs no
            // finger of its own. In the example above only the three notes at fret 5 get one.
            if (ChercheDoigtCorde(a, rel, i) < 0 && AjouteDoigt(a, rel, (int8_t)i, (int8_t)i) < 0)
                return 0;
        } else if (f == 0) {
            a->stringMarks[i] = '0';
        }
    }
    return 1;
}

// ===========================================================================
// Fingering search and matching

namespace {

// The search covers positions 0 to 11. Position 0 is a shape at the nut with open and muted
// strings; from 1 on, a barre lies at that fret and the shape's values count from it.
enum { kNbPositionsRecherche = 12, kCaseMaxForme = 3 };

int16_t Positif(int16_t x) { return x < 0 ? 0 : x; }

// The neck's open pitches and first frets in record order (string 0 the
// neck's last string).
void AccordageRecord(const MancheGuitare *m, int16_t n, int16_t *accordage, int16_t *premieres)
{
    for (int16_t s = 0; s < n; s++) {
        accordage[s] = m->strings[n - 1 - s].pitch;
        premieres[s] = m->strings[n - 1 - s].firstFret;
    }
}

// Compares the fingers as sets: each finger tried must be found somewhere in the listed chord, in
// any order. Equal counts are required first, so a chord with extra fingers does not match.
Boolean ContientDoigts(const AccordGuitare *liste, const AccordGuitare *essai)
{
    if (liste->def.Nom != essai->def.Nom || liste->fingerCount != essai->fingerCount)
        return false;
    for (int32_t k = 0; k < NbDoigts(essai); k++) {
        Boolean trouve = false;
        for (int32_t j = 0; j < NbDoigts(liste) && !trouve; j++)
            trouve = memcmp(&liste->fingers[j], &essai->fingers[k], sizeof(DoigtAccord)) == 0;
        if (!trouve)
            return false;
    }
    return true;
}

// What the recursion shares: the fixed data of the search, forme as the shape being filled in, and
// the best shape so far. A negative voulue admits every position; auDessus also admits those above
// voulue.
struct Recherche {
    Handle eviter;
    const AccordGuitare *modele;
    int16_t n;
    int16_t tons[5];
    int16_t accordage[kNbMaxCordesManche];
    int16_t premieres[kNbMaxCordesManche];
    int16_t voulue;
    Boolean auDessus;
    uint8_t forme[kNbMaxCordesManche];
    int16_t meilleur;
    int16_t meilleurePosition;
    uint8_t meilleureForme[kNbMaxCordesManche];
};

// Only a shape that would beat the best so far is built: the build and the
// avoided list can only take a shape out, so the best stays the one the
// search in full would keep.
void EssaieForme(Recherche &r, int16_t p)
{
    if (!(r.voulue < 0 || r.voulue == p || (r.auDessus && r.voulue < p)))
        return;
    const int16_t score = EvalueDoigte(r.tons, r.accordage, r.n, p, r.forme);
    // At equal scores the shape met first stays. Positions are tried upwards, so that is the one
    // nearest the nut.
    if (score <= r.meilleur)
        return;
    AccordGuitare essai;
    memset(&essai, 0, sizeof essai);
    essai.def.Nom = r.modele->def.Nom;
    if (!ConstruitDoigte(r.n, p, r.forme, &essai))
        return;
    for (int32_t i = 0; r.eviter && i < GetNbAccordsGuitare(r.eviter); i++)
        if (ContientDoigts(Accords(r.eviter) + i, &essai))
            return;
    r.meilleur = score;
    r.meilleurePosition = p;
    memcpy(r.meilleureForme, r.forme, sizeof r.forme);
}

// Fills the shape string by string, trying muted and then frets 0 to 3: up to five choices each,
// so 5^6 = 15625 shapes per position on six strings. Each added string multiplies the work by
// five.
void Enumere(Recherche &r, int16_t p, int16_t s)
{
    if (s == r.n) {
        EssaieForme(r, p);
        return;
    }
    r.forme[s] = kCordeMuette;
    Enumere(r, p, (int16_t)(s + 1));
    for (int16_t c = 0; c <= kCaseMaxForme; c++) {
        // Skips the values below the string's first fret, which cannot be stopped or played there.
        if (r.premieres[s] > c)
            continue;
        r.forme[s] = (uint8_t)c;
        Enumere(r, p, (int16_t)(s + 1));
    }
}

} // namespace

// Scores a shape: chord tones add, foreign notes, gaps and many fingers take away. A barre costs
// 20 from the start, so a shape at the nut is preferred when the rest is equal.
int16_t EvalueDoigte(const int16_t tons[5], const int16_t *accordage, int16_t n, int16_t p, const uint8_t *forme)
{
    static const int16_t kPremier[5] = {100, 90, 80, 80, 80};
    static const int16_t kSuivant[5] = {20, 15, 15, 15, 15};
    int32_t total = p < 1 ? 0 : -20;
    Boolean sonne = false;
    int32_t doigts = 0;
    int32_t vus[5] = {0, 0, 0, 0, 0};
    for (int16_t i = 0; i < n; i++) {
        const Boolean muette = forme[i] == kCordeMuette;
        // A string can be silent only at the nut. Muting the last string costs 20, and a gap
        // between sounding strings 25; muted strings before the first sounding one are free. Under
        // a barre a muted string still sounds, at the barre's fret.
        if (p < 1 && muette) {
            if (i == n - 1)
                total -= 20;
            else if (forme[i + 1] != kCordeMuette && sonne)
                total -= 25;
            continue;
        }
        const int16_t f = muette ? 0 : forme[i];
        // The second modulo brings a negative sum into 0 to 11, as the remainder in C++ keeps the
        // sign.
        const int32_t classe = ((Positif(f) + p + accordage[i]) % 12 + 12) % 12;
        Boolean trouve = false;
        for (int k = 0; k < 5; k++) {
            if (tons[k] < 0 || tons[k] % 12 != classe)
                continue;
            // The first time a tone sounds earns the full weight, later ones much less: the first
            // tone heard three times gives 100 + 20 + 20 = 140. This favours complete chords over
            // doubled notes.
            total += vus[k]++ ? kSuivant[k] : kPremier[k];
            trouve = true;
        }
        if (!trouve)
            total -= 40;
        sonne = true;
        // The barre is not counted here. Three fingers are free, the fourth costs 5 and each
        // further one 50, so five fingers cost 55.
        if (!muette && f >= 1) {
            doigts++;
            if (doigts == 4)
                total -= 5;
            else if (doigts >= 5)
                total -= 50;
        }
    }
    return (int16_t)total;
}

// Writes the shape into the record. It resets the finger count but not old marks, fingers or the
// transposable flag, so the caller clears those first. Returns 0 if the shape does not fit the
// diagram.
int32_t ConstruitDoigte(int16_t n, int16_t p, const uint8_t *forme, AccordGuitare *a)
{
    if (!a || !forme || n < 0)
        return 0;
    a->fingerCount = 0;
    a->position = (int8_t)(p < 1 ? 1 : p);
    if (p < 1) {
        if (n > kNbCordesDiagramme)
            return 0;
        for (int16_t i = 0; i < n; i++) {
            if (forme[i] == kCordeMuette)
                a->stringMarks[i] = 'X';
            else if (forme[i] == 0)
                a->stringMarks[i] = '0';
            else {
                // At the nut the position is 1, so the offset is one less than the fret: fret 3 is
                // stored as 2, and 1 + 2 gives 3 again.
                if (AjouteDoigt(a, (int8_t)(forme[i] - 1), (int8_t)i, (int8_t)i) < 0)
                    return 0;
                a->stringMarks[i] = ' ';
            }
        }
    } else {
        AjouteDoigt(a, 0, 0, (int8_t)(n - 1));
        for (int16_t i = 0; i < n; i++) {
            if (forme[i] == kCordeMuette)
                continue;
            if (i < kNbCordesDiagramme)
                a->stringMarks[i] = forme[i] == 0 ? '0' : ' ';
            if (forme[i] >= 1 && AjouteDoigt(a, (int8_t)forme[i], (int8_t)i, (int8_t)i) < 0)
                return 0;
        }
    }
    // A shape with a finger on each string has no open or muted string to hold it in place, so it
    // can slide along the neck and is marked transposable.
    Boolean toutes = true;
    for (int16_t i = 0; i < n && toutes; i++)
        toutes = CordeCouverte(a, i);
    if (toutes)
        a->transposable = 1;
    return 1;
}

// Finds the best-scoring fingering for a->def that is not in eviter and writes it into the chord.
// Returns 1 if one was written. Otherwise the old fingering stays, and the id is recomputed in
// both cases.
int32_t CalculeDoigteAutomatique(Handle eviter, AccordGuitare *a, int16_t position, Boolean auDessus)
{
    if (!a)
        return 0;
    const MancheGuitare *m = GetManche(ChercheManche(a->def.Nom));
    int32_t ecrit = 0;
    // Keeps the full search to six strings at most, since its cost grows fivefold with each
    // string.
    if (m && m->stringCount >= 0 && m->stringCount < 7) {
        Recherche *r = (Recherche *)NewPtrMemClear(sizeof(Recherche), TELO_FOURCC('r', 'd', 'g', 't'));
        if (r) {
            r->eviter = eviter;
            r->modele = a;
            r->n = m->stringCount;
            CvtDefAccordEnHauteurs(&a->def, r->tons, false);
            AccordageRecord(m, r->n, r->accordage, r->premieres);
            r->voulue = position;
            r->auDessus = auDessus;
            r->meilleur = -1;
            for (int16_t p = 0; p < kNbPositionsRecherche; p++)
                Enumere(*r, p, 0);
            // The best score starts at -1, but a shape has to score above 0 to be written.
            if (r->meilleur > 0) {
                memset(a->stringMarks, 0, sizeof a->stringMarks);
                memset(a->fingers, 0, sizeof a->fingers);
                a->transposable = 0;
                ConstruitDoigte(r->n, r->meilleurePosition, r->meilleureForme, a);
                ecrit = 1;
            }
            DisposePtrMem((Ptr)r);
        }
    }
    a->id = CalculeIdAccordGuitare(a);
    return ecrit;
}

// Finds the first chord of the neck that agrees with every note played. Strings the chord holds
// but the notes leave out are not checked, so part of a chord is enough, and an empty list of
// notes matches the neck's first chord.
AccordGuitare *ChercheAccordGuitareJoue(Handle liste, int32_t manche, const int16_t *notes)
{
    if (!notes)
        return nullptr;
    int16_t n = GetNbCordesManche(manche);
    if (n < 0)
        n = kNbCordesDiagramme;
    for (int32_t i = 0; i < GetNbAccordsGuitare(liste); i++) {
        const AccordGuitare *a = Accords(liste) + i;
        if (a->def.Nom != manche)
            continue;
        Boolean joue = true;
        for (const int16_t *t = notes; t[0] >= 0 && joue; t += 3) {
            const int16_t s = (int16_t)(n - 1 - t[2]);
            // An open note needs a string that is neither muted nor under a finger. A fretted one
            // must fall on the exact fret: position 3 with offset 2 matches fret 5 only.
            if (t[1] < 1)
                joue = !EstMuette(a, s) && FretCouvrante(a, s) < 0;
            else {
                const int16_t f = FretCouvrante(a, s);
                joue = f >= 0 && a->position + f == t[1];
            }
        }
        if (joue)
            return Accords(liste) + i;
    }
    return nullptr;
}

AccordGuitare *CreeAccordGuitareAuto(PorteeHdl portee, const int16_t *notes, Boolean marqueMuettes)
{
    if (!portee)
        return nullptr;
    AccordGuitare a;
    if (!CvtCordesEnAccordGuitare(notes, ChercheManche((*portee)->identifiantManche), marqueMuettes, &a))
        return nullptr;
    a.def.Nom = (*portee)->identifiantManche;
    a.def.Septieme = kAbsent;
    a.def.Neuvieme = kAbsent;
    char base[sizeof a.def.nom];
    // The numbers are always put after this first name, giving (1), then (2), and not (1)(2).
    memcpy(base, a.def.nom, sizeof base);
    for (int k = 1; ChercheAccordGuitareNomPortee(portee, &a.def) >= 0 && k < 10000; k++) {
        // The number stays whole: the name gives way to it in the field.
        char suffixe[16];
        const int ls = snprintf(suffixe, sizeof suffixe, "(%d)", k);
        // In a field of 32 bytes, "(12)" leaves 28 for the name and its terminator: 27 characters,
        // plus 4, plus the terminator fill it exactly.
        CopieTronquee(a.def.nom, sizeof a.def.nom - (size_t)ls, base);
        strcat(a.def.nom, suffixe);
    }
    a.autoCreated = 1;
    a.id = CalculeIdAccordGuitare(&a);
    // The append may create the list, so the handle goes through a local copy and is stored back
    // in the staff even when the append fails.
    Handle liste = (*portee)->optionsDiagrammes;
    const int32_t i = AjouteAccordGuitare(&liste);
    (*portee)->optionsDiagrammes = liste;
    if (i < 0)
        return nullptr;
    Accords(liste)[i] = a;
    return Accords(liste) + i;
}

// Looks in the staff's list, then in the dictionary, and creates a chord in the staff's list only
// if asked. Setting used on the result is what spares an automatic chord from
// SupprimeAccordsAutoInutilises.
AccordGuitare *ChercheAccordGuitareTablature(PorteeHdl portee, const int16_t *notes, Boolean creer,
                                             Boolean marqueMuettes)
{
    if (!portee)
        return nullptr;
    const int32_t manche = (*portee)->identifiantManche;
    AccordGuitare *a = ChercheAccordGuitareJoue((*portee)->optionsDiagrammes, manche, notes);
    if (!a)
        a = ChercheAccordGuitareJoue(sDictionnaire, manche, notes);
    if (!a && creer)
        a = CreeAccordGuitareAuto(portee, notes, marqueMuettes);
    if (a)
        a->used = 1;
    return a;
}

// Goes before a new pass of ChercheAccordGuitareTablature over the staff, with
// SupprimeAccordsAutoInutilises after it. Without this reset, chords used in an earlier pass would
// still count as used.
void EffaceUtilisationAccordsPortee(PorteeHdl portee)
{
    if (!portee || !GetTablaturePortee(portee) || (*portee)->identifiantManche == kManchePiano)
        return;
    Handle liste = (*portee)->optionsDiagrammes;
    for (int32_t i = 0; i < GetNbAccordsGuitare(liste); i++)
        Accords(liste)[i].used = 0;
}

void SupprimeAccordsAutoInutilises(PorteeHdl portee)
{
    if (!portee)
        return;
    Handle liste = (*portee)->optionsDiagrammes;
    // Chords that were not created automatically stay even when unused. The loop runs from the end
    // because deleting shifts the records that follow.
    for (int32_t i = GetNbAccordsGuitare(liste) - 1; i >= 0; i--)
        if (Accords(liste)[i].autoCreated && !Accords(liste)[i].used)
            SupprimeAccordGuitare(liste, i);
}

// Writes the sounding pitches, ended by -1, so the output needs one place more than the notes it
// can receive. On a piano neck they come from the chord's tones, and cordes and transposition play
// no part.
void GetHauteursAccordGuitare(const AccordGuitare *a, int16_t transposition, const int16_t *cordes,
                              int16_t *hauteurs)
{
    if (!hauteurs)
        return;
    hauteurs[0] = -1;
    if (!a)
        return;
    if (a->def.Nom == kManchePiano) {
        int16_t liste[6];
        GetHauteursTrieesAccord(&a->def, liste);
        int k = 0;
        for (; k < 6 && liste[k] >= 0; k++)
            hauteurs[k] = liste[k];
        hauteurs[k] = -1;
        return;
    }
    const MancheGuitare *m = GetManche(ChercheManche(a->def.Nom));
    if (!m)
        return;
    const int16_t n = m->stringCount;
    int k = 0;
    auto ajoute = [&](int16_t r) {
        if (r < 0 || r >= n || EstMuette(a, r))
            return;
        const int16_t f = FretCouvrante(a, r);
        const int16_t fret = f < 0 ? 0 : (int16_t)(a->position + f);
        if (fret < 0)
            return;
        // With an open pitch of 40, position 3, offset 2 and a transposition of 2, the pitch is 40
        // + 5 + 2 = 47. The neck stores its strings in the opposite order to the record, hence n -
        // 1 - r.
        hauteurs[k++] = (int16_t)(fret + m->strings[n - 1 - r].pitch + transposition);
    };
    if (cordes) {
        // The strings asked for use the neck's numbering, end with a negative number and set the
        // order of the pitches. On six strings, 0 becomes record string 5; a number past the neck
        // is brought to record string 0.
        for (const int16_t *c = cordes; *c >= 0 && k < kNbMaxCordesManche; c++)
            ajoute((int16_t)Positif((int16_t)(n - 1 - *c)));
    } else {
        for (int16_t r = 0; r < n && k < kNbMaxCordesManche; r++)
            ajoute(r);
    }
    hauteurs[k] = -1;
}
