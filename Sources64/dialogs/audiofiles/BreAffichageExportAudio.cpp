// The audio export as the user sees it: the options dialog (1071), its use
// as the progress window with its Stop button and bar, and the transfer
// window of a render without the dialog: the renderer's display once
// installed.
#include "BreAffichageExportAudio.h"

#include "BreClavierEtat.h"
#include "BreDialogue.h"
#include "BreDialogueExportAudio.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreExportPiste.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BrePotard.h"
#include "BrePreferences.h"
#include "BreRenduAudio.h"
#include "BreTransfert.h"
#include "ColorManager.h"
#include "Events.h"
#include "QuickDraw.h"
#include "Shapes.h"

#include <cstring>

namespace {

// The couleur value for which ProgressionDialogue fills the bar in green; any other value gives
// blue.
enum { kCouleurNormalisation = 341 };

// The renderer works with the model record, so DocumentPane supplies the SDoc the dialog takes.
// The dialog pointer is reduced to a yes or no here; the later callbacks fetch it again from the
// dialog's own state.
Boolean OuvreDialogue(DocumentModele *doc, int16_t type, const ReglagesExportAudio *reglages, uint32_t prevus)
{
    return OuvreDialogueExportAudio(DocumentPane(doc), type, reglages, prevus) != nullptr;
}

Boolean DialogueOuvert() { return GetDialogueExportAudio() != nullptr; }

Boolean ChoisitOptions(DocumentModele *doc, int16_t type, ReglagesExportAudio *reglages, const char *nomDonne,
                       char *nom, size_t taille)
{
    return ChoisitOptionsExport(DocumentPane(doc), type, reglages, nomDonne, nom, taille);
}

// The options stay as they are once the render runs.
void RendEnCours()
{
    DialogPtr d = GetDialogueExportAudio();
    if (!d)
        return;
    // Item 2 is left out on purpose: it stays active because it serves as the Stop button during
    // the render. The loop greys items 3 to 16, volume included.
    ActiveItem(d, kItemExportOK, 0);
    for (int16_t i = 3; i <= 16; i++)
        ActiveItem(d, i, 0);
}

// Moves the dialog's volume control to the value the renderer reports; without an open dialog it
// does nothing.
void VolumeTrouve(int16_t v)
{
    if (DialogPtr d = GetDialogueExportAudio())
        SetValeurControle(d, kItemExportVolume, v);
}

Boolean ProgressionDialogue(int16_t couleur, uint32_t faits, uint32_t prevus)
{
    // True means "carry on", so a render without the dialog is never stopped from here.
    DialogPtr d = GetDialogueExportAudio();
    if (!d)
        return true;
    // A click or a key waiting (Escape is the dialog's cancel key) goes
    // through one pass of the dialog's loop, which also brings the key map
    // up to date for a held Escape.
    EventRecord attente;
    // EventAvail only peeks, so the event is still queued for BoucleDialogueModale to take. The
    // dialog is looked up again on each turn because a pass could close it. A pass that hits no
    // item ends the loop, and a recorded Cancel ends it too.
    while (GetDialogueExportAudio() && GetDernierItemExport() != kItemExportAnnuler &&
           EventAvail(mDownMask | keyDownMask, &attente)) {
        int16_t item = 0;
        Point souris = {0, 0};
        EventRecord evenement;
        BoucleDialogueModale(GetContexteExportAudio(), &item, &souris, &evenement);
        if (item > 0)
            SetDernierItemExport(item);
        else
            break;
    }
    if (IsKeyDown(kToucheEchappement))
        return false;
    Rect r;
    GetRectItem(d, kItemExportBarre, &r);
    InsetRect(&r, 2, 2);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    int32_t droite = r.left;
    // Both counts are taken in KiB and the product is made in 64 bits. With 10240 KiB planned,
    // 2560 done and a bar 200 pixels wide, the fill is 2560 * 200 / 10240 = 50 pixels. A plan of
    // 1024 bytes or less leaves the bar empty and avoids dividing by zero.
    if (prevus > 1024)
        droite = r.left + (int32_t)((int64_t)(faits / 1024) * (r.right - r.left) / (prevus / 1024));
    // More bytes done than planned must not paint past the frame.
    if (droite > r.right)
        droite = r.right;
    Rect plein = r;
    plein.right = (int16_t)droite;
    RGBColor c = couleur == kCouleurNormalisation ? RGBColor{0, 0xA000, 0} : RGBColor{0, 0, 0xD000};
    RGBForeColor(&c);
    PaintRect(&plein);
    // Black goes back into the port before anything else is drawn in it, or later text and frames
    // would take the bar's colour.
    const RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    // Erasing the part right of the fill lets the bar shrink when a count starts again from a
    // lower value.
    Rect reste = r;
    reste.left = (int16_t)droite;
    EraseRect(&reste);
    _SetPort(avant);
    char texte[32];
    FormateTailleExport(faits, texte, sizeof texte);
    SetTexteItem(d, kItemExportFaits, texte);
    return GetDernierItemExport() != kItemExportAnnuler;
}

Boolean TransfertActif() { return EstTransfertActif(); }

void DebutTransfertExport(const char *chemin, int16_t delai, uint32_t prevus)
{
    MetSousTitreTransfert(chemin, delai);
    DebutTransfert(prevus);
    // Only the part after the last slash is shown. It goes through "%s" so that a percent sign in
    // a file name is not read as a format.
    const char *barre = strrchr(chemin, '/');
    MetTexteTransfert("%s", barre ? barre + 1 : chemin);
}

Boolean ProgressionTransfert(uint32_t faits)
{
    MetAJourTransfert(faits);
    // The test answers "cancelled", while the renderer expects "continue", hence the negation.
    return !TesteAnnulationTransfert();
}

void PreferencesChangees() { SauvePreferences(); }

// The entries are matched to the structure's fields by position, so their order must follow its
// declaration. The table is static, so the pointer handed over at installation stays valid for the
// whole run.
const AffichageExportAudio kAffichage = {
    OuvreDialogue,    DialogueOuvert,       ChoisitOptions,       RendEnCours,
    PrepareBoutonStop, VolumeTrouve,        ProgressionDialogue,  FermeDialogueExportAudio,
    TransfertActif,   DebutTransfertExport, ProgressionTransfert, FinTransfert,
    PreferencesChangees,
};

} // namespace

void InstalleAffichageExportAudioDialogue(void) { InstalleAffichageExportAudio(&kAffichage); }

Boolean ExportePisteAudio(int16_t gauche, int16_t droite, uint32_t premier, int32_t dernier)
{
    // The buffer goes in with the proposed name, and the export below then uses it as the
    // destination. A negative type means the selector was cancelled.
    char nom[kLongueurCheminMax + 1] = "Track";
    const int16_t type = DialogueExportAudio(nom, sizeof nom);
    if (type < 0)
        return false;
    return ExportePisteAudioVers(nom, type, gauche, droite, premier, dernier);
}

Boolean SauveAudioRendu(SDoc *doc, int16_t type, ReglagesExportAudio *reglages, char *nom, size_t taille,
                        int32_t maxOctets)
{
    return SauveAudioRenduDocument(doc, type, reglages, nom, taille, maxOctets);
}

int16_t MesureCreteRendu(SDoc *doc, ProgressionCreteProc progression)
{
    return MesureCreteRenduDocument(doc, progression);
}
