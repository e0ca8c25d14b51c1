/*
 * Runs the main window, whose forms sit in frames on one surface. `m_frames` holds them from the
 * backmost to the active one, and `frontChanged` brings focus, enabled state and menu pads into
 * line after the order changes. A form goes through `start`, `present` and `release`; `exec` also
 * waits in an event loop of its own, and meanwhile only the front frame can be used. A filter on
 * the application sees events before the widgets do, which is how keys reach the active form and a
 * click brings its form to the front.
 */
#include "class/desk.h"

#include "class/a_form.h"
#include "class/frame.h"
#include "class/keys.h"
#include "class/look.h"
#include "class/window_state.h"

#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWindow>

namespace talvoro {

namespace {

/// Under which the main window's place is kept among the forms'.
const QString ownName = "talvoro";
constexpr QSize smallestScreen{800, 600};

} // namespace

Desk::Desk(Context& context) : m_context(context), m_surface(new QWidget), m_notices(new QPlainTextEdit)
{
    context.desk = this;
    m_surface->setObjectName("surface");
    setCentralWidget(m_surface);
    resize(smallestScreen);

    m_notices->setReadOnly(true);
    m_notices->setFocusPolicy(Qt::NoFocus);
    m_notices->setMaximumHeight(90);
    auto* dock = new QDockWidget("Üzenetek");
    dock->setFeatures(QDockWidget::DockWidgetClosable);
    dock->setWidget(m_notices);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
    dock->hide();

    qApp->installEventFilter(this);
}

Desk::~Desk()
{
    // Removed first, so that taking down the frames does not send events into a desk that is
    // itself being destroyed.
    qApp->removeEventFilter(this);
    // The forms' tables close while the context is still there.
    qDeleteAll(m_surface->findChildren<QFrame*>("frame", Qt::FindDirectChildrenOnly));
    // Cleared last, as the forms deleted above can still reach the desk through the context.
    m_context.desk = nullptr;
}

void Desk::setMenu(const std::vector<Bar>& pads)
{
    // A pad with a menu belongs to that menu and goes with it; a pad without one is deleted
    // itself.
    for (QAction* pad : std::exchange(m_mainPads, {}))
        delete (pad->menu() ? static_cast<QObject*>(pad->menu()) : pad);
    for (const Bar& pad : pads)
        m_mainPads.push_back(addBar(*menuBar(), pad, nullptr));
    // The forms' pads are placed relative to the main ones, so they are built anew.
    updatePads();
}

void Desk::showAsLeft()
{
    const WindowState state = rememberedState(m_context, ownName);
    // The native window has to exist before its frame margins can be asked for.
    create();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect room = screen()->availableGeometry().marginsRemoved(frame);
    QRect place(QPoint(), state.geometry.isValid() ? state.geometry.size() : smallestScreen);
    place.setSize(place.size().boundedTo(room.size()));
    // `right()` is the last column inside, hence the + 1: in a room from 0 to 1919 a window 800
    // wide starts at 1120 at most. The size was bounded first, so the upper limit given to `clamp`
    // is not below the lower one.
    if (state.geometry.isValid())
        place.moveTopLeft({std::clamp(state.geometry.left(), room.left(), room.right() + 1 - place.width()),
                           std::clamp(state.geometry.top(), room.top(), room.bottom() + 1 - place.height())});
    else
        place.moveCenter(room.center());
    // Set even if the window is then maximized, so that it has this place to return to. Without a
    // remembered state it starts maximized.
    setGeometry(place);
    state.maximized.value_or(true) ? showMaximized() : show();
}

void Desk::rememberPlace()
{
    remember(m_context, ownName, [this](WindowState& state) {
        state.geometry = normalGeometry();
        state.maximized = isMaximized();
    });
}

void Desk::setWallpaper(const QString& picture)
{
    m_surface->setStyleSheet(
        QString("#surface { background-image: url(\"%1\"); background-position: center }").arg(picture));
}

void Desk::addNotice(const QString& line)
{
    m_notices->appendPlainText(line);
    // The parent is the dock, which appears again with a new notice even if the user had closed
    // it.
    m_notices->parentWidget()->show();
}

// The pointer is let go only after `start` has returned, so a form whose start throws is still
// deleted.
void Desk::open(std::unique_ptr<a_form> form)
{
    start(*form);
    present(*form.release(), nullptr);
}

void Desk::exec(a_form& form)
{
    start(form);
    QEventLoop waiting;
    const QPointer<Frame> frame = present(form, &waiting);
    // The form may already have been released by its own `appeared`; waiting then would never end,
    // because the loop's `quit` came before its `exec`.
    if (frameOf(&form))
        waiting.exec();
    // The event loop also ends when the whole program is told to.
    release(form);
    // `release` does not delete a frame that has a waiting loop, so the caller's form can be taken
    // out before the frame goes.
    frame->giveFormBack();
    frame->deleteLater();
}

void Desk::start(a_form& form)
{
    form.start();
    form.m_started = true;
    form.refresh();
}

Frame* Desk::present(a_form& form, QEventLoop* waiting)
{
    auto* frame = new Frame(form, m_surface);
    // Set before the frame joins `m_frames`, since `frontChanged` finds out from it whether a
    // modal form is open.
    frame->waiting = waiting;
    frame->place(isRemembered(form) ? rememberedState(m_context, form.name()).geometry : QRect());
    frame->show();
    m_frames.push_back(frame);
    frontChanged();
    // A window that the system has left, such as a file dialog, may have taken the keyboard with it.
    if (isVisible() && !isActiveWindow())
        activateWindow();
    form.perform([&form] { form.appeared(); });
    return frame;
}

// Asked both on opening and on closing, so a place is saved only for a form that would get it
// back.
bool Desk::isRemembered(const a_form& form)
{
    return !form.name().isEmpty() && !form.m_sizesItself;
}

void Desk::release(a_form& form)
{
    Frame* frame = frameOf(&form);
    if (!frame)
        return;
    // Taken out first: a second call for the same form, even one made from `closing`, finds no
    // frame and returns.
    std::erase(m_frames, frame);
    m_context.attempt([&] {
        if (isRemembered(form))
            remember(m_context, form.name(),
                     [frame](WindowState& state) { state.geometry = frame->geometry(); });
        form.closing();
    });
    form.m_started = false;
    form.m_typedIn = nullptr;
    frame->hide();
    // A waited-for frame is left to `exec`. Any other is deleted later, because this call may come
    // from within the form's own event handling.
    if (frame->waiting)
        frame->waiting->quit();
    else
        frame->deleteLater();
    frontChanged();
}

void Desk::activate(a_form& form)
{
    Frame* frame = frameOf(&form);
    if (!frame || frame == m_frames.back() || hasModalForm())
        return;
    std::erase(m_frames, frame);
    m_frames.push_back(frame);
    frontChanged();
}

void Desk::releaseAll()
{
    // A copy, as `release` changes `m_frames`. Forms that are waited for or are performing an
    // action are left alone, since code further up the stack still uses them.
    std::vector<Frame*> idle = m_frames;
    std::erase_if(idle, [](const Frame* frame) { return frame->waiting || frame->form().m_performing > 0; });
    for (const Frame* frame : idle)
        release(frame->form());
    qDeleteAll(idle);
}

std::vector<a_form*> Desk::forms() const
{
    std::vector<a_form*> all;
    for (const Frame* frame : m_frames)
        all.push_back(&frame->form());
    return all;
}

a_form* Desk::activeForm() const
{
    return m_frames.empty() ? nullptr : &m_frames.back()->form();
}

a_form* Desk::is_form(const QString& name) const
{
    for (const Frame* frame : m_frames | std::views::reverse)
        if (frame->form().name().compare(name, Qt::CaseInsensitive) == 0)
            return &frame->form();
    return nullptr;
}

bool Desk::hasModalForm() const
{
    return std::ranges::any_of(m_frames, [](const Frame* frame) { return frame->waiting != nullptr; });
}

// `isAncestorOf` stops at the edge of a window, so a widget in a separate window opened from a
// form belongs to no frame.
Frame* Desk::frameOf(const QWidget* widget) const
{
    const auto found =
        std::ranges::find_if(m_frames, [widget](Frame* frame) { return frame->isAncestorOf(widget); });
    return found == m_frames.end() ? nullptr : *found;
}

void Desk::frontChanged()
{
    updatePads();
    if (m_frames.empty())
        return m_surface->setFocus();

    Frame* front = m_frames.back();
    const QPointer<QWidget> lastFocus = front->lastFocus;
    // While this is set, the filter does not record focus changes, which would overwrite the
    // frames' `lastFocus`. The surface holds the focus meanwhile, because Qt would pass it on from
    // a control that is being disabled.
    m_rearranging = true;
    m_surface->setFocus();
    for (Frame* frame : m_frames) {
        frame->setEnabled(frame == front || !hasModalForm());
        frame->setActive(frame == front);
    }
    m_rearranging = false;
    front->raise();

    a_form& form = front->form();
    if (lastFocus && front->isAncestorOf(lastFocus) && lastFocus->isEnabled() && !form.m_focusAsked)
        lastFocus->setFocus();
    else if (!form.m_focusAsked)
        form.focusFirst();
    // A form in the middle of an action is refreshed when that action ends.
    if (form.m_performing == 0)
        form.refresh();
}

void Desk::updatePads()
{
    // A pad's own action may be what closes its form, so the pad outlives this call.
    for (QAction* pad : std::exchange(m_formPads, {})) {
        menuBar()->removeAction(pad);
        pad->menu()->deleteLater();
    }
    // The active form is read only when a modal form is open, so there is one. Its own pad keeps
    // the bar usable.
    menuBar()->setEnabled(!hasModalForm() || !activeForm()->m_pad.bars.empty());
    for (QAction* pad : m_mainPads)
        pad->setEnabled(!hasModalForm());

    QStringList captions;
    // Going from the front, forms that share a caption get a single pad, that of the foremost. The
    // active form's pad, if it has one, is thus first in `m_formPads`, on which `routeKey` relies.
    for (const Frame* frame : m_frames | std::views::reverse) {
        a_form* form = &frame->form();
        if (form->m_pad.bars.empty() || captions.contains(form->m_pad.caption))
            continue;
        captions << form->m_pad.caption;
        m_formPads.push_back(addBar(*menuBar(), form->m_pad, form));
        m_formPads.back()->setEnabled(form == activeForm());
        // Inserting an action that the bar already has moves it. With main pads A, B, Z and form
        // pads F, G the bar reads A, B, F, G, Z.
        if (!m_mainPads.empty())
            menuBar()->insertAction(m_mainPads.back(), m_formPads.back());
    }
    fitPads();
}

void Desk::fitPads()
{
    // A pad that does not fit would go behind the bar's overflow mark, and the way out with it. The pads of the
    // forms behind the active one cannot be used now, so they make room first, the backmost first.
    for (QAction* pad : m_formPads)
        pad->setVisible(true);
    const int room = menuBar()->isVisible() ? menuBar()->width() : width();
    for (QAction* pad : m_formPads | std::views::reverse) {
        // Asked again after each pad that was hidden, so no more go than necessary. The active
        // form's pad is enabled and therefore stays.
        if (menuBar()->sizeHint().width() <= room)
            break;
        if (!pad->isEnabled())
            pad->setVisible(false);
    }
}

QAction* Desk::addBar(QWidget& menu, const Bar& bar, a_form* owner)
{
    auto* action = new QAction(bar.caption, &menu);
    action->setSeparator(bar.caption.isEmpty());
    if (!bar.bars.empty()) {
        auto* below = new QMenu(bar.caption, &menu);
        // A submenu brings its own action, which takes the place of the plain one made above.
        delete std::exchange(action, below->menuAction());
        for (const Bar& inner : bar.bars) {
            QAction* added = addBar(*below, inner, owner);
            // The conditions are asked each time the menu opens; the connection ends with the
            // action it sets.
            if (inner.enabled)
                connect(below, &QMenu::aboutToShow, added,
                        [added, is = inner.enabled] { added->setEnabled(is()); });
            if (inner.shown)
                connect(below, &QMenu::aboutToShow, added,
                        [added, is = inner.shown] { added->setVisible(is()); });
        }
    } else if (bar.action) {
        // Queued, so that the menu has closed before a modal window opens.
        const auto choose = [this, owner = QPointer(owner), isOwned = owner != nullptr, run = bar.action] {
            // The form may have gone before the queued call arrives. `isOwned` tells that case, in
            // which nothing runs, from an action of the main menu, which has no form.
            if (!isOwned)
                m_context.attempt([&] { return run(); });
            else if (owner && owner->finishTyping())
                owner->perform(run);
        };
        connect(action, &QAction::triggered, this, choose, Qt::QueuedConnection);
    }
    menu.addAction(action);
    return action;
}

bool Desk::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: return routeKey(widget, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (Frame* frame = m_rearranging ? nullptr : frameOf(widget))
            frame->lastFocus = widget;
        break;
    case QEvent::MouseButtonPress:
        // The press still goes on to the control, so one click both activates the form and acts in
        // it.
        if (Frame* frame = frameOf(widget))
            activate(frame->form());
        break;
    case QEvent::Resize:
        if (widget == m_surface)
            std::ranges::for_each(m_frames, &Frame::fit);
        if (widget == menuBar())
            fitPads();
        break;
    default: break;
    }
    return false;
}

