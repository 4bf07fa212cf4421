// The instrument dialog (see the header).
#include "SSELINST.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreAudition.h"
#include "BrEEditeFx.h"
#include "BreDialogue.h"
#include "BreDemandes.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BreProtection.h"
#include "BreProtectionDialogue.h"
#include "BreMenus.h"
#include "MouseKeys.h"
#include "BrePlayKit.h"
#include "BreRessources.h"
#include "BreRotatif.h"
#include "TranspositionAttente.h"
#include "CompatAccessors.h"
#include "DialogueParametresSon.h"
#include "PresetsFx.h"
#include "Portees.h"
#include "Preferences.h"
#include "SASSINST.h"
#include "SIMAGES.h"
#include "ImportInstruments.h"
#include "KitsPercussion.h"
#include "ListeSonsBase.h"
#include "SINSTRUM.h"
#include "SingleByteText.h"
#include "SCVTDGIT.h"
#include "SSELDGIT.h"
#include "SSELDGITVue.h"
#include "SSELINSTSons.h"
#include "TemplatesSon.h"
#include "TypesPortees.h"

#include <cstdio>
#include <cstring>

namespace {

enum {
    // Cast to int16_t this is -1, a value that none of the sixteen channels, 0 to 15, can equal.
    kCanalLibre = 0xFFFF,
    kNbCanaux = 16,
    kCanalBatterieDefaut = 9,
    kUndoMasqueInstruments = 8,
    kUndoActionInstrument = 78,
    kMenuPortsMidi = 310,
    kMenuSorties = 311,
    kElargissementMenu = 32,
    kCodeErreurSansPortee = 3,
    // Same number as kMenuPortsMidi: both menus are temporary, and each is disposed of before its
    // function goes on, so the two do not exist together.
    kMenuInstrumentsDialogue = 310,
    kElargissementMenuInstruments = 96,
    kListeMenuInstruments = 1034,
    kChoixNouveau = 1,
    kChoixSupprime = 2,
    kChoixImporte = 3,
    // Rows 1 to 3 are the commands and row 4 the separator, so the slots start at 5. A command
    // added to the menu moves this value and the position of the separator with it.
    kPremierChoixSlot = 5,
    kChaineInviteNom = 46,
    kChaineSansNom = 60,
    kChaineNomPris = 145,
    kChaineNomVide = 287,
    kChaineGardeModifications = 208,
    kChaineCreeInstrument = 210,
    kChaineQuitteSamplesPropres = 209,
    kCoucheHorsJeu = 0xFF, // a velocity layer no note plays
    // Counted in characters; the buffers that receive a name are four times as long plus one,
    // since a UTF-8 character takes up to four bytes.
    kLongueurNomDemande = 80,
    // Roles of generated staves the dialog edits through a copy.
    kRoleRythmes = 1,
    kRoleLie = 2,
    kRoleGenereCinq = 5
};

// Passed to ErreurFichier with an error code to tell where the error arose.
const char kSourceErreur[] = "SSELINST";
// The name a new score gives its first slot: no name of its own yet.
const char kNomSlotNouvellePartition[] = "...";

// What the dialog's functions share. The page is read into travail, travail is copied into the
// slot the staff names so that the score follows the edit, and initial keeps the slot as it was
// when last loaded, for Cancel and for a refusal to keep changes. Each of the two copies has its
// own resources and is freed apart from the other.
struct EtatDialogue {
    Instrument travail;
    Instrument initial;
    // True while initial holds a copy; it guards both restoring it and freeing it, so neither
    // happens on an empty record.
    Boolean initialValide;
    SDoc *doc;
    PartitionHdl partition;
    PorteeHdl portee;
    PorteeHdl copie; // the staff made to stand for a generated one, or null
    ContexteDialogue contexte;
    DialogPtr dialogue;
    int16_t page;
    // Concerns the slot being edited and is cleared when another one is loaded; slotChange below
    // stays set until the dialog ends.
    Boolean modifie;
    Boolean slotChange; // the staff took another slot, or slots came or went
    Boolean annulable;
    Boolean termine; // OK is reading the page for the last time
    Rect rect; // content, global; empty until the first closing
};

// A single state, hence a single dialog at a time: DialogueChoixInstrument refuses to start while
// dialogue is set.
EtatDialogue gEtat;

// The order is that of the rows in the output menu, and the 0 ends the loop that builds them.
const OSType kSortiesProposees[] = {kSortieObsn, kSortieMidi, 0};

// The slot is found again from the staff's index at each call, so a change of indexInstrument is
// enough to redirect what is applied. The result points into the score's array: fetch it again
// after a call that may change that array rather than keep it.
Instrument *SlotEdite(void)
{
    if (!gEtat.partition || !gEtat.portee)
        return nullptr;
    // An index of -1, which the staff holds while a deletion is being checked, gives null here
    // like one past the end.
    const int16_t i = (*gEtat.portee)->indexInstrument;
    if (i < 0 || i >= (*gEtat.partition)->nbInstruments || !(*gEtat.partition)->instruments)
        return nullptr;
    return &(*gEtat.partition)->instruments[i];
}

Boolean EstSortieMidi(OSType sortie) { return sortie == kSortieMidi; }

int16_t CanalBatterie(void)
{
    // The preference counts channels from 1, the slots from 0: 10 gives 9. Below 1 it names no
    // channel and the default applies.
    const int16_t p = GetCanalMidiBatterie();
    return p < 1 ? (int16_t)kCanalBatterieDefaut : (int16_t)(p - 1);
}

// Whether an allocated slot other than the edited one plays on channel c.
Boolean CanalPris(int16_t c)
{
    PartitionHdl p = gEtat.partition;
    if (!p || !(*p)->instruments)
        return false;
    // The edited slot is left out so that its own channel counts as free; with no staff, -1 leaves
    // nothing out.
    const int16_t edite = gEtat.portee ? (*gEtat.portee)->indexInstrument : -1;
    for (int16_t i = 0; i < (*p)->nbInstruments; i++) {
        const Instrument *s = &(*p)->instruments[i];
        if (i != edite && s->alloue && s->canalMidi == c)
            return true;
    }
    return false;
}

// The next channel after `depart` that no other instrument uses, circular
// over 0 to 15 and never the percussion channel; 0 when none is free.
int16_t CanalLibreSuivant(int16_t depart)
{
    const int16_t batterie = CanalBatterie();
    for (int16_t k = 1; k <= kNbCanaux; k++) {
        // The second addition and modulo keep the result in 0 to 15 for a negative start: from -5,
        // k = 1 gives -4, then 12. From 15, k = 1 wraps to 0. The last turn, k = 16, comes back to
        // the start itself.
        const int16_t c = (int16_t)(((depart + k) % kNbCanaux + kNbCanaux) % kNbCanaux);
        if (c != batterie && !CanalPris(c))
            return c;
    }
    return 0;
}

// Percussion on: the standard drum kit on the percussion channel; off: the
// lowest channel no other instrument uses (0 when all are), sound 0.
void AssigneCanalInstrument(Instrument *instrument)
{
    if (instrument->batterie) {
        instrument->numeroSon = kSonPercussionDialogue;
        instrument->canalMidi = CanalBatterie();
        return;
    }
    // Set before the search, so they stand when the loop below finds no free channel.
    instrument->numeroSon = 0;
    instrument->canalMidi = 0;
    const int16_t batterie = CanalBatterie();
    for (int16_t c = 0; c < kNbCanaux; c++)
        if (c != batterie && !CanalPris(c)) {
            instrument->canalMidi = c;
            return;
        }
}

// The shared-instrument warning, when the preference asks for it (off
// until the user turns it on: a new piano score's two staves share theirs).
void AvertitInstrumentPartage(PartitionHdl partition, int16_t index)
{
    // The count includes the edited staff itself, so sharing begins at 2. The preference is tested
    // first, which spares the count when the warning is off.
    if (Prefs.IsWarningInstrumentUsedTwice && CompteUtilisationsInstrument(partition, index) > 1)
        AvertissementStrFenetre(kChaineInstrumentPartage);
}

void RetitreDialogue(void)
{
    if (!gEtat.dialogue || !gEtat.portee)
        return;
    char titre[512];
    snprintf(titre, sizeof titre, "%s%s%s", GetChaineApp(kChaineTitreInstrument), (*gEtat.portee)->nom,
             gEtat.modifie ? " \xE2\x9C\x93" : "");
    // The whole title, set afresh: the staff's name once, the mark of a
    // change after it (not appended to the title already shown).
    CarboniseSetDialogTitle(gEtat.dialogue, titre);
}

void MontreRotatifsEffets(DialogPtr d, OSType sortie)
{
    // For the other outputs the two knobs are hidden, and LitDialogueInstrument skips hidden
    // knobs, so the reverb and chorus values stay in the instrument unchanged.
    const Boolean montre = sortie == kSortieMidi || sortie == kSortieQuic;
    MontreItem(d, kItemInstrReverb, montre);
    MontreItem(d, kItemInstrChorus, montre);
}

void TitreSortie(DialogPtr d)
{
    char nom[64];
    GetNomSortieSon(nom, gEtat.travail.sortie, gEtat.travail.port);
    SetTexteItem(d, kItemInstrSortie, nom);
}

void TitrePort(DialogPtr d, int16_t item)
{
    char texte[16];
    // The port is stored from 0 and shown from 1.
    snprintf(texte, sizeof texte, "%d", (int)gEtat.travail.port + 1);
    SetTexteItem(d, item, texte);
}

// An edition of the working copy's samples ends first: its edit table must
// never become the samples of the copy that takes the working copy's place.
void LibereRessourcesTravail(void)
{
    if (GetEtatEditionSamples()->ensemble == &gEtat.travail) {
        // The edition has to end before the instrument is freed, because ending it builds the
        // samples into the working copy. The null dialog means that no page is passed along for
        // it.
        FermePageSamples(gEtat.dialogue, gEtat.doc);
        FinEditionSamples(nullptr, &gEtat.travail);
    }
    LibereInstrument(&gEtat.travail);
}

// The sound of a sound-base instrument as the base holds it.
void ChargeSonTravail(void)
{
    // A percussion instrument and one with its own samples keep the sound they were copied with.
    if (gEtat.travail.sonBase && !gEtat.travail.batterie)
        ChargeTemplateSon(gEtat.travail.numeroSon, &gEtat.travail);
}

Boolean CopieSlot(Instrument *vers)
{
    Instrument *slot = SlotEdite();
    if (!slot)
        return false;
    // The target is wiped without being freed, so resources it still holds would be lost: free an
    // existing copy first, as RechargeCopies does.
    memset(vers, 0, sizeof *vers);
    if (!CopieInstrument(slot, vers, 0))
        return false;
    return true;
}

void PoseInstrumentInitial(void)
{
    // Goes through AppliqueInstrumentEdite rather than copying straight into the slot, so staves
    // being played are stopped and prepared again. The initial copy stays valid afterwards; its
    // release is a separate step.
    if (gEtat.initialValide && gEtat.portee)
        AppliqueInstrumentEdite(&gEtat.initial);
}

void LibereInitial(void)
{
    // The flag makes a second call harmless: several paths free the copy before the end of the
    // dialog does it again.
    if (!gEtat.initialValide)
        return;
    LibereInstrument(&gEtat.initial);
    gEtat.initialValide = false;
}

// The MIDI port pop-up under an item: "Midi 1" to "Midi 3".
void MenuPortMidi(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    r.right = (int16_t)(r.right + kElargissementMenu);
    MenuHandle menu = CreeMenuTemporaire(&r, kMenuPortsMidi);
    if (!menu)
        return;
    for (int16_t p = 1; p <= 3; p++) {
        char texte[16];
        snprintf(texte, sizeof texte, "Midi %d", (int)p);
        InsereItemMenuUTF(menu, texte, (int16_t)(p - 1));
    }
    // Menu rows count from 1, so port 0 marks row 1. A result outside 1 to 3 leaves the port as it
    // was.
    const int16_t choix = PopupMenuSouris(menu, (int16_t)(gEtat.travail.port + 1));
    DisposeMenuTemporaire(menu);
    if (choix >= 1 && choix <= 3) {
        gEtat.travail.port = choix - 1;
        TitrePort(d, item);
    }
}

// The output pop-up under item 7: one row per proposed kind, the working
// kind marked; the kind chosen, or 0.
OSType MenuSortiesSon(DialogPtr d)
{
    Rect r;
    GetRectItem(d, kItemInstrSortie, &r);
    r.right = (int16_t)(r.right + kElargissementMenu);
    MenuHandle menu = CreeMenuTemporaire(&r, kMenuSorties);
    if (!menu)
        return 0;
    int16_t n = 0, coche = 0;
    for (const OSType *k = kSortiesProposees; *k; k++) {
        char nom[64];
        GetNomSortieSon(nom, *k, -1);
        InsereItemMenuUTF(menu, nom, n);
        n++;
        // Tested after n has grown, so coche is the row counted from 1. With kSortieMidi as the
        // working output it is 2; an output absent from the table leaves 0, no row marked.
        if (*k == gEtat.travail.sortie)
            coche = n;
    }
    const int16_t choix = PopupMenuSouris(menu, coche);
    DisposeMenuTemporaire(menu);
    // Row 1 is entry 0 of the table; a menu left without a choice gives 0, which the caller takes
    // as no change.
    return choix >= 1 && choix <= n ? kSortiesProposees[choix - 1] : 0;
}

void InstalleRotatifs(DialogPtr d)
{
    // The knobs are created with their values and the range 0 to 127; whether each one is active
    // is set later by AfficheReglagesInstrument. They must exist before the page is first
    // refreshed or read.
    const Instrument &t = gEtat.travail;
    CreeRotatif(d, kItemInstrVolume, (int16_t)t.volume, "Volume", 0, 127, true, false, "", "");
    CreeRotatif(d, kItemInstrPan, (int16_t)t.pan, "Pan", 0, 127, true, false, "", "");
    CreeRotatif(d, kItemInstrReverb, (int16_t)t.reverb, "Reverb", 0, 127, true, false, "", "");
    CreeRotatif(d, kItemInstrChorus, (int16_t)t.chorus, "Chorus", 0, 127, true, false, "", "");
}

void FermePage(DialogPtr d)
{
    if (!d)
        return;
    // Nothing is closed here: the window's place and size are noted so that the next page opens
    // there. The call must therefore come before FermeDialogue.
    CarboniseGetWindowContRect(GetDialogWindow(d), &gEtat.rect);
}

// Whether the edited staff is still a staff of the score.
Boolean PorteePresente(void)
{
    // The staff's handle is compared with those of the score and never followed, since the staff
    // it designates may no longer exist.
    if (!gEtat.portee || !gEtat.partition)
        return false;
    for (int16_t i = 0; i < (*gEtat.partition)->nbPortees; i++)
        if ((*gEtat.partition)->portees[i] == gEtat.portee)
            return true;
    return false;
}

void TraitePage2001(int16_t item)
{
    // Handles the items found on the MIDI page alone. The checkbox is toggled on screen first and
    // reaches the working copy through the reading at the end.
    DialogPtr d = gEtat.dialogue;
    if (item == kItemInstrSelectionBanque)
        InverseCaseItem(d, kItemInstrSelectionBanque);
    else if (item == kItemInstrPortMidi)
        MenuPortMidi(d, kItemInstrPortMidi);
    else
        return;
    // This reading also copies the working instrument into the slot, so a new port or bank setting
    // takes effect at once.
    LitDialogueInstrument(&gEtat.contexte, &gEtat.travail);
}

// Leaves the sample-set page: its preview and undo copy go, and an edition
// still under way is built into the working instrument.
void FermePageSamplesDialogue(DialogPtr d)
{
    // Does nothing on the other pages, so it can be called before any change of page or closing
    // without a test.
    if (gEtat.page != kPageInstrumentSamples)
        return;
    FermePageSamples(d, gEtat.doc);
    if (GetEtatEditionSamples()->ensemble == &gEtat.travail)
        FinEditionSamples(nullptr, &gEtat.travail);
}

// Begins the edition of the working instrument's samples again after a
// reading ended it, on the same sample and layer.
Boolean RepriseEditionSamples(DialogPtr d, Instrument *instrument)
{
    EtatEditionSamples *e = GetEtatEditionSamples();
    // The sample and layer are noted before DebutEditionSamples starts a new edition, which has a
    // current sample of its own.
    const int16_t courant = e->courant;
    const uint16_t couche = e->couche;
    if (!DebutEditionSamples(d, instrument))
        return false;
    // The earlier sample may have gone in the reading; its place and layer are taken back
    // together, or the new edition's choice stands.
    if (EchantillonEdition(courant)) {
        e->courant = courant;
        e->couche = couche;
    }
    ChargeSampleCourant(d);
    RedessineVueSample(d);
    return true;
}

void Ferme(void)
{
    // Order matters: the sample edition ends while its window exists, the working copy is freed
    // once no edition refers to it, and the window's rectangle is noted before the window closes.
    // Clearing dialogue then makes the public getters answer null or 0.
    FermePageSamplesDialogue(gEtat.dialogue);
    OublieListesSons();
    LibereRessourcesTravail();
    if (gEtat.dialogue) {
        FermePage(gEtat.dialogue);
        FermeDialogue(&gEtat.contexte);
        gEtat.dialogue = nullptr;
    }
    gEtat.page = 0;
}


// ---- Instrument slots ----

// A name as the slots hold it (Mac Roman) from UTF-8, and back; characters
// Mac Roman lacks become "?".
void VersMacRoman(const char *utf8, char *sortie, size_t taille)
{
    size_t o = 0;
    const unsigned char *s = (const unsigned char *)utf8;
    // One byte is kept for the terminator; a name too long for the output is cut. The size must be
    // at least 1.
    while (*s && o + 1 < taille) {
        uint32_t c = *s++;
        int suite = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // The shift keeps the data bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. For C3 A9, C3 gives 3, then (3 << 6) | 0x29 = 0xE9, the letter e with
        // an acute accent.
        if (suite)
            c &= (uint32_t)(0x3F >> suite);
        // Stops at the first byte that is not a continuation, the terminator included, so a
        // truncated sequence cannot lead past the end of the text.
        for (; suite > 0 && (*s & 0xC0) == 0x80; suite--)
            c = (c << 6) | (*s++ & 0x3F);
        const int32_t m = c < 0x80 ? (int32_t)c : c <= 0xFFFF ? UnicodeCharToMacRoman((int32_t)c) : -1;
        sortie[o++] = m > 0 ? (char)m : '?';
    }
    sortie[o] = 0;
}

void VersUTF8(const char *macRoman, char *sortie, size_t taille)
{
    size_t o = 0;
    // A Mac Roman character takes at most three bytes in UTF-8; the test leaves room for these and
    // the terminator, so a character is never cut in two.
    for (const unsigned char *s = (const unsigned char *)macRoman; *s && o + 4 < taille; s++) {
        const uint32_t c = (uint32_t)MacRomanCharToUnicode(*s);
        if (c < 0x80) {
            sortie[o++] = (char)c;
        } else if (c < 0x800) {
            // Two bytes, for instance 0xE9: 0xC0 | 3 gives C3 and 0x80 | 0x29 gives A9.
            sortie[o++] = (char)(0xC0 | (c >> 6));
            sortie[o++] = (char)(0x80 | (c & 0x3F));
        } else {
            sortie[o++] = (char)(0xE0 | (c >> 12));
            sortie[o++] = (char)(0x80 | ((c >> 6) & 0x3F));
            sortie[o++] = (char)(0x80 | (c & 0x3F));
        }
    }
    sortie[o] = 0;
}

// When the dialog changed the slot: the user keeps the changes, or the
// slot takes back its state from the opening. The initial copy goes.
void DecideModifications(void)
{
    // Call this while the staff still names the slot that was edited: the restoration writes into
    // whichever slot indexInstrument designates. The working copy keeps the edited values whatever
    // the answer. Nothing is asked when nothing changed.
    if (gEtat.modifie && !AlerteQuestionStr(kChaineGardeModifications))
        PoseInstrumentInitial();
    LibereInitial();
}

// Both copies taken again from the staff's slot, the mark of a change
// cleared.
void RechargeCopies(void)
{
    // Both copies are freed first because CopieSlot overwrites its target.
    LibereRessourcesTravail();
    LibereInitial();
    if (CopieSlot(&gEtat.travail)) {
        // The base's sound goes into the working copy alone; the initial copy stays exactly what
        // the slot held.
        ChargeSonTravail();
        gEtat.initialValide = CopieSlot(&gEtat.initial);
    }
    gEtat.modifie = false;
    RetitreDialogue();
}


// ---- Vibrato, tremolo and effect (items 19 to 21) ----

enum {
    kTitreVibrato = 1, // entries of the sound parameter titles, less one
    kTitreTremolo = 2,
    kPotardVibratoDelai = 206,
    kPotardVibratoRampe = 207,
    kPotardVibratoVitesse = 208,
    kPotardVibratoProfondeur = 209,
    kPotardTremoloDelai = 214,
    kPotardTremoloRampe = 215,
    kPotardTremoloVitesse = 216,
    kPotardTremoloProfondeur = 217
};

// The effects editor's live preview: the working instrument plays the
// record being edited (its own effect) at once.
void ApercuEffetInstrument(ParamFx *)
{
    // Without this flag the instrument would not count the effect as its own.
    // SousDialogueInstrument puts the flag back when the editor is cancelled.
    gEtat.travail.effetsFixes = 1;
    AppliqueInstrumentEdite(&gEtat.travail);
}

// The editor's action button: the record heard with pitch 48 for a
// quarter note, when nothing plays.
void EcouteEffetInstrument(ParamFx *param)
{
    if (!param || EstEnLecture())
        return;
    Instrument &t = gEtat.travail;
    // The record and its flag are set aside and put back after the note, so listening alone
    // changes nothing in the working copy.
    const uint8_t propre = t.effetsFixes;
    ParamFx garde;
    memcpy(&garde, &t.effets, sizeof garde);
    // The editor may pass the working copy's own record; copying it onto itself is skipped, as
    // memcpy does not allow overlapping areas.
    if (param != &t.effets)
        memcpy(&t.effets, param, sizeof t.effets);
    t.effetsFixes = 1;
    JoueNoteAudition(&t, kNoteEcouteDialogueInstrument, kDureeEcouteCourte, 0);
    memcpy(&t.effets, &garde, sizeof t.effets);
    t.effetsFixes = propre;
}

void SousDialogueInstrument(int16_t item)
{
    DialogPtr d = gEtat.dialogue;
    Instrument &t = gEtat.travail;
    // What has been typed on the page is taken in before another dialog opens, so the trial sounds
    // use the current settings. An invalid page stops here.
    if (!LitDialogueInstrument(&gEtat.contexte, &t)) {
        Collapse("Bad input");
        return;
    }
    Boolean ok = false;
    if (item == kItemInstrVibrato) {
        // The sound's own defaults unless the instrument has its values.
        ChargeVibratoSon(t.numeroSon, &t, false);
        // The four values are stored as delay, ramp, speed, depth. Tremolo below uses another
        // order, so the two lists of arguments cannot be exchanged.
        ok = DialogueParametresSon(nullptr, &t, nullptr, nullptr, 0, nullptr, nullptr, kTitreVibrato,
                                   (int)kPotardVibratoDelai, &t.vibrato[0], (int)kPotardVibratoRampe, &t.vibrato[1],
                                   (int)kPotardVibratoVitesse, &t.vibrato[2], (int)kPotardVibratoProfondeur,
                                   &t.vibrato[3], -1);
        if (ok)
            t.vibratoPropre = 1;
    } else if (item == kItemInstrTremolo) {
        ChargeTremoloSon(t.numeroSon, &t, false);
        // Stored order here: delay, depth, ramp, speed, so depth is entry 1 and not the last one
        // as for vibrato.
        ok = DialogueParametresSon(nullptr, &t, nullptr, nullptr, 0, nullptr, nullptr, kTitreTremolo,
                                   (int)kPotardTremoloDelai, &t.tremolo[0], (int)kPotardTremoloProfondeur,
                                   &t.tremolo[1], (int)kPotardTremoloRampe, &t.tremolo[2], (int)kPotardTremoloVitesse,
                                   &t.tremolo[3], -1);
        if (ok)
            t.tremoloPropre = 1;
    } else {
        ChargeEffetsSon(t.numeroSon, &t, false);
        const uint8_t propre = t.effetsFixes;
        ok = EditeParamFx(&t.effets, ApercuEffetInstrument, EcouteEffetInstrument);
        // The preview sets the flag during the trial; after a cancel it returns to its value from
        // before the editor.
        t.effetsFixes = ok ? 1 : propre;
    }
    // The trial of the parameter dialog may have marked the values as the
    // instrument's own: only OK keeps that.
    if (!ok) {
        if (item == kItemInstrVibrato)
            t.vibratoPropre = gEtat.initialValide ? gEtat.initial.vibratoPropre : 0;
        else if (item == kItemInstrTremolo)
            t.tremoloPropre = gEtat.initialValide ? gEtat.initial.tremoloPropre : 0;
    }
    // The sub-dialog ran its own events. If the page is no longer the one it was opened from,
    // nothing more is read from it or drawn on it.
    if (!gEtat.dialogue || gEtat.dialogue != d)
        return;
    // Marked explicitly: the reading that follows compares the working copy before and after
    // itself, and the sub-dialog's values are already in both.
    if (ok)
        MarqueDialogueInstrumentModifie(d);
    LitDialogueInstrument(&gEtat.contexte, &t);
    // After a cancel the slot may still hold trial values from the preview. The working copy is
    // written over them here even when the reading above was refused.
    if (!ok)
        AppliqueInstrumentEdite(&t);
    RafraichitPageInstrument(&gEtat.contexte, &t);
}
} // namespace

