// The system voice chooser (see BreVoixSysteme.h). The staff's block is
// the staff record's singer block: the switch, the search mode, the voice
// name and language, then gender, low and high pitch and rate. The chosen
// voice's number is looked up again at every opening from those settings.
#include "BreVoixSysteme.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreMenusPopup.h"
#include "BrePotard.h"
#include "BreRessources.h"
#include "BreUserPanes.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "Portees.h"
#include "CantolinRendu.h"

#include "Dialogs.h"
#include "Lists.h"
#include "MenuItems.h"
#include "QuickDrawRecords.h"
#include "Speech.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

enum { kItemOK = 1, kItemAnnuler = 2, kHauteurLigneVoix = 16, kLargeurAscenseur = 16, kMenuLangues = 1189 };
// The sliders' 'POTA' resources: low and high pitch, rate.
enum { kPotardVoixBas = 1189, kPotardVoixHaut = 1190, kPotardVoixDebit = 1191 };

// One installed voice as the speech layer describes it. The texts are longer than what the staff's
// block keeps, so they are cut to 99 bytes when copied there.
struct InfoVoix {
    char nom[256], langue[256], region[256], exemple[256];
    int16_t genre, age, hauteur, numero;
};

// False when there is no voice of that number, which is how Construit finds the end of the voices.
// The record is zeroed first, so nothing remains from the voice read before.
Boolean LitVoix(int16_t n, InfoVoix *v)
{
    memset(v, 0, sizeof *v);
    return TeloGetVoiceInfo(n, v->nom, &v->genre, &v->age, &v->hauteur, &v->numero, v->langue, v->region,
                            v->exemple) == 0;
}

// The state of one opening of the dialog. The block is a working copy, written back to the staff
// only on OK. Row i of the list stands for voixListe[i], so the two must be filled together and in
// the same order.
struct Etat {
    ReglagesChanteur bloc;
    int16_t voix = 0;             // 1-based, 0 none
    std::vector<int16_t> voixListe; // the voice of each row
    std::vector<std::string> langues;
    ListHandle liste = nullptr;
};
// Points at the local state of DialogueLangueVoix while its dialog is open, because the drawing
// and key procedures are not handed it. It is null otherwise, hence their tests.
Etat *sEtat = nullptr;

void DessineListeVoix(DialogPtr dialogue, int16_t) { DessineListeSiExiste(dialogue, sEtat ? sEtat->liste : nullptr); }

// The block's second name holds the language filter; empty means any language.
const char *TexteLangue(void)
{
    return sEtat->bloc.nom2[0] ? sEtat->bloc.nom2 : GetChaineApp(kChaineToutesLangues);
}

void DessineBoutonLangue(DialogPtr dialogue, int16_t item)
{
    if (sEtat)
        DessineBoutonItem(dialogue, item, TexteLangue());
}

// Answers 1 when none of the three buttons is set, so there is always a gender to filter by.
int16_t GenreRadio(DialogPtr d)
{
    if (GetValeurItem(d, kItemGenre2) == 1)
        return 2;
    if (GetValeurItem(d, kItemGenre0) == 1)
        return 0;
    return 1;
}

void FixeRadio(DialogPtr d, int16_t genre)
{
    TeloSetValBouton(d, kItemGenre1, genre == 1);
    TeloSetValBouton(d, kItemGenre2, genre == 2);
    TeloSetValBouton(d, kItemGenre0, genre == 0);
}

