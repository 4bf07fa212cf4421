// Reading and writing jukebox list files. Everything after the head goes
// through the current-file layer's LZW coder. The reader trusts no count
// or length: entries are stored only as far as the data reach, texts are cut
// to their fields, and mixer record counts are bounded by what an entry can
// hold. Main thread only.
#include "BreJukeboxFichier.h"

#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreDocumentNatif.h"
#include "BreJukeboxListe.h"
#include "BreOuvreSauve.h"
#include "BreRapports.h"
#include "CompatAccessors.h"
#include "EcransFenetres.h"
#include "ExtendedTE.h"
#include "Memory.h"
#include "Paths.h"
#include "StandardFile.h"
#include "PlugInMixer.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

// Each reserve size is shared by the reader and the writer and has to match on both sides. The
// nine bytes of kNbReservesFenetre are written as six zeros and three ones, and the fifteen of
// kNbReservesFin are skipped as 2 + 13. A difference of one byte would shift every field that
// follows.
enum {
    kTailleEntete = 6,
    kNbReservesFenetre = 9,
    kNbReservesFin = 15,
    kNbReservesEntree = 8,
    kNbReservesMixer = 16,
    kLargeurMinFenetre = 200,
    kLargeurListeMin = 32,
    kTempsTravailMax = 3240000
};

static const char kAvertissementVersion[] = "Jukebox list too recent, please update your program.";

// How many column records a file of this version holds. The tests run from the newest version down
// and the first match wins, so version 9 gives 20 and version 4 gives 16. Versions 1 and 2 stored
// none and give 0.
static int16_t NbColonnesVersion(int16_t version)
{
    if (version >= 12)
        return 22;
    if (version == 11)
        return 21;
    if (version >= 7)
        return 20;
    if (version >= 5)
        return 17;
    if (version >= 3)
        return 16;
    return 0;
}

// The columns a file of an older version did not have: kind and width
// only, the shown flag keeps its default.
static void MetAJourColonnes(ListeJukebox *liste, int16_t version)
{
    struct Ajout {
        int16_t depuis; // the first version that stored it
        int32_t kind;
        int16_t width;
    };
    // In order of first version, because n advances past each column added. A version 3 file
    // stores 16 columns and receives all six additions at indexes 16 to 21; a version 7 file
    // stores 20 and receives only kind 20, at index 20.
    static const Ajout kAjouts[] = {{4, 15, 32}, {5, 16, 64}, {7, 17, 64}, {7, 18, 64}, {7, 19, 32}, {8, 20, 48}};
    // With no stored columns n would start at 0, and the additions would overwrite the first
    // default columns.
    if (version < 3)
        return;
    int16_t n = NbColonnesVersion(version);
    for (const Ajout &a : kAjouts) {
        if (version >= a.depuis || n >= kNbColonnesJukebox)
            continue;
        // Of the added columns, this is the only one that is forced hidden.
        if (version == 3 && a.kind == 15)
            liste->columns[n].shown = 0;
        liste->columns[n].kind = a.kind;
        liste->columns[n].width = a.width;
        n++;
    }
}

// Clears *ok on failure and never sets it back to true, so a caller can chain many texts and test
// the flag once at the end.
static void LitTexte(char *champ, int32_t taille, Boolean *ok)
{
    if (!ReadString(champ, taille))
        *ok = false;
}

// One mixer record; false when the data ended inside it.
static Boolean LitMixerEntree(EntreeMixer *m)
{
    // Same fields, widths and order as EcritMixerEntree; the two have to change together.
    m->index = (uint16_t)ReadShort();
    m->staffId = (int16_t)ReadShort();
    Boolean ok = ReadString(m->staffName, sizeof m->staffName);
    // The read stands before "&& ok" so that it takes place even when the first text failed.
    ok = ReadString(m->displayName, sizeof m->displayName) && ok;
    m->volume = (uint16_t)ReadShort();
    m->pan = (uint16_t)ReadShort();
    m->muted = (uint8_t)ReadCar();
    m->savedVolume = (uint16_t)ReadShort();
    m->savedPan = (uint16_t)ReadShort();
    m->savedMuted = (uint8_t)ReadCar();
    SkipBytes(kNbReservesMixer);
    return ok;
}

