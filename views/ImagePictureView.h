// SPDX-License-Identifier: GPL-3.0-or-later
// What the Potential Energy and Energy Field views share: a 202 x 202 grid
// drawn in the palette of the moment, one cell per pixel at the top-left as
// the windows have always shown it, or, as the user chooses, enlarged to fill
// the window, with an overlay over it and the colour legend under it; the read-out of the value
// under the pointer; and a description for assistive technology that says when
// the result no longer matches the arrangement of the charges. From the
// keyboard, arrow keys move a cursor over the picture whose value the read-out
// and the description give; the cursor is drawn only once a key moved it and
// only while the view has the focus, and never goes into an exported picture.
// While probes are switched on their numbered marks are drawn over the picture.
#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

#include <string>

#include "DocTemplate.h"
#include "PictureComposer.h"
#include "PictureLayout.h"
#include "PictureOptions.h"
#include "PictureOverlays.h"
#include "ProbeSet.h"

class ContextMenuOpener;
class PaletteSource;
class FramePacer;
class QMenu;

class ImagePictureView : public View {
    Q_OBJECT
public:
    // Whether the pop-up menu opens always, or only while it has entries for this picture: the
    // export commands, or the switch of this picture's overlay.
    enum class PopupRule { Always, WithPictureCommands };
    // What may be drawn over the picture.
    enum class Overlay { EquipotentialLines, FieldArrows };

    ImagePictureView(const PaletteSource& palette, const PictureOptions& options, QMenu* popupMenu,
                     PopupRule popupRule, Overlay overlay, QWidget* parent = nullptr);

    // Captions the window with the title given to Introduce() and grows its frame to hold the
    // legend.
    void OnInitialUpdate() override;

    // The probes to mark while they are switched on; `probes` outlives the view.
    void SetProbes(const kestrum::ProbeSet* probes) { m_pProbes = probes; }
    // Whether probe marks are drawn: switched on, and at least one probe out.
    bool ProbesShown() const;
    // The keyboard cursor's box pixel; the middle of the box until a key moves it.
    QPoint CursorCell() const { return m_cursor; }
    // Whether the cursor is drawn: a key moved it and the view has the focus.
    bool CursorShown() const;
    // The position and value of box pixel `cell`, as the read-out gives them.
    QString CellText(const QPoint& cell) const;

    // The grid shown: GridSide() x GridSide() cells, x-major (202 on the standard grid, finer
    // under Grid Resolution; BoxCells.h places its cells in the box).
    virtual const float* Grid() const = 0;
    virtual int GridSide() const = 0;
    // The value the legend's right end stands for.
    virtual double LegendMaximum() const = 0;

    void SetPictureOptions(const PictureOptions& options);
    const PictureOptions& Options() const { return m_options; }
    // Whether this picture's overlay is switched on.
    bool OverlayShown() const;
    // The overlay as an export or copy of the picture draws it.
    virtual void AddOverlayTo(kestrum::PictureRequest& request) const = 0;
    // The legend's title as an export or copy carries it: in English, as the tool's pictures do,
    // while Units in Pictures is on; empty otherwise.
    std::string LegendTitleInFiles() const;
    PictureLayout Layout() const;
    // The read-out at a point of the view: the position and value on the picture, the band
    // and its values on the legend, nothing elsewhere.
    QString ReadOutAt(const QPointF& point) const;
    // Paints at once, without waiting for the event loop; an enlarged picture or one with its
    // legend at most once a frame.
    void RedrawNow();

