// The Energy Field view. The picture of the field comes with the field
// window's own work; the application already opens the window.
#pragma once

#include "DocTemplate.h"

class CFieldView : public View {
    Q_OBJECT
public:
    explicit CFieldView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
};
