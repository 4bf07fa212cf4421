// Loading the viewer's document. A load runs inside a crash-safe scope with
// the document marked, so a document that brought the program down is
// skipped at the next start until it changes.
#include "PlugInChargement.h"
#include "PlugInGlissieres.h"

#include "BREPOBJ.h"
#include "BreAbcLecture.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreArchiveAlbum.h"
#include "BreChantPortee.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "BreJukeboxListe.h"
#include "BreMusicXML.h"
#include "BreOrdreJeu.h"
#include "BreProtection.h"
#include "BreOrdreUtilisateur.h"
#include "BrePlayKit.h"
#include "BrePositionEntendue.h"
#include "BrePrintRecord.h"
#include "BreTempo.h"
#include "BreMetronome.h"
#include "BreImportFichierAudio.h"
#include "BreioMidImport.h"
#include "CrashSafe.h"
#include "CompatAccessors.h"
#include "Dialogs.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "ParamVoix.h"
#include "Paths.h"
#include "PlugInBoutons.h"
#include "PlugInCache.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInMixer.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "Resources.h"
#include "SMISEPAG.h"
#include "ServicesLecture.h"
#include "TablesMesures.h"
#include "TempoMaps.h"
#include "VuesDocument.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

// Turns the cached copy of an embedded file into a laid-out document held by the viewer state, and
// releases it later. PlugInAssureDocument loads on demand through PlugInLoadDoc, then applies the
// transpositions and refreshes buttons and mixer; PlugInRelacheDocument drops the document again
// unless it is kept or playing. PlugInLoadDoc picks a reader by extension while the cached copy is
// the current file, which ABC tunes and album items are read from, so it closes that file last.
// The item list and the copied bar, order and tempo tables belong to EtatPlugIn and outlive
// PlugInDisposeDoc.
static const OSType kTagListeItems = TELO_FOURCC('A', 'm', 'm', 'p');
static const OSType kTagListeAlbum = TELO_FOURCC('B', 'm', 'm', 'p');
static const OSType kTagCopieMesures = TELO_FOURCC('t', 'e', 'm', '1');
static const OSType kTagCopieOrdre = TELO_FOURCC('t', 'c', 'm', '1');
static const OSType kTagCopieTempoJoue = TELO_FOURCC('t', 'v', 's', '1');
static const OSType kTagCopieTempoNote = TELO_FOURCC('t', 'v', 's', '2');

// The protection rows the viewer reads: printing, editing (no transposing
// or tempo change either), and graphic export (a protected score whose
// graphic copies are forbidden is played without showing its pages).
enum {
    kPermissionImpressionPlugIn = kPermissionImpression,
    kPermissionEditionPlugIn = kPermissionEdition,
    kPermissionPartitionCacheePlugIn = kPermissionExportGraphique
};

// kMaxMorceauxABC bounds the tune loop of ConstruitItemsABC and keeps its n + 1 within the int16_t
// itemIndex.
enum { kVolumeImport = 64, kLongueurTitreBande = 120, kMaxMorceauxABC = 4096 };

