// SPDX-License-Identifier: GPL-3.0-or-later
#include "IndicatorSlider.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QWheelEvent>

namespace {

// The slider as assistive technology sees it: a slider whose value can be read but not set.
class IndicatorAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit IndicatorAccessible(QSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider), m_pSlider(slider) {}

    // Hands out this object as the value interface, so assistive tools can read the slider's
    // current value, minimum and maximum; any other interface is left to the widget's own
    // handling.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Read-only is added to the widget's usual state, so the slider is announced as one that
        // cannot be changed.
        state.readOnly = true;
        return state;
    }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return QString::number(m_pSlider->value());
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return m_pSlider->value(); }
    // Only the annealing run moves an indicator.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return m_pSlider->maximum(); }
    QVariant minimumValue() const override { return m_pSlider->minimum(); }
    QVariant minimumStepSize() const override { return 0; }

private:
    QSlider* m_pSlider;
};

// Qt asks each installed factory by class name; only an IndicatorSlider gets the read-only
// interface, and null lets other factories or Qt's defaults answer.
QAccessibleInterface* MakeIndicatorAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("IndicatorSlider")) {
        if (auto* slider = qobject_cast<IndicatorSlider*>(object))
            return new IndicatorAccessible(slider);
    }
    return nullptr;
}

}  // namespace

IndicatorSlider::IndicatorSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    // A function-local static runs its initialiser once, at the first slider built, so the factory
    // is installed once however many sliders exist.
    static const bool kFactoryInstalled = [] {
        QAccessible::installFactory(MakeIndicatorAccessible);
        return true;
    }();
    Q_UNUSED(kFactoryInstalled);
    // Focus comes only by Tab: mouse events pass through the slider, so a click could not focus it
    // anyway.
    setFocusPolicy(Qt::TabFocus);
    // A click or drag reaches the window behind it, not the slider.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IndicatorSlider::keyPressEvent(QKeyEvent* event) {
    // QSlider's handler is skipped, so the value stays where the program put it, and the ignored
    // key travels on to the parent.
    event->ignore();
}

void IndicatorSlider::wheelEvent(QWheelEvent* event) {
    // A wheel turn is likewise passed on unhandled, leaving the value unchanged.
    event->ignore();
}
