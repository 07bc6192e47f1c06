// SPDX-License-Identifier: GPL-3.0-or-later
#include "DocTemplate.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QMdiArea>

Document::Document(QObject* parent) : QObject(parent) {}

Document::~Document() {
    // Each view's back pointer is cleared, so a view destroyed after its document skips the list
    // removal in its own destructor instead of touching a deleted list.
    for (View* view : m_views) view->m_pDocument = nullptr;
}

namespace {

// A view as assistive technology sees it: its own role, and its summary as the description.
class ViewAccessible : public QAccessibleWidget {
public:
    explicit ViewAccessible(View* view) : QAccessibleWidget(view, view->AccessibleRole()) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Description) {
            // The cast holds because MakeViewAccessible builds this interface only for objects
            // that qobject_cast to View.
            const QString summary = static_cast<const View*>(widget())->AccessibleSummary();
            if (!summary.isEmpty()) return summary;
        }
        return QAccessibleWidget::text(type);
    }
};

QAccessibleInterface* MakeViewAccessible(const QString& className, QObject* object) {
    // Any other class name gets nullptr, which leaves the object to other factories or Qt's
    // default interface.
    if (className != QLatin1String("View")) return nullptr;
    auto* view = qobject_cast<View*>(object);
    return view ? new ViewAccessible(view) : nullptr;
}

}  // namespace

View::View(QWidget* parent) : QWidget(parent) {
    // The static initialiser runs once, on the first View constructed, so the factory is installed
    // a single time however many views exist.
    static const bool kFactoryInstalled = [] {
        QAccessible::installFactory(MakeViewAccessible);
        return true;
    }();
    Q_UNUSED(kFactoryInstalled);
}

void View::NotifySummaryChanged() {
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

View::~View() {
    // This keeps the document's list free of a view that no longer exists when the view dies
    // without its frame's close.
    if (m_pDocument) m_pDocument->m_views.removeAll(this);
}

QMdiSubWindow* View::ParentFrame() const {
    // The walk goes up every ancestor, because the view sits inside the sub-window's own widgets
    // rather than directly under it.
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(widget)) return frame;
    }
    return nullptr;
}

ChildFrame::ChildFrame(QWidget* parent) : QMdiSubWindow(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
}

View* ChildFrame::GetView() const {
    return qobject_cast<View*>(widget());
}

void ChildFrame::closeEvent(QCloseEvent* event) {
    QMdiSubWindow::closeEvent(event);
    // The base handler may have refused the close; only an accepted close detaches the frame from
    // its template.
    if (event->isAccepted() && m_pTemplate) {
        DocTemplate* owner = m_pTemplate;
        // The template pointer is cleared before the callback, so a second close event for the
        // same frame cannot report it twice.
        m_pTemplate = nullptr;
        owner->FrameClosing(this);
    }
}

DocTemplate::DocTemplate(DocumentFactory makeDocument, FrameFactory makeFrame, ViewFactory makeView,
                         QObject* parent)
    : QObject(parent),
      m_makeDocument(std::move(makeDocument)),
      m_makeFrame(std::move(makeFrame)),
      m_makeView(std::move(makeView)) {}

DocTemplate::~DocTemplate() {
    // Frames may outlive the template during shutdown; they must not call back.
    for (Document* document : m_documents) {
        // Frames are cut off from the template before their documents are deleted, so a frame
        // closed later never calls into a destroyed template.
        for (View* view : document->m_views) {
            if (auto* frame = qobject_cast<ChildFrame*>(view->ParentFrame()))
                frame->m_pTemplate = nullptr;
        }
        delete document;
    }
}

Document* DocTemplate::CreateNewDocument() {
    Document* document = m_makeDocument();
    document->m_pTemplate = this;
    // A refused document is deleted here and never joins m_documents.
    if (!document->OnNewDocument()) {
        delete document;
        return nullptr;
    }
    m_documents.append(document);
    return document;
}

ChildFrame* DocTemplate::CreateNewFrame(Document* document, QMdiArea* client) {
    ChildFrame* frame = m_makeFrame();
    View* view = m_makeView();
    // The frame and view are linked to the template and document before the frame joins the client
    // area.
    frame->m_pTemplate = this;
    frame->setWidget(view);
    view->m_pDocument = document;
    document->m_views.append(view);
    client->addSubWindow(frame);
    // The geometry is applied after addSubWindow, so an empty rectangle keeps the place the client
    // area chose.
    const QRect place = frame->PreCreateWindow();
    if (!place.isEmpty()) frame->setGeometry(place);
    return frame;
}

void DocTemplate::InitialUpdateFrame(ChildFrame* frame, bool makeVisible) {
    if (View* view = frame->GetView()) view->OnInitialUpdate();
    if (makeVisible) {
        frame->show();
        if (View* view = frame->GetView()) view->setFocus(Qt::OtherFocusReason);
    }
}

void DocTemplate::CloseDocument(Document* document) {
    // The list is copied because each close goes through FrameClosing, which removes the view from
    // document->m_views during the loop.
    const QList<View*> views = document->m_views;
    for (View* view : views) {
        if (QMdiSubWindow* frame = view->ParentFrame()) frame->close();
    }
}

void DocTemplate::FrameClosing(ChildFrame* frame) {
    View* view = frame->GetView();
    if (!view || !view->m_pDocument) return;
    Document* document = view->m_pDocument;
    document->m_views.removeAll(view);
    view->m_pDocument = nullptr;
    // With the last view gone the document leaves the template; for example, closing the second of
    // two frames removes it here.
    if (document->m_views.isEmpty()) RemoveDocument(document);
}

void DocTemplate::RemoveDocument(Document* document) {
    m_documents.removeAll(document);
    emit documentClosed(document);
    // deleteLater keeps the document alive through the documentClosed handlers and the close that
    // is still running.
    document->deleteLater();
}
