// SPDX-License-Identifier: GPL-3.0-or-later
#include "CMainFrame.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <cstdint>

#include "CommandIds.h"
#include "CommandRouter.h"
#include "CommandTable.h"
#include "DocTemplate.h"
#include "ProgramSettings.h"
#include "RunStateSource.h"
#include "Simulation.h"

using namespace kestrum;

namespace {

// The rows that open a submenu, the place of the rows in it, and its object name.
struct Submenu {
    int id;
    unsigned place;
    const char* objectName;
};
constexpr Submenu kSubmenus[] = {
    {ID_FILE_EXAMPLES, InExamples, "examplesMenu"},
    {ID_VIEW_GRID_RESOLUTION, InGridResolution, "gridResolutionMenu"},
};

const Submenu* SubmenuOf(int id) {
    for (const Submenu& submenu : kSubmenus) {
        if (submenu.id == id) return &submenu;
    }
    return nullptr;
}

// The status bar's timer: its ticks are not handled, they only end a pause of the idle work.
constexpr int kStatusTimerMilliseconds = 1000;
// The size the main window has always opened with, unless the child windows need more.
constexpr QSize kDefaultFrameSize(800, 600);
// Room between a pane's sunken edge and its text, on either side.
constexpr int kPaneTextMargin = 3;

struct StatusPaneInfo {
    const char* objectName;
    const char* initialText;
    const char* description;  // what the pane's value is, for a screen reader
};

// The panes left to right, in StatusPaneIndex order.
const StatusPaneInfo kPanes[] = {
    {"messagePane", QT_TRANSLATE_NOOP("CMainFrame", "Ready"),
     QT_TRANSLATE_NOOP("CMainFrame", "Message")},
    {"statusPane", QT_TRANSLATE_NOOP("CMainFrame", "Status"),
     QT_TRANSLATE_NOOP("CMainFrame", "Run state")},
    {"countPane", QT_TRANSLATE_NOOP("CMainFrame", "numelec"),
     QT_TRANSLATE_NOOP("CMainFrame", "Number of charges")},
};

// A separator with no shown item after it (items hidden while their switch is off) goes too.
void HideSeparatorsBeforeNothing(QMenu* menu) {
    const QList<QAction*> actions = menu->actions();
    for (int index = 0; index < actions.size(); ++index) {
        if (!actions[index]->isSeparator()) continue;
        bool itemFollows = false;
        for (int next = index + 1; next < actions.size() && !actions[next]->isSeparator(); ++next)
            itemFollows = itemFollows || actions[next]->isVisible();
        actions[index]->setVisible(itemFollows);
    }
}

QString MenuText(const CommandInfo& command) {
    QString text = CommandText(command.text);
    if (command.shortcutLabel) text += QLatin1Char('\t') + CommandText(command.shortcutLabel);
    return text;
}

}  // namespace

CMainFrame::CMainFrame(CommandRouter& router, const Simulation& simulation,
                       const RunStateSource& runState, QWidget* parent)
    : QMainWindow(parent), m_router(router), m_simulation(simulation), m_runState(runState) {
    setObjectName(QStringLiteral("mainFrame"));
    // The caption is the title alone, whichever child window is active.
    m_title = tr("Kestrum");
    setWindowTitle(m_title);
    resize(kDefaultFrameSize);
}

void CMainFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange && windowTitle() != m_title)
        setWindowTitle(m_title);
    QMainWindow::changeEvent(event);
}

CMainFrame::~CMainFrame() {
    // The child windows go after this part of the frame; their signals must not reach it.
    if (m_pMdiClient) disconnect(m_pMdiClient, nullptr, this, nullptr);
}