// The mixer section after the entries: per entry a record count and its
// records. The records are kept as far as the data reach; a count is never
// taken as the memory to set aside.
static void LitSectionMixer(ListeJukebox *liste)
{
    for (int16_t i = 0; i < liste->count; i++) {
        const int16_t n = (int16_t)ReadShort();
        // An entry without records keeps the null mixer it got when its record was cleared.
        if (n <= 0)
            continue;
        EntreeJukebox *e = GetEntreeJukebox(liste, i);
        e->mixer = NewHandleMem(0, kTagMixerLu);
        for (int16_t k = 0; k < n; k++) {
            EntreeMixer m;
            // The append copies the whole structure, padding included, so it starts from zeros.
            memset(&m, 0, sizeof m);
            // This leaves the whole section, not just this entry: records already appended stay,
            // and the entries after this one have no mixer settings.
            if (!LitMixerEntree(&m))
                return; // the data end here
            if (e->mixer && !TeloAppendPtrToHandle(&m, e->mixer, sizeof m)) {
                // Short of memory: this entry goes without its mixer settings.
                DisposeHandleMem(e->mixer);
                // The loop goes on reading this entry's remaining records with a null handle.
                // Stopping here would leave the stream in the middle of them, and the next entry's
                // count would be read from the wrong place.
                e->mixer = nullptr;
            }
        }
    }
}

// One entry record of the given version; false when the data ended inside
// it (the record is then dropped).
static Boolean LitEntree(EntreeJukebox *e, int16_t version)
{
    Boolean ok = true;
    e->infoDate = (uint32_t)ReadLong();
    // Dates from versions up to 6 are shifted by a fixed offset, in unsigned arithmetic that wraps
    // instead of overflowing.
    if (version <= 6)
        e->infoDate += (uint32_t)kDecalageDates1904;
    e->volume = (int16_t)ReadShort();
    e->folderId = ReadLong();
    LitTexte(e->folder, sizeof e->folder, &ok);
    LitTexte(e->fileName, sizeof e->fileName, &ok);
    e->duration = ReadLong();
    e->hasLyrics = (uint8_t)ReadCar();
    // Before version 3 nothing is consumed here and each mask gets all its bits set.
    for (int k = 0; k < 3; k++)
        e->categories[k] = version >= 3 ? (uint32_t)ReadLong() : 0xFFFFFFFFu;
    LitTexte(e->relativeFolder, sizeof e->relativeFolder, &ok);
    // A field is read only if the file's version stored it, since reading one too many would shift
    // the rest of the record. Fields passed over keep the zeros the caller put in the entry.
    if (version >= 2) {
        e->itemIndex = (int16_t)ReadShort();
        LitTexte(e->itemTitle, sizeof e->itemTitle, &ok);
    }
    if (version >= 3) {
        e->fileSize = ReadLong();
        LitTexte(e->title, sizeof e->title, &ok);
        LitTexte(e->author, sizeof e->author, &ok);
        LitTexte(e->comment, sizeof e->comment, &ok);
        // Versions 3 to 5 hold these three texts in Mac Roman. The conversion is done in place and
        // needs the field's size, because an accented letter takes one byte in Mac Roman and two
        // or more in UTF-8.
        if (version <= 5) {
            MacRomanVersUTF8(e->title, sizeof e->title);
            MacRomanVersUTF8(e->author, sizeof e->author);
            MacRomanVersUTF8(e->comment, sizeof e->comment);
        }
        e->workTime = ReadLong();
        // The unsigned comparison also catches negative values: -1 becomes 4294967295, exceeds the
        // limit and is reset to 0.
        if ((uint32_t)e->workTime > kTempsTravailMax)
            e->workTime = 0;
        e->protected_ = (uint8_t)ReadCar();
        LitTexte(e->webPage, sizeof e->webPage, &ok);
        LitTexte(e->email, sizeof e->email, &ok);
    }
    // The casts decide the sign of these single bytes: 0xFF gives 255 for the colour and the
    // edition, but -1 for the two mark fields.
    e->textColour = (int16_t)(uint8_t)ReadCar();
    e->markCount = (int8_t)ReadCar();
    e->markKind = (int8_t)ReadCar();
    e->soundBaseEdition = (int16_t)(uint8_t)ReadCar();
    e->originCode = (uint32_t)ReadLong();
    if (version >= 7) {
        LitTexte(e->note, sizeof e->note, &ok);
        LitTexte(e->barSequence, sizeof e->barSequence, &ok);
    }
    if (version >= 8)
        e->docVersion = (int16_t)ReadShort();
    if (version >= 12)
        LitTexte(e->album, sizeof e->album, &ok);
    SkipBytes(kNbReservesEntree);
    return ok;
}

