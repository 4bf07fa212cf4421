// Audio files into scores and their ID3 tags (see the header).
//
// The tag is read whole into memory (bounded by its stated size and by
// the file), its unsynchronisation undone, then walked frame by frame in
// the layout of its version: 2.2 frames have 3-byte identifiers and sizes
// and no flags, 2.3 frames plain 4-byte sizes, 2.4 frames syncsafe sizes
// and their own unsynchronisation and data-length flags. Every frame is
// bounded by what is left of the tag, so that a damaged tag ends the
// reading instead of sending it past the data.
#include "BreImportFichierAudio.h"

#include "ArithmetiqueMesures.h"
#include "BreAccesPortee.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreItems.h"
#include "BreDocument.h"
#include "BreImportAudio.h"
#include "BreImportPisteNumerique.h"
#include "BreMetronome.h"
#include "BreOggEncodage.h"
#include "BreParoles.h"
#include "BreScrapAudio.h"
#include "SINSTRUM.h"
#include "BreSyllabes.h"
#include "BreCurseurs.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "BreFiles.h"
#include "MiseAJourPartition.h"
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
#include "SMISEPAG.h"
#include "Portees.h"
#include "TempoMaps.h"
#include "TextConversion.h"
#include "TypesPortees.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns an audio file into tracks in stages: a chain of decoders yields a temporary file of
// samples, the track import writes it into the score, and the file is then opened again for its
// tag. Opening and importing share ImporteDecode and differ in whether a direct write is requested
// beforehand. The tag is read only after the audio went in, so a refused file changes no title.
// The frame readers go through LitTexte, whose count of consumed bytes tells them where the next
// field starts.
enum {
    kCurseurAttente = 39,
    kCurseurFin = 40,
    kLimiteTexteID3 = 1024,  // title, composer and comment
    kLimiteSyllabeID3 = 255, // a SYLT descriptor or syllable
    kFormatTempsMs = 2,
    kDroiteParoles = 2600,
    kBasParoles = 1600
};

// ---- Decoders ----

bool EstAlloue(PartitionHdl partition, int16_t i)
{
    // The range is tested before the slot is read, so a negative or too large number counts as not
    // allocated instead of indexing outside the instruments.
    return i >= 0 && i < (*partition)->nbInstruments && (*partition)->instruments[i].alloue;
}

// The order matters: the first decoder that does not decline ends the search. The headerless one
// must stay last, because DecodeFichierAudio leaves it out by shortening the count by one.
const RecognisseurAudio kDecodeurs[] = {ImporteFichierWAV, ImporteFichierAIFF, ImporteFichierMP3, LitFichierOgg,
                                        ImporteFichierBrut};

// The file's name without its folder and extension, and a suffix.
std::string NomPiste(const char *chemin, const char *suffixe)
{
    // The folder is cut off first, so a dot in a folder name is not taken for the start of the
    // extension.
    const char *barre = strrchr(chemin, '/');
    std::string base = barre ? barre + 1 : chemin;
    const size_t point = base.rfind('.');
    // A dot in first place is kept, so ".wav" stays ".wav" instead of becoming an empty name. Only
    // the last extension goes: "a.b.wav" gives "a.b".
    if (point != std::string::npos && point > 0)
        base.erase(point);
    return base + suffixe;
}

// ---- Tag reading ----

uint32_t Syncsafe(const uint8_t *o)
{
    // Four groups of 7 bits, the highest first, with the top bit of each byte ignored: 00 00 02 01
    // is 2 * 128 + 1 = 257. The result fits in 28 bits, so it can be cast to a signed 32-bit
    // number.
    return (uint32_t)(o[0] & 0x7F) << 21 | (uint32_t)(o[1] & 0x7F) << 14 | (uint32_t)(o[2] & 0x7F) << 7 |
           (uint32_t)(o[3] & 0x7F);
}

// Big-endian with all 8 bits of each byte: 00 00 01 02 is 258. Each byte is widened to unsigned
// first, so that a high byte of 0x80 or more is not shifted into a sign bit.
uint32_t Grand32(const uint8_t *o)
{
    return (uint32_t)o[0] << 24 | (uint32_t)o[1] << 16 | (uint32_t)o[2] << 8 | (uint32_t)o[3];
}

