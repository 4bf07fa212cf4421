// The picture dialog (see FichiersImages.h); a file of its own, so that a
// test of the objects that open it can answer in its place.
#include "FichiersImages.h"

#include "BreAlertes.h"
#include "BreAscenseurs.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreFiles.h"
#include "BreGrilleCouleurs.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BreRessources.h"
#include "Controls.h"
#include "Memory.h"
#include "Paths.h"
#include "Resources.h"
#include "SDESSIN.h"
#include "SGRAPHIX.h"
#include "SGRAPHIXDessin.h"
#include "Shapes.h"

#include <cstdio>
#include <cstring>

namespace {

enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemApercu = 3,
    kItemNavigateur = 4,
    kItemCharge = 5,
    kItemRetire = 6,
    kItemCouleur = 7,
    kItemMontre = 8,
    kItemNombre1 = 9,
    kItemNombre2 = 10,
    kItemExporte = 11,
    kItemFondBlanc = 12,
    kItemAngle = 13,
    kItemCouche = 14,
    kListeCouches = 1154, // entry layer + 2
    kChaineSansCouleur = 257,
    kModeGrilleCouleurs = 128,
    kMargeApercu = 10,
    kTailleEntetePict = 512,
    kPasAngle = 15,
    kTagIds = TELO_FOURCC('T', '2', '7', '9')
};

const OSType kTypePict = TELO_FOURCC('P', 'I', 'C', 'T');

// One static instance serves the whole dialog, since the item and control callbacks are handed
// only a dialog or a control. travail is a working copy of the caller's object; couleur is kept
// beside it and reaches the object only on OK.
struct EtatImage {
    ObjetGraphique travail;
    int16_t *ids; // the 'PICT' ids of the pictures file, in resource order
    int16_t nbIds;
    ControlHandle navigateur;
    ControlHandle angle;
    DialogPtr dialogue;
    int16_t couleur;
};

EtatImage sEtat;

// Rebuilds the id list that backs the browser. DialogueImage clears sEtat before calling it, so
// the first call has no old list to free.
void ListePictures()
{
    if (sEtat.ids)
        DisposePtrMem((Ptr)sEtat.ids);
    sEtat.ids = nullptr;
    sEtat.nbIds = 0;
    const int16_t fichier = GetFichierImagesGraphiques();
    if (fichier < 0)
        return;
    // Count1Resources and Get1IndResource look only in the current resource file, so the pictures
    // file is made current for the scan and the earlier one is put back at the end.
    const int16_t avant = CurResFile();
    UseResFile(fichier);
    const int16_t n = Count1Resources(kTypePict);
    if (n > 0)
        sEtat.ids = (int16_t *)NewPtrMemClear((Size)n * (Size)sizeof(int16_t), kTagIds);
    // A failed allocation skips the loop and leaves an empty list. Resource indexes start at 1,
    // hence i + 1. A resource that cannot be loaded is passed over without leaving a gap, so nbIds
    // may end below n.
    for (int16_t i = 0; sEtat.ids && i < n; i++) {
        Handle h = Get1IndResource(kTypePict, (int16_t)(i + 1));
        if (!h)
            continue;
        int16_t id = 0;
        ResType type = 0;
        char nom[256];
        GetResInfo(h, &id, &type, nom);
        sEtat.ids[sEtat.nbIds++] = id;
    }
    UseResFile(avant);
}

// Gives the browser position of a picture id. With ids 128, 130, 131, id 130 gives 1; an id that
// is not listed gives 0, the first picture, so the result is also 0 for an empty list.
int16_t RangId(int16_t id)
{
    for (int16_t i = 0; i < sEtat.nbIds; i++)
        if (sEtat.ids[i] == id)
            return i;
    return 0;
}

// The data handle tells the two sources apart: with data the picture came from a file, without it
// idImage names a 'PICT' of the pictures file.
Boolean AvecFichier() { return sEtat.travail.donnees != nullptr; }

void RedessineApercu()
{
    if (sEtat.dialogue)
        RedessineItem(sEtat.dialogue, kItemApercu);
}

// What the items show follows the working record: the browser's range,
// the file items' activity, the preview.
void MetAJour()
{
    DialogPtr d = sEtat.dialogue;
    if (sEtat.navigateur) {
        // The maximum is set before the value here, and the value before the maximum when the
        // range shrinks to nothing, so that the value lies within the range at each step.
        if (!AvecFichier() && sEtat.nbIds > 0) {
            SetControl32BitMaximum(sEtat.navigateur, sEtat.nbIds - 1);
            SetControl32BitValue(sEtat.navigateur, RangId(sEtat.travail.idImage));
        } else {
            SetControl32BitValue(sEtat.navigateur, 0);
            SetControl32BitMaximum(sEtat.navigateur, 0);
        }
    }
    // Export needs picture data in memory, while Remove goes by the kind alone and is off once the
    // kind is 0.
    ActiveItem(d, kItemExporte, AvecFichier() ? 1 : 0);
    ActiveItem(d, kItemRetire, sEtat.travail.genre != 0 ? 1 : 0);
    RedessineApercu();
}

