// The online score browser's exchange with the sharing service (see the
// header).
#include "BreVantrelRecherche.h"

#include "BreAlertes.h"
#include "BreApercuGris.h"
#include "BreCGI.h"
#include "BreLangue.h"
#include "BreNavigateurVantrel.h"
#include "BreRessources.h"
#include "BreTransferts.h"
#include "BreVantrelReglages.h"
#include "BreVantrelResultats.h"
#include "Memory.h"
#include "SystemServices.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

// Turns the browser's search state into a query path, sends it to the sharing host and reads the
// reply into the result list. LanceRechercheVantrel runs this path: ConstruitRequeteVantrel builds
// the query, LitReponseVantrel splits the reply into a status line and rows, and LitLigne makes
// records of the rows. The text, period, total and status line are kept here between searches. The
// thumbnail, counter and report requests need just a result's id.
const char kCheminVantrel[] = "cgi-bin/vantrel/";
// Indexed by the period choice: 2 gives 24, sent as "hours:24". Entry 0 stands for no limit and is
// not sent.
const int32_t kHeuresPeriodes[kNbPeriodesVantrel] = {0, 1, 24, 168, 720, 8760};
const char *const kClesTri[9] = {"ty", "pe", "ti", "si", "da", "du", "sz", "", ""};

std::string sTexteRecherche;
int32_t sPeriode;
// The count the service announced, not the rows kept; -1 after a reply of too many results.
int16_t sTotal;
char sEtat[512];

// Appends one space unless the text ends with a space or a colon.
void Separe(std::string &s)
{
    // No space follows a colon, so a first exclusion joins its keyword: "type:" then "-enc" gives
    // "type:-enc".
    if (s.empty() || (s.back() != ' ' && s.back() != ':'))
        s += ' ';
}

// A list of words turned into exclusions: "-" before the first character
// and after every space.
std::string Exclusions(const std::string &liste)
{
    std::string r = "-";
    for (char c : liste) {
        r += c;
        if (c == ' ')
            r += '-';
    }
    return r;
}

// Field i of a row split at "|", or null when the row ended before it.
const std::string *Champ(const std::vector<std::string> &champs, size_t i)
{
    return i < champs.size() ? &champs[i] : nullptr;
}

// -1 tells an absent field from an empty one, which strtol reads as 0.
long Nombre(const std::vector<std::string> &champs, size_t i)
{
    const std::string *c = Champ(champs, i);
    return c ? strtol(c->c_str(), nullptr, 10) : -1;
}

// The copy includes the final zero and belongs to the caller; null means an absent field or no
// memory, while an empty field gives an empty string.
Ptr Texte(const std::vector<std::string> &champs, size_t i, OSType tag = TELO_FOURCC('d', 'a', 't', 'a'))
{
    const std::string *c = Champ(champs, i);
    if (!c)
        return nullptr;
    Ptr p = NewPtrMem((Size)c->size() + 1, tag);
    if (p)
        memcpy(p, c->c_str(), c->size() + 1);
    return p;
}

// The decimal number after `cle` in the tune match text, 0 when absent.
long NombreApres(const std::string &texte, const char *cle)
{
    // strtol stops after the digits, so "STAFF:3~BAR:12" gives 3 for "STAFF:" and 12 for "BAR:".
    const size_t i = texte.find(cle);
    return i == std::string::npos ? 0 : strtol(texte.c_str() + i + strlen(cle), nullptr, 10);
}