// Rebuilds the enabling, the gender filter and the voice list from the
// dialog's switches.
void Construit(DialogPtr d)
{
    Etat *e = sEtat;
    const Boolean systeme = TeloGetValBouton(d, kItemVoixSysteme) != 0;
    const Boolean filtreGenre = TeloGetValBouton(d, kItemFiltreGenre) != 0;
    // Relies on the item numbers from kItemTestVoix to kItemVoixHaut being consecutive; an item
    // numbered between them would be switched along with the others.
    for (int16_t i = kItemTestVoix; i <= kItemVoixHaut; i++)
        ActiveItem(d, i, systeme ? 1 : 0);
    for (int16_t i = kItemGenre1; i <= kItemGenre0; i++)
        ActiveItem(d, i, systeme && filtreGenre ? 1 : 0);
    // With the filter off the block holds "all genders", but the radio buttons keep their setting,
    // so turning the filter on again brings back the previous gender.
    e->bloc.valeurs[0] = filtreGenre ? GenreRadio(d) : (int16_t)kGenreVoixTous;
    InvalideItem(d, kItemLangueVoix);
    DisposeListe(&e->liste);
    e->voixListe.clear();
    e->langues.clear();
    // Without the system voice there is no list at all: rows and languages stay empty, and the
    // item is only redrawn.
    if (!systeme) {
        InvalideItem(d, kItemListeVoix);
        return;
    }
    e->liste = CreeListeItem(d, kItemListeVoix, DessineListeVoix, nullptr, nullptr, nullptr, 0);
    if (!e->liste)
        return;
    (*e->liste)->selFlags = lOnlyOne;
    Rect r;
    GetRectItem(d, kItemListeVoix, &r);
    // A Point holds the vertical part first: cells are 16 high and as wide as the item less the
    // scroll bar, so an item 200 wide gives cells of 184.
    LCellSize(Point{kHauteurLigneVoix, (int16_t)(r.right - r.left - kLargeurAscenseur)}, e->liste);
    int16_t selection = -1;
    InfoVoix v;
    // Voices are numbered from 1 without gaps as far as this loop is concerned: the first number
    // that can't be read ends it.
    for (int16_t n = 1; LitVoix(n, &v); n++) {
        bool connue = false;
        for (const std::string &l : e->langues)
            connue = connue || strcasecmp(l.c_str(), v.langue) == 0;
        // Languages are gathered before the two filters below, so the pop-up still offers those
        // whose voices are hidden. The comparison ignores case, and a voice without a language
        // adds none.
        if (!connue && v.langue[0])
            e->langues.push_back(v.langue);
        if (filtreGenre && v.genre != e->bloc.valeurs[0])
            continue;
        if (e->bloc.nom2[0] && strcasecmp(e->bloc.nom2, v.langue) != 0)
            continue;
        // Wide enough for the longest row: three texts of 255 bytes, two spaces and the final zero
        // make 768.
        char ligne[800];
        snprintf(ligne, sizeof ligne, "%s %s %s", v.nom, v.langue, v.region);
        // Taken before the voice is added, the size is the row it is about to get. When the
        // filters hide the current voice no row is selected, yet the voice itself stays chosen.
        if (n == e->voix)
            selection = (int16_t)e->voixListe.size();
        e->voixListe.push_back(n);
        AjouteCelluleFin(e->liste, ligne);
    }
    // Drawing is turned on once all the rows are in, so the list appears in one go.
    LDoDraw(true, e->liste);
    if (selection >= 0)
        SelectLigneAuto(e->liste, selection);
    DessineListe(d, e->liste);
}

// Turns a list row into a voice number; 0, which is no voice, answers a negative row, a row past
// the end or a closed dialog.
int16_t VoixLigne(int16_t ligne)
{
    return sEtat && ligne >= 0 && (size_t)ligne < sEtat->voixListe.size() ? sEtat->voixListe[(size_t)ligne]
                                                                          : (int16_t)0;
}

// Speaks the voice's own sample text at the given rate; does nothing when no voice is chosen or it
// can no longer be read.
void TesteVoix(int16_t voix, int16_t debit)
{
    InfoVoix v;
    if (voix < 1 || !LitVoix(voix, &v))
        return;
    TeloSetVoice(voix);
    TeloSetSpeechRate((float)debit);
    TeloSpeakText(v.exemple);
}

// The language pop-up: "any language" first, then the languages met.
void ChoisitLangue(DialogPtr d)
{
    Etat *e = sEtat;
    Rect r;
    GetRectItem(d, kItemLangueVoix, &r);
    MenuHandle menu = CreeMenuTemporaire(&r, kMenuLangues);
    if (!menu)
        return;
    AppendMenuItemUTF(menu, GetChaineApp(kChaineToutesLangues));
    // Menu item 1 is "any language" and language i is item i + 2, so the first language is item 2
    // and a choice of 3 reads langues[1]. The mark stays 0, none, when the block's language
    // belongs to no installed voice.
    int16_t coche = e->bloc.nom2[0] ? (int16_t)0 : (int16_t)1;
    for (size_t i = 0; i < e->langues.size(); i++) {
        AppendMenuItemUTF(menu, e->langues[i].c_str());
        if (strcasecmp(e->langues[i].c_str(), e->bloc.nom2) == 0)
            coche = (int16_t)(i + 2);
    }
    const int16_t choix = PopupMenuSouris(menu, coche);
    DisposeMenuTemporaire(menu);
    if (choix == 1)
        e->bloc.nom2[0] = 0;
    else if (choix >= 2 && (size_t)(choix - 2) < e->langues.size())
        snprintf(e->bloc.nom2, sizeof e->bloc.nom2, "%.99s", e->langues[(size_t)(choix - 2)].c_str());
    else
        return;
    // The chosen language is already copied into the block, which matters because Construit
    // empties and refills the list of languages. A dismissed menu returns above and rebuilds
    // nothing.
    Construit(d);
}

// Keys go to the voice list only while there is one; with the system voice off they are left to
// the dialog.
Boolean FiltreTouches(ContexteDialogue *, EventRecord *evenement, int16_t *)
{
    return sEtat && sEtat->liste && TraiteToucheListeDialogue(sEtat->liste, evenement);
}

} // namespace

