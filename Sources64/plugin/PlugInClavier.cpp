// The viewer's keyboard panel: geometry, drawing, octave buttons and grip,
// and the lit keys' records and their animation.
#include "PlugInClavier.h"

#include "BreDocument.h"
#include "BreHorloge.h"
#include "BreMenusPopup.h"
#include "BREPOBJ.h"
#include "BrePositionEntendue.h"
#include "BreStyles.h"
#include "BreVueClavier.h"
#include "ColorManager.h"
#include "CursorMouse.h"
#include "MouseKeys.h"
#include "PlugInBoutons.h"
#include "PlugInChargement.h"
#include "PlugInDessin.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInEvenements.h"
#include "PlugInMixerPanneau.h"
#include "PlugInParoles.h"
#include "PlugInSkins.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

// One height shared by all viewers. It is kept while the panel is hidden; PlugInGetHauteurClavier
// then answers 0.
int16_t sHauteur = kHauteurClavierDefaut;
// Plain zeros would leave touche at 0, which is a real key, so each record is marked free
// explicitly.
VueClavier VueVide()
{
    VueClavier v = {};
    for (NoteClavier &n : v.notes)
        n.touche = kToucheLibre;
    return v;
}
// The key regions and the lit-note records, shared by all viewers. Code that touches it runs with
// the idle task; playback goes through the queue below.
VueClavier sVue = VueVide();
// The window extent the key regions were built for.
int16_t sEtendue[3] = {-1, -1, -1};
const uint32_t kCouleur1 = 0xFF0000, kCouleur2 = 0x0000FF;

// The room the bands above, the sung-staff strip, the lyrics control bar
// and 64 pixels of pages leave.
int16_t HauteurMax(EtatPlugIn *etat)
{
    return (int16_t)(PlugInBasFenetre(etat) - etat->haut - PlugInHauteurEntete(etat) - PlugInHauteurBandeChant(etat) -
                     64 - PlugInHauteurBarreParoles(etat));
}

// Twelve keys per octave, cut at the last key of the full keyboard: starting at octave 3 takes 36
// off that limit. The floor of 0 covers octave values from a link text, which are stored
// unchecked.
int16_t NbTouches(EtatPlugIn *etat)
{
    int32_t nb = std::min<int32_t>(12 * etat->clavier.nbOctaves, kNbTouchesClavierMax);
    nb = std::min<int32_t>(nb, kDerniereToucheClavier - 12 * etat->clavier.premiereOctave);
    return (int16_t)std::max<int32_t>(0, nb);
}

void RectTouches(EtatPlugIn *etat, Rect *r)
{
    PlugInGetRectClavier(etat, r);
    // The minimum keeps the top from passing the bottom, so a hidden panel gives an empty
    // rectangle.
    r->top = (int16_t)std::min<int32_t>(r->bottom, r->top + kHauteurEnteteClavier);
}

// The key regions for the key area, built again when the window changed.
void AssureRegions(EtatPlugIn *etat, Boolean force)
{
    // Only the window edges and the left margin are compared. A change of panel height or octaves
    // goes unnoticed here and needs force, which PlugInPlaceClavier passes.
    const int16_t e[3] = {PlugInDroiteFenetre(etat), PlugInBasFenetre(etat), etat->gauche};
    if (!force && sVue.regions && !memcmp(e, sEtendue, sizeof e))
        return;
    LibereRegionsClavier(&sVue);
    memcpy(sEtendue, e, sizeof e);
    sVue.premiereOctave = (uint16_t)etat->clavier.premiereOctave;
    sVue.nbOctaves = (uint16_t)etat->clavier.nbOctaves;
    sVue.instrument = -1;
    Rect r;
    RectTouches(etat, &r);
    if (!EmptyRect(&r))
        CalculeRegionsClavier(&r, 0, &sVue);
}

