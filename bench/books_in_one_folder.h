#pragma once

#include "comparison.h"

#include "class/screen.h"

#include <cstdio>

namespace talvoro::bench {

/// Nobody is there to close a message box: it is printed and taken as read.
struct Unattended : Screen {
    Answer show(const Message& message) override
    {
        std::printf("  %s\n", qPrintable(message.text));
        return Answer::Ok;
    }
};

/// The books of 2026 with the system's, the client's and the year's tables all in one folder beside the
/// program, so that one `Change` makes them all.
struct BooksInOneFolder {
    BooksInOneFolder()
    {
        context.rendszerpath = context.cegpath = context.torzspath = context.datapath = folder.path();
        context.cegevm = "2026";
    }

    const WorkFolder folder;
    Unattended screen;
    Context& context = screen.context;
};

} // namespace talvoro::bench
