// The conversion worker of the score-sharing service (see the header).
#include "BreModeVantrel.h"

#include "BreAlertes.h"
#include "BreArchiveAlbum.h"
#include "BreCGI.h"
#include "BreClavierEtat.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreNavigateurVantrel.h"
#include "BreOuvreSauve.h"
#include "BrePrintRecord.h"
#include "BreImpression.h"
#include "BreRessources.h"
#include "BreVantrelOuverture.h"
#include "BreVantrelRecherche.h"
#include "BreVantrelReglages.h"
#include "BreZip.h"
#include "DatesLangue.h"
#include "Memory.h"
#include "OffscreenWorlds.h"
#include "Paths.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "SDESPAGE.h"
#include "SIMPRIMEMarges.h"
#include "SMISEPAG.h"
#include "TimeManager.h"
#include "UTFText.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <unistd.h>

namespace {

// kPageComptage is a page number used for a pass that counts pages, and kMembresMax bounds the
// entries read from one archive while fitting its int16_t index.
enum {
    kCurseurAttente = 39,
    kCurseurNormal = 0,
    kPageComptage = 9999,
    kTicksParSeconde = 60,
    kTicksEntreTravaux = 5,
    kMembresMax = 10000,
    kTailleDossier = 1024
};

const char kCheminVantrelCGI[] = "cgi-bin/vantrel/";
const OSType kTagMusl = TELO_FOURCC('m', 'u', 's', 'l');
const OSType kTagSortieVantrel = TELO_FOURCC('v', 'a', 'n', 't');

// sPause is in seconds, sProchain in ticks. sOccupe is set while a job runs, and sNbFichiers feeds
// the number shown in the status line.
int32_t sPause;
uint32_t sProchain;
Boolean sOccupe;
int32_t sNbFichiers;
uint32_t (*sHorloge)(void);

// Callers subtract two of these values rather than compare them, so that a wrap of the 32-bit tick
// count does no harm.
uint32_t Maintenant() { return sHorloge ? sHorloge() : (uint32_t)TickCount(); }

// The status line, and the browser's when it is open.
void Etat(const char *format, ...) __attribute__((format(printf, 1, 2)));
// vsnprintf cuts the text at 511 bytes, which a long file name may reach.
void Etat(const char *format, ...)
{
    char texte[512];
    va_list a;
    va_start(a, format);
    vsnprintf(texte, sizeof texte, format, a);
    va_end(a);
    SetEtatVantrel(texte);
    RedessineEtatNavigateurVantrel();
}

bool DansJeuMembres(unsigned char c)
{
    // c is tested before strchr because strchr also finds the closing zero of its string and would
    // accept a zero byte.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c && strchr(".-()_~", c));
}

// The last dot decides and case does not matter: "tune.ABC" passes, "tune.abc.zip" does not.
bool ExtensionABC(const char *nom)
{
    const char *point = strrchr(nom, '.');
    return point && strcasecmp(point, ".abc") == 0;
}

// "PK" opens the records of a zip file, so archives are known by content and not by extension.
bool CommenceParPK(const uint8_t *o, size_t n) { return n >= 2 && o[0] == 'P' && o[1] == 'K'; }

bool FichierCommenceParPK(const char *nom)
{
    FILE *f = fopen(nom, "rb");
    if (!f)
        return false;
    uint8_t o[2] = {0, 0};
    const size_t n = fread(o, 1, 2, f);
    fclose(f);
    return CommenceParPK(o, n);
}

// Appends to the handle, or returns false. *h is read after the resize because SetHandleSize may
// move the block.
bool AjouteOctets(Handle h, const void *octets, size_t n)
{
    if (!h)
        return false;
    const Size avant = GetHandleSize(h);
    SetHandleSize(h, avant + (Size)n);
    if (MemError() != noErr || GetHandleSize(h) != avant + (Size)n)
        return false;
    if (n)
        memcpy(*h + avant, octets, n);
    return true;
}

// The name and "/" that lead a post.
Handle NouvelleSortie(const char *nom)
{
    // The caller owns the handle. A post that could not get its whole lead is disposed of here and
    // never returned.
    Handle h = NewHandleMem(0, kTagSortieVantrel);
    if (h && (!AjouteOctets(h, nom, strlen(nom)) || !AjouteOctets(h, "/", 1))) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}

// The bytes of the file written whole under `nom` in the current folder.
bool EcritFichierEntier(const char *nom, const void *octets, size_t n)
{
    EcritureSure e;
    FILE *f = OuvreEcritureSure(&e, nom);
    if (!f)
        return false;
    const bool ecrit = fwrite(octets, 1, n, f) == n;
    if (!ecrit)
        Collapse("Write error");
    // Called after a failed write too, so that the write begun above is ended either way; true
    // needs both the bytes and the ending to succeed.
    return TermineEcritureSure(&e, ecrit) && ecrit;
}

// The part of a stored member name after its last "/", "\" or ":" (the
// first and the last character are never taken as separators).
std::string NomMembre(const char *nom)
{
    // "songs/a.mid" gives "a.mid". A folder entry such as "a/dir/" gives "dir/", whose last slash
    // NomFichierVantrel then turns into "_". Writing the bound as i + 1 < n keeps it right for an
    // empty name.
    const size_t n = strlen(nom);
    size_t debut = 0;
    for (size_t i = 1; i + 1 < n; i++)
        if (nom[i] == '/' || nom[i] == '\\' || nom[i] == ':')
            debut = i + 1;
    return std::string(nom + debut);
}

// Every tune of an ABC file: the OR of 1 for each converted, or the
// interruption.
int16_t ConvertitMorceaux(const char *nom, Handle sortie, uint32_t debut, bool borne)
{
    // The counter is wider than the int16_t tune number, so the loop can end after INT16_MAX
    // instead of overflowing. The first tune that does not convert ends the list, and the result
    // is then 1 whatever the number converted.
    for (int32_t morceau = 0; morceau <= INT16_MAX; morceau++) {
        const int16_t r = ConvertitFichierVantrel(nom, sortie, (int16_t)morceau);
        if (r == kTravailVantrelInterrompu)
            return r;
        if (r != 1)
            break;
        sNbFichiers++;
        // Tested after a tune, so at least one is tried. borne is false for a file fetched on its
        // own, and debut is then not used.
        if (borne && Maintenant() - debut >= (uint32_t)kTicksArchiveVantrelMax)
            break;
    }
    return 1;
}

// One record is shared by an archive and those nested in it, so the time and the unpacked bytes
// are limited for the whole tree and not per level.
struct Archive {
    uint32_t debut;
    size_t octets;
};

// Unpacks the members one at a time into the current folder, converts each by its kind and appends
// the records to sortie. An archive inside the archive is handled by recursion, with profondeur
// counted from 1.
int16_t ConvertitArchive(const char *nom, Handle sortie, Archive *a, int profondeur)
{
    if (profondeur > kProfondeurMaxArchives)
        return 0;
    int16_t resultat = 0;
    for (int16_t i = 0; i < kMembresMax; i++) {
        char stocke[256] = "";
        // A null handle ends the loop, whether the index is past the last entry or the entry could
        // not be loaded.
        Handle membre = ChargeEntreeZipParIndex(nom, i, stocke);
        if (!membre)
            break;
        const size_t n = (size_t)GetHandleSize(membre);
        // The member is counted once loaded; the one that crosses the limit is freed without being
        // written and ends this archive.
        a->octets += n;
        if (a->octets > kOctetsMaxArchives) {
            LibereEntreeZip(membre);
            break;
        }
        const std::string court = NomMembre(stocke);
        const std::string propre = NomFichierVantrel(court.c_str(), court.size());
        // Looked at now because the bytes are released before the kind of the member is needed.
        const bool pk = CommenceParPK((const uint8_t *)*membre, n);
        // A member bearing the archive's own name is skipped, since writing it would replace the
        // file being read.
        const bool ecrit = !propre.empty() && propre != nom && EcritFichierEntier(propre.c_str(), *membre, n);
        LibereEntreeZip(membre);
        if (ecrit) {
            const char *m = propre.c_str();
            if (pk) {
                resultat |= ConvertitArchive(m, sortie, a, profondeur + 1);
                unlink(m);
            } else if (ExtensionABC(m)) {
                const int16_t r = ConvertitMorceaux(m, sortie, a->debut, true);
                if (r == kTravailVantrelInterrompu)
                    return r;
                sNbFichiers++;
                unlink(m);
                resultat |= 1;
            } else {
                const int16_t r = ConvertitFichierVantrel(m, sortie, -1);
                if (r == kTravailVantrelInterrompu)
                    return r;
                if (r == 1) {
                    sNbFichiers++;
                    unlink(m);
                }
                resultat |= r;
            }
        }
        // The time is checked between members, so one long conversion can run past the limit
        // before the loop stops.
        if (Maintenant() - a->debut >= (uint32_t)kTicksArchiveVantrelMax)
            break;
    }
    return resultat;
}


// Sends a post made of text alone. When the memory for it is lacking, nothing is sent.
void PosteTexte(const char *texte)
{
    Handle h = NewHandleMem(0, kTagSortieVantrel);
    if (h && AjouteOctets(h, texte, strlen(texte)))
        EnvoieResultatVantrel(h);
    if (h)
        DisposeHandleMem(h);
}

} // namespace

