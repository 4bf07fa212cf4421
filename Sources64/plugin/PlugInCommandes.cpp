// The viewer's document commands. Requests to the maker's site and the mail
// link go through the host; without a browser host (the jukebox pane) the
// host's fixed answer is a refusal, and the mail then opens the composer.
// Printing plays the page pictures the viewer records into the print
// manager's pages; saving copies the document's bytes, or the album item.
#include "PlugInCommandes.h"

#include "BaseSon.h"
#include "BreAlertes.h"
#include "BreArchiveAlbum.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreJukeboxListe.h"
#include "BreMail.h"
#include "BreOuvreSauve.h"
#include "BreTexteXML.h"
#include "BrePistesJeu.h"
#include "BreImpression.h"
#include "BrePrintRecord.h"
#include "Events.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Paths.h"
#include "Pictures.h"
#include "PlugInCache.h"
#include "PlugInChargement.h"
#include "PlugInDessin.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInLineaire.h"
#include "PlugInPage.h"
#include "PlugInPageHTML.h"
#include "PlugInSkins.h"
#include "PlugInTransport.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "ColorManager.h"
#include "Shapes.h"
#include "TextState.h"
#include "SIMAGES.h"
#include "StandardFile.h"
#include "UTFText.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <unistd.h>

namespace {

// Held without the dot: EstAlbum compares it with what follows the last dot of the name, and
// PlugInSave adds the dot itself when it builds a tutorial name.
const char kExtensionAlbum[] = "zea";
const char kExtensionTutoriel[] = "zet";
// The classic colour numbers of black and white.
const int32_t kNoirQD = 33, kBlancQD = 30;

// The dialog and its item numbers serve the modal form of the about text; the font, size and line
// step serve the form drawn in the window. The line step is used for both measuring and drawing,
// so the box always matches its text.
enum {
    kDialogueAPropos = 301,
    kItemTitreAPropos = 1,
    kItemAuteurAPropos = 2,
    kItemCommentaireAPropos = 3,
    kItemVersionAPropos = 5,
    kPoliceAPropos = 3,
    kTailleAPropos = 9,
    kInterligneAPropos = 12
};

// Remembers the current folder and restores it when the scope ends, so every early return of a
// function holding one leaves the folder as it was. If the folder could not be read at the start,
// nothing is restored.
struct DossierSauve {
    char chemin[1024];
    bool valide;
    DossierSauve() { valide = TeloGetCurrentDir(chemin, (int32_t)sizeof chemin) != nullptr; }
    ~DossierSauve()
    {
        if (valide)
            TeloSetCurrentDir(chemin);
    }
};

// Goes by the file name alone, in any letter case: "Airs.ZEA" is an album, and a name without a
// dot is not.
Boolean EstAlbum(const EtatPlugIn *etat)
{
    const char *point = strrchr(etat->nomFichier, '.');
    return point && !strcasecmp(point + 1, kExtensionAlbum);
}

// The result points into the argument, so it lives no longer than that string. A path ending in
// "/" gives an empty name.
const char *DernierComposant(const char *chemin)
{
    const char *barre = strrchr(chemin, '/');
    return barre ? barre + 1 : chemin;
}

// Reads 16 bits at a byte offset of a record, in the machine's own byte order. A null handle or a
// record too short gives 0, which callers cannot tell from a stored 0. The memcpy lets the offset
// be unaligned.
int16_t Mot(Handle h, int32_t offset)
{
    int16_t v = 0;
    if (h && *h && GetTailleHandle(h) >= offset + 2)
        memcpy(&v, *h + offset, 2);
    return v;
}

// The counterpart of Mot: a null handle or a record too short is left untouched, with no sign to
// the caller.
void EcritMot(Handle h, int32_t offset, int16_t v)
{
    if (h && *h && GetTailleHandle(h) >= offset + 2)
        memcpy(*h + offset, &v, 2);
}

// An empty rectangle comes back when the record is null or ends before the eight bytes of the
// rectangle.
Rect RectRecord(Handle h, int32_t offset)
{
    Rect r = {0, 0, 0, 0};
    if (h && *h && GetTailleHandle(h) >= offset + (int32_t)sizeof r)
        memcpy(&r, *h + offset, sizeof r);
    return r;
}

// Makes the folder of the document's bytes current: the cache folder, or,
// for a document the viewer reads in place (the jukebox's), its own.
void FixeDossierCopie(EtatPlugIn *etat)
{
    PlugInFixeDossierCache();
    // The cached name is tested relative to the current folder, so the cache folder has to be made
    // current first. Only an absolute path is taken as the other folder; with a web address the
    // cache folder stays current. The caller's own folder is lost here, which is why callers hold
    // a DossierSauve.
    if (access(etat->nomCopieCache, R_OK) != 0 && etat->adressePage[0] == '/')
        TeloSetCurrentDir(etat->adressePage);
}

// The album item `numero` (0-based) of the archive open as the current
// file: its description, the file position then at its bytes.
Boolean LitItem(EtatPlugIn *etat, EntreeJukebox *item)
{
    // Cleared first so that item->mixer is null if the read fails: callers dispose of that handle
    // whenever it is set, whatever this returns.
    memset(item, 0, sizeof *item);
    // The state counts items from 1, the archive from 0: item 3 is entry 2, and 0 or less falls
    // back to the first entry. The archive must already be indexed by IndexeArchiveAlbum.
    const int32_t numero = etat->numeroItem > 0 ? etat->numeroItem - 1 : 0;
    // A size that is negative or larger than the whole file is refused before anyone copies by it.
    // Zero is accepted and copies nothing.
    return LitEntreeAlbum(numero, item) && item->fileSize >= 0 && item->fileSize <= SonavelFileSize();
}

// Copies n bytes of the current file (all of it when n < 0) into f; every
// write checked.
Boolean CopieOctets(FILE *f, int32_t n)
{
    for (int32_t i = 0; n < 0 || i < n; i++) {
        const int c = ReadCar();
        // The end of the file is the normal finish when copying everything, but a failure when n
        // bytes were promised. A read error can look like the end here, so PlugInCopieDocument
        // also asks GetFileError.
        if (c < 0)
            return n < 0;
        if (fputc(c, f) == EOF)
            return false;
    }
    return true;
}

// The small page written beside a tutorial document.
Boolean EcritPageTutoriel(const char *destination)
{
    std::string page = destination;
    // The extension is dropped only if the last dot belongs to the file name: "/a.b/cours.zet"
    // gives "/a.b/cours.htm", while "/a.b/cours" keeps its folder intact and gets ".htm" added.
    const size_t point = page.rfind('.');
    if (point != std::string::npos && page.find('/', point) == std::string::npos)
        page.erase(point);
    page += ".htm";
    // The page names the document without its folder, so the two files must stay side by side. The
    // name is escaped because it goes inside a quoted attribute; the escaped copy belongs to this
    // function and is freed below.
    const std::string nom = DernierComposant(destination);
    Ptr echappe = EchappeTexteXML(nom.c_str());
    std::string s;
    s += "<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\">\r<html>\r<head>\r";
    s += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r";
    s += "<meta name=\"GENERATOR\" content=\"Mozilla/4.5 [fr] (Macintosh; U; PPC) [Netscape]\">\r";
    s += "</head>\r<body>\r";
    s += std::string("<embed src=\"") + (echappe ? echappe : "") + "\" width=670 height=628 type=\"" kTypeMimePlugIn
         "\" pluginspage=\"" + PlugInAdressePagePlugIn() + "\">\r";
    s += "</body>\r</html>\r";
    if (echappe)
        DisposePtrMem(echappe);
    if (!PlugInEcritFichierPage(page.c_str(), s))
        return false;
    FixeTypeFichier(page.c_str(), TELO_FOURCC('M', 'O', 'S', 'S'), TELO_FOURCC('T', 'E', 'X', 'T'));
    return true;
}

void Ligne(const char *texte, size_t n, int16_t h, int16_t v)
{
    _MoveTo(h, v);
    TeloUTFDrawText(texte, 0, (int32_t)n);
}

// Each line of the about text, measured or drawn from (h, v).
void LignesAPropos(const char *texte, int16_t *largeur, int16_t *hauteur, Boolean dessine, int16_t h, int16_t v)
{
    // n is the index of the current line, and the loop leaves before the last increment, so the
    // text has n + 1 lines. "a\r\rb" ends with n = 2: three lines, 36 pixels high. An empty text
    // still counts as one line. Widths depend on the current port's font, which must be set
    // beforehand.
    int16_t l = 0, n = 0;
    for (const char *p = texte;; n++) {
        const char *fin = strchr(p, '\r');
        const size_t longueur = fin ? (size_t)(fin - p) : strlen(p);
        const int16_t w = (int16_t)TeloUTFTextWidth(p, 0, (int32_t)longueur);
        if (w > l)
            l = w;
        // The baseline sits 3 pixels above the bottom of each 12-pixel line: v + 9 for the first,
        // v + 21 for the second.
        if (dessine)
            Ligne(p, longueur, h, (int16_t)(v + (n + 1) * kInterligneAPropos - 3));
        if (!fin)
            break;
        p = fin + 1;
    }
    if (largeur)
        *largeur = l;
    if (hauteur)
        *hauteur = (int16_t)((n + 1) * kInterligneAPropos);
}

// The box of the about text centred on the page area, and its OK button.
void BoiteAPropos(EtatPlugIn *etat, const char *texte, Rect *boite, Rect *bouton)
{
    // The font is set here on the current port and left set, since the measuring below needs it
    // and PlugInDessineAPropos then draws with the same one.
    TextFont(kPoliceAPropos);
    TextSize(kTailleAPropos);
    TextFace(0);
    int16_t l = 0, h = 0;
    LignesAPropos(texte, &l, &h, false, 0, 0);
    Rect zone;
    PlugInZonePage(etat, &zone);
    // Eight pixels of margin on each side, and 60 more in height for the margins and the button.
    // With text 48 high the box is 108: text from 8 to 56, button from 74 to 90, then 18 pixels
    // below it.
    const int16_t w = (int16_t)(l + 16), H = (int16_t)(h + 60);
    const int16_t gauche = (int16_t)((zone.left + zone.right - w) / 2), haut = (int16_t)((zone.top + zone.bottom - H) / 2);
    *boite = Rect{haut, gauche, (int16_t)(haut + H), (int16_t)(gauche + w)};
    Rect interieur = *boite;
    InsetRect(&interieur, 8, 8);
    const int16_t milieu = (int16_t)((interieur.left + interieur.right) / 2);
    *bouton = Rect{(int16_t)(interieur.bottom - 10 - 16), (int16_t)(milieu - 40), (int16_t)(interieur.bottom - 10),
                   (int16_t)(milieu + 40)};
}

} // namespace

