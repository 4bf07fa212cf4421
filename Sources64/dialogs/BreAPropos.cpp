// The About box.
#include "BreAPropos.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreOuvreSauve.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BreInfos.h"
#include "BreItems.h"
#include "BreMain.h"
#include "BreRessources.h"
#include "BreFiles.h"
#include "BreSecours.h"
#include "BreUserPanes.h"
#include "ConfigMateriel.h"
#include "ColorManager.h"
#include "DrawPicture.h"
#include "Light.h"
#include "Paths.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Resources.h"
#include "Shapes.h"
#include "TextState.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

enum {
    kDialogueAPropos = 3001,
    kPictureAPropos = 1000,
    kAlerteImageAPropos = 139,
    kChaineAPropos = 242
};
enum {
    kItemOK = 1,
    kItemCompilation = 2,
    kItemProgramme = 3,
    kItemTexte = 4,
    kItemTemps = 5,
    kItemCache1 = 6,
    kItemCache2 = 7,
    kItemSysteme = 8,
    kItemVersion = 9,
    kItemPane = 10,
    kItemImage = 11,
    kItemCredits = 12,
    kCredits = 128
};

const RGBColor kBlanc = {0xFFFF, 0xFFFF, 0xFFFF};

// "Tivane Companion (Vers 1.0)".
void NomEtVersion(char *texte, size_t taille)
{
    char version[256];
    GetChaineRessourceApp(version, true);
    snprintf(texte, taille, "%s (Vers %s)", GetNomProduitFixe(nullptr), version);
}

// The About box's music: "generic.mus" of the installation's data folder
// played in a window of its own, unless a score is already playing (that
// playback is left alone). Null when it could not be played.
SDoc *LanceMusiqueAPropos(void)
{
    if (GetDocumentJoue())
        return nullptr;
    char avant[2048] = "";
    const bool courant = GetNomCheminCourant(avant);
    SDoc *musique = nullptr;
    char dossier[2048] = "";
    if (FixeDossierData() == noErr && GetNomCheminCourant(dossier)) {
        char chemin[2200];
        snprintf(chemin, sizeof chemin, "%s%sgeneric.mus", dossier,
                 dossier[0] && dossier[strlen(dossier) - 1] != '/' ? "/" : "");
        struct stat st;
        if (stat(chemin, &st) == 0 && S_ISREG(st.st_mode)) {
            musique = CreeFenetreDocument(0);
            if (musique && (OuvreDocumentSansReglages(musique, "generic.mus") == 0 || !JoueDocument(musique))) {
                FermeFenetreDocument(musique);
                musique = nullptr;
            }
        }
    }
    if (courant && avant[0])
        FixeChemin(0, avant);
    return musique;
}

void ArreteMusiqueAPropos(SDoc *musique)
{
    if (!musique)
        return;
    if (EstDocumentJoue(musique))
        StopLecture(false, false);
    FermeFenetreDocument(musique);
}

} // namespace

void CalculeCodeCompilation(const char *date, const char *heure, char *texte, size_t taille)
{
    static const char kMois[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    if (!texte || taille == 0)
        return;
    long mois = 12;
    for (long m = 0; date && m < 12; m++)
        if (strncmp(date, kMois + 3 * m, 3) == 0) {
            mois = m;
            break;
        }
    const long jour = date && strlen(date) > 4 ? strtol(date + 4, nullptr, 10) : 0;
    const long annee = date && strlen(date) > 7 ? strtol(date + 7, nullptr, 10) : 2006;
    const long h = heure ? strtol(heure, nullptr, 10) : 0;
    snprintf(texte, taille, "%lX", ((12 * (annee - 2006) + mois + 1) * 32 + jour) * 24 + h);
}

void GetCodeCompilation(char *texte, size_t taille) { CalculeCodeCompilation(__DATE__, __TIME__, texte, taille); }

void DessineItemImageAPropos(DialogPtr dialogue, int16_t item)
{
    Handle image = GetPicture(kPictureAPropos);
    if (!dialogue || !image)
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    RGBColor fond;
    GetBackColor(&fond);
    RGBBackColor(&kBlanc);
    EraseRect(&r);
    DrawPicture(image, &r);
    RGBBackColor(&fond);
    char version[512];
    NomEtVersion(version, sizeof version);
    TextSize(9);
    _MoveTo((int16_t)(r.left + 4), (int16_t)(r.bottom - 4));
    TeloUTFDrawText(version, 0, (int32_t)strlen(version));
}

int16_t DialogueAPropos(void)
{
    if (GetModeLight()) {
        AfficheAProposLight();
        return 0;
    }
    ContexteDialogue contexte;
    DialogPtr dialogue = OuvreDialogue(kDialogueAPropos, 1, false, false, true, &contexte);
    if (!dialogue)
        return 0;
    SetDialogCancelItem(dialogue, kItemOK);
    DefAfficheItem(dialogue, kItemImage, (ControlUserItemProcPtr)DessineItemImageAPropos);

    char texte[512];
    NomEtVersion(texte, sizeof texte);
    SetTexteItem(dialogue, kItemProgramme, texte);
    char version[256];
    GetChaineRessourceApp(version, false);
    snprintf(texte, sizeof texte, "%s Ubuntu", version);
    SetTexteItem(dialogue, kItemVersion, texte);
    char systeme[512];
    GetDescriptionSysteme(systeme, (int32_t)sizeof systeme);
    snprintf(texte, sizeof texte, "%.40s", systeme);
    SetTexteItem(dialogue, kItemSysteme, texte);
    InstalleUserPane(dialogue, kItemPane);
    SetTexteItem(dialogue, kItemTexte, GetChaineApp(kChaineAPropos));
    uint32_t total = 0, actif = 0;
    GetTempsUtilisation(&total, &actif);
    snprintf(texte, sizeof texte, "%ldh %ldmin %ldsec / Util: %ldh %ldmin %ldsec", (long)(total / 3600),
             (long)(total / 60 % 60), (long)(total % 60), (long)(actif / 3600), (long)(actif / 60 % 60),
             (long)(actif % 60));
    SetTexteItem(dialogue, kItemTemps, texte);
    MontreListeItemsVar(dialogue, 0, kItemCache1, kItemCache2, -1);
    PrepareDefilementCredits(dialogue, kItemCredits, kCredits);
    SDoc *musique = LanceMusiqueAPropos();

    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == kItemCompilation)
            Avertissement(nullptr, true, "Compilation date : %s,%s", __DATE__, __TIME__);
        else if (item == kItemImage && GetResource(TELO_FOURCC('A', 'L', 'R', 'T'), kAlerteImageAPropos))
            AlerteStandard(kAlerteImageAPropos);
        DefileCredits(dialogue);
    } while (item != kItemOK);
    FermeDefilementCredits();
    ArreteMusiqueAPropos(musique);
    FermeDialogue(&contexte);
    return item;
}

void DialogueInformations(void) { DialogueAPropos(); }
