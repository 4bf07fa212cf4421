// The instrument dialog (see the header).
#include "SSELINST.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreAudition.h"
#include "BreDialogue.h"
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
#include "Portees.h"
#include "Preferences.h"
#include "SASSINST.h"
#include "SINSTRUM.h"
#include "SSELINSTSons.h"
#include "TemplatesSon.h"
#include "TypesPortees.h"

#include <cstdio>
#include <cstring>

namespace {

enum {
    kCanalLibre = 0xFFFF,
    kNbCanaux = 16,
    kCanalBatterieDefaut = 9,
    kUndoMasqueInstruments = 8,
    kUndoActionInstrument = 78,
    kMenuPortsMidi = 310,
    kMenuSorties = 311,
    kElargissementMenu = 32,
    kCodeErreurSansPortee = 3
};

const char kSourceErreur[] = "SSELINST";

struct EtatDialogue {
    Instrument travail;
    Instrument initial;
    Boolean initialValide;
    SDoc *doc;
    PartitionHdl partition;
    PorteeHdl portee;
    ContexteDialogue contexte;
    DialogPtr dialogue;
    int16_t page;
    Boolean modifie;
    Boolean annulable;
    Rect rect; // content, global; empty until the first closing
};

EtatDialogue gEtat;

const OSType kSortiesProposees[] = {kSortieObsn, kSortieMidi, 0};

Instrument *SlotEdite(void)
{
    if (!gEtat.partition || !gEtat.portee)
        return nullptr;
    const int16_t i = (*gEtat.portee)->indexInstrument;
    if (i < 0 || i >= (*gEtat.partition)->nbInstruments || !(*gEtat.partition)->instruments)
        return nullptr;
    return &(*gEtat.partition)->instruments[i];
}

Boolean EstSortieMidi(OSType sortie) { return sortie == kSortieMidi; }

int16_t CanalBatterie(void)
{
    const int16_t p = GetCanalMidiBatterie();
    return p < 1 ? (int16_t)kCanalBatterieDefaut : (int16_t)(p - 1);
}

// Whether an allocated slot other than the edited one plays on channel c.
Boolean CanalPris(int16_t c)
{
    PartitionHdl p = gEtat.partition;
    if (!p || !(*p)->instruments)
        return false;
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
    snprintf(texte, sizeof texte, "%d", (int)gEtat.travail.port + 1);
    SetTexteItem(d, item, texte);
}

void LibereRessourcesTravail(void) { LibereInstrument(&gEtat.travail); }

// The sound of a sound-base instrument as the base holds it.
void ChargeSonTravail(void)
{
    if (gEtat.travail.sonBase && !gEtat.travail.batterie)
        ChargeTemplateSon(gEtat.travail.numeroSon, &gEtat.travail);
}

Boolean CopieSlot(Instrument *vers)
{
    Instrument *slot = SlotEdite();
    if (!slot)
        return false;
    memset(vers, 0, sizeof *vers);
    if (!CopieInstrument(slot, vers, 0))
        return false;
    return true;
}

void PoseInstrumentInitial(void)
{
    if (gEtat.initialValide && gEtat.portee)
        AppliqueInstrumentEdite(&gEtat.initial);
}

void LibereInitial(void)
{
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
        if (*k == gEtat.travail.sortie)
            coche = n;
    }
    const int16_t choix = PopupMenuSouris(menu, coche);
    DisposeMenuTemporaire(menu);
    return choix >= 1 && choix <= n ? kSortiesProposees[choix - 1] : 0;
}

void InstalleRotatifs(DialogPtr d)
{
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
    CarboniseGetWindowContRect(GetDialogWindow(d), &gEtat.rect);
}

// Whether the edited staff is still a staff of the score.
Boolean PorteePresente(void)
{
    if (!gEtat.portee || !gEtat.partition)
        return false;
    for (int16_t i = 0; i < (*gEtat.partition)->nbPortees; i++)
        if ((*gEtat.partition)->portees[i] == gEtat.portee)
            return true;
    return false;
}

void TraitePage2001(int16_t item)
{
    DialogPtr d = gEtat.dialogue;
    if (item == kItemInstrSelectionBanque)
        InverseCaseItem(d, kItemInstrSelectionBanque);
    else if (item == kItemInstrPortMidi)
        MenuPortMidi(d, kItemInstrPortMidi);
    else
        return;
    LitDialogueInstrument(&gEtat.contexte, &gEtat.travail);
}

void Ferme(void)
{
    OublieListesSons();
    LibereRessourcesTravail();
    if (gEtat.dialogue) {
        FermePage(gEtat.dialogue);
        FermeDialogue(&gEtat.contexte);
        gEtat.dialogue = nullptr;
    }
    gEtat.page = 0;
}

} // namespace

