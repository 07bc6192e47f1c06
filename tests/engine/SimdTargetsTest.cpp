// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's own choice of SIMD targets against the SIMD library's: loaded by itself, the
// library must report the same targets for this machine, and the test override must work.
#include <gtest/gtest.h>

#include <cstdint>

#include <dlfcn.h>

#include <hwy/targets.h>

namespace {

TEST(SimdTargets, TheEngineDetectsWhatTheLibraryDetects) {
    void* library = dlopen("libhwy.so.1", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) GTEST_SKIP() << "the SIMD library's shared object is not installed";
    using Supported = int64_t (*)();
    const auto librarys =
        reinterpret_cast<Supported>(dlsym(library, "_ZN3hwy16SupportedTargetsEv"));
    ASSERT_NE(librarys, nullptr);
    ASSERT_NE(librarys, &hwy::SupportedTargets) << "the engine's own must be a different one";
    // Only the targets the engine is compiled for matter; the library may add others that
    // the engine has no code for.
    EXPECT_EQ(hwy::SupportedTargets() & HWY_TARGETS, librarys() & HWY_TARGETS);
    dlclose(library);
}

TEST(SimdTargets, TheTestOverrideIsReportedAndUndone) {
    const int64_t detected = hwy::SupportedTargets();
    const int64_t lowest = HWY_STATIC_TARGET;
    hwy::SetSupportedTargetsForTest(lowest);
    EXPECT_EQ(hwy::SupportedTargets(), lowest);
    EXPECT_FALSE(hwy::GetChosenTarget().IsInitialized());
    hwy::SetSupportedTargetsForTest(0);
    EXPECT_EQ(hwy::SupportedTargets(), detected);
}

}  // namespace