// A value of the query: every character but letters, digits and
// "-._~:/" percent-encoded, so that a page address holding "&", "?" or "#"
// stays one value.
std::string EncodeValeur(const char *texte)
{
    static const char kChiffres[] = "0123456789ABCDEF";
    std::string s;
    // Read as unsigned bytes, since isalnum does not accept negative values and the shift must
    // give a digit index from 0 to 15. Each byte is encoded by itself: "a&b" becomes "a%26b", and
    // a two-byte UTF-8 letter becomes two escapes. The loop ends before the zero byte, which
    // strchr would otherwise find.
    for (const unsigned char *p = (const unsigned char *)texte; *p; p++) {
        if (isalnum(*p) || strchr("-._~:/", *p))
            s += (char)*p;
        else
            s += std::string("%") + kChiffres[*p >> 4] + kChiffres[*p & 15];
    }
    return s;
}

// Joins base, "?", the request and the common fields. Only the page address and the version are
// encoded here; the request goes in as it is, so its caller must pass it already in
// "name=value&..." form. An empty result means the request was refused for its length.
std::string PlugInAdresseRequete(EtatPlugIn *etat, const char *base, const char *requete)
{
    char version[256];
    GetVersionLogiciel(version, sizeof version);
    const std::string texte = std::string(requete) + "&computer=linux&url=" + EncodeValeur(etat->adressePage) +
                              "&vers=" + EncodeValeur(version);
    const std::string adresse = std::string(base) + "?" + texte;
    // A request too long for the host's buffers is refused rather than cut
    // into another one.
    if (texte.size() > kTailleRequetePlugIn || adresse.size() > kTailleAdressePlugIn)
        return std::string();
    return adresse;
}

