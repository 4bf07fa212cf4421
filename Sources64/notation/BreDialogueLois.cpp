// The rules editor. One editor state while the dialog is open; the staff's
// table is edited in place and the copy made at opening is what Cancel
// puts back. Which rules some note reaches is worked out once per list
// redraw (one pass over the notes), not once per row. Main thread only.
#include "BreDialogueLois.h"

#include "Annulation.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreDialogue.h"
#include "BreDivers.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreLois.h"
#include "BreMarquesElement.h"
#include "BreMenusPopup.h"
#include "BreNomsNotes.h"
#include "BrePalettes.h"
#include "BrePlayKit.h"
#include "BreRessources.h"
#include "BreSouris.h"
#include "BreAscenseurs.h"
#include "BrePotard.h"
#include "QuickDrawRecords.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "BreGrilleCouleurs.h"
#include "ChoixInstrument.h"
#include "BreLoisLibelles.h"
#include "DrawText.h"
#include "EventWait.h"
#include "BreMenus.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "PreviewMarques.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SCONTENU.h"
#include "Resources.h"
#include "SINSTRUM.h"
#include "SIMAGES.h"
#include "SPOLMUSI.h"
#include "Shapes.h"
#include "TetesNotes.h"
#include "TextState.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Sizes are in pixels. kHauteurDefaut is a pitch, the value a rule takes when it stops accepting
// any pitch: 60, middle C on the staff sample.
enum {
    kHauteurLigneLoi = 16,
    kLargeurMin = 750,
    kHauteurMin = 540, // the template's height: lower, the items that keep to the bottom would cover the ones above
    kUndoLois = 111,
    kPartieUndoLois = 512,
    kHauteurDefaut = 60,
    kLargeurMarque = 32,
    kCaractereUtilisee = 165, // a bullet in the interface code page
    kIdMenuInstruments = 310,
    kToucheEntree = 3,
    kToucheRetour = 13,
    kTeteLibreModele = 255, // the model note leaves the notehead as written
    kFlecheHautLoi = 30,
    kFlecheBasLoi = 31
};

// Lives on the stack of DialogueLois for as long as the dialog is open. Edits go through courante:
// InjecteLoi loads it from the selected row, the item handlers change it, and SauveLoiCourante
// writes it back to the same row. Code that changes a row directly has to bring courante into
// line, or the next save overwrites that change.
struct EtatLois {
    SDoc *doc = nullptr;
    PorteeHdl portee = nullptr;
    DialogPtr d = nullptr;
    ListHandle liste = nullptr;
    ListHandle palette = nullptr; // the mark kinds
    Loi courante = {};
    // The value of courante when the fields were last compared. The event loop compares the two
    // byte by byte to decide whether the fields and the list need a refresh.
    Loi cliche = {};
    // Duplicate of the table as it was at opening. On OK it serves to update the notes and is then
    // disposed of; on Cancel it becomes the staff's table, so exactly one of the two paths may
    // free it.
    Handle copie = nullptr;
    int16_t nbCopie = 0;
    // Left edges of the heading items in the dialog's coordinates; the rows align their text on
    // them.
    int16_t colonnes[kNbColonnesLoi] = {};
    std::vector<uint8_t> utilisees; // one byte per rule, from the last redraw
};
// Null when no rules dialog is open. The item drawers test it and draw no rule data then, and
// DialogueLois tests it to refuse a second opening.
EtatLois *sE = nullptr;
Rect sRectDialogue = {0, 0, 0, 0}; // kept from one opening to the next

// The table is looked up at each call and not cached in the state, so that rules added, removed or
// loaded since the last call are seen.
Loi *Table() { return sE ? GetLois(sE->portee) : nullptr; }
int16_t Nb() { return sE ? GetNbLois(sE->portee) : 0; }
int16_t Selection() { return sE && sE->liste ? GetLigneSelectionnee(sE->liste) : -1; }
PartitionHdl Partition() { return sE && sE->portee ? (*sE->portee)->partition : nullptr; }

// The model note's attributs cannot stay at zero like the rest, because slot numbers start at 0
// and zero would read as a real attachment slot.
void EffaceCourante(Loi *l)
{
    memset(l, 0, sizeof *l);
    l->noteModele.attributs = 0xFFFF;
}

// Sound number of the instrument the staff plays. A null staff, a missing instrument table or an
// index outside 0 to nbInstruments - 1 gives 0, so callers need no test of their own.
int32_t SonPortee(PorteeHdl portee)
{
    PartitionHdl p = portee ? (*portee)->partition : nullptr;
    const int16_t slot = portee ? (*portee)->indexInstrument : -1;
    if (!p || !(*p)->instruments || slot < 0 || slot >= (*p)->nbInstruments)
        return 0;
    return (*p)->instruments[slot].numeroSon;
}

// Tries a rule made for the staff's sound first and falls back on a plain one when that returns a
// negative index. The result is the row to select, and RemplitListe selects nothing if it is still
// negative.
int16_t NouvelleLoi()
{
    int16_t k = AjouteLoiSon(sE->portee, SonPortee(sE->portee), 0);
    if (k < 0)
        k = AjouteLoi(sE->portee);
    return k;
}

// The vector is sized again on every call, so its indexes match the current rows even after rules
// were added or removed. An empty table leaves it empty and skips the pass over the notes.
void CalculeUtilisees()
{
    sE->utilisees.assign((size_t)Nb(), 0);
    if (Nb() > 0)
        MarqueLoisUtilisees(sE->portee, sE->utilisees.data());
}

void LitColonnes()
{
    for (int16_t k = 0; k < kNbColonnesLoi; k++) {
        Rect r;
        GetRectItem(sE->d, (int16_t)(kItemLoiEntete1 + k), &r);
        sE->colonnes[k] = r.left;
    }
}

// Rebuilds one row per rule with drawing off. The cells hold empty text because DessineLigneLoi
// reads the rule straight from the table. The fields are not refreshed here: a caller that changes
// the selection follows with InjecteLoi.
void RemplitListe(int16_t selection)
{
    if (!sE->liste)
        return;
    LDoDraw(false, sE->liste);
    // A count of 0 tells the List Manager to delete all the rows.
    LDelRow(0, 0, sE->liste);
    for (int16_t k = 0; k < Nb(); k++)
        AjouteCelluleFin(sE->liste, "");
    LDoDraw(true, sE->liste);
    CalculeUtilisees();
    // Keeps the selection inside the table: with 3 rules left, asking for row 3 selects row 2. An
    // empty table turns it into -1 and no row is selected.
    if (selection >= Nb())
        selection = (int16_t)(Nb() - 1);
    if (selection >= 0)
        SelectLigneAuto(sE->liste, selection);
    InvalideItem(sE->d, kItemLoiListe);
}

// The list's item: which rules are reached is read once for the redraw.
void DessineListeLois(DialogPtr d, int16_t)
{
    if (!sE)
        return;
    CalculeUtilisees();
    DessineListe(d, sE->liste);
}

void DessineCelluleLoi(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                       ListHandle liste)
{
    // Messages 1 and 2 are the List Manager's draw and highlight requests. Both redraw the whole
    // row, since the background depends on the selection state.
    if ((message != 1 && message != 2) || !sE)
        return;
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
    DessineLigneLoi(sE->d, rect, cellule.v);
    RestaurePoliceListe(&police);
}

void TexteA(const char *texte, int16_t x, int16_t y)
{
    _MoveTo(x, y);
    _DrawText(texte, 0, (int16_t)strlen(texte));
}