void ProposeNomInstrument(PartitionHdl partition, const char *nom, char *propose, size_t taille)
{
    if (!propose || taille == 0)
        return;
    // An unnamed instrument gets the application's text for a missing name, with no number added.
    if (!nom || !*nom) {
        snprintf(propose, taille, "%s", GetChaineApp(kChaineSansNom));
        return;
    }
    char base[kLongueurNomInstrument];
    snprintf(base, sizeof base, "%s", nom);
    // The trailing number and what joins it ("-", spaces, punctuation).
    size_t n = strlen(base);
    // Removes trailing bytes up to '9', which takes in digits, spaces and the hyphen: "Piano 12"
    // becomes "Piano". The unsigned cast matters: accented Mac Roman letters are above 0x7F and
    // would be negative, hence stripped, as signed characters.
    while (n > 0 && (unsigned char)base[n - 1] <= '9')
        n--;
    base[n] = 0;
    char essai[kLongueurNomInstrument + 16];
    // Numbers start at 2 and the first free one is kept: with "Piano-2" taken, "Piano-3" is
    // proposed. If the numbers up to 9999 are all taken, the last one tried is proposed.
    for (int k = 2; k < 10000; k++) {
        snprintf(essai, sizeof essai, "%s-%d", base, k);
        if (ChercheInstrumentParNom(partition, essai, -1) < 0)
            break;
    }
    // The search compares names as the slots hold them, in Mac Roman; the proposal goes to a text
    // dialog, which works in UTF-8.
    VersUTF8(essai, propose, taille);
}