void DessineTouche(EtatPlugIn *etat, const NoteClavier *note)
{
    // A record can hold a key the present keyboard no longer has, so the number is checked before
    // it indexes the regions.
    if (!sVue.regions || note->touche < 0 || note->touche >= sVue.nbTouches)
        return;
    Rect r;
    RectTouches(etat, &r);
    // The palette's landmark dot on its key 48 would sit on whatever key
    // the panel's first octave puts there: the panel has its octave label.
    DessineToucheClavierRepere(sVue.regions, sVue.etiquettes, true, &r, note, kCouleur1, kCouleur2, 64, 0, 0, false, 0,
                               -1);
}

Boolean Accepte(EtatPlugIn *etat, int16_t instrument)
{
    // 0xFFFF accepts every instrument; another value accepts that slot alone.
    return etat->clavierMontre && (etat->clavier.filtrePortees == 0xFFFF || etat->clavier.filtrePortees == instrument);
}

// The notes playback sounded or ended, not yet handed to the panel: a
// bounded queue for several producers and the one consumer of the idle
// task. Each cell's sequence says whose turn it is: equal to the write
// index, free for that writer; one past it, filled for the reader.
struct NoteJouee {
    int32_t temps;
    uint32_t couleur;
    int16_t instrument, hauteur, marque, velocite;
    uint8_t finie, maintenant;
};
constexpr uint32_t kNbNotesJouees = 512; // a power of two: the indexes wrap
struct CaseNote {
    std::atomic<uint32_t> sequence;
    NoteJouee note;
};
struct FileNotes {
    CaseNote cases[kNbNotesJouees];
    std::atomic<uint32_t> ecrit{0}, lu{0};
    FileNotes()
    {
        // Cell i starts with sequence i, meaning free for the writer of index i on the first lap.
        for (uint32_t i = 0; i < kNbNotesJouees; i++)
            cases[i].sequence.store(i, std::memory_order_relaxed);
    }
};
FileNotes sFile;
// A viewer shows its keyboard: playback's notes are worth recording.
std::atomic<bool> sEcoute{false};

// Called by playback. It takes no lock and does not wait for the reader: when the queue is full or
// no keyboard is shown, the note is simply lost.
void Depose(const NoteJouee &note)
{
    if (!sEcoute.load(std::memory_order_relaxed))
        return;
    uint32_t pos = sFile.ecrit.load(std::memory_order_relaxed);
    for (;;) {
        CaseNote &c = sFile.cases[pos % kNbNotesJouees];
        // The signed difference still works when the indexes wrap. At pos 512, cell 0 holds 1 if
        // its first note is unread, giving -511: full. Once read it holds 512, giving 0: free.
        const int32_t ecart = (int32_t)(c.sequence.load(std::memory_order_acquire) - pos);
        if (ecart == 0) {
            // Winning the exchange reserves the cell for this writer. Losing it reloads pos, and
            // the loop tries the next index.
            if (sFile.ecrit.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) {
                c.note = note;
                // The release store comes after the note is written, so a reader that sees pos + 1
                // also sees the whole note.
                c.sequence.store(pos + 1, std::memory_order_release);
                return;
            }
        } else if (ecart < 0) {
            return; // full: the note is dropped
        } else {
            // Another writer took this index meanwhile; start again from the current one.
            pos = sFile.ecrit.load(std::memory_order_relaxed);
        }
    }
}

// For a single consumer only, as lu is advanced without an exchange. It returns false when the
// queue is empty, and also when the next cell is reserved but not yet filled.
Boolean Prend(NoteJouee *note)
{
    const uint32_t pos = sFile.lu.load(std::memory_order_relaxed);
    CaseNote &c = sFile.cases[pos % kNbNotesJouees];
    if ((int32_t)(c.sequence.load(std::memory_order_acquire) - (pos + 1)) < 0)
        return false;
    *note = c.note;
    // Frees the cell for the writer one lap later: after reading index 3 it holds 515. The note
    // must be copied out first.
    c.sequence.store(pos + kNbNotesJouees, std::memory_order_release);
    sFile.lu.store(pos + 1, std::memory_order_relaxed);
    return true;
}