void LitCorrespondance(ResultatVantrel *r, const std::string &texte)
{
    CorrespondanceMotif m;
    memset(&m, 0, sizeof m);
    m.staff = (int16_t)NombreApres(texte, "STAFF:");
    m.bar = (int16_t)NombreApres(texte, "BAR:");
    m.instrument = (int32_t)NombreApres(texte, "INSTR:");
    const size_t s = texte.find("SEQ:");
    if (s != std::string::npos) {
        const size_t debut = s + 4;
        // In "SEQ:ABC~BAR:2" debut is 4 and fin is 7, so "ABC" is copied.
        const size_t fin = texte.find_first_of("|~", debut);
        const std::string seq = texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        m.incipit = NewPtrMem((Size)seq.size() + 1, TELO_FOURCC('d', 'a', 't', 'a'));
        if (m.incipit)
            memcpy(m.incipit, seq.c_str(), seq.size() + 1);
    }
    if (!r->matches)
        r->matches = NewHandleMem(0, kTagResultats);
    // Once appended, the match in the list owns incipit; when the append fails nothing else holds
    // it, so it is freed here.
    if (!r->matches || !TeloAppendPtrToHandle(&m, r->matches, (Size)sizeof m)) {
        if (m.incipit)
            DisposePtrMem(m.incipit);
    }
}

// A row into a record; false when it is not kept (its memory then freed).
bool LitLigne(const std::string &ligne, ResultatVantrel *r)
{
    std::vector<std::string> champs;
    size_t debut = 0;
    // Empty fields are kept so that later ones stay at their fixed index: "a||b" gives three
    // fields.
    for (;;) {
        const size_t barre = ligne.find('|', debut);
        champs.push_back(ligne.substr(debut, barre == std::string::npos ? std::string::npos : barre - debut));
        if (barre == std::string::npos)
            break;
        debut = barre + 1;
    }
    // matches and flags are set only when the row has them, and LitCorrespondance tests matches
    // for null before it creates the handle.
    memset(r, 0, sizeof *r);
    r->id = (int32_t)Nombre(champs, 0);
    r->relevance = (int16_t)Nombre(champs, 1);
    r->fileAddress = Texte(champs, 2);
    r->pageAddress = Texte(champs, 3);
    r->fileName = Texte(champs, 4);
    r->tuneIndex = (int16_t)Nombre(champs, 5);
    r->fileKind = (int32_t)Nombre(champs, 6);
    r->title = Texte(champs, 7);
    r->date = (int32_t)Nombre(champs, 8);
    r->duration = (int16_t)Nombre(champs, 9);
    r->rating1000 = (int16_t)Nombre(champs, 10);
    r->rating10 = (int32_t)Nombre(champs, 11);
    r->size = (int32_t)Nombre(champs, 12);
    r->noticeAddress = Texte(champs, 13);
    if (const std::string *m = Champ(champs, 14))
        LitCorrespondance(r, *m);
    // The flags have no fixed place: the first field from 15 on that begins with "flags=" is
    // taken, and substr(6) drops those six characters.
    for (size_t i = 15; i < champs.size(); i++)
        if (champs[i].rfind("flags=", 0) == 0) {
            const std::string f = champs[i].substr(6);
            r->flags = NewPtrMem((Size)f.size() + 1, TELO_FOURCC('d', 'a', 't', '2'));
            if (r->flags)
                memcpy(r->flags, f.c_str(), f.size() + 1);
            break;
        }
    // A row needs an id from 0 up, a file address and a file name. An empty line fails here, and
    // so does a row whose address or name could not be allocated.
    if (r->id >= 0 && r->fileAddress && r->fileAddress[0] && r->fileName && r->fileName[0])
        return true;
    LibereResultat(r);
    return false;
}

void FormateEtat(const char *format, ...) __attribute__((format(printf, 1, 2)));
void FormateEtat(const char *format, ...)
{
    va_list a;
    va_start(a, format);
    // Cuts the text to fit sEtat; no argument may point into sEtat itself.
    vsnprintf(sEtat, sizeof sEtat, format, a);
    va_end(a);
}

// The status format of the resources with its two numbers, checked to take
// exactly two integers.
void EtatLignes(int32_t lignes, int32_t total)
{
    const char *format = GetIndChaineUTF(kListeTextesVantrel, 1);
    int conversions = 0;
    // The text is data used as a printf format, so only "%%" and at most two "%d" are let through:
    // "%s" would take a number for a pointer, and a third "%d" would read a missing argument.
    // Other formats give way to a plain "100 / 250".
    bool sur = format != nullptr;
    for (const char *p = format; sur && *p; p++)
        if (*p == '%') {
            if (p[1] == '%') {
                p++;
                continue;
            }
            sur = p[1] == 'd' && ++conversions <= 2;
        }
    char t[512];
    if (sur)
        snprintf(t, sizeof t, format, (int)lignes, (int)total);
    else
        snprintf(t, sizeof t, "%d / %d", (int)lignes, (int)total);
    SetEtatVantrel(t);
}

} // namespace

