// The karaoke window (see BreFenetreKaraoke.h).
#include "BreFenetreKaraoke.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreKaraoke.h"
#include "BreKeywordText.h"
#include "BreParoles.h"
#include "BreChoixPorteesParoles.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BrePositionEntendue.h"
#include "BrePotard.h"
#include "BreRotatif.h"
#include "BreStyles.h"
#include "BreTempo.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "Controls.h"
#include "Dialogs.h"
#include "EcransFenetres.h"
#include "Events.h"
#include "ExtendedTE.h"
#include "Memory.h"
#include "PorteeTempo.h"
#include "LignesTexte.h"
#include "Portees.h"
#include "TypesPortees.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "SCONTENU.h"
#include "SINSTRUM.h"
#include "Shapes.h"
#include "TextState.h"
#include "Windows.h"

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Two sets of numbers share this list: the dialog's items, then the character codes the key filter
// compares. Some values coincide (1 is both kItemQuitte and kToucheDebut), so an item and a key
// must not be tested in the same switch.
enum {
    kItemQuitte = 1,
    kItemBande = 2,
    kItemPage = 3,
    kItemRembobine = 4,
    kItemTempo = 5,
    kItemAgrandit = 6,
    kItemAffichePortee = 7,
    kItemTaille = 8,
    kItemSeparateurBande = 9,
    kItemSeparateurPortee = 10,
    kItemTransposition = 11,
    kItemVolume = 12,
    kItemPorteeSuivante = 13,
    kItemJoue = 14,
    kItemEnregistre = 15,
    kItemFerme = 16,
    kItemTaillePortee = 17,
    kToucheEchap = 27,
    kToucheTab = 9,
    kToucheGauche = 28,
    kToucheDroite = 29,
    kToucheHaut = 30,
    kToucheBas = 31,
    kToucheDebut = 1,
    kToucheFin = 4,
    kTouchePageHaut = 11,
    kTouchePageBas = 12
};

// The settings hold an index into this table, not a point size: 0 gives 9 points and 9 gives 78. A
// new entry requires kNbTaillesKaraoke to follow.
const int16_t kTailles[kNbTaillesKaraoke] = {9, 10, 12, 14, 18, 24, 36, 48, 64, 78};
const char kFichierReglages[] = "Karaoke.cfg";
const RGBColor kBlanc = {0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kNoir = {0, 0, 0};

// The window rectangle starts empty, which tells FenetreKaraoke to keep the place and size the
// dialog opens with.
ReglagesKaraoke sReglages = {{0, 0, 0, 0}, 0, 0, 64, 24};
// Kept from one opening to the next, but not part of the settings record or of the settings file,
// so it starts again at 72 with each run.
int16_t sTaillePortee = 72;

// State of the open window. It is a local of FenetreKaraoke, and the drawing procedures and the
// key filter reach it through sFenetre, because their parameters do not carry it.
struct Fenetre {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    DialogPtr dialogue = nullptr;
    ContexteDialogue contexte;
    std::vector<AffichageKaraoke> affichages;
    // Index of the display shown in the page area. It means nothing while the list is empty, so
    // users test the list first.
    int16_t courant = 0;
    Boolean ferme = false;
    // While true, the settings' rectangle holds the place to return to, not the present one.
    Boolean pleinEcran = false;
    Boolean enregistre = false;
    Rect page = {0, 0, 0, 0};
    Rect zonePortee = {0, 0, 0, 0}; // the staff strip, empty when hidden
    int32_t tempsZonePortee = -1;   // play position it last showed
};

// Set only while the window is open; it also makes a second call of FenetreKaraoke return at once.
Fenetre *sFenetre = nullptr;

// The upper limit is applied first, so the lower one wins if the two ever cross: Borne(30, 0, 9)
// gives 9 and Borne(2, 5, 3) gives 5.
int16_t Borne(int32_t v, int32_t a, int32_t b) { return (int16_t)std::max(a, std::min(b, v)); }

// The two block words must be those EcritReglages writes, and LitCleKaraoke must know each key it
// writes, or a setting would be lost between runs.
void LitReglages(void)
{
    LitBlocsFichierPrefs(kFichierReglages, "DebutKaraoke", "FinKaraoke",
                         [](const char *mot, void *) { return LitCleKaraoke(mot); }, nullptr);
}

void EcritReglages(void)
{
    FILE *f = OuvreFichierPrefs(kFichierReglages, "w");
    if (!f)
        return;
    // The configuration writers work on one current file. The previous one is kept and put back
    // after this file is closed, so a caller in the middle of its own file can go on.
    FILE *avant = SetCfgFile(f);
    WriteCfgBlockStart("DebutKaraoke");
    WriteCfgRect("Aire", &sReglages.aire);
    WriteCfgShort("TailleCar", sReglages.tailleCar);
    WriteCfgShort("IsAffichePositionNote", sReglages.affichePositionNote);
    WriteCfgShort("TailleLigneAirePortee", sReglages.tailleLigneAirePortee);
    WriteCfgShort("TailleLigneDefilanteKaraoke", sReglages.tailleLigneDefilante);
    WriteCfgBlockEnd("FinKaraoke");
    CloseCfgFile();
    SetCfgFile(avant);
}

Rect RectFenetre(DialogPtr d)
{
    Rect r;
    GetPortBounds(GetDialogPort(d), &r);
    return r;
}

// LocalToGlobal converts from the current port, so the dialog's port is made current for the two
// corners and the previous one restored.
Rect RectEcranFenetre(DialogPtr d)
{
    Rect r = RectFenetre(d);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    // A Point holds the vertical coordinate first, hence top before left.
    Point a = {r.top, r.left}, b = {r.bottom, r.right};
    LocalToGlobal(&a);
    LocalToGlobal(&b);
    _SetPort(avant);
    return Rect{a.v, a.h, b.v, b.h};
}

void RemetAffichages(Fenetre *f)
{
    for (AffichageKaraoke &a : f->affichages)
        RemetAffichageKaraoke(&a);
}

// Called on each turn of the modal loop with the time to show. The displays get that time on every
// turn; the staff strip is passed as null when it is hidden or already shows that time.
void Actualise(Fenetre *f, int32_t temps)
{
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(f->dialogue));
    // The staff area is drawn again only when the play position moved.
    const Boolean zone = !EmptyRect(&f->zonePortee) && temps != f->tempsZonePortee;
    if (zone)
        f->tempsZonePortee = temps;
    ActualiseKaraoke(f->dialogue, f->partition, f->affichages.data(), (int16_t)f->affichages.size(), f->courant, temps,
                     TailleCarKaraoke(sReglages.tailleCar), zone ? &f->zonePortee : nullptr, sTaillePortee);
    _SetPort(avant);
}

