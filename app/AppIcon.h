// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon, shared by the main window and every child window: a small blue box with a
// few white charges. Installed, it comes from the icon theme, as the desktop shows it; run from the
// build tree, from the same pictures in the program's resources.
#pragma once

#include <QIcon>

QIcon MakeApplicationIcon();

// The icon as the program's resources hold it, one picture for each size of the icon theme.
QIcon ResourceApplicationIcon();
