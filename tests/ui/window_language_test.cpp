// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// The window in the user's language: every string it shows goes through its translations, each
// language's captions fit where they stand, English shows the designed text, and the title never
// changes.
#include "Unit1.h"
#include "base/file_error.h"
#include "error_text.h"
#include "form_dialogs.h"
#include "results_list.h"
#include "scan/version.h"
#include "window_language.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Every translation wrapped in ⟦ ⟧: text that reaches the screen unwrapped never went through
// the translations.
class PseudoTranslator : public QTranslator {
  public:
    // Wraps any non-empty source in ⟦ ⟧, whatever the context or plural count; a null or empty
    // source gives an empty string, which wrapped() accepts, so blank captions never count as
    // untranslated.
    QString translate(const char*, const char* source, const char* = nullptr,
                      int = -1) const override {
        return source && *source ? QString("⟦%1⟧").arg(QString::fromUtf8(source)) : QString();
    }
    // Reporting itself non-empty keeps the application consulting this translator for every
    // lookup.
    bool isEmpty() const override { return false; }
};

// Empty text passes; other text must open with ⟦ and hold a ⟧, so "⟦Copy %1⟧" filled with "/x"
// passes while an unwrapped template around a wrapped argument, such as "Missing ⟦2⟧", fails.
bool wrapped(const QString& text) {
    return text.isEmpty() || (text.startsWith("⟦") && text.contains("⟧"));
}

// What a user reads on a widget: its caption, title, tool tip or placeholder.
QStringList textsOf(QWidget* widget) {
    // Every widget contributes its tool tip, so a widget with no tool tip adds an empty string
    // that passes.
    QStringList texts{widget->toolTip()};
    if (auto* label = qobject_cast<QLabel*>(widget))
        texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        texts << button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        texts << group->title();
    // Each column's header text and header tool tip are checked.
    if (auto* tree = qobject_cast<QTreeWidget*>(widget))
        for (int column = 0; column < tree->columnCount(); ++column)
            texts << tree->headerItem()->text(column) << tree->headerItem()->toolTip(column);
    return texts;
}

// Each failing text is listed as "objectName: text", so a failure message points at the widget
// that showed it.
QStringList untranslated(QWidget* top) {
    QStringList found;
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    // findChildren leaves out the top widget itself, so it is appended to have its own texts
    // checked as well.
    widgets << top;
    for (QWidget* widget : widgets)
        for (const QString& text : textsOf(widget))
            if (!wrapped(text))
                found << widget->objectName() + ": " + text;
    return found;
}

// The room a caption needs: a push button's text inside its frame with a pixel to spare on
// each side (the style's 80-pixel minimum is no caption's need), a radio button's indicator and
// text (its size hint adds a margin), any other caption's size hint.
int neededWidth(QWidget* widget) {
    // The & mnemonic markers are not drawn, so they are removed before measuring; "&Start" is
    // measured as "Start".
    const auto textWidth = [widget](const QString& text) {
        return widget->fontMetrics().horizontalAdvance(QString(text).remove('&'));
    };
    // For example, 40 pixels of text with a 2-pixel frame needs 40 + 2 + 2×2 = 46 pixels.
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return textWidth(button->text()) + 2 +
               2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    // Indicator, spacing and text only, leaving out the margin the size hint would add.
    if (auto* item = qobject_cast<QRadioButton*>(widget))
        return item->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, item) +
               item->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, item) +
               textWidth(item->text());
    // Labels and the other button kinds fall back to their size hint.
    return widget->sizeHint().width();
}

// A caption its widget cuts off: the text needs more room than the widget has.
QStringList clipped(QWidget* top) {
    QStringList found;
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        const bool caption =
            qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget);
        // isVisibleTo(top) is used rather than isVisible because the form is never shown; hidden
        // captions are skipped.
        if (caption && widget->isVisibleTo(top) && neededWidth(widget) > widget->width())
            found << QString("%1 (%2 > %3)")
                         .arg(widget->objectName())
                         .arg(neededWidth(widget))
                         .arg(widget->width());
        // Nor does a caption grown for its text run under a neighbour.
        for (QWidget* other :
             widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (caption && other != widget && qobject_cast<QAbstractButton*>(other) &&
                other->isVisibleTo(top) && widget->isVisibleTo(top) &&
                widget->geometry().intersects(other->geometry()))
                found << widget->objectName() + " under " + other->objectName();
    }
    return found;
}

// Built from the version constant; every language must show exactly this title.
const QString kTitle = QString("Tarnwick v%1 written by Ostrel").arg(tarnwick::kVersion);

} // namespace

class WindowLanguageTest : public QObject {
    Q_OBJECT