void DessineItemPage(WindowRecord *, int16_t)
{
    if (sFenetre && !sFenetre->affichages.empty())
        DessinePageKaraoke(&sFenetre->affichages[(size_t)sFenetre->courant], TailleCarKaraoke(sReglages.tailleCar));
}

// Repaints the scrolling line of every display, then the staff strip of the current display alone.
void DessineItemBande(WindowRecord *, int16_t)
{
    Fenetre *f = sFenetre;
    if (!f)
        return;
    for (AffichageKaraoke &a : f->affichages)
        RedessineLigneDefilanteKaraoke(f->dialogue, &a);
    if (!EmptyRect(&f->zonePortee) && !f->affichages.empty()) {
        // The time the displays show, so that the cursor and the marked
        // syllable agree.
        const AffichageKaraoke &a = f->affichages[(size_t)f->courant];
        // A negative last time means the display has not shown any time yet; the document's resume
        // position stands in for it.
        const int32_t temps = a.dernierTemps >= 0 ? a.dernierTemps : f->doc->positionReprise;
        DessineZonePorteeKaraoke(f->partition, f->affichages[(size_t)f->courant].porteeDessinee, sTaillePortee,
                                 &f->zonePortee, temps, 0xFFFFFF, 240);
    }
}

// One procedure draws the four picture buttons: the same white framed box, then a sign chosen by
// item number, 6 pixels inside the frame.
void DessineBouton(WindowRecord *w, int16_t item)
{
    DialogPtr d = (DialogPtr)w;
    Rect r;
    GetRectItem(d, item, &r);
    RGBBackColor(&kBlanc);
    EraseRect(&r);
    RGBForeColor(&kNoir);
    _FrameRect(&r);
    InsetRect(&r, 6, 6);
    const Boolean joue = EstEnLecture();
    switch (item) {
    case kItemJoue:
        if (joue) {
            // Pause: two bars.
            Rect a = r, b = r;
            // Each bar takes a third of the width: with 18 pixels the bars cover 0 to 6 and 12 to
            // 18, with a gap of 6 between them.
            a.right = (int16_t)(r.left + (r.right - r.left) / 3);
            b.left = (int16_t)(r.right - (r.right - r.left) / 3);
            PaintRect(&a);
            PaintRect(&b);
        } else {
            // Between OpenPoly and ClosePoly the lines are recorded instead of drawn. The polygon
            // is then filled, and KillPoly frees it; without that each redraw would lose a little
            // memory.
            PolyHandle p = OpenPoly();
            _MoveTo(r.left, r.top);
            _LineTo(r.right, (int16_t)((r.top + r.bottom) / 2));
            _LineTo(r.left, r.bottom);
            _LineTo(r.left, r.top);
            ClosePoly();
            PaintPoly(p);
            KillPoly(p);
        }
        break;
    case kItemRembobine: {
        Rect a = r;
        a.right = (int16_t)(r.left + 2);
        PaintRect(&a);
        PolyHandle p = OpenPoly();
        _MoveTo(r.right, r.top);
        // The tip stops 3 pixels from the left, which leaves one clear pixel beside the 2-pixel
        // bar.
        _LineTo((int16_t)(r.left + 3), (int16_t)((r.top + r.bottom) / 2));
        _LineTo(r.right, r.bottom);
        _LineTo(r.right, r.top);
        ClosePoly();
        PaintPoly(p);
        KillPoly(p);
        break;
    }
    case kItemEnregistre: {
        const RGBColor rouge = {0xE000, 0, 0};
        RGBForeColor(&rouge);
        PaintOval(&r);
        // The red must not remain as the port's colour for what is drawn next.
        RGBForeColor(&kNoir);
        break;
    }
    case kItemFerme:
        _MoveTo(r.left, r.top);
        _LineTo(r.right, r.bottom);
        _MoveTo(r.right, r.top);
        _LineTo(r.left, r.bottom);
        break;
    default: break;
    }
}

