// The Notebook view. The table of the annealing levels comes with the
// notebook's own work; the application already opens the window and asks it
// to repaint after each slice of a run.
#pragma once

#include "DocTemplate.h"

class CNotebookView : public View {
    Q_OBJECT
public:
    explicit CNotebookView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
};
