#pragma once

// What the «解题过程» window prints, read back as text: printed to a PDF and
// taken apart by pdftotext, blanks dropped, so that a test can look for words.

#include "app/stepsmodule.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

namespace kemvar::test {

// Empty where the PDF could not be written or read.
inline QString printedText(StepsWindow& window, const QString& pdftotext)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("steps.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        window.print(printer);
    }
    QProcess extract;
    extract.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    if (!extract.waitForFinished(30000) || extract.exitCode() != 0)
        return {};
    QString printed = QString::fromUtf8(extract.readAllStandardOutput());
    printed.remove(QRegularExpression(QStringLiteral("\\s")));
    return printed;
}

} // namespace kemvar::test
