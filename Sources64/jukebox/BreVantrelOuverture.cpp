// Fetching and opening a result (see the header).
#include "BreVantrelOuverture.h"

#include "ArithmetiqueMesures.h"
#include "BreAbcLecture.h"
#include "BreCGI.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreEvenements.h"
#include "BreAlertes.h"
#include "BreFiles.h"
#include "BreNavigateurVantrel.h"
#include "BreOuvreSauve.h"
#include "BreTransferts.h"
#include "BreVantrelRecherche.h"
#include "BreVantrelReglages.h"
#include "BreVantrelResultats.h"
#include "BreZip.h"
#include "CursorMouse.h"
#include "Alerts.h"
#include "Memory.h"
#include "Paths.h"
#include "Preferences.h"
#include "SSELECT.h"
#include "Windows.h"

#include <cstdio>
#include <cstring>
#include <strings.h>
#include <unistd.h>

namespace {

// Takes a found score from its address to an open window. OuvreResultat asks about a notice when
// there is one, downloads into the library folder and hands the file to OuvreFichierTelecharge,
// which unpacks an archive if needed and opens the score; the first match is then shown. The
// local, wanted and archive member names all pass through NettoieNomFichier, so they compare equal
// once cleaned. Files are named without a path, so the current folder must stay the library's
// throughout, and it is put back before the end.
bool DansJeu(unsigned char c)
{
    // The test on c is needed because strchr also finds the terminating zero; without it an
    // encoded %00 would be kept and cut the name short. Separators such as "/" are not in the set
    // and become "_".
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c && strchr(" .-()_~", c));
}