Boolean DemandeNomInstrument(PartitionHdl partition, char *nom)
{
    // Asks again until the name is neither empty nor taken, or the user cancels. The text in nom
    // serves both as the proposal and as the answer, so a refused name comes back to be corrected.
    for (;;) {
        if (!DemandeTexteStr(kChaineInviteNom, nom, kLongueurNomDemande + 1))
            return false;
        if (!*nom) {
            AvertissementStrFenetre(kChaineNomVide);
            continue;
        }
        char macRoman[kLongueurNomInstrument];
        // The comparison needs the converted name: conversion can shorten it, and two names that
        // differ only in characters Mac Roman lacks both get "?" there and so become the same.
        VersMacRoman(nom, macRoman, sizeof macRoman);
        if (ChercheInstrumentParNom(partition, macRoman, -1) >= 0) {
            AvertissementStrFenetre(kChaineNomPris);
            continue;
        }
        return true;
    }
}

int16_t CreeInstrumentNomme(PartitionHdl partition, const char *nom)
{
    // Gives 0 without a score, when the question is refused or when the name is cancelled; a
    // negative result of AlloueInstrument is passed on, otherwise the new slot's index.
    if (!partition || !AlerteQuestionStr(kChaineCreeInstrument))
        return 0;
    char lu[kLongueurNomDemande * 4 + 1];
    snprintf(lu, sizeof lu, "%s", nom ? nom : "");
    if (!DemandeNomInstrument(partition, lu))
        return 0;
    // The slot is allocated after the name is settled, so a cancel leaves no unnamed slot behind.
    const int16_t i = AlloueInstrument(partition);
    if (i < 0)
        return i;
    char macRoman[kLongueurNomInstrument];
    VersMacRoman(lu, macRoman, sizeof macRoman);
    SetNomInstrument(partition, i, macRoman);
    return i;
}

