// Dialog 1071: the options of an audio export and, once it runs, its
// progress window.
#include "BreDialogueExportAudio.h"

#include "Appearance.h"
#include "BreRapports.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreDriverSortie.h"
#include "BreEcrivainsAudio.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreMP3.h"
#include "BreMenusPopup.h"
#include "BrePotard.h"
#include "BrePreferences.h"
#include "BreRenduAudio.h"
#include "BreRessources.h"
#include "BREPOBJ.h"
#include "ConfigNumerique.h"
#include "Menus.h"
#include "MenuItems.h"
#include "Portees.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "WindowTracking.h"
#include "CopyBits.h"
#include "Shapes.h"
#include "Windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {

// Several of these lists are used twice, as a pop-up menu and as the source of the label drawn on
// the closed item, so a row must mean the same thing in both uses.
enum {
    kMenuAutresFormats = 136,
    kListeFrequences = 108,
    kListeCanaux = 1147,
    kListeBits = 1178,
    kListeQualites = 6207,
    kListeTags = 6206,
    kChaineInviteExport = 368,
    kLargeurDialogue = 460,
    kHauteurDialogue = 482,
    // Without the MP3 rows the buttons move up 80 and the blank the MP3
    // layouts keep below them goes too.
    kReductionSansTags = 148
};

// The question when the chosen folder's disk holds less than the file
// needs: sizes in MiB.
const char kQuestionDisque[] = "The file needs about %.1f MB but the disk of \"%s\" has only %.1f MB free. "
                               "Export there anyway?";

// One dialog at a time: a null `dialogue` means closed, and the context is only handed out while
// it is open. `type` may be -1 until the user picks a format in the file selector.
struct EtatDialogue {
    DialogPtr dialogue;
    ContexteDialogue contexte;
    int16_t dernierItem;
    int16_t type;
};
EtatDialogue sDialogue = {};

// The item of menu 136 that names each audio type.
int16_t ItemMenuType(int16_t type)
{
    // Zero means no menu item, as for type -1; the window title then gets no format name.
    switch (type) {
    case kTypeExportAiff: return 15;
    case kTypeExportWav: return 14;
    case kTypeExportSnd: return 17;
    case kTypeExportBrut: return 13;
    case kTypeExportMP3: return 16;
    case kTypeExportOgg: return 18;
    default: return 0;
    }
}

void DessineLibelle(DialogPtr d, int16_t item, const char *texte)
{
    if (!d)
        return;
    Rect r;
    GetRectItem(d, item, &r);
    // The caller's port is saved and put back, since these drawers can run in the middle of other
    // drawing.
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    ThemeButtonDrawInfo etat = {};
    // An item greyed by ActiveItem, as when the render starts, is drawn with a dimmed button and
    // text.
    etat.state = EstItemActif(d, item) ? kThemeStateActive : kThemeStateInactive;
    DrawThemeButton(&r, kThemePopupButton, &etat, nullptr, nullptr, nullptr, nullptr);
    Rect t = r;
    // Keeps the centred text clear of the arrow at the right end of the pop-up button.
    t.right = (int16_t)(t.right - 16);
    DrawThemeTextBoxUTF8(texte ? texte : "", kThemeSmallSystemFont, etat.state, false, &t, teJustCenter, srcOr);
    _SetPort(avant);
}

// These adapters give the public drawers the signature DefAfficheItem expects, with a WindowRecord
// in place of a DialogPtr.
void ProcFrequence(WindowRecord *w, int16_t item) { DessineItemFrequence((DialogPtr)w, item); }
void ProcBits(WindowRecord *w, int16_t item) { DessineItemBits((DialogPtr)w, item); }
void ProcCanaux(WindowRecord *w, int16_t item) { DessineItemCanaux((DialogPtr)w, item); }
void ProcQualite(WindowRecord *w, int16_t item) { DessineItemQualite((DialogPtr)w, item); }
void ProcTag(WindowRecord *w, int16_t item) { DessineItemTagID3((DialogPtr)w, item); }

// Draws only the frame. The fill comes from the progress callback, which stays two pixels inside
// this rectangle, so the two don't overwrite each other.
void ProcBarre(WindowRecord *w, int16_t item)
{
    DialogPtr d = (DialogPtr)w;
    Rect r;
    GetRectItem(d, item, &r);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    _FrameRect(&r);
    _SetPort(avant);
}

