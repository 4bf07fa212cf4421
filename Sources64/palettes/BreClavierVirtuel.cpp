// The virtual keyboard palette: its note table, the rules by which notes
// enter, last and leave it, its settings file and its items. Entries are
// claimed by a compare-and-swap on the key field (free -> being filled ->
// key), so that the timer thread and the main thread never take the same
// free entry; the refresh skips an entry until its key is published. The
// search for a free entry starts where the last claim or the last release
// left off and wraps round the whole table, so that a claim costs one or
// two reads in the usual case and still finds any free entry. Entries
// are used from the low end, and the releases scan only up to the highest
// entry claimed since the table was emptied.
#include "BreClavierVirtuel.h"
#include "BreSignauxSon.h"
#include "SDESSIN.h"

#include "BREPOBJ.h"
#include "BreAudition.h"
#include "BreClavierEtat.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "EntreePasAPas.h"
#include "BreFiles.h"
#include "BreHorloge.h"
#include "BreGrilleCouleurs.h"
#include "BreItems.h"
#include "BreMenus.h"
#include "BreMenusPopup.h"
#include "BreMetronome.h"
#include "BrePedales.h"
#include "BrePalettes.h"
#include "BrePlayKit.h"
#include "BrePositionEntendue.h"
#include "BrePorteesPane.h"
#include "BrePotard.h"
#include "BreTouches.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "DrawText.h"
#include "CursorMouse.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "SSELECT.h"
#include "SINSTRUM.h"
#include "Shapes.h"
#include "TempsElements.h"
#include "TimeManager.h"
#include "WindowTracking.h"

#include <cstdio>
#include <cstring>

// Notes from playback and the chord at the caret become entries of sVue.notes, which
// RafraichitClavierVirtuel ages, draws and frees on each call. The observer callbacks only change
// the table or the lamp flags and never draw. The key regions are a second shared state: a change
// of octaves, size, names or colours frees them, and the next layout, drawing or refresh builds
// them again. EnregistrePaletteClavier sets up the descriptor, InitPaletteClavier opens the gate
// sOuverte once table and settings are ready, and SauveClavierVirtuel closes it before it frees
// anything.
const char kFichierReglagesClavier[] = "VirtualKeyboardv2.cfg";

