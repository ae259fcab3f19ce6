// The driver file's paths: a file is found by any path up to 260 characters, and a path that
// would not fit is never cut short into some other path.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "hardware/manager/MSupport.h"
#include "mgrops/ScratchFolder.h"

namespace {

std::string WorkingFolder() {
    char folder[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

std::string DriversFolder() {
    char system[MAX_PATH];
    GetSystemDirectoryA(system, MAX_PATH);
    return std::string(system) + "\\drivers\\";
}

bool MakeFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

TEST(DriverFile, FoundByLongPathsButNotAsAFolder) {
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.Entered());
    MSupport manager(MSupport::Idle);
    const std::string folder = WorkingFolder() + "\\";
    // Longer than the 128 characters of OpenFile's structure.
    const std::string path = folder + std::string(220 - folder.size(), 'f');
    ASSERT_TRUE(MakeFile(path));
    EXPECT_TRUE(manager.FileExists(path.c_str()));
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    EXPECT_FALSE(manager.FileExists(path.c_str()));
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
    EXPECT_FALSE(manager.FileExists(path.c_str()));
    RemoveDirectoryA(path.c_str());
}

// The working folder joined with the file name is too long, while the drivers folder joined with
// it fits. A file where the cut-short source path would point must not be installed.
TEST(DriverFile, SourcePathThatDoesNotFitIsNotCutShort) {
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.Entered());
    // The case needs a working folder longer than the drivers folder; the scratch folder's
    // length goes with the user's name and the process id, so a folder of its own makes up the
    // difference.
    const std::string deeper = WorkingFolder() + "\\" + std::string(DriversFolder().size(), 'd');
    ASSERT_TRUE(CreateDirectoryA(deeper.c_str(), nullptr));
    ASSERT_TRUE(SetCurrentDirectoryA(deeper.c_str()));
    MSupport manager(MSupport::Idle);
    const std::string folder = WorkingFolder() + "\\";
    const std::string fileName(MAX_PATH - folder.size() + 4, 'q');
    ASSERT_LT(DriversFolder().size() + fileName.size(), size_t(MAX_PATH));
    const std::string cutShort = (folder + fileName).substr(0, MAX_PATH - 1);
    ASSERT_TRUE(MakeFile(cutShort));

    EXPECT_FALSE(manager.OpenDriver("\\\\.\\QvNoSuchDevice", fileName.c_str(), "QvNoSuchService"));
    const std::string installed = DriversFolder() + fileName;
    EXPECT_FALSE(manager.FileExists(installed.c_str())) << "the cut-short path was installed";
    DeleteFileA(installed.c_str());
    DeleteFileA(cutShort.c_str());
    SetCurrentDirectoryA("..");
    RemoveDirectoryA(deeper.c_str());
}

}  // namespace