void PlugInDemandeURL(EtatPlugIn *etat, const char *base, const char *requete, Boolean nouvelleFenetre)
{
    RessourcesPlugIn ressources;
    const std::string adresse = PlugInAdresseRequete(etat, base, requete);
    // An empty address is the refusal of PlugInAdresseRequete; it is logged and nothing reaches
    // the host.
    if (adresse.empty()) {
        PlugInLog("INFO : request too long");
        return;
    }
    PlugInLog("INFO : Chaine resultat %s", adresse.c_str());
    const int32_t r = NPN_GetURL(etat->instanceHote, adresse.c_str(), nouvelleFenetre ? "_new" : "_self");
    if (r != 0)
        Collapse("NPN_GetURL : error %d", (int)r);
}

void PlugInInfo(EtatPlugIn *etat)
{
    PlugInLog("PlugInInfo");
    if (!etat->instanceHote)
        return;
    std::string requete = "home=1";
    // Only what follows the first "?" of the stored request is kept, after "home=1": "x?a=1&b=2"
    // gives "home=1&a=1&b=2". Without a "?" the request is "home=1" alone.
    if (const char *q = strchr(etat->requeteInfos, '?'))
        requete += std::string("&") + (q + 1);
    PlugInDemandeURL(etat, PlugInAdressePagePlugIn().c_str(), requete.c_str(), true);
}