void DessineSeparateur(WindowRecord *w, int16_t item)
{
    Rect r;
    GetRectItem((DialogPtr)w, item, &r);
    const RGBColor gris = {0x8000, 0x8000, 0x8000};
    RGBForeColor(&gris);
    PaintRect(&r);
    RGBForeColor(&kNoir);
}

// The staves whose lyrics the window shows.
std::vector<PorteeHdl> ChoisitPortees(SDoc *doc, PartitionHdl partition, Boolean demande)
{
    std::vector<PorteeHdl> avec;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if ((*p)->ligneParolesPresente)
            avec.push_back(p);
    }
    // With a single lyrics staff, or none, there is nothing to choose, so the dialog is not shown
    // even when asked for.
    if (avec.size() <= 1 || !demande)
        return avec;
    const int16_t nb = (*partition)->nbPortees;
    std::vector<uint8_t> choisies((size_t)nb, 0);
    // Cancelling gives an empty list, which FenetreKaraoke takes as a reason not to open.
    if (!DialogueChoixPortees(doc, choisies.data(), nb))
        return std::vector<PorteeHdl>();
    std::vector<PorteeHdl> prises;
    // The dialog marks staves by their index in the score, so a marked staff without lyrics is
    // dropped here.
    for (int16_t i = 0; i < nb; i++)
        if (choisies[(size_t)i] && (*(*partition)->portees[i])->ligneParolesPresente)
            prises.push_back((*partition)->portees[i]);
    return prises;
}

// The staff the staff strip draws: the lyrics staff itself, or for a
// lyrics-only staff the first staff of the score with notes.
PorteeHdl PorteeDessinee(PartitionHdl partition, PorteeHdl portee)
{
    if ((*portee)->type != kPorteeParoles)
        return portee;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (p && (*p)->type != kPorteeParoles && (*p)->nbElements > 0)
            return p;
    }
    // No other staff has notes, so the strip draws the lyrics staff itself.
    return portee;
}

// The volume belongs to the instrument, not to the staff: two staves with the same instrument
// index share one. A staff without a valid instrument reads as 0, and setting its volume does
// nothing.
int16_t VolumePortee(PartitionHdl partition, PorteeHdl portee)
{
    const int16_t i = (*portee)->indexInstrument;
    if (i < 0 || i >= (*partition)->nbInstruments || !(*partition)->instruments)
        return 0;
    return (int16_t)(*partition)->instruments[i].volume;
}

void SetVolumePortee(PartitionHdl partition, PorteeHdl portee, int16_t volume)
{
    const int16_t i = (*portee)->indexInstrument;
    if (i < 0 || i >= (*partition)->nbInstruments || !(*partition)->instruments)
        return;
    (*partition)->instruments[i].volume = (uint16_t)volume;
    (*partition)->instruments[i].volumeFixe = 1;
}

// Sets a whole tempo, with no fraction. The old tempo is read before the fields change, because
// ChangeTempoPartition needs it to pass from one to the other.
void ChangeTempo(PartitionHdl partition, int16_t tempo)
{
    const float avant = (float)GetTempoPartition(partition);
    (*partition)->tempo = (uint16_t)tempo;
    (*partition)->tempoFraction = 0;
    ChangeTempoPartition(partition, avant);
    RafraichitPartitionTempo(partition);
}

