// Album archives: writing from a jukebox list, and the readers (offset
// index, one item's description, the skipping reader without an index). No
// count, length or size of an archive is trusted: each is refused when
// negative and bounded by the bytes left in the file. Main thread only.
#include "BreArchiveAlbum.h"

#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreJukeboxListe.h"
#include "BreRapports.h"
#include "Memory.h"
#include "Paths.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// Packs a jukebox list and the files it names into one archive, and reads item descriptions back.
// After a four-byte tag, a version and a count, each item is a description, a data size and the
// raw file bytes. EcritArchiveAlbum writes through a temporary file; IndexeArchiveAlbum records
// where items start, and LitEntreeAlbum jumps there or, without an index, skips from the start.
// The readers share the version and index below, so the header must be read before any
// description.
enum {
    kTailleEnteteAlbum = 10,
    kTailleMinEntree = 10,    // name length, duration and data size
    kTailleCopie = 65536
};

// Set by LitEntete even when it refuses the version, and decides which fields LitInfosEntreeAlbum
// expects. With an index in place the header is not read again, so this value must belong to the
// archive that was indexed.
static int16_t sVersionLue = 0;
// Owned here and freed by LibereIndexAlbum; null means LitEntreeAlbum has to skip through the
// archive.
static int32_t *sIndex = nullptr;
static int32_t sNbIndexees = 0;
static Boolean sAlbumEnCours = false;
static Boolean (*sTestAbandon)(void) = nullptr;

Boolean EstAlbumEnCours(void) { return sAlbumEnCours; }

// Returns the previous state so that a nested caller can put it back.
Boolean FixeAlbumEnCours(Boolean enCours)
{
    const Boolean avant = sAlbumEnCours;
    sAlbumEnCours = enCours;
    return avant;
}

void SetTestAbandonAlbum(Boolean (*test)(void)) { sTestAbandon = test; }

// A position past the end gives 0, so comparisons with the result refuse any positive length
// there.
static int32_t OctetsRestants(void)
{
    const int32_t n = SonavelFileSize() - GetPos();
    return n > 0 ? n : 0;
}

// ---------------------------------------------------------------------------
// Writing

static Boolean CopieDonnees(FILE *source, int32_t taille)
{
    static char tampon[kTailleCopie];
    int32_t reste = taille;
    while (reste > 0) {
        // Each read is capped at what remains, so the copy does not exceed the size already
        // written even if the source has grown. A source that has shrunk gives a zero read and
        // fails the entry.
        const size_t n = fread(tampon, 1, reste < kTailleCopie ? (size_t)reste : (size_t)kTailleCopie, source);
        if (n == 0)
            return false;
        if (!WriteCars(tampon, (int32_t)n))
            return false;
        reste -= (int32_t)n;
    }
    return true;
}

// The field order and widths must match LitDescription and LitInfosEntreeAlbum, because nothing in
// the archive names the fields. A new field needs a higher version and a matching test in the
// reader.
static Boolean EcritEntreeAlbum(const EntreeJukebox *e, FILE *source, int32_t taille)
{
    const int32_t longueur = (int32_t)strnlen(e->fileName, kLongueurNomAlbumMax);
    WriteShort(longueur);
    WriteBlock(e->fileName, longueur);
    WriteLong(e->duration);
    WriteLong((int32_t)e->infoDate);
    WriteString(e->note);
    WriteString(e->barSequence);
    WriteCar(e->hasLyrics);
    WriteString(e->title);
    WriteString(e->author);
    WriteString(e->comment);
    WriteString(e->webPage);
    WriteString(e->email);
    WriteString(e->album);
    WriteLong(e->workTime);
    WriteCar(e->protected_);
    for (int k = 0; k < 3; k++)
        WriteLong((int32_t)e->categories[k]);
    WriteShort(e->soundBaseEdition);
    WriteShort(e->textColour);
    WriteShort(e->markCount);
    WriteShort(e->markKind);
    WriteLong(taille);
    return CopieDonnees(source, taille) && !GetFileError();
}

// The path made absolute, since finding the documents changes the current
// folder.
static Boolean CheminAbsolu(const char *chemin, char *absolu, size_t taille)
{
    // snprintf returns the length it needed, so a path that would be cut is refused: in 4096
    // bytes, 4095 characters fit and 4096 do not.
    if (chemin[0] == '/')
        return (size_t)snprintf(absolu, taille, "%s", chemin) < taille;
    char dossier[4096];
    if (!getcwd(dossier, sizeof dossier))
        return false;
    return (size_t)snprintf(absolu, taille, "%s/%s", dossier, chemin) < taille;
}

