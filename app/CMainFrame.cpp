#include "CMainFrame.h"

#include <QAction>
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
#include "Simulation.h"

namespace {

// The status bar's timer: its ticks are not handled, they only end a pause of the idle work.
constexpr int kStatusTimerMilliseconds = 1000;
// The size the main window has always opened with, unless the child windows need more.
constexpr QSize kDefaultFrameSize(800, 600);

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
    QString text = QString::fromLatin1(command.text);
    if (command.shortcutLabel)
        text += QLatin1Char('\t') + QString::fromLatin1(command.shortcutLabel);
    return text;
}

}  // namespace

CMainFrame::CMainFrame(CommandRouter& router, const Simulation& simulation, QWidget* parent)
    : QMainWindow(parent), m_router(router), m_simulation(simulation) {
    setObjectName(QStringLiteral("mainFrame"));
    // The caption is the title alone, whichever child window is active.
    setWindowTitle(QStringLiteral("Kestrum"));
    resize(kDefaultFrameSize);
}

CMainFrame::~CMainFrame() {
    // The child windows go after this part of the frame; their signals must not reach it.
    if (m_pMdiClient) disconnect(m_pMdiClient, nullptr, this, nullptr);
}

bool CMainFrame::OnCreate() {
    m_pMdiClient = new QMdiArea(this);
    m_pMdiClient->setObjectName(QStringLiteral("mdiClient"));
    m_pMdiClient->setAccessibleName(QStringLiteral("Windows"));
    setCentralWidget(m_pMdiClient);
    connect(m_pMdiClient, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateMenuBar);

    m_wndStatusBar = statusBar();
    m_wndStatusBar->setObjectName(QStringLiteral("statusBar"));
    const char* const paneNames[] = {"messagePane", "statusPane", "countPane"};
    const char* const initialTexts[] = {"Ready", "Status", "numelec"};
    for (int index = 0; index < 3; ++index) {
        auto* pane = new QLabel(QString::fromLatin1(initialTexts[index]), m_wndStatusBar);
        pane->setObjectName(QString::fromLatin1(paneNames[index]));
        pane->setContentsMargins(0, 0, 0, 0);
        m_panes.push_back(pane);
    }
    m_panes[RunStatePane]->setAccessibleName(QStringLiteral("Run state"));
    m_panes[CountPane]->setAccessibleName(QStringLiteral("Number of charges"));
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
        QAction* action = m_router.Action(command.id);
        action->setText(MenuText(command));
        if (command.prompt) action->setStatusTip(QString::fromLatin1(command.prompt));
        if (command.shortName) action->setToolTip(QString::fromLatin1(command.shortName));
        menu->addAction(action);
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
        QMenu* menu = BuildMenu(QString::fromLatin1(title.title), title.place);
        menu->setObjectName(QStringLiteral("menu%1_%2").arg(title.resource).arg(i));
        m_menuBars[title.resource].push_back(menu);
    }
    m_popups[IDR_CHARGES_POPUP] = BuildMenu(QString(), InChargesPopup);
    m_popups[IDR_CHARGES_POPUP]->setObjectName(QStringLiteral("chargesPopup"));
    // Pop-up menus have no title of their own for a screen reader to announce.
    m_popups[IDR_CHARGES_POPUP]->setAccessibleName(QStringLiteral("Electron Charges menu"));
    m_popups[IDR_IMAGE_POPUP] = BuildMenu(QString(), InImagePopup);
    m_popups[IDR_IMAGE_POPUP]->setObjectName(QStringLiteral("imagePopup"));
    m_popups[IDR_IMAGE_POPUP]->setAccessibleName(QStringLiteral("Picture menu"));
    m_popups[IDR_PLOT_POPUP] = BuildMenu(QString(), InPlotPopup);
    m_popups[IDR_PLOT_POPUP]->setObjectName(QStringLiteral("plotPopup"));
    m_popups[IDR_PLOT_POPUP]->setAccessibleName(QStringLiteral("Annealing Plot menu"));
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

void CMainFrame::UpdateMenuBar() {
    const int wanted = HasOpenChild() ? IDR_CHILDFRAME : IDR_MAINFRAME;
    if (wanted == m_nCurrentMenuBar) return;
    m_nCurrentMenuBar = wanted;
    menuBar()->clear();
    for (QMenu* menu : MenuBarMenus(wanted)) menuBar()->addMenu(menu);
}

QString CMainFrame::RunStateText() const {
    // The pane has always compared only the low 16 bits of the run state. The states 0, 1 and 2
    // read the same either way; the cast keeps any other value reading as it always did.
    const auto runState = static_cast<std::int16_t>(m_simulation.runState);
    if (runState == 0 && m_simulation.annealStopped == 1 && m_simulation.relaxStopped == 1)
        return QStringLiteral("Idle.");
    if (runState == 1 && m_simulation.annealStopped == 0) return QStringLiteral("Annealing...");
    if (m_simulation.relaxStopped == 0) return QStringLiteral("Calculating Potential...");
    return QStringLiteral("Not active.");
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
    messagePane.setText(text.isEmpty() ? QStringLiteral("Ready") : text);
}

void CMainFrame::FitPaneToText(int index, const QString& text) {
    QLabel* pane = Pane(index);
    if (!pane) return;
    const int width = QFontMetrics(m_wndStatusBar->font()).horizontalAdvance(text);
    pane->setFixedWidth(width);
    if (pane->text() != text) pane->setText(text);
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
