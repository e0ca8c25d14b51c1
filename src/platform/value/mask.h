#pragma once

#include "platform/value/value.h"

namespace talvoro {

/// An entry and display mask of the dictionary.
///
/// For text: "9" a digit, "!" any character in upper case, "X" any character, "A" a letter, "N" a letter or a
/// digit; every other character stands for itself ("99999999-9-99"). "@!" makes the whole text upper case.
/// For numbers: "999,999.99", where "," asks for groups of three and the 9s count the digits. "#" is a "9" that
/// takes a sign too.
class Mask {
public:
    Mask() = default;
    Mask(QString pattern) : m_pattern(std::move(pattern)) {}
    Mask(const char* pattern) : m_pattern(pattern) {}

    const QString& pattern() const { return m_pattern; }
    bool isEmpty() const { return m_pattern.isEmpty(); }

    /// How many characters a value takes on the screen; 0 when the mask does not say.
    int width() const;
    int wholeDigits() const;
    int decimals() const;
    bool groupsDigits() const;
    /// Whether it leaves the characters free, as a name or a note, rather than fixing a code, a number or a
    /// date place by place, or asking for a code in capitals.
    bool takesFreeText() const;

    /// The value as the user sees it; groups of three stand apart by a blank, and the decimals behind a comma.
    /// A value that is wider than the mask, or has more decimals, is shown in full.
    QString format(const Value& value) const;

    /// What typed text becomes under a text mask: upper-cased, with the fixed characters put in. Nothing when
    /// it is too long or holds a character that its place does not take.
    std::optional<QString> conform(QStringView typed) const;

    /// What a text typed under the mask keeps without the mask's fixed characters: "12345676-6920-113-01" under
    /// "99999999-9999-999-99" keeps the seventeen digits. For a field that is shorter than the usual written
    /// form of what it holds, the form is typed and shown, and the places alone are stored.
    QString withoutFixed(QStringView typed) const;

    /// What a code typed or pasted as it is written leaves for a mask of digits and fixed characters: the
    /// blanks that group it ("123 456 789" for a TAJ) are none of its places, nor, under a mask of digits
    /// alone, the hyphens ("123-456-789"). Under a mask with a place that takes a blank the text stays as it
    /// is.
    QString ungrouped(QStringView typed) const;

private:
    QString m_pattern;
};

} // namespace talvoro
