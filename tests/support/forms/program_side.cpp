/*
 * Lets a test and a Qt event loop take turns on one thread, each on its own stack. `run` queues
 * the work and switches to the program; the dispatcher's `aboutToBlock` signal reaches `fallIdle`,
 * which switches back once the loop has run out of things to do. The program's frames stay as they
 * were, so a nested loop simply goes on at the next `run`.
 */
#include "support/forms/program_side.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>

#include <gtest/gtest.h>
#include <sanitizer/common_interface_defs.h>
#include <ucontext.h>

namespace talvoro::test {

namespace {

constexpr std::size_t stackSize = 8 << 20;
/// A layout request, a deferred deletion and a timer of no delay each take a round of the loop.
constexpr int roundsToSettle = 4;

struct Stack {
    ucontext_t registers{};
    const void* bottom = nullptr;
    std::size_t size = 0;
    void* sanitizerState = nullptr;
};

// The address sanitizer must be told when the stack changes under it.
#ifdef __SANITIZE_ADDRESS__
void announceLeaving(Stack* from, const Stack& to)
{
    // A null `from` says that the stack being left will not be resumed, so the sanitizer may drop
    // its state.
    __sanitizer_start_switch_fiber(from ? &from->sanitizerState : nullptr, to.bottom, to.size);
}

void announceArrival(const Stack& at, Stack& from)
{
    __sanitizer_finish_switch_fiber(at.sanitizerState, &from.bottom, &from.size);
}
#else
void announceLeaving(Stack*, const Stack&) {}
void announceArrival(const Stack&, Stack&) {}
#endif

void switchStacks(Stack& from, Stack& to)
{
    announceLeaving(&from, to);
    swapcontext(&from.registers, &to.registers);
    announceArrival(from, to);
}

} // namespace

struct ProgramSide::Stacks {
    // Stands before `program`, whose initializer reads this address.
    std::unique_ptr<char[]> memory = std::make_unique_for_overwrite<char[]>(stackSize);
    Stack test;
    Stack program{.bottom = memory.get(), .size = stackSize};
    QEventLoop loop;
    bool isProgramsTurn = false;
    int idleRounds = 0;

    /// `makecontext` passes only `int`s.
    static void enter(unsigned high, unsigned low)
    {
        Stacks& stacks = *reinterpret_cast<Stacks*>(std::uintptr_t{high} << 32 | low);
        announceArrival(stacks.program, stacks.test);
        stacks.loop.exec();
        announceLeaving(nullptr, stacks.test);
    }

    void fallIdle()
    {
        if (!isProgramsTurn)
            return;
        // The first four idle rounds only wake the loop again; the fifth hands over to the test.
        if (++idleRounds > roundsToSettle)
            switchStacks(program, test);
        // Also reached when the test switches back here: without it the dispatcher could go on to
        // block.
        QAbstractEventDispatcher::instance()->wakeUp();
    }
};

ProgramSide::ProgramSide() : m_stacks(std::make_unique<Stacks>())
{
    ucontext_t& registers = m_stacks->program.registers;
    getcontext(&registers);
    registers.uc_stack = {.ss_sp = m_stacks->memory.get(), .ss_size = stackSize};
    registers.uc_link = &m_stacks->test.registers;
    const auto address = reinterpret_cast<std::uintptr_t>(m_stacks.get());
    makecontext(&registers, reinterpret_cast<void (*)()>(&Stacks::enter), 2, unsigned(address >> 32),
                unsigned(address));
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &m_stacks->loop, [this] { m_stacks->fallIdle(); });
}

ProgramSide::~ProgramSide()
{
    // Quitting lets `enter` return, and `uc_link` then resumes the test inside its last
    // `swapcontext`, so `run` returns as usual.
    run([this] { m_stacks->loop.quit(); });
}

void ProgramSide::run(std::function<void()> work)
{
    const auto guarded = [stacks = m_stacks.get(), work = std::move(work)] {
        stacks->idleRounds = 0;
        try {
            work();
        } catch (const std::exception& fault) {
            ADD_FAILURE() << "The program threw: " << fault.what();
        }
    };
    // Queued, so that whichever loop is running on the program's stack delivers it.
    QMetaObject::invokeMethod(&m_stacks->loop, guarded, Qt::QueuedConnection);
    m_stacks->idleRounds = 0;
    // Must be set before the switch, or `fallIdle` would return at once and never give the turn
    // back.
    m_stacks->isProgramsTurn = true;
    switchStacks(m_stacks->test, m_stacks->program);
    m_stacks->isProgramsTurn = false;
}

} // namespace talvoro::test