void SetPorteeDialogueInstrument(PorteeHdl portee) { gEtat.portee = portee; }

PorteeHdl GetPorteeDialogueInstrument(void) { return gEtat.portee; }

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

Boolean AppliqueInstrumentEdite(Instrument *instrument)
{
    PartitionHdl p = gEtat.partition;
    Instrument *slot = SlotEdite();
    if (!slot || !instrument)
        return false;
    const int16_t index = (*gEtat.portee)->indexInstrument;
    const Boolean joue = EstPartitionJouee(p);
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
    slot = SlotEdite();
    LibereInstrument(slot);
    const uint16_t idx = slot->index;
    const uint32_t utilisations = slot->utilisations;
    const Boolean copie = CopieInstrument(instrument, slot, 0);
    slot->index = idx;
    slot->utilisations = utilisations;
    if (joue) {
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
    const Instrument &t = gEtat.travail;
    SetTexteItem(d, kItemInstrNom, t.nom);
    TitreSortie(d);
    SetShortRotatif(d, kItemInstrVolume, (int16_t)t.volume);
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
    const Boolean melodique = !t.batterie;
    MontreItem(d, kItemInstrTransposition, melodique);
    MontreItem(d, kItemInstrLibelleTransposition, melodique);
    MontreItem(d, kItemInstrVibrato, melodique);
    MontreItem(d, kItemInstrTremolo, melodique);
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
        SetNombreItem(d, kItemInstrBanqueHaute, (int16_t)(instrument->banque / 128));
        SetNombreItem(d, kItemInstrBanqueBasse, (int16_t)(instrument->banque % 128));
        SetNombreItem(d, kItemInstrNoteBatterie, (int16_t)instrument->cleBatterie);
        SetValeurItem(d, kItemInstrSelectionBanque, instrument->selectionBanque ? 1 : 0);
        TitrePort(d, kItemInstrPortMidi);
    } else if (gEtat.page == kPageInstrumentSons) {
        InitPageSonsInstrument(d, instrument);
    }
    return true;
}

Boolean LitDialogueInstrument(ContexteDialogue *contexte, Instrument *instrument)
{
    DialogPtr d = contexte ? contexte->dialogue : nullptr;
    if (!d || !instrument)
        return false;
    Instrument avant;
    memcpy(&avant, instrument, sizeof avant);
    char texte[256];
    if (EstItemVisible(d, kItemInstrNom)) {
        GetTexteItem(d, kItemInstrNom, texte);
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
        instrument->programmeMidi = (uint16_t)(programme < 0 ? 0 : programme);
        instrument->banque =
            (uint16_t)(GetNombreItem(d, kItemInstrBanqueHaute) * 128 + GetNombreItem(d, kItemInstrBanqueBasse));
        instrument->cleBatterie = (uint16_t)GetNombreItem(d, kItemInstrNoteBatterie);
        instrument->selectionBanque = GetValeurItem(d, kItemInstrSelectionBanque) ? 1 : 0;
        correct = true;
    }
    if (memcmp(&avant, instrument, sizeof avant) != 0)
        MarqueDialogueInstrumentModifie(d);
    if (!correct)
        return false;
    if (gEtat.portee && instrument == &gEtat.travail)
        AppliqueInstrumentEdite(instrument);
    return true;
}

void EcouteInstrument(ContexteDialogue *contexte, Instrument *instrument, int16_t hauteur, int32_t duree,
                      Boolean solo)
{
    (void)solo;
    if (!instrument)
        return;
    SDoc *joue = GetDocumentJoue();
    if (!gEtat.partition || !EstEnLecture() || joue != gEtat.doc)
        JoueNoteAudition(instrument, hauteur, duree, 0);
    if (instrument->sonCharge == 0 && contexte && gEtat.dialogue == contexte->dialogue) {
        // The audition loaded the sound: the page shows what it now holds.
        RafraichitPageInstrument(contexte, instrument);
    }
}

void LitEtEcouteInstrument(ContexteDialogue *contexte, Instrument *instrument, int16_t hauteur, int32_t duree,
                           Boolean solo)
{
    if (!LitDialogueInstrument(contexte, instrument)) {
        Collapse("Bad input data.");
        return;
    }
    EcouteInstrument(contexte, instrument, hauteur, duree, solo);
}

Boolean OuvrePageInstrument(Boolean force)
{
    const Instrument &t = gEtat.travail;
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
    ContexteDialogue ancienContexte = gEtat.contexte;
    if (ancien)
        FermePage(ancien);

    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(page, 2, true, false, true, &contexte);
    if (!d)
        return false;
    WindowPtr w = GetDialogWindow(d);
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
    gEtat.dialogue = d;
    gEtat.contexte = contexte;
    gEtat.page = page;
    gEtat.contexte.filtre = page == kPageInstrumentSons ? FiltreTouchesPageSons : nullptr;
    RetitreDialogue();
    InstalleRotatifs(d);
    SetValeurItem(d, kItemInstrPropre, t.sonBase ? 0 : 1);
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
    _ShowWindow(w);
    DrawDialog(d);
    if (ancien)
        FermeDialogue(&ancienContexte);
    return true;
}

