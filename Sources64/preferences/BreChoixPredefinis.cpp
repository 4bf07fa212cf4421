// The choosers of ready-made files; see the header.
#include "BreChoixPredefinis.h"

#include "BREPOBJ.h"
#include "BreCurseurs.h"
#include "DefAccordeon.h"
#include "PresetsFx.h"
#include "BreRessources.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreFieldCodecs.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreLangue.h"
#include "BreLiaison.h"
#include "BreModelesListe.h"
#include "BreModelesListeUI.h"
#include "BreOuvreSauve.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "Paths.h"
#include "Portees.h"
#include "Preferences.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

namespace {

// Cuts a UTF-8 text to fit `taille` bytes, never inside a character.
void CoupeUTF8(char *texte, size_t taille)
{
    size_t n = strlen(texte);
    if (n < taille)
        return;
    // The cut moves back to the first byte of a character. With 4 bytes for "abé" (61 62 C3 A9), n
    // starts at 3 on A9, steps back to C3 at 2, and "ab" remains.
    n = taille - 1;
    while (n > 0 && ((uint8_t)texte[n] & 0xC0) == 0x80)
        n--;
    texte[n] = 0;
}

enum { kItemOK = 1, kItemAnnuler = 2, kItemListe = 3, kItemEcoute = 4, kCurseurAttente = 39, kCurseurFleche = 40 };

// Matched by FiltreModeleBatterie with strcmp, so only this exact spelling and case is kept out of
// the list.
const char kModeleExclu[] = "DefaultDrumPattern.zel";

// What makes one chooser differ from another. The public functions at the end fill it and Choisit
// runs the same dialog loop for each. `batterie` adds the listen item and the playing preview, and
// leaves the list without a preselected row.
struct Choix {
    int16_t dialogue;
    int16_t dossierInstallation;
    int16_t dossierUtilisateur;
    ProcFichierModele filtre;
    const char *fichierEtat;
    Boolean batterie;
    Boolean effets;
};

// Non-null only while Choisit runs. The key filter and JoueSelection receive no list, so they
// reach it through this pointer, and one chooser at most can be open.
ListeFichiers sListe;
ListeFichiers *sListeOuverte;
// Outlives the dialog, so the next drum chooser starts with the listen setting the user left.
Boolean sEcoute = true;
SDoc *sApercu;
// Row data of the last preview attempted, -1 when none. It is set even when loading fails, which
// is why Choisit also tests sApercu before leaving a row alone.
int32_t sLigneJouee = -1;

// The extension after the last dot, "" without one.
const char *Extension(const char *nom)
{
    const char *point = strrchr(nom, '.');
    return point ? point + 1 : "";
}

void NomSansExtension(const char *nom, char *sortie)
{
    snprintf(sortie, kTailleNomAffiche, "%s", nom);
    char *point = strrchr(sortie, '.');
    // A dot in first place is kept, so the name never becomes empty: "a.b.mid" gives "a.b", ".mid"
    // stays ".mid".
    if (point && point != sortie)
        *point = 0;
}

void EffaceMarques(FichierModele *f)
{
    f->edition = f->notes = f->batterie = f->accordeon = f->rythmes = f->drapeauK = 0;
}

void FermeApercu(void)
{
    // Playing stops before the document closes, so that playback never runs on a document that is
    // gone.
    StopLecture(false, false);
    if (sApercu)
        FermeFenetreDocument(sApercu);
    sApercu = nullptr;
    sLigneJouee = -1;
}

// The selected model played, when listening and a file row is selected.
void JoueSelection(void)
{
    // The former preview closes whatever follows, so calling this with listening off, or with a
    // folder row selected, is what silences the chooser.
    FermeApercu();
    if (!sEcoute || !sListeOuverte)
        return;
    const int32_t donnee = GetDonneeLigneSelectionnee(sListeOuverte);
    char chemin[kTailleCheminModele];
    Boolean installation = false;
    // Row data below 0 means no usable row, 0 up to kValeurLigneDossier - 1 a file, and
    // kValeurLigneDossier and above a folder. The same ranges decide in Choisit when OK is
    // enabled.
    if (donnee < 0 || donnee >= kValeurLigneDossier ||
        !GetCheminFichierModele(sListeOuverte, donnee, chemin, sizeof chemin, &installation))
        return;
    sApercu = ChargeModeleBatterie(chemin);
    sLigneJouee = donnee;
    if (sApercu)
        JoueDocument(sApercu);
}

// Key filter of the dialog. True means the key was used up here; setting *item to kItemListe also
// makes the loop in Choisit treat the key as a hit on the list, so arrow keys start the preview as
// clicks do.
Boolean ToucheListe(ContexteDialogue *, EventRecord *evenement, int16_t *item)
{
    if (!evenement || (evenement->what != keyDown && evenement->what != autoKey) || !sListeOuverte)
        return false;
    const int c = (int)(evenement->message & 0xFF);
    if (c == 13 || c == 3) {
        // Return on a folder row other than the first opens or closes it;
        // on a file row the default button acts.
        if (GetDonneeLigneSelectionnee(sListeOuverte) <= kValeurLigneDossier)
            return false;
        BasculeDossierSelectionne(sListeOuverte);
        return true;
    }
    const Boolean pris = TraiteToucheListeFichiers(sListeOuverte, evenement);
    if (pris)
        *item = kItemListe;
    return pris;
}

Boolean Choisit(const Choix &choix, char *chemin, size_t taille)
{
    // Emptied before anything can fail, so a dialog that does not open or is cancelled leaves an
    // empty path.
    if (chemin && taille > 0)
        chemin[0] = 0;
    if (!chemin || taille == 0)
        return false;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(choix.dialogue, 3, false, false, true, &contexte);
    if (!d)
        return false;
    contexte.filtre = ToucheListe;
    SetDialogCancelItem(d, kItemAnnuler);
    SetCurseur(kCurseurAttente);
    char installation[kTailleCheminModele] = "", utilisateur[kTailleCheminModele] = "";
    GetCheminDossier(choix.dossierInstallation, installation, sizeof installation);
    GetCheminDossier(choix.dossierUtilisateur, utilisateur, sizeof utilisateur);
    // The list is static, so what the former chooser left in it must be wiped before it is built
    // again.
    memset(&sListe, 0, sizeof sListe);
    sListeOuverte = &sListe;
    CreeListeFichiers(d, kItemListe, sListeOuverte, nullptr, kTeloVolume,
                      installation[0] ? RegisterFolderPath(installation) : 0, kTeloVolume,
                      utilisateur[0] ? RegisterFolderPath(utilisateur) : 0, choix.filtre, nullptr, nullptr, false,
                      true, false, false);
    // Reads the file that SauveListeModeles wrote when this chooser last closed. It comes before
    // the rows are filled.
    LitListeModeles(sListeOuverte, choix.fichierEtat);
    SetCurseur(kCurseurFleche);
    RemplitListeFichiers(sListeOuverte, 0, false);
    ListHandle liste = GetListeFichiers(sListeOuverte);
    // The drum chooser starts with no row chosen here; the others take the first row, provided
    // there is one.
    if (!choix.batterie && liste && (*liste)->dataBounds.bottom > 0)
        SelectLigneAuto(liste, 0);
    if (choix.batterie)
        SetValeurItem(d, kItemEcoute, sEcoute);
    DessineListeFichiers(sListeOuverte);
    int16_t item = 0;
    for (;;) {
        const int32_t avant = GetDonneeLigneSelectionnee(sListeOuverte);
        // Worked out again on each pass, since the selection may have moved to a folder row, for
        // which OK has no path to give.
        ActiveItem(d, kItemOK, avant >= 0 && avant < kValeurLigneDossier ? 1 : 0);
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        if (item == kItemListe) {
            Boolean doubleClic = false;
            // `souris` is reset to 0,0 on each pass. A key passed on by ToucheListe leaves it so,
            // and then there is no click to handle, only a selection to look at.
            if (souris.h != 0 || souris.v != 0)
                TraiteClicListeModeles(sListeOuverte, kItemListe, souris, &doubleClic);
            DessineListeFichiers(sListeOuverte);
            const int32_t apres = GetDonneeLigneSelectionnee(sListeOuverte);
            const Boolean fichier = apres >= 0 && apres < kValeurLigneDossier;
            // A double click on a file becomes OK and leaves the loop below without starting the
            // preview; on a folder row it does not confirm.
            if (doubleClic && fichier) {
                item = kItemOK;
            } else if (choix.batterie && fichier) {
                // The row already playing goes on playing.
                if (apres != sLigneJouee || !sApercu)
                    JoueSelection();
            }
        } else if (item == kItemEcoute && choix.batterie) {
            sEcoute = !sEcoute;
            SetValeurItem(d, kItemEcoute, sEcoute);
            // Starts the selected row or stops the current one, depending on the flag just
            // changed.
            JoueSelection();
        }
        if (item == kItemOK || item == kItemAnnuler || item == kItemAnnule)
            break;
    }
    Boolean choisi = false;
    if (item == kItemOK) {
        // The path is taken while the list still exists. A selection that is not a file gives
        // false even after OK.
        const int32_t donnee = GetDonneeLigneSelectionnee(sListeOuverte);
        Boolean depuisInstallation = false;
        choisi = donnee >= 0 && donnee < kValeurLigneDossier &&
                 GetCheminFichierModele(sListeOuverte, donnee, chemin, taille, &depuisInstallation);
    }
    if (choix.batterie)
        FermeApercu();
    // Needs both the list and the dialog, so it comes before either is disposed of.
    SauveListeModeles(sListeOuverte, d, choix.fichierEtat);
    DisposeListeFichiers(sListeOuverte);
    sListeOuverte = nullptr;
    FermeDialogue(&contexte);
    return choisi;
}

} // namespace