// One sung staff is enough; a null score or one without staves gives false. The answer decides
// whether the MP3 layout keeps room for the lyrics boxes.
Boolean SportChantee(PartitionHdl partition)
{
    if (!partition)
        return false;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if (PorteeHdl p = GetPortee(partition, i))
            if (IsPorteeChantee(p))
                return true;
    return false;
}

int32_t LitMs(DialogPtr d, int16_t item, int32_t max)
{
    char texte[256] = {0};
    GetTexteItem(d, item, texte);
    // Text without leading digits reads as 0, and negative numbers also become 0. With a maximum
    // of 100000, "250000" gives 100000 and "12abc" gives 12.
    const long v = strtol(texte, nullptr, 10);
    return v < 0 ? 0 : v > max ? max : (int32_t)v;
}

// The size of the file an export of `octets` rendered bytes writes in the
// chosen format: the rendered bytes themselves for the uncompressed
// formats, the duration at the quality's nominal bit rate for MP3 and Ogg.
uint32_t TailleFichierPrevue(int16_t type, uint32_t octets)
{
    if (type != kTypeExportMP3 && type != kTypeExportOgg)
        return octets;
    // Rendered bytes divided by bytes per second give the duration, and 1 kbit/s is 125 bytes per
    // second. At 44100 Hz, stereo, 16 bits, a second takes 176400 bytes, so 1764000 bytes last 10
    // s; at a nominal rate of 128 that makes 1764000 * 128 * 125 / 176400 = 160000 bytes.
    const int64_t hz = (int64_t)UnpackSampleRate(GetSampleRateSortie(nullptr));
    const int64_t parSeconde = hz * GetNbCanauxSortie(nullptr) * (GetNbBitsSortie(nullptr) / 8);
    DescripteurCodec codec;
    // With no usable output format or no codec description, the rendered size stands in as the
    // estimate, which also avoids dividing by zero.
    if (parSeconde <= 0 || !GetDescripteurCodec(type, (int16_t)GetQualiteExportCourante(), (uint32_t)hz,
                                                (int16_t)GetNbBitsSortie(nullptr),
                                                (int16_t)GetNbCanauxSortie(nullptr), &codec))
        return octets;
    const int64_t taille = (int64_t)octets * codec.debitNominal * 125 / parSeconde;
    // The result is capped rather than wrapped, so a huge export can't look small.
    return taille > 0xFFFFFFFF ? 0xFFFFFFFFu : (uint32_t)taille;
}

void AfficheTaillePrevue(DialogPtr d, uint32_t octets)
{
    char texte[32];
    FormateTailleExport(TailleFichierPrevue(sDialogue.type, octets), texte, sizeof texte);
    SetTexteItem(d, kItemExportPrevus, texte);
}

// Reads the number items into the settings and shows the planned size.
void ActualiseTaille(SDoc *doc, DialogPtr d, ReglagesExportAudio *r)
{
    // The limits are applied here, so the size calculation and the preferences saved on OK work
    // from clamped values.
    r->msAvant = LitMs(d, kItemExportAvant, kMaxMsExport);
    r->msApres = LitMs(d, kItemExportApres, kMaxMsExport);
    r->mesuresDecompte = (int16_t)LitMs(d, kItemExportDecompte, 99);
    const uint32_t octets = (uint32_t)CalculeTailleExport(doc ? doc->partitionCourante : nullptr, r->mesuresDecompte,
                                                          r->msAvant, r->msApres);
    // What is stored is the size of the rendered bytes, not of the file. AfficheTaillePrevue and
    // ChoisitFichier each convert it for the format in use at that moment, so storing a converted
    // size would apply the compression twice.
    SetTaillePrevueExport(octets);
    AfficheTaillePrevue(d, octets);
}

void ChoisitFrequence(void)
{
    static const uint32_t kHz[5] = {11025, 22050, 44100, 48000, 96000};
    // The table follows the rows of the menu: row 3 gives 44100. A result outside 1 to 5 leaves
    // the rate as it was.
    const int16_t choix = PopupMenuRessource(kListeFrequences, GetItemFrequence(gConfigNumerique.SampleRate));
    if (choix >= 1 && choix <= 5)
        gConfigNumerique.SampleRate = PackSampleRate(kHz[choix - 1]);
}

void ChoisitBits(void)
{
    // Row 1 is 8 bits and row 2 is 16; a current depth other than 8 is shown as 16.
    const int16_t choix = PopupMenuRessource(kListeBits, gConfigNumerique.NbBits == 8 ? 1 : 2);
    if (choix == 1 || choix == 2)
        gConfigNumerique.NbBits = choix == 1 ? 8 : 16;
}

