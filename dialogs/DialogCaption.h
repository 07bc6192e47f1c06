// SPDX-License-Identifier: GPL-3.0-or-later
// The caption the program's modal dialogs share: their title and a close button, with no
// help, minimise or maximise buttons, on every platform.
#pragma once

#include <Qt>

inline constexpr Qt::WindowFlags ModalDialogCaption =
    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