// Undoes unsynchronisation: every FF 00 becomes FF.
void Desynchronise(std::vector<uint8_t> *o)
{
    // Works in place, since the write index j never passes the read index i. FF 00 E0 becomes FF
    // E0, and FF 00 00 becomes FF 00, because only the zero right after the FF is dropped. An FF
    // at the very end is kept.
    size_t j = 0;
    for (size_t i = 0; i < o->size(); i++) {
        (*o)[j++] = (*o)[i];
        if ((*o)[i] == 0xFF && i + 1 < o->size() && (*o)[i + 1] == 0)
            i++;
    }
    o->resize(j);
}

// The text of a frame as UTF-8; the bytes consumed (see LitChaineID3).
int32_t LitTexte(const uint8_t *octets, int32_t n, int32_t limite, int32_t encodage, std::string *texte)
{
    // Cleared before any return, so empty input and an unknown encoding both leave an empty text
    // rather than the previous one.
    texte->clear();
    if (limite > n)
        limite = n;
    if (!octets || limite <= 0)
        return 0;
    // Encodings 1 and 2 have 2-byte units, so their terminator is two zero bytes on a unit
    // boundary. A single zero byte there is usually half of an ordinary letter.
    const bool unites = encodage == 1 || encodage == 2;
    int32_t lus = 0, longueur = 0;
    if (unites) {
        while (lus + 1 < limite) {
            const bool zero = octets[lus] == 0 && octets[lus + 1] == 0;
            lus += 2;
            if (zero)
                break;
            // The terminator is counted in lus but not in longueur: the caller skips it, the text
            // does not contain it.
            longueur += 2;
        }
        // An odd byte at the limit is consumed with the text.
        if (lus + 1 == limite && lus == longueur)
            lus++;
    } else {
        while (lus < limite) {
            const bool zero = octets[lus] == 0;
            lus++;
            if (zero)
                break;
            longueur++;
        }
    }
    // An empty text still reports its terminator as consumed, so that a caller reading several
    // fields in a row moves past it.
    if (longueur == 0)
        return lus;
    int32_t de = -1, debut = 0;
    switch (encodage) {
    case 0: de = kTeloCharsetWindows; break;
    case 1:
        de = kTeloCharsetUTF16LE;
        if (longueur >= 2 && octets[0] == 0xFE && octets[1] == 0xFF) {
            de = kTeloCharsetUTF16BE;
            debut = 2;
        } else if (longueur >= 2 && octets[0] == 0xFF && octets[1] == 0xFE) {
            // A little-endian mark only has to be skipped, because that order is already the
            // default for encoding 1.
            debut = 2;
        }
        break;
    case 2: de = kTeloCharsetUTF16BE; break;
    case 3: texte->assign((const char *)octets, (size_t)longueur); return lus;
    default: return lus;
    }
    // Units left after the byte-order mark: FF FE 41 00 has a longueur of 4 and a debut of 2,
    // hence 1 unit. A text made of the mark alone has none and stays empty.
    const int32_t compte = unites ? (longueur - debut) / 2 : longueur;
    if (compte <= 0)
        return lus;
    // UTF-16 units are read from an aligned copy, in the file's byte order.
    std::vector<uint16_t> unites16;
    const void *source = octets;
    if (unites) {
        unites16.resize((size_t)compte);
        memcpy(unites16.data(), octets + debut, (size_t)compte * 2);
        source = unites16.data();
        // The mark was left out of the copy, so the offset must go back to 0 or it would be
        // skipped twice.
        debut = 0;
    }
    int32_t taille = 0;
    char *converti = (char *)ChangeTextEncoding((const uint8_t *)source + debut, 0, compte, de | kTeloLineEndKeep,
                                                kTeloCharsetUTF8 | kTeloLineEndKeep, &taille);
    if (converti) {
        if (taille > 0)
            texte->assign(converti, (size_t)taille);
        // The converted buffer belongs to this function and is released even when its size is 0.
        DisposeEncodedStr(converti);
    }
    // A text stops at its first zero character whatever it was encoded in.
    const size_t zero = texte->find('\0');
    if (zero != std::string::npos)
        texte->resize(zero);
    return lus;
}