Boolean TraiteItemInstrument(int16_t item)
{
    DialogPtr d = gEtat.dialogue;
    Instrument &t = gEtat.travail;
    switch (item) {
    case kItemInstrOK:
        if (gEtat.annulable && gEtat.doc) {
            // The unit holds the slot from before the dialog.
            PoseInstrumentInitial();
            PrepareUndo(gEtat.doc, kUndoMasqueInstruments, kUndoActionInstrument);
        }
        LibereInitial();
        if (!LitDialogueInstrument(&gEtat.contexte, &t)) {
            SelectTexteItem(d, kItemInstrCanal);
            return true;
        }
        return false;
    case kItemInstrAnnuler:
        PoseInstrumentInitial();
        LibereInitial();
        return false;
    case kItemInstrEcoute: {
        const Boolean longue = (ModifierKey & 0x01) != 0;
        LitEtEcouteInstrument(&gEtat.contexte, &t, kNoteEcouteDialogueInstrument,
                              longue ? kDureeEcouteLongue : kDureeEcouteCourte, false);
        return true;
    }
    case kItemInstrSortie: {
        const OSType sortie = MenuSortiesSon(d);
        if (sortie && sortie != t.sortie) {
            LitDialogueInstrument(&gEtat.contexte, &t);
            t.sortie = sortie;
            if (t.sonBase && gEtat.page == kPageInstrumentSons)
                InitPageSonsInstrument(d, &t);
            MarqueDialogueInstrumentModifie(d);
            AppliqueInstrumentEdite(&t);
            MontreRotatifsEffets(d, t.sortie);
            AfficheReglagesInstrument(d);
        }
        return true;
    }
    case kItemInstrBatterie: {
        const int16_t batterie = CanalBatterie();
        t.batterie = t.batterie ? 0 : 1;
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
        t.sonBase = t.sonBase ? 0 : 1;
        LibereRessourcesTravail();
        t.effetsFixes = 0;
        if (!OuvrePageInstrument(false))
            t.sonBase = 1;
        MarqueDialogueInstrumentModifie(gEtat.dialogue);
        AppliqueInstrumentEdite(&t);
        return true;
    case kItemInstrVolume:
    case kItemInstrPan:
    case kItemInstrReverb:
    case kItemInstrChorus:
        LitDialogueInstrument(&gEtat.contexte, &t);
        RafraichitPageInstrument(&gEtat.contexte, &t);
        return true;
    case kItemInstrCanalLibre: {
        const int16_t depart = (int16_t)(GetNombreItem(d, kItemInstrCanal) - 1);
        SuspendLecture(gEtat.partition);
        t.canalMidi = (int16_t)kCanalLibre;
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
    if (DocumentVerrouille(doc, 1) && (!DemandeMotDePasseDocument(doc) || DocumentVerrouille(doc, 0)))
        return false;
    PartitionHdl partition = doc->partitionCourante;
    if ((*portee)->indexInstrument < 0)
        return false;

    memset(&gEtat.contexte, 0, sizeof gEtat.contexte);
    gEtat.doc = doc;
    gEtat.partition = partition;
    gEtat.portee = portee;
    gEtat.annulable = annulable != 0;
    gEtat.modifie = false;
    gEtat.page = 0;
    gEtat.dialogue = nullptr;
    gEtat.initialValide = false;

    Boolean ok = false;
    if (CopieSlot(&gEtat.travail)) {
        ChargeSonTravail();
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
                if (!PorteePresente()) {
                    gEtat.portee = nullptr;
                    LibereInitial();
                    break;
                }
                if (item == kItemAnnule)
                    item = kItemInstrAnnuler;
                if (item > 0 && item <= kDernierItemCommunInstrument) {
                    if (!TraiteItemInstrument(item)) {
                        ok = item == kItemInstrOK;
                        break;
                    }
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
        LibereInitial();
        Ferme();
        RestaureEtatMenus(menus);
    }
    if (gEtat.portee && (*gEtat.portee)->type == kPorteeGraphique)
        RedessineVuesDocument(doc);
    if (ok && resultat && gEtat.portee)
        *resultat = (*gEtat.portee)->indexInstrument;
    if (ok && gEtat.modifie)
        MarqueDocumentModifie(doc, 0);
    AppliqueTranspositionEnAttente(partition);
    gEtat.portee = nullptr;
    gEtat.partition = nullptr;
    gEtat.doc = nullptr;
    return ok;
}