Boolean NouvelInstrumentDialogue(DialogPtr dialogue)
{
    PartitionHdl p = gEtat.partition;
    if (!p)
        return false;
    // The old slot is settled before the staff leaves it. Even when the user drops the changes
    // there, the working copy keeps them, and the new instrument starts from that copy.
    DecideModifications();
    char nom[kLongueurNomDemande * 4 + 1];
    // The name proposed derives from the edited instrument's, with a number: "Violin" leads to
    // "Violin-2" if that is free.
    ProposeNomInstrument(p, gEtat.travail.nom, nom, sizeof nom);
    Boolean cree = false;
    if (DemandeNomInstrument(p, nom)) {
        char macRoman[kLongueurNomInstrument];
        VersMacRoman(nom, macRoman, sizeof macRoman);
        const int16_t i = AlloueInstrument(p);
        if (i >= 0) {
            (*p)->instruments[i].sortie = gEtat.travail.sortie;
            gEtat.travail.index = (uint16_t)i;
            if (gEtat.portee) {
                // The new instrument starts as a copy of the edited one.
                (*gEtat.portee)->indexInstrument = i;
                AppliqueInstrumentEdite(&gEtat.travail);
            }
            // Comes after the copy, which brought the old instrument's name into the new slot.
            SetNomInstrument(p, i, macRoman);
            if (dialogue)
                SetTexteItem(dialogue, kItemInstrNom, macRoman);
            gEtat.slotChange = true;
            cree = true;
        }
    }
    // Needed after a cancelled name too: DecideModifications has freed the initial copy, and
    // without a new one Cancel would have nothing to restore.
    if (gEtat.portee && (*gEtat.portee)->indexInstrument >= 0)
        RechargeCopies();
    gEtat.modifie = false;
    RetitreDialogue();
    if (gEtat.dialogue)
        RafraichitPageInstrument(&gEtat.contexte, &gEtat.travail);
    return cree;
}

void TitreMenuSlot(PartitionHdl partition, int16_t slot, char *titre, size_t taille)
{
    if (!titre || taille == 0)
        return;
    // The title stays empty for a slot outside the score. Otherwise the first that applies is
    // used: the slot's own name, the name its sound has in the sound base, its number.
    titre[0] = 0;
    if (!partition || slot < 0 || slot >= (*partition)->nbInstruments || !(*partition)->instruments)
        return;
    const Instrument *s = &(*partition)->instruments[slot];
    // A new score names its first slot "..." until someone names it.
    if (s->nom[0] && strcmp(s->nom, kNomSlotNouvellePartition) != 0) {
        snprintf(titre, taille, "%s", GetNomInstrument(partition, slot));
        return;
    }
    char son[kLongueurNomSon];
    // The base's name is used for instruments that take their sound from the base, and only when
    // the base has sounds and one is found for this number.
    if (s->sonBase && GetNbSonsBase() > 0 && GetNomBaseSonProche(s->numeroSon, son, sizeof son) && son[0]) {
        VersUTF8(son, titre, taille);
        return;
    }
    // Numbered from 1: slot 0 is "Instrument 1".
    snprintf(titre, taille, "Instrument %d", (int)slot + 1);
}

