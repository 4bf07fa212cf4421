// Support mails: the MIME message, the mailto: link, the posts to the mail
// script and the base64 encoders (see the header). Texts that come from the
// user or the server never serve as a format; query values and the parts of
// a mailto: link are percent-encoded.
#include "BreMail.h"

#include "BreAlertes.h"
#include "BreCGI.h"
#include "BreCurseurs.h"
#include "BreFormat.h"
#include "BreMailAssistance.h"
#include "BreRapportSysteme.h"
#include "BreRessources.h"
#include "Folders.h"
#include "Paths.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Builds support mails and sends them as a MIME message posted to a mail script, as a mailto: link
// given to the system, or as plain text posted directly. EnvoieMail takes the text of the field
// through TexteMailChamp, then either forms a link or has EcritMessageMIME wrap the text and
// EnvoieMailCGI post it. An attached file is added to the message by EncodeFichierBase64. Messages
// grow in memory handles through Ajoute, whose false result makes EcritMessageMIME give up the
// message. EnvoieMailDirect posts without a text field, or opens the composer.
const char kAlphabet64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
enum {
    kLigneBase64Fichier = 72, // characters of a line of an attached file
    kPasHandleBase64 = 10000,
    kAideTropGros = 13,
    kCurseurAttente = 39
};
const OSType kTagMail = TELO_FOURCC('m', 'a', 'i', 'l');
const OSType kTagTexteMail = TELO_FOURCC('m', 'a', 'i', '3');
const OSType kTagHandle64 = TELO_FOURCC('h', 'b', '6', '4');
const OSType kTagBloc64 = TELO_FOURCC('e', 'p', 'b', '6');
const char kScriptMail[] = "mailer3.pl";
const char kScriptMailDirect[] = "cgi-bin/mailer.pl?FORCED=";
const char kCleMail[] = "MAIL";
const char kCleForcee[] = "FORCED";
const char kDestinataireAuto[] = "automail";
// The service's own recipient of forced mails.
const char kDestinataireForce[] = "support";

// Appends the base64 groups of n bytes (n a multiple of 3 except for the
// last call) to s.
void Base64(std::string &s, const uint8_t *o, size_t n)
{
    size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        // Three bytes make a 24-bit number cut into four 6-bit indexes: "Man" is 0x4D616E, giving
        // 19, 22, 5 and 46, so "TWFu". The first index needs no mask because nothing lies above
        // bit 23.
        const uint32_t v = (uint32_t)o[i] << 16 | (uint32_t)o[i + 1] << 8 | o[i + 2];
        s += kAlphabet64[v >> 18];
        s += kAlphabet64[(v >> 12) & 63];
        s += kAlphabet64[(v >> 6) & 63];
        s += kAlphabet64[v & 63];
    }
    // One byte left fills two characters, the low bits being zero: "M" gives "TQ==". Two bytes
    // left fill three: "Ma" gives "TWE=".
    if (n - i == 1) {
        const uint32_t v = (uint32_t)o[i] << 16;
        s += kAlphabet64[v >> 18];
        s += kAlphabet64[(v >> 12) & 63];
        s += "==";
    } else if (n - i == 2) {
        const uint32_t v = (uint32_t)o[i] << 16 | (uint32_t)o[i + 1] << 8;
        s += kAlphabet64[v >> 18];
        s += kAlphabet64[(v >> 12) & 63];
        s += kAlphabet64[(v >> 6) & 63];
        s += '=';
    }
}

// Appends at the end of the handle. The size is read back because that is how a failed growth
// shows; the handle stays the caller's in both cases. Appending no bytes succeeds.
bool Ajoute(Handle h, const void *octets, size_t n)
{
    if (!h)
        return false;
    const Size avant = GetHandleSize(h);
    SetHandleSize(h, avant + (Size)n);
    if (GetHandleSize(h) != avant + (Size)n)
        return false;
    // The handle is dereferenced only after the resize, which may have moved its block.
    if (n)
        memcpy(*h + avant, octets, n);
    return true;
}