// The folder and the name joined as a path.
static void CheminEntree(const EntreeJukebox *e, char *chemin, size_t taille)
{
    // The empty folder is handled apart because folder[n - 1] needs at least one character.
    // "/Songs" and "/Songs/" both give "/Songs/a" for a file named "a".
    const size_t n = strlen(e->folder);
    if (n == 0)
        snprintf(chemin, taille, "/%s", e->fileName);
    else
        snprintf(chemin, taille, "%s%s%s", e->folder, e->folder[n - 1] == '/' ? "" : "/", e->fileName);
}

// Works in place on a relative folder: "Songs\Piano" becomes ":Songs:Piano" where the separator is
// a colon, and only has its backslashes replaced elsewhere. The buffer has to hold
// kTailleCheminJukebox bytes, as the colon lengthens the text.
static void ConvertitSeparateurs(char *dossier)
{
    const char sep = SeparateurChemin();
    for (char *p = dossier; *p; p++)
        if (*p == '\\')
            *p = sep;
    if (sep == ':' && dossier[0] && dossier[0] != ':') {
        // A folder at the limit loses its last character to the colon.
        char copie[kTailleCheminJukebox];
        if (snprintf(copie, sizeof copie, ":%s", dossier) >= (int)sizeof copie)
            copie[sizeof copie - 1] = 0;
        memcpy(dossier, copie, strlen(copie) + 1);
    }
}

// Brings the list's stored geometry within limits, then applies it to the window. The limits are
// applied even without a dialog, so a list read with no window still ends up with usable values.
static void PlaceFenetre(DialogPtr dialogue, ListeJukebox *liste)
{
    // A reference, so each correction below stays in the list and is what a later save without a
    // window writes.
    Rect &r = liste->windowRect;
    if (r.right <= r.left || r.bottom <= r.top) {
        r.left = 200;
        r.top = 200;
        r.right = 500;
        r.bottom = 400;
    }
    if (liste->listWidth < kLargeurListeMin)
        liste->listWidth = kLargeurListeMin;
    // A list wider than the window closes the viewer and widens the window to fit: a listWidth of
    // 350 in the default rectangle moves right from 500 to 550.
    if (liste->listWidth > r.right - r.left) {
        liste->viewerOpen = 0;
        r.right = (int16_t)(r.left + liste->listWidth);
    }
    if (r.bottom - r.top < kLargeurMinFenetre)
        r.bottom = (int16_t)(r.top + kLargeurMinFenetre);
    if (!dialogue)
        return;
    // Rect order is top, left, bottom, right, so this means 200 high and 300 wide.
    const Rect minimum = {0, 0, 200, 300};
    AjusteRectFenetreEcran(dialogue, &r, &minimum);
    WindowPtr fenetre = GetDialogWindow(dialogue);
    // With Shift held the window is shown where it already stands, while the list keeps the
    // rectangle from the file.
    if (!TEIsKeyPressed(kTeloShiftKeyCode)) {
        CarboniseMoveWindow(fenetre, r.left, r.top, false);
        CarboniseSizeWindow(fenetre, (int16_t)(r.right - r.left), (int16_t)(r.bottom - r.top), true);
    }
    _ShowWindow(fenetre);
    CarboniseSetPortDialog(dialogue);
}