Boolean MenuInstrumentsDialogue(DialogPtr dialogue)
{
    // True tells the caller to open the page again, since the slot now edited may need a different
    // one; false when nothing changed or the page has already been refreshed.
    PartitionHdl p = gEtat.partition;
    if (!dialogue || !p || !gEtat.portee)
        return false;
    Rect r;
    GetRectItem(dialogue, kItemInstrMenu, &r);
    // Widens the rectangle given to the menu, not the item itself.
    r.right = (int16_t)(r.right + kElargissementMenuInstruments);
    MenuHandle menu = CreeMenuTemporaire(&r, kMenuInstrumentsDialogue);
    if (!menu)
        return false;
    for (int16_t k = 1; k <= 3; k++)
        InsereItemMenuUTF(menu, GetIndChaineUTF(kListeMenuInstruments, k), (int16_t)(k - 1));
    // With a single instrument left, deletion is disabled, so the score keeps at least one.
    if (CompteInstrumentsAlloues(p) < 2)
        DesactiveItemMenu(menu, kChoixSupprime);
    InsereItemMenuUTF(menu, "-", 3);
    DesactiveItemMenu(menu, 4);
    const int16_t courant = (*gEtat.portee)->indexInstrument;
    int16_t coche = 0, n = kPremierChoixSlot - 1;
    // Unallocated slots get no row, so a row does not give its slot's index directly; the choice
    // is translated back below by counting in the same way.
    for (int16_t k = 0; k < (*p)->nbInstruments; k++) {
        if (!(*p)->instruments[k].alloue)
            continue;
        char nom[kLongueurNomInstrument * 4];
        TitreMenuSlot(p, k, nom, sizeof nom);
        NettoieNomMenu(nom);
        InsereItemMenuUTF(menu, nom, n);
        n++;
        if (!(*p)->instruments[k].sonBase)
            SetIconeItemMenu(menu, n, kIconeInstrumentPropre);
        if (k == courant)
            coche = n;
    }
    const int16_t choix = PopupMenuSouris(menu, coche);
    DisposeMenuTemporaire(menu);
    if (choix <= 0 || !gEtat.portee)
        return false;
    if (choix >= kPremierChoixSlot) {
        int16_t slot = -1;
        // rang grows on allocated slots alone, because the test on alloue comes first. With slots
        // 0, 1 and 3 allocated on rows 5, 6 and 7, row 7 asks for rank 2, which is slot 3.
        for (int16_t k = 0, rang = 0; k < (*p)->nbInstruments && slot < 0; k++)
            if ((*p)->instruments[k].alloue && rang++ == choix - kPremierChoixSlot)
                slot = k;
        if (slot < 0 || slot == courant)
            return false;
        // An invalid page keeps the user on the current slot; nothing has been switched yet.
        if (!LitDialogueInstrument(&gEtat.contexte, &gEtat.travail))
            return false;
        // Must precede the change of index below, or the old state would be restored into the
        // newly chosen slot.
        DecideModifications();
        (*gEtat.portee)->indexInstrument = slot;
        gEtat.slotChange = true;
        RechargeCopies();
        AvertitInstrumentPartage(p, slot);
        return true;
    }
    switch (choix) {
    case kChoixSupprime: {
        // Whether anything else uses the slot, the staff left aside.
        (*gEtat.portee)->indexInstrument = -1;
        const Boolean supprime = PeutSupprimerInstrument(p, courant);
        (*gEtat.portee)->indexInstrument = courant;
        if (!supprime)
            return false;
        // The result is ignored and no question is asked about the changes: the slot they belong
        // to is about to go.
        LitDialogueInstrument(&gEtat.contexte, &gEtat.travail);
        // Both copies are freed before the deletion and taken again from whichever slot the staff
        // names afterwards.
        LibereRessourcesTravail();
        LibereInitial();
        DeleteInstrument(p, courant);
        gEtat.slotChange = true;
        RechargeCopies();
        return true;
    }
    case kChoixImporte:
        if (!LitDialogueInstrument(&gEtat.contexte, &gEtat.travail))
            return false;
        DecideModifications();
        // DecideModifications has already freed the initial copy, so none of the dialog's copies
        // is alive during the import. Both are taken again whether or not something was imported.
        LibereRessourcesTravail();
        if (CopieInstrumentsDocument(p, false, false))
            gEtat.slotChange = true;
        RechargeCopies();
        return true;
    // False although an instrument may have been created: NouvelInstrumentDialogue refreshes the
    // page itself and it need not be opened again.
    case kChoixNouveau:
        if (LitDialogueInstrument(&gEtat.contexte, &gEtat.travail))
            NouvelInstrumentDialogue(dialogue);
        return false;
    default:
        return false;
    }
}

namespace {
} // namespace

// Redirects what is applied to the slot of another staff; the working and initial copies are not
// reloaded.
void SetPorteeDialogueInstrument(PorteeHdl portee) { gEtat.portee = portee; }

PorteeHdl GetPorteeDialogueInstrument(void) { return gEtat.portee; }

// The working record outlives the window with its resources freed, so it is given out only while a
// dialog is open.
Instrument *GetInstrumentDialogue(void) { return gEtat.dialogue ? &gEtat.travail : nullptr; }

int16_t GetPageDialogueInstrument(void) { return gEtat.dialogue ? gEtat.page : 0; }

DialogPtr GetFenetreDialogueInstrument(void) { return gEtat.dialogue; }

ContexteDialogue *GetContexteDialogueInstrument(void) { return gEtat.dialogue ? &gEtat.contexte : nullptr; }

Boolean EstDialogueInstrumentModifie(void) { return gEtat.dialogue && gEtat.modifie; }

void MarqueDialogueInstrumentModifie(DialogPtr dialogue)
{
    (void)dialogue;
    gEtat.modifie = true;
    RetitreDialogue();
}

// The one way by which the dialog writes into a slot. Playback is suspended if the score is
// playing, the slot's resources are replaced by a copy of the instrument's, and playback resumes.
// The instrument passed stays the caller's.
Boolean AppliqueInstrumentEdite(Instrument *instrument)
{
    PartitionHdl p = gEtat.partition;
    Instrument *slot = SlotEdite();
    if (!slot || !instrument)
        return false;
    const int16_t index = (*gEtat.portee)->indexInstrument;
    if (gEtat.copie == gEtat.portee) {
        // The staff a linked copy names plays what the copy plays.
        const int16_t lie = (*gEtat.copie)->porteeReference;
        if (lie >= 0 && lie < (*p)->nbPortees)
            (*(*p)->portees[lie])->indexInstrument = index;
    }
    const Boolean joue = EstPartitionJouee(p);
    // Staves using the slot must stop their notes and give up their sound layers before the slot
    // is freed, since they play from it. Chord staves are skipped, here and when the staves are
    // prepared again.
    if (joue) {
        SuspendLecture(p);
        for (int16_t i = 0; i < (*p)->nbPortees; i++) {
            PorteeHdl s = (*p)->portees[i];
            if ((*s)->indexInstrument == index && (*s)->type != kPorteeAccords) {
                ArreteNotesPortee(s);
                LibereCouchesSon(p, s);
            }
        }
    }
    // Found again after the calls above instead of relying on the earlier pointer.
    slot = SlotEdite();
    LibereInstrument(slot);
    // The index and the use count belong to the slot's place in the score, not to the sound. The
    // copy overwrites them with those of the instrument, so they are put back afterwards.
    const uint16_t idx = slot->index;
    const uint32_t utilisations = slot->utilisations;
    const Boolean copie = CopieInstrument(instrument, slot, 0);
    slot->index = idx;
    slot->utilisations = utilisations;
    if (joue) {
        // The staves are prepared from the new contents before playback resumes. This also happens
        // when the copy failed; the failure is reported by the result alone.
        for (int16_t i = 0; i < (*p)->nbPortees; i++) {
            PorteeHdl s = (*p)->portees[i];
            if ((*s)->indexInstrument == index && (*s)->type != kPorteeAccords)
                PreparePorteeLecture(p, s);
        }
        ReprendLecture(p);
    }
    return copie;
}

void RappelAppliqueInstrument(void) { AppliqueInstrumentEdite(&gEtat.travail); }

void AfficheReglagesInstrument(DialogPtr d)
{
    if (!d)
        return;
    // Goes one way, from the working copy to the items shared by the pages; LitDialogueInstrument
    // goes the other way.
    const Instrument &t = gEtat.travail;
    SetTexteItem(d, kItemInstrNom, t.nom);
    TitreSortie(d);
    SetShortRotatif(d, kItemInstrVolume, (int16_t)t.volume);
    // An active knob means that the instrument imposes this value; the reading turns the active
    // state back into the same flag.
    SetActiviteRotatif(d, kItemInstrVolume, t.volumeFixe != 0);
    SetShortRotatif(d, kItemInstrPan, (int16_t)t.pan);
    SetActiviteRotatif(d, kItemInstrPan, t.panFixe != 0);
    SetShortRotatif(d, kItemInstrReverb, (int16_t)t.reverb);
    SetActiviteRotatif(d, kItemInstrReverb, t.reverbFixe != 0);
    SetShortRotatif(d, kItemInstrChorus, (int16_t)t.chorus);
    SetActiviteRotatif(d, kItemInstrChorus, t.chorusFixe != 0);
    SetNombreItem(d, kItemInstrCanal, (int16_t)(t.canalMidi + 1));
    SetNombreItem(d, kItemInstrTransposition, t.transposition);
    SetNombreItem(d, kItemInstrVelociteMin, t.decalageVelocite);
    SetNombreItem(d, kItemInstrVelociteMax, (int16_t)t.echelleVelocite);
    SetValeurItem(d, kItemInstrBatterie, t.batterie ? 1 : 0);
    SetValeurItem(d, kItemInstrPropre, t.sonBase ? 0 : 1);
    // Transposition, vibrato and tremolo are hidden for percussion. A hidden transposition is not
    // read either, so its value returns when percussion is switched off.
    const Boolean melodique = !t.batterie;
    MontreItem(d, kItemInstrTransposition, melodique);
    MontreItem(d, kItemInstrLibelleTransposition, melodique);
    MontreItem(d, kItemInstrVibrato, melodique);
    MontreItem(d, kItemInstrTremolo, melodique);
    // The channel items are shown for these outputs alone; hidden, the channel is neither read nor
    // checked, and the stored one remains.
    const Boolean canal = t.sortie == kSortieMidi || t.sortie == kSortieExmo || t.sortie == kSortieQuic;
    MontreItem(d, kItemInstrCanal, canal);
    MontreItem(d, kItemInstrCanalLibre, canal);
    MontreItem(d, kItemInstrLibelleCanal, canal);
    MontreItem(d, kItemInstrEffet, t.sortie == kSortieObsn || t.sortie == kSortieZels || t.sortie == kSortieExmo);
}

