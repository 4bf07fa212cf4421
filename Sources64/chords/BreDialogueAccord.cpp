// The chord symbol dialog and the chord label's pop-up menu.
#include "BreDialogueAccord.h"

#include "AccordsPortee.h"
#include "BREPOBJ.h"
#include "BreAccordsGuitare.h"
#include "Portees.h"
#include "BreAudition.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BreNomsNotes.h"
#include "BreRessources.h"
#include "BreTexteMesure.h"
#include "Menus.h"
#include "Preferences.h"
#include "SingleByteText.h"
#include "TeloStrings.h"
#include "TonalitesCles.h"

#include <cctype>
#include <cstdio>
#include <cstring>

// ---------------------------------------------------------------------------
// Names

void FormateNomDefAccord(const DefAccord *def, char *dst, Boolean avecExotique, const Tonalite *tonalite,
                         uint32_t drapeaux)
{
    if (!dst)
        return;
    // Emptied before the chord is checked, so a null chord still leaves the caller a readable
    // empty string.
    dst[0] = 0;
    if (!def)
        return;
    // The name is built from a copy, so dropping the exotic flag for display does not touch the
    // caller's chord.
    DefAccord copie = *def;
    if (!avecExotique)
        copie.Exotique = 0;
    FormateNomAccord(&copie, drapeaux, tonalite, dst);
}

// ---------------------------------------------------------------------------
// The label menu

