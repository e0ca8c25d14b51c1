#pragma once

#include <QAbstractScrollArea>

#include <functional>
#include <map>
#include <optional>

namespace talvoro {

/// The face of a `Grid`: it draws the texts that it is given and reports the mouse. It knows no table.
class GridView : public QAbstractScrollArea {
public:
    enum class Look { Text, Amount, Fixed, Tick };

    struct Head {
        QString text;
        int characters;
        Look look;
    };
    struct Line {
        QStringList cells; ///< a tick is "I" or "N"
        bool bold;
        QColor tint; ///< invalid: the usual background
    };
    struct Content {
        std::vector<Head> heads;
        std::vector<Line> lines;
        std::optional<int> currentLine;
        std::optional<int> markedColumn;
    };
    static constexpr int headerLine = -1;

    /// The parent is what has the focus.
    explicit GridView(QWidget* parent);

    std::function<void(int line, int column)> clicked;
    std::function<void()> doubleClicked;
    std::function<void(int lines)> wheeled;
    std::function<void()> resized;

    int wantedLines = 10;
    std::map<int, int> draggedWidths;

    void display(Content content);
    const Content& content() const { return m_content; }
    /// How many whole lines there is room for.
    int capacity() const;
    /// In the viewport.
    QRect cellRect(int line, int column) const;
    /// Whether the cell shows its text ending in an ellipsis.
    bool isCutShort(int line, int column) const;
    void scrollTo(int column);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int lineHeight() const;
    int heightFor(int lines) const;
    int widthFor(int column, int characters) const;
    QRect textRoom(int line, int column) const;
    /// What the widest text of the column on the screen needs.
    int shownWidth(int column) const;
    void layOutColumns();
    std::optional<int> edgeAt(QPoint point) const;
    std::optional<std::pair<int, int>> cellAt(QPoint point) const;
    void paintHeader(QPainter& painter) const;
    void paintLine(QPainter& painter, int line) const;
    void paintText(QPainter& painter, int line, int column, const QString& text) const;

    Content m_content;
    std::vector<int> m_edges{0}; ///< of the columns, from the left
    std::optional<int> m_dragged;
    int m_wheelAngle = 0;
};

} // namespace talvoro