void ChoisitCanaux(void)
{
    // Mask indexes start at 0 and menu rows at 1, hence the +1 here and the -1 when the choice is
    // stored.
    const int16_t choix = PopupMenuRessource(kListeCanaux, (int16_t)(GetIndexMasqueHautParleurs(gConfigNumerique.SpeakerMask) + 1));
    if (choix == 1 || choix == 2) {
        gConfigNumerique.SpeakerMask = GetMasqueHautParleurs((int16_t)(choix - 1));
        // Must come after the new mask is stored, since it works on the configuration that holds
        // it.
        CompteCanauxMasque(&gConfigNumerique);
    }
}

Boolean Existe(const char *chemin)
{
    struct stat e;
    return stat(chemin, &e) == 0;
}

// OK: the file, the question about an existing file under the forced name
// and the disk space. False to go back to the options.
Boolean ChoisitFichier(SDoc *doc, int16_t type, const char *nomDonne, char *nom, size_t taille)
{
    // A name supplied by the caller skips the selector, the replace question and the disk check.
    if (nomDonne) {
        snprintf(nom, taille, "%s", nomDonne);
        return true;
    }
    char propose[kLongueurCheminMax + 1];
    snprintf(propose, sizeof propose, "%s", doc && doc->titre[0] ? doc->titre : "Export");
    // Type -1 leaves the format to the selector. The choice is kept in the dialog state because
    // the size estimate reads it there, both below and when the size is next displayed.
    if (type == -1) {
        const int16_t choisi = DialogueExportAudio(propose, sizeof propose);
        if (choisi < 0)
            return false;
        sDialogue.type = choisi;
    } else {
        // The extension is set before the selector opens, so the user sees the real name, and
        // again on the result, since another one may have been typed.
        ChangeExtensionType(propose, type);
        if (!DialogueEnregistrerSous(propose, sizeof propose, TELO_FOURCC('D', 'I', 'G', 'I'), kChaineInviteExport))
            return false;
        char force[kLongueurCheminMax + 1];
        snprintf(force, sizeof force, "%s", propose);
        ChangeExtensionType(force, type);
        // The selector only knew the name as typed: a file under the
        // longer one is replaced only when the user says so.
        if (strcmp(force, propose) != 0 && Existe(force)) {
            const char *barre = strrchr(force, '/');
            char question[kLongueurCheminMax + 96];
            snprintf(question, sizeof question, "\"%s\" already exists. Do you want to replace it?",
                     barre ? barre + 1 : force);
            if (!RapportQuestion(true, question))
                return false;
        }
        // From here on `propose` is the path that will be written, with its final extension.
        snprintf(propose, sizeof propose, "%s", force);
    }
    // The free space of the chosen folder's disk, in MiB.
    char dossier[kLongueurCheminMax + 1];
    snprintf(dossier, sizeof dossier, "%s", propose);
    // Cuts the path down to its folder: "/a/b.wav" gives "/a". The slash is kept when it is the
    // first character, so "/b.wav" gives "/" and not an empty string; a path without a slash means
    // the current folder.
    char *barre = strrchr(dossier, '/');
    if (barre)
        barre[barre == dossier ? 1 : 0] = 0;
    else
        strcpy(dossier, ".");
    struct statvfs vfs;
    const int16_t format = type == -1 ? sDialogue.type : type;
    const uint64_t besoin = TailleFichierPrevue(format, GetTaillePrevueExport());
    // If statvfs fails, the question is skipped and the export goes on. The cast makes the product
    // of blocks and block size a 64-bit one.
    if (statvfs(dossier, &vfs) == 0 && (uint64_t)vfs.f_bavail * vfs.f_frsize < besoin) {
        char question[kLongueurCheminMax + 200];
        // For the root folder nothing follows the slash, so the whole path is shown in the
        // question.
        const char *nomDossier = strrchr(dossier, '/');
        snprintf(question, sizeof question, kQuestionDisque, (double)besoin / 1048576.0,
                 nomDossier && nomDossier[1] ? nomDossier + 1 : dossier,
                 (double)((uint64_t)vfs.f_bavail * vfs.f_frsize) / 1048576.0);
        if (!RapportQuestion(true, question))
            return false;
    }
    // A path that does not fit the caller's buffer is refused rather than cut, as a shortened path
    // would name another file. This test is also what makes the strcpy below fit.
    if (strlen(propose) >= taille)
        return false;
    strcpy(nom, propose);
    return true;
}

} // namespace