bool CMainFrame::OnCreate() {
    m_pMdiClient = new QMdiArea(this);
    m_pMdiClient->setObjectName(QStringLiteral("mdiClient"));
    m_pMdiClient->setAccessibleName(tr("Windows"));
    setCentralWidget(m_pMdiClient);
    connect(m_pMdiClient, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateMenuBar);

    m_wndStatusBar = statusBar();
    m_wndStatusBar->setObjectName(QStringLiteral("statusBar"));
    for (const StatusPaneInfo& info : kPanes) {
        auto* pane = new QLabel(tr(info.initialText), m_wndStatusBar);
        pane->setObjectName(QString::fromLatin1(info.objectName));
        // A sunken field, as the platform's status bars draw their panes, so neighbouring values
        // never run together.
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setContentsMargins(kPaneTextMargin, 0, kPaneTextMargin, 0);
        // The text is the value a screen reader reads as the pane's name; the description says
        // what the value is. An accessible name would hide the text.
        pane->setAccessibleDescription(tr(info.description));
        m_panes.push_back(pane);
    }
    // The message pane takes the free width; the two others sit at the right, as wide as their
    // text.
    m_wndStatusBar->addWidget(m_panes[MessagePane], 1);
    m_wndStatusBar->addPermanentWidget(m_panes[RunStatePane]);
    m_wndStatusBar->addPermanentWidget(m_panes[CountPane]);
    FitPaneToText(m_nStatusPane, m_panes[RunStatePane]->text());
    FitPaneToText(m_nCountPane, m_panes[CountPane]->text());

    m_pStatusTimer = new QTimer(m_wndStatusBar);
    m_pStatusTimer->setObjectName(QStringLiteral("statusBarTimer"));
    m_pStatusTimer->setInterval(kStatusTimerMilliseconds);
    m_pStatusTimer->start();

    BuildMenus();
    UpdateMenuBar();
    return true;
}

void CMainFrame::SizeToShow(const QRect& childArea) {
    // The layout places the menu bar, the client area and the status bar before the first show,
    // so what they take around the client area is known.
    ensurePolished();
    if (layout()) layout()->activate();
    const int clientFrame = 2 * m_pMdiClient->frameWidth();
    const QSize chrome = size() - m_pMdiClient->size() + QSize(clientFrame, clientFrame);
    const QScreen* display = screen();
    const QSize available = display ? display->availableGeometry().size() : size();
    resize(FrameSizeFor(childArea, chrome, kDefaultFrameSize, available));
}

QSize CMainFrame::FrameSizeFor(const QRect& childArea, const QSize& chrome, const QSize& minimum,
                               const QSize& available) {
    const QSize client(std::max(0, childArea.right() + 1), std::max(0, childArea.bottom() + 1));
    return (client + chrome).expandedTo(minimum).boundedTo(available);
}

QMenu* CMainFrame::BuildMenu(const QString& title, unsigned place) {
    auto* menu = new QMenu(title, this);
    const CommandTable& table = Commands();
    for (std::size_t i = 0; i < table.commandCount; ++i) {
        const CommandInfo& command = table.commands[i];
        if (!(command.places & place)) continue;
        QAction* action = nullptr;
        if (const Submenu* submenu = SubmenuOf(command.id)) {
            // A submenu: its rows are the ones placed in it.
            QMenu* inner = BuildMenu(MenuText(command), submenu->place);
            inner->setObjectName(QLatin1String(submenu->objectName));
            action = menu->addMenu(inner);
        } else {
            action = m_router.Action(command.id);
            action->setText(MenuText(command));
            menu->addAction(action);
        }
        if (command.prompt) action->setStatusTip(CommandText(command.prompt));
        if (command.shortName) action->setToolTip(CommandText(command.shortName));
        if (command.places & OnlyWithExtendedMenus) m_extendedItems.push_back(action);
        if (command.id == ID_FILE_MRU_FILE1) AddRecentFileEntries(menu);
        if (command.separatorAfter & place) menu->addSeparator();
    }
    m_router.WatchMenu(menu);
    connect(menu, &QMenu::aboutToShow, menu, [menu] { HideSeparatorsBeforeNothing(menu); });
    return menu;
}

