// Web service hosts, the transfer layer and the CGI layer (see the header).
#include "BreCGI.h"

#include "BreAlertes.h"
#include "BreFiles.h"
#include "BreKeywordText.h"
#include "BreRessources.h"
#include "BreTransfert.h"
#include "CursorMouse.h"
#include "Events.h"
#include "Http.h"
#include "Memory.h"
#include "Windows.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Settings -------------------------------------------------------------------

char sHoteEditeur[256];
char sHotePartage[256];

// Reads the two hosts anew (the file may change between two requests).
void LitHotes()
{
    // Both buffers are emptied before the read, so a host whose line has gone from the file comes
    // back as "" instead of keeping its former value.
    sHoteEditeur[0] = sHotePartage[0] = 0;
    LitBlocsFichierPrefs(kFichierInternet, "DebutInternet", "FinInternet",
                         [](const char *mot, void *) -> Boolean {
                             if (strcmp(mot, "ServeurEditeur") == 0)
                                 ReadCfgString(sHoteEditeur, sizeof sHoteEditeur);
                             else if (strcmp(mot, "ServeurPartage") == 0)
                                 ReadCfgString(sHotePartage, sizeof sHotePartage);
                             return true;
                         },
                         nullptr);
}

// Tested before each call to the HTTP client in this code, so a null or empty host never reaches
// it.
bool SansHote(const char *hote) { return !hote || !*hote; }

// Transfer hooks -------------------------------------------------------------

ProcProgressionReseau sProgression;
ProcTexteEtatReseau sTexteEtat;
ProcMessageReseau sMessage;
ProcFormateTailleReseau sFormate;
ProcCrochetReseau sCrochet;
int32_t sInstallations;

// The client counts in 64 bits and the hook in 32, so the count is capped: 3000000000 bytes are
// reported as 2147483647, not as a negative number. Without a hook the answer is 0, which lets the
// transfer go on.
int32_t RelaisProgression(int64_t octets)
{
    return sProgression && sProgression(octets > INT32_MAX ? INT32_MAX : (int32_t)octets);
}

const char *RelaisTexteEtat(int16_t etat) { return sTexteEtat ? sTexteEtat(etat) : HttpStatusText(etat); }

// The line is formatted here, cut to 1023 characters, then handed over as the argument of "%s": a
// percent sign in the finished text is not read as a format a second time.
int32_t RelaisMessage(const char *format, ...)
{
    if (!sMessage)
        return 0;
    char texte[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(texte, sizeof texte, format, args);
    va_end(args);
    return sMessage("%s", texte);
}

void RelaisFormate(char *nombre, char *unite, float taille)
{
    if (sFormate)
        sFormate(nombre, unite, taille);
    else
        HttpFormatSize(nombre, unite, taille);
}

void RelaisCrochet(void)
{
    if (sCrochet)
        sCrochet(nullptr);
}

// The slot of the HTTP client for one hook argument: kept, its default, or
// the relay calling the installed procedure.
template <typename T> void *Installe(T &courant, void *nouveau, void *relais)
{
    // The procedure in place and the client's slot are both left untouched, so they stay in step.
    if (nouveau == kCrochetGarde)
        return kHttpKeepCallback;
    // A null argument counts as the default too. Clearing the variable makes the getters below
    // answer null.
    if (nouveau == kCrochetDefaut || !nouveau) {
        courant = nullptr;
        return kHttpDefaultCallback;
    }
    // The client gets the fixed relay, and the relay reads this variable at each call.
    courant = reinterpret_cast<T>(nouveau);
    return relais;
}

// CGI replies ----------------------------------------------------------------

const char kAccepte[] = "00 OK";
// This one starts with the "#" because it is compared from that sign; kAccepte is compared from
// the character after it.
const char kAccepteSansConfirmation[] = "#00 OK FORCED : checked";
// kAideRefusServeur and kErreurReponseIncomprise are both 11 but number different texts: the first
// goes to GetChaineAide, the second to GetIndChaineUTF with list 102.
enum {
    kAideEnvoiTexte = 7,
    kAideFermeture = 9,
    kAideConfirmation = 10,
    kAideRefusServeur = 11,
    kAideRefusGeneral = 12,
    kListeErreursTransfert = 102,
    kErreurReponseIncomprise = 11,
    kTailleTexteErreur = 264
};

// A text of the language kit with its one "%s" filled, never read as a
// format.
std::string Remplit(const char *modele, const char *argument)
{
    std::string t = modele ? modele : "";
    const size_t a = t.find("%s");
    // Only the first "%s" is replaced. A model without one gets the argument after a space, and an
    // empty model gives the argument alone.
    if (a != std::string::npos)
        t.replace(a, 2, argument);
    else
        t += std::string(t.empty() ? "" : " ") + argument;
    return t;
}

void DebutDialogue(const char *hote, int16_t delai) { MetSousTitreTransfert(hote ? hote : "", delai); }

} // namespace

const char *GetHoteEditeur(void)
{
    // Each call rereads the file into the shared buffers, so the pointer returned by either getter
    // shows the values of the latest call to either one.
    LitHotes();
    return sHoteEditeur;
}

const char *GetHotePartage(void)
{
    LitHotes();
    return sHotePartage;
}

