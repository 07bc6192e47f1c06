// SPDX-License-Identifier: GPL-3.0-or-later
#include "LabelledList.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// The list as assistive technology sees it: its name, its chosen entry as its value, the open
// list of entries as its one child, and the actions that open it.
class LabelledListAccessible : public QAccessibleWidget {
public:
    explicit LabelledListAccessible(LabelledList* list)
        : QAccessibleWidget(list, QAccessible::ComboBox), m_pList(list) {}

    // The value read out is the chosen entry's text; the name and other texts come from the
    // widget's usual handling.
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return m_pList->currentText();
        return QAccessibleWidget::text(type);
    }
    // The one child is the drop-down view, whether or not it is shown; indexOfChild answers 0 for
    // that view and -1 for anything else.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(m_pList->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == m_pList->view() ? 0 : -1;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Expanded follows whether the drop-down view is visible at this moment.
        state.expanded = m_pList->view()->isVisible();
        return state;
    }
    // Both opening actions come first, ahead of any the widget already offers.
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            // Either action toggles the drop-down: it opens when hidden and closes when shown, and
            // the early return keeps the base from acting on it too.
            if (m_pList->view()->isVisible())
                m_pList->hidePopup();
            else
                m_pList->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    LabelledList* m_pList;
};

// Only a LabelledList gets this interface; null leaves every other widget to other factories or
// Qt's defaults.
QAccessibleInterface* MakeLabelledListAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("LabelledList")) {
        if (auto* list = qobject_cast<LabelledList*>(object))
            return new LabelledListAccessible(list);
    }
    return nullptr;
}

}  // namespace

LabelledList::LabelledList(QWidget* parent) : QComboBox(parent) {
    // The static's initialiser runs once, at the first list built, so the factory is installed a
    // single time.
    static const bool kFactoryInstalled = [] {
        QAccessible::installFactory(MakeLabelledListAccessible);
        return true;
    }();
    Q_UNUSED(kFactoryInstalled);
}
