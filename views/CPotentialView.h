// The Potential Energy view. The picture of the potential and its context menu
// come with the potential window's own work; the application already opens
// the window and the idle-time driver already calls RelaxSlice.
#pragma once

#include "DocTemplate.h"

class CPotentialView : public View {
    Q_OBJECT
public:
    explicit CPotentialView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    // One relaxation iteration per idle call; not filled in yet.
    void RelaxSlice();
};