Boolean RafraichitPageInstrument(ContexteDialogue *contexte, Instrument *instrument)
{
    DialogPtr d = contexte ? contexte->dialogue : nullptr;
    if (!d || !instrument)
        return false;
    AfficheReglagesInstrument(d);
    if (gEtat.page == kPageInstrumentMidi) {
        SetNombreItem(d, kItemInstrProgramme, (int16_t)(instrument->programmeMidi + 1));
        // The bank is one number shown as two fields in base 128: 1025 appears as 8 and 1, and the
        // reading makes 8 * 128 + 1 = 1025 again.
        SetNombreItem(d, kItemInstrBanqueHaute, (int16_t)(instrument->banque / 128));
        SetNombreItem(d, kItemInstrBanqueBasse, (int16_t)(instrument->banque % 128));
        SetNombreItem(d, kItemInstrNoteBatterie, (int16_t)instrument->cleBatterie);
        SetValeurItem(d, kItemInstrSelectionBanque, instrument->selectionBanque ? 1 : 0);
        TitrePort(d, kItemInstrPortMidi);
    } else if (gEtat.page == kPageInstrumentSons) {
        InitPageSonsInstrument(d, instrument);
    } else if (gEtat.page == kPageInstrumentSamples && GetEtatEditionSamples()->ensemble != instrument) {
        // Reached only when this instrument is not already under edition, so an ordinary refresh
        // does not restart the work in progress. The false result makes OuvrePageInstrument go
        // back to the page before.
        if (!DebutEditionSamples(d, instrument)) {
            Collapse("Can't edit this sound.");
            return false;
        }
        ChargeSampleCourant(d);
    }
    return true;
}

Boolean LitDialogueInstrument(ContexteDialogue *contexte, Instrument *instrument)
{
    DialogPtr d = contexte ? contexte->dialogue : nullptr;
    if (!d || !instrument)
        return false;
    Instrument avant;
    // A plain byte copy used for the comparison further down. It shares the instrument's pointers
    // and owns nothing, so it must not be freed.
    memcpy(&avant, instrument, sizeof avant);
    char texte[256];
    // An item the page hides holds no value for the instrument; reading it would replace the
    // stored one.
    if (EstItemVisible(d, kItemInstrNom)) {
        GetTexteItem(d, kItemInstrNom, texte);
        // Cuts the text to what the name field can hold, terminator included.
        texte[sizeof instrument->nom - 1] = 0;
        memcpy(instrument->nom, texte, strlen(texte) + 1);
    }
    instrument->volumeFixe = GetActiviteRotatif(d, kItemInstrVolume) ? 1 : 0;
    instrument->volume = (uint16_t)GetShortRotatif(d, kItemInstrVolume);
    instrument->panFixe = GetActiviteRotatif(d, kItemInstrPan) ? 1 : 0;
    instrument->pan = (uint16_t)GetShortRotatif(d, kItemInstrPan);
    if (EstItemVisible(d, kItemInstrReverb)) {
        instrument->reverbFixe = GetActiviteRotatif(d, kItemInstrReverb) ? 1 : 0;
        instrument->reverb = (uint16_t)GetShortRotatif(d, kItemInstrReverb);
    }
    if (EstItemVisible(d, kItemInstrChorus)) {
        instrument->chorusFixe = GetActiviteRotatif(d, kItemInstrChorus) ? 1 : 0;
        instrument->chorus = (uint16_t)GetShortRotatif(d, kItemInstrChorus);
    }
    Boolean correct = true;
    if (EstItemVisible(d, kItemInstrCanal)) {
        // Shown from 1 to 16, stored from 0 to 15: 17 gives 16 and is refused, and the channel
        // becomes 0 meanwhile.
        const int16_t canal = (int16_t)(GetNombreItem(d, kItemInstrCanal) - 1);
        if (canal < 0 || canal >= kNbCanaux) {
            instrument->canalMidi = 0;
            correct = false;
        } else {
            instrument->canalMidi = canal;
        }
    }
    if (EstItemVisible(d, kItemInstrTransposition))
        instrument->transposition = GetNombreItem(d, kItemInstrTransposition);
    instrument->decalageVelocite = GetNombreItem(d, kItemInstrVelociteMin);
    instrument->echelleVelocite = (uint16_t)GetNombreItem(d, kItemInstrVelociteMax);
    if (gEtat.page == kPageInstrumentMidi) {
        const int16_t programme = (int16_t)(GetNombreItem(d, kItemInstrProgramme) - 1);
        // The program is shown from 1; a field at 0 or below gives program 0 rather than a huge
        // unsigned number.
        instrument->programmeMidi = (uint16_t)(programme < 0 ? 0 : programme);
        instrument->banque =
            (uint16_t)(GetNombreItem(d, kItemInstrBanqueHaute) * 128 + GetNombreItem(d, kItemInstrBanqueBasse));
        instrument->cleBatterie = (uint16_t)GetNombreItem(d, kItemInstrNoteBatterie);
        instrument->selectionBanque = GetValeurItem(d, kItemInstrSelectionBanque) ? 1 : 0;
        // On this page an out-of-range channel does not fail the reading: it has already been
        // replaced by 0 above.
        correct = true;
    }
    Boolean reprise = false;
    if (gEtat.page == kPageInstrumentSamples && GetEtatEditionSamples()->ensemble == instrument) {
        // Ending the edition builds the edited samples into the instrument, and its result decides
        // whether the reading succeeds.
        correct = FinEditionSamples(d, instrument);
        // The edition starts again only if it really ended, and not when OK is closing the dialog.
        reprise = !GetEtatEditionSamples()->ensemble && !gEtat.termine;
    }
    // Comes before the test of success: a refused reading that altered the instrument also marks
    // it as changed.
    if (memcmp(&avant, instrument, sizeof avant) != 0)
        MarqueDialogueInstrumentModifie(d);
    // The values read so far stay in the instrument, but the slot does not receive them.
    if (!correct)
        return false;
    // Any instrument other than the working copy is filled in without touching the score.
    if (gEtat.portee && instrument == &gEtat.travail)
        AppliqueInstrumentEdite(instrument);
    // Left until the slot has taken the samples in their built form.
    if (reprise)
        RepriseEditionSamples(d, instrument);
    return true;
}

void EcouteInstrument(ContexteDialogue *contexte, Instrument *instrument, int16_t hauteur, int32_t duree,
                      Boolean solo)
{
    if (!instrument)
        return;
    // Solo: no note reaches the samples other than the page's current one.
    // The player takes a top key below 1 for one that covers every key, so
    // the others are moved out of every velocity layer meanwhile instead.
    const int16_t courant = GetEtatEditionSamples()->courant;
    // Filled and read back only when solo is true; both loops test it before their first turn.
    uint8_t couches[kNbZonesInstrument];
    for (int16_t k = 0; solo && k < kNbZonesInstrument; k++) {
        couches[k] = instrument->modele.zones[k].couche;
        if (k != courant)
            instrument->modele.zones[k].couche = kCoucheHorsJeu;
    }
    // The note is not sounded while the dialog's own document is playing; the playback of another
    // document does not prevent it.
    SDoc *joue = DocumentPane(GetDocumentJoue());
    if (!gEtat.partition || !EstEnLecture() || joue != gEtat.doc)
        JoueNoteAudition(instrument, hauteur, duree, 0);
    // The layers are put back whether or not a note was played, so the instrument keeps its real
    // velocity layers.
    for (int16_t k = 0; solo && k < kNbZonesInstrument; k++)
        instrument->modele.zones[k].couche = couches[k];
    if (instrument->sonCharge == 0 && contexte && gEtat.dialogue == contexte->dialogue) {
        // The audition loaded the sound: the page shows what it now holds.
        RafraichitPageInstrument(contexte, instrument);
    }
}

