// The jumps and repeats dialog. The dialog edits a copy of the selected
// mark and writes it back into the score's table at each change; the table,
// the play order and the notated bar table are copied at opening so that
// Cancel puts the score back as it was. Texts come from the language kit.
#include "BreDialogueRenvois.h"

#include "BreChantLecture.h"
#include "BreEditionTexte.h"
#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BarresMesures.h"
#include "BreDessinRenvois.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreOrdreJeu.h"
#include "BreOrdreUtilisateur.h"
#include "BrePlayKit.h"
#include "BreRessources.h"
#include "BrePalettes.h"
#include "Menus.h"
#include "Windows.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "DirtyRects.h"
#include "BreGrilleCouleurs.h"
#include "BreListes.h"
#include "BreMenusPopup.h"
#include "Dialogs.h"
#include "Lists.h"
#include "BreListesClavier.h"
#include "TeloTypes.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MiseAJourPartition.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Renvois.h"
#include "SCONTENU.h"
#include "SIMAGES.h"
#include "SRESOLUT.h"
#include "ServicesLecture.h"
#include "Shapes.h"
#include "TimeManager.h"
#include "ExtendedTEDraw.h"
#include "TextState.h"
#include "EntetesOutils.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Tags handed to HandToHandMem for the three blocks copied at opening; the second also marks the
// copy of the order made while cancelling.
const OSType kTagCopieRenvois = TELO_FOURCC('e', 'd', 'r', '1');
const OSType kTagCopieOrdre = TELO_FOURCC('e', 'd', 'r', '2');
const OSType kTagCopieMesures = TELO_FOURCC('e', 'd', 'r', '3');
const int32_t kCouleurRenvois = 409;
const int32_t kTicksClignoteStyle = 60;
enum : int16_t { kImageCopieStyle = 910, kImageCollerStyle = 911 };
const uint32_t kDelaiListe = 60; // ticks after a bar or target change
// The pop-up offers models 1 to 21; model 0 is the one used where no mark is selected. The 14 is
// the byte count of the raw copies to and from a mark's style, so it has to follow the layout of
// that field.
enum { kUndoRenvois = 22, kNbModelesOfferts = 21, kTailleStyleCopie = 14 };
const RGBColor kFondDescription = {0xE000, 0xFFFF, 0xFFFF};
const RGBColor kNoir = {0, 0, 0};
const RGBColor kBlanc = {0xFFFF, 0xFFFF, 0xFFFF};

// The dialog's list, module-wide so that its cell drawer can reach it.
ListHandle sListe = nullptr;
// The style clipboard, kept from one opening to the next.
uint8_t sStyleCopie[kTailleStyleCopie];
// False until the first style copy; until then the paste button does nothing, as sStyleCopie holds
// no style yet.
Boolean sStyleCopiePlein = false;

// Lives on the stack of DialogueRenvois for the length of one dialog. The item actions get it by
// reference, the drawing callbacks through sEtat.
struct EtatDialogue {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    DialogPtr d = nullptr;
    // Snapshot of the selected mark that the preview, description and colour callbacks draw from.
    // LitItemsRenvoi and MontreItems refresh it, AppliqueRenvois does not, so an action that
    // writes straight into the table needs MontreItems afterwards for these items to follow.
    Renvoi edition = {};
    int16_t listeGenre = 0; // the pop-up of the kind button: 1101, 1068, 1069 or 0
    uint32_t minuterie = 0; // tick at which the list is refreshed, 0 none
};
// The drawing callbacks receive just the dialog and an item number, hence this pointer. It is set
// once the dialog is open and cleared before it closes; the callbacks that use it return at once
// when it is null.
EtatDialogue *sEtat = nullptr;

// A kit text with its "%d" and "%s" taken in order from the arguments;
// anything else after "%" is written as it stands.
std::string Formate(const char *modele, const std::vector<std::string> &arguments)
{
    std::string r;
    size_t k = 0;
    // With "a %d%% b %s" and the single argument "5" the result is "a 5% b ": a placeholder
    // without an argument disappears. A "%" at the very end is copied as it stands, since p[1] is
    // then the terminating zero and matches neither test.
    for (const char *p = modele ? modele : ""; *p; p++) {
        if (p[0] == '%' && (p[1] == 'd' || p[1] == 's')) {
            if (k < arguments.size())
                r += arguments[k];
            // Advances even when the argument is missing, so placeholders and arguments stay
            // paired by position.
            k++;
            p++;
        } else if (p[0] == '%' && p[1] == '%') {
            r += '%';
            p++;
        } else {
            r += *p;
        }
    }
    return r;
}

std::string Chaine(int16_t liste, int16_t n)
{
    // A null result becomes an empty text, because building a std::string from a null pointer is
    // undefined.
    const char *s = GetIndChaineUTF(liste, n);
    return s ? s : "";
}
std::string Texte(int16_t n) { return Chaine(kListeTextesRenvois, n); }
std::string Nombre(int32_t n) { return std::to_string(n); }

// Cuts to taille - 1 bytes and terminates the result: "coda 2" into 5 bytes gives "coda". The
// limit counts bytes, not characters. A size of 0 writes nothing at all.
void Copie(char *destination, size_t taille, const std::string &s)
{
    if (taille == 0)
        return;
    const size_t n = std::min(s.size(), taille - 1);
    memcpy(destination, s.data(), n);
    destination[n] = 0;
}

// Turns the flags into pass numbers counted from 1: flags 0 and 2 set give 1 and 3, and the result
// is 2. `liste` needs room for kNbDrapeauxRenvoi numbers, the case where all the flags are set.
int16_t Passages(const Renvoi *r, int16_t *liste)
{
    int16_t n = 0;
    for (int16_t k = 0; k < kNbDrapeauxRenvoi; k++)
        if (r->passages[k])
            liste[n++] = (int16_t)(k + 1);
    return n;
}

} // namespace

