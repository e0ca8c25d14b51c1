/*
 * Sets up the application's whole appearance and draws its icons. `apply` runs once on an existing
 * QApplication and fills the style sheet template with the colours of look.h, which the palette
 * and the icons use too. An icon goes from its name to a drawing in a table, then to a painter
 * path, then to one pixmap for normal use and one for the disabled state.
 */
#include "class/look.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPainter>
#include <QPainterPath>
#include <QTranslator>

namespace talvoro::look {

namespace {

// Each @name is a colour that `apply` puts in by plain text replacement, so a new name needs an
// entry in its list as well. No name may be the beginning of another. Where focus thickens a
// button's border, the padding shrinks by as much, so that nothing jumps: 1 + 4 and 2 + 3 both
// make 5 pixels above the text, 1 + 10 and 2 + 9 both make 11 beside it.
constexpr auto styleSheet = R"(
#surface { background-color: @surface }
#frame { background: @window; border: 1px solid #8894a4 }
#titleBar { background: #8894a4 }
#titleBar[active="true"] { background: @accent }
#titleBar QLabel { color: white; font-weight: bold }
#titleBar QToolButton { border: 0; background: transparent }
#titleBar QToolButton:hover { background: @alert }
QLabel[heading="true"] { color: @accent; font-weight: bold }
QLineEdit, QPlainTextEdit { background: white; color: @text; border: 1px solid @line; border-radius: 3px }
QLineEdit { padding: 0 2px }
QLineEdit[readOnly="true"], QLineEdit:disabled { background: #eef1f4; border-color: #dde2e8 }
QLineEdit[readOnly="false"]:focus { background: #fffbe6; border: 2px solid @accent; padding: 0 1px }
QComboBox:focus { background-color: #ffe9a8; selection-background-color: @accent }
QPlainTextEdit:focus { border-color: @accent }
QCheckBox, QRadioButton { border: 1px solid transparent; border-radius: 3px; padding: 1px; outline: 0 }
QCheckBox:focus, QRadioButton:focus { background: @tint; border-color: @accent }
QPushButton { background: white; border: 1px solid #aab3bf; border-radius: 4px; padding: 4px 10px; min-width: 48px;
              outline: 0 }
QPushButton:hover, QPushButton:pressed { background: @tint }
QPushButton[primary="true"] { background: @accent; border-color: @accent; color: white }
QPushButton:focus, QPushButton[primary="true"]:focus { background: #ffe9a8; border: 2px solid #e8a317; color: @text;
                                                       padding: 3px 9px }
QPushButton:disabled { background: #eef1f4; border-color: #dde2e8; color: #98a2af }
QGroupBox { border: 1px solid @line; border-radius: 4px; margin-top: 7px; padding-top: 5px }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: @accent }
QMenuBar::item { padding: 4px 4px }
QMenuBar::item:selected { background: @tint }
)";

/// Line drawings on a 20 by 20 grid: "x y x y ..." is a line, "o x y r" a circle; ";" separates them.
constexpr std::pair<const char*, const char*> drawings[] = {
    {"first", "5 4 5 16; 15 4 9 10 15 16"},
    {"previous", "13 4 7 10 13 16"},
    {"next", "7 4 13 10 7 16"},
    {"last", "15 4 15 16; 5 4 11 10 5 16"},
    {"new", "10 3 10 17; 3 10 17 10"},
    {"duplicate", "7 7 17 7 17 17 7 17 7 7; 3 13 3 3 13 3"},
    {"modify", "3 17 4 13 14 3 17 6 7 16 3 17; 12 5 15 8"},
    {"delete", "3 5 17 5; 8 5 8 3 12 3 12 5; 5 5 6 17 14 17 15 5"},
    {"save", "3 11 8 16 17 5"},
    {"disk", "3 3 14 3 17 6 17 17 3 17 3 3; 7 3 7 7 12 7 12 3; 6 17 6 11 14 11 14 17"},
    {"star", "10 2 12 8 18 8 13 12 15 18 10 14 5 18 7 12 2 8 8 8 10 2"},
    {"undo", "7 3 3 7 7 11; 3 7 13 7 16 9 17 12 16 15 13 17 8 17"},
    {"search", "o 8 8 5; 12 12 17 17"},
    {"filter", "3 4 17 4 12 10 12 17 8 15 8 10 3 4"},
    {"order", "6 3 6 17; 3 14 6 17 9 14; 11 4 18 4; 11 8 16 8; 11 12 14 12"},
    {"grid", "3 4 17 4 17 16 3 16 3 4; 3 8 17 8; 3 12 17 12; 8 4 8 16"},
    {"print", "6 7 6 3 14 3 14 7; 6 14 3 14 3 7 17 7 17 14 14 14; 6 11 14 11 14 17 6 17 6 11"},
    {"query", "3 17 17 17; 5 14 5 10; 10 14 10 4; 15 14 15 7"},
    {"calculator", "4 2 16 2 16 18 4 18 4 2; 7 6 13 6; 7 11 8 11; 12 11 13 11; 7 15 8 15; 12 15 13 15"},
    {"clock", "o 10 10 8; 10 5 10 10 13 12"},
    {"close", "5 5 15 15; 15 5 5 15"},
    {"open", "2 16 2 4 8 4 10 6 16 6 16 9; 2 16 5 9 18 9 15 16 2 16"},
    {"position", "o 10 10 5; 10 2 10 7; 10 13 10 18; 2 10 7 10; 13 10 18 10"},
    {"help", "o 10 10 8; 8 7 10 6 12 7 12 9 10 10 10 11; 10 14 10 14.2"},
    {"up", "3 14 10 6 17 14"},
    {"down", "3 6 10 14 17 6"},
};

// Turns one drawing into a path: "o 8 8 5; 12 12 17 17" gives a circle of radius 5 round (8, 8)
// and a line from (12, 12) to (17, 17). Nothing checks the words, so a stroke must not be empty, a
// line needs an even count of numbers, and a circle needs three after its "o".
QPainterPath pathOf(const QString& drawing)
{
    QPainterPath path;
    for (const QString& stroke : drawing.split(u';')) {
        // A blank follows each semicolon; if empty parts were kept, the first word of a later
        // stroke would be empty and every index after it would be off by one.
        const QStringList words = stroke.split(u' ', Qt::SkipEmptyParts);
        const auto point = [&](int at) { return QPointF(words[at].toDouble(), words[at + 1].toDouble()); };
        if (words.front() == "o") {
            path.addEllipse(point(1), words[3].toDouble(), words[3].toDouble());
            continue;
        }
        path.moveTo(point(0));
        // The first pair has gone into `moveTo`, so the line goes on from word 2, a pair at a
        // time.
        for (int at = 2; at < words.size(); at += 2)
            path.lineTo(point(at));
    }
    return path;
}

// Strokes the path on a 60 by 60 pixmap, three pixels to each unit of the grid. The painter's
// scale applies to the pen too, so its 1.7 units come out about 5 pixels wide.
QPixmap picture(const QPainterPath& path, const QColor& colour)
{
    constexpr int scale = 3;
    QPixmap drawn(20 * scale, 20 * scale);
    // A new pixmap's contents are undefined until it is filled; the transparent ground lets the
    // button's own colour show through.
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.strokePath(path, QPen(colour, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return drawn;
}

} // namespace

void apply()
{
    // The sheet set further down doubles as the sign that the work is done, so a second call does
    // not install a second translator.
    if (!qApp->styleSheet().isEmpty())
        return;
    // The style comes before the palette, because a change of style may put the application's
    // palette back to its defaults.
    QApplication::setStyle("Fusion");
    QFont font("Liberation Sans");
    // A size in pixels keeps the text in proportion to measures such as `boxHeight`, whatever the
    // screen's resolution.
    font.setPixelSize(13);
    QApplication::setFont(font);

    QPalette palette(window, window);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, text);
        // `setColor` without a group sets the role for all groups, so the disabled colour has to
        // be set after it or it would be overwritten.
        palette.setColor(QPalette::Disabled, role, mutedText.lighter(125));
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(palette);

    QString sheet = styleSheet;
    // `name()` gives the "#rrggbb" form, so @accent becomes #1f5fa8. The inserted text has no @ in
    // it, so the order of the pairs does not matter.
    for (const auto& [name, colour] : {std::pair{"@surface", surface},
                                       {"@window", window},
                                       {"@accent", accent},
                                       {"@tint", accentTint},
                                       {"@alert", alert},
                                       {"@text", text},
                                       {"@line", line}})
        sheet.replace(name, colour.name());
    qApp->setStyleSheet(sheet);

    // Installing a translator does not hand over its ownership, so the application is made its
    // parent and keeps it alive. If the file cannot be loaded, Qt's own texts stay as they are.
    auto* hungarian = new QTranslator(qApp);
    if (hungarian->load("qtbase_hu", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(hungarian);
}

// A name that is not in the table gives a null icon without any error. The disabled picture is
// drawn in `line`, whatever colour the caller asks for.
QIcon icon(const QString& name, const QColor& colour)
{
    QIcon icon;
    for (const auto& [known, drawing] : drawings) {
        if (name == known) {
            icon.addPixmap(picture(pathOf(drawing), colour));
            icon.addPixmap(picture(pathOf(drawing), line), QIcon::Disabled);
        }
    }
    return icon;
}

// Measures a row of zeros, so a text of wide capitals may need more room than this gives. The
// result follows the font that the widget has at the time of the call.
int widthOf(const QWidget& widget, int characters)
{
    return widget.fontMetrics().horizontalAdvance(QString(characters, u'0'));
}

} // namespace talvoro::look