namespace {

enum {
    kToucheEnRemplissage = -2, // claimed, fields being written
    kPotardOctave = 6011,
    kPotardNbOctaves = 6012,
    kListeAideClavier = 1028,
    kAideTouchesSansEntree = 8, // the keys' help while MIDI input is off
    kLargeurMin = 380,
    kLargeurTousItems = 500,
    kHauteurMin = 70,
    kHauteurMax = 180,
    kHautClavier = 45,
    kFonduTicks = 30,
    kDureeAudition = 161280, // a whole note
    kMenuInstrumentsClavier = 310,
    kElargissementMenu = 96,
    kAvanceAccordCurseur = 2519, // a chord this close after the caret is the caret's
    kPanCentre = 64
};

// Entries hold key indexes counted from the first key shown, not MIDI notes: with first octave 3,
// note 60 is key 60 - 36 = 24. Whoever changes the first octave must therefore let the lit notes
// go.
VueClavier sVue;
DescripteurPalette *sDescripteur = nullptr;
// Borrowed, not owned: SuitDocument sets it, and OublieDocumentClavierVirtuel must clear it before
// the document is disposed of.
SDoc *sDocument = nullptr;
// The gate for the observer callbacks, which test it before they touch the table.
volatile uint8_t sOuverte = 0;
// A flag, not a counter: one call of ReprendClavierVirtuel ends the suspension, however many
// suspend calls came before.
volatile uint8_t sSuspendu = 0;
volatile uint8_t sVoyant = 0;
// Callbacks outside the refresh ask for the lamp through this flag; the drawing itself happens in
// RafraichitClavierVirtuel.
volatile uint8_t sVoyantARedessiner = 0;
int16_t sNoteSouris = -1; // the note a mouse press sounds, -1 none
// Where the search for a free entry starts: the entry last claimed, or a
// lower one the refresh freed since. Only a hint (any value 0..99 is
// correct, the search wraps), read and written without ordering.
int32_t sDepartRecherche = 0;
// One past the highest entry claimed since the table was last emptied:
// every entry from there on is free. Raised before a claimed entry's key is
// published, never lowered while the table is in use.
int32_t sFinEntrees = 0;

void Defauts(VueClavier *v)
{
    v->instrument = -1;
    v->premiereOctave = kPremiereOctaveClavierDefaut;
    v->nbOctaves = kNbOctavesClavierDefaut;
    v->nomsTouches = 1;
    // The settings file has no field for this one, so it is still 1 after LitReglagesClavier.
    v->nomsNotes = 1;
    v->couleursPerso = 0;
    // Colours are packed as 0xRRGGBB: red for the first, blue for the second.
    v->couleur1 = 0xFF0000;
    v->couleur2 = 0x0000FF;
}

// The keys are written plainly here, without the exchange that guards a claim, so this must run
// while the gate is closed and no callback can claim an entry.
void VideTable(void)
{
    for (NoteClavier &n : sVue.notes) {
        memset(&n, 0, sizeof n);
        // Zero is a real key, the first one, so a cleared entry would count as lit without this
        // mark.
        n.touche = kToucheLibre;
        n.marque = -1;
    }
    __atomic_store_n(&sDepartRecherche, 0, __ATOMIC_RELAXED);
    __atomic_store_n(&sFinEntrees, 0, __ATOMIC_RELEASE);
}

// The entries a scan for a key must look at.
int32_t FinEntrees(void)
{
    const int32_t fin = __atomic_load_n(&sFinEntrees, __ATOMIC_ACQUIRE);
    // A bound out of range falls back to the whole table: a scan may look at too many entries but
    // never misses one.
    return fin < 0 || fin > kNbNotesClavier ? kNbNotesClavier : fin;
}

// The stamp for starts and ends lies one below the playback clock: at 1000 it is 999. The refresh
// takes a start equal to its own time as begun and an end equal to it as reached.
int32_t Horloge(void) { return (int32_t)GetHorlogeLecture() - 1; }

Boolean InstrumentAccepte(int16_t instrument)
{
    // Only the instrument shown can be -1 for all; an incoming -1 does not match a chosen
    // instrument, which is where this differs from Affiche.
    const int16_t montre = __atomic_load_n(&sVue.instrument, __ATOMIC_RELAXED);
    return montre == -1 || montre == instrument;
}

// Claims a free entry and fills it; false when the table is full. The
// search begins at the hint and goes once round the table.
Boolean AllumeTouche(int16_t touche, uint32_t relacheAuto, int8_t marque, uint32_t couleur, uint16_t instrument)
{
    int32_t i = __atomic_load_n(&sDepartRecherche, __ATOMIC_RELAXED);
    if (i < 0 || i >= kNbNotesClavier)
        i = 0;
    // The count of entries seen ends the search, not the index, so a start near the end still
    // covers the table: from 98 of 100 it visits 98, 99, 0, 1 and so on up to 97.
    for (int32_t vus = 0; vus < kNbNotesClavier; vus++, i = i + 1 < kNbNotesClavier ? i + 1 : 0) {
        NoteClavier &n = sVue.notes[i];
        // A plain read first: the locked exchange only for an entry that
        // looks free.
        int16_t libre = kToucheLibre;
        // A failed exchange writes the value it found into libre, which is why that is set afresh
        // on each turn. The acquire on success pairs with the release store that freed the entry,
        // so the last user's writes are over before the fields are filled again.
        if (__atomic_load_n(&n.touche, __ATOMIC_RELAXED) != kToucheLibre ||
            !__atomic_compare_exchange_n(&n.touche, &libre, (int16_t)kToucheEnRemplissage, false, __ATOMIC_ACQUIRE,
                                         __ATOMIC_RELAXED))
            continue;
        // The hint stays on the entry just claimed rather than the next one: if that entry has
        // been freed by the next claim it is reused, otherwise one extra read moves on.
        __atomic_store_n(&sDepartRecherche, i, __ATOMIC_RELAXED);
        int32_t fin = __atomic_load_n(&sFinEntrees, __ATOMIC_RELAXED);
        // Raises the bound to i + 1 unless another thread has already taken it further. A failed
        // exchange reloads fin, so the loop either tries again or stops: claiming entry 4 with the
        // bound at 3 makes it 5. This must come before the key is published, or a release could
        // stop its scan short of the new note.
        while (fin <= i && !__atomic_compare_exchange_n(&sFinEntrees, &fin, i + 1, true, __ATOMIC_RELEASE,
                                                         __ATOMIC_RELAXED)) {
        }
        n.debut = Horloge();
        // Marks a note whose end is not known yet; RelacheNoteClavierVirtuel replaces the value
        // only while it still stands.
        n.fin = kFinTenueClavier;
        n.relacheAuto = relacheAuto;
        n.etat = kEtatNoteNouvelle;
        n.debutFondu = 0;
        n.dureeFondu = 0;
        n.marque = marque;
        n.couleur = couleur;
        n.instrument = instrument;
        // Last of all: until this store the key is negative and the refresh skips the entry. The
        // release order makes the fields above visible to whoever reads the key with acquire.
        __atomic_store_n(&n.touche, touche, __ATOMIC_RELEASE);
        return true;
    }
    // With a full table the new note is dropped; no lit entry is pushed out for it.
    printf("SetNoteOnClavierVirtuel : sturation\n");
    fflush(stdout);
    return false;
}

// -1 on either side stands for all instruments, so a request for all reaches a keyboard that shows
// only one.
Boolean Affiche(int16_t instrument) { return instrument == -1 || sVue.instrument == -1 || sVue.instrument == instrument; }

// Without a dialog the regions are only freed, and the next drawing builds them. With one, the
// layout is redone from the stored window rectangle.
void LibereEtDispose(DialogPtr d)
{
    LibereRegionsClavier(&sVue);
    if (d)
        CalculeDispositionClavier(d, nullptr);
}

// The item's rectangle, empty without a dialog.
Rect RectItem(DialogPtr d, int16_t item)
{
    Rect r = {0, 0, 0, 0};
    if (d)
        GetRectItem(d, item, &r);
    return r;
}

int16_t PanEntree(const NoteClavier &n)
{
    SDoc *doc = sDocument;
    // Without a score, or with an instrument number beyond its list, the key is drawn with the
    // centre pan of 64.
    if (!doc || !doc->partitionCourante || n.instrument >= (*doc->partitionCourante)->nbInstruments)
        return kPanCentre;
    return (int16_t)GetPanInstrument(doc, (int16_t)n.instrument);
}

void DessineEntree(DialogPtr d, const NoteClavier &n)
{
    const Rect r = RectItem(d, kItemClavierTouches);
    DessineToucheClavier(sVue.regions, sVue.etiquettes, sVue.couleursPerso != 0, &r, &n, sVue.couleur1, sVue.couleur2,
                         PanEntree(n), 0, 0, sVue.nomsNotes != 0, 0);
}

void DessineClavierVirtuel(DialogPtr d, int16_t item)
{
    if (!d)
        return;
    Rect r = RectItem(d, item);
    // Empty regions mean that something freed them since the last drawing; nbTouches and the
    // labels must match the regions before the loop below uses them.
    if (!sVue.regions)
        CalculeRegionsClavier(&r, OctaveClavier, &sVue);
    const RGBColor gris = {0x2000, 0x2000, 0x2000};
    RGBForeColor(&gris);
    PaintRect(&r);
    // One blank entry serves for every key, only its index changing. Lit notes are left out here:
    // the refresh draws each active entry over the plain keys at every call.
    NoteClavier vide;
    memset(&vide, 0, sizeof vide);
    vide.marque = -1;
    for (int16_t k = 0; k < sVue.nbTouches; k++) {
        vide.touche = k;
        DessineToucheClavier(sVue.regions, sVue.etiquettes, sVue.couleursPerso != 0, &r, &vide, sVue.couleur1,
                             sVue.couleur2, kPanCentre, 0, 0, sVue.nomsNotes != 0, 0);
    }
    // The lamp lies outside this item's rectangle, just above the keys, and is painted only by the
    // refresh.
    sVoyantARedessiner = 1;
}

void DessineCouleursClavier(DialogPtr d, int16_t item)
{
    if (!d)
        return;
    const Rect r = RectItem(d, item);
    // With an odd width the right half gets the extra pixel: edges 10 and 21 split at 15.
    // ChoisitCouleurClavier uses the same middle to tell which half was pressed.
    const int16_t milieu = (int16_t)((r.left + r.right) / 2);
    const Rect gauche = {r.top, r.left, r.bottom, milieu}, droite = {r.top, milieu, r.bottom, r.right};
    RGBColor c;
    // Each byte becomes the high byte of a 16-bit component, so 0xFF0000 gives a red of 0xFF00.
    // Without custom colours the pair is shown as white and black.
    if (sVue.couleursPerso)
        c = RGBColor{(uint16_t)(((sVue.couleur1 >> 16) & 0xFF) * 256), (uint16_t)(((sVue.couleur1 >> 8) & 0xFF) * 256),
                     (uint16_t)((sVue.couleur1 & 0xFF) * 256)};
    if (sVue.couleursPerso)
        RGBForeColor(&c);
    else
        ForeColor(kTeloWhiteColor);
    PaintRect(&gauche);
    if (sVue.couleursPerso)
        c = RGBColor{(uint16_t)(((sVue.couleur2 >> 16) & 0xFF) * 256), (uint16_t)(((sVue.couleur2 >> 8) & 0xFF) * 256),
                     (uint16_t)((sVue.couleur2 & 0xFF) * 256)};
    if (sVue.couleursPerso)
        RGBForeColor(&c);
    else
        ForeColor(kTeloBlackColor);
    PaintRect(&droite);
    const RGBColor cadre = {0x8000, 0x8000, 0x8000};
    RGBForeColor(&cadre);
    _FrameRect(&r);
    ForeColor(kTeloBlackColor);
}

// The name of the instrument shown: "All", its name, or nothing without
// a document.
void NomInstrument(char *texte, size_t taille)
{
    texte[0] = 0;
    SDoc *doc = sDocument;
    if (!doc || !doc->partitionCourante)
        return;
    if (sVue.instrument < 0) {
        snprintf(texte, taille, "All");
        return;
    }
    const char *nom = GetNomInstrument(doc->partitionCourante, sVue.instrument);
    // An instrument without a name still gets a visible label.
    snprintf(texte, taille, "%s", nom && nom[0] ? nom : "???");
}

void DessineBoutonInstrumentClavier(DialogPtr d, int16_t item)
{
    if (!d)
        return;
    const Rect r = RectItem(d, item);
    const RGBColor fond = {0xE000, 0xE000, 0xE000};
    RGBForeColor(&fond);
    PaintRect(&r);
    ForeColor(kTeloBlackColor);
    _FrameRect(&r);
    char texte[256];
    NomInstrument(texte, sizeof texte);
    TextFont(3);
    TextSize(10);
    TextFace(0);
    _MoveTo((int16_t)(r.left + 6), (int16_t)(r.bottom - 4));
    _DrawText(texte, 0, (int16_t)strlen(texte));
}

void RedessineItemClavier(DialogPtr d, int16_t item)
{
    if (d)
        RedessineItem(d, item);
}

// The document's keyboard settings, the defaults when it has none. The
// score file keeps them in its document block: the first octave in one
// byte (0 for none: octave 3 and all instruments) and the instrument in a
// u16, 0xFFFF for all.
void ReglagesDocument(SDoc *doc, int16_t *instrument, int16_t *octave)
{
    *instrument = -1;
    *octave = kPremiereOctaveClavierDefaut;
    // The defaults are already in place, so each early return leaves a complete pair of values.
    if (!doc)
        return;
    const uint8_t o = doc->natif.modeChoixInstrument;
    if (o == 0)
        return;
    // An octave above the maximum keeps the default, yet the instrument after it is still read.
    if (o <= kPremiereOctaveClavierMax)
        *octave = o;
    // The stored number is checked against the present score: 12 in a score of 8 instruments falls
    // back to all.
    const uint16_t i = doc->natif.indexChoixInstrument;
    PartitionHdl p = doc->partitionCourante;
    *instrument = p && i != 0xFFFF && (int32_t)i < (*p)->nbInstruments ? (int16_t)i : -1;
}

void RetientReglagesDocument(SDoc *doc, uint16_t octave, int16_t instrument)
{
    if (!doc)
        return;
    // An octave of 0 would read back as no settings at all, and the instrument stored beside it
    // would then be ignored.
    doc->natif.modeChoixInstrument = (uint8_t)octave;
    doc->natif.indexChoixInstrument = instrument < 0 ? (uint16_t)0xFFFF : (uint16_t)instrument;
}

void RetientDocument(SDoc *doc) { RetientReglagesDocument(doc, sVue.premiereOctave, sVue.instrument); }

// Runs at each refresh and does nothing until the document changes. The document being played
// comes before the front one. The old document needs no saving here, as ChangeOctaves and
// ChoisitInstrument store their choice at once.
void SuitDocument(DialogPtr d)
{
    SDoc *doc = DocumentPane(GetDocumentJoue());
    if (!doc)
        doc = GetFrontDocument();
    if (doc == sDocument)
        return;
    sDocument = doc;
    // With no document left, the last octave and instrument stay on show.
    if (!doc)
        return;
    int16_t instrument, octave;
    ReglagesDocument(doc, &instrument, &octave);
    sVue.instrument = instrument;
    if (octave != (int16_t)sVue.premiereOctave) {
        sVue.premiereOctave = (uint16_t)octave;
        LibereRegionsClavier(&sVue);
        if (d) {
            SetValeurControle(d, kItemClavierOctave, octave);
            CalculeDispositionClavier(d, nullptr);
        }
    }
    RedessineItemClavier(d, kItemClavierInstrument);
    // The lit entries belong to the previous document, and their indexes may count from another
    // first octave.
    RelacheNotesClavier(&sVue);
}

void Clavier(DialogPtr d)
{
    PorteeHdl cible = nullptr;
    PartitionHdl partition = nullptr;
    SDoc *doc = sDocument;
    if (doc && doc->partitionCourante && sVue.instrument >= 0) {
        PartitionHdl p = doc->partitionCourante;
        // The first staff that uses the instrument shown gives the sound; with all instruments
        // shown, or no such staff, the audible staff of the front document does.
        for (int16_t i = 0; i < (*p)->nbPortees && !cible; i++)
            if ((*(*p)->portees[i])->indexInstrument == sVue.instrument)
                cible = (*p)->portees[i], partition = p;
    }
    if (!cible) {
        SDoc *devant = GetFrontDocument();
        if (devant && devant->partitionCourante) {
            partition = devant->partitionCourante;
            cible = GetPorteeAudible(partition);
        }
    }
    // The notes handed to MIDI note entry are heard already.
    const uint8_t echo = Prefs.EchoNotePosee;
    // Switched off only while the mouse is held. The loop has no early return, so the saved value
    // is put back below in each case.
    Prefs.EchoNotePosee = 0;
    int16_t derniere = -1;
    do {
        Point souris;
        GetMouse(&souris);
        const int16_t touche = ToucheClavierSousPoint(&sVue, souris);
        // A new note starts only when the pointer reaches a different key. Holding still, or
        // sliding off the keys, leaves the last note sounding. As the loop tests the button at its
        // end, a click already over still plays its key.
        if (touche >= 0 && touche != derniere) {
            if (sNoteSouris >= 0)
                RelacheNoteClavier(sNoteSouris);
            derniere = touche;
            // Key 4 with first octave 3 is MIDI note 40.
            sNoteSouris = (int16_t)(sVue.premiereOctave * 12 + touche);
            // Entry into the score depends on MIDI input being on; the sound below does not.
            if (IsEntreeMidiActive())
                EntreNoteClavier(sNoteSouris);
            if (cible && partition) {
                const int16_t i = (*cible)->indexInstrument;
                if (i >= 0 && i < (*partition)->nbInstruments) {
                    // The previous key's note is cut before the next one starts, since each
                    // audition is given the length of a whole note.
                    ArreteAuditionNote(1);
                    JoueNoteAudition(&(*partition)->instruments[i], sNoteSouris, kDureeAudition, true);
                }
            }
            RafraichitClavierVirtuel(d);
        }
        // This loop holds the main thread until the button is released, so the audition's idle
        // work has to be done from here.
        TacheAuditionIdle();
        RafraichitClavierVirtuel(d);
    } while (Button());
    Prefs.EchoNotePosee = echo;
    AnnuleNoteClavierEnAttente();
}

// The chord at the caret of the front document, lit (and let go at the
// next refresh) while nothing plays and no mouse press sounds a key.
void AccordAuCurseur(void)
{
    // While a mouse press sounds a key the keyboard shows that key: the
    // note it enters moves the caret, and the chord there would put it out
    // at once.
    if (GetDocumentJoue() || sSuspendu || sNoteSouris >= 0)
        return;
    SDoc *doc = GetFrontDocument();
    if (!doc || !doc->partitionCourante)
        return;
    PartitionHdl p = doc->partitionCourante;
    // The caret: a one-tick span, or the empty one step entry leaves.
    const int64_t etendue = (int64_t)(*p)->selection.right - (*p)->selection.left;
    // A wider selection is not a caret and lights nothing.
    if (!SpanPartitionUnitaire(doc) && etendue != 0)
        return;
    const int32_t numero = (*p)->selection.top;
    if (numero < 0 || numero >= (*p)->nbPortees)
        return;
    PorteeHdl portee = (*p)->portees[numero];
    const int32_t n = (*portee)->nbElements;
    // Counted in 64 bits so that a caret near the start can go below zero: caret 100 gives -2419
    // and the first element qualifies, while caret 10000 gives 7481.
    const int64_t depuis = (int64_t)(uint32_t)(*p)->selection.left - kAvanceAccordCurseur;
    int32_t i = 0;
    // Stops at the first element from that time on, which is the next one in the staff, however
    // far after the caret it lies.
    while (i < n && (int64_t)GetTempsElement(portee, i) < depuis)
        i++;
    if (i >= n)
        return;
    // The chord is lit anew at each refresh, so the keys of the previous round are let go first.
    // This also turns the lamp off, and the refresh paints it right after this method returns.
    RelacheToutClavierVirtuel(numero, sVue.instrument);
    const uint16_t instrument = (uint16_t)sVue.instrument;
    for (; i < n; i++) {
        EltPortee e;
        GetElement(portee, i, &e);
        if (e.hauteur >= 0) {
            // Notes beyond the keys shown are passed over, but the rest of the chord is still lit.
            const int32_t touche = e.hauteur - (int32_t)sVue.premiereOctave * 12;
            if (touche >= 0 && touche < sVue.nbTouches)
                AllumeTouche((int16_t)touche, TickCount(), (int8_t)GetIndexMarqueSpeciale(portee, &e), 0,
                             instrument);
        }
        // The flag tells that the chord goes on with the next element, so the test comes after the
        // note is lit: the last note of a chord lacks the flag and must still be shown.
        if (!(e.drapeaux & kDrapeauAccord))
            break;
    }
}

void ChangeOctaves(DialogPtr d, int16_t item)
{
    Point souris;
    GetMouse(&souris);
    int16_t partie = 0;
    if (ControlHandle c = CarboniseFindControlDialog(d, souris, &partie))
        TrackControl(c, souris, nullptr);
    // Read after TrackControl has followed the drag, so this is the value the user let go of.
    const int16_t v = GetShortPotard(d, item);
    if (item == kItemClavierOctave) {
        if (v < kPremiereOctaveClavierMin || v > kPremiereOctaveClavierMax)
            return;
        // Stored before the test for an unchanged value, so a document without settings gets them
        // even when the slider ends where it was. The number of octaves has no place in the
        // document and goes only to the settings file.
        if (sDocument) {
            RetientReglagesDocument(sDocument, (uint16_t)v, sVue.instrument);
        }
        if (v == (int16_t)sVue.premiereOctave)
            return;
        sVue.premiereOctave = (uint16_t)v;
    } else {
        if (v < kNbOctavesClavierMin || v > kNbOctavesClavierMax || v == (int16_t)sVue.nbOctaves)
            return;
        sVue.nbOctaves = (uint16_t)v;
    }
    // The lit entries' indexes count from the old first key and would point at other keys after
    // the change.
    RelacheNotesClavier(&sVue);
    LibereEtDispose(d);
    RedessineItemClavier(d, kItemClavierTouches);
}

void ChoisitInstrument(DialogPtr d)
{
    SDoc *doc = sDocument;
    if (!doc || !doc->partitionCourante)
        return;
    // "All", then the instruments the staves use, the metronome's own
    // slots left out.
    PartitionHdl p = doc->partitionCourante;
    Rect ancre = RectItem(d, kItemClavierInstrument);
    ancre.right = (int16_t)(ancre.right + kElargissementMenu);
    MenuHandle menu = CreeMenuTemporaire(&ancre, kMenuInstrumentsClavier);
    if (!menu)
        return;
    // Maps menu rows to instrument numbers, since skipped instruments leave gaps. Row 1 is "All"
    // and row k is slots[k - 2]: with instruments 0, 3 and 5 listed, row 3 gives slots[1],
    // instrument 3.
    int16_t slots[kNbNotesClavier * 4];
    int16_t nb = 0, coche = 1;
    AjouteItemMenu(menu, "All", false);
    for (int16_t i = 0; i < (*p)->nbInstruments && nb < (int16_t)(sizeof slots / sizeof slots[0]); i++) {
        if (!(*p)->instruments[i].alloue || !IsInstrumentUtilise(p, i) || EstInstrumentMetronome(p, i))
            continue;
        char nom[256];
        const char *brut = GetNomInstrument(p, i);
        // The name is copied first because NettoieNomMenu alters its text, and the original
        // belongs to the score.
        snprintf(nom, sizeof nom, "%s", brut && brut[0] ? brut : "???");
        NettoieNomMenu(nom);
        AjouteItemMenu(menu, nom, false);
        slots[nb++] = i;
        if (i == sVue.instrument)
            coche = (int16_t)(nb + 1);
    }
    const int16_t choix = PopupMenuSouris(menu, coche);
    // Disposed of before the choice is tested, so a cancelled menu is freed as well.
    DisposeMenuTemporaire(menu);
    if (choix < 1 || choix > nb + 1)
        return;
    sVue.instrument = choix == 1 ? (int16_t)-1 : slots[choix - 2];
    RetientDocument(doc);
    RedessineItemClavier(d, kItemClavierInstrument);
    RelacheNotesClavier(&sVue);
}

// A press on the colour pair: custom colours go on, and the half pressed
// takes its colour from the colour grid.
void ChoisitCouleurClavier(DialogPtr d)
{
    // Set before the grid opens, so custom colours stay on even when no colour is picked.
    sVue.couleursPerso = 1;
    SetValeurItem(d, kItemClavierCouleursPerso, 1);
    RedessineItemClavier(d, kItemClavierCouleurs);
    Point souris;
    GetMouse(&souris);
    const Rect r = RectItem(d, kItemClavierCouleurs);
    uint32_t *couleur = souris.h >= (r.left + r.right) / 2 ? &sVue.couleur2 : &sVue.couleur1;
    // The grid of the standard colours, the current one framed.
    RGBColor rgb;
    CvtColorNumberToRGB(*couleur, &rgb);
    int16_t index = CvtRGBEnIndex(&rgb);
    // On false the colour is left untouched. A choice goes through the table index, so the stored
    // colour is one of the table's.
    if (SuitSourisCadreGris(kGrilleStandard256, &index)) {
        CvtIndexEnRGB(index, &rgb);
        *couleur = CvtRGBToColorNumber(&rgb) & 0xFFFFFF;
    }
}

// The first octave's slider holds the first key's MIDI note / 12; it shows
// that C's octave as the note names do, middle C (60) being C4.
void TexteOctave(ControlHandle controle, char *texte)
{
    // The caller's buffer must hold 256 characters. A value of 5 (notes 60 to 71) is shown as 4.
    snprintf(texte, 256, "%d", (int)GetControl32BitValue(controle) - 1);
}

// The keys' help says whether a click enters its note: the state of MIDI
// input in force when the pointer comes over them.
void Survol(DialogPtr, int16_t item)
{
    // This case has to be tested first, as the keys also fall in the range below. There the help
    // number is the item number less one, so the items must stay consecutive and in the order of
    // the help list.
    if (item == kItemClavierTouches && !IsEntreeMidiActive())
        AfficheAideListe(kListeAideClavier, kAideTouchesSansEntree);
    else if (item >= kItemClavierTouches && item <= kItemClavierCouleurs)
        AfficheAideListe(kListeAideClavier, (int16_t)(item - 1));
}

void Redimensionne(DialogPtr d)
{
    if (!sDescripteur)
        return;
    Point depart;
    GetMouse(&depart);
    // Each step is worked out from the rectangle and pointer at the press, not from the step
    // before, so limits and rounding do not add up during the drag.
    const Rect debut = sDescripteur->rectFenetre;
    // Screen coordinates, because the window itself may move while an edge is pulled and local
    // ones would shift with it.
    LocalToGlobal(&depart);
    Point avant = depart;
    while (Button()) {
        Point p;
        GetMouse(&p);
        LocalToGlobal(&p);
        // A still pointer would otherwise lay out and redraw the whole palette over and over.
        if (p.h == avant.h && p.v == avant.v)
            continue;
        avant = p;
        RedimensionnePaletteBords(sDescripteur, true, &debut, depart, p, 0, kLargeurMin, kHauteurMin);
        CalculeDispositionClavier(d, &sDescripteur->rectFenetre);
    }
}

} // namespace

