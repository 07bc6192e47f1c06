// SPDX-License-Identifier: GPL-3.0-or-later
// The energy and the temperature of an annealing run level by level, as the
// annealing plot draws them, in a fixed amount of memory however long the run.
// Levels are gathered in at most BucketCapacity buckets of equal width (a power
// of two); when a level needs one more, neighbouring buckets are merged in pairs
// and the width doubles. Each bucket keeps the first, last, lowest and highest
// value of its levels, so a plot a bucket or less wide per pixel shows the same
// picture as one drawn from every level. The desktop program fills one from its
// notebook log and the command-line tool level by level as it runs; the same
// levels give the same buckets.
#pragma once

#include <vector>

#include "NotebookExport.h"

namespace kestrum {

class NotebookLog;

class AnnealingSeries {
public:
    static constexpr int BucketCapacity = 1024;

    // The values of one quantity over some levels. The energy counts where it is a finite
    // number, the temperature where it is also above zero (it is drawn on a log scale).
    struct Span {
        bool any = false;
        float first = 0.0f;
        float last = 0.0f;
        float lowest = 0.0f;
        float highest = 0.0f;

        void Add(float value);
        void Merge(const Span& later);
    };

    struct Bucket {
        int firstLevel = 0;
        int lastLevel = 0;
        Span energy;
        Span temperature;
    };

    // Records `level`, which must follow the last one recorded; any other level starts the
    // series afresh at it. Levels below 1 are not recorded.
    void Add(int level, const NotebookRow& row);
    void Clear();
    // Every level of a notebook log.
    void Fill(const NotebookLog& log);

    bool IsEmpty() const { return m_buckets.empty(); }
    int FirstLevel() const { return m_firstLevel; }
    int LastLevel() const { return m_lastLevel; }
    int LevelsPerBucket() const { return m_levelsPerBucket; }
    const std::vector<Bucket>& Buckets() const { return m_buckets; }
    // Over every level recorded.
    const Span& Energy() const { return m_energy; }
    const Span& Temperature() const { return m_temperature; }

private:
    void MergePairs();

    std::vector<Bucket> m_buckets;
    int m_firstLevel = 0;
    int m_lastLevel = 0;
    int m_levelsPerBucket = 1;
    Span m_energy;
    Span m_temperature;
};

}  // namespace kestrum