// Puts the note in the first free record, to be started by PlugInAnimeClavierA. When all records
// are in use the note is not shown.
void AllumeA(EtatPlugIn *etat, int16_t instrument, int16_t hauteur, int16_t marque, uint32_t couleur, int32_t temps)
{
    if (!Accepte(etat, instrument))
        return;
    const int16_t k = PlugInToucheClavier(etat, hauteur);
    if (k < 0)
        return;
    for (NoteClavier &n : sVue.notes)
        if (n.touche == kToucheLibre || n.touche < 0) {
            n = NoteClavier{};
            n.touche = k;
            n.etat = kEtatNoteNouvelle;
            // Marks a note whose end is not known yet; RelacheA replaces it with the real time.
            n.fin = kFinTenueClavier;
            n.marque = (int8_t)marque;
            n.couleur = couleur;
            n.instrument = (uint16_t)instrument;
            n.debut = temps;
            return;
        }
}

void RelacheA(EtatPlugIn *etat, int16_t instrument, int16_t hauteur, Boolean maintenant, int32_t temps)
{
    // During a pause ends are ignored, so the keys that were lit stay lit.
    if (etat->positionPause || !Accepte(etat, instrument))
        return;
    const int16_t k = PlugInToucheClavier(etat, hauteur);
    if (k < 0)
        return;
    for (NoteClavier &n : sVue.notes) {
        if (n.touche != k)
            continue;
        // An immediate end moves the record straight to the release phase. Otherwise only the end
        // time is noted, and only if none was set, so the first end counts and the animation
        // releases the key when it is reached.
        if (maintenant) {
            n.etat = kEtatNoteRelache;
            n.fin = temps;
        } else if (n.fin == kFinTenueClavier) {
            n.fin = temps;
        }
    }
}

// The slots the selector lists: allocated, played by a shown staff.
Boolean SlotListe(PartitionHdl p, int16_t i)
{
    if (i < 0 || i >= (*p)->nbInstruments || !(*p)->instruments[i].alloue)
        return false;
    // An allocated instrument used by hidden staves alone is left out of the menu.
    for (int16_t s = 0; s < (*p)->nbPortees; s++) {
        PorteeHdl portee = (*p)->portees[s];
        if (portee && (*portee)->indexInstrument == i && (*portee)->visible)
            return true;
    }
    return false;
}

const char *NomSlot(PartitionHdl p, int16_t i) { return (*p)->instruments[i].nom[0] ? (*p)->instruments[i].nom : "???"; }

} // namespace

void PlugInNomFiltreClavier(EtatPlugIn *etat, char *nom, size_t taille)
{
    // As a signed number 0xFFFF is -1, which gives "All". A chosen slot needs the loaded score for
    // its name; without it the name is empty.
    const int16_t filtre = (int16_t)etat->clavier.filtrePortees;
    PartitionHdl p = etat->document ? etat->document->partitionCourante : nullptr;
    if (filtre < 0)
        snprintf(nom, taille, "All");
    else if (p && filtre < (*p)->nbInstruments)
        snprintf(nom, taille, "%s", NomSlot(p, filtre));
    else
        nom[0] = 0;
}

// Returns true when the click was in the selector, whatever was chosen. The document is needed for
// the instrument names, so it is loaded if necessary and released again afterwards.
Boolean PlugInClicSelecteurClavier(EtatPlugIn *etat, Point pt)
{
    Rect s;
    PlugInGetRectSelecteur(etat, &s);
    if (!etat->clavierMontre || !_PtInRect(pt, &s))
        return false;
    if (PlugInAssureDocument(etat)) {
        PartitionHdl p = etat->document->partitionCourante;
        MenuHandle menu = p ? CreeMenuTemporaire(&s, kMenuSelecteurClavier) : nullptr;
        if (menu) {
            // Menu items count from 1 and "All" is item 1, so slots[k] is item k + 2. With slots 0
            // and 3 listed, choosing item 3 gives slots[1], which is slot 3.
            int16_t slots[256], nb = 0, coche = 1;
            InsereItemMenuUTF(menu, "All", 0);
            for (int16_t i = 0; i < (*p)->nbInstruments && nb < 256; i++)
                if (SlotListe(p, i)) {
                    InsereItemMenuUTF(menu, NomSlot(p, i), (int16_t)(nb + 1));
                    slots[nb++] = i;
                    if (etat->clavier.filtrePortees == (uint16_t)i)
                        coche = (int16_t)(nb + 1);
                }
            const int16_t choix = PopupMenuSouris(menu, coche);
            DisposeMenuTemporaire(menu);
            // A result outside the items, as when the menu is dismissed, leaves the filter
            // unchanged.
            if (choix == 1)
                etat->clavier.filtrePortees = 0xFFFF;
            else if (choix >= 2 && choix - 2 < nb)
                etat->clavier.filtrePortees = (uint16_t)slots[choix - 2];
        }
    }
    PlugInRelacheDocument(etat);
    // Keys lit under the former filter are released, since their ends might no longer be accepted.
    PlugInRazClavier(etat);
    PlugInDessineEnteteClavier(etat);
    return true;
}

