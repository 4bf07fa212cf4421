// The neck table, neck files and neck reference blocks; see the header.
#include "BreManches.h"

#include "BreAccordsGuitare.h"
#include "BreTablature.h"
#include "BreDossiers.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreKeywordText.h"
#include "BreLangue.h"
#include "BreLectureBornee.h"
#include "Memory.h"
#include "Paths.h"
#include "StandardFile.h"
#include "TablaturePortee.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Keeps the loaded necks as one contiguous, sorted array in a memory handle, and moves necks
// between that array, keyword files, staff tablature records and score blocks. ChargeManches
// empties the array, appends the files of two folders, then sorts once; a neck embedded in a score
// enters later through LitSuiteManche and AjouteManche, which sorts again. Lookups start from an
// id and go through ChercheManche and GetManche. EcritManche relies on the written marks, so
// EffaceManchesEcrits has to run before a save begins.
const OSType kTagManches = TELO_FOURCC('n', 'e', 'c', 'k');
const char kExtensionManche[] = "nck";
const char kCheminManches[] = "manches";

// Null until the first record is added. No separate count is kept: GetNbManches divides the
// handle's size by the record size, so the block must hold whole records and nothing else.
Handle sManches = nullptr;

MancheGuitare *Table(void) { return sManches ? (MancheGuitare *)*sManches : nullptr; }

// User necks first, then by id.
int CompareManches(const void *a, const void *b)
{
    // A user neck 7 sorts before a built-in neck 3, because origin is compared before id. Records
    // equal in both compare as 0, and qsort leaves their relative order unspecified.
    const MancheGuitare *x = (const MancheGuitare *)a;
    const MancheGuitare *y = (const MancheGuitare *)b;
    if ((x->origin != 0) != (y->origin != 0))
        return x->origin != 0 ? -1 : 1;
    return x->id < y->id ? -1 : x->id > y->id ? 1 : 0;
}

void TrieManches(void)
{
    // Sorting moves records inside the block, so an index or pointer taken earlier may then
    // designate another neck.
    const int16_t n = GetNbManches();
    if (n > 1)
        qsort(Table(), (size_t)n, sizeof(MancheGuitare), CompareManches);
}

Boolean AjouteSansTrier(const MancheGuitare *m)
{
    if (!sManches) {
        sManches = NewHandleMem(0, kTagManches);
        if (!sManches)
            return false;
    }
    // Counts and indices are int16_t, so a table past INT16_MAX records could not be addressed.
    if (GetNbManches() >= INT16_MAX)
        return false;
    return TeloAppendPtrToHandle(m, sManches, sizeof *m);
}

void Copie(char *dst, size_t taille, const char *src) { snprintf(dst, taille, "%s", src); }

// The keyword reader's state for one file.
struct LectureManche {
    MancheGuitare *m;
    CordeManche corde;
};

Boolean LitCleCorde(const char *mot, void *contexte)
{
    // Keys other than these three are ignored, and returning true lets the scan go on to the
    // closing brace.
    CordeManche *c = (CordeManche *)contexte;
    if (!strcmp(mot, "Pch"))
        c->pitch = ReadCfgShort();
    else if (!strcmp(mot, "Nb"))
        c->frets = ReadCfgShort();
    else if (!strcmp(mot, "Fst"))
        c->firstFret = ReadCfgShort();
    return true;
}

Boolean LitCleManche(const char *mot, void *contexte)
{
    LectureManche *l = (LectureManche *)contexte;
    MancheGuitare *m = l->m;
    if (!strcmp(mot, "ID"))
        m->id = ReadCfgLong();
    else if (!strcmp(mot, "Name"))
        ReadCfgString(m->name, sizeof m->name);
    else if (!strcmp(mot, "Comment"))
        ReadCfgString(m->comment, sizeof m->comment);
    else if (!strcmp(mot, "NameFR"))
        ReadCfgString(m->nameFR, sizeof m->nameFR);
    else if (!strcmp(mot, "CommentFR"))
        ReadCfgString(m->commentFR, sizeof m->commentFR);
    else if (!strcmp(mot, "Transpose"))
        m->transpose = (uint8_t)ReadCfgShort();
    else if (!strcmp(mot, "Mode"))
        m->mode = (uint8_t)ReadCfgShort();
    else if (!strcmp(mot, "{")) {
        // Clearing the scratch string first means a key absent from this block gives 0, not the
        // value of the string before it.
        memset(&l->corde, 0, sizeof l->corde);
        FindCfgKeywordCtx("}", LitCleCorde, &l->corde);
        // A block past the sixteenth string is still parsed up to its brace, which keeps the
        // reader in step, but its values are dropped.
        if (m->stringCount >= 0 && m->stringCount < kNbMaxCordesManche)
            m->strings[m->stringCount++] = l->corde;
    }
    return true;
}