bool Ajoute(Handle h, const std::string &s) { return Ajoute(h, s.data(), s.size()); }

// Percent-encodes every byte but the unreserved ones and those of `garde`.
std::string Pourcent(const char *texte, const char *garde)
{
    std::string s;
    // Bytes are taken as unsigned, so that those above 127 give exactly two digits and fit the
    // four-byte buffer: "é" in UTF-8 becomes "%C3%A9". A null text counts as empty.
    for (const unsigned char *p = (const unsigned char *)(texte ? texte : ""); *p; p++) {
        if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') ||
            strchr("-._~", *p) || (garde && strchr(garde, *p))) {
            s += (char)*p;
        } else {
            char x[4];
            snprintf(x, sizeof x, "%%%02X", *p);
            s += x;
        }
    }
    return s;
}

// The subject as one encoded word of RFC 2047's Q form.
std::string MotEncode(const char *sujet)
{
    std::string s = "=?UTF-8?Q?";
    for (const unsigned char *p = (const unsigned char *)(sujet ? sujet : ""); *p; p++) {
        // A space is written as an underscore, so a real underscore has to be encoded: "a_b c"
        // becomes "a=5Fb_c".
        if (*p == ' ')
            s += '_';
        else if (*p > 32 && *p < 127 && *p != '=' && *p != '?' && *p != '_')
            s += (char)*p;
        else {
            char x[4];
            snprintf(x, sizeof x, "=%02X", *p);
            s += x;
        }
    }
    return s + "?=";
}

// A language-kit text with its one number directive filled; never a format.
std::string RemplitNombre(const char *modele, long n)
{
    std::string t = modele ? modele : "";
    // Only the first directive is replaced: "Max %d KB" with 512 gives "Max 512 KB". A text
    // without one gets the number after a space, so "Max" gives "Max 512".
    const size_t a = t.find("%d");
    if (a != std::string::npos)
        t.replace(a, 2, std::to_string(n));
    else
        t += (t.empty() ? "" : " ") + std::to_string(n);
    return t;
}

// Takes the length from the handle, whose bytes need no closing zero. A null handle gives "".
std::string Texte(Handle h)
{
    return h ? std::string(*h, (size_t)GetHandleSize(h)) : std::string();
}

} // namespace

// Takes over the source handle and disposes of it even when the result cannot be allocated, so the
// caller must not use it afterwards. The new handle belongs to the caller and carries no closing
// zero byte.
Handle EncodeHandleBase64(Handle source, int32_t longueurLigne)
{
    std::string s;
    if (source)
        Base64(s, (const uint8_t *)*source, (size_t)GetHandleSize(source));
    if (source)
        DisposeHandle(source);
    if (longueurLigne > 0) {
        // The line length is rounded up to whole groups of four characters: 70 becomes 73 / 4 * 4
        // = 72. Zero or less leaves the text in one piece, with no line end.
        const size_t l = (size_t)((longueurLigne + 3) / 4 * 4);
        std::string lignes;
        for (size_t i = 0; i < s.size(); i += l)
            lignes += s.substr(i, l) + "\r\n";
        s.swap(lignes);
    }
    Handle h = NewHandleMem((Size)s.size(), kTagHandle64);
    if (h && !s.empty())
        memcpy(*h, s.data(), s.size());
    return h;
}