void ActionNavigateur(ControlHandle controle, int16_t partie)
{
    ActionAscenseurItem(controle, partie);
    // The control's value is an index into ids, not an id. With a file picture loaded the browser
    // must not touch idImage.
    if (!AvecFichier() && sEtat.nbIds > 0) {
        const int32_t v = GetControl32BitValue(controle);
        if (v >= 0 && v < sEtat.nbIds)
            sEtat.travail.idImage = sEtat.ids[v];
    }
    RedessineApercu();
}

// The rotation slider: an arrow turns by a degree, a page by 15.
void ActionAngle(ControlHandle controle, int16_t partie)
{
    ActionAscenseurItem(controle, partie);
    // ActionAscenseurItem has already moved the value by one, so a page adds the 14 degrees left
    // of its 15. The result is held within 0 to 359 and does not wrap: 350 and a page down ends at
    // 359.
    if (partie == kControlPageUpPart || partie == kControlPageDownPart) {
        int32_t v = GetControl32BitValue(controle) + (partie == kControlPageUpPart ? -(kPasAngle - 1) : kPasAngle - 1);
        v = v < 0 ? 0 : v > 359 ? 359 : v;
        SetControl32BitValue(controle, v);
    }
    SetRotationGraphique(&sEtat.travail, (int16_t)GetControl32BitValue(controle));
    RedessineApercu();
}

void TexteAngle(ControlHandle controle, char *texte)
{
    // The degree sign is written as its two UTF-8 bytes. The caller's buffer must hold 256 bytes.
    snprintf(texte, 256, "%d\xC2\xB0", (int)GetControl32BitValue(controle));
}

void DessineCouleur(DialogPtr d, int16_t item)
{
    // A colour below 1 means that none is chosen, and the button then shows a text in place of a
    // swatch.
    if (sEtat.couleur < 1) {
        DessineBoutonItem(d, item, GetChaineApp(kChaineSansCouleur));
        return;
    }
    DessineCadreElement(d, item, sEtat.couleur);
}

void DessineCouche(DialogPtr d, int16_t item)
{
    // Layers start at -1 and list entries at 1, so layer -1 shows entry 1 and layer 0 entry 2. The
    // popup in DialogueImage takes the same 2 off again.
    DessineBoutonItem(d, item, GetIndChaineUTF(kListeCouches, (int16_t)(sEtat.travail.couche + 2)));
}

void ExportePicture(DialogPtr)
{
    // This return stands before PreservePath, so that each PreservePath is matched by the
    // RestorePath at the end.
    if (!AvecFichier())
        return;
    PreservePath();
    char nom[1024];
    char propose[64];
    snprintf(propose, sizeof propose, "Image.%s", ExtensionGenreImage(sEtat.travail.genre));
    IncrementeNomFichier(propose, nom);
    // The tests run left to right: a cancelled save dialog writes nothing and shows no error, and
    // the alert comes only when the writing itself failed.
    if (DialogueEnregistrerSous(nom, sizeof nom, kTypeDocumentAucun) && !ExporteFichierImage(&sEtat.travail, nom))
        ErreurFichier("FichiersImages", 2);
    RestorePath();
}

// The selection of a file picture for the working record.
void ChargePicture()
{
    PreservePath();
    ChoisitFichierImage(&sEtat.travail);
    RestorePath();
}

// A negative angle is shown plus 360.
int16_t AngleAffiche(int16_t angle)
{
    // The remainder keeps the sign of the angle, so -90 gives -90 and then 270, while -360 gives 0
    // and 450 gives 90. The result fits the slider's range of 0 to 359.
    const int32_t a = angle % 360;
    return (int16_t)(a < 0 ? a + 360 : a);
}

} // namespace

// The strings are literals, so the caller must not free or change them. Kinds without a case, 0
// and 7 among them, give "fpct".
const char *ExtensionGenreImage(int32_t genre)
{
    switch (genre) {
    case 1:
        return "pct";
    case 2:
        return "bmp";
    case 3:
        return "png";
    case 4:
        return "jpg";
    case 5:
        return "gif";
    case 6:
        return "tif";
    case 8:
        return "svg";
    default:
        return "fpct";
    }
}