// Resets the list before opening the file, so a failed read leaves an initialised list and not its
// former contents. The stages follow the file's order: plain head, settings, columns, entries,
// then mixer records. The list's own folder and the window come last, once the data are accepted.
Boolean LitListeJukebox(DialogPtr dialogue, const char *chemin, ListeJukebox *liste)
{
    InitListeJukebox(liste);
    if (!OpenFile(chemin, "rb"))
        return false;
    snprintf(liste->fileName, sizeof liste->fileName, "%s", chemin);
    char magic[4];
    // The signature and the version are read before LZW mode is switched on, as EcritContenu
    // writes them before switching it on.
    for (char &c : magic)
        c = (char)ReadCar();
    if (memcmp(magic, "ZBox", 4) != 0) {
        CloseFile();
        InitListeJukebox(liste);
        return false;
    }
    const int16_t version = (int16_t)ReadShort();
    if (version > kVersionListeJukebox || version < 1) {
        if (version > kVersionListeJukebox)
            RapportAvertissement(false, "%s", kAvertissementVersion);
        CloseFile();
        InitListeJukebox(liste);
        return false;
    }
    // The reading version is shared state: the former value is kept and put back before the file
    // is closed. No path returns between the two points, and a new early return would have to
    // restore it too.
    const uint16_t versionTextes = SetVersionLecture(kVersionFormatPlusRecente);
    SetModeLZW(1);
    liste->pathStyle = (uint8_t)ReadCar();
    liste->karaoke = (uint8_t)ReadCar();
    // One bit per setting, packed the same way in EcritContenu: a value of 5 turns on repeat and
    // intro.
    const int options = ReadCar();
    liste->repeat = (options & 1) != 0;
    liste->shuffle = (options & 2) != 0;
    liste->intro = (options & 4) != 0;
    liste->editLock = (options & 8) != 0;
    liste->spareFlag = (options & 16) != 0;
    // Read as signed 16 bits; a negative count is refused further down.
    const int16_t nombre = (int16_t)ReadShort();
    if (version >= 3) {
        liste->sortKind = (int16_t)ReadShort();
        liste->sortDirection = (uint8_t)ReadCar();
    }
    if (version >= 7) {
        liste->viewerOpen = (uint8_t)ReadCar();
        liste->listWidth = (int16_t)ReadShort();
        liste->viewerWidth = (int16_t)ReadShort();
        Rect &r = liste->windowRect;
        r.left = (int16_t)ReadShort();
        r.top = (int16_t)ReadShort();
        r.right = (int16_t)ReadShort();
        r.bottom = (int16_t)ReadShort();
        // Near the coordinate limit the sum wraps: a left of 32700 gives a right of -32636.
        // PlaceFenetre then finds an inverted rectangle and takes its default one.
        if (r.right - r.left < kLargeurMinFenetre)
            r.right = (int16_t)(r.left + kLargeurMinFenetre);
        if (r.bottom - r.top < kLargeurMinFenetre)
            r.bottom = (int16_t)(r.top + kLargeurMinFenetre);
        liste->selectedRow = (int16_t)ReadShort();
        SkipBytes(kNbReservesFenetre);
        liste->sequenceMode = (int16_t)ReadShort();
        // Version 9 added one four-byte value here and version 10 a second. EcritContenu writes
        // both as 1.0 and their contents are ignored.
        if (version >= 9)
            SkipBytes(4);
        if (version >= 10)
            SkipBytes(4);
    }
    const int16_t nbColonnes = NbColonnesVersion(version);
    for (int16_t i = 0; i < nbColonnes; i++) {
        liste->columns[i].shown = (uint8_t)ReadCar();
        liste->columns[i].kind = ReadCar();
        liste->columns[i].width = (int16_t)ReadShort();
    }
    // Has to follow the loop above, since it adds its columns right after the stored ones.
    MetAJourColonnes(liste, version);
    liste->pause = (int16_t)(uint8_t)ReadCar();
    SkipBytes(2 + 13);

    // The handle grows with the entries the data really hold, never to a
    // count the file merely claims.
    Boolean lu = nombre >= 0;
    // Starts at no more than 64 entries and doubles up to the count: for 1000 entries the sizes
    // are 64, 128, 256, 512 and 1000. A count of zero still gets an empty handle and reads as a
    // valid list.
    int32_t capacite = nombre < 64 ? nombre : 64;
    if (lu) {
        liste->entries = NewHandleMemClear((Size)capacite * (Size)sizeof(EntreeJukebox), kTagEntreesLues);
        lu = liste->entries != nullptr;
    }
    for (int16_t i = 0; lu && i < nombre; i++) {
        if (i >= capacite) {
            capacite = capacite * 2 < nombre ? capacite * 2 : nombre;
            const Size taille = (Size)capacite * (Size)sizeof(EntreeJukebox);
            RetailleHandle(liste->entries, taille);
            // The resize is judged by the size obtained. Running out of memory fails the whole
            // read, unlike data that end early, which keep the entries already complete.
            if (GetTailleHandle(liste->entries) < taille) {
                lu = false;
                break;
            }
        }
        // Read in place: an entry is some 5 KB, and lists hold thousands.
        EntreeJukebox &e = ((EntreeJukebox *)*liste->entries)[i];
        // Needed because only the first allocation asks for cleared memory, and because older
        // versions leave some fields unread.
        memset(&e, 0, sizeof e);
        if (!LitEntree(&e, version))
            break; // the data end here: the entries read so far stay
        char cheminDoc[kTailleCheminJukebox * 2 + 2];
        CheminEntree(&e, cheminDoc, sizeof cheminDoc);
        // Worked out at each load; EcritEntree does not store it.
        e.present = FichierExiste(cheminDoc);
        if (liste->pathStyle == 0)
            ConvertitSeparateurs(e.relativeFolder);
        if (strcmp(e.relativeFolder, ":") == 0)
            e.relativeFolder[0] = 0;
        // Advanced only after a complete entry, so the count stays exact when the loop stops
        // early, and the resize below can trim the spare room to it.
        liste->count = (int16_t)(i + 1);
    }
    if (liste->entries)
        RetailleHandle(liste->entries, (Size)liste->count * (Size)sizeof(EntreeJukebox));
    if (lu && liste->count == 0 && nombre > 0)
        lu = false; // not one entry could be read
    // Without the marker the list is still accepted, with no mixer settings.
    if (lu && liste->count > 0 && (uint32_t)ReadLong() == (uint32_t)kMarqueurMixerJukebox)
        LitSectionMixer(liste);
    SetVersionLecture(versionTextes);
    CloseFile();
    if (!lu) {
        InitListeJukebox(liste);
        return false;
    }
    int16_t volume = 0;
    int32_t id = 0;
    char dossier[kTailleCheminJukebox * 2] = "";
    SaisitChemin(&volume, dossier, &id);
    liste->volume = volume;
    liste->folderId = id;
    strncpy(liste->folder, dossier, sizeof liste->folder - 1);
    // strncpy adds no terminator when the source fills the field.
    liste->folder[sizeof liste->folder - 1] = 0;
    PlaceFenetre(dialogue, liste);
    // Done last, so the corrections made while loading do not count as unsaved changes.
    liste->modified = 0;
    return true;
}

