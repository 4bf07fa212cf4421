// Fixtures of the file selector's tests: folder trees made in TMPDIR with
// chosen sizes and modification times, a request set up as an entry point
// would set it (without running a dialog), and the names of the listing.
#pragma once

#include "Memory.h"
#include "TestSupport.h"
#include "Winter/WinterSelector.h"
#include "Winter/WinterSelectorList.h"
#include "Winter/WinterSelectorScript.h"
#include "Winter/WinterSelectorSort.h"
#include "WinterSelectorPathBar.h"
#include "WinterSelectorSearch.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorLoop.h"
#include "WinterIcons.h"
#include "Winter/WinterSelectorPrefs.h"
#include "Winter/WinterSelectorRecents.h"
#include "Winter/WinterSelectorSidebar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace selectortest {

// A folder under TMPDIR, with a final "/".
inline std::string MakeFolder(const std::string &relative)
{
    std::string path = TestPath(relative);
    std::string partial;
    for (size_t i = 0; i <= path.size(); i++) {
        if (i == path.size() || path[i] == '/') {
            if (!partial.empty())
                mkdir(partial.c_str(), 0777);
        }
        if (i < path.size())
            partial += path[i];
    }
    return path + "/";
}

// Sets a file's modification time to seconds since 1970.
inline void SetTime(const std::string &path, long seconds)
{
    struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(0, utimes(path.c_str(), times)) << path;
}

// A file of size bytes modified at the given time.
inline void MakeFile(const std::string &path, size_t size = 0, long seconds = 1000000000)
{
    std::string bytes(size, 'x');
    ASSERT_TRUE(WriteFileBytes(path, bytes.data(), bytes.size())) << path;
    SetTime(path, seconds);
}

// A request as an entry point prepares it, made current, listing folder in
// the given view; the list and the open folders are freed at the end.
struct Request {
    SelectorRequest r;
    explicit Request(const std::string &folder, uint32_t view = kSelectorListView, const char *filter = "")
    {
        SelectorClearRequest(&r);
        snprintf(r.folderPath, sizeof r.folderPath, "%s", folder.c_str());
        r.viewMode = view;
        r.filterList = ParseSelectorFilter(filter);
        InSelData = &r;
        SelectorSetListScroll(0);
    }
    ~Request()
    {
        SelectorDisposeList();
        if (r.filterList)
            DisposeHandleMem(r.filterList);
        DisposeOpenFolders();
        InSelData = nullptr;
    }
};

inline std::vector<std::string> ListedNames()
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < SelectorEntryCount(); i++) {
        const SelectorFileEntry *e = SelectorEntryAt(i);
        names.push_back(std::string(e->name) + ((e->attributes & kSelectorAttrFolder) ? "/" : ""));
    }
    return names;
}

inline std::vector<std::string> SelectedNames()
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < SelectorEntryCount(); i++)
        if (SelectorEntryAt(i)->selected)
            names.push_back(SelectorEntryAt(i)->name);
    return names;
}

inline int32_t IndexOf(const char *name) { return FindEntryByName(entryList, name); }

// Runs entry points through the scripted core; the script is cleared at
// the end.
struct Scripted {
    SelectorCoreProc previous;
    Scripted(const SelectorScriptStep *steps, int32_t count)
    {
        previous = SelectorSetCore(SelectorScriptedCore);
        SelectorSetScript(steps, count);
    }
    ~Scripted()
    {
        SelectorSetScript(nullptr, 0);
        SelectorSetCore(previous);
    }
};

} // namespace selectortest
