// SPDX-License-Identifier: GPL-3.0-or-later
// The picture windows' optional extras. Each is off unless the user switched it
// on from the View menu (or, while it is on, changed it from the pictures'
// pop-up menu); with all of them off the windows look and behave as they always
// have.
#pragma once

struct PictureOptions {
    // A colour legend under the potential and field pictures; their frames grow to hold it.
    bool showLegend = false;
    // The three pictures fill their windows, keeping their square shape.
    bool scaleToWindow = false;
    // The values under the pointer go to the status bar's message pane.
    bool readOut = false;
    // The legend names what it shows and in which units ("Potential (held charges = 1)"), and the
    // read-out names the units of its values the same way.
    bool unitsInPictures = false;
    // Export Picture and Copy Picture on the image windows' pop-up menus, and Ctrl+C.
    bool exportCommands = false;
    // Equipotential lines over the potential picture, at this many evenly spaced levels.
    bool equipotentialLines = false;
    int contourLevels = 10;
    // Arrows along the field over the field picture.
    bool fieldArrows = false;
    // The Annealing Plot window, opened again at the next start when it was open at the end.
    bool annealingPlot = false;
    // Numbered probes on the potential and field pictures, listed in the Probes window, which is
    // open while this is on.
    bool probes = false;
};