// Invalidates the whole window. Forgetting the strip's last time makes the next Actualise draw it
// again even if playback stands still.
void Redessine(Fenetre *f)
{
    f->tempsZonePortee = -1;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(f->dialogue));
    Rect r = RectFenetre(f->dialogue);
    InvalWindowRect(GetDialogWindow(f->dialogue), &r);
    _SetPort(avant);
}

void PasseAffichageSuivant(Fenetre *f)
{
    if (f->affichages.size() < 2)
        return;
    // After the last display comes the first: with three displays, 2 is followed by 0.
    f->courant = (int16_t)((f->courant + 1) % (int16_t)f->affichages.size());
    SetShortRotatif(f->dialogue, kItemVolume, f->affichages[(size_t)f->courant].volume);
    Redessine(f);
}

// Moves the control only, within its own limits; AppliqueItem must follow for the new value to
// take effect.
void Pas(Fenetre *f, int16_t item, int16_t pas)
{
    const int16_t v = GetShortRotatif(f->dialogue, item);
    const int16_t n = Borne(v + pas, GetMinimumControle(f->dialogue, item), GetMaximumControle(f->dialogue, item));
    SetShortRotatif(f->dialogue, item, n);
}

// Carries a control's value into the score, the playback or the settings. The mouse and the
// keyboard both end here, so a new control needs its case here to work from either.
void AppliqueItem(Fenetre *f, int16_t item)
{
    DialogPtr d = f->dialogue;
    switch (item) {
    case kItemTempo: ChangeTempo(f->partition, GetShortRotatif(d, kItemTempo)); break;
    case kItemTaille:
        // The value is a table index, hence the limit of one less than the number of sizes. A new
        // size changes the layout of the text, so the whole window is redrawn.
        sReglages.tailleCar = Borne(GetShortRotatif(d, kItemTaille), 0, kNbTaillesKaraoke - 1);
        Redessine(f);
        break;
    case kItemTransposition: SetTranspositionLecture(Borne(GetShortRotatif(d, kItemTransposition), -24, 24)); break;
    case kItemTaillePortee:
        sTaillePortee = Borne(GetShortRotatif(d, kItemTaillePortee), 8, 400);
        Redessine(f);
        break;
    case kItemVolume:
        if (!f->affichages.empty())
            SetVolumePortee(f->partition, f->affichages[(size_t)f->courant].portee, GetShortRotatif(d, kItemVolume));
        break;
    default: break;
    }
}

// Playback is stopped and started again from the document's position. The transposition is then
// set from its control, so that what is heard agrees with what is shown, and the displays forget
// the syllable they had reached.
void Redemarre(Fenetre *f)
{
    StopLecture(false, false);
    JoueDocumentDepuisPosition(f->doc);
    SetTranspositionLecture(Borne(GetShortRotatif(f->dialogue, kItemTransposition), -24, 24));
    RemetAffichages(f);
    Redessine(f);
}

} // namespace

// An index out of range gives the nearest end of the table: -3 gives 9 and 40 gives 78.
int16_t TailleCarKaraoke(int16_t index) { return kTailles[Borne(index, 0, kNbTaillesKaraoke - 1)]; }

void GetReglagesKaraoke(ReglagesKaraoke *r)
{
    if (r)
        *r = sReglages;
}

void SetReglagesKaraoke(const ReglagesKaraoke *r)
{
    if (r)
        sReglages = *r;
}

// Reads the value of one key of the settings block, and answers false for a key that is not its
// own. Values are limited on reading because the file can hold anything: the strip to at least 32
// pixels, the scrolling line to at least 12.
Boolean LitCleKaraoke(const char *cle)
{
    if (!cle)
        return false;
    if (strcmp(cle, "Aire") == 0)
        ReadCfgRect(&sReglages.aire);
    else if (strcmp(cle, "TailleCar") == 0)
        // An index past the table would read beyond it.
        sReglages.tailleCar = Borne(ReadCfgShort(), 0, kNbTaillesKaraoke - 1);
    else if (strcmp(cle, "IsAffichePositionNote") == 0)
        sReglages.affichePositionNote = ReadCfgShort() ? 1 : 0;
    else if (strcmp(cle, "TailleLigneAirePortee") == 0)
        sReglages.tailleLigneAirePortee = std::max<int16_t>(32, ReadCfgShort());
    else if (strcmp(cle, "TailleLigneDefilanteKaraoke") == 0)
        sReglages.tailleLigneDefilante = std::max<int16_t>(12, ReadCfgShort());
    else
        return false;
    return true;
}