// The live view, not a copy: a change made through it acts on the keyboard itself.
VueClavier *GetVueClavierVirtuel(void) { return &sVue; }
Boolean GetVoyantClavierVirtuel(void) { return sVoyant != 0; }
SDoc *GetDocumentClavierVirtuel(void) { return sDocument; }

void LitReglagesClavier(VueClavier *vue)
{
    // The defaults come first, so a missing, short or foreign file leaves usable settings. The
    // instrument is not in the file and stays at all until a document supplies one.
    Defauts(vue);
    FILE *f = OuvreFichierPrefs(kFichierReglagesClavier, "rb");
    if (!f)
        return;
    uint8_t o[kTailleReglagesClavier];
    const size_t lu = fread(o, 1, sizeof o, f);
    fclose(f);
    if (lu != sizeof o)
        return;
    uint16_t magic, version, octave, nb, noms, perso;
    memcpy(&magic, o, 2);
    memcpy(&version, o + 2, 2);
    // A version from 2 upward is refused whole rather than read with this layout.
    if (magic != kMagicReglagesClavier || version >= 2)
        return;
    memcpy(&octave, o + 4, 2);
    memcpy(&nb, o + 6, 2);
    memcpy(&noms, o + 8, 2);
    memcpy(&perso, o + 10, 2);
    memcpy(&vue->couleur1, o + 12, 4);
    memcpy(&vue->couleur2, o + 16, 4);
    vue->premiereOctave = octave;
    vue->nbOctaves = nb;
    vue->nomsTouches = noms ? 1 : 0;
    vue->couleursPerso = perso ? 1 : 0;
    // The octaves come from the file unchecked, and the key indexes depend on them.
    CorrigeOctavesClavier(vue);
}

