// Neck chord dictionaries and the neck pop-up; see the header.
#include "SGSTRYTHManches.h"

#include "BREPOBJ.h"
#include "BreAccords.h"
#include "BreAccordsGuitare.h"
#include "BreAlertes.h"
#include "BreDiagramme.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreManches.h"
#include "BreMenusPopup.h"
#include "BreNomsNotes.h"
#include "BreProgression.h"
#include "MenuItems.h"
#include "Paths.h"
#include "Portees.h"
#include "Preferences.h"
#include "StringResources.h"

#include <stdio.h>
#include <string.h>

namespace {

enum { kChaineGenerationAccords = 35, kListeChainesApplication = 1000, kMaxCordesMenu = 6 };

const char kLettres[] = "ABCDEFG";
const char *const kModeles[] = {"?",     "?#",  "?#+5", "?#7", "?#7M", "?#add9", "?#m",  "?6",
                                "?7",    "?7M", "?7sus4", "?9", "?sus", "?sus4", "?add9", "?b5",
                                "?dim",  "?dim7", "?m", "?m6", "?m7", "?m9",  "?sus9"};
const int kNbModeles = (int)(sizeof kModeles / sizeof kModeles[0]);
const char kCheminChd[] = "accords manche";
const uint32_t kProprietaire = TELO_FOURCC('m', 'n', 'c', 'h');

Boolean Arret(uint32_t etape) { return ProgressionAnnulee(etape, kProprietaire); }

void Prepare(Handle *dictionnaire, int32_t manche)
{
    PrepareAccordsManche(dictionnaire, manche);
}

} // namespace

Boolean AjouteAccordsCourantsManche(Handle *liste, int32_t manche, ProcArretGeneration annule)
{
    const uint8_t americaine = Prefs.NoteAmericaine;
    for (int l = 0; l < 7; l++) {
        for (int k = 0; k < kNbModeles; k++) {
            if (annule && annule((uint32_t)(l * kNbModeles + k)))
                return false;
            char texte[16];
            snprintf(texte, sizeof texte, "%c%s", kLettres[l], kModeles[k] + 1);
            // The templates are spelt with letters whatever the user's naming.
            Prefs.NoteAmericaine = 1;
            InitNomsNotes();
            DefAccord def;
            memset(&def, 0, sizeof def);
            const Boolean ok = CvtNomAccordEnDef(texte, nullptr, 0, &def) != 0;
            Prefs.NoteAmericaine = americaine;
            InitNomsNotes();
            if (!ok)
                continue;
            const int32_t i = AjouteAccordGuitare(liste);
            if (i < 0)
                continue;
            def.Nom = manche;
            char nom[kTailleMaxNomAccord] = "";
            FormateNomAccord(&def, 0, nullptr, nom);
            CopieNomAccord(def.nom, sizeof def.nom, nom);
            AccordGuitare a = *GetAccordGuitare(*liste, i);
            a.def = def;
            CalculeDoigteAutomatique(nullptr, &a, -1, false);
            *GetAccordGuitare(*liste, i) = a;
        }
    }
    return true;
}

Boolean IsAccordsMancheGeneres(int32_t manche)
{
    const MancheGuitare *m = manche < 0 ? nullptr : GetManche(ChercheManche(manche));
    return m && m->chordsReady;
}

void SetAccordsMancheGeneres(int32_t manche, Boolean valeur)
{
    MancheGuitare *m = GetManche(ChercheManche(manche));
    if (m)
        m->chordsReady = valeur ? 1 : 0;
}

void SupprimeAccordsManche(Handle dictionnaire, int32_t manche)
{
    for (int32_t i; (i = ChercheNiemeAccordManche(dictionnaire, manche, 0)) >= 0;)
        SupprimeAccordGuitare(dictionnaire, i);
    SetAccordsMancheGeneres(manche, false);
}

void PrepareAccordsManche(Handle *dictionnaire, int32_t manche)
{
    // A neck not loaded has nothing to generate, and the dictionary nothing
    // new to save.
    if (manche < 0 || ChercheManche(manche) < 0 || IsAccordsMancheGeneres(manche))
        return;
    GenereAccordsManche(dictionnaire, manche);
}

void GenereAccordsManche(Handle *dictionnaire, int32_t manche)
{
    if (!dictionnaire)
        return;
    char fichier[256];
    Boolean lu = false;
    const Boolean present = ChercheManche(manche) >= 0;
    if (present && GetNomFichierAccordsManche(manche, fichier, sizeof fichier)) {
        PushPath(kCheminChd);
        int32_t inutile = 0;
        lu = FixeDossierAccords() == noErr && FusionneFichierAccords(dictionnaire, fichier, &inutile);
        PopPath(kCheminChd);
    }
    if (present && !lu) {
        char legende[kTeloIndStringUTFBytes] = "";
        GetIndStringUTF(legende, kListeChainesApplication, kChaineGenerationAccords);
        SetTexteEtProgression(0, kNbAccordsGeneres, kProprietaire);
        SetTexteProgressionDirect(legende, kProprietaire);
        OuvreProgression();
        const Boolean annule = !AjouteAccordsCourantsManche(dictionnaire, manche, Arret);
        FermeProgression(kProprietaire);
        if (annule)
            SupprimeAccordsManche(*dictionnaire, manche);
        else
            SetAccordsMancheGeneres(manche, true);
    }
    EcritFichierAccords("accguit.dat", *dictionnaire);
}

void PrepareAccordsDocument(SDoc *doc)
{
    if (!doc || !doc->partitionCourante || EstModeSpecial())
        return;
    PartitionHdl partition = doc->partitionCourante;
    Handle *dictionnaire = GetDictionnaireAccords();
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = GetPortee(partition, p);
        if (!portee)
            continue;
        const int32_t manche = (*portee)->identifiantManche;
        if (manche != kManchePiano)
            Prepare(dictionnaire, manche);
        for (int16_t d = 0; d < GetNbDiagrammes(portee); d++) {
            const int32_t m = GetDiagramme(portee, d)->def.Nom;
            if (m != kManchePiano)
                Prepare(dictionnaire, m);
        }
    }
}

int32_t PopupManches(DialogPtr, int16_t, int32_t courant, int16_t)
{
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return -1;
    if (courant == kManchePiano)
        courant = kMancheStandard;
    int16_t retenues[512];
    int16_t n = 0, coche = 0;
    for (int16_t i = 0; i < GetNbManches() && n < (int16_t)(sizeof retenues / sizeof retenues[0]); i++) {
        const MancheGuitare *m = GetManche(i);
        if (m->stringCount > kMaxCordesMenu)
            continue;
        char nom[2 * kTailleNomManche];
        GetNomManche(i, nom, sizeof nom);
        InsereItemMenuUTF(menu, nom[0] ? nom : "???", n);
        retenues[n++] = i;
        if (GetManche(i)->chordsReady)
            SetItemStyle(menu, n, 1);
        if (GetManche(i)->id == courant)
            coche = n;
    }
    const int16_t choix = n ? PopupMenuSouris(menu, coche) : 0;
    DisposeMenuTemporaire(menu);
    const MancheGuitare *m = choix >= 1 && choix <= n ? GetManche(retenues[choix - 1]) : nullptr;
    return m ? m->id : -1;
}
