// The fretboard dialog (see the header).
#include "SSELGAFF.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreManches.h"
#include "BreMenusPopup.h"
#include "BreNomsNotes.h"
#include "BreRessources.h"
#include "BreStyles.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Paths.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "DrawText.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TextState.h"
#include "SCLEGRAF.h"
#include "SCONTENU.h"
#include "SIMAGES.h"
#include "SRESOLUT.h"
#include "TablaturePortee.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Each string has three consecutive items: its check box, its plus and its minus. String 2 has 15,
// 16 and 17. With 16 strings these fill 9..56, the fret counts 57..72 and the first frets 73..88,
// so kNbCordes cannot grow without renumbering the items.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemPortee = 3,
    kItemCharge = 4,
    kItemSauve = 5,
    kItemMode = 6,
    kItemTransposition = 7,
    kItemSauveManche = 8,
    kItemCoche = 9,   // 9 + 3k
    kItemMonte = 10,  // 10 + 3k
    kItemDescend = 11, // 11 + 3k
    kItemCases = 57,  // 57 + k
    kItemPremiere = 73, // 73 + k
    kNbCordes = 16,
    kLargeurColonne = 24,
    kDebutNotes = 41,
    kHauteurCordeLibre = 36,
    kCroche = 20160,
    kLargeurMesure = 1200,
    // A degree counts the white keys, seven to an octave: 35 becomes pitch 60 and 37 becomes 64 in
    // HauteurDegreManche.
    kDegreDo = 35,
    kDegreLigneBasSol = 37, // E above middle C, the bottom line of a G clef
    kLigneBasPortee = 50, // the staff's bottom line below the item's top
    kTaillePortee = 96,
    kDecalageNom = 14,
    kCodeLecture = 1,
    kCodeEcriture = 2,
    kInviteEnregistrer = 374
};

const char kSource[] = "SSELGAFF";
const OSType kTypeFrettes = TELO_FOURCC('G', 'A', 'F', 'O');
const OSType kTypeManche = TELO_FOURCC('N', 'e', 'c', 'k');

// One state serves the dialog, since the drawing procedures receive just the dialog and an item
// number. The pitches are kept here for all 16 strings, ticked or not, and survive the staff being
// made again.
struct EtatManche {
    TablaturePortee copie; // what the dialog was opened or loaded with
    PartitionHdl demonstration;
    DialogPtr dialogue;
    int32_t mode;
    int16_t hauteurs[16]; // each string's pitch, as the staff shows it
};

EtatManche sEtat;

// Ask for the staff again after CreeDemonstration or RemplaceNotes: both dispose of the old score,
// and a handle taken earlier goes with it. Null means the score could not be made.
PorteeHdl PorteeDemonstration()
{
    PartitionHdl p = sEtat.demonstration;
    return p && (*p)->nbPortees > 0 ? (*p)->portees[0] : nullptr;
}

void LibereDemonstration()
{
    if (sEtat.demonstration)
        DisposePartition(sEtat.demonstration);
    sEtat.demonstration = nullptr;
}

