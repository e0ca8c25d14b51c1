#pragma once

#include <functional>
#include <memory>

namespace talvoro::test {

/// Runs the program's event loop on a stack of its own, in turns with the test.
///
/// A modal form waits in a nested event loop, in the middle of the action that opened it. Here that stack is
/// left standing whenever the program falls idle, in whichever loop, so the test reads on as plain lines.
class ProgramSide {
public:
    ProgramSide();
    /// Every nested loop must have ended.
    ~ProgramSide();

    /// Hands the work to the innermost event loop, and returns when the program waits for the user again: the
    /// work may have ended by then, or stand in a modal form.
    void run(std::function<void()> work);

private:
    struct Stacks;
    std::unique_ptr<Stacks> m_stacks;
};

} // namespace talvoro::test
