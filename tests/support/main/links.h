#pragma once

#include <QString>

namespace talvoro::test {

/// The two ways in which a client folder brought in from another office leads to a file outside it.
enum class LinkKind {
    /// A symbolic link, written as the way from where it lies, as `ln -s ../../login.dbf` writes it.
    Symbolic,
    /// A second name of the same file.
    Hard,
};

inline constexpr LinkKind linkKinds[] = {LinkKind::Symbolic, LinkKind::Hard};

/// Makes `link` lead to `target`, which need not exist for a symbolic one. False when the system refuses.
[[nodiscard]] bool makeLink(LinkKind kind, const QString& target, const QString& link);
const char* nameOf(LinkKind kind);

/// What the program says of a link that it will not write, replace or copy through, to a file or a folder.
QString linkRefusal(LinkKind kind, const QString& link, const QString& target);

} // namespace talvoro::test