// The score of the staff item: 8/4, one bar of 1200 units, a G-clef staff.
void CreeDemonstration()
{
    LibereDemonstration();
    sEtat.demonstration = NouvellePartition(nullptr);
    if (!sEtat.demonstration)
        return;
    if (!CreePortee(sEtat.demonstration, kPorteeStandard, 1, 1)) {
        LibereDemonstration();
        return;
    }
    SignatureMesure signature;
    // 20160 * 16 / 40320 = 8 beats: the bar holds exactly the sixteen eighth notes, one for each
    // string.
    InitSignatureMesure(&signature, (int16_t)(kCroche * 16 / 40320), 4);
    SetSignatureMesures(sEtat.demonstration, 0, &signature);
    ExecuteMiseAJourPartition(sEtat.demonstration, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    PorteeHdl p = PorteeDemonstration();
    AppliqueHauteurParDefautPortee(p);
    (*p)->nom[0] = (*p)->nom2[0] = 0;
    (*p)->taillePortee = kTaillePortee;
    // Computed again because the staff size was changed after the update above.
    RecalculeGeometriePortees(sEtat.demonstration);
}

// The pitch of string k as the staff shows it.
int16_t HauteurCorde(int16_t k)
{
    return k >= 0 && k < kNbCordes ? sEtat.hauteurs[k] : (int16_t)kHauteurCordeLibre;
}

// The staff made again with one eighth note a string.
void RemplaceNotes(const int16_t hauteurs[kNbCordes])
{
    // The pitches are stored before the score is made, so the dialog can still edit and save them
    // when that fails.
    memcpy(sEtat.hauteurs, hauteurs, sizeof sEtat.hauteurs);
    CreeDemonstration();
    PorteeHdl p = PorteeDemonstration();
    if (!p)
        return;
    for (int16_t k = 0; k < kNbCordes; k++) {
        EltPortee e = {};
        InitElementPortee(p, &e, (int8_t)hauteurs[k], kCroche);
        // The first note is at time 1, the second at 20161, and so on. The notes therefore follow
        // string order, and the column under the mouse gives the string.
        InsereElementAuTemps(p, &e, (uint32_t)(1 + kCroche * k), false, false, false);
    }
    InvalideTempsElements(p, 0);
    PartitionHdl s = sEtat.demonstration;
    RecalculeGeometriePortees(s);
    SetLargeurMesure(s, 0, kLargeurMesure);
    MarqueMiseAJourPartition(s, kMajLayout | kMajDebutsMesures | kMajTablesVues);
    ExecuteMiseAJourPartition(s, kMajLayout | kMajDebutsMesures | kMajTablesVues);
}

void FixeHauteurCorde(int16_t k, int16_t hauteur)
{
    // A pitch outside 1..127 changes nothing, so plus at 127 and minus at 1 have no effect.
    if (k < 0 || k >= kNbCordes || hauteur < 1 || hauteur > 127)
        return;
    int16_t hauteurs[kNbCordes];
    // Changing one string remakes the whole staff, so the other fifteen pitches are gathered
    // first.
    for (int16_t i = 0; i < kNbCordes; i++)
        hauteurs[i] = HauteurCorde(i);
    hauteurs[k] = hauteur;
    RemplaceNotes(hauteurs);
}

// The staff placed in the item, its bottom line 50 pixels below the top,
// room left below it for the low strings' ledger lines.
void PlacePortee(PorteeHdl p, const Rect *r)
{
    // The metrics come first, because the base line offset read below is one of them.
    CalculeMetriquesEcranPortee(p);
    const int32_t haut = r->top + kLigneBasPortee - (*p)->ligneBaseFenetre;
    // The first string's note on the first column, the clef left of it.
    const int32_t gauche = r->left + kDebutNotes - EchelleResolution(GetPositionTemps(sEtat.demonstration, 1));
    SetRectFenetrePortee(p, haut, gauche, r->bottom, r->right);
}

void RedessinePortee()
{
    if (sEtat.dialogue)
        RedessineItem(sEtat.dialogue, kItemPortee);
}

// The strings in use (their check box set), in order, into a record.
void CollecteCordes(DialogPtr d, TablaturePortee *t)
{
    // Ticked strings are packed together: with strings 0, 2 and 3 ticked they become entries 0, 1
    // and 2 of the record. Entries from n on keep what the record held before.
    int16_t n = 0;
    for (int16_t k = 0; k < kNbCordes; k++) {
        if (!GetValeurItem(d, (int16_t)(kItemCoche + 3 * k)))
            continue;
        CordeTablature &c = t->cordes[n++];
        c.hauteur = (uint16_t)HauteurCorde(k);
        c.nbCases = (uint16_t)GetNombreItem(d, (int16_t)(kItemCases + k));
        c.premiereCase = (uint16_t)GetNombreItem(d, (int16_t)(kItemPremiere + k));
    }
    t->nbCordes = n;
    t->modeNotation = sEtat.mode;
    t->transposition = (int8_t)GetNombreItem(d, kItemTransposition);
}

void DessinePlusMoins(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    DessineItemFond(d, item);
    TextFont(GetPoliceStandard(0));
    TextSize(12);
    _MoveTo((int16_t)(r.left + 6), (int16_t)(r.bottom - 4));
    // The plus items are 10, 13, 16 and so on, a multiple of 3 from kItemMonte; the minus items
    // leave a remainder of 1.
    DrawChar((item - kItemMonte) % 3 == 0 ? '+' : '-');
}

void DessineMode(DialogPtr d, int16_t item)
{
    // Modes count from 0 and the strings of the list from 1.
    DessineBoutonItem(d, item, GetIndChaineUTF(kListeModesManche, (int16_t)(sEtat.mode + 1)));
}

Boolean Ecrit16(FILE *f, int32_t v)
{
    // High byte first, whatever the machine: 300 is written as the bytes 1 and 44.
    const unsigned char o[2] = {(unsigned char)((v >> 8) & 0xFF), (unsigned char)(v & 0xFF)};
    return fwrite(o, 1, 2, f) == 2;
}

Boolean Lit16(FILE *f, uint16_t *v)
{
    // A short read leaves the target as it was and answers false.
    unsigned char o[2];
    if (fread(o, 1, 2, f) != 2)
        return false;
    *v = (uint16_t)(o[0] << 8 | o[1]);
    return true;
}

void SauveFichier(DialogPtr d)
{
    // Starting from the copy keeps the fields of the record that the dialog does not edit.
    TablaturePortee t = sEtat.copie;
    CollecteCordes(d, &t);
    char nom[1024];
    IncrementeNomFichier("neck.gaf", nom);
    if (!DialogueEnregistrerSous(nom, sizeof nom, kTypeFrettes, kInviteEnregistrer))
        return;
    ChangeExtension(nom, "gaf");
    if (!EcritFichierFrettes(nom, &t))
        ErreurFichier(kSource, kCodeEcriture);
}

void ChargeFichier(DialogPtr d, PorteeHdl p)
{
    char nom[1024] = "";
    if (!DialogueOuvrirFichier(nom, sizeof nom, "gaf", nullptr, kTypeFrettes))
        return;
    // A failed read leaves the copy untouched, so the dialog goes on with what it had.
    if (!LitFichierFrettes(nom, &sEtat.copie)) {
        ErreurFichier(kSource, kCodeLecture);
        return;
    }
    // The mode is set before the dialog is filled, because the mode button is redrawn there from
    // sEtat.mode.
    sEtat.mode = sEtat.copie.modeNotation;
    RemplitDialogueManche(d, p, &sEtat.copie);
}

void SauveManche(DialogPtr d)
{
    TablaturePortee t = sEtat.copie;
    CollecteCordes(d, &t);
    // Paired with RestorePath at the end, which is reached on cancel and on failure as well; an
    // early return in between would leave the folder changed.
    PreservePath();
    FixeDossierNecks();
    char nom[1024] = "mynewinstrument.nck";
    if (DialogueEnregistrerSous(nom, sizeof nom, kTypeManche)) {
        ChangeExtension(nom, "nck");
        MancheGuitare m;
        memset(&m, 0, sizeof m);
        m.origin = 1;
        m.id = (int32_t)time(nullptr);
        m.transpose = (uint8_t)t.transposition;
        m.mode = (uint8_t)t.modeNotation;
        m.stringCount = t.nbCordes;
        // All 16 entries are copied, but stringCount tells how many are in use.
        for (int16_t k = 0; k < kNbCordes; k++) {
            m.strings[k].pitch = (int16_t)t.cordes[k].hauteur;
            m.strings[k].frets = (int16_t)t.cordes[k].nbCases;
            m.strings[k].firstFret = (int16_t)t.cordes[k].premiereCase;
        }
        // After a successful save the list of necks is loaded again.
        if (SauveFichierManche(nom, &m))
            ChargeManches();
        else
            ErreurFichier(kSource, kCodeEcriture);
    }
    RestorePath();
}

void CliqueDansPortee(DialogPtr d, Point souris)
{
    PorteeHdl p = PorteeDemonstration();
    if (!p)
        return;
    Rect r;
    GetRectItem(d, kItemPortee, &r);
    // The staff is placed again so that the line spacing read below matches the item's present
    // rectangle.
    PlacePortee(p, &r);
    const float demi = (*p)->interligneFenetre / 2.0f;
    if (demi <= 0)
        return;
    const int32_t ligneBas = r.top + kLigneBasPortee;
    // Half a line spacing is one degree, and the result is rounded to the nearest, halves away
    // from zero. With 8 pixels between lines, a click 9 pixels above the bottom line gives -2.25,
    // rounded to -2: degree 39, pitch 67. A click thus yields natural notes; sharps are reached
    // with plus and minus.
    const float ecart = (float)(souris.v - ligneBas) / demi;
    const int16_t degre = (int16_t)(kDegreLigneBasSol - (int16_t)(ecart < 0 ? ecart - 0.5f : ecart + 0.5f));
    const int16_t hauteur = HauteurDegreManche(degre);
    if (hauteur < 1)
        return;
    const int16_t k = ColonneCordeManche(souris.h, r.left, kDebutNotes);
    if (k < 0)
        return;
    // Clicking in a column also puts its string in use.
    SetValeurItem(d, (int16_t)(kItemCoche + 3 * k), 1);
    FixeHauteurCorde(k, hauteur);
    RedessinePortee();
}

} // namespace