void CMainFrame::BuildMenus() {
    const CommandTable& table = Commands();
    for (std::size_t i = 0; i < table.menuTitleCount; ++i) {
        const MenuTitleInfo& title = table.menuTitles[i];
        QMenu* menu = BuildMenu(CommandText(title.title), title.place);
        menu->setObjectName(QStringLiteral("menu%1_%2").arg(title.resource).arg(i));
        std::vector<QMenu*>& ordinary = m_menuBars[title.resource];
        if (title.place & ExtendedMenuPlaces)
            m_extendedMenus[title.resource].emplace_back(ordinary.size(), menu);
        else
            ordinary.push_back(menu);
    }
    m_popups[IDR_CHARGES_POPUP] = BuildMenu(QString(), InChargesPopup);
    m_popups[IDR_CHARGES_POPUP]->setObjectName(QStringLiteral("chargesPopup"));
    // Pop-up menus have no title of their own for a screen reader to announce.
    m_popups[IDR_CHARGES_POPUP]->setAccessibleName(tr("Electron Charges menu"));
    m_popups[IDR_IMAGE_POPUP] = BuildMenu(QString(), InImagePopup);
    m_popups[IDR_IMAGE_POPUP]->setObjectName(QStringLiteral("imagePopup"));
    m_popups[IDR_IMAGE_POPUP]->setAccessibleName(tr("Picture menu"));
    m_popups[IDR_PLOT_POPUP] = BuildMenu(QString(), InPlotPopup);
    m_popups[IDR_PLOT_POPUP]->setObjectName(QStringLiteral("plotPopup"));
    m_popups[IDR_PLOT_POPUP]->setAccessibleName(tr("Annealing Plot menu"));
    for (const auto& [resource, popup] : m_popups) ShowPromptsOf(popup);
    GroupExclusiveChoices();
    ShowExtendedItems();
}

void CMainFrame::ShowExtendedItems() {
    for (QAction* action : m_extendedItems) action->setVisible(m_bExtendedMenus);
}

void CMainFrame::ShowPromptsOf(QMenu* popup) {
    // A menu of the menu bar sends its item's prompt through the menu bar to this window; a
    // pop-up menu has no such way, so its highlighted item (by pointer or key) is followed here.
    connect(popup, &QMenu::hovered, m_wndStatusBar,
            [this](QAction* action) { m_wndStatusBar->showMessage(action->statusTip()); });
    connect(popup, &QMenu::aboutToHide, m_wndStatusBar, &QStatusBar::clearMessage);
}

void CMainFrame::GroupExclusiveChoices() {
    // Each group shows as radio items, in every menu that holds its commands.
    const CommandTable& table = Commands();
    for (std::size_t g = 0; g < table.choiceGroupCount; ++g) {
        auto* group = new QActionGroup(this);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        for (std::size_t i = 0; i < table.choiceGroups[g].count; ++i) {
            QAction* action = m_router.Action(table.choiceGroups[g].ids[i]);
            action->setCheckable(true);
            group->addAction(action);
        }
        m_choiceGroups.push_back(group);
    }
}

void CMainFrame::AddRecentFileEntries(QMenu* menu) {
    // Entries 2 to 4 follow the first and stay hidden until the list is that long.
    for (int entry = 1; entry < RecentFileCount; ++entry) {
        QAction* action = m_router.Action(ID_FILE_MRU_FILE1 + entry);
        action->setVisible(false);
        menu->addAction(action);
    }
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::RefreshRecentFileEntries);
}

void CMainFrame::RefreshRecentFileEntries() {
    for (int entry = 1; entry < RecentFileCount; ++entry) {
        QAction* action = m_router.Action(ID_FILE_MRU_FILE1 + entry);
        action->setVisible(m_router.Query(ID_FILE_MRU_FILE1 + entry).IsEnabled());
    }
}

QMenu* CMainFrame::PopupMenu(int resource) const {
    const auto found = m_popups.find(resource);
    return found == m_popups.end() ? nullptr : found->second;
}

const std::vector<QMenu*>& CMainFrame::MenuBarMenus(int resource) const {
    static const std::vector<QMenu*> kNone;
    const auto found = m_menuBars.find(resource);
    return found == m_menuBars.end() ? kNone : found->second;
}

bool CMainFrame::HasOpenChild() const {
    if (!m_pMdiClient) return false;
    // A frame being closed is hidden before it goes away.
    for (QMdiSubWindow* frame : m_pMdiClient->subWindowList()) {
        if (!frame->isHidden()) return true;
    }
    return false;
}

std::vector<QMenu*> CMainFrame::ExtendedMenus(int resource) const {
    std::vector<QMenu*> menus;
    const auto found = m_extendedMenus.find(resource);
    if (found == m_extendedMenus.end()) return menus;
    for (const auto& [position, menu] : found->second) menus.push_back(menu);
    return menus;
}

void CMainFrame::SetExtendedMenus(bool on) {
    if (on == m_bExtendedMenus) return;
    m_bExtendedMenus = on;
    ShowExtendedItems();
    // The menu bar is laid out again with or without them.
    m_nCurrentMenuBar = 0;
    UpdateMenuBar();
}

