// The DirectX 8 test: both libraries load under Wine. Wine's loader reads WINEDLLOVERRIDES from
// the environment the process starts with (it keeps that value over one a parent sets for its
// child), so the cases with a library overridden off run as test processes of their own, started
// with that environment (CMakeLists.txt).
#include <gtest/gtest.h>

#include "hardware/manager/MSupport.h"

TEST(DirectX8, PresentUnderWine) { EXPECT_TRUE(Support.IsDirectX8Present()); }

// Run only with d3d8 or dpnhpast overridden off.
TEST(DirectX8, DISABLED_AbsentWithALibraryOverriddenOff) {
    EXPECT_FALSE(Support.IsDirectX8Present());
}
