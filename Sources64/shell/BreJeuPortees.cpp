// The playback staff selection dialog. Rows list the score's staves that
// play on their own (not lyrics, chords or staves attached to another);
// the row-to-staff map and the per-staff selection bytes live only while
// the dialog is open, SelectionSeule (and its copy in the score) across
// openings. Main thread only.
#include "BreJeuPortees.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreItems.h"
#include "Portees.h"
#include "SIMAGES.h"
#include "BreTextData.h"
#include "CurseurLecture.h"
#include "BreOrdreJeu.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BrePosition.h"
#include "BrePositionEntendue.h"
#include "BreSouris.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "SVUEPAGESuivi.h"
#include "BrePaletteJoue.h"
#include "Dialogs.h"
#include "Lists.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "TeloTypes.h"
#include "Memory.h"
#include "SINSTRUM.h"
#include "Shapes.h"
#include "TempoMaps.h"
#include "TimeManager.h"
#include "TypesPortees.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

// DialogueJeuPortees runs a modal loop that checks the transport before it waits for an event,
// then sends the hit to Joue, Etape, the list or a switch. Changes of selection go through
// AppliqueSelectionPortees, which writes the staves' audible flags from the highlighted rows or,
// with SelectionSeule off, from lectureActive. The score, the list and the row map are file
// statics set up before the loop and cleared after it, so functions that can be called from
// outside test them first. sEnLecture is the dialog's own play state; the buttons, the position
// fields and the refresh during play follow it.
uint8_t SelectionSeule = 0;

