// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs, the error box, the question before a file is replaced, the CD drives the window
// offers and the desktop's player, behind one seam so tests can answer them.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

class QFileDialog;
class QMessageBox;
class QWidget;

namespace tarnwick {
class FileError;
}

class FormDialogs {
    Q_DECLARE_TR_FUNCTIONS(FormDialogs) // the dialogs' own text, in the window's language

  public:
    virtual ~FormDialogs() = default;
    // The input image the user picked, starting in folder (when not empty), or nothing when
    // cancelled.
    virtual std::optional<QString> chooseInputFile(QWidget* parent, const QString& folder) = 0;
    // The output base the user picked (it need not exist), or nothing when cancelled.
    virtual std::optional<QString> chooseOutputBase(QWidget* parent, const QString& folder,
                                                    const QString& prefill) = 0;
    // The modal "File Error" box.
    virtual void showFileError(QWidget* parent, const tarnwick::FileError& error) = 0;
    // Asks once per scan before the first existing file would be replaced: true for Replace,
    // false for Cancel (the default, and what Escape answers).
    virtual bool askReplace(QWidget* parent, const QString& path) = 0;
    // The CD drives to offer as inputs, asked each time they are offered: drives come and go.
    virtual QStringList drives() = 0;
    // Opens a written file in the desktop's player, or a folder in its file manager; says so
    // in a box when no program opens it.
    virtual void openWithDesktop(const QString& path) = 0;
    // Where the last scan's report goes, prefilled with prefill, or nothing when cancelled.
    virtual std::optional<QString> chooseReportFile(QWidget* parent, const QString& prefill) = 0;
};

// Qt's own dialogs, the same on every desktop.
class QtFormDialogs : public FormDialogs {
  public:
    std::optional<QString> chooseInputFile(QWidget* parent, const QString& folder) override;
    std::optional<QString> chooseOutputBase(QWidget* parent, const QString& folder,
                                            const QString& prefill) override;
    void showFileError(QWidget* parent, const tarnwick::FileError& error) override;
    bool askReplace(QWidget* parent, const QString& path) override;
    QStringList drives() override; // as libcdio finds them
    void openWithDesktop(const QString& path) override;
    std::optional<QString> chooseReportFile(QWidget* parent, const QString& prefill) override;
};

// The two file dialogs as the window configures them, and the question before a file is
// replaced; exposed so tests can look at them.
void configureInputDialog(QFileDialog& dialog);
void configureOutputDialog(QFileDialog& dialog, const QString& prefill);
void configureReplaceQuestion(QMessageBox& box, const QString& path);
// The box shown when no program on the desktop opens a file or folder.
void configureNoPlayerMessage(QMessageBox& box, const QString& path);