std::string EncodeTexteRequete(const char *texte)
{
    // Spaces stay: the HTTP client sends them as %20.
    static const char kGardes[] = " -._~:@/!$'()*,;";
    std::string r;
    // The bytes must be unsigned: a negative char would print as eight hex digits and be cut in h.
    // "A&B" gives "A%26B".
    for (const unsigned char *p = (const unsigned char *)(texte ? texte : ""); *p; p++) {
        const unsigned char c = *p;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || strchr(kGardes, c))
            r += (char)c;
        else {
            char h[4];
            snprintf(h, sizeof h, "%%%02X", c);
            r += h;
        }
    }
    return r;
}

// Search words, file types, lyrics choice, sites and hours share the one value of "w", parted by
// spaces; the rest follows as separate parameters. With "bach", "enc mus" excluded, both lyrics
// flags set, no sites, period 2, typeTri 1 and sensTri set, the query reads "w=bach type:-enc -mus
// hours:24 &s=pe-" before the tune and mode parameters.
std::string ConstruitRequeteVantrel(const char *texte, int32_t periode, const std::vector<NoteMotif> &notes,
                                    const ModesMotifVantrel &modes, const char *version)
{
    const ReglagesVantrelRec &g = ReglagesVantrel;
    std::string q = std::string(kCheminVantrel) + "search.pl?w=" + EncodeTexteRequete(texte);
    if (g.filesIncluded[0] || g.filesExcluded[0]) {
        Separe(q);
        q += "type:" + EncodeTexteRequete(g.filesIncluded);
        if (g.filesExcluded[0]) {
            Separe(q);
            q += EncodeTexteRequete(Exclusions(g.filesExcluded).c_str());
        }
    }
    // A word is added when exactly one of the two flags is set; with both or neither the query is
    // not narrowed.
    if (g.searchOutlyrics && !g.searchInlyrics) {
        Separe(q);
        q += "other:";
    } else if (g.searchInlyrics && !g.searchOutlyrics) {
        Separe(q);
        q += "lyrics:";
    }
    if (g.urlsIncluded[0] || g.urlsExcluded[0]) {
        Separe(q);
        q += "site:" + EncodeTexteRequete(g.urlsIncluded);
        if (g.urlsExcluded[0]) {
            Separe(q);
            q += EncodeTexteRequete(Exclusions(g.urlsExcluded).c_str());
        }
    }
    char t[64];
    if (periode > 0 && periode < kNbPeriodesVantrel) {
        Separe(q);
        snprintf(t, sizeof t, "hours:%d", (int)kHeuresPeriodes[periode]);
        q += t;
    }
    Separe(q);
    q += "&s=";
    if (g.typeTri >= 0 && g.typeTri < 9)
        q += kClesTri[g.typeTri];
    if (g.sensTri)
        q += "-";
    if (!notes.empty()) {
        std::vector<uint8_t> octets;
        for (const NoteMotif &n : notes) {
            octets.push_back((uint8_t)(n.pitch & 0xFF));
            // A note takes two bytes, so the duration is counted in units and held to 0 to 255:
            // 300 units are sent as 255.
            const int32_t d = n.duration / kUniteDureeMotif;
            octets.push_back((uint8_t)(d > 255 ? 255 : d < 0 ? 0 : d));
        }
        q += "&q=" + ConvertitEnHexa(octets);
    }
    snprintf(t, sizeof t, "&p=S:%d;D:%d;P:%d;H:%d;R:%d;L:%d;", modes.diese ? 1 : 0, (int)modes.duree,
             modes.pointe ? 1 : 0, modes.hauteur ? 1 : 0, modes.rythme ? 1 : 0, modes.silence ? 1 : 0);
    q += t;
    // "p" when only hauteur is set, "d" when only rythme is, "a" when both or neither are.
    q += modes.hauteur && !modes.rythme ? "&t=p" : !modes.hauteur && modes.rythme ? "&t=d" : "&t=a";
    snprintf(t, sizeof t, "&textoutput=%d", (int)g.nbMaxFiles);
    q += t;
    q += "&prog=TVW&vers=" + EncodeTexteRequete(version);
    return q;
}