// Text of the pitch column, by priority: empty for any pitch, then the relative form, then the
// form for all octaves, then a single named pitch. So a relative rule never shows as an
// all-octaves one.
void NomHauteur(const Loi &l, char *texte, size_t taille)
{
    texte[0] = 0;
    if (l.hauteur == kToutesValeursLoi)
        return;
    if (l.relatif) {
        std::string f = GetChaineApp(kChaineLoiRelative);
        // Relative pitches are stored around 60: 67 shows as 7 and 57 as -3. The number is put in
        // by search and replace, so the resource text never acts as a format string, and a text
        // without %d is shown as it stands.
        const size_t p = f.find("%d");
        if (p != std::string::npos)
            f.replace(p, 2, std::to_string((int)l.hauteur - 60));
        snprintf(texte, taille, "%s", f.c_str());
    } else if (l.toutesOctaves) {
        char nom[32];
        // The pitch is brought into the octave that starts at 60 to get a name without regard to
        // its own octave: 37 gives 37 % 12 + 60 = 61.
        FormateNomNote((int16_t)(l.hauteur % 12 + 60), 2, 4, nom);
        snprintf(texte, taille, "%s%s", nom, GetChaineApp(kChaineLoiToutesOctaves));
    } else {
        FormateNomNote((int16_t)l.hauteur, l.alteration ? l.alteration : 2, -1, texte);
    }
}

// Draws a notehead with a 12-pixel stem, centred on the rectangle's height: for top 100 and bottom
// 116 the head sits at y 111 and the stem ends at 99. The port's font and size are put back, but
// the grey set for grise is not, so the caller restores the colour.
void DessineNoire(int16_t tete, int16_t x, const Rect *r, Boolean grise)
{
    const int16_t fonte = qd.thePort ? qd.thePort->txFont : 0, taille = qd.thePort ? qd.thePort->txSize : 0;
    const int16_t y = (int16_t)((r->top + r->bottom) / 2 + 3);
    FixePoliceMusique(14);
    if (grise) {
        RGBColor gris = {0x9000, 0x9000, 0x9000};
        RGBForeColor(&gris);
    }
    DessineTeteNote(nullptr, tete, 40320, 0, 100, x, y);
    _MoveTo((int16_t)(x + 7), y);
    _LineTo((int16_t)(x + 7), (int16_t)(y - 12));
    TextFont(fonte);
    TextSize(taille);
}

// ---- The item procedures ----

void DessineApercuTete(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    EraseRect(&r);
    if (!sE)
        return;
    const uint16_t t = sE->courante.tete;
    // A rule that accepts any notehead shows head 0 in grey, which tells it apart from a rule that
    // asks for head 0, drawn in black.
    DessineNoire(t == kToutesValeursLoi ? 0 : (int16_t)t, (int16_t)(r.left + 8), &r, t == kToutesValeursLoi);
    RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
}