Boolean EcritArchiveAlbum(const char *chemin, ListeJukebox *liste)
{
    char absolu[4096];
    if (!chemin || !CheminAbsolu(chemin, absolu, sizeof absolu))
        return false;
    PreservePath();
    EcritureSure ecriture;
    if (!OuvreEcritureSure(&ecriture, absolu)) {
        RestorePath();
        return false;
    }
    Boolean ok = OpenFile(ecriture.temporaire, "r+b");
    if (ok) {
        WriteBlock("zea ", 4);
        WriteShort(kVersionAlbum);
        WriteLong(liste->count);
        // A list without an entries array fails here, whatever its count.
        ok = liste->entries != nullptr;
    }
    for (int16_t i = 0; ok && i < liste->count; i++) {
        EntreeJukebox *e = GetEntreeJukebox(liste, i);
        FILE *source = FixeDossierEntree(e, liste) ? fopen(e->fileName, "rb") : nullptr;
        if (!source) {
            char texte[2 * kTailleCheminJukebox + 64];
            snprintf(texte, sizeof texte, "File '%s%s' not found, archive is incomplete", e->folder, e->fileName);
            ok = false;
            RapportErreurGrave(true, texte);
            break;
        }
        // Stays at -1 when the size can't be found or passes INT32_MAX, because the archive stores
        // sizes in 32 bits; the entry is then refused before any of it is written.
        int32_t taille = -1;
        if (fseek(source, 0, SEEK_END) == 0) {
            const long n = ftell(source);
            if (n >= 0 && n <= INT32_MAX)
                taille = (int32_t)n;
        }
        ok = taille >= 0 && fseek(source, 0, SEEK_SET) == 0 && EcritEntreeAlbum(e, source, taille);
        fclose(source);
        // Asked after each complete item, the last one included, so an abandon takes effect
        // between files and makes the whole export fail.
        if (ok && sTestAbandon && sTestAbandon())
            ok = false;
    }
    const Boolean ferme = CloseFile();
    // A failed close counts as a failed export, so the file has to be closed before the safe write
    // is concluded with the combined result.
    ok = TermineEcritureSure(&ecriture, ok && ferme);
    RestorePath();
    return ok;
}

// ---------------------------------------------------------------------------
// Reading

void LibereIndexAlbum(void)
{
    if (sIndex)
        DisposePtrMem((Ptr)sIndex);
    sIndex = nullptr;
    sNbIndexees = 0;
}

int32_t GetNbEntreesAlbum(void) { return sNbIndexees; }

int32_t GetOffsetEntreeAlbum(int32_t numero)
{
    return sIndex && numero >= 0 && numero < sNbIndexees ? sIndex[numero] : -1;
}

// Starts just after the duration and stops before the data size. Fields the archive's version
// lacks keep the caller's values: version 258 has the album but leaves workTime untouched.
void LitInfosEntreeAlbum(EntreeJukebox *e)
{
    if (sVersionLue < kVersionAlbumInfos)
        return;
    e->infoDate = (uint32_t)ReadLong();
    ReadString(e->note, sizeof e->note);
    ReadString(e->barSequence, sizeof e->barSequence);
    e->hasLyrics = (uint8_t)ReadCar();
    ReadString(e->title, sizeof e->title);
    ReadString(e->author, sizeof e->author);
    ReadString(e->comment, sizeof e->comment);
    ReadString(e->webPage, sizeof e->webPage);
    ReadString(e->email, sizeof e->email);
    if (sVersionLue >= 258)
        ReadString(e->album, sizeof e->album);
    if (sVersionLue >= 259)
        e->workTime = ReadLong();
    e->protected_ = (uint8_t)ReadCar();
    for (int k = 0; k < 3; k++)
        e->categories[k] = (uint32_t)ReadLong();
    e->soundBaseEdition = (int16_t)ReadShort();
    e->textColour = (int16_t)ReadShort();
    e->markCount = (int8_t)ReadShort();
    e->markKind = (int8_t)ReadShort();
}