Boolean EcritReglagesClavier(const VueClavier *vue)
{
    const char *dossier = GetDossierReglages();
    if (!vue || !dossier)
        return false;
    char chemin[1024];
    // A path cut short by the buffer would name another file, so nothing is written.
    if ((size_t)snprintf(chemin, sizeof chemin, "%s%s", dossier, kFichierReglagesClavier) >= sizeof chemin)
        return false;
    uint8_t o[kTailleReglagesClavier];
    // The six words fill bytes 0 to 11 and the colours 12 to 19, in the order LitReglagesClavier
    // reads them and in the machine's own byte order.
    const uint16_t mots[6] = {kMagicReglagesClavier, kVersionReglagesClavier, vue->premiereOctave, vue->nbOctaves,
                              vue->nomsTouches, vue->couleursPerso};
    memcpy(o, mots, sizeof mots);
    memcpy(o + 12, &vue->couleur1, 4);
    memcpy(o + 16, &vue->couleur2, 4);
    EcritureSure ecriture;
    FILE *f = OuvreEcritureSure(&ecriture, chemin);
    // The finishing call runs only if the file was opened, and it is told whether all the bytes
    // went out.
    return f && TermineEcritureSure(&ecriture, fwrite(o, 1, sizeof o, f) == sizeof o);
}