// Stacks, from top to bottom, the staff strip, the scrolling lines and the page area. In a window
// 600 by 500 with a strip of 64 and a line height of 24, the separators come at 67 and 91 and the
// page runs from 99 to 404. The heights finally used are written back to the settings.
void DisposeZonesKaraoke(DialogPtr d)
{
    Fenetre *f = sFenetre;
    if (!f || f->dialogue != d)
        return;
    const Rect fen = RectFenetre(d);
    const int16_t w = (int16_t)(fen.right - fen.left), h = (int16_t)(fen.bottom - fen.top);
    int16_t s = sReglages.affichePositionNote ? sReglages.tailleLigneAirePortee : 0;
    int16_t b = sReglages.tailleLigneDefilante;
    // Strip and scrolling lines must leave 120 pixels for the page and the controls. With a height
    // of 200, a strip of 64 and a line height of 24, 81 is not above 88, so the line height drops
    // to 200 - 120 - 64 = 16.
    if (h - 119 <= b + s)
        b = (int16_t)(h - 120 - s);
    // The scrolling lines never go under 12 pixels, so the strip gives way. At a height of 180 the
    // first step gives -4; the lines get 12, the strip falls to 52, and the limit below brings it
    // to 48.
    if (b < 12) {
        b = 12;
        if (s)
            s = (int16_t)std::max(0, s - 12);
    }
    if (sReglages.affichePositionNote) {
        s = (int16_t)std::min<int32_t>(s, h - 120 - b);
        // The reduced height replaces the setting, so enlarging the window afterwards does not
        // bring the former strip back.
        sReglages.tailleLigneAirePortee = std::max<int16_t>(s, 0);
        DeplaceItem(d, kItemSeparateurPortee, 0, (int16_t)(s + 3));
        TailleItem(d, kItemSeparateurPortee, 8, 8);
        MontreItem(d, kItemSeparateurPortee, 1);
    } else {
        MontreItem(d, kItemSeparateurPortee, 0);
    }
    sReglages.tailleLigneDefilante = b;
    DeplaceItem(d, kItemSeparateurBande, 0, (int16_t)(s + b + 3));
    TailleItem(d, kItemSeparateurBande, 8, 8);
    DeplaceItem(d, kItemBande, 4, 3);
    TailleItem(d, kItemBande, (int16_t)(w - 4), (int16_t)(s + b));
    // At least 1, so the division below cannot be by zero. Two displays in 24 pixels get 12 each:
    // the first runs from s + 2 to s + 13, the second from s + 14 to s + 25.
    const int16_t n = (int16_t)std::max<size_t>(1, f->affichages.size());
    for (int16_t i = 0; i < (int16_t)f->affichages.size(); i++)
        f->affichages[(size_t)i].rect = Rect{(int16_t)(s + 2 + i * (b / n)), 8, (int16_t)(s + 1 + (i + 1) * (b / n)),
                                             (int16_t)(w - 4)};
    // The bottom stays above the controls, which start at 92 pixels from the window's bottom, and
    // the area keeps at least one pixel of height in a very low window.
    f->page = Rect{(int16_t)(s + b + 11), 4, (int16_t)std::max<int32_t>(s + b + 12, h - 96), (int16_t)(w - 14)};
    // Each display has its own copy of the page rectangle, so switching to another one needs no
    // new layout.
    for (AffichageKaraoke &a : f->affichages)
        a.page = f->page;
    // An empty rectangle is what Actualise and DessineItemBande take as a hidden strip.
    f->zonePortee = sReglages.affichePositionNote && s > 0 ? Rect{0, 8, (int16_t)(s + 3), (int16_t)(w - 4)}
                                                           : Rect{0, 0, 0, 0};
    DeplaceItem(d, kItemPage, f->page.left, f->page.top);
    TailleItem(d, kItemPage, (int16_t)(f->page.right - f->page.left), (int16_t)(f->page.bottom - f->page.top));
}

