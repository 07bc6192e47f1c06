#include "CToolboxDlg.h"

CToolboxDlg::CToolboxDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("toolboxDlg"));
    setWindowTitle(QStringLiteral("Toolbox"));
}

void CToolboxDlg::SetSliderPosition(int, int) {}
