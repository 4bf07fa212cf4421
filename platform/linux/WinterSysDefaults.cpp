// Fixed platform answers until the window system and the file selector
// exist: 1-pixel borders, 250 ms double-click and caret times, a
// 1920 x 1080 screen, English, and a selector that answers "cancelled".
#include "WinterSysDefaults.h"

#include "StandardFile.h"
#include "Winter/WinterFileDialogs.h"

extern "C" int16_t SystemDependantGetBorderWidth(void) { return 1; }
extern "C" int32_t SystemDependantGetDoubleClickTime(void) { return 250; }
extern "C" int32_t SystemDependantGetCaretBlinkTime(void) { return 250; }

extern "C" void SystemDependantGetScreenRect(Rect *rect)
{
    rect->top = 0;
    rect->left = 0;
    rect->bottom = 1080;
    rect->right = 1920;
}

extern "C" int SystemDependantGetOSLanguage(int16_t *code)
{
    if (code)
        *code = 0;
    return 1;
}

extern "C" void SystemDependantGetFile(Point where, const char *prompt, const char *typeList, SFReply *reply)
{
    WinterGetFileDialog(where, prompt, typeList, reply, 0, 0, 0);
}

extern "C" int16_t SystemDependantPutFile(Point where, const char *prompt, const char *defaultName, const char *typeList, SFReply *reply)
{
    return WinterPutFileDialog(where, prompt, defaultName, typeList, reply, 0, 0);
}

extern "C" Boolean SystemDependantSelectFolder(const char *prompt, char *pathOut)
{
    return WinterSelectFolderDialog(prompt, pathOut, 0, 0);
}