Boolean EstModeVantrel(void) { return ModeVantFichier != 0; }

// Turning the mode on makes a job due at once; turning it off leaves the due time as it was, since
// TacheModeVantrel tests the mode first.
void SetModeVantrel(Boolean actif)
{
    ModeVantFichier = actif ? 1 : 0;
    if (actif)
        sProchain = Maintenant();
}

void DemarreModeVantrel(int32_t pauseSecondes)
{
    sPause = pauseSecondes > 0 ? pauseSecondes : 0;
    SetModeVantrel(true);
}

int32_t GetPauseModeVantrel(void) { return sPause; }
void SetHorlogeModeVantrel(uint32_t (*horloge)(void)) { sHorloge = horloge; }
uint32_t GetProchainTravailVantrel(void) { return sProchain; }
int32_t GetNbFichiersVantrel(void) { return sNbFichiers; }

// Meant to be called again and again: it returns at once until a job is due, does at most one,
// then sets the next time.
void TacheModeVantrel(void)
{
    // The signed difference stays right when the tick count wraps: now 5 with a due time of
    // 0xFFFFFFF0 gives 21, so the job is due.
    if (!EstModeVantrel() || (int32_t)(Maintenant() - sProchain) < 0)
        return;
    // A pause of 10 seconds gives 10 * 60 + 5 = 605 ticks; the 5 remain even with no pause.
    const uint32_t attente = (uint32_t)sPause * kTicksParSeconde + kTicksEntreTravaux;
    // A call that arrives while a job is still running is reported and put off, so two jobs never
    // share the preferences and the temporary folder.
    if (sOccupe) {
        Etat("Vantrel : Unwanted re-entry");
        sProchain = Maintenant() + attente;
        return;
    }
    sOccupe = 1;
    const int16_t r = TraiteTravailVantrel();
    char heure[16] = "";
    if (r == kTravailVantrelInterrompu) {
        // An interruption by the user turns the mode off, and no further job runs until it is
        // turned on again.
        SetModeVantrel(false);
        GetHeureCourante(heure);
        Etat("%s Vantrel : Disconnected", heure);
    } else if (r == kTravailVantrelSansFichier) {
        // An empty name and its "/" form the post for "nothing done". It goes out while sOccupe is
        // still set, so a call arriving during the transfer is refused.
        PosteTexte("/");
        GetHeureCourante(heure);
        Etat("%s Vantrel : No file to process", heure);
        sOccupe = 0;
        sProchain = Maintenant() + kTicksSansFichierVantrel;
        return;
    }
    sOccupe = 0;
    sProchain = Maintenant() + attente;
}

