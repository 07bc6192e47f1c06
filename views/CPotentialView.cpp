#include "CPotentialView.h"

CPotentialView::CPotentialView(QWidget* parent) : View(parent) {
    setObjectName(QStringLiteral("potentialView"));
    setAccessibleName(QStringLiteral("Potential Energy"));
}

void CPotentialView::OnInitialUpdate() {
    if (QMdiSubWindow* frame = ParentFrame()) frame->setWindowTitle(QStringLiteral("Potential Energy"));
}

void CPotentialView::RelaxSlice() {}