// Copies UTF-8 into a buffer of `taille` bytes, cut at a character boundary.
void CopieUTF8(char *destination, size_t taille, const std::string &texte)
{
    if (!destination || taille == 0)
        return;
    size_t n = texte.size() < taille - 1 ? texte.size() : taille - 1;
    // texte[n] is the first byte left out. While it is a continuation byte the cut lies inside a
    // character, so n moves back. With a 4-byte buffer, 61 62 C3 A9 starts at n = 3, finds A9, and
    // ends at n = 2, which leaves "ab".
    while (n > 0 && n < texte.size() && ((unsigned char)texte[n] & 0xC0) == 0x80)
        n--;
    memcpy(destination, texte.data(), n);
    destination[n] = 0;
}

int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }

// The title, composer and comment frames.
void LitTexteSimple(const uint8_t *c, int32_t n, char *destination, size_t taille)
{
    // A frame without even its encoding byte leaves the destination as it was. One holding only
    // that byte empties it.
    if (n < 1)
        return;
    std::string t;
    LitTexte(c + 1, n - 1, Min(n - 1, kLimiteTexteID3), c[0], &t);
    CopieUTF8(destination, taille, t);
}

void LitCommentaire(const uint8_t *c, int32_t n, char *destination, size_t taille)
{
    // The content is one encoding byte, three language bytes that are skipped, a terminated
    // descriptor, then the text.
    if (n < 4)
        return;
    std::string t;
    // The descriptor is read without the text limit, since its consumed length is what locates the
    // comment. If it has no terminator it takes the whole frame, reste is 0 and the comment
    // becomes empty. With several comment frames, the last one read stays.
    const int32_t descripteur = LitTexte(c + 4, n - 4, n - 4, c[0], &t);
    const int32_t reste = n - 4 - descripteur;
    LitTexte(c + 4 + descripteur, reste, Min(reste, kLimiteTexteID3), c[0], &t);
    CopieUTF8(destination, taille, t);
}

void LitParoles(SDoc *doc, const uint8_t *c, int32_t n)
{
    if (n < 4 || !doc->partitionCourante)
        return;
    std::string t;
    const int32_t descripteur = LitTexte(c + 4, n - 4, n - 4, c[0], &t);
    const int32_t reste = n - 4 - descripteur;
    LitTexte(c + 4 + descripteur, reste, reste, c[0], &t);
    const int32_t i = AjouteObjetPage(doc, kObjetPageTexte);
    if (i < 0)
        return;
    // One byte more than the text, for the closing zero that c_str() supplies and the copy below
    // includes.
    Handle texte = NewHandleMem((Size)t.size() + 1, TELO_FOURCC('I', 'D', '3', 'u'));
    if (!texte)
        return;
    memcpy(*texte, t.c_str(), t.size() + 1);
    // This address points straight into the block of objetsPage, so it is taken only after the new
    // object has been added to it.
    ObjetPage *o = (ObjetPage *)*(*doc->partitionCourante)->objetsPage + i;
    if (o->donnees)
        DisposeHandleMem(o->donnees);
    // The object now owns the handle. Whatever data it held was released just above, otherwise
    // that block would be lost.
    o->donnees = texte;
    o->rect.right = kDroiteParoles;
    o->rect.bottom = kBasParoles;
    LibereImageObjetPage(o);
    // The lyrics take the first page: the music's pages are numbered from
    // the next one.
    ReglagesPartition *reglages = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    if (reglages)
        reglages->pagesBlanches = 1;
}

