// The Updates folder, the data-file updates and the version check (see the
// header). A downloaded copy replaces nothing unless it is a whole 2xx reply
// whose first bytes are those of the installed file's format; it is written
// to a temporary file and renamed into the Updates folder.
#include "BreMisesAJour.h"

#include "BreAlertes.h"
#include "BreCGI.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreLangue.h"
#include "BreMailAssistance.h"
#include "BreMain.h"
#include "BreMenus.h"
#include "BreOuvreSauve.h"
#include "BreRessources.h"
#include "BreTransferts.h"
#include "Memory.h"
#include "Paths.h"
#include "Windows.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// kOctetsFormat is how many leading bytes a reply must share with the installed file.
// kProfondeurMax ends the folder walk 16 levels below its start, so a link leading back to a
// parent folder cannot make it recurse without end.
enum {
    kChaineNouvelleVersion = 632,
    kChaineMiseAJourFichier = 676,
    kAideAJour = 20,
    kAideSansReponse = 30,
    kOctetsFormat = 4,
    kProfondeurMax = 16
};
const uint32_t kSecondes1904 = 2082844800u; // from 1904 to 1970
const char kDossierUpdates[] = "Updates";
const char kRequeteVersion[] = "cgi-bin/getvers/getvers.pl?";
const char kCleVersion[] = "TV-VERS=";
const char kCookieMessage[] = "Message=";
const char kErreurInstallation[] = "Error #IUP005 : Invalid setup file on server, can't check update.";

// "" not yet known, "-" a failure of this run, else the folder with its "/".
std::string sUpdates;
// Null means the system clock. Maintenant is its one reader, so a clock set here governs both the
// reading and the writing of the marker.
uint32_t (*sHorloge)(void);

uint32_t Maintenant() { return sHorloge ? sHorloge() : (uint32_t)time(nullptr) + kSecondes1904; }

// Percent-encodes each byte outside the unreserved URL characters; null counts as empty. The bytes
// are read unsigned so that an accented letter prints as two hex digits per byte: a space gives
// %20, a UTF-8 "é" gives %C3%A9.
std::string Pourcent(const char *t)
{
    std::string s;
    for (const unsigned char *p = (const unsigned char *)(t ? t : ""); *p; p++) {
        if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') || strchr("-._~", *p))
            s += (char)*p;
        else {
            // Room for "%", two hex digits and the closing zero, which is all the format can
            // produce from one byte.
            char x[4];
            snprintf(x, sizeof x, "%%%02X", *p);
            s += x;
        }
    }
    return s;
}

// A language-kit text whose "%s" directives take the arguments in order;
// never read as a format.
std::string Remplit(const char *modele, std::initializer_list<const char *> arguments)
{
    std::string t = modele ? modele : "";
    for (const char *a : arguments) {
        // A model with too few "%s" loses no argument: the rest are added at the end after a
        // space, so "New version" with "1.2" gives "New version 1.2".
        const size_t i = t.find("%s");
        if (i == std::string::npos)
            t += std::string(" ") + a;
        else
            t.replace(i, 2, a);
    }
    return t;
}