void CMainFrame::UpdateMenuBar() {
    const int wanted = HasOpenChild() ? IDR_CHILDFRAME : IDR_MAINFRAME;
    if (wanted == m_nCurrentMenuBar) return;
    m_nCurrentMenuBar = wanted;
    menuBar()->clear();
    const std::vector<QMenu*>& ordinary = MenuBarMenus(wanted);
    const auto extended = m_extendedMenus.find(wanted);
    for (std::size_t i = 0; i <= ordinary.size(); ++i) {
        if (m_bExtendedMenus && extended != m_extendedMenus.end()) {
            for (const auto& [position, menu] : extended->second) {
                if (position == i) menuBar()->addMenu(menu);
            }
        }
        if (i < ordinary.size()) menuBar()->addMenu(ordinary[i]);
    }
}

QString CMainFrame::RunStateText() const {
    // The pane has always compared only the low 16 bits of the run state. The states 0, 1 and 2
    // read the same either way; the cast keeps any other value reading as it always did.
    const auto runState = static_cast<std::int16_t>(m_runState.RunState());
    if (runState == 0 && m_runState.AnnealStopped() && m_runState.RelaxStopped())
        return tr("Idle.");
    if (runState == 1 && !m_runState.AnnealStopped()) return tr("Annealing...");
    if (!m_runState.RelaxStopped()) return tr("Calculating Potential...");
    return tr("Not active.");
}

void CMainFrame::UpdateStatusPanes() {
    FitPaneToText(m_nStatusPane, RunStateText());
    FitPaneToText(m_nCountPane, QString::number(m_simulation.GetElectronCount()));
}

QLabel* CMainFrame::Pane(int index) const {
    return index >= 0 && index < static_cast<int>(m_panes.size()) ? m_panes[index] : nullptr;
}

void CMainFrame::ShowReadOut(QLabel& messagePane, const QString& text) {
    // A long read-out is cut off at the window's edge instead of widening the window.
    messagePane.setSizePolicy(QSizePolicy::Ignored, messagePane.sizePolicy().verticalPolicy());
    messagePane.setText(text.isEmpty() ? tr("Ready") : text);
}

void CMainFrame::AnnounceResult(const QString& text) {
    m_lastResult = text;
    QLabel* pane = Pane(MessagePane);
    if (!pane) return;
    // The pane's text stays what it is ("Ready", a prompt); its description, which says what the
    // pane is, adds the result, and the change is raised for a screen reader to present. The
    // same result twice is raised twice.
    const QString description = tr("Message; last result: %1").arg(text);
    if (pane->accessibleDescription() == description) {
        QAccessibleEvent event(pane, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    } else {
        pane->setAccessibleDescription(description);
    }
    if (m_bShowRunResults) ShowReadOut(*pane, text);
    emit resultAnnounced(text);
}

void CMainFrame::FitPaneToText(int index, const QString& text) {
    QLabel* pane = Pane(index);
    if (!pane) return;
    // As wide as the text, and the sunken edge and margins around it.
    const QMargins margins = pane->contentsMargins();
    const int width = QFontMetrics(m_wndStatusBar->font()).horizontalAdvance(text) +
                      margins.left() + margins.right() + 2 * pane->frameWidth();
    if (pane->minimumWidth() != width || pane->maximumWidth() != width) {
        pane->setFixedWidth(width);
        // The neighbouring panes move at once: a paint forced by a busy run before the posted
        // re-layout would otherwise draw the wider text over the next pane.
        if (QLayout* layout = m_wndStatusBar->layout()) layout->activate();
    }
    if (pane->text() == text) return;
    // The pane's name is its value: the label raises a change of name with every new value (an
    // annealing that starts or ends, a relaxation that converges), which the platform's
    // accessibility bridge passes on for a screen reader to announce.
    pane->setText(text);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    SaveMainWindowGeometry(saveGeometry());
    QMainWindow::closeEvent(event);
}

void CMainFrame::ToggleStatusBar() {
    m_wndStatusBar->setVisible(m_wndStatusBar->isHidden());
}

void CMainFrame::CloseActiveDocument() {
    QMdiSubWindow* frame = m_pMdiClient->currentSubWindow();
    if (!frame) return;
    auto* view = qobject_cast<View*>(frame->widget());
    Document* document = view ? view->GetDocument() : nullptr;
    if (document && document->Template())
        document->Template()->CloseDocument(document);
    else
        frame->close();
}