static void EcritMixerEntree(const EntreeMixer *m)
{
    WriteShort(m->index);
    WriteShort(m->staffId);
    WriteString(m->staffName);
    WriteString(m->displayName);
    WriteShort(m->volume);
    WriteShort(m->pan);
    WriteCar(m->muted);
    WriteShort(m->savedVolume);
    WriteShort(m->savedPan);
    WriteCar(m->savedMuted);
    WriteZeros(kNbReservesMixer);
}

// Writes every field without condition, in the order LitEntree reads them for the current version.
// A new field needs a higher version number and a matching version test at the same place in
// LitEntree, or existing files would be misread.
static void EcritEntree(const EntreeJukebox *e)
{
    WriteLong((int32_t)e->infoDate);
    WriteShort(e->volume);
    WriteLong(e->folderId);
    WriteString(e->folder);
    WriteString(e->fileName);
    WriteLong(e->duration);
    WriteCar(e->hasLyrics);
    for (int k = 0; k < 3; k++)
        WriteLong((int32_t)e->categories[k]);
    WriteString(e->relativeFolder);
    WriteShort(e->itemIndex);
    WriteString(e->itemTitle);
    WriteLong(e->fileSize);
    WriteString(e->title);
    WriteString(e->author);
    WriteString(e->comment);
    WriteLong(e->workTime);
    WriteCar(e->protected_);
    WriteString(e->webPage);
    WriteString(e->email);
    WriteCar(e->textColour & 0xFF);
    WriteCar((uint8_t)e->markCount);
    WriteCar((uint8_t)e->markKind);
    WriteCar(e->soundBaseEdition & 0xFF);
    WriteLong((int32_t)e->originCode);
    WriteString(e->note);
    WriteString(e->barSequence);
    WriteShort(e->docVersion);
    WriteString(e->album);
    WriteZeros(kNbReservesEntree);
}