// `deplace` also moves the controls tied to the window's bottom and right edges, which is needed
// after a change of size. When only the inner heights change, false is enough.
void MiseEnPageKaraoke(DialogPtr d, Boolean deplace)
{
    Fenetre *f = sFenetre;
    if (!f || f->dialogue != d)
        return;
    const Rect fen = RectFenetre(d);
    const int16_t w = (int16_t)(fen.right - fen.left), h = (int16_t)(fen.bottom - fen.top);
    if (deplace) {
        DeplaceItem(d, kItemQuitte, (int16_t)(w - 110), (int16_t)(h - 23));
        const int16_t xs[] = {45, 127, 208, 289, 372};
        const int16_t items[] = {kItemTempo, kItemTaille, kItemTransposition, kItemVolume, kItemTaillePortee};
        for (int k = 0; k < 5; k++)
            DeplaceItem(d, items[k], xs[k], (int16_t)(h - 92));
        DeplaceItem(d, kItemPorteeSuivante, 454, (int16_t)(h - 92));
        DeplaceItem(d, kItemRembobine, 16, (int16_t)(h - 32));
        DeplaceItem(d, kItemJoue, 51, (int16_t)(h - 32));
        DeplaceItem(d, kItemEnregistre, 86, (int16_t)(h - 32));
        // Without the record button the close button takes its place at 86, and the staff check
        // box moves left by the same 35 pixels.
        DeplaceItem(d, kItemFerme, f->enregistre ? 121 : 86, (int16_t)(h - 32));
        DeplaceItem(d, kItemAffichePortee, f->enregistre ? 156 : 121, (int16_t)(h - 23));
        DeplaceItem(d, kItemAgrandit, (int16_t)(w - 16), (int16_t)(h - 16));
    }
    DisposeZonesKaraoke(d);
    Redessine(f);
}

// Acts on key presses of this window only. Keys that work a control, restart playback or close the
// window return true; those that change the layout or the display do their work and return false.
Boolean FiltreClavierKaraoke(ContexteDialogue *contexte, EventRecord *ev, int16_t *item)
{
    Fenetre *f = sFenetre;
    if (!f || !ev || (ev->what != keyDown && ev->what != autoKey) || !contexte || contexte->dialogue != f->dialogue)
        return false;
    int c = (int)(ev->message & 0xFF);
    // Small letters are turned into capitals, so n (110) becomes N (78) and one case serves both.
    // Codes still above 80 match no command.
    if (c >= 'a' && c <= 'z')
        c -= 32;
    if (c > 80)
        return false;
    const Rect fen = RectFenetre(f->dialogue);
    const int16_t h = (int16_t)(fen.bottom - fen.top);
    switch (c) {
    case kToucheEchap:
        // The flag ends the modal loop and makes the window's result 1; the item number lets the
        // loop treat the key like the close button.
        f->ferme = true;
        *item = kItemFerme;
        return true;
    case kToucheTab:
        PasseAffichageSuivant(f);
        return false;
    case kToucheDebut:
        // Steps of 4 pixels. This limit is a rough one: DisposeZonesKaraoke then fits the height
        // to the strip and the window.
        sReglages.tailleLigneDefilante = std::min<int16_t>((int16_t)(sReglages.tailleLigneDefilante + 4), h - 80);
        MiseEnPageKaraoke(f->dialogue, false);
        return false;
    case kToucheFin:
        sReglages.tailleLigneDefilante = std::max<int16_t>((int16_t)(sReglages.tailleLigneDefilante - 4), 12);
        MiseEnPageKaraoke(f->dialogue, false);
        return false;
    case kToucheGauche:
    case kToucheDroite:
        Pas(f, kItemTempo, c == kToucheDroite ? 1 : -1);
        AppliqueItem(f, kItemTempo);
        return true;
    case kToucheHaut:
    case kToucheBas:
        Pas(f, kItemTransposition, c == kToucheHaut ? 1 : -1);
        AppliqueItem(f, kItemTransposition);
        return true;
    case kTouchePageHaut:
    case kTouchePageBas:
        Pas(f, kItemTaille, c == kTouchePageHaut ? 1 : -1);
        AppliqueItem(f, kItemTaille);
        return true;
    case '+':
    case '-':
        Pas(f, kItemVolume, c == '+' ? 4 : -4);
        AppliqueItem(f, kItemVolume);
        return true;
    case 'N':
        sReglages.affichePositionNote = sReglages.affichePositionNote ? 0 : 1;
        SetValeurItem(f->dialogue, kItemAffichePortee, sReglages.affichePositionNote);
        MiseEnPageKaraoke(f->dialogue, false);
        return false;
    case 'C':
        if (!f->affichages.empty()) {
            AffichageKaraoke &a = f->affichages[(size_t)f->courant];
            // The alignment belongs to the current display alone; the others keep theirs.
            a.alignementGauche = !a.alignementGauche;
            Redessine(f);
        }
        return false;
    case ' ':
        Redemarre(f);
        return true;
    default: return false;
    }
}

// Answers false while the window is closed. With no display the syllable is -1 and its length 0.
Boolean GetEtatKaraoke(EtatKaraoke *etat)
{
    if (!sFenetre || !etat)
        return false;
    etat->nbAffichages = (int16_t)sFenetre->affichages.size();
    etat->courant = sFenetre->courant;
    const AffichageKaraoke *a = sFenetre->affichages.empty() ? nullptr : &sFenetre->affichages[(size_t)sFenetre->courant];
    etat->syllabe = a ? a->syllabe : -1;
    etat->longueurSyllabe = a ? a->longueur : 0;
    return true;
}

