// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// OpenDialog1, OpenDialog2 and the error box on Qt, and the drives libcdio finds.
#include "form_dialogs.h"

#include "error_text.h"

#include "scan/scan_input.h"
#include "scan/scan_outcome.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {
std::optional<QString> chosenFile(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}
} // namespace

void configureInputDialog(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails); // show the descriptions only
    dialog.setFileMode(QFileDialog::AnyFile);
    // Names on Linux are case-sensitive, and discs use upper case: match both.
    dialog.setNameFilters({
        "Image File (*.nrg, *.bin, *.cdi) (*.nrg *.bin *.cdi *.NRG *.BIN *.CDI)",
        "DAT File (*.dat) (*.dat *.DAT)",
        "Cue Sheet (*.cue, *.toc) (*.cue *.toc *.CUE *.TOC)",
        "All Files (*.*) (*)",
    });
}

void configureOutputDialog(QFileDialog& dialog, const QString& prefill) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::AnyFile); // the base usually does not exist yet
    dialog.setNameFilters({"Mpeg Files (*.mpg *.MPG)"});
    dialog.selectFile(prefill);
}

void configureReplaceQuestion(QMessageBox& box, const QString& path) {
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle("Replace File");
    box.setText(QString("%1 already exists.").arg(QFileInfo(path).fileName()));
    box.setInformativeText(QString("Replace it, and any other file this scan writes over, in %1?")
                               .arg(QFileInfo(path).absolutePath()));
    QPushButton* replace = box.addButton("Replace", QMessageBox::AcceptRole);
    replace->setObjectName("replace");
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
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
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    configureOutputDialog(dialog, prefill);
    return chosenFile(dialog);
}

// The save dialog asks before replacing an existing report.
std::optional<QString> QtFormDialogs::chooseReportFile(QWidget* parent, const QString& prefill) {
    QFileDialog dialog(parent, "Save Report");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({"Report (*.json)"});
    dialog.setDefaultSuffix("json");
    dialog.selectFile(prefill);
    return chosenFile(dialog);
}

bool QtFormDialogs::askReplace(QWidget* parent, const QString& path) {
    QMessageBox box(parent);
    configureReplaceQuestion(box, path);
    box.exec();
    return box.clickedButton() != nullptr && box.clickedButton()->objectName() == "replace";
}

void QtFormDialogs::openWithDesktop(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void QtFormDialogs::showFileError(QWidget* parent, const tarnwick::FileError& error) {
    QMessageBox box(QMessageBox::Critical, "File Error", tarnwick::kFileErrorMessage,
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    // An error that names no file (no input chosen) shows its reason alone; a sheet's, its line.
    box.setInformativeText(errorText(error));
    box.exec();
}

QStringList QtFormDialogs::drives() {
    QStringList found;
    for (const std::string& drive : tarnwick::cdDrives())
        found << QFile::decodeName(drive.c_str());
    return found;
}