bool Desk::routeKey(QWidget* receiver, QKeyEvent* event)
{
    a_form* form = activeForm();
    const QWidget* first = focusWidget() ? focusWidget() : this;
    // Qt offers an unused key to one parent after another, and the filter sees each attempt; only
    // the one at the focus widget is handled. Open popups and the menu bar keep their keys.
    if (!form || receiver != first || QApplication::activePopupWidget() || receiver == menuBar())
        return false;

    const QKeySequence key = keyOf(*event);
    // The active form's pad wins an access key that it shares with a pad of the main menu.
    const bool opensPad = !form->m_pad.bars.empty() && key == QKeySequence::mnemonic(form->m_pad.caption);
    // The menu bar would take the keyboard for a disabled pad too, and never give it back.
    const bool namesDisabledPad = std::ranges::any_of(menuBar()->actions(), [&](const QAction* pad) {
        return !pad->isEnabled() && key == QKeySequence::mnemonic(pad->text());
    });
    // Qt sends this before it looks for shortcuts. Accepting it makes the key arrive as an
    // ordinary key press, which is then handled below.
    if (event->type() == QEvent::ShortcutOverride) {
        const bool isOwn = opensPad || namesDisabledPad || form->buttonWithAccessKey(key) != nullptr;
        if (isOwn)
            event->accept();
        return isOwn;
    }
    if (opensPad) {
        menuBar()->setActiveAction(m_formPads.front());
        return true;
    }
    if (isKey(key, "Ctrl+Tab") || isKey(key, "Ctrl+F6")) {
        // The backmost form comes to the front, so repeated presses go round: A, B, C becomes B,
        // C, A and then C, A, B.
        activate(m_frames.front()->form());
        return true;
    }
    // The form has the first say; after that, the key of a disabled pad is swallowed.
    return form->handleKey(event) || namesDisabledPad;
}

void Desk::closeEvent(QCloseEvent* event)
{
    // A modal form has an event loop running further up the stack, so the window stays open until
    // that form is done.
    if (hasModalForm())
        return event->ignore();
    m_context.attempt([this] { rememberPlace(); });
    releaseAll();
}

} // namespace talvoro