  private slots:
    void everyStringGoesThroughTheTranslations() {
        PseudoTranslator pseudo;
        // Installed before the form is built, so the texts set while constructing it go through
        // the pseudo translations.
        QCoreApplication::installTranslator(&pseudo);
        TForm1 form;
        QCOMPARE(form.windowTitle(), kTitle); // the title is the program's name, in any language
        QStringList found = untranslated(&form);
        // The title is meant to stay untranslated, so its one expected entry is dropped.
        found.removeAll("TForm1: " + kTitle);

        // One incomplete file and one missing file numbered 2 make the list show its kind and
        // state texts for both cases; the summary is passed already wrapped.
        ResultsList results;
        WrittenFile cut;
        cut.path = "/x/disc-1.mpg";
        cut.incomplete = true;
        WrittenFile missing;
        missing.missing = true;
        missing.number = 2;
        results.showFiles({cut, missing}, "⟦summary⟧", "/x");
        found << untranslated(&results);
        // Row texts are not among the widget texts checked above, so the kind and state columns of
        // every row are checked here.
        for (int row = 0; row < results.files()->topLevelItemCount(); ++row)
            for (const int column : {ResultsList::kind, ResultsList::state})
                if (!wrapped(results.files()->topLevelItem(row)->text(column)))
                    found << results.files()->topLevelItem(row)->text(column);

        QMessageBox question;
        configureReplaceQuestion(question, "/x/disc-1.mpg");
        QMessageBox noPlayer;
        configureNoPlayerMessage(noPlayer, "/x/disc-1.mpg");
        // For both message boxes, the title, main text, informative text and every button caption
        // must be wrapped.
        for (QMessageBox* box : {&question, &noPlayer}) {
            for (const QString& text : {box->windowTitle(), box->text(), box->informativeText()})
                if (!wrapped(text))
                    found << text;
            for (QAbstractButton* button : box->buttons())
                if (!wrapped(button->text()))
                    found << button->text();
        }
        QFileDialog dialog;
        configureInputDialog(dialog);
        for (const QString& filter : dialog.nameFilters())
            if (!wrapped(filter))
                found << filter;
        // The file dialog's caption for each of these roles must come from the translations too.
        for (const auto label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                                 QFileDialog::Accept, QFileDialog::Reject})
            if (!wrapped(dialog.labelText(label)))
                found << dialog.labelText(label);
        // Two system errors and one program error; each reason must be wrapped, so errorReason
        // gives translated text rather than a system message.
        for (const std::error_code code :
             {std::make_error_code(std::errc::no_such_file_or_directory),
              std::make_error_code(std::errc::no_space_on_device),
              make_error_code(tarnwick::TarnwickErrc::notADiscSheet)})
            if (!wrapped(errorReason(tarnwick::FileError("/x", code))))
                found << errorReason(tarnwick::FileError("/x", code));
        // Removed before the verdict, because a failing QVERIFY2 returns at once and would leave
        // the pseudo translator installed for the next test.
        QCoreApplication::removeTranslator(&pseudo);
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    // Each row gives a locale, the Start caption it must show with its mnemonic, and the no-space
    // reason; the unknown "xx" locale must fall back to English.
    void eachLanguageFits_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("start"); // Start's caption
        QTest::addColumn<QString>("noSpace");
        QTest::newRow("English") << "en"
                                 << "&Start"
                                 << "No space left on device";
        QTest::newRow("unknown") << "xx"
                                 << "&Start"
                                 << "No space left on device";
        QTest::newRow("Chinese, simplified") << "zh_CN"
                                             << "开始(&S)"
                                             << "设备上没有空间";
        QTest::newRow("Chinese, traditional") << "zh_TW"
                                              << "開始(&S)"
                                              << "裝置上已無空間";
        QTest::newRow("Vietnamese") << "vi"
                                    << "&Bắt đầu"
                                    << "Thiết bị đã hết chỗ trống";
        QTest::newRow("Indonesian") << "id"
                                    << "M&ulai"
                                    << "Tidak ada ruang tersisa di perangkat";
    }
    void eachLanguageFits() {
        QFETCH(QString, language);
        QFETCH(QString, start);
        QFETCH(QString, noSpace);
        // Translators already on the application are recorded, so only those installTranslations
        // adds as its children are removed afterwards.
        const QList<QTranslator*> before =
            QCoreApplication::instance()->findChildren<QTranslator*>();
        installTranslations(*QCoreApplication::instance(), QLocale(language));
        TForm1 form;
        QCOMPARE(form.windowTitle(), kTitle);
        QCOMPARE(form.Button3->text(), start);
        QCOMPARE(errorReason(tarnwick::FileError(
                     "/x", std::make_error_code(std::errc::no_space_on_device))),
                 noSpace);
        // Clipping is measured first and checked only after the cleanup, so the added translators
        // are removed even when the check fails.
        const QStringList cut = clipped(&form);
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>())
            if (!before.contains(translator)) {
                QCoreApplication::removeTranslator(translator);
                // Removing alone leaves the translator alive as a child of the application;
                // deleting it stops the next data row from finding or keeping it.
                delete translator;
            }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
    }
};

QTEST_MAIN(WindowLanguageTest)
#include "window_language_test.moc"