namespace {

const int16_t kDialogueJeuPortees = 1033;
enum {
    kItemFermer = 1,
    kItemListe = 2,
    kItemSeule = 3,
    kItemRecule = 4,
    kItemStop = 5,
    kItemJoue = 6,
    kItemAvance = 7,
    kItemModeMesure = 8,
    kItemMesure = 9,
    kItemTemps = 10,
    kItemModeTemps = 11,
    kItemMinutes = 12,
    kItemSecondes = 13,
    kItemAgrandir = 17
};
enum { kImageJoue = 630, kImageAvance = 631, kImageRecule = 632, kImageStop = 633, kImageSeule = 634 };
const int16_t kIconeSon = 502;
// A letter's index here is its row number: A is row 0, Z row 1 and N row 25. LettreLignePortee and
// LigneDeLettre both read this string, so the label shown and the key taken stay in step.
const char kLettres[] = "AZERTYUIOPQSDFGHJKLMWXCVBN";
const OSType kTagCorrespondance = TELO_FOURCC('T', '2', '5', '1');
const OSType kTagSelection = TELO_FOURCC('T', '2', '5', '2');
const int16_t kHauteurMin = 280, kLargeurMin = 120;
const int16_t kLargeurMarque = 16;
// PositionMesure adds this to a bar's start, so a bar starting at tick 960 gives 962, just past
// the bar line.
const int32_t kDecalageDebutMesure = 2;
const size_t kTailleTexteLigne = 255;

uint8_t sOuvert = 0;
// 1 while the dialog counts itself as playing. It can still be 1 when the transport has ended,
// until the next turn of the modal loop notices.
uint8_t sEnLecture = 0;
PartitionHdl sPartition = nullptr;
ListHandle sListe = nullptr;
int16_t *sCorrespondance = nullptr; // row -> staff index, -1 past the last row
uint8_t *sSelection = nullptr;      // per staff: 1 toggled on from the keyboard
int16_t sMinutes = 0, sSecondes = 0;
// The document's follow setting, saved by the Stop button and given back by Joue when play starts
// again.
Boolean sSuivi = true;

int16_t NbPortees(PartitionHdl p) { return p && *p ? (*p)->nbPortees : 0; }
PorteeHdl PorteeAt(PartitionHdl p, int16_t i)
{
    // An index out of range gives null, so the -1 entries of sCorrespondance can be passed in
    // directly.
    return i >= 0 && i < NbPortees(p) ? (*p)->portees[i] : nullptr;
}

// These three codes mark a staff that has no row of its own; AppliqueSelectionPortees copies its
// audible flag from the staff at porteeReference.
bool EstRattachee(PorteeHdl p)
{
    uint32_t d = (*p)->dependance;
    return d == 4 || d == 6 || d == 8;
}

// When true, play positions are already note times. Otherwise they run in play order and must be
// converted before a bar can be looked up.
bool JoueEnOrdreNote(PartitionHdl p) { return GetOrdreNotePartition(p) != 0; }

int32_t NombreItem(DialogPtr d, int16_t item)
{
    ControlHandle c = nullptr;
    GetDialogItemAsControl(d, item, &c);
    char texte[256] = "";
    if (c)
        GetIText((Handle)c, texte);
    // A missing control, an empty field and the "--" of an unknown position all read as 0, so
    // callers must accept 0 where they expect a bar counted from 1.
    return atoi(texte);
}

void TexteItem(DialogPtr d, int16_t item, const char *texte)
{
    ControlHandle c = nullptr;
    GetDialogItemAsControl(d, item, &c);
    if (!c)
        return;
    char ancien[256] = "";
    GetIText((Handle)c, ancien);
    // Unchanged text is left alone, because the modal loop rewrites these fields on each turn
    // during play.
    if (strcmp(ancien, texte) != 0)
        SetIText((Handle)c, texte);
}

void NombreDansItem(DialogPtr d, int16_t item, int32_t n)
{
    // The longest int32_t takes 11 characters and a terminator, so 16 bytes are enough.
    char texte[16];
    snprintf(texte, sizeof texte, "%d", n);
    TexteItem(d, item, texte);
}

bool ValeurItem(DialogPtr d, int16_t item)
{
    ControlHandle c = nullptr;
    GetDialogItemAsControl(d, item, &c);
    return c && GetControl32BitValue(c) != 0;
}

void FixeValeurItem(DialogPtr d, int16_t item, bool on)
{
    ControlHandle c = nullptr;
    GetDialogItemAsControl(d, item, &c);
    if (c)
        SetControl32BitValue(c, on ? 1 : 0);
}

// Only marks the items for redrawing; DessineBoutonsJeu reads sEnLecture and SelectionSeule when
// it draws them.
void RedessineBoutons(DialogPtr d)
{
    InvalideItem(d, kItemJoue);
    InvalideItem(d, kItemStop);
    InvalideItem(d, kItemSeule);
}

// The tick position of a bar's start, in the order the score plays.
uint32_t PositionMesure(PartitionHdl p, int32_t mesure)
{
    if (JoueEnOrdreNote(p))
        return GetDebutMesure(p, mesure) + kDecalageDebutMesure;
    return DebutMesureDansOrdreJeu(p, mesure) + kDecalageDebutMesure;
}

int16_t LigneDeLettre(char c)
{
    const char *trouve = strchr(kLettres, c);
    // strchr also finds the terminating null, which would give row 26, so c itself is tested too.
    return trouve && c ? (int16_t)(trouve - kLettres) : -1;
}

// Cuts text to at most n bytes without splitting a UTF-8 sequence.
void CoupeUTF8(char *texte, size_t n)
{
    if (strlen(texte) <= n)
        return;
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to that character's
    // first byte. With a two-byte letter at 254 and 255 and n at 255, the cut falls at 254 and the
    // letter goes whole.
    while (n > 0 && ((uint8_t)texte[n] & 0xC0) == 0x80)
        n--;
    texte[n] = 0;
}

// Needs both sListe and sCorrespondance. The row number advances only for listed staves: if staff
// 1 holds lyrics and staves 0 and 2 are listed, the map begins 0, 2.
void RemplitListe(void)
{
    // Drawing is off while cells are added, so the list is not redrawn for each row.
    LDoDraw(false, sListe);
    int16_t ligne = 0;
    for (int16_t i = 0; i < NbPortees(sPartition); i++) {
        if (!EstPorteeListee(sPartition, i))
            continue;
        PorteeHdl p = PorteeAt(sPartition, i);
        char nom[256];
        snprintf(nom, sizeof nom, "%s", GetTexteBrut((*p)->nom));
        const char *instrument = GetNomInstrument(sPartition, (*p)->indexInstrument);
        char lettre = LettreLignePortee(ligne);
        char texte[kTailleTexteLigne + 300];
        // Rows past the letters show a space in the brackets.
        snprintf(texte, sizeof texte, "[%c] %s (%s)", lettre ? lettre : ' ', nom, instrument ? instrument : "");
        CoupeUTF8(texte, kTailleTexteLigne);
        AjouteCelluleTexte(sListe, CelluleListe(ligne, 0), texte);
        sCorrespondance[ligne] = i;
        ligne++;
    }
    LDoDraw(true, sListe);
}

// Moves the position for as long as the mouse button is held; the body runs before the button is
// tested, so a short click makes one step. Play is stopped during the stepping and started again
// afterwards if sEnLecture is set. The document's follow setting is forced on meanwhile and
// restored last.
void Etape(DialogPtr dialogue, int16_t item)
{
    int16_t pas = item == kItemAvance ? 1 : -1;
    SDoc *doc = DocumentPane(gLecteur.document);
    Boolean suivi = doc ? GetSuiviLecture(doc) : true;
    bool modeMesure = ValeurItem(dialogue, kItemModeMesure);
    if (sEnLecture)
        StopLecture(1, 0);
    if (doc)
        SetSuiviLecture(doc, true);
    Rect r;
    GetRectItem(dialogue, item, &r);
    DessineFondFenetre(&r, item == kItemAvance ? kImageAvance : kImageRecule, true, true);
    // The wait between steps starts at 10 ticks, a sixth of a second, and loses one tick per step
    // until there is none, so a held button speeds up.
    int32_t delai = 10;
    do {
        uint32_t position;
        if (modeMesure) {
            // Each turn reads the field that AffichePositionJeu rewrote on the turn before, which
            // is how the steps add up. The field counts from 1 and PositionMesure from 0: showing
            // 5, a step forward gives 6 and passes 5.
            int32_t mesure = NombreItem(dialogue, kItemMesure) + pas;
            if (mesure < 1)
                mesure = 1;
            position = PositionMesure(sPartition, mesure - 1);
        } else {
            sMinutes = (int16_t)NombreItem(dialogue, kItemMinutes);
            sSecondes = (int16_t)NombreItem(dialogue, kItemSecondes);
            AvanceTempsJeu(&sMinutes, &sSecondes, pas);
            // The fields become milliseconds first: 1:30 is 90 seconds, or 90000. The last
            // argument tells the conversion that the position is in play order.
            position = MsToTicks(sPartition, ((int32_t)sMinutes * 60 + sSecondes) * 1000, !JoueEnOrdreNote(sPartition));
        }
        AffichePositionJeu(dialogue, sPartition, (int32_t)position);
        if (doc)
            PlaceCurseurLecture(doc, 1, (int32_t)position);
        uint32_t debut = TickCount();
        // The difference stays right when the tick counter wraps, and releasing the button ends
        // the wait early.
        while ((int32_t)(TickCount() - debut) < delai && BoutonEncoreEnfonce())
            Delay(1, nullptr);
        if (delai > 0)
            delai--;
    } while (BoutonEncoreEnfonce());
    DessineFondFenetre(&r, item == kItemAvance ? kImageAvance : kImageRecule, false, true);
    if (sEnLecture && doc)
        JoueDocumentDepuisPosition(doc);
    if (doc)
        SetSuiviLecture(doc, suivi);
}

// Starts the score afresh instead of resuming the suspended play. The position is read from the
// fields first, because AffichePositionJeu overwrites them at the end.
void Joue(DialogPtr dialogue)
{
    // Set before ActiveChampsPosition, which reads it to disable the fields.
    sEnLecture = 1;
    ActiveChampsPosition(dialogue);
    uint32_t position;
    if (ValeurItem(dialogue, kItemModeMesure)) {
        int32_t mesure = NombreItem(dialogue, kItemMesure) - 1;
        // A field showing "--" reads as 0 and gives -1 here, which is raised to the first bar.
        position = PositionMesure(sPartition, mesure < 0 ? 0 : mesure);
    } else {
        int32_t ms = (NombreItem(dialogue, kItemMinutes) * 60 + NombreItem(dialogue, kItemSecondes)) * 1000;
        position = MsToTicks(sPartition, ms, !JoueEnOrdreNote(sPartition));
    }
    // Both ways of reaching the stopped state suspend the play, so it is resumed before being
    // stopped.
    ReprendLecture(sPartition);
    StopLecture(1, 0);
    if (DemarreLecture(sPartition, 1)) {
        if (gLecteur.partition)
            AllerAPositionLecture((int32_t)position);
        RelanceSortiesLecture();
        // Play is held and its notes stopped while the audible flags are rewritten, so that the
        // notes sounded again afterwards follow the selection.
        SuspendLecture(sPartition);
        ArreteToutesNotes();
        AppliqueSelectionPortees(sPartition, SelectionSeule);
        if (sEnLecture) {
            RejoueNotesEnCours();
            ReprendLecture(sPartition);
        }
    }
    AffichePositionJeu(dialogue, sPartition, (int32_t)position);
    RedessineBoutons(dialogue);
    if (gLecteur.document)
        SetSuiviLecture(DocumentPane(gLecteur.document), sSuivi);
}

// The Dialog Manager takes a user item's drawing procedure in its handle slot. GetDItem supplies
// the type and rectangle so that SetDItem can put them back unchanged.
void InstalleDessinItem(DialogPtr dialogue, int16_t item, TeloDialogItemProc proc)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(dialogue, item, &type, &h, &r);
    SetDItem(dialogue, item, type, (Handle)proc, &r);
}

