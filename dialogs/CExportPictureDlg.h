// SPDX-License-Identifier: GPL-3.0-or-later
// Asks how a picture is to be exported: enlarged 1, 2 or 4 times, and with or
// without its colour legend (when it has one). It only edits the two choices; the caller asks
// for the file and writes it.
#pragma once

#include <QDialog>

class QAbstractButton;
class QCheckBox;

class CExportPictureDlg : public QDialog {
    Q_OBJECT
public:
    // For a potential or field picture: 202 x 202 at 1x, with the legend on offer.
    explicit CExportPictureDlg(QWidget* parent = nullptr);
    // For another picture (the annealing plot): its caption, its size at 1x and whether it has
    // a legend to offer.
    CExportPictureDlg(const QString& caption, const QSize& sizeAtOne, bool offerLegend,
                      QWidget* parent = nullptr);

    // 1, 2 or 4; any other value shows as 1.
    int m_nScale = 1;
    int m_bLegend = 0;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QAbstractButton* ScaleButton(int scale) const;

    QList<QAbstractButton*> m_scaleButtons;
    QCheckBox* m_pLegendBox;
};
