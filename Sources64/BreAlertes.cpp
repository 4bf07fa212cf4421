// Alerts and internal-error reports. Main thread only. The text of the last
// report is kept for inspection; nothing here allocates from the toolbox.
#include "BreAlertes.h"
#include "BreFiles.h"
#include "Memory.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Formats reports into one shared buffer, counts them and echoes them to stderr, and looks up the
// application's built-in texts by number. The reporting calls with a format end in one common
// routine, while file errors and questions write the same buffer themselves, so it holds the
// latest text of either kind. Lookups go from a list number and an item number to static tables
// and give back pointers into them, which the caller must not free. Questions open no dialog: they
// record their text and return a preset answer. Callers can read the counters and the last text
// afterwards, then reset the reports.
static int32_t gNbRapports;
// Zeroed at start, so it reads as an empty string before the first report. Longer texts are cut to
// 511 characters plus the terminator.
static char gDernierRapport[512];

// Common end of the variadic reports. The label goes to stderr only and is not stored, so the kept
// text does not tell a warning from a message. It uses up ap; the caller that started the list
// also ends it.
static void Rapporte(const char *genre, const char *format, va_list ap)
{
    // Source and target must not overlap: passing the kept text back as a %s argument of a new
    // report would have vsnprintf read the buffer it is writing. Copy the text first.
    vsnprintf(gDernierRapport, sizeof gDernierRapport, format, ap);
    // Every kind of report counts here, plain messages and information included, so a rising count
    // does not by itself mean that something failed.
    gNbRapports++;
    fprintf(stderr, "%s: %s\n", genre, gDernierRapport);
}

// Works as the other reports do, then also writes to the debug log. No exit or abort is called
// here, so a caller that cannot go on must leave by its own path.
void Collapse(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    Rapporte("Collapse", format, ap);
    va_end(ap);
    // Has to follow Rapporte, because it logs the text that call has just formatted into the
    // shared buffer.
    DebugLog("Collapse : '%s'", gDernierRapport);
}

// Does the buffer, count and stderr steps itself instead of calling Rapporte, which wants a
// va_list. The name may be null.
void ErreurFichier(const char *nom, int32_t code)
{
    // Formatting into a local buffer first lets the log, the kept text and stderr show the same
    // string, and lets nom point into the last report without overlap.
    char texte[300];
    // Only the low 16 bits of the code are kept and then read as signed, which restores a negative
    // result that was widened without its sign: 65493 (0xFFD5) prints as -43. A code that needs
    // more than 16 bits loses its upper part.
    snprintf(texte, sizeof texte, "Fichier '%s' : erreur %d", nom ? nom : "", (int)(int16_t)code);
    DebugLog("BigBadError '%s'", texte);
    snprintf(gDernierRapport, sizeof gDernierRapport, "%s", texte);
    gNbRapports++;
    fprintf(stderr, "ErreurFichier: %s\n", texte);
}

// Differs from the three functions after it only by the stderr label. The format must be a real
// printf format: text that may contain a percent sign has to be passed as an argument of "%s", as
// AvertissementStr does.
void Avertissement(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    Rapporte("Avertissement", format, ap);
    va_end(ap);
}

void Message(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    Rapporte("Message", format, ap);
    va_end(ap);
}

void Information(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    Rapporte("Information", format, ap);
    va_end(ap);
}

// Despite the stronger label it takes the same path as a warning: the text is kept and counted,
// and control returns to the caller.
void ErreurGrave(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    Rapporte("ErreurGrave", format, ap);
    va_end(ap);
}

// Reports the number itself, without a lookup in the string table: 12 gives "application string
// 12".
void ErreurGraveStr(int16_t n) { ErreurGrave("application string %d", (int)n); }

void InformationStrUneFois(int16_t n) { Information("application string %d", (int)n); }

Boolean EstModeSpecial(void) { return false; }

