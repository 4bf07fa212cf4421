// The support mail composer and Internet.cfg (see the header). The files a
// send writes (the logs, the archive) go to a private folder made for that
// send inside the temporary folder and leave with it.
#include "BreMailAssistance.h"

#include "BreAide.h"
#include "BreAlertes.h"
#include "BreChampsEdition.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreAscenseurs.h"
#include "BreDossiers.h"
#include "BreEditionTexte.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BreKeywordText.h"
#include "BreMail.h"
#include "BreOutilsTexte.h"
#include "BreOuvreSauve.h"
#include "BreRessources.h"
#include "BreZip.h"
#include "CompatAccessors.h"
#include "CopyBits.h"
#include "Controls.h"
#include "Dialogs.h"
#include "ExtendedTESelect.h"
#include "ExtendedTELayout.h"
#include "GDevices.h"
#include "Offscreen.h"
#include "PngCodec.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "Paths.h"
#include "Folders.h"
#include "BreCGI.h"
#include "Windows.h"

#include <minizip/zip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Items 1 to 25 at most are numbers within the composer's dialog; the kAide values are asked of
// GetChaineAide and the kChaine values of GetChaineApp, so a number from one group means nothing
// in another.
enum {
    kItemEnvoyer = 1,
    kItemAnnulerMail = 2,
    kItemAdresse = 3,
    kItemSujet = 4,
    kItemCorps = 5,
    kItemAscenseurCorps = 6,
    kItemAjouteFichier = 7,
    kItemListeJoints = 8,
    kItemCopieSoi = 9,
    kItemStyleCorps = 10,
    kItemRetireJoint = 11,
    kItemJoindreDocument = 12,
    kItemJoindreCapture = 13,
    kItemExplication = 18,
    kItemNiveau = 20,
    kLongueurMaxChamp = 31999,
    kAideTropGros = 13,
    kAideAdresse = 25,
    kAideSujet = 26,
    kAideCorps = 29,
    kAideSansReponse = 30,
    kChaineEnregistrer = 697,
    kChaineExplicationExtra = 698,
    kChaineNiveau = 746,
    // The levels' own list (1162 is the MIDI map dialog's number).
    kListeNiveaux = 1172,
    // Counts the files of the extra folder that go into the archive; entries passed over do not
    // use up the allowance.
    kMaxFichiersExtra = 20,
    // 20 * 1024 * 1024 bytes. The test in EcritArchiveAssistance is >=, so a file of exactly this
    // size is left out.
    kTailleMaxFichierExtra = 20971520,
    // Shared by DessineListeJoints, which draws the rows, and SlotSous, which finds the row under
    // a click; both must use the same height or clicks land on the wrong attachment.
    kHauteurLigneJoint = 16,
    kPixelsCranMolette = 8, // one notch of the mouse wheel
    kPixelsFlecheCorps = 16 // one click on an arrow of the body's scroll bar
};
const char kPageAideAssistance[] = "assistance.htm";
// The maker's own mail domain, which a sender address may not use.
const char kDomaineEditeur[] = "@tivane.com";
// The words of the block in the settings file. LitConfigInternet and EcritConfigInternet both rely
// on them, so changing one orphans the value already stored under the old word.
const char kMotDebut[] = "DebutInternet", kMotFin[] = "FinInternet", kMotMail[] = "EMail",
           kMotCopie[] = "CopyToSelf";

// GetAdresseMail hands out this very buffer, so its callers see each new value. It changes when
// the file is read and when a typed address has passed VerifieMailAssistance.
char sAdresse[kTailleAdresseMail];
// Follows the check box at once, not at sending time, so a change made before a cancel is kept and
// written too.
Boolean sCopieSoi;
// The style of the body, kept from one composer to the next; unset until
// the user first chooses one.
StyleTexte sStyleCorps;
// While this is clear, each new composer refills sStyleCorps from its own empty body field.
Boolean sStyleCorpsChoisi;

// The state of the running composer, for the list's drawing procedure.
struct Composeur {
    // Each slot has a fixed role and an empty string means it is free: 0 the front document, 1 the
    // screen capture, 2 the logs (filled only during a send), 3 the file picked by the user or
    // named by the caller.
    char joints[kNbJointsAssistance][kTailleCheminJoint];
    int16_t selection; // slot of the selected row, -1 none
    // 0 until a level is chosen, above 0 the chosen line of kListeNiveaux, -1 after a send refused
    // for want of a level, which DessineNiveau shows as a red frame.
    int16_t niveau;
    // Kept apart from slot 1: taking the capture out of the list empties the slot only, so it can
    // be attached again until the composer closes.
    char capture[kTailleCheminJoint];
    DialogPtr dialogue;
    ControlHandle ascenseur; // the body's scroll bar
};
// Null while no composer runs. ComposeMailAssistance saves the former value and puts it back, so a
// composer opened over another leaves the first one's state in place.
Composeur *sComposeur;

// A path into an attachment slot; an empty slot when it does not fit.
bool CopieChemin(char *slot, const std::string &chemin)
{
    // Strictly less, to leave room for the ending zero that the copy includes. A cut path could
    // name another file, so a path that is too long gives an empty slot instead.
    const bool tient = chemin.size() < kTailleCheminJoint;
    memcpy(slot, tient ? chemin.c_str() : "", tient ? chemin.size() + 1 : 1);
    return tient;
}

std::string NomDe(const char *chemin)
{
    // "/a/b.png" gives "b.png"; a path without a slash is returned whole.
    const char *b = strrchr(chemin, '/');
    return b ? b + 1 : chemin;
}