void PlugInNoteJoueeClavier(int16_t instrument, int16_t hauteur, int16_t marque, int16_t velocite, uint32_t couleur)
{
    // Only queues the note: the panel's records are left to the idle task. The stamp is one unit
    // before the playback clock, and the note lights once the animation's time reaches it.
    Depose(NoteJouee{GetHorlogeLectureEntier() - 1, couleur, instrument, hauteur, marque, velocite, 0, 0});
}

void PlugInNoteFinieClavier(int16_t instrument, int16_t hauteur, Boolean maintenant)
{
    Depose(NoteJouee{GetHorlogeLectureEntier() - 1, 0, instrument, hauteur, -1, 0, 1, (uint8_t)(maintenant ? 1 : 0)});
}

// Refreshes sEcoute, then empties the queue. It drains even with no viewer or a hidden keyboard,
// so that old notes do not light up when the panel is shown.
void PlugInVideNotesJoueesClavier(EtatPlugIn *etat)
{
    sEcoute.store(etat && etat->clavierMontre, std::memory_order_relaxed);
    NoteJouee n;
    while (Prend(&n)) {
        if (!etat)
            continue;
        if (n.finie)
            RelacheA(etat, n.instrument, n.hauteur, n.maintenant, n.temps);
        else
            AllumeA(etat, n.instrument, n.hauteur, n.marque, n.couleur, n.temps);
    }
}

VueClavier *PlugInGetVueClavier(void) { return &sVue; }

int16_t PlugInGetHauteurClavier(EtatPlugIn *etat) { return etat->clavierMontre ? sHauteur : 0; }

void PlugInFixeHauteurClavier(EtatPlugIn *etat, int16_t hauteur)
{
    // The minimum is applied last and wins when the window leaves less room than that.
    sHauteur = (int16_t)std::max<int32_t>(kHauteurClavierMin, std::min<int32_t>(hauteur, HauteurMax(etat)));
}

void PlugInGetRectClavier(EtatPlugIn *etat, Rect *r)
{
    r->left = etat->gauche;
    r->right = PlugInDroiteFenetre(etat);
    r->bottom = PlugInBasFenetre(etat);
    r->top = (int16_t)(r->bottom - PlugInGetHauteurClavier(etat));
}

int16_t PlugInGetRectEnteteClavier(EtatPlugIn *etat, Rect *r)
{
    PlugInGetRectClavier(etat, r);
    r->bottom = (int16_t)std::min<int32_t>(r->bottom, r->top + kHauteurEnteteClavier);
    return r->bottom;
}

void PlugInGetRectPoigneeClavier(EtatPlugIn *etat, Rect *r)
{
    // An empty rectangle keeps clicks from hitting the grip of a hidden panel.
    if (!etat->clavierMontre) {
        *r = Rect{0, 0, 0, 0};
        return;
    }
    Rect b;
    PlugInGetRectClavier(etat, &b);
    *r = Rect{b.top, b.left, (int16_t)(b.top + 6), (int16_t)(b.left + 6)};
}