void LitEtEcouteInstrument(ContexteDialogue *contexte, Instrument *instrument, int16_t hauteur, int32_t duree,
                           Boolean solo)
{
    // The reading also updates the slot, so the note heard and the score use the same settings.
    if (!LitDialogueInstrument(contexte, instrument)) {
        Collapse("Bad input data.");
        return;
    }
    EcouteInstrument(contexte, instrument, hauteur, duree, solo);
}

Boolean OuvrePageInstrument(Boolean force)
{
    const Instrument &t = gEtat.travail;
    // An instrument of the sound base gets the list of sounds whatever its output. With its own
    // samples, or when forced, the output decides: kSortieMidi leads to the MIDI page, and an
    // output with no page of its own falls back on the sounds.
    int16_t page = kPageInstrumentSons;
    if (force || !t.sonBase) {
        if (t.sortie == kSortieObsn || t.sortie == kSortieZels)
            page = kPageInstrumentSamples;
        else if (t.sortie == kSortieQuic)
            page = kPageInstrumentSynthe;
        else if (EstSortieMidi(t.sortie))
            page = kPageInstrumentMidi;
    }
    OublieListesSons();

    DialogPtr ancien = gEtat.dialogue;
    const int16_t anciennePage = gEtat.page;
    // Kept by value, because gEtat.contexte is overwritten by the new page while the old window
    // still has to be closed, or put back after a failure.
    ContexteDialogue ancienContexte = gEtat.contexte;
    if (ancien) {
        // The edition of the old page ends first, so the working copy is complete and a new sample
        // page can begin its own. The old window itself stays open until the new one is ready.
        FermePageSamplesDialogue(ancien);
        FermePage(ancien);
    }

    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(page, 2, true, false, true, &contexte);
    if (!d)
        return false;
    WindowPtr w = GetDialogWindow(d);
    // Empty at the first opening, where the window keeps its default place; later pages and later
    // dialogs reuse the last one. A side below the minimum is raised to it.
    if (gEtat.rect.right > gEtat.rect.left && gEtat.rect.bottom > gEtat.rect.top) {
        int16_t largeur = (int16_t)(gEtat.rect.right - gEtat.rect.left);
        int16_t hauteur = (int16_t)(gEtat.rect.bottom - gEtat.rect.top);
        if (largeur < kLargeurMinDialogueInstrument)
            largeur = kLargeurMinDialogueInstrument;
        if (hauteur < kHauteurMinDialogueInstrument)
            hauteur = kHauteurMinDialogueInstrument;
        CarboniseMoveWindow(w, gEtat.rect.left, gEtat.rect.top, false);
        CarboniseSizeWindow(w, largeur, hauteur, true);
    }
    SetDialogCancelItem(d, kItemInstrAnnuler);
    // The shared state points to the new window before it is filled, because the functions called
    // below work on gEtat and not on d.
    gEtat.dialogue = d;
    gEtat.contexte = contexte;
    gEtat.page = page;
    gEtat.contexte.filtre = page == kPageInstrumentSons ? FiltreTouchesPageSons : nullptr;
    if (page == kPageInstrumentSamples)
        InstallePageSamples(&gEtat.contexte);
    RetitreDialogue();
    // The knobs must exist before the refresh below, which sets their values.
    InstalleRotatifs(d);
    SetValeurItem(d, kItemInstrPropre, t.sonBase ? 0 : 1);
    // When the page cannot be filled, the new window closes and the old context returns. The
    // refresh then also restarts the sample edition that was ended above, if the old page was that
    // of the samples.
    if (!RafraichitPageInstrument(&gEtat.contexte, &gEtat.travail)) {
        FermeDialogue(&gEtat.contexte);
        gEtat.dialogue = ancien;
        gEtat.contexte = ancienContexte;
        gEtat.page = anciennePage;
        if (ancien)
            RafraichitPageInstrument(&gEtat.contexte, &gEtat.travail);
        return false;
    }
    MontreRotatifsEffets(d, t.sortie);
    AfficheReglagesInstrument(d);
    if (page == kPageInstrumentSons)
        AjustePageSons(d);
    // Shown once its items are filled and the unused ones hidden, so the user does not see it
    // change.
    _ShowWindow(w);
    DrawDialog(d);
    if (ancien) {
        // The new page gives back, once closed, the port from before the
        // dialog, not the page it replaced (closed here).
        gEtat.contexte.portSauve = ancienContexte.portSauve;
        FermeDialogue(&ancienContexte);
    }
    return true;
}

Boolean TraiteItemInstrument(int16_t item)
{
    // False ends the dialog, through an accepted OK or Cancel; true keeps the loop running, also
    // for an item that did nothing.
    DialogPtr d = gEtat.dialogue;
    Instrument &t = gEtat.travail;
    switch (item) {
    case kItemInstrOK:
        if (gEtat.annulable && gEtat.doc) {
            // The unit holds the slot from before the dialog.
            PoseInstrumentInitial();
            // Sits between two steps: the old state has just been put into the slot, and the
            // reading below will write the edited one over it. Prepared after that reading, the
            // undo would hold the new state.
            PrepareUndo(gEtat.doc, kUndoMasqueInstruments, kUndoActionInstrument);
        }
        LibereInitial();
        // Tells the reading not to begin the sample edition again, as the window is about to
        // close; it is cleared if the reading is refused.
        gEtat.termine = true;
        if (!LitDialogueInstrument(&gEtat.contexte, &t)) {
            gEtat.termine = false;
            if (gEtat.page != kPageInstrumentSamples)
                SelectTexteItem(d, kItemInstrCanal);
            return true;
        }
        return false;
    case kItemInstrAnnuler:
        // Restores the slot being edited now. Slots left earlier in the same dialog were settled
        // by DecideModifications and are not touched.
        PoseInstrumentInitial();
        LibereInitial();
        return false;
    case kItemInstrEcoute: {
        const Boolean longue = (ModifierKey & 0x01) != 0;
        LitEtEcouteInstrument(&gEtat.contexte, &t, kNoteEcouteDialogueInstrument,
                              longue ? kDureeEcouteLongue : kDureeEcouteCourte, false);
        return true;
    }
    case kItemInstrNouveau:
        if (LitDialogueInstrument(&gEtat.contexte, &t))
            NouvelInstrumentDialogue(d);
        return true;
    case kItemInstrMenu:
        // The page is chosen anew, since the new slot may have its own samples or another output.
        if (MenuInstrumentsDialogue(d))
            OuvrePageInstrument(false);
        return true;
    case kItemInstrSortie: {
        const OSType sortie = MenuSortiesSon(d);
        if (sortie && sortie != t.sortie) {
            // Read before the output changes: the items shown depend on it, and what was typed in
            // those about to be hidden would otherwise be lost.
            LitDialogueInstrument(&gEtat.contexte, &t);
            t.sortie = sortie;
            if (t.sonBase && gEtat.page == kPageInstrumentSons)
                InitPageSonsInstrument(d, &t);
            MarqueDialogueInstrumentModifie(d);
            // The reading above wrote the slot with the old output, so it has to be written again.
            AppliqueInstrumentEdite(&t);
            MontreRotatifsEffets(d, t.sortie);
            AfficheReglagesInstrument(d);
        }
        return true;
    }
    case kItemInstrBatterie: {
        const int16_t batterie = CanalBatterie();
        t.batterie = t.batterie ? 0 : 1;
        // Switching percussion off moves the instrument only if it sits on the percussion channel.
        // With that channel at 9, one on channel 4 keeps its channel and sound, while one on 9
        // goes to the lowest free channel with sound 0.
        if (t.batterie || t.canalMidi == batterie) {
            AssigneCanalInstrument(&t);
            ChargeSonTravail();
            SetNombreItem(d, kItemInstrCanal, (int16_t)(t.canalMidi + 1));
        }
        SetValeurItem(d, kItemInstrBatterie, t.batterie);
        const Boolean melodique = !t.batterie;
        MontreItem(d, kItemInstrTransposition, melodique);
        MontreItem(d, kItemInstrLibelleTransposition, melodique);
        MontreItem(d, kItemInstrVibrato, melodique);
        MontreItem(d, kItemInstrTremolo, melodique);
        AppliqueInstrumentEdite(&t);
        return true;
    }
    case kItemInstrPropre:
        if (!LitDialogueInstrument(&gEtat.contexte, &t))
            return true;
        // Leaving loaded samples of its own asks first; on a refusal the box is checked again and
        // the instrument stays as it is.
        if (!t.sonBase && t.echantillonsCharges && !AlerteQuestionStrFenetre(kChaineQuitteSamplesPropres)) {
            SetValeurItem(d, kItemInstrPropre, 1);
            RafraichitPageInstrument(&gEtat.contexte, &t);
            DrawDialog(d);
            return true;
        }
        // The edition belongs to the instrument's own samples, so it ends before the flag below
        // changes the kind of sound.
        if (!t.sonBase)
            FermePageSamplesDialogue(d);
        t.echantillonsCharges = 0;
        t.sonBase = t.sonBase ? 0 : 1;
        LibereRessourcesTravail();
        t.effetsFixes = 0;
        // The page follows the new kind of sound. If it cannot be opened, the instrument goes back
        // to the sound base.
        if (!OuvrePageInstrument(false))
            t.sonBase = 1;
        if (!t.sonBase && Prefs.IsEcraseRangeSonNumerique && GetEtatEditionSamples()->ensemble == &t) {
            ReduitAUnSample(gEtat.dialogue, &t);
            ChargeSampleCourant(gEtat.dialogue);
            DrawDialog(gEtat.dialogue);
        }
        // OuvrePageInstrument may have replaced the window, so from here on the current one is
        // used and not d.
        MarqueDialogueInstrumentModifie(gEtat.dialogue);
        AppliqueInstrumentEdite(&t);
        return true;
    case kItemInstrVibrato:
    case kItemInstrTremolo:
    case kItemInstrEffet:
        SousDialogueInstrument(item);
        return true;
    case kItemInstrVolume:
    case kItemInstrPan:
    case kItemInstrReverb:
    case kItemInstrChorus:
        // The reading stores the knob's new position and applies it to the slot; the refresh then
        // shows the values as stored.
        LitDialogueInstrument(&gEtat.contexte, &t);
        RafraichitPageInstrument(&gEtat.contexte, &t);
        return true;
    case kItemInstrCanalLibre: {
        const int16_t depart = (int16_t)(GetNombreItem(d, kItemInstrCanal) - 1);
        SuspendLecture(gEtat.partition);
        t.canalMidi = (int16_t)kCanalLibre;
        // The search starts from the field's content, so repeated clicks go round the free
        // channels: a field at 16 gives 15, and the next candidate is channel 0, shown as 1. An
        // empty or zero field starts from channel 0.
        t.canalMidi = CanalLibreSuivant(depart < 0 ? 0 : depart);
        ReprendLecture(gEtat.partition);
        SetNombreItem(d, kItemInstrCanal, (int16_t)(t.canalMidi + 1));
        return true;
    }
    default:
        return true;
    }
}