Boolean ExporteFichierImage(const ObjetGraphique *objet, const char *chemin)
{
    if (!objet || !objet->donnees || !chemin)
        return false;
    EcritureSure ecriture;
    FILE *f = OuvreEcritureSure(&ecriture, chemin);
    if (!f)
        return false;
    Boolean ok = true;
    // A PICT file starts with a 512-byte header that the picture data in memory does not have; it
    // is written as zeros ahead of the data.
    if (objet->genre == kGenreGraphiquePict) {
        static const char kZeros[kTailleEntetePict] = {};
        ok = fwrite(kZeros, 1, sizeof kZeros, f) == sizeof kZeros;
    }
    // The handle is locked because fwrite reads straight from its block, which must not move
    // meanwhile. Empty data counts as written. After a failed header the data is skipped, but
    // TermineEcritureSure still runs and is told of the failure.
    const Size n = GetTailleHandle(objet->donnees);
    HLock(objet->donnees);
    ok = ok && (n <= 0 || fwrite(*objet->donnees, 1, (size_t)n, f) == (size_t)n);
    HUnlock(objet->donnees);
    return TermineEcritureSure(&ecriture, ok);
}

void DessineApercuImage(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    DessineItemFond(d, item);
    ObjetGraphique &t = sEtat.travail;
    // Drawing also updates the working record: the id is taken from the browser's present value,
    // so the preview follows the control even while it is being dragged.
    if (!AvecFichier() && sEtat.navigateur && sEtat.nbIds > 0) {
        const int32_t v = GetControl32BitValue(sEtat.navigateur);
        if (v >= 0 && v < sEtat.nbIds)
            t.idImage = sEtat.ids[v];
    }
    Rect dedans = r;
    InsetRect(&dedans, kMargeApercu, kMargeApercu);
    Rect taille;
    if (GetTailleGraphique(&t, &taille)) {
        int16_t l = (int16_t)(taille.right - taille.left), h = (int16_t)(taille.bottom - taille.top);
        const int16_t lMax = (int16_t)(dedans.right - dedans.left), hMax = (int16_t)(dedans.bottom - dedans.top);
        // Width and height are limited separately, so a large picture is squeezed, not scaled in
        // proportion. A 300 by 100 picture in a 200 by 150 area becomes 200 by 100, placed at the
        // left edge and 25 down.
        if (l > lMax)
            l = lMax;
        if (h > hMax)
            h = hMax;
        Rect place;
        place.left = (int16_t)(dedans.left + (lMax - l) / 2);
        place.top = (int16_t)(dedans.top + (hMax - h) / 2);
        place.right = (int16_t)(place.left + l);
        place.bottom = (int16_t)(place.top + h);
        // The chosen colour is lent to the record for the drawing only, then the record's own
        // colour is put back.
        const int16_t couleur = t.couleur;
        t.couleur = sEtat.couleur;
        if (t.effaceFond)
            EraseRect(&place);
        DessineGraphique(&place, &t);
        t.couleur = couleur;
    } else {
        _FillRect(&dedans, &qd.ltGray);
    }
    DessineItemCadreGrave(d, item);
}

