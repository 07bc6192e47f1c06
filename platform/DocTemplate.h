// SPDX-License-Identifier: GPL-3.0-or-later
// Document, frame and view of one kind of child window, put together by a
// template. A document carries no data of this program; it ties a window kind
// to its views. Closing a frame removes its view from its document, and a
// document whose last view is gone is closed and leaves its template, so a
// look-up through the template never finds a window that was closed.
#pragma once

#include <QAccessible>
#include <QList>
#include <QMdiSubWindow>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

class DocTemplate;
class View;
class QMdiArea;

class Document : public QObject {
    Q_OBJECT
public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    // Runs when the template makes a new document; false abandons it.
    virtual bool OnNewDocument() { return true; }

    View* GetFirstView() const { return m_views.isEmpty() ? nullptr : m_views.constFirst(); }
    const QList<View*>& Views() const { return m_views; }
    DocTemplate* Template() const { return m_pTemplate; }
    // File this document was opened from, empty for a new one.
    QString pathName;

private:
    friend class DocTemplate;
    friend class View;
    DocTemplate* m_pTemplate = nullptr;
    QList<View*> m_views;
};

class View : public QWidget {
    Q_OBJECT
public:
    explicit View(QWidget* parent = nullptr);
    // A view that goes away without its frame's close (at shutdown) leaves its document too.
    ~View() override;

    Document* GetDocument() const { return m_pDocument; }
    // The frame that holds this view.
    QMdiSubWindow* ParentFrame() const;
    // Runs once, after the frame and view exist and before the frame shows.
    virtual void OnInitialUpdate() {}

    // What assistive technology reads: the view's role, and a description of what it shows now
    // (an empty summary leaves the widget's accessible description).
    virtual QAccessible::Role AccessibleRole() const { return QAccessible::Client; }
    virtual QString AccessibleSummary() const { return QString(); }
    // Tells assistive technology that the summary changed, so a screen reader reads it again.
    void NotifySummaryChanged();

private:
    friend class DocTemplate;
    friend class Document;
    Document* m_pDocument = nullptr;
};

class ChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit ChildFrame(QWidget* parent = nullptr);

    // Place and outer size inside the main window's client area; an empty
    // rectangle leaves the place to the client area.
    virtual QRect PreCreateWindow() const { return QRect(); }
    View* GetView() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class DocTemplate;
    DocTemplate* m_pTemplate = nullptr;
};

class DocTemplate : public QObject {
    Q_OBJECT
public:
    using DocumentFactory = std::function<Document*()>;
    using FrameFactory = std::function<ChildFrame*()>;
    using ViewFactory = std::function<View*()>;

    DocTemplate(DocumentFactory makeDocument, FrameFactory makeFrame, ViewFactory makeView,
                QObject* parent = nullptr);
    ~DocTemplate() override;

    Document* GetFirstDocument() const {
        return m_documents.isEmpty() ? nullptr : m_documents.constFirst();
    }
    const QList<Document*>& Documents() const { return m_documents; }

    // A new document registered with this template, or nullptr if it refused.
    Document* CreateNewDocument();
    // A frame with a new view of `document` inside the client area, not yet shown.
    ChildFrame* CreateNewFrame(Document* document, QMdiArea* client);
    // The view's initial update, then (when asked) the frame shows.
    void InitialUpdateFrame(ChildFrame* frame, bool makeVisible);
    // Closes every window of `document`, and with the last one `document` itself.
    void CloseDocument(Document* document);

signals:
    void documentClosed(Document* document);

private:
    friend class ChildFrame;
    void FrameClosing(ChildFrame* frame);
    void RemoveDocument(Document* document);

    DocumentFactory m_makeDocument;
    FrameFactory m_makeFrame;
    ViewFactory m_makeView;
    QList<Document*> m_documents;
};