// Reads the Memory Manager's result for its latest operation, so call it straight after the
// operation being checked, before another toolbox memory call replaces that result. Returns noErr
// (0) on success; a failure is reported and then returned, leaving recovery to the caller.
int16_t VerifieErreurMemoire(void)
{
    // Saved once, so the value tested, printed and returned is the same even if reporting were to
    // change the Memory Manager's state.
    OSErr err = MemError();
    if (err != noErr)
        Avertissement("Memory error %d", (int)err);
    return err;
}

// Built-in English texts of the strings the score model uses, until the
// language kit's string lists are read from resources.
struct ChaineApp {
    // Search key, not a position: the numbers have gaps and the table is not fully sorted (60
    // comes after 749), so entries can be added anywhere as long as their number is new.
    int16_t numero;
    // May hold printf placeholders for the caller to fill. Their number, type and order are part
    // of the entry: 264 needs two integers, 484 two strings, so a reworded text must keep them in
    // step with its callers.
    const char *texte;
};
// Numbers above 500 are also reached through list 1001, which adds 500 to the item: item 44 of
// that list is entry 544, "Clear History".
static const ChaineApp kChainesApp[] = {
    {2, "All staves"},
    {3, "The file \"%s\" cannot be opened."},
    {11, "Tablature..."},
    {19, "Staff Display..."},
    {20, "Tempo"},
    {27, "Some notes of the staff \"%s\" do not fall on this grid and will be moved to it. Continue?"},
    {28, "The grid of the staff \"%s\" does not divide the beats of its bars: use the nearest grid that does?"},
    {29, "The grid of some drum staves was changed to fit the new time signature."},
    {39, "None"},
    {40, "Installing the sound base..."},
    {59, "Staff %d"},
    {62, "Regroup Notes"},
    {92, "This document is already open. Open a second copy?"},
    {93, "Documents cannot be saved in this format."},
    {94, "The document could not be saved."},
    {193, "The sounds of the staff \"%s\" could not be loaded. Playback cannot start."},
    {194, "The output of the staff \"%s\" could not be opened. Playback cannot start."},
    {203, "The MIDI input device could not be opened. Check the hardware settings."},
    {211, "The document could not replace the file; it was kept as \"SOS_SAVE.MUS\" in the same folder."},
    {261, "This document was written by a newer version of the application and cannot be opened."},
    {262, "cm"},
    {263, "in"},
    {264, "A score holds at most %d bars: only %d of the inserted bars were kept."},
    {275, "This file could not be imported."},
    {286, "This score has accompaniment definitions or strum rhythms, which this version does not keep. Save it "
          "without them?"},
    {302, "This staff holds notes. Show it as a standard staff again?"},
    {303, "Show Tablature Numbers"},
    {304, "Tablature Settings..."},
    {305, "Tablature Options..."},
    {328, "Split Staff at Pitch..."},
    {329, "Stems by Pitch..."},
    {378, "Export Tablature as Text..."},
    {381, "Page Header"},
    {382, "Page Footer"},
    {384, "The music font \"SLirenda\" is missing or is not the music font: music symbols will not display. "
          "Reinstall the program to restore it."},
    {385, "Interpretation Rules..."},
    {386, "Build Sounds for Rules"},
    {394, "Replace Staves from Model..."},
    {395, "Apply Dynamics to Velocities"},
    {396, "Convert Velocities to Dynamics"},
    {398, "This sound base holds only part of the instruments: some scores may sound incomplete."},
    {399, "This sound base is a demonstration: a full sound base gives better sounding scores."},
    {403, "Not enough memory to keep this change for Undo. The change is made but cannot be undone."},
    {405, "There is not enough memory to copy this sound."},
    {408, "Audio track %d"},
    {413, "Time taken by the sound stream test (seconds):"},
    {414, "Largest free memory block (KB):"},
    {415, "Sound stream speed score (100 and above is fast):"},
    {417, "Sound streams are fast: long recordings will play and record smoothly."},
    {418, "Sound streams are fast enough for most recordings."},
    {419, "Sound streams are slow: long recordings may stutter. Allow recordings in memory in the preferences."},
    {420, "No sound base could be opened: scores will play without the sampled sounds."},
    {425, "Split Staff by Voice"},
    {428, "Paper Size"},
    {443, "This file is not a staff list or is damaged."},
    {466, "The range of some curves changed. Should their points follow the new range?"},
    {484, "Some fonts used in \"%s\" are not installed: %s"},
    {490, "An element could not be put back with its new duration; the change was undone."},
    {491, "Some sounds of \"%s\" are missing from the sound base: %s"},
    {495, "The synthesiser ran out of voices while playing. Open the digital output settings to allow more voices?"},
    {544, "Clear History"},
    {561, "Some fonts used in \"%s\" were replaced: %s"},
    {564, "Some texts of \"%s\" use characters that may not display."},
    {565, "Some texts of \"%s\" use fonts that may not display their characters."},
    {566, "Some texts of \"%s\" were converted from an older encoding."},
    {567, "Some texts of \"%s\" could not be converted and may not display."},
    {587, "The views of this document are not kept by this version: the document opens without them."},
    {596, "Insert Field"},
    {630, "Clicked notes could not be played through the system sound. Turn off the prepared note echo and play "
          "them directly?"},
    {631, "Score of %s"},
    {660, "Insert Bars"},
    {661, "Bars are inserted before the bar given. With a new time signature every staff and every mark moves; otherwise only the staves and objects checked do."},
    {721, "of"},
    {749, "This staff is shown in some views of the document. Remove it from those views too?"},
    // Document windows and opened files.
    {60, "Untitled"},
    {736, "Import the sound bank \"%s\" into the sound base?"},
    {737, "Install the language resources of \"%s\"? They are added to the installation; a language kit of "
          "the same name is never replaced."},
    {738, "\"%s\" is not a resource file that can be installed."},
};