int16_t ColonneCordeManche(int16_t h, int16_t gauche, int16_t debutNotes)
{
    // Half a column is added so that each note sits in the middle of its column: with notes from
    // 41, column 0 covers 29..52 from the left edge and column 1 covers 53..76.
    const int32_t x = h - gauche - debutNotes + kLargeurColonne / 2;
    // Tested before the division, which truncates toward zero and would turn a small negative x
    // into column 0.
    if (x < 0)
        return -1;
    const int32_t k = x / kLargeurColonne;
    return k < kNbCordes ? (int16_t)k : (int16_t)-1;
}

int16_t HauteurDegreManche(int16_t degre)
{
    static const int16_t kGamme[7] = {0, 2, 4, 5, 7, 9, 11};
    // Negative degrees are refused before the remainder, which would be negative too and index
    // outside the table.
    if (degre < 0)
        return -1;
    // Degree 74 gives 120 + 7 = 127, the highest accepted; degree 75 gives 129 and answers -1.
    const int32_t h = (degre / 7) * 12 + kGamme[degre % 7];
    return h > 127 ? (int16_t)-1 : (int16_t)h;
}

Boolean EcritFichierFrettes(const char *chemin, const TablaturePortee *t)
{
    if (!chemin || !t)
        return false;
    EcritureSure ecriture;
    FILE *f = OuvreEcritureSure(&ecriture, chemin);
    if (!f)
        return false;
    const int16_t n = t->nbCordes < 0 ? 0 : t->nbCordes > kNbCordes ? (int16_t)kNbCordes : t->nbCordes;
    // The layout is kMotFichierManche, the number of strings, then pitch, fret count and first
    // fret for each string, and last the notation mode, all as 16-bit words. The transposition is
    // not stored.
    Boolean ok = Ecrit16(f, kMotFichierManche) && Ecrit16(f, n);
    for (int16_t k = 0; ok && k < n; k++)
        ok = Ecrit16(f, t->cordes[k].hauteur) && Ecrit16(f, t->cordes[k].nbCases) &&
             Ecrit16(f, t->cordes[k].premiereCase);
    ok = ok && Ecrit16(f, t->modeNotation);
    // Reached after a failed write too, so the opened file is closed off in both cases and told
    // which one it is.
    return TermineEcritureSure(&ecriture, ok);
}

