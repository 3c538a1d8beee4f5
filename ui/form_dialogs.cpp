// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// OpenDialog1, OpenDialog2 and the error box on Qt, and the drives libcdio finds.
#include "form_dialogs.h"

#include "error_text.h"

#include "scan/scan_input.h"
#include "scan/scan_outcome.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {
// Names on Linux are case-sensitive, and discs use any case: *.[bB][iI][nN] for "bin".
QString anyCase(const QStringList& extensions) {
    // Each extension becomes one pattern where every character is a bracket of its lower and upper
    // case, so "bin" gives "*.[bB][iI][nN]". A character with no case, such as a digit, gives a
    // bracket of itself twice.
    QStringList patterns;
    for (const QString& extension : extensions) {
        QString pattern = "*.";
        for (const QChar c : extension)
            pattern += QString("[%1%2]").arg(c.toLower(), c.toUpper());
        patterns << pattern;
    }
    // The patterns are joined by spaces inside one pair of parentheses, which is the form Qt's
    // name filters read: {"cue", "toc"} gives "(*.[cC][uU][eE] *.[tT][oO][cC])".
    return "(" + patterns.join(' ') + ")";
}

// Qt's own wording where Qt has the language; ours where it has not (Vietnamese, Indonesian).
QString qtOrOwn(const char* context, const char* qtText, const QString& own) {
    // translate hands back its source text when no loaded translation has it, so an unchanged
    // result means Qt lacks the language and own is used. An English window, whose text equals the
    // source, also gets own.
    const QString qt = QCoreApplication::translate(context, qtText);
    return qt != QLatin1String(qtText) ? qt : own;
}

// The Accept label depends on the accept mode, so this must run after setAcceptMode. The input and
// output dialogs keep the open mode and so show Open.
void translateLabels(QFileDialog& dialog) {
    dialog.setLabelText(QFileDialog::LookIn,
                        qtOrOwn("QFileDialog", "Look in:", FormDialogs::tr("Look in:")));
    dialog.setLabelText(QFileDialog::FileName,
                        qtOrOwn("QFileDialog", "File &name:", FormDialogs::tr("File &name:")));
    dialog.setLabelText(QFileDialog::FileType, qtOrOwn("QFileDialog", "Files of type:",
                                                       FormDialogs::tr("Files of type:")));
    dialog.setLabelText(QFileDialog::Reject,
                        qtOrOwn("QFileDialog", "Cancel", FormDialogs::tr("Cancel")));
    dialog.setLabelText(QFileDialog::Accept,
                        dialog.acceptMode() == QFileDialog::AcceptSave
                            ? qtOrOwn("QFileDialog", "&Save", FormDialogs::tr("&Save"))
                            : qtOrOwn("QFileDialog", "&Open", FormDialogs::tr("&Open")));
}

std::optional<QString> chosenFile(QFileDialog& dialog) {
    // Cancelling, closing the dialog, or accepting with nothing selected all give nothing.
    // Otherwise only the first selected path is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}
} // namespace

void configureInputDialog(QFileDialog& dialog) {
    // This uses Qt's own widget dialog rather than the desktop's, so the filters and translated
    // labels set here are what the user sees.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails); // show the descriptions only
    // AnyFile also accepts a typed name that is not listed, so the path chosenFile returns need
    // not exist.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The designed choices in their order; the first, chosen at start, also shows the sheets
    // and images read since.
    dialog.setNameFilters({
        FormDialogs::tr("Image File (*.nrg, *.bin, *.cdi)") + " " +
            anyCase({"nrg", "bin", "cdi", "cue", "toc", "img"}),
        FormDialogs::tr("DAT File (*.dat)") + " " + anyCase({"dat"}),
        FormDialogs::tr("Cue Sheet (*.cue, *.toc)") + " " + anyCase({"cue", "toc"}),
        FormDialogs::tr("All Files (*.*)") + " (*)",
    });
    translateLabels(dialog);
}

void configureOutputDialog(QFileDialog& dialog, const QString& prefill) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::AnyFile); // the base usually does not exist yet
    // Only all-lower and all-upper case are matched here, not the mixed cases anyCase would give.
    dialog.setNameFilters({FormDialogs::tr("Mpeg Files") + " (*.mpg *.MPG)"});
    dialog.selectFile(prefill);
    translateLabels(dialog);
}