Boolean FiltreAccordeon(const char *nomFichier, FichierModele *fichier, char *nomAffiche)
{
    if (!nomFichier || !fichier || !nomAffiche || strcasecmp(Extension(nomFichier), "acc") != 0)
        return false;
    EffaceMarques(fichier);
    // Static and overwritten by each call: nothing may keep a pointer into it from one file to the
    // next.
    static DefAccordeon def;
    // A definition that cannot be read is left out of the list.
    if (!LitDefinitionAccordeon(nomFichier, &def))
        return false;
    const int16_t langue = GetLangueInterface();
    char nom[kTailleNomAffiche];
    // Language 0 takes the French name, 1 the name in nomGb, and others an empty text that falls
    // back to the file name. The precision limits the read to 63 bytes even if the field has no
    // final zero.
    snprintf(nom, sizeof nom, "%.63s", langue == 0 ? def.nomFr : langue == 1 ? def.nomGb : "");
    if ((langue == 0 || langue == 1) && nom[0]) {
        MacRomanVersUTF8(nom, (int32_t)sizeof nom);
        snprintf(nomAffiche, kTailleNomAffiche, "%s", nom);
    } else {
        NomSansExtension(nomFichier, nomAffiche);
    }
    return true;
}

Boolean FiltreEffet(const char *nomFichier, FichierModele *fichier, char *nomAffiche)
{
    if (!nomFichier || !fichier || !nomAffiche || strcasecmp(Extension(nomFichier), "fx") != 0)
        return false;
    EffaceMarques(fichier);
    static ObjetFX fx;
    // The structure is reused from file to file, so a name from the former one must not show
    // through.
    memset(&fx, 0, sizeof fx);
    if (!LitFichierFx(nomFichier, &fx))
        return false;
    // Converted in a buffer as large as the stored name, then cut to the
    // display name's size on a whole character.
    char nom[kTailleNomFx * 3 + 1];
    // A name that fills its field has no final zero; strnlen stops at the field's end and the zero
    // is added in the buffer.
    const size_t n = strnlen(fx.nom, sizeof fx.nom);
    memcpy(nom, fx.nom, n);
    nom[n] = 0;
    ConvertitChaineEnUTF(nom, sizeof nom);
    // After this the text and its zero fit in kTailleNomAffiche bytes, which the copy below relies
    // on.
    CoupeUTF8(nom, kTailleNomAffiche);
    if (nom[0])
        memcpy(nomAffiche, nom, strlen(nom) + 1);
    else
        NomSansExtension(nomFichier, nomAffiche);
    return true;
}