// The bar style takes precedence over the kind: a mark with a style from 1 to 9 is named by it
// alone, without the continuation. `nom` must hold kTailleNomRenvoi bytes.
void NomRenvoi(const Renvoi *r, char *nom)
{
    // Text number by bar style; entry 0 is a filler, as the test below starts at 1. The numbers
    // are those DescriptionRenvoi uses for its first sentence, so both tables have to change
    // together.
    static const int16_t kBarres[10] = {0, 1, 3, 4, 5, 6, 8, 14, 10, 47};
    std::string s = "???";
    if (r->styleBarre >= 1 && r->styleBarre <= 9) {
        Copie(nom, kTailleNomRenvoi, Texte(kBarres[r->styleBarre]));
        return;
    }
    switch (r->genre) {
    case 1: s = Texte(16); break;
    case 2: s = Texte(18); break;
    case 3: s = Texte(20); break;
    case 4: s = Texte(22); break;
    case 5: s = Texte(24); break;
    case 6: s = Texte(27); break;
    case 7: s = Texte(30); break;
    case 8: s = Texte(32); break;
    case 11: s = Texte(34); break;
    case 12: s = Texte(36); break;
    default: break;
    }
    // Kit lists count from 1 and the stored value from 0, so continuation 1 takes string 2. Value
    // 0 adds nothing.
    if (r->armement == 1 || r->armement == 2)
        s += "&" + Chaine(kListeSuitesRenvois, (int16_t)(r->armement + 1));
    Copie(nom, kTailleNomRenvoi, s);
}

// The first character is a marker, not text: "*" for a mark with a kind, a space otherwise.
// DessineCelluleRenvoi picks the colour from it and strips it. Bar 4, kind 2, target 0, condition
// 1 and count 1 give "* 5 name #1 x 2", stored numbers being one less than shown ones. The whole
// row is cut to kTailleNomRenvoi bytes, the same limit as the name alone.
void LigneListeRenvoi(const Renvoi *r, char *ligne)
{
    char nom[kTailleNomRenvoi];
    NomRenvoi(r, nom);
    std::string s = std::string(r->genre != 0 ? "*" : " ") + " " + Nombre(r->mesure + 1) + " " + nom;
    // Kinds 2 and 5 to 8 are the ones whose target means something; MontreItems shows the target
    // field for the same kinds.
    if (r->styleBarre == 0 && (r->genre == 2 || (r->genre >= 5 && r->genre <= 8)))
        s += " #" + Nombre(r->cible + 1);
    switch (r->condition) {
    case 1: s += " x " + Nombre(r->nombre + 1); break;
    case 2: s += " (1/" + Nombre(r->nombre + 1) + ")"; break;
    // Lists the chosen passes, as in " (1,3)". With no flag set the row gets no brackets.
    case 3: {
        int16_t liste[kNbDrapeauxRenvoi];
        const int16_t n = Passages(r, liste);
        if (n > 0) {
            s += " (";
            for (int16_t i = 0; i < n; i++)
                s += (i ? "," : "") + Nombre(liste[i]);
            s += ")";
        }
        break;
    }
    case 4: s += "(" + Chaine(kListeModesRenvois, 5) + ")"; break;
    default: break;
    }
    Copie(ligne, kTailleNomRenvoi, s);
}

// Builds two sentences, a title and an explanation, first from the bar style and, failing that,
// from the kind. Pass mode and continuation are added in the second case alone. `partition` is
// needed to look up the other marks that a sentence mentions.
void DescriptionRenvoi(PartitionHdl partition, const Renvoi *r, char *texte, size_t taille)
{
    std::string premiere, seconde;
    const std::string mesure = Nombre(r->mesure + 1);
    // Styles 1 to 4 and 9 differ in their title only and share explanation 2; the others have an
    // explanation of their own.
    switch (r->styleBarre) {
    case 1: premiere = Texte(1); seconde = Texte(2); break;
    case 2: premiere = Texte(3); seconde = Texte(2); break;
    case 3: premiere = Texte(4); seconde = Texte(2); break;
    case 4: premiere = Texte(5); seconde = Texte(2); break;
    case 9: premiere = Texte(47); seconde = Texte(2); break;
    case 5: premiere = Texte(6); seconde = Formate(Texte(7).c_str(), {mesure}); break;
    case 6: premiere = Texte(8); seconde = Texte(9); break;
    case 7: premiere = Texte(14); seconde = Texte(15); break;
    case 8: {
        premiere = Texte(10);
        seconde = Texte(11);
        // Looks for a volta ending in this bar or one starting in the next. If either exists the
        // fixed text 12 is added; otherwise text 13 gives the count, where a stored 1 reads as
        // "2".
        const Boolean volta = ChercheRenvoiGenre(partition, 0, r->mesure, kRenvoiFinVolta, -1) >= 0 ||
                              ChercheRenvoiGenre(partition, 0, (int16_t)(r->mesure + 1), kRenvoiDebutVolta, -1) >= 0;
        seconde += volta ? Texte(12) : Formate(Texte(13).c_str(), {Nombre(r->nombre + 1)});
        break;
    }
    default: break;
    }
    // An empty title means that the bar style gave none, so the kind decides.
    if (premiere.empty()) {
        const std::string cible = Nombre(r->cible + 1);
        // Gives the bar, counted from 1, of the mark of that kind carrying the same target number
        // as this one, or -1 if there is none. For kinds 5 and 6 the target is thus the number of
        // a sign, not a bar.
        auto marque = [&](int32_t genre) {
            const int16_t i = ChercheRenvoiGenre(partition, 0, -1, genre, r->cible);
            return i >= 0 ? GetRenvoi(partition, i)->mesure + 1 : -1;
        };
        switch (r->genre) {
        case 1: premiere = Texte(16); seconde = Texte(17); break;
        case 2: premiere = Texte(18); seconde = Formate(Texte(19).c_str(), {cible}); break;
        case 3: premiere = Texte(20); seconde = Formate(Texte(21).c_str(), {"1"}); break;
        case 4: {
            // The explanation names the bar of the kRenvoiDepart mark, or bar 1 when the score has
            // none.
            const int16_t i = ChercheRenvoiGenre(partition, 0, -1, kRenvoiDepart, -1);
            premiere = Texte(22);
            seconde = Formate(Texte(23).c_str(), {Nombre(i >= 0 ? GetRenvoi(partition, i)->mesure + 1 : 1)});
            break;
        }
        case 5: case 6: {
            const Boolean segno = r->genre == 5;
            // A jump whose sign is not in the score gets another sentence, with the sign's number
            // but no bar.
            const int32_t m = marque(segno ? kRenvoiSegno : kRenvoiCoda);
            premiere = Texte(segno ? 24 : 27);
            seconde = m >= 0 ? Formate(Texte(segno ? 25 : 28).c_str(), {cible, Nombre(m)})
                             : Formate(Texte(segno ? 26 : 29).c_str(), {cible});
            break;
        }
        case 7: premiere = Texte(30); seconde = Formate(Texte(31).c_str(), {cible}); break;
        case 8: premiere = Texte(32); seconde = Formate(Texte(33).c_str(), {cible}); break;
        case 11: premiere = Texte(34); seconde = Texte(35); break;
        case 12: premiere = Texte(36); seconde = Texte(37); break;
        default: break;
        }
        switch (r->condition) {
        case 1: seconde += Formate(Texte(38).c_str(), {Nombre(r->nombre + 1)}); break;
        case 2: seconde += Formate(Texte(39).c_str(), {Nombre(r->nombre + 1)}); break;
        case 3: {
            int16_t liste[kNbDrapeauxRenvoi];
            const int16_t n = Passages(r, liste);
            // Mode 3 without a chosen pass has its own sentence; otherwise the passes are listed
            // with their ordinal suffixes, separated by commas and closed by a full stop.
            if (n == 0) {
                seconde += Texte(41);
                break;
            }
            seconde += Texte(40);
            for (int16_t i = 0; i < n; i++) {
                char suffixe[16];
                SuffixeOrdinalFois(liste[i], suffixe);
                seconde += (i ? ", " : "") + Nombre(liste[i]) + suffixe;
            }
            seconde += ".";
            break;
        }
        case 4:
            seconde += Texte(42);
            if (r->genre == 1 || r->genre == 6)
                seconde += Texte(43);
            break;
        default: break;
        }
        // Continuation 1 takes text 44 and continuation 2 text 45.
        if (r->armement == 1 || r->armement == 2)
            seconde += Texte((int16_t)(43 + r->armement));
    }
    // Text 46 frames the bar number and the two sentences. Formate does not scan its arguments
    // again, so a "%" inside a sentence comes through unchanged.
    Copie(texte, taille, Formate(Texte(46).c_str(), {mesure, premiere, seconde}));
}