namespace {

// Gives null for a null state, for a state without a document and for a document without a current
// score, so callers test one result.
PartitionHdl PartitionEtat(EtatPlugIn *etat) { return etat && etat->document ? etat->document->partitionCourante : nullptr; }

// A longer source keeps what the field holds.
void Copie(char *dest, size_t taille, const char *source)
{
    // snprintf returns the length of the whole source, so a result of at least taille means the
    // text was cut: "abcdef" into 4 bytes leaves "abc". A null source empties the field.
    if (snprintf(dest, taille, "%s", source ? source : "") >= (int)taille)
        dest[taille - 1] = 0;
}

// The extension of a name, lower case, without the point ("" for none).
void Extension(const char *nom, char *ext, size_t taille)
{
    const char *point = strrchr(nom, '.');
    const char *barre = strrchr(nom, '/');
    ext[0] = 0;
    // A point before the last slash belongs to a folder name: "a.b/song" has no extension, while
    // "a.b/song.MID" gives "mid".
    if (!point || (barre && barre > point))
        return;
    size_t i = 0;
    // i + 1 < taille keeps one byte for the terminator, so the 16-byte buffer of PlugInLoadDoc
    // holds at most 15 characters. Bytes outside A-Z are copied as they are.
    for (const char *p = point + 1; *p && i + 1 < taille; p++)
        ext[i++] = (char)(*p >= 'A' && *p <= 'Z' ? *p - 'A' + 'a' : *p);
    ext[i] = 0;
}

// The caller owns the list and stores it in etat->listeItems, where PlugInLibereItems finds it.
// Null means no memory; both callers then go on without a list.
ListeJukebox *NouvelleListeItems(EtatPlugIn *etat, OSType tag)
{
    ListeJukebox *liste = (ListeJukebox *)NewPtrMemClear(sizeof(ListeJukebox), tag);
    if (!liste)
        return nullptr;
    InitListeJukebox(liste);
    liste->sequenceMode = (int16_t)etat->modeSequence;
    return liste;
}

// Takes the address of the field so that it is null afterwards; freeing the same field twice then
// does nothing.
void LibereHandle(Handle *h)
{
    if (*h)
        DisposeHandleMem(*h);
    *h = nullptr;
}

// The ABC file's tunes as items: one entry each, read once per file.
void ConstruitItemsABC(EtatPlugIn *etat, SDoc *doc)
{
    ListeJukebox *liste = NouvelleListeItems(etat, kTagListeItems);
    if (!liste)
        return;
    etat->listeItems = liste;
    // Room for the list is taken at the left of the window by moving gauche, which is also the
    // left edge of the keyboard panel.
    etat->gauche = etat->gaucheSauvee = etat->largeurListe > 0 ? etat->largeurListe : (int16_t)kLargeurListeItemsPlugIn;
    for (int32_t n = 0; n < kMaxMorceauxABC; n++) {
        // Tune 0 was loaded by PlugInLoadDoc just before, so only later tunes are read here. Each
        // read replaces the document's score, and the first one that fails ends the list. The
        // document is therefore left on the last tune tried, and the caller must load the wanted
        // one again.
        if (n > 0 && !PlugInChargeABC(doc, n))
            break;
        EntreeJukebox entree;
        memset(&entree, 0, sizeof entree);
        entree.itemIndex = (int16_t)(n + 1);
        Copie(entree.itemTitle, sizeof entree.itemTitle, doc->natif.titres[0].texte);
        Copie(entree.title, sizeof entree.title, doc->natif.titres[0].texte);
        PartitionHdl p = doc->partitionCourante;
        // Whole seconds, rounded down: 125500 ms gives 125. A tune without a score counts as 0.
        entree.duration = p ? TicksToMs(p, (uint32_t)GetDernierTempsSequence(p), true) / 1000 : 0;
        Copie(entree.fileName, sizeof entree.fileName, etat->nomFichier);
        // Inserting at count appends, so entries stay in file order. A refused insertion ends the
        // list with what it already holds.
        if (!InsereEntreeListe(liste->count, &entree, liste))
            break;
    }
    // An entry that names its tune keeps it; only a whole file starts at
    // the first.
    if (etat->numeroItem <= 0 || etat->numeroItem > liste->count)
        etat->numeroItem = 1;
}

// The item's data of the album open as the current file, read by the
// native reader.
Boolean ChargeItemAlbum(SDoc *doc, EntreeJukebox *entree, int32_t numero)
{
    // The size comes from the archive's own index, so it must be positive and no larger than the
    // open file before it is used for an allocation.
    if (!LitEntreeAlbum(numero, entree) || entree->fileSize <= 0 || entree->fileSize > SonavelFileSize())
        return false;
    Handle donnees = NewHandleMem(entree->fileSize, TELO_FOURCC('z', 'e', 'a', 'i'));
    if (!donnees)
        return false;
    // octets points straight into the relocatable block, which must not move while ReadCar runs.
    HLock(donnees);
    Boolean lu = true;
    uint8_t *octets = (uint8_t *)*donnees;
    // No seek is made here: reading starts where LitEntreeAlbum leaves the current file. An early
    // end gives up the whole item rather than loading part of it.
    for (int32_t i = 0; i < entree->fileSize && lu; i++) {
        int c = ReadCar();
        if (c < 0)
            lu = false;
        else
            octets[i] = (uint8_t)c;
    }
    HUnlock(donnees);
    Boolean ok = false;
    // ChargeDocument reads from the handle between the open and close calls, so the handle may be
    // disposed of only after CloseHandleFileRead.
    if (lu && OpenHandleFileRead(donnees)) {
        ok = ChargeDocument(doc, true, false, false) != 0;
        CloseHandleFileRead();
    }
    DisposeHandleMem(donnees);
    return ok;
}

// Indexes the open archive, lists its entries on the first load, then loads the item numeroItem
// names. The index is rebuilt and freed within each call, while the list stays in the state and is
// reused by later loads.
Boolean ChargeAlbum(EtatPlugIn *etat, SDoc *doc)
{
    IndexeArchiveAlbum();
    const int32_t nb = GetNbEntreesAlbum();
    if (!etat->listeItems) {
        ListeJukebox *liste = NouvelleListeItems(etat, kTagListeAlbum);
        if (liste) {
            etat->listeItems = liste;
            for (int32_t i = 0; i < nb; i++) {
                EntreeJukebox entree;
                memset(&entree, 0, sizeof entree);
                if (!LitEntreeAlbum(i, &entree) || !InsereEntreeListe(liste->count, &entree, liste))
                    break;
            }
        }
        // Item numbers count from 1. Zero, a negative number, one past the end or a list that
        // could not be made all select the first item.
        if (etat->numeroItem <= 0 || !etat->listeItems || etat->numeroItem > etat->listeItems->count)
            etat->numeroItem = 1;
    }
    // From the 1-based number to the 0-based entry: item 3 is entry 2.
    const int32_t numero = etat->numeroItem > 0 ? etat->numeroItem - 1 : 0;
    EntreeJukebox *item = etat->listeItems ? GetEntreeJukebox(etat->listeItems, (int16_t)numero) : nullptr;
    if (item) {
        Copie(doc->titre, sizeof doc->titre, item->itemTitle[0] ? item->itemTitle : item->title);
        // Replaces the size of the whole archive with that of the item shown.
        etat->tailleDocument = (uint32_t)item->fileSize;
    }
    EntreeJukebox entree;
    memset(&entree, 0, sizeof entree);
    // The number is checked against the index just built, not against the list, which may be
    // missing. The index is freed after this because ChargeItemAlbum still reads its entry from
    // it.
    Boolean ok = numero < nb && ChargeItemAlbum(doc, &entree, numero);
    LibereIndexAlbum();
    return ok;
}

// The port belongs to the dialog, so both fields are cleared together and a second call does
// nothing. Call it before LibereDocumentNatif, since it reads the document.
void LibereFenetre(SDoc *doc)
{
    if (doc && doc->dialogue) {
        DisposeDialog(doc->dialogue);
        doc->dialogue = nullptr;
        doc->portFenetre = nullptr;
    }
}

// The document's drawing window; false when none could be made.
Boolean CreeFenetre(EtatPlugIn *etat, SDoc *doc)
{
    DialogPtr d = nullptr;
    {
        // The block limits ressources to the resource lookups; the fallback window is made after
        // it has gone out of scope. The window pointer -1 asks for a place in front of the other
        // windows.
        RessourcesPlugIn ressources;
        d = GetNewDialog(kDialogueDocumentPlugIn, nullptr, (WindowPtr)-1);
        if (!d)
            d = GetNewDialog(kDialogueDocumentPlugIn, nullptr, (WindowPtr)-1);
    }
    // Without the resource, a bare 100 by 100 invisible dialog still gives the document a port to
    // draw in, and both bar styles are set to 0.
    if (!d) {
        PlugInLog("Pas de ressource, solution de secours");
        Rect r = {0, 0, 100, 100};
        d = NewDialog(nullptr, &r, "", 0, 0, (WindowPtr)-1, 0, 0, nullptr);
        etat->styleBarre = etat->styleBarreReglage = 0;
        if (!d)
            PlugInLog("Can't find DLOG 303");
    }
    if (!d)
        return false;
    // From here the document owns the dialog, and LibereFenetre disposes of it. idModele is set to
    // 303 for the fallback window too.
    doc->dialogue = d;
    doc->idModele = kDialogueDocumentPlugIn;
    doc->portFenetre = CarboniseGetDialogPort(d);
    return true;
}

// A missing or empty order counts as the notated one. Otherwise entry i must play bar i: 0, 1, 2
// passes, while the repeat 0, 1, 0, 1, 2 fails at i = 2, where bar 0 stands.
Boolean OrdreEgalAuNote(PartitionHdl p)
{
    if (!(*p)->ordreJeu || (*p)->nbOrdreJeu <= 0)
        return true;
    // The entries are bounded by both the handle's real size and nbOrdreJeu, so a count larger
    // than the block does not read past it.
    const int32_t n = (int32_t)(GetTailleHandle((*p)->ordreJeu) / (Size)sizeof(EntreeOrdreJeu));
    const EntreeOrdreJeu *e = (const EntreeOrdreJeu *)*(*p)->ordreJeu;
    for (int32_t i = 0; i < n && i < (*p)->nbOrdreJeu; i++)
        if (e[i].mesure != i)
            return false;
    return true;
}

} // namespace

