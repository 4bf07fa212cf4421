// The password prompt and the protection dialog of a protected document,
// with their masked fields.
#include "BreProtectionDialogue.h"

#include "BreDocument.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreMenus.h"
#include "BreRessources.h"
#include "BrePalettes.h"
#include "ExtendedTEDraw.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "Windows.h"

#include <cstdio>
#include <cstring>

namespace {

// Asks for, sets and removes a document's password through fields whose text stays in sChamps
// while the dialog draws bullets. Both dialogs follow the same order: PrepareChamps loads the
// fields, FiltreMotDePasse edits them from key events, the modal loop runs until an item decides,
// and EffaceChamps empties them before the dialog closes. A correct password sets deverrouille,
// which lets later requests through without a prompt, and the protection dialog goes through that
// prompt first. The fields are shared, so one such dialog can be up at a time.
enum { kItemOK = 1, kItemAnnuler = 2 };
// Dialog 1093: the masked field is a user item drawn here.
enum { kItemChampMasque = 3 };
// Dialog 1092.
enum { kItemRetire = 3, kItemMotDePasse = 4, kItemPremiereCase = 5, kItemDerniereCase = 10, kItemConfirmation = 11 };

// Backspace and 127 both erase the last character.
const uint8_t kRetourArriere = 8, kSuppression = 127, kRetour = 13, kEntree = 3, kEchap = 27, kTab = 9;
const uint8_t kPuce = 165; // a bullet in the interface encoding

// The masked fields of the dialog that is up: their texts never go into a
// dialog item, so nothing can draw, select or copy them. A field holds one
// byte more than a password may have, so that a longer entry is seen.
struct ChampMasque {
    int16_t item;
    // Number of bytes typed; texte[longueur] is always the closing zero.
    int16_t longueur;
    char texte[kLongueurMotDePasseMax + 2];
};
ChampMasque sChamps[2];
int16_t sNbChamps;
// An index into sChamps, not an item number.
int16_t sFocus;

ChampMasque *ChampItem(int16_t item)
{
    for (int16_t i = 0; i < sNbChamps; i++)
        if (sChamps[i].item == item)
            return &sChamps[i];
    return nullptr;
}

void DessineChampMasque(WindowRecord *fenetre, int16_t item)
{
    const ChampMasque *c = ChampItem(item);
    // Once EffaceChamps has run no field is found, so a late redraw paints nothing.
    if (!c)
        return;
    DialogPtr d = (DialogPtr)fenetre;
    Rect r;
    GetRectItem(d, item, &r);
    Rect cadre = r;
    InsetRect(&cadre, -2, -2);
    // The whole frame is erased first, otherwise bullets taken back would stay on the screen.
    EraseRect(&cadre);
    _FrameRect(&cadre);
    // Room for a full field, which is sizeof texte - 1 bullets, and for the caret of the field
    // with the focus. TextBox is given a length, so no closing zero is needed.
    char puces[sizeof c->texte + 1];
    int16_t n = 0;
    for (; n < c->longueur; n++)
        puces[n] = (char)kPuce;
    if (c == &sChamps[sFocus])
        puces[n++] = '|';
    Rect texte = r;
    InsetRect(&texte, 2, 1);
    TextBox(puces, n, &texte, 0);
}

void RedessineChamps(DialogPtr d)
{
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    for (int16_t i = 0; i < sNbChamps; i++)
        DessineChampMasque((WindowRecord *)d, sChamps[i].item);
    _SetPort(avant);
}

void PrepareChamps(DialogPtr d, int16_t premier, int16_t second, const char *texte)
{
    memset(sChamps, 0, sizeof sChamps);
    // A second item of 0 means a single field. The initial text goes into each field in use.
    sNbChamps = second ? 2 : 1;
    sFocus = 0;
    sChamps[0].item = premier;
    sChamps[1].item = second;
    for (int16_t i = 0; i < sNbChamps; i++) {
        snprintf(sChamps[i].texte, sizeof sChamps[i].texte, "%s", texte ? texte : "");
        sChamps[i].longueur = (int16_t)strlen(sChamps[i].texte);
        DefAfficheItem(d, sChamps[i].item, (ControlUserItemProcPtr)DessineChampMasque);
    }
}

void EffaceChamps(void)
{
    memset(sChamps, 0, sizeof sChamps);
    sNbChamps = 0;
    sFocus = 0;
}

// A click in a masked field gives it the keys.
void FocusChamp(DialogPtr d, int16_t item)
{
    for (int16_t i = 0; i < sNbChamps; i++)
        if (sChamps[i].item == item && sFocus != i) {
            sFocus = i;
            RedessineChamps(d);
        }
}

// Keys of the masked fields: characters go to the field with the focus,
// Backspace takes the last one back, Tab goes to the other field; copy,
// cut, paste and select-all do nothing.
Boolean FiltreMotDePasse(ContexteDialogue *contexte, EventRecord *e, int16_t *item)
{
    (void)item;
    if ((e->what != keyDown && e->what != autoKey) || sNbChamps == 0)
        return false;
    const uint8_t c = (uint8_t)(e->message & 0xFF);
    if (e->modifiers & cmdKey) {
        // Letters are compared in upper case. True swallows the four editing commands; the other
        // command keys are left to the dialog.
        const char lettre = (char)(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        return lettre == 'C' || lettre == 'X' || lettre == 'V' || lettre == 'A';
    }
    // Left to the modal loop, since these keys decide about the dialog rather than edit a field.
    if (c == kRetour || c == kEntree || c == kEchap)
        return false;
    ChampMasque *champ = &sChamps[sFocus];
    // The erasing keys have to be tested before the c >= 32 case, which would otherwise enter 127
    // as a character. With a single field, Tab gives (0 + 1) % 1 and the focus stays where it is.
    if (c == kTab) {
        sFocus = (int16_t)((sFocus + 1) % sNbChamps);
    } else if (c == kRetourArriere || c == kSuppression) {
        if (champ->longueur > 0)
            champ->texte[--champ->longueur] = 0;
    } else if (c >= 32) {
        if (champ->longueur < (int16_t)sizeof champ->texte - 1) {
            champ->texte[champ->longueur++] = (char)c;
            champ->texte[champ->longueur] = 0;
        }
    } else {
        // Other control characters, such as the arrow keys, are swallowed without a redraw.
        return true;
    }
    RedessineChamps(contexte->dialogue);
    return true;
}

// The dialog's title followed by ": " and the document's name.
void TitreAvecNom(DialogPtr d, SDoc *doc) { SetTitreDialogue(d, doc->titre); }

} // namespace

Boolean DemandeMotDePasseDocument(SDoc *doc)
{
    if (!doc)
        return false;
    if (!doc->natif.protege || doc->deverrouille)
        return true;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueMotDePasse, 1, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuler);
    TitreAvecNom(d, doc);
    PrepareChamps(d, kItemChampMasque, 0, "");
    contexte.filtre = FiltreMotDePasse;
    RedessineChamps(d);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord e;
    do {
        BoucleDialogueModale(&contexte, &item, &souris, &e);
    } while (item != kItemOK && item != kItemAnnuler);
    // Has the size of the field, so the copy is never cut. It is needed because the fields are
    // emptied before the password is checked.
    char tape[sizeof sChamps[0].texte];
    snprintf(tape, sizeof tape, "%s", sChamps[0].texte);
    EffaceChamps();
    FermeDialogue(&contexte);
    Boolean ok = false;
    if (item == kItemOK) {
        // The code is computed on all that was typed, including a byte beyond the permitted
        // length, and compared with the one the document stores. A mismatch ends the request with
        // false; there is no second try within this call.
        if (EmpreinteMotDePasse(tape) != doc->natif.codeMotDePasse) {
            ErreurGraveStr(kChaineMauvaisMotDePasse);
        } else {
            snprintf(doc->motDePasse, sizeof doc->motDePasse, "%.*s", (int)kLongueurMotDePasseMax, tape);
            doc->deverrouille = 1;
            ok = true;
        }
    }
    memset(tape, 0, sizeof tape);
    MetAJourMenus();
    RedessineToutesPalettes();
    return ok;
}

