#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace talvoro {

/// What a button, a key or leaving a box does. It may return nothing, or false to refuse.
class Action {
public:
    Action() = default;
    template <std::invocable Work>
    requires(!std::same_as<Work, Action>) Action(Work work)
    {
        if constexpr (std::same_as<std::invoke_result_t<Work&>, bool>)
            m_work = std::move(work);
        else
            m_work = [work]() mutable { return static_cast<void>(work()), true; };
    }

    explicit operator bool() const { return m_work != nullptr; }
    bool operator()() const { return !m_work || m_work(); }

private:
    std::function<bool()> m_work;
};

/// Asked again at every refresh.
using Condition = std::function<bool()>;

/// A bar of a menu. With bars of its own it is a pad or a sub-menu; without a caption, a separator.
struct Bar {
    QString caption; ///< "&" marks the access key
    Action action;
    std::vector<Bar> bars;
    Condition enabled;
    Condition shown; ///< asked, like `enabled`, each time the menu above opens; none is always shown
};

} // namespace talvoro