void PlugInMiseEnPage(void)
{
    PlugInLog("PlugInMiseEnPage");
    if (DoPageSetup())
        DisposePrintRecordCopies();
}

// Prints the record's page range, each page repeated for its copies before the next, and returns
// the number of sheets drawn. Pages 3 to 5 in 2 copies record three pictures and return 6, in the
// order 3, 3, 4, 4, 5, 5. The record's range, the port and the view are put back before returning.
int16_t PlugInImprimePages(EtatPlugIn *etat, Handle record)
{
    GrafPtr sauve = qd.thePort;
    const int16_t premiere = Mot(record, kPrintRecordPremierePage), derniere = Mot(record, kPrintRecordDernierePage);
    int16_t copies = Mot(record, kPrintRecordCopies);
    if (copies < 1)
        copies = 1;
    // The loop below picks the pages itself, so the record's own range is opened wide while
    // printing; the values read above are written back at the end.
    EcritMot(record, kPrintRecordPremierePage, 1);
    EcritMot(record, kPrintRecordDernierePage, 9999);
    etat->impression = 1;
    const Boolean lineaire = etat->vueLineaire;
    // The pages are recorded from the page view, so a linear view is switched off first. It is
    // switched back at the end only if it is still off, since the call is a toggle and a second
    // one would undo it.
    if (lineaire)
        PlugInBasculeVueLineaire(etat);
    int16_t imprimees = 0;
    if (etat->nbPages >= premiere) {
        Boolean erreur = false;
        // A first page of 0 or less starts at page 1, and a last page beyond the score stops at
        // its last one.
        for (int16_t page = premiere < 1 ? 1 : premiere; page <= derniere && page <= etat->nbPages && !erreur;
             page++) {
            Rect cadre;
            // One picture serves all the copies of its page and is killed after them, also when a
            // copy failed. If none can be made the loop stops, and the pages already printed still
            // get their document closed.
            Handle image = PlugInCreatePictPage(etat, etat->document, page, &cadre);
            if (!image)
                break;
            const Rect imprimable = RectRecord(record, kPrintRecordPage);
            for (int16_t c = 0; c < copies && !erreur; c++) {
                if (!OuvreImpressionPage(record, 0)) {
                    erreur = true;
                    break;
                }
                ForeColor(kNoirQD);
                BackColor(kBlancQD);
                DrawUTFPicture(image, &imprimable);
                imprimees++;
                if (ImprimePageImprimante() != 0)
                    erreur = true;
            }
            KillPicture(image);
        }
        // The document is closed only if at least one page was opened, even when a later one
        // failed.
        if (imprimees > 0)
            FermeImpressionDocument();
    }
    EcritMot(record, kPrintRecordPremierePage, premiere);
    EcritMot(record, kPrintRecordDernierePage, derniere);
    _SetPort(sauve);
    etat->impression = 0;
    if (lineaire && !etat->vueLineaire)
        PlugInBasculeVueLineaire(etat);
    return imprimees;
}