// Settings, columns, entries and mixer records; false when the list has no
// entries handle (the file then ends after the settings).
static Boolean EcritContenu(ListeJukebox *liste, int16_t ligneSelectionnee)
{
    // The signature and the version stay outside the LZW data so that a reader can check them
    // first.
    WriteBlock("ZBox", 4);
    WriteShort(kVersionListeJukebox);
    SetModeLZW(1);
    WriteCar(0); // pathStyle: "/" between folder names
    WriteCar(liste->karaoke);
    WriteCar((liste->repeat ? 1 : 0) | (liste->shuffle ? 2 : 0) | (liste->intro ? 4 : 0) |
             (liste->editLock ? 8 : 0) | (liste->spareFlag ? 16 : 0));
    WriteShort(liste->count);
    WriteShort(liste->sortKind);
    WriteCar(liste->sortDirection);
    WriteCar(liste->viewerOpen);
    WriteShort(liste->listWidth);
    WriteShort(liste->viewerWidth);
    WriteShort(liste->windowRect.left);
    WriteShort(liste->windowRect.top);
    WriteShort(liste->windowRect.right);
    WriteShort(liste->windowRect.bottom);
    WriteShort(ligneSelectionnee);
    WriteZeros(6);
    for (int k = 0; k < 3; k++)
        WriteCar(1);
    WriteShort(liste->sequenceMode);
    WriteFloat(1.0f);
    WriteFloat(1.0f);
    // The column count is not stored: the reader derives it from the version, so
    // kNbColonnesJukebox has to equal what NbColonnesVersion returns for the version written.
    for (int i = 0; i < kNbColonnesJukebox; i++) {
        WriteCar(liste->columns[i].shown);
        WriteCar(liste->columns[i].kind & 0xFF);
        WriteShort(liste->columns[i].width);
    }
    // Only the low byte is kept, so a pause above 255 would not come back unchanged: 300 would be
    // read as 44.
    WriteCar(liste->pause & 0xFF);
    WriteZeros(kNbReservesFin);
    if (!liste->entries)
        return false;
    for (int16_t i = 0; i < liste->count; i++) {
        EntreeJukebox *e = GetEntreeJukebox(liste, i);
        // Refreshed in the entry itself just before it is written.
        CalculeDossierRelatif(e, liste);
        EcritEntree(e);
    }
    WriteLong(kMarqueurMixerJukebox);
    for (int16_t i = 0; i < liste->count; i++) {
        const EntreeJukebox *e = GetEntreeJukebox(liste, i);
        const int32_t n = NbEntreesMixer(e->mixer);
        // Written for each entry, even when zero, because the reader expects one count per entry
        // in the same order. With zero records the handle is not dereferenced.
        WriteShort(n);
        for (int32_t k = 0; k < n; k++)
            EcritMixerEntree(&((const EntreeMixer *)*e->mixer)[k]);
    }
    return true;
}

Boolean EcritListeJukebox(DialogPtr dialogue, const char *chemin, ListeJukebox *liste)
{
    // Records where the window stands now; without a dialog the rectangle already in the list is
    // written.
    if (dialogue)
        CarboniseGetGlobalContRectDialog(dialogue, &liste->windowRect);
    // The window's list control keeps the selection; without the window the
    // list's own record of it is written.
    const int16_t ligne = liste->selectedRow;
    EcritureSure ecriture;
    FILE *f = OuvreEcritureSure(&ecriture, chemin);
    if (!f)
        return false;
    // The content goes to the temporary file, and the destination is dealt with only by
    // TermineEcritureSure.
    const Boolean ouvert = OpenFile(ecriture.temporaire, "r+b");
    // A list that never held an entry still leaves its settings on disk,
    // but does not count as saved.
    const Boolean complet = ouvert && EcritContenu(liste, ligne);
    const Boolean ecrit = CloseFile();
    // Depends on the file having been opened and closed without error, not on complet, which is
    // how a list without entries still gets its settings written.
    const Boolean enPlace = TermineEcritureSure(&ecriture, ouvert && ecrit);
    FixeTypeFichier(chemin, kCreateurListeJukebox, kTypeListeJukebox);
    const Boolean ok = enPlace && complet;
    // The list stays marked as modified unless its content was complete and the file was put in
    // place.
    if (ok)
        liste->modified = 0;
    return ok;
}
