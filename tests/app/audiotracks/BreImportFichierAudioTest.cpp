// Audio files opened as scores and their ID3 tags: tags written by id3v2,
// mid3v2 and eyeD3 on an MP3 made by lame, tags built here to show one
// fault each (frame sizes per version, byte-order marks, padding, a frame
// past the tag, unsynchronisation, texts that grow in UTF-8, cut frames),
// synchronised lyrics placed in the bars of their times, and a stereo WAV
// written straight into two tracks beside the metronome instruments.
#include "BreImportFichierAudio.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreMetronome.h"
#include "BreProgression.h"
#include "Flux.h"
#include "MpegTestSupport.h"
#include "ObjetsPage.h"
#include "SMISEPAG.h"
#include "PisteNumerique.h"
#include "Portees.h"
#include "Resources.h"
#include "SINSTRUM.h"
#include "MiseAJourPartition.h"
#include "TablesMesures.h"
#include "TempoMaps.h"
#include "TempsElements.h"
#include "TestSupport.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bre_import_fichier_audio_test {

namespace {

// Content, frames and whole tags are all byte vectors, so a test builds a tag from the inside out
// by concatenation and can spoil one field by hand without a second set of helpers.
typedef std::vector<uint8_t> Octets;

// Adds no terminator: where a field of the tag ends with a zero, the caller appends Octets{0}
// itself.
Octets Texte(const std::string &s) { return Octets(s.begin(), s.end()); }

// The left operand is taken by value and returned, so long chains work on a copy and shared
// constants such as kCafeLatin stay unchanged.
Octets operator+(Octets a, const Octets &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Spreads the low 28 bits over four bytes of 7 bits, high group first, so that no byte has its top
// bit set. 200 is 1 * 128 + 72 and gives 00 00 01 48; bits above the 28th are lost.
Octets Syncsafe(uint32_t n)
{
    return {(uint8_t)(n >> 21 & 0x7F), (uint8_t)(n >> 14 & 0x7F), (uint8_t)(n >> 7 & 0x7F), (uint8_t)(n & 0x7F)};
}

Octets Grand32(uint32_t n) { return {(uint8_t)(n >> 24), (uint8_t)(n >> 16), (uint8_t)(n >> 8), (uint8_t)n}; }

// A frame in the layout of the tag version (2, 3 or 4).
Octets Cadre(int version, const std::string &id, const Octets &contenu, uint16_t drapeaux = 0)
{
    // The size counts the content alone, without the frame header. Bytes that precede the text
    // inside a frame, such as a data length indicator, must therefore be part of contenu.
    const uint32_t n = (uint32_t)contenu.size();
    // Version 2 has a three-letter identifier and a three-byte size, 6 bytes in all, with no room
    // for flags: drapeaux is ignored here.
    if (version == 2)
        return Texte(id) + Octets{(uint8_t)(n >> 16), (uint8_t)(n >> 8), (uint8_t)n} + contenu;
    // Versions 3 and 4 share a 10-byte header and differ in how the size is written. The flags are
    // two bytes, high one first, so a value of 0x01 lands in the second byte.
    return Texte(id) + (version == 4 ? Syncsafe(n) : Grand32(n)) + Octets{(uint8_t)(drapeaux >> 8), (uint8_t)drapeaux} +
           contenu;
}

// A taille of 0 means the real size of cadres. Another value is written as it is, which lets a
// test declare a tag longer than its bytes; a false size of zero cannot be asked for.
Octets Tag(int version, const Octets &cadres, uint8_t drapeaux = 0, uint32_t taille = 0)
{
    // The declared size leaves out the 10 bytes of this header, as ID3v2 requires. The zero after
    // the version is the revision.
    return Texte("ID3") + Octets{(uint8_t)version, 0, drapeaux} + Syncsafe(taille ? taille : (uint32_t)cadres.size()) +
           cadres;
}

// A text frame's content: encoding byte then the bytes.
Octets Contenu(uint8_t encodage, const Octets &texte) { return Octets{encodage} + texte; }

// COMM and USLT: encoding, language, descriptor with its terminator, text.
Octets ContenuLangue(uint8_t encodage, const Octets &descripteur, const Octets &texte)
{
    // The terminator is one zero byte, which suits the one-byte encodings. UTF-16 needs a two-byte
    // zero after its descriptor, so that test builds its content by hand.
    return Octets{encodage} + Texte("eng") + descripteur + Octets{0} + texte;
}

// The é is the single byte E9 in Windows-1252 and becomes C3 A9 in the UTF-8 titles the tests
// compare with.
const Octets kCafeLatin = {'C', 'a', 'f', 0xE9};
// Both UTF-16 forms start with their byte-order mark. The test without a mark drops the first two
// bytes of the big-endian one.
const Octets kCafeUtf16Le = {0xFF, 0xFE, 'C', 0, 'a', 0, 'f', 0, 0xE9, 0};
const Octets kCafeUtf16Be = {0xFE, 0xFF, 0, 'C', 0, 'a', 0, 'f', 0, 0xE9};

// Gives each test a fresh document holding a new score, and reads results back through doc. A test
// may replace doc, provided it frees the old document and stores the new one here for TearDown.
class FichierAudio : public ::testing::Test {
protected:
    SDoc *doc = nullptr;

    void SetUp() override
    {
        // Without the variable the resource file is looked for under the current directory. A
        // failed open stops SetUp before the document exists.
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
        SetProgressionMasquee(true);
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_NE(NouvellePartition(doc), nullptr);
    }
    void TearDown() override
    {
        // doc is still null when an assertion in SetUp stopped before the allocation.
        if (doc)
            LibereDocumentNatif(doc);
    }
    std::string Ecrit(const std::string &nom, const Octets &o)
    {
        // EXPECT rather than ASSERT: GoogleTest's fatal assertions can't be used in a function
        // that returns a value.
        const std::string chemin = CheminTemporaire(nom);
        EXPECT_TRUE(EcritOctetsFichier(chemin, o));
        return chemin;
    }
    // The tag read from a file holding it and a few bytes of audio.
    void Lit(const Octets &tag)
    {
        // The 64 bytes of 0x55 put non-zero data right after the tag, so a reader that runs past
        // its end meets bytes that look like content. Nothing is reset beforehand: titles and page
        // objects from an earlier call stay in the document.
        LitTagsID3(doc, Ecrit("tag.mp3", tag + Octets(64, 0x55)).c_str());
    }
    // These three return pointers into the document, so a result must not be kept once that
    // document is freed.
    const char *Titre() const { return doc->natif.titres[0].texte; }
    const char *Compositeur() const { return doc->natif.titres[1].texte; }
    const char *Remarques() const { return doc->natif.titres[2].texte; }
    std::string TexteObjet(int32_t i) const
    {
        // The index is not checked, so callers assert the object count first. An object without
        // data reads as an empty string, and its text is taken up to the first zero byte.
        const ObjetPage *o = (const ObjetPage *)*(*doc->partitionCourante)->objetsPage + i;
        return o->donnees ? std::string(*o->donnees) : std::string();
    }
};

TEST_F(FichierAudio, TagsOfTheCommonTaggersGiveTitleComposerCommentAndLyrics)
{
    const std::string wav = CheminTemporaire("s.wav");
    ASSERT_TRUE(EcritWav(wav, Tons(22050, 1, 0.3, 440, 660, 0.3), 1, 22050));
    // eyeD3 is given the path of a lyrics file, while the other two tools receive the words as an
    // argument.
    const std::string paroles = CheminTemporaire("paroles.txt");
    ASSERT_TRUE(EcritOctetsFichier(paroles, Texte("la la")));
    const struct {
        const char *outil;
        std::vector<std::string> arguments;
    } kOutils[] = {
        // Version 2.3, Windows-1252 texts, comment with an empty descriptor.
        {"id3v2", {"id3v2", "-t", "Café", "--TCOM", "Jean Dupont", "-c", "Un commentaire", "--USLT", "la la"}},
        // Version 2.4 with syncsafe sizes, UTF-8 texts.
        {"mid3v2", {"mid3v2", "-t", "Café", "--TCOM", "Jean Dupont", "-c", "Un commentaire", "--USLT", "la la"}},
        {"eyeD3",
         {"eyeD3", "-Q", "--title", "Café", "--composer", "Jean Dupont", "--add-comment", "Un commentaire",
          "--add-lyrics", paroles}},
    };
    for (const auto &o : kOutils) {
        SCOPED_TRACE(o.outil);
        // Each tool gets an MP3 of its own, so the tags of one can't be found in the file of the
        // next.
        const std::string mp3 = CheminTemporaire(std::string(o.outil) + ".mp3");
        // Starting at -1, the status passes the first check only if the lame run sets it to 0.
        int statut = -1;
        RunProgram({"lame", "--quiet", "-b", "32", wav, mp3}, &statut);
        ASSERT_EQ(statut, 0);
        std::vector<std::string> a = o.arguments;
        // The arguments in the table end before the file name, which is appended last for all
        // three tools.
        a.push_back(mp3);
        RunProgram(a, &statut);
        ASSERT_EQ(statut, 0);
        // A new document for each tool: otherwise titles left by the previous one could satisfy
        // the checks, and the count of one page object would fail on the second pass.
        LibereDocumentNatif(doc);
        doc = AlloueDocument();
        ASSERT_NE(NouvellePartition(doc), nullptr);
        SupprimeToutesPortees(doc->partitionCourante);
        ASSERT_EQ(OuvreFichierAudio(doc, mp3.c_str(), false, false), 1);
        EXPECT_STREQ(Titre(), "Café");
        EXPECT_STREQ(Compositeur(), "Jean Dupont");
        EXPECT_STREQ(Remarques(), "Un commentaire");
        ASSERT_EQ(GetNbObjetsPage(doc->partitionCourante), 1);
        // The start alone is compared, so whatever follows the words in the object does not matter
        // here.
        EXPECT_EQ(TexteObjet(0).substr(0, 5), "la la");
        const ObjetPage *objet = (const ObjetPage *)*(*doc->partitionCourante)->objetsPage;
        EXPECT_EQ(objet->rect.right, 2600);
        EXPECT_EQ(objet->rect.bottom, 1600);
        const ReglagesPartition *reglages = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
        ASSERT_NE(reglages, nullptr);
        EXPECT_EQ(reglages->pagesBlanches, 1) << "the page numbers start after the lyrics' page";
        // The song itself: one mono track holding the decoded audio.
        int16_t pistes = 0;
        // Counted by type, so that staves of another kind would not disturb the result.
        for (int16_t i = 0; i < (*doc->partitionCourante)->nbPortees; i++)
            if ((*GetPortee(doc->partitionCourante, i))->type == kPortePisteAudio)
                pistes++;
        EXPECT_EQ(pistes, 1);
    }
}

TEST_F(FichierAudio, FramesAreReadInTheLayoutOfTheirVersion)
{
    // 199 letters plus the encoding byte make the 200 bytes of content. The TCOM frame behind it
    // proves the size was read rightly: a reader that skipped 328 bytes would miss "Bach".
    const std::string longTitre(199, 'a');
    // The two extended headers count differently. In 2.3 the size leaves out its own four bytes,
    // so 6 is followed by 6 more bytes; in 2.4 it includes them, so 6 is followed by 2.
    const struct {
        const char *nom;
        // In the unsynchronised row the frame size is 3 though four content bytes are stored: it
        // counts the encoding, FF and 'a' once the inserted zero is gone. In the data length row
        // the indicator says 5, one encoding byte and four letters, while the frame size is 9
        // because it includes the indicator. In the row declaring 5000 bytes, the 0x55 filler
        // falls inside the declared tag, where it would read as a frame of 0x55555555 bytes.
        Octets tag;
        // Borrowed pointers: longTitre is declared before the table so that its c_str() outlives
        // the rows.
        const char *titre, *compositeur;
    } kCas[] = {
        {"2.3 Windows-1252", Tag(3, Cadre(3, "TIT2", Contenu(0, kCafeLatin))), "Café", ""},
        {"UTF-16 little-endian after its mark", Tag(3, Cadre(3, "TIT2", Contenu(1, kCafeUtf16Le))), "Café", ""},
        {"UTF-16 big-endian after its mark", Tag(3, Cadre(3, "TIT2", Contenu(1, kCafeUtf16Be))), "Café", ""},
        {"UTF-16 big-endian without a mark",
         Tag(4, Cadre(4, "TIT2", Contenu(2, Octets(kCafeUtf16Be.begin() + 2, kCafeUtf16Be.end())))), "Café", ""},
        {"UTF-8 with its terminator", Tag(4, Cadre(4, "TIT2", Contenu(3, Texte("Café") + Octets{0, 'x'}))), "Café",
         ""},
        {"an unknown encoding stores nothing", Tag(3, Cadre(3, "TIT2", Contenu(7, Texte("Café")))), "", ""},
        {"2.2 frames of 6-byte headers",
         Tag(2, Cadre(2, "TT2", Contenu(0, kCafeLatin)) + Cadre(2, "TCM", Contenu(0, Texte("Bach")))), "Café",
         "Bach"},
        // 200 bytes: a syncsafe size read as a plain number would be 328.
        {"a 200-byte frame of 2.4",
         Tag(4, Cadre(4, "TIT2", Contenu(0, Texte(longTitre))) + Cadre(4, "TCOM", Contenu(0, Texte("Bach")))),
         longTitre.c_str(), "Bach"},
        {"a 2.3 extended header is skipped",
         Tag(3, Grand32(6) + Octets(6, 0) + Cadre(3, "TIT2", Contenu(0, kCafeLatin)), 0x40), "Café", ""},
        {"a 2.4 extended header is skipped",
         Tag(4, Syncsafe(6) + Octets{1, 0} + Cadre(4, "TIT2", Contenu(0, kCafeLatin)), 0x40), "Café", ""},
        // "ÿ" is FF: the tagger wrote FF 00 and the reader drops the 00.
        {"an unsynchronised 2.3 tag",
         Tag(3, Texte("TIT2") + Grand32(3) + Octets{0, 0, 0, 0xFF, 0x00, 'a'}, 0x80), "ÿa", ""},
        {"a frame data length indicator of 2.4",
         Tag(4, Cadre(4, "TIT2", Syncsafe(5) + Contenu(0, kCafeLatin), 0x01)), "Café", ""},
        {"zero padding ends the frames",
         Tag(4, Cadre(4, "TIT2", Contenu(0, kCafeLatin)) + Octets(400, 0)), "Café", ""},
        {"a frame past the tag ends the reading",
         Tag(3, Cadre(3, "TIT2", Contenu(0, kCafeLatin)) + Texte("TCOM") + Grand32(100000) + Octets{0, 0, 0, 'B'}),
         "Café", ""},
        {"a tag longer than its file",
         Tag(3, Cadre(3, "TIT2", Contenu(0, kCafeLatin)) + Cadre(3, "TCOM", Contenu(0, Texte("Bach"))), 0, 5000),
         "Café", "Bach"},
        {"an empty tag", Tag(3, {}), "", ""},
        {"no tag", Texte("RIFF....WAVEfmt "), "", ""},
    };
    for (const auto &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Reading a tag without a title leaves the old one in place, so the rows that expect ""
        // would otherwise see the text of the row before.
        memset(doc->natif.titres[0].texte, 0, sizeof doc->natif.titres[0].texte);
        memset(doc->natif.titres[1].texte, 0, sizeof doc->natif.titres[1].texte);
        Lit(c.tag);
        EXPECT_STREQ(Titre(), c.titre);
        EXPECT_STREQ(Compositeur(), c.compositeur);
    }
}

TEST_F(FichierAudio, CommentsAndLyricsAreBoundedByTheirFrame)
{
    // An empty descriptor (a lone terminator) leaves the comment whole; a
    // UTF-16 descriptor is skipped by its zero unit.
    Lit(Tag(3, Cadre(3, "COMM", ContenuLangue(0, {}, Texte("Bon morceau")))));
    EXPECT_STREQ(Remarques(), "Bon morceau");
    // The high byte of 'd' is zero too, so three zeros follow each other. A search for two zero
    // bytes that ignored the unit boundaries would stop one byte early and shift the text; the
    // terminator is the pair at offset 4. The text then carries a mark of its own.
    const Octets descripteur16 = {0xFF, 0xFE, 'd', 0, 0, 0}, texte16 = {0xFF, 0xFE, 'o', 0, 'k', 0};
    Lit(Tag(3, Cadre(3, "COMM", Octets{1} + Texte("eng") + descripteur16 + texte16)));
    EXPECT_STREQ(Remarques(), "ok");
    // 3000 Windows-1252 euro signs are 9000 bytes of UTF-8: all of them
    // reach the page object.
    Lit(Tag(3, Cadre(3, "USLT", ContenuLangue(0, Texte("desc"), Octets(3000, 0x80)))));
    // The comments read above went to the title fields, so this is the document's first page
    // object.
    ASSERT_EQ(GetNbObjetsPage(doc->partitionCourante), 1);
    std::string euros;
    for (int i = 0; i < 3000; i++)
        euros += "€";
    EXPECT_EQ(TexteObjet(0), euros);
    // Frames too short for their fields, or whose descriptor fills them,
    // add an empty object or nothing, and read nothing past themselves.
    Lit(Tag(3, Cadre(3, "USLT", Octets{0, 'e', 'n'}) + Cadre(3, "COMM", Octets{0, 'e'}) +
                   Cadre(3, "USLT", Octets{0} + Texte("eng") + Texte("sans fin"))));
    // Two USLT frames were read but the count rises by one: one adds an empty object, the other
    // nothing. The text "sans fin" has no terminator and must not be taken for lyrics.
    ASSERT_EQ(GetNbObjetsPage(doc->partitionCourante), 2);
    EXPECT_EQ(TexteObjet(1), "");
    EXPECT_STREQ(Remarques(), "ok") << "the short comment frame is skipped";
}

TEST_F(FichierAudio, SynchronisedLyricsGoToTheBarsOfTheirTimes)
{
    PartitionHdl partition = doc->partitionCourante;
    AjouteMesuresTableCourante(partition, 4);
    (*partition)->nbMesures = 4;
    // A direct pointer into the table's block, used up in the loop below and not kept across the
    // calls that follow.
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    for (int16_t i = 0; i < 4; i++)
        InitSignatureMesure(&t[i].signature, 4, 4);
    RenumeroteMesures(partition);
    // The new bars and signatures decide where bars start, so the starts are marked for update
    // before they are asked for.
    MarqueMiseAJourPartition(partition, kMajDebutsMesures | kMajLayout);
    // The times come from the score's own tempo, so the test does not depend on a fixed length of
    // bar. Bars are counted from zero.
    const uint32_t debut1 = GetDebutMesure(partition, 1), debut2 = GetDebutMesure(partition, 2);
    const int32_t ms1 = TicksToMs(partition, debut1, true), ms2 = TicksToMs(partition, debut2, true);
    // One entry of a SYLT frame: the text, its terminator, then the time in four bytes.
    auto syllabe = [](const std::string &s, uint32_t ms) { return Texte(s) + Octets{0} + Grand32(ms); };
    // After the language, 2 says that times are in milliseconds and 1 that the content is lyrics;
    // "Chanson" is the descriptor. The times fall at the very start, 1 ms into bar 1, about
    // halfway through it and 10 ms into bar 2. The small offsets keep rounding between ticks and
    // milliseconds from moving a syllable into the bar before.
    const Octets contenu = Octets{0} + Texte("eng") + Octets{2, 1} + Texte("Chanson") + Octets{0} + syllabe("la", 0) +
                           syllabe("li", (uint32_t)ms1 + 1) + syllabe("lo-", (uint32_t)(ms1 + ms2) / 2) +
                           syllabe("fin", (uint32_t)ms2 + 10) +
                           // a syllable whose time the frame cuts off
                           Texte("coupe") + Octets{0, 0};
    // The new staff is added last, so the old count is also its index.
    const int16_t avant = (*partition)->nbPortees;
    Lit(Tag(4, Cadre(4, "SYLT", contenu)));
    ASSERT_EQ((*partition)->nbPortees, avant + 1);
    PorteeHdl paroles = GetPortee(partition, avant);
    EXPECT_EQ((*paroles)->type, kPorteeParoles);
    // The descriptor of the frame becomes the name of the staff.
    EXPECT_STREQ((*paroles)->nom, "Chanson");
    char texte[kTailleTexteElement];
    GetTexteElementPortee(paroles, kLigneTexteParoles, 0, 0, texte, nullptr);
    EXPECT_STREQ(texte, "la ");
    GetTexteElementPortee(paroles, kLigneTexteParoles, 1, 0, texte, nullptr);
    // Bar 1 is searched rather than compared whole, because empty slots show as blanks and their
    // number depends on where the times fall. The order of the two syllables is checked apart.
    const std::string mesure1 = texte;
    EXPECT_NE(mesure1.find("li "), std::string::npos) << mesure1;
    EXPECT_NE(mesure1.find("lo-"), std::string::npos) << mesure1;
    EXPECT_EQ(mesure1.find("lo- "), std::string::npos) << "no space after a hyphen: " << mesure1;
    EXPECT_LT(mesure1.find("li"), mesure1.find("lo-"));
    GetTexteElementPortee(paroles, kLigneTexteParoles, 2, 0, texte, nullptr);
    // Just after the bar's first slot: the next slot, the first left empty.
    EXPECT_STREQ(texte, " fin ");
    EXPECT_EQ(std::string(texte).find("coupe"), std::string::npos);
}

TEST_F(FichierAudio, AStereoFileOpensAsTwoPannedTracksBesideTheMetronome)
{
    // n counts frames, not samples: 44100 of them make 2 seconds, and s holds twice as many
    // values.
    const int hz = 22050, n = 2 * hz;
    std::vector<int16_t> s;
    // The channels are ramps of opposite sign and different period, so swapped or shifted channels
    // would not match.
    for (int i = 0; i < n; i++) {
        s.push_back((int16_t)(i % 3000));
        s.push_back((int16_t)-(i % 2000));
    }
    const std::string chemin = CheminTemporaire("Duo.wav");
    ASSERT_TRUE(EcritWav(chemin, s, 2, hz));
    PartitionHdl partition = doc->partitionCourante;
    // With the score's own staves gone, the total of 2 counts the imported tracks alone and they
    // have indexes 0 and 1.
    SupprimeToutesPortees(partition);
    ASSERT_EQ(OuvreFichierAudio(doc, chemin.c_str(), false, false), 1);
    ASSERT_EQ((*partition)->nbPortees, 2);
    for (int16_t c = 0; c < 2; c++) {
        PorteeHdl p = GetPortee(partition, c);
        EXPECT_EQ((*p)->type, kPortePisteAudio);
        // The left channel is panned fully to one side, 0, and the right one to the other, 127.
        // The names come from the file name without its extension.
        EXPECT_EQ((*p)->niveaux[0], c == 0 ? 0 : 127);
        EXPECT_STREQ((*p)->nom, c == 0 ? "Duo L" : "Duo R");
        // One stream value for each frame: the file's rate is kept, with no conversion.
        ASSERT_EQ(GetTailleFlux((*p)->fluxPiste), (uint32_t)n);
        std::vector<int16_t> lu((size_t)n);
        ReadFluxNatifPosition((*p)->fluxPiste, 0, lu.data(), n);
        // Sample i of channel c sits at 2 * i + c in the interleaved data. Eleven positions from 0
        // to 44090 are checked, at different points of the ramps.
        for (int i = 0; i < n; i += 4409)
            ASSERT_EQ(lu[(size_t)i], s[(size_t)(2 * i + c)]) << c << " " << i;
    }
    // The bars end with the audio: the last one starts inside it.
    const uint32_t fin = MsToTicks(partition, 2000, true);
    EXPECT_LT(GetDebutMesure(partition, (*partition)->nbMesures - 1), fin);
    const ReglagesMetronome *r = GetReglagesMetronome(partition);
    // The indexes are copied here and serve again after the second import. In both rows the sound
    // number is 20000 plus the note, and the pans lie 32 on either side of 64.
    const struct {
        int16_t index;
        const char *nom;
        int32_t son;
        uint16_t note, pan;
    } kMetronome[] = {{r->instrumentCloche, "Metronome Bell", 20034, 34, 32},
                      {r->instrumentClic, "Metronome Click", 20033, 33, 96}};
    for (const auto &m : kMetronome) {
        SCOPED_TRACE(m.nom);
        // Both bounds are asserted before the index is used on the instrument array.
        ASSERT_GE(m.index, 0);
        ASSERT_LT(m.index, (*partition)->nbInstruments);
        const Instrument &ins = (*partition)->instruments[m.index];
        EXPECT_TRUE(ins.alloue);
        EXPECT_STREQ(ins.nom, m.nom);
        EXPECT_EQ(ins.numeroSon, m.son);
        EXPECT_EQ(ins.cleBatterie, m.note);
        EXPECT_EQ(ins.pan, m.pan);
        // Channels count from zero, so 9 is channel 10, the drum channel of General MIDI.
        EXPECT_EQ(ins.canalMidi, 9);
        EXPECT_TRUE(ins.batterie && ins.sonBase);
    }
    EXPECT_EQ(r->mode, 1);
    // A second file into the same score keeps its metronome.
    auto alloues = [&] {
        int16_t k = 0;
        // Slots of the array may be unallocated, so nbInstruments alone would not show whether
        // instruments were added.
        for (int16_t i = 0; i < (*partition)->nbInstruments; i++)
            k += (*partition)->instruments[i].alloue ? 1 : 0;
        return k;
    };
    const int16_t avant = alloues();
    ASSERT_EQ(OuvreFichierAudio(doc, chemin.c_str(), false, false), 1);
    EXPECT_EQ(alloues(), avant);
    // The settings are fetched again after the import and compared with the index saved from the
    // first one.
    EXPECT_EQ(GetReglagesMetronome(partition)->instrumentCloche, kMetronome[0].index);
}

} // namespace

}  // namespace bre_import_fichier_audio_test
