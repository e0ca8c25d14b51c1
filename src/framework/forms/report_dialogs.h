#pragma once

#include "framework/forms/print_choice.h"
#include "framework/output.h"

namespace talvoro {

/// What the two dialogs of an `OutputRequest` have in common: they differ in how they ask for its kind and its
/// destination.
class RequestDialog : public a_form {
protected:
    RequestDialog(Context& context, const QString& caption, const Arguments& arguments, LayoutSearch search);

    virtual OutputKind kind() const = 0;
    virtual Destination destination() const = 0;

    /// The printer's, the range's and the file's boxes, each enabled while it counts.
    Item settings();
    void send();

    const OutputRequest request;

private:
    QString extension() const;
    QString proposedFile() const;
    QString workingFile() const;
    void followKind();
    void browseForFile();

    SharedReport report();
    void showOnScreen();
    void sendToPrinter();
    void sendToFile();
    void write(const QString& path);

    LayoutSearch m_search;
    PrintChoice m_choice;
    QString m_file;
    QString m_extension;
};

/// `outputbox2`
class OutputDialog : public RequestDialog {
public:
    OutputDialog(Context& context, const Arguments& arguments);

private:
    OutputKind kind() const override { return OutputKind(m_kind); }
    Destination destination() const override { return Destination(m_destination); }
    bool offers(Destination destination) const;

    int m_kind = int(request.kind);
    int m_destination = int(request.destination);
    bool m_closesAfterwards = true;
};

/// `report_out`
class ReportDialog : public RequestDialog {
public:
    ReportDialog(Context& context, const Arguments& arguments);

private:
    enum Target { ToPrinter = 1, ToScreen, ToPdf, ToDocument };

    OutputKind kind() const override;
    Destination destination() const override;

    int m_target = ToScreen;
};

} // namespace talvoro