// Returns true only on OK, when the object takes over the edited picture. On Cancel, or when the
// dialog cannot open, the object is left as it was. Either number pointer may be null; its item
// then starts at 100.
Boolean DialogueImage(ObjetGraphique *objet, float *nombre1, float *nombre2)
{
    if (!objet)
        return false;
    const int16_t fichierRessources = CurResFile();
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueImage, 3, true, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuler);
    memset(&sEtat, 0, sizeof sEtat);
    sEtat.dialogue = d;
    CopieGraphique(objet, &sEtat.travail);
    // An object with no kind and no data that carries kIdImageLigne starts from id 0 instead,
    // which RangId turns into the first picture unless 0 is itself listed.
    if (sEtat.travail.genre == 0 && !sEtat.travail.donnees && sEtat.travail.idImage == kIdImageLigne)
        sEtat.travail.idImage = 0;
    sEtat.couleur = objet->couleur;
    ListePictures();

    DefAfficheItem(d, kItemApercu, (ControlUserItemProcPtr)DessineApercuImage);
    DefAfficheItemSurvol(d, kItemCouleur, (ControlUserItemProcPtr)DessineCouleur);
    DefAfficheItemSurvol(d, kItemCouche, (ControlUserItemProcPtr)DessineCouche);
    // The record holds no hidden flag: every picture object is drawn.
    MontreItem(d, kItemMontre, 0);
    SetValeurItem(d, kItemFondBlanc, sEtat.travail.effaceFond ? 1 : 0);
    SetFloatItem(d, kItemNombre1, nombre1 ? *nombre1 : 100.0f);
    SetFloatItem(d, kItemNombre2, nombre2 ? *nombre2 : 100.0f);
    SelectTexteItem(d, kItemNombre1);
    // The browser can be made only after ListePictures, whose count sets its range. With no
    // pictures the range is 0 to 0.
    sEtat.navigateur = CreeControlePerso(d, kItemNavigateur, 0, 0, sEtat.nbIds > 0 ? sEtat.nbIds - 1 : 0,
                                         kTexteCurseurNumero, (ControlActionProcPtr)ActionNavigateur);
    sEtat.angle = CreeControlePerso(d, kItemAngle, AngleAffiche(sEtat.travail.rotation), 0, 359, TexteAngle,
                                    (ControlActionProcPtr)ActionAngle);
    MetAJour();

    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        // Both cancel codes are folded into one, so that the loop test and the final test against
        // kItemOK need to know only kItemAnnuler.
        if (item == kItemAnnule)
            item = kItemAnnuler;
        switch (item) {
        case kItemNavigateur:
            if (!AvecFichier())
                SuitControleAction(d, kItemApercu, souris);
            // Called with part 0 after the tracking, to take the id from the value the control
            // finally stopped at.
            ActionNavigateur(sEtat.navigateur, 0);
            break;
        case kItemApercu:
            // A click on the preview chooses another file only when a file picture of kind 2 to 8
            // is loaded; otherwise the preview does not react.
            if (sEtat.travail.genre >= 2 && sEtat.travail.genre <= 8 && AvecFichier()) {
                ChargePicture();
                MetAJour();
            }
            break;
        case kItemCharge:
            ChargePicture();
            MetAJour();
            break;
        case kItemRetire:
            LibereOffscreenGraphique(&sEtat.travail);
            LibereDonneesGraphique(&sEtat.travail);
            sEtat.travail.genre = 0;
            MetAJour();
            break;
        case kItemCouleur: {
            int16_t couleur = sEtat.couleur;
            if (SuitSourisCadreGris(kModeGrilleCouleurs, &couleur)) {
                sEtat.couleur = couleur;
                RedessineItem(d, kItemCouleur);
                RedessineApercu();
            }
            break;
        }
        case kItemMontre:
            SetValeurItem(d, item, GetValeurItem(d, item) ? 0 : 1);
            break;
        case kItemFondBlanc:
            SetValeurItem(d, item, GetValeurItem(d, item) ? 0 : 1);
            sEtat.travail.effaceFond = GetValeurItem(d, item) ? 1 : 0;
            RedessineApercu();
            break;
        case kItemExporte:
            ExportePicture(d);
            break;
        case kItemAngle:
            SuitControleAction(d, kItemApercu, souris);
            SetRotationGraphique(&sEtat.travail, (int16_t)GetControl32BitValue(sEtat.angle));
            RedessineApercu();
            break;
        case kItemCouche: {
            const int16_t choix = PopupMenuRessource(kListeCouches, (int16_t)(sEtat.travail.couche + 2));
            // Zero means that nothing was picked, and the layer stays as it was.
            if (choix > 0) {
                sEtat.travail.couche = choix - 2;
                RedessineItem(d, kItemCouche);
            }
            break;
        }
        default:
            break;
        }
    }
    const Boolean ok = item == kItemOK;
    if (nombre1)
        *nombre1 = GetFloatItem(d, kItemNombre1);
    if (nombre2)
        *nombre2 = GetFloatItem(d, kItemNombre2);
    // DessineApercuImage tests navigateur, so clearing it here keeps a preview drawn during the
    // closing from reading a control that goes away with the dialog.
    sEtat.navigateur = sEtat.angle = nullptr;
    FermeDialogue(&contexte);
    if (ok) {
        // The object's own buffers go first, then the structure copy hands it the working record's
        // data handle. From there the object owns that data, which is why this branch does not
        // free the working copy's data.
        LibereOffscreenGraphique(objet);
        LibereDonneesGraphique(objet);
        LibereOffscreenGraphique(&sEtat.travail);
        *objet = sEtat.travail;
        objet->couleur = sEtat.couleur;
    } else {
        // On Cancel the working copy still owns its data and must free it here; the object was
        // never touched.
        LibereOffscreenGraphique(&sEtat.travail);
        LibereDonneesGraphique(&sEtat.travail);
    }
    if (sEtat.ids)
        DisposePtrMem((Ptr)sEtat.ids);
    sEtat.ids = nullptr;
    sEtat.dialogue = nullptr;
    // Puts back the resource file that was current on entry, before the dialog was opened.
    UseResFile(fichierRessources);
    return ok;
}
