/*
 * Decides what a text box keeps after an edit, by passing the text through the code page first and
 * then through the box's own `conform`. `takeTyped` tries the whole text; when `conform` refuses
 * it, the pasted part is worked out and its longest acceptable beginning is searched for.
 * `takeTypedLines` stops after the code page, and `fittedToField` applies a mask and a width. No
 * state is kept between calls: in a `TypedText`, an empty `text` leaves the box as it was.
 */
#include "class/typed_text.h"

#include "platform/value/text.h"

namespace talvoro {

namespace {

QString refusalOf(const QStringList& lacking)
{
    return (lacking.size() == 1 ? "Ezt a karaktert nem lehet tárolni: "
                                : "Ezeket a karaktereket nem lehet tárolni: ")
           + namedCharacters(lacking) + ". A mező szövege nem változott.";
}

} // namespace

TypedText takeTyped(const QString& before, const QString& after, int room,
                    const std::function<std::optional<QString>(const QString&)>& conform)
{
    const CodePageText held = inCodePage(after);
    if (!held.lacking.isEmpty())
        return {std::nullopt, refusalOf(held.lacking)};
    // A capital that the code page lacks, as that of "µ", refuses what the mask made.
    const auto refusedCapitals = [](const QString& conformed) { return inCodePage(conformed).lacking; };
    if (const std::optional<QString> conformed = conform(held.text)) {
        if (const QStringList lacking = refusedCapitals(*conformed); !lacking.isEmpty())
            return {std::nullopt, refusalOf(lacking)};
        return {conformed};
    }

    // What was inserted, between the part before it and the part after it that stayed.
    const auto [ownEnd, _] = std::ranges::mismatch(before, after);
    const qsizetype kept = ownEnd - before.begin();
    // `kept` is taken off both sizes so that the two kept parts cannot overlap. When "aa" becomes
    // "aaa", `kept` is 2, nothing of `before` is left for the tail, and the paste is "a".
    qsizetype keptAfter = 0;
    while (keptAfter < before.size() - kept && keptAfter < after.size() - kept
           && before[before.size() - 1 - keptAfter] == after[after.size() - 1 - keptAfter])
        ++keptAfter;
    const QString head = inCodePage(QStringView(before).first(kept)).text;
    const QString tail = inCodePage(QStringView(before).last(keptAfter)).text;
    const QString pasted = inCodePage(QStringView(after).sliced(kept, after.size() - kept - keptAfter)).text;
    // A single character, a box without a limit and a change that is short enough end here without
    // a message, since cutting a paste would not help them.
    if (pasted.size() <= 1 || room <= 0 || head.size() + pasted.size() + tail.size() <= room)
        return {};

    // The longest beginning of the paste that the box takes.
    qsizetype least = 0;
    // With a room of 10, a head of 3, a tail of 2 and a paste of 8, `most` is 5. It stays below
    // the full length because the whole text has just been refused.
    qsizetype most =
        std::min<qsizetype>(pasted.size() - 1, std::max<qsizetype>(room - head.size() - tail.size(), 0));
    std::optional<QString> taken = conform(head + tail);
    while (least < most) {
        // Rounded up so that the search ends: with `least` 4 and `most` 5 it tries 5, while
        // rounding down would try 4 again and again.
        const qsizetype middle = (least + most + 1) / 2;
        if (const std::optional<QString> conformed = conform(head + pasted.first(middle) + tail)) {
            least = middle;
            taken = conformed;
        } else {
            most = middle - 1;
        }
    }
    if (const QStringList lacking = taken ? refusedCapitals(*taken) : QStringList(); !lacking.isEmpty())
        return {std::nullopt, refusalOf(lacking)};
    if (least == 0 || !taken)
        return {std::nullopt, "A mezőbe legfeljebb " + QString::number(room)
                                  + " karakter fér: a beillesztett szövegből nem fért el semmi."};
    return {taken, "A mezőbe legfeljebb " + QString::number(room) + " karakter fér: a beillesztett szövegből "
                       + QString::number(pasted.size() - least) + " karakter lemaradt."};
}

std::optional<QString> fittedToField(const Mask& mask, int width, const QString& text, bool placesOnly)
{
    const QString blanks = text.mid(trimmedRight(text).size());
    const std::optional<QString> conformed = mask.conform(text);
    if (!conformed)
        return std::nullopt;
    // The width is measured on what the field stores, but the text returned below still has the
    // mask's fixed characters.
    const QString kept = placesOnly ? mask.withoutFixed(*conformed) : *conformed;
    if (width > 0 && kept.size() + blanks.size() > width)
        return std::nullopt;
    return *conformed + blanks;
}

QString noRoomFor(int characters)
{
    return QString("Ez a mező legfeljebb %1 karaktert tart!").arg(characters);
}

TypedText takeTypedLines(const QString& after)
{
    const CodePageText held = inCodePage(after, TextLines::Many);
    if (!held.lacking.isEmpty())
        return {std::nullopt, refusalOf(held.lacking)};
    return {held.text};
}

} // namespace talvoro
