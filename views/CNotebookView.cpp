#include "CNotebookView.h"

CNotebookView::CNotebookView(QWidget* parent) : View(parent) {
    setObjectName(QStringLiteral("notebookView"));
    setAccessibleName(QStringLiteral("Notebook"));
}

void CNotebookView::OnInitialUpdate() {
    if (QMdiSubWindow* frame = ParentFrame()) frame->setWindowTitle(QStringLiteral("Notebook"));
}
