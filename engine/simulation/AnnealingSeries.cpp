// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnnealingSeries.h"

#include <cmath>

#include "NotebookLog.h"

namespace kestrum {

// Summarises a run's energy and temperature in at most BucketCapacity buckets of equal width. Add
// must get consecutive levels; any other level restarts the series. When a new bucket would pass
// the capacity, MergePairs halves the count and doubles the width. Span keeps first, last, lowest
// and highest, and Merge joins a later span onto an earlier one. Fill replays a notebook log
// through Add.
void AnnealingSeries::Span::Add(float value) {
    if (!any) {
        any = true;
        first = last = lowest = highest = value;
        return;
    }
    last = value;
    if (value < lowest) lowest = value;
    if (value > highest) highest = value;
}

void AnnealingSeries::Span::Merge(const Span& later) {
    if (!later.any) return;
    // An empty span takes the later one whole, its first value included.
    if (!any) {
        *this = later;
        return;
    }
    last = later.last;
    if (later.lowest < lowest) lowest = later.lowest;
    if (later.highest > highest) highest = later.highest;
}

void AnnealingSeries::Add(int level, const NotebookRow& row) {
    if (level < 1) return;
    // A repeated level or a gap restarts. The long long sum avoids overflow when the last level is
    // the largest int.
    if (m_buckets.empty() || static_cast<long long>(level) != m_lastLevel + 1LL) {
        Clear();
        m_firstLevel = level;
    }
    m_lastLevel = level;
    const long long offset = static_cast<long long>(level) - m_firstLevel;
    // From level 1 at width 1, level 1025 gives index 1024 with 1024 buckets full. Merging leaves
    // 512 buckets of width 2, index 512, and a new bucket is pushed.
    long long index = offset / m_levelsPerBucket;
    if (index >= static_cast<long long>(m_buckets.size())) {
        if (static_cast<int>(m_buckets.size()) == BucketCapacity) {
            MergePairs();
            index = offset / m_levelsPerBucket;
        }
        if (index >= static_cast<long long>(m_buckets.size())) {
            Bucket bucket;
            bucket.firstLevel = level;
            m_buckets.push_back(bucket);
        }
    }
    Bucket& bucket = m_buckets[static_cast<std::size_t>(index)];
    bucket.lastLevel = level;
    // A non-finite value still advances the levels but leaves the spans untouched.
    if (std::isfinite(row.energy)) {
        bucket.energy.Add(row.energy);
        m_energy.Add(row.energy);
    }
    if (std::isfinite(row.temperature) && row.temperature > 0.0f) {
        bucket.temperature.Add(row.temperature);
        m_temperature.Add(row.temperature);
    }
}

void AnnealingSeries::Clear() {
    m_buckets.clear();
    m_firstLevel = m_lastLevel = 0;
    m_levelsPerBucket = 1;
    m_energy = Span();
    m_temperature = Span();
}

// Row k is level FirstLevel() + k, so the rows arrive consecutive.
void AnnealingSeries::Fill(const NotebookLog& log) {
    Clear();
    const std::vector<NotebookRow>& rows = log.Rows();
    for (std::size_t k = 0; k < rows.size(); ++k)
        Add(log.FirstLevel() + static_cast<int>(k), rows[k]);
}

void AnnealingSeries::MergePairs() {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < m_buckets.size(); k += 2, ++kept) {
        Bucket merged = m_buckets[k];
        if (k + 1 < m_buckets.size()) {
            const Bucket& later = m_buckets[k + 1];
            merged.lastLevel = later.lastLevel;
            merged.energy.Merge(later.energy);
            merged.temperature.Merge(later.temperature);
        }
        // `kept` never passes `k`, so each write lands on a bucket already read. With an odd
        // count, the last bucket stays alone.
        m_buckets[kept] = merged;
    }
    m_buckets.resize(kept);
    m_levelsPerBucket *= 2;
}

}  // namespace kestrum