int16_t LitReponseVantrel(const char *texte, size_t longueur, int16_t *total, std::string *ligneErreur)
{
    // The old list goes before the reply is examined, so a refusal or an error leaves an empty
    // list, not the rows of the previous search.
    LibereListeResultats();
    int16_t compte = 0;
    const std::string reponse(texte ? texte : "", texte ? strnlen(texte, longueur) : 0);
    size_t fin = reponse.find('\n');
    const std::string premiere = reponse.substr(0, fin);
    int16_t genre = kReponseVantrelAutre;
    // The tests run in order, so "#ERR BADVERSION" counts as a bad version and not as a plain
    // error. "#OK 250" gives 250, read from the fifth character; "#OK" alone gives 0.
    if (premiere.rfind("#OK", 0) == 0) {
        genre = kReponseVantrelOK;
        compte = premiere.size() > 4 ? (int16_t)strtol(premiere.c_str() + 4, nullptr, 10) : 0;
    } else if (premiere.find("BADVERSION") != std::string::npos)
        genre = kReponseVantrelVersion;
    else if (premiere.find("MAINTENANCE") != std::string::npos)
        genre = kReponseVantrelMaintenance;
    else if (premiere.find("TOOMANYRESULTS") != std::string::npos) {
        genre = kReponseVantrelTropNombreux;
        compte = -1;
    } else if (premiere.rfind("#ERR", 0) == 0) {
        genre = kReponseVantrelErreur;
        if (ligneErreur)
            *ligneErreur = premiere;
    }
    if (genre == kReponseVantrelOK && compte >= 1) {
        Handle liste = nullptr;
        while (fin != std::string::npos && fin + 1 < reponse.size()) {
            const size_t debut = fin + 1;
            fin = reponse.find('\n', debut);
            const std::string ligne =
                reponse.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
            ResultatVantrel r;
            if (!LitLigne(ligne, &r))
                continue;
            if (!liste)
                liste = NewHandleMem(0, kTagResultats);
            // From here the list holds the record's strings; if it could not take the record they
            // are freed, or they would leak.
            if (!liste || !TeloAppendPtrToHandle(&r, liste, (Size)sizeof r))
                LibereResultat(&r);
        }
        SetListeResultats(liste);
    }
    if (total)
        *total = compte;
    return genre;
}

void SetTexteRechercheVantrel(const char *texte) { sTexteRecherche = texte ? std::string(texte).substr(0, 255) : ""; }
const char *GetTexteRechercheVantrel(void) { return sTexteRecherche.c_str(); }
void SetPeriodeVantrel(int32_t periode) { sPeriode = periode >= 0 && periode < kNbPeriodesVantrel ? periode : 0; }
int32_t GetPeriodeVantrel(void) { return sPeriode; }
int16_t GetTotalVantrel(void) { return sTotal; }
const char *GetEtatVantrel(void) { return sEtat; }
void SetEtatVantrel(const char *texte) { snprintf(sEtat, sizeof sEtat, "%s", texte ? texte : ""); }