bool EstDossier(const std::string &c)
{
    struct stat s;
    return stat(c.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

bool EstFichier(const std::string &c)
{
    struct stat s;
    return stat(c.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// 0 stands for a file that cannot be read or is missing, which makes it older than a file with an
// ordinary date.
int64_t DateModif(const std::string &c)
{
    struct stat s;
    return stat(c.c_str(), &s) == 0 ? (int64_t)s.st_mtime : 0;
}

// Changes the current folder and leaves it changed; callers that must come back to the old one
// wrap the call in PushPath and PopPath.
void FixeCourant(const std::string &dossier) { FixeVolPath(kTeloVolume, RegisterFolderPath(dossier.c_str())); }

// Empty when the folder number has no path, which ChoisitDossierFichierDonnees takes as "not
// installed".
std::string CheminTable(int16_t dossier)
{
    char c[1024] = "";
    return GetCheminDossier(dossier, c, sizeof c) ? c : "";
}

// The first bytes of a file (its format's signature), at most n.
std::string Debut(const std::string &chemin, size_t n)
{
    // The buffer caps n at 16. A shorter file gives a shorter string, and a missing one an empty
    // string.
    std::string s;
    if (FILE *f = fopen(chemin.c_str(), "rb")) {
        char b[16];
        const size_t lu = fread(b, 1, n < sizeof b ? n : sizeof b, f);
        s.assign(b, lu);
        fclose(f);
    }
    return s;
}

// True when the reply may stand for the installed file: its first bytes are
// the installed file's (an error page or another kind of file is not).
bool MemeFormat(const std::string &installe, const char *octets, size_t n)
{
    // The comparison covers what the installed file has, up to four bytes. An empty or unreadable
    // installed file gives no signature and refuses every reply, and the length test keeps memcmp
    // within a reply shorter than the signature. With "%PDF" installed, a reply starting "<htm" is
    // refused.
    const std::string d = Debut(installe, kOctetsFormat);
    if (d.empty() || n < d.size())
        return false;
    return memcmp(octets, d.data(), d.size()) == 0;
}

bool EcritCopie(const std::string &destination, const char *octets, size_t n)
{
    EcritureSure e;
    FILE *f = OuvreEcritureSure(&e, destination.c_str());
    if (!f)
        return false;
    // A short fwrite is reported to TermineEcritureSure as a failure, and the caller then warns
    // the user.
    return TermineEcritureSure(&e, fwrite(octets, 1, n, f) == n);
}

// Walks one folder and, by recursion, those below it, asking the server about each regular entry.
// The path must end with "/" because names are appended to it directly. An unreadable folder
// counts as having nothing to offer.
int16_t Scanne(const std::string &dossier, int profondeur)
{
    int16_t resultat = 0;
    DIR *d = opendir(dossier.c_str());
    if (!d)
        return 0;
    // The names are gathered first and the folder closed, so no directory stays open during the
    // recursion, the downloads or a question waiting for the user.
    std::vector<std::string> noms;
    while (struct dirent *e = readdir(d))
        if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, ".."))
            noms.push_back(e->d_name);
    closedir(d);
    for (const std::string &nom : noms) {
        const std::string chemin = dossier + nom;
        if (EstDossier(chemin)) {
            if (profondeur < kProfondeurMax)
                resultat = (int16_t)(resultat | Scanne(chemin + "/", profondeur + 1));
            continue;
        }
        int64_t date = DateModif(chemin);
        // The Updates folder is looked for once. The "-" mark keeps a failure from being tried
        // again, with its alert, for each remaining file; OublieDossierUpdates clears it.
        if (sUpdates.empty() && CreatePathUpdates() != 0)
            sUpdates = "-";
        if (sUpdates == "-")
            continue;
        // The copy lies directly in the Updates folder whatever the depth of the installed file,
        // which is where ChoisitDossierFichierDonnees looks for it.
        const std::string copie = sUpdates + nom;
        // The server is sent the later of the two dates, so a file already downloaded is not
        // judged by the older date of the installed one.
        if (EstFichier(copie) && DateModif(copie) > date)
            date = DateModif(copie);
        // Internet.cfg holds the hosts of the web services, so it is read before the host is asked
        // for.
        LitConfigInternet();
        const std::string requete =
            std::string(kRequeteVersion) + "file=" + Pourcent(nom.c_str()) + "&time=" + std::to_string((long)date);
        Handle reponse = TelechargeHandleHttp(GetHoteEditeur(), requete.c_str(), false, 0, nullptr, nullptr);
        if (!reponse)
            continue;
        const size_t n = (size_t)GetHandleSize(reponse);
        // An empty reply is no offer: it raises neither a question nor a log line.
        if (n > 0 && MemeFormat(chemin, *reponse, n)) {
            // Set before the question, so an update the user declines, or one that cannot be
            // written, still counts as offered and VerifieMiseAJour does not then say that all is
            // up to date.
            resultat = 1;
            const std::string question = Remplit(GetChaineApp(kChaineMiseAJourFichier), {nom.c_str()});
            if (AlerteQuestion(FrontWindow(), true, question.c_str()) && !EcritCopie(copie, *reponse, n))
                Avertissement(FrontWindow(), true, "Can't write '%s'", copie.c_str());
        } else if (n > 0) {
            DebugLog("MetAJourFichiersDonnees: the reply for '%s' is no such file, ignored", nom.c_str());
        }
        DisposeHandle(reponse);
    }
    return resultat;
}

// The parts of a version text compared in order: the three numbers, then
// letter * 30 + beta as the part's value gives them.
struct Version {
    long champs[4];
};

// Missing parts count as 0, so "1.2" equals "1.2.0". In the last field a letter is worth 30 per
// rank and a numbered beta is placed below its bare "b": "1.2.3" gives 0, "1.2.3a" 30, "1.2.3b5"
// 60 + 5 - 29 = 36, and "1.2.3b" 60.
Version LitVersion(const char *t)
{
    Version v = {{0, 0, 0, 0}};
    int a = 0, b = 0, c = 0, n = 0;
    // %n is filled in when the three numbers have all been read, and it is not counted in the
    // result; hence n is used below under lus >= 3 alone.
    const int lus = sscanf(t ? t : "", "%d.%d.%d%n", &a, &b, &c, &n);
    v.champs[0] = lus >= 1 ? a : 0;
    v.champs[1] = lus >= 2 ? b : 0;
    v.champs[2] = lus >= 3 ? c : 0;
    if (lus >= 3) {
        const char *reste = t + n;
        long lettre = 0, beta = 0;
        if (*reste >= 'a' && *reste <= 'z') {
            lettre = *reste - 'a' + 1;
            int numero = 0;
            // %*c skips the "b" without being counted, so 1 means that a number was read. "b0" is
            // treated as a plain "b".
            if (*reste == 'b' && sscanf(reste, "%*c%d", &numero) == 1 && numero != 0)
                beta = numero - 29;
        }
        v.champs[3] = lettre * 30 + beta;
    }
    return v;
}

} // namespace

// The first differing field decides. Fields are compared as numbers, so "1.9.0" is older than
// "1.10.0".
int CompareVersionsLogiciel(const char *a, const char *b)
{
    const Version x = LitVersion(a), y = LitVersion(b);
    for (int i = 0; i < 4; i++)
        if (x.champs[i] != y.champs[i])
            return x.champs[i] < y.champs[i] ? -1 : 1;
    return 0;
}

void SetHorlogeMiseAJour(uint32_t (*horloge)(void)) { sHorloge = horloge; }

// The pointer is into sUpdates and holds until that string next changes. The "-" failure mark is
// shown as an empty path.
const char *GetCheminUpdates(void) { return sUpdates == "-" ? "" : sUpdates.c_str(); }
void OublieDossierUpdates(void) { sUpdates.clear(); }

// Works in two levels: "Updates" in the settings folder, then a subfolder named after the program
// and its version. Each failure returns before sUpdates is set, and it is the callers that turn
// this into the "-" mark.
int16_t CreatePathUpdates(void)
{
    const char *reglages = GetDossierReglages();
    if (!reglages)
        return kTeloBadFolderErr;
    const std::string racine = std::string(reglages) + kDossierUpdates;
    if (!EstDossier(racine)) {
        printf("CreatePathUpdates: creating '%s'\n", racine.c_str());
        // EEXIST is accepted because the folder may have appeared between the test and the mkdir.
        if (mkdir(racine.c_str(), 0700) != 0 && errno != EEXIST) {
            // errno is kept first, since the printf calls below may change it before it is shown
            // and returned.
            const int e = errno;
            printf("CreatePathUpdates: error, can't  create '%s' err %d\n", racine.c_str(), e);
            printf("CreatePathUpdates: error, can't set or create '%s'\n", racine.c_str());
            Collapse("Can't access to Updates folder, err : %d", e);
            return (int16_t)-e;
        }
    }
    char nom[64] = "", version[256] = "";
    GetNomLogiciel(nom);
    GetChaineRessourceApp(version, true);
    // Without a name or a version there is no folder of this version: the
    // run goes on without Updates.
    if (!nom[0] || !version[0]) {
        printf("CreatePathUpdates: bad program %s, going on without updates\n", nom[0] ? "version" : "name");
        DebugLog("CreatePathUpdates: no program %s", nom[0] ? "version" : "name");
        return kTeloBadFolderErr;
    }
    std::string sous = std::string(nom) + version;
    // A "/" in the name or version would ask for a further level that mkdir does not make: "Tool"
    // with "1.0/2" becomes "Tool1.0_2".
    for (char &c : sous)
        if (c == '/')
            c = '_';
    const std::string chemin = racine + "/" + sous;
    if (!EstDossier(chemin)) {
        printf("CreatePathUpdates: ok creating subdir '%s'\n", sous.c_str());
        // The first run of a version forgets the time of the last check, so the automatic check is
        // not held back by the three days counted under the previous one.
        DeleteFichierPrefs(kFichierMarqueurMiseAJour);
        if (mkdir(chemin.c_str(), 0700) != 0) {
            const int e = errno;
            printf("CreatePathUpdates: error, can't create '%s' error %d\n", sous.c_str(), e);
            Collapse("Can't access to Updates folder, err : %d", e);
            return (int16_t)-e;
        }
    }
    // Recorded once both levels exist, with the "/" that lets callers append a file name directly.
    sUpdates = chemin + "/";
    return 0;
}

// The caller chooses the tree by setting the current folder first, as VerifieMiseAJour does with
// FixeDossierData. PushPath and PopPath bracket the walk.
int16_t MetAJourFichiersDonnees(void)
{
    char courant[1024] = "";
    if (!TeloGetCurrentDir(courant, sizeof courant))
        return 0;
    std::string dossier = courant;
    // Scanne needs the closing "/"; the root folder already has it.
    if (dossier.empty() || dossier.back() != '/')
        dossier += '/';
    PushPath("MisesAJour");
    const int16_t r = Scanne(dossier, 0);
    PopPath("MisesAJour");
    return r;
}

// On success the current folder stays changed for the caller. On failure no folder is set here.
Boolean FixeDossierUpdates(void)
{
    if (sUpdates.empty() && CreatePathUpdates() != 0)
        sUpdates = "-";
    if (sUpdates == "-")
        return false;
    FixeCourant(sUpdates);
    return true;
}

// Looks in the settings folder when asked to, then weighs the installed file against its
// downloaded copy. A copy in Updates is used only when the installed file exists too.
int16_t ChoisitDossierFichierDonnees(int16_t dossier, const char *nom, Boolean reglagesDabord)
{
    if (!nom || !*nom)
        return 0;
    const char *reglages = GetDossierReglages();
    if (reglagesDabord && reglages && EstFichier(std::string(reglages) + nom)) {
        FixeCourant(reglages);
        return 1;
    }
    const std::string installe = CheminTable(dossier);
    if (installe.empty() || !EstFichier(installe + nom))
        return 0;
    // Set before the Updates copy is considered, so that each "return 1" below leaves the
    // installed folder current unless the copy wins.
    FixeCourant(installe);
    if (sUpdates.empty() && CreatePathUpdates() != 0)
        sUpdates = "-";
    if (sUpdates == "-")
        return 1;
    const std::string copie = sUpdates + nom;
    if (!EstFichier(copie))
        return 1;
    // An installed file newer than its copy, as after a reinstallation, makes the copy stale and
    // it is deleted. Equal dates keep the copy.
    if (DateModif(installe + nom) > DateModif(copie)) {
        SupprimeFichier(copie.c_str());
        return 1;
    }
    FixeCourant(sUpdates);
    return 1;
}

FILE *OuvreFichierDonnees(int16_t dossier, const char *nom)
{
    PushPath("MisesAJour");
    // The bare name is opened in the folder just chosen, so the open must come before PopPath. The
    // stream stays valid after the folder changes back, and the caller closes it.
    FILE *f = ChoisitDossierFichierDonnees(dossier, nom, true) ? fopen(nom, "rb") : nullptr;
    PopPath("MisesAJour");
    return f;
}

// Sends the product and version, then looks for cle in the reply and takes the text after it as
// the latest version. derniere must hold kTailleVersion bytes. The result tells new, up to date or
// no answer, while etat separates an empty reply and one without the key, both of which return "up
// to date".
int16_t DemandeVersion(Boolean automatique, const char *produit, const char *cle, const char *versionCourante,
                       int16_t langue, char *derniere, int16_t *etat)
{
    derniere[0] = 0;
    *etat = kEtatVersionNormal;
    std::string requete = kRequeteVersion;
    if (!versionCourante || !*versionCourante)
        requete += "beta=1&";
    requete += "prod=" + Pourcent(produit) + "&vers=" + Pourcent(versionCourante) + "&lang=" + std::to_string(langue);
    Handle cookies = NewHandleMem(0, TELO_FOURCC('c', 'o', 'o', 'k'));
    Handle reponse = TelechargeHandleHttp(GetHoteEditeur(), requete.c_str(), true, 0, nullptr, cookies);
    int16_t resultat = kResultatVersionSansReponse;
    if (reponse) {
        const size_t taille = (size_t)GetHandleSize(reponse);
        // The text ends at the first zero byte or at the handle's size, so a reply without a
        // closing zero is not read past its end.
        const std::string texte = taille ? std::string(*reponse, strnlen(*reponse, taille)) : std::string();
        const size_t i = cle ? texte.find(cle) : std::string::npos;
        if (texte.empty()) {
            *etat = kEtatVersionVide;
            resultat = kResultatVersionAJour;
        } else if (i != std::string::npos) {
            size_t n = 0;
            // Copies up to the first control or non-ASCII byte, leaving room for the zero:
            // "TV-VERS=1.4.2" and a newline give "1.4.2".
            for (size_t k = i + strlen(cle); k < texte.size() && n + 1 < kTailleVersion; k++) {
                const unsigned char c = (unsigned char)texte[k];
                if (c < 32 || c > 127)
                    break;
                derniere[n++] = (char)c;
            }
            derniere[n] = 0;
            resultat = CompareVersionsLogiciel(versionCourante, derniere) < 0 ? kResultatVersionNouvelle : kResultatVersionAJour;
        } else {
            resultat = kResultatVersionAJour;
            if (!automatique)
                *etat = kEtatVersionSansCle;
        }
        DisposeHandle(reponse);
    }
    // The cookies are looked at even when no reply came. The text after "Message=", cut at ";" and
    // at 255 bytes, is shown through "%s" so that a percent sign in it is not read as a format.
    if (cookies && GetHandleSize(cookies) > 0) {
        const std::string c(*cookies, strnlen(*cookies, (size_t)GetHandleSize(cookies)));
        const size_t m = c.find(kCookieMessage);
        if (m != std::string::npos) {
            std::string message = c.substr(m + strlen(kCookieMessage), 255);
            const size_t fin = message.find(';');
            if (fin != std::string::npos)
                message.resize(fin);
            if (!message.empty())
                Avertissement(FrontWindow(), true, "%s", message.c_str());
        }
    }
    if (cookies)
        DisposeHandle(cookies);
    return resultat;
}

// Both courante and derniere must hold kTailleVersion bytes.
int16_t DemandeDerniereVersion(Boolean automatique, char *courante, char *derniere, int16_t *etat)
{
    char version[kTailleVersion] = "", nom[64] = "";
    GetChaineRessourceApp(version, true);
    GetNomLogiciel(nom);
    LitConfigInternet();
    const int16_t r = DemandeVersion(automatique, nom, kCleVersion, version, GetLangueInterface(), derniere, etat);
    snprintf(courante, kTailleVersion, "%s", version);
    return r;
}

void VerifieMiseAJour(int16_t automatique)
{
    if (automatique) {
        const uint32_t maintenant = Maintenant();
        if (FILE *f = OuvreFichierPrefs(kFichierMarqueurMiseAJour, "r")) {
            unsigned dernier = 0;
            const int lu = fscanf(f, "%u", &dernier);
            fclose(f);
            // The automatic check is skipped while fewer than 259200 seconds have passed: a marker
            // of 1000 blocks up to 260199 and lets 260200 through. The sum is made in 64 bits so
            // it cannot wrap. A marker that does not parse lets the check run.
            if (lu == 1 && (uint64_t)dernier + (kIntervalleVerification - 1) >= maintenant)
                return;
        }
        // The marker is written before the server is asked, so a check that gets no answer also
        // waits three days for the next automatic try.
        EcritureSure e;
        const char *reglages = GetDossierReglages();
        if (reglages) {
            const std::string chemin = std::string(reglages) + kFichierMarqueurMiseAJour;
            if (FILE *f = OuvreEcritureSure(&e, chemin.c_str()))
                TermineEcritureSure(&e, fprintf(f, "%u\n", maintenant) > 0);
        }
    }
    char courante[kTailleVersion], derniere[kTailleVersion];
    int16_t etat = 0;
    const int16_t r = DemandeDerniereVersion(automatique != 0, courante, derniere, &etat);
    if (r == kResultatVersionNouvelle) {
        const std::string question = Remplit(GetChaineApp(kChaineNouvelleVersion), {courante, derniere});
        // Quitting is proposed only after a yes to the download. If either is refused the check
        // ends here, without looking at the data files.
        if (!AlerteQuestion(FrontWindow(), true, question.c_str()) || !DemandeQuitter())
            return;
        const std::string page = std::string("http://") + GetHoteEditeur() + "/cgi-bin/download.pl?prod=TV&lang=" +
                                 (GetLangueInterface() == 0 ? "FR" : "EN");
        OuvrePageWeb(page.c_str());
        // exit leaves from here, so the start and crash markers are removed first; otherwise this
        // wanted exit would leave them behind.
        SupprimeMarqueurDemarrage();
        SupprimeMarqueurCrash();
        exit(0);
    }
    int16_t offert = 0;
    // A server that did not answer the version request is not asked about each data file.
    if (r != kResultatVersionSansReponse) {
        PushPath("MisesAJour");
        if (FixeDossierData() == 0)
            offert = MetAJourFichiersDonnees();
        PopPath("MisesAJour");
    }
    // The closing messages are for a check the user asked for; an automatic one ends without them.
    if (automatique)
        return;
    // An empty reply carries the "up to date" result, so etat has to be tested before the good
    // news is given.
    if (r == kResultatVersionSansReponse || etat == kEtatVersionVide)
        Avertissement(FrontWindow(), true, "%s", GetChaineAide(kAideSansReponse));
    else if (etat == kEtatVersionSansCle)
        Avertissement(FrontWindow(), true, "%s", kErreurInstallation);
    else if (!offert)
        Message(FrontWindow(), true, "%s", GetChaineAide(kAideAJour));
}