void LitParolesSynchronisees(SDoc *doc, const uint8_t *c, int32_t n)
{
    // Six fixed bytes come first: encoding, three of language, time format and content type. The
    // descriptor therefore starts at offset 6.
    if (n < 6 || !doc->partitionCourante)
        return;
    const int32_t encodage = c[0];
    if (c[4] != kFormatTempsMs) {
        Collapse("Time stamp using MPEG frames as unit is not supported yet. Please send this file to our support "
                 "so that we can add it.");
        // Refused before the staff is created, so that an unsupported frame adds no empty lyrics
        // staff to the score.
        return;
    }
    std::string descripteur;
    int32_t p = 6;
    p += LitTexte(c + p, n - p, Min(n - p, kLimiteSyllabeID3), encodage, &descripteur);
    PorteeHdl portee = CreePortee(doc->partitionCourante, kPorteeParoles, 0, true);
    if (!portee)
        return;
    SetNomPortee(portee, descripteur.c_str());
    (*portee)->ligneTexte1.valeur32 = 1;
    (*portee)->ligneTexte1.valeur16 = 32;
    (*portee)->chantee = 0;
    // Each syllable is followed by its time: a pair cut by the frame's end
    // ends the frame.
    while (p < n) {
        std::string syllabe;
        // Takes at least one byte whenever p < n, even for a lone odd byte in a 2-byte encoding,
        // so the loop always moves forward and ends.
        p += LitTexte(c + p, n - p, Min(n - p, kLimiteSyllabeID3), encodage, &syllabe);
        if (n - p < 4)
            break;
        const uint32_t ms = Grand32(c + p);
        p += 4;
        // An empty syllable is not placed, but its four time bytes have already been passed, which
        // keeps the next pair aligned. Times above the signed range are held at INT32_MAX rather
        // than turning negative.
        if (!syllabe.empty())
            PlaceSyllabeID3(portee, syllabe.c_str(), ms > (uint32_t)INT32_MAX ? INT32_MAX : (int32_t)ms);
    }
}

// The frames a version calls by other names, in the names of version 2.3.
const char *NomCadre(const uint8_t *id, int version)
{
    // One buffer serves every call for versions 2.3 and 2.4, so the returned name holds only until
    // the next call. LitTagsID3 is done with it before it reads another frame.
    static char nom[5];
    if (version == 2) {
        static const char *const kNoms[][2] = {{"TT2", "TIT2"}, {"TCM", "TCOM"}, {"COM", "COMM"},
                                               {"ULT", "USLT"}, {"SLT", "SYLT"}};
        for (const auto &k : kNoms)
            if (memcmp(id, k[0], 3) == 0)
                return k[1];
        // An identifier of version 2.2 that is not in the table gives an empty name, which
        // LitTagsID3 takes as a sign to skip the frame.
        return "";
    }
    memcpy(nom, id, 4);
    nom[4] = 0;
    return nom;
}

void LitCadre(SDoc *doc, const char *id, const uint8_t *c, int32_t n)
{
    // The first three title entries receive title, composer and comment. The sizes passed are
    // those of the arrays themselves, so CopieUTF8 cuts to fit. Other identifiers fall through and
    // change nothing.
    TexteTitre *titres = doc->natif.titres;
    if (strcmp(id, "TIT2") == 0)
        LitTexteSimple(c, n, titres[0].texte, sizeof titres[0].texte);
    else if (strcmp(id, "TCOM") == 0)
        LitTexteSimple(c, n, titres[1].texte, sizeof titres[1].texte);
    else if (strcmp(id, "COMM") == 0)
        LitCommentaire(c, n, titres[2].texte, sizeof titres[2].texte);
    else if (strcmp(id, "USLT") == 0)
        LitParoles(doc, c, n);
    else if (strcmp(id, "SYLT") == 0)
        LitParolesSynchronisees(doc, c, n);
}

} // namespace

uint16_t DecodeFichierAudio(const char *chemin, uint32_t *frequence, uint8_t *stereo, int16_t *bits,
                            uint8_t *standard, Boolean brutPermis)
{
    if (!chemin)
        return kImportDecline;
    SetCurseur(kCurseurAttente);
    uint16_t temp = kImportDecline;
    // Without brutPermis the last of the five entries drops out, so four decoders are tried.
    const size_t nb = sizeof kDecodeurs / sizeof kDecodeurs[0] - (brutPermis ? 0 : 1);
    // A failure stops the chain just as a success does: once a decoder has recognised the file,
    // the later ones must not try it again.
    for (size_t i = 0; i < nb && temp == kImportDecline; i++)
        temp = kDecodeurs[i](chemin, frequence, stereo, bits, standard);
    SetCurseur(kCurseurFin);
    return temp;
}