Boolean LitFichierFrettes(const char *chemin, TablaturePortee *t)
{
    if (!chemin || !t)
        return false;
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return false;
    // The file is read into a copy that replaces *t at the very end, so a truncated or invalid
    // file changes nothing. Fields the file does not carry, such as the transposition, keep the
    // caller's values.
    TablaturePortee lu = *t;
    uint16_t premier = 0, nombre = 0;
    Boolean ok = Lit16(f, &premier) && Lit16(f, &nombre);
    const int16_t n = (int16_t)nombre;
    // A count of 65535 becomes -1 as a signed number and is refused here, as is any count above
    // 16, before it can index the strings.
    ok = ok && n >= 0 && n <= kNbCordes;
    for (int16_t k = 0; ok && k < n; k++) {
        CordeTablature &c = lu.cordes[k];
        // The first word selects the layout. Above 255, each string has its own three words.
        // Otherwise the word itself is the fret count shared by the strings and just their pitches
        // follow: 24, then 6, then six pitches make a 16-byte file.
        if (premier > 255) {
            ok = Lit16(f, &c.hauteur) && Lit16(f, &c.nbCases) && Lit16(f, &c.premiereCase);
        } else {
            ok = Lit16(f, &c.hauteur);
            c.nbCases = premier;
            c.premiereCase = 0;
        }
    }
    if (ok && premier > 255) {
        uint16_t mode = 0;
        ok = Lit16(f, &mode);
        // An unknown mode becomes 0. The short layout has no mode word, and the caller's mode
        // stays.
        lu.modeNotation = mode > kModeMancheMax ? 0 : mode;
    }
    fclose(f);
    if (!ok)
        return false;
    lu.nbCordes = n;
    *t = lu;
    return true;
}