std::string CheminTemporaire()
{
    char t[1024] = "";
    // When the program's own temporary folder is unknown, TMPDIR serves, then /tmp. The fallback
    // adds the slash itself because DossierEnvoi appends a name directly.
    if (!GetCheminDossier(kDosTemporaire, t, sizeof t) || !t[0]) {
        const char *e = getenv("TMPDIR");
        snprintf(t, sizeof t, "%s/", e && *e ? e : "/tmp");
    }
    return t;
}

std::string Horodatage(const char *modele, const char *extension)
{
    const time_t t = time(nullptr);
    struct tm m;
    localtime_r(&t, &m);
    char nom[128];
    // tm_mon counts from 0 and tm_year from 1900, hence the additions. Only the time is padded:
    // "archive" on 5 March 2024 at 09:07:03 gives archive_5_3_2024_09_07_03.zip.
    snprintf(nom, sizeof nom, "%s_%d_%d_%d_%02d_%02d_%02d.%s", modele, m.tm_mday, m.tm_mon + 1, m.tm_year + 1900,
             m.tm_hour, m.tm_min, m.tm_sec, extension);
    return nom;
}

int64_t TailleFichier(const char *chemin)
{
    struct stat s;
    // -1 stands for a null or empty path and for a file that cannot be examined, so an unused slot
    // passes the size limit in VerifieMailAssistance.
    return chemin && *chemin && stat(chemin, &s) == 0 ? (int64_t)s.st_size : -1;
}

bool AdresseSure(const char *a)
{
    // Read as unsigned so that bytes above 127, as in UTF-8 text, are not taken for control
    // characters. The double quote matters because EcritConfigInternet writes the address between
    // quotes. An empty string passes.
    for (const unsigned char *p = (const unsigned char *)a; *p; p++)
        if (*p < 32 || *p == 127 || *p == '"' || *p == '<' || *p == '>')
            return false;
    return true;
}

void DessineListeJoints(WindowRecord *fenetre, int16_t item)
{
    if (!sComposeur)
        return;
    Rect r;
    TeloGetDialogItemRect((DialogPtr)fenetre, item, &r);
    EraseRect(&r);
    _FrameRect(&r);
    // The baseline lies 12 pixels below the row's top and 4 above its bottom, which makes the 16
    // of kHauteurLigneJoint.
    int16_t v = (int16_t)(r.top + 12);
    // Free slots take no row: with slots 0 and 3 filled, slot 3 is drawn as the second row, its
    // baseline at top + 28. SlotSous counts in the same way.
    for (int16_t s = 0; s < kNbJointsAssistance; s++) {
        if (!sComposeur->joints[s][0])
            continue;
        const std::string nom = NomDe(sComposeur->joints[s]);
        Rect ligne = {(int16_t)(v - 12), (int16_t)(r.left + 1), (int16_t)(v + 4), (int16_t)(r.right - 1)};
        if (s == sComposeur->selection)
            _InvertRect(&ligne);
        _MoveTo((int16_t)(r.left + 4), v);
        TeloUTFDrawText(nom.c_str(), 0, (int32_t)nom.size());
        if (s == sComposeur->selection)
            _InvertRect(&ligne);
        v = (int16_t)(v + kHauteurLigneJoint);
    }
}

// The slot of the row under v, or -1.
int16_t SlotSous(DialogPtr d, Point souris)
{
    Rect r;
    TeloGetDialogItemRect(d, kItemListeJoints, &r);
    // The rank among the drawn rows, not the slot: a click 20 pixels below the top gives 20 / 16 =
    // 1, the second row.
    int16_t rang = (int16_t)((souris.v - r.top) / kHauteurLigneJoint);
    // The rank goes down only on filled slots, since the && stops before rang-- on an empty one.
    // With slots 0 and 3 filled, rank 1 passes slot 0 and stops at slot 3. A click below the last
    // row gives -1.
    for (int16_t s = 0; s < kNbJointsAssistance; s++)
        if (sComposeur->joints[s][0] && rang-- == 0)
            return s;
    return -1;
}

// To be called after each change to the slots or the selection: it drops a selection whose slot
// was emptied, redraws the list and sets the buttons to match. documentPossible is worked out
// once, when the composer opens.
void MetAJourJoints(DialogPtr d, Boolean documentPossible)
{
    InvalItem(d, kItemListeJoints);
    const Composeur &c = *sComposeur;
    if (c.selection >= 0 && !c.joints[c.selection][0])
        sComposeur->selection = -1;
    ActiveControleItem(d, kItemRetireJoint, (c.selection >= 0) ? 1 : 0);
    // The capture and file buttons work only while their slots are free. The document button has
    // no such condition, as attaching again replaces slot 0.
    ActiveControleItem(d, kItemJoindreCapture, (!c.joints[1][0] && c.capture[0]) ? 1 : 0);
    ActiveControleItem(d, kItemAjouteFichier, (!c.joints[3][0]) ? 1 : 0);
    ActiveControleItem(d, kItemJoindreDocument, (documentPossible) ? 1 : 0);
}

// Fills the slot, replacing what it held, and selects its row so that the remove button applies to
// it straight away.
void Choisit(DialogPtr d, int16_t slot, const char *chemin, Boolean documentPossible)
{
    snprintf(sComposeur->joints[slot], kTailleCheminJoint, "%s", chemin);
    sComposeur->selection = slot;
    MetAJourJoints(d, documentPossible);
}

SDoc *DocumentAvecDossier()
{
    SDoc *doc = GetFrontDocument();
    // A document whose folder is empty has no file path to attach, so it counts as no document at
    // all.
    return doc && doc->cheminDossier[0] ? doc : nullptr;
}