// Only a change of height alters the layout. Growing from 280 to 340 gives a dv of 60: items at or
// below the list's bottom edge move down by 60 and the list's view gains 60. A change of width
// alone returns early.
void Agrandit(DialogPtr dialogue, Point souris)
{
    Rect ancien = dialogue->port.portRect;
    // The first two values are the smallest height and width, the last two the largest.
    Rect limites = {kHauteurMin, kLargeurMin, 32767, 32767};
    CarboniseGrowDialog(dialogue, souris, &limites);
    Rect nouveau = dialogue->port.portRect;
    int16_t dv = (int16_t)((nouveau.bottom - nouveau.top) - (ancien.bottom - ancien.top));
    if (dv == 0)
        return;
    Rect liste;
    GetRectItem(dialogue, kItemListe, &liste);
    for (int16_t i = 1; i <= CountDITL(dialogue); i++) {
        Rect r;
        GetRectItem(dialogue, i, &r);
        // The list item stays where it is; items beside or above it keep their place too.
        if (i != kItemListe && r.top >= liste.bottom)
            DecaleItem(dialogue, i, 0, dv);
    }
    if (sListe) {
        Rect vue = (*sListe)->rView;
        LSize((int16_t)(vue.right - vue.left), (int16_t)(vue.bottom - vue.top + dv), sListe);
    }
    GrafPtr sauve;
    GetPort(&sauve);
    // InvalRect works on the current port, so the dialog's port is selected for it and the
    // caller's put back.
    _SetPort(&dialogue->port);
    InvalRect(&dialogue->port.portRect);
    _SetPort(sauve);
}

} // namespace