void RemplitDialogueManche(DialogPtr d, PorteeHdl p, const TablaturePortee *t)
{
    if (!d || !t)
        return;
    const int16_t n = t->nbCordes < 0 ? 0 : t->nbCordes > kNbCordes ? (int16_t)kNbCordes : t->nbCordes;
    int16_t hauteurs[kNbCordes];
    // The loop covers all 16 rows, so strings left from an earlier record are unticked and reset.
    // Pitches outside 0..127 fall back to kHauteurCordeLibre, which keeps them within the int8_t
    // that RemplaceNotes passes on.
    for (int16_t k = 0; k < kNbCordes; k++) {
        hauteurs[k] = k < n ? (int16_t)t->cordes[k].hauteur : (int16_t)kHauteurCordeLibre;
        if (hauteurs[k] < 0 || hauteurs[k] > 127)
            hauteurs[k] = kHauteurCordeLibre;
        SetValeurItem(d, (int16_t)(kItemCoche + 3 * k), k < n ? 1 : 0);
        SetNombreItem(d, (int16_t)(kItemCases + k), (int16_t)t->cordes[k].nbCases);
        SetNombreItem(d, (int16_t)(kItemPremiere + k), (int16_t)t->cordes[k].premiereCase);
    }
    // The staff is made again for the record (the one given, when any, goes).
    (void)p;
    RemplaceNotes(hauteurs);
    SetNombreItem(d, kItemTransposition, t->transposition);
    RedessineItem(d, kItemMode);
    RedessineItem(d, kItemPortee);
}