namespace {

// A row number is also an index into the table of marks, because RemplitListe adds one row per
// mark in table order. Negative when nothing is selected or the list does not exist.
int16_t Selection() { return sListe ? GetLigneSelectionnee(sListe) : -1; }

// The pointer leads into the score's table, so it can go stale once marks are added, removed or
// reordered. Ask again after AppliqueRenvois or a nested dialog, and test for null.
Renvoi *Selectionne(EtatDialogue &e) { return GetRenvoi(e.partition, Selection()); }

// The play order as text into its field.
void MontreOrdre(EtatDialogue &e)
{
    // The handle belongs to this function and is released below; without one the field is emptied.
    Handle h = FormateSequenceMesures(e.partition, nullptr);
    SetTexteLongItem(e.d, kItemRenvoiOrdre, h ? (const char *)*h : "");
    if (h)
        DisposeHandleMem(h);
}

// Keeps the selected row number, not the selected mark. When marks may have changed places,
// AppliqueRenvois corrects the selection afterwards.
void RemplitListe(EtatDialogue &e)
{
    if (!sListe)
        return;
    const int16_t ligne = Selection();
    // Drawing is off while the rows are rebuilt, and the item is invalidated once at the end. A
    // count of 0 makes LDelRow delete all the rows.
    LDoDraw(false, sListe);
    LDelRow(0, 0, sListe);
    for (int16_t i = 0; i < GetNbRenvois(e.partition); i++) {
        char texte[kTailleNomRenvoi];
        LigneListeRenvoi(GetRenvoi(e.partition, i), texte);
        AjouteCelluleFin(sListe, texte);
    }
    LDoDraw(true, sListe);
    // A row number past the new end is dropped, leaving nothing selected.
    if (ligne >= 0 && ligne < GetNbRenvois(e.partition))
        SelectLigneAuto(sListe, ligne);
    InvalideItem(e.d, kItemRenvoiListe);
}

// Apply: stop playing, rebuild the order, find the edited mark again.
void AppliqueRenvois(EtatDialogue &e)
{
    // Playback stops before the order it runs through is rebuilt.
    if (EstPartitionJouee(e.partition))
        StopLecture(false, false);
    // Rebuilding may move marks, so the edited one is flagged in its own record and looked up by
    // that flag afterwards. A mark in row 0 sent to a late bar can come back as row 2 and is still
    // found. Without a selection the flags are left alone and no row is picked.
    const int16_t ligne = Selection();
    if (ligne >= 0)
        for (int16_t i = 0; i < GetNbRenvois(e.partition); i++)
            GetRenvoi(e.partition, i)->selectionne = i == ligne ? 1 : 0;
    RecalculeSequenceEtAffiche(e.partition);
    int16_t trouvee = -1;
    for (int16_t i = 0; i < GetNbRenvois(e.partition); i++)
        if (GetRenvoi(e.partition, i)->selectionne)
            trouvee = i;
    RemplitListe(e);
    // Must come after RemplitListe, which deletes the rows and selects the old row number again.
    if (ligne >= 0 && trouvee >= 0)
        SelectLigneAuto(sListe, trouvee);
    MarqueMiseAJourPartition(e.partition, 1);
    if (e.doc)
        MetAJourFenetreDocument(e.doc, 1);
    // A typed order is the user's own text and is not overwritten; a computed one is shown afresh.
    if (!(*e.partition)->ordreJeuPresent)
        MontreOrdre(e);
}

// The fields into the selected mark, then apply.
void LitItemsRenvoi(EtatDialogue &e)
{
    Renvoi *r = Selectionne(e);
    if (!r)
        return;
    // At least 1, so that the upper limit below is bar 0 even in a score without bars.
    const int16_t nb = std::max<int16_t>(1, (*e.partition)->nbMesures);
    // The field counts from 1. In a score of 8 bars a typed 12 becomes 11 and is limited to 7, the
    // last bar; a typed 0 becomes -1 and the mark keeps its bar.
    const int16_t mesure = (int16_t)(GetNombreItem(e.d, kItemRenvoiMesure) - 1);
    if (mesure >= 0)
        r->mesure = std::min<int16_t>(mesure, (int16_t)(nb - 1));
    char texte[kTailleTexteItem];
    // A hidden field belongs to a kind without a target and may still show another mark's number,
    // so it is not read. An empty one leaves the target as it was.
    if (EstItemVisible(e.d, kItemRenvoiCible)) {
        GetTexteItem(e.d, kItemRenvoiCible, texte);
        if (texte[0])
            r->cible = (int16_t)(GetNombreItem(e.d, kItemRenvoiCible) - 1);
    }
    // Stored as one less than shown, and not below 0: a typed 3 is stored as 2, a typed 0 as 0.
    if (EstItemVisible(e.d, kItemRenvoiNombre))
        r->nombre = (int16_t)std::max(0, GetNombreItem(e.d, kItemRenvoiNombre) - 1);
    GetTexteItemUTF(e.d, kItemRenvoiTexte, texte);
    // Clearing first and copying at most kTailleTexteRenvoi - 1 bytes keeps the text terminated
    // and leaves no tail of a longer former text.
    memset(r->texte, 0, sizeof r->texte);
    memcpy(r->texte, texte, strnlen(texte, kTailleTexteRenvoi - 1));
    for (int16_t k = 0; k < kNbDrapeauxRenvoi; k++)
        r->passages[k] = GetValeurItem(e.d, (int16_t)(kItemRenvoiPassage1 + k)) > 0 ? 1 : 0;
    // Taken before applying, since afterwards `r` may point at another mark.
    e.edition = *r;
    AppliqueRenvois(e);
}

void ActiveGroupe(DialogPtr d, int16_t item, Boolean actif) { ActiveItem(d, item, actif ? 1 : 0); }

// The items from the selected mark (or disabled without one).
void MontreItems(EtatDialogue &e)
{
    DialogPtr d = e.d;
    const Renvoi *r = Selectionne(e);
    const Boolean texte = (*e.partition)->ordreJeuPresent != 0;
    // Without a selection the fields show model 0, while the -2 category further down keeps the
    // items disabled.
    e.edition = r ? *r : *GetModeleRenvoi(0);
    const Renvoi &m = e.edition;
    const Boolean actif = r != nullptr;
    for (int16_t item : {kItemRenvoiPredefini, kItemRenvoiMesure, kItemRenvoiTexte, kItemRenvoiStyle,
                         kItemRenvoiCopieStyle, kItemRenvoiCollerStyle})
        ActiveGroupe(d, item, actif);
    ActiveGroupe(d, kItemRenvoiSupprime, GetNbRenvois(e.partition) > 0);
    char nom[kTailleNomRenvoi];
    NomRenvoi(&m, nom);
    SetTexteLongItem(d, kItemRenvoiPredefini, nom);
    SetNombreItem(d, kItemRenvoiMesure, (int16_t)(m.mesure + 1));
    char cible[kTailleTexteItem];
    GetTexteItem(d, kItemRenvoiCible, cible);
    // A mark without a target leaves an empty field empty instead of putting a 0 there.
    if (m.cible >= 0 || cible[0])
        SetNombreItem(d, kItemRenvoiCible, (int16_t)(m.cible + 1));
    SetNombreItem(d, kItemRenvoiNombre, (int16_t)(m.nombre + 1));
    SetTexteLongItem(d, kItemRenvoiTexte, m.texte);
    // The boxes show the stored flags in every mode but can be clicked in mode 3 alone, the one
    // that uses them.
    for (int16_t k = 0; k < kNbDrapeauxRenvoi; k++) {
        SetValeurItem(d, (int16_t)(kItemRenvoiPassage1 + k), m.passages[k] ? 1 : 0);
        ActiveGroupe(d, (int16_t)(kItemRenvoiPassage1 + k), actif && m.condition == 3);
    }
    // Placement, continuation and mode are stored from 0 and the kit strings count from 1, so a
    // stored 0 shows string 1.
    SetTexteLongItem(d, kItemRenvoiPlacement, Chaine(kListePlacementsRenvois, (int16_t)(m.position + 1)).c_str());
    SetTexteLongItem(d, kItemRenvoiSuite, Chaine(kListeSuitesRenvois, (int16_t)(m.armement + 1)).c_str());
    SetTexteLongItem(d, kItemRenvoiMode, Chaine(kListeModesRenvois, (int16_t)(m.condition + 1)).c_str());
    // Visibility matters beyond looks: LitItemsRenvoi reads the target and the count only while
    // their fields are visible.
    MontreItem(d, kItemRenvoiCible, m.genre == 2 || (m.genre >= 5 && m.genre <= 8));
    MontreItem(d, kItemRenvoiNombre, m.condition == 1 || m.condition == 2);

    // Enabling by category (t: the play order is typed).
    const int16_t categorie = actif ? GetCategorieRenvoi(&m) : -2;
    // All off by default; a case below turns on what its category allows. The -2 of an absent
    // selection matches no case.
    Boolean genre = false, placement = false, suite = false, mode = false, nombre = false, libelle = false,
            couleur = false;
    // These three bar styles cannot have their kind changed from the button.
    const Boolean barre134 = m.styleBarre == 1 || m.styleBarre == 3 || m.styleBarre == 4;
    switch (categorie) {
    case -1:
        e.listeGenre = 0;
        genre = placement = true;
        suite = mode = nombre = libelle = !texte;
        break;
    // In category 0 a typed order freezes the kind, but placement and colour, which concern the
    // drawing, stay available.
    case 0:
        e.listeGenre = kListeBarresRenvois;
        genre = !texte && !barre134;
        placement = couleur = true;
        break;
    case 1: libelle = !texte; break;
    case 2:
        e.listeGenre = kListeSignesRenvois;
        genre = true;
        break;
    case 3:
        e.listeGenre = kListeSautsRenvois;
        genre = true;
        suite = mode = nombre = libelle = !texte;
        break;
    // Repeat and final bars: styles 7 and 8 have a fixed placement, and style 7 has no count
    // either.
    case 5:
        e.listeGenre = kListeBarresRenvois;
        genre = !texte;
        placement = m.styleBarre != 7 && m.styleBarre != 8;
        nombre = !texte && m.styleBarre != 7;
        couleur = true;
        break;
    default: break;
    }
    ActiveGroupe(d, kItemRenvoiGenre, genre);
    ActiveGroupe(d, kItemRenvoiCible, genre);
    ActiveGroupe(d, kItemRenvoiPlacement, placement);
    ActiveGroupe(d, kItemRenvoiSuite, suite);
    ActiveGroupe(d, kItemRenvoiMode, mode);
    ActiveGroupe(d, kItemRenvoiNombre, nombre);
    ActiveGroupe(d, kItemRenvoiLibellePassages, libelle);
    ActiveGroupe(d, kItemRenvoiCouleur, couleur);
    // The titles use the numbering of the pop-ups in ChoixGenre: kinds 7 and 8 are strings 1 and 2
    // of the signs, a jump's kind is its own string number, and for bars string 1 means with a
    // kind, 2 without.
    std::string titreGenre;
    if (categorie == 2)
        titreGenre = Chaine(kListeSignesRenvois, (int16_t)(m.genre - 6));
    else if (categorie == 3)
        titreGenre = Chaine(kListeSautsRenvois, (int16_t)m.genre);
    else if (categorie == 0 || categorie == 5)
        titreGenre = Chaine(kListeBarresRenvois, m.genre ? 1 : 2);
    SetTexteLongItem(d, kItemRenvoiGenre, titreGenre.c_str());
    // These three items are painted by callbacks from the snapshot, so they need an explicit
    // redraw once it has changed.
    InvalideItem(d, kItemRenvoiApercu);
    InvalideItem(d, kItemRenvoiDescription);
    InvalideItem(d, kItemRenvoiCouleur);
}

// ---- Drawing callbacks ----

// The picture of a style copy (910) or paste (911) shown over its button
// for a second, then the button again.
void ClignoteStyle(DialogPtr d, int16_t item, int16_t image)
{
    // This draws from an item action, not from an update, so it selects the dialog's port itself
    // and puts the former one back.
    GrafPtr avant = qd.thePort;
    _SetPort(GetDialogPort(d));
    Rect r;
    GetRectItem(d, item, &r);
    DessineImage(&r, image, true, 100, 100);
    TeloUpdateDirtyWindows(); // on the screen now, not at the next event
    CarboniseDelay(kTicksClignoteStyle);
    RedessineItem(d, item);
    _SetPort(avant);
}

void DessineFond(DialogPtr d, int16_t item, int16_t image)
{
    Rect r;
    GetRectItem(d, item, &r);
    DessineFondFenetre(&r, image, false, EstItemActif(d, item));
}
// The callback type has no room for an image number, hence one small wrapper per picture.
void DessineFond1(DialogPtr d, int16_t item) { DessineFond(d, item, kImageCollerStyle); }
void DessineFond2(DialogPtr d, int16_t item) { DessineFond(d, item, kImageCopieStyle); }

void DessineListeRenvois(DialogPtr d, int16_t) { DessineListe(d, sListe); }

void DessineCelluleRenvoi(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                          int16_t longueur, ListHandle liste)
{
    // Messages 1 and 2 are the List Manager's draw and highlight requests. Both repaint the whole
    // cell, background included; the others need nothing here.
    if (message != 1 && message != 2)
        return;
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
    std::string texte;
    // The text of all cells lies in one block without terminators, so it is taken by offset and
    // length.
    if (longueur > 0 && (*liste)->cells)
        texte.assign((const char *)*(*liste)->cells + offset, (size_t)longueur);
    if (!texte.empty() && texte[0] == '*') {
        ForeColor(kCouleurRenvois); // the classic blue
    } else {
        RGBColor c = {0, 0, 0};
        // Rows without the marker use the list's own text colour, or black if the list carries no
        // such data.
        if (DonneesListe **donnees = (DonneesListe **)(*liste)->userHandle)
            c = (*donnees)->couleurTexte;
        RGBForeColor(&c);
    }
    // Removes the marker that LigneListeRenvoi put in front; it must not be drawn.
    if (!texte.empty())
        texte.erase(0, 1);
    DessineTexteCellule(texte.c_str(), rect);
    RestaurePoliceListe(&police);
}

void DessineApercu(DialogPtr d, int16_t item)
{
    if (!sEtat)
        return;
    Rect r;
    GetRectItem(d, item, &r);
    EraseRect(&r);
    DessineCadreGrave(&r);
    // The resolution is a global setting: the preview is drawn at 72 and the former value is
    // restored before returning, or later drawing would come out at the wrong scale.
    const int16_t resolution = GetResolution();
    SetResolution(72);
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    Rect dedans = r;
    InsetRect(&dedans, 2, 2);
    ClipRect(&dedans);
    // The pen starts a third of the height above the bottom: an item from 100 to 130 puts it at
    // 120.
    _MoveTo((int16_t)(r.left + 6), (int16_t)(r.bottom - (r.bottom - r.top) / 3));
    DessineTexteRenvoi(nullptr, nullptr, &sEtat->edition, 72, true, false);
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    SetResolution(resolution);
    RGBForeColor(&kNoir);
}

void DessineDescription(DialogPtr d, int16_t item)
{
    if (!sEtat)
        return;
    Rect r;
    GetRectItem(d, item, &r);
    RGBBackColor(&kFondDescription);
    EraseRect(&r);
    char texte[kTailleDescriptionRenvoi];
    // With a typed order the marks do not decide what is played, so a fixed text replaces the
    // description of the selected mark.
    if ((*sEtat->partition)->ordreJeuPresent)
        Copie(texte, sizeof texte, Texte(48));
    else if (Selection() >= 0)
        DescriptionRenvoi(sEtat->partition, &sEtat->edition, texte, sizeof texte);
    else
        texte[0] = 0;
    Rect dedans = r;
    InsetRect(&dedans, 4, 4);
    TextFont(0);
    TextSize(10);
    TextBoxUTF(texte, (int32_t)strlen(texte), &dedans, 0);
    // Puts the background back to white; otherwise later erasing in this port would use the tint
    // of this box.
    RGBBackColor(&kBlanc);
}

void DessineCouleur(DialogPtr d, int16_t item)
{
    if (!sEtat)
        return;
    Rect r;
    GetRectItem(d, item, &r);
    // Colour 0 stands for no palette entry and is shown black.
    RGBColor c = {0, 0, 0};
    if (sEtat->edition.couleur)
        Index2Color(sEtat->edition.couleur, &c);
    RGBForeColor(&c);
    PaintRect(&r);
    RGBForeColor(&kNoir);
    _FrameRect(&r);
}

// ---- Item actions ----

void Nouveau(EtatDialogue &e)
{
    // Stores what is still in the fields first, because the new mark starts as a copy of the
    // selected one.
    LitItemsRenvoi(e);
    const Renvoi *s = Selectionne(e);
    // Copied by value: adding a mark can move the table and leave `s` pointing at its old place.
    Renvoi modele = s ? *s : *GetModeleRenvoi(0);
    const int16_t i = NouveauRenvoi(e.partition);
    if (i < 0)
        return;
    // The new mark becomes a bar line of style 3 with no text, kind, continuation or condition. It
    // keeps the bar, placement, text style and colour of the mark it was copied from.
    modele.styleBarre = 3;
    memset(modele.texte, 0, sizeof modele.texte);
    modele.genre = 0;
    modele.armement = 0;
    modele.condition = 0;
    modele.selectionne = 0;
    *GetRenvoi(e.partition, i) = modele;
    RecalculeDerniereMesureRenvoi(e.partition);
    RemplitListe(e);
    // The new row has to be selected before applying, since AppliqueRenvois learns from the list
    // which mark to follow.
    SelectLigneAuto(sListe, i);
    AppliqueRenvois(e);
}

void Supprime(EtatDialogue &e)
{
    const int16_t ligne = Selection();
    if (ligne < 0)
        return;
    SupprimeRenvoi(e.partition, ligne, true);
    RemplitListe(e);
    // Selects the row above the deleted one: deleting row 3 selects row 2, deleting row 0 selects
    // the new row 0.
    if (GetNbRenvois(e.partition) > 0)
        SelectLigneAuto(sListe, (int16_t)std::max(0, ligne - 1));
    AppliqueRenvois(e);
}

void Predefini(EtatDialogue &e)
{
    Renvoi *r = Selectionne(e);
    if (!r)
        return;
    MenuHandle menu = CreeMenuTemporaire(nullptr, kDialogueRenvois);
    if (!menu)
        return;
    // Menu item n is model n, which lets the choice index the models directly. The first model
    // with the same bar style, kind and continuation is ticked; with no match nothing is.
    int16_t coche = 0;
    for (int16_t n = 1; n <= kNbModelesOfferts; n++) {
        const Renvoi *m = GetModeleRenvoi(n);
        char nom[kTailleNomRenvoi];
        NomRenvoi(m, nom);
        AppendMenuItemUTF(menu, nom);
        if (m->styleBarre == r->styleBarre && m->genre == r->genre && m->armement == r->armement && !coche)
            coche = n;
    }
    const int16_t choix = PopupMenuSouris(menu, coche);
    DisposeMenuTemporaire(menu);
    const Renvoi *m = GetModeleRenvoi(choix);
    // Leaving the menu without a choice must not apply model 0, hence the test on the choice as
    // well as on the pointer.
    if (choix < 1 || !m)
        return;
    // Placement, bar style, kind, continuation, condition and text come from the model. Bar,
    // target, count, pass flags, text style and colour stay those of the mark.
    r->position = m->position;
    r->styleBarre = m->styleBarre;
    r->genre = m->genre;
    r->armement = m->armement;
    r->condition = m->condition;
    memcpy(r->texte, m->texte, sizeof r->texte);
    AppliqueRenvois(e);
}

void ChoixGenre(EtatDialogue &e)
{
    Renvoi *r = Selectionne(e);
    if (!r)
        return;
    const int16_t categorie = GetCategorieRenvoi(r);
    if (categorie == 2) {
        // Kinds 7 and 8 are items 1 and 2 of this pop-up, so 6 is taken off here and added back to
        // the choice.
        const int16_t choix = PopupMenuRessource(kListeSignesRenvois, (int16_t)(r->genre - 6));
        if (choix > 0)
            r->genre = choix + 6;
    } else if (categorie == 3) {
        const int16_t choix = PopupMenuRessource(kListeSautsRenvois, (int16_t)r->genre);
        if (choix > 0)
            r->genre = choix;
    } else {
        const int16_t choix = PopupMenuRessource(kListeBarresRenvois, r->genre ? 1 : 2);
        if (choix == 2) {
            r->genre = 0;
        } else if (choix == 1) {
            // Bar styles 5 to 8 each have one matching kind, indexed by style minus 5: style 6
            // gets kRenvoiDebutReprise. Item 1 leaves marks of other styles unchanged.
            static const int32_t kGenres[4] = {kRenvoiDepart, kRenvoiDebutReprise, kRenvoiBarreFinale,
                                               kRenvoiFinReprise};
            if (r->styleBarre >= 5 && r->styleBarre <= 8)
                r->genre = kGenres[r->styleBarre - 5];
        }
    }
    AppliqueRenvois(e);
}

// The placement, continuation or pass mode from its pop-up. The record is
// packed: its fields are read and written by name, never through a pointer.
void ChoixListe(EtatDialogue &e, int16_t liste)
{
    Renvoi *r = Selectionne(e);
    if (!r)
        return;
    int32_t valeur = liste == kListePlacementsRenvois ? r->position
                     : liste == kListeSuitesRenvois   ? r->armement
                                                      : r->condition;
    // The last placement (end of the bar) is for plain bar lines only: it
    // is shown disabled for the others.
    const int16_t nb = GetNbChainesSTR(liste);
    const Boolean finPermise = (r->styleBarre >= 1 && r->styleBarre <= 4) || r->styleBarre == 9;
    // One bit per menu item, set when it can be chosen. With five placements, clearing bit 4
    // disables the fifth. The range test on `nb` keeps the shift within 32 bits.
    uint32_t actifs = 0xFFFFFFFFu;
    if (liste == kListePlacementsRenvois && !finPermise && nb >= 1 && nb <= 32)
        actifs &= ~(1u << (nb - 1));
    const int16_t choix = PopupMenuRessourceEtat(liste, (int16_t)(valeur + 1), actifs);
    if (choix < 1)
        return;
    // Refuses the last placement a second time, which also covers a list too long for the mask.
    if (liste == kListePlacementsRenvois && choix == nb && !finPermise)
        return;
    // Back from the menu's numbering to the stored one, so the first item stores 0.
    valeur = choix - 1;
    if (liste == kListePlacementsRenvois)
        r->position = valeur;
    else if (liste == kListeSuitesRenvois)
        r->armement = valeur;
    else
        r->condition = valeur;
    AppliqueRenvois(e);
}

void ChangeCible(EtatDialogue &e)
{
    Renvoi *r = Selectionne(e);
    if (!r)
        return;
    const int16_t n = (int16_t)(GetNombreItem(e.d, kItemRenvoiCible) - 1);
    // Nothing is rebuilt, and playback goes on, when the number is the one already stored.
    if (n == r->cible)
        return;
    SetCibleRenvoi(r, n);
    AppliqueRenvois(e);
    // The text field must match the record again before the next LitItemsRenvoi, which stores
    // whatever the field holds. The mark is looked up anew because applying may have moved it.
    SetTexteLongItem(e.d, kItemRenvoiTexte, Selectionne(e) ? Selectionne(e)->texte : "");
    // Restarted by each further change, so the list is refilled once typing has paused for a
    // second.
    e.minuterie = TickCount() + kDelaiListe;
}

void ChangeNombre(EtatDialogue &e)
{
    Renvoi *r = Selectionne(e);
    if (!r)
        return;
    const int16_t n = (int16_t)(GetNombreItem(e.d, kItemRenvoiNombre) - 1);
    // The stored count is one less than the field: a typed 3 gives 2. A typed 1 or less, as
    // happens halfway through typing, is ignored here.
    if (n == r->nombre || n < 1)
        return;
    SetNombrePassagesRenvoi(r, n);
    AppliqueRenvois(e);
    SetTexteLongItem(e.d, kItemRenvoiTexte, Selectionne(e) ? Selectionne(e)->texte : "");
}

void Style(EtatDialogue &e)
{
    Renvoi *r = Selectionne(e);
    if (!r)
        return;
    // The style dialog works on a local copy, written back only if that dialog returns true. The
    // mark is then looked up again instead of reusing `r`.
    StyleTexte style = r->style;
    if (EditeTexteDialogue("", nullptr, &style, nullptr, nullptr, 0, false, true, true, true, true, nullptr, true, -1, "ffffff")) {
        Selectionne(e)->style = style;
        AppliqueRenvois(e);
    }
}

void BasculeModeTexte(EtatDialogue &e)
{
    InverseCaseItem(e.d, kItemRenvoiModeTexte);
    const Boolean texte = GetValeurItem(e.d, kItemRenvoiModeTexte) > 0;
    (*e.partition)->ordreJeuPresent = texte ? 1 : 0;
    // Back to the computed order: the typed text is replaced by the order rebuilt from the marks.
    // The other way round the computed text stays in the field as a starting point for typing. The
    // flag has to be set before this, as other functions here read it.
    if (!texte) {
        RecalculeSequenceEtAffiche(e.partition);
        MontreOrdre(e);
    }
    ActiveItem(e.d, kItemRenvoiOrdre, texte ? 1 : 0);
    // Which items are enabled depends on the typed-order flag.
    MontreItems(e);
}

// The text of the play-order field, parsed into the score.
Boolean LitOrdre(EtatDialogue &e)
{
    char texte[kTailleTexteItem];
    GetTexteItem(e.d, kItemRenvoiOrdre, texte);
    return ParseSequenceMesures(e.partition, texte, (int32_t)strlen(texte), nullptr);
}

Handle CopieHandle(Handle h, OSType tag) { return h ? HandToHandMem(h, tag) : nullptr; }

// Takes over `copie`: the field's old block is freed and the copy becomes the score's own, so the
// caller must not dispose of it. A null copy leaves the field null.
void RemetHandle(Handle *champ, Handle copie)
{
    if (*champ)
        DisposeHandleMem(*champ);
    *champ = copie;
}

} // namespace