Boolean EstPorteeListee(PartitionHdl partition, int16_t i)
{
    PorteeHdl p = PorteeAt(partition, i);
    if (!p)
        return false;
    TypePortee type = (*p)->type;
    return type != kPorteeParoles && type != kPorteeAccords && !EstRattachee(p);
}

char LettreLignePortee(int16_t ligne)
{
    // sizeof counts the terminating null, hence the 1 taken off: rows 0 to 25 have a letter.
    return ligne >= 0 && ligne < (int16_t)(sizeof kLettres - 1) ? kLettres[ligne] : 0;
}

// From 0:59 a step of 1 gives 1:00, and from 1:00 a step of -1 gives 0:59. From 0:00 a step back
// borrows to minute -1 and is reset to 0:00. The seconds are set to 0 or 59 outright with no
// remainder carried, so pas must stay 1 or -1.
void AvanceTempsJeu(int16_t *minutes, int16_t *secondes, int16_t pas)
{
    int16_t m = *minutes, s = (int16_t)(*secondes + pas);
    if (s >= 60) {
        s = 0;
        m++;
    } else if (s < 0) {
        s = 59;
        m--;
        if (m < 0)
            m = s = 0;
    }
    *minutes = m;
    *secondes = s;
}

// mesure counts from 0. The first matching entry wins, so a repeated bar gives its first pass. A
// bar absent from the play order, or a score without one, gives 0, which cannot be told from a
// start at 0.
uint32_t DebutMesureDansOrdreJeu(PartitionHdl partition, int32_t mesure)
{
    if (!partition || !*partition || !(*partition)->ordreJeu)
        return 0;
    Handle h = (*partition)->ordreJeu;
    Size n = GetTailleHandle(h) / (Size)sizeof(EntreeOrdreJeu);
    const EntreeOrdreJeu *e = (const EntreeOrdreJeu *)*h;
    for (Size i = 0; i < n; i++)
        if (e[i].mesure == mesure)
            return (uint32_t)e[i].debutJoue;
    return 0;
}

