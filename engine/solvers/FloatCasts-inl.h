// SPDX-License-Identifier: GPL-3.0-or-later
// The casts of the plain grid code, as vectors: a float widened to double and a double
// rounded back to float. Included once per instruction set by the kernels that
// Highway's foreach_target compiles, so it guards itself per target.
#if defined(KESTRUM_FLOAT_CASTS_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef KESTRUM_FLOAT_CASTS_INL_H_
#undef KESTRUM_FLOAT_CASTS_INL_H_
#else
#define KESTRUM_FLOAT_CASTS_INL_H_
#endif

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace kestrum {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<double>;
using DF = hn::Rebind<float, D>;
using VD = hn::Vec<D>;
using VF = hn::Vec<DF>;

// Loads floats and widens them to double, as the plain code's casts do.
HWY_INLINE VD LoadWide(const float* p) {
    return hn::PromoteTo(D(), hn::LoadU(DF(), p));
}

// Rounds to float as the plain code's casts do (overflow gives infinity).
HWY_INLINE VF RoundToFloat(VD v) {
#if HWY_TARGET == HWY_SCALAR || HWY_TARGET == HWY_EMU128
    // These targets' DemoteTo clamps to the float range; the casts do not.
    double lanes[hn::MaxLanes(D())];
    float rounded[hn::MaxLanes(D())];
    hn::StoreU(v, D(), lanes);
    for (size_t k = 0; k < hn::Lanes(D()); ++k) rounded[k] = static_cast<float>(lanes[k]);
    return hn::LoadU(DF(), rounded);
#else
    return hn::DemoteTo(DF(), v);
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace kestrum
HWY_AFTER_NAMESPACE();

#endif  // KESTRUM_FLOAT_CASTS_INL_H_