void DessineNiveau(WindowRecord *fenetre, int16_t item)
{
    Rect r;
    TeloGetDialogItemRect((DialogPtr)fenetre, item, &r);
    EraseRect(&r);
    if (sComposeur && sComposeur->niveau < 0) {
        RGBColor rouge = {0xFFFF, 0, 0};
        RGBForeColor(&rouge);
        _FrameRect(&r);
        RGBColor noir = {0, 0, 0};
        // Back to black before the text is drawn, or the label would come out red with the frame.
        RGBForeColor(&noir);
    } else {
        _FrameRect(&r);
    }
    // The label string stands in until a level is chosen; a refused send (-1) shows it again.
    const char *t = sComposeur && sComposeur->niveau > 0 ? GetIndChaineUTF(kListeNiveaux, sComposeur->niveau)
                                                        : GetChaineApp(kChaineNiveau);
    _MoveTo((int16_t)(r.left + 6), (int16_t)(r.bottom - 5));
    TeloUTFDrawText(t, 0, (int32_t)strlen(t));
}

// Removes line ends typed into a one-line field; true when there was one.
bool RetireFinsLigne(DialogPtr d, int16_t item)
{
    char t[kTailleAdresseMail * 4];
    LitTexteBrutChampEdition(d, item, t, sizeof t);
    if (!strpbrk(t, "\r\n"))
        return false;
    std::string s;
    for (const char *p = t; *p; p++)
        if (*p != '\r' && *p != '\n')
            s += *p;
    SetTexteChampEdition(d, item, s.c_str());
    return true;
}

// One text of the field, whatever its length.
std::string TexteChamp(DialogPtr d, int16_t item)
{
    ExtendedTEHandle te = GetTEChampEdition(d, item);
    if (!te || !(*te)->hText)
        return "";
    // Built from the record's own length, so the text needs no ending zero and is not limited by a
    // fixed buffer.
    return std::string((const char *)*(*te)->hText, (size_t)(*te)->length);
}

// A private folder for one send's files; empty when none could be made.
std::string DossierEnvoi()
{
    std::string modele = CheminTemporaire() + "assistance-XXXXXX";
    // mkdtemp replaces the six X in place, so it needs a writable copy with its ending zero. It
    // creates the folder under a name not yet taken, open to the user alone.
    std::vector<char> b(modele.begin(), modele.end());
    b.push_back(0);
    if (!mkdtemp(b.data()))
        return "";
    // Ends with a slash so that callers just append a file name.
    return std::string(b.data()) + "/";
}

// The capture file and the private folder it was written in.
void SupprimeCapture(const char *chemin)
{
    // The file goes first, since rmdir removes only an empty folder.
    SupprimeFichier(chemin);
    const std::string dossier = std::string(chemin).substr(0, std::string(chemin).rfind('/'));
    if (!dossier.empty())
        rmdir(dossier.c_str());
}

// The body's scroll bar follows its text: the range is the text's height
// beyond the view, the value how far the text is scrolled.
void SuitCorpsAscenseur(DialogPtr d)
{
    ExtendedTEHandle te = GetTEChampEdition(d, kItemCorps);
    ControlHandle c = sComposeur ? sComposeur->ascenseur : nullptr;
    if (!te || !c)
        return;
    const int32_t hauteur = (int32_t)ExtendedTEGetHeight(0, (*te)->nLines, te);
    // The part of the text that cannot be seen at once: 500 pixels of text in a view of 300 give
    // 200, and a text shorter than the view gives 0.
    const int32_t maximum = std::max<int32_t>(0, hauteur - ((*te)->viewRect.bottom - (*te)->viewRect.top));
    // Scrolling moves destRect up while viewRect stays: a view top of 40 and a destination top of
    // -10 mean 50 pixels scrolled. The clamp covers a text that has just become shorter.
    const int32_t valeur = std::clamp<int32_t>((*te)->viewRect.top - (*te)->destRect.top, 0, maximum);
    // The maximum goes before the value, which could otherwise be held to the old range. Both are
    // set only when they differ, because this runs after every event of the dialog.
    if (GetControl32BitMaximum(c) != maximum)
        SetControl32BitMaximum(c, maximum);
    if (GetControl32BitValue(c) != valeur)
        SetControl32BitValue(c, valeur);
}

// Scrolls the body so that `valeur` pixels of its text lie above the view,
// within the scroll bar's range.
void DefileCorps(DialogPtr d, int32_t valeur)
{
    ExtendedTEHandle te = GetTEChampEdition(d, kItemCorps);
    ControlHandle c = sComposeur ? sComposeur->ascenseur : nullptr;
    if (!te || !c)
        return;
    // Brings the range up to date first, since the clamp below relies on it. It also sets the bar
    // back to the text's present position, which is why the new value is set again after the
    // scroll.
    SuitCorpsAscenseur(d);
    valeur = std::clamp<int32_t>(valeur, 0, GetControl32BitMaximum(c));
    const int32_t avant = (*te)->viewRect.top - (*te)->destRect.top;
    if (valeur == avant)
        return;
    GrafPtr port = nullptr;
    GetPort(&port);
    _SetPort(GetDialogPort(d));
    // The scroll takes a displacement of the text, not a position: going from 50 to 66 passes -16,
    // which moves the text up.
    ExtendedTEScroll(0, avant - valeur, te);
    _SetPort(port);
    SetControl32BitValue(c, valeur);
    InvalItem(d, kItemCorps);
}