// Four 12-pixel squares placed from the top right corner, in the order more octaves, fewer, lower
// first octave, higher. Icons and clicks use the same order. With the right edge at 500 and the
// top at 300, the first starts at 480, 304.
void PlugInGetRectsOctavesClavier(EtatPlugIn *etat, Rect boutons[4])
{
    Rect b;
    PlugInGetRectClavier(etat, &b);
    const int16_t R = b.right, T = b.top;
    const int16_t coins[4][2] = {{-20, 4}, {-20, 20}, {-32, 12}, {-10, 12}};
    for (int i = 0; i < 4; i++) {
        const int16_t h = (int16_t)(R + coins[i][0]), v = (int16_t)(T + coins[i][1]);
        boutons[i] = Rect{v, h, (int16_t)(v + 12), (int16_t)(h + 12)};
    }
}

void PlugInGetRectSelecteur(EtatPlugIn *etat, Rect *r)
{
    Rect b, boutons[4];
    PlugInGetRectClavier(etat, &b);
    PlugInGetRectsOctavesClavier(etat, boutons);
    *r = Rect{(int16_t)(b.top + 10), (int16_t)(b.left + 26), (int16_t)(b.top + 26), (int16_t)(b.left + 210)};
    // Button 2 is the leftmost. In a panel 200 wide starting at 0 it begins at 168, so the
    // selector ends at 164 instead of 210.
    if (r->right >= boutons[2].left - 4)
        r->right = (int16_t)(boutons[2].left - 4);
}

void PlugInIconesOctavesClavier(EtatPlugIn *etat, int16_t icones[4])
{
    const int16_t n = etat->clavier.nbOctaves, p = etat->clavier.premiereOctave;
    icones[0] = n > 8 ? 3006 : 3002;
    icones[1] = n < 2 ? 3007 : 3003;
    icones[2] = p < 2 ? 3004 : 3000;
    icones[3] = p >= 6 ? 3005 : 3001;
}

void PlugInTexteOctaveClavier(EtatPlugIn *etat, char *texte, size_t taille)
{
    // First octave 5 starts at pitch 60, middle C, and is labelled C4.
    snprintf(texte, taille, "C%d", etat->clavier.premiereOctave - 1);
}

void PlugInPlaceClavier(EtatPlugIn *etat)
{
    // Forced because the height or the octaves may have changed while the window did not.
    AssureRegions(etat, true);
    if (etat->clavierMontre) {
        PlugInDessineClavier(etat);
        PlugInDessineEnteteClavier(etat);
    }
}

void PlugInDessineClavier(EtatPlugIn *etat)
{
    if (!etat->clavierMontre)
        return;
    AssureRegions(etat, false);
    Rect r;
    RectTouches(etat, &r);
    RGBBackColor(PlugInGetCouleurClavier());
    EraseRect(&r);
    // One record in the released state is reused to draw every key at rest; the notes in progress
    // are then drawn over them. Notes still waiting to start are skipped.
    NoteClavier relachee = {};
    relachee.debut = relachee.fin = kTempsRelacheClavier;
    relachee.etat = kEtatNoteRelache;
    relachee.marque = -1;
    for (int16_t k = 0; k < sVue.nbTouches; k++) {
        relachee.touche = k;
        DessineTouche(etat, &relachee);
    }
    // The keys lit now, over the released ones.
    for (const NoteClavier &n : sVue.notes)
        if (n.touche >= 0 && n.etat != kEtatNoteNouvelle)
            DessineTouche(etat, &n);
    // The background goes back to white so that later erasing does not use the panel's colour.
    RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBBackColor(&blanc);
}

void PlugInRedessineClavier(EtatPlugIn *etat)
{
    if (etat->clavierMontre)
        PlugInDessineClavier(etat);
}