Boolean FiltreModeleBatterie(const char *nomFichier, FichierModele *fichier, char *nomAffiche)
{
    if (!nomFichier || !fichier || !nomAffiche || strcmp(nomFichier, kModeleExclu) == 0)
        return false;
    const char *e = Extension(nomFichier);
    if (strcasecmp(e, "mus") != 0 && strcasecmp(e, "zel") != 0 && strcasecmp(e, "mid") != 0)
        return false;
    // Only the extension was looked at. A damaged file is therefore still listed, and its preview
    // is an empty document.
    EffaceMarques(fichier);
    NomSansExtension(nomFichier, nomAffiche);
    return true;
}

Boolean DialogueChoixAccordeon(char *chemin, size_t taille)
{
    const Choix c = {kDialogueChoixAccordeon, kDosAccordeons, kDosAccordeonsUtilisateur, FiltreAccordeon,
                     "PredefAccordeon.cfg", false, false};
    return Choisit(c, chemin, taille);
}

Boolean DialogueChoixEffet(char *chemin, size_t taille)
{
    const Choix c = {kDialogueChoixEffet, kDosFXs, kDosFXsUtilisateur, FiltreEffet, "PredefFx.cfg", false, true};
    return Choisit(c, chemin, taille);
}

Boolean DialogueChoixModeleBatterie(char *chemin, size_t taille)
{
    const Choix c = {kDialogueChoixModeleBatterie, kDosDrumBank, kDosDrumBankUtilisateur, FiltreModeleBatterie,
                     "PredefModeleBatt.cfg", true, false};
    return Choisit(c, chemin, taille);
}