// Where the staff sample draws: five lines 8 pixels apart from 20 below
// its top; middle C 60 pixels below the top, 4 pixels a diatonic step.
const int16_t kDegresNaturels[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
// Semitones above C for the seven natural steps, used to turn a clicked step back into a pitch.
const int16_t kDemiTonsDegres[7] = {0, 2, 4, 5, 7, 9, 11};

// The note written and its accidental glyph (0 none) for a pitch and a
// spelling code.
int16_t DegreEcrit(int16_t hauteur, uint8_t alteration, uint8_t *glyphe)
{
    static const uint8_t kGlyphes[] = {0, 0x23, 0x62, 0xDC, 0xBA}; // sharp, flat, double sharp, double flat
    static const int16_t kDecalages[] = {0, -1, 1, -2, 2};
    static const bool kNoires[12] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
    *glyphe = 0;
    // The code indexes the tables, so values outside 1 to 4 go to the default spelling below.
    if (alteration >= 1 && alteration <= 4) {
        // Finds the natural note that the accidental alters. Pitch 61 with code 1 gives 60,
        // written C sharp; with code 2 it gives 62, written D flat. A result on a black key cannot
        // carry the spelling, so pitch 62 with code 1, which lands on 61, falls through to a plain
        // D.
        const int16_t n = (int16_t)(hauteur + kDecalages[alteration]);
        if (n >= 0 && !kNoires[n % 12]) {
            *glyphe = kGlyphes[alteration];
            // Steps count seven per octave from pitch 0, so 60 is step 35 and 62 is step 5 * 7 + 1
            // = 36.
            return (int16_t)((n / 12) * 7 + kDegresNaturels[n % 12]);
        }
    }
    // The default spelling: C, C#, D, Eb, E, F, F#, G, G#, A, Bb, B.
    static const int8_t kDefaut[12] = {0, 0, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6};
    // Has to agree with kDefaut entry by entry: pitch 63 takes step 2 of its octave, E, and the
    // flat, which gives step 37.
    static const uint8_t kGlypheDefaut[12] = {0, 0x23, 0, 0x62, 0, 0, 0x23, 0, 0x23, 0, 0x62, 0};
    *glyphe = kGlypheDefaut[hauteur % 12];
    return (int16_t)((hauteur / 12) * 7 + kDefaut[hauteur % 12]);
}

void DessinePorteeLoi(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    EraseRect(&r);
    if (!sE)
        return;
    const Loi &l = sE->courante;
    // With any pitch accepted, the sample is reduced to five grey lines, without clef or note.
    const Boolean vide = l.hauteur == kToutesValeursLoi;
    RGBColor noir = {0, 0, 0}, gris = {0x9000, 0x9000, 0x9000};
    RGBForeColor(vide ? &gris : &noir);
    for (int16_t k = 0; k < 5; k++) {
        _MoveTo((int16_t)(r.left + 2), (int16_t)(r.top + 20 + 8 * k));
        _LineTo((int16_t)(r.right - 3), (int16_t)(r.top + 20 + 8 * k));
    }
    if (!vide) {
        const int16_t fonte = qd.thePort->txFont, taille = qd.thePort->txSize;
        FixePoliceMusique(32);
        _MoveTo((int16_t)(r.left + 4), (int16_t)(r.top + 44));
        DessineSymboleMusique(0x26); // treble clef
        uint8_t glyphe = 0;
        // The mask keeps the pitch within 0 to 127 before it is used as a table index.
        const int16_t degre = DegreEcrit((int16_t)(l.hauteur & 0x7F), l.alteration, &glyphe);
        // Pitch 67 is step 39, so y is top + 60 - 16 = top + 44, the second line from the bottom,
        // level with the point where the clef is drawn.
        const int16_t y = (int16_t)(r.top + 60 - 4 * (degre - 35)); // 35: C4's step
        const int16_t x = (int16_t)(r.left + 56);
        if (glyphe) {
            _MoveTo((int16_t)(x - 12), y);
            DessineSymboleMusique(glyphe);
        }
        // Put back before the note is drawn, because DessineNoire saves and restores whatever font
        // it finds. Otherwise the large music font would be left in the port.
        TextFont(fonte);
        TextSize(taille);
        const Rect ligne = {(int16_t)(y - 8), x, (int16_t)(y + 8), (int16_t)(x + 20)};
        DessineNoire(l.tete == kToutesValeursLoi ? 0 : (int16_t)l.tete, x, &ligne, false);
    }
    RGBForeColor(&noir);
}

void DessineCouleurLoi(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    EraseRect(&r);
    if (!sE || sE->courante.couleur == kToutesValeursLoi)
        return;
    RGBColor c, noir = {0, 0, 0};
    CvtIndexEnRGB(sE->courante.couleur, &c);
    RGBForeColor(&c);
    PaintRect(&r);
    RGBForeColor(&noir);
    _FrameRect(&r);
}

void DessineAffichageLoi(DialogPtr d, int16_t item)
{
    if (!sE)
        return;
    // affichageNom counts from 0 and the string list from 1. The popup handler makes the opposite
    // shift when it stores a choice.
    DessineBoutonItem(d, item, GetIndChaineUTF(kListeAffichageLois, (int16_t)(sE->courante.affichageNom + 1)));
}

const char *NomInstrumentLoi(const Loi &l)
{
    const char *nom = l.instrument >= 0 ? GetNomInstrument(Partition(), l.instrument) : nullptr;
    return nom && nom[0] ? nom : l.instrument >= 0 ? "???" : GetChaineApp(kChaineLoiSansInstrument);
}

void DessineInstrumentLoi(DialogPtr d, int16_t item)
{
    if (!sE)
        return;
    Rect r;
    GetRectItem(d, item, &r);
    DessineBoutonTheme(&r, NomInstrumentLoi(sE->courante), !sE->courante.instrumentPortee, true);
}

void DessinePaletteLoi(DialogPtr d, int16_t)
{
    if (sE && sE->palette)
        DessineListe(d, sE->palette);
}

void DessineCadreLoi(DialogPtr d, int16_t item) { DessineItemCadreGrave(d, item); }

// ---- Fields ----

void MontreChamps()
{
    // Moves data one way, from courante to the controls, and never changes the rule. The handlers
    // can therefore set a field of the rule and leave the matching boxes to the refresh at the end
    // of the event loop.
    DialogPtr d = sE->d;
    const Loi &l = sE->courante;
    char nom[sizeof l.nom];
    snprintf(nom, sizeof nom, "%s", l.nom);
    // The name is held as UTF and converted in a local buffer for the field. SauveLoiCourante does
    // the reverse conversion, so leaving out either one would garble accented names.
    ConvertitUTFEnTexteLocal(nom, sizeof nom);
    SetTexteItem(d, kItemLoiNom, nom);
    // The control runs from 0 to 27 and cannot show the any-notehead value, which is displayed as
    // 0. The separate check box tells the two cases apart.
    SetValeurControle(d, kItemLoiTete, l.tete == kToutesValeursLoi ? 0 : (int16_t)l.tete);
    SetValeurItem(d, kItemLoiCumulative, l.cumulative);
    SetValeurItem(d, kItemLoiToutesTetes, l.tete == kToutesValeursLoi);
    SetValeurItem(d, kItemLoiToutesHauteurs, l.hauteur == kToutesValeursLoi);
    SetValeurItem(d, kItemLoiToutesOctaves, l.toutesOctaves);
    SetValeurItem(d, kItemLoiRelatifTonalite, l.relatifTonalite);
    SetValeurItem(d, kItemLoiTestAlteration, l.testAlteration);
    SetValeurItem(d, kItemLoiRelatif, l.relatif);
    // The pitch field is rewritten with the formatted name of the stored pitch, except when it
    // holds just D or d, which stays as typed. With any pitch accepted, the field keeps its text.
    if (l.hauteur != kToutesValeursLoi) {
        char champ[256] = "";
        GetTexteItem(d, kItemLoiHauteur, champ);
        if (strcmp(champ, "D") != 0 && strcmp(champ, "d") != 0) {
            char texte[32];
            FormateNomNote((int16_t)l.hauteur, l.alteration, 4, texte);
            SetTexteItem(d, kItemLoiHauteur, texte);
        }
    }
    SetValeurItem(d, kItemLoiToutesCouleurs, l.couleur == kToutesValeursLoi);
    // The box means all velocities while the rule stores whether it tests them, hence the
    // inversion. The box for all marks works the same way.
    SetValeurItem(d, kItemLoiToutesVelocites, !l.testVelocite);
    SetValeurItem(d, kItemLoiInstrumentPortee, l.instrumentPortee);
    SetNombreItem(d, kItemLoiVelocite1, l.velociteEntree[0]);
    SetNombreItem(d, (int16_t)(kItemLoiVelocite1 + 1), l.velociteEntree[1]);
    SetNombreItem(d, (int16_t)(kItemLoiVelocite1 + 2), l.velociteSortie[0]);
    SetNombreItem(d, (int16_t)(kItemLoiVelocite1 + 3), l.velociteSortie[1]);
    SetValeurItem(d, kItemLoiToutesMarques, !l.testMarque);
    SelectMarquePalette(sE->palette, (int16_t)l.genreMarque);
    MontreItem(d, kItemLoiConsomme, l.testMarque);
    MontreItem(d, kItemLoiConsommeTexte, l.testMarque);
    SetValeurItem(d, kItemLoiConsomme, l.consommeMarque);
    SetValeurItem(d, kItemLoiReference, l.reference);
    SetValeurItem(d, kItemLoiDrapeau, l.drapeau);
    // A rule with no instrument of its own and not playing with the
    // staff's instrument adds to the others: shown checked, not editable.
    if (l.instrument < 0 && !l.instrumentPortee) {
        SetValeurItem(d, kItemLoiCumulative, 1);
        ActiveItem(d, kItemLoiCumulative, 0);
    } else {
        ActiveItem(d, kItemLoiCumulative, 1);
    }
    for (int16_t item : {kItemLoiApercuTete, kItemLoiPortee, kItemLoiInstrument, kItemLoiListe, kItemLoiCouleur,
                         kItemLoiAffichage, kItemLoiMarque})
        InvalideItem(d, item);
    // These buttons act on existing rules, so they are disabled while the table is empty.
    const int16_t actif = Nb() > 0 ? 1 : 0;
    for (int16_t item : {kItemLoiSauve, kItemLoiInutiles, kItemLoiSupprime, kItemLoiModele})
        ActiveItem(d, item, actif);
}

// The number is clamped while still 32 bits wide. Narrowed first, 70000 would wrap round to 4464;
// here it becomes 10000.
int16_t LitVelocite(int16_t item)
{
    int32_t v = GetNombreItem(sE->d, item);
    if (v > 10000)
        v = 10000;
    if (v < -10000)
        v = -10000;
    return (int16_t)v;
}

// Without Command, Shift or the right button the answer is false and no question is put. With one
// of them held, the change goes to all rules only if the user confirms.
Boolean PourToutes()
{
    if (!IsCommandKeyDown() && !IsShiftKeyDown() && !BoutonDroit())
        return false;
    return AlerteQuestion(sE->d, true, GetChaineApp(kChaineLoiPourToutes));
}

void ChoixInstrument(Point)
{
    Rect r;
    GetRectItem(sE->d, kItemLoiInstrument, &r);
    MenuHandle menu = CreeMenuTemporaire(&r, kIdMenuInstruments);
    if (!menu)
        return;
    // The order of insertion fixes the numbers tested below: 1 no instrument, 2 a new one, 3 the
    // instrument chooser, 4 the separator, and from 5 the allocated slots. An entry added here
    // shifts those tests.
    InsereItemMenuUTF(menu, GetChaineApp(kChaineLoiSansInstrument), 1000);
    InsereItemMenuUTF(menu, GetIndChaineUTF(kListeChoixInstrumentLoi, 1), 1000);
    InsereItemMenuUTF(menu, GetIndChaineUTF(kListeChoixInstrumentLoi, 4), 1000);
    InsereItemMenuUTF(menu, "-", 1000);
    DesactiveDernierItemMenu(menu);
    // Unallocated slots are left out of the menu, so this list maps a menu position to its slot.
    // With slots 0, 2 and 5 allocated, choice 6 reads entry 1 and gives slot 2.
    std::vector<int16_t> slots;
    PartitionHdl p = Partition();
    for (int16_t i = 0; p && (*p)->instruments && i < (*p)->nbInstruments; i++)
        if ((*p)->instruments[i].alloue) {
            // NettoieNomMenu edits the text in place, so it works on a copy and the instrument
            // keeps its name.
            char nom[256];
            const char *n = GetNomInstrument(p, i);
            snprintf(nom, sizeof nom, "%s", n && n[0] ? n : "???");
            NettoieNomMenu(nom);
            InsereItemMenuUTF(menu, nom, 1000);
            slots.push_back(i);
        }
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    Loi &l = sE->courante;
    if (choix == 1)
        l.instrument = -1;
    else if (choix == 2) {
        // A new instrument of the rule's own, named after it and chosen on
        // a scratch staff; a cancelled choice keeps the new slot.
        const int16_t slot = p ? CreeInstrument(p, SonPortee(sE->portee), l.nom[0] ? l.nom : "???", 0) : -1;
        if (slot >= 0)
            l.instrument = ChoisitInstrument(p, nullptr, slot);
    } else if (choix == 3)
        l.instrument = ChoisitInstrument(p, sE->portee, l.instrument);
    else if (choix >= 5 && (size_t)(choix - 5) < slots.size())
        l.instrument = slots[(size_t)(choix - 5)];
}

// A click on the staff sample: the natural note of the line or space.
void ClicPortee(Point souris)
{
    Rect r;
    GetRectItem(sE->d, kItemLoiPortee, &r);
    // Height of the click above middle C, which the sample draws 60 pixels below its top.
    const int32_t dy = r.top + 60 - souris.v;
    // Rounds to the nearest step of 4 pixels. The sign is handled apart because C++ division
    // truncates toward zero: 3 pixels below gives -((3 + 2) / 4) = -1, while (-3 + 2) / 4 would
    // give 0.
    const int32_t pas = dy >= 0 ? (dy + 2) / 4 : -((-dy + 2) / 4);
    const int32_t degre = 35 + pas;
    // Step 74 is 10 * 7 + 4, which gives pitch 120 + 7 = 127, the highest allowed. Refusing
    // negative steps also keeps the remainder below a valid index.
    if (degre < 0 || degre > 74)
        return;
    // A click 16 pixels above middle C is step 39, so 5 * 12 + 7 = 67.
    const int32_t h = (degre / 7) * 12 + kDemiTonsDegres[degre % 7];
    if (h >= 0 && h <= 127) {
        sE->courante.hauteur = (uint16_t)h;
        sE->courante.alteration = 2;
    }
}

// The model note in the element editor, with its velocity, played length
// and onset offset allowed to stay unset: a scratch document holds the
// score's instruments and one staff playing the edited staff's, with a
// note made from the model and a copy of the model attachments. The rule
// owns its mark list, so what comes back is copied before the scratch
// document goes.
void EditeNoteModele()
{
    const int16_t k = Selection();
    if (k < 0 || k >= Nb())
        return;
    Loi &l = sE->courante;
    SDoc *brouillon = CreeFenetreDocument(0);
    if (!brouillon || !brouillon->partitionCourante) {
        if (brouillon)
            FermeFenetreDocument(brouillon);
        return;
    }
    PartitionHdl p = brouillon->partitionCourante;
    PartitionHdl source = Partition();
    if (source && (*source)->instruments) {
        // The scratch score's own instruments are released before the copy. Holding the same table
        // as the real score lets the staff's instrument index, copied further down, mean the same
        // thing in both.
        LibereTableInstruments(p);
        if (!CopiePartiesPartition(source, p, kPartieInstruments)) {
            FermeFenetreDocument(brouillon);
            return;
        }
    }
    // The scratch document's own empty staff, laid out at its kind's height.
    PorteeHdl portee = (*p)->nbPortees > 0 ? (*p)->portees[0] : CreePorteeSimple(p, kPorteeStandard, 1);
    // The staff must hold the model note alone: it is written at element 0 and read back from
    // there.
    if (portee && (*portee)->nbElements > 0)
        VideElementsPortee(portee);
    if (!portee || !InsereElementVide(portee, 0)) {
        FermeFenetreDocument(brouillon);
        return;
    }
    (*portee)->indexInstrument = (*sE->portee)->indexInstrument;
    EltPortee note = l.noteModele;
    // In a rule, attributs says whether the rule holds its own attachment list; in a staff it is a
    // slot number. It is cleared here and set below once a slot exists in the scratch staff. If no
    // slot can be allocated, the note opens without its attachments.
    note.attributs = kPasDAttribut;
    // The editor knows no unset notehead: the note shows the plain one,
    // and a model that kept it leaves the notehead unset again.
    const Boolean teteLibre = note.styleTete == kTeteLibreModele;
    if (teteLibre)
        note.styleTete = 0;
    if (l.noteModele.attributs == kAttributsModeleLoi) {
        const int16_t slot = AlloueAttributsElement(portee);
        if (slot >= 0) {
            RemplaceAttributsElement(portee, slot, &l.attributsModele);
            note.attributs = (uint16_t)slot;
        }
    }
    ((EltPortee *)*(*portee)->elements)[0] = note;
    const int16_t index = GetIndexPortee(p, portee);
    // Any result other than 1 leaves the rule and its attachments as they were.
    if (DialoguePreviewPartition(brouillon, index, 0, 0, -1, -1, 1, 0) == 1) {
        PorteeHdl editee = PorteeApresEdition(brouillon, index);
        if (editee && (*editee)->nbElements > 0) {
            EltPortee retour = ((const EltPortee *)*(*editee)->elements)[0];
            if (teteLibre && retour.styleTete == 0)
                retour.styleTete = kTeteLibreModele;
            // The rule's own list goes; the current rule held the same one.
            DisposeMarquesModeleLoi(&Table()[k]);
            // courante held the same list that was just disposed of in the table, so its stale
            // copy is wiped before a new one is filled in.
            memset(&l.attributsModele, 0, sizeof l.attributsModele);
            if (retour.attributs != kPasDAttribut &&
                CopieAttributsElementVers(editee, (int16_t)retour.attributs, &l.attributsModele))
                retour.attributs = kAttributsModeleLoi;
            else {
                // When nothing came back or the copy failed, the rule is left with an empty list
                // and a note that says so, never with a partly filled one.
                memset(&l.attributsModele, 0, sizeof l.attributsModele);
                retour.attributs = kPasDAttribut;
            }
            l.noteModele = retour;
            // Written to the table at once: the row there still holds the disposed list until this
            // assignment.
            Table()[k] = l;
        }
    }
    FermeFenetreDocument(brouillon);
    if (sE->doc)
        RecalculeAffichageDocument(sE->doc);
}

void RetireLoisNonAtteintes()
{
    CalculeUtilisees();
    const Loi *l = Table();
    std::vector<int16_t> retirees;
    // Reference rules and relative rules stay even when no note reaches them.
    for (int16_t k = 0; l && k < Nb(); k++)
        if (!sE->utilisees[(size_t)k] && !l[k].reference && !l[k].relatif)
            retirees.push_back(k);
    // Goes from the highest index down, since removing a rule shifts those after it. To remove 1
    // and 3, 3 goes first and 1 still names the right rule.
    for (size_t i = retirees.size(); i-- > 0;)
        RetireLoi(sE->portee, retirees[i]);
    // Keeps the row number, not the rule: after removals the same row can show another rule, so
    // the caller reloads the fields.
    RemplitListe(Selection() >= 0 ? Selection() : 0);
}

// Enter acts as OK, Return does nothing; the up and down arrows move to
// the rule above or below, the fields kept into the rule they showed.
// Letters and digits go to the focused field: a type-ahead over the rule
// names would take the letters of a name being typed and jump to another
// rule. Other keys go to the dialog.
Boolean FiltreToucheLois(ContexteDialogue *, EventRecord *e, int16_t *item)
{
    if (e->what != keyDown && e->what != autoKey)
        return false;
    const uint8_t c = (uint8_t)(e->message & 0xFF);
    if (c == kToucheEntree) {
        *item = kItemLoiOK;
        return true;
    }
    if (c == kToucheRetour) {
        *item = kItemAucun;
        return true;
    }
    if (sE && sE->liste && (c == kFlecheHautLoi || c == kFlecheBasLoi)) {
        // Saving has to come before the move, because SauveLoiCourante writes to the selected row.
        // Done afterwards, it would put this rule's fields over the next rule.
        SauveLoiCourante();
        FlecheListe(sE->liste, e);
        InjecteLoi();
        *item = kItemAucun;
        return true;
    }
    return false;
}

// A row held past the double-click time is dragged: dropped on another
// row, its rule moves there (after that row when dropped on its lower
// half) and stays selected. False when the click was no drag.
Boolean GlisseLigneLoi(Point souris)
{
    Cell depart = {0, 0};
    if (!LigneSousPoint(sE->liste, souris, &depart) || depart.v >= Nb() || !AttendDoubleClic())
        return false;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    // GetMouse answers in the current port's coordinates, so the dialog's port must be set for the
    // point to be comparable with the rows.
    _SetPort(GetDialogPort(sE->d));
    Point p = souris;
    while (StillDown())
        AttendPasSouris();
    GetMouse(&p);
    _SetPort(avant);
    Cell arrivee = {0, 0};
    // A drop outside the rows or back on the same row moves nothing, yet still returns true so
    // that the caller does not treat the press as a plain click as well.
    if (!LigneSousPoint(sE->liste, p, &arrivee) || arrivee.v >= Nb() || arrivee.v == depart.v)
        return true;
    Rect r;
    LRect(&r, arrivee, sE->liste);
    const int16_t a = depart.v;
    // Insertion point counted before the rule is taken out, from 0 to the number of rules.
    const int16_t c = (int16_t)(arrivee.v + (p.v > (r.top + r.bottom) / 2 ? 1 : 0));
    Loi *t = Table();
    // Copied out first because the shift below overwrites its place. Rules move as raw bytes, so
    // the mark list a rule owns travels with it and still has a single owner.
    const Loi deplacee = t[a];
    int16_t nouvelle = a;
    if (c > a) {
        // Downward: row 1 dropped on the lower half of row 3 gives c = 4, rows 2 and 3 move up,
        // and the rule lands at 3. With c = a + 1 the count is 0 and nothing moves.
        memmove(&t[a], &t[a + 1], (size_t)(c - 1 - a) * sizeof(Loi));
        nouvelle = (int16_t)(c - 1);
    } else if (c < a) {
        // Upward: row 3 dropped on the upper half of row 1 gives c = 1, and rows 1 and 2 move down
        // to make room.
        memmove(&t[c + 1], &t[c], (size_t)(a - c) * sizeof(Loi));
        nouvelle = c;
    }
    t[nouvelle] = deplacee;
    RemplitListe(nouvelle);
    return true;
}

void Redimensionne(Point souris);

// The items keep their distances to the bottom edge and to the centre; the
// list fills the width and reaches 10 pixels above item 7.
std::vector<Rect> sRectsItems;
// The dialog's frame at opening. Positions are computed from this frame and the rectangles
// recorded with it, not from the last layout, so rounding does not build up over repeated
// resizing.
Rect sCadreInitial;

void PlaceItems()
{
    DialogPtr d = sE->d;
    const Rect cadre = d->port.portRect;
    // A window 100 pixels taller and 100 wider than at opening moves the items 100 down and 50
    // right.
    const int16_t dv = (int16_t)(cadre.bottom - sCadreInitial.bottom);
    const int16_t dh = (int16_t)((cadre.right - sCadreInitial.right) / 2);
    for (int16_t item = 1; item <= (int16_t)sRectsItems.size(); item++) {
        // The list and its headings do not follow the shift. The headings stay put and the list is
        // stretched below.
        if (item == kItemLoiListe || (item >= kItemLoiEntete1 && item < kItemLoiEntete1 + kNbColonnesLoi))
            continue;
        Rect r = sRectsItems[(size_t)(item - 1)];
        if (item == kItemLoiTaille) {
            r = {(int16_t)(cadre.bottom - 16), (int16_t)(cadre.right - 16), cadre.bottom, cadre.right};
        } else {
            _OffsetRect(&r, dh, dv);
        }
        SetRectItem(d, item, &r);
    }
    Rect liste;
    GetRectItem(d, kItemLoiListe, &liste);
    Rect bas;
    // Read after the loop, because the list's bottom edge depends on where this button has just
    // been placed.
    GetRectItem(d, kItemLoiInutiles, &bas);
    liste.right = (int16_t)(cadre.right - 8);
    liste.bottom = (int16_t)(bas.top - 10);
    SetRectItem(d, kItemLoiListe, &liste);
    if (sE->liste) {
        // Leaves 15 pixels of width for the scroll bar.
        LSize((int16_t)(liste.right - liste.left - 2 - 15), (int16_t)(liste.bottom - liste.top - 2), sE->liste);
        LCellSize(Point{kHauteurLigneLoi, (int16_t)(cadre.right - cadre.left - 23)}, sE->liste);
    }
    if (sE->palette) {
        Rect r;
        GetRectItem(d, kItemLoiMarque, &r);
        telo_move_list((int16_t)(r.left + 1), (int16_t)(r.top + 1), sE->palette);
    }
    LitColonnes();
    InvalRect(&cadre);
}

void Redimensionne(Point souris)
{
    const Rect *ecrans = TeloGetScreensBound();
    // The window cannot shrink below the minimum size or grow past the screen bounds; without
    // bounds, 1280 by 1024 is the limit.
    Rect limites = {kHauteurMin, kLargeurMin, (int16_t)(ecrans ? ecrans->bottom - ecrans->top : 1024),
                    (int16_t)(ecrans ? ecrans->right - ecrans->left : 1280)};
    Point global = souris;
    GrafPtr port = nullptr;
    GetPort(&port);
    _SetPort(GetDialogPort(sE->d));
    // The conversion uses the current port, hence the switch to the dialog's port around it.
    LocalToGlobal(&global);
    _SetPort(port);
    const int32_t taille = CarboniseGrowDialog(sE->d, global, &limites);
    if (!taille)
        return;
    // The result packs the height in the high 16 bits and the width in the low 16: 0x025802EE is
    // 750 wide and 600 high. Zero, tested above, means no change.
    CarboniseSizeWindow(sE->d, (int16_t)(taille & 0xFFFF), (int16_t)(taille >> 16), true);
    PlaceItems();
}

} // namespace