int Chiffre(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

const char *Texte(Ptr p) { return p ? (const char *)p : ""; }

// The part of a stored member name after its last "/", "\" or ":" (the
// first and the last character are never taken as separators).
std::string NomMembre(const char *nom)
{
    // "a/b.abc" gives "b.abc", while "dir/" keeps its last character. The loop test i + 1 < n also
    // holds good for an empty name, where n - 1 would wrap.
    const size_t n = strlen(nom);
    size_t debut = 0;
    for (size_t i = 1; i + 1 < n; i++)
        if (nom[i] == '/' || nom[i] == '\\' || nom[i] == ':')
            debut = i + 1;
    return std::string(nom + debut);
}

bool EcritFichier(const char *nom, const void *octets, size_t n)
{
    if (!nom || !nom[0])
        return false;
    // Written beside and renamed at the end, so a failed write never leaves a partial file under
    // the final name.
    const std::string temporaire = std::string(nom) + ".part";
    FILE *f = fopen(temporaire.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(octets, 1, n, f) == n;
    ok = fflush(f) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    if (!ok || rename(temporaire.c_str(), nom) != 0) {
        unlink(temporaire.c_str());
        return false;
    }
    return true;
}

bool Extrait(const char *archive, const std::string &voulu, int profondeur, size_t *octets, size_t octetsMax)
{
    // voulu must already be cleaned, since it is compared with cleaned names. Depth starts at 1,
    // and octets is one running total for the outer archive and those inside it.
    if (profondeur > kProfondeurMaxArchives || voulu.empty())
        return false;
    for (int16_t i = 0; i < 10000; i++) {
        char nom[256] = "";
        Handle membre = ChargeEntreeZipParIndex(archive, i, nom);
        if (!membre)
            return false;
        const size_t n = (size_t)GetHandleSize(membre);
        *octets += n;
        if (*octets > octetsMax) {
            LibereEntreeZip(membre);
            return false;
        }
        const uint8_t *o = (const uint8_t *)*membre;
        const std::string propre = NomNettoye(NomMembre(nom).c_str());
        bool trouve = false, fin = false;
        // The size test also makes o[0] and o[1] readable below. The wanted name is tried before
        // the "PK" mark, so a wanted file that is itself an archive is written out, not searched.
        if (n < 3 || propre.empty()) {
        } else if (propre == voulu) {
            trouve = EcritFichier(propre.c_str(), o, n);
            fin = true;
        } else if (o[0] == 'P' && o[1] == 'K' && propre != archive) {
            if (EcritFichier(propre.c_str(), o, n)) {
                // Released before going down, so that the members of several levels are not held
                // in memory together; null then tells the end of the loop not to release it again.
                LibereEntreeZip(membre);
                membre = nullptr;
                trouve = Extrait(propre.c_str(), voulu, profondeur + 1, octets, octetsMax);
                unlink(propre.c_str());
                fin = true;
            }
        }
        if (membre)
            LibereEntreeZip(membre);
        if (fin)
            return trouve;
    }
    return false;
}

Boolean ExtensionABC(const char *nom)
{
    const char *point = strrchr(nom, '.');
    return point && strcasecmp(point, ".abc") == 0;
}

// The host of an address: what comes before its first "/".
std::string Hote(const char *adresse)
{
    const char *barre = strchr(adresse, '/');
    return barre ? std::string(adresse, (size_t)(barre - adresse)) : std::string(adresse);
}

int16_t AlerteVantrel(int16_t id, const char *p0, const char *p1)
{
    ParamText(p0, p1, nullptr, nullptr);
    return AlerteStandard(id);
}

void OuvrePage(const ResultatVantrel *r)
{
    if (r->pageAddress && r->pageAddress[0])
        OuvreAdresseVantrel((const char *)r->pageAddress);
}

} // namespace

void NettoieNomFichier(const char *source, char *destination)
{
    if (!source || !destination)
        return;
    // The output is never longer than the source, so destination needs strlen(source) + 1 bytes.
    // "My+tune%281%29.abc" becomes "My tune(1).abc"; a "%" without two characters after it is an
    // ordinary character and turns into "_".
    const size_t n = strlen(source);
    size_t i = 0, j = 0;
    while (i < n) {
        unsigned char c = (unsigned char)source[i];
        if (c == '+') {
            c = ' ';
            i++;
        } else if (c == '%' && i + 2 < n) {
            c = (unsigned char)(Chiffre(source[i + 1]) * 16 + Chiffre(source[i + 2]));
            i += 3;
        } else
            i++;
        destination[j++] = DansJeu(c) ? (char)c : '_';
    }
    destination[j] = 0;
}

std::string NomNettoye(const char *source)
{
    std::string s(source ? source : "");
    std::string d(s.size() + 1, '\0');
    NettoieNomFichier(s.c_str(), &d[0]);
    d.resize(strlen(d.c_str()));
    return d;
}

Boolean EstFichierZip(const char *nom)
{
    FILE *f = nom && nom[0] ? fopen(nom, "rb") : nullptr;
    if (!f)
        return false;
    unsigned char o[2] = {0, 0};
    const bool zip = fread(o, 1, 2, f) == 2 && o[0] == 'P' && o[1] == 'K';
    fclose(f);
    return zip;
}

Boolean ExtraitFichierArchiveBorne(const char *archive, const char *voulu, size_t octetsMax)
{
    size_t octets = 0;
    return archive && voulu && Extrait(archive, voulu, 1, &octets, octetsMax);
}

Boolean ExtraitFichierArchive(const char *archive, const char *voulu)
{
    return ExtraitFichierArchiveBorne(archive, voulu, kOctetsMaxArchives);
}

Boolean OuvreFichierTelecharge(const char *, const char *local, const char *voulu, const char *titre, int16_t morceau)
{
    if (!local || !voulu)
        return false;
    // Put back on both ways out after this point, so nothing that the opening changes in Prefs
    // lasts beyond this call.
    const PreferencesGenerales copie = Prefs;
    DesactiveAvertissements();
    Boolean ok = false;
    const char *nom = local;
    if (EstFichierZip(local)) {
        if (!ExtraitFichierArchive(local, voulu)) {
            Prefs = copie;
            return false;
        }
        nom = voulu;
    }
    SDoc *doc = CreeFenetreDocument(0);
    if (doc) {
        // voulu gives the type, because local may be the archive's name.
        if (ExtensionABC(voulu)) {
            int16_t index = morceau;
            // A negative morceau has the piece looked up by title; if the index is still negative,
            // the new window is closed again.
            if (index < 0)
                index = ChercheMorceauParTitre(nom, titre ? titre : "");
            if (index >= 0 && OuvreDocumentParType(doc, nom, index, false, kTypeABC, 0, true, true)) {
                AfficheDocumentCharge(doc, true, false, true);
                ok = true;
            }
        } else
            ok = OuvreDocumentEtAffiche(doc, nom) != 0;
        if (!ok)
            FermeFenetreDocument(doc);
        else if (WindowPtr w = GetFenetreDocument(doc)) {
            _ShowWindow(w);
            SelectFenetreEtPalettes(w);
        }
    }
    Prefs = copie;
    return ok;
}

void MontreMesurePortee(int16_t portee, int16_t mesure)
{
    SDoc *doc = GetFrontDocument();
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || portee < 0 || mesure < 0 || portee >= (*partition)->nbPortees || mesure >= (*partition)->nbMesures)
        return;
    const uint32_t debut = GetDebutMesure(partition, mesure), fin = GetDebutMesure(partition, mesure + 1);
    RedessineZone(doc, 0, (int32_t)debut, portee, (int32_t)fin, portee, true);
    DefileVersObjet(doc, portee, debut);
}

