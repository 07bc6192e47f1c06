#include "CFieldView.h"

CFieldView::CFieldView(QWidget* parent) : View(parent) {
    setObjectName(QStringLiteral("fieldView"));
    setAccessibleName(QStringLiteral("Energy Field"));
}

void CFieldView::OnInitialUpdate() {
    if (QMdiSubWindow* frame = ParentFrame()) frame->setWindowTitle(QStringLiteral("Energy Field"));
}
