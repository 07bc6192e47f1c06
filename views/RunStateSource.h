// SPDX-License-Identifier: GPL-3.0-or-later
// Where a window reads how the run goes: the run state and the stopped flags as the run
// controller keeps them. The windows only read it.
#pragma once

class RunStateSource {
public:
    // 0 idle, 1 annealing, 2 relaxing: the part that ran last.
    virtual int RunState() const = 0;
    virtual bool AnnealStopped() const = 0;
    virtual bool RelaxStopped() const = 0;

protected:
    ~RunStateSource() = default;
};