// Runs the window until it is closed, then undoes the changes made to the score's tempo and
// volumes. The result is 1 when it was closed by its close button or Escape, and 0 when it did not
// open, was left by kItemQuitte, or ended with playback.
int16_t FenetreKaraoke(SDoc *doc, Boolean fermeFin, Boolean enregistre, Boolean demande)
{
    if (!doc || !doc->partitionCourante || sFenetre)
        return 0;
    LitReglages();
    // Playback of this same document goes on undisturbed under the window; that of another one is
    // stopped.
    if (EstEnLecture() && !EstDocumentJoue(doc))
        StopLecture(false, false);
    PartitionHdl partition = doc->partitionCourante;
    // The staves are chosen before the dialog exists, so a cancelled choice has nothing to undo.
    const std::vector<PorteeHdl> portees = ChoisitPortees(doc, partition, demande);
    if (portees.empty())
        return 0;

    Fenetre f;
    f.doc = doc;
    f.partition = partition;
    f.enregistre = enregistre;
    DialogPtr d = OuvreDialogue(kDialogueKaraoke, 3, false, false, true, &f.contexte);
    if (!d)
        return 0;
    f.dialogue = d;
    f.contexte.filtre = FiltreClavierKaraoke;
    // Must be set before the layout and any drawing, since those procedures do nothing while it is
    // null.
    sFenetre = &f;
    char titre[256];
    snprintf(titre, sizeof titre, "%.254s", doc->titre);
    CarboniseSetDialogTitle(d, titre);

    for (PorteeHdl p : portees) {
        AffichageKaraoke a;
        // Clears every field first, so that those not filled below start at zero.
        memset(&a, 0, sizeof a);
        a.portee = p;
        a.porteeDessinee = PorteeDessinee(partition, p);
        const DefLigneTexte *l = GetBlocAffichageOptionnel(p, 1);
        // The line's second style when the staff has the record, otherwise the standard font in
        // black at 12.
        a.style = l ? l->styleB : StyleTexte{GetPoliceStandard(1), 0, 12, RGBColor{0, 0, 0}, 0};
        a.index = NewHandleMem(0, TELO_FOURCC('T', '2', '2', '8'));
        // Without the index handle no text is built and the display keeps a null text; the release
        // at the end allows for both being null.
        a.texte = a.index ? ConstruitTexteParoles(p, 1, false, false, a.index, 0, 0, 0, false) : nullptr;
        RemetAffichageKaraoke(&a);
        // The volume at opening, kept so that it can be given back to the instrument when the
        // window closes.
        a.volume = VolumePortee(partition, p);
        f.affichages.push_back(a);
    }

    DefAfficheItem(d, kItemPage, DessineItemPage);
    DefAfficheItem(d, kItemBande, DessineItemBande);
    for (int16_t i : {kItemRembobine, kItemJoue, kItemEnregistre, kItemFerme})
        DefAfficheItem(d, i, DessineBouton);
    DefAfficheItem(d, kItemSeparateurBande, DessineSeparateur);
    DefAfficheItem(d, kItemSeparateurPortee, DessineSeparateur);
    if (!enregistre)
        MontreItem(d, kItemEnregistre, 0);
    if (f.affichages.size() < 2)
        MontreItem(d, kItemPorteeSuivante, 0);
    // The stored fields themselves are kept, fraction included, because the tempo control only
    // handles whole numbers.
    const uint16_t tempo0 = (*partition)->tempo;
    const uint32_t fraction0 = (*partition)->tempoFraction;
    InstalleRotatifItem(d, kItemTempo, (int16_t)GetTempoPartition(partition));
    InstalleRotatifItem(d, kItemTaille, sReglages.tailleCar);
    InstalleRotatifItem(d, kItemTransposition, 0);
    InstalleRotatifItem(d, kItemVolume, f.affichages[0].volume);
    InstalleRotatifItem(d, kItemTaillePortee, sTaillePortee);
    SetValeurItem(d, kItemAffichePortee, sReglages.affichePositionNote);

    WindowPtr w = GetDialogWindow(d);
    if (!EmptyRect(&sReglages.aire)) {
        Rect aire = sReglages.aire;
        // The saved place may come from another screen arrangement, so it is fitted to the present
        // screens before use.
        AjusteRectFenetreEcran(d, &aire, nullptr);
        CarboniseMoveWindow(w, aire.left, aire.top, false);
        CarboniseSizeWindow(w, (int16_t)(aire.right - aire.left), (int16_t)(aire.bottom - aire.top), false);
    }
    // Comes after the window has its size, because every position is worked out from the port's
    // bounds.
    MiseEnPageKaraoke(d, true);
    if (!EstEnLecture())
        JoueDocument(doc);
    _ShowWindow(w);

    // Remembers the playing state of the previous turn. Only a change redraws the play button, and
    // fermeFin acts on the passage from playing to stopped, not on a window opened without sound.
    Boolean joueAvant = EstEnLecture();
    int16_t item = 0;
    Point souris = {0, 0};
    while (!f.ferme) {
        const Boolean joue = EstEnLecture();
        if (joue != joueAvant) {
            RedessineItem(d, kItemJoue);
            joueAvant = joue;
            if (!joue && fermeFin)
                break;
        }
        // While playing, the displays follow the position being heard; when stopped they show
        // where playback would resume.
        Actualise(&f, joue ? GetTempsLectureSuivi() : doc->positionReprise);
        BoucleDialogueModale(&f.contexte, &item, &souris, nullptr);
        // Leaves without setting the closed flag, hence a result of 0.
        if (item == kItemQuitte)
            break;
        switch (item) {
        case kItemRembobine:
            StopLecture(false, false);
            doc->positionReprise = 0;
            // The displays must forget the syllable reached, or they would still mark a place
            // further on than the new position.
            RemetAffichages(&f);
            Redessine(&f);
            break;
        case kItemTempo:
        case kItemTaille:
        case kItemTransposition:
        case kItemVolume:
        case kItemTaillePortee: AppliqueItem(&f, item); break;
        case kItemAffichePortee:
            sReglages.affichePositionNote = sReglages.affichePositionNote ? 0 : 1;
            SetValeurItem(d, kItemAffichePortee, sReglages.affichePositionNote);
            MiseEnPageKaraoke(d, false);
            break;
        case kItemPorteeSuivante: PasseAffichageSuivant(&f); break;
        case kItemJoue:
            if (EstEnLecture()) {
                // The position must be read before playback stops. A pause at the very start
                // stores 1, not 0.
                doc->positionReprise = std::max<int32_t>(1, GetTempsLectureSuivi());
                StopLecture(false, false);
            } else {
                JoueDocumentDepuisPosition(doc);
            }
            RedessineItem(d, kItemJoue);
            break;
        case kItemFerme:
        case kItemAnnule: f.ferme = true; break;
        case kItemZoom: {
            f.pleinEcran = !f.pleinEcran;
            if (f.pleinEcran) {
                // The present place is stored before the window grows, so that the next click can
                // return to it.
                sReglages.aire = RectEcranFenetre(d);
                CarboniseMoveWindow(w, 0, 24, false);
                CarboniseSizeWindow(w, 1024, 700, true);
            } else {
                CarboniseMoveWindow(w, sReglages.aire.left, sReglages.aire.top, false);
                CarboniseSizeWindow(w, (int16_t)(sReglages.aire.right - sReglages.aire.left),
                                    (int16_t)(sReglages.aire.bottom - sReglages.aire.top), true);
            }
            // The height has changed, so the bottom controls have to move as well.
            MiseEnPageKaraoke(d, true);
            break;
        }
        default: break;
        }
    }

    // The document goes back as it was found; playback goes on.
    for (AffichageKaraoke &a : f.affichages) {
        if (a.texte)
            ExtendedTEDispose(a.texte);
        if (a.index)
            DisposeHandleMem(a.index);
        SetVolumePortee(partition, a.portee, a.volume);
    }
    // Playback may outlive the window, so the transposition chosen here must not stay on it.
    SetTranspositionLecture(0);
    // In the enlarged state the settings already hold the former place, which is the one to save.
    if (!f.pleinEcran)
        sReglages.aire = RectEcranFenetre(d);
    // Read while the dialog still exists; FermeDialogue comes next.
    sTaillePortee = GetShortRotatif(d, kItemTaillePortee);
    FermeDialogue(&f.contexte);
    // The window's state is a local of this function, so the pointer must not outlive it. Clearing
    // it also lets the window be opened again.
    sFenetre = nullptr;
    if ((*partition)->tempo != tempo0 || (*partition)->tempoFraction != fraction0) {
        // Same order as in ChangeTempo: the tempo in force is read first, then the fields are put
        // back, then the score is told of the change.
        const float avant = (float)GetTempoPartition(partition);
        (*partition)->tempo = tempo0;
        (*partition)->tempoFraction = fraction0;
        ChangeTempoPartition(partition, avant);
        RafraichitPartitionTempo(partition);
    }
    // Written last, once the window's final place is in the settings.
    EcritReglages();
    RedessineFenetre(doc, 15);
    return f.ferme ? 1 : 0;
}