int16_t TraiteTravailVantrel(void)
{
    // The conversion needs its own settings, so the user's are copied whole and put back at the
    // end; there is no return between the two.
    const PreferencesGenerales copie = Prefs;
    SetCurseur(kCurseurAttente);
    DesactiveAvertissements();
    Prefs.NoteAmericaine = 1;
    Prefs.IsOpenMIDIQuantizeBox = 0;
    Prefs.MIDIImportConserveNomPortee = 1;
    int16_t resultat = kTravailVantrelSansFichier;
    {
        DossierGarde garde;
        FixeDossierTemporaire();
        char nom[kLongueurNomVantrelMax + 1] = "";
        // No file and no memory for the post both leave sortie null, and the result stays "no
        // file".
        Handle sortie = RecupereFichierVantrel(nom) == 1 ? NouvelleSortie(nom) : nullptr;
        if (sortie) {
            int16_t r = 0;
            if (ExtensionABC(nom)) {
                r = ConvertitMorceaux(nom, sortie, 0, false);
            } else if (FichierCommenceParPK(nom)) {
                r = ConvertitArchiveVantrel(nom, sortie);
                // An archive's result combines those of its members; a value other than 1 or an
                // interruption is brought down to 0, a failure.
                if (r != 1 && r != kTravailVantrelInterrompu)
                    r = 0;
            } else {
                r = ConvertitFichierVantrel(nom, sortie, -1);
                if (r == 1)
                    sNbFichiers++;
            }
            // The post is sent for a success alone. Its delivery is not part of the result, as
            // EnvoieResultatVantrel returns nothing.
            if (r == 1) {
                unlink(nom);
                EnvoieResultatVantrel(sortie);
                resultat = kTravailVantrelFait;
            } else {
                resultat = r == kTravailVantrelInterrompu ? kTravailVantrelInterrompu : kTravailVantrelEchec;
            }
            DisposeHandleMem(sortie);
        }
    }
    Prefs = copie;
    SetCurseur(kCurseurNormal);
    return resultat;
}

