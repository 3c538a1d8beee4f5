// OpenDialog1, OpenDialog2 and the error box on Qt, and the drives libcdio finds.
#include "form_dialogs.h"

#include "scan/scan_input.h"
#include "scan/scan_outcome.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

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

std::optional<QString> QtFormDialogs::chooseInputFile(QWidget* parent) {
    QFileDialog dialog(parent);
    configureInputDialog(dialog);
    return chosenFile(dialog);
}

std::optional<QString> QtFormDialogs::chooseOutputBase(QWidget* parent, const QString& prefill) {
    QFileDialog dialog(parent);
    configureOutputDialog(dialog, prefill);
    return chosenFile(dialog);
}

void QtFormDialogs::showFileError(QWidget* parent, const tarnwick::FileError& error) {
    QMessageBox box(QMessageBox::Critical, "File Error", tarnwick::kFileErrorMessage,
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    const QString reason = QString::fromLocal8Bit(error.reason());
    // An error that names no file (no input chosen) shows its reason alone; a sheet's, its line.
    box.setInformativeText(
        error.path().empty() ? reason : QFile::decodeName(error.place().c_str()) + ": " + reason);
    box.exec();
}

QStringList QtFormDialogs::drives() {
    QStringList found;
    for (const std::string& drive : tarnwick::cdDrives())
        found << QFile::decodeName(drive.c_str());
    return found;
}