void PlugInPrint(EtatPlugIn *etat)
{
    PlugInLog("PlugInPrint");
    // The release below runs whether the document was obtained or not, and also when the dialogs
    // gave no record.
    if (PlugInAssureDocument(etat)) {
        if (Handle record = DoPrintDialogs(true, etat->nbPages, true))
            PlugInImprimePages(etat, record);
    }
    PlugInRelacheDocument(etat);
}

void PlugInNomPropose(EtatPlugIn *etat, char *nom, size_t taille)
{
    // The file's own name is written first and stays as the answer if the album cannot be opened,
    // the item cannot be read or its title is empty.
    snprintf(nom, taille, "%s", DernierComposant(etat->nomFichier));
    if (!EstAlbum(etat))
        return;
    DossierSauve sauve;
    FixeDossierCopie(etat);
    if (PlugInOuvreCache(etat)) {
        IndexeArchiveAlbum();
        EntreeJukebox item;
        // The item keeps the name its document had.
        if (LitItem(etat, &item) && item.itemTitle[0])
            snprintf(nom, taille, "%s", DernierComposant(item.itemTitle));
        if (item.mixer)
            DisposeHandleMem(item.mixer);
        LibereIndexAlbum();
    }
    CloseFile();
}

Boolean PlugInCopieDocument(EtatPlugIn *etat, const char *chemin)
{
    // A relative destination is made absolute now, because FixeDossierCopie changes the current
    // folder further down and the name would then point into the cache.
    char dossierDestination[1024] = "";
    const std::string destination =
        chemin[0] == '/' ? std::string(chemin)
                         : std::string(TeloGetCurrentDir(dossierDestination, sizeof dossierDestination)
                                           ? dossierDestination
                                           : ".") +
                               "/" + chemin;
    // The bytes go to a temporary file in the destination's folder, renamed over the destination
    // only once complete. A failed copy thus leaves an existing file as it was, and saving a
    // document over itself reads all of it before replacing it.
    const std::string temporaire = destination + ".tmp";
    DossierSauve sauve;
    FixeDossierCopie(etat);
    FILE *f = fopen(temporaire.c_str(), "wb");
    if (!f) {
        Collapse("Can't open destination file for writing");
        return false;
    }
    Boolean ok = PlugInOuvreCache(etat);
    if (!ok) {
        CloseFile();
        fclose(f);
        unlink(temporaire.c_str());
        Collapse("Can't open source file for reading");
        return false;
    }
    if (EstAlbum(etat)) {
        IndexeArchiveAlbum();
        EntreeJukebox item;
        ok = LitItem(etat, &item) && CopieOctets(f, item.fileSize);
        if (item.mixer)
            DisposeHandleMem(item.mixer);
        LibereIndexAlbum();
    } else {
        ok = CopieOctets(f, -1);
    }
    // Asked before CloseFile, while the source is still the current file. In this line and the two
    // closing f, the call stands before "&& ok" so that it runs even after a failure; the other
    // way round, f could stay open.
    ok = !GetFileError() && ok;
    CloseFile();
    // Buffered bytes may reach the disk only here, so a full disk can show up at the flush or the
    // close rather than in CopieOctets.
    ok = fflush(f) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    ok = ok && rename(temporaire.c_str(), destination.c_str()) == 0;
    if (!ok)
        unlink(temporaire.c_str());
    return ok;
}