void FormateTailleExport(uint32_t octets, char *texte, size_t taille)
{
    snprintf(texte, taille, "%ld.%ld", (long)(octets / 1024), (long)((octets % 1024) / 100));
}

int16_t GetDernierItemExport(void) { return sDialogue.dernierItem; }
void SetDernierItemExport(int16_t item) { sDialogue.dernierItem = item; }
DialogPtr GetDialogueExportAudio(void) { return sDialogue.dialogue; }
// Null when closed, so that a caller can't run the dialog loop on the context of a window that is
// gone.
ContexteDialogue *GetContexteExportAudio(void) { return sDialogue.dialogue ? &sDialogue.contexte : nullptr; }

void DessineItemFrequence(DialogPtr d, int16_t item)
{
    DessineLibelle(d, item, GetIndChaineUTF(kListeFrequences, GetItemFrequence(gConfigNumerique.SampleRate)));
}

void DessineItemBits(DialogPtr d, int16_t item)
{
    char texte[16];
    snprintf(texte, sizeof texte, "%d", (int)GetNbBitsSortie(nullptr));
    DessineLibelle(d, item, texte);
}

void DessineItemCanaux(DialogPtr d, int16_t item)
{
    DessineLibelle(d, item,
                   GetIndChaineUTF(kListeCanaux, (int16_t)(GetIndexMasqueHautParleurs(gConfigNumerique.SpeakerMask) + 1)));
}

void DessineItemQualite(DialogPtr d, int16_t item)
{
    DessineLibelle(d, item, GetIndChaineUTF(kListeQualites, (int16_t)(GetQualiteExportCourante() + 1)));
}

void DessineItemTagID3(DialogPtr d, int16_t item)
{
    // The preference starts at -1 and list rows at 1, so -1 shows row 1 and 0 shows row 2. The
    // menu code in ChoisitOptionsExport applies the reverse, row - 2.
    DessineLibelle(d, item, GetIndChaineUTF(kListeTags, (int16_t)(Prefs.id3Data + 2)));
}