static int32_t ImporteDecode(SDoc *doc, const char *chemin, Boolean brutPermis, Boolean direct, Boolean montre)
{
    PartitionHdl partition = doc->partitionCourante;
    PorteeHdl cible = nullptr;
    int32_t position = 0;
    GetDureeSelectionAudio(doc, &cible, &position);
    // Without a target track, or with no valid position, the audio starts at sample 0.
    if (!cible || position < 0)
        position = 0;
    uint32_t hz = 0;
    uint8_t stereo = 0, standard = 0;
    int16_t bits = 0;
    const uint16_t temp = DecodeFichierAudio(chemin, &hz, &stereo, &bits, &standard, brutPermis);
    if (temp == kImportDecline)
        return 0;
    if (temp == kImportEchoue)
        return -1;
    // Decoded samples of a width no track holds are refused as an unknown
    // file is, so that the opening says so.
    if (hz == 0 || (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        // The import that would take over the temporary file is not reached on this path, so the
        // file is released here.
        TempDispose((int16_t)temp);
        return 0;
    }
    // A score that already has its metronome keeps it.
    const ReglagesMetronome *r = GetReglagesMetronome(partition);
    if (!EstAlloue(partition, r->instrumentCloche) || !EstAlloue(partition, r->instrumentClic))
        AjouteInstrumentMetronome(partition);
    // Left pending for the import call below, which consumes it: replace, into the selected track
    // or new ones, as stereo, without stopping at a marker. Without this request that call opens
    // the edit dialog.
    if (direct)
        PrepareImportDirect(0, cible, nullptr, 1, false);
    // Counted before the import, so that the tracks it adds are those from index avant onwards.
    const int16_t avant = (*partition)->nbPortees;
    const char *barre = strrchr(chemin, '/');
    if (ImporteAudioPisteNumerique(doc, barre ? barre + 1 : chemin, cible, (int16_t)temp, 0, position, hz,
                                   stereo != 0, bits, standard != 0, montre) == 0)
        return -1;
    // New tracks are named after the file, a pair " L" and " R".
    const int16_t nouvelles = (int16_t)((*partition)->nbPortees - avant);
    // Only tracks that a direct import created are renamed; a track the user had selected keeps
    // its name. From "/x/song.mp3", two new tracks become "song L" and "song R", a single one
    // "song".
    for (int16_t k = 0; direct && !cible && k < nouvelles && k < 2; k++) {
        PorteeHdl p = GetPortee(partition, (int16_t)(avant + k));
        if (p && (*p)->type == kPortePisteAudio)
            SetNomPortee(p, NomPiste(chemin, nouvelles == 2 ? (k == 0 ? " L" : " R") : "").c_str());
    }
    LitTagsID3(doc, chemin);
    return 1;
}

namespace {

enum {
    kDialogueFormatBrut = 1070,
    kItemOKBrut = 1,
    kItemAnnulerBrut = 2,
    kItemFrequence = 4,
    kItem8Bits = 5,
    kItem16BitsGrand = 6,
    kItem16BitsPetit = 7,
    kItemFormat0 = 8,
    kItemFormat1 = 9,
    kItemMono = 10,
    kItemStereo = 11,
    kItemDebut = 13,
    kItemFin = 15,
    kItemLongueur = 16,
    kFrequenceMin = 1000,
    kFrequenceMax = 384000
};

// The whole number a field holds (the field's 32-bit range); false when
// it holds none.
bool LitEntierItem(DialogPtr d, int16_t item, int64_t *valeur)
{
    // Text without digits returns false and leaves *valeur alone. Trailing spaces are accepted, so
    // "48000 " is 48000, but "48k" is refused. A number beyond 32 bits is held at the nearest
    // limit.
    char texte[256] = "";
    GetTexteItemTaille(d, item, texte, (int16_t)sizeof texte);
    char *fin = nullptr;
    const long long v = strtoll(texte, &fin, 10);
    if (fin == texte)
        return false;
    while (*fin == ' ')
        fin++;
    *valeur = v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v;
    return *fin == 0;
}

} // namespace

Boolean DialogueFormatBrut(uint32_t longueur, uint32_t *frequence, uint16_t *bits, uint16_t *petitBout,
                           uint8_t *format, uint16_t *mono, uint32_t *debut, uint32_t *fin)
{
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueFormatBrut, 2, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnulerBrut);
    // Brought down to the highest accepted rate, which also makes the cast to a signed number
    // exact.
    const uint32_t hzOffert = *frequence > (uint32_t)kFrequenceMax ? (uint32_t)kFrequenceMax : *frequence;
    SetLongItem(d, kItemFrequence, (int32_t)hzOffert);
    SetGroupeRadio(d, kItem8Bits, kItem16BitsPetit,
                   *bits == 8 ? kItem8Bits : *petitBout ? kItem16BitsPetit : kItem16BitsGrand);
    SetGroupeRadio(d, kItemFormat0, kItemFormat1, *format ? kItemFormat1 : kItemFormat0);
    SetGroupeRadio(d, kItemMono, kItemStereo, *mono ? kItemMono : kItemStereo);
    SetLongItem(d, kItemDebut, 0);
    SetLongItem(d, kItemFin, longueur > (uint32_t)INT32_MAX ? INT32_MAX : (int32_t)longueur);
    char texte[96];
    snprintf(texte, sizeof texte, "File length: %u bytes", (unsigned)longueur);
    SetTexteItem(d, kItemLongueur, texte);
    SelectTexteItem(d, kItemFrequence);
    int16_t item = 0;
    int64_t hz = 0, de = 0, a = 0;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == kItemAnnulerBrut)
            break;
        if (item >= kItem8Bits && item <= kItem16BitsPetit) {
            // A change of width also resets the sign form, so a form chosen earlier is replaced.
            // The user can still pick the other form afterwards.
            SetGroupeRadio(d, kItem8Bits, kItem16BitsPetit, item);
            // The sign form that goes with the width.
            SetGroupeRadio(d, kItemFormat0, kItemFormat1, item == kItem8Bits ? kItemFormat0 : kItemFormat1);
        } else if (item == kItemFormat0 || item == kItemFormat1) {
            SetGroupeRadio(d, kItemFormat0, kItemFormat1, item);
        } else if (item == kItemMono || item == kItemStereo) {
            SetGroupeRadio(d, kItemMono, kItemStereo, item);
        } else if (item == kItemOKBrut) {
            // A field that is no number, or a rate out of range, stays
            // selected to be mended.
            int16_t fautif = 0;
            // The tests run in field order and stop at the first bad one. By the time OK ends the
            // loop, hz, de and a have all been filled from the fields.
            if (!LitEntierItem(d, kItemFrequence, &hz) || hz < kFrequenceMin || hz > kFrequenceMax)
                fautif = kItemFrequence;
            else if (!LitEntierItem(d, kItemDebut, &de))
                fautif = kItemDebut;
            else if (!LitEntierItem(d, kItemFin, &a))
                fautif = kItemFin;
            if (fautif) {
                SelectTexteItem(d, fautif);
                continue;
            }
            break;
        }
    }
    Boolean ok = item == kItemOKBrut;
    if (ok) {
        // The end is brought into 0 to longueur before the start is compared with it. For a file
        // of 1000 bytes, an end of 5000 becomes 1000 and a start of 1200 then fails. A start equal
        // to the end passes.
        const int64_t f = a < 0 ? 0 : a > (int64_t)longueur ? (int64_t)longueur : a;
        ok = de >= 0 && de <= f;
        // The caller's values are written only here, so Cancel or a bad range leaves them
        // untouched. The radio buttons must be read before the dialog is closed.
        if (ok) {
            *frequence = (uint32_t)hz;
            *bits = GetValeurItem(d, kItem8Bits) ? 8 : 16;
            *petitBout = GetValeurItem(d, kItem16BitsPetit) ? 1 : 0;
            *format = GetValeurItem(d, kItemFormat1) ? 1 : 0;
            *mono = GetValeurItem(d, kItemMono) ? 1 : 0;
            *debut = (uint32_t)de;
            *fin = (uint32_t)f;
        }
    }
    FermeDialogue(&contexte);
    return ok;
}