void InitPaletteClavier(DialogPtr d)
{
    RelacheNotesClavier(&sVue);
    LibereRegionsClavier(&sVue);
    VideTable();
    // Must precede the controls below, which take their first values from it.
    LitReglagesClavier(&sVue);
    // Forgetting the document makes the next refresh adopt the current one with its own octave and
    // instrument.
    sDocument = nullptr;
    sVoyant = 0;
    sVoyantARedessiner = 1;
    if (!d)
        return;
    if (ControlHandle c = InstallePotardFormat(d, kItemClavierOctave, sVue.premiereOctave, kPotardOctave,
                                               TexteOctave))
        ShowControl(c);
    InstallePotard(d, kItemClavierNbOctaves, sVue.nbOctaves, kPotardNbOctaves);
    DefAfficheItem(d, kItemClavierTouches, (ControlUserItemProcPtr)DessineClavierVirtuel);
    DefAfficheItem(d, kItemClavierInstrument, (ControlUserItemProcPtr)DessineBoutonInstrumentClavier);
    DefAfficheItem(d, kItemClavierCouleurs, (ControlUserItemProcPtr)DessineCouleursClavier);
    SetValeurItem(d, kItemClavierNomsTouches, sVue.nomsTouches);
    SetValeurItem(d, kItemClavierCouleursPerso, sVue.couleursPerso);
    // The release order pairs with the acquire in the callbacks: a thread that sees the gate open
    // also sees the emptied table and the settings read above.
    __atomic_store_n(&sOuverte, 1, __ATOMIC_RELEASE);
    if (sDescripteur) {
        // An empty rectangle means no stored place: the window goes to (200, 200), and its content
        // rectangle, moved by the same amount, becomes the stored one.
        if (EmptyRect(&sDescripteur->rectFenetre)) {
            WindowPtr w = GetDialogWindow(d);
            _MoveWindow(w, 200, 200, false);
            Rect r = RectItem(d, kItemClavierTouches);
            (void)r;
            GrafPtr port = (GrafPtr)w;
            Rect contenu = port->portRect;
            _OffsetRect(&contenu, 200, 200);
            sDescripteur->rectFenetre = contenu;
        }
        CalculeDispositionClavier(d, &sDescripteur->rectFenetre);
    }
}

