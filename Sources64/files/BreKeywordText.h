// The indented keyword text format of the configuration files: one
// process-wide state whose target is a stdio stream or a growing handle,
// writers that start or continue keyword lines, and a tokenizer with value
// readers. Main thread only; a caller that must nest saves the previous
// target returned by SetCfgFile or SetCfgHandle and restores it.
#pragma once

#include "TeloTypes.h"

#include <stdio.h>

struct EtatCfgTexte {
    int16_t profondeur;      // blocks opened and not yet closed
    int32_t positionLecture; // read offset in `texte`
    Handle texte;            // when not null, the target of reads and writes
    FILE *fichier;           // the target when `texte` is null
    uint16_t dernierCar;     // last character read from `fichier`; 65535 at the end
};

// Hands every token passed over by FindCfgKeyword to its owner; false stops.
typedef Boolean (*CfgMotProc)(const char *token);
typedef Boolean (*CfgMotProcCtx)(const char *token, void *context);

FILE *SetCfgFile(FILE *stream);
Handle SetCfgHandle(Handle h);
FILE *GetCfgFile(void);
// Closes the stream; false when its buffered text could not be written.
Boolean CloseCfgFile(void);

// Writers that start a line; false when a write failed.
Boolean WriteCfgLine(const char *text);
Boolean WriteCfgBlockStart(const char *keyword);
Boolean WriteCfgBlockStartShort(const char *keyword, int16_t value);
Boolean WriteCfgBlockStartLong(const char *keyword, int32_t value);
Boolean WriteCfgBlockEnd(const char *keyword);
Boolean WriteCfgBlockEndShort(const char *keyword, int16_t value);
Boolean WriteCfgShort(const char *keyword, int16_t value);
Boolean WriteCfgLong(const char *keyword, int32_t value);
Boolean WriteCfgBool(const char *keyword, Boolean flag);
Boolean WriteCfgRGB(const char *keyword, const RGBColor *color);
Boolean WriteCfgRect(const char *keyword, const Rect *r);
Boolean WriteCfgFRect(const char *keyword, const float values[4]);
Boolean WriteCfgFloat(const char *keyword, float value);
Boolean WriteCfgString(const char *keyword, const char *text);
Boolean WriteCfgWord(const char *keyword, const char *text);
Boolean WriteCfgKeyTexteHandle(const char *keyword, Handle h);
Boolean WriteCfgKeyHandleBrut(const char *keyword, Handle h);
Boolean WriteCfgBlocBrut(const char *keyword, const void *bytes, int32_t n);
Boolean WriteCfgHex(const char *keyword, const void *bytes, int32_t n);
Boolean WriteCfgChemin(const char *keyword, const char *path);
Boolean WriteCfgStringNonVide(const char *keyword, const char *text);
Boolean WriteCfgShortNonNul(const char *keyword, int16_t value);
Boolean WriteCfgLongNonNul(const char *keyword, int32_t value);
Boolean WriteCfgFloatNonNul(const char *keyword, float value);

// Writers that continue the current line.
Boolean WriteCfgShortValue(int16_t value);
Boolean WriteCfgLongValue(int32_t value);
Boolean WriteCfgBoolValue(Boolean flag);
Boolean WriteCfgRectValue(const Rect *r);
Boolean WriteCfgFRectValue(const float values[4]);
Boolean WriteCfgFloat3Value(float value);
Boolean WriteCfgFloat6Value(float value);
Boolean WriteCfgQuotedValue(const char *text);
Boolean WriteCfgCheminValue(const char *path);
Boolean WriteCfgMot(const char *word);
Boolean WriteCfgTexteHandle(Handle h);
Boolean WriteCfgHandleBrut(Handle h);
Boolean WriteCfgIndentMot(const char *word);
Boolean WriteCfgIndent(void);
Boolean WriteCfgCar(int c);
Boolean WriteCfgBuffer(const void *bytes, int32_t n);

// Readers; at the end of the data numbers read 0 and texts empty.
Boolean ReadCfgMot(char *buffer);
Boolean ReadCfgMotTaille(char *buffer, int32_t size);
int16_t ReadCfgShort(void);
// A settings record kept as keyword lines: each key names a byte or a
// 16-bit field at its offset in the record.
struct CleChampCfg {
    const char *motCle;
    size_t position;
    Boolean octet;
};
// When `motCle` is one of the `n` keys, reads its number into the key's
// field of the record at `base` (a byte field takes the low byte).
void ReadCfgChamp(const char *motCle, void *base, const CleChampCfg *cles, size_t n);
int32_t ReadCfgLong(void);
float ReadCfgFloat(void);
Boolean ReadCfgBool(void);
void ReadCfgRect(Rect *r);
void ReadCfgFRect(float values[4]);
void ReadCfgRGB(RGBColor *color);
void ReadCfgString(char *buffer, int32_t size);
void ReadCfgChemin(char *buffer, int32_t size);
void ReadCfgLigne(void);
// The rest of the line, at most size - 1 characters kept; true at the end.
Boolean ReadCfgResteLigne(char *buffer, int32_t size);
void ReadCfgResteLigneSimple(char *buffer, int32_t size);
// Counted blocks; false, null or an empty handle when the count is negative
// or larger than the data left, or the data end inside the block.
Boolean ReadCfgTexteHandle(Handle h);
Handle ReadCfgBlocHandle(void);
Ptr ReadCfgTexteCompte(void);
Handle ReadCfgTexteCompteHandle(void);
void ReadCfgHex(void *buffer, int32_t n);
int ReadCfgCar(void);
Boolean ReadCfgBuffer(void *buffer, int32_t n);
Boolean EofCfg(void);
Boolean FindCfgKeyword(const char *keyword, CfgMotProc callback);
Boolean FindCfgKeywordCtx(const char *keyword, CfgMotProcCtx callback, void *context);
// The blocks of a settings file of the preferences folder that open with the
// word `debut` and close with `fin`: each word inside one goes to `cle` with
// `contexte`, which reads that key's values. The reading target before is
// given back. False when the file cannot be opened.
Boolean LitBlocsFichierPrefs(const char *fichier, const char *debut, const char *fin, CfgMotProcCtx cle,
                             void *contexte);
