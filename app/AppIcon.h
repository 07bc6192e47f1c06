// The program's icon, shared by the main window and every child window: a
// small blue box with a few white charges, drawn in code so no image file is needed.
#pragma once

#include <QIcon>

QIcon MakeApplicationIcon();
