// The picture windows' optional extras. Each is off unless the user switched it
// on from the View menu; with all of them off the windows look and behave as
// they always have.
#pragma once

struct PictureOptions {
    // A colour legend under the potential and field pictures; their frames grow to hold it.
    bool showLegend = false;
    // The three pictures fill their windows, keeping their square shape.
    bool scaleToWindow = false;
    // The values under the pointer go to the status bar's message pane.
    bool readOut = false;
    // Export Picture and Copy Picture on the image windows' pop-up menus, and Ctrl+C.
    bool exportCommands = false;
};