namespace {

// Lower-case numerals for degrees 0 to 6; the sign of the alteration is appended after the
// numeral.
const char *const kDegresRomains[7] = {"i", "ii", "iii", "iv", "v", "vi", "vii"};

PartitionHdl PartitionPortee(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

// Equal only when both strings end together: "C" against "C/E" stops at the end of the first and
// compares 0 with '/'. The casts keep characters above 127 from reaching tolower as negative
// values.
Boolean EgauxSansCasse(const char *a, const char *b)
{
    for (; *a && *b; a++, b++)
        if (tolower((unsigned char)*a) != tolower((unsigned char)*b))
            return false;
    return *a == *b;
}

} // namespace

// Turns a label into the list its pop-up offers: the chord alone, then the chord over each of its
// other notes. False means the label holds no chord with a root; the menu record may then be
// partly filled and must not be used.
Boolean PrepareMenuEtiquette(PorteeHdl portee, int16_t mesure, const char *etiquette, MenuEtiquette *menu)
{
    if (!portee || !etiquette || !menu)
        return false;
    memset(menu, 0, sizeof *menu);
    menu->coche = -1;
    Tonalite ton;
    GetTonalitePartition(PartitionPortee(portee), mesure, &ton);
    ReglagesAccordsPortee r;
    GetReglagesAccordsPortee(portee, &r);

    // The label trimmed, its backslashes read as slashes, its codes applied.
    char texte[kTailleMaxNomAccord * 4];
    CopieNomAccord(texte, sizeof texte, etiquette);
    strpurge(texte);
    // RecritEtiquetteMenu stores the slash of a chosen bass as a backslash, so a label it wrote
    // must be turned back before it can be split or compared.
    for (char *c = texte; *c; c++)
        if (*c == '\\')
            *c = '/';
    // The defaults go in before the codes are read, so a value that still equals its default
    // afterwards counts as no code. The inversion starts at -1 because 0 is itself a value a label
    // can carry.
    menu->octave = kOctaveEtiquetteDefaut;
    menu->renversement = -1;
    menu->arpegeDefaut = (int16_t)r.arpegeDefaut;
    menu->arpege = menu->arpegeDefaut;
    LitCodesEtiquette(portee, texte, &menu->octave, &menu->renversement, &menu->arpege);
    menu->codesEnForce = menu->octave != kOctaveEtiquetteDefaut || menu->renversement != -1 ||
                         menu->arpege != menu->arpegeDefaut;
    // The chord is what stands before the first slash.
    char nom[kTailleMaxNomAccord * 4];
    CopieNomAccord(nom, sizeof nom, texte);
    if (char *barre = strchr(nom, '/'))
        *barre = 0;
    if (!nom[0] || !CvtNomAccordEnDef(nom, &ton, r.formatNomsAccords, &menu->def) || menu->def.Majeure < 0)
        return false;
    // The items below are built on the name as the label spells it, without its bass.
    CopieNomAccord(menu->def.nom, sizeof menu->def.nom, nom);

    int16_t hauteurs[6];
    GetHauteursTrieesAccord(&menu->def, hauteurs);
    int16_t n = 0;
    // A negative pitch ends the list, and the bound is tested before the array is read.
    while (n < kMaxItemsEtiquetteAccord && hauteurs[n] >= 0)
        n++;
    for (int16_t k = 0; k < n; k++) {
        char *item = menu->items[k];
        const size_t taille = sizeof menu->items[k];
        if (k == 0) {
            snprintf(item, taille, "%s", menu->def.nom);
        } else if (r.formatNomsAccords & kFormatDegre) {
            EltPortee note;
            memset(&note, 0, sizeof note);
            note.hauteur = (int8_t)hauteurs[k];
            note.orthographe = 2;
            int16_t degre = 0, alteration = 0, octave = 0;
            GetDegreNote(&note, &ton, &degre, &alteration, &octave);
            const char *signe = alteration > 0 ? "#" : alteration < 0 ? "b" : "";
            // The double modulo keeps the index within 0 to 6 even for a negative degree: -1 gives
            // 6, "vii", and 7 gives 0, "i".
            snprintf(item, taille, "%s/%s%s", menu->def.nom, kDegresRomains[(degre % 7 + 7) % 7], signe);
        } else {
            char note[kTailleMaxNomNote];
            FormateNomNote(hauteurs[k], 2, -3, note);
            snprintf(item, taille, "%s/%s", menu->def.nom, note);
        }
        // The whole label text, bass included, is compared, so "c/e" ticks "C/E" and not "C". The
        // first match wins; without one the tick stays at -1.
        if (menu->coche < 0 && EgauxSansCasse(item, texte))
            menu->coche = k;
    }
    menu->nbItems = n;
    return true;
}

// Writes the label for item k, codes first. A non-default octave of 5, the default arpeggio and k
// = 1 on "C/E" give "[o5][r1]C\E". The inversion code is written even for 0. When this returns
// false the label is unchanged, since the text is assembled apart and copied only once it is known
// to fit.
Boolean RecritEtiquetteMenu(const MenuEtiquette *menu, int16_t k, char *etiquette, int16_t taille)
{
    if (!menu || !etiquette || k < 0 || k >= menu->nbItems || taille <= 0)
        return false;
    char nouveau[kMotTexteMesure];
    int n = 0;
    nouveau[0] = 0;
    if (menu->octave != kOctaveEtiquetteDefaut)
        n += snprintf(nouveau + n, sizeof nouveau - (size_t)n, "[o%d]", menu->octave);
    if (menu->arpege != menu->arpegeDefaut)
        n += snprintf(nouveau + n, sizeof nouveau - (size_t)n, "[a%d]", menu->arpege);
    n += snprintf(nouveau + n, sizeof nouveau - (size_t)n, "[r%d]%s", k, menu->items[k]);
    // snprintf returns the length it needed, not the length it wrote, so a count at or over the
    // size reveals a cut text. Equality is refused too, because the terminator needs a byte: a
    // size of 10 takes 9 characters.
    if (n < 0 || (size_t)n >= sizeof nouveau || n >= taille)
        return false;
    for (char *c = nouveau; *c; c++)
        if (*c == '/')
            *c = '\\';
    memcpy(etiquette, nouveau, (size_t)n + 1);
    return true;
}

// The result tells whether the label is a chord, not whether it changed: it is also true when the
// menu can't be made or nothing is picked. The label buffer must hold kMotTexteMesure bytes, the
// limit given to the rewrite.
Boolean MenuEtiquetteAccord(PorteeHdl portee, int16_t mesure, char *etiquette, int16_t longueur)
{
    (void)longueur;
    MenuEtiquette menu;
    if (!PrepareMenuEtiquette(portee, mesure, etiquette, &menu))
        return false;
    MenuHandle m = CreeMenuTemporaireSouris();
    if (!m)
        return true;
    // This line about the codes takes menu position 1, so chord item k stands at position k + 2.
    // Both the tick passed to the pop-up and the decoding of the choice rely on that shift.
    InsereItemMenuUTF(m, GetChaineApp(kChaineCodesEtiquette), 999);
    if (!menu.codesEnForce)
        DesactiveDernierItemMenu(m);
    for (int16_t k = 0; k < menu.nbItems; k++) {
        // One Mac Roman character can take three bytes in UTF-8, and the conversion is done in
        // place.
        char utf[sizeof menu.items[0] * 3];
        CopieNomAccord(utf, sizeof utf, menu.items[k]);
        MacRomanToUTF(utf);
        InsereItemMenuUTF(m, utf, 999);
    }
    const int16_t choix = PopupMenuSouris(m, menu.coche >= 0 ? (int16_t)(menu.coche + 2) : (int16_t)0);
    DisposeMenuTemporaire(m);
    if (choix >= 2)
        RecritEtiquetteMenu(&menu, (int16_t)(choix - 2), etiquette, kMotTexteMesure);
    return true;
}

// ---------------------------------------------------------------------------
// The chord symbol dialog

namespace {

// Four consecutive radio buttons from item `premier`; button k stands for valeurs[k].
struct GroupeAccord {
    int16_t premier;
    int16_t valeurs[4];
};
const GroupeAccord kTierce = {kItemAccordTierce, {kToneAbsent, -1, 0, 1}};
const GroupeAccord kQuinte = {kItemAccordQuinte, {kToneAbsent, -1, 0, 1}};
const GroupeAccord kSeptieme = {kItemAccordSeptieme, {kToneAbsent, -1, 0, -2}};
const GroupeAccord kNeuvieme = {kItemAccordNeuvieme, {kToneAbsent, -1, 0, 1}};

void AfficheGroupe(DialogPtr d, const GroupeAccord &g, int16_t valeur)
{
    // A value the group doesn't list shows as the fourth button. LitGroupe then reads that
    // button's own value: a third of 2 is shown on the last button and comes back as 1.
    int16_t item = (int16_t)(g.premier + 3);
    for (int16_t k = 0; k < 4; k++)
        if (g.valeurs[k] == valeur) {
            item = (int16_t)(g.premier + k);
            break;
        }
    SetValeurItem(d, item, 1);
}

// Only three buttons are tested; the fourth value is also the answer when no button is on.
int16_t LitGroupe(DialogPtr d, const GroupeAccord &g)
{
    for (int16_t k = 0; k < 3; k++)
        if (GetValeurItem(d, (int16_t)(g.premier + k)))
            return g.valeurs[k];
    return g.valeurs[3];
}

// The radio groups: (first, last) item of each.
const int16_t kGroupes[][2] = {{3, 9}, {10, 12}, {13, 16}, {17, 20}, {21, 24}, {25, 28}};

// Turns on one button and clears the rest of its group; an item outside the groups changes
// nothing.
void SelectRadio(DialogPtr d, int16_t item)
{
    for (const auto &g : kGroupes)
        if (item >= g[0] && item <= g[1]) {
            SetGroupeRadio(d, g[0], g[1], item);
            return;
        }
}

Boolean EstRadio(int16_t item) { return item >= kItemAccordRacine && item <= kItemAccordNeuvieme + 3; }

} // namespace

void AfficheDefAccordDialogue(DialogPtr d, const DefAccord *def, Boolean apercu, const Tonalite *tonalite,
                              uint32_t drapeaux)
{
    if (!d || !def)
        return;
    // The buttons are set one at a time below, not through their groups, so the previous ones must
    // be cleared first or two would stay on.
    for (int16_t item = kItemAccordRacine; item <= kItemAccordNeuvieme + 3; item++)
        SetValeurItem(d, item, 0);
    // A root outside 0 to 6, such as the -1 of a chord without one, falls on the last letter, and
    // reading the dialog back then gives 6.
    const int16_t racine = def->Majeure >= 0 && def->Majeure <= 6 ? def->Majeure : 6;
    SetValeurItem(d, (int16_t)(kItemAccordRacine + racine), 1);
    SetValeurItem(d, def->Alteration == 1 ? kItemAccordDiese : def->Alteration == 3 ? kItemAccordBemol
                                                                                    : kItemAccordNaturel,
                  1);
    AfficheGroupe(d, kTierce, def->Tierce);
    AfficheGroupe(d, kQuinte, def->Cinquieme);
    AfficheGroupe(d, kSeptieme, def->Septieme);
    AfficheGroupe(d, kNeuvieme, def->Neuvieme);
    SetValeurItem(d, kItemAccordExotique, def->Exotique ? 1 : 0);
    SetNombreItem(d, kItemAccordOctave, def->Octave);
    if (apercu) {
        char nom[kTailleMaxNomAccord * 3];
        FormateNomDefAccord(def, nom, false, tonalite, drapeaux);
        MacRomanToUTF(nom);
        SetTexteItem(d, kItemAccordApercu, nom);
    }
}

// Updates the chord in place from the items. The name and the inversion have no button here and
// keep their values, as does the root when no letter is on.
void LitDefAccordDialogue(DialogPtr d, DefAccord *def)
{
    if (!d || !def)
        return;
    for (int16_t k = 0; k < 7; k++)
        if (GetValeurItem(d, (int16_t)(kItemAccordRacine + k)))
            def->Majeure = (int8_t)k;
    // The inverse of the display: 1 sharp, 3 flat, and 2 for natural, which is also what other
    // values become after a round trip.
    def->Alteration = GetValeurItem(d, kItemAccordDiese) ? 1 : GetValeurItem(d, kItemAccordBemol) ? 3 : 2;
    def->Tierce = LitGroupe(d, kTierce);
    def->Cinquieme = LitGroupe(d, kQuinte);
    def->Septieme = LitGroupe(d, kSeptieme);
    def->Neuvieme = LitGroupe(d, kNeuvieme);
    def->Exotique = GetValeurItem(d, kItemAccordExotique) ? 1 : 0;
    // The compact form hides the octave, so the caller's octave passes through it unchanged.
    if (EstItemVisible(d, kItemAccordOctave))
        def->Octave = GetNombreItem(d, kItemAccordOctave);
}

namespace {

// The inversion the full form's pop-up shows. The pop-up is a user item:
// it is drawn by its procedure whenever the dialog is drawn, so its label
// survives the first exposure of the window and every later one.
int16_t sRenversementDialogue = 0;

void DessineItemRenversement(DialogPtr d, int16_t item)
{
    const char *texte = GetIndChaineUTF(kListeRenversementsAccord, (int16_t)(sRenversementDialogue + 1));
    DessineBoutonItem(d, item, texte ? texte : "");
}

// The drawing procedure receives only the dialog and the item, so the inversion must be stored
// before it is called.
void DessineRenversement(DialogPtr d, int16_t renversement)
{
    sRenversementDialogue = renversement;
    DessineItemRenversement(d, kItemAccordRenversement);
}

void EcritNomItem(DialogPtr d, const DefAccord *def, Boolean avecExotique, const Tonalite *tonalite,
                  uint32_t drapeaux, int16_t item)
{
    char nom[kTailleMaxNomAccord * 3];
    FormateNomDefAccord(def, nom, avecExotique, tonalite, drapeaux);
    MacRomanToUTF(nom);
    SetTexteItem(d, item, nom);
}

} // namespace

// Edits the caller's chord live while the dialog is open. Returns 1 on OK; 0 on cancel, with the
// chord put back, or when the dialog can't open, with the chord untouched.
int16_t DialogueDefAccord(SDoc *doc, DefAccord *def, Boolean compact, const Tonalite *tonalite, uint32_t drapeaux)
{
    if (!def)
        return 0;
    // Taken before the form forces the inversion or the exotic flag, so a cancel undoes those
    // changes too.
    const DefAccord sauve = *def;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueDefAccord, 3, true, false, true, &contexte);
    if (!d)
        return 0;
    SetDialogCancelItem(d, 2);
    if (Prefs.NoteAmericaine)
        for (int16_t k = 0; k < 7; k++)
            if (const char *lettre = GetIndChaineUTF(kListeLettresAccord, (int16_t)(k + 1)))
                SetTexteItem(d, (int16_t)(kItemAccordLettres + k), lettre);
    if (compact) {
        MontreListeItemsVar(d, false, kItemAccordOctave, kItemAccordLibelleOctave, kItemAccordLibelleRenversement,
                            kItemAccordRenversement, -1);
        def->Renversement = 0;
    } else {
        SetTexteItem(d, kItemAccordTitre, GetChaineApp(kChaineTitreAccordGrille));
        def->Exotique = 1;
    }
    // Playing needs the document's score, so the button is hidden when there is no document.
    MontreItem(d, kItemAccordEcoute, doc != nullptr);
    // The compact form previews the name as the editor shows it, exotic
    // mark included; the grid's form the name its symbol shows.
    const Boolean exotiqueApercu = compact;
    {
        char nom[sizeof def->nom * 3];
        CopieNomAccord(nom, sizeof nom, def->nom);
        MacRomanToUTF(nom);
        SetTexteItem(d, kItemAccordNom, nom);
    }
    AfficheDefAccordDialogue(d, def, false, tonalite, drapeaux);
    EcritNomItem(d, def, exotiqueApercu, tonalite, drapeaux, kItemAccordApercu);
    // The drawn inversion is shared by all openings of this dialog; the caller's value is put back
    // at the end.
    const int16_t renversementAppelant = sRenversementDialogue;
    if (!compact) {
        sRenversementDialogue = def->Renversement;
        DefAfficheItem(d, kItemAccordRenversement, DessineItemRenversement);
        DessineRenversement(d, def->Renversement);
    }
    SelectTexteItem(d, kItemAccordNom);

