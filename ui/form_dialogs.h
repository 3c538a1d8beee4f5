// The dialogs, the error box and the CD drives the window offers, behind one seam so tests can
// answer them.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QFileDialog;
class QWidget;

namespace tarnwick {
class FileError;
}

class FormDialogs {
  public:
    virtual ~FormDialogs() = default;
    // The input image the user picked, or nothing when cancelled.
    virtual std::optional<QString> chooseInputFile(QWidget* parent) = 0;
    // The output base the user picked (it need not exist), or nothing when cancelled.
    virtual std::optional<QString> chooseOutputBase(QWidget* parent, const QString& prefill) = 0;
    // The modal "File Error" box.
    virtual void showFileError(QWidget* parent, const tarnwick::FileError& error) = 0;
    // The CD drives to offer as inputs, asked each time they are offered: drives come and go.
    virtual QStringList drives() = 0;
};

// Qt's own dialogs, the same on every desktop.
class QtFormDialogs : public FormDialogs {
  public:
    std::optional<QString> chooseInputFile(QWidget* parent) override;
    std::optional<QString> chooseOutputBase(QWidget* parent, const QString& prefill) override;
    void showFileError(QWidget* parent, const tarnwick::FileError& error) override;
    QStringList drives() override; // as libcdio finds them
};

// The two file dialogs as the window configures them; exposed so tests can look at their filters.
void configureInputDialog(QFileDialog& dialog);
void configureOutputDialog(QFileDialog& dialog, const QString& prefill);