    QAccessible::Role AccessibleRole() const override { return QAccessible::Graphic; }
    // The palette and the range of the values shown, then what the picture is (and the read-out
    // or that it is out of date).
    QString AccessibleSummary() const override;

public slots:
    // The result went out of date or was brought up to date.
    void RefreshResultState();

signals:
    // The read-out under the pointer or at the keyboard cursor; empty when neither is on the
    // picture.
    void readOutChanged(const QString& text);
    // A probe asked for at box pixel `cell` (the P key at the cursor, or Ctrl+click), while
    // probes are switched on.
    void probeRequested(const QPoint& cell);

protected:
    // The value at box pixel (x, y) for the read-out, after the position: "potential 0.5".
    virtual QString CellReadOut(int x, int y) const = 0;
    // The index into Grid() of the cell box pixel (x, y) shows.
    int GridIndexAt(int x, int y) const;
    // What the picture shows, for the legend's read-out: "potential".
    virtual QString Quantity() const = 0;
    // With Units in Pictures: the legend's title, what it shows and in which units
    // ("Potential (held charges = 1)"), and what follows a value in the read-out to name its
    // units ("; held charges = 1").
    virtual QString LegendTitle() const = 0;
    virtual QString UnitsText() const = 0;
    // The English title of the engine's (PotentialLegendTitle or FieldLegendTitle).
    virtual const char* EnglishLegendTitle() const = 0;
    // The description for assistive technology, without the read-out.
    virtual QString BaseDescription() const = 0;
    // Whether the arrangement has changed since the result was computed.
    virtual bool OutOfDate() const = 0;
    // For assistive technology: that the picture is exact, or how far it lies from the exact
    // result at most. Made when asked, so it always speaks of the picture as it is.
    virtual QString AccuracySummary() const = 0;

    // The end of a view's construction, once it can answer for its picture: names it, gives it
    // its title (the window's caption and the view's accessible name) and the focus, and marks
    // its result as up to date or not.
    void Introduce(const QString& objectName, const QString& title);
    // Draws the overlay over the picture just filled in.
    virtual void DrawOverlay(const kestrum::OverlayTarget& target) = 0;
    // What the overlay adds to the description, or nothing while it is off.
    QString OverlayDescription() const;
    // Kept from paint to paint, so the overlay allocates nothing once it has settled.
    kestrum::PictureOverlayWork m_overlayWork;

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // An enlarged picture, one with its legend or one with its overlay is composed on the
    // canvas; the plain picture is painted as it always was.
    bool ComposedOnCanvas() const;
    bool PopupOpens() const;
    // A new window's frame grows to hold the legend.
    void FitFrameToLegend();
    void PaintEnlargedOrWithLegend();
    // The read-out at the pointer's last place, while it is over the view and the pointer
    // read-out is on, or at the keyboard cursor when a key was used last.
    QString CurrentReadOut() const;
    void RefreshReadOut();
    // Draws the keyboard cursor over the painted picture.
    void PaintCursor();
    // Moves the keyboard cursor to `cell`, held inside the box, and shows it.
    void MoveCursorTo(const QPoint& cell);
    void ShowReadOut(const QString& text);
    void UpdateDescription();
    void GrowFrame(int pixels);
    // Whether the legend carries its title.
    bool LegendTitled() const;
    // Counts the paints for the paint-rate log.
    void CountPaint();

    const PaletteSource& m_palette;
    QString m_title;
    PictureOptions m_options;
    ContextMenuOpener* m_pMenuOpener = nullptr;
    PopupRule m_popupRule;
    Overlay m_overlay;
    FramePacer* m_pRepaintPacer;
    FramePacer* m_pReadOutPacer;
    // Kept from paint to paint, so an enlarged picture is not allocated anew for every step.
    QImage m_canvas;
    QRect m_paintedPicture;
    QRect m_paintedLegend;
    QString m_readOut;
    bool m_bPointerInside = false;
    QPointF m_lastPointer;
    const kestrum::ProbeSet* m_pProbes = nullptr;
    QPoint m_cursor{100, 100};
    // The cursor shows from the first key that moved it on.
    bool m_bCursorUsed = false;
    // Whether a key rather than the pointer was used last, so its read-out goes first.
    bool m_bKeyboardLast = false;
    // The paint-rate log's count since its last line, and when that line was written.
    int m_nPaintsCounted = 0;
    qint64 m_nPaintCountStart = -1;
};