// Items of the other numbered string lists: 1002 names the undoable
// actions (by action number), 1008 the Undo and Redo menu prefixes.
struct ChaineListe {
    // Together with numero this forms the key; the same item number may occur in several lists, as
    // 1 does in 1002 and 1008.
    int16_t liste;
    int16_t numero;
    const char *texte;
};
// Sparse lists, where unnamed item numbers simply have no row. Rows are found by comparing both
// numbers, so their order does not matter unless a pair is repeated, in which case the first one
// wins.
static const ChaineListe kChainesListes[] = {
    {1002, 1, "Change"},          {1002, 3, "Delete"},         {1002, 19, "Insert"},
    {1002, 21, "Paste"},          {1002, 31, "Cut"},           {1002, 32, "Clear"},
    {1002, 101, "Transpose"},     {1002, 106, "Move"},         {1002, 113, "Key Change"},
    {1002, 120, "Clef Change"},   {1002, 121, "Time Signature"}, {1002, 134, "Staff Settings"},
    {1002, 148, "Page Setup"},    {1002, 151, "Header Texts"}, {1002, 171, "New Staff"},
    {1002, 173, "Delete Staff"},  {1002, 174, "Move Staff"},   {1002, 180, "Instrument"},
    {1002, 188, "Velocity"},      {1002, 203, "Tuplet"},       {1002, 219, "Bar Marks"},
    {1002, 220, "Staff Group"},   {1002, 221, "Page Object"},  {1002, 233, "Views"},
    {1008, 1, "Undo"},            {1008, 2, "Redo"},           {1008, 3, "Can't Undo"},
    {1008, 4, "Can't Redo"},
    {1082, 5, "Options"},
};