int32_t OuvreFichierAudio(SDoc *doc, const char *chemin, Boolean brutPermis, Boolean montre)
{
    if (!doc || !doc->partitionCourante || !chemin)
        return -1;
    return ImporteDecode(doc, chemin, brutPermis, true, montre);
}

int32_t ImporteFichierAudio(SDoc *doc)
{
    if (!doc || !doc->partitionCourante)
        return -1;
    char chemin[1024] = "";
    const OSType type = TELO_FOURCC('N', 'O', 'N', 'E');
    if (!DialogueOuvrirFichier(chemin, sizeof chemin, "wav,aif,aiff,aifc,mp3,ogg", nullptr, type))
        return 0;
    return ImporteDecode(doc, chemin, true, false, true);
}

int32_t LitChaineID3(const uint8_t *octets, int32_t n, char *destination, size_t taille, int32_t limite,
                     int32_t encodage)
{
    std::string t;
    // The consumed count does not depend on the destination, so a call with a null destination can
    // be used just to measure a field.
    const int32_t lus = LitTexte(octets, n, limite, encodage, &t);
    CopieUTF8(destination, taille, t);
    return lus;
}

void LitTagsID3(SDoc *doc, const char *chemin)
{
    if (!doc || !chemin)
        return;
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return;
    uint8_t entete[10];
    struct stat s;
    if (fread(entete, 1, 10, f) != 10 || memcmp(entete, "ID3", 3) != 0 || fstat(fileno(f), &s) != 0) {
        fclose(f);
        return;
    }
    const int version = entete[3];
    const uint8_t drapeaux = entete[5];
    // The stated size leaves out this 10-byte header, which is why 10 is also taken from the file
    // length. A tag claiming 5000 bytes in a file of 2010 is cut to 2000.
    uint32_t taille = Syncsafe(entete + 6);
    if (s.st_size - 10 < (off_t)taille)
        taille = s.st_size > 10 ? (uint32_t)(s.st_size - 10) : 0;
    if (version < 2 || version > 4 || taille == 0) {
        fclose(f);
        return;
    }
    std::vector<uint8_t> tag(taille);
    // Shrunk to what was really read, so that the bounds below rest on actual data.
    tag.resize(fread(tag.data(), 1, taille, f));
    fclose(f);
    // Up to version 2.3 the whole tag is treated at once and the frame sizes count the restored
    // bytes. In 2.4 they count the stored bytes, so each frame is restored after it has been cut
    // out.
    if ((drapeaux & 0x80) && version < 4)
        Desynchronise(&tag);
    size_t p = 0;
    // The extended header (never in 2.2, whose flag means compression).
    if (drapeaux & 0x40) {
        if (version == 2 || tag.size() < 4)
            return;
        // The 2.4 size is syncsafe and includes its own four bytes. The 2.3 size is plain and
        // excludes them: a stated 6 means the first frame starts at 10.
        const uint32_t e = version == 4 ? Syncsafe(tag.data()) : Grand32(tag.data()) + 4;
        if (e > tag.size())
            return;
        p = e;
    }
    const size_t enteteCadre = version == 2 ? 6 : 10;
    while (p + enteteCadre <= tag.size()) {
        const uint8_t *c = tag.data() + p;
        // Padding: the frames are over.
        if (c[0] == 0)
            break;
        uint32_t n;
        uint16_t drapeauxCadre = 0;
        if (version == 2) {
            n = (uint32_t)c[3] << 16 | (uint32_t)c[4] << 8 | c[5];
        } else {
            n = version == 4 ? Syncsafe(c + 4) : Grand32(c + 4);
            drapeauxCadre = (uint16_t)(c[8] << 8 | c[9]);
        }
        // The loop condition ensures that a whole frame header fits, so this subtraction cannot
        // wrap below zero.
        if (n > tag.size() - p - enteteCadre)
            break;
        const char *id = NomCadre(c, version);
        // A copy, because a 2.4 frame may be shortened below while the tag must keep its offsets.
        // Moving p before any continue makes a skipped frame advance the loop too.
        std::vector<uint8_t> contenu(c + enteteCadre, c + enteteCadre + n);
        p += enteteCadre + n;
        // Compressed or encrypted frames are not read.
        const bool illisible = version == 3 ? (drapeauxCadre & 0xC0) != 0 : version == 4 && (drapeauxCadre & 0x0C);
        if (illisible || !*id)
            continue;
        if (version == 4) {
            if (drapeauxCadre & 0x01) {
                if (contenu.size() < 4)
                    continue;
                // The data-length field is not needed, as the vector knows its size. Being
                // syncsafe, it contains no FF, so removing it before the unsynchronisation is
                // undone loses nothing.
                contenu.erase(contenu.begin(), contenu.begin() + 4);
            }
            if ((drapeauxCadre & 0x02) || (drapeaux & 0x80))
                Desynchronise(&contenu);
        }
        LitCadre(doc, id, contenu.data(), (int32_t)contenu.size());
    }
}