SDoc *ChargeModeleBatterie(const char *chemin)
{
    // The whole preferences are copied because opening reads them: two are changed for the load
    // and all come back before returning, whether it succeeded or not.
    const PreferencesGenerales sauvees = Prefs;
    DesactiveAvertissements();
    char courant[kTailleCheminModele];
    // The working folder is remembered so that it can be restored at the end; when it cannot be
    // read, no restoring is tried.
    const Boolean dossier = getcwd(courant, sizeof courant) != nullptr;
    FixeDossierDrumBank();
    SDoc *doc = CreeFenetreDocument(0);
    if (doc && chemin) {
        Prefs.IsOpenMIDIQuantizeBox = 0;
        Prefs.MidiBatterieStandard = 0;
        if (OuvreDocument(doc, chemin, false, kTypeDetecte, 0, false) == 1 && doc->partitionCourante) {
            PartitionHdl p = doc->partitionCourante;
            // From the last staff up, so that a removal moves none still
            // to be looked at.
            for (int16_t k = (int16_t)((*p)->nbPortees - 1); k >= 0; k--) {
                PorteeHdl s = (*p)->portees[k];
                // A missing staff counts as a standard one and so is removed. Rhythm staves stay
                // and receive standard instruments, drum and graphic staves stay as they are, the
                // others go. With standard, drum, rhythm, the loop keeps 2 and 1, then removes 0.
                const int32_t t = s ? (int32_t)(*s)->type : (int32_t)kPorteeStandard;
                if (t == kPorteeRythme)
                    CreeInstrumentsStandard(p, s, false);
                else if (t != kPorteeBatterie && t != kPorteeGraphique)
                    SupprimePortee(p, k, 0);
            }
            // Done once, after the last removal, on the staves that remain.
            RecalculeLiaisonsPartition(p);
        }
    }
    Prefs = sauvees;
    if (dossier && chdir(courant) != 0) {
        // The folder went away meanwhile: the current one stays.
    }
    return doc;
}

Boolean GetEcouteModeleBatterie(void) { return sEcoute; }
void SetEcouteModeleBatterie(Boolean ecoute) { sEcoute = ecoute; }
SDoc *GetApercuModeleBatterie(void) { return sApercu; }
ListeFichiers *GetListeChoixPredefini(void) { return sListeOuverte; }