void LanceRechercheVantrel(void)
{
    char version[256] = "";
    GetChaineRessourceApp(version, true);
    const std::string chemin = ConstruitRequeteVantrel(sTexteRecherche.c_str(), sPeriode, GetNotesMotif(),
                                                       ModesMotif, version);
    // Both ways out below call FinRechercheNavigateurVantrel, false for no reply and true
    // otherwise; a new early return must do so too.
    DebutRechercheNavigateurVantrel();
    Handle reponse = TelechargeHandleHttp(GetHotePartage(), chemin.c_str(), true, 0, nullptr, nullptr);
    // Without a reply LitReponseVantrel is not reached, so the previous list, total and status
    // text stay.
    if (!reponse) {
        FinRechercheNavigateurVantrel(false);
        return;
    }
    std::string erreur;
    const int16_t genre = LitReponseVantrel(*reponse, (size_t)GetHandleSize(reponse), &sTotal, &erreur);
    DisposeHandleMem(reponse);
    WindowPtr fenetre = GetFenetreNavigateurVantrel();
    if (genre == kReponseVantrelVersion || genre == kReponseVantrelMaintenance) {
        const char *texte = GetIndChaineUTF(kListeTextesVantrel, genre == kReponseVantrelVersion ? 5 : 6);
        Message(fenetre, true, "%s", texte ? texte : "");
    } else if (genre == kReponseVantrelErreur)
        Message(fenetre, true, "%s", erreur.c_str());
    const int32_t lignes = GetNbResultats();
    if (lignes == 0) {
        const char *texte = GetIndChaineUTF(kListeTextesVantrel, sTotal == -1 ? 3 : 2);
        FormateEtat("%s", texte ? texte : "");
    } else
        EtatLignes(lignes, sTotal);
    TrieResultats(ReglagesVantrel.typeTri);
    FinRechercheNavigateurVantrel(true);
}

Boolean TrieOuRechercheVantrel(void)
{
    // With 100 rows of 250 here, a local sort would order only those 100, though the first by the
    // new key may be among the others, so the service must sort.
    if (GetNbResultats() < sTotal) {
        LanceRechercheVantrel();
        return true;
    }
    TrieResultats(ReglagesVantrel.typeTri);
    return false;
}

GrafPort *ChargeApercuResultat(int32_t id)
{
    char chemin[64];
    snprintf(chemin, sizeof chemin, "%spreview.pl?%d", kCheminVantrel, (int)id);
    Handle reponse = TelechargeHandleHttp(GetHotePartage(), chemin, false, 0, nullptr, nullptr);
    if (!reponse)
        return nullptr;
    // The reply is freed next, so the picture must not point into it.
    GrafPort *image = DecodeApercuGris(reponse);
    DisposeHandleMem(reponse);
    return image;
}

void CompteTelechargementVantrel(int32_t id, Boolean ouvert)
{
    char chemin[96];
    // inc is 1 for a file that opened and -1 for one that did not.
    snprintf(chemin, sizeof chemin, "%sjump.pl?id=%d&inc=%d", kCheminVantrel, (int)id, ouvert ? 1 : -1);
    Handle reponse = TelechargeHandleHttp(GetHotePartage(), chemin, false, 0, nullptr, nullptr);
    if (reponse)
        DisposeHandleMem(reponse);
}

std::string AdresseRapportVantrel(const char *hote, int32_t id, int16_t langue)
{
    char t[64];
    snprintf(t, sizeof t, "report.pl?id=%d&lang=%s", (int)id, langue == 0 ? "FR" : "EN");
    return std::string(hote ? hote : "") + "/" + kCheminVantrel + t;
}

Boolean OuvreAdresseVantrel(const char *adresse)
{
    if (!adresse || !adresse[0])
        return false;
    std::string url = adresse;
    const size_t schema = url.find("://");
    if (schema == std::string::npos)
        url = "http://" + url;
    else {
        const std::string nom = url.substr(0, schema);
        if (strcasecmp(nom.c_str(), "http") != 0 && strcasecmp(nom.c_str(), "https") != 0)
            return false;
    }
    // One plain address: spaces sent as %20, control characters refused.
    std::string propre;
    // Unsigned, so that UTF-8 bytes above 127 are not taken for control characters.
    for (unsigned char c : url) {
        if (c < ' ' || c == 127)
            return false;
        if (c == ' ')
            propre += "%20";
        else
            propre += (char)c;
    }
    return TeloOpenURL(propre.c_str());
}
