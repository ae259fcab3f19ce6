// The bench itself: the tests run as Windows programs on the NT family, with the posix thread
// model.
#include <gtest/gtest.h>
#include <windows.h>
#include <mutex>
#include <thread>

TEST(Bench, RunsOnNtFamily) {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    ASSERT_TRUE(GetVersionExA(&info));
    EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
}

TEST(Bench, PosixThreadModelGivesStdMutex) {
    std::mutex m;
    int n = 0;
    std::thread t([&] {
        std::lock_guard<std::mutex> g(m);
        ++n;
    });
    t.join();
    EXPECT_EQ(n, 1);
}