void PlugInDessineEnteteClavier(EtatPlugIn *etat)
{
    if (!etat->clavierMontre)
        return;
    Rect e;
    PlugInGetRectEnteteClavier(etat, &e);
    RGBBackColor(PlugInGetCouleurClavier());
    EraseRect(&e);
    Rect s;
    PlugInGetRectSelecteur(etat, &s);
    RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF}, gris = {0xC000, 0xC000, 0xC000}, noir = {0, 0, 0};
    RGBBackColor(&blanc);
    EraseRect(&s);
    RGBForeColor(&gris);
    _FrameRect(&s);
    char nom[256];
    PlugInNomFiltreClavier(etat, nom, sizeof nom);
    RGBForeColor(&noir);
    TextFont(GetPoliceStandard(0));
    TextSize(12);
    TextFace(0);
    _MoveTo((int16_t)(s.left + 4), (int16_t)(s.bottom - 4));
    TeloUTFDrawString(nom);
    char octave[16];
    PlugInTexteOctaveClavier(etat, octave, sizeof octave);
    TextFont(3);
    TextSize(9);
    RGBColor clair = {0xE0E0, 0xE0E0, 0xE0E0};
    RGBForeColor(&clair);
    _MoveTo((int16_t)(e.left + 3), (int16_t)(e.bottom - 4));
    TeloUTFDrawString(octave);
    Rect boutons[4];
    int16_t icones[4];
    PlugInGetRectsOctavesClavier(etat, boutons);
    PlugInIconesOctavesClavier(etat, icones);
    for (int i = 0; i < 4; i++)
        PlugInDessineIconeEn(icones[i], boutons[i].left, boutons[i].top);
    PlugInDessineIconeEn(kIconePoigneeClavier, e.left, e.top);
    RGBForeColor(&noir);
}

Boolean PlugInCliqueOctaveClavier(EtatPlugIn *etat, Point pt)
{
    Rect boutons[4];
    PlugInGetRectsOctavesClavier(etat, boutons);
    int16_t n = etat->clavier.nbOctaves, p = etat->clavier.premiereOctave;
    for (int i = 0; i < 4; i++) {
        // Squares 0 and 1 each overlap a corner of square 3; the lower index wins because the loop
        // stops at the first hit.
        if (!_PtInRect(pt, &boutons[i]))
            continue;
        switch (i) {
        case 0: n = (int16_t)std::min<int>(n + 1, kNbOctavesPlugInMax); break;
        case 1: n = (int16_t)std::max<int>(n - 1, 1); break;
        case 2: p = (int16_t)std::max<int>(p - 1, kPremiereOctavePlugInMin); break;
        default: p = (int16_t)std::min<int>(p + 1, kPremiereOctavePlugInMax); break;
        }
        etat->clavier.nbOctaves = n;
        etat->clavier.premiereOctave = p;
        // Lit records hold key numbers counted from the old first octave, so they are released
        // before the keyboard is rebuilt.
        PlugInRazClavier(etat);
        PlugInPlaceClavier(etat);
        return true;
    }
    return false;
}

// Tries the selector, then the grip, then the octave buttons. The result is false on every path
// and does not tell whether the click was used.
Boolean PlugInClicClavier(EtatPlugIn *etat, Point pt)
{
    if (!etat->clavierMontre)
        return false;
    if (PlugInClicSelecteurClavier(etat, pt))
        return false;
    Rect g;
    PlugInGetRectPoigneeClavier(etat, &g);
    if (_PtInRect(pt, &g)) {
        Rect b;
        PlugInGetRectClavier(etat, &b);
        // Keeps the point grabbed under the mouse: with the top at 400 and a click at 403 the
        // offset is 3, so moving to 380 puts the top at 377.
        const int16_t ecart = (int16_t)(pt.v - b.top);
        Point avant = pt;
        while (Button()) {
            // The idle task is run by hand, since this loop holds control until the button is
            // released.
            PlugInTacheIdle(etat);
            Point souris;
            GetMouse(&souris);
            if (souris.v == avant.v)
                continue;
            avant = souris;
            PlugInFixeHauteurClavier(etat, (int16_t)(PlugInBasFenetre(etat) - (souris.v - ecart)));
            // The lyrics are placed again on each move because the new keyboard height changes the
            // room they have.
            PlugInPlaceParoles(etat);
            PlugInPlaceClavier(etat);
            PlugInDoDrawAll(etat);
        }
        return false;
    }
    PlugInCliqueOctaveClavier(etat, pt);
    return false;
}

