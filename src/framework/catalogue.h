#pragma once

#include "platform/table/table.h"

#include <any>
#include <map>

namespace talvoro {

class Context;

/// An argument or a result of a catalogue entry: a plain value, or any object that caller and entry agree on.
class Argument {
public:
    Argument() = default;
    template <typename T>
    requires(!std::same_as<T, Argument>) Argument(T given)
    {
        if constexpr (std::convertible_to<T, Value>)
            m_value = std::move(given);
        else if constexpr (std::derived_from<T, Table>)
            m_object = Table(std::move(given));
        else
            m_object = std::move(given);
    }

    bool isGiven() const { return !m_value.isNull() || m_object.has_value(); }

    // The menu and the repair console pass text, so each of these also reads its type from a text.
    QString text(const QString& otherwise = {}) const { return m_value.isNull() ? otherwise : m_value.text(); }
    int integer(int otherwise = 0) const { return m_value.isNull() ? otherwise : m_value.number().toInt(); }
    Money money() const { return m_value.number(); }
    Date date(Date otherwise = {}) const { return m_value.isNull() ? otherwise : m_value.date(); }
    bool logical() const;

    /// The object, when it is of this type.
    template <typename T>
    const T* get() const
    {
        return std::any_cast<T>(&m_object);
    }

private:
    Value m_value;
    std::any m_object;
};

class Arguments {
public:
    Arguments() = default;
    Arguments(std::initializer_list<Argument> given) : m_given(given) {}
    explicit Arguments(const QStringList& texts) : m_given(texts.begin(), texts.end()) {}

    int size() const { return static_cast<int>(m_given.size()); }
    /// One that was not given is there too, and says so.
    const Argument& operator[](int index) const;

    /// An object without which the entry cannot work, as when it is started from the repair console: a
    /// `Failure`.
    template <typename T>
    const T& required(int index) const
    {
        if (const T* object = (*this)[index].get<T>())
            return *object;
        refuse();
    }

private:
    [[noreturn]] static void refuse();

    std::vector<Argument> m_given;
};

/// Every form and program by its name. The menu, the repair console and the subsystems reach each other through
/// it, so no subsystem includes another's forms.
class Catalogue {
public:
    using Entry = std::function<Argument(Context&, const Arguments&)>;
    using Hook = std::function<void(Context&)>;
    using InstallStep = std::function<void(Context&, const QString& dataFolder)>;

    /// The moments at which a subsystem can do its own part.
    enum class Event {
        ClientCreated, ///< the new client and its first year are the current ones
        YearChosen,    ///< after the structure check
        Reindex,       ///< "Indexelés": pack and trim; a `Failure` stops the run
    };

    /// `program` takes the context, and the arguments if it wants them; what it returns is the result.
    template <typename Program>
    void add(const QString& name, Program program)
    {
        addEntry(name, [program](Context& context, const Arguments& arguments) -> Argument {
            const auto call = [&] {
                if constexpr (std::invocable<Program, Context&, const Arguments&>)
                    return program(context, arguments);
                else
                    return program(context);
            };
            if constexpr (std::is_void_v<decltype(call())>)
                return call(), Argument();
            else
                return call();
        });
    }

    /// Names match without regard to case.
    const Entry* find(const QString& name) const;
    QStringList names() const;

    void on(Event event, Hook hook) { m_hooks[event].push_back(std::move(hook)); }
    /// Runs the event's hooks in the order in which they were added.
    void announce(Event event, Context& context) const;

    /// A subsystem's own part of the installation, for files that are neither tables nor layouts. No client is
    /// current while it runs.
    void onInstall(InstallStep step) { m_installSteps.push_back(std::move(step)); }
    const std::vector<InstallStep>& installSteps() const { return m_installSteps; }

private:
    void addEntry(const QString& name, Entry entry);

    std::map<QString, Entry> m_entries;
    std::map<Event, std::vector<Hook>> m_hooks;
    std::vector<InstallStep> m_installSteps;
};

} // namespace talvoro