void SauveClavierVirtuel(DialogPtr)
{
    // Closed first, so that callbacks arriving from now on turn back before the regions go.
    __atomic_store_n(&sOuverte, 0, __ATOMIC_RELEASE);
    EcritReglagesClavier(&sVue);
    LibereRegionsClavier(&sVue);
    sDocument = nullptr;
}

void CalculeDispositionClavier(DialogPtr d, const Rect *rect)
{
    if (!d)
        return;
    Rect cadre;
    // The rectangle given wins, then the stored one, then the window's own size.
    if (rect) {
        cadre = *rect;
    } else if (sDescripteur && !EmptyRect(&sDescripteur->rectFenetre)) {
        cadre = sDescripteur->rectFenetre;
    } else {
        cadre = ((GrafPtr)GetDialogWindow(d))->portRect;
    }
    const int16_t largeurDemandee = (int16_t)(cadre.right - cadre.left);
    int16_t largeur = largeurDemandee < kLargeurMin ? (int16_t)kLargeurMin : largeurDemandee;
    int16_t hauteur = (int16_t)(cadre.bottom - cadre.top);
    // The height is held between 70 and 180, which leaves the keys 25 to 135 pixels; the width has
    // only a lower limit.
    hauteur = hauteur < kHauteurMin ? (int16_t)kHauteurMin : hauteur > kHauteurMax ? (int16_t)kHauteurMax : hauteur;
    const int16_t marge = EstItemVisible(d, kItemBarrePalette) ? 10 : 0;

    const Rect touches = {kHautClavier, marge, hauteur, (int16_t)(largeur - marge)};
    SetRectItem(d, kItemClavierTouches, &touches);
    // The regions are shapes inside the key rectangle, so a new rectangle makes the old ones
    // useless.
    LibereRegionsClavier(&sVue);
    CalculeRegionsClavier(&touches, OctaveClavier, &sVue);

    DeplaceItem(d, kItemClavierOctave, (int16_t)(touches.left + 8), 0);
    Rect r4 = RectItem(d, kItemClavierNbOctaves);
    DeplaceItem(d, kItemClavierNbOctaves,
                (int16_t)((touches.right - touches.left) / 2 - (r4.right - r4.left) / 2), 0);
    // Read again because the item has just moved, and the items to its right are placed from its
    // new edge.
    r4 = RectItem(d, kItemClavierNbOctaves);
    int16_t gaucheBouton;
    // Below 500 pixels the name and colour items are hidden, and the instrument button takes their
    // room next to the octave count.
    if (largeurDemandee < kLargeurTousItems) {
        MontreListeItems(d, 0, kItemClavierNomsTouches, kItemClavierCouleurs + 1);
        gaucheBouton = (int16_t)(r4.right + 8);
    } else {
        MontreListeItems(d, 1, kItemClavierNomsTouches, kItemClavierCouleurs + 1);
        DeplaceItem(d, kItemClavierNomsTouches, (int16_t)(r4.right + 16), (int16_t)(r4.top + 4));
        DeplaceItem(d, kItemClavierCouleursPerso, (int16_t)(r4.right + 16), (int16_t)(r4.top + 24));
        DeplaceItem(d, kItemClavierCouleurs, (int16_t)(r4.right + 36), (int16_t)(r4.top + 24));
        gaucheBouton = (int16_t)(RectItem(d, kItemClavierNomsTouches).right + 8);
    }
    const Rect bouton = {14, gaucheBouton, 30, (int16_t)(touches.right - 8)};
    SetRectItem(d, kItemClavierInstrument, &bouton);

    WindowPtr w = GetDialogWindow(d);
    SizeWindow(w, largeur, hauteur, false);
    _MoveWindow(w, cadre.left, cadre.top, false);
    if (sDescripteur) {
        // Stores the size after the limits were applied, so the next layout without a rectangle
        // starts from what is on screen.
        sDescripteur->rectFenetre =
            Rect{cadre.top, cadre.left, (int16_t)(cadre.top + hauteur), (int16_t)(cadre.left + largeur)};
        GrafPtr avant = nullptr;
        GetPort(&avant);
        SetPortPalette(sDescripteur);
        if (GrafPtr port = GetPortPalette(sDescripteur))
            EffaceRectFondPalette(sDescripteur, &port->portRect);
        _SetPort(avant);
    }
    if (marge)
        TailleItem(d, kItemBarrePalette, largeur, 10);
    sVoyantARedessiner = 1;
    DrawDialog(d);
}