void PlugInLibereItems(EtatPlugIn *etat)
{
    if (!etat->listeItems)
        return;
    // The entries go first, because they are reached through the record freed next.
    DisposeEntreesJukebox(etat->listeItems);
    DisposePtrMem((Ptr)etat->listeItems);
    etat->listeItems = nullptr;
}

// Reads one tune from the start of the current file into a new score. The old scores are dropped
// before the tune is read, so after a false result the document no longer holds its former tune.
Boolean PlugInChargeABC(SDoc *doc, int32_t index)
{
    // An earlier call leaves the file position further on, and the tune is searched for by index
    // from the beginning.
    SetPos(0);
    // Scores are detached from the end of the list. The loop relies on DetachePartitionDocument
    // lowering nbPartitions.
    while (doc->nbPartitions > 0 && doc->listePartitions)
        DetachePartitionDocument(doc, doc->listePartitions[doc->nbPartitions - 1]);
    InitEnteteBasDePage(doc);
    PartitionHdl p = NouvellePartition(doc);
    if (!p)
        return false;
    if (!ChargeFichierABC(doc, index))
        return false;
    // The current score is taken again from the document, since the reader may have changed it.
    p = doc->partitionCourante;
    if (!p)
        return false;
    doc->natif.sortie.volume = kVolumeImport;
    InitReglagesGraphiques(&(*p)->reglagesGraphiques);
    FinChangementPartition(p, true);
    RecalculeSequenceMesures(p, true);
    return true;
}

