#include "gui/platform/window_model.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/base/safe_file.h"
#include "gui/platform/desktop.h"
#include "gui/platform/form_scaler.h"
#include "gui/platform/grid.h"

namespace qv {

namespace {
// Main geometry: left 60, top 345, 9480 by 6360 twips.
constexpr int kMainWidth = 9480;
constexpr int kMainHeight = 6360;

class TopWindow : public QWidget {
public:
    explicit TopWindow(WindowModel* model) : model_(model) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        if (model_->onCloseRequest && !model_->onCloseRequest()) {
            e->ignore();
            return;
        }
        model_->SaveGeometry();
        e->accept();
    }

private:
    WindowModel* model_;
};
}  // namespace

namespace {
// The laid-out size is the smallest; a larger zoom needs its room.
QSize SmallestSize() {
    const double zoom = std::max(1.0, FormZoom());
    return QSize(static_cast<int>(std::lround(Tw(kMainWidth) * zoom)),
                 static_cast<int>(std::lround(Tw(kMainHeight) * zoom)));
}
// The zoom steps of Ctrl+plus and Ctrl+minus.
constexpr double kZoomSteps[] = {0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
}  // namespace

Panel::Panel(QWidget* parent)
    : QWidget(parent), scaler_(new FormScaler(this, QSize(Tw(kMainWidth), Tw(kMainHeight)))) {
    setMinimumSize(SmallestSize());
    resize(minimumSize());
    setAutoFillBackground(true);
}

void Panel::SetStretch(const QList<QWidget*>& widgets, bool rows) {
    scaler_->SetStretch(widgets, rows);
}

void Panel::Relayout() {
    setMinimumSize(SmallestSize());
    scaler_->Apply();
}

double Panel::Scale() const {
    return scaler_->Scale();
}

QRect Panel::FormRect() const {
    return scaler_->Area();
}

void Panel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scaler_->Apply();
}

void Panel::SetCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption);
    emit CaptionChanged(caption);
}

WindowModel::WindowModel() {
    top_ = new TopWindow(this);
    top_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    top_->setMinimumSize(SmallestSize());
    top_->resize(Tw(kMainWidth), Tw(kMainHeight));
    top_->move(Tw(60), Tw(345));
    stack_ = new QStackedLayout(top_);
    stack_->setContentsMargins(0, 0, 0, 0);
    background_ = new QWidget;
    background_->setObjectName("bakgnd");
    background_->setAutoFillBackground(true);
    QPalette pal = background_->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 255));
    background_->setPalette(pal);
    stack_->addWidget(background_);
    top_->setWindowTitle("Quorvane Win95");
    qApp->installEventFilter(this);
    SetFormZoom(1.0);
    // The zoom keys work wherever the keyboard is in the window, entry boxes included.
    const struct {
        const char* name;
        QList<QKeySequence> keys;
        void (WindowModel::*act)();
    } zoomKeys[] = {
        {"ZoomIn",
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         &WindowModel::ZoomIn},
        {"ZoomOut", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &WindowModel::ZoomOut},
        {"ZoomReset", {QKeySequence(Qt::CTRL | Qt::Key_0)}, nullptr},
    };
    for (const auto& k : zoomKeys) {
        auto* action = new QAction(top_);
        action->setObjectName(k.name);
        action->setShortcuts(k.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, act = k.act] {
            if (act)
                (this->*act)();
            else
                SetZoom(1.0);
        });
        top_->addAction(action);
    }
}

double WindowModel::Zoom() const {
    return FormZoom();
}

double WindowModel::MaxZoom() const {
    // The form at its zoom fits the screen (the desktop's panels take a little of it).
    const QSize room = ScreenRoom(top_) * 0.95;
    const double fits =
        std::min(double(room.width()) / Tw(kMainWidth), double(room.height()) / Tw(kMainHeight));
    return std::max(1.0, std::min(fits, kZoomSteps[std::size(kZoomSteps) - 1]));
}

void WindowModel::SetZoom(double zoom) {
    zoom = std::clamp(zoom, kZoomSteps[0], MaxZoom());
    if (std::abs(zoom - FormZoom()) < 1e-9) return;
    SetFormZoom(zoom);
    top_->setMinimumSize(SmallestSize());
    for (const auto& [id, p] : loaded_)
        if (p) p->Relayout();
}