// ---------------------------------------------------------------------------

Boolean LoiEnDouble(PorteeHdl portee, int16_t k)
{
    // Two rules count as doubles when they test the same things and play the same instrument in
    // the same cumulative mode. Names, model notes and output velocities are not compared. The
    // comparison is symmetric, so both rules of a pair are reported.
    const Loi *t = GetLois(portee);
    const int16_t n = GetNbLois(portee);
    if (!t || k < 0 || k >= n)
        return false;
    const Loi &a = t[k];
    for (int16_t j = 0; j < n; j++) {
        if (j == k)
            continue;
        const Loi &b = t[j];
        if (a.tete != b.tete || a.hauteur != b.hauteur || a.couleur != b.couleur || a.cumulative != b.cumulative ||
            a.instrument != b.instrument || a.testVelocite != b.testVelocite || a.testMarque != b.testMarque)
            continue;
        // The bounds matter only when velocity is tested. The flags were found equal above, so
        // testing one side is enough; the mark kind works the same way.
        if (a.testVelocite &&
            (a.velociteEntree[0] != b.velociteEntree[0] || a.velociteEntree[1] != b.velociteEntree[1]))
            continue;
        if (a.testMarque && a.genreMarque != b.genreMarque)
            continue;
        if (a.hauteur != kToutesValeursLoi && a.hauteur >= 1 &&
            (a.toutesOctaves != b.toutesOctaves || a.testAlteration != b.testAlteration ||
             a.alteration != b.alteration))
            continue;
        return true;
    }
    return false;
}

