/*
 * Shows the guide's Markdown chapters in a text browser, opened at the chapter that fits the
 * topic. The chapter list and the browser steer each other: a choice in the list loads the file,
 * and a followed link reports the new source back, which updates the list.
 */
#include "class/a_form.h"
#include "platform/desktop/path.h"
#include "shell/entries.h"
#include "shell/rules/installation.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>

namespace talvoro {

namespace {

constexpr const char* contentsFile = "README.md";

/// The chapter that has the topic as its file name or as one of its headings; else the contents.
QString chapterOf(const QString& folder, const QString& topic)
{
    // The topic is escaped to match literally, and the whole heading must match apart from case:
    // "Napló" finds "## napló" but not "## Napló zárása".
    const QRegularExpression heading("^#+ +" + QRegularExpression::escape(topic) + R"(\s*$)",
                                     QRegularExpression::MultilineOption
                                         | QRegularExpression::CaseInsensitiveOption);
    // The first file that fits wins, be it by name or by heading, so an earlier chapter with such
    // a heading goes before a later one named after the topic.
    for (const QString& name : filesIn(folder, "*.md"))
        if (baseNameOf(name) == topic || readTextFile(joinPath(folder, name)).contains(heading))
            return name;
    return contentsFile;
}

class GuideView : public QTextBrowser {
public:
    GuideView()
    {
        document()->setDocumentMargin(14);
        setTabChangesFocus(true);
    }

    QSize sizeHint() const override { return {700, 400}; }

    void scrollToHeading(const QString& heading)
    {
        // Stops at the first matching heading; if there is none, the view stays where it is.
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
            if (block.blockFormat().headingLevel() > 0
                && block.text().compare(heading, Qt::CaseInsensitive) == 0)
                return verticalScrollBar()->setValue(
                    qRound(document()->documentLayout()->blockBoundingRect(block).top()));
    }
};

class HelpForm : public a_form {
public:
    HelpForm(Context& context, const Arguments& arguments)
        : a_form(context, "Súgó"), m_topic(arguments[0].text())
    {
        // The contents file must exist, because chapterOf falls back on it when no chapter fits.
        if (!fileExists(joinPath(m_folder, contentsFile)))
            throw Failure("Nincs meg a súgó: " + m_folder);
        m_view = new GuideView;
        for (const QString& name : filesIn(m_folder, "*.md"))
            m_chapters.push_back({titleOf(name), name});
        // Runs before the connection below is made, so loading the first chapter does not call
        // refresh on a half-built form.
        showChapter(chapterOf(m_folder, m_topic));
        connect(m_view, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
            m_chapter = url.fileName();
            refresh();
        });

        // Links need the mouse; the list reaches every chapter from the keyboard.
        Box& chapters = a_combo(m_chapter, m_chapters).caption("Fejezet:").width(45);
        chapters.onChange([this] { showChapter(m_chapter); });
        Down{Across{chapters, stretch}, m_view, Across{stretch, a_btn_cancel("&Kilép")}}.attachTo(this);
    }

private:
    // Scrolling waits until the form is shown, since the height at which a heading lies depends on
    // the width the text is laid out in.
    void appeared() override { m_view->scrollToHeading(m_topic); }

    QString titleOf(const QString& name) const
    {
        // The first line serves as the title, without its marks: "# Napló" becomes "Napló".
        return readTextFile(joinPath(m_folder, name)).section(u'\n', 0, 0).remove(u'#').trimmed();
    }

    void showChapter(const QString& name)
    {
        // Set here as well, so that the list has the right chapter even before the connection
        // exists.
        m_chapter = name;
        m_view->setSource(QUrl::fromLocalFile(joinPath(m_folder, name)));
    }

    const QString m_folder = guideFolder(context);
    const QString m_topic;
    QString m_chapter;
    std::vector<Choice> m_chapters;
    GuideView* m_view;
};

} // namespace

void addHelp(Catalogue& catalogue)
{
    addForm<HelpForm>(catalogue, "help");
}

} // namespace talvoro