void WindowModel::ZoomIn() {
    for (double step : kZoomSteps)
        if (step > FormZoom() + 1e-9) {
            // A step the screen cannot hold is not taken.
            if (step <= MaxZoom() + 1e-9) SetZoom(step);
            return;
        }
}

void WindowModel::ZoomOut() {
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
        if (*it < FormZoom() - 1e-9) {
            SetZoom(*it);
            return;
        }
}

bool WindowModel::eventFilter(QObject* watched, QEvent* event) {
    // An Alt+letter that reaches a text field matched no access key: it is dropped with a
    // beep rather than typed into the field.
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_F1 && ke->modifiers() == Qt::NoModifier && onHelpKey &&
            watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            const bool ownDialog =
                qobject_cast<QDialog*>(window) && window->parentWidget() &&
                (window->parentWidget() == top_ || top_->isAncestorOf(window->parentWidget()));
            if (window != top_ && !ownDialog) return false;
            QString dialog;
            if (window != top_)
                dialog = window->objectName().isEmpty()
                             ? QString::fromLatin1(window->metaObject()->className()).section("::", -1)
                             : window->objectName();
            onHelpKey(CurrentId(), dialog);
            return true;
        }
        if ((ke->modifiers() & Qt::AltModifier) && !(ke->modifiers() & Qt::ControlModifier) &&
            !ke->text().isEmpty() && ke->text().at(0).isPrint() &&
            (qobject_cast<QLineEdit*>(watched) || qobject_cast<QComboBox*>(watched) ||
             qobject_cast<QPlainTextEdit*>(watched)) &&
            top_->isAncestorOf(static_cast<QWidget*>(watched))) {
            QApplication::beep();
            return true;
        }
    }
    // Without a window manager nothing gives the keyboard back when a dialog or the help window
    // closes (the X server hands it to the screen); hand it to the main window so that its
    // access keys keep working. Qt may still count the main window as active at this point.
    if (titleDetail && (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease))
        RefreshSoon();
    if (event->type() == QEvent::Hide && watched != top_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() &&
        (static_cast<QWidget*>(watched)->windowType() == Qt::Dialog ||
         static_cast<QWidget*>(watched)->windowType() == Qt::Window)) {
        if (titleDetail) RefreshSoon();
        QTimer::singleShot(0, top_, [top = top_] {
            QWidget* active = QApplication::activeWindow();
            if (top->isVisible() && top->windowHandle() && !QApplication::activeModalWidget() &&
                (!active || active == top))
                top->windowHandle()->requestActivate();
        });
    }
    return false;
}

namespace {
const QString kSizeKey = QStringLiteral("MainWindow/size");
const QString kMaximizedKey = QStringLiteral("MainWindow/maximized");
const QString kZoomKey = QStringLiteral("MainWindow/zoom");
}  // namespace

void WindowModel::RememberGeometry(const QString& file) {
    geometryFile_ = file;
    QSettings ini(file, QSettings::IniFormat);
    if (const double zoom = ini.value(kZoomKey, 1.0).toDouble(); zoom > 0) SetZoom(zoom);
    const QSize size = ini.value(kSizeKey).toSize();
    if (size.isValid()) top_->resize(size.expandedTo(top_->minimumSize()));
    if (ini.value(kMaximizedKey, false).toBool())
        top_->setWindowState(top_->windowState() | Qt::WindowMaximized);
}

void WindowModel::SaveGeometry() const {
    if (geometryFile_.isEmpty()) return;
    const bool maximized = top_->isMaximized();
    // The size to come back to is the one the window has when it is not maximised.
    const QRect normal = top_->normalGeometry();
    const QSize size = maximized && normal.isValid() ? normal.size() : top_->size();
    // The same text QSettings writes, through the program's checked writer (a window state
    // that cannot be written is no reason to stop the program closing).
    const QString dir = QFileInfo(geometryFile_).absolutePath();
    QDir().mkpath(dir);
    std::string ini = QStringLiteral("[MainWindow]\nmaximized=%1\nsize=@Size(%2 %3)\nzoom=%4\n")
                          .arg(maximized ? "true" : "false")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(FormZoom())
                          .toStdString();
    // The file also holds the other windows' sizes and the user's choices: their groups stay.
    QFile old(geometryFile_);
    if (old.open(QIODevice::ReadOnly | QIODevice::Text)) {
        bool ours = false;
        QString kept;
        for (const QString& line : QString::fromUtf8(old.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1Char('['))) ours = line.trimmed() == QStringLiteral("[MainWindow]");
            if (!ours && !line.isEmpty())
                kept += (line.startsWith(QLatin1Char('[')) ? "\n" : "") + line + "\n";
        }
        ini += kept.toStdString();
    }
    WriteFileChecked(geometryFile_.toStdString(), ini);
}