Boolean DialogueLangueVoix(PorteeHdl portee)
{
    if (!portee)
        return false;
    Etat etat;
    etat.bloc = (*portee)->chanteur;
    etat.voix = ChoisitVoixParole(etat.bloc.mode, etat.bloc.nom1, etat.bloc.nom2, etat.bloc.valeurs[0]);
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueVoixSysteme, 2, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuler);
    char nom[512] = "";
    GetNomPortee(portee, nom);
    SetTitreDialogue(d, nom);
    Etat *avant = sEtat;
    // Set before the first Construit, which works through this pointer.
    sEtat = &etat;
    contexte.filtre = FiltreTouches;
    DefAfficheItem(d, kItemLangueVoix, (ControlUserItemProcPtr)DessineBoutonLangue);
    TeloSetValBouton(d, kItemVoixSysteme, etat.bloc.actif != 0);
    TeloSetValBouton(d, kItemFiltreGenre, etat.bloc.valeurs[0] != kGenreVoixTous);
    // With no gender filter the radio buttons still need a setting, and 1 is shown until the user
    // picks another.
    FixeRadio(d, etat.bloc.valeurs[0] == kGenreVoixTous ? (int16_t)1 : etat.bloc.valeurs[0]);
    InstallePotard(d, kItemVoixBas, etat.bloc.valeurs[1], kPotardVoixBas);
    InstallePotard(d, kItemVoixHaut, etat.bloc.valeurs[2], kPotardVoixHaut);
    InstallePotard(d, kItemVoixDebit, etat.bloc.valeurs[3], kPotardVoixDebit);
    // Comes after the switches and radio buttons are set, since it reads the filter from them and
    // not from the block.
    Construit(d);

    int16_t item = 0;
    do {
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        switch (item) {
        case kItemVoixSysteme:
        case kItemFiltreGenre:
            TeloSetValBouton(d, item, !TeloGetValBouton(d, item));
            Construit(d);
            break;
        case kItemGenre1:
        case kItemGenre2:
        case kItemGenre0:
            FixeRadio(d, item == kItemGenre1 ? 1 : item == kItemGenre2 ? 2 : 0);
            Construit(d);
            break;
        case kItemLangueVoix: ChoisitLangue(d); break;
        case kItemTestVoix: TesteVoix(etat.voix, etat.bloc.valeurs[3]); break;
        case kItemListeVoix:
            if (etat.liste) {
                // A click is passed to the list only when it falls inside its view, but the
                // selection is read in either case, so a row chosen another way is taken up too.
                const Boolean double_ = _PtInRect(souris, &(*etat.liste)->rView) &&
                                        ClicListe(etat.liste, kItemListeVoix, false, souris);
                const int16_t voix = VoixLigne(GetLigneSelectionnee(etat.liste));
                InfoVoix v;
                // With no row selected the previous voice and its name are kept.
                if (voix > 0 && LitVoix(voix, &v)) {
                    etat.voix = voix;
                    snprintf(etat.bloc.nom1, sizeof etat.bloc.nom1, "%.99s", v.nom);
                }
                if (double_)
                    TesteVoix(etat.voix, etat.bloc.valeurs[3]);
            }
            break;
        case kItemVoixBas:
            // The range stays a range: the other end follows.
            etat.bloc.valeurs[1] = GetShortPotard(d, kItemVoixBas);
            if (etat.bloc.valeurs[1] > etat.bloc.valeurs[2]) {
                // With the high pitch at 60, moving the low one to 65 sets both to 65 and moves
                // the other slider to match.
                etat.bloc.valeurs[2] = etat.bloc.valeurs[1];
                SetValeurControle(d, kItemVoixHaut, etat.bloc.valeurs[2]);
            }
            break;
        case kItemVoixHaut:
            etat.bloc.valeurs[2] = GetShortPotard(d, kItemVoixHaut);
            // The same rule from the other side: a high pitch brought down to 50 under a low one
            // of 60 lowers both to 50.
            if (etat.bloc.valeurs[2] < etat.bloc.valeurs[1]) {
                etat.bloc.valeurs[1] = etat.bloc.valeurs[2];
                SetValeurControle(d, kItemVoixBas, etat.bloc.valeurs[1]);
            }
            break;
        case kItemVoixDebit: etat.bloc.valeurs[3] = GetShortPotard(d, kItemVoixDebit); break;
        default: break;
        }
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);

    const Boolean ok = item == kItemOK;
    if (ok) {
        // The switch is not followed in the block during the loop, so its final state is read
        // here, while the dialog is still open.
        etat.bloc.actif = TeloGetValBouton(d, kItemVoixSysteme) ? 1 : 0;
        // The chosen voice becomes the filter its staff is looked up by.
        InfoVoix v;
        // With no voice chosen, the gender and language filters stay as the user set them.
        if (etat.voix > 0 && LitVoix(etat.voix, &v)) {
            etat.bloc.valeurs[0] = v.genre;
            snprintf(etat.bloc.nom2, sizeof etat.bloc.nom2, "%.99s", v.langue);
        }
        (*portee)->chanteur = etat.bloc;
        // Called once the new block is in the staff, so singing prepared again from here on uses
        // the new settings.
        InvalideChantPortee(portee);
        PartitionHdl partition = (*portee)->partition;
        if (partition && (*partition)->document)
            MarqueDocumentModifie(DocumentPane((*partition)->document), 0);
    }
    DisposeListe(&etat.liste);
    // Put back before the dialog closes, so that a procedure called during the closing does not
    // reach this opening's list, already disposed of.
    sEtat = avant;
    FermeDialogue(&contexte);
    return ok;
}
