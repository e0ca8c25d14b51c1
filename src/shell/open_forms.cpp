/*
 * Keeps unsaved records from being lost when the forms or the main window close: an event filter
 * on the desk sends its Close event through `closeForms`, and swallows the event if the user
 * declines.
 */
#include "shell/open_forms.h"

#include "class/a_formk.h"
#include "class/desk.h"

namespace talvoro {

namespace {

class QuitWatcher : public QObject {
public:
    explicit QuitWatcher(Context& context) : QObject(context.desk), m_context(context) {}

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The order matters: `closeForms` releases the forms, so it may run only for a Close event
        // with no modal form open.
        if (event->type() != QEvent::Close || m_context.desk->hasModalForm() || closeForms(m_context))
            return false;
        event->ignore();
        return true;
    }

    Context& m_context;
};

} // namespace

bool closeForms(Context& context)
{
    // Forms that are not a `RecordForm` give null here and never cause the question.
    const auto isEditing = [](const a_form* form) {
        const auto* records = dynamic_cast<const RecordForm*>(form);
        return records && records->isEditing();
    };
    if (std::ranges::any_of(context.desk->forms(), isEditing)
        && !context.confirm("Az egyik ablakban rögzítetlen adat van. Eldobjam?", Icon::QuestionDefaultNo))
        return false;
    context.desk->releaseAll();
    return true;
}

void askBeforeQuitting(Context& context)
{
    // The desk is the watcher's parent and deletes it.
    context.desk->installEventFilter(new QuitWatcher(context));
}

} // namespace talvoro