// A 72 dpi page of 612 by 792 becomes 2550 by 3300, as 792 * 300 / 72 = 3300. A setup already at
// 300 or more vertically is left alone. Only right and bottom are scaled, so the page is taken to
// start at 0, 0.
void PlugInReglagePageHauteResolution(ReglagePagePlugIn *r)
{
    if (r->resolutionV >= kResolutionPlugIn)
        return;
    // A resolution of 0 or less is read as 72, which also avoids dividing by zero.
    const int32_t ancienneV = r->resolutionV > 0 ? r->resolutionV : 72;
    const int32_t ancienneH = r->resolutionH > 0 ? r->resolutionH : 72;
    // The product needs 32 bits: 792 * 300 is 237600, beyond int16_t.
    r->page.bottom = (int16_t)((int32_t)r->page.bottom * kResolutionPlugIn / ancienneV);
    r->page.right = (int16_t)((int32_t)r->page.right * kResolutionPlugIn / ancienneH);
    r->resolutionV = r->resolutionH = kResolutionPlugIn;
}

// origine is 0 for the native reader and 1 for the other formats. A nonzero permission row forbids
// its action. Apart from the audio case and documentImporte, flags are only set here and not
// cleared, so a restriction already in the state remains.
void PlugInPermissionsDocument(EtatPlugIn *etat, SDoc *doc, Boolean audio, int32_t origine)
{
    etat->documentImporte = origine == 1;
    if (doc->natif.protege) {
        if (doc->natif.permissions[kPermissionImpressionPlugIn])
            etat->impressionInterdite = 1;
        if (doc->natif.permissions[kPermissionEditionPlugIn])
            etat->transpositionInterdite = etat->tempoInterdit = 1;
    }
    // Comes after the protection rows because audio takes back the transposition ban they may have
    // set. Otherwise a native document of a kind other than kGenreDocumentPermis loses saving,
    // transposing and tempo changes, protected or not.
    if (audio)
        etat->transpositionInterdite = 0;
    else if (!etat->documentImporte && origine == 0 && doc->typeDocument != kGenreDocumentPermis)
        etat->sauvegardeInterdite = etat->transpositionInterdite = etat->tempoInterdit = 1;
}

void PlugInLibereCopiesPartition(EtatPlugIn *etat)
{
    LibereHandle(&etat->mesures);
    LibereHandle(&etat->ordreJeu);
    LibereHandle(&etat->tempoJoue);
    LibereHandle(&etat->tempoNote);
    // The counts describe the tables just freed and must drop to zero with them.
    etat->nbMesures = etat->nbEtapes = 0;
}

void PlugInCopieTempoMaps(EtatPlugIn *etat)
{
    PartitionHdl p = PartitionEtat(etat);
    if (!p)
        return;
    // The score's maps are dropped and the two TicksToMs calls have them built again for the
    // present tempo; their results are not needed. Map 1 is the played tempo, map 0 the notated
    // one.
    LibereTempoMaps(p);
    TicksToMs(p, 0, true);
    TicksToMs(p, 0, false);
    LibereHandle(&etat->tempoJoue);
    LibereHandle(&etat->tempoNote);
    if ((*p)->tempoMaps[1])
        etat->tempoJoue = HandToHandMem((*p)->tempoMaps[1], kTagCopieTempoJoue);
    if ((*p)->tempoMaps[0])
        etat->tempoNote = HandToHandMem((*p)->tempoMaps[0], kTagCopieTempoNote);
}