// TrackControl calls this repeatedly while the button is held on an arrow or in the page area. It
// receives only the control, so the dialog comes from sComposeur.
void ActionAscenseurCorps(ControlHandle c, int16_t partie)
{
    if (!sComposeur || !sComposeur->dialogue)
        return;
    ExtendedTEHandle te = GetTEChampEdition(sComposeur->dialogue, kItemCorps);
    if (!te)
        return;
    // A page is the view less one arrow step, so 16 pixels of the former page stay in sight: a
    // view of 300 scrolls by 284. In a very low view it is still one arrow step.
    const int32_t page = std::max<int32_t>(kPixelsFlecheCorps,
                                           (*te)->viewRect.bottom - (*te)->viewRect.top - kPixelsFlecheCorps);
    int32_t pas = 0;
    switch (partie) {
    case kControlUpButtonPart: pas = -kPixelsFlecheCorps; break;
    case kControlDownButtonPart: pas = kPixelsFlecheCorps; break;
    case kControlPageUpPart: pas = -page; break;
    case kControlPageDownPart: pas = page; break;
    default: return;
    }
    DefileCorps(sComposeur->dialogue, GetControl32BitValue(c) + pas);
}

void CliqueAscenseurCorps(DialogPtr d, Point souris)
{
    ControlHandle c = sComposeur->ascenseur;
    if (!c)
        return;
    SuitCorpsAscenseur(d);
    if (TestControl(c, souris) == kControlIndicatorPart) {
        // Without an action procedure the thumb alone follows the mouse, and the text moves once
        // on release. The value is read as the argument, before DefileCorps lets
        // SuitCorpsAscenseur put the bar back to the old position.
        TrackControl(c, souris, nullptr);
        DefileCorps(d, GetControl32BitValue(c));
    } else {
        TrackControl(c, souris, ActionAscenseurCorps);
    }
}

// The wheel over the body or its scroll bar scrolls the body.
Boolean MoletteCorps(DialogPtr d, int16_t item, int32_t delta)
{
    // False leaves the wheel unhandled for other dialogs and items. The dialog is compared because
    // another one may be open over the composer.
    if (!sComposeur || d != sComposeur->dialogue || (item != kItemCorps && item != kItemAscenseurCorps))
        return false;
    ExtendedTEHandle te = GetTEChampEdition(d, kItemCorps);
    if (!te)
        return false;
    // A positive delta goes towards the top of the text: from 50 pixels, one notch gives 42.
    // DefileCorps holds the result within the range.
    DefileCorps(d, (*te)->viewRect.top - (*te)->destRect.top - delta * kPixelsCranMolette);
    return true;
}

// The body as it is, given the style everywhere.
void AppliqueStyleCorps(DialogPtr d, const StyleTexte &style)
{
    // A copy is taken first because setting the styled text replaces the very text being read. The
    // scroll bar is then refreshed, as a new font or size changes the text's height.
    const std::string texte = TexteChamp(d, kItemCorps);
    SetTexteStyleChampEdition(d, kItemCorps, texte.c_str(), &style);
    SuitCorpsAscenseur(d);
}

} // namespace

char *GetAdresseMail(void) { return sAdresse; }
Boolean GetCopieSoiMail(void) { return sCopieSoi; }
// Changes the value in memory only; EcritConfigInternet is what stores it.
void SetCopieSoiMail(Boolean copie) { sCopieSoi = copie ? 1 : 0; }

void LitConfigInternet(void)
{
    // Cleared first, so a file without the address key gives an empty address. The copy choice is
    // not reset and keeps its present value when its key is absent.
    sAdresse[0] = 0;
    LitBlocsFichierPrefs(kFichierInternet, kMotDebut, kMotFin,
                         [](const char *mot, void *) -> Boolean {
                             if (strcmp(mot, kMotMail) == 0)
                                 ReadCfgString(sAdresse, sizeof sAdresse);
                             else if (strcmp(mot, kMotCopie) == 0)
                                 sCopieSoi = ReadCfgShort() ? 1 : 0;
                             return true;
                         },
                         nullptr);
}

Boolean EcritConfigInternet(void)
{
    const char *dossier = GetDossierReglages();
    if (!dossier)
        return false;
    const std::string chemin = std::string(dossier) + kFichierInternet;
    // The lines as they are, but those of the two keys owned here.
    std::vector<std::string> lignes;
    // A file that cannot be opened gives no lines, and the whole block is then written at the end
    // as for a new file.
    if (FILE *f = fopen(chemin.c_str(), "r")) {
        char l[4096];
        while (fgets(l, sizeof l, f))
            lignes.push_back(l);
        fclose(f);
    }
    // Skips leading blanks and stops at the next blank or line end, so the indented line holding
    // EMail and its value gives "EMail", and an empty line gives an empty word.
    auto premierMot = [](const std::string &l) {
        size_t a = l.find_first_not_of(" \t");
        if (a == std::string::npos)
            return std::string();
        size_t b = l.find_first_of(" \t\r\n", a);
        return l.substr(a, b == std::string::npos ? std::string::npos : b - a);
    };
    char adresse[kTailleAdresseMail];
    // An address holding a quote or a control character would break the quoted value or its line,
    // so an empty one is written in its place.
    snprintf(adresse, sizeof adresse, "%s", AdresseSure(sAdresse) ? sAdresse : "");
    const std::string miens =
        std::string("\t") + kMotMail + " \"" + adresse + "\"\n\t" + kMotCopie + " " + (sCopieSoi ? "1" : "0") + "\n";
    std::string texte;
    bool dansBloc = false, ecrit = false;
    for (std::string l : lignes) {
        // A last line without its line feed gets one, or the block appended after it would run
        // into that line.
        if (!l.empty() && l.back() != '\n')
            l += '\n';
        const std::string m = premierMot(l);
        // The new pair of keys goes right after the first opening word, and the former ones are
        // dropped as the loop meets them further down in the block. Each other line of the block
        // is copied as it is.
        if (m == kMotDebut && !ecrit) {
            dansBloc = true;
            texte += l + miens;
            ecrit = true;
            continue;
        }
        if (m == kMotFin)
            dansBloc = false;
        // Only inside that block: lines beginning with the same words elsewhere belong to others
        // and stay.
        if (dansBloc && (m == kMotMail || m == kMotCopie))
            continue;
        texte += l;
    }
    if (!ecrit)
        texte += std::string(kMotDebut) + "\n" + miens + kMotFin + "\n";
    EcritureSure e;
    FILE *f = OuvreEcritureSure(&e, chemin.c_str());
    if (!f)
        return false;
    // A short write makes ok false. Once the file is open, the end must go through
    // TermineEcritureSure, which is told of the outcome and gives this function's answer.
    const bool ok = fwrite(texte.data(), 1, texte.size(), f) == texte.size();
    return TermineEcritureSure(&e, ok);
}