// Whole lists of the sound base: percussion note names from note 27 (402
// standard, 403 brush, 404 orchestra, 405 effects kits), their interface
// translations (1010 to 1013, the same texts in English), the built-in kit
// names (1014), the sounds named by number (1018) and the instrument
// families (1033).
static const char *const kNotesBatterie[] = {
    "High Q", "Slap", "Scratch Push", "Scratch Pull", "Sticks", "Square Click", "Metronome Click", "Metronome Bell",
    "Acoustic Bass Drum", "Bass Drum 1", "Side Stick", "Acoustic Snare", "Hand Clap", "Electric Snare",
    "Low Floor Tom", "Closed Hi-Hat", "High Floor Tom", "Pedal Hi-Hat", "Low Tom", "Open Hi-Hat", "Low-Mid Tom",
    "Hi-Mid Tom", "Crash Cymbal 1", "High Tom", "Ride Cymbal 1", "Chinese Cymbal", "Ride Bell", "Tambourine",
    "Splash Cymbal", "Cowbell", "Crash Cymbal 2", "Vibraslap", "Ride Cymbal 2", "Hi Bongo", "Low Bongo",
    "Mute Hi Conga", "Open Hi Conga", "Low Conga", "High Timbale", "Low Timbale", "High Agogo", "Low Agogo",
    "Cabasa", "Maracas", "Short Whistle", "Long Whistle", "Short Guiro", "Long Guiro", "Claves", "Hi Wood Block",
    "Low Wood Block", "Mute Cuica", "Open Cuica", "Mute Triangle", "Open Triangle", "Shaker", "Jingle Bell",
    "Bell Tree", "Castanets", "Mute Surdo", "Open Surdo",
};
// Matches the standard kit place for place except items 12 to 14 (notes 38 to 40), where brush
// strokes replace the snares and the hand clap. A note's item number is the note minus 26, so
// adding or dropping a name in the middle would shift all the notes after it.
static const char *const kNotesBalais[] = {
    "High Q", "Slap", "Scratch Push", "Scratch Pull", "Sticks", "Square Click", "Metronome Click", "Metronome Bell",
    "Acoustic Bass Drum", "Bass Drum 1", "Side Stick", "Brush Tap", "Brush Slap", "Brush Swirl", "Low Floor Tom",
    "Closed Hi-Hat", "High Floor Tom", "Pedal Hi-Hat", "Low Tom", "Open Hi-Hat", "Low-Mid Tom", "Hi-Mid Tom",
    "Crash Cymbal 1", "High Tom", "Ride Cymbal 1", "Chinese Cymbal", "Ride Bell", "Tambourine", "Splash Cymbal",
    "Cowbell", "Crash Cymbal 2", "Vibraslap", "Ride Cymbal 2", "Hi Bongo", "Low Bongo", "Mute Hi Conga",
    "Open Hi Conga", "Low Conga", "High Timbale", "Low Timbale", "High Agogo", "Low Agogo", "Cabasa", "Maracas",
    "Short Whistle", "Long Whistle", "Short Guiro", "Long Guiro", "Claves", "Hi Wood Block", "Low Wood Block",
    "Mute Cuica", "Open Cuica", "Mute Triangle", "Open Triangle", "Shaker", "Jingle Bell", "Bell Tree", "Castanets",
    "Mute Surdo", "Open Surdo",
};
// The timpani run in semitones from item 15 (note 41, F) to item 27 (note 53, f); the change to
// small letters at note 48 marks the next octave, so the case of these names matters. This list
// has 62 items, one more than the standard kit, and ends at note 88.
static const char *const kNotesOrchestre[] = {
    "Closed Hi-Hat", "Pedal Hi-Hat", "Open Hi-Hat", "Ride Cymbal", "Sticks", "Square Click", "Metronome Click",
    "Metronome Bell", "Concert Bass Drum 2", "Concert Bass Drum 1", "Side Stick", "Concert Snare Drum", "Castanets",
    "Concert Snare Drum 2", "Timpani F", "Timpani F#", "Timpani G", "Timpani G#", "Timpani A", "Timpani A#",
    "Timpani B", "Timpani c", "Timpani c#", "Timpani d", "Timpani d#", "Timpani e", "Timpani f", "Tambourine",
    "Splash Cymbal", "Cowbell", "Concert Cymbal 2", "Vibraslap", "Concert Cymbal 1", "Hi Bongo", "Low Bongo",
    "Mute Hi Conga", "Open Hi Conga", "Low Conga", "High Timbale", "Low Timbale", "High Agogo", "Low Agogo",
    "Cabasa", "Maracas", "Short Whistle", "Long Whistle", "Short Guiro", "Long Guiro", "Claves", "Hi Wood Block",
    "Low Wood Block", "Mute Cuica", "Open Cuica", "Mute Triangle", "Open Triangle", "Shaker", "Jingle Bell",
    "Bell Tree", "Castanets", "Mute Surdo", "Open Surdo", "Applause",
};
// The first twelve entries hold the places of notes 27 to 38. They keep "High Q" at item 13, which
// is note 39, and must stay even though they name no sound. The last item, 58, is note 84.
static const char *const kNotesEffets[] = {
    "", "", "", "", "", "", "", "", "", "", "", "", "High Q", "Slap", "Scratch Push", "Scratch Pull", "Sticks",
    "Square Click", "Metronome Click", "Metronome Bell", "Guitar Fret Noise", "Guitar Cutting Noise Up",
    "Guitar Cutting Noise Down", "String Slap", "Flute Key Click", "Laughing", "Screaming", "Punch", "Heart Beat",
    "Footsteps 1", "Footsteps 2", "Applause", "Door Creaking", "Door", "Scratch", "Wind Chimes", "Car Engine",
    "Car Stop", "Car Pass", "Car Crash", "Siren", "Train", "Jetplane", "Helicopter", "Starship", "Gun Shot",
    "Machine Gun", "Lasergun", "Explosion", "Dog", "Horse Gallop", "Birds", "Rain", "Thunder", "Wind", "Seashore",
    "Stream", "Bubble",
};
static const char *const kNomsKits[] = {"Standard", "Room", "Power", "Electronic", "Jazz", "Brush", "Orchestra", "SFX", "TR-808", "Dance"};
// Each text begins with the sound number, which is 100 times the zero-based General MIDI program:
// item 41 is "4000 Violin", program 40. The number is part of the string, so code that shows only
// the name has to skip it, and the order must follow the programs.
static const char *const kSonsNommes[] = {
    "0 Acoustic Grand Piano", "100 Bright Acoustic Piano", "200 Electric Grand Piano", "300 Honky-tonk Piano",
    "400 Electric Piano 1", "500 Electric Piano 2", "600 Harpsichord", "700 Clavinet", "800 Celesta",
    "900 Glockenspiel", "1000 Music Box", "1100 Vibraphone", "1200 Marimba", "1300 Xylophone", "1400 Tubular Bells",
    "1500 Dulcimer", "1600 Drawbar Organ", "1700 Percussive Organ", "1800 Rock Organ", "1900 Church Organ",
    "2000 Reed Organ", "2100 Accordion", "2200 Harmonica", "2300 Tango Accordion", "2400 Nylon Guitar",
    "2500 Steel Guitar", "2600 Jazz Guitar", "2700 Clean Guitar", "2800 Muted Guitar", "2900 Overdriven Guitar",
    "3000 Distortion Guitar", "3100 Guitar Harmonics", "3200 Acoustic Bass", "3300 Finger Bass", "3400 Pick Bass",
    "3500 Fretless Bass", "3600 Slap Bass 1", "3700 Slap Bass 2", "3800 Synth Bass 1", "3900 Synth Bass 2",
    "4000 Violin", "4100 Viola", "4200 Cello", "4300 Contrabass", "4400 Tremolo Strings", "4500 Pizzicato Strings",
    "4600 Orchestral Harp", "4700 Timpani", "4800 String Ensemble 1", "4900 String Ensemble 2",
    "5000 Synth Strings 1", "5100 Synth Strings 2", "5200 Choir Aahs", "5300 Voice Oohs", "5400 Synth Voice",
    "5500 Orchestra Hit", "5600 Trumpet", "5700 Trombone", "5800 Tuba", "5900 Muted Trumpet", "6000 French Horn",
    "6100 Brass Section", "6200 Synth Brass 1", "6300 Synth Brass 2", "6400 Soprano Sax", "6500 Alto Sax",
    "6600 Tenor Sax", "6700 Baritone Sax", "6800 Oboe", "6900 English Horn", "7000 Bassoon", "7100 Clarinet",
    "7200 Piccolo", "7300 Flute", "7400 Recorder", "7500 Pan Flute", "7600 Blown Bottle", "7700 Shakuhachi",
    "7800 Whistle", "7900 Ocarina", "8000 Square Lead", "8100 Sawtooth Lead", "8200 Calliope Lead",
    "8300 Chiff Lead", "8400 Charang Lead", "8500 Voice Lead", "8600 Fifths Lead", "8700 Bass and Lead",
    "8800 New Age Pad", "8900 Warm Pad", "9000 Polysynth Pad", "9100 Choir Pad", "9200 Bowed Pad",
    "9300 Metallic Pad", "9400 Halo Pad", "9500 Sweep Pad", "9600 Rain", "9700 Soundtrack", "9800 Crystal",
    "9900 Atmosphere", "10000 Brightness", "10100 Goblins", "10200 Echoes", "10300 Sci-fi", "10400 Sitar",
    "10500 Banjo", "10600 Shamisen", "10700 Koto", "10800 Kalimba", "10900 Bagpipe", "11000 Fiddle", "11100 Shanai",
    "11200 Tinkle Bell", "11300 Agogo", "11400 Steel Drums", "11500 Woodblock", "11600 Taiko Drum",
    "11700 Melodic Tom", "11800 Synth Drum", "11900 Reverse Cymbal", "12000 Guitar Fret Noise",
    "12100 Breath Noise", "12200 Seashore", "12300 Bird Tweet", "12400 Telephone Ring", "12500 Helicopter",
    "12600 Applause", "12700 Gunshot",
};
// Sixteen families of eight consecutive General MIDI programs. Violin is program 40, and 40 / 8 =
// 5 gives the entry at index 5, "Strings", which callers ask for as item 6.
static const char *const kFamillesSons[] = {"Piano", "Chromatic Percussion", "Organ", "Guitar", "Bass", "Strings", "Ensemble", "Brass",
                                             "Reed", "Pipe", "Synth Lead", "Synth Pad", "Synth Effects", "Ethnic", "Percussive", "Sound Effects"};
