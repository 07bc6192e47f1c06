// SPDX-License-Identifier: GPL-3.0-or-later
// How the charges picture and the Toolbox change the arrangement, the pins and the
// tool mode: they read the simulation as it stands and ask the one owner of every
// change for it, which records it as one undoable step, puts the results out of
// date and tells every window. Indices are charges in use; positions are box
// pixels inside the box.
#pragma once

class ChargeEditor {
public:
    // What a left click in the Electron Charges window does: a ToolMode.
    virtual void SetToolMode(int mode) = 0;
    // A new charge at a box pixel; the caller has checked the 128-charge limit.
    virtual void AddCharge(int x, int y) = 0;
    virtual void RemoveCharge(int index) = 0;
    // One move of a charge to a box pixel, a step of its own ("Move Charge"), or, between
    // BeginDrag and EndDrag, part of the drag's one step.
    virtual void MoveCharge(int index, int x, int y) = 0;
    // A drag of the Move tool: every move until EndDrag is undone as one.
    virtual void BeginDrag() = 0;
    virtual void EndDrag() = 0;
    // A position typed into Point Settings.
    virtual void PlaceCharge(int index, int x, int y) = 0;
    virtual void TogglePin(int index) = 0;
    // Set/Remove all pins.
    virtual void TogglePinAll() = 0;

protected:
    ~ChargeEditor() = default;
};