// Builds the picture from the program's own window ports instead of reading the screen, so other
// programs' windows are not in it. Gives 1 with the path, or 0 with an empty one; the buffer must
// hold kTailleCheminJoint bytes.
int16_t CaptureEcranAssistance(char *chemin)
{
    chemin[0] = 0;
    GDHandle g = GetMainDevice();
    if (!g)
        return 0;
    const Rect ecran = (*g)->gdRect;
    const int16_t l = (int16_t)(ecran.right - ecran.left), h = (int16_t)(ecran.bottom - ecran.top);
    if (l <= 0 || h <= 0)
        return 0;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    GrafPort *image = TeloCreatePortOffscreen(l, h, 32);
    if (!image)
        return 0;
    // The visible windows from the back to the front, each where it stands.
    std::vector<WindowPtr> fenetres;
    for (WindowPtr w = FrontWindow(); w; w = CarboniseGetNextWindow(w))
        if (CarboniseIsWindowVisible(w))
            fenetres.push_back(w);
    TeloSetPortOffscreen(image);
    Rect tout = {0, 0, h, l};
    EraseRect(&tout);
    // Counts down to 0 included, from the rearmost window to the front one, so that each covers
    // those behind it. The test comes before the decrement because size_t cannot go below zero.
    for (size_t i = fenetres.size(); i-- > 0;) {
        GrafPtr port = CarboniseGetWindowPort(fenetres[i]);
        Rect source;
        GetPortBounds(port, &source);
        // LocalToGlobal converts by the current port, so the window's port must be set for it, and
        // the image's port put back before the copy.
        _SetPort(port);
        Point origine = {source.top, source.left};
        LocalToGlobal(&origine);
        TeloSetPortOffscreen(image);
        // Global coordinates are brought back to the screen's own corner: a window at h = 200 on a
        // screen whose left edge is -1440 lands at 1640 in the image.
        Rect dest = {(int16_t)(origine.v - ecran.top), (int16_t)(origine.h - ecran.left),
                     (int16_t)(origine.v - ecran.top + source.bottom - source.top),
                     (int16_t)(origine.h - ecran.left + source.right - source.left)};
        CopyBits(GetPortBitMapForCopyBits(port), GetPortBitMapForCopyBits(image), &source, &dest, srcCopy, nullptr);
    }
    // In a folder of its own, which leaves with it (SupprimeCapture).
    const std::string dossier = DossierEnvoi();
    const std::string fichier = dossier + Horodatage("Screen_Capture", "png");
    // Writes the current port, which is the image here: the loop ends each step on it, and with no
    // visible window it was set before the loop. The port must therefore be closed only
    // afterwards.
    if (!dossier.empty())
        CvtCurrentPortToPngFile(fichier.c_str());
    TeloClosePortOffscreen(image);
    _SetPort(avant);
    // Success is judged by the file being there; without it the empty folder is removed.
    if (dossier.empty() || !FichierExiste(fichier.c_str())) {
        if (!dossier.empty())
            rmdir(dossier.c_str());
        return 0;
    }
    snprintf(chemin, kTailleCheminJoint, "%s", fichier.c_str());
    return 1;
}

// Gives 0 when the mail may leave, otherwise the item to correct, after one warning. The first
// failed check ends it, so the user meets one problem at a time. longueurCorps counts bytes, not
// characters.
int16_t VerifieMailAssistance(const char *adresse, const char *sujet, int32_t longueurCorps,
                              const char *fichierUtilisateur, Boolean avecNiveau, int16_t *niveau)
{
    if (avecNiveau && niveau && *niveau <= 0) {
        Avertissement(FrontWindow(), true, "%s", GetChaineApp(kChaineNiveau));
        *niveau = -1;
        return kItemNiveau;
    }
    if (TailleFichier(fichierUtilisateur) > kTailleMaxFichierUtilisateur) {
        std::string t = GetChaineAide(kAideTropGros);
        const size_t a = t.find("%d");
        // The number is put in by hand and the result shown through "%s", so the help text itself
        // never serves as a format.
        if (a != std::string::npos)
            t.replace(a, 2, "500");
        Avertissement(FrontWindow(), true, "%s", t.c_str());
        return kItemAjouteFichier;
    }
    if (!adresse || !*adresse) {
        Avertissement(FrontWindow(), true, "%s", GetChaineAide(kAideAdresse));
        return kItemAdresse;
    }
    if (!sujet || !*sujet) {
        Avertissement(FrontWindow(), true, "%s", GetChaineAide(kAideSujet));
        return kItemSujet;
    }
    if (longueurCorps < kLongueurMinCorps) {
        Avertissement(FrontWindow(), true, "%s", GetChaineAide(kAideCorps));
        return kItemCorps;
    }
    // An accepted address has at most kTailleAdresseMail - 2 characters, which is what lets the
    // composer copy it into sAdresse with its ending zero.
    if (strlen(sujet) > kTailleMaxSujet || strlen(adresse) >= kTailleAdresseMail - 1) {
        Avertissement(FrontWindow(), true, "String too long in header");
        return strlen(sujet) > kTailleMaxSujet ? kItemSujet : kItemAdresse;
    }
    const char *arobase = strchr(adresse, '@');
    if (!arobase || !strchr(adresse, '.') || strcasestr(adresse, kDomaineEditeur) || !AdresseSure(adresse)) {
        Avertissement(FrontWindow(), true, "%s", GetChaineAide(kAideAdresse));
        return kItemAdresse;
    }
    return 0;
}