DialogPtr OuvreDialogueExportAudio(SDoc *doc, int16_t type, const ReglagesExportAudio *r, uint32_t prevus)
{
    // The state holds a single dialog, so one still open must be closed before its context is
    // overwritten.
    FermeDialogueExportAudio();
    DialogPtr d = OuvreDialogue(kDialogueExportAudio, 3, false, false, true, &sDialogue.contexte);
    if (!d)
        return nullptr;
    sDialogue.dialogue = d;
    sDialogue.dernierItem = 0;
    sDialogue.type = type;
    SetDialogCancelItem(d, kItemExportAnnuler);
    char titre[512];
    GetWTitle(d, titre);
    size_t n = strlen(titre);
    // snprintf returns the length it would have needed, so `n` can pass the end of the buffer
    // after a long title. The test before the format name is appended relies on that.
    if (doc && doc->titre[0])
        n += (size_t)snprintf(titre + n, sizeof titre - n, " %s", doc->titre);
    if (const int16_t item = ItemMenuType(type)) {
        // The menu bar's copy, else the resource (no menu bar installed).
        MenuHandle menu = GetMHandle(kMenuAutresFormats);
        // Remembers who owns the menu: a copy loaded here is disposed of after use, while the menu
        // bar's own menu must be left alone.
        const Boolean propre = menu == nullptr;
        if (propre)
            menu = _GetMenu(kMenuAutresFormats);
        if (menu) {
            char nomType[256] = {0};
            GetItem(menu, item, nomType);
            if (n < sizeof titre)
                snprintf(titre + n, sizeof titre - n, " - %s", nomType);
            if (propre)
                DisposeMenu(menu);
        }
    }
    SetWTitle(d, titre);
    const Boolean mp3 = type == kTypeExportMP3;
    MontreListeItemsVar(d, mp3, kItemExportTagTexte, kItemExportParolesBrutes, kItemExportParolesSynchro, -1);
    int16_t hauteur = kHauteurDialogue;
    if (mp3) {
        DefAfficheItem(d, kItemExportTag, ProcTag);
        // The MP3 layout has no sample rate, depth or channel choice, so those pop-ups and their
        // neighbouring items are hidden.
        MontreListeItemsVar(d, 0, 3, 4, 6, 7, 9, 10, -1);
        DefAfficheItem(d, kItemExportQualite, ProcQualite);
        const Boolean chantee = doc && SportChantee(doc->partitionCourante);
        if (chantee) {
            // A sung score keeps the rows of the two lyrics boxes and the window is 482 - 60 = 422
            // high. Otherwise the boxes go, the items below move up and the height is 382.
            hauteur = (int16_t)(hauteur - 60);
        } else {
            MontreListeItemsVar(d, 0, kItemExportParolesBrutes, kItemExportParolesSynchro, -1);
            hauteur = (int16_t)(hauteur - 100);
            DecaleItem(d, kItemExportMontreFichier, 0, -40);
            DecaleItem(d, kItemExportOK, 0, -32);
            DecaleItem(d, kItemExportAnnuler, 0, -32);
        }
        if (Prefs.id3Data < 0)
            MontreListeItemsVar(d, 0, kItemExportParolesBrutes, kItemExportParolesSynchro, -1);
    } else {
        MontreItem(d, kItemExportTag, 0);
        DefAfficheItem(d, kItemExportFrequence, ProcFrequence);
        DefAfficheItem(d, kItemExportBits, ProcBits);
        DefAfficheItem(d, kItemExportCanaux, ProcCanaux);
        // 482 - 148 = 334 for the formats without tag rows.
        hauteur = (int16_t)(hauteur - kReductionSansTags);
        // The bar and its size texts take the place of the tag rows.
        DecaleListeItemsVar(d, 0, -50, kItemExportBarre, kItemExportFaits, kItemExportPrevus, 14, -1);
        DecaleListeItemsVar(d, 0, -80, kItemExportMontreFichier, kItemExportOK, kItemExportAnnuler, -1);
        if (type == kTypeExportOgg)
            DefAfficheItem(d, kItemExportQualite, ProcQualite);
        else
            MontreListeItemsVar(d, 0, kItemExportQualite, 15, -1);
    }
    DefAfficheItem(d, kItemExportBarre, ProcBarre);
    // Three states: negative hides the box, 0 shows it unticked, and a positive value shows it
    // ticked.
    MontreItem(d, kItemExportStricte, r->tailleStricte >= 0);
    SetValeurItem(d, kItemExportStricte, r->tailleStricte > 0);
    SetValeurItem(d, kItemExportNormalise, r->normalise != 0);
    SetLongItem(d, kItemExportAvant, r->msAvant);
    SetLongItem(d, kItemExportApres, r->msApres);
    SetNombreItem(d, kItemExportDecompte, r->mesuresDecompte);
    // A negative volume means there is none to set, so the slider is hidden instead of being
    // installed.
    if (r->volume >= 0)
        InstallePotardItem(d, kItemExportVolume, r->volume);
    else
        MontreItem(d, kItemExportVolume, 0);
    AfficheTaillePrevue(d, prevus);
    SetTexteItem(d, kItemExportFaits, "");
    SetValeurItem(d, kItemExportMontreFichier, Prefs.ShowResultFile != 0);
    // Gives the disk check a size to work from; ActualiseTaille replaces it on each pass of the
    // options loop.
    SetTaillePrevueExport(prevus);
    // The window is sized and shown only once its items are placed, so the intermediate layouts
    // never appear.
    SizeWindow(d, kLargeurDialogue, hauteur, true);
    _ShowWindow(d);
    DrawDialog(d);
    return d;
}

void PrepareBoutonStop(void)
{
    DialogPtr d = sDialogue.dialogue;
    if (!d)
        return;
    _ShowWindow(d);
    SelectWindow(d);
    SetTexteItem(d, kItemExportAnnuler, "Stop!");
    MontreItem(d, kItemExportOK, 0);
    // Clears an item left from before the render, which ProgressionDialogue would otherwise take
    // for a press on Stop.
    sDialogue.dernierItem = 0;
    DrawDialog(d);
}

void FermeDialogueExportAudio(void)
{
    if (!sDialogue.dialogue)
        return;
    // The context must be released while the state still describes the window. The null pointer
    // set afterwards is how the progress callbacks learn that the dialog has gone.
    FermeDialogue(&sDialogue.contexte);
    sDialogue.dialogue = nullptr;
    sDialogue.dernierItem = 0;
}