void RafraichitListesSons(void)
{
    // Needed on the page of sounds alone: the lists are dropped, then built again from the working
    // instrument.
    if (gEtat.dialogue && gEtat.page == kPageInstrumentSons) {
        OublieListesSons();
        InitPageSonsInstrument(gEtat.dialogue, &gEtat.travail);
    }
}

Boolean DialogueChoixInstrument(SDoc *doc, PorteeHdl portee, int16_t annulable, int16_t avertit, int16_t *resultat)
{
    if (!doc || !portee || !doc->partitionCourante) {
        ErreurFichier(kSourceErreur, kCodeErreurSansPortee);
        return false;
    }
    if (gEtat.dialogue)
        return false; // one instrument dialog at a time
    // A locked document needs its password, and the lock is tested again after it has been given
    // before anything is edited.
    if (DocumentVerrouille(doc, 1) && (!DemandeMotDePasseDocument(doc) || DocumentVerrouille(doc, 0)))
        return false;
    PartitionHdl partition = doc->partitionCourante;
    if ((*portee)->indexInstrument < 0)
        return false;
    // A staff the score generates (a rhythm-pattern track, a linked
    // staff) may be made again while the dialog is open: a plain staff of
    // the same instrument stands for it and goes at the end.
    PorteeHdl copie = nullptr;
    const uint32_t role = (*portee)->dependance;
    if (role == kRoleRythmes || role == kRoleGenereCinq || (role == kRoleLie && (*portee)->porteeReference >= 0)) {
        SuspendLecture(partition);
        copie = CreePorteeSimple(partition, kPorteeStandard, 1);
        if (copie) {
            (*copie)->porteeReference = role == kRoleLie ? (*portee)->porteeReference : -1;
            (*copie)->lectureActive = 0;
            (*copie)->indexInstrument = (*portee)->indexInstrument;
            SetNomPortee(copie, (*portee)->nom);
        }
        ReprendLecture(partition);
        if (!copie)
            return false;
        portee = copie;
    }

    // The fields are reset one by one; the window's rectangle is left alone so that the dialog
    // opens again where it was last closed.
    memset(&gEtat.contexte, 0, sizeof gEtat.contexte);
    gEtat.doc = doc;
    gEtat.partition = partition;
    gEtat.portee = portee;
    gEtat.copie = copie;
    gEtat.annulable = annulable != 0;
    gEtat.termine = false;
    gEtat.modifie = false;
    gEtat.slotChange = false;
    gEtat.page = 0;
    gEtat.dialogue = nullptr;
    gEtat.initialValide = false;

    Boolean ok = false;
    if (CopieSlot(&gEtat.travail)) {
        // Done before the initial copy is taken; that copy comes from the slot and keeps the sound
        // as the score holds it.
        ChargeSonTravail();
        // Without an initial copy Cancel could not restore anything, so the dialog does not open
        // and the working copy is freed.
        if (CopieSlot(&gEtat.initial))
            gEtat.initialValide = true;
        else
            LibereRessourcesTravail();
    }
    if (gEtat.initialValide) {
        if (avertit)
            AvertitInstrumentPartage(partition, (*portee)->indexInstrument);
        uint32_t menus[kNbMenusBarre];
        SauveEtatMenus(menus);
        if (OuvrePageInstrument(false)) {
            for (;;) {
                int16_t item = 0;
                Point souris = {0, 0};
                EventRecord evenement;
                memset(&evenement, 0, sizeof evenement);
                BoucleDialogueModale(&gEtat.contexte, &item, &souris, &evenement);
                // Checked after each event, before anything follows the staff's handle. With the
                // staff gone there is no slot to restore: the initial copy is dropped and the null
                // staff makes later applications do nothing.
                if (!PorteePresente()) {
                    gEtat.portee = nullptr;
                    LibereInitial();
                    break;
                }
                if (item == kItemAnnule)
                    item = kItemInstrAnnuler;
                // The sample page also receives events that hit no item, which the tests below let
                // pass.
                if (gEtat.page == kPageInstrumentSamples && !(item > 0 && item <= kDernierItemCommunInstrument))
                    TraitePageSamples(&gEtat.contexte, &evenement, item, &gEtat.travail);
                if (item > 0 && item <= kDernierItemCommunInstrument) {
                    if (!TraiteItemInstrument(item)) {
                        ok = item == kItemInstrOK;
                        break;
                    }
                    // Percussion is a common item, but the list of sounds depends on it, so that
                    // page handles it as well, after the instrument has changed.
                    if (gEtat.page == kPageInstrumentSons && item == kItemInstrBatterie)
                        TraiteItemPageSons(item, souris, evenement.modifiers);
                } else if (item > kDernierItemCommunInstrument) {
                    if (gEtat.page == kPageInstrumentMidi)
                        TraitePage2001(item);
                    else if (gEtat.page == kPageInstrumentSons)
                        TraiteItemPageSons(item, souris, evenement.modifiers);
                }
            }
        }
        // Does nothing when OK or Cancel has already freed the copy; it serves the other ways out,
        // such as a page that did not open.
        LibereInitial();
        Ferme();
        RestaureEtatMenus(menus);
    }
    if (gEtat.portee && (*gEtat.portee)->type == kPorteeGraphique)
        RedessineVuesDocument(doc);
    if (ok && resultat && gEtat.portee)
        *resultat = (*gEtat.portee)->indexInstrument;
    // A change of slot counts even after Cancel, because the staff keeps its new slot and created,
    // deleted or imported instruments stay in the score.
    if ((ok && gEtat.modifie) || gEtat.slotChange)
        MarqueDocumentModifie(doc, 0);
    if (copie) {
        const int16_t i = GetIndexPortee(partition, copie);
        if (i >= 0)
            SupprimePortee(partition, i, 0);
        gEtat.copie = nullptr;
    }
    AppliqueTranspositionEnAttente(partition);
    // Cleared last, as the steps above still need them. Between dialogs SlotEdite then finds
    // nothing, and AppliqueInstrumentEdite leaves the score alone.
    gEtat.portee = nullptr;
    gEtat.partition = nullptr;
    gEtat.doc = nullptr;
    return ok;
}