namespace {

Boolean DemandeMotDePasseDocumentModele(DocumentModele *doc) { return DemandeMotDePasseDocument(DocumentPane(doc)); }

} // namespace

void InstalleDemandeMotDePasseDialogue(void) { InstalleDemandeurMotDePasse(DemandeMotDePasseDocumentModele); }

Boolean DialogueProtectionDocument(SDoc *doc)
{
    // An unprotected document passes this test without a prompt, which is how a first password can
    // be set.
    if (!doc || !DemandeMotDePasseDocument(doc))
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueProtection, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuler);
    TitreAvecNom(d, doc);
    // The password and its confirmation, both masked; the stored password
    // fills both.
    PrepareChamps(d, kItemMotDePasse, kItemConfirmation, doc->motDePasse);
    contexte.filtre = FiltreMotDePasse;
    // Items 5 to 10 stand for permissions[0] to permissions[5]. The boxes are read back into the
    // document on OK only.
    for (int16_t i = 0; i < 6; i++)
        SetValeurItem(d, (int16_t)(kItemPremiereCase + i), doc->natif.permissions[i] ? 1 : 0);
    MontreItem(d, kItemRetire, doc->natif.protege ? 1 : 0);
    RedessineChamps(d);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord e;
    Boolean change = false;
    for (;;) {
        // OK follows the first field each time the modal loop returns. The test for an empty text
        // further down holds even if OK arrives before this is brought up to date.
        ActiveItem(d, kItemOK, sChamps[0].longueur > 0 ? 1 : 0);
        BoucleDialogueModale(&contexte, &item, &souris, &e);
        if (item == kItemAnnuler)
            break;
        if (item >= kItemPremiereCase && item <= kItemDerniereCase) {
            InverseCaseItem(d, item);
        } else if (item == kItemMotDePasse || item == kItemConfirmation) {
            FocusChamp(d, item);
        } else if (item == kItemRetire) {
            // A confirmed removal acts at once, without reading the fields or the boxes; a refusal
            // goes back to the dialog.
            if (AlerteQuestionStrFenetre(kChaineRetireProtection)) {
                doc->natif.protege = 0;
                change = true;
                break;
            }
        } else if (item == kItemOK) {
            // Points into sChamps, so its uses must all come before EffaceChamps.
            const char *texte = sChamps[0].texte;
            if (!texte[0])
                continue;
            // Tested before the comparison: the field's extra byte lets an entry that is too long
            // be refused here instead of being cut unnoticed. The dialog stays up with both
            // entries.
            if (strlen(texte) > kLongueurMotDePasseMax) {
                char texte[512];
                snprintf(texte, sizeof texte, GetChaineApp(kChaineMotDePasseTropLong), (int)kLongueurMotDePasseMax);
                Avertissement(GetDialogWindow(d), true, "%s", texte);
                continue;
            }
            if (strcmp(texte, sChamps[1].texte) != 0) {
                Avertissement(GetDialogWindow(d), true, "%s", GetChaineApp(kChaineMotsDePasseDifferents));
                continue;
            }
            doc->natif.protege = 1;
            // Whoever has just set the password is not asked for it again.
            doc->deverrouille = 1;
            snprintf(doc->motDePasse, sizeof doc->motDePasse, "%.*s", (int)kLongueurMotDePasseMax, texte);
            doc->natif.codeMotDePasse = EmpreinteMotDePasse(texte);
            for (int16_t i = 0; i < 6; i++)
                doc->natif.permissions[i] = GetValeurItem(d, (int16_t)(kItemPremiereCase + i)) ? 1 : 0;
            change = true;
            break;
        }
    }
    // Cancel, removal and OK all leave through here. On Cancel the loop has written nothing to the
    // document.
    EffaceChamps();
    FermeDialogue(&contexte);
    MetAJourMenus();
    return change;
}