// The name of a path without its folders and extension.
void NomSansExtension(const char *chemin, char *nom, size_t taille)
{
    // "Necks/Luth.alto.nck" gives "Luth.alto": only the last extension goes. A dot in first
    // position is kept, so the name does not become empty.
    const char *base = strrchr(chemin, '/');
    base = base ? base + 1 : chemin;
    Copie(nom, taille, base);
    char *point = strrchr(nom, '.');
    if (point && point != nom)
        *point = 0;
}

// A native string into a field of `taille` bytes; false when the data end.
Boolean LitChaine(char *texte, int32_t taille)
{
    if (!ReadString(texte, taille)) {
        SignaleDonneesEpuisees();
        return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// The table

int16_t GetNbManches(void) { return sManches ? (int16_t)(GetHandleSize(sManches) / (Size)sizeof(MancheGuitare)) : 0; }

MancheGuitare *GetManche(int16_t index)
{
    // The range check also turns the -1 of ChercheManche into null, which lets callers chain the
    // two calls and test once.
    return index >= 0 && index < GetNbManches() ? Table() + index : nullptr;
}

int16_t ChercheManche(int32_t id)
{
    // The search is linear because the table is ordered by origin before id. Once sorted, a user
    // neck is found before a built-in one with the same id.
    const int16_t n = GetNbManches();
    for (int16_t i = 0; i < n; i++)
        if (Table()[i].id == id)
            return i;
    return -1;
}

void GetNomManche(int16_t index, char *nom, size_t taille)
{
    if (!nom || !taille)
        return;
    nom[0] = 0;
    const MancheGuitare *m = GetManche(index);
    if (!m)
        return;
    snprintf(nom, taille, "%s%s", m->origin ? "* " : "", NomLangueManche(m));
}

const char *NomLangueManche(const MancheGuitare *m)
{
    return !m ? "" : GetLangueInterface() == 0 ? m->nameFR : m->name;
}

int16_t GetNbCordesManche(int32_t id)
{
    const MancheGuitare *m = GetManche(ChercheManche(id));
    return m ? m->stringCount : (int16_t)-1;
}

Boolean AjouteManche(const MancheGuitare *m)
{
    if (!m || !AjouteSansTrier(m))
        return false;
    TrieManches();
    return true;
}

void LibereManches(void)
{
    DisposeHandleMem(sManches);
    sManches = nullptr;
}

int32_t ChercheMancheAccordage(int16_t n, const int16_t *hauteurs)
{
    // Pass 0 looks at built-in necks and pass 1 at user necks, each in table order. The string
    // count must match exactly, and a null array is accepted only with n equal to 0.
    if (n < 0 || (n > 0 && !hauteurs))
        return kMancheDefautAccordage;
    const int16_t total = GetNbManches();
    for (int passe = 0; passe < 2; passe++) {
        for (int16_t i = 0; i < total; i++) {
            const MancheGuitare *m = Table() + i;
            if ((m->origin != 0) != (passe == 1) || m->stringCount != n)
                continue;
            Boolean egal = true;
            // Only pitch classes count: 64 and 52 both give 4. Adding 12 before the second modulo
            // keeps negative pitches in 0..11, so -1 gives 11.
            for (int16_t c = 0; c < n && egal; c++)
                egal = ((m->strings[c].pitch % 12) + 12) % 12 == ((hauteurs[c] % 12) + 12) % 12;
            if (egal && (passe == 1 || m->id != kMancheDefautAccordage))
                return m->id;
            if (egal)
                break; // the built-in match is the fallback id: the user necks decide
        }
    }
    return kMancheDefautAccordage;
}

// ---------------------------------------------------------------------------
// Neck files

Boolean LitFichierManche(const char *chemin, MancheGuitare *m)
{
    // Zeroing first makes missing keys read as 0 or empty, and a file that cannot be opened leaves
    // a blank record.
    memset(m, 0, sizeof *m);
    FILE *f = chemin ? fopen(chemin, "r") : nullptr;
    if (!f)
        return false;
    // The keyword functions work on one current file. The previous one is kept and put back, after
    // CloseCfgFile has dealt with this one.
    FILE *precedent = SetCfgFile(f);
    LectureManche l;
    memset(&l, 0, sizeof l);
    l.m = m;
    // Several top-level blocks fill the same record: later keys replace earlier ones, while
    // strings accumulate.
    while (FindCfgKeyword("{", nullptr))
        FindCfgKeywordCtx("}", LitCleManche, &l);
    CloseCfgFile();
    SetCfgFile(precedent);
    // The order matters: the file name first fills an empty name, which can then serve as the
    // French name.
    if (!m->name[0])
        NomSansExtension(chemin, m->name, sizeof m->name);
    if (!m->nameFR[0])
        Copie(m->nameFR, sizeof m->nameFR, m->name);
    return true;
}

void ChargeDossierManches(uint8_t origin)
{
    char motif[16];
    snprintf(motif, sizeof motif, "*.%s", kExtensionManche);
    TeloFindFileRec r;
    memset(&r, 0, sizeof r);
    r.recordSize = kTeloFindFileRecordSize;
    for (Boolean encore = TeloFindFirstFile(motif, &r); encore; encore = TeloFindNextFile(&r)) {
        if (r.foundAttributes & kTeloAttrFolder)
            continue;
        MancheGuitare m;
        if (!LitFichierManche(r.name, &m))
            continue;
        // Set after the read, since LitFichierManche resets the whole record, origin included.
        m.origin = origin;
        AjouteSansTrier(&m);
    }
    TeloFindClose(&r);
}

void ChargeManches(void)
{
    // This also drops necks that came embedded in scores, along with their chordsReady and written
    // marks.
    LibereManches();
    PushPath(kCheminManches);
    // A folder that cannot be selected is skipped without preventing the other from loading.
    if (FixeDossierNecksInstall() == noErr)
        ChargeDossierManches(0);
    if (FixeDossierNecks() == noErr)
        ChargeDossierManches(1);
    PopPath(kCheminManches);
    TrieManches();
}

int32_t SauveFichierManche(const char *chemin, const MancheGuitare *m)
{
    if (!chemin || !m)
        return 0;
    EcritureSure ecriture;
    FILE *f = OuvreEcritureSure(&ecriture, chemin);
    if (!f)
        return 0;
    FILE *precedent = SetCfgFile(f);
    // In these lines the write stands left of "&& ok", so it runs even after a failure while ok
    // stays false. TermineEcritureSure then learns the result of the whole sequence.
    Boolean ok = WriteCfgBlockStart("{");
    ok = WriteCfgLong("ID", m->id) && ok;
    ok = WriteCfgStringNonVide("Name", m->name) && ok;
    ok = WriteCfgStringNonVide("Comment", m->comment) && ok;
    ok = WriteCfgStringNonVide("NameFR", m->nameFR) && ok;
    ok = WriteCfgStringNonVide("CommentFR", m->commentFR) && ok;
    ok = WriteCfgShortNonNul("Transpose", m->transpose) && ok;
    ok = WriteCfgShortNonNul("Mode", m->mode) && ok;
    const int16_t n = m->stringCount < 0 ? 0 : m->stringCount > (int16_t)kNbMaxCordesManche ? (int16_t)kNbMaxCordesManche : m->stringCount;
    for (int16_t i = 0; i < n; i++) {
        ok = WriteCfgBlockStart("{") && ok;
        ok = WriteCfgShortNonNul("Pch", m->strings[i].pitch) && ok;
        ok = WriteCfgShortNonNul("Nb", m->strings[i].frets) && ok;
        ok = WriteCfgShortNonNul("Fst", m->strings[i].firstFret) && ok;
        ok = WriteCfgBlockEnd("}") && ok;
    }
    ok = WriteCfgBlockEnd("}") && ok;
    ok = WriteCfgCar('\n') && ok;
    SetCfgFile(precedent);
    return TermineEcritureSure(&ecriture, ok) ? 1 : 0;
}

Boolean CopieMancheTablature(int16_t index, TablaturePortee *t)
{
    const MancheGuitare *m = GetManche(index);
    // These tests precede the first assignment, so a refused call leaves the tablature record as
    // it was. famille receives the neck id itself, hence the limit at kFamilleHarmonica.
    if (!m || !t || t->famille >= kFamilleHarmonica || m->id < 0 || m->id >= kFamilleHarmonica)
        return false;
    t->famille = m->id;
    t->modeNotation = m->mode;
    // The stored byte is reinterpreted as signed: 254 becomes -2.
    t->transposition = (int8_t)m->transpose;
    const int16_t n =
        m->stringCount < 0 ? 0 : m->stringCount > (int16_t)kNbCordesTablature ? (int16_t)kNbCordesTablature : m->stringCount;
    t->nbCordes = n;
    // Slots past the neck's last string are zeroed, so nothing remains from a previous neck with
    // more strings.
    for (int16_t i = 0; i < (int16_t)kNbCordesTablature; i++) {
        const CordeManche c = i < n ? m->strings[i] : CordeManche{0, 0, 0};
        t->cordes[i].hauteur = (uint16_t)c.pitch;
        t->cordes[i].reglage = (uint16_t)c.frets;
        t->cordes[i].decalage = (uint16_t)c.firstFret;
    }
    t->valide = 0;
    return true;
}

// ---------------------------------------------------------------------------
// Neck reference blocks

void EffaceManchesEcrits(void)
{
    // A mark left from an earlier save would make EcritManche write the bare id and omit the
    // definition.
    const int16_t n = GetNbManches();
    for (int16_t i = 0; i < n; i++)
        Table()[i].written = 0;
}

void EcritManche(int32_t id)
{
    // The id is followed by a flag byte: 0 ends the block for an unknown, built-in or already
    // written neck, 1 announces a definition. Field order and widths must stay matched with
    // LitSuiteManche.
    WriteLong(id);
    MancheGuitare *m = GetManche(ChercheManche(id));
    if (!m || !m->origin || m->written) {
        WriteCar(0);
        return;
    }
    m->written = 1;
    // Writing from a local copy avoids depending on a pointer into the handle's block during the
    // write calls.
    const MancheGuitare copie = *m;
    WriteCar(1);
    WriteString(copie.name);
    WriteString(copie.comment);
    WriteString(copie.nameFR);
    WriteString(copie.commentFR);
    WriteShort(copie.transpose);
    WriteShort(copie.mode);
    const int16_t n =
        copie.stringCount < 0 ? 0 : copie.stringCount > (int16_t)kNbMaxCordesManche ? (int16_t)kNbMaxCordesManche : copie.stringCount;
    WriteShort(n);
    for (int16_t i = 0; i < n; i++) {
        WriteShort(copie.strings[i].pitch);
        WriteShort(copie.strings[i].frets);
        WriteShort(copie.strings[i].firstFret);
    }
}

int32_t LitManche(void) { return LitSuiteManche(LitI32()); }

int32_t LitSuiteManche(int32_t id)
{
    // The id is returned on every path, even when the definition is cut short, so the caller keeps
    // its reference.
    if (LitU8() != 1)
        return id;
    MancheGuitare m;
    memset(&m, 0, sizeof m);
    m.origin = 1;
    m.id = id;
    if (!LitChaine(m.name, sizeof m.name) || !LitChaine(m.comment, sizeof m.comment) ||
        !LitChaine(m.nameFR, sizeof m.nameFR) || !LitChaine(m.commentFR, sizeof m.commentFR))
        return id;
    m.transpose = (uint8_t)LitI16();
    m.mode = (uint8_t)LitI16();
    const int32_t n = LitI16();
    // A negative count cannot be followed; strings past the sixteenth are
    // read through and dropped.
    if (n < 0 || !NombreTientDansFichier(n, 6)) {
        SignaleDonneesEpuisees();
        return id;
    }
    // With a count of 18, all 18 triples are read but 16 are stored, which leaves the file
    // position at the end of the block.
    for (int32_t i = 0; i < n; i++) {
        CordeManche c;
        c.pitch = (int16_t)LitI16();
        c.frets = (int16_t)LitI16();
        c.firstFret = (int16_t)LitI16();
        if (i < kNbMaxCordesManche)
            m.strings[m.stringCount++] = c;
    }
    // A definition that ran out of data is discarded here, before it can reach the table.
    if (DonneesEpuisees())
        return id;
    if (!m.name[0])
        snprintf(m.name, sizeof m.name, "%d", (int)id);
    if (!m.nameFR[0])
        Copie(m.nameFR, sizeof m.nameFR, m.name);
    // A neck already loaded under this id wins; the embedded definition has then been read merely
    // to move past it.
    if (ChercheManche(id) < 0) {
        // Its chords may be in the dictionary from an earlier session.
        m.chordsReady = ChercheNiemeAccordManche(*GetDictionnaireAccords(), id, 0) >= 0 ? 1 : 0;
        AjouteManche(&m);
    }
    return id;
}

void AppliqueManche(PorteeHdl portee)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    if (!t)
        return;
    // The routines for the new famille go in before the invalidation, so a later rebuild finds
    // them in place.
    InstalleRoutinesTablature(portee, (*t)->famille);
    InvalideTablaturePortee(portee);
}