void DessineLigneLoi(DialogPtr dialogue, const Rect *rect, int16_t k)
{
    // The table and the reached marks come from the open editor, so with no editor open, or with k
    // outside the table, nothing is drawn.
    const Loi *t = sE ? Table() : nullptr;
    if (!t || k < 0 || k >= Nb())
        return;
    (void)dialogue;
    const Loi &l = t[k];
    // A rule that another one repeats shows in the classic red.
    RGBColor couleur = {0, 0, 0};
    RGBForeColor(&couleur);
    if (LoiEnDouble(sE->portee, k)) {
        ForeColor(kCouleurLoiDoublon);
        // Reads the classic colour back as RGB, so that the row's colour can be set again after a
        // notehead, a swatch or a mark icon has changed it.
        GetForeColor(&couleur);
    }
    // Column c runs from bords[c] to bords[c + 1]: the row's left edge, then the headings, then
    // the row's right edge.
    int16_t bords[kNbColonnesLoi + 2];
    bords[0] = rect->left;
    for (int16_t c = 0; c < kNbColonnesLoi; c++)
        bords[c + 1] = sE->colonnes[c];
    bords[kNbColonnesLoi + 1] = rect->right;
    const int16_t base = (int16_t)(rect->bottom - 4);
    // First column: the cumulative icon and the reached mark.
    if (l.cumulative) {
        const Rect icone = {rect->top, bords[0], (int16_t)(rect->top + 16), (int16_t)(bords[0] + 16)};
        DessineImage(&icone, kIconeLoiCumulative, true, 100, 100);
    }
    if ((size_t)k < sE->utilisees.size() && sE->utilisees[(size_t)k]) {
        // List text is drawn in the interface code page, like the name.
        char puce[2] = {(char)kCaractereUtilisee, 0};
        const int16_t w = TextWidth(puce, 0, (int16_t)strlen(puce));
        TexteA(puce, (int16_t)((bords[0] + bords[1] - w) / 2), base);
    }
    {
        char nom[sizeof l.nom];
        snprintf(nom, sizeof nom, "%s", l.nom[0] ? l.nom : "<--->");
        ConvertitUTFEnTexteLocal(nom, sizeof nom);
        TexteA(nom, (int16_t)(bords[1] + 2), base);
    }
    if (l.tete != kToutesValeursLoi)
        DessineNoire((int16_t)l.tete, (int16_t)(bords[2] + 4), rect, false);
    RGBForeColor(&couleur);
    char texte[300];
    NomHauteur(l, texte, sizeof texte);
    TexteA(texte, (int16_t)(bords[3] + 2), base);
    // Colour 0 has its own text instead of a swatch, centred in its column: edges at 100 and 160
    // with a text 20 wide put it at (260 - 20) / 2 = 120. The value for any colour leaves the
    // column empty.
    if (l.couleur == 0) {
        const char *s = GetChaineApp(kChaineLoiCouleurZero);
        const int16_t w = TextWidth(s, 0, (int16_t)strlen(s));
        TexteA(s, (int16_t)((bords[4] + bords[5] - w) / 2), base);
    } else if (l.couleur != kToutesValeursLoi && l.couleur <= 32767) {
        Rect r = {(int16_t)(rect->top + 3), (int16_t)(bords[4] + 4), (int16_t)(rect->bottom - 3),
                  (int16_t)(bords[4] + 24)};
        RGBColor c;
        CvtIndexEnRGB(l.couleur, &c);
        RGBForeColor(&c);
        PaintRect(&r);
        RGBForeColor(&couleur);
        _FrameRect(&r);
    }
    if (l.testVelocite) {
        snprintf(texte, sizeof texte, "%d-%d", (int)l.velociteEntree[0], (int)l.velociteEntree[1]);
        TexteA(texte, (int16_t)(bords[5] + 2), base);
    }
    if (l.testMarque) {
        const Rect boite = {rect->top, bords[6], rect->bottom, (int16_t)(bords[6] + kLargeurMarque)};
        DessineIconeMarqueLisse((int16_t)l.genreMarque, &boite, false, false, false, 100);
        RGBForeColor(&couleur);
    }
    // The staff's instrument takes priority over the rule's own slot, which may still be set
    // underneath.
    TexteA(l.instrumentPortee ? GetChaineApp(kChaineLoiInstrumentPortee)
                              : (l.instrument >= 0 ? NomInstrumentLoi(l) : "???"),
           (int16_t)(bords[7] + 2), base);
    RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
}