// One description: the name into itemTitle (null: skipped), then the fields
// up to the data size. False when a length or the size is negative or
// reaches past the end of the file.
static Boolean LitDescription(EntreeJukebox *e, int32_t *taille)
{
    const int16_t longueur = (int16_t)ReadShort();
    if (longueur < 0 || longueur > OctetsRestants())
        return false;
    // A name longer than the limit is cut to fit itemTitle, and its remaining bytes are skipped so
    // that the duration is read from the right place.
    const int32_t garde = longueur < (int32_t)kLongueurNomAlbumMax ? (int32_t)longueur : (int32_t)kLongueurNomAlbumMax;
    ReadBlock(e->itemTitle, garde);
    e->itemTitle[garde] = 0;
    SkipBytes(longueur - garde);
    e->duration = ReadLong();
    LitInfosEntreeAlbum(e);
    *taille = ReadLong();
    if (EofFile() || *taille < 0 || *taille > OctetsRestants())
        return false;
    e->fileSize = *taille;
    return true;
}

static Boolean LitNombre(int32_t *nombre)
{
    *nombre = ReadLong();
    // Bounds the count by the smallest possible entry before it sizes an allocation: with 95 bytes
    // left, 9 items are accepted and 10 refused.
    return *nombre >= 0 && *nombre <= OctetsRestants() / kTailleMinEntree;
}

// Expects the position at the count, just after the version. With index non-null it builds the
// table and ignores numero; otherwise it skips numero items and leaves the position at the
// description wanted. The pointer handed back is the shared table, which LibereIndexAlbum frees,
// so the caller must not free it.
Boolean ParcourtArchiveAlbum(int32_t numero, Ptr *index)
{
    int32_t nombre = 0;
    const Boolean valide = LitNombre(&nombre);
    if (index) {
        LibereIndexAlbum();
        *index = nullptr;
        if (!valide || nombre <= 0)
            return false;
        int32_t *table = (int32_t *)NewPtrMemClear((Size)nombre * (Size)sizeof(int32_t), kTagIndexAlbum);
        if (!table)
            return false;
        table[0] = GetPos();
        // Reading item i - 1 gives the offset of item i. The description at the last offset kept
        // is therefore not checked here but when LitEntreeAlbum reads it.
        for (int32_t i = 1; i < nombre; i++) {
            EntreeJukebox e;
            memset(&e, 0, sizeof e);
            int32_t taille = 0;
            if (!LitDescription(&e, &taille)) {
                // Items the archive does not hold are left out of the index.
                nombre = i;
                break;
            }
            // LitDescription has checked the size against the bytes left, so this jump can't pass
            // the end of the file.
            SetPos(GetPos() + taille);
            table[i] = GetPos();
        }
        sIndex = table;
        sNbIndexees = nombre;
        *index = (Ptr)table;
        return true;
    }
    if (!valide || numero < 0 || numero >= nombre)
        return false;
    for (int32_t i = 0; i < numero; i++) {
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        int32_t taille = 0;
        if (!LitDescription(&e, &taille))
            return false;
        SetPos(GetPos() + taille);
    }
    return true;
}

static Boolean LitEntete(void)
{
    char magic[4];
    ReadBlock(magic, 4);
    if (memcmp(magic, "zea ", 4) != 0)
        return false;
    // The version is read before the comparison because later code needs it; one newer than
    // kVersionAlbum is refused, since its fields could not be followed.
    sVersionLue = (int16_t)ReadShort();
    return sVersionLue <= kVersionAlbum;
}

void IndexeArchiveAlbum(void)
{
    LibereIndexAlbum();
    SetPos(0);
    if (!LitEntete())
        return;
    Ptr index = nullptr;
    ParcourtArchiveAlbum(0, &index);
}

// The entry is not cleared first, so fields missing from an older archive keep what the caller put
// there. On success the position is at the first byte of the item's data.
Boolean LitEntreeAlbum(int32_t numero, EntreeJukebox *entree)
{
    if (sIndex) {
        if (numero < 0 || numero >= sNbIndexees)
            return false;
        SetPos(sIndex[numero]);
    } else {
        SetPos(0);
        // The order matters: LitEntete sets the version and leaves the position at the count,
        // where ParcourtArchiveAlbum starts.
        if (!LitEntete() || !ParcourtArchiveAlbum(numero, nullptr))
            return false;
    }
    int32_t taille = 0;
    return LitDescription(entree, &taille);
}
