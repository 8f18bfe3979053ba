#pragma once

#include "reports/Report.h"

#include <QDialog>

#include <functional>

class QPrintPreviewWidget;
class QPrinter;
class QWidget;

// Where prepared reports go: the default printer without a dialog; where no printer is
// installed, a PDF file the user names in a save dialog, then opened by the desktop shell.
// A test replaces both with a handler that receives the prepared report.
namespace Printing {

void print(QWidget *parent, const report::Prepared &report);
// The modal preview with print, zoom, full screen and close.
void preview(QWidget *parent, const report::Prepared &report);

enum class Action { Print, Preview };
using Handler = std::function<void(Action action, const report::Prepared &report)>;
void setHandlerForTesting(Handler handler);

// The modal preview: the pages at 100 %, a toolbar with print, zoom, full screen and close.
class PreviewWindow : public QDialog
{
public:
    PreviewWindow(QWidget *parent, const report::Prepared &report, QPrinter &device);
    QPrintPreviewWidget *preview;

private:
    const report::Prepared &m_report;
};

} // namespace Printing