// Names of the parameter curve types: effects (1140), MIDI controllers
// (1141) and instrument parameters (1142).
static const char *const kCourbesEffets[] = {
    "Volume", "Stereo position", "Pitch", "Flanger", "Reverb", "Filter resonance", "Filter frequency",
    "Overdrive level", "Overdrive tone", "Equalizer", "Equalizer gain",
};
static const char *const kCourbesMidi[] = {"MIDI controller 1", "MIDI controller 2", "MIDI controller 3",
                                          "MIDI controller 4", "MIDI controller 5"};
// The number inside a text equals its item number only up to 17. Switches are mixed in after that:
// item 18 is "Instrument switch 1" and item 19 is "Instrument parameter 18". Select by position,
// never by the number in the name.
static const char *const kCourbesInstrument[] = {
    "Instrument parameter 1",  "Instrument parameter 2",  "Instrument parameter 3",  "Instrument parameter 4",
    "Instrument parameter 5",  "Instrument parameter 6",  "Instrument parameter 7",  "Instrument parameter 8",
    "Instrument parameter 9",  "Instrument parameter 10", "Instrument parameter 11", "Instrument parameter 12",
    "Instrument parameter 13", "Instrument parameter 14", "Instrument parameter 15", "Instrument parameter 16",
    "Instrument parameter 17", "Instrument switch 1",     "Instrument parameter 18", "Instrument switch 2",
    "Instrument parameter 19", "Instrument switch 3",     "Instrument switch 4",
};
// Weekday names (Sunday first) and month names, the same English texts for
// every interface language (300 + language, 320 + language).
static const char *const kJours[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
static const char *const kMois[] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
// The contextual menus of score objects (1029; item 1 acts as a double
// click) and of text (1100).
static const char *const kMenuObjets[] = {"Edit...", "Select"};
// Item numbers follow this order from 1, so moving an entry changes which number goes with which
// command.
static const char *const kMenuTexte[] = {"Edit Text...", "Cut", "Copy", "Paste", "Select All"};
// Units and words of the formatters (6202): byte sizes, day and week with
// their plurals, a size of nothing, two counted nouns, the joining word,
// and the remaining-time texts.
static const char *const kUnites[] = {
    "bytes", "KB", "MB", "GB", "TB", "day", "days", "week", "weeks", "0", "file", "files", "folder", "folders",
    "and", "Estimating time left...", "Done",
};
// A list without gaps, stored as a pointer to a static array and its length. The array is shared,
// not copied, so several list numbers can point to the same texts.
struct ListeEntiere {
    int16_t liste;
    const char *const *items;
    // Number of entries, and also the highest valid item, since callers count from 1.
    int16_t nb;
};
// Takes the length from the array's own size, so adding a name needs no second edit. The argument
// must be a true array: with a pointer, sizeof would measure the pointer and the length would be
// wrong.
#define LISTE(n, t) {n, t, (int16_t)(sizeof t / sizeof t[0])}
// Lists that share an array change together: an edit to kNotesBatterie shows in both 402 and 1010.
// To give one language its own weekdays or months, define a new array and point that row at it.
static const ListeEntiere kListesEntieres[] = {
    LISTE(300, kJours),          LISTE(301, kJours),        LISTE(302, kJours),       LISTE(303, kJours),
    LISTE(304, kJours),          LISTE(305, kJours),        LISTE(306, kJours),       LISTE(307, kJours),
    LISTE(308, kJours),          LISTE(320, kMois),         LISTE(321, kMois),        LISTE(322, kMois),
    LISTE(323, kMois),           LISTE(324, kMois),         LISTE(325, kMois),        LISTE(326, kMois),
    LISTE(327, kMois),           LISTE(328, kMois),
    LISTE(402, kNotesBatterie),  LISTE(403, kNotesBalais),  LISTE(404, kNotesOrchestre), LISTE(405, kNotesEffets),
    LISTE(1010, kNotesBatterie), LISTE(1011, kNotesBalais), LISTE(1012, kNotesOrchestre), LISTE(1013, kNotesEffets),
    LISTE(1014, kNomsKits),      LISTE(1018, kSonsNommes),  LISTE(1029, kMenuObjets),  LISTE(1033, kFamillesSons),
    LISTE(1100, kMenuTexte),
    LISTE(1140, kCourbesEffets), LISTE(1141, kCourbesMidi), LISTE(1142, kCourbesInstrument),
    LISTE(6202, kUnites),
};
#undef LISTE

// Linear search by number. The result is never null, even for an unknown number, and points to
// static text that stays valid for the whole run. Placeholders come back unfilled.
const char *GetChaineApp(int16_t n)
{
    for (const ChaineApp &c : kChainesApp)
        if (c.numero == n)
            return c.texte;
    return "";
}

// Item numbers start at 1. Lists 1000 and 1001 are two views of the application strings; other
// lists are sought first among the sparse pairs and then among the whole lists. Like GetChaineApp
// it never returns null, so the result can go straight to a %s.
const char *GetIndChaineUTF(int16_t liste, int16_t n)
{
    if (liste == 1000)
        return GetChaineApp(n);
    // The second list continues the numbering of the first: item 96 becomes entry 596, "Insert
    // Field".
    if (liste == 1001)
        return GetChaineApp((int16_t)(n + 500));
    // Searched before the whole lists, so a pair added here under a whole list's number would
    // replace that single item. No list number is in both tables at present.
    for (const ChaineListe &c : kChainesListes)
        if (c.liste == liste && c.numero == n)
            return c.texte;
    // Once the list is found the search ends, whether or not the item exists. The range test
    // guards the array on both sides, as 0 and negative numbers are possible. For (405, 13) it
    // reads items[12], "High Q".
    for (const ListeEntiere &l : kListesEntieres)
        if (l.liste == liste)
            return n >= 1 && n <= l.nb ? l.items[n - 1] : "";
    return "";
}

// For a whole list this is its true length. For a sparse list it is the highest item number in
// use, so a loop from 1 to the result must expect numbers without a text. Lists 1000 and 1001 are
// in neither table searched here and give 0.
int16_t GetNbChainesSTR(int16_t liste)
{
    for (const ListeEntiere &l : kListesEntieres)
        if (l.liste == liste)
            return l.nb;
    int16_t nb = 0;
    // Keeps the maximum rather than counting rows: list 1082 has one row, numbered 5, and gives 5;
    // list 1002 gives 233. An unknown list leaves the starting 0.
    for (const ChaineListe &c : kChainesListes)
        if (c.liste == liste && c.numero > nb)
            nb = c.numero;
    return nb;
}

// Answers of the questions until the alert dialogs exist: yes unless a
// caller (a batch mode or a test) chose otherwise.
static Boolean sReponseQuestions = true;
// Kept apart from gNbRapports, so asking a question does not look like a new report. Nothing here
// resets it; compare its value before and after an action.
static int32_t sNbQuestions;

// Holds for all later questions until it is set again, so a caller that needs another answer for
// one step should put the former one back afterwards.
void SetReponseQuestions(Boolean oui) { sReponseQuestions = oui; }
int32_t GetNbQuestions(void) { return sNbQuestions; }

// Returns at once with the preset answer, without waiting for input. The question replaces the
// last report's text while the report count stays unchanged, so read a report before asking
// anything. Null text is accepted.
Boolean QuestionTexte(const char *texte)
{
    sNbQuestions++;
    snprintf(gDernierRapport, sizeof gDernierRapport, "%s", texte ? texte : "");
    fprintf(stderr, "Question: %s\n", gDernierRapport);
    return sReponseQuestions;
}

// The looked-up text is shown as it stands, so an entry such as 27 keeps its %s. To fill in a
// name, format the string first and call QuestionTexte.
Boolean QuestionStrFenetre(int16_t n) { return QuestionTexte(GetChaineApp(n)); }

// The text is passed as an argument, not as the format: entry 3 contains a %s, and used as a
// format it would read an argument that was never given.
void MessageChaineApp(int16_t n) { Message("%s", GetChaineApp(n)); }

void AvertissementStr(int16_t n) { Avertissement("%s", GetChaineApp(n)); }

int32_t GetNbRapportsErreurs(void) { return gNbRapports; }
// Points to the shared buffer itself, which the next report or question overwrites. Copy the text
// if it must last longer.
const char *GetDernierRapportErreur(void) { return gDernierRapport; }
// Typically called before an action whose reports are to be counted from zero. The question count
// and the preset answer are left as they are.
void RemetAZeroRapportsErreurs(void)
{
    gNbRapports = 0;
    // Ending the string at its first character is enough, since readers stop at the terminator;
    // the older characters after it are never shown.
    gDernierRapport[0] = 0;
}