// Replaces each byte outside the accepted set by "_", separators included, so the result names a
// file in the current folder: "../a.mid" becomes ".._a.mid". An accented UTF-8 letter gives two
// "_". "." and ".." name folders and are turned into an empty string, which callers refuse.
std::string NomFichierVantrel(const char *nom, size_t longueur)
{
    std::string propre;
    for (size_t i = 0; nom && i < longueur; i++)
        propre += DansJeuMembres((unsigned char)nom[i]) ? nom[i] : '_';
    if (propre == "." || propre == "..")
        propre.clear();
    return propre;
}

// Returns 1 with the file written in the current folder and its name in nom, 0 when it could not
// be written, -1 when there was nothing to fetch. nom must hold kLongueurNomVantrelMax + 1 bytes
// and stays empty unless 1 is returned.
int16_t RecupereFichierVantrel(char *nom)
{
    if (!nom)
        return -1;
    nom[0] = 0;
    // No service set: nothing is asked (and no transfer window shows).
    const char *hote = GetHotePartage();
    if (!hote || !hote[0])
        return -1;
    char version[256] = "";
    GetChaineRessourceApp(version, true);
    const char *id = GetIdentifiantInstallation();
    const std::string corps =
        "p=TIV&v=" + EncodeTexteRequete(version) + "&i=" + EncodeTexteRequete(id ? id : "");
    Handle reponse = EnvoieTexteCGI(hote, std::string(kCheminVantrelCGI).append("getfile.pl").c_str(), corps.c_str());
    if (!reponse)
        return -1;
    // The transfer layer ends the reply with a zero byte of its own.
    size_t n = (size_t)GetHandleSize(reponse);
    if (n > 0)
        n--;
    const char *o = *reponse;
    // The "/" must lie within the first kLongueurNomVantrelMax bytes, which keeps the name short
    // enough for the caller's buffer.
    const size_t fenetre = n < (size_t)kLongueurNomVantrelMax ? n : (size_t)kLongueurNomVantrelMax;
    const char *barre = fenetre ? (const char *)memchr(o, '/', fenetre) : nullptr;
    const std::string propre = barre ? NomFichierVantrel(o, (size_t)(barre - o)) : std::string();
    if (propre.empty()) {
        DisposeHandle(reponse);
        return -1;
    }
    // In "tune.mid/" followed by the data, the slash is at 8 and the contents start at 9. The
    // cleaned name may differ from the one sent, but the offset comes from the reply itself.
    const size_t debut = (size_t)(barre - o) + 1;
    const bool ecrit = EcritFichierEntier(propre.c_str(), o + debut, n - debut);
    DisposeHandle(reponse);
    if (!ecrit)
        return 0;
    memcpy(nom, propre.c_str(), propre.size() + 1);
    return 1;
}