void InstalleCrochetsTransfert(void *progression, void *texteEtat, void *, void *message, void *formate,
                               void *crochet)
{
    // The relays travel as untyped pointers, so the compiler cannot check their signatures against
    // what the client calls.
    void *p = Installe(sProgression, progression, reinterpret_cast<void *>(RelaisProgression));
    void *t = Installe(sTexteEtat, texteEtat, reinterpret_cast<void *>(RelaisTexteEtat));
    void *m = Installe(sMessage, message, reinterpret_cast<void *>(RelaisMessage));
    void *f = Installe(sFormate, formate, reinterpret_cast<void *>(RelaisFormate));
    void *c = Installe(sCrochet, crochet, reinterpret_cast<void *>(RelaisCrochet));
    HttpSetCallbacks(p, t, nullptr, m, f, c);
    sInstallations++;
}

ProcProgressionReseau GetCrochetProgressionReseau(void) { return sProgression; }
ProcTexteEtatReseau GetCrochetEtatReseau(void) { return sTexteEtat; }
int32_t GetNbInstallationsCrochets(void) { return sInstallations; }

Handle RequeteReseau(const char *hote, const char *chemin)
{
    if (SansHote(hote))
        return nullptr;
    return HttpGet(hote, chemin ? chemin : "", true, 0, false, nullptr, nullptr);
}

int16_t TelechargeVersFichier(const char *hote, const char *chemin, const char *fichier)
{
    if (SansHote(hote))
        return kHttpNoReply;
    return HttpGetFile(hote, chemin ? chemin : "", true, 0, fichier, 0, nullptr, nullptr);
}

int16_t EnvoieFormulaireCGI(const char *hote, const char *chemin, Handle corps, Boolean interactif, int16_t modeDialogue,
                            char *ligneReponse)
{
    if (ligneReponse)
        ligneReponse[0] = 0;
    // This flag governs the opening, the closing text and the end of the window, which must stay
    // paired on every way out.
    const bool dialogue = modeDialogue >= 0;
    if (dialogue)
        DebutDialogue(hote, interactif ? 0 : 20);
    Handle reponse = SansHote(hote) ? nullptr : HttpPost(hote, chemin, corps, false, 0, true, nullptr, nullptr);
    if (!reponse) {
        if (dialogue)
            FinTransfert();
        return kCGISansReponse;
    }
    const char *texte = *reponse; // zero-terminated by the client
    // Whatever precedes the first "#" is skipped, so a blank line before "#00 OK" does no harm.
    const char *diese = strchr(texte, '#');
    if (ligneReponse) {
        snprintf(ligneReponse, kTailleLigneReponseCGI, "%s", diese ? diese : "");
        ligneReponse[kTailleLigneReponseCGI - 1] = 0;
    }
    int16_t resultat;
    // Only the beginning is compared: "#00 OK" followed by more text is accepted, "# 00 OK" is
    // not.
    if (diese && strncmp(diese + 1, kAccepte, strlen(kAccepte)) == 0) {
        if (interactif && strncmp(diese, kAccepteSansConfirmation, strlen(kAccepteSansConfirmation)) != 0)
            Message(FrontWindow(), true, "%s", GetChaineAide(kAideConfirmation));
        resultat = kCGIAccepte;
    } else {
        // The server's text up to its first control character or byte
        // past ASCII (an accented letter in UTF-8 ends it).
        char erreur[kTailleTexteErreur] = "unknown";
        // The copy keeps the "#" and stops at 263 characters: "#12 Full" and a line end give "#12
        // Full". A reply without "#" leaves "unknown".
        if (diese) {
            size_t n = 0;
            while (n + 1 < sizeof erreur && (unsigned char)diese[n] >= 32 && (unsigned char)diese[n] <= 127) {
                erreur[n] = diese[n];
                n++;
            }
            erreur[n] = 0;
        }
        const std::string serveur = Remplit(GetChaineAide(kAideRefusServeur), erreur);
        Avertissement(FrontWindow(), true, "%s", serveur.c_str());
        const std::string general = GetIndChaineUTF(kListeErreursTransfert, kErreurReponseIncomprise);
        const std::string suite = Remplit(GetChaineAide(kAideRefusGeneral), general.c_str());
        Avertissement(FrontWindow(), true, "%s", suite.c_str());
        resultat = kCGIRefuse;
    }
    if (dialogue) {
        MetTexteTransfert("%s", GetChaineAide(kAideFermeture));
        FinTransfert();
    }
    // Freed last, because texte and diese point into it.
    DisposeHandle(reponse);
    return resultat;
}

Handle EnvoieTexteCGI(const char *hote, const char *chemin, const char *texte)
{
    const size_t longueur = texte ? strlen(texte) : 0;
    DebutDialogue(hote, 5);
    Button();
    DebutTransfert((uint32_t)longueur);
    MetTexteTransfert("%s", GetChaineAide(kAideEnvoiTexte));
    Handle reponse = nullptr;
    Handle corps = NewHandleMem((Size)longueur, TELO_FOURCC('p', 's', 't', 'h'));
    if (corps) {
        if (longueur)
            memcpy(*corps, texte, longueur);
        // Without a host the transfer window still opens and closes, and the reply stays null.
        if (!SansHote(hote))
            reponse = HttpPost(hote, chemin, corps, true, 0, true, nullptr, nullptr);
        DisposeHandle(corps);
    }
    FinTransfert();
    return reponse;
}