void PlugInSave(EtatPlugIn *etat)
{
    PlugInLog("PlugInSave");
    // Saved before the dialog, because the folder chosen there is read back as the current folder;
    // the caller gets its own back on every return.
    DossierSauve sauve;
    char propose[256];
    PlugInNomPropose(etat, propose, sizeof propose);
    SFReply reponse;
    memset(&reponse, 0, sizeof reponse);
    SFPutFile(Point{80, 80}, "File name", propose, nullptr, &reponse, false, nullptr, nullptr);
    if (!reponse.good || !reponse.fName[0])
        return;
    char dossier[1024];
    if (!TeloGetCurrentDir(dossier, (int32_t)sizeof dossier))
        return;
    std::string destination = reponse.fName[0] == '/' ? std::string(reponse.fName)
                                                      : std::string(dossier) + "/" + reponse.fName;
    // A tutorial always gets its own extension, whatever was typed: "cours.son" becomes
    // "cours.zet", and "cours" becomes "cours.zet". A dot in a folder name is not taken for an
    // extension.
    if (etat->modeTutoriel) {
        const size_t point = destination.rfind('.');
        if (point != std::string::npos && destination.find('/', point) == std::string::npos)
            destination.erase(point);
        destination += std::string(".") + kExtensionTutoriel;
    }
    if (!PlugInCopieDocument(etat, destination.c_str())) {
        Collapse("The document could not be saved as %s", destination.c_str());
        return;
    }
    // The file type set below is for a document copied whole; an album's extracted item is left
    // without it.
    if (EstAlbum(etat))
        return;
    if (etat->modeTutoriel) {
        FixeTypeFichier(destination.c_str(), TELO_FOURCC('?', '?', '?', '?'), TELO_FOURCC('B', 'I', 'N', 'A'));
        EcritPageTutoriel(destination.c_str());
    } else {
        FixeTypeFichier(destination.c_str(), TELO_FOURCC('S', 'o', 'n', 'a'), TELO_FOURCC('D', 'S', 'O', 'N'));
    }
}

// Four blocks with an empty line between them, cut at `taille` if too long, the version block
// going first. An empty block keeps its separators, so it shows as extra blank lines.
void PlugInTexteAPropos(EtatPlugIn *etat, char *texte, size_t taille)
{
    char version[256], base[600];
    GetVersionLogiciel(version, sizeof version);
    GetDescriptionBaseSon(base);
    char premier[900];
    snprintf(premier, sizeof premier, "Software version %s\rSound Base : %s", version, base);
    snprintf(texte, taille, "%s\r\r%s\r\r%s\r\r%s", etat->titre, etat->texteAuteur, etat->texteCommentaire, premier);
}

void PlugInDessineAPropos(EtatPlugIn *etat)
{
    // While the text is shown in the modal dialog, a redraw of the window must not draw the box
    // too.
    if (!etat->aProposMontre || etat->aProposEnDialogue)
        return;
    char texte[4200];
    PlugInTexteAPropos(etat, texte, sizeof texte);
    Rect boite, bouton;
    BoiteAPropos(etat, texte, &boite, &bouton);
    // The shadow comes before the box so that the box covers the part beneath it. Everything is
    // drawn in the current port, which the caller chooses.
    DessineOmbreRect(&boite, 4, 4, 80, 40);
    const RGBColor fond = {0xFFFF, 0xFFFF, 0xC000}, cadre = {0x9000, 0x9000, 0x9000}, gris = {0xE000, 0xE000, 0xE000};
    RGBBackColor(&fond);
    EraseRect(&boite);
    RGBForeColor(&cadre);
    _FrameRect(&boite);
    // Back to black for the text, since the frame left its grey as the pen colour.
    ForeColor(kNoirQD);
    LignesAPropos(texte, nullptr, nullptr, true, (int16_t)(boite.left + 8), (int16_t)(boite.top + 8));
    DessineOmbreRect(&bouton, 2, 2, 80, 40);
    PlugInDessineBarreDegradee(&bouton, &gris);
    ForeColor(kNoirQD);
    const int16_t w = (int16_t)TeloUTFStringWidth("OK");
    Ligne("OK", 2, (int16_t)((bouton.left + bouton.right - w) / 2), (int16_t)(bouton.bottom - 2 - 3));
    // The box's pale yellow background would otherwise remain in the port for whatever is drawn
    // next.
    BackColor(kBlancQD);
}