Boolean EcritFichierLogs(const char *chemin)
{
    EcritureSure e;
    FILE *f = OuvreEcritureSure(&e, chemin);
    if (!f)
        return false;
    bool ok = fputs("LOGS ****** \n", f) >= 0;
    char noms[2][256];
    GetNomsFichiersLog(noms[0], noms[1]);
    const char *reglages = GetDossierReglages();
    // For each of the two logs, its full path on a line and then its contents. A log that cannot
    // be opened leaves just its path and is no failure.
    for (auto &nom : noms) {
        const std::string log = std::string(reglages ? reglages : "") + nom;
        ok = ok && fprintf(f, "%s\n", log.c_str()) >= 0;
        if (FILE *l = fopen(log.c_str(), "rb")) {
            char b[8192];
            size_t n;
            while (ok && (n = fread(b, 1, sizeof b, l)) > 0)
                ok = fwrite(b, 1, n, f) == n;
            fclose(l);
        }
    }
    return TermineEcritureSure(&e, ok);
}

Boolean EcritArchiveAssistance(const char *archive, const char joints[kNbJointsAssistance][kTailleCheminJoint],
                               const char *dossierExtra)
{
    zipFile z = zipOpen(archive, APPEND_STATUS_CREATE);
    if (!z)
        return false;
    bool ok = true;
    // Each filled slot goes in under its bare file name, without its folder. The first file that
    // fails ends the work, while the archive is still closed below.
    for (int s = 0; s < kNbJointsAssistance && ok; s++)
        if (joints[s][0])
            ok = EcritFichierZip(z, joints[s], NomDe(joints[s]).c_str(), nullptr, 0) == 0;
    if (ok && dossierExtra && *dossierExtra) {
        if (DIR *dir = opendir(dossierExtra)) {
            int n = 0;
            while (struct dirent *e = readdir(dir)) {
                // Stops after 20 files added. readdir gives no set order, so which ones of a
                // larger folder get in is not defined.
                if (n >= kMaxFichiersExtra || !ok)
                    break;
                // Passes over "." and ".." along with hidden files.
                if (e->d_name[0] == '.')
                    continue;
                std::string c = std::string(dossierExtra) + (dossierExtra[strlen(dossierExtra) - 1] == '/' ? "" : "/") +
                                e->d_name;
                struct stat s;
                // Folders, unreadable entries and files that are too large are passed over without
                // making the archive fail.
                if (stat(c.c_str(), &s) != 0 || !S_ISREG(s.st_mode) || s.st_size >= kTailleMaxFichierExtra)
                    continue;
                ok = EcritFichierZip(z, c.c_str(), e->d_name, nullptr, 0) == 0;
                n++;
            }
            closedir(dir);
        }
    }
    // Closing writes the archive's directory, without which it cannot be read, so a failure here
    // counts even when each file went in. It also runs after an earlier failure, to release the
    // handle.
    if (zipClose(z, nullptr) != ZIP_OK)
        ok = false;
    return ok;
}