// The highlighted rows decide only when seule is set and the open dialog shows this score; in
// other cases each listed staff goes back to its own lectureActive. Lyrics and chord staves that
// are not attached to another keep the flag they had.
void AppliqueSelectionPortees(PartitionHdl partition, Boolean seule)
{
    if (!partition)
        return;
    if (seule && sListe && partition == sPartition && sCorrespondance) {
        for (int16_t ligne = 0; ligne < (*sListe)->dataBounds.bottom; ligne++) {
            PorteeHdl p = PorteeAt(partition, sCorrespondance[ligne]);
            Cell c = {ligne, 0};
            // With false as its first argument LGetSelect tests this cell alone and does not
            // search onward.
            if (p)
                (*p)->audible = LGetSelect(false, &c, sListe) ? 1 : 0;
        }
    } else {
        for (int16_t i = 0; i < NbPortees(partition); i++)
            if (EstPorteeListee(partition, i))
                (*PorteeAt(partition, i))->audible = (*PorteeAt(partition, i))->lectureActive;
    }
    // Attached staves have no row, so they copy the staff they refer to. This pass comes second
    // because it needs the flags the listed staves have just received.
    for (int16_t i = 0; i < NbPortees(partition); i++) {
        PorteeHdl p = PorteeAt(partition, i);
        if (EstRattachee(p)) {
            PorteeHdl suivie = PorteeAt(partition, (*p)->porteeReference);
            if (suivie)
                (*p)->audible = (*suivie)->audible;
        }
    }
}

// Does nothing unless the dialog is open on this very score, so it can be called for other scores
// without changing their flags.
void MetAJourSelectionPortees(PartitionHdl partition)
{
    if (sOuvert && partition && partition == sPartition)
        AppliqueSelectionPortees(partition, SelectionSeule);
}