// Edits the score directly and undoes that on Cancel. `ligne` is the mark selected at opening; a
// value out of range selects none. Returns true for OK, and false for Cancel, for a missing score
// or if the dialog could not be opened.
Boolean DialogueRenvois(SDoc *doc, int16_t ligne)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    EtatDialogue e;
    e.doc = doc;
    e.partition = partition;
    ContexteDialogue contexte;
    e.d = OuvreDialogue(kDialogueRenvois, 3, true, false, true, &contexte);
    if (!e.d)
        return false;
    sEtat = &e;
    // Comes before the first change to the marks or the order, including the rebuild just below.
    PrepareUndo(doc, kPartieRenvois | kPartieOrdreJeu, kUndoRenvois);
    // What Cancel puts back: the marks, the order and its flag, and the
    // notated bars whose widths a deleted bar line gives back.
    const uint8_t ordreManuel = (*partition)->ordreJeuPresent;
    // A computed order is brought up to date first, so that the copies below hold what Cancel
    // should return to.
    if (!ordreManuel)
        RecalculeSequenceEtAffiche(partition);
    // An empty table is not copied; the null copy tells Cancel to go back to no marks at all.
    Handle copieRenvois = GetNbRenvois(partition) > 0 ? CopieHandle((*partition)->renvois, kTagCopieRenvois) : nullptr;
    const int16_t nbRenvois = (*partition)->nbRenvois;
    Handle copieOrdre = CopieHandle((*partition)->ordreJeu, kTagCopieOrdre);
    const int16_t nbOrdre = (*partition)->nbOrdreJeu;
    Handle copieMesures = CopieHandle((*partition)->tablesMesures[0], kTagCopieMesures);

    sListe = CreeListeItem(e.d, kItemRenvoiListe, DessineListeRenvois, DessineCelluleRenvoi, nullptr, nullptr, 0);
    DefAfficheItem(e.d, kItemRenvoiFond1, (ControlUserItemProcPtr)DessineFond1);
    DefAfficheItem(e.d, kItemRenvoiFond2, (ControlUserItemProcPtr)DessineFond2);
    DefAfficheItem(e.d, kItemRenvoiApercu, (ControlUserItemProcPtr)DessineApercu);
    DefAfficheItem(e.d, kItemRenvoiDescription, (ControlUserItemProcPtr)DessineDescription);
    DefAfficheItem(e.d, kItemRenvoiCouleur, (ControlUserItemProcPtr)DessineCouleur);
    SetValeurItem(e.d, kItemRenvoiModeTexte, ordreManuel ? 1 : 0);
    ActiveItem(e.d, kItemRenvoiOrdre, ordreManuel ? 1 : 0);
    MontreOrdre(e);
    RemplitListe(e);
    if (sListe && ligne >= 0 && ligne < GetNbRenvois(partition))
        SelectLigneAuto(sListe, ligne);
    MontreItems(e);

    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        // Looked at after each return of the modal loop, whatever the item, so the refresh does
        // not depend on another action.
        if (e.minuterie && TickCount() >= e.minuterie) {
            e.minuterie = 0;
            RemplitListe(e);
            // The description names the bar and the target just typed.
            InvalideItem(e.d, kItemRenvoiDescription);
        }
        if (item == kItemRenvoiAnnuler)
            break;
        if (item == kItemRenvoiOK) {
            // The last typed values reach the mark before the dialog closes.
            LitItemsRenvoi(e);
            if (GetValeurItem(e.d, kItemRenvoiModeTexte) > 0 && !LitOrdre(e))
                continue; // the wrong order keeps the dialog open
            break;
        }
        const int16_t avant = Selection();
        switch (item) {
        case kItemRenvoiListe:
            // Must precede the click: LitItemsRenvoi writes to the selected mark, and after the
            // click that would be the newly chosen one.
            LitItemsRenvoi(e);
            if (sListe)
                ClicListe(sListe, kItemRenvoiListe, false, souris);
            if (Selection() != avant)
                MontreItems(e);
            break;
        case kItemRenvoiNouveau: Nouveau(e); MontreItems(e); break;
        case kItemRenvoiSupprime: Supprime(e); MontreItems(e); break;
        case kItemRenvoiPredefini: Predefini(e); MontreItems(e); break;
        case kItemRenvoiMesure:
            if (Selectionne(e)) {
                const int16_t n = (int16_t)(GetNombreItem(e.d, kItemRenvoiMesure) - 1);
                // A bar that is unchanged or not yet valid starts no rebuild. A changed one is
                // applied at once, and the list is refreshed again a second later.
                if (n >= 0 && n != Selectionne(e)->mesure) {
                    LitItemsRenvoi(e);
                    e.minuterie = TickCount() + kDelaiListe;
                }
            }
            break;
        case kItemRenvoiTexte:
            LitItemsRenvoi(e);
            InvalideItem(e.d, kItemRenvoiApercu);
            break;
        case kItemRenvoiStyle: Style(e); MontreItems(e); break;
        case kItemRenvoiCopieStyle:
            if (Selectionne(e)) {
                memcpy(sStyleCopie, &Selectionne(e)->style, kTailleStyleCopie);
                sStyleCopiePlein = true;
                ClignoteStyle(e.d, kItemRenvoiCopieStyle, kImageCopieStyle);
            }
            break;
        case kItemRenvoiCollerStyle:
            if (Selectionne(e) && sStyleCopiePlein) {
                memcpy(&Selectionne(e)->style, sStyleCopie, kTailleStyleCopie);
                ClignoteStyle(e.d, kItemRenvoiCollerStyle, kImageCollerStyle);
                AppliqueRenvois(e);
                MontreItems(e);
            }
            break;
        case kItemRenvoiCouleur:
            if (Selectionne(e)) {
                // The colour goes through a local variable because the picker needs a pointer to
                // an int16_t, while the packed record holds a field of another type.
                int16_t couleur = (int16_t)Selectionne(e)->couleur;
                if (SuitSourisCadreGris(128, &couleur)) {
                    Selectionne(e)->couleur = (uint16_t)couleur;
                    AppliqueRenvois(e);
                    MontreItems(e);
                }
            }
            break;
        case kItemRenvoiGenre: ChoixGenre(e); MontreItems(e); break;
        case kItemRenvoiCible: ChangeCible(e); MontreItems(e); break;
        case kItemRenvoiPlacement: ChoixListe(e, kListePlacementsRenvois); MontreItems(e); break;
        case kItemRenvoiSuite: ChoixListe(e, kListeSuitesRenvois); MontreItems(e); break;
        case kItemRenvoiMode: ChoixListe(e, kListeModesRenvois); MontreItems(e); break;
        case kItemRenvoiNombre: ChangeNombre(e); break;
        case kItemRenvoiModeTexte: BasculeModeTexte(e); break;
        default:
            // The pass boxes have consecutive item numbers, one per flag, so a single range test
            // serves them all.
            if (item >= kItemRenvoiPassage1 && item < kItemRenvoiPassage1 + kNbDrapeauxRenvoi) {
                InverseCaseItem(e.d, item);
                LitItemsRenvoi(e);
                InvalideItem(e.d, kItemRenvoiDescription);
            }
            break;
        }
    }

    const Boolean ok = item == kItemRenvoiOK;
    if (ok) {
        (*partition)->ordreJeuPresent = GetValeurItem(e.d, kItemRenvoiModeTexte) > 0 ? 1 : 0;
        AppliqueRenvois(e);
        // The count is derived from the block itself at 16 bytes per entry: 64 bytes give 4
        // entries.
        if ((*partition)->ordreJeu)
            (*partition)->nbOrdreJeu = (int16_t)(GetTailleHandle((*partition)->ordreJeu) / 16);
        // A typed order without entries is dropped in favour of the computed one, which takes a
        // second pass now that the flag is clear.
        if ((*partition)->ordreJeuPresent && (*partition)->nbOrdreJeu == 0) {
            (*partition)->ordreJeuPresent = 0;
            AppliqueRenvois(e);
        }
        DisposeHandleMem(copieRenvois);
        DisposeHandleMem(copieOrdre);
        DisposeHandleMem(copieMesures);
        InvalideChantPartition(partition);
        MetAJourFenetreDocument(doc, 1);
        MarqueDocumentModifie(doc, 0);
    } else {
        // Playback must end before the tables it reads are replaced.
        if (EstPartitionJouee(partition))
            StopLecture(false, false);
        // This copy and the one of the order pass into the score, so unlike the bar table's copy
        // they are not disposed of here.
        RemetHandle(&(*partition)->renvois, copieRenvois);
        (*partition)->nbRenvois = copieRenvois ? nbRenvois : 0;
        RemetHandle(&(*partition)->ordreJeu, copieOrdre);
        (*partition)->nbOrdreJeu = nbOrdre;
        (*partition)->ordreJeuPresent = ordreManuel;
        // The bar table keeps its own handle: it is resized and refilled from the copy, which is
        // therefore freed below.
        if (copieMesures && (*partition)->tablesMesures[0]) {
            RetailleHandle((*partition)->tablesMesures[0], GetTailleHandle(copieMesures));
            memcpy(*(*partition)->tablesMesures[0], *copieMesures, (size_t)GetTailleHandle(copieMesures));
        }
        DisposeHandleMem(copieMesures);
        // Follows the restored marks, so it has to run after the table and its count are back.
        RecalculeDerniereMesureRenvoi(partition);
        if (!ordreManuel) {
            // A second copy is needed because the first now belongs to the score and the rebuild
            // may overwrite it.
            Handle ordre = CopieHandle((*partition)->ordreJeu, kTagCopieOrdre);
            RecalculeSequenceEtAffiche(partition);
            // The rebuilt order is the one copied; keep the copy's bytes.
            RemetHandle(&(*partition)->ordreJeu, ordre);
            (*partition)->nbOrdreJeu = nbOrdre;
        }
        MarqueMiseAJourPartition(partition, 3);
        MetAJourFenetreDocument(doc, 1);
        OublieDerniereUnit(doc);
    }
    DisposeListe(&sListe);
    // From here on the callbacks that read the dialog's state draw nothing, even if closing
    // triggers an update; that state ends with this function.
    sEtat = nullptr;
    FermeDialogue(&contexte);
    return ok;
}
