#pragma once

#include "framework/user_interface.h"

#include <stdexcept>

namespace talvoro::bench {

/// Any message means that the run did not do its work.
class NobodyThere : public UserInterface {
    Answer show(const Message& message) override { throw std::runtime_error(message.text.toStdString()); }
    void showStatus(const QString&) override {}
    void showProgress(const QString&, std::int64_t, std::int64_t) override {}
    void endProgress() override {}
    void showNotice(const QString&) override {}
    void showTable(const Table&, const QString&) override {}
    void showText(const QString&, const QString&) override {}
};

} // namespace talvoro::bench