void OuvreResultat(const ResultatVantrel *r)
{
    if (!r || !r->fileAddress)
        return;
    if (r->flags && strstr((const char *)r->flags, "NOLEECH")) {
        if (AlerteVantrel(kAlerteSansLienVantrel, nullptr, nullptr) != 1)
            return;
        OuvrePage(r);
    } else if (r->noticeAddress && r->noticeAddress[0]) {
        const std::string hote = Hote((const char *)r->noticeAddress);
        const int16_t reponse = AlerteVantrel(kAlerteNoticeVantrel, hote.c_str(), nullptr);
        // Its third button is Cancel.
        if (reponse == 0 || reponse == 3)
            return;
        if (reponse == 2)
            OuvreAdresseVantrel((const char *)r->noticeAddress);
    }
    SetCurseur(7);
    char avant[1024] = "";
    TeloGetCurrentDir(avant, (int32_t)sizeof avant);
    FixeDossierBibliotheque();
    // "host/a/My%20tune.abc" splits into the host, the path "a/My%20tune.abc" passed on as it is,
    // and the local name "My tune.abc". Without a "/", or with nothing after the last one, local
    // is empty, no download is tried and the failure alert follows.
    const char *adresse = (const char *)r->fileAddress;
    const char *barre = strchr(adresse, '/');
    const std::string hote = Hote(adresse);
    const std::string chemin = barre ? std::string(barre + 1) : std::string();
    const char *dernier = strrchr(adresse, '/');
    const std::string local = dernier ? NomNettoye(dernier + 1) : std::string();
    const std::string voulu = NomNettoye(Texte(r->fileName));
    bool telecharge = false, ouvert = false;
    if (!local.empty())
        telecharge = TelechargeFichierHttp(hote.c_str(), chemin.c_str(), local.c_str(), 0, 0, nullptr, nullptr) == 0;
    if (!telecharge)
        CompteTelechargementVantrel(r->id, false);
    else {
        ouvert = OuvreFichierTelecharge(hote.c_str(), local.c_str(), voulu.c_str(), Texte(r->title), r->tuneIndex);
        if (ouvert) {
            // The size is checked so that a whole record is there to read. Staff and bar count
            // from 1 in it and from 0 in MontreMesurePortee; a 0 in either is passed over.
            if (r->matches && GetHandleSize(r->matches) >= (Size)sizeof(CorrespondanceMotif)) {
                const CorrespondanceMotif *m = (const CorrespondanceMotif *)*r->matches;
                if (m->staff != 0 && m->bar != 0)
                    MontreMesurePortee((int16_t)(m->staff - 1), (int16_t)(m->bar - 1));
            }
            CompteTelechargementVantrel(r->id, true);
        }
    }
    // Success and failure both come through here: a return between the change of folder and this
    // line would leave the program in the library folder.
    if (avant[0])
        TeloSetCurrentDir(avant);
    SetCurseur(0);
    if (ouvert)
        return;
    if (AlerteVantrel(kAlerteEchecVantrel, local.c_str(), hote.c_str()) == 1)
        OuvrePage(r);
}

void OuvreResultatSelectionne(void)
{
    OuvreResultat(GetResultat(GetSelectionNavigateurVantrel()));
}