void DessinePorteeManche(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    DessineItemFond(d, item);
    PorteeHdl p = PorteeDemonstration();
    if (p) {
        RgnHandle clip = NewRgn();
        GetClip(clip);
        // The staff and its ledger lines may reach beyond the item, so drawing is confined to it
        // and the dialog's clip put back afterwards.
        ClipRect(&r);
        PlacePortee(p, &r);
        DessinePorteeAvecClip(p, &r, 0, (uint32_t)(kCroche * kNbCordes), 0, 0, 0, 0, 0);
        PenNormal();
        TextFont(GetPoliceStandard(0));
        TextSize(9);
        for (int16_t k = 0; k < kNbCordes; k++) {
            // The staff shows a note for all 16 strings; a name above the note marks those in use.
            if (!GetValeurItem(d, (int16_t)(kItemCoche + 3 * k)))
                continue;
            char nom[kTailleMaxNomNote];
            FormateNomNote(HauteurCorde(k), 0, -3, nom);
            const int16_t x = (int16_t)(r.left + kDebutNotes + kLargeurColonne * k);
            // Half the text width is taken off so that the name is centred over its note.
            _MoveTo((int16_t)(x - TextWidth(nom, 0, (int16_t)strlen(nom)) / 2), (int16_t)(r.top + kDecalageNom));
            _DrawText(nom, 0, (int16_t)strlen(nom));
        }
        SetClip(clip);
        DisposeRgn(clip);
    }
    DessineItemCadreGrave(d, item);
}

Boolean DialogueManche(TablaturePortee *tablature)
{
    if (!tablature)
        return false;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueManche, 3, true, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuler);
    sEtat.dialogue = d;
    sEtat.mode = tablature->modeNotation;
    DefAfficheItemSurvol(d, kItemMode, (ControlUserItemProcPtr)DessineMode);
    for (int16_t k = 0; k < kNbCordes; k++) {
        DefAfficheItem(d, (int16_t)(kItemMonte + 3 * k), (ControlUserItemProcPtr)DessinePlusMoins);
        DefAfficheItem(d, (int16_t)(kItemDescend + 3 * k), (ControlUserItemProcPtr)DessinePlusMoins);
    }
    CreeDemonstration();
    DefAfficheItem(d, kItemPortee, (ControlUserItemProcPtr)DessinePorteeManche);
    sEtat.copie = *tablature;
    RemplitDialogueManche(d, PorteeDemonstration(), &sEtat.copie);

    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        // The two cancel codes are made one, so that the loop has a single way out for cancelling.
        if (item == kItemAnnule)
            item = kItemAnnuler;
        if (item >= kItemCoche && item < kItemCases) {
            // Item 16 is 7 past the first check box: 7 / 3 is string 2 and the remainder 1 is its
            // plus. Remainder 0 is the check box and 2 the minus.
            const int16_t k = (int16_t)((item - kItemCoche) / 3);
            const int16_t role = (int16_t)((item - kItemCoche) % 3);
            if (role == 0) {
                SetValeurItem(d, item, GetValeurItem(d, item) ? 0 : 1);
            } else {
                // Changing a string's pitch also puts it in use.
                SetValeurItem(d, (int16_t)(kItemCoche + 3 * k), 1);
                FixeHauteurCorde(k, (int16_t)(HauteurCorde(k) + (role == 1 ? 1 : -1)));
            }
            RedessinePortee();
        } else if (item == kItemPortee) {
            CliqueDansPortee(d, souris);
        } else if (item == kItemMode) {
            const int16_t choix = PopupMenuRessource(kListeModesManche, (int16_t)(sEtat.mode + 1));
            if (choix > 0) {
                sEtat.mode = choix - 1;
                RedessineItem(d, kItemMode);
            }
        } else if (item == kItemSauve) {
            SauveFichier(d);
        } else if (item == kItemCharge) {
            ChargeFichier(d, PorteeDemonstration());
        } else if (item == kItemSauveManche) {
            SauveManche(d);
        }
    }
    const Boolean ok = item == kItemOK;
    if (ok) {
        // The caller's record is changed on OK alone. Just the strings in use are copied back, so
        // its entries past the new count keep their values. The items are read here because the
        // dialog closes below.
        TablaturePortee t = *tablature;
        CollecteCordes(d, &t);
        tablature->nbCordes = t.nbCordes;
        memcpy(tablature->cordes, t.cordes, sizeof t.cordes[0] * (size_t)t.nbCordes);
        tablature->modeNotation = t.modeNotation;
        tablature->transposition = t.transposition;
    }
    LibereDemonstration();
    FermeDialogue(&contexte);
    sEtat.dialogue = nullptr;
    return ok;
}