// The old copies are dropped even when there is no score, so the state does not keep tables of a
// former document. A null ordreJeu with nbEtapes 0 tells readers to follow the notated order.
void PlugInCopieTablesPartition(EtatPlugIn *etat)
{
    PartitionHdl p = PartitionEtat(etat);
    LibereHandle(&etat->mesures);
    LibereHandle(&etat->ordreJeu);
    etat->nbMesures = etat->nbEtapes = 0;
    if (!p)
        return;
    etat->nbMesures = (*p)->nbMesures;
    if ((*p)->tablesMesures[0])
        etat->mesures = HandToHandMem((*p)->tablesMesures[0], kTagCopieMesures);
    if (!OrdreEgalAuNote(p)) {
        etat->ordreJeu = HandToHandMem((*p)->ordreJeu, kTagCopieOrdre);
        // The count follows the copy: if the copy failed it is 0, not a count without a table.
        etat->nbEtapes = etat->ordreJeu ? (*p)->nbOrdreJeu : 0;
    }
}

// Each word is searched for anywhere in the text, and absent words leave their field alone. "fo=3
// no=5" shows five octaves from octave 3. The numbers are stored unchecked; NbTouches in the
// keyboard panel limits the keys they give.
void PlugInLitParametresLien(EtatPlugIn *etat, const char *texte)
{
    if (!texte)
        return;
    if (strstr(texte, "key=on"))
        etat->clavierPermis = etat->clavierMontre = 1;
    // The keyboard stays permitted but starts hidden. Being tested second, key=off wins when both
    // words are present.
    if (strstr(texte, "key=off")) {
        etat->clavierPermis = 1;
        etat->clavierMontre = 0;
    }
    const char *p;
    int16_t n;
    if ((p = strstr(texte, "fo=")) && sscanf(p + 3, "%hd", &n) == 1)
        etat->clavier.premiereOctave = n;
    if ((p = strstr(texte, "no=")) && sscanf(p + 3, "%hd", &n) == 1)
        etat->clavier.nbOctaves = n;
}

Boolean PlugInADesParoles(EtatPlugIn *etat)
{
    return etat->document && !etat->parolesCoupees && GetNbPorteesAvecParoles(etat->document) > 0;
}

int32_t PlugInTempsEnMs(EtatPlugIn *etat, int32_t ticks)
{
    PartitionHdl p = PartitionEtat(etat);
    if (!p || ticks < 0)
        return -1;
    return TicksToMs(p, (uint32_t)ticks, true);
}

// Gives -1 unless this very viewer is the one playing and its score is being played.
int32_t PlugInTempsJoue(EtatPlugIn *etat)
{
    PartitionHdl p = PartitionEtat(etat);
    if (!p || PlugInGetJoue() != etat || !EstPartitionJouee(p))
        return -1;
    // The stored play position, else where the follow cursor stands.
    int32_t position = etat->document->positionReprise;
    // A stored position of 0 stands for none, so the follow cursor answers instead.
    if (position == 0)
        position = GetTempsLectureSuivi();
    if (position < 0)
        return -1;
    return TicksToMs(p, (uint32_t)position, true);
}

