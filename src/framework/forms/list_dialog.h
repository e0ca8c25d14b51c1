/*
 * Sends a finished text list to a printer port or the screen, or leaves it as it is.
 */
#pragma once

#include "framework/forms/print_choice.h"
#include "framework/text_list.h"

namespace talvoro {

/// Prints or shows a finished text list.
class ListDialog : public a_form {
public:
    enum class Variant { outputdos, lista_out };

    ListDialog(Context& context, Variant variant, const Arguments& arguments);

private:
    // Counts from 1 in step with the order of the options that the constructor lists.
    enum Target { ToPrinter = 1, ToScreen, LeftInFile };

    void send();

    QString m_path;
    int m_target;
    bool m_hidesCodes = true;
    PrintChoice m_choice;
};

void viewList(Context& context, const QString& path, ControlCodes codes = ControlCodes::Removed);

} // namespace talvoro