// Opens the file in a document window, appends its record to sortie and closes the window. A
// negative morceau lets the type be detected; otherwise it is the number of a tune in an ABC file.
int16_t ConvertitFichierVantrel(const char *nom, Handle sortie, int16_t morceau)
{
    if (!nom || !sortie)
        return 0;
    Etat("Processing : %ld - %s", (long)sNbFichiers + 1, nom);
    SDoc *doc = CreeFenetreDocument(0);
    if (!doc)
        return 0;
    const int32_t ouvert = morceau < 0 ? OuvreDocumentParType(doc, nom, -1, false, kTypeDetecte, 0, true, true)
                                       : OuvreDocumentParType(doc, nom, morceau, false, kTypeABC, 0, true, true);
    if (ouvert != 1 || !doc->partitionCourante) {
        FermeFenetreDocument(doc);
        // A failed opening is an interruption when the user asked to stop, else a plain failure,
        // so one bad file does not end the mode.
        return TesteAbandonUtilisateur() ? kTravailVantrelInterrompu : kTravailVantrelEchec;
    }
    // Set again after the opening, because the callers go on using bare file names in the
    // temporary folder.
    FixeDossierTemporaire();
    const int16_t type = doc->typeDocument > 0 ? doc->typeDocument : -1;
    Handle record = NewHandleMem(0, kTagMusl);
    Boolean ecrit = false;
    if (record && OpenHandleFileWrite(record)) {
        ecrit = EcritResumeMusl(doc, nom, type, morceau, DessinePremierePage, doc);
        // The handle is closed as a file before its size is taken. It is appended only after a
        // complete record, so a failed one adds nothing to the post.
        CloseHandleFileWrite();
        ecrit = ecrit && AjouteOctets(sortie, *record, (size_t)GetHandleSize(record));
    }
    if (record)
        DisposeHandleMem(record);
    // Closed last, because the page drawing receives doc as its context while the record is
    // written.
    FermeFenetreDocument(doc);
    return ecrit ? 1 : 0;
}

int16_t ConvertitArchiveVantrel(const char *nom, Handle sortie)
{
    // The time and byte limits of the whole tree start here.
    Archive a = {Maintenant(), 0};
    return nom && sortie ? ConvertitArchive(nom, sortie, &a, 1) : 0;
}

// sortie stays the caller's to dispose of, and the service's answer is not looked at.
void EnvoieResultatVantrel(Handle sortie)
{
    if (sortie)
        EnvoieFormulaireCGI(GetHotePartage(), std::string(kCheminVantrelCGI).append("putfile.pl").c_str(), sortie,
                            false, -1, nullptr);
}