// Returns true once etat->document holds the new document, even one without a score. Call it with
// no document loaded, as PlugInAssureDocument does, because the pointer is overwritten. Each exit
// must balance TeloCrashSafeStart, and those after the mark must clear it too.
Boolean PlugInLoadDoc(EtatPlugIn *etat)
{
    TeloCrashSafeStart();
    char cle[1024];
    // The page address is part of the key, so files of the same name on two pages are marked
    // separately.
    snprintf(cle, sizeof cle, "%s%c%s", etat->adressePage, '/', etat->nomFichier);
    if (TeloIsInErrorList(cle)) {
        TeloCrashSafeEnd();
        return false;
    }
    TeloCrashSafeMarkDoc(cle);
    if (!etat->enCache) {
        PlugInLog("** File not in cache");
        TeloCrashSafeClear();
        TeloCrashSafeEnd();
        return false;
    }
    // The readers and the window may change the current resource file; it is put back at the end,
    // along with the path and the port.
    const int16_t ressources = CurResFile();
    PlugInLog("PlugInLoadDoc on %8lx '%s' '%s' %d", (unsigned long)(uintptr_t)etat, etat->nomCopieCache,
              etat->nomFichier, etat->numeroItem);
    PushPath("PlugInLoadDoc");
    Boolean succes = false;
    if (PlugInOuvreCache(etat)) {
        GrafPtr portSauve = qd.thePort;
        SDoc *doc = AlloueDocument();
        Boolean continuer = doc != nullptr;
        if (!doc)
            Collapse("PlugIn Error : # 54878: Not enough memory.");
        if (continuer) {
            // -1 means no view is selected; the view name is filled in later only for an index of
            // 0 or more.
            doc->vueCourante = -1;
            etat->sansPages = 0;
            etat->partitionMontree = 1;
            if (!CreeFenetre(etat, doc)) {
                Collapse("PlugIn Error : # 25648: Can't create dialog");
                // Nothing else refers to the document yet, so it is freed here, and the code below
                // still restores the port and closes the file.
                LibereDocumentNatif(doc);
                doc = nullptr;
                continuer = false;
            } else {
                _SetPort(doc->portFenetre);
            }
        }
        if (continuer) {
            char ext[16];
            Extension(etat->nomFichier, ext, sizeof ext);
            Boolean lu = false, audio = false, directPages = false;
            int32_t origine = 0;
            char nomAffiche[780];
            // The title the document gets once a reader has run: the file name, unless an ABC tune
            // or an album item supplies its own.
            Copie(nomAffiche, sizeof nomAffiche, etat->nomFichier);
            if (!strcmp(ext, "xml") || !strcmp(ext, "mxl") || !strcmp(ext, "musicxml")) {
                PlugInLog("Loading MusicXML");
                InitEnteteBasDePage(doc);
                doc->natif.sortie.volume = kVolumeImport;
                Handle conteneur = nullptr;
                if (!strcmp(ext, "mxl")) {
                    // The compressed form is unpacked by name into a handle, which is freed
                    // whether or not the score loads. The plain forms are read from the current
                    // file.
                    conteneur = LitConteneurMusicXML(etat->nomCopieCache);
                    lu = conteneur && ChargeMusicXML(doc, conteneur);
                    if (conteneur)
                        DisposeHandleMem(conteneur);
                } else {
                    lu = ChargeMusicXML(doc, nullptr);
                }
                if (lu && doc->partitionCourante)
                    InitReglagesGraphiques(&(*doc->partitionCourante)->reglagesGraphiques);
                origine = 1;
            } else if (!strcmp(ext, "mid") || !strcmp(ext, "midi") || !strcmp(ext, "kar")) {
                lu = ChargeFichierMidi(doc, false, 0, false, false);
                origine = 1;
            } else if (!strcmp(ext, "abc")) {
                // Tune 0 is tried first so that a file without a readable tune gets no list.
                // Building the list leaves another tune in the document, hence the load of the
                // chosen one just after.
                if (!etat->listeItems && PlugInChargeABC(doc, 0))
                    ConstruitItemsABC(etat, doc);
                const int32_t numero = etat->numeroItem > 0 ? etat->numeroItem - 1 : 0;
                lu = PlugInChargeABC(doc, numero);
                EntreeJukebox *item =
                    etat->listeItems ? GetEntreeJukebox(etat->listeItems, (int16_t)numero) : nullptr;
                if (item) {
                    Copie(nomAffiche, sizeof nomAffiche, item->itemTitle);
                    etat->tailleDocument = (uint32_t)item->fileSize;
                }
                origine = 1;
            } else if (!strcmp(ext, "zea")) {
                lu = ChargeAlbum(etat, doc);
                // ChargeAlbum put the item's title in the document. It goes through nomAffiche
                // because the title is written once more below.
                Copie(nomAffiche, sizeof nomAffiche, doc->titre[0] ? doc->titre : etat->nomFichier);
                origine = 1;
            } else if (!strcmp(ext, "wav") || !strcmp(ext, "aif") || !strcmp(ext, "mp3") || !strcmp(ext, "ogg")) {
                InitEnteteBasDePage(doc);
                // The audio reader attaches its sound to a score, so an empty one is made when the
                // document has none.
                if (!doc->partitionCourante)
                    NouvellePartition(doc);
                lu = doc->partitionCourante && OuvreFichierAudio(doc, etat->nomCopieCache, false, false) == 1;
                if (lu) {
                    etat->documentAudio = audio = 1;
                    doc->natif.protege = 1;
                    origine = 1;
                }
            } else {
                // Names with no extension or an unknown one go to the native reader too.
                lu = ChargeDocument(doc, true, false, false) != 0;
                if (lu && doc->natif.protege && doc->natif.permissions[kPermissionPartitionCacheePlugIn]) {
                    etat->sansPages = 1;
                    etat->partitionMontree = 0;
                    directPages = true;
                } else {
                    etat->partitionMontree = lu;
                }
            }
            Copie(doc->titre, sizeof doc->titre, nomAffiche);
            if (!lu) {
                PlugInLog("** Impossible to load file (bad format)");
                // The window goes first because its pointer is read from the document.
                // etat->document stays null, which skips the closing block on lyrics and mail
                // address.
                LibereFenetre(doc);
                LibereDocumentNatif(doc);
                doc = nullptr;
                etat->document = nullptr;
                etat->titreReglage = etat->titreMontre = 1;
            } else {
                // Set before the tables are copied: PlugInCopieTablesPartition and
                // PlugInCopieTempoMaps reach the score through etat->document.
                etat->document = doc;
                succes = true;
                // The pages are laid out at the printer's resolution, then
                // the print record goes back to the screen's.
                SetPrintRecordMaxResolution();
                PartitionHdl p = doc->partitionCourante;
                if (!p) {
                    Collapse("No partition");
                } else {
                    if (!directPages) {
                        if (etat->sequenceMesures[0] &&
                            ParseSequenceMesures(p, etat->sequenceMesures, (int32_t)strlen(etat->sequenceMesures),
                                                 nullptr))
                            (*p)->ordreJeuPresent = 1;
                    }
                    // A score read from another format has no whole-score
                    // view yet; the native reader fills its own.
                    if (origine == 1 && !audio)
                        InitVueParDefaut(doc);
                    // A tempo already held by the state wins over the score's, so it survives a
                    // reload; otherwise the state takes the score's. With 90 in the state and 120
                    // in the score, the score becomes 90 and ChangeTempoPartition receives 120.
                    if (etat->tempo > 0 && etat->tempo != (int16_t)(*p)->tempo) {
                        const float precedent = (float)(*p)->tempo;
                        (*p)->tempo = (uint16_t)etat->tempo;
                        ChangeTempoPartition(p, precedent);
                    } else {
                        etat->tempo = (int16_t)(*p)->tempo;
                    }
                    etat->facteurVolume = (int16_t)doc->natif.sortie.volume;
                    // Done on the first successful load only, so a document dropped and loaded
                    // again does not overwrite the view and metronome chosen since.
                    if (!etat->documentAffiche) {
                        etat->nbVues = (uint16_t)GetNbVues(doc);
                        etat->indexVue = etat->vuesPermises ? etat->vueReglee : -1;
                        if (!etat->metronomeDonne)
                            etat->metronome = (uint8_t)(GetReglagesMetronome(p)->actif != 0);
                        else
                            etat->metronome = etat->valeurMetronome;
                        // The filter is on while the view is selected, then goes back to what it
                        // was before.
                        const Boolean filtre = ActiveFiltreVues();
                        SelectionneVue(doc, etat->indexVue, false);
                        doc->vuePageMemorisee = doc->vueCourante;
                        if (!filtre)
                            DesactiveFiltreVues();
                        etat->documentAffiche = 1;
                    }
                    if (!audio)
                        for (int16_t i = 0; i < (*p)->nbPortees; i++) {
                            PorteeHdl portee = GetPortee(p, i);
                            if (portee && (*portee)->type == kGenrePorteeNumerique)
                                (*portee)->cacheeEnModePage = 1;
                        }
                    PageSetup setup;
                    GetPageSetupDocument(doc, &setup);
                    etat->reglagePage.device = setup.device;
                    etat->reglagePage.resolutionV = setup.resolutionV;
                    etat->reglagePage.resolutionH = setup.resolutionH;
                    etat->reglagePage.page = setup.page;
                    // The raised setup is copied back into the local one, so the layout and the
                    // state use the same page; the document's own setup is not written here.
                    PlugInReglagePageHauteResolution(&etat->reglagePage);
                    setup.resolutionV = etat->reglagePage.resolutionV;
                    setup.resolutionH = etat->reglagePage.resolutionH;
                    setup.page = etat->reglagePage.page;
                    (*p)->document = doc;
                    (*p)->modeAffichage = 1;
                    MiseEnPagePartition(doc, GetReglagesPartitionDocument(doc, kReglagesPrincipal), &setup);
                    // Texts.
                    if (doc->natif.titres[0].texte[0] && !etat->afficheNom)
                        snprintf(etat->titre, sizeof etat->titre, "%.120s", doc->natif.titres[0].texte);
                    else
                        Copie(etat->titre, sizeof etat->titre, etat->nomFichier);
                    etat->nomVue[0] = 0;
                    if (doc->vueCourante >= 0)
                        if (VueDocument *vue = GetVueDocument(doc, doc->vueCourante))
                            Copie(etat->nomVue, sizeof etat->nomVue, vue->nom);
                    Copie(etat->texteTitre, sizeof etat->texteTitre, doc->natif.titres[0].texte);
                    Copie(etat->texteAuteur, sizeof etat->texteAuteur, doc->natif.titres[1].texte);
                    Copie(etat->texteCommentaire, sizeof etat->texteCommentaire, doc->natif.titres[2].texte);
                    // The page count exists only after MiseEnPagePartition.
                    etat->nbPages = GetNbPages(p);
                    PlugInPermissionsDocument(etat, doc, audio, origine);
                    etat->longueurJouee = (uint32_t)GetDernierTempsSequence(p);
                    // Measured after the playing order and the tempo were settled, since both
                    // change the result.
                    etat->dureeJouee = (uint32_t)TicksToMs(p, etat->longueurJouee, true);
                    etat->codeBaseSons = doc->natif.codeBaseSons;
                    // With the singer's default voice loaded, the sung staves
                    // are prepared as the program prepares an opened score.
                    etat->porteeChantee = 0;
                    if (IsVoixDefautChargee()) {
                        PrepareChantPartition(p, false);
                        for (int16_t i = 0; i < (*p)->nbPortees; i++)
                            if (PorteeHdl portee = GetPortee(p, i); portee && IsPorteeChantee(portee))
                                etat->porteeChantee = 1;
                    }
                    // 0xFFFF lights the keys for every instrument; a choice made in the selector
                    // is reset by each load.
                    etat->clavier.filtrePortees = 0xFFFF;
                    PlugInCopieTablesPartition(etat);
                    PlugInCopieTempoMaps(etat);
                }
                PlugInLitParametresLien(etat, doc->natif.chaine1);
                SetPrintRecordScreenResolution();
            }
        }
        // A document that could not be allocated or read also ends up here, so the port is
        // restored and the file closed for each outcome after a successful open.
        _SetPort(portSauve);
        CloseFile();
        if (etat->document) {
            etat->vueParolesPresente = PlugInADesParoles(etat);
            etat->nbPorteesParoles = GetNbPorteesAvecParoles(etat->document);
            Copie(etat->adresseCourrier, sizeof etat->adresseCourrier, etat->document->natif.chaine2);
        }
    }
    PopPath("PlugInLoadDoc");
    UseResFile(ressources);
    // Reaching this point means the program survived the document, so the mark goes even if the
    // file was unreadable.
    TeloCrashSafeClear();
    TeloCrashSafeEnd();
    return succes;
}