void configureReplaceQuestion(QMessageBox& box, const QString& path) {
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(FormDialogs::tr("Replace File"));
    // The text names the file alone, and the informative line names its folder, both taken from
    // path.
    box.setText(FormDialogs::tr("%1 already exists.").arg(QFileInfo(path).fileName()));
    box.setInformativeText(
        FormDialogs::tr("Replace it, and any other file this scan writes over, in %1?")
            .arg(QFileInfo(path).absolutePath()));
    // This object name is what askReplace checks to tell the button from Cancel.
    QPushButton* replace = box.addButton(FormDialogs::tr("&Replace"), QMessageBox::AcceptRole);
    replace->setObjectName("replace");
    // Cancel is both default and escape button, so Enter, Escape and closing the box all decline.
    // Its text is looked up in the QPlatformTheme context, where Qt translates its standard
    // buttons.
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    cancel->setText(qtOrOwn("QPlatformTheme", "Cancel", FormDialogs::tr("Cancel")));
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
}

std::optional<QString> QtFormDialogs::chooseInputFile(QWidget* parent, const QString& folder) {
    QFileDialog dialog(parent);
    configureInputDialog(dialog);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    return chosenFile(dialog);
}

std::optional<QString> QtFormDialogs::chooseOutputBase(QWidget* parent, const QString& folder,
                                                       const QString& prefill) {
    QFileDialog dialog(parent);
    // The folder is set before configureOutputDialog selects prefill in it.
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    configureOutputDialog(dialog, prefill);
    return chosenFile(dialog);
}

// The save dialog asks before replacing an existing report.
std::optional<QString> QtFormDialogs::chooseReportFile(QWidget* parent, const QString& prefill) {
    QFileDialog dialog(parent, FormDialogs::tr("Save Report"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({FormDialogs::tr("Report") + " (*.json)"});
    translateLabels(dialog);
    dialog.setDefaultSuffix("json");
    dialog.selectFile(prefill);
    return chosenFile(dialog);
}

bool QtFormDialogs::askReplace(QWidget* parent, const QString& path) {
    QMessageBox box(parent);
    configureReplaceQuestion(box, path);
    box.exec();
    // The clicked button is null-checked before its name is read, and any answer but Replace gives
    // false.
    return box.clickedButton() != nullptr && box.clickedButton()->objectName() == "replace";
}

void QtFormDialogs::openWithDesktop(const QString& path) {
    // openUrl reports false when no program takes the file or folder. Only then is the box shown,
    // parented to whichever window is active, which may be none.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    QMessageBox box(QApplication::activeWindow());
    configureNoPlayerMessage(box, path);
    box.exec();
}

void configureNoPlayerMessage(QMessageBox& box, const QString& path) {
    const QFileInfo info(path);
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(FormDialogs::tr("Open"));
    // A folder is named by its whole path and a file by its name only, and each gets its own
    // advice below.
    box.setText(info.isDir() ? FormDialogs::tr("No file manager could open %1.").arg(path)
                             : FormDialogs::tr("No program could open %1.").arg(info.fileName()));
    box.setInformativeText(
        info.isDir()
            ? FormDialogs::tr("Open the folder from the desktop's file manager.")
            : FormDialogs::tr("Install a video player, such as VLC or mpv, or open the file "
                              "from its folder with Open Folder."));
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(qtOrOwn("QPlatformTheme", "OK", FormDialogs::tr("OK")));
}

void QtFormDialogs::showFileError(QWidget* parent, const tarnwick::FileError& error) {
    // The designed box: its caption and message as in every host, in the user's language.
    QMessageBox box(QMessageBox::Critical, FormDialogs::tr("File Error"),
                    FormDialogs::tr("Can't perform File Operation"),
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    // Both buttons only close the box. exec's answer is never read, so OK and Cancel mean the
    // same.
    box.button(QMessageBox::Ok)->setText(qtOrOwn("QPlatformTheme", "OK", FormDialogs::tr("OK")));
    box.button(QMessageBox::Cancel)
        ->setText(qtOrOwn("QPlatformTheme", "Cancel", FormDialogs::tr("Cancel")));
    // An error that names no file (no input chosen) shows its reason alone; a sheet's, its line.
    box.setInformativeText(errorText(error));
    box.exec();
}

QStringList QtFormDialogs::drives() {
    QStringList found;
    // The drives are asked anew on each call, and each name libcdio gives is turned from the local
    // file-name encoding into a QString.
    for (const std::string& drive : tarnwick::cdDrives())
        found << QFile::decodeName(drive.c_str());
    return found;
}
