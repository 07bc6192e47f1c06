// SPDX-License-Identifier: GPL-3.0-or-later
// The run-time target choice of the SIMD library (Highway), in the engine itself instead of
// in libhwy.so. The shared library's only other content is a benchmarking timer, and its
// start-up code calibrates that timer on every program start: about 4 ms of CPU, more than
// half of what `kestrum-cli --version` costs, for a timer the engine never uses. The engine
// needs just these three functions of the library; with them here, libhwy.so is not linked.
//
// Each function does what the library's own does (Highway 1.0): the targets the processor
// and the operating system support, detected with CPUID and XGETBV; the test override; the
// chosen target that HWY_DYNAMIC_DISPATCH reads.
#include <atomic>
#include <cstdint>

#include <hwy/targets.h>

#if HWY_ARCH_X86
#include <cpuid.h>
#endif

namespace hwy {
namespace {

std::atomic<int64_t> g_supportedTargetsForTest{0};

#if HWY_ARCH_X86

struct CpuidWords {
    uint32_t a = 0, b = 0, c = 0, d = 0;
};

CpuidWords Cpuid(uint32_t leaf, uint32_t subleaf) {
    CpuidWords words;
    __cpuid_count(leaf, subleaf, words.a, words.b, words.c, words.d);
    return words;
}

bool Bit(uint32_t word, int bit) {
    return ((word >> bit) & 1u) != 0;
}

// The targets of this processor, each only with every instruction group it needs, and the
// vector registers' state saved by the operating system.
int64_t DetectX86Targets() {
    int64_t targets = HWY_SCALAR | HWY_EMU128;
    const uint32_t maxLeaf = Cpuid(0, 0).a;
    if (maxLeaf < 1) return targets;
    const CpuidWords leaf1 = Cpuid(1, 0);
    const CpuidWords leaf7 = maxLeaf >= 7 ? Cpuid(7, 0) : CpuidWords{};
    const bool extended = Cpuid(0x80000000u, 0).a >= 0x80000001u;
    const CpuidWords leafExt = extended ? Cpuid(0x80000001u, 0) : CpuidWords{};

    const bool ssse3 = Bit(leaf1.d, 25) && Bit(leaf1.d, 26) && Bit(leaf1.c, 0) && Bit(leaf1.c, 9);
    const bool sse4 =
        ssse3 && Bit(leaf1.c, 19) && Bit(leaf1.c, 20) && Bit(leaf1.c, 1) && Bit(leaf1.c, 25);
    const bool avx2 = sse4 && Bit(leaf1.c, 28) && Bit(leaf7.b, 5) && Bit(leaf7.b, 3) &&
                      Bit(leaf7.b, 8) && Bit(leaf1.c, 12) && Bit(leafExt.c, 5) && Bit(leaf1.c, 29);
    const bool avx3 =
        avx2 && Bit(leaf7.b, 16) && Bit(leaf7.b, 31) && Bit(leaf7.b, 17) && Bit(leaf7.b, 30);
    const bool avx3dl = avx3 && Bit(leaf7.c, 11) && Bit(leaf7.c, 10) && Bit(leaf7.c, 1) &&
                        Bit(leaf7.c, 6) && Bit(leaf7.c, 9) && Bit(leaf7.c, 14) &&
                        Bit(leaf7.c, 12) && Bit(leaf7.c, 8);
    if (ssse3) targets |= HWY_SSSE3;
    if (sse4) targets |= HWY_SSE4;

    // The wide registers count only when the operating system saves them.
    uint64_t savedState = 0;
    if (Bit(leaf1.c, 27)) {
        uint32_t low = 0, high = 0;
        __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
        savedState = (static_cast<uint64_t>(high) << 32) | low;
    }
    const bool ymmSaved = (savedState & 0x6) == 0x6;
    const bool zmmSaved = ymmSaved && (savedState & 0xE0) == 0xE0;
    if (avx2 && ymmSaved) targets |= HWY_AVX2;
    if (avx3 && zmmSaved) targets |= HWY_AVX3;
    if (avx3dl && zmmSaved) targets |= HWY_AVX3_DL;
    return targets;
}

#endif

int64_t DetectTargets() {
#if HWY_ARCH_X86
    return DetectX86Targets();
#else
    return HWY_STATIC_TARGET;
#endif
}

}  // namespace

HWY_DLLEXPORT ChosenTarget& GetChosenTarget() {
    static ChosenTarget chosen;
    return chosen;
}

HWY_DLLEXPORT int64_t SupportedTargets() {
    int64_t targets = g_supportedTargetsForTest.load();
    if (targets == 0) {
        static const int64_t detected = DetectTargets();
        targets = detected;
        GetChosenTarget().Update(targets);
    }
    return targets == 0 ? HWY_STATIC_TARGET : targets;
}

HWY_DLLEXPORT void SetSupportedTargetsForTest(int64_t targets) {
    g_supportedTargetsForTest.store(targets);
    // The next dispatch chooses again.
    GetChosenTarget().DeInit();
}

}  // namespace hwy