// A letter toggles its row and the space bar clears every row. Returning true means the key was
// taken; a letter with no row is taken as well, while digits return false and are left for the
// position fields.
Boolean FiltreLettresPortees(ContexteDialogue *, EventRecord *evenement, int16_t *item)
{
    if (!evenement || (evenement->what != keyDown && evenement->what != autoKey) || !sListe)
        return false;
    char c = (char)(evenement->message & 0xFF);
    // A key taken here hits no item.
    if (item && ((c >= 'A' && c <= 'z') || c == ' '))
        *item = kItemAucun;
    // The range also covers the six signs between Z and a. They match nothing in kLettres, so they
    // are taken without effect.
    if (c >= 'A' && c <= 'z') {
        // Clearing this bit turns a lower-case letter into its capital: q (0x71) becomes Q (0x51),
        // which is row 10.
        char lettre = (char)(c & ~0x20);
        int16_t ligne = LigneDeLettre(lettre);
        // A letter past the last row changes nothing: with four rows, T stands for row 4 and is
        // ignored.
        if (ligne >= 0 && ligne < NbPortees(sPartition) && ligne < (*sListe)->dataBounds.bottom) {
            Cell cellule = {ligne, 0};
            Boolean etat = !LGetSelect(false, &cellule, sListe);
            LSetSelect(etat, cellule, sListe);
            int16_t portee = sCorrespondance ? sCorrespondance[ligne] : -1;
            if (sSelection && portee >= 0 && portee < NbPortees(sPartition))
                sSelection[portee] = etat ? 1 : 0;
            AppliqueSelectionPortees(sPartition, SelectionSeule);
        }
        return true;
    }
    if (c == ' ') {
        if ((*sListe)->dataBounds.bottom > 0) {
            // With SelectionSeule on, clearing the rows silences the listed staves and those
            // attached to them.
            for (int16_t ligne = 0; ligne < (*sListe)->dataBounds.bottom; ligne++)
                LSetSelect(false, Cell{ligne, 0}, sListe);
            if (sSelection)
                memset(sSelection, 0, (size_t)NbPortees(sPartition));
            AppliqueSelectionPortees(sPartition, SelectionSeule);
        }
        return true;
    }
    return false;
}

// A negative position or a missing score shows "--" in the four fields. Bar and beat come from the
// note time, but minutes and seconds from the play position itself, so the clock runs on through a
// repeat while the bar number goes back.
void AffichePositionJeu(DialogPtr dialogue, PartitionHdl partition, int32_t position)
{
    if (!dialogue)
        return;
    if (position < 0 || !partition) {
        for (int16_t item : {kItemMesure, kItemTemps, kItemMinutes, kItemSecondes})
            TexteItem(dialogue, item, "--");
        return;
    }
    bool note = JoueEnOrdreNote(partition);
    uint32_t t = note ? (uint32_t)position : ConvertitTempsJoueEnNoteBis(partition, (uint32_t)position);
    int32_t mesure = GetMesureAuTemps(partition, t);
    int32_t duree = GetDureeMesure(partition, (int16_t)mesure);
    int16_t battues = GetUniteBattue(partition, (int16_t)mesure);
    // Ticks per beat: a bar of 1920 ticks with 4 beats gives 480, so a point 1000 ticks into it is
    // beat index 2, shown as 3. A bar without beats or length shows beat 1 instead of dividing by
    // zero.
    int32_t unite = battues > 0 ? duree / battues : 0;
    int32_t temps = unite > 0 ? (int32_t)(t - GetDebutMesure(partition, mesure)) / unite : 0;
    // Rounds to the nearest second: 59400 ms shows 0:59 and 59600 ms shows 1:00. This also keeps
    // Etape on its second when the conversion to ticks loses a fraction.
    int32_t secondes = (TicksToMs(partition, (uint32_t)position, !note) + 500) / 1000;
    NombreDansItem(dialogue, kItemMesure, mesure + 1);
    NombreDansItem(dialogue, kItemTemps, temps + 1);
    NombreDansItem(dialogue, kItemMinutes, secondes / 60);
    NombreDansItem(dialogue, kItemSecondes, secondes % 60);
}

void DessineMarquesPortees(PartitionHdl partition, ListHandle liste)
{
    if (!partition || !liste || !sCorrespondance)
        return;
    GrafPtr sauve;
    GetPort(&sauve);
    if (GrafPtr port = CarboniseGetPortListe(liste))
        _SetPort(port);
    Rect visibles = (*liste)->visible;
    // Both limits are tested, so a view taller than its contents does not run past the last row.
    for (int16_t ligne = visibles.top; ligne < visibles.bottom && ligne < (*liste)->dataBounds.bottom; ligne++) {
        PorteeHdl p = PorteeAt(partition, sCorrespondance[ligne]);
        if (!p)
            continue;
        int16_t valeurs[4] = {0, 0, 0, 0};
        GetNiveauxLectureDocument(p, valeurs);
        Rect r;
        LRect(&r, Cell{ligne, 0}, liste);
        // The mark takes the last 16 pixels of the row, over whatever text reaches that far.
        r.left = (int16_t)(r.right - kLargeurMarque);
        // With all four levels below 1 the mark is erased in the row's own background, and the
        // fixed background is then put back; otherwise the sound icon is drawn.
        if (valeurs[0] < 1 && valeurs[1] < 1 && valeurs[2] < 1 && valeurs[3] < 1) {
            FixeFondLigne(liste, ligne);
            EraseRect(&r);
            BackColor(30);
        } else {
            DessineIcone32(kIconeSon, r.left, r.top);
        }
    }
    _SetPort(sauve);
}

