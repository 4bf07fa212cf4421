// The default font codes of the toolbox's preference file, written at
// start-up where the user or an earlier run left none.
#include "InstallDefaults.h"

#include "WinterSysPrefs.h"

#include <cstring>

namespace {

const char kFontSection[] = "Fontes";
// A code is four hexadecimal digits; anything shorter is damage.
const size_t kCodeLength = 4;
// Longest value read back; longer ones are cut, which keeps them valid.
const int32_t kValueBytes = 80;

struct FontCode {
    const char *name;
    const char *code;
};

// Checked in this order.
const FontCode kFontCodes[] = {
    {"Wingdings", "E000"},
    {"PT Dingbats 1", "E001"},
    {"PT Dingbats 2", "E002"},
    {"Marlett", "E003"},
    {"Times New Roman", "E100"},
    {"Symbol", "E101"},
    {"Arial", "E200"},
    {"Bermuda Script", "E201"},
    {"PT Utah Condensed", "E202"},
    {"Courier New", "E300"},
    {"Arial Alternative", "E301"},
    {"Arial Alternative Symbol", "E302"},
    {"Germany", "E400"},
    {"San Diego", "E500"},
    {"US", "E501"},
    {"Times", "E180"},
    {"Bookman", "E181"},
    {"Palatino", "E182"},
    {"AvantGarde", "E280"},
    {"Helvetica", "E281"},
    {"Helvetica-Narrow", "E282"},
    {"NewCenturySchlbk", "E283"},
    {"ZapfChancery", "E480"},
    {"ZapfDingbats", "E580"},
    {"Lirenda", "F5FF"},  // the music font
    {"SLirenda", "F5FE"}, // the music font for the screen
};

} // namespace

extern "C" {

int16_t VerifieInstallationWtelo(void)
{
    SystemDependantInitPref();
    for (const FontCode &f : kFontCodes) {
        char value[kValueBytes] = {0};
        SystemDependantGetPrefString(kFontSection, f.name, "", value, sizeof value);
        if (strlen(value) < kCodeLength)
            SystemDependantSetPrefString(kFontSection, f.name, f.code);
    }
    return 1;
}

} // extern "C"