void PlugInDisposeDoc(EtatPlugIn *etat)
{
    if (etat->modeTutoriel)
        PlugInTutoDispose();
    SDoc *doc = etat->document;
    if (!doc)
        return;
    GrafPtr portSauve = qd.thePort;
    if (doc->portFenetre)
        _SetPort(doc->portFenetre);
    // The applied transpositions belong to the document being freed. With them at 0,
    // PlugInAssureDocument can apply both afresh after the next load.
    etat->transpositionEcriteAppliquee = etat->transpositionJoueeAppliquee = 0;
    // The metronome and count-in staves the player added go first; the
    // views and scores go with the record.
    for (int16_t i = 0; i < doc->nbPartitions && doc->listePartitions; i++)
        SupprimePorteesTemporaires(doc->listePartitions[i]);
    // When the saved port is the document's own window, null is set instead, because that window
    // is disposed of next.
    _SetPort(portSauve == doc->portFenetre ? nullptr : portSauve);
    LibereFenetre(doc);
    LibereDocumentNatif(doc);
    etat->document = nullptr;
    PlugInLog("PlugInDisposeDoc '%s'", etat->nomFichier);
}

// Callers pair this with PlugInRelacheDocument, as the keyboard's instrument selector does. A
// document already loaded is returned untouched, without applying the transpositions again.
Boolean PlugInAssureDocument(EtatPlugIn *etat)
{
    if (etat->modeTutoriel)
        return PlugInTutoCharge(etat);
    if (etat->document)
        return true;
    if (!PlugInLoadDoc(etat))
        return false;
    // A fresh document carries neither transposition yet.
    PlugInAppliqueTranspositionEcrite(etat);
    PlugInAppliqueTranspositionJouee(etat);
    PlugInMajBoutons(etat);
    PlugInConstruitMixer(etat);
    return true;
}

// Does nothing in tutorial mode, with garderDocument set or with no document. The buttons are
// updated while the document still exists, and one that is playing is left loaded.
void PlugInRelacheDocument(EtatPlugIn *etat)
{
    if (etat->modeTutoriel || etat->garderDocument || !etat->document)
        return;
    PlugInMajBoutons(etat);
    if (!EstDocumentJoue(etat->document))
        PlugInDisposeDoc(etat);
}