// Posts a document that is already open, with the caller's own image procedure, and leaves that
// document open. Unlike EnvoieResultatVantrel it checks the answer: true means that the service
// accepted the post.
Boolean ConvertitEtEnvoieVantrel(const char *nom, SDoc *doc, int16_t type, ProcImageMusl image, void *contexte)
{
    Handle sortie = NouvelleSortie(nom ? nom : "");
    if (!sortie)
        return false;
    Handle record = NewHandleMem(0, kTagMusl);
    Boolean ok = false;
    if (record && OpenHandleFileWrite(record)) {
        ok = EcritResumeMusl(doc, nom, type, -1, image, contexte);
        CloseHandleFileWrite();
        ok = ok && AjouteOctets(sortie, *record, (size_t)GetHandleSize(record));
    }
    if (record)
        DisposeHandleMem(record);
    ok = ok && EnvoieFormulaireCGI(GetHotePartage(), std::string(kCheminVantrelCGI).append("putfile.pl").c_str(),
                                   sortie, false, -1, nullptr) == kCGIAccepte;
    DisposeHandleMem(sortie);
    return ok;
}

// Draws the first page that holds music into a new offscreen image, or returns null. It takes two
// passes through the print preview, one to count the pages and one to record the chosen page as a
// picture.
GrafPort *DessinePremierePage(void *document, int16_t *sortie)
{
    if (sortie)
        *sortie = 0;
    SDoc *doc = static_cast<SDoc *>(document);
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return nullptr;
    PageSetup infos[2];
    memset(infos, 0, sizeof infos);
    infos[0].resolutionH = infos[0].resolutionV = kResolutionPageVantrel;
    infos[0].page = Rect{0, 0, kHauteurPageVantrel, kLargeurPageVantrel};
    infos[1] = infos[0];
    // A print preview open meanwhile keeps its own page's picture.
    Handle apercu = PrendPicturePreview();
    Ptr copies = PushPrintRecordCopies(&infos[0]);
    // The layout has to be computed afresh for the page size set above.
    InvalideMiseEnPageDocument(doc);
    // Each pass works on its own copy, so whatever it does to the settings does not reach the next
    // one.
    PageSetup comptage[2] = {infos[0], infos[1]};
    const int16_t r = EnregistrePageApercu(doc, nullptr, comptage, DessinePageImpressionVue, GetReglagesPage,
                                           kPageComptage, kPageComptage);
    KillPicturePreview();
    // A negative result carries the number of pages: -3 gives 3. A positive one counts as a single
    // page, and 0 as none, which skips the drawing.
    const int16_t nbPages = (int16_t)(r < 0 ? -r : r > 0 ? 1 : 0);
    int16_t page = 1;
    // Passes over leading pages without a system, such as a title page. p counts from 0 and page
    // from 1, so a system first found at p = 1 selects page 2; if none is found, page 1 is drawn.
    for (int16_t p = 0; p < GetNbPages(partition) && p < nbPages; p++)
        if (ChercheElementPage(partition, p, kElementSysteme)) {
            page = (int16_t)(p + 1);
            break;
        }
    GWorldPtr image = nullptr;
    if (nbPages > 0) {
        PageSetup dessin[2] = {infos[0], infos[1]};
        EnregistrePageApercu(doc, nullptr, dessin, DessinePageImpressionVue, GetReglagesPage, page, nbPages);
        Handle picture = GetPicturePreview();
        Rect cadre = infos[0].page;
        if (picture && NewGWorld(&image, 32, &cadre, nullptr, nullptr, 0) == noErr && image) {
            // The current port is kept and set back after the drawing, so later drawing does not
            // land in the image.
            GrafPtr avant = nullptr;
            GetPort(&avant);
            _SetPort(image);
            ForeColor(kTeloBlackColor);
            // EraseRect fills with the background colour, so white is set before it.
            BackColor(kTeloWhiteColor);
            EraseRect(&cadre);
            DrawUTFPicture(picture, &cadre);
            _SetPort(avant);
        } else {
            image = nullptr;
        }
        KillPicturePreview();
    }
    // Reached on every path after the matching push, pages or not; a return added in between would
    // leave the copies and the user's preview picture unrestored.
    PopPrintRecordCopies(copies);
    SetPicturePreview(apercu);
    return image;
}