void PlaceSyllabeID3(PorteeHdl portee, const char *syllabe, int32_t ms)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition || !syllabe || (*partition)->nbMesures <= 0)
        return;
    const uint32_t t = MsToTicks(partition, ms < 0 ? 0 : ms, true);
    int32_t mesure = GetMesureAuTemps(partition, t);
    if (mesure < 0)
        mesure = 0;
    // A time after the end of the score goes into the last bar, as one before its start goes into
    // the first.
    if (mesure >= (*partition)->nbMesures)
        mesure = (*partition)->nbMesures - 1;
    const uint32_t debut = GetDebutMesure(partition, mesure);
    const uint32_t decalage = t > debut ? t - debut : 0;
    // Static, so the table is shared between calls and holds only the bar of the latest one.
    static PositionSyllabe positions[kMaxPositionsSyllabes];
    const int16_t nb = GetPositionsSyllabesMesure(positions, portee, (*portee)->ligneTexte1.valeur32,
                                                  (int16_t)(*portee)->ligneTexte1.valeur16, mesure, false, true,
                                                  true, false);
    // Picks the first slot at or after the time, and nb, one past the last, when there is none.
    // With slots at 0, 480 and 960, an offset of 480 gives 1, 500 gives 2 and 1000 gives 3.
    int32_t k = 0;
    if (nb > 0 && decalage > positions[0].temps) {
        k = nb;
        for (int16_t i = 1; i < nb; i++)
            if (positions[i].temps >= decalage) {
                k = i;
                break;
            }
    }
    char texte[kTailleTexteElement];
    GetTexteElementPortee(portee, kLigneTexteParoles, (int16_t)mesure, 0, texte, nullptr);
    const int32_t mode = (int32_t)(*portee)->ligneTexte1.numero;
    int32_t de = 0, a = 0, manque = 0;
    GetSyllabe(mode, texte, k, &de, &a, &manque);
    const int32_t longueur = (int32_t)strlen(texte);
    // The range is fitted to the text in this order so that de <= a <= longueur holds at the end.
    // Both the prefix and the tail copied below depend on that.
    if (de > longueur)
        de = longueur;
    if (a < de)
        a = de;
    if (a > longueur)
        a = longueur;
    // The bar's line is rebuilt as prefix, padding, new syllable and old tail. In "la le lu" with
    // the range 3 to 6, "do" replaces "le " and a space is added: "la do lu".
    std::string ligne(texte, (size_t)de);
    if (manque > 0)
        ligne.append((size_t)manque, ' ');
    ligne += syllabe;
    const char fin = ligne.empty() ? 0 : ligne.back();
    // A hyphen or underscore already separates syllables, so a space is added only after other
    // endings. Without it the tail would run into the new syllable.
    if (fin != ' ' && fin != '-' && fin != '_')
        ligne += ' ';
    ligne.append(texte + a);
    // The limit includes the closing zero. A line that would not fit is dropped as a whole and the
    // bar keeps its former text.
    if (ligne.size() >= kTailleTexteElement)
        return;
    SetTexteElementPortee(portee, (int16_t)mesure, 0, kLigneTexteParoles, ligne.c_str(), nullptr);
}