void InjecteLoi(void)
{
    if (!sE)
        return;
    // With no row selected, courante is cleared but the controls keep what they show.
    const int16_t k = Selection();
    if (k < 0) {
        EffaceCourante(&sE->courante);
        return;
    }
    if (k >= Nb()) {
        Collapse("InjecteLoi");
        EffaceCourante(&sE->courante);
        return;
    }
    // A plain structure copy, so courante and the row share the same attachment list. Disposing of
    // it through one of them means updating the other too.
    sE->courante = Table()[k];
    MontreChamps();
}

void SauveLoiCourante(void)
{
    if (!sE)
        return;
    // Without a valid row there is nowhere to write, so the call does nothing. That makes it
    // harmless after the last rule has been removed.
    const int16_t k = Selection();
    if (k < 0 || k >= Nb())
        return;
    char nom[sizeof sE->courante.nom] = "";
    // A character can take three bytes once converted, so at most a third of the buffer is read,
    // which leaves room for the name to grow.
    GetTexteItemTaille(sE->d, kItemLoiNom, nom, (int16_t)(sizeof nom / 3));
    ConvertitChaineEnUTF(nom, sizeof nom);
    snprintf(sE->courante.nom, sizeof sE->courante.nom, "%s", nom);
    sE->courante.velociteEntree[0] = LitVelocite(kItemLoiVelocite1);
    sE->courante.velociteEntree[1] = LitVelocite((int16_t)(kItemLoiVelocite1 + 1));
    sE->courante.velociteSortie[0] = LitVelocite((int16_t)(kItemLoiVelocite1 + 2));
    sE->courante.velociteSortie[1] = LitVelocite((int16_t)(kItemLoiVelocite1 + 3));
    // Just the name and the four velocities are read from the dialog here; the other fields were
    // set in courante by their handlers.
    Table()[k] = sE->courante;
}