void RafraichitClavierVirtuel(DialogPtr d)
{
    GrafPtr avant = nullptr;
    GetPort(&avant);
    if (d && sDescripteur)
        SetPortPalette(sDescripteur);
    const Boolean joue = GetDocumentJoue() != nullptr;
    // With nothing playing, the time is the very value that marks an unfinished note, so even a
    // note never released lets go once it reaches the held state.
    const int32_t maintenant = joue ? GetTempsLectureSuivi() : kFinTenueClavier;
    const Rect touches = RectItem(d, kItemClavierTouches);
    if (!sVue.regions && d)
        CalculeRegionsClavier(&touches, OctaveClavier, &sVue);
    // Before the table is walked, so that a change of document has let the old notes go when their
    // states are read.
    SuitDocument(d);
    const uint32_t tick = TickCount();
    for (NoteClavier &n : sVue.notes) {
        const int16_t touche = __atomic_load_n(&n.touche, __ATOMIC_ACQUIRE);
        // Leaves out entries still being filled, whose key is negative, keys beyond those shown,
        // and notes whose start playback has not reached.
        if (touche < 0 || touche >= sVue.nbTouches || n.debut > maintenant)
            continue;
        switch (n.etat) {
        case kEtatNoteNouvelle:
            // A key struck again drops its older entries, so that one key is not drawn by two
            // notes in different states. The exchange frees an entry only if it still holds this
            // key.
            for (NoteClavier &autre : sVue.notes)
                if (&autre != &n && autre.touche == touche && autre.etat != kEtatNoteNouvelle) {
                    int16_t attendue = touche;
                    __atomic_compare_exchange_n(&autre.touche, &attendue, (int16_t)kToucheLibre, false,
                                                __ATOMIC_RELEASE, __ATOMIC_RELAXED);
                }
            n.etat = kEtatNoteAppui;
            n.debutFondu = tick;
            // The press lasts until the next refresh, which starts the longer fade of the held
            // state. However early its end was set, a note thus shows its press before it can let
            // go.
            n.dureeFondu = 1;
            break;
        case kEtatNoteAppui:
            n.etat = kEtatNoteTenue;
            n.debutFondu = tick;
            n.dureeFondu = kFonduTicks;
            break;
        case kEtatNoteTenue:
            // The end follows playback time, the automatic release follows the tick clock; a
            // relacheAuto of 0 means none.
            if (n.fin <= maintenant || (n.relacheAuto && tick > n.relacheAuto)) {
                n.etat = kEtatNoteRelache;
                n.debutFondu = tick;
                n.dureeFondu = kFonduTicks;
            }
            break;
        default:
            // A fade begun at tick 1000 with a length of 30 ends at the first refresh from tick
            // 1031 on. New state with start -1 then marks the entry as finished; it is drawn once
            // more before it is freed.
            if (tick > n.debutFondu + n.dureeFondu) {
                n.etat = kEtatNoteNouvelle;
                n.debut = -1;
            }
            break;
        }
        if (d)
            DessineEntree(d, n);
        if (n.etat == kEtatNoteNouvelle && n.debut == -1) {
            // After the drawing, since another thread may claim and overwrite the entry as soon as
            // the key reads free.
            __atomic_store_n(&n.touche, (int16_t)kToucheLibre, __ATOMIC_RELEASE);
            const int32_t indice = (int32_t)(&n - sVue.notes);
            // The hint only moves down here, which keeps the used entries at the low end of the
            // table.
            if (indice < __atomic_load_n(&sDepartRecherche, __ATOMIC_RELAXED))
                __atomic_store_n(&sDepartRecherche, indice, __ATOMIC_RELAXED);
        }
    }
    // After the walk, so the chord's entries take their first step at the next refresh.
    AccordAuCurseur();
    if (sVoyantARedessiner && d) {
        // Cleared before the lamp is drawn: a request that comes in meanwhile sets it again and is
        // served next time.
        sVoyantARedessiner = 0;
        const Rect voyant = {(int16_t)(touches.top - 10), (int16_t)(touches.right - 10), (int16_t)(touches.top - 2),
                             (int16_t)(touches.right - 2)};
        DessineVoyantClavier(&voyant, sVoyant != 0);
    }
    ForeColor(kTeloBlackColor);
    _SetPort(avant);
}