// Unlike the handle form, leaves its input alone and ends the text with a zero byte. Null or empty
// input gives an empty string, and a null result means the allocation failed.
Ptr EncodeBlocBase64(const void *octets, int32_t n)
{
    std::string s;
    if (octets && n > 0)
        Base64(s, (const uint8_t *)octets, (size_t)n);
    Ptr p = NewPtrMem((Size)s.size() + 1, kTagBloc64);
    if (p)
        memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

// Gives 1 when the whole file was appended to h, otherwise 0. After a failure h may already hold
// part of the text, so the caller has to discard it.
int32_t EncodeFichierBase64(const char *chemin, Handle h, int32_t maxOctets)
{
    FILE *f = chemin ? fopen(chemin, "rb") : nullptr;
    if (!f) {
        Avertissement(FrontWindow(), true, "File '%s' not found", chemin ? chemin : "");
        return 0;
    }
    fseek(f, 0, SEEK_END);
    const long taille = ftell(f);
    fseek(f, 0, SEEK_SET);
    // A limit of zero or less means no limit. The warning shows it in kilobytes, so 1048576
    // appears as 1024.
    if (taille < 0 || (maxOctets > 0 && taille > maxOctets)) {
        fclose(f);
        const std::string t = RemplitNombre(GetChaineAide(kAideTropGros), maxOctets / 1024);
        Avertissement(FrontWindow(), true, "%s", t.c_str());
        return 0;
    }
    // Whole lines of 54 bytes read at a time, so that only the last line
    // carries padding.
    const size_t parLigne = kLigneBase64Fichier / 4 * 3;
    uint8_t tampon[kLigneBase64Fichier / 4 * 3 * 100];
    std::string s;
    bool ok = true;
    size_t lu;
    while ((lu = fread(tampon, 1, sizeof tampon, f)) > 0) {
        for (size_t i = 0; i < lu; i += parLigne) {
            Base64(s, tampon + i, lu - i < parLigne ? lu - i : parLigne);
            s += '\n';
        }
        // A full buffer is 5400 bytes, or 100 lines of 73 characters with their line ends: 7300.
        // The handle is therefore resized at every second full buffer (14600), not for each line.
        if (s.size() >= kPasHandleBase64) {
            // Once an append has failed, ok stays false and nothing more is appended, so no text
            // follows a gap.
            ok = ok && Ajoute(h, s);
            s.clear();
        }
        if (lu < sizeof tampon)
            break;
    }
    // A short read ends the loop both at the end of the file and on an error; only this test tells
    // them apart.
    if (ferror(f))
        ok = false;
    fclose(f);
    return ok && Ajoute(h, s) ? 1 : 0;
}

// Returns a new handle that the caller disposes of, or null. The body stays the caller's too, but
// with an attachment it gains a line naming the file.
Handle EcritMessageMIME(const char *expediteur, const char *sujet, Handle corps, const char *dossierJoint,
                        const char *nomJoint)
{
    const bool joint = nomJoint && *nomJoint;
    char dossier[kTeloMaxFolderPath + 2];
    snprintf(dossier, sizeof dossier, "%s", dossierJoint ? dossierJoint : "");
    TeloAddSlashToPath(dossier);
    std::string m = "From: <" + std::string(expediteur ? expediteur : "") + ">\n";
    m += "Subject: " + MotEncode(sujet) + "\n";
    char date[64];
    const time_t t = time(nullptr);
    struct tm local;
    localtime_r(&t, &local);
    strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S", &local);
    m += "Date: " + std::string(date) + "\n";
    m += "MIME-Version: 1.0\n";
    if (joint) {
        m += "Content-Type: multipart/mixed; boundary=\"" kFrontiereMail "\"\n";
        m += "Status:\n\n";
        m += "This is a multi-part message in MIME format.\n";
        m += "--" kFrontiereMail "\n";
        // Added to the body before the body is copied into the message below; later it would be
        // missing from the mail. A null body fails here, while without an attachment it simply
        // gives an empty text.
        const std::string ligne = "\nAttachment : '" + std::string(dossier) + nomJoint + "'\n!!ATTACH\n";
        if (!Ajoute(corps, ligne))
            return nullptr;
    }
    // With an attachment these two lines head the first part; without one they complete the
    // headers of the message itself.
    m += "Content-Type: text/plain; charset=\"UTF-8\"; x-mac-type=\"54455854\"; x-mac-creator=\"4D4F5353\"\n";
    m += "Content-Transfer-Encoding: 8bit\n\n";
    m += Texte(corps);
    m += "\n\n";
    Handle message = NewHandleMem(0, kTagMail);
    if (!message || !Ajoute(message, m)) {
        if (message)
            DisposeHandle(message);
        return nullptr;
    }
    if (joint) {
        std::string e = "--" kFrontiereMail "\n";
        e += "Content-Type: application/octet-stream; x-mac-type=\"44534F4E\"; x-mac-creator=\"536F6E61\"; "
             "name=\"=?UTF-8?Q?" +
             std::string(nomJoint) + "?=\"\n";
        e += "Content-Transfer-Encoding: base64\n";
        e += "Content-Description: Unknown Document\n";
        e += "Content-Disposition: attachment; filename=\"" + std::string(nomJoint) + "\"\n\n";
        const std::string chemin = std::string(dossier) + nomJoint;
        // The order is that of the message: part headers, encoded file, closing boundary. The file
        // has no size limit here, and one that cannot be read abandons the whole message.
        if (!Ajoute(message, e) || !EncodeFichierBase64(chemin.c_str(), message, 0) ||
            !Ajoute(message, std::string("--" kFrontiereMail "--\n\n\n-- End --\n"))) {
            DisposeHandle(message);
            return nullptr;
        }
    }
    if (!Ajoute(message, std::string("\n\n"))) {
        DisposeHandle(message);
        return nullptr;
    }
    return message;
}

// Copies the field's text as displayed, with a line feed at the end of each laid-out line. The
// result ends with a line feed even for an empty or null field, and the new handle belongs to the
// caller.
Handle TexteMailChamp(ExtendedTEHandle champ)
{
    Handle texte = NewHandleMem(0, kTagTexteMail);
    if (!texte)
        return nullptr;
    const bool vide = !champ || !(*champ)->hText || (*champ)->length <= 0;
    const std::string source = vide ? std::string() : std::string((const char *)*(*champ)->hText, (size_t)(*champ)->length);
    std::string s;
    const int32_t n = vide ? 0 : (*champ)->nLines;
    // A field showing "hello " and "world\r" and "bye" gives "hello \nworld\nbye": the wrapped
    // first line gains a line feed, and the return of the second is turned into one.
    for (int32_t l = 0; l < n; l++) {
        int32_t a = (*champ)->lineStarts[l], b = (*champ)->lineStarts[l + 1];
        // Line starts that do not fit the text end the copy, which keeps the indexing below within
        // the source.
        if (a < 0 || b > (int32_t)source.size() || a > b)
            break;
        for (int32_t i = a; i < b; i++)
            s += source[(size_t)i] == '\r' ? '\n' : source[(size_t)i];
        // A line the layout wrapped ends where the next one starts.
        if (!s.empty() && s.back() != '\n' && l + 1 < n)
            s += '\n';
    }
    // Without laid-out lines the text is taken whole, only its returns being converted.
    if (n <= 0)
        for (char c : source)
            s += c == '\r' ? '\n' : c;
    if (s.empty() || s.back() != '\n')
        s += '\n';
    Ajoute(texte, s);
    return texte;
}

// The length bounds the body, which needs no closing zero, though the encoding stops at a zero
// byte inside it. The result comes from malloc and is released with free; null means no memory.
char *FormeLienMailto(const char *a, const char *sujet, const char *corps, size_t longueur)
{
    const std::string c = Pourcent(std::string(corps ? corps : "", corps ? longueur : 0).c_str(), nullptr);
    const std::string lien = "mailto:" + Pourcent(a, "@+") + "?Subject=" + Pourcent(sujet, nullptr) + "&body=" + c;
    char *p = (char *)malloc(lien.size() + 1);
    if (p)
        memcpy(p, lien.c_str(), lien.size() + 1);
    return p;
}

int16_t EnvoieMailCGI(Handle message, const char *a, Boolean force, Boolean verifieBase, Boolean interactif,
                      char *ligneReponse)
{
    const char *cle = force ? kCleForcee : kCleMail;
    // A given address wins; otherwise the key chooses the default. With no address and no forcing,
    // the query is "?MAIL=automail".
    const char *valeur = a && *a ? a : (force ? kDestinataireForce : kDestinataireAuto);
    std::string chemin = std::string("cgi-bin/") + kScriptMail + "?" + cle + "=" + Pourcent(valeur, nullptr);
    if (verifieBase)
        chemin += "&checkbase=1";
    return EnvoieFormulaireCGI(GetHoteEditeur(), chemin.c_str(), message, interactif, 0, ligneReponse);
}

// Gives 0 once a link was opened, 1 when the mail could not be prepared or the link not opened,
// and otherwise the result of EnvoieMailCGI.
int32_t EnvoieMail(const char *expediteur, const char *a, const char *sujet, ExtendedTEHandle champCorps,
                   const char *dossierJoint, const char *nomJoint, Boolean copieSoi, Boolean force, Boolean mailto,
                   Boolean ajouteRapport, Boolean verifieBase, Boolean interactif, char *ligneReponse,
                   const char *texteProgramme)
{
    SetCurseur(kCurseurAttente);
    Handle texte = TexteMailChamp(champCorps);
    if (!texte)
        return 1;
    // Added before the two ways part, so the link's body carries the marker as well as the posted
    // message.
    if (copieSoi)
        Ajoute(texte, std::string("\n!!COPY_TO_SELF"));
    if (mailto) {
        char *lien = FormeLienMailto(a, sujet, *texte, (size_t)GetHandleSize(texte));
        // The link holds its own encoded copy, so the text can go before the link is opened.
        DisposeHandle(texte);
        // The opener answers false once it started.
        const bool parti = lien && !TeloOpenDocument(lien);
        free(lien);
        if (!parti) {
            Collapse("Error : can't send mail");
            return 1;
        }
        return 0;
    }
    // The report comes after the mailto: branch, so a link never carries it, and before the
    // message is built, since that copies the text.
    if (ajouteRapport)
        EcritRapportSysteme(texte, texteProgramme ? texteProgramme : "");
    Handle message = EcritMessageMIME(expediteur, sujet, texte, dossierJoint, nomJoint);
    DisposeHandle(texte);
    if (!message)
        return 1;
    const int16_t r = EnvoieMailCGI(message, a, force, verifieBase, interactif, ligneReponse);
    DisposeHandle(message);
    return r;
}

// Gives 1 only when the script accepted the post. The composer path gives 0, as do a missing
// recipient and a failed allocation.
int32_t EnvoieMailDirect(Boolean composeur, const char *a, const char *sujet, const char *expediteur,
                         const char *corps, int32_t, Boolean copieSoi, Boolean ajouteRapport, char *ligneReponse)
{
    if (!a || !*a)
        return 0;
    // A request for the composer, or an empty body, goes to the composer below instead of being
    // posted.
    if (!composeur && corps && *corps) {
        Handle m = NewHandleMem(0, kTagMail);
        if (!m)
            return 0;
        std::string s;
        const bool de = expediteur && *expediteur;
        if (de)
            s += "From: <" + std::string(expediteur) + ">\n";
        if (sujet && *sujet)
            s += "Subject: " + std::string(sujet);
        s += "\n\n";
        s += corps;
        // The copy marker needs a sender, as without one the message has no From line.
        if (copieSoi && de)
            s += "\n!!COPY_TO_SELF";
        Ajoute(m, s);
        // The script text already ends with its key and equals sign, so only the encoded address
        // is added.
        const std::string chemin = kScriptMailDirect + Pourcent(a, nullptr);
        const int16_t r = EnvoieFormulaireCGI(GetHoteEditeur(), chemin.c_str(), m, true, 0, ligneReponse);
        DisposeHandle(m);
        return r == kCGIAccepte ? 1 : 0;
    }
    ComposeMailAssistance(false, false, a, sujet, corps, nullptr, nullptr, nullptr, false, false, ajouteRapport,
                          true, false, ligneReponse, false, "");
    return 0;
}