int16_t ChoisitInstrumentLoi(PorteeHdl portee, PorteeHdl montree, int16_t loi)
{
    Loi *t = GetLois(portee);
    if (!t || loi < 0 || loi >= GetNbLois(portee))
        return -1;
    PartitionHdl p = portee ? (*portee)->partition : nullptr;
    const int16_t slot = ChoisitInstrument(p, montree, t[loi].instrument);
    // Fetched again after the chooser has run, rather than trusting a pointer obtained before it.
    t = GetLois(portee);
    t[loi].instrument = slot;
    return slot;
}

int16_t ChoisitInstrumentLigne(PorteeHdl source, PorteeHdl portee, int16_t ligne)
{
    if (!source)
        return -1;
    PartitionHdl p = (*source)->partition;
    if (ligne < 0) {
        // The catch-all plays the source staff's own instrument.
        const int16_t slot = ChoisitInstrument(p, portee, (*source)->indexInstrument);
        (*source)->indexInstrument = slot;
        return slot;
    }
    Loi *t = GetLois(source);
    if (!t || ligne >= GetNbLois(source))
        return -1;
    // The slot the line plays now, whether its own or the staff's.
    const int16_t avant = t[ligne].instrumentPortee ? (*source)->indexInstrument : t[ligne].instrument;
    const int16_t slot = ChoisitInstrument(p, portee, avant);
    // Picking the same slot or cancelling leaves the line as it was. If it follows the staff's
    // slot 2, choosing 2 keeps it following the staff, while choosing 5 gives it slot 5 and clears
    // the flag.
    if (slot == avant || slot < 0)
        return avant;
    // A line that played the staff's instrument now has its own.
    t = GetLois(source);
    t[ligne].instrument = slot;
    t[ligne].instrumentPortee = 0;
    return slot;
}