WindowModel::~WindowModel() {
    SaveGeometry();
    for (const auto& [id, p] : loaded_)
        if (p) disconnect(p.data(), nullptr, this, nullptr);
    delete top_;
}

void WindowModel::Register(WindowId id, const QString& objectName, Factory factory) {
    factories_[id] = {objectName, std::move(factory)};
}

Panel* WindowModel::Show(WindowId id) {
    Panel* p = Loaded(id);
    if (!p) {
        auto it = factories_.find(id);
        if (it == factories_.end()) return nullptr;
        p = it->second.factory();
        p->setObjectName(it->second.objectName);
        loaded_[id] = p;
        stack_->addWidget(p);
        connect(p, &Panel::CaptionChanged, this, [this] { Refresh(); });
        connect(p, &QObject::destroyed, this, [this, id, p] {
            // A panel unloaded and loaded again may already have a successor under this id.
            auto at = loaded_.find(id);
            if (at != loaded_.end() && (at->second.isNull() || at->second.data() == p)) loaded_.erase(at);
            Refresh();
        });
        // The load handler may already have unloaded or re-shown something.
        if (!Loaded(id)) return nullptr;
        // A grid is the last Tab stop of its window, so that Tab from the last entry box
        // reaches the buttons.
        for (Grid* g : p->findChildren<Grid*>()) {
            QWidget* last = p;
            for (QWidget* n = p->nextInFocusChain(); n != p && p->isAncestorOf(n); n = n->nextInFocusChain())
                if (n != g && !g->isAncestorOf(n)) last = n;
            if (last != g && last != p) QWidget::setTabOrder(last, g);
        }
    }
    stack_->setCurrentWidget(p);
    p->show();
    Refresh();
    // As a newly shown window does, the panel takes the keyboard: its first control in tab
    // order gets the focus unless its load already put the focus inside it.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !p->isAncestorOf(focus)) {
        for (QWidget* w = p->nextInFocusChain(); w && w != p; w = w->nextInFocusChain()) {
            if (p->isAncestorOf(w) && w->isVisibleTo(p) && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    if (top_->isVisible() && !QApplication::activeWindow() && !QApplication::activeModalWidget())
        top_->activateWindow();
    return p;
}

void WindowModel::Hide(WindowId id) {
    Panel* p = Loaded(id);
    if (!p) return;
    if (stack_->currentWidget() == p) stack_->setCurrentWidget(background_);
    Refresh();
}

void WindowModel::Unload(WindowId id) {
    Panel* p = Loaded(id);
    if (!p) return;
    loaded_.erase(id);
    disconnect(p, nullptr, this, nullptr);
    if (stack_->currentWidget() == p) stack_->setCurrentWidget(background_);
    stack_->removeWidget(p);
    p->hide();
    p->deleteLater();
    Refresh();
}

Panel* WindowModel::Loaded(WindowId id) const {
    auto it = loaded_.find(id);
    return it == loaded_.end() ? nullptr : it->second.data();
}

std::vector<WindowId> WindowModel::LoadedIds() const {
    std::vector<WindowId> ids;
    for (const auto& [id, p] : loaded_)
        if (p) ids.push_back(id);
    return ids;
}

Panel* WindowModel::Current() const {
    return qobject_cast<Panel*>(stack_->currentWidget());
}

std::optional<WindowId> WindowModel::CurrentId() const {
    const Panel* p = Current();
    if (!p) return std::nullopt;
    for (const auto& [id, loaded] : loaded_)
        if (loaded.data() == p) return id;
    return std::nullopt;
}

void WindowModel::RefreshSoon() {
    if (refreshDue_) return;
    refreshDue_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshDue_ = false;
        Refresh();
    });
}

void WindowModel::Refresh() {
    Panel* p = Current();
    QString title = p ? p->Caption() : QStringLiteral("Quorvane Win95");
    if (const auto id = CurrentId(); id && titleDetail) title += titleDetail(*id);
    if (top_->windowTitle() != title) top_->setWindowTitle(title);
}

}  // namespace qv