void ClicPaletteClavier(DialogPtr d, int16_t item)
{
    if (!d)
        return;
    switch (item) {
    case kItemClavierTouches:
        Clavier(d);
        break;
    case kItemClavierOctave:
    case kItemClavierNbOctaves:
        ChangeOctaves(d, item);
        break;
    case kItemClavierInstrument:
        ChoisitInstrument(d);
        break;
    case kItemClavierNomsTouches:
        sVue.nomsTouches = sVue.nomsTouches ? 0 : 1;
        SetValeurItem(d, item, sVue.nomsTouches);
        // The names and the regions are computed together, so a change of names needs a new
        // layout.
        LibereEtDispose(d);
        RedessineItemClavier(d, kItemClavierTouches);
        break;
    case kItemClavierCouleurs:
        ChoisitCouleurClavier(d);
        [[fallthrough]];
    case kItemClavierCouleursPerso:
        // Reached from both items: a press on the colours leaves custom colours on, a press on the
        // check box flips them.
        sVue.couleursPerso = item == kItemClavierCouleurs ? 1 : (sVue.couleursPerso ? 0 : 1);
        SetValeurItem(d, kItemClavierCouleursPerso, sVue.couleursPerso);
        LibereEtDispose(d);
        RedessineItemClavier(d, kItemClavierTouches);
        RedessineItemClavier(d, kItemClavierCouleurs);
        break;
    case kItemCaseTaille:
        Redimensionne(d);
        break;
    default:
        // A press on any other part of the palette drags it.
        DeplacePalette(sDescripteur);
        break;
    }
}

void EnregistrePaletteClavier(void)
{
    Defauts(&sVue);
    // The free mark is not what cleared memory holds, so the table must be set up before anything
    // can scan it.
    VideTable();
    sDescripteur = EnregistrePalette(kPaletteClavier, "Clavier", 0, 0, 1, 0, 0, InitPaletteClavier,
                                     RafraichitClavierVirtuel, SauveClavierVirtuel, nullptr, ClicPaletteClavier, Survol,
                                     nullptr, nullptr, nullptr, nullptr);
}

// Does no drawing, as playback may call it outside the main thread: it claims an entry and the
// refresh shows it. A flash is given the present tick as its release time, so it lets go at the
// first refresh after that tick that finds it held.
void SetNoteOnClavierVirtuel(int16_t instrument, int16_t, int16_t, int16_t note, int16_t velocite, int16_t marque,
                             uint32_t couleur, int16_t flash)
{
    (void)velocite;
    if (sSuspendu)
        return;
    // The secondary keyboard display of this system shows nothing.
    if (!__atomic_load_n(&sOuverte, __ATOMIC_ACQUIRE) || !InstrumentAccepte(instrument))
        return;
    const int32_t touche = note - (int32_t)sVue.premiereOctave * 12;
    // A note outside the keys shown is dropped here and does not appear later if the octaves
    // change.
    if (touche < 0 || touche >= sVue.nbTouches)
        return;
    AllumeTouche((int16_t)touche, flash ? TickCount() : 0, (int8_t)marque, couleur, (uint16_t)instrument);
}

void RelacheNoteClavierVirtuel(int16_t instrument, int16_t, int16_t, int16_t note, Boolean maintenant)
{
    if (sSuspendu || !__atomic_load_n(&sOuverte, __ATOMIC_ACQUIRE) || !InstrumentAccepte(instrument))
        return;
    const int32_t touche = note - (int32_t)sVue.premiereOctave * 12;
    const int32_t fin = Horloge();
    const int32_t nb = FinEntrees();
    for (int32_t i = 0; i < nb; i++) {
        NoteClavier &n = sVue.notes[i];
        if (__atomic_load_n(&n.touche, __ATOMIC_ACQUIRE) != touche)
            continue;
        // An immediate release sets the state itself. The ordinary one only records the end, and
        // the refresh lets the key go when playback time gets there.
        if (maintenant) {
            n.etat = kEtatNoteRelache;
            n.fin = fin;
        } else if (n.fin == kFinTenueClavier) {
            n.fin = fin;
        }
    }
}

// Changes only the lamp; the lit keys stay as they are.
void DemandeRazClavierVirtuel(int16_t instrument, int16_t, int16_t allume)
{
    if (sSuspendu || !__atomic_load_n(&sOuverte, __ATOMIC_ACQUIRE) || !Affiche(instrument))
        return;
    sVoyant = allume ? 1 : 0;
    sVoyantARedessiner = 1;
}

void RelacheToutClavierVirtuel(int16_t, int16_t instrument)
{
    // The keys are let go only when the palette is open and the instrument matches, but the lamp
    // is turned off in either case.
    if (__atomic_load_n(&sOuverte, __ATOMIC_ACQUIRE) && Affiche(instrument))
        RelacheNotesClavier(&sVue);
    sVoyant = 0;
    sVoyantARedessiner = 1;
}

void SuspendClavierVirtuel(void) { sSuspendu = 1; }
void ReprendClavierVirtuel(void) { sSuspendu = 0; }

void RecalculeClavierVirtuel(void)
{
    if (!sOuverte || !sDescripteur || !sDescripteur->dialogue)
        return;
    LibereEtDispose(sDescripteur->dialogue);
}

void AnnuleNoteClavierEnAttente(void)
{
    // Without a sounding key this does nothing, so it may be called more than once.
    if (sNoteSouris < 0)
        return;
    ArreteAuditionNote(1);
    RelacheNoteClavier(sNoteSouris);
    sNoteSouris = -1;
}

void OublieDocumentClavierVirtuel(SDoc *doc)
{
    // Once cleared, the next refresh looks for another document to follow.
    if (doc && doc == sDocument)
        sDocument = nullptr;
}

// The keyboard hears the notes playback sounds from before main runs, so
// that no playing ever starts without it.
static const ObservateurNotesJouees kObservateurClavier = {SetNoteOnClavierVirtuel, RelacheNoteClavierVirtuel,
                                                           DemandeRazClavierVirtuel, RelacheToutClavierVirtuel};
// The comma expression runs the installation while statics are set up; the constant exists only
// for that. Notes that arrive before the palette opens are turned away by sOuverte.
[[maybe_unused]] static const bool sClavierInstalle = (InstalleObservateurNotesJouees(&kObservateurClavier), true);