int16_t PlugInToucheClavier(EtatPlugIn *etat, int16_t hauteur)
{
    // The applied transposition is taken back out. Pitch 64 with first octave 3 and a
    // transposition of 2 gives key 64 - 36 - 2 = 26. Keys outside the panel give -1.
    const int32_t k = hauteur - 12 * etat->clavier.premiereOctave - etat->transpositionJoueeAppliquee;
    return k >= 0 && k < NbTouches(etat) ? (int16_t)k : (int16_t)-1;
}

void PlugInSetNoteOnClavier(EtatPlugIn *etat, int16_t instrument, int16_t hauteur, int16_t marque, int16_t velocite,
                            uint32_t couleur)
{
    (void)velocite;
    // Writes to the panel's records directly, without the queue, so it must not be called from a
    // playback thread.
    AllumeA(etat, instrument, hauteur, marque, couleur, GetHorlogeLectureEntier() - 1);
}

void PlugInRelacheNoteClavier(EtatPlugIn *etat, int16_t instrument, int16_t hauteur, Boolean maintenant)
{
    RelacheA(etat, instrument, hauteur, maintenant, GetHorlogeLectureEntier() - 1);
}

void PlugInRazClavier(EtatPlugIn *) { RelacheNotesClavier(&sVue); }

void PlugInAnimeClavier(EtatPlugIn *etat)
{
    if (etat->clavierMontre)
        PlugInAnimeClavierA(etat, GetTempsLectureSuivi(), TickCount());
}

// Moves each note through waiting, pressed, held and released, then frees its record. t is
// playback time and decides starts and ends; maintenant is in ticks and paces the fades. Each call
// advances a note by at most one phase, so a note of 100 to 101 first seen at t = 150 still shows
// pressed, then held, before it is released.
void PlugInAnimeClavierA(EtatPlugIn *etat, int32_t t, uint32_t maintenant)
{
    etat->aideDessinee = 0;
    AssureRegions(etat, false);
    // The tick each record was last drawn at: a fade's colour moves once a
    // tick, whatever the idle turns in it.
    static uint32_t sTickDessin[kNbNotesClavier];
    for (NoteClavier &n : sVue.notes) {
        uint32_t &dessine = sTickDessin[&n - sVue.notes];
        if (n.touche < 0 || n.debut > t)
            continue;
        const uint32_t phase = n.etat;
        switch (n.etat) {
        case kEtatNoteNouvelle:
            // The new note takes over the key: older records on it are freed, or their fades would
            // be drawn over it.
            for (NoteClavier &autre : sVue.notes)
                if (&autre != &n && autre.touche == n.touche && autre.etat != kEtatNoteNouvelle)
                    autre.touche = kToucheLibre;
            n.etat = kEtatNoteAppui;
            n.debutFondu = maintenant;
            n.dureeFondu = 1;
            break;
        case kEtatNoteAppui:
            n.etat = kEtatNoteTenue;
            n.debutFondu = maintenant;
            // Thirty ticks are about half a second.
            n.dureeFondu = 30;
            break;
        case kEtatNoteTenue:
            // A note without an end stays held until RelacheA sets fin.
            if (n.fin <= t) {
                n.etat = kEtatNoteRelache;
                n.debutFondu = maintenant;
                n.dureeFondu = kDureeFonduClavier;
            }
            break;
        default:
            if (maintenant > n.debutFondu + n.dureeFondu) {
                // Back to the waiting state with debut -1: this pair marks a record as finished,
                // to be freed below.
                n.etat = kEtatNoteNouvelle;
                n.debut = -1;
            }
            break;
        }
        // A key is drawn when its phase changes and while its colour
        // fades; a key held after its fade looks the same turn after turn.
        if (n.etat != phase || (maintenant <= n.debutFondu + n.dureeFondu + 1 && maintenant != dessine)) {
            DessineTouche(etat, &n);
            dessine = maintenant;
        }
        // Freed after the drawing, because DessineTouche needs the key number for the last time.
        if (n.etat == kEtatNoteNouvelle && n.debut == -1)
            n.touche = kToucheLibre;
    }
}
