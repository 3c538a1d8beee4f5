// SPDX-FileCopyrightText: 2026 Ostrel
// SPDX-License-Identifier: GPL-3.0-or-later
// tarnwick's command line: the file it opens, --help and --version, and usage errors.
#include "window_options.h"

#include <QtTest>

// Qt Test class whose private slots are run as test functions; parse takes its rows from
// parse_data by name, and language is a single case without rows.
class WindowOptionsTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row gives the words after the program name and what parseWindowOptions should report:
    // the help and version flags, the file to open, and whether a usage error was set.
    void parse_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("usageError");
        QTest::newRow("nothing") << QStringList{} << false << false << "" << false;
        QTest::newRow("a file") << QStringList{"/vcd/disc.bin"} << false << false << "/vcd/disc.bin"
                                << false;
        // After "--", a word that looks like an option is taken as the file name, so "--version"
        // becomes the input and the version flag stays false.
        QTest::newRow("a file after --")
            << QStringList{"--", "--version"} << false << false << "--version" << false;
        QTest::newRow("version") << QStringList{"--version"} << false << true << "" << false;
        // Before QApplication has taken its own options out.
        QTest::newRow("help behind Qt's options")
            << QStringList{"-platform", "offscreen", "--help"} << true << false << "" << true;
        QTest::newRow("unknown option") << QStringList{"--fast"} << false << false << "" << true;
        // Two file names are a usage error, and neither of them is kept as the input.
        QTest::newRow("two files") << QStringList{"a.bin", "b.bin"} << false << false << "" << true;
    }

    // --lang picks the window's language; the file stays the one to open.
    void language() {
        const WindowOptions options = parseWindowOptions({"--lang=vi", "/vcd/disc.bin"});
        QCOMPARE(QString::fromStdString(options.language), QString("vi"));
        QCOMPARE(QString::fromStdString(options.input), QString("/vcd/disc.bin"));
        QVERIFY(options.error.empty());
        // An empty word list leaves the language empty.
        QVERIFY(parseWindowOptions({}).language.empty());
    }
    // Copies each QString row into the std::vector<std::string> that parseWindowOptions takes,
    // then compares every field the row names.
    void parse() {
        QFETCH(QStringList, args);
        QFETCH(bool, help);
        QFETCH(bool, version);
        QFETCH(QString, input);
        QFETCH(bool, usageError);
        std::vector<std::string> words;
        for (const QString& arg : args)
            words.push_back(arg.toStdString());
        const WindowOptions options = parseWindowOptions(words);
        QCOMPARE(options.help, help);
        QCOMPARE(options.version, version);
        QCOMPARE(QString::fromStdString(options.input), input);
        // Only whether an error message exists is checked, never its wording.
        QCOMPARE(!options.error.empty(), usageError);
    }
};

// QTEST_APPLESS_MAIN runs the slots without constructing a QApplication, so parsing is tested with
// no application object and no display.
QTEST_APPLESS_MAIN(WindowOptionsTest)
#include "window_options_test.moc"