// Play and Stop take opposite states from sEnLecture, so one of them shows as down at a time. The
// two arrows are drawn up here; Etape draws them down while they are held.
void DessineBoutonsJeu(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    switch (item) {
    case kItemSeule: DessineFondFenetre(&r, kImageSeule, SelectionSeule != 0, true); break;
    case kItemRecule: DessineFondFenetre(&r, kImageRecule, false, true); break;
    case kItemAvance: DessineFondFenetre(&r, kImageAvance, false, true); break;
    case kItemStop: DessineFondFenetre(&r, kImageStop, !sEnLecture, true); break;
    case kItemJoue: DessineFondFenetre(&r, kImageJoue, sEnLecture != 0, true); break;
    default: break;
    }
}

void DessineListePortees(DialogPtr dialogue, int16_t) { DessineListe(dialogue, sListe); }

void ActiveChampsPosition(DialogPtr dialogue)
{
    // The fields accept typing only while stopped, since the loop overwrites them during play.
    int16_t mode = sEnLecture ? 0 : 1;
    ActiveItem(dialogue, kItemMesure, mode);
    ActiveItem(dialogue, kItemMinutes, mode);
    ActiveItem(dialogue, kItemSecondes, mode);
}

// Returns 0 if the dialog is already open, no play could be started or the window could not be
// made, and 1 once the user closes it. Play is suspended during the setup and resumed after the
// audible flags are set.
int16_t DialogueJeuPortees(void)
{
    if (sOuvert || !JoueDocumentDevant())
        return 0;
    sOuvert = 1;
    // Read after JoueDocumentDevant, which may have only just started this score.
    sPartition = gLecteur.partition;
    SuspendLecture(sPartition);
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueJeuPortees, 3, false, false, true, &contexte);
    if (!dialogue) {
        // The suspension and the open flag are undone here, or play would stay held and the dialog
        // could not open again.
        ReprendLecture(sPartition);
        sOuvert = 0;
        return 0;
    }
    contexte.filtre = FiltreLettresPortees;
    SetDialogCancelItem(dialogue, kItemFermer);

    int16_t nb = NbPortees(sPartition);
    sListe = CreeListeItem(dialogue, kItemListe, DessineListePortees, nullptr, nullptr, nullptr, 0);
    // One entry more than there are staves, so the map still ends in -1 when every staff has a
    // row.
    sCorrespondance = (int16_t *)NewPtrMem((Size)(nb + 1) * 2, kTagCorrespondance);
    sSelection = (uint8_t *)NewPtrMemClear(nb + 1, kTagSelection);
    if (sCorrespondance)
        for (int16_t i = 0; i <= nb; i++)
            sCorrespondance[i] = -1;
    if (sListe && sCorrespondance) {
        (*sListe)->selFlags = lExtendDrag | lUseSense;
        RemplitListe();
        DessineListePortees(dialogue, kItemListe);
    }

    sEnLecture = 1;
    AffichePositionJeu(dialogue, sPartition, GetTempsLectureSuivi());
    // Items 3 to 7 are the five picture buttons; the loop depends on their numbers staying
    // consecutive.
    for (int16_t item = kItemSeule; item <= kItemAvance; item++)
        InstalleDessinItem(dialogue, item, DessineBoutonsJeu);
    InstalleDessinItem(dialogue, kItemAgrandir, DessineBoiteAgrandir);
    FixeValeurItem(dialogue, kItemModeMesure, true);
    FixeValeurItem(dialogue, kItemModeTemps, false);
    sMinutes = sSecondes = 0;
    ActiveChampsPosition(dialogue);
    // The score's own setting replaces the one left by the last opening, before the flags are
    // first applied.
    SelectionSeule = GetSelectionSeulePartition(sPartition);
    AppliqueSelectionPortees(sPartition, SelectionSeule);
    ReprendLecture(sPartition);
    sSuivi = true;

    int16_t item = 0;
    do {
        // The transport can stop by itself while the dialog is open. The dialog then takes the
        // same suspended state as after Stop, so Joue can start from either.
        if (GetEtatTransport() == 0 && sEnLecture) {
            SuspendLecture(sPartition);
            sEnLecture = 0;
            ActiveChampsPosition(dialogue);
            RedessineBoutons(dialogue);
        }
        if (sEnLecture) {
            AffichePositionJeu(dialogue, sPartition, GetTempsLectureSuivi());
            DessineMarquesPortees(sPartition, sListe);
        }
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        switch (item) {
        case kItemListe:
            if (sListe) {
                ClicListe(sListe, kItemListe, false, souris);
                // Applied after ClicListe, because the flags are read from the highlights the
                // click has just changed.
                AppliqueSelectionPortees(sPartition, SelectionSeule);
            }
            break;
        case kItemJoue:
            if (!sEnLecture)
                Joue(dialogue);
            break;
        case kItemStop:
            if (sEnLecture) {
                if (gLecteur.document)
                    sSuivi = GetSuiviLecture(DocumentPane(gLecteur.document));
                SuspendLecture(sPartition);
                ArreteToutesNotes();
                sEnLecture = 0;
                RedessineBoutons(dialogue);
                ActiveChampsPosition(dialogue);
            }
            break;
        case kItemAvance:
        case kItemRecule:
            Etape(dialogue, item);
            break;
        case kItemSeule:
            // The highlights are kept when the switch goes off, so turning it on again brings back
            // the same staves.
            SelectionSeule = !SelectionSeule;
            AppliqueSelectionPortees(sPartition, SelectionSeule);
            RedessineBoutons(dialogue);
            break;
        case kItemModeMesure:
        case kItemMesure:
        case kItemTemps:
            // Clicking a field also selects its mode, which decides whether Joue and Etape read
            // the bar or the time.
            FixeValeurItem(dialogue, kItemModeMesure, true);
            FixeValeurItem(dialogue, kItemModeTemps, false);
            break;
        case kItemModeTemps:
        case kItemMinutes:
        case kItemSecondes:
            FixeValeurItem(dialogue, kItemModeMesure, false);
            FixeValeurItem(dialogue, kItemModeTemps, true);
            break;
        case kItemAgrandir:
            Agrandit(dialogue, souris);
            break;
        default:
            break;
        }
    } while (item != kItemFermer && item != kItemAnnule);

    // Must come before DisposeListe and the release of the map, since the highlighted rows cannot
    // be read after that.
    AppliqueSelectionPortees(sPartition, SelectionSeule);
    SetSelectionSeulePartition(sPartition, SelectionSeule);
    // Closing the dialog on a suspended play lets it continue; one that has ended stays stopped.
    if (!sEnLecture && GetEtatTransport() != 0) {
        RejoueNotesEnCours();
        ReprendLecture(sPartition);
    }
    // The list is drawn in the dialog's window, so it is disposed of before the window closes.
    DisposeListe(&sListe);
    if (sCorrespondance)
        DisposePtrMem((Ptr)sCorrespondance);
    sCorrespondance = nullptr;
    FermeDialogue(&contexte);
    // All sixteen bits are set, so no event type stays masked once the dialog is gone.
    SetEventMask(0xFFFF);
    sOuvert = 0;
    if (sSelection)
        DisposePtrMem((Ptr)sSelection);
    sSelection = nullptr;
    sPartition = nullptr;
    return 1;
}

// The play command opens the dialog when the display is to follow the play
// automatically, from before main runs.
[[maybe_unused]] static const bool sDialogueInstalle = (InstalleDialogueSuiviLecture(DialogueJeuPortees), true);