void DialogueLois(SDoc *doc, PorteeHdl portee)
{
    if (!portee || sE)
        return;
    EtatLois e;
    e.doc = doc;
    e.portee = portee;
    ContexteDialogue contexte;
    e.d = OuvreDialogue(kDialogueLois, 3, true, false, true, &contexte);
    if (!e.d)
        return;
    // Called before any rule is touched, while the staff still holds its old table.
    PrepareUndo(doc, kPartieUndoLois, kUndoLois);
    // Set before the list and the item drawers are installed, because they and the helpers below
    // reach the editor through it.
    sE = &e;
    SetDialogCancelItem(e.d, kItemLoiAnnuler);
    contexte.filtre = FiltreToucheLois;
    {
        // The title takes ": " and the staff's name.
        char nom[300] = "";
        GetNomPortee(portee, nom);
        SetTitreDialogue(e.d, nom);
    }
    e.copie = DupliqueLois(portee);
    e.nbCopie = GetNbLois(portee);

    const int16_t nbItems = CountDITL(e.d);
    // Recorded before the window can take its remembered size. PlaceItems relies on item n being
    // at index n - 1.
    sRectsItems.clear();
    for (int16_t item = 1; item <= nbItems; item++) {
        Rect r;
        GetRectItem(e.d, item, &r);
        sRectsItems.push_back(r);
    }
    sCadreInitial = e.d->port.portRect;
    e.liste = CreeListeItem(e.d, kItemLoiListe, DessineListeLois, DessineCelluleLoi, nullptr, nullptr, 0);
    DefAfficheItem(e.d, kItemLoiApercuTete, (ControlUserItemProcPtr)DessineApercuTete);
    DefAfficheItem(e.d, kItemLoiAffichage, (ControlUserItemProcPtr)DessineAffichageLoi);
    DefAfficheItem(e.d, kItemLoiPortee, (ControlUserItemProcPtr)DessinePorteeLoi);
    DefAfficheItem(e.d, kItemLoiCouleur, (ControlUserItemProcPtr)DessineCouleurLoi);
    DefAfficheItem(e.d, kItemLoiInstrument, (ControlUserItemProcPtr)DessineInstrumentLoi);
    e.palette = CreePaletteMarques(e.d, kItemLoiMarque, kPaletteMarquesElement, DessinePaletteLoi);
    DefAfficheItem(e.d, kItemLoiCadre1, (ControlUserItemProcPtr)DessineCadreLoi);
    DefAfficheItem(e.d, kItemLoiCadre2, (ControlUserItemProcPtr)DessineCadreLoi);
    CreeControleStandard(e.d, kItemLoiTete, 0, 0, 27);
    MontreItem(e.d, kItemLoiKit, (*portee)->type == 8);
    // The order matters: the column edges are needed to draw the rows, the rows must exist for row
    // 0 to be selected, and InjecteLoi loads the selected row.
    LitColonnes();
    RemplitListe(0);
    InjecteLoi();
    e.cliche = e.courante;
    // The rectangle is empty until the dialog has been closed once, so the first opening keeps the
    // template's place and size.
    if (sRectDialogue.bottom > sRectDialogue.top) {
        CarboniseMoveWindow(e.d, sRectDialogue.left, sRectDialogue.top, false);
        CarboniseSizeWindow(e.d, (int16_t)(sRectDialogue.right - sRectDialogue.left),
                            (int16_t)(sRectDialogue.bottom - sRectDialogue.top), true);
        PlaceItems();
    }

    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemLoiOK || item == kItemLoiAnnuler)
            break;
        // With an empty table, the first action on an item creates a rule, so that its handler has
        // one to edit. The New button is left out because its own handler adds a rule and two
        // would appear.
        if (item > 0 && item != kItemLoiNouvelle && Nb() == 0) {
            const int16_t k = NouvelleLoi();
            RemplitListe(k);
            InjecteLoi();
        }
        Loi &l = e.courante;
        switch (item) {
        case kItemLoiKit:
            EffaceLois(portee);
            InstalleKitBatterieDefaut(portee, 0, -1);
            RemplitListe(0);
            InjecteLoi();
            break;
        case kItemLoiSauve: SauveFichierLois(portee); break;
        case kItemLoiCharge:
            ChargeFichierLois(portee);
            RemplitListe(0);
            InjecteLoi();
            break;
        case kItemLoiListe:
            // The fields are saved while the old row is still selected. A drag also needs this,
            // since it moves the rows of the table and not courante.
            SauveLoiCourante();
            if (e.liste && !GlisseLigneLoi(souris))
                ClicListe(e.liste, kItemLoiListe, false, souris);
            InjecteLoi();
            break;
        case kItemLoiInutiles: RetireLoisNonAtteintes(); InjecteLoi(); break;
        case kItemLoiSupprime: {
            const int16_t k = Selection();
            if (k >= 0 && k < Nb()) {
                RetireLoi(portee, k);
                // Selects the rule above: deleting row 3 selects row 2, and deleting row 0 selects
                // the new row 0.
                RemplitListe(k > 0 ? (int16_t)(k - 1) : 0);
            }
            // Must run before the save at the end of the loop; otherwise the removed rule, still
            // in courante, would be written over the one that is now selected.
            InjecteLoi();
            break;
        }
        case kItemLoiNouvelle: {
            SauveLoiCourante();
            const int16_t k = NouvelleLoi();
            RemplitListe(k);
            InjecteLoi();
            break;
        }
        case kItemLoiAffichage: {
            const int16_t choix = PopupMenuRessource(kListeAffichageLois, (int16_t)(l.affichageNom + 1));
            if (choix > 0) {
                l.affichageNom = choix - 1;
                if (PourToutes()) {
                    SauveLoiCourante();
                    for (int16_t k = 0; k < Nb(); k++)
                        Table()[k].affichageNom = l.affichageNom;
                }
            }
            break;
        }
        case kItemLoiCumulative:
            InverseCaseItem(e.d, item);
            l.cumulative = GetValeurItem(e.d, item) ? 1 : 0;
            break;
        // The check box toggles between any notehead and head 0, so a head chosen earlier is not
        // brought back.
        case kItemLoiToutesTetes: l.tete = l.tete == kToutesValeursLoi ? 0 : kToutesValeursLoi; break;
        case kItemLoiTete:
            SuitControleAction(e.d, kItemLoiTete, souris);
            l.tete = (uint16_t)GetValeurItem(e.d, kItemLoiTete);
            RedessineItem(e.d, kItemLoiApercuTete);
            break;
        case kItemLoiToutesHauteurs:
            l.hauteur = (uint16_t)(l.hauteur != kToutesValeursLoi ? (int)kToutesValeursLoi : (int)kHauteurDefaut);
            break;
        case kItemLoiToutesOctaves:
        case kItemLoiRelatifTonalite:
        case kItemLoiTestAlteration: {
            uint8_t &drapeau = item == kItemLoiToutesOctaves    ? l.toutesOctaves
                               : item == kItemLoiRelatifTonalite ? l.relatifTonalite
                                                                 : l.testAlteration;
            drapeau = !drapeau;
            // These options qualify a pitch, so a rule that accepted any pitch receives the
            // default one.
            if (l.hauteur == kToutesValeursLoi)
                l.hauteur = kHauteurDefaut;
            break;
        }
        case kItemLoiRelatif:
            l.relatif = !l.relatif;
            if (l.hauteur == kToutesValeursLoi)
                l.hauteur = kHauteurDefaut;
            // A relative rule drops the options that go with an absolute pitch and stops being a
            // reference. The reference case clears relatif in turn, so these two handlers never
            // leave both set.
            if (l.relatif) {
                l.testAlteration = 0;
                l.reference = 0;
                l.toutesOctaves = 0;
                l.relatifTonalite = 0;
            }
            break;
        case kItemLoiReference:
            l.reference = !l.reference;
            if (l.reference)
                l.relatif = 0;
            break;
        case kItemLoiPortee: ClicPortee(souris); break;
        case kItemLoiHauteur: {
            char texte[256] = "";
            GetTexteItem(e.d, kItemLoiHauteur, texte);
            uint8_t alteration = 2;
            int16_t consomme = 0;
            const int16_t h = CvtNomNoteEnPitch(texte, &alteration, &consomme);
            // Text that is not recognised as a note gives a negative pitch, which turns the rule
            // into one for any pitch.
            l.hauteur = (uint16_t)(h < 0 ? (int)kToutesValeursLoi : (int)h);
            l.alteration = alteration;
            break;
        }
        case kItemLoiToutesCouleurs: l.couleur = l.couleur == kToutesValeursLoi ? 0 : kToutesValeursLoi; break;
        case kItemLoiCouleur: {
            int16_t c = l.couleur == kToutesValeursLoi ? 0 : (int16_t)l.couleur;
            if (SuitSourisCadreGris(128, &c))
                l.couleur = (uint16_t)c;
            break;
        }
        case kItemLoiToutesVelocites:
            InverseCaseItem(e.d, item);
            l.testVelocite = GetValeurItem(e.d, item) ? 0 : 1;
            break;
        case kItemLoiVelocite1:
        case kItemLoiVelocite1 + 1:
        case kItemLoiVelocite1 + 2:
        case kItemLoiVelocite1 + 3:
            // Editing any of the four velocity fields turns the velocity test on, so the typed
            // values take effect.
            SetValeurItem(e.d, kItemLoiToutesVelocites, 0);
            l.testVelocite = 1;
            break;
        case kItemLoiInstrumentPortee: l.instrumentPortee = !l.instrumentPortee; break;
        case kItemLoiInstrument: ChoixInstrument(souris); break;
        case kItemLoiModele: EditeNoteModele(); break;
        case kItemLoiDrapeau:
            l.drapeau = !l.drapeau;
            if (PourToutes()) {
                // The current rule is saved first, then this one field is copied to every row; the
                // rows' other settings stay their own.
                SauveLoiCourante();
                for (int16_t k = 0; k < Nb(); k++)
                    Table()[k].drapeau = l.drapeau;
            }
            break;
        case kItemLoiToutesMarques: l.testMarque = !l.testMarque; break;
        case kItemLoiMarque:
            if (e.palette) {
                ClicListe(e.palette, kItemLoiMarque, false, souris);
                const int16_t genre = GetMarquePaletteListe(e.palette);
                // A negative kind means that no mark was picked, and the rule keeps its mark and
                // its test.
                if (genre >= 0) {
                    l.genreMarque = (uint16_t)genre;
                    l.testMarque = 1;
                }
            }
            break;
        case kItemLoiConsomme: l.consommeMarque = !l.consommeMarque; break;
        case kItemLoiTaille: Redimensionne(souris); break;
        default: break;
        }
        SauveLoiCourante();
        // Refreshes the fields and the list only when an event changed the current rule or brought
        // another one into courante, which avoids redrawing on events that change nothing.
        if (memcmp(&e.courante, &e.cliche, sizeof e.courante) != 0) {
            InjecteLoi();
            InvalideItem(e.d, kItemLoiListe);
            e.cliche = e.courante;
        }
    }

    if (item == kItemLoiOK) {
        SauveLoiCourante();
        // Needs both the old table and the new one, so it comes before the copy is disposed of.
        ActualiseNotesLois(portee, e.copie, e.nbCopie);
        InvalideChantPortee(portee);
        if (PartitionHdl p = (*portee)->partition)
            RafraichitLectureStaff(p);
        DisposeCopieLois(e.copie, e.nbCopie);
        PlaceLibellesLoisPortee(portee);
        if (doc) {
            MetAJourFenetreDocument(doc, 1);
            MarqueDocumentModifie(doc, 0);
        }
    } else {
        // The edited rules are released before the copy takes their place. The staff owns the copy
        // from here on, so it is not disposed of on this path.
        EffaceLois(portee);
        (*portee)->lignesPercussion = e.copie;
        (*portee)->nbLignesPercussion = e.copie ? e.nbCopie : 0;
    }
    // Read while the window still exists, for the next opening. It is kept after Cancel as well as
    // after OK.
    CarboniseGetGlobalContRectDialog(e.d, &sRectDialogue);
    sRectsItems.clear();
    DisposePaletteMarques(&e.palette);
    DisposeListe(&e.liste);
    // Cleared before the window closes, so that a redraw during closing finds no editor and does
    // not use the lists already disposed of.
    sE = nullptr;
    FermeDialogue(&contexte);
    if (doc)
        RecalculeAffichageDocument(doc);
    RedessineToutesPalettes();
}