// Runs the composer as a modal dialog and returns only after a successful send or a cancel. With
// modeJoints the mail carries one zip of the slots, the logs and dossierExtra; without it the mail
// has no attachment and the list's items are hidden. With dossierExtra the subject is hidden too
// and comes from the parameter.
void ComposeMailAssistance(Boolean joindreDocument, Boolean joindreCapture, const char *a, const char *sujet,
                           const char *corps, const char *dossierFichier, const char *nomFichier,
                           const char *dossierExtra, Boolean force, Boolean mailto, Boolean ajouteRapport,
                           Boolean modeJoints, Boolean verifieBase, char *ligneReponse, Boolean avecNiveau,
                           const char *texteProgramme)
{
    // A mailto: link carries only a recipient, a subject and a body, so the report and the
    // attachments are turned off.
    if (mailto) {
        ajouteRapport = false;
        modeJoints = false;
    }
    Composeur etat;
    memset(&etat, 0, sizeof etat);
    // The memset leaves 0 here, which is a real slot; -1 is what means no selection.
    etat.selection = -1;
    // Taken before the dialog opens, so the composer does not hide what the user wants to show.
    CaptureEcranAssistance(etat.capture);
    Composeur *precedent = sComposeur;
    sComposeur = &etat;

    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueMailAssistance, 2, true, false, true, &contexte);
    if (!d) {
        sComposeur = precedent;
        if (etat.capture[0])
            SupprimeCapture(etat.capture);
        return;
    }
    snprintf(contexte.pageAide, sizeof contexte.pageAide, "%s", kPageAideAssistance);
    contexte.aPageAide = 1;
    SetDialogDefaultItem(d, kItemEnvoyer);
    SetDialogCancelItem(d, kItemAnnulerMail);
    // Comes before the fields and the check box are filled, since it sets both sAdresse and
    // sCopieSoi.
    LitConfigInternet();
    CreeChampEdition(d, kItemAdresse, nullptr, nullptr, false, true, false, kTailleAdresseMail, 0);
    SetTexteChampEdition(d, kItemAdresse, sAdresse);
    CreeChampEdition(d, kItemSujet, nullptr, nullptr, false, true, false, kLongueurMaxChamp, 0);
    SetTexteChampEdition(d, kItemSujet, sujet ? sujet : "");
    CreeChampEdition(d, kItemCorps, nullptr, nullptr, false, true, false, kLongueurMaxChamp, 0);
    if (!sStyleCorpsChoisi) {
        // The field's own style until the user chooses one.
        char vide[512];
        // Only the style is wanted; the text of the still empty field goes into a buffer that is
        // not used afterwards.
        LitTexteChampEdition(d, kItemCorps, vide, sizeof vide, &sStyleCorps);
    }
    etat.dialogue = d;
    etat.ascenseur = CreeControleStandard(d, kItemAscenseurCorps, 0, 0, 0);
    if (sStyleCorpsChoisi)
        SetTexteStyleChampEdition(d, kItemCorps, corps ? corps : "", &sStyleCorps);
    else
        SetTexteChampEdition(d, kItemCorps, corps ? corps : "");
    SelectTexteChampEdition(d, kItemCorps);
    SuitCorpsAscenseur(d);
    InstalleMoletteDialogue(d, MoletteCorps);
    DefAfficheItem(d, kItemListeJoints, DessineListeJoints);
    const Boolean documentPossible = DocumentAvecDossier() != nullptr;
    if (modeJoints) {
        if (joindreDocument && documentPossible) {
            SDoc *doc = DocumentAvecDossier();
            CopieChemin(etat.joints[0], std::string(doc->cheminDossier) + doc->titre);
        }
        if (joindreCapture && etat.capture[0])
            snprintf(etat.joints[1], kTailleCheminJoint, "%s", etat.capture);
        if (dossierExtra) {
            const int16_t caches[] = {kItemSujet, kItemCopieSoi, kItemJoindreDocument, kItemJoindreCapture, 15};
            for (int16_t i : caches)
                HideDItem(d, i);
            sCopieSoi = 0;
            SetTexteItem(d, kItemExplication, GetChaineApp(kChaineExplicationExtra));
        }
    } else {
        const int16_t caches[] = {kItemAjouteFichier, kItemListeJoints, kItemRetireJoint, kItemJoindreDocument,
                                  kItemJoindreCapture};
        for (int16_t i : caches)
            HideDItem(d, i);
    }
    if (!dossierExtra)
        TeloSetValBouton(d, kItemCopieSoi, sCopieSoi ? 1 : 0);
    // A slash is added only when the folder lacks one: "/a" and "b" give "/a/b". In slot 3 the
    // file falls under the size check made for the user's own file.
    if (dossierFichier && nomFichier)
        snprintf(etat.joints[3], kTailleCheminJoint, "%s%s%s", dossierFichier,
                 *dossierFichier && dossierFichier[strlen(dossierFichier) - 1] != '/' ? "/" : "", nomFichier);
    if (avecNiveau)
        DefAfficheItem(d, kItemNiveau, DessineNiveau);
    else
        HideDItem(d, kItemNiveau);
    MetAJourJoints(d, documentPossible);
    // Typing starts where something is most likely missing: the address when none is stored, else
    // the subject, or the body when the subject is hidden.
    if (!sAdresse[0])
        ActiveChampEdition(d, kItemAdresse);
    else
        ActiveChampEdition(d, dossierExtra ? kItemCorps : kItemSujet);

    int16_t item = kItemAucun;
    Point souris = {0, 0};
    EventRecord evenement;
    uint32_t dernierClic = 0;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        // Typing may have scrolled the body or changed its height.
        SuitCorpsAscenseur(d);
        if (item == kItemAnnulerMail)
            break;
        // A Return typed in a one-line field arrives as a line end in its text. It is taken out
        // and serves to move on, from the address to the subject (or the body when the subject is
        // hidden) and from the subject to the body.
        if ((item == kItemAdresse || item == kItemSujet) && RetireFinsLigne(d, item)) {
            ActiveChampEdition(d, item == kItemAdresse && !dossierExtra ? kItemSujet : kItemCorps);
            continue;
        }
        switch (item) {
        case kItemAjouteFichier: {
            char chemin[kTailleCheminJoint] = "";
            if (DialogueOuvrirFichier(chemin, sizeof chemin, "", "", 0))
                Choisit(d, 3, chemin, documentPossible);
            break;
        }
        case kItemListeJoints: {
            const int16_t s = SlotSous(d, souris);
            // A second click within 30 ticks, half a second, on the row already selected opens the
            // attachment. It is worked out before the selection changes, or a first click on a new
            // row could count as the second.
            const bool double_ = evenement.when - dernierClic < 30 && s >= 0 && s == etat.selection;
            dernierClic = evenement.when;
            etat.selection = s;
            MetAJourJoints(d, documentPossible);
            if (double_)
                TeloOpenDocument(etat.joints[s]);
            break;
        }
        case kItemAscenseurCorps:
            CliqueAscenseurCorps(d, souris);
            break;
        case kItemStyleCorps: {
            // The text-editing dialog on the body's style, which then
            // dresses the whole body.
            StyleTexte style = sStyleCorps;
            // The dialog works on a copy, so cancelling it leaves sStyleCorps as it was.
            const Boolean choisi = EditeTexteDialogue(nullptr, nullptr, &style, nullptr, nullptr, 0, false, true,
                                                      true, true, true, nullptr, true, -1, "ffffff");
            // That dialog leaves the wheel to no one when it closes.
            InstalleMoletteDialogue(d, MoletteCorps);
            if (choisi) {
                sStyleCorps = style;
                sStyleCorpsChoisi = 1;
                AppliqueStyleCorps(d, style);
            }
            break;
        }
        case kItemCopieSoi:
            sCopieSoi = !sCopieSoi;
            TeloSetValBouton(d, kItemCopieSoi, sCopieSoi ? 1 : 0);
            break;
        case kItemRetireJoint:
            if (etat.selection >= 0)
                etat.joints[etat.selection][0] = 0;
            etat.selection = -1;
            MetAJourJoints(d, documentPossible);
            break;
        case kItemJoindreDocument:
            if (SDoc *doc = DocumentAvecDossier()) {
                // The file on disk is what gets attached, so unsaved changes would be missing from
                // it. The path is built after the save, from the folder and title as they then
                // stand.
                if (doc->modifie && AlerteQuestion(FrontWindow(), true, GetChaineApp(kChaineEnregistrer)))
                    SauveDocumentParType(doc, false, false, doc->typeDocument, 0, true, 0, false, nullptr, true);
                char c[kTailleCheminJoint];
                if (CopieChemin(c, std::string(doc->cheminDossier) + doc->titre))
                    Choisit(d, 0, c, documentPossible);
            }
            break;
        case kItemJoindreCapture:
            if (etat.capture[0])
                Choisit(d, 1, etat.capture, documentPossible);
            break;
        case kItemNiveau:
            if (avecNiveau) {
                const int16_t choix = PopupMenuRessource(kListeNiveaux, etat.niveau);
                // Closing the menu without a choice keeps the former level.
                if (choix > 0)
                    etat.niveau = choix;
                InvalItem(d, kItemNiveau);
            }
            break;
        default:
            break;
        }
        if (item != kItemEnvoyer)
            continue;

        // Send.
        char adresse[kTailleAdresseMail * 2];
        // The buffer is twice the permitted size, so an address that is too long reaches the check
        // and is refused instead of being cut short unnoticed.
        LitTexteBrutChampEdition(d, kItemAdresse, adresse, sizeof adresse);
        std::string objet = dossierExtra ? std::string(sujet ? sujet : "") : TexteChamp(d, kItemSujet);
        const std::string texte = TexteChamp(d, kItemCorps);
        const int16_t refus = VerifieMailAssistance(adresse, objet.c_str(), (int32_t)texte.size(), etat.joints[3],
                                                    avecNiveau, &etat.niveau);
        if (refus) {
            if (refus == kItemNiveau)
                InvalItem(d, kItemNiveau);
            else if (refus == kItemAdresse || refus == kItemSujet || refus == kItemCorps) {
                ActiveChampEdition(d, refus);
                SelectTexteChampEdition(d, refus);
            }
            continue;
        }
        memcpy(sAdresse, adresse, strlen(adresse) + 1); // shorter than the buffer: checked above
        // Added after the length check. The subject is read afresh at each attempt, so a retry
        // does not pile up suffixes: "Crash" at level 3 is always sent as "Crash[Level 3]".
        if (avecNiveau)
            objet += "[Level " + std::to_string(etat.niveau) + "]";
        ExtendedTEHandle champ = GetTEChampEdition(d, kItemCorps);
        int32_t resultat;
        if (!modeJoints) {
            resultat = EnvoieMail(sAdresse, a ? a : "", objet.c_str(), champ, "", "", sCopieSoi, force, mailto,
                                  ajouteRapport, verifieBase, true, ligneReponse, texteProgramme);
        } else {
            const std::string dossier = DossierEnvoi();
            const std::string logs = dossier + "logs.txt";
            const std::string nomArchive = Horodatage("archive", "zip");
            const std::string archive = dossier + nomArchive;
            bool pret = !dossier.empty() && EcritFichierLogs(logs.c_str());
            // Slot 2 must be filled before the archive is made, since EcritArchiveAssistance takes
            // its files from the slots. It is emptied after the send, so the logs never stay in
            // the visible list.
            if (pret)
                snprintf(etat.joints[2], kTailleCheminJoint, "%s", logs.c_str());
            pret = pret && EcritArchiveAssistance(archive.c_str(), etat.joints, dossierExtra);
            if (!pret) {
                Collapse("Error creating zip archive");
                resultat = 1;
            } else {
                resultat = EnvoieMail(sAdresse, a ? a : "", objet.c_str(), champ, dossier.c_str(), nomArchive.c_str(),
                                      sCopieSoi, force, mailto, ajouteRapport, verifieBase, true, ligneReponse,
                                      texteProgramme);
            }
            // Only once EnvoieMail has returned, as it is given the archive by path. Both files go
            // before rmdir, and this runs after a failure too; the next attempt makes a new
            // folder.
            SupprimeFichier(archive.c_str());
            SupprimeFichier(logs.c_str());
            etat.joints[2][0] = 0;
            if (!dossier.empty())
                rmdir(dossier.c_str());
        }
        if (resultat == 0)
            break;
        // A post that got no reply says so; the dialog keeps what was typed.
        if (resultat == kCGISansReponse)
            Avertissement(FrontWindow(), true, "%s", GetChaineAide(kAideSansReponse));
    }
    // Reached after a cancel as well, so the copy choice is stored either way, while the address
    // is a new one only if it passed the checks.
    EcritConfigInternet();
    RetireMoletteDialogue();
    DisposeChampsEdition(d);
    FermeDialogue(&contexte);
    // Put back only once the dialog is closed, because its drawing procedures read sComposeur. The
    // capture goes last, when no slot can need it any more.
    sComposeur = precedent;
    if (etat.capture[0])
        SupprimeCapture(etat.capture);
}

void OuvreMailAssistance(Boolean drapeau, const char *texteProgramme)
{
    // The one flag attaches both the document and the capture. The recipient is left null and sent
    // as an empty string, for which EnvoieMailCGI has its own default; attachments and the report
    // are on, and no level is asked.
    ComposeMailAssistance(drapeau, drapeau, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, false, true,
                          true, false, nullptr, false, texteProgramme ? texteProgramme : "");
}