    int16_t item = 0, dernier = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != 1 && item != 2) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == 1 || item == 2)
            break;
        // Sampled before the click is handled. While the compact form's exotic box is on, the name
        // field is not parsed and the chord stays as it was.
        const Boolean figeExotique = compact && GetValeurItem(d, kItemAccordExotique);
        if (item == kItemAccordExotique) {
            InverseCaseItem(d, item);
        } else if (EstRadio(item)) {
            SelectRadio(d, item);
        } else if (item == kItemAccordEcoute && doc) {
            // The buttons are read first so that the chord heard is the one shown.
            LitDefAccordDialogue(d, def);
            PartitionHdl partition = doc->partitionCourante;
            JoueAccord(partition, -1, def);
            continue;
        } else if (item == kItemAccordRenversement && !compact) {
            MenuHandle m = CreeMenuTemporaireSouris();
            if (m) {
                RemplitMenuSTR(m, kListeRenversementsAccord, (int16_t)(def->Renversement + 1));
                const int16_t choix = PopupMenuSouris(m, (int16_t)(def->Renversement + 1));
                DisposeMenuTemporaire(m);
                if (choix >= 1 && choix <= 9) {
                    // Reads pending edits, such as a typed octave, into the chord before the
                    // display is refreshed from it; otherwise the refresh would overwrite them.
                    // Choices 1 to 9 become inversions 0 to 8.
                    LitDefAccordDialogue(d, def);
                    def->Renversement = (int16_t)(choix - 1);
                    DessineRenversement(d, def->Renversement);
                    AfficheDefAccordDialogue(d, def, false, tonalite, drapeaux);
                    EcritNomItem(d, def, exotiqueApercu, tonalite, drapeaux, kItemAccordApercu);
                }
            }
            continue;
        }
        if (item == kItemAccordNom) {
            if (figeExotique)
                continue;
            char texte[256];
            GetTexteItem(d, kItemAccordNom, texte);
            UTFToMacRoman(texte);
            LitDefAccordDialogue(d, def);
            CopieNomAccord(def->nom, sizeof def->nom, texte);
            // The name is parsed into a copy with its tones absent, so intervals of the previous
            // chord can't linger in the new one. The root of -1 shows afterwards whether a chord
            // was found; if not, the chord keeps what the buttons say and only its name takes the
            // typed text.
            DefAccord lu = *def;
            lu.Tierce = lu.Cinquieme = lu.Septieme = lu.Neuvieme = kToneAbsent;
            lu.Majeure = -1;
            lu.Alteration = 2;
            if (CvtNomAccordEnDef(texte, tonalite, drapeaux, &lu) && lu.Majeure >= 0) {
                // The check box decides the exotic flag, not the parsed name.
                const uint8_t exotique = def->Exotique;
                *def = lu;
                def->Exotique = exotique;
                CopieNomAccord(def->nom, sizeof def->nom, texte);
            }
            AfficheDefAccordDialogue(d, def, false, tonalite, drapeaux);
            // Only the preview is rewritten here; the name field is left as the user is typing it.
            EcritNomItem(d, def, exotiqueApercu, tonalite, drapeaux, kItemAccordApercu);
            dernier = item;
            continue;
        }
        // Repeated events from one plain item, such as the octave field, rebuild the name only the
        // first time, while radio buttons and the exotic box act on each click.
        if (item > 0 && (item != dernier || EstRadio(item) || item == kItemAccordExotique)) {
            // With the compact form's exotic box on, the name is kept instead of being rebuilt
            // from the buttons.
            if (!(compact && GetValeurItem(d, kItemAccordExotique))) {
                LitDefAccordDialogue(d, def);
                EcritNomItem(d, def, compact, tonalite, drapeaux, kItemAccordNom);
                char nom[kTailleMaxNomAccord * 3];
                FormateNomDefAccord(def, nom, compact, tonalite, drapeaux);
                // The chord keeps its name in Mac Roman; only the text sent to the dialog items is
                // converted to UTF-8.
                CopieNomAccord(def->nom, sizeof def->nom, nom);
                AfficheDefAccordDialogue(d, def, false, tonalite, drapeaux);
                EcritNomItem(d, def, exotiqueApercu, tonalite, drapeaux, kItemAccordApercu);
            }
            dernier = item;
        }
    }
    if (item == 2) {
        *def = sauve;
    } else {
        // Picks up edits made since the last rebuild, such as further digits in the octave field.
        LitDefAccordDialogue(d, def);
    }
    FermeDialogue(&contexte);
    // Restored only after the dialog is closed, since its pop-up item draws from this value while
    // it is open.
    sRenversementDialogue = renversementAppelant;
    return item == 1 ? 1 : 0;
}
