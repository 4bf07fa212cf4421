// The installed English language kit for the tests of single modules,
// which do not start the program: the installation the build lays out
// beside brevano (Wtelo/, Fonts/, Rsrc/ ...) becomes the process's
// installation, its resource files are opened as start-up opens them and
// the English kit above them, so that every text a test reads comes from
// where the program takes it. Main thread only.
#pragma once

#include <gtest/gtest.h>

// Opens them once in this process (each forked test opens its own); true
// when the kit is open. Leaves the interface language English and the
// kit's string file current.
bool OuvreKitAnglaisInstalle();

// The English kit's string file alone, over whatever the test opened: the
// texts without the application's dialogs and alerts, for a test of the
// path a process without them takes. Once per process; true when open.
bool OuvreChainesAnglaisesInstallees();

// A fixture whose tests read interface texts.
class AvecKitAnglais : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OuvreKitAnglaisInstalle()); }
};

// For a program every test of which reads texts: opens the kit before each
// test, ahead of the fixtures' own set-up. A test file registers it with
//     static ::testing::Environment *const kKit =
//         ::testing::AddGlobalTestEnvironment(new EnvironnementKitAnglais);
class EnvironnementKitAnglais : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(OuvreKitAnglaisInstalle()); }
};