void PlugInAPropos(EtatPlugIn *etat)
{
    char texte[4200];
    PlugInTexteAPropos(etat, texte, sizeof texte);
    GrafPtr sauve = qd.thePort;
    // The text is measured in the window's own port, where it would be drawn; the fit test below
    // rests on that measure.
    if (GrafPtr port = PlugInPortFenetre(etat))
        _SetPort(port);
    Rect boite, bouton;
    BoiteAPropos(etat, texte, &boite, &bouton);
    const int16_t w = (int16_t)(boite.right - boite.left), h = (int16_t)(boite.bottom - boite.top);
    // A box that fits is drawn at once and aProposMontre stays set on return, so later calls of
    // PlugInDessineAPropos draw it again. A larger one goes to the modal dialog, and the flag is
    // cleared when that closes.
    if (w <= PlugInDroiteFenetre(etat) && h <= PlugInBasFenetre(etat)) {
        etat->aProposMontre = 1;
        etat->aProposEnDialogue = 0;
        PlugInDessineAPropos(etat);
        _SetPort(sauve);
        return;
    }
    _SetPort(sauve);
    // Both flags are set before the dialog opens, so that PlugInDessineAPropos draws nothing
    // beneath it.
    etat->aProposMontre = etat->aProposEnDialogue = 1;
    RessourcesPlugIn ressources;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueAPropos, 0, false, false, true, &contexte);
    if (d) {
        char version[256], base[600], premier[900];
        GetVersionLogiciel(version, sizeof version);
        GetDescriptionBaseSon(base);
        snprintf(premier, sizeof premier, "Software version %s\rSound Base : %s", version, base);
        SetTexteItem(d, kItemTitreAPropos, etat->titre[0] ? etat->titre : etat->nomFichier);
        SetTexteItem(d, kItemAuteurAPropos, etat->texteAuteur);
        SetTexteItem(d, kItemCommentaireAPropos, etat->texteCommentaire);
        SetTexteItem(d, kItemVersionAPropos, premier);
        PlugInAttendBouton(etat);
        int16_t item = 0;
        do {
            // The modal loop holds the main thread until an item is chosen, so the playing tracks
            // are updated on each turn.
            MetAJourPistesJeu();
            BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        } while (item <= 0 && item != kItemAnnule);
        // Presses still queued from the dialog are dropped, so that they do not act on the page
        // behind it.
        FlushEvents(mDownMask, 0);
        FermeDialogue(&contexte);
    }
    etat->aProposMontre = 0;
}

void PlugInMail(EtatPlugIn *etat)
{
    if (!etat->adresseCourrier[0])
        return;
    char sujet[400];
    snprintf(sujet, sizeof sujet, "About your tune '%s'", etat->nomFichier);
    // Every part percent-encoded: an address or a file name cannot add
    // fields of its own to the link.
    char *lien = FormeLienMailto(etat->adresseCourrier, sujet, "", 0);
    // A link that could not be built counts as a refusal by the host, and both cases lead to the
    // composer. The link is owned here; free accepts the null one.
    const int32_t r = lien ? NPN_GetURL(etat->instanceHote, lien, "") : -1;
    free(lien);
    // Without a browser to take the link, the mail composer opens.
    if (r != 0)
        EnvoieMailDirect(true, etat->adresseCourrier, sujet, "", "");
}

void PlugInPasFait(void) { Collapse("Not implemented yet"); }
