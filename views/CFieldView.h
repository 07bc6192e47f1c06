// The Energy Field view: the normalised field strength as a false-colour
// picture in the palette current at each paint.
#pragma once

#include "DocTemplate.h"

class CFieldView : public View {
    Q_OBJECT
public:
    explicit CFieldView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