Boolean ChoisitOptionsExport(SDoc *doc, int16_t type, ReglagesExportAudio *r, const char *nomDonne, char *nom,
                             size_t taille)
{
    DialogPtr d = sDialogue.dialogue;
    if (!d || !nom || taille == 0)
        return false;
    // The name is empty from the start, so a cancel before any file is chosen leaves no stale path
    // in the caller's buffer.
    nom[0] = 0;
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    Boolean ok = false;
    for (;;) {
        // Run before each wait, so the planned size follows both the numbers typed and the format
        // or quality just chosen.
        ActualiseTaille(doc, d, r);
        BoucleDialogueModale(&sDialogue.contexte, &item, &souris, &evenement);
        if (item == kItemExportOK) {
            if (ChoisitFichier(doc, type, nomDonne, nom, taille)) {
                ok = true;
                break;
            }
            // A refused question or a cancelled selector is not the end of the dialog: it is
            // redrawn and the user is back at the options.
            DrawDialog(d);
            continue;
        }
        if (item == kItemExportAnnuler)
            break;
        switch (item) {
        case kItemExportFrequence: ChoisitFrequence(); RedessineItem(d, item); break;
        case kItemExportBits: ChoisitBits(); RedessineItem(d, item); break;
        case kItemExportCanaux: ChoisitCanaux(); RedessineItem(d, item); break;
        case kItemExportVolume: {
            const int16_t v = GetShortPotard(d, kItemExportVolume);
            r->volume = v;
            // The new volume reaches the document as soon as the slider moves, without waiting for
            // OK.
            SetVolumeMaitreDocument(doc, v);
            break;
        }
        case kItemExportQualite: {
            const int16_t choix = PopupMenuRessource(kListeQualites, (int16_t)(GetQualiteExportCourante() + 1));
            if (choix >= 1 && choix <= 5) {
                // The quality goes to two places: the current setting, which the size estimate
                // reads, and the caller's record.
                SetQualiteExportCourante((uint32_t)(choix - 1));
                r->qualite = (uint32_t)(choix - 1);
            }
            RedessineItem(d, item);
            break;
        }
        case kItemExportStricte:
            Prefs.TailleStricte = !Prefs.TailleStricte;
            r->tailleStricte = Prefs.TailleStricte;
            SetValeurItem(d, item, Prefs.TailleStricte);
            break;
        case kItemExportNormalise:
            Prefs.NormaliseVolume = !Prefs.NormaliseVolume;
            r->normalise = Prefs.NormaliseVolume;
            SetValeurItem(d, item, Prefs.NormaliseVolume);
            SauvePreferences();
            break;
        case kItemExportTag: {
            // Row 1 stores -1, the value for which the lyrics boxes are hidden, and row 2 stores
            // 0. A result of 0 or less changes nothing.
            const int16_t a = PopupMenuRessource(kListeTags, (int16_t)(Prefs.id3Data + 2));
            if (a > 0) {
                Prefs.id3Data = (int16_t)(a - 2);
                RedessineItem(d, item);
                MontreListeItemsVar(d, Prefs.id3Data >= 0, kItemExportParolesBrutes, kItemExportParolesSynchro, -1);
                SauvePreferences();
            }
            break;
        }
        case kItemExportParolesBrutes:
        case kItemExportParolesSynchro:
            // The two lyrics boxes keep their state in the items themselves; it is read only after
            // OK, when the tag options are set.
            InverseCaseItem(d, item);
            break;
        case kItemExportMontreFichier:
            Prefs.ShowResultFile = !Prefs.ShowResultFile;
            SetValeurItem(d, item, Prefs.ShowResultFile);
            SauvePreferences();
            break;
        default: break;
        }
    }
    // After OK the dialog stays open, because the same window then shows the progress of the
    // render; only a cancel closes it here.
    if (ok) {
        // The numbers as read, clamped, in the preferences and the items.
        SetLongItem(d, kItemExportAvant, r->msAvant);
        SetLongItem(d, kItemExportApres, r->msApres);
        Prefs.dureeAvantExportNumerique = r->msAvant;
        Prefs.dureeApresExportNumerique = r->msApres;
        Prefs.nbMesuresMetronomeExportNumerique = r->mesuresDecompte;
        SauvePreferences();
        SetOptionsTagMP3(Prefs.id3Data, GetValeurItem(d, kItemExportParolesSynchro) == 1,
                         GetValeurItem(d, kItemExportParolesBrutes) == 1, -1);
    } else {
        FermeDialogueExportAudio();
    }
    return ok;
}
